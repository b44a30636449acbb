// The planar porous resistance: defaults, copies and comparison of every value with its
// heat-source part, parameters, the plate and grille coefficients (the same correlations as the
// room vent's), placed copies and every stored schema.
#include "model/kinds/Props_PPR.h"

#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_HSx.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ResistanceTestSupport.h"
#include "model/kinds/ValueChanges.h"

#include "common/ArchiveBytes.h"
#include "common/Numbers.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// Compares hex text, so a failure shows the differing bytes readably. The two sides may be of
// different byte types.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))


class PlanarResistance : public testing::Test
{
protected:
    // CUiOperations is cleared through a static call, so what one test leaves there would
    // otherwise reach the next.
    void TearDown() override { CUiOperations::Clear(); }
};

} // namespace

TEST_F(PlanarResistance, Defaults)
{
    // Made through the factory by index, which ties kind 4 to this class as well as checking the
    // defaults.
    const fx::RefPtr<CModelProps> made(CreateModelProps(4));
    auto* ppr = dynamic_cast<CProps_PPR*>(made.Get());
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_TRUE(ppr);
    EXPECT_EQ(ppr->GetKindIndex(), 4);
    EXPECT_EQ(ppr->GetResistanceType(), CProps_PPR::kLibraryFilter);
    EXPECT_EQ(ppr->GetThickness(), 0.001);
    EXPECT_EQ(ppr->GetConductivity(), 0.26);
    EXPECT_EQ(ppr->GetEmissivity(), 0.9);
    EXPECT_TRUE(ppr->IsEmissivityEnabled());
    EXPECT_EQ(ppr->GetSolarAbsorptivity(), 0.9);
    EXPECT_TRUE(ppr->IsAirFilter());
    // The open ratio is kept separately for the legacy value, the custom resistance, the plate,
    // the library filter and the custom filter. Four of them start at 0.5, so a mix-up between
    // those would not show here.
    EXPECT_EQ(ppr->GetLegacyOpenRatio(), 0.5);
    EXPECT_EQ(ppr->GetInertialResistance(), 1500.0);
    EXPECT_EQ(ppr->GetPermeability(), 1e20);
    EXPECT_EQ(ppr->GetCustomOpenRatio(), 0.5);
    EXPECT_EQ(ppr->GetPlate().GetApproachVelocity(), 2.0);
    EXPECT_EQ(ppr->GetPlate().GetHoleDiameter(), 0.001);
    EXPECT_EQ(ppr->GetPlate().GetOpenRatio(), 0.5);
    EXPECT_EQ(ppr->GetLibraryFilter().GetRatedVelocity(), 1.524);
    EXPECT_EQ(ppr->GetLibraryFilter().GetRatedPressureDrop(), 29.890668);
    EXPECT_EQ(ppr->GetLibraryFilter().GetOpenRatio(), 0.18);
    EXPECT_EQ(ppr->GetLibraryFilter().GetIndex(), 0);
    EXPECT_EQ(ppr->GetCustomFilter().GetMode(), CCustomFilterValues::kFlowRate);
    EXPECT_EQ(ppr->GetCustomFilter().GetFlowRate().GetValue(), 0.02);
    EXPECT_EQ(ppr->GetCustomFilter().GetApproachVelocity(), 2.0);
    EXPECT_EQ(ppr->GetCustomFilter().GetPressureDrop(), 1.0);
    EXPECT_EQ(ppr->GetCustomFilter().GetOpenRatio(), 0.5);
    EXPECT_EQ(ppr->GetGrille().GetApproachVelocity(), 2.0);
    EXPECT_EQ(ppr->GetGrille().GetSlatThickness(), 0.002);
    EXPECT_EQ(ppr->GetGrille().GetSlatPitch(), 0.01);
    EXPECT_EQ(ppr->GetGrille().GetSlatAngle(), 0.0);
    // The power lives in a heat-source part of its own class, and the resistance passes power
    // questions on to it.
    EXPECT_EQ(ppr->GetHeatSource().GetRuntimeClass(), RUNTIME_CLASS(CProps_HS2));
    EXPECT_EQ(ppr->GetHeatSource().GetPower().GetValue(), 0.0);
    EXPECT_TRUE(ppr->HasEditableProps());
    EXPECT_TRUE(ppr->SupportsRadiation());
    EXPECT_TRUE(ppr->HasPower());
    EXPECT_TRUE(ppr->HasThickness());
}

TEST_F(PlanarResistance, Handles)
{
    CProps_PPR ppr;
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(ppr.GetPowerProp(power));
    // The handle writes to the resistance itself, not to a copy, so the value can be read back
    // from the part.
    power->SetValue(6.0);
    EXPECT_EQ(ppr.GetHeatSource().GetTemperaturePower().GetValue(), 6.0); // the part's own answer
    fx::RefPtr<CModelProps> part;
    ASSERT_TRUE(ppr.GetHeatSourcePart(part));
    // The part is handed out as the very object, so changes made through it change this
    // resistance.
    EXPECT_EQ(part.Get(), &ppr.GetHeatSource());

    fx::RefPtr<IScalarProp> conductivity;
    ASSERT_TRUE(ppr.GetConductivityProp(conductivity, true));
    conductivity->SetValue(0.5);
    EXPECT_EQ(ppr.GetConductivity(), 0.5);
    fx::RefPtr<ISurfaceProp> emissivity;
    ASSERT_TRUE(ppr.GetEmissivityProp(emissivity));
    emissivity->SetValue(0, 0, 0.6);
    // One emissivity serves the whole surface: the value set at (0, 0) is read back at (1, 1).
    EXPECT_EQ(emissivity->GetValue(1, 1), 0.6);
    ppr.DisableRadiation();
    EXPECT_FALSE(ppr.IsEmissivityEnabled());
    EXPECT_FALSE(ppr.GetEmissivityProp(emissivity));
    // The handle still held the emissivity from above, so a refusal must also clear it, or a
    // caller that ignores the answer would go on writing to a disabled value.
    EXPECT_EQ(emissivity, nullptr);

    fx::RefPtr<IScalarProp> density;
    EXPECT_FALSE(ppr.GetDensityProp(density));
    EXPECT_FALSE(ppr.GetSpecificHeatProp(density));
}

TEST_F(PlanarResistance, EveryStoredValueCounts)
{
    // Each entry moves one stored value away from its default, since a change to the same value
    // could not be noticed. Where a setter takes two values, the other stays at its default: the
    // slat entries keep the pitch at 0.01 or the thickness at 0.002.
    const TValueChange<CProps_PPR> changes[] = {
        {"resistance type", [](CProps_PPR& p) { p.SetResistanceType(CProps_PPR::kGrille); }},
        {"thickness", [](CProps_PPR& p) { p.SetThickness(0.002); }},
        {"conductivity", [](CProps_PPR& p) { p.SetConductivity(1.0); }},
        {"emissivity", [](CProps_PPR& p) { p.SetEmissivity(0.4); }},
        {"emissivity enabled", [](CProps_PPR& p) { p.SetEmissivityEnabled(false); }},
        {"emissivity while disabled",
         [](CProps_PPR& p) {
             // The emissivity remains a stored value while it is disabled, so it is changed here
             // after the flag is cleared.
             p.SetEmissivityEnabled(false);
             p.SetEmissivity(0.4);
         }},
        {"solar absorptivity", [](CProps_PPR& p) { p.SetSolarAbsorptivity(0.1); }},
        {"air filter", [](CProps_PPR& p) { p.SetAirFilter(false); }},
        {"legacy open ratio", [](CProps_PPR& p) { p.SetLegacyOpenRatio(0.3); }},
        {"inertial resistance", [](CProps_PPR& p) { p.SetInertialResistance(20.0); }},
        {"permeability", [](CProps_PPR& p) { p.SetPermeability(1e-9); }},
        {"custom open ratio", [](CProps_PPR& p) { p.SetCustomOpenRatio(0.2); }},
        {"plate approach velocity", [](CProps_PPR& p) { p.GetPlate().SetApproachVelocity(4.0); }},
        {"hole diameter", [](CProps_PPR& p) { p.GetPlate().SetHoleDiameter(0.004); }},
        {"plate open ratio", [](CProps_PPR& p) { p.GetPlate().SetOpenRatio(0.45); }},
        {"library filter", [](CProps_PPR& p) { p.SelectLibraryFilter(11); }},
        {"custom filter mode", [](CProps_PPR& p) { p.GetCustomFilter().SetMode(CCustomFilterValues::kVelocity); }},
        {"flow rate", [](CProps_PPR& p) { p.GetCustomFilter().GetFlowRate().SetValue(0.05); }},
        {"flow rate curve",
         [](CProps_PPR& p) { p.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {0.01, 5}})); }},
        {"approach velocity", [](CProps_PPR& p) { p.GetCustomFilter().SetApproachVelocity(1.0); }},
        {"pressure drop", [](CProps_PPR& p) { p.GetCustomFilter().SetPressureDrop(4.0); }},
        {"custom filter open ratio", [](CProps_PPR& p) { p.GetCustomFilter().SetOpenRatio(0.9); }},
        {"grille approach velocity", [](CProps_PPR& p) { p.GetGrille().SetApproachVelocity(3.0); }},
        {"slat thickness", [](CProps_PPR& p) { p.GetGrille().SetSlats(0.001, 0.01); }},
        {"slat pitch", [](CProps_PPR& p) { p.GetGrille().SetSlats(0.002, 0.03); }},
        {"slat angle", [](CProps_PPR& p) { p.GetGrille().SetSlatAngle(20 * kDeg); }},
        {"heat-source power", [](CProps_PPR& p) { p.GetHeatSource().SetPower(3.0); }},
        {"heat-source mode", [](CProps_PPR& p) { p.GetHeatSource().SetPowerMode(CProps_HSx::kPowerJoule); }},
    };
    ExpectEveryValueCounts(changes);

    // Copies have their own heat-source part.
    CProps_PPR ppr;
    const fx::RefPtr<CModelProps> clone(ppr.Clone());
    // With a shared part, setting the power of a copy would change the original too.
    EXPECT_NE(&static_cast<CProps_PPR&>(*clone).GetHeatSource(), &ppr.GetHeatSource());
}

TEST_F(PlanarResistance, Parameters)
{
    CProps_PPR ppr;
    double value = -1;
    EXPECT_TRUE(ppr.HasParam(kParamPower));
    // The parameter has no storage in the resistance; it goes to the heat-source part, as the
    // check on GetPower below shows.
    EXPECT_TRUE(ppr.SetParam(kParamPower, 9.0));
    EXPECT_TRUE(ppr.GetParam(kParamPower, value));
    EXPECT_EQ(value, 9.0);
    EXPECT_EQ(ppr.GetHeatSource().GetPower().GetValue(), 9.0);
    // Joule heating has no power parameter, nor has the resistance then.
    ppr.GetHeatSource().SetPowerMode(CProps_HSx::kPowerJoule);
    EXPECT_FALSE(ppr.HasParam(kParamPower));
    EXPECT_FALSE(ppr.SetParam(kParamPower, 1.0));

    for (int32_t type : {kParamConductivityX, kParamConductivityY, kParamConductivityZ}) {
        // HasParam and GetParam differ on purpose here: the conductivity can be read along each
        // axis, but it is not offered as a parameter and cannot be set as one. A false HasParam
        // therefore does not mean that GetParam fails.
        EXPECT_FALSE(ppr.HasParam(type));
        EXPECT_TRUE(ppr.GetParam(type, value));
        EXPECT_EQ(value, 0.26);
        EXPECT_FALSE(ppr.SetParam(type, 1.0));
    }
    EXPECT_EQ(ppr.GetConductivity(), 0.26);
    for (int32_t type : {kParamFlowRate, kParamVelocity, kParamAmbientTemperature}) {
        EXPECT_FALSE(ppr.HasParam(type));
        EXPECT_FALSE(ppr.GetParam(type, value));
        EXPECT_FALSE(ppr.SetParam(type, 1.0));
    }
}

TEST_F(PlanarResistance, OwnSettersRefuseWhatTheCorrelationsCannotUse)
{
    CProps_PPR ppr;
    // A refused setter answers false and leaves the old value in place, so callers have to look at
    // the answer.
    EXPECT_FALSE(ppr.SetThickness(0.0));
    EXPECT_FALSE(ppr.SetThickness(-1.0));
    EXPECT_EQ(ppr.GetThickness(), 0.001);
    EXPECT_FALSE(ppr.SetCustomOpenRatio(0.0));
    EXPECT_FALSE(ppr.SetCustomOpenRatio(1.01));
    EXPECT_EQ(ppr.GetCustomOpenRatio(), 0.5);

    // A library row brings its thickness and conductivity too.
    ASSERT_TRUE(ppr.SelectLibraryFilter(9));
    EXPECT_EQ(ppr.GetLibraryFilter().GetIndex(), 9);
    EXPECT_EQ(ppr.GetLibraryFilter().GetRatedPressureDrop(), 34.872446);
    EXPECT_EQ(ppr.GetLibraryFilter().GetOpenRatio(), 0.11);
    EXPECT_EQ(ppr.GetThickness(), 0.0254);
    EXPECT_EQ(ppr.GetConductivity(), 0.026);
    // An index without a row must change nothing, neither the filter nor the thickness and
    // conductivity that a row would bring.
    EXPECT_FALSE(ppr.SelectLibraryFilter(13));
    EXPECT_EQ(ppr.GetLibraryFilter().GetIndex(), 9);
    EXPECT_EQ(ppr.GetThickness(), 0.0254);
}

TEST_F(PlanarResistance, PlateAndGrilleCoefficients)
{
    CAirDoc doc;
    const auto component = fx::MakeRef<CSizedNode>(TPoint3d{0.1, 0.3, 0.001});
    CProps_PPR ppr;
    double coefficient = 0;
    // Each coefficient is given only for its own resistance type, and a new resistance is a
    // library filter, so all three calls refuse.
    EXPECT_FALSE(ppr.GetPlateResistance(&doc, coefficient)); // a library filter
    EXPECT_FALSE(ppr.GetGrilleResistance(&doc, coefficient, component.Get()));
    EXPECT_FALSE(ppr.GetFreeAreaRatio(&doc, coefficient));

    // φ = 0.5, d = 0.001, V = 2 in air: Re = 133.3 (the table branch), K = 2.786421 / 0.001.
    ppr.SetResistanceType(CProps_PPR::kPerforatedPlate);
    ASSERT_TRUE(ppr.GetPlateResistance(&doc, coefficient));
    EXPECT_NEAR(coefficient, 2786.4210307261934, 1e-8);
    // V = 0.1: Re = 6.67, K = 33 / (0.25·6.67·0.001).
    ppr.GetPlate().SetApproachVelocity(0.1);
    // Re follows the velocity: 133.3 / 20 = 6.67, low enough for the other branch of the
    // correlation, where 0.25 is the open ratio squared.
    ASSERT_TRUE(ppr.GetPlateResistance(&doc, coefficient));
    EXPECT_NEAR(coefficient, 19800.0, 1e-8);
    EXPECT_FALSE(ppr.GetPlateResistance(nullptr, coefficient));

    // A grille of free ratio 0.8 with flat slats: angle factor 1, K = 385.134.
    ppr.SetResistanceType(CProps_PPR::kGrille);
    double ratio = 0;
    ASSERT_TRUE(ppr.GetFreeAreaRatio(&doc, ratio));
    // One minus slat thickness over pitch, 1 - 0.002 / 0.01 = 0.8. The tolerance is there because
    // these decimals have no exact binary form.
    EXPECT_NEAR(ratio, 0.8, 1e-15);
    EXPECT_FALSE(ppr.GetFreeAreaRatio(nullptr, ratio));
    ASSERT_TRUE(ppr.GetGrilleResistance(&doc, coefficient, component.Get()));
    EXPECT_NEAR(coefficient, 385.1340036378157, 1e-9);
    // The grille needs the component as well as the document, and either one being null is
    // refused.
    EXPECT_FALSE(ppr.GetGrilleResistance(&doc, coefficient, nullptr));
    EXPECT_FALSE(ppr.GetGrilleResistance(nullptr, coefficient, component.Get()));
    // Neither the grille's approach velocity nor the fluid enters.
    ppr.GetGrille().SetApproachVelocity(9.0);
    CActiveDoc noSettings;
    // A document is still required, but one without air settings gives the same number.
    ASSERT_TRUE(ppr.GetGrilleResistance(&noSettings, coefficient, component.Get()));
    EXPECT_NEAR(coefficient, 385.1340036378157, 1e-9);

    // Free ratio 0.4 at 10°: outside the angle table the edge value 1.06 is used and the
    // resistance says so; the coefficient is never 0.
    ppr.GetGrille().SetSlats(0.006, 0.01);
    // The slat angle is stored in the unit that kDeg converts to, so degrees have to be multiplied
    // first.
    ppr.GetGrille().SetSlatAngle(10 * kDeg);
    ASSERT_TRUE(ppr.GetGrilleResistance(&doc, coefficient, component.Get()));
    EXPECT_NEAR(coefficient, 6938.991548558717, 1e-8);
    EXPECT_TRUE(ppr.IsGrilleAngleFactorClamped());
}

TEST_F(PlanarResistance, GrilleAndVentShareTheirCorrelations)
{
    CAirDoc doc;
    const auto component = fx::MakeRef<CSizedNode>(TPoint3d{0.05, 0.3, 0.001});
    struct Row
    {
        double thickness;
        double slat;
        double pitch;
        double degrees;
    };
    // The free ratios are 0.8, 0.75, 0.7, 0.95 and 0.8, with angles from 0 to 70 degrees and
    // thicknesses from 0.001 to 0.5, so the rows reach different parts of the correlations.
    const Row rows[] = {{0.001, 0.002, 0.01, 0}, {0.004, 0.001, 0.004, 25}, {0.02, 0.003, 0.01, 45},
                        {0.001, 0.0005, 0.01, 70}, {0.5, 0.002, 0.01, 12}};
    for (const Row& r : rows) {
        CProps_PPR ppr;
        ppr.SetResistanceType(CProps_PPR::kGrille);
        CProps_EVT vent;
        // All four setters run while the list is built, before the first check. If one refused,
        // its object would keep its old values and the comparison below would no longer test this
        // row.
        for (bool ok : {ppr.SetThickness(r.thickness), vent.SetThickness(r.thickness), ppr.GetGrille().SetSlats(r.slat, r.pitch),
                        vent.GetGrille().SetSlats(r.slat, r.pitch)}) {
            ASSERT_TRUE(ok);
        }
        ppr.GetGrille().SetSlatAngle(r.degrees * kDeg);
        vent.GetGrille().SetSlatAngle(r.degrees * kDeg);
        // The two results start out different, so a call that answers true without writing its
        // result cannot pass as a match.
        double a = 0;
        double b = 1;
        ASSERT_TRUE(ppr.GetGrilleResistance(&doc, a, component.Get()));
        ASSERT_TRUE(vent.GetGrilleResistance(&doc, b, component.Get()));
        // Exact equality instead of a tolerance: the two classes must go through the same
        // arithmetic, not merely come close.
        EXPECT_EQ(a, b) << r.thickness << " " << r.degrees;
        EXPECT_EQ(ppr.IsGrilleAngleFactorClamped(), vent.IsGrilleAngleFactorClamped());
        // Rules out two results that agree only because both are 0.
        EXPECT_GT(a, 0.0);

        // The same pair is switched to perforated plates. The plate values themselves were not
        // set, so both sides use their defaults.
        ppr.SetResistanceType(CProps_PPR::kPerforatedPlate);
        vent.SetVentType(CProps_EVT::kPerforatedPlate);
        ASSERT_TRUE(ppr.GetPlateResistance(&doc, a));
        ASSERT_TRUE(vent.GetPerforatedPlateResistance(&doc, b));
        EXPECT_EQ(a, b);
    }
}

TEST_F(PlanarResistance, PlacedCopiesScaleTheHeatSource)
{
    auto ppr = fx::MakeRef<CProps_PPR>();
    ppr->GetHeatSource().SetPower(8.0);
    fx::RefPtr<CModelProps> placed;
    // False is not a failure: nothing had to change, and the original itself is handed back in
    // place of a copy. A caller must not treat the result as its own to modify.
    EXPECT_FALSE(ppr->CloneForFrame(NodeFrame(), 1.0, placed));
    EXPECT_EQ(placed.Get(), ppr.Get());

    NodeFrame frame;
    frame.map = QuarterTurnMap(1, 1);
    ASSERT_TRUE(ppr->CloneForFrame(frame, 0.25, placed));
    ASSERT_NE(placed.Get(), ppr.Get());
    const auto& scaled = static_cast<const CProps_PPR&>(*placed);
    // The power is multiplied by the factor, 8 · 0.25 = 2, in the copy's own part, while the
    // original keeps its 8 W.
    EXPECT_EQ(scaled.GetHeatSource().GetPower().GetValue(), 2.0);
    EXPECT_NE(&scaled.GetHeatSource(), &ppr->GetHeatSource());
    EXPECT_EQ(ppr->GetHeatSource().GetPower().GetValue(), 8.0);
    // The factor applies to the power and not to material values such as the conductivity.
    EXPECT_EQ(scaled.GetConductivity(), ppr->GetConductivity());
}

TEST_F(PlanarResistance, TablePoints)
{
    CProps_PPR ppr;
    ppr.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 1}, {2, 2}}));
    // The flow-rate curve has three points but belongs to the custom filter, so it does not count
    // while the type is a library filter. With no curve in use the answer is 1, not 0.
    EXPECT_EQ(ppr.GetTablePointCount(), 1);
    ppr.SetResistanceType(CProps_PPR::kCustomFilter);
    EXPECT_EQ(ppr.GetTablePointCount(), 3);
    ppr.GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // The larger of the two curves counts, 4 against 3, not their sum of 7.
    EXPECT_EQ(ppr.GetTablePointCount(), 4);
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

// A record of schema s with values that differ from the defaults; the power 5 W inline before
// schema 9. Schemas 7 and 8 store the temperature-dependent power and the time byte.
Bytes PprRecord(unsigned s, unsigned timeByte = 0, bool temperatureCurve = false, bool withPart = true)
{
    // Fields are appended in the order in which the schema stores them, and most conditions mark
    // the schema where a field appeared. Moving a line changes the format described, and
    // StoresItsCurrentSchema holds the same order for schema 9.
    Bytes b;
    b.newClass(s, "CProps_PPR");
    if (s >= 3)
        b.newClass(0, "CModelProps");
    b.f64(0.003).f64(0.4);
    // The power changes its form twice: a plain number before schema 3, a dependent value from 3
    // to 8, and part of the heat-source object from 9 on.
    if (s < 3)
        b.f64(5.0);
    else if (s < 9)
        AppendDependent(b, 5.0);
    // Emissivity, inertial resistance, permeability and the legacy open ratio, which are present
    // in each schema.
    b.f64(0.7).f64(900).f64(1e12).f64(0.35);
    // The two flags, emissivity enabled and then air filter, are written as 0 because both default
    // to 1; a loader that skipped them would be noticed.
    if (s >= 1)
        b.i32(0);
    if (s >= 2)
        b.i32(0);
    if (s >= 4) {
        // The resistance type, with 2 for the perforated plate, then the custom open ratio and the
        // plate's velocity, hole diameter and open ratio.
        b.i32(2).f64(0.45).f64(3).f64(0.002).f64(0.6);
        if (s >= 6) {
            b.i32(0);
            AppendDependent(b, 0.03);
        }
        // The library filter is stored in two places: its index 3 ends this line, after the custom
        // filter's values, while its rated velocity, pressure drop and open ratio follow the
        // grille's values on the next.
        b.f64(2.5).f64(1.5).f64(0.55).i32(3);
        b.f64(2.2).f64(0.001).f64(0.008).f64(1.524).f64(7.472667).f64(0.37);
    }
    if (s >= 5)
        b.f64(0.6);
    if (s == 7 || s == 8) {
        // With a curve the constant 5.0 is still stored ahead of it, followed by the two points
        // {0, 1} and {10, 2}.
        if (temperatureCurve)
            b.u8(2).u8(1).f64(5.0).newClass(0, "CPieceLinearFunc").i32(2).f64(0).f64(1).f64(10).f64(2).u16(0)
                .u16(0).f64(0).i32(0);
        else
            AppendDependentObj(b, 5.0, 0.0);
        b.u8(timeByte);
    }
    // The slat angle comes after the time byte in schema 8 and directly after the solar
    // absorptivity in schema 9.
    if (s >= 8)
        b.f64(0.25);
    // Classes 1 CProps_PPR, 3 CModelProps; the part's classes 4 and 6 (its object 5).
    if (s >= 9 && withPart)
        AppendHeatSourcePart(b, "CProps_HS2", 5.0, 5.0);
    return b;
}

// What PprRecord (s) loads as, but for the heat-source part's mode.
fx::RefPtr<CProps_PPR> PprOfRecord(unsigned s)
{
    // Starts from the defaults and sets what the record holds, so values that an older schema
    // lacks are expected at their defaults unless a line below says otherwise.
    auto p = fx::MakeRef<CProps_PPR>();
    p->SetThickness(0.003);
    p->SetConductivity(0.4);
    p->GetHeatSource().SetPower(5.0);
    p->SetEmissivity(0.7);
    p->SetInertialResistance(900);
    p->SetPermeability(1e12);
    p->SetLegacyOpenRatio(0.35);
    // Schema 0 has no such flag and loads as enabled; from schema 1 on the record stores 0. The
    // air filter follows the same pattern one schema later.
    p->SetEmissivityEnabled(s < 1);
    p->SetAirFilter(s < 2);
    // Before schema 4 no type was stored. Such a record loads as a custom resistance whose open
    // ratio is the legacy one, 0.35.
    if (s < 4) {
        p->SetResistanceType(CProps_PPR::kCustom);
        p->SetCustomOpenRatio(0.35);
    } else {
        p->SetResistanceType(CProps_PPR::kPerforatedPlate);
        p->SetCustomOpenRatio(0.45);
        p->GetPlate().SetApproachVelocity(3);
        p->GetPlate().SetHoleDiameter(0.002);
        p->GetPlate().SetOpenRatio(0.6);
        if (s >= 6) {
            p->GetCustomFilter().SetMode(CCustomFilterValues::kFlowRate);
            p->GetCustomFilter().GetFlowRate().SetValue(0.03);
        } else {
            // Schemas 4 and 5 store the custom filter without mode or flow rate, so it loads as
            // one given by velocity, not with the default flow-rate mode.
            p->GetCustomFilter().SetMode(CCustomFilterValues::kVelocity);
        }
        p->GetCustomFilter().SetApproachVelocity(2.5);
        p->GetCustomFilter().SetPressureDrop(1.5);
        p->GetCustomFilter().SetOpenRatio(0.55);
        // Selecting a library row overwrites both values, but the record holds its own 0.003 and
        // 0.4, so they are saved here and put back.
        const double thickness = p->GetThickness();
        const double conductivity = p->GetConductivity();
        p->SelectLibraryFilter(3);
        p->SetThickness(thickness);
        p->SetConductivity(conductivity);
        p->GetGrille().SetApproachVelocity(2.2);
        p->GetGrille().SetSlats(0.001, 0.008);
    }
    p->SetSolarAbsorptivity(s >= 5 ? 0.6 : 0.9);
    p->GetGrille().SetSlatAngle(s >= 8 ? 0.25 : 0.0);
    return p;
}

} // namespace

TEST_F(PlanarResistance, StoresItsCurrentSchema)
{
    Bytes expected;
    // Written by hand instead of taken from PprRecord, with the default values, so a changed
    // default fails here as well as a changed layout.
    expected.newClass(9, "CProps_PPR").newClass(0, "CModelProps");
    expected.f64(0.001).f64(0.26).f64(0.9).f64(1500).f64(1e20).f64(0.5).i32(1).i32(1).i32(0);
    expected.f64(0.5).f64(2).f64(0.001).f64(0.5).i32(0);
    AppendDependent(expected, 0.02);
    expected.f64(2).f64(1).f64(0.5).i32(0);
    expected.f64(2).f64(0.002).f64(0.01).f64(1.524).f64(29.890668).f64(0.18).f64(0.9).f64(0);
    AppendHeatSourcePart(expected, "CProps_HS2", 0.0, 0.0);
    EXPECT_BYTES(StoreProps(CProps_PPR()), expected);

    const fx::RefPtr<CProps_PPR> full = PprOfRecord(9);
    // Curves on the flow rate and the power put nested objects into the record, so the round trip
    // and the truncation check also cover their bytes.
    full->GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {0.01, 5}}));
    full->GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {60, 2}}));
    full->GetHeatSource().SetPowerMode(CProps_HSx::kPowerTimeDependent);
    ExpectRoundTrip(*full);
    ExpectTruncationsFail(StoreProps(*full));
}

TEST_F(PlanarResistance, LoadsEveryOlderSchema)
{
    // Schema 9 is included, so the hand-built record of the current layout is loaded too and not
    // only what StoreProps writes.
    for (unsigned s = 0; s <= 9; ++s) {
        SCOPED_TRACE(s);
        const fx::RefPtr<CProps_PPR> read = LoadPropsAs<CProps_PPR>(PprRecord(s));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(*PprOfRecord(s)));
        // Checked apart from the comparison, since PprOfRecord does not set the mode. Without a
        // time byte or a curve the power is constant in each schema.
        EXPECT_EQ(read->GetHeatSource().GetPowerMode(), CProps_HSx::kPowerConstant);
        // The old single power must also arrive as the temperature-dependent value, even for
        // schemas that stored just one number.
        EXPECT_EQ(read->GetHeatSource().GetTemperaturePower().GetValue(), 5.0);
    }
    // Schema 3: a porous medium of the legacy open ratio, the air-filter flag as stored.
    const fx::RefPtr<CProps_PPR> three = LoadPropsAs<CProps_PPR>(PprRecord(3));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->GetResistanceType(), CProps_PPR::kCustom);
    EXPECT_EQ(three->GetCustomOpenRatio(), 0.35);
    EXPECT_FALSE(three->IsAirFilter());
    // Schema 1 knew no air-filter flag: every resistance was one.
    const fx::RefPtr<CProps_PPR> one = LoadPropsAs<CProps_PPR>(PprRecord(1));
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->IsAirFilter());

    // Schemas 7 and 8 give the part its mode from the stored byte and curve.
    struct Mode
    {
        unsigned schema;
        unsigned timeByte;
        bool curve;
        int32_t mode;
    };
    // A set time byte gives time dependence, a curve alone gives temperature dependence, and
    // neither gives a constant power. A record with both is not among the cases.
    const Mode modes[] = {{7, 1, false, CProps_HSx::kPowerTimeDependent},
                          {8, 0, true, CProps_HSx::kPowerTemperatureDependent},
                          {8, 0, false, CProps_HSx::kPowerConstant}};
    for (const Mode& m : modes) {
        const fx::RefPtr<CProps_PPR> read = LoadPropsAs<CProps_PPR>(PprRecord(m.schema, m.timeByte, m.curve));
        ASSERT_TRUE(read) << m.schema;
        EXPECT_EQ(read->GetHeatSource().GetPowerMode(), m.mode) << m.schema;
        EXPECT_EQ(read->GetHeatSource().GetTemperaturePower().IsFunction(), m.curve);
    }
}

TEST_F(PlanarResistance, RefusesDamagedRecords)
{
    // An undamaged record serves as the base, and the check at the end that it loads shows that
    // the errors come from the damage.
    const QByteArray good = StoreProps(CProps_PPR());
    // Each kind of damage has its own cause. A record that ends before the part is cut short,
    // whereas a null tag in its place is readable but not allowed, so it gives genericException
    // and not endOfFile.
    const TDamagedInput inputs[] = {
        {"schema 10", WithWord(good, 2, 10), CArchiveException::badSchema},
        {"base tag of another class", Bytes().newClass(9, "CProps_PPR").newClass(1, "CProps_HS2"),
         CArchiveException::badClass},
        {"no heat-source part", PprRecord(9, 0, false, false), CArchiveException::endOfFile},
        {"null heat-source part", PprRecord(9, 0, false, false).u16(0), CArchiveException::genericException},
        {"part of another class", PprRecord(9, 0, false, false).newClass(0, "CPieceLinearFunc").i32(0),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // -1 stands for a load that threw no archive exception.
    EXPECT_EQ(LoadPropsCause(good), -1);
}
