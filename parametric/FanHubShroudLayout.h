// The axial fan with hub and shroud: a rectangular fan face X by Y in the plane z = 0, an
// optional rectangular shroud tube of a depth centred on the face, and an optional round hub in
// the middle of the face.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CFanHubShroudLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CFanHubShroudLayout)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr double kPlateConductivity = 0.2092;

    CFanHubShroudLayout() = default;
    // The sizes copied, the three properties cloned.
    CFanHubShroudLayout(const CFanHubShroudLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CFanHubShroudLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t axis) const override { return axis == 0 || axis == 1; }
    bool IsEqual(const CObjLayout& other) const override;

    fx::RefPtr<CModelProps> fanProps;
    fx::RefPtr<CModelProps> shroudProps;
    fx::RefPtr<CModelProps> hubProps;
    TPoint2d size;
    double hubDiameter = 0.0;
    double shroudDepth = 0.0;

private:
    // Whether the shroud, and whether the hub, may have radiation switched off below the size.
    bool ShroudRadiationSwitchable(double limit) const;
    bool HubRadiationSwitchable(double limit) const;
};
