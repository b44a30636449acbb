/*
 * Tabulates the grid ratios that TvdFaceValue needs, for each node and both flow directions along
 * an axis, so the face loops only look them up by position.
 */
#include "flowsolver/discretisation/Convection.h"

#include "flowsolver/discretisation/NeighbourStep.h"

#include <algorithm>
#include <cstdlib>

namespace flowsolver {

TFaceLines CentredLines(const CBlockGrid& grid, int axis, int period)
{
    const int n = grid.Cells(axis);
    TFaceLines lines;
    for (const bool upward : {false, true}) {
        std::vector<TFaceLine>& line = lines.towards[upward ? 1 : 0];
        line.resize(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            const int far = NeighbourStep(j, upward ? -1 : 1, period, n);
            const int down = NeighbourStep(j, upward ? 1 : -1, period, n);
            // With no downwind node there is no face ahead, and the entry keeps its uniform-grid
            // default.
            if (down < 0)
                continue;
            const double width = grid.Width(axis, j);
            // Widths 1, 1, 2 from far to downwind give a gap ratio of 3/2 and a weight of 1/3.
            line[static_cast<size_t>(j)] = CentredLine(far >= 0 ? grid.Width(axis, far) : width, width, grid.Width(axis, down));
        }
    }
    return lines;
}

TFaceLines StaggeredLines(const CBlockGrid& grid, int axis, int period)
{
    const int n = grid.Cells(axis);
    // Lines i and i + 1 enclose cell i; a wider jump is the cyclic one, across the last cell.
    auto cellBetween = [&](int line, int next) { return std::abs(next - line) == 1 ? std::min(line, next) : n - 1; };
    TFaceLines lines;
    for (const bool upward : {false, true}) {
        std::vector<TFaceLine>& line = lines.towards[upward ? 1 : 0];
        line.resize(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            const int far = NeighbourStep(i, upward ? -1 : 1, period, n + 1);
            const int down = NeighbourStep(i, upward ? 1 : -1, period, n + 1);
            // Nothing is mirrored past the end here, so a line lacking either neighbour keeps the
            // default.
            if (far >= 0 && down >= 0)
                line[static_cast<size_t>(i)] =
                    StaggeredLine(grid.Width(axis, cellBetween(far, i)), grid.Width(axis, cellBetween(i, down)));
        }
    }
    return lines;
}

} // namespace flowsolver
