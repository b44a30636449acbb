// The monitor's shared plot pieces without a window: the navigation's zoom, pan, wheel, scroll
// bars, size changes, Reset View, cursors and command states; the iteration axis's ticks; and
// the decimated curve against the full polyline it stands for.
#include "MonitorTestSupport.h"

#include "foundation/CommandRouter.h"
#include "platform/CommandIds.h"
#include "solver/ui/DecimatedCurve.h"
#include "solver/ui/IterationAxisTicks.h"
#include "solver/ui/MonitorView.h"
#include "solver/ui/PlotNavigation.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using fxtest::TickLabels;

// Left, top, right and bottom in pixels. The round size keeps expected values simple: 5 pixels are
// one iteration of a 0 to 100 range, and 40 are one unit of a 0 to 10 range.
constexpr TRect kPlot{85, 27, 585, 427}; // 500 x 400
constexpr TRect kClient{0, 0, 615, 480};

// Starts unzoomed: the visible ranges equal the full ones and the window rectangle equals the
// plot. The window is the part of the plot that the visible ranges cover, so a test that sets new
// ranges must also set the window from WindowFromRanges, or the two disagree.
CPlotNavigation MakeNavigation(EPlotNavigationKind kind, TPlotRanges full)
{
    CPlotNavigation nav(kind);
    nav.SetPlotRect(kPlot);
    nav.SetFullRanges(full);
    nav.SetVisibleRanges(full);
    nav.SetWindowRect(kPlot);
    return nav;
}

// The pixel of a plot fraction from the left and from the top.
QPoint At(double fromLeft, double fromTop)
{
    // Pixel rows grow downwards, so a fraction from the top counts down from the range's maximum.
    // At(0.5, 0.25) is the pixel 335, 127, and in a range of -4 to 0 it stands for -1.
    return {kPlot.left + int(fromLeft * kPlot.Width()), kPlot.top + int(fromTop * kPlot.Height())};
}

// The expected values here and below fit a scale of e for each 50 pixels dragged: up or right
// narrows the range by exp(-pixels / 50), down or left widens it, and the value under the press
// stays in place.
TEST(MonitorNavigation, DraggingUpNarrowsByEAboutThePressAndDraggingBackRestores)
{
    for (EPlotNavigationKind kind : {EPlotNavigationKind::kProbe, EPlotNavigationKind::kSteady}) {
        SCOPED_TRACE(kind == EPlotNavigationKind::kProbe ? "probe" : "steady");
        CPlotNavigation nav = MakeNavigation(kind, {{0, 100}, {-4, 0}});
        const QPoint press = At(0.5, 0.25); // log10 value -1
        ASSERT_TRUE(nav.Press(press));
        ASSERT_TRUE(nav.Move(press + QPoint(0, -50)));
        const TPlotRange y = nav.GetVisibleRanges().y;
        // The anchor -1 lies 1 below the top and 3 above the bottom. Both distances shrink by e,
        // which gives about -0.632 and -2.104.
        EXPECT_NEAR(y.max, -1 + 1 / M_E, 1e-9);
        EXPECT_NEAR(y.min, -1 - 3 / M_E, 1e-9);
        EXPECT_EQ(nav.GetVisibleRanges().x, (TPlotRange{0, 100}));
        EXPECT_FALSE(nav.IsResetPending());
        // Back at the press the offset is zero, so the ranges and the window must equal the
        // starting ones exactly. The comparison allows no rounding left over from the step in
        // between.
        ASSERT_TRUE(nav.Move(press));
        EXPECT_EQ(nav.GetVisibleRanges(), (TPlotRanges{{0, 100}, {-4, 0}}));
        EXPECT_EQ(nav.GetWindowRect(), kPlot);
        nav.Release();
        EXPECT_FALSE(nav.IsDragging());
    }
}

TEST(MonitorNavigation, TheAnchorIsTheValueDrawnUnderThePointerOnceZoomed)
{
    // Zoomed to iterations 20-70 first, the value under a pixel is no longer the full mapping's.
    for (EPlotNavigationKind kind : {EPlotNavigationKind::kProbe, EPlotNavigationKind::kSteady}) {
        CPlotNavigation nav = MakeNavigation(kind, {{0, 100}, {0, 10}});
        nav.SetVisibleRanges({{20, 70}, {2, 6}});
        nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
        // In the zoomed ranges this pixel is 20 + 0.2 * 50 = 30 and 6 - 0.75 * 4 = 3. Read through
        // the full ranges it would be 20 and 2.5, and the zoom would drift away from the pointer.
        const QPoint press = At(0.2, 0.75); // iteration 30, value 3
        ASSERT_TRUE(nav.Wheel(press, 120, kClient));
        const TPlotRanges& v = nav.GetVisibleRanges();
        EXPECT_LT(v.x.Extent(), 50);
        EXPECT_LT(v.y.Extent(), 4);
        // The values must still be drawn where the pointer is. The 1.5 pixels leave room for
        // rounding to whole pixels.
        EXPECT_NEAR(MapToPixelX(30, v.x, kPlot), press.x(), 1.5);
        EXPECT_NEAR(MapToPixelY(3, v.y, kPlot), press.y(), 1.5);
    }
}

TEST(MonitorNavigation, ThePlotsTopRowZoomsTheSteadyViewWithoutDividingByZero)
{
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kSteady, {{0, 100}, {-4, 0}});
    // On the top row the distance from the plot's top is zero, so a ratio taken with that distance
    // as divisor would not be finite.
    const QPoint press(kPlot.left + 250, kPlot.top);
    ASSERT_TRUE(nav.Press(press));
    ASSERT_TRUE(nav.Move(press + QPoint(0, 20))); // widening: clamped to the full range
    EXPECT_EQ(nav.GetVisibleRanges().y, (TPlotRange{-4, 0}));
    nav.Release();
    // The first drag ended at the full range, which hides the scale. From -3 to -1 there is room
    // to narrow, and 10 pixels give 2 * exp(-0.2), about 1.637.
    nav.SetVisibleRanges({{0, 100}, {-3, -1}});
    nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
    ASSERT_TRUE(nav.Press(press));
    ASSERT_TRUE(nav.Move(press + QPoint(0, -10)));
    const TPlotRange y = nav.GetVisibleRanges().y;
    EXPECT_TRUE(std::isfinite(y.min));
    EXPECT_NEAR(y.max - y.min, 2 * std::exp(-0.2), 1e-9);
}

// Checks each limit from both sides with two drags that differ by 20 pixels. Each drag runs along
// one axis, so the other axis cannot cause the refusal.
TEST(MonitorNavigation, StepsBelowTheSmallestExtentsAreRefused)
{
    struct Case
    {
        const char* name;
        EPlotNavigationKind kind;
        bool modelTime;
        QPoint offset;
        bool refused;
    };
    // For y the limit is a hundredth of the full 10, that is 0.1: 240 pixels leave 0.082 and 220
    // leave 0.123. For x, 200 pixels leave 1.83 iterations and 180 leave 2.73, either side of 2.
    const Case cases[] = {
        {"y below a hundredth", EPlotNavigationKind::kProbe, false, {0, -240}, true},
        {"y above a hundredth", EPlotNavigationKind::kProbe, false, {0, -220}, false},
        {"steady y below a hundredth", EPlotNavigationKind::kSteady, false, {0, -240}, true},
        {"x below 2 iterations", EPlotNavigationKind::kProbe, false, {200, 0}, true},
        {"x above 2 iterations", EPlotNavigationKind::kProbe, false, {180, 0}, false},
        {"steady x below 2 iterations", EPlotNavigationKind::kSteady, false, {200, 0}, true},
        {"x below twice the time step", EPlotNavigationKind::kProbe, true, {90, 0}, true},
        {"x above twice the time step", EPlotNavigationKind::kProbe, true, {70, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlotNavigation nav = MakeNavigation(c.kind, {{0, 100}, {0, 10}});
        nav.SetModelTimeAxis(c.modelTime, 10.0); // 100 s narrowed by e^-1.8 is 16.5 s, e^-1.4 24.7 s
        const QPoint press = At(0.3, 0.5);
        ASSERT_TRUE(nav.Press(press));
        // Move returns false for a refused step. The step is dropped as a whole and not cut back
        // to the limit, so the ranges and the window stay as they were before it.
        EXPECT_EQ(nav.Move(press + c.offset), !c.refused);
        if (c.refused) {
            EXPECT_EQ(nav.GetVisibleRanges(), (TPlotRanges{{0, 100}, {0, 10}}));
            EXPECT_EQ(nav.GetWindowRect(), kPlot);
        }
    }
}

TEST(MonitorNavigation, TheWheelZoomsInForwardAndOutBackwardNeverBeyondTheFullRanges)
{
    for (EPlotNavigationKind kind : {EPlotNavigationKind::kProbe, EPlotNavigationKind::kSteady}) {
        CPlotNavigation nav = MakeNavigation(kind, {{0, 1000}, {0, 10}});
        // Off the middle: there the steady view keeps its x range.
        const QPoint at = At(0.4, 0.5);
        ASSERT_TRUE(nav.Wheel(at, 120, kClient));
        const TPlotRanges in = nav.GetVisibleRanges();
        EXPECT_LT(in.x.Extent(), 1000);
        // One notch takes less than three tenths off the range, so a single step cannot jump far
        // into the curve.
        EXPECT_GT(in.x.Extent(), 700);
        EXPECT_LT(in.y.Extent(), 10);
        EXPECT_GT(in.y.min, 0);
        // Five notches out after one in go well past the start. The result must be the full ranges
        // exactly, so the excess is cut off and not kept for the next zoom in.
        for (int i = 0; i < 5; ++i)
            nav.Wheel(at, -120, kClient);
        EXPECT_EQ(nav.GetVisibleRanges(), (TPlotRanges{{0, 1000}, {0, 10}}));
        // Ignored outside the client, while dragging, and with navigation off.
        EXPECT_FALSE(nav.Wheel({700, 10}, 120, kClient));
        nav.Press(at);
        EXPECT_FALSE(nav.Wheel(at, 120, kClient));
        nav.Release();
        nav.SetNavigationOff(true);
        EXPECT_FALSE(nav.Wheel(at, 120, kClient));
        EXPECT_FALSE(nav.Move(at + QPoint(0, -20)));
    }
}

TEST(MonitorNavigation, PanningFollowsThePointerAndStopsAtThePlotsEdges)
{
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kProbe, {{0, 100}, {0, 10}});
    // Panning is a mode set by command. Press and Move then shift the window instead of zooming.
    ASSERT_TRUE(nav.OnCommand(ID_MONITOR_PAN));
    EXPECT_TRUE(nav.IsPanMode());
    // The whole range shown: nowhere to go.
    ASSERT_TRUE(nav.Press(At(0.5, 0.5)));
    // The window fills the plot, so there is no room in either direction and Move reports that
    // nothing changed.
    EXPECT_FALSE(nav.Move(At(0.5, 0.5) + QPoint(40, 40)));
    nav.Release();
    // Iterations 50-100 shown, at the right edge: dragging right shows earlier ones.
    nav.SetVisibleRanges({{50, 100}, {0, 10}});
    // Half the range gives a window of 250 pixels at the right of the plot, from 335 to 585, with
    // its free room on the left.
    nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
    ASSERT_TRUE(nav.Press(At(0.5, 0.5)));
    ASSERT_TRUE(nav.Move(At(0.5, 0.5) + QPoint(100, 0)));
    EXPECT_LT(nav.GetVisibleRanges().x.min, 50);
    // The window moves in whole pixels, each worth 0.2 iterations here, so the extent may differ
    // slightly from 50.
    EXPECT_NEAR(nav.GetVisibleRanges().x.Extent(), 50, 0.5);
    // A long drag reaches the left edge and goes no further.
    nav.Move(At(0.5, 0.5) + QPoint(900, 0));
    nav.Move(At(0.5, 0.5) + QPoint(1400, 0));
    EXPECT_EQ(nav.GetWindowRect().left, kPlot.left);
    EXPECT_EQ(nav.GetVisibleRanges().x.min, 0);
    // The window already touches the left edge, so dragging further the same way changes nothing
    // and returns false.
    EXPECT_FALSE(nav.Move(At(0.5, 0.5) + QPoint(1600, 0)));
    // Dragging left of where it stopped moves it back.
    EXPECT_TRUE(nav.Move(At(0.5, 0.5) + QPoint(800, 0)));
    EXPECT_GT(nav.GetVisibleRanges().x.min, 0);
}

TEST(MonitorNavigation, ScrollBarsShowTheWindowAndMoveIt)
{
    // In these states the numbers are the largest value, the page and the value, followed by
    // whether the bar is enabled. The page is the window's size in pixels and the largest value is
    // the plot's size less the page, so an unzoomed view gives 0 and a disabled bar.
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kProbe, {{0, 100}, {0, 10}});
    TScrollBarState h, v;
    nav.UpdateScrollBars(h, v);
    EXPECT_EQ(h, (TScrollBarState{0, 500, 0, false}));
    EXPECT_EQ(v, (TScrollBarState{0, 400, 0, false}));

    nav.SetVisibleRanges({{20, 40}, {2.5, 5}});
    nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
    nav.UpdateScrollBars(h, v);
    // Iterations 20 to 40 make a window of 100 pixels that starts 100 from the left, with 500 -
    // 100 = 400 as the largest value. Vertically the value counts from the top: the maximum 5 of
    // 10 lies 200 pixels down.
    EXPECT_EQ(h, (TScrollBarState{400, 100, 100, true}));
    EXPECT_EQ(v, (TScrollBarState{300, 100, 200, true}));

    struct Step
    {
        Qt::Orientation orientation;
        EScrollAction action;
        int position;
        int expectedValue;
    };
    // The steps run in sequence, each from where the last one ended. A page up from 99 would need
    // -1 and is left undone, not shortened to 0, and at 400 a line or page down changes nothing.
    // The position counts for the thumb, and the other steps pass 0.
    const Step steps[] = {
        {Qt::Horizontal, EScrollAction::kLineUp, 0, 99},    {Qt::Horizontal, EScrollAction::kPageUp, 0, 99},
        {Qt::Horizontal, EScrollAction::kPageDown, 0, 199}, {Qt::Horizontal, EScrollAction::kThumb, 400, 400},
        {Qt::Horizontal, EScrollAction::kLineDown, 0, 400}, {Qt::Horizontal, EScrollAction::kPageDown, 0, 400},
        {Qt::Vertical, EScrollAction::kThumb, 0, 0},        {Qt::Vertical, EScrollAction::kLineUp, 0, 0},
        {Qt::Vertical, EScrollAction::kPageDown, 0, 100},
    };
    for (const Step& s : steps) {
        nav.Scroll(s.orientation, s.action, s.position);
        nav.UpdateScrollBars(h, v);
        EXPECT_EQ((s.orientation == Qt::Horizontal ? h : v).value, s.expectedValue);
    }
    // The thumb at the end shows the last iterations; the window keeps its size.
    EXPECT_EQ(nav.GetVisibleRanges().x, (TPlotRange{80, 100}));
    // The last vertical step left the window 100 of 400 pixels below the top, so its maximum is 10
    // - 2.5.
    EXPECT_NEAR(nav.GetVisibleRanges().y.max, 7.5, 1e-9);
}

TEST(MonitorNavigation, AResizeKeepsTheZoomedPartInView)
{
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kProbe, {{0, 100}, {0, 10}});
    nav.SetVisibleRanges({{20, 40}, {2.5, 5}});
    nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
    // The order used here is OnResize, then the new plot rectangle, then UpdateScrollBars, and the
    // window is checked after the last of them.
    nav.OnResize();
    const TRect wider{85, 27, 1085, 227}; // 1000 x 200
    nav.SetPlotRect(wider);
    TScrollBarState h, v;
    nav.UpdateScrollBars(h, v);
    // The window keeps its share of the plot: left 85 + 0.2 * 1000 = 285, right 85 + 0.4 * 1000 =
    // 485, top 27 + 0.5 * 200 = 127 and bottom 27 + 0.75 * 200 = 177. The visible ranges do not
    // change.
    EXPECT_EQ(nav.GetWindowRect(), (TRect{285, 127, 485, 177}));
    EXPECT_EQ(nav.GetVisibleRanges(), (TPlotRanges{{20, 40}, {2.5, 5}}));
    // A window that was the whole plot becomes the whole new plot.
    nav.SetWindowRect(wider);
    nav.OnResize();
    nav.SetPlotRect(kPlot);
    nav.UpdateScrollBars(h, v);
    EXPECT_EQ(nav.GetWindowRect(), kPlot);
    // A tiny window stays at least a pixel wide and high.
    nav.SetWindowRect({100, 100, 101, 101});
    nav.OnResize();
    nav.SetPlotRect({85, 27, 185, 127});
    nav.UpdateScrollBars(h, v);
    EXPECT_GE(nav.GetWindowRect().Width(), 1);
    EXPECT_GE(nav.GetWindowRect().Height(), 1);
}

TEST(MonitorNavigation, CommandsCursorsAndStates)
{
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kProbe, {{0, 100}, {0, 10}});
    const QPoint inside = At(0.5, 0.5);
    const QPoint outside(10, 10);
    TCommandState state;
    // Zoom is the mode at the start, and the zoom cursor appears over the plot alone.
    EXPECT_EQ(nav.CursorAt(inside), kCursorZoom);
    EXPECT_EQ(nav.CursorAt(outside), kCursorArrow);
    ASSERT_TRUE(nav.OnUpdateCommand(ID_MONITOR_ZOOM, state, true));
    // The state holds enabled, then checked. The last argument of OnUpdateCommand decides the
    // first, while the current mode decides which of zoom and pan is checked.
    EXPECT_EQ(state, (TCommandState{true, true}));
    ASSERT_TRUE(nav.OnUpdateCommand(ID_MONITOR_PAN, state, true));
    EXPECT_EQ(state, (TCommandState{true, false}));

    nav.OnCommand(ID_MONITOR_PAN);
    EXPECT_EQ(nav.CursorAt(inside), kCursorPan);
    nav.Press(inside);
    EXPECT_EQ(nav.CursorAt(inside), kCursorPanDrag);
    nav.Release();
    nav.OnUpdateCommand(ID_MONITOR_PAN, state, true);
    EXPECT_EQ(state, (TCommandState{true, true}));
    nav.OnUpdateCommand(ID_MONITOR_ZOOM, state, false);
    EXPECT_EQ(state, (TCommandState{false, false}));
    // Copy gets its state here, but OnCommand returns false for it below, so carrying it out is
    // left to the caller.
    nav.OnUpdateCommand(ID_MONITOR_COPY, state, true);
    EXPECT_EQ(state, (TCommandState{true, false}));
    EXPECT_FALSE(nav.OnUpdateCommand(12345, state, true));

    nav.Scroll(Qt::Horizontal, EScrollAction::kLineUp);
    EXPECT_FALSE(nav.IsResetPending());
    ASSERT_TRUE(nav.OnCommand(ID_MONITOR_RESET_VIEW));
    // Reset View marks the reset as pending and also leaves pan mode, which was still set from the
    // command above.
    EXPECT_TRUE(nav.IsResetPending());
    EXPECT_TRUE(nav.IsZoomMode());
    EXPECT_FALSE(nav.IsPanChecked());
    EXPECT_FALSE(nav.OnCommand(ID_MONITOR_COPY));
}

TEST(MonitorNavigation, AProbeIterationRangeOfTwoWidensByOneFirst)
{
    CPlotNavigation nav = MakeNavigation(EPlotNavigationKind::kProbe, {{0, 100}, {0, 10}});
    nav.SetVisibleRanges({{40, 42}, {0, 10}});
    // Two iterations of 100 are a window 10 pixels wide. The press in the middle of the plot
    // anchors at iteration 41.
    nav.SetWindowRect(nav.WindowFromRanges(nav.GetVisibleRanges()));
    ASSERT_TRUE(nav.Press(At(0.5, 0.5)));
    ASSERT_TRUE(nav.Move(At(0.5, 0.5) + QPoint(-50, 0)));
    // 40-43 about the anchor 41, times e.
    EXPECT_NEAR(nav.GetVisibleRanges().x.min, 41 - M_E, 1e-9);
    // About 38.28 to 46.44. Without the extra iteration the maximum would be 41 + e, about 43.72,
    // so this end is the one that shows the widening.
    EXPECT_NEAR(nav.GetVisibleRanges().x.max, 41 + 2 * M_E, 1e-9);
}

// ---- Iteration axis -------------------------------------------------------------------------------

TEST(MonitorIterationAxis, StepsFollowTheRangeAndAboveAThousandTheLabelsThatFit)
{
    struct Case
    {
        // Wide enough for a range of 10^8 iterations to be multiplied without overflow.
        int64_t span;
        int textHeight;
        int width;
        TIterationSteps steps;
    };
    // The pairs 30 and 31 mark the end of the smallest steps. Up to 1000 the steps come from the
    // range, and above that the plot's width counts too: 2000 iterations take steps of 250 on 600
    // pixels but 5000 on 20 pixels.
    const Case cases[] = {
        {11, 13, 600, {5, 1}},        {30, 13, 600, {5, 1}},       {31, 13, 600, {10, 2}},
        {100, 13, 600, {10, 2}},      {500, 13, 600, {50, 10}},    {1000, 13, 600, {100, 20}},
        {2000, 13, 600, {250, 50}},   {5000, 13, 600, {500, 100}}, {20000, 13, 600, {2500, 500}},
        {100000, 13, 600, {5000, 1000}},
        // A plot narrower than k divides by 1; 10^8 iterations times k needs 64 bits.
        {2000, 13, 20, {5000, 1000}}, {100000000, 13, 600, {5000, 1000}},
    };
    for (const Case& c : cases) {
        const TIterationSteps steps = IterationAxisSteps(c.span, c.textHeight, c.width);
        EXPECT_EQ(steps.major, c.steps.major) << c.span << " on " << c.width;
        EXPECT_EQ(steps.minor, c.steps.minor) << c.span << " on " << c.width;
    }
}

TEST(MonitorIterationAxis, TicksOfShortAndLongRanges)
{
    const TRect plot{50, 20, 650, 400}; // 600 wide
    std::vector<TTickMark> ticks = IterationAxisTicks({3, 8}, plot, 13);
    // A range this short has a labelled tick at each iteration with both ends included: 3 to 8
    // makes six ticks, 120 pixels apart. Labels are padded to three characters.
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[0], (TTickMark{50, 7, QStringLiteral("  3")}));
    EXPECT_EQ(ticks[5], (TTickMark{650, 7, QStringLiteral("  8")}));

    ticks = IterationAxisTicks({0, 2000}, plot, 13);
    EXPECT_EQ(TickLabels(ticks), (std::vector<QString>{"250", "500", "750", "1000", "1250", "1500", "1750", "2000"}));
    int minor = 0;
    for (const TTickMark& t : ticks) {
        minor += t.length == kIterationTickShort ? 1 : 0;
        if (t.label == QStringLiteral("500")) {
            // 50 + 500 / 2000 * 600 = 200, counted from the plot's left edge.
            EXPECT_EQ(t.pixel, 200);
        }
    }
    EXPECT_EQ(minor, 40 - 8); // every 50, the majors drawn long
    // The first tick lies strictly above the minimum.
    EXPECT_EQ(TickLabels(IterationAxisTicks({10, 40}, plot, 13)), (std::vector<QString>{" 15", " 20", " 25", " 30", " 35", " 40"}));
}

TEST(MonitorIterationAxis, NoMoreThanOneTickAPixelAndNoneForUnusableRanges)
{
    const TRect narrow{0, 0, 40, 100};
    const std::vector<TTickMark> ticks = IterationAxisTicks({0, 1e8}, narrow, 13);
    // Neighbours of the same length must not share a pixel. A long and a short tick may, so pairs
    // of different lengths are skipped.
    for (size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i].length == ticks[i - 1].length) {
            EXPECT_NE(ticks[i].pixel, ticks[i - 1].pixel);
        }
    // The plot's 40 pixels have 41 columns with both edges counted, and each can hold one long and
    // one short tick.
    EXPECT_LE(ticks.size(), 2u * 41u);
    // A reversed range and one with a NaN end give no ticks. The second also has a plot without
    // width, so neither may lead to a division or an endless loop.
    EXPECT_TRUE(IterationAxisTicks({10, 5}, narrow, 13).empty());
    EXPECT_TRUE(IterationAxisTicks({std::numeric_limits<double>::quiet_NaN(), 5}, TRect{0, 0, 0, 0}, 13).empty());
}

// ---- Decimation ---------------------------------------------------------------------------------

// Per pixel column, the lowest and highest lit row (or none) of an image's black pixels.
struct TColumnSpan
{
    // Rows count from the top of the image, so low is the larger row number and high the smaller.
    // Both stay -1 in a column without black pixels.
    int low = -1;
    int high = -1;
};
std::vector<TColumnSpan> ColumnSpans(const QImage& image)
{
    std::vector<TColumnSpan> spans(image.width());
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0) {
                // The rows are scanned downwards: the first black one is the highest and is kept,
                // while the lowest is overwritten until the last.
                if (spans[x].high < 0)
                    spans[x].high = y;
                spans[x].low = y;
            }
    return spans;
}

QImage BlankImage()
{
    // As large as the client area, so plot coordinates can be used unshifted. The white ground
    // leaves the curve as the source of black pixels.
    QImage image(kClient.right, kClient.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws the same data twice, once decimated and once with each record, and compares for each pixel
// column which rows are reached. About 200 records fall on one column, so losing a column's
// minimum or maximum would show.
TEST(MonitorDecimation, TheDecimatedCurveLightsThePixelsOfTheFullPolylineWithinOnePixel)
{
    const int count = 100000;
    std::vector<double> x(count), y(count);
    // A generator with a fixed seed gives the same noise on each run and platform. Unsigned
    // arithmetic wraps around by definition, so the overflow is intended.
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        x[i] = i;
        // A falling residual with noise, and a gap in the middle.
        y[i] = -3.0 * i / count + ((seed >> 16) % 1000) / 2000.0;
        // The 100 records of the gap cover half a pixel, too little to count on an empty column.
        // The polyline count below is what proves that the gap breaks the curve.
        if (i >= 40000 && i < 40100)
            y[i] = std::numeric_limits<double>::quiet_NaN();
    }
    const TCurveMapping mapping{{0, count - 1}, {-3.5, 1}, kPlot};
    TDecimatedCurve curve;
    // The sample callback returns false for a record without a value, which ends the current
    // polyline. The flag before the result asks for the neighbours just outside the visible range,
    // which are not wanted here.
    DecimateCurve(
        count, [&](int i) { return x[i]; },
        [&](int i, double& value) {
            value = y[i];
            return !std::isnan(value);
        },
        mapping, false, curve);
    // About four points for each pixel column, 2008 at most, in place of 100000.
    EXPECT_LT(curve.points.size(), size_t(4 * kPlot.Width() + 8));
    EXPECT_EQ(curve.GetPolylineCount(), 2);

    // The inner blocks end each painter before its image is read.
    QImage decimated = BlankImage();
    {
        QPainter painter(&decimated);
        painter.setPen(QPen(Qt::black, 1));
        DrawDecimatedCurve(painter, curve);
    }
    QImage full = BlankImage();
    {
        QPainter painter(&full);
        painter.setPen(QPen(Qt::black, 1));
        std::vector<QPoint> line;
        // Draws the part collected so far and starts a new one. It runs at each NaN, so no line
        // crosses the gap, and once after the loop, or the last part would not be drawn.
        const auto flush = [&] {
            if (line.size() >= 2)
                painter.drawPolyline(line.data(), int(line.size()));
            line.clear();
        };
        for (int i = 0; i < count; ++i) {
            if (std::isnan(y[i])) {
                flush();
                continue;
            }
            line.emplace_back(MapToPixelX(x[i], mapping.x, kPlot), MapToPixelY(y[i], mapping.y, kPlot));
        }
        flush();
    }
    const std::vector<TColumnSpan> a = ColumnSpans(decimated);
    const std::vector<TColumnSpan> b = ColumnSpans(full);
    int lit = 0;
    for (int column = 0; column < full.width(); ++column) {
        // Both images must light the same columns. The spans are compared after that, because a
        // column without pixels has no rows to compare.
        ASSERT_EQ(a[column].low < 0, b[column].low < 0) << "column " << column;
        if (b[column].low < 0)
            continue;
        ++lit;
        EXPECT_LE(std::abs(a[column].low - b[column].low), 1) << "column " << column;
        EXPECT_LE(std::abs(a[column].high - b[column].high), 1) << "column " << column;
    }
    // Nearly the whole width must have been compared, otherwise two blank images would pass.
    EXPECT_GT(lit, kPlot.Width() - 2);
}

TEST(MonitorDecimation, OnlyTheVisibleRecordsAndOptionallyTheirNeighboursAreTaken)
{
    const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto xAt = [&](int i) { return x[i]; };
    const auto sample = [&](int i, double& value) {
        value = x[i];
        return true;
    };
    // Four iterations from 3 to 6 on 30 pixels, so 10 pixels an iteration and 10 a unit of value.
    // Record 3 falls on (0, 70) and record 6 on (30, 40).
    const TCurveMapping mapping{{3, 6}, {0, 10}, {0, 0, 30, 100}};
    TDecimatedCurve curve;
    DecimateCurve(int(x.size()), xAt, sample, mapping, false, curve);
    ASSERT_EQ(curve.points.size(), 4u);
    EXPECT_EQ(curve.points.front(), QPoint(0, 70));
    EXPECT_EQ(curve.points.back(), QPoint(30, 40));
    // The result object is used again, so it is emptied before each call to keep the counts those
    // of one curve.
    curve.Clear();
    DecimateCurve(int(x.size()), xAt, sample, mapping, true, curve);
    // Records 2 and 7 are added, one on each side. The first lies at x = -10, outside the plot, so
    // that the line runs on to the plot's edge and does not start at the first visible record.
    ASSERT_EQ(curve.points.size(), 6u);
    EXPECT_EQ(curve.points.front(), QPoint(-10, 80));
    curve.Clear();
    // With no records the result stays empty, even when neighbours are asked for.
    DecimateCurve(0, xAt, sample, mapping, true, curve);
    EXPECT_TRUE(curve.points.empty());
}

} // namespace
