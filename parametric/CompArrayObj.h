// The components array object: its elements are rebuilt from the layout on every parameter
// change; a resize spreads them in place by changing the pitches.
#pragma once

#include "parametric/CompArrayLayout.h"
#include "parametric/ParametricObj.h"

class CCompArrayObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CCompArrayObj)

public:
    static constexpr uint32_t kSchema = 4;
    static constexpr int32_t kKindNameId = 667;
    // Parameters: counts 53-55, element sizes 56-58, pitches 59-61 (x, y, z).
    static constexpr int32_t kParamSizeX = 56;

    CCompArrayObj();
    CCompArrayObj(const CCompArrayObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CCompArrayObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CCompArrayLayout* GetArrayLayout() const { return LayoutAs<CCompArrayLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CCompArrayLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 20; }
    bool HasEditableProps() const override { return true; }
    bool IsSizeValid(double, double, double) const override { return true; }
    TPoint3d GetSize() const override { return GetBoxExtent(); }
    void SetSize(double x, double y, double z) override;

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    // Counts from 1 (all the elements within the tree's child count); element sizes the kind
    // accepts below the absolute pitch; finite pitches at least the element size.
    bool SetParam(int32_t type, double value) override;
};
