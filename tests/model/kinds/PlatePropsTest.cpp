// Plates: their two sides, the thickness, the conduction through it, a plate turned over by its
// placement, comparison of every stored value, and every stored schema.
#include "model/kinds/Props_PLT.h"

#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"

#include "model/kinds/KindTestSupport.h"

#include "foundation/AppFacade.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

// Exercises the plate kind from creation to storage, through its public getters, setters and
// property handles. The early tests build a plate in memory and check that handles, parameters and
// direct accessors see the same values. The placement and clone tests compare a copy with its
// source, which must stay as it was. The archive tests read byte records put together by
// PltRecord, so the stored layout is pinned apart from the code that writes it.
TEST(Plate, Defaults)
{
    CAppFacade app;
    TAppDefaultValues values;
    values.conductivity = 20.0;
    values.emissivity = 0.85;
    values.solarAbsorptivity = 0.75;
    app.SetDefaultValues(values);
    // The scope must be in place before CreateModelProps runs: the 20.0, 0.85 and 0.75 expected
    // below are the values given to this facade.
    const CAppFacadeScope scope(&app);

    const fx::RefPtr<CModelProps> created(CreateModelProps(3));
    auto* plate = dynamic_cast<CProps_PLT*>(created.Get());
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->GetKindIndex(), 3);
    EXPECT_EQ(plate->GetThermalModel(), kThermalConjugate);
    EXPECT_EQ(plate->GetThickness(), 0.001);
    EXPECT_EQ(plate->GetSpecifiedTemperature().GetValue(), 293.15);
    // The facade holds a single conductivity, and a new plate takes it for x, y and z alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plate->GetConductivity()[i], 20.0);
    }
    EXPECT_EQ(plate->GetInletTemperature(), 293.15);
    EXPECT_EQ(plate->GetThermalResistance(), 0.05);
    EXPECT_EQ(plate->GetLiquidFlowRate(), 0.000005);
    for (int side : {-1, 1}) {
        EXPECT_EQ(plate->GetRoughness(side), 0.001);
        EXPECT_EQ(plate->GetEmissivity(side), 0.85);
    }
    EXPECT_TRUE(plate->IsEmissivityEnabled());
    EXPECT_EQ(plate->GetSolarAbsorptivity(), 0.75);
    EXPECT_EQ(plate->GetHeatSource().GetKindIndex(), 6);
    EXPECT_TRUE(plate->HasEditableProps());
    EXPECT_TRUE(plate->HasThickness());

    // No initial temperature, density or specific heat.
    fx::RefPtr<IScalarProp> scalar;
    EXPECT_FALSE(plate->GetInitialTemperatureProp(scalar));
    EXPECT_FALSE(plate->GetDensityProp(scalar));
    EXPECT_FALSE(plate->GetSpecificHeatProp(scalar));
    // There is no expectation here: the call passes if a plate accepts a null argument and
    // returns.
    plate->ApplyAmbient(nullptr);
}

TEST(Plate, SidesThicknessAndConduction)
{
    CProps_PLT plate;
    plate.SetEmissivity(+1, 0.8);
    plate.SetEmissivity(-1, 0.3);
    fx::RefPtr<ISurfaceProp> surface;
    ASSERT_TRUE(plate.GetEmissivityProp(surface));
    // The second index picks the side: 0 is minus and 1 is plus. Reading back 0.3 and 0.8 would
    // catch the two being exchanged.
    EXPECT_EQ(surface->GetValue(2, 0), 0.3);
    EXPECT_EQ(surface->GetValue(2, 1), 0.8);
    surface->SetValue(0, 1, 0.9);
    // The handle writes through to the plate, so it is not a snapshot of the emissivities.
    EXPECT_EQ(plate.GetEmissivity(+1), 0.9);
    plate.DisableRadiation();
    EXPECT_FALSE(plate.GetEmissivityProp(surface));
    // A refused request also clears the pointer passed in, which still held the handle from the
    // earlier call. Callers therefore can't go on using an old handle by mistake.
    EXPECT_EQ(surface, nullptr);

    fx::RefPtr<IScalarPropConst> thickness;
    ASSERT_TRUE(static_cast<const CProps_PLT&>(plate).GetThicknessPropConst(thickness));
    plate.SetThickness(0.003);
    // The handle was taken before the thickness changed, yet reads 0.003, so it follows the
    // plate's current value.
    EXPECT_EQ(thickness->GetValue(), 0.003);

    struct TCase
    {
        double k[3];
        bool nonConducting;
    };
    // Only z, the direction through the thickness, decides. With (10, 10, 0) the plate counts as
    // non-conducting despite its in-plane values, while (0, 0, 5) conducts.
    const TCase cases[] = {{{10, 10, 0}, true}, {{0, 0, 5}, false}, {{0, 0, 0}, true}};
    for (const TCase& c : cases) {
        plate.SetConductivity(c.k[0], c.k[1], c.k[2]);
        EXPECT_EQ(plate.IsNonConducting(), c.nonConducting) << c.k[0] << " " << c.k[2];
    }

    // The conductivity handle and parameters work as a solid block's.
    plate.SetConductivity(0, 3, 3);
    fx::RefPtr<IScalarProp> handle;
    ASSERT_TRUE(plate.GetConductivityProp(handle, true));
    handle->SetValue(4.0);
    EXPECT_EQ(plate.GetConductivity()[2], 4.0);
    plate.SetConductivity(1, 1, 1);
    // With three equal values z is not offered as a parameter of its own, and setting x to 5 sets
    // z to 5 as well.
    EXPECT_FALSE(plate.HasParam(kParamConductivityZ));
    EXPECT_TRUE(plate.SetParam(kParamConductivityX, 5));
    EXPECT_EQ(plate.GetConductivity()[2], 5.0);
    EXPECT_FALSE(plate.SetParam(kParamConductivityZ, -1));
    EXPECT_TRUE(plate.SetParam(kParamPower, 2.5));
    // The power parameter is passed on to the plate's heat-source part, which holds the value.
    EXPECT_EQ(plate.GetHeatSource().GetPower().GetValue(), 2.5);
    EXPECT_FALSE(plate.SetParam(kParamVelocity, 1.0));

    // The power only with conjugate heat transfer.
    fx::RefPtr<IDependentProp> power;
    EXPECT_TRUE(plate.GetPowerProp(power));
    plate.SetThermalModel(kThermalSpecifiedTemperature);
    EXPECT_FALSE(plate.GetPowerProp(power));
    fx::RefPtr<CModelProps> part;
    // The heat-source part is withheld along with the power once the temperature is specified.
    EXPECT_FALSE(plate.GetHeatSourcePart(part));
}

TEST(Plate, PlacedCopyTurnsTheSidesWithThePlate)
{
    CProps_PLT plate;
    plate.SetConductivity(1, 2, 3);
    plate.SetRoughness(+1, 0.01);
    plate.SetRoughness(-1, 0.02);
    plate.SetEmissivity(+1, 0.8);
    plate.SetEmissivity(-1, 0.3);
    plate.GetHeatSource().SetPower(4.0);

    struct TCase
    {
        const char* what;
        AxisMap map;
        // True when the plate's z ends up along a negative parent axis. The plus and minus values
        // must then change places, because the sides are named by direction.
        bool turned;
        // Conductivities expected along the parent's axes. They follow the axis permutation and
        // ignore signs, so the half turn about x keeps (1, 2, 3).
        double k[3];
    };
    AxisMap flipZ; // turned over about x: y and z reversed
    flipZ.sign[1] = -1;
    flipZ.sign[2] = -1;
    AxisMap zToX; // the plate's z lies along the parent's -x
    // Entry i of the map describes parent axis i: x takes the plate's z, and sign[0] reverses it.
    // The quarter turn about y gives the same conductivities (3, 2, 1) without the reversal, so
    // that pair of cases separates reordering from side swapping.
    zToX.axis[0] = 2;
    zToX.axis[2] = 0;
    zToX.sign[0] = -1;
    const TCase cases[] = {
        {"identity", AxisMap(), false, {1, 2, 3}},
        {"a quarter turn about z", QuarterTurnMap(2, 1), false, {2, 1, 3}},
        {"a half turn about x", flipZ, true, {1, 2, 3}},
        {"z onto -x", zToX, true, {3, 2, 1}},
        {"a quarter turn about y: z onto +x", QuarterTurnMap(1, 1), false, {3, 2, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        NodeFrame frame;
        frame.map = c.map;
        fx::RefPtr<CModelProps> placed;
        ASSERT_TRUE(plate.CloneForFrame(frame, 0.5, placed));
        const auto* copy = dynamic_cast<CProps_PLT*>(placed.Get());
        ASSERT_TRUE(copy);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(copy->GetConductivity()[i], c.k[i]) << i;
        }
        EXPECT_EQ(copy->GetRoughness(+1), c.turned ? 0.02 : 0.01);
        EXPECT_EQ(copy->GetRoughness(-1), c.turned ? 0.01 : 0.02);
        EXPECT_EQ(copy->GetEmissivity(+1), c.turned ? 0.3 : 0.8);
        EXPECT_EQ(copy->GetEmissivity(-1), c.turned ? 0.8 : 0.3);
        // The 0.5 passed to CloneForFrame scales the power, 4.0 * 0.5 = 2.0, whichever way the
        // plate is turned.
        EXPECT_EQ(copy->GetHeatSource().GetPower().GetValue(), 2.0);
        EXPECT_EQ(copy->GetHeatSource().GetKindIndex(), 6);
    }
    // Two of the cases swapped the sides in their copies; the source must keep its own order.
    EXPECT_EQ(plate.GetRoughness(+1), 0.01);
}

TEST(Plate, CloneCopyAndCompareEveryValue)
{
    CProps_PLT source;
    source.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {10, 310}}));
    source.GetHeatSource().SetPower(1.0);
    const fx::RefPtr<CModelProps> clone(source.Clone());
    auto* copy = dynamic_cast<CProps_PLT*>(clone.Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(source));
    // The clone has to be deep: a shared heat source or curve would let an edit to one plate show
    // up in the other.
    EXPECT_NE(&copy->GetHeatSource(), &source.GetHeatSource());
    EXPECT_EQ(copy->GetHeatSource().GetKindIndex(), 6);
    EXPECT_NE(copy->GetSpecifiedTemperature().GetCurve(), source.GetSpecifiedTemperature().GetCurve());
    CProps_PLT target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
    target.CopyFrom(CProps_SBL());
    // Copying from another kind leaves the target untouched, so it still equals the source.
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_FALSE(source.IsEqual(CProps_SBL()));
    EXPECT_FALSE(CProps_SBL().IsEqual(source));

    // Each entry alters one value and must really differ from the source. Switching the function
    // off, for instance, counts only because the source was given a curve above. A newly stored
    // value needs an entry here.
    const std::function<void(CProps_PLT&)> changes[] = {
        [](CProps_PLT& p) { p.SetThermalModel(kThermalColdPlate); },
        [](CProps_PLT& p) { p.SetThickness(0.5); },
        [](CProps_PLT& p) { p.GetSpecifiedTemperature().UseFunction(false); },
        [](CProps_PLT& p) { p.SetConductivity(0.1, 0.1, 0.2); },
        [](CProps_PLT& p) { p.SetInletTemperature(1.0); },
        [](CProps_PLT& p) { p.SetThermalResistance(1.0); },
        [](CProps_PLT& p) { p.SetLiquidFlowRate(1.0); },
        [](CProps_PLT& p) { p.SetRoughness(+1, 1.0); },
        [](CProps_PLT& p) { p.SetRoughness(-1, 1.0); },
        [](CProps_PLT& p) { p.SetEmissivity(+1, 0.1); },
        [](CProps_PLT& p) { p.SetEmissivity(-1, 0.1); },
        [](CProps_PLT& p) { p.SetEmissivityEnabled(false); },
        [](CProps_PLT& p) { p.SetSolarAbsorptivity(0.1); },
        [](CProps_PLT& p) { p.GetHeatSource().SetPower(2.0); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh clone for each change keeps differences from piling up and hiding a value that
        // IsEqual misses. Both directions are compared, so the result can't depend on which plate
        // is asked.
        const fx::RefPtr<CModelProps> changed(source.Clone());
        changes[i](static_cast<CProps_PLT&>(*changed));
        EXPECT_FALSE(changed->IsEqual(source)) << "change " << i;
        EXPECT_FALSE(source.IsEqual(*changed)) << "change " << i;
    }
}

TEST(Plate, TablePointCount)
{
    CProps_PLT plate;
    EXPECT_EQ(plate.GetTablePointCount(), 1);
    plate.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(plate.GetTablePointCount(), 3);
    plate.GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    // The count is that of the longest table, not a sum: 3 and 4 points give 4. Without any table
    // it is 1.
    EXPECT_EQ(plate.GetTablePointCount(), 4);
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

struct TPltRecord
{
    uint32_t schema;
    // Has an effect only for schemas 2 to 6, where the power is a dependent value in the plate's
    // own record.
    bool powerCurve = false;
    // Written only for schema 6.
    unsigned timeByte = 0;
};

// A plate record: thickness 0.002, model 1, specified temperature 300, k (1, 2, 3), power 7,
// inlet 280, resistance 0.2, flow 0.002, emissivity plus 0.8 and minus 0.3, roughness plus 0.004
// and minus 0.005, radiation off, solar absorptivity 0.6, temperature-dependent power 8.
QByteArray PltRecord(const TPltRecord& r)
{
    const uint32_t s = r.schema;
    Bytes b;
    b.newClass(s, "CProps_PLT"); // class 1, object 2
    if (s >= 2)
        b.newClass(0, "CModelProps"); // class 3
    b.f64(0.002).i32(1);
    // Schemas 0 and 1 hold the temperature as a bare double; later ones hold a dependent value
    // that can carry a curve.
    if (s < 2)
        b.f64(300);
    else
        AppendDependent(b, 300);
    b.f64(1).f64(2).f64(3);
    // Schema 7 writes no power at this place, since it moves into the heat-source part at the end
    // of the record.
    if (s < 2)
        b.f64(7);
    else if (s < 7 && r.powerCurve)
        AppendDependentCurve(b, true, 7, {{0, 7}, {100, 9}});
    else if (s < 7)
        AppendDependent(b, 7);
    if (s >= 3)
        b.f64(280).f64(0.2);
    if (s >= 5)
        b.f64(0.002);
    // In both pairs the plus side comes before the minus side.
    b.f64(0.8).f64(0.3).f64(0.004).f64(0.005);
    if (s >= 1)
        b.i32(0);
    if (s >= 4)
        b.f64(0.6);
    // An exact match, not a lower bound: these fields exist in schema 6 alone, and schema 7
    // carries the 8 inside its part.
    if (s == 6) {
        AppendDependentObj(b, 8, 0);
        b.u8(r.timeByte);
    }
    if (s == 7) {
        AppendHeatSourcePart(b, "CProps_HS2", 7, 8);
    }
    return b;
}

} // namespace

TEST(Plate, LoadsEverySchema)
{
    // The bound follows kSchema, so raising it runs this loop on a schema for which PltRecord
    // needs its own branches.
    for (uint32_t s = 0; s <= CProps_PLT::kSchema; ++s) {
        SCOPED_TRACE(testing::Message() << "schema " << s);
        const fx::RefPtr<CProps_PLT> plate = LoadPropsAs<CProps_PLT>(PltRecord({s}));
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->GetThickness(), 0.002);
        EXPECT_EQ(plate->GetThermalModel(), 1);
        EXPECT_EQ(plate->GetSpecifiedTemperature().GetValue(), 300.0);
        EXPECT_EQ(plate->GetConductivity()[1], 2.0);
        // A value that the record's schema did not yet store falls back to a default, here 293.15
        // below schema 3.
        EXPECT_EQ(plate->GetInletTemperature(), s < 3 ? 293.15 : 280.0);
        EXPECT_EQ(plate->GetThermalResistance(), s < 3 ? 0.05 : 0.2);
        EXPECT_EQ(plate->GetLiquidFlowRate(), s < 5 ? 0.000005 : 0.002);
        EXPECT_EQ(plate->GetEmissivity(+1), 0.8);
        EXPECT_EQ(plate->GetEmissivity(-1), 0.3);
        EXPECT_EQ(plate->GetRoughness(+1), 0.004);
        EXPECT_EQ(plate->GetRoughness(-1), 0.005);
        EXPECT_EQ(plate->IsEmissivityEnabled(), s == 0);
        // Old records give 0.9 rather than the 0.75 of the Defaults test, which came from the
        // facade installed there.
        EXPECT_EQ(plate->GetSolarAbsorptivity(), s < 4 ? 0.9 : 0.6);
        const CProps_HSx& part = plate->GetHeatSource();
        EXPECT_EQ(part.GetKindIndex(), 6);
        EXPECT_EQ(part.GetPower().GetValue(), 7.0);
        // Before schema 6 there was no separate temperature-dependent power, so the single stored
        // power of 7 fills both.
        EXPECT_EQ(part.GetTemperaturePower().GetValue(), s < 6 ? 7.0 : 8.0);
        EXPECT_EQ(part.GetPowerMode(), CProps_HSx::kPowerConstant);
    }

    // In schema 6 the byte alone decides the mode: 1 means time-dependent even without a curve,
    // and 0 means constant even with one. Schema 5 has no such byte, so the presence of a curve
    // decides.
    const struct
    {
        TPltRecord record;
        int32_t mode;
    } modes[] = {
        {{6, false, 1}, CProps_HSx::kPowerTimeDependent},
        {{6, true, 0}, CProps_HSx::kPowerConstant},
        {{5, true}, CProps_HSx::kPowerTimeDependent},
    };
    for (const auto& c : modes) {
        SCOPED_TRACE(testing::Message() << "schema " << c.record.schema);
        const fx::RefPtr<CProps_PLT> plate = LoadPropsAs<CProps_PLT>(PltRecord(c.record));
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->GetHeatSource().GetPowerMode(), c.mode);
    }
}

TEST(Plate, StoresItsCurrentSchemaAndRefusesDamage)
{
    const QByteArray fixture = PltRecord({CProps_PLT::kSchema});
    const fx::RefPtr<CProps_PLT> plate = LoadPropsAs<CProps_PLT>(fixture);
    ASSERT_TRUE(plate);
    // Loading and storing again must give identical bytes, which pins the order and width of the
    // fields as well as their values.
    EXPECT_EQ(Hex(StoreProps(*plate)), Hex(fixture));

    CProps_PLT full;
    full.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {10, 310}}));
    full.GetHeatSource().GetTemperaturePower().SetFunction(new CPieceLinearFunc({{0, 1}, {5, 2}}));
    full.GetHeatSource().SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
    full.SetRoughness(+1, 0.2);
    ExpectRoundTrip(full);
    ExpectTruncationsFail(StoreProps(full));

    // The heat-source part is the last thing in the record, so its start is found by counting back
    // from the end: the terms add up to 129 bytes. A change to the part's layout must be matched
    // here, or the cut falls in the wrong place.
    const qsizetype partAt = fixture.size() - (16 + 16 + 2 + 11 + 28 + 8 + 4 + 40 + 4);
    QByteArray nullPart = fixture.left(partAt);
    // A zero tag stands for a null object, so the record stays well formed but has no part.
    nullPart.append(Bytes().u16(0).bytes());
    // The first input overwrites the schema word, which follows the two-byte tag at the start. Its
    // 8 has to stay above kSchema to be refused. The last one names another class where the base
    // class tag belongs.
    const TDamagedInput inputs[] = {
        {"schema 8", WithWord(fixture, 2, 8), CArchiveException::badSchema},
        {"no heat-source part", nullPart, CArchiveException::genericException},
        {"wrong base tag", Bytes().newClass(7, "CProps_PLT").newClass(1, "CProps_HS2"), CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}
