/*
 * Volume of a solid as a sum of signed prisms between the facets and the plane z = 0. Facets
 * facing up add and the others subtract; no facets give 0.
 */
#include "parametric/StlVoxeliser.h"

#include <algorithm>
#include <cmath>

double ImportedFacetVolume(const TPoint3d& a, const TPoint3d& b, const TPoint3d& c, double normalZ)
{
    const double projected = 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    const double zMin = std::min({a.z, b.z, c.z});
    const double zMax = std::max({a.z, b.z, c.z});
    const double height = zMin + (zMax - zMin) / 3.0;
    // A vertical facet has no projected area, so the minus sign a normal z of 0 gets changes
    // nothing.
    return (normalZ > 0 ? 1.0 : -1.0) * projected * height;
}

double ImportedSolidVolume(const TTriangleArray& facets)
{
    double volume = 0.0;
    for (const TPolygonRecord& facet : facets)
        volume += ImportedFacetVolume(facet.vertices[0], facet.vertices[1], facet.vertices[2], facet.normal.z);
    return volume;
}
