// The frame of a planar drawing entity built from its extrusion direction by the DXF format's
// arbitrary axis algorithm, and the rotation that brings its points into world coordinates.
#pragma once

#include "foundation/BoxGeometry.h"

// Rows x, y, z; columns 0, 1 and 2 are the frame's X, Y and Z axes in world coordinates,
// column 3 its translation.
struct TDirectionFrame
{
    double m[3][4];

    TPoint3d Axis(int column) const { return {m[0][column], m[1][column], m[2][column]}; }
};

// Without a direction the rotation is the identity; the translation is (0, 0, elevation).
void MakeFrameFromNormal(TDirectionFrame& frame, const TPoint3d* direction, double elevation);
// X·v.x + Y·v.y + Z·v.z: the rotation part only.
TPoint3d FrameRotateVector(const TDirectionFrame& frame, const TPoint3d& v);
