// Convex facet meshes: shared edges and their faces, planes in frames, and the separating-plane
// test with its tolerance rules.
#include "model/tree/FacetMesh.h"

#include "model/tree/NodeFrame.h"

#include "model/tree/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// The faces of a box whose eight vertices come in the order (0,0,0), (x,0,0), (0,y,0), (x,y,0),
// (0,0,z), (x,0,z), (0,y,z), (x,y,z), each listed so that its normal points outwards.
constexpr int32_t kBoxFaces[6][4] = {{0, 2, 3, 1}, {0, 4, 6, 2}, {0, 1, 5, 4},
                                     {7, 6, 4, 5}, {7, 5, 1, 3}, {7, 3, 2, 6}};

// A box [0, size] moved by `place` (any rigid motion that keeps orientation).
TFacetMesh BoxMesh(const TPoint3d& size, const std::function<TPoint3d(TPoint3d)>& place)
{
    TFacetMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.Add(place({i & 1 ? size.x : 0, i & 2 ? size.y : 0, i & 4 ? size.z : 0}));
    for (const auto& face : kBoxFaces) {
        EXPECT_TRUE(mesh.AddFace(face, 4));
    }
    return mesh;
}

TFacetMesh CubeAt(const TPoint3d& origin, double side = 1)
{
    return BoxMesh({side, side, side}, [&](TPoint3d p) { return p + origin; });
}

// Rotation of p about the unit axis by the angle (Rodrigues).
TPoint3d Rotate(const TPoint3d& p, TPoint3d axis, double angle)
{
    axis.Normalize();
    const double c = std::cos(angle), s = std::sin(angle);
    return p * c + CrossProduct(axis, p) * s + axis * (DotProduct(axis, p) * (1 - c));
}

// True when every vertex lies behind or on every face plane: the mesh is convex and outward.
bool IsOutward(const TFacetMesh& mesh)
{
    for (const TFacetFace& f : mesh.faces)
        if (mesh.SideOfPlane(f.plane, 1e-9, true) != -1)
            return false;
    return true;
}


TEST(TPlane, FromPointsSideAndTransform)
{
    const TPlane p = TPlane::FromPoints({0, 0, 2}, {3, 0, 2}, {0, 5, 2});
    EXPECT_EQ(p.normal, (TPoint3d{0, 0, 1}));
    EXPECT_EQ(p.d, -2.0);
    EXPECT_EQ(TPlane::Side(p, {7, 7, 2.5}, 0.1), 1);
    EXPECT_EQ(TPlane::Side(p, {7, 7, 1.5}, 0.1), -1);
    EXPECT_EQ(TPlane::Side(p, {7, 7, 2.0625}, 0.0625), 0); // within the tolerance, boundary included
    EXPECT_EQ(TPlane::Side(p, {7, 7, 2}, 0), 0);

    // A point and a plane moved into the same frame keep their relation, mirrored frames included.
    const TPlane slanted = TPlane::FromPoints({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    const TPoint3d on{0.25, 0.25, 0.5}, front{1, 1, 1};
    for (const NodeFrame& f : {MakeFrame(1, 2, 3, 1, -1, 0, 1, 2, 1), MakeFrame(-4, 0, 8, 0, -1, 1, 1, 2, 1),
                               MakeFrame(0.5, 0.5, 0.5, 2, 1, 0, -1, 1, -1)}) {
        const TPlane moved = TPlane::Transform(slanted, f);
        EXPECT_NEAR(DotProduct(moved.normal, f.LocalToParent(on)) + moved.d, 0.0, 1e-15);
        EXPECT_EQ(TPlane::Side(moved, f.LocalToParent(front), 1e-9), 1);
    }
}

TEST(TFacetMesh, FindOrAddEdgeFindsEitherDirectionInIndexOrder)
{
    TFacetMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    bool added = false;
    EXPECT_EQ(mesh.FindOrAddEdge(0, 1, &added), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(mesh.FindOrAddEdge(1, 2, &added), 2);
    EXPECT_TRUE(added);
    EXPECT_EQ(mesh.FindOrAddEdge(0, 1, &added), 1);
    EXPECT_FALSE(added);
    EXPECT_EQ(mesh.FindOrAddEdge(2, 1, &added), -2);
    EXPECT_FALSE(added);
    ASSERT_EQ(mesh.edges.GetCount(), 2);
    const TFacetEdge& e = mesh.edges[1];
    EXPECT_EQ(e.first, 1);
    EXPECT_EQ(e.second, 2);
    EXPECT_EQ(e.forwardFace, -1);
    EXPECT_EQ(e.backwardFace, -1);
    EXPECT_EQ(e.direction, (TPoint3d{-1, 2, 0}));
}

TEST(TFacetMesh, CubeSharesEveryEdgeBetweenTwoFaces)
{
    const TFacetMesh cube = CubeAt({0, 0, 0});
    EXPECT_EQ(cube.vertices.GetCount(), 8);
    EXPECT_EQ(cube.edges.GetCount(), 12);
    ASSERT_EQ(cube.faces.GetCount(), 6);
    for (const TFacetEdge& e : cube.edges) {
        EXPECT_GE(e.forwardFace, 0);
        EXPECT_GE(e.backwardFace, 0);
        EXPECT_NE(e.forwardFace, e.backwardFace);
    }
    // Reference k of a face runs from its k-th vertex to the next, and the loop closes.
    for (int32_t f = 0; f < 6; ++f) {
        const TFacetFace& face = cube.faces[f];
        ASSERT_EQ(face.edges.GetCount(), 4);
        for (int k = 0; k < 4; ++k) {
            const int32_t ref = face.edges[k];
            const TFacetEdge& e = cube.edges[std::abs(ref) - 1];
            EXPECT_EQ(ref > 0 ? e.first : e.second, kBoxFaces[f][k]);
            EXPECT_EQ(ref > 0 ? e.second : e.first, kBoxFaces[f][(k + 1) % 4]);
            EXPECT_EQ(ref > 0 ? e.forwardFace : e.backwardFace, f);
        }
        EXPECT_NEAR(face.plane.normal.Length(), 1.0, 1e-15);
    }
    EXPECT_TRUE(IsOutward(cube));
}

TEST(TFacetMesh, TheSameFaceAddedTwiceOverwritesTheForwardFace)
{
    TFacetMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const int32_t tri[3] = {0, 1, 2};
    ASSERT_TRUE(mesh.AddFace(tri, 3));
    ASSERT_TRUE(mesh.AddFace(tri, 3));
    EXPECT_EQ(mesh.faces.GetCount(), 2);
    ASSERT_EQ(mesh.edges.GetCount(), 3);
    for (const TFacetEdge& e : mesh.edges) {
        EXPECT_EQ(e.forwardFace, 1);
        EXPECT_EQ(e.backwardFace, -1);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mesh.faces[0].edges[k], mesh.faces[1].edges[k]);
    }
}

TEST(TFacetMesh, AddFaceRefusesFacesItCannotBuild)
{
    TFacetMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const int32_t two[2] = {0, 1};
    const int32_t outside[3] = {0, 1, 3};
    const int32_t negative[3] = {-1, 1, 2};
    EXPECT_FALSE(mesh.AddFace(two, 2));
    EXPECT_FALSE(mesh.AddFace(outside, 3));
    EXPECT_FALSE(mesh.AddFace(negative, 3));
    EXPECT_TRUE(mesh.faces.IsEmpty());
    EXPECT_TRUE(mesh.edges.IsEmpty());
}

TEST(TFacetMesh, SideOfPlaneFollowsTheTouchingRule)
{
    TFacetMesh mesh;
    mesh.vertices = {{0, 0, 1}, {0, 0, 0.005}, {0, 0, 2}};
    const TPlane floor{{0, 0, 1}, 0};
    EXPECT_EQ(mesh.SideOfPlane(floor, 0.01, false), 0); // one vertex touches
    EXPECT_EQ(mesh.SideOfPlane(floor, 0.01, true), 1);  // it is skipped
    EXPECT_EQ(mesh.SideOfPlane(floor, 0.001, false), 1);
    mesh.vertices.Add({0, 0, -1});
    EXPECT_EQ(mesh.SideOfPlane(floor, 0.01, true), 0); // both sides
    TFacetMesh flat;
    flat.vertices = {{1, 0, 0}, {0, 1, 0}};
    EXPECT_EQ(flat.SideOfPlane(floor, 0.01, true), 0); // no vertex off the plane
    EXPECT_EQ(TFacetMesh().SideOfPlane(floor, 0.01, false), 0);
}

TEST(TFacetMesh, CubesIntersectByGapToleranceAndTouchingRule)
{
    struct Case
    {
        const char* what;
        TPoint3d offset; // of the second unit cube
        double tolerance;
        bool touchingIntersects; // ignore touching false
        bool touchingSeparate;   // ignore touching true
    };
    const Case cases[] = {
        {"gap 0.001 within the tolerance", {1.001, 0, 0}, 0.01, true, false},
        {"gap 0.1 beyond the tolerance", {1.1, 0, 0}, 0.01, false, false},
        {"faces touching exactly", {0, 0, 1}, 0.01, true, false},
        {"faces touching, no tolerance", {0, -1, 0}, 0, true, false},
        {"overlapping", {0.5, 0.25, -0.5}, 0.01, true, true},
        {"one inside the other", {0, 0, 0}, 0.01, true, true},
        {"corners apart diagonally", {1.2, 1.2, 1.2}, 0.01, false, false},
        {"edges touching", {1, 1, 0}, 0.01, true, false},
        {"far away", {-10, 3, 7}, 0.01, false, false},
    };
    const TFacetMesh a = CubeAt({0, 0, 0});
    for (const Case& c : cases) {
        const TFacetMesh b = CubeAt(c.offset);
        EXPECT_EQ(a.Intersects(b, c.tolerance, false), c.touchingIntersects) << c.what;
        EXPECT_EQ(a.Intersects(b, c.tolerance, true), c.touchingSeparate) << c.what;
        // The test is symmetric.
        EXPECT_EQ(b.Intersects(a, c.tolerance, false), c.touchingIntersects) << c.what;
        EXPECT_EQ(b.Intersects(a, c.tolerance, true), c.touchingSeparate) << c.what;
    }
}

// Two cubes turned about different axes, so that only a plane through an edge of each separates
// them; the whole scene is then tilted so that no coordinate plane does either.
struct CrossedCubes
{
    TFacetMesh a, b;
};

CrossedCubes MakeCrossedCubes(double gap)
{
    const double halfDiagonal = std::numbers::sqrt2 / 2;
    const auto tilt = [](TPoint3d p) { return Rotate(Rotate(p, {0, 0, 1}, 0.5), {1, 0, 0}, 0.3); };
    const auto centred = [](TPoint3d p) { return p - TPoint3d{0.5, 0.5, 0.5}; };
    CrossedCubes c;
    // a: a vertical edge points along +y; b: an edge along x points along -y.
    c.a = BoxMesh({1, 1, 1}, [&](TPoint3d p) { return tilt(Rotate(centred(p), {0, 0, 1}, std::numbers::pi / 4)); });
    c.b = BoxMesh({1, 1, 1}, [&](TPoint3d p) {
        return tilt(Rotate(centred(p), {1, 0, 0}, std::numbers::pi / 4) + TPoint3d{0, 2 * halfDiagonal + gap, 0});
    });
    return c;
}

TEST(TFacetMesh, EdgePairPlanesSeparateWhatNoFacePlaneSeparates)
{
    const CrossedCubes cubes = MakeCrossedCubes(0.1);
    ASSERT_TRUE(IsOutward(cubes.a));
    ASSERT_TRUE(IsOutward(cubes.b));
    // Their bounding boxes overlap, and no face plane of either separates them.
    TBox3d boxA, boxB;
    for (const TPoint3d& v : cubes.a.vertices)
        boxA.IncludePoint(v);
    for (const TPoint3d& v : cubes.b.vertices)
        boxB.IncludePoint(v);
    EXPECT_TRUE(boxA.IntersectWith(boxB));
    for (const TFacetFace& f : cubes.a.faces) {
        EXPECT_NE(cubes.b.SideOfPlane(f.plane, 0.01, true), 1);
    }
    for (const TFacetFace& f : cubes.b.faces) {
        EXPECT_NE(cubes.a.SideOfPlane(f.plane, 0.01, true), 1);
    }

    EXPECT_FALSE(cubes.a.Intersects(cubes.b, 0.01, true));
    EXPECT_FALSE(cubes.b.Intersects(cubes.a, 0.01, true));
    // A gap beyond the tolerance separates also when touching counts: the edge plane runs through
    // the first mesh's own edge, which must not count as touching.
    EXPECT_FALSE(cubes.a.Intersects(cubes.b, 0.01, false));
    EXPECT_FALSE(cubes.b.Intersects(cubes.a, 0.01, false));
}

TEST(TFacetMesh, EdgePairGapWithinTheToleranceFollowsTheTouchingRule)
{
    const CrossedCubes near = MakeCrossedCubes(0.001);
    EXPECT_TRUE(near.a.Intersects(near.b, 0.01, false));
    EXPECT_FALSE(near.a.Intersects(near.b, 0.01, true));
    const CrossedCubes overlapping = MakeCrossedCubes(-0.05);
    EXPECT_TRUE(overlapping.a.Intersects(overlapping.b, 0.01, false));
    EXPECT_TRUE(overlapping.a.Intersects(overlapping.b, 0.01, true));
}

// A tetrahedron (0,0,0), (2,0,0), (0,1,0), (0,0,3) with outward faces.
TFacetMesh Tetrahedron(const std::function<TPoint3d(TPoint3d)>& place)
{
    TFacetMesh mesh;
    for (const TPoint3d& p : {TPoint3d{0, 0, 0}, TPoint3d{2, 0, 0}, TPoint3d{0, 1, 0}, TPoint3d{0, 0, 3}})
        mesh.vertices.Add(place(p));
    const int32_t faces[4][3] = {{0, 2, 1}, {0, 3, 2}, {0, 1, 3}, {1, 2, 3}};
    for (const auto& f : faces) {
        EXPECT_TRUE(mesh.AddFace(f, 3));
    }
    return mesh;
}

TEST(TFacetMesh, MovingIntoAFrameMatchesBuildingInTheParent)
{
    const auto identity = [](TPoint3d p) { return p; };
    // Probes around the tetrahedron: clear of it, touching its slanted face, and overlapping.
    const TPoint3d probes[] = {{1.2, 0.6, 1.0}, {0.9, 0.5, 0.5}, {0.2, 0.2, 0.2}, {2.5, -1, 0}, {-0.5, -0.5, 2.0}};
    const NodeFrame frames[] = {MakeFrame(1, 2, 3, 1, -1, 0, 1, 2, 1), MakeFrame(-4, 0.5, 8, 2, 1, 0, 1, 1, 1),
                                MakeFrame(0, 0, 0, 0, -1, 1, -1, 2, 1)};
    for (const NodeFrame& f : frames) {
        TFacetMesh moved = Tetrahedron(identity);
        moved.Transform(f);
        const TFacetMesh built = Tetrahedron([&](TPoint3d p) { return f.LocalToParent(p); });
        ASSERT_EQ(moved.vertices.GetCount(), built.vertices.GetCount());
        for (int32_t i = 0; i < moved.vertices.GetCount(); ++i) {
            EXPECT_EQ(moved.vertices[i], built.vertices[i]);
        }
        for (int32_t i = 0; i < moved.edges.GetCount(); ++i) {
            EXPECT_EQ(moved.edges[i].direction, built.edges[i].direction);
        }
        for (int32_t i = 0; i < moved.faces.GetCount(); ++i) {
            EXPECT_TRUE(moved.faces[i].plane.normal.EqualsWithin(built.faces[i].plane.normal, 1e-15));
            EXPECT_NEAR(moved.faces[i].plane.d, built.faces[i].plane.d, 1e-14);
        }
        for (const TPoint3d& at : probes) {
            const TFacetMesh local = CubeAt(at, 0.25);
            TFacetMesh probeMoved = CubeAt(at, 0.25);
            probeMoved.Transform(f);
            for (bool ignore : {false, true}) {
                EXPECT_EQ(moved.Intersects(probeMoved, 1e-3, ignore), Tetrahedron(identity).Intersects(local, 1e-3, ignore));
            }
        }
    }
}

TEST(TFacetMesh, MirroredFramesKeepTheNormalsOutward)
{
    for (const NodeFrame& f : {MakeFrame(0, 0, 0, 0, -1, 1, 1, 2, 1), MakeFrame(2, 3, 4, 1, 1, 0, 1, 2, 1),
                               MakeFrame(-1, -1, -1, 0, -1, 1, -1, 2, -1)}) {
        TFacetMesh mesh = Tetrahedron([](TPoint3d p) { return p; });
        mesh.Transform(f);
        EXPECT_TRUE(IsOutward(mesh));
    }
}

TEST(TFacetMesh, ClearEmptiesTheMeshForRefilling)
{
    TFacetMesh mesh = CubeAt({1, 1, 1});
    mesh.Clear();
    EXPECT_EQ(mesh.vertices.GetCapacity(), 0);
    EXPECT_EQ(mesh.edges.GetCapacity(), 0);
    EXPECT_EQ(mesh.faces.GetCapacity(), 0);
    mesh = CubeAt({0, 0, 0});
    EXPECT_EQ(mesh.edges.GetCount(), 12);
    // An empty mesh has no plane to separate with.
    EXPECT_TRUE(TFacetMesh().Intersects(mesh, 0.01, true));
}

} // namespace
