/*
 * Gathers the unblocked cells at a gauge with their weights once, at construction, so that each
 * pressure reading is only a weighted sum over that stored list.
 */
#include "flowsolver/boundary/Gauges.h"

#include <cmath>

namespace flowsolver {

CGauge::CGauge(const CFlowBoundary& boundary, std::string path, int axis, int line, const TCellRange& range)
    : m_path(std::move(path))
{
    const CBlockGrid& g = boundary.Grid();
    TCellRange cells = range;
    if (axis >= 0) {
        cells.first[axis] = std::max(line - 1, 0);
        cells.last[axis] = std::min(line, g.Cells(axis) - 1);
    }
    TIndex3 at;
    for (at[2] = cells.first[2]; at[2] <= cells.last[2]; ++at[2])
        for (at[1] = cells.first[1]; at[1] <= cells.last[1]; ++at[1])
            for (at[0] = cells.first[0]; at[0] <= cells.last[0]; ++at[0]) {
                const size_t c = g.CellShape().Index(at);
                if (boundary.Blocked(c))
                    continue;
                double weight = 1.0;
                // With axis -1 no width is skipped, so the weight is the cell's volume instead of
                // its face area.
                for (int a = 0; a < 3; ++a)
                    if (a != axis)
                        weight *= g.Width(a, at[a]);
                m_cells.push_back(c);
                m_weights.push_back(weight);
            }
}

double CGauge::MeanPressure(const TFlowFields& fields) const
{
    double sum = 0.0, weights = 0.0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        sum += m_weights[i] * fields.pressure[m_cells[i]];
        weights += m_weights[i];
    }
    return weights > 0.0 ? sum / weights : std::nan("");
}

} // namespace flowsolver
