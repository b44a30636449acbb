#include "flowsolver/boundary/ThinLayers.h"

#include <algorithm>
#include <limits>

namespace flowsolver {

namespace {

void Allocate(const CBlockGrid& grid, std::array<std::vector<double>, 3>& perFace, int axis)
{
    if (perFace[axis].empty())
        perFace[axis].assign(grid.FaceShape(axis).Count(), 0.0);
}

} // namespace

void AddThinLayers(const CBlockGrid& grid, const std::vector<TPlateRecord>& plates, TFaceLayers& layers)
{
    for (const TPlateRecord& plate : plates) {
        if (!plate.Conducts())
            continue;
        const int a = plate.normal, b = (a + 1) % 3, c = (a + 2) % 3;
        std::array<int, 3> lo{}, hi{};
        for (int t : {b, c}) {
            lo[t] = std::max(plate.cells.first[t], 1) - 1;
            hi[t] = std::min(plate.cells.last[t], grid.Cells(t)) - 1;
        }
        if (lo[b] > hi[b] || lo[c] > hi[c] || plate.line < 0 || plate.line > grid.Cells(a))
            continue;
        // A disk covers the faces whose centres lie in the ellipse its range holds.
        auto covers = [&](const TIndex3& at) {
            if (at[b] < lo[b] || at[b] > hi[b] || at[c] < lo[c] || at[c] > hi[c])
                return false;
            if (!plate.disk)
                return true;
            double r = 0.0;
            for (int t : {b, c}) {
                const double from = grid.Lines(t)[lo[t]], to = grid.Lines(t)[hi[t] + 1];
                const double u = (grid.Centre(t, at[t]) - 0.5 * (from + to)) / (0.5 * (to - from));
                r += u * u;
            }
            return r <= 1.0;
        };
        const double across = plate.conductivity[a] > 0.0 ? plate.thickness / plate.conductivity[a]
                                                          : std::numeric_limits<double>::infinity();
        Allocate(grid, layers.resistance, a);
        // The cell layers beside the plate that share its conduction along itself.
        std::vector<int> sides;
        if (plate.line > 0)
            sides.push_back(plate.line - 1);
        if (plate.line < grid.Cells(a))
            sides.push_back(plate.line);
        TIndex3 at{0, 0, 0};
        for (at[c] = lo[c]; at[c] <= hi[c]; ++at[c])
            for (at[b] = lo[b]; at[b] <= hi[b]; ++at[b]) {
                if (!covers(at))
                    continue;
                at[a] = plate.line;
                layers.resistance[a][grid.FaceShape(a).Index(at)] += across;
                for (int t : {b, c}) {
                    TIndex3 next = at;
                    ++next[t];
                    if (plate.conductivity[t] <= 0.0 || plate.thickness <= 0.0 || !covers(next))
                        continue;
                    const int other = t == b ? c : b;
                    const double conductance = plate.conductivity[t] * plate.thickness * grid.Width(other, at[other]) /
                                               (grid.Centre(t, next[t]) - grid.Centre(t, at[t]));
                    Allocate(grid, layers.along, t);
                    for (int side : sides) {
                        next[a] = side;
                        layers.along[t][grid.FaceShape(t).Index(next)] += conductance / sides.size();
                    }
                }
            }
    }
}

} // namespace flowsolver
