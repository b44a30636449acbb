/*
 * Puts given normal velocities on the faces of a block, on its sides through the side faces'
 * records and inside it through the boundary's list. Both are only noted here and reach the face
 * states when CFlowBoundary::Finish runs.
 */
#include "flowsolver/boundary/FixedVelocityFaces.h"

namespace flowsolver {

void SetFixedInflow(CFlowBoundary& boundary, int axis, int side, const TCellRange& range, double inwardSpeed)
{
    boundary.ForSideFaces(axis, side, range, [&](TSideFace& face) {
        face = TSideFace{};
        face.kind = ESideKind::FixedVelocity;
        // Velocities are positive towards the higher side: 0.5 m/s inward is +0.5 on side 0 and
        // -0.5 on side 1.
        face.normalVelocity = side == 0 ? inwardSpeed : -inwardSpeed;
    });
}

void HoldFaces(CFlowBoundary& boundary, int axis, int line, const TCellRange& range, double velocity)
{
    const CBlockGrid& grid = boundary.Grid();
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    TIndex3 at{0, 0, 0};
    at[axis] = line;
    for (at[c] = std::max(range.first[c], 0); at[c] <= std::min(range.last[c], grid.Cells(c) - 1); ++at[c])
        for (at[b] = std::max(range.first[b], 0); at[b] <= std::min(range.last[b], grid.Cells(b) - 1); ++at[b])
            boundary.HoldInnerFace(axis, at, velocity);
}

} // namespace flowsolver
