// Symmetry planes on the block's sides: no flow through them and no shear along them.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

void SetSymmetry(CFlowBoundary& boundary, int axis, int side, const TCellRange& range);

} // namespace flowsolver
