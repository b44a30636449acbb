// Cells that a solid fills: no air moves in them, and their faces are no-slip walls to the air
// beside them.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

void BlockCells(CFlowBoundary& boundary, const TCellRange& range);

} // namespace flowsolver
