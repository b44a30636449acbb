// The LED: one resistor-model box whose heat power is the electrical power not emitted as light,
// forward voltage x forward current x (1 - wall-plug efficiency / 100). A voltage that follows a
// temperature curve is read at a monitor probe in the middle of the LED.
#pragma once

#include "model/kinds/DependentProp.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CLedLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CLedLayout)

public:
    static constexpr uint32_t kSchema = 1;
    static constexpr double kMinimumSize = 0.0001;
    // Files before the side resistance have no path from the junction to the sides.
    static constexpr double kNoSidePath = 1e10;

    CLedLayout() = default;
    // Every field copied, the voltage's curve cloned.
    CLedLayout(const CLedLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CLedLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return true; }
    bool IsEqual(const CObjLayout& other) const override;

    // The share of the electrical power that heats the LED, per volt.
    double HeatFactor() const { return (1.0 - efficiency * 0.01) * current; }

    TPoint3d size{0.003, 0.003, 0.003};
    int32_t resistanceOption = 0;
    double junctionBoard = 20.0; // K/W
    double junctionCase = 20.0;  // K/W
    double junctionSide = 0.0;   // K/W
    double current = 0.2;        // A
    CDependentPropImpl voltage{2.0}; // V, or a curve over temperature
    double efficiency = 25.0;    // percent of the electrical power emitted as light
};
