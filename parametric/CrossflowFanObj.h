// The cross-flow fan object. Its size is edited in place: the far side block and the panels move
// and stretch with each axis, so the parts keep their looks (no rebuild).
#pragma once

#include "parametric/CrossflowFanLayout.h"
#include "parametric/ParametricObj.h"

class CCrossflowFanObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CCrossflowFanObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1460;

    CCrossflowFanObj();
    CCrossflowFanObj(const CCrossflowFanObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CCrossflowFanObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CCrossflowFanLayout* GetCrossflowLayout() const { return LayoutAs<CCrossflowFanLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CCrossflowFanLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override;
    bool HasEditableProps() const override { return true; }
    bool IsSizeValid(double, double, double) const override { return true; }
    // The extent of the object's box in its own frame.
    TPoint3d GetSize() const override;
    // Each axis at or above the layout's minimum moves and stretches the parts; a missing side
    // block stops the resize at its axis.
    void SetSize(double x, double y, double z) override;
};

