// The current object: what selecting sends, how the mode and the container follow, navigation,
// and what detaching a node clears.
#include "DocTestSupport.h"

#include "document/DocHints.h"
#include "document/DocWindowServices.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// With this service installed the document believes that the solver settings window is open, the
// one condition here under which the selection may move during an edit.
class CSolverSettingsWindowOpen : public IDocModelessWindows
{
public:
    bool IsSolverSettingsOpen() const override { return true; }
    void ShowSolverElements(CFernixDoc&, CObject*) override {}
};

// Gives each test three blocks in the package interior and an assembly with one part below the
// components root, so a selection can cross from one tree to the other.
class CurrentObject : public ::testing::Test
{
protected:
    CurrentObject()
    {
        doc.InitNewDocument();
        doc.GetUpdateListeners().Add(&listener);
        interior = doc.GetPackageRoot()->AsPackageObj()->GetInterior();
        for (int i = 0; i < 3; ++i) {
            fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 0);
            block->SetName(QStringLiteral("B%1").arg(i));
            interior->AddChild(block);
            // The members are plain pointers; the tree owns the nodes once they are added, so they
            // hold while the nodes stay attached.
            blocks[i] = block.Get();
        }
        assembly = new CGroupObj;
        assembly->SetName(QStringLiteral("Asm"));
        fx::RefPtr<CCompObj> part = CreateCompObj(kKindSBL, 0);
        assembly->AddChild(part);
        inner = part.Get();
        // Ownership passes to the tree here. Until this line nothing but the raw pointer refers to
        // the new assembly.
        doc.GetComponentsRoot()->AddChild(fx::RefPtr<CNodeObj>(assembly));
        // Building the trees may itself send hints; clearing them lets the tests count from zero.
        listener.heard.clear();
    }
    // The listener is declared after the document and so is destroyed first. It has to be taken
    // off the list here, or the document would keep a dangling pointer.
    ~CurrentObject() override { doc.GetUpdateListeners().Remove(&listener); }

    CDocTestApp app;
    CGridPipelineDoubleScope pipelines;
    CActiveFernixDoc doc;
    CRecordingListener listener;
    CGroupObj* interior = nullptr;
    CNodeObj* blocks[3] = {};
    CGroupObj* assembly = nullptr;
    CNodeObj* inner = nullptr;
};

TEST_F(CurrentObject, SelectingTheCurrentObjectAgainSendsNothing)
{
    ASSERT_EQ(doc.SetCurrentNode(blocks[0], true, true, true), 1);
    EXPECT_EQ(listener.Lows(), std::vector<uint32_t>{kHintCurrentObject});
    EXPECT_EQ(doc.SetCurrentNode(blocks[0], true, true, true), 1);
    // The second call still returns 1, as the node is current, but the count stays at one because
    // nothing changed.
    EXPECT_EQ(listener.heard.size(), 1u);
    // The current object's subtree carries the current bit; the rest of the container does not.
    EXPECT_TRUE(blocks[0]->GetFlags() & kNodeCurrent);
    EXPECT_FALSE(blocks[1]->GetFlags() & kNodeCurrent);
}

TEST_F(CurrentObject, ModeAndContainerFollowTheTreeOfTheSelection)
{
    ASSERT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    ASSERT_EQ(doc.SetCurrentNode(inner, true, true, true), 1);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeComponents);
    // Going from a block's tree to the assembly's changes the object, the mode and the container,
    // and one hint carries the three bits together.
    EXPECT_EQ(listener.heard.back().low, kHintCurrentObject | kHintModeChanged | kHintCurrentContainer);
    EXPECT_EQ(doc.GetCurrentContainer(), assembly) << "the top assembly below the components root";
    EXPECT_EQ(doc.GetRememberedContainer(), assembly);

    ASSERT_EQ(doc.SetCurrentNode(blocks[1], true, true, true), 1);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(doc.GetCurrentContainer(), doc.GetPackageRoot());
    // Going back to the package tree also drops the remembered assembly, so it is not offered as a
    // container later.
    EXPECT_EQ(doc.GetRememberedContainer(), nullptr);

    // From grid mode, a components-tree node switches to components mode.
    ASSERT_TRUE(doc.ChangeMode(CFernixDoc::kModeGrid));
    ASSERT_EQ(doc.SetCurrentNode(assembly, true, true, true), 1);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeComponents);

    // A component directly under the components root has that root as its container.
    fx::RefPtr<CCompObj> loose = CreateCompObj(kKindSBL, 0);
    doc.GetComponentsRoot()->AddChild(loose);
    ASSERT_EQ(doc.SetCurrentNode(loose.Get(), true, true, true), 1);
    EXPECT_EQ(doc.GetCurrentContainer(), doc.GetComponentsRoot());
}

TEST_F(CurrentObject, PropertyDialogHoldsTheCurrentObjectAndPlainNodesClearIt)
{
    ASSERT_EQ(doc.SetCurrentNode(blocks[0], true, true, true), 1);
    doc.SetEditInProgress(true);
    // A return of 0 means the selection was refused and the old object stays current.
    EXPECT_EQ(doc.SetCurrentNode(blocks[1], true, true, true), 0);
    EXPECT_EQ(doc.GetCurrentNode(), blocks[0]);
    {
        // The modeless solver settings window lets the selection move even then.
        CSolverSettingsWindowOpen windows;
        // The service is withdrawn at the end of this block, before the edit is ended.
        TServiceScope<IDocModelessWindows> scope(&windows);
        EXPECT_EQ(doc.SetCurrentNode(blocks[2], true, true, true), 1);
        EXPECT_EQ(doc.GetCurrentNode(), blocks[2]);
    }
    doc.SetEditInProgress(false);
    CNodeObj plain;
    // A bare CNodeObj is accepted, with a result of 1, but it clears the current object instead of
    // becoming it. The local node therefore does not stay behind as the current one.
    EXPECT_EQ(doc.SetCurrentNode(&plain, true, true, true), 1);
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
}

TEST_F(CurrentObject, NextAndPreviousWrapAroundTheSiblings)
{
    CNodeObj* first = interior->GetChildAt(0);
    // The ends are read from the interior instead of the blocks array, so the test follows the
    // real order of the siblings.
    CNodeObj* last = interior->GetChildAt(interior->GetChildCount() - 1);
    doc.SelectNode(last);
    doc.SelectNextNode();
    EXPECT_EQ(doc.GetCurrentNode(), first);
    doc.SelectPreviousNode();
    EXPECT_EQ(doc.GetCurrentNode(), last);
    doc.SelectPreviousNode();
    // Two steps back from the first child wrap to the last and then reach the one before it: index
    // 0, 2, 1 with three children.
    EXPECT_EQ(doc.GetCurrentNode(), interior->GetChildAt(interior->GetChildCount() - 2));
}

TEST_F(CurrentObject, SelectNodePicksTheOutermostClosedAssemblyUnlessNeverClosed)
{
    assembly->SetFlags(assembly->GetFlags() | kNodeClosedAssembly);
    doc.SelectNode(inner);
    EXPECT_EQ(doc.GetCurrentNode(), assembly);
    // The closed bit is still set here; the never-closed bit overrides it, so the part inside can
    // be selected directly.
    assembly->SetFlags(assembly->GetFlags() | kNodeNeverClosed);
    doc.SelectNode(inner);
    EXPECT_EQ(doc.GetCurrentNode(), inner);

    // Open selects the first child and clears the closed bit; parent closes it again.
    assembly->SetFlags(assembly->GetFlags() & ~kNodeNeverClosed);
    doc.SelectNode(assembly);
    // Opening acts on the current object, so the assembly has to be selected first.
    doc.OpenCurrentAssembly();
    EXPECT_EQ(doc.GetCurrentNode(), inner);
    EXPECT_FALSE(assembly->GetFlags() & kNodeClosedAssembly);
    doc.SelectParent();
    EXPECT_EQ(doc.GetCurrentNode(), assembly);
    EXPECT_TRUE(assembly->GetFlags() & kNodeClosedAssembly);
}

TEST_F(CurrentObject, DetachingAnAncestorClearsCurrentObjectAndContainer)
{
    ASSERT_EQ(doc.SetCurrentNode(inner, true, true, true), 1);
    ASSERT_EQ(doc.GetCurrentContainer(), assembly);
    // Detaching releases the tree's reference. This one keeps the assembly alive for the parent
    // check below.
    fx::RefPtr<CGroupObj> keep(assembly);
    // The part is the current object and its assembly the current container, so detaching the
    // assembly clears both. The return value names what was cleared.
    EXPECT_EQ(doc.DetachNode(assembly, true), kHintCurrentObject | kHintCurrentContainer);
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    EXPECT_EQ(doc.GetCurrentContainer(), nullptr);
    EXPECT_EQ(doc.GetRememberedContainer(), nullptr);
    EXPECT_EQ(assembly->GetParent(), nullptr);
    // Detaching null is allowed and reports that nothing was cleared.
    EXPECT_EQ(doc.DetachNode(nullptr, true), 0u);
}

TEST(MouseMode, CommandsMapToTheirModes)
{
    EXPECT_EQ(MouseModeOfCommand(32905), 2);
    EXPECT_EQ(MouseModeOfCommand(32920), 1);
    EXPECT_EQ(MouseModeOfCommand(32931), 3);
    EXPECT_EQ(MouseModeOfCommand(32933), 4);
    EXPECT_EQ(MouseModeOfCommand(32934), 5);
    // A command that sets no mouse mode maps to 0, so callers can tell it from the modes 1 to 5.
    EXPECT_EQ(MouseModeOfCommand(1), 0);
}

} // namespace
