// No-slip walls on the block's sides: still, or moving along themselves (a lid, a belt).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

// The side faces of the range on that side become walls moving at the given velocity; only its
// components along the side count.
void SetWall(CFlowBoundary& boundary, int axis, int side, const TCellRange& range,
             const std::array<double, 3>& wallVelocity = {0.0, 0.0, 0.0});

} // namespace flowsolver
