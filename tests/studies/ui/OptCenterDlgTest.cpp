// The study dialog: the page it opens on and its placement, its smallest size, the close rules,
// the Study Type page's refusals and what it writes, the object cell text and the status line,
// the two Build Case Map questions, and a session seen from the document as one undo step.
#include "common/RecordedHelp.h"
#include "foundation/UnitsTable.h"
#include "platform/CommandIds.h"
#include "studies/ui/OptCenterTestSupport.h"

#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringTable.h"
#include "foundation/CommandRouter.h"
#include "views/FrameParts.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QAbstractButton>

#include <map>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace fxtest;

namespace {

using MPage = COptCenterMethodPage;

// Adds text entry to the shared fixture. Open, CloseDialog, Study and the doc, app, prompt and
// dialog members used below come from OptCenterTest.
struct StudyDialog : OptCenterTest
{
    // ASSERT_NE leaves only this helper, which is why it returns void. A missing field is recorded
    // as a failure with its id, but the calling test runs on.
    static void Type(CDialogBase& page, int id, const QString& text)
    {
        auto* edit = page.GetDlgItemAs<QLineEdit>(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
};

TEST_F(StudyDialog, OpensOnThePageLastLeftAndThePlacementOutlivesTheProgramRun)
{
    // The remembered page is static state of the dialog class, so it outlives a dialog object.
    // This test relies on that when it closes one dialog and opens the next.
    COptCenterDlg& first = Open();
    EXPECT_EQ(first.GetActiveIndex(), COptCenterDlg::kStudyTypePage);
    EXPECT_EQ(first.windowTitle(), "Tundrex");
    ASSERT_TRUE(first.SetActivePage(COptCenterDlg::kCaseMapPage));
    ASSERT_TRUE(CloseDialog());

    COptCenterDlg& second = Open();
    EXPECT_EQ(second.GetActiveIndex(), COptCenterDlg::kCaseMapPage);
    // The size grows by 40 by 30 because the dialog opens at its minimum size. The larger
    // rectangle differs from the default and is not held back by the minimum.
    second.setGeometry(120, 90, second.width() + 40, second.height() + 30);
    const QRect placed = second.geometry();
    ASSERT_TRUE(CloseDialog());
    const TWindowPlacement& kept = app.GetWindowLayout().optCenterPlacement;
    // The stored right and bottom lie one past the last pixel, while QRect built from two points
    // takes the last pixel itself. With left 120 and a width of 500, right is 620, and 619 gives
    // the width of 500 again.
    EXPECT_EQ(QRect(QPoint(kept.left, kept.top), QPoint(kept.right - 1, kept.bottom - 1)), placed);

    // A new program run: the page is forgotten, the placement comes back from the profile.
    CProfile& profile = app.GetProfile();
    const QSize screen = app.GetScreenSize();
    // Saving and loading use the same screen size, so the rectangle can be compared unchanged
    // afterwards.
    ASSERT_TRUE(app.GetWindowLayout().Save(profile, "Settings", "Layout", screen));
    app.GetWindowLayout().SetDefaults();
    // A length of 0 shows that the placement in memory is really gone. What the dialog opens with
    // below can then only have come from Load.
    ASSERT_EQ(app.GetWindowLayout().optCenterPlacement.length, 0);
    app.GetWindowLayout().Load(profile, "Settings", "Layout", screen);
    // The test process goes on living, so the static page has to be reset by hand to stand for a
    // fresh start.
    COptCenterDlg::SetRememberedPage(0);
    COptCenterDlg& again = Open();
    EXPECT_EQ(again.GetActiveIndex(), COptCenterDlg::kStudyTypePage);
    EXPECT_EQ(again.geometry(), placed);
}

TEST_F(StudyDialog, TheFirstSizeIsTheSmallestAndTheButtonsKeepToTheBottomRight)
{
    COptCenterDlg& d = Open();
    // The minimum is taken from the opening size, so the user can enlarge the dialog but not make
    // it smaller than it first appeared.
    EXPECT_EQ(d.minimumSize(), d.size());
    // The property sheet's own buttons must stay out of sight, as the dialog shows its own Help
    // and Close in their place.
    for (const int id : {IDC_OK, IDC_CANCEL, CPropertySheet::kApply, IDC_HELP}) {
        EXPECT_FALSE(IsDlgItemVisible(&d, id)) << id;
    }
    QWidget* help = d.GetDlgItem(COptCenterDlg::kHelp);
    QWidget* close = d.GetDlgItem(COptCenterDlg::kClose);
    ASSERT_TRUE(help && close);
    EXPECT_GT(help->x(), close->x()); // Help is the rightmost
    // Taken before the resize, as the base for the growth check at the end.
    const int tabsWidth = d.GetTabWidget()->width();
    d.resize(d.width() + 200, d.height() + 100);
    QCoreApplication::processEvents();
    // The gap to the right edge stays 14 pixels whatever the size. In a dialog 800 wide, a Help
    // button 75 wide must stand at x 711, as 800 - (711 + 75) = 14.
    EXPECT_EQ(d.width() - (help->x() + help->width()), 14);
    EXPECT_EQ(d.height() - (help->y() + help->height()), 14);
    // The tabs must take up at least the whole 200 pixels of added width, so the extra room goes
    // to the pages and not to an empty margin.
    EXPECT_GE(d.GetTabWidget()->width(), tabsWidth + 200);
}

TEST_F(StudyDialog, EveryPageHasItsRoomWhenFirstShownAndTheWindowNeverShrinks)
{
    COptCenterDlg& d = Open();
    QCoreApplication::processEvents(); // shown and laid out before the first tab change
    // The lower bound for the pages that follow. It is raised after each page, so a later page
    // with smaller needs cannot bring the minimum down again.
    QSize smallest = d.minimumSize();
    // The Study Type page comes last, after the other four, so going back to it must also leave
    // the window as large as the others made it.
    for (const int index : {COptCenterDlg::kParameterizationPage, COptCenterDlg::kObjectivePage,
                            COptCenterDlg::kConstraintsPage, COptCenterDlg::kCaseMapPage,
                            COptCenterDlg::kStudyTypePage}) {
        ASSERT_TRUE(d.SetActivePage(index)) << index;
        // A window system may answer the growth later.
        QElapsedTimer waited;
        waited.start();
        // Events run at least once, then until both width and height have reached the minimum or
        // two seconds have passed. After a timeout the checks below report the size that was too
        // small.
        do
            QCoreApplication::processEvents();
        while ((d.width() < d.minimumSize().width() || d.height() < d.minimumSize().height()) &&
               waited.elapsed() < 2000);
        QWidget* page = d.GetPage(index);
        // The page's own hint is what its controls need, so a smaller page would cut some of them
        // off.
        const QSize need = page->minimumSizeHint();
        EXPECT_GE(page->width(), need.width()) << index;
        EXPECT_GE(page->height(), need.height()) << index;
        EXPECT_GE(d.width(), d.minimumSize().width()) << index;
        EXPECT_GE(d.height(), d.minimumSize().height()) << index;
        EXPECT_GE(d.minimumSize().width(), smallest.width()) << index;
        EXPECT_GE(d.minimumSize().height(), smallest.height()) << index;
        // If one page raises the minimum width from 600 to 640, the next one is measured against
        // 640 and no longer against 600.
        smallest = d.minimumSize();
        // The buttons stay below the tabs.
        EXPECT_GE(d.GetDlgItem(COptCenterDlg::kClose)->y(), d.GetTabWidget()->geometry().bottom()) << index;
    }
}

TEST_F(StudyDialog, ARunningStudyKeepsTheDialogOpen)
{
    Open();
    app.SetOptimizationRunning(true);
    // The answer is queued before the close because the message comes up inside CloseDialog. The
    // text given here is the message expected.
    prompt.QueueAnswer(IDOK, "You should stop optimization processing first.");
    EXPECT_FALSE(CloseDialog());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prompt.Shown().back().Icon(), MB_ICONINFORMATION);
    // With the flag cleared, the same dialog closes, so the refusal depended on the running study
    // and left nothing behind that blocks it.
    app.SetOptimizationRunning(false);
    EXPECT_TRUE(CloseDialog());
}

TEST_F(StudyDialog, StudyTypeRefusalsKeepThePageAndTheDialog)
{
    // One wrong or borderline entry in one field, with the message it must bring up.
    struct Row
    {
        int control;
        const char* typed;
        const char* message; // null: accepted
    };
    // The rows sit on the edges of the ranges: iterations above 0, search precision above 0 and up
    // to 1, threshold up to and including 0.1. The row with 0.1 has to stay last, since the final
    // check reads the value it stored.
    const Row rows[] = {
        {MPage::kMaxIterations, "0", "Please enter a number greater than 0."},
        {MPage::kConvergencePrecision, "-0.5", "Please enter a number greater than or equal to 0."},
        {MPage::kCasesPerParameter, "-1", "Please enter a number greater than or equal to 0."},
        {MPage::kSearchPrecision, "0", "Please enter a number greater than 0."},
        {MPage::kSearchPrecision, "1.5", "Please enter a number less than or equal to 1."},
        {MPage::kThreshold, "0.2", "Please enter a number less than or equal to 0.1."},
        {MPage::kThreshold, "1e-7", nullptr},
        {MPage::kThreshold, "0.1", nullptr},
    };
    // An optimisation study has its search settings enabled. A parametric study disables them,
    // which is the subject of the next test.
    Study().SetMethod(COptCenter::kOptimisationStudy);
    COptCenterDlg& d = Open();
    MPage& page = d.GetMethodPage();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // All five fields get valid values first, because a refused entry of the row before is
        // still in its field. Only the control of the current row can then cause a message.
        Type(page, MPage::kMaxIterations, "500");
        Type(page, MPage::kConvergencePrecision, "0.001");
        Type(page, MPage::kCasesPerParameter, "5");
        Type(page, MPage::kSearchPrecision, "0.01");
        Type(page, MPage::kThreshold, "0.002");
        Type(page, row.control, QString::fromLatin1(row.typed));
        if (row.message)
            prompt.QueueAnswer(IDOK, QString::fromLatin1(row.message));
        // Changing the page runs the check. SetActivePage must give true exactly for the rows
        // without a message.
        EXPECT_EQ(d.SetActivePage(COptCenterDlg::kParameterizationPage), row.message == nullptr);
        if (!row.message) {
            // An accepted entry has moved the dialog to the next page, so the test goes back
            // before the next row types into this one.
            ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kStudyTypePage));
            continue;
        }
        EXPECT_EQ(d.GetActiveIndex(), COptCenterDlg::kStudyTypePage);
        // Events run first so that a focus change still waiting in the queue is done before it is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(IsFocusOnDlgItem(&page, row.control));
        // Closing checks the same field again, so the same message comes a second time and needs
        // its own answer.
        prompt.QueueAnswer(IDOK, QString::fromLatin1(row.message));
        EXPECT_FALSE(CloseDialog());
    }
    // The value from the last row, 0.1, was accepted and written when the page was left. It also
    // shows that the upper limit itself is allowed.
    EXPECT_DOUBLE_EQ(doc.GetProjectSettings()->m_dCloseSpacingThreshold, 0.1);
}

TEST_F(StudyDialog, AStoredSearchPrecisionOfZeroCanBeAnsweredInAParametricStudy)
{
    // Loaded from a file: the parametric study's search settings are disabled, yet checked.
    Study().SetMethod(COptCenter::kParametricStudy);
    // Set directly on the study, since the page would refuse a 0 typed into it.
    Study().SetSearchPrecision(0);
    COptCenterDlg& d = Open();
    MPage& page = d.GetMethodPage();
    EXPECT_FALSE(IsDlgItemEnabled(&page, MPage::kSearchPrecision));
    prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.");
    EXPECT_FALSE(d.SetActivePage(COptCenterDlg::kCaseMapPage));
    // The refusal has to enable the field. Otherwise the user would be told to correct a value
    // that cannot be edited.
    EXPECT_TRUE(IsDlgItemEnabled(&page, MPage::kSearchPrecision));
    // This changes the page without the check, so the bad value now sits on a page that is not in
    // front. Closing must find it there and bring the Study Type page back.
    ASSERT_TRUE(d.ShowPageWithoutLeaving(COptCenterDlg::kObjectivePage));
    prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.");
    EXPECT_FALSE(CloseDialog());
    EXPECT_EQ(d.GetActiveIndex(), COptCenterDlg::kStudyTypePage);
    EXPECT_TRUE(IsDlgItemEnabled(&page, MPage::kSearchPrecision));
    EXPECT_TRUE(IsDlgItemEnabled(&page, MPage::kSearchLabel));
    EXPECT_TRUE(IsFocusOnDlgItem(&page, MPage::kSearchPrecision));
    Type(page, MPage::kSearchPrecision, "0.05");
    EXPECT_TRUE(CloseDialog());
    // The corrected value reaches the study although its method is still the parametric one.
    EXPECT_DOUBLE_EQ(Study().GetSearchPrecision(), 0.05);
}

// Only a change between zero and a nonzero number makes the map stale. Going from 5 to 3 keeps it,
// while 5 to 0 and 0 to 2 do not.
TEST_F(StudyDialog, CasesPerParameterMakeTheMapStaleOnlyToAndFromNone)
{
    struct Row
    {
        int32_t from;
        const char* to;
        bool stale;
    };
    for (const Row& row : {Row{5, "3", false}, Row{5, "0", true}, Row{0, "2", true}}) {
        SCOPED_TRACE(row.to);
        Study().SetCasesPerParameter(row.from);
        // The flag is cleared for each row, as the stale map of one row would otherwise carry over
        // into the next.
        Study().SetMapStale(0);
        // The previous pass closed on the Case Map page, and the dialog would open there again.
        // The typed change has to start from the Study Type page.
        COptCenterDlg::SetRememberedPage(COptCenterDlg::kStudyTypePage);
        COptCenterDlg& d = Open();
        // The Case Map page seen before: it follows the change when it is shown again.
        ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kCaseMapPage));
        // Start is available before the change, so a disabled Start further down must come from
        // the typed number.
        EXPECT_TRUE(IsDlgItemEnabled(&d.GetTaskPage(), COptCenterTaskPage::kStart));
        ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kStudyTypePage));
        Type(d.GetMethodPage(), MPage::kCasesPerParameter, QString::fromLatin1(row.to));
        // Leaving the Study Type page writes the number and settles whether the map is stale. The
        // Case Map page must then show Start to match.
        ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kCaseMapPage));
        EXPECT_EQ(Study().IsMapUpToDate(), !row.stale);
        EXPECT_EQ(IsDlgItemEnabled(&d.GetTaskPage(), COptCenterTaskPage::kStart), !row.stale);
        ASSERT_TRUE(CloseDialog());
    }
}

TEST_F(StudyDialog, TheStudyTypePageWritesTheStudyAndTheDocumentsSettings)
{
    COptCenterDlg& d = Open();
    MPage& page = d.GetMethodPage();
    // The method is stored by the click itself, while the typed fields below are read back only
    // after the dialog has closed.
    Click(page, MPage::kOptimisation);
    EXPECT_EQ(Study().GetMethod(), COptCenter::kOptimisationStudy); // the radio stores at once
    EXPECT_TRUE(IsDlgItemEnabled(&page, MPage::kCasesPerParameter));
    Type(page, MPage::kMaxIterations, "77");
    Type(page, MPage::kConvergencePrecision, "0.25");
    Type(page, MPage::kUnconvergedPrecision, "0.125");
    Type(page, MPage::kThreshold, "0.005");
    // A single click switches the option off, as the 0 expected below shows. The test therefore
    // relies on it being on when the dialog opens.
    Click(page, MPage::kFixAutomatically);
    Type(page, MPage::kSearchPrecision, "0.5");
    ASSERT_TRUE(CloseDialog());
    // The page feeds three owners: iterations and convergence go to the solver settings, the
    // threshold to the project settings, and the rest to the study.
    EXPECT_EQ(doc.GetSolverSettings()->m_nMaxIterations, 77);
    EXPECT_DOUBLE_EQ(doc.GetSolverSettings()->m_dConvergencePrecision, 0.25);
    EXPECT_DOUBLE_EQ(Study().GetUnconvergedPrecision(), 0.125);
    EXPECT_DOUBLE_EQ(doc.GetProjectSettings()->m_dCloseSpacingThreshold, 0.005);
    EXPECT_EQ(Study().GetFixCloseLines(), 0);
    EXPECT_DOUBLE_EQ(Study().GetSearchPrecision(), 0.5);
}

TEST_F(StudyDialog, ObjectCellTextsAndTheStatusLine)
{
    // A name gets the six-space indent whatever the last argument is. With an empty name and the
    // second argument true, the text becomes (undefined), and the last argument alone decides on
    // the indent.
    EXPECT_EQ(COptCenterDlg::MakeGridCellText("Fan", false, true), "      Fan");
    EXPECT_EQ(COptCenterDlg::MakeGridCellText("Fan", false, false), "      Fan");
    EXPECT_EQ(COptCenterDlg::MakeGridCellText("", true, false), "(undefined)");
    EXPECT_EQ(COptCenterDlg::MakeGridCellText("", true, true), "      (undefined)");

    CIconedStatusLineWnd line;
    // The fixed size keeps the sample points below inside the line, with (8, 8) falling on the
    // picture.
    line.resize(200, 18);
    line.SetMessage(QStringLiteral("Object not selected"));
    EXPECT_EQ(line.GetIconIndex(), CIconedStatusLineWnd::kIcon);
    const QImage drawn = line.grab().toImage();
    EXPECT_NE(drawn.pixelColor(8, 8), line.palette().color(QPalette::Window)); // the picture
    // A null message must remove the text and the picture, so the icon index goes back to -1.
    line.SetMessage(nullptr);
    EXPECT_EQ(line.GetIconIndex(), -1);
    EXPECT_TRUE(line.GetText().isEmpty());
    const QImage cleared = line.grab().toImage();
    // The first point lies where the picture was and the other two further right, so remains of
    // the old drawing would show up as a colour other than the background.
    for (const QPoint at : {QPoint(8, 8), QPoint(40, 9), QPoint(150, 9)}) {
        EXPECT_EQ(cleared.pixelColor(at), line.palette().color(QPalette::Window)) << at.x();
    }
}

TEST_F(StudyDialog, TheDialogIsTheStudysListener)
{
    COptCenterDlg& d = Open();
    EXPECT_EQ(Study().GetListener(), &d);
    // A line before the Case Map page was first shown waits for it.
    Study().Log("Testing bounds...");
    ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kCaseMapPage));
    Study().Log("Incorrect bounds");
    // The early line comes first and the later one follows on its own line, so nothing logged
    // before the page existed is lost or out of order.
    EXPECT_EQ(d.GetTaskPage().GetDetailsEdit()->toPlainText(), "Testing bounds...\nIncorrect bounds");
    d.ClearLog();
    EXPECT_TRUE(d.GetTaskPage().GetDetailsEdit()->toPlainText().isEmpty());
    // A notice brings the Case Map page forward, whichever page the user was on.
    ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kObjectivePage));
    Study().NotifyProgress(0, -1);
    EXPECT_EQ(d.GetActiveIndex(), COptCenterDlg::kCaseMapPage);
    ASSERT_TRUE(CloseDialog());
    // Closing must take the listener back, or the study would go on sending its notices to a
    // closed dialog.
    EXPECT_EQ(Study().GetListener(), nullptr);
}

TEST_F(StudyDialog, TheBuildQuestionsAnswerWithTheirButtons)
{
    // What the Build Case Map does after each answer: a solved first case survives unless the
    // map is built anew.
    struct Row
    {
        uint32_t question;
        int button; // 0: the title bar's close box
        bool rebuilt;
        uint32_t asked;
    };
    // The close box counts as Stop build for both questions. Only Proceed with build replaces the
    // map, and the last column is the template id of the dialog that asks.
    const Row rows[] = {
        {IOptStudyListener::kQuestionEraseResults, IOptStudyListener::kProceedWithBuild, true, 369},
        {IOptStudyListener::kQuestionEraseResults, IOptStudyListener::kStopBuild, false, 369},
        {IOptStudyListener::kQuestionEraseResults, 0, false, 369},
        {IOptStudyListener::kQuestionSettingsChanged, IOptStudyListener::kUseCurrentCaseMap, false, 371},
        {IOptStudyListener::kQuestionSettingsChanged, IOptStudyListener::kProceedWithBuild, true, 371},
        {IOptStudyListener::kQuestionSettingsChanged, IOptStudyListener::kStopBuild, false, 371},
        {IOptStudyListener::kQuestionSettingsChanged, 0, false, 371},
    };
    ASSERT_TRUE(doc.DoSave(temp.filePath("Board.hqd")));
    Study().SetMethod(COptCenter::kOptimisationStudy);
    Study().SetCasesPerParameter(2);
    AddCaseRow(block, kParamPositionX, AddParam("X", CUnitsTable::qLength, {0.1, 0.5}));
    AddObjective(block, kObjFuncMaxTemperature);
    COptCenterDlg& d = Open();
    ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kCaseMapPage));
    // This first build must ask nothing, as no case is solved yet. The dialog count in the loop
    // starts at 1 for the first row and would be off if a question had come up here.
    Click(d.GetTaskPage(), COptCenterTaskPage::kBuildMap);
    ASSERT_EQ(Study().GetCaseCount(), 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // The state is set by hand and serves twice: a solved case makes the build ask, and a
        // rebuilt map has new cases, so the mark is gone exactly when the map was replaced.
        Study().GetCase(0)->state = kCaseSolved;
        // A stale map leads to the question about erasing results, and an up-to-date one to the
        // question about changed settings.
        Study().SetMapStale(row.question == IOptStudyListener::kQuestionEraseResults ? 1 : 0);
        QStringList texts;
        // Queued before the click, because the question runs inside it. The references captured
        // here are still valid then, as the click belongs to the same pass.
        runner.QueueDialog([&](CDialogBase& question) {
            EXPECT_EQ(question.GetTemplateId(), row.asked);
            EXPECT_EQ(question.windowTitle(), "Build Case Map");
            // The ids are tried in a fixed order, and a button the template lacks is skipped. The
            // erase question therefore yields two texts and the other one three.
            for (const int id : {IOptStudyListener::kUseCurrentCaseMap, IOptStudyListener::kProceedWithBuild,
                                 IOptStudyListener::kStopBuild})
                if (auto* button = question.GetDlgItemAs<QPushButton>(id))
                    texts << button->text();
            if (row.button)
                Click(question, row.button);
            else
                question.close();
        });
        Click(d.GetTaskPage(), COptCenterTaskPage::kBuildMap);
        // The row's offset in the table plus one is the number of questions so far, for example 3
        // at the third row. One question too many or too few shows up at once.
        EXPECT_EQ(runner.DialogsRun(), int(&row - rows) + 1);
        EXPECT_EQ(Study().GetCase(0)->state == kCaseSolved, !row.rebuilt);
        const QStringList buttons = row.asked == 369
                                        ? QStringList{"Proceed with build", "Stop build"}
                                        : QStringList{"Use current Case Map", "Build new Case Map", "Stop build"};
        EXPECT_EQ(texts, buttons);
    }
}

TEST_F(StudyDialog, TheSessionIsOneUndoStepAndClosingMarksTheDocumentModified)
{
    // The base for the count at the end, which is two higher after two sessions.
    const int32_t steps = doc.GetUndoStore().GetPosition();
    ASSERT_FALSE(doc.IsModified());
    Open();
    ASSERT_TRUE(CloseDialog());
    EXPECT_TRUE(doc.IsModified()); // even with nothing changed

    // Cleared again, because the first session marked the document modified without a change.
    doc.SetModifiedFlag(false);
    const int32_t iterations = doc.GetSolverSettings()->m_nMaxIterations;
    COptCenterDlg& d = Open();
    Type(d.GetMethodPage(), MPage::kMaxIterations, "42");
    // Going to the Objective page leaves the Study Type page, whose typed 42 is checked there and
    // written.
    auto& objectives = Show<COptCenterObjectivePage>(COptCenterDlg::kObjectivePage);
    QTest::keyClick(objectives.GetGrid(), Qt::Key_Insert);
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 1);
    ASSERT_TRUE(CloseDialog());
    EXPECT_EQ(doc.GetSolverSettings()->m_nMaxIterations, 42);
    // One step comes from the session without changes and one from this session, although it
    // changed both the solver settings and the study's rows.
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps + 2);
    doc.OnEditUndo();
    // One Undo takes the whole session back: the study's rows and the solver settings.
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 0);
    EXPECT_EQ(doc.GetSolverSettings()->m_nMaxIterations, iterations);
}

} // namespace

namespace {

// The application's side of the Case Map page's command buttons.
class CRecordingTarget : public ICommandTarget
{
public:
    // Records the command and reports it as handled, so the test can compare exactly which ids
    // arrived and in what order.
    bool OnCommand(uint32_t id) override
    {
        run.push_back(id);
        return true;
    }
    // Answers only for ids given a state in the test. Any other id gets false and its state is
    // left as it was.
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override
    {
        const auto it = states.find(id);
        if (it == states.end())
            return false;
        state = it->second;
        return true;
    }
    std::vector<uint32_t> run;
    std::map<uint32_t, TCommandState> states;
};

TEST_F(StudyDialog, TheApplicationsCommandsOfTheCaseMapPageGoThroughTheRouter)
{
    CCommandRouter router;
    CRecordingTarget application;
    router.SetTarget(CCommandRouter::kSlotApplication, &application);
    // The first flag is enabled and the second checked, so 32903 should appear enabled and
    // pressed, 32874 disabled, and 32952 enabled but not pressed.
    application.states = {{32903, {true, true}}, {32874, {false, false}}, {32952, {true, false}}};
    // Built here and not through Open, because this dialog needs the router.
    dialog = new COptCenterDlg(doc, &router, nullptr);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(dialog->SetActivePage(COptCenterDlg::kCaseMapPage));
    COptCenterTaskPage& page = dialog->GetTaskPage();
    // The main frame's idle pass.
    static_cast<IFrameIdleUi&>(*dialog).UpdateCommandUi(router);
    EXPECT_TRUE(IsDlgItemEnabled(&page, ID_VIEW_CONVERGENCE_MONITOR));
    EXPECT_TRUE(page.GetDlgItemAs<QAbstractButton>(ID_VIEW_CONVERGENCE_MONITOR)->isChecked());
    EXPECT_FALSE(IsDlgItemEnabled(&page, ID_SOLVE_YIELD));
    EXPECT_TRUE(IsDlgItemEnabled(&page, ID_SOLVE_SERVERS));
    application.states[32952] = {false, false}; // a network run holds the servers
    // The page has no notice of the changed state by itself. The buttons follow when the idle pass
    // asks the router again.
    static_cast<IFrameIdleUi&>(*dialog).UpdateCommandUi(router);
    EXPECT_FALSE(IsDlgItemEnabled(&page, ID_SOLVE_SERVERS));
    Click(page, ID_VIEW_CONVERGENCE_MONITOR);
    // Exactly one command must arrive, so the click is neither lost nor sent twice.
    EXPECT_EQ(application.run, std::vector<uint32_t>{32903});
    // Help opens the guide at the study's section.
    CRecordedHelp help;
    Click(*dialog, COptCenterDlg::kHelp);
    EXPECT_EQ(help.opened, QStringList{QStringLiteral("index.html#parameters")});
    // Nothing was posted to the application object, so the command reached its target through the
    // router alone.
    EXPECT_TRUE(app.posted.empty());
}

} // namespace
