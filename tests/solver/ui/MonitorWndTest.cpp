// The convergence monitor window: its view choice and switching, the list and the toolbar, its
// title, its binding to the data (and letting go when the data goes), and data changes posted
// from a worker thread.
#include "MonitorTestSupport.h"

#include "document/DocMembers.h"
#include "document/SolverSettings.h"
#include "foundation/WindowLayout.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/MonitorDataLock.h"
#include "solver/ui/MonitorSimpleViews.h"
#include "solver/ui/MonitorWnd.h"
#include "solver/ui/SolverUi.h"
#include "model/services/UiOperations.h"
#include "views/FrameParts.h"

#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace fxtest {
namespace {

class MonitorWndTest : public ::testing::Test
{
protected:
    MonitorWndTest() { app.runDocument = &history.doc; }

    CMonitorTestApp app;
    CMonitorTestFonts fonts;
    CMonitorHistory history;
};

TEST_F(MonitorWndTest, TheViewFitsThePreparationTheRunKindAndTheEntry)
{
    enum EPrep { kNone, kPreparingWhileRunning, kPreparingStored };
    struct Case
    {
        EPrep preparing;
        int runKind; // 0 none, 1 steady, 2 transient
        int variable;
        int kind;
    };
    const Case cases[] = {
        {kNone, 0, -1, kMonitorEmptyView},     {kNone, 0, 1, kMonitorEmptyView},
        {kNone, 1, -1, kMonitorSteadyView},    {kNone, 1, 0, kMonitorProbeView},
        {kNone, 2, -1, kMonitorTransientView}, {kNone, 2, 2, kMonitorProbeView},
        {kPreparingWhileRunning, 0, -1, kMonitorInitialView}, {kPreparingWhileRunning, 1, 1, kMonitorInitialView},
        {kPreparingWhileRunning, 2, -1, kMonitorInitialView},
        // A flag stored with a project saved while preparing: the saved curves show.
        {kPreparingStored, 1, -1, kMonitorSteadyView}, {kPreparingStored, 0, 2, kMonitorEmptyView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preparing " << c.preparing << " run " << c.runKind << " variable "
                                        << c.variable);
        CMonitorData& data = history.Data();
        data.FreeAllRuns();
        if (c.runKind == 1)
            history.StartSteady();
        if (c.runKind == 2)
            history.StartTransient();
        if (c.runKind != 0)
            history.Add(1, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        if (c.preparing == kNone)
            data.EndRun();
        else
            history.Prepare(0.25f);
        app.running = c.preparing == kPreparingWhileRunning;
        CMonitorWnd window(&fonts);
        EXPECT_EQ(window.ChooseViewKind(c.variable), c.kind);
        data.EndRun();
    }
}

TEST_F(MonitorWndTest, ANewWindowShowsTheEmptyViewUnderItsTitleWithTheToolbarHidden)
{
    CMonitorWnd window(&fonts);
    EXPECT_EQ(window.GetData(), &history.Data());
    EXPECT_EQ(history.Data().GetMonitorWindow(), &window);
    EXPECT_EQ(window.GetViewKind(), kMonitorEmptyView);
    EXPECT_NE(dynamic_cast<CMonitorEmptyView*>(window.GetView()), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Convergence Monitor - ") + history.doc.GetTitle());
    EXPECT_EQ(window.minimumSize(), QSize(400, 400));
    EXPECT_FALSE(window.parentWidget());
    EXPECT_TRUE(window.GetToolBar()->isHidden());
    for (const char* name : {"command-32945", "command-32859", "command-32861", "command-32860"}) {
        EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    }
    QComboBox* list = window.findChild<QComboBox*>(QStringLiteral("32923"));
    ASSERT_EQ(list, window.GetViewList());
    ASSERT_EQ(list->count(), 4);
    const char* entries[] = {"Convergence", "Temperature", "Pressure", "Velocity"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->itemText(i), QString::fromLatin1(entries[i]));
        EXPECT_EQ(list->itemData(i).toInt(), i - 1);
    }
    EXPECT_EQ(list->currentIndex(), 0);

    window.SetTitleSuffix(QStringLiteral("case 3"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Convergence Monitor - case 3"));
    app.SetOptimizationRunning(true);
    app.SetOptimizationCaseName(QStringLiteral("Case_7"));
    window.UpdateTitle();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Convergence Monitor - Case_7"));
    app.SetOptimizationRunning(false);
}

TEST_F(MonitorWndTest, TheProgramsMonitorIsAToolWindowOfTheFrameShownWithoutTakingTheFocus)
{
    const TFrameParts savedParts = GetFrameParts();
    CUiOperationsRestorer operations;
    GetFrameParts().monitorWindow = nullptr;
    RegisterSolverUi();
    ASSERT_TRUE(GetFrameParts().monitorWindow);
    QWidget frame;
    frame.resize(300, 200);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    std::unique_ptr<QWidget> monitor(GetFrameParts().monitorWindow(frame));
    GetFrameParts() = savedParts;
    ASSERT_NE(dynamic_cast<CMonitorWnd*>(monitor.get()), nullptr);
    // A window of its own, owned by the frame: the window manager keeps it in front of it.
    EXPECT_TRUE(monitor->isWindow());
    EXPECT_EQ(monitor->parentWidget(), &frame);
    EXPECT_EQ(monitor->windowType(), Qt::Tool);
    EXPECT_TRUE(monitor->testAttribute(Qt::WA_ShowWithoutActivating));
    monitor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor.get()));
    QCoreApplication::processEvents();
    // The user goes on typing where they were (Qt's offscreen platform activates every window
    // it shows, so only a real display can tell).
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_EQ(QApplication::activeWindow(), &frame);
    }
    ASSERT_NE(monitor->windowHandle(), nullptr);
    EXPECT_EQ(monitor->windowHandle()->transientParent(), frame.windowHandle());
}

TEST_F(MonitorWndTest, ThePreparationShowsTheInitialViewWithItsProgress)
{
    CMonitorWnd window(&fonts);
    app.running = true;
    history.StartSteady();
    history.Prepare(0.425f);
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorInitialView);
    auto* view = dynamic_cast<CMonitorInitialView*>(window.GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetProgressText(0.425), QStringLiteral("Initializing: 42.5%"));
    EXPECT_TRUE(window.GetToolBar()->isHidden());
    // A second change with the same kind makes no new view.
    history.Prepare(0.5f);
    QApplication::processEvents();
    EXPECT_EQ(window.GetView(), view);
}

TEST_F(MonitorWndTest, RunsSwitchTheViewAndShowTheToolbarForCurveAndProgressViews)
{
    CMonitorWnd window(&fonts);
    app.running = true;
    history.StartTransient();
    history.Add(1, {0.5f});
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorTransientView);
    EXPECT_FALSE(window.GetToolBar()->isHidden());
    // An unchanged kind makes no new view; the old one goes once the event loop gets back.
    QPointer<CMonitorView> transient = window.GetView();
    history.Add(2, {0.6f});
    QApplication::processEvents();
    EXPECT_EQ(window.GetView(), transient.data());

    history.doc.GetSolverSettings()->m_bRestart = 0;
    history.StartSteady();
    history.AddSteady(1, 0.5f);
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorSteadyView);
    EXPECT_FALSE(window.GetToolBar()->isHidden());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(transient.isNull());

    // The end of the run still repaints: the run document stays.
    app.running = false;
    history.Data().EndRun();
    const int handled = window.GetDataChangeCount();
    QApplication::processEvents();
    EXPECT_EQ(window.GetDataChangeCount(), handled + 1);
    // Without a run document the change is ignored.
    app.runDocument = nullptr;
    history.AddSteady(2, 0.4f);
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorSteadyView);
}

TEST_F(MonitorWndTest, TheListFollowsTheViewButNeverWhileDroppedDown)
{
    CMonitorWnd window(&fonts);
    window.show();
    app.running = true;
    // With no run, a variable chosen keeps the empty view but is remembered.
    QComboBox* list = window.GetViewList();
    list->setCurrentIndex(2);
    window.OnSelectView(2);
    EXPECT_EQ(window.GetViewKind(), kMonitorEmptyView);
    // The preparation shows the initialisation view whatever is chosen, and the list shows
    // "Convergence" then.
    history.StartSteady();
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorInitialView);
    EXPECT_EQ(list->currentIndex(), 0);
    // Dropped down, the list keeps what it shows.
    list->setCurrentIndex(3);
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    history.Prepare(0.5f);
    QApplication::processEvents();
    EXPECT_EQ(list->currentIndex(), 3);
    list->hidePopup();
    // "Convergence" chosen while preparing changes nothing yet; the first record then shows the
    // steady view.
    window.OnSelectView(0);
    EXPECT_EQ(window.GetViewKind(), kMonitorInitialView);
    history.AddSteady(1, 0.5f);
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorSteadyView);
    EXPECT_EQ(window.GetVariable(), -1);
}

TEST_F(MonitorWndTest, APaintOfAViewThatNoLongerFitsMakesNoWidgetAndQueuesTheSwitch)
{
    CMonitorWnd window(&fonts);
    CMonitorView* empty = window.GetView();
    history.StartSteady();
    history.AddSteady(1, 0.5f);
    history.Data().EndRun();
    // No data change handled yet: the empty view's own paint finds it no longer fits.
    const int children = int(window.findChildren<QWidget*>().size());
    EXPECT_EQ(window.ValidateView(empty), nullptr);
    EXPECT_EQ(window.GetView(), empty);
    EXPECT_EQ(int(window.findChildren<QWidget*>().size()), children);
    QApplication::processEvents();
    EXPECT_EQ(window.GetViewKind(), kMonitorSteadyView);
    EXPECT_NE(window.ValidateView(window.GetView()), nullptr);
    // A view that is no longer the window's gets nothing.
    EXPECT_EQ(window.ValidateView(empty), nullptr);
}

TEST_F(MonitorWndTest, AReplacedDocumentRepaintsTheView)
{
    CMonitorWnd window(&fonts);
    window.show();
    QApplication::processEvents();
    int painted = 0;
    struct CPaintCounter : QObject
    {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &painted;
    window.GetView()->installEventFilter(&counter);
    GetAppFacade().NotifyUpdate(nullptr, 0x20, 0, nullptr);
    QApplication::processEvents();
    EXPECT_GE(painted, 1);
    window.GetView()->removeEventFilter(&counter);
}

TEST_F(MonitorWndTest, DataThatGoesUnbindsAndClosesTheWindow)
{
    // A project loaded over the data resets it; a new document deletes it.
    for (bool deleted : {false, true}) {
        CMonitorWnd window(&fonts);
        window.show();
        GetAppFacade().GetWindowLayout().monitorVisible = 1;
        if (deleted)
            history.doc.SetMonitorData(CreateDocMember(kMonitorDataClassName, &history.doc));
        else
            history.Data().Reset();
        EXPECT_EQ(window.GetData(), nullptr);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(GetAppFacade().GetWindowLayout().monitorVisible, 0);
        // Its view draws nothing from then on.
        EXPECT_EQ(window.ValidateView(window.GetView()), nullptr);
        history.Data().SetTickSource([] { return 0u; });
    }
}

TEST_F(MonitorWndTest, AnotherProjectClosesTheWindowAndOnlyItsOwnDataForgetsIt)
{
    CMonitorWnd window(&fonts);
    window.show();
    CMonitorHistory other; // now the current document
    window.UpdateTitle();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetData(), nullptr);
    EXPECT_EQ(history.Data().GetMonitorWindow(), nullptr);

    // A window destroyed leaves a data that another window took alone.
    CMonitorWnd second(&fonts);
    EXPECT_EQ(other.Data().GetMonitorWindow(), &second);
    {
        CMonitorWnd third(&fonts);
        EXPECT_EQ(other.Data().GetMonitorWindow(), &third);
        other.Data().SetMonitorWindow(&second);
    }
    EXPECT_EQ(other.Data().GetMonitorWindow(), &second);
}

// A project loaded again during a batch: the window of the old data closes with a data change
// still queued, and a new window shows the new data. The queued change must leave the new data
// to the new window, which would otherwise keep it after it went.
TEST_F(MonitorWndTest, AClosedWindowsQueuedChangeLeavesTheNewDataToTheWindowThatShowsIt)
{
    auto closing = std::make_unique<CMonitorWnd>(&fonts);
    closing->show();
    app.running = true;
    history.StartSteady();
    history.AddSteady(1, 0.5f); // queues a change to the window
    history.doc.SetMonitorData(CreateDocMember(kMonitorDataClassName, &history.doc));
    ASSERT_FALSE(closing->isVisible());
    CMonitorWnd showing(&fonts);
    showing.show();
    ASSERT_EQ(history.Data().GetMonitorWindow(), &showing);
    QApplication::processEvents();
    EXPECT_EQ(closing->GetData(), nullptr);
    EXPECT_EQ(history.Data().GetMonitorWindow(), &showing);
    closing.reset();
    EXPECT_EQ(history.Data().GetMonitorWindow(), &showing);
    // The new data goes in turn: the window that shows it hears of it.
    history.doc.SetMonitorData(CreateDocMember(kMonitorDataClassName, &history.doc));
    EXPECT_EQ(showing.GetData(), nullptr);
    history.Data().SetTickSource([] { return 0u; });
}

TEST_F(MonitorWndTest, RecordsFromAWorkerAreHandledOnTheInterfaceThreadAFewTimes)
{
    CMonitorWnd window(&fonts);
    app.running = true;
    history.StartSteady(20000);
    QApplication::processEvents();
    const int offThreadBefore = CMonitorDataLock::GetLocksOffUiThread();
    const int handledBefore = window.GetDataChangeCount();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 1; i <= 10000; ++i)
            history.AddSteady(i, 1.0f / i);
        done = true;
    });
    int loops = 0;
    while (!done) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++loops;
    }
    worker.join();
    QApplication::processEvents();
    const int handled = window.GetDataChangeCount() - handledBefore;
    EXPECT_GE(handled, 1);
    EXPECT_LE(handled, loops + 1);
    EXPECT_EQ(CMonitorDataLock::GetLocksOffUiThread(), offThreadBefore);
    EXPECT_EQ(history.Data().GetRun(0)->GetCount(), 10000);
}

} // namespace
} // namespace fxtest
