// The only file of the exchange library that includes CGAL: its exact predicates take seconds to
// compile.
#include "exchange/StlInsideCells.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point2 = Kernel::Point_2;
using Point3 = Kernel::Point_3;

// A facet after welding, its vertices ordered counter-clockwise as seen from +z.
struct TFacet
{
    Point3 v[3];
    double zmin;
    double zmax;
};

struct TFloatKey
{
    float c[3];
    bool operator==(const TFloatKey& o) const { return std::memcmp(c, o.c, sizeof c) == 0; }
};

struct TFloatKeyHash
{
    size_t operator()(const TFloatKey& k) const
    {
        uint32_t bits[3];
        std::memcpy(bits, k.c, sizeof bits);
        uint64_t h = 1469598103934665603ULL;
        for (const uint32_t b : bits)
            h = (h ^ b) * 1099511628211ULL;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

float WeldCoordinate(double value)
{
    const float f = static_cast<float>(value);
    return f == 0.0f ? 0.0f : f; // -0 and +0 are one vertex
}

// Vertices that are equal in float precision become the first of them; facets whose welded
// vertices repeat have no surface and are skipped, as are those seen edge-on from +z.
std::vector<TFacet> WeldFacets(const TStlTriangleArray& triangles)
{
    std::unordered_map<TFloatKey, Point3, TFloatKeyHash> welded;
    welded.reserve(static_cast<size_t>(triangles.GetCount()) * 2);
    std::vector<TFacet> facets;
    facets.reserve(static_cast<size_t>(triangles.GetCount()));
    for (const TStlTriangle& triangle : triangles) {
        TFloatKey keys[3];
        Point3 p[3];
        for (int v = 0; v < 3; ++v) {
            const TPoint3d& q = triangle.vertices[v];
            keys[v] = {{WeldCoordinate(q.x), WeldCoordinate(q.y), WeldCoordinate(q.z)}};
            p[v] = welded.try_emplace(keys[v], q.x, q.y, q.z).first->second;
        }
        if (keys[0] == keys[1] || keys[1] == keys[2] || keys[0] == keys[2]) {
            std::fputs("stl2gts: warning: ignoring degenerate facet!\n", stderr);
            continue;
        }
        const CGAL::Orientation turn = CGAL::orientation(Point2(p[0].x(), p[0].y()), Point2(p[1].x(), p[1].y()),
                                                         Point2(p[2].x(), p[2].y()));
        if (turn == CGAL::COLLINEAR)
            continue; // vertical: a ray along z never crosses it
        if (turn == CGAL::CLOCKWISE)
            std::swap(p[1], p[2]);
        const double zmin = std::min({p[0].z(), p[1].z(), p[2].z()});
        const double zmax = std::max({p[0].z(), p[1].z(), p[2].z()});
        facets.push_back({{p[0], p[1], p[2]}, zmin, zmax});
    }
    return facets;
}

// A point on the edge u -> v of a counter-clockwise triangle belongs to it when the edge runs
// down, or along +x: as if the point were moved by (e, e^2). Of two triangles sharing the edge
// exactly one owns it, and of a fan around a vertex exactly one owns the vertex.
bool OwnsEdgePoint(const Point2& u, const Point2& v)
{
    return v.y() < u.y() || (v.y() == u.y() && v.x() > u.x());
}

bool ColumnCrosses(const TFacet& f, const Point2& p)
{
    for (int e = 0; e < 3; ++e) {
        const Point2 u(f.v[e].x(), f.v[e].y());
        const Point2 v(f.v[(e + 1) % 3].x(), f.v[(e + 1) % 3].y());
        const CGAL::Orientation side = CGAL::orientation(u, v, p);
        if (side == CGAL::RIGHT_TURN || (side == CGAL::COLLINEAR && !OwnsEdgePoint(u, v)))
            return false;
    }
    return true;
}

std::vector<double> Centres(const std::vector<double>& lines)
{
    std::vector<double> centres;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        centres.push_back(0.5 * (lines[i] + lines[i + 1]));
    return centres;
}

// The centres c[first] ... c[last] that lie in [lo, hi]; first > last when none.
void CentreRange(const std::vector<double>& c, double lo, double hi, size_t& first, size_t& last)
{
    first = static_cast<size_t>(std::lower_bound(c.begin(), c.end(), lo) - c.begin());
    const size_t end = static_cast<size_t>(std::upper_bound(c.begin(), c.end(), hi) - c.begin());
    last = end == 0 ? 0 : end - 1;
    if (end == 0)
        first = 1;
}

} // namespace

bool MarkInsideCells(const TStlTriangleArray& triangles, const std::vector<double> lines[3],
                     std::vector<uint8_t>& cells, const StlSliceDone& sliceDone)
{
    const std::vector<double> cx = Centres(lines[0]), cy = Centres(lines[1]), cz = Centres(lines[2]);
    const size_t nx = cx.size(), ny = cy.size(), nz = cz.size();
    std::fill(cells.begin(), cells.end(), uint8_t(0));
    if (nx == 0 || ny == 0 || nz == 0)
        return true;
    const std::vector<TFacet> facets = WeldFacets(triangles);

    // The facets whose projection holds each column's centre, grouped by column (i + j nx).
    std::vector<std::pair<uint32_t, uint32_t>> hits; // column, facet
    for (size_t f = 0; f < facets.size(); ++f) {
        const TFacet& facet = facets[f];
        const double x0 = std::min({facet.v[0].x(), facet.v[1].x(), facet.v[2].x()});
        const double x1 = std::max({facet.v[0].x(), facet.v[1].x(), facet.v[2].x()});
        const double y0 = std::min({facet.v[0].y(), facet.v[1].y(), facet.v[2].y()});
        const double y1 = std::max({facet.v[0].y(), facet.v[1].y(), facet.v[2].y()});
        size_t i0, i1, j0, j1;
        CentreRange(cx, x0, x1, i0, i1);
        CentreRange(cy, y0, y1, j0, j1);
        for (size_t j = j0; j <= j1 && j0 <= j1; ++j)
            for (size_t i = i0; i <= i1 && i0 <= i1; ++i)
                if (ColumnCrosses(facet, Point2(cx[i], cy[j])))
                    hits.emplace_back(static_cast<uint32_t>(i + j * nx), static_cast<uint32_t>(f));
    }
    std::vector<uint32_t> start(nx * ny + 1, 0);
    for (const auto& hit : hits)
        ++start[hit.first + 1];
    for (size_t c = 0; c < nx * ny; ++c)
        start[c + 1] += start[c];
    std::vector<uint32_t> byColumn(hits.size());
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (const auto& hit : hits)
            byColumn[fill[hit.first]++] = hit.second;
    }

    const size_t layer = nx * ny;
    for (size_t i = 0; i < nx; ++i) {
        for (size_t j = 0; j < ny; ++j) {
            const size_t column = i + j * nx;
            const uint32_t* first = byColumn.data() + start[column];
            const uint32_t* last = byColumn.data() + start[column + 1];
            if (first == last)
                continue;
            for (size_t k = 0; k < nz; ++k) {
                const double z = cz[k];
                const Point3 centre(cx[i], cy[j], z);
                int below = 0;
                bool onSurface = false;
                for (const uint32_t* h = first; h != last && !onSurface; ++h) {
                    const TFacet& f = facets[*h];
                    if (f.zmax < z) {
                        ++below;
                    } else if (f.zmin <= z) {
                        // Counter-clockwise from above: positive is above the facet's plane.
                        const CGAL::Orientation side = CGAL::orientation(f.v[0], f.v[1], f.v[2], centre);
                        if (side == CGAL::COPLANAR)
                            onSurface = true;
                        else if (side == CGAL::POSITIVE)
                            ++below;
                    }
                }
                if (onSurface || (below & 1))
                    cells[column + k * layer] = 1;
            }
        }
        if (sliceDone && !sliceDone(static_cast<int32_t>(i), static_cast<int32_t>(nx)))
            return false;
    }
    return true;
}
