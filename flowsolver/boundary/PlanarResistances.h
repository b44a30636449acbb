// Planar resistances inside the block (perforated tiles, rack doors, filters) and room vents on
// its sides: each of their velocity faces loses the pressure its law gives at the face's own
// velocity, taken into the face's momentum as a resistance refreshed every iteration. A vent is an
// opening at its gauge pressure besides.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/LossLaw.h"
#include "flowsolver/core/FlowFields.h"

#include <string>
#include <vector>

namespace flowsolver {

class CPlanarResistance
{
public:
    // The faces on grid line `line` normal to the axis over the range's tangential cells that
    // solids leave open. A line on the block's side makes a vent there: call after the solids are
    // blocked and before the boundary is finished.
    CPlanarResistance(CFlowBoundary& boundary, std::string path, int axis, int line, const TCellRange& range,
                      const TLossLaw& law, double gaugePressure);

    const std::string& Path() const { return m_path; }
    const TLossLaw& Law() const { return m_law; }
    // Adds each face's resistance at the velocities of the fields.
    void AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const;
    // m3/s along the axis through the open faces, and their area (m2).
    double Flow(const TFlowFields& fields) const;
    double OpenArea() const;

private:
    std::string m_path;
    int m_axis;
    TLossLaw m_law;
    std::vector<size_t> m_faces;
    std::vector<double> m_areas;
};

} // namespace flowsolver
