/*
 * Computes the eddy viscosity cell by cell from wall distance and local speed, without a transport
 * equation. Both Update and Restored go through SetWallLaw, which stores y+ and the wall
 * viscosity; Update goes on to use the returned u+ for the cell's own viscosity, which it damps
 * into the flow fields.
 */
#include "flowsolver/turbulence/AlgebraicModel.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CAlgebraicModel::CAlgebraicModel(const CBlockGrid& grid, const std::vector<char>& blocked, TWallDistance wallDistance,
                                 const TFluid& fluid, const TTurbulenceSettings& settings)
    : m_grid(grid), m_blocked(blocked), m_distance(std::move(wallDistance)), m_fluid(fluid), m_settings(settings),
      m_wallViscosity(grid.CellCount(), fluid.viscosity), m_yPlus(grid.CellCount(), 0.0)
{
}

TTurbulenceResiduals CAlgebraicModel::Update(TFlowFields& fields)
{
    const TArrayShape& cells = m_grid.CellShape();
    const double nu = m_fluid.viscosity / m_fluid.density;
    const double damper = std::clamp(m_settings.damper, 1e-3, 1.0);
    ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
        const double y = m_distance.distance[c];
        // Cells without a finite wall distance keep the viscosity they have, and their wall
        // viscosity and y+ keep their initial values.
        if (m_blocked[c] || !std::isfinite(y))
            return;
        const double uPlus = SetWallLaw(fields, at, c, nu);
        const double halfWidth = m_distance.halfWidth[c];
        // A quarter of the half width from the wall the factor is 0.75; at the middle it would be
        // 0, and algebraicC takes over as the lower bound. Without a positive half width the eddy
        // viscosity is not reduced.
        const double outer = halfWidth > 0.0 ? std::max(1.0 - y / halfWidth, m_settings.algebraicC) : 1.0;
        // The slope dy+/du+ is the total viscosity over the laminar one. It is 1 at the wall, so
        // taking 1 off leaves no eddy viscosity there.
        const double eddy = m_fluid.viscosity * (SpaldingSlope(uPlus) - 1.0) * outer;
        fields.viscosity[c] += damper * (m_fluid.viscosity + eddy - fields.viscosity[c]);
    });
    return {};
}

void CAlgebraicModel::Restored(const TFlowFields& fields)
{
    const TArrayShape& cells = m_grid.CellShape();
    const double nu = m_fluid.viscosity / m_fluid.density;
    ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
        if (!m_blocked[c] && std::isfinite(m_distance.distance[c]))
            SetWallLaw(fields, at, c, nu);
    });
}

double CAlgebraicModel::SetWallLaw(const TFlowFields& fields, const TIndex3& at, size_t c, double nu)
{
    double speed2 = 0.0;
    for (int a = 0; a < 3; ++a)
        speed2 += std::pow(fields.CellVelocity(m_grid, a, at), 2);
    // This Reynolds number equals u+ times y+, since the friction velocity cancels in the product.
    // The law can thus be solved for u+ without knowing the wall shear, and y+ follows by
    // division; still air gives u+ of 0 and skips it.
    const double reynolds = std::sqrt(speed2) * m_distance.distance[c] / nu;
    const double uPlus = SpaldingUPlusFromReynolds(reynolds);
    const double yPlus = uPlus > 0.0 ? reynolds / uPlus : 0.0;
    m_yPlus[c] = yPlus;
    // The secant of the law from the wall to the cell: the wall shear over the speed.
    m_wallViscosity[c] = uPlus > 0.0 ? m_fluid.viscosity * std::max(yPlus / uPlus, 1.0) : m_fluid.viscosity;
    return uPlus;
}

} // namespace flowsolver
