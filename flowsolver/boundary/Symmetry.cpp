/*
 * Marks side faces as symmetry planes, clearing whatever condition each one had before.
 */
#include "flowsolver/boundary/Symmetry.h"

namespace flowsolver {

void SetSymmetry(CFlowBoundary& boundary, int axis, int side, const TCellRange& range)
{
    boundary.ForSideFaces(axis, side, range, [](TSideFace& face) {
        face = TSideFace{};
        face.kind = ESideKind::Symmetry;
    });
}

} // namespace flowsolver
