// The flat records the STL import works on: triangles with their plane and the grid lines their
// vertices lie on, and the boxes a voxelised solid becomes.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "grid/SurfaceRecords.h"

#include <cstdint>

struct TStlTriangle
{
    TPoint3d normal;
    TPoint3d vertices[3];
    // -(normal . vertex 0).
    double d = 0;
    // Per vertex and axis, the index of the grid line that the coordinate lies on.
    int32_t lines[3][3] = {};
};

struct TStlBox
{
    TPoint3d min;
    TPoint3d max;
    // Kept for the caller; the voxeliser writes 0.
    double extra = 0;
};

// The same facet as the model's surface records keep it (the plane and the line indices left out).
TStlTriangle StlTriangleOf(const TPolygonRecord& facet);
TPolygonRecord PolygonOf(const TStlTriangle& triangle);

using TStlTriangleArray = TGrowArray<TStlTriangle>;
using TStlBoxArray = TGrowArray<TStlBox>;
