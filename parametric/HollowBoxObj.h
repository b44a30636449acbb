// The hollow box object: a parametric group of walls whose outer size is edited by moving the
// far walls and stretching the others, keeping their looks (no rebuild).
#pragma once

#include "parametric/HollowBoxLayout.h"
#include "parametric/ParametricObj.h"

class CHollowBoxObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CHollowBoxObj)

public:
    static constexpr uint32_t kSchema = 4;
    static constexpr int32_t kKindNameId = 672;
    // Parameters: the outer size x, y, z and the wall thickness.
    static constexpr int32_t kParamSizeX = 49;
    static constexpr int32_t kParamThickness = 52;

    CHollowBoxObj();
    CHollowBoxObj(const CHollowBoxObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CHollowBoxObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CHollowBoxLayout* GetHollowBoxLayout() const { return LayoutAs<CHollowBoxLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CHollowBoxLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 21; }
    bool HasSize() const override { return true; }
    bool HasEditableProps() const override { return true; }
    bool IsSizeValid(double, double, double) const override { return true; }
    // The extent of the object's box in its own frame.
    TPoint3d GetSize() const override;
    void SetSize(double x, double y, double z) override;

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    // A value <= 0 is refused; otherwise written into the layout, then the walls are built anew.
    bool SetParam(int32_t type, double value) override;
};
