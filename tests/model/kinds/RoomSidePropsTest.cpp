// The boundary kinds of the room's sides: the open side, the wall patch, and the symmetry and
// cyclic sides without values; their defaults, copies and comparison of every value,
// parameters, placed copies and every stored schema.
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_ESW.h"
#include "model/kinds/Props_EWP.h"

#include "foundation/AppFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ResistanceTestSupport.h"
#include "model/kinds/ValueChanges.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Both sides go through Hex, so a mismatch is reported as hex text that can be compared byte by
// byte.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// The value both sides of a handed-out emissivity read, after an attempt to set it to 0.5.
double FixedEmissivity(CModelProps& props)
{
    // Without a handle the function returns -1, which equals no expected emissivity, so the
    // caller's own comparison fails too.
    fx::RefPtr<ISurfaceProp> emissivity;
    EXPECT_TRUE(props.GetEmissivityProp(emissivity));
    if (!emissivity)
        return -1;
    // Two ways of writing are tried, both sides at once and then a single cell. A kind with a
    // fixed emissivity has to ignore both, while the wall patch has to take them.
    emissivity->SetBoth(0.5);
    emissivity->SetValue(0, 1, 0.5);
    // The cells read here and below are not the one written by SetValue, so a value kept for one
    // cell alone would show up.
    EXPECT_EQ(emissivity->GetValue(0, 0), emissivity->GetValue(2, 1));
    return emissivity->GetValue(1, 0);
}

// TearDown runs even when a test stops at a fatal assertion, so nothing held by CUiOperations is
// carried into the next test.
class RoomSide : public testing::Test
{
protected:
    void TearDown() override { CUiOperations::Clear(); }
};

} // namespace

// ---- Open side ---------------------------------------------------------------------------

TEST_F(RoomSide, OpenSideDefaults)
{
    // No application profile is in scope yet, so the values checked first are the built-in
    // defaults. The cast proves that kind number 10 makes this very class.
    const fx::RefPtr<CModelProps> made(CreateModelProps(10));
    auto* open = dynamic_cast<CProps_EOP*>(made.Get());
    ASSERT_TRUE(open);
    EXPECT_EQ(open->GetKindIndex(), 10);
    EXPECT_EQ(open->GetGaugePressure().GetValue(), 0.0);
    EXPECT_EQ(open->GetAmbientTemperature().GetValue(), 293.15);
    EXPECT_EQ(open->GetReserved(), 0);
    EXPECT_EQ(open->GetTurbulenceViscosity(), 0.00015);
    EXPECT_EQ(open->GetTurbulenceIntensity(), 0.01);
    EXPECT_EQ(open->GetOpeningEmissivity(), 0.9);
    EXPECT_EQ(open->GetSkyTemperature(), 258.15);
    EXPECT_TRUE(open->IsSkyIgnored());
    EXPECT_FALSE(open->HasPower());
    ExpectDialogAtItsFirstPage(*open);
    ExpectPlacedCopyIsItself(*open);
    // The opening radiates as a black body, whatever is set through the handle.
    EXPECT_EQ(FixedEmissivity(*open), 1.0);
    // The attempt to write 0.5 has not reached the stored value either: the handle reads 1.0 while
    // the opening emissivity stays a separate number, still 0.9.
    EXPECT_EQ(open->GetOpeningEmissivity(), 0.9);
    fx::RefPtr<IDependentProp> inflow;
    ASSERT_TRUE(open->GetInflowTemperatureProp(inflow));
    // The handle is live: writing 280 through it changes the side's ambient temperature, not a
    // copy.
    inflow->SetValue(280.0);
    EXPECT_EQ(open->GetAmbientTemperature().GetValue(), 280.0);
    fx::RefPtr<IScalarProp> solar;
    EXPECT_FALSE(open->GetSolarAbsorptivityProp(solar));

    // The scope must be open before fromProfile is built, because the constructor reads the
    // profile. It then starts at -3 and 288 instead of 0 and 293.15.
    CAppFacade app;
    TAppDefaultValues values;
    values.gaugePressure = -3.0;
    values.enteringAirTemperature = 288.0;
    app.SetDefaultValues(values);
    const CAppFacadeScope scope(&app);
    const CProps_EOP fromProfile;
    EXPECT_EQ(fromProfile.GetGaugePressure().GetValue(), -3.0);
    EXPECT_EQ(fromProfile.GetAmbientTemperature().GetValue(), 288.0);
}

// Checks that comparison takes in every value a side stores, by changing one at a time.
TEST_F(RoomSide, OpenSideEveryStoredValueCounts)
{
    // Each row must move its value away from the default, or it would prove nothing. The sky flag
    // is therefore set to false, since a new side starts with true. A value added to the class
    // needs a row here.
    const TValueChange<CProps_EOP> changes[] = {
        {"gauge pressure", [](CProps_EOP& p) { p.GetGaugePressure().SetValue(10.0); }},
        {"gauge pressure curve",
         [](CProps_EOP& p) { p.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 0}, {60, 5}})); }},
        {"ambient temperature", [](CProps_EOP& p) { p.GetAmbientTemperature().SetValue(300.0); }},
        {"turbulence viscosity", [](CProps_EOP& p) { p.SetTurbulenceViscosity(0.0003); }},
        {"turbulence intensity", [](CProps_EOP& p) { p.SetTurbulenceIntensity(0.05); }},
        {"opening emissivity", [](CProps_EOP& p) { p.SetOpeningEmissivity(0.4); }},
        {"sky temperature", [](CProps_EOP& p) { p.SetSkyTemperature(250.0); }},
        {"ignore sky", [](CProps_EOP& p) { p.SetSkyIgnored(false); }},
    };
    ExpectEveryValueCounts(changes);
    // Sides of different classes are unequal, even when both are freshly made.
    EXPECT_FALSE(CProps_EOP().IsEqual(CProps_ESW()));
}

// Parameters are tried through the three calls Has, Get and Set, which need not agree: a value can
// be readable without being offered.
TEST_F(RoomSide, OpenSideParametersAndTables)
{
    CProps_EOP open;
    double value = 0;
    EXPECT_TRUE(open.HasParam(kParamAmbientTemperature));
    EXPECT_TRUE(open.SetParam(kParamAmbientTemperature, 275.0));
    EXPECT_TRUE(open.GetParam(kParamAmbientTemperature, value));
    EXPECT_EQ(value, 275.0);
    // The ambient pressure is not stored but worked out from the gauge pressure and the document's
    // pressure. With no document there is nothing to add to, so the read fails.
    open.GetGaugePressure().SetValue(-25.0);
    EXPECT_FALSE(open.HasParam(kParamAmbientPressure));
    EXPECT_FALSE(open.GetParam(kParamAmbientPressure, value));
    {
        // The inner block limits the document's life. While it exists the result is 101000 + (-25)
        // = 100975.
        CAirDoc doc(293.15, 101000.0);
        EXPECT_TRUE(open.GetParam(kParamAmbientPressure, value));
        EXPECT_EQ(value, 100975.0);
    }
    // A derived value cannot be assigned, so the parameter is refused here and the gauge pressure
    // has to be set instead.
    EXPECT_FALSE(open.SetParam(kParamAmbientPressure, 1.0));
    // A parameter the open side has no value for must be refused by all three calls alike.
    for (int32_t type : {kParamPower, kParamConductivityX, kParamSpecifiedTemperature}) {
        EXPECT_FALSE(open.HasParam(type));
        EXPECT_FALSE(open.GetParam(type, value));
        EXPECT_FALSE(open.SetParam(type, 1.0));
    }

    // Constants need one table point. With curves the count is that of the longest: curves of 2
    // and 3 points give 3, not 5.
    EXPECT_EQ(open.GetTablePointCount(), 1);
    open.GetGaugePressure().SetFunction(new CPieceLinearFunc({{0, 0}, {60, 5}}));
    EXPECT_EQ(open.GetTablePointCount(), 2);
    open.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {30, 295}, {60, 300}}));
    EXPECT_EQ(open.GetTablePointCount(), 3);
}

// Pins the stored bytes of the current schema, then loads hand-built records of each schema from 0
// to 5.
TEST_F(RoomSide, OpenSideArchive)
{
    CProps_EOP open;
    Bytes expected;
    // The record opens with the class tag at schema 5 and the tag of the base class. The two
    // curve-capable values follow, then the plain numbers, and last the sky flag (1) and the
    // reserved integer (0).
    expected.newClass(5, "CProps_EOP").newClass(0, "CModelProps");
    AppendDependent(expected, 0.0);
    AppendDependent(expected, 293.15);
    expected.f64(0.00015).f64(0.01).f64(0.9).f64(258.15).i32(1).i32(0);
    EXPECT_BYTES(StoreProps(open), expected);
    // A curve and a cleared flag make the round trip cover something other than defaults, and give
    // the truncation check a longer record to cut.
    open.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {60, 300}}));
    open.SetSkyIgnored(false);
    ExpectRoundTrip(open);
    ExpectTruncationsFail(StoreProps(open));

    // Older schemas: 0 untagged with plain numbers; the sky temperature from 2, the flag from 3,
    // the reserved integer from 4.
    auto record = [](unsigned schema) {
        // The numbers differ from the defaults, so a value that was read can be told from one that
        // was left alone. Schema 2, for example, brings the sky temperature 240 but no flag, so
        // the flag must keep its default.
        Bytes b;
        b.newClass(schema, "CProps_EOP");
        if (schema == 0) {
            b.f64(4.0).f64(285.0);
        } else {
            b.newClass(0, "CModelProps");
            AppendDependent(b, 4.0);
            AppendDependent(b, 285.0);
        }
        b.f64(0.0002).f64(0.03).f64(0.7);
        if (schema >= 2)
            b.f64(240.0);
        if (schema >= 3)
            b.i32(0);
        // Schemas 4 and 5 share one layout here, so both records end with this integer.
        if (schema >= 4)
            b.i32(6);
        return b;
    };
    // The three ternaries below follow the same limits as the record builder: 2 for the sky
    // temperature, 3 for the flag, 4 for the reserved integer.
    for (unsigned schema = 0; schema <= 5; ++schema) {
        SCOPED_TRACE(schema);
        const fx::RefPtr<CProps_EOP> read = LoadPropsAs<CProps_EOP>(record(schema));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetGaugePressure().GetValue(), 4.0);
        EXPECT_EQ(read->GetAmbientTemperature().GetValue(), 285.0);
        EXPECT_EQ(read->GetTurbulenceViscosity(), 0.0002);
        EXPECT_EQ(read->GetTurbulenceIntensity(), 0.03);
        EXPECT_EQ(read->GetOpeningEmissivity(), 0.7);
        // A field missing from an old record keeps its default, here 258.15.
        EXPECT_EQ(read->GetSkyTemperature(), schema >= 2 ? 240.0 : 258.15);
        // Below schema 3 the flag is absent and stays true; from 3 on the stored 0 turns it off.
        EXPECT_EQ(read->IsSkyIgnored(), schema < 3);
        EXPECT_EQ(read->GetReserved(), schema >= 4 ? 6 : 0);
        // The reserved integer is not copied.
        const fx::RefPtr<CModelProps> clone(read->Clone());
        // From schema 4 on, the loaded side holds 6 and its clone 0, yet the two compare equal:
        // the reserved integer takes no part in the comparison.
        EXPECT_EQ(static_cast<CProps_EOP&>(*clone).GetReserved(), 0);
        EXPECT_TRUE(clone->IsEqual(*read));
    }

    const QByteArray good = StoreProps(CProps_EOP());
    // Offset 2 is the schema word of the leading class tag, so the first input turns 5 into 6. In
    // the second, a zero word stands where the base class tag is due, and zero is no class tag.
    const TDamagedInput inputs[] = {
        {"schema 6", WithWord(good, 2, 6), CArchiveException::badSchema},
        {"no base tag", Bytes().newClass(5, "CProps_EOP").u8(0).f64(0).u16(0), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}

// ---- Wall patch --------------------------------------------------------------------------

TEST_F(RoomSide, WallPatchDefaults)
{
    // With no profile and no document in scope, kind number 7 must give a wall patch with the
    // built-in values, set to the heat transfer coefficient.
    const fx::RefPtr<CModelProps> made(CreateModelProps(7));
    auto* patch = dynamic_cast<CProps_EWP*>(made.Get());
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->GetKindIndex(), 7);
    EXPECT_EQ(patch->GetPatchType(), CProps_EWP::kHeatTransferCoefficient);
    EXPECT_EQ(patch->GetSpecifiedTemperature().GetValue(), 293.15);
    EXPECT_EQ(patch->GetHeatFlux().GetValue(), 0.0);
    EXPECT_EQ(patch->GetPower().GetValue(), 0.0);
    EXPECT_EQ(patch->GetAmbientTemperature().GetValue(), 293.15);
    EXPECT_TRUE(patch->FollowsAmbient());
    EXPECT_EQ(patch->GetHeatTransferCoefficient(), 4.0);
    EXPECT_EQ(patch->GetEmissivity(), 0.9);
    EXPECT_EQ(patch->GetSolarAbsorptivity(), 0.9);
    EXPECT_TRUE(patch->HasEditableProps());

    // With a document the outside starts at the document's ambient temperature.
    CAirDoc doc(310.0);
    CProps_EWP withDoc;
    // SetDefaults takes the ambient temperature from the document it is given, 310 here in place
    // of 293.15.
    withDoc.SetDefaults(0, &doc);
    EXPECT_EQ(withDoc.GetAmbientTemperature().GetValue(), 310.0);
    CActiveDoc noSettings;
    // A document without settings gives the built-in 293.15 again. The 310 from the call before is
    // not kept, so SetDefaults resets the value and does not merely fill a gap.
    withDoc.SetDefaults(0, &noSettings);
    EXPECT_EQ(withDoc.GetAmbientTemperature().GetValue(), 293.15);
}

// The patch type decides which handles a patch gives out. Each row states the expected answer for
// one type.
TEST_F(RoomSide, WallPatchHandsOutTheValuesOfItsType)
{
    struct Row
    {
        // The remaining fields are expectations for this type; a null inflow means that no inflow
        // handle may be given out.
        int32_t type;
        bool power;
        bool solar;
        const char* inflow; // which value is the inflow temperature
    };
    const Row rows[] = {
        {CProps_EWP::kSpecifiedTemperature, false, false, "specified"},
        {CProps_EWP::kSpecifiedHeatFlux, false, true, nullptr},
        {CProps_EWP::kHeatTransferCoefficient, false, true, "ambient"},
        {CProps_EWP::kSpecifiedPower, true, true, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        CProps_EWP patch;
        patch.SetPatchType(r.type);
        // With the flag off, the heat transfer type must hand out the patch's own 280.
        patch.SetFollowsAmbient(false);
        // The two temperatures differ, so the value read through the inflow handle tells which of
        // them it stands for.
        patch.GetSpecifiedTemperature().SetValue(350.0);
        patch.GetAmbientTemperature().SetValue(280.0);
        EXPECT_EQ(patch.HasPower(), r.power);
        fx::RefPtr<IScalarProp> solar;
        EXPECT_EQ(patch.GetSolarAbsorptivityProp(solar), r.solar);
        fx::RefPtr<IDependentProp> inflow;
        EXPECT_EQ(patch.GetInflowTemperatureProp(inflow), r.inflow != nullptr);
        if (r.inflow) {
            EXPECT_EQ(inflow->GetValue(), std::string(r.inflow) == "specified" ? 350.0 : 280.0);
        }
        EXPECT_EQ(FixedEmissivity(patch), 0.5); // the patch's own emissivity, both sides
        EXPECT_EQ(patch.GetEmissivity(), 0.5);
    }
}

// Shows when the document's ambient temperature reaches a patch, and two cases in which it must
// not.
TEST_F(RoomSide, WallPatchFollowsTheDocumentsAmbient)
{
    CAirDoc doc(305.0);
    // A new patch has the heat transfer type and follows the ambient. Asking for its inflow handle
    // is enough to bring in the document's 305; no separate call to apply it is needed.
    CProps_EWP follows;
    fx::RefPtr<IDependentProp> inflow;
    ASSERT_TRUE(follows.GetInflowTemperatureProp(inflow));
    EXPECT_EQ(inflow->GetValue(), 305.0);

    CProps_EWP own;
    own.SetFollowsAmbient(false);
    own.GetAmbientTemperature().SetValue(280.0);
    // The document still says 305, but a patch that keeps its own ambient temperature is left at
    // 280.
    own.ApplyAmbientTemperature();
    EXPECT_EQ(own.GetAmbientTemperature().GetValue(), 280.0);

    CProps_EWP flux;
    flux.SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
    // The flag is on here, yet a heat-flux patch is left alone. Its 293.15 also shows that
    // constructing a patch does not look at the document.
    flux.ApplyAmbientTemperature();
    EXPECT_EQ(flux.GetAmbientTemperature().GetValue(), 293.15);
}

// Values that belong to another patch type count in the comparison as well: the default type is
// the heat transfer coefficient, yet a changed heat flux or power must make two patches unequal.
TEST_F(RoomSide, WallPatchEveryStoredValueCounts)
{
    const TValueChange<CProps_EWP> changes[] = {
        {"patch type", [](CProps_EWP& p) { p.SetPatchType(CProps_EWP::kSpecifiedHeatFlux); }},
        {"specified temperature", [](CProps_EWP& p) { p.GetSpecifiedTemperature().SetValue(320.0); }},
        {"heat flux", [](CProps_EWP& p) { p.GetHeatFlux().SetValue(50.0); }},
        {"heat flux curve",
         [](CProps_EWP& p) { p.GetHeatFlux().SetFunction(new CPieceLinearFunc({{0, 0}, {10, 50}})); }},
        {"power", [](CProps_EWP& p) { p.GetPower().SetValue(12.0); }},
        {"ambient temperature", [](CProps_EWP& p) { p.GetAmbientTemperature().SetValue(300.0); }},
        {"follows ambient", [](CProps_EWP& p) { p.SetFollowsAmbient(false); }},
        {"heat transfer coefficient", [](CProps_EWP& p) { p.SetHeatTransferCoefficient(10.0); }},
        {"emissivity", [](CProps_EWP& p) { p.SetEmissivity(0.2); }},
        {"solar absorptivity", [](CProps_EWP& p) { p.SetSolarAbsorptivity(0.4); }},
    };
    ExpectEveryValueCounts(changes);
}

// HasParam depends on the patch type, while GetParam and SetParam reach the stored value in any
// type.
TEST_F(RoomSide, WallPatchParameters)
{
    struct Row
    {
        int32_t param;
        // The one patch type for which HasParam must answer true.
        int32_t offeredFor;
    };
    const Row rows[] = {
        {kParamSpecifiedTemperature, CProps_EWP::kSpecifiedTemperature},
        {kParamSpecifiedHeatFlux, CProps_EWP::kSpecifiedHeatFlux},
        {kParamSpecifiedPower, CProps_EWP::kSpecifiedPower},
        {kParamHeatTransferCoefficient, CProps_EWP::kHeatTransferCoefficient},
    };
    for (const Row& r : rows) {
        // Four parameters against four types give sixteen pairs, and HasParam must be true in just
        // four of them. A new patch for each pair keeps the 42 of one round out of the next.
        for (int32_t type = 0; type <= 3; ++type) {
            CProps_EWP patch;
            patch.SetPatchType(type);
            EXPECT_EQ(patch.HasParam(r.param), type == r.offeredFor) << r.param << " type " << type;
            // Get and Set serve the value whatever the type.
            double value = 0;
            EXPECT_TRUE(patch.SetParam(r.param, 42.0));
            EXPECT_TRUE(patch.GetParam(r.param, value));
            EXPECT_EQ(value, 42.0);
        }
    }
    CProps_EWP patch;
    patch.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {10, 310}}));
    // Setting a parameter replaces a curve by a constant, so the value stops being a function.
    EXPECT_TRUE(patch.SetParam(kParamSpecifiedTemperature, 305.0));
    EXPECT_FALSE(patch.GetSpecifiedTemperature().IsFunction());
    // The specified temperature was set just above; the coefficient must not have moved with it.
    EXPECT_EQ(patch.GetHeatTransferCoefficient(), 4.0);
    EXPECT_TRUE(patch.SetParam(kParamHeatTransferCoefficient, 8.0));
    EXPECT_EQ(patch.GetHeatTransferCoefficient(), 8.0);

    // The ambient temperature is a parameter only while the patch keeps its own.
    EXPECT_FALSE(patch.HasParam(kParamAmbientTemperature));
    // Two conditions must hold together: the patch keeps its own ambient temperature, and its type
    // is the heat transfer coefficient. Clearing the flag offers the parameter, and changing the
    // type withdraws it.
    patch.SetFollowsAmbient(false);
    EXPECT_TRUE(patch.HasParam(kParamAmbientTemperature));
    patch.SetPatchType(CProps_EWP::kSpecifiedPower);
    EXPECT_FALSE(patch.HasParam(kParamAmbientTemperature));
    // The parameter can still be set while it is not offered, as with the other four.
    EXPECT_TRUE(patch.SetParam(kParamAmbientTemperature, 270.0));
    EXPECT_EQ(patch.GetAmbientTemperature().GetValue(), 270.0);

    double value = 0;
    // The general power parameter is not the patch's specified power: a patch refuses the first
    // and serves the second.
    for (int32_t type : {kParamPower, kParamAmbientPressure, kParamConductivityX}) {
        EXPECT_FALSE(patch.HasParam(type));
        EXPECT_FALSE(patch.GetParam(type, value));
        EXPECT_FALSE(patch.SetParam(type, 1.0));
    }
}

// A placed copy is made when there is power to scale; otherwise the patch itself is handed back.
TEST_F(RoomSide, WallPatchPlacedCopies)
{
    auto patch = fx::MakeRef<CProps_EWP>();
    patch->SetPatchType(CProps_EWP::kSpecifiedPower);
    patch->GetPower().SetValue(10.0);
    fx::RefPtr<CModelProps> placed;
    // True means that a new object was made. Its power is 10 * 0.5 = 5, and the original keeps 10.
    ASSERT_TRUE(patch->CloneForFrame(NodeFrame(), 0.5, placed));
    ASSERT_NE(placed.Get(), patch.Get());
    EXPECT_EQ(static_cast<CProps_EWP&>(*placed).GetPower().GetValue(), 5.0);
    EXPECT_EQ(patch->GetPower().GetValue(), 10.0);

    patch->GetPower().SetFunction(new CPieceLinearFunc({{0, 10}, {60, 20}}));
    ASSERT_TRUE(patch->CloneForFrame(NodeFrame(), 0.5, placed));
    const CPieceLinearFunc* curve = static_cast<CProps_EWP&>(*placed).GetPower().GetCurve();
    ASSERT_TRUE(curve);
    // A curve is scaled in its values and not in its times: the point (60, 20) becomes (60, 10).
    EXPECT_EQ(curve->GetPoint(1).x, 60.0);
    EXPECT_EQ(curve->GetPoint(1).y, 10.0);

    struct Row
    {
        const char* what;
        int32_t type;
        double power;
        double factor;
    };
    // In each of these rows a single condition for copying is missing: a factor other than 1, a
    // power other than 0, or the specified power type.
    const Row itself[] = {
        {"factor 1", CProps_EWP::kSpecifiedPower, 10.0, 1.0},
        {"no power", CProps_EWP::kSpecifiedPower, 0.0, 0.5},
        {"another type", CProps_EWP::kSpecifiedHeatFlux, 10.0, 0.5},
    };
    for (const Row& r : itself) {
        // The patch is reference counted because placed is going to hold it. At this point placed
        // still holds an earlier result, which the call has to replace.
        const auto p = fx::MakeRef<CProps_EWP>();
        p->SetPatchType(r.type);
        p->GetPower().SetValue(r.power);
        // False together with the same pointer tells the caller to use the original as it is.
        EXPECT_FALSE(p->CloneForFrame(NodeFrame(), r.factor, placed)) << r.what;
        EXPECT_EQ(placed.Get(), p.Get()) << r.what;
    }
}

// The longest curve gives the count: 3 and 4 points make 4, not 7. The curves of the power and the
// ambient temperature both count, although a default patch uses no power.
TEST_F(RoomSide, WallPatchTablePoints)
{
    CProps_EWP patch;
    EXPECT_EQ(patch.GetTablePointCount(), 1);
    patch.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(patch.GetTablePointCount(), 3);
    patch.GetAmbientTemperature().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(patch.GetTablePointCount(), 4);
}

TEST_F(RoomSide, WallPatchArchive)
{
    Bytes expected;
    // After the two tags comes the patch type, 2 for the heat transfer coefficient. Then follow
    // specified temperature, heat flux, power and ambient temperature, the three plain numbers,
    // and the flag.
    expected.newClass(4, "CProps_EWP").newClass(0, "CModelProps").i32(2);
    AppendDependent(expected, 293.15);
    AppendDependent(expected, 0.0);
    AppendDependent(expected, 0.0);
    AppendDependent(expected, 293.15);
    expected.f64(4.0).f64(0.9).f64(0.9).i32(1);
    EXPECT_BYTES(StoreProps(CProps_EWP()), expected);
    CProps_EWP curves;
    curves.GetHeatFlux().SetFunction(new CPieceLinearFunc({{0, 0}, {10, 50}}));
    curves.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 2}}));
    ExpectRoundTrip(curves);
    ExpectTruncationsFail(StoreProps(curves));

    // Holds what differs between the old schemas; the values that are the same in each are checked
    // directly in the loop.
    struct Row
    {
        const char* what;
        QByteArray bytes;
        double power;
        double solar;
        bool follows;
    };
    // Schemas 0 and 1: no base tag, plain numbers in the order specified temperature, heat flux,
    // heat transfer coefficient, ambient temperature, and (schema 1) power.
    const Row rows[] = {
        {"schema 0", Bytes().newClass(0, "CProps_EWP").i32(2).f64(330).f64(40).f64(6).f64(283).f64(0.8), 0.0, 0.9,
         false},
        {"schema 1", Bytes().newClass(1, "CProps_EWP").i32(2).f64(330).f64(40).f64(6).f64(283).f64(15).f64(0.8),
         15.0, 0.9, false},
        {"schema 2",
         [] {
             // Schema 2 adds the base tag and stores curve-capable values, with the power now
             // ahead of the ambient temperature. The coefficient 6 and the emissivity 0.8 come
             // last as plain numbers.
             Bytes b;
             b.newClass(2, "CProps_EWP").newClass(0, "CModelProps").i32(2);
             AppendDependent(b, 330);
             AppendDependent(b, 40);
             AppendDependent(b, 15);
             AppendDependent(b, 283);
             return QByteArray(b.f64(6).f64(0.8));
         }(),
         15.0, 0.9, false},
        {"schema 3",
         [] {
             // Schema 3 is schema 2 with the solar absorptivity 0.6 at the end. Before it the
             // absorptivity keeps its default of 0.9.
             Bytes b;
             b.newClass(3, "CProps_EWP").newClass(0, "CModelProps").i32(2);
             AppendDependent(b, 330);
             AppendDependent(b, 40);
             AppendDependent(b, 15);
             AppendDependent(b, 283);
             return QByteArray(b.f64(6).f64(0.8).f64(0.6));
         }(),
         15.0, 0.6, false},
    };
    CAirDoc doc(300.0); // an old patch keeps its own ambient temperature
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const fx::RefPtr<CProps_EWP> read = LoadPropsAs<CProps_EWP>(r.bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetPatchType(), 2);
        EXPECT_EQ(read->GetSpecifiedTemperature().GetValue(), 330.0);
        EXPECT_EQ(read->GetHeatFlux().GetValue(), 40.0);
        EXPECT_EQ(read->GetHeatTransferCoefficient(), 6.0);
        EXPECT_EQ(read->GetAmbientTemperature().GetValue(), 283.0);
        EXPECT_EQ(read->GetPower().GetValue(), r.power);
        EXPECT_FALSE(read->GetPower().IsFunction());
        EXPECT_EQ(read->GetEmissivity(), 0.8);
        EXPECT_EQ(read->GetSolarAbsorptivity(), r.solar);
        EXPECT_EQ(read->FollowsAmbient(), r.follows);
        fx::RefPtr<IDependentProp> inflow;
        ASSERT_TRUE(read->GetInflowTemperatureProp(inflow));
        // A patch that followed the document would read 300 here. The stored 283 proves that
        // records without the flag load with it off.
        EXPECT_EQ(inflow->GetValue(), 283.0);
    }

    const QByteArray good = StoreProps(CProps_EWP());
    // The current schema is 4, so 5 is refused. The second record has a well-formed tag that names
    // the wrong class, which is a different cause from a missing tag.
    const TDamagedInput inputs[] = {
        {"schema 5", WithWord(good, 2, 5), CArchiveException::badSchema},
        {"base tag of another class", Bytes().newClass(4, "CProps_EWP").newClass(5, "CProps_EOP"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}

// ---- Symmetry and cyclic sides -----------------------------------------------------------

TEST_F(RoomSide, SymmetryAndCyclicSides)
{
    const fx::RefPtr<CModelProps> symmetry(CreateModelProps(11));
    const fx::RefPtr<CModelProps> cyclic(CreateModelProps(19));
    ASSERT_TRUE(dynamic_cast<CProps_ESW*>(symmetry.Get()));
    ASSERT_TRUE(dynamic_cast<CProps_ECY*>(cyclic.Get()));
    EXPECT_EQ(symmetry->GetKindIndex(), 11);
    EXPECT_EQ(cyclic->GetKindIndex(), 19);
    // Neither side takes the 0.5 written through its handle: the symmetry side stays at 1e-5 and
    // the cyclic side at 1.
    EXPECT_EQ(FixedEmissivity(*symmetry), 1e-5);
    EXPECT_EQ(FixedEmissivity(*cyclic), 1.0);
    for (CModelProps* side : {symmetry.Get(), cyclic.Get()}) {
        EXPECT_FALSE(side->HasEditableProps());
        EXPECT_FALSE(side->HasPower());
        EXPECT_EQ(side->GetTablePointCount(), 1);
        const fx::RefPtr<CModelProps> clone(side->Clone());
        // Comparing runtime classes catches a clone that comes back as a plain base object, which
        // a check of the values could not, as there are none.
        EXPECT_EQ(clone->GetRuntimeClass(), side->GetRuntimeClass());
        EXPECT_TRUE(clone->IsEqual(*side));
        double value = 0;
        EXPECT_FALSE(side->HasParam(kParamAmbientTemperature));
        EXPECT_FALSE(side->GetParam(kParamAmbientTemperature, value));
        ExpectNoParameters(*side);
        ExpectPlacedCopyIsItself(*side);
        ExpectRoundTrip(*side);
    }
    // With no values to compare, the class alone makes the two unequal.
    EXPECT_FALSE(symmetry->IsEqual(*cyclic));

    // The two tags are the whole record, at schema 1 for symmetry and 0 for cyclic.
    EXPECT_BYTES(StoreProps(CProps_ESW()), Bytes().newClass(1, "CProps_ESW").newClass(0, "CModelProps"));
    EXPECT_BYTES(StoreProps(CProps_ECY()), Bytes().newClass(0, "CProps_ECY").newClass(0, "CModelProps"));
    // A schema-0 symmetry side stored nothing at all; a cyclic side always has its base tag.
    EXPECT_TRUE(LoadPropsAs<CProps_ESW>(Bytes().newClass(0, "CProps_ESW")));
    // The wrong-schema records are otherwise complete, so the schema is the sole fault. The
    // untagged ones end where the base tag is due and fail at the end of the data.
    const TDamagedInput inputs[] = {
        {"symmetry schema 2", Bytes().newClass(2, "CProps_ESW").newClass(0, "CModelProps"),
         CArchiveException::badSchema},
        {"cyclic schema 1", Bytes().newClass(1, "CProps_ECY").newClass(0, "CModelProps"),
         CArchiveException::badSchema},
        {"cyclic without its tag", Bytes().newClass(0, "CProps_ECY"), CArchiveException::endOfFile},
        {"symmetry schema 1 without its tag", Bytes().newClass(1, "CProps_ESW"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}
