// The thermoelectric cooler: its default material curves, the driving parameters that select the
// operating mode, the handles it hands out (the conductivity as a copy), its objective-function
// quantities, copies and comparison, and every stored schema.
#include "model/kinds/Props_TEC.h"

#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Checks the thermoelectric cooler by setting values through one route and reading them back
// through another: setters, parameters, handles, copies and archive bytes. MakeFullModule builds
// the module with values away from the defaults that the reset, copy and archive tests share.
// ModuleHead writes by hand the bytes such a module should store, so the writer is held against an
// independent layout and not just against its own reader. The tests share no objects, so their
// order does not matter.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// A module with every value away from its default and short curves.
fx::RefPtr<CProps_TEC> MakeFullModule()
{
    // SetCurrent and SetColdSideTemperature further down leave the mode alone, unlike SetParam
    // with the matching parameter types: the archive test still expects voltage mode, stored as 2,
    // from this module.
    auto tec = fx::MakeRef<CProps_TEC>();
    tec->SetOperatingMode(CProps_TEC::kModeVoltage);
    tec->SetCouples(71);
    tec->SetMaxCurrent(3.9);
    tec->SetGFactor(0.002);
    // Setting a curve keeps the default constant 1.01e-5 beside it, and ModuleHead expects that
    // constant in the record ahead of the two points.
    tec->GetElectricalResistivity().SetFunction(new CPieceLinearFunc({{250, 8e-6}, {350, 1.3e-5}}));
    // The default 11-point curve has to go first, so that the property ends as a bare constant. It
    // then counts as one table point and is stored without a curve. The conductivity below is
    // treated the same way.
    tec->GetSeebeckCoefficient().ReplaceFunction(nullptr);
    tec->GetSeebeckCoefficient().SetValue(0.0002);
    tec->GetCoupleConductivity().ReplaceFunction(nullptr);
    tec->GetCoupleConductivity().SetValue(1.6);
    tec->SetDensity(7700.0);
    tec->SetSpecificHeat(550.0);
    tec->SetColdSideTemperature(280.0);
    tec->SetCurrent(2.5);
    tec->SetVoltage(8.0);
    tec->SetEmissivity(0.7);
    tec->SetEmissivityEnabled(false);
    tec->SetSolarAbsorptivity(0.6);
    return tec;
}

} // namespace

TEST(ThermoelectricCooler, DefaultsAndTheDefaultMaterial)
{
    // Going through the factory also ties kind index 20 to this class; the cast gives null if
    // another class comes back, and the assertion stops the test before the pointer is used.
    const fx::RefPtr<CModelProps> made(CreateModelProps(20));
    const auto* tec = dynamic_cast<const CProps_TEC*>(made.Get());
    ASSERT_TRUE(tec);
    EXPECT_EQ(tec->GetKindIndex(), 20);
    ExpectDialogAtItsFirstPage(*made);
    EXPECT_EQ(tec->GetOperatingMode(), CProps_TEC::kModeColdSideTemperature);
    EXPECT_EQ(tec->GetCouples(), 127);
    EXPECT_EQ(tec->GetMaxCurrent(), 6.0);
    EXPECT_EQ(tec->GetGFactor(), 0.00118);
    EXPECT_EQ(tec->GetDensity(), 7530.0);
    EXPECT_EQ(tec->GetSpecificHeat(), 544.0);
    EXPECT_EQ(tec->GetColdSideTemperature(), 273.15);
    EXPECT_EQ(tec->GetCurrent(), 1.0);
    EXPECT_EQ(tec->GetVoltage(), 12.0);
    EXPECT_EQ(tec->GetEmissivity(), 0.9);
    EXPECT_TRUE(tec->IsEmissivityEnabled());
    EXPECT_EQ(tec->GetSolarAbsorptivity(), 0.9);

    struct Curve
    {
        const char* what;
        // Refers to the property inside the module, so the rows are valid only while the module
        // made above is alive.
        const CDependentPropImpl& value;
        // The constant equals the curve's own value at 300, the point at index 3: 1.01e-5,
        // 0.000202 and 1.51.
        double constant;
        double values[11];
    };
    const Curve curves[] = {
        {"electrical resistivity", tec->GetElectricalResistivity(), 1.01e-5,
         {6.89e-6, 8.04e-6, 9.2e-6, 1.01e-5, 1.15e-5, 1.28e-5, 1.37e-5, 1.48e-5, 1.58e-5, 1.68e-5, 1.76e-5}},
        {"Seebeck coefficient", tec->GetSeebeckCoefficient(), 0.000202,
         {0.00017, 0.000184, 0.000194, 0.000202, 0.000207, 0.00021, 0.0002, 0.000196, 0.00019, 0.000185, 0.000179}},
        {"couple conductivity", tec->GetCoupleConductivity(), 1.51,
         {1.87, 1.77, 1.61, 1.51, 1.53, 1.55, 1.58, 1.63, 1.73, 1.88, 2.09}},
    };
    const double temperatures[11] = {225, 250, 273, 300, 325, 350, 375, 400, 425, 450, 475};
    // Exact comparison of doubles works here because both sides are the same literals, stored and
    // read back without arithmetic. The assertions on the curve and its count guard the indexing
    // that follows.
    for (const Curve& c : curves) {
        EXPECT_TRUE(c.value.IsFunction()) << c.what;
        EXPECT_EQ(c.value.GetValue(), c.constant) << c.what;
        const CPieceLinearFunc* curve = c.value.GetCurve();
        ASSERT_TRUE(curve) << c.what;
        ASSERT_EQ(curve->GetCount(), 11) << c.what;
        for (int32_t i = 0; i < 11; ++i) {
            EXPECT_EQ(curve->GetPoint(i).x, temperatures[i]) << c.what << " " << i;
            EXPECT_EQ(curve->GetPoint(i).y, c.values[i]) << c.what << " " << i;
        }
    }
    // Each module has curves of its own.
    CProps_TEC other;
    // Curves shared between modules would let an edit to one module's material change another's.
    EXPECT_NE(other.GetSeebeckCoefficient().GetCurve(), tec->GetSeebeckCoefficient().GetCurve());
    // max(11, 11, 11)
    EXPECT_EQ(tec->GetTablePointCount(), 11);

    // While this object lives, new modules take emissivity 0.8 and solar absorptivity 0.7 in place
    // of 0.9. It therefore has to come after the checks of the built-in defaults and before the
    // module that reads the profile.
    const ProfileDefaults profile;
    const CProps_TEC fromProfile;
    EXPECT_EQ(fromProfile.GetEmissivity(), 0.8);
    EXPECT_EQ(fromProfile.GetSolarAbsorptivity(), 0.7);

    const auto full = MakeFullModule();
    EXPECT_EQ(full->GetTablePointCount(), 2); // max(2, 1, 1)
    // The reset runs with the profile still in force, so it must arrive at 0.8 and 0.7 too, and it
    // must bring back the two curves that MakeFullModule removed.
    full->SetDefaults(0);
    EXPECT_TRUE(full->IsEqual(fromProfile));
}

TEST(ThermoelectricCooler, DrivingParametersSelectTheMode)
{
    struct Case
    {
        // Differs from the expected mode in each row, so a SetParam that stored the value but left
        // the mode alone would fail.
        int32_t startMode;
        int32_t type;
        double value;
        int32_t mode;
    };
    const Case cases[] = {
        {CProps_TEC::kModeColdSideTemperature, kParamCurrent, 2.0, CProps_TEC::kModeCurrent},
        {CProps_TEC::kModeCurrent, kParamColdSideTemperature, 290.0, CProps_TEC::kModeColdSideTemperature},
        {CProps_TEC::kModeVoltage, kParamCurrent, -1.0, CProps_TEC::kModeCurrent}, // any value is taken
        {CProps_TEC::kModeVoltage, kParamColdSideTemperature, 0.0, CProps_TEC::kModeColdSideTemperature},
    };
    for (const Case& c : cases) {
        // A new module for each row keeps the mode and values of the row before out of the result.
        CProps_TEC tec;
        tec.SetOperatingMode(c.startMode);
        ASSERT_TRUE(tec.HasParam(c.type));
        EXPECT_TRUE(tec.SetParam(c.type, c.value));
        EXPECT_EQ(tec.GetOperatingMode(), c.mode) << c.type;
        double read = 0.0;
        EXPECT_TRUE(tec.GetParam(c.type, read));
        EXPECT_EQ(read, c.value);
    }
    CProps_TEC tec;
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        if (type == kParamColdSideTemperature || type == kParamCurrent)
            continue;
        // A marker value: a refused GetParam must leave the caller's variable as it was.
        double value = 5.0;
        EXPECT_FALSE(tec.HasParam(type)) << type;
        EXPECT_FALSE(tec.SetParam(type, 1.0)) << type;
        EXPECT_FALSE(tec.GetParam(type, value)) << type;
        EXPECT_EQ(value, 5.0) << type;
    }
    // The refused calls must not have moved the mode either. As the two accepted types select
    // current and cold side mode, no parameter leads to voltage mode.
    EXPECT_EQ(tec.GetOperatingMode(), CProps_TEC::kModeColdSideTemperature);
    // The cold and hot side temperatures are the module's objective-function quantities.
    for (int32_t type = 0; type <= 9; ++type) {
        EXPECT_EQ(tec.HasObjFunc(type), type == 7 || type == 8) << type;
    }
}

TEST(ThermoelectricCooler, HandlesItHandsOut)
{
    CProps_TEC tec;
    fx::RefPtr<IScalarProp> handle;
    // The conductivity handle points at a copy of the constant, in either flag and mode.
    for (bool smallest : {false, true}) {
        ASSERT_TRUE(tec.GetConductivityProp(handle, smallest));
        // A default module has its conductivity curve in use, yet the handle gives the constant
        // 1.51.
        EXPECT_EQ(handle->GetValue(), 1.51);
        handle->SetValue(9.0);
        EXPECT_EQ(tec.GetCoupleConductivity().GetValue(), 1.51);
    }
    // The copy is taken at the call, so the handle is fetched again after the constant changes.
    tec.GetCoupleConductivity().SetConstant(2.0);
    ASSERT_TRUE(tec.GetConductivityProp(handle, false));
    EXPECT_EQ(handle->GetValue(), 2.0);

    ASSERT_TRUE(tec.GetDensityProp(handle));
    handle->SetValue(8000.0);
    EXPECT_EQ(tec.GetDensity(), 8000.0);
    // A handle handed out is answered with true.
    EXPECT_TRUE(tec.GetSpecificHeatProp(handle));
    ASSERT_TRUE(handle);
    // The variable held the density handle until now, so being non-null proves little; 600
    // arriving in the specific heat shows that it was pointed at the new value.
    handle->SetValue(600.0);
    EXPECT_EQ(tec.GetSpecificHeat(), 600.0);
    ASSERT_TRUE(tec.GetSolarAbsorptivityProp(handle));
    EXPECT_EQ(handle->GetValue(), 0.9);

    fx::RefPtr<ISurfaceProp> emissivity;
    ASSERT_TRUE(tec.GetEmissivityProp(emissivity));
    emissivity->SetBoth(0.5);
    EXPECT_EQ(tec.GetEmissivity(), 0.5);
    tec.SetEmissivityEnabled(false);
    // With emissivity switched off the call also clears the handle left from the earlier call, so
    // a caller cannot go on writing through the old one.
    EXPECT_FALSE(tec.GetEmissivityProp(emissivity));
    EXPECT_EQ(emissivity, nullptr);

    EXPECT_FALSE(tec.HasPower());
    fx::RefPtr<IScalarProp> initial;
    EXPECT_FALSE(tec.GetInitialTemperatureProp(initial));
}

TEST(ThermoelectricCooler, NonConductingLooksAtTheConstantOnly)
{
    struct Case
    {
        const char* what;
        double constant;
        bool useCurve;
        bool nonConducting;
    };
    const Case cases[] = {
        {"zero constant, curve in use", 0.0, true, true},
        {"zero constant", 0.0, false, true},
        {"constant with a curve of zeros", 1.51, true, false},
    };
    for (const Case& c : cases) {
        CProps_TEC tec;
        // The curve is zero in all rows. In the last row it is in use while the constant is 1.51,
        // so a check that read the curve would wrongly call the module non-conducting.
        tec.GetCoupleConductivity().SetFunction(new CPieceLinearFunc({{250, 0.0}, {350, 0.0}}));
        tec.GetCoupleConductivity().SetConstant(c.constant);
        // Comes last so that the row decides whether the curve is in use, whatever the two calls
        // before it did to that flag.
        tec.GetCoupleConductivity().UseFunction(c.useCurve);
        EXPECT_EQ(tec.IsNonConducting(), c.nonConducting) << c.what;
    }
}

TEST(ThermoelectricCooler, CopiesAndComparison)
{
    const auto full = MakeFullModule();
    ExpectCopiesEqual(*full, CModelProps());

    // The placed copy is a plain clone, whatever the frame and factor.
    NodeFrame frame;
    frame.map = QuarterTurnMap(2, 1);
    fx::RefPtr<CModelProps> placed;
    // True goes with a new object here. The vent answers the same call with false and hands back
    // itself.
    ASSERT_TRUE(full->CloneForFrame(frame, 3.0, placed));
    ASSERT_NE(placed.Get(), full.Get());
    EXPECT_TRUE(placed->IsEqual(*full));
    // The clone needs its own curve object, or editing the placed module's curve would alter the
    // original.
    EXPECT_NE(static_cast<CProps_TEC&>(*placed).GetElectricalResistivity().GetCurve(),
              full->GetElectricalResistivity().GetCurve());

    // Changes are measured against the full module, not the defaults, so each new value has to
    // differ from MakeFullModule's: couples go from 71 to 72. The resistivity row switches the
    // curve off without giving a new constant or new points.
    ExpectChangesUnequal<CProps_TEC>(*full, {
        {"mode", [](CProps_TEC& p) { p.SetOperatingMode(CProps_TEC::kModeCurrent); }},
        {"couples", [](CProps_TEC& p) { p.SetCouples(72); }},
        {"max current", [](CProps_TEC& p) { p.SetMaxCurrent(4.0); }},
        {"G-factor", [](CProps_TEC& p) { p.SetGFactor(0.0021); }},
        {"resistivity curve", [](CProps_TEC& p) { p.GetElectricalResistivity().UseFunction(false); }},
        {"Seebeck", [](CProps_TEC& p) { p.GetSeebeckCoefficient().SetValue(0.00021); }},
        {"conductivity", [](CProps_TEC& p) { p.GetCoupleConductivity().SetValue(1.7); }},
        {"density", [](CProps_TEC& p) { p.SetDensity(7701.0); }},
        {"specific heat", [](CProps_TEC& p) { p.SetSpecificHeat(551.0); }},
        {"cold side", [](CProps_TEC& p) { p.SetColdSideTemperature(281.0); }},
        {"current", [](CProps_TEC& p) { p.SetCurrent(2.6); }},
        {"voltage", [](CProps_TEC& p) { p.SetVoltage(8.5); }},
        // Stored values that the base comparison skips while radiation is off.
        {"emissivity", [](CProps_TEC& p) { p.SetEmissivity(0.75); }},
        {"emissivity enabled", [](CProps_TEC& p) { p.SetEmissivityEnabled(true); }},
        {"solar absorptivity", [](CProps_TEC& p) { p.SetSolarAbsorptivity(0.65); }},
    });
}

namespace {

// Mode 2, 71 couples, G 0.002, resistivity curve {(250, 8e-6), (350, 1.3e-5)} in function mode,
// Seebeck 0.0002 and conductivity 1.6 as constants; then density ... max current.
Bytes ModuleHead(unsigned schema)
{
    Bytes b;
    // The class tag carries the schema under test, while the base class tag stays at schema 0
    // throughout.
    b.newClass(schema, "CProps_TEC").newClass(0, "CModelProps").i32(2).i32(71).f64(0.002);
    AppendDependentCurve(b, true, 1.01e-5, {{250, 8e-6}, {350, 1.3e-5}});
    AppendDependent(b, 0.0002);
    AppendDependent(b, 1.6);
    // The 0.0 after emissivity 0.7 is the switched-off emissivity flag, stored as a double.
    // Voltage and solar absorptivity are left to the callers, because they follow the max current
    // only from schema 1 and schema 2 on.
    b.f64(7700.0).f64(550.0).f64(280.0).f64(2.5).f64(0.7).f64(0.0).f64(3.9);
    return b;
}

} // namespace

TEST(ThermoelectricCooler, StoresItsCurrentSchemaAndLoadsTheOlderOnes)
{
    const auto full = MakeFullModule();
    // A byte comparison also catches two fields swapped in both writer and reader, which a round
    // trip would let through.
    EXPECT_BYTES(StoreProps(*full), ModuleHead(2).f64(8.0).f64(0.6));
    ExpectRoundTrip(*full);
    // The default module adds the case of three curves with 11 points, where the full one stores a
    // single short curve.
    ExpectRoundTrip(CProps_TEC());

    struct Case
    {
        const char* what;
        Bytes bytes;
        double voltage;
        double solar;
    };
    // A schema 0 record ends before the voltage, which then loads as 0.0 and not as the 12.0 of a
    // new module. The solar absorptivity does fall back to its default, 0.9, for schemas 0 and 1.
    const Case cases[] = {
        {"schema 0", ModuleHead(0), 0.0, 0.9},
        {"schema 1", ModuleHead(1).f64(8.0), 8.0, 0.9},
        {"schema 2", ModuleHead(2).f64(8.0).f64(0.6), 8.0, 0.6},
    };
    for (const Case& c : cases) {
        const auto tec = LoadPropsAs<CProps_TEC>(c.bytes);
        ASSERT_TRUE(tec) << c.what;
        EXPECT_EQ(tec->GetVoltage(), c.voltage) << c.what;
        EXPECT_EQ(tec->GetSolarAbsorptivity(), c.solar) << c.what;
        EXPECT_EQ(tec->GetOperatingMode(), CProps_TEC::kModeVoltage) << c.what;
        EXPECT_EQ(tec->GetCouples(), 71) << c.what;
        EXPECT_EQ(tec->GetMaxCurrent(), 3.9) << c.what;
        EXPECT_FALSE(tec->IsEmissivityEnabled()) << c.what;
        EXPECT_TRUE(tec->GetElectricalResistivity().Compare(full->GetElectricalResistivity())) << c.what;
        EXPECT_FALSE(tec->GetSeebeckCoefficient().IsFunction()) << c.what;
        EXPECT_EQ(tec->GetTablePointCount(), 2) << c.what;
    }

    // The body is a valid schema 2 record, so the number 3 alone has to cause the refusal.
    const TDamagedInput inputs[] = {
        {"newer schema", ModuleHead(3).f64(8.0).f64(0.6), CArchiveException::badSchema},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    ExpectTruncationsFail(StoreProps(*full));
}
