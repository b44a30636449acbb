// Faces whose normal velocity is held: inlets and outlets on the block's sides, and faces inside
// the block that an element drives at a given velocity.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

// The side faces of the range blow in at the given speed (m/s; negative draws air out).
void SetFixedInflow(CFlowBoundary& boundary, int axis, int side, const TCellRange& range, double inwardSpeed);
// The faces on grid line `line` normal to the axis, over the range's cells along the other two
// axes, hold the velocity (m/s along the axis).
void HoldFaces(CFlowBoundary& boundary, int axis, int line, const TCellRange& range, double velocity);

} // namespace flowsolver
