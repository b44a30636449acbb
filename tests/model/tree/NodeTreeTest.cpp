/*
 * Checks the functions that work on whole node trees: walks, frames and limits carried through
 * ancestors, paths and the search by path, flags spread over a subtree, type texts, comparison,
 * and the byte block that carries a node through copy and paste. Many tests share the small tree
 * built by Tree, where group B is both turned and moved, so frames combined in the wrong order
 * give wrong numbers. Groups hold the references to their children, and the raw pointers the tests
 * use are valid only while the root lives.
 */
#include "model/tree/NodeTree.h"

#include "model/tree/NodeTestSupport.h"
#include "common/ArchiveBytes.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/shapes/CompGeom.h"
#include "model/kinds/ObjKinds.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <vector>

using namespace fxtest;

namespace {

// Makes a frame moved by t and turned n quarter turns about axis k; with the defaults it is only
// moved.
NodeFrame At(TPoint3d t, int k = 0, int n = 0)
{
    NodeFrame f;
    f.translation = t;
    f.RotateQuarterTurns(k, n);
    return f;
}

// Creates a node, fills it in and gives the only reference to parent, so the returned pointer is
// borrowed. The flags are added to those the new node already has: a group keeps its initial 0x30.
template <class T>
T* Add(CGroupObj* parent, const char* name, NodeFrame frame = {}, uint32_t flags = 0)
{
    auto* node = new T;
    node->SetName(name);
    node->SetFrame(frame);
    node->ModifyFlags(flags, 0);
    parent->AddChild(fx::RefPtr<CNodeObj>(node));
    return node;
}

// Root A { B { C, D }, E, F { G } } with frames that turn and move.
struct Tree
{
    // The only counted reference in the struct; the pointers below are borrowed from the tree it
    // holds. Children stand in the order of the Add calls.
    fx::RefPtr<CGroupObj> a = fx::MakeRef<CGroupObj>();
    CGroupObj* b;
    CNodeObj* c;
    CNodeObj* d;
    CNodeObj* e;
    CGroupObj* f;
    CNodeObj* g;

    Tree()
    {
        a->SetName("A");
        b = Add<CGroupObj>(a.Get(), "B", At({10, 0, 0}, 2, 1));
        c = Add<CNodeObj>(b, "C", At({1, 2, 3}));
        d = Add<CNodeObj>(b, "D", At({0, 0, 1}, 0, 1));
        e = Add<CNodeObj>(a.Get(), "E", At({5, 5, 5}));
        // F is marked as generated, which lets the path tests see it left out or kept.
        f = Add<CGroupObj>(a.Get(), "F", At({0, 0, 100}), kNodeGenerated2);
        g = Add<CNodeObj>(f, "G");
    }
};

} // namespace

TEST(NodeTraversal, VisitsLeavesInOrderWithAccumulatedFramesAndFlags)
{
    Tree t;
    // B goes from 0x30 to 0x21. For D below it, flagsOr is 0x30 | 0x21 = 0x31 and flagsAnd is 0x30
    // & 0x21 = 0x20. D's own flags are 0 and would make flagsAnd 0, so the leaf itself is not part
    // of it.
    t.b->ModifyFlags(0x1, 0x10);
    std::vector<TNodeVisit> visits;
    EXPECT_TRUE(TraverseNodes(t.a.Get(), false, [&](const TNodeVisit& v) {
        visits.push_back(v);
        return true;
    }));
    ASSERT_EQ(visits.size(), 4u);
    const CNodeObj* order[] = {t.c, t.d, t.e, t.g};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(visits[i].node, order[i]);
        EXPECT_EQ(visits[i].root, t.a.Get());
        NodeFrame expected;
        // The frame gathered on the way down must equal the one worked out separately for the same
        // node and root.
        ASSERT_TRUE(GetNodeFrameInAncestor(expected, order[i], t.a.Get()));
        EXPECT_EQ(visits[i].frame, expected) << i;
    }
    // C's (1, 2, 3) turned a quarter about z is (-2, 1, 3), and B's translation adds 10 to x.
    EXPECT_EQ(visits[0].frame.translation, TPoint3d({10 - 2, 1, 3}));
    // The index is the position within the parent and the depth counts from the root at 0, so D
    // and E both have index 1 but depths 2 and 1.
    EXPECT_EQ(visits[1].index, 1);
    EXPECT_EQ(visits[1].depth, 2);
    EXPECT_EQ(visits[1].flagsOr, 0x31u);
    EXPECT_EQ(visits[1].flagsAnd, 0x20u);
    EXPECT_EQ(visits[2].index, 1);
    EXPECT_EQ(visits[2].depth, 1);
    EXPECT_EQ(visits[2].flagsOr, 0x30u);
    EXPECT_EQ(visits[2].flagsAnd, 0x30u);
    EXPECT_EQ(visits[3].flagsOr, 0x200030u);
}

TEST(NodeTraversal, GroupsComeFirstWhenVisitedAndFalseStopsEverything)
{
    Tree t;
    QStringList seen;
    int leaves = 0;
    EXPECT_FALSE(TraverseNodes(t.a.Get(), false, [&](const TNodeVisit& v) {
        seen.append(v.node->GetName());
        // The third leaf answers false, so G is not visited and the walk itself returns false.
        return ++leaves < 3;
    }));
    EXPECT_EQ(seen, QStringList({"C", "D", "E"}));

    seen.clear();
    EXPECT_TRUE(TraverseNodes(t.a.Get(), true, [&](const TNodeVisit& v) {
        seen.append(QStringLiteral("%1@%2").arg(v.node->GetName()).arg(v.depth));
        return true;
    }));
    EXPECT_EQ(seen.join(' '), "A@0 B@1 C@2 D@2 E@1 F@1 G@2");

    // A group answering false keeps its children out of the walk.
    seen.clear();
    EXPECT_FALSE(TraverseNodes(t.a.Get(), true, [&](const TNodeVisit& v) {
        seen.append(v.node->GetName());
        return v.node != t.b;
    }));
    // E and F are missing as well: false from a group ends the whole walk and does not merely skip
    // its branch.
    EXPECT_EQ(seen, QStringList({"A", "B"}));

    // A traversal that was given nothing to call still runs to its end and returns true.
    NodeTraversal none;
    EXPECT_TRUE(none.Run(t.a.Get()));

    // RunFrom starts the root at the caller's frame.
    std::vector<TNodeVisit> visits;
    TraverseNodes(t.c, false, [&](const TNodeVisit& v) {
        visits.push_back(v);
        return true;
    });
    ASSERT_EQ(visits.size(), 1u);
    // Frames are relative to the root of the walk, so C as the root gets the identity and not its
    // own frame. With no group above it, flagsAnd keeps its starting value 0x7FFFF.
    EXPECT_TRUE(visits[0].frame.IsIdentity());
    EXPECT_EQ(visits[0].flagsAnd, 0x7FFFFu);
}

TEST(NodeTraversal, EachLeafComesInTreeOrderAndALeafRootIsItsOwnLeaf)
{
    Tree t;
    QStringList seen;
    const auto collect = [&](CNodeObj& node) { seen.append(node.GetName()); };
    ForEachLeaf(t.a.Get(), collect);
    EXPECT_EQ(seen, QStringList({"C", "D", "E", "G"}));
    seen.clear();
    ForEachLeaf(t.c, collect);
    EXPECT_EQ(seen, QStringList({"C"}));
    seen.clear();
    ForEachLeaf(nullptr, collect);
    // A group without children is not a leaf, whereas the plain node C above is its own leaf.
    CGroupObj empty;
    ForEachLeaf(&empty, collect);
    EXPECT_TRUE(seen.isEmpty());
}

TEST(NodeTree, FramesInAncestors)
{
    Tree t;
    // Starts from a frame that is not the identity, to show that the function replaces the frame
    // instead of multiplying onto it.
    NodeFrame frame = At({9, 9, 9});
    EXPECT_TRUE(GetNodeFrameInAncestor(frame, t.b, t.b));
    EXPECT_TRUE(frame.IsIdentity());
    EXPECT_TRUE(GetNodeFrameInAncestor(frame, t.d, t.a.Get()));
    NodeFrame expected = t.d->GetFrame();
    // The parent's frame is applied after the child's own: D's (0, 0, 1) in B ends up at (10, 0,
    // 1) in A.
    expected.PreMultiply(t.b->GetFrame());
    EXPECT_EQ(frame, expected);
    EXPECT_TRUE(GetNodeFrameInAncestor(frame, t.d, t.b));
    EXPECT_EQ(frame, t.d->GetFrame());

    // A failed call must leave the caller's frame alone. The failures are a group on another
    // branch, an ancestor and node in reversed roles, and a null on either side.
    const NodeFrame kept = frame;
    EXPECT_FALSE(GetNodeFrameInAncestor(frame, t.d, t.f));
    EXPECT_FALSE(GetNodeFrameInAncestor(frame, t.b, t.d));
    EXPECT_FALSE(GetNodeFrameInAncestor(frame, nullptr, t.a.Get()));
    EXPECT_FALSE(GetNodeFrameInAncestor(frame, t.a.Get(), nullptr));
    EXPECT_EQ(frame, kept);
}

TEST(NodeTree, PathsLeaveOutTheAncestorAndOptionallyGeneratedParts)
{
    Tree t;
    // Below the ancestor, a path has a separator before each name, and the ancestor's own name is
    // left out. For G the generated F appears only when skipHidden is false. If the node is the
    // ancestor itself, or not below it, the result is its bare name.
    const struct
    {
        const CNodeObj* node;
        const CNodeObj* ancestor;
        bool skipHidden;
        const char* expected;
    } cases[] = {
        {t.c, t.a.Get(), true, "/B/C"},
        {t.c, t.b, true, "/C"},
        {t.a.Get(), t.a.Get(), true, "A"},
        {t.g, t.a.Get(), false, "/F/G"},
        {t.g, t.a.Get(), true, "/G"},
        {t.c, t.f, true, "C"},         // not below: its own name
        {t.b, t.c, true, "B"},
        {nullptr, t.a.Get(), true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNodePath(c.node, c.ancestor, c.skipHidden), c.expected) << c.expected;
    }
    // This form leaves out generated parts too: F does not appear in G's path.
    EXPECT_EQ(GetNodePathSep(t.g, t.a.Get(), '\\'), "\\G");
    EXPECT_EQ(GetNodePathSep(t.d, t.a.Get(), '.'), ".B.D");
}

TEST(NodeTree, FindNodeByPath)
{
    Tree t;
    // The root is found by its bare name, everything below it by a path with a leading slash.
    // Names are case-sensitive, and an empty part, as in "/B//C" or "/B/", matches nothing. The
    // generated F has to be written out to reach G through it.
    const struct
    {
        const char* path;
        const CNodeObj* expected;
    } cases[] = {
        {"/B/C", t.c}, {"A", t.a.Get()}, {"B/C", nullptr}, {"/B", t.b}, {"/F/G", t.f->GetChildAt(0)},
        {"/B/C/X", nullptr}, {"/B//C", nullptr}, {"/b/C", nullptr}, {"/B/", nullptr}, {"/E", t.e},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindNodeByPath(t.a.Get(), c.path), c.expected) << c.path;
    }
    EXPECT_EQ(FindNodeByPath(nullptr, "/B"), nullptr);
    // Every path written with generated parts kept finds its node again.
    TraverseNodes(t.a.Get(), true, [&](const TNodeVisit& v) {
        EXPECT_EQ(FindNodeByPath(t.a.Get(), GetNodePath(v.node, t.a.Get(), false)), v.node);
        return true;
    });
}

TEST(NodeTree, EnclosingBoxCollectsTheLimitsOfTheContainersOnTheWay)
{
    fx::RefPtr<CLimitGroup> room = fx::MakeRef<CLimitGroup>("room", TBox3d::FromPoints({0, 0, 0}, {10, 10, 10}));
    auto* shelf = new CLimitGroup("shelf", TBox3d::FromPoints({-1, -1, -1}, {2, 3, 4}));
    shelf->SetFrame(At({5, 0, 0}, 2, 1)); // local x along room y
    room->AddChild(fx::RefPtr<CNodeObj>(shelf));
    auto* node = new CNodeObj;
    node->SetFrame(At({1, 1, 1}));
    shelf->AddChild(fx::RefPtr<CNodeObj>(node));

    TBox3d box;
    GetEnclosingBoxInAncestor(box, node, room.Get());
    // Shelf limits in the node's coordinates: (-2,-2,-2)-(1,2,3). Room limits in the shelf:
    // x in [0,10] along shelf y (-x of... ) and so on; worked out through the frames.
    TBox3d expected = TBox3d::FromPoints({-2, -2, -2}, {1, 2, 3});
    NodeFrame nodeInRoom = node->GetFrame();
    nodeInRoom.PreMultiply(shelf->GetFrame());
    // The node's origin lies at (4, 1, 1) in the room, so the room's corners become (-1, 4, -1)
    // and (9, -6, 9) in the node's coordinates. The turn swaps which corner has the lower y, hence
    // FromPoints. Intersected with the shelf's limits this leaves (-1, -2, -1) to (1, 2, 3).
    expected.IntersectWith(TBox3d::FromPoints(nodeInRoom.ParentToLocal({0, 0, 0}), nodeInRoom.ParentToLocal({10, 10, 10})));
    EXPECT_EQ(box, expected);

    // The ancestor's own limits count, so the shelf still bounds the node although the room is now
    // out of reach.
    GetEnclosingBoxInAncestor(box, node, shelf);
    EXPECT_EQ(box, TBox3d::FromPoints({-2, -2, -2}, {1, 2, 3}));
    TBox3d infinite;
    infinite.SetInfinite();
    // With the node as its own ancestor there is no container on the way, and the room's limits do
    // not bind the room itself.
    GetEnclosingBoxInAncestor(box, room.Get(), room.Get());
    EXPECT_EQ(box, infinite);
    CGroupObj unrelated;
    // If the ancestor is not above the node, the result is unlimited, without the limits of the
    // containers that were passed.
    GetEnclosingBoxInAncestor(box, node, &unrelated);
    EXPECT_EQ(box, infinite);
}

TEST(NodeTree, FindAncestorOfClass)
{
    fx::RefPtr<CLimitGroup> room = fx::MakeRef<CLimitGroup>("room", TBox3d());
    auto* group = Add<CGroupObj>(room.Get(), "g");
    auto* leaf = Add<CNodeObj>(group, "leaf");
    // The search begins at the parent, so a node is never its own answer: group finds the room and
    // the room finds nothing.
    EXPECT_EQ(FindAncestorOfClass(leaf, RUNTIME_CLASS(CGroupObj)), group);
    // A base class matches too, and the nearest parent wins.
    EXPECT_EQ(FindAncestorOfClass(leaf, RUNTIME_CLASS(CNodeObj)), group);
    EXPECT_EQ(FindAncestorOfClass(group, RUNTIME_CLASS(CGroupObj)), room.Get());
    EXPECT_EQ(FindAncestorOfClass(room.Get(), RUNTIME_CLASS(CGroupObj)), nullptr);
    EXPECT_EQ(FindAncestorOfClass(leaf, RUNTIME_CLASS(CObjectGridBase)), nullptr);
    EXPECT_EQ(FindAncestorOfClass(nullptr, RUNTIME_CLASS(CGroupObj)), nullptr);
}

TEST(NodeTree, RoomLevelsKeepTheirActivityButTheirChildrenChange)
{
    CRoomLevelIds ids;
    ids.raised = MakeId(0xA1);
    ids.ceiling = MakeId(0xC1);
    TServiceScope<IDataCentreNodeIds> scope(&ids);

    fx::RefPtr<CGroupObj> room = fx::MakeRef<CGroupObj>();
    auto* floor = Add<CGroupObj>(room.Get(), "floor");
    floor->SetNodeId(ids.raised);
    auto* tile = Add<CNodeObj>(floor, "tile");
    auto* ceiling = Add<CGroupObj>(room.Get(), "ceiling");
    ceiling->SetNodeId(ids.ceiling);
    auto* plain = Add<CNodeObj>(room.Get(), "plain"); // no id: not a room level

    // The floor and the ceiling keep 0x30, yet the change still goes on below them and reaches the
    // tile. The room has no such id and goes from 0x30 to 0x31.
    ModifyFlagsRecursive(room.Get(), 0x1, 0);
    EXPECT_EQ(floor->GetFlags(), 0x30u);
    EXPECT_EQ(ceiling->GetFlags(), 0x30u);
    EXPECT_EQ(tile->GetFlags(), 0x1u);
    EXPECT_EQ(plain->GetFlags(), 0x1u);
    EXPECT_EQ(room->GetFlags(), 0x31u);

    uint32_t flagsOr = 0;
    uint32_t flagsAnd = 0;
    GetSubtreeFlags(room.Get(), &flagsOr, &flagsAnd);
    EXPECT_EQ(flagsOr, 0x31u);
    // No bit is common to all nodes: the floor's 0x30 and the tile's 0x1 already give 0.
    EXPECT_EQ(flagsAnd, 0x0u);
    floor->ModifyFlags(0x1, 0);
    GetSubtreeFlags(floor, &flagsOr, nullptr);
    EXPECT_EQ(flagsOr, 0x31u); // the tile's bit; the floor's own 0x1 does not count
    // Either output may be null. The floor holds 0x31 and the tile 0x1, so a plain AND would give
    // 0x1; the result 0 shows that the floor's own 0x1 is left out here as well.
    GetSubtreeFlags(floor, nullptr, &flagsAnd);
    EXPECT_EQ(flagsAnd, 0x0u);

    // Clearing bit 0x1 together with another bit leaves the room levels wholly unchanged;
    // changes without bit 0x1 reach them.
    ModifyFlagsRecursive(room.Get(), 0x2, 0x1);
    EXPECT_EQ(floor->GetFlags(), 0x31u);
    EXPECT_EQ(tile->GetFlags(), 0x2u);
    // The floor takes 0x40 on top of 0x31 and becomes 0x71. The tile goes from 0x2 to 0x42, and
    // clearing 0x2 leaves 0x40.
    ModifyFlagsRecursive(room.Get(), 0x40, 0x2);
    EXPECT_EQ(floor->GetFlags(), 0x71u);
    EXPECT_EQ(tile->GetFlags(), 0x40u);
    ModifyFlagsRecursive(nullptr, 1, 0);

    // A null root overwrites the outputs with the neutral values, no bits for OR and 0x7FFFF for
    // AND.
    GetSubtreeFlags(nullptr, &flagsOr, &flagsAnd);
    EXPECT_EQ(flagsOr, 0u);
    EXPECT_EQ(flagsAnd, 0x7FFFFu);
}

TEST(NodeTree, WithoutDataCentreIdsNoNodeIsARoomLevel)
{
    CGroupObj floor; // a zero id must not match the zero "none" of a missing service
    ModifyFlagsRecursive(&floor, 0x1, 0);
    // Taken for a room level, the group would have stayed at 0x30.
    EXPECT_EQ(floor.GetFlags(), 0x31u);
}

// A group whose generated parts are edited together under one type text.
class CEditTogetherGroup : public CGroupObj
{
public:
    explicit CEditTogetherGroup(uint32_t key) : m_key(key) {}
    uint32_t GetEditKey() const override { return m_key; }

private:
    uint32_t m_key;
};

TEST(NodeTree, ModelCheckItemsNameTheirType)
{
    // The edit key is the string id of a kind's name, and that name is the text its generated
    // parts are expected to show.
    fx::RefPtr<CGroupObj> typed = fx::MakeRef<CEditTogetherGroup>(static_cast<uint32_t>(GetKindStringId(kKindFAN)));
    // There is no text under this key, which forces the fallback.
    fx::RefPtr<CGroupObj> keyless = fx::MakeRef<CEditTogetherGroup>(999999);
    CNodeObj* generatedPart = Add<CNodeObj>(typed.Get(), "part", {}, kNodeGenerated1);
    CNodeObj* ordinaryChild = Add<CNodeObj>(typed.Get(), "plain");
    CNodeObj* partWithoutText = Add<CNodeObj>(keyless.Get(), "part", {}, kNodeGenerated2);

    // Without a node, kKindSBL gets its kind name only for the two box shapes; a cylinder is named
    // after its shape and an arbitrary shape gets a fixed text. A child that is not generated
    // keeps its own type even under a parent with an edit key.
    const struct {
        int32_t kind, shape;
        const CNodeObj* node;
        QString expected;
    } cases[] = {
        {kKindPLT, kShapeRect, nullptr, GetKindName(kKindPLT)},
        {kKindSBL, kShapeBox, nullptr, GetKindName(kKindSBL)},
        {kKindSBL, kShapeBoxOrEmpty, nullptr, GetKindName(kKindSBL)},
        {kKindSBL, kShapeArbitrary, nullptr, QStringLiteral("Imported Object")},
        {kKindSBL, kShapeCylinder, nullptr, GetShapeName(kShapeCylinder)},
        // Generated parts take their parent's type; without a text they fall back to the kind.
        {kKindSBL, kShapeCylinder, generatedPart, GetKindName(kKindFAN)},
        {kKindSBL, kShapeCylinder, partWithoutText, GetShapeName(kShapeCylinder)},
        {kKindPLT, kShapeRect, ordinaryChild, GetKindName(kKindPLT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Two names that are both missing would compare equal, so an empty expectation has to fail
        // by itself.
        EXPECT_FALSE(c.expected.isEmpty());
        EXPECT_EQ(GetNodeTypeText(c.kind, c.shape, c.node), c.expected);
    }
}

TEST(NodeTree, BoxCornersAndGaps)
{
    CBoxNode node("n", {1, 2, 3});
    node.SetFrame(At({100, 100, 100}, 2, 1)); // the node's own frame does not enter
    // The bits of the corner number choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Corner
    // 5 is binary 101 and so lies at (1, 0, 3).
    const TPoint3d corners[8] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {0, 0, 3}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}};
    for (int i = 0; i < 8; ++i) {
        TPoint3d p;
        ASSERT_TRUE(node.GetBoxPoint(i, p));
        EXPECT_EQ(p, corners[i]) << i;
    }
    TPoint3d p{7, 7, 7};
    EXPECT_FALSE(node.GetBoxPoint(8, p));
    EXPECT_FALSE(node.GetBoxPoint(-1, p));
    // A corner number outside 0 to 7 fails and leaves the point untouched.
    EXPECT_EQ(p, TPoint3d({7, 7, 7}));

    const TBox3d a = TBox3d::FromPoints({0, 0, 0}, {1, 1, 1});
    const TBox3d b = TBox3d::FromPoints({2, 3, 4}, {5, 7, 9});
    TPoint3d gaps;
    GetBoxGapsAlongFrame(NodeFrame(), a, b, gaps);
    // Along positive axes the gap runs between the lower faces: 2 - 0, 3 - 0 and 4 - 0.
    EXPECT_EQ(gaps, TPoint3d({2, 3, 4}));
    GetBoxGapsAlongFrame(At({}, 2, 1), a, b, gaps); // (1,1,1) maps to (-1, 1, 1)
    // The turned frame points against x, so that gap is taken between the upper faces, 5 - 1 = 4,
    // while y and z stay as before.
    EXPECT_EQ(gaps, TPoint3d({4, 3, 4}));
}

TEST(NodeTree, ClonedTreesCompareEqualUntilOneChanges)
{
    Tree t;
    fx::RefPtr<CNodeObj> copy(t.a->Clone());
    EXPECT_TRUE(NodeTreesEqual(copy.Get(), t.a.Get()));
    EXPECT_TRUE(NodeTreesEqual(nullptr, nullptr));
    EXPECT_FALSE(NodeTreesEqual(copy.Get(), nullptr));
    CNodeObj* copiedD = FindNodeByPath(copy.Get(), "/B/D");
    ASSERT_NE(copiedD, nullptr);
    EXPECT_NE(copiedD, t.d);
    // Moves D in the copy by a tiny step: the comparison has no tolerance that would hide 1e-9.
    copiedD->GetFrame().TranslateLocal({0, 0, 1e-9});
    EXPECT_FALSE(NodeTreesEqual(copy.Get(), t.a.Get()));
}

TEST(NodeTransferBlock, RoundTripsTheNodeAndTheText)
{
    Tree t;
    const QByteArray block = WriteNodeToGlobalMemory(t.b, QStringLiteral("/Wo/hin"));
    ASSERT_FALSE(block.isEmpty());
    fx::RefPtr<CNodeObj> node;
    QString text;
    ASSERT_TRUE(ReadNodeFromGlobalMemory(block, node, text));
    EXPECT_EQ(text, "/Wo/hin");
    EXPECT_EQ(node->GetRefCount(), 1);
    // B has a parent in the source tree, but the node read back stands alone, with the caller's
    // reference as its only one.
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(NodeTreesEqual(node.Get(), t.b));
    // The block is exactly the node's archive form followed by the text.
    EXPECT_EQ(Hex(block), Hex(Bytes().raw(StoreBytes([&](CArchive& ar) { ar.WriteObject(t.b); })).u8(7).raw("/Wo/hin")));
}

TEST(NodeTransferBlock, NotesKeepTheirTextThroughCopyAndPaste)
{
    Tree t;
    t.b->SetNotes(new CNodeNotes(QStringLiteral("measured on site")));
    const QByteArray block = WriteNodeToGlobalMemory(t.b, QStringLiteral("text"));
    // What the block would be without the notes' text: the node's archive form, which does not
    // include that text, then the length 4 and the text itself. The real block must begin with
    // exactly these bytes.
    const QByteArray withoutNotes = Bytes().raw(StoreBytes([&](CArchive& ar) { ar.WriteObject(t.b); })).u8(4).raw("text");
    ASSERT_TRUE(block.startsWith(withoutNotes));
    // The notes block comes after the transferred text and is recognised by its opening tag.
    EXPECT_EQ(Hex(block.mid(withoutNotes.size(), 6)), Hex(Bytes().u16(0x7FFF).u32(0xFFFFFFFF)));

    fx::RefPtr<CNodeObj> node;
    QString text;
    ASSERT_TRUE(ReadNodeFromGlobalMemory(block, node, text));
    ASSERT_NE(node->GetNotes(), nullptr);
    EXPECT_EQ(node->GetNotes()->GetText(), QStringLiteral("measured on site"));
    EXPECT_EQ(text, "text");
}

TEST(NodeTransferBlock, DamagedBlocksGiveNoNodeAndNoText)
{
    Tree t;
    const QByteArray block = WriteNodeToGlobalMemory(t.b, QStringLiteral("text"));
    // A well-formed archive whose object is of the wrong class, so the failure can only come from
    // the class check.
    const QByteArray notNode = StoreBytes([](CArchive& ar) {
        const fx::RefPtr<CNodeNotes> notes = fx::MakeRef<CNodeNotes>();
        ar.WriteObject(notes.Get());
        ar << QStringLiteral("text");
    });
    // Tag 0 is a null object and is followed by an empty text. Nothing is damaged in these bytes,
    // but a transfer without a node still counts as failed.
    const QByteArray nullNode = Bytes().u16(0).u8(0);
    // Cutting 5 bytes removes the length byte and the four letters of "text", so that case ends
    // exactly after a complete node.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no text", block.left(block.size() - 5)},
        {"half a node", block.left(block.size() / 2)},
        {"not a node", notNode},
        {"null node", nullNode},
        {"unknown class", Bytes().newClass(0, "CNoSuchClass")},
        {"bad index", Bytes().u16(0x7FFF).u32(0xFFFFFFFF)},
    };
    for (const auto& c : cases) {
        // Both outputs start out filled, so the checks show that a failed read clears them, even
        // when the node itself could be read.
        fx::RefPtr<CNodeObj> node(new CNodeObj);
        QString text = "old";
        EXPECT_FALSE(ReadNodeFromGlobalMemory(c.bytes, node, text)) << c.name;
        EXPECT_EQ(node, nullptr) << c.name;
        EXPECT_TRUE(text.isEmpty()) << c.name;
    }
}
