// Constrained triangulation of a plane region: an outer polygon with polygonal holes, every
// polygon edge kept as a triangle edge and no point added. The triangles come counter-clockwise.
#pragma once

#include "foundation/BoxGeometry.h"

#include <vector>

struct TPlanarTriangle
{
    TPoint2d corners[3];
};

// The triangles inside the outer polygon and outside every hole; empty when the polygons cross
// one another or themselves (no usable region is defined then).
std::vector<TPlanarTriangle> TriangulatePlanarRegion(const std::vector<TPoint2d>& outer,
                                                     const std::vector<std::vector<TPoint2d>>& holes);
