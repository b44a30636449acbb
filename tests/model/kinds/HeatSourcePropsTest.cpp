// The heat sources: their four power modes, the powers handed out in steady and transient
// documents, the power parameter, copies scaled for placement, and every stored schema.
#include "model/kinds/Props_HSx.h"

#include "model/services/DocFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Shared by the tests of the constructors, of SetDefaults and of old records without electrical
// fields, which must all arrive at the same values.
void ExpectElectricalDefaults(const CProps_HSx& hs)
{
    EXPECT_EQ(hs.GetCurrent(), 0.0);
    EXPECT_EQ(hs.GetCurrentDirection(), 0);
    EXPECT_EQ(hs.GetResistivity(), 1.68e-8);
    EXPECT_EQ(hs.GetResistivityCoefficient(), 0.003862);
    EXPECT_EQ(hs.GetReferenceTemperature(), 293.15);
    EXPECT_EQ(hs.GetLowerTemperatureLimit(), 100.0);
    EXPECT_EQ(hs.GetUpperTemperatureLimit(), 1350.0);
}

// A heat source whose two powers have curves, with every electrical field set.
fx::RefPtr<CProps_HS3> MakeFullHeatSource()
{
    // The constructor's 4.0 becomes the constant of both powers. It remains stored beside the
    // curves set next, and the parameter test reads it back.
    auto hs = fx::MakeRef<CProps_HS3>(4.0);
    hs->GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 2}}));
    // Three points against two for the other power, so the table count shows which curve was
    // counted.
    hs->GetTemperaturePower().SetFunction(new CPieceLinearFunc({{-5, 3}, {5, 6}, {15, 9}}));
    hs->GetTemperaturePower().SetExtraValue(300.0);
    hs->GetTemperaturePower().SetMode(CProps_HSx::kT2Constant);
    hs->SetPowerMode(CProps_HSx::kPowerTimeDependent);
    // The electrical values all differ from those in ExpectElectricalDefaults, so a field lost on
    // the way cannot pass for a default.
    hs->SetCurrent(2.5);
    hs->SetCurrentDirection(2);
    hs->SetResistivity(2.0e-8);
    hs->SetResistivityCoefficient(0.004);
    hs->SetReferenceTemperature(300.0);
    hs->SetLowerTemperatureLimit(150.0);
    hs->SetUpperTemperatureLimit(900.0);
    return hs;
}

// Returns the constant of the property handed out, even when that property is a curve; callers who
// need to know which it is pass isFunction.
double HandedOutPower(CModelProps& props, bool* isFunction = nullptr)
{
    fx::RefPtr<IDependentProp> power;
    EXPECT_TRUE(props.GetPowerProp(power));
    if (isFunction)
        *isFunction = power->IsFunction();
    return power->GetValue();
}

// The active document and the registered interface operations are shared by the whole process.
// Tests here make a local document active and register a callback that captures local variables,
// so both are reset after each test to keep them out of the next one.
class HeatSource : public testing::Test
{
protected:
    void TearDown() override
    {
        CDocFacade::SetActive(nullptr);
        CUiOperations::Clear();
    }
};

} // namespace

TEST_F(HeatSource, DefaultsAndKinds)
{
    const fx::RefPtr<CModelProps> hs3 = fx::RefPtr<CModelProps>(CreateModelProps(2));
    const fx::RefPtr<CModelProps> hs2 = fx::RefPtr<CModelProps>(CreateModelProps(6));
    ASSERT_TRUE(dynamic_cast<CProps_HS3*>(hs3.Get()));
    ASSERT_TRUE(dynamic_cast<CProps_HS2*>(hs2.Get()));
    EXPECT_EQ(hs3->GetKindIndex(), 2);
    EXPECT_EQ(hs2->GetKindIndex(), 6);
    // The common base is no kind of its own, hence -1 instead of an index.
    EXPECT_EQ(CProps_HSx().GetKindIndex(), -1);

    // The two kinds share their defaults, so one loop checks both; the static_cast relies on the
    // dynamic casts asserted above.
    for (const CModelProps* props : {hs3.Get(), hs2.Get()}) {
        const auto& hs = static_cast<const CProps_HSx&>(*props);
        EXPECT_EQ(hs.GetPowerMode(), CProps_HSx::kPowerConstant);
        EXPECT_EQ(hs.GetPower().GetValue(), 0.0);
        EXPECT_FALSE(hs.GetPower().IsFunction());
        EXPECT_EQ(hs.GetTemperaturePower().GetValue(), 0.0);
        EXPECT_FALSE(hs.GetTemperaturePower().IsFunction());
        EXPECT_EQ(hs.GetTemperaturePower().GetNodeRef(0), nullptr);
        ExpectElectricalDefaults(hs);
        EXPECT_TRUE(hs.HasEditableProps());
        EXPECT_TRUE(hs.HasPower());
        // Neither power has a curve, and a constant counts as one table point.
        EXPECT_EQ(hs.GetTablePointCount(), 1);
        EXPECT_FALSE(hs.HasThickness());
        EXPECT_FALSE(hs.HasEmissivity());
    }

    // An initial power goes into both powers, so a later change of mode starts from the same 7.5.
    const CProps_HS2 initial(7.5);
    EXPECT_EQ(initial.GetPower().GetValue(), 7.5);
    EXPECT_EQ(initial.GetTemperaturePower().GetValue(), 7.5);
    EXPECT_EQ(initial.GetPowerMode(), CProps_HSx::kPowerConstant);
    ExpectElectricalDefaults(initial);
}

TEST_F(HeatSource, BuiltFromAnotherKindsPower)
{
    // A plain constant: scaled, constant mode.
    const CDependentPropImpl constant(3.0);
    // The factor applies to both powers: 3 times 2 gives 6.
    const CProps_HS2 fromConstant(constant, 2.0);
    EXPECT_EQ(fromConstant.GetPower().GetValue(), 6.0);
    EXPECT_EQ(fromConstant.GetTemperaturePower().GetValue(), 6.0);
    EXPECT_EQ(fromConstant.GetPowerMode(), CProps_HSx::kPowerConstant);

    // A plain curve over time: values scaled, arguments kept, time-dependent.
    CDependentPropImpl timeCurve(1.5);
    timeCurve.SetFunction(new CPieceLinearFunc({{0, 1}, {60, 3}}));
    // Only the power receives the curve, since a plain curve runs over time. The
    // temperature-dependent power gets just the scaled constant, 1.5 times 2, which is 3.
    const CProps_HS2 fromCurve(timeCurve, 2.0);
    ASSERT_TRUE(fromCurve.GetPower().IsFunction());
    EXPECT_EQ(fromCurve.GetPower().GetValue(), 3.0);
    // The time 60 is kept, while the value 3 at that point becomes 6.
    EXPECT_EQ(fromCurve.GetPower().GetCurve()->GetPoint(1).x, 60.0);
    EXPECT_EQ(fromCurve.GetPower().GetCurve()->GetPoint(1).y, 6.0);
    EXPECT_EQ(fromCurve.GetTemperaturePower().GetValue(), 3.0);
    EXPECT_FALSE(fromCurve.GetTemperaturePower().IsFunction());
    EXPECT_EQ(fromCurve.GetPowerMode(), CProps_HSx::kPowerTimeDependent);
    EXPECT_NE(fromCurve.GetPower().GetCurve(), timeCurve.GetCurve()); // a copy, not shared

    // A probe-bound curve: taken over unscaled, temperature-dependent; the power its scaled constant.
    const fx::RefPtr<CNodeObj> probe = fx::MakeRef<CNodeObj>();
    // The object variant of the property can hold probe references, and its curve leads to the
    // temperature-dependent mode where the plain type above led to the time-dependent one.
    CDependentPropObjImpl bound(2.0);
    bound.SetFunction(new CPieceLinearFunc({{0, 2}, {20, 4}}));
    bound.SetNodeRef(0, probe.Get());
    bound.SetExtraValue(310.0);
    bound.SetMode(CProps_HSx::kT2Constant);
    // The factor reaches only the power's constant, 2 times 0.5, which is 1. The comparison with
    // bound below holds because the curve, the probe, the extra value and the mode were taken over
    // as they were.
    const CProps_HS3 fromBound(bound, 0.5);
    EXPECT_EQ(fromBound.GetPower().GetValue(), 1.0);
    EXPECT_FALSE(fromBound.GetPower().IsFunction());
    EXPECT_TRUE(fromBound.GetTemperaturePower().Compare(bound));
    EXPECT_EQ(fromBound.GetTemperaturePower().GetNodeRef(0), probe.Get());
    EXPECT_EQ(fromBound.GetPowerMode(), CProps_HSx::kPowerTemperatureDependent);

    // A probe-bound constant stays constant.
    const CProps_HS3 fromBoundConstant(CDependentPropObjImpl(4.0), 3.0);
    // The power is scaled, 4 times 3, while the temperature-dependent power keeps its 4. Without a
    // curve the mode stays constant.
    EXPECT_EQ(fromBoundConstant.GetPower().GetValue(), 12.0);
    EXPECT_EQ(fromBoundConstant.GetTemperaturePower().GetValue(), 4.0);
    EXPECT_EQ(fromBoundConstant.GetPowerMode(), CProps_HSx::kPowerConstant);
}

TEST_F(HeatSource, CloneCopyAndCompare)
{
    const fx::RefPtr<CProps_HS3> source = MakeFullHeatSource();
    const fx::RefPtr<CModelProps> clone(source->Clone());
    ASSERT_TRUE(dynamic_cast<CProps_HS3*>(clone.Get()));
    // The pointer must hold the only reference; a count of 2 would mean that the clone is never
    // freed.
    EXPECT_EQ(clone->GetRefCount(), 1);
    EXPECT_TRUE(clone->IsEqual(*source));
    EXPECT_TRUE(source->IsEqual(*clone));
    // Deep copies: the clone's curves are its own.
    auto& cloned = static_cast<CProps_HS3&>(*clone);
    EXPECT_NE(cloned.GetPower().GetCurve(), source->GetPower().GetCurve());
    EXPECT_NE(cloned.GetTemperaturePower().GetCurve(), source->GetTemperaturePower().GetCurve());

    // The family copies across its two kinds, which still never compare equal.
    CProps_HS2 surface;
    surface.CopyFrom(*source);
    EXPECT_EQ(surface.GetCurrentDirection(), 2);
    EXPECT_TRUE(surface.GetTemperaturePower().Compare(source->GetTemperaturePower()));
    // All values were just copied, so it is the differing class alone that makes the two unequal.
    EXPECT_FALSE(surface.IsEqual(*source));
    // Copying into the base type leaves the kind behind, and the clone must then report the base's
    // class, not that of the surface source.
    const fx::RefPtr<CModelProps> base(CProps_HSx(surface).Clone());
    EXPECT_EQ(base->GetRuntimeClass(), RUNTIME_CLASS(CProps_HSx));

    // Another kind's values are ignored.
    CProps_HS3 untouched;
    untouched.CopyFrom(CModelProps());
    EXPECT_TRUE(untouched.IsEqual(CProps_HS3()));

    // Each stored value takes part in the comparison.
    const std::function<void(CProps_HSx&)> changes[] = {
        [](CProps_HSx& h) { h.SetPowerMode(CProps_HSx::kPowerJoule); },
        [](CProps_HSx& h) { h.SetCurrent(2.6); },
        [](CProps_HSx& h) { h.SetCurrentDirection(1); },
        [](CProps_HSx& h) { h.SetResistivity(3e-8); },
        [](CProps_HSx& h) { h.SetResistivityCoefficient(0.005); },
        [](CProps_HSx& h) { h.SetReferenceTemperature(301.0); },
        [](CProps_HSx& h) { h.SetLowerTemperatureLimit(151.0); },
        [](CProps_HSx& h) { h.SetUpperTemperatureLimit(901.0); },
        [](CProps_HSx& h) { h.GetPower().SetConstant(4.5); },
        [](CProps_HSx& h) { h.GetPower().UseFunction(false); },
        [](CProps_HSx& h) { h.GetTemperaturePower().SetFunction(new CPieceLinearFunc({{-5, 3}, {5, 6}})); },
        [](CProps_HSx& h) { h.GetTemperaturePower().SetExtraValue(301.0); },
        [](CProps_HSx& h) { h.GetTemperaturePower().SetMode(CProps_HSx::kT2SecondProbe); },
    };
    // Each change starts from a new clone so that an earlier one cannot hide a later one, and the
    // comparison is made both ways since it must be symmetric. The constant is changed to 4.5
    // while the curve is in use: it still counts, because it is stored.
    for (size_t i = 0; i < std::size(changes); ++i) {
        const fx::RefPtr<CModelProps> changed(source->Clone());
        changes[i](static_cast<CProps_HSx&>(*changed));
        EXPECT_FALSE(changed->IsEqual(*source)) << "change " << i;
        EXPECT_FALSE(source->IsEqual(*changed)) << "change " << i;
    }
}

TEST_F(HeatSource, SetPowerAndDefaults)
{
    const fx::RefPtr<CProps_HS3> hs = MakeFullHeatSource();
    // The source starts in time-dependent mode with two curves; SetPower turns both powers into
    // constants and resets the mode. SetParam is gentler, as the power parameter's test shows.
    hs->SetPower(9.0);
    EXPECT_EQ(hs->GetPowerMode(), CProps_HSx::kPowerConstant);
    EXPECT_EQ(hs->GetPower().GetValue(), 9.0);
    EXPECT_FALSE(hs->GetPower().IsFunction());
    EXPECT_EQ(hs->GetTemperaturePower().GetValue(), 9.0);
    EXPECT_FALSE(hs->GetTemperaturePower().IsFunction());
    EXPECT_EQ(hs->GetCurrent(), 2.5); // the electrical fields stay

    hs->SetDefaults(0);
    EXPECT_EQ(hs->GetPower().GetValue(), 0.0);
    EXPECT_EQ(hs->GetTemperaturePower().GetValue(), 0.0);
    EXPECT_FALSE(hs->GetPower().IsFunction());
    // Unlike SetPower, SetDefaults also resets the electrical fields.
    ExpectElectricalDefaults(*hs);
}

TEST_F(HeatSource, PowerParameter)
{
    struct TCase
    {
        int32_t mode;
        bool offered;
    };
    const TCase cases[] = {
        {CProps_HSx::kPowerConstant, true},
        {CProps_HSx::kPowerTemperatureDependent, true},
        {CProps_HSx::kPowerTimeDependent, true},
        {CProps_HSx::kPowerJoule, false},
    };
    for (const TCase& c : cases) {
        const fx::RefPtr<CProps_HS3> hs = MakeFullHeatSource();
        hs->SetPowerMode(c.mode);
        // A value no case uses as a power, so a refused GetParam can be seen to leave the output
        // alone.
        double value = -1.0;
        EXPECT_EQ(hs->HasParam(kParamPower), c.offered) << c.mode;
        EXPECT_EQ(hs->GetParam(kParamPower, value), c.offered) << c.mode;
        EXPECT_EQ(value, c.offered ? 4.0 : -1.0) << c.mode;
        // In Joule mode the call is refused and must not write anything: the power's constant
        // stays 4.
        EXPECT_EQ(hs->SetParam(kParamPower, 12.0), c.offered) << c.mode;
        EXPECT_EQ(hs->GetPower().GetValue(), c.offered ? 12.0 : 4.0) << c.mode;
        // Power is the sole parameter of a heat source; the other types are refused in all four
        // modes.
        for (int32_t type = 0; type < kParamTypeCount; ++type) {
            if (type == kParamPower)
                continue;
            EXPECT_FALSE(hs->HasParam(type)) << type;
            EXPECT_FALSE(hs->SetParam(type, 1.0)) << type;
            EXPECT_FALSE(hs->GetParam(type, value)) << type;
        }
    }

    // Temperature-dependent: both constants 12, the power back to a constant, the
    // temperature-dependent power keeps its curve, its function mode and the power mode.
    const fx::RefPtr<CProps_HS3> hs = MakeFullHeatSource();
    hs->SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
    ASSERT_TRUE(hs->SetParam(kParamPower, 12.0));
    EXPECT_FALSE(hs->GetPower().IsFunction());
    EXPECT_TRUE(hs->GetPower().GetCurve()); // kept for a switch back
    EXPECT_EQ(hs->GetTemperaturePower().GetValue(), 12.0);
    EXPECT_TRUE(hs->GetTemperaturePower().IsFunction());
    EXPECT_EQ(hs->GetTemperaturePower().GetCurve()->GetCount(), 3);
    EXPECT_EQ(hs->GetPowerMode(), CProps_HSx::kPowerTemperatureDependent);

    // Constant mode: the power handed out is the new constant.
    CProps_HS2 plain(3.0);
    ASSERT_TRUE(plain.SetParam(kParamPower, 12.0));
    // Starts as true so that the false expected below proves it was written.
    bool isFunction = true;
    EXPECT_EQ(HandedOutPower(plain, &isFunction), 12.0);
    EXPECT_FALSE(isFunction);
}

TEST_F(HeatSource, PowerHandedOutFollowsTheSolutionType)
{
    const fx::RefPtr<CProps_HS3> hs = MakeFullHeatSource(); // mode 2, power a time curve
    hs->GetTemperaturePower().UseFunction(false);
    // With its curve off and its constant at 4, the temperature-dependent power has the same value
    // as the power's constant. The values cannot tell the two apart, so the transient checks
    // compare addresses.
    hs->GetTemperaturePower().SetConstant(4.0);
    bool isFunction = false;

    // Without a document, and in a steady document: the constant.
    EXPECT_EQ(HandedOutPower(*hs, &isFunction), 4.0);
    EXPECT_FALSE(isFunction);
    CDocFacade doc;
    // A new document is steady until SetTransient is called, so activating it changes nothing yet.
    CDocFacade::SetActive(&doc);
    EXPECT_EQ(HandedOutPower(*hs, &isFunction), 4.0);
    EXPECT_FALSE(isFunction);

    // In a transient document: the curve over time.
    doc.SetTransient(true);
    fx::RefPtr<IDependentPropConst> power;
    ASSERT_TRUE(static_cast<const CProps_HS3&>(*hs).GetPowerPropConst(power));
    EXPECT_TRUE(power->IsFunction());
    // The property handed out is the member itself and not a copy, so its address must match. The
    // cast brings the member to the same interface type as the pointer it is compared with.
    EXPECT_EQ(power.Get(), static_cast<const IDependentPropConst*>(&hs->GetPower()));

    // Other modes hand out the temperature-dependent power in a transient document too.
    hs->SetPowerMode(CProps_HSx::kPowerJoule);
    ASSERT_TRUE(static_cast<const CProps_HS3&>(*hs).GetPowerPropConst(power));
    EXPECT_EQ(power.Get(), static_cast<const IDependentPropConst*>(&hs->GetTemperaturePower()));
}

TEST_F(HeatSource, CloneForFrameScalesBothPowers)
{
    CProps_HS3 hs(8.0);
    // The second point, 10 to 16, becomes 10 to 4 under the factor 0.25: temperatures are kept and
    // only powers are scaled.
    hs.GetTemperaturePower().SetFunction(new CPieceLinearFunc({{0, 8}, {10, 16}}));
    hs.SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
    fx::RefPtr<CModelProps> placed = fx::MakeRef<CProps_HS2>(); // let go first
    NodeFrame frame;
    // The frame is turned as well, but a power has no direction, so the results below follow from
    // the factor alone.
    frame.map = QuarterTurnMap(2, 1);
    ASSERT_TRUE(hs.CloneForFrame(frame, 0.25, placed));
    ASSERT_NE(placed.Get(), &hs);
    EXPECT_EQ(placed->GetRefCount(), 1);
    // The pointer came in holding the other kind, so the cast also shows that the output was
    // replaced rather than filled in.
    const auto* scaled = dynamic_cast<CProps_HS3*>(placed.Get());
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetPower().GetValue(), 2.0);
    EXPECT_EQ(scaled->GetTemperaturePower().GetValue(), 2.0);
    EXPECT_TRUE(scaled->GetTemperaturePower().IsFunction());
    const CPieceLinearFunc* curve = scaled->GetTemperaturePower().GetCurve();
    ASSERT_EQ(curve->GetCount(), 2);
    EXPECT_EQ(curve->GetPoint(1).x, 10.0);
    EXPECT_EQ(curve->GetPoint(1).y, 4.0);
    EXPECT_EQ(scaled->GetPowerMode(), CProps_HSx::kPowerTemperatureDependent);
    EXPECT_EQ(hs.GetPower().GetValue(), 8.0); // the original is unchanged
}

TEST_F(HeatSource, TablePointCountIsTheLargerOfTheTwo)
{
    const fx::RefPtr<CProps_HS3> hs = MakeFullHeatSource();
    // The larger of 2 and 3 points. Switching off the longer curve leaves 2, and switching off
    // both leaves 1.
    EXPECT_EQ(hs->GetTablePointCount(), 3);
    hs->GetTemperaturePower().UseFunction(false);
    EXPECT_EQ(hs->GetTablePointCount(), 2);
    hs->GetPower().UseFunction(false);
    EXPECT_EQ(hs->GetTablePointCount(), 1);
}

TEST_F(HeatSource, DialogOpensAtItsFirstPage)
{
    CProps_HS2 hs;
    // Any value but 0 would do; it shows that the page number is written even when no dialog
    // opens.
    int32_t last = 7;
    EXPECT_FALSE(hs.EditModalAtPage(nullptr, nullptr, 3, last, nullptr)); // no interface registered
    EXPECT_EQ(last, 0);

    int calls = 0;
    // Registered for the common base and yet found for a surface source, so a single registration
    // serves the derived kinds.
    CUiOperations::Register(RUNTIME_CLASS(CProps_HSx), EUiOperation::EditModal, [&](CObject& target, const TUiArgs&) {
        ++calls;
        EXPECT_EQ(&target, &hs);
        // The callback returns a 1 beside its success flag, but the caller must still see page 0.
        return TUiResult{true, 1};
    });
    last = 7;
    EXPECT_TRUE(hs.EditModalAtPage(nullptr, nullptr, 3, last, nullptr));
    EXPECT_EQ(last, 0);
    EXPECT_EQ(calls, 1);
}

// ---- Archive ---------------------------------------------------------------------------------

TEST_F(HeatSource, StoresItsCurrentSchema)
{
    CProps_HS3 hs(5.0);
    hs.SetCurrent(1.5);
    hs.SetCurrentDirection(1);
    hs.SetPowerMode(CProps_HSx::kPowerJoule);
    // Class 1 CProps_HS3, object 2, class 3 CProps_HSx, class 4 CModelProps.
    Bytes expected;
    // Three tags, from the kind to the base, each with its own schema: 1 for the kind, 5 for the
    // heat-source part, 0 for the base.
    expected.newClass(1, "CProps_HS3").newClass(5, "CProps_HSx").newClass(0, "CModelProps");
    AppendDependent(expected, 5.0);
    AppendDependentObj(expected, 5.0, 5.0);
    // The current, the direction, the resistivity with its coefficient and reference temperature,
    // the two limits, then the power mode, 3 for Joule. The mode ends the record and takes the
    // place of the time byte and Joule flag of schema 4.
    expected.f64(1.5).i32(1).f64(1.68e-8).f64(0.003862).f64(293.15).f64(100).f64(1350).i32(3);
    EXPECT_BYTES(StoreProps(hs), expected);

    ExpectRoundTrip(hs);
    ExpectRoundTrip(CProps_HS2(2.0));
    ExpectRoundTrip(*MakeFullHeatSource());
    // Both curves are present, so the cuts also fall inside nested objects.
    ExpectTruncationsFail(StoreProps(*MakeFullHeatSource()));
}

TEST_F(HeatSource, ProbesTravelWithTheRecord)
{
    const fx::RefPtr<CNodeObj> t1 = fx::MakeRef<CNodeObj>();
    // The name is what identifies the probe after loading, as the loaded node is reached only
    // through the record.
    t1->SetName("T1");
    CProps_HS3 hs;
    hs.GetTemperaturePower().SetNodeRef(0, t1.Get());
    // The same node is bound twice on purpose: the second reference must lead to the object
    // already read and not to a second node.
    hs.GetTemperaturePower().SetNodeRef(1, t1.Get());
    const fx::RefPtr<CProps_HS3> loaded = LoadPropsAs<CProps_HS3>(StoreProps(hs));
    ASSERT_TRUE(loaded);
    const CNodeObj* probe = loaded->GetTemperaturePower().GetNodeRef(0);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->GetName(), "T1");
    EXPECT_EQ(loaded->GetTemperaturePower().GetNodeRef(1), probe); // stored once, referenced again
}

namespace {

// One stored record and what loading it must give. The loop expects the power to be a constant in
// each case, so only the temperature-dependent power has a flag for a curve.
struct TOldSchema
{
    const char* what;
    QByteArray bytes;
    double power;
    double temperaturePower;
    bool temperaturePowerIsCurve;
    // 0 is constant, 1 temperature-dependent, 2 time-dependent and 3 Joule.
    int32_t mode;
    double current; // the Joule fields are checked against their defaults when this is 0
};

// A heat source 3D record with the heat-source part of schema hsx behind the kind's schema-1 tag.
Bytes Hs3Tagged(unsigned hsx)
{
    Bytes b;
    b.newClass(1, "CProps_HS3").newClass(hsx, "CProps_HSx");
    return b;
}

// Schemas 3 and 4 of the part: the tagged base, the power, the temperature-dependent power
// (constant 5 or a two-point curve), then the time-dependent byte.
Bytes Hs3WithTimeByte(unsigned hsx, bool temperatureCurve, unsigned timeByte)
{
    Bytes b = Hs3Tagged(hsx);
    // The base has a tag of its own only from part schema 1 on, which is why Hs3Tagged leaves it
    // to its callers.
    b.newClass(0, "CModelProps");
    AppendDependent(b, 5.0);
    if (temperatureCurve)
        b.u8(2).u8(1).f64(5.0).newClass(0, "CPieceLinearFunc").i32(2).f64(0).f64(1).f64(10).f64(2).u16(0).u16(0)
            .f64(0).i32(0);
    else
        AppendDependentObj(b, 5.0, 0.0);
    // Schema 3 ends with this byte; for schema 4 the caller appends the rest.
    return b.u8(timeByte);
}

// Schema 4 of the part: the Joule flag, then the electrical fields.
Bytes Hs3Schema4(bool temperatureCurve, unsigned timeByte, int32_t joule)
{
    Bytes b = Hs3WithTimeByte(4, temperatureCurve, timeByte);
    // The current 0.75 and direction 2 are not defaults, so they prove that the fields were read;
    // the other five repeat the defaults.
    return b.i32(joule).f64(0.75).i32(2).f64(1.68e-8).f64(0.003862).f64(293.15).f64(100).f64(1350);
}

} // namespace

TEST_F(HeatSource, LoadsEveryOlderSchema)
{
    Bytes untagged; // kind schema 0, part schema 0: no tags, the power one double
    untagged.newClass(0, "CProps_HS3").f64(5.0);
    Bytes schema0 = Hs3Tagged(0); // part schema 0 behind the kind's tag: still no base tag
    schema0.f64(5.0);
    Bytes schema1 = Hs3Tagged(1);
    schema1.newClass(0, "CModelProps");
    // The record ends after the power, so the temperature-dependent power has to be filled from
    // it.
    AppendDependent(schema1, 5.0);
    Bytes schema2 = Hs3Tagged(2);
    schema2.newClass(0, "CModelProps");
    AppendDependent(schema2, 5.0);
    // The constant is 6 where the power has 5, so a loader that copied the power, as for schema 1,
    // would be noticed.
    schema2.u8(2).u8(1).f64(6.0).newClass(0, "CPieceLinearFunc").i32(2).f64(0).f64(1).f64(10).f64(2).u16(0).u16(0)
        .f64(0).i32(0);
    Bytes schema2Constant = Hs3Tagged(2);
    schema2Constant.newClass(0, "CModelProps");
    AppendDependent(schema2Constant, 5.0);
    AppendDependentObj(schema2Constant, 6.0, 0.0);
    Bytes schema5 = Hs3Tagged(5);
    schema5.newClass(0, "CModelProps");
    AppendDependent(schema5, 5.0);
    AppendDependentObj(schema5, 5.0, 0.0);
    // The stored mode is 1 although the temperature-dependent power is a constant. From this
    // schema on the mode is taken as stored and not worked out from the curve.
    schema5.f64(0.75).i32(2).f64(1.68e-8).f64(0.003862).f64(293.15).f64(100).f64(1350).i32(1);

    // Before schema 5 the mode is derived in a fixed order: a Joule flag of exactly 1 gives 3,
    // otherwise a set time byte gives 2, otherwise a curve in the temperature-dependent power
    // gives 1, otherwise 0. So flag 2 with the time byte set gives 2, and flag 1 wins over both
    // the byte and the curve.
    const TOldSchema cases[] = {
        {"kind 0, part 0", untagged, 5, 5, false, 0, 0},
        {"kind 1, part 0", schema0, 5, 5, false, 0, 0},
        {"part 1: the temperature-dependent power copies the power", schema1, 5, 5, false, 0, 0},
        {"part 2 with a curve", schema2, 5, 6, true, 1, 0},
        {"part 2 constant", schema2Constant, 5, 6, false, 0, 0},
        {"part 3, time byte set", Hs3WithTimeByte(3, true, 1), 5, 5, true, 2, 0},
        {"part 3, time byte clear, curve", Hs3WithTimeByte(3, true, 0), 5, 5, true, 1, 0},
        {"part 3, nothing set", Hs3WithTimeByte(3, false, 0), 5, 5, false, 0, 0},
        {"part 4, Joule whatever the time byte", Hs3Schema4(true, 1, 1), 5, 5, true, 3, 0.75},
        {"part 4, Joule flag 2 is not Joule", Hs3Schema4(false, 1, 2), 5, 5, false, 2, 0.75},
        {"part 4, no Joule, curve", Hs3Schema4(true, 0, 0), 5, 5, true, 1, 0.75},
        {"part 5: the stored mode", schema5, 5, 5, false, 1, 0.75},
    };
    for (const TOldSchema& c : cases) {
        SCOPED_TRACE(c.what);
        const fx::RefPtr<CProps_HS3> hs = LoadPropsAs<CProps_HS3>(c.bytes);
        ASSERT_TRUE(hs);
        EXPECT_EQ(hs->GetPower().GetValue(), c.power);
        EXPECT_FALSE(hs->GetPower().IsFunction());
        EXPECT_EQ(hs->GetTemperaturePower().GetValue(), c.temperaturePower);
        EXPECT_EQ(hs->GetTemperaturePower().IsFunction(), c.temperaturePowerIsCurve);
        EXPECT_EQ(hs->GetPowerMode(), c.mode);
        // Parts before schema 4 store no electrical fields, so they must load as the defaults.
        // From schema 4 on the records hold the current 0.75.
        if (c.current == 0) {
            ExpectElectricalDefaults(*hs);
        } else {
            EXPECT_EQ(hs->GetCurrent(), c.current);
            EXPECT_EQ(hs->GetCurrentDirection(), 2);
        }
    }
}

TEST_F(HeatSource, RefusesDamagedRecords)
{
    const QByteArray good = StoreProps(CProps_HS3(1.0));
    // Offsets: CProps_HS3 record 0-15 (schema at 2), CProps_HSx tag 16-31 (schema at 18),
    // CModelProps tag 32-48, then the power (11 bytes), the temperature-dependent power (28) and
    // the current (8) before the direction.
    const int directionOffset = 49 + 11 + 28 + 8;
    QByteArray badDirection = good;
    // The lowest byte comes first, so this makes the direction 3, one above the highest accepted
    // value of 2.
    badDirection[directionOffset] = 3;
    QByteArray negativeDirection = good;
    // The fourth byte is the highest, and its top bit makes the number negative; checking only the
    // upper bound would let it through.
    negativeDirection[directionOffset + 3] = static_cast<char>(0x80);
    Bytes wrongBase; // the part's tag names the properties base instead of the heat source
    wrongBase.newClass(1, "CProps_HS3").newClass(0, "CModelProps");

    // The two schema cases go one above the current ones, 1 for the kind and 5 for the part, by
    // overwriting the schema word inside the tag.
    const TDamagedInput inputs[] = {
        {"kind schema 2", WithWord(good, 2, 2), CArchiveException::badSchema},
        {"part schema 6", WithWord(good, 18, 6), CArchiveException::badSchema},
        {"wrong base tag", wrongBase, CArchiveException::badClass},
        {"current direction 3", badDirection, CArchiveException::genericException},
        {"negative current direction", negativeDirection, CArchiveException::genericException},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // A result of -1 means that loading raised nothing. It shows that the unaltered record loads,
    // so the failures above come from the bytes that were changed.
    EXPECT_EQ(LoadPropsCause(good), -1);
}
