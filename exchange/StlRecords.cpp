/*
 * Converts facets between the model's polygon records and the import's triangles, computing the
 * plane offset on the way in.
 */
#include "exchange/StlRecords.h"

TStlTriangle StlTriangleOf(const TPolygonRecord& facet)
{
    TStlTriangle triangle;
    for (int v = 0; v < 3; ++v)
        triangle.vertices[v] = facet.vertices[v];
    triangle.normal = facet.normal;
    // Normal (0, 0, 1) with vertex 0 at z = 2 gives d = -2, so normal . p + d is 0 on the plane.
    triangle.d = -DotProduct(facet.normal, facet.vertices[0]);
    return triangle;
}

TPolygonRecord PolygonOf(const TStlTriangle& triangle)
{
    TPolygonRecord facet;
    for (int v = 0; v < 3; ++v)
        facet.vertices[v] = triangle.vertices[v];
    facet.normal = triangle.normal;
    return facet;
}
