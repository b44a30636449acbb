/*
 * Drives a graph editing widget with synthetic mouse and key input and checks the result in an
 * in-memory point list that stands behind it. The fixture shows and activates the window. Tests
 * load points with Fit, which also rescales the graph, then turn data points into pixels with
 * PixelOf and click, drag or type there. Edits come back through the point interface, so the list
 * shows what the widget asked for, while range, drag and scroll state are read from the widget
 * itself. Pixels depend on the current scale, so they hold only until the range or window size
 * changes.
 */
#include "DialogTestSupport.h"

#include "dialogs/GraphEditorWnd.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace fxtest;

namespace {

// Points kept sorted by x, one per x (a second point at the same x is refused).
class CSortedPoints : public IGraphPointEditor
{
public:
    int GetPointCount() const override { return static_cast<int>(points.size()); }
    void GetPoint(int i, double& x, double& y) const override
    {
        x = points[i].x();
        y = points[i].y();
    }
    int GetSelectedPoint() const override { return selected; }
    void SelectPoint(int i) override { selected = i; }
    // Returns the index where the point ends up, which differs from i when the move passes a
    // neighbour. A refused move returns i and leaves the list alone, but is still counted in
    // moves.
    int MovePoint(int i, double x, double y) override
    {
        ++moves;
        // The point itself is left out of the search; otherwise a purely vertical drag, which
        // keeps x, would be refused as a duplicate.
        if (refuse || Has(x, i))
            return i;
        // Erasing first makes the index from Insert final. With x values 0, 5, 10, moving index 0
        // to 7 leaves 5, 10 and inserts at index 1.
        points.erase(points.begin() + i);
        return Insert(x, y);
    }
    // Passing -1 as the exception matches no index, so the new x is compared with the whole list.
    int AddPoint(double x, double y) override { return Has(x, -1) ? -1 : Insert(x, y); }
    void RemoveSelectedPoint(int i) override
    {
        points.erase(points.begin() + i);
        selected = -1;
    }

    bool Has(double x, int except) const
    {
        for (int i = 0; i < GetPointCount(); ++i)
            if (i != except && points[i].x() == x)
                return true;
        return false;
    }
    int Insert(double x, double y)
    {
        // The binary search relies on the list being sorted by x, and its result is both the
        // insertion place and the returned index.
        auto at = std::lower_bound(points.begin(), points.end(), x, [](const QPointF& p, double v) { return p.x() < v; });
        const int index = static_cast<int>(at - points.begin());
        points.insert(at, QPointF(x, y));
        return index;
    }

    std::vector<QPointF> points;
    int selected = -1;
    bool refuse = false;
    int moves = 0;
};

class GraphEditor : public ::testing::Test
{
protected:
    GraphEditor()
    {
        graph.resize(400, 300);
        graph.SetEditable(&points);
        graph.show();
        QApplication::setActiveWindow(&graph);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&graph));
    }
    // Replaces the list directly, without sorting or refusing duplicates, so tests that go on to
    // edit must pass points in x order. The selection is left as it was.
    void Fit(std::vector<QPointF> p)
    {
        points.points = std::move(p);
        graph.AutoScale();
    }
    QPoint PixelOf(int i) const { return graph.ToPixel(points.points[i].x(), points.points[i].y()); }
    // Draws into an off-screen image at once, so a test decides exactly when a repaint happens.
    // The painter is declared after the image and is therefore destroyed before it.
    void Repaint()
    {
        QImage image(graph.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        graph.Render(painter);
    }

    // Declaration order matters: the application must exist before the widget, and the widget,
    // which is given a pointer to points, is destroyed first.
    CDialogTestApp app;
    CSortedPoints points;
    CGraphEditorWnd graph;
};

} // namespace

TEST_F(GraphEditor, RangesFitThePointsAndARangeOfOneValueIsWidened)
{
    struct Case
    {
        std::vector<QPointF> points;
        double xMin, xMax, yMin, yMax;
    };
    // A lone value v is widened by its own size on both sides: 5 gives 0 to 10, -3 gives -6 to 0.
    // Zero has no size to widen by, so it gets 0 to 1, as does an empty list. The last case is
    // unsorted, so the range can't be taken from the first and last points.
    const Case cases[] = {
        {{}, 0, 1, 0, 1},
        {{{5, 0}}, 0, 10, 0, 1},
        {{{-3, -2}}, -6, 0, -4, 0},
        {{{1, 7}, {4, 7}}, 1, 4, 0, 14},
        {{{2, -1}, {-1, 3}, {0, 0}}, -1, 2, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        Fit(c.points);
        EXPECT_EQ(graph.GetXMin(), c.xMin);
        EXPECT_EQ(graph.GetXMax(), c.xMax);
        EXPECT_EQ(graph.GetYMin(), c.yMin);
        EXPECT_EQ(graph.GetYMax(), c.yMax);
    }
    graph.SetAxisNames(QStringLiteral("T"), QStringLiteral("P"));
    graph.SetAxisUnits(QStringLiteral("C"), QString());
    EXPECT_EQ(graph.GetXTitle(), "T (C)");
    EXPECT_EQ(graph.GetYTitle(), "P");
}

TEST_F(GraphEditor, TheEndsOfARisingCurveSitAtThePlotCorners)
{
    const TRect plot = graph.GetPlotRect();
    EXPECT_EQ(plot.top, 15);
    EXPECT_EQ(plot.right, 400 - 15);
    Fit({{0, 10}, {50, 15}, {100, 30}});
    // Right and bottom lie one past the last plot pixel, hence the - 1. Pixel rows grow downwards,
    // so the smallest y is at the bottom.
    EXPECT_EQ(PixelOf(0), QPoint(plot.left, plot.bottom - 1));
    EXPECT_EQ(PixelOf(2), QPoint(plot.right - 1, plot.top));
    double x = 0, y = 0;
    ASSERT_TRUE(graph.ToData(QPoint(plot.right - 1, plot.top), x, y));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 30);
}

TEST_F(GraphEditor, AClickSelectsAPointOnlyCloserThanFourPixels)
{
    Fit({{0, 0}, {10, 10}});
    struct Case
    {
        QPoint offset;
        int selected;
    };
    // Distance is measured diagonally: (2, 3) is about 3.6 pixels away and hits, (3, 3) is about
    // 4.2 and misses, and exactly 4 misses too. The point sits in the top right plot corner, so
    // the hits at (3, 0) and (0, -3) fall outside the plot.
    for (const Case c : {Case{{3, 0}, 1}, Case{{2, 3}, 1}, Case{{4, 0}, -1}, Case{{3, 3}, -1}, Case{{0, -3}, 1}}) {
        SCOPED_TRACE(c.offset.x() * 10 + c.offset.y());
        points.selected = -1;
        QTest::mouseClick(&graph, Qt::LeftButton, {}, PixelOf(1) + c.offset);
        EXPECT_EQ(points.selected, c.selected);
        EXPECT_FALSE(graph.IsDragging());
    }
}

TEST_F(GraphEditor, ADragMovesThePointAndEscapePutsItBack)
{
    Fit({{0, 0}, {5, 5}, {10, 10}});
    const QPoint start = PixelOf(1);
    QTest::mousePress(&graph, Qt::LeftButton, {}, start);
    ASSERT_TRUE(graph.IsDragging());
    QTest::mouseMove(&graph, start + QPoint(10, 0));
    EXPECT_GT(points.points[1].x(), 5.0);
    // A sideways drag must leave y at 5 even though the starting pixel was rounded to whole
    // numbers.
    EXPECT_DOUBLE_EQ(points.points[1].y(), 5.0);
    QTest::keyClick(&graph, Qt::Key_Escape);
    EXPECT_FALSE(graph.IsDragging());
    EXPECT_EQ(points.points[1], QPointF(5, 5));

    // Released, the point stays where it was dragged.
    QTest::mousePress(&graph, Qt::LeftButton, {}, start);
    QTest::mouseMove(&graph, start + QPoint(0, -20));
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, start + QPoint(0, -20));
    EXPECT_FALSE(graph.IsDragging());
    EXPECT_DOUBLE_EQ(points.points[1].x(), 5.0);
    EXPECT_GT(points.points[1].y(), 5.0);
}

TEST_F(GraphEditor, ARefusedMoveKeepsThePointAndTheDragGoesOn)
{
    Fit({{0, 0}, {5, 5}, {10, 10}});
    const QPoint start = PixelOf(1);
    QTest::mousePress(&graph, Qt::LeftButton, {}, start);
    points.refuse = true;
    QTest::mouseMove(&graph, start + QPoint(15, 0));
    // The single mouse move asked for one move, so the point stayed put because the list refused,
    // not because the widget never tried.
    EXPECT_EQ(points.moves, 1);
    EXPECT_EQ(points.points[1], QPointF(5, 5));
    EXPECT_TRUE(graph.IsDragging());
    points.refuse = false;
    QTest::mouseMove(&graph, start + QPoint(20, 0));
    EXPECT_GT(points.points[1].x(), 5.0);
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, start + QPoint(20, 0));
}

TEST_F(GraphEditor, DraggingPastThePlotWidensTheRangeUntilTheNextRepaint)
{
    Fit({{0, 0}, {5, 5}, {10, 10}});
    const TRect plot = graph.GetPlotRect();
    QTest::mousePress(&graph, Qt::LeftButton, {}, PixelOf(2));
    QTest::mouseMove(&graph, QPoint(plot.right + 10, PixelOf(2).y()));
    EXPECT_TRUE(graph.IsAutoScrolling());
    // Widening is driven by a timer, so the event loop has to run for some ticks to arrive.
    QTest::qWait(60);
    const double widened = graph.GetXMax();
    EXPECT_GT(widened, 10.0);
    EXPECT_DOUBLE_EQ(points.points[2].x(), widened); // the point rides on the edge
    Repaint();
    EXPECT_EQ(graph.GetXMax(), widened); // kept while scrolling
    // Back inside: the next tick stops the timer; the repaint after fits the data again.
    QTest::mouseMove(&graph, QPoint(plot.right - 5, PixelOf(2).y()));
    QTest::qWait(30);
    EXPECT_FALSE(graph.IsAutoScrolling());
    const double before = graph.GetXMax();
    // Changed behind the widget's back and with the button still down, so the new maximum can only
    // come from the repaint.
    points.points[2].setX(before - 1.0); // some move the repaint must fit
    Repaint();
    EXPECT_EQ(graph.GetXMax(), before - 1.0);
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, QPoint(plot.right - 5, PixelOf(2).y()));
}

TEST_F(GraphEditor, RightClickAddsArrowKeysSelectAndDeleteRemoves)
{
    Fit({{0, 0}, {10, 10}});
    const TRect plot = graph.GetPlotRect();
    QTest::mouseClick(&graph, Qt::RightButton, {}, QPoint((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2));
    ASSERT_EQ(points.GetPointCount(), 3);
    EXPECT_EQ(points.selected, 1);
    EXPECT_NEAR(points.points[1].x(), 5.0, 0.1);
    QTest::mouseClick(&graph, Qt::RightButton, {}, QPoint(plot.left - 5, plot.top + 5)); // outside the plot
    EXPECT_EQ(points.GetPointCount(), 3);

    // The selection goes from 1 to 0, stays there on Up, then Down and Right take it to 2, where
    // the second Right has nowhere to go. Delete then removes the last point.
    QTest::keyClick(&graph, Qt::Key_Left);
    EXPECT_EQ(points.selected, 0);
    QTest::keyClick(&graph, Qt::Key_Up);
    EXPECT_EQ(points.selected, 0); // nothing before the first
    QTest::keyClick(&graph, Qt::Key_Down);
    QTest::keyClick(&graph, Qt::Key_Right);
    QTest::keyClick(&graph, Qt::Key_Right);
    EXPECT_EQ(points.selected, 2);
    QTest::keyClick(&graph, Qt::Key_Delete);
    EXPECT_EQ(points.GetPointCount(), 2);
    EXPECT_EQ(points.points.back().x(), points.points[1].x());
}

TEST_F(GraphEditor, AReadOnlyWindowSelectsButNeverEdits)
{
    Fit({{0, 0}, {5, 5}, {10, 10}});
    // The same list is attached, but the selection is now kept in the widget, which is why
    // GetSelected is checked here instead of points.selected.
    graph.SetReadOnly(&points);
    const QPoint start = PixelOf(1);
    QTest::mousePress(&graph, Qt::LeftButton, {}, start);
    EXPECT_EQ(graph.GetSelected(), 1);
    EXPECT_FALSE(graph.IsDragging());
    QTest::mouseMove(&graph, start + QPoint(20, 0));
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, start + QPoint(20, 0));
    QTest::mouseClick(&graph, Qt::RightButton, {}, start + QPoint(30, 30));
    QTest::keyClick(&graph, Qt::Key_Right);
    EXPECT_EQ(graph.GetSelected(), 2);
    QTest::keyClick(&graph, Qt::Key_Delete);
    EXPECT_EQ(points.GetPointCount(), 3);
    EXPECT_EQ(points.points[1], QPointF(5, 5));
    EXPECT_EQ(points.moves, 0);
    EXPECT_EQ(points.selected, -1); // the owner's selection untouched
}

TEST_F(GraphEditor, WithoutAUsableScaleNothingIsPickedAddedOrMoved)
{
    // A range whose span overflows.
    const double big = std::numeric_limits<double>::max();
    // Both ends are finite, but their difference is twice the largest double and becomes infinite,
    // so no pixel scale can be computed from it.
    Fit({{-big, 0}, {big, 1}});
    EXPECT_FALSE(graph.HasUsableScale());
    const TRect plot = graph.GetPlotRect();
    const QPoint middle((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    QTest::mouseClick(&graph, Qt::RightButton, {}, middle);
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(plot.left, plot.bottom - 1));
    EXPECT_EQ(points.GetPointCount(), 2);
    EXPECT_EQ(points.selected, -1);
    Repaint(); // frame and axes only

    // A plot under 2 pixels high.
    Fit({{0, 0}, {10, 10}});
    EXPECT_TRUE(graph.HasUsableScale());
    graph.resize(400, 70);
    QApplication::processEvents();
    graph.AutoScale();
    // The ends of the y range map to the first and last pixel rows, so a plot one row high has no
    // distance between them to scale by.
    EXPECT_LT(graph.GetPlotRect().Height(), 2);
    EXPECT_FALSE(graph.HasUsableScale());
    QTest::mouseClick(&graph, Qt::RightButton, {}, QPoint(200, 10));
    QTest::mouseClick(&graph, Qt::LeftButton, {}, PixelOf(0));
    EXPECT_EQ(points.GetPointCount(), 2);
    EXPECT_EQ(points.selected, -1);
    Repaint();
}
