/*
 * Turns side faces of the block into openings, resetting each face first so that nothing of an
 * earlier condition stays.
 */
#include "flowsolver/boundary/Openings.h"

namespace flowsolver {

void SetOpening(CFlowBoundary& boundary, int axis, int side, const TCellRange& range, double gaugePressure)
{
    boundary.ForSideFaces(axis, side, range, [&](TSideFace& face) {
        face = TSideFace{};
        face.kind = ESideKind::Opening;
        face.pressure = gaugePressure;
    });
}

} // namespace flowsolver
