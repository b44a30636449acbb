#include "flowsolver/boundary/PlanarResistances.h"

#include "flowsolver/boundary/Openings.h"

namespace flowsolver {

CPlanarResistance::CPlanarResistance(CFlowBoundary& boundary, std::string path, int axis, int line,
                                     const TCellRange& range, const TLossLaw& law, double gaugePressure)
    : m_path(std::move(path)), m_axis(axis), m_law(law)
{
    const CBlockGrid& g = boundary.Grid();
    const bool side = line == 0 || line == g.Cells(axis);
    if (side)
        SetOpening(boundary, axis, line == 0 ? 0 : 1, range, gaugePressure);
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    TIndex3 at{0, 0, 0};
    at[axis] = line;
    for (at[c] = range.first[c]; at[c] <= range.last[c]; ++at[c])
        for (at[b] = range.first[b]; at[b] <= range.last[b]; ++at[b]) {
            // A face that a solid closes carries no air and takes no part in the flow's area.
            TIndex3 low = at;
            low[axis] = line - 1;
            if ((line > 0 && boundary.Blocked(g.CellShape().Index(low))) ||
                (line < g.Cells(axis) && boundary.Blocked(g.CellShape().Index(at))))
                continue;
            m_faces.push_back(g.FaceShape(axis).Index(at));
            m_areas.push_back(g.Width(b, at[b]) * g.Width(c, at[c]));
        }
}

void CPlanarResistance::AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const
{
    const std::vector<double>& u = fields.velocity[m_axis];
    for (size_t i = 0; i < m_faces.size(); ++i)
        terms.implicit[m_axis][m_faces[i]] += m_law.Resistance(u[m_faces[i]], fluid) * m_areas[i];
}

double CPlanarResistance::Flow(const TFlowFields& fields) const
{
    double flow = 0.0;
    for (size_t i = 0; i < m_faces.size(); ++i)
        flow += fields.velocity[m_axis][m_faces[i]] * m_areas[i];
    return flow;
}

double CPlanarResistance::OpenArea() const
{
    double area = 0.0;
    for (double a : m_areas)
        area += a;
    return area;
}

} // namespace flowsolver
