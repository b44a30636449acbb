// The three definition pages: the grid built from the study, rows added and removed, the cell
// editors and what each end changes in the study and its case map, the units menu, the greyed
// Constraints page, the parameter list with "New Parameter...", the numbers shown, the object
// path tip and the column widths.
#include "studies/ui/OptCenterTestSupport.h"

#include "dialogs/MonitorProbeTip.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/NodeTree.h"
#include "studies/ui/CmdParametersDlg.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <cfloat>
#include <functional>

using namespace fxtest;

namespace {

struct DefinitionPages : OptCenterTest
{
    using PageOf = std::function<COptCenterDefPage&(COptCenterDlg&)>;
    // Pairs a tab with the study list behind it. The row count is a function, so it is read afresh
    // after each action and comes from the study, not from the grid.
    struct TPageRow
    {
        const char* name;
        int index;
        std::function<int()> rows;
    };
    std::vector<TPageRow> Pages()
    {
        return {{"Parameterization", COptCenterDlg::kParameterizationPage, [this] { return Study().GetCaseInstanceCount(); }},
                {"Objective Function", COptCenterDlg::kObjectivePage, [this] { return Study().GetObjFuncInstanceCount(); }},
                {"Constraints", COptCenterDlg::kConstraintsPage, [this] { return Study().GetConstraintInstanceCount(); }}};
    }
    COptCenterDefPage& ShowPage(int index) { return Show<COptCenterDefPage>(index); }
    // Two cases from a parametric map over the block's X position.
    void BuildMap()
    {
        ASSERT_TRUE(doc.DoSave(temp.filePath("Board.hqd")));
        Study().SetCasesPerParameter(2);
        // One parameter at two cases per parameter gives the two cases asserted below.
        AddCaseRow(block, kParamPositionX, AddParam("X", CUnitsTable::qLength, {0.1, 0.3}));
        Study().BuildCaseMap();
        ASSERT_EQ(Study().GetCaseCount(), 2);
        // Tests about a stale map mean something only if it starts up to date. A failed ASSERT
        // returns from this helper alone, not from the test.
        ASSERT_TRUE(Study().IsMapUpToDate());
    }
};

TEST_F(DefinitionPages, AnEmptyStudyShowsTheHeadersAndInsertStartsTheFirstRow)
{
    // The Constraints page accepts input only for an optimisation study, and the loop works all
    // three pages.
    Study().SetMethod(COptCenter::kOptimisationStudy);
    COptCenterDlg& d = Open();
    // Listed in the order of Pages(), since p simply advances with the loop.
    const QStringList headers[] = {{"Fernix Object", "Property", "Parameter"},
                                   {"Fernix Object", "Objective Function", "Type", "Weight"},
                                   {"Fernix Object", "Constraint Function", "Constraint Type", "Constraint Value",
                                    "Units"}};
    int p = 0;
    for (const TPageRow& page : Pages()) {
        SCOPED_TRACE(page.name);
        COptCenterDefPage& shown = ShowPage(page.index);
        EXPECT_EQ(d.GetTabWidget()->tabText(page.index), page.name);
        EXPECT_EQ(shown.GetGrid()->GetRows(), 1);
        EXPECT_EQ(Line(shown, 0), headers[p++]);
        EXPECT_TRUE(shown.GetStatusLine()->GetText().isEmpty());
        // Only the header line exists, so each of the three ways to remove must leave it in place
        // and the study unchanged.
        QTest::keyClick(shown.GetGrid(), Qt::Key_Delete);
        Click(shown, shown.GetLayout().removeId);
        Click(shown, shown.GetLayout().removeAllId); // asks nothing: nothing to remove
        EXPECT_EQ(page.rows(), 0);
        // The flag is cleared just before the key, so the check below concerns Insert alone: an
        // unfinished row does not mark the document.
        doc.SetModifiedFlag(false);
        QTest::keyClick(shown.GetGrid(), Qt::Key_Insert);
        EXPECT_EQ(page.rows(), 1);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(shown.GetGrid()->GetRows(), 2);
        // The leading blanks belong to the cell's text in the object column.
        EXPECT_EQ(Line(shown, 1)[0], "      (undefined)");
        EXPECT_EQ(shown.GetStatusLine()->GetText(), page.index == COptCenterDlg::kParameterizationPage
                                                        ? "Parameterized Object not selected"
                                                        : "Object not selected");
    }
}

TEST_F(DefinitionPages, InsertWaitsForTheLastRowToBeComplete)
{
    COptCenterDlg& d = Open();
    (void)d;
    auto& page = ShowPage(COptCenterDlg::kObjectivePage);
    // The first Insert adds a row without an object. The second must add nothing, because a new
    // row is allowed only once the last one is complete.
    QTest::keyClick(page.GetGrid(), Qt::Key_Insert);
    QTest::keyClick(page.GetGrid(), Qt::Key_Insert); // the first row has no object yet
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 1);
    EXPECT_EQ(page.GetStatusLine()->GetText(), "Object not selected");
    EXPECT_EQ(page.GetGrid()->GetCellForeColor(1, 0), QColor(255, 0, 0));
    // The pick is queued first, because the cell's picker asks for its answer as soon as it opens.
    QueuePick({block});
    PickCell(page, 1);
    // An object alone is not enough; choosing the kind completes the row, which clears the status
    // text and the red colour.
    ChooseCell(page, 1, 1, "Max Temperature");
    EXPECT_TRUE(page.GetStatusLine()->GetText().isEmpty());
    EXPECT_EQ(page.GetGrid()->GetCellForeColor(1, 3), QColor(Qt::black));
    // Starting from column 2 shows that Insert moves the cursor to the object column of the new
    // line and not just one line down.
    page.GetGrid()->SetCurrentCell(1, 2);
    QTest::keyClick(page.GetGrid(), Qt::Key_Insert);
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 2);
    EXPECT_EQ(page.GetGrid()->GetRow(), 2);
    EXPECT_EQ(page.GetGrid()->GetCol(), 0);
}

TEST_F(DefinitionPages, APickedObjectWithoutTheRowsKindLeavesTheKindUndefined)
{
    // A flat block has no volume, so no mass to constrain.
    CCompObj* flat = AddComp(doc.Interior(), kKindSBL, "Flat", {0.6, 0.1, 0.1}, {0.1, 0.1, 0.0});
    // The test rests on this: the constraint is one the block offers and the flat block does not.
    ASSERT_FALSE(flat->HasConstraint(kConstraintTotalMass));
    Study().SetMethod(COptCenter::kOptimisationStudy);
    AddConstraint(block, kConstraintTotalMass, 0, 2.0);
    AddObjective(block, kObjFuncMaxTemperature);
    Open();
    auto& constraints = ShowPage(COptCenterDlg::kConstraintsPage);
    QueuePick({flat});
    PickCell(constraints, 1);
    EXPECT_EQ(Study().GetConstraintInstance(0)->GetObject(), flat);
    // The old kind is dropped rather than kept for an object that cannot supply it; -1 stands for
    // undefined.
    EXPECT_EQ(Study().GetConstraintInstance(0)->GetKind(), -1);
    EXPECT_EQ(Line(constraints, 1).mid(0, 2), (QStringList{"      Flat", "(undefined)"}));
    EXPECT_EQ(constraints.GetStatusLine()->GetText(), "Constraint not selected");
    // An incomplete row is red in its first four columns. The units column keeps its own blue,
    // since it opens a menu.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(constraints.GetGrid()->GetCellForeColor(1, c), QColor(255, 0, 0)) << c;
    }
    EXPECT_EQ(constraints.GetGrid()->GetCellForeColor(1, 4), QColor(0, 0, 255));
    // The kind list of an object lists only what it offers.
    auto* list = dynamic_cast<CInPlaceComboBox*>(Edit(constraints, 1, 1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findData(int(kConstraintTotalMass)), -1);
    EXPECT_GE(list->findData(int(kConstraintMaxPressure)), 0);
    // Escape must not take whichever entry the list happened to show.
    list->EndEdit(CInPlaceComboBox::kEscape);
    EXPECT_EQ(Study().GetConstraintInstance(0)->GetKind(), -1);
}

TEST_F(DefinitionPages, AConstraintsNewKindKeepsTheDigitsInItsOwnUnit)
{
    Study().SetMethod(COptCenter::kOptimisationStudy);
    CUnitsTable& units = *app.GetUnitsTable();
    const QString temperatureUnit = units.GetCurrentUnitName(CUnitsTable::qTemperature);
    // Limits are stored in SI, so 60 in the current temperature unit is converted before it goes
    // in.
    AddConstraint(block, kConstraintMaxTemperature, 0, units.ToSI(CUnitsTable::qTemperature, 60.0));
    Open();
    auto& page = ShowPage(COptCenterDlg::kConstraintsPage);
    EXPECT_EQ(Line(page, 1).mid(1), (QStringList{"Max Temperature", "<=", "60.00000000", temperatureUnit}));
    ChooseCell(page, 1, 1, "Max Pressure");
    const CConstraintInstance& row = *Study().GetConstraintInstance(0);
    EXPECT_EQ(row.GetKind(), kConstraintMaxPressure);
    // The digits stay and the unit changes: 60 is now read in the pressure unit and converted to
    // SI from there. Keeping the stored SI number instead would have shown some other figure.
    EXPECT_DOUBLE_EQ(row.GetLimit(), units.ToSI(CUnitsTable::qPressure, 60.0));
    EXPECT_EQ(Line(page, 1).mid(3), (QStringList{"60.00000000", units.GetCurrentUnitName(CUnitsTable::qPressure)}));
}

TEST_F(DefinitionPages, ValueEditsUpdateTheCasesAndStructureEditsMakeTheMapStale)
{
    Study().SetMethod(COptCenter::kOptimisationStudy);
    AddObjective(block, kObjFuncMaxTemperature, 0, 1.0);
    AddConstraint(block, kConstraintMaxTemperature, 0, 350.0);
    BuildMap();
    Study().SetMethod(COptCenter::kOptimisationStudy);
    Open();
    auto& objective = ShowPage(COptCenterDlg::kObjectivePage);
    auto& constraints = ShowPage(COptCenterDlg::kConstraintsPage);
    // One edit with its two expected effects: whether the existing cases took the new value, and
    // whether the map has to be built again.
    struct Row
    {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> casesFollow;
        bool stale;
    };
    // The parts are looked up at each call, so no pointer is held across an edit. The second case
    // is read, to show that the change goes beyond the first.
    const auto part = [this] { return Study().GetCase(1)->constraintParts[0].get(); };
    const auto func = [this] { return Study().GetCase(1)->funcParts[0].get(); };
    // Relation, limit, sense and weight only change how a result is judged, so they are copied
    // into the existing cases and the map stays valid. Kind and object change what is evaluated,
    // so they make it stale; for these two the case check is simply true. The limit is typed in
    // the display unit but compared as 360 in SI.
    const Row rows[] = {
        {"relation", [&] { Show<COptCenterDefPage>(COptCenterDlg::kConstraintsPage); ChooseCell(constraints, 1, 2, ">="); }, [&] { return part()->relation == 2; }, false},
        {"limit", [&] { Show<COptCenterDefPage>(COptCenterDlg::kConstraintsPage); TypeCell(constraints, 1, 3, QString::number(app.GetUnitsTable()->FromSI(CUnitsTable::qTemperature, 360.0))); },
         [&] { return std::abs(part()->limit - 360.0) < 1e-9; }, false},
        {"sense", [&] { Show<COptCenterDefPage>(COptCenterDlg::kObjectivePage); ChooseCell(objective, 1, 2, "Maximize"); }, [&] { return func()->sense == 1; }, false},
        {"weight", [&] { Show<COptCenterDefPage>(COptCenterDlg::kObjectivePage); TypeCell(objective, 1, 3, "2.5"); }, [&] { return func()->weight == 2.5; }, false},
        {"kind", [&] { Show<COptCenterDefPage>(COptCenterDlg::kConstraintsPage); ChooseCell(constraints, 1, 1, "Min Temperature"); }, [] { return true; }, true},
        {"object", [&] {
             Show<COptCenterDefPage>(COptCenterDlg::kObjectivePage);
             QueuePick({plate});
             PickCell(objective, 1);
         }, [] { return true; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears the mark left by an earlier row, so that each result belongs to its own edit.
        Study().SetMapStale(0);
        row.edit();
        EXPECT_TRUE(row.casesFollow());
        EXPECT_EQ(Study().IsMapUpToDate(), !row.stale);
    }
}

TEST_F(DefinitionPages, DeleteRemovesTheSelectedLinesAndOnlyRemoveMarksTheDocument)
{
    // The weights 0 to 5 serve as labels: what is left in the list tells which lines went.
    for (int i = 0; i < 6; ++i)
        AddObjective(block, kObjFuncMaxTemperature, 0, double(i));
    Open();
    auto& page = ShowPage(COptCenterDlg::kObjectivePage);
    const auto weights = [this] {
        std::vector<double> w;
        for (int32_t i = 0; i < Study().GetObjFuncInstanceCount(); ++i)
            w.push_back(Study().GetObjFuncInstance(i)->GetWeight());
        return w;
    };
    doc.SetModifiedFlag(false);
    page.GetGrid()->SetCurrentCell(5, 1);
    page.GetGrid()->SetSelectionEnd(3, 1);
    QTest::keyClick(page.GetGrid(), Qt::Key_Delete);
    EXPECT_EQ(weights(), (std::vector<double>{0, 1, 5}));
    EXPECT_EQ(page.GetGrid()->GetRows(), 4);
    EXPECT_EQ(Line(page, 3)[3], "5.00"); // the lines below moved up
    // The Delete key leaves the modified flag alone, while the Remove button below sets it.
    EXPECT_FALSE(doc.IsModified());
    page.GetGrid()->SetCurrentCell(1, 1);
    Click(page, COptCenterObjectivePage::kRemove);
    EXPECT_EQ(weights(), (std::vector<double>{1, 5}));
    EXPECT_TRUE(doc.IsModified());
    // Answering No has to keep both remaining rows; only the Yes that follows empties the list.
    prompt.QueueAnswer(IDNO, "Are you sure you want to delete all Items?");
    Click(page, COptCenterObjectivePage::kRemoveAll);
    EXPECT_EQ(weights().size(), 2u);
    prompt.QueueAnswer(IDYES, "Are you sure you want to delete all Items?");
    Click(page, COptCenterObjectivePage::kRemoveAll);
    EXPECT_TRUE(weights().empty());
    EXPECT_EQ(page.GetGrid()->GetRows(), 1);

    // One line: Delete leaves the header alone.
    AddObjective(block, kObjFuncMaxTemperature);
    // The row was added to the study behind the page's back, so the grid has to be loaded again
    // before its line can be selected.
    page.UpdateData(false);
    page.GetGrid()->SetCurrentCell(1, 0);
    QTest::keyClick(page.GetGrid(), Qt::Key_Delete);
    EXPECT_EQ(Study().GetObjFuncInstanceCount(), 0);
    EXPECT_EQ(page.GetGrid()->GetRows(), 1);
}

TEST_F(DefinitionPages, TheUnitsMenuChangesTheProgramsUnitOnlyForAnotherUnit)
{
    Study().SetMethod(COptCenter::kOptimisationStudy);
    CUnitsTable& units = *app.GetUnitsTable();
    CUnitsQuantity& temperature = *units.GetQuantity(CUnitsTable::qTemperature);
    const int current = temperature.GetCurrentIndex();
    const QString currentName = temperature.GetUnit(current)->m_name;
    // Any unit but the current one will do, so the test does not depend on which one is set at the
    // start.
    const int other = current == 0 ? 1 : 0;
    const QString otherName = temperature.GetUnit(other)->m_name;
    AddConstraint(block, kConstraintMaxTemperature, 0, 330.0);
    AddConstraint(plate, kConstraintMinTemperature, 2, 300.0);
    Open();
    auto& page = ShowPage(COptCenterDlg::kConstraintsPage);
    // Choosing the unit that is already current must not announce a change; the counter stays at
    // 0.
    runner.QueueMenuChoice(currentName);
    Edit(page, 1, 4);
    EXPECT_EQ(runner.LastMenuChecked(), currentName);
    EXPECT_EQ(runner.LastMenuItems().size(), temperature.GetUnitCount());
    EXPECT_EQ(app.unitsChanged, 0);
    runner.QueueMenuChoice(otherName);
    Edit(page, 1, 4);
    EXPECT_EQ(temperature.GetCurrentIndex(), other);
    EXPECT_EQ(app.unitsChanged, 1);
    // The unit belongs to the program, not to a row, so both lines must change although the menu
    // was opened on the first. Only the display is converted; the limits keep their SI values.
    for (int line : {1, 2}) {
        const double si = Study().GetConstraintInstance(line - 1)->GetLimit();
        EXPECT_EQ(Line(page, line).mid(3), (QStringList{QString::asprintf("%.8f", units.FromSI(CUnitsTable::qTemperature, si)), otherName}));
    }
    EXPECT_DOUBLE_EQ(Study().GetConstraintInstance(0)->GetLimit(), 330.0);
    // Set back so that the changed unit does not outlast this test.
    temperature.SetCurrentIndex(current);
}

TEST_F(DefinitionPages, TheConstraintsPageIsGreyedForAParametricStudy)
{
    AddConstraint(block, kConstraintMaxTemperature, 0, 330.0);
    COptCenterDlg& d = Open();
    auto& page = ShowPage(COptCenterDlg::kConstraintsPage);
    for (const int id : {int(COptCenterConstraintsPage::kGrid), int(COptCenterConstraintsPage::kAddObject),
                         int(COptCenterConstraintsPage::kRemove), int(COptCenterConstraintsPage::kRemoveAll),
                         COptCenterDefPage::kStatusLine}) {
        EXPECT_FALSE(IsDlgItemEnabled(&page, id)) << id;
    }
    EXPECT_TRUE(page.GetGrid()->IsGreyed());
    // A greyed grid opens no editor, so there is none to return.
    EXPECT_EQ(Edit(page, 1, 2), nullptr);
    // The method is changed inside the running dialog. The page was already built in its greyed
    // state and has to come to life when it is shown again.
    ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kStudyTypePage));
    Click(d.GetMethodPage(), COptCenterMethodPage::kOptimisation);
    ASSERT_TRUE(d.SetActivePage(COptCenterDlg::kConstraintsPage));
    EXPECT_TRUE(IsDlgItemEnabled(&page, COptCenterConstraintsPage::kGrid));
    EXPECT_FALSE(page.GetGrid()->IsGreyed());
    EXPECT_NE(Edit(page, 1, 2), nullptr);
}

TEST_F(DefinitionPages, TheParameterListStartsWithNewParameterAndFollowsRenames)
{
    AddParam("Width", CUnitsTable::qLength, {0.1, 0.2});
    AddParam("Heat", CUnitsTable::qPower, {5});
    AddParam("Offset", CUnitsTable::qLength, {0.3});
    // A row with an object but neither property nor parameter, so that the order of choices can be
    // tested from the start.
    AddCaseRow(block, -1, nullptr);
    Open();
    auto& page = Show<COptCenterParamPage>(COptCenterDlg::kParameterizationPage);
    EXPECT_EQ(Edit(page, 1, 2), nullptr); // no property yet
    // The X position is a length, which decides the entries: Width and Offset fit, Heat is a power
    // and is left out.
    ChooseCell(page, 1, 1, GetParamTypeName(kParamPositionX));
    auto* list = dynamic_cast<CInPlaceComboBox*>(Edit(page, 1, 2));
    ASSERT_NE(list, nullptr);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    EXPECT_EQ(entries, (QStringList{"New Parameter...", "Width", "Offset"})); // lengths only
    list->EndEdit(CInPlaceComboBox::kEscape);

    // "New Parameter...": the parameters dialog in selection mode hands back the new one; the list
    // stays while it runs, whatever focus it loses.
    runner.QueueDialog([&](CDialogBase& base) {
        auto& parameters = static_cast<CCmdParametersDlg&>(base);
        // This body runs while ChooseCell is still under way. The parameters dialog takes the
        // focus from the list, and if that ended the edit, there would be no cell left to receive
        // the chosen parameter.
        EXPECT_TRUE(page.IsParametersDlgRunning());
        EXPECT_FALSE(page.OnComboEditDone(CInPlaceComboBox::kFocusLost, dynamic_cast<CInPlaceComboBox*>(page.Table().GetEditor())));
        QTreeWidget* names = parameters.GetList();
        // The body selects a parameter that already exists; the entry's way back into the cell is
        // the same as for a new one.
        const QList<QTreeWidgetItem*> found = names->findItems("Offset", Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        names->setCurrentItem(found.front());
        found.front()->setSelected(true);
        parameters.OnOK();
    });
    ChooseCell(page, 1, 2, "New Parameter...");
    EXPECT_FALSE(page.IsParametersDlgRunning());
    ASSERT_NE(Study().GetCaseInstance(0)->GetParameter(), nullptr);
    EXPECT_EQ(Study().GetCaseInstance(0)->GetParameter()->GetParamName(), "Offset");
    EXPECT_EQ(Line(page, 1)[2], "Offset");

    // A rename in "Parameter..." shows in the grid.
    runner.QueueDialog([&](CDialogBase& base) {
        // The rename is made on the library's object, and the dialog is then cancelled. The row
        // refers to that object, so only the grid's text is out of date, and it has to be
        // refreshed whatever way the dialog ended.
        Library().FindByName("Offset")->SetParamName("Shift");
        base.OnCancel();
    });
    Click(page, COptCenterParamPage::kParameters);
    EXPECT_EQ(Line(page, 1)[2], "Shift");
}

TEST_F(DefinitionPages, NumbersAreShownInTheirFormatsAndOnlyFiniteOnesAreTaken)
{
    Study().SetMethod(COptCenter::kOptimisationStudy);
    AddObjective(block, kObjFuncMaxTemperature, 0, 1.0);
    AddConstraint(block, kConstraintMaxPressure, 0, 10.0);
    Open();
    auto& objective = ShowPage(COptCenterDlg::kObjectivePage);
    // Negative weights are accepted. The study keeps the number as typed, and only the display is
    // brought to two decimals.
    TypeCell(objective, 1, 3, "-2.5");
    EXPECT_EQ(Study().GetObjFuncInstance(0)->GetWeight(), -2.5);
    EXPECT_EQ(Line(objective, 1)[3], "-2.50");
    // The first two overflow a double, the third is not a number, and the last has text left over
    // after the digits. Both the stored weight and the shown text must survive each.
    for (const char* typed : {"1e400", "-1e400", "nan", "2,5x"}) {
        TypeCell(objective, 1, 3, QString::fromLatin1(typed));
        EXPECT_EQ(Study().GetObjFuncInstance(0)->GetWeight(), -2.5) << typed;
        EXPECT_EQ(Line(objective, 1)[3], "-2.50") << typed;
    }
    auto& constraints = ShowPage(COptCenterDlg::kConstraintsPage);
    const CUnitsTable& units = *app.GetUnitsTable();
    TypeCell(constraints, 1, 3, "1e-3");
    EXPECT_DOUBLE_EQ(Study().GetConstraintInstance(0)->GetLimit(), units.ToSI(CUnitsTable::qPressure, 1e-3));
    // Limits are shown with eight decimals, so 1e-3 appears in plain notation.
    EXPECT_EQ(Line(constraints, 1)[3], "0.00100000");
    TypeCell(constraints, 1, 3, "1e400");
    EXPECT_DOUBLE_EQ(Study().GetConstraintInstance(0)->GetLimit(), units.ToSI(CUnitsTable::qPressure, 1e-3));
}

TEST_F(DefinitionPages, TheTipNamesTheObjectPathOverTheObjectColumn)
{
    AddObjective(block, kObjFuncMaxTemperature);
    AddObjective(nullptr, kObjFuncMaxTemperature);
    Open();
    auto& page = ShowPage(COptCenterDlg::kObjectivePage);
    CGridCtrl& grid = *page.GetGrid();
    CObjectPathTip& tip = *page.GetTip();
    struct Row
    {
        int line;
        int col;
        bool shown;
    };
    for (const Row& row : {Row{1, 0, true}, Row{1, 1, false}, Row{2, 0, false}}) {
        SCOPED_TRACE(row.line * 10 + row.col);
        const QRect cell = grid.GetCellRect(row.line, row.col, grid.viewport());
        const QPoint at = grid.viewport()->mapToGlobal(cell.center());
        // The tip reads the cursor from this function, so the real mouse is not needed. The point
        // is captured by value because the tip keeps the function after this pass has ended.
        tip.SetCursorSource([at] { return at; });
        tip.Hide();
        // The cursor has to rest for a number of ticks before the tip is due. The loop ticks a
        // little past that number, in place of waiting for timers.
        for (int k = 0; k <= COptCenterDefPage::kTipStillTicks + 1; ++k)
            tip.OnWatchTick();
        tip.OnShowTick();
        EXPECT_EQ(tip.IsTipShown(), row.shown);
        if (row.shown) {
            EXPECT_EQ(tip.Tip().GetText(), GetNodePath(block, doc.GetCurrentContainer(), false));
        }
    }
}

TEST_F(DefinitionPages, TheColumnsShareTheGridsWidth)
{
    Open();
    for (const TPageRow& row : Pages()) {
        SCOPED_TRACE(row.name);
        COptCenterDefPage& page = ShowPage(row.index);
        CGridCtrl& grid = *page.GetGrid();
        // A fixed width makes the expected shares computable. The page is told to set its columns
        // again, so the check does not depend on a resize event.
        grid.resize(608, grid.height());
        page.SetColumnWidths();
        const double ppi = grid.logicalDpiY();
        const auto& layout = page.GetLayout();
        // On a page with a fixed last column, that column is left out of the equal shares.
        const int equal = int(layout.headers.size()) - (layout.fixedLastPixels ? 1 : 0);
        // Column widths are in 1/1440 inch, so pixels are divided by the resolution and multiplied
        // by 1440. At 96 dpi, 608 pixels would be 9120 before the reserved pixels are taken off.
        const int share = int(std::trunc((608 - layout.reservedPixels) / ppi * 1440)) / equal;
        for (int c = 0; c < equal; ++c) {
            // At 96 dpi one pixel is 15 units, so the tolerance allows for rounding to whole
            // pixels.
            EXPECT_NEAR(grid.GetColWidth(c), share, 15) << c;
        }
        if (layout.fixedLastPixels) {
            // The fixed column is 60 pixels wide, which is 900 units at 96 dpi.
            EXPECT_NEAR(grid.GetColWidth(equal), int(std::trunc(60 / ppi * 1440)), 15);
        }
    }
}

} // namespace
