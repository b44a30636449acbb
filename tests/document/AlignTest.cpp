/*
 * Runs align commands from the range 32983 to 32990 on objects in the interior and checks when
 * they are enabled and where the objects end up. The fixture installs a stub view that decides how
 * screen directions map to model axes, the tests select objects with the anchor first, and
 * positions are read back in the interior's coordinates.
 */
#include "EditingTestSupport.h"

#include "document/DocAlign.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"

using namespace fxtest;

namespace {

// Maps screen axis 0 to model x and the others to y. Both fields can be changed in the middle of a
// test to leave the plan view or mirror it.
class CPlanView : public IDocActiveView
{
public:
    bool IsPlanView() const override { return plan; }
    int32_t GetModelAxis(int32_t screenAxis) const override { return screenAxis == 0 ? 0 : 1; }
    int32_t GetScreenSign(int32_t screenAxis) const override { return screenAxis == 0 ? horizontalSign : 1; }
    bool plan = true;
    int32_t horizontalSign = 1;
};

class Align : public EditingTest
{
protected:
    Align() { doc.GetViewState().SetActiveView(&view); }
    // The document keeps a pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    ~Align() override { doc.GetViewState().SetActiveView(nullptr); }

    CCompObj* Add(const char* name, double x, double width)
    {
        return AddComp(Interior(), kKindSBL, name, {x, 0, 0}, {width, 1, 1});
    }
    // Measures the box through the node's frame in the interior, so the result does not depend on
    // the node's own parent.
    double MinX(const CNodeObj* node) const
    {
        NodeFrame frame;
        GetNodeFrameInAncestor(frame, node, Interior());
        TBox3d box;
        node->GetBox(box, frame);
        return box.xmin;
    }
    // Adds to the selection of earlier calls: a, then b, then c in separate calls leaves three
    // objects selected.
    void SelectAll(std::initializer_list<CNodeObj*> nodes)
    {
        for (CNodeObj* node : nodes)
            doc.ToggleSelected(node, false);
        doc.SetCurrentNode(Interior(), false, true, false);
    }

    CPlanView view;
};

} // namespace

TEST_F(Align, EnablingCountsTheSelectionAndNeedsAPlanView)
{
    CCompObj* a = Add("a", 0, 1);
    CCompObj* b = Add("b", 3, 1);
    CCompObj* c = Add("c", 6, 1);
    SelectAll({a});
    EXPECT_FALSE(State(32983).enabled); // the anchor alone
    SelectAll({b});
    EXPECT_TRUE(State(32983).enabled);
    // Two objects are enough to align but not to equispace, which needs a third between the ends.
    EXPECT_FALSE(State(32990).enabled);
    SelectAll({c});
    EXPECT_TRUE(State(32990).enabled);
    view.plan = false; // the 3-D view
    for (uint32_t id = 32983; id <= 32990; ++id) {
        EXPECT_FALSE(State(id).enabled) << id;
    }
}

TEST_F(Align, AlignLeftInAMirroredViewLinesUpTheEdgesOnTheScreensLeft)
{
    CCompObj* anchor = Add("anchor", 0, 2);
    CCompObj* other = Add("other", 5, 1);
    CCompObj* fixed = Add("fixed", 9, 1);
    // The fixed object is selected with the others but has to stay where it is.
    fixed->ModifyFlags(kNodePositionFixed, 0);
    SelectAll({anchor, other, fixed});
    view.horizontalSign = -1; // model x runs to the screen's left
    listener.heard.clear();
    Run(32983);
    // The anchor spans x from 0 to 2 and the other object is 1 wide, so it ends up from 1 to 2.
    EXPECT_DOUBLE_EQ(MinX(other) + 1, 2.0); // max x on the anchor's max x
    EXPECT_DOUBLE_EQ(MinX(fixed), 9.0);
    EXPECT_EQ(Hints(), (std::vector<uint32_t>{0x1400}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Align, EquispaceKeepsTheEndsAndEvensTheGaps)
{
    CCompObj* first = Add("first", -0.5, 1);   // centre 0
    CCompObj* middle = Add("middle", 0, 2);    // centre 1
    CCompObj* last = Add("last", 9.5, 1);      // centre 10
    SelectAll({first, middle, last});
    Run(32990);
    EXPECT_DOUBLE_EQ(MinX(first), -0.5);
    // Between 0.5 and 9.5 there are 9 units; less the middle's width of 2, each gap gets 3.5,
    // which puts the middle from 4 to 6.
    EXPECT_DOUBLE_EQ(MinX(middle) + 1, 5.0);
    EXPECT_DOUBLE_EQ(MinX(last), 9.5);
}

TEST_F(Align, AGroupsOriginMovesInsideTheChangeSoUndoTakesItBack)
{
    CCompObj* anchor = Add("anchor", 0, 1);
    CGroupObj* group = AddGroup(Interior(), "group");
    AddComp(group, kKindSBL, "inside", {0, 2, 3}, {1, 1, 1});
    SelectAll({anchor, group});
    Run(32983); // the group already lies at x = 0: only its origin moves
    EXPECT_EQ(group->GetFrame().translation, (TPoint3d{0, 2, 3}));
    ASSERT_TRUE(doc.CanUndo());
    Run(ID_EDIT_UNDO);
    // Looked up by name again, since undo may put back a different object than the one the old
    // pointer refers to.
    const CNodeObj* restored = FindNamedNode(Interior(), "group");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetFrame().translation, (TPoint3d{0, 0, 0}));
}
