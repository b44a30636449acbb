/*
 * Runs the commands that change the object tree, such as deleting, assembling, disassembling,
 * moving an origin and reordering, on a document from the shared fixture. A test builds a small
 * tree under the interior, selects nodes, runs a command by number and then checks parents, names,
 * positions, current node, undo state and modified flag. Questions and messages are answered from
 * a queue that must be filled before the command runs. The hints sent to listeners pile up, so
 * tests that check them clear the list just before the command.
 */
#include "EditingTestSupport.h"

#include "document/DocHints.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "platform/StringTable.h"

#include <algorithm>

using namespace fxtest;

namespace {

// The node's box in the package's coordinates.
TBox3d WorldBox(const CNodeObj* node, const CNodeObj* root)
{
    // Boxes taken this way before and after a command can be compared even if the node has changed
    // its parent, since the root stays the same.
    NodeFrame frame;
    GetNodeFrameInAncestor(frame, node, root);
    TBox3d box;
    node->GetBox(box, frame);
    return box;
}

class StructureEdit : public EditingTest
{
protected:
    // The project stores no undo step of its own before the first edit.
    void ExpectUnchanged(int32_t steps)
    {
        // The caller passes the step count from before the command, so steps that the setup left
        // do not matter. The modified flag has to be clear beforehand.
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_FALSE(doc.IsModified());
    }
};

} // namespace

TEST_F(StructureEdit, DeleteMakesTheNextSiblingThePreviousOrTheParentCurrent)
{
    struct
    {
        const char* name;
        int children;
        int deleted;
        const char* expected;
    } cases[] = {
        {"middle child: the next one", 3, 1, "c2"},
        {"last child: the previous one", 3, 2, "c1"},
        {"only child: the assembly", 1, 0, "asm"},
    };
    for (const auto& k : cases) {
        // A new document for each case, so that neither the tree nor the undo steps of the last
        // one carry over.
        doc.InitNewDocument();
        CGroupObj* assembly = AddGroup(Interior(), "asm");
        for (int i = 0; i < k.children; ++i)
            AddComp(assembly, kKindSBL, QString("c%1").arg(i).toLatin1().constData(), {0, 0, 0});
        CNodeObj* doomed = assembly->GetChildAt(k.deleted);
        Select(doomed);
        // The copied node is the one to be deleted, so the document must forget it; the check
        // below expects no copied group.
        doc.RememberCopiedNode(doomed);
        // Building the tree may rebuild the grid too, so only the difference caused by the command
        // is checked.
        const int rebuilt = Grid().rebuilt;
        listener.heard.clear();
        EXPECT_TRUE(Run(32788)) << k.name;
        ASSERT_NE(doc.GetCurrentNode(), nullptr) << k.name;
        EXPECT_EQ(doc.GetCurrentNode()->GetName(), k.expected) << k.name;
        EXPECT_EQ(assembly->GetChildCount(), k.children - 1) << k.name;
        EXPECT_EQ(doc.GetCopiedGroup(), nullptr) << k.name;
        EXPECT_EQ(Grid().rebuilt, rebuilt + 1) << k.name;
        EXPECT_TRUE(doc.IsModified()) << k.name;
        EXPECT_TRUE(doc.CanUndo()) << k.name;
        // The mask has to be contained in the last hint; further bits are allowed.
        EXPECT_EQ(Hints().back() & kHintTreeStructure, kHintTreeStructure) << k.name;
    }
    // Undo brings the object back.
    Run(ID_EDIT_UNDO);
    EXPECT_NE(FindNamedNode(Interior(), "c0"), nullptr);
}

TEST_F(StructureEdit, DeleteAsksWhenThePreferenceSaysSoAndNoKeepsTheObject)
{
    app.SetConfirmDelete(true);
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    Select(block);
    // Answers No to the question with this text; the block then has to keep its parent.
    prompt.QueueAnswer(IDNO, LoadString(700));
    Run(32788);
    EXPECT_EQ(block->GetParent(), Interior());
    ExpectUnchanged(0);
    // A node that may not be removed disables the command itself, so no question comes up.
    block->ModifyFlags(kNodeNotRemovable, 0);
    EXPECT_FALSE(State(32788).enabled);
}

TEST_F(StructureEdit, AssembleRefusalsShowTheirMessageAndChangeNothing)
{
    struct
    {
        const char* name;
        uint32_t message;
    } cases[] = {
        {"different parents", 456},
        {"room vent with a block", 452},
        {"not removable", 454},
    };
    // The message number selects the setup. In the last case parent and kind are the same for both
    // objects, so only the flag can be the reason for the refusal.
    for (const auto& k : cases) {
        doc.InitNewDocument();
        CGroupObj* inner = AddGroup(Interior(), "inner");
        CCompObj* first = AddComp(Interior(), kKindSBL, "first", {0, 0, 0});
        CNodeObj* second = nullptr;
        if (k.message == 456)
            second = AddComp(inner, kKindSBL, "second", {0, 0, 0});
        else if (k.message == 452)
            second = AddComp(Interior(), kKindEVT, "second", {0, 0, 0});
        else
            (second = AddComp(Interior(), kKindSBL, "second", {0, 0, 0}))->ModifyFlags(kNodeNotRemovable, 0);
        first->ModifyFlags(kNodeMultiSelected, 0);
        second->ModifyFlags(kNodeMultiSelected, 0);
        // The setup may have modified the document; cleared here, the flag shows only what the
        // command does.
        doc.SetModifiedFlag(false);
        const int32_t steps = UndoSteps();
        prompt.QueueAnswer(IDOK, LoadString(k.message));
        // A refused command still counts as handled, so Run returns true and the message is what
        // tells the refusal.
        EXPECT_TRUE(Run(32785)) << k.name;
        EXPECT_EQ(first->GetParent(), Interior()) << k.name;
        // The selection must survive a refusal.
        EXPECT_TRUE(first->HasFlags(kNodeMultiSelected)) << k.name;
        ExpectUnchanged(steps);
    }
}

TEST_F(StructureEdit, AssembleMakesAClosedAssemblyAtTheSelectionsLowerCornerWithoutMovingAnything)
{
    CCompObj* p = AddComp(Interior(), kKindSBL, "p", {1, 2, 3}, {1, 1, 1});
    CCompObj* q = AddComp(Interior(), kKindSBL, "q", {4, 0.5, 5}, {2, 2, 2});
    // Takes the first free name, so that the new assembly has to become Obj-2.
    AddGroup(Interior(), "Obj-1");
    const TBox3d pBefore = WorldBox(p, Package());
    const TBox3d qBefore = WorldBox(q, Package());
    doc.ToggleSelected(p, false);
    doc.ToggleSelected(q, false);
    ASSERT_TRUE(State(32785).enabled);
    listener.heard.clear();
    Run(32785);
    CGroupObj* assembly = p->GetParent();
    ASSERT_NE(assembly, Interior());
    EXPECT_EQ(q->GetParent(), assembly);
    EXPECT_EQ(assembly->GetName(), "Obj-2");
    // The smallest coordinate on each axis: x and z come from p, y from q. No object has its own
    // corner there.
    EXPECT_EQ(assembly->GetFrame().translation, (TPoint3d{1, 0.5, 3}));
    EXPECT_EQ(assembly->GetFlags() & CGroupObj::kNewGroupFlags, CGroupObj::kNewGroupFlags);
    EXPECT_EQ(WorldBox(p, Package()), pBefore);
    EXPECT_EQ(WorldBox(q, Package()), qBefore);
    EXPECT_FALSE(p->HasFlags(kNodeMultiSelected));
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);
    EXPECT_EQ(doc.GetCurrentNode(), assembly);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(StructureEdit, DisassembleMovesTheChildrenIntoTheParentInPlace)
{
    AddComp(Interior(), kKindSBL, "b", {0, 0, 0});
    CGroupObj* assembly = AddGroup(Interior(), "asm");
    NodeFrame at;
    // With this offset b lies at (2, 1, 1) in the interior, so its own position has to change when
    // the assembly goes.
    at.translation = {1, 1, 1};
    assembly->SetFrame(at);
    CCompObj* b = AddComp(assembly, kKindSBL, "b", {1, 0, 0});
    CCompObj* c = AddComp(assembly, kKindSBL, "c", {2, 0, 0});
    AddComp(Interior(), kKindSBL, "after", {0, 0, 0});
    const TBox3d bBefore = WorldBox(b, Package());
    Select(assembly);
    listener.heard.clear();
    Run(32790);
    EXPECT_EQ(b->GetParent(), Interior());
    // The children take the assembly's place in their old order: first b and asm before after,
    // then the old b, the moved b, c and after.
    EXPECT_EQ(Interior()->IndexOfChild(b), 1);
    EXPECT_EQ(Interior()->IndexOfChild(c), 2);
    // The interior already has a b, so the moved one gets a number.
    EXPECT_EQ(b->GetName(), "b-1");
    EXPECT_EQ(WorldBox(b, Package()), bBefore);
    EXPECT_EQ(doc.GetCurrentNode(), b);
    EXPECT_TRUE(doc.IsModified());
    bool heard = false;
    // Both bits must come in the same hint; two hints with one bit each do not count.
    for (uint32_t hint : Hints())
        heard |= (hint & 0x4200) == 0x4200;
    EXPECT_TRUE(heard);
    // A group without children, or one that may not come apart, cannot be disassembled.
    CGroupObj* empty = AddGroup(Interior(), "empty");
    Select(empty);
    EXPECT_FALSE(State(32790).enabled);
}

TEST_F(StructureEdit, ResetOriginMovesTheOriginToTheBoxCornerAndKeepsTheChildren)
{
    CGroupObj* assembly = AddGroup(Interior(), "asm");
    CCompObj* b = AddComp(assembly, kKindSBL, "b", {2, 3, 4});
    const TBox3d before = WorldBox(b, Package());
    Select(assembly);
    Run(32801);
    // The assembly's origin takes over the (2, 3, 4) that the child gives up, so the sum and with
    // it the child's box stay the same.
    EXPECT_EQ(assembly->GetFrame().translation, (TPoint3d{2, 3, 4}));
    EXPECT_EQ(b->GetFrame().translation, (TPoint3d{0, 0, 0}));
    EXPECT_EQ(WorldBox(b, Package()), before);
    EXPECT_TRUE(doc.IsModified());
    assembly->ModifyFlags(kNodePositionFixed, 0);
    EXPECT_FALSE(State(32801).enabled);
}

TEST_F(StructureEdit, PriorityMovesStayAmongTheMovableChildren)
{
    CGroupObj* assembly = AddGroup(Interior(), "asm");
    for (const char* name : {"fixed", "a", "b", "c"})
        AddComp(assembly, kKindSBL, name, {0, 0, 0});
    assembly->SetFixedChildren(1);
    struct
    {
        int index;
        uint32_t command;
        int expected; // -1: disabled
    } cases[] = {
        {1, 32796, -1}, // first after the fixed one cannot go lower
        {3, 32797, -1}, // last cannot go higher
        {0, 32797, -1}, // a fixed child does not move
        {1, 32797, 2},
        {3, 32796, 2},
    };
    // The cases share one assembly and their moves add up: the fourth gives fixed, b, a, c, and
    // the fifth then moves c from 3 to 2. Reordering the table changes which node an index means.
    for (const auto& k : cases) {
        CNodeObj* node = assembly->GetChildAt(k.index);
        Select(node);
        EXPECT_EQ(State(k.command).enabled, k.expected >= 0) << k.index << " " << k.command;
        // Run even when disabled, to show that the node then stays where it is.
        Run(k.command);
        EXPECT_EQ(assembly->IndexOfChild(node), k.expected >= 0 ? k.expected : k.index) << k.index << " " << k.command;
    }
}

TEST_F(StructureEdit, SelectedDeleteTakesLeavesAndNeverAPlainAssembly)
{
    CGroupObj* assembly = AddGroup(Interior(), "asm", kNodeMultiSelected);
    // The inner object is not selected itself, so the command finds nothing to delete and shows
    // its message.
    AddComp(assembly, kKindSBL, "inside", {0, 0, 0});
    prompt.QueueAnswer(IDOK, LoadString(513));
    Run(33017);
    EXPECT_EQ(assembly->GetParent(), Interior());
    CCompObj* fixed = AddComp(Interior(), kKindSBL, "fixed", {0, 0, 0});
    fixed->ModifyFlags(kNodeMultiSelected | kNodeNotRemovable, 0);
    prompt.QueueAnswer(IDOK, LoadString(1524));
    Run(33017);
    ExpectUnchanged(0);
    CCompObj* loose = AddComp(Interior(), kKindSBL, "loose", {0, 0, 0});
    // The assembly and the fixed object are still selected, so this run must delete the one
    // removable leaf and pass over the other two.
    loose->ModifyFlags(kNodeMultiSelected, 0);
    listener.heard.clear();
    Run(33017);
    EXPECT_EQ(FindNamedNode(Interior(), "loose"), nullptr);
    EXPECT_EQ(fixed->GetParent(), Interior());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo()); // not undoable
    // Besides the deleted node's own farewell (high word): 0x600, once.
    const std::vector<uint32_t> hints = Hints();
    // Compares whole values, so hints with bits in the high word are not counted.
    EXPECT_EQ(std::count(hints.begin(), hints.end(), 0x600u), 1);
}
