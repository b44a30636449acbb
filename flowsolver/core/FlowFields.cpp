/*
 * Sizes and resets the staggered fields, averages face velocities to the cells and tests a
 * solution for NaN or infinity. Allocate comes first, since CellVelocities indexes the arrays it
 * sizes.
 */
#include "flowsolver/core/FlowFields.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

void TFlowFields::Allocate(const CBlockGrid& grid, double laminarViscosity)
{
    // Assigning rather than resizing also clears the values of an earlier solution.
    pressure.assign(grid.CellCount(), 0.0);
    for (int a = 0; a < 3; ++a)
        velocity[a].assign(grid.FaceShape(a).Count(), 0.0);
    viscosity.assign(grid.CellCount(), laminarViscosity);
}

std::vector<double> TFlowFields::CellVelocities(const CBlockGrid& grid, int axis) const
{
    std::vector<double> out(grid.CellCount());
    const TArrayShape& cells = grid.CellShape();
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i)
                out[cells.Index(i, j, k)] = CellVelocity(grid, axis, {i, j, k});
    return out;
}

bool TFlowFields::AllFinite() const
{
    auto finite = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
    };
    // Viscosity is not tested, and an empty array counts as finite.
    return finite(pressure) && finite(velocity[0]) && finite(velocity[1]) && finite(velocity[2]);
}

} // namespace flowsolver
