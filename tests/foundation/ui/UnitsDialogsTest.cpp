/*
 * Drives the Units Setup, unit selection and Edit Units dialogs with scripts and checks what they
 * leave in the units table. A script queued with QueueDialog runs once a dialog goes modal, so it
 * must be queued before DoModal, EditUnits or the click that opens a nested dialog, and it has to
 * close its dialog itself. The dialogs change the table while they are open, which lets scripts
 * read it at once; Cancel then has to bring the old state back. The last two tests go through
 * EditUnits and also check the announcements and the stored table.
 */
#include "dialogs/DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "foundation/ui/UnitSelectionDlg.h"
#include "foundation/ui/UnitsEditDlg.h"
#include "foundation/ui/UnitsSetupDlg.h"
#include "platform/Profile.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fxtest;

namespace {

// Registers itself for its own lifetime, so a test hears the broadcasts without any label, and the
// registry keeps no pointer to it after the test body ends.
class CRegisteredListener : public IUnitLabelListener
{
public:
    CRegisteredListener() { fx::AddUnitLabelListener(this); }
    ~CRegisteredListener() { fx::RemoveUnitLabelListener(this); }
    int OnUnitChanging() override { return ++changing; }
    void OnUnitChanged() override { ++changed; }
    int changing = 0;
    int changed = 0;
};

class UnitsDialogs : public ::testing::Test
{
protected:
    CUnitsTable& Table() { return *app.GetUnitsTable(); }
    CUnitsQuantity& Length() { return *Table().GetQuantity(CUnitsTable::qLength); }
    static QTreeWidget* List(CDialogBase& d) { return d.GetDlgItemAs<QTreeWidget>(CUnitsSetupDlg::kQuantityList); }
    static QListWidget* Units(CDialogBase& d) { return d.GetDlgItemAs<QListWidget>(CUnitsEditDlg::kUnitList); }
    // Selects the row of a quantity in Units Setup.
    static void SelectQuantity(CDialogBase& d, const QString& name)
    {
        // Searches by name because the row depends on the sorting. An unknown name leaves the
        // selection as it was, without a failure here.
        QTreeWidget* list = List(d);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == name)
                SelectListViewRow(list, row);
    }
    // Gives the text of the unit column, or a null string when no row has the name, which then
    // fails the comparison with an expected unit.
    static QString UnitShown(CDialogBase& d, const QString& name)
    {
        QTreeWidget* list = List(d);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == name)
                return list->topLevelItem(row)->text(1);
        return {};
    }
    // A click on the unit in the Edit Units list, as the user makes it.
    static void ClickUnit(CDialogBase& d, int row)
    {
        QListWidget* units = Units(d);
        // The item's rectangle is in viewport coordinates, so an item scrolled out of view would
        // put the click outside the visible area. The click goes to the viewport because that is
        // the widget that takes an item view's mouse events.
        units->scrollToItem(units->item(row));
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualItemRect(units->item(row)).center());
    }

    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
};

} // namespace

TEST_F(UnitsDialogs, UnitsSetupListsEveryQuantitySortedByNameTheFirstSelected)
{
    CUnitsSetupDlg dlg(&Table());
    runner.QueueDialog([&](CDialogBase& d) {
        QTreeWidget* list = List(d);
        ASSERT_EQ(list->topLevelItemCount(), 34);
        QStringList names;
        for (int row = 0; row < 34; ++row)
            names << list->topLevelItem(row)->text(0);
        QStringList sorted = names;
        // Compared by the rules of the locale, since plain code point order could differ from the
        // order the list shows.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
        EXPECT_EQ(names, sorted);
        EXPECT_EQ(names.front(), "Acceleration");
        EXPECT_EQ(GetListViewSelRow(list), 0);
        EXPECT_EQ(list->headerItem()->text(0), "Variables");
        EXPECT_EQ(list->headerItem()->text(1), "Units");
        EXPECT_EQ(UnitShown(d, QStringLiteral("Length")), "mm");
        EXPECT_EQ(UnitShown(d, QStringLiteral("Temperature")), QStringLiteral("\u00B0K"));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(UnitsDialogs, DefaultGoesBackToTheFirstUnitsAndCancelToTheChoicesBeforeTheDialog)
{
    // Both quantities start away from their first unit; otherwise the state before the dialog and
    // the state after Default would be the same, and the checks after Cancel would prove nothing.
    Length().SetCurrentIndex(2);                                   // m
    Table().GetQuantity(CUnitsTable::qPower)->SetCurrentIndex(2); // W
    CUnitsSetupDlg dlg(&Table());
    runner.QueueDialog([&](CDialogBase& d) {
        SelectQuantity(d, QStringLiteral("Power"));
        // Queued inside the outer script because the selection dialog runs, and ends, within the
        // click on kSelect below.
        runner.QueueDialog([](CDialogBase& select) {
            auto* units = select.GetDlgItemAs<QListWidget>(CUnitSelectionDlg::kUnitList);
            EXPECT_EQ(units->currentRow(), 2);
            SetListBoxCurSel(units, 3); // BTU/sec
            Click(select, IDC_OK);
        });
        Click(d, CUnitsSetupDlg::kSelect);
        EXPECT_EQ(UnitShown(d, QStringLiteral("Power")), "BTU/sec");
        Click(d, CUnitsSetupDlg::kDefault);
        // Default reaches beyond the selected row: Power is selected, yet Length goes back from m
        // to mm as well.
        EXPECT_EQ(UnitShown(d, QStringLiteral("Length")), "mm");
        EXPECT_EQ(UnitShown(d, QStringLiteral("Power")), "kW");
        EXPECT_EQ(Table().GetCurrentUnitName(CUnitsTable::qPower), "kW");
        Click(d, IDC_CANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel goes back to the state at opening, not to the last step: Power went from W to BTU/sec
    // to kW and ends at W again.
    EXPECT_EQ(Table().GetCurrentUnitName(CUnitsTable::qLength), "m");
    EXPECT_EQ(Table().GetCurrentUnitName(CUnitsTable::qPower), "W");
}

TEST_F(UnitsDialogs, ADoubleClickInTheUnitListChoosesAndCloses)
{
    CUnitSelectionDlg dlg(&Length());
    runner.QueueDialog([](CDialogBase& d) {
        auto* units = d.GetDlgItemAs<QListWidget>(CUnitSelectionDlg::kUnitList);
        units->scrollToItem(units->item(3));
        const QPoint at = units->visualItemRect(units->item(3)).center();
        // The click selects row 3; the double click then accepts it and ends the dialog with IDOK,
        // without a press of the OK button.
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(units->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Length().GetCurrentIndex(), 3);
    // Cancel changes nothing.
    runner.QueueDialog([](CDialogBase& d) {
        SetListBoxCurSel(d.GetDlgItemAs<QListWidget>(CUnitSelectionDlg::kUnitList), 0);
        Click(d, IDC_CANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Length().GetCurrentIndex(), 3);
}

TEST_F(UnitsDialogs, EditUnitsAddsAUnitAsTheLastAndCurrentAndCancelTakesItBack)
{
    CUnitsEditDlg dlg(&Length());
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(CUnitsEditDlg::kQuantityName), "Length");
        EXPECT_EQ(d.GetDlgItemText(CUnitsEditDlg::kName), "mm");
        EXPECT_EQ(d.GetDlgItemText(CUnitsEditDlg::kScale), "0.001");
        EXPECT_TRUE(IsDlgItemEnabled(&d, CUnitsEditDlg::kRemove)); // both enabled at opening
        // Typing over the fields does not touch mm itself; the three values become a unit of their
        // own when Add is clicked.
        TypeText(d, CUnitsEditDlg::kName, QStringLiteral("dm"));
        TypeText(d, CUnitsEditDlg::kScale, QStringLiteral("0.1"));
        TypeText(d, CUnitsEditDlg::kOffset, QStringLiteral("0"));
        Click(d, CUnitsEditDlg::kAdd);
        // The table has the unit while the dialog is still open: 11 units become 12, and the new
        // one is current at index 11.
        EXPECT_EQ(Length().GetUnitCount(), 12);
        EXPECT_EQ(Length().GetCurrentIndex(), 11);
        EXPECT_EQ(Length().GetUnit(11)->m_factor, 0.1);
        EXPECT_EQ(Units(d)->currentItem()->text(), "dm");
        Click(d, IDC_CANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel undoes both effects of Add, the longer list and the moved index.
    EXPECT_EQ(Length().GetUnitCount(), 11);
    EXPECT_EQ(Length().GetCurrentIndex(), 0);
    EXPECT_EQ(Length().GetName(), "Length");
}

TEST_F(UnitsDialogs, TheFirstUnitCanNeitherBeRemovedNorUpdated)
{
    CUnitsEditDlg dlg(&Length());
    runner.QueueDialog([&](CDialogBase& d) {
        // A click in the list makes the unit current in the table at once and loads its values
        // into the fields.
        ClickUnit(d, 2);
        EXPECT_EQ(Length().GetCurrentIndex(), 2);
        EXPECT_EQ(d.GetDlgItemText(CUnitsEditDlg::kName), "m");
        EXPECT_TRUE(IsDlgItemEnabled(&d, CUnitsEditDlg::kRemove));
        EXPECT_TRUE(IsDlgItemEnabled(&d, CUnitsEditDlg::kUpdate));
        // The buttons follow the click, not the opening: with the first unit current they start
        // enabled, and clicking that same unit disables them.
        ClickUnit(d, 0);
        EXPECT_FALSE(IsDlgItemEnabled(&d, CUnitsEditDlg::kRemove));
        EXPECT_FALSE(IsDlgItemEnabled(&d, CUnitsEditDlg::kUpdate));
        // A disabled Qt button emits no click, so the command goes straight to the dialog to show
        // that the handler refuses the first unit too.
        d.OnCmdMsg(CUnitsEditDlg::kRemove, BN_CLICKED); // even when asked, the first stays
        EXPECT_EQ(Length().GetUnitCount(), 11);
        Click(d, IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(UnitsDialogs, RemovingTheCurrentLastUnitMakesTheNewLastCurrentAndUpdateRenames)
{
    CUnitsEditDlg dlg(&Length());
    runner.QueueDialog([&](CDialogBase& d) {
        ClickUnit(d, 10);
        // Copied before the removal, while index 9 is still the next to last of 11 units;
        // afterwards it is the last of 10.
        const QString nextToLast = Length().GetUnit(9)->m_name;
        Click(d, CUnitsEditDlg::kRemove);
        EXPECT_EQ(Length().GetUnitCount(), 10);
        EXPECT_EQ(Length().GetCurrentIndex(), 9);
        EXPECT_EQ(Units(d)->currentItem()->text(), nextToLast);
        EXPECT_EQ(d.GetDlgItemText(CUnitsEditDlg::kName), nextToLast);
        ClickUnit(d, 1);
        // Typed after the click on row 1, because that click replaces what the fields hold.
        TypeText(d, CUnitsEditDlg::kName, QStringLiteral("centimetre"));
        Click(d, CUnitsEditDlg::kUpdate);
        EXPECT_EQ(Length().GetUnit(1)->m_name, "centimetre");
        // Update changes the unit in place, so its row stays selected and the count does not
        // change.
        EXPECT_EQ(Units(d)->currentRow(), 1);
        Click(d, IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Length().GetUnitCount(), 10);
}

TEST_F(UnitsDialogs, AScaleNotAboveZeroIsRefusedByAddAndUpdate)
{
    CUnitsEditDlg dlg(&Length());
    runner.QueueDialog([&](CDialogBase& d) {
        // Covers the limit itself and a value below it: zero is refused just like a negative
        // scale.
        for (const char* scale : {"0", "-0.001"}) {
            SCOPED_TRACE(scale);
            TypeText(d, CUnitsEditDlg::kName, QStringLiteral("bad"));
            TypeText(d, CUnitsEditDlg::kScale, QString::fromLatin1(scale));
            // Queued ahead because the message is answered during the click on Add.
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
            Click(d, CUnitsEditDlg::kAdd);
            EXPECT_EQ(Length().GetUnitCount(), 11);
            // The refusal leaves the focus in the field that has to be corrected.
            EXPECT_EQ(d.focusWidget(), d.GetDlgItem(CUnitsEditDlg::kScale));
            ClickUnit(d, 1);
            // The click on row 1 loaded that unit's valid scale, so the bad one has to be typed
            // again before Update.
            TypeText(d, CUnitsEditDlg::kScale, QString::fromLatin1(scale));
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
            Click(d, CUnitsEditDlg::kUpdate);
            // The refused Update leaves the unit's factor at 0.01.
            EXPECT_EQ(Length().GetUnit(1)->m_factor, 0.01);
        }
        // Not a number at all: the number message, the list untouched.
        TypeText(d, CUnitsEditDlg::kOffset, QStringLiteral("x"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
        Click(d, CUnitsEditDlg::kAdd);
        EXPECT_EQ(Length().GetUnitCount(), 11);
        Click(d, IDC_CANCEL);
    });
    dlg.DoModal();
}

TEST_F(UnitsDialogs, EditUnitsAnnouncesAfterOkAndNothingMoreAfterCancel)
{
    CRegisteredListener listener;
    runner.QueueDialog([&](CDialogBase& d) {
        SelectQuantity(d, QStringLiteral("Length"));
        runner.QueueDialog([](CDialogBase& select) {
            SetListBoxCurSel(select.GetDlgItemAs<QListWidget>(CUnitSelectionDlg::kUnitList), 2);
            Click(select, IDC_OK);
        });
        Click(d, CUnitsSetupDlg::kSelect);
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(EditUnits(nullptr));
    EXPECT_EQ(listener.changing, 1);
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(app.unitsChanged, 1);
    // The table was stored: a new facade reads "m" back.
    {
        // A facade of its own has to load the table anew, so "m" can come only from what EditUnits
        // stored, not from the table in memory.
        CTestAppFacade reader;
        EXPECT_EQ(reader.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qLength), "m");
    }
    // The changing announcement goes out before the outcome is known, so a listener cannot count
    // on a changed announcement to follow: after this run the counters stand at 2 and 1.
    runner.QueueDialog([](CDialogBase& d) { Click(d, IDC_CANCEL); });
    EXPECT_FALSE(EditUnits(nullptr));
    EXPECT_EQ(listener.changing, 2); // told before, as always
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(app.unitsChanged, 1);
}

TEST_F(UnitsDialogs, CancelAfterAConfirmedEditUnitsStillAnnouncesTheChangedLists)
{
    CRegisteredListener listener;
    runner.QueueDialog([&](CDialogBase& d) {
        SelectQuantity(d, QStringLiteral("Length"));
        runner.QueueDialog([&](CDialogBase& edit) {
            ClickUnit(edit, 10); // the last unit
            // The first click removes index 10 and makes 9 current, the second removes 9, so 11
            // units become 9 without another selection.
            Click(edit, CUnitsEditDlg::kRemove);
            Click(edit, CUnitsEditDlg::kRemove);
            Click(edit, IDC_OK);
        });
        // Moves the index away from the 10 set before EditUnits, so the value checked at the end
        // must come from the one saved at opening.
        Length().SetCurrentIndex(0);
        Click(d, CUnitsSetupDlg::kEdit);
        EXPECT_EQ(Length().GetUnitCount(), 9);
        Click(d, IDC_CANCEL);
    });
    Length().SetCurrentIndex(10); // saved at opening; the list is shorter by Cancel
    // The script above runs inside this call, after the index was set to 10. Cancel makes the
    // result false, but the inner OK has already shortened the list to 9 units, where 8 is the
    // highest index.
    EXPECT_FALSE(EditUnits(nullptr));
    // The saved index is brought into the shortened list.
    EXPECT_EQ(Length().GetCurrentIndex(), 8);
    // A false result does not mean that nothing changed: the shorter list is announced once to the
    // listener and once to the application.
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(app.unitsChanged, 1);
    CTestAppFacade reader;
    // The shortened list is also stored despite the outer Cancel, as a freshly loaded table shows.
    EXPECT_EQ(reader.GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->GetUnitCount(), 9);
}
