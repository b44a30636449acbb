/*
 * Checks the free helpers that work on dialog items by id, the anchoring of child windows to a
 * resized parent, and the helpers for lists and trees. The dialog tests share a fixture that opens
 * one dialog with radio groups, lists and edits, and they change its items through the helpers.
 * The anchor tests follow a fixed order: place the children, record them, resize the parent,
 * apply. The list and tree tests build their own views and compare rows and items with what the
 * helpers find.
 */
#include "dialogs/DialogTestSupport.h"

#include "common/WindowManager.h"
#include "foundation/ui/AnchorLayout.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"

#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Two radio groups with a check box between them, a combo box, a list box and two edits.
class CItemsDlg : public CDialogBase
{
public:
    CItemsDlg() : CDialogBase(510) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        // Opens the first group, which holds the buttons 1, 2 and 3 as the indices 0, 1 and 2.
        b.Radio(1, QStringLiteral("a"), ERadio::kFirstInGroup);
        b.Label(IDC_STATIC, QStringLiteral("between")); // a label does not end the group
        b.Radio(2, QStringLiteral("b"));
        b.Radio(3, QStringLiteral("c"));
        b.CheckBox(4, QStringLiteral("check"));
        // Starts a new group, so button 5 is index 0 again and the count for the first group stops
        // before it.
        b.Radio(5, QStringLiteral("d"), ERadio::kFirstInGroup);
        b.Radio(6, QStringLiteral("e"));
        b.DropList(10);
        b.ListBox(11);
        b.Edit(12);
        b.Edit(13);
        b.Button(14, QStringLiteral("button"));
    }
};

class DlgItems : public ::testing::Test
{
protected:
    DlgItems() { EXPECT_TRUE(dlg.CreateWindowModeless()); }
    CItemsDlg dlg;
};

} // namespace

TEST_F(DlgItems, RadioGroupsEndAtTheNextControlThatStartsAGroup)
{
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 1), -1); // none checked
    SetRadioGroupIndex(&dlg, 1, 2);
    // Index 2 is button 3: the label standing between the buttons is passed over and takes no
    // index.
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 1), 2);
    EXPECT_TRUE(dlg.GetDlgItemAs<QRadioButton>(3)->isChecked());
    // The second group is its own: checking in it leaves the first alone.
    SetRadioGroupIndex(&dlg, 5, 0);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 1), 2);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 5), 0);
    // A walk from inside a group counts from there; -1 unchecks every button.
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 2), 1);
    SetRadioGroupIndex(&dlg, 1, -1);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 1), -1);
    EXPECT_FALSE(dlg.GetDlgItemAs<QRadioButton>(3)->isChecked());
    // The user's click keeps the groups exclusive.
    Click(dlg, 2);
    Click(dlg, 6);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 1), 1);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 5), 1);
    // The state is now that of the click: button 2 has replaced button 1's group choice, and the
    // click on 6 did not disturb it.
    EXPECT_TRUE(IsDlgButtonChecked(&dlg, 2));
    EXPECT_FALSE(IsDlgButtonChecked(&dlg, 1));
    EXPECT_FALSE(IsDlgButtonChecked(&dlg, 12)) << "an edit is no button";
}

TEST_F(DlgItems, MissingItemsAreNoOps)
{
    // Lists of ids end with kEndOfIds, which is what stops the helpers, as they get no length.
    const int none[] = {900, 901, kEndOfIds};
    EnableDlgItem(&dlg, 900, false);
    EnableDlgItems(&dlg, none, false, true);
    ShowDlgItem(&dlg, 900, false);
    ShowDlgItems(&dlg, none, false);
    DisableAndClearDlgItem(&dlg, 900);
    DisableAndUnselectCombo(&dlg, 900);
    // The source is the missing one here; the edit 12 simply stays where it is.
    CopyDlgItemPlacement(&dlg, 900, 12);
    SetRadioGroupIndex(&dlg, 900, 0);
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, 900));
    EXPECT_FALSE(IsDlgItemVisible(&dlg, 900));
    EXPECT_FALSE(IsDlgButtonChecked(&dlg, 900));
    EXPECT_FALSE(IsFocusOnDlgItem(&dlg, 900));
    // Nothing loses the focus, so there is no earlier control to hand back.
    EXPECT_EQ(FocusDlgItem(&dlg, 900), nullptr);
    EXPECT_EQ(GetRadioGroupIndex(&dlg, 900), -1);
    // A null dialog is allowed and gives null as well.
    EXPECT_EQ(GetDlgItem(nullptr, 1), nullptr);
}

TEST_F(DlgItems, ItemsAreEnabledByListsAndMasksAndCleared)
{
    dlg.SetDlgItemText(12, QStringLiteral("text"));
    // The missing 900 in the middle of a list is skipped and does not end it.
    const int edits[] = {12, 13, 900, kEndOfIds};
    // The last argument asks for the texts to be cleared along with the disabling.
    EnableDlgItems(&dlg, edits, false, true);
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, 12));
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, 13));
    EXPECT_EQ(dlg.GetDlgItemText(12), "");
    // Bit 33 is bit 1.
    const TDlgItemMask masks[] = {{12, 0x2}, {13, 0x1}, {14, 0x3}, {-1, 0}};
    // The value picks a bit of each mask, counted modulo 32: 33 gives bit 1. Mask 0x2 has it and
    // enables 12, 0x1 lacks it and disables 13, and 0x3 has it for 14. The entry with id -1 ends
    // the table.
    EnableDlgItemsByMask(&dlg, masks, 33);
    EXPECT_TRUE(IsDlgItemEnabled(&dlg, 12));
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, 13));
    EXPECT_TRUE(IsDlgItemEnabled(&dlg, 14));
    ShowDlgItems(&dlg, edits, false);
    EXPECT_FALSE(IsDlgItemVisible(&dlg, 12));
    // Showing one item undoes what the list call did to it; the two work on the same state.
    ShowDlgItem(&dlg, 12, true);
    EXPECT_TRUE(IsDlgItemVisible(&dlg, 12));
}

TEST_F(DlgItems, FocusIsAskedOfTheActiveWindow)
{
    // Whether a window becomes active is up to the window manager, so the test is skipped where
    // there is none.
    FX_SKIP_WITHOUT_WINDOW_MANAGER();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    FocusDlgItem(&dlg, 12);
    EXPECT_TRUE(IsFocusOnDlgItem(&dlg, 12));
    // Returns the control that had the focus before the call, here the edit 12, so a caller can
    // give it back later.
    EXPECT_EQ(FocusDlgItem(&dlg, 13), dlg.GetDlgItem(12));
    EXPECT_FALSE(IsFocusOnDlgItem(&dlg, 12));
}

TEST_F(DlgItems, ComboAndListEntriesAreFoundAndSelectedByTheirData)
{
    auto* combo = dlg.GetDlgItemAs<QComboBox>(10);
    // With nothing selected the result is 0, so an entry whose data is 0 could not be told from no
    // selection. The entries here use 11 and 22.
    EXPECT_EQ(GetComboSelData(combo), 0); // none selected
    ASSERT_TRUE(AddComboItem(combo, QStringLiteral("one"), 11));
    ASSERT_TRUE(AddComboItem(combo, QStringLiteral("two"), 22));
    int index = -1;
    EXPECT_TRUE(FindComboItemByData(combo, 22, &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(SelectComboItemByData(combo, 22), 1);
    EXPECT_EQ(GetComboSelData(combo), 22);
    // An unknown value returns -1 and leaves the selection alone instead of clearing it.
    EXPECT_EQ(SelectComboItemByData(combo, 33), -1);
    EXPECT_EQ(combo->currentIndex(), 1); // unchanged
    DisableAndUnselectCombo(&dlg, 10);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->isEnabled());

    auto* list = dlg.GetDlgItemAs<QListWidget>(11);
    intptr_t data = 0;
    AddListBoxItem(list, QStringLiteral("a"), 5);
    AddListBoxItem(list, QStringLiteral("b"), 6);
    // Success is reported apart from the data, so unlike the combo helper this one can tell an
    // entry with data 0 from no selection.
    EXPECT_FALSE(GetListBoxSelData(list, &data));
    EXPECT_EQ(SelectListBoxItemByData(list, 6), 1);
    EXPECT_TRUE(GetListBoxSelData(list, &data));
    EXPECT_EQ(data, 6);
    EXPECT_EQ(SelectListBoxItemByData(list, 7), -1);
    EXPECT_TRUE(GetListBoxSelData(list, &data));
    EXPECT_EQ(data, 6);
    // Empties the list and switches its repainting off. It has to be paired with
    // EndRedrawAndInvalidate, or the list would stay frozen.
    BeginListBoxRefill(list);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->updatesEnabled());
    EndRedrawAndInvalidate(list);
    EXPECT_TRUE(list->updatesEnabled());
}

TEST_F(DlgItems, SelectingByDataSendsNoNotificationButTheUsersChoiceDoes)
{
    class CWatching : public CItemsDlg
    {
    public:
        // Sees every notification of the controls before the dialog handles it, counts the
        // selection changes of list 11 and passes everything on.
        bool OnCmdMsg(int id, int code) override
        {
            if (id == 11 && code == LBN_SELCHANGE)
                ++selChanges;
            return CItemsDlg::OnCmdMsg(id, code);
        }
        int selChanges = 0;
    };
    CWatching watching;
    ASSERT_TRUE(watching.CreateWindowModeless());
    auto* list = watching.GetDlgItemAs<QListWidget>(11);
    AddListBoxItem(list, QStringLiteral("a"), 5);
    AddListBoxItem(list, QStringLiteral("b"), 6);
    // A selection made by the program stays silent, so code that fills a list does not trigger its
    // own handler.
    SelectListBoxItemByData(list, 6);
    EXPECT_EQ(watching.selChanges, 0);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(watching.selChanges, 1);
}

TEST_F(DlgItems, APlacementCopiedFollowsTheSourceWhenLayoutsMoveIt)
{
    dlg.resize(400, 600);
    // Lets the layout settle at the new size before the placement is copied.
    QCoreApplication::processEvents();
    CopyDlgItemPlacement(&dlg, 12, 14);
    EXPECT_EQ(dlg.GetDlgItem(14)->geometry(), dlg.GetDlgItem(12)->geometry());
    dlg.resize(500, 700);
    QCoreApplication::processEvents();
    // Carries out any pending layout work now, so that both rectangles are final when they are
    // compared.
    dlg.layout()->activate();
    EXPECT_EQ(dlg.GetDlgItem(14)->geometry(), dlg.GetDlgItem(12)->geometry());
}

TEST(AnchorLayout, EdgesFollowThePairsTheirFlagsNameAndTheSecondFlagOfAPairWins)
{
    struct TCase
    {
        const char* name;
        uint8_t flags;
        QRect after; // the child (10, 10, 50, 20) after the parent grows from 200 x 100 to 300 x 150
    };
    // The parent grows by 100 to the right and 50 downwards, and the child spans 10 to 60 across
    // and 10 to 30 down. Tying only the right edge moves it to 160, which gives a width of 150;
    // tying only the bottom moves it to 80, which gives a height of 70. With both edges of a
    // direction tied to the same side the child moves and keeps its size.
    const TCase cases[] = {
        {"none: stays", 0, {10, 10, 50, 20}},
        // A right edge left of the left one leaves no width.
        {"left to right only: the left edge moves, the right stays", kAnchorLeftToRight, {110, 10, 0, 20}},
        {"left and right to right: moves, keeps its width", kAnchorLeftToRight | kAnchorRightToRight,
         {110, 10, 50, 20}},
        {"right to right only: grows", kAnchorRightToRight, {10, 10, 150, 20}},
        {"both flags of the left edge: the second wins", kAnchorLeftToLeft | kAnchorLeftToRight, {110, 10, 0, 20}},
        {"bottom to bottom: grows down", kAnchorBottomToBottom, {10, 10, 50, 70}},
        {"top and bottom to bottom: moves down", kAnchorTopToBottom | kAnchorBottomToBottom, {10, 60, 50, 20}},
        {"every edge to its own side", 0x01 | 0x08 | 0x10 | 0x80, {10, 10, 150, 70}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(200, 100);
        auto* child = new QWidget(&parent);
        // Children are looked up by object name, which holds the id as text.
        child->setObjectName(QStringLiteral("7"));
        child->setGeometry(10, 10, 50, 20);
        const TAnchorEntry table[] = {{7, c.flags}, {8, 0x0F}, {-1, 0}}; // 8 is missing: skipped
        TAnchorLayout layout;
        // Has to run before the resize, because it records the sizes against which Apply measures
        // the growth.
        ASSERT_TRUE(layout.InitFromTable(&parent, table));
        parent.resize(300, 150);
        ASSERT_TRUE(layout.Apply());
        const QRect r = child->geometry();
        EXPECT_EQ(QRect(r.x(), r.y(), r.width(), r.height()), c.after);
    }
}

TEST(AnchorLayout, ChildrenAreTakenFromAnIdOnAndTheShiftIsAdded)
{
    QWidget parent;
    parent.resize(200, 100);
    for (int id = 1; id <= 3; ++id) {
        auto* child = new QWidget(&parent);
        child->setObjectName(QString::number(id));
        child->setGeometry(10 * id, 10, 20, 20);
    }
    TAnchorLayout layout;
    // Starting at id 2 takes the children 2 and 3 and leaves out child 1.
    ASSERT_TRUE(layout.InitFromChildren(&parent, 2, -1, kAnchorLeftToRight | kAnchorRightToRight));
    EXPECT_EQ(layout.entries.size(), 2u);
    layout.shift = QPoint(1, 2);
    parent.resize(250, 100);
    ASSERT_TRUE(layout.Apply());
    // Child 2 began at 20; the parent grew by 50 and the shift adds 1, which gives 71. Vertically
    // only the shift of 2 applies, so 10 becomes 12.
    EXPECT_EQ(parent.findChild<QWidget*>(QStringLiteral("2"))->geometry(), QRect(71, 12, 20, 20));
    EXPECT_EQ(parent.findChild<QWidget*>(QStringLiteral("1"))->geometry(), QRect(10, 10, 20, 20));
    TAnchorLayout empty;
    // A layout without entries has nothing to move and reports false, and so does collecting from
    // an id that no child reaches.
    EXPECT_FALSE(empty.Apply());
    EXPECT_FALSE(empty.InitFromChildren(&parent, 99, -1, 0));
}

TEST(ListViews, RowsAreHitTestedAndFoundByState)
{
    QTreeWidget view;
    view.setRootIsDecorated(false);
    view.resize(200, 200);
    for (int i = 0; i < 5; ++i)
        view.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("row %1").arg(i)}));
    view.show();
    const QRect row2 = view.visualItemRect(view.topLevelItem(2));
    // The helper expects screen coordinates, so the centre of the row is converted from the
    // viewport first.
    EXPECT_EQ(ListViewHitTestItem(&view, view.viewport()->mapToGlobal(row2.center())), 2);
    EXPECT_EQ(ListViewHitTestItem(&view, view.viewport()->mapToGlobal(QPoint(5, 190))), -1);
    SelectListViewRow(&view, 3);
    EXPECT_EQ(GetListViewSelRow(&view), 3);
    // The last argument is the row after which the search starts: -1 begins at the first row, and
    // starting at 3 passes over row 3 itself.
    EXPECT_EQ(FindNextListItemWithState(&view, LVIS_SELECTED, LVIS_SELECTED, -1), 3);
    EXPECT_EQ(FindNextListItemWithState(&view, LVIS_SELECTED, LVIS_SELECTED, 3), -1);
    // Finding row 3 by focus as well shows that selecting a row also gives it the focus.
    EXPECT_EQ(FindNextListItemWithState(&view, LVIS_FOCUSED, LVIS_FOCUSED, 0), 3);
    // State and mask have no bit in common, so not even row 3 matches, although it is both
    // selected and focused.
    EXPECT_EQ(FindNextListItemWithState(&view, LVIS_FOCUSED, LVIS_SELECTED, -1), -1); // masked out
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The image number can be set before there is an image list. It is remembered, and the icon
    // appears once the list is set.
    SetListItemImage(&view, 1, 0);
    EXPECT_TRUE(view.topLevelItem(1)->icon(0).isNull()); // no image list yet
    SetListViewImageList(&view, {QIcon(red)});
    EXPECT_FALSE(view.topLevelItem(1)->icon(0).isNull());
    SetListItemStateImage(&view, 1, 2);
    // The state image 2 is kept apart from the normal image, which still has the number 0.
    EXPECT_EQ(GetListItemImage(&view, 1), 0);
    EXPECT_EQ(GetListItemStateImage(&view, 1), 2);
}

TEST(TreeViews, BranchesExpandDepthFirstAndItemsAreFoundByData)
{
    QTreeWidget tree;
    auto* root = new QTreeWidgetItem({QStringLiteral("root")});
    auto* a = new QTreeWidgetItem(root, {QStringLiteral("a")});
    auto* a1 = new QTreeWidgetItem(a, {QStringLiteral("a1")});
    auto* b = new QTreeWidgetItem(root, {QStringLiteral("b")});
    auto* leaf = new QTreeWidgetItem({QStringLiteral("leaf")});
    tree.addTopLevelItem(root);
    tree.addTopLevelItem(leaf);
    a1->setData(0, Qt::UserRole, 41);
    leaf->setData(0, Qt::UserRole, 42);
    b->setData(0, Qt::UserRole, 41); // after a1 in depth-first order
    // Works through the whole branch, so a opens together with root.
    ExpandTreeBranch(&tree, root, ETreeExpand::kExpand);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(a->isExpanded());
    EXPECT_FALSE(a1->isExpanded()); // no children: left alone
    // Toggling closes a, which was open, and does not touch its parent.
    ExpandTreeBranch(&tree, a, ETreeExpand::kToggle);
    EXPECT_FALSE(a->isExpanded());
    EXPECT_TRUE(root->isExpanded());
    // Both a1 and b carry 41. The search goes down into a before it moves on to b, so a1 is found
    // first.
    EXPECT_EQ(FindTreeItemByData(&tree, 41), a1);
    EXPECT_EQ(FindTreeItemByData(&tree, 42), leaf);
    EXPECT_EQ(FindTreeItemByData(&tree, 43), nullptr);
    // The item with 42 is a sibling of root, one level above b, and the search does not climb to
    // the parent's level.
    EXPECT_EQ(FindTreeItemByDataFrom(b, 42), nullptr); // only b, its children and its siblings after it
    EXPECT_EQ(FindTreeItemByDataFrom(a, 41), a1);
}

TEST(TreeViews, AHitOnAnIconHandsOutThePointsOffsetInIt)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    // Fixes the icon width, so that the offsets inside it run from 0 to 15.
    tree.setIconSize(QSize(16, 16));
    tree.resize(300, 200);
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    auto* item = new QTreeWidgetItem({QStringLiteral("a fairly long label")});
    item->setIcon(0, QIcon(icon));
    tree.addTopLevelItem(item);
    tree.show();
    const QRect row = tree.visualItemRect(item);
    uint32_t flags = 0;
    QPoint offset;
    // Along the row: somewhere the icon, then the label, then the empty right.
    bool sawIcon = false;
    bool sawLabel = false;
    // Tries every pixel along the middle of the row, because the exact positions of icon and label
    // depend on the style.
    for (int x = row.left(); x < tree.viewport()->width(); ++x) {
        const QPoint p(x, row.center().y());
        // The item is returned for every point of its row, even beside the label; the flags tell
        // which part was hit.
        EXPECT_EQ(TreeHitTestIcon(&tree, p, &flags, &offset), item);
        if (flags == TVHT_ONITEMICON) {
            sawIcon = true;
            EXPECT_GE(offset.x(), 0);
            EXPECT_LT(offset.x(), 16);
        } else if (flags == TVHT_ONITEMLABEL) {
            sawLabel = true;
            // The offset is meaningful only on the icon; on the label it is reset to zero, so no
            // value from the icon remains.
            EXPECT_EQ(offset, QPoint());
        }
    }
    EXPECT_TRUE(sawIcon);
    EXPECT_TRUE(sawLabel);
    // The flags still hold the result of the last pixel, at the right end of the row, past the
    // label.
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    // A point below the only row gives no item, and the flags are still set to say so.
    EXPECT_EQ(TreeHitTestIcon(&tree, QPoint(5, 190), &flags, &offset), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
}
