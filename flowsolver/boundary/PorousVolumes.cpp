/*
 * Reads a porous record into a spec, and from the spec builds a volume that resists the air and
 * conducts heat. The constructor lists the velocity faces that take the loss, each with its share
 * of the porous cells, and holds the inner faces across a one-way volume at zero velocity.
 * AddTerms then goes through that list with the current velocities, while the conductivities, flow
 * and pressure drop are worked out from the cell range itself.
 */
#include "flowsolver/boundary/PorousVolumes.h"

#include "flowsolver/io/SolverInput.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CPorousVolume::CPorousVolume(CFlowBoundary& boundary, TPorousSpec spec)
    : m_spec(std::move(spec)), m_grid(&boundary.Grid())
{
    const CBlockGrid& g = *m_grid;
    const TCellRange& r = m_spec.cells;
    if (const int d = m_spec.direction; d >= 0)
        m_length = g.Lines(d)[r.last[d] + 1] - g.Lines(d)[r.first[d]];
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        TIndex3 at{0, 0, 0};
        for (at[2] = r.first[2]; at[2] <= r.last[2] + (a == 2); ++at[2])
            for (at[1] = r.first[1]; at[1] <= r.last[1] + (a == 1); ++at[1])
                for (at[0] = r.first[0]; at[0] <= r.last[0] + (a == 0); ++at[0]) {
                    // The face's control volume: the halves of the porous cells on its two sides.
                    double along = 0.0;
                    // Two porous cells 0.02 and 0.04 m wide give their three faces 0.01, 0.03 and
                    // 0.02 m. These add up to the volume's 0.06 m, so a loss per metre summed over
                    // the faces comes to the loss over the whole length.
                    if (at[a] > r.first[a])
                        along += 0.5 * g.Width(a, at[a] - 1);
                    if (at[a] <= r.last[a])
                        along += 0.5 * g.Width(a, at[a]);
                    // Only faces with a porous cell on both sides are held. The volume's outer
                    // faces across the direction are neither held nor given a loss.
                    const bool inside = at[a] > r.first[a] && at[a] <= r.last[a];
                    if (m_spec.direction >= 0 && a != m_spec.direction) {
                        // Across its one direction no air moves inside the volume.
                        if (inside)
                            boundary.HoldInnerFace(a, at, 0.0);
                        continue;
                    }
                    m_faces.push_back({a, faces.Index(at), along * g.Width(b, at[b]) * g.Width(c, at[c])});
                }
    }
}

void CPorousVolume::AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const
{
    // The tables of laws 0 and 1 give the drop over the whole length, so it is spread per metre
    // before the face's volume multiplies it. The other coefficients are per metre already.
    const double perLength = m_spec.law.type <= 1 ? 1.0 / m_length : 1.0;
    for (const TFace& face : m_faces) {
        const TLossLaw::TLinear loss = m_spec.law.Linearised(fields.velocity[face.axis][face.face], fluid);
        terms.implicit[face.axis][face.face] += loss.coefficient * perLength * face.volume;
        terms.source[face.axis][face.face] += loss.source * perLength * face.volume;
    }
}

void CPorousVolume::WeightConductivities(std::array<std::vector<double>, 3>& conductivity, double airConductivity) const
{
    const TArrayShape& shape = m_grid->CellShape();
    const TCellRange& r = m_spec.cells;
    const double e = m_spec.porosity;
    // Replaces the cells' values rather than adding to them. With porosity 0.8, air at 0.026 and
    // the material at 200 W/(m K), a cell gets 0.0208 + 40 = 40.0208.
    for (int k = r.first[2]; k <= r.last[2]; ++k)
        for (int j = r.first[1]; j <= r.last[1]; ++j)
            for (int i = r.first[0]; i <= r.last[0]; ++i)
                for (int a = 0; a < 3; ++a)
                    conductivity[a][shape.Index(i, j, k)] = e * airConductivity + (1.0 - e) * m_spec.conductivity[a];
}

double CPorousVolume::Flow(const TFlowFields& fields) const
{
    // A volume open along every axis is measured along the first one, here and in PressureDrop.
    const int d = m_spec.direction >= 0 ? m_spec.direction : 0;
    const CBlockGrid& g = *m_grid;
    const TCellRange& r = m_spec.cells;
    const int b = (d + 1) % 3, c = (d + 2) % 3;
    TIndex3 at{0, 0, 0};
    at[d] = (r.first[d] + r.last[d] + 1) / 2;
    double flow = 0.0;
    for (at[c] = r.first[c]; at[c] <= r.last[c]; ++at[c])
        for (at[b] = r.first[b]; at[b] <= r.last[b]; ++at[b])
            flow += fields.velocity[d][g.FaceShape(d).Index(at)] * g.Width(b, at[b]) * g.Width(c, at[c]);
    return flow;
}

double CPorousVolume::PressureDrop(const TFlowFields& fields) const
{
    const int d = m_spec.direction >= 0 ? m_spec.direction : 0;
    const CBlockGrid& g = *m_grid;
    const TCellRange& r = m_spec.cells;
    const int b = (d + 1) % 3, c = (d + 2) % 3;
    double sum = 0.0;
    int count = 0;
    TIndex3 at{0, 0, 0};
    for (at[c] = r.first[c]; at[c] <= r.last[c]; ++at[c])
        for (at[b] = r.first[b]; at[b] <= r.last[b]; ++at[b]) {
            TIndex3 before = at, after = at;
            // The pressures come from the cells just outside the volume. Where it reaches a side
            // of the block there is no such cell, and the volume's own end cell stands in. Each
            // column counts equally in the mean, whatever its area.
            before[d] = std::max(r.first[d] - 1, 0);
            after[d] = std::min(r.last[d] + 1, g.Cells(d) - 1);
            sum += fields.pressure[g.CellShape().Index(before)] - fields.pressure[g.CellShape().Index(after)];
            ++count;
        }
    return count ? sum / count : 0.0;
}

// Fills the spec step by step, so after a false answer it may be partly filled. For law 2 the
// direction is left as it came: it must arrive as -1 to mean every axis.
bool PorousSpecOf(const TFlowRecord& record, TPorousSpec& spec, std::string& error)
{
    const std::string named = "the POROUS element " + (record.path.empty() ? std::string("(unnamed)") : record.path);
    spec.path = record.path;
    for (int a = 0; a < 3; ++a)
        spec.conductivity[a] = std::max(0.0, record.Value(std::string("lam_POROUS_") + char('X' + a), 0.0));
    // A record without a type gets -1 and is refused below.
    const int law = static_cast<int>(record.Value("type", -1.0));
    if (law < 0 || law > 2) {
        error = named + " has the resistance law " + std::to_string(law) + " (type); the solver knows laws 0 to 2";
        return false;
    }
    // Laws 0 and 1 are a planar resistance's tables over the volume's length; law 2 its custom
    // coefficients over one metre.
    TFlowRecord planar = record;
    // Changed on a copy, so the caller's record keeps its own type and length.
    planar.values["type"] = law == 2 ? 4 : law;
    planar.values["h_POROUS"] = 1.0;
    if (!LossLawOf(planar, "POROUS", spec.law, error))
        return false;
    spec.porosity = spec.law.freeAreaRatio;
    if (law <= 1) {
        const int direction = static_cast<int>(record.Value("direction", 0.0));
        if (direction < 1 || direction > 3) {
            error = named + " has the flow direction " + std::to_string(direction) +
                    " (direction); its law needs one of the axes 1 to 3";
            return false;
        }
        // The record counts axes from 1, the grid from 0.
        spec.direction = direction - 1;
    }
    const int model = static_cast<int>(record.Value("type_POROUS", 1.0));
    spec.pinFins = model == 3 || model == 4;
    return true;
}

} // namespace flowsolver
