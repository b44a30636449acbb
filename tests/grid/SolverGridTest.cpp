// Solver grids of zones: user lines in the zone's own axes, generation once per update, the outer
// lines, and the main-grid operations the grid-editing mode calls.
#include "GridTestSupport.h"

#include "document/DocWindowServices.h"
#include "grid/GridInsSettings.h"
#include "grid/GridUiPersistentData.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/ObjKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fxtest;

namespace {

class SolverGrids : public ::testing::Test
{
protected:
    // A manual zone moved to x = 0.1, holding a block from 0.2 to 0.6 in its own axes.
    CGroupObj* ManualZone()
    {
        CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
        zone->GetFrame().translation = {0.1, 0, 0};
        AddComp(zone, kKindSBL, "core", {0.1, 0.2, 0.2}, {0.4, 0.4, 0.4});
        dynamic_cast<CObjectGrid*>(zone->GetObjectGrid())->GetSettings()->m_bAutomatic = 0;
        return zone;
    }
    CGridTestApp app;
    CGridDoc doc{app};
};

TEST_F(SolverGrids, AManualZoneKeepsItsUserLinesInsideAndStoresThemInItsOwnAxes)
{
    CGroupObj* zone = ManualZone();
    auto* objectGrid = dynamic_cast<CObjectGrid*>(zone->GetObjectGrid());
    objectGrid->GetAxis(0)->AddNode(0.2);    // model x 0.3, inside
    objectGrid->GetAxis(0)->AddNode(0.1004); // 0.0004 from the zone's face: within the merge tolerance
    objectGrid->GetAxis(0)->AddNode(5.0);    // outside the zone
    doc.Generated();
    const CSolverGrid* grid = GridOf(doc, zone);
    ASSERT_NE(grid, nullptr);
    const std::vector<double> lines = Lines(*grid, 0, kGridNodeEditable);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0], 0.3);
    const std::vector<double> stored = UserLines(*objectGrid, 0);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0], 0.2);
    // An automatic grid keeps no user lines in its object grid.
    objectGrid->GetSettings()->m_bAutomatic = 1;
    doc.Generated();
    EXPECT_TRUE(UserLines(*objectGrid, 0).empty());
}

TEST_F(SolverGrids, GeneratingTwiceInOneUpdateDoesNothingTheSecondTime)
{
    AddComp(doc.Interior(), kKindSBL, "block", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolverGrid* grid = doc.Generated();
    const int32_t generations = doc.Pipeline().GetPassCounts().gridGenerations;
    const std::vector<double> before = Lines(*grid, 0);
    grid->Generate();
    EXPECT_EQ(doc.Pipeline().GetPassCounts().gridGenerations, generations);
    EXPECT_EQ(Lines(*grid, 0), before);
}

TEST_F(SolverGrids, OuterLinesAreTheParentsLinesBeyondTheZone)
{
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    CGroupObj* onWall = AddZoneGroup(doc.Interior(), "on wall");
    AddComp(onWall, kKindSBL, "core", {0, 0.2, 0.2}, {0.3, 0.3, 0.3});
    doc.Generated();
    const CSolverGrid* grid = GridOf(doc, onWall);
    ASSERT_NE(grid, nullptr);
    double coord = -1;
    EXPECT_FALSE(grid->GetOuterLine(0, 0, coord)); // on the parent's first line
    EXPECT_FALSE(grid->GetOuterLine(0, 2, coord));
    ASSERT_TRUE(grid->GetOuterLine(0, 1, coord));
    const std::vector<double> parent = Lines(*grid->GetParent(), 0);
    EXPECT_EQ(coord, *std::upper_bound(parent.begin(), parent.end(), 0.3));
    ASSERT_TRUE(grid->GetOuterLine(1, 0, coord));
    const std::vector<double> parentY = Lines(*grid->GetParent(), 1);
    EXPECT_EQ(coord, *(std::lower_bound(parentY.begin(), parentY.end(), 0.2) - 1));
    int32_t faces[6][6];
    grid->GetBoundaryFaceBoxes(faces);
    const int32_t nx = grid->GetAxis(0).GetCount() - 1;
    const int32_t nz = grid->GetAxis(2).GetCount() - 1;
    EXPECT_EQ(faces[0][4], 0); // z low
    EXPECT_EQ(faces[0][5], 0);
    EXPECT_EQ(faces[1][4], nz); // z high
    EXPECT_EQ(faces[3][0], nx); // x high
    EXPECT_EQ(faces[3][1], nx);
}

TEST_F(SolverGrids, MainGridOperationsOfTheEditingMode)
{
    CGridAndElements& pipeline = doc.Pipeline();
    AddComp(doc.Interior(), kKindSBL, "block", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolverGrid* grid = doc.Generated();
    ASSERT_TRUE(grid->IsAutomatic());
    // Cleared: manual, user lines gone, anchors stay.
    pipeline.ClearMainGrid();
    EXPECT_FALSE(grid->IsAutomatic());
    EXPECT_EQ(Lines(*grid, 0), Lines(*grid, 0, kGridNodeAnchor));
    // A user line, a fill of its cell, a refinement; all stay through a regeneration.
    EXPECT_GE(grid->AddUserLine(0, 0.15), 0);
    EXPECT_EQ(grid->AddUserLine(0, 0.1504), -1); // within the merge tolerance
    CGridInsSettings fill;
    fill.m_nDistribution = CGridInsSettings::kEqual;
    fill.m_nLines = 2;
    grid->InsertLinesInCell(0, grid->GetAxis(0).FindCell(0.1), fill);
    EXPECT_EQ(CellsBetween(*grid, 0, 0, 0.15), 3);
    pipeline.MarkMainGridEdited(true);
    pipeline.RegenerateMainGrid();
    EXPECT_EQ(CellsBetween(*grid, 0, 0, 0.15), 3);
    EXPECT_EQ(grid->DeleteUserLine(0, grid->GetAxis(0).FindNodeNear(0.15, 1e-12, kGridNodeAllKinds)), 1);
    EXPECT_EQ(grid->DeleteUserLine(0, 0), 0); // an anchor
    pipeline.RefineOrSmoothMainGrid(true, true, false, false);
    EXPECT_FALSE(grid->IsAutomatic());
    // Default: automatic again and regenerated.
    pipeline.SetMainGridAutomatic();
    EXPECT_TRUE(pipeline.GetMainGrid(false)->IsAutomatic());
    EXPECT_GT(Lines(*pipeline.GetMainGrid(false), 0, kGridNodeEditable).size(), 0u);
    EXPECT_EQ(pipeline.GetMainGridSettings(), doc.PackageGrid()->GetSettings());
}

// Model data that records the model check the Default grid runs.
class CCheckRecorder : public CPreprocModelData
{
public:
    using CPreprocModelData::CPreprocModelData;
    void CheckModel() override { ++checks; }
    int32_t CountErrors(uint32_t mask) const override { return (mask & kModelErrorCloseSpacedLines) ? closeSpaced : 0; }
    void AutoFixCloseSpacedLines() override
    {
        ++fixes;
        closeSpaced = 0;
    }
    int checks = 0;
    int fixes = 0;
    int32_t closeSpaced = 0;
};

std::unique_ptr<IPreprocModelData> MakeCheckRecorder(CFernixDoc& document)
{
    return std::make_unique<CCheckRecorder>(document);
}

TEST_F(SolverGrids, DefaultChecksThePipelinesOwnDocumentAndFixesItsCloseLines)
{
    struct Case
    {
        int32_t closeSpaced;
        int fixes;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}}) {
        const TPreprocModelDataFactory previous = SetPreprocModelDataFactory(&MakeCheckRecorder);
        CGridDoc owner(app);
        owner.PackageGrid()->GetSettings()->m_bAutomatic = 0;
        owner.Generated();
        CGridDoc active(app); // the main window's document in an interactive session
        SetPreprocModelDataFactory(previous);
        auto& ownerData = dynamic_cast<CCheckRecorder&>(owner.GetModelData());
        auto& activeData = dynamic_cast<CCheckRecorder&>(active.GetModelData());
        ownerData.closeSpaced = c.closeSpaced;
        owner.Pipeline().SetMainGridAutomatic();
        EXPECT_TRUE(owner.Pipeline().GetMainGrid(false)->IsAutomatic());
        EXPECT_EQ(ownerData.checks, 1) << c.closeSpaced;
        EXPECT_EQ(ownerData.fixes, c.fixes) << c.closeSpaced;
        EXPECT_EQ(activeData.checks, 0) << c.closeSpaced;
    }
}

TEST_F(SolverGrids, ShiftingThePackageMovesAManualGridsUserLines)
{
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    doc.PackageGrid()->GetAxis(0)->AddNode(0.25);
    doc.Generated();
    doc.Pipeline().ShiftPackageGrid({0.1, 0, 0});
    ASSERT_EQ(UserLines(*doc.PackageGrid(), 0).size(), 1u);
    EXPECT_DOUBLE_EQ(UserLines(*doc.PackageGrid(), 0)[0], 0.35);
    EXPECT_EQ(doc.Pipeline().GetDirtyFlags() & 0x7E, 0x7E);
    // Without any grid the shift only marks the passes.
    CGridDoc empty(app);
    empty.GetPackage()->SetObjectGrid(nullptr);
    empty.Pipeline().ShiftPackageGrid({1, 0, 0});
    EXPECT_EQ(empty.Pipeline().GetMainGrid(false), nullptr);
    EXPECT_EQ(empty.Pipeline().GetDirtyFlags() & 0x7E, 0x7E);
}

TEST_F(SolverGrids, TheDocumentReachesTheGridThroughItsNamedCalls)
{
    CGroupObj* zone = ManualZone();
    doc.Generated();
    // Making the zone current makes its grid the main grid.
    ASSERT_EQ(doc.SetCurrentNode(zone, false, false, false), 1);
    ASSERT_EQ(doc.Pipeline().GetMainObjectGrid(), zone->GetObjectGrid());
    // Leaving the grid mode stores the lines edited there, in the zone's own axes.
    ASSERT_TRUE(doc.ChangeMode(CFernixDoc::kModeGrid));
    CSolverGrid* grid = doc.Pipeline().GetMainGrid(false);
    ASSERT_GE(grid->AddUserLine(0, 0.35), 0);
    EXPECT_TRUE(UserLines(*dynamic_cast<CObjectGrid*>(zone->GetObjectGrid()), 0).empty());
    ASSERT_TRUE(doc.ChangeMode(CFernixDoc::kModePackage));
    ASSERT_EQ(UserLines(*dynamic_cast<CObjectGrid*>(zone->GetObjectGrid()), 0).size(), 1u);
    EXPECT_DOUBLE_EQ(UserLines(*dynamic_cast<CObjectGrid*>(zone->GetObjectGrid()), 0)[0], 0.25);
    // An old project's grid-editing record is kept for the editing mode; anything else is not.
    auto record = fx::MakeRef<CGridUiPersistentData>();
    doc.GetGridPipeline().ApplyUiPersistentData(record.Get());
    EXPECT_EQ(doc.Pipeline().GetUiPersistentData(), record.Get());
    auto settings = fx::MakeRef<CGridInsSettings>();
    doc.GetGridPipeline().ApplyUiPersistentData(settings.Get());
    EXPECT_EQ(doc.Pipeline().GetUiPersistentData(), nullptr);
}

// The element display asks for the grid while an update runs: it gets what exists.
class CReentrantDisplay : public IDocModelessWindows
{
public:
    bool IsSolverSettingsOpen() const override { return false; }
    void ShowSolverElements(CFernixDoc& doc, CObject* elements) override
    {
        shown = elements;
        inner = dynamic_cast<CGridAndElements&>(doc.GetGridPipeline()).GetSolverGrid(true);
    }
    CObject* shown = nullptr;
    CObject* inner = nullptr;
};

TEST_F(SolverGrids, AnUpdateInsideAnUpdateAnswersWhatExists)
{
    CReentrantDisplay display;
    TServiceScope<IDocModelessWindows> scope(&display);
    doc.SetElementsDisplay(true);
    CSolverGrid* grid = doc.Generated();
    EXPECT_EQ(display.shown, static_cast<CObject*>(doc.Pipeline().GetElementTree()));
    EXPECT_EQ(display.inner, static_cast<CObject*>(grid));
    // Without a grid tree every coordinate counts as an anchor line.
    doc.Pipeline().InvalidateAll();
    EXPECT_TRUE(doc.Pipeline().HasAnchorNear(doc.PackageGrid(), 0, 0.123, 0.0));
}

} // namespace
