// Quandrel as the program View computed results starts, under Xvfb: after a run through the
// Start Solver path, the started window's pixels carry the hot end of the scale at the held block
// and the cold end beside the wall, its legend is the one drawn for the field's extremes in the
// user's unit, and a second View reaches the same window instead of starting another.
#include "FieldView.h"
#include "QuandrelTestSupport.h"
#include "QuandrelWindow.h"

#include "platform/PostProcessorLink.h"
#include "solver/SolverRunsSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <csignal>

using namespace fxtest;
using flowsolver::TPlotField;

namespace {

struct TWindow
{
    QString id;
    QString title;
    QSize size;
};

// The named top-level windows of the display, as the X server lists them.
std::vector<TWindow> NamedWindows()
{
    QProcess list;
    list.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    list.waitForFinished(10000);
    static const QRegularExpression line(QString::fromLatin1(R"re(^\s+(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)[+-])re"));
    std::vector<TWindow> windows;
    for (const QString& text : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            windows.push_back({m.captured(1), m.captured(2), QSize(m.captured(3).toInt(), m.captured(4).toInt())});
    }
    return windows;
}

std::vector<TWindow> QuandrelWindows()
{
    std::vector<TWindow> found;
    for (const TWindow& window : NamedWindows())
        if (window.title.endsWith(QStringLiteral(" - Quandrel")))
            found.push_back(window);
    return found;
}

// The window's pixels as the X server holds them.
QImage Grab(const QString& id)
{
    QProcess grab;
    grab.start(QStringLiteral("import"), {QStringLiteral("-window"), id, QStringLiteral("png:-")});
    grab.waitForFinished(20000);
    return QImage::fromData(grab.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

class QuandrelProgramTest : public SolverRunsTest
{
protected:
    QuandrelProgramTest()
    {
        // What the program's View computed results does, keeping the id of a started process.
        m_app.openInPostProcessor = [this](const QString& path) {
            qint64 pid = 0;
            const bool handed = fx::HandToPostProcessor(m_app.GetToolPaths().quandrel, path, &pid);
            if (pid > 0)
                m_started.push_back(pid);
            return handed;
        };
    }
    ~QuandrelProgramTest() override
    {
        for (const qint64 pid : m_started)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        WaitUntil([] { return QuandrelWindows().empty(); }, 10000);
    }

    // The window that shows the file, once it does.
    TWindow WindowShowing(const QString& path)
    {
        const QString title = QFileInfo(path).fileName() + QStringLiteral(" - Quandrel");
        TWindow shown;
        WaitUntil(
            [&] {
                for (const TWindow& window : QuandrelWindows())
                    if (window.title == title)
                        shown = window;
                return !shown.id.isEmpty();
            },
            30000);
        return shown;
    }

    std::vector<qint64> m_started;
};

} // namespace

TEST_F(QuandrelProgramTest, ViewComputedResultsShowsTheFieldAndASecondViewReachesTheSameWindow)
{
    ASSERT_FALSE(m_app.GetToolPaths().quandrel.isEmpty()) << "no Quandrel beside the program";
    ASSERT_TRUE(QuandrelWindows().empty()) << "a Quandrel window was open already";
    m_prompt.QueueAnswer(IDYES);
    RunToEnd();
    ASSERT_EQ(m_app.opened.size(), 1u) << "View computed results was not offered or not taken";
    const QString path = m_app.opened.back();
    const TWindow shown = WindowShowing(path);
    ASSERT_FALSE(shown.id.isEmpty()) << "no Quandrel window shows " << path.toStdString();
    ASSERT_EQ(m_started.size(), 1u);

    {
        // The same window in this process, laid out alike, tells where the cells are drawn.
        CQuandrelWindow twin([this](int quantity) { return UserDisplayUnit(m_app, quantity); });
        twin.setAttribute(Qt::WA_DontShowOnScreen);
        twin.resize(shown.size);
        twin.show();
        QString error;
        ASSERT_TRUE(twin.OpenFile(path, &error)) << error.toStdString();
        ASSERT_EQ(twin.size(), shown.size);
        TPlotField field;
        std::string reason;
        ASSERT_TRUE(flowsolver::ReadPlotFile(path.toStdString(), field, reason)) << reason;
        const TCellPlace hottest = *twin.Shown()->Largest(), coldest = *twin.Shown()->Smallest();
        CFieldView& view = twin.View();
        // The slice the window opens on: the middle layer across z, through the block.
        ASSERT_EQ(view.SliceAxis(), 2);
        const int layer = view.SliceIndex();
        std::array<int, 3> hot = hottest.cell, cold{0, field.Cells(1) / 2, layer};
        hot[2] = layer;
        ASSERT_NEAR(field.Temperatures()[field.Index(hot[0], hot[1], hot[2])], hottest.value, 1e-9)
            << "the block is held at one temperature";
        const QPoint hotAt = view.mapTo(&twin, view.ViewPointOf(CentreOfCell(field, hot)));
        const QPoint coldAt = view.mapTo(&twin, view.ViewPointOf(CentreOfCell(field, cold)));

        QImage picture;
        WaitUntil(
            [&] {
                picture = Grab(shown.id);
                return !picture.isNull() && picture.rect().contains(hotAt) && CommonColour(picture, hotAt).red() > 200;
            },
            20000);
        ASSERT_EQ(picture.size(), shown.size);
        const QColor hotColour = CommonColour(picture, hotAt), coldColour = CommonColour(picture, coldAt);
        EXPECT_TRUE(hotColour.red() > 200 && hotColour.green() < 60 && hotColour.blue() < 60)
            << "at the block: " << hotColour.name().toStdString();
        // Beside the wall at x 0 the cold end, though not the coldest cell of all.
        EXPECT_TRUE(coldColour.blue() > 200 && coldColour.red() < 60)
            << "beside the wall: " << coldColour.name().toStdString();

        // The legend: labels from the field's minimum to its maximum in the user's unit, and the
        // started window draws them exactly as this one does.
        const CUnitsUnit unit = UserDisplayUnit(m_app, CUnitsTable::qTemperature);
        const QStringList labels = view.LegendLabels();
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.front(), QString::asprintf("%.5g", unit.FromSI(coldest.value, false)));
        EXPECT_EQ(labels.back(), QString::asprintf("%.5g", unit.FromSI(hottest.value, false)));
        EXPECT_EQ(view.LegendTitle(), QStringLiteral("T [%1]").arg(unit.m_name));
        const QRect legend = QRect(view.mapTo(&twin, view.LegendBar().topLeft() - QPoint(14, 30)),
                                   QSize(view.width() - view.LegendBar().left() + 14, view.LegendBar().height() + 60));
        const QImage drawnHere = twin.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(legend);
        const QImage drawnThere = picture.copy(legend);
        ASSERT_EQ(drawnThere.size(), drawnHere.size());
        int differing = 0;
        for (int y = 0; y < drawnHere.height(); ++y)
            for (int x = 0; x < drawnHere.width(); ++x)
                differing += qRgb(qRed(drawnThere.pixel(x, y)), qGreen(drawnThere.pixel(x, y)), qBlue(drawnThere.pixel(x, y))) !=
                             qRgb(qRed(drawnHere.pixel(x, y)), qGreen(drawnHere.pixel(x, y)), qBlue(drawnHere.pixel(x, y)));
        EXPECT_EQ(differing, 0) << "pixels where the started window's legend differs from the field's";
    } // the twin is gone: the display lists only the started window

    // A second View: the running window takes the file; no second process is started.
    const QString second = Beside("Second.plt");
    ASSERT_TRUE(QFile::copy(path, second));
    EXPECT_TRUE(m_app.OpenInPostProcessor(second, false));
    const TWindow again = WindowShowing(second);
    EXPECT_EQ(again.id, shown.id) << "another window shows the second file";
    EXPECT_EQ(m_started.size(), 1u) << "a second Quandrel was started";
    EXPECT_TRUE(WaitUntil([] { return QuandrelWindows().size() == 1; }, 5000)) << [] {
        std::string titles;
        for (const TWindow& window : QuandrelWindows())
            titles += window.id.toStdString() + " \"" + window.title.toStdString() + "\" ";
        return titles;
    }();
    EXPECT_EQ(::kill(static_cast<pid_t>(m_started[0]), 0), 0) << "the first Quandrel ended";
}
