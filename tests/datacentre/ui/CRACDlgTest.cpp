// The CRAC unit's dialog: the openings' checks against the sizes typed on the General page, the
// openings grid's keys, buttons and in-place edits, the thermal page's enabling, the duct that
// follows the room, the DC library pick, and what the edit protocol (the equipment table) does
// to the CRAC's own parts: its nameplate and openings through Apply, Cancel, OK and Undo and a
// read-only Close that writes nothing, modeless and modal.
#include "DcDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "datacentre/CRAC.h"
#include "datacentre/CRACLayout.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/ui/CRACDlg.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <functional>

using namespace fxtest;

namespace crac_dlg_test {

using Inlets = CPropPanelCRACInlets;
using Therm = CPropPanelCRACTherm;
// The face numbers are those stored in CFlow::Face: 3 is the upper plane across y, 4 the lower
// plane across z.
constexpr int kFaceTop = 3;
constexpr int kFaceRear = 4;

// Fixture of the dialog tests: it inserts one CRAC through its menu command and makes it the
// current node, then offers helpers that type into the openings grid, run a dialog in either mode
// and compare the unit with a clone taken earlier.
class CRACDialog : public DcDialogTest
{
public:
    // The pointer is null when the insertion fails or yields another type. A constructor cannot
    // end a test with an assertion, so the tests that use crac check it first.
    CRACDialog() : crac(dynamic_cast<CCRAC*>(Insert(ID_INSERT_CRAC)))
    {
        if (crac)
            doc.SetCurrentNode(crac, false, true, false);
    }
    // Reads the layout anew on each call. Don't keep the reference over an Apply or an Undo, which
    // may leave the unit with another layout or replace the unit itself.
    const CCRACLayout& Layout() const { return *crac->GetCRACLayout(); }
    // A length as the grid shows and takes it.
    const CUnitsTable* Units() { return app.GetUnitsTable(); }
    // Converts from metres to the current length unit and prints up to six significant digits. The
    // grid's own text is compared with this string, so both have to be formatted alike.
    QString GridLength(double metres)
    {
        return QString::asprintf("%g", app.GetUnitsTable()->FromSI(CUnitsTable::qLength, metres));
    }
    // One cell typed as a user does: the first key starts the editor, Enter ends it.
    void TypeCell(Inlets& page, int row, int col, const QString& text)
    {
        CGridCtrl* grid = page.GetGrid();
        // Keys act on the current cell, so it is chosen before the first one is sent.
        grid->SetCurrentCell(row, col);
        // For "0.25" the grid receives "0", which opens the editor, and the editor receives ".25".
        // With a text of one character the editor gets nothing more than Enter.
        QTest::keyClicks(grid, text.left(1));
        // An ASSERT in a helper returns from the helper alone; the calling test goes on after the
        // failure.
        ASSERT_NE(page.GetCellEditor(), nullptr) << "no editor at " << row << "," << col;
        QTest::keyClicks(page.GetCellEditor(), text.mid(1));
        QTest::keyClick(page.GetCellEditor(), Qt::Key_Return);
    }
    // A Type or Side pick from the in-place list.
    static void PickCell(Inlets& page, int row, int col, int item)
    {
        page.GetGrid()->SetCurrentCell(row, col);
        QTest::keyClick(page.GetGrid(), Qt::Key_F2);
        ASSERT_NE(page.GetComboEditor(), nullptr);
        // Setting the index just marks the item. The Enter below commits it; Escape in its place
        // would leave the opening unchanged.
        page.GetComboEditor()->setCurrentIndex(item);
        QTest::keyClick(page.GetComboEditor(), Qt::Key_Return);
    }
    // The first opening's four lengths set through the grid.
    void TypeOpening(Inlets& page, double a, double b, double c, double d)
    {
        const double values[] = {a, b, c, d};
        for (int col = Inlets::kColA; col <= Inlets::kColD; ++col)
            TypeCell(page, 1, col, GridLength(values[col - Inlets::kColA]));
    }
    // The unit matches the clone taken earlier: name, nameplate, layout and parts.
    static std::string Differences(const CCRAC& unit, const CCRAC& clone)
    {
        std::string out;
        if (unit.GetName() != clone.GetName())
            out += "name; ";
        if (unit.GetDescription() != clone.GetDescription())
            out += "nameplate; ";
        if (!unit.GetCRACLayout() || !unit.GetCRACLayout()->IsSameAs(*clone.GetCRACLayout()))
            out += "layout; ";
        if (unit.GetChildCount() != clone.GetChildCount())
            out += "parts; ";
        return out;
    }
    // Runs the script on the unit's dialog, opened modeless (Object Properties) or modal
    // (EditProps); the script ends the dialog.
    bool RunDialog(bool modal, bool readOnly, const std::function<void(CCRACDlg&)>& script)
    {
        if (modal) {
            // The script is queued before the dialog opens, since EditPropsModal does not return
            // until the dialog has ended. Capturing by reference is therefore enough: script
            // outlives the run.
            runner.QueueDialog([&](CDialogBase& d) {
                auto* dlg = dynamic_cast<CCRACDlg*>(&d);
                ASSERT_NE(dlg, nullptr);
                script(*dlg);
            });
            return crac->EditPropsModal(&doc, nullptr, readOnly);
        }
        auto* dlg = Open<CCRACDlg>(crac);
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            script(*dlg);
        // A modeless dialog is deleted later, not at the click that ends it. Flushing here makes
        // sure it is gone before the caller looks at the unit.
        FlushDeletes();
        return true;
    }
    // One case of the checks: the values entered, Apply pressed with the message scripted (null:
    // accepted, one notice); a refused dialog is handed to refused, having sent nothing and
    // written nothing. After Cancel the unit is as it was.
    void RunCheck(const std::function<void(CCRACDlg&)>& enter, const char* message,
                  const std::function<void(CCRACDlg&)>& refused)
    {
        const fx::RefPtr<CCRAC> opening(fx::StaticRefCast<CCRAC>(crac->Clone()));
        // The count starts at 0 for each case, so one notice after an accepted Apply can be told
        // from those of earlier cases.
        hints.count = 0;
        auto* d = Open<CCRACDlg>(crac);
        ASSERT_NE(d, nullptr);
        enter(*d);
        {
            // The prompt lives in its own block, so the scripted answer covers Apply and not the
            // Cancel that follows.
            CTestPrompt prompt;
            // The text is given along with the answer, tying the case to its message. Without a
            // message nothing is queued, as no box is expected.
            if (message)
                prompt.QueueAnswer(IDOK, QString::fromUtf8(message));
            Click(*d, dcdlg::kApply);
        }
        if (message) {
            refused(*d);
            EXPECT_EQ(Differences(*crac, *opening), "") << "a refused check wrote into the unit";
            EXPECT_EQ(hints.count, 0);
        } else {
            EXPECT_EQ(hints.count, 1);
        }
        // Cancel is clicked in both cases. After an accepted Apply it has to give back the values
        // from the opening, not merely close the dialog.
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(Differences(*crac, *opening), "");
    }
    // A plain pointer to an object in the document. Undo can put another object in its place,
    // after which it has to be looked up again.
    CCRAC* crac;
};

// ---- The openings' checks ----------------------------------------------------------------------

TEST_F(CRACDialog, OpeningsAreCheckedAgainstTheSizesTypedAndTheLastFailingCheckSpeaks)
{
    ASSERT_NE(crac, nullptr);
    struct TCase
    {
        const char* name;
        // The fixture is passed in as an argument, so the lambdas in the table need no capture to
        // reach its helpers.
        std::function<void(CRACDialog&, CCRACDlg&)> enter;
        const char* message; // null: accepted
    };
    // The default width is 1.685. B + D = 0.4 + 1.3 = 1.7 is refused, while 0.4 + 1.285 = 1.685
    // just reaches the width and is accepted, although the message speaks of less. With A = 0 and
    // C = -1 two checks fail, and the message shown is that of the later one.
    const TCase cases[] = {
        {"B + D above the width on Top",
         [](CRACDialog& t, CCRACDlg& d) { t.TypeOpening(d.GetInletsPage(), 0.334, 0.4, 0.061, 1.3); },
         "B + D for inlet 1 should be less than CRAC size"},
        {"B + D at the width within 1e-5 m",
         [](CRACDialog& t, CCRACDlg& d) { t.TypeOpening(d.GetInletsPage(), 0.334, 0.4, 0.061, 1.285); }, nullptr},
        {"A = 0 and C = -1: only C's message",
         [](CRACDialog& t, CCRACDlg& d) { t.TypeOpening(d.GetInletsPage(), 0, 0.4, -1, 0.3); },
         "Parameter C for inlet 1 should be more or equal than 0"},
        {"A + C above the depth on Top",
         [](CRACDialog& t, CCRACDlg& d) { t.TypeOpening(d.GetInletsPage(), 0.8, 0.4, 0.1, 0.3); },
         "A + C for inlet 1 should be less than CRAC size"},
        {"the width typed on General checks the opening",
         [](CRACDialog& t, CCRACDlg& d) {
             // B + D is 0.4 + 1.0 = 1.4, which fits the stored width of 1.685 but not the 1.2
             // typed here. The check must therefore use what is on the General page before it
             // reaches the unit.
             TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kWidth, t.Length(1.2));
             t.TypeOpening(d.GetInletsPage(), 0.334, 0.4, 0.061, 1.0);
         },
         "B + D for inlet 1 should be less than CRAC size"},
        {"an empty row in the middle",
         [](CRACDialog& t, CCRACDlg& d) {
             // Row 2 has complete rows after it, so its zeros are not passed over as a trailing
             // empty row would be. A and B both fail, and the later check, B, gives the message.
             Inlets& page = d.GetInletsPage();
             for (int col = Inlets::kColA; col <= Inlets::kColD; ++col)
                 t.TypeCell(page, 2, col, QStringLiteral("0"));
         },
         "Parameter B for inlet 2 should be more than 0"},
        {"a trailing empty row is not checked",
         [](CRACDialog&, CCRACDlg& d) { d.GetInletsPage().OnAdd(); }, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCheck(
            [&](CCRACDlg& d) { c.enter(*this, d); }, c.message,
            [](CCRACDlg& dlg) {
                // A refusal brings the openings page to the front and puts the focus in the grid,
                // also when another page was showing at Apply.
                EXPECT_EQ(dlg.GetCurrentPage(), CCRACDlg::kInletsPage);
                EXPECT_TRUE(HasFocus(dlg.GetInletsPage(), Inlets::kGrid));
            });
    }
    // Several cases entered values and one was applied. The width is back at its default after all
    // of them.
    EXPECT_DOUBLE_EQ(Layout().Width, 1.685) << "a refused page wrote nothing";
}

TEST_F(CRACDialog, WriteDropsTheTrailingEmptyRowAndSortsTheRowsByType)
{
    ASSERT_NE(crac, nullptr);
    auto* d = Open<CCRACDlg>(crac);
    ASSERT_NE(d, nullptr);
    Inlets& page = d->GetInletsPage();
    // Row 1 is an inlet by default. Turning it into an outlet leaves it first in the grid, ahead
    // of the rows that already were outlets.
    PickCell(page, 1, Inlets::kColType, CFlow::kOutlet);
    page.OnAdd();
    // Four openings and the empty row just added; the dialog keeps that row until it writes.
    EXPECT_EQ(page.GetOpenings().size(), 5u);
    Click(*d, IDC_OK);
    FlushDeletes();
    // Of the four openings one inlet is left, and the changed row joins the two outlets. The
    // fifth, empty row appears in neither list.
    EXPECT_EQ(Layout().Inlets.size(), 1u);
    ASSERT_EQ(Layout().Outlets.size(), 3u);
    EXPECT_EQ(Layout().Outlets[0].Face, kFaceTop) << "the first row, now an outlet, leads the outlets";
    // The changed type and the added row reach the unit through OK as a single step.
    EXPECT_EQ(UndoSteps(), 1);
}

// ---- The openings grid -------------------------------------------------------------------------

TEST_F(CRACDialog, TheGridKeysAndButtonsAddRemoveAndMoveAsATable)
{
    ASSERT_NE(crac, nullptr);
    enum EAction { kKey, kButton };
    // Enter, Insert and Add append at the end, not after the current row: from row 2 of four the
    // cursor goes to row 5, column 0. If the last row is incomplete, nothing is added and the
    // cursor goes to that row. Removing all after Yes leaves one fresh row, whereas removing a
    // selection of rows 4 to 1 leaves none.
    struct TCase
    {
        const char* name;
        int row, col, selectTo; // the current cell, and the selection's other row (0: none)
        bool emptyLast;         // the last row made empty first
        EAction action;
        int what; // key or button
        int answer; // to "Are you sure you want to delete all Items?" (0: not asked)
        // The openings expected in the dialog. The grid has one row more, for its header.
        size_t rows;
        // With toRow 0 the table is empty and the cursor is not checked, so the -1 beside it is a
        // filler.
        int toRow, toCol;
    };
    // The default unit has four complete openings.
    const TCase cases[] = {
        {"Enter after a complete row", 2, 3, 0, false, kKey, Qt::Key_Return, 0, 5, 5, 0},
        {"Insert after a complete row", 1, 2, 0, false, kKey, Qt::Key_Insert, 0, 5, 5, 0},
        {"Enter after an incomplete row", 2, 3, 0, true, kKey, Qt::Key_Return, 0, 4, 4, 0},
        {"Add after an incomplete row", 2, 3, 0, true, kButton, Inlets::kAdd, 0, 4, 4, 0},
        {"Add after a complete row", 2, 3, 0, false, kButton, Inlets::kAdd, 0, 5, 5, 0},
        {"Delete over rows 2-3", 2, 1, 3, false, kKey, Qt::Key_Delete, 0, 2, 2, 1},
        {"Remove over rows 4-1", 4, 0, 1, false, kButton, Inlets::kRemove, 0, 0, 0, -1},
        {"Remove All answered No", 2, 1, 0, false, kButton, Inlets::kRemoveAll, IDNO, 4, 2, 1},
        {"Remove All answered Yes", 2, 1, 0, false, kButton, Inlets::kRemoveAll, IDYES, 1, 1, 0},
        {"Down", 1, 2, 0, false, kKey, Qt::Key_Down, 0, 4, 2, 2},
        {"Down on the last row", 4, 2, 0, false, kKey, Qt::Key_Down, 0, 4, 4, 2},
        {"Up on the first row", 1, 2, 0, false, kKey, Qt::Key_Up, 0, 4, 1, 2},
        {"Right on the last column", 1, 5, 0, false, kKey, Qt::Key_Right, 0, 4, 1, 5},
        {"Left", 1, 5, 0, false, kKey, Qt::Key_Left, 0, 4, 1, 4},
        {"Tab stays in the grid", 1, 2, 0, false, kKey, Qt::Key_Tab, 0, 4, 1, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, cancelled at the end, so each starts from the unit's four
        // openings and no case depends on the one before.
        auto* d = Open<CCRACDlg>(crac);
        ASSERT_NE(d, nullptr);
        d->SelectPage(CCRACDlg::kInletsPage);
        Inlets& page = d->GetInletsPage();
        CGridCtrl* grid = page.GetGrid();
        if (c.emptyLast)
            for (int col = Inlets::kColA; col <= Inlets::kColD; ++col)
                TypeCell(page, 4, col, QStringLiteral("0"));
        // The cursor is placed after the zeros are typed, because typing moves it.
        grid->SetCurrentCell(c.row, c.col);
        if (c.selectTo)
            grid->SetSelectionEnd(c.selectTo, c.col);
        {
            // Scoped to the one action, so the scripted answer is there for its question and for
            // nothing later.
            CTestPrompt prompt;
            if (c.answer)
                prompt.QueueAnswer(c.answer, QStringLiteral("Are you sure you want to delete all Items?"));
            if (c.action == kKey)
                QTest::keyClick(grid, Qt::Key(c.what));
            else
                Click(page, c.what);
        }
        EXPECT_EQ(page.GetOpenings().size(), c.rows);
        EXPECT_EQ(grid->GetRows(), static_cast<int>(c.rows) + 1);
        if (c.toRow > 0) {
            EXPECT_EQ(grid->GetRow(), c.toRow);
            EXPECT_EQ(grid->GetCol(), c.toCol);
        }
        // Enter or Tab handled by the dialog instead of the grid could press a button or move the
        // focus; a dialog still open shows that Enter did not end it.
        EXPECT_TRUE(d->isVisible()) << "the key reached the dialog";
        EXPECT_EQ(hints.count, 0);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
    // The unit has two inlets by default, and after the removals in the dialogs it still has them.
    EXPECT_EQ(Layout().Inlets.size(), 2u) << "nothing reached the unit";
}

TEST_F(CRACDialog, CellEditsSetTheirFieldMoveOnAndIgnoreWhatIsNoNumber)
{
    ASSERT_NE(crac, nullptr);
    auto* d = Open<CCRACDlg>(crac);
    ASSERT_NE(d, nullptr);
    d->SelectPage(CCRACDlg::kInletsPage);
    Inlets& page = d->GetInletsPage();
    CGridCtrl* grid = page.GetGrid();
    // Row 0 is the header, so grid row n shows GetOpenings()[n - 1].
    EXPECT_EQ(grid->GetTextMatrix(0, Inlets::kColA), QStringLiteral("A"));
    EXPECT_EQ(grid->GetTextMatrix(1, Inlets::kColType), QStringLiteral("Inlet"));
    EXPECT_EQ(grid->GetTextMatrix(3, Inlets::kColType), QStringLiteral("Outlet"));
    EXPECT_EQ(grid->GetTextMatrix(3, Inlets::kColSide), QStringLiteral("Bottom"));
    // The picture follows the current row; at the start that is an opening on the top.
    EXPECT_EQ(page.GetShownFace(), kFaceTop);

    // The picks set Direction and Face, the cell and the picture.
    PickCell(page, 1, Inlets::kColType, CFlow::kOutlet);
    EXPECT_EQ(page.GetOpenings()[0].Direction, CFlow::kOutlet);
    EXPECT_EQ(grid->GetTextMatrix(1, Inlets::kColType), QStringLiteral("Outlet"));
    PickCell(page, 1, Inlets::kColSide, kFaceRear);
    EXPECT_EQ(page.GetOpenings()[0].Face, kFaceRear);
    EXPECT_EQ(grid->GetTextMatrix(1, Inlets::kColSide), QStringLiteral("Rear"));
    EXPECT_EQ(page.GetShownFace(), kFaceRear);
    // Escape on the list changes nothing.
    grid->SetCurrentCell(1, Inlets::kColSide);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(page.GetComboEditor(), nullptr);
    page.GetComboEditor()->setCurrentIndex(0);
    QTest::keyClick(page.GetComboEditor(), Qt::Key_Escape);
    EXPECT_EQ(page.GetOpenings()[0].Face, kFaceRear);
    // Moving to another row shows its side.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(page.GetShownFace(), kFaceTop);

    // A goes on to B, B (C, D) ends the row as Enter does; what is no number is dropped.
    struct TCase
    {
        int col;
        QString text;
        // A pointer to the member that the column edits. The letters do not follow the order of
        // the fields: A and C are Size2 and Offset2, B and D are Size1 and Offset1.
        double CFlow::*field;
        double expected; // m
        bool stored;
        // An accepted A moves one column to the right. An accepted B ends the row, and as the last
        // row is complete, a fifth one is appended and entered. A dropped text leaves the cursor
        // in its cell.
        int toRow, toCol;
    };
    // A copy from before the edits: the dropped texts must leave these offsets as they were.
    const CFlow second = page.GetOpenings()[1];
    // "1e400" looks like a number but exceeds the range of a double, so it is dropped just like
    // "abc".
    const TCase cases[] = {
        {Inlets::kColA, GridLength(0.25), &CFlow::Size2, 0.25, true, 2, Inlets::kColB},
        {Inlets::kColB, GridLength(0.3), &CFlow::Size1, 0.3, true, 5, Inlets::kColType},
        {Inlets::kColC, QStringLiteral("abc"), &CFlow::Offset2, second.Offset2, false, 2, Inlets::kColC},
        {Inlets::kColD, QStringLiteral("1e400"), &CFlow::Offset1, second.Offset1, false, 2, Inlets::kColD},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The text is read before typing, because after a dropped entry the cell has to show it
        // again.
        const QString before = grid->GetTextMatrix(2, c.col);
        TypeCell(page, 2, c.col, c.text);
        EXPECT_NEAR(page.GetOpenings()[1].*c.field, c.expected, 1e-9);
        EXPECT_EQ(grid->GetTextMatrix(2, c.col), c.stored ? c.text : before);
        EXPECT_EQ(grid->GetRow(), c.toRow);
        EXPECT_EQ(grid->GetCol(), c.toCol);
        // The row appended after B is the current one: removed, so the rows stay four.
        if (page.GetOpenings().size() > 4)
            page.OnRemove();
    }
    EXPECT_EQ(page.GetOpenings().size(), 4u);

    // A click on one cell edits it; a shifted click that selects rows does not.
    const auto cellCentre = [grid](int row, int col) {
        // The rectangle is asked for in the viewport's coordinates, since that is the widget the
        // clicks are sent to.
        return grid->GetCellRect(row, col, grid->viewport()).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, Inlets::kColC));
    ASSERT_NE(page.GetCellEditor(), nullptr);
    // Escape in the cell's editor closes the editor alone; the dialog stays open for the next
    // click.
    QTest::keyClick(page.GetCellEditor(), Qt::Key_Escape);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(3, Inlets::kColC));
    EXPECT_EQ(page.GetCellEditor(), nullptr);
    // The plain click made row 1 the start of the selection, so the shifted click on row 3 takes
    // in the three rows from there.
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{1, 2, 3}));

    // Esc in the grid is the dialog's Cancel.
    grid->setFocus();
    // No cell is being edited now, so this Escape goes through the grid to the dialog.
    QTest::keyClick(grid, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_EQ(doc.GetPropsDialog(), nullptr);
    // In the dialog the first row had become an outlet, which would make three. The unit still has
    // two, so Cancel wrote nothing.
    EXPECT_EQ(Layout().Outlets.size(), 2u);
    EXPECT_EQ(hints.count, 0);
}

// ---- General, Air Flow and Thermal Model -------------------------------------------------------

TEST_F(CRACDialog, TheThermalPageEnablesByItsThreeChoices)
{
    ASSERT_NE(crac, nullptr);
    auto* d = Open<CCRACDlg>(crac);
    ASSERT_NE(d, nullptr);
    d->SelectPage(CCRACDlg::kThermalPage);
    Therm& t = d->GetThermalPage();
    // Looks the button up by id on each call, so the state is that of the moment and not of the
    // time the page was loaded.
    const auto checked = [&](int id) { return t.GetDlgItemAs<QAbstractButton>(id)->isChecked(); };
    // As loaded: the default unit's variable supply by an operating point, no thermostat.
    EXPECT_TRUE(checked(Therm::kVariable));
    EXPECT_TRUE(checked(Therm::kOperatingPoint));
    EXPECT_TRUE(IsDlgItemEnabled(&t, Therm::kSupplyRise));
    EXPECT_FALSE(IsDlgItemEnabled(&t, Therm::kHeat1));
    EXPECT_FALSE(IsDlgItemEnabled(&t, Therm::kConstSupplyT));
    EXPECT_FALSE(IsDlgItemEnabled(&t, Therm::kThermostatT));
    // One dialog runs through the eight combinations, so each starts from the state the previous
    // one left.
    for (bool variable : {false, true})
        for (bool twoPoints : {false, true})
            for (bool thermostat : {false, true}) {
                SCOPED_TRACE(testing::Message() << "variable " << variable << ", two points " << twoPoints
                                                << ", thermostat " << thermostat);
                // The choices are clicked while they can be; a disabled one keeps its state.
                Click(t, Therm::kVariable);
                // Supply is switched to variable just before this, because under constant supply
                // both buttons are disabled and the click would do nothing.
                Click(t, twoPoints ? Therm::kTwoPoints : Therm::kOperatingPoint);
                // The thermostat is a check box that toggles, so it is clicked only when its state
                // differs from the wanted one.
                if (checked(Therm::kThermostat) != thermostat)
                    Click(t, Therm::kThermostat);
                // The supply choice comes last: constant disables the other three choices, which
                // therefore had to be set first.
                Click(t, variable ? Therm::kVariable : Therm::kConstant);
                EXPECT_EQ(IsDlgItemEnabled(&t, Therm::kConstSupplyT), !variable);
                EXPECT_EQ(IsDlgItemEnabled(&t, Therm::kConstSupplyTLabel), !variable);
                // These choices belong to variable supply and are disabled together under a
                // constant one, whatever is checked in them.
                for (int id : {Therm::kOperatingPoint, Therm::kTwoPoints, Therm::kThermostat}) {
                    EXPECT_EQ(IsDlgItemEnabled(&t, id), variable) << id;
                }
                // The operating point's fields need both variable supply and their own choice; the
                // two-point fields below are their counterpart, so at most one of the groups is
                // enabled.
                for (int id : {Therm::kReturnT, Therm::kSupplyT, Therm::kSupplyRise, Therm::kSupplyRiseLabel}) {
                    EXPECT_EQ(IsDlgItemEnabled(&t, id), variable && !twoPoints) << id;
                }
                for (int id : {Therm::kReturnT1, Therm::kReturnT2, Therm::kHeat1, Therm::kHeat2, Therm::kHeatsLabel}) {
                    EXPECT_EQ(IsDlgItemEnabled(&t, id), variable && twoPoints) << id;
                }
                // The thermostat's temperature does not depend on the choice between operating
                // point and two points.
                EXPECT_EQ(IsDlgItemEnabled(&t, Therm::kThermostatT), variable && thermostat);
            }
    Click(*d, IDC_CANCEL);
}

TEST_F(CRACDialog, FieldRefusalsShowTheirPageAndField)
{
    ASSERT_NE(crac, nullptr);
    struct TCase
    {
        const char* name;
        std::function<void(CRACDialog&, CCRACDlg&)> enter;
        // The text expected, or a sign for one that is put together in the loop: null stands for
        // the angle limit, an empty string for string 507 and "/" for string 502.
        const char* message;
        int page;
        // The field that must hold the focus after the refusal, on the page named before it.
        int focus;
    };
    const TCase cases[] = {
        {"width 0",
         [](CRACDialog& t, CCRACDlg& d) { TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kWidth, t.Length(0)); },
         "Please enter a number greater than 0.", CCRACDlg::kGeneralPage, CPropPanelCRACGeom::kWidth},
        {"negative duct",
         [](CRACDialog& t, CCRACDlg& d) {
             TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kDuctHeight, t.Length(-0.1));
         },
         "Please enter a number greater than or equal to 0.", CCRACDlg::kGeneralPage, CPropPanelCRACGeom::kDuctHeight},
        {"negative flow",
         [](CRACDialog&, CCRACDlg& d) { TypeText(d.GetFlowPage(), CPropPanelCRACFlow::kFlow, QStringLiteral("-1")); },
         "Please enter a number greater than or equal to 0.", CCRACDlg::kFlowPage, CPropPanelCRACFlow::kFlow},
        {"an angle above a right one",
         [](CRACDialog& t, CCRACDlg& d) {
             // The limit is checked in radians, where a right angle is about 1.5708, so 1.6 is
             // just above it. The value is converted to the unit in which the box is read.
             TypeText(d.GetFlowPage(), CPropPanelCRACFlow::kAngle,
                      FormatFieldUnitValue(1.6, t.Units(), CUnitsTable::qAngle));
         },
         nullptr, CCRACDlg::kFlowPage, CPropPanelCRACFlow::kAngle},
        {"two points on a flow of 0",
         [](CRACDialog&, CCRACDlg& d) {
             // A flow of 0 is acceptable by itself, as the message for a negative flow shows. It
             // is refused once the two-point model is chosen, and the refusal points to the flow,
             // not to the page where the model was picked.
             TypeText(d.GetFlowPage(), CPropPanelCRACFlow::kFlow, QStringLiteral("0"));
             Click(d.GetThermalPage(), Therm::kTwoPoints);
         },
         "Please enter a number greater than 0.", CCRACDlg::kFlowPage, CPropPanelCRACFlow::kFlow},
        {"a name of a sibling",
         [](CRACDialog&, CCRACDlg& d) {
             TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kName, QStringLiteral("Sibling"));
         },
         "", CCRACDlg::kGeneralPage, CPropPanelCRACGeom::kName},
        {"a name that splits a path",
         [](CRACDialog&, CCRACDlg& d) {
             TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kName, QStringLiteral("Row/2"));
         },
         "/", CCRACDlg::kGeneralPage, CPropPanelCRACGeom::kName},
    };
    // The sibling is inserted after the fixture's unit and under the same parent, which is what
    // makes its name clash.
    CCRAC* sibling = dynamic_cast<CCRAC*>(Insert(ID_INSERT_CRAC));
    ASSERT_NE(sibling, nullptr);
    sibling->SetName(QStringLiteral("Sibling"));
    // The unit under test is made the current node again after the second insertion.
    doc.SetCurrentNode(crac, false, true, false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The angle limit is shown in the current unit: its text is read from the box.
        std::string message;
        const char* expected = c.message;
        if (!c.message) {
            // The limit comes from the page's own constant, converted to the current angle unit,
            // so the case holds in whichever unit is set.
            message = fx::FormatMessageG(QStringLiteral("Please enter a number less than %g."),
                                     app.GetUnitsTable()->FromSI(CUnitsTable::qAngle, CPropPanelCRACFlow::kMaxAngle))
                          .toStdString();
            expected = message.c_str();
        } else if (!*c.message || std::string(c.message) == "/") {
            // The name bar's own refusals: a sibling's name (507), a malformed one (502).
            message = LoadString(*c.message ? 502 : 507).toStdString();
            expected = message.c_str();
        }
        RunCheck(
            [&](CCRACDlg& d) { c.enter(*this, d); }, expected,
            [&](CCRACDlg& dlg) {
                EXPECT_EQ(dlg.GetCurrentPage(), c.page);
                // The two pages have different types, so one is cast to the common base to let the
                // conditional yield a reference to either. The cases use just these two pages; a
                // case for another one needs a further branch here.
                CDialogBase& page = c.page == CCRACDlg::kGeneralPage ? static_cast<CDialogBase&>(dlg.GetGeneralPage())
                                                                     : dlg.GetFlowPage();
                EXPECT_TRUE(HasFocus(page, c.focus));
            });
    }
}

TEST_F(CRACDialog, ARoomWithReturnDuctsShowsAutoAndAutoTakesTheDuctField)
{
    ASSERT_NE(crac, nullptr);
    auto* room = dynamic_cast<CRoomSettings*>(doc.GetRoomSettings());
    ASSERT_NE(room, nullptr);
    for (bool ducts : {false, true}) {
        SCOPED_TRACE(ducts ? "return ducts" : "no return ducts");
        SetRoom(true, true);
        room->CreateReturnDucts = ducts ? 1 : 0;
        auto* d = Open<CCRACDlg>(crac);
        ASSERT_NE(d, nullptr);
        CPropPanelCRACGeom& g = d->GetGeneralPage();
        // The unit's own DuctAuto stays false throughout; the check mark comes from the room's
        // return ducts when the dialog opens.
        EXPECT_EQ(g.GetDlgItemAs<QAbstractButton>(CPropPanelCRACGeom::kDuctAuto)->isChecked(), ducts);
        EXPECT_EQ(IsDlgItemEnabled(&g, CPropPanelCRACGeom::kDuctHeight), !ducts);
        Click(g, CPropPanelCRACGeom::kDuctAuto);
        // The click turns Auto over: without return ducts it goes on and locks the height, with
        // them it goes off and frees it. The field is thus enabled exactly when ducts is true.
        EXPECT_EQ(IsDlgItemEnabled(&g, CPropPanelCRACGeom::kDuctHeight), ducts);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
    // Auto was shown and clicked in the dialogs, and after Cancel none of it is in the layout.
    EXPECT_FALSE(Layout().DuctAuto);
}

TEST_F(CRACDialog, ALibraryCRACReachesTheUnitOnlyOnApply)
{
    ASSERT_NE(crac, nullptr);
    // The stored unit is the default one: the unit to edit is made narrower with one inlet.
    auto* layout = static_cast<CCRACLayout*>(crac->GetLayoutForWrite());
    layout->Width = 1.2;
    layout->Inlets.pop_back();
    // The parts have to match the changed layout before the clone is taken, since Differences
    // compares their number too.
    crac->Rebuild();
    // Clears the steps so far, so the counts below start from 0.
    doc.ResetUndoStore();
    const fx::RefPtr<CCRAC> opening(fx::StaticRefCast<CCRAC>(crac->Clone()));
    // Cancel runs first because it leaves the unit as it was; OK changes it for good.
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "OK" : "Cancel");
        hints.count = 0;
        doc.SetModifiedFlag(false);
        auto* d = Open<CCRACDlg>(crac);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("CRAC"));
        // The pick is queued before the Library button is clicked, as the click is what asks for
        // it.
        QueueLibraryPick(QStringLiteral("APC-AFX-10.0-D"));
        Click(*d, dcdlg::kLibrary);
        EXPECT_EQ(d->GetGeneralPage().GetDlgItemText(CPropPanelCRACGeom::kName), QStringLiteral("APC-AFX-10.0-D"));
        EXPECT_EQ(d->GetGeneralPage().GetDlgItemText(CPropPanelCRACGeom::kWidth), Length(1.685));
        // The edited unit has three openings and the stored one four, so this count shows that the
        // openings were replaced as well.
        EXPECT_EQ(d->GetInletsPage().GetOpenings().size(), 4u);
        EXPECT_EQ(Differences(*crac, *opening), "") << "the pick is the dialog's until Apply";
        Click(*d, apply ? IDC_OK : IDC_CANCEL);
        FlushDeletes();
        if (!apply) {
            EXPECT_EQ(hints.count, 0);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(UndoSteps(), 0);
            EXPECT_EQ(Differences(*crac, *opening), "");
            continue;
        }
        EXPECT_EQ(crac->GetName(), QStringLiteral("APC-AFX-10.0-D"));
        EXPECT_DOUBLE_EQ(Layout().Width, 1.685);
        ASSERT_EQ(Layout().Inlets.size(), 2u);
        EXPECT_NEAR(Layout().Inlets[0].Offset2, 0.061, 1e-9);
        // Name, width and openings arrive together and can be undone in one step.
        EXPECT_EQ(UndoSteps(), 1);
    }
}

TEST_F(CRACDialog, ALibraryItemIsEditedOutsideTheProject)
{
    // The item is never added to the document's tree, although the document is passed to its
    // dialog.
    fx::RefPtr<CCRAC> item(new CCRAC);
    item->SetName(QStringLiteral("Item"));
    doc.SetModifiedFlag(false);
    hints.count = 0;
    // The steps are counted beforehand and compared, because the fixture's own insertion may
    // already be among them.
    const int steps = UndoSteps();
    runner.QueueDialog([this](CDialogBase& d) {
        // A cast to a reference throws if the dialog is of another type, so no null check is
        // needed.
        auto& dlg = dynamic_cast<CCRACDlg&>(d);
        TypeText(dlg.GetGeneralPage(), CPropPanelCRACGeom::kHeight, Length(1.5));
        Click(d, IDC_OK);
    });
    EXPECT_TRUE(item->EditPropsModal(&doc, nullptr, false));
    // OK writes to the item itself, while the document sees no step, no change and no notice.
    EXPECT_DOUBLE_EQ(item->GetCRACLayout()->Height, 1.5);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(hints.count, 0);
}

// ---- The edit protocol -------------------------------------------------------------------------

TEST_F(CRACDialog, ApplyRebuildsAndCancelAfterItGivesBackTheUnitAsAtOpening)
{
    ASSERT_NE(crac, nullptr);
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        // A fresh clone for each mode, taken before its dialog opens, so the second pass is
        // measured against its own start.
        const fx::RefPtr<CCRAC> opening(fx::StaticRefCast<CCRAC>(crac->Clone()));
        hints.count = 0;
        RunDialog(modal, false, [&](CCRACDlg& d) {
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kName, QStringLiteral("Renamed"));
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kNameplate, QStringLiteral("Plate"));
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kHeight, Length(1.5));
            PickCell(d.GetInletsPage(), 1, Inlets::kColSide, kFaceRear);
            // The typed height is still in the dialog alone; the unit has its default of 1.93
            // until Apply.
            EXPECT_DOUBLE_EQ(crac->GetSize().y, 1.93) << "nothing before Apply";
            Click(d, dcdlg::kApply);
            // The size is read from the unit and not from the layout, so this also covers the unit
            // following its new layout.
            EXPECT_DOUBLE_EQ(crac->GetSize().y, 1.5);
            EXPECT_EQ(Layout().Inlets[0].Face, kFaceRear);
            EXPECT_EQ(crac->GetName(), QStringLiteral("Renamed"));
            EXPECT_EQ(hints.count, 1);
            Click(d, IDC_CANCEL);
        });
        // One notice for Apply and one for the Cancel that takes it back: views that showed the
        // applied state have to be told again.
        EXPECT_EQ(hints.count, 2);
        EXPECT_EQ(Differences(*crac, *opening), "");
        EXPECT_DOUBLE_EQ(crac->GetSize().y, 1.93);
    }
}

TEST_F(CRACDialog, CancelWithoutApplySendsNothingAndOkIsOneUndoStep)
{
    ASSERT_NE(crac, nullptr);
    const fx::RefPtr<CCRAC> opening(fx::StaticRefCast<CCRAC>(crac->Clone()));
    // The snapshot goes further than Differences, which merely counts the parts.
    const TObjectSnapshot parts = TakeSnapshot(*crac);
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        doc.SetModifiedFlag(false);
        RunDialog(modal, false, [&](CCRACDlg& d) {
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kWidth, Length(1.2));
            d.GetInletsPage().OnRemove();
            Click(d, IDC_CANCEL);
        });
        EXPECT_EQ(hints.count, 0);
        EXPECT_FALSE(doc.IsModified());
        // The store is expected to be empty here, so a step left by Cancel would show at once.
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_EQ(Differences(*crac, *opening), "");
        EXPECT_EQ(CompareWithSnapshot(*crac, parts, true), "");
    }
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "OK modal" : "OK modeless");
        EXPECT_TRUE(RunDialog(modal, false, [&](CCRACDlg& d) {
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kWidth, Length(1.6));
            TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kNameplate, QStringLiteral("Plate"));
            // Removes the grid's current row, which is an inlet here: the unit is left with one of
            // its two.
            d.GetInletsPage().OnRemove();
            Click(d, IDC_OK);
        }));
        // Width, nameplate and openings were changed in the dialog, and OK records them as one
        // step.
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_DOUBLE_EQ(Layout().Width, 1.6);
        EXPECT_EQ(Layout().Inlets.size(), 1u);
        doc.OnEditUndo();
        // After Undo the unit is fetched from the document again, as the object may have been
        // replaced; the next pass edits through this pointer.
        crac = dynamic_cast<CCRAC*>(LastTopObject());
        ASSERT_NE(crac, nullptr);
        EXPECT_EQ(Differences(*crac, *opening), "") << "Undo takes the edit back";
        // Empties the store, so the second mode can again expect exactly one step.
        doc.ResetUndoStore();
    }
}

TEST_F(CRACDialog, ReadOnlyCloseLeavesTheUnitExactlyAsItWas)
{
    ASSERT_NE(crac, nullptr);
    const fx::RefPtr<CCRAC> opening(fx::StaticRefCast<CCRAC>(crac->Clone()));
    // The address is kept, not the contents: a Close that wrote equal values into a new layout
    // would pass Differences but not this comparison.
    const CObjLayout* layout = crac->GetLayout();
    hints.count = 0;
    doc.SetModifiedFlag(false);
    // Run as modal because the modeless branch of RunDialog does not pass readOnly on.
    EXPECT_TRUE(RunDialog(true, true, [](CCRACDlg& d) {
        // The button keeps the id IDC_OK and just shows another text, so the script ends the
        // dialog with that id.
        EXPECT_EQ(d.GetDlgItem(IDC_OK)->property("text").toString(), QStringLiteral("Close"));
        EXPECT_FALSE(IsDlgItemEnabled(&d, dcdlg::kApply));
        EXPECT_FALSE(IsDlgItemEnabled(&d, dcdlg::kLibrary));
        // A width of 0 is refused in an editable dialog. Here the Close goes through, so the
        // fields are neither checked nor written.
        TypeText(d.GetGeneralPage(), CPropPanelCRACGeom::kWidth, QStringLiteral("0"));
        d.GetInletsPage().OnRemove();
        Click(d, IDC_OK);
    }));
    EXPECT_EQ(crac->GetLayout(), layout) << "the very layout it had";
    EXPECT_EQ(Differences(*crac, *opening), "");
    EXPECT_EQ(UndoSteps(), 0) << "a Close is no step";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CRACDialog, SwitchingPagesKeepsTheDialogsSize)
{
    ASSERT_NE(crac, nullptr);
    auto* d = Open<CCRACDlg>(crac);
    ASSERT_NE(d, nullptr);
    d->SelectPage(CCRACDlg::kGeneralPage);
    // Lets pending layout events run before the size is taken; otherwise a late resize could look
    // like an effect of changing the page.
    QCoreApplication::processEvents();
    const QSize opened = d->size();
    // Walks the page numbers from General to Inlets, so those constants have to be consecutive.
    for (int page = CCRACDlg::kGeneralPage; page <= CCRACDlg::kInletsPage; ++page) {
        d->SelectPage(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(d->size(), opened) << "page " << page;
    }
    Click(*d, IDC_CANCEL);
}

TEST_F(CRACDialog, ADoubleClickOpensTheDialogAndTheReadOnlyFormIsRegistered)
{
    ASSERT_NE(crac, nullptr);
    auto* d = Open<CCRACDlg>(crac);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTemplateId(), CCRACDlg::kTemplateId);
    // A page added to the dialog changes this count; the loop in SwitchingPagesKeepsTheDialogsSize
    // then needs a look as well.
    EXPECT_EQ(d->GetPageCount(), 4);
    Click(*d, IDC_CANCEL);
    // The modeless dialog is deleted before the unit is opened a second time, so the two do not
    // exist side by side.
    FlushDeletes();
    runner.QueueDialog([](CDialogBase& dlg) {
        EXPECT_NE(dynamic_cast<CCRACDlg*>(&dlg), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(IDC_OK)->property("text").toString(), QStringLiteral("Close"));
        Click(dlg, IDC_OK);
    });
    // The last argument asks for the read-only form. It has to arrive as a CCRACDlg as well, and
    // ending it with Close counts as success.
    EXPECT_TRUE(crac->EditPropsModal(&doc, nullptr, true));
}

} // namespace crac_dlg_test
