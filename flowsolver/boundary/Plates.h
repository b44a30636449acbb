// Thin plates inside the block (plates, contact resistances, the closed sides of porous volumes):
// the faces they cover on their grid line let no air through and are no-slip walls to the air on
// both sides, except where an element that lets air through (a tile, a fan) lies on the same face.
// A plate conducts in its plane: its conductance along the plane is shared between the cells on
// its two sides, thinner than any cell.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace flowsolver {

// The faces of the line normal to the axis over the range's tangential cells; `open` holds the
// face indices (of the faces normal to the axis) that stay open. Answers how many it closed.
int ClosePlate(CFlowBoundary& boundary, int axis, int line, const TCellRange& range, const std::set<size_t>& open);

struct TFlowRecord;

struct TPlateSpec
{
    int axis = 0, line = 0; // the normal and the grid line
    TCellRange range;       // the tangential cells
    double thickness = 0.0; // m
    std::array<double, 3> conductivity{0, 0, 0}; // W/(m K) along each block axis
};

// A PLATE record's in-plane conduction, its plane and cells given (TangentialRange).
TPlateSpec PlateSpecOf(const TFlowRecord& record, const TCellRange& range);
// Adds the plate's conductance along its plane, lambda h, to the conductivity along that axis of
// the cells on its two sides, half to each (per the cell's width across the plate).
void AddInPlaneConduction(const CBlockGrid& grid, const TPlateSpec& plate,
                          std::array<std::vector<double>, 3>& conductivity);

} // namespace flowsolver
