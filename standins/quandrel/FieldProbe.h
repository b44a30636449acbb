// Where things lie in a plot field: the cell holding a point, the object a cell belongs to, and
// the objects a slice cuts.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <array>
#include <vector>

// The axes' names, by index.
inline constexpr const char* kAxisNames[3] = {"x", "y", "z"};

// The cell whose box holds the coordinate along the axis; -1 outside the grid.
int CellAlong(const flowsolver::TPlotField& field, int axis, double coordinate);
// The smallest object holding the cell (the innermost one of nested objects), or null.
const flowsolver::TPlotObject* ObjectOfCell(const flowsolver::TPlotField& field, const std::array<int, 3>& cell);
// The objects that have cells in layer index along the axis.
std::vector<const flowsolver::TPlotObject*> ObjectsInLayer(const flowsolver::TPlotField& field, int axis, int index);
