// The cross-flow fan: a box-shaped unit X long, Y high and Z deep. Solid side blocks close both x
// ends; over the rotor length between them thin panels close the bottom, the top, the back and
// the front, each leaving an inlet, and the fan face at the bottom of the front is the outlet.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CCrossflowFanLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CCrossflowFanLayout)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr double kPanelConductivity = 0.2092;

    CCrossflowFanLayout() = default;
    // Every field copied, the three properties cloned.
    CCrossflowFanLayout(const CCrossflowFanLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CCrossflowFanLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return true; }
    bool IsEqual(const CObjLayout& other) const override;

    // The rotor length between the side blocks.
    double RotorLength() const { return size.x - L3 - L4; }

    fx::RefPtr<CModelProps> fanProps;
    fx::RefPtr<CModelProps> sideProps;
    fx::RefPtr<CModelProps> panelProps;
    TPoint3d size{0.3, 0.1, 0.1};
    double L3 = 0.01;
    double L4 = 0.05;
    double L5 = 0.05;
    double L9 = 0.1;
    double L8 = 0.0;
    double L7 = 0.0;
    int32_t topOmitted = 1;
    int32_t frontOmitted = 0;
    int32_t backOmitted = 0;
};

