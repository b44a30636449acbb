// The flow source, the monitor probe and the gauge: defaults, copies and comparison, the placed
// copy of a flow source, the probes' choice of a free line style, and every stored schema.
#include "model/kinds/Props_FSR.h"

#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <utility>

using namespace fxtest;

namespace {

// Compares the two buffers as hex text, so a mismatch prints both records in readable form instead
// of a bare inequality.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// No byte of kInletA repeats, so a field stored out of place or in the wrong byte order changes
// the expected record. The two ids also differ from each other, which lets the tests notice a
// swapped list.
const TNodeId kInletA{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
const TNodeId kInletB{0xCAFEF00D, 0x0102, 0x0304, {9, 10, 11, 12, 13, 14, 15, 16}};

// Writes an id field by field as 4 + 2 + 2 + 8 = 16 bytes, the layout an inlet has in a stored
// flow source. It returns the buffer it was given, so calls can be chained.
Bytes& AppendNodeId(Bytes& b, const TNodeId& id)
{
    b.u32(id.data1).u16(id.data2).u16(id.data3);
    for (uint8_t byte : id.data4)
        b.u8(byte);
    return b;
}

// A flow source with every value away from its default.
fx::RefPtr<CProps_FSR> MakeFullSource()
{
    // Radiation is the one switch left as it starts, on. A test that needs it off calls
    // DisableRadiation on its own source.
    auto fsr = fx::MakeRef<CProps_FSR>();
    fsr->SetFlowSpec(CProps_FSR::kFlowVolumetric);
    fsr->SetMassFlowRate(-0.02);
    fsr->SetVolumeFlowRate(0.5);
    fsr->SetFlowDirection({1.0, 0.0, 0.0});
    // Two points make the temperature a function of 300 at 0 and 310 at 60. The comparison test
    // relies on the function being in use when it switches the mode back to the constant.
    fsr->GetTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 310}}));
    fsr->SetTurbulenceViscosity(0.001);
    fsr->SetTurbulenceIntensity(0.05);
    fsr->SetEmissivity(0.7);
    fsr->SetSolarAbsorptivity(0.4);
    fsr->SetConvertedToMass(true);
    // The order matters: CloneCopyAndCompare swaps these two ids and expects the result to be
    // unequal.
    fsr->SetInlets({kInletA, kInletB});
    fsr->SetReturnAirTemperature(305.0);
    fsr->SetSupplyAirTemperature(290.0);
    fsr->SetSlope(0.5);
    fsr->SetThermostaticTemperature(295.0);
    return fsr;
}

// The fields every schema stores before the flow mode.
Bytes FlowSourceHead(unsigned schema, double volumeFlow)
{
    // The schema number goes into the class tag alone; the fields after it are the same for
    // schemas 0 to 4. Callers append whatever their schema adds, so a change here alters the
    // expected bytes of every flow source schema test.
    Bytes b;
    // The tag of the derived class comes first and the tag of its base follows at once, before any
    // value. Leaving out the second one is what the "no base tag" input does.
    b.newClass(schema, "CProps_FSR").newClass(0, "CModelProps");
    b.f64(volumeFlow).f64(0).f64(1).f64(0); // flow direction (0, 1, 0)
    AppendDependent(b, 300.0);
    b.f64(0.002).f64(0.04).f64(0.8).i32(1); // turbulence viscosity and intensity, emissivity, radiation on
    return b;
}

class FlowSource : public testing::Test
{
protected:
    // Runs after each test of the fixture, also after a failed assertion, so nothing left in
    // CUiOperations carries over into the next test.
    void TearDown() override { CUiOperations::Clear(); }
};

} // namespace

TEST_F(FlowSource, Defaults)
{
    // Goes through the factory instead of the constructor, so the test also ties index 16 to this
    // class; the cast fails if the factory returns another kind.
    const fx::RefPtr<CModelProps> made(CreateModelProps(16));
    const auto* fsr = dynamic_cast<const CProps_FSR*>(made.Get());
    ASSERT_TRUE(fsr);
    EXPECT_EQ(fsr->GetKindIndex(), 16);
    ExpectDialogAtItsFirstPage(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(fsr->GetFlowSpec(), CProps_FSR::kFlowMass);
    EXPECT_EQ(fsr->GetMassFlowRate(), 0.0);
    EXPECT_EQ(fsr->GetVolumeFlowRate(), 0.0);
    EXPECT_EQ(fsr->GetFlowDirection().z, 1.0);
    EXPECT_EQ(fsr->GetFlowDirection().x + fsr->GetFlowDirection().y, 0.0);
    EXPECT_FALSE(fsr->GetTemperature().IsFunction());
    EXPECT_EQ(fsr->GetTemperature().GetValue(), 293.15);
    EXPECT_EQ(fsr->GetTurbulenceViscosity(), 0.0005);
    EXPECT_EQ(fsr->GetTurbulenceIntensity(), 0.03);
    EXPECT_EQ(fsr->GetEmissivity(), 0.9);
    EXPECT_TRUE(fsr->IsRadiationOn());
    EXPECT_FALSE(fsr->IsConvertedToMass());
    EXPECT_EQ(fsr->GetSolarAbsorptivity(), 0.9);
    EXPECT_TRUE(fsr->GetInlets().empty());
    EXPECT_EQ(fsr->GetReturnAirTemperature(), 293.15);
    EXPECT_EQ(fsr->GetSupplyAirTemperature(), 293.15);
    EXPECT_EQ(fsr->GetSlope(), 1.0);
    EXPECT_EQ(fsr->GetThermostaticTemperature(), 0.0);

    EXPECT_TRUE(fsr->IsSourceOfFlow());
    EXPECT_TRUE(fsr->SupportsRadiation());
    EXPECT_TRUE(fsr->HasEmissivity());
    EXPECT_FALSE(fsr->HasPower());

    // SetDefaults brings a changed source back.
    const auto full = MakeFullSource();
    // IsEqual also compares the converted flag, the inlets and the supply air values, so the
    // single comparison below covers the reset of everything MakeFullSource changed.
    full->SetDefaults(0);
    EXPECT_TRUE(full->IsEqual(*fsr));
}

TEST_F(FlowSource, AccessorsHandOutItsValues)
{
    CProps_FSR fsr;
    fx::RefPtr<ISurfaceProp> emissivity;
    ASSERT_TRUE(fsr.GetEmissivityProp(emissivity));
    // The property is a live view of the source, not a snapshot: what is written through it must
    // show in GetEmissivity. Writing with the arguments 2, 1 and reading with 0, 0 shows that the
    // indices do not select separate values.
    emissivity->SetValue(2, 1, 0.6);
    EXPECT_EQ(fsr.GetEmissivity(), 0.6);
    EXPECT_EQ(emissivity->GetValue(0, 0), 0.6); // both sides are the one value

    fx::RefPtr<IDependentProp> temperature;
    ASSERT_TRUE(fsr.GetInflowTemperatureProp(temperature));
    temperature->SetValue(310.0);
    EXPECT_EQ(fsr.GetTemperature().GetValue(), 310.0);

    fx::RefPtr<IScalarProp> solar;
    ASSERT_TRUE(fsr.GetSolarAbsorptivityProp(solar));
    solar->SetValue(0.3);
    EXPECT_EQ(fsr.GetSolarAbsorptivity(), 0.3);

    fsr.DisableRadiation();
    EXPECT_FALSE(fsr.IsRadiationOn());
    // The handle still holds the property from the first call. With radiation off the getter must
    // return false and also empty the handle, so a caller cannot go on with the earlier property
    // by mistake.
    EXPECT_FALSE(fsr.GetEmissivityProp(emissivity));
    EXPECT_EQ(emissivity, nullptr);
    EXPECT_FALSE(fsr.HasEmissivity());
}

TEST_F(FlowSource, CloneCopyAndCompare)
{
    const auto full = MakeFullSource();
    ExpectCopiesEqual(*full, CProps_GAU());
    // The converted-to-mass flag is not stored, but a copy keeps it for the updater.
    EXPECT_TRUE(static_cast<CProps_FSR*>(fx::RefPtr<CModelProps>(full->Clone()).Get())->IsConvertedToMass());

    // Each entry changes one field of a full source, and its label names the field if the
    // comparison misses it. The new value has to differ from the one in MakeFullSource, such as
    // mass flow from -0.02 to 0.0, otherwise the entry tests nothing. A new field that takes part
    // in IsEqual needs an entry here.
    ExpectChangesUnequal<CProps_FSR>(*full, {
        {"flow mode", [](CProps_FSR& p) { p.SetFlowSpec(CProps_FSR::kFlowMass); }},
        {"mass flow", [](CProps_FSR& p) { p.SetMassFlowRate(0.0); }},
        {"volumetric flow", [](CProps_FSR& p) { p.SetVolumeFlowRate(0.25); }},
        {"direction", [](CProps_FSR& p) { p.SetFlowDirection({0.0, 1.0, 0.0}); }},
        {"temperature constant", [](CProps_FSR& p) { p.GetTemperature().SetConstant(299.0); }},
        {"temperature mode", [](CProps_FSR& p) { p.GetTemperature().UseFunction(false); }},
        {"turbulence viscosity", [](CProps_FSR& p) { p.SetTurbulenceViscosity(0.002); }},
        {"turbulence intensity", [](CProps_FSR& p) { p.SetTurbulenceIntensity(0.1); }},
        {"emissivity", [](CProps_FSR& p) { p.SetEmissivity(0.8); }},
        {"radiation", [](CProps_FSR& p) { p.DisableRadiation(); }},
        {"converted flag", [](CProps_FSR& p) { p.SetConvertedToMass(false); }},
        {"solar absorptivity", [](CProps_FSR& p) { p.SetSolarAbsorptivity(0.5); }},
        {"inlets", [](CProps_FSR& p) { p.SetInlets({kInletB, kInletA}); }},
        {"return air", [](CProps_FSR& p) { p.SetReturnAirTemperature(306.0); }},
        {"supply air", [](CProps_FSR& p) { p.SetSupplyAirTemperature(291.0); }},
        {"slope", [](CProps_FSR& p) { p.SetSlope(0.75); }},
        {"thermostat", [](CProps_FSR& p) { p.SetThermostaticTemperature(296.0); }},
    });

    // The emissivity behind a switched-off radiation is still compared.
    const auto off = MakeFullSource();
    // HasEmissivity is now false and the property getter refuses, yet SetEmissivity still writes
    // the value. Changing it from 0.7 to 0.1 must therefore make two otherwise equal sources
    // differ.
    off->DisableRadiation();
    ExpectChangesUnequal<CProps_FSR>(*off, {{"hidden emissivity", [](CProps_FSR& p) { p.SetEmissivity(0.1); }}});
}

TEST_F(FlowSource, PlacedCopyTurnsTheDirectionAndScalesTheFlows)
{
    const auto fsr = MakeFullSource();
    // A unit vector with unequal y and z: a missing turn, a swap of axes or a lost sign each gives
    // a different result.
    fsr->SetFlowDirection({0.0, 0.6, 0.8});
    NodeFrame frame;
    frame.map = QuarterTurnMap(0, 1); // local y lies along parent z, local z along parent -y
    fx::RefPtr<CModelProps> placed;
    ASSERT_TRUE(fsr->CloneForFrame(frame, 2.0, placed));
    ASSERT_NE(placed.Get(), fsr.Get());
    // The caller's handle is the sole owner of the placed copy; a higher count would mean a
    // reference that is never released.
    EXPECT_EQ(placed->GetRefCount(), 1);
    const auto& copy = static_cast<const CProps_FSR&>(*placed);
    // Computed with the same map as the copy, so the exact comparisons hold without a tolerance.
    // The literal checks further down pin the map itself: local y of 0.6 becomes parent z, and
    // local z of 0.8 becomes parent y of -0.8.
    const TPoint3d expected = frame.map.MapToParent({0.0, 0.6, 0.8});
    EXPECT_EQ(copy.GetFlowDirection().x, expected.x);
    EXPECT_EQ(copy.GetFlowDirection().y, expected.y);
    EXPECT_EQ(copy.GetFlowDirection().z, expected.z);
    EXPECT_EQ(expected.y, -0.8);
    EXPECT_EQ(expected.z, 0.6);
    EXPECT_EQ(copy.GetVolumeFlowRate(), 1.0);  // 0.5 x 2
    EXPECT_EQ(copy.GetMassFlowRate(), -0.04); // -0.02 x 2
    EXPECT_TRUE(copy.GetTemperature().Compare(fsr->GetTemperature()));
    // Only the direction and the two flow rates depend on the placement. Temperature and inlets
    // must come through unscaled.
    EXPECT_EQ(copy.GetInlets(), fsr->GetInlets());
    // The original keeps its values.
    EXPECT_EQ(fsr->GetVolumeFlowRate(), 0.5);
    EXPECT_EQ(fsr->GetFlowDirection().y, 0.6);
}

TEST_F(FlowSource, TablePointCountIsTheLargerOfInletsAndTemperature)
{
    struct Case
    {
        const char* what;
        int inlets;
        bool curve; // three points, else a constant
        int32_t expected;
    };
    // A constant temperature counts as one point, so a source without inlets still gives 1. With a
    // curve the larger count wins: 2 inlets against 3 points gives 3, and 4 against 3 gives 4.
    const Case cases[] = {
        {"five inlets, constant temperature", 5, false, 5},
        {"no inlet, constant temperature", 0, false, 1},
        {"two inlets, curve of three", 2, true, 3},
        {"four inlets, curve of three", 4, true, 4},
    };
    for (const Case& c : cases) {
        CProps_FSR fsr;
        // The same id is repeated as often as needed, since it is the length of the list that
        // counts here and not which inlets it holds.
        fsr.SetInlets(std::vector<TNodeId>(static_cast<size_t>(c.inlets), kInletA));
        if (c.curve)
            fsr.GetTemperature().SetFunction(new CPieceLinearFunc({{0, 290}, {10, 300}, {20, 310}}));
        EXPECT_EQ(fsr.GetTablePointCount(), c.expected) << c.what;
    }
}

TEST_F(FlowSource, StoresItsCurrentSchema)
{
    // The values up to the emissivity repeat the fixed numbers in FlowSourceHead, so that helper
    // can supply the start of the expected record. Radiation is left on, which is the 1 that ends
    // the head.
    CProps_FSR fsr;
    fsr.SetVolumeFlowRate(0.5);
    fsr.SetFlowDirection({0, 1, 0});
    fsr.GetTemperature().SetValue(300.0);
    fsr.SetTurbulenceViscosity(0.002);
    fsr.SetTurbulenceIntensity(0.04);
    fsr.SetEmissivity(0.8);
    fsr.SetMassFlowRate(0.01);
    fsr.SetSolarAbsorptivity(0.6);
    fsr.SetReturnAirTemperature(305.0);
    fsr.SetSupplyAirTemperature(290.0);
    fsr.SetSlope(0.5);
    fsr.SetThermostaticTemperature(295.0);
    fsr.SetInlets({kInletA, kInletB});
    Bytes expected = FlowSourceHead(4, 0.5);
    // Flow mode and mass flow are what schema 1 added, and the solar absorptivity is what schema 3
    // added.
    expected.i32(CProps_FSR::kFlowMass).f64(0.01).f64(0.6);
    // The part new in schema 4: return air, supply air, slope and thermostat, then the inlet count
    // of 2 followed by that many 16-byte ids.
    expected.f64(305.0).f64(290.0).f64(0.5).f64(295.0).i32(2);
    AppendNodeId(expected, kInletA);
    AppendNodeId(expected, kInletB);
    EXPECT_BYTES(StoreProps(fsr), expected);

    ExpectRoundTrip(fsr);
    // The converted-to-mass flag lives in memory only.
    const auto full = MakeFullSource();
    const auto loaded = LoadPropsAs<CProps_FSR>(StoreProps(*full));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsConvertedToMass());
    // IsEqual compares the flag and a loaded source has it cleared, so it must be cleared here too
    // before the round trip can end in an equal object.
    full->SetConvertedToMass(false);
    ExpectRoundTrip(*full);
}

TEST_F(FlowSource, LoadsEveryOlderSchema)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        int32_t flowSpec;
        double massFlow;
        bool converted;
        double solar;
    };
    // The two volumetric records of schemas 1 and 2 hold the same values and differ only in the
    // schema number, which alone decides the conversion. Schema 1 turns mode 0 into mass flow,
    // keeps the stored 0.01 and sets the flag; schema 2 keeps the mode and leaves the flag clear.
    // Values a schema lacks fall back to their defaults, such as 0.9 for the solar absorptivity.
    const Case cases[] = {
        // Schema 0 stored no flow mode: a volumetric source, converted after loading.
        {"schema 0", FlowSourceHead(0, 0.5), CProps_FSR::kFlowMass, 0.0, true, 0.9},
        {"schema 1, volumetric", Bytes(FlowSourceHead(1, 0.5)).i32(0).f64(0.01), CProps_FSR::kFlowMass, 0.01, true,
         0.9},
        {"schema 1, mass", Bytes(FlowSourceHead(1, 0.5)).i32(1).f64(0.01), CProps_FSR::kFlowMass, 0.01, false, 0.9},
        // From schema 2 on a volumetric source stays one.
        {"schema 2, volumetric", Bytes(FlowSourceHead(2, 0.5)).i32(0).f64(0.01), CProps_FSR::kFlowVolumetric, 0.01,
         false, 0.9},
        {"schema 3", Bytes(FlowSourceHead(3, 0.5)).i32(1).f64(0.01).f64(0.6), CProps_FSR::kFlowMass, 0.01, false,
         0.6},
    };
    for (const Case& c : cases) {
        const auto fsr = LoadPropsAs<CProps_FSR>(c.bytes);
        ASSERT_TRUE(fsr) << c.what;
        // The volume flow stays at 0.5 even where the mode was switched to mass flow, so the
        // figure needed for a conversion is not lost.
        EXPECT_EQ(fsr->GetVolumeFlowRate(), 0.5) << c.what;
        EXPECT_EQ(fsr->GetFlowDirection().y, 1.0) << c.what;
        EXPECT_EQ(fsr->GetTemperature().GetValue(), 300.0) << c.what;
        EXPECT_EQ(fsr->GetTurbulenceViscosity(), 0.002) << c.what;
        EXPECT_EQ(fsr->GetTurbulenceIntensity(), 0.04) << c.what;
        EXPECT_EQ(fsr->GetEmissivity(), 0.8) << c.what;
        EXPECT_EQ(fsr->GetFlowSpec(), c.flowSpec) << c.what;
        EXPECT_EQ(fsr->GetMassFlowRate(), c.massFlow) << c.what;
        EXPECT_EQ(fsr->IsConvertedToMass(), c.converted) << c.what;
        EXPECT_EQ(fsr->GetSolarAbsorptivity(), c.solar) << c.what;
        // Before schema 4: no inlets and the default supply control.
        EXPECT_TRUE(fsr->GetInlets().empty()) << c.what;
        EXPECT_EQ(fsr->GetReturnAirTemperature(), 293.15) << c.what;
        EXPECT_EQ(fsr->GetSupplyAirTemperature(), 293.15) << c.what;
        EXPECT_EQ(fsr->GetSlope(), 1.0) << c.what;
        EXPECT_EQ(fsr->GetThermostaticTemperature(), 0.0) << c.what;
    }
}

TEST_F(FlowSource, RefusesDamagedRecords)
{
    // A whole schema 4 record except for the inlet count, so each input that extends it is sound
    // up to the count and can fail only there.
    const Bytes tail = Bytes(FlowSourceHead(4, 0.5)).i32(1).f64(0.01).f64(0.6).f64(305).f64(290).f64(1).f64(0);
    // The expected causes keep the failures apart. A count of -1 is refused as a value, while 1000
    // with no ids behind it runs out of data. Half an inlet supplies 4 + 2 of its 16 bytes.
    // Without the base tag, the bytes of 0.5 are read where a tag should stand, which gives
    // badIndex.
    const TDamagedInput inputs[] = {
        {"negative inlet count", Bytes(tail).i32(-1), CArchiveException::genericException},
        {"inlet count past the end", Bytes(tail).i32(1000), CArchiveException::endOfFile},
        {"half an inlet", Bytes(tail).i32(1).u32(7).u16(1), CArchiveException::endOfFile},
        {"newer schema", Bytes().newClass(5, "CProps_FSR").newClass(0, "CModelProps"),
         CArchiveException::badSchema},
        {"no base tag", Bytes().newClass(4, "CProps_FSR").f64(0.5), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // Uses the full source because its record also holds a temperature function and two inlets, so
    // the cuts reach into those parts as well.
    ExpectTruncationsFail(StoreProps(*MakeFullSource()));
}

// ---- Monitor probe ----------------------------------------------------------------------------

namespace {

// A document whose package root holds probes, nested one group down.
class ProbeDocument
{
public:
    ProbeDocument()
    {
        m_root->AddChild(m_group);
        m_doc.SetPackageRoot(m_root.Get());
    }

    // A probe as ApplyAmbient gives it to a new component, added to the tree.
    CProps_MPO& AddProbe()
    {
        auto props = fx::MakeRef<CProps_MPO>();
        // The style is chosen while the probe is still outside the tree, so the search meets only
        // probes added earlier. The component must then join the tree, or the next probe would
        // find the same row free.
        props->ApplyAmbient(&m_doc);
        auto comp = fx::MakeRef<CCompObj>();
        comp->SetProps(props.Get());
        (m_group->GetChildCount() % 2 ? m_group : m_root)->AddChild(comp);
        // The reference outlives the local handle, so it relies on the component in the tree to
        // keep the props alive for as long as the document exists.
        return *props;
    }
    CDocFacade& doc() { return m_doc; }

private:
    CDocFacade m_doc;
    fx::RefPtr<CGroupObj> m_root = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> m_group = fx::MakeRef<CGroupObj>();
};

} // namespace

TEST(MonitorProbe, DefaultsCopiesAndComparison)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(17));
    const auto* mpo = dynamic_cast<const CProps_MPO*>(made.Get());
    ASSERT_TRUE(mpo);
    EXPECT_EQ(mpo->GetKindIndex(), 17);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(mpo->GetLineColour(), 0u);
    EXPECT_EQ(mpo->GetLineStyle(), CProps_MPO::kLineSolid);
    EXPECT_EQ(mpo->GetMonitoredMask(), CProps_MPO::kMonitorAll);
    EXPECT_EQ(mpo->GetRunSlot(), -1);

    CProps_MPO full;
    full.SetLineColour(0x00FF00);
    full.SetLineStyle(CProps_MPO::kLineDashDotted);
    full.SetMonitoredMask(CProps_MPO::kMonitorPressure);
    full.SetRunSlot(4);
    ExpectCopiesEqual(full, CProps_GAU());
    // The run-time slot is neither copied nor compared.
    const fx::RefPtr<CModelProps> clone(full.Clone());
    // A clone starts with its own slot of -1 instead of the 4 in the original, whereas CopyFrom
    // below leaves the target's slot of 2 as it was.
    EXPECT_EQ(static_cast<const CProps_MPO&>(*clone).GetRunSlot(), -1);
    CProps_MPO copied;
    copied.SetRunSlot(2);
    copied.CopyFrom(full);
    EXPECT_EQ(copied.GetRunSlot(), 2);
    copied.SetRunSlot(9);
    EXPECT_TRUE(copied.IsEqual(full));
    full.SetDefaults(0);
    // Checked on its own because IsEqual ignores the slot and would not notice if SetDefaults left
    // the 4 in place.
    EXPECT_EQ(full.GetRunSlot(), -1);
    EXPECT_TRUE(full.IsEqual(*mpo));

    // Works on copied because full is back at its defaults by now. There the mask is already
    // kMonitorAll, so the last entry would change nothing.
    ExpectChangesUnequal<CProps_MPO>(copied, {
        {"colour", [](CProps_MPO& p) { p.SetLineColour(0x0000FF); }},
        {"style", [](CProps_MPO& p) { p.SetLineStyle(CProps_MPO::kLineDashed); }},
        {"mask", [](CProps_MPO& p) { p.SetMonitoredMask(CProps_MPO::kMonitorAll); }},
    });
}

TEST(MonitorProbe, StyleTable)
{
    // The seven colours run through the table twice, solid in rows 0 to 6 and dotted from row 7
    // on. Row 9, for example, has style 2 and colour 9 % 7 = 2, which is 0xFFFF00.
    const uint32_t colours[7] = {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int32_t row = 0; row < CProps_MPO::kProbeStyleCount; ++row) {
        EXPECT_EQ(CProps_MPO::GetProbeStyle(row).style, row < 7 ? 0 : 2) << row;
        EXPECT_EQ(CProps_MPO::GetProbeStyle(row).colour, colours[row % 7]) << row;
    }
}

TEST(MonitorProbe, NewProbesTakeTheFirstFreeStyle)
{
    ProbeDocument doc;
    std::vector<std::pair<int32_t, uint32_t>> styles;
    // Each pass occupies one more row, so the style of probe i should be row i of the table until
    // all fourteen are taken.
    for (int i = 0; i < 14; ++i) {
        const CProps_MPO& probe = doc.AddProbe();
        styles.emplace_back(probe.GetLineStyle(), probe.GetLineColour());
    }
    EXPECT_EQ(styles[0], std::make_pair(0, 0xFF0000u));
    EXPECT_EQ(styles[1], std::make_pair(0, 0x00FF00u));
    EXPECT_EQ(styles[6], std::make_pair(0, 0xFFFFFFu));
    EXPECT_EQ(styles[7], std::make_pair(2, 0xFF0000u)); // the eighth: the dotted rows begin
    EXPECT_EQ(styles[13], std::make_pair(2, 0xFFFFFFu));

    // With every row in use the fifteenth takes one of them at random.
    const CProps_MPO& fifteenth = doc.AddProbe();
    // The pick is random, so the test can only ask for membership. Style and colour must match
    // within the same row.
    bool inTable = false;
    for (int32_t row = 0; row < CProps_MPO::kProbeStyleCount; ++row)
        inTable |= CProps_MPO::GetProbeStyle(row).style == fifteenth.GetLineStyle() &&
                   CProps_MPO::GetProbeStyle(row).colour == fifteenth.GetLineColour();
    EXPECT_TRUE(inTable);

    // Without a document every row is free: the first.
    CProps_MPO alone;
    // A colour that is in no row, so the check below proves that ApplyAmbient replaced it even
    // with a null document.
    alone.SetLineColour(0x123456);
    alone.ApplyAmbient(nullptr);
    EXPECT_EQ(alone.GetLineColour(), 0xFF0000u);
    EXPECT_EQ(alone.GetLineStyle(), CProps_MPO::kLineSolid);
}

TEST(MonitorProbe, ArchiveForms)
{
    CProps_MPO mpo;
    mpo.SetLineColour(0x00FFFF);
    mpo.SetLineStyle(CProps_MPO::kLineDotted);
    mpo.SetMonitoredMask(CProps_MPO::kMonitorTemperature | CProps_MPO::kMonitorVelocity);
    // Two class tags, then colour, style and mask as 32-bit integers. Dotted is stored as 2, and
    // the two monitor flags combine to 5. The run slot has no place in the record, which is why a
    // loaded probe reports -1.
    const Bytes expected = Bytes().newClass(0, "CProps_MPO").newClass(0, "CModelProps").i32(0x00FFFF).i32(2).i32(5);
    EXPECT_BYTES(StoreProps(mpo), expected);
    ExpectRoundTrip(mpo);
    const auto loaded = LoadPropsAs<CProps_MPO>(expected);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetRunSlot(), -1);

    // The record with the newer schema is otherwise complete, so only its number can be the reason
    // for the refusal.
    const TDamagedInput inputs[] = {
        {"newer schema", Bytes().newClass(1, "CProps_MPO").newClass(0, "CModelProps").i32(0).i32(0).i32(7),
         CArchiveException::badSchema},
        {"no base tag", Bytes().newClass(0, "CProps_MPO").i32(0).i32(0).i32(7), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    ExpectTruncationsFail(expected);
}

// ---- Gauge ------------------------------------------------------------------------------------

TEST(Gauge, MarkerWithoutValues)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(13));
    ASSERT_TRUE(dynamic_cast<const CProps_GAU*>(made.Get()));
    EXPECT_EQ(made->GetKindIndex(), 13);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_FALSE(made->HasEditableProps());
    EXPECT_TRUE(made->IsEqual(CProps_GAU()));
    // Both kinds share a base class and a gauge has no values to compare, so the kind itself has
    // to make the result false.
    EXPECT_FALSE(made->IsEqual(CProps_MPO()));
    const fx::RefPtr<CModelProps> clone(made->Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CProps_GAU));

    // A gauge writes its two class tags and nothing after them; the base tag is all that schema 1
    // added to schema 0.
    EXPECT_BYTES(StoreProps(CProps_GAU()), Bytes().newClass(1, "CProps_GAU").newClass(0, "CModelProps"));
    ExpectRoundTrip(CProps_GAU());
    // Schema 0 stored nothing at all.
    EXPECT_TRUE(LoadPropsAs<CProps_GAU>(Bytes().newClass(0, "CProps_GAU")));

    // A lone class tag is a complete record in schema 0 but a truncated one in schema 1, where the
    // reader goes on to look for the base tag and meets the end of the data.
    const TDamagedInput inputs[] = {
        {"newer schema", Bytes().newClass(2, "CProps_GAU").newClass(0, "CModelProps"), CArchiveException::badSchema},
        {"schema 1 without its tag", Bytes().newClass(1, "CProps_GAU"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}
