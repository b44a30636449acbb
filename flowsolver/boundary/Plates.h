// Thin plates inside the block (plates, contact resistances, the closed sides of porous volumes):
// the faces they cover on their grid line let no air through and are no-slip walls to the air on
// both sides, except where an element that lets air through (a tile, a fan) lies on the same face.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

#include <set>

namespace flowsolver {

// The faces of the line normal to the axis over the range's tangential cells; `open` holds the
// face indices (of the faces normal to the axis) that stay open. Answers how many it closed.
int ClosePlate(CFlowBoundary& boundary, int axis, int line, const TCellRange& range, const std::set<size_t>& open);

} // namespace flowsolver
