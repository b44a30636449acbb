/*
 * Gathers the open faces of one grid line at construction, with each face's area and the cells on
 * its two sides, and works on those three parallel lists from then on. GiveUpTakenFaces shortens
 * them where another element already holds a face, so it belongs before AddTerms, which adds the
 * losses to the momentum. The flow, pressure drop and area are sums over the same lists.
 */
#include "flowsolver/boundary/PlanarResistances.h"

#include "flowsolver/boundary/Openings.h"

namespace flowsolver {

CPlanarResistance::CPlanarResistance(CFlowBoundary& boundary, std::string path, int axis, int line,
                                     const TCellRange& range, const TLossLaw& law, double gaugePressure)
    : m_path(std::move(path)), m_axis(axis), m_law(law), m_gaugePressure(gaugePressure)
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
            m_cells.push_back({line > 0 ? g.CellShape().Index(low) : kOutside,
                               line < g.Cells(axis) ? g.CellShape().Index(at) : kOutside});
        }
}

void CPlanarResistance::GiveUpTakenFaces(std::array<std::vector<char>, 3>& taken)
{
    std::vector<char>& mark = taken[m_axis];
    size_t kept = 0;
    // Packs the kept faces to the front in place: faces 4, 7 and 9 with 7 taken become 4 and 9.
    // The three lists must move together, as one index reads them all. A face past the end of the
    // marks counts as free.
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const size_t face = m_faces[i];
        if (face < mark.size() && mark[face])
            continue;
        m_faces[kept] = face;
        m_areas[kept] = m_areas[i];
        m_cells[kept] = m_cells[i];
        ++kept;
    }
    m_faces.resize(kept);
    m_areas.resize(kept);
    m_cells.resize(kept);
    for (size_t face : m_faces) {
        if (face >= mark.size())
            mark.resize(face + 1, 0);
        mark[face] = 1;
    }
}

void CPlanarResistance::AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const
{
    const std::vector<double>& u = fields.velocity[m_axis];
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const size_t face = m_faces[i];
        const TLossLaw::TLinear loss = m_law.Linearised(u[face], fluid);
        // Pressure times area makes a force; it is added to what other elements have put on the
        // face.
        terms.implicit[m_axis][face] += loss.coefficient * m_areas[i];
        terms.source[m_axis][face] += loss.source * m_areas[i];
    }
}

double CPlanarResistance::Flow(const TFlowFields& fields) const
{
    double flow = 0.0;
    for (size_t i = 0; i < m_faces.size(); ++i)
        flow += fields.velocity[m_axis][m_faces[i]] * m_areas[i];
    return flow;
}

double CPlanarResistance::PressureDrop(const TFlowFields& fields) const
{
    double sum = 0.0, area = 0.0;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const auto [low, high] = m_cells[i];
        const double below = low == kOutside ? m_gaugePressure : fields.pressure[low];
        const double above = high == kOutside ? m_gaugePressure : fields.pressure[high];
        // Drops of 10 and 20 Pa over 1 and 3 m2 give (10 + 60) / 4 = 17.5 Pa.
        sum += (below - above) * m_areas[i];
        area += m_areas[i];
    }
    return area > 0.0 ? sum / area : 0.0;
}

double CPlanarResistance::OpenArea() const
{
    double area = 0.0;
    for (double a : m_areas)
        area += a;
    return area;
}

} // namespace flowsolver
