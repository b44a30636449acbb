// Openings on the block's sides: the static pressure outside is held at the opening's gauge
// pressure and air flows in or out as the field drives it.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

void SetOpening(CFlowBoundary& boundary, int axis, int side, const TCellRange& range, double gaugePressure);

} // namespace flowsolver
