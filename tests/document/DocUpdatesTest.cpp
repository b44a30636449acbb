/*
 * Checks how the active document carries out changes to its model and what trace each one leaves:
 * an undo step, a broadcast to listeners and the modified flag. The fixtures make a new project,
 * attach a recording listener and look nodes up through the document; the tests then call one
 * document method and compare the resulting tree with those traces. The listener's record and the
 * step count add up over a test, so tests that do other work first clear the record or take the
 * count before the call they examine. Doubles stand in for the grid, the prompts, the model data
 * and the imported objects, and their own records show which calls reached them.
 */
#include "DocTestSupport.h"

#include "BoundaryDataFixture.h"
#include "TreeBuilders.h"
#include "common/TestPrompt.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/ImpObjUpdater.h"
#include "document/ObjLib.h"
#include "document/UndoStore.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/TextureServices.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "model/looks/VisualProps.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace fxtest;

namespace {

// A new project in the active document, heard by a listener, with a grid pipeline double.
class DocUpdates : public ::testing::Test
{
protected:
    // The project is made before the listener is added, so whatever its creation announces is not
    // in the record. Tests that expect an empty or one-element list of hints depend on this order.
    DocUpdates()
    {
        doc.InitNewDocument();
        doc.GetUpdateListeners().Add(&listener);
    }
    // The listener is the last member and so is destroyed before the document. Taking it out here
    // keeps the document from calling a dead object while it is torn down.
    ~DocUpdates() override { doc.GetUpdateListeners().Remove(&listener); }

    // Looked up through the document on each call, so it stays right after InitNewDocument or an
    // undo, when a node pointer kept from before may no longer be part of the tree.
    CPackageObj* Package() const { return doc.GetPackageRoot()->AsPackageObj(); }
    CGroupObj* Interior() const { return Package()->GetInterior(); }
    int32_t Steps() const { return doc.GetUndoStore().GetStepCount(); }
    // What the listener heard, without the nodes that announced their end.
    std::vector<uint32_t> Hints() const
    {
        // Only the low word is kept, so a test compares the hint bits alone. Announcements of
        // destroyed nodes are dropped because they would add entries to lists that must match
        // exactly.
        std::vector<uint32_t> lows;
        for (const THeard& h : listener.heard)
            if (h.high != kHintHighNodeDestroyed)
                lows.push_back(h.low);
        return lows;
    }

    // The order of these members matters: the document is built while the application and the grid
    // double already stand, and is destroyed before them.
    CDocTestApp app;
    CGridPipelineDoubleScope grids;
    CActiveFernixDoc doc;
    CRecordingListener listener;
};

} // namespace

TEST_F(DocUpdates, AddToComponentsIsOneUndoableStepThatCanSelectTheNode)
{
    auto* group = new CGroupObj;
    group->SetName(QStringLiteral("Imported"));
    // Asserted first, so that the modified flag below can only come from the addition.
    ASSERT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.AddToComponents(group, true));
    EXPECT_TRUE(doc.IsModified()) << "an addition is an edit the user may want to save";
    EXPECT_EQ(group->GetParent(), doc.GetComponentsRoot());
    EXPECT_EQ(doc.GetCurrentNode(), group);
    EXPECT_EQ(doc.GetCurrentTreeKind(), kTreeComponents);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeComponents);
    // One broadcast: the new structure with the new current object.
    ASSERT_EQ(Hints().size(), 1u);
    // Masking and comparing with the same mask asks for both bits. A test for a non-zero result
    // would pass with just one of them, and other bits may be set without failing.
    EXPECT_EQ(Hints()[0] & (kHintNodeActivity | kHintCurrentObject), kHintNodeActivity | kHintCurrentObject);
    EXPECT_EQ(Steps(), 1);

    // With false as the second argument the node joins the tree but the selection stays on the
    // first group.
    auto* other = new CGroupObj;
    ASSERT_TRUE(doc.AddToComponents(other, false));
    EXPECT_EQ(doc.GetCurrentNode(), group);

    doc.OnEditUndo();
    ASSERT_EQ(doc.GetComponentsRoot()->GetChildCount(), 1);
    // The current object is compared with the child that is now in the tree and not with the old
    // pointer, since the undo may have put another node in its place.
    EXPECT_EQ(doc.GetCurrentNode(), doc.GetComponentsRoot()->GetChildAt(0));
    // The first addition was made in package mode; its step still holds the components tree.
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildCount(), 0);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    // Nothing to add: no step.
    EXPECT_FALSE(doc.AddToComponents(nullptr, true));
}

TEST_F(DocUpdates, UpdateEmissivitiesMakesAStepAndAHintOnlyWhenSomethingChanged)
{
    // The default room is 9.144 m long, so the threshold is 0.09144 m.
    CCompObj* large = AddComp(Interior(), kKindSBL, "Large", {1, 1, 1}, {1, 1, 1});
    // The sides of 1 m are far above 0.01 × 9.144 = 0.09144 m, so nothing crosses the threshold. A
    // call that changes nothing must leave no step, no hint and an unmodified document.
    doc.UpdateEmissivities();
    EXPECT_TRUE(large->GetProps()->HasEmissivity());
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(doc.IsModified());

    // Sides of 0.05 m lie below 0.09144 m, so this block loses its emissivity while the large one
    // keeps it. The change makes exactly one step and one hint.
    CCompObj* small = AddComp(Interior(), kKindSBL, "Small", {2, 1, 1}, {0.05, 0.05, 0.05});
    doc.UpdateEmissivities();
    EXPECT_FALSE(small->GetProps()->HasEmissivity());
    EXPECT_TRUE(large->GetProps()->HasEmissivity());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Hints(), std::vector<uint32_t>{kHintOtherObjects});
    EXPECT_TRUE(doc.IsModified());

    // The step holds the state before: the small block radiates again after Undo.
    doc.OnEditUndo();
    // The block is fetched again by its index, 1 after "Large" at 0, because the pointer from
    // before the undo may not be in the tree any more.
    const CCompObj* restored = Interior()->GetChildAt(1)->AsCompObj();
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->GetProps()->HasEmissivity());

    // Without global settings there is no threshold and nothing changes.
    doc.SetGlobalSettings(nullptr);
    // The undo and the change of settings may have been heard as well, so the record and the step
    // count start afresh here.
    listener.heard.clear();
    const int32_t steps = Steps();
    doc.UpdateEmissivities();
    EXPECT_TRUE(Interior()->GetChildAt(1)->AsCompObj()->GetProps()->HasEmissivity());
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(listener.heard.empty());
}

TEST(DocEmissivities, TheThresholdIsTheMinimumSizeTimesTheModelsExtent)
{
    // The doubles are declared before the document, so they are in place when it is made and are
    // withdrawn only after it is gone.
    CDocTestApp app;
    CGridPipelineDoubleScope grids;
    CModelDataDoubleScope data;
    CActiveFernixDoc doc;
    doc.InitNewDocument();
    CGroupObj* interior = doc.GetPackageRoot()->AsPackageObj()->GetInterior();
    CCompObj* block = AddComp(interior, kKindSBL, "Block", {1, 1, 1}, {0.05, 0.05, 0.05});
    // A fraction of 0.01: the block is small only against a model of more than 5 m.
    for (const double extent : {1.0, 10.0}) {
        // With an extent of 1 the threshold is 0.01 m and the block of 0.05 m keeps its
        // emissivity; with 10 it is 0.1 m and the block loses it. The small extent comes first, so
        // the block still has an emissivity to keep.
        CModelDataDoubleScope::PackageData().extent = extent;
        // Cleared for each pass, so the list below shows that one update builds the model data
        // once, and for the package root.
        CModelDataDoubleScope::PackageData().builtFor.clear();
        doc.UpdateEmissivities();
        EXPECT_EQ(block->GetProps()->HasEmissivity(), extent < 5.0) << extent;
        EXPECT_EQ(CModelDataDoubleScope::PackageData().builtFor, std::vector<CNodeObj*>{doc.GetPackageRoot()});
    }
}

namespace {

// A texture library saved in a test folder, and a second one, modified, that no look uses.
class DocTextureLibs : public DocUpdates
{
protected:
    // The checks in this constructor are EXPECT ones, because a fatal assertion returns from its
    // function and GoogleTest doesn't allow that in a constructor.
    DocTextureLibs()
    {
        used = container.NewLibrary();
        // Saving gives the library a file and, with it, the name "Paints", which the texture
        // lookup below uses as the part before the slash.
        EXPECT_TRUE(container.SaveLibraryAs(used, QDir(files.path()).filePath(QStringLiteral("Paints.txl"))));
        unused = container.NewLibrary();
        unused->SetModified(true);
        CCompObj* comp = AddComp(Interior(), kKindSBL, "Painted", {1, 1, 1}, {1, 1, 1});
        auto* look = new CVisualPropsSolid(0);
        look->SetTexture(GetTextureServices().FindTexture(QStringLiteral("Paints/red")).Get(), 0);
        comp->SetVisualProps(look);
    }
    // The looks let go of their textures while the container still holds them.
    ~DocTextureLibs() override { doc.DeleteContents(); }

    CTestPrompt prompt;
    QTemporaryDir files;
    // It takes the application of the base fixture, which is built earlier and outlives it.
    CTexturesLibsContainer container{app};
    CTexturesLib* used = nullptr;
    CTexturesLib* unused = nullptr;
};

} // namespace

TEST_F(DocTextureLibs, AModifiedLibraryNoLookUsesAsksNothing)
{
    // If the library had another name, "Paints/red" would not point into it, and the tests on used
    // libraries would mean nothing.
    ASSERT_EQ(used->GetName(), QStringLiteral("Paints"));
    EXPECT_TRUE(doc.SaveModifiedTextureLibs());
    EXPECT_TRUE(prompt.Shown().empty());
    // The call succeeds without saving: true means that the caller may go on, not that each
    // modified library was written.
    EXPECT_TRUE(unused->IsModified());
}

TEST_F(DocTextureLibs, TheAnswerDecidesWhetherTheUsedLibrariesAreSaved)
{
    const QString question = LoadString(1150);
    // The text is checked once here, because each answer below is queued together with this
    // question.
    ASSERT_EQ(question, QStringLiteral("Texture Libraries were modified.\nDo you want to save changes?"));
    const struct
    {
        // "No" and "cancel" both leave the library modified and differ only in the result: after
        // "no" the caller goes on, after "cancel" it has to stop. Only "yes" clears the flag.
        const char* what;
        int answer;
        bool result;
        bool stillModified;
    } cases[] = {
        {"no", IDNO, true, true},
        {"cancel", IDCANCEL, false, true},
        {"yes", IDYES, true, false},
    };
    for (const auto& c : cases) {
        // Set again in each pass, so that no case depends on the flag that the one before it left
        // behind.
        used->SetModified(true);
        prompt.QueueAnswer(c.answer, question);
        EXPECT_EQ(doc.SaveModifiedTextureLibs(), c.result) << c.what;
        EXPECT_EQ(used->IsModified(), c.stillModified) << c.what;
        // Even "yes" doesn't reach the library that no look uses.
        EXPECT_TRUE(unused->IsModified()) << c.what;
    }
    EXPECT_EQ(prompt.Shown().back().Buttons(), MB_YESNOCANCEL);

    // A library without a file, whose Save As is not answered, is a failed save.
    CCompObj* comp = AddComp(Interior(), kKindSBL, "Unsaved", {2, 1, 1}, {1, 1, 1});
    // This look turns the unused library into a used one, so from here on its modified flag
    // counts.
    auto* look = new CVisualPropsSolid(0);
    look->SetTexture(GetTextureServices().FindTexture(unused->GetName() + QStringLiteral("/blue")).Get(), 0);
    comp->SetVisualProps(look);
    // The "yes" case above has already saved "Paints", so the library without a file is the only
    // one left to save and the failure below must come from it.
    prompt.QueueAnswer(IDYES, question);
    EXPECT_FALSE(doc.SaveModifiedTextureLibs());
    EXPECT_TRUE(unused->IsModified());
}

TEST_F(DocUpdates, ResizePackageMovesTheContentsAndGridOnlyAlongTheMaskedAxes)
{
    const TPoint3d before = Package()->GetSize();
    // The size grows by 0.5 in both x and y while the second mask names only x. The package takes
    // the whole new size, but the block goes from (1, 1, 1) to (1.5, 1, 1) and does not move along
    // y.
    const TPoint3d grown = before + TPoint3d{0.5, 0.5, 0};
    const int32_t alongX[3] = {1, 0, 0};
    const struct
    {
        const char* what;
        const int32_t* mask;
        TPoint3d moved;
    } cases[] = {{"no mask", nullptr, {0, 0, 0}}, {"x only", alongX, {0.5, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCompObj* block = AddComp(Interior(), kKindSBL, "Block", {1, 1, 1}, {0.2, 0.2, 0.2});
        // The grid double keeps its shifts from pass to pass, so they are emptied for the exact
        // comparison below.
        grids.Last()->shifts.clear();
        listener.heard.clear();

        // A probe changes nothing and makes no step.
        EXPECT_TRUE(doc.ResizePackage(grown, c.mask, true));
        EXPECT_EQ(Package()->GetSize(), before);
        // This holds in the second pass too, because the undo at the end of the first one used up
        // its step.
        EXPECT_FALSE(doc.CanUndo());

        EXPECT_TRUE(doc.ResizePackage(grown, c.mask, false));
        EXPECT_EQ(Package()->GetSize(), grown);
        EXPECT_EQ(block->GetFrame().translation, (TPoint3d{1, 1, 1} + c.moved));
        // The grid gets one shift in both cases: without a mask it is still told, with a shift of
        // zero.
        EXPECT_EQ(grids.Last()->shifts, std::vector<TPoint3d>{c.moved});
        EXPECT_EQ(Hints(), std::vector<uint32_t>{kHintMovedResized | kHintGrid});
        EXPECT_TRUE(doc.IsModified());

        ASSERT_TRUE(doc.CanUndo());
        doc.OnEditUndo();
        EXPECT_EQ(Package()->GetSize(), before);
        // The undo brings back the state with the block in it, so the interior is emptied here and
        // the next pass again has one block.
        Interior()->RemoveAllChildren();
    }
}

TEST_F(DocUpdates, SetSubmodelBoundaryReplacesAPlateOnTheBoundaryByWallPatches)
{
    // A plate standing in the plane x = 1, the boundary's minimum x face, and a flow source on its
    // minimum z face.
    CCompObj* plate = AddComp(Interior(), kKindPLT, "Wall plate", {1, 0.5, 0.5}, {1, 1, 0});
    // The plate is made lying flat, with no size in z. Three quarter turns about axis 1, which is
    // y, turn its local x along z, so it ends up standing in the plane x = 1.
    NodeFrame standing = plate->GetFrame();
    standing.RotateQuarterTurns(1, 3);
    plate->SetFrame(standing);
    AddComp(Interior(), kKindFSR, "Source", {1.5, 0.5, 0}, {0.5, 0.5, 0});
    AddComp(Interior(), kKindPLT, "Inside", {2, 1, 1}, {0.2, 0.2, 0});
    // The plate is selected on purpose: it is about to be replaced, and the current object must
    // then become null and not keep pointing to a node that has left the tree.
    doc.SetCurrentNode(plate);
    // A side can have children of its own, so the new patch is looked for at the index after those
    // counted here.
    const int32_t xMinChildren = Package()->GetEnclosure()->GetSide(0, 0)->GetChildCount();

    const fx::RefPtr<CSmBoundaryData> data = BoundaryData();
    doc.SetSubmodelBoundary(data.Get());

    EXPECT_EQ(Package()->GetBoundaryData(), data.Get());
    // The plate and the source both lie on a face of the boundary and leave the interior. "Inside"
    // touches no face and stays.
    ASSERT_EQ(Interior()->GetChildCount(), 1);
    EXPECT_EQ(Interior()->GetChildAt(0)->GetName(), QStringLiteral("Inside"));
    const CESideObj* xMin = Package()->GetEnclosure()->GetSide(0, 0);
    ASSERT_EQ(xMin->GetChildCount(), xMinChildren + 1);
    EXPECT_EQ(xMin->GetChildAt(xMinChildren)->GetName(), QStringLiteral("Wall plate"));
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    // The boundary starts at x = 1, so a single shift by -1 brings that face to x = 0.
    EXPECT_EQ(grids.Last()->shifts, (std::vector<TPoint3d>{TPoint3d{-1, 0, 0}}));
    // The callers make the step and the notification.
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Hints().empty());

    // Without data the package only lets go of its own, and the grid follows.
    const int rebuilt = grids.Last()->rebuilt;
    // Taking the boundary away brings no shift, so the list keeps its one entry from before. The
    // grid is rebuilt once instead.
    doc.SetSubmodelBoundary(nullptr);
    EXPECT_EQ(Package()->GetBoundaryData(), nullptr);
    EXPECT_EQ(Interior()->GetChildCount(), 1);
    EXPECT_EQ(grids.Last()->shifts.size(), 1u);
    EXPECT_EQ(grids.Last()->rebuilt, rebuilt + 1);
    // With no boundary to take away nothing changes: the grid is not made again.
    EXPECT_TRUE(doc.SetSubmodelBoundary(nullptr));
    // The count is unchanged although the call reported success, so having nothing to remove is
    // not a failure.
    EXPECT_EQ(grids.Last()->rebuilt, rebuilt + 1);
}

TEST_F(DocUpdates, ThePlacementOfTheCurrentObjectIsGivenInTheContainersCoordinates)
{
    auto* shelf = new CGroupObj;
    NodeFrame lifted;
    lifted.translation = {0, 0, 1};
    // The shelf is raised by 1 and turned a quarter about z. With an untilted shelf at the origin,
    // local and container coordinates would be the same and a missing conversion would not show.
    lifted.RotateQuarterTurns(2, 1);
    shelf->SetFrame(lifted);
    Interior()->AddChild(fx::RefPtr<CNodeObj>(shelf));
    CCompObj* block = AddComp(shelf, kKindSBL, "Block", {0, 0, 0}, {0.1, 0.1, 0.1});

    NodeFrame placement;
    placement.translation = {2, 3, 4};
    // The current object of a new project is the container itself; then there is none.
    ASSERT_EQ(doc.GetCurrentNode(), doc.GetCurrentContainer());
    // Zero means that nothing was placed. The container can't be moved within itself, and without
    // a current object there is nothing to move, so neither call may make a step.
    EXPECT_EQ(doc.SetCurrentNodePlacement(placement), 0);
    doc.SetCurrentNode(nullptr);
    EXPECT_EQ(doc.SetCurrentNodePlacement(placement), 0);
    EXPECT_EQ(Steps(), 0);

    doc.SetCurrentNode(block);
    // Selecting the block may have been announced, so only the placement is recorded from here.
    listener.heard.clear();
    const int32_t steps = Steps();
    ASSERT_EQ(doc.SetCurrentNodePlacement(placement), 1);
    NodeFrame inContainer;
    ASSERT_TRUE(GetNodeFrameInAncestor(inContainer, block, doc.GetCurrentContainer()));
    EXPECT_EQ(inContainer, placement);
    // Worked back through the shelf's frame: (2, 3, 4) less the lift of 1 is (2, 3, 3), and
    // undoing the quarter turn about z maps (x, y) to (y, -x), which gives (3, -2, 3).
    EXPECT_EQ(block->GetFrame().translation, (TPoint3d{3, -2, 3})); // below the turned shelf
    EXPECT_EQ(Hints(), std::vector<uint32_t>{kHintMovedResized | kHintGrid});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
}

namespace {

// Groups whose names start with "Imp" are the imported objects.
class CRecordingImported final : public IImportedObjectServices
{
public:
    bool IsImportedObject(const CNodeObj* node) const override { return node->GetName().startsWith(u"Imp"); }
    void Regenerate(CNodeObj* node, int32_t, int32_t, IProgressSink&, const QString&) override
    {
        // Nothing is rebuilt here. The name is noted, so a test can tell which objects were asked
        // for, in what order and how often.
        rebuilt << node->GetName();
    }
    QStringList rebuilt;
};

} // namespace

TEST_F(DocUpdates, EnablingANodeRebuildsTheImportedObjectsBelowIt)
{
    CRecordingImported imported;
    // The scope puts the double in place as the service for this test. The double is declared
    // first and so outlives the scope that points to it.
    TServiceScope<IImportedObjectServices> scope(&imported);
    auto* group = new CGroupObj;
    Interior()->AddChild(fx::RefPtr<CNodeObj>(group));
    auto* part = new CGroupObj;
    // Only the child carries the prefix, so a rebuild can be recorded only if the document looks
    // below the node it enables.
    part->SetName(QStringLiteral("Imp part"));
    group->AddChild(fx::RefPtr<CNodeObj>(part));
    doc.SetNodeDisabled(group, true);
    // Disabling must not rebuild anything; the work is done when the node is enabled again.
    EXPECT_TRUE(imported.rebuilt.isEmpty());
    doc.SetNodeDisabled(group, false);
    EXPECT_EQ(imported.rebuilt, QStringList{QStringLiteral("Imp part")});
}

namespace {

// One object for each load-time row that the model side can show on plain kinds, with values
// each row changes in a known way.
struct TUpgradeObjects
{
    TUpgradeObjects(CGroupObj* interior, CGroupObj* components, double ambient)
    {
        fsr = static_cast<CProps_FSR*>(AddComp(interior, kKindFSR, "fsr", {1, 1, 1}, {0.1, 0.1, 0})->GetProps());
        // A second source in the components tree, because row 2 has to reach both trees and
        // Applied() counts it only when both sources have changed.
        componentsFsr = static_cast<CProps_FSR*>(AddComp(components, kKindFSR, "fsr", {0, 0, 0}, {0.1, 0.1, 0})->GetProps());
        for (CProps_FSR* each : {fsr, componentsFsr}) {
            each->SetConvertedToMass(true);
            each->SetVolumeFlowRate(2.0);
            // A negative rate can't come from 2.0 times a positive density, so the later check
            // can't pass on a value that was simply left alone.
            each->SetMassFlowRate(-1.0);
        }
        auto* imported = new CGroupObj;
        imported->SetName(QStringLiteral("Imp geometry"));
        interior->AddChild(fx::RefPtr<CNodeObj>(imported));
        res = static_cast<CProps_RES*>(AddComp(interior, kKindRES, "res", {1, 1, 1}, {0.04, 0.02, 0.01})->GetProps());
        res->SetModelGeneration(0);
        res->SetBodyConductivity(2.0);
        vent = static_cast<CProps_EVT*>(AddComp(interior, kKindEVT, "vent", {1, 1, 1}, {0.2, 0.2, 0})->GetProps());
        // An absolute pressure, 50 above ambient. Row 6 takes the ambient off, and the 50.0 that
        // is left is how Applied() knows it ran.
        vent->GetGaugePressure().SetConstant(ambient + 50.0);
        fan = static_cast<CProps_FAN*>(AddComp(interior, kKindFAN, "fan", {1, 1, 1}, {0.1, 0.1, 0})->GetProps());
        fan->SetFlowSpec(CProps_FANx::kFlowRate);
        // A tilted direction of unit length (0.36 + 0.64 = 1), so that row 7 has something to
        // correct in the flow rate.
        fan->SetFlowDirection({0, 0.6, 0.8});
        fan->GetFlowRate().SetConstant(2.0);
        block = AddComp(interior, kKindSBL, "block", {1, 1, 1}, {0.1, 0.2, 0.3});
        auto* sbl = static_cast<CProps_SBL*>(block->GetProps());
        sbl->SetThermalModel(2);
        sbl->SetThermalResistance(0.5);
    }

    // The rows that took effect, by their number in the table of rows.
    std::set<int> Applied(const CRecordingImported& imported) const
    {
        // The rows are not observed directly. Each is inferred from the one value it changes, so
        // every object must start with a value that its row can't leave as it was.
        std::set<int> rows;
        if (!fsr->IsConvertedToMass() && !componentsFsr->IsConvertedToMass())
            rows.insert(2);
        if (imported.rebuilt.contains(QStringLiteral("Imp geometry")))
            rows.insert(4);
        if (res->GetModelGeneration() == 3)
            rows.insert(5);
        if (vent->GetGaugePressure().GetValue() == 50.0)
            rows.insert(6);
        // Only the departure from 2.0 is asked for, not the new rate.
        if (fan->GetFlowRate().GetValue() != 2.0)
            rows.insert(7);
        if (block->GetKindIndex() == kKindCPL)
            rows.insert(9);
        return rows;
    }

    CProps_FSR* fsr = nullptr;
    CProps_FSR* componentsFsr = nullptr;
    CProps_RES* res = nullptr;
    CProps_EVT* vent = nullptr;
    CProps_FAN* fan = nullptr;
    // Kept as the component and not as its properties, because row 9 changes the kind of the
    // component, and the properties may not survive that.
    CCompObj* block = nullptr;
};

} // namespace

TEST_F(DocUpdates, TheLoadedModelIsUpgradedForTheVersionOfItsFile)
{
    CRecordingImported imported;
    TServiceScope<IImportedObjectServices> scope(&imported);
    const struct
    {
        uint32_t version;
        std::set<int> rows;
    } cases[] = {
        {0x02000007, {2, 4, 5, 6, 7, 9}},
        {0x0D000000, {4, 5, 6, 7, 9}},
        // Files of this program: only solid blocks in cold-plate mode, which can't convert twice.
        {app.GetProgramVersion(), {9}},
        {0x10010000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "file version 0x" << c.version);
        // Each case needs untouched objects, since an upgraded model would already show the
        // results that Applied() looks for.
        doc.InitNewDocument();
        imported.rebuilt.clear();
        // Read after the new project is made, as the settings belong to it, and before the
        // objects, whose vent pressure is built on this value.
        const double ambient = doc.GetGlobalSettings()->m_dRefPressure;
        const double density = doc.GetGlobalSettings()->GetFluidDensity();
        TUpgradeObjects objects(Interior(), doc.GetComponentsRoot(), ambient);
        // This has to follow InitNewDocument, which sets the file version back to that of the
        // program.
        doc.SetFileVersion(c.version);
        // Reset, so that the flag found below was set by the upgrade. It is expected in the last
        // case too, where no row applies.
        doc.SetBackupPending(false);
        listener.heard.clear();

        doc.UpgradeLoadedModel();

        EXPECT_EQ(objects.Applied(imported), c.rows);
        if (c.rows.count(2)) {
            EXPECT_DOUBLE_EQ(objects.fsr->GetMassFlowRate(), 2.0 * density);
        }
        // One broadcast tells that the document was replaced.
        EXPECT_EQ(Hints(), std::vector<uint32_t>{kHintDocReplaced});
        EXPECT_TRUE(doc.IsReady());
        EXPECT_TRUE(doc.IsBackupPending());
    }
}

TEST_F(DocUpdates, ANewProjectAfterAnOldFileRunsNoUpdaterOfThatFile)
{
    doc.SetFileVersion(0x02000007); // as the loader leaves it after an old file
    // The new project must drop the old version. If it stayed, the new model would be treated as
    // one loaded from that file.
    doc.InitNewDocument();
    EXPECT_EQ(doc.GetFileVersion(), doc.GetProgramVersion());
    // The room sides keep the gauge pressures that a room is made with.
    CPackageObj made;
    // A package made apart from the document serves as the reference. Its room has another size,
    // but only the pressures of its sides are compared.
    made.CreateRoom({1, 1, 1});
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            auto pressureOf = [&](const CPackageObj& package) {
                // The cast gives null when a side stores no vent properties or another type; such
                // a side is reported as -1.0.
                auto* vent = dynamic_cast<CProps_EVT*>(package.GetEnclosure()->GetSide(axis, side)->FindStoredProps(kKindEVT));
                return vent ? vent->GetGaugePressure().GetValue() : -1.0;
            };
            EXPECT_EQ(pressureOf(*Package()), pressureOf(made)) << axis << side;
        }
}
