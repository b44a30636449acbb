// The distance from each fluid cell's centre to the nearest wall, from the Poisson equation
// lap(phi) = -1 over the fluid cells with phi = 0 on the walls (the block's no-slip sides, the
// faces of blocked cells, plates inside the block): d = sqrt(|grad phi|^2 + 2 phi) - |grad phi|,
// exact between two parallel walls and near any wall, and cheap on any shape of room; a cell with
// a wall face of its own takes the distance to the nearest such face, which the discrete field
// overstates there. The same field gives the local half-width of the passage,
// sqrt(|grad phi|^2 + 2 phi).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

#include <vector>

namespace flowsolver {

struct TWallDistance
{
    std::vector<double> distance;  // m per cell; 0 in blocked cells
    std::vector<double> halfWidth; // m per cell; 0 in blocked cells
    bool anyWall = false;          // false: no wall bounds the air, every distance is infinite
};

// The walls are those FaceAcross names: the boundary's no-slip sides, solids and plates.
TWallDistance ComputeWallDistance(const CFlowBoundary& boundary);

} // namespace flowsolver
