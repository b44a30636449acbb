#include "flowsolver/turbulence/TurbulentHeat.h"

#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

double LogLayerTPlus(double yPlus, double prandtl, double prandtlTurbulent)
{
    const double ratio = prandtl / prandtlTurbulent;
    const double p = 9.24 * (std::pow(ratio, 0.75) - 1.0) * (1.0 + 0.28 * std::exp(-0.007 * ratio));
    return prandtlTurbulent * (std::log(kWallLawE * yPlus) / kKarman + p);
}

// Where the sublayer's line meets the log layer's curve (y+ about 8 for air; below it the line
// is the smaller).
double ThermalSublayerEdge(double prandtl, double prandtlTurbulent)
{
    double low = 0.5, high = 200.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (prandtl * mid < LogLayerTPlus(mid, prandtl, prandtlTurbulent) ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

} // namespace

double ThermalWallLawTPlus(double yPlus, double prandtl, double prandtlTurbulent)
{
    const double edge = ThermalSublayerEdge(prandtl, prandtlTurbulent);
    return yPlus <= edge ? prandtl * yPlus : LogLayerTPlus(yPlus, prandtl, prandtlTurbulent);
}

double WallHeatTransfer(double yPlus, double distance, double viscosity, double heatCapacity, double prandtl,
                        double prandtlTurbulent)
{
    const double tPlus = ThermalWallLawTPlus(std::max(yPlus, 1e-6), prandtl, prandtlTurbulent);
    return heatCapacity * viscosity * std::max(yPlus, 1e-6) / (distance * tPlus);
}

void AddTurbulentConductivity(const CFlowBoundary& boundary, const TFlowFields& fields, const TFluid& fluid,
                              double heatCapacity, double conductivity, double prandtlTurbulent,
                              std::array<std::vector<double>, 3>& cellConductivity)
{
    for (size_t c = 0; c < fields.viscosity.size(); ++c) {
        if (boundary.Blocked(c))
            continue;
        const double eddy = std::max(fields.viscosity[c] - fluid.viscosity, 0.0);
        for (int a = 0; a < 3; ++a)
            cellConductivity[a][c] = conductivity + heatCapacity * eddy / prandtlTurbulent;
    }
}

} // namespace flowsolver
