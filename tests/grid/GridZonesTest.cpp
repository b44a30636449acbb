// The lines across nested zone boundaries: midway lines of the zone-boundary pass in their sorted
// place and never twice, fixed lines projected into a zone that clear the user's lines beside
// them, and zones that are flat on an axis.
#include "GridTestSupport.h"

#include "model/kinds/ObjKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fxtest;

namespace {

class GridZones : public ::testing::Test
{
protected:
    CGridTestApp app;
    CGridDoc doc{app};
};

CObjectGrid* ObjectGridOf(CGroupObj* group)
{
    return dynamic_cast<CObjectGrid*>(group->GetObjectGrid());
}

CGroupObj* ManualZone(CGroupObj* parent, const char* name)
{
    CGroupObj* zone = AddZoneGroup(parent, name);
    ObjectGridOf(zone)->GetSettings()->m_bAutomatic = 0;
    return zone;
}

int32_t CountNear(const std::vector<double>& lines, double x, double eps = 1e-12)
{
    return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [&](double v) { return std::fabs(v - x) <= eps; }));
}

TEST_F(GridZones, TwoZonesOneCellAboveTheFirstLineShareOneMidwayLine)
{
    // Both zones start at the parent's second line on y and z: each asks for the line at 0.1.
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    AddComp(ManualZone(doc.Interior(), "a"), kKindSBL, "in a", {0.1, 0.2, 0.2}, {0.2, 0.4, 0.4});
    AddComp(ManualZone(doc.Interior(), "b"), kKindSBL, "in b", {0.5, 0.2, 0.2}, {0.3, 0.4, 0.4});
    CSolverGrid* package = doc.Generated(); // every axis strictly ascending
    ASSERT_NE(package, nullptr);
    for (const int axis : {1, 2}) {
        EXPECT_EQ(CountNear(Lines(*package, axis), 0.1), 1) << axis;
        EXPECT_EQ(CountNear(Lines(*package, axis, kGridNodeFixedZone), 0.1), 1) << axis;
    }
}

TEST_F(GridZones, AStepOneLineAndAChildsMidwayLineKeepTheirOrder)
{
    // outer 0.1-0.9 holds zone g from 0.12: o = 0.02 is far below g's first cell (0.28 up to its
    // child at 0.4), so g gets a line at 0.14 and, for its child one cell in, one at 0.26; at its
    // high side both steps ask for 0.7.
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    CGroupObj* outer = ManualZone(doc.Interior(), "outer");
    AddComp(outer, kKindMPO, "outer extent", {0.1, 0.1, 0.1}, {0.8, 0.8, 0.8});
    CGroupObj* g = ManualZone(outer, "g");
    AddComp(g, kKindMPO, "g extent", {0.12, 0.12, 0.12}, {0.68, 0.68, 0.68});
    CGroupObj* child = ManualZone(g, "child");
    AddComp(child, kKindSBL, "core", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    doc.Generated(); // every axis strictly ascending
    const CSolverGrid* grid = GridOf(doc, g);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetParent(), GridOf(doc, outer));
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<double> lines = Lines(*grid, axis, kGridNodeFixedZone);
        EXPECT_EQ(CountNear(lines, 0.14, 1e-9), 1) << axis;
        EXPECT_EQ(CountNear(lines, 0.26, 1e-9), 1) << axis;
        EXPECT_EQ(CountNear(lines, 0.7, 1e-9), 1) << axis;
    }
}

TEST_F(GridZones, AProjectedLineRemovesTheUserLineBesideIt)
{
    // A block outside the zone ends on its low x face: its y faces 0.4 and 0.5 become fixed lines
    // of the zone, and a user line 0.0005 of the zone's height away from 0.4 goes.
    struct Case
    {
        const char* what;
        bool touching;
        int32_t userLinesLeft;
    };
    for (const Case c : {Case{"touching block", true, 0}, Case{"block apart", false, 1}}) {
        SCOPED_TRACE(c.what);
        CGridTestApp caseApp;
        CGridDoc caseDoc(caseApp);
        caseDoc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
        CGroupObj* zone = ManualZone(caseDoc.Interior(), "zone");
        AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.4, 0.4, 0.4});
        ObjectGridOf(zone)->GetAxis(1)->AddNode(0.4002);
        AddComp(caseDoc.Interior(), kKindSBL, "block", {c.touching ? 0.1 : 0.05, 0.4, 0.35}, {0.2, 0.1, 0.3});
        caseDoc.Generated();
        const CSolverGrid* grid = GridOf(caseDoc, zone);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(CountNear(Lines(*grid, 1, kGridNodeEditable), 0.4002, 1e-9), c.userLinesLeft);
        EXPECT_EQ(CountNear(Lines(*grid, 1, kGridNodeFixed), 0.4, 1e-9), c.touching ? 1 : 0);
        EXPECT_EQ(CountNear(Lines(*grid, 1, kGridNodeFixed), 0.5, 1e-9), c.touching ? 1 : 0);
    }
}

TEST_F(GridZones, AZoneHoldingOnlyAPlateHasOneLineAcrossIt)
{
    // The zone is flat on z: one line there, and every pass skips the axis without cells.
    struct Case
    {
        const char* what;
        bool manualParent;
        bool nested; // inside another zone, so the zone-boundary and cell-ratio passes see it
    };
    for (const Case c : {Case{"automatic package", false, false}, Case{"manual package", true, false},
                         Case{"nested", false, true}}) {
        SCOPED_TRACE(c.what);
        CGridTestApp caseApp;
        CGridDoc caseDoc(caseApp);
        caseDoc.PackageGrid()->GetSettings()->m_bAutomatic = c.manualParent ? 0 : 1;
        CGroupObj* parent = caseDoc.Interior();
        if (c.nested) {
            parent = AddZoneGroup(parent, "outer");
            AddComp(parent, kKindMPO, "outer extent", {0.1, 0.1, 0.1}, {0.8, 0.8, 0.8});
        }
        CGroupObj* zone = AddZoneGroup(parent, "flat");
        AddComp(zone, kKindPLT, "plate", {0.3, 0.3, 0.5}, {0.4, 0.4, 0});
        CSolverGrid* package = caseDoc.Generated(); // every axis strictly ascending
        ASSERT_NE(package, nullptr);
        const CSolverGrid* grid = GridOf(caseDoc, zone);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetAxis(2).GetCount(), 1);
        EXPECT_DOUBLE_EQ(grid->GetAxis(2).GetCoord(0), 0.5);
        for (const int axis : {0, 1}) {
            EXPECT_GE(grid->GetAxis(axis).GetCellCount(), 2) << axis;
        }
        TGridCellCounts counts;
        caseDoc.Pipeline().CollectCellCounts(counts);
        EXPECT_GE(counts.totalCells, 0);
    }
}

} // namespace
