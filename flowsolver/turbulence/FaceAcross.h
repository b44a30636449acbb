// What a fluid cell meets across one of its six faces, the cyclic seam wrapped as the momentum
// and energy equations wrap it and a plate on the face closing it as the momentum closes it: the
// one rule by which the turbulence models, their wall cells, the wall distance and the thermal
// wall law tell a wall from air.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/discretisation/NeighbourStep.h"

#include <cstddef>
#include <cstdint>

namespace flowsolver {

struct TFaceAcross
{
    enum EKind : uint8_t {
        Air,       // a fluid cell (the one at the far end of a cyclic axis across its seam)
        Solid,     // a blocked cell: its face is a still wall
        Plate,     // a fluid cell behind a thin plate on the face: a still wall
        WallSide,  // the block's no-slip side
        OtherSide, // the block's open, symmetry or fixed-flow side: no wall, nothing beyond
    };
    EKind kind = OtherSide;
    size_t cell = 0;               // the cell beyond (Air, Solid, Plate)
    int along = -1;                // its place along the axis (Air, Solid, Plate)
    const TSideFace* side = nullptr; // the side face (WallSide, OtherSide)

    bool Wall() const { return kind == Solid || kind == Plate || kind == WallSide; }
};

// Across the low (side 0) or high (side 1) face normal to the axis of the cell at `at`.
inline TFaceAcross FaceAcross(const CFlowBoundary& boundary, int axis, int side, const TIndex3& at)
{
    const TArrayShape& cells = boundary.Grid().CellShape();
    const int count = cells.n[axis];
    TFaceAcross across;
    const int along = NeighbourStep(at[axis], side == 0 ? -1 : 1, boundary.Cyclic(axis) ? count : 0, count);
    if (along < 0) {
        across.side = &boundary.Side(axis, side, at);
        across.kind = across.side->kind == ESideKind::Wall ? TFaceAcross::WallSide : TFaceAcross::OtherSide;
        return across;
    }
    TIndex3 nb = at;
    nb[axis] = along;
    across.along = along;
    across.cell = cells.Index(nb);
    across.kind = boundary.Blocked(across.cell) ? TFaceAcross::Solid : TFaceAcross::Air;
    // Plates lie on the faces inside the block, never on the seam (face 0, which is face count).
    TIndex3 face = at;
    face[axis] += side;
    if (across.kind == TFaceAcross::Air && face[axis] > 0 && face[axis] < count &&
        boundary.WallFace(axis, boundary.Grid().FaceShape(axis).Index(face)))
        across.kind = TFaceAcross::Plate;
    return across;
}

} // namespace flowsolver
