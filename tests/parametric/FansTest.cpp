// The cross-flow fan and the axial fan: their parts from the defaults, the panels a build leaves
// out, the minimum sizes, the in-place resizes axis by axis against a fresh build, and their
// archive forms against exact bytes.
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_PLT.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/PartBoxes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>


namespace {

// Builds a fan from the defaults without a document and, when an edit is given, writes into its
// layout and rebuilds. The rebuild is needed because an edit changes numbers in the layout only;
// the child parts still show the defaults until then. The edit is a plain function pointer, so a
// lambda passed here cannot capture.
fx::RefPtr<CCrossflowFanObj> MakeCrossflow(void (*edit)(CCrossflowFanLayout&) = nullptr)
{
    auto fan = fx::MakeRef<CCrossflowFanObj>();
    fan->ResetToDefaults(nullptr);
    if (edit) {
        edit(*fan->LayoutForWriteAs<CCrossflowFanLayout>());
        fan->Rebuild();
    }
    return fan;
}

// Builds an axial fan with the given hub diameter and shroud depth over the defaults. Unlike
// MakeCrossflow it always rebuilds. A size of 0 means that the part is not made, so a call without
// arguments gives a fan with its face alone.
fx::RefPtr<CFanHubShroudObj> MakeAxial(double hub = 0, double shroud = 0)
{
    auto fan = fx::MakeRef<CFanHubShroudObj>();
    fan->ResetToDefaults(nullptr);
    fan->LayoutForWriteAs<CFanHubShroudLayout>()->hubDiameter = hub;
    fan->LayoutForWriteAs<CFanHubShroudLayout>()->shroudDepth = shroud;
    fan->Rebuild();
    return fan;
}

} // namespace

// Pins down the default 0.3 x 0.1 x 0.1 fan part by part, then the values derived from its layout:
// minimum sizes, name, icon and size.
TEST(CrossflowFan, DefaultsMakeTheFanSidesAndPanelsWithTheTopLeftOpen)
{
    auto fan = MakeCrossflow();
    const CCrossflowFanLayout& layout = *fan->GetCrossflowLayout();
    // Boxes read low corner, then high corner. The side panels are 0.02 and 0.01 thick, so the
    // parts between them run from x 0.02 to 0.29. The fan face covers y 0 to 0.05 of the plane z
    // 0.1 and the front panel the remaining 0.05 to 0.1. No top panel is listed. The order counts,
    // as parts are compared by index.
    const std::vector<std::pair<std::string, TBox3d>> expected = {
        {"Fan", {0.02, 0, 0.1, 0.29, 0.05, 0.1}},
        {"Sidepanel-Left", {0, 0, 0, 0.02, 0.1, 0.1}},
        {"Sidepanel-Right", {0.29, 0, 0, 0.3, 0.1, 0.1}},
        {"Frontpanel", {0.02, 0.05, 0.1, 0.29, 0.1, 0.1}},
        {"Backpanel", {0.02, 0, 0, 0.29, 0.1, 0}},
        {"Bottompanel", {0.02, 0, 0, 0.29, 0, 0.1}},
    };
    const auto parts = PartBoxes(*fan);
    // Must stop the test on a mismatch, since the loop below indexes expected by the number of
    // parts found.
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].first, expected[i].first);
        ExpectPartBox(parts[i].second, expected[i].second, expected[i].first);
    }
    EXPECT_EQ(layout.topOmitted, 1);
    EXPECT_EQ(layout.frontOmitted, 0);
    EXPECT_EQ(layout.backOmitted, 0);
    // Compares pointers: the fan face uses the layout's own properties object, not an equal copy.
    EXPECT_EQ(fan->GetChildAt(0)->AsCompObj()->GetProps(), layout.fanProps.Get());
    EXPECT_EQ(fan->GetChildAt(1)->AsCompObj()->GetShapeIndex(), kShapeBox);
    EXPECT_EQ(fan->GetChildAt(3)->AsCompObj()->GetKindIndex(), kKindPLT);
    double x = 0, y = 0, z = 0;
    // 0.031 is the two side panels, 0.02 + 0.01, plus 0.001, and 0.051 is the face's height of
    // 0.05 plus 0.001. In depth just the 0.001 remains.
    ASSERT_TRUE(layout.GetMinimumSizes(x, y, z));
    EXPECT_NEAR(x, 0.031, 1e-15);
    EXPECT_NEAR(y, 0.051, 1e-15);
    EXPECT_NEAR(z, 0.001, 1e-15);
    EXPECT_EQ(fan->GetKindNameId(), 1460);
    EXPECT_EQ(fan->GetIconIndex(), 44);
    // Marking the fan properties as failed changes the icon from 44 to 64 without a rebuild, so
    // the normal icon has to be checked before this line.
    static_cast<CProps_FANx*>(layout.fanProps.Get())->SetFailed(true);
    EXPECT_EQ(fan->GetIconIndex(), 64);
    EXPECT_TRUE(fan->HasLiveLayout());
    // Even a negative or zero size passes here; the minimum sizes take effect in SetSize instead,
    // as the skipped axes in a later test show.
    EXPECT_TRUE(fan->IsSizeValid(-1, 0, 0));
    EXPECT_NEAR(fan->GetSize().x, 0.3, 1e-12);
}

// Checks that a panel's omitted flag and its absence from the tree go together: a flag of 1 means
// that no child of that name exists.
TEST(CrossflowFan, PanelsWithinTheToleranceAreLeftOutAndTheirFlagsSet)
{
    struct Case
    {
        const char* what;
        double L9, L8, L7;
        int32_t top, front, back;
    };
    const Case cases[] = {
        {"top made", 0.05, 0, 0, 0, 0, 0},
        {"front inlet over the face", 0.1, 0.05, 0, 1, 1, 0},
        {"back inlet over the face", 0.1, 0, 0.1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        auto fan = MakeCrossflow();
        // This reference is held across the rebuild, so the checks below see the flags that
        // Rebuild wrote back into the same layout object.
        CCrossflowFanLayout& layout = *fan->LayoutForWriteAs<CCrossflowFanLayout>();
        layout.L9 = c.L9, layout.L8 = c.L8, layout.L7 = c.L7;
        fan->Rebuild();
        EXPECT_EQ(layout.topOmitted, c.top) << c.what;
        EXPECT_EQ(layout.frontOmitted, c.front) << c.what;
        EXPECT_EQ(layout.backOmitted, c.back) << c.what;
        EXPECT_EQ(fan->FindChildByName("Toppanel") != nullptr, !c.top) << c.what;
        EXPECT_EQ(fan->FindChildByName("Frontpanel") != nullptr, !c.front) << c.what;
        EXPECT_EQ(fan->FindChildByName("Backpanel") != nullptr, !c.back) << c.what;
    }
    auto top = MakeCrossflow([](CCrossflowFanLayout& l) { l.L9 = 0.04; });
    // A top panel that is made is flat: it lies at y 0.1 with no height and spans x 0.02 to 0.29
    // between the side panels.
    ExpectPartBox(BoxInAncestor(*top->FindChildByName("Toppanel"), *top), {0.02, 0.1, 0.04, 0.29, 0.1, 0.1}, "top");
}

// Resizes an existing fan and compares it with one built anew, so the in-place path may not drift
// from the normal build. Cases change one axis at a time, with and without the panels that the
// axis would stretch, and the last changes all three.
TEST(CrossflowFan, EachAxisOfTheResizeGivesWhatAFreshBuildGivesAndKeepsTheLooks)
{
    struct Case
    {
        const char* what;
        void (*edit)(CCrossflowFanLayout&);
        TPoint3d size;
    };
    // Leaves the layout as it is, which means an open top: the defaults set topOmitted. The cases
    // with a top need withTop for that reason.
    const auto defaults = [](CCrossflowFanLayout&) {};
    const auto withTop = [](CCrossflowFanLayout& l) { l.L9 = 0.05; };
    const auto openFront = [](CCrossflowFanLayout& l) { l.L8 = 0.05; };
    const auto openBack = [](CCrossflowFanLayout& l) { l.L7 = 0.1; };
    const Case cases[] = {
        {"longer", defaults, {0.4, 0.1, 0.1}},   {"shorter", withTop, {0.2, 0.1, 0.1}},
        {"higher", defaults, {0.3, 0.15, 0.1}},  {"higher with a top", withTop, {0.3, 0.15, 0.1}},
        {"higher, front open", openFront, {0.3, 0.2, 0.1}}, {"higher, back open", openBack, {0.3, 0.2, 0.1}},
        {"deeper, top open", defaults, {0.3, 0.1, 0.2}},    {"deeper with a top", withTop, {0.3, 0.1, 0.2}},
        {"all three", withTop, {0.5, 0.3, 0.07}},
    };
    for (const Case& c : cases) {
        auto fan = MakeCrossflow(c.edit);
        // The look is attached to one panel before the resize and its pointer is compared
        // afterwards. A resize that replaced the panel with a newly built one would lose it,
        // although the boxes might still match.
        auto* look = new CVisualProps(0xABCDEF);
        fan->FindChildByName("Bottompanel")->AsCompObj()->SetVisualProps(look);
        fan->SetSize(c.size.x, c.size.y, c.size.z);
        const TPoint3d stored = fan->GetCrossflowLayout()->size;
        // Exact comparison: the layout must store the size asked for, not one summed up again from
        // the parts with rounding.
        EXPECT_EQ(stored.x, c.size.x) << c.what;
        EXPECT_EQ(stored.y, c.size.y) << c.what;
        EXPECT_EQ(stored.z, c.size.z) << c.what;
        EXPECT_EQ(fan->FindChildByName("Bottompanel")->AsCompObj()->GetVisualProps(), look) << c.what;
        CCrossflowFanObj fresh;
        ExpectLikeAFreshBuild(*fan, fresh, c.what);
    }
}

// Shows the order in which SetSize works, x then y then z, and how far it gets when an axis cannot
// be done.
TEST(CrossflowFan, TheResizeSkipsAxesBelowTheMinimumAndStopsAtAMissingSideBlock)
{
    auto fan = MakeCrossflow();
    fan->SetSize(0.02, 0.04, 0.2); // x below 0.031 and y below 0.051 stay
    // The two axes that are too small are skipped one by one; they do not stop z, which still goes
    // from 0.1 to 0.2.
    EXPECT_EQ(fan->GetCrossflowLayout()->size, (TPoint3d{0.3, 0.1, 0.2}));

    auto noRight = MakeCrossflow();
    noRight->RemoveChild(noRight->FindChildByName("Sidepanel-Right"));
    noRight->SetSize(0.4, 0.2, 0.2);
    // Without the right panel the x step fails first, so y and z are not tried and the whole size
    // stays.
    EXPECT_EQ(noRight->GetCrossflowLayout()->size, (TPoint3d{0.3, 0.1, 0.1}));

    auto noLeft = MakeCrossflow();
    noLeft->RemoveChild(noLeft->FindChildByName("Sidepanel-Left"));
    noLeft->SetSize(0.4, 0.2, 0.2);
    // Without the left panel the x step still succeeds and stores 0.4. The y step then stops the
    // resize, so z keeps 0.1 as well.
    EXPECT_EQ(noLeft->GetCrossflowLayout()->size, (TPoint3d{0.4, 0.1, 0.1}));
}

// Covers the axial fan without and with its optional parts, and the minimum size that follows from
// the hub.
TEST(AxialFan, DefaultsGiveOneFanFaceAndTheShroudAndHubFollowTheirSizes)
{
    auto plain = MakeAxial();
    ASSERT_EQ(plain->GetChildCount(), 1);
    EXPECT_EQ(plain->GetChildAt(0)->GetName(), "Fan");
    EXPECT_EQ(plain->GetChildAt(0)->AsCompObj()->GetProps(), plain->GetFanLayout()->fanProps.Get());
    ExpectPartBox(BoxInAncestor(*plain->GetChildAt(0), *plain), {0, 0, 0, 0.1, 0.1, 0}, "fan");
    EXPECT_EQ(plain->GetKindNameId(), 1457);
    EXPECT_EQ(plain->GetIconIndex(), 43);
    EXPECT_TRUE(plain->GetLayout()->IsSizeEditable(0));
    EXPECT_TRUE(plain->GetLayout()->IsSizeEditable(1));
    // The fan is flat, so its third size cannot be edited; the depth of the shroud is a separate
    // value of the layout.
    EXPECT_FALSE(plain->GetLayout()->IsSizeEditable(2));

    auto full = MakeAxial(0.02, 0.04);
    // The shroud depth of 0.04 is split evenly about the fan's plane, giving z -0.02 to 0.02. The
    // hub of diameter 0.02 sits at the centre of the 0.1 square: 0.05 - 0.01 = 0.04 to 0.06.
    const std::vector<std::pair<std::string, TBox3d>> expected = {
        {"Fan", {0, 0, 0, 0.1, 0.1, 0}},
        {"x-min", {0, 0, -0.02, 0, 0.1, 0.02}},
        {"x-max", {0.1, 0, -0.02, 0.1, 0.1, 0.02}},
        {"y-min", {0, 0, -0.02, 0.1, 0, 0.02}},
        {"y-max", {0, 0.1, -0.02, 0.1, 0.1, 0.02}},
        {"Hub", {0.04, 0.04, 0, 0.06, 0.06, 0}},
    };
    const auto parts = PartBoxes(*full);
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].first, expected[i].first);
        ExpectPartBox(parts[i].second, expected[i].second, expected[i].first);
    }
    // Six parts but three children: the four walls lie together in the Shroud group, and PartBoxes
    // lists them singly.
    ASSERT_EQ(full->GetChildCount(), 3);
    EXPECT_EQ(full->GetChildAt(1)->GetName(), "Shroud");
    EXPECT_EQ(full->GetChildAt(2)->AsCompObj()->GetShapeIndex(), kShapeDisk);
    EXPECT_EQ(full->GetChildAt(2)->AsCompObj()->GetProps(), full->GetFanLayout()->hubProps.Get());

    struct Minimum
    {
        double hub, expected;
    };
    for (const Minimum m : {Minimum{0, 0.001}, Minimum{0.03, 0.03}, Minimum{0.0005, 0.001}}) {
        // z starts at 1 so that the expected 0 shows that the call wrote it.
        double x = 0, y = 0, z = 1;
        ASSERT_TRUE(MakeAxial(m.hub)->GetLayout()->GetMinimumSizes(x, y, z));
        // The minimum is the larger of the hub diameter and 0.001, so a hub of 0.0005 does not
        // lower it.
        EXPECT_EQ(x, m.expected);
        EXPECT_EQ(y, m.expected);
        EXPECT_EQ(z, 0);
    }
}

TEST(AxialFan, EachAxisOfTheResizeGivesAFreshBuildsPartsWithTheHubKeptCentred)
{
    struct Case
    {
        const char* what;
        double hub, shroud;
        TPoint3d size;
        TPoint2d stored;
    };
    // The z of 5 in the first case is ignored. A width of 0.01 is under the hub's 0.02 and is
    // skipped, while the height of 0.3 in the same call is taken, so each axis is judged by
    // itself.
    const Case cases[] = {
        {"wider", 0.02, 0.04, {0.2, 0.1, 5}, {0.2, 0.1}},
        {"higher", 0.02, 0.04, {0.1, 0.15, 0}, {0.1, 0.15}},
        {"narrower and lower", 0.02, 0.04, {0.05, 0.03, 0}, {0.05, 0.03}},
        {"below the hub stays", 0.02, 0, {0.01, 0.3, 0}, {0.1, 0.3}},
        {"no shroud nor hub", 0, 0, {0.3, 0.2, 0}, {0.3, 0.2}},
    };
    for (const Case& c : cases) {
        auto fan = MakeAxial(c.hub, c.shroud);
        fan->SetSize(c.size.x, c.size.y, c.size.z);
        EXPECT_EQ(fan->GetFanLayout()->size.x, c.stored.x) << c.what;
        EXPECT_EQ(fan->GetFanLayout()->size.y, c.stored.y) << c.what;
        CFanHubShroudObj fresh;
        ExpectLikeAFreshBuild(*fan, fresh, c.what);
    }
    // A missing far wall stops at its axis; the axis before keeps its change.
    auto noXMax = MakeAxial(0.02, 0.04);
    // The wall must be removed before SetSize is called, as the resize looks for it in the tree. x
    // comes first, so without x-max neither axis changes.
    CGroupObj* shroud = noXMax->FindChildByName("Shroud")->AsGroupObj();
    shroud->RemoveChild(shroud->FindChildByName("x-max"));
    noXMax->SetSize(0.2, 0.2, 0);
    EXPECT_EQ(noXMax->GetFanLayout()->size.x, 0.1);
    EXPECT_EQ(noXMax->GetFanLayout()->size.y, 0.1);
    auto noYMax = MakeAxial(0.02, 0.04);
    shroud = noYMax->FindChildByName("Shroud")->AsGroupObj();
    shroud->RemoveChild(shroud->FindChildByName("y-max"));
    noYMax->SetSize(0.2, 0.2, 0);
    EXPECT_EQ(noYMax->GetFanLayout()->size.x, 0.2);
    EXPECT_EQ(noYMax->GetFanLayout()->size.y, 0.1);
    // The x step moved the hub to the new centre, 0.1 - 0.01 = 0.09 to 0.11; in y it stays about
    // 0.05.
    ExpectPartBox(BoxInAncestor(*noYMax->FindChildByName("Hub"), *noYMax), {0.09, 0.04, 0, 0.11, 0.06, 0}, "hub");
}

// Compares each part's size with the limit. The hub goes by its diameter. The shroud does not go
// by its depth: at a limit of 0.05 a depth of 0.04 keeps its radiation, and it loses it at 0.2,
// above the 0.1 of the fan's sides.
TEST(AxialFan, RadiationIsSwitchedOffForTheShroudAndTheHubEachByItsOwnRule)
{
    struct Case
    {
        const char* what;
        double hub, shroud, limit;
        bool can, shroudOff, hubOff;
    };
    const Case cases[] = {
        {"larger than everything", 0.02, 0.04, 0.2, true, true, true},
        {"only above the hub", 0.02, 0.04, 0.05, true, false, true},
        {"below both", 0.02, 0.04, 0.01, false, false, false},
        {"no shroud", 0.02, 0, 0.2, true, false, true},
    };
    for (const Case& c : cases) {
        auto fan = MakeAxial(c.hub, c.shroud);
        CFanHubShroudLayout& layout = *fan->LayoutForWriteAs<CFanHubShroudLayout>();
        // Asked before the switch-off below. In these cases it is true as soon as one of the two
        // parts would be switched off.
        EXPECT_EQ(layout.CanDisableRadiation(c.limit), c.can) << c.what;
        layout.DisableRadiationIfSmall(c.limit);
        EXPECT_EQ(!static_cast<CProps_PLT*>(layout.shroudProps.Get())->IsEmissivityEnabled(), c.shroudOff) << c.what;
        EXPECT_EQ(!static_cast<CProps_PLT*>(layout.hubProps.Get())->IsEmissivityEnabled(), c.hubOff) << c.what;
    }
}

// Checks the stored form of both layouts against bytes written out by hand, in both directions,
// then inputs that must be refused. The layouts come straight from their constructors, without
// ResetToDefaults.
TEST(FansArchive, LayoutsAgainstExactBytesAndDamagedInputs)
{
    CCrossflowFanLayout crossflow;
    const Bytes crossflowBytes = Bytes()
                                     .newClass(0, "CCrossflowFanLayout")
                                     .newClass(0, "CObjLayout")
                                     .u16(0).u16(0).u16(0)
                                     .f64(0.3).f64(0.1).f64(0.1)
                                     .f64(0.01).f64(0.05).f64(0.05).f64(0.1).f64(0).f64(0)
                                     .i32(1).i32(0).i32(0);
    crossflow.L7 = 0;
    EXPECT_EQ(Hex(WriteAll(&crossflow)), Hex(crossflowBytes));
    auto readCrossflow = ReadAll<CCrossflowFanLayout>(crossflowBytes);
    ASSERT_TRUE(readCrossflow);
    EXPECT_TRUE(readCrossflow->IsEqual(crossflow));

    CFanHubShroudLayout axial;
    // Four different values, so two fields stored in the wrong order would show in the bytes.
    axial.size = {0.1, 0.2};
    axial.hubDiameter = 0.03;
    axial.shroudDepth = 0.04;
    const Bytes axialBytes = Bytes()
                                 .newClass(0, "CFanHubShroudLayout")
                                 .newClass(0, "CObjLayout")
                                 .u16(0).u16(0).u16(0)
                                 .f64(0.1).f64(0.2).f64(0.03).f64(0.04);
    EXPECT_EQ(Hex(WriteAll(&axial)), Hex(axialBytes));
    auto readAxial = ReadAll<CFanHubShroudLayout>(axialBytes);
    ASSERT_TRUE(readAxial);
    EXPECT_TRUE(readAxial->IsEqual(axial));

    // The layouts are stored with schema 0, so a schema of 1 is newer than the reader knows. In
    // the last input a class that is no layout stands where the base is expected.
    const TDamagedInput inputs[] = {
        {"cross-flow schema 1", Bytes().newClass(1, "CCrossflowFanLayout"), CArchiveException::badSchema},
        {"axial schema 1", Bytes().newClass(1, "CFanHubShroudLayout"), CArchiveException::badSchema},
        {"a node for the base", Bytes().newClass(0, "CFanHubShroudLayout").newClass(3, "CNodeObj"),
         CArchiveException::badClass},
    };
    // Reads through the base class, so the stream itself names the layout to create. The reference
    // pointer releases the result when a read succeeds.
    const auto read = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, read);
    ExpectEveryCutEndsEarly(crossflowBytes, read);
    ExpectEveryCutEndsEarly(axialBytes, read);
}

// Loads a stored fan of each type and stores it again; equal bytes show that nothing was lost or
// added on the way.
TEST(FansArchive, StoreLoadStoreGivesTheSameFansAndBytes)
{
    const fx::RefPtr<CParametricObj> fans[] = {MakeCrossflow([](CCrossflowFanLayout& l) { l.L9 = 0.05; }),
                                               MakeAxial(0.02, 0.04)};
    for (const fx::RefPtr<CParametricObj>& fan : fans) {
        const QByteArray first = WriteAll(fan.Get());
        auto read = ReadAll<CParametricObj>(first);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), fan->GetRuntimeClass());
        EXPECT_TRUE(read->GetLayout()->IsEqual(*fan->GetLayout()));
        EXPECT_TRUE(NodeTreesEqual(read.Get(), fan.Get()));
        EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));
        // The fan face shares the read layout's fan properties again.
        const CObjLayout* layout = read->GetLayout();
        // The list holds two kinds of fan, so a layout that is not the axial one must be the
        // cross-flow one.
        const CModelProps* fanProps = dynamic_cast<const CFanHubShroudLayout*>(layout)
                                          ? static_cast<const CFanHubShroudLayout*>(layout)->fanProps.Get()
                                          : static_cast<const CCrossflowFanLayout*>(layout)->fanProps.Get();
        // Compares pointers, because a copy with equal values would pass the tree comparison but
        // no longer follow changes made through the layout.
        EXPECT_EQ(read->GetChildAt(0)->AsCompObj()->GetProps(), fanProps);
    }
}
