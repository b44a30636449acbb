/*
 * Turns the geometry of a perforated plate or a slat grille into an inertial resistance per metre.
 * The resistance functions check their inputs first, form dimensionless ratios, read the loss
 * factors from constant tables and divide the loss by the thickness. The range checks at the top
 * of fx also back the setters of the value groups, so input and correlation share one definition
 * of a usable value. The lookup objects are function-local statics, built on first use and shared
 * by later calls.
 */
#include "model/kinds/ResistanceCorrelations.h"

#include "model/kinds/LookupTable.h"

#include <cmath>
#include <iterator>

namespace {

// ---- Perforated plates -------------------------------------------------------------------------

constexpr double kPlateReynolds[] = {25, 40, 60, 100, 200, 400, 1000, 2000, 4000, 10000, 20000, 100000};
constexpr int32_t kPlateReynoldsCount = static_cast<int32_t>(std::size(kPlateReynolds));

// Share of the turbulent loss over the Reynolds number of the holes.
constexpr double kPlateEpsilon[] = {0.34, 0.36, 0.37, 0.4, 0.42, 0.46, 0.53, 0.59, 0.64, 0.74, 0.81, 0.94};

// The viscous part ζφ over open ratio (rows) and Reynolds number (columns).
constexpr double kPlateOpenRatios[] = {0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1.0};
constexpr int32_t kPlateOpenRatioCount = static_cast<int32_t>(std::size(kPlateOpenRatios));
// With no solid left (last row, ratio 1) the viscous part is zero at each Reynolds number.
constexpr double kPlateZetaPhi[kPlateOpenRatioCount][kPlateReynoldsCount] = {
    {1.94, 1.38, 1.14, 0.89, 0.69, 0.64, 0.39, 0.3, 0.22, 0.15, 0.11, 0.04},
    {1.78, 1.36, 1.05, 0.85, 0.67, 0.57, 0.36, 0.26, 0.2, 0.13, 0.09, 0.03},
    {1.57, 1.16, 0.88, 0.75, 0.57, 0.43, 0.3, 0.22, 0.17, 0.1, 0.07, 0.02},
    {1.35, 0.99, 0.79, 0.57, 0.4, 0.28, 0.19, 0.14, 0.1, 0.06, 0.04, 0.02},
    {1.1, 0.75, 0.55, 0.34, 0.19, 0.12, 0.07, 0.05, 0.03, 0.02, 0.01, 0.01},
    {0.85, 0.56, 0.3, 0.19, 0.1, 0.06, 0.03, 0.02, 0.01, 0.01, 0, 0},
    {0.58, 0.37, 0.23, 0.11, 0.06, 0.03, 0.02, 0.01, 0, 0, 0, 0},
    {0.4, 0.24, 0.13, 0.06, 0.03, 0.02, 0.01, 0, 0, 0, 0, 0},
    {0.2, 0.13, 0.08, 0.03, 0.01, 0, 0, 0, 0, 0, 0, 0},
    {0.03, 0.03, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The count comes from the Reynolds axis, so kPlateEpsilon must keep one entry for each of its
// breakpoints.
const LookupTable1D& PlateEpsilonTable()
{
    static const LookupTable1D table(kPlateReynoldsCount, kPlateEpsilon, kPlateReynolds);
    return table;
}

// The grid is passed flat, row by row: ratio 0.5 (row 4) at Reynolds 100 (column 3) is element 4 *
// 12 + 3 = 51, which holds 0.34.
const LookupTable2D& PlateZetaPhiTable()
{
    static const LookupTable2D table(kPlateOpenRatioCount, kPlateReynoldsCount, &kPlateZetaPhi[0][0],
                                     kPlateOpenRatios, kPlateReynolds);
    return table;
}

// ---- Grilles -----------------------------------------------------------------------------------

// The entry-loss factor τ over the depth ratio of the slat channels.
constexpr double kDepthRatios[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.4, 2.0};
constexpr double kTau[] = {1.35, 1.22, 1.1, 0.84, 0.42, 0.24, 0.1, 0.02};
// Equals the last entry of kDepthRatios and must change with it; deeper channels take τ as 0.
constexpr double kMaxTauDepthRatio = 2.0;

// The angle factor over free ratio (rows) and slat angle in degrees (columns).
constexpr double kAngleFreeRatios[] = {0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85};
constexpr double kAngleDegrees[] = {0, 5, 10, 15, 20, 25, 30, 40, 50, 60};
constexpr int32_t kAngleFreeRatioCount = static_cast<int32_t>(std::size(kAngleFreeRatios));
constexpr int32_t kAngleDegreeCount = static_cast<int32_t>(std::size(kAngleDegrees));
// The 0-degree column is 1 in every row, which agrees with the 1 that GrilleAngleFactor returns
// for angles up to 0 without reading the table.
constexpr double kAngleFactor[kAngleFreeRatioCount][kAngleDegreeCount] = {
    {1.0, 1.02, 1.06, 1.1, 1.15, 1.2, 1.26, 1.6, 1.71, 2.01},
    {1.0, 1.03, 1.06, 1.09, 1.14, 1.2, 1.29, 1.53, 2.03, 2.57},
    {1.0, 1.02, 1.05, 1.1, 1.15, 1.22, 1.33, 1.62, 2.22, 3.22},
    {1.0, 1.05, 1.08, 1.12, 1.2, 1.32, 1.4, 1.77, 2.56, 4.25},
    {1.0, 1.03, 1.09, 1.14, 1.22, 1.22, 1.5, 1.95, 2.95, 5.26},
    {1.0, 1.03, 1.08, 1.17, 1.25, 1.25, 1.58, 2.17, 3.42, 6.5},
    {1.0, 1.08, 1.22, 1.35, 1.49, 1.49, 2.03, 2.86, 4.73, 10.0},
    {1.0, 1.04, 1.25, 1.5, 1.75, 1.75, 2.5, 3.67, 5.83, 14.6},
};

const LookupTable1D& TauTable()
{
    static const LookupTable1D table(static_cast<int32_t>(std::size(kTau)), kTau, kDepthRatios);
    return table;
}

const LookupTable2D& AngleFactorTable()
{
    static const LookupTable2D table(kAngleFreeRatioCount, kAngleDegreeCount, &kAngleFactor[0][0], kAngleFreeRatios,
                                     kAngleDegrees);
    return table;
}

// x moved into [lo, hi]; NaN goes to lo. moved says whether it lay outside by more than the
// rounding of a value converted into the table's unit (60 degrees given in radians, for one).
double ClampTo(double x, double lo, double hi, bool& moved)
{
    // moved is only ever raised, so one flag can collect several calls. A result of
    // 60.00000000000001 becomes 60 silently, while 60.1 becomes 60 and raises it.
    constexpr double kRounding = 1e-9;
    // Negated so that NaN, which fails every comparison, enters this branch and counts as moved.
    if (!(x >= lo)) {
        moved = moved || !(x >= lo - kRounding);
        return lo;
    }
    if (x > hi) {
        moved = moved || x > hi + kRounding;
        return hi;
    }
    return x;
}

} // namespace

namespace fx {

// Zero is refused because the loss divides by the square of the ratio; NaN fails both comparisons.
bool IsValidOpenRatio(double ratio)
{
    return ratio > 0.0 && ratio <= 1.0;
}

bool IsPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A slat thickness of zero is allowed. The pitch, being larger than a non-negative thickness, is
// then above zero and can serve as a divisor.
bool AreValidSlats(double slatThickness, double slatPitch)
{
    return std::isfinite(slatThickness) && slatThickness >= 0.0 && std::isfinite(slatPitch) &&
           slatPitch > slatThickness;
}

bool SetOpenRatio(double& member, double value)
{
    if (!IsValidOpenRatio(value))
        return false;
    member = value;
    return true;
}

bool SetPositive(double& member, double value)
{
    if (!IsPositiveFinite(value))
        return false;
    member = value;
    return true;
}

double PerforatedPlateLoss(double openRatio, double reynolds)
{
    const double f = openRatio;
    const double f2 = f * f;
    // About 1.0 at ratio 0.5, so the turbulent loss there is about 1.0 / 0.25 = 4; exactly 0 at
    // ratio 1.
    const double q = std::pow(0.707 * std::sqrt(1.0 - f) + 1.0 - f, 2.0);
    if (reynolds >= 100000.0)
        return q / f2;
    if (reynolds >= 25.0) {
        // The branches keep Reynolds within 25 to 100000 here, inside both tables. At ratio 0.5
        // and Reynolds 1000 the entries are 0.53 and 0.07, a loss of about 0.6 / 0.25 = 2.4.
        double epsilon = 0.0;
        double zetaPhi = 0.0;
        PlateEpsilonTable().Evaluate(reynolds, epsilon);
        PlateZetaPhiTable().Evaluate(f, reynolds, zetaPhi);
        return epsilon * q / f2 + zetaPhi / f2;
    }
    // The turbulent share climbs linearly from 0.32 at Reynolds 10 to 0.34 at 25, the first entry
    // of kPlateEpsilon.
    if (reynolds >= 10.0)
        return (0.32 + 0.02 * (reynolds - 10.0) / 15.0) * q / f2 + 33.0 / (f2 * reynolds);
    return 33.0 / (f2 * reynolds);
}

bool PerforatedPlateResistance(const TPlateGeometry& plate, double& coefficient)
{
    coefficient = 0.0;
    if (!IsValidOpenRatio(plate.openRatio) || !IsPositiveFinite(plate.approachVelocity) ||
        !IsPositiveFinite(plate.holeDiameter) || !IsPositiveFinite(plate.thickness) ||
        !IsPositiveFinite(plate.kinematicViscosity))
        return false;
    // Based on the approach velocity, not the faster flow inside the holes: 0.001 m at 2 m/s and
    // 1.6e-5 m²/s gives 125, which falls in the tabulated range.
    const double reynolds = plate.holeDiameter * plate.approachVelocity / plate.kinematicViscosity;
    coefficient = PerforatedPlateLoss(plate.openRatio, reynolds) / plate.thickness;
    return std::isfinite(coefficient);
}

double GrilleAngleFactor(double freeRatio, double angle, bool* clamped)
{
    if (clamped)
        *clamped = false;
    // Also taken for a NaN angle. The free ratio is not looked at, so a ratio of 0.9 at angle 0
    // reports no clamping.
    if (!(angle > 0.0))
        return 1.0;
    // Shared by both arguments: a free ratio of 0.9 at 30 degrees reads the 0.85 row, gives 2.5
    // and reports clamping.
    bool moved = false;
    const double fg = ClampTo(freeRatio, kAngleFreeRatios[0], kAngleFreeRatios[kAngleFreeRatioCount - 1], moved);
    const double degrees =
        ClampTo(angle * 180.0 / M_PI, kAngleDegrees[0], kAngleDegrees[kAngleDegreeCount - 1], moved);
    if (clamped)
        *clamped = moved;
    double k = 1.0;
    AngleFactorTable().Evaluate(fg, degrees, k);
    return k;
}

bool GrilleResistance(const TGrilleGeometry& grille, TGrilleResistance& result)
{
    result = TGrilleResistance();
    const double t = grille.thickness;
    const double s = grille.slatThickness;
    const double p = grille.slatPitch;
    const double width = grille.width;
    // Only NaN is refused for the angle; an infinite positive one is clamped to 60 degrees later.
    if (!IsPositiveFinite(t) || !AreValidSlats(s, p) || !IsPositiveFinite(width) || std::isnan(grille.slatAngle))
        return false;
    const double gap = p - s;
    // Four times the area over the perimeter of a gap by width rectangle: a gap of 0.008 m and a
    // width of 1 m give about 0.0159 m.
    const double diameter = 2.0 * gap * width / (gap + width);
    const double depthRatio = t / diameter;
    double tau = 0.0;
    if (depthRatio <= kMaxTauDepthRatio)
        TauTable().Evaluate(depthRatio, tau);
    const double fg = gap / p;
    // Despite its name, open is the share blocked by the slats: 0.2 for slats of 0.002 m at a
    // pitch of 0.01 m.
    const double open = 1.0 - fg;
    const double zeta1 = (0.5 + tau * std::sqrt(open)) * open + open * open;
    // The friction of the slat channels grows with their depth ratio.
    const double friction = depthRatio;
    const double k = GrilleAngleFactor(fg, grille.slatAngle, &result.angleFactorClamped);
    // For those slats, 1 m wide, 0.04 m deep and at angle 0, the depth ratio is 2.52, so τ is 0
    // and ζ1 is 0.5 * 0.2 + 0.04 = 0.14. The result is 0.76 * 2.66 / (0.64 * 0.04), about 79 per
    // metre.
    result.coefficient = 0.76 * (zeta1 + friction) * k / (fg * fg * t);
    return std::isfinite(result.coefficient) && result.coefficient > 0.0;
}

} // namespace fx
