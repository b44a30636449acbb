// The imported object: the solid handed over (unit, origin, lay-flat turns), its edges, the grid
// lines and boxes through a voxeliser double, the generated part, copies and the archive forms
// against exact bytes, and the rebuild of several objects behind one progress dialog.
#include "parametric/ImportObj.h"

#include "document/EditingTestSupport.h"

#include "common/BuiltInUnits.h"
#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "document/ImpObjUpdater.h"
#include "grid/GridLayoutServices.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/services/ProgressServices.h"
#include "model/services/ServiceSlot.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomRound.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/TestFacets.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// The twelve outward triangles of a box, with unit normals as a file gives them.
TTriangleArray BoxFacets(TPoint3d lo, TPoint3d hi)
{
    TTriangleArray facets;
    // MakeFacet's normal is brought to unit length here, whatever the size of the triangle, so the
    // axis test for feature lines can compare its components with a fixed tolerance.
    const auto add = [&](TPoint3d a, TPoint3d b, TPoint3d c) {
        TPolygonRecord facet = MakeFacet(a, b, c);
        facet.normal.Normalize();
        facets.Add(facet);
    };
    const auto quad = [&](TPoint3d a, TPoint3d b, TPoint3d c, TPoint3d d) {
        add(a, b, c);
        add(a, c, d);
    };
    const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    // Each face lists its corners counter-clockwise as seen from outside. On the top face the
    // first edge runs along +x and the second along +y, and their cross product is +z. quad splits
    // a face along its a-c diagonal, so a box has six diagonals, each shared by two triangles with
    // equal normals.
    quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}); // +z
    quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}); // -z
    quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // +x
    quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}); // -x
    quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}); // +y
    quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}); // -y
    return facets;
}

TStlSolid Solid(TTriangleArray triangles, double accuracy = 1.0)
{
    // The accuracy is a percentage: 30 stands for 30 %. The default of 1.0 is close enough to one
    // to set the layout's default-accuracy flag, so a test that needs another grid must pass its
    // own value.
    TStlSolid solid;
    solid.triangles = std::move(triangles);
    solid.accuracy = accuracy;
    return solid;
}

// Records every call and answers the boxes it was given.
class CVoxeliserDouble final : public IStlVoxeliser
{
public:
    bool Voxelise(const TTriangleArray& facets, int32_t unit, const std::vector<double> lines[3], int32_t mode,
                  double accuracy, uint32_t flags, const TImportProgress* outer, TVoxelResult& result) override
    {
        // The arguments are recorded before the outcome is decided, so a refused call counts too.
        // Tests rely on this to see that a failed voxelisation is tried again.
        ++calls;
        lastFacets = facets.GetCount();
        lastUnit = unit;
        lastMode = mode;
        lastAccuracy = accuracy;
        lastFlags = flags;
        for (int axis = 0; axis < 3; ++axis)
            lastLines[axis] = lines[axis];
        hadOuter = outer != nullptr;
        // lastOuter keeps its former value when no outer progress is given, so read it together
        // with hadOuter.
        if (outer)
            lastOuter = *outer;
        // A refusal leaves the result untouched, as a cancelled run would. What the layout holds
        // afterwards is therefore the layout's own doing.
        if (!succeed)
            return false;
        result.boxes = answer;
        // Fixed values that differ from a fresh result's zeroes, so a test can tell that the
        // layout took them over from the result. They have no connection with the boxes in the
        // answer.
        result.relativeVolumeError = 0.25;
        result.mergeDirection = 2;
        return true;
    }

    // Left as they are, these two members make a call succeed with no boxes at all. That is enough
    // for tests that look only at the lines handed over.
    std::vector<TVoxelBox> answer;
    bool succeed = true;
    int calls = 0;
    // Unit and mode start at -1 because 0 is a real value for both, and a call that never came
    // would otherwise look like a correct one.
    int32_t lastFacets = 0, lastUnit = -1, lastMode = -1;
    double lastAccuracy = 0;
    uint32_t lastFlags = 0;
    std::vector<double> lastLines[3];
    bool hadOuter = false;
    TImportProgress lastOuter;
};

TVoxelBox Voxel(TPoint3d lo, TPoint3d hi, int32_t tag = 0)
{
    return TVoxelBox{TBox3d::FromPoints(lo, hi), tag};
}

// The grid lines of a metre at 30 %. The step goes 100 / 30 = 3 whole times into the extent, which
// gives 3 inner lines and so 4 equal intervals of 0.25.
const std::vector<double> kQuarters{0, 0.25, 0.5, 0.75, 1};

// Unit 0 is millimetres and unit 2 is metres, so by default the coordinates of the solid are
// already those of the layout.
fx::RefPtr<CImportObj> MakeImported(const TStlSolid& solid, int32_t unit = 2, bool layFlat = false)
{
    auto object = fx::MakeRef<CImportObj>();
    // The name has to be set first. SetStlGeometry generates the part at once, and the part takes
    // the name the object has at that moment; a later change shows only after a Rebuild.
    object->SetName("Bracket");
    object->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), unit, layFlat);
    return object;
}

} // namespace

TEST(ImportedObject, TheSolidComesInMetresLessTheOriginTurnedFlatByItsThinnestAxis)
{
    // One triangle whose bounding box (in mm) is thinnest along the axis of the case.
    struct Case
    {
        const char* what;
        TPoint3d extent;
        bool layFlat;
        TPoint3d firstVertex, normal;
    };
    // The vertex (11, 22, 33) mm less the origin (1, 2, 3) mm is (10, 20, 30) mm.
    const Case cases[] = {
        {"not flat", {1, 2, 3}, false, {0.010, 0.020, 0.030}, {1, 2, 3}},
        {"thinnest x: (x, y, z) to (y, z, x)", {1, 2, 3}, true, {0.020, 0.030, 0.010}, {2, 3, 1}},
        {"thinnest y: (x, y, z) to (z, x, y)", {2, 1, 3}, true, {0.030, 0.010, 0.020}, {3, 1, 2}},
        {"thinnest z: no turn", {3, 2, 1}, true, {0.010, 0.020, 0.030}, {1, 2, 3}},
        {"x and y tie: x", {1, 1, 3}, true, {0.020, 0.030, 0.010}, {2, 3, 1}},
    };
    // The turns are cyclic shifts of the axes, never a swap of two, so right-handedness is kept
    // and outward facets stay outward. Each case expects the normal to be shifted the same way as
    // the vertex.
    for (const Case& c : cases) {
        TStlSolid solid;
        TPolygonRecord triangle;
        triangle.vertices[0] = {11, 22, 33};
        triangle.vertices[1] = {12, 22, 33};
        triangle.vertices[2] = {11, 23, 33};
        // Neither a unit vector nor the true normal of this triangle. With three different
        // components each one can be followed through the turn, and the exact comparison below
        // shows that neither unit nor origin touches the normal.
        triangle.normal = {1, 2, 3};
        solid.triangles.Add(triangle);
        // The bounds are set independently of the triangle, whose own extent is (1, 1, 0) and
        // would always be thinnest along z. The expected turns therefore come only if the axis is
        // chosen from the solid's bounds.
        solid.bounds = TBox3d::FromPoints({0, 0, 0}, c.extent);
        solid.color = 0x123456;
        solid.accuracy = 1.05;
        solid.keepAllSpacings = 0;
        solid.minimumSpacing = 0.002;
        solid.approximationMode = 1;
        CImportObjLayout layout;
        // The origin is passed in metres although the vertices are in millimetres, and it is
        // subtracted before the turn. For the thinnest-x case 22 mm becomes 0.022 - 0.002 = 0.020
        // and then moves to x; subtracting after the turn would give 0.022 - 0.001 = 0.021.
        layout.SetStlGeometry(&solid, 0.001, 0.002, 0.003, BuiltInUnits(), 0, c.layFlat);
        ASSERT_EQ(layout.facets.GetCount(), 1) << c.what;
        const TPolygonRecord& facet = layout.facets[0];
        // lastVertex is the index of the last vertex in use, not a count, so a triangle has 2.
        EXPECT_EQ(facet.lastVertex, 2) << c.what;
        EXPECT_TRUE(facet.vertices[0].EqualsWithin(c.firstVertex, 1e-15)) << c.what;
        EXPECT_EQ(facet.normal, c.normal) << c.what;
        EXPECT_EQ(layout.layFlat, c.layFlat) << c.what;
        EXPECT_EQ(layout.unit, 0) << c.what;
        EXPECT_EQ(layout.color, 0x123456u) << c.what;
        EXPECT_EQ(layout.approximationMode, 1) << c.what;
        EXPECT_EQ(layout.keepAllSpacings, 0) << c.what;
        EXPECT_EQ(layout.minimumSpacing, 0.002) << c.what;
        EXPECT_EQ(layout.defaultAccuracy, 1) << c.what; // within 0.1 of 1
        EXPECT_EQ(layout.edges.GetCount(), 3) << c.what;
    }
}

TEST(ImportedObject, TheSizeIsTheLargestVertexCoordinateAndTheAccuracyFlagFollowsItsDistanceFromOne)
{
    struct Case
    {
        double accuracy;
        int32_t defaultFlag;
    };
    // The distance counts on both sides of one: 1.09 and 0.91 are 0.09 away and set the flag,
    // while 1.2 is 0.2 away and does not.
    for (const Case c : {Case{1.09, 1}, Case{0.91, 1}, Case{1.2, 0}, Case{30, 0}}) {
        TStlSolid solid = Solid(BoxFacets({-1, -2, 3}, {4, 5, 6}), c.accuracy);
        CImportObjLayout layout;
        layout.SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 2, false);
        // The size is a coordinate and not an extent: along x the box runs from -1 to 4, which is
        // 5 long, yet the size is 4. The part of a solid below zero does not add to it.
        EXPECT_EQ(layout.size, (TPoint3d{4, 5, 6})) << c.accuracy;
        EXPECT_EQ(layout.defaultAccuracy, c.defaultFlag) << c.accuracy;
    }
    // Below zero on every axis: the size starts from 0.
    TStlSolid below = Solid(BoxFacets({-3, -3, -3}, {-1, -1, -1}));
    CImportObjLayout layout;
    layout.SetStlGeometry(&below, 0, 0, 0, BuiltInUnits(), 2, false);
    EXPECT_EQ(layout.size, (TPoint3d{0, 0, 0}));
}

TEST(ImportedObject, ASolidWithoutPropertiesLeavesTheObjectItsSolidBlockProperties)
{
    CImportObjLayout layout;
    // A raw pointer to the properties the layout made for itself, kept only to compare identities
    // after the geometry is set.
    CModelProps* own = layout.solidProps.Get();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetKindIndex(), kKindSBL);
    TStlSolid bare = Solid(BoxFacets({0, 0, 0}, {1, 1, 1}));
    layout.SetStlGeometry(&bare, 0, 0, 0, BuiltInUnits(), 2, false);
    EXPECT_EQ(layout.solidProps.Get(), own);

    // Properties of the solid are cloned, not shared.
    TStlSolid dense = Solid(BoxFacets({0, 0, 0}, {1, 1, 1}));
    auto props = fx::MakeRef<CProps_SBL>();
    props->SetDensity(2700);
    dense.props = props;
    // The same layout takes a second solid, so this also shows that properties brought by a solid
    // replace those already there.
    layout.SetStlGeometry(&dense, 0, 0, 0, BuiltInUnits(), 2, false);
    ASSERT_NE(layout.solidProps.Get(), props.Get());
    // The downcast is sound because the properties are a clone of the CProps_SBL given above.
    EXPECT_EQ(static_cast<CProps_SBL*>(layout.solidProps.Get())->GetDensity(), 2700);

    auto object = MakeImported(bare);
    const CCompObj* part = object->GetChildAt(0)->AsCompObj();
    ASSERT_TRUE(part);
    // The part and the layout hold the same properties object, not equal copies, so a change made
    // through one is seen through the other.
    EXPECT_EQ(part->GetProps(), object->GetImportLayout()->solidProps.Get());
    // Nothing for no solid.
    CImportObjLayout untouched;
    // layFlat is passed as true here so that the check below can tell that a null solid changes no
    // setting, not merely that it brings no facets.
    untouched.SetStlGeometry(nullptr, 0, 0, 0, BuiltInUnits(), 2, true);
    EXPECT_TRUE(untouched.facets.IsEmpty());
    EXPECT_FALSE(untouched.layFlat);
}

TEST(ImportedObject, FacetsWithANumberThatIsNotFiniteAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TStlSolid solid = Solid(BoxFacets({0, 0, 0}, {1, 1, 1}));
    TPolygonRecord badVertex = MakeFacet({0, 0, 0}, {inf, 0, 0}, {0, 1, 0});
    // The normal is replaced by a finite one, since a normal computed from an infinite vertex
    // would not be finite either. Only the check of the vertices can now reject this facet.
    badVertex.normal = {0, 0, 1};
    TPolygonRecord badNormal = MakeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The opposite case: all vertices are finite and a single component of the normal is not.
    badNormal.normal = {nan, 0, 1};
    solid.triangles.Add(badVertex);
    solid.triangles.Add(badNormal);
    auto object = MakeImported(solid);
    const CImportObjLayout& layout = *object->GetImportLayout();
    EXPECT_EQ(layout.facets.GetCount(), 12);
    // The bad facets have to be dropped before the size is taken, as the infinite vertex would
    // otherwise make the size along x infinite.
    EXPECT_EQ(layout.size, (TPoint3d{1, 1, 1}));
    for (int axis = 0; axis < 3; ++axis)
        for (const double x : layout.gridLines[axis]) {
            EXPECT_TRUE(std::isfinite(x));
        }
}

TEST(ImportedObject, EdgesAreKeptOnceAndTheDiagonalOfAFlatFaceIsHidden)
{
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1})));
    // 36 triangle edges: 12 cube edges drawn, 6 face diagonals hidden.
    ASSERT_EQ(object->GetSegmentCount(), 18);
    int hidden = 0;
    for (int32_t i = 0; i < object->GetSegmentCount(); ++i) {
        TSegmentRecord edge;
        object->GetSegment(i, edge);
        const TPoint3d d = edge.ends[1] - edge.ends[0];
        // Counts the axes along which the edge runs. A cube edge moves along one axis and a face
        // diagonal along two, so this separates them without any list of expected edges.
        const int axesMoved = (d.x != 0) + (d.y != 0) + (d.z != 0);
        // A non-zero flag marks a hidden edge. The two triangles beside a diagonal lie in one
        // plane, whereas those beside a cube edge meet at a right angle.
        EXPECT_EQ(edge.flag != 0, axesMoved == 2) << i;
        hidden += edge.flag != 0;
    }
    EXPECT_EQ(hidden, 6);
    EXPECT_EQ(object->GetFacetCount(), 12);
}

TEST(ImportedObject, AStoppedEdgePassKeepsWhatItFoundSoFar)
{
    // A dialog that stops the pass after its first few polls.
    class CStoppingRunner final : public IProgressRunner, public IProgressSink
    {
    public:
        int Run(const QString&, bool, const Worker& worker) override
        {
            // The worker runs synchronously inside Run with this object as its sink, so the edge
            // pass is over when Run returns. A worker that gives up is reported as stopped.
            return worker(*this) ? kProgressSucceeded : kProgressStopped;
        }
        void SetText(const QString&) override {}
        void SetPosition(int) override {}
        // The first three polls answer no and the fourth answers yes. The method is const in the
        // interface, which is why the counter is mutable.
        bool IsCancelled() const override { return ++polls > 3; }
        void EnableCancel() override {}
        void DisableCancel() override {}
        mutable int polls = 0;
    } runner;
    // Declared after the runner, so the scope ends before the runner it points to is destroyed.
    TServiceScope<IProgressRunner> scope(&runner);
    CImportObjLayout layout;
    // The facets are put in directly and BuildEdges is called by itself, so the polls counted by
    // the runner are those of the edge pass alone.
    layout.facets = BoxFacets({0, 0, 0}, {1, 1, 1});
    layout.BuildEdges();
    // Three edges searched: their duplicates are gone, nothing later was matched.
    EXPECT_GT(layout.edges.GetCount(), 18);
    EXPECT_LT(layout.edges.GetCount(), 36);
}

TEST(ImportedObjectGrid, AMetreCubeAtThirtyPercentHasQuarterLinesPrunedToItsOneBox)
{
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1}, 7)};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    // The cube comes in millimetres.
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1000, 1000, 1000}), 30), 0);
    ASSERT_EQ(voxeliser.calls, 1);
    for (int axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(voxeliser.lastLines[axis].size(), kQuarters.size()) << axis;
        for (size_t i = 0; i < kQuarters.size(); ++i) {
            // A tolerance is needed here because the coordinates went through the unit conversion,
            // which may leave a rounding error in the last digit.
            EXPECT_NEAR(voxeliser.lastLines[axis][i], kQuarters[i], 1e-15) << axis;
        }
    }
    EXPECT_EQ(voxeliser.lastFacets, 12);
    EXPECT_EQ(voxeliser.lastUnit, 0);
    EXPECT_EQ(voxeliser.lastMode, 0);
    EXPECT_EQ(voxeliser.lastAccuracy, 30.0);
    // The object's own lines give way to the solid's grid when they cannot hold it.
    EXPECT_EQ(voxeliser.lastFlags, IStlVoxeliser::kShowProgress | IStlVoxeliser::kOwnGridWhenRefused);
    EXPECT_FALSE(voxeliser.hadOuter);

    const CImportObjLayout& layout = *object->GetImportLayout();
    std::vector<double> lines[3];
    // The voxeliser was given five lines per axis, but the layout keeps only those on which a face
    // of a box lies. The single box has faces at 0 and 1, so 0.25, 0.5 and 0.75 go.
    object->GetGridLines(lines);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(lines[axis], (std::vector<double>{0, 1})) << axis;
    }
    ASSERT_EQ(layout.boxes.size(), 1u);
    EXPECT_EQ(layout.boxes[0].tag, 7);
    EXPECT_EQ(layout.mergeDirection, 2);
    EXPECT_EQ(layout.relativeVolumeError, 0.25);
    EXPECT_DOUBLE_EQ(layout.volume, 1.0);
    // accuracyUsed records the accuracy the present boxes were made with. A rebuild can compare it
    // with the current setting to decide whether they still hold.
    EXPECT_EQ(layout.accuracyUsed, 30);

    // Boxes are kept: a rebuild with the same settings asks nothing more, GetBoxes copies them.
    std::vector<TVoxelBox> boxes;
    object->GetBoxes(boxes);
    EXPECT_EQ(voxeliser.calls, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].box, TBox3d::FromPoints({0, 0, 0}, {1, 1, 1}));
    // A changed accuracy computes them again.
    static_cast<CImportObjLayout*>(object->GetLayoutForWrite())->accuracy = 60;
    object->Rebuild();
    EXPECT_EQ(voxeliser.calls, 2);
    EXPECT_EQ(voxeliser.lastLines[0], (std::vector<double>{0, 0.5, 1}));
}

TEST(ImportedObjectGrid, FeatureLinesComeFromAxisFacetsAndNearOnesMerge)
{
    struct Case
    {
        const char* what;
        double step;            // an inner x face at this height
        std::vector<double> x; // the feature lines along x
    };
    const Case cases[] = {
        {"a face at 0.3", 0.3, {0, 0.3, 1}},
        {"0.1 % above the bottom: the bottom goes", 0.001, {0.001, 1}},
        {"0.1 % below the top: it goes, the top stays", 0.999, {0, 1}},
    };
    // In each close pair the higher line survives: of 0 and 0.001 the line at 0.001 stays, and of
    // 0.999 and 1 the line at 1 stays. The top plane of the solid is thus kept, while the bottom
    // plane can move up slightly.
    for (const Case& c : cases) {
        CImportObjLayout layout;
        layout.facets = BoxFacets({0, 0, 0}, {1, 1, 1});
        // This facet lies in a plane of constant x, and its y and z coordinates are only 0 and 1.
        // It can add a line along x but leaves the expected lines along y unchanged.
        TPolygonRecord inner = MakeFacet({c.step, 0, 0}, {c.step, 1, 0}, {c.step, 1, 1});
        layout.facets.Add(inner);
        // A slanted facet gives no line.
        layout.facets.Add(MakeFacet({0.5, 0, 0}, {0.6, 1, 0}, {0.7, 0, 1}));
        std::vector<double> lines[3];
        layout.CollectFeatureLines(lines);
        EXPECT_EQ(lines[0], c.x) << c.what;
        EXPECT_EQ(lines[1], (std::vector<double>{0, 1})) << c.what;
    }
    // A normal whose other components are at most 1e-5 still counts as along its axis.
    CImportObjLayout nearly;
    nearly.facets = BoxFacets({0, 0, 0}, {1, 1, 1});
    TPolygonRecord tilted = MakeFacet({0, 0, 0.4}, {1, 0, 0.4}, {0, 1, 0.4});
    // Both small components sit exactly on the limit, one of them negative, so the limit itself is
    // included and magnitudes are what count.
    tilted.normal = {1e-5, -1e-5, 1};
    nearly.facets.Add(tilted);
    std::vector<double> lines[3];
    nearly.CollectFeatureLines(lines);
    EXPECT_EQ(lines[2], (std::vector<double>{0, 0.4, 1}));
}

TEST(ImportedObjectGrid, AccuracyBelowATenthIsATenthAndTheDefaultFlagMakesItOne)
{
    CVoxeliserDouble voxeliser;
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    struct Case
    {
        double accuracy;
        int32_t defaultFlag;
        size_t lines;
        double used;
    };
    // Steps of a tenth of a percent and of one percent divide the metre exactly: 1000 and 100
    // inner lines.
    for (const Case c : {Case{0.05, 0, 1002, 0.05}, Case{7, 1, 102, 1.0}}) {
        CImportObjLayout layout;
        layout.facets = BoxFacets({0, 0, 0}, {1, 1, 1});
        layout.accuracy = c.accuracy;
        layout.defaultAccuracy = c.defaultFlag;
        layout.RecomputeApproximation();
        EXPECT_EQ(voxeliser.lastLines[0].size(), c.lines) << c.accuracy;
        // The two corrections differ in what they store. The lower limit applies only to the grid
        // and leaves 0.05 in the layout, while the default flag overwrites the stored 7 with 1.
        EXPECT_EQ(layout.accuracy, c.used) << c.accuracy;
    }
}

TEST(ImportedObjectGrid, ModeTwoIsOneBoxOverTheGridAndHybridCellsHaveOnlyTheBoundingPlanes)
{
    CVoxeliserDouble voxeliser;
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    TStlSolid single = Solid(BoxFacets({0, 0, 0}, {1, 2, 3}), 30);
    single.approximationMode = 2;
    auto box = MakeImported(single);
    // Mode 2 needs only the bounding planes, so the box is made without asking the voxeliser. A
    // count of 0 after the geometry is set proves it.
    EXPECT_EQ(voxeliser.calls, 0);
    const CImportObjLayout& one = *box->GetImportLayout();
    ASSERT_EQ(one.boxes.size(), 1u);
    EXPECT_EQ(one.boxes[0].box, TBox3d::FromPoints({0, 0, 0}, {1, 2, 3}));
    EXPECT_EQ(one.boxes[0].tag, 0);
    EXPECT_EQ(one.gridLines[2], (std::vector<double>{0, 3}));
    // The volume of the solid, not 0: the part's mass and power density need it.
    EXPECT_DOUBLE_EQ(one.volume, 6.0);
    std::vector<TBox3d> cut;
    // Cutting follows the same rule as the approximation: in mode 2 the single box is answered
    // directly and the voxeliser is still not asked.
    box->CutVoxelBoxes(one.gridLines, cut);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(voxeliser.calls, 0);

    auto hybrid = fx::MakeRef<CImportObj>();
    // The flag has to be set before the geometry, because SetStlGeometry approximates straight
    // away. It also shows that taking over a solid does not reset the flag.
    static_cast<CImportObjLayout*>(hybrid->GetLayoutForWrite())->hybrid = 1;
    TStlSolid stepped = Solid(BoxFacets({0, 0, 0}, {1, 2, 3}), 30);
    // An inner face at x = 0.5 would give a feature line in an ordinary grid. With hybrid cells
    // the lines along x must still be only 0 and 1.
    stepped.triangles.Add(MakeFacet({0.5, 0, 0}, {0.5, 1, 0}, {0.5, 1, 1}));
    hybrid->SetStlGeometry(&stepped, 0, 0, 0, BuiltInUnits(), 2, false);
    const CImportObjLayout& cells = *hybrid->GetImportLayout();
    EXPECT_EQ(voxeliser.calls, 0);
    EXPECT_TRUE(cells.boxes.empty());
    EXPECT_EQ(cells.gridLines[0], (std::vector<double>{0, 1}));
    EXPECT_EQ(cells.gridLines[1], (std::vector<double>{0, 2}));
    // The added inner face does not change the volume. It stands upright, and a facet counts by
    // its area seen along z times its height, as the one-facet case of schema 0 shows. The top
    // gives 2 m2 x 3 m = 6 and the bottom at height 0 gives nothing.
    EXPECT_DOUBLE_EQ(cells.volume, 6.0);
    // cut still holds the one box from the mode-2 object, so the empty result also shows that the
    // output is cleared and not appended to.
    hybrid->CutVoxelBoxes(cells.gridLines, cut);
    EXPECT_TRUE(cut.empty());

    // Approximated anew with hybrid cells, the single box goes.
    auto* switched = static_cast<CImportObjLayout*>(box->GetLayoutForWrite());
    switched->hybrid = 1;
    switched->RecomputeApproximation();
    EXPECT_TRUE(switched->boxes.empty());
}

TEST(ImportedObjectGrid, ANewObjectWhoseVoxelisationFailsHasNoBoxesARebuildKeepsItsOwnAndEachTriesAgain)
{
    // No voxeliser double is installed at this point, and that counts as a failed voxelisation.
    // The volume comes from the facets and is therefore right even without boxes.
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30));
    const CImportObjLayout& layout = *object->GetImportLayout();
    EXPECT_TRUE(layout.boxes.empty());
    EXPECT_DOUBLE_EQ(layout.volume, 1.0);
    std::vector<TBox3d> cut;
    object->CutVoxelBoxes(layout.gridLines, cut);
    EXPECT_TRUE(cut.empty());
    ASSERT_EQ(object->GetChildCount(), 1); // the part is there all the same

    CVoxeliserDouble voxeliser;
    voxeliser.succeed = false;
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    object->Rebuild();
    EXPECT_EQ(voxeliser.calls, 1);
    // Nothing has changed since the last rebuild, yet the voxeliser is asked again. A failure must
    // not be recorded as finished work, or an object without boxes would stay that way.
    object->Rebuild();
    EXPECT_EQ(voxeliser.calls, 2);
    EXPECT_TRUE(layout.boxes.empty());
    voxeliser.succeed = true;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1})};
    object->Rebuild();
    EXPECT_EQ(layout.boxes.size(), 1u);
    // Cutting on the grid's own lines asks the voxeliser with those lines.
    const std::vector<double> grid[3] = {{0, 0.5, 1}, {0, 1}, {-1, 0, 1, 2}};
    object->CutVoxelBoxes(grid, cut);
    EXPECT_EQ(voxeliser.lastLines[2], grid[2]);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], TBox3d::FromPoints({0, 0, 0}, {1, 1, 1}));

    // Outside an import, a rebuild at another accuracy whose voxelisation gives up (a Cancel)
    // keeps the boxes and lines the object had, and the next rebuild tries again.
    const std::vector<double> lines[3] = {layout.gridLines[0], layout.gridLines[1], layout.gridLines[2]};
    auto* changed = static_cast<CImportObjLayout*>(object->GetLayoutForWrite());
    changed->defaultAccuracy = 0;
    changed->accuracy = 5;
    voxeliser.succeed = false;
    const int calls = voxeliser.calls;
    object->Rebuild();
    EXPECT_EQ(voxeliser.calls, calls + 1);
    // The layout is fetched again after write access and a rebuild, so the checks see what the
    // object holds now.
    const CImportObjLayout& kept = *object->GetImportLayout();
    ASSERT_EQ(kept.boxes.size(), 1u);
    EXPECT_EQ(kept.boxes[0].box, TBox3d::FromPoints({0, 0, 0}, {1, 1, 1}));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(kept.gridLines[axis], lines[axis]) << axis;
    }
    EXPECT_EQ(kept.mergeDirection, 2);
    voxeliser.succeed = true;
    voxeliser.answer = {Voxel({0, 0, 0}, {0.5, 1, 1}), Voxel({0.5, 0, 0}, {1, 1, 1})};
    // The settings are the same as in the failed attempt, so this call is made only if that
    // attempt left no mark of having been completed at accuracy 5.
    object->Rebuild();
    EXPECT_EQ(voxeliser.calls, calls + 2);
    EXPECT_EQ(object->GetImportLayout()->boxes.size(), 2u);
}

TEST(ImportedObjectGrid, AFlatSolidAndAnEmptyOneGiveFiniteLines)
{
    CVoxeliserDouble voxeliser;
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    // A square in z = 0: a zero extent along z gives step 0 and no inner lines there.
    TTriangleArray square;
    // The two triangles give the solid no thickness, so the extent along z from which the step is
    // worked out is 0. Dividing by that step would give lines that are not finite.
    square.Add(MakeFacet({0, 0, 0}, {1, 0, 0}, {1, 1, 0}));
    square.Add(MakeFacet({0, 0, 0}, {1, 1, 0}, {0, 1, 0}));
    CImportObjLayout flat;
    flat.facets = square;
    flat.accuracy = 30;
    flat.defaultAccuracy = 0;
    flat.RecomputeApproximation();
    EXPECT_EQ(voxeliser.lastLines[0], (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    for (const double z : voxeliser.lastLines[2]) {
        EXPECT_EQ(z, 0.0);
    }
    // Repeated lines at 0 are tolerated along the flat axis. What matters is that they are few and
    // finite, so the limit is an upper bound and not an exact count.
    EXPECT_LE(voxeliser.lastLines[2].size(), 4u);

    // A stored accuracy that is no number is taken as 1 %.
    CImportObjLayout unknown;
    unknown.facets = BoxFacets({0, 0, 0}, {1, 1, 1});
    // Comparisons with NaN are false, so a lower limit alone might let it through to the line
    // count. The expected 102 lines are 100 inner ones at 1 % plus the two bounding planes.
    unknown.accuracy = std::numeric_limits<double>::quiet_NaN();
    unknown.defaultAccuracy = 0;
    unknown.RecomputeApproximation();
    EXPECT_EQ(voxeliser.lastLines[0].size(), 102u);

    // No facets: no lines, no boxes and no question to the voxeliser.
    const int before = voxeliser.calls;
    CImportObjLayout empty;
    empty.RecomputeApproximation();
    EXPECT_EQ(voxeliser.calls, before);
    for (const std::vector<double>& lines : empty.gridLines) {
        EXPECT_TRUE(lines.empty());
    }
    // Mode 2 builds its box from the bounding planes. Without facets there are none, and the
    // result has to be no box instead of one with meaningless corners.
    empty.approximationMode = 2;
    empty.RecomputeApproximation();
    EXPECT_TRUE(empty.boxes.empty());
}

TEST(ImportedObject, ItsOnePartCarriesNameDescriptionPropertiesColourSizeAndVolume)
{
    TStlSolid solid = Solid(BoxFacets({0, 0, 0}, {0.1, 0.2, 0.3}));
    solid.color = 0x00FF8040;
    auto object = fx::MakeRef<CImportObj>();
    object->SetName("Bracket");
    object->SetDescription("from Bracket.stl");
    EXPECT_FALSE(object->HasFlags(kNodeSizeFixed));
    object->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 2, false);
    ASSERT_EQ(object->GetChildCount(), 1);
    EXPECT_EQ(object->GetGeneratedCount(), 1);
    EXPECT_TRUE(object->HasFlags(kNodeNoDisassemble));
    const CCompObj* part = object->GetChildAt(0)->AsCompObj();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetName(), "Bracket");
    EXPECT_EQ(part->GetDescription(), "from Bracket.stl");
    EXPECT_EQ(part->GetKindIndex(), kKindSBL);
    EXPECT_EQ(part->GetShapeIndex(), kShapeArbitrary);
    EXPECT_TRUE(part->GetSize().EqualsWithin({0.1, 0.2, 0.3}, 1e-15));
    EXPECT_EQ(part->GetVisualProps()->GetColor(), 0x00FF8040u);
    EXPECT_TRUE(part->HasFlags(kNodeCustomLook | kNodeGenerated2));
    EXPECT_TRUE(part->HasFlags(CParametricObj::kGeneratedChildFlags));
    // 0.1 x 0.2 x 0.3 = 0.006 m3. No voxeliser double is installed in this test, so the volume of
    // the part's shape does not depend on boxes.
    EXPECT_NEAR(part->GetShape()->GetVolume(), 0.006, 1e-15);
    EXPECT_TRUE(object->GetSize().EqualsWithin({0.1, 0.2, 0.3}, 1e-15));
    EXPECT_EQ(object->GetIconIndex(), 58);
    EXPECT_EQ(object->GetEditKey(), 1718u);
    EXPECT_FALSE(object->HasLiveLayout());
    // A rebuild reuses the part.
    const CNodeObj* first = object->GetChildAt(0);
    object->SetName("Renamed");
    object->Rebuild();
    // The part is updated in place. A pointer to it therefore stays valid across a rebuild, and
    // only its contents, such as the name, change.
    EXPECT_EQ(object->GetChildAt(0), first);
    EXPECT_EQ(first->GetName(), "Renamed");
}

TEST(ImportedObject, ThePartsLookEditedInAPlainColourBecomesTheLayoutsUnlessTextured)
{
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1})));
    CCompObj* part = object->GetChildAt(0)->AsCompObj();
    // The look of the part is changed first and the object told afterwards. The colour reaches the
    // layout only through this notification, and it is the layout's colour that the generated part
    // is given.
    part->GetVisualProps()->SetColor(0x0000FF);
    object->NotifyLayoutChildVisual(*part);
    EXPECT_EQ(object->GetImportLayout()->color, 0x0000FFu);

    // A per-face look without a texture is still a colour.
    auto faced = fx::MakeRef<CVisualPropsFaced>(0x00FF00u);
    faced->SetFaceColor(0, 0, 0x00FF00);
    part->SetVisualProps(faced.Get());
    object->NotifyLayoutChildVisual(*part);
    EXPECT_EQ(object->GetImportLayout()->color, 0x00FF00u);

    // Textured looks, whole or on one face, leave the colour.
    const fx::RefPtr<ITexture> texture = GetTextureServices().FindTexture("Library/Wood");
    auto whole = fx::MakeRef<CVisualPropsSolid>(0xFF0000u);
    whole->SetTexture(texture.Get(), 0);
    auto oneFace = fx::MakeRef<CVisualPropsFaced>(0xFF0000u);
    oneFace->SetFaceTexture(2, 1, texture.Get(), 0);
    // Both casts go to the common base, since the elements of a braced list must have one type for
    // the loop to deduce it. The looks are red, so a colour taken over by mistake would replace
    // the green set above.
    for (CVisualProps* look : {static_cast<CVisualProps*>(whole.Get()), static_cast<CVisualProps*>(oneFace.Get())}) {
        part->SetVisualProps(look);
        object->NotifyLayoutChildVisual(*part);
        EXPECT_EQ(object->GetImportLayout()->color, 0x00FF00u);
    }
}

TEST(ImportedObject, CopyPropsFromSharesThePropertiesAndTakesColourAndApproximationSettings)
{
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1})};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    TStlSolid from = Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30);
    from.color = 0x111111;
    from.keepAllSpacings = 0;
    from.minimumSpacing = 0.05;
    auto source = MakeImported(from);
    auto target = MakeImported(Solid(BoxFacets({0, 0, 0}, {2, 2, 2})));
    // Counted after both objects are made, as each has already asked the voxeliser once while
    // being built.
    const int before = voxeliser.calls;
    target->CopyPropsFrom(source.Get());
    const CImportObjLayout& got = *target->GetImportLayout();
    // The same object is shared here, unlike in a clone, where the properties are copied. Editing
    // them afterwards affects source and target alike.
    EXPECT_EQ(got.solidProps.Get(), source->GetImportLayout()->solidProps.Get());
    EXPECT_EQ(got.color, 0x111111u);
    EXPECT_EQ(got.keepAllSpacings, 0);
    EXPECT_EQ(got.minimumSpacing, 0.05);
    EXPECT_EQ(got.accuracy, 30);
    // The flag has to come along with the accuracy. The target's own solid had accuracy 1 and so a
    // flag of 1, and keeping that would turn the copied 30 back into 1.
    EXPECT_EQ(got.defaultAccuracy, 0);
    EXPECT_EQ(got.size, (TPoint3d{2, 2, 2})); // its own geometry
    EXPECT_EQ(voxeliser.calls, before + 1);   // rebuilt with the new settings
    EXPECT_EQ(target->GetChildAt(0)->AsCompObj()->GetProps(), got.solidProps.Get());
    EXPECT_EQ(target->GetChildAt(0)->AsCompObj()->GetVisualProps()->GetColor(), 0x111111u);

    // From anything else nothing changes.
    auto plain = fx::MakeRef<CGroupObj>();
    target->CopyPropsFrom(plain.Get());
    target->CopyPropsFrom(nullptr);
    EXPECT_EQ(got.color, 0x111111u);
}

TEST(ImportedObject, CopiesCloneThePropertiesAndEqualityIgnoresTheApproximation)
{
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1})};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30));
    // Clone hands over a new object as a plain pointer, and the RefPtr takes charge of releasing
    // it.
    const fx::RefPtr<CNodeObj> copy(object->Clone());
    const auto* imported = dynamic_cast<const CImportObj*>(copy.Get());
    ASSERT_TRUE(imported);
    const CImportObjLayout& a = *object->GetImportLayout();
    const CImportObjLayout& b = *imported->GetImportLayout();
    EXPECT_NE(a.solidProps.Get(), b.solidProps.Get());
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(b.boxes.size(), 1u);
    EXPECT_EQ(b.mergeDirection, 2);
    EXPECT_EQ(b.accuracyUsed, 30);
    // The part in the copy must point to the copy's own properties. Still pointing to the
    // original's would let an edit of one object change the other.
    EXPECT_EQ(imported->GetChildAt(0)->AsCompObj()->GetProps(), b.solidProps.Get());
    EXPECT_TRUE(NodeTreesEqual(copy.Get(), object.Get()));

    struct Edit
    {
        const char* what;
        bool equal;
        void (*edit)(CImportObjLayout&);
    };
    // Entries marked true are fields IsEqual ignores: the approximation mode, unit, spacing
    // settings, grid lines and boxes. Accuracy, grid tolerance, the default flag and the hybrid
    // flag do count, although they also steer the grid.
    const Edit edits[] = {
        {"mode", true, [](CImportObjLayout& l) { l.approximationMode = 2; }},
        {"unit", true, [](CImportObjLayout& l) { l.unit = 3; }},
        {"minimum spacing", true, [](CImportObjLayout& l) { l.minimumSpacing = 1; }},
        {"keep-all", true, [](CImportObjLayout& l) { l.keepAllSpacings = 0; }},
        {"grid lines", true, [](CImportObjLayout& l) { l.gridLines[0].clear(); }},
        {"boxes", true, [](CImportObjLayout& l) { l.boxes.clear(); }},
        {"size", false, [](CImportObjLayout& l) { l.size.y = 3; }},
        {"colour", false, [](CImportObjLayout& l) { l.color = 1; }},
        {"properties", false, [](CImportObjLayout& l) { static_cast<CProps_SBL*>(l.solidProps.Get())->SetDensity(1); }},
        {"accuracy", false, [](CImportObjLayout& l) { l.accuracy = 2; }},
        {"grid tolerance", false, [](CImportObjLayout& l) { l.gridTolerance = 1; }},
        {"default accuracy", false, [](CImportObjLayout& l) { l.defaultAccuracy = 1; }},
        {"lay flat", false, [](CImportObjLayout& l) { l.layFlat = true; }},
        {"hybrid", false, [](CImportObjLayout& l) { l.hybrid = 1; }},
        {"volume", false, [](CImportObjLayout& l) { l.volume = 2; }},
        {"a facet", false, [](CImportObjLayout& l) { l.facets[3].vertices[1].x = 0.5; }},
        {"a facet less", false, [](CImportObjLayout& l) { l.facets.RemoveAt(0); }},
        {"an edge's mark", false, [](CImportObjLayout& l) { l.edges[0].flag ^= 1; }},
    };
    for (const Edit& e : edits) {
        // Each edit works on a fresh copy, so the cases do not build on each other. The copy has
        // its own properties object; if it were shared, the density edit would change both sides
        // and the two would still compare equal.
        CImportObjLayout edited(a);
        e.edit(edited);
        EXPECT_EQ(a.IsEqual(edited), e.equal) << e.what;
    }
    CObjLayout other;
    EXPECT_FALSE(a.IsEqual(other));
}

namespace {

// One facet: the tag, then per axis the normal and the four vertices.
Bytes& FacetBytes(Bytes& b, const TPolygonRecord& f)
{
    // Coordinates are grouped by axis: the x of the normal, then the x of all four vertices, then
    // the same for y and z. A triangle stores its unused fourth vertex too, so a facet takes 4 + 3
    // x 5 x 8 = 124 bytes.
    b.i32(f.lastVertex);
    for (int axis = 0; axis < 3; ++axis) {
        b.f64(f.normal[axis]);
        for (const TPoint3d& v : f.vertices)
            b.f64(v[axis]);
    }
    return b;
}

// A right triangle of 0.5 m2 at height 0.5 with a unit normal along +z. These numbers give the
// volume of 0.25 expected from schema 0.
const TPolygonRecord kFacet = [] {
    TPolygonRecord f = MakeFacet({0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5});
    f.normal = {0, 0, 1};
    return f;
}();

// The layout's fields as each schema stores them: no properties, one facet, one hidden edge;
// schemas 4 and 5 one line per axis and one box.
Bytes LayoutBytes(unsigned schema, const TPolygonRecord& facet = kFacet, int32_t keepAll = 1)
{
    Bytes b;
    b.newClass(schema, "CImportObjLayout").newClass(0, "CObjLayout");
    // Size, colour, and a zero object tag that stands for no properties.
    b.f64(1).f64(1).f64(0.5).i32(0x336699).u16(0);
    b.i32(1).i32(2).i32(keepAll).f64(0.001);
    b.i32(1);
    FacetBytes(b, facet);
    // One edge: its flag as a single byte, then the two end points one after the other. Unlike a
    // facet, an edge is not grouped by axis.
    b.i32(1).u8(1).f64(0).f64(0).f64(0.5).f64(1).f64(0).f64(0.5);
    b.f64(5).i32(0);
    // Schemas before 3 hold an integer here that loading discards. It must still be read, or the
    // fields after it would be taken from the wrong position.
    if (schema < 3)
        b.i32(-7); // dropped
    // From here on each schema adds to the one before. The conditions are cumulative and must stay
    // in this order, which is the order in the file.
    if (schema >= 1)
        b.f64(0.75);
    if (schema >= 2)
        b.u8(1);
    if (schema >= 3)
        b.f64(0.002);
    if (schema >= 4) {
        // For each axis a count and then the lines. The box list follows with its own count, and
        // each box has its tag before the two corners.
        b.i32(1).f64(0).i32(1).f64(0.5).i32(1).f64(1);
        b.i32(1).i32(9).f64(0).f64(0).f64(0).f64(1).f64(1).f64(0.5);
    }
    if (schema >= 5)
        b.i32(1);
    return b;
}

// The object read goes into a RefPtr, so a load that succeeds against expectation releases it.
// Reading through the base class leaves the stored class name to decide what is created.
const auto kReadLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };

} // namespace

TEST(ImportedObjectArchive, TheLayoutIsStoredAsExactBytes)
{
    CImportObjLayout layout;
    // A new layout has properties of its own. They are removed because the expected bytes contain
    // the empty object tag.
    layout.solidProps = nullptr;
    layout.size = {1, 1, 0.5};
    layout.color = 0x336699;
    layout.approximationMode = 1;
    layout.unit = 2;
    layout.minimumSpacing = 0.001;
    layout.facets.Add(kFacet);
    layout.edges.Add(TSegmentRecord{{{0, 0, 0.5}, {1, 0, 0.5}}, 1});
    layout.accuracy = 5;
    layout.defaultAccuracy = 0;
    layout.volume = 0.75;
    layout.layFlat = true;
    layout.gridTolerance = 0.002;
    layout.gridLines[0] = {0};
    layout.gridLines[1] = {0.5};
    layout.gridLines[2] = {1};
    layout.boxes = {Voxel({0, 0, 0}, {1, 1, 0.5}, 9)};
    layout.hybrid = 1;
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(LayoutBytes(5)));
    auto read = ReadAll<CImportObjLayout>(LayoutBytes(5));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    // Writing the loaded layout again checks what IsEqual leaves out, such as the mode, the unit,
    // the grid lines and the boxes.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(LayoutBytes(5)));
}

TEST(ImportedObjectArchive, EachSchemaLoadsWhatItHoldsAndDefaultsTheRest)
{
    struct Case
    {
        unsigned schema;
        double volume;
        bool layFlat;
        double tolerance;
        size_t boxes;
        int32_t hybrid;
    };
    // Schema 0 computes the volume of its one facet, 0.5 m2 at height 0.5; the others read 0.75.
    const Case cases[] = {
        {0, 0.25, false, 1e-4, 0, 0},  {1, 0.75, false, 1e-4, 0, 0}, {2, 0.75, true, 1e-4, 0, 0},
        {3, 0.75, true, 0.002, 0, 0}, {4, 0.75, true, 0.002, 1, 0}, {5, 0.75, true, 0.002, 1, 1},
    };
    for (const Case& c : cases) {
        // keepAllSpacings is stored as 0 here, so the 1 expected below can only have been set by
        // the load.
        auto read = ReadAll<CImportObjLayout>(LayoutBytes(c.schema, kFacet, 0));
        ASSERT_TRUE(read) << c.schema;
        EXPECT_DOUBLE_EQ(read->volume, c.volume) << c.schema;
        EXPECT_EQ(read->layFlat, c.layFlat) << c.schema;
        EXPECT_EQ(read->gridTolerance, c.tolerance) << c.schema;
        EXPECT_EQ(read->boxes.size(), c.boxes) << c.schema;
        // The number of boxes serves for the lines as well, since the bytes hold one line per axis
        // and one box from schema 4 on and neither before that.
        EXPECT_EQ(read->gridLines[1].size(), c.boxes) << c.schema;
        EXPECT_EQ(read->hybrid, c.hybrid) << c.schema;
        // Whatever was stored, every spacing is kept after a load; the accuracy read is the one used.
        EXPECT_EQ(read->keepAllSpacings, 1) << c.schema;
        EXPECT_EQ(read->accuracyUsed, 5) << c.schema;
        // With every spacing kept, the stored minimum of 0.001 is not in force, and the value in
        // use is 0.
        EXPECT_EQ(read->minimumSpacingUsed, 0) << c.schema;
        EXPECT_EQ(read->facets.GetCount(), 1) << c.schema;
        ASSERT_EQ(read->edges.GetCount(), 1) << c.schema;
        EXPECT_EQ(read->edges[0].flag, 1) << c.schema;
        EXPECT_EQ(read->solidProps.Get(), nullptr) << c.schema;
        if (c.boxes) {
            EXPECT_EQ(read->boxes[0].tag, 9);
        }
    }
    // A schema-2 object computes its boxes at its first rebuild.
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 0.5})};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    auto old = ReadAll<CImportObjLayout>(LayoutBytes(2));
    CImportObj object;
    // The object holds the same layout that old points to, so the boxes made by the rebuild can be
    // read through old. Accuracy and accuracyUsed are both 5 after the load, so the missing boxes
    // alone are reason enough to compute.
    object.SetLayout(old.Get());
    object.Rebuild();
    EXPECT_EQ(voxeliser.calls, 1);
    EXPECT_EQ(old->boxes.size(), 1u);
    // The part keeps its own properties when the file gave the layout none.
    ASSERT_EQ(object.GetChildCount(), 1);
    EXPECT_TRUE(object.GetChildAt(0)->AsCompObj()->GetProps());
    // The default-accuracy flag replaces any stored accuracy by exactly 1.
    Bytes flagged = LayoutBytes(5);
    QByteArray bytes = flagged;
    // The accuracy and its flag are searched for together as twelve bytes, and only the flag is
    // altered. The stored accuracy stays 5, so the 1.0 read back must come from the flag.
    const QByteArray accuracyAndFlag = Bytes().f64(5).i32(0);
    bytes.replace(bytes.indexOf(accuracyAndFlag), accuracyAndFlag.size(), Bytes().f64(5).i32(1).bytes());
    auto one = ReadAll<CImportObjLayout>(bytes);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->accuracy, 1.0);
}

TEST(ImportedObjectArchive, FacetsThatAreNotFiniteAreDroppedOnLoad)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TPolygonRecord nanNormal = kFacet;
    nanNormal.normal.y = nan;
    TPolygonRecord infVertex = kFacet;
    infVertex.vertices[2].x = std::numeric_limits<double>::infinity();
    for (const TPolygonRecord& bad : {nanNormal, infVertex}) {
        auto read = ReadAll<CImportObjLayout>(LayoutBytes(5, bad));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->facets.IsEmpty());
    }
    // In schema 0 the volume is computed while loading, so the bad facet has to be gone by then.
    // The result is 0, neither the 0.25 of the sound facet nor a value that is not a number.
    auto zero = ReadAll<CImportObjLayout>(LayoutBytes(0, nanNormal));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->volume, 0.0); // the volume counts only the facets kept
}

TEST(ImportedObjectArchive, DamagedLayoutsAreRefusedWithTheirCause)
{
    const QByteArray good = LayoutBytes(5);
    // Overwrites the four bytes of a count at the start of the marker and leaves the rest as it
    // was. The values after the count are in the marker only to find the right place.
    const auto withCountAt = [&](const QByteArray& marker, int32_t count) {
        QByteArray bytes = good;
        const qsizetype at = bytes.indexOf(marker);
        EXPECT_GE(at, 0);
        bytes.replace(at, 4, Bytes().i32(count).bytes());
        return bytes;
    };
    // The first grid-line count and the box count (followed by their distinctive values).
    const QByteArray lineCount = Bytes().i32(1).f64(0).i32(1).f64(0.5);
    const QByteArray boxCount = Bytes().i32(1).i32(9);
    const TDamagedInput inputs[] = {
        {"schema 6", Bytes().newClass(6, "CImportObjLayout"), CArchiveException::badSchema},
        {"a node for the base", Bytes().newClass(5, "CImportObjLayout").newClass(3, "CNodeObj"),
         CArchiveException::badClass},
        {"a look for the properties",
         Bytes().newClass(5, "CImportObjLayout").newClass(0, "CObjLayout").f64(1).f64(1).f64(1).i32(0).newClass(0, "CVisualProps"),
         CArchiveException::badClass},
        {"grid lines past the end", withCountAt(lineCount, 0x10000000), CArchiveException::endOfFile},
        {"a negative line count", withCountAt(lineCount, -1), CArchiveException::genericException},
        {"boxes past the end", withCountAt(boxCount, 0x7FFFFFFF), CArchiveException::endOfFile},
        {"a negative box count", withCountAt(boxCount, -2), CArchiveException::genericException},
    };
    // A count that is too large and one that is negative fail differently: the first runs out of
    // data, and the second is refused as a value.
    ExpectLoadCauses(inputs, kReadLayout);
    ExpectEveryCutEndsEarly(good, kReadLayout);
    // The oldest schema is cut as well because its tail is different: it ends with the discarded
    // integer and has no volume, lines or boxes.
    ExpectEveryCutEndsEarly(LayoutBytes(0), kReadLayout);
}

TEST(ImportedObjectArchive, AnObjectStoredLoadedAndStoredAgainGivesTheSameBytes)
{
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1}, 3)};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30), 0);
    const QByteArray first = WriteAll(object.Get());
    auto read = ReadAll<CImportObj>(first);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*object->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(read.Get(), object.Get()));
    // Checked separately because IsEqual pays no attention to boxes.
    EXPECT_EQ(read->GetImportLayout()->boxes.size(), 1u);
    // The boxes came with the file: a rebuild asks the voxeliser nothing.
    const int calls = voxeliser.calls;
    read->Rebuild();
    EXPECT_EQ(voxeliser.calls, calls);
    EXPECT_EQ(read->GetChildAt(0)->AsCompObj()->GetProps(), read->GetImportLayout()->solidProps.Get());
    // Compared after the rebuild, so this also shows that rebuilding a freshly loaded object
    // alters nothing that is stored.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));

    const TDamagedInput inputs[] = {
        {"object schema 1", Bytes().newClass(1, "CImportObj"), CArchiveException::badSchema},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CNodeObj> o(ReadObjectOf<CNodeObj>(ar)); });
}

TEST(ImportedObject, RegenerateReportsToTheUpdatersDialogAndOpensNoneOfItsOwn)
{
    class CRecordingRunner final : public IProgressRunner, public IProgressSink
    {
    public:
        int Run(const QString&, bool, const Worker& worker) override
        {
            // Counts the dialogs opened. Each object opening its own would make this more than
            // one.
            ++runs;
            return worker(*this) ? kProgressSucceeded : kProgressFailed;
        }
        void SetText(const QString& text) override { texts << text; }
        void SetPosition(int) override {}
        bool IsCancelled() const override { return false; }
        void EnableCancel() override {}
        void DisableCancel() override {}
        int runs = 0;
        QStringList texts;
    } runner;
    auto root = fx::MakeRef<CGroupObj>();
    // Both objects are made before the voxeliser scope below opens, so they have no boxes yet and
    // the update has work to do for each.
    auto first = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30));
    auto second = MakeImported(Solid(BoxFacets({0, 0, 0}, {2, 1, 1}), 30));
    root->AddChild(first);
    root->AddChild(second);

    // A voxeliser that notes what the layout being rebuilt shows.
    class CCheckingVoxeliser final : public IStlVoxeliser
    {
    public:
        bool Voxelise(const TTriangleArray&, int32_t, const std::vector<double>[3], int32_t, double, uint32_t,
                      const TImportProgress* outer, TVoxelResult& result) override
        {
            // A missing outer progress is noted as a default record, so the list still has one
            // entry for each call and the checks below would fail on its contents.
            seen.push_back(outer ? *outer : TImportProgress());
            result.boxes = {Voxel({0, 0, 0}, {1, 1, 1})};
            return true;
        }
        std::vector<TImportProgress> seen;
    } voxeliser;
    TServiceScope<IStlVoxeliser> voxeliserScope(&voxeliser);
    TServiceScope<IProgressRunner> runnerScope(&runner);
    RebuildImportedObjects(root.Get());
    EXPECT_EQ(runner.runs, 1);
    ASSERT_EQ(voxeliser.seen.size(), 2u);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(voxeliser.seen[i].count, 2);
        EXPECT_EQ(voxeliser.seen[i].index, i);
        // The runner has two base classes, so its address as a sink can differ from its address as
        // a runner. The cast makes the comparison use the sink part.
        EXPECT_EQ(voxeliser.seen[i].sink, static_cast<IProgressSink*>(&runner));
        EXPECT_EQ(voxeliser.seen[i].text, QStringLiteral("Updating imported geometry - 0%"));
    }
    for (const CImportObj* object : {first.Get(), second.Get()}) {
        // Busy and done are states the update leaves in the layout. Busy must be cleared for each
        // object once its turn is over.
        EXPECT_FALSE(object->GetImportLayout()->IsBusy());
        EXPECT_TRUE(object->GetImportLayout()->IsDone());
        EXPECT_EQ(object->GetImportLayout()->boxes.size(), 1u);
    }
    EXPECT_EQ(runner.texts.back(), QStringLiteral("Done."));
}

TEST(ImportedObject, TheGridAndTheUpdaterReachItThroughTheInstalledServices)
{
    // No scope in this test installs these two services, so their slots must already be filled
    // when the test starts.
    const IGridLayoutServices* grid = TServiceSlot<IGridLayoutServices>::Get();
    IImportedObjectServices* updater = TServiceSlot<IImportedObjectServices>::Get();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(updater);
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {1, 1, 1})};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    auto object = MakeImported(Solid(BoxFacets({0, 0, 0}, {1, 1, 1}), 30));
    const CNodeObj* part = object->GetChildAt(0);
    EXPECT_TRUE(grid->IsImportedObject(object.Get()));
    EXPECT_TRUE(updater->IsImportedObject(object.Get()));
    EXPECT_FALSE(grid->IsImportedObject(part));
    EXPECT_TRUE(grid->RendersItself(object.Get()));
    EXPECT_EQ(grid->GetFacetCount(object.Get()), 12);
    EXPECT_FALSE(grid->IsBlower(object.Get()));
    // The planes are asked for by the part, in the object's own axes.
    std::vector<double> planes[3];
    // The question is answered for the generated part and refused for the object itself, which is
    // the opposite of IsImportedObject above.
    ASSERT_TRUE(grid->GetImportedObjectPlanes(part, planes));
    EXPECT_EQ(planes[1], (std::vector<double>{0, 1}));
    EXPECT_FALSE(grid->GetImportedObjectPlanes(object.Get(), planes));
    EXPECT_EQ(grid->GetLayoutProps(object.Get()), object->GetImportLayout()->solidProps.Get());
    std::vector<TBox3d> boxes;
    const std::vector<double> lines[3] = {{0, 1}, {0, 1}, {0, 1}};
    grid->CutVoxelBoxes(object.Get(), lines, boxes);
    EXPECT_EQ(boxes.size(), 1u);

    CGroupObj plain;
    EXPECT_FALSE(grid->IsImportedObject(&plain));
    EXPECT_FALSE(updater->IsImportedObject(&plain));
    EXPECT_EQ(grid->GetLayoutProps(&plain), nullptr);
    // boxes still holds the one cut above, so a node of another kind must clear the list and not
    // just leave it alone.
    grid->CutVoxelBoxes(&plain, lines, boxes);
    EXPECT_TRUE(boxes.empty());
}

namespace {

class ImportedObjectProject : public fxtest::EditingTest
{
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so assert that a save succeeded before
    // comparing what was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(ImportedObjectProject, AProjectWithAnImportedObjectOpensWithItAndSavesBackTheSameBytes)
{
    CVoxeliserDouble voxeliser;
    voxeliser.answer = {Voxel({0, 0, 0}, {0.5, 0.5, 0.5}, 4)};
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    // Held by a plain pointer until AddChild takes it in a RefPtr. The document keeps it alive
    // after that, which the comparison with the reopened object relies on.
    auto* imported = new CImportObj;
    imported->SetName("Bracket");
    TStlSolid solid = Solid(BoxFacets({0, 0, 0}, {500, 500, 500}), 30);
    imported->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 0, false);
    // The object is moved away from the origin after its geometry is set, so the saved project
    // also carries a frame that is not the default one.
    imported->GetFrame().translation = {0.1, 0.1, 0.1};
    Interior()->AddChild(fx::RefPtr<CNodeObj>(imported));
    QTemporaryDir dir;
    const QString path = dir.filePath("bracket.hqd");
    ASSERT_TRUE(doc.DoSave(path));

    CFernixDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    auto* read = dynamic_cast<CImportObj*>(fxtest::FindNamedNode(reopened.GetPackageRoot(), "Bracket"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*imported->GetLayout()));
    EXPECT_EQ(read->GetImportLayout()->boxes.size(), 1u);
    EXPECT_EQ(read->GetFacetCount(), 12);
    ASSERT_EQ(read->GetChildCount(), 1);
    EXPECT_EQ(read->GetChildAt(0)->AsCompObj()->GetProps(), read->GetImportLayout()->solidProps.Get());
    // The count is taken after the first reopening. The check at the end therefore covers the
    // second save, the second load and the third save.
    const int calls = voxeliser.calls;
    const QString again = dir.filePath("again.hqd");
    ASSERT_TRUE(reopened.SaveToFile(again));
    CFernixDoc third;
    ASSERT_TRUE(third.LoadFromFile(again));
    const QString thirdPath = dir.filePath("third.hqd");
    ASSERT_TRUE(third.SaveToFile(thirdPath));
    // The second and third files are compared with each other. What is shown is that a project
    // which has been loaded once saves to the same bytes from then on.
    EXPECT_EQ(Hex(FileBytes(thirdPath)), Hex(FileBytes(again)));
    EXPECT_EQ(voxeliser.calls, calls); // its boxes came with the file
}
