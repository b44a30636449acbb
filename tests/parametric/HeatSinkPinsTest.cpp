// Rectangular heat sinks: both defaults child by child, stagger, tapered parts, bonded contact
// plates, power splits, the compact model, every parameter type, the resize, and the layout's
// archive forms (the legacy conversion of older schemas) against exact bytes.
#include "parametric/HeatSinkPinsObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "document/EditingTestSupport.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include "parametric/PartBoxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds a sink of the given type, 0 for plate fins and 1 for pins. The type is set before
// ResetToDefaults because the defaults differ by type. The edit then works on a complete default
// layout, and the rebuild brings the children into line with it. If the edited layout cannot be
// built, the children of the defaults remain.
fx::RefPtr<CHeatSinkPinsObj> MakeSink(int32_t finType, const std::function<void(CHeatSinkPinsLayout&)>& edit = {})
{
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    sink->SetFinType(finType);
    sink->ResetToDefaults(nullptr);
    if (edit) {
        edit(*sink->LayoutForWriteAs<CHeatSinkPinsLayout>());
        sink->Rebuild();
    }
    return sink;
}

// Returns a child that must be a group: index 1 holds the fins and index 2, on bonded sinks, the
// contact plates. The index is not checked.
CGroupObj* Group(const CHeatSinkPinsObj& sink, int32_t index)
{
    return sink.GetChildAt(index)->AsGroupObj();
}

// Gives NaN for a part whose properties have no power at all. NaN fails both EXPECT_EQ and
// EXPECT_NEAR, so such a part cannot pass for one with a power of 0.
double PartPower(const CNodeObj* node)
{
    fx::RefPtr<IDependentPropConst> power;
    if (!node->AsCompObj()->GetProps()->GetPowerPropConst(power))
        return std::nan("");
    return power->GetValue();
}

// Sets a constant power in a layout's properties. The ASSERT leaves just this helper when it
// fails, so the calling test goes on, marked as failed.
void SetPower(CModelProps& props, double watts)
{
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(props.GetPowerProp(power));
    power->SetConstant(watts);
}

} // namespace

TEST(HeatSinkPins, PlateFinDefaultsSpanTheBaseExactly)
{
    auto sink = MakeSink(0);
    const CHeatSinkPinsLayout& layout = *sink->GetPinsLayout();
    EXPECT_EQ(layout.pitchWidthwise, 0.025);
    ASSERT_EQ(sink->GetChildCount(), 2);
    EXPECT_EQ(sink->GetGeneratedCount(), 2);
    const CNodeObj* base = sink->GetChildAt(0);
    EXPECT_EQ(base->GetName(), "Base");
    ExpectPartBox(BoxInAncestor(*base, *sink), {0, 0, 0, 0.11, 0.11, 0.02}, "base");
    EXPECT_EQ(base->AsCompObj()->GetProps(), layout.baseProps.Get()); // shared with the layout
    CGroupObj* pins = Group(*sink, 1);
    EXPECT_EQ(pins->GetName(), "Pins");
    // The group starts on top of the base, so the fins' own z begins at 0; BoxInAncestor adds the
    // 0.02 again in the boxes below.
    EXPECT_EQ(pins->GetFrame().translation, TPoint3d({0, 0, 0.02}));
    ASSERT_EQ(pins->GetChildCount(), 5);
    for (int32_t j = 0; j < 5; ++j) {
        const CNodeObj* fin = pins->GetChildAt(j);
        // Names count from 1 while child indices count from 0. The name gives the row in y first,
        // then the column in x.
        EXPECT_EQ(fin->GetName(), QString("pin-y1-x%1").arg(j + 1));
        ExpectPartBox(BoxInAncestor(*fin, *sink), {0.025 * j, 0, 0.02, 0.025 * j + 0.01, 0.11, 0.07}, "fin");
        // Fins of an extruded sink have the base's metal but not its properties object. The power
        // test relies on this: the base carries the power and the fins none.
        EXPECT_NE(fin->AsCompObj()->GetProps(), layout.baseProps.Get());
        // Just the low 16 bits are compared.
        EXPECT_EQ(fin->GetFlags() & 0xFFFF, 0xCDE0u);
    }
    ExpectPartBox(BoxInAncestor(*pins->GetChildAt(4), *sink), {0.1, 0, 0.02, 0.11, 0.11, 0.07}, "last fin at the edge");
    EXPECT_EQ(sink->GetSize(), TPoint3d({0.11, 0.11, 0.07}));
    EXPECT_EQ(sink->GetKindNameId(), 671);
    EXPECT_TRUE(sink->HasLiveLayout());
    // The length along which plate fins run cannot be edited as a size, while the width, where the
    // fins can be spread, can.
    EXPECT_FALSE(layout.IsSizeEditable(1));
    EXPECT_TRUE(layout.IsSizeEditable(0));

    // The material defaults.
    const auto* metal = static_cast<const CProps_SBL*>(layout.baseProps.Get());
    EXPECT_EQ(metal->GetConductivity()[0], 225.94);
    EXPECT_EQ(metal->GetDensity(), 2698);
    EXPECT_EQ(metal->GetSpecificHeat(), 920.5);
    const auto* glue = static_cast<const CProps_CTR*>(layout.adhesiveProps.Get());
    EXPECT_EQ(glue->GetContactModel(), 1);
    EXPECT_EQ(glue->GetInterfaceConductivity(), 1.88);
}

// Pins repeat in both directions with the same pitch of 0.025 as the plate fins have in x.
TEST(HeatSinkPins, PinDefaultsAreAFiveByFiveField)
{
    auto sink = MakeSink(1);
    CGroupObj* pins = Group(*sink, 1);
    ASSERT_EQ(pins->GetChildCount(), 25);
    for (int32_t i = 0; i < 5; ++i) {
        for (int32_t j = 0; j < 5; ++j) {
            // Children are stored row by row along y, so row i and column j are found at i * 5 +
            // j. Other tests here rely on this order.
            const CNodeObj* pin = pins->GetChildAt(i * 5 + j);
            EXPECT_EQ(pin->GetName(), QString("pin-y%1-x%2").arg(i + 1).arg(j + 1));
            ExpectPartBox(BoxInAncestor(*pin, *sink), {0.025 * j, 0.025 * i, 0.02, 0.025 * j + 0.01, 0.025 * i + 0.01, 0.07},
                      pin->GetName().toStdString());
        }
    }
    EXPECT_EQ(sink->GetKindNameId(), 1321);
    // The name differs from the plate sink's 671, but the edit key is that same number.
    EXPECT_EQ(sink->GetEditKey(), 671u);
}

// The sign of an offset picks which rows move, not the direction: a positive one shifts the rows
// of odd index, a negative one those of even index, both by its absolute value. So with -0.004 row
// 0 moves by +0.004 and row 1 stays, and no pin leaves the base at its low edge.
TEST(HeatSinkPins, StaggerShiftsOddRowsOrEvenRowsByTheOffset)
{
    struct Case
    {
        double offsetW, offsetL;
        int32_t row, column;
        double dx, dy; // the shift of that pin from its unstaggered place
    };
    // The first line shifts along x and alternates by row; the second shifts along y and
    // alternates by column. Each offset is tried on a pin that moves and on one that stays.
    const Case cases[] = {
        {0.004, 0, 1, 0, 0.004, 0}, {0.004, 0, 0, 0, 0, 0},  {-0.004, 0, 0, 0, 0.004, 0}, {-0.004, 0, 1, 0, 0, 0},
        {0, 0.003, 0, 1, 0, 0.003}, {0, 0.003, 0, 2, 0, 0},  {0, -0.003, 0, 2, 0, 0.003}, {0, -0.003, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        auto sink = MakeSink(1, [&](CHeatSinkPinsLayout& l) {
            l.offsetWidthwise = c.offsetW;
            l.offsetLengthwise = c.offsetL;
        });
        const CNodeObj* pin = Group(*sink, 1)->GetChildAt(c.row * 5 + c.column);
        EXPECT_NEAR(pin->GetFrame().translation.x, 0.025 * c.column + c.dx, 1e-12) << c.offsetW << " " << c.offsetL;
        EXPECT_NEAR(pin->GetFrame().translation.y, 0.025 * c.row + c.dy, 1e-12) << c.offsetW << " " << c.offsetL;
    }
}

// Tapering turns each box fin into three parts, which changes the child count and the indices. A
// cylinder stays one part and takes the mean of its root and tip widths.
TEST(HeatSinkPins, TaperedBoxFinsAreACentreBoxAndTwoPrismsAndCylindersTakeTheMeanDiameter)
{
    auto plate = MakeSink(0, [](CHeatSinkPinsLayout& l) { l.tapered = 1; });
    CGroupObj* fins = Group(*plate, 1);
    ASSERT_EQ(fins->GetChildCount(), 15);
    // Five fins of three parts each give 15 children, so indices 3 to 5 are the second fin, whose
    // root starts at x 0.025.
    const CNodeObj* box = fins->GetChildAt(3);
    const CNodeObj* first = fins->GetChildAt(4);
    const CNodeObj* second = fins->GetChildAt(5);
    EXPECT_EQ(box->GetName(), "pin-y1-x2");
    EXPECT_EQ(first->GetName(), "pin-y1-x2-1");
    EXPECT_EQ(second->GetName(), "pin-y1-x2-2");
    EXPECT_EQ(first->AsCompObj()->GetShapeIndex(), 5);
    // The tip is 0.005 wide in the middle of the 0.01 root; the prisms fill the root's sides.
    ExpectPartBox(BoxInAncestor(*box, *fins), {0.0275, 0, 0, 0.0325, 0.11, 0.05}, "centre box");
    // The tip leaves (0.01 - 0.005) / 2 = 0.0025 on each side, so the first prism covers x 0.025
    // to 0.0275 and the second 0.0325 to 0.035. These are bounding boxes; the slope itself does
    // not show in them.
    ExpectPartBox(BoxInAncestor(*first, *fins), {0.025, 0, 0, 0.0275, 0.11, 0.05}, "first prism");
    ExpectPartBox(BoxInAncestor(*second, *fins), {0.0325, 0, 0, 0.035, 0.11, 0.05}, "second prism");

    auto pins = MakeSink(1, [](CHeatSinkPinsLayout& l) {
        l.tapered = 1;
        l.finShape = CHeatSinkPinsLayout::kShapeCylinder;
    });
    ASSERT_EQ(Group(*pins, 1)->GetChildCount(), 25);
    // The mean diameter is (0.01 + 0.005) / 2 = 0.0075.
    EXPECT_NEAR(Group(*pins, 1)->GetChildAt(0)->GetSize().x, 0.0075, 1e-12);
}

// A bonded sink gets a third child, a group with one contact plate under each pin. The thickness
// of the plates comes from the groove, so a groove that gives no positive thickness leaves the
// group out.
TEST(HeatSinkPins, BondedFinsGetContactPlatesOfTheGlueThickness)
{
    auto sink = MakeSink(1, [](CHeatSinkPinsLayout& l) { l.construction = CHeatSinkPinsLayout::kBonded; });
    ASSERT_EQ(sink->GetChildCount(), 3);
    CGroupObj* contacts = Group(*sink, 2);
    EXPECT_EQ(contacts->GetName(), "Contact Resistances");
    EXPECT_EQ(contacts->GetFrame().translation, TPoint3d({0, 0, 0.02}));
    ASSERT_EQ(contacts->GetChildCount(), 25);
    // Index 6 is 1 * 5 + 1, the second row and second column. Contact plates keep the order of the
    // pins, so equal indices belong together.
    EXPECT_EQ(contacts->GetChildAt(6)->GetName(), "CTR-y2-x2");
    EXPECT_EQ(contacts->GetChildAt(6)->GetFrame().translation, TPoint3d({0.025, 0.025, 0}));
    // t = (groove width - w) / 2 * w / groove depth = (0.015 - 0.01) / 2 * 0.01 / 0.01.
    fx::RefPtr<IScalarPropConst> t;
    ASSERT_TRUE(contacts->GetChildAt(0)->AsCompObj()->GetProps()->GetThicknessPropConst(t));
    EXPECT_NEAR(t->GetValue(), 0.0025, 1e-15);
    // Bonded fins are of the fin material.
    EXPECT_TRUE(Group(*sink, 1)->GetChildAt(0)->AsCompObj()->GetProps()->IsEqual(*sink->GetPinsLayout()->finProps));

    struct Case
    {
        const char* what;
        double grooveWidth, grooveDepth;
    };
    // With the thickness formula the first case gives 0, the second would divide by 0 and the
    // third gives -0.0025. In none of them may a plate be made, and the group itself is missing
    // rather than empty.
    for (const Case c : {Case{"groove as wide as the fin", 0.01, 0.01}, Case{"no groove depth", 0.015, 0},
                         Case{"a negative groove depth", 0.015, -0.01}}) {
        auto none = MakeSink(1, [&](CHeatSinkPinsLayout& l) {
            l.construction = CHeatSinkPinsLayout::kBonded;
            l.grooveWidth = c.grooveWidth;
            l.grooveDepth = c.grooveDepth;
        });
        EXPECT_EQ(none->GetChildCount(), 2) << c.what;
    }
}

// The power belongs to the sink as a whole and must not be multiplied by the number of parts. An
// extruded sink puts it in the base; a bonded one divides the fin material's power over the fins.
TEST(HeatSinkPins, PowerGoesToTheBaseWhenExtrudedAndIsSharedOverBondedFins)
{
    auto extruded = MakeSink(1, [](CHeatSinkPinsLayout& l) { SetPower(*l.baseProps, 25); });
    EXPECT_EQ(PartPower(extruded->GetChildAt(0)), 25);
    for (int32_t k = 0; k < 25; ++k) {
        EXPECT_EQ(PartPower(Group(*extruded, 1)->GetChildAt(k)), 0);
    }

    auto bonded = MakeSink(1, [](CHeatSinkPinsLayout& l) {
        l.construction = CHeatSinkPinsLayout::kBonded;
        SetPower(*l.finProps, 50);
    });
    for (int32_t k = 0; k < 25; ++k) {
        // 50 W over 25 pins is 2 W each.
        EXPECT_NEAR(PartPower(Group(*bonded, 1)->GetChildAt(k)), 2, 1e-12);
    }

    // Tapered bonded box fins: a position's share by volume over its box and two prisms.
    auto tapered = MakeSink(0, [](CHeatSinkPinsLayout& l) {
        l.construction = CHeatSinkPinsLayout::kBonded;
        l.tapered = 1;
        SetPower(*l.finProps, 10);
    });
    // The first three children form one fin position. With five positions each must get 10 / 5 = 2
    // W, however that is divided among its parts.
    CGroupObj* parts = Group(*tapered, 1);
    double total = 0, position = 0;
    for (int32_t k = 0; k < parts->GetChildCount(); ++k) {
        total += PartPower(parts->GetChildAt(k));
        if (k < 3)
            position += PartPower(parts->GetChildAt(k));
    }
    EXPECT_NEAR(total, 10, 1e-12);
    EXPECT_NEAR(position, 2, 1e-12);
    // Box 0.005 wide, each prism half of 0.0025: the box carries 0.005 / 0.0075 of the position.
    EXPECT_NEAR(PartPower(parts->GetChildAt(0)), 2 * 0.005 / 0.0075, 1e-12);
}

// In compact mode one porous block replaces the single fins and carries their number and size as
// properties. Both types also get a baseplate; plate fins get two side plates as well, hence four
// children against two.
TEST(HeatSinkPins, CompactModeGivesTheBaseAndThePorousBlockWithTheFinGeometry)
{
    struct Case
    {
        int32_t finType;
        int32_t children;
    };
    for (const Case c : {Case{0, 4}, Case{1, 2}}) {
        auto sink = MakeSink(c.finType, [](CHeatSinkPinsLayout& l) { l.compact = 1; });
        ASSERT_EQ(sink->GetChildCount(), 2);
        // The size is marked as fixed and the layout no longer counts as live. This is why the
        // SetSize at the end of the loop leaves the base width alone.
        EXPECT_TRUE(sink->HasFlags(kNodeSizeFixed));
        EXPECT_FALSE(sink->HasLiveLayout());
        CGroupObj* group = Group(*sink, 1);
        EXPECT_EQ(group->GetName(), "Pins");
        ASSERT_EQ(group->GetChildCount(), c.children);
        const CNodeObj* fins = group->GetChildAt(0);
        EXPECT_EQ(fins->GetName(), "Compact Model-Fins");
        const double length = c.finType == 0 ? 0.11 : 0.11;
        ExpectPartBox(BoxInAncestor(*fins, *sink), {0, 0, 0.02, 0.11, length, 0.07}, "porous block");
        const auto* porous = static_cast<const CProps_PVR*>(fins->AsCompObj()->GetProps());
        EXPECT_TRUE(porous->IsHeatSinkModel());
        EXPECT_EQ(porous->IsFinKind(), c.finType == 0);
        EXPECT_EQ(porous->GetPinsAcross(), 5);
        // A plate fin counts as one pin along y with the full base length of 0.11. Pins give five
        // along y, each 0.01 long.
        EXPECT_EQ(porous->GetPinsAlong(), c.finType == 0 ? 1 : 5);
        EXPECT_EQ(porous->GetPinSizeAcross(), 0.01);
        EXPECT_EQ(porous->GetPinSizeAlong(), c.finType == 0 ? 0.11 : 0.01);
        EXPECT_EQ(porous->GetConductivity()[0], 225.94);
        EXPECT_EQ(porous->GetDensity(), 2698);
        const CNodeObj* baseplate = group->GetChildAt(1);
        EXPECT_EQ(baseplate->GetName(), "Compact Model-Baseplate");
        EXPECT_EQ(static_cast<const CProps_PLT*>(baseplate->AsCompObj()->GetProps())->GetConductivity()[0], 0);
        if (c.finType == 0) {
            EXPECT_EQ(group->GetChildAt(2)->GetName(), "Compact Model-Sideplate-1");
            // The side plates have no thickness: they close the block at x 0 and x 0.11 over its
            // full length and height.
            ExpectPartBox(BoxInAncestor(*group->GetChildAt(2), *group), {0, 0, 0, 0, 0.11, 0.05}, "side plate 1");
            ExpectPartBox(BoxInAncestor(*group->GetChildAt(3), *group), {0.11, 0, 0, 0.11, 0.11, 0.05}, "side plate 2");
            EXPECT_EQ(group->GetChildAt(2)->GetFrame().map.sign[0], -1); // normal towards -x
            EXPECT_EQ(group->GetChildAt(3)->GetFrame().map.sign[0], 1);
        }
        // The size follows the layout no more.
        sink->SetSize(0.2, 0.2, 0.2);
        EXPECT_EQ(sink->GetPinsLayout()->baseWidth, 0.11);
    }
}

// No fins at all is a valid layout, not a failure: the build goes through, and what it leaves
// depends on whether one count or both are 0.
TEST(HeatSinkPins, NoFinsInEitherDirectionLeavesTheGroupEmpty)
{
    auto sink = MakeSink(1, [](CHeatSinkPinsLayout& l) {
        // The width still has five columns, but with zero rows there is nothing to place. The Pins
        // group is made all the same and stays empty, even in compact mode.
        l.numberLengthwise = 0;
        l.compact = 1;
    });
    ASSERT_EQ(sink->GetChildCount(), 2);
    EXPECT_EQ(Group(*sink, 1)->GetChildCount(), 0);
    EXPECT_EQ(sink->GetSize(), TPoint3d({0.11, 0.11, 0.02})); // an empty fin group adds no height

    auto none = MakeSink(1);
    // The extra node makes three children, next to the default base and Pins group, so the single
    // child left after the rebuild shows that the old ones were cleared.
    none->AddChild(fx::MakeRef<CNodeObj>());
    none->LayoutForWriteAs<CHeatSinkPinsLayout>()->numberWidthwise = 0;
    none->LayoutForWriteAs<CHeatSinkPinsLayout>()->numberLengthwise = 0;
    none->Rebuild();
    EXPECT_EQ(none->GetChildCount(), 1);
}

// A layout that cannot be built must be refused before the existing children are touched,
// otherwise the sink would be left half empty.
TEST(HeatSinkPins, ALayoutWhoseCountsOverflowTheTreeOrLacksMaterialsBuildsNothing)
{
    // 50000 * 50000 is 2.5e9, more than a 32-bit signed count can hold. The second edit removes
    // the base material; the third removes the fin material, which a bonded sink needs.
    for (const auto& edit : std::initializer_list<std::function<void(CHeatSinkPinsLayout&)>>{
             [](CHeatSinkPinsLayout& l) { l.numberWidthwise = l.numberLengthwise = 50000; },
             [](CHeatSinkPinsLayout& l) { l.baseProps.Reset(); },
             [](CHeatSinkPinsLayout& l) {
                 l.construction = CHeatSinkPinsLayout::kBonded;
                 l.finProps.Reset();
             }}) {
        auto sink = MakeSink(1, edit);
        EXPECT_EQ(sink->GetChildCount(), 2); // the children of the defaults stay
        EXPECT_EQ(Group(*sink, 1)->GetChildCount(), 25);
    }
}

// Drives the parameters by type number, first asking whether one is offered, then writing and
// reading it back. The two fin types use different numbers for like values, for example 13 and 28
// for the count across the width, and 37 answers for both.
TEST(HeatSinkPins, EveryParameterTypeIsOfferedReadAcceptedAndRefusedByItsRule)
{
    struct Case
    {
        int32_t finType, type;
        bool offered;
        double value;
        bool accepted;
        double readBack; // after the write (the old value when refused)
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Fitting means that the pitch stays no smaller than the fin. Twenty pins give 0.1 / 19 =
    // 0.0053 against 0.01 and are refused. A pin width of 0.02 gives 0.09 / 4 = 0.0225 and fits,
    // while 0.03 gives 0.08 / 4 = 0.02 and does not. Fractions of a count are cut off, so 4.7 is
    // stored as 4 and 1.9 fails as 1.
    const Case cases[] = {
        // counts: integer part >= 2, then the pitch must fit
        {1, 28, true, 4.7, true, 4},  {1, 28, true, 1.9, false, 5},   {1, 28, true, nan, false, 5},
        {1, 28, true, 3e9, false, 5}, {1, 28, true, 20, false, 5},    {1, 29, true, 3, true, 3},
        {0, 13, true, 2, true, 2},    {0, 29, false, 3, false, 1},
        // fin sizes > 0, the width and length then fit the pitch
        {1, 30, true, 0.02, true, 0.02}, {1, 30, true, 0.03, false, 0.01}, {1, 30, true, 0, false, 0.01},
        {1, 31, true, 0.02, true, 0.02}, {1, 32, true, 0.1, true, 0.1},    {0, 15, true, -1, false, 0.05},
        // pitches are read only
        {1, 33, false, 0.03, false, 0.025}, {0, 16, false, 0.03, false, 0.025}, {1, 34, false, 0.03, false, 0.025},
        // base sizes
        {1, 35, true, 0.2, true, 0.2}, {1, 35, true, 0.04, false, 0.11}, {0, 19, true, 0.2, true, 0.2},
        {1, 37, true, 0.03, true, 0.03}, {0, 20, true, inf, false, 0.02},
        // margins >= 0, offsets of either sign
        {1, 38, true, 0, true, 0},  {1, 38, true, 0.005, true, 0.005}, {1, 38, true, -0.001, false, 0},
        {1, 39, true, 0.08, false, 0}, {0, 23, true, 0.01, true, 0.01}, {0, 24, true, 0.2, false, 0},
        {1, 42, true, -0.002, true, -0.002}, {1, 43, true, 0.002, true, 0.002}, {0, 42, false, 0.002, false, 0},
        // grid counts: integer part > 0
        {1, 44, true, 3.5, true, 3}, {1, 44, true, 0.5, false, 2}, {0, 26, true, 7, true, 7},
        {1, 26, false, 7, false, 0}, {0, 27, true, 6, true, 6},     {1, 45, true, 0, false, 4},
    };
    for (const Case& c : cases) {
        auto sink = MakeSink(c.finType);
        EXPECT_EQ(sink->HasParam(c.type), c.offered) << c.finType << " " << c.type;
        // The write comes before the read below, so the value read back shows either the accepted
        // value or the old one, unharmed by the refused write.
        EXPECT_EQ(sink->SetParam(c.type, c.value), c.accepted) << c.finType << " " << c.type << " " << c.value;
        // -1 is not expected in any case, so a read that left the variable alone would be noticed.
        // Types that are not offered still have to give a value, such as the 1 row of a plate
        // sink.
        double read = -1;
        sink->GetParam(c.type, read);
        EXPECT_NEAR(read, c.readBack, 1e-12) << c.finType << " " << c.type << " " << c.value;
    }
    // One offset at a time: the other one must be 0 first.
    auto sink = MakeSink(1);
    // The first offset has to go back to 0 before the second is accepted, so these four writes
    // depend on their order.
    EXPECT_TRUE(sink->SetParam(42, 0.002));
    EXPECT_FALSE(sink->SetParam(43, 0.002));
    EXPECT_TRUE(sink->SetParam(42, 0));
    EXPECT_TRUE(sink->SetParam(43, -0.002));
    // Base thickness answers for both types; no layout answers nothing.
    double value = 0;
    EXPECT_TRUE(MakeSink(0)->GetParam(37, value));
    EXPECT_EQ(value, 0.02);
    CHeatSinkPinsObj empty;
    empty.SetLayout(nullptr);
    EXPECT_FALSE(empty.GetParam(28, value));
    // value still held 0.02 from the read above, so the failed read did not just return false but
    // also set it to 0.
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(empty.HasParam(28));
}

// Writing a count does not keep the old pitch, which would leave the fins bunched at one side; the
// pitch is worked out again for the same base.
TEST(HeatSinkPins, AParameterWriteRebuildsWithThePitchThatFits)
{
    auto sink = MakeSink(1);
    ASSERT_TRUE(sink->SetParam(28, 3));
    // Three columns leave two gaps: (0.11 - 0.01) / 2 = 0.05. With five rows that makes 15 pins,
    // and index 2, the last column of the first row, ends at the base's edge of 0.11.
    EXPECT_NEAR(sink->GetPinsLayout()->pitchWidthwise, 0.05, 1e-12);
    EXPECT_EQ(Group(*sink, 1)->GetChildCount(), 15);
    EXPECT_NEAR(BoxInAncestor(*Group(*sink, 1)->GetChildAt(2), *sink).xmax, 0.11, 1e-12);
}

// Each write may also change the pitch. A margin of 0.004 takes it from 0.025 to (0.11 - 0.004 -
// 0.01) / 4 = 0.024, so writing the old margin back must bring the old pitch back too.
TEST(HeatSinkPins, AStudySettingMarginsOffsetsAndGridCountsBackLeavesTheModelAsFound)
{
    auto sink = MakeSink(1);
    // A clone is needed here, as the writes below change the sink's own layout and a plain pointer
    // to it would be compared with itself.
    const fx::RefPtr<CObjLayout> before = CloneLayoutRef(sink->GetLayout());
    // A study tries values, then restores the model's: a margin back to 0, a negative offset back
    // to 0, a grid count changed and put back.
    EXPECT_TRUE(sink->SetParam(38, 0.004));
    EXPECT_TRUE(sink->SetParam(38, 0));
    EXPECT_TRUE(sink->SetParam(42, -0.003));
    EXPECT_TRUE(sink->SetParam(42, 0));
    EXPECT_TRUE(sink->SetParam(44, 5));
    EXPECT_TRUE(sink->SetParam(44, 2));
    EXPECT_TRUE(sink->GetLayout()->IsEqual(*before));
}

// The fins keep their size, so a new width or length goes into the pitch and a new height into the
// base.
TEST(HeatSinkPins, SetSizeSpreadsTheColumnsAndRowsAndGrowsTheBaseDownwards)
{
    auto sink = MakeSink(1, [](CHeatSinkPinsLayout& l) { l.construction = CHeatSinkPinsLayout::kBonded; });
    sink->SetSize(0.15, 0.19, 0.08);
    const CHeatSinkPinsLayout& layout = *sink->GetPinsLayout();
    // (0.15 - 0.01) / 4 = 0.035 across and (0.19 - 0.01) / 4 = 0.045 along. The height of 0.08
    // less the fins' 0.05 leaves 0.03 for the base.
    EXPECT_NEAR(layout.pitchWidthwise, 0.035, 1e-12);
    EXPECT_NEAR(layout.pitchLengthwise, 0.045, 1e-12);
    EXPECT_NEAR(layout.baseThickness, 0.03, 1e-12);
    // The base grew by 0.01, and the sink moves down by as much so that the top of the base and
    // the fins stay where they were.
    EXPECT_NEAR(sink->GetFrame().translation.z, -0.01, 1e-12);
    const CNodeObj* last = Group(*sink, 1)->GetChildAt(24);
    ExpectPartBox(BoxInAncestor(*last, *sink), {0.14, 0.18, 0.03, 0.15, 0.19, 0.08}, "last pin");
    // Contact plates have to move together with their pins, or they would no longer lie under
    // them.
    EXPECT_EQ(Group(*sink, 2)->GetChildAt(24)->GetFrame().translation, last->GetFrame().translation);
    EXPECT_NEAR(sink->GetSize().x, 0.15, 1e-12);
    EXPECT_NEAR(sink->GetSize().z, 0.08, 1e-12);

    // The same size again changes nothing.
    const QByteArray bytes = WriteAll(sink.Get());
    sink->SetSize(0.15, 0.19, 0.08);
    EXPECT_EQ(Hex(WriteAll(sink.Get())), Hex(bytes));
}

// The size typed for the current object: a width the plate sink's five 10 mm fins do not fit is
// kept back by the sink, and the document says so with the size it kept instead of letting the
// typed value go back in silence; a width they fit is taken without a word.
class HeatSinkTypedSize : public fxtest::EditingTest
{
};

// Goes through the document instead of calling SetSize on the sink, because the message comes from
// there: the document notices that the size was not taken and reports it.
TEST_F(HeatSinkTypedSize, AWidthTheFinsDoNotFitIsReportedWithTheSizeKept)
{
    const fx::RefPtr<CHeatSinkPinsObj> sink = MakeSink(CHeatSinkPinsLayout::kPlateFins);
    sink->SetName(QStringLiteral("CPU sink"));
    Interior()->AddChild(sink);
    // SetCurrentNodeSize acts on the selected node, so the sink has to be in the tree and selected
    // first.
    Select(sink.Get());
    const TPoint3d before = sink->GetSize();
    // The answer must be waiting before the call, since the message is shown while the call runs.
    prompt.QueueAnswer(IDOK);
    // The width of 0.03 would give a pitch of 0.02 / 4 = 0.005 for fins of 0.01. The call returns
    // 1 here as well as for the size that fits below, so the return value does not tell a refusal
    // from a success.
    EXPECT_EQ(doc.SetCurrentNodeSize({0.03, before.y, 0.03}), 1);
    // Has to stop the test when nothing was shown, as the next line takes the last message.
    ASSERT_EQ(prompt.Shown().size(), 1u);
    const QString text = prompt.Shown().back().text;
    // The default sink, 110 mm square with 50 mm fins on a 20 mm base, in the display unit.
    EXPECT_TRUE(text.startsWith(QStringLiteral("'CPU sink' cannot take the size typed and keeps its size, 110 x 110 x 70 "
                                               "mm: what it is built of")))
        << text.toStdString();
    EXPECT_EQ(sink->GetSize(), before);

    EXPECT_EQ(doc.SetCurrentNodeSize({0.2, before.y, before.z}), 1);
    EXPECT_EQ(prompt.Shown().size(), 1u) << "a width the fins fit is taken without a message";
    EXPECT_NEAR(sink->GetSize().x, 0.2, 1e-12);
}

// Three sinks where spreading the fins is not possible or not done: a single row, tapered box fins
// and a legacy layout.
TEST(HeatSinkPins, SetSizeOfAOneRowPinSinkKeepsItsLengthAndOfATaperedBoxSinkChangesNothing)
{
    auto row = MakeSink(1, [](CHeatSinkPinsLayout& l) { l.numberLengthwise = 1; });
    row->SetSize(0.11, 0.2, 0.07);
    // With one row there are no gaps, so a new pitch would mean dividing by 1 - 1 = 0. The length
    // is left alone and the pitch stays a finite number.
    EXPECT_EQ(row->GetPinsLayout()->baseLength, 0.11);
    EXPECT_TRUE(std::isfinite(row->GetPinsLayout()->pitchLengthwise));

    auto tapered = MakeSink(0, [](CHeatSinkPinsLayout& l) { l.tapered = 1; });
    const QByteArray bytes = WriteAll(tapered.Get());
    tapered->SetSize(0.2, 0.11, 0.09);
    // The stored bytes are equal, so the refused resize touched neither the layout nor the parts
    // nor the frame.
    EXPECT_EQ(Hex(WriteAll(tapered.Get())), Hex(bytes));

    auto legacy = MakeSink(1, [](CHeatSinkPinsLayout& l) { l.legacy = 1; });
    legacy->SetSize(0.2, 0.2, 0.2);
    EXPECT_EQ(legacy->GetPinsLayout()->baseWidth, 0.11);
}

// ---- Archive ----------------------------------------------------------------------------------

namespace {

// A layout's fields through the step-2 block, with null properties objects.
Bytes LayoutHead(unsigned schema, bool tagged)
{
    // Tagged means that the base layout follows as an object with its own class header. Schemas 0
    // and 1 are read without it, later ones with it.
    Bytes b;
    b.newClass(schema, "CHeatSinkPinsLayout");
    if (tagged)
        b.newClass(0, "CObjLayout");
    b.u16(0).f64(0.02).u16(0).f64(0.01).f64(0.01).f64(0.05);
    // The fin shape is stored from schema 1 on; schema 0 goes straight to the counts, and the
    // reader has to find the shape by other means.
    if (schema >= 1)
        b.i32(1);
    // Four columns and three rows with pitches 0.025 and 0.03, margins 0.001 to 0.004, and the
    // offsets 0.005 and 0. The values differ from each other, so a shifted read would show.
    return b.i32(4).i32(3).f64(0.025).f64(0.03).f64(0.001).f64(0.002).f64(0.003).f64(0.004).f64(0.005).f64(0);
}

} // namespace

// Writes and reads the current schema 7, then reads an older schema 5 that ends sooner. The
// layout's values repeat those of LayoutHead, which supplies the first part of the bytes.
TEST(HeatSinkPinsArchive, CurrentSchemaAgainstExactBytes)
{
    CHeatSinkPinsLayout layout;
    layout.baseThickness = 0.02;
    layout.finSize = {0.01, 0.01, 0.05};
    layout.finShape = 1;
    layout.numberWidthwise = 4;
    layout.numberLengthwise = 3;
    layout.pitchWidthwise = 0.025;
    layout.pitchLengthwise = 0.03;
    layout.marginLeft = 0.001, layout.marginRight = 0.002, layout.marginFront = 0.003, layout.marginBack = 0.004;
    layout.offsetWidthwise = 0.005;
    layout.finType = 1;
    layout.baseWidth = 0.11, layout.baseLength = 0.12;
    layout.tapered = 1, layout.tipWidth = 0.004, layout.construction = 1;
    layout.grooveWidth = 0.015, layout.grooveDepth = 0.01;
    layout.compact = 1;
    layout.cellsBetweenFins = 2, layout.cellsAlongHeight = 4, layout.cellsAlongLength = 5;
    Bytes expected = LayoutHead(7, true);
    expected.i32(0).i32(0).i32(0).i32(1).f64(0.11).f64(0.12).i32(1).f64(0.004).i32(1).f64(0.015).f64(0.01).u16(0);
    expected.i32(1).i32(2).i32(4).i32(5);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(expected));
    auto read = ReadAll<CHeatSinkPinsLayout>(expected);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    EXPECT_EQ(read->compact, 1);

    // Schema 6 has no grid counts (2, 4, 5), schema 5 no compact flag either.
    Bytes schema5 = LayoutHead(5, true);
    // The 2 is the length of a list whose entries are 7 and 8. The reader must step over them,
    // otherwise the fin type and the base sizes behind them would be read from the wrong place.
    schema5.i32(0).i32(2).i32(7).i32(8).i32(0).i32(1).f64(0.11).f64(0.12).i32(0).f64(0.004).i32(0);
    schema5.f64(0.015).f64(0.01).u16(0);
    auto old = ReadAll<CHeatSinkPinsLayout>(schema5);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->compact, 0);
    // This count is not in the bytes, so the reader has to supply 5 itself.
    EXPECT_EQ(old->cellsAlongLength, 5);
    EXPECT_EQ(old->legacy, 0);
    EXPECT_EQ(old->baseLength, 0.12);
}

// Layouts this old hold no base size, fin type or groove, so loading has to derive them. The cases
// share the values of LayoutHead and differ in what follows it, so one set of expectations serves
// them all.
TEST(HeatSinkPinsArchive, SchemasBelowFiveConvertToALegacyLayout)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int32_t legacyFlag; // as read (schema 4 stores it)
    };
    const Case cases[] = {
        {"schema 4", Bytes(LayoutHead(4, true)).i32(0).i32(1).i32(42).i32(0), 1},
        {"schema 3", Bytes(LayoutHead(3, true)).i32(9).i32(0), 1},
        {"schema 2", LayoutHead(2, true), 1},
        {"schema 1", LayoutHead(1, false), 1},
        {"schema 0", LayoutHead(0, false), 1},
    };
    for (const Case& c : cases) {
        auto read = ReadAll<CHeatSinkPinsLayout>(c.bytes);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->legacy, 1) << c.what;
        // The type is derived from the number of rows: more than one row means pins, and the
        // single row further down gives plate fins.
        EXPECT_EQ(read->finType, 1) << c.what; // three rows: pins
        // |offset| + (n - 1) pitch + fin + margins.
        EXPECT_NEAR(read->baseWidth, 0.005 + 3 * 0.025 + 0.01 + 0.003, 1e-12) << c.what;
        // The length comes to 0.06 + 0.01 + 0.007 = 0.077 and the width to 0.005 + 0.075 + 0.01 +
        // 0.003 = 0.093. The second offset is 0, so it adds nothing to the length.
        EXPECT_NEAR(read->baseLength, 2 * 0.03 + 0.01 + 0.007, 1e-12) << c.what;
        // The tip is half the fin width of 0.01.
        EXPECT_EQ(read->tipWidth, 0.005) << c.what;
        EXPECT_EQ(read->grooveWidth, 0.015) << c.what;
        EXPECT_EQ(read->grooveDepth, 0.01) << c.what;
        // The bytes hold no adhesive, so the conversion must create one; it has to exist before
        // its kind is read.
        ASSERT_TRUE(read->adhesiveProps) << c.what;
        EXPECT_EQ(read->adhesiveProps->GetKindIndex(), 18) << c.what;
        EXPECT_EQ(read->finShape, 1) << c.what; // schema 0: no fin properties, so not planar
    }
    // A plate-fin sink (one row) with an offset cannot be converted.
    Bytes plate;
    // Four fins in one row, stored with an offset of 0.002. With a single row there is no second
    // one to stagger against.
    plate.newClass(4, "CHeatSinkPinsLayout").newClass(0, "CObjLayout");
    plate.u16(0).f64(0.02).u16(0).f64(0.01).f64(0.1).f64(0.05).i32(1).i32(4).i32(1).f64(0.025).f64(0);
    plate.f64(0).f64(0).f64(0).f64(0).f64(0.002).f64(0).i32(0).i32(0).i32(0);
    auto read = ReadAll<CHeatSinkPinsLayout>(plate);
    EXPECT_EQ(read->finType, 0);
    EXPECT_EQ(read->notConvertible, 1);
}

// Each damaged input must end with its own cause, so that a newer schema, a broken length and a
// short input can be told apart.
TEST(HeatSinkPinsArchive, DamagedLayoutsGiveTheirCauses)
{
    // Schema 8 is one above the current 7. A length of -1 is refused as such, while 1000000 is a
    // possible length and fails when the bytes run out. In the last input a node stands where the
    // base layout is expected.
    const TDamagedInput inputs[] = {
        {"schema 8", Bytes().newClass(8, "CHeatSinkPinsLayout"), CArchiveException::badSchema},
        {"a negative legacy list", Bytes(LayoutHead(4, true)).i32(0).i32(-1), CArchiveException::genericException},
        {"a legacy list past the end", Bytes(LayoutHead(4, true)).i32(0).i32(1000000), CArchiveException::endOfFile},
        {"a node for the base", Bytes().newClass(7, "CHeatSinkPinsLayout").newClass(3, "CNodeObj"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
}

// Both types are bonded here, so the contact plates and the separate properties of the fins go
// through the archive as well.
TEST(HeatSinkPinsArchive, StoreLoadStoreOfBothTypesGivesTheSameSinkAndBytes)
{
    for (int32_t finType : {0, 1}) {
        auto sink = MakeSink(finType, [](CHeatSinkPinsLayout& l) { l.construction = CHeatSinkPinsLayout::kBonded; });
        const QByteArray first = WriteAll(sink.Get());
        auto read = ReadAll<CHeatSinkPinsObj>(first);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->GetLayout()->IsEqual(*sink->GetLayout()));
        EXPECT_TRUE(NodeTreesEqual(read.Get(), sink.Get()));
        EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));
        // An older object schema clears the size-fixed flag of a layout that is not legacy.
        QByteArray older = first;
        // The first two bytes mark a new class and the next two hold its schema, low byte first.
        // Index 2 is thus the schema of the sink object, not that of its layout, and the rest of
        // the bytes stays the same.
        older[2] = 3;
        read->ModifyFlags(kNodeSizeFixed, 0);
        EXPECT_FALSE(ReadAll<CHeatSinkPinsObj>(older)->HasFlags(kNodeSizeFixed));
    }
}
