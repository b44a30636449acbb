// The pipeline from a document's model to its grids: small rooms whose anchors, cuts, zone lines
// and log entries are known, and the dirty flags counted by the passes they run.
#include "GridTestSupport.h"

#include "document/SolverSettings.h"
#include "grid/GridPersistentData.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace fxtest;

namespace {

// Google Test makes a new fixture for each test, so log entries, pass counts and dirty flags start
// afresh every time.
class GridPipeline : public ::testing::Test
{
protected:
    CGridTestApp app;
    // Built from app and therefore declared after it: members are made in order of declaration and
    // destroyed in reverse, so the app outlives the document.
    CGridDoc doc{app};
};

// Coordinates within a little of each other are one.
TEST_F(GridPipeline, OneBoxInARoomHasItsFacesAsAnchorsAndTwoCellsInEveryChannel)
{
    // The box has a different low corner on each axis, so mixed-up axes would show in the anchors:
    // 0.3 to 0.5, 0.4 to 0.6 and 0.5 to 0.7 in a room of side 1.
    AddComp(doc.Interior(), kKindSBL, "box", {0.3, 0.4, 0.5}, {0.2, 0.2, 0.2});
    CSolverGrid* grid = doc.Generated();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetParent(), doc.Pipeline().GetGridTree());
    const double low[3] = {0.3, 0.4, 0.5};
    for (int axis = 0; axis < 3; ++axis) {
        ExpectLines(Lines(*grid, axis, kGridNodeAnchor), {0, low[axis], low[axis] + 0.2, 1});
        // Counts only the cells between the room's wall and the box. A lower bound is enough, as
        // the fill may place more.
        EXPECT_GE(CellsBetween(*grid, axis, 0, low[axis]), 2) << axis;
        EXPECT_GE(CellsBetween(*grid, axis, low[axis] + 0.2, 1), 2) << axis;
        // A thousandth of the room's side of 1; the nested zone further down gets 0.0002 for its
        // side of 0.2 in the same way.
        EXPECT_DOUBLE_EQ(grid->GetThreshold(axis), 0.001);
    }
    // The generation is logged with the room's name, C locale, byte for byte.
    const QString name = doc.GetPackage()->GetName();
    // Comparing the whole vector also proves that the message was logged exactly once.
    EXPECT_EQ(app.Entries("Grid threshold"),
              (std::vector<QString>{QStringLiteral("Grid threshold for '%1' grid: (0.001, 0.001, 0.001)").arg(name)}));
    ASSERT_EQ(app.Entries("Number of inserted lines").size(), 1u);
    ASSERT_EQ(app.Entries("Grid aspect ratio statistics").size(), 1u);
}

TEST_F(GridPipeline, AManualGridOfCubicCellsLogsItsStatisticsExactly)
{
    // Without automatic lines the empty room keeps only its walls, so it is a single cube with an
    // aspect ratio of 1. That puts all 100 percent in the first range.
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    doc.Generated();
    const QString name = doc.GetPackage()->GetName();
    EXPECT_EQ(app.Entries("Number of inserted lines"), (std::vector<QString>{QStringLiteral("Number of inserted lines: 0")}));
    // The literals join into one string. Tabs, line breaks and the padding before 0.0 are part of
    // what is compared.
    EXPECT_EQ(app.Entries("Grid aspect ratio statistics"),
              (std::vector<QString>{QStringLiteral("Grid aspect ratio statistics for grid '%1' (percents):\n"
                                                   "\tFrom   1 to    5\t100.0\n\tFrom   5 to   10\t 0.0\n"
                                                   "\tFrom  10 to   20\t 0.0\n\tFrom  20 to   50\t 0.0\n"
                                                   "\tFrom  50 to  100\t 0.0\n\tFrom 100 to  200\t 0.0\n"
                                                   "\tFrom 200 to  500\t 0.0\n\tFrom 500 to 1000\t 0.0")
                                        .arg(name)}));
}

TEST_F(GridPipeline, APlateCrossingAZoneFaceIsCutOnceAndThePieceInsideJoinsTheZone)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    // Along x the plate runs from 0.2 to 0.5 and the zone starts at 0.4, so the cut falls at 0.4.
    // In y and z the plate lies within the zone, and its thickness in z is 0.
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "plate", {0.2, 0.45, 0.5}, {0.3, 0.1, 0});
    doc.Generated();
    const CApproxContainer& approx = doc.Pipeline().GetApproximation();
    // The root's first child is the package's zone; user zones such as the one made here hang
    // below it.
    const CApproxFragmentZone* package = approx.GetRoot()->GetChildZones().front().get();
    ASSERT_EQ(package->GetChildZones().size(), 1u);
    const CApproxFragmentZone* inner = package->GetChildZones().front().get();
    // Each zone also holds fragments of other components, so the plate's own are picked out by
    // their component pointer.
    const auto plateFragments = [&](const CApproxFragmentZone* z) {
        std::vector<TBox3d> boxes;
        for (const auto& f : z->GetFragments())
            if (f->GetObject()->m_pComp == plate)
                boxes.push_back(f->GetBox());
        return boxes;
    };
    // A box lists its low corner and then its high corner. The piece from 0.4 to 0.5 went to the
    // zone, the rest from 0.2 to 0.4 stayed in the package.
    EXPECT_EQ(plateFragments(inner), (std::vector<TBox3d>{{0.4, 0.45, 0.5, 0.5, 0.55, 0.5}}));
    EXPECT_EQ(plateFragments(package), (std::vector<TBox3d>{{0.2, 0.45, 0.5, 0.4, 0.55, 0.5}}));
    // The group ties the two pieces back to the one object they came from. The core was not cut
    // and so has no group.
    ASSERT_EQ(approx.GetGroups().size(), 1u);
    EXPECT_EQ(approx.GetGroups().front()->fragments.size(), 2u);
    EXPECT_TRUE(approx.GetGroups().front()->object->m_bSplitByZone);
}

TEST_F(GridPipeline, APlateLyingOnAZoneFaceEndsItsCutAndBelongsToTheZone)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    // On the zone's top face, inside its footprint: the cut would hand the plate back whole.
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "on top", {0.45, 0.45, 0.6}, {0.1, 0.1, 0});
    doc.Generated();
    const CApproxFragmentZone* package = doc.Pipeline().GetApproximation().GetRoot()->GetChildZones().front().get();
    const CApproxFragmentZone* inner = package->GetChildZones().front().get();
    const auto holds = [&](const CApproxFragmentZone* z) {
        return std::count_if(z->GetFragments().begin(), z->GetFragments().end(),
                             [&](const auto& f) { return f->GetObject()->m_pComp == plate; });
    };
    // Exactly one in the zone and none in the package: the plate is neither lost nor counted
    // twice.
    EXPECT_EQ(holds(inner), 1);
    EXPECT_EQ(holds(package), 0);
}

TEST_F(GridPipeline, ANestedZoneFifthOfTheRoomLogsItsThresholdAndGetsItsParentLines)
{
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0; // the parent keeps its anchors alone
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolverGrid* package = doc.Generated();
    ASSERT_NE(package, nullptr);
    // The package logs a threshold of its own, so the prefix includes the zone's name. The value
    // is a thousandth of the zone's side of 0.2.
    EXPECT_EQ(app.Entries("Grid threshold for 'zone'"),
              (std::vector<QString>{QStringLiteral("Grid threshold for 'zone' grid: (0.0002, 0.0002, 0.0002)")}));
    // The zone's low face is one cell above the parent's first line: a kind-8 line midway in it,
    // and across the zone, one cell thick in its parent.
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<double> zoneLines = Lines(*package, axis, kGridNodeFixedZone);
        // 0.15 is the middle of the parent's cell from 0 to 0.3, and 0.4 the middle of the zone
        // from 0.3 to 0.5. Both are looked up by exact value.
        EXPECT_TRUE(std::count(zoneLines.begin(), zoneLines.end(), 0.15)) << axis;
        EXPECT_TRUE(std::count(zoneLines.begin(), zoneLines.end(), 0.4)) << axis;
    }
    const CSolverGrid* inner = GridOf(doc, zone);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetParent(), package);
    // The nested grid covers only the zone's box, which here is that of its core, and not the
    // room.
    EXPECT_DOUBLE_EQ(inner->GetMin(0), 0.3);
    EXPECT_DOUBLE_EQ(inner->GetMax(0), 0.5);
}

TEST_F(GridPipeline, ACylinderGetsNoRuleLinesAndCutsNothing)
{
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "block", {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4});
    // The cylinder's box overlaps the block from 0.4 to 0.6 in x, so there would be something to
    // cut if its bounding box were used as its shape.
    AddComp(doc.Interior(), kKindSBL, "round", {0.4, 0.3, 0.3}, {0.4, 0.2, 0.2}, kShapeCylinder);
    CSolverGrid* grid = doc.Generated();
    CPreprocModelData& model = *doc.GetModelData().AsPreprocModelData();
    // Makes sure that record 6 is the block before the next line counts its boxes; one box means
    // that the block is still whole.
    EXPECT_EQ(model.GetObject(6).node, block);
    EXPECT_EQ(model.GetObjectRecord(6)->m_boxSet.GetNodes().Count(), 1);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(Lines(*grid, axis, kGridNodeFixed).empty()) << axis;
    }
}

TEST_F(GridPipeline, APorousVolumeOverAnEarlierBlockCutsItIntoOneGroupWhoseSharesAddUp)
{
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "block", {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4});
    // Added after the block and longer in z, from 0.3 to 0.8, so it passes out through the block's
    // face at 0.6.
    AddComp(doc.Interior(), kKindPVR, "porous", {0.3, 0.3, 0.3}, {0.1, 0.1, 0.5});
    doc.Generated();
    const CApproxContainer& approx = doc.Pipeline().GetApproximation();
    ASSERT_EQ(approx.GetGroups().size(), 1u);
    const TApproxGroup& group = *approx.GetGroups().front();
    EXPECT_EQ(group.object->m_pComp, block);
    // The number of pieces depends on how the cut divides the block, so only a split is asked for.
    EXPECT_GT(group.fragments.size(), 1u);
    double shares = 0;
    for (const CApproxFragmentObj* fragment : group.fragments)
        shares += fragment->GetVolumeShare();
    // Shares are parts of what is left of the block, not of its full volume; measured against the
    // full volume they would add up to about 0.953.
    EXPECT_NEAR(shares, 1.0, 1e-12);
    // The overlap is 0.1 by 0.1 by 0.3, as the block ends at 0.6 in z, so 0.064 - 0.003 = 0.061
    // remains.
    EXPECT_NEAR(group.totalVolume, 0.4 * 0.4 * 0.4 - 0.1 * 0.1 * 0.3, 1e-12);
}

TEST_F(GridPipeline, PassesRunOnlyWhenStaleAndEachGridOncePerUpdate)
{
    CGridAndElements& pipeline = doc.Pipeline();
    AddComp(doc.Interior(), kKindSBL, "box", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    doc.Changed();
    // A fresh pipeline asked for the grid without generation: the whole chain, one generation.
    pipeline.GetSolverGrid(false);
    // A copy of the running totals, which are not reset between requests. It does not follow later
    // passes, so the checks below ask the pipeline again or assign it anew.
    TGridPassCounts counts = pipeline.GetPassCounts();
    EXPECT_EQ(counts.approximation, 1);
    EXPECT_EQ(counts.gridTree, 1);
    EXPECT_EQ(counts.gridGenerations, 1);
    EXPECT_EQ(counts.elements, 1);
    // The main choice is left out of the check because this request need not have run it; every
    // other pass must be clean.
    EXPECT_EQ(pipeline.GetDirtyFlags() & ~CGridAndElements::kPassMainChoice, 0);
    // Nothing is stale now, so neither of these two requests may raise a count.
    pipeline.GetSolverGrid(true);
    pipeline.GetSolverElements();
    EXPECT_EQ(pipeline.GetPassCounts().gridGenerations, 1);
    EXPECT_EQ(pipeline.GetPassCounts().elements, 1);
    // Only 0x10 stale: the main grid again, then the elements.
    pipeline.MarkDirty(CGridAndElements::kPassMainGeneration);
    pipeline.GetMainGrid(true);
    EXPECT_EQ(pipeline.GetPassCounts().gridGenerations, 2);
    // The elements were not marked themselves; they are rebuilt because the grid under them was
    // generated again.
    EXPECT_EQ(pipeline.GetPassCounts().elements, 2);
    // Only 0x20 stale: a request for 0x10 reaches the elements only through a generation.
    pipeline.MarkDirty(CGridAndElements::kPassElements);
    pipeline.GetMainGrid(true);
    // Stays at 2 although the elements are stale: the main grid is up to date, so no generation
    // takes place to carry the request on to them.
    EXPECT_EQ(pipeline.GetPassCounts().elements, 2);
    // The radiation hint marks the elements and builds nothing.
    doc.NotifyUpdate(nullptr, 0, kHintHighRadiation);
    EXPECT_EQ(pipeline.GetPassCounts().elements, 2);
    pipeline.GetSolverElements();
    EXPECT_EQ(pipeline.GetPassCounts().elements, 3);
    EXPECT_EQ(pipeline.GetPassCounts().gridGenerations, 3); // the elements pass generates the main grid
    // A new model stamp: everything again, before any pass.
    doc.Changed();
    pipeline.GetSolverGrid(false);
    counts = pipeline.GetPassCounts();
    EXPECT_EQ(counts.approximation, 2);
    EXPECT_EQ(counts.gridTree, 2);
    // The count stood at 3 after the elements pass, so the complete rebuild adds a single
    // generation.
    EXPECT_EQ(counts.gridGenerations, 4);
}

TEST_F(GridPipeline, TheMainGridFollowsTheCurrentZoneOnlyWhenTheChoiceRuns)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolverGrid* package = doc.Generated();
    CGridAndElements& pipeline = doc.Pipeline();
    EXPECT_EQ(pipeline.GetMainObjectGrid(), doc.PackageGrid());
    // The qualified name calls the facade's own version even if CGridDoc has another, and the pass
    // is marked stale by hand on the next line.
    doc.CDocFacade::SetCurrentNode(zone);
    pipeline.MarkDirty(CGridAndElements::kPassMainChoice);
    // The choice is stale but not asked for, so the main grid must stay with the package although
    // the zone is now current.
    pipeline.Update(CGridAndElements::kPassMainNodes);
    EXPECT_EQ(pipeline.GetMainGrid(false), package);
    pipeline.Update(CGridAndElements::kPassMainChoice);
    EXPECT_EQ(pipeline.GetMainGrid(false), GridOf(doc, zone));
    // Pinned, the choice stays with the pinned grid until the current node is followed again.
    pipeline.ChooseMainGrid(doc.PackageGrid(), true);
    // The zone is still the current node, so a rerun of the choice would switch to it if the pin
    // were ignored.
    pipeline.MarkDirty(CGridAndElements::kPassMainChoice);
    pipeline.Update(CGridAndElements::kPassMainChoice);
    EXPECT_EQ(pipeline.GetMainGrid(false), package);
    // Lifts the pin and chooses at once, without another Update; the zone has been the current
    // node all along.
    EXPECT_EQ(pipeline.FollowCurrentNode(true), GridOf(doc, zone));
}

TEST_F(GridPipeline, CellCountsAndCloseSpacingFindings)
{
    CGridAndElements& pipeline = doc.Pipeline();
    TGridCellCounts counts;
    // Asked before anything was generated, the counts must come back as zeros and not as a
    // failure.
    pipeline.CollectCellCounts(counts);
    EXPECT_EQ(counts.gridCount, 0);
    EXPECT_EQ(counts.totalCells, 0);
    CSolverGrid* grid = doc.Generated();
    pipeline.CollectCellCounts(counts);
    ASSERT_EQ(counts.gridCount, 1);
    // The cast on the first factor makes the whole product 64 bits wide; a cast of the finished
    // product would come too late.
    const int64_t cells = int64_t(grid->GetAxis(0).GetCellCount()) * grid->GetAxis(1).GetCellCount() *
                          grid->GetAxis(2).GetCellCount();
    EXPECT_EQ(counts.totalCells, cells);
    EXPECT_EQ(counts.cells[0].front(), grid->GetAxis(0).GetCellCount());

    // Records the calls in place of a real list of findings, so that both their order and their
    // arguments can be checked.
    struct CFindings : IGridFindings
    {
        void RemoveFindings(uint32_t mask) override { removed.push_back(mask); }
        void AddCloseSpacingWarning(const QString& path, const QString& name, int32_t axis, double a, double b) override
        {
            warnings.push_back({path, name, axis, a, b});
        }
        struct TWarning
        {
            QString path;
            QString name;
            int32_t axis;
            double a;
            double b;
        };
        std::vector<uint32_t> removed;
        std::vector<TWarning> warnings;
    } findings;
    // A manual room of two lines a side and a user line next to its last: the last pair counts.
    CGridNodesArray& x = grid->GetAxis(0);
    // Takes out the generated lines, which leaves the walls at 0 and 1. The line at 0.9995 is then
    // 0.0005 from the wall, under the threshold of 0.001.
    x.RemoveKinds(kGridNodeEditable);
    // The tolerance is 0 because insertion refuses a line within the tolerance of another, and
    // this one has to stand close to the wall.
    x.InsertEditable(0.9995, 0.0);
    // Insertion and removal shift positions, so the indices stored in the nodes have to be set
    // again before the axis is used.
    x.Renumber();
    pipeline.CheckCloseSpacing(findings);
    // Both kinds of old findings are cleared, 64 before 32, so that a repeated check does not pile
    // up warnings.
    EXPECT_EQ(findings.removed, (std::vector<uint32_t>{64, 32}));
    ASSERT_EQ(findings.warnings.size(), 1u);
    EXPECT_EQ(findings.warnings[0].axis, 0);
    EXPECT_DOUBLE_EQ(findings.warnings[0].a, 0.9995);
    EXPECT_DOUBLE_EQ(findings.warnings[0].b, 1.0);
    EXPECT_EQ(findings.warnings[0].name, doc.GetPackage()->GetName());
}

TEST_F(GridPipeline, CellCountsPassTwoBillionWithoutWrapping)
{
    CSolverGrid* grid = doc.Generated();
    for (int axis = 0; axis < 3; ++axis) {
        CGridNodesArray& lines = grid->GetAxis(axis);
        // Only the anchors at 0 and 1 remain. The 1299 lines added below then make 1300 equal
        // cells on each axis.
        lines.RemoveKinds(kGridNodeEditable | kGridNodeFixed | kGridNodeFixedZone);
        for (int i = 1; i < 1300; ++i)
            lines.InsertEditable(i / 1300.0, 0.0);
        lines.Renumber();
    }
    TGridCellCounts counts;
    doc.Pipeline().CollectCellCounts(counts);
    const int64_t cells = int64_t(grid->GetAxis(0).GetCellCount()) * grid->GetAxis(1).GetCellCount() *
                          grid->GetAxis(2).GetCellCount();
    // Guards the test itself: 1300 cubed is 2,197,000,000, just over the 2,147,483,647 that 32
    // bits can hold. A coarser grid would prove nothing about wrapping.
    EXPECT_GT(cells, int64_t(INT32_MAX));
    EXPECT_EQ(counts.totalCells, cells);
    // An axis without lines has no cells, not -1.
    EXPECT_EQ(CGridNodesArray().GetCellCount(), 0);
}

TEST_F(GridPipeline, AZoneThatGoesAwayTakesItsGridsAlong)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    doc.Generated();
    doc.CDocFacade::SetCurrentNode(zone);
    doc.Pipeline().FollowCurrentNode(true);
    // Without this the main grid might never have been the zone's, and the nulls checked later
    // would say nothing about the removal.
    ASSERT_EQ(doc.Pipeline().GetMainObjectGrid(), zone->GetObjectGrid());
    // The current node is cleared first, so that the document does not keep pointing at the group
    // about to go. The zone pointer must not be used after its removal either.
    doc.CDocFacade::SetCurrentNode(nullptr);
    zone->RemoveFromParent(); // the group goes with its grid
    // No Update runs in between: removing the zone must itself clear both pointers, or the next
    // reader would follow them into freed grids.
    EXPECT_EQ(doc.Pipeline().GetMainObjectGrid(), nullptr);
    EXPECT_EQ(doc.Pipeline().GetGridTree(), nullptr);
    doc.Generated();
    // With no current node the choice falls back to the package, and the grid tree is built anew
    // from what is left in the model.
    EXPECT_EQ(doc.Pipeline().GetMainObjectGrid(), doc.PackageGrid());
}

} // namespace
