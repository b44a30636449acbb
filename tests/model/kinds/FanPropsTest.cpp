// The fan kinds: the free-standing fan and the ventilation duct on their common base; defaults,
// copies and comparison of every value, parameters, the density correction of fan curves,
// placed copies, the fan's heat-source part, and every stored schema.
#include "model/kinds/Props_FANx.h"

#include "foundation/AppFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ResistanceTestSupport.h"
#include "model/kinds/ValueChanges.h"

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// Compares as hex text, so that a mismatch prints readable bytes. As a macro it reports the line
// of the test that used it.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Shared by the fan, the duct and their base, since none of the three may change these values in
// its constructor. The slip factor of 5 applies to new objects only; records that lack it load
// 100, as ExpectFanPart checks.
void ExpectFanDefaults(const CProps_FANx& fan)
{
    EXPECT_EQ(fan.GetSwirl(), 0.0);
    EXPECT_EQ(fan.GetFlowDirection().x, 0.0);
    EXPECT_EQ(fan.GetFlowDirection().y, 0.0);
    EXPECT_EQ(fan.GetFlowDirection().z, 1.0);
    EXPECT_EQ(fan.GetFlowRate().GetValue(), 0.0);
    EXPECT_FALSE(fan.GetFlowRate().IsFunction());
    EXPECT_EQ(fan.GetTurbulenceViscosity(), 0.0005);
    EXPECT_EQ(fan.GetTurbulenceIntensity(), 0.03);
    EXPECT_FALSE(fan.IsFailed());
    EXPECT_EQ(fan.GetVelocity(), 0.0);
    EXPECT_EQ(fan.GetFlowSpec(), CProps_FANx::kFlowRate);
    EXPECT_FALSE(fan.IsDensityCorrected());
    EXPECT_EQ(fan.GetSlipFactor(), 5.0);
    EXPECT_EQ(fan.GetSolarAbsorptivity(), 0.9);
    EXPECT_EQ(fan.GetGaugeNames().GetCount(), 0);
    EXPECT_TRUE(fan.HasEditableProps());
}

// A fan curve {(0 Pa, 0.01 m³/s), (50 Pa, 0)}.
CPieceLinearFunc* FanCurve()
{
    // A new object on each call, so two fans given this curve do not share it. The arguments are
    // pressures and the values flow rates, which is why the density correction moves x and the
    // flow scaling moves y.
    return new CPieceLinearFunc({{0, 0.01}, {50, 0}});
}

// The values changed in both kinds' tables.
template <class T>
void ChangeFanValue(T& fan, int which)
{
    // The case numbers are tied to the rows of FAN_VALUE_CHANGES, so a new value needs an entry in
    // both. Each case must set something other than the default listed in ExpectFanDefaults, or
    // the change would go unnoticed; an unlisted number changes nothing.
    switch (which) {
    case 0: fan.SetSwirl(3.0); break;
    case 1: fan.SetFlowDirection({0, 1, 0}); break;
    case 2: fan.GetFlowRate().SetValue(0.02); break;
    case 3: fan.GetFlowRate().SetFunction(FanCurve()); break;
    case 4: fan.SetTurbulenceViscosity(0.001); break;
    case 5: fan.SetTurbulenceIntensity(0.1); break;
    case 6: fan.SetFailed(true); break;
    case 7: fan.SetVelocity(2.5); break;
    case 8: fan.SetFlowSpec(CProps_FANx::kVelocity); break;
    case 9: fan.SetDensityCorrected(true); break;
    case 10: fan.SetSlipFactor(10.0); break;
    case 11: fan.SetSolarAbsorptivity(0.2); break;
    case 12: fan.GetGaugeNames().Add("Gauge 1"); break;
    }
}

// Expands to table rows for the kind T, so that a test can add the kind's own rows in the same
// braces. The lambdas capture nothing, which is why each one spells out its case number. The last
// row has no comma; the user of the macro writes it.
#define FAN_VALUE_CHANGES(T)                                                                   \
    {"swirl", [](T& f) { ChangeFanValue(f, 0); }},                                            \
        {"flow direction", [](T& f) { ChangeFanValue(f, 1); }},                               \
        {"flow rate", [](T& f) { ChangeFanValue(f, 2); }},                                    \
        {"fan curve", [](T& f) { ChangeFanValue(f, 3); }},                                    \
        {"turbulence viscosity", [](T& f) { ChangeFanValue(f, 4); }},                         \
        {"turbulence intensity", [](T& f) { ChangeFanValue(f, 5); }},                         \
        {"failed", [](T& f) { ChangeFanValue(f, 6); }},                                       \
        {"velocity", [](T& f) { ChangeFanValue(f, 7); }},                                     \
        {"flow mode", [](T& f) { ChangeFanValue(f, 8); }},                                    \
        {"density-corrected curve", [](T& f) { ChangeFanValue(f, 9); }},                      \
        {"slip factor", [](T& f) { ChangeFanValue(f, 10); }},                                 \
        {"solar absorptivity", [](T& f) { ChangeFanValue(f, 11); }},                          \
        {"gauge names", [](T& f) { ChangeFanValue(f, 12); }}

class Fan : public testing::Test
{
protected:
    // Registered operations outlive a single test. DialogsOpenAtTheirFirstPage registers a lambda
    // holding a reference to a local variable, which would dangle if the entry stayed.
    void TearDown() override { CUiOperations::Clear(); }
};

} // namespace

TEST_F(Fan, Defaults)
{
    // The number given to CreateModelProps is the kind index that the object reports afterwards: 5
    // for the fan, 9 for the duct. The bare base belongs to no kind and reports -1.
    const fx::RefPtr<CModelProps> fanProps(CreateModelProps(5));
    const fx::RefPtr<CModelProps> ductProps(CreateModelProps(9));
    const auto* fan = dynamic_cast<const CProps_FAN*>(fanProps.Get());
    const auto* duct = dynamic_cast<const CProps_EFN*>(ductProps.Get());
    ASSERT_TRUE(fan);
    ASSERT_TRUE(duct);
    EXPECT_EQ(fan->GetKindIndex(), 5);
    EXPECT_EQ(duct->GetKindIndex(), 9);
    EXPECT_EQ(CProps_FANx().GetKindIndex(), -1);
    ExpectFanDefaults(*fan);
    ExpectFanDefaults(*duct);
    ExpectFanDefaults(CProps_FANx());
    EXPECT_EQ(fan->GetPower().GetValue(), 0.0);
    EXPECT_EQ(duct->GetGaugePressure().GetValue(), 0.0);
    EXPECT_EQ(duct->GetAmbientTemperature().GetValue(), 293.15);
    EXPECT_EQ(duct->GetReserved(), 0);

    // A duct built while the facade is in scope takes its outside air from the facade's default
    // values, the ambient temperature coming from enteringAirTemperature. The duct built earlier
    // in the test has no such source and shows the fixed 0 and 293.15.
    CAppFacade app;
    TAppDefaultValues values;
    values.gaugePressure = 8.0;
    values.enteringAirTemperature = 298.0;
    app.SetDefaultValues(values);
    const CAppFacadeScope scope(&app);
    // Must be constructed after the scope is opened, because the profile's values show up in a
    // newly built duct.
    const CProps_EFN fromProfile;
    EXPECT_EQ(fromProfile.GetGaugePressure().GetValue(), 8.0);
    EXPECT_EQ(fromProfile.GetAmbientTemperature().GetValue(), 298.0);
}

TEST_F(Fan, HandlesOfEachKind)
{
    CProps_FAN fan;
    CProps_EFN duct;
    CProps_FANx base;
    EXPECT_TRUE(fan.HasPower());
    EXPECT_FALSE(duct.HasPower());
    EXPECT_FALSE(base.HasPower());
    EXPECT_FALSE(fan.HasEmissivity());
    EXPECT_FALSE(base.HasEmissivity());

    // The duct's emissivity reads 1.0 on both sides and ignores writes.
    fx::RefPtr<ISurfaceProp> emissivity;
    ASSERT_TRUE(duct.GetEmissivityProp(emissivity));
    emissivity->SetBoth(0.3);
    EXPECT_EQ(emissivity->GetValue(0, 0), 1.0);
    EXPECT_EQ(emissivity->GetValue(2, 1), 1.0);

    fx::RefPtr<IDependentProp> inflow;
    // The fan has no inflow temperature and refuses. For the duct the handle leads to the ambient
    // temperature, so writing 280 through it changes that member.
    EXPECT_FALSE(fan.GetInflowTemperatureProp(inflow));
    ASSERT_TRUE(duct.GetInflowTemperatureProp(inflow));
    inflow->SetValue(280.0);
    EXPECT_EQ(duct.GetAmbientTemperature().GetValue(), 280.0);

    // The casts give the list one element type. The solar absorptivity sits in the common base, so
    // even the bare base hands it out.
    for (CProps_FANx* f : {static_cast<CProps_FANx*>(&fan), static_cast<CProps_FANx*>(&duct), &base}) {
        fx::RefPtr<IScalarProp> solar;
        ASSERT_TRUE(f->GetSolarAbsorptivityProp(solar));
        solar->SetValue(0.4);
        EXPECT_EQ(f->GetSolarAbsorptivity(), 0.4);
    }
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(fan.GetPowerProp(power));
    power->SetValue(6.0);
    EXPECT_EQ(fan.GetPower().GetValue(), 6.0);
}

TEST_F(Fan, EveryStoredValueOfTheFanCounts)
{
    // The power appears twice, as a constant and as a curve, because a change of either form has
    // to be noticed.
    const TValueChange<CProps_FAN> changes[] = {
        FAN_VALUE_CHANGES(CProps_FAN),
        {"power", [](CProps_FAN& f) { f.GetPower().SetValue(4.0); }},
        {"power curve", [](CProps_FAN& f) { f.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {60, 2}})); }},
    };
    ExpectEveryValueCounts(changes);
}

TEST_F(Fan, EveryStoredValueOfTheDuctCounts)
{
    // The reserved integer has no row here: it is not part of the comparison, as
    // CopiesBetweenTheKinds shows.
    const TValueChange<CProps_EFN> changes[] = {
        FAN_VALUE_CHANGES(CProps_EFN),
        {"gauge pressure", [](CProps_EFN& d) { d.GetGaugePressure().SetValue(15.0); }},
        {"gauge pressure curve",
         [](CProps_EFN& d) { d.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 0}, {60, 10}})); }},
        {"ambient temperature", [](CProps_EFN& d) { d.GetAmbientTemperature().SetValue(300.0); }},
    };
    ExpectEveryValueCounts(changes);
}

TEST_F(Fan, GaugeNamesCompareInOrderAndCase)
{
    CProps_FAN a;
    a.GetGaugeNames().Add("Inlet");
    a.GetGaugeNames().Add("Outlet");
    CProps_FAN b;
    b.GetGaugeNames().Add("Inlet");
    // Differs from the first list only in the case of one letter. The third fan below has the
    // right spelling in the wrong order.
    b.GetGaugeNames().Add("outlet");
    EXPECT_FALSE(a.IsEqual(b));
    CProps_FAN c;
    c.GetGaugeNames().Add("Outlet");
    c.GetGaugeNames().Add("Inlet");
    EXPECT_FALSE(a.IsEqual(c));
    // Copying replaces the list rather than adding to it.
    b.CopyFrom(a);
    // The target already held two names, so appending would have given four.
    EXPECT_EQ(b.GetGaugeNames().GetCount(), 2);
    EXPECT_TRUE(a.IsEqual(b));
}

TEST_F(Fan, CopiesBetweenTheKinds)
{
    // The fan values cross the kinds; each kind's own values stay.
    CProps_EFN duct;
    // One value from the common part and one that only the duct has. CopyFrom takes the first
    // across and has no place in a fan for the second.
    duct.SetSwirl(2.0);
    duct.GetGaugePressure().SetValue(9.0);
    CProps_FAN fan;
    fan.GetPower().SetValue(3.0);
    fan.CopyFrom(duct);
    EXPECT_EQ(fan.GetSwirl(), 2.0);
    EXPECT_EQ(fan.GetPower().GetValue(), 3.0);
    EXPECT_FALSE(fan.IsEqual(duct)); // different kinds

    // The duct's reserved integer goes with a clone but not with CopyFrom, and is not compared.
    QByteArray bytes = StoreProps(CProps_EFN());
    // The reserved integer is the last four bytes of a duct record, lowest byte first, so setting
    // the byte at size - 4 turns the stored 0 into 5. A field added behind it would shift this
    // offset.
    bytes[bytes.size() - 4] = 5;
    const fx::RefPtr<CProps_EFN> read = LoadPropsAs<CProps_EFN>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetReserved(), 5);
    const fx::RefPtr<CModelProps> clone(read->Clone());
    // Clone keeps the reserved integer while CopyFrom leaves the target's own 0. Equality below
    // still holds in spite of 5 against 0.
    EXPECT_EQ(static_cast<CProps_EFN&>(*clone).GetReserved(), 5);
    CProps_EFN copy;
    copy.CopyFrom(*read);
    EXPECT_EQ(copy.GetReserved(), 0);
    EXPECT_TRUE(copy.IsEqual(*read));
}

// Each row says whether a kind takes the parameter, and HasParam, SetParam and GetParam have to
// agree on it. The bare base takes none of those listed.
TEST_F(Fan, Parameters)
{
    struct Row
    {
        int32_t param;
        bool fan;
        bool duct;
    };
    const Row rows[] = {
        {kParamPower, true, false},           {kParamFlowRate, true, true},
        {kParamSwirl, true, true},            {kParamVelocity, true, true},
        {kParamAmbientTemperature, false, true}, {kParamAmbientPressure, false, false},
        {kParamConductivityX, false, false},
    };
    CProps_FAN fan;
    CProps_EFN duct;
    CProps_FANx base;
    for (const Row& r : rows) {
        EXPECT_EQ(fan.HasParam(r.param), r.fan) << r.param;
        EXPECT_EQ(duct.HasParam(r.param), r.duct) << r.param;
        EXPECT_FALSE(base.HasParam(r.param)) << r.param;
        double value = -1;
        EXPECT_EQ(fan.SetParam(r.param, 7.0), r.fan) << r.param;
        EXPECT_EQ(fan.GetParam(r.param, value), r.fan) << r.param;
        if (r.fan) {
            // Checked only where the fan has the parameter; otherwise there is no answer to look
            // at.
            EXPECT_EQ(value, 7.0) << r.param;
        }
        EXPECT_EQ(duct.SetParam(r.param, 7.0), r.duct) << r.param;
        // The row's false covers HasParam and SetParam for the duct. Reading the ambient pressure
        // depends on whether a document exists, and the end of the test checks both situations.
        if (r.param != kParamAmbientPressure) {
            EXPECT_EQ(duct.GetParam(r.param, value), r.duct) << r.param;
        }
        EXPECT_FALSE(base.SetParam(r.param, 7.0));
    }

    // A curve is set back to a constant by the parameter.
    fan.GetFlowRate().SetFunction(FanCurve());
    fan.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {60, 2}}));
    EXPECT_TRUE(fan.SetParam(kParamFlowRate, 0.03));
    EXPECT_TRUE(fan.SetParam(kParamPower, 2.0));
    EXPECT_FALSE(fan.GetFlowRate().IsFunction());
    EXPECT_FALSE(fan.GetPower().IsFunction());

    // The velocity decides how the flow is given.
    EXPECT_TRUE(fan.SetParam(kParamVelocity, 2.5));
    EXPECT_EQ(fan.GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_TRUE(fan.SetParam(kParamVelocity, 0.0));
    EXPECT_EQ(fan.GetFlowSpec(), CProps_FANx::kFlowRate);

    // The duct's absolute pressure needs the document's settings.
    duct.GetGaugePressure().SetValue(50.0);
    double value = -1;
    EXPECT_FALSE(duct.GetParam(kParamAmbientPressure, value));
    // The first read above fails because no document exists yet. With this one in place the duct
    // adds its gauge pressure to the document's air pressure: 101325 + 50 = 101375. The sum can be
    // read but not written.
    CAirDoc doc;
    EXPECT_TRUE(duct.GetParam(kParamAmbientPressure, value));
    EXPECT_EQ(value, 101375.0);
    EXPECT_FALSE(duct.SetParam(kParamAmbientPressure, 1.0));
}

TEST_F(Fan, DensityRatio)
{
    CProps_FAN fan;
    CProps_EFN duct;
    // The base has no air temperature to correct with and stays at 1.
    EXPECT_EQ(CProps_FANx().GetDensityRatio(), 1.0);
    EXPECT_EQ(fan.GetDensityRatio(), 1.0); // no settings: no correction
    EXPECT_EQ(duct.GetDensityRatio(), 1.0);
    {
        // Air at 303.15 K and 90000 Pa. The fan uses both and gets about 0.888 · 0.967 = 0.859,
        // while the duct takes only the pressure from the document and its temperature from its
        // own member, which gives about 0.888.
        CAirDoc doc(303.15, 90000.0);
        // (90000/101325)·(293.15/303.15) for the fan, from the document's air.
        EXPECT_DOUBLE_EQ(fan.GetDensityRatio(), (90000.0 / 101325.0) * (293.15 / 303.15));
        // The duct's own outside air temperature, 293.15 K: 90000/101325.
        EXPECT_DOUBLE_EQ(duct.GetDensityRatio(), 90000.0 / 101325.0);
        // The temperature is the divisor of the ratio, so 0 K must be caught before dividing; the
        // answer is then 1, no correction.
        duct.GetAmbientTemperature().SetValue(0.0);
        EXPECT_EQ(duct.GetDensityRatio(), 1.0); // no temperature to correct with
    }
}

TEST_F(Fan, PlacedCopies)
{
    // Half the flow and power of a density-corrected fan in standard air: {(0, 0.005), (50, 0)}.
    auto fan = fx::MakeRef<CProps_FAN>();
    fan->GetFlowRate().SetFunction(FanCurve());
    fan->SetDensityCorrected(true);
    fan->GetPower().SetValue(4.0);
    fan->SetSwirl(10.0);
    fx::RefPtr<CModelProps> placed;
    {
        // The document exists only inside the block. The copy is examined after it has gone, so
        // the corrected curve must already be worked out within CloneForFrame.
        CAirDoc standard;
        ASSERT_TRUE(fan->CloneForFrame(NodeFrame(), 0.5, placed));
    }
    ASSERT_NE(placed.Get(), fan.Get());
    const auto* scaled = dynamic_cast<const CProps_FAN*>(placed.Get());
    ASSERT_TRUE(scaled);
    // The factor 0.5 halves the flow values, 0.01 to 0.005, and the power, 4 to 2. The pressure
    // stays at exactly 50 because standard air gives a ratio of 1, and the swirl is not scaled at
    // all.
    const CPieceLinearFunc* curve = scaled->GetFlowRate().GetCurve();
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetPoint(0).x, 0.0);
    EXPECT_EQ(curve->GetPoint(0).y, 0.005);
    EXPECT_EQ(curve->GetPoint(1).x, 50.0);
    EXPECT_EQ(curve->GetPoint(1).y, 0.0);
    EXPECT_EQ(scaled->GetPower().GetValue(), 2.0);
    EXPECT_EQ(scaled->GetSwirl(), 10.0);
    EXPECT_EQ(fan->GetPower().GetValue(), 4.0); // the original is unchanged

    // At 303.15 K the pressures become 50·293.15/303.15.
    {
        CAirDoc warm(303.15);
        // Refilling placed lets go of the first copy, so scaled and curve from above must not be
        // used from here on. The expected pressure is about 48.35.
        ASSERT_TRUE(fan->CloneForFrame(NodeFrame(), 0.5, placed));
        EXPECT_DOUBLE_EQ(static_cast<CProps_FAN&>(*placed).GetFlowRate().GetCurve()->GetPoint(1).x,
                         50.0 * 293.15 / 303.15);
        // Without the correction the pressures stay.
        fan->SetDensityCorrected(false);
        ASSERT_TRUE(fan->CloneForFrame(NodeFrame(), 0.5, placed));
        EXPECT_EQ(static_cast<CProps_FAN&>(*placed).GetFlowRate().GetCurve()->GetPoint(1).x, 50.0);
    }

    // A duct is not scaled; its curve's pressures follow its own outside air.
    auto duct = fx::MakeRef<CProps_EFN>();
    duct->GetFlowRate().SetFunction(FanCurve());
    duct->SetDensityCorrected(true);
    duct->GetAmbientTemperature().SetValue(303.15);
    {
        CAirDoc standard;
        ASSERT_TRUE(duct->CloneForFrame(NodeFrame(), 0.5, placed));
    }
    const CPieceLinearFunc* ductCurve = static_cast<CProps_EFN&>(*placed).GetFlowRate().GetCurve();
    ASSERT_TRUE(ductCurve);
    // The factor 0.5 was passed for the duct as well, yet the flow stays 0.01. The pressure still
    // moves to about 48.35 under a standard document, because the duct's own 303.15 K counts.
    EXPECT_EQ(ductCurve->GetPoint(0).y, 0.01);
    EXPECT_DOUBLE_EQ(ductCurve->GetPoint(1).x, 50.0 * 293.15 / 303.15);
}

TEST_F(Fan, PlacedCopiesTurnTheDirectionAndTheSwirl)
{
    // The direction column says where the default direction (0, 0, 1) ends up in the parent's
    // axes. The swirl keeps its sign when that axis points the positive way and flips when it
    // points the negative way: +y leaves 10, -y gives -10.
    struct Row
    {
        const char* what;
        AxisMap map;
        TPoint3d direction;
        double swirl;
    };
    AxisMap mirror; // z mirrored
    mirror.sign[2] = -1;
    const Row rows[] = {
        {"identity", AxisMap(), {0, 0, 1}, 10.0},
        // Half a turn about x: the own z axis lies along the parent's -z.
        {"half turn about x", QuarterTurnMap(0, 2), {0, 0, -1}, -10.0},
        // A quarter turn about x: the own z axis lies along the parent's -y, so the swirl,
        // counted about the parent axis the fan blows along, turns round.
        {"quarter turn about x", QuarterTurnMap(0, 1), {0, -1, 0}, -10.0},
        {"three quarter turns about x", QuarterTurnMap(0, 3), {0, 1, 0}, 10.0},
        {"quarter turn about z", QuarterTurnMap(2, 1), {0, 0, 1}, 10.0},
        {"mirrored z", mirror, {0, 0, -1}, -10.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Both kinds run through the same rows, as the turning does not differ between fan and
        // duct.
        for (bool isDuct : {false, true}) {
            fx::RefPtr<CProps_FANx> fan;
            if (isDuct)
                fan = fx::MakeRef<CProps_EFN>();
            else
                fan = fx::MakeRef<CProps_FAN>();
            fan->SetSwirl(10.0);
            NodeFrame frame;
            frame.map = r.map;
            fx::RefPtr<CModelProps> placed;
            // No document is needed here, since the density correction is off by default. The
            // factor 1 keeps the flow as it is.
            ASSERT_TRUE(fan->CloneForFrame(frame, 1.0, placed));
            const auto& turned = static_cast<const CProps_FANx&>(*placed);
            // The components are allowed a rounding error of 1e-15, while the swirl only changes
            // its sign and is compared exactly.
            EXPECT_NEAR(turned.GetFlowDirection().x, r.direction.x, 1e-15);
            EXPECT_NEAR(turned.GetFlowDirection().y, r.direction.y, 1e-15);
            EXPECT_NEAR(turned.GetFlowDirection().z, r.direction.z, 1e-15);
            EXPECT_EQ(turned.GetSwirl(), r.swirl);
        }
    }
}

TEST_F(Fan, HeatSourcePartOfTheFan)
{
    CProps_FAN fan;
    // The variable starts out filled, to show that a refusal also empties it. A caller can then
    // never mistake an old part for the fan's.
    fx::RefPtr<CModelProps> part = fx::MakeRef<CProps_HS3>(); // let go first
    EXPECT_FALSE(fan.GetHeatSourcePart(part));
    EXPECT_EQ(part, nullptr);

    // A power other than zero yields a CProps_HS2 carrying it, and the power mode follows the form
    // of the value: constant here, time-dependent once a curve is set below.
    fan.GetPower().SetValue(3.0);
    ASSERT_TRUE(fan.GetHeatSourcePart(part));
    const auto* hs = dynamic_cast<const CProps_HS2*>(part.Get());
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->GetPower().GetValue(), 3.0);
    EXPECT_EQ(hs->GetPowerMode(), CProps_HSx::kPowerConstant);
    // The caller's variable is the part's only owner; the fan keeps no reference to it.
    EXPECT_EQ(part->GetRefCount(), 1);

    fan.GetPower().SetFunction(new CPieceLinearFunc({{0, 0}, {60, 5}}));
    ASSERT_TRUE(fan.GetHeatSourcePart(part));
    EXPECT_EQ(static_cast<const CProps_HS2&>(*part).GetPowerMode(), CProps_HSx::kPowerTimeDependent);

    // A curve that happens to sit at 0 is still a power; only the constant 0 is none.
    fan.GetPower().SetConstant(0.0);
    // SetConstant leaves function mode on, so the curve up to 5 still counts while the constant
    // beneath it is 0. SetValue(0.0) would have switched to the constant and left no part.
    EXPECT_TRUE(fan.GetHeatSourcePart(part));
    CProps_EFN duct;
    EXPECT_FALSE(duct.GetHeatSourcePart(part));
}

// The answer is the largest point count among the object's dependent values, and a constant counts
// as 1. Each curve added is longer than those before it, so the result has to follow the new one:
// 2 then 3 for the fan, 4 then 5 for the duct.
TEST_F(Fan, TablePointCounts)
{
    CProps_FAN fan;
    CProps_EFN duct;
    EXPECT_EQ(fan.GetTablePointCount(), 1);
    fan.GetFlowRate().SetFunction(FanCurve());
    EXPECT_EQ(fan.GetTablePointCount(), 2);
    fan.GetPower().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(fan.GetTablePointCount(), 3);
    duct.GetFlowRate().SetFunction(FanCurve());
    duct.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {1, 291}, {2, 292}, {3, 293}}));
    EXPECT_EQ(duct.GetTablePointCount(), 4);
    duct.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(duct.GetTablePointCount(), 5);
}

TEST_F(Fan, DialogsOpenAtTheirFirstPage)
{
    int calls = 0;
    // Registered for the common base class only. Both kinds have to find it from there, which the
    // count of 2 calls at the end confirms.
    CUiOperations::Register(RUNTIME_CLASS(CProps_FANx), EUiOperation::EditModal, [&](CObject&, const TUiArgs&) {
        ++calls;
        return TUiResult{true, 1};
    });
    CProps_FAN fan;
    CProps_EFN duct;
    // Starts at a page other than 0, so that the reset to the first page can be seen.
    int32_t last = 3;
    EXPECT_TRUE(fan.EditModalAtPage(nullptr, nullptr, 1, last, nullptr));
    EXPECT_EQ(last, 0);
    last = 3;
    EXPECT_TRUE(duct.EditModalAtPage(nullptr, nullptr, 1, last, nullptr));
    EXPECT_EQ(last, 0);
    EXPECT_EQ(calls, 2);
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

// The fan part of schema fs, with values that differ from the defaults, behind its tag when
// tagged: swirl 1.5, turbulence 0.0007 and 0.04, flow rate 0.05, direction (1, 0, 0), failed,
// velocity 3, density-corrected, slip 7, solar 0.6, one gauge "G1".
Bytes& AppendFanPart(Bytes& b, unsigned fs, bool tagged)
{
    // Only schema 0 is written without a tag by the callers, for kind records of schema 0 that
    // hold the fan part bare.
    if (tagged)
        b.newClass(fs, "CProps_FANx");
    if (fs >= 1)
        b.newClass(0, "CModelProps");
    b.f64(1.5).f64(0.0007).f64(0.04);
    // Schema 1 changed the form of the flow rate and added the direction after it. The older form
    // has no direction, so loading it has to leave (0, 0, 1).
    if (fs >= 1) {
        AppendDependent(b, 0.05);
        b.f64(1).f64(0).f64(0);
    } else {
        b.i32(1).f64(0).f64(0.05); // the old table form: one point, its value the constant
    }
    // From here on each schema only adds a block at the end, so a record of schema n contains the
    // blocks of the schemas before it. Schema 4, for example, has the failed flag, the flow mode
    // with its velocity, and the density flag, but no slip factor.
    if (fs >= 2)
        b.i32(1);
    if (fs >= 3)
        b.i32(1).f64(3.0);
    if (fs >= 4)
        b.i32(1);
    if (fs >= 5)
        b.f64(7.0);
    if (fs >= 6)
        b.f64(0.6);
    // One name: the count, a length byte of 2, then its two characters.
    if (fs >= 7)
        b.i32(1).u8(2).raw("G1");
    // The same buffer comes back, so that callers can chain what follows the fan part, such as a
    // broken name count.
    return b;
}

// Mirrors AppendFanPart: from the schema that introduced a field the stored number is expected,
// before it the value used for records without that field. The two functions must be changed
// together.
void ExpectFanPart(const CProps_FANx& fan, unsigned fs)
{
    EXPECT_EQ(fan.GetSwirl(), 1.5);
    EXPECT_EQ(fan.GetTurbulenceViscosity(), 0.0007);
    EXPECT_EQ(fan.GetTurbulenceIntensity(), 0.04);
    EXPECT_EQ(fan.GetFlowRate().GetValue(), 0.05);
    EXPECT_FALSE(fan.GetFlowRate().IsFunction());
    EXPECT_EQ(fan.GetFlowDirection().x, fs >= 1 ? 1.0 : 0.0);
    EXPECT_EQ(fan.GetFlowDirection().z, fs >= 1 ? 0.0 : 1.0);
    EXPECT_EQ(fan.IsFailed(), fs >= 2);
    EXPECT_EQ(fan.GetFlowSpec(), fs >= 3 ? CProps_FANx::kVelocity : CProps_FANx::kFlowRate);
    EXPECT_EQ(fan.GetVelocity(), fs >= 3 ? 3.0 : 0.0);
    EXPECT_EQ(fan.IsDensityCorrected(), fs >= 4);
    // Records older than schema 5 load a slip factor of 100, not the 5 of a new fan. Using the
    // constructor's default for them would change old models.
    EXPECT_EQ(fan.GetSlipFactor(), fs >= 5 ? 7.0 : 100.0);
    EXPECT_EQ(fan.GetSolarAbsorptivity(), fs >= 6 ? 0.6 : 0.9);
    // An assertion and not an expectation, because the code below reads the first name.
    ASSERT_EQ(fan.GetGaugeNames().GetCount(), fs >= 7 ? 1 : 0);
    if (fs >= 7) {
        EXPECT_EQ(fan.GetGaugeNames()[0], "G1");
    }
}

} // namespace

TEST_F(Fan, StoresTheCurrentSchemas)
{
    CProps_FAN fan;
    fan.GetPower().SetValue(2.0);
    fan.GetGaugeNames().Add("G1");
    // Class 1 CProps_FAN, object 2, class 3 CProps_FANx, class 4 CModelProps.
    Bytes expected;
    // The derived class comes first, then each base announces its own class and schema, so the
    // three schema numbers 2, 7 and 0 move independently.
    expected.newClass(2, "CProps_FAN").newClass(7, "CProps_FANx").newClass(0, "CModelProps");
    expected.f64(0).f64(0.0005).f64(0.03);
    AppendDependent(expected, 0.0);
    // In order: direction, failed, flow mode, velocity, density flag, slip factor, solar
    // absorptivity, then the names. The fan's own power follows after the whole base part.
    expected.f64(0).f64(0).f64(1).i32(0).i32(0).f64(0).i32(0).f64(5).f64(0.9).i32(1).u8(2).raw("G1");
    AppendDependent(expected, 2.0);
    EXPECT_BYTES(StoreProps(fan), expected);

    Bytes duct;
    // The duct stands at schema 3, with gauge pressure, ambient temperature and the reserved
    // integer behind the common part.
    duct.newClass(3, "CProps_EFN").newClass(7, "CProps_FANx").newClass(0, "CModelProps");
    duct.f64(0).f64(0.0005).f64(0.03);
    AppendDependent(duct, 0.0);
    duct.f64(0).f64(0).f64(1).i32(0).i32(0).f64(0).i32(0).f64(5).f64(0.9).i32(0);
    AppendDependent(duct, 0.0);
    AppendDependent(duct, 293.15);
    duct.i32(0);
    EXPECT_BYTES(StoreProps(CProps_EFN()), duct);

    // Two fans in one archive: the second refers to both base classes by index.
    const auto second = fx::MakeRef<CProps_FAN>();
    // Both objects go through one archive, as class indexes are only shared within it.
    const QByteArray two = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&fan);
        ar.WriteObject(second.Get());
    });
    Bytes secondRecord;
    // A class already written is stored as 0x8000 plus its index. Indexes 1, 3 and 4 are
    // CProps_FAN, CProps_FANx and CModelProps; 2 was used up by the first fan object.
    secondRecord.u16(0x8001).u16(0x8003).u16(0x8004).f64(0).f64(0.0005).f64(0.03);
    AppendDependent(secondRecord, 0.0);
    secondRecord.f64(0).f64(0).f64(1).i32(0).i32(0).f64(0).i32(0).f64(5).f64(0.9).i32(0);
    AppendDependent(secondRecord, 0.0);
    EXPECT_BYTES(two, QByteArray(expected) + QByteArray(secondRecord));

    fan.GetFlowRate().SetFunction(FanCurve());
    // Has length 1, as 0.36 + 0.64 = 1. A direction of another length would be replaced on loading
    // and the round trip would not give back the same fan.
    fan.SetFlowDirection({0.6, 0, 0.8});
    fan.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {60, 2}}));
    ExpectRoundTrip(fan);
    ExpectTruncationsFail(StoreProps(fan));
    CProps_EFN curves;
    curves.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 0}, {60, 10}}));
    curves.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {60, 300}}));
    ExpectRoundTrip(curves);
    ExpectTruncationsFail(StoreProps(curves));
}

// The kind's schema stays at 2 while the fan part's runs from 0 to 7. The power stored behind the
// part doubles as a length check: reading one field too many or too few would not end up at 2.0.
TEST_F(Fan, LoadsEveryOlderSchemaOfTheFanPart)
{
    for (unsigned fs = 0; fs <= 7; ++fs) {
        SCOPED_TRACE(fs);
        Bytes b;
        b.newClass(2, "CProps_FAN");
        AppendFanPart(b, fs, true);
        AppendDependent(b, 2.0);
        const fx::RefPtr<CProps_FAN> fan = LoadPropsAs<CProps_FAN>(b);
        ASSERT_TRUE(fan);
        ExpectFanPart(*fan, fs);
        EXPECT_EQ(fan->GetPower().GetValue(), 2.0);
    }
}

TEST_F(Fan, LoadsOlderSchemasOfTheKinds)
{
    // Fan schema 0: no tag, the fan part read as its schema 0; no power before schema 2.
    {
        Bytes b;
        b.newClass(0, "CProps_FAN");
        const fx::RefPtr<CProps_FAN> fan = LoadPropsAs<CProps_FAN>(AppendFanPart(b, 0, false));
        ASSERT_TRUE(fan);
        ExpectFanPart(*fan, 0);
        EXPECT_EQ(fan->GetPower().GetValue(), 0.0);
    }
    {
        Bytes b;
        b.newClass(1, "CProps_FAN");
        // Kind schema 1 has the tagged fan part but still no power, so the power stays 0. Schema 4
        // of the part is an arbitrary middle step.
        const fx::RefPtr<CProps_FAN> fan = LoadPropsAs<CProps_FAN>(AppendFanPart(b, 4, true));
        ASSERT_TRUE(fan);
        ExpectFanPart(*fan, 4);
        EXPECT_EQ(fan->GetPower().GetValue(), 0.0);
    }
    // Duct schema 0: plain numbers for the outside air; schema 1 without the reserved integer.
    {
        Bytes b;
        b.newClass(0, "CProps_EFN");
        // The two numbers follow the untagged fan part directly, without the form used for
        // dependent values, and have to load as constants.
        AppendFanPart(b, 0, false).f64(6.0).f64(301.0);
        const fx::RefPtr<CProps_EFN> duct = LoadPropsAs<CProps_EFN>(b);
        ASSERT_TRUE(duct);
        ExpectFanPart(*duct, 0);
        EXPECT_EQ(duct->GetGaugePressure().GetValue(), 6.0);
        EXPECT_EQ(duct->GetAmbientTemperature().GetValue(), 301.0);
        EXPECT_EQ(duct->GetReserved(), 0);
    }
    for (unsigned schema : {1u, 2u}) {
        Bytes b;
        b.newClass(schema, "CProps_EFN");
        AppendFanPart(b, 7, true);
        AppendDependent(b, 6.0);
        AppendDependent(b, 301.0);
        // The reserved integer arrived with schema 2; schema 1 records end before it and load 0.
        if (schema >= 2)
            b.i32(4);
        const fx::RefPtr<CProps_EFN> duct = LoadPropsAs<CProps_EFN>(b);
        ASSERT_TRUE(duct) << schema;
        ExpectFanPart(*duct, 7);
        EXPECT_EQ(duct->GetAmbientTemperature().GetValue(), 301.0);
        EXPECT_EQ(duct->GetReserved(), schema >= 2 ? 4 : 0);
    }
}

TEST_F(Fan, OldFanCurvesAndDirections)
{
    // The old table form: no point the constant 0, two or more a curve.
    struct Curve
    {
        int32_t points;
        bool isFunction;
        double constant;
    };
    // Covers no point and several points. The single point, which becomes a constant, is covered
    // by AppendFanPart with schema 0.
    for (const Curve c : {Curve{0, false, 0.0}, Curve{3, true, 0.0}}) {
        Bytes b;
        b.newClass(0, "CProps_FAN").f64(0).f64(0.0005).f64(0.03).i32(c.points);
        // Three points come out as (0, 0.03), (10, 0.02) and (20, 0.01). They make a curve, and
        // the constant beneath it stays 0.
        for (int32_t i = 0; i < c.points; ++i)
            b.f64(10.0 * i).f64(0.01 * (c.points - i));
        const fx::RefPtr<CProps_FAN> fan = LoadPropsAs<CProps_FAN>(b);
        ASSERT_TRUE(fan) << c.points;
        EXPECT_EQ(fan->GetFlowRate().IsFunction(), c.isFunction);
        EXPECT_EQ(fan->GetFlowRate().GetValue(), c.constant);
        EXPECT_EQ(fan->GetTablePointCount(), c.isFunction ? c.points : 1);
    }

    // A direction that is not a unit vector loads as (0, 0, 1).
    struct Direction
    {
        TPoint3d stored;
        TPoint3d loaded;
    };
    // Comparisons with NaN are false, so a length check written as "reject if too far off" would
    // let it through. The NaN row pins down that such a direction is replaced as well.
    const double nan = std::nan("");
    // The length check has a tolerance: 1.000001 passes and is kept as stored, without being
    // normalised, whereas 2 is replaced by the default and not scaled down to 1.
    const Direction directions[] = {
        {{0, 0, 2}, {0, 0, 1}},       {{0.6, 0, 0.8}, {0.6, 0, 0.8}}, {{0, 0, 0}, {0, 0, 1}},
        {{0, 1.000001, 0}, {0, 1.000001, 0}}, {{nan, 0, 0}, {0, 0, 1}},     {{0, -1, 0}, {0, -1, 0}},
    };
    for (const Direction& d : directions) {
        Bytes b;
        // Schema 1 of the fan part is the lowest that stores a direction, which keeps the record
        // short.
        b.newClass(2, "CProps_FAN").newClass(1, "CProps_FANx").newClass(0, "CModelProps");
        b.f64(0).f64(0.0005).f64(0.03);
        AppendDependent(b, 0.0);
        b.f64(d.stored.x).f64(d.stored.y).f64(d.stored.z);
        // This is the power, required by kind schema 2.
        AppendDependent(b, 0.0);
        const fx::RefPtr<CProps_FAN> fan = LoadPropsAs<CProps_FAN>(b);
        ASSERT_TRUE(fan);
        EXPECT_EQ(fan->GetFlowDirection().x, d.loaded.x) << d.stored.x << " " << d.stored.y << " " << d.stored.z;
        EXPECT_EQ(fan->GetFlowDirection().y, d.loaded.y);
        EXPECT_EQ(fan->GetFlowDirection().z, d.loaded.z);
    }
}

TEST_F(Fan, RefusesDamagedRecords)
{
    const QByteArray good = StoreProps(CProps_FAN());
    // Offsets: CProps_FAN record 0-15 (schema at 2), CProps_FANx tag 16-32 (schema at 18).
    Bytes wrongBase;
    // The class is a known one, but not the fan part expected at this place, so the cause is
    // badClass and not a schema error.
    wrongBase.newClass(2, "CProps_FAN").newClass(0, "CModelProps");
    Bytes negativeNames;
    negativeNames.newClass(2, "CProps_FAN");
    // Written as schema 6 and later patched to 7, so the reader takes the integer appended here as
    // the number of names.
    AppendFanPart(negativeNames, 6, true).i32(-1);
    Bytes hugeNames;
    hugeNames.newClass(2, "CProps_FAN");
    // A million names are announced and none follow, so reading has to stop at the end of the
    // data.
    AppendFanPart(hugeNames, 6, true).i32(1000000);
    // Each schema row goes one above the current number: 3 for the fan, 8 for the fan part, 4 for
    // the duct. When a schema is raised, its row has to move along, or the record would no longer
    // be refused for that reason.
    const TDamagedInput inputs[] = {
        {"fan schema 3", WithWord(good, 2, 3), CArchiveException::badSchema},
        {"fan part schema 8", WithWord(good, 18, 8), CArchiveException::badSchema},
        {"base tag instead of the fan part", wrongBase, CArchiveException::badClass},
        {"duct schema 4", WithWord(StoreProps(CProps_EFN()), 2, 4), CArchiveException::badSchema},
        // A fan part of schema 6 with the names' count behind it, read as schema 7.
        {"negative gauge count", WithWord(negativeNames, 18, 7), CArchiveException::genericException},
        {"gauge count past the end", WithWord(hugeNames, 18, 7), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // The untouched record loads without a cause, reported as -1, so the failures above come from
    // the changes made to it.
    EXPECT_EQ(LoadPropsCause(good), -1);
}
