// The porous volume resistance: defaults from the application, the handles with the effective
// density, copies and comparison of every stored value, the power and conductivity parameters,
// the setters' ranges, placed copies, the heat-source part and every stored schema.
#include "model/kinds/Props_PVR.h"

#include "model/services/DocFacade.h"
#include "model/kinds/FilterLibrary.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ValueChanges.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace fxtest;

namespace {

// Exercises the porous volume kind through its public interface and its stored bytes. Each test
// starts from volumes that take their defaults from the fixture's profile, changes them through
// setters, handles or parameters, and reads the result back from the volume. The archive tests
// work from two sides: PvrRecord writes the bytes of a chosen schema by hand, and PvrOfRecord
// builds the volume those bytes must load as. The two describe the same values, so a change to one
// needs the matching change to the other. The fixture clears the static CUiOperations state after
// each test.
class PorousVolume : public testing::Test
{
protected:
    // GoogleTest calls this even when an ASSERT has left the test body early, so the clearing
    // belongs here and not at the end of a body.
    void TearDown() override { CUiOperations::Clear(); }

    // GoogleTest builds a new fixture object for each test, so the profile is in place before the
    // body creates its first volume. The effective densities, the expected default record and the
    // defaults test rely on these numbers; changing the profile means changing them all.
    ProfileDefaults m_profile; // density 1234, heat capacity 567, emissivity 0.8, solar 0.7
};

} // namespace

// The volume comes from CreateModelProps and not from its constructor, so the test also ties kind
// index 1 to this class. Density, specific heat, emissivity and solar absorptivity are the
// profile's values; the conductivity is the kind's own.
TEST_F(PorousVolume, DefaultsFollowTheApplicationButNotItsConductivity)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(1));
    // A borrowed pointer: made holds the reference and must outlive it. The cast yields null for
    // another class, and the ASSERT below stops the test before that null is used.
    auto* pvr = dynamic_cast<CProps_PVR*>(made.Get());
    ASSERT_TRUE(pvr);
    EXPECT_EQ(pvr->GetKindIndex(), 1);
    EXPECT_EQ(pvr->GetThermalModel(), kThermalConjugate);
    EXPECT_EQ(pvr->GetResistanceType(), CProps_PVR::kCustom);
    EXPECT_EQ(pvr->GetSpecifiedTemperature().GetValue(), 293.15);
    EXPECT_FALSE(pvr->GetSpecifiedTemperature().IsFunction());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pvr->GetConductivity()[i], 0.26) << i; // the profile's 0.5 is a solid's
    }
    EXPECT_EQ(pvr->GetTemperatureConductivity().GetValue(), 0.26);
    EXPECT_EQ(pvr->GetInitialTemperature(), 293.15);
    EXPECT_EQ(pvr->GetDensity(), 1234.0);
    EXPECT_EQ(pvr->GetSpecificHeat(), 567.0);
    EXPECT_EQ(pvr->GetEmissivity(), 0.8);
    EXPECT_TRUE(pvr->IsEmissivityEnabled());
    EXPECT_EQ(pvr->GetSolarAbsorptivity(), 0.7);
    EXPECT_EQ(pvr->GetLegacyOpenRatio(), 0.5);
    EXPECT_EQ(pvr->GetInertialResistance(), 10.0);
    EXPECT_EQ(pvr->GetPermeability(), 1e20);
    EXPECT_EQ(pvr->GetCustomOpenRatio(), 0.5);
    // A new volume already carries the ratings of library row 0 although its type is custom. It
    // doesn't carry that row's media values: the conductivity stays 0.26, whereas selecting a row
    // would set it to 0.026.
    EXPECT_EQ(pvr->GetLibraryFilter().GetIndex(), 0);
    EXPECT_EQ(pvr->GetLibraryFilter().GetRatedVelocity(), 1.524);
    EXPECT_EQ(pvr->GetLibraryFilter().GetRatedPressureDrop(), 29.890668);
    EXPECT_EQ(pvr->GetLibraryFilter().GetOpenRatio(), 0.18);
    EXPECT_EQ(pvr->GetLibraryFlowDirection(), 0);
    EXPECT_EQ(pvr->GetCustomFilter().GetMode(), CCustomFilterValues::kFlowRate);
    EXPECT_EQ(pvr->GetCustomFilter().GetFlowRate().GetValue(), 0.02);
    EXPECT_EQ(pvr->GetCustomFilter().GetApproachVelocity(), 2.0);
    EXPECT_EQ(pvr->GetCustomFilter().GetPressureDrop(), 1.0);
    EXPECT_EQ(pvr->GetCustomFilter().GetOpenRatio(), 0.5);
    EXPECT_EQ(pvr->GetCustomFilterFlowDirection(), 0);
    EXPECT_FALSE(pvr->IsHeatSinkModel());
    EXPECT_FALSE(pvr->IsFinKind());
    EXPECT_EQ(pvr->GetPinsAcross(), 0);
    EXPECT_EQ(pvr->GetPinsAlong(), 0);
    EXPECT_EQ(pvr->GetPinSizeAcross(), 0.0);
    EXPECT_EQ(pvr->GetPinSizeAlong(), 0.0);
    EXPECT_EQ(pvr->GetPinOffsetAcross(), 0.0);
    EXPECT_EQ(pvr->GetPinOffsetAlong(), 0.0);
    EXPECT_EQ(pvr->GetHeatSource().GetRuntimeClass(), RUNTIME_CLASS(CProps_HS3));
    EXPECT_EQ(pvr->GetHeatSource().GetPower().GetValue(), 0.0);
    EXPECT_TRUE(pvr->SupportsRadiation());
    EXPECT_FALSE(pvr->IsNonConducting());
    EXPECT_FALSE(pvr->HasThickness());
    // With constants alone the count is 1, not 0.
    EXPECT_EQ(pvr->GetTablePointCount(), 1);
    ExpectDialogAtItsFirstPage(*pvr);
}

// A handle must write through to the volume's member, and an accessor that has nothing to hand out
// must answer false and leave the caller's pointer null. Both halves are checked, because callers
// may reuse a pointer that still holds an earlier handle.
TEST_F(PorousVolume, HandlesItHandsOutAnswerTrue)
{
    CProps_PVR pvr;
    // Every accessor that hands out a handle answers true, the specific heat included.
    const std::function<bool(fx::RefPtr<IScalarProp>&)> scalars[] = {
        [&](auto& h) { return pvr.GetInitialTemperatureProp(h); },
        [&](auto& h) { return pvr.GetSpecificHeatProp(h); },
        [&](auto& h) { return pvr.GetSolarAbsorptivityProp(h); },
    };
    // Runs parallel to scalars: entry i reads the member that handle i writes, so an accessor
    // added to one array needs its partner at the same place in the other.
    const std::function<double()> members[] = {
        [&] { return pvr.GetInitialTemperature(); },
        [&] { return pvr.GetSpecificHeat(); },
        [&] { return pvr.GetSolarAbsorptivity(); },
    };
    for (size_t i = 0; i < std::size(scalars); ++i) {
        fx::RefPtr<IScalarProp> scalar;
        ASSERT_TRUE(scalars[i](scalar)) << i;
        // The handles get the different values 100, 101 and 102, so one that is bound to a
        // neighbour's member can't pass by coincidence.
        scalar->SetValue(100.0 + static_cast<double>(i));
        EXPECT_EQ(members[i](), 100.0 + static_cast<double>(i)) << i;
    }
    fx::RefPtr<IScalarPropConst> initial;
    ASSERT_TRUE(pvr.GetInitialTemperaturePropConst(initial));
    // The 100 was written through the changeable handle in the first pass of the loop, so both
    // kinds of handle reach the same member.
    EXPECT_EQ(initial->GetValue(), 100.0);
    fx::RefPtr<IScalarProp> none;
    EXPECT_FALSE(pvr.GetThicknessProp(none));
    EXPECT_EQ(none, nullptr);

    fx::RefPtr<ISurfaceProp> surface;
    ASSERT_TRUE(pvr.GetEmissivityProp(surface));
    surface->SetValue(2, 1, 0.4);
    EXPECT_EQ(pvr.GetEmissivity(), 0.4);
    // Written at (2, 1) and read at (0, 0): the volume has a single emissivity, whatever indices
    // the surface handle is given.
    EXPECT_EQ(surface->GetValue(0, 0), 0.4);
    pvr.DisableRadiation();
    EXPECT_FALSE(pvr.IsEmissivityEnabled());
    EXPECT_FALSE(pvr.GetEmissivityProp(surface));
    // The pointer still held the handle from above, so null here shows that a refusing accessor
    // clears its argument and doesn't just leave it alone.
    EXPECT_EQ(surface, nullptr);

    // The conductivity as for a solid block: the largest, or the smallest non-zero component.
    pvr.SetConductivity(0.0, 3.0, 1.0);
    fx::RefPtr<IScalarProp> k;
    ASSERT_TRUE(pvr.GetConductivityProp(k, false));
    EXPECT_EQ(k->GetValue(), 3.0);
    ASSERT_TRUE(pvr.GetConductivityProp(k, true));
    // Of (0, 3, 1) the smallest non-zero component is z. The handle is bound to that component, so
    // writing 1.5 changes index 2 of the volume itself.
    k->SetValue(1.5);
    EXPECT_EQ(pvr.GetConductivity()[2], 1.5);
    // One non-zero component is enough to conduct; the answer turns only when all three are zero.
    EXPECT_FALSE(pvr.IsNonConducting());
    pvr.SetConductivity(0.0, 0.0, 0.0);
    EXPECT_TRUE(pvr.IsNonConducting());

    // Power and heat-source part only with conjugate heat transfer; the part keeps its power.
    pvr.GetHeatSource().SetPower(6.0);
    fx::RefPtr<IDependentProp> power;
    fx::RefPtr<CModelProps> part;
    ASSERT_TRUE(pvr.GetPowerProp(power));
    EXPECT_EQ(power->GetValue(), 6.0);
    ASSERT_TRUE(pvr.GetHeatSourcePart(part));
    // The part handed out is the volume's own object and not a copy, so whoever edits it edits the
    // volume.
    EXPECT_EQ(part.Get(), &pvr.GetHeatSource());
    pvr.SetThermalModel(kThermalSpecifiedTemperature);
    EXPECT_FALSE(pvr.GetPowerProp(power));
    EXPECT_EQ(power, nullptr);
    fx::RefPtr<IDependentPropConst> constPower;
    EXPECT_FALSE(pvr.GetPowerPropConst(constPower));
    EXPECT_FALSE(pvr.GetHeatSourcePart(part));
    EXPECT_EQ(part, nullptr);
    EXPECT_FALSE(pvr.HasPower());
    EXPECT_EQ(pvr.GetHeatSource().GetPower().GetValue(), 6.0);
}

// The density handle gives a product of two stored values, density and custom open ratio. The
// custom ratio is used for the library filter as well: with the rating 0.18 of library row 0 the
// first case would give 1234 · 0.18 = 222.12 and not 617.
TEST_F(PorousVolume, EffectiveDensityIsRecomputedAtEachCall)
{
    // Density 1234 times the custom open ratio for the resistance types 0-2; a type no file
    // should hold keeps the density as it is.
    struct TCase
    {
        int32_t type;
        double openRatio;
        double expected;
    };
    const TCase cases[] = {
        {CProps_PVR::kLibraryFilter, 0.5, 617.0}, // 1234 · 0.5
        {CProps_PVR::kCustomFilter, 0.25, 308.5}, // 1234 · 0.25
        {CProps_PVR::kCustom, 1.0, 1234.0},       // 1234 · 1
        {7, 0.5, 1234.0},                         // factor 1
    };
    for (const TCase& c : cases) {
        CProps_PVR pvr;
        pvr.SetResistanceType(c.type);
        // The default ratio is already 0.5, so a refused call could go unnoticed in the rows that
        // use 0.5; hence the ASSERT.
        ASSERT_TRUE(pvr.SetCustomOpenRatio(c.openRatio));
        fx::RefPtr<IScalarProp> density;
        ASSERT_TRUE(pvr.GetDensityProp(density)) << c.type;
        EXPECT_DOUBLE_EQ(density->GetValue(), c.expected) << c.type;
    }
    CProps_PVR pvr;
    fx::RefPtr<IScalarProp> density;
    ASSERT_TRUE(pvr.GetDensityProp(density));
    pvr.SetDensity(100.0);
    // The handle is fetched again after the density has changed, and now gives 100 · 0.5 = 50. The
    // stored density stays 100 in the next check, so the product is never written back.
    ASSERT_TRUE(pvr.GetDensityProp(density));
    EXPECT_EQ(density->GetValue(), 50.0);
    EXPECT_EQ(pvr.GetDensity(), 100.0);
}

// Guards the comparison and the copying of the volume: a stored member that either one forgets
// would lose user changes without notice. A newly added member needs its own entry in this table.
TEST_F(PorousVolume, EveryStoredValueCounts)
{
    // Each entry has to move its value away from the default, for instance conductivity z from
    // 0.26 to 0.3; setting the default again would leave nothing to detect.
    const TValueChange<CProps_PVR> changes[] = {
        {"thermal model", [](CProps_PVR& p) { p.SetThermalModel(kThermalSpecifiedTemperature); }},
        {"resistance type", [](CProps_PVR& p) { p.SetResistanceType(CProps_PVR::kLibraryFilter); }},
        {"specified temperature", [](CProps_PVR& p) { p.GetSpecifiedTemperature().SetConstant(301.0); }},
        {"specified temperature curve",
         [](CProps_PVR& p) { p.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 320}})); }},
        {"conductivity z", [](CProps_PVR& p) { p.SetConductivity(0.26, 0.26, 0.3); }},
        {"temperature-dependent conductivity",
         [](CProps_PVR& p) { p.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{250, 1}, {350, 2}})); }},
        {"initial temperature", [](CProps_PVR& p) { p.SetInitialTemperature(300.0); }},
        {"density", [](CProps_PVR& p) { p.SetDensity(1.0); }},
        // The same effective density of another density and open ratio is another volume.
        {"density and open ratio",
         [](CProps_PVR& p) {
             // 617 · 1 equals the default 1234 · 0.5, so the density handle gives the same number
             // for both volumes. The comparison therefore has to look at the two stored values and
             // not at their product.
             p.SetDensity(617.0);
             p.SetCustomOpenRatio(1.0);
         }},
        {"specific heat", [](CProps_PVR& p) { p.SetSpecificHeat(1.0); }},
        {"emissivity", [](CProps_PVR& p) { p.SetEmissivity(0.4); }},
        {"emissivity enabled", [](CProps_PVR& p) { p.SetEmissivityEnabled(false); }},
        {"emissivity while disabled",
         [](CProps_PVR& p) {
             // Differs from the entry "emissivity enabled" only by the stored 0.4, just as the
             // heat-source power outside conjugate heat transfer differs from the entry "thermal
             // model" only by its power. A value that is switched off is still part of the volume.
             p.SetEmissivityEnabled(false);
             p.SetEmissivity(0.4);
         }},
        {"solar absorptivity", [](CProps_PVR& p) { p.SetSolarAbsorptivity(0.1); }},
        {"legacy open ratio", [](CProps_PVR& p) { p.SetLegacyOpenRatio(0.3); }},
        {"inertial resistance", [](CProps_PVR& p) { p.SetInertialResistance(20.0); }},
        {"permeability", [](CProps_PVR& p) { p.SetPermeability(1e-9); }},
        {"custom open ratio", [](CProps_PVR& p) { p.SetCustomOpenRatio(0.2); }},
        {"library filter", [](CProps_PVR& p) { p.SelectLibraryFilter(11); }},
        {"library flow direction", [](CProps_PVR& p) { p.SetLibraryFlowDirection(2); }},
        {"custom filter mode", [](CProps_PVR& p) { p.GetCustomFilter().SetMode(CCustomFilterValues::kVelocity); }},
        {"flow rate", [](CProps_PVR& p) { p.GetCustomFilter().GetFlowRate().SetValue(0.05); }},
        {"flow rate curve",
         [](CProps_PVR& p) { p.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {0.01, 5}})); }},
        {"approach velocity", [](CProps_PVR& p) { p.GetCustomFilter().SetApproachVelocity(1.0); }},
        {"pressure drop", [](CProps_PVR& p) { p.GetCustomFilter().SetPressureDrop(4.0); }},
        {"custom filter open ratio", [](CProps_PVR& p) { p.GetCustomFilter().SetOpenRatio(0.9); }},
        {"custom filter flow direction", [](CProps_PVR& p) { p.SetCustomFilterFlowDirection(1); }},
        {"heat-sink model", [](CProps_PVR& p) { p.SetHeatSinkModel(true); }},
        {"fin kind", [](CProps_PVR& p) { p.SetFinKind(true); }},
        {"pins across", [](CProps_PVR& p) { p.SetPins(3, 0, 0, 0, 0, 0); }},
        {"pins along", [](CProps_PVR& p) { p.SetPins(0, 3, 0, 0, 0, 0); }},
        {"pin size across", [](CProps_PVR& p) { p.SetPins(0, 0, 0.001, 0, 0, 0); }},
        {"pin size along", [](CProps_PVR& p) { p.SetPins(0, 0, 0, 0.001, 0, 0); }},
        {"pin offset across", [](CProps_PVR& p) { p.SetPins(0, 0, 0, 0, 0.001, 0); }},
        {"pin offset along", [](CProps_PVR& p) { p.SetPins(0, 0, 0, 0, 0, 0.001); }},
        {"heat-source power", [](CProps_PVR& p) { p.GetHeatSource().SetPower(3.0); }},
        {"heat-source power outside conjugate heat transfer",
         [](CProps_PVR& p) {
             p.SetThermalModel(kThermalSpecifiedTemperature);
             p.GetHeatSource().SetPower(3.0);
         }},
        {"heat-source mode", [](CProps_PVR& p) { p.GetHeatSource().SetPowerMode(CProps_HSx::kPowerJoule); }},
    };
    ExpectEveryValueCounts(changes);

    // Copies own their heat-source part and curves; another kind is neither copied nor equal.
    CProps_PVR full;
    full.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 320}}));
    full.GetHeatSource().SetPower(2.0);
    full.SetPins(2, 3, 0.001, 0.002, 0.003, 0.004);
    ExpectCopiesEqual(full, CProps_SBL());
    const fx::RefPtr<CModelProps> clone(full.Clone());
    const auto& copy = static_cast<const CProps_PVR&>(*clone);
    // The addresses are compared because equal values would also be found if both volumes shared
    // one part; an edit through the copy would then change the original. The curve pointers below
    // are compared for the same reason.
    EXPECT_NE(&copy.GetHeatSource(), &full.GetHeatSource());
    EXPECT_EQ(copy.GetHeatSource().GetRuntimeClass(), RUNTIME_CLASS(CProps_HS3));
    EXPECT_NE(copy.GetSpecifiedTemperature().GetCurve(), full.GetSpecifiedTemperature().GetCurve());
}

// Three questions are kept apart: whether a parameter is offered, whether it can be read and
// whether it can be set. Power answers yes to all three, the conductivities only to reading.
TEST_F(PorousVolume, PowerIsTheOnlyParameterAndConductivityIsOnlyRead)
{
    CProps_PVR pvr;
    pvr.SetConductivity(1.0, 2.0, 3.0);
    // Starts at a value no parameter has here, so a GetParam that answers true without writing is
    // noticed.
    double value = -1;
    EXPECT_TRUE(pvr.HasParam(kParamPower));
    EXPECT_TRUE(pvr.SetParam(kParamPower, 9.0));
    EXPECT_TRUE(pvr.GetParam(kParamPower, value));
    EXPECT_EQ(value, 9.0);
    EXPECT_EQ(pvr.GetHeatSource().GetPower().GetValue(), 9.0);

    // Answered, never offered, and refused when set.
    const double k[] = {1.0, 2.0, 3.0};
    // In the order of k above, x to z, as index i picks both the parameter and the component it
    // must return.
    const int32_t conductivities[] = {kParamConductivityX, kParamConductivityY, kParamConductivityZ};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pvr.HasParam(conductivities[i]));
        EXPECT_TRUE(pvr.GetParam(conductivities[i], value));
        EXPECT_EQ(value, k[i]);
        EXPECT_FALSE(pvr.SetParam(conductivities[i], 5.0));
        EXPECT_EQ(pvr.GetConductivity()[i], k[i]);
    }
    // Goes through every type below kParamTypeCount, so a parameter type added later is expected
    // to be refused until it is exempted here. The skipped range counts on the three conductivity
    // types being consecutive, x first and z last.
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        if (type == kParamPower || (type >= kParamConductivityX && type <= kParamConductivityZ))
            continue;
        EXPECT_FALSE(pvr.HasParam(type)) << type;
        EXPECT_FALSE(pvr.SetParam(type, 1.0)) << type;
        EXPECT_FALSE(pvr.GetParam(type, value)) << type;
    }
    EXPECT_FALSE(pvr.HasObjFunc(0));

    // Joule heating has no power parameter, nor has the volume then.
    pvr.GetHeatSource().SetPowerMode(CProps_HSx::kPowerJoule);
    EXPECT_FALSE(pvr.HasParam(kParamPower));
    EXPECT_FALSE(pvr.SetParam(kParamPower, 1.0));
    // The 9 set at the start survives both the change of mode and the refused 1.
    EXPECT_EQ(pvr.GetHeatSource().GetPower().GetValue(), 9.0);
}

// All setters under test share one contract: an accepted value is stored exactly, and a refused
// one gives false and leaves the member untouched, with no clamping to the nearest limit.
TEST_F(PorousVolume, SettersRefuseWhatTheSolverCannotUse)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Open ratios in (0, 1], velocities positive and finite, flow along axis 0-2.
    struct TCase
    {
        const char* what;
        // Values travel as double so that one table can serve all setters. The direction rows cast
        // to int32_t, so their entries must be whole numbers that fit: converting NaN or infinity
        // to an integer is undefined behaviour in C++.
        std::function<bool(CProps_PVR&, double)> set;
        std::function<double(const CProps_PVR&)> get;
        // Tried in order, so the second one is what the volume holds when the refused values
        // follow. It lies off the limits a clamping setter would fall back to: direction 1, for
        // example, is neither 0 nor 2.
        double accepted[2];
        double refused[4];
    };
    const TCase cases[] = {
        {"custom open ratio", [](CProps_PVR& p, double v) { return p.SetCustomOpenRatio(v); },
         [](const CProps_PVR& p) { return p.GetCustomOpenRatio(); }, {1.0, 1e-6}, {0.0, -0.5, 1.0001, kNaN}},
        {"custom filter open ratio", [](CProps_PVR& p, double v) { return p.GetCustomFilter().SetOpenRatio(v); },
         [](const CProps_PVR& p) { return p.GetCustomFilter().GetOpenRatio(); }, {1.0, 0.01}, {0.0, -1.0, 2.0, kNaN}},
        {"approach velocity", [](CProps_PVR& p, double v) { return p.GetCustomFilter().SetApproachVelocity(v); },
         [](const CProps_PVR& p) { return p.GetCustomFilter().GetApproachVelocity(); }, {0.5, 1e-3},
         {0.0, -2.0, kInf, kNaN}},
        {"library flow direction", [](CProps_PVR& p, double v) { return p.SetLibraryFlowDirection(int32_t(v)); },
         [](const CProps_PVR& p) { return double(p.GetLibraryFlowDirection()); }, {2, 1}, {-1, 3, 4, 100}},
        {"custom filter flow direction",
         [](CProps_PVR& p, double v) { return p.SetCustomFilterFlowDirection(int32_t(v)); },
         [](const CProps_PVR& p) { return double(p.GetCustomFilterFlowDirection()); }, {2, 1}, {-1, 3, 4, 100}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProps_PVR pvr;
        for (double v : c.accepted) {
            EXPECT_TRUE(c.set(pvr, v)) << v;
            EXPECT_EQ(c.get(pvr), v);
        }
        // The last accepted value, such as 1e-6 for the custom open ratio. If 1.0001 were cut down
        // to 1, or the default 0.5 were restored, the comparison below would show it.
        const double kept = c.get(pvr);
        for (double v : c.refused) {
            EXPECT_FALSE(c.set(pvr, v)) << v;
            EXPECT_EQ(c.get(pvr), kept) << v;
        }
    }
}

// Selecting a row does more than set the filter's ratings: it also overwrites the volume's
// conductivity, density and specific heat. Code that wants its own values for these has to set
// them after the selection, as PvrOfRecord does.
TEST_F(PorousVolume, LibraryRowBringsItsMediaValues)
{
    CProps_PVR pvr;
    ASSERT_TRUE(pvr.SelectLibraryFilter(9));
    const TLibraryFilter& row = *GetLibraryFilter(9);
    EXPECT_EQ(pvr.GetLibraryFilter().GetIndex(), 9);
    EXPECT_EQ(pvr.GetLibraryFilter().GetRatedVelocity(), row.velocity);
    EXPECT_EQ(pvr.GetLibraryFilter().GetRatedPressureDrop(), 34.872446);
    EXPECT_EQ(pvr.GetLibraryFilter().GetOpenRatio(), 0.11);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pvr.GetConductivity()[i], 0.026) << i;
    }
    EXPECT_EQ(pvr.GetDensity(), 70.0);
    EXPECT_EQ(pvr.GetSpecificHeat(), 1045.0);
    EXPECT_EQ(pvr.GetTemperatureConductivity().GetValue(), 0.26); // the curve's constant is the user's

    // One past either end of the library, whose rows run from 0 to 12. The refused selection must
    // leave row 9 in place together with the density it brought.
    for (int32_t row : {13, -1}) {
        EXPECT_FALSE(pvr.SelectLibraryFilter(row)) << row;
        EXPECT_EQ(pvr.GetLibraryFilter().GetIndex(), 9);
        EXPECT_EQ(pvr.GetDensity(), 70.0);
    }
}

TEST_F(PorousVolume, PlacedCopyIsAlwaysANewObject)
{
    const auto pvr = fx::MakeRef<CProps_PVR>();
    pvr->SetConductivity(1, 2, 3);
    pvr->GetHeatSource().SetPower(8.0);
    fx::RefPtr<CModelProps> placed;
    // The frame swaps x and y, so (1, 2, 3) becomes (2, 1, 3), and the factor scales the power: 8
    // · 0.25 = 2.
    ASSERT_TRUE(pvr->CloneForFrame(SwapXYFrame(), 0.25, placed));
    const auto* copy = dynamic_cast<CProps_PVR*>(placed.Get());
    ASSERT_TRUE(copy);
    // The caller's pointer is the only owner of the copy, so releasing it destroys the copy.
    EXPECT_EQ(placed->GetRefCount(), 1);
    EXPECT_EQ(copy->GetConductivity()[0], 2.0);
    EXPECT_EQ(copy->GetConductivity()[1], 1.0);
    EXPECT_EQ(copy->GetConductivity()[2], 3.0);
    EXPECT_EQ(copy->GetHeatSource().GetPower().GetValue(), 2.0);
    EXPECT_EQ(copy->GetHeatSource().GetRuntimeClass(), RUNTIME_CLASS(CProps_HS3));
    EXPECT_NE(&copy->GetHeatSource(), &pvr->GetHeatSource());
    EXPECT_EQ(pvr->GetHeatSource().GetPower().GetValue(), 8.0);
    EXPECT_EQ(pvr->GetConductivity()[0], 1.0);

    // Factor 1 and the identity frame too, in any thermal model.
    pvr->SetThermalModel(kThermalSpecifiedTemperature);
    // The pointer still holds the first copy, which differs in conductivity, power and thermal
    // model. Equality with the original thus shows that it was replaced, and the differing address
    // that an unchanged placement doesn't return the original itself.
    ASSERT_TRUE(pvr->CloneForFrame(NodeFrame(), 1.0, placed));
    EXPECT_NE(placed.Get(), pvr.Get());
    EXPECT_TRUE(placed->IsEqual(*pvr));
}

// The count is the largest number of points among the curves that apply, not their sum. Every
// curve that starts to count has more points than those counted before it, so each step becomes
// visible.
TEST_F(PorousVolume, TablePointsAndAmbient)
{
    CProps_PVR pvr;
    pvr.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(pvr.GetTablePointCount(), 1); // the flow rate counts for a custom filter only
    pvr.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}}));
    EXPECT_EQ(pvr.GetTablePointCount(), 2);
    pvr.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}}));
    // Curves of 2 and 3 points give 3, not 5. The flow rate's 5 points are still left out, until
    // the type changes to the custom filter.
    EXPECT_EQ(pvr.GetTablePointCount(), 3);
    pvr.SetResistanceType(CProps_PVR::kCustomFilter);
    EXPECT_EQ(pvr.GetTablePointCount(), 5);
    pvr.GetHeatSource().GetPower().SetFunction(
        new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}));
    EXPECT_EQ(pvr.GetTablePointCount(), 6);

    CDocFacade doc;
    pvr.ApplyAmbient(&doc); // no global settings: nothing
    EXPECT_EQ(pvr.GetInitialTemperature(), 293.15);
    TDocGlobalValues values;
    values.ambientTemperature = 305.0;
    doc.SetGlobalValues(values);
    pvr.ApplyAmbient(&doc);
    EXPECT_EQ(pvr.GetInitialTemperature(), 305.0);
    // A null document is permitted and changes nothing: the temperature stays at 305 and doesn't
    // fall back to 293.15.
    pvr.ApplyAmbient(nullptr);
    EXPECT_EQ(pvr.GetInitialTemperature(), 305.0);
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

struct TPvrRecord
{
    // The tests fill this struct by brace lists in member order, such as {8, 1, true} or {9, 0,
    // false, false}. A new member therefore belongs at the end, with a default, or the existing
    // lists would change their meaning.
    uint32_t schema;
    unsigned timeByte = 0;         // schema 8: the heat source's time-dependent byte
    bool temperatureCurve = false; // schema 8: the temperature-dependent power as a curve
    // Without it the record stops exactly where the part is due, which lets a test append
    // something else in its place.
    bool withPart = true;          // schema 9: the heat-source part at the end
};

// A volume with distinct values: specified temperature 0 at 300 K, k (1, 2, 3), power 7,
// initial 310, density 1000, specific heat 500, emissivity 0.7 with radiation off, inertial 900,
// permeability 1e12, legacy ratio 0.35; a custom filter with custom ratio 0.45, library row 3
// along z, flow rate 0.03, velocity 2.5 at 1.5 Pa, ratio 0.55 along y; conductivity curve
// constant 4; a fin heat sink of 4 × 5 pins; solar absorptivity 0.6.
Bytes PvrRecord(const TPvrRecord& r)
{
    // The sequence of writes below is the file layout. Values carry no names or lengths, so one
    // that is written too early, too late or in the wrong schema shifts everything behind it.
    const uint32_t s = r.schema;
    Bytes b;
    b.newClass(s, "CProps_PVR"); // class 1, object 2
    if (s >= 2)
        b.newClass(0, "CModelProps"); // class 3
    // Thermal model 0 is the specified temperature; a default volume, with conjugate heat
    // transfer, stores 1 here.
    b.i32(0);
    if (s < 2)
        b.f64(300);
    else
        AppendDependent(b, 300);
    b.f64(1).f64(2).f64(3);
    if (s < 2) {
        b.f64(7);
    } else {
        // The power moves over time: a plain number before schema 2, a dependent value in schemas
        // 2 to 8, and from schema 9 on only inside the heat-source part at the end.
        if (s < 9)
            AppendDependent(b, 7);
        b.f64(310);
    }
    b.f64(1000).f64(500).f64(0.7).f64(900).f64(1e12).f64(0.35);
    // The radiation switch, stored as off. Schema 0 has no such field, and its volumes load with
    // radiation on.
    if (s >= 1)
        b.i32(0);
    if (s >= 3) {
        // Type 1 is the custom filter. The record spells out the ratings of library row 3, while
        // PvrOfRecord gets its ratings by selecting that row, so these numbers have to agree with
        // the library.
        b.i32(1).f64(0.45).f64(1.524).f64(7.472667).f64(0.37).i32(3).i32(2);
        // The mode and the flow rate were inserted in the middle of the filter block, ahead of the
        // velocity, and not added at its end.
        if (s >= 7) {
            b.i32(0);
            AppendDependent(b, 0.03);
        }
        b.f64(2.5).f64(1.5).f64(0.55).i32(1);
    }
    if (s >= 4)
        AppendDependent(b, 4);
    if (s >= 5)
        b.i32(1).i32(1).i32(4).i32(5).f64(0.001).f64(0.002).f64(0.0005).f64(0.0006);
    if (s >= 6)
        b.f64(0.6);
    // Equality and not "at least": these fields exist in schema 8 alone. In schema 9 the
    // heat-source part takes their place, and writing both would put stray bytes before it.
    if (s == 8) {
        if (r.temperatureCurve)
            b.u8(2).u8(1).f64(7).newClass(0, "CPieceLinearFunc").i32(2).f64(-5).f64(7).f64(5).f64(9).u16(0).u16(0)
                .f64(0).i32(0);
        else
            AppendDependentObj(b, 7, 0);
        b.u8(r.timeByte);
    }
    if (s == 9 && r.withPart)
        AppendHeatSourcePart(b, "CProps_HS3", 7, 7);
    return b;
}

// What PvrRecord of schema s loads as (the heat source in constant mode).
fx::RefPtr<CProps_PVR> PvrOfRecord(uint32_t s)
{
    // Built through setters from a default volume, not by loading, so it gives the loader an
    // independent result to match. Whatever a schema lacks is either left at its default or set to
    // what the loader must supply.
    auto p = fx::MakeRef<CProps_PVR>();
    p->SetThermalModel(kThermalSpecifiedTemperature);
    p->GetSpecifiedTemperature().SetValue(300);
    p->SetConductivity(1, 2, 3);
    p->GetHeatSource().SetPower(7);
    if (s >= 2)
        p->SetInitialTemperature(310);
    p->SetDensity(1000);
    p->SetSpecificHeat(500);
    p->SetEmissivity(0.7);
    p->SetInertialResistance(900);
    p->SetPermeability(1e12);
    p->SetLegacyOpenRatio(0.35);
    // Only schema 0 loads with radiation on: it has no switch, and the later records store 0.
    p->SetEmissivityEnabled(s == 0);
    if (s < 3) {
        // Before the resistance types: porous coefficients of the legacy open ratio.
        p->SetResistanceType(CProps_PVR::kCustom);
        p->SetCustomOpenRatio(0.35);
    } else {
        p->SetResistanceType(CProps_PVR::kCustomFilter);
        p->SetCustomOpenRatio(0.45);
        p->SelectLibraryFilter(3);
        // Selecting row 3 has just overwritten conductivity, density and specific heat with the
        // row's media values. These three calls put the record's values back and must stay behind
        // the selection.
        p->SetConductivity(1, 2, 3);
        p->SetDensity(1000);
        p->SetSpecificHeat(500);
        p->SetLibraryFlowDirection(2);
        if (s >= 7) {
            // No mode is set here because flow rate is already the default. In the other branch
            // the flow rate keeps its default 0.02, as those records hold none.
            p->GetCustomFilter().GetFlowRate().SetValue(0.03);
        } else {
            // Older custom filters were given by their velocity.
            p->GetCustomFilter().SetMode(CCustomFilterValues::kVelocity);
        }
        p->GetCustomFilter().SetApproachVelocity(2.5);
        p->GetCustomFilter().SetPressureDrop(1.5);
        p->GetCustomFilter().SetOpenRatio(0.55);
        p->SetCustomFilterFlowDirection(1);
    }
    // Before its curve the conductivity over temperature is the x component.
    p->GetTemperatureConductivity().SetValue(s >= 4 ? 4.0 : 1.0);
    if (s >= 5) {
        p->SetHeatSinkModel(true);
        p->SetFinKind(true);
        p->SetPins(4, 5, 0.001, 0.002, 0.0005, 0.0006);
    }
    // Records before schema 6 get the fixed value 0.9, not the profile's 0.7 that a new volume
    // starts with.
    p->SetSolarAbsorptivity(s >= 6 ? 0.6 : 0.9);
    return p;
}

} // namespace

// Checks the writer in three ways: the exact bytes of a default volume, a hand-written record that
// must come back unchanged after loading and storing, and a volume with curves in place of its
// constants.
TEST_F(PorousVolume, StoresItsCurrentSchema)
{
    Bytes expected;
    expected.newClass(9, "CProps_PVR").newClass(0, "CModelProps").i32(1);
    AppendDependent(expected, 293.15);
    // The density is stored as entered, 1234; the effective 617 never reaches the file.
    expected.f64(0.26).f64(0.26).f64(0.26).f64(293.15).f64(1234).f64(567).f64(0.8).f64(10).f64(1e20).f64(0.5);
    expected.i32(1).i32(2).f64(0.5).f64(1.524).f64(29.890668).f64(0.18).i32(0).i32(0).i32(0);
    AppendDependent(expected, 0.02);
    expected.f64(2).f64(1).f64(0.5).i32(0);
    AppendDependent(expected, 0.26);
    expected.i32(0).i32(0).i32(0).i32(0).f64(0).f64(0).f64(0).f64(0).f64(0.7);
    AppendHeatSourcePart(expected, "CProps_HS3", 0, 0);
    // Compared as hexadecimal text, so a failure prints the differing bytes in readable form.
    EXPECT_EQ(Hex(StoreProps(CProps_PVR())), Hex(expected));

    const QByteArray fixture = PvrRecord({9});
    const fx::RefPtr<CProps_PVR> read = LoadPropsAs<CProps_PVR>(fixture);
    ASSERT_TRUE(read);
    EXPECT_EQ(Hex(StoreProps(*read)), Hex(fixture));

    const fx::RefPtr<CProps_PVR> full = PvrOfRecord(9);
    full->GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {0.01, 5}}));
    full->GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 320}}));
    full->GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{250, 1}, {350, 2}}));
    full->GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {60, 2}}));
    full->GetHeatSource().SetPowerMode(CProps_HSx::kPowerTimeDependent);
    ExpectRoundTrip(*full);
    ExpectTruncationsFail(StoreProps(*full));
}

TEST_F(PorousVolume, LoadsEveryOlderSchema)
{
    // Raising kSchema lengthens this loop by itself, but PvrRecord writes the heat-source part for
    // schema 9 only. It and PvrOfRecord have to learn the new layout at the same time.
    for (uint32_t s = 0; s <= CProps_PVR::kSchema; ++s) {
        SCOPED_TRACE(testing::Message() << "schema " << s);
        const fx::RefPtr<CProps_PVR> read = LoadPropsAs<CProps_PVR>(PvrRecord({s}));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(*PvrOfRecord(s)));
        // The values older files lack, spelled out.
        EXPECT_EQ(read->GetInitialTemperature(), s < 2 ? 293.15 : 310.0);
        EXPECT_EQ(read->IsEmissivityEnabled(), s == 0);
        EXPECT_EQ(read->GetResistanceType(), s < 3 ? CProps_PVR::kCustom : CProps_PVR::kCustomFilter);
        EXPECT_EQ(read->GetCustomOpenRatio(), s < 3 ? 0.35 : 0.45);
        EXPECT_EQ(read->GetCustomFilter().GetMode(),
                  s >= 3 && s < 7 ? CCustomFilterValues::kVelocity : CCustomFilterValues::kFlowRate);
        EXPECT_EQ(read->GetTemperatureConductivity().GetValue(), s < 4 ? 1.0 : 4.0);
        EXPECT_EQ(read->GetPinsAlong(), s < 5 ? 0 : 5);
        EXPECT_EQ(read->GetSolarAbsorptivity(), s < 6 ? 0.9 : 0.6);
        const CProps_HSx& part = read->GetHeatSource();
        EXPECT_EQ(part.GetRuntimeClass(), RUNTIME_CLASS(CProps_HS3));
        EXPECT_EQ(part.GetPower().GetValue(), 7.0);
        // Records before schema 8 hold a single power, yet 7 is expected in the
        // temperature-dependent power as well: the loader has to fill both from the one number.
        EXPECT_EQ(part.GetTemperaturePower().GetValue(), 7.0);
        EXPECT_EQ(part.GetPowerMode(), CProps_HSx::kPowerConstant);
    }

    // Schema 8 gives the part its mode from the stored byte and curve.
    struct TMode
    {
        TPvrRecord record;
        int32_t mode;
    };
    const TMode modes[] = {
        {{8, 1, false}, CProps_HSx::kPowerTimeDependent},
        {{8, 1, true}, CProps_HSx::kPowerTimeDependent}, // the byte wins over the curve
        {{8, 0, true}, CProps_HSx::kPowerTemperatureDependent},
        {{8, 0, false}, CProps_HSx::kPowerConstant},
    };
    for (const TMode& m : modes) {
        SCOPED_TRACE(testing::Message() << "byte " << m.record.timeByte << " curve " << m.record.temperatureCurve);
        const fx::RefPtr<CProps_PVR> read = LoadPropsAs<CProps_PVR>(PvrRecord(m.record));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetHeatSource().GetPowerMode(), m.mode);
        // The curve must be kept even where the byte decides for time dependence, as in the second
        // case; the mode only chooses which power applies.
        EXPECT_EQ(read->GetHeatSource().GetTemperaturePower().IsFunction(), m.record.temperatureCurve);
    }
}

TEST_F(PorousVolume, RefusesDamagedRecords)
{
    const QByteArray good = PvrRecord({9});
    // The schema word follows the two-byte new-class tag of an MFC archive, hence offset 2. The
    // last three inputs share a record that ends just before the heat-source part: nothing after
    // it, a null object, and an object of the wrong class must each report their own cause.
    const TDamagedInput inputs[] = {
        {"schema 10", WithWord(good, 2, 10), CArchiveException::badSchema},
        {"base tag of another class", Bytes().newClass(9, "CProps_PVR").newClass(1, "CProps_HS3"),
         CArchiveException::badClass},
        {"untagged base at schema 2", Bytes().newClass(2, "CProps_PVR").i32(1), CArchiveException::badIndex},
        {"no heat-source part", PvrRecord({9, 0, false, false}), CArchiveException::endOfFile},
        {"null heat-source part", PvrRecord({9, 0, false, false}).u16(0), CArchiveException::genericException},
        {"part of another class", PvrRecord({9, 0, false, false}).newClass(0, "CPieceLinearFunc").i32(0),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // -1 stands for a load without an exception. It shows that the record the damaged ones derive
    // from is readable, so their failures come from the damage alone.
    EXPECT_EQ(LoadPropsCause(good), -1);
}
