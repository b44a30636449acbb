/*
 * Checks what a single node answers and how its state changes: defaults, copying, flags,
 * parameters, notes, dialogs and its place in a group. Nodes that join a group are created with
 * new and handed over in a RefPtr, so the group's reference keeps them alive while the test goes
 * on using the raw pointer. The active document, the services and the registered dialogs are
 * shared state outside the nodes, so a test sets up what it needs and takes dialogs away again
 * with Clear.
 */
#include "model/tree/NodeObj.h"

#include "model/tree/NodeTestSupport.h"
#include "common/TestAppFacade.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeDummies.h"
#include "model/services/ReportItemSelection.h"
#include "model/services/UiOperations.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace fxtest;

namespace {

// Makes a frame from a translation and n quarter turns about axis k, where k = 2 is z. The turn
// does not alter the translation set before it, so a child's offset is turned first and then
// moved.
NodeFrame Turned(TPoint3d translation, int k, int n)
{
    NodeFrame f;
    f.translation = translation;
    f.RotateQuarterTurns(k, n);
    return f;
}

// Knows 3 as the only constraint type, which lets a test see that the node's answer comes from
// this table.
class CStudies : public IStudyServices
{
public:
    bool IsConstraintForNodes(int32_t type) const override { return type == 3; }
};

// Selects the single path "/A/B" and records each path it is asked for, in order. The list is
// mutable because the query is const.
class CReportItems : public IReportItemSelection
{
public:
    bool IsItemSelected(const QString& text) const override
    {
        asked.append(text);
        return text == QLatin1String("/A/B");
    }
    mutable QStringList asked;
};

} // namespace

TEST(NodeObj, StartsEmptyAtTheIdentityWithoutNotesOrId)
{
    CNodeObj node;
    EXPECT_EQ(node.GetRefCount(), 0);
    EXPECT_TRUE(node.GetName().isEmpty());
    EXPECT_TRUE(node.GetDescription().isEmpty());
    EXPECT_EQ(node.GetFlags(), 0u);
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_TRUE(node.GetFrame().IsIdentity());
    EXPECT_EQ(node.GetNotes(), nullptr);
    EXPECT_TRUE(node.GetNodeId().IsNull());
}

TEST(NodeObj, BaseAnswersOfTheGenericQuestions)
{
    CNodeObj node;
    // The box is filled before the first call and changed before the second, so an empty result
    // cannot be left over from earlier.
    TBox3d box = TBox3d::FromPoints({0, 0, 0}, {1, 1, 1});
    node.GetBox(box, NodeFrame());
    EXPECT_TRUE(box.IsEmpty());
    box.SetZero();
    node.GetActiveBox(box, NodeFrame());
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(node.IsSizeValid(1, 1, 1));
    EXPECT_EQ(node.GetSize(), TPoint3d());
    EXPECT_FALSE(node.HasSize());
    EXPECT_FALSE(node.IsPlanar());
    EXPECT_EQ(node.GetMass(), 0.0);
    EXPECT_EQ(node.GetIconIndex(), -1);
    EXPECT_EQ(node.GetKindNameId(), -1);
    EXPECT_FALSE(node.HasEditableProps());
    EXPECT_EQ(node.AsCompObj(), nullptr);
    EXPECT_EQ(node.AsGroupObj(), nullptr);
    EXPECT_EQ(node.AsPackageObj(), nullptr);
    EXPECT_EQ(node.AsNewPcbBoardGrp(), nullptr);
    // Without a registered dialog nothing is shown.
    EXPECT_FALSE(node.EditProps(nullptr, nullptr));
    EXPECT_EQ(node.CreatePropsDialog(nullptr, nullptr), nullptr);
    // The selection interface of a plain node.
    EXPECT_EQ(node.GetEditKey(), 0u);
    EXPECT_FALSE(node.CanEditTogether());
    EXPECT_FALSE(node.CanCopyProps());
    EXPECT_FALSE(node.EditSelectedProps(nullptr, nullptr));
}

TEST(NodeObj, CopiesKeepTheIdAndShareTheNotesButNotTheObjectIdOrParent)
{
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    auto* node = new CNodeObj;
    node->SetName("N");
    node->SetDescription("about N");
    node->SetFlags(0x40005);
    node->SetFrame(Turned({1, 2, 3}, 2, 1));
    node->SetNodeId(MakeId(0x5A));
    // The temporary reference from MakeRef ends with this statement, and the notes live on through
    // the reference the node took.
    node->SetNotes(fx::MakeRef<CNodeNotes>(QStringLiteral("first")).Get());
    group->AddChild(fx::RefPtr<CNodeObj>(node));

    fx::RefPtr<CNodeObj> copy(node->Clone());
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CNodeObj));
    EXPECT_EQ(copy->GetName(), "N");
    EXPECT_EQ(copy->GetDescription(), "about N");
    EXPECT_EQ(copy->GetFlags(), 0x40005u);
    EXPECT_EQ(copy->GetFrame(), node->GetFrame());
    EXPECT_EQ(copy->GetNodeId(), MakeId(0x5A));
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_NE(copy->GetObjId(), node->GetObjId());
    EXPECT_EQ(copy->GetRefCount(), 1);
    ASSERT_EQ(copy->GetNotes(), node->GetNotes());
    // One reference belongs to the node and one to the copy. Because both point to the same notes,
    // an edit through either shows in the other.
    EXPECT_EQ(node->GetNotes()->GetRefCount(), 2);
    copy->GetNotes()->SetText("edited in the copy");
    EXPECT_EQ(node->GetNotes()->GetText(), "edited in the copy");
}

TEST(NodeObj, ModifyFlagsSetsThenClearsSoClearWins)
{
    // The first case tells the order apart: clearing before setting would leave 0x1. In the last,
    // 0x100400 with 0x1 set is 0x100401, and clearing 0x100000 leaves 0x401.
    const struct
    {
        uint32_t start, set, clear, expected;
    } cases[] = {
        {0x0, 0x1, 0x1, 0x0},
        {0x0, 0x3, 0x0, 0x3},
        {0xFF, 0x0, 0x0F, 0xF0},
        {0x100400, 0x1, 0x100000, 0x401},
    };
    for (const auto& c : cases) {
        CNodeObj node;
        node.SetFlags(c.start);
        node.ModifyFlags(c.set, c.clear);
        EXPECT_EQ(node.GetFlags(), c.expected) << std::hex << c.start << " " << c.set << " " << c.clear;
    }
}

TEST(NodeObj, ObjectiveFunctionsAreTheNodeTypesZeroToSix)
{
    CNodeObj node;
    // The range runs past both ends, so -1 and 7 to 9 must be refused.
    for (int type = -1; type <= 9; ++type) {
        EXPECT_EQ(node.HasObjFunc(type), type >= 0 && type <= 6) << type;
    }
}

TEST(NodeObj, ConstraintsFollowTheStudiesTable)
{
    CNodeObj node;
    double value = 7;
    EXPECT_FALSE(node.HasConstraint(3)); // no studies installed
    CStudies studies;
    // Declared after studies, so the scope ends before the object it points to is destroyed.
    TServiceScope<IStudyServices> scope(&studies);
    EXPECT_TRUE(node.HasConstraint(3));
    EXPECT_FALSE(node.HasConstraint(0));
    EXPECT_FALSE(node.HasConstraint(-1));
    // Having a constraint type does not mean having a value for it: the call fails and leaves the
    // output at 7.
    EXPECT_FALSE(node.GetConstraintValue(3, value));
    EXPECT_EQ(value, 7);
}

TEST(NodeObj, ParametersNeedADocument)
{
    CNodeObj node;
    double value = 42;
    for (int type : {0, 1, 2, 6}) {
        EXPECT_FALSE(node.GetParam(type, value)) << type;
        EXPECT_FALSE(node.SetParam(type, 0.0)) << type;
    }
    EXPECT_EQ(value, 42);
    // The loop also tried SetParam(6, 0.0), which makes a node inactive when a document is there.
    // The unchanged flags show that the refusal comes before any change.
    EXPECT_EQ(node.GetFlags(), 0u);
    EXPECT_FALSE(node.HasParam(0)); // a plain node offers nothing
}

TEST(NodeObj, ActiveStateParameterGoesThroughTheDocument)
{
    // The constructor makes this document the active one, and that is enough for GetParam and
    // SetParam to find it, as neither takes a document.
    CActiveDoc doc;
    CRecordingListener listener;
    doc.GetUpdateListeners().Add(&listener);
    CNodeObj node;
    double value = -1;
    ASSERT_TRUE(node.GetParam(6, value));
    EXPECT_EQ(value, 1.0);

    // Only an exact zero, of either sign, makes the node inactive; a negative or tiny value such
    // as 1e-300 counts as active. Reading gives back 0 or 1 and not the number set, so 0.5 returns
    // as 1.
    const struct
    {
        double set;
        bool inactive;
    } cases[] = {{0.0, true}, {0.5, false}, {-0.0, true}, {-3.0, false}, {1e-300, false}};
    for (const auto& c : cases) {
        listener.updates.clear();
        ASSERT_TRUE(node.SetParam(6, c.set));
        EXPECT_EQ(!node.IsActive(), c.inactive) << c.set;
        ASSERT_TRUE(node.GetParam(6, value));
        EXPECT_EQ(value, c.inactive ? 0.0 : 1.0);
        // Each set sends exactly one update, even in the last case, where the node was already
        // active.
        ASSERT_EQ(listener.updates.size(), 1u);
        EXPECT_EQ(listener.updates[0].low, 0x200u);
    }
    EXPECT_FALSE(node.SetParam(7, 1.0));
    EXPECT_FALSE(node.GetParam(3, value));
}

TEST(NodeObj, PositionParametersAreMeasuredInThePackageRoot)
{
    CActiveDoc doc;
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    auto* middle = new CGroupObj;
    // The middle group is turned a quarter about z and moved: local x lies along root y.
    middle->SetFrame(Turned({10, 20, 30}, 2, 1));
    root->AddChild(fx::RefPtr<CNodeObj>(middle));
    auto* node = new CNodeObj;
    node->SetFrame(Turned({1, 2, 3}, 0, 1));
    middle->AddChild(fx::RefPtr<CNodeObj>(node));

    double value = 0;
    EXPECT_FALSE(node->GetParam(0, value)); // no package root yet
    doc.SetPackageRoot(root.Get());
    // The quarter turn about z takes (x, y, z) to (-y, x, z), so the node's (1, 2, 3) becomes (-2,
    // 1, 3). Adding the middle group's translation (10, 20, 30) gives (8, 21, 33). The node's own
    // turn has no part in its position.
    const double expected[3] = {10 - 2, 20 + 1, 30 + 3};
    for (int type = 0; type < 3; ++type) {
        ASSERT_TRUE(node->GetParam(type, value));
        EXPECT_EQ(value, expected[type]) << type;
    }
    // Moving along one root axis changes only that root coordinate.
    const double targets[3] = {-4.5, 100, 0.25};
    // Axes up to type already hold their targets and the later ones still hold their first values;
    // after the first step the position is (-4.5, 21, 33). Each target has to be turned back into
    // the middle group's frame: root x = -4.5 means local y = 14.5, since root x is 10 - y. The
    // numbers are exact in binary, so plain equality works.
    for (int type = 0; type < 3; ++type) {
        ASSERT_TRUE(node->SetParam(type, targets[type]));
        for (int other = 0; other < 3; ++other) {
            ASSERT_TRUE(node->GetParam(other, value));
            EXPECT_EQ(value, other <= type ? targets[other] : expected[other]) << type << " " << other;
        }
    }
    // A node outside the package tree has no position in it.
    CNodeObj stray;
    EXPECT_FALSE(stray.GetParam(1, value));
    EXPECT_FALSE(stray.SetParam(1, 5));
}

TEST(NodeObj, DestructionIsAnnouncedAndClearsTheCurrentObject)
{
    CTestAppFacade app;
    CActiveDoc doc;
    CRecordingListener appListener;
    app.GetUpdateListeners().Add(&appListener);
    auto* node = new CNodeObj;
    node->AddRef();
    doc.SetCurrentNode(node);
    // Drops the only reference and so destroys the node. That resets the document's current node
    // and sends one update to the application's listeners.
    node->Release();
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    ASSERT_EQ(appListener.updates.size(), 1u);
    EXPECT_EQ(appListener.updates[0].sender, nullptr);
    EXPECT_EQ(appListener.updates[0].low, 0u);
    EXPECT_EQ(appListener.updates[0].high, 0x2u);
    EXPECT_EQ(appListener.updates[0].object, static_cast<CObject*>(node));

    // Another node's end leaves the current object alone; a suppressed application keeps the
    // document out of it but still tells its own listeners.
    CNodeObj current;
    doc.SetCurrentNode(&current);
    { CNodeObj other; }
    EXPECT_EQ(doc.GetCurrentNode(), &current);
    app.SetUpdateSuppressed(true);
    auto* gone = new CNodeObj;
    doc.SetCurrentNode(gone);
    // No reference was ever taken, so the node is deleted directly.
    delete gone;
    // With updates suppressed the document was not told, so it still holds the old address. Only
    // the address may be compared here; the node behind it is gone.
    EXPECT_EQ(doc.GetCurrentNode(), gone);
    // One update each for the first node, other and gone.
    EXPECT_EQ(appListener.updates.size(), 3u);
    // Resets by hand the pointer that the suppressed application left in the document.
    doc.SetCurrentNode(nullptr);
}

TEST(NodeObj, EditNotesKeepsNotesOnlyWhenTheyHoldText)
{
    // EditNotes passes the dialog's result on unchanged, and that result does not decide whether
    // the notes stay. Both 1 and 2 appear with notes kept and with notes dropped; only the text
    // left in them counts.
    struct Case
    {
        const char* name;
        bool hadNotes;
        QString typed;
        int32_t result;
        bool keeps;
    } cases[] = {
        {"new text", false, "remember", 1, true},
        {"left empty", false, "", 2, false},
        {"emptied", true, "", 1, false},
        {"kept", true, "still here", 2, true},
    };
    for (const Case& c : cases) {
        // The handler plays the dialog by writing the typed text straight into the notes it is
        // given. A node without notes needs an object for this, so one is made before the handler
        // runs.
        CUiOperations::Register(RUNTIME_CLASS(CNodeNotes), EUiOperation::EditNotes,
                                [&](CObject& target, const TUiArgs&) {
                                    static_cast<CNodeNotes&>(target).SetText(c.typed);
                                    return TUiResult{true, c.result};
                                });
        CNodeObj node;
        if (c.hadNotes)
            node.SetNotes(fx::MakeRef<CNodeNotes>(QStringLiteral("old")).Get());
        EXPECT_EQ(node.EditNotes(nullptr), c.result) << c.name;
        EXPECT_EQ(node.GetNotes() != nullptr, c.keeps) << c.name;
        if (c.keeps) {
            EXPECT_EQ(node.GetNotes()->GetText(), c.typed) << c.name;
        }
    }
    // The registration is not tied to this test, so it has to go both for the check below and for
    // later tests.
    CUiOperations::Clear();
    // Without a dialog the empty notes made for it are dropped again.
    CNodeObj node;
    EXPECT_EQ(node.EditNotes(nullptr), 0);
    EXPECT_EQ(node.GetNotes(), nullptr);
}

TEST(NodeObj, EditPropsUsesTheRegisteredDialog)
{
    int calls = 0;
    // The handler's result follows the document argument: with a document it is 1 and EditProps
    // returns true, without one it is 0 and EditProps returns false.
    CUiOperations::Register(RUNTIME_CLASS(CGroupObj), EUiOperation::EditProps, [&](CObject&, const TUiArgs& args) {
        ++calls;
        return TUiResult{true, args.doc ? 1 : 0};
    });
    CActiveDoc doc;
    CGroupObj group;
    CNodeObj node;
    EXPECT_TRUE(group.EditProps(&doc, nullptr));
    EXPECT_FALSE(group.EditProps(nullptr, nullptr)); // the dialog was cancelled
    EXPECT_FALSE(node.EditProps(&doc, nullptr));     // a plain node has no dialog
    // Only the two calls on the group reached the handler. It is registered for CGroupObj, and a
    // plain CNodeObj is not of that class.
    EXPECT_EQ(calls, 2);
    // The handler refers to the local variable calls, so it must be removed before the test
    // returns.
    CUiOperations::Clear();
}

TEST(NodeObj, ReportSelectionAsksForThePathWithoutGeneratedParts)
{
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    root->SetName("Root");
    auto* a = new CGroupObj;
    a->SetName("A");
    root->AddChild(fx::RefPtr<CNodeObj>(a));
    auto* generated = new CGroupObj;
    generated->SetName("gen");
    // The bit 0x100000 marks the group as generated. B lies at A, gen, B below the root, and the
    // path asked for is therefore "/A/B".
    generated->SetFlags(0x100000);
    a->AddChild(fx::RefPtr<CNodeObj>(generated));
    auto* b = new CNodeObj;
    b->SetName("B");
    generated->AddChild(fx::RefPtr<CNodeObj>(b));

    CReportItems report;
    EXPECT_TRUE(b->IsSelectedInReport(report, root.Get()));
    EXPECT_FALSE(a->IsSelectedInReport(report, root.Get()));
    EXPECT_EQ(report.asked, QStringList({"/A/B", "/A"}));
}

TEST(NodeObj, DescendantsAndRemovalFromTheParent)
{
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    auto* middle = new CGroupObj;
    root->AddChild(fx::RefPtr<CNodeObj>(middle));
    auto* leaf = new CNodeObj;
    middle->AddChild(fx::RefPtr<CNodeObj>(leaf));
    CGroupObj unrelated;

    EXPECT_TRUE(leaf->IsDescendantOf(middle));
    EXPECT_TRUE(leaf->IsDescendantOf(root.Get()));
    // A node does not count as its own descendant.
    EXPECT_FALSE(middle->IsDescendantOf(middle));
    EXPECT_FALSE(leaf->IsDescendantOf(&unrelated));
    EXPECT_FALSE(root->IsDescendantOf(middle));
    EXPECT_FALSE(root->IsDescendantOf(nullptr));

    // The reference the group held moves to the caller. It is now the only one, so leaf stays
    // valid just as long as removed does.
    fx::RefPtr<CNodeObj> removed = leaf->RemoveFromParent();
    EXPECT_EQ(removed.Get(), leaf);
    EXPECT_EQ(leaf->GetRefCount(), 1); // the group's reference, now the caller's
    EXPECT_EQ(leaf->GetParent(), nullptr);
    EXPECT_EQ(middle->GetChildCount(), 0);
    // Without a parent there is no reference to hand over, and the result is null.
    EXPECT_EQ(leaf->RemoveFromParent(), nullptr);
}

TEST(NodeObj, DummiesCarryTheirIconAndTag)
{
    CNodeObjDummy node;
    EXPECT_EQ(node.GetIconIndex(), -1);
    node.SetIconIndex(12);
    node.SetTag(3);
    EXPECT_EQ(node.GetIconIndex(), 12);
    EXPECT_EQ(node.GetTag(), 3);
    // The copy keeps both the derived class and the icon, so cloning does not cut a dummy down to
    // a plain node.
    fx::RefPtr<CNodeObj> copy(node.Clone());
    EXPECT_EQ(copy->GetIconIndex(), 12);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CNodeObjDummy)));

    CGroupObjDummy group;
    group.SetIconIndex(5);
    group.SetTag(4);
    EXPECT_EQ(group.GetIconIndex(), 5);
    EXPECT_EQ(group.GetTag(), 4);
    // Setting the icon and the tag leaves the flags at those of a new group.
    EXPECT_EQ(group.GetFlags(), CGroupObj::kNewGroupFlags);
}

TEST(NodeId, RandomIdsAreVersionFourVariantOne)
{
    const TNodeId a = TNodeId::CreateRandom();
    const TNodeId b = TNodeId::CreateRandom();
    EXPECT_FALSE(a.IsNull());
    EXPECT_NE(a, b);
    // The version is in the top four bits of data3. The variant is in the top two bits of
    // data4[0], which must be 10, so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(a.data3 >> 12, 4);
    EXPECT_EQ(a.data4[0] & 0xC0, 0x80);
}
