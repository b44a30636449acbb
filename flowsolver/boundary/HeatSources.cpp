/*
 * Adds each source's power to the cells' heat array, as a volume or as a sheet between two layers.
 * Both kinds first sum the volume or area left after clipping to the block, then share the power
 * over that sum, so clipping concentrates the power and doesn't lose it.
 */
#include "flowsolver/boundary/HeatSources.h"

#include <algorithm>

namespace flowsolver {

void ForCellsOf(const CBlockGrid& grid, const TCellBox& box, const std::function<void(size_t, double)>& apply)
{
    std::array<int, 3> lo{}, hi{};
    for (int a = 0; a < 3; ++a) {
        // Turns the 1-based inclusive range into a 0-based half-open one: 3 to 5 becomes lo 2, hi
        // 5, which visits cells 2, 3 and 4. A range wholly outside the block ends the call.
        lo[a] = std::max(box.first[a], 1) - 1;
        hi[a] = std::min(box.last[a], grid.Cells(a));
        if (lo[a] >= hi[a])
            return;
    }
    const TArrayShape& cells = grid.CellShape();
    for (int k = lo[2]; k < hi[2]; ++k)
        for (int j = lo[1]; j < hi[1]; ++j)
            for (int i = lo[0]; i < hi[0]; ++i)
                apply(cells.Index(i, j, k), grid.Width(0, i) * grid.Width(1, j) * grid.Width(2, k));
}

namespace {

void PlacePlaneSource(const CBlockGrid& grid, const THeatSource& source,
                      const std::array<std::vector<double>, 3>& conductivity, std::vector<double>& q)
{
    const int a = source.plane, b = (a + 1) % 3, d = (a + 2) % 3;
    // Grid lines count from 0, unlike the 1-based tangential ranges, so this one is used
    // unshifted.
    const int line = source.cells.first[a];
    std::array<int, 3> lo{}, hi{};
    for (int axis : {b, d}) {
        lo[axis] = std::max(source.cells.first[axis], 1) - 1;
        hi[axis] = std::min(source.cells.last[axis], grid.Cells(axis));
        if (lo[axis] >= hi[axis])
            return;
    }
    double total = 0.0;
    for (int r = lo[d]; r < hi[d]; ++r)
        for (int p = lo[b]; p < hi[b]; ++p)
            total += grid.Width(b, p) * grid.Width(d, r);
    for (int r = lo[d]; r < hi[d]; ++r)
        for (int p = lo[b]; p < hi[b]; ++p) {
            const double share = source.power * grid.Width(b, p) * grid.Width(d, r) / total;
            std::array<size_t, 2> cells{};
            std::array<double, 2> conductance{0.0, 0.0};
            for (int side = 0; side < 2; ++side) {
                const int layer = line - 1 + side; // 0-based: the layer below the line, then above
                if (layer < 0 || layer >= grid.Cells(a))
                    continue;
                TIndex3 at;
                at[a] = layer;
                at[b] = p;
                at[d] = r;
                cells[side] = grid.CellShape().Index(at);
                // Per unit area, over the half cell from face to centre: conductivities 1 and 3 in
                // layers 0.1 wide give 20 and 60, hence a quarter and three quarters of the share.
                conductance[side] = conductivity[a][cells[side]] / (0.5 * grid.Width(a, layer));
            }
            const double sum = conductance[0] + conductance[1];
            // A side outside the block kept conductance 0 and its cell index was never set, so it
            // must be skipped; the other side then takes the whole share.
            for (int side = 0; side < 2; ++side)
                if (conductance[side] > 0.0)
                    q[cells[side]] += share * conductance[side] / sum;
        }
}

} // namespace

void PlaceHeatSources(const CBlockGrid& grid, const std::vector<THeatSource>& sources,
                      const std::array<std::vector<double>, 3>& conductivity, std::vector<double>& q)
{
    for (const THeatSource& source : sources) {
        if (source.plane >= 0) {
            PlacePlaneSource(grid, source, conductivity, q);
            continue;
        }
        double volume = 0.0;
        ForCellsOf(grid, source.cells, [&](size_t, double v) { volume += v; });
        // Entries are added to, so overlapping sources accumulate and the caller must supply q
        // sized and initialised.
        if (volume > 0.0)
            ForCellsOf(grid, source.cells, [&](size_t cell, double v) { q[cell] += source.power * v / volume; });
    }
}

} // namespace flowsolver
