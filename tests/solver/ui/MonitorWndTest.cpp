// The convergence monitor window: its view choice and switching, the list and the toolbar, its
// title, its binding to the data (and letting go when the data goes), and data changes posted
// from a worker thread.
#include "MonitorTestSupport.h"

#include "document/DocMembers.h"
#include "foundation/WindowLayout.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/MonitorDataLock.h"
#include "solver/ui/MonitorSimpleViews.h"
#include "solver/ui/MonitorWnd.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <atomic>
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
    for (const char* name : {"command-32945", "command-32859", "command-32861", "command-32860"})
        EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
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
