// The Batch Queue dialog over the application's batch queue: adding and reordering entries, the
// shortened paths and status lines with their tips, the status texts, removal while an entry
// runs, the close rules, the queue's notices, the application's buttons through the command
// route, the Stop Batch Processing choices over local runs of the stand-in solver, and a network
// batch over two loopback Kestrun servers.
#include "common/RecordedHelp.h"
#include "dialogs/DialogTestSupport.h"
#include "platform/CommandIds.h"
#include "solver/KestrunTestServer.h"
#include "solver/SolverRunsSupport.h"

#include "dialogs/MonitorProbeTip.h"
#include "foundation/CommandRouter.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "platform/StringTable.h"
#include "studies/ui/BatchProcDlg.h"
#include "studies/ui/StopBatchDlg.h"

#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>

using namespace fxtest;

namespace {

using BDlg = CBatchProcDlg;

// The facade of these tests: file dialogs, the server choice and the main window's commands
// answered by the test.
class CBatchTestApp : public CRunTestApp, public CHeadlessWindowHost
{
public:
    // Each prompt a test leaves unset answers with an empty name, which stands for a cancelled
    // file dialog. The tests replace these functions as they go, so a single run of the dialog can
    // meet different answers.
    std::function<QString(const QString& filter, const QString& initialName)> promptOpen, promptSave;
    QString PromptOpenFileName(const QString& filter, const QString& initialName) override
    {
        return promptOpen ? promptOpen(filter, initialName) : QString();
    }
    std::vector<QString> openTitles;
    // Records the title and then takes the answer from the overload without one, so promptOpen
    // serves both forms. A test can check which prompt was raised by openTitles alone.
    QString PromptOpenFileName(const QString& filter, const QString& initialName, const QString& title) override
    {
        openTitles.push_back(title);
        return PromptOpenFileName(filter, initialName);
    }
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override
    {
        return promptSave ? promptSave(filter, initialName) : QString();
    }
    std::vector<QWidget*> serverParents;
    // The parent is kept so that a test can prove the server choice opens over the dialog and not
    // over the main window.
    bool SelectSolverServers(QWidget* parent) override
    {
        serverParents.push_back(parent);
        return true;
    }
    std::vector<uint32_t> posted;
    // Claims success without running the command. An empty list after a click therefore shows that
    // the dialog or the router dealt with it and nothing went on to the main window.
    bool PostMainWindowCommand(uint32_t id) override
    {
        posted.push_back(id);
        return true;
    }

private:
    // Declared last, so it is built after the recorders above and destroyed before them: while the
    // scope lives, every member the overrides touch is valid.
    CWindowHostScope m_hostScope{this};
};

// Hears the queue's notices after the dialog did.
class CNoticeProbe : public IUpdateListener
{
public:
    std::function<void(uint32_t)> onNotice;
    // Passes on only the hint. It is called within NotifyAll, so the callback sees the queue as it
    // stands at that notice.
    void OnDocUpdate(const void*, uint32_t hint, uint32_t, CObject*) override
    {
        if (onNotice)
            onNotice(hint);
    }
};

// Delivers the event synchronously, so its effect can be checked on the next line. The argument
// buttons means those held after the event and button the one that changed: a press passes Left
// for both, a release NoButton and Left, a move no changed button.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class BatchQueueDlg : public ::testing::Test
{
protected:
    // All members exist by now. The runs become the current ones and go to the front of the router
    // before a dialog is built, because the dialog takes this router and sends its command buttons
    // through it.
    BatchQueueDlg()
    {
        // A pixel a character: the widths below are counts of characters.
        SetTippedTextWidth([](const QWidget&, const QString& text) { return static_cast<int>(text.size()); });
        RegisterSolveCommands();
        SetSolverRuns(runs.get());
        router.PushFront(runs.get());
    }
    // Undoes the constructor while the members are still alive. The router and the global pointer
    // must let go of the runs here, since both hold a plain pointer and the runs are destroyed
    // right after this body.
    ~BatchQueueDlg() override
    {
        for (auto& server : servers)
            server->StopSolver();
        router.PopFront(runs.get());
        SetSolverRuns(nullptr);
        SetTippedTextWidth({});
        // Objects released with deleteLater wait for an event loop, and none runs after the test.
        // Sending the deferred deletes now destroys them while the application facade and the runs
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CBatchQueue& Queue() { return runs->GetBatch(); }
    CBatchList& List() { return Queue().GetList(); }
    // Only builds a path in the temporary folder and creates nothing. Tests that never start the
    // batch queue such names without a project behind them.
    QString Beside(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // A saved project the host opens, by file name.
    QString Project(const QString& name)
    {
        const QString path = Beside(name);
        auto project = std::make_unique<CRunProject>(app, path);
        // Without the box the check warns, and an unattended batch would skip the project.
        dynamic_cast<CObjectGrid*>(project->GetPackage()->GetObjectGrid())->GetSettings()->m_bDoNotJoinComponents = 1;
        EXPECT_TRUE(project->DoSave(path));
        // The host keeps a plain pointer under the same path the queue entry will carry, while the
        // projects vector owns the object. The vector is declared before the host, so the projects
        // outlive it.
        host.projects[path] = project.get();
        projects.push_back(std::move(project));
        return path;
    }
    // The index equal to the count puts the entry at the end. The returned reference points into
    // the list, so use it only while the entry stays there.
    CBatchItem& Append(const QString& path)
    {
        auto item = std::make_unique<CBatchItem>();
        item->m_strProjectPath = path;
        return List().InsertItem(List().GetCount(), std::move(item));
    }
    // Runs the dialog with the body as its user; a dialog the body leaves open is ended.
    void Run(const std::function<void(BDlg&)>& body)
    {
        // The body is queued first because DoModal does not return until the dialog ends. A
        // failing ASSERT inside the body leaves only that lambda, so the visibility check still
        // runs and the dialog cannot stay open and hang the test.
        runner.QueueDialog([&](CDialogBase& base) {
            auto& dlg = static_cast<BDlg&>(base);
            body(dlg);
            if (dlg.isVisible())
                dlg.EndDialog(IDCANCEL);
        });
        BDlg dialog(Queue(), &router, nullptr);
        dialog.DoModal();
    }
    // Reads the text as the list shows it, which may be shortened. Compare it with whole paths
    // only where they fit the row.
    QStringList Rows(const BDlg& d) const
    {
        QStringList rows;
        for (int i = 0; i < d.GetList()->topLevelItemCount(); ++i)
            rows << d.GetList()->topLevelItem(i)->text(0);
        return rows;
    }
    // Reads the queue itself, not the widget, and drops the folder, so expected orders can be
    // written without the temporary path. Together with Rows it tells a wrong queue from a list
    // that was not refreshed.
    QStringList Paths()
    {
        QStringList paths;
        for (int i = 0; i < List().GetCount(); ++i)
            paths << QFileInfo(List().GetItem(i).m_strProjectPath).fileName();
        return paths;
    }
    // A tree widget keeps the current item and the selection apart. Both are set, so it does not
    // matter which of them a command looks at.
    static void Select(BDlg& d, int row)
    {
        d.GetList()->setCurrentItem(d.GetList()->topLevelItem(row));
        d.GetList()->topLevelItem(row)->setSelected(true);
    }
    static QString Line(const BDlg& d, int line) { return d.GetStatusLine(line)->text(); }
    static bool Enabled(const BDlg& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
    // The point is in viewport coordinates, as visualItemRect gives them. Map it through the
    // viewport and not through the list or the dialog, or it is off by the frame and header.
    static QPoint RowCentre(const BDlg& d, int row)
    {
        return d.GetList()->visualItemRect(d.GetList()->topLevelItem(row)).center();
    }
    // Tests write the entries' fields directly, which tells no one. This sends the notice for
    // changed states so that the dialog reads them again.
    void StateNotice() { Queue().GetListeners().NotifyAll(&IUpdateListener::OnDocUpdate, static_cast<const void*>(nullptr), CBatchQueue::kHintStates, 0u, static_cast<CObject*>(nullptr)); }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // router goes first, then the runs, the host, the servers and the projects, and only then the
    // temporary folder that holds their files.
    CTestPrompt prompt;
    CBatchTestApp app;
    CScriptedModalRunner runner;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<CRunProject>> projects;
    std::vector<std::unique_ptr<TTestServer>> servers;
    CRunTestHost host;
    // Built from the host, so it must stay declared after it.
    std::unique_ptr<CSolverRuns> runs = std::make_unique<CSolverRuns>(host);
    CCommandRouter router;
};

} // namespace

// The insert position is taken once, before the first file goes in. With one entry present it is
// 1: A goes to 1, then B goes to 1 as well and pushes A to 2, which gives First, B, A.
TEST_F(BatchQueueDlg, AddInsertsTheChosenFilesWhereTheQueueEndedSoTheyComeInReverse)
{
    Append(Beside("First.hqd"));
    List().m_bModified = false;
    QString filterSeen;
    app.promptOpenNames = [&](const QString& filter, const QString&) {
        filterSeen = filter;
        return QStringList{Beside("A.hqd"), Beside("B.hqd")};
    };
    Run([&](BDlg& d) {
        EXPECT_FALSE(Enabled(d, ID_BATCH_SAVE)) << "an unchanged queue has nothing to save";
        Click(d, BDlg::kAdd);
        EXPECT_EQ(Paths(), (QStringList{"First.hqd", "B.hqd", "A.hqd"}));
        EXPECT_EQ(Rows(d), (QStringList{Beside("First.hqd"), Beside("B.hqd"), Beside("A.hqd")}));
        EXPECT_TRUE(Enabled(d, ID_BATCH_SAVE));
        // Index 1 is B, the last one inserted. A new entry waits, starts from scratch and has a
        // restart file name that consists of the extension only.
        const CBatchItem& added = List().GetItem(1);
        EXPECT_EQ(added.m_nState, CBatchItem::kWaiting);
        EXPECT_EQ(added.m_bRestart, 0);
        EXPECT_EQ(added.m_strRestartFile, QStringLiteral(".fld"));
        EXPECT_EQ(Line(d, 1), QStringLiteral("Start from scratch"));
        EXPECT_EQ(Line(d, 2), QStringLiteral("Waiting for processing"));
        // The Insert key adds as the button does; a cancelled file dialog adds nothing.
        app.promptOpenNames = nullptr;
        QTest::keyClick(d.GetList(), Qt::Key_Insert);
        EXPECT_EQ(List().GetCount(), 3);
    });
    EXPECT_EQ(filterSeen, LoadString(563));
    List().m_bModified = false;
}

TEST_F(BatchQueueDlg, ADragMovesTheEntryBeforeTheRowItIsDroppedOn)
{
    struct Case
    {
        int source, target;
        QStringList order;
    };
    // The entry goes before the row it is dropped on, counted in the order before the move.
    // Dragging row 0 onto row 2 takes out 1 and puts it before 3, giving 2, 1, 3; onto row 1 it
    // would go before 2, where it already is.
    const Case cases[] = {
        {0, 1, {"1.hqd", "2.hqd", "3.hqd"}}, // on the row just below: unchanged
        {0, 2, {"2.hqd", "1.hqd", "3.hqd"}},
        {2, 0, {"3.hqd", "1.hqd", "2.hqd"}},
    };
    for (const Case& c : cases) {
        List().Clear();
        for (const char* name : {"1.hqd", "2.hqd", "3.hqd"})
            Append(Beside(name));
        Run([&](BDlg& d) {
            Select(d, c.source);
            QWidget* viewport = d.GetList()->viewport();
            const QPoint from = RowCentre(d, c.source);
            SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            // Qt's start distance separates a click from a drag. One pixel more than it makes this
            // single move enough to begin dragging.
            SendMouse(viewport, QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 1), Qt::LeftButton);
            ASSERT_TRUE(d.IsDragging());
            // The dialog holds the mouse while dragging.
            const QPoint over = d.mapFromGlobal(viewport->mapToGlobal(RowCentre(d, c.target)));
            SendMouse(&d, QEvent::MouseMove, over, Qt::LeftButton);
            EXPECT_EQ(d.GetDropTarget(), c.target);
            EXPECT_TRUE(d.GetList()->topLevelItem(c.target)->data(0, BDlg::kDropHighlightRole).toBool());
            SendMouse(&d, QEvent::MouseButtonRelease, over, Qt::NoButton, Qt::LeftButton);
            EXPECT_FALSE(d.IsDragging());
            EXPECT_EQ(Paths(), c.order) << c.source << " on " << c.target;
            // Finds where the dragged entry ended up. Files are named from 1 and rows counted from
            // 0, so source 0 is 1.hqd, which in the second case is at index 1.
            const int moved = c.order.indexOf(QString::number(c.source + 1) + ".hqd");
            EXPECT_EQ(d.GetList()->currentItem(), d.GetList()->topLevelItem(moved)) << "the moved entry is selected";
            EXPECT_TRUE(d.GetList()->topLevelItem(moved)->isSelected());
        });
        List().m_bModified = false;
    }
}

// Neither the dragged row nor the target is the running one, so this shows that one running entry
// anywhere blocks reordering. The drag steps are called directly and take global positions.
TEST_F(BatchQueueDlg, NoDragReordersWhileAnEntryRuns)
{
    for (const char* name : {"1.hqd", "2.hqd", "3.hqd"})
        Append(Beside(name));
    List().GetItem(1).m_nState = CBatchItem::kRunning;
    Run([&](BDlg& d) {
        Select(d, 0);
        d.BeginDrag();
        const QPoint onLast = d.GetList()->viewport()->mapToGlobal(RowCentre(d, 2));
        d.DragTo(onLast);
        d.Drop(onLast);
        EXPECT_FALSE(d.IsDragging());
        EXPECT_EQ(Paths(), (QStringList{"1.hqd", "2.hqd", "3.hqd"}));
    });
    // The state was set by hand and no run stands behind it, so it is put back before the fixture
    // is torn down.
    List().GetItem(1).m_nState = CBatchItem::kWaiting;
    List().m_bModified = false;
}

TEST_F(BatchQueueDlg, ALongPathIsShortenedToItsHeadAndEndAndShownWholeInATipAfterTheMouseRests)
{
    // With one pixel a character, two thousand characters are meant to exceed the width of the
    // list whatever the temporary folder is called, while the second entry fits whole.
    const QString longPath = Beside(QString(2000, QLatin1Char('x')) + QStringLiteral("-end.hqd"));
    Append(longPath);
    Append(Beside("short.hqd"));
    List().m_bModified = false;
    Run([&](BDlg& d) {
        const int w = d.AvailableTextWidth();
        // The expected text keeps 25 characters of the head and fills the rest from the end, so
        // the width must leave clear room beyond the head for the formula to hold.
        ASSERT_GT(w, 40);
        QTreeWidgetItem* row = d.GetList()->topLevelItem(0);
        // The head, "...", and one character less of the end than would fit after the head.
        const QString expected = longPath.left(25) + QStringLiteral("...") + longPath.right(w - 25 - 1);
        EXPECT_EQ(row->text(0), expected);
        // The role records whether the row shows its full text. It decides the tip: the shortened
        // row gets one after the hover, and the whole row gets none.
        EXPECT_FALSE(row->data(0, BDlg::kWholeTextRole).toBool());
        EXPECT_TRUE(d.GetList()->topLevelItem(1)->data(0, BDlg::kWholeTextRole).toBool());

        // The mouse rests on the shortened row: after the hover the tip shows the whole path.
        QWidget* viewport = d.GetList()->viewport();
        const QPoint onRow = RowCentre(d, 0);
        // The real cursor is moved and an event is sent too, so that the position in the event
        // agrees with the one QCursor reports.
        QCursor::setPos(viewport->mapToGlobal(onRow));
        SendMouse(viewport, QEvent::MouseMove, onRow, Qt::NoButton);
        EXPECT_FALSE(d.GetListTip()->isVisible()) << "not before the hover time";
        // The factor of twenty is only an upper limit for slow machines. The wait ends as soon as
        // the tip is visible.
        ASSERT_TRUE(WaitUntil([&] { return d.GetListTip()->isVisible(); }, 20 * CTippedListCtrl::kHoverMs));
        EXPECT_EQ(d.GetListTip()->GetText(), longPath);
        EXPECT_EQ(d.GetListTip()->GetPosition(), viewport->mapToGlobal(onRow) + QPoint(14, 14));
        EXPECT_TRUE(d.GetList()->IsTipTimerRunning());
        // The cursor leaves for the whole row: the next tick takes the tip and stops.
        QCursor::setPos(viewport->mapToGlobal(RowCentre(d, 1)));
        EXPECT_TRUE(WaitUntil([&] { return !d.GetListTip()->isVisible(); }, 20 * CTippedListCtrl::kTipTickMs));
        EXPECT_FALSE(d.GetList()->IsTipTimerRunning());
        // A whole row shows no tip.
        EXPECT_FALSE(d.ShowItemTip(viewport->mapToGlobal(RowCentre(d, 1))));
    });
}

TEST_F(BatchQueueDlg, StatusLinesAreShortenedByTheirModeAndTheTipShowsTheWholeText)
{
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyABCDEFGHIJ0123456789");
    struct Case
    {
        int line;
        int width;
        QString shown;
    };
    const Case cases[] = {
        {1, 60, text},                                                // fits whole
        {2, 60, text},
        {2, 20, QStringLiteral("abcdefghijklmnop...")},                 // the beginning, one short of the fit
        {1, 40, QStringLiteral("abcdefghijklmnopqrstuvwxy...J0123456789")}, // the head, "...", the end
        {1, 27, QStringLiteral("abcdefghijklmnopqrstuvwxy...")},         // nothing of the rest fits
        {1, 12, QStringLiteral("...23456789")},                          // not even the head fits
        {2, 3, QStringLiteral("...")},
    };
    Run([&](BDlg& d) {
        for (const Case& c : cases) {
            CTippedStatic* line = d.GetStatusLine(c.line);
            // The fixed width covers the frame and margins as well, so their share is added back.
            // The text area then has exactly the width of the case, which the assertion confirms
            // before the text is fitted.
            line->setFixedWidth(c.width + line->width() - line->contentsRect().width());
            ASSERT_EQ(line->contentsRect().width(), c.width);
            line->SetTextFitted(text, c.line == 1 ? 25 : 0);
            EXPECT_EQ(line->text(), c.shown) << c.line << " at " << c.width;
            EXPECT_EQ(line->IsShortened(), c.shown != text);
            EXPECT_EQ(line->GetFullText(), text);
        }
        // The last line is shortened: a mouse move shows the whole text beside the cursor.
        CTippedStatic* line = d.GetStatusLine(2);
        // Unlike in the list, no hover time passes here: the move itself shows the tip, and
        // leaving the line hides it at once.
        SendMouse(line, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
        ASSERT_TRUE(line->GetTip()->isVisible());
        EXPECT_EQ(line->GetTip()->GetText(), text);
        EXPECT_EQ(line->GetTip()->GetPosition(), line->mapToGlobal(QPoint(1, 1)) + QPoint(14, 14));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(line, &leave);
        EXPECT_FALSE(line->GetTip()->isVisible());
    });
}

TEST_F(BatchQueueDlg, TheSecondLineTellsTheEntrysStateAndWhere)
{
    struct Case
    {
        int32_t state;
        const char* server;
        int32_t elapsed;
        const char* shown;
    };
    // Elapsed time is in thousandths of a second and rounded to the nearest second, so 1499 reads
    // as 1 and 1500 as 2. Without a server both the place and the duration are left out, and a
    // waiting entry ignores its server.
    const Case cases[] = {
        {0, "", 0, "Waiting for processing"},
        {0, "NODE1", 0, "Waiting for processing"},
        {1, "", 0, "Running"},
        {1, "NODE1", 0, "Running at NODE1"},
        {2, "", 1499, "Successfully completed"},
        {2, "NODE1", 1499, "Successfully completed at NODE1 during 1 seconds"},
        {2, "NODE1", 1500, "Successfully completed at NODE1 during 2 seconds"},
        {3, "", 0, "Failed: no licence"},
        {3, "NODE1", 0, "Failed at NODE1: no licence"},
    };
    CBatchItem& entry = Append(Beside("A.hqd"));
    List().m_bModified = false;
    Run([&](BDlg& d) {
        for (const Case& c : cases) {
            entry.m_nState = c.state;
            entry.m_strServerFolder = QString::fromLatin1(c.server);
            entry.m_nElapsed = c.elapsed;
            // The message is set in every case, which shows that only a failed entry displays it.
            entry.m_strMessage = QStringLiteral("no licence");
            StateNotice();
            EXPECT_EQ(Line(d, 2), QString::fromLatin1(c.shown)) << c.state << " " << c.server << " " << c.elapsed;
            const int image = d.GetList()->topLevelItem(0)->data(0, BDlg::kStateImageRole).toInt();
            // The image index starts at 1, adds the state, and adds 4 for the current entry. A
            // failed entry that is not current gets 1 + 3 = 4; a waiting one that is current gets
            // 1 + 4 = 5.
            EXPECT_EQ(image, 1 + (c.state == 0 ? 0 : c.state) + 4 * (List().m_nCurrent == 0 ? 1 : 0));
        }
        entry.m_nState = CBatchItem::kWaiting;
        entry.m_strServerFolder.clear();
        List().m_nCurrent = 0;
        StateNotice();
        EXPECT_EQ(d.GetList()->topLevelItem(0)->data(0, BDlg::kStateImageRole).toInt(), 1 + 4)
            << "the current entry's mark";
    });
}

TEST_F(BatchQueueDlg, TheRestartChoiceShowsInTheFirstLineAndFlipsBySpaceOrIconClick)
{
    CBatchItem& entry = Append(Beside("A.hqd"));
    entry.m_bRestart = 1;
    entry.m_strRestartFile = QStringLiteral("Old.fld");
    List().m_bModified = false;
    Run([&](BDlg& d) {
        // The entry stores the bare name Old.fld, and the line shows it completed with the folder
        // of the project.
        EXPECT_EQ(Line(d, 1), QStringLiteral("Restart from '%1'").arg(Beside("Old.fld")));
        EXPECT_TRUE(Enabled(d, BDlg::kRestartFile));
        EXPECT_EQ(d.GetList()->topLevelItem(0)->data(0, BDlg::kSmallIconRole).toInt(), 1);
        // Restart File starts at the entry's restart file and keeps the part that differs.
        QString initialSeen;
        app.promptOpen = [&](const QString& filter, const QString& initial) {
            EXPECT_EQ(filter, LoadString(565));
            initialSeen = initial;
            return Beside("New.fld");
        };
        Click(d, BDlg::kRestartFile);
        EXPECT_EQ(app.openTitles, std::vector<QString>{LoadString(394)});
        EXPECT_EQ(initialSeen, Beside("Old.fld"));
        EXPECT_EQ(entry.m_strRestartFile, QStringLiteral("New.fld"));
        EXPECT_EQ(Line(d, 1), QStringLiteral("Restart from '%1'").arg(Beside("New.fld")));

        QTest::keyClick(d.GetList(), Qt::Key_Space);
        QCoreApplication::processEvents(); // the posted toggle
        EXPECT_EQ(entry.m_bRestart, 0);
        EXPECT_EQ(Line(d, 1), QStringLiteral("Start from scratch"));
        EXPECT_FALSE(Enabled(d, BDlg::kRestartFile));
        EXPECT_EQ(d.GetList()->topLevelItem(0)->data(0, BDlg::kSmallIconRole).toInt(), 0);

        // The state image comes first in the row and the restart icon after it. Four pixels past
        // the width of the state image, and four down, lie on the icon; a click further left would
        // hit the state image instead.
        const QPoint icon = d.GetList()->visualItemRect(d.GetList()->topLevelItem(0)).topLeft() +
                            QPoint(BDlg::kStateImageWidth + 4, 4);
        SendMouse(d.GetList()->viewport(), QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
        SendMouse(d.GetList()->viewport(), QEvent::MouseButtonRelease, icon, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(entry.m_bRestart, 1);
        EXPECT_EQ(d.GetList()->topLevelItem(0)->data(0, BDlg::kSmallIconRole).toInt(), 1);
        // None of these is a change the queue must be saved for.
        EXPECT_FALSE(List().m_bModified);
    });
}

TEST_F(BatchQueueDlg, WithOneEntryRunningRemoveTakesAnotherButTheDeleteKeyDoesNothing)
{
    for (const char* name : {"A.hqd", "B.hqd", "C.hqd", "D.hqd"})
        Append(Beside(name));
    List().GetItem(2).m_nState = CBatchItem::kRunning;
    // The running entry is also the current one, at index 2. That leaves entries on both sides of
    // it, and removing them affects the current index differently.
    List().m_nCurrent = 2;
    Run([&](BDlg& d) {
        EXPECT_FALSE(Enabled(d, BDlg::kRemoveAll));
        Select(d, 2);
        EXPECT_FALSE(Enabled(d, BDlg::kRemove)) << "the running entry stays";
        // The button is disabled, so this click must have no effect and all four entries remain.
        Click(d, BDlg::kRemove);
        EXPECT_EQ(List().GetCount(), 4);

        Select(d, 3);
        QTest::keyClick(d.GetList(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(Paths(), (QStringList{"A.hqd", "B.hqd", "C.hqd", "D.hqd"})) << "Delete waits for the batch";
        ASSERT_TRUE(Enabled(d, BDlg::kRemove));
        Click(d, BDlg::kRemove);
        EXPECT_EQ(Paths(), (QStringList{"A.hqd", "B.hqd", "C.hqd"}));
        EXPECT_EQ(List().m_nCurrent, 2) << "an entry after the current one leaves it";

        // An entry before the current one: the rest moved up, so the current index is dropped
        // and the next scan starts from the first entry instead of passing one by.
        Select(d, 0);
        Click(d, BDlg::kRemove);
        EXPECT_EQ(Paths(), (QStringList{"B.hqd", "C.hqd"}));
        EXPECT_EQ(List().m_nCurrent, -1);
    });
    // After D and A are gone, the entry marked as running is C at index 1, no longer at 2.
    List().GetItem(1).m_nState = CBatchItem::kWaiting;
    List().m_bModified = false;
}

TEST_F(BatchQueueDlg, RemoveAllEmptiesTheQueueAndDeleteRemovesWhenNothingRuns)
{
    for (const char* name : {"A.hqd", "B.hqd"})
        Append(Beside(name));
    Run([&](BDlg& d) {
        Select(d, 0);
        QTest::keyClick(d.GetList(), Qt::Key_Delete);
        // The Delete key only posts the removal, so the events have to be processed before the
        // queue is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(Paths(), QStringList{"B.hqd"});
        Click(d, BDlg::kRemoveAll);
        EXPECT_EQ(List().GetCount(), 0);
        EXPECT_EQ(d.GetList()->topLevelItemCount(), 0);
        EXPECT_EQ(Line(d, 1), QString());
        EXPECT_FALSE(Enabled(d, BDlg::kRename));
        EXPECT_FALSE(Enabled(d, BDlg::kRemoveAll));
    });
    List().m_bModified = false;
}

TEST_F(BatchQueueDlg, ClosingAsksForAModifiedQueueAndClosesOnlyOnceItIsSaved)
{
    // The folder in this path does not exist, so opening the file for writing fails. That gives a
    // save that was confirmed but not carried out.
    const QString unwritable = Beside("missing-folder/Queue.kbf");
    const QString saved = Beside("Queue.kbf");
    struct Case
    {
        const char* what;
        bool modify;          // an entry removed
        bool rename;          // an entry renamed only
        int answer;           // to the save question; 0 for none asked
        QString saveAs;       // the Save As answer
        bool closes;
    };
    // A question comes only for a queue whose entries changed; a rename does not count. After Yes,
    // closing depends on the file really being written: a cancelled Save As or a failed write
    // keeps the dialog open, so the changes are not lost.
    const Case cases[] = {
        {"unchanged", false, false, 0, {}, true},
        {"renamed only", false, true, 0, {}, true},
        {"No", true, false, IDNO, {}, true},
        {"Cancel", true, false, IDCANCEL, {}, false},
        {"Yes, Save As cancelled", true, false, IDYES, {}, false},
        {"Yes, not written", true, false, IDYES, unwritable, false},
        {"Yes, saved", true, false, IDYES, saved, true},
    };
    for (const Case& c : cases) {
        List().Clear();
        for (const char* name : {"A.hqd", "B.hqd"})
            Append(Beside(name));
        List().m_bModified = false;
        app.promptSave = [&](const QString&, const QString&) { return c.saveAs; };
        app.promptOpen = [&](const QString&, const QString&) { return Beside("Renamed.hqd"); };
        if (c.answer)
            prompt.QueueAnswer(c.answer, LoadString(699));
        // The failed write brings up a second message after the question, and that needs an answer
        // of its own.
        if (c.saveAs == unwritable)
            prompt.QueueAnswer(IDOK);
        bool stayed = false;
        Run([&](BDlg& d) {
            // No row is selected by the test. Remove and the F2 rename below work on the first
            // entry, which the dialog has selected when it opens.
            if (c.modify)
                Click(d, BDlg::kRemove);
            if (c.rename)
                QTest::keyClick(d.GetList(), Qt::Key_F2);
            Click(d, IDC_CANCEL);
            // Has to be read inside the body, because Run ends a dialog that is still open as soon
            // as the body returns.
            stayed = d.isVisible();
        });
        EXPECT_EQ(!stayed, c.closes) << c.what;
        // An answer left over means that an expected question was never asked, which the closing
        // result alone would not show.
        EXPECT_EQ(prompt.PendingAnswers(), 0) << c.what;
        if (c.rename) {
            EXPECT_EQ(List().GetItem(0).m_strProjectPath, Beside("Renamed.hqd"));
            ASSERT_FALSE(app.openTitles.empty());
            EXPECT_EQ(app.openTitles.back(), LoadString(392));
        }
    }
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    List().m_bModified = false;
}

TEST_F(BatchQueueDlg, NewOpenAndSaveNoticesRefillTheListAndTheCaption)
{
    const QString file = Beside("Saved.kbf");
    Append(Beside("A.hqd"));
    Append(Beside("B.hqd"));
    ASSERT_TRUE(List().Save(file));
    // Emptied after saving, so the rows seen later can only come from the file. The caption check
    // below shows that the queue has no file name after this either.
    List().Clear();
    Run([&](BDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Batch Queue - "));
        app.promptOpen = [&](const QString& filter, const QString&) {
            EXPECT_EQ(filter, LoadString(550));
            return file;
        };
        Click(d, ID_BATCH_OPEN);
        EXPECT_EQ(Rows(d), (QStringList{Beside("A.hqd"), Beside("B.hqd")}));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Batch Queue - ") + file);
        // The queue was just read from its file and matches it, so there is nothing to save.
        EXPECT_FALSE(Enabled(d, ID_BATCH_SAVE));

        const QString copy = Beside("Copy.kbf");
        app.promptSave = [&](const QString&, const QString&) { return copy; };
        Click(d, ID_BATCH_SAVE_AS);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Batch Queue - ") + copy);

        Click(d, ID_BATCH_NEW);
        EXPECT_EQ(d.GetList()->topLevelItemCount(), 0);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Batch Queue - "));
    });
}

TEST_F(BatchQueueDlg, ServersOpensOverTheDialogAndHelpOpensTheGuideAtTheBatchesSection)
{
    Run([&](BDlg& d) {
        Click(d, ID_SOLVE_SERVERS);
        ASSERT_EQ(app.serverParents.size(), 1u);
        EXPECT_EQ(app.serverParents[0], &d);
        // Created just before the click, so it records only the help opened from here on.
        CRecordedHelp help;
        Click(d, ID_HELP);
        EXPECT_EQ(help.opened, QStringList{QStringLiteral("index.html#parametric")});
        EXPECT_TRUE(app.posted.empty());
        // Network toggles the queue's option, which the box then shows.
        Click(d, BDlg::kNetwork);
        EXPECT_TRUE(Queue().GetNetworkOption());
        EXPECT_TRUE(d.GetDlgItemAs<QCheckBox>(BDlg::kNetwork)->isChecked());
        Click(d, BDlg::kNetwork);
        EXPECT_FALSE(Queue().GetNetworkOption());
        EXPECT_FALSE(d.GetDlgItemAs<QCheckBox>(BDlg::kNetwork)->isChecked());
    });
}

// Start runs the queue through the application's command; Stop asks first, and each answer
// decides what happens to the running entry and the one after it.
TEST_F(BatchQueueDlg, StopAsksWhetherToContinueSkipOrStop)
{
    struct Case
    {
        int choice; // a button of the Stop dialog; 0 closes it
        std::vector<int32_t> states;
    };
    // The expected states are those of the two entries: 2 completed, 3 failed, 0 still waiting.
    // Closing the Stop dialog counts as Continue. Skip fails the running entry and goes on to the
    // second, while Stop also leaves the second one waiting.
    const Case cases[] = {
        {CStopBatchDlg::kContinue, {2, 2}},
        {0, {2, 2}},
        {CStopBatchDlg::kSkip, {3, 2}},
        {CStopBatchDlg::kStop, {3, 0}},
    };
    const QString a = Project("A.hqd"), b = Project("B.hqd");
    // The first entry converges only where the residual vanishes, after about forty iterations;
    // the second within a few.
    projects[0]->GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    projects[1]->GetSolverSettings()->m_dConvergencePrecision = 0.1;
    // Project saved the files before the precision was changed, so they are saved again to carry
    // the new values.
    for (auto& project : projects)
        project->OnFileSave();
    for (const Case& c : cases) {
        // The first entry must still run when the choice is made. Where the choice stops it, a
        // slower pace lets it run seconds past the choice, so only the stop can end it soon;
        // where it goes on, it ends by itself after about a second.
        const bool stopsFirst = c.states[0] == CBatchItem::kFailed;
        // At about forty iterations, 25 ms each gives roughly one second and 100 ms roughly four.
        // The setting covers one case and is undone at the end of the loop body, so it must be in
        // place before the batch is started below.
        CEnvScope pace("FX_SOLVER_PACE_MS", stopsFirst ? "100" : "25");
        List().Clear();
        Append(a);
        Append(b);
        List().m_bModified = false;
        Run([&](BDlg& d) {
            Click(d, ID_BATCH_START);
            ASSERT_TRUE(Queue().IsRunning());
            // While it runs: the queue's commands that would disturb it are off, Stop is on,
            // and the dialog stays.
            for (int id : std::initializer_list<int>{ID_BATCH_NEW, ID_BATCH_OPEN, ID_BATCH_START, ID_BATCH_CONTINUE, BDlg::kNetwork,
                                                 BDlg::kRemoveAll}) {
                EXPECT_FALSE(Enabled(d, id)) << id;
            }
            EXPECT_TRUE(Enabled(d, ID_BATCH_STOP));
            EXPECT_EQ(Line(d, 2), QStringLiteral("Running"));
            // Closing during a run shows a message instead of ending the dialog, and its answer
            // must be queued before the click that raises it.
            prompt.QueueAnswer(IDOK, LoadString(647));
            Click(d, IDC_CANCEL);
            EXPECT_TRUE(d.isVisible());
            // This message belongs to the batch and not to the choice: it is answered for all four
            // choices here, and in the network test, where nothing is stopped.
            prompt.QueueAnswer(IDOK, LoadString(646));

            // Queued before the Stop click, because that click opens the second dialog modally and
            // does not return until it is closed.
            runner.QueueDialog([&](CDialogBase& stop) {
                EXPECT_EQ(stop.GetTemplateId(), CStopBatchDlg::kTemplateId);
                if (c.choice)
                    Click(stop, c.choice);
                else
                    stop.OnCancel();
            });
            Click(d, ID_BATCH_STOP);
            ASSERT_TRUE(WaitUntil([&] { return !Queue().IsRunning(); }));
            EXPECT_TRUE(Enabled(d, ID_BATCH_START)) << "the buttons follow the end";
            EXPECT_TRUE(Enabled(d, BDlg::kRemoveAll));
        });
        // Checked after the dialog has closed, on the queue itself, so the result does not depend
        // on what the list displayed.
        EXPECT_EQ(BatchStates(Queue()), c.states) << c.choice;
    }
}

TEST_F(BatchQueueDlg, ANetworkBatchOnTwoServersShowsEachEntryRunningAtItsServerAndEnds)
{
    app.tokenFile = Beside("client-token");
    QFile token(app.tokenFile);
    ASSERT_TRUE(token.open(QIODevice::WriteOnly));
    token.write(QByteArray(kTestServerToken) + "\n");
    token.close();
    runs->SetStarterCallTimeout(20000);
    // Each server gets a folder of its own, and its host is entered in the profile before the
    // batch starts, since that is how the batch learns which servers to use.
    for (int i = 0; i < 2; ++i) {
        servers.push_back(std::make_unique<TTestServer>(Beside(QStringLiteral("server%1").arg(i))));
        app.GetAppProfile().networkExternalIncluded.Add(servers.back()->Host());
    }
    // Four entries on two servers: at least one server has to take another entry after its first,
    // so the test also covers handing out further work.
    for (int i = 0; i < 4; ++i)
        Append(Project(QStringLiteral("Case%1.hqd").arg(i)));
    List().m_bModified = false;
    // Slows the solver down, so that entries stay in the running state long enough for notices to
    // show it.
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");

    std::map<int, QStringList> shown; // what line 2 showed for each entry, as notices came
    CNoticeProbe probe;
    Run([&](BDlg& d) {
        // The dialog shows the lines of one entry at a time, so on each notice the probe has it
        // write them for every row in turn. A text is stored only when it differs from the last
        // one for that row, which leaves the sequence of changes.
        probe.onNotice = [&](uint32_t) {
            for (int row = 0; row < List().GetCount(); ++row) {
                d.UpdateStatusLines(row);
                if (shown[row].isEmpty() || shown[row].back() != Line(d, 2))
                    shown[row] << Line(d, 2);
            }
            d.UpdateStatusLines(-1);
        };
        Queue().GetListeners().Add(&probe);
        Click(d, BDlg::kNetwork);
        prompt.QueueAnswer(IDOK, LoadString(646));
        Click(d, ID_BATCH_START);
        EXPECT_TRUE(Queue().IsNetworkMode());
        ASSERT_TRUE(WaitUntil([&] { return !Queue().IsRunning(); }));
        // The callback holds a reference to the dialog, so the probe is taken off the list before
        // the dialog is destroyed.
        Queue().GetListeners().Remove(&probe);
    });
    QStringList hosts;
    for (auto& server : servers)
        hosts << server->Host();
    for (int row = 0; row < 4; ++row) {
        const QStringList& texts = shown[row];
        // The entry keeps its server after the run. Which of the two it is depends on timing, so
        // the test accepts either but requires the running and the final text to name the same
        // one.
        const QString& server = List().GetItem(row).m_strServerFolder;
        EXPECT_TRUE(hosts.contains(server)) << row << ": " << server.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Running at ") + server)) << row << ": " << texts.join('|').toStdString();
        ASSERT_FALSE(texts.isEmpty());
        // Only the beginning is compared, because the number of seconds varies from run to run.
        EXPECT_TRUE(texts.back().startsWith(QStringLiteral("Successfully completed at ") + server + " during "))
            << texts.back().toStdString();
    }
    EXPECT_EQ(BatchStates(Queue()), (std::vector<int32_t>{2, 2, 2, 2}));
}
