// The lines of one axis: insertion with a tolerance, moves, removals, merges, searches, and the
// distribution, fills and smoothing that place editable lines between anchors.
#include "grid/GridInsSettings.h"
#include "grid/GridNodesArray.h"
#include "grid/GridGenSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// An axis of anchors at the coordinates.
CGridNodesArray& Axis(CGridNodesArray& array, const std::vector<double>& anchors)
{
    for (const double x : anchors)
        array.InsertNode(std::make_unique<CAnchorGridNode>(x), 0.0, false);
    array.Renumber();
    return array;
}

std::vector<double> Coords(const CGridNodesArray& array, int32_t mask = kGridNodeAllKinds)
{
    std::vector<double> coords;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        if (array.GetNode(i)->IsKind(mask))
            coords.push_back(array.GetCoord(i));
    return coords;
}

std::vector<int32_t> Kinds(const CGridNodesArray& array)
{
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        kinds.push_back(array.GetNode(i)->GetKind());
    return kinds;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double eps = 1e-12)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], eps) << i;
    }
}

TEST(GridNodesArray, InsertNodeRefusesWithinTheToleranceOrReplaces)
{
    CGridNodesArray array;
    Axis(array, {0, 1, 2});
    EXPECT_EQ(array.InsertNode(std::make_unique<CEditableGridNode>(1.25), 0.25, false), -1); // exactly the tolerance
    EXPECT_EQ(array.InsertNode(std::make_unique<CEditableGridNode>(1.2501), 0.25, false), 2);
    EXPECT_EQ(array.InsertNode(std::make_unique<CFixedGridNode>(0.1), 0.25, true), 0); // replaces
    EXPECT_EQ(Kinds(array), (std::vector<int32_t>{4, 1, 2, 1}));
    EXPECT_EQ(array.InsertNode(std::make_unique<CEditableGridNode>(std::nan("")), 0.0, false), -1);
    EXPECT_EQ(array.InsertNode(std::make_unique<CEditableGridNode>(INFINITY), 0.0, false), -1);
    EXPECT_EQ(array.InsertNode(std::make_unique<CEditableGridNode>(3), 0.0, false), 4); // appended
    EXPECT_EQ(array.GetCount(), 5);
    array.Renumber();
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        EXPECT_EQ(array.GetNode(i)->m_nIndex, i);
    }
}

TEST(GridNodesArray, SearchesAndCells)
{
    CGridNodesArray array;
    Axis(array, {0, 1, 2, 3});
    array.InsertEditable(1.5, 0.0);
    array.Renumber();
    struct Case
    {
        double x;
        int32_t cell;
    };
    for (const Case c : {Case{0, 0}, Case{0.99, 0}, Case{1, 1}, Case{3, -1}, Case{-0.1, -1}, Case{3.5, -1}}) {
        EXPECT_EQ(array.FindCell(c.x), c.cell) << c.x;
    }
    // Equal distances: the lower index; a mask that matches nothing: none.
    EXPECT_EQ(array.FindNearestNode(2.5, kGridNodeAllKinds), 3);
    EXPECT_EQ(array.FindNearestNode(1.25, kGridNodeAnchor), 1);
    EXPECT_EQ(array.FindNearestNode(1.25, kGridNodeAllKinds), 1);
    EXPECT_EQ(array.FindNearestNode(1.4, kGridNodeAllKinds), 2);
    EXPECT_EQ(array.FindNearestNode(1, kGridNodeFixed), -1);
    EXPECT_EQ(array.FindNodeNear(1.55, 0.1, kGridNodeAllKinds), 2);
    EXPECT_EQ(array.FindNodeNear(1.55, 0.1, kGridNodeAnchor), -1);
    EXPECT_EQ(array.FindNodeNear(1.5, 0.5, kGridNodeAllKinds, 1), 2); // skips index 1
    TDoubleArray range;
    array.CollectCoordinatesRange(range, 1, 2);
    EXPECT_EQ(std::vector<double>(range.begin(), range.end()), (std::vector<double>{1, 1.5}));
    array.CollectCoordinatesRange(range, 2, 1);
    EXPECT_TRUE(range.IsEmpty());
}

TEST(GridNodesArray, RemovalsExtractionsAndMerges)
{
    CGridNodesArray array;
    Axis(array, {0, 1, 2, 3});
    for (const double x : {0.5, 1.5, 2.5})
        array.InsertEditable(x, 0.0);
    array.RemoveKindsOutside(1, 2.5, kGridNodeAnchor | kGridNodeEditable); // ends stay
    EXPECT_EQ(Coords(array), (std::vector<double>{1, 1.5, 2, 2.5}));
    TGridNodeList list;
    array.ExtractKinds(list, kGridNodeEditable);
    EXPECT_EQ(Coords(array), (std::vector<double>{1, 2}));
    ASSERT_EQ(list.size(), 2u);
    // A list node within the tolerance of a line is handed back; the others join in order.
    TGridNodeList more;
    more.push_back(std::make_unique<CEditableGridNode>(0.5));
    more.push_back(std::make_unique<CEditableGridNode>(1.05));
    more.push_back(std::make_unique<CEditableGridNode>(3));
    array.MergeNodes(more, 0.1);
    EXPECT_EQ(Coords(array), (std::vector<double>{0.5, 1, 2, 3}));
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0]->m_dCoord, 1.05);
}

TEST(GridNodesArray, MoveNodeFindsItsPlaceOrStaysNearANeighbour)
{
    CGridNodesArray array;
    Axis(array, {0, 1, 2, 3, 4});
    EXPECT_EQ(array.MoveNode(1, 2.5, 0.1), 2);
    EXPECT_EQ(Coords(array), (std::vector<double>{0, 2, 2.5, 3, 4}));
    EXPECT_EQ(array.MoveNode(2, 5, 0.1), 4); // past the last line: the end
    EXPECT_EQ(array.MoveNode(4, -1, 0.1), 0);
    EXPECT_EQ(Coords(array), (std::vector<double>{-1, 0, 2, 3, 4}));
    EXPECT_EQ(array.MoveNode(0, 1.95, 0.1), 0); // near the line at 2: stays at its index
    EXPECT_EQ(array.MoveNode(0, 1.95, 0.1), 0); // unchanged coordinate
}

TEST(GridNodesFill, DistributionGrowsFromBothEndsOfEachCell)
{
    // Cells 0.5, t and the rest of 120: G = min(12, max(0.2 x 40, 1.2)) = 8, and with the largest
    // cell size and no context sensitivity the target size is s = 8 at both ends of every cell.
    struct Case
    {
        double widthInS;
        std::vector<double> expected; // in units of s from the cell's low end
    };
    TGridAxisDistribution d;
    d.changeFactor = 1.2;
    d.cellSize = 1.0;
    d.sensitivity = 0.0;
    const double s = 8.0;
    const Case cases[] = {
        {1.7, {}},
        {1.85, {0.925}},
        {4.0, {2.0}}, // exactly 2(a + b): one line in the middle
        {5.0, {1.0, 2.5, 4.0}},
    };
    for (const Case& c : cases) {
        CGridNodesArray array;
        const double t = c.widthInS * s;
        Axis(array, {0, 0.5, 0.5 + t, 120});
        array.DistributeNodes(d, true);
        std::vector<double> inside;
        for (const double x : Coords(array, kGridNodeEditable))
            if (x > 0.5 && x < 0.5 + t)
                inside.push_back((x - 0.5) / s);
        ExpectNear(inside, c.expected, 1e-9);
    }
    // A cell not wider than 0.001 of the axis gets nothing.
    CGridNodesArray narrow;
    Axis(narrow, {0, 0.05, 100});
    narrow.DistributeNodes(d, true);
    EXPECT_GT(Coords(narrow, kGridNodeEditable).front(), 0.05);
}

TEST(GridNodesFill, DistributionEndsForEveryBoundedSetting)
{
    // The bounds generation applies: a change factor of at least 1 and a sensitivity within 0-1
    // end every cell's fill; with neighbours of no width a fully sensitive target is 0.
    TGridAxisDistribution d;
    d.changeFactor = 1.0;
    d.sensitivity = 1.0;
    CGridNodesArray array;
    Axis(array, {0, 1});
    array.InsertNodeAt(0, std::make_unique<CAnchorGridNode>(0.0));
    array.InsertNodeAt(3, std::make_unique<CAnchorGridNode>(1.0));
    array.Renumber();
    array.DistributeNodes(d, true);
    EXPECT_EQ(array.GetCount(), 4);
}

TEST(GridNodesFill, GeometricFirstCellAndEqualFills)
{
    int32_t count = 3;
    EXPECT_DOUBLE_EQ(GeometricFirstCell(count, 1.0, 4.0), 1.0);
    count = 100;
    const double first = GeometricFirstCell(count, 1e6, 1.0);
    EXPECT_LT(count, 100);
    EXPECT_GT(first, 1e-20);
    CGridNodesArray array;
    Axis(array, {0, 1});
    InsertEqualNodes(array, 0, 9, 0.25);
    EXPECT_EQ(Coords(array, kGridNodeEditable), (std::vector<double>{0.25, 0.5, 0.75}));
}

TEST(GridNodesFill, CellFillsBySettings)
{
    struct Case
    {
        int32_t distribution;
        int32_t lines;
        double ratio;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {CGridInsSettings::kSymmetric, 3, 1.0, {0.25, 0.5, 0.75}}, // a pair and the midpoint
        {CGridInsSettings::kSymmetric, 2, 1.0, {0.25, 0.75}},
        {CGridInsSettings::kExpansion, 2, 2.0, {1.0 / 7, 3.0 / 7}},
        {CGridInsSettings::kContraction, 2, 2.0, {4.0 / 7, 6.0 / 7}},
        {CGridInsSettings::kEqual, 3, 1.0, {0.25, 0.5, 0.75}},
        {CGridInsSettings::kSymmetric, 2, -3.0, {0.25, 0.75}}, // a ratio of 0 or less is 1
        {CGridInsSettings::kEqual, 1000000000, 1.0, {}},             // up to 1000 lines
    };
    for (const Case& c : cases) {
        CGridNodesArray array;
        Axis(array, {0, 1});
        CGridInsSettings fill;
        fill.m_nDistribution = c.distribution;
        fill.m_nLines = c.lines;
        fill.m_dRatio = c.ratio;
        array.InsertNodesInCell(0, fill, 0.0);
        if (c.lines > 1000) {
            EXPECT_EQ(array.GetCount(), 1002) << c.distribution;
        } else {
            ExpectNear(Coords(array, kGridNodeEditable), c.expected);
        }
    }
}

TEST(GridNodesFill, SplitsAndInteriorLines)
{
    CGridNodesArray array;
    Axis(array, {0, 0.03, 0.08, 0.2});
    // Cells of at least twice 0.02 are split: 0.03 stays, 0.05 halves, 0.12 into six.
    EXPECT_EQ(array.SplitCellsWiderThan(0, 3, 0.02, 0.001), 6);
    ExpectNear(Coords(array), {0, 0.03, 0.055, 0.08, 0.1, 0.12, 0.14, 0.16, 0.18, 0.2});
    CGridNodesArray adjacent;
    Axis(adjacent, {0, 1});
    EXPECT_EQ(adjacent.EnsureInteriorNodes(0, 1, 2, 0.0), 2);
    EXPECT_EQ(adjacent.GetCount(), 4);
    CGridNodesArray three;
    Axis(three, {0, 1, 2, 3});
    EXPECT_EQ(three.EnsureInteriorNodes(0, 3, 2, 0.0), 0);
    // Several cells: the missing lines go to the widest cells for the lines they hold.
    CGridNodesArray uneven;
    Axis(uneven, {0, 4, 5});
    EXPECT_EQ(uneven.EnsureInteriorNodes(0, 2, 3, 0.0), 2);
    ExpectNear(Coords(uneven), {0, 4.0 / 3, 8.0 / 3, 4, 5});
}

TEST(GridNodesFill, SmoothingMovesEditablesAndAddsNoTwins)
{
    CGridNodesArray anchors;
    Axis(anchors, {0, 1, 3, 7});
    anchors.SmoothNodes(0.5, true, false);
    EXPECT_EQ(Coords(anchors), (std::vector<double>{0, 1, 3, 7}));
    CGridNodesArray mixed;
    Axis(mixed, {0, 4});
    mixed.InsertEditable(1, 0.0);
    mixed.Renumber();
    mixed.SmoothNodes(0.5, true, false);
    EXPECT_DOUBLE_EQ(Coords(mixed)[1], 1 + 0.25 * (0 - 2 + 4)); // a weighted mean
    // Evenly spaced fixed lines: the smoothed place is the line itself, which gets no twin.
    CGridNodesArray even;
    for (const double x : {0.0, 1.0, 2.0, 3.0})
        even.InsertNode(std::make_unique<CFixedGridNode>(x), 0.0, false);
    even.Renumber();
    even.SmoothNodes(0.5, true, true);
    EXPECT_EQ(Coords(even), (std::vector<double>{0, 1, 2, 3}));
    // Uneven ones get lines toward their smoothed places.
    CGridNodesArray uneven;
    for (const double x : {0.0, 1.0, 10.0})
        uneven.InsertNode(std::make_unique<CFixedGridNode>(x), 0.0, false);
    uneven.Renumber();
    uneven.SmoothNodes(0.5, true, true);
    EXPECT_EQ(Coords(uneven, kGridNodeEditable), (std::vector<double>{1 + 0.25 * (0 - 2 + 10)}));
}

} // namespace
