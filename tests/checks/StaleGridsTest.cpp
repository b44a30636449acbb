// The grids are made from the preprocessed model data and point into its zones and records: a
// rebuild of the model data drops them, so that no query of the grids, the model check's among
// them, reads a grid older than the model data (built with -fsanitize=address in build-asan/).
#include "checks/CheckTestSupport.h"
#include "grid/ApproxContainer.h"
#include "grid/SolverGrid.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <functional>
#include <set>

using namespace fxtest;

namespace {

// Every grid of the tree stands on a zone of the model data as it is now.
bool GridsPointIntoTheModel(CCheckDoc& doc)
{
    CPreprocModelData& data = doc.Data();
    std::set<const CPreprocGrid*> zones;
    for (int32_t i = 0; i < data.GetZoneCount(); ++i)
        zones.insert(data.GetZone(i));
    bool ok = true;
    const std::function<void(const CSolverGrid*)> visit = [&](const CSolverGrid* grid) {
        const CApproxFragmentZone* fragment = grid->GetZoneFragment();
        if (fragment && fragment->m_pZone && !zones.count(fragment->m_pZone))
            ok = false;
        for (const auto& child : grid->GetChildren())
            visit(child.get());
    };
    if (const CSolverGrid* root = doc.Pipeline().GetGridTree())
        visit(root);
    return ok;
}

class StaleGrids : public ::testing::Test
{
protected:
    StaleGrids() { QGuiApplication::clipboard()->clear(); }


    CCheckTestApp app;
    CCheckDoc doc{app};
};

} // namespace

TEST_F(StaleGrids, ARebuildOfTheModelDataDropsTheGridsAndElementsMadeFromIt)
{
    AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
    doc.Changed();
    CGridAndElements& pipeline = doc.Pipeline();
    pipeline.GetSolverElements();
    ASSERT_NE(pipeline.GetGridTree(), nullptr);
    AddComp(doc.Interior(), kKindSBL, "thin", {0.6, 0.6, 0.6}, {0.0001, 0.2, 0.2});
    doc.Changed();
    ASSERT_NE(pipeline.GetElementTree(), nullptr);
    doc.GetModelData(); // the rebuild
    EXPECT_EQ(pipeline.GetGridTree(), nullptr);
    EXPECT_EQ(pipeline.GetElementTree(), nullptr);
    EXPECT_EQ(pipeline.GetMainGrid(false), nullptr);
    EXPECT_EQ(pipeline.GetMainObjectGrid(), nullptr);
    // The queries of the grid tree as it stands answer as without a tree.
    TGridCellCounts counts;
    pipeline.CollectCellCounts(counts);
    EXPECT_EQ(counts.gridCount, 0);
    EXPECT_TRUE(pipeline.HasAnchorNear(doc.GetPackage()->GetObjectGrid(), 0, 0.6, 1e-6));
    // The next request generates again from the new model data.
    ASSERT_NE(pipeline.GetSolverGrid(true), nullptr);
    EXPECT_TRUE(GridsPointIntoTheModel(doc));
    doc.GetModelData(); // nothing changed: no rebuild, the grids stay
    EXPECT_NE(pipeline.GetGridTree(), nullptr);
}

TEST(StaleGridsOfAChange, TheModelCheckReadsNoOldGrid)
{
    // Thinner than the grid tolerance, the block's faces are close lines the check looks up in
    // the grids; 1 mm is not.
    for (const double thickness : {0.0001, 0.001}) {
        SCOPED_TRACE(thickness);
        CCheckTestApp app;
        CCheckDoc doc(app);
        AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
        doc.Changed();
        ASSERT_NE(doc.Pipeline().GetSolverGrid(true), nullptr);
        AddComp(doc.Interior(), kKindSBL, "thin", {0.6, 0.6, 0.6}, {thickness, 0.2, 0.2});
        doc.Changed();
        doc.Data().RunChecks(false);
        EXPECT_TRUE(GridsPointIntoTheModel(doc));
    }
}

TEST_F(StaleGrids, PastingAThinBlockReadsNoOldGrid)
{
    CCompObj* thin = AddComp(doc.Interior(), kKindSBL, "thin", {0.6, 0.6, 0.6}, {0.0001, 0.2, 0.2});
    doc.Changed();
    ASSERT_NE(doc.Pipeline().GetSolverGrid(true), nullptr);
    doc.SetCurrentNode(thin, false, true, false);
    ASSERT_TRUE(doc.OnEditCopy());
    const int32_t before = doc.Interior()->GetChildCount();
    doc.OnEditPaste(); // the paste's update runs the model check over the grids
    EXPECT_EQ(doc.Interior()->GetChildCount(), before + 1);
    EXPECT_TRUE(GridsPointIntoTheModel(doc));
    doc.Pipeline().GetSolverElements();
    EXPECT_TRUE(GridsPointIntoTheModel(doc));
}
