// The LED: its resistor box and heat power, the probe a temperature-dependent voltage reads, its
// sizes, its copies (each reading its own probe, also in an objects array) and its archive forms
// against exact bytes.
#include "parametric/LedObj.h"
#include "parametric/ObjArrayObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

fx::RefPtr<CLedObj> MakeLed(bool curve = false)
{
    // There is no ResetToDefaults here: the tests rely on the layout as constructed. The curve has
    // to be in place before Rebuild, which decides from it whether to make a probe.
    auto led = fx::MakeRef<CLedObj>();
    led->SetName("LED-1");
    if (curve) {
        const auto points = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{300, 2.0}, {400, 3.0}});
        led->LayoutForWriteAs<CLedLayout>()->voltage.SetFunction(points.Get());
        led->LayoutForWriteAs<CLedLayout>()->voltage.UseFunction(true);
    }
    led->Rebuild();
    return led;
}

const CCompObj* Body(const CLedObj& led)
{
    // The body is the last generated child: index 0 for a constant voltage, index 1 when a probe
    // comes before it. The LED must have been rebuilt, or there is no child to take.
    return led.GetChildAt(led.GetGeneratedCount() - 1)->AsCompObj();
}

const CProps_HSx& HeatOf(const CLedObj& led)
{
    // The cast holds because the body is of the resistor kind, which the defaults test checks. The
    // reference belongs to the LED's body, so it must not outlive it or be kept over a rebuild.
    return static_cast<const CProps_RES*>(Body(led)->GetProps())->GetHeatSource();
}

} // namespace

TEST(Led, DefaultsGiveOneResistorBoxOfThreeMillimetresHeatedByThreeTenthsOfAWatt)
{
    auto led = MakeLed();
    ASSERT_EQ(led->GetChildCount(), 1);
    const CCompObj* body = Body(*led);
    EXPECT_EQ(body->GetName(), "LED-1");
    EXPECT_EQ(body->GetKindIndex(), kKindRES);
    EXPECT_EQ(body->GetShapeIndex(), kShapeBox);
    EXPECT_EQ(body->GetSize(), (TPoint3d{0.003, 0.003, 0.003}));
    const auto* resistor = static_cast<const CProps_RES*>(body->GetProps());
    EXPECT_EQ(resistor->GetComponentType(), 3);
    EXPECT_EQ(resistor->GetJunctionBoardResistance(), 20);
    EXPECT_EQ(resistor->GetJunctionCaseResistance(), 20);
    EXPECT_EQ(resistor->GetJunctionSideResistance(), 0);
    EXPECT_EQ(HeatOf(*led).GetPowerMode(), CProps_HSx::kPowerConstant);
    // Heat is current times voltage times the share not turned into light: 0.2 * 2 * (1 - 25 /
    // 100) = 0.3.
    EXPECT_NEAR(HeatOf(*led).GetPower().GetValue(), 0.3, 1e-15);
    EXPECT_EQ(led->GetKindNameId(), 1697);
    EXPECT_EQ(led->GetEditKey(), 1697u);
    EXPECT_EQ(led->GetIconIndex(), 59);
    EXPECT_TRUE(led->HasLiveLayout());
}

TEST(Led, ATemperatureDependentVoltageReadsAProbeAtTheCentre)
{
    auto led = MakeLed(true);
    ASSERT_EQ(led->GetChildCount(), 2);
    const CCompObj* probe = led->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(probe->GetName(), "Monitor Probe");
    EXPECT_EQ(probe->GetKindIndex(), kKindMPO);
    EXPECT_EQ(probe->GetShapeIndex(), kShapePoint);
    // Half of each 0.003 side, so the probe sits in the middle of the body.
    EXPECT_TRUE(probe->GetFrame().translation.EqualsWithin({0.0015, 0.0015, 0.0015}, 1e-15));
    const CProps_HSx& heat = HeatOf(*led);
    EXPECT_EQ(heat.GetPowerMode(), CProps_HSx::kPowerTemperatureDependent);
    const CDependentPropObjImpl& power = heat.GetTemperaturePower();
    // The very same object is asked for, not an equal one: the power must follow the probe of this
    // LED.
    EXPECT_EQ(power.GetNodeRef(0), probe);
    EXPECT_EQ(power.GetMode(), 1);
    EXPECT_EQ(power.GetExtraValue(), 0.0);
    ASSERT_TRUE(power.IsFunction());
    ASSERT_EQ(power.GetCurve()->GetCount(), 2);
    // Each voltage on the curve is scaled by current and heat share, 0.2 * 0.75 = 0.15, so 3.0
    // becomes 0.45. The temperatures on the x axis stay as they were.
    EXPECT_NEAR(power.GetCurve()->GetPoint(1).y, 3.0 * 0.15, 1e-15);
    EXPECT_EQ(power.GetCurve()->GetPoint(1).x, 400);
}

TEST(Led, EverySideMustBePositiveAndAResizeBuildsTheLedAnew)
{
    auto led = MakeLed();
    struct Case
    {
        TPoint3d size;
        bool valid;
    };
    // In the third case two negative sides multiply to a positive volume, so each side has to be
    // tested by itself.
    for (const Case& c : {Case{{0.001, 0.002, 0.003}, true}, Case{{0, 1, 1}, false}, Case{{-1, -1, 1}, false},
                          Case{{1, 1, -1}, false}}) {
        EXPECT_EQ(led->IsSizeValid(c.size.x, c.size.y, c.size.z), c.valid) << c.size.x << " " << c.size.z;
    }
    // Three different sides show up any mix of axes. The body is fetched again afterwards, since a
    // resize makes the children anew.
    led->SetSize(0.004, 0.005, 0.001);
    EXPECT_EQ(led->GetSize(), (TPoint3d{0.004, 0.005, 0.001}));
    EXPECT_EQ(Body(*led)->GetSize(), (TPoint3d{0.004, 0.005, 0.001}));
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(led->GetLayout()->GetMinimumSizes(x, y, z));
    EXPECT_EQ(x, 0.0001);
}

TEST(Led, EachCopyReadsItsOwnProbeAlsoInAnObjectsArray)
{
    auto led = MakeLed(true);
    fx::RefPtr<CLedObj> copy(fx::StaticRefCast<CLedObj>(led->Clone()));
    // A plain copy of the reference would leave the clone reading the original's probe; it has to
    // be bound again to the clone's own child.
    EXPECT_EQ(HeatOf(*copy).GetTemperaturePower().GetNodeRef(0), copy->GetChildAt(0));
    // Binding the copy must leave the original's reference alone.
    EXPECT_EQ(HeatOf(*led).GetTemperaturePower().GetNodeRef(0), led->GetChildAt(0));

    auto array = fx::MakeRef<CObjArrayObj>(led.Get());
    array->ResetToDefaults(nullptr);
    ASSERT_EQ(array->GetChildCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        // The array's children are copies of the LED it was given, which is what makes this cast
        // valid.
        const auto* placed = static_cast<const CLedObj*>(array->GetChildAt(i));
        EXPECT_EQ(HeatOf(*placed).GetTemperaturePower().GetNodeRef(0), placed->GetChildAt(0)) << i;
    }
    // A constant voltage has no probe to bind.
    auto plain = MakeLed();
    fx::RefPtr<CLedObj> plainCopy(fx::StaticRefCast<CLedObj>(plain->Clone()));
    // Here child 0 is the body itself, so a copy that simply bound its first child would give the
    // body instead of null.
    EXPECT_EQ(HeatOf(*plainCopy).GetTemperaturePower().GetNodeRef(0), nullptr);
}

TEST(Led, LayoutEqualityTakesEveryField)
{
    CLedLayout a;
    struct Case
    {
        const char* what;
        void (*edit)(CLedLayout&);
    };
    // Each edit changes one field to something other than its default, for example efficiency from
    // 25 to 30; an edit equal to the default would leave the layouts equal. A field added to the
    // layout needs a case here too.
    const Case cases[] = {
        {"size", [](CLedLayout& l) { l.size.y = 0.004; }},
        {"option", [](CLedLayout& l) { l.resistanceOption = 1; }},
        {"junction-board", [](CLedLayout& l) { l.junctionBoard = 10; }},
        {"junction-case", [](CLedLayout& l) { l.junctionCase = 10; }},
        {"junction-side", [](CLedLayout& l) { l.junctionSide = 10; }},
        {"current", [](CLedLayout& l) { l.current = 0.3; }},
        {"voltage", [](CLedLayout& l) { l.voltage.SetValue(3); }},
        {"efficiency", [](CLedLayout& l) { l.efficiency = 30; }},
    };
    // An untouched copy must be equal first, so that each difference below comes from its edit
    // alone.
    EXPECT_TRUE(a.IsEqual(CLedLayout(a)));
    for (const Case& c : cases) {
        CLedLayout b(a);
        c.edit(b);
        EXPECT_FALSE(a.IsEqual(b)) << c.what;
    }
}

TEST(LedArchive, LayoutSchemasAgainstExactBytes)
{
    // The part both schemas share: size, option, board and case resistance, current, voltage,
    // efficiency. Schema 1 appends the side resistance, so the earlier fields keep their places.
    const auto fields = [](unsigned schema) {
        return Bytes()
            .newClass(schema, "CLedLayout")
            .newClass(0, "CObjLayout")
            .f64(0.003).f64(0.004).f64(0.005)
            .i32(1)
            .f64(20).f64(15).f64(0.2)
            .u8(0).f64(2.5).u16(0)
            .f64(25);
    };
    CLedLayout layout;
    layout.size = {0.003, 0.004, 0.005};
    layout.resistanceOption = 1;
    layout.junctionCase = 15;
    layout.junctionSide = 7;
    layout.voltage.SetValue(2.5);
    const Bytes current = fields(1).f64(7);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current));
    auto read = ReadAll<CLedLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));

    auto old = ReadAll<CLedLayout>(fields(0));
    ASSERT_TRUE(old);
    // Schema 0 holds no side resistance, so loading has to fill in this value.
    EXPECT_EQ(old->junctionSide, 1e10);
    EXPECT_EQ(old->junctionCase, 15);

    const TDamagedInput inputs[] = {
        {"schema 2", Bytes().newClass(2, "CLedLayout"), CArchiveException::badSchema},
    };
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    // Cutting off just the last number leaves every field of schema 0, yet the tag says schema 1,
    // so even that input has to end early.
    ExpectEveryCutEndsEarly(current, readLayout);

    // The LED with a curve is used because its power refers to another node, which a constant
    // voltage would leave untested.
    auto led = MakeLed(true);
    const QByteArray first = WriteAll(led.Get());
    auto again = ReadAll<CLedObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetLayout()->IsEqual(*led->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(again.Get(), led.Get()));
    // After loading, the reference must lead to the probe in the loaded tree.
    EXPECT_EQ(HeatOf(*again).GetTemperaturePower().GetNodeRef(0), again->GetChildAt(0));
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
