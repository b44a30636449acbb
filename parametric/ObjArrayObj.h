// The objects array object: copies of its source object on a lattice. The Objects Array command
// wraps the current object in one, and the first dialog's Cancel gives it back.
#pragma once

#include "parametric/ObjArrayLayout.h"
#include "parametric/ParametricObj.h"

class CObjArrayObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CObjArrayObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1310;

    // Without a source (a file's, until it is read).
    CObjArrayObj();
    // Around the source (one reference to it).
    explicit CObjArrayObj(CNodeObj* source);
    CObjArrayObj(const CObjArrayObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CObjArrayObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CObjArrayLayout* GetArrayLayout() const { return LayoutAs<CObjArrayLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CObjArrayLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }
    // The object the copies are made of; null without one.
    CNodeObj* GetSource() const;

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 38; }
    bool HasEditableProps() const override { return true; }
    bool IsSizeValid(double, double, double) const override { return true; }
    TPoint3d GetSize() const override { return GetBoxExtent(); }
    // Spreads the copies in place by changing the pitches; nothing without a source.
    void SetSize(double x, double y, double z) override;

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    // Counts from 1 (all the copies within the tree's child count); finite pitches at least the
    // source's extent.
    bool SetParam(int32_t type, double value) override;
};
