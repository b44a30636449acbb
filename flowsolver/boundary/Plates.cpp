/*
 * Makes walls of the faces a plate covers, leaving those that another element keeps open.
 */
#include "flowsolver/boundary/Plates.h"

#include "flowsolver/boundary/ThinLayers.h"

namespace flowsolver {

int ClosePlate(CFlowBoundary& boundary, const TPlateRecord& plate, const std::set<size_t>& open)
{
    const CBlockGrid& g = boundary.Grid();
    if (plate.line <= 0 || plate.line >= g.Cells(plate.normal))
        return 0; // on the block's side, a wall already
    int closed = 0;
    CPlateCover(g, plate).ForFaces([&](const TIndex3& at) {
        // Faces found in `open` are not counted, so a plate inside the block can also answer 0.
        if (!open.count(g.FaceShape(plate.normal).Index(at))) {
            boundary.SetWallFace(plate.normal, at);
            ++closed;
        }
    });
    return closed;
}

} // namespace flowsolver
