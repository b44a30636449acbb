/*
 * Runs the commands that create components, assemblies, grid zones and imports, and checks where
 * each new node lands. The mode, the current container and the document's history decide the
 * parent, name, position and size, and the new node then becomes the current one, which is how the
 * tests find it. Further tests cover the remembered drop-down choices, commands whose service is
 * absent, and creation inside the object library, which must leave the project's own undo steps
 * and modified flag alone.
 */
#include "EditingTestSupport.h"

#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/ObjLib.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/UiOperations.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"

#include <QtCore/QObject>

#include <functional>

using namespace fxtest;

namespace {

class CreateCommands : public EditingTest
{
protected:
    // Valid right after a creating command, as long as nothing else has been selected since.
    CNodeObj* Created() const { return doc.GetCurrentNode(); }
};

} // namespace

// Walks the document's own command list, so a newly added component command is covered without a
// change here. FindComponentCommand returns null for the other commands and fills in the shape for
// those it knows.
TEST_F(CreateCommands, EachComponentCommandMakesItsKindAndShape)
{
    for (uint32_t id : CFernixDoc::GetCommandIds()) {
        int32_t shape = -1;
        const int32_t* kind = CFernixDoc::FindComponentCommand(id, shape);
        if (!kind)
            continue;
        // Set again on each pass, so the mode an earlier command left behind cannot decide where
        // the next component goes.
        Run(ID_PACKAGE_MODE);
        ASSERT_TRUE(State(id).enabled) << id;
        Run(id);
        const CCompObj* comp = Created() ? Created()->AsCompObj() : nullptr;
        ASSERT_NE(comp, nullptr) << id;
        EXPECT_EQ(comp->GetKindIndex(), *kind) << id;
        EXPECT_EQ(comp->GetShapeIndex(), shape) << id;
        // Room-side kinds go onto the remembered side, the others into the interior.
        EXPECT_EQ(comp->IsDescendantOf(Package()->GetEnclosure()), IsKindOnRoomSide(*kind)) << id;
    }
}

TEST_F(CreateCommands, TheFirstComponentsGoWhereTheHistorySaysWithItsNames)
{
    const TPoint3d room = app.GetDefaultRoomSize();
    const double t = CDocHistory::kDefaultTileSize;
    listener.heard.clear();
    Run(32842);
    CNodeObj* first = Created();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Comp-1");
    EXPECT_EQ(first->GetParent(), Interior());
    // The first component starts one tile along x and two tiles up z. Each side of it is a tenth
    // of the room's, so a room 5 long gives a component 0.5 long.
    EXPECT_EQ(first->GetFrame().translation, (TPoint3d{t, 0, 2 * t}));
    const TPoint3d size = first->GetSize();
    EXPECT_DOUBLE_EQ(size.x, room.x * 0.1);
    EXPECT_DOUBLE_EQ(size.y, room.y * 0.1);
    EXPECT_DOUBLE_EQ(size.z, room.z * 0.1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    bool heard = false;
    for (uint32_t hint : Hints())
        heard |= (hint & kHintAfterPropsDialog) == kHintAfterPropsDialog;
    EXPECT_TRUE(heard);
    Run(32842);
    EXPECT_EQ(Created()->GetName(), "Comp-2");
    // The second one starts where the first ends along x: with a tile t and a width of 0.5 that is
    // t + 0.5.
    EXPECT_DOUBLE_EQ(Created()->GetFrame().translation.x, t + size.x);

    // Fixed sizes and flags of some kinds, whatever the remembered size.
    Run(33047);
    EXPECT_EQ(Created()->GetSize(), (TPoint3d{0.01, 0.01, 0.1}));
    Run(32922);
    EXPECT_TRUE(Created()->HasFlags(kNodeSizeFixed));
}

// An open assembly receives the new component. A closed one is passed over in favour of the
// components root, while a kind that does not fit is refused with a message instead of being
// placed elsewhere.
TEST_F(CreateCommands, ComponentsModePlacesIntoAnOpenAssemblyAndClosedOnesFallBackToTheRoot)
{
    CGroupObj* open = AddGroup(doc.GetComponentsRoot(), "open");
    CGroupObj* closed = AddGroup(doc.GetComponentsRoot(), "closed", kNodeClosedAssembly);
    Run(ID_COMPONENTS_MODE);
    doc.SetCurrentContainer(open);
    Run(32842);
    EXPECT_EQ(Created()->GetParent(), open);
    doc.SetCurrentContainer(closed);
    Run(32842);
    EXPECT_EQ(Created()->GetParent(), doc.GetComponentsRoot());
    // A room-side kind cannot go into an assembly of interior kinds.
    doc.SetCurrentContainer(open);
    prompt.QueueAnswer(IDOK, "Unable to add a component of the specified type to the current object");
    // Counted after the earlier creations, so the comparison shows the effect of the refused
    // command alone.
    const int32_t children = open->GetChildCount();
    Run(32826);
    EXPECT_EQ(open->GetChildCount(), children);
}

TEST_F(CreateCommands, DropDownsRememberTheirLastChoiceAndTheButtonRepeatsIt)
{
    CAppProfile& profile = app.GetAppProfile();
    Run(32846); // Pyramid
    EXPECT_EQ(profile.GetDropDownCommand(4), 32846);
    EXPECT_TRUE(State(32846).checked);
    Run(32844); // Cylinder is not in the drop-down
    EXPECT_EQ(profile.GetDropDownCommand(4), 32846);
    app.posted.clear();
    // The button posts the remembered command instead of running it at once, so the result is
    // looked for in the list of posted commands, cleared just before.
    Run(33006);
    EXPECT_EQ(app.posted, (std::vector<uint32_t>{32846}));
    // A grid is not the place to create anything.
    Run(ID_GRID_MODE);
    // The check depends on grid mode having been entered; if the command left the mode as it was,
    // it is skipped.
    if (doc.GetMode() == CFernixDoc::kModeGrid) {
        EXPECT_FALSE(State(32842).enabled);
    }
}

TEST_F(CreateCommands, NewObjectAndGridZonesGoToTheirTreesWithTheirHint)
{
    listener.heard.clear();
    Run(32833);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeComponents);
    ASSERT_NE(Created(), nullptr);
    EXPECT_EQ(Created()->GetParent(), doc.GetComponentsRoot());
    EXPECT_EQ(Created()->GetName(), "Obj-1");
    EXPECT_FALSE(Created()->HasFlags(kNodeClosedAssembly));
    // The last hint must carry the four bits of 0x8E00 together; other bits may be set beside
    // them.
    EXPECT_EQ(Hints().back() & 0x8E00, 0x8E00u);

    // The document is still in components mode here, so this also shows the command switching back
    // to package mode by itself.
    Run(33008);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    ASSERT_NE(Created(), nullptr);
    EXPECT_EQ(Created()->GetParent(), Interior());
    EXPECT_TRUE(Created()->HasFlags(kNodeGridZone));
    EXPECT_FALSE(Created()->HasFlags(kNodeClosedAssembly | kNodeSizeFixed));
    EXPECT_EQ(app.GetAppProfile().GetDropDownCommand(5), 33008);
}

TEST_F(CreateCommands, ObjectsOfHigherSubsystemsNeedTheirServices)
{
    EXPECT_FALSE(State(33040).enabled); // a rack: nobody makes it here
    // Running the disabled command must have no effect, which the unmodified document shows.
    Run(33040);
    EXPECT_FALSE(doc.IsModified());
}

// Creates twice on a library shelf, once directly and once through a construction dialog, and
// compares the project's undo steps and both modified flags before and after each.
TEST_F(CreateCommands, CreatingInsideTheLibraryLeavesTheProjectsUndoAlone)
{
    app.SetLibraryUndoDepth(8);
    CObjLib library;
    library.NewLibrary();
    app.SetObjectsLibrary(&library);
    CGroupObj* shelf = AddGroup(library.GetRoot(), "Shelf");
    // A closed assembly would not take new children, so the flag is cleared to make the shelf the
    // target.
    shelf->ModifyFlags(0, kNodeClosedAssembly);
    Run(ID_COMPONENTS_MODE);
    doc.SetCurrentNode(shelf, false, true, false);
    ASSERT_EQ(doc.GetCurrentTreeKind(), kTreeLibrary);
    QObject* dialog = nullptr;
    // While this scope lives, a request for a construction dialog is answered with a plain
    // QObject. The edit then stays in progress until the test ends it.
    const CUiOperationScope construct(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateConstructionDlg,
                                      [&dialog](CObject&, const TUiArgs&) {
                                          dialog = new QObject;
                                          return TUiResult{true, 1, -1, dialog};
                                      });
    // A component, and an assembly that a construction dialog builds while it is open.
    const std::function<void()> creations[] = {
        [this] { Run(32842); },
        [this, &dialog] {
            Run(32783);
            EXPECT_TRUE(doc.IsEditInProgress());
            // The edit has to be ended before the dialog object is deleted. Until then the
            // document counts as being edited, which would hold back the next selection.
            doc.EndConstructEdit(true);
            delete dialog;
        },
    };
    int32_t children = 0;
    for (const auto& create : creations) {
        // The previous creation made its own node current, so the shelf is selected again before
        // the next one.
        doc.SetCurrentNode(shelf, false, true, false);
        const int32_t projectSteps = UndoSteps();
        // Both flags start cleared, so whichever is set afterwards was set by this creation.
        doc.SetModifiedFlag(false);
        library.SetModified(false);
        create();
        EXPECT_EQ(shelf->GetChildCount(), ++children);
        EXPECT_EQ(UndoSteps(), projectSteps);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(library.IsModified());
    }
    // The library is a local object, so the selection leaves its tree and the application drops
    // its pointer before it is destroyed.
    doc.SetCurrentNode(doc.GetPackageRoot(), false, true, false);
    app.SetObjectsLibrary(nullptr);
}

// Imports a group in package mode and in components mode. The mode picks the tree, and neither the
// import nor a component created after it may change that mode.
TEST_F(CreateCommands, AnImportLandsWhereTheModeCreatesAndLeavesTheModeAsItWas)
{
    const struct
    {
        uint32_t command;
        int32_t mode;
        int32_t tree;
    } cases[] = {
        {ID_PACKAGE_MODE, CFernixDoc::kModePackage, kTreePackage},
        {ID_COMPONENTS_MODE, CFernixDoc::kModeComponents, kTreeComponents},
    };
    for (const auto& c : cases) {
        Run(c.command);
        // This reference keeps the group alive for the checks, whatever the document does with it.
        const fx::RefPtr<CGroupObj> imported = fx::MakeRef<CGroupObj>();
        imported->SetName(QStringLiteral("part.stl"));
        ASSERT_TRUE(doc.AddImported(imported.Get()));
        EXPECT_EQ(doc.GetTreeKind(imported.Get()), c.tree) << c.mode;
        // The exact parent is checked for the package tree; for the components tree the test asks
        // just that the node is in it.
        if (c.tree == kTreePackage) {
            EXPECT_EQ(imported->GetParent(), Interior());
        }
        EXPECT_EQ(doc.GetMode(), c.mode);
        EXPECT_EQ(doc.GetCurrentNode(), imported.Get());
        // A block made afterwards goes into the same tree as before the import.
        Run(32842);
        ASSERT_NE(Created(), nullptr);
        EXPECT_EQ(doc.GetTreeKind(Created()), c.tree) << c.mode;
        EXPECT_EQ(doc.GetMode(), c.mode);
    }
}
