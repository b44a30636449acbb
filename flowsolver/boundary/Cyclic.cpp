/*
 * Turns both sides normal to one axis into a cyclic pair.
 */
#include "flowsolver/boundary/Cyclic.h"

namespace flowsolver {

void SetCyclic(CFlowBoundary& boundary, int axis)
{
    TCellRange all;
    for (int a = 0; a < 3; ++a)
        all.last[a] = boundary.Grid().Cells(a) - 1;
    for (int side = 0; side < 2; ++side)
        boundary.ForSideFaces(axis, side, all, [](TSideFace& face) {
            // Resetting first drops whatever condition an earlier element left on the face.
            face = TSideFace{};
            face.kind = ESideKind::Cyclic;
        });
    boundary.SetCyclicAxis(axis);
}

} // namespace flowsolver
