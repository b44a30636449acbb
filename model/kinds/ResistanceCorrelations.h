// The loss correlations of thin flow resistances: the inertial resistance of a perforated plate
// from its open ratio and hole Reynolds number, and of a grille of slats from its geometry. The
// room vent and the planar porous resistance both compute their coefficients here.
#pragma once

namespace fx {

// The ranges the correlations need, which the setters of their inputs enforce: an open ratio in
// (0, 1], a finite positive velocity, diameter or thickness, and slats that leave a gap.
bool IsValidOpenRatio(double ratio);
bool IsPositiveFinite(double value);
bool AreValidSlats(double slatThickness, double slatPitch);
// The setters' form: value goes into member only when it is in range; the answer says whether.
bool SetOpenRatio(double& member, double value);
bool SetPositive(double& member, double value);

// Inputs of a perforated plate: open ratio (0 < f ≤ 1), approach velocity (m/s, > 0), hole
// hydraulic diameter (m, > 0), plate thickness (m, > 0) and the fluid's kinematic viscosity
// (m²/s, > 0).
struct TPlateGeometry
{
    double openRatio = 0.0;
    double approachVelocity = 0.0;
    double holeDiameter = 0.0;
    double thickness = 0.0;
    double kinematicViscosity = 0.0;
};

// The loss coefficient ζ of a plate of open ratio f at hole Reynolds number re: the turbulent
// form from 100000 on, the tabulated transition from 25, a blend down to 10 and the creeping-flow
// form below. Both arguments must be positive.
double PerforatedPlateLoss(double openRatio, double reynolds);
// The inertial resistance ζ / t in 1/m; false (and 0) for inputs outside their ranges.
bool PerforatedPlateResistance(const TPlateGeometry& plate, double& coefficient);

// Inputs of a grille of parallel slats: the depth of the slat channels (the resistance's
// thickness, m, > 0), slat thickness (m, ≥ 0) and pitch (m, above the slat thickness), slat angle
// (rad) and the width of the grille across the slats (m, > 0).
struct TGrilleGeometry
{
    double thickness = 0.0;
    double slatThickness = 0.0;
    double slatPitch = 0.0;
    double slatAngle = 0.0;
    double width = 0.0;
};

struct TGrilleResistance
{
    double coefficient = 0.0;        // 1/m
    bool angleFactorClamped = false; // the angle factor came from the edge of its table
};

// The inertial resistance 0.76 (ζ1 + t/D) k / (fg² t) of the slat channels (gap g, hydraulic
// diameter D, free ratio fg = g / pitch): the entry and exit loss ζ1, the friction of the
// channels as their depth ratio, and the angle factor k. False (and 0) for geometry outside the
// ranges above; otherwise the coefficient is positive.
bool GrilleResistance(const TGrilleGeometry& grille, TGrilleResistance& result);

// The angle factor of slats at a free ratio and an angle (rad): 1 at angles ≤ 0, else from the
// table over free ratios 0.5-0.85 and angles 0-60 degrees. Outside the table the argument is
// moved to the table's edge and *clamped (when given) is set; a grille of such slats still gets a
// resistance, never none.
double GrilleAngleFactor(double freeRatio, double angle, bool* clamped = nullptr);

} // namespace fx
