// The study dialog driven as the user drives it against the stand-in solver: Build Map, Start,
// the rows going through their states to their results, the best case marked, and the session
// taken back by one Undo after the dialog closed.
#include "solver/SolverRunsSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "document/ProjectSettings.h"
#include "document/UndoStore.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ParamTypes.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/OptCenterTaskPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTreeWidget>

#include <set>

using namespace fxtest;

namespace {

using TPage = COptCenterTaskPage;

// Fixture for whole runs: a saved document with quick solver settings, a way to define a study,
// and a dialog that opens on the Case Map page.
class StudyDialogEndToEnd : public SolverRunsTest
{
protected:
    StudyDialogEndToEnd()
    {
        m_app.SetUndoDepth(100);
        CSolverSettings* settings = m_doc.GetSolverSettings();
        // A loose precision and at most 200 iterations keep the solver runs short.
        settings->m_dConvergencePrecision = 0.05;
        settings->m_nMaxIterations = 200;
        // A constructor cannot use the ASSERT macros, as they return from the function, so a
        // failed save is recorded and the test goes on.
        EXPECT_TRUE(m_doc.DoSave(m_path));
        m_doc.ResetUndoStore();
        COptCenterDlg::SetRememberedPage(COptCenterDlg::kCaseMapPage);
    }
    ~StudyDialogEndToEnd() override
    {
        // The QPointer is null if the dialog has already deleted itself, and deleting null does
        // nothing.
        delete m_dialog.data();
        // Objects marked with deleteLater are destroyed now, while the document and application of
        // the base class still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The remembered page is static and would otherwise decide where the dialog opens in the
        // next test.
        COptCenterDlg::SetRememberedPage(0);
    }
    COptCenter& Study() { return *dynamic_cast<COptCenter*>(m_doc.GetOptCenter()); }
    // The local reference ends on return, so the plain pointer handed back relies on the library
    // holding the parameter.
    CCmdParameter* AddParam(const char* name, std::initializer_list<double> values)
    {
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName(QString::fromLatin1(name));
        p->SetQuantity(9);
        for (double v : values)
            p->AddValue(v);
        dynamic_cast<CCmdParametersLib*>(m_doc.GetCmdParametersLib())->Insert(p.Get(), nullptr, false);
        return p.Get();
    }
    // The block's X position over the values, its maximum temperature minimised.
    void Define(std::initializer_list<double> values)
    {
        COptCaseInstance* row = Study().InsertCaseInstance(-1, nullptr);
        row->SetObject(m_doc.block);
        row->SetParamType(kParamPositionX);
        row->SetParameter(AddParam("X", values));
        CObjFuncInstance* objective = Study().InsertObjFuncInstance(-1, nullptr);
        objective->SetObject(m_doc.block);
        objective->SetKind(kObjFuncMaxTemperature);
        ASSERT_TRUE(m_doc.DoSave(m_path));
        // The definition is saved and the undo store reset, so the rows made here do not count as
        // steps of the later session.
        m_doc.ResetUndoStore();
    }
    TPage& Open()
    {
        m_dialog = new COptCenterDlg(m_doc, nullptr, nullptr);
        EXPECT_TRUE(m_dialog->CreateModeless());
        // Makes the dialog the active window, as it would be when a user works in it.
        QApplication::setActiveWindow(m_dialog);
        return m_dialog->GetTaskPage();
    }
    // Start, then every state each row showed until the study ended.
    std::vector<std::set<int>> RunToEnd(TPage& page)
    {
        // One set per case, sized from the list as it is before Start. The map must therefore be
        // built first, or there would be nothing to record into.
        std::vector<std::set<int>> seen(size_t(page.GetList()->topLevelItemCount()));
        // The closing message appears while the test is waiting, so its answer has to be ready
        // before Start.
        m_prompt.QueueAnswer(IDOK, "Optimization completed");
        Click(page, TPage::kStart);
        EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kStop));
        EXPECT_FALSE(IsDlgItemEnabled(&page, TPage::kStart));
        // The condition also does the recording: whenever it is evaluated, it notes the state
        // every row shows at that moment. A state that came and went between two evaluations would
        // not be noted.
        const bool ended = WaitUntil(
            [&] {
                for (int r = 0; r < page.GetList()->topLevelItemCount() && size_t(r) < seen.size(); ++r) {
                    const QTreeWidgetItem* item = page.GetList()->topLevelItem(r);
                    // The first role holds the case number and the next one its state. Indexing by
                    // case number keeps the record right even if the rows stand in another order.
                    seen[size_t(item->data(0, Qt::UserRole).toInt())].insert(item->data(0, Qt::UserRole + 1).toInt());
                }
                // Both the study and the application's flag must have ended, because the dialog
                // refuses to close while the flag is set.
                return !Study().IsRunning() && !m_app.IsOptimizationRunning();
            },
            600000);
        EXPECT_TRUE(ended) << "the study did not end";
        return seen;
    }

    CScriptedModalRunner m_runner;
    QPointer<COptCenterDlg> m_dialog;
};

TEST_F(StudyDialogEndToEnd, ParametricCasesSolveInTurnAndStartComesBack)
{
    // Switched off so that the run solves the model as defined, without changing close lines
    // first.
    Study().SetFixCloseLines(0);
    Define({0.2, 0.3});
    TPage& page = Open();
    Click(page, TPage::kBuildMap);
    // One parameter with the two values 0.2 and 0.3 gives two cases, one for each value.
    ASSERT_EQ(page.GetList()->topLevelItemCount(), 2);
    EXPECT_TRUE(page.GetDetailsEdit()->toPlainText().contains("Case Definition"))
        << page.GetDetailsEdit()->toPlainText().toStdString();
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kStart));

    const std::vector<std::set<int>> seen = RunToEnd(page);
    for (size_t i = 0; i < seen.size(); ++i) {
        // Seeing both states shows that the row was updated during the run and did not just jump
        // to its result at the end.
        EXPECT_TRUE(seen[i].count(kCaseSolving)) << i;
        EXPECT_TRUE(seen[i].count(kCaseSolved)) << i;
        const QTreeWidgetItem* item = page.FindRow(int32_t(i));
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), kCaseSolved);
        EXPECT_EQ(item->text(1), "Locally");
        EXPECT_NE(item->text(3), "(undefined)") << i; // the maximum temperature came back
        bool number = false;
        // The cell must hold a number, as some other text would also differ from (undefined).
        item->text(3).trimmed().toDouble(&number);
        EXPECT_TRUE(number) << item->text(3).toStdString();
    }
    // After the run the buttons are back as they were before it, so another run can be started
    // without reopening the dialog.
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kStart));
    EXPECT_FALSE(IsDlgItemEnabled(&page, TPage::kStop));
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kNetwork));
}

TEST_F(StudyDialogEndToEnd, TheBestCaseOfTheSearchIsRedOnYellow)
{
    Study().SetMethod(COptCenter::kOptimisationStudy);
    Study().SetCasesPerParameter(2);
    Study().SetSearchPrecision(0.1);
    Study().SetFixCloseLines(0);
    Define({0.1, 0.5});
    TPage& page = Open();
    Click(page, TPage::kBuildMap);
    ASSERT_EQ(page.GetList()->topLevelItemCount(), 2);
    // The block's centre (its position + 0.2 m) is best at x 0.55: position 0.35.
    CEnvScope knob("FX_SOLVER_OBJFUNC_PARABOLOID", "0.55,0.45,0.5");
    RunToEnd(page);
    const int32_t best = Study().GetBestCase();
    // A negative index would mean that the search found no best case, and there would be no row to
    // look up.
    ASSERT_GE(best, 0);
    QTreeWidget& list = *page.GetList();
    QTreeWidgetItem* bestRow = page.FindRow(best);
    ASSERT_NE(bestRow, nullptr);
    // The selection is cleared because its highlight would cover the row's own colours, and the
    // row is scrolled into view because only the visible part is grabbed.
    list.clearSelection();
    list.scrollToItem(bestRow);
    const QImage drawn = list.viewport()->grab().toImage();
    const QRect rect = list.visualItemRect(bestRow);
    int yellow = 0, red = 0;
    // Counts exact colours inside the row's rectangle, leaving out the first 20 pixels at the
    // left.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = 20; x < drawn.width(); ++x) {
            yellow += drawn.pixelColor(x, y) == QColor(255, 255, 0);
            red += drawn.pixelColor(x, y) == QColor(255, 0, 0);
        }
    // The background fills a large area, while the thin letters have few pixels of pure red
    // because their edges are blended. That is why the limits are so far apart.
    EXPECT_GT(yellow, 100);
    EXPECT_GT(red, 5);
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        if (list.topLevelItem(r) != bestRow) {
            const QRect other = list.visualItemRect(list.topLevelItem(r));
            // Rows scrolled out of view are not in the image and have no pixels to check.
            if (other.intersects(list.viewport()->rect())) {
                EXPECT_NE(drawn.pixelColor(other.center()), QColor(255, 255, 0)) << r;
            }
        }
}

TEST_F(StudyDialogEndToEnd, OneUndoTakesTheSessionBackAlsoAfterARunThatFixedCloseLines)
{
    // A block whose face lies 1.5 mm from the held block's: the run fixes the close lines first.
    CCompObj* near = AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Near", {0.7015, 0.3, 0.3}, {0.1, 0.1, 0.1});
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    // Resetting after the block is added keeps it out of the count, so one Undo takes back the
    // session and not the block.
    m_doc.ResetUndoStore();
    const int32_t steps = m_doc.GetUndoStore().GetPosition();
    const int32_t iterations = m_doc.GetSolverSettings()->m_nMaxIterations;
    const double threshold = m_doc.GetProjectSettings()->m_dCloseSpacingThreshold;

    TPage& page = Open();
    ASSERT_TRUE(m_dialog->SetActivePage(COptCenterDlg::kStudyTypePage));
    COptCenterMethodPage& method = m_dialog->GetMethodPage();
    method.GetDlgItemAs<QLineEdit>(COptCenterMethodPage::kMaxIterations)->setText("150");
    // The gap of 0.0015 m is below this threshold of 0.004 m, so the two faces count as close
    // lines.
    method.GetDlgItemAs<QLineEdit>(COptCenterMethodPage::kThreshold)->setText("0.004");
    // A click toggles the option, so it is made only when the option is still off.
    if (!m_dialog->GetStudy().GetFixCloseLines())
        Click(method, COptCenterMethodPage::kFixAutomatically);
    // The definition as the pages would make it.
    COptCaseInstance* row = Study().InsertCaseInstance(-1, nullptr);
    // The rows are made directly on the study, but while the dialog is open, so they belong to the
    // session that Undo takes back.
    row->SetObject(near);
    row->SetParamType(kParamPositionY);
    row->SetParameter(AddParam("Y", {0.35}));
    CObjFuncInstance* objective = Study().InsertObjFuncInstance(-1, nullptr);
    objective->SetObject(m_doc.block);
    objective->SetKind(kObjFuncMaxTemperature);
    // Leaving the Study Type page writes the typed settings, which the next check confirms before
    // the build.
    ASSERT_TRUE(m_dialog->SetActivePage(COptCenterDlg::kCaseMapPage));
    EXPECT_EQ(m_doc.GetSolverSettings()->m_nMaxIterations, 150);
    Click(page, TPage::kBuildMap);
    // A single value, 0.35, gives a single case, so the test needs only one solved run.
    ASSERT_EQ(Study().GetCaseCount(), 1);
    RunToEnd(page);
    EXPECT_EQ(Study().GetCase(0)->state, kCaseSolved);
    ASSERT_TRUE(m_dialog->close());
    // The closed dialog waits for its deferred deletion. Sending that event here lets the null
    // check prove that the dialog is gone before the undo step is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m_dialog.isNull());

    // Settings, rows, case map and the run with its fixed lines must together add a single step.
    EXPECT_EQ(m_doc.GetUndoStore().GetPosition(), steps + 1);
    m_doc.OnEditUndo();
    EXPECT_EQ(Study().GetCaseInstanceCount(), 0);
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 0);
    EXPECT_EQ(Study().GetCaseCount(), 0);
    // The 150 iterations and the 0.004 threshold typed above must both give way to the values read
    // before the dialog opened.
    EXPECT_EQ(m_doc.GetSolverSettings()->m_nMaxIterations, iterations);
    EXPECT_DOUBLE_EQ(m_doc.GetProjectSettings()->m_dCloseSpacingThreshold, threshold);
}

} // namespace
