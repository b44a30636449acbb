/*
 * Computes how the eddy viscosity raises the air's heat conduction and how much heat a wall passes
 * to the cell beside it. CTurbulentHeatFlux marks each cell's walled axes once; Apply then
 * refreshes the conductivities from the present viscosities and overrides the wall values on the
 * marked axes through CThermalWallLaw. It reads the model's y+, so the model's update or restore
 * comes first.
 */
#include "flowsolver/turbulence/TurbulentHeat.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/FaceAcross.h"
#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CThermalWallLaw::CThermalWallLaw(double prandtl, double prandtlTurbulent)
    : m_prandtl(prandtl), m_prandtlTurbulent(prandtlTurbulent)
{
    const double ratio = prandtl / prandtlTurbulent;
    // Must be set before the search below, as LogLayer adds it. It is 0 for equal Prandtl numbers
    // and negative for a ratio below 1.
    m_p = 9.24 * (std::pow(ratio, 0.75) - 1.0) * (1.0 + 0.28 * std::exp(-0.007 * ratio));
    // Where the sublayer's line meets the log layer's curve; below it the line is the smaller.
    double low = 0.5, high = 200.0;
    // Bisection: where the line is still under the curve at mid, the join lies further out and low
    // moves up; otherwise high comes down. Sixty halvings shrink the bracket of 199.5 to rounding
    // error.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (prandtl * mid < LogLayer(mid) ? low : high) = mid;
    }
    m_edge = 0.5 * (low + high);
}

double CThermalWallLaw::LogLayer(double yPlus) const
{
    return m_prandtlTurbulent * (std::log(kWallLawE * yPlus) / kKarman + m_p);
}

double CThermalWallLaw::TPlus(double yPlus) const
{
    return yPlus <= m_edge ? m_prandtl * yPlus : LogLayer(yPlus);
}

double CThermalWallLaw::HeatTransfer(double yPlus, double distance, double viscosity, double heatCapacity) const
{
    // The floor prevents 0/0 at y+ = 0. It falls in the sublayer, where y+ cancels and leaves c_p
    // mu / (Pr y), plain laminar conduction.
    const double tPlus = TPlus(std::max(yPlus, 1e-6));
    return heatCapacity * viscosity * std::max(yPlus, 1e-6) / (distance * tPlus);
}

void AddTurbulentConductivity(const CFlowBoundary& boundary, const TFlowFields& fields, const TFluid& fluid,
                              double heatCapacity, double conductivity, double prandtlTurbulent,
                              std::array<std::vector<double>, 3>& cellConductivity)
{
    for (size_t c = 0; c < fields.viscosity.size(); ++c) {
        if (boundary.Blocked(c))
            continue;
        // Floored at 0 so the conductivity stays at least laminar. An eddy viscosity of 9e-5 with
        // c_p 1005 and Pr_t 0.9 adds 0.1005 W/(m K), and the sum is assigned, so repeated calls do
        // not accumulate.
        const double eddy = std::max(fields.viscosity[c] - fluid.viscosity, 0.0);
        for (int a = 0; a < 3; ++a)
            cellConductivity[a][c] = conductivity + heatCapacity * eddy / prandtlTurbulent;
    }
}

CTurbulentHeatFlux::CTurbulentHeatFlux(const CFlowBoundary& boundary, const TFlowFields& fields,
                                       const CTurbulenceModel& model, const TFluid& fluid, double heatCapacity,
                                       double conductivity, double prandtlTurbulent)
    : m_boundary(boundary), m_fields(fields), m_model(model), m_fluid(fluid), m_heatCapacity(heatCapacity),
      m_conductivity(conductivity), m_prandtlTurbulent(prandtlTurbulent),
      m_law(heatCapacity * fluid.viscosity / conductivity, prandtlTurbulent)
{
    const CBlockGrid& grid = boundary.Grid();
    const TArrayShape& shape = grid.CellShape();
    m_wallAxes.assign(shape.Count(), 0);
    ForEachCell(shape, [&](const TIndex3& at, size_t c) {
        if (boundary.Blocked(c))
            return;
        // One bit serves both sides of an axis, as the centre is half a width from either. Walls
        // along axes 0 and 2 give 1 + 4 = 5.
        for (int a = 0; a < 3; ++a)
            for (int side = 0; side < 2; ++side)
                if (FaceAcross(boundary, a, side, at).Wall())
                    m_wallAxes[c] |= static_cast<unsigned char>(1u << a);
    });
}

void CTurbulentHeatFlux::Apply(TThermalCells& cells) const
{
    const CBlockGrid& grid = m_boundary.Grid();
    const TArrayShape& shape = grid.CellShape();
    AddTurbulentConductivity(m_boundary, m_fields, m_fluid, m_heatCapacity, m_conductivity, m_prandtlTurbulent,
                             cells.conductivity);
    // Copied once the eddy share is in, so axes without a wall keep the cell's own conductivity.
    cells.wallConductivity = cells.conductivity;
    cells.solid = m_boundary.BlockedMask();
    cells.plates = &m_boundary;
    // The eddy conductivity varies through the air as the eddy viscosity does, and its faces take
    // the mean over the centres' distance as the momentum's take the viscosity, so the task's Pr_t
    // holds face by face: the series of halves would throttle the faces near a wall, where both
    // grow with y, by up to a third.
    cells.interpolated = true;
    const std::vector<double>& yPlus = m_model.YPlus();
    ForEachCellShared(shape, [&](const TIndex3& at, size_t c) {
        if (!m_wallAxes[c])
            return;
        for (int a = 0; a < 3; ++a)
            if (m_wallAxes[c] & (1u << a)) {
                // Conduction across the half cell passes k / half per unit area, so k = h half
                // reproduces the law's coefficient h: 5 W/(m2 K) over 0.01 m needs 0.05 W/(m K).
                const double half = 0.5 * grid.Width(a, at[a]);
                cells.wallConductivity[a][c] =
                    half * m_law.HeatTransfer(yPlus[c], half, m_fluid.viscosity, m_heatCapacity);
            }
    });
}

} // namespace flowsolver
