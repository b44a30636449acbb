#include "parametric/StlVoxeliser.h"

#include <algorithm>
#include <cmath>

double ImportedSolidVolume(const TTriangleArray& facets)
{
    double volume = 0.0;
    for (const TPolygonRecord& facet : facets) {
        const TPoint3d& a = facet.vertices[0];
        const TPoint3d& b = facet.vertices[1];
        const TPoint3d& c = facet.vertices[2];
        const double projected = 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        const double zMin = std::min({a.z, b.z, c.z});
        const double zMax = std::max({a.z, b.z, c.z});
        const double height = zMin + (zMax - zMin) / 3.0;
        volume += (facet.normal.z > 0 ? 1.0 : -1.0) * projected * height;
    }
    return volume;
}
