// The room vent: defaults, copies and comparison of every value, parameters, the range of the
// correlation inputs, the plate and grille resistances it hands the solver input, and every
// stored schema.
#include "model/kinds/Props_EVT.h"

#include "foundation/AppFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ResistanceTestSupport.h"
#include "model/kinds/ValueChanges.h"

#include "common/ArchiveBytes.h"
#include "common/Numbers.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

// Checks the room vent from its defaults through copies, parameters and resistances to its archive
// records. The properties object keeps values for five vent types side by side, and the type
// decides which of them the free area, resistance and table point queries use, so several tests
// switch the type on one vent. Results that depend on air or ambient pressure need a document with
// settings, which the tests pass in or keep alive around the call. For the archive, VentRecord
// writes a record of a given schema by hand and VentOfRecord builds through setters the vent it
// should load as; the two must be changed together.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))


class Vent : public testing::Test
{
protected:
    // The dialog test registers a handler that holds a reference to a local counter. Left
    // registered after that test, it would refer to a variable that no longer exists.
    void TearDown() override { CUiOperations::Clear(); }
};

} // namespace

TEST_F(Vent, Defaults)
{
    // Made through the factory, which ties kind index 8 to this class as well as checking the
    // values.
    const fx::RefPtr<CModelProps> made(CreateModelProps(8));
    const auto* vent = dynamic_cast<const CProps_EVT*>(made.Get());
    ASSERT_TRUE(vent);
    EXPECT_EQ(vent->GetKindIndex(), 8);
    EXPECT_EQ(vent->GetVentType(), CProps_EVT::kGrille);
    EXPECT_EQ(vent->GetThickness(), 0.001);
    EXPECT_EQ(vent->GetConductivity(), 0.26);
    EXPECT_EQ(vent->GetGaugePressure().GetValue(), 0.0);
    EXPECT_EQ(vent->GetAmbientTemperature().GetValue(), 293.15);
    EXPECT_FALSE(vent->GetAmbientTemperature().IsFunction());
    EXPECT_EQ(vent->GetReserved(), 0);
    EXPECT_EQ(vent->GetTurbulenceViscosity(), 0.00015);
    EXPECT_EQ(vent->GetTurbulenceIntensity(), 0.01);
    // The legacy ratio is a value of its own beside the custom ratio and the ratios of the plate
    // and filters, though several of them start at 0.5.
    EXPECT_EQ(vent->GetLegacyFreeAreaRatio(), 0.5);
    EXPECT_EQ(vent->GetEmissivity(), 0.9);
    EXPECT_EQ(vent->GetSolarAbsorptivity(), 0.9);
    EXPECT_EQ(vent->GetCustomInertialResistance(), 1500.0);
    EXPECT_EQ(vent->GetCustomPermeability(), 1e20);
    EXPECT_EQ(vent->GetCustomFreeAreaRatio(), 0.5);
    EXPECT_EQ(vent->GetPlate().GetApproachVelocity(), 2.0);
    EXPECT_EQ(vent->GetPlate().GetHoleDiameter(), 0.001);
    EXPECT_EQ(vent->GetPlate().GetOpenRatio(), 0.5);
    EXPECT_EQ(vent->GetLibraryFilter().GetIndex(), 0);
    EXPECT_EQ(vent->GetLibraryFilter().GetRatedVelocity(), 1.524);
    EXPECT_EQ(vent->GetLibraryFilter().GetRatedPressureDrop(), 29.890668);
    EXPECT_EQ(vent->GetLibraryFilter().GetOpenRatio(), 0.18);
    EXPECT_EQ(vent->GetCustomFilter().GetMode(), CCustomFilterValues::kFlowRate);
    EXPECT_EQ(vent->GetCustomFilter().GetFlowRate().GetValue(), 0.02);
    EXPECT_EQ(vent->GetCustomFilter().GetApproachVelocity(), 2.0);
    EXPECT_EQ(vent->GetCustomFilter().GetPressureDrop(), 1.0);
    EXPECT_EQ(vent->GetCustomFilter().GetOpenRatio(), 0.5);
    EXPECT_EQ(vent->GetGrille().GetApproachVelocity(), 2.0);
    EXPECT_EQ(vent->GetGrille().GetSlatThickness(), 0.002);
    EXPECT_EQ(vent->GetGrille().GetSlatPitch(), 0.01);
    EXPECT_EQ(vent->GetGrille().GetSlatAngle(), 0.0);
    EXPECT_TRUE(vent->HasEditableProps());
    EXPECT_TRUE(vent->HasThickness());
    EXPECT_TRUE(vent->HasEmissivity());
    EXPECT_FALSE(vent->HasPower());
    // A vent without curves still counts one table point, not zero.
    EXPECT_EQ(vent->GetTablePointCount(), 1);
}

TEST_F(Vent, OutsideAirFromTheProfile)
{
    CAppFacade app;
    TAppDefaultValues values;
    values.gaugePressure = 12.0;
    values.enteringAirTemperature = 305.0;
    app.SetDefaultValues(values);
    const CAppFacadeScope scope(&app);
    // Has to be built after the scope opens, since the two outside-air values are taken from the
    // current application's defaults during construction.
    const CProps_EVT vent;
    EXPECT_EQ(vent.GetGaugePressure().GetValue(), 12.0);
    EXPECT_EQ(vent.GetAmbientTemperature().GetValue(), 305.0);
}

TEST_F(Vent, HandlesOnItsValues)
{
    CProps_EVT vent;
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(vent.GetThicknessProp(thickness));
    // Writing through the handle must reach the vent itself; the emissivity and inflow temperature
    // handles below follow the same rule.
    thickness->SetValue(0.004);
    EXPECT_EQ(vent.GetThickness(), 0.004);
    fx::RefPtr<ISurfaceProp> emissivity;
    ASSERT_TRUE(vent.GetEmissivityProp(emissivity));
    emissivity->SetValue(0, 1, 0.7);
    EXPECT_EQ(emissivity->GetValue(2, 0), 0.7); // one value for both sides
    fx::RefPtr<IScalarProp> conductivity;
    // The vent has one conductivity for all directions, so asking for the smallest changes
    // nothing.
    for (bool smallest : {false, true}) {
        ASSERT_TRUE(vent.GetConductivityProp(conductivity, smallest));
        EXPECT_EQ(conductivity->GetValue(), 0.26);
    }
    fx::RefPtr<IDependentProp> inflow;
    ASSERT_TRUE(vent.GetInflowTemperatureProp(inflow));
    inflow->SetValue(310.0);
    EXPECT_EQ(vent.GetAmbientTemperature().GetValue(), 310.0);
    fx::RefPtr<IScalarProp> solar;
    ASSERT_TRUE(vent.GetSolarAbsorptivityProp(solar));
    EXPECT_EQ(solar->GetValue(), 0.9);

    // Placed copies are the vent itself.
    const auto counted = fx::MakeRef<CProps_EVT>();
    fx::RefPtr<CModelProps> placed;
    // False means that no copy was made. The vent comes from MakeRef because the result becomes a
    // second counted reference to that same object.
    EXPECT_FALSE(counted->CloneForFrame(NodeFrame(), 0.5, placed));
    EXPECT_EQ(placed.Get(), counted.Get());
}

TEST_F(Vent, EveryStoredValueIsCopiedComparedAndStored)
{
    // A row must move its value off the default, or the changed vent would equal a plain one.
    // SetSlats takes two values, so the thickness row repeats the default pitch 0.01 and the pitch
    // row repeats the default thickness 0.002. The reserved integer has no row because comparison
    // and copying ignore it.
    const TValueChange<CProps_EVT> changes[] = {
        {"vent type", [](CProps_EVT& v) { v.SetVentType(CProps_EVT::kCustom); }},
        {"thickness", [](CProps_EVT& v) { v.SetThickness(0.003); }},
        {"conductivity", [](CProps_EVT& v) { v.SetConductivity(0.3); }},
        {"gauge pressure", [](CProps_EVT& v) { v.GetGaugePressure().SetValue(4.0); }},
        {"gauge pressure curve",
         [](CProps_EVT& v) { v.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 2}})); }},
        {"ambient temperature", [](CProps_EVT& v) { v.GetAmbientTemperature().SetValue(300.0); }},
        {"turbulence viscosity", [](CProps_EVT& v) { v.SetTurbulenceViscosity(0.0002); }},
        {"turbulence intensity", [](CProps_EVT& v) { v.SetTurbulenceIntensity(0.05); }},
        {"legacy free area ratio", [](CProps_EVT& v) { v.SetLegacyFreeAreaRatio(0.4); }},
        {"emissivity", [](CProps_EVT& v) { v.SetEmissivity(0.5); }},
        {"solar absorptivity", [](CProps_EVT& v) { v.SetSolarAbsorptivity(0.3); }},
        {"custom inertial resistance", [](CProps_EVT& v) { v.SetCustomInertialResistance(100.0); }},
        {"custom permeability", [](CProps_EVT& v) { v.SetCustomPermeability(1e-8); }},
        {"custom free area ratio", [](CProps_EVT& v) { v.SetCustomFreeAreaRatio(0.3); }},
        {"plate approach velocity", [](CProps_EVT& v) { v.GetPlate().SetApproachVelocity(3.0); }},
        {"plate hole diameter", [](CProps_EVT& v) { v.GetPlate().SetHoleDiameter(0.002); }},
        {"plate free area ratio", [](CProps_EVT& v) { v.GetPlate().SetOpenRatio(0.6); }},
        {"library filter", [](CProps_EVT& v) { v.GetLibraryFilter().Select(4); }},
        {"custom filter spec", [](CProps_EVT& v) { v.GetCustomFilter().SetMode(CCustomFilterValues::kVelocity); }},
        {"custom filter curve",
         [](CProps_EVT& v) { v.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {5, 0.01}})); }},
        {"custom filter velocity", [](CProps_EVT& v) { v.GetCustomFilter().SetApproachVelocity(1.5); }},
        {"custom filter pressure drop", [](CProps_EVT& v) { v.GetCustomFilter().SetPressureDrop(3.0); }},
        {"custom filter free area ratio", [](CProps_EVT& v) { v.GetCustomFilter().SetOpenRatio(0.7); }},
        {"grille approach velocity", [](CProps_EVT& v) { v.GetGrille().SetApproachVelocity(1.0); }},
        {"slat thickness", [](CProps_EVT& v) { v.GetGrille().SetSlats(0.001, 0.01); }},
        {"slat pitch", [](CProps_EVT& v) { v.GetGrille().SetSlats(0.002, 0.02); }},
        {"slat angle", [](CProps_EVT& v) { v.GetGrille().SetSlatAngle(15 * kDeg); }},
    };
    // A stored value without a row in the table is not covered by this check, so a new field needs
    // one of its own.
    ExpectEveryValueCounts(changes);
}

TEST_F(Vent, ReservedIntegerIsNeitherCopiedNorCompared)
{
    // A vent read from a file that set the reserved integer.
    CProps_EVT stored;
    QByteArray bytes = StoreProps(stored);
    // The record ends with the reserved integer, 4 bytes, and the slat angle, 8 bytes, so the
    // integer starts 12 bytes before the end. It is stored low byte first and is zero here, so
    // setting that one byte to 7 makes the whole value 7. A field added at the end of the record
    // would move this offset.
    const int reservedOffset = static_cast<int>(bytes.size()) - 12;
    bytes[reservedOffset] = 7;
    const fx::RefPtr<CProps_EVT> read = LoadPropsAs<CProps_EVT>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetReserved(), 7);
    // One vent holds 7 and the other 0, yet they count as equal.
    EXPECT_TRUE(read->IsEqual(stored));
    const fx::RefPtr<CModelProps> clone(read->Clone());
    // Copies start again at 0. Loading and storing do keep the integer, as the schema 7 check
    // shows with 9.
    EXPECT_EQ(static_cast<CProps_EVT&>(*clone).GetReserved(), 0);
    CProps_EVT copy;
    copy.CopyFrom(*read);
    EXPECT_EQ(copy.GetReserved(), 0);
}

TEST_F(Vent, Parameters)
{
    CProps_EVT vent;
    // Set for the absolute pressure check further down, which adds it to the document's ambient
    // pressure.
    vent.GetGaugePressure().SetValue(20.0);
    double value = -1;
    EXPECT_TRUE(vent.HasParam(kParamAmbientTemperature));
    EXPECT_TRUE(vent.SetParam(kParamAmbientTemperature, 301.0));
    EXPECT_TRUE(vent.GetParam(kParamAmbientTemperature, value));
    EXPECT_EQ(value, 301.0);

    vent.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 310}}));
    EXPECT_TRUE(vent.SetParam(kParamAmbientTemperature, 302.0)); // back to a constant
    EXPECT_FALSE(vent.GetAmbientTemperature().IsFunction());

    // The conductivity is answered as all three components, for the comparison; not offered.
    for (int32_t type : {kParamConductivityX, kParamConductivityY, kParamConductivityZ}) {
        // HasParam says no although GetParam answers, so a false from HasParam does not mean that
        // the value cannot be read.
        EXPECT_FALSE(vent.HasParam(type));
        EXPECT_TRUE(vent.GetParam(type, value));
        EXPECT_EQ(value, 0.26);
        EXPECT_FALSE(vent.SetParam(type, 1.0));
    }

    // The absolute pressure needs the document's ambient pressure.
    value = -1;
    // With no document alive the call fails and leaves the caller's -1 in place.
    EXPECT_FALSE(vent.GetParam(kParamAmbientPressure, value));
    EXPECT_EQ(value, -1);
    {
        // A document without settings is no better than none. The braces end its life before the
        // next document is created.
        CActiveDoc noSettings;
        EXPECT_FALSE(vent.GetParam(kParamAmbientPressure, value));
    }
    {
        // GetParam takes no document argument, so this one works by being alive during the call.
        // The result is 100000 + 20 = 100020.
        CAirDoc doc(293.15, 100000.0);
        EXPECT_TRUE(vent.GetParam(kParamAmbientPressure, value));
        EXPECT_EQ(value, 100020.0);
    }
    EXPECT_FALSE(vent.HasParam(kParamAmbientPressure));
    EXPECT_FALSE(vent.SetParam(kParamAmbientPressure, 1.0));

    for (int32_t type : {kParamPower, kParamFlowRate, kParamVelocity, kParamSpecifiedTemperature}) {
        EXPECT_FALSE(vent.HasParam(type));
        EXPECT_FALSE(vent.GetParam(type, value));
        EXPECT_FALSE(vent.SetParam(type, 1.0));
    }
}

TEST_F(Vent, OwnSettersRefuseWhatTheCorrelationsCannotUse)
{
    CProps_EVT vent;
    // The thickness is a divisor in the resistances, which rules out zero. NaN is tried as well
    // because it makes ordered comparisons false, so a test for "not above zero" written as value
    // <= 0 would let it in. A refused value leaves the old one standing.
    for (double bad : {0.0, -0.001, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(vent.SetThickness(bad)) << bad;
        EXPECT_EQ(vent.GetThickness(), 0.001);
    }
    EXPECT_TRUE(vent.SetThickness(0.01));
    // The accepted range is above 0 and up to 1 inclusive: 0.0 and 1.5 are refused, and 1.0 is
    // taken below.
    for (double bad : {0.0, 1.5}) {
        EXPECT_FALSE(vent.SetCustomFreeAreaRatio(bad)) << bad;
        EXPECT_EQ(vent.GetCustomFreeAreaRatio(), 0.5);
    }
    EXPECT_TRUE(vent.SetCustomFreeAreaRatio(1.0));

    // A library row brings its rated values; the vent keeps its own thickness.
    ASSERT_TRUE(vent.GetLibraryFilter().Select(7));
    EXPECT_EQ(vent.GetLibraryFilter().GetIndex(), 7);
    EXPECT_EQ(vent.GetLibraryFilter().GetRatedPressureDrop(), 19.927112);
    EXPECT_EQ(vent.GetLibraryFilter().GetOpenRatio(), 0.17);
    // Still the 0.01 set before the selection. The default 0.001 would not show as clearly that
    // the row leaves the thickness alone.
    EXPECT_EQ(vent.GetThickness(), 0.01);
}

TEST_F(Vent, FreeAreaRatioOfEachType)
{
    CAirDoc doc;
    CProps_EVT vent;
    double ratio = 0;
    // (0.01 - 0.002) / 0.01
    ASSERT_TRUE(vent.GetFreeAreaRatio(&doc, ratio));
    EXPECT_NEAR(ratio, 0.8, 1e-15);
    // Even the grille's ratio, worked out from its slats, is refused without a document.
    EXPECT_FALSE(vent.GetFreeAreaRatio(nullptr, ratio));

    struct Row
    {
        int32_t type;
        double ratio;
    };
    // The four types get four different ratios, 0.37 from library row 3 and then 0.6, 0.7 and 0.3,
    // so reading the wrong type's value cannot pass.
    vent.GetLibraryFilter().Select(3);
    vent.GetCustomFilter().SetOpenRatio(0.6);
    vent.GetPlate().SetOpenRatio(0.7);
    vent.SetCustomFreeAreaRatio(0.3);
    const Row rows[] = {{CProps_EVT::kLibraryFilter, 0.37}, {CProps_EVT::kCustomFilter, 0.6},
                        {CProps_EVT::kPerforatedPlate, 0.7}, {CProps_EVT::kCustom, 0.3}};
    for (const Row& r : rows) {
        vent.SetVentType(r.type);
        EXPECT_FALSE(vent.GetFreeAreaRatio(&doc, ratio)) << r.type; // only a grille has slats
        // This call picks its source by vent type, while GetFreeAreaRatio answers for the grille
        // alone.
        ASSERT_TRUE(vent.GetTypeFreeAreaRatio(&doc, ratio)) << r.type;
        // Exact, because these ratios are stored values. The grille's ratio is a quotient and gets
        // a tolerance.
        EXPECT_EQ(ratio, r.ratio);
    }
    vent.SetVentType(CProps_EVT::kGrille);
    ASSERT_TRUE(vent.GetTypeFreeAreaRatio(&doc, ratio));
    EXPECT_NEAR(ratio, 0.8, 1e-15);
    EXPECT_FALSE(vent.GetTypeFreeAreaRatio(nullptr, ratio));
}

TEST_F(Vent, PlateAndGrilleResistances)
{
    CAirDoc doc;
    // The grille resistance needs the size of the component the vent sits on; without a component
    // it is refused below.
    const auto component = fx::MakeRef<CSizedNode>(TPoint3d{0.1, 0.2, 0.001});
    CProps_EVT vent;
    double factor = 0;

    // The default grille: K = 0.76·(ζ1 + t/D)·k / (fg²·t) = 385.134 (see the correlation tests).
    ASSERT_TRUE(vent.GetGrilleResistance(&doc, factor, component.Get()));
    EXPECT_NEAR(factor, 385.1340036378157, 1e-9);
    EXPECT_FALSE(vent.GetGrilleResistance(nullptr, factor, component.Get()));
    EXPECT_FALSE(vent.GetGrilleResistance(&doc, factor, nullptr));
    // Refused because the vent is still a grille, even though its plate values are set and the
    // document is usable.
    EXPECT_FALSE(vent.GetPerforatedPlateResistance(&doc, factor));
    EXPECT_FALSE(vent.IsGrilleAngleFactorClamped());

    // Slats of free ratio 0.4 at 10°: outside the angle table; k = 1.06 from its edge, and the
    // vent says so.
    vent.GetGrille().SetSlats(0.006, 0.01);
    vent.GetGrille().SetSlatAngle(10 * kDeg);
    // The free ratio is (0.01 - 0.006) / 0.01 = 0.4. Falling outside the table is not a failure:
    // the call succeeds with the edge factor, and the clamp query is how a caller finds out.
    ASSERT_TRUE(vent.GetGrilleResistance(&doc, factor, component.Get()));
    EXPECT_NEAR(factor, 6938.991548558717, 1e-8);
    EXPECT_TRUE(vent.IsGrilleAngleFactorClamped());
    // No resistance is worked out between this change and the next query, so the answer follows
    // the present slat values and is not remembered from the last calculation.
    vent.GetGrille().SetSlatAngle(0.0);
    EXPECT_FALSE(vent.IsGrilleAngleFactorClamped()); // no angle, no table

    // A perforated plate: f = 0.5, d = 0.001, V = 2 in air: Re = 133.3, ζ = 2.786421, R = ζ / t.
    vent.SetVentType(CProps_EVT::kPerforatedPlate);
    EXPECT_FALSE(vent.GetGrilleResistance(&doc, factor, component.Get()));
    // With the default thickness of 0.001 the division gives 2.786421 / 0.001 = 2786.421. The
    // plate call takes no component.
    ASSERT_TRUE(vent.GetPerforatedPlateResistance(&doc, factor));
    EXPECT_NEAR(factor, 2786.4210307261934, 1e-8);
    EXPECT_FALSE(vent.GetPerforatedPlateResistance(nullptr, factor));
    // Passed explicitly, so it is this document's lack of settings that counts, although the air
    // document is still alive.
    CActiveDoc noSettings;
    EXPECT_FALSE(vent.GetPerforatedPlateResistance(&noSettings, factor));
}

TEST_F(Vent, TablePointsOfTheCustomFilterCountOnlyForThatType)
{
    CProps_EVT vent;
    vent.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 2}}));
    // Longer than the two-point pressure curve, so that it changes the maximum once it counts. As
    // a grille the vent gives 2; as a custom filter it gives max(2, 3) = 3.
    vent.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 0.01}, {2, 0.02}}));
    EXPECT_EQ(vent.GetTablePointCount(), 2);
    vent.SetVentType(CProps_EVT::kCustomFilter);
    EXPECT_EQ(vent.GetTablePointCount(), 3);
}

TEST_F(Vent, DialogOpensAtItsFirstPage)
{
    CProps_EVT vent;
    int calls = 0;
    // Stands in for the real dialog and counts its calls. It holds the counter by reference, and
    // the fixture's TearDown removes it.
    CUiOperations::Register(RUNTIME_CLASS(CProps_EVT), EUiOperation::EditModal, [&](CObject&, const TUiArgs&) {
        ++calls;
        return TUiResult{true, 1};
    });
    // Starts away from zero, so that the 0 expected afterwards must have been written by the call,
    // even though page 2 is asked for.
    int32_t last = 4;
    EXPECT_TRUE(vent.EditModalAtPage(nullptr, nullptr, 2, last, nullptr));
    EXPECT_EQ(last, 0);
    EXPECT_EQ(calls, 1);
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

// A vent record of a schema, with values that differ from the defaults. Class 1 CProps_EVT,
// object 2, class 3 CModelProps (from schema 1 on).
Bytes VentRecord(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CProps_EVT");
    // Schema 0 has no base class tag: its values follow the vent's own tag directly.
    if (schema >= 1)
        b.newClass(0, "CModelProps");
    b.f64(0.002).f64(0.5);
    if (schema >= 1) {
        AppendDependent(b, 5.0);
        AppendDependent(b, 300.0);
    } else {
        // The same pressure and temperature as plain doubles, from before they could hold curves.
        b.f64(5.0).f64(300.0);
    }
    // In order: turbulence viscosity and intensity, custom inertial resistance and permeability,
    // legacy free area ratio, emissivity.
    b.f64(0.0002).f64(0.02).f64(1600).f64(1e10).f64(0.4).f64(0.8);
    if (schema >= 2) {
        // Vent type 2 is the perforated plate; then come the custom free area ratio and the
        // plate's velocity, hole diameter and open ratio.
        b.i32(2).f64(0.45).f64(3).f64(0.002).f64(0.6);
        // Schema 4 puts the filter mode and flow rate in the middle of the record, not at its end.
        // A reader that ignored the schema here would take the following values from the wrong
        // place.
        if (schema >= 4) {
            b.i32(0);
            AppendDependent(b, 0.03);
        }
        b.f64(2.5).f64(1.5).f64(0.55).i32(3);
        // The last three numbers are the rated values of library row 3, the index written just
        // before, and match what VentOfRecord gets from Select(3).
        b.f64(2.2).f64(0.001).f64(0.008).f64(1.524).f64(7.472667).f64(0.37);
    }
    if (schema >= 3)
        b.f64(0.7);
    // The reserved integer. It is not zero, so that a loader skipping it shows up.
    if (schema >= 5)
        b.i32(9);
    if (schema >= 6)
        b.f64(0.2);
    return b;
}

// What VentRecord (schema) loads as.
fx::RefPtr<CProps_EVT> VentOfRecord(unsigned schema)
{
    // Built with setters alone, so the loader is compared with something that never went through
    // the archive. The reserved integer is not set here; the tests check it separately because
    // IsEqual ignores it.
    auto v = fx::MakeRef<CProps_EVT>();
    v->SetThickness(0.002);
    v->SetConductivity(0.5);
    v->GetGaugePressure().SetValue(5.0);
    v->GetAmbientTemperature().SetValue(300.0);
    v->SetTurbulenceViscosity(0.0002);
    v->SetTurbulenceIntensity(0.02);
    v->SetCustomInertialResistance(1600);
    v->SetCustomPermeability(1e10);
    v->SetLegacyFreeAreaRatio(0.4);
    v->SetEmissivity(0.8);
    if (schema < 2) {
        // Before schema 2 no type is stored, so the vent loads as a custom one and its legacy
        // ratio 0.4 also becomes the custom ratio.
        v->SetVentType(CProps_EVT::kCustom);
        v->SetCustomFreeAreaRatio(0.4);
    } else {
        v->SetVentType(CProps_EVT::kPerforatedPlate);
        v->SetCustomFreeAreaRatio(0.45);
        v->GetPlate().SetApproachVelocity(3);
        v->GetPlate().SetHoleDiameter(0.002);
        v->GetPlate().SetOpenRatio(0.6);
        if (schema >= 4) {
            v->GetCustomFilter().SetMode(CCustomFilterValues::kFlowRate);
            v->GetCustomFilter().GetFlowRate().SetValue(0.03);
        } else {
            // Schemas 2 and 3 store the filter as a velocity and pressure drop without a mode. The
            // flow rate then keeps its default constant 0.02.
            v->GetCustomFilter().SetMode(CCustomFilterValues::kVelocity);
        }
        v->GetCustomFilter().SetApproachVelocity(2.5);
        v->GetCustomFilter().SetPressureDrop(1.5);
        v->GetCustomFilter().SetOpenRatio(0.55);
        v->GetLibraryFilter().Select(3);
        v->GetGrille().SetApproachVelocity(2.2);
        v->GetGrille().SetSlats(0.001, 0.008);
    }
    // Values that a schema does not store fall back to the defaults: 0.9 before schema 3 and, for
    // the slat angle, 0.0 before schema 6.
    v->SetSolarAbsorptivity(schema >= 3 ? 0.7 : 0.9);
    v->GetGrille().SetSlatAngle(schema >= 6 ? 0.2 : 0.0);
    return v;
}

} // namespace

TEST_F(Vent, StoresItsCurrentSchema)
{
    Bytes expected;
    expected.newClass(7, "CProps_EVT").newClass(0, "CModelProps").f64(0.001).f64(0.26);
    AppendDependent(expected, 0.0);
    AppendDependent(expected, 293.15);
    // The closing 3 is the grille, the default vent type.
    expected.f64(0.00015).f64(0.01).f64(1500).f64(1e20).f64(0.5).f64(0.9).i32(3);
    expected.f64(0.5).f64(2).f64(0.001).f64(0.5).i32(0);
    AppendDependent(expected, 0.02);
    expected.f64(2).f64(1).f64(0.5).i32(0);
    // Ends with solar absorptivity 0.9, the reserved integer and the slat angle; the reserved
    // integer test relies on those last 12 bytes.
    expected.f64(2).f64(0.002).f64(0.01).f64(1.524).f64(29.890668).f64(0.18).f64(0.9).i32(0).f64(0);
    EXPECT_BYTES(StoreProps(CProps_EVT()), expected);

    // Schema 7 stores what schema 6 did.
    QByteArray schema7 = VentRecord(6);
    // The schema number follows the two-byte class tag, so its low byte is at offset 2. Changing 6
    // to 7 there turns the record into a current one without touching its values.
    schema7[2] = 7;
    const fx::RefPtr<CProps_EVT> read = LoadPropsAs<CProps_EVT>(schema7);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(*VentOfRecord(6)));
    EXPECT_EQ(read->GetReserved(), 9);
    // Storing the loaded vent must give back the same bytes, including the reserved 9, which
    // IsEqual above could not have noticed losing.
    EXPECT_BYTES(StoreProps(*read), schema7);

    const fx::RefPtr<CProps_EVT> curves = VentOfRecord(6);
    // Curves in two of the dependent values make the round trip and the truncation check cover
    // curve points as well as constants.
    curves->GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {5, 0.01}}));
    curves->GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {60, 300}}));
    ExpectRoundTrip(*curves);
    ExpectTruncationsFail(StoreProps(*curves));
}

TEST_F(Vent, LoadsEveryOlderSchema)
{
    for (unsigned schema = 0; schema <= 6; ++schema) {
        SCOPED_TRACE(schema);
        const fx::RefPtr<CProps_EVT> read = LoadPropsAs<CProps_EVT>(VentRecord(schema));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(*VentOfRecord(schema)));
        // Checked apart from the comparison above, which ignores this integer: 9 from schema 5 on,
        // 0 before.
        EXPECT_EQ(read->GetReserved(), schema >= 5 ? 9 : 0);
    }
    // A schema-1 vent is a porous medium of its stored free area ratio.
    const fx::RefPtr<CProps_EVT> one = LoadPropsAs<CProps_EVT>(VentRecord(1));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetVentType(), CProps_EVT::kCustom);
    // A new vent has 0.5 here, so 0.4 shows that the value came from the record's legacy ratio.
    EXPECT_EQ(one->GetCustomFreeAreaRatio(), 0.4);
    EXPECT_EQ(one->GetSolarAbsorptivity(), 0.9);
    // A schema-3 vent gives its custom filter as a point, with the curve's default constant.
    const fx::RefPtr<CProps_EVT> three = LoadPropsAs<CProps_EVT>(VentRecord(3));
    ASSERT_TRUE(three);
    // A new vent starts in flow rate mode, so the loader has to change the mode for this schema;
    // leaving the default in place would not do.
    EXPECT_EQ(three->GetCustomFilter().GetMode(), CCustomFilterValues::kVelocity);
    EXPECT_EQ(three->GetCustomFilter().GetFlowRate().GetValue(), 0.02);
}

TEST_F(Vent, RefusesDamagedRecords)
{
    const QByteArray good = StoreProps(CProps_EVT());
    Bytes wrongBase;
    // The record stops after the two class names, so the refusal has to come from the base tag
    // itself, before any value is read.
    wrongBase.newClass(7, "CProps_EVT").newClass(0, "CProps_EOP");
    // Offsets count the tag, schema and name length, two bytes each, then the name: 6 + 10
    // characters puts the base class tag at 16 and its schema at 18. The vent's own schema is at
    // 2.
    const TDamagedInput inputs[] = {
        {"schema 8", WithWord(good, 2, 8), CArchiveException::badSchema},
        {"base tag of another class", wrongBase, CArchiveException::badClass},
        {"base schema 1", WithWord(good, 18, 1), CArchiveException::badSchema},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // The unchanged record loads, with -1 for no exception, so the refusals above come from the
    // altered words and not from the record they were made from.
    EXPECT_EQ(LoadPropsCause(good), -1);
}
