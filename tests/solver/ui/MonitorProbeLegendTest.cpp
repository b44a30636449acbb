// The probe legend against a list of rows of its own: header texts in both x kinds, the rows and
// their scrolling, the check boxes, clicks and double clicks, the cut names, the path tip and
// collapsing; and the tip window itself.
#include "solver/ui/MonitorProbeLegend.h"
#include "dialogs/MonitorProbeTip.h"

#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <memory>
#include <string>
#include <vector>

namespace {

// A font whose metrics the tests read back rather than assume.
QFont LabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

struct TFakeProbe
{
    QString name;
    QString path;
    double latest = 0.0;
    bool shown = true;
    TProbeLine line;
};

// The view's side of the legend; every by-row call must stay inside the list.
class CFakeRows : public IMonitorProbeRows
{
public:
    int GetProbeCount() const override { return static_cast<int>(probes.size()); }
    double GetLatestProbeValue(int row) const override { return Probe(row).latest; }
    bool IsProbeShown(int row) const override { return Probe(row).shown; }
    void ToggleProbe(int row) override
    {
        calls.push_back("toggle " + std::to_string(row));
        Probe(row).shown = !Probe(row).shown;
    }
    void SelectProbe(int row, bool open) override
    {
        calls.push_back((open ? "open " : "select ") + std::to_string(row));
        Probe(row);
    }
    QString GetProbeName(int row) const override { return Probe(row).name; }
    QString GetProbePath(int row) const override { return Probe(row).path; }
    TProbeLine GetProbeLine(int row) const override { return Probe(row).line; }

    TFakeProbe& Probe(int row) const
    {
        if (row < 0 || row >= GetProbeCount())
        {
            ADD_FAILURE() << "row " << row << " outside a list of " << GetProbeCount();
            static TFakeProbe none;
            return none;
        }
        return const_cast<TFakeProbe&>(probes[static_cast<size_t>(row)]);
    }
    void SetCount(int count)
    {
        probes.clear();
        for (int i = 0; i < count; ++i)
            probes.push_back({QStringLiteral("P%1").arg(i + 1), QStringLiteral("/Room/P%1").arg(i + 1), 300.0 + i,
                              true, {QColor(200, 0, 0), Qt::SolidLine}});
    }

    std::vector<TFakeProbe> probes;
    std::vector<std::string> calls;
};

class ProbeLegendTest : public ::testing::Test
{
protected:
    ProbeLegendTest()
    {
        units.LoadDefaults();
        parent.resize(600, 400);
        style.arrows = QColor(0, 0, 0);
        style.strip = QColor(155, 155, 155);
        style.body = QColor(240, 240, 240);
        style.labels = QColor(10, 10, 10);
        style.values = QColor(0, 0, 96);
        style.separators = QColor(90, 90, 90);
        style.font = LabelFont();
        style.iterationText = QStringLiteral("Iteration number");
        style.modelTimeText = QStringLiteral("Current model time (%s)");
        style.variableText = QStringLiteral("Variable");
        style.variableName = QStringLiteral("Temperature");
        style.unitQuantity = CUnitsTable::qTemperature;
    }

    CMonitorProbeLegend& Make(int count)
    {
        rows.SetCount(count);
        legend = std::make_unique<CMonitorProbeLegend>(rows, &units, &parent);
        legend->SetStyle(style);
        legend->move(parent.width() - 245, 5);
        legend->Reset();
        parent.show();
        return *legend;
    }
    std::vector<int> VisibleRows()
    {
        std::vector<int> shown;
        for (const TProbeLegendRow& row : legend->ComputeLayout().rows)
            shown.push_back(row.row);
        return shown;
    }
    // The point at the middle of a visible row's name.
    static QPoint NamePoint(int place) { return {60, CMonitorProbeLegend::kFirstRowTop + place * 19 + 6}; }
    static QPoint CheckPoint(int place) { return {12, CMonitorProbeLegend::kFirstRowTop + place * 19 + 6}; }

    QWidget parent;
    CUnitsTable units;
    TProbeLegendStyle style;
    CFakeRows rows;
    std::unique_ptr<CMonitorProbeLegend> legend;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> rows;
    for (int i = first; i <= last; ++i)
        rows.push_back(i);
    return rows;
}

} // namespace

TEST_F(ProbeLegendTest, SevenProbesScrollFiveRowsAtATime)
{
    struct TCase
    {
        const char* name;
        std::vector<int> actions;
        int first;
    };
    using A = QAbstractSlider;
    const TCase cases[] = {
        {"at the start", {}, 0},
        {"a page down needs five further rows", {A::SliderPageStepAdd}, 0},
        {"a line down", {A::SliderSingleStepAdd}, 1},
        {"two lines down reach the last probe", {A::SliderSingleStepAdd, A::SliderSingleStepAdd}, 2},
        {"no line below the last probe", {A::SliderSingleStepAdd, A::SliderSingleStepAdd, A::SliderSingleStepAdd}, 2},
        {"a line up at the top", {A::SliderSingleStepSub}, 0},
        {"back up", {A::SliderSingleStepAdd, A::SliderSingleStepSub}, 0},
        {"a page up needs five further rows", {A::SliderSingleStepAdd, A::SliderPageStepSub}, 1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMonitorProbeLegend& l = Make(7);
        QScrollBar* bar = l.GetScrollBar();
        EXPECT_TRUE(bar->isEnabled());
        for (int action : c.actions)
            bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        EXPECT_EQ(l.GetFirstVisibleRow(), c.first);
        EXPECT_EQ(l.GetLastVisibleRow(), c.first + 4);
        EXPECT_EQ(VisibleRows(), Range(c.first, c.first + 4));
        EXPECT_EQ(bar->value(), c.first);
    }

    // Dragging the thumb to its end shows the third to the seventh probe.
    CMonitorProbeLegend& l = Make(7);
    QScrollBar* bar = l.GetScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    EXPECT_EQ(VisibleRows(), Range(2, 6));
}

TEST_F(ProbeLegendTest, FivePageRowsOrFewerDisableTheBarUntilASixthProbeComes)
{
    for (int count : {0, 1, 5})
    {
        SCOPED_TRACE(count);
        CMonitorProbeLegend& l = Make(count);
        EXPECT_FALSE(l.GetScrollBar()->isEnabled());
        EXPECT_EQ(VisibleRows(), Range(0, count - 1));
        EXPECT_EQ(l.GetScrollBar()->pageStep(), count);
        // The two header rows are there without probes too.
        EXPECT_EQ(l.ComputeLayout().texts.size(), 7u);
    }
    rows.SetCount(6);
    legend->Reset();
    EXPECT_TRUE(legend->GetScrollBar()->isEnabled());
    EXPECT_EQ(legend->GetScrollBar()->pageStep(), 5);
    EXPECT_EQ(VisibleRows(), Range(0, 4));
}

TEST_F(ProbeLegendTest, HeaderRowsInIterationsAndInModelTime)
{
    CMonitorProbeLegend& l = Make(1);
    const QFontMetrics metrics(style.font);
    l.SetXKind(0);
    l.SetCurrentX(120);
    std::vector<TProbeLegendText> texts = l.ComputeLayout().texts;
    ASSERT_EQ(texts.size(), 7u);
    auto expectText = [&](size_t i, const QString& text, int x, int y) {
        EXPECT_EQ(texts[i].text, text) << i;
        EXPECT_EQ(texts[i].topLeft, QPoint(x, y)) << i;
    };
    expectText(0, "Iteration number", 6, 17);
    expectText(1, ":", 136, 17);
    expectText(2, "120", 145, 17);
    const int colon = 6 + metrics.horizontalAdvance("Variable") + 5;
    expectText(3, "Variable", 6, 38);
    expectText(4, ":", colon, 38);
    expectText(5, "Temperature", colon + 10, 38);
    expectText(6, QString::fromUtf8("(\xC2\xB0K)"), colon + 10 + metrics.horizontalAdvance("Temperature") + 10, 38);
    EXPECT_EQ(texts[2].colour, style.values);
    EXPECT_EQ(texts[0].colour, style.labels);

    // Model time in minutes; the value is converted, the unit named.
    units.GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(2);
    units.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    l.SetXKind(1);
    l.SetCurrentX(90.0);
    texts = l.ComputeLayout().texts;
    expectText(0, "Current model time (min)", 6, 17);
    expectText(1, ":", 158, 17);
    expectText(2, "1.5", 165, 17);
    expectText(6, QString::fromUtf8("(\xC2\xB0" "C)"), colon + 10 + metrics.horizontalAdvance("Temperature") + 10, 38);
    const std::vector<TProbeLegendRow> shown = l.ComputeLayout().rows;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].value, "2.685e+01"); // 300 K
}

TEST_F(ProbeLegendTest, NamesWiderThanTheirColumnAreCut)
{
    const QFontMetrics metrics(LabelFont());
    const QString forty = QStringLiteral("Probe-at-the-inlet-of-the-second-rack-A1");
    ASSERT_EQ(forty.size(), 40);
    const QString cut = CMonitorProbeLegend::FitName(forty, metrics);
    EXPECT_TRUE(cut.endsWith("...")) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), 88);
    // The longest such beginning: one more character would not fit.
    const QString longer = forty.left(cut.size() - 3 + 1) + "...";
    EXPECT_GT(metrics.horizontalAdvance(longer), 88);
    EXPECT_TRUE(forty.startsWith(cut.left(cut.size() - 3)));

    EXPECT_EQ(CMonitorProbeLegend::FitName("P1", metrics), "P1");
    // A name of exactly 88 pixels stays whole.
    QString fits;
    while (metrics.horizontalAdvance(fits + "i") <= 88)
        fits += "i";
    EXPECT_EQ(CMonitorProbeLegend::FitName(fits, metrics), fits);
    // When even one character does not fit beside "...", "..." alone.
    QFont huge = LabelFont();
    huge.setPixelSize(60);
    EXPECT_EQ(CMonitorProbeLegend::FitName("WWWW", QFontMetrics(huge)), "...");
}

TEST_F(ProbeLegendTest, RowsShowTheCheckTheCutNameTheLineAndTheValue)
{
    CMonitorProbeLegend& l = Make(2);
    rows.probes[1].shown = false;
    rows.probes[1].line = {QColor(0, 0, 255), Qt::DashLine};
    rows.probes[0].latest = 0.00123;
    const std::vector<TProbeLegendRow> layout = l.ComputeLayout().rows;
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].top, 62);
    EXPECT_EQ(layout[1].top, 81);
    EXPECT_TRUE(layout[0].shown);
    EXPECT_FALSE(layout[1].shown);
    EXPECT_EQ(layout[0].value, "1.230e-03");

    const QImage image = l.Render();
    // The pictures at x = 6 of each row: the shown and the hidden one.
    const QImage ticked = l.GetCheckPicture(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage empty = l.GetCheckPicture(1).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(ticked, empty);
    EXPECT_EQ(image.copy(6, 62, 16, 16), ticked);
    EXPECT_EQ(image.copy(6, 81, 16, 16), empty);
    // The solid red sample on rows top + 7 and + 8 from x = 117 to 144.
    for (int x : {117, 130, 144})
    {
        EXPECT_EQ(image.pixelColor(x, 69), QColor(200, 0, 0)) << x;
        EXPECT_EQ(image.pixelColor(x, 70), QColor(200, 0, 0)) << x;
    }
    EXPECT_NE(image.pixelColor(145, 69), QColor(200, 0, 0));
    EXPECT_NE(image.pixelColor(116, 69), QColor(200, 0, 0));
    // The dashed blue sample has gaps.
    int blue = 0;
    for (int x = 117; x < 145; ++x)
        blue += image.pixelColor(x, 88) == QColor(0, 0, 255);
    EXPECT_GT(blue, 0);
    EXPECT_LT(blue, 28);
}

TEST_F(ProbeLegendTest, ClicksToggleSelectAndOpen)
{
    CMonitorProbeLegend& l = Make(7);
    l.GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); // rows 1 to 5
    QTest::mouseClick(&l, Qt::LeftButton, {}, CheckPoint(1));
    EXPECT_FALSE(rows.probes[2].shown);
    EXPECT_FALSE(l.ComputeLayout().rows[1].shown);
    EXPECT_EQ(VisibleRows(), Range(1, 5)); // the row stays
    QTest::mouseClick(&l, Qt::LeftButton, {}, NamePoint(0));
    // A double click: its first click selects, the second opens.
    QTest::mouseClick(&l, Qt::LeftButton, {}, NamePoint(4));
    QTest::mouseDClick(&l, Qt::LeftButton, {}, NamePoint(4));
    // On a check box the second click of a double click does not toggle it back; the header
    // does nothing.
    QTest::mouseClick(&l, Qt::LeftButton, {}, CheckPoint(3));
    QTest::mouseDClick(&l, Qt::LeftButton, {}, CheckPoint(3));
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"toggle 2", "select 1", "select 5", "open 5", "toggle 4"}));
}

TEST_F(ProbeLegendTest, TheBandBelowTheFifthRowReachesNoHiddenProbe)
{
    // Rows are hit from y = 57 in 19-pixel steps, so y = 152 to 157 would be a sixth row, which
    // the legend does not show: a click there would toggle a probe the user cannot see.
    CMonitorProbeLegend& l = Make(7);
    for (int x : {12, 60})
    {
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(x, 154));
        QTest::mouseDClick(&l, Qt::LeftButton, {}, QPoint(x, 154));
    }
    EXPECT_TRUE(rows.calls.empty());
    EXPECT_TRUE(rows.probes[5].shown);
}

TEST_F(ProbeLegendTest, TheRowsFollowAListTheViewShortenedUntold)
{
    // A probe that leaves the model is dropped from the view's list without a word to the
    // legend; its rows must then never name a row past the list.
    CMonitorProbeLegend& l = Make(7);
    QScrollBar* bar = l.GetScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // rows 2 to 6
    rows.probes.pop_back();
    rows.probes.pop_back(); // five left
    EXPECT_EQ(VisibleRows(), Range(0, 4));
    EXPECT_FALSE(bar->isEnabled());
    QTest::mouseClick(&l, Qt::LeftButton, {}, CheckPoint(4));
    QTest::mouseMove(&l, NamePoint(4));
    EXPECT_EQ(l.GetTip()->GetRow(), 4);
    rows.probes.pop_back();
    QTest::mouseClick(&l, Qt::LeftButton, {}, CheckPoint(4));
    QTest::mouseMove(&l, NamePoint(4) + QPoint(1, 0));
    EXPECT_FALSE(l.GetTip()->isVisible());
    EXPECT_EQ(rows.calls, std::vector<std::string>{"toggle 4"});
    (void)l.Render();

    // Told of a removal, the legend starts again at its first row and empties the tip.
    rows.SetCount(7);
    l.Reset();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTest::mouseMove(&l, NamePoint(0));
    rows.probes.pop_back();
    l.OnProbeRemoved();
    EXPECT_EQ(l.GetFirstVisibleRow(), 0);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(l.GetTip()->GetRow(), -1);
    EXPECT_TRUE(l.GetTip()->GetText().isEmpty());
    EXPECT_FALSE(l.GetTip()->isVisible());
}

TEST_F(ProbeLegendTest, RestingOnANameShowsItsPathJustBelowTheRow)
{
    CMonitorProbeLegend& l = Make(7);
    l.GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    CMonitorProbeTip* tip = l.GetTip();
    EXPECT_FALSE(tip->isVisible());
    QTest::mouseMove(&l, NamePoint(2));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), "/Room/P4");
    EXPECT_EQ(tip->GetRow(), 3);
    EXPECT_EQ(tip->GetPosition(), l.mapToGlobal(QPoint(27, 2 * 19 + 76)));
    EXPECT_EQ(tip->geometry().topLeft(), tip->GetPosition());
    const QFontMetrics metrics(tip->font());
    EXPECT_EQ(tip->size(), QSize(metrics.horizontalAdvance("/Room/P4") + 10, metrics.height() + 5));

    struct TCase
    {
        QPoint point;
        bool shown;
        int row;
    };
    const TCase cases[] = {
        {QPoint(28, 62), true, 1},   // the name column's left end
        {QPoint(114, 62), true, 1},  // and its right end
        {QPoint(115, 62), false, -1}, // the line sample
        {QPoint(27, 62), false, -1},  // the check box
        {QPoint(60, 56), false, -1},  // above the rows
        {QPoint(60, 157), false, -1}, // below the fifth row
        {QPoint(60, 20), false, -1},  // the header
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.point.x() * 1000 + c.point.y());
        QTest::mouseMove(&l, NamePoint(0));
        QTest::mouseMove(&l, c.point);
        EXPECT_EQ(tip->isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(tip->GetRow(), c.row);
        }
    }
    // Leaving the legend hides it.
    QTest::mouseMove(&l, NamePoint(0));
    ASSERT_TRUE(tip->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&l, &leave);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ProbeLegendTest, CollapsingLeavesAStripWithDownArrows)
{
    CMonitorProbeLegend& l = Make(3);
    const QImage open = l.Render();
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_TRUE(l.IsCollapsed());
    EXPECT_EQ(l.size(), QSize(240, 12));
    EXPECT_EQ(l.pos(), QPoint(parent.width() - 245, 5));
    EXPECT_TRUE(l.ComputeLayout().rows.empty());
    const QImage strip = l.Render();
    // The middle arrow: a down arrow is wide at its top (y = 2) and narrow at y = 7; an up
    // arrow the other way round.
    auto arrowWidth = [](const QImage& image, int y) {
        int n = 0;
        for (int x = 120 - 6; x <= 120 + 6; ++x)
            n += image.pixelColor(x, y) == QColor(0, 0, 0);
        return n;
    };
    EXPECT_GT(arrowWidth(strip, 2), arrowWidth(strip, 7));
    EXPECT_LT(arrowWidth(open, 3), arrowWidth(open, 8));
    EXPECT_EQ(strip.pixelColor(60, 6), style.strip);
    EXPECT_EQ(open.pixelColor(60, 40), style.body);
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_EQ(l.size(), QSize(240, 158));
}

TEST(ProbeTip, AToolTipWindowSizedByItsText)
{
    QWidget owner;
    CMonitorProbeTip tip(&owner);
    EXPECT_TRUE(tip.windowFlags() & Qt::ToolTip);
    EXPECT_TRUE(tip.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.GetRow(), -1);

    tip.setFont(LabelFont());
    tip.SetTip(QStringLiteral("/Room/Rack 1/P1"), 2, QPoint(300, 200));
    tip.ShowTip();
    const QFontMetrics metrics(LabelFont());
    const QSize size(metrics.horizontalAdvance("/Room/Rack 1/P1") + 10, metrics.height() + 5);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.geometry(), QRect(QPoint(300, 200), size));
    EXPECT_EQ(tip.GetRow(), 2);

    // White, with the black text centred both ways.
    const QImage image = tip.grab().toImage();
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (qGray(image.pixel(x, y)) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_LE(std::abs((left - 0) - (image.width() - 1 - right)), 3);
    EXPECT_LE(left, 7);
    EXPECT_LE(top, image.height() / 2);
    EXPECT_GE(bottom, image.height() / 2);

    tip.Clear();
    EXPECT_TRUE(tip.GetText().isEmpty());
    EXPECT_EQ(tip.GetRow(), -1);
    EXPECT_EQ(tip.GetPosition(), QPoint(0, 0));
}
