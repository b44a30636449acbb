#include "flowsolver/boundary/Plates.h"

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

} // namespace flowsolver
