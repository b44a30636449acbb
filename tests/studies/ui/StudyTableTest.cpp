// The table adapter of the study dialogs: the grid's cell looks and block selection, the one open
// editor and how each kind of editor ends, the guard around the owner's own moves, the object
// cell and the object-path tip.
#include "dialogs/DialogTestSupport.h"
#include "document/TreeBuilders.h"
#include "studies/StudyTestSupport.h"

#include "dialogs/InPlaceEditors.h"
#include "dialogs/MonitorProbeTip.h"
#include "foundation/ui/DialogBase.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "studies/ui/StudyTable.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Each test builds a small grid in a shown owner widget, wraps it in a table adapter and checks
// both through their public calls. The fixture is itself the completion listener of the three
// editor kinds, so an editor's end arrives in one of its callbacks, is recorded as a reason and
// closes the table's editor from there. Tests that open an editor first create it over a rect the
// table computes, then register it with OpenEditor. Grid calls count the header as row 0, while
// model indexes start below it, so model row 2 is grid row 3.
class StudyTable : public ::testing::Test,
                   public CInPlaceTextBox::ICompletionListener,
                   public CInPlaceComboBox::ICompletionListener,
                   public CDialogCallButton::ICompletionListener
{
protected:
    StudyTable()
    {
        owner.resize(500, 400);
        grid = new CGridCtrl(&owner);
        grid->setGeometry(10, 10, 420, 300);
        grid->SetCols(4);
        grid->SetRows(6);
        for (int c = 0; c < 4; ++c)
            grid->SetColWidth(c, 1440);
        // Qt reports a child as visible only while its parents are shown, so the later check that
        // a closed editor is hidden would prove nothing without this.
        owner.show();
        table = std::make_unique<CStudyTable>(*grid);
    }
    // The table refers to the grid, so it goes first, while the owner still holds the grid. No
    // event loop runs here, so widgets waiting on deleteLater are destroyed by hand while the
    // application object still exists.
    ~StudyTable() override
    {
        table.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs inside the editor's own EndEdit, so CloseEditor has to cope with an editor that is
    // still on the call stack.
    bool Ended(int reason)
    {
        reasons.push_back(reason);
        table->CloseEditor();
        return true;
    }
    bool OnTextEditDone(int reason, CInPlaceTextBox*) override { return Ended(reason); }
    bool OnComboEditDone(int reason, CInPlaceComboBox*) override { return Ended(reason); }
    bool OnDialogCallDone(int reason, CDialogCallButton*) override { return Ended(reason); }

    // Declared before the owner because a QWidget needs a living application object; members are
    // destroyed in reverse, so it also goes last.
    CDialogTestApp app;
    QWidget owner;
    // Owned by its parent widget, hence the plain pointer.
    CGridCtrl* grid;
    std::unique_ptr<CStudyTable> table;
    std::vector<int> reasons;
};

} // namespace

TEST_F(StudyTable, TheBlockSelectionHasTheCurrentCellAtOneCornerAndItsEndAtTheOther)
{
    grid->SetCurrentCell(4, 3);
    EXPECT_EQ(grid->GetRowSel(), 4);
    EXPECT_EQ(grid->GetColSel(), 3);
    // Moves the far corner and leaves the current cell at (4, 3). The end now lies above the
    // start, yet the selected rows still come out in ascending order: 2, 3, 4.
    grid->SetSelectionEnd(2, 1);
    EXPECT_EQ(grid->GetRow(), 4);
    EXPECT_EQ(grid->GetCol(), 3);
    EXPECT_EQ(grid->GetRowSel(), 2);
    EXPECT_EQ(grid->GetColSel(), 1);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{2, 3, 4}));
    // The block is spanned anew from the current cell, not added to: rows 2 and 3 drop out and 4
    // to 5 remain.
    grid->SetSelectionEnd(5, 3);
    EXPECT_EQ(grid->GetRowSel(), 5);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{4, 5}));
}

TEST_F(StudyTable, TheTopRowFollowsTheScrolling)
{
    // Six rows fit in the grid's 300 pixels and leave nothing to scroll; sixty leave enough below
    // row 20 for it to reach the top.
    grid->SetRows(60);
    EXPECT_EQ(grid->GetTopRow(), 1);
    grid->SetTopRow(20);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetTopRow(), 20);
}

TEST_F(StudyTable, CellsKeepTheirLookAndTheGridItsGreyedLook)
{
    grid->SetCellForeColor(2, 1, Qt::red);
    grid->SetCellFontUnderline(2, 1, true);
    grid->SetCellBackColor(3, 0, QColor(176, 176, 176));
    grid->SetHeaderBackColor(2, QColor(176, 176, 176));
    EXPECT_EQ(grid->GetCellForeColor(2, 1), QColor(Qt::red));
    EXPECT_TRUE(grid->GetCellFontUnderline(2, 1));
    EXPECT_FALSE(grid->GetCellFontUnderline(2, 2));
    EXPECT_EQ(grid->GetCellBackColor(3, 0), QColor(176, 176, 176));
    EXPECT_EQ(grid->GetHeaderBackColor(2), QColor(176, 176, 176));
    // An invalid colour takes the header's own colour away again.
    grid->SetHeaderBackColor(2, QColor());
    EXPECT_FALSE(grid->GetHeaderBackColor(2).isValid());
    // Nothing outside the table.
    grid->SetCellForeColor(40, 1, Qt::red);
    // With six rows, writing to row 40 is ignored and reading it gives an invalid colour.
    EXPECT_FALSE(grid->GetCellForeColor(40, 1).isValid());

    grid->SetRowHeightMin(600);
    // One pixel is allowed for rounding. At 96 dots per inch, 600 twips are 600 / 1440 * 96 = 40
    // pixels, so 39 would still pass.
    EXPECT_GE(grid->rowHeight(0), grid->TwipsToPixels(600) - 1);

    grid->SetGreyed(true);
    EXPECT_TRUE(grid->IsGreyed());
    // Compared with the owner's palette, since greying changes the grid's own.
    EXPECT_EQ(grid->palette().color(QPalette::Base), owner.palette().color(QPalette::Button));
    grid->SetGreyed(false);
    EXPECT_EQ(grid->palette().color(QPalette::Base), owner.palette().color(QPalette::Base));
}

TEST_F(StudyTable, TheFixedColumnIsPaintedInTheFixedCellsColour)
{
    grid->SetFixedColumnPainted(true);
    // Keeps the current cell away from the sampled ones, which lie in grid row 3, so that no
    // selection colour covers them.
    grid->SetCurrentCell(1, 1);
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(2, 0));
    EXPECT_EQ(QColor(shot.pixel(cell.center())), grid->GetFixedBackColor());
    const QRect data = grid->visualRect(grid->model()->index(2, 2));
    EXPECT_EQ(QColor(shot.pixel(data.center() + QPoint(10, 0))), grid->palette().color(QPalette::Base));
}

TEST_F(StudyTable, EachEditorKindEndsOnceForEachReasonAndIsForgotten)
{
    CDialogBase dialog(1);
    const struct
    {
        CStudyTable::EEditor kind;
        int reason;
    } kCases[] = {
        {CStudyTable::kTextBox, CInPlaceTextBox::kFocusLost},  {CStudyTable::kTextBox, CInPlaceTextBox::kEscape},
        {CStudyTable::kTextBox, CInPlaceTextBox::kEnter},      {CStudyTable::kTextBox, CInPlaceTextBox::kMove},
        {CStudyTable::kComboBox, CInPlaceComboBox::kFocusLost}, {CStudyTable::kComboBox, CInPlaceComboBox::kEscape},
        {CStudyTable::kComboBox, CInPlaceComboBox::kEnter},    {CStudyTable::kComboBox, CInPlaceComboBox::kTab},
        {CStudyTable::kCallButton, CDialogCallButton::kFocusLost},
    };
    for (const auto& c : kCases) {
        reasons.clear();
        QWidget* editor = nullptr;
        // The three editor classes are handled through two views: the widget for the table and for
        // visibility, the lifetime for ending the edit.
        CInPlaceLifetime* lifetime = nullptr;
        switch (c.kind) {
        case CStudyTable::kTextBox: {
            auto* box = CInPlaceTextBox::CreateInPlace(&owner, table->TextBoxRect(2, 1, &owner), this, -1);
            editor = box;
            lifetime = box;
            break;
        }
        case CStudyTable::kComboBox: {
            auto* combo = CInPlaceComboBox::CreateInPlace(&owner, table->ComboRect(2, 1, &owner), this);
            editor = combo;
            lifetime = combo;
            break;
        }
        default: {
            auto* button = CDialogCallButton::CreateInPlace(&owner, table->ButtonRect(2, 1, &owner), this, &dialog);
            editor = button;
            lifetime = button;
            break;
        }
        }
        // Creating an editor does not make it the table's; this call records its kind and cell,
        // which closing resets, the row to -1.
        table->OpenEditor(c.kind, editor, 2, 1);
        ASSERT_TRUE(table->HasEditor());
        EXPECT_EQ(table->GetEditorKind(), c.kind);
        EXPECT_EQ(table->GetEditRow(), 2);
        lifetime->EndEdit(c.reason);
        lifetime->EndEdit(c.reason); // a second end (a late focus loss) tells nobody
        EXPECT_EQ(reasons, std::vector<int>{c.reason}) << c.kind;
        EXPECT_FALSE(table->HasEditor());
        EXPECT_EQ(table->GetEditRow(), -1);
        // The editor is read after it was closed, so closing may hide it at once but must put off
        // its destruction; the fixture's destructor flushes that.
        EXPECT_FALSE(editor->isVisible());
    }
}

TEST_F(StudyTable, EditorsSitOverTheCell)
{
    const QRect cell = grid->GetCellRect(3, 2, &owner);
    EXPECT_EQ(table->TextBoxRect(3, 2, &owner), cell);
    // The last argument halves the width in whole pixels: a cell 101 wide gives 50.
    EXPECT_EQ(table->TextBoxRect(3, 2, &owner, true).width(), cell.width() / 2);
    // The combo's rect holds the cell plus the room for its list. For a cell 30 high it is 180
    // high: 30 for the closed box and 150 for five items, which is the visible item count expected
    // below.
    EXPECT_EQ(table->ComboRect(3, 2, &owner).height(), cell.height() * 6);
    // Open, the drop-down list made over that rect covers the cell alone.
    auto* combo = CInPlaceComboBox::CreateInPlace(&owner, table->ComboRect(3, 2, &owner), this);
    table->OpenEditor(CStudyTable::kComboBox, combo, 3, 2);
    EXPECT_EQ(combo->geometry(), cell);
    EXPECT_EQ(combo->maxVisibleItems(), 5);
    table->EndEditorForGoingOwner();
    // A square as wide as the cell is high, flush with the right edge: in a cell 96 by 30 it
    // begins 66 pixels from the left.
    const QRect button = table->ButtonRect(3, 2, &owner);
    EXPECT_EQ(button.width(), cell.height());
    EXPECT_EQ(button.height(), cell.height());
    EXPECT_EQ(button.right(), cell.right());
    EXPECT_EQ(button.top(), cell.top());
}

TEST_F(StudyTable, AnOpenEditorHearsItsEndWhenItsOwnerGoesFirst)
{
    auto* box = CInPlaceTextBox::CreateInPlace(&owner, table->TextBoxRect(1, 1, &owner), this, -1);
    table->OpenEditor(CStudyTable::kTextBox, box, 1, 1);
    // The listener hears this as a lost focus, through the same path as an ordinary end, so an
    // owner needs no separate case for it.
    table->EndEditorForGoingOwner();
    EXPECT_EQ(reasons, std::vector<int>{CInPlaceTextBox::kFocusLost});
    EXPECT_FALSE(table->HasEditor());
    box->EndEdit(CInPlaceTextBox::kEnter); // nothing after
    EXPECT_EQ(reasons, std::vector<int>{CInPlaceTextBox::kFocusLost});
}

TEST_F(StudyTable, TheGuardMarksTheOwnersMovesAndNests)
{
    EXPECT_FALSE(table->IsMoving());
    {
        CStudyTable::CMoveGuard outer(*table);
        EXPECT_TRUE(table->IsMoving());
        {
            CStudyTable::CMoveGuard inner(*table);
            EXPECT_TRUE(table->IsMoving());
        }
        // Leaving the inner scope must not end the outer one's mark; a guard that simply cleared a
        // flag would fail here.
        EXPECT_TRUE(table->IsMoving());
    }
    EXPECT_FALSE(table->IsMoving());
}

TEST_F(StudyTable, TheObjectCellShowsPictureAndNameOrUndefined)
{
    CStudyDoc doc(app);
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "Block", {0, 0, 0});
    table->SetObjectCell(1, 1, block, CStudyTable::kBlanksAfter);
    // The blanks argument chooses the side of the text on which six blanks go: after the name
    // here, before it for the undefined object below.
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QStringLiteral("Block      "));
    const QImage picture = grid->GetCellPicture(1, 1);
    ASSERT_EQ(picture.size(), QSize(18, 18));
    // Opposite corners are white, so the icon sits on an opaque white ground and not on a
    // transparent one.
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(picture.pixel(17, 17)), QColor(Qt::white));
    EXPECT_EQ(picture, CStudyTable::ObjectPicture(block->GetIconIndex()));
    table->SetObjectCell(1, 1, nullptr, CStudyTable::kBlanksBefore);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QStringLiteral("      (undefined)"));
    // Setting no object also removes the picture left by the block before.
    EXPECT_TRUE(grid->GetCellPicture(1, 1).isNull());
    EXPECT_TRUE(CStudyTable::ObjectPicture(69).isNull());
    EXPECT_TRUE(CStudyTable::ObjectPicture(-1).isNull());
}

TEST_F(StudyTable, TheTipNamesTheObjectUnderARestingCursorByItsPath)
{
    CStudyDoc doc(app);
    CGroupObj* rack = AddGroup(doc.Interior(), "Rack");
    CCompObj* block = AddComp(rack, kKindSBL, "Block", {0, 0, 0});
    QPoint cursor = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(2, 1)).center());
    // The tip watches column 1 and waits for more than four still ticks. The row callback gets a
    // grid row, so it answers for 3 where the cursor is placed by model row 2. The last callback
    // gives the container from which the path is counted.
    CObjectPathTip tip(owner, *grid, 1, 4, [&](int row) { return row == 3 ? block : nullptr; },
                       [&] { return doc.Interior(); });
    // The cursor is captured by reference, so changing the local variable moves it for the next
    // tick.
    tip.SetCursorSource([&] { return cursor; });

    tip.OnWatchTick(); // the first look remembers the place
    for (int tick = 1; tick <= 4; ++tick) {
        tip.OnWatchTick();
        EXPECT_FALSE(tip.IsShowTimerRunning()) << tick;
    }
    tip.OnWatchTick(); // the fifth still tick is more than four
    EXPECT_TRUE(tip.IsShowTimerRunning());
    // The timer's tick is called by hand, which keeps the test free of real waiting.
    tip.OnShowTick();
    ASSERT_TRUE(tip.IsTipShown());
    EXPECT_EQ(tip.Tip().GetText(), QStringLiteral("/Rack/Block"));
    EXPECT_EQ(tip.Tip().GetPosition(), cursor + QPoint(0, 20));

    cursor += QPoint(3, 0); // a move hides it
    tip.OnWatchTick();
    EXPECT_FALSE(tip.IsTipShown());
    EXPECT_FALSE(tip.IsShowTimerRunning());

    // A row without an object, and another column, show nothing.
    cursor = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(0, 1)).center());
    // The first tick notices the move and the other five are still, as many as showed the tip
    // before. What keeps it away is therefore the missing object in grid row 1, not a lack of
    // time.
    for (int tick = 0; tick < 6; ++tick)
        tip.OnWatchTick();
    tip.OnShowTick();
    EXPECT_FALSE(tip.IsTipShown());
    // Back in grid row 3, which has an object, but in column 2, which is not the watched one.
    cursor = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(2, 2)).center());
    for (int tick = 0; tick < 6; ++tick)
        tip.OnWatchTick();
    tip.OnShowTick();
    EXPECT_FALSE(tip.IsTipShown());
}
