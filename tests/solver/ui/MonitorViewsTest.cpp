// The steady and transient views of the convergence monitor, from histories built in code: the
// steady view's layout (ranges, ticks, markers, precision steps, legend rows, progress-only
// texts), its pictures, its navigation through the mouse, and its copied text; the transient
// panel's texts, bar and unit.
#include "MonitorTestSupport.h"

#include "document/SolverSettings.h"
#include "foundation/AppProfile.h"
#include "foundation/ClipboardText.h"
#include "foundation/UnitsTable.h"
#include "foundation/UserQuestions.h"
#include "platform/CommandIds.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/DecimatedCurve.h"
#include "solver/ui/MonitorDialogs.h"
#include "solver/ui/MonitorSteadyView.h"
#include "solver/ui/MonitorTransientView.h"
#include "solver/ui/MonitorWnd.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace fxtest {
namespace {

// One monitor window over one history, shared by the helpers and the test bodies. A test fills the
// history, calls Show to get the view it wants, and then reads either the view's layout or the
// pixels in image. The picture is a snapshot: after more records, a resize or an input event,
// Repaint has to run before image shows the change.
class MonitorViewsTest : public ::testing::Test
{
protected:
    MonitorViewsTest() : window(&fonts) { app.runDocument = &history.doc; }

    // The view of that kind, shown and painted at the size.
    template <class View>
    View& Show(int kind, QSize size = {700, 500})
    {
        // SwitchView may answer false when the view is already the current one, so the kind is
        // checked as well. That lets a test call Show repeatedly, as the degenerate range cases
        // do.
        EXPECT_TRUE(window.SwitchView(kind, -1) || window.GetViewKind() == kind);
        auto* view = dynamic_cast<View*>(window.GetView());
        // An ASSERT cannot be used here because the function returns a value.
        EXPECT_NE(view, nullptr);
        // The window lays out its new view at its first picture; the size given then stays.
        view->grab();
        view->resize(size);
        image = view->grab().toImage();
        return *view;
    }
    // Grabbing paints the view, so this also brings the view's layout up to date with the records
    // added since the last paint.
    void Repaint() { image = window.GetView()->grab().toImage(); }
    // The width that gives the steady plot exactly that many pixels.
    int SteadyWidthFor(int plotWidth, CMonitorSteadyView& view) const
    {
        // Works the layout backwards: the plot's width plus the horizontal space around it, which
        // depends on the label font and on the style's scroll bar. The test that uses it asserts
        // the resulting plot width, so a change of the margins shows up there first.
        const QFontMetrics metrics(fonts.Font());
        return plotWidth + 30 + metrics.size(0, QStringLiteral("Residuals")).width() + 15 +
               view.GetScrollBar(Qt::Vertical)->sizeHint().width();
    }

    // Members are built in this order and destroyed in reverse. The window takes the address of
    // fonts in its constructor, so fonts must come before it, and the window goes away before the
    // history and the application object do.
    CMonitorTestApp app;
    CMonitorTestFonts fonts{13};
    CMonitorHistory history;
    CMonitorWnd window;
    QImage image;
};

TEST_F(MonitorViewsTest, TheSteadyRangesAndTicksOfTwoThousandIterations)
{
    // The tick spacing expected below depends on label widths and heights, so the test stops at
    // once if the machine's font does not give the 13 pixel line it was worked out for.
    ASSERT_EQ(QFontMetrics(fonts.Font()).height(), 13);
    // The residuals fall evenly in the logarithm from 1 at iteration 1 to 1e-3 at iteration 2000.
    // The precision of 1e-4 lies a decade lower, so it and not the data sets the lower limit of
    // -4.
    history.StartSteady(2000, 1e-4);
    for (int i = 1; i <= 2000; ++i)
        history.AddSteady(i, float(std::pow(10.0, -3.0 * (i - 1) / 1999)));
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    view.resize(SteadyWidthFor(600, view), 500);
    Repaint();
    const TSteadyLayout& layout = view.GetLayout();
    EXPECT_EQ(layout.plot.Width(), 600);
    // The iteration limit past the first iteration.
    EXPECT_EQ(layout.full.x, (TPlotRange{0, 2001}));
    EXPECT_NEAR(layout.full.y.min, -4, 1e-6);
    EXPECT_NEAR(layout.full.y.max, 0, 1e-6);
    // From the precision up, the window the whole plot.
    EXPECT_EQ(layout.visible.x, (TPlotRange{0, 2001}));
    EXPECT_NEAR(layout.visible.y.min, -4, 1e-6);
    EXPECT_EQ(layout.window, layout.plot);
    // k = 31, s = 2001 x 31 / 569 = 109: labels every 250, minor ticks every 50.
    EXPECT_EQ(TickLabels(layout.xTicks),
              (std::vector<QString>{"250", "500", "750", "1000", "1250", "1500", "1750", "2000"}));
    // Minor ticks every 50 from 50 to 2000 make 40 in all, and the eight labelled ones are among
    // them.
    EXPECT_EQ(layout.xTicks.size(), 40u);
    // A span of four decades: a labelled tick at every power of ten.
    EXPECT_EQ(TickLabels(layout.yTicks),
              (std::vector<QString>{"1.00e-04", "1.00e-03", "1.00e-02", "1.00e-01", "1.00e+00"}));
    // The lowest and highest powers of ten coincide with the ends of the range, so their ticks
    // must land exactly on the plot's edges.
    EXPECT_EQ(layout.yTicks.front().pixel, layout.plot.bottom);
    EXPECT_EQ(layout.yTicks.back().pixel, layout.plot.top);
    EXPECT_TRUE(layout.markers.empty());
}

TEST_F(MonitorViewsTest, ASubDecadeRangeHasMinorAndMajorTicks)
{
    // The residuals go from 0.5 down to 0.2 and the precision is 0.1, so the visible range is
    // log10(0.1) = -1 to log10(0.5) = -0.301, less than one decade. Powers of ten alone would give
    // a single label here.
    history.StartSteady(50, 0.1);
    for (int i = 1; i <= 50; ++i)
        history.AddSteady(i, 0.5f - 0.3f * float(i - 1) / 49);
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TSteadyLayout& layout = view.GetLayout();
    EXPECT_NEAR(layout.visible.y.min, -1, 1e-6);
    EXPECT_NEAR(layout.visible.y.max, std::log10(0.5), 1e-6);
    EXPECT_EQ(TickLabels(layout.yTicks), (std::vector<QString>{"1.00e-01", "2.00e-01", "3.00e-01", "4.00e-01", "5.00e-01"}));
    // Ticks of length 5 are counted. The 41 values from 0.10 to 0.50 include the five labelled
    // ones, so a labelled value has a short tick of its own as well.
    int minor = 0;
    for (const TTickMark& t : layout.yTicks)
        minor += t.length == 5 ? 1 : 0;
    EXPECT_EQ(minor, 41); // every 0.01 from 0.10 to 0.50
}

TEST_F(MonitorViewsTest, ARestartStartsItsCurvesWithAMarkerAndAPrecisionStep)
{
    // The first run ends at iteration 100 and the restart goes on at 101 with a tighter precision.
    // The x range therefore ends at 101 + 500 = 601, not at the first run's 501.
    history.StartSteady(500, 1e-3);
    for (int i = 1; i <= 100; ++i)
        history.AddSteady(i, 0.5f / i);
    history.StartSteady(500, 1e-4, true);
    for (int i = 101; i <= 150; ++i)
        history.AddSteady(i, 0.5f / i);
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TSteadyLayout& layout = view.GetLayout();
    EXPECT_EQ(layout.full.x, (TPlotRange{0, 601})); // the restart's first iteration and its limit
    const int restart = MapToPixelX(101, layout.visible.x, layout.plot);
    ASSERT_EQ(layout.markers.size(), 1u);
    EXPECT_EQ(layout.markers[0], (TPlotMarker{restart, QStringLiteral("101")}));
    const int y3 = MapToPixelY(-3, layout.visible.y, layout.plot);
    const int y4 = MapToPixelY(-4, layout.visible.y, layout.plot);
    // The precision line is a step: it lies at log10(1e-3) = -3 up to the restart's column and at
    // -4 from there to the right edge. Both pieces share the column, so no gap appears between
    // them.
    EXPECT_EQ(layout.precision, (std::vector<TPrecisionPiece>{{layout.plot.left, restart, y3},
                                                               {restart, layout.plot.right, y4}}));
    // The legend: two runs, the last iteration, and one row per solved equation with its key.
    ASSERT_EQ(layout.legendRows.size(), 8u);
    EXPECT_EQ(layout.legendRows[0], (TLegendRow{QStringLiteral("Restart number"), QStringLiteral("2"), 0}));
    EXPECT_EQ(layout.legendRows[1], (TLegendRow{QStringLiteral("Iteration number"), QStringLiteral("150"), 0}));
    EXPECT_EQ(layout.legendRows[3], (TLegendRow{QStringLiteral("pressure"), QStringLiteral("3.33e-03"), 104}));
    EXPECT_EQ(layout.legendRows[7], (TLegendRow{QStringLiteral("temperature"), QStringLiteral("3.33e-03"), 103}));
    EXPECT_EQ(view.GetLegend()->GetRows(), layout.legendRows);
    // A single continued run is marked where it begins.
    history.doc.GetSolverSettings()->m_bRestart = 0;
    // A run that is not a restart replaces the earlier ones, which is why a single marker is left.
    // Its first record is iteration 40, so the marker is labelled 40 although the history holds no
    // restart.
    history.StartSteady(500, 1e-3);
    history.AddSteady(40, 0.1f);
    history.AddSteady(41, 0.05f);
    Repaint();
    ASSERT_EQ(view.GetLayout().markers.size(), 1u);
    EXPECT_EQ(view.GetLayout().markers[0].label, QStringLiteral("40"));
}

TEST_F(MonitorViewsTest, ManyShortRestartsKeepEveryMarkerLineButOnlyLabelsThatDoNotOverlap)
{
    // A first run, then nine short runs as an optimisation makes them.
    history.StartSteady(500, 1e-3);
    for (int i = 1; i <= 100; ++i)
        history.AddSteady(i, 0.5f / i);
    std::vector<int> starts;
    int next = 101;
    for (int run = 0; run < 9; ++run) {
        history.StartSteady(500, 1e-3, true);
        starts.push_back(next);
        // The run lengths cycle through 12, 15 and 18 iterations, so the restarts begin at 101,
        // 113, 128, 146 and so on. At that spacing on an axis of several hundred iterations,
        // neighbouring labels cannot all fit.
        for (int k = 0; k < 12 + run % 3 * 3; ++k, ++next)
            history.AddSteady(next, 0.5f / next);
    }
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TSteadyLayout& layout = view.GetLayout();
    const QFontMetrics metrics(fonts.Font());
    ASSERT_EQ(layout.markers.size(), starts.size());
    // Starting from the smallest integer lets the first label shown pass the overlap check
    // whatever its position.
    int lastRight = INT32_MIN;
    int shown = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(starts[i]);
        // Every restart keeps its line where it begins.
        EXPECT_EQ(layout.markers[i].pixel, MapToPixelX(starts[i], layout.visible.x, layout.plot));
        const QString& label = layout.markers[i].label;
        // An empty label means the marker's line is drawn without its number. Such a marker must
        // not move lastRight, since it takes up no room for text.
        if (label.isEmpty())
            continue;
        EXPECT_EQ(label, QString::number(starts[i]));
        // A label is taken to start two pixels right of its line. It has to begin beyond the end
        // of the last label shown, not merely of the last marker.
        const int left = layout.markers[i].pixel + 2;
        EXPECT_GT(left, lastRight) << "runs into the label before it";
        lastRight = left + metrics.horizontalAdvance(label);
        ++shown;
    }
    EXPECT_EQ(layout.markers.front().label, QString::number(starts.front()));
    // Both limits are needed: with every label shown the overlap rule would not have been put to
    // use, and with only the first one shown the rule would be hiding too many.
    EXPECT_GT(shown, 1);
    EXPECT_LT(shown, static_cast<int>(starts.size()));
}

TEST_F(MonitorViewsTest, UnusablePrecisionsAndDegenerateRangesAreWidened)
{
    struct Case
    {
        const char* name;
        double precision;
        float residual;
        bool precisionLine;
    };
    // A precision of zero or less has no logarithm, so it can neither bound the range nor be drawn
    // as a line. With residual and precision both 0.01, the two ends of the y range fall on -2,
    // and the range has to be widened before anything can be mapped to pixels.
    const Case cases[] = {
        {"no precision", 0.0, 0.01f, false},
        {"negative precision", -1.0, 0.01f, false},
        {"every residual at the precision", 0.01, 0.01f, true},
        {"every residual below the precision", 0.1, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts a fresh run with one record and a limit of two iterations, so the x
        // range is tiny as well. Show then finds the same view already in place and paints it
        // anew.
        history.StartSteady(2, c.precision);
        history.AddSteady(1, c.residual);
        const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
        const TSteadyLayout& layout = view.GetLayout();
        EXPECT_TRUE(std::isfinite(layout.full.y.min));
        EXPECT_LT(layout.full.y.min, layout.full.y.max);
        EXPECT_LT(layout.visible.y.min, layout.visible.y.max);
        EXPECT_GE(layout.full.x.max, 2);
        // The precision line appears exactly when the precision has a logarithm, even if it lies
        // above every residual.
        EXPECT_EQ(!layout.precision.empty(), c.precisionLine);
        EXPECT_FALSE(layout.window.IsEmpty());
    }
}

TEST_F(MonitorViewsTest, ATinyPlotShowsOnlyTheBackground)
{
    history.StartSteady();
    history.AddSteady(1, 0.5f);
    history.AddSteady(2, 0.25f);
    // At 60 by 60 pixels the margins for labels and scroll bars leave no usable plot, so the
    // layout switches the curves off. Colour 103 is the temperature curve's, and not one pixel of
    // it may appear.
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView, {60, 60});
    EXPECT_FALSE(view.GetLayout().curves);
    EXPECT_EQ(CountPixels(image, MonitorTestRgb(103)), 0);
}

TEST_F(MonitorViewsTest, AConstantResidualLiesOnTheRowAndColumnsOfTheMapping)
{
    history.SetFlags(false, true); // only the temperature curve
    history.StartSteady(300, 1e-3);
    // The single residual of 1.0 stretches the y range from the precision's -3 up to 0. The
    // constant value at -2 then lies inside the plot, well away from its edges.
    history.Add(1, {1.0f});
    for (int i = 2; i <= 200; ++i)
        history.Add(i, {0.01f});
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TSteadyLayout& layout = view.GetLayout();
    const int row = MapToPixelY(-2, layout.visible.y, layout.plot);
    // The curve drops steeply from 0 to -2 between iterations 1 and 2, so its pixels there cover
    // many rows. From iteration 3 on it is flat, and the rows directly above and below must be
    // free of its colour.
    const int from = MapToPixelX(3, layout.visible.x, layout.plot);
    const int to = MapToPixelX(200, layout.visible.x, layout.plot);
    const QRgb curve = MonitorTestRgb(103);
    for (int x = from; x <= to; ++x) {
        EXPECT_EQ(image.pixel(x, row) & 0xFFFFFF, curve & 0xFFFFFF) << "column " << x;
        EXPECT_NE(image.pixel(x, row - 1) & 0xFFFFFF, curve & 0xFFFFFF) << "column " << x;
        EXPECT_NE(image.pixel(x, row + 1) & 0xFFFFFF, curve & 0xFFFFFF) << "column " << x;
    }
    // Two pixels past the last record nothing may be drawn: the curve ends with the data and is
    // not carried on to the iteration limit.
    EXPECT_NE(image.pixel(to + 2, row) & 0xFFFFFF, curve & 0xFFFFFF);
    // Records that arrive after a paint join the curve at the next one.
    for (int i = 201; i <= 250; ++i)
        history.Add(i, {0.01f});
    Repaint();
    // The new records repeat 0.01 and stay under the limit of 300, so neither axis range changes
    // and the row worked out before is still the right one.
    EXPECT_EQ(image.pixel(MapToPixelX(240, view.GetLayout().visible.x, layout.plot), row) & 0xFFFFFF,
              curve & 0xFFFFFF);
    // No flow: no pressure curve and no flow rows in the legend.
    EXPECT_EQ(CountPixels(image, MonitorTestRgb(104)), 0);
    // The three general rows and the temperature row are left, since the flow equations are not
    // solved.
    ASSERT_EQ(layout.legendRows.size(), 4u);
    EXPECT_EQ(layout.legendRows[3], (TLegendRow{QStringLiteral("temperature"), QStringLiteral("1.00e-02"), 103}));
}

// A residual that falls to the convergence precision and below stays in sight, and no curve is
// drawn over the axes' labels, zoomed or not.
TEST_F(MonitorViewsTest, AResidualFallingBelowThePrecisionStaysInSightAndOffTheAxes)
{
    history.SetFlags(false, true); // only the temperature curve
    // The residual falls from 1 at iteration 1 to 1e-5 at iteration 200, below the precision of
    // 1e-3. The lower limit must therefore follow the data to -5 instead of stopping at the
    // precision's -3.
    history.StartSteady(300, 1e-3);
    for (int i = 1; i <= 200; ++i)
        history.Add(i, {float(std::pow(10.0, -5.0 * (i - 1) / 199))});
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const QRgb curve = MonitorTestRgb(103) & 0xFFFFFF;
    // Curve pixels left of the plot (the residual labels) and below it (the iteration labels).
    const auto outside = [&](const TRect& plot) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((x < plot.left || y > plot.bottom) && (image.pixel(x, y) & 0xFFFFFF) == curve)
                    ++count;
        return count;
    };
    const TSteadyLayout& layout = view.GetLayout();
    EXPECT_NEAR(layout.visible.y.min, -5, 1e-6);
    EXPECT_EQ(layout.window, layout.plot);
    EXPECT_EQ(TickLabels(layout.yTicks).front(), QStringLiteral("1.00e-05"));
    // The last records, three decades under the precision, are drawn just above the axis.
    const TRect plot = layout.plot;
    const int last = MapToPixelX(200, layout.visible.x, plot);
    // Only the last five columns and the eight rows above the axis are searched, so the count
    // stays zero if the tail of the curve was cut off at the precision.
    int nearTheEnd = 0;
    for (int x = last - 4; x <= last; ++x)
        for (int y = plot.bottom - 8; y < plot.bottom; ++y)
            nearTheEnd += (image.pixel(x, y) & 0xFFFFFF) == curve ? 1 : 0;
    EXPECT_GT(nearTheEnd, 0);
    EXPECT_EQ(outside(plot), 0);
    // Zoomed in about the middle, the curve runs past the visible range and ends at the plot's edges.
    const QPoint centre((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    for (int notch = 0; notch < 3; ++notch) {
        // An angle delta of 120 is one notch of an ordinary wheel. The event is sent straight to
        // the view, which makes the zoom independent of the real pointer and of the window's
        // focus.
        QWheelEvent wheel(centre, view.mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
    }
    Repaint();
    // Makes sure the zoom really pushed the lower part of the curve out of the range. Without that
    // the count outside the plot would be zero even if nothing clipped the curve.
    ASSERT_GT(view.GetLayout().visible.y.min, -5 + 0.5);
    EXPECT_GT(CountPixels(image, curve), 0);
    EXPECT_EQ(outside(view.GetLayout().plot), 0);
}

TEST_F(MonitorViewsTest, AZeroResidualBreaksOnlyItsOwnCurve)
{
    history.SetFlags(true, true);
    history.StartSteady(100, 1e-3);
    for (int i = 1; i <= 100; ++i) {
        // Zero has no logarithm, so the temperature curve has nothing to draw from iteration 40 to
        // 60. The other residuals stay at 0.1 throughout and must not be interrupted with it.
        const float t = (i >= 40 && i <= 60) ? 0.0f : 0.01f;
        history.Add(i, {t, 0.1f, 0.1f, 0.1f, 0.1f});
    }
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TSteadyLayout& layout = view.GetLayout();
    const int row = MapToPixelY(-2, layout.visible.y, layout.plot);
    // Iteration 50 is the middle of the gap, far enough from both ends that a line's last pixels
    // cannot reach it. A straight line joining iterations 39 and 61 would cross exactly this
    // pixel.
    const int gap = MapToPixelX(50, layout.visible.x, layout.plot);
    EXPECT_NE(image.pixel(gap, row) & 0xFFFFFF, MonitorTestRgb(103) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(MapToPixelX(20, layout.visible.x, layout.plot), row) & 0xFFFFFF, MonitorTestRgb(103) & 0xFFFFFF);
    // The four flow curves all lie on the row for log10(0.1) = -1, so the pixel shows whichever
    // was drawn last.
    const int velocityRow = MapToPixelY(-1, layout.visible.y, layout.plot);
    EXPECT_EQ(image.pixel(gap, velocityRow) & 0xFFFFFF, MonitorTestRgb(107) & 0xFFFFFF); // drawn last of the flow
}

TEST_F(MonitorViewsTest, DecimatedCurvesOfAHundredThousandRecordsMatchTheFullPolyline)
{
    history.SetFlags(false, true);
    history.StartSteady(100000, 1e-6);
    uint32_t seed = 7;
    std::vector<float> residuals;
    for (int i = 1; i <= 100000; ++i) {
        // Unsigned arithmetic wraps around, so the fixed seed gives the same noise in each run.
        // The shift by 8 skips the generator's low bits, which repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        // The trend falls by five decades over the run, and the noise adds between 0 and 999 /
        // 1500 = 0.67 decades to it. With more than a hundred records to a pixel column, each
        // column has a tall span, and losing its highest or lowest record would show.
        residuals.push_back(float(std::pow(10.0, -5.0 * i / 100000 + ((seed >> 8) % 1000) / 1500.0)));
        history.Add(i, {residuals.back()});
    }
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView, {900, 600});
    const TSteadyLayout& layout = view.GetLayout();
    QImage reference(image.size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        // The reference draws every record with the layout's own mapping and pen colour, so the
        // only difference left is the decimation. The inner scope ends the painter before the
        // image is read.
        QPainter painter(&reference);
        painter.setPen(QPen(QColor(MonitorTestRgb(103)), 1));
        std::vector<QPoint> line;
        // Index 0 holds iteration 1, hence i + 1.
        for (int i = 0; i < int(residuals.size()); ++i)
            line.emplace_back(MapToPixelX(i + 1, layout.visible.x, layout.plot),
                              MapToPixelY(std::log10(double(residuals[i])), layout.visible.y, layout.plot));
        painter.drawPolyline(line.data(), int(line.size()));
    }
    // Columns right of the axis and left of the legend, where nothing covers the curve.
    const int left = layout.plot.left + 1;
    const QRect area(left, 0, view.GetLegend()->x() - 1 - left, image.height());
    // The comparison looks only at columns where the reference shows the curve. Requiring more
    // than half of the area keeps the test from passing when hardly a column was compared.
    EXPECT_GT(ExpectColumnsWithinOnePixel(image, reference, MonitorTestRgb(103), area), area.width() / 2);
}

TEST_F(MonitorViewsTest, TheProgressOnlyModeShowsABarAndItsPercentage)
{
    // The view reads this setting and leaves out the curves, legend and scroll bars. It is put
    // back at the end of the test.
    app.GetAppProfile().misc.monitorResiduals = 0;
    history.StartSteady(500, 1e-3);
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    EXPECT_TRUE(view.IsProgressOnly());
    // The number is padded to three characters, so the text keeps its length while the percentage
    // grows from one digit to two.
    EXPECT_EQ(view.GetLayout().progressText, QStringLiteral("  0%"));
    EXPECT_EQ(CountPixels(image, qRgb(255, 255, 255)), 0);
    // Progress is the last iteration over the limit: 10 / 500 = 2%, and later 250 gives 50% and
    // 375 gives 75%.
    history.AddSteady(10, 0.5f);
    Repaint();
    EXPECT_EQ(view.GetLayout().progressText, QStringLiteral("  2%"));
    EXPECT_TRUE(view.GetLegend()->isHidden());
    EXPECT_TRUE(view.GetScrollBar(Qt::Horizontal)->isHidden());
    // The text starts at the bar's middle: past half way it is written over the bar, in white.
    const TRect client = view.GetLayout().client;
    // The bar's frame is 300 by 20 pixels, centred in the client area. Moving in by one pixel on
    // each side leaves the 298 by 18 pixels that the bar can fill.
    const QRect inner((client.left + client.right - 300) / 2 + 1, (client.top + client.bottom - 20) / 2 + 1, 298, 18);
    // Thresholds are used instead of exact colours because smoothed text has shades in between.
    // The bar's own colour, 0x0A306E, counts as neither: its red of 110 is too bright for dark and
    // its blue of 10 too dark for white.
    const auto countFromTheMiddle = [&](int right, bool white) {
        int count = 0;
        for (int x = inner.center().x(); x < right; ++x)
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                const QRgb p = image.pixel(x, y);
                count += white ? qRed(p) > 200 && qBlue(p) > 200 : qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
            }
        return count;
    };
    // At 75% the bar ends 223 pixels in, int(298 * 0.75). White is counted only up to there, since
    // a background of 0xF0F0F0 to the right of it would pass the same threshold.
    const int barEnd = inner.left() + int(inner.width() * 0.75);
    EXPECT_GT(countFromTheMiddle(inner.right(), false), 10); // the labels' colour
    history.AddSteady(250, 0.5f);
    Repaint();
    EXPECT_EQ(view.GetLayout().progressText, QStringLiteral(" 50%"));
    history.AddSteady(375, 0.5f);
    Repaint();
    EXPECT_EQ(view.GetLayout().progressText, QStringLiteral(" 75%"));
    EXPECT_GT(countFromTheMiddle(barEnd, true), 10);
    // No dark pixel is left anywhere right of the middle, so the whole text has changed colour,
    // not just its first characters.
    EXPECT_EQ(countFromTheMiddle(inner.right(), false), 0);
    // The bar covers about 223 * 18 = 4014 pixels, less those the text takes; 200 * 18 = 3600
    // leaves room for the text.
    EXPECT_GT(CountPixels(image, MonitorTestRgb(110)), 200 * 18);
    // Every toolbar command is disabled, and the cursor stays the arrow.
    window.UpdateCommandStates();
    for (const char* name : {"command-32945", "command-32859", "command-32861", "command-32860"}) {
        EXPECT_FALSE(window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
    app.GetAppProfile().misc.monitorResiduals = 1;
}

TEST_F(MonitorViewsTest, ResetViewFollowsTheDataUntilTheUserZooms)
{
    history.StartSteady(1000, 1e-3);
    for (int i = 1; i <= 10; ++i)
        history.AddSteady(i, 0.5f / i);
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    // Kept by value, because the view's layout is worked out again at each paint and the test
    // compares against this state later.
    const TPlotRanges first = view.GetLayout().visible;
    // The wheel over the plot zooms in once; new records then leave the picture alone.
    const TRect plot = view.GetLayout().plot;
    // The pointer is a third of the way across the plot, so the zoom is made off centre.
    const QPoint centre(plot.left + plot.Width() / 3, (plot.top + plot.bottom) / 2);
    QWheelEvent wheel(centre, view.mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    Repaint();
    const TPlotRanges zoomed = view.GetLayout().visible;
    EXPECT_LT(zoomed.x.Extent(), first.x.Extent());
    for (int i = 11; i <= 20; ++i)
        history.AddSteady(i, 0.1f / i);
    Repaint();
    // The ranges are compared exactly: after a zoom by the user, ten new records must not move
    // them at all.
    EXPECT_EQ(view.GetLayout().visible, zoomed);
    // Reset View through the toolbar fits the data again, in zoom mode.
    window.findChild<QAction*>(QStringLiteral("command-32859"))->trigger();
    EXPECT_TRUE(view.GetNavigation().IsPanMode());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("command-32859"))->isChecked());
    window.findChild<QAction*>(QStringLiteral("command-32860"))->trigger();
    EXPECT_TRUE(view.GetNavigation().IsZoomMode());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("command-32861"))->isChecked());
    Repaint();
    // The smallest residual is now 0.1 / 20 = 0.005, still above the precision, so the lower limit
    // is the precision's -3 again. The upper one may not exceed that of the first picture, since
    // no new residual is larger than the 0.5 of iteration 1.
    EXPECT_NEAR(view.GetLayout().visible.y.min, -3, 1e-6);
    EXPECT_LT(view.GetLayout().visible.y.max, first.y.max + 1e-9);
}

TEST_F(MonitorViewsTest, DraggingInTheViewZoomsAndTheCursorsFollowTheMode)
{
    history.StartSteady(1000, 1e-3);
    for (int i = 1; i <= 500; ++i)
        history.AddSteady(i, 0.5f / i);
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TRect plot = view.GetLayout().plot;
    const QPoint press(plot.left + plot.Width() / 4, plot.top + plot.Height() / 2);
    // Qt tells the button that caused an event from the buttons held during it. A move has no
    // causing button but still lists the left one while dragging, and a release no longer lists
    // the button it lets go.
    const auto send = [&view](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, {});
        QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseMove, press, Qt::NoButton, {});
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    // The residuals run from 0.5 to 0.001, so the extent is about 2.70 decades before the drag.
    const double before = view.GetLayout().visible.y.Extent();
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, press + QPoint(0, -50), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press + QPoint(0, -50), Qt::LeftButton, {});
    Repaint();
    // Dragging up by 50 pixels divides the visible extent by e: 2.70 / 2.718 gives about 0.99
    // decades.
    EXPECT_NEAR(view.GetLayout().visible.y.Extent(), before / M_E, 0.01);
    // With only part of the range visible, the scroll bar's page is smaller than the plot and
    // there is something to scroll to.
    EXPECT_LT(view.GetScrollBar(Qt::Vertical)->pageStep(), plot.Height());
    EXPECT_TRUE(view.GetScrollBar(Qt::Vertical)->isEnabled());
    // The point lies in the corner outside the plot, where a drag does nothing, so the cursor has
    // to be the arrow again.
    send(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, {});
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    view.OnCommand(ID_MONITOR_PAN);
    send(QEvent::MouseMove, press, Qt::NoButton, {});
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(MonitorViewsTest, CopiedTextsOfTheSteadyRuns)
{
    history.StartSteady(500, 1e-3);
    // Records take the temperature first while the text puts it last, so the 0.5 given first here
    // ends up in the final column. Distinct values in each place reveal any mix-up of the columns.
    history.Add(1, {0.5f, 0.25f, 0.125f, 1e-5f, 2.0f});
    // Values are written with six significant digits, so 123456789 comes out as 1.23457e+08.
    history.Add(2, {0.1f, 0.2f, 0.3f, 0.4f, 123456789.0f});
    // A restart of one record.
    history.StartSteady(500, 1e-3, true);
    // A run with a single record contributes its heading and an empty line only, with no column
    // titles and no row for the record.
    history.Add(3, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    const QByteArray expected = "Restart number 1\r\n"
                                "iteration\tResiduals\t\r\n"
                                "\tpressure\tX velocity\tY velocity\tZ velocity\ttemperature\t\r\n"
                                "1\t0.25\t0.125\t1e-05\t2\t0.5\t\r\n"
                                "2\t0.2\t0.3\t0.4\t1.23457e+08\t0.1\t\r\n"
                                "\r\n"
                                "Restart number 2\r\n"
                                "\r\n";
    EXPECT_EQ(CMonitorSteadyView::BuildCopyText(history.Data(), TMonitorTexts()), expected);

    // One equation: the temperature column alone.
    history.SetFlags(false, true);
    history.doc.GetSolverSettings()->m_bRestart = 0;
    history.StartSteady();
    history.Add(1, {0.5f});
    history.Add(2, {0.25f});
    EXPECT_EQ(CMonitorSteadyView::BuildCopyText(history.Data(), TMonitorTexts()),
              QByteArray("Restart number 1\r\niteration\tResiduals\t\r\n\ttemperature\t\r\n1\t0.5\t\r\n2\t0.25\t\r\n\r\n\r\n"));

    // Through the command: on the clipboard, then the confirmation, whose box switches it off.
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    CScriptedModalRunner runner;
    // The dialog runs modally inside the command, so its script has to be queued before the
    // command is triggered.
    runner.QueueDialog([](CDialogBase& dialog) {
        EXPECT_EQ(dialog.GetTemplateId(), CMonitorCopyConfirmationDlg::kTemplateId);
        EXPECT_EQ(dialog.windowTitle(), ProgramTitle()); // as the program's other messages
        Click(dialog, CMonitorCopyConfirmationDlg::kDoNotShow);
        dialog.OnOK();
    });
    window.findChild<QAction*>(QStringLiteral("command-32945"))->trigger();
    EXPECT_EQ(runner.DialogsRun(), 1);
    char buffer[256] = {};
    // The clipboard is read back as plain text and must equal what BuildCopyText gave for the same
    // history.
    ASSERT_GT(GetClipboardText(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "Restart number 1\r\niteration\tResiduals\t\r\n\ttemperature\t\r\n1\t0.5\t\r\n2\t0.25\t\r\n\r\n\r\n");
    // Ticking the box and closing with OK clears the setting, so the second copy asks nothing and
    // the number of dialogs run stays at 1.
    EXPECT_EQ(app.GetAppProfile().misc.confirmMonitorCopy, 0);
    view.OnCommand(ID_MONITOR_COPY); // no dialog any more
    EXPECT_EQ(runner.DialogsRun(), 1);
    app.GetAppProfile().misc.confirmMonitorCopy = 1;
}

TEST_F(MonitorViewsTest, TheLegendsLabelsAndValuesHaveRoomInEveryLabelFont)
{
    history.StartSteady();
    history.AddSteady(1, 0.5f);
    const auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    const TMonitorTexts& texts = view.GetTexts();
    TSteadyLegendValues values;
    values.runCount = 12;
    values.iteration = 1234567;
    values.seconds = 123.456;
    values.flow = values.heatTransfer = true;
    // A sign, three digits and a two-digit exponent make a wide residual text; together with the
    // seven-digit iteration number they put the value columns to the test.
    for (double& r : values.residuals)
        r = -1.23e-10;
    const std::vector<TLegendRow> rows = SteadyLegendRows(values, texts, false);
    // The program's label font is a bold 15-pixel one; larger ones as a scaled desktop gives.
    for (const int pixels : {11, 15, 19}) {
        SCOPED_TRACE(pixels);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        font.setBold(pixels != 11);
        const QFontMetrics metrics(font);
        // The geometry is worked out from the font's metrics and the same rows that are measured
        // below, so each check compares text widths with the places reserved for them.
        const TSteadyLegendGeometry g = SteadyLegendGeometry(metrics, rows, texts);
        EXPECT_GE(g.rowStep, metrics.height());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].label.toStdString());
            const int labelEnd = 6 + metrics.horizontalAdvance(rows[i].label);
            // The first three rows have a colon column between label and value. The equation rows
            // use the legend's middle instead, with 20 pixels before it that the label must leave
            // free, and a residual column of their own.
            if (i < 3) {
                EXPECT_LT(labelEnd, g.colonX);
                EXPECT_LE(g.valueX + metrics.horizontalAdvance(rows[i].value), g.width);
            } else {
                EXPECT_LT(labelEnd, g.middle - 20);
                EXPECT_LE(g.residualX + metrics.horizontalAdvance(rows[i].value), g.width);
            }
        }
        // The five equation rows start four pixels below the second separator and have to end
        // within the expanded height.
        EXPECT_LE(g.secondSeparator + 4 + 5 * g.rowStep, g.expandedHeight);
        if (pixels == 11) {
            // For the small regular font the computed geometry must be the default one, so the
            // legend grows only when the text needs it.
            EXPECT_EQ(g, TSteadyLegendGeometry{});
        }
    }
}

TEST_F(MonitorViewsTest, TheLegendCollapsesToItsStripAndStaysSoWhenResized)
{
    history.StartSteady();
    history.AddSteady(1, 0.5f);
    auto& view = Show<CMonitorSteadyView>(kMonitorSteadyView);
    CMonitorSteadyLegend* legend = view.GetLegend();
    // The legend is 200 pixels wide and keeps 5 pixels from the right edge, hence 205.
    EXPECT_EQ(legend->geometry(), QRect(view.GetLayout().client.right - 205, 5, 200, 180));
    // The strip is the top 12 rows, so y = 6 falls in its middle.
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(100, 6));
    EXPECT_TRUE(legend->IsCollapsed());
    EXPECT_EQ(legend->height(), 12);
    // Three arrows pointing down: wide near the top, narrow near the bottom.
    const QImage strip = legend->grab().toImage();
    const QRgb arrow = MonitorTestRgb(111) & 0xFFFFFF;
    // The arrows are 13 pixels apart with the middle one at the legend's centre. Three pixels left
    // of an arrow's centre is still inside it at row 3 but outside at row 7, which can only be so
    // if it narrows downwards.
    for (int c : {87, 100, 113}) {
        EXPECT_EQ(strip.pixel(c, 5) & 0xFFFFFF, arrow) << c;
        EXPECT_EQ(strip.pixel(c - 3, 3) & 0xFFFFFF, arrow) << c;
        EXPECT_NE(strip.pixel(c - 3, 7) & 0xFFFFFF, arrow) << c;
    }
    view.resize(800, 600);
    Repaint();
    // The right margin is applied anew after the resize, while the height stays that of the strip.
    EXPECT_EQ(legend->geometry(), QRect(view.GetLayout().client.right - 205, 5, 200, 12));
    // A click below the strip changes nothing; one on it expands again.
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(100, 11));
    // Row 11 is the last one of the strip, so this click tests its lower limit; the click at row
    // 100 below is in the legend's body and must not collapse it.
    EXPECT_FALSE(legend->IsCollapsed());
    EXPECT_EQ(legend->height(), 180);
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(legend->IsCollapsed());
}

// ---- Transient ---------------------------------------------------------------------------------

TEST_F(MonitorViewsTest, TheTransientPanelShowsTheLastStepAndItsBar)
{
    // An interval of 20 seconds is the end time that the bar is measured against; in a transient
    // run the first value of a record is the model time.
    history.StartTransient(20.0, 0.5);
    auto& view = Show<CMonitorTransientView>(kMonitorTransientView, {600, 400});
    TTransientPanel panel = view.GetPanel();
    // The panel of 350 by 150 is centred in 600 by 400: (600 - 350) / 2 = 125 and (400 - 150) / 2
    // = 125.
    EXPECT_EQ(panel.panel, QRect(125, 125, 350, 150));
    EXPECT_EQ(panel.labels, (QStringList{"Restart number", "Time step number", "Seconds per iteration",
                                         "Current model time (sec)"}));
    // Before the first record the panel already counts the run but shows zeros for the step, the
    // duration and the time.
    EXPECT_EQ(panel.values, (QStringList{"1", "0", "0.000", "0"}));
    EXPECT_EQ(panel.barFrame, QRect(142, 243, 316, 15));
    EXPECT_EQ(panel.barWidth, 0);

    history.Wait(1.25);
    history.Add(1, {0.5f});
    history.Wait(2.5);
    history.Add(2, {5.0f});
    Repaint();
    panel = view.GetPanel();
    // The duration is that of the last step alone, 2.5 seconds, not an average with the 1.25
    // seconds before it.
    EXPECT_EQ(panel.values, (QStringList{"1", "2", "2.500", "5"}));
    // The model time of 5 out of 20 fills a quarter of the frame's 314 inner pixels: int(78.5) + 1
    // = 79.
    EXPECT_EQ(panel.barWidth, int(314 * 0.25) + 1);
    EXPECT_EQ(image.pixel(panel.barFrame.left() + 2, panel.barFrame.center().y()) & 0xFFFFFF, MonitorTestRgb(110) & 0xFFFFFF);
    // The end time is reached, and passed: the bar fills the frame and no more.
    history.Add(3, {20.0f});
    Repaint();
    // The same formula would give 315 at the end time, so the width is limited to the 314 inside
    // the frame, and a time of 25 must not widen it either.
    EXPECT_EQ(view.GetPanel().barWidth, 314);
    history.Add(4, {25.0f});
    Repaint();
    EXPECT_EQ(view.GetPanel().barWidth, 314);
    EXPECT_NE(image.pixel(panel.barFrame.right() + 1, panel.barFrame.center().y()) & 0xFFFFFF, MonitorTestRgb(110) & 0xFFFFFF);

    // Minutes: the label names them and the value is converted at the next paint.
    CUnitsQuantity* time = app.GetUnitsTable()->GetQuantity(CUnitsTable::qTime);
    const int before = time->GetCurrentIndex();
    for (int i = 0; i < time->GetUnitCount(); ++i)
        if (time->GetUnit(i)->m_name == QStringLiteral("min"))
            time->SetCurrentIndex(i);
    ASSERT_EQ(app.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qTime), QStringLiteral("min"));
    Repaint();
    EXPECT_EQ(view.GetPanel().labels[3], QStringLiteral("Current model time (min)"));
    // The last model time is 25 seconds, and 25 / 60 = 0.416667 minutes. No record was added: the
    // stored time is converted when it is shown.
    EXPECT_EQ(view.GetPanel().values[3], QStringLiteral("0.416667"));
    time->SetCurrentIndex(before);

    // Resized, the panel stays centred at its size.
    view.resize(800, 700);
    Repaint();
    // In 800 by 700 the offsets become (800 - 350) / 2 = 225 and (700 - 150) / 2 = 275.
    EXPECT_EQ(view.GetPanel().panel, QRect(225, 275, 350, 150));
    // The transient view takes no command.
    window.UpdateCommandStates();
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("command-32945"))->isEnabled());
}

TEST_F(MonitorViewsTest, TheTransientBarIsEmptyWithoutAnEndTime)
{
    history.StartTransient(20.0, 0.5);
    history.Add(1, {5.0f});
    auto& view = Show<CMonitorTransientView>(kMonitorTransientView, {600, 400});
    // At 5 of 20 seconds the bar has a width, so the zero checked below comes from the missing end
    // time and not from missing progress.
    EXPECT_GT(view.GetPanel().barWidth, 0);
    // Once the document is steady the data has no end time.
    history.doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunSteady;
    Repaint();
    EXPECT_EQ(view.GetPanel().barWidth, 0);
}

} // namespace
} // namespace fxtest
