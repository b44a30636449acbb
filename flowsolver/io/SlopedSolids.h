// Sloped and curved solids on the rectilinear grid: a cell is solid when more than half of its
// volume lies inside the solid, so the sloped faces come out stepped along the grid lines. A cut
// cell's share follows from its shape code (a tetrahedron's corner is a sixth of the cell, a
// heptahedron the cell less that corner); a closed triangulated surface's share is measured on
// the cell.
#pragma once

#include "flowsolver/io/SolverInput.h"

#include <array>
#include <vector>

namespace flowsolver {

// The share of its cell that a cut cell of the given shape code fills: 1 and 7 triangular prism,
// 2 tetrahedron, 3 pyramid, 4 heptahedron, 6 baffle (a sheet, no volume); below 0 for a code
// no shape has.
double CutCellShare(int shapeCode);

struct TSurfaceTriangle
{
    std::array<std::array<double, 3>, 3> corners{};
    std::array<double, 3> normal{0, 0, 0}; // outward
};

// The cells (1-based boxes, runs along x) of the grid that the closed surface holds more than
// half of. Faces turned both ways, as a sheet's are, enclose nothing.
std::vector<TCellBox> CellsInsideSurface(const std::array<std::vector<double>, 3>& lines,
                                         const std::vector<TSurfaceTriangle>& triangles);

} // namespace flowsolver
