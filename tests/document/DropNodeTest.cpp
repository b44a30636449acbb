// Drag and drop in the objects manager: what a drop onto a node does within a tree, between the
// project's trees and into the object library, and what it refuses.
#include "EditingTestSupport.h"

#include "LibraryFileSupport.h"
#include "NamePromptDouble.h"
#include "ZoneGridDouble.h"
#include "document/DocHints.h"
#include "document/NameConflict.h"
#include "document/ObjLib.h"
#include "foundation/UniqueName.h"
#include "platform/StringTable.h"
#include "model/tree/NodeTree.h"

using namespace fxtest;

namespace {

class DropNode : public EditingTest
{
protected:
    DropNode() : m_namePrompt(&names) {}

    TBox3d BoxIn(const CNodeObj* node, const CNodeObj* root) const
    {
        NodeFrame frame;
        // The frames between the node and the root are combined first, so boxes taken before and
        // after a change of parent can be compared directly.
        GetNodeFrameInAncestor(frame, node, root);
        TBox3d box;
        node->GetBox(box, frame);
        return box;
    }
    // A drag in the tree as the objects manager runs it: tested first, then dropped, and the
    // changes closed by the manager when the drop is refused.
    int32_t DragAndDrop(CNodeObj* node, CNodeObj* target, bool control = false)
    {
        doc.BeginNodeDrag();
        // The third argument makes this a test only: it tells what the drop would do and must
        // leave the model alone.
        const int32_t tested = doc.DropNode(node, target, true, control);
        const int32_t dropped = doc.DropNode(node, target, false, control);
        // A drop that goes through closes the changes that BeginNodeDrag opened. After a refusal
        // they are still open and have to be cancelled here.
        if (dropped == CFernixDoc::kDropRefused)
            doc.CancelNodeDrag();
        // The drop may still be refused after a favourable test, for example when the user cancels
        // the name prompt, but it may not turn a promised copy into a move or the other way round.
        EXPECT_TRUE(dropped == tested || dropped == CFernixDoc::kDropRefused);
        return dropped;
    }

    CNamePromptDouble names;

private:
    // Declared after the double it points to, so it is set up later and withdrawn earlier.
    TServiceScope<INameConflictPrompt> m_namePrompt;
};

} // namespace

TEST_F(DropNode, ATreeMovesWithinItselfAndCopiesAcrossUnlessControlIsDown)
{
    struct
    {
        const char* name;
        bool intoComponents;
        bool control;
        int32_t expected;
    } cases[] = {
        {"within the package tree", false, false, CFernixDoc::kDropMoved},
        {"into the components tree", true, false, CFernixDoc::kDropCopied},
        {"into the components tree with control", true, true, CFernixDoc::kDropMoved},
    };
    for (const auto& k : cases) {
        doc.InitNewDocument();
        CGroupObj* from = AddGroup(Interior(), "from");
        CGroupObj* to = k.intoComponents ? AddGroup(doc.GetComponentsRoot(), "to") : AddGroup(Interior(), "to");
        CCompObj* block = AddComp(from, kKindSBL, "block", {0.1, 0, 0});
        // Counted after the objects are built, so the difference below belongs to the drop alone.
        const int32_t steps = UndoSteps();
        listener.heard.clear();
        EXPECT_EQ(DragAndDrop(block, to, k.control), k.expected) << k.name;
        const bool moved = k.expected == CFernixDoc::kDropMoved;
        EXPECT_EQ(from->GetChildCount(), moved ? 0 : 1) << k.name;
        ASSERT_EQ(to->GetChildCount(), 1) << k.name;
        // A move carries the same node over, while a copy makes another one, so comparing pointers
        // tells the two apart even though both leave one child in the target.
        EXPECT_EQ(to->GetChildAt(0) == block, moved) << k.name;
        EXPECT_EQ(doc.GetCurrentNode(), to->GetChildAt(0)) << k.name;
        EXPECT_EQ(UndoSteps(), steps + 1) << k.name;
        EXPECT_TRUE(doc.IsModified()) << k.name;
        EXPECT_EQ(Grid().rebuilt > 0, true) << k.name;
        ASSERT_FALSE(listener.heard.empty()) << k.name;
        EXPECT_TRUE(listener.heard.back().low & kHintTreeStructure) << k.name;
    }
}

TEST_F(DropNode, AMoveWithinATopLevelObjectKeepsItsPlaceAndTheClosedAssemblyTakesItAfterIt)
{
    CGroupObj* top = AddGroup(Interior(), "top");
    top->GetFrame().translation = {0.5, 0, 0};
    CGroupObj* a = AddGroup(top, "a");
    a->GetFrame().translation = {0.2, 0, 0};
    CGroupObj* b = AddGroup(top, "b");
    b->GetFrame().translation = {0, 0.3, 0};
    CCompObj* block = AddComp(a, kKindSBL, "block", {0.1, 0, 0});
    // The block stands at x = 0.5 + 0.2 + 0.1 = 0.8 and y = 0. Below "b", which is offset by 0.3
    // in y and not in x, it needs the local position (0.3, -0.3, 0) to stay there.
    const TBox3d before = BoxIn(block, Package());
    ASSERT_EQ(DragAndDrop(block, b), CFernixDoc::kDropMoved);
    EXPECT_EQ(block->GetParent(), b);
    EXPECT_EQ(BoxIn(block, Package()), before);

    // A closed assembly is dropped after, not into.
    CGroupObj* closed = AddGroup(Interior(), "closed", kNodeClosedAssembly);
    ASSERT_EQ(DragAndDrop(block, closed), CFernixDoc::kDropMoved);
    EXPECT_EQ(block->GetParent(), Interior());
    // Being a child of the interior is not enough: the block must come directly after the assembly
    // it was dropped on.
    EXPECT_EQ(Interior()->IndexOfChild(block), Interior()->IndexOfChild(closed) + 1);
    EXPECT_EQ(closed->GetChildCount(), 0);
}

TEST_F(DropNode, RefusedDropsChangeNothing)
{
    CGroupObj* group = AddGroup(Interior(), "group");
    CGroupObj* inner = AddGroup(group, "inner");
    CGroupObj* zone = AddGroup(Interior(), "zone", kNodeGridZone);
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    CCompObj* vent = AddComp(Package()->GetEnclosure()->GetSide(0, 0), kKindEVT, "vent", {0, 0, 0});
    struct
    {
        const char* name;
        CNodeObj* node;
        CNodeObj* target;
    } cases[] = {
        {"onto its own descendant", group, inner},
        {"onto itself", block, block},
        {"onto a grid zone", block, zone},
        {"a room-side object into the room", vent, group},
        {"a free-standing object onto a room side", block, Package()->GetEnclosure()->GetSide(1, 1)},
    };
    for (const auto& k : cases) {
        // The package is written out before and after the drop, and comparing the bytes shows
        // changes anywhere in the tree, not only in the two nodes involved.
        const QByteArray before = WriteNodeToGlobalMemory(Package(), QString());
        const int32_t steps = UndoSteps();
        EXPECT_EQ(doc.DropNode(k.node, k.target, true, false), CFernixDoc::kDropRefused) << k.name;
        EXPECT_EQ(DragAndDrop(k.node, k.target), CFernixDoc::kDropRefused) << k.name;
        EXPECT_EQ(WriteNodeToGlobalMemory(Package(), QString()), before) << k.name;
        EXPECT_EQ(UndoSteps(), steps) << k.name;
        // A depth other than zero would mean that the refused drag left its changes open, and
        // later edits would then be nested in them.
        EXPECT_EQ(doc.GetChangeDepth(), 0) << k.name;
    }
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DropNode, ARoomSideObjectGoesOntoAnEmptySideAtItsOrigin)
{
    // Placed away from the origin, so that the identity frame found at the end must come from the
    // drop.
    CCompObj* vent = AddComp(Package()->GetEnclosure()->GetSide(0, 0), kKindEVT, "vent", {0.3, 0.4, 0});
    CESideObj* other = Package()->GetEnclosure()->GetSide(1, 1);
    ASSERT_EQ(DragAndDrop(vent, other), CFernixDoc::kDropMoved);
    EXPECT_EQ(vent->GetParent(), other);
    // The fixed children of a side come first, so the first object on an otherwise empty side gets
    // the index equal to their number.
    EXPECT_EQ(other->IndexOfChild(vent), other->GetFixedChildren());
    EXPECT_TRUE(vent->GetFrame().IsIdentity()) << "a node leaving its side starts at the new side's origin";
}

TEST_F(DropNode, AGroupWithAGridZoneMayNotGoIntoTheComponentsTree)
{
    CGroupObj* group = AddGroup(Interior(), "group");
    // The zone is a child of the dragged group, so the check has to search the subtree; the
    // group's own kind gives no reason to refuse.
    AddGroup(group, "zone", kNodeGridZone)->SetObjectGrid(new CZoneGridDouble);
    app.SetUndoDepth(0); // the zone's stand-in grid cannot be stored in a snapshot
    CGroupObj* to = AddGroup(doc.GetComponentsRoot(), "to");
    prompt.QueueAnswer(IDOK, LoadString(1559));
    EXPECT_EQ(DragAndDrop(group, to), CFernixDoc::kDropRefused);
    EXPECT_EQ(to->GetChildCount(), 0);
    EXPECT_EQ(group->GetParent(), Interior());
}

TEST_F(DropNode, ACopyWhoseNameIsTakenAsksForAnotherAndCancelRefuses)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    CGroupObj* to = AddGroup(doc.GetComponentsRoot(), "to");
    AddComp(to, kKindSBL, "block", {0, 0, 0});
    // No answer has been set yet, which counts as a cancel. The name is asked for once although
    // the helper calls DropNode twice, so the test pass doesn't bother the user.
    EXPECT_EQ(DragAndDrop(block, to), CFernixDoc::kDropRefused);
    EXPECT_EQ(names.asked, QStringList{"block"});
    EXPECT_EQ(to->GetChildCount(), 1);
    EXPECT_EQ(block->GetName(), QStringLiteral("block"));
    names.answer = QStringLiteral("block-copy");
    EXPECT_EQ(DragAndDrop(block, to), CFernixDoc::kDropCopied);
    ASSERT_EQ(to->GetChildCount(), 2);
    // The copy is put in front of the "block" that was already there, so it is found at index 0.
    EXPECT_EQ(to->GetChildAt(0)->GetName(), QStringLiteral("block-copy"));
    EXPECT_EQ(block->GetName(), QStringLiteral("block")) << "the original keeps its name";
}

TEST_F(DropNode, CanDragNodeNeedsAParentAndNoFixedFlag)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    EXPECT_TRUE(doc.CanDragNode(block));
    // The same node could be dragged a moment ago, so the flag alone makes the difference. The
    // package root is refused for want of a parent, and null is refused as well.
    block->ModifyFlags(0x400, 0);
    EXPECT_FALSE(doc.CanDragNode(block));
    EXPECT_FALSE(doc.CanDragNode(doc.GetPackageRoot()));
    EXPECT_FALSE(doc.CanDragNode(nullptr));
}

TEST_F(DropNode, IntoTheObjectLibraryACopyKeepsTheIdsAndControlMovesItOutOfTheProject)
{
    CObjLib lib;
    lib.NewLibrary();
    app.SetObjectsLibrary(&lib);
    CGroupObj* shelf = AddGroup(lib.GetRoot(), "shelf");
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    // The move at the end takes the block out of the project, which lets go of it.
    const fx::RefPtr<CCompObj> keptBlock(block);
    const int32_t steps = UndoSteps();
    ASSERT_EQ(DragAndDrop(block, shelf), CFernixDoc::kDropCopied);
    ASSERT_EQ(shelf->GetChildCount(), 1);
    // Copies into the library keep the node id, so the two nodes can still be matched.
    EXPECT_EQ(shelf->GetChildAt(0)->GetNodeId(), block->GetNodeId());
    EXPECT_TRUE(lib.IsModified());
    EXPECT_FALSE(doc.IsModified()) << "the project lost nothing";
    // The library is not part of the project, so filling it makes no undo step and leaves the
    // project unmodified.
    EXPECT_EQ(UndoSteps(), steps);
    lib.SetModified(false);
    names.answer = QStringLiteral("block-2"); // the shelf holds a "block" now
    ASSERT_EQ(DragAndDrop(block, shelf, true), CFernixDoc::kDropMoved);
    EXPECT_EQ(shelf->GetChildCount(), 2);
    EXPECT_EQ(block->GetParent(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    // This time the project loses the block, and that loss is an edit that can be undone.
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The library is a local variable and ends before the fixture's document and application, so
    // both have to let go of it here.
    doc.LeaveLibraryTree();
    app.SetObjectsLibrary(nullptr);
}

TEST_F(DropNode, AnObjectDroppedOnTheRoomGoesIntoItsInterior)
{
    for (const bool control : {false, true}) {
        doc.InitNewDocument();
        CGroupObj* imported = AddGroup(doc.GetComponentsRoot(), "imported");
        AddComp(imported, kKindSBL, "block", {0.1, 0, 0});
        const int32_t expected = control ? CFernixDoc::kDropMoved : CFernixDoc::kDropCopied;
        const int32_t before = Interior()->GetChildCount();
        EXPECT_EQ(DragAndDrop(imported, Package(), control), expected) << control;
        ASSERT_EQ(Interior()->GetChildCount(), before + 1) << control;
        // The result is reached through the current object, because a copy is a different node
        // from the one dragged.
        EXPECT_EQ(doc.GetCurrentNode()->GetParent(), Interior()) << control;
        EXPECT_EQ(doc.GetCurrentNode()->GetName(), QStringLiteral("imported")) << control;
        EXPECT_EQ(doc.GetComponentsRoot()->GetChildCount(), control ? 0 : 1) << control;
    }
    // A room-side object has no one side to go to: the room refuses it.
    CCompObj* vent = AddComp(doc.GetComponentsRoot(), kKindEVT, "vent", {0, 0, 0});
    // The vent lies directly in the components tree and not on a side, so the refusal comes from
    // the target and not from where the vent was.
    EXPECT_EQ(DragAndDrop(vent, Package()), CFernixDoc::kDropRefused);
}
