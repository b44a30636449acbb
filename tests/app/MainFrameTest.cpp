// The main frame after start-up: its toolbars, pane, status line and panels; the first and the
// second start; closing; the second window; the frame's commands, looks and help.
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "foundation/ui/UserGuide.h"
#include "app/MultiPanelWnd.h"
#include "app/StatusLine.h"
#include "app/ToolBars.h"
#include "common/TestPrompt.h"
#include "common/WindowManager.h"
#include "dialogs/PaintingCombo.h"
#include "document/FernixDoc.h"
#include "foundation/WindowLayout.h"
#include "platform/CommandIds.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "studies/ui/OptCenterDlg.h"
#include "views/PanelView.h"
#include "views/PlaceholderView.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Starts the whole program on a fresh profile in each test and examines the main window from
// outside: by sending commands through the router, by calling the frame directly, or by closing
// it. Tests that open tool windows mostly install doubles before the start, so they can count how
// often a window was made. What must survive a restart is checked by leaving one started
// application and starting another that keeps the profile. Questions the program would ask are
// answered in advance by a scripted prompt.
std::vector<uint32_t> ButtonIds(const CToolBarBase& bar, bool separators)
{
    std::vector<uint32_t> ids;
    // A separator's own id is its index, which could be taken for a command, so it is reported as
    // 0: the main bar begins 57600, 57601, 57603, 0. Without separators those positions are left
    // out.
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (separators || !bar.IsSeparatorAt(i))
            ids.push_back(separators && bar.IsSeparatorAt(i) ? 0 : bar.GetButtonId(i));
    return ids;
}

// Lists the ids of hidden buttons in bar order. Positions that are not buttons are passed over
// before the hidden state is asked for, so separators never appear in the result.
std::vector<uint32_t> HiddenButtons(const CToolBarBase& bar)
{
    std::vector<uint32_t> ids;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (bar.IsButtonAt(i) && bar.IsButtonHiddenAt(i))
            ids.push_back(bar.GetButtonId(i));
    return ids;
}

} // namespace

TEST(MainFrame, WidgetTreeAfterStartUp)
{
    // Declared before the application so that it is destroyed after it; the program's files must
    // stay in place until the shut-down is over.
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    struct Bar
    {
        int index;
        const char* name;
        const char* title;
        Qt::ToolBarArea area;
        std::vector<uint32_t> ids; // separators as 0
        std::vector<uint32_t> hidden;
        // A separator is not shown when the whole group before it is hidden. On the View bar the
        // separators are at 3, 6, 9, 13 and 16, but 32914 and 32916, at 14 and 15, are hidden, so
        // 16 drops out. On the Edit bar 11, 14, 16 and 18 drop out the same way.
        std::vector<int> separators; // the visible ones, by index
    };
    const Bar bars[] = {
        {0, "toolbar-59392", "Main", Qt::TopToolBarArea,
         {57600, 57601, 57603, 0, 32855, 32857, 32856, 0, 32904, 32896, 0, 32870, 0, 32876, 32873, 32877, 32874, 32872,
          0, 32903, 32880, 32879, 32939, 32882, 0, 57667},
         {32855, 32896, 32879, 32939, 32882},
         {3, 7, 10, 12, 18, 24}},
        {1, "toolbar-59429", "Painting Tools", Qt::TopToolBarArea,
         {32935, 32936, 32937, 0, 32929, 32930, 0, 32931, 32933, 32934}, {}, {3, 6}},
        {2, "toolbar-59428", "View", Qt::TopToolBarArea,
         {32911, 32905, 32920, 0, 32897, 32919, 0, 32942, 32943, 0, 32908, 32907, 32906, 0, 32914, 32916, 0, 32912,
          32915},
         {32914, 32916},
         {3, 6, 9, 13}},
        {3, "toolbar-59427", "Edit", Qt::TopToolBarArea,
         {57643, 57644, 0, 57635, 57634, 57637, 32788, 32786, 0, 32798, 32803, 0, 32806, 32804, 0, 32793, 0, 32833, 0,
          32785, 32790, 32795, 32801, 32948, 0, 32805, 32791, 0, 33043},
         {32798, 32803, 32806, 32804, 32793, 32833},
         {2, 8, 24, 27}},
        {4, "toolbar-59431", "Align", Qt::TopToolBarArea,
         {32983, 32984, 32985, 32986, 32987, 32988, 32989, 32990}, {}, {}},
        {5, "toolbar-59432", "Data Center", Qt::BottomToolBarArea,
         {33037, 33038, 33040, 33042, 0, 32842, 32841, 32845, 32844, 32832, 0, 32834, 32840, 32828, 32829, 0, 32830,
          32922, 32823, 0, 32837, 32836, 0, 32824, 32826, 32825, 32827},
         {}, {4, 10, 15, 19, 22}},
    };
    for (const Bar& b : bars) {
        CToolBarBase* bar = frame.GetToolBar(b.index);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->objectName(), QLatin1String(b.name));
        EXPECT_EQ(bar->windowTitle(), QLatin1String(b.title));
        EXPECT_EQ(frame.toolBarArea(bar), b.area) << b.name;
        EXPECT_EQ(ButtonIds(*bar, true), b.ids) << b.name;
        EXPECT_EQ(HiddenButtons(*bar), b.hidden) << b.name;
        EXPECT_EQ(bar->VisibleSeparators(), b.separators) << b.name;
    }
    // The removed command has no button at all; the separators carry their index as id.
    EXPECT_EQ(frame.GetToolBar(3)->GetRemovedCommands(), std::vector<uint32_t>{33029});
    EXPECT_EQ(frame.GetToolBar(0)->GetButtonId(3), 3u);
    // Menu buttons: a drop-down part with the popup's items.
    struct MenuButton
    {
        int bar;
        uint32_t id;
        std::vector<uint32_t> items;
    };
    for (const MenuButton& m : {MenuButton{0, 32880, {33032, 33028}}, MenuButton{0, 32876, {33031, 33030}},
                                MenuButton{0, 32873, {33033, 33034}}, MenuButton{3, 33043, {32944, 32794, 32799}}}) {
        CToolBarBase* bar = frame.GetToolBar(m.bar);
        // Each button's action is found by an object name built from its command id, for example
        // "command-32880". Changing that naming breaks this lookup.
        QAction* button = bar->findChild<QAction*>(QStringLiteral("command-%1").arg(m.id));
        ASSERT_NE(button, nullptr);
        auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(button));
        // Needed because the cast gives null when the bar's widget for the action is not a tool
        // button, and the next check dereferences it.
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->popupMode(), QToolButton::MenuButtonPopup) << m.id;
        std::vector<uint32_t> items;
        for (QAction* item : button->menu()->actions())
            items.push_back(item->data().toUInt());
        EXPECT_EQ(items, m.items) << m.id;
    }
    // The cast is not checked at run time; it relies on index 1 being the Painting Tools bar, as
    // the table above requires.
    auto* painting = static_cast<CToolBarPainting*>(frame.GetToolBar(1));
    ASSERT_NE(painting->GetCombo(), nullptr);
    EXPECT_EQ(painting->GetCombo()->objectName(), QStringLiteral("32935"));
    // The parameters pane docks on the right only.
    QDockWidget* pane = frame.GetParametersPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), QStringLiteral("216"));
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Control Bar"));
    EXPECT_EQ(pane->allowedAreas(), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(pane), Qt::RightDockWidgetArea);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_GE(pane->minimumHeight(), 400);
    // Seven status panes; four panels, two shown.
    for (int i = 0; i < CStatusLine::kPaneCount; ++i) {
        EXPECT_NE(frame.GetStatusLine()->GetPane(i), nullptr);
    }
    CMultiPanelWnd* area = frame.GetPanelArea();
    int shown = 0;
    // All four panels have a view and a widget even when only two are shown. isVisible also
    // depends on the parents, so the count only means something once the frame itself is on
    // screen.
    for (int i = 0; i < 4; ++i)
        shown += area->GetPanelView(i)->GetWidget()->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(frame.minimumSize(), QSize(600, 400));
}

TEST(MainFrame, FirstStartIsMaximisedWithThePaneAndWithoutToolWindows)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    // Installed before the application starts, so a tool window made during start-up would be
    // counted too.
    CFramePartsScope parts;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(parts.objectsManager.made, 0);
    EXPECT_EQ(parts.monitor.made, 0);
    EXPECT_TRUE(frame.GetParametersPane()->isVisible());
}

TEST(MainFrame, ASecondStartRestoresPlacementPanelsObjectsManagerAndToolbarsButNotTheMonitor)
{
    FX_SKIP_WITHOUT_WINDOW_MANAGER(); // the window's state and placement are the manager's to apply
    CProgramFolder folder;
    CAppModalRunner runner;
    // Lives through both starts, so the counts add up: the objects manager goes from 1 to 2 when
    // it is reopened, and the monitor stays at 1.
    CFramePartsScope parts;
    {
        CStartedApp started(folder);
        CMainFrameWnd& frame = started.Frame();
        // The first start is maximised, so the window must leave that state before the geometry
        // below can become its normal size.
        frame.showNormal();
        frame.setGeometry(40, 50, 700, 500);
        // A window manager applies the state and the size when it gets to them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isMaximized() && frame.size() == QSize(700, 500); }));
        frame.ShowObjectsManager(true);
        ASSERT_EQ(parts.objectsManager.made, 1);
        frame.ShowMonitorWindow(true);
        ASSERT_EQ(parts.monitor.made, 1);
        frame.GetPanelArea()->SetLayout(0);
        frame.GetPanelArea()->SetPanelProjection(0, 4);
        // Adding a bar the window already has moves it, here from the top to the left, which gives
        // the second start a docking change to restore.
        frame.addToolBar(Qt::LeftToolBarArea, frame.GetToolBar(4));
        frame.GetToolBar(0)->SetCommandVisible(32882, false); // the user showed "Materials"
        frame.GetParametersPane()->hide();
        // Closes the window and shuts the program down before the second start reads the profile.
        started.Exit();
    }
    // The true keeps the profile. Without it the profile would be emptied and this would be
    // another first start.
    CStartedApp again(folder, true);
    CMainFrameWnd& frame = again.Frame();
    QApplication::processEvents();
    EXPECT_FALSE(frame.isMaximized());
    // Only the size is compared, not the position of 40, 50 asked for earlier.
    EXPECT_EQ(frame.normalGeometry().size(), QSize(700, 500));
    EXPECT_EQ(frame.GetPanelArea()->GetLayout(), 0);
    EXPECT_EQ(frame.GetPanelArea()->GetPanelProjection(0), 4);
    EXPECT_EQ(parts.objectsManager.made, 2);
    EXPECT_EQ(parts.monitor.made, 1); // never reopened
    EXPECT_EQ(frame.toolBarArea(frame.GetToolBar(4)), Qt::LeftToolBarArea);
    EXPECT_FALSE(HiddenButtons(*frame.GetToolBar(0)).empty());
    const std::vector<uint32_t> hidden = HiddenButtons(*frame.GetToolBar(0));
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), 32882u), 0);
    EXPECT_FALSE(frame.GetParametersPane()->isVisible());
}

TEST(MainFrame, AMonitorWithoutAKeptPlaceOpensBesideTheViewsOffTheMenusAndToolbars)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CFramePartsScope parts;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    // A length of 0 means no placement has been kept. The test depends on this, because a kept
    // placement would decide the position instead.
    ASSERT_EQ(started.App().GetWindowLayout().monitorPlacement.length, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Laid out to its size, toolbars and all.
    for (int round = 0; round < 3; ++round) {
        // Handling a layout request can post new ones for nested widgets, so a single pass may
        // leave the bars short of their final places.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    frame.ShowMonitorWindow(true);
    ASSERT_TRUE(parts.monitor.last && parts.monitor.last->isVisible());
    // Includes the window's title bar and borders, so these must keep off the menus and toolbars
    // as well.
    const QRect monitor = parts.monitor.last->frameGeometry();
    // Child widgets give their position relative to their parent; this converts them to screen
    // coordinates, the ones the monitor's frame rectangle uses.
    const auto global = [](const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); };
    EXPECT_FALSE(monitor.intersects(global(*frame.menuBar())));
    for (int i = 0; i < CMainFrameWnd::kToolBarCount; ++i) {
        const CToolBarBase& bar = *frame.GetToolBar(i);
        // A hidden toolbar can still report an old rectangle, so only bars on screen count as
        // obstacles.
        if (bar.isVisible()) {
            EXPECT_FALSE(monitor.intersects(global(bar))) << "toolbar " << i;
        }
    }
    EXPECT_GE(monitor.top(), global(*frame.GetPanelArea()).top());
    EXPECT_TRUE(frame.screen()->availableGeometry().contains(monitor));
    frame.ShowMonitorWindow(false);
}

TEST(MainFrame, TheOptimisationStudyWindowIsTheMainWindowsOwnToStayInFrontOfIt)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    // The command reaches the study window through this hook, so it has to be set before the
    // command is sent.
    started.App().GetDialogHooks().optimisationCentre = &OpenOptCenterDlg;
    started.App().GetRouter().OnCommand(ID_TOOLS_OPTIMIZATION);
    auto* study = qobject_cast<QWidget*>(started.App().GetOptimisationWindow());
    ASSERT_NE(study, nullptr);
    // The native window must exist before the window handles are compared below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(study));
    // A window of its own whose owner is the main window: the window manager keeps it in front.
    EXPECT_TRUE(study->isWindow());
    EXPECT_EQ(study->window(), study);
    EXPECT_EQ(study->parentWidget(), &frame);
    ASSERT_NE(study->windowHandle(), nullptr);
    // The parent widget alone is a Qt relation; the transient parent is what the window system is
    // told, and it uses that to keep the study in front.
    EXPECT_EQ(study->windowHandle()->transientParent(), frame.windowHandle());
    EXPECT_TRUE(started.App().CloseOptimisationWindow());
    EXPECT_EQ(started.App().GetOptimisationWindow(), nullptr);
}

TEST(MainFrame, APlacementOfAnotherScreenSizeOrShowCommandOpensMaximisedOrNormalOnScreen)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    struct Case
    {
        QString screenSize;
        // The first case stores a screen one pixel wider than the real one, so its show command 1
        // is set aside and the window opens maximised. The other cases match the screen, so the
        // show command decides: 3 is maximised, 0 and 2 open normal.
        int showCmd;
        bool maximized;
    };
    // Show commands 0, 2, 6 and 7 started it hidden or minimised: it opens normal instead.
    for (const Case& c : {Case{QStringLiteral("%1 %2").arg(screen.width() + 1).arg(screen.height()), 1, true},
                          Case{QStringLiteral("%1 %2").arg(screen.width()).arg(screen.height()), 3, true},
                          Case{QStringLiteral("%1 %2").arg(screen.width()).arg(screen.height()), 0, false},
                          Case{QStringLiteral("%1 %2").arg(screen.width()).arg(screen.height()), 2, false}}) {
        {
            // Starts without keeping the profile, so each case begins from an emptied one and
            // inherits nothing from the case before.
            CStartedApp first(folder);
            first.Exit();
        }
        {
            // Written after the first application has exited, so its own saving at close cannot
            // overwrite these values.
            CProfile profile;
            profile.WriteProfileString(QStringLiteral("Layout"), QStringLiteral("Layout-ScreenSize"), c.screenSize);
            // The third number is the show command. The last four are a rectangle from -5000,
            // -5000 to -4300, -4500, which is 700 by 500 and far off the screen, so a normal
            // window has to be moved to be seen.
            profile.WriteProfileString(QStringLiteral("Layout"), QStringLiteral("Layout-Frame"),
                                       QStringLiteral("44 0 %1 -1 -1 -1 -1 -5000 -5000 -4300 -4500").arg(c.showCmd));
        }
        CStartedApp again(folder, true);
        EXPECT_EQ(again.Frame().isMaximized(), c.maximized) << c.showCmd;
        EXPECT_FALSE(again.Frame().isMinimized());
        EXPECT_TRUE(again.Frame().isVisible());
        if (!c.maximized) {
            // Requires only that some part of the window lies on the screen, not all of it.
            EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(again.Frame().geometry()));
        }
    }
}

TEST(MainFrame, StatusHooksReachTheStatusLineAndTheEndOfARunCarriesBothValues)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    // The status calls go through the facade type, so the test takes the route of callers that
    // know only that interface.
    CAppFacade& facade = started.App();
    facade.ShowStatusPaneText(2, QStringLiteral("Grid 45%"));
    EXPECT_EQ(started.Frame().GetStatusLine()->GetPane(2)->text(), QStringLiteral("Grid 45%"));
    facade.SetModelCheckResult(3, 1);
    EXPECT_EQ(started.Frame().GetStatusLine()->GetModelCheckText(), QStringLiteral("3 conflicts"));
    CSolverRunsRecorder runs;
    started.App().SetSolverRuns(&runs);
    // The second value is larger than 65535, so the check below would fail if it were cut to 16
    // bits on the way through the queue.
    started.Frame().PostSolverFinished(7, 123456);
    EXPECT_TRUE(runs.finished.empty()); // queued, not called at once
    QApplication::processEvents();
    ASSERT_EQ(runs.finished.size(), 1u);
    EXPECT_EQ(runs.finished[0], std::make_pair(intptr_t{7}, intptr_t{123456}));
    // The recorder is declared after the application and so is destroyed first; the pointer must
    // be cleared before that.
    started.App().SetSolverRuns(nullptr);
}

TEST(MainFrame, ClosingDuringARunWithCancelKeepsEverything)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CSolverRunsRecorder runs;
    runs.running = true;
    started.App().SetSolverRuns(&runs);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDCANCEL, LoadString(707));
        // close returns false when the window refuses its close event, which is how Cancel shows
        // here.
        EXPECT_FALSE(started.Frame().close());
    }
    EXPECT_TRUE(started.Frame().isVisible());
    // The recorder's StopSolver would clear this flag, so a value still true proves that the run
    // was not stopped.
    EXPECT_TRUE(runs.running);
    // Cleared before the application is destroyed, so the shut-down finds no run to ask about.
    runs.running = false;
    started.App().SetSolverRuns(nullptr);
}

TEST(MainFrame, ClosingAModifiedProjectAsksWhetherToSaveItByName)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CFernixDoc& doc = *started.App().GetActiveDocument();
    doc.SetModifiedFlag(true);
    {
        CTestPrompt prompt;
        // The question contains the document's title, so the prompt is matched against text built
        // from the live document.
        prompt.QueueAnswer(IDCANCEL, QStringLiteral("Save changes to %1?").arg(doc.GetTitle()));
        EXPECT_FALSE(started.Frame().close());
    }
    EXPECT_TRUE(started.Frame().isVisible());
    EXPECT_TRUE(doc.IsModified());
    // With the flag cleared, the shut-down at the end of the test has no unsaved project to ask
    // about.
    doc.SetModifiedFlag(false);
}

TEST(MainFrame, ClosingTheWindowWithTheMonitorOpenEndsTheProgramAndTakesTheMonitor)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CFramePartsScope parts;
    CStartedApp started(folder);
    started.Frame().ShowMonitorWindow(true);
    ASSERT_TRUE(parts.monitor.last && parts.monitor.last->isVisible());
    // The program's event loop, as main runs it; a watchdog ends it when closing does not.
    QTimer::singleShot(0, &started.Frame(), [&started] { started.Frame().close(); });
    // The exit code tells the two endings apart: the loop returns 0 when closing the window ends
    // it, and 1 when this timer fires after 10 seconds.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    // Passes both when the monitor has been deleted, which makes the pointer null, and when it
    // still exists but is hidden.
    EXPECT_FALSE(parts.monitor.last && parts.monitor.last->isVisible());
    // The window is already closed at this point; this call is for the program's shut-down.
    started.Exit();
}

TEST(MainFrame, TheSecondWindowHasOnlyAStatusLineAndItsPanelsAndClosesAlone)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CCommandRouter& router = started.App().GetRouter();
    EXPECT_TRUE(router.GetState(33052).enabled);
    router.OnCommand(33052);
    CMainFrameWnd* second = started.App().GetSecondWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(router.GetState(33052).enabled);
    // Sent again while the command is disabled, to show that the existing window is kept and no
    // other one replaces it.
    router.OnCommand(33052);
    EXPECT_EQ(started.App().GetSecondWindow(), second);
    EXPECT_TRUE(second->IsSecondWindow());
    EXPECT_TRUE(second->menuBar()->actions().isEmpty());
    EXPECT_EQ(second->GetToolBar(0), nullptr);
    EXPECT_EQ(second->GetParametersPane(), nullptr);
    EXPECT_NE(second->GetStatusLine(), nullptr);
    // Placed 50 pixels right of and below the main window: with the main window at 40, 50 it would
    // be at 90, 100.
    EXPECT_EQ(second->pos(), started.Frame().pos() + QPoint(50, 50));
    // Every panel view of the new window was told to fill itself.
    for (int i = 0; i < 4; ++i) {
        auto* view = dynamic_cast<CPlaceholderView*>(second->GetPanelArea()->GetPanelView(i));
        ASSERT_NE(view, nullptr);
        // Exactly one refill is expected, so both a view that was skipped and one that was filled
        // twice would fail.
        EXPECT_EQ(view->GetRefillCount(), 1);
    }
    // "Control Bar" does nothing there and leaves its state alone.
    TCommandState state{true, true};
    // The second window reports the command as handled but must not write to the state. Both flags
    // start as true, so clearing either one would show in the comparison.
    EXPECT_TRUE(second->OnUpdateCommand(32896, state));
    EXPECT_EQ(state, (TCommandState{true, true}));
    EXPECT_TRUE(second->OnCommand(32896));
    // Becomes null when the window is deleted, which lets the test see the deletion without
    // touching the dead object.
    QPointer<CMainFrameWnd> watch(second);
    second->close();
    QApplication::processEvents();
    // Deferred deletions are not carried out by processEvents when no event loop is running, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(started.App().GetSecondWindow(), nullptr);
    EXPECT_TRUE(started.Frame().isVisible());
    EXPECT_TRUE(router.GetState(33052).enabled);
}

TEST(MainFrame, FrameCommandsDriveThePanelsBarsAndOptions)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CFramePartsScope parts;
    CStartedApp started(folder);
    CCommandRouter& router = started.App().GetRouter();
    CMainFrameWnd& frame = started.Frame();
    // Projection commands replace the active panel's view.
    struct Projection
    {
        uint32_t id;
        int projection;
    };
    for (const Projection& p : {Projection{32888, 0}, Projection{32893, 1}, Projection{32895, 2}, Projection{32887, 3},
                                Projection{32894, 5}, Projection{32889, 4}, Projection{32892, 6}}) {
        router.OnCommand(p.id);
        // The projection is read from whichever panel is active, since the commands act on that
        // one. The ids do not follow the projection numbers: 32889 gives 4 and 32894 gives 5.
        EXPECT_EQ(frame.GetPanelArea()->GetPanelProjection(frame.GetPanelArea()->GetActivePanel()), p.projection);
    }
    // Without a view history Previous and Next are disabled.
    EXPECT_FALSE(router.GetState(32942).enabled);
    EXPECT_FALSE(router.GetState(32943).enabled);
    router.OnCommand(32902);
    EXPECT_EQ(router.GetState(32902), (TCommandState{true, true}));
    EXPECT_TRUE(frame.GetPanelArea()->IsMaximized());
    // Sent a second time to undo the maximised panel before the remaining checks.
    router.OnCommand(32902);
    // The objects manager toggles with the layout's flag.
    router.OnCommand(32904);
    EXPECT_EQ(parts.objectsManager.made, 1);
    EXPECT_TRUE(router.GetState(32904).checked);
    router.OnCommand(32904);
    // Toggling off deletes the window at once, not merely hides it; no events are processed
    // between the command and this check.
    EXPECT_TRUE(parts.objectsManager.last.isNull());
    EXPECT_FALSE(router.GetState(32904).checked);
    // Closing it by hand clears the flag too.
    router.OnCommand(32904);
    parts.objectsManager.last->close();
    EXPECT_EQ(started.App().GetWindowLayout().objectsManagerVisible, 0);
    // Closing by hand also records where the window was. A length of 44 marks a kept placement,
    // whereas 0 means there is none.
    EXPECT_EQ(started.App().GetWindowLayout().objectsManagerPlacement.length, 44);
    // Control bar, status bar, rulers and scroll bars.
    router.OnCommand(32896);
    EXPECT_FALSE(frame.GetParametersPane()->isVisible());
    EXPECT_FALSE(router.GetState(32896).checked);
    router.OnCommand(32896);
    EXPECT_TRUE(router.GetState(32896).checked);
    router.OnCommand(32917);
    EXPECT_FALSE(router.GetState(32917).checked);
    // Switches the status bar back on, so the checks after it run with the usual layout.
    router.OnCommand(32917);
    // The starting value is remembered rather than assumed. If it was 0 the command must leave the
    // entry checked, otherwise unchecked.
    const int32_t rulers = started.App().GetAppProfile().misc.rulers;
    router.OnCommand(32909);
    EXPECT_NE(started.App().GetAppProfile().misc.rulers, rulers);
    EXPECT_EQ(router.GetState(32909).checked, rulers == 0);
    EXPECT_TRUE(router.GetState(32935).enabled);
}

TEST(MainFrame, LooksKeepSmartDockingOnceSetAndAreStored)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    CCommandRouter& router = started.App().GetRouter();
    router.OnCommand(33053);
    // Before any smart docking look has been chosen, this look leaves animated docking off. The
    // same command is repeated later to show that the outcome depends on what was chosen before.
    EXPECT_FALSE(frame.dockOptions() & QMainWindow::AnimatedDocks);
    router.OnCommand(33059);
    EXPECT_TRUE(frame.dockOptions() & QMainWindow::AnimatedDocks);
    EXPECT_TRUE(frame.dockOptions() & QMainWindow::AllowNestedDocks);
    EXPECT_TRUE(router.GetState(33059).checked);
    router.OnCommand(33053);
    // Going back to the first look moves the check mark but keeps the docking option that 33059
    // switched on.
    EXPECT_TRUE(frame.dockOptions() & QMainWindow::AnimatedDocks);
    EXPECT_TRUE(router.GetState(33053).checked);
    EXPECT_FALSE(router.GetState(33059).checked);
    // The look is stored as its command id. It is read through a new profile object while the
    // program is still running, so storing cannot be waiting for the exit.
    EXPECT_EQ(CProfile().GetProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), 0), 33053);
}

TEST(MainFrame, HelpOpensTheTopicOrTheIndexElseSaysNoneExists)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CFramePartsScope parts;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    std::vector<QString> opened;
    // Records the file name and section of each page asked for and returns true, so no browser is
    // started.
    const THelpOpener previous = SetHelpOpener([&](const QUrl& url) {
        opened.push_back(url.fileName() + (url.hasFragment() ? QStringLiteral("#") + url.fragment() : QString()));
        return true;
    });
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, LoadString(1226));
        // The help folder has no pages yet, so message 1226 is expected and the opener must not be
        // called.
        frame.HtmlHelp(0x20266);
    }
    EXPECT_TRUE(opened.empty());
    folder.Put(QStringLiteral("help/2026b.html"), "<html></html>");
    folder.Put(QStringLiteral("help/index.html"), "<html></html>");
    // The false selects STEP mode. The topic id passed to HtmlHelp below stays the same in both
    // modes, yet here it leads to the page 2026b.html.
    frame.ShowStlImportWindow(nullptr, false);
    ASSERT_NE(parts.import, nullptr);
    EXPECT_EQ(parts.import->mode, IStlImportWindow::kModeStep);
    frame.HtmlHelp(0x20266);
    frame.ShowStlImportWindow(nullptr, true);
    // The second call reuses the window and only switches its mode to STL.
    EXPECT_EQ(parts.importMade, 1);
    EXPECT_EQ(parts.import->mode, IStlImportWindow::kModeStl);
    frame.HtmlHelp(0x20266);
    // A topic of 0 names no section, so the index opens at its top.
    frame.HtmlHelp(0);
    // Without a topic page the guide opens at the import's section, or at its top.
    EXPECT_EQ(opened, (std::vector<QString>{"2026b.html", "index.html#import-stl", "index.html"}));
    // The installed opener holds a reference to the local list, so the previous one is put back
    // before that list goes out of scope.
    SetHelpOpener(previous);
}
