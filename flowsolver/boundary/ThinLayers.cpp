/*
 * Finds the faces a plate covers and adds its heat conduction to per-face arrays. CPlateCover
 * turns the plate's cell range into clipped indices and decides face by face; AddThinLayers walks
 * those faces, adding the resistance across the plate and the conductances along it. Contributions
 * accumulate, so plates may share a face, and adding the same plates twice would count them twice.
 */
#include "flowsolver/boundary/ThinLayers.h"

#include <algorithm>
#include <limits>

namespace flowsolver {

namespace {

void Allocate(const CBlockGrid& grid, std::array<std::vector<double>, 3>& perFace, int axis)
{
    // Allocated at the first layer normal to or along the axis; an array already in use keeps its
    // sums.
    if (perFace[axis].empty())
        perFace[axis].assign(grid.FaceShape(axis).Count(), 0.0);
}

} // namespace

// Keeps references to the grid and the plate, so both must outlive the cover. The record's cells
// count from 1: cells 3 to 5 become indices 2 to 4.
CPlateCover::CPlateCover(const CBlockGrid& grid, const TPlateRecord& plate) : m_grid(grid), m_plate(plate)
{
    for (int i = 1; i <= 2; ++i) {
        const int t = (plate.normal + i) % 3;
        m_low[t] = std::max(plate.cells.first[t], 1) - 1;
        m_high[t] = std::min(plate.cells.last[t], grid.Cells(t)) - 1;
    }
}

bool CPlateCover::Empty() const
{
    const int a = m_plate.normal, b = (a + 1) % 3, c = (a + 2) % 3;
    return m_low[b] > m_high[b] || m_low[c] > m_high[c] || m_plate.line < 0 || m_plate.line > m_grid.Cells(a);
}

bool CPlateCover::Covers(const TIndex3& at) const
{
    const int a = m_plate.normal, b = (a + 1) % 3, c = (a + 2) % 3;
    if (at[b] < m_low[b] || at[b] > m_high[b] || at[c] < m_low[c] || at[c] > m_high[c])
        return false;
    if (!m_plate.disk)
        return true;
    double r = 0.0;
    for (int t : {b, c}) {
        // The ellipse fills the clipped range. On 4 by 4 cells of 0.1 m a corner centre has u =
        // -0.75 both ways, giving 1.125, and is left out; its neighbour gives 0.5625 + 0.0625 =
        // 0.625 and is covered.
        const double from = m_grid.Lines(t)[m_low[t]], to = m_grid.Lines(t)[m_high[t] + 1];
        const double u = (m_grid.Centre(t, at[t]) - 0.5 * (from + to)) / (0.5 * (to - from));
        r += u * u;
    }
    return r <= 1.0;
}

void AddThinLayers(const CBlockGrid& grid, const std::vector<TPlateRecord>& plates, TFaceLayers& layers)
{
    for (const TPlateRecord& plate : plates) {
        const CPlateCover cover(grid, plate);
        if (!plate.Conducts() || cover.Empty())
            continue;
        const int a = plate.normal, b = (a + 1) % 3, c = (a + 2) % 3;
        // A plate that does not conduct across lets no heat through, which the infinite resistance
        // expresses.
        const double across = plate.conductivity[a] > 0.0 ? plate.thickness / plate.conductivity[a]
                                                          : std::numeric_limits<double>::infinity();
        Allocate(grid, layers.resistance, a);
        // The cell layers beside the plate that share its conduction along itself.
        std::vector<int> sides;
        if (plate.line > 0)
            sides.push_back(plate.line - 1);
        if (plate.line < grid.Cells(a))
            sides.push_back(plate.line);
        cover.ForFaces([&](const TIndex3& at) {
            layers.resistance[a][grid.FaceShape(a).Index(at)] += across;
            for (int t : {b, c}) {
                if (plate.conductivity[t] <= 0.0 || plate.thickness <= 0.0)
                    continue;
                const int other = t == b ? c : b;
                const double section = plate.conductivity[t] * plate.thickness * grid.Width(other, at[other]);
                // Over the face normal to t at `face` (its index along t), the distance from this centre.
                auto add = [&](int face, double distance) {
                    Allocate(grid, layers.along, t);
                    TIndex3 on = at;
                    on[t] = face;
                    for (int side : sides) {
                        on[a] = side;
                        // A section of 200 W/(m K) * 0.001 m * 0.05 m over 0.1 m gives 0.1 W/K,
                        // 0.05 to each side. A plate on the block's side has one cell layer beside
                        // it, which takes it all.
                        layers.along[t][grid.FaceShape(t).Index(on)] += section / distance / sides.size();
                    }
                };
                // Looks only towards the next centre, so each pair of neighbours is joined once. A
                // next centre that is not covered ends the plate there, and nothing is added.
                TIndex3 next = at;
                ++next[t];
                // To the next covered centre, or the half width to the block's side it reaches
                // (the side's face takes it in parallel to the cell's own half width).
                if (next[t] == grid.Cells(t))
                    add(next[t], 0.5 * grid.Width(t, at[t]));
                else if (cover.Covers(next))
                    add(next[t], grid.Centre(t, next[t]) - grid.Centre(t, at[t]));
                // The low side has no earlier cell to reach it from, so the first cell adds its
                // own half width here.
                if (at[t] == 0)
                    add(0, 0.5 * grid.Width(t, 0));
            }
        });
    }
}

} // namespace flowsolver
