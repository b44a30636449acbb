// The axial fan object. Its width and height are edited in place: the far shroud walls move, the
// others and the fan face stretch and the hub moves by half, so it stays centred (no rebuild).
#pragma once

#include "parametric/FanHubShroudLayout.h"
#include "parametric/ParametricObj.h"

class CFanHubShroudObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CFanHubShroudObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1457;

    CFanHubShroudObj();
    CFanHubShroudObj(const CFanHubShroudObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CFanHubShroudObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CFanHubShroudLayout* GetFanLayout() const { return LayoutAs<CFanHubShroudLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CFanHubShroudLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override;
    bool HasEditableProps() const override { return true; }
    bool IsSizeValid(double, double, double) const override { return true; }
    TPoint3d GetSize() const override { return GetBoxExtent(); }
    // x and y at or above the layout's minimum; z is ignored. A missing far wall stops the
    // resize at its axis.
    void SetSize(double x, double y, double z) override;
};
