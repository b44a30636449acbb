/*
 * Cuts a polygon with holes into triangles: each polygon goes into one CGAL triangulation as a
 * closed chain of constrained edges, and the faces are then graded by how many constrained borders
 * separate them from the outside. The grading runs only after all the polygons are in, since each
 * insertion changes the faces. The faces at level 1 are returned; crossing polygons, or points all
 * on one line, give an empty result.
 */
#include "parametric/PlanarTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <list>

namespace {

// Each face's nesting level: 0 outside the outer polygon, 1 inside it and outside the holes.
struct TFaceInfo
{
    // -1 means not yet reached; the flood passes over a face holding anything else.
    int nesting = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceBaseInfo = CGAL::Triangulation_face_base_with_info_2<TFaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceBaseInfo>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Crossing constraints would need new points; this tag makes them an exception instead.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds,
                                                       CGAL::No_constraint_intersection_requiring_constructions_tag>;

void InsertClosedPolygon(Cdt& cdt, const std::vector<TPoint2d>& polygon)
{
    if (polygon.size() < 3)
        return;
    std::vector<Cdt::Vertex_handle> vertices;
    vertices.reserve(polygon.size());
    for (const TPoint2d& p : polygon)
        vertices.push_back(cdt.insert(Kernel::Point_2(p.x, p.y)));
    // The modulo closes the ring: with four vertices the last edge joins vertex 3 to vertex 0.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Cdt::Vertex_handle a = vertices[i];
        const Cdt::Vertex_handle b = vertices[(i + 1) % vertices.size()];
        // CGAL returns the existing vertex for a repeated point, so a polygon whose last point
        // repeats its first gives equal handles here, and a constraint needs two distinct ones.
        if (a != b)
            cdt.insert_constraint(a, b);
    }
}

// Floods from a face across unconstrained edges with one level; constrained edges lead to the
// next level.
void MarkDomain(Cdt& cdt, Cdt::Face_handle start, int level, std::list<Cdt::Edge>& border)
{
    std::list<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
        const Cdt::Face_handle face = queue.front();
        queue.pop_front();
        // A face can be queued by several neighbours before its turn comes.
        if (face->info().nesting != -1)
            continue;
        face->info().nesting = level;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle next = face->neighbor(i);
            if (next->info().nesting != -1)
                continue;
            // The edge is kept as seen from the marked side, so its face supplies the level to
            // count from.
            if (cdt.is_constrained(Cdt::Edge(face, i)))
                border.emplace_back(face, i);
            else
                queue.push_back(next);
        }
    }
}

void MarkDomains(Cdt& cdt)
{
    std::list<Cdt::Edge> border;
    MarkDomain(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge edge = border.front();
        border.pop_front();
        const Cdt::Face_handle next = edge.first->neighbor(edge.second);
        // One region is bordered by several edges: the first fills it, the rest find it marked. A
        // square with a hole gets 0 outside, 1 in the ring and 2 in the hole.
        if (next->info().nesting == -1)
            MarkDomain(cdt, next, edge.first->info().nesting + 1, border);
    }
}

} // namespace

std::vector<TPlanarTriangle> TriangulatePlanarRegion(const std::vector<TPoint2d>& outer,
                                                     const std::vector<std::vector<TPoint2d>>& holes)
{
    std::vector<TPlanarTriangle> triangles;
    Cdt cdt;
    try {
        InsertClosedPolygon(cdt, outer);
        for (const std::vector<TPoint2d>& hole : holes)
            InsertClosedPolygon(cdt, hole);
    } catch (const Cdt::Intersection_of_constraints_exception&) {
        return triangles;
    }
    // Without three points off one line there are no faces to mark.
    if (cdt.dimension() < 2)
        return triangles;
    MarkDomains(cdt);
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
        if (face->info().nesting != 1)
            continue;
        TPlanarTriangle triangle;
        for (int i = 0; i < 3; ++i) {
            const Kernel::Point_2& p = face->vertex(i)->point();
            triangle.corners[i] = {p.x(), p.y()};
        }
        triangles.push_back(triangle);
    }
    return triangles;
}
