/*
 * Builds triangle meshes of small solids, writes them as STL bytes and answers inside queries
 * through GTS. The shape builders order corners counter-clockwise as seen from outside and pass
 * them to MakeStlTriangle, which derives normal and plane offset from that order. Corners shared
 * by neighbouring facets come from the same expression or the same stored vertex, so their
 * coordinates are bit-equal. CGtsOracle depends on this, because it joins vertices by exact
 * coordinates. The two writers take the vertices from the mesh and put zeros where the normal
 * belongs, so a reader has to derive normals itself.
 */
#include "exchange/StlFixtures.h"

#include <QtCore/QtEndian>

#include <gts.h>

#include <array>
#include <cmath>
#include <numbers>
#include <map>
#include <tuple>

TStlTriangle MakeStlTriangle(const TPoint3d& a, const TPoint3d& b, const TPoint3d& c)
{
    TStlTriangle t;
    t.vertices[0] = a;
    t.vertices[1] = b;
    t.vertices[2] = c;
    // The direction follows the corner order: swapping b and c flips the normal. A degenerate
    // triangle has a zero cross product and keeps a zero normal, which the length check below
    // protects from a division by zero.
    t.normal = CrossProduct(b - a, c - a);
    const double length = t.normal.Length();
    if (length > 0)
        t.normal = t.normal * (1.0 / length);
    // Plane equation: a point p of the plane satisfies dot(normal, p) + d = 0. A triangle in x = 1
    // with normal (1, 0, 0) gets d = -1.
    t.d = -DotProduct(t.normal, a);
    return t;
}

TStlTriangleArray PrismAlongY(const std::vector<TPoint2d>& xz, double y0, double y1)
{
    // The index wraps so that the last wall, from corner n - 1 to corner n, ends exactly on corner
    // 0 and closes the surface.
    const auto at = [&](size_t i, double y) { return TPoint3d{xz[i % xz.size()].x, y, xz[i % xz.size()].y}; };
    TStlTriangleArray triangles;
    // Both caps are fans around corner 0, so a polygon of 4 corners gives i = 1 and 2, two
    // triangles a cap. Writing the bound as i + 1 < size avoids unsigned wrap-around for an empty
    // polygon.
    for (size_t i = 1; i + 1 < xz.size(); ++i) {
        // Counter-clockwise in x-z faces -y.
        triangles.Add(MakeStlTriangle(at(0, y0), at(i, y0), at(i + 1, y0)));
        // The far cap takes the same three corners in reverse, which turns its normal to +y.
        triangles.Add(MakeStlTriangle(at(0, y1), at(i + 1, y1), at(i, y1)));
    }
    for (size_t i = 0; i < xz.size(); ++i) {
        // For a counter-clockwise polygon, going up in y first and then along the edge (dx, dz)
        // gives a normal along (dz, -dx), away from the interior.
        triangles.Add(MakeStlTriangle(at(i, y0), at(i, y1), at(i + 1, y1)));
        triangles.Add(MakeStlTriangle(at(i, y0), at(i + 1, y1), at(i + 1, y0)));
    }
    return triangles;
}

TStlTriangleArray AxisBox(const TPoint3d& lo, const TPoint3d& hi, bool inward)
{
    // The bits of k choose lo or hi: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is binary
    // 101, so (hi.x, lo.y, hi.z).
    const auto corner = [&](int k) {
        return TPoint3d{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
    };
    // Outward quads, counter-clockwise seen from outside.
    const int quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    TStlTriangleArray triangles;
    for (const auto& q : quads) {
        const TPoint3d a = corner(q[0]), b = corner(q[1]), c = corner(q[2]), d = corner(q[3]);
        // Swapping the last two corners of both triangles turns their normals into the box. The
        // diagonal a-c stays the same.
        if (inward) {
            triangles.Add(MakeStlTriangle(a, c, b));
            triangles.Add(MakeStlTriangle(a, d, c));
        } else {
            triangles.Add(MakeStlTriangle(a, b, c));
            triangles.Add(MakeStlTriangle(a, c, d));
        }
    }
    return triangles;
}

TStlTriangleArray IcoSphere(const TPoint3d& centre, double radius, int subdivisions)
{
    // The golden ratio places the 12 points below at the corners of a regular icosahedron. They
    // are then scaled to length 1, and radius and centre are applied at the very end.
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<TPoint3d> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (TPoint3d& p : v)
        p = p * (1.0 / p.Length());
    // A pass replaces a facet by four, so the result has 20 * 4^subdivisions facets: 1280 for 3.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> middle;
        const auto mid = [&](int a, int b) {
            // Two neighbouring facets run along their shared edge in opposite directions. Sorting
            // the indices lets both find the same midpoint. The pair holds references to the
            // parameters a and b, which outlive it.
            const auto key = std::minmax(a, b);
            const auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            // The middle of a chord lies inside the sphere, so it is pushed out to length 1 before
            // it is stored.
            TPoint3d m = (v[size_t(a)] + v[size_t(b)]) * 0.5;
            m = m * (1.0 / m.Length());
            v.push_back(m);
            return middle[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& tri : f) {
            // The three corner triangles and the middle one keep the winding of the facet they
            // replace.
            const int a = mid(tri[0], tri[1]), b = mid(tri[1], tri[2]), c = mid(tri[2], tri[0]);
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    TStlTriangleArray triangles;
    for (const auto& tri : f)
        triangles.Add(MakeStlTriangle(centre + v[size_t(tri[0])] * radius, centre + v[size_t(tri[1])] * radius,
                                      centre + v[size_t(tri[2])] * radius));
    return triangles;
}

TStlTriangleArray Torus(const TPoint3d& centre, double major, double minor, int segments, int sides)
{
    // i runs around the z axis and j around the tube. The modulo makes index segments the same as
    // index 0, bit for bit; sin(2 * pi) in floating point is not exactly 0 and would leave a seam.
    const auto point = [&](int i, int j) {
        const double u = 2 * std::numbers::pi * (i % segments) / segments, w = 2 * std::numbers::pi * (j % sides) / sides;
        const double r = major + minor * std::cos(w);
        return centre + TPoint3d{r * std::cos(u), r * std::sin(u), minor * std::sin(w)};
    };
    TStlTriangleArray triangles;
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const TPoint3d a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            triangles.Add(MakeStlTriangle(a, b, c));
            triangles.Add(MakeStlTriangle(a, c, d));
        }
    return triangles;
}

TStlTriangleArray Joined(const TStlSolidParts& parts)
{
    TStlTriangleArray all;
    for (const TStlTriangleArray& part : parts)
        for (const TStlTriangle& t : part)
            all.Add(t);
    return all;
}

namespace {

// STL stores 32-bit little-endian floats, so the double is narrowed and its byte order fixed
// whatever the host's is.
void AppendFloat(QByteArray& bytes, double value)
{
    char buffer[4];
    qToLittleEndian(static_cast<float>(value), buffer);
    bytes.append(buffer, 4);
}

} // namespace

QByteArray BinaryStl(const TStlTriangleArray& triangles, const QByteArray& header)
{
    // A longer header is cut and a shorter one padded with NUL, so the count is at offset 80 and
    // facet 0 at 84.
    QByteArray bytes = header.left(80);
    bytes.append(80 - bytes.size(), '\0');
    char count[4];
    qToLittleEndian(static_cast<uint32_t>(triangles.GetCount()), count);
    bytes.append(count, 4);
    for (const TStlTriangle& t : triangles) {
        for (int k = 0; k < 3; ++k)
            AppendFloat(bytes, 0.0);
        for (const TPoint3d& v : t.vertices) {
            AppendFloat(bytes, v.x);
            AppendFloat(bytes, v.y);
            AppendFloat(bytes, v.z);
        }
        // The attribute field completes the record: 12 bytes of normal, 36 of vertices and these 2
        // make 50.
        bytes.append(2, '\0');
    }
    return bytes;
}

QByteArray AsciiStl(const TStlTriangleArray& triangles, const char* lineEnd)
{
    QByteArray text = QByteArray("solid fixture") + lineEnd;
    for (const TStlTriangle& t : triangles) {
        text += QByteArray("  facet normal 0 0 0") + lineEnd + "    outer loop" + lineEnd;
        for (const TPoint3d& v : t.vertices)
            text += QByteArray("      vertex ") + QByteArray::number(v.x, 'g', 9) + ' ' +
                    QByteArray::number(v.y, 'g', 9) + ' ' + QByteArray::number(v.z, 'g', 9) + lineEnd;
        text += QByteArray("    endloop") + lineEnd + "  endfacet" + lineEnd;
    }
    text += QByteArray("endsolid fixture") + lineEnd;
    return text;
}

// Owns both GTS objects; the destructor of CGtsOracle releases them.
struct CGtsOracle::TPart
{
    GtsSurface* surface = nullptr;
    GNode* tree = nullptr;
};

CGtsOracle::CGtsOracle(const TStlSolidParts& parts)
{
    for (const TStlTriangleArray& triangles : parts) {
        auto* part = new TPart;
        part->surface = gts_surface_new(gts_surface_class(), gts_face_class(), gts_edge_class(), gts_vertex_class());
        // Triangles carry separate copies of their corners. Unless equal coordinates become one
        // GtsVertex, GTS sees loose triangles instead of a closed surface.
        std::map<std::tuple<double, double, double>, GtsVertex*> vertices;
        const auto vertex = [&](const TPoint3d& p) {
            GtsVertex*& v = vertices[{p.x, p.y, p.z}];
            if (!v)
                v = gts_vertex_new(gts_vertex_class(), p.x, p.y, p.z);
            return v;
        };
        const auto edge = [&](GtsVertex* a, GtsVertex* b) {
            // An edge made by a neighbouring face is reused in either direction, so the two faces
            // are joined along it.
            GtsSegment* s = gts_vertices_are_connected(a, b);
            return s ? GTS_EDGE(s) : gts_edge_new(gts_edge_class(), a, b);
        };
        for (const TStlTriangle& t : triangles) {
            GtsVertex* a = vertex(t.vertices[0]);
            GtsVertex* b = vertex(t.vertices[1]);
            GtsVertex* c = vertex(t.vertices[2]);
            gts_surface_add_face(part->surface,
                                 gts_face_new(gts_face_class(), edge(a, b), edge(b, c), edge(c, a)));
        }
        // Built after the last face is added, since the tree covers the faces present at this
        // moment.
        part->tree = gts_bb_tree_surface(part->surface);
        m_parts.push_back(part);
    }
}

CGtsOracle::~CGtsOracle()
{
    for (TPart* part : m_parts) {
        // The tree goes first because its boxes refer to faces of the surface. TRUE frees the
        // boxes at its leaves as well.
        gts_bb_tree_destroy(part->tree, TRUE);
        gts_object_destroy(GTS_OBJECT(part->surface));
        delete part;
    }
}

bool CGtsOracle::IsInside(const TPoint3d& p) const
{
    GtsPoint* point = gts_point_new(gts_point_class(), p.x, p.y, p.z);
    // Parity handles cavities: a point in the hollow of a box is inside both the outer and the
    // cavity surface, so count is 2 and the answer is false.
    int count = 0;
    for (const TPart* part : m_parts)
        if (gts_point_is_inside_surface(point, part->tree, FALSE))
            ++count;
    gts_object_destroy(GTS_OBJECT(point));
    return (count & 1) != 0;
}
