/*
 * Tests how a document switches between package, grid and components mode, and what follows from a
 * switch: which container is current, which model data is built, what listeners hear. Most tests
 * run against doubles for the grid pipeline and the model data, which return preset findings and
 * record the calls made on them. A test typically builds a small tree, sets the current node or
 * container, calls the document and then compares the records in order. The solve checks run as a
 * table of cases, and the last fixture uses the document's own model data instead of a double.
 */
#include "DocTestSupport.h"

#include "TreeBuilders.h"
#include "common/TestPrompt.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/ObjLib.h"
#include "document/PlacementCapabilities.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_RGN.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fxtest;

namespace {

// A new project whose grid pipeline and model data are doubles.
class DocModes : public ::testing::Test
{
protected:
    // The document is initialised before the listener is added, so its start-up hints go unheard.
    // The records are cleared as well, because initialising may already have asked for model data,
    // and tests compare the whole list of builds.
    DocModes()
    {
        doc.InitNewDocument();
        doc.GetUpdateListeners().Add(&listener);
        listener.heard.clear();
        PackageData().builtFor.clear();
        ContainerData().builtFor.clear();
    }
    // Members are destroyed in reverse order, so the listener dies before the document. Removing
    // it here keeps the document from holding a pointer to a dead listener.
    ~DocModes() override { doc.GetUpdateListeners().Remove(&listener); }

    CPackageObj* Package() const { return static_cast<CPackageObj*>(doc.GetPackageRoot()); }
    CGroupObj* Interior() const { return Package()->GetInterior(); }
    // Dereferences the result without a check, so it is meant for use while gridScope exists and a
    // pipeline double has been created.
    CGridPipelineDouble& Grid() const { return *CGridPipelineDoubleScope::Last(); }
    CModelDataDouble& PackageData() const { return CModelDataDoubleScope::PackageData(); }
    CModelDataDouble& ContainerData() const { return CModelDataDoubleScope::CurrentContainerData(); }

    // The declaration order matters: the application, the prompt and both double scopes are
    // constructed before the document and outlive it, so the document finds them during its whole
    // life.
    CDocTestApp app;
    CTestPrompt prompt;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CRecordingListener listener;
};

} // namespace

// The number is the cell count on x and z over all grids, divided by six, truncated and then held
// between 5 and 20. For 10 + 11 on x and 20 + 0 on z the sum is 41, 41 / 6 is 6.83, and the result
// is 6. The 1000 cells on y do not count. With 126 cells the quotient is 21, which the ceiling
// lowers to 20.
TEST_F(DocModes, AutoCourantNumberIsASixthOfTheCellsOnXAndZWithinFiveToTwenty)
{
    const struct
    {
        const char* name;
        std::vector<int32_t> x, y, z;
        // The expected values are whole numbers, so the exact comparison of doubles below is
        // sound.
        double expected;
    } cases[] = {
        {"no grids", {}, {}, {}, 5.0},
        {"41 cells truncate to 6", {10, 11}, {500, 500}, {20, 0}, 6.0},
        {"35 cells stay at the floor", {35}, {1}, {0}, 5.0},
        {"126 cells reach the ceiling", {100}, {0}, {26}, 20.0},
        {"200 cells", {150}, {7}, {50}, 20.0},
        {"cells beyond 32 bits are summed wide", {0x7FFFFFFF, 0x7FFFFFFF}, {}, {0x7FFFFFFF}, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the whole structure first keeps cell counts of the previous case out of this
        // one.
        Grid().cellCounts = {};
        // The number of grids is taken from the x list, so a case with two x entries stands for
        // two grids and one with empty lists for none.
        Grid().cellCounts.gridCount = static_cast<int32_t>(c.x.size());
        Grid().cellCounts.cells[0] = c.x;
        Grid().cellCounts.cells[1] = c.y;
        Grid().cellCounts.cells[2] = c.z;
        EXPECT_EQ(doc.GetAutoCourantNumber(), c.expected);
    }
}

// CollectMonitorProbes empties the array it is given, then walks the package's model data and
// takes the entries of kind kKindMPO that have a node. Here the fan and the entry with a null node
// are passed over, which leaves two probes. GetProbeIndex counts in that same order, so a node
// path resolves to the position a caller sees in the collected list.
TEST_F(DocModes, MonitorProbesFollowTheOrderOfThePackageModelData)
{
    CCompObj* first = AddComp(Interior(), kKindMPO, "first", {1, 1, 1}, {1, 1, 1}, kShapePoint);
    CCompObj* fan = AddComp(Interior(), kKindFAN, "fan", {2, 1, 1}, {1, 1, 1}, kShapeRect);
    CCompObj* second = AddComp(Interior(), kKindMPO, "second", {3, 1, 1}, {1, 1, 1}, kShapePoint);
    // The model data lists the second probe before the first, whatever the tree says.
    PackageData().objects = {{kKindMPO, second}, {kKindFAN, fan}, {kKindMPO, first}, {kKindMPO, nullptr}};
    // Adding components may have asked for model data; clearing the record here lets the later
    // check prove that collecting the probes builds it once.
    PackageData().builtFor.clear();
    TGrowArray<CNodeObj*> probes;
    probes.Add(fan); // left over from an earlier call
    EXPECT_EQ(doc.CollectMonitorProbes(probes), 2);
    ASSERT_EQ(probes.GetCount(), 2);
    EXPECT_EQ(probes[0], second);
    EXPECT_EQ(probes[1], first);
    EXPECT_EQ(PackageData().builtFor, (std::vector<CNodeObj*>{Package()}));
    EXPECT_EQ(doc.GetProbeIndex(GetNodePath(first, Package(), false)), 1);
    // A path that leads to a node which is not a probe gives -1, not the node's place in the model
    // data.
    EXPECT_EQ(doc.GetProbeIndex(GetNodePath(fan, Package(), false)), -1);
}

// There are two sets of model data, one for the package and one for the current container.
// GetModelData answers with the first; GetCurrentModelData chooses by the current container and
// falls back to the package's set when the package root is current. Asking is also what triggers a
// build, so two questions leave two entries in the record.
TEST_F(DocModes, ModelDataIsBuiltForThePackageOrTheCurrentContainer)
{
    PackageData().builtFor.clear();
    ContainerData().builtFor.clear();
    // With the package root as current container both answers are the package's.
    EXPECT_EQ(&doc.GetCurrentModelData(), static_cast<IPreprocModelData*>(&PackageData()));
    EXPECT_EQ(&doc.GetModelData(), static_cast<IPreprocModelData*>(&PackageData()));
    EXPECT_EQ(PackageData().builtFor, (std::vector<CNodeObj*>{Package(), Package()}));
    CGroupObj* rack = AddGroup(Interior(), "rack");
    doc.SetCurrentContainer(rack);
    EXPECT_EQ(&doc.GetCurrentModelData(), static_cast<IPreprocModelData*>(&ContainerData()));
    EXPECT_EQ(ContainerData().builtFor, (std::vector<CNodeObj*>{rack}));

    // The counters are compared with their values at this point, because changing the current
    // container may already have invalidated something.
    const int packageInvalidated = PackageData().invalidated;
    const int containerInvalidated = ContainerData().invalidated;
    doc.ResetModelData();
    EXPECT_EQ(PackageData().invalidated, packageInvalidated + 1);
    EXPECT_EQ(ContainerData().invalidated, containerInvalidated + 1);

    // Clearing the document leaves no record pointing into the trees it deletes.
    PackageData().builtFor.clear();
    ContainerData().builtFor.clear();
    doc.DeleteContents();
    EXPECT_EQ(PackageData().builtFor, (std::vector<CNodeObj*>{nullptr}));
    EXPECT_EQ(ContainerData().builtFor, (std::vector<CNodeObj*>{nullptr}));
}

// With no current node the call still succeeds but builds nothing. With a node it builds the model
// data of the current container, which is why the record names the rack and not the edited group
// inside it.
TEST_F(DocModes, PrepareCurrentObjectEditRefreshesTheCurrentModelDataForTheCurrentObject)
{
    CGroupObj* rack = AddGroup(Interior(), "rack");
    CGroupObj* empty = AddGroup(rack, "empty"); // its box is the point at its origin
    doc.SetCurrentContainer(rack);
    doc.SetCurrentNode(nullptr);
    EXPECT_TRUE(doc.PrepareCurrentObjectEdit());
    EXPECT_TRUE(ContainerData().builtFor.empty());
    doc.SetCurrentNode(empty);
    EXPECT_TRUE(doc.PrepareCurrentObjectEdit());
    EXPECT_EQ(ContainerData().builtFor, (std::vector<CNodeObj*>{rack}));
}

// The room is 9.144 x 3.048 x 9.144; with a tolerance of 5 only the room's height is too small
// to move or resize in, so the container's y axis is the one that is not free.
TEST_F(DocModes, PlacementCapabilitiesFollowTheLocalAxesAndTheFixedFlags)
{
    PackageData().tolerance = 5.0;
    const AxisMap identity;
    // The index into axis is a container axis and the value is the local axis shown there. With
    // axis[1] = 2 the container's y shows local z, so whatever is blocked along the room's height
    // is blocked for local z.
    AxisMap cycle; // container x shows local y, y shows local z, z shows local x
    cycle.axis[0] = 1;
    cycle.axis[1] = 2;
    cycle.axis[2] = 0;
    AxisMap flat; // container x shows local z, y shows local x, z shows local y
    flat.axis[0] = 2;
    flat.axis[1] = 0;
    flat.axis[2] = 1;
    const struct
    {
        const char* name;
        int32_t shape;
        AxisMap map;
        uint32_t flags;
        bool identityAxes;
        // In these cases words 0 to 2 tell whether the object can move along its local x, y and z,
        // and words 3 to 5 whether it can be resized along them. A fixed position clears 0 to 2
        // and everything from 6 on, while a fixed size clears just 3 to 5. Words 6 to 11 come out
        // the same for the turned maps as for the identity map.
        std::vector<int32_t> words; // 0-11
    } cases[] = {
        {"free box", kShapeBox, identity, 0, false, {1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1}},
        {"position fixed", kShapeBox, identity, kNodePositionFixed, false, {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"size fixed", kShapeBox, identity, kNodeSizeFixed, false, {1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1}},
        {"planar", kShapeRect, identity, 0, false, {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 1}},
        // Local z lies along the room's height: the object cannot move or grow along its own z.
        {"turned axes", kShapeBox, cycle, 0, false, {1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1}},
        {"turned axes asked as identity", kShapeBox, cycle, 0, true, {1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1}},
        // A plate standing across x: its own z is its thickness and never resizable, its own y
        // lies along z and is.
        {"planar with turned axes", kShapeRect, flat, 0, false, {0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCompObj* comp = AddComp(Interior(), kKindSBL, c.name, {1, 1, 1}, {1, 1, 1}, c.shape);
        // The frame is copied, given the case's map and set back whole, so the translation AddComp
        // gave it stays.
        NodeFrame frame = comp->GetFrame();
        frame.map = c.map;
        comp->SetFrame(frame);
        comp->SetFlags(c.flags);
        doc.SetCurrentNode(comp);
        TPlacementCapabilities caps;
        // Asking with identityAxes ignores the object's map for the words: the cycle case then
        // reads 1, 0, 1 for moving, as the free box does, instead of 1, 1, 0. The box below still
        // follows the map.
        doc.PlacementCapabilities(caps, c.identityAxes);
        EXPECT_EQ(std::vector<int32_t>(caps.words, caps.words + TPlacementCapabilities::kWordCount), c.words);
        // The room, seen from the object: its height lies along the local axis the container's y shows.
        EXPECT_NEAR(caps.box.Size(c.map.axis[1]), 3.048, 1e-9);
        // For the cycle map axis[0] is 1 and axis[1] is 2, so the box measures 9.144 along local y
        // and 3.048 along local z.
        EXPECT_NEAR(caps.box.Size(c.map.axis[0]), 9.144, 1e-9);
        // Taking the object out again leaves the interior empty for the next case. The tree may
        // have held the last reference, so comp must not be used after this.
        comp->RemoveFromParent();
    }
}

// Covers the two cases without an ordinary object inside the container. With no current node all
// twelve words are 0. With the container itself as current node, words 0 to 2 stay 0 because it
// cannot move, while words 3 to 5 are 1.
TEST_F(DocModes, PlacementCapabilitiesOfTheContainerItselfOrOfNothing)
{
    TPlacementCapabilities caps;
    doc.SetCurrentNode(nullptr);
    doc.PlacementCapabilities(caps, false);
    EXPECT_EQ(std::vector<int32_t>(caps.words, caps.words + 12), std::vector<int32_t>(12, 0));
    // The container cannot move inside itself; with no containers around it every axis is free.
    CGroupObj* rack = AddGroup(Interior(), "rack");
    // The same caps object is filled again, so the second answer has to overwrite the zeros of the
    // first.
    doc.SetCurrentContainer(rack);
    doc.SetCurrentNode(rack);
    doc.PlacementCapabilities(caps, false);
    EXPECT_EQ(std::vector<int32_t>(caps.words, caps.words + 12),
              (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

// ChangeMode returns whether the mode really changed. Entering grid mode asks the pipeline for one
// update, leaving it stores the user lines once, and the later step from components to package
// mode touches neither, as grid mode is not involved.
TEST_F(DocModes, GridModeBringsTheGridUpAndLeavingItKeepsTheUserLines)
{
    // A new document is already in package mode, so this is no change.
    EXPECT_FALSE(doc.ChangeMode(CFernixDoc::kModePackage));
    EXPECT_TRUE(doc.ChangeMode(CFernixDoc::kModeGrid));
    EXPECT_EQ(Grid().updates, (std::vector<bool>{true}));
    EXPECT_EQ(Grid().storedUserLines, 0);
    EXPECT_TRUE(doc.ChangeMode(CFernixDoc::kModeComponents));
    EXPECT_EQ(Grid().storedUserLines, 1);
    EXPECT_TRUE(doc.ChangeMode(CFernixDoc::kModePackage));
    EXPECT_EQ(Grid().storedUserLines, 1);
    EXPECT_EQ(Grid().updates.size(), 1u);
    EXPECT_TRUE(listener.heard.empty()); // ChangeMode leaves the notification to its callers
}

// SetMode runs the checks before it enters grid mode. With conflicts it shows the message, posts
// the command that opens the model check and returns false, leaving the mode, the elements display
// and the listeners as they were. Without conflicts the mode changes, the elements display is
// switched off and one hint goes out.
TEST_F(DocModes, SetModeRefusesGridModeWhileTheModelHasConflicts)
{
    PackageData().conflicts = 2;
    // The display is turned on first so that both outcomes can be told apart: still on after the
    // refusal, off after the mode change.
    doc.SetElementsDisplay(true);
    prompt.QueueAnswer(IDOK, QStringLiteral("This model contains conflicts."));
    EXPECT_FALSE(doc.SetMode(CFernixDoc::kModeGrid));
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(app.posted, (std::vector<uint32_t>{ID_ROOM_MODEL_CHECK}));
    EXPECT_EQ(PackageData().calls, (std::vector<std::string>{"RunChecks"}));
    EXPECT_TRUE(Grid().updates.empty());
    EXPECT_TRUE(doc.IsElementsDisplayOn());
    EXPECT_TRUE(listener.heard.empty());

    PackageData().conflicts = 0;
    EXPECT_TRUE(doc.SetMode(CFernixDoc::kModeGrid));
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeGrid);
    EXPECT_FALSE(doc.IsElementsDisplayOn());
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintModeChanged}));
}

// Entering components mode derives the container from the current node: a part inside an assembly
// makes the assembly current and also the remembered container. Going back to package mode makes
// the package root current and forgets the remembered one. The container change and the mode
// change reach listeners as one hint with both bits set, not as two hints.
TEST_F(DocModes, SetModeMovesTheCurrentContainerWithTheMode)
{
    CGroupObj* assembly = AddGroup(doc.GetComponentsRoot(), "assembly");
    CGroupObj* part = AddGroup(assembly, "part");
    doc.SetCurrentNode(part);
    EXPECT_TRUE(doc.SetMode(CFernixDoc::kModeComponents));
    EXPECT_EQ(doc.GetCurrentContainer(), assembly);
    EXPECT_EQ(doc.GetRememberedContainer(), assembly);
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintCurrentContainer | kHintModeChanged}));
    listener.heard.clear();
    EXPECT_TRUE(doc.SetMode(CFernixDoc::kModePackage));
    EXPECT_EQ(doc.GetCurrentContainer(), Package());
    EXPECT_EQ(doc.GetRememberedContainer(), nullptr);
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintCurrentContainer | kHintModeChanged}));
    // A component directly under the components root shows that root.
    CGroupObj* loose = AddGroup(doc.GetComponentsRoot(), "loose");
    CCompObj* single = AddComp(doc.GetComponentsRoot(), kKindSBL, "single", {0, 0, 0}, {1, 1, 1}, kShapeBox);
    doc.SetCurrentNode(single);
    doc.SetMode(CFernixDoc::kModeComponents);
    EXPECT_EQ(doc.GetCurrentContainer(), doc.GetComponentsRoot());
    // A group directly under the components root becomes the container itself, unlike the single
    // component above, which gives the root. UpdateCurrentContainer applies this without any
    // change of mode.
    doc.SetCurrentNode(loose);
    EXPECT_TRUE(doc.UpdateCurrentContainer());
    EXPECT_EQ(doc.GetCurrentContainer(), loose);
}

namespace {

// The document edits objects of an open object library in components mode.
class DocLibraryModes : public DocModes
{
protected:
    // The document is given only the library's root, while the item and part nodes live in the
    // library's tree. The tests use part as the current node and item as the container that should
    // follow from it.
    DocLibraryModes()
    {
        library.NewLibrary();
        doc.SetLibraryRoot(library.GetRoot());
        item = AddGroup(library.GetRoot(), "item");
        part = AddGroup(item, "part");
    }
    // The library belongs to the derived fixture and is destroyed before the document in the base,
    // so the document has to let go of the library's root first.
    ~DocLibraryModes() override { doc.SetLibraryRoot(nullptr); }

    CObjLib library;
    CGroupObj* item = nullptr;
    CGroupObj* part = nullptr;
};

} // namespace

// The closing hint makes the document drop everything that points into the library's tree: current
// node, container, remembered container and selection anchor. It has to happen while the library's
// nodes still exist, since listeners are told the new state before they hear that the library
// closes.
TEST_F(DocLibraryModes, ClosingTheLibraryTakesTheDocumentBackToThePackage)
{
    doc.SetCurrentNode(part);
    doc.SetMode(CFernixDoc::kModeComponents);
    ASSERT_EQ(doc.GetCurrentContainer(), item);
    ASSERT_EQ(doc.GetTreeKind(item), kTreeLibrary);
    // Selecting the part and making it the anchor gives the document further pointers into the
    // library, so the test can see them cleared as well.
    doc.ToggleSelected(part, false);
    doc.SetSelectionAnchor(part); // the anchor rule looks in the components tree only
    listener.heard.clear();
    doc.NotifyUpdate(nullptr, kHintLibraryClosing);
    EXPECT_EQ(doc.GetCurrentNode(), Package());
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(doc.GetCurrentContainer(), Package());
    EXPECT_EQ(doc.GetRememberedContainer(), nullptr);
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);
    // One broadcast of the new state reaches the listeners before the closing hint itself.
    EXPECT_EQ(listener.Lows(),
              (std::vector<uint32_t>{kHintCurrentObject | kHintCurrentContainer | kHintModeChanged, kHintLibraryClosing}));
    // The document has already left the library, so a second attempt finds nothing to do and
    // returns false.
    EXPECT_FALSE(doc.LeaveLibraryTree());
}

// Leaving the library while in grid mode has to go through the same leave step as an ordinary mode
// change, otherwise the user lines would be lost. The one stored set shows that it did.
TEST_F(DocLibraryModes, LeavingTheLibraryFromGridModeKeepsTheUserLines)
{
    doc.SetCurrentNode(part);
    doc.SetCurrentContainer(item);
    // ChangeMode is used instead of SetMode because it enters the mode without running the
    // conflict checks and without moving the container.
    doc.ChangeMode(CFernixDoc::kModeGrid);
    EXPECT_TRUE(doc.LeaveLibraryTree());
    EXPECT_EQ(Grid().storedUserLines, 1);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(doc.GetCurrentContainer(), Package());
}

// When the current node is in the package tree, the closing hint is passed on but changes nothing:
// the node stays current and no extra broadcast precedes the hint. Without a library root
// LeaveLibraryTree returns false even when the current node lies in a library's tree.
TEST_F(DocLibraryModes, ClosingTheLibraryLeavesADocumentWorkingElsewhereAlone)
{
    CGroupObj* rack = AddGroup(Interior(), "rack");
    doc.SetCurrentNode(rack);
    listener.heard.clear();
    EXPECT_FALSE(doc.LeaveLibraryTree());
    doc.NotifyUpdate(nullptr, kHintLibraryClosing);
    EXPECT_EQ(doc.GetCurrentNode(), rack);
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintLibraryClosing}));
    doc.SetLibraryRoot(nullptr);
    doc.SetCurrentNode(part); // a stray pointer, with no library open to leave
    EXPECT_FALSE(doc.LeaveLibraryTree());
}

// The flag goes to the library the application holds, not to the one whose root the document was
// given. With no library, or with one that has no contents, the call does nothing. Otherwise it
// passes the value on in both directions, setting and clearing.
TEST_F(DocLibraryModes, TheOpenLibraryWithARootTakesTheModifiedFlag)
{
    doc.SetObjectLibraryModified(true); // the application holds no library
    EXPECT_FALSE(library.IsModified());
    CObjLib closed; // no contents: nothing to mark
    app.SetObjectsLibrary(&closed);
    doc.SetObjectLibraryModified(true);
    EXPECT_FALSE(closed.IsModified());
    app.SetObjectsLibrary(&library);
    doc.SetObjectLibraryModified(true);
    EXPECT_TRUE(library.IsModified());
    doc.SetObjectLibraryModified(false);
    EXPECT_FALSE(library.IsModified());
    // The application outlives both libraries here, so it must not keep a pointer to either of
    // them.
    app.SetObjectsLibrary(nullptr);
}

// A name that no submodel uses is returned unchanged. Otherwise a number is put before the
// extension and raised until the name is free: Case1-submodel.hqd and Case1-submodel-1.hqd are
// taken, so the answer is Case1-submodel-2.hqd. A name without an extension gets the number at its
// end.
TEST_F(DocModes, SubmodelFileNamesAreNumberedBeforeTheirExtension)
{
    for (const char* used : {"Case1-submodel.hqd", "Case1-submodel-1.hqd", "Plain"}) {
        CCompObj* submodel = AddComp(Interior(), kKindSMO, used, {1, 1, 1}, {1, 1, 1}, kShapeBox);
        // The names are compared with the file name in the submodel's properties, so it has to be
        // set there; the component's own name is not enough to show that.
        ASSERT_TRUE(static_cast<CProps_SMO*>(submodel->GetProps())->SetFileName(QString::fromLatin1(used)));
    }
    EXPECT_EQ(doc.MakeUniqueSubmodelFileName(QStringLiteral("Case1-submodel.hqd")), QStringLiteral("Case1-submodel-2.hqd"));
    EXPECT_EQ(doc.MakeUniqueSubmodelFileName(QStringLiteral("Case2-submodel.hqd")), QStringLiteral("Case2-submodel.hqd"));
    EXPECT_EQ(doc.MakeUniqueSubmodelFileName(QStringLiteral("Plain")), QStringLiteral("Plain-1"));
}

// Disabling a group sets kNodeInactive on the group and on the groups below it, and enabling
// clears it again on both. Each successful call sends one structure hint; the call with a null
// node returns false and sends none.
TEST_F(DocModes, DisablingMarksTheSubtreeAndAnnouncesTheStructure)
{
    CGroupObj* group = AddGroup(Interior(), "group");
    CGroupObj* inner = AddGroup(group, "inner");
    EXPECT_FALSE(doc.SetNodeDisabled(nullptr, true));
    EXPECT_TRUE(doc.SetNodeDisabled(group, true));
    EXPECT_TRUE(group->HasFlags(kNodeInactive));
    EXPECT_TRUE(inner->HasFlags(kNodeInactive));
    EXPECT_TRUE(doc.SetNodeDisabled(group, false));
    EXPECT_FALSE(inner->HasFlags(kNodeInactive));
    EXPECT_EQ(listener.Lows(), (std::vector<uint32_t>{kHintTreeStructure, kHintTreeStructure}));
    EXPECT_FALSE(doc.CanUndo()); // the caller makes the undo step
}

// The document remembers the copied node without keeping it alive. The pointer therefore has to be
// cleared both when the node is removed and destroyed and when a new document replaces the trees.
TEST_F(DocModes, ACopiedNodeIsForgottenWhenItGoesAway)
{
    CGroupObj* group = AddGroup(Interior(), "group");
    doc.RememberCopiedNode(group);
    EXPECT_EQ(doc.GetCopiedGroup(), group);
    group->RemoveFromParent(); // the last reference goes: the group is destroyed
    EXPECT_EQ(doc.GetCopiedGroup(), nullptr);
    CGroupObj* other = AddGroup(Interior(), "other");
    doc.RememberCopiedNode(other);
    doc.InitNewDocument();
    EXPECT_EQ(doc.GetCopiedGroup(), nullptr);
}

// The history keeps separate frames and sizes for the package, the room sides and components mode,
// and the place of the current object decides which of them a recording updates. The steps build
// on one another, so the values left by one are the starting point of the next.
TEST_F(DocModes, TheCreationHistoryRecordsTheCurrentObject)
{
    CDocHistory& history = *doc.GetDocHistory();
    CCompObj* block = AddComp(Interior(), kKindSBL, "Block-7", {1, 0.5, 2}, {0.5, 0.25, 0.75}, kShapeBox);
    doc.SetCurrentNode(block);
    doc.RecordCurrentInHistory();
    EXPECT_EQ(history.GetName(), QStringLiteral("Block-7"));
    EXPECT_EQ(history.GetPackageSize(), (TPoint3d{0.5, 0.25, 0.75}));
    // The next object goes one width further along x.
    EXPECT_EQ(history.GetPackageFrame().translation, (TPoint3d{1.5, 0.5, 2}));
    EXPECT_FALSE(history.IsDataCentre());

    // Near the room's far x wall the next place is found along y.
    block->GetFrame().translation = {8.2, 0.5, 2};
    doc.RecordCurrentInHistory();
    EXPECT_EQ(history.GetPackageFrame().translation, (TPoint3d{8.2, 0.75, 2}));

    // A plate gives its two dimensions; the third comes from the components size.
    const TPoint3d componentsSize = history.GetComponentsSize();
    CCompObj* plate = AddComp(Interior(), kKindPLT, "Plate", {1, 1, 1}, {0.2, 0.3, 0}, kShapeRect);
    doc.SetCurrentNode(plate);
    doc.RecordCurrentInHistory();
    EXPECT_EQ(history.GetPackageSize(), (TPoint3d{0.2, 0.3, componentsSize.z}));

    // A monitor probe keeps the sizes as they were.
    CCompObj* probe = AddComp(Interior(), kKindMPO, "Probe", {1, 1, 1}, {1, 1, 1}, kShapePoint);
    doc.SetCurrentNode(probe);
    doc.RecordCurrentInHistory();
    EXPECT_EQ(history.GetPackageSize(), (TPoint3d{0.2, 0.3, componentsSize.z}));
    EXPECT_EQ(history.GetName(), QStringLiteral("Probe"));

    // On a room side the side and the frame in it are kept; the side size takes the dimensions.
    CESideObj* side = Package()->GetEnclosure()->GetSide(2, 1);
    CCompObj* vent = AddComp(side, kKindSBL, "Vent", {0.5, 0.5, 0}, {0.4, 0.4, 0.4}, kShapeBox);
    // Kept to show that recording an object on a room side leaves the package frame alone.
    const NodeFrame packageFrame = history.GetPackageFrame();
    doc.SetCurrentNode(vent);
    doc.RecordCurrentInHistory();
    // The side index is twice the first argument of GetSide plus the second: 2 * 2 + 1 = 5.
    EXPECT_EQ(history.GetSideIndex(), 5);
    EXPECT_EQ(history.GetSideFrame().translation, (TPoint3d{0.5, 0.5, 0}));
    EXPECT_EQ(history.GetSideSize(), (TPoint3d{0.4, 0.4, 0.4}));
    EXPECT_EQ(history.GetPackageFrame(), packageFrame);

    // In components mode the frame in the current container is the components frame.
    CGroupObj* assembly = AddGroup(doc.GetComponentsRoot(), "assembly");
    CCompObj* part = AddComp(assembly, kKindSBL, "Part", {0.1, 0.2, 0.3}, {0.05, 0.05, 0.05}, kShapeBox);
    doc.SetCurrentNode(part);
    doc.SetMode(CFernixDoc::kModeComponents);
    doc.RecordCurrentInHistory();
    // The components frame is the part's own place, not the next one: x stays at 0.1 and is not
    // moved on by the width of 0.05, unlike the package frame above.
    EXPECT_EQ(history.GetComponentsFrame().translation, (TPoint3d{0.1, 0.2, 0.3}));
    EXPECT_EQ(history.GetComponentsSize(), (TPoint3d{0.05, 0.05, 0.05}));

    doc.SetCurrentNode(nullptr);
    doc.RecordCurrentInHistory(); // nothing to record
    EXPECT_EQ(history.GetName(), QStringLiteral("Part"));
}

// Setting a placement records the object by itself, with no separate call to
// RecordCurrentInHistory. The recorded frame starts from the new placement, so the next x is 2 +
// 0.5 = 2.5.
TEST_F(DocModes, PlacingTheCurrentObjectRecordsItInTheHistory)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "Placed", {1, 1, 1}, {0.5, 0.5, 0.5}, kShapeBox);
    doc.SetCurrentNode(block, false, true, false);
    NodeFrame placement;
    placement.translation = {2, 1, 3};
    ASSERT_EQ(doc.SetCurrentNodePlacement(placement), 1);
    EXPECT_EQ(doc.GetDocHistory()->GetName(), QStringLiteral("Placed"));
    EXPECT_EQ(doc.GetDocHistory()->GetPackageFrame().translation, (TPoint3d{2.5, 1, 3}));
}

namespace {

// One row of the solve check table: the first fields set up the model data double, the application
// and the prompt, and the fields from expected on are what the check must return, store, post and
// call.
struct TSolveCheckCase
{
    const char* name;
    bool silent;
    bool zonalCompatible;
    int32_t conflicts;
    int32_t closeSpaced;
    int32_t warnings;
    bool studyRunning;
    int answer;         // to the question about warnings; 0 when none is asked
    bool expected;
    // In this table 0 goes with a run that may start or with warnings the user chose to view, 1
    // with warnings in silent mode, 4 with conflicts and 5 with an incompatible zonal grid.
    int32_t solveCheckResult;
    bool conflictMessage;
    bool opensModelCheck;
    // The calls on the model data in their exact order, so a skipped or an additional check also
    // fails the case.
    std::vector<std::string> calls;
};

// The calls of an interactive check. Silent cases list IsZonalGridCompatible before CheckModel
// instead.
const std::vector<std::string> kFullCheck{"CheckModel"};

class DocSolveCheck : public DocModes, public ::testing::WithParamInterface<TSolveCheckCase>
{};

} // namespace

TEST_P(DocSolveCheck, DecidesWhetherARunMayStart)
{
    const TSolveCheckCase& c = GetParam();
    PackageData().zonalCompatible = c.zonalCompatible;
    PackageData().conflicts = c.conflicts;
    PackageData().closeSpaced = c.closeSpaced;
    PackageData().warnings = c.warnings;
    app.SetOptimizationRunning(c.studyRunning);
    // An answer is queued only for a question the case expects.
    if (c.conflictMessage)
        prompt.QueueAnswer(IDOK, QStringLiteral("This model contains conflicts."));
    if (c.answer)
        prompt.QueueAnswer(c.answer,
                           QStringLiteral("The case you are trying to run contains warnings.\nDo you wish to view them?"));
    // Starting from 0 makes sure that a code found afterwards was set by this check.
    doc.SetSolveCheckResult(0);
    EXPECT_EQ(doc.CheckModelBeforeSolve(c.silent), c.expected);
    EXPECT_EQ(doc.GetSolveCheckResult(), c.solveCheckResult);
    EXPECT_EQ(app.posted, c.opensModelCheck ? std::vector<uint32_t>{ID_ROOM_MODEL_CHECK} : std::vector<uint32_t>{});
    EXPECT_EQ(PackageData().calls, c.calls);
    EXPECT_EQ(PackageData().builtFor, (std::vector<CNodeObj*>{Package()}));
}

// The cases fix the order of the decisions. In silent mode the zonal grid comes first: that case
// has 3 conflicts, yet it ends with 5 and CheckModel is not reached. Conflicts come before
// warnings, so 1 conflict with 2 warnings gives 4 and no question. Warnings stop a silent check,
// lead to a question in an interactive one, and are passed over while a study runs, whereas
// conflicts stop a study too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocSolveCheck,
    ::testing::Values(
        TSolveCheckCase{"clean", false, true, 0, 0, 0, false, 0, true, 0, false, false, kFullCheck},
        TSolveCheckCase{"clean_silent", true, true, 0, 0, 0, false, 0, true, 0, false, false,
                        {"IsZonalGridCompatible", "CheckModel"}},
        TSolveCheckCase{"zonal_grid_with_fast_radiation_silent", true, false, 3, 0, 0, false, 0, false, 5, false,
                        false, {"IsZonalGridCompatible"}},
        // Asked interactively, the check itself offers to switch the radiation model.
        TSolveCheckCase{"zonal_grid_with_fast_radiation", false, false, 0, 0, 0, false, 0, true, 0, false, false,
                        kFullCheck},
        TSolveCheckCase{"conflicts", false, true, 1, 0, 2, false, 0, false, 4, true, true, kFullCheck},
        TSolveCheckCase{"conflicts_silent", true, true, 1, 0, 0, false, 0, false, 4, false, false,
                        {"IsZonalGridCompatible", "CheckModel"}},
        TSolveCheckCase{"warnings_silent", true, true, 0, 0, 1, false, 0, false, 1, false, false,
                        {"IsZonalGridCompatible", "CheckModel"}},
        TSolveCheckCase{"warnings_viewed", false, true, 0, 0, 1, false, IDYES, false, 0, false, true, kFullCheck},
        TSolveCheckCase{"warnings_run_anyway", false, true, 0, 0, 1, false, IDNO, true, 0, false, false, kFullCheck},
        TSolveCheckCase{"warnings_in_a_study", true, true, 0, 0, 4, true, 0, true, 0, false, false,
                        {"IsZonalGridCompatible", "CheckModel"}},
        TSolveCheckCase{"conflicts_stop_a_study", true, true, 2, 0, 0, true, 0, false, 4, false, false,
                        {"IsZonalGridCompatible", "CheckModel"}},
        TSolveCheckCase{"close_spaced_lines_are_fixed", false, true, 0, 3, 0, false, 0, true, 0, false, false,
                        {"CheckModel", "AutoFixCloseSpacedLines"}}),
    [](const ::testing::TestParamInfo<TSolveCheckCase>& info) { return std::string(info.param.name); });

// HasConflicts runs the checks anew on every call, which gives four RunChecks for the four calls
// here. Its argument silences the report: the answer stays true, but no message is shown and no
// command is posted.
TEST_F(DocModes, RunConflictCheckRunsTheChecksAndReportsUnlessSilent)
{
    EXPECT_FALSE(doc.HasConflicts(false));
    PackageData().closeSpaced = 4; // warnings are not conflicts
    EXPECT_FALSE(doc.HasConflicts(false));
    PackageData().conflicts = 1;
    EXPECT_TRUE(doc.HasConflicts(true));
    EXPECT_TRUE(app.posted.empty());
    prompt.QueueAnswer(IDOK, QStringLiteral("This model contains conflicts."));
    EXPECT_TRUE(doc.HasConflicts(false));
    EXPECT_EQ(app.posted, (std::vector<uint32_t>{ID_ROOM_MODEL_CHECK}));
    EXPECT_EQ(PackageData().calls, (std::vector<std::string>(4, "RunChecks")));
}

// Reads findings that are already there. It is called through a const reference and, unlike
// HasConflicts, leaves no RunChecks in the record and opens nothing.
TEST_F(DocModes, HasFoundConflictsAsksTheFindingsWithoutRunningTheChecks)
{
    const CFernixDoc& asked = doc;
    EXPECT_FALSE(asked.HasFoundConflicts());
    PackageData().conflicts = 1;
    EXPECT_TRUE(asked.HasFoundConflicts());
    EXPECT_TRUE(PackageData().calls.empty());
    EXPECT_TRUE(app.posted.empty());
}

namespace {

// A document with its own preprocessed model data (no checks subsystem installed).
class DocModelData : public ::testing::Test
{
protected:
    DocModelData() { doc.InitNewDocument(); }
    CPackageObj* Package() const { return static_cast<CPackageObj*>(doc.GetPackageRoot()); }

    CDocTestApp app;
    CActiveFernixDoc doc;
};

} // namespace

// The model data is built lazily: a structure hint marks it as out of date, and the next request
// rebuilds it. The reference taken at the start stays usable through clearing, renewing and
// rebuilding, so the test can look at the same object at each stage.
TEST_F(DocModelData, ListsTheActiveComponentsInTreeOrder)
{
    IPreprocModelData& data = doc.GetModelData();
    // A new room holds the boundary components of its six sides.
    ASSERT_EQ(data.GetObjectCount(), 6);
    EXPECT_EQ(data.GetObject(0).node->GetParent(), Package()->GetEnclosure()->GetSide(0, 0));
    EXPECT_DOUBLE_EQ(data.GetExtent(), 9.144);
    // The tolerance is derived from the smallest object size, at 0.8 of it. With no objects, as
    // after DeleteContents below, it is 0 and the extent is 1.
    EXPECT_DOUBLE_EQ(data.GetTolerance(), 0.8 * doc.GetMinObjectSize().value());
    doc.DeleteContents();
    EXPECT_EQ(doc.GetModelData().GetObjectCount(), 0);
    EXPECT_EQ(data.GetExtent(), 1.0);
    EXPECT_EQ(data.GetTolerance(), 0.0);
    doc.InitNewDocument();
    doc.GetModelData();
    CGroupObj* interior = Package()->GetInterior();
    CGroupObj* rack = AddGroup(interior, "rack");
    rack->GetFrame().translation = {1, 0, 0};
    CCompObj* inRack = AddComp(rack, kKindSBL, "in rack", {0, 0, 0}, {1, 2, 3}, kShapeBox);
    CCompObj* off = AddComp(interior, kKindMPO, "off", {0, 0, 0}, {1, 1, 1}, kShapeBox);
    // An inactive component is left out of the list, so three of the four new components are added
    // to the six of the sides, which makes nine.
    off->ModifyFlags(kNodeInactive, 0);
    CCompObj* probe = AddComp(interior, kKindMPO, "probe", {0, 0, 0}, {1, 1, 1}, kShapeBox);
    CCompObj* last = AddComp(interior, kKindFAN, "last", {-2, 0, 0}, {1, 1, 1}, kShapeBox);
    // Nothing announced the new nodes yet: the model stays as it was built.
    EXPECT_EQ(doc.GetModelData().GetObjectCount(), 6);
    // The room's side components come first, then the interior's, depth first; the bounds reach
    // from x = -2 to the room's far side.
    doc.NotifyUpdate(nullptr, kHintTreeStructure);
    doc.GetModelData();
    ASSERT_EQ(data.GetObjectCount(), 9);
    // The rack itself has no entry; the list goes straight to the component inside it.
    EXPECT_EQ(data.GetObject(6).node, inRack);
    EXPECT_EQ(data.GetObject(6).kind, kKindSBL);
    EXPECT_EQ(data.GetObject(7).node, probe);
    EXPECT_EQ(data.GetObject(7).kind, kKindMPO);
    EXPECT_EQ(data.GetObject(8).node, last);
    // An index one past the end gives an entry with a null node.
    EXPECT_EQ(data.GetObject(9).node, nullptr);
    EXPECT_DOUBLE_EQ(data.GetExtent(), 9.144 + 2);
    TGrowArray<CNodeObj*> probes;
    // The inactive component is of the same kind as the probe but is not counted.
    EXPECT_EQ(doc.CollectMonitorProbes(probes), 1);
    // A node that goes away with its announcement is never listed again.
    probe->RemoveFromParent();
    // The node is removed before the hint goes out, so the rebuild caused by the next request no
    // longer meets it in the tree.
    doc.NotifyUpdate(nullptr, kHintTreeStructure);
    EXPECT_EQ(doc.CollectMonitorProbes(probes), 0);
}
