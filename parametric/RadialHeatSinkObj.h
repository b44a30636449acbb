// The radial heat sink object. Its height is edited by spreading the fins and stretching the
// posts between them, without a rebuild.
#pragma once

#include "parametric/ParametricObj.h"
#include "parametric/RadialHeatSinkLayout.h"

class CRadialHeatSinkObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CRadialHeatSinkObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1320;
    // Parameters: the fin count, the grid cells between fins and along the diameter.
    static constexpr int32_t kParamFins = 46;
    static constexpr int32_t kParamCellsBetween = 47;
    static constexpr int32_t kParamCellsDiameter = 48;

    CRadialHeatSinkObj();
    CRadialHeatSinkObj(const CRadialHeatSinkObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CRadialHeatSinkObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CRadialHeatSinkLayout* GetRadialLayout() const { return LayoutAs<CRadialHeatSinkLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CRadialHeatSinkLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 22; }
    bool HasSize() const override { return true; }
    bool HasEditableProps() const override { return true; }
    TPoint3d GetSize() const override;
    // Only z: the generated fins and centre posts follow the new height.
    void SetSize(double x, double y, double z) override;

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    bool SetParam(int32_t type, double value) override;
};
