// Planar resistances inside the block (perforated tiles, rack doors, filters) and room vents on
// its sides: each of their velocity faces loses the pressure its law gives at the face's own
// velocity, taken into the face's momentum by the law's tangent at the last velocity, refreshed
// every iteration. A vent is an opening at its gauge pressure besides.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/LossLaw.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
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
    // Gives up the faces that `taken` marks (per axis, by flat face index) and marks its own:
    // called from the last resistance to the first, so where two lie on one face the later one
    // holds it alone, as a tile laid in a leaky floor is the floor's hole there.
    void GiveUpTakenFaces(std::array<std::vector<char>, 3>& taken);
    // Adds each face's loss at the velocities of the fields.
    void AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const;
    // m3/s along the axis through the open faces, and their area (m2).
    double Flow(const TFlowFields& fields) const;
    double OpenArea() const;
    // Pa: the pressure below less the pressure above along the axis (a vent's gauge pressure on
    // its outer side), the mean over the open faces by their areas; 0 without open faces.
    double PressureDrop(const TFlowFields& fields) const;

private:
    std::string m_path;
    int m_axis;
    TLossLaw m_law;
    double m_gaugePressure;
    std::vector<size_t> m_faces;
    std::vector<double> m_areas;
    // The cells below and above each face; kOutside past the block's side.
    static constexpr size_t kOutside = static_cast<size_t>(-1);
    std::vector<std::array<size_t, 2>> m_cells;
};

} // namespace flowsolver
