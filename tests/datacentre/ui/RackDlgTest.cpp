// The rack's dialog: the servers grid's rules between heat load, flow rate and temperature rise,
// its type choice, keys and buttons; the checks of the three pages by their texts; the flow
// configuration's enabling; the library pick and the edit protocol of the rack.
#include "DcDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/Rack.h"
#include "datacentre/RackLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "datacentre/ui/RackDlg.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>

#include <cmath>
#include <functional>
#include <vector>

using namespace fxtest;

namespace rack_dlg_test {

using S = CPropPanelRackServers;
using F = CPropPanelRackFlowConf;
using G = CPropPanelRackGeom;

constexpr double kRackHeight = 1.9812; // m, the new rack's

// Builds a row as a file would hold it. The rise is left at its default, and a flow of 0 counts as
// not given: Item(kServer, 1.0, 100) has heat but neither a flow nor the FlowGiven mark.
RackItem Item(int32_t type, double height, double heat = 0, double flow = 0)
{
    RackItem item;
    item.Type = type;
    item.Height = height;
    item.HeatLoad = heat;
    item.FlowRate = flow;
    item.FlowGiven = flow != 0 ? 1 : 0;
    return item;
}

// Inserts a rack and keeps it as the document's current node. The tests edit the dialog's own item
// list through the servers page, then compare it with Layout(), the rack's stored values, which
// change on Apply or OK but not on Cancel.
class RackDialog : public DcDialogTest
{
protected:
    // The base constructor has run by now, so the document has its room settings before the rack
    // is inserted. A failed insert leaves rack null, and a constructor cannot use ASSERT, so each
    // test begins by checking the pointer.
    RackDialog() : rack(dynamic_cast<CRack*>(Insert(ID_INSERT_RACK))) { MakeCurrent(rack); }
    // The dialog opens on the current object: its parts carry the current mark in every snapshot.
    void MakeCurrent(CRack* node) { doc.SetCurrentNode(node, false, true, false); }
    CRackLayout& Layout() const { return *rack->LayoutForWriteAs<CRackLayout>(); }
    // The stored rack's filling, as a file would give it.
    void SetItems(const std::vector<RackItem>& items)
    {
        // Writes straight to the stored layout and rebuilds nothing. Call it before the dialog
        // opens, which takes its rows from here; a test that also needs the rack's parts to match
        // must call Rebuild itself.
        Layout().Items.RemoveAll();
        for (const RackItem& item : items)
            Layout().Items.Append(item);
    }
    // Pages are numbered General 0, Flow 1, Servers 2. The servers page is brought to the front
    // because its grid is to receive key clicks. Null comes back when the dialog did not open, and
    // callers assert on it.
    CRackDlg* OpenServers()
    {
        auto* d = Open<CRackDlg>(rack);
        if (d)
            d->SelectPage(2);
        return d;
    }
    // F2 on the cell, the text typed over the cell's, Enter.
    static void EditCell(S& page, int row, int col, const QString& text)
    {
        // Enter commits the cell and ends the editor, so the pending deletes are run before the
        // next step asks the page for an editor. A failed ASSERT leaves this helper and not the
        // calling test, which runs on to its own checks.
        CGridCtrl* grid = page.GetGrid();
        grid->SetCurrentCell(row, col);
        QTest::keyClick(grid, Qt::Key_F2);
        CInPlaceTextBox* editor = page.GetTextEditor();
        ASSERT_NE(editor, nullptr) << "no editor at " << row << ", " << col;
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        FlushDeletes();
    }
    // Dividing the rounded count of nanometres by 1e9 gives the double nearest to the decimal, the
    // same one a literal gives. A height read back as 0.30000000000000004 becomes 300000000 / 1e9
    // = 0.3, so the lists can be compared with ==.
    static std::vector<double> Heights(const S& page)
    {
        std::vector<double> heights;
        // To the nanometre: the typed heights pass through the length unit.
        for (int32_t i = 0; i < page.GetItems().GetCount(); ++i)
            heights.push_back(std::round(page.GetItems()[i].Height * 1e9) / 1e9);
        return heights;
    }
    static bool Checked(const CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    // An SI value as a cell or field shows it in the current unit.
    QString Shown(int quantity, double si, bool difference = false)
    {
        // A temperature rise must be converted as a difference, without the scale's zero point: 10
        // K is a rise of 10 °C, but as a temperature it would read -263.15 °C.
        return FormatNumber(app.GetUnitsTable()->FromSI(quantity, si, difference));
    }
    // The user's pick of a type from the in-place list.
    static void Pick(CInPlaceComboBox& combo, int row)
    {
        // Setting the index only moves the choice within the list; Enter writes it to the item.
        // The editor is finished afterwards, so the tests open a new one with F2 rather than use
        // this reference again.
        combo.setCurrentIndex(row);
        QTest::keyClick(&combo, Qt::Key_Return);
        FlushDeletes();
    }
    CRack* rack;
};

// For a fixed heat load, flow times rise is constant. Here 1000 W on 0.1 m³/s gives 8.2754 K, a
// product of 0.82754, so a given rise of 10 K must give 0.082754 m³/s. FlowGiven records which of
// the two the user typed last, and the other is recomputed.
TEST_F(RackDialog, AHeatLoadOnAGivenFlowGivesTheRiseAndAGivenRiseTheFlow)
{
    ASSERT_NE(rack, nullptr);
    doc.SetModifiedFlag(false);
    CRackDlg* d = OpenServers();
    ASSERT_NE(d, nullptr);
    S& s = d->GetServersPage();
    CGridCtrl* grid = s.GetGrid();
    ASSERT_EQ(s.GetItems().GetCount(), 1);
    EXPECT_EQ(grid->GetTextMatrix(1, S::kColType), QStringLiteral("Whole Rack"));

    // Typing starts the editor with the first character, the caret after it.
    grid->SetCurrentCell(1, S::kColFlow);
    const QString flow = Shown(CUnitsTable::qVolumetricFlowRate, 0.1);
    QTest::keyClicks(grid, flow.left(1));
    ASSERT_NE(s.GetTextEditor(), nullptr);
    EXPECT_EQ(s.GetTextEditor()->text(), flow.left(1));
    // The rest goes to the editor, not the grid. If the first character had been selected, this
    // text would replace it and the flow read back would not be 0.1.
    QTest::keyClicks(s.GetTextEditor(), flow.mid(1));
    QTest::keyClick(s.GetTextEditor(), Qt::Key_Return);
    FlushDeletes();
    EXPECT_EQ(s.GetItems()[0].FlowGiven, 1);
    EXPECT_DOUBLE_EQ(s.GetItems()[0].FlowRate, 0.1);
    EXPECT_EQ(s.GetItems().GetCount(), 2) << "a flow ends the row: the next one is added";

    EditCell(s, 1, S::kColHeat, Shown(CUnitsTable::qPower, 1000));
    EXPECT_NEAR(s.GetItems()[0].TemperatureRise, 8.2754, 5e-5);
    EXPECT_DOUBLE_EQ(s.GetItems()[0].FlowRate, 0.1);
    const QColor grey = grid->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(grid->GetCellForeColor(1, S::kColRise), grey) << "the rise is derived";
    // An invalid colour means the cell has none of its own and is drawn as usual, which marks a
    // value the user gave.
    EXPECT_FALSE(grid->GetCellForeColor(1, S::kColFlow).isValid());

    EditCell(s, 1, S::kColRise, Shown(CUnitsTable::qTemperature, 10, true));
    EXPECT_EQ(s.GetItems()[0].FlowGiven, 0);
    EXPECT_NEAR(s.GetItems()[0].FlowRate, 0.082754, 5e-7);
    EXPECT_EQ(grid->GetCellForeColor(1, S::kColFlow), grey) << "now the flow is derived";
    EXPECT_FALSE(grid->GetCellForeColor(1, S::kColRise).isValid());
    EXPECT_EQ(s.GetDlgItemText(S::kTotalFlow), Shown(CUnitsTable::qVolumetricFlowRate, s.GetItems()[0].FlowRate));
    EXPECT_EQ(s.GetDlgItemText(S::kTotalHeat), Shown(CUnitsTable::qPower, 1000));
    EXPECT_EQ(s.GetDlgItemText(S::kFilled), Shown(CUnitsTable::qLength, kRackHeight));
    EXPECT_EQ(s.GetDlgItemText(S::kFree), QStringLiteral("0"));

    // The edits are the dialog's: the rack and the document hear nothing of them.
    EXPECT_EQ(Layout().Items[0].FlowRate, 0.0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(hints.count, 0);
    Click(*d, IDC_OK);
    FlushDeletes();
    ASSERT_EQ(Layout().Items.GetCount(), 1) << "the blank row the flow added is dropped";
    EXPECT_NEAR(Layout().Items[0].FlowRate, 0.082754, 5e-7);
    EXPECT_DOUBLE_EQ(Layout().Items[0].HeatLoad, 1000);
}

// An edit writes only its own row again: a unit change must still show every row anew.
TEST_F(RackDialog, AUnitChangeShowsEveryRowAndTotalInTheNewUnit)
{
    ASSERT_NE(rack, nullptr);
    SetItems({Item(RackItem::kServer, 0.5, 200, 0.02), Item(RackItem::kServer, 0.25, 300, 0.03)});
    CRackDlg* d = OpenServers();
    ASSERT_NE(d, nullptr);
    S& s = d->GetServersPage();
    CGridCtrl* grid = s.GetGrid();
    // One edit comes before the unit change and one after it, on different rows. Row 2 would stay
    // in the old unit if the change relied on the rows last edited.
    EditCell(s, 1, S::kColHeat, Shown(CUnitsTable::qPower, 250));
    ASSERT_TRUE(ChangeUnit(*d, CUnitsTable::qLength, "m"));
    EXPECT_EQ(grid->GetTextMatrix(0, S::kColHeight), QStringLiteral("Height (m)"));
    EXPECT_EQ(grid->GetTextMatrix(1, S::kColHeight), QStringLiteral("0.5"));
    EXPECT_EQ(grid->GetTextMatrix(2, S::kColHeight), QStringLiteral("0.25"));
    EditCell(s, 2, S::kColHeat, Shown(CUnitsTable::qPower, 400));
    EXPECT_EQ(grid->GetTextMatrix(1, S::kColHeight), QStringLiteral("0.5")) << "a row the edit left alone";
    EXPECT_EQ(grid->GetTextMatrix(2, S::kColHeat), Shown(CUnitsTable::qPower, 400));
    EXPECT_EQ(s.GetDlgItemText(S::kFilled), QStringLiteral("0.75"));
    EXPECT_EQ(s.GetDlgItemText(S::kTotalHeat), Shown(CUnitsTable::qPower, 650));
    Click(*d, IDC_CANCEL);
}

// Sixteen entries, four texts in each of four columns, must leave the list as it was. 1e400 is
// well formed but beyond the range of a double, and the empty text stands for a cell the user
// cleared.
TEST_F(RackDialog, TextThatIsNoNumberAndNegativeNumbersAreDropped)
{
    ASSERT_NE(rack, nullptr);
    SetItems({Item(RackItem::kServer, 0.5, 200, 0.02), Item(RackItem::kServer, 0.5)});
    CRackDlg* d = OpenServers();
    ASSERT_NE(d, nullptr);
    S& s = d->GetServersPage();
    // A copy, not a reference, since the page's list is what the loop may change. The second row
    // is there so that an accepted flow would have a row to move to, which the row check would
    // show.
    const RackItemArray before = s.GetItems();
    for (int col : {S::kColHeight, S::kColHeat, S::kColRise, S::kColFlow})
        for (const char* text : {"abc", "-0.5", "1e400", ""}) {
            SCOPED_TRACE(testing::Message() << "column " << col << " \"" << text << '"');
            EditCell(s, 1, col, QString::fromLatin1(text));
            EXPECT_FALSE(s.GetItems().IsDifferent(before));
            EXPECT_EQ(s.GetGrid()->GetRow(), 1) << "a dropped entry moves nowhere";
        }
    // A flow of 0 is a value: the rise stays as it was.
    EditCell(s, 1, S::kColFlow, "0");
    // A rise cannot be worked out from a flow of 0, as that would divide by zero, so the item
    // keeps the rise it had.
    EXPECT_EQ(s.GetItems()[0].FlowRate, 0.0);
    EXPECT_EQ(s.GetItems()[0].TemperatureRise, before[0].TemperatureRise);
    Click(*d, IDC_CANCEL);
}

TEST_F(RackDialog, TheTypeChoiceOffersWholeRackOnlyToARackOfOneItem)
{
    ASSERT_NE(rack, nullptr);
    CRackDlg* d = OpenServers();
    ASSERT_NE(d, nullptr);
    S& s = d->GetServersPage();
    CGridCtrl* grid = s.GetGrid();
    const auto openCombo = [&](int row) {
        grid->SetCurrentCell(row, S::kColType);
        QTest::keyClick(grid, Qt::Key_F2);
        return s.GetComboEditor();
    };
    CInPlaceComboBox* combo = openCombo(1);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Whole Rack"));
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(combo->view()->minimumWidth(), grid->GetCellRect(1, S::kColType).width() + 20);
    EXPECT_EQ(combo->geometry(), grid->GetCellRect(1, S::kColType));
    // List rows follow the type values, so a RackItem constant serves as the index here and in the
    // later picks.
    Pick(*combo, RackItem::kServer);
    EXPECT_EQ(s.GetItems()[0].Type, RackItem::kServer);
    EXPECT_DOUBLE_EQ(s.GetItems()[0].Height, kRackHeight) << "the height stays";

    // A whole rack takes the height the General page holds, typed or not.
    TypeText(d->GetGeneralPage(), G::kHeight, Length(2.1));
    // The 2.1 m is typed on the General page but not applied: the stored rack still has 1.9812 m.
    // The height expected below can therefore come from the page's field alone.
    combo = openCombo(1);
    ASSERT_NE(combo, nullptr);
    Pick(*combo, RackItem::kWholeRack);
    EXPECT_DOUBLE_EQ(s.GetItems()[0].Height, 2.1);

    // Escape leaves the item as it was.
    combo = openCombo(1);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(RackItem::kOpen);
    QTest::keyClick(combo, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_EQ(s.GetItems()[0].Type, RackItem::kWholeRack);

    // Two items: three types; an empty slot carries no heat, flow or rise, and takes none.
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(s.GetItems().GetCount(), 2);
    EditCell(s, 2, S::kColHeat, Shown(CUnitsTable::qPower, 300));
    EditCell(s, 2, S::kColFlow, Shown(CUnitsTable::qVolumetricFlowRate, 0.05));
    combo = openCombo(2);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    Pick(*combo, RackItem::kBlankingPanel);
    const RackItem& panel = s.GetItems()[1];
    EXPECT_EQ(panel.Type, RackItem::kBlankingPanel);
    EXPECT_EQ(panel.HeatLoad, 0.0);
    EXPECT_EQ(panel.FlowRate, 0.0);
    EXPECT_EQ(panel.TemperatureRise, 0.0);
    for (int col : {S::kColHeat, S::kColRise, S::kColFlow}) {
        grid->SetCurrentCell(2, col);
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(s.GetTextEditor(), nullptr) << "column " << col;
    }
    grid->SetCurrentCell(1, S::kColHeight);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(s.GetTextEditor(), nullptr) << "a whole rack's height is the rack's";
    Click(*d, IDC_CANCEL);
}

TEST_F(RackDialog, AddRemoveUpAndDownAndTheGridsKeys)
{
    ASSERT_NE(rack, nullptr);
    SetItems({Item(RackItem::kServer, 0.5)});
    CRackDlg* d = OpenServers();
    ASSERT_NE(d, nullptr);
    S& s = d->GetServersPage();
    CGridCtrl* grid = s.GetGrid();

    // Add appends only after a complete item; the last row becomes current at its type.
    Click(s, S::kAdd);
    EXPECT_EQ(s.GetItems().GetCount(), 2);
    EXPECT_EQ(grid->GetRow(), 2);
    EXPECT_EQ(grid->GetCol(), S::kColType);
    Click(s, S::kAdd);
    EXPECT_EQ(s.GetItems().GetCount(), 2) << "the blank row is not complete";
    EditCell(s, 2, S::kColHeight, Length(0.25));
    EXPECT_EQ(grid->GetCol(), S::kColHeat) << "a height moves on to the heat load";
    QTest::keyClick(grid, Qt::Key_Return);
    EditCell(s, 3, S::kColHeight, Length(0.125));
    EXPECT_EQ(Heights(s), (std::vector<double>{0.5, 0.25, 0.125}));
    EXPECT_EQ(s.GetDlgItemText(S::kFilled), Shown(CUnitsTable::qLength, 0.875));

    struct TMove
    {
        int button, row;
        std::vector<double> heights;
        int rowAfter;
    };
    // The moves run in order on one list, so each starts from the heights the one before left. Up
    // at row 3 swaps 0.25 and 0.125, and Down at row 2 swaps them back; the last two are at the
    // ends and change nothing.
    const TMove moves[] = {
        {S::kUp, 3, {0.5, 0.125, 0.25}, 2},
        {S::kDown, 2, {0.5, 0.25, 0.125}, 3},
        {S::kDown, 3, {0.5, 0.25, 0.125}, 3}, // not past the last
        {S::kUp, 1, {0.5, 0.25, 0.125}, 1},   // nor above the first
    };
    for (const TMove& m : moves) {
        grid->SetCurrentCell(m.row, S::kColHeight);
        Click(s, m.button);
        EXPECT_EQ(Heights(s), m.heights) << m.button << " at " << m.row;
        EXPECT_EQ(grid->GetRow(), m.rowAfter);
        EXPECT_EQ(grid->GetCol(), S::kColHeight);
    }

    struct TKey
    {
        int row, col;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int rowAfter, colAfter;
    };
    // Row 0 is the header and column 4 the last, so (3, 4) is the bottom right corner, where Down
    // and Right stay put. Tab at (2, 4) stays too and does not wrap to row 3.
    const TKey keys[] = {
        {1, 0, Qt::Key_Up, Qt::NoModifier, 1, 0},    {1, 0, Qt::Key_Left, Qt::NoModifier, 1, 0},
        {1, 0, Qt::Key_Down, Qt::NoModifier, 2, 0},  {3, 4, Qt::Key_Down, Qt::NoModifier, 3, 4},
        {3, 4, Qt::Key_Right, Qt::NoModifier, 3, 4}, {2, 1, Qt::Key_Tab, Qt::NoModifier, 2, 2},
        {2, 1, Qt::Key_Tab, Qt::ShiftModifier, 2, 0}, {2, 4, Qt::Key_Tab, Qt::NoModifier, 2, 4},
    };
    for (const TKey& k : keys) {
        grid->SetCurrentCell(k.row, k.col);
        QTest::keyClick(grid, k.key, k.modifiers);
        EXPECT_EQ(grid->GetRow(), k.rowAfter) << k.key << " from " << k.row << ", " << k.col;
        EXPECT_EQ(grid->GetCol(), k.colAfter) << k.key << " from " << k.row << ", " << k.col;
    }
    EXPECT_TRUE(d->isVisible()) << "Enter and Tab stay in the grid";

    // Remove takes the selected rows, in either direction; Delete is the same.
    grid->SetCurrentCell(2, 0);
    // The selection runs upwards from row 2 to row 1. Removing both takes 0.5 and 0.25 out and
    // leaves the 0.125 of row 3.
    grid->SetSelectionEnd(1, 0);
    Click(s, S::kRemove);
    EXPECT_EQ(Heights(s), (std::vector<double>{0.125}));
    EXPECT_EQ(s.GetDlgItemText(S::kFilled), Shown(CUnitsTable::qLength, 0.125));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(s.GetItems().GetCount(), 0);
    EXPECT_EQ(grid->GetRows(), 1) << "the header row only";
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(s.GetItems().GetCount(), 1);
    EditCell(s, 1, S::kColHeight, Length(0.3));

    // Remove All asks first: No keeps everything.
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete all Items?"));
        Click(s, S::kRemoveAll);
    }
    EXPECT_EQ(Heights(s), (std::vector<double>{0.3}));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete all Items?"));
        Click(s, S::kRemoveAll);
    }
    // Remove All leaves one blank item, where deleting the last row above left none.
    ASSERT_EQ(s.GetItems().GetCount(), 1);
    EXPECT_FALSE(s.GetItems()[0].IsDifferent(RackItem{}));

    // Escape in the grid is the dialog's Cancel.
    QTest::keyClick(grid, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_EQ(doc.GetPropsDialog(), nullptr);
    EXPECT_EQ(Layout().Items.GetCount(), 1);
    EXPECT_DOUBLE_EQ(Layout().Items[0].Height, 0.5);
}

// Runs the dialog once for each case with one bad or borderline entry. A refusal must show its
// text, bring up the page at fault and put the focus on the field; whatever the outcome, the
// layout is compared with a copy taken before.
TEST_F(RackDialog, RefusalsShowTheirTextsOnTheirPages)
{
    ASSERT_NE(rack, nullptr);
    CRack* sibling = dynamic_cast<CRack*>(Insert(ID_INSERT_RACK));
    ASSERT_NE(sibling, nullptr);
    const QString taken = sibling->GetName();
    MakeCurrent(rack);
    const auto type = [](int page, int id, const char* text) {
        // Everything is captured by copy, because the script runs after type() has returned. The
        // text is a string literal in the calls below, so copying the pointer is enough.
        return [=](CRackDlg& d) {
            CDialogBase* pages[] = {&d.GetGeneralPage(), &d.GetFlowPage(), &d.GetServersPage()};
            TypeText(*pages[page], id, QString::fromUtf8(text));
        };
    };
    const auto click = [](int id) { return [=](CRackDlg& d) { Click(d.GetFlowPage(), id); }; };
    // Joins two steps in order, which matters where one enables the other: the duct box is offered
    // once the top outlet is on, and the rear door box opens the heat removal field.
    const auto both = [](std::function<void(CRackDlg&)> a, std::function<void(CRackDlg&)> b) {
        return [=](CRackDlg& d) {
            a(d);
            b(d);
        };
    };
    const auto none = [](CRackDlg&) {};
    struct TCase
    {
        const char* name;
        std::vector<RackItem> items; // empty: the new rack's
        std::function<void(CRackDlg&)> enter;
        const char* message; // null: accepted
        int page;
        int focus; // 0: not asked
    };
    const double h = kRackHeight;
    // The height check allows a small excess: a sum 5e-6 m above the rack passes, 1e-4 m above is
    // refused. In the third case 1.0 + 0.9 = 1.9 m would fit the stored 1.9812 m but not the 1.5 m
    // typed, so the check must read the General page. Server numbers in the messages count from 1.
    const TCase cases[] = {
        {"items just above the top pass", {Item(0, 1.0), Item(0, h - 1.0 + 5e-6)}, none, nullptr, 0, 0},
        {"items well above the top", {Item(0, 1.0, 100, 0.01), Item(0, h - 1.0 + 1e-4)}, none,
         "Total servers height more than rack height.", 2, S::kGrid},
        {"against the height typed", {Item(0, 1.0), Item(0, 0.9)},
         [&](CRackDlg& d) { TypeText(d.GetGeneralPage(), G::kHeight, Length(1.5)); },
         "Total servers height more than rack height.", 2, S::kGrid},
        {"a blank last row is no item", {Item(0, 1.0), RackItem{}}, none, nullptr, 0, 0},
        {"an item of no height", {Item(0, 1.0), Item(0, 0, 100, 0.01), Item(0, 0.2)}, none,
         "Height of the server #2 should be greater 0.0", 2, S::kGrid},
        {"heat without flow", {Item(0, 1.0, 100)}, none, "Flowrate of the server #1 should be greater 0.0", 2,
         S::kGrid},
        {"no From side", {}, click(F::kFromFront), "At least one From option should be selected.", 1, F::kFromFront},
        {"no To side", {}, click(F::kToRear), "At least one To option should be selected.", 1, F::kToRear},
        {"width 0", {}, type(0, G::kWidth, "0"), "Please enter a number greater than 0.", 0, G::kWidth},
        {"inlet temperature at absolute zero", {}, type(0, G::kMaxInletT, "0"),
         "Please enter a number greater than 0.", 0, G::kMaxInletT},
        {"heat removal above 100 %",
         {},
         both([](CRackDlg& d) { Click(d.GetGeneralPage(), G::kRearDoor); }, type(0, G::kHeatRemoval, "150")),
         "Please enter a number less than or equal to 100.", 0, G::kHeatRemoval},
        {"cable cutout of no area", {}, both(click(F::kCutout), type(1, F::kCutoutArea, "0")),
         "Please enter a number greater than 0.", 1, F::kCutoutArea},
        {"cable cutout not open", {}, both(click(F::kCutout), type(1, F::kCutoutPercent, "0")),
         "Please enter a number greater than 0.", 1, F::kCutoutPercent},
        {"cable cutout over 100 % open", {}, both(click(F::kCutout), type(1, F::kCutoutPercent, "101")),
         "Please enter a number less than or equal to 100.", 1, F::kCutoutPercent},
        {"duct of no width", {}, both(both(click(F::kToTop), click(F::kDuct)), type(1, F::kDuctA, "0")),
         "Please enter a number greater than 0.", 1, F::kDuctA},
        {"a name of bad form", {}, type(0, G::kName, "a/b"), "Invalid name format", 0, G::kName},
        {"a sibling's name", {}, [&](CRackDlg& d) { TypeText(d.GetGeneralPage(), G::kName, taken); },
         "The specified name conlicts with one or more existing objects.\nUnable to rename object. ", 0, G::kName},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetItems(c.items.empty() ? std::vector<RackItem>{Item(RackItem::kWholeRack, h)} : c.items);
        rack->Rebuild();
        ModifyFlagsRecursive(rack, kNodeCurrent, 0);
        // A clone is needed: comparing the layout with a reference to itself could never show a
        // change.
        const fx::RefPtr<CObjLayout> opening = CloneLayoutRef(rack->GetLayout());
        RunCheckCase(
            *rack, [&](CPropDlgBase& d) { c.enter(dynamic_cast<CRackDlg&>(d)); }, c.message,
            [&](CPropDlgBase& d) {
                auto& r = dynamic_cast<CRackDlg&>(d);
                EXPECT_EQ(r.GetCurrentPage(), c.page);
                CDialogBase* pages[] = {&r.GetGeneralPage(), &r.GetFlowPage(), &r.GetServersPage()};
                if (c.focus) {
                    EXPECT_TRUE(HasFocus(*pages[c.page], c.focus));
                }
            });
        EXPECT_TRUE(Layout().IsSameAs(dynamic_cast<const CRackLayout&>(*opening)));
    }
}

// The cases are one continuing session, not separate ones: a click toggles a box and nothing is
// reset in between. A side cannot be inlet and outlet at once, at most three outlets can be on,
// and the duct needs a top outlet.
TEST_F(RackDialog, TheFlowConfigurationEnablesByItsBoxes)
{
    ASSERT_NE(rack, nullptr);
    auto* d = Open<CRackDlg>(rack);
    ASSERT_NE(d, nullptr);
    F& f = d->GetFlowPage();
    d->SelectPage(1);
    struct TState
    {
        int id;
        bool enabled, checked;
    };
    struct TCase
    {
        const char* name;
        std::vector<int> clicks;
        std::vector<TState> states;
        std::vector<int> enabledFields, disabledFields;
    };
    const std::vector<int> duct = {F::kDuctA, F::kDuctB, F::kDuctC, F::kDuctD, F::kDuctHeight, F::kDuctPicture};
    const std::vector<int> cutout = {F::kCutoutArea, F::kCutoutPercent};
    // Switching the top outlet off in the fourth case clears the duct's box as well as disabling
    // it. In the fifth, From Front is switched off first, because To Front is disabled while it is
    // on.
    const TCase cases[] = {
        {"front in, rear out",
         {},
         {{F::kToFront, false, false}, {F::kFromRear, false, false}, {F::kToTop, true, false},
          {F::kDuct, false, false}, {F::kCutout, true, false}},
         {},
         {F::kDuctA, F::kDuctHeight, F::kCutoutArea, F::kCutoutPercent}},
        {"out at the top too: the duct is offered", {F::kToTop}, {{F::kDuct, true, false}, {F::kFromTop, false, false}}, {}, duct},
        {"with the duct", {F::kDuct}, {{F::kDuct, true, true}}, duct, cutout},
        {"no top outlet: no duct", {F::kToTop}, {{F::kDuct, false, false}}, {}, duct},
        {"three outlets leave no fourth",
         {F::kFromFront, F::kToFront, F::kToBottom},
         {{F::kToTop, false, false}, {F::kToRear, true, true}, {F::kFromFront, false, false}},
         {},
         {}},
        {"a top inlet leaves no top outlet",
         {F::kToBottom, F::kFromTop},
         {{F::kToTop, false, false}, {F::kFromTop, true, true}, {F::kToBottom, true, false}},
         {},
         {}},
        {"the cutout is offered whatever the sides", {F::kCutout}, {{F::kCutout, true, true}}, cutout, duct},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : c.clicks)
            Click(f, id);
        for (const TState& s : c.states) {
            EXPECT_EQ(IsDlgItemEnabled(&f, s.id), s.enabled) << s.id;
            EXPECT_EQ(Checked(f, s.id), s.checked) << s.id;
        }
        for (int id : c.enabledFields) {
            EXPECT_TRUE(IsDlgItemEnabled(&f, id)) << id;
        }
        for (int id : c.disabledFields) {
            EXPECT_FALSE(IsDlgItemEnabled(&f, id)) << id;
        }
    }
    // The boxes become the configuration's bits on Apply.
    Click(*d, dcdlg::kApply);
    // Left by the clicks above: From Front off and From Top on, To Rear on since the start, To
    // Front on, To Top and To Bottom switched on and off again. Apply keeps the dialog open, so
    // Cancel must still close it.
    EXPECT_EQ(Layout().FlowConfiguration, CRackLayout::kInTop | CRackLayout::kOutFront | CRackLayout::kOutRear);
    EXPECT_TRUE(Layout().HasCableCutout);
    EXPECT_FALSE(Layout().HasTopExhaustDuct);
    Click(*d, IDC_CANCEL);
}

TEST_F(RackDialog, TheRearDoorsFieldsFollowItsBox)
{
    ASSERT_NE(rack, nullptr);
    auto* d = Open<CRackDlg>(rack);
    ASSERT_NE(d, nullptr);
    G& g = d->GetGeneralPage();
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        if (Checked(g, G::kRearDoor) != on)
            Click(g, G::kRearDoor);
        for (int id : {G::kHeatRemoval, G::kHeatRemovalLabel, G::kThickness, G::kThicknessLabel}) {
            EXPECT_EQ(IsDlgItemEnabled(&g, id), on) << id;
        }
    }
    Click(*d, IDC_CANCEL);
}

TEST_F(RackDialog, ALibraryRackReachesTheRackOnlyOnApply)
{
    ASSERT_NE(rack, nullptr);
    // The stored rack differs from a new one in name, width and items, so a pick can be told from
    // the rack's own values. Its item list is emptied first, leaving the one server as the whole
    // filling.
    auto* stored = new CRack;
    stored->SetName(QStringLiteral("Stored Rack"));
    stored->LayoutForWriteAs<CRackLayout>()->Width = 0.8;
    stored->LayoutForWriteAs<CRackLayout>()->Items.RemoveAll();
    stored->LayoutForWriteAs<CRackLayout>()->Items.Append(Item(RackItem::kServer, 1.0, 500, 0.04));
    AddLibraryItem(stored);
    // Taken once, before both passes. This works because Cancel runs first and must leave the rack
    // as it was; after the OK pass the rack no longer matches.
    const TObjectSnapshot opening = TakeSnapshot(*rack);
    const fx::RefPtr<CObjLayout> clone = CloneLayoutRef(rack->GetLayout());

    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "applied" : "cancelled");
        hints.count = 0;
        doc.SetModifiedFlag(false);
        const int steps = UndoSteps();
        auto* d = Open<CRackDlg>(rack);
        ASSERT_NE(d, nullptr);
        // Queued before the click, since the library dialog is modal and the click does not return
        // until the script has ended it.
        QueueLibraryPick(QStringLiteral("Stored Rack"));
        Click(*d, dcdlg::kLibrary);
        EXPECT_EQ(d->GetGeneralPage().GetDlgItemText(G::kName), QStringLiteral("Stored Rack"));
        EXPECT_EQ(d->GetServersPage().GetItems().GetCount(), 1);
        EXPECT_DOUBLE_EQ(d->GetServersPage().GetItems()[0].HeatLoad, 500);
        // An empty text from the comparison means no difference. The rack is compared while the
        // dialog already shows the picked name and heat load.
        EXPECT_EQ(CompareWithSnapshot(*rack, opening, true), "") << "the pick is the dialog's until Apply";
        Click(*d, apply ? IDC_OK : IDC_CANCEL);
        FlushDeletes();
        if (!apply) {
            EXPECT_EQ(hints.count, 0);
            EXPECT_EQ(UndoSteps(), steps);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_TRUE(Layout().IsSameAs(dynamic_cast<const CRackLayout&>(*clone)));
            continue;
        }
        EXPECT_EQ(rack->GetName(), QStringLiteral("Stored Rack"));
        EXPECT_DOUBLE_EQ(Layout().Width, 0.8);
        ASSERT_EQ(Layout().Items.GetCount(), 1);
        EXPECT_DOUBLE_EQ(Layout().Items[0].FlowRate, 0.04);
        EXPECT_EQ(UndoSteps(), steps + 1);
    }
}

} // namespace rack_dlg_test
