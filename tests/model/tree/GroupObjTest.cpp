/*
 * Drives a group node through its child list, cloning, object grid, boxes, mass and parameters.
 * The helpers build small trees of named nodes, and the tests then compare child names, parent
 * pointers and reference counts after each change. Ownership is the thread through the first
 * tests: a child in a group has a count of one and points back at the group, and it loses that
 * pointer when it leaves. Tests that create object grids first call RegisterTestObjectGrid. The
 * box tests work in the frame passed to the call, so their expected values combine that frame with
 * each child's own.
 */
#include "model/tree/GroupObj.h"

#include "model/tree/NodeTestSupport.h"
#include "model/tree/NodeDummies.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace fxtest;

namespace {

// The names of the children, in order.
QStringList Names(const CGroupObj& group)
{
    QStringList names;
    for (const CNodeObj* child : group.GetChildren())
        names.append(child->GetName());
    return names;
}

fx::RefPtr<CNodeObj> Named(const char* name)
{
    fx::RefPtr<CNodeObj> node = fx::MakeRef<CNodeObj>();
    node->SetName(name);
    return node;
}

// A group holding A, B, C, D, E.
fx::RefPtr<CGroupObj> FiveChildren()
{
    // Each temporary from Named dies at the end of its AddChild statement, so the group is left
    // with the sole reference. The reference count checks in the tests depend on that.
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    for (const char* name : {"A", "B", "C", "D", "E"})
        group->AddChild(Named(name));
    return group;
}

NodeFrame FrameAt(TPoint3d t)
{
    // Sets the translation and leaves the axis map as constructed. A turn has to be added
    // afterwards with RotateQuarterTurns.
    NodeFrame f;
    f.translation = t;
    return f;
}

} // namespace

TEST(GroupObj, ChildrenAreHeldByOneReferenceAndPointBack)
{
    fx::RefPtr<CGroupObj> group = FiveChildren();
    EXPECT_EQ(group->GetFlags(), 0x30u);
    EXPECT_EQ(group->GetFixedChildren(), 0);
    for (const CNodeObj* child : group->GetChildren()) {
        EXPECT_EQ(child->GetRefCount(), 1);
        EXPECT_EQ(child->GetParent(), group.Get());
    }
    EXPECT_EQ(group->GetChildAt(2)->GetName(), "C");
    EXPECT_EQ(group->IndexOfChild(group->GetChildAt(3)), 3);
    CNodeObj stranger;
    EXPECT_EQ(group->IndexOfChild(&stranger), -1);
    EXPECT_EQ(group->FindChildByName("D"), group->GetChildAt(3));
    EXPECT_EQ(group->FindChildByName("d"), nullptr); // case-sensitive
}

TEST(GroupObj, ChildOperationsKeepOrderParentsAndReferences)
{
    // Each edit runs on a fresh A to E group. Insert positions outside the list are clamped to its
    // ends. The target of a move is the index the child has afterwards: moving 1 to 3 takes B out,
    // leaving A C D E, and puts it back at index 3, giving A C D B E.
    const struct
    {
        const char* name;
        void (*edit)(CGroupObj&);
        const char* expected;
    } cases[] = {
        {"insert in the middle", [](CGroupObj& g) { g.InsertChild(2, Named("X"), false); }, "A B X C D E"},
        {"insert before the start", [](CGroupObj& g) { g.InsertChild(-3, Named("X"), false); }, "X A B C D E"},
        {"insert past the end", [](CGroupObj& g) { g.InsertChild(99, Named("X"), false); }, "A B C D E X"},
        {"move forward", [](CGroupObj& g) { g.MoveChild(1, 3); }, "A C D B E"},
        {"move back", [](CGroupObj& g) { g.MoveChild(4, 0); }, "E A B C D"},
        {"move in place", [](CGroupObj& g) { g.MoveChild(2, 2); }, "A B C D E"},
        {"remove at", [](CGroupObj& g) { EXPECT_EQ(g.RemoveChildAt(1)->GetName(), "B"); }, "A C D E"},
        {"remove a child", [](CGroupObj& g) { EXPECT_TRUE(g.RemoveChild(g.GetChildAt(4))); }, "A B C D"},
        {"replace", [](CGroupObj& g) { EXPECT_EQ(g.ReplaceChild(0, Named("X").Get())->GetName(), "A"); }, "X B C D E"},
        {"replace by itself", [](CGroupObj& g) { g.ReplaceChild(3, g.GetChildAt(3)); }, "A B C D E"},
    };
    for (const auto& c : cases) {
        fx::RefPtr<CGroupObj> group = FiveChildren();
        c.edit(*group);
        EXPECT_EQ(Names(*group).join(' '), c.expected) << c.name;
        // Temporaries made by the edit are gone by now, so a count other than one means a
        // reference was leaked or dropped. Replacing a child by itself is the delicate case:
        // detaching the old child must not clear the parent pointer of the same node in its new
        // role.
        for (const CNodeObj* child : group->GetChildren()) {
            EXPECT_EQ(child->GetParent(), group.Get()) << c.name;
            EXPECT_EQ(child->GetRefCount(), 1) << c.name;
        }
    }
}

TEST(GroupObj, RemovedChildrenLeaveWithTheGroupsReference)
{
    fx::RefPtr<CGroupObj> group = FiveChildren();
    CNodeObj* b = group->GetChildAt(1);
    // The result must be kept in a variable. The group gives up its reference here, so without it
    // b would dangle in the checks that follow.
    fx::RefPtr<CNodeObj> removed = group->RemoveChild(b);
    EXPECT_EQ(removed.Get(), b);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(group->RemoveChild(b), nullptr); // no longer a child

    fx::RefPtr<CNodeObj> old = group->ReplaceChild(0, Named("X").Get());
    EXPECT_EQ(old->GetParent(), nullptr);
    EXPECT_EQ(old->GetRefCount(), 1);

    // Takes a second reference to D, since the list is now X C D E. When the group lets go of its
    // children, the count falls from two to one and the node survives.
    fx::RefPtr<CNodeObj> kept(group->GetChildAt(2));
    group->RemoveAllChildren();
    EXPECT_EQ(group->GetChildCount(), 0);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST(GroupObj, FindChildIndexOfClimbsToTheDirectChild)
{
    // The tree becomes root with A, inner, B, C, D, E, then deep inside inner and leaf inside
    // deep. From leaf the climb passes deep and reaches inner, whose parent is root, so the answer
    // is 1. A node that is not below the group, the group itself included, gives -1.
    fx::RefPtr<CGroupObj> root = FiveChildren();
    auto* inner = new CGroupObj;
    root->InsertChild(1, fx::RefPtr<CNodeObj>(inner), false);
    auto* deep = new CGroupObj;
    inner->AddChild(fx::RefPtr<CNodeObj>(deep));
    const fx::RefPtr<CNodeObj> leaf = Named("leaf");
    deep->AddChild(leaf);
    EXPECT_EQ(root->FindChildIndexOf(leaf.Get()), 1);
    EXPECT_EQ(root->FindChildIndexOf(inner), 1);
    EXPECT_EQ(root->FindChildIndexOf(root->GetChildAt(4)), 4);
    EXPECT_EQ(root->FindChildIndexOf(root.Get()), -1);
    EXPECT_EQ(inner->FindChildIndexOf(root->GetChildAt(0)), -1);
    EXPECT_EQ(root->FindChildIndexOf(nullptr), -1);
}

TEST(GroupObj, PreMultiplyChildrenStopsAtTheLastChild)
{
    fx::RefPtr<CGroupObj> group = FiveChildren();
    for (int i = 0; i < 5; ++i)
        group->GetChildAt(i)->SetFrame(FrameAt({double(i), 0, 0}));
    // A turn is combined with the shift so that the order of the multiplication shows in the
    // result; two pure translations would give the same frame either way round.
    NodeFrame shift = FrameAt({0, 10, 0});
    shift.RotateQuarterTurns(2, 1);
    // The range starts at 3 and reaches past the fifth child, so just children 3 and 4 may change.
    group->PreMultiplyChildren(3, 7, shift);
    for (int i = 0; i < 5; ++i) {
        NodeFrame expected = FrameAt({double(i), 0, 0});
        if (i >= 3)
            expected.PreMultiply(shift);
        EXPECT_EQ(group->GetChildAt(i)->GetFrame(), expected) << i;
    }
}

TEST(GroupObj, CloneCopiesTheWholeSubtree)
{
    RegisterTestObjectGrid();
    fx::RefPtr<CGroupObj> group = FiveChildren();
    group->SetName("G");
    group->SetFixedChildren(2);
    auto* inner = new CGroupObj;
    inner->AddChild(fx::RefPtr<CNodeObj>(new CBoxNode("box", {1, 2, 3}, 4.5)));
    group->AddChild(fx::RefPtr<CNodeObj>(inner));
    ASSERT_TRUE(group->CreateObjectGrid(1));

    fx::RefPtr<CNodeObj> copy(group->Clone());
    CGroupObj* g = copy->AsGroupObj();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetName(), "G");
    EXPECT_EQ(g->GetFixedChildren(), 2);
    EXPECT_EQ(Names(*g), Names(*group));
    for (int i = 0; i < g->GetChildCount(); ++i) {
        EXPECT_NE(g->GetChildAt(i), group->GetChildAt(i));
        EXPECT_EQ(g->GetChildAt(i)->GetParent(), g);
    }
    // The inner group was appended after the five named children, hence index 5.
    const CGroupObj* innerCopy = g->GetChildAt(5)->AsGroupObj();
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(innerCopy->GetChildAt(0)->GetMass(), 4.5);
    ASSERT_NE(g->GetObjectGrid(), nullptr);
    EXPECT_NE(g->GetObjectGrid(), group->GetObjectGrid());
    // A copied grid must point at the copied group. If it kept the pointer of its source, it would
    // refer to a group that can be destroyed independently.
    EXPECT_EQ(static_cast<CObjectGrid*>(g->GetObjectGrid())->m_group, g);
    EXPECT_EQ(g->GetObjectGrid()->GetOwnerGroup(), g);
    EXPECT_TRUE(g->GetObjectGrid()->IsHtcZone());
}

TEST(GroupObj, ObjectGridGivesSizeIconAndKindName)
{
    RegisterTestObjectGrid();
    // Grids are counted relative to this starting value. The block below ends before the final
    // check so that its groups, and the grids they own, are destroyed first.
    const int alive = CObjectGrid::s_alive;
    {
        CGroupObj group;
        EXPECT_TRUE(group.HasSize());
        EXPECT_FALSE(group.IsSizeValid(1, 1, 1));
        group.SetSize(4, 5, 6); // nothing to size
        EXPECT_EQ(group.GetSize(), TPoint3d());
        EXPECT_EQ(group.GetIconIndex(), 14);
        EXPECT_EQ(group.GetKindNameId(), 666);

        // Kind -1 takes the icon of kind 0 but the name id of a group that has no grid, so the two
        // lookups fall back differently.
        const struct
        {
            int32_t kind;
            int32_t icon;
            int32_t nameId;
        } cases[] = {{0, 34, 1511}, {1, 45, 1512}, {-1, 34, 666}};
        for (const auto& c : cases) {
            ASSERT_TRUE(group.CreateObjectGrid(c.kind));
            EXPECT_EQ(group.GetIconIndex(), c.icon) << c.kind;
            EXPECT_EQ(group.GetKindNameId(), c.nameId) << c.kind;
        }
        EXPECT_EQ(CObjectGrid::s_alive, alive + 1); // each new grid replaced the one before
        group.SetSize(4, 5, 6);
        EXPECT_EQ(group.GetSize(), TPoint3d({4, 5, 6}));
        EXPECT_TRUE(group.IsSizeValid(1, 1, 1));
        EXPECT_FALSE(group.IsSizeValid(1, 0, 1));

        // The grid will sit two levels below outer, which makes the search go through a group that
        // has no grid of its own.
        auto* holder = new CGroupObj;
        holder->AddChild(fx::MakeRef<CGroupObj>());
        fx::RefPtr<CGroupObj> outer = fx::MakeRef<CGroupObj>();
        outer->AddChild(fx::RefPtr<CNodeObj>(holder));
        EXPECT_FALSE(SubtreeHasObjectGrid(outer.Get()));
        ASSERT_TRUE(holder->GetChildAt(0)->AsGroupObj()->CreateObjectGrid(0));
        EXPECT_TRUE(SubtreeHasObjectGrid(outer.Get()));
        EXPECT_FALSE(SubtreeHasObjectGrid(nullptr));
        CNodeObj leaf;
        EXPECT_FALSE(SubtreeHasObjectGrid(&leaf));
        outer->RemoveAllChildren();
    }
    EXPECT_EQ(CObjectGrid::s_alive, alive);
}

TEST(GroupObj, BoxesUniteTheChildrenInTheTargetFrame)
{
    CGroupObj group;
    TBox3d box;
    // Empty: the point at the frame's origin, and the zero active box.
    group.GetBox(box, FrameAt({1, 2, 3}));
    EXPECT_EQ(box, TBox3d::FromPoints({1, 2, 3}, {1, 2, 3}));
    // The box still holds the point from the previous call, so a zero result also shows that the
    // output is overwritten and not extended.
    group.GetActiveBox(box, FrameAt({1, 2, 3}));
    EXPECT_EQ(box, TBox3d::FromPoints({0, 0, 0}, {0, 0, 0}));

    auto* a = new CBoxNode("a", {1, 1, 1});
    a->SetFrame(FrameAt({2, 0, 0}));
    group.AddChild(fx::RefPtr<CNodeObj>(a));
    auto* flat = new CGroupObj; // zero size: its point box stays out of the group's box
    flat->SetFrame(FrameAt({-50, -50, -50}));
    group.AddChild(fx::RefPtr<CNodeObj>(flat));
    auto* b = new CBoxNode("b", {1, 2, 1});
    NodeFrame turned = FrameAt({0, 0, 5});
    turned.RotateQuarterTurns(2, 1); // local y along parent -x
    b->SetFrame(turned);
    group.AddChild(fx::RefPtr<CNodeObj>(b));

    group.GetBox(box, FrameAt({10, 0, 0}));
    // Box a covers x 2 to 3 and moves to 12 to 13. The turn lays the length 2 of b along negative
    // x, so it covers x -2 to 0 and moves to 8 to 10, with z from 5 to 6. Together they span
    // (8,0,0) to (13,1,6); counting the empty group's point would have pulled x down to -40.
    EXPECT_EQ(box, TBox3d::FromPoints({8, 0, 0}, {13, 1, 6}));
    // The empty group's "nothing" (the zero box) does not stretch the active box to the origin.
    group.GetActiveBox(box, FrameAt({10, 0, 0}));
    EXPECT_EQ(box, TBox3d::FromPoints({8, 0, 0}, {13, 1, 6}));

    b->ModifyFlags(kNodeInactive, 0);
    group.GetActiveBox(box, FrameAt({10, 0, 0}));
    // With b inactive just a contributes, moved by 10 along x.
    EXPECT_EQ(box, TBox3d::FromPoints({12, 0, 0}, {13, 1, 1}));

    // An inactive group: zero active box, full box.
    group.ModifyFlags(kNodeInactive, 0);
    group.GetActiveBox(box, FrameAt({10, 0, 0}));
    EXPECT_EQ(box, TBox3d::FromPoints({0, 0, 0}, {0, 0, 0}));
    group.GetBox(box, FrameAt({10, 0, 0}));
    EXPECT_EQ(box, TBox3d::FromPoints({8, 0, 0}, {13, 1, 6}));
}

TEST(GroupObj, AnEmptyGridZoneSpansItsGrid)
{
    RegisterTestObjectGrid();
    CGroupObj zone;
    ASSERT_TRUE(zone.CreateObjectGrid(0)); // size (1, 2, 3)
    NodeFrame frame = FrameAt({1, 1, 1});
    frame.RotateQuarterTurns(2, 1);
    TBox3d box;
    zone.GetBox(box, frame);
    // The turn maps the grid's far corner (1,2,3) to (-2,1,3), and the translation takes it to
    // (-1,2,4). The two points are opposite corners, not minimum and maximum, as x runs downwards.
    EXPECT_EQ(box, TBox3d::FromPoints({1, 1, 1}, {-1, 2, 4}));
    zone.GetActiveBox(box, frame);
    EXPECT_EQ(box, TBox3d::FromPoints({1, 1, 1}, {-1, 2, 4}));
}

TEST(GroupObj, MassParametersAndConstraints)
{
    CGroupObj group;
    group.AddChild(fx::RefPtr<CNodeObj>(new CBoxNode("a", {1, 1, 1}, 1.5)));
    auto* inner = new CGroupObj;
    inner->AddChild(fx::RefPtr<CNodeObj>(new CBoxNode("b", {1, 1, 1}, 2.25)));
    group.AddChild(fx::RefPtr<CNodeObj>(inner));
    // The sum includes the box inside the nested group: 1.5 + 2.25. Constraint 0 reports the same
    // total.
    EXPECT_EQ(group.GetMass(), 3.75);

    double value = 0;
    EXPECT_TRUE(group.HasConstraint(0));
    ASSERT_TRUE(group.GetConstraintValue(0, value));
    EXPECT_EQ(value, 3.75);
    EXPECT_FALSE(group.GetConstraintValue(1, value));

    // The loop goes one below and two above the supported types, so both ends of the range and the
    // gap from 3 to 5 are covered.
    for (int type = -1; type <= 8; ++type) {
        EXPECT_EQ(group.HasParam(type), (type >= 0 && type <= 2) || type == 6) << type;
    }
    group.ModifyFlags(kNodeNoActiveParam, 0);
    EXPECT_FALSE(group.HasParam(6));
    EXPECT_TRUE(group.HasParam(2));

    CActiveDoc doc;
    EXPECT_FALSE(group.SetParam(3, 1.0));
    EXPECT_FALSE(group.GetParam(7, value));
    // The flag set above hides parameter 6 from HasParam, yet SetParam still accepts it. The value
    // 0 switches the group off, down to the box two levels below.
    ASSERT_TRUE(group.SetParam(6, 0.0));
    EXPECT_FALSE(inner->GetChildAt(0)->IsActive()); // disabling reaches the subtree
}
