/*
 * Builds convex meshes with shared edges and tests two of them for intersection. Vertices come
 * first; AddFace then checks their indices, registers the face's edges through FindOrAddEdge and
 * derives its plane from the first three. Transform moves points, directions and planes together
 * so that they stay consistent. Intersects looks for a separating plane with SideOfPlane, so both
 * meshes must be in the same coordinates.
 */
#include "model/tree/FacetMesh.h"

#include "model/tree/NodeFrame.h"

TPlane TPlane::FromPoints(const TPoint3d& p0, const TPoint3d& p1, const TPoint3d& p2)
{
    TPlane plane;
    plane.normal = CrossProduct(p1 - p0, p2 - p0);
    plane.normal.Normalize();
    plane.d = -DotProduct(plane.normal, p0);
    return plane;
}

TPlane TPlane::Transform(const TPlane& plane, const NodeFrame& frame)
{
    TPlane moved;
    moved.normal = frame.map.MapToParent(plane.normal);
    // With no turn and a shift of 5 along z, the plane z = 0 (normal (0, 0, 1), d 0) gets d = -5,
    // and (0, 0, 5) lies on it. This form needs a map that keeps lengths.
    moved.d = plane.d - DotProduct(moved.normal, frame.translation);
    return moved;
}

int TPlane::Side(const TPlane& plane, const TPoint3d& point, double tolerance)
{
    const double distance = DotProduct(plane.normal, point) + plane.d;
    if (distance < -tolerance)
        return -1;
    if (distance > tolerance)
        return 1;
    return 0;
}

int32_t TFacetMesh::FindOrAddEdge(int32_t a, int32_t b, bool* added)
{
    // References start at 1 because 0 could not carry a direction. If edge 0 runs from 2 to 5,
    // asking for 2, 5 gives 1 and asking for 5, 2 gives -1.
    for (int32_t i = 0; i < edges.GetCount(); ++i) {
        const TFacetEdge& e = edges[i];
        if (e.first == a && e.second == b) {
            if (added)
                *added = false;
            return i + 1;
        }
        if (e.first == b && e.second == a) {
            if (added)
                *added = false;
            return -(i + 1);
        }
    }
    TFacetEdge edge;
    edge.first = a;
    edge.second = b;
    edge.direction = vertices[b] - vertices[a];
    edges.Add(edge);
    if (added)
        *added = true;
    return edges.GetCount();
}

bool TFacetMesh::AddFace(const int32_t* vertexIndices, int32_t n)
{
    if (n < 3)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (vertexIndices[i] < 0 || vertexIndices[i] >= vertices.GetCount())
            return false;

    TFacetFace face;
    face.edges.Assign(n, nullptr);
    const int32_t faceIndex = faces.GetCount();
    // The closing edge comes first: vertices 4, 5, 6 register 6-4 in slot 2, then 4-5 in slot 0
    // and 5-6 in slot 1.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t previous = i == 0 ? n - 1 : i - 1;
        const int32_t ref = FindOrAddEdge(vertexIndices[previous], vertexIndices[i]);
        face.edges[previous] = ref;
        if (ref > 0)
            edges[ref - 1].forwardFace = faceIndex;
        else
            edges[-ref - 1].backwardFace = faceIndex;
    }
    face.plane = TPlane::FromPoints(vertices[vertexIndices[0]], vertices[vertexIndices[1]], vertices[vertexIndices[2]]);
    faces.Add(std::move(face));
    return true;
}

void TFacetMesh::Transform(const NodeFrame& frame)
{
    for (TPoint3d& v : vertices)
        v = frame.LocalToParent(v);
    for (TFacetEdge& e : edges)
        e.direction = frame.map.MapToParent(e.direction);
    for (TFacetFace& f : faces)
        f.plane = TPlane::Transform(f.plane, frame);
}

int TFacetMesh::SideOfPlane(const TPlane& plane, double tolerance, bool ignoreTouching) const
{
    // 0 means undecided until the first vertex off the plane; it is also the result when ignored
    // touching leaves none, or the mesh has no vertices.
    int side = 0;
    for (const TPoint3d& v : vertices) {
        const int s = TPlane::Side(plane, v, tolerance);
        if (s == 0) {
            if (!ignoreTouching)
                return 0;
            continue;
        }
        if (side == 0)
            side = s;
        else if (s != side)
            return 0;
    }
    return side;
}

bool TFacetMesh::Intersects(const TFacetMesh& other, double tolerance, bool ignoreTouching) const
{
    // Normals point outwards, so only +1, the other mesh wholly in front of a face, proves a gap.
    for (const TFacetFace& f : faces)
        if (other.SideOfPlane(f.plane, tolerance, ignoreTouching) == 1)
            return false;
    for (const TFacetFace& f : other.faces)
        if (SideOfPlane(f.plane, tolerance, ignoreTouching) == 1)
            return false;

    for (const TFacetEdge& e : edges) {
        for (const TFacetEdge& g : other.edges) {
            TPlane plane;
            plane.normal = CrossProduct(e.direction, g.direction);
            if (plane.normal.IsZero())
                continue; // parallel edges span no plane
            plane.normal.Normalize();
            plane.d = -DotProduct(plane.normal, vertices[e.first]);
            // The plane runs through this mesh's own edge, so its vertices always touch it: they
            // never decide the gap. Touching counts only for the other mesh.
            const int mine = SideOfPlane(plane, tolerance, true);
            const int theirs = other.SideOfPlane(plane, tolerance, ignoreTouching);
            // The cross product may point either way, so opposite signs count, not a given one; a
            // 0 from either mesh settles nothing and the next pair is tried.
            if (mine * theirs < 0)
                return false;
        }
    }
    return true;
}

void TFacetMesh::Clear()
{
    vertices.FreeArrayStorage();
    edges.FreeArrayStorage();
    faces.FreeArrayStorage();
}
