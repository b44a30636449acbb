/*
 * Checks what a document answers and announces when its nodes are selected, looked up, restyled or
 * replaced. The fixture opens a new project and hangs a recording listener on it; the tests then
 * build small trees under the package interior and call the document directly. Results are read
 * from two sides, the flags and pointers left in the tree and the hints the listener heard. The
 * record grows with each notification, so tests empty it just before a step whose hints they
 * compare after earlier ones.
 */
#include "DocTestSupport.h"

#include "document/DocHints.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "model/tree/NodeId.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class DocQueries : public ::testing::Test
{
protected:
    DocQueries()
    {
        // The project is set up before the listener is added, so the record does not begin with
        // the hints of the setup.
        doc.InitNewDocument();
        doc.GetUpdateListeners().Add(&listener);
    }
    // The listener is destroyed before the document, being declared after it, and must be off the
    // list by then.
    ~DocQueries() override { doc.GetUpdateListeners().Remove(&listener); }

    // The tree's reference keeps the group alive after the temporary one is gone. The returned
    // pointer is good for as long as the group stays in the tree.
    CGroupObj* AddGroup(CGroupObj* parent, const char* name, uint32_t flags = 0)
    {
        auto* group = new CGroupObj;
        group->SetName(QString::fromLatin1(name));
        group->SetFlags(flags);
        parent->AddChild(fx::RefPtr<CNodeObj>(group));
        return group;
    }

    // The cast is unchecked, so this and Interior() may be called only while the root is a package
    // object, not after a plain group has replaced it.
    CPackageObj* Package() const { return static_cast<CPackageObj*>(doc.GetPackageRoot()); }
    CGroupObj* Interior() const { return Package()->GetInterior(); }

    CDocTestApp app;
    CActiveFernixDoc doc;
    CRecordingListener listener;
};

} // namespace

TEST_F(DocQueries, ToggleSelectedActsOnTheOutermostClosedAssemblyAndKeepsTheAnchor)
{
    CGroupObj* outer = AddGroup(Interior(), "outer", kNodeClosedAssembly);
    CGroupObj* inner = AddGroup(outer, "inner", kNodeClosedAssembly);
    CGroupObj* part = AddGroup(inner, "part");
    CGroupObj* other = AddGroup(Interior(), "other");
    // The part sits in two closed assemblies, inner within outer. The toggle climbs to the outer
    // one, and that becomes the anchor in place of the part.
    doc.ToggleSelected(part, true);
    EXPECT_TRUE(outer->HasFlags(kNodeMultiSelected));
    EXPECT_FALSE(part->HasFlags(kNodeMultiSelected));
    EXPECT_EQ(doc.GetSelectionAnchor(), outer);
    // An assembly opened for editing (0x2000) no longer counts as closed.
    outer->ModifyFlags(kNodeNeverClosed, 0);
    EXPECT_EQ(FindOutermostClosedAssembly(part), inner);
    EXPECT_EQ(FindOutermostClosedAssembly(nullptr), nullptr);
    // An anchor exists already, so selecting a second node does not move it.
    doc.ToggleSelected(other, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), outer);
    // Deselecting the anchor hands it to a node that is still selected.
    doc.ToggleSelected(outer, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), other);
    // Making the node current decides which hint is expected: a change to the current object is
    // announced as such, not as one to other objects. With the last selected node gone there is no
    // anchor left.
    doc.SetCurrentNode(other);
    listener.heard.clear();
    doc.ToggleSelected(other, false);
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintCurrentObjectProps}));
}

TEST_F(DocQueries, AddToSelectionSelectsTheListAndNotifiesOnce)
{
    CGroupObj* a = AddGroup(Interior(), "a");
    CGroupObj* b = AddGroup(Interior(), "b");
    auto* onSide = new CGroupObj;
    Package()->GetEnclosure()->GetSide(1, 0)->AddChild(fx::RefPtr<CNodeObj>(onSide));
    TGrowArray<CNodeObj*> list;
    // An empty list changes nothing and must therefore stay silent.
    doc.AddToSelection(list);
    EXPECT_TRUE(listener.heard.empty());
    list.Add(a);
    // A null entry is passed over, and the nodes after it are still selected.
    list.Add(nullptr);
    list.Add(b);
    list.Add(onSide);
    doc.AddToSelection(list);
    EXPECT_FALSE(onSide->HasFlags(kNodeMultiSelected)); // objects on the room's sides are skipped
    EXPECT_TRUE(a->HasFlags(kNodeMultiSelected));
    EXPECT_TRUE(b->HasFlags(kNodeMultiSelected));
    // The first node of the list becomes the anchor, and two selected nodes give a single hint.
    EXPECT_EQ(doc.GetSelectionAnchor(), a);
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintOtherObjects}));
}

TEST_F(DocQueries, LookupsByIdPathAndTopLevel)
{
    CGroupObj* rack = AddGroup(Interior(), "rack");
    CGroupObj* shelf = AddGroup(rack, "shelf");
    fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, 1);
    probe->SetName(QStringLiteral("probe"));
    shelf->AddChild(probe);
    fx::RefPtr<CCompObj> second = CreateCompObj(kKindMPO, 1);
    second->SetName(QStringLiteral("probe2"));
    Interior()->AddChild(second);
    TNodeId id = TNodeId::CreateRandom();
    shelf->SetNodeId(id);
    EXPECT_EQ(doc.FindNodeByGuid(id), shelf);
    EXPECT_EQ(doc.FindNodeByGuid(TNodeId::CreateRandom()), nullptr);
    TGrowArray<CNodeObj*> probes;
    // Probes are listed in tree order. The one inside rack and shelf comes before probe2, because
    // the rack was added to the interior first. A probe's index is its place in this list, so the
    // paths below give 1 and 0, and the rack, which is no probe, gives -1.
    EXPECT_EQ(doc.CollectMonitorProbes(probes), 2);
    EXPECT_EQ(probes[0], probe.Get());
    EXPECT_EQ(doc.GetProbeIndex(GetNodePath(second.Get(), doc.GetPackageRoot(), false)), 1);
    EXPECT_EQ(doc.GetProbeIndex(GetNodePath(probe.Get(), doc.GetPackageRoot(), false)), 0);
    EXPECT_EQ(doc.GetProbeIndex(GetNodePath(rack, doc.GetPackageRoot(), false)), -1);
    // The answer is the ancestor directly under the interior, so the shelf between them is
    // skipped.
    EXPECT_EQ(doc.GetTopLevelObject(probe.Get()), rack);
    EXPECT_EQ(doc.GetProbeIndex(QString()), -1);
    EXPECT_EQ(doc.GetTreeKind(shelf), kTreePackage);
    CGroupObj detached;
    EXPECT_EQ(doc.GetTreeKind(&detached), kTreeNone);
}

TEST_F(DocQueries, MultiEditKeepsTheCopiesOfTheFirstApply)
{
    fx::RefPtr<CProps_CTR> first = fx::MakeRef<CProps_CTR>();
    fx::RefPtr<CProps_CTR> second = fx::MakeRef<CProps_CTR>();
    second->SetThickness(0.002);
    // The first object is the one edited here, and the second must follow it at each propagation.
    doc.SetMultiEditObjects({first.Get(), second.Get()});
    first->SetThickness(0.005);
    doc.PropagateMultiEdit();
    EXPECT_DOUBLE_EQ(second->GetThickness(), 0.005);
    first->SetThickness(0.007);
    doc.PropagateMultiEdit();
    EXPECT_DOUBLE_EQ(second->GetThickness(), 0.007);
    // The second object went from 0.002 to 0.005 to 0.007. A copy renewed at the second
    // propagation would bring back 0.005.
    doc.RevertMultiEdit(); // Cancel after two Applies: the values from before the first
    EXPECT_DOUBLE_EQ(second->GetThickness(), 0.002);
    doc.ClearMultiEdit();
    doc.RevertMultiEdit();
    EXPECT_DOUBLE_EQ(second->GetThickness(), 0.002);
}

TEST_F(DocQueries, DisplayStatesNotifyTheCurrentObjectOrTheOthers)
{
    CGroupObj* group = AddGroup(Interior(), "g");
    CGroupObj* child = AddGroup(group, "c");
    doc.SetCurrentNode(group);
    // The rows build on each other: wireframe has to remove the custom look set by the row before,
    // and kind colours have to remove the wireframe.
    const struct
    {
        const char* name;
        bool (CFernixDoc::*apply)(CNodeObj*);
        uint32_t set;
        uint32_t clear;
    } styles[] = {
        {"custom colours", &CFernixDoc::SetCustomColours, kNodeCustomLook, kNodeWireframe},
        {"wireframe", &CFernixDoc::SetWireframe, kNodeWireframe, kNodeCustomLook},
        {"kind colours", &CFernixDoc::SetComponentTypeColours, 0, kNodeWireframe | kNodeCustomLook},
    };
    for (const auto& s : styles) {
        SCOPED_TRACE(s.name);
        listener.heard.clear();
        EXPECT_TRUE((doc.*s.apply)(group));
        // A null node is refused without a hint, as the single hint expected below covers both
        // calls.
        EXPECT_FALSE((doc.*s.apply)(nullptr));
        for (CNodeObj* node : {static_cast<CNodeObj*>(group), static_cast<CNodeObj*>(child)}) {
            // Looking at both flags together checks the set one and the cleared one at once. For
            // kind colours the expected value is 0, so neither may remain. The child is included
            // because a style reaches down the tree.
            EXPECT_EQ(node->GetFlags() & (s.set | s.clear), s.set);
        }
        EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintCurrentObjectProps}));
    }
    listener.heard.clear();
    // The group is current and the child is not, so the hint is the one for other objects.
    EXPECT_TRUE(doc.SetNodeHidden(child, true));
    EXPECT_TRUE(child->HasFlags(kNodeHidden));
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintOtherObjects}));
    EXPECT_TRUE(doc.CanUndo()); // hiding is its own change
}

TEST_F(DocQueries, ReplacePackageRootMakesNoUndoStep)
{
    auto* imported = new CGroupObj;
    imported->SetName(QStringLiteral("imported"));
    listener.heard.clear();
    doc.ReplacePackageRoot(imported);
    EXPECT_EQ(doc.GetPackageRoot(), imported);
    EXPECT_EQ(doc.GetCurrentContainer(), imported);
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    std::vector<uint32_t> lows;
    // Entries with a non-zero high word are left out, so the comparison covers the plain hints
    // alone.
    for (const THeard& h : listener.heard)
        if (h.high == 0)
            lows.push_back(h.low);
    EXPECT_EQ(lows, (std::vector<uint32_t>{kHintTreeStructure}));
}
