// What the parametric objects answer through the service slots: the insert commands of the
// document with Undo, the load-time upgrade's questions, the radiation update and the heat-sink
// grid values.
#include "document/EditingTestSupport.h"

#include "document/LoadTimeUpdaters.h"
#include "document/LoadTimeUpgradeServices.h"
#include "document/ModelUpdates.h"
#include "document/ObjectServices.h"
#include "grid/GridLayoutServices.h"
#include "model/services/UiOperations.h"
#include "parametric/BlowerObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/LedObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/RadialHeatSinkObj.h"
#include "parametric/TestLayout.h"
#include "solver/ZelExport.h"

#include <gtest/gtest.h>

#include <QtCore/QObject>

using namespace fxtest;

namespace {

// Adds nothing to EditingTest but a suite name of its own; the document the tests edit comes from
// there.
class ParametricCommands : public EditingTest
{
};

} // namespace

// A command leaves its new object as the current node, which is how the test gets hold of it. Each
// round ends with Undo, so the next command starts from the same interior; the object must not be
// used after that, as Undo has taken it out.
TEST_F(ParametricCommands, EachInsertCommandPlacesItsObjectWithItsDefaultsAndUndoTakesItOut)
{
    struct Case
    {
        uint32_t command;
        const CRuntimeClass* cls;
        int32_t children;
        int32_t kindNameId;
        // Stands for the rows that leave it out; the blower alone sets it to false.
        bool liveLayout = true;
    };
    // Commands 32949 and 32950 make the same class with the same number of children. They are told
    // apart by the kind name alone, 671 against 1321, so the class is not enough to name the
    // object.
    const Case cases[] = {
        {32837, RUNTIME_CLASS(CHollowBoxObj), 6, 672},
        {32949, RUNTIME_CLASS(CHeatSinkPinsObj), 2, 671},
        {32950, RUNTIME_CLASS(CHeatSinkPinsObj), 2, 1321},
        {32951, RUNTIME_CLASS(CRadialHeatSinkObj), 12, 1320},
        {32828, RUNTIME_CLASS(CFanHubShroudObj), 1, 1457},
        {32993, RUNTIME_CLASS(CCrossflowFanObj), 6, 1460},
        {33065, RUNTIME_CLASS(CBlowerObj), 12, 666, false},
        {32836, RUNTIME_CLASS(CCompArrayObj), 4, 667},
        {33046, RUNTIME_CLASS(CLedObj), 1, 1697},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(State(c.command).enabled) << c.command;
        const int32_t before = Interior()->GetChildCount();
        ASSERT_TRUE(Run(c.command)) << c.command;
        CNodeObj* made = doc.GetCurrentNode();
        ASSERT_TRUE(made && made->IsKindOf(c.cls)) << c.command;
        EXPECT_EQ(made->AsGroupObj()->GetChildCount(), c.children) << c.command;
        EXPECT_EQ(made->GetKindNameId(), c.kindNameId) << c.command;
        EXPECT_FALSE(made->GetName().isEmpty()) << c.command;
        EXPECT_EQ(made->AsParametricObj()->HasLiveLayout(), c.liveLayout) << c.command;
        EXPECT_EQ(Interior()->GetChildCount(), before + 1) << c.command;
        ASSERT_TRUE(doc.CanUndo()) << c.command;
        doc.OnEditUndo();
        EXPECT_EQ(Interior()->GetChildCount(), before) << c.command;
    }
}

TEST_F(ParametricCommands, ObjectsArrayOnABlockThenCancelGivesTheBlockBack)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "Block", {0.3, 0.2, 0.1});
    // The turn makes the block's frame more than a translation, so the comparison of whole frames
    // at the end of each round would notice an orientation that was lost on the way through the
    // array.
    block->GetFrame().map = QuarterTurnMap(2, 1);
    const NodeFrame blockFrame = block->GetFrame();
    const TPoint3d blockSize = block->GetSize();
    QObject* dialog = nullptr;
    // While this scope lives, the request for a properties dialog is answered with a plain
    // QObject, so no window is needed. The test owns that object and deletes it after each round,
    // once the interactive edit has ended.
    const CUiOperationScope props(RUNTIME_CLASS(CGroupObj), EUiOperation::CreatePropsDialog,
                                  [&dialog](CObject&, const TUiArgs&) {
                                      dialog = new QObject;
                                      return TUiResult{true, 1, -1, dialog};
                                  });
    // First the edit is kept, then cancelled. Keeping leaves the block inside the array, so that
    // round has to unwrap it by hand before the second can start from the same state.
    for (bool keep : {true, false}) {
        doc.SetCurrentNode(block, false, true, true);
        ASSERT_TRUE(State(32948).enabled);
        ASSERT_TRUE(Run(32948));
        auto* array = dynamic_cast<CObjArrayObj*>(doc.GetCurrentNode());
        ASSERT_TRUE(array);
        EXPECT_EQ(array->GetSource(), block);
        // The array takes over the block's position and the block moves to the array's origin, so
        // the source stays where it was in the model.
        EXPECT_EQ(array->GetFrame().translation, blockFrame.translation);
        EXPECT_EQ(block->GetFrame().translation, (TPoint3d{}));
        EXPECT_EQ(array->GetChildCount(), 4);
        EXPECT_EQ(array->GetName(), "Block");
        EXPECT_TRUE(doc.IsCreatingObject());
        doc.EndInteractiveEdit(keep);
        delete dialog;
        if (keep) {
            EXPECT_EQ(array->GetParent(), Interior());
            // Give the block back for the Cancel round.
            const fx::RefPtr<CNodeObj> held(array);
            // UnwrapArray returns the block, and ReplaceChild then puts it at the array's place in
            // the interior. The reference in held keeps the array alive until both are done, even
            // though the tree lets go of it.
            fx::RefPtr<CNodeObj> back = TDocObjectServicesSlot::Get()->UnwrapArray(doc, *array);
            ASSERT_EQ(back.Get(), block);
            (void)Interior()->ReplaceChild(Interior()->IndexOfChild(array), back.Get());
        } else {
            // The array pointer is not used on this path, because a cancelled edit takes the array
            // out again. One child in the interior shows that nothing was left behind.
            EXPECT_EQ(block->GetParent(), Interior());
            EXPECT_EQ(Interior()->GetChildCount(), 1);
        }
        EXPECT_EQ(block->GetFrame(), blockFrame);
        EXPECT_EQ(block->GetSize(), blockSize);
    }
}

TEST_F(ParametricCommands, AnOldComponentsArrayOfAKindNoLongerArrayedBecomesAnAssemblyOnLoad)
{
    auto* array = new CCompArrayObj;
    array->ResetToDefaults(&doc);
    array->SetName("pipes");
    Interior()->AddChild(fx::RefPtr<CNodeObj>(array));
    // The mark is written straight into the layout, as a loaded file would bring it, and leaves
    // the four children in place.
    array->LayoutForWriteAs<CCompArrayLayout>()->invalid = 1;
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    EXPECT_TRUE(upgrade->IsInvalidParametricObj(array));
    // One below the limit, so the model counts as old enough for this conversion.
    doc.SetFileVersion(fx::upgrade::kInvalidParametricBefore - 1);
    doc.UpgradeLoadedModel();
    // Looked up by name because the conversion puts another object in the array's place; the old
    // pointer may no longer be valid. The name and the four children have to carry over.
    CNodeObj* assembly = FindNamedNode(Interior(), QStringLiteral("pipes"));
    ASSERT_TRUE(assembly);
    EXPECT_EQ(assembly->AsParametricObj(), nullptr);
    EXPECT_EQ(assembly->AsGroupObj()->GetChildCount(), 4);
}

// The objects are only constructed, without defaults or a document, so the answers have to come
// from their class. For the box the services give the neutral answers: false, and -1 for the
// placement.
TEST(ParametricServices, TheDocumentLearnsWhichObjectsStartAtTheOriginAndNothingElseIsClaimed)
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    ASSERT_TRUE(services);
    CHeatSinkPinsObj pins;
    CRadialHeatSinkObj radial;
    CHollowBoxObj box;
    CCompArrayObj array;
    EXPECT_TRUE(services->StartsAtOrigin(pins));
    EXPECT_TRUE(services->StartsAtOrigin(radial));
    EXPECT_TRUE(services->StartsAtOrigin(array));
    EXPECT_FALSE(services->StartsAtOrigin(box));
    EXPECT_TRUE(services->CanCreate(32948));
    CLedObj led;
    EXPECT_TRUE(services->HasLocalTriad(led));
    EXPECT_FALSE(services->HasLocalTriad(box));
    EXPECT_EQ(services->GetEquipmentPlacement(box), -1);
}

TEST(ParametricServices, TheUpgradeFindsUnconvertibleSinksAndRebuildsCompactOrTaperedBoxFins)
{
    ILoadTimeUpgradeServices* services = TLoadTimeUpgradeSlot::Get();
    ASSERT_TRUE(services);
    CHeatSinkPinsObj sink;
    sink.ResetToDefaults(nullptr);
    EXPECT_FALSE(services->IsInvalidParametricObj(&sink));
    // The answer depends on this one mark in the layout: the same sink was valid with its defaults
    // just before.
    sink.LayoutForWriteAs<CHeatSinkPinsLayout>()->notConvertible = 1;
    EXPECT_TRUE(services->IsInvalidParametricObj(&sink));
    CHollowBoxObj box;
    EXPECT_FALSE(services->IsInvalidParametricObj(&box));

    struct Case
    {
        const char* what;
        int32_t shape, compact, tapered;
        bool rebuilt;
    };
    // Shape 1 is rebuilt when it is compact or tapered. The last two rows each leave out one half
    // of that rule: a compact sink of shape 3, and shape 1 with neither mark.
    const Case cases[] = {
        {"compact boxes", 1, 1, 0, true},
        {"tapered boxes", 1, 0, 1, true},
        {"compact cylinders", 3, 1, 0, false},
        {"plain boxes", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        CHeatSinkPinsObj stored;
        stored.ResetToDefaults(nullptr);
        // Writing to the fields directly leaves the children as they were built, so layout and
        // children disagree, as they would after loading such a file.
        CHeatSinkPinsLayout& layout = *stored.LayoutForWriteAs<CHeatSinkPinsLayout>();
        layout.finShape = c.shape;
        layout.compact = c.compact;
        layout.tapered = c.tapered;
        // A file's children, as stored: still the detailed pins of before.
        const fx::RefPtr<CNodeObj> storedFins(stored.GetChildAt(1));
        services->RebuildCompactHeatsink(&stored);
        // A different pointer proves a rebuild, because storedFins still holds the old child and
        // its address cannot be given to a new one.
        EXPECT_EQ(stored.GetChildAt(1) != storedFins.Get(), c.rebuilt) << c.what;
    }
}

TEST(ParametricServices, TheFansAnswerTheirLayoutFanPropertiesAndTheBlowerIsKnownToTheGrid)
{
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    const IGridLayoutServices* grid = TServiceSlot<IGridLayoutServices>::Get();
    ASSERT_TRUE(upgrade && grid);
    CFanHubShroudObj axial;
    axial.ResetToDefaults(nullptr);
    CCrossflowFanObj crossflow;
    crossflow.ResetToDefaults(nullptr);
    CBlowerObj blower;
    blower.ResetToDefaults(nullptr);
    EXPECT_EQ(upgrade->GetLayoutFanProps(&axial), axial.GetFanLayout()->fanProps.Get());
    EXPECT_EQ(upgrade->GetLayoutFanProps(&crossflow), crossflow.GetCrossflowLayout()->fanProps.Get());
    EXPECT_EQ(upgrade->GetLayoutFanProps(&blower), nullptr); // its fan child carries them
    // Without a layout there are no fan properties to return, and the service has to answer null
    // and not reach through the missing layout.
    axial.SetLayout(nullptr);
    EXPECT_EQ(upgrade->GetLayoutFanProps(&axial), nullptr);

    EXPECT_TRUE(grid->IsBlower(&blower));
    EXPECT_FALSE(grid->IsBlower(&crossflow));
    // The blower's own housing child is not taken for a blower; the question is about the parent
    // object.
    EXPECT_FALSE(grid->IsBlower(blower.GetChildAt(0)));
    EXPECT_TRUE(grid->RendersItself(&blower));
    EXPECT_EQ(grid->GetFacetCount(&blower), blower.GetFacetCount());
    EXPECT_FALSE(grid->RendersItself(&crossflow));

    IRadiationLayoutServices* radiation = TServiceSlot<IRadiationLayoutServices>::Get();
    EXPECT_EQ(radiation->CanDisableRadiation(&crossflow, 1.0), crossflow.GetLayout()->CanDisableRadiation(1.0));
    // The same crossflow fan gives both answers, depending on the length passed in: yes for 1.0
    // and no for 0.2.
    EXPECT_TRUE(radiation->CanDisableRadiation(&crossflow, 1.0));
    EXPECT_FALSE(radiation->CanDisableRadiation(&crossflow, 0.2));
}

TEST(ParametricServices, RadiationGoesThroughTheLayouts)
{
    IRadiationLayoutServices* services = TServiceSlot<IRadiationLayoutServices>::Get();
    ASSERT_TRUE(services);
    CRadialHeatSinkObj radial;
    radial.ResetToDefaults(nullptr);
    // Compared with the layout's own answer, so this line checks that the service passes the
    // question on, whatever the result is.
    EXPECT_EQ(services->CanDisableRadiation(&radial, 0.2), radial.GetLayout()->CanDisableRadiation(0.2));
    EXPECT_FALSE(services->CanDisableRadiation(&radial, 0.05)); // smaller than the sink
}

TEST(ParametricServices, GridValuesOfBothSinkKinds)
{
    const IGridLayoutServices* services = TServiceSlot<IGridLayoutServices>::Get();
    ASSERT_TRUE(services);
    CHeatSinkPinsObj pins;
    pins.SetFinType(1);
    pins.ResetToDefaults(nullptr);
    THeatSinkGridInfo info;
    ASSERT_TRUE(services->GetHeatSinkGridInfo(&pins, info));
    EXPECT_EQ(info.type, THeatSinkGridInfo::kPins);
    EXPECT_EQ(info.finType, 1);
    EXPECT_EQ(info.pitch[0], 0.025);
    EXPECT_EQ(info.pitch[1], 0.025);
    EXPECT_EQ(info.channelCells, 2);
    EXPECT_EQ(info.cellsAlongAxis1, 5);
    EXPECT_EQ(info.cellsAlongAxis2, 4);

    CRadialHeatSinkObj radial;
    radial.ResetToDefaults(nullptr);
    // The same info is filled a second time, so the type has to be overwritten: it still says pins
    // from the call before.
    ASSERT_TRUE(services->GetHeatSinkGridInfo(&radial, info));
    EXPECT_EQ(info.type, THeatSinkGridInfo::kRadial);
    EXPECT_EQ(info.finThickness, 0.006);
    // The gap may be off by rounding in the last digits, so it gets a tolerance of 1e-15 where the
    // other values are compared exactly.
    EXPECT_NEAR(info.finGap, 0.0108, 1e-15);
    EXPECT_EQ(info.radialChannelCells, 2);
    EXPECT_EQ(info.diameterCells[0], 8);

    CHollowBoxObj box;
    EXPECT_FALSE(services->GetHeatSinkGridInfo(&box, info));
    // A sink's child is not a sink itself and gives no grid values, just like an object of another
    // kind.
    EXPECT_FALSE(services->GetHeatSinkGridInfo(pins.GetChildAt(1), info));
}

TEST(ParametricServices, SelfDrawnGeometryReachesTheGridAsTheObjectAnswersIt)
{
    const IGridLayoutServices* services = TServiceSlot<IGridLayoutServices>::Get();
    ASSERT_TRUE(services);
    CTestMeshObj mesh;
    EXPECT_TRUE(services->RendersItself(&mesh));
    EXPECT_EQ(services->GetFacetCount(&mesh), 0); // no facets: no surface either
    TPolygonRecord facet;
    // The 7 here and the fourth vertex of nines below are not needed for a triangle. The facet is
    // compared as a whole afterwards, so the service has to hand the record on unchanged, unused
    // parts included.
    facet.lastVertex = 7; // whatever the leading word holds
    facet.vertices[1] = {1, 0, 0};
    facet.vertices[2] = {0, 1, 0};
    facet.vertices[3] = {9, 9, 9};
    facet.normal = {0, 0, 1};
    mesh.LayoutForWriteAs<CTestMeshLayout>()->facets.Add(facet);
    TSegmentRecord hidden;
    hidden.ends[1] = {1, 1, 1};
    // A segment with its flag set is still counted and returned with the flag, so leaving it out
    // is up to the caller.
    hidden.flag = 1;
    mesh.LayoutForWriteAs<CTestMeshLayout>()->segments.Add(hidden);
    ASSERT_EQ(services->GetFacetCount(&mesh), 1);
    TPolygonRecord read;
    ASSERT_TRUE(services->GetFacet(&mesh, 0, read));
    EXPECT_EQ(read, facet);
    // With one facet, index 1 is the first beyond the end; the segment check below takes -1 for
    // the other side. Both are refused with false.
    EXPECT_FALSE(services->GetFacet(&mesh, 1, read));
    ASSERT_EQ(services->GetSegmentCount(&mesh), 1);
    TSegmentRecord segment;
    ASSERT_TRUE(services->GetSegment(&mesh, 0, segment));
    EXPECT_EQ(segment, hidden);
    EXPECT_FALSE(services->GetSegment(&mesh, -1, segment));

    // A layout of another class gives no geometry; a plain group none at all.
    mesh.SetLayout(new CTestPartsLayout);
    // The new layout has no facets or segments to read, so the object has to check its layout's
    // class before using it as a mesh.
    EXPECT_EQ(services->GetFacetCount(&mesh), 0);
    EXPECT_EQ(services->GetSegmentCount(&mesh), 0);
    CGroupObj plain;
    EXPECT_FALSE(services->RendersItself(&plain));
}

TEST(ParametricServices, TheModelTreeExportKnowsTheHollowBoxAndTheFinHeatSinkByTheirClasses)
{
    // The export finds the code by the class name as text, so renaming one of these classes would
    // drop it to the plain group's code 18.
    EXPECT_EQ(ZelGroupTypeCode(RUNTIME_CLASS(CHollowBoxObj)->m_lpszClassName), 25);
    EXPECT_EQ(ZelGroupTypeCode(RUNTIME_CLASS(CHeatSinkPinsObj)->m_lpszClassName), 26);
    EXPECT_EQ(ZelGroupTypeCode(RUNTIME_CLASS(CRadialHeatSinkObj)->m_lpszClassName), 18); // a plain group's
}
