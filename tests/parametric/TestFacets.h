// Facets for the tests of imported surfaces: the triangle with the cross product of its edges
// (not normalised) as its normal.
#pragma once

#include "grid/SurfaceRecords.h"

inline TPolygonRecord MakeFacet(TPoint3d a, TPoint3d b, TPoint3d c)
{
    TPolygonRecord facet;
    facet.vertices[0] = a;
    facet.vertices[1] = b;
    facet.vertices[2] = c;
    const TPoint3d u = b - a, v = c - a;
    facet.normal = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    return facet;
}
