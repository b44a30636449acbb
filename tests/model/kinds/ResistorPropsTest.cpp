// Resistor models and resistor networks: defaults, the resistance parameters, the conversion of
// older resistor generations, comparison of every stored value, the network's links, and every
// stored schema of both.
#include "model/kinds/Props_RES.h"

#include "model/services/DocFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/PropsWriters.h"
#include "model/kinds/Props_HSx.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace fxtest;

namespace {

class Resistor : public testing::Test
{
protected:
    // The handlers are held outside the fixture and capture local counters of a test by reference.
    // Left registered, they would be called from the next test with references to variables that
    // are gone. TearDown also runs after a failed ASSERT, which a clean-up at the end of the test
    // body would not.
    void TearDown() override
    {
        CUiOperations::Clear();
        CPropsWriters::Clear();
    }
};

} // namespace

TEST_F(Resistor, Defaults)
{
    const fx::RefPtr<CModelProps> created(CreateModelProps(21));
    // The cast proves that kind 21 builds this class. The pointer is borrowed: created holds the
    // reference and has to outlive it.
    auto* res = dynamic_cast<CProps_RES*>(created.Get());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetKindIndex(), 21);
    EXPECT_EQ(res->GetModelGeneration(), 3);
    EXPECT_EQ(res->GetComponentType(), CProps_RES::kType3Resistor);
    EXPECT_EQ(res->GetBodyConductivity(), 1.0);
    EXPECT_EQ(res->GetJunctionCaseResistance(), 5.0);
    EXPECT_EQ(res->GetJunctionBoardResistance(), 5.0);
    EXPECT_EQ(res->GetJunctionSideResistance(), 0.0);
    EXPECT_EQ(res->GetEmissivity(), 0.9);
    EXPECT_EQ(res->GetInitialTemperature(), 293.15);
    EXPECT_EQ(res->GetDensity(), 1300.0);
    EXPECT_EQ(res->GetSpecificHeat(), 1400.0);
    EXPECT_EQ(res->GetSolarAbsorptivity(), 0.9);
    EXPECT_EQ(res->GetMaxTemperature(), 573.15);
    EXPECT_EQ(res->GetHeatSource().GetKindIndex(), 2);
    EXPECT_TRUE(res->HasEditableProps());
    EXPECT_EQ(res->GetTablePointCount(), 1);
}

TEST_F(Resistor, AccessorsAndHeatSource)
{
    CProps_RES res;
    // The power lives in the heat source, not in the resistor. The handle from GetPowerProp has to
    // show the 1.5 set here, and GetHeatSourcePart must hand out that same object and not a copy.
    res.GetHeatSource().SetPower(1.5);
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(res.GetPowerProp(power));
    EXPECT_EQ(power->GetValue(), 1.5);
    fx::RefPtr<CModelProps> part;
    ASSERT_TRUE(res.GetHeatSourcePart(part));
    EXPECT_EQ(part.Get(), &res.GetHeatSource());

    fx::RefPtr<ISurfaceProp> surface;
    ASSERT_TRUE(res.GetEmissivityProp(surface));
    // The handle writes through to the resistor, so the new value shows in GetEmissivity without a
    // further call.
    surface->SetBoth(0.5);
    EXPECT_EQ(res.GetEmissivity(), 0.5);
    res.DisableRadiation(); // not supported: the emissivity is always offered
    EXPECT_TRUE(res.GetEmissivityProp(surface));

    // Every accessor that hands out a handle answers true, the specific heat included.
    fx::RefPtr<IScalarProp> scalar;
    ASSERT_TRUE(res.GetSpecificHeatProp(scalar));
    scalar->SetValue(1500.0);
    EXPECT_EQ(res.GetSpecificHeat(), 1500.0);
    EXPECT_TRUE(res.GetDensityProp(scalar));
    EXPECT_TRUE(res.GetInitialTemperatureProp(scalar));
    EXPECT_TRUE(res.GetSolarAbsorptivityProp(scalar));
    EXPECT_FALSE(res.GetConductivityProp(scalar, false));

    // A placed copy is the resistor itself, with one more reference.
    const auto shared = fx::MakeRef<CProps_RES>();
    fx::RefPtr<CModelProps> placed;
    // False here does not mean that placed is empty: it is filled with the original. The count of
    // 2 is made up of shared and placed, so a later change through one is seen through the other.
    EXPECT_FALSE(shared->CloneForFrame(NodeFrame(), 0.5, placed));
    EXPECT_EQ(placed.Get(), shared.Get());
    EXPECT_EQ(shared->GetRefCount(), 2);

    CDocFacade doc;
    TDocGlobalValues values;
    values.ambientTemperature = 300.0;
    doc.SetGlobalValues(values);
    // The ambient temperature of the document replaces the initial temperature, which was 293.15
    // by default.
    res.ApplyAmbient(&doc);
    EXPECT_EQ(res.GetInitialTemperature(), 300.0);
}

TEST_F(Resistor, ResistanceParametersMustBePositive)
{
    struct TCase
    {
        int32_t type;
        double value;
        bool accepted;
    };
    const TCase cases[] = {
        {kParamResistanceJB, 2.5, true},
        {kParamResistanceJC, 0.75, true},
        {kParamResistanceJB, 0.0, false}, // a zero resistance divides by zero downstream
        {kParamResistanceJC, 0.0, false},
        {kParamResistanceJB, -1.0, false},
        {kParamResistanceJC, -1e-9, false},
        {kParamResistanceJB, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const TCase& c : cases) {
        // A new object for each case, so that a refused value must leave the default of 5.0
        // behind. No accepted value is 5.0, which keeps the two outcomes apart.
        CProps_RES res;
        EXPECT_TRUE(res.HasParam(c.type));
        EXPECT_EQ(res.SetParam(c.type, c.value), c.accepted) << c.type << " " << c.value;
        double value = 0;
        ASSERT_TRUE(res.GetParam(c.type, value));
        EXPECT_EQ(value, c.accepted ? c.value : 5.0) << c.type << " " << c.value;
        // The named getter has to agree with GetParam; this would show the board and case
        // resistances swapped in one of the two.
        EXPECT_EQ(c.type == kParamResistanceJB ? res.GetJunctionBoardResistance() : res.GetJunctionCaseResistance(),
                  value);
    }

    CProps_RES res;
    ASSERT_TRUE(res.SetParam(kParamPower, 3.0));
    EXPECT_EQ(res.GetHeatSource().GetPower().GetValue(), 3.0);
    // Runs over the whole range of parameter types, so one added below kParamTypeCount is expected
    // to be refused by all three methods until it is listed here.
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        if (type == kParamPower || type == kParamResistanceJB || type == kParamResistanceJC)
            continue;
        double value = 0;
        EXPECT_FALSE(res.HasParam(type)) << type;
        EXPECT_FALSE(res.SetParam(type, 1.0)) << type;
        EXPECT_FALSE(res.GetParam(type, value)) << type;
    }
}

TEST_F(Resistor, CloneCopyAndCompareEveryValue)
{
    CProps_RES source;
    source.GetHeatSource().SetPower(2.0);
    const fx::RefPtr<CModelProps> clone(source.Clone());
    auto* copy = dynamic_cast<CProps_RES*>(clone.Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(source));
    // Equal in value but separate objects: a shared heat source would let an edit of the clone
    // change the original.
    EXPECT_NE(&copy->GetHeatSource(), &source.GetHeatSource());
    CProps_RES target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
    // Copying from another kind is ignored without an error, and the target keeps what it had.
    target.CopyFrom(CProps_RNT());
    EXPECT_TRUE(target.IsEqual(source));

    // The component type counts too: a 2-resistor and a 3-resistor model are different packages.
    const std::function<void(CProps_RES&)> changes[] = {
        [](CProps_RES& r) { r.SetComponentType(CProps_RES::kType2Resistor); },
        [](CProps_RES& r) { r.SetModelGeneration(0); },
        [](CProps_RES& r) { r.SetBodyConductivity(2.0); },
        [](CProps_RES& r) { r.SetJunctionCaseResistance(1.0); },
        [](CProps_RES& r) { r.SetJunctionBoardResistance(1.0); },
        [](CProps_RES& r) { r.SetJunctionSideResistance(1.0); },
        [](CProps_RES& r) { r.SetEmissivity(0.1); },
        [](CProps_RES& r) { r.SetInitialTemperature(1.0); },
        [](CProps_RES& r) { r.SetDensity(1.0); },
        [](CProps_RES& r) { r.SetSpecificHeat(1.0); },
        [](CProps_RES& r) { r.SetSolarAbsorptivity(0.1); },
        [](CProps_RES& r) { r.SetMaxTemperature(1.0); },
        [](CProps_RES& r) { r.GetHeatSource().SetPower(2.5); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const fx::RefPtr<CModelProps> changed(source.Clone());
        // Clone keeps the class, as the dynamic_cast above has shown, so a static_cast is enough.
        changes[i](static_cast<CProps_RES&>(*changed));
        EXPECT_FALSE(changed->IsEqual(source)) << "change " << i;
        EXPECT_FALSE(source.IsEqual(*changed)) << "change " << i;
    }
}

TEST_F(Resistor, OneDialogPageAndNoSolverRecord)
{
    CProps_RES res;
    int calls = 0;
    // The handler ignores its arguments, so the change of last from 4 to 0 below comes from
    // EditModalAtPage itself: with a single page the last page is the first, even if page 2 was
    // asked for and the dialog was cancelled.
    CUiOperations::Register(RUNTIME_CLASS(CProps_RES), EUiOperation::EditModal, [&](CObject&, const TUiArgs&) {
        ++calls;
        return TUiResult{true, 0};
    });
    int32_t last = 4;
    EXPECT_FALSE(res.EditModalAtPage(nullptr, nullptr, 2, last, nullptr)); // Cancel
    EXPECT_EQ(last, 0);
    EXPECT_EQ(calls, 1);

    int solverRecords = 0;
    int reportRows = 0;
    // Registered for the base class, so both kinds can reach these handlers. The resistor's count
    // of zero is then its own doing and not a lack of a handler; the network further down does
    // raise the same counter to 1.
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CModelProps),
                                       [&](const CModelProps&, const TSolverInputArgs&) { ++solverRecords; });
    CPropsWriters::RegisterReport(RUNTIME_CLASS(CModelProps),
                                  [&](const CModelProps&, const TReportArgs&) { ++reportRows; });
    res.WriteSolverInput({});
    res.WriteReport({});
    EXPECT_EQ(solverRecords, 0);
    EXPECT_EQ(reportRows, 1);

    CProps_RNT network;
    EXPECT_FALSE(network.HasEditableProps());
    // Without editable properties no dialog opens, and the caller's page number is left at 4.
    last = 4;
    EXPECT_FALSE(network.EditModalAtPage(nullptr, nullptr, 2, last, nullptr));
    EXPECT_EQ(last, 4);
    network.WriteSolverInput({});
    EXPECT_EQ(solverRecords, 1);
}

// ---- Resistor archive -------------------------------------------------------------------------

namespace {

// The tests fill this by position: {8, 2, 4} is schema 8, generation 2, type 4. A new field
// belongs at the end, or those lists shift without a compile error.
struct TResRecord
{
    uint32_t schema;
    int32_t generation = 3;
    int32_t type = 5;
    // Used below schema 9 only, where the power stands in the record itself.
    bool powerCurve = false;
    // Written by schemas 7 and 8 only.
    unsigned timeByte = 0;
};

// A resistor record: body conductivity 2, power 7, junction-case 6, junction-board 8, emissivity
// 0.7, initial 310, density 1000, specific heat 500, solar absorptivity 0.6, junction-side 9,
// temperature-dependent power 8, max 400.
QByteArray ResRecord(const TResRecord& r)
{
    // Every value written differs from the default of the resistor, so a loaded field can be told
    // from one the record did not hold.
    const uint32_t s = r.schema;
    Bytes b;
    b.newClass(s, "CProps_RES").newClass(0, "CModelProps"); // classes 1 and 3, object 2
    b.i32(r.generation).f64(2);
    // Up to schema 8 the power stands here, between the conductivity and the junction resistances.
    // Schema 9 moves it into the heat-source part at the end.
    if (s < 9 && r.powerCurve)
        AppendDependentCurve(b, true, 7, {{0, 7}, {100, 9}});
    else if (s < 9)
        AppendDependent(b, 7);
    b.f64(6).f64(8);
    // From here each schema adds its fields behind those of the one before, and the order of the
    // tests is the order of the bytes.
    if (s >= 1)
        b.f64(0.7);
    if (s >= 2)
        b.f64(310);
    if (s >= 3)
        b.f64(1000).f64(500);
    if (s >= 4)
        b.f64(0.6);
    if (s >= 5)
        b.f64(9);
    if (s >= 6)
        b.i32(r.type);
    // Only these two schemas hold the temperature-dependent power and the time flag directly;
    // schema 9 has the power in its part.
    if (s == 7 || s == 8) {
        AppendDependentObj(b, 8, 0);
        b.u8(r.timeByte);
    }
    if (s >= 8)
        b.f64(400);
    // An exact match: a schema above 9 would get no power at all from this builder.
    // LoadsEverySchema runs up to kSchema, so raising that number means extending this function
    // too.
    if (s == 9) {
        AppendHeatSourcePart(b, "CProps_HS3", 7, 8);
    }
    return b;
}

} // namespace

TEST_F(Resistor, LoadsEverySchema)
{
    // A field that came with a later schema must keep its default. At schema 2, for example, the
    // emissivity is 0.7 and the initial temperature 310 as stored, while the density stays at
    // 1300.
    for (uint32_t s = 0; s <= CProps_RES::kSchema; ++s) {
        SCOPED_TRACE(testing::Message() << "schema " << s);
        const fx::RefPtr<CProps_RES> res = LoadPropsAs<CProps_RES>(ResRecord({s}));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetModelGeneration(), 3);
        EXPECT_EQ(res->GetBodyConductivity(), 2.0);
        EXPECT_EQ(res->GetJunctionCaseResistance(), 6.0);
        EXPECT_EQ(res->GetJunctionBoardResistance(), 8.0);
        EXPECT_EQ(res->GetEmissivity(), s < 1 ? 0.9 : 0.7);
        EXPECT_EQ(res->GetInitialTemperature(), s < 2 ? 293.15 : 310.0);
        EXPECT_EQ(res->GetDensity(), s < 3 ? 1300.0 : 1000.0);
        EXPECT_EQ(res->GetSpecificHeat(), s < 3 ? 1400.0 : 500.0);
        EXPECT_EQ(res->GetSolarAbsorptivity(), s < 4 ? 0.9 : 0.6);
        EXPECT_EQ(res->GetJunctionSideResistance(), s < 5 ? 0.0 : 9.0);
        // Before schema 6 the component type is the generation (3, here "Kelb 2R+").
        EXPECT_EQ(res->GetComponentType(), s < 6 ? 3 : 5);
        EXPECT_EQ(res->GetMaxTemperature(), s < 8 ? 573.15 : 400.0);
        EXPECT_EQ(res->GetHeatSource().GetPower().GetValue(), 7.0);
        // Before schema 7 there is no separate temperature-dependent power, so it takes over the
        // value of the plain power, 7.
        EXPECT_EQ(res->GetHeatSource().GetTemperaturePower().GetValue(), s < 7 ? 7.0 : 8.0);
        EXPECT_EQ(res->GetHeatSource().GetPowerMode(), CProps_HSx::kPowerConstant);
    }

    const struct
    {
        TResRecord record;
        int32_t mode;
    } modes[] = {
        {{7, 3, 5, false, 1}, CProps_HSx::kPowerTimeDependent},
        {{8, 3, 5, true, 0}, CProps_HSx::kPowerConstant},
        {{6, 3, 5, true}, CProps_HSx::kPowerTimeDependent},
    };
    for (const auto& c : modes) {
        SCOPED_TRACE(testing::Message() << "schema " << c.record.schema);
        const fx::RefPtr<CProps_RES> res = LoadPropsAs<CProps_RES>(ResRecord(c.record));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetHeatSource().GetPowerMode(), c.mode);
    }
}

TEST_F(Resistor, ConvertsOlderGenerations)
{
    struct TCase
    {
        const char* what;
        TResRecord record;
        int32_t generation;
        int32_t type;
        double junctionCase;
        double junctionSide;
    };
    // Loading lifts generations 1 and 2 to 3. Generation 1 loses its stored junction-case value of
    // 6 and gets 0. A side resistance of 1e10, which all but closes that path, replaces the stored
    // 9 except for generation 2 of type 4. Types 3 and 4 of generation 2 stay; the other types
    // shown become 5.
    const TCase cases[] = {
        {"generation 1", {8, 1, 1}, 3, 5, 0.0, 1e10},
        {"generation 2 of type 4 keeps its side path", {8, 2, 4}, 3, 4, 6.0, 9.0},
        {"generation 2 of type 1", {8, 2, 1}, 3, 5, 6.0, 1e10},
        {"generation 2 of type 3 keeps its type", {8, 2, 3}, 3, 3, 6.0, 1e10},
        {"generation 2 at schema 5 takes type 2", {5, 2}, 3, 5, 6.0, 1e10},
        {"generation 0 waits for the updater", {8, 0, 0}, 0, 0, 6.0, 9.0},
        {"generation 1 in the current schema", {9, 1, 2}, 3, 5, 0.0, 1e10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fx::RefPtr<CProps_RES> res = LoadPropsAs<CProps_RES>(ResRecord(c.record));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetModelGeneration(), c.generation);
        EXPECT_EQ(res->GetComponentType(), c.type);
        EXPECT_EQ(res->GetJunctionCaseResistance(), c.junctionCase);
        EXPECT_EQ(res->GetJunctionSideResistance(), c.junctionSide);
        // No conversion touches the junction-board value.
        EXPECT_EQ(res->GetJunctionBoardResistance(), 8.0);
    }
}

TEST_F(Resistor, StoresItsCurrentSchemaAndRefusesDamage)
{
    const QByteArray fixture = ResRecord({CProps_RES::kSchema});
    const fx::RefPtr<CProps_RES> res = LoadPropsAs<CProps_RES>(fixture);
    ASSERT_TRUE(res);
    // Storing what was loaded must give the same bytes, which also ties the hand-built fixture to
    // the real writer.
    EXPECT_EQ(Hex(StoreProps(*res)), Hex(fixture));

    CProps_RES full;
    // The fixture holds a plain number for the power; this object takes the round trip through a
    // curve and another component type.
    full.GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {5, 2}}));
    full.SetComponentType(CProps_RES::kType14R);
    ExpectRoundTrip(full);
    ExpectTruncationsFail(StoreProps(full));

    // The terms add up to 129 bytes, the length of the heat-source part that closes the record, so
    // left(partAt) keeps all that stands before it. The sum must follow a change in the layout of
    // that part.
    const qsizetype partAt = fixture.size() - (16 + 16 + 2 + 11 + 28 + 8 + 4 + 40 + 4);
    QByteArray nullPart = fixture.left(partAt);
    // A zero word is the archive's tag for a null object: the record reads well up to the part and
    // then names none, which the resistor must refuse because it cannot do without a heat source.
    nullPart.append(Bytes().u16(0).bytes());
    // The schema is the word at offset 2, behind the new-class tag, and 10 is one above the
    // newest. In the last input the word 3 stands where the class tag of the base is due, but only
    // indexes 1 and 2 have been given out by then.
    const TDamagedInput inputs[] = {
        {"schema 10", WithWord(fixture, 2, 10), CArchiveException::badSchema},
        {"no heat-source part", nullPart, CArchiveException::genericException},
        {"untagged base", Bytes().newClass(0, "CProps_RES").i32(3), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}

// ---- Resistor network -------------------------------------------------------------------------

TEST_F(Resistor, NetworkDefaultsCopiesAndComparison)
{
    const fx::RefPtr<CModelProps> created(CreateModelProps(24));
    auto* network = dynamic_cast<CProps_RNT*>(created.Get());
    ASSERT_TRUE(network);
    EXPECT_EQ(network->GetKindIndex(), 24);
    EXPECT_EQ(network->GetPower().GetValue(), 0.0);
    EXPECT_EQ(network->GetTemperaturePower().GetValue(), 0.0);
    EXPECT_FALSE(network->GetPowerFlag());
    EXPECT_TRUE(network->GetLinks().empty());
    ExpectNoParameters(*network);
    ExpectPlacedCopyIsItself(*network);

    CProps_RNT source;
    // All four stored values are moved away from their defaults, so a clone or copy that drops one
    // of them is no longer equal.
    source.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 2}}));
    source.GetTemperaturePower().SetExtraValue(310.0);
    source.SetPowerFlag(true);
    source.SetLinks({{0, 1, 2.5}, {1, 2, 0.5}});
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(source.GetPowerProp(power));
    EXPECT_TRUE(power->IsFunction());

    const fx::RefPtr<CModelProps> clone(source.Clone());
    auto* copy = dynamic_cast<CProps_RNT*>(clone.Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(source));
    EXPECT_EQ(copy->GetLinks(), source.GetLinks());
    // Each network owns its curve; a shared one would tie the copy to later edits of the source.
    EXPECT_NE(copy->GetPower().GetCurve(), source.GetPower().GetCurve());
    CProps_RNT target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));

    // The last three entries change the links by their number, by one end and by the resistance
    // alone, so comparing only the sizes would not be enough.
    const std::function<void(CProps_RNT&)> changes[] = {
        [](CProps_RNT& n) { n.GetPower().UseFunction(false); },
        [](CProps_RNT& n) { n.GetTemperaturePower().SetExtraValue(300.0); },
        [](CProps_RNT& n) { n.SetPowerFlag(false); },
        [](CProps_RNT& n) { n.SetLinks({{0, 1, 2.5}}); },
        [](CProps_RNT& n) { n.SetLinks({{0, 1, 2.5}, {1, 3, 0.5}}); },
        [](CProps_RNT& n) { n.SetLinks({{0, 1, 2.5}, {1, 2, 0.25}}); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const fx::RefPtr<CModelProps> changed(source.Clone());
        changes[i](static_cast<CProps_RNT&>(*changed));
        EXPECT_FALSE(changed->IsEqual(source)) << "change " << i;
        EXPECT_FALSE(source.IsEqual(*changed)) << "change " << i;
    }

    // Resetting a filled network has to remove the curve and the links too, not just write a zero.
    // The comparison with a new object also covers the extra value of 310 set above.
    source.SetDefaults(0);
    EXPECT_EQ(source.GetPower().GetValue(), 0.0);
    EXPECT_FALSE(source.GetPower().IsFunction());
    EXPECT_TRUE(source.GetTemperaturePower().Compare(CDependentPropObjImpl(0.0)));
    EXPECT_FALSE(source.GetPowerFlag());
    EXPECT_TRUE(source.GetLinks().empty());
}

TEST_F(Resistor, NetworkSchemas)
{
    // Schema 0: no power; the links; the rest derived from the power as constructed.
    Bytes schema0;
    // After the two class headers: a count of 1, then the link as its two ends, 0 and 1, and its
    // resistance, 2.5.
    schema0.newClass(0, "CProps_RNT").newClass(0, "CModelProps").i32(1).i32(0).i32(1).f64(2.5);
    // Schema 1: the power (a curve here), then the links.
    Bytes schema1;
    schema1.newClass(1, "CProps_RNT").newClass(0, "CModelProps");
    AppendDependentCurve(schema1, true, 3.0, {{0, 3}, {10, 4}});
    schema1.i32(0);
    // Schema 2: then the temperature-dependent power and the flag.
    Bytes schema2;
    schema2.newClass(2, "CProps_RNT").newClass(0, "CModelProps");
    AppendDependent(schema2, 4.0);
    // The links stay between the two powers: a count of 2, then both links one after the other.
    schema2.i32(2).i32(0).i32(1).f64(2.5).i32(1).i32(5).f64(0.5);
    // Extra value 300 and mode 1, which are checked one by one after the table.
    AppendDependentObj(schema2, 6.0, 300.0, 1);
    schema2.u8(1);
    // A negative link count has always read as no links.
    Bytes negative;
    negative.newClass(1, "CProps_RNT").newClass(0, "CModelProps");
    AppendDependent(negative, 1.0);
    // Nothing follows the count, so a loader that tried to read even one link would run off the
    // end.
    negative.i32(-3);

    const struct
    {
        const char* what;
        QByteArray bytes;
        double power;
        bool powerIsCurve;
        size_t links;
        double temperaturePower;
        bool flag;
    } cases[] = {
        {"schema 0", schema0, 0.0, false, 1, 0.0, false},
        {"schema 1 with a curve", schema1, 3.0, true, 0, 3.0, true},
        {"schema 2", schema2, 4.0, false, 2, 6.0, true},
        {"negative link count", negative, 1.0, false, 0, 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fx::RefPtr<CProps_RNT> network = LoadPropsAs<CProps_RNT>(c.bytes);
        ASSERT_TRUE(network);
        EXPECT_EQ(network->GetPower().GetValue(), c.power);
        EXPECT_EQ(network->GetPower().IsFunction(), c.powerIsCurve);
        EXPECT_EQ(network->GetLinks().size(), c.links);
        EXPECT_EQ(network->GetTemperaturePower().GetValue(), c.temperaturePower);
        // Only the number is taken over from the power, never its curve.
        EXPECT_FALSE(network->GetTemperaturePower().IsFunction());
        EXPECT_EQ(network->GetPowerFlag(), c.flag);
    }
    const fx::RefPtr<CProps_RNT> two = LoadPropsAs<CProps_RNT>(schema2);
    ASSERT_TRUE(two);
    const std::vector<TResistorLink> links = {{0, 1, 2.5}, {1, 5, 0.5}};
    EXPECT_EQ(two->GetLinks(), links);
    EXPECT_EQ(two->GetTemperaturePower().GetExtraValue(), 300.0);
    EXPECT_EQ(two->GetTemperaturePower().GetMode(), 1);
    // Schema 2 is the one being written, so its fixture must come back byte for byte.
    EXPECT_EQ(Hex(StoreProps(*two)), Hex(schema2));
    ExpectRoundTrip(*two);
    ExpectTruncationsFail(schema2);

    Bytes huge;
    huge.newClass(2, "CProps_RNT").newClass(0, "CModelProps");
    AppendDependent(huge, 1.0);
    // The count promises over two billion links of 16 bytes each, some 34 GB, but just one
    // follows. The load has to end with endOfFile, so the count must not be used to reserve memory
    // before the links are read.
    huge.i32(0x7FFFFFFF).i32(0).i32(1).f64(2.5);
    const TDamagedInput inputs[] = {
        {"schema 3", WithWord(schema2, 2, 3), CArchiveException::badSchema},
        {"more links than bytes", huge, CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}
