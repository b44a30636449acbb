// The fields of a flow solution on one grid block: pressure and viscosity at the cell centres,
// each velocity component on the faces normal to it (the staggered arrangement). Flat arrays in
// the block's indexing (BlockGrid.h); the energy and turbulence equations add theirs beside.
#pragma once

#include "flowsolver/core/BlockGrid.h"

#include <array>
#include <vector>

namespace flowsolver {

struct TFlowFields
{
    std::vector<double> pressure;                 // Pa, relative to the pressure level
    std::array<std::vector<double>, 3> velocity;  // m/s on the faces normal to each axis
    std::vector<double> viscosity;                // Pa s per cell: laminar, plus eddy viscosity when modelled

    void Allocate(const CBlockGrid& grid, double laminarViscosity);
    // The mean of the cell's two faces: what a cell-centred reader sees.
    double CellVelocity(const CBlockGrid& grid, int axis, const TIndex3& cell) const
    {
        const TArrayShape& faces = grid.FaceShape(axis);
        const size_t low = faces.Index(cell);
        return 0.5 * (velocity[axis][low] + velocity[axis][low + faces.Stride(axis)]);
    }
    std::vector<double> CellVelocities(const CBlockGrid& grid, int axis) const;
    bool AllFinite() const;
};

} // namespace flowsolver
