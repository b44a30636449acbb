// Sloped and curved objects on the grid: the cells and cut cells that stand for them, the shares
// of their power, and their exact surfaces (triangle counts, outward unit normals).
#include "ElementTestSupport.h"

#include "grid/GridLayoutServices.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

class SlopedShapes : public ::testing::Test
{
protected:
    // The power goes to the heat source of the component's own properties. Just one of the two
    // casts can match the kind, and for any kind other than SBL and PLT the watts are ignored.
    CCompObj* Add(int32_t shape, const TPoint3d& at, const TPoint3d& size, double watts = 1.0, int32_t kind = kKindSBL)
    {
        CCompObj* comp = AddComp(doc.Interior(), kind, "shape", at, size, shape);
        if (auto* block = dynamic_cast<CProps_SBL*>(comp->GetProps()))
            block->GetHeatSource().SetPower(watts);
        if (auto* plate = dynamic_cast<CProps_PLT*>(comp->GetProps()))
            plate->GetHeatSource().SetPower(watts);
        return comp;
    }
    // The elements of the shape by class name, built afresh.
    std::map<std::string, int> Classes()
    {
        // Classes builds by itself, while HeatSourcePower and Surface read whatever the last build
        // left. A test that calls neither Classes nor Build first would read elements of an
        // earlier state.
        doc.Build();
        std::map<std::string, int> classes;
        // The class name is the text before the first space: "Box SBL 3-4 2-6 2-5" counts under
        // "Box".
        for (const CSolvElem* element : doc.Items())
            ++classes[Describe(*element).substr(0, Describe(*element).find(' '))];
        return classes;
    }
    // Sums the power of the elements whose properties are a heat source. The filter matters
    // because a cut cell carries the record of the whole object with its full power, so adding cut
    // cells in would count the same watts many times.
    double HeatSourcePower()
    {
        double total = 0.0;
        for (const CSolvElem* element : doc.Items())
            if (IsHeatSource(element->GetProps()))
                total += PowerOf(*element);
        return total;
    }
    // Returns the first surface in the document or null if there is none. With two shapes present
    // the second would go unseen.
    const CSolvElemSurface* Surface()
    {
        for (const CSolvElem* element : doc.Items())
            if (element->AsSurface())
                return element->AsSurface();
        return nullptr;
    }

    // Declared before the document, which takes it by reference: members are built in this order
    // and destroyed in reverse.
    CGridTestApp app;
    CElementDoc doc{app};
};

// Every normal has unit length and points away from the middle of the vertices.
void ExpectOutwardUnitNormals(const CSolvElemSurface& surface)
{
    // Starts at the origin, since a TPoint3d without values is zero.
    TPoint3d centre;
    int n = 0;
    // A vertex shared by several triangles is counted once for each of them, so this is a weighted
    // mean and not the centroid. For a convex body it still lies inside, which is all the test
    // below needs; a body with hollows could fail it with correct normals.
    for (const TPolygonRecord& t : surface.GetPolygons())
        for (int i = 0; i < 3; ++i, ++n)
            centre = centre + t.vertices[i];
    // Without triangles neither loop checks anything, so callers compare the triangle count
    // themselves.
    centre = centre * (1.0 / n);
    for (const TPolygonRecord& t : surface.GetPolygons()) {
        EXPECT_NEAR(t.normal.Length(), 1.0, 1e-6);
        const TPoint3d middle = (t.vertices[0] + t.vertices[1] + t.vertices[2]) * (1.0 / 3);
        // Strictly positive: a normal turned inwards gives a negative product, and a face through
        // the centre gives zero.
        EXPECT_GT(DotProduct(middle - centre, t.normal), 0);
    }
}

TEST_F(SlopedShapes, EachShapesSurfaceHasItsTrianglesWithOutwardNormals)
{
    struct TCase
    {
        const char* what;
        int32_t shape;
        TPoint3d size;
        int triangles; // -1: 32 per cell along the axis, plus 32
        // Zero in all these cases; the outline of a baffle is tested on its own below.
        int segments;
    } cases[] = {
        {"cap", kShapeCap, {0.4, 0.4, 0.3}, 256, 0},
        {"prism", kShapePrism, {0.4, 0.3, 0.3}, 8, 0},
        {"pyramid", kShapePyramid, {0.4, 0.4, 0.3}, 6, 0},
        {"tetrahedron", kShapeTetrahedron, {0.4, 0.4, 0.3}, 4, 0},
        {"inclined block", kShapeIBlock, {0.4, 0.3, 0.3}, 12, 0},
        {"cylinder", kShapeCylinder, {0.4, 0.4, 0.3}, -1, 0},
    };
    for (const TCase& c : cases) {
        CCompObj* comp = Add(c.shape, {0.2, 0.2, 0.2}, c.size);
        doc.Build();
        const CSolvElemSurface* surface = Surface();
        // Stops the test here, because the lines below dereference the pointer.
        ASSERT_NE(surface, nullptr) << c.what;
        // The cylinder stands from 0.2 to 0.5 on z, which is 3 cells, so 32 * 3 + 32 = 128
        // triangles are expected. The other shapes have fixed counts whatever the grid.
        const int32_t cells = surface->GetLastIndex(2) - surface->GetFirstIndex(2);
        EXPECT_EQ(surface->GetPolygons().GetCount(), c.triangles < 0 ? 32 * cells + 32 : c.triangles) << c.what;
        EXPECT_EQ(surface->GetSegments().GetCount(), c.segments) << c.what;
        EXPECT_EQ(surface->GetProps(), comp->GetProps()) << c.what; // the whole object's, unplaced
        ExpectOutwardUnitNormals(*surface);
        // Without this the next round's Surface() would return this shape's surface, being the
        // first one found.
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(comp));
    }
}

// A baffle has no inside, so its two triangles appear twice with opposite normals, four in all,
// and its rectangle is drawn by four segments.
TEST_F(SlopedShapes, ABafflesSurfaceFacesBothWaysWithItsOutline)
{
    Add(kShapeBaffle, {0.2, 0.2, 0.2}, {0.4, 0.3, 0.3}, 1.0, kKindPLT);
    doc.Build();
    const CSolvElemSurface* surface = Surface();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->GetPolygons().GetCount(), 4);
    ASSERT_EQ(surface->GetSegments().GetCount(), 4);
    // The second pair repeats the first turned the other way.
    for (int i = 0; i < 2; ++i) {
        // Triangle i is paired with i + 2. Opposite normals cancel, so their sum must be zero on
        // every axis.
        const TPoint3d a = surface->GetPolygons()[i].normal, b = surface->GetPolygons()[i + 2].normal;
        EXPECT_NEAR(a.x + b.x, 0, 1e-12);
        EXPECT_NEAR(a.y + b.y, 0, 1e-12);
        EXPECT_NEAR(a.z + b.z, 0, 1e-12);
    }
    // The outline is a closed loop: each segment ends exactly where the next begins, and the
    // modulo leads from segment 3 back to segment 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(surface->GetSegments()[i].ends[1], surface->GetSegments()[(i + 1) % 4].ends[0]);
    }
}

TEST_F(SlopedShapes, ACylindersColumnBoxesShareItsPowerByArea)
{
    Add(kShapeCylinder, {0.1, 0.1, 0.2}, {0.8, 0.8, 0.3}, 1.0);
    const auto classes = Classes();
    // The counts take in elements of any kind, so these are lower bounds. at() throws when a class
    // has no element, so a missing class fails the test instead of reading as zero.
    EXPECT_GT(classes.at("Box"), 2);
    EXPECT_GT(classes.at("Prism"), 0);
    EXPECT_EQ(classes.at("Surface"), 1);
    // The shares are computed separately, so their sum is compared with a small allowance for
    // rounding.
    EXPECT_NEAR(HeatSourcePower(), 1.0, 1e-12);
    for (const CSolvElem* element : doc.Items())
        if (const CSolvElemNonRect* cut = element->AsNonRect()) {
            // A prism is tested on its cut axes alone, so one that runs through several cells
            // along its uncut axis still fits.
            EXPECT_TRUE(cut->FitsSingleCell()) << Describe(*element);
        }
}

TEST_F(SlopedShapes, ANarrowCylinderIsABoxColumnPerCellOverItsWholeWidth)
{
    // Two cells along x: at most three lines, so every column spans the whole width.
    Add(kShapeCylinder, {0.3, 0.2, 0.2}, {0.2, 0.4, 0.3}, 1.0);
    doc.Build();
    TList boxes;
    // The surface is left out by name because it carries the object's own properties and would
    // otherwise be listed with the boxes.
    for (const CSolvElem* element : doc.Items())
        if (!element->AsSurface() && element->GetKindIndex() == kKindSBL)
            boxes.push_back(Describe(*element));
    // From 0.3 to 0.5 on x gives the columns 3-4 and 4-5; both run over the full 0.2 to 0.6 on y
    // and 0.2 to 0.5 on z, with no narrowing towards the round sides.
    EXPECT_EQ(boxes, (TList{"Box SBL 3-4 2-6 2-5", "Box SBL 4-5 2-6 2-5"}));
    EXPECT_NEAR(HeatSourcePower(), 1.0, 1e-12);
}

TEST_F(SlopedShapes, PyramidsCapsAndTetrahedraAreBoxColumnsCapByCutCellsThatKeepTheWholePower)
{
    for (const int32_t shape : {kShapePyramid, kShapeCap, kShapeTetrahedron}) {
        CCompObj* comp = Add(shape, {0.1, 0.1, 0.1}, {0.8, 0.8, 0.6}, 2.0);
        // This also makes the build that the loop and HeatSourcePower below read.
        const auto classes = Classes();
        EXPECT_GT(classes.at("Box"), 0) << shape;
        int32_t top = 0;
        for (const CSolvElem* element : doc.Items()) {
            if (const CSolvElemNonRect* cut = element->AsNonRect()) {
                // A prism is accepted even where it spans more than one cell on a cut axis; the
                // other cut classes must fit.
                EXPECT_TRUE(cut->FitsSingleCell() || dynamic_cast<const CSolvElemPrism*>(cut)) << shape;
                EXPECT_EQ(PowerOf(*element), 2.0) << shape; // the whole object's record
            }
            // The surface spans the whole object, so counting it would satisfy the check on the
            // apex without any column reaching there.
            if (!element->AsSurface())
                top = std::max(top, element->GetLastIndex(2));
        }
        // The apex lies on the last line: the column below it reaches it.
        EXPECT_EQ(top, doc.Index(0.7)) << shape;
        // The sum is still 2.0 although each cut cell reports 2.0 as well: only the heat source
        // elements share the power out.
        EXPECT_NEAR(HeatSourcePower(), 2.0, 1e-12) << shape;
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(comp));
    }
}

// The C components of the cut cells: up the axis for a standing shape, down it for a hanging one.
void ExpectCutsPoint(const std::vector<CSolvElem*>& items, double sign)
{
    // Counted so that a list without any cut cell directed along z fails instead of passing with
    // nothing checked.
    int cuts = 0;
    for (const CSolvElem* element : items)
        if (const CSolvElemNonRect* cut = element->AsNonRect())
            if (cut->GetOrientation().z != 0) {
                // Multiplying by the sign lets one comparison serve both directions: a component
                // of -0.5 with sign -1 gives 0.5. Cut cells with no z component have no up or down
                // and are skipped.
                EXPECT_GT(cut->GetOrientation().z * sign, 0) << Describe(*element);
                ++cuts;
            }
    EXPECT_GT(cuts, 0);
}

TEST_F(SlopedShapes, AShapeHangingDownTheAxisHasItsCutCellsAtTheBottom)
{
    CCompObj* up = Add(kShapePyramid, {0.1, 0.1, 0.1}, {0.8, 0.8, 0.6}, 1.0);
    doc.Build();
    ExpectCutsPoint(doc.Items(), 1);
    // The standing pyramid goes first, or its upward cut cells would fail the downward check.
    doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(up));
    // Turned half round x: local z down the grid's z, local y down y; the same box.
    CCompObj* down = Add(kShapePyramid, {0.1, 0.9, 0.7}, {0.8, 0.8, 0.6}, 1.0);
    // The half turn sends local y and z backwards from the origin at y 0.9 and z 0.7, so the box
    // covers 0.9 - 0.8 = 0.1 to 0.9 on y and 0.7 - 0.6 = 0.1 to 0.7 on z, as before. Only the map
    // is replaced; the rest of the frame stays as Add set it.
    NodeFrame frame = down->GetFrame();
    frame.map = QuarterTurnMap(0, 2);
    down->SetFrame(frame);
    doc.Build();
    ExpectCutsPoint(doc.Items(), -1);
    // The apex hangs at the bottom line; every column reaches up to the base.
    int32_t lowest = 100, highest = 0;
    // The start values lie beyond the lines that the shape can occupy, so the first element
    // replaces both. The surface is skipped, as it covers the whole height by itself.
    for (const CSolvElem* element : doc.Items())
        if (!element->AsSurface()) {
            lowest = std::min(lowest, element->GetFirstIndex(2));
            highest = std::max(highest, element->GetLastIndex(2));
        }
    EXPECT_EQ(lowest, doc.Index(0.1));
    EXPECT_EQ(highest, doc.Index(0.7));
    EXPECT_NEAR(HeatSourcePower(), 1.0, 1e-12);
}

TEST_F(SlopedShapes, AnInclinedBlockAsThickAsItsBoxTakesTheCellsOfItsRectangle)
{
    CCompObj* block = Add(kShapeIBlock, {0.2, 0.2, 0.2}, {0.4, 0.3, 0.3}, 3.0);
    // The incline equals the box's 0.3 on y and z, so the block fills its whole rectangle and
    // leaves no corner uncovered.
    dynamic_cast<CGeom_IBlock*>(block->GetShape())->SetIncline(0.3);
    doc.Build();
    TList boxes;
    // Keeps the solid boxes only: the surface is not rectangular and the heat sources are of
    // another kind.
    for (const CSolvElem* element : doc.Items())
        if (element->IsRectangular() && element->GetKindIndex() == kKindSBL)
            boxes.push_back(Describe(*element));
    // Cells of the rectangle 2-5 (z) x 2-5 (y), each a box over the whole x range; i on z outer.
    TList expected;
    // The lists are compared in order, so the nesting matters: "2-6 2-3 2-3" is followed by "2-6
    // 3-4 2-3". Three by three steps give nine boxes.
    for (int z = 2; z < 5; ++z)
        for (int y = 2; y < 5; ++y)
            expected.push_back("Box SBL 2-6 " + std::to_string(y) + '-' + std::to_string(y + 1) + ' ' +
                               std::to_string(z) + '-' + std::to_string(z + 1));
    EXPECT_EQ(boxes, expected);
    EXPECT_NEAR(HeatSourcePower(), 3.0, 1e-12);
}

TEST_F(SlopedShapes, ABaffleOneCellHighIsOnePlateAndAnyBaffleSharesItsPowerAlongItsRuns)
{
    Add(kShapeBaffle, {0.2, 0.2, 0.2}, {0.4, 0.3, 0.1}, 1.0, kKindPLT);
    doc.Build();
    TList plates;
    for (const CSolvElem* element : doc.Items())
        if (element->GetKindIndex() == kKindPLT && element->IsRectangular())
            plates.push_back(Describe(*element));
    // From (z 2, y 2) to (z 3, y 5): one move along z is forced, then y runs.
    double total = HeatSourcePower();
    EXPECT_NEAR(total, 1.0, 1e-12);
    // A lower bound: the step along z and the run along y cannot lie in a single plate.
    EXPECT_GE(plates.size(), 2u);

    // The first baffle must go before the flat one is added, or its plates would be listed too.
    doc.Interior()->RemoveChildAt(0);
    Add(kShapeBaffle, {0.2, 0.2, 0.2}, {0.4, 0.3, 0.0}, 1.0, kKindPLT);
    doc.Build();
    plates.clear();
    for (const CSolvElem* element : doc.Items())
        if (element->GetKindIndex() == kKindPLT && element->IsRectangular())
            plates.push_back(Describe(*element));
    EXPECT_EQ(plates, (TList{"Plate PLT 2-6 2-5 2-2"}));
    // The plate's axis is the one on which its range is a single line, here z.
    EXPECT_EQ(doc.Items()[0]->GetPlateAxis(), 2);
    EXPECT_NEAR(HeatSourcePower(), 1.0, 1e-12);
}

// A parent that renders a unit cube of two triangles a face and is, or is not, imported.
class CRenderedParent : public IGridLayoutServices
{
public:
    bool GetHeatSinkGridInfo(const CNodeObj*, THeatSinkGridInfo&) const override { return false; }
    bool GetImportedObjectPlanes(const CNodeObj*, std::vector<double>[3]) const override { return false; }
    // With parent null this is false for every real object, which is how a test switches rendering
    // off.
    bool RendersItself(const CNodeObj* object) const override { return object == parent; }
    int32_t GetFacetCount(const CNodeObj*) const override { return facets; }
    // Gives triangles in the group's own coordinates. They differ only in the x of vertex 1, 0.1
    // for facet 0 and 0.2 for facet 1, so a test can tell which one it got.
    bool GetFacet(const CNodeObj*, int32_t index, TPolygonRecord& facet) const override
    {
        // Clears what the caller's record held before, including the fourth vertex that is not set
        // below.
        facet = TPolygonRecord{};
        facet.vertices[0] = {0, 0, 0};
        facet.vertices[1] = {0.1 * (index + 1), 0, 0};
        facet.vertices[2] = {0, 0.1, 0};
        facet.normal = {0, 0, -1};
        return true;
    }
    int32_t GetSegmentCount(const CNodeObj*) const override { return 2; }
    bool GetSegment(const CNodeObj*, int32_t index, TSegmentRecord& segment) const override
    {
        // The index doubles as the flag: segment 0 is unflagged and segment 1 is flagged.
        segment = {{{0, 0, 0}, {0.1, 0, 0}}, static_cast<uint8_t>(index)};
        return true;
    }
    bool IsBlower(const CNodeObj* object) const override { return blower && object == parent; }
    bool IsImportedObject(const CNodeObj* object) const override { return imported && object == parent; }
    // Notes the lines it was given and hands back the prepared voxels whatever those lines are.
    void CutVoxelBoxes(const CNodeObj*, const std::vector<double> lines[3], std::vector<TBox3d>& boxes) const override
    {
        for (int axis = 0; axis < 3; ++axis)
            seen[axis] = lines[axis];
        boxes = voxels;
    }

    const CNodeObj* parent = nullptr;
    int32_t facets = 2;
    bool blower = false;
    bool imported = false;
    // Each box is its low corner followed by its high corner, in the group's coordinates.
    std::vector<TBox3d> voxels;
    // Mutable because CutVoxelBoxes is const and still has to record its lines.
    mutable std::vector<double> seen[3];
};

// Puts one arbitrary shape into a shifted group and lets the stub above answer for that group.
// Tests change the stub's fields first and build afterwards, since the answers are asked for
// during the build.
class ArbitraryShapes : public SlopedShapes
{
protected:
    void SetUp() override
    {
        group = AddGroup(doc.Interior(), "imported");
        NodeFrame frame;
        frame.translation = {0.2, 0.3, 0.4};
        group->SetFrame(frame);
        part = AddComp(group, kKindSBL, "part", {0, 0, 0}, {0.4, 0.3, 0.2}, kShapeArbitrary);
        services.parent = group;
    }
    // Builds, then lists the solid boxes alone, without the surface and the heat sources.
    TList Blocks()
    {
        doc.Build();
        TList blocks;
        for (const CSolvElem* element : doc.Items())
            if (element->IsRectangular() && element->GetKindIndex() == kKindSBL)
                blocks.push_back(Describe(*element));
        return blocks;
    }

    CRenderedParent services;
    // Declared after the services it points to, so it is destroyed while they still exist.
    TServiceScope<IGridLayoutServices> scope{&services};
    CGroupObj* group = nullptr;
    CCompObj* part = nullptr;
};

TEST_F(ArbitraryShapes, TheParentsFacetsInGridCoordinatesMakeTheSurface)
{
    services.blower = true;
    doc.Build();
    const CSolvElemSurface* surface = Surface();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->GetPolygons().GetCount(), 2);
    // Vertex 1 of facet 1 is (0.2, 0, 0) in the group; adding the group's (0.2, 0.3, 0.4) gives
    // this point. The normal is a direction and is not shifted.
    EXPECT_EQ(surface->GetPolygons()[1].vertices[1], (TPoint3d{0.4, 0.3, 0.4}));
    EXPECT_EQ(surface->GetPolygons()[1].normal, (TPoint3d{0, 0, -1}));
    ASSERT_EQ(surface->GetSegments().GetCount(), 1); // the flagged one is left out
    EXPECT_TRUE(surface->GetSegments()[0].ends[1].EqualsWithin({0.3, 0.3, 0.4}, 1e-12));
    EXPECT_TRUE(surface->IsBlower());
    // Stands last because Blocks() builds again, while the surface was taken from the build
    // before.
    EXPECT_TRUE(Blocks().empty()); // not imported: no voxels
}

TEST_F(ArbitraryShapes, NoSurfaceWithoutFacetsOrWithoutARenderingParent)
{
    // Without facets the voxels are not used either, although the parent is imported and has one
    // to offer.
    services.facets = 0;
    services.imported = true;
    services.voxels = {TBox3d{0, 0, 0, 0.4, 0.3, 0.2}};
    doc.Build();
    EXPECT_EQ(Surface(), nullptr);
    EXPECT_TRUE(Blocks().empty());
    services.facets = 2;
    // Now the facets are back, but no object counts as rendering itself.
    services.parent = nullptr;
    doc.Build();
    EXPECT_EQ(Surface(), nullptr);
}

TEST_F(ArbitraryShapes, VoxelsBecomeBlocksOfAtLeastOneCellSharingThePowerByVolume)
{
    services.imported = true;
    dynamic_cast<CProps_SBL&>(*part->GetProps()).GetHeatSource().SetPower(6.0);
    services.voxels = {
        TBox3d{0, 0, 0, 0.2, 0.1, 0.2},          // 2 x 1 x 2 cells
        TBox3d{0.2, 0.1, 0.0, 0.2, 0.1, 0.05},   // flat and thin: one cell up on each axis
        TBox3d{0.085, 0.15, 0.0, 0.12, 0.15, 0.1}, // both ends nearest one line, the low one nearer: up
    };
    EXPECT_EQ(Blocks(), (TList{"Box SBL 2-4 3-4 4-6", "Box SBL 4-5 4-5 4-5", "Box SBL 3-4 4-5 4-5"}));
    // The lines the layout saw, in its own coordinates.
    EXPECT_EQ(services.seen[0].front(), 0.0);
    // The part's far end at 0.6 on the grid less the group's 0.2.
    EXPECT_NEAR(services.seen[0].back(), 0.4, 1e-12);
    double power = 0.0;
    for (const CSolvElem* element : doc.Items())
        if (element->GetKindIndex() == kKindHS3)
            power += PowerOf(*element);
    EXPECT_NEAR(power, 6.0, 1e-12);
}

TEST_F(ArbitraryShapes, VoxelsAtTheEndsOfAnAxisStayInsideItAndFlatVoxelsShareEqually)
{
    services.imported = true;
    // Against the room's last lines and the first ones (the room spans 0-1).
    services.voxels = {TBox3d{0.8, 0.7, 0.6, 0.8, 0.7, 0.6}, TBox3d{-0.2, -0.3, -0.4, -0.2, -0.3, -0.4}};
    dynamic_cast<CProps_SBL&>(*part->GetProps()).GetHeatSource().SetPower(4.0);
    // The first voxel lands at (1, 1, 1) on the last lines, where no cell lies above, so it takes
    // the one below, 9-10. The second lands at (0, 0, 0) and takes 0-1.
    EXPECT_EQ(Blocks(), (TList{"Box SBL 9-10 9-10 9-10", "Box SBL 0-1 0-1 0-1"}));
    for (const CSolvElem* element : doc.Items())
        if (element->GetKindIndex() == kKindHS3) {
            // Both volumes are zero, so no share can be formed from them, and 4 W is halved.
            EXPECT_NEAR(PowerOf(*element), 2.0, 1e-12); // every voxel flat: equal shares
        }
}

} // namespace
