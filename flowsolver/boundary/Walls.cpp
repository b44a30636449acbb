/*
 * Turns a range of side faces into walls, first wiping whatever condition each one held.
 */
#include "flowsolver/boundary/Walls.h"

namespace flowsolver {

void SetWall(CFlowBoundary& boundary, int axis, int side, const TCellRange& range,
             const std::array<double, 3>& wallVelocity)
{
    boundary.ForSideFaces(axis, side, range, [&](TSideFace& face) {
        face = TSideFace{};
        face.wallVelocity = wallVelocity;
        // Nothing crosses the wall itself.
        face.wallVelocity[axis] = 0.0;
    });
}

} // namespace flowsolver
