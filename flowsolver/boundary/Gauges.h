// Gauges: planes whose mean pressure the run reports and the fans that name them read as the
// pressure at their intake. The mean is over the air cells on both sides of the plane, weighted
// by their area.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"

#include <string>
#include <vector>

namespace flowsolver {

class CGauge
{
public:
    // A plane on grid line `line` normal to the axis over the range's tangential cells, or (axis
    // -1) the cells of the range.
    CGauge(const CFlowBoundary& boundary, std::string path, int axis, int line, const TCellRange& range);

    const std::string& Path() const { return m_path; }
    bool HasAir() const { return !m_cells.empty(); }
    // Pa; NaN when no air lies at the gauge.
    double MeanPressure(const TFlowFields& fields) const;

private:
    std::string m_path;
    std::vector<size_t> m_cells;
    std::vector<double> m_weights;
};

} // namespace flowsolver
