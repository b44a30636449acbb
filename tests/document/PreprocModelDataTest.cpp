// The preprocessed model: records and zones of a build, the stamp that spares a rebuild, the
// nesting and overlaps of zones, the cut step, the anchor lines of a zone and the statistics.
#include "DocTestSupport.h"
#include "TreeBuilders.h"

#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_EWP.h"
#include "model/services/NodeServices.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeMatcher.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace fxtest;

namespace {

// The grid of a zone as the preprocessed model sees it: a size, a stored box and the HTC flag.
class CTestZoneGrid : public CObjectGridBase
{
public:
    // The three default sizes differ, so a mix-up of axes would show in any box built from them.
    explicit CTestZoneGrid(TPoint3d size = {0.1, 0.2, 0.3}, bool htc = false) : m_size(size), m_htc(htc) {}
    void InitForGroup(CGroupObj*, int32_t) override {}
    // The copy takes the size and the HTC flag but not the stored box, which starts out as a
    // default box until the clone is handed one of its own.
    CObjectGridBase* CloneForGroup(CGroupObj*) const override { return new CTestZoneGrid(m_size, m_htc); }
    TPoint3d GetSize() const override { return m_size; }
    void SetSize(double x, double y, double z) override { m_size = {x, y, z}; }
    bool IsSizeValid(double, double, double) const override { return true; }
    bool HasSettings() const override { return true; }
    bool IsHtcZone() const override { return m_htc; }
    TBox3d GetStoredBox() const override { return m_box; }
    // Build hands the zone's box over through this call; the tests read it back from the group's
    // grid with GetStoredBox.
    void SetStoredBox(const TBox3d& box) override { m_box = box; }

    TPoint3d m_size;
    bool m_htc;
    TBox3d m_box;
};

// Two fixed identifiers that differ from each other. A component given one of them with SetNodeId
// is what the model then takes for the raised floor or the drop ceiling.
class CFixedRoomIds : public IDataCentreNodeIds
{
public:
    TNodeId GetRaisedFloorNodeId() const override { return {0x11, 1, 1, {1}}; }
    TNodeId GetDropCeilingNodeId() const override { return {0x22, 2, 2, {2}}; }
};

class CGridPipelineAnchors : public CGridPipelineDouble
{
public:
    // Compares with plain equality and ignores its other arguments, so an entry in anchors answers
    // for every grid and axis, and must equal the face coordinate exactly.
    bool HasAnchorNear(const CObjectGridBase*, int32_t, double x, double) override
    {
        return std::find(anchors.begin(), anchors.end(), x) != anchors.end();
    }
    std::vector<double> anchors;
};

// A package built by hand (no room) with its own main grid, and a model over it.
class PreprocModel : public ::testing::Test
{
protected:
    PreprocModel() : data(doc)
    {
        doc.InitNewDocument();
        package = fx::MakeRef<CPackageObj>();
        package->SetObjectGrid(new CTestZoneGrid);
    }

    // A grid of its own is what makes a group a zone; a group from AddGroup alone adds objects but
    // no zone. The size matters when the zone has no active contents, because its box is then
    // taken from it.
    CGroupObj* AddZone(CGroupObj* parent, const char* name, TPoint3d size = {0.1, 0.2, 0.3}, bool htc = false)
    {
        CGroupObj* group = AddGroup(parent, name);
        group->SetObjectGrid(new CTestZoneGrid(size, htc));
        return group;
    }
    // The stamp is renewed first because the model skips a rebuild when the package still carries
    // the stamp of the last one; without it, components added since then would be missed. Tests of
    // the skip itself call data.Build directly.
    void Build()
    {
        package->RenewObjId();
        data.Build(package.Get());
    }
    // What is left of the object after the cuts, in the order the box set stores it. An object
    // that nothing cut gives one box, equal to its m_box.
    std::vector<TBox3d> Boxes(int32_t index) const
    {
        std::vector<TBox3d> boxes;
        for (const TBoxNode& node : data.GetObjectRecord(index)->m_boxSet.GetNodes())
            boxes.push_back(node.box);
        return boxes;
    }
    // Zone 0 is the root, zone 1 the package when it has a grid, and the added zones follow. The
    // null matcher means that no object is filtered out.
    std::vector<double> ZoneLines(int axis, int32_t zone, bool anchorsOnly = false) const
    {
        TDoubleArray lines;
        data.CollectZoneLines(axis, lines, data.GetZone(zone), nullptr, anchorsOnly);
        return std::vector<double>(lines.begin(), lines.end());
    }

    // Members are destroyed in reverse order: the model goes first, then the package whose
    // components its records point to, then the document and the application. Keep the order when
    // adding members.
    CDocTestApp app;
    CActiveFernixDoc doc;
    fx::RefPtr<CPackageObj> package;
    CPreprocModelData data;
};

// A filled model is built first, so the checks show that a null root clears the earlier records
// and bounds and does not merely leave a fresh model as it was.
TEST_F(PreprocModel, BuildWithoutRootLeavesTheRootZoneAndUnitBounds)
{
    AddComp(package.Get(), kKindSBL, "block", {0, 0, 0}, {2, 2, 2});
    Build();
    ASSERT_EQ(data.GetObjectCount(), 1);
    data.Build(nullptr);
    EXPECT_EQ(data.GetObjectCount(), 0);
    EXPECT_EQ(data.GetZoneCount(), 1);
    EXPECT_TRUE(data.GetRootZone()->IsRoot());
    // With nothing to measure, the bounds fall back to the unit cube and not to an empty box,
    // which gives the extent of 1; the tolerance is 0 in this state.
    EXPECT_EQ(data.GetBounds(), (TBox3d{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(data.GetExtent(), 1.0);
    EXPECT_EQ(data.GetTolerance(), 0.0);
    EXPECT_EQ(data.CountGridZones(false), 1);
}

// The later block covers x 0.5 to 1.5 and the earlier 0 to 1, so the cut leaves the earlier one 0
// to 0.5. Whether that has happened yet tells the postponed cuts from the applied ones.
TEST_F(PreprocModel, UnchangedStampSparesTheRebuildButAppliesPendingCuts)
{
    AddComp(package.Get(), kKindSBL, "earlier", {0, 0, 0}, {1, 1, 1});
    AddComp(package.Get(), kKindSBL, "later", {0.5, 0, 0}, {1, 1, 1});
    doc.SetManipulating(true);
    Build();
    const int32_t id = data.GetObjId();
    EXPECT_TRUE(data.AreCutsPending());
    EXPECT_EQ(Boxes(0).size(), 1u);
    EXPECT_EQ(Boxes(0)[0], (TBox3d{0, 0, 0, 1, 1, 1})); // not cut while a manipulation runs
    // Called without renewing the stamp while the manipulation still runs: the records stay and
    // the cuts go on waiting.
    data.Build(package.Get());
    EXPECT_TRUE(data.AreCutsPending());
    doc.SetManipulating(false);
    // Still the same stamp, but the manipulation is over, so this call only makes up the pending
    // cuts on the existing records and keeps the model's id.
    data.Build(package.Get());
    EXPECT_FALSE(data.AreCutsPending());
    EXPECT_EQ(Boxes(0), (std::vector<TBox3d>{{0, 0, 0, 0.5, 1, 1}}));
    EXPECT_EQ(data.GetObjId(), id); // the same build
    // A renewed stamp, or Invalidate, rebuilds and gives the model a new id.
    Build();
    EXPECT_NE(data.GetObjId(), id);
    const int32_t second = data.GetObjId();
    // The package's stamp stays as it was, so the new id after the next call can come only from
    // the invalidation.
    data.Invalidate();
    data.Build(package.Get());
    EXPECT_NE(data.GetObjId(), second);
}

TEST_F(PreprocModel, RecordsHoldFrameBoxKindShapeAndTheToleranceComesFromTheProject)
{
    CGroupObj* shifted = AddGroup(package.Get(), "shifted");
    shifted->GetFrame().translation = {1, 2, 3};
    // The record's box is in package coordinates: x starts at 1 + 0.5 = 1.5 and ends at 2.5, y
    // runs from 2 to 4 and z from 3 to 6.
    CCompObj* block = AddComp(shifted, kKindSBL, "block", {0.5, 0, 0}, {1, 2, 3});
    CCompObj* off = AddComp(package.Get(), kKindSBL, "off", {9, 9, 9});
    // An inactive component gets no record and does not widen the bounds either, though it sits at
    // 9 on each axis.
    off->ModifyFlags(kNodeInactive, 0);
    // Flat in z, yet it gets a record like a solid body. Its near face at -1 sets the lower x
    // bound.
    CCompObj* fan = AddComp(package.Get(), kKindFAN, "fan", {-1, 0, 0}, {1, 1, 0});
    Build();
    ASSERT_EQ(data.GetObjectCount(), 2);
    const CPreprocObj& first = *data.GetObjectRecord(0);
    EXPECT_EQ(first.m_pComp, block);
    EXPECT_EQ(first.m_box, (TBox3d{1.5, 2, 3, 2.5, 4, 6}));
    EXPECT_EQ(first.m_size, (TPoint3d{1, 2, 3}));
    EXPECT_EQ(first.m_nKind, kKindSBL);
    EXPECT_EQ(first.m_nShape, kShapeBox);
    EXPECT_EQ(first.m_frame.translation, (TPoint3d{1.5, 2, 3}));
    EXPECT_EQ(data.GetObject(1).node, fan);
    EXPECT_EQ(data.GetObject(1).kind, kKindFAN);
    // An index past the last object is allowed and gives an entry with a null node, so callers
    // must test the node.
    EXPECT_EQ(data.GetObject(2).node, nullptr);
    EXPECT_EQ(data.GetBounds(), (TBox3d{-1, 0, 0, 2.5, 4, 6}));
    // The extent is the longest side of the bounds: of 3.5, 4 and 6 it is 6.
    EXPECT_DOUBLE_EQ(data.GetExtent(), 6.0);
    EXPECT_DOUBLE_EQ(data.GetTolerance(), 0.8 * doc.GetMinObjectSize().value());
}

TEST_F(PreprocModel, ComponentsOfThePackageAloneGiveTheRootAndPackageZones)
{
    AddComp(package.Get(), kKindSBL, "a", {0, 0, 0});
    AddComp(package.Get(), kKindPLT, "b", {2, 0, 0});
    Build();
    // The two are the root zone and the package's own; a component without a grid adds none.
    ASSERT_EQ(data.CountGridZones(false), 2);
    EXPECT_TRUE(data.GetZone(1)->IsPackageZone());
    EXPECT_EQ(data.GetZone(1)->m_pParent, data.GetRootZone());
    // The zone's box is the union of its contents: 0 to 1 from the first component and 2 to 3 from
    // the second give 0 to 3, gap included.
    EXPECT_EQ(data.GetZone(1)->m_box, (TBox3d{0, 0, 0, 3, 1, 1}));
    // The grid keeps the box it was handed.
    EXPECT_EQ(package->GetObjectGrid()->GetStoredBox(), (TBox3d{0, 0, 0, 3, 1, 1}));
}

// The nesting test differs by parent. A zone sharing a face with the package still counts as
// inside it, whereas inside another zone it must lie clear of all the faces, or it becomes a
// sibling that overlaps.
TEST_F(PreprocModel, ZonesNestClosedInThePackageAndOpenElsewhere)
{
    // Stretches the package zone to 0 to 4 on each axis, so the inner zones lie clear of its faces
    // and only the first zone touches them.
    AddComp(package.Get(), kKindSBL, "room", {0, 0, 0}, {4, 4, 4});
    CGroupObj* touchingPackage = AddZone(package.Get(), "on package face");
    AddComp(touchingPackage, kKindSBL, "a", {0, 0, 0}, {1, 1, 1});
    CGroupObj* inner = AddZone(package.Get(), "inner");
    AddComp(inner, kKindSBL, "b", {2, 2, 2}, {1, 1, 1});
    CGroupObj* touchingInner = AddZone(package.Get(), "on inner face");
    // Ends at x = 2.5 + 0.5 = 3, exactly the far face of the inner zone; in y and z it lies well
    // inside, from 2.5 to 2.75.
    AddComp(touchingInner, kKindSBL, "c", {2.5, 2.5, 2.5}, {0.5, 0.25, 0.25});
    CGroupObj* deep = AddZone(package.Get(), "deep");
    // From 2.25 to 2.35 on each axis, clear of the inner zone's faces at 2 and 3 and of the zone
    // that starts at 2.5.
    AddComp(deep, kKindSBL, "d", {2.25, 2.25, 2.25}, {0.1, 0.1, 0.1});
    Build();
    // The zone on the inner zone's face lies in it: the two overlap, in a seventh zone.
    ASSERT_EQ(data.GetZoneCount(), 7);
    EXPECT_TRUE(data.GetZone(6)->m_bOverlap);
    const CPreprocGrid* packageZone = data.GetZone(1);
    EXPECT_TRUE(packageZone->IsPackageZone());
    // Finds a group's zone by its grid and returns the first match. An overlap zone shares the
    // grid of the later of its two zones, but it comes after the groups' own zones, so it is not
    // mistaken for one.
    const auto zoneOf = [&](const CGroupObj* group) {
        for (int32_t z = 0; z < data.GetZoneCount(); ++z)
            if (data.GetZone(z)->m_pGrid == group->GetObjectGrid())
                return data.GetZone(z);
        return static_cast<CPreprocGrid*>(nullptr);
    };
    EXPECT_EQ(zoneOf(touchingPackage)->m_pParent, packageZone);
    EXPECT_EQ(zoneOf(inner)->m_pParent, packageZone);
    // Touching the inner zone's face from inside is not inside it: a sibling.
    EXPECT_EQ(zoneOf(touchingInner)->m_pParent, packageZone);
    EXPECT_EQ(zoneOf(deep)->m_pParent, zoneOf(inner));
    EXPECT_EQ(data.GetZone(6)->m_pParent, zoneOf(inner));
    EXPECT_EQ(data.GetZone(6)->m_pGrid, touchingInner->GetObjectGrid());
    // Direct children only, in the order of the zones; the deep zone and the overlap hang under
    // the inner zone instead.
    EXPECT_EQ(packageZone->m_children,
              (std::vector<CPreprocGrid*>{zoneOf(touchingPackage), zoneOf(inner), zoneOf(touchingInner)}));
    // The path is taken from the given package and starts with a slash; a path that names no zone
    // gives null.
    EXPECT_EQ(data.FindZoneByPath(QStringLiteral("/deep"), package.Get()), zoneOf(deep));
    EXPECT_EQ(data.FindZoneByPath(QStringLiteral("/missing"), package.Get()), nullptr);
}

// An overlap zone takes its parent from the earlier of the two zones and its grid from the later.
// Its box is their common part: 0 to 2 and 1 to 3 give 1 to 2 on each axis.
TEST_F(PreprocModel, OverlappingSiblingsGiveAnOverlapZoneUnderTheEarlier)
{
    CGroupObj* a = AddZone(package.Get(), "a");
    AddComp(a, kKindSBL, "in a", {0, 0, 0}, {2, 2, 2});
    CGroupObj* b = AddZone(package.Get(), "b");
    AddComp(b, kKindSBL, "in b", {1, 1, 1}, {2, 2, 2});
    CGroupObj* c = AddZone(package.Get(), "c");
    // Meets the second zone's box only at the point (3, 1, 1). Contact without volume makes no
    // overlap, so the count is root, package, three zones and one overlap.
    AddComp(c, kKindSBL, "in c", {3, 0, 0}, {1, 1, 1}); // touches b only
    Build();
    ASSERT_EQ(data.GetZoneCount(), 6);
    const CPreprocGrid* overlap = data.GetZone(5);
    EXPECT_TRUE(overlap->m_bOverlap);
    EXPECT_EQ(overlap->m_pGrid, b->GetObjectGrid());
    EXPECT_EQ(overlap->m_pParent, data.GetZone(2));
    EXPECT_EQ(data.GetZone(2)->m_pGrid, a->GetObjectGrid());
    EXPECT_EQ(overlap->m_box, (TBox3d{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(data.GetZone(2)->m_children, (std::vector<CPreprocGrid*>{data.GetZone(5)}));
}

TEST_F(PreprocModel, ZoneWithoutActiveContentsSpansOneDefaultStep)
{
    CGroupObj* empty = AddZone(package.Get(), "empty", {0.5, 0.25, 0.125});
    empty->GetFrame().translation = {1, 1, 1};
    empty->GetFrame().map = QuarterTurnMap(2, 1); // local x along y
    // Inactive contents do not count, so the zone's box comes from the grid's size and not from
    // this component.
    AddComp(empty, kKindSBL, "off", {0, 0, 0})->ModifyFlags(kNodeInactive, 0);
    AddComp(package.Get(), kKindSBL, "room", {0, 0, 0}, {4, 4, 4});
    Build();
    ASSERT_EQ(data.GetZoneCount(), 3);
    // The size is laid out in the group's own axes and then turned, so the box is 0.5 long in y,
    // 0.25 in x and 0.125 in z. Going through two corner points puts minimum and maximum in order
    // after the turn.
    const TBox3d expected = TBox3d::FromPoints(empty->GetFrame().LocalToParent({0, 0, 0}),
                                               empty->GetFrame().LocalToParent({0.5, 0.25, 0.125}));
    EXPECT_EQ(data.GetZone(2)->m_box, expected);
    EXPECT_EQ(data.GetZone(2)->m_pParent, data.GetZone(1));
    // An inactive zone is none.
    empty->ModifyFlags(kNodeInactive, 0);
    Build();
    EXPECT_EQ(data.GetZoneCount(), 2);
}

TEST_F(PreprocModel, CutStepFollowsTheKindsAndShapes)
{
    // One pair of objects and what should be left of the earlier one. The order matters: the later
    // object cuts the earlier, not the other way round.
    struct Case
    {
        const char* what;
        int32_t earlierKind, earlierShape;
        TBox3d earlier;
        int32_t laterKind, laterShape;
        TBox3d later;
        std::vector<TBox3d> earlierAfter;
    };
    const TBox3d unit{0, 0, 0, 1, 1, 1};
    const Case cases[] = {
        {"block over block", kKindSBL, kShapeBox, unit, kKindSBL, kShapeBox, {0.5, 0, 0, 1.5, 1, 1},
         {{0, 0, 0, 0.5, 1, 1}}},
        {"a cylinder cuts nothing", kKindSBL, kShapeBox, unit, kKindSBL, kShapeCylinder, {0.5, 0, 0, 1.5, 1, 1},
         {unit}},
        {"flow source on a fluid region: cut flat", kKindRGN, kShapeBox, unit, kKindFSR, kShapeRect,
         {0.25, 0.25, 0.5, 0.75, 0.75, 0.5},
         {{0, 0, 0, 1, 1, 0.5}, {0, 0, 0.5, 1, 1, 1}}},
        {"apart", kKindSBL, kShapeBox, unit, kKindSBL, kShapeBox, {2, 0, 0, 3, 1, 1}, {unit}},
    };
    // Each case gets a fresh package, as objects of the previous case would otherwise take part in
    // the cuts and shift the record indices.
    for (const Case& c : cases) {
        package = fx::MakeRef<CPackageObj>();
        package->SetObjectGrid(new CTestZoneGrid);
        CCompObj* earlier = AddComp(package.Get(), c.earlierKind, "earlier", c.earlier.GetMin(),
                                    c.earlier.GetSize(), c.earlierShape);
        AddComp(package.Get(), c.laterKind, "later", c.later.GetMin(), c.later.GetSize(), c.laterShape);
        Build();
        ASSERT_EQ(data.GetObject(0).node, earlier) << c.what;
        std::vector<TBox3d> after = Boxes(0);
        std::sort(after.begin(), after.end(), [](const TBox3d& a, const TBox3d& b) { return a.zmin < b.zmin; });
        const double volume = data.GetObjectRecord(0)->m_boxSet.Volume();
        double expectedVolume = 0;
        // For the region the table's two halves add up to 0.5 + 0.5 = 1, the whole volume: a flat
        // source splits the box but removes nothing.
        for (const TBox3d& box : c.earlierAfter)
            expectedVolume += box.Size(0) * box.Size(1) * box.Size(2);
        EXPECT_NEAR(volume, expectedVolume, 1e-12) << c.what;
        // The source covers only the middle of the plane z = 0.5, so the exact pieces are left
        // open here; more than one piece and an unchanged total volume are enough.
        if (c.earlierKind == kKindRGN) { // split at the source's plane, nothing taken away
            EXPECT_GT(after.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(after, c.earlierAfter) << c.what;
        }
        // Build leaves the edge lists empty, so without this call the count below would be 0 in
        // every case.
        data.EnsureEdgeLists();
        EXPECT_GT(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 0) << c.what;
    }
}

// The cut step looks only at neighbours; the result must be that of every later object cutting
// every earlier one in turn. Long rows, blocks a hair apart, blocks meeting within the
// tolerance, a few that span the model and one far away.
TEST_F(PreprocModel, CutsOfAManyObjectModelEqualThoseOfEveryPairInTurn)
{
    std::vector<TBox3d> boxes;
    uint32_t seed = 12345;
    // A small repeatable generator: unsigned arithmetic wraps at 32 bits, and the upper 24 bits
    // divided by 2^24 give a value from 0 up to but not including 1. Adding, dropping or
    // reordering calls changes all the boxes after it.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 240; ++i) {
        // Twelve rows of 20 blocks, 0.6 apart. Every seventh block is shifted by half a pitch and
        // so runs into its neighbour. A row ends below 2.4 * row + 1 + 1.2, short of the next one,
        // so blocks of different rows never meet.
        const double x = 0.6 * (i % 20) + (i % 7 == 0 ? 0.3 : 0.0), z = 2.4 * (i / 20) + next();
        // 0.0004 lies within the tolerance and 0.002 beyond it, so the cuts are tried on both
        // sides of that limit as well as with faces that meet.
        const double gap = i % 5 == 0 ? 0.0004 : (i % 5 == 1 ? 0.002 : 0.0); // the tolerance is 0.8 mm
        boxes.push_back({x + gap, 0, z, x + 0.6, 2 * next() + 0.5, z + 1.2});
    }
    for (int i = 0; i < 40; ++i) {
        // Added after the rows, so these cut the row blocks they run into and are themselves cut
        // by the large boxes below.
        const double x = 12 * next(), y = 2 * next(), z = 28 * next(), s = 0.05 + next();
        boxes.push_back({x, y, z, x + s, y + s / 2, z + s});
    }
    boxes.push_back({-1, 0.5, -1, 13, 0.7, 30}); // a sheet through the whole room
    boxes.push_back({0, 0, 0, 12, 3, 29});       // and a block around it
    boxes.push_back({400, 0, 400, 401, 1, 401}); // far from all
    for (size_t i = 0; i < boxes.size(); ++i)
        AddComp(package.Get(), kKindSBL, "block", boxes[i].GetMin(), boxes[i].GetSize());
    Build();
    ASSERT_EQ(data.GetObjectCount(), static_cast<int32_t>(boxes.size()));
    const double t = data.GetTolerance();
    // With a tolerance of 0 the gaps chosen above would no longer fall on two sides of it, and the
    // scene would test less than it should.
    ASSERT_GT(t, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        TBoxSet expected;
        // Starts from m_box, which stays the whole uncut box after a build; the cuts change only
        // m_boxSet.
        expected.SetBox(data.GetObjectRecord(static_cast<int32_t>(i))->m_box);
        // Each cutter is the later object's whole box, not what its own cuts left of it, and the
        // cutters are applied in record order.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            TBoxSet cutter;
            cutter.SetBox(data.GetObjectRecord(static_cast<int32_t>(j))->m_box);
            expected.SubtractSet(cutter, t);
        }
        std::vector<TBox3d> want;
        for (const TBoxNode& node : expected.GetNodes())
            want.push_back(node.box);
        // The lists are compared exactly, order included, so a neighbour search must also apply
        // its cutters in this same order to pass.
        EXPECT_EQ(Boxes(static_cast<int32_t>(i)), want) << "object " << i;
    }
}

TEST_F(PreprocModel, RaisedFloorAndDropCeilingAreCutOnlyByCutouts)
{
    CFixedRoomIds ids;
    // Puts the fixed identifiers in service for this test only. A model of its own is made after
    // that, so it never sees the time without them.
    TServiceScope<IDataCentreNodeIds> scope(&ids);
    CPreprocModelData withIds(doc);
    // The floor fills y 0 to 0.3 and the ceiling 2.7 to 3; the rack runs from 0 to 3 and so passes
    // through both.
    CCompObj* floor = AddComp(package.Get(), kKindSBL, "floor", {0, 0, 0}, {4, 0.3, 4});
    floor->SetNodeId(ids.GetRaisedFloorNodeId());
    CCompObj* ceiling = AddComp(package.Get(), kKindSBL, "ceiling", {0, 2.7, 0}, {4, 0.3, 4});
    ceiling->SetNodeId(ids.GetDropCeilingNodeId());
    AddComp(package.Get(), kKindSBL, "rack", {1, 0, 1}, {1, 3, 1});      // crosses both
    AddComp(package.Get(), kKindCUT, "hole", {3, 0, 3}, {0.5, 0.3, 0.5}); // in the floor
    package->RenewObjId();
    // The fixture's Build works on data, so this model is built directly, with the stamp renewed
    // by hand.
    withIds.Build(package.Get());
    EXPECT_EQ(withIds.GetRaisedFloorIndex(), 0);
    EXPECT_EQ(withIds.GetDropCeilingIndex(), 1);
    const auto volume = [&](int32_t i) { return withIds.GetObjectRecord(i)->m_boxSet.Volume(); };
    // 4.8 for the whole slab less 0.075 for the hole leaves 4.725. Had the rack cut it too,
    // another 0.3 would be gone.
    EXPECT_NEAR(volume(0), 4 * 0.3 * 4 - 0.5 * 0.3 * 0.5, 1e-12); // the cutout only
    EXPECT_NEAR(volume(1), 4 * 0.3 * 4, 1e-12);
    EXPECT_NEAR(volume(2), 3.0, 1e-12); // nor does it cut the rack
}

TEST_F(PreprocModel, ComponentsWithoutNodeIdsAreNoRoomLevel)
{
    // Without the data-centre service both identifiers are null, as are the ids of these
    // components: none of them is taken for the floor, so the first is cut as any other.
    AddComp(package.Get(), kKindSBL, "first", {0, 0, 0}, {1, 1, 1});
    AddComp(package.Get(), kKindSBL, "second", {0.5, 0, 0}, {1, 1, 1});
    Build();
    EXPECT_EQ(data.GetRaisedFloorIndex(), -1);
    EXPECT_EQ(data.GetDropCeilingIndex(), -1);
    // The second block starts at 0.5, so half of the first is left; taken for a raised floor, it
    // would have kept its volume of 1.
    EXPECT_NEAR(data.GetObjectRecord(0)->m_boxSet.Volume(), 0.5, 1e-12);
}

// The masks come from two searches over the bin edges; each must be what trying every bin gives:
// in a model of boxes of all sizes, some on bin edges exactly; in one flat along an axis, whose
// bins there have no width; and in one so wide that its bin edges overflow. Each model also gets
// points exactly on the bins' limits grown by the tolerance, where a search may be off by one.
TEST_F(PreprocModel, BinMasksAreThoseOfTryingEveryBin)
{
    uint32_t seed = 4242;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    const auto addRandom = [&] {
        for (int i = 0; i < 300; ++i) {
            // Sizes from flat to the whole model, some on bin edges of the 0..3 m spread exactly.
            const double x = i % 6 == 0 ? 0.1 * (i % 31) : 3 * next(), y = 3 * next(), z = i % 4 == 0 ? 0.0 : 3 * next();
            const double s = i % 9 == 0 ? 0.0 : (i % 13 == 0 ? 3.0 : 0.3 * next());
            AddComp(package.Get(), kKindSBL, "block", {x, y, z}, {s, 0.2 * next(), i % 5 == 0 ? 0.0 : s});
        }
        AddComp(package.Get(), kKindSBL, "corner", {3, 3, 3}, {0.001, 0.001, 0.001});
    };
    const auto addFlat = [&] {
        // All plates lie at z = 0.5 with no depth, so the bounds have equal limits there and the
        // bin width is 0.
        for (int i = 0; i < 60; ++i)
            AddComp(package.Get(), kKindSBL, "plate", {0.1 * i, 0.05 * i, 0.5}, {0.2, 0.3, 0.0});
    };
    const auto addHuge = [&] {
        // x and y run from -1e308 to 1.1e308. That span is larger than a double can hold, so the
        // bin width and the inner edges become infinite.
        for (const double at : {-1e308, -1e307, 0.0, 1e307, 1e308})
            AddComp(package.Get(), kKindSBL, "far", {at, at, 0}, {1e307, 1e307, 1});
    };
    const struct
    {
        const char* what;
        std::function<void()> add;
    } scenes[] = {{"boxes of all sizes", addRandom}, {"flat in z", addFlat}, {"bin edges overflow", addHuge}};
    constexpr int kBins = CPreprocObj::kBins;
    // The inner edges are summed step by step, which rounds differently from minimum plus k times
    // the step. At the exact limits tried here that difference can move a box into another bin.
    // The last edge is the upper bound itself, free of the sum's rounding.
    const auto binEdges = [&](int axis, double (&edges)[kBins + 1]) {
        const TBox3d& bounds = data.GetBounds();
        const double step = (bounds.Max(axis) - bounds.Min(axis)) / kBins;
        edges[0] = bounds.Min(axis);
        for (int k = 1; k < kBins; ++k)
            edges[k] = edges[k - 1] + step;
        edges[kBins] = bounds.Max(axis);
    };
    for (const auto& scene : scenes) {
        package = fx::MakeRef<CPackageObj>();
        package->SetObjectGrid(new CTestZoneGrid);
        scene.add();
        Build();
        // Copied, because the second build below renews the model's bounds while the edges and the
        // final comparison belong to these.
        const TBox3d bounds = data.GetBounds();
        const double t = data.GetTolerance();
        double edges[3][kBins + 1];
        for (int axis = 0; axis < 3; ++axis)
            binEdges(axis, edges[axis]);
        for (int k = 1; k < kBins; ++k)
            for (const double side : {-t, t}) {
                TPoint3d at;
                // Clamping keeps each point within the bounds, so adding it does not move the bin
                // edges it was placed on. An infinite edge turns into the upper bound here.
                for (int axis = 0; axis < 3; ++axis)
                    at[axis] = std::clamp(edges[axis][k] + side, bounds.Min(axis), bounds.Max(axis));
                if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
                    AddComp(package.Get(), kKindSBL, "point", at, {0, 0, 0});
            }
        Build();
        data.EnsureBinMasks();
        // The expected masks use the edges of the first build; if the points had changed the
        // bounds, every comparison below would be against the wrong bins.
        ASSERT_EQ(data.GetBounds(), bounds) << scene.what;
        for (int axis = 0; axis < 3; ++axis) {
            for (int32_t i = 0; i < data.GetObjectCount(); ++i) {
                const TBox3d& box = data.GetObjectRecord(i)->m_box;
                // Both comparisons include equality, so a box that ends exactly on an edge belongs
                // to the bins on both sides of it, and a bin of no width can still be met.
                uint32_t want = 0;
                for (int k = 0; k < kBins; ++k)
                    if (box.Max(axis) >= edges[axis][k] - t && box.Min(axis) <= edges[axis][k + 1] + t)
                        want |= 1u << k;
                EXPECT_EQ(data.GetObjectRecord(i)->m_binMasks[axis], want)
                    << scene.what << ": object " << i << " axis " << axis;
            }
        }
    }
}

TEST_F(PreprocModel, RoomSidesAndBinMasks)
{
    CPackageObj* room = doc.GetPackage();
    CCompObj* loose = AddComp(room->GetInterior(), kKindEVT, "loose vent", {1, 1, 1}, {0.5, 0.5, 0});
    // This test reads the document's own model instead of the fixture's, so the added vent is made
    // known through the document's update notice.
    doc.NotifyUpdate(nullptr, kHintTreeStructure);
    CPreprocModelData& model = *doc.GetModelData().AsPreprocModelData();
    model.EnsureBinMasks();
    // Six room sides come first, then the loose vent as the seventh record.
    ASSERT_EQ(model.GetObjectCount(), 7);
    const CEnclosureObj* enclosure = room->GetEnclosure();
    for (int32_t i = 0; i < 6; ++i) {
        const CPreprocObj& side = *model.GetObjectRecord(i);
        // The side number is the position, among the enclosure's children, of the wall that holds
        // the component; it comes from the component's parent, not from the component itself.
        EXPECT_EQ(side.m_nSide, enclosure->IndexOfChild(side.m_pComp->GetParent())) << i;
        EXPECT_GE(side.m_nSide, 0) << i;
        // A whole wall spans every bin of the two axes it lies along.
        int full = 0;
        // The constant has bits 0 to 29 set, one for each of the 30 bins.
        for (int axis = 0; axis < 3; ++axis)
            full += side.m_binMasks[axis] == 0x3FFFFFFFu;
        EXPECT_GE(full, 2) << i;
    }
    // Below no enclosure, a room-side kind keeps side -1.
    EXPECT_EQ(model.GetObjectRecord(6)->m_pComp, loose);
    EXPECT_EQ(model.GetObjectRecord(6)->m_nSide, -1);
    // Bins of 9.144 / 30 = 0.3048: x from 1 to 1.5 meets bins 3 and 4.
    EXPECT_EQ(model.GetObjectRecord(6)->m_binMasks[0], 0x18u);
}

TEST_F(PreprocModel, EdgeListsAreBuiltWhenFirstAskedForAfterEachBuild)
{
    // Only drawing reads them: a build that nobody draws makes none.
    AddComp(package.Get(), kKindSBL, "block", {0, 0, 0});
    Build();
    EXPECT_EQ(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 0);
    data.EnsureEdgeLists();
    // An uncut box has twelve edges.
    EXPECT_EQ(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 12);
    // The next build's records have none until asked again.
    Build();
    EXPECT_EQ(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 0);
    data.EnsureEdgeLists();
    EXPECT_EQ(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 12);
}

TEST_F(PreprocModel, BinMasksAreComputedWhenFirstAskedForAfterEachBuild)
{
    // Only the checks read them: a build that nobody checks computes none.
    CCompObj* moved = AddComp(package.Get(), kKindSBL, "moved", {0, 0, 0});
    AddComp(package.Get(), kKindSBL, "far", {9, 0, 0});
    AddComp(package.Get(), kKindSBL, "near", {0, 0, 0});
    // Returns a copy of the three masks, as the next build replaces the records and a pointer into
    // them would not survive it.
    const auto masks = [&](int32_t index) {
        const uint32_t* m = data.GetObjectRecord(index)->m_binMasks;
        return std::vector<uint32_t>(m, m + 3);
    };
    Build();
    EXPECT_EQ(masks(0), std::vector<uint32_t>(3, 0u));
    data.EnsureBinMasks();
    EXPECT_EQ(masks(0), masks(2));
    // Only x tells the two apart: one block lies at 0 to 1, the other at 9 to 10, with equal masks
    // in y and z.
    EXPECT_NE(masks(0), masks(1));
    // The next build's masks are those of the moved block, not the first build's.
    NodeFrame frame;
    // Moves the block onto the far one. The near block stays at 0, so the bounds, and with them
    // the bins, remain as in the first build.
    frame.translation = {9, 0, 0};
    moved->SetFrame(frame);
    Build();
    data.EnsureBinMasks();
    EXPECT_EQ(masks(0), masks(1));
    EXPECT_NE(masks(0), masks(2));
}

TEST_F(PreprocModel, EdgeListsAreLeftEmptyWhenTheOptionSaysSo)
{
    AddComp(package.Get(), kKindSBL, "block", {0, 0, 0});
    GetAppFacade().SetSuppressEdgeLists(true);
    Build();
    data.EnsureEdgeLists();
    // The option is set for the application and not for this model, so it is put back before the
    // check. It has to stay on until EnsureEdgeLists has run, since that is where the lists would
    // be made.
    GetAppFacade().SetSuppressEdgeLists(false);
    EXPECT_EQ(data.GetObjectRecord(0)->m_boxSet.GetEdgeCount(), 0);
}

TEST_F(PreprocModel, SunlitObjectsAreThoseNoBodyShades)
{
    CGlobalSettings& settings = *doc.GetGlobalSettings();
    settings.m_bSolar = 1;
    settings.m_dSunElevation = std::numbers::pi / 2; // straight up, along y
    // Called after the elevation is set, so that the build works with the sun's new direction.
    settings.UpdateSolarDirection();
    const auto addPatch = [&](const char* name, const TPoint3d& at) {
        CCompObj* patch = AddComp(package.Get(), kKindEWP, name, at, {1, 1, 0});
        patch->GetFrame().map = QuarterTurnMap(0, 3); // lying in the x-z plane, facing up
        static_cast<CProps_EWP*>(patch->GetProps())->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
        return patch;
    };
    addPatch("shaded", {0, 0, 0});
    addPatch("open", {3, 0, 0});
    // Hangs over the first patch: it covers x -0.5 to 1.5 from y = 1 upward, while the open patch
    // begins at x = 3, outside its shadow.
    AddComp(package.Get(), kKindSBL, "shade", {-0.5, 1, -1.5}, {2, 1, 2});
    Build();
    ASSERT_EQ(data.GetObjectCount(), 3);
    EXPECT_FALSE(data.GetObjectRecord(0)->m_bSunlit);
    EXPECT_TRUE(data.GetObjectRecord(1)->m_bSunlit);
    // Without heat transfer nothing is sunlit.
    settings.m_bHeatTransfer = 0;
    Build();
    // Solar loading is still switched on here, so the patch that was sunlit before loses the flag
    // through the heat transfer setting alone.
    EXPECT_FALSE(data.GetObjectRecord(1)->m_bSunlit);
}

TEST_F(PreprocModel, StatisticsCountPowerVolumeAndMassOfASubtree)
{
    CGroupObj* part = AddGroup(package.Get(), "part");
    CCompObj* round = AddComp(part, kKindSBL, "round", {0, 0, 0}, {1, 1, 2}, kShapeCylinder);
    CCompObj* block = AddComp(part, kKindSBL, "block", {2, 0, 0}, {1, 1, 1});
    // Lies outside the group but still cuts the block in it: the block spans 2 to 3 and the cutter
    // starts at 2.5, so half remains. The group's statistics count that remainder, though not the
    // cutter itself.
    AddComp(package.Get(), kKindSBL, "cutter", {2.5, 0, 0}, {1, 1, 1});
    CCompObj* source = AddComp(package.Get(), kKindHS3, "source", {5, 0, 0});
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(source->GetProps()->GetPowerProp(power));
    power->SetValue(12.5);
    CCompObj* patch = AddComp(package.Get(), kKindEWP, "patch", {7, 0, 0}, {2, 0.5, 0});
    auto* patchProps = static_cast<CProps_EWP*>(patch->GetProps());
    patchProps->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
    // The flux is per unit area, so the patch of 2 by 0.5 gives 100 * 1 = 100. With the source's
    // 12.5 the total comes to 112.5.
    patchProps->GetHeatFlux().SetValue(100.0);
    Build();
    // A component whose properties offer no density counts as 0 here.
    const auto density = [](CCompObj* comp) {
        fx::RefPtr<IScalarProp> prop;
        return comp->GetProps()->GetDensityProp(prop) ? prop->GetValue() : 0.0;
    };
    TModelStatistics part_;
    data.CollectStatistics(part_, part);
    EXPECT_EQ(part_.objectCount, 2);
    EXPECT_EQ(part_.poweredCount, 0);
    // The cylinder's own volume; the block cut down to one smaller box counts what is left of it.
    const double roundVolume = round->GetShape()->GetVolume();
    EXPECT_NEAR(part_.totalVolume, roundVolume + 0.5, 1e-12);
    EXPECT_NEAR(part_.totalMass, density(round) * roundVolume + density(block) * 0.5, 1e-9);
    TModelStatistics all;
    // A null subtree means the whole model: the two parts of the group, the cutter, the source and
    // the patch.
    data.CollectStatistics(all, nullptr);
    EXPECT_EQ(all.objectCount, 5);
    EXPECT_EQ(all.poweredCount, 2);
    EXPECT_NEAR(all.totalPower, 12.5 + 100.0 * 2 * 0.5, 1e-9);
}

TEST_F(PreprocModel, AxisAndZoneLinesCollectFacesOfObjectsAndZones)
{
    AddComp(package.Get(), kKindSBL, "room", {0, 0, 0}, {10, 10, 10});
    AddComp(package.Get(), kKindSBL, "near", {1, 1, 1}, {1.0004, 1, 1}); // x 1 .. 2.0004
    AddComp(package.Get(), kKindMPO, "probe", {2.5, 1, 1}, {0.1, 0.1, 0.1});
    CGroupObj* zone = AddZone(package.Get(), "zone");
    AddComp(zone, kKindSBL, "in zone", {4, 4, 4}, {2, 2, 2});
    CCompObj* crossing = AddComp(package.Get(), kKindSBL, "crossing", {5, 4.5, 4.5}, {3, 1, 1});
    Build();
    ASSERT_EQ(data.GetZoneCount(), 3);
    TDoubleArray coords;
    // Gathers the x faces of all objects and zones, sorted and without repeats: the zone and the
    // block in it share 4 and 6, which appear once each.
    data.CollectAxisCoords(0, coords, nullptr);
    EXPECT_EQ(std::vector<double>(coords.begin(), coords.end()),
              (std::vector<double>{0, 1, 2.0004, 2.5, 2.6, 4, 5, 6, 8, 10}));
    // The package zone: every object face but the probe's, less the faces inside the nested zone;
    // the crossing block's face inside the zone is its own, the nested zone's faces are lines.
    EXPECT_EQ(ZoneLines(0, 1), (std::vector<double>{0, 1, 2.0004, 4, 6, 8, 10}));
    // The nested zone: its own faces and those of what meets it, within its span.
    EXPECT_EQ(ZoneLines(0, 2), (std::vector<double>{4, 5, 6}));
    // The root zone yields no lines at all, although the whole model lies in it.
    EXPECT_TRUE(ZoneLines(0, 0).empty());
    struct TOnlyNode : INodeMatcher
    {
        const CNodeObj* node;
        bool Matches(const CNodeObj* n) const override { return n == node; }
    } only;
    only.node = crossing;
    // The matcher filters the objects only: 5 and 8 come from the crossing block, while 0, 10, 4
    // and 6 are faces of the two zones. The array is replaced, not added to, since 1 and 2.0004
    // from the first call are gone.
    data.CollectAxisCoords(0, coords, &only);
    EXPECT_EQ(std::vector<double>(coords.begin(), coords.end()), (std::vector<double>{0, 4, 5, 6, 8, 10}));
}

TEST_F(PreprocModel, ItemsAtALineAreTheZoneObjectsAndZonesWithAFaceOnIt)
{
    AddComp(package.Get(), kKindSBL, "room", {0, 0, 0}, {10, 10, 10});
    CGroupObj* zone = AddZone(package.Get(), "zone");
    AddComp(zone, kKindSBL, "in zone", {4, 4, 4}, {2, 2, 2});
    AddComp(package.Get(), kKindCUT, "hole", {6, 4.5, 4.5}, {1, 1, 1});
    Build();
    CPreprocGrid* packageZone = data.GetZone(1);
    // The zone lists the room and the block, not the cutout.
    packageZone->AddObject(data.GetObjectRecord(0));
    // The search looks at the objects listed in the zone, so the test fills the list by hand.
    packageZone->AddObject(data.GetObjectRecord(1));
    packageZone->AddObject(data.GetObjectRecord(0)); // no duplicates
    EXPECT_EQ(packageZone->m_objects.size(), 2u);
    std::vector<CPreprocObj*> objects;
    std::vector<CPreprocGrid*> zones;
    // The line is 0.0004 off the block's face at 4, within the tolerance, so both the block and
    // the zone with the same face are found.
    data.FindItemsAtLine(0, 4.0004, objects, zones, packageZone);
    EXPECT_EQ(objects, (std::vector<CPreprocObj*>{data.GetObjectRecord(1)}));
    EXPECT_EQ(zones, (std::vector<CPreprocGrid*>{data.GetZone(2)}));
    // The cutout's far face at 7 opens the room, whose span holds the line.
    data.FindItemsAtLine(0, 7, objects, zones, packageZone);
    EXPECT_EQ(objects, (std::vector<CPreprocObj*>{data.GetObjectRecord(2)}));
    // The zone found by the previous call is gone: both result lists are reset on each call.
    EXPECT_TRUE(zones.empty());
    // Objects and a zone do have faces at 4, but the root zone gives none of them.
    data.FindItemsAtLine(0, 4, objects, zones, data.GetRootZone());
    EXPECT_TRUE(objects.empty());
}

TEST(PreprocModelAnchors, AnchorsOnlyKeepsTheLinesTheZoneGridHas)
{
    // Static, so the factory lambda can reach it without a capture. It only observes: the pipeline
    // belongs to whoever receives the unique_ptr, and the pointer must not be used after that
    // owner is gone.
    static CGridPipelineAnchors* pipeline = nullptr;
    // Must be installed before the document is made, so that the document's pipeline comes from
    // this factory.
    const TGridPipelineFactory previous = SetGridPipelineFactory([](CFernixDoc&) -> std::unique_ptr<IGridPipeline> {
        auto made = std::make_unique<CGridPipelineAnchors>();
        pipeline = made.get();
        return made;
    });
    {
        // The inner block ends the document, and all that was built on it, before the previous
        // factory is put back.
        CDocTestApp app;
        CActiveFernixDoc doc;
        doc.InitNewDocument();
        auto package = fx::MakeRef<CPackageObj>();
        package->SetObjectGrid(new CTestZoneGrid);
        AddComp(package.Get(), kKindSBL, "a", {0, 0, 0}, {1, 1, 1});
        AddComp(package.Get(), kKindSBL, "b", {2, 0, 0}, {1, 1, 1});
        CPreprocModelData data(doc);
        data.Build(package.Get());
        // Set after the build, because the pipeline is asked while the lines are collected. The
        // faces lie at 0, 1, 2 and 3, so 1 and 2 have no anchor and drop out; without the
        // restriction all four are returned.
        pipeline->anchors = {0, 3};
        TDoubleArray lines;
        data.CollectZoneLines(0, lines, data.GetZone(1), nullptr, true);
        EXPECT_EQ(std::vector<double>(lines.begin(), lines.end()), (std::vector<double>{0, 3}));
        data.CollectZoneLines(0, lines, data.GetZone(1), nullptr, false);
        EXPECT_EQ(lines.GetCount(), 4);
    }
    SetGridPipelineFactory(previous);
}

} // namespace
