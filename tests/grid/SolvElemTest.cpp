// The solver element classes on their own: the archive forms of triangles and segments, the
// axes and single-cell tests of cut cells, the drawing records, and surface triangles.
#include "ElementTestSupport.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "document/PreprocModelData.h"
#include "grid/ApproxContainer.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace fxtest;

namespace {

// ---- Archive forms ---------------------------------------------------------------------------

TPolygonRecord SampleTriangle()
{
    // All the coordinates differ, so a swapped axis or vertex shows up in the bytes. The fourth
    // vertex is left at zero.
    TPolygonRecord record;
    // The index of the last vertex in use, so 2 means a triangle although the record has room for
    // four.
    record.lastVertex = 2;
    record.vertices[0] = {1, 2, 3};
    record.vertices[1] = {4, 5, 6};
    record.vertices[2] = {7, 8, 9};
    record.normal = {0.5, -0.25, 0.125};
    return record;
}

// The expected form written out by hand, independent of WritePolygonRecord, so that an error
// shared by writer and reader cannot hide.
QByteArray SampleTriangleBytes()
{
    // Per axis: the normal's component, then that coordinate of vertices 0 to 3.
    Bytes b;
    // The 4-byte index comes first, followed by three groups of five 8-byte numbers: 4 + 3 * 40 =
    // 124 bytes.
    b.i32(2);
    // The x group: 0.5 from the normal, then 1, 4 and 7 from the three vertices and 0 from the
    // unused fourth.
    b.f64(0.5).f64(1).f64(4).f64(7).f64(0);
    b.f64(-0.25).f64(2).f64(5).f64(8).f64(0);
    b.f64(0.125).f64(3).f64(6).f64(9).f64(0);
    return b;
}

TEST(SurfaceRecords, APolygonIs124BytesAxisByAxisAndReadsBack)
{
    const QByteArray bytes = StoreBytes([](CArchive& ar) { WritePolygonRecord(ar, SampleTriangle()); });
    EXPECT_EQ(Hex(bytes), Hex(SampleTriangleBytes()));
    EXPECT_EQ(bytes.size(), 124);
    TPolygonRecord read;
    // Set to a different value so that the comparison fails if the read leaves it alone.
    read.lastVertex = 7;
    LoadBytes(bytes, [&](CArchive& ar) { ReadPolygonRecord(ar, read); });
    EXPECT_EQ(read, SampleTriangle());
}

TEST(SurfaceRecords, ASegmentIsItsFlagByteThenBothEnds)
{
    const TSegmentRecord segment{{{1, 2, 3}, {4, 5, 6}}, 1};
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { WriteSegmentRecord(ar, segment); });
    // One flag byte and six 8-byte numbers make 49 bytes. Unlike the polygon, each end is written
    // whole, x, y and z together.
    EXPECT_EQ(Hex(bytes), Hex(Bytes().u8(1).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6)));
    EXPECT_EQ(bytes.size(), 49);
    // Any non-zero flag byte reads as set, and is written back as 1.
    TSegmentRecord read;
    LoadBytes(Bytes().u8(0xFF).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6),
              [&](CArchive& ar) { ReadSegmentRecord(ar, read); });
    // The segment here holds flag 1, so the 0xFF from the bytes must have been reduced to 1 on
    // reading.
    EXPECT_EQ(read, segment);
}

TEST(SurfaceRecords, ACutRecordEndsEarlyAndLeavesTheTargetAsItWas)
{
    // A new record for each attempt, so no attempt sees values read by another.
    ExpectEveryCutEndsEarly(SampleTriangleBytes(), [](CArchive& ar) {
        TPolygonRecord record;
        ReadPolygonRecord(ar, record);
    });
    const QByteArray segment = Bytes().u8(0).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6);
    ExpectEveryCutEndsEarly(segment, [](CArchive& ar) {
        TSegmentRecord record;
        ReadSegmentRecord(ar, record);
    });
    TPolygonRecord kept = SampleTriangle();
    // The z group starts at byte 4 + 40 + 40 = 84, so the data runs out inside it, after the index
    // and the x and y groups have been available.
    EXPECT_EQ(LoadCause(SampleTriangleBytes().left(100), [&](CArchive& ar) { ReadPolygonRecord(ar, kept); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(kept, SampleTriangle());
}

TEST(SurfaceRecords, AWrongDirectionIsRefused)
{
    // Matches no expected cause, so the test also fails if nothing is thrown.
    int cause = -1;
    try {
        // Reading from an archive opened for storing. StoreBytes lets the exception through, so it
        // is caught here, while LoadCause below returns the cause itself.
        StoreBytes([](CArchive& ar) {
            TPolygonRecord record;
            ReadPolygonRecord(ar, record);
        });
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::writeOnly);
    // The opposite case: writing to an archive opened for loading.
    EXPECT_EQ(LoadCause(SampleTriangleBytes(), [](CArchive& ar) { WriteSegmentRecord(ar, TSegmentRecord{}); }),
              CArchiveException::readOnly);
}

// ---- Hand-made elements ------------------------------------------------------------------------


TEST(SolvElemAxes, PyramidMainAndExtrusionAxesBreakTiesAsTheDrawingExpects)
{
    // The axes are chosen by the size of the components without their sign, which is why 1 and -1
    // count as equal.
    struct TCase
    {
        TPoint3d v;
        int main, extrusion;
    } cases[] = {
        {{0, 2, -1}, 1, 0},  // y strictly largest; z not below x
        {{0, 1, -1}, 2, 0},  // equal on y and z: main z; x smallest
        {{1, 1, 0}, 0, 2},   // equal on x and y, both above z: main x
        {{1, 0, 1}, 0, 1},   // equal x and z: main x; y smallest
        {{1, 1, 1}, 0, 0},   // all equal
        {{-2, 1, 1}, 0, 2},  // x largest; equal y and z: extrusion z
    };
    for (const TCase& c : cases) {
        // The main axis has the largest component. On a tie x wins over y and z, and z wins over
        // y: (0, 1, -1) gives z.
        EXPECT_EQ(CSolvElemNonRect::MainAxis(c.v), c.main) << c.v.x << ' ' << c.v.y << ' ' << c.v.z;
        // The extrusion axis has the smallest component: (1, 0, 1) gives y. When y and z tie for
        // smallest, as in (-2, 1, 1), it is z, and when all three are equal it is x.
        EXPECT_EQ(CSolvElemNonRect::ExtrusionAxis(c.v), c.extrusion) << c.v.x << ' ' << c.v.y << ' ' << c.v.z;
    }
}

TEST(SolvElemAxes, FitsSingleCellTestsTheCutAxesOfBafflesAndPrismsAndAllAxesOfTheOthers)
{
    CHandNodes nodes;
    // Supplies the fragment and the properties that the elements below are given as plain
    // pointers, so it has to outlive them.
    const THandObject solid(kKindSBL);
    struct TCase
    {
        const char* what;
        std::array<CGridNode*, 6> box;
        // One expectation serves the baffle and the prism, the other the tetrahedron, the pyramid
        // and the heptahedron.
        bool fitsBaffle, fitsTetra;
    } cases[] = {
        {"one cell", nodes.Box(0, 1, 0, 1, 0, 1), true, true},
        {"two cells on x, uncut", nodes.Box(0, 2, 0, 1, 0, 1), true, false},
        {"two cells on y, cut", nodes.Box(0, 1, 0, 2, 0, 1), false, false},
    };
    // Zero on x, so x is the uncut axis. A baffle or prism may cover two cells there, but not on
    // y, where it is cut.
    const TPoint3d v{0, 1, -1};
    for (const TCase& c : cases) {
        CSolvElemBaffle baffle(solid.fragment.get(), solid.Props(), c.box.data(), v);
        CSolvElemPrism prism(solid.fragment.get(), solid.Props(), c.box.data(), v);
        CSolvElemTetrahedron tetra(solid.fragment.get(), solid.Props(), c.box.data(), v);
        CSolvElemPyramid pyramid(solid.fragment.get(), solid.Props(), c.box.data(), v);
        CSolvElemHeptahedron hepta(solid.fragment.get(), solid.Props(), c.box.data(), v);
        CSolvElemNonRect plain(solid.fragment.get(), solid.Props(), c.box.data(), v);
        EXPECT_EQ(baffle.FitsSingleCell(), c.fitsBaffle) << c.what;
        EXPECT_EQ(prism.FitsSingleCell(), c.fitsBaffle) << c.what;
        EXPECT_EQ(tetra.FitsSingleCell(), c.fitsTetra) << c.what;
        EXPECT_EQ(pyramid.FitsSingleCell(), c.fitsTetra) << c.what;
        EXPECT_EQ(hepta.FitsSingleCell(), c.fitsTetra) << c.what;
        // The base class puts no limit on the size, even for the box of two cells on the cut axis.
        EXPECT_TRUE(plain.FitsSingleCell()) << c.what;
        // A half cell counts as fitting whatever its box. This comes after the check of the prism
        // above because it changes the answer.
        prism.SetHalfCell(true);
        EXPECT_TRUE(prism.FitsSingleCell()) << c.what;
    }
}

TEST(SolvElemAxes, FlowBlockingAndEmissivityByClass)
{
    CHandNodes nodes;
    const THandObject solid(kKindSBL);
    // One box serves all the classes, so the differences in the answers come from the class and
    // the kind, not from the size.
    const auto box = nodes.Box(0, 1, 0, 1, 0, 1);
    const TPoint3d v{1, 1, 1};
    const CSolvElemBox block(solid.fragment.get(), solid.Props(), box.data());
    EXPECT_TRUE(block.IsFlowBlocking());
    EXPECT_TRUE(block.HasEmissivity());
    EXPECT_FALSE(block.IsBoundaryType());
    // -1 stands for no axis, as the element is not a plate.
    EXPECT_EQ(block.GetPlateAxis(), -1);
    // Prisms, heptahedra and baffles block the flow as a full box does; tetrahedra and pyramids,
    // checked below, do not.
    EXPECT_TRUE(CSolvElemPrism(solid.fragment.get(), solid.Props(), box.data(), v).IsFlowBlocking());
    EXPECT_TRUE(CSolvElemHeptahedron(solid.fragment.get(), solid.Props(), box.data(), v).IsFlowBlocking());
    EXPECT_TRUE(CSolvElemBaffle(solid.fragment.get(), solid.Props(), box.data(), v).IsFlowBlocking());
    EXPECT_FALSE(CSolvElemTetrahedron(solid.fragment.get(), solid.Props(), box.data(), v).IsFlowBlocking());
    EXPECT_FALSE(CSolvElemPyramid(solid.fragment.get(), solid.Props(), box.data(), v).IsFlowBlocking());
    EXPECT_FALSE(CSolvElemPyramid(solid.fragment.get(), solid.Props(), box.data(), v).HasEmissivity());
    // A surface has no emissivity although it carries the same solid properties as the block that
    // has one.
    EXPECT_FALSE(CSolvElemSurface(solid.fragment.get(), solid.Props(), box.data()).HasEmissivity());
    const THandObject wall(kKindEWP);
    EXPECT_TRUE(CSolvElemPlate(wall.fragment.get(), wall.Props(), box.data(), 1).IsBoundaryType());
    // The axis comes back as it was given to the constructor, even though this box is not flat on
    // y.
    EXPECT_EQ(CSolvElemPlate(wall.fragment.get(), wall.Props(), box.data(), 1).GetPlateAxis(), 1);
}

// ---- Drawing records ---------------------------------------------------------------------------

TEST(SolvElemDrawing, EachShapeFillsItsCodeAxisAndOrientationBits)
{
    CHandNodes nodes;
    const THandObject solid(kKindSBL);
    // Six different coordinates, so that a swapped end or axis shows in the record.
    const auto box = nodes.Box(1, 2, 3, 4, 5, 6);
    CModelProps* props = solid.Props();
    CApproxFragmentObj* fragment = solid.fragment.get();
    struct TCase
    {
        const char* what;
        std::unique_ptr<CSolvElem> element;
        // planar is 1 for the plate alone, and axis stays 0 for the shapes that have no main or
        // extrusion axis.
        int shape, planar, axis, bits;
    };
    // A zero component counts as not negative. The tetrahedron (1, -1, 0) sets only the bit for y,
    // 2, and all three negative give 7. The heptahedron holds the opposite bits: the same vector
    // gives 7 - 2 = 5. For the pyramid with main axis z, vz < 0 adds 4 and vx < 0 adds 1, which
    // makes 5.
    TCase cases[] = {
        {"box", std::make_unique<CSolvElemBox>(fragment, props, box.data()), 0, 0, 0, 0},
        {"plate", std::make_unique<CSolvElemPlate>(fragment, props, box.data(), 2), 1, 1, 2, 0},
        {"tetrahedron", std::make_unique<CSolvElemTetrahedron>(fragment, props, box.data(), TPoint3d{1, -1, 0}), 2, 0,
         0, 2},
        {"tetrahedron all negative",
         std::make_unique<CSolvElemTetrahedron>(fragment, props, box.data(), TPoint3d{-1, -1, -1}), 2, 0, 0, 7},
        {"heptahedron", std::make_unique<CSolvElemHeptahedron>(fragment, props, box.data(), TPoint3d{1, -1, 0}), 4, 0,
         0, 5},
        // Main axis y: 4 for vy < 0, 2 for vx < 0, 1 for vz < 0.
        {"pyramid", std::make_unique<CSolvElemPyramid>(fragment, props, box.data(), TPoint3d{0, 2, -1}), 3, 0, 1, 1},
        {"pyramid down z", std::make_unique<CSolvElemPyramid>(fragment, props, box.data(), TPoint3d{-1, 1, -2}), 3, 0,
         2, 5},
        // Extrusion axis x: 2 for vz < 0, 1 for vy < 0.
        {"prism", std::make_unique<CSolvElemPrism>(fragment, props, box.data(), TPoint3d{0, -1, -1}), 5, 0, 0, 3},
        {"baffle", std::make_unique<CSolvElemBaffle>(fragment, props, box.data(), TPoint3d{-1, 0, 1}), 6, 0, 1, 2},
    };
    // By reference, since each case owns its element and cannot be copied.
    for (TCase& c : cases) {
        CSolvElem3DDraw record;
        // The result is 1 when the record was filled. The test stops otherwise, because the fields
        // below would say nothing about the element.
        ASSERT_EQ(c.element->FillGeometryRecord(record), 1) << c.what;
        EXPECT_EQ(record.shape, c.shape) << c.what;
        EXPECT_EQ(record.planar, c.planar) << c.what;
        EXPECT_EQ(record.axis, c.axis) << c.what;
        EXPECT_EQ(record.orientation, c.bits) << c.what;
        EXPECT_EQ(record.kind, kKindSBL) << c.what;
        // The order is low and high end on x, then on y, then on z.
        EXPECT_EQ(std::vector<double>(record.coords, record.coords + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}))
            << c.what;
        EXPECT_EQ(record.wireframe, 0) << c.what;
    }
}

TEST(SolvElemDrawing, HiddenObjectsCellElementsAndAddedHeatSourcesAreNotDrawn)
{
    CHandNodes nodes;
    const auto box = nodes.Box(0, 1, 0, 1, 0, 1);
    // Held by a reference for the whole test, as the elements get only a plain pointer.
    const fx::RefPtr<CModelProps> heat = fx::MakeRef<CProps_HS3>(5.0);
    // The properties are passed apart from the object, so an element can carry others than its
    // object's own, as an added heat source does. The record is read only if it was filled, and
    // wireframe is reported before sunlit.
    const auto drawn = [&](const THandObject& object, CModelProps* props, bool cell = false) {
        CSolvElemBox element(object.fragment.get(), props, box.data());
        element.SetCellElement(cell);
        CSolvElem3DDraw record;
        const int result = element.FillGeometryRecord(record);
        return result ? (record.wireframe ? "wireframe" : (record.sunlit ? "sunlit" : "drawn")) : "not drawn";
    };
    const THandObject solid(kKindSBL);
    EXPECT_STREQ(drawn(solid, solid.Props()), "drawn");
    // The same solid object as above; only the heat source properties differ, and they alone keep
    // the element from being drawn.
    EXPECT_STREQ(drawn(solid, heat.Get()), "not drawn");
    // The object's own properties again, but marked as a cell element.
    EXPECT_STREQ(drawn(solid, solid.Props(), true), "not drawn");
    // A resistor's equivalent solid block and its heat source are drawn, and so are an empty
    // object's.
    const THandObject resistor(kKindRES);
    const fx::RefPtr<CModelProps> block = fx::MakeRef<CProps_SBL>();
    EXPECT_STREQ(drawn(resistor, block.Get()), "drawn");
    EXPECT_STREQ(drawn(resistor, heat.Get()), "drawn");
    const THandObject empty(kKindNUL);
    EXPECT_STREQ(drawn(empty, heat.Get()), "drawn");
    // The temporary object lives until the end of the whole expression, so it is still there while
    // the element in the lambda uses it.
    EXPECT_STREQ(drawn(THandObject(kKindSBL, kNodeHidden), solid.Props()), "not drawn");
    EXPECT_STREQ(drawn(THandObject(kKindSBL, kNodeWireframe), solid.Props()), "wireframe");
    EXPECT_STREQ(drawn(THandObject(kKindSBL, 0, true), solid.Props()), "sunlit");
    CSolvElemSurface surface(solid.fragment.get(), solid.Props(), box.data());
    CSolvElem3DDraw record;
    // A surface fills no geometry record at all, even for a visible object.
    EXPECT_EQ(surface.FillGeometryRecord(record), 0);
}

// ---- Surface triangles ---------------------------------------------------------------------------

TEST(SurfaceTriangles, ANormalPointsAwayFromTheReferenceAndClockwiseInputIsTurned)
{
    CHandNodes nodes;
    const THandObject solid(kKindSBL);
    const auto box = nodes.Box(0, 1, 0, 1, 0, 1);
    CSolvElemSurface surface(solid.fragment.get(), solid.Props(), box.data());
    // Seen from +z (outside, the reference below), (0,0) (0,1) (1,0) runs clockwise.
    ASSERT_TRUE(AddSurfaceTriangle({0.2, 0.2, -1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, &surface));
    // The same triangle in the other order, which is already anticlockwise from outside and stays
    // as given. After both calls the two records must therefore be equal.
    ASSERT_TRUE(AddSurfaceTriangle({0.2, 0.2, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &surface));
    ASSERT_EQ(surface.GetPolygons().GetCount(), 2);
    for (const TPolygonRecord& t : surface.GetPolygons()) {
        EXPECT_EQ(t.lastVertex, 2);
        // For the first triangle this shows the exchange: (0, 1, 0) was passed as its second
        // vertex and is stored as the third.
        EXPECT_EQ(t.vertices[1], (TPoint3d{1, 0, 0}));
        EXPECT_EQ(t.vertices[2], (TPoint3d{0, 1, 0}));
        EXPECT_EQ(t.vertices[3], (TPoint3d{}));
        // The reference lies at z = -1, below the plane, so pointing away from it means +z.
        EXPECT_EQ(t.normal, (TPoint3d{0, 0, 1}));
    }
    // Vertices are kept in single precision.
    ASSERT_TRUE(AddSurfaceTriangle({0, 0, -1}, {0.1, 0, 0}, {1, 0, 0}, {0, 1, 0}, &surface));
    // 0.1 has no exact binary form, so the value rounded to float and widened again differs from
    // the double 0.1. Comparing with plain 0.1 would fail.
    EXPECT_EQ(surface.GetPolygons()[2].vertices[0].x, double(0.1f));
}

TEST(SurfaceTriangles, ATriangleWithoutAFiniteNormalIsNotAdded)
{
    CHandNodes nodes;
    const THandObject solid(kKindSBL);
    const auto box = nodes.Box(0, 1, 0, 1, 0, 1);
    CSolvElemSurface surface(solid.fragment.get(), solid.Props(), box.data());
    // Apart in double precision, the same point in single precision.
    EXPECT_FALSE(AddSurfaceTriangle({0, 0, -1}, {1, 1, 0}, {1 + 1e-12, 1, 0}, {0, 0, 0}, &surface));
    // Points on one line span no area, so the cross product is zero and cannot be scaled to unit
    // length.
    EXPECT_FALSE(AddSurfaceTriangle({0, 0, -1}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, &surface)); // collinear
    // 1e300 is far beyond the range of float, so the coordinates stop being finite once they are
    // reduced to single precision.
    EXPECT_FALSE(AddSurfaceTriangle({0, 0, -1}, {0, 0, 0}, {1e300, 0, 0}, {0, 1e300, 0}, &surface));
    // A refused triangle leaves no partial record behind.
    EXPECT_EQ(surface.GetPolygons().GetCount(), 0);
}

TEST(SurfaceTriangles, ABoxSurfaceHasTwelveOutwardTriangles)
{
    CHandNodes nodes;
    const THandObject solid(kKindSBL);
    const auto box = nodes.Box(0, 1, 0, 1, 0, 1);
    CSolvElemSurface surface(solid.fragment.get(), solid.Props(), box.data());
    // A sheared block: the top moved along x.
    TPoint3d corners[8];
    // The bits of the index choose the corner: bit 0 for x, bit 1 for y and bit 2 for z. The upper
    // four are moved by 0.5 on x, so corner 5 is (1.5, 0, 1).
    for (int i = 0; i < 8; ++i)
        corners[i] = {double(i & 1) + ((i & 4) ? 0.5 : 0.0), double((i >> 1) & 1), double((i >> 2) & 1)};
    AddBoxSurface(corners, &surface);
    // Six faces of two triangles each.
    ASSERT_EQ(surface.GetPolygons().GetCount(), 12);
    // The mean of the corners: x runs from 0 to 1 below and from 0.5 to 1.5 above, which averages
    // 0.75.
    const TPoint3d centre{0.75, 0.5, 0.5};
    for (const TPolygonRecord& t : surface.GetPolygons()) {
        // One vertex is enough, because every point of a face has the same product with that
        // face's normal.
        EXPECT_GT(DotProduct(t.vertices[0] - centre, t.normal), 0);
    }
}

} // namespace
