// The CRAC unit's layout: the base layout with a duct up to the drop ceiling, turning vanes in the
// raised-floor plenum below the unit, the angle of its outlets and its inlet and outlet openings.
#pragma once

#include "datacentre/CoolMdlLayout.h"

class CCRACLayout : public CCoolMdlLayout
{
    FX_DECLARE_SERIAL_FOR_LOADING(CCRACLayout)

public:
    static constexpr uint32_t kSchema = 1;

    CCRACLayout();
    // The new unit's values without its openings, which every stored schema replaces.
    explicit CCRACLayout(fx::TForLoading);
    CCRACLayout(const CCRACLayout&) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CCRACLayout>(*this); }
    void Build(CParametricObj& object) override;
    // Only the height, and only while the duct does not follow the ceiling.
    bool IsSizeEditable(int32_t axis) const override { return axis == 1 && !DuctAuto; }
    int32_t GetModelType() const override { return kCRAC; }

    bool IsSameAs(const CCRACLayout& other) const;

    bool TurningVane = false;
    double OutletAngle = 0.05; // rad
    double DuctHeight = 0.0;   // m; 0 no duct
    bool DuctAuto = false;
    CFlowArray Inlets;
    CFlowArray Outlets;
};
