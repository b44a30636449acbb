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

CTurbulentHeatFlux::CTurbulentHeatFlux(const CFlowBoundary& boundary, const TFlowFields& fields,
                                       const CTurbulenceModel& model, const TFluid& fluid, double heatCapacity,
                                       double conductivity, double prandtlTurbulent)
    : m_boundary(boundary), m_fields(fields), m_model(model), m_fluid(fluid), m_heatCapacity(heatCapacity),
      m_conductivity(conductivity), m_prandtlTurbulent(prandtlTurbulent)
{
}

bool CTurbulentHeatFlux::WallBeside(const TIndex3& at, int axis, int side) const
{
    const CBlockGrid& grid = m_boundary.Grid();
    TIndex3 next = at;
    next[axis] += side == 0 ? -1 : 1;
    if (next[axis] >= 0 && next[axis] < grid.Cells(axis))
        return m_boundary.Blocked(grid.CellShape().Index(next));
    return m_boundary.Side(axis, side, at).kind == ESideKind::Wall;
}

void CTurbulentHeatFlux::Apply(TThermalCells& cells) const
{
    const CBlockGrid& grid = m_boundary.Grid();
    const TArrayShape& shape = grid.CellShape();
    AddTurbulentConductivity(m_boundary, m_fields, m_fluid, m_heatCapacity, m_conductivity, m_prandtlTurbulent,
                             cells.conductivity);
    cells.wallConductivity = cells.conductivity;
    cells.solid = m_boundary.BlockedMask();
    const double prandtl = m_heatCapacity * m_fluid.viscosity / m_conductivity;
    const std::vector<double>& yPlus = m_model.YPlus();
#pragma omp parallel for schedule(static)
    for (int k = 0; k < shape.n[2]; ++k)
        for (int j = 0; j < shape.n[1]; ++j)
            for (int i = 0; i < shape.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t c = shape.Index(at);
                if (m_boundary.Blocked(c))
                    continue;
                for (int a = 0; a < 3; ++a)
                    if (WallBeside(at, a, 0) || WallBeside(at, a, 1)) {
                        const double half = 0.5 * grid.Width(a, at[a]);
                        cells.wallConductivity[a][c] = half * WallHeatTransfer(yPlus[c], half, m_fluid.viscosity,
                                                                               m_heatCapacity, prandtl,
                                                                               m_prandtlTurbulent);
                    }
            }
}

} // namespace flowsolver
