// Convex facet meshes: the convex polyhedron of a component shape in some frame, with shared edges
// and face planes, and the separating-plane test that tells whether two such meshes intersect.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"

#include <cstdint>

struct NodeFrame;

// A point p lies on the plane when normal . p + d == 0, in front of it when that is positive.
struct TPlane
{
    TPoint3d normal;
    double d = 0;

    // Through three points; the normal (p1 - p0) x (p2 - p0) scaled to unit length.
    static TPlane FromPoints(const TPoint3d& p0, const TPoint3d& p1, const TPoint3d& p2);
    // The plane expressed in the frame's parent.
    static TPlane Transform(const TPlane& plane, const NodeFrame& frame);
    // -1 behind, +1 in front, 0 within tolerance of the plane.
    static int Side(const TPlane& plane, const TPoint3d& point, double tolerance);

    friend bool operator==(const TPlane&, const TPlane&) = default;
};

// One geometric edge, stored once however many faces use it.
struct TFacetEdge
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t forwardFace = -1;  // the face that walks it from first to second
    int32_t backwardFace = -1; // the face that walks it from second to first
    TPoint3d direction;        // vertex second - vertex first
};

// A face: its plane and its edge references, +(i + 1) for edge i walked forwards and -(i + 1)
// backwards; reference k runs from the face's k-th vertex to the next (the last one closes it).
struct TFacetFace
{
    TPlane plane;
    TIntArray edges;
};

// Meant to be convex with outward normals: faces list their vertices so that the normal of the
// first three points outwards.
class TFacetMesh
{
public:
    TPoint3dArray vertices; // appended directly by the shape that builds the mesh
    TGrowArray<TFacetEdge> edges;
    TGrowArray<TFacetFace> faces;

    // The reference of the edge from vertex a to vertex b: an existing edge a-b (+), b-a (-), or
    // a new edge appended. *added tells which.
    int32_t FindOrAddEdge(int32_t a, int32_t b, bool* added = nullptr);
    // Adds the face through the n listed vertices (in order) and records it on its edges. False,
    // and nothing added, for fewer than three vertices or an index that names no vertex.
    bool AddFace(const int32_t* vertexIndices, int32_t n);
    // Moves the mesh into the frame's parent.
    void Transform(const NodeFrame& frame);

    // The side of the plane on which every vertex lies: +1, -1, or 0 when the vertices lie on both
    // sides or (unless ignoreTouching) one lies within tolerance of the plane.
    int SideOfPlane(const TPlane& plane, double tolerance, bool ignoreTouching) const;
    // True unless a face plane of either mesh, or a plane through an edge of this mesh along the
    // cross product with an edge of the other, separates the two. With ignoreTouching false,
    // meshes closer than the tolerance count as intersecting; with it true, as separate.
    bool Intersects(const TFacetMesh& other, double tolerance, bool ignoreTouching) const;

    // Frees everything, so the mesh can be filled again.
    void Clear();
};
