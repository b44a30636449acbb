/*
 * Checks selecting, collecting, naming and matching nodes against one small package tree. Build
 * makes that tree inside the room, and each test calls it before it relies on a, g, b, c or d.
 * Some tests then set selection flags straight on the nodes, which bypasses the document, while
 * others go through ToggleSelected or a command, so that the document keeps its selection anchor
 * in step. Results are compared by name and in order, so the order in which Build adds the nodes
 * is part of what the tests expect.
 */
#include "EditingTestSupport.h"

#include "document/DocHints.h"
#include "document/NodeCollector.h"
#include "model/tree/NodeMatcher.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"

using namespace fxtest;

namespace {

// Keeps the order of the list, so a comparison fails on a wrong order as well as on a wrong
// member.
std::vector<QString> Names(const TGrowArray<CNodeObj*>& nodes)
{
    std::vector<QString> names;
    for (const CNodeObj* node : nodes)
        names.push_back(node->GetName());
    return names;
}

class Selection : public EditingTest
{
protected:
    // room: a (selected), g (group; selected as given) holding b (0x10000) and c, then d.
    void Build(uint32_t groupFlags)
    {
        // Only g takes the caller's flags. The components start unselected, and a test that needs
        // a or b selected marks it after this call.
        a = AddComp(Interior(), kKindSBL, "a", {0, 0, 0});
        g = AddGroup(Interior(), "g", groupFlags);
        b = AddComp(g, kKindSBL, "b", {0, 0, 0});
        c = AddComp(g, kKindSBL, "c", {0, 0, 0});
        d = AddComp(Interior(), kKindSBL, "d", {0, 0, 0});
        // Sets b apart from its sibling c, so a collector that asks for visual properties can take
        // one and leave the other.
        b->ModifyFlags(kNodeNoVisualProps, 0);
    }
    // Null until Build runs. These are plain pointers that hold no reference to the nodes.
    CCompObj* a = nullptr;
    CGroupObj* g = nullptr;
    CCompObj* b = nullptr;
    CCompObj* c = nullptr;
    CCompObj* d = nullptr;
};

} // namespace

TEST_F(Selection, CollectorsTestTheirOwnAndTheirAncestorsFlags)
{
    // With a and b marked below, the selected nodes are a, g and b, while c is selected only
    // through its parent g and d not at all.
    Build(kNodeMultiSelected | kNodeClosedAssembly);
    a->ModifyFlags(kNodeMultiSelected, 0);
    b->ModifyFlags(kNodeMultiSelected, 0);
    struct
    {
        const char* name;
        bool groups;
        // v1 under mask m1 is compared with the node's own flags, v2 under m2 with those of its
        // ancestors. For example, 0x18 under mask 0x8 leaves 0x8, so that case finds the same
        // leaves as plain 0x8.
        uint32_t v1, m1, v2, m2;
        std::vector<QString> expected;
    } cases[] = {
        {"nothing asked collects nothing", true, 0, 0, 0, 0, {}},
        {"selected, groups too", true, 0x8, 0x8, 0, 0, {"a", "g", "b"}},
        {"selected leaves", false, 0x8, 0x8, 0, 0, {"a", "b"}},
        {"value outside the mask is ignored", false, 0x18, 0x8, 0, 0, {"a", "b"}},
        {"below a selected group", false, 0, 0, 0x8, 0x8, {"b", "c"}},
        {"flags clear", false, 0, 0x8, 0, 0, {"c", "d"}},
    };
    for (const auto& k : cases) {
        TGrowArray<CNodeObj*> out;
        out.Add(a); // the list is emptied first
        CNodeCollector().Collect(Interior(), k.groups, k.v1, k.m1, k.v2, k.m2, out);
        EXPECT_EQ(Names(out), k.expected) << k.name;
    }
}

// The same list is passed to three collectors without being cleared. Each replaces its contents,
// or a would show up twice in the second result.
TEST_F(Selection, StandardListsLeavePlainAssembliesOutAndColourClosedAssembliesWhole)
{
    Build(kNodeMultiSelected | kNodeClosedAssembly);
    a->ModifyFlags(kNodeMultiSelected, 0);
    TGrowArray<CNodeObj*> list;
    fx::CollectSelectedSet(Interior(), list);
    EXPECT_EQ(Names(list), (std::vector<QString>{"a"})); // the selected plain assembly g is not in it
    fx::CollectObjectsToColour(Interior(), list);
    // b lacks visual properties but lies in the selected assembly: the path test takes it.
    EXPECT_EQ(Names(list), (std::vector<QString>{"a", "b", "c"}));
    // Here c is taken and b is not: asked for the assembly itself, the collector leaves out a
    // child without visual properties.
    fx::CollectAssemblyObjectsToColour(g, list);
    EXPECT_EQ(Names(list), (std::vector<QString>{"c"}));
}

TEST_F(Selection, NamesAreUniqueAmongTheGroupsChildrenOnly)
{
    Build(0);
    // The suffix counts up from 1 to the first free name: a is taken, so a-1, and once a-1 exists
    // below, a-2.
    EXPECT_EQ(MakeUniqueNodeName(Interior(), "a"), "a-1");
    EXPECT_EQ(MakeUniqueNodeName(Interior(), "a", a), "a"); // the node itself does not count
    EXPECT_EQ(MakeUniqueNodeName(Interior(), "b"), "b");    // b is a grandchild
    EXPECT_EQ(MakeUniqueNodeName(Interior(), "A"), "A");    // case-sensitive
    EXPECT_EQ(MakeUniqueNodeName(nullptr, "a"), "a");
    AddComp(Interior(), kKindSBL, "a-1", {0, 0, 0});
    EXPECT_EQ(MakeUniqueNodeName(Interior(), "a"), "a-2");
    const CNodeNameChecker checker(Interior(), nullptr);
    // An empty name, a leading bracket and either slash are refused. The bracket matters only at
    // the start, as x[ further down shows.
    for (const char* bad : {"", "[x", "a/b", "a\\b"}) {
        EXPECT_FALSE(checker.IsNameValid(bad)) << bad;
    }
    EXPECT_TRUE(checker.IsNameValid("x["));
}

TEST_F(Selection, TheAnchorIsTheFirstSelectedAndIsChosenAgainWhenItLeaves)
{
    // Components mode: the anchor is the only selected object of its level.
    CGroupObj* assembly = AddGroup(doc.GetComponentsRoot(), "asm");
    CCompObj* p = AddComp(assembly, kKindSBL, "p", {0, 0, 0});
    CCompObj* q = AddComp(assembly, kKindSBL, "q", {0, 0, 0});
    Run(ID_COMPONENTS_MODE);
    doc.ToggleSelected(q, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), q);
    doc.ToggleSelected(p, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), q); // a second selection keeps the first
    doc.ToggleSelected(q, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), p); // the first selected in walk order
    doc.ToggleSelected(p, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);

    // Package mode: the whole package tree is one level.
    Run(ID_PACKAGE_MODE);
    Build(0);
    doc.ToggleSelected(d, false);
    doc.ToggleSelected(b, false);
    // Although b comes before d in walk order, d stays the anchor because it was selected first.
    EXPECT_EQ(doc.GetSelectionAnchor(), d);
    doc.ToggleSelected(d, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), b);
    // An anchor that left both trees is replaced by the first selected of the mode's tree.
    g->ModifyFlags(kNodeMultiSelected, 0);
    // The returned reference keeps p alive while the document is made to point at it as its
    // anchor.
    fx::RefPtr<CNodeObj> outside = p->RemoveFromParent();
    doc.SetSelectionAnchor(p);
    EXPECT_TRUE(doc.UpdateSelectionAnchor(nullptr));
    // Both g and b are selected now, and g wins because the walk meets a group before its
    // children.
    EXPECT_EQ(doc.GetSelectionAnchor(), g);
}

TEST_F(Selection, UnselectAllClearsTheContainerWithoutAChange)
{
    Build(kNodeMultiSelected);
    a->ModifyFlags(kNodeMultiSelected, 0);
    // The flags were set directly on the nodes, so the anchor has to be worked out before the
    // command is tried.
    doc.RecomputeSelectionAnchor();
    ASSERT_NE(doc.GetSelectionAnchor(), nullptr);
    ASSERT_TRUE(State(32805).enabled);
    // Taken before the command runs, so the later check finds a change in undo whatever state the
    // setup left.
    const bool couldUndo = doc.CanUndo();
    EXPECT_TRUE(Run(32805));
    uint32_t flagsOr = 0;
    // Gathers the flags of the whole package into one value, so a single node left selected
    // anywhere would show.
    GetSubtreeFlags(Package(), &flagsOr, nullptr);
    EXPECT_FALSE(flagsOr & kNodeMultiSelected);
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);
    EXPECT_EQ(Hints(), (std::vector<uint32_t>{kHintOtherObjects}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.CanUndo(), couldUndo);
    EXPECT_FALSE(State(32805).enabled);
}

TEST_F(Selection, TheNameCheckerLetsANodeKeepItsNameAndComparesCaseByCase)
{
    Build(0);
    // The second argument is the node whose own name does not count as taken. With null, as for a
    // new node, every sibling's name counts.
    const CNodeNameChecker forA(Interior(), a);
    const CNodeNameChecker forNew(Interior(), nullptr);
    const struct
    {
        const char* name;
        bool freeForA, freeForNew;
    } cases[] = {
        {"a", true, false},  // a renamed to its own name
        {"A", true, true},   // only the case differs from a sibling's
        {"d", false, false}, // a sibling's
        {"b", true, true},   // a grandchild's
    };
    for (const auto& k : cases) {
        EXPECT_EQ(forA.IsNameAcceptable(k.name), k.freeForA) << k.name;
        EXPECT_EQ(forNew.IsNameAcceptable(k.name), k.freeForNew) << k.name;
    }
    // Without a group there are no siblings to clash with, so the name is free.
    EXPECT_TRUE(CNodeNameChecker(nullptr, nullptr).IsNameAcceptable("a"));
}

TEST_F(Selection, TheDescendantMatcherTakesTheNodeAndItsSubtreeAndTheInverseTheRest)
{
    Build(0);
    const CNodeOrDescendantMatcher inG(g);
    const CNodeMatcherInverse outsideG(inG);
    // The first entry spells out the pair type because the loop deduces its element type from the
    // list, and bare braces give it nothing to deduce from. The room is g's parent and must fall
    // outside.
    for (const auto& [node, inside] : {std::pair<const CNodeObj*, bool>{g, true}, {b, true}, {c, true},
                                       {a, false}, {d, false}, {Interior(), false}}) {
        EXPECT_EQ(inG.Matches(node), inside) << node->GetName().toStdString();
        EXPECT_EQ(outsideG.Matches(node), !inside) << node->GetName().toStdString();
    }
    EXPECT_FALSE(inG.Matches(nullptr));
}
