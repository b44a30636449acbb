#include "flowsolver/boundary/Plates.h"

#include "flowsolver/io/SolverInput.h"

#include <algorithm>

namespace flowsolver {

int ClosePlate(CFlowBoundary& boundary, int axis, int line, const TCellRange& range, const std::set<size_t>& open)
{
    const CBlockGrid& g = boundary.Grid();
    if (line <= 0 || line >= g.Cells(axis))
        return 0; // on the block's side, a wall already
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    int closed = 0;
    TIndex3 at{0, 0, 0};
    at[axis] = line;
    for (at[c] = range.first[c]; at[c] <= range.last[c]; ++at[c])
        for (at[b] = range.first[b]; at[b] <= range.last[b]; ++at[b])
            if (!open.count(g.FaceShape(axis).Index(at))) {
                boundary.SetWallFace(axis, at);
                ++closed;
            }
    return closed;
}

TPlateSpec PlateSpecOf(const TFlowRecord& record, const TCellRange& range)
{
    TPlateSpec spec;
    spec.axis = record.normal;
    spec.line = record.normalLine;
    spec.range = range;
    spec.thickness = std::max(0.0, record.Value("h_PLATE", 0.0));
    // The normal's conductivity is written first, then those of the two other axes by letter.
    spec.conductivity[spec.axis] = std::max(0.0, record.Value("lam_PLATE", 0.0));
    for (int i = 1; i <= 2; ++i) {
        const int t = (spec.axis + i) % 3;
        spec.conductivity[t] = std::max(0.0, record.Value(std::string("lam_PLATE_") + char('X' + t), 0.0));
    }
    return spec;
}

void AddInPlaneConduction(const CBlockGrid& grid, const TPlateSpec& plate,
                          std::array<std::vector<double>, 3>& conductivity)
{
    const int n = plate.axis, b = (n + 1) % 3, c = (n + 2) % 3;
    TIndex3 at{0, 0, 0};
    for (int side : {plate.line - 1, plate.line}) {
        if (side < 0 || side >= grid.Cells(n))
            continue;
        // On the block's side the one cell takes all of it.
        const double share = plate.line == 0 || plate.line == grid.Cells(n) ? 1.0 : 0.5;
        at[n] = side;
        for (at[c] = plate.range.first[c]; at[c] <= plate.range.last[c]; ++at[c])
            for (at[b] = plate.range.first[b]; at[b] <= plate.range.last[b]; ++at[b]) {
                const size_t cell = grid.CellShape().Index(at);
                for (int t : {b, c})
                    conductivity[t][cell] += share * plate.conductivity[t] * plate.thickness / grid.Width(n, side);
            }
    }
}

} // namespace flowsolver
