// The objects manager: the tree it builds from the document, what each item shows, and clicks,
// keys, renames and expansion driven through the widget.
#include "PanesTestSupport.h"

#include "app/ObjectsManagerWnd.h"
#include "dialogs/PropertySheet.h"
#include "document/DocToolWindows.h"
#include "document/GlobalSettingsPage.h"
#include "foundation/WindowLayout.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

using namespace fxtest;

namespace {

// Shows a real window over a room with the components A, B and C side by side, one unit apart
// along the first axis. The helpers turn a node into a point of the viewport, so the tests act
// through mouse and key events as a user would.
class ObjectsManagerTest : public PanesTest
{
protected:
    ObjectsManagerTest()
    {
        a = AddComp(Interior(), 0, "A", {0, 0, 0});
        b = AddComp(Interior(), 0, "B", {1, 0, 0});
        c = AddComp(Interior(), 0, "C", {2, 0, 0});
        wnd.SetCommandRoute(&route);
        // The frame passes the document's updates on.
        app.GetUpdateListeners().Add(&wnd);
        wnd.resize(500, 600);
        wnd.show();
        // Item rectangles are only usable once the window is exposed and the tree laid out, so
        // both are done before any test asks for a point. EXPECT is used because a fatal assertion
        // cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&wnd));
        QCoreApplication::processEvents();
        wnd.GetTree()->LayoutNow();
    }
    ~ObjectsManagerTest() override { app.GetUpdateListeners().Remove(&wnd); }
    CGroupObj* Interior() const { return static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior(); }
    // Gives null for a node without an item. Index below does not check for that, so it may only
    // be used for nodes that the tree shows.
    QStandardItem* Item(const CNodeObj* node) const { return wnd.FindTreeItemByData(node); }
    QModelIndex Index(const CNodeObj* node) const { return Item(node)->index(); }
    QWidget* Viewport() const { return wnd.GetTree()->viewport(); }
    CNodeObj* SettingsChild(int page) const { return wnd.GetGlobalSettingsGroup()->GetChildAt(page); }
    // The centre of a strip of the state image (display mode 0, check box 1, notes 2).
    QPoint StatePoint(const CNodeObj* node, int strip) const
    {
        // Rectangles are in viewport coordinates and move with scrolling, so the item is scrolled
        // into view first. A point taken earlier may be out of date after another scroll.
        wnd.GetTree()->scrollTo(Index(node));
        const QRect r = wnd.GetTree()->StateIconRect(Index(node));
        // Indexed by strip, not by position: from left to right the image holds the check box (6),
        // the display mode (21) and the notes (36). The 8 is half the image's height of 16.
        const int x[] = {21, 6, 36};
        return r.topLeft() + QPoint(x[strip], 8);
    }
    QPoint IconPoint(const CNodeObj* node, bool mark) const
    {
        wnd.GetTree()->scrollTo(Index(node));
        // The item image is 30 pixels wide: 8 falls on the icon in its left part, 23 on the mark
        // in its right part.
        return wnd.GetTree()->IconRect(Index(node)).topLeft() + QPoint(mark ? 23 : 8, 8);
    }
    QPoint LabelPoint(const CNodeObj* node) const
    {
        wnd.GetTree()->scrollTo(Index(node));
        return wnd.GetTree()->LabelRect(Index(node)).topLeft() + QPoint(5, 5);
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, at);
        // The window posts its commands instead of running them within the click, so they are
        // carried out here before the test looks at the result.
        RunPosted();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // Keys go to the tree itself; a test that types into a rename editor has to address that
        // editor.
        QTest::keyClick(wnd.GetTree(), static_cast<Qt::Key>(key), modifiers);
        RunPosted();
    }

    CCompObj* a = nullptr;
    CCompObj* b = nullptr;
    CCompObj* c = nullptr;
    CObjectsManagerWnd wnd;
};

TEST_F(ObjectsManagerTest, TopLevelItemsAreComponentsSettingsAndPackageWithTheLibraryFirst)
{
    QStandardItemModel* model = wnd.GetModel();
    // No library is set at first, so the components are row 0, the settings row 1 and the package
    // row 2.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->item(0)->text(), doc.GetComponentsRoot()->GetName());
    EXPECT_EQ(model->item(1)->text(), QStringLiteral("Global Settings"));
    EXPECT_EQ(model->item(2)->text(), doc.GetPackageRoot()->GetName());
    ASSERT_EQ(model->item(1)->rowCount(), 5);
    const char* children[] = {"Environment", "Medium Type", "Flow", "Heat Transfer", "Options"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(model->item(1)->child(i)->text(), QString::fromLatin1(children[i]));
    }

    fx::RefPtr<CGroupObj> library(new CGroupObj);
    library->SetName(QStringLiteral("Library []"));
    doc.SetLibraryRoot(library.Get());
    // The library item appears only with this notification, and goes in front of the others,
    // moving the components from row 0 to row 1.
    wnd.OnDocUpdate(nullptr, 0x80000, 0, nullptr);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->item(0)->text(), QStringLiteral("Library []"));
    // The document lets go of the library before the test's own reference ends.
    doc.SetLibraryRoot(nullptr);
}

TEST_F(ObjectsManagerTest, GeneratedChildrenNeitherAppearNorCount)
{
    CGroupObj* group = AddGroup(Interior(), "G");
    AddComp(group, 0, "shown", {0, 0, 0});
    // Either of the two flags alone is enough to keep a child out of the tree.
    AddComp(group, 0, "gen1", {0, 0, 0})->SetFlags(0x100000);
    AddComp(group, 0, "gen2", {0, 0, 0})->SetFlags(0x200000);
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    ASSERT_NE(Item(group), nullptr);
    EXPECT_EQ(Item(group)->rowCount(), 1);
    // The count shown for the group has to agree with its rows: three children, of which one is
    // visible.
    EXPECT_EQ(ComputeItemContents(*group, false, false).childCount, 1);
    EXPECT_EQ(Item(group)->child(0)->text(), QStringLiteral("shown"));
}

TEST_F(ObjectsManagerTest, ItemsKeepTheImageAndStateIndicesOfTheirNode)
{
    // The state index is 1, plus the display mode (0 wireframe, 1 default, 2 custom, 3 hidden),
    // plus 4 when multi-selected, plus 8 with notes. The last case gives 1 + 2 + 4 + 8 = 15.
    // Hidden wins over wireframe, and an inactive node changes the overlay but not the index.
    struct Case
    {
        uint32_t flags;
        bool notes;
        int state;
        bool overlay;
    } cases[] = {
        {0, false, 1 + 1, false},
        {kNodeWireframe, false, 1 + 0, false},
        {kNodeCustomLook, false, 1 + 2, false},
        {kNodeHidden | kNodeWireframe, false, 1 + 3, false},
        {kNodeMultiSelected, false, 1 + 1 + 4, false},
        {kNodeInactive, true, 1 + 1 + 8, true},
        {kNodeMultiSelected | kNodeCustomLook, true, 1 + 2 + 4 + 8, false},
    };
    for (const Case& k : cases) {
        a->SetFlags(k.flags);
        // Notes are removed again where a case has none, since all cases use the same component.
        a->SetNotes(k.notes ? new CNodeNotes(QStringLiteral("n")) : nullptr);
        wnd.OnDocUpdate(nullptr, 0x800, 0, nullptr);
        const QStandardItem* item = Item(a);
        EXPECT_EQ(item->data(kRoleStateImage).toInt(), k.state) << k.flags;
        EXPECT_EQ(item->data(kRoleOverlay).toBool(), k.overlay) << k.flags;
        const int icon = a->GetIconIndex();
        // Index 0 is kept for no image, hence the 1. The image for the selected state lies 69
        // places after the normal one.
        EXPECT_EQ(item->data(kRoleImage).toInt(), 1 + icon);
        EXPECT_EQ(item->data(kRoleSelectedImage).toInt(), 1 + icon + 69);
    }
    // The settings branch has no state image; bold marks the branch and the package.
    EXPECT_EQ(Item(SettingsChild(0))->data(kRoleStateImage).toInt(), 0);
    EXPECT_TRUE(Item(wnd.GetGlobalSettingsGroup())->font().bold());
    EXPECT_FALSE(Item(SettingsChild(0))->font().bold());
    EXPECT_TRUE(Item(doc.GetPackageRoot())->font().bold());
    EXPECT_FALSE(Item(a)->font().bold());
    EXPECT_EQ(wnd.GetImages().ItemImage(1 + 5 + 69).size(), QSize(30, 16));
    // 16 is the highest state index: 1 + 3 + 4 + 8, hidden, multi-selected and with notes.
    EXPECT_EQ(wnd.GetImages().StateImage(16).size(), QSize(43, 16));
}

TEST_F(ObjectsManagerTest, SelectingFollowsTheDocumentBothWays)
{
    // First direction: the document changes its current node and the tree follows. The clicks
    // after it test the other direction.
    Select(b);
    EXPECT_EQ(wnd.GetTree()->currentIndex(), Index(b));
    EXPECT_EQ(wnd.GetShownNode(), b);
    Click(LabelPoint(c));
    EXPECT_EQ(doc.GetCurrentNode(), c);
    EXPECT_EQ(wnd.GetShownNode(), c);
    // Environment leaves the document without a current object.
    Click(LabelPoint(SettingsChild(0)));
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    // The shown node and the document's current node part here: a settings item is shown although
    // the document has none current.
    EXPECT_EQ(wnd.GetShownNode(), SettingsChild(0));
    EXPECT_EQ(wnd.GetTree()->currentIndex(), Index(SettingsChild(0)));
}

TEST_F(ObjectsManagerTest, APickShowsThePickedObjectOnTheStatusLine)
{
    Click(LabelPoint(b));
    // Pane 0 holds the lower corner, pane 1 the upper corner and pane 2 the name.
    const QString cornersOfB = app.statusPanes[0];
    EXPECT_EQ(app.statusPanes[2], QStringLiteral("B"));
    EXPECT_TRUE(cornersOfB.startsWith(QStringLiteral("Min{"))) << cornersOfB.toStdString();
    EXPECT_TRUE(app.statusPanes[1].startsWith(QStringLiteral("Max{")));
    Click(LabelPoint(c));
    EXPECT_EQ(app.statusPanes[2], QStringLiteral("C"));
    // B and C stand at different places, so an unchanged text would mean that the pane was not
    // written again.
    EXPECT_NE(app.statusPanes[0], cornersOfB);
    // A settings item has no place: the panes are emptied, not left at the last object.
    Click(LabelPoint(SettingsChild(0)));
    for (int pane = 0; pane < 3; ++pane) {
        EXPECT_EQ(app.statusPanes[pane], QString()) << pane;
    }
}

TEST_F(ObjectsManagerTest, ASelectionTheDocumentRefusesKeepsTheOldItem)
{
    Select(a);
    // While an edit is in progress the document does not change its current node.
    doc.SetEditInProgress(true);
    Click(LabelPoint(b));
    doc.SetEditInProgress(false);
    EXPECT_EQ(doc.GetCurrentNode(), a);
    // The click had hit B, so the tree must move its own current item back to A and not just leave
    // the document alone.
    EXPECT_EQ(wnd.GetTree()->currentIndex(), Index(a));
}

TEST_F(ObjectsManagerTest, DoubleClicksOpenSettingsPagesOrProperties)
{
    struct Case
    {
        int page; // -1: the Global Settings group
        // The pages and the group itself run different commands: 32868 opens the settings sheet at
        // a page, 32798 is the one for the group.
        uint32_t command;
    } cases[] = {{0, 32868}, {4, 32868}, {-1, 32798}};
    for (const Case& k : cases) {
        route.run.clear();
        // Set to -1 for each case, meaning no page is asked for, so a request left by an earlier
        // case cannot count.
        GlobalSettingsSheetStartPage() = -1;
        CNodeObj* node = k.page < 0 ? wnd.GetGlobalSettingsGroup() : SettingsChild(k.page);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, LabelPoint(node));
        RunPosted();
        ASSERT_FALSE(route.run.empty());
        EXPECT_EQ(route.run.back(), k.command);
        // The page asked for is the one the sheet opens at; the request is used once.
        EXPECT_EQ(GlobalSettingsSheetStartPage(), -1);
        if (k.page < 0)
            continue;
        // The cast gives null when the tool window is missing or is not a property sheet, and the
        // next check stops the test before it is used.
        auto* sheet = dynamic_cast<CPropertySheet*>(doc.GetToolWindow(EDocTool::kGlobalConditions));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetActiveIndex(), k.page);
        doc.CloseToolWindow(EDocTool::kGlobalConditions);
        // Widgets given up with deleteLater are not removed until their deferred-delete events are
        // handled. Sending these now lets the next case open a new sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ObjectsManagerTest, ClicksOnTheStripsPostTheirCommandsAfterSelecting)
{
    struct Case
    {
        const char* where;
        uint32_t command; // 0: none
    } cases[] = {{"icon", 32789}, {"mark", 0}, {"display", 32900}, {"check", 32802}, {"notes", 32793}};
    for (const Case& k : cases) {
        // Starting from A shows that a click on B's strips also makes B current.
        Select(a);
        route.run.clear();
        const std::string where = k.where;
        const QPoint at = where == "icon"      ? IconPoint(b, false)
                          : where == "mark"    ? IconPoint(b, true)
                          : where == "display" ? StatePoint(b, 0)
                          : where == "check"   ? StatePoint(b, 1)
                                               : StatePoint(b, 2);
        // Without a next target the route only notes the command. Nothing is changed in the
        // document and no dialog opens between the cases.
        route.next = nullptr; // recorded only
        Click(at);
        route.next = &doc;
        EXPECT_EQ(doc.GetCurrentNode(), b) << k.where;
        // The whole list is compared: one command and no more, and none at all for the mark.
        EXPECT_EQ(route.run, k.command ? std::vector<uint32_t>{k.command} : std::vector<uint32_t>{}) << k.where;
    }
}

TEST_F(ObjectsManagerTest, TheCheckBoxOfAnotherItemMakesItCurrentThenTogglesItsSelection)
{
    Select(a);
    Click(StatePoint(b, 1));
    EXPECT_EQ(doc.GetCurrentNode(), b);
    // The command acts on the current node, so B must become current before it runs. In the
    // opposite order A would get the bit.
    EXPECT_TRUE(b->HasFlags(kNodeMultiSelected));
    EXPECT_FALSE(a->HasFlags(kNodeMultiSelected));
    // Default display mode and multi-selected: 1 + 1 + 4 = 6.
    EXPECT_EQ(Item(b)->data(kRoleStateImage).toInt(), 1 + 1 + 4);
}

TEST_F(ObjectsManagerTest, ShiftClickSelectsTheSameRangeFromEitherEnd)
{
    for (bool anchorBelow : {false, true}) {
        // The bit is cleared before each pass, so that the second direction cannot pass on what
        // the first one left.
        for (CNodeObj* n : {static_cast<CNodeObj*>(a), static_cast<CNodeObj*>(b), static_cast<CNodeObj*>(c)})
            n->ModifyFlags(0, kNodeMultiSelected);
        Select(anchorBelow ? c : a);
        Click(LabelPoint(anchorBelow ? a : c), Qt::ShiftModifier);
        for (CNodeObj* n : {static_cast<CNodeObj*>(a), static_cast<CNodeObj*>(b), static_cast<CNodeObj*>(c)}) {
            // B was never clicked; it gets the bit because it lies between the two ends.
            EXPECT_TRUE(n->HasFlags(kNodeMultiSelected)) << n->GetName().toStdString() << anchorBelow;
        }
    }
    // The components root, first of the tree, never takes the bit.
    Select(c);
    // The range now runs from C up to the first row of the tree and takes in rows that are not
    // components.
    Click(LabelPoint(doc.GetComponentsRoot()), Qt::ShiftModifier);
    EXPECT_FALSE(doc.GetComponentsRoot()->HasFlags(kNodeMultiSelected));
}

TEST_F(ObjectsManagerTest, OnlyTheDisplayModeStripOpensTheViewModeMenu)
{
    Select(a);
    for (const QPoint& at : {LabelPoint(b), IconPoint(b, false), StatePoint(b, 1)}) {
        QTest::mouseClick(Viewport(), Qt::RightButton, {}, at);
        // Checked after each click, so a menu opened at any of the three points is noticed at
        // once.
        EXPECT_EQ(runner.MenusRun(), 0);
    }
    EXPECT_EQ(doc.GetCurrentNode(), b); // a right click selects
    // Queued before the click because the menu is run and closed within it.
    runner.QueueMenuClose();
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, StatePoint(c, 0));
    EXPECT_EQ(runner.MenusRun(), 1);
    EXPECT_EQ(doc.GetCurrentNode(), c);
    EXPECT_EQ(runner.LastMenuItems(),
              QStringList({"Hide", "", "Wireframe", "Component-type color", "Custom color/texture"}));
}

TEST_F(ObjectsManagerTest, KeysPostTheirCommands)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        uint32_t command;
    } cases[] = {
        {Qt::Key_Space, {}, 32802},          {Qt::Key_D, {}, 32789},
        {Qt::Key_H, {}, 32900},              {Qt::Key_C, Qt::ControlModifier, 57634},
        {Qt::Key_X, Qt::ControlModifier, 57635}, {Qt::Key_V, Qt::ControlModifier, 57637},
        {Qt::Key_Delete, {}, 32788},
    };
    // Delete and cut would otherwise take B away, and the following cases still need it.
    route.next = nullptr;
    for (const Case& k : cases) {
        Select(b);
        route.run.clear();
        Key(k.key, k.modifiers);
        // Exactly one command for each key, with no second one from the tree's own handling.
        EXPECT_EQ(route.run, std::vector<uint32_t>{k.command}) << k.key;
        // A letter does not move the selection to an item starting with it.
        EXPECT_EQ(wnd.GetTree()->currentIndex(), Index(b)) << k.key;
    }
    route.next = &doc;
    // On an item without children, Left moves to the parent, and the document follows as it does
    // after a click.
    Key(Qt::Key_Left);
    EXPECT_EQ(doc.GetCurrentNode(), Interior());
}

TEST_F(ObjectsManagerTest, RenamingGoesThroughTheDocument)
{
    Select(b);
    Key(Qt::Key_F2);
    // The tree creates the editor as a child widget while a rename is going on, so finding one
    // means that the edit has begun.
    auto* editor = wnd.GetTree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("  Board  "));
    QTest::keyClick(editor, Qt::Key_Return);
    RunPosted();
    // The spaces around the typed name are removed before it is stored.
    EXPECT_EQ(b->GetName(), QStringLiteral("Board"));
    EXPECT_EQ(Item(b)->text(), QStringLiteral("Board"));

    // The refused name below brings up a message, and its answer has to be waiting beforehand.
    prompt.QueueAnswer(IDOK);
    Key(Qt::Key_F2);
    editor = wnd.GetTree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("a/b"));
    QTest::keyClick(editor, Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(b->GetName(), QStringLiteral("Board"));
    // After the refusal the item must show the node's name again and not the text that was typed.
    EXPECT_EQ(Item(b)->text(), QStringLiteral("Board"));
}

TEST_F(ObjectsManagerTest, F2OnTheSettingsBranchStartsNoEdit)
{
    // Neither the branch nor its pages can be renamed, so both the group and one child are tried.
    for (CNodeObj* node : {static_cast<CNodeObj*>(wnd.GetGlobalSettingsGroup()), SettingsChild(2)}) {
        Click(LabelPoint(node));
        Key(Qt::Key_F2);
        EXPECT_EQ(wnd.GetTree()->findChild<QLineEdit*>(), nullptr);
    }
}

TEST_F(ObjectsManagerTest, ExpansionIsStoredInTheNodeAndTheBranchCollapseIsNot)
{
    CGroupObj* group = AddGroup(Interior(), "G");
    AddComp(group, 0, "inner", {0, 0, 0});
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    // A new group does not have the closed flag and therefore starts expanded.
    EXPECT_TRUE(wnd.GetTree()->isExpanded(Index(group)));
    wnd.GetTree()->collapse(Index(group));
    EXPECT_TRUE(group->HasFlags(kNodeClosedAssembly));
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    // The rebuild makes the items anew, so the collapsed state can only have come from the flag in
    // the node.
    EXPECT_FALSE(wnd.GetTree()->isExpanded(Index(group)));
    wnd.GetTree()->expand(Index(group));
    EXPECT_FALSE(group->HasFlags(kNodeClosedAssembly));
    // Collapsing a branch by key leaves the nodes' flags alone.
    Select(doc.GetPackageRoot());
    wnd.RunCommand(ID_COLLAPSE_BRANCH);
    // The group is collapsed in the tree while its flag still says open. Tree state and flag
    // differ on purpose after this command.
    EXPECT_FALSE(wnd.GetTree()->isExpanded(Index(group)));
    EXPECT_FALSE(group->HasFlags(kNodeClosedAssembly));
}

TEST_F(ObjectsManagerTest, TheScrollPositionSurvivesARebuild)
{
    // Enough rows to overfill the 600-pixel window, so that the bar has a range and 40 is a
    // position it can take.
    for (int i = 0; i < 200; ++i)
        AddComp(Interior(), 0, "x", {0, 0, 0});
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    QScrollBar* bar = wnd.GetTree()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 50);
    bar->setValue(40);
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    // The items were replaced by the update, so the position has to be noted before and set again
    // after it.
    EXPECT_EQ(bar->value(), 40);
}

TEST_F(ObjectsManagerTest, CloseClearsTheLayoutFlagAndHides)
{
    // Set first, so that the 0 checked below can only come from closing.
    app.GetWindowLayout().objectsManagerVisible = 1;
    int closed = 0;
    wnd.SetClosedHandler([&closed] { ++closed; });
    // Sent to the window and not to the tree, where Escape also serves to cancel a drag.
    QTest::keyClick(&wnd, Qt::Key_Escape);
    EXPECT_FALSE(wnd.isVisible());
    EXPECT_EQ(app.GetWindowLayout().objectsManagerVisible, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(ObjectsManagerTest, NearTheEdgesADragScrollsALine)
{
    for (int i = 0; i < 200; ++i)
        AddComp(Interior(), 0, "x", {0, 0, 0});
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    QScrollBar* bar = wnd.GetTree()->verticalScrollBar();
    // Leaves room in both directions, so neither step is stopped by the end of the range.
    bar->setValue(20);
    // The result gives the direction, -1 up, 1 down and 0 for none, and the bar moves by one line:
    // 20 to 19 here, then back to 20.
    EXPECT_EQ(wnd.GetTree()->ScrollNearEdge(QPoint(10, 1)), -1);
    EXPECT_EQ(bar->value(), 19);
    EXPECT_EQ(wnd.GetTree()->ScrollNearEdge(QPoint(10, Viewport()->height() - 2)), 1);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(wnd.GetTree()->ScrollNearEdge(QPoint(10, Viewport()->height() / 2)), 0);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(ObjectsManagerTest, DraggingAsksTheDocumentAndShowsItsAnswer)
{
    CGroupObj* group = AddGroup(Interior(), "G");
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    Select(a);
    // The number is taken before the press, because the drag opens a change in the document as
    // soon as it begins.
    const int32_t steps = UndoSteps();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, LabelPoint(a));
    // Twelve pixels are enough to count as a drag and not as an unsteady click.
    QTest::mouseMove(Viewport(), LabelPoint(a) + QPoint(0, 12));
    ASSERT_TRUE(wnd.IsDragging());
    QTest::mouseMove(Viewport(), LabelPoint(group));
    // The target follows the mouse while the button is down; nothing has moved in the document
    // yet.
    EXPECT_EQ(wnd.GetDropTarget(), group);
    EXPECT_EQ(wnd.GetDragCursorId(), CObjectsManagerWnd::kCursorMove);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::DragMoveCursor);
    // Onto itself the document refuses: the "no" cursor.
    QTest::mouseMove(Viewport(), LabelPoint(a));
    EXPECT_EQ(wnd.GetDragCursorId(), 0);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ForbiddenCursor);
    // Being refused once does not end the drag: back over the group, the drop is possible again.
    QTest::mouseMove(Viewport(), LabelPoint(group));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, LabelPoint(group));
    EXPECT_FALSE(wnd.IsDragging());
    EXPECT_EQ(a->GetParent(), group);
    // The whole drag is a single undo step, however many targets it passed on the way.
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(ObjectsManagerTest, ARefusedCancelledOrAbandonedDragLeavesTheUndoHistoryUnchanged)
{
    enum class End { kRefused, kNowhere, kEscape, kHidden, kDocumentReplaced };
    // Room below the last row: a point beside an item's label still hits that item's row.
    wnd.resize(500, 1000);
    QCoreApplication::processEvents();
    // The larger window changes the viewport, so the rectangles are computed again before they are
    // used.
    wnd.GetTree()->LayoutNow();
    for (End end : {End::kRefused, End::kNowhere, End::kEscape, End::kHidden, End::kDocumentReplaced}) {
        // The ending that hides the window leaves it hidden, and the next case needs it visible to
        // receive the mouse.
        if (!wnd.isVisible()) {
            wnd.show();
            QCoreApplication::processEvents();
        }
        Select(a);
        const int32_t steps = UndoSteps();
        const int32_t depth = doc.GetChangeDepth();
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, LabelPoint(a));
        QTest::mouseMove(Viewport(), LabelPoint(a) + QPoint(0, 12));
        ASSERT_TRUE(wnd.IsDragging());
        // An open drag holds one change level in the document. Each ending has to give it back, or
        // later edits would stay inside a change that never closes.
        EXPECT_EQ(doc.GetChangeDepth(), depth + 1);
        switch (end) {
        case End::kRefused:
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, LabelPoint(a));
            break;
        case End::kNowhere: {
            const QPoint nowhere(Viewport()->width() / 2, Viewport()->height() - 2);
            // Makes sure the point is really empty; over a row this would be a test of an ordinary
            // drop.
            ASSERT_FALSE(wnd.GetTree()->indexAt(nowhere).isValid());
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, nowhere);
            break;
        }
        case End::kEscape:
            // The button is still down when Escape cancels. The release that follows over B must
            // not be taken as a drop.
            QTest::keyClick(wnd.GetTree(), Qt::Key_Escape);
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, LabelPoint(b));
            break;
        case End::kHidden:
            // No release is sent in this case: hiding alone has to end the drag.
            wnd.hide();
            break;
        case End::kDocumentReplaced:
            // The hint that the document was replaced cancels the drag, and the release after it
            // must find nothing left to drop.
            wnd.OnDocUpdate(nullptr, 0x20, 0, nullptr);
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, LabelPoint(b));
            break;
        }
        EXPECT_FALSE(wnd.IsDragging()) << static_cast<int>(end);
        EXPECT_EQ(doc.GetChangeDepth(), depth) << static_cast<int>(end);
        // An abandoned drag must not leave an empty step in the history either.
        EXPECT_EQ(UndoSteps(), steps) << static_cast<int>(end);
        EXPECT_EQ(a->GetParent(), Interior()) << static_cast<int>(end);
    }
}


} // namespace

TEST_F(ObjectsManagerTest, ObjectsUnderProjectObjectsAreShownAsOutsideTheRoom)
{
    CGroupObj* imported = AddGroup(doc.GetComponentsRoot(), "part.stl");
    CCompObj* inner = AddComp(imported, 0, "inner", {0, 0, 0});
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    const QString tip = QStringLiteral("Outside the room: takes no part in the solution. Drag it onto the room to take it in.");
    // The mark applies to whatever lies below the components root, at any depth tested here: the
    // group itself and the component inside it.
    for (const CNodeObj* outside : std::initializer_list<const CNodeObj*>{imported, inner}) {
        ASSERT_NE(Item(outside), nullptr);
        EXPECT_TRUE(Item(outside)->font().italic()) << outside->GetName().toStdString();
        EXPECT_EQ(Item(outside)->toolTip(), tip);
    }
    // Neither a component in the room nor the components root itself counts as outside.
    for (const CNodeObj* shown : std::initializer_list<const CNodeObj*>{a, doc.GetComponentsRoot()}) {
        EXPECT_FALSE(Item(shown)->font().italic()) << shown->GetName().toStdString();
        EXPECT_TRUE(Item(shown)->toolTip().isEmpty());
    }
}

TEST_F(ObjectsManagerTest, AnItemWhoseNodeHasGoneFindsNothingAndIsLeftAlone)
{
    // A persistent index is followed by the model through changes, and keeps the item reachable
    // once there is no node to look it up by.
    const QPersistentModelIndex index = Index(b);
    // Copied now, since the node cannot be asked for its name afterwards.
    const QString label = Item(b)->text();
    Interior()->RemoveChild(b); // the last reference, with no notification: b is gone
    b = nullptr;
    // The item still exists but its node does not, so the lookup must answer null and never the
    // old address.
    EXPECT_EQ(wnd.NodeOf(index), nullptr);
    // A refresh of every item reads every node the items name.
    doc.NotifyUpdate(nullptr, 0x800);
    // The refresh passes over the item and leaves its text, while C, whose node still exists, is
    // found as before.
    EXPECT_EQ(wnd.GetModel()->itemFromIndex(index)->text(), label);
    EXPECT_EQ(wnd.NodeOf(Index(c)), c);
}

TEST_F(ObjectsManagerTest, TheContainersItemFollowsTheFreshIdTheDocumentGivesIt)
{
    // The document gives its current container a fresh id on such changes, from whichever
    // window they come.
    CGroupObj* assembly = AddGroup(doc.GetComponentsRoot(), "assembly");
    CCompObj* part = AddComp(assembly, 0, "part", {0, 0, 0});
    wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
    struct Case
    {
        const char* what;
        int32_t mode;
        CNodeObj* current;
        CNodeObj* container;
        // The last case names the window as sender, so it fails if the window skips the
        // notifications it sent itself.
        const void* sender;
    } const cases[] = {
        {"the package", CFernixDoc::kModePackage, a, doc.GetPackageRoot(), nullptr},
        {"an assembly of the components", CFernixDoc::kModeComponents, part, assembly, nullptr},
        {"sent by the window itself", CFernixDoc::kModeComponents, part, assembly, &wnd},
    };
    // Inside this loop c is the case and hides the fixture's component of that name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set before the selection, since the current container depends on both: the
        // package for A, the assembly for the part.
        doc.SetMode(c.mode);
        Select(c.current);
        ASSERT_EQ(doc.GetCurrentContainer(), c.container);
        const int32_t before = c.container->GetObjId();
        doc.NotifyUpdate(c.sender, 0x1000);
        // Makes sure that the id did change; with the old id the checks below would prove nothing.
        ASSERT_NE(c.container->GetObjId(), before);
        ASSERT_NE(Item(c.container), nullptr);
        // An item that still held the old id would find no node here, and the click below would
        // then select nothing.
        EXPECT_EQ(wnd.NodeOf(Index(c.container)), c.container);
        EXPECT_EQ(wnd.NodeOf(Index(c.current)), c.current);
        Click(LabelPoint(c.container));
        EXPECT_EQ(doc.GetCurrentNode(), c.container);
        EXPECT_EQ(wnd.GetShownNode(), c.container);
    }
    doc.SetMode(CFernixDoc::kModePackage);
}
