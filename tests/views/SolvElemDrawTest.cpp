// The solver-element drawing as data: the shapes' corner and normal tables, the orders by the
// last node with ties kept as built, the far-to-near order of a plan and the distinct points.
#include "views/ViewTestSupport.h"

#include "views/SolvElem3DDrawContainer.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

CSolvElem3DDraw Cell(int shape, int axis, int variant, double xlast = 1)
{
    CSolvElem3DDraw r;
    r.shape = shape;
    r.axis = axis;
    r.orientation = variant;
    const double c[6] = {0, xlast, 0, 3, 0, 4};
    std::copy(c, c + 6, r.coords);
    return r;
}

TEST(SolvElemDraw, CornerAndNormalTables)
{
    struct Case
    {
        int shape, axis, variant;
        std::vector<int> corners, normals;
    };
    const Case cases[] = {
        {6, 0, 0, {4, 2, 5, 3}, {12}},
        {6, 2, 3, {1, 2, 5, 6}, {-4}},
        {5, 1, 2, {1, 5, 0, 3, 7, 2}, {1, 8, -9, -3, 3}},
        {3, 0, 0, {0, 4, 6, 2, 1}, {-3, 10, 4, -9, -1}},
        {3, 2, 7, {4, 5, 7, 6, 3}, {-12, 1, 3, -10, 9}},
        {2, 0, 5, {1, 5, 4, 7}, {1, 9, -7, -3}},
        {4, 0, 0, {7, 3, 1, 5, 4, 6, 2}, {1, 9, 3, -3, -1, -9, -13}},
    };
    for (const Case& c : cases)
    {
        const TCellShape s = GetCellShape(Cell(c.shape, c.axis, c.variant));
        ASSERT_EQ(s.cornerCount, static_cast<int>(c.corners.size())) << c.shape;
        EXPECT_EQ(std::vector<int>(s.corners, s.corners + s.cornerCount), c.corners) << c.shape;
        EXPECT_EQ(std::vector<int>(s.normals, s.normals + s.normalCount), c.normals) << c.shape;
    }
    // Boxes, plates and entries outside the tables have no corner list.
    EXPECT_EQ(GetCellShape(Cell(0, 0, 0)).cornerCount, 0);
    EXPECT_EQ(GetCellShape(Cell(3, 3, 0)).cornerCount, 0);
    EXPECT_EQ(GetCellShape(Cell(5, 0, 4)).cornerCount, 0);
    EXPECT_EQ(GetCellShape(Cell(2, 0, -1)).cornerCount, 0);
}

TEST(SolvElemDraw, CornersAndNormalsOfTheCellBox)
{
    const CSolvElem3DDraw r = Cell(3, 0, 0, 2);
    EXPECT_EQ(CellCorner(r, 0), (TPoint3d{0, 0, 0}));
    EXPECT_EQ(CellCorner(r, 5), (TPoint3d{2, 0, 4}));
    EXPECT_EQ(CellCorner(r, 6), (TPoint3d{0, 3, 4}));
    // Normal code dx + 3 dy + 9 dz, divided by the cell's extent on each axis.
    EXPECT_EQ(CellNormal(r, 12), (TPoint3d{0, 1.0 / 3, 0.25}));
    EXPECT_EQ(CellNormal(r, -13), (TPoint3d{-0.5, -1.0 / 3, -0.25}));
    EXPECT_EQ(CellNormal(r, 11), (TPoint3d{-0.5, 1.0 / 3, 0.25}));
    CSolvElem3DDraw flat = r;
    flat.coords[3] = flat.coords[2];
    EXPECT_EQ(CellNormal(flat, 3), (TPoint3d{0, 0, 0}));
}

TEST(SolvElemDraw, OrdersKeepTiesAsBuiltAndPaintFarCellsFirst)
{
    CViewsTestApp app;
    CSolvElem3DDrawContainer container;
    std::vector<CSolvElem3DDraw> records = {Cell(0, 0, 0, 3), Cell(0, 0, 0, 1), Cell(0, 0, 0, 2), Cell(0, 0, 0, 1)};
    container.SetRecords(records);
    EXPECT_EQ(container.GetSorted(0), (std::vector<int32_t>{1, 3, 2, 0}));
    NodeFrame towards;
    towards.map.axis[2] = 0;
    towards.map.axis[0] = 2;
    EXPECT_EQ(container.GetPaintOrder(towards), (std::vector<int32_t>{1, 3, 2, 0}));
    towards.map.sign[2] = -1;
    EXPECT_EQ(container.GetPaintOrder(towards), (std::vector<int32_t>{0, 2, 3, 1}));
    container.Clear();
    EXPECT_EQ(container.GetCount(), 0);
    for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(container.GetSorted(a).empty());
    }
    container.BuildFromTree(nullptr, true);
    EXPECT_EQ(container.GetCount(), 0);
}

TEST(SolvElemDraw, DistinctPointsInOrderOfAppearance)
{
    // A pyramid seen along its axis: five corners on four pixels; from the side, three.
    const std::vector<QPoint> along = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(DistinctPoints(along).size(), 4u);
    const std::vector<QPoint> side = {{0, 0}, {10, 0}, {10, 0}, {0, 0}, {5, 8}};
    EXPECT_EQ(DistinctPoints(side), (std::vector<QPoint>{{0, 0}, {10, 0}, {5, 8}}));
}

} // namespace
