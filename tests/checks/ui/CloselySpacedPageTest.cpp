// The Closely Spaced page: its rows and their order, the objects at each line, the threshold as
// an undoable edit, the fixes (one undo step each, the tolerance dialog, the closing messages),
// copies that outlive the store's findings, and the way to an editable line.
#include "ModelCheckTestSupport.h"

#include "checks/ui/AnchorTolUpdateDlg.h"
#include "checks/ui/ModelErrorsCSpcPage.h"
#include "document/ProjectSettings.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "grid/GridUi.h"
#include "model/kinds/ObjKinds.h"
#include "grid/SolverGrid.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using Page = CModelErrorsCSpcPage;

// Picks the unit by its name, since its index is not fixed here. A name that no unit has leaves
// the current choice as it was.
void SelectLengthUnit(CUnitsTable& units, const char* name)
{
    CUnitsQuantity* length = units.GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (length->GetUnit(i)->m_name == QLatin1String(name))
            length->SetCurrentIndex(i);
}

// Reads the cells as shown, from the top row down, so the result depends on the current sort order
// and length unit.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QStringList Entries(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class CloselySpacedPage : public ModelCheckFixture
{
protected:
    // Distances of a millimetre or two read best in mm, so the expected texts are in mm while the
    // model stays in metres. 1024 is the check that OpenPage opens, and it has to be on for its
    // findings to be listed.
    CloselySpacedPage()
    {
        SelectLengthUnit(*app.GetUnitsTable(), "mm");
        doc.Store().SetOn(1024, 1);
    }
    // Puts the length unit back to metres. This body runs before the base fixture is torn down.
    ~CloselySpacedPage() override { SelectLengthUnit(*app.GetUnitsTable(), "m"); }

    // The dialog open on the page.
    Page& OpenPage()
    {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so need a
        // void function. The cast below is unchecked and relies on entry 1024 being this page.
        EXPECT_NE(Open(), nullptr);
        EXPECT_TRUE(ClickLabel(1024));
        return static_cast<Page&>(*dialog->GetPage(Entry(1024)));
    }
    // Fetched anew at each call, so a check after an undo reads the settings as they then stand.
    CGridGenSettings& Room() { return doc.GridSettings(doc.GetPackage()); }
    QString RoomName() { return doc.GetPackageRoot()->GetName(); }
    // A finding of the store, as the check would leave it.
    void AddWarning(const QString& zone, int axis, double line1, double line2, int source)
    {
        // The store takes over the finding and deletes it when its errors are cleared, so the
        // pointer must not be kept. The lines are in metres, and one text serves as both path and
        // name of the zone. The tests pass source 1 where the lines are editable grid lines and 0
        // elsewhere.
        auto* w = new CCloseSpcWarning;
        w->zonePath = zone;
        w->zoneName = zone;
        w->axis = axis;
        w->line1 = line1;
        w->line2 = line2;
        w->source = source;
        doc.Store().AddError(w);
    }
    void SelectRow(Page& page, int row)
    {
        // A row beyond the end gives a null item, which leaves no row current.
        QTreeWidget* list = page.GetList();
        list->setCurrentItem(list->topLevelItem(row));
    }
};

} // namespace

TEST_F(CloselySpacedPage, ListsTheWarningWithTheObjectsAtEachLine)
{
    AddCloseBlocks();
    Page& page = OpenPage();
    QTreeWidget* list = page.GetList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(Column(list, Page::kColZone), QStringList({RoomName()}));
    EXPECT_EQ(Column(list, Page::kColAxis), QStringList({"X"}));
    EXPECT_EQ(Column(list, Page::kColMin), QStringList({"500"}));
    EXPECT_EQ(Column(list, Page::kColMax), QStringList({"501.5"}));
    EXPECT_EQ(Column(list, Page::kColDistance), QStringList({"1.5"}));
    // Without a selected row there is nothing for Fix Selected to work on; the same button is
    // checked again once the row is selected.
    EXPECT_FALSE(IsDlgItemEnabled(&page, Page::kFixSelected));
    SelectRow(page, 0);
    const QString in = "/" + doc.Interior()->GetName() + "/";
    EXPECT_EQ(Entries(page.GetDlgItemAs<QListWidget>(Page::kLowerList)), QStringList({in + "A"}));
    EXPECT_EQ(Entries(page.GetDlgItemAs<QListWidget>(Page::kUpperList)), QStringList({in + "B"}));
    // The ampersand marks the keyboard mnemonic and is part of the text that is read back.
    EXPECT_EQ(page.GetDlgItemText(Page::kLowerLabel), "Mi&n Line X: 500");
    EXPECT_EQ(page.GetDlgItemText(Page::kUpperCount), "1");
    EXPECT_TRUE(IsDlgItemEnabled(&page, Page::kFixSelected));
    // A double click selects the object.
    auto* upper = page.GetDlgItemAs<QListWidget>(Page::kUpperList);
    upper->setCurrentRow(0);
    // The signal is raised directly, so the test needs no mouse position or visible list.
    emit upper->itemDoubleClicked(upper->item(0));
    EXPECT_EQ(doc.GetCurrentNode()->GetName(), "B");
}

TEST_F(CloselySpacedPage, RowsSortByEachColumnBothWays)
{
    Page& page = OpenPage();
    // Cleared after the page is open, so that findings already in the store do not mix with the
    // three added here. The page shows the new ones only after Refresh.
    doc.Store().ClearErrors();
    AddWarning("b", 1, 0.30, 0.3004, 0);
    AddWarning("C", 0, 0.10, 0.1001, 0);
    AddWarning("a", 2, 0.20, 0.2009, 0);
    page.Refresh();
    // The order holds the findings' indices as added, b = 0, C = 1 and a = 2, from the top row
    // down. Before a header click it is the order of adding.
    EXPECT_EQ(page.RowOrder(), (std::vector<int>{0, 1, 2}));
    const struct
    {
        int column;
        // For the distance column the gaps are 0.4 mm for finding 0, 0.1 mm for 1 and 0.9 mm for
        // 2, so the ascending order is 1, 0, 2.
        std::vector<int> ascending;
    } rows[] = {
        {Page::kColZone, {2, 0, 1}},     // a, b, C: without case
        {Page::kColAxis, {1, 0, 2}},     // X, Y, Z
        {Page::kColMin, {1, 2, 0}},      // 0.1, 0.2, 0.3
        {Page::kColMax, {1, 2, 0}},
        {Page::kColDistance, {1, 0, 2}}, // 0.1, 0.4, 0.9 mm
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.column);
        // The first click on a new column sorts upwards and the second turns the order round. Each
        // pass ends descending, so the next also shows that a new column starts ascending again.
        page.OnHeaderClick(row.column);
        EXPECT_EQ(page.RowOrder(), row.ascending);
        page.OnHeaderClick(row.column);
        EXPECT_EQ(page.RowOrder(), std::vector<int>(row.ascending.rbegin(), row.ascending.rend()));
    }
    // The order stays through a refresh.
    page.Refresh();
    // The last column clicked was the distance, left descending: 0.9, 0.4, 0.1 mm, which is 2, 0,
    // 1.
    EXPECT_EQ(page.RowOrder(), (std::vector<int>{2, 0, 1}));
}

TEST_F(CloselySpacedPage, ShortDistancesShowTwoDigits)
{
    // In metres the gaps become very small numbers, 0.00005 and 0.0001, which a fixed number of
    // decimals could show as zero.
    SelectLengthUnit(*app.GetUnitsTable(), "m");
    Page& page = OpenPage();
    doc.Store().ClearErrors();
    AddWarning("z", 0, 0.2, 0.20005, 0);
    AddWarning("z", 0, 0.3, 0.3001, 0);
    page.Refresh();
    const QStringList distances = Column(page.GetList(), Page::kColDistance);
    ASSERT_EQ(distances.size(), 2);
    EXPECT_EQ(distances[0], "5e-05");
    // Only the first six characters count: the difference of two doubles is not exactly 0.0001, so
    // a further digit may follow.
    EXPECT_EQ(distances[1].left(6), "0.0001");
}

TEST_F(CloselySpacedPage, FixAllRaisesTheToleranceAsOneUndoStep)
{
    AddCloseBlocks();
    Page& page = OpenPage();
    ASSERT_EQ(page.GetList()->topLevelItemCount(), 1);
    QStringList suggested;
    // The answer is queued before the click, because the dialog opens and closes within the click.
    runner.QueueDialog([&](CDialogBase& confirm) {
        EXPECT_EQ(confirm.windowTitle(), "Fix Closely Spaced Grids");
        const auto* list = confirm.GetDlgItemAs<QTreeWidget>(CAnchorTolUpdateDlg::kList);
        suggested = Column(list, 0) + Column(list, 1);
        Click(confirm, IDC_OK);
    });
    prompt.QueueAnswer(IDOK); // whatever remains is the user's to remove
    // Counted just before the click, so the check below measures the fix alone.
    const int steps = UndoSteps();
    Click(page, Page::kFixAll);
    // The lines at 500 and 501.5 mm need 1.5 mm in X. The zeros stand for Y and Z, where nothing
    // is to be raised.
    EXPECT_EQ(suggested, QStringList({RoomName(), "(1.5, 0, 0) mm"}));
    EXPECT_NEAR(Room().m_dAnchorTolerance[0], 0.0015, 1e-12);
    EXPECT_EQ(Room().m_dAnchorTolerance[1], 0.001);
    // With X at 1.5 mm and Y still at 1 mm the tolerance can no longer be one value for the three
    // axes, so the fix switches the flag off. The undo has to bring back both the value and the
    // flag.
    EXPECT_EQ(Room().m_bAnchorToleranceIsotropic, 0);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(Room().m_dAnchorTolerance[0], 0.001);
    EXPECT_EQ(Room().m_bAnchorToleranceIsotropic, 1);
}

TEST_F(CloselySpacedPage, CancelInTheToleranceDialogChangesNothing)
{
    AddCloseBlocks();
    Page& page = OpenPage();
    runner.QueueDialog([](CDialogBase& confirm) { Click(confirm, IDC_CANCEL); });
    Click(page, Page::kFixAll);
    EXPECT_EQ(Room().m_dAnchorTolerance[0], 0.001);
    // A cancelled fix must not leave an empty undo step or mark the project as changed.
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CloselySpacedPage, NothingToRaiseLeavesTheRemainingWarningsToTheUser)
{
    Room().m_bDoNotJoinComponents = 0;
    Page& page = OpenPage();
    doc.Store().ClearErrors();
    // At 0.5 mm the gap already lies within the tolerance of 1 mm, so there is nothing to propose.
    // No dialog answer is queued: the click goes straight to the message.
    AddWarning(RoomName(), 0, 0.2, 0.2005, 0); // half a millimetre against a tolerance of one
    page.Refresh();
    prompt.QueueAnswer(IDOK, "Remaining warnings have to be removed manually.");
    Click(page, Page::kFixAll);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(CloselySpacedPage, FixSelectedProposesTheOneAxisOfItsRowAndSaysNothingAfter)
{
    AddCloseBlocks();
    Page& page = OpenPage();
    SelectRow(page, 0);
    int rows = 0;
    QString gaps;
    runner.QueueDialog([&](CDialogBase& confirm) {
        const auto* list = confirm.GetDlgItemAs<QTreeWidget>(CAnchorTolUpdateDlg::kList);
        rows = list->topLevelItemCount();
        gaps = list->topLevelItem(0)->text(1);
        Click(confirm, IDC_OK);
    });
    // Unlike in the Fix All tests, no prompt answer is queued, since this button ends without a
    // closing message.
    Click(page, Page::kFixSelected);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(gaps, "(1.5, 0, 0) mm");
    // The tolerance becomes the gap itself, 0.0015 m. It is compared with a small margin because
    // it comes from subtracting two coordinates.
    EXPECT_NEAR(Room().m_dAnchorTolerance[0], 0.0015, 1e-12);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(CloselySpacedPage, TheThresholdIsAnUndoableEditOfTheProject)
{
    Page& page = OpenPage();
    // The field works in metres even though the fixture shows lengths in mm: the typed 0.003 is
    // stored as 0.003.
    TypeText(page, Page::kThreshold, "0.003");
    Click(*dialog, CModelErrorsDlg::kUpdate);
    EXPECT_EQ(doc.GetProjectSettings()->m_dCloseSpacingThreshold, 0.003);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    // 0.002 is the value before the edit, so the undo must return to it and the redo to 0.003.
    EXPECT_EQ(doc.GetProjectSettings()->m_dCloseSpacingThreshold, 0.002);
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetProjectSettings()->m_dCloseSpacingThreshold, 0.003);
    const struct
    {
        const char* text;
        const char* message;
    } refusals[] = {{"0.2", "Please enter a number less than or equal to 0.1."},
                    {"0", "Please enter a number greater than or equal to 1e-07."},
                    {"x", "Please enter a number"}};
    // The allowed range is 1e-07 to 0.1: 0.2 lies above it, 0 below it, and "x" is not a number at
    // all. Each refusal shows its message and makes ApplySettings return false.
    for (const auto& r : refusals) {
        TypeText(page, Page::kThreshold, r.text);
        prompt.QueueAnswer(IDOK, r.message);
        EXPECT_FALSE(page.ApplySettings()) << r.text;
    }
}

TEST_F(CloselySpacedPage, ARowReadsItsCopyAfterTheStoreCheckedAgain)
{
    AddCloseBlocks();
    Page& page = OpenPage();
    SelectRow(page, 0);
    // The store deletes its findings at each run; the page's row stays readable.
    doc.Store().ClearErrors();
    // The finding behind the row is gone by now, so filling the labels again works only from the
    // page's own copy.
    page.ShowSelection();
    EXPECT_EQ(page.GetDlgItemText(Page::kLowerLabel), "Mi&n Line X: 500");
    EXPECT_EQ(page.GetFixes().GetWarnings().front().line2, 0.5015);
}

TEST_F(CloselySpacedPage, AnEditableLineDoubleClickedShowsItInGridMode)
{
    // The grid has to be generated first, since the main grid fetched next is taken from it as it
    // stands.
    doc.Pipeline().GetSolverGrid(true);
    CSolverGrid* grid = doc.Pipeline().GetMainGrid(false);
    ASSERT_NE(grid, nullptr);
    // User lines go into a grid that is no longer automatic. A result below zero from AddUserLine
    // would mean that the line was not added.
    grid->SetAutomatic(false);
    ASSERT_GE(grid->AddUserLine(0, 0.3), 0);
    ASSERT_GE(grid->AddUserLine(0, 0.302), 0);
    grid->StoreUserLines();
    Page& page = OpenPage();
    doc.Store().ClearErrors();
    // No object has a face at 0.3 or 0.302, so the marker text stands in the list where an
    // object's path would be.
    AddWarning(RoomName(), 0, 0.3, 0.302, 1);
    page.Refresh();
    SelectRow(page, 0);
    auto* upper = page.GetDlgItemAs<QListWidget>(Page::kUpperList);
    ASSERT_EQ(Entries(upper), QStringList({"Editable Grid Line"}));
    // The marker is not counted as an object, so the count is 0 although the list has one entry.
    EXPECT_EQ(page.GetDlgItemText(Page::kUpperCount), "0");
    upper->setCurrentRow(0);
    emit upper->itemDoubleClicked(upper->item(0));
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeGrid);
    CGridUi* ui = GetGridUi(doc);
    ASSERT_NE(ui, nullptr);
    const TGridLineRef line = ui->GetSelectedLine();
    EXPECT_EQ(line.axis, 0);
    // The double click was in the upper list, so the line at 0.302 must be selected and not the
    // one at 0.3. Without a coordinate the -1 makes the check fail.
    EXPECT_DOUBLE_EQ(ui->GetLineCoordinate(line.axis, line.index).value_or(-1), 0.302);
}

TEST_F(CloselySpacedPage, AnObjectNamedLikeTheMarkerIsStillAnObject)
{
    // This block runs in X from 0.2 to 0.5 and B starts at 0.5015. The gap of 1.5 mm is below the
    // threshold of 2 mm, so the two faces make a finding.
    AddComp(doc.Interior(), kKindSBL, "Editable Grid Line", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
    AddComp(doc.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
    doc.Changed();
    Page& page = OpenPage();
    SelectRow(page, 0);
    auto* lower = page.GetDlgItemAs<QListWidget>(Page::kLowerList);
    ASSERT_EQ(lower->count(), 1);
    lower->setCurrentRow(0);
    emit lower->itemDoubleClicked(lower->item(0));
    // The entry must be told from the marker by something other than its text: here the double
    // click selects the object and does not enter grid mode.
    EXPECT_EQ(doc.GetCurrentNode()->GetName(), "Editable Grid Line");
    EXPECT_NE(doc.GetMode(), CFernixDoc::kModeGrid);
}

TEST_F(CloselySpacedPage, ALineRemovedAndTolerancesRaisedAreOneUndoStep)
{
    AddCloseBlocks();
    doc.Pipeline().GetSolverGrid(true);
    CSolverGrid* grid = doc.Pipeline().GetMainGrid(false);
    ASSERT_NE(grid, nullptr);
    grid->SetAutomatic(false);
    // Two lines 2 mm apart in the widest cell of y.
    const CGridNodesArray& lines = grid->GetAxis(1);
    double low = 0.0;
    double widest = 0.0;
    // Each wider cell replaces the one before, so low ends up a third of the way into the widest.
    // This keeps the new pair away from existing lines, as long as two thirds of that cell are
    // more than 2 mm.
    for (int32_t i = 0; i + 1 < lines.GetCount(); ++i)
        if (lines.GetCoord(i + 1) - lines.GetCoord(i) > widest) {
            widest = lines.GetCoord(i + 1) - lines.GetCoord(i);
            low = lines.GetCoord(i) + widest / 3;
        }
    ASSERT_GE(grid->AddUserLine(1, low), 0);
    ASSERT_GE(grid->AddUserLine(1, low + 0.002), 0);
    grid->StoreUserLines();
    // Drops the steps made while preparing the grid, so that the single step counted later is the
    // fix.
    doc.ResetUndoStore();
    Page& page = OpenPage();
    // The store is not cleared first here: the X finding of the two blocks has to stay beside this
    // Y finding, so that one click both removes a line and raises a tolerance.
    AddWarning(RoomName(), 1, low, low + 0.002, 1);
    page.Refresh();
    const auto editable = [this] {
        int count = 0;
        // The grid is looked up at each call, because the fix and the undo may replace it and a
        // kept pointer would go stale.
        const CGridNodesArray& y = doc.Pipeline().GetMainGrid(false)->GetAxis(1);
        for (int32_t i = 0; i < y.GetCount(); ++i)
            count += y.GetNode(i)->IsKind(kGridNodeEditable) ? 1 : 0;
        return count;
    };
    const int before = editable();
    runner.QueueDialog([](CDialogBase& confirm) { Click(confirm, IDC_OK); });
    prompt.QueueAnswer(IDOK);
    Click(page, Page::kFixAll);
    // Removing one line of the pair is enough to end the closeness; the other stays.
    EXPECT_EQ(editable(), before - 1);
    EXPECT_NEAR(Room().m_dAnchorTolerance[0], 0.0015, 1e-12);
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    // The grid is generated again before counting, since the lambda uses the main grid without a
    // null check.
    doc.Pipeline().GetSolverGrid(true);
    EXPECT_EQ(editable(), before);
    EXPECT_EQ(Room().m_dAnchorTolerance[0], 0.001);
}
