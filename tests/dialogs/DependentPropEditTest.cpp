/*
 * Tests a dialog field that holds either a constant or a table, and the optional buddy edit that
 * shows the constant times a factor. The fixture opens a small dialog and binds the field to its
 * controls; the field receives clicks and edits only after Register has added it as a command
 * target. UpdateData(false) writes the value to the controls and UpdateData(true) reads it back.
 * The table editor is modal, so the script for it has to be queued before the click that opens it.
 */
#include "DialogTestSupport.h"

#include "dialogs/DependentPropEdit.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

constexpr int kEdit = 100;
constexpr int kCheck = 101;
constexpr int kBuddy = 102;

// A dialog with one constant-or-table field that records the messages posted to it.
class CFieldDlg : public CUtilDlgBase
{
public:
    CFieldDlg() : CUtilDlgBase(900) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Edit(kEdit);
        b.CheckBox(kCheck, QStringLiteral("Table"));
        b.Edit(kBuddy);
    }
    // Returns true for every message, so each one ends here and is only recorded.
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t) override
    {
        messages.push_back({message, static_cast<int>(wParam)});
        return true;
    }
    std::vector<std::pair<uint32_t, int>> messages;
};

// The constructor creates the window before Bind, so the controls that Bind refers to by id
// already exist.
class DependentPropEdit : public ::testing::Test
{
protected:
    DependentPropEdit()
    {
        EXPECT_TRUE(dialog.CreateWindowModeless());
        field.Bind(&dialog, kEdit, kCheck, app.GetUnitsTable(), CUnitsTable::qDimensionless, true);
        field.EnableTable(412, 598, 599, CUnitsTable::qTime, false);
    }
    // Kept out of the constructor so that a test can bind the buddy before the command map is
    // built.
    void Register()
    {
        field.BuildCommandMap();
        EXPECT_TRUE(dialog.AddCmdTarget(&field));
    }
    bool Checked() { return dialog.GetDlgItemAs<QAbstractButton>(kCheck)->isChecked(); }
    QWidget* Edit() { return dialog.GetDlgItem(kEdit); }
    // Looked up anew on each call, because the button exists only while the field shows a table;
    // the result is null for a constant.
    QWidget* TableButton() { return dialog.GetDlgItem(kEdit + CDependentPropEdit::kTableButtonOffset); }

    // Members are destroyed in reverse order: the field goes before the dialog it points to, and
    // the runner and app outlive both.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CFieldDlg dialog;
    CDependentPropEdit field;
};

// The function editor's script: points added through the graph interface, then OK or Cancel.
CScriptedModalRunner::DialogScript EditPoints(std::vector<TPoint2d> points, int result)
{
    // Points and result are captured by value, since the script runs later, when EditPoints has
    // long returned.
    return [points, result](CDialogBase& d) {
        // A cast to a reference throws if some other dialog opened, so a wrong dialog cannot pass
        // unnoticed.
        auto& editor = dynamic_cast<CLinearFuncDlg&>(d);
        for (const TPoint2d& p : points)
            editor.AddPoint(p.x, p.y);
        if (result == IDOK)
            editor.OnOK();
        else
            editor.EndDialog(result);
    };
}

} // namespace

// Follows the box through four clicks: cancelled editor, accepted editor, unchecked, checked
// again. Only the first two open the editor, because the last one finds the curve kept from
// before.
TEST_F(DependentPropEdit, CheckingTheBoxOpensTheTableEditorAndCancelLeavesTheConstant)
{
    Register();
    field.GetPlainValue().SetConstant(3.0);
    ASSERT_TRUE(field.UpdateData(false));
    EXPECT_EQ(dialog.GetDlgItemText(kEdit), "3");
    // A point is added before the Cancel, to show that the editor's changes are dropped and do not
    // turn the field into a table.
    runner.QueueDialog(EditPoints({{1, 2}}, IDCANCEL));
    Click(dialog, kCheck);
    EXPECT_EQ(runner.DialogsRun(), 1);
    EXPECT_FALSE(Checked());
    EXPECT_TRUE(Edit()->isVisible());
    EXPECT_EQ(TableButton(), nullptr);
    EXPECT_FALSE(field.GetCurrent().IsFunction());

    // OK: the value is the table, the button takes the edit's place.
    runner.QueueDialog(EditPoints({{1, 2}, {3, 4}}, IDOK));
    Click(dialog, kCheck);
    EXPECT_TRUE(Checked());
    ASSERT_NE(TableButton(), nullptr);
    EXPECT_TRUE(TableButton()->isVisible());
    EXPECT_FALSE(Edit()->isVisible());
    EXPECT_TRUE(field.GetCurrent().IsFunction());
    ASSERT_NE(field.GetPlainValue().GetCurve(), nullptr);
    EXPECT_EQ(field.GetPlainValue().GetCurve()->GetCount(), 2);

    // Unchecked, the curve is kept; checked again, the old table comes back without the editor.
    Click(dialog, kCheck);
    EXPECT_FALSE(field.GetCurrent().IsFunction());
    EXPECT_EQ(TableButton(), nullptr);
    EXPECT_TRUE(Edit()->isVisible());
    Click(dialog, kCheck);
    EXPECT_TRUE(field.GetCurrent().IsFunction());
    EXPECT_EQ(runner.DialogsRun(), 2);

    // Every click posted 2139 with the box's id.
    QApplication::processEvents();
    EXPECT_EQ(dialog.messages.size(), 4u);
    for (const auto& [message, id] : dialog.messages) {
        EXPECT_EQ(message, CDependentPropEdit::kDependenceChangedMessage);
        EXPECT_EQ(id, kCheck);
    }
}

// Emptying the table and pressing OK removes the curve altogether instead of leaving one without
// points. A field with no curve cannot stay a table, so the next save falls back to the constant.
TEST_F(DependentPropEdit, AnEditorClosedWithNoPointsLeavesNoCurve)
{
    Register();
    field.GetPlainValue().SetFunction(new CPieceLinearFunc{{1, 2}});
    ASSERT_TRUE(field.UpdateData(false));
    EXPECT_TRUE(Checked());
    runner.QueueDialog([](CDialogBase& d) {
        auto& editor = dynamic_cast<CLinearFuncDlg&>(d);
        EXPECT_EQ(editor.GetPointCount(), 1); // a copy of the curve
        editor.OnRemoveAll();
        editor.OnOK();
    });
    Click(dialog, kEdit + CDependentPropEdit::kTableButtonOffset);
    EXPECT_EQ(field.GetPlainValue().GetCurve(), nullptr);
    // The next save finds no curve and keeps the value constant.
    ASSERT_TRUE(field.UpdateData(true));
    EXPECT_FALSE(field.GetCurrent().IsFunction());
}

// A failed read returns false and leaves the stored value untouched: "three" keeps 3, and the
// following 4.5 replaces it.
TEST_F(DependentPropEdit, ASaveThatDoesNotReadKeepsTheConstant)
{
    Register();
    field.GetPlainValue().SetConstant(3.0);
    field.UpdateData(false);
    TypeText(dialog, kEdit, QStringLiteral("three"));
    EXPECT_FALSE(field.UpdateData(true));
    EXPECT_EQ(field.GetCurrent().GetValue(), 3.0);
    TypeText(dialog, kEdit, QStringLiteral("4.5"));
    EXPECT_TRUE(field.UpdateData(true));
    EXPECT_EQ(field.GetCurrent().GetValue(), 4.5);
}

// With a factor of 2, typing 3 shows 3 * 2 = 6, and typing 10 into the buddy gives 10 / 2 = 5.
TEST_F(DependentPropEdit, TheBuddyShowsTheConstantTimesItsFactorBothWays)
{
    field.BindBuddy(kBuddy, 593, CUnitsTable::qDimensionless, 2.0, false);
    Register();
    field.UpdateData(false);
    TypeText(dialog, kEdit, QStringLiteral("3"));
    EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "6");
    TypeText(dialog, kBuddy, QStringLiteral("10"));
    EXPECT_EQ(dialog.GetDlgItemText(kEdit), "5");
    ASSERT_TRUE(field.UpdateData(true));
    EXPECT_EQ(field.GetCurrent().GetValue(), 5.0);
    // Changing the factor recalculates the buddy from the constant, 5 * 4 = 20, without another
    // UpdateData.
    field.SetBuddyFactor(4.0);
    EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "20");
}

// Zero, NaN and infinity cannot be divided out again, so the buddy is emptied and made read-only
// and the constant stays as typed.
TEST_F(DependentPropEdit, ABuddyWithoutAUsableFactorIsEmptyAndTakesNothing)
{
    for (const double factor : {0.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(factor);
        field.BindBuddy(kBuddy, 593, CUnitsTable::qDimensionless, factor, false);
        field.BuildCommandMap();
        // The result is not checked, because from the second pass on the field is already
        // registered and the call returns false.
        dialog.AddCmdTarget(&field);
        field.UpdateData(false);
        TypeText(dialog, kEdit, QStringLiteral("3"));
        EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "");
        EXPECT_TRUE(dialog.GetDlgItemAs<QLineEdit>(kBuddy)->isReadOnly());
        // A read-only edit ignores typed keys, so the text is set in code to show that even a
        // changed buddy does not reach the constant.
        dialog.GetDlgItemAs<QLineEdit>(kBuddy)->setText(QStringLiteral("10"));
        EXPECT_EQ(dialog.GetDlgItemText(kEdit), "3");
        // A usable factor again: the buddy is back.
        field.SetBuddyFactor(2.0);
        EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "6");
        EXPECT_FALSE(dialog.GetDlgItemAs<QLineEdit>(kBuddy)->isReadOnly());
    }
}

// If the second registration counted, one click would open the editor twice, and the second run
// would fail for lack of a script.
TEST_F(DependentPropEdit, RegisteredTwiceEachCommandIsRoutedOnce)
{
    Register();
    EXPECT_FALSE(dialog.AddCmdTarget(&field));
    runner.QueueDialog(EditPoints({}, IDCANCEL));
    Click(dialog, kCheck);
    EXPECT_EQ(runner.DialogsRun(), 1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.messages.size(), 1u);
}

// The first Cancel leaves the box unchecked, so the second click opens the editor again, this time
// without the source group.
TEST_F(DependentPropEdit, TheBoundValueOffersTheTemperatureSource)
{
    Register();
    field.UseBoundValue(true);
    field.UpdateData(false);
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_TRUE(d.GetDlgItem(CLinearFuncDlg::kSourceGroup)->isVisibleTo(&d));
        d.EndDialog(IDCANCEL);
    });
    Click(dialog, kCheck);
    field.UseBoundValue(false);
    field.UpdateData(false);
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_FALSE(d.GetDlgItem(CLinearFuncDlg::kSourceGroup)->isVisibleTo(&d));
        d.EndDialog(IDCANCEL);
    });
    Click(dialog, kCheck);
    EXPECT_EQ(runner.DialogsRun(), 2);
}
