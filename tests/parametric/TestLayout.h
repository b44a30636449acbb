// A small layout for the protocol tests: count solid blocks "P-1" … of one size in a row along x.
#pragma once

#include "parametric/ParametricObj.h"

class CTestPartsLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CTestPartsLayout)

public:
    static constexpr uint32_t kSchema = 1;
    CTestPartsLayout() = default;
    CTestPartsLayout(int32_t count, double size) : count(count), size(size) {}

    void Serialize(CArchive& ar) override;
    CObjLayout* Clone() const override { return new CTestPartsLayout(*this); }
    void SetDefaults(CDocFacade*) override { count = 2, size = 0.01; }
    void Build(CParametricObj& object) override;
    bool IsEqual(const CObjLayout& other) const override;

    int32_t count = 0;
    double size = 0.0;
};

// Another layout class, which a CTestPartsObj never takes.
class CTestOtherLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CTestOtherLayout)

public:
    CObjLayout* Clone() const override { return new CTestOtherLayout(*this); }
    void Build(CParametricObj& object) override { object.RemoveGeneratedChildren(); }
};

class CTestPartsObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CTestPartsObj)

public:
    static constexpr uint32_t kSchema = 3;
    CTestPartsObj() : CParametricObj(new CTestPartsLayout) {}
    explicit CTestPartsObj(CObjLayout* layout) : CParametricObj(layout) {}
    CTestPartsObj(const CTestPartsObj&) = default;
    CNodeObj* Clone() const override { return new CTestPartsObj(*this); }
    void Serialize(CArchive& ar) override;
    const CRuntimeClass* GetSharedLayoutClass() const override;
    CTestPartsLayout* Layout() const { return LayoutAs<CTestPartsLayout>(); }
    // A parameter written in place (the count), as the objects' SetParam do.
    bool SetCount(int32_t count);
};

void RegisterParametricTestClasses();
