#include "flowsolver/boundary/LossLaw.h"

#include "flowsolver/io/SolverInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flowsolver {

namespace {

// The measured law: through its points piecewise linear, and quadratic through the nearest
// point outside them (a single point gives dp = dp0 (v / v0)^2).
double TableDrop(const std::vector<std::pair<double, double>>& table, double v)
{
    const auto& [dpFirst, vFirst] = table.front();
    if (v <= vFirst)
        return dpFirst * (v / vFirst) * (v / vFirst);
    for (size_t i = 1; i < table.size(); ++i) {
        const auto& [dp0, v0] = table[i - 1];
        const auto& [dp1, v1] = table[i];
        if (v <= v1)
            return dp0 + (dp1 - dp0) * (v - v0) / (v1 - v0);
    }
    const auto& [dpLast, vLast] = table.back();
    return dpLast * (v / vLast) * (v / vLast);
}

// d(dp)/dv of the measured law, taking a point between two stretches with the one above it.
double TableSlope(const std::vector<std::pair<double, double>>& table, double v)
{
    const auto& [dpFirst, vFirst] = table.front();
    if (v < vFirst)
        return 2.0 * dpFirst * v / (vFirst * vFirst);
    for (size_t i = 1; i < table.size(); ++i) {
        const auto& [dp0, v0] = table[i - 1];
        const auto& [dp1, v1] = table[i];
        if (v < v1)
            return (dp1 - dp0) / (v1 - v0);
    }
    const auto& [dpLast, vLast] = table.back();
    return 2.0 * dpLast * v / (vLast * vLast);
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

double TLossLaw::PressureDrop(double speed, const TFluid& fluid) const
{
    const double v = std::fabs(speed);
    if (type <= 1)
        return TableDrop(table, v);
    return thickness * (fluid.viscosity * v / permeability + inertial * fluid.density * v * v / 2.0);
}

double TLossLaw::Slope(double speed, const TFluid& fluid) const
{
    const double v = std::fabs(speed);
    if (type <= 1)
        return TableSlope(table, v);
    return thickness * (fluid.viscosity / permeability + inertial * fluid.density * v);
}

double TLossLaw::Resistance(double speed, const TFluid& fluid) const
{
    const double v = std::fabs(speed);
    if (type <= 1) {
        // At rest the quadratic stretch from the origin has no slope.
        return v > 0.0 ? TableDrop(table, v) / v : 0.0;
    }
    return thickness * (fluid.viscosity / permeability + inertial * fluid.density * v / 2.0);
}

TLossLaw::TLinear TLossLaw::Linearised(double u0, const TFluid& fluid) const
{
    // The tangent: dp(u0) + s (u - u0). With the secant dp / |u0| alone the slope of a quadratic
    // law was taken at half its value, the face's d told the pressure correction that the face
    // passes twice the flow a pressure change drives through it, and the flow through a strong
    // resistance swung about its answer every other iteration without settling. Where the law
    // bends the other way (a curve flattening between points) the secant stays, which errs on the
    // stiff side.
    const double slope = std::max(Slope(u0, fluid), Resistance(u0, fluid));
    return {slope, slope * u0 - std::copysign(PressureDrop(u0, fluid), u0)};
}

bool LossLawOf(const TFlowRecord& record, const std::string& kind, TLossLaw& law, std::string& error)
{
    const std::string named = "the " + record.keyword + " element " + (record.path.empty() ? "(unnamed)" : record.path);
    law.type = static_cast<int>(record.Value("type", -1.0));
    law.freeAreaRatio = record.Value("kappa_" + kind, 0.0);
    law.thickness = record.Value("h_" + kind, 0.0);
    // A vent writes its coefficients under the planar resistance's names.
    law.inertial = record.Value("cFlt_" + kind, record.Value("cFlt_PERF", 0.0));
    law.permeability = record.Value("kFlt_" + kind, record.Value("kFlt_PERF", 0.0));
    if (law.type < 0 || law.type > 4) {
        error = named + " has the loss law type " + Number(law.type) + "; the solver knows types 0 to 4";
        return false;
    }
    if (!(law.freeAreaRatio > 0.0 && law.freeAreaRatio <= 1.0)) {
        error = named + " has the free-area ratio " + Number(law.freeAreaRatio) +
                " (kappa_" + kind + "); it must lie above 0 and at most 1";
        return false;
    }
    if (law.type <= 1) {
        const std::string table = kind + ".Velocity";
        const int count = static_cast<int>(record.Value(table + ".numPoints", 0.0));
        for (int i = 0; i < count; ++i) {
            const std::string row = "#" + std::to_string(i) + ": " + table + ".";
            const double dp = record.Value(row + "dP", -1.0), v = record.Value(row + "V", -1.0);
            if (!(dp >= 0.0) || !(v >= 0.0)) {
                error = named + " has a point of its loss curve at " + Number(dp) + " Pa and " + Number(v) +
                        " m/s; a loss coefficient below 0 is not a loss";
                return false;
            }
            if (v == 0.0 && dp == 0.0)
                continue; // the origin, which the law passes through anyway
            if (!law.table.empty() && !(v > law.table.back().second && dp >= law.table.back().first)) {
                error = named + "'s loss curve does not rise with the velocity at point " + std::to_string(i) +
                        "; give its points with the velocity and pressure drop increasing";
                return false;
            }
            law.table.emplace_back(dp, v);
        }
        if (law.table.empty() || !(law.table.front().second > 0.0)) {
            error = named + "'s loss curve has no point with a velocity above 0, so it gives no loss";
            return false;
        }
        return true;
    }
    if (!(law.inertial >= 0.0) || !(law.permeability > 0.0)) {
        error = named + " has the loss coefficients C " + Number(law.inertial) + " 1/m and permeability " +
                Number(law.permeability) + " m2; C must not lie below 0 and the permeability must lie above 0";
        return false;
    }
    if (!(law.thickness > 0.0)) {
        error = named + " has the thickness " + Number(law.thickness) + " m (h_" + kind +
                "); its loss coefficients are per metre, so it must lie above 0";
        return false;
    }
    return true;
}

} // namespace flowsolver
