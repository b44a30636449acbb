// A small layout for the protocol tests: count solid blocks "P-1" … of one size in a row along x.
#pragma once

#include "parametric/ParametricObj.h"
#include "parametric/RenderGeometry.h"

class CTestPartsLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CTestPartsLayout)

public:
    static constexpr uint32_t kSchema = 1;
    CTestPartsLayout() = default;
    CTestPartsLayout(int32_t count, double size) : count(count), size(size) {}

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CTestPartsLayout>(*this); }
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
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CTestOtherLayout>(*this); }
    void Build(CParametricObj& object) override { object.RemoveGeneratedChildren(); }
};

class CTestPartsObj : public CParametricObj
{
    FX_DECLARE_SERIAL_FOR_LOADING(CTestPartsObj)

public:
    static constexpr uint32_t kSchema = 3;
    CTestPartsObj() : CParametricObj(new CTestPartsLayout) {}
    // No layout, as the data-centre objects are made for loading: the oldest schema asks for one.
    explicit CTestPartsObj(fx::TForLoading) {}
    explicit CTestPartsObj(CObjLayout* layout) : CParametricObj(layout) {}
    CTestPartsObj(const CTestPartsObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CTestPartsObj>(*this); }
    void Serialize(CArchive& ar) override;
    const CRuntimeClass* GetSharedLayoutClass() const override;
    const CTestPartsLayout* Layout() const { return LayoutAs<CTestPartsLayout>(); }
    // A parameter written in place (the count), as the objects' SetParam do.
    bool SetCount(int32_t count);

protected:
    CObjLayout* NewLayoutForInlineRead() const override { return new CTestPartsLayout; }
};

// A layout that keeps facets and segments, and the object that draws them itself.
class CTestMeshLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CTestMeshLayout)

public:
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CTestMeshLayout>(*this); }

    TTriangleArray facets;
    TSegmentArray segments;
};

class CTestMeshObj : public CParametricObj, public IRenderGeometry
{
    FX_DECLARE_SERIAL(CTestMeshObj)

public:
    CTestMeshObj() : CParametricObj(new CTestMeshLayout) {}
    const CTestMeshLayout* Mesh() const { return LayoutAs<CTestMeshLayout>(); }

    int32_t GetFacetCount() const override { return Mesh() ? Mesh()->facets.GetCount() : 0; }
    void GetFacet(int32_t index, TPolygonRecord& facet) const override { facet = Mesh()->facets[index]; }
    int32_t GetSegmentCount() const override { return Mesh() ? Mesh()->segments.GetCount() : 0; }
    void GetSegment(int32_t index, TSegmentRecord& segment) const override { segment = Mesh()->segments[index]; }
};

void RegisterParametricTestClasses();
