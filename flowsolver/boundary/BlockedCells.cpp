/*
 * Marks the cells of a range as solid in the boundary's list of blocked cells.
 */
#include "flowsolver/boundary/BlockedCells.h"

namespace flowsolver {

void BlockCells(CFlowBoundary& boundary, const TCellRange& range)
{
    const CBlockGrid& grid = boundary.Grid();
    const TArrayShape& cells = grid.CellShape();
    std::vector<char>& blocked = boundary.BlockedCells();
    // The range is inclusive and cut to the block, so a part outside is ignored; overlapping
    // ranges simply mark a cell again.
    for (int k = std::max(range.first[2], 0); k <= std::min(range.last[2], cells.n[2] - 1); ++k)
        for (int j = std::max(range.first[1], 0); j <= std::min(range.last[1], cells.n[1] - 1); ++j)
            for (int i = std::max(range.first[0], 0); i <= std::min(range.last[0], cells.n[0] - 1); ++i)
                blocked[cells.Index(i, j, k)] = 1;
}

} // namespace flowsolver
