// Cyclic sides: the block's two sides normal to an axis are joined, so what leaves through one
// comes in through the other (a periodic pair).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

void SetCyclic(CFlowBoundary& boundary, int axis);

} // namespace flowsolver
