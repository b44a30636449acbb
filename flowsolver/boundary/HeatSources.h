// The heat sources placed on the block's cells: a source with volume spreads its power over its
// cells by volume; a plane between two cell layers heats them as a sheet on their common face
// would, each column's share (by its area) split in the ratio of the conductances from the face
// to the two cells' centres, which makes the face's temperature come out right. A plane on the
// block's boundary heats the one layer it touches.
#pragma once

#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/io/SolverInput.h"

#include <array>
#include <functional>
#include <vector>

namespace flowsolver {

// Calls apply(cell, volume) for the cells of a 1-based box, clipped to the block.
void ForCellsOf(const CBlockGrid& grid, const TCellBox& box, const std::function<void(size_t, double)>& apply);

// Adds the sources' power (W) to each cell's entry of q.
void PlaceHeatSources(const CBlockGrid& grid, const std::vector<THeatSource>& sources,
                      const std::array<std::vector<double>, 3>& conductivity, std::vector<double>& q);

} // namespace flowsolver
