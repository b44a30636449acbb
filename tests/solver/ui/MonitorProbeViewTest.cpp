// The probe view in its window, from histories built in code: its ranges and both x axes, the
// x kind taken from the last run, its legend's rows, the check boxes, selecting a probe, the
// path tip, navigation on probe values, probes that leave and come back, the copied text, and
// its decimated curves against the full polyline.
#include "MonitorTestSupport.h"
#include "ProbeTestSupport.h"
#include "platform/CommandIds.h"

#include "document/SolverSettings.h"
#include "foundation/AppProfile.h"
#include "foundation/ClipboardText.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/DecimatedCurve.h"
#include "solver/ui/MonitorProbeLegend.h"
#include "dialogs/MonitorProbeTip.h"
#include "solver/ui/MonitorProbeView.h"
#include "solver/ui/MonitorWnd.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fxtest {
namespace {

constexpr uint32_t kRed = 0x0000C8;  // 0x00BBGGRR
constexpr uint32_t kBlue = 0xC80000;
constexpr uint32_t kGreen = 0x00A000;

QRgb RgbOf(uint32_t colorRef)
{
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

class MonitorProbeViewTest : public ::testing::Test
{
protected:
    MonitorProbeViewTest() : window(&fonts)
    {
        app.runDocument = &history.doc;
        app.GetAppProfile().misc.confirmMonitorCopy = 0;
        Units().GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(0);
        Units().GetQuantity(CUnitsTable::qPressure)->SetCurrentIndex(0);
        Units().GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(0);
    }

    CUnitsTable& Units() { return *app.GetUnitsTable(); }
    CCompObj* Probe(const char* name, int32_t mask = 7, uint32_t colour = kRed, int32_t style = 0)
    {
        return AddMonitorProbe(history.doc, QString::fromLatin1(name), mask, colour, style);
    }
    // The probe view of the variable, shown and painted at the size.
    CMonitorProbeView& Show(int variable, QSize size = {800, 500})
    {
        EXPECT_TRUE(window.SwitchView(kMonitorProbeView, variable) || window.GetVariable() == variable);
        auto* view = dynamic_cast<CMonitorProbeView*>(window.GetView());
        EXPECT_NE(view, nullptr);
        window.show();
        view->resize(size);
        Repaint();
        return *view;
    }
    CMonitorProbeView& View() const { return *dynamic_cast<CMonitorProbeView*>(window.GetView()); }
    void Repaint() { image = window.GetView()->grab().toImage(); }
    // Steady records 1 ... n of the given probe values.
    void AddSteadyRecords(int first, int last, const std::function<std::vector<float>(int)>& values)
    {
        for (int i = first; i <= last; ++i)
            history.Add(i, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, values(i));
    }
    std::string Clipboard() const
    {
        std::string text(size_t(GetClipboardText(nullptr, 0)), '\0');
        GetClipboardText(text.data(), int(text.size()));
        text.resize(text.empty() ? 0 : text.size() - 1);
        return text;
    }
    void Drag(QPoint from, QPoint to)
    {
        CMonitorProbeView& view = View();
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        Repaint();
    }
    // The painted plot left of the legend, where only the curves and the axes draw.
    QImage PlotImage() const
    {
        const TRect& plot = View().GetLayout().plot;
        return image.copy(plot.left + 1, plot.top, View().GetLegend()->x() - 1 - plot.left, plot.Height());
    }
    QPoint PlotCentre() const
    {
        const TRect& plot = View().GetLayout().plot;
        return {(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    }
    // A point of a legend row's name, in the legend.
    static QPoint NameOfRow(int place) { return {60, CMonitorProbeLegend::kFirstRowTop + place * 19 + 6}; }
    static QPoint CheckOfRow(int place) { return {12, CMonitorProbeLegend::kFirstRowTop + place * 19 + 6}; }

    CMonitorTestApp app;
    CMonitorTestFonts fonts{13};
    CMonitorHistory history;
    CMonitorWnd window;
    QImage image;
};

std::vector<QString> Names(const CMonitorProbeView& view)
{
    std::vector<QString> names;
    for (CNodeObj* probe : view.GetProbeList())
        names.push_back(probe->GetName());
    return names;
}

std::vector<QString> LegendNames(CMonitorProbeLegend& legend)
{
    std::vector<QString> names;
    for (const TProbeLegendRow& row : legend.ComputeLayout().rows)
        names.push_back(row.name);
    return names;
}

// Every tick of a planned axis at a multiple of the step inside the range.
void ExpectTicksOnTheStep(const TAxisPlan& plan, double low, double high, double step)
{
    ASSERT_FALSE(plan.ticks.empty());
    ASSERT_GT(step, 0);
    for (const TAxisTick& tick : plan.ticks) {
        EXPECT_GE(tick.value, low - 1e-9 * std::fabs(high - low));
        EXPECT_LE(tick.value, high + 1e-9 * std::fabs(high - low));
        const double multiple = tick.value / step;
        EXPECT_NEAR(multiple, std::round(multiple), 1e-6) << tick.value;
    }
    EXPECT_FALSE(plan.tickLabels.empty());
}

TEST_F(MonitorProbeViewTest, ASteadyHistorysRangesAxesAndTitles)
{
    Probe("P1");
    Probe("P2");
    history.StartSteady(500);
    AddSteadyRecords(1, 50, [](int i) { return ProbeValues({{300.0f + float(i), 0, 0}, {320, 0, 0}}); });
    CMonitorProbeView& view = Show(0);
    const TProbeLayout& layout = view.GetLayout();
    EXPECT_EQ(layout.xKind, 0);
    const TRect client = view.GetClientRect();
    EXPECT_EQ(layout.plot, (TRect{85, 13 + 14, client.right - 30, client.bottom - (2 * 13 + 21)}));
    // From 0 to the limit after the first iteration; the values 301 to 350 K and 5 % each side.
    EXPECT_EQ(layout.full.x, (TPlotRange{0, 501}));
    EXPECT_NEAR(layout.full.y.min, 301 - 2.45, 1e-4);
    EXPECT_NEAR(layout.full.y.max, 350 + 2.45, 1e-4);
    EXPECT_EQ(layout.visible, layout.full);
    EXPECT_EQ(layout.window, layout.plot);
    EXPECT_EQ(layout.currentX, 50);
    EXPECT_EQ(layout.yTitle, "Temperature");
    EXPECT_EQ(layout.unitTitle, QString::fromUtf8("(\xC2\xB0K)"));
    EXPECT_EQ(layout.xTitle, "Iterations");
    // The iteration axis of the steady view's rules: 501 iterations, labels every 100.
    std::vector<QString> labels;
    for (const TTickMark& tick : layout.xTicks)
        if (!tick.label.isEmpty())
            labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<QString>{"100", "200", "300", "400", "500"}));
    ExpectTicksOnTheStep(layout.yAxis, layout.visible.y.min, layout.visible.y.max,
                         GetAxisTickStep(layout.visible.y.min, layout.visible.y.max, layout.plot.Height(), 5));
    EXPECT_TRUE(layout.timeAxis.ticks.empty());
    EXPECT_TRUE(layout.markers.empty());
    // The legend in the top-right corner, told the last iteration.
    EXPECT_EQ(view.GetLegend()->geometry(), QRect(client.right - 245, 5, 240, 158));
    EXPECT_EQ(view.GetLegend()->ComputeLayout().texts[2].text, "50");
    // The toolbar's four commands are always there for this view, in zoom mode.
    window.UpdateCommandStates();
    for (const char* id : {"command-32945", "command-32859", "command-32861", "command-32860"}) {
        EXPECT_TRUE(window.findChild<QAction*>(QString::fromLatin1(id))->isEnabled()) << id;
    }
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("command-32861"))->isChecked());
    // The curves are drawn: P1 and P2 share the red of their look.
    EXPECT_GT(CountPixels(PlotImage(), RgbOf(kRed)), 300);
    EXPECT_EQ(image.pixel(layout.plot.left, layout.plot.top + 1) & 0xFFFFFF, MonitorTestRgb(102) & 0xFFFFFF);
}

// The value labels stand beside the ticks, clear of them: in the strip of the ticks left of the
// axis only the background and the ticks' own colour are painted, and each label is centred on
// its major tick.
TEST_F(MonitorProbeViewTest, TheValueLabelsStandBesideTheTicksAndNoTickCrossesThem)
{
    Probe("P1");
    history.StartSteady(500);
    AddSteadyRecords(1, 50, [](int i) { return ProbeValues({{0, 0, 6.0f - 0.1f * float(i)}}); });
    CMonitorProbeView& view = Show(2);
    const TProbeLayout& layout = view.GetLayout();
    const TRect& plot = layout.plot;
    constexpr int kMajorTick = 10;
    ASSERT_GE(layout.yAxis.tickLabels.size(), 3u);
    for (const TAxisLabel& label : layout.yAxis.tickLabels) {
        EXPECT_LT(label.rect.right(), plot.left - kMajorTick) << label.text.toStdString();
        const auto tick = std::find_if(layout.yAxis.ticks.begin(), layout.yAxis.ticks.end(), [&](const TAxisTick& t) {
            return t.major && std::abs(t.pixel - label.rect.center().y()) <= 1;
        });
        EXPECT_NE(tick, layout.yAxis.ticks.end()) << label.text.toStdString() << " is not centred on a major tick";
    }
    const QRgb background = MonitorTestRgb(100) & 0xFFFFFF;
    const QRgb ticks = MonitorTestRgb(102) & 0xFFFFFF;
    int other = 0;
    for (int x = plot.left - kMajorTick; x < plot.left; ++x)
        for (int y = plot.top; y <= plot.bottom; ++y) {
            const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
            other += rgb != background && rgb != ticks;
        }
    EXPECT_EQ(other, 0) << "label pixels among the ticks";
}

TEST_F(MonitorProbeViewTest, ValuesThatAreNotFiniteLeaveTheirPointsOutAndTheRangeToTheOthers)
{
    // A diverging solve reports inf and NaN among finite values.
    Probe("P1");
    history.StartSteady(100);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddSteadyRecords(1, 40, [&](int i) {
        const float value = i % 10 == 3 ? inf : i % 10 == 5 ? -inf : i % 10 == 7 ? nan : 300.0f + float(i);
        return ProbeValues({{value, 0, 0}});
    });
    CMonitorProbeView& view = Show(0);
    const TProbeLayout& layout = view.GetLayout();
    // 301 to 340 K, and 5 % of that each side.
    EXPECT_NEAR(layout.full.y.min, 301 - 1.95, 1e-4);
    EXPECT_NEAR(layout.full.y.max, 340 + 1.95, 1e-4);
    EXPECT_GT(CountPixels(PlotImage(), RgbOf(kRed)), 300);
}

TEST_F(MonitorProbeViewTest, NothingButTheBackgroundWithoutRecordsProbesOrRoom)
{
    struct TCase
    {
        const char* name;
        bool records;
        bool probes; // of the variable
        QSize size;
    };
    const TCase cases[] = {
        {"no record yet", false, true, {800, 500}},
        {"no probe of the variable", true, false, {800, 500}},
        // The left margin alone is 85 pixels: a plot under 2 x 2 pixels is not drawn.
        {"a plot under two pixels", true, true, {117, 90}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMonitorHistory local;
        app.runDocument = &local.doc;
        const int32_t mask = c.probes ? CProps_MPO::kMonitorAll : CProps_MPO::kMonitorPressure;
        AddMonitorProbe(local.doc, QStringLiteral("P1"), mask, kRed);
        ProbeProps(local.Data().GetMinProbe()).SetMonitoredMask(mask);
        ProbeProps(local.Data().GetMaxProbe()).SetMonitoredMask(mask);
        local.StartSteady(10);
        if (c.records)
            local.Add(1, {0.5f}, ProbeValues({{300, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
        CMonitorWnd own(&fonts);
        ASSERT_TRUE(own.SwitchView(kMonitorProbeView, 0));
        own.show();
        QApplication::processEvents(); // the window lays its new view out first
        auto& view = *dynamic_cast<CMonitorProbeView*>(own.GetView());
        EXPECT_EQ(view.GetProbeCount(), c.probes ? 3 : 0);
        view.resize(c.size);
        const QImage picture = view.grab().toImage();
        EXPECT_FALSE(view.GetLayout().curves);
        // Only the legend's line sample is red.
        QImage withoutLegend = picture;
        QPainter(&withoutLegend).fillRect(view.GetLegend()->geometry(), Qt::white);
        EXPECT_EQ(CountPixels(withoutLegend, RgbOf(kRed)), 0);
        EXPECT_EQ(picture.pixel(2, picture.height() - 20) & 0xFFFFFF, MonitorTestRgb(100) & 0xFFFFFF);
        EXPECT_EQ(view.GetNavigation().IsNavigationOff(), !c.records || !c.probes);
    }
    app.runDocument = &history.doc;
}

TEST_F(MonitorProbeViewTest, TheTimeAxisInTheTimeUnitReachesALateModelTime)
{
    Probe("P1");
    history.StartTransient(10.0, 0.5);
    for (int i = 1; i <= 10; ++i)
        history.Add(i, {0.5f * float(i)}, ProbeValues({{300.0f + float(i), 0, 0}}));
    CMonitorProbeView& view = Show(0);
    const TProbeLayout* layout = &view.GetLayout();
    EXPECT_EQ(layout->xKind, 1);
    EXPECT_EQ(layout->full.x, (TPlotRange{0, 10}));
    EXPECT_EQ(layout->xTitle, "Current model time (sec)");
    EXPECT_TRUE(layout->xTicks.empty());
    ExpectTicksOnTheStep(layout->timeAxis, 0, 10, GetAxisTickStep(0, 10, layout->plot.Width(), 10));
    EXPECT_EQ(layout->currentX, 5.0);
    EXPECT_EQ(view.GetLegend()->ComputeLayout().texts[0].text, "Current model time (sec)");

    // In minutes: the title and the labels follow, the range stays in seconds.
    Units().GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(2);
    Repaint();
    layout = &view.GetLayout();
    EXPECT_EQ(layout->xTitle, "Current model time (min)");
    EXPECT_EQ(layout->full.x, (TPlotRange{0, 10}));
    ExpectTicksOnTheStep(layout->timeAxis, 0, 10.0 / 60, GetAxisTickStep(0, 10.0 / 60, layout->plot.Width(), 10));
    EXPECT_EQ(view.GetLegend()->ComputeLayout().texts[2].text, "0.0833333");

    // A model time past the end time widens the axis to it; a restart carries its marker in
    // seconds and ends 10 s after its own first step.
    history.Add(11, {12.5f}, ProbeValues({{311, 0, 0}}));
    Repaint();
    EXPECT_EQ(view.GetLayout().full.x.max, 12.5);
    history.StartTransient(10.0, 0.5, true);
    history.Add(12, {13.0f}, ProbeValues({{312, 0, 0}}));
    Repaint();
    layout = &view.GetLayout();
    EXPECT_EQ(layout->full.x.max, 22.5);
    ASSERT_EQ(layout->markers.size(), 1u);
    EXPECT_EQ(layout->markers[0].label, "    13");
    EXPECT_EQ(layout->markers[0].pixel, MapToPixelX(13.0, layout->visible.x, layout->plot));
}

TEST_F(MonitorProbeViewTest, TheXKindIsTakenFromTheLastRunAtEveryPaint)
{
    // The window keeps the probe view when a transient history replaces a steady one: the view
    // must then plot model times, not read them as iterations.
    Probe("P1");
    history.StartSteady(100);
    AddSteadyRecords(1, 20, [](int i) { return ProbeValues({{300.0f + float(i), 0, 0}}); });
    CMonitorProbeView& view = Show(0);
    EXPECT_EQ(view.GetLayout().xKind, 0);
    Drag(PlotCentre(), PlotCentre() + QPoint(40, 0)); // zoomed in iterations
    EXPECT_LT(view.GetLayout().visible.x.Extent(), 101);
    view.OnCommand(ID_MONITOR_PAN);

    history.StartTransient(4.0, 0.25);
    for (int i = 1; i <= 8; ++i)
        history.Add(i, {0.25f * float(i)}, ProbeValues({{400.0f, 0, 0}}));
    Repaint();
    ASSERT_EQ(window.GetView(), &view);
    const TProbeLayout& layout = view.GetLayout();
    EXPECT_EQ(layout.xKind, 1);
    EXPECT_EQ(view.GetXKind(), 1);
    EXPECT_EQ(layout.xTitle, "Current model time (sec)");
    // The picture starts over on the new axis, in zoom mode.
    EXPECT_EQ(layout.visible.x, (TPlotRange{0, 4}));
    EXPECT_TRUE(view.GetNavigation().IsZoomMode());
    EXPECT_EQ(layout.currentX, 2.0);
    EXPECT_EQ(view.GetLegend()->GetXKind(), 1);
}

TEST_F(MonitorProbeViewTest, EqualNegativeValuesGiveARangeThatZooms)
{
    // A gauge pressure of -20 Pa at every record: [0.9 v, 1.1 v] would be inverted and refuse
    // every zoom.
    Probe("P1");
    history.StartSteady(100);
    AddSteadyRecords(1, 30, [](int) { return ProbeValues({{300, -20, 0}}); });
    CMonitorProbeView& view = Show(1);
    EXPECT_NEAR(view.GetLayout().full.y.min, -22.2, 1e-9);
    EXPECT_NEAR(view.GetLayout().full.y.max, -17.8, 1e-9);
    const TPlotRange before = view.GetLayout().visible.y;
    Drag(PlotCentre(), PlotCentre() + QPoint(0, -50));
    const TPlotRange after = view.GetLayout().visible.y;
    EXPECT_NEAR(after.Extent(), before.Extent() / M_E, 1e-3);
    // The curve lies on the row of -20 Pa.
    const TProbeLayout& layout = view.GetLayout();
    const int row = MapToPixelY(-20, after, layout.plot);
    EXPECT_EQ(image.pixel(MapToPixelX(15, layout.visible.x, layout.plot), row) & 0xFFFFFF, RgbOf(kRed) & 0xFFFFFF);
}

TEST_F(MonitorProbeViewTest, TheModelTimeAxisZoomsDownToTwiceTheSmallestStep)
{
    Probe("P1");
    history.StartTransient(10.0, 0.5);
    for (int i = 1; i <= 20; ++i)
        history.Add(i, {0.5f * float(i)}, ProbeValues({{300.0f + float(i % 3), 0, 0}}));
    CMonitorProbeView& view = Show(0);
    EXPECT_EQ(view.GetNavigation().GetMinXExtent(), 1.0);
    struct TCase
    {
        int dx;
        bool refused;
    };
    // 10 s narrowed by e^(-dx/50): 1.065 s at dx = 112, 0.983 s at dx = 116.
    for (const TCase& c : {TCase{116, true}, TCase{112, false}}) {
        SCOPED_TRACE(c.dx);
        view.OnCommand(ID_MONITOR_RESET_VIEW);
        Repaint();
        Drag(PlotCentre(), PlotCentre() + QPoint(c.dx, 0));
        const double extent = view.GetLayout().visible.x.Extent();
        if (c.refused) {
            EXPECT_EQ(extent, 10.0);
        } else {
            EXPECT_NEAR(extent, 10.0 * std::exp(-c.dx / 50.0), 1e-6);
        }
    }
    // Panning moves by whole time steps: 3.7 s across the plot make one step of 0.5 s worth
    // about 90 pixels, so a shorter drag leaves the picture; a longer one shows earlier times.
    view.OnCommand(ID_MONITOR_RESET_VIEW);
    Repaint();
    Drag(PlotCentre(), PlotCentre() + QPoint(50, 0));
    const TPlotRange zoomed = view.GetLayout().visible.x;
    ASSERT_NEAR(zoomed.Extent(), 10.0 / M_E, 1e-6);
    view.OnCommand(ID_MONITOR_PAN);
    const int stepPixels = int(view.GetLayout().plot.Width() * 0.5 / zoomed.Extent());
    Drag(PlotCentre(), PlotCentre() + QPoint(stepPixels - 5, 0));
    EXPECT_EQ(view.GetLayout().visible.x, zoomed);
    Drag(PlotCentre(), PlotCentre() + QPoint(stepPixels + 20, 0));
    EXPECT_LT(view.GetLayout().visible.x.min, zoomed.min);
    EXPECT_NEAR(view.GetLayout().visible.x.Extent(), zoomed.Extent(), 0.05);
}

TEST_F(MonitorProbeViewTest, TheLegendListsTheProbesOfTheVariable)
{
    Probe("P1", CProps_MPO::kMonitorTemperature | CProps_MPO::kMonitorVelocity, kRed, 0);
    Probe("P2", CProps_MPO::kMonitorPressure, kBlue, 1);
    Probe("Probe-at-the-inlet-of-the-second-rack-A1", CProps_MPO::kMonitorAll, kGreen, 3);
    history.StartSteady(100);
    AddSteadyRecords(1, 3, [](int i) {
        return ProbeValues({{300.0f + float(i), 5, 1}, {310, 7, 2}, {320, 9, 3}, {290, 0, 0}, {330, 0, 0}});
    });
    Units().GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    CMonitorProbeView& view = Show(0);
    EXPECT_EQ(Names(view), (std::vector<QString>{"P1", "Probe-at-the-inlet-of-the-second-rack-A1", "Min", "Max"}));
    CMonitorProbeLegend& legend = *view.GetLegend();
    const TProbeLegendLayout rows = legend.ComputeLayout();
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[0].name, "P1");
    EXPECT_TRUE(rows.rows[1].name.endsWith("..."));
    EXPECT_LE(QFontMetrics(fonts.Font()).horizontalAdvance(rows.rows[1].name), 88);
    // The latest values in degrees Celsius.
    EXPECT_EQ(rows.rows[0].value, "2.985e+01");
    EXPECT_EQ(rows.rows[1].value, "4.685e+01");
    EXPECT_EQ(rows.rows[2].value, "1.685e+01");
    EXPECT_EQ(rows.rows[3].value, "5.685e+01");
    EXPECT_EQ(rows.rows[1].line.colour, QColor(RgbOf(kGreen)));
    EXPECT_EQ(rows.rows[1].line.style, Qt::DashDotLine);
    // The bounds: black, Min dotted, Max solid.
    EXPECT_EQ(rows.rows[2].line.style, Qt::DotLine);
    EXPECT_EQ(rows.rows[3].line.style, Qt::SolidLine);
    EXPECT_EQ(rows.rows[3].line.colour, QColor(Qt::black));
    EXPECT_EQ(rows.texts[5].text, "Temperature");
    EXPECT_EQ(rows.texts[6].text, QString::fromUtf8("(\xC2\xB0" "C)"));
    EXPECT_FALSE(legend.GetScrollBar()->isEnabled());

    // The pressure view lists P2 and the bounds.
    window.OnSelectView(2);
    QApplication::processEvents(); // the window shows its new view
    EXPECT_EQ(Names(View()), (std::vector<QString>{"P2", "Probe-at-the-inlet-of-the-second-rack-A1", "Min", "Max"}));

    // Collapsed, the legend stays collapsed through a resize, in the top-right corner.
    CMonitorProbeView& pressure = View();
    QTest::mouseClick(pressure.GetLegend(), Qt::LeftButton, {}, QPoint(20, 5));
    pressure.resize(700, 450);
    const TRect client = pressure.GetClientRect();
    EXPECT_EQ(pressure.GetLegend()->geometry(), QRect(client.right - 245, 5, 240, 12));
}

TEST_F(MonitorProbeViewTest, SevenProbesScrollInTheLegend)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        Probe(name);
    history.StartSteady(100);
    AddSteadyRecords(1, 2, [](int) { return ProbeValues({{300, 0, 0}}); });
    CMonitorProbeLegend& legend = *Show(0).GetLegend();
    EXPECT_EQ(LegendNames(legend), (std::vector<QString>{"A", "B", "C", "D", "E"}));
    QScrollBar* bar = legend.GetScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(LegendNames(legend), (std::vector<QString>{"A", "B", "C", "D", "E"}));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(LegendNames(legend), (std::vector<QString>{"B", "C", "D", "E", "Min"}));
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    EXPECT_EQ(LegendNames(legend), (std::vector<QString>{"C", "D", "E", "Min", "Max"}));
}

TEST_F(MonitorProbeViewTest, ClearingACheckBoxHidesTheCurveAndItsColumn)
{
    Probe("P1", 7, kRed);
    Probe("P2", 7, kBlue);
    history.StartSteady(10);
    AddSteadyRecords(1, 3, [](int i) { return ProbeValues({{300.0f + float(i), 0, 0}, {310.0f - float(i), 0, 0}}); });
    CMonitorProbeView& view = Show(0);
    EXPECT_GT(CountPixels(PlotImage(), RgbOf(kRed)), 100);
    EXPECT_GT(CountPixels(PlotImage(), RgbOf(kBlue)), 100);
    CMonitorProbeLegend& legend = *view.GetLegend();
    QTest::mouseClick(&legend, Qt::LeftButton, {}, CheckOfRow(0));
    EXPECT_EQ(history.Data().IsProbeShown(view.GetProbeList()[0]), 0);
    Repaint();
    EXPECT_EQ(CountPixels(PlotImage(), RgbOf(kRed)), 0);
    EXPECT_GT(CountPixels(PlotImage(), RgbOf(kBlue)), 100);
    // The row stays, with the empty box.
    const QImage picture = legend.Render();
    EXPECT_EQ(picture.copy(6, 62, 16, 16),
              legend.GetCheckPicture(1).toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(LegendNames(legend).size(), 4u);
    view.OnCommand(ID_MONITOR_COPY);
    EXPECT_EQ(Clipboard(), "Restart number 1\tTemperature (\xC2\xB0K)\r\n"
                           "iteration\tP2\tMin\tMax\t\r\n"
                           "1\t309\t(undefined)\t(undefined)\t\r\n"
                           "2\t308\t(undefined)\t(undefined)\t\r\n"
                           "3\t307\t(undefined)\t(undefined)\t\r\n"
                           "\r\n\r\n");
    // The flags live in the data: a new view of the variable keeps the curve hidden.
    window.OnSelectView(0);
    window.OnSelectView(1);
    EXPECT_FALSE(View().IsProbeShown(0));
}

TEST_F(MonitorProbeViewTest, AClickSelectsTheProbeADoubleClickOpensItAndTheTipShowsItsPath)
{
    CCompObj* p1 = Probe("P1");
    history.StartSteady(10);
    AddSteadyRecords(1, 2, [](int) { return ProbeValues({{300, 0, 0}}); });
    CMonitorProbeView& view = Show(0);
    CMonitorProbeLegend& legend = *view.GetLegend();
    QTest::mouseClick(&legend, Qt::LeftButton, {}, NameOfRow(0));
    EXPECT_EQ(history.doc.GetCurrentNode(), p1);
    EXPECT_TRUE(app.posted.empty());
    QTest::mouseDClick(&legend, Qt::LeftButton, {}, NameOfRow(0));
    EXPECT_EQ(app.posted, std::vector<uint32_t>{32798});
    // The bounds are not in the model: nothing to select or open.
    history.doc.SetCurrentNode(nullptr, false, false, false);
    QTest::mouseClick(&legend, Qt::LeftButton, {}, NameOfRow(1));
    QTest::mouseDClick(&legend, Qt::LeftButton, {}, NameOfRow(1));
    EXPECT_EQ(history.doc.GetCurrentNode(), nullptr);
    EXPECT_EQ(app.posted.size(), 1u);

    QTest::mouseMove(&legend, NameOfRow(0));
    CMonitorProbeTip* tip = legend.GetTip();
    ASSERT_TRUE(tip->isVisible());
    const QString path = GetNodePath(p1, history.doc.GetCurrentContainer(), true);
    EXPECT_TRUE(path.endsWith("/P1")) << path.toStdString();
    EXPECT_EQ(tip->GetText(), path);
    EXPECT_EQ(tip->GetPosition(), legend.mapToGlobal(QPoint(27, 76)));
    QTest::mouseMove(&legend, QPoint(130, 70));
    EXPECT_FALSE(tip->isVisible());
    // Outside the list every row operation answers nothing.
    EXPECT_EQ(view.GetLatestProbeValue(7), 0.0);
    EXPECT_FALSE(view.IsProbeShown(-1));
    EXPECT_TRUE(view.GetProbeName(3).isEmpty());
    view.ToggleProbe(3);
    view.SelectProbe(3, true);
    EXPECT_EQ(app.posted.size(), 1u);
}

TEST_F(MonitorProbeViewTest, ProbesThatLeaveAndComeBackKeepTheListTrue)
{
    CCompObj* p1 = Probe("P1", 7, kRed);
    CCompObj* p2 = Probe("P2", 7, kBlue);
    history.StartSteady(10);
    AddSteadyRecords(1, 2, [](int) { return ProbeValues({{300, 0, 0}, {301, 0, 0}}); });
    history.StartSteady(10, 0.001, true); // two runs list both probes
    AddSteadyRecords(3, 4, [](int) { return ProbeValues({{302, 0, 0}, {303, 0, 0}}); });
    CMonitorProbeView& view = Show(0);
    ASSERT_EQ(Names(view), (std::vector<QString>{"P1", "P2", "Min", "Max"}));
    CGroupObj* room = history.doc.GetPackageRoot()->AsPackageObj()->GetInterior();
    const auto relink = [&] { history.Data().OnDocUpdate(nullptr, 0x200, 0, nullptr); };

    // Gone: out of the list and the legend.
    fx::RefPtr<CNodeObj> held = p2->RemoveFromParent();
    relink();
    EXPECT_EQ(Names(view), (std::vector<QString>{"P1", "Min", "Max"}));
    EXPECT_EQ(LegendNames(*view.GetLegend()).size(), 3u);
    // Back at its place: once, though both runs name it.
    room->AddChild(held);
    relink();
    EXPECT_EQ(Names(view), (std::vector<QString>{"P1", "Min", "Max", "P2"}));
    EXPECT_EQ(LegendNames(*view.GetLegend()).size(), 4u);

    // Another probe under P1's name takes its place; one that does not report the variable
    // leaves the list instead.
    held = p1->RemoveFromParent();
    CCompObj* other = Probe("P1", CProps_MPO::kMonitorTemperature);
    relink();
    EXPECT_EQ(view.GetProbeList()[0], other);
    EXPECT_EQ(Names(view), (std::vector<QString>{"P1", "Min", "Max", "P2"}));
    fx::RefPtr<CNodeObj> otherHeld = other->RemoveFromParent();
    Probe("P1", CProps_MPO::kMonitorPressure);
    relink();
    EXPECT_EQ(Names(view), (std::vector<QString>{"Min", "Max", "P2"}));
    EXPECT_EQ(LegendNames(*view.GetLegend()).size(), 3u);
    Repaint();
}

TEST_F(MonitorProbeViewTest, CopiedTextsOfTheProbeView)
{
    Probe("P1");
    Probe("P2", CProps_MPO::kMonitorVelocity);
    history.StartSteady(10);
    history.Add(1, {0.5f}, ProbeValues({{300.5f, 0, 0}, {0, 0, 1}, {299, 0, 0}, {302, 0, 0}}));
    history.Add(2, {0.5f}, ProbeValues({{301.25f, 0, 0}}));
    history.StartSteady(10, 0.001, true);
    history.Add(3, {0.5f}, ProbeValues({{305, 0, 0}})); // one record: only its first line
    CMonitorProbeView& view = Show(0);
    window.findChild<QAction*>(QStringLiteral("command-32945"))->trigger();
    EXPECT_EQ(Clipboard(), "Restart number 1\tTemperature (\xC2\xB0K)\r\n"
                           "iteration\tP1\tMin\tMax\t\r\n"
                           "1\t300.5\t299\t302\t\r\n"
                           "2\t301.25\t(undefined)\t(undefined)\t\r\n"
                           "\r\n"
                           "Restart number 2\tTemperature (\xC2\xB0K)\r\n"
                           "\r\n");

    (void)view;
}

TEST_F(MonitorProbeViewTest, DecimatedProbeCurvesOfAHundredThousandRecordsMatchTheFullPolyline)
{
    Probe("P1", 7, kRed);
    const int count = 100000;
    history.StartSteady(count);
    std::vector<float> values(count);
    uint32_t seed = 11;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values[i] = 300.0f + 20.0f * float(i) / count + float((seed >> 8) % 1000) / 200.0f;
        // Every 997th record has no value: the curve goes on through the next.
        history.Add(i + 1, {0.5f}, i % 997 == 5 ? std::vector<float>{} : ProbeValues({{values[i], 0, 0}}));
    }
    CMonitorProbeView& view = Show(0, {1000, 600});
    const TProbeLayout& layout = view.GetLayout();
    QImage reference(image.size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setPen(QPen(QColor(RgbOf(kRed)), 1));
        std::vector<QPoint> line;
        for (int i = 0; i < count; ++i)
            if (i % 997 != 5)
                line.emplace_back(MapToPixelX(i + 1, layout.visible.x, layout.plot),
                                  MapToPixelY(values[i], layout.visible.y, layout.plot));
        painter.drawPolyline(line.data(), int(line.size()));
    }
    // The plot's columns left of the legend, where nothing covers the curve.
    // The axis line covers the plot's first column.
    const QRect area(layout.plot.left + 1, layout.plot.top, view.GetLegend()->x() - 2 - layout.plot.left,
                     layout.plot.Height());
    EXPECT_GT(ExpectColumnsWithinOnePixel(image, reference, RgbOf(kRed), area), area.width() / 2);
}

TEST(MonitorProbeDecimation, AProbeWithoutAValueIsLeftOutNotBroken)
{
    // x 0 ... 9, no value at 4 and at 0; y = x.
    const auto xAt = [](int i) { return double(i); };
    const auto sample = [](int i, double& y) {
        y = i;
        return i != 4 && i != 0 && i != 8;
    };
    const TCurveMapping mapping{{2, 7}, {0, 10}, {0, 0, 50, 100}};
    TDecimatedCurve curve;
    DecimateCurve(10, xAt, sample, mapping, true, curve, EMissingPoint::kSkipped);
    // One polyline from the nearest valued record left of the range (1) to the one right of it (9).
    ASSERT_EQ(curve.GetPolylineCount(), 1);
    EXPECT_EQ(curve.points.front(), QPoint(-10, 90));
    EXPECT_EQ(curve.points.back(), QPoint(70, 10));
    EXPECT_EQ(curve.points.size(), 7u); // 1, 2, 3, 5, 6, 7, 9
    curve.Clear();
    DecimateCurve(10, xAt, sample, mapping, true, curve);
    EXPECT_EQ(curve.GetPolylineCount(), 2);
}

} // namespace
} // namespace fxtest
