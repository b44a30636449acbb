// What the post-processor tells of a plot field without drawing it: the coldest and the hottest
// cell and where they lie, the cell holding a point, the object a cell belongs to, and the
// objects a slice cuts.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <array>
#include <vector>

// The axes' names, by index.
inline constexpr const char* kAxisNames[3] = {"x", "y", "z"};

struct TCellPlace
{
    std::array<int, 3> cell{0, 0, 0}; // 0-based
    std::array<double, 3> centre{0, 0, 0};
    double temperature = 0.0; // K
};

// The first coldest and hottest cells in file order; the field must have cells.
TCellPlace FindColdestCell(const flowsolver::TPlotField& field);
TCellPlace FindHottestCell(const flowsolver::TPlotField& field);
TCellPlace PlaceOfCell(const flowsolver::TPlotField& field, const std::array<int, 3>& cell);
// The cell whose box holds the coordinate along the axis; -1 outside the grid.
int CellAlong(const flowsolver::TPlotField& field, int axis, double coordinate);
// The smallest object holding the cell (the innermost one of nested objects), or null.
const flowsolver::TPlotObject* ObjectOfCell(const flowsolver::TPlotField& field, const std::array<int, 3>& cell);
// The objects that have cells in layer index along the axis.
std::vector<const flowsolver::TPlotObject*> ObjectsInLayer(const flowsolver::TPlotField& field, int axis, int index);
