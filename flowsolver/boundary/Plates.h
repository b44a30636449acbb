// Thin plates inside the block (plates, contact resistances, the closed sides of porous volumes):
// the faces they cover on their grid line let no air through and are no-slip walls to the air on
// both sides, except where an element that lets air through (a tile, a fan) lies on the same face.
// Their heat, through and along them, is the thin layers' (ThinLayers).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/io/SolverInput.h"

#include <set>

namespace flowsolver {

// Closes the faces the plate covers (CPlateCover) but those in `open` (face indices of the faces
// normal to its axis). Answers how many it closed; a plate on the block's side closes none.
int ClosePlate(CFlowBoundary& boundary, const TPlateRecord& plate, const std::set<size_t>& open);

} // namespace flowsolver
