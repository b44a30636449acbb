// The contact resistance with its four contact models and its effective conductivity, the cutout,
// the heat pipe, the cold plate with its coolants and the cooling pipe: defaults (the profile's
// where the kinds take them), parameters, copies and comparison, and every stored schema.
#include "model/kinds/Props_CTR.h"

#include "foundation/AppFacade.h"
#include "foundation/BoxGeometry.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "common/Numbers.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

// Compares the Hex text of both sides, so a failing record prints as two readable hex strings in
// which the first differing field can be found.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))


// The box starts at (1, 2, 3) instead of the origin, so code that took coordinates for extents
// would get a wrong area. The extents come from subtractions such as (1.0 + 0.01) - 1.0 and carry
// a little rounding, one reason why the conductivities computed from them are compared with a
// tolerance.
TBox3d BoxOfSize(double x, double y, double z)
{
    return TBox3d::FromPoints({1.0, 2.0, 3.0}, {1.0 + x, 2.0 + y, 3.0 + z});
}

// Replaces the document's global values with default ones that differ in the fluid conductivity
// alone. It changes the caller's document and returns that same object, so the caller must keep it
// alive.
CDocFacade& DocWithFluidConductivity(CDocFacade& doc, double conductivity)
{
    TDocGlobalValues values;
    values.fluidConductivity = conductivity;
    doc.SetGlobalValues(values);
    return doc;
}

// Each of the six values differs from the built-in default and from the other numbers here. A
// field that is forgotten or swapped in copying, comparing or storing therefore changes the
// outcome. Keep them distinct when adding a field.
fx::RefPtr<CProps_CTR> MakeFullContact()
{
    auto ctr = fx::MakeRef<CProps_CTR>();
    ctr->SetContactModel(CProps_CTR::kContactInterface);
    ctr->SetThickness(0.002);
    ctr->SetLeadConductivity(40.0);
    ctr->SetInterfaceConductivity(3.5);
    ctr->SetLeadArea(0.0002);
    ctr->SetResistivity(0.01);
    return ctr;
}

} // namespace

// The first object is created before a ProfileDefaults exists and shows the built-in values. The
// second is created while one is alive and takes both conductivities from it, 0.5 in place of 0.1.
// Moving the profile object up would break the first group of checks.
TEST(ContactResistance, DefaultsTakeTheProfilesConductivity)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(18));
    // A borrowed pointer into the object that made owns, null if the factory returned another
    // class. The assertion after it stops the test before a null pointer is used.
    const auto* builtIn = dynamic_cast<const CProps_CTR*>(made.Get());
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->GetKindIndex(), 18);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    EXPECT_EQ(builtIn->GetContactModel(), CProps_CTR::kContactLeads);
    EXPECT_EQ(builtIn->GetThickness(), 0.001);
    EXPECT_EQ(builtIn->GetLeadConductivity(), 0.1);
    EXPECT_EQ(builtIn->GetInterfaceConductivity(), 0.1);
    EXPECT_EQ(builtIn->GetLeadArea(), 0.0001);
    EXPECT_EQ(builtIn->GetResistivity(), 0.026);
    EXPECT_TRUE(builtIn->HasThickness());

    // Has to be alive when the next object is constructed, because the conductivities are taken
    // during construction and again by SetDefaults.
    const ProfileDefaults profile;
    CProps_CTR ctr;
    EXPECT_EQ(ctr.GetLeadConductivity(), 0.5);
    EXPECT_EQ(ctr.GetInterfaceConductivity(), 0.5);
    const auto full = MakeFullContact();
    // Resets an object in which no field has its default. Equality with a fresh object under the
    // same profile shows that each compared field was reset and that SetDefaults reads the profile
    // as the constructor does.
    full->SetDefaults(0);
    EXPECT_TRUE(full->IsEqual(ctr));
}

// Each case sets the same material values and varies the model, the lead area, the element and the
// normal axis. For leads smaller than the element, the result is the fluid's conductivity plus the
// lead's excess over it, weighted by lead area over element area.
TEST(ContactResistance, EffectiveConductivityOfEachModel)
{
    struct Case
    {
        const char* what;
        int32_t model;
        double leadArea;
        TBox3d element;
        // Index of the axis normal to the contact plane: 0 for x, 1 for y, 2 for z. The extents
        // along the other two axes form the area, and the extent along this one does not enter it.
        int32_t planeAxis;
        double expected;
    };
    // Fluid 0.025, lead 50, interface 3.5, thickness 0.001, resistivity 0.026 throughout.
    const Case cases[] = {
        // A = 0.01 x 0.01 = 1e-4; (50 - 0.025) x 5e-5 / 1e-4 + 0.025 = 24.9875 + 0.025
        {"leads on half the element", 0, 5e-5, BoxOfSize(0.01, 0.01, 0.001), 2, 25.0125},
        // 2e-4 >= 1e-4: the leads alone
        {"leads larger than the element", 0, 2e-4, BoxOfSize(0.01, 0.01, 0.001), 2, 50.0},
        {"leads exactly the element", 0, 1e-4, BoxOfSize(0.01, 0.01, 0.001), 2, 50.0},
        // normal x: A = y z = 0.01 x 0.02 = 2e-4; 49.975 x 0.25 + 0.025 = 12.49375 + 0.025
        {"plane normal to x", 0, 5e-5, BoxOfSize(0.002, 0.01, 0.02), 0, 12.51875},
        // normal y: A = z x = 0.02 x 0.01 = 2e-4, as above
        {"plane normal to y", 0, 5e-5, BoxOfSize(0.01, 0.003, 0.02), 1, 12.51875},
        // normal z: A = x y = 0.01 x 0.003 = 3e-5 < 5e-5: the leads alone
        {"in-plane axes follow the normal", 0, 5e-5, BoxOfSize(0.01, 0.003, 0.02), 2, 50.0},
        // An element without area has nothing to mix with.
        {"element without area", 0, 0.0, BoxOfSize(0.0, 0.0, 0.001), 2, 50.0},
        {"interface material", 1, 5e-5, BoxOfSize(0.01, 0.01, 0.001), 2, 3.5},
        // 0.001 / 0.026 = 0.038461538...
        {"specified resistivity", 2, 5e-5, BoxOfSize(0.01, 0.01, 0.001), 2, 0.001 / 0.026},
        {"air gap", 3, 5e-5, BoxOfSize(0.01, 0.01, 0.001), 2, 0.025},
        {"unknown model", 4, 5e-5, BoxOfSize(0.01, 0.01, 0.001), 2, 0.0},
    };
    CDocFacade doc;
    // The leads model mixes with this fluid and the air gap returns it unmixed, so 0.025 must be
    // set here for the expected numbers to hold.
    DocWithFluidConductivity(doc, 0.025);
    for (const Case& c : cases) {
        // A fresh object for each case keeps one case's model and lead area out of the next. The
        // material values are set whatever the model, so a model that picked the wrong one would
        // return a visibly different number, for example 50 instead of 3.5.
        CProps_CTR ctr;
        ctr.SetContactModel(c.model);
        ctr.SetLeadArea(c.leadArea);
        ctr.SetLeadConductivity(50.0);
        ctr.SetInterfaceConductivity(3.5);
        ctr.SetThickness(0.001);
        ctr.SetResistivity(0.026);
        // The tolerance is relative to the expected value, about 2.5e-11 for 25.0125. For the
        // unknown model the expected value is 0, which makes the tolerance 0 too, so that result
        // must be exactly 0.
        EXPECT_NEAR(ctr.GetEffectiveConductivity(&doc, c.element, c.planeAxis), c.expected,
                    1e-12 * std::fabs(c.expected))
            << c.what;
    }
    // Checks the expectation itself: the table computes 0.001 / 0.026 with the same division the
    // model may use, so the quotient is compared here with a number written out by hand.
    EXPECT_NEAR(0.001 / 0.026, 0.0384615, 1e-7);

    // Without a document, or without its global settings, the default fluid's conductivity.
    CProps_CTR gap;
    // The air gap is the model that returns the fluid's conductivity unmixed, so the fallback
    // value can be compared exactly, without any area or lead term.
    gap.SetContactModel(CProps_CTR::kContactAirGap);
    const double defaultFluid = TDocGlobalValues().fluidConductivity;
    EXPECT_EQ(gap.GetEffectiveConductivity(nullptr, BoxOfSize(1, 1, 1), 2), defaultFluid);
    // This document has had no SetGlobalValues call, so it must give the same fallback as the null
    // pointer above.
    CDocFacade bare;
    EXPECT_EQ(gap.GetEffectiveConductivity(&bare, BoxOfSize(1, 1, 1), 2), defaultFluid);
}

// Models 0 and 1 hand out a handle to the lead and to the interface conductivity. Models 2 and 3
// have no conductivity of their own to edit, so the call returns false and the handle stays null.
TEST(ContactResistance, ConductivityHandleFollowsTheModel)
{
    struct Case
    {
        int32_t model;
        double lead;
        double interface;
        bool handedOut;
        double value;
        // True when the conductivity that the current model uses is 0. With model 1 and an
        // interface value of 0, a lead value of 50 does not help; with models 2 and 3, both values
        // may be 0 without making the contact non-conducting.
        bool nonConducting;
    };
    const Case cases[] = {
        {0, 50.0, 3.5, true, 50.0, false}, {0, 0.0, 3.5, true, 0.0, true},
        {1, 50.0, 3.5, true, 3.5, false},  {1, 50.0, 0.0, true, 0.0, true},
        {2, 0.0, 0.0, false, 0.0, false},  {3, 0.0, 0.0, false, 0.0, false},
    };
    for (const Case& c : cases) {
        CProps_CTR ctr;
        ctr.SetContactModel(c.model);
        ctr.SetLeadConductivity(c.lead);
        ctr.SetInterfaceConductivity(c.interface);
        // Declared inside the loop so that it starts null for each case. A handle left from an
        // earlier case would hide a call that returns false and should leave it null.
        fx::RefPtr<IScalarProp> handle;
        EXPECT_EQ(ctr.GetConductivityProp(handle, true), c.handedOut) << c.model;
        EXPECT_EQ(handle != nullptr, c.handedOut) << c.model;
        // The null check above is an EXPECT and does not stop the test, so the value is read under
        // this guard.
        if (handle) {
            EXPECT_EQ(handle->GetValue(), c.value) << c.model;
        }
        EXPECT_EQ(ctr.IsNonConducting(), c.nonConducting) << c.model;
    }
    CProps_CTR ctr;
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(ctr.GetThicknessProp(thickness));
    // The handle writes through to its owner: after setting 0.004 here, the object's own getter
    // must return 0.004. A handle holding a copy would leave the default 0.001.
    thickness->SetValue(0.004);
    EXPECT_EQ(ctr.GetThickness(), 0.004);
}

// For each type the value is read before and after the attempt. An accepted value must read back
// exactly, and a refused one must leave the previous value in place, so SetParam has to check
// before it stores.
TEST(ContactResistance, ParametersRefuseWhatTheyCannotUse)
{
    struct Case
    {
        int32_t type;
        double value;
        // NaN needs its own rows because a comparison such as value < 0 is false for it, so a
        // check written that way would let it through.
        bool accepted;
    };
    // The resistivity divides the thickness: 0 and below are refused. The others refuse negatives.
    const Case cases[] = {
        {kParamLeadsArea, -1.0, false},          {kParamLeadsArea, 0.0, true},
        {kParamLeadsArea, 2e-4, true},           {kParamLeadsArea, kNaN, false},
        {kParamLeadsConductivity, -1.0, false},  {kParamLeadsConductivity, 0.0, true},
        {kParamLeadsConductivity, 45.0, true},   {kParamLeadsConductivity, kNaN, false},
        {kParamSpecifiedResistivity, -1.0, false}, {kParamSpecifiedResistivity, 0.0, false},
        {kParamSpecifiedResistivity, 0.01, true}, {kParamSpecifiedResistivity, kNaN, false},
        {kParamInterfaceConductivity, -0.5, false}, {kParamInterfaceConductivity, 0.0, true},
        {kParamInterfaceConductivity, 2.0, true},
    };
    for (const Case& c : cases) {
        CProps_CTR ctr;
        ctr.SetContactModel(CProps_CTR::kContactAirGap); // offered whatever the model
        ASSERT_TRUE(ctr.HasParam(c.type)) << c.type;
        double before = 0.0;
        // The assertion protects the later comparison: if this read failed, before would still be
        // 0.0 and the refused cases would be judged against a number that was not the parameter's.
        ASSERT_TRUE(ctr.GetParam(c.type, before));
        EXPECT_EQ(ctr.SetParam(c.type, c.value), c.accepted) << c.type << " " << c.value;
        double after = 0.0;
        ASSERT_TRUE(ctr.GetParam(c.type, after));
        if (c.accepted) {
            EXPECT_EQ(after, c.value) << c.type;
        } else {
            EXPECT_EQ(after, before) << c.type << " " << c.value;
        }
    }
    CProps_CTR ctr;
    for (int32_t type : {kParamConductivityX, kParamCurrent, kParamResistanceJB}) {
        // A marker that none of these calls may overwrite. After a failed GetParam the caller's
        // variable must still hold 9.0.
        double value = 9.0;
        EXPECT_FALSE(ctr.HasParam(type)) << type;
        EXPECT_FALSE(ctr.SetParam(type, 1.0)) << type;
        EXPECT_FALSE(ctr.GetParam(type, value)) << type;
        EXPECT_EQ(value, 9.0);
    }
}

TEST(ContactResistance, CloneCopyCompareAndArchive)
{
    const auto full = MakeFullContact();
    ExpectCopiesEqual(*full, CProps_HPP());
    // Each entry changes a single field of a copy to a value other than the one in
    // MakeFullContact. If a field is left out of the comparison, the entry's label names it. A new
    // field needs an entry here as well.
    ExpectChangesUnequal<CProps_CTR>(*full, {
        {"model", [](CProps_CTR& p) { p.SetContactModel(CProps_CTR::kContactLeads); }},
        {"thickness", [](CProps_CTR& p) { p.SetThickness(0.003); }},
        {"lead conductivity", [](CProps_CTR& p) { p.SetLeadConductivity(41.0); }},
        {"interface conductivity", [](CProps_CTR& p) { p.SetInterfaceConductivity(3.6); }},
        {"lead area", [](CProps_CTR& p) { p.SetLeadArea(0.0003); }},
        {"resistivity", [](CProps_CTR& p) { p.SetResistivity(0.02); }},
    });

    // The stored order differs from the order of the setters: model, lead area, resistivity, lead
    // conductivity, interface conductivity, thickness. The 1 is kContactInterface. Existing
    // documents depend on this sequence, so a change of order needs a new schema number instead of
    // a new expectation.
    const Bytes expected = Bytes()
                               .newClass(0, "CProps_CTR").newClass(0, "CModelProps")
                               .i32(1).f64(0.0002).f64(0.01).f64(40.0).f64(3.5).f64(0.002);
    EXPECT_BYTES(StoreProps(*full), expected);
    ExpectRoundTrip(*full);

    // Schema 0 is the newest one known, so 1 is refused before any field is read. In the second
    // input the model number stands where the base class tag belongs, and its bytes do not form a
    // class tag, which gives badIndex.
    const TDamagedInput inputs[] = {
        {"newer schema", Bytes().newClass(1, "CProps_CTR").newClass(0, "CModelProps"), CArchiveException::badSchema},
        {"no base tag", Bytes().newClass(0, "CProps_CTR").i32(1), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    ExpectTruncationsFail(expected);
}

// ---- Cutout -----------------------------------------------------------------------------------

TEST(Cutout, BodyWithoutValues)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(12));
    ASSERT_TRUE(dynamic_cast<const CProps_CUT*>(made.Get()));
    EXPECT_EQ(made->GetKindIndex(), 12);
    ExpectPlacedCopyIsItself(*made);
    // The cutout carries no values, so it offers no parameters and nothing to edit, and two
    // cutouts are equal as soon as their kinds agree.
    ExpectNoParameters(*made);
    EXPECT_FALSE(made->HasEditableProps());
    EXPECT_FALSE(made->HasPower());
    EXPECT_TRUE(made->IsEqual(CProps_CUT()));
    EXPECT_FALSE(made->IsEqual(CProps_HPP()));

    // The current form is schema 1, which consists of the two class tags alone. The base class tag
    // is what schema 1 has over schema 0, whose record ends right after the first tag.
    EXPECT_BYTES(StoreProps(CProps_CUT()), Bytes().newClass(1, "CProps_CUT").newClass(0, "CModelProps"));
    ExpectRoundTrip(CProps_CUT());
    EXPECT_TRUE(LoadPropsAs<CProps_CUT>(Bytes().newClass(0, "CProps_CUT"))); // schema 0: nothing stored
    // One schema past the newest. It must be refused even though the rest of the record looks like
    // a valid schema 1.
    EXPECT_EQ(LoadPropsCause(Bytes().newClass(2, "CProps_CUT").newClass(0, "CModelProps")),
              CArchiveException::badSchema);
}

// ---- Heat pipe --------------------------------------------------------------------------------

TEST(HeatPipe, DefaultsCompareAndArchive)
{
    // No profile is active in this test, so the factory's object shows the built-in values and can
    // serve below as the reference for SetDefaults.
    const fx::RefPtr<CModelProps> made(CreateModelProps(26));
    const auto* hpp = dynamic_cast<const CProps_HPP*>(made.Get());
    ASSERT_TRUE(hpp);
    EXPECT_EQ(hpp->GetKindIndex(), 26);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(hpp->GetThermalResistance(), 0.5);
    EXPECT_EQ(hpp->GetPipeMaterial(), CProps_HPP::kPipeCopper);

    CProps_HPP full;
    full.SetThermalResistance(0.25);
    full.SetPipeMaterial(CProps_HPP::kPipeSteel);
    ExpectCopiesEqual(full, CProps_CPL());
    ExpectChangesUnequal<CProps_HPP>(full, {
        {"resistance", [](CProps_HPP& p) { p.SetThermalResistance(0.3); }},
        {"material", [](CProps_HPP& p) { p.SetPipeMaterial(CProps_HPP::kPipeAluminium); }},
    });
    // Both fields of full were changed above, so equality with the factory's object shows that
    // SetDefaults resets the resistance and the material.
    full.SetDefaults(0);
    EXPECT_TRUE(full.IsEqual(*hpp));

    // A separate object is needed because full has just been put back to its defaults, and storing
    // default values would not reveal a field that the loader skips.
    CProps_HPP stored;
    stored.SetThermalResistance(0.25);
    stored.SetPipeMaterial(CProps_HPP::kPipeSteel);
    // The resistance comes first, then the material as a 32-bit integer, where 2 is kPipeSteel.
    // The material constants are part of the file format and must keep their numbers.
    const Bytes expected = Bytes().newClass(0, "CProps_HPP").newClass(0, "CModelProps").f64(0.25).i32(2);
    EXPECT_BYTES(StoreProps(stored), expected);
    ExpectRoundTrip(stored);
    ExpectTruncationsFail(expected);
    EXPECT_EQ(LoadPropsCause(Bytes().newClass(1, "CProps_HPP").newClass(0, "CModelProps")),
              CArchiveException::badSchema);
}

// ---- Cold plate -------------------------------------------------------------------------------

TEST(ColdPlate, CoolantsGiveTheirProperties)
{
    struct Case
    {
        int32_t coolant;
        double density;
        double heatCapacity;
    };
    // Whatever was there before: 1, 2. A custom coolant keeps it.
    const Case cases[] = {{0, 1000.0, 4200.0}, {1, 1100.0, 2400.0}, {2, 1.0, 2.0}, {-1, 1.0, 2.0}, {3, 1.0, 2.0}};
    for (const Case& c : cases) {
        // The function changes its arguments in place or leaves them alone, so both are set to
        // known values again in each round. Otherwise the 1100 and 2400 of coolant 1 would still
        // be there when coolant 2 is checked.
        double density = 1.0;
        double heatCapacity = 2.0;
        CProps_CPL::GetCoolantProps(c.coolant, density, heatCapacity);
        EXPECT_EQ(density, c.density) << c.coolant;
        EXPECT_EQ(heatCapacity, c.heatCapacity) << c.coolant;
    }
}

TEST(ColdPlate, DefaultsCompareAndArchive)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(27));
    const auto* cpl = dynamic_cast<const CProps_CPL*>(made.Get());
    ASSERT_TRUE(cpl);
    EXPECT_EQ(cpl->GetKindIndex(), 27);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(cpl->GetThermalResistivity(), 9.6774e-05);
    // Density and heat capacity are stored beside the coolant's number instead of being looked up
    // on reading, so the defaults must agree with what GetCoolantProps gives for water.
    EXPECT_EQ(cpl->GetCoolantDensity(), 1000.0);
    EXPECT_EQ(cpl->GetCoolantHeatCapacity(), 4200.0);
    EXPECT_EQ(cpl->GetFlowRate(), 3.1545e-05);
    EXPECT_EQ(cpl->GetInletTemperature(), 293.15);
    EXPECT_EQ(cpl->GetCoolant(), CProps_CPL::kCoolantWater);

    CProps_CPL full;
    full.SetThermalResistivity(1e-4);
    full.SetCoolantDensity(1050.0);
    full.SetCoolantHeatCapacity(3000.0);
    full.SetFlowRate(2e-5);
    full.SetInletTemperature(300.0);
    // With a custom coolant the plate keeps its own density and heat capacity. The 1050 and 3000
    // set above match no listed coolant, and the record below must contain them unchanged.
    full.SetCoolant(CProps_CPL::kCoolantCustom);
    ExpectCopiesEqual(full, CProps_HPP());
    ExpectChangesUnequal<CProps_CPL>(full, {
        {"resistivity", [](CProps_CPL& p) { p.SetThermalResistivity(2e-4); }},
        {"density", [](CProps_CPL& p) { p.SetCoolantDensity(1051.0); }},
        {"heat capacity", [](CProps_CPL& p) { p.SetCoolantHeatCapacity(3001.0); }},
        {"flow rate", [](CProps_CPL& p) { p.SetFlowRate(3e-5); }},
        {"inlet temperature", [](CProps_CPL& p) { p.SetInletTemperature(301.0); }},
        {"coolant", [](CProps_CPL& p) { p.SetCoolant(CProps_CPL::kCoolantGlycol); }},
    });

    // After the tags come resistivity, density, heat capacity, flow rate and inlet temperature,
    // then the coolant as an integer, 2 for custom. Density and heat capacity are written as
    // numbers, so a custom coolant survives loading.
    const Bytes expected = Bytes()
                               .newClass(0, "CProps_CPL").newClass(0, "CModelProps")
                               .f64(1e-4).f64(1050.0).f64(3000.0).f64(2e-5).f64(300.0).i32(2);
    EXPECT_BYTES(StoreProps(full), expected);
    ExpectRoundTrip(full);
    ExpectTruncationsFail(expected);
    EXPECT_EQ(LoadPropsCause(Bytes().newClass(1, "CProps_CPL").newClass(0, "CModelProps")),
              CArchiveException::badSchema);
}

// ---- Cooling pipe -----------------------------------------------------------------------------

namespace {

// The inlet and outlet temperatures differ, and so do the two flags. Code that exchanged inlet and
// outlet would therefore fail the comparison and the byte check.
CProps_CLP MakeFullPipe()
{
    CProps_CLP pipe;
    pipe.SetDensity(998.0);
    pipe.SetHeatCapacity(4180.0);
    pipe.SetConductivity(0.6);
    pipe.SetFlowRate(0.002);
    pipe.SetInletTemperature(290.0);
    pipe.SetOutletTemperature(310.0);
    pipe.SetInletGiven(true);
    pipe.SetOutletGiven(false);
    return pipe;
}

// Appends the eight stored values of MakeFullPipe to whatever header it is given. The header is
// passed by value, so the caller's bytes stay as they are and the same fields can follow a schema
// 0 or a schema 1 header. The two flags are written as 32-bit integers. Keep the numbers in step
// with MakeFullPipe.
Bytes PipeFields(Bytes b)
{
    return b.f64(998.0).f64(4180.0).f64(0.6).f64(0.002).f64(290.0).f64(310.0).i32(1).i32(0);
}

} // namespace

TEST(CoolingPipe, DefaultsTakeTheProfilesDensityAndHeatCapacity)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(14));
    const auto* clp = dynamic_cast<const CProps_CLP*>(made.Get());
    ASSERT_TRUE(clp);
    EXPECT_EQ(clp->GetKindIndex(), 14);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    EXPECT_EQ(clp->GetDensity(), 2702.31);
    EXPECT_EQ(clp->GetHeatCapacity(), 879.265);
    EXPECT_EQ(clp->GetConductivity(), 0.074);
    EXPECT_EQ(clp->GetFlowRate(), 1.0);
    EXPECT_EQ(clp->GetInletTemperature(), 293.15);
    EXPECT_EQ(clp->GetOutletTemperature(), 293.15);
    EXPECT_TRUE(clp->IsInletGiven());
    EXPECT_TRUE(clp->IsOutletGiven());

    // Must exist before the pipe below is constructed. It replaces the built-in 2702.31 and
    // 879.265 with 1234 and 567; the object made earlier in the test was not affected by it.
    const ProfileDefaults profile;
    const CProps_CLP pipe;
    EXPECT_EQ(pipe.GetDensity(), 1234.0);
    EXPECT_EQ(pipe.GetHeatCapacity(), 567.0);
}

TEST(CoolingPipe, HandlesAndConductivityParameters)
{
    CProps_CLP pipe = MakeFullPipe();
    fx::RefPtr<IScalarProp> handle;
    ASSERT_TRUE(pipe.GetConductivityProp(handle, true));
    EXPECT_EQ(handle->GetValue(), 0.6);
    // The same handle variable is reused, and each successful call points it at another property.
    // The write of 1000 must reach the density and leave the specific heat, read afterwards, at
    // 4180.
    ASSERT_TRUE(pipe.GetDensityProp(handle));
    handle->SetValue(1000.0);
    EXPECT_EQ(pipe.GetDensity(), 1000.0);
    ASSERT_TRUE(pipe.GetSpecificHeatProp(handle));
    EXPECT_EQ(handle->GetValue(), 4180.0);

    // Nothing is offered, but 10-12 read the conductivity for the comparison.
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        // The checks of one round depend on this refusal: SetParam with 1.0 must change nothing,
        // or types 10 to 12 would read 1.0 instead of 0.6. For type 11 the round gives false,
        // false, then true with 0.6; for type 13 it gives false three times and the marker -1.0
        // stays.
        EXPECT_FALSE(pipe.HasParam(type)) << type;
        EXPECT_FALSE(pipe.SetParam(type, 1.0)) << type;
        double value = -1.0;
        EXPECT_EQ(pipe.GetParam(type, value), type >= 10 && type <= 12) << type;
        EXPECT_EQ(value, type >= 10 && type <= 12 ? 0.6 : -1.0) << type;
    }
}

TEST(CoolingPipe, CloneCopyCompareAndArchive)
{
    const CProps_CLP full = MakeFullPipe();
    ExpectCopiesEqual(full, CProps_CTR());
    ExpectChangesUnequal<CProps_CLP>(full, {
        {"density", [](CProps_CLP& p) { p.SetDensity(999.0); }},
        {"heat capacity", [](CProps_CLP& p) { p.SetHeatCapacity(4181.0); }},
        {"conductivity", [](CProps_CLP& p) { p.SetConductivity(0.61); }},
        {"flow rate", [](CProps_CLP& p) { p.SetFlowRate(0.003); }},
        {"inlet temperature", [](CProps_CLP& p) { p.SetInletTemperature(291.0); }},
        {"outlet temperature", [](CProps_CLP& p) { p.SetOutletTemperature(311.0); }},
        {"inlet given", [](CProps_CLP& p) { p.SetInletGiven(false); }},
        {"outlet given", [](CProps_CLP& p) { p.SetOutletGiven(true); }},
    });

    // The current form has schema 1: both class tags, then the eight values. The bytes are kept
    // because the truncation check at the end uses the same record.
    const QByteArray current = PipeFields(Bytes().newClass(1, "CProps_CLP").newClass(0, "CModelProps"));
    EXPECT_BYTES(StoreProps(full), current);
    ExpectRoundTrip(full);
    // Schema 0 has no class tag before its eight values.
    const auto old = LoadPropsAs<CProps_CLP>(PipeFields(Bytes().newClass(0, "CProps_CLP")));
    ASSERT_TRUE(old);
    // Both schemas carry the same eight values in the same order, so a pipe read from the older
    // form must equal one built with the setters.
    EXPECT_TRUE(old->IsEqual(full));

    // The second input claims schema 1 but goes straight on to the values. The loader then takes
    // the first bytes of the density for the base class tag and must stop with badIndex instead of
    // reading shifted numbers.
    const TDamagedInput inputs[] = {
        {"newer schema", PipeFields(Bytes().newClass(2, "CProps_CLP").newClass(0, "CModelProps")),
         CArchiveException::badSchema},
        {"schema 1 without its tag", PipeFields(Bytes().newClass(1, "CProps_CLP")), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    ExpectTruncationsFail(current);
}
