// Solid blocks and empty components: defaults from the application, copies and comparison of
// every stored value, the power and conductivity parameters, the conductivity handle, placed
// copies, the heat-source part, and every stored schema.
#include "model/kinds/Props_SBL.h"

#include "model/materials/BuiltInMaterials.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/PropsWriters.h"
#include "model/kinds/Props_HSx.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"
#include "common/ObjectBytes.h"

#include "foundation/AppFacade.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace fxtest;

namespace {

// Which component a conductivity handle points at: writes through it and looks.
int ConductivityAxisOf(CProps_SBL& block, bool smallest, bool* answer)
{
    // The handle is expected even when the call answers false, so the answer is passed out
    // separately and not used as a reason to stop.
    fx::RefPtr<IScalarProp> handle;
    *answer = block.GetConductivityProp(handle, smallest);
    EXPECT_TRUE(handle);
    // The three numbers are copied before the write, because the handle changes the block itself.
    const fx::TConductivity before = {block.GetConductivity()[0], block.GetConductivity()[1],
                                      block.GetConductivity()[2]};
    // The marker is negative so that it cannot be mistaken for a conductivity used in the cases.
    // SetParam would refuse such a value, but the handle takes it.
    handle->SetValue(-42.0);
    // The axis stays -1 when the write reached no component, which fails against each expected
    // axis.
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (block.GetConductivity()[i] == -42.0)
            axis = i;
    // The block is put back as it was, so looking for the axis leaves no trace.
    block.SetConductivity(before[0], before[1], before[2]);
    return axis;
}

// Tests here may set an active document or register writers, and both outlive a test unless they
// are taken back.
class SolidBlock : public testing::Test
{
protected:
    void TearDown() override
    {
        CDocFacade::SetActive(nullptr);
        // Writers registered in a test can capture its local variables by reference, so they must
        // be gone before another test could call them.
        CPropsWriters::Clear();
    }
};

} // namespace

// A new block takes its material values from the application's profile. Its other values are
// checked against fixed numbers.
TEST_F(SolidBlock, DefaultsFollowTheApplication)
{
    CAppFacade app;
    TAppDefaultValues values;
    // The profile must be filled and its scope opened before the block is created, since the
    // values are taken at creation.
    values.conductivity = 150.0;
    values.density = 2000.0;
    values.heatCapacity = 900.0;
    values.emissivity = 0.8;
    values.solarAbsorptivity = 0.7;
    app.SetDefaultValues(values);
    const CAppFacadeScope scope(&app);

    const fx::RefPtr<CModelProps> created(CreateModelProps(0));
    auto* block = dynamic_cast<CProps_SBL*>(created.Get());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetKindIndex(), 0);
    EXPECT_EQ(block->GetThermalModel(), kThermalConjugate);
    EXPECT_EQ(block->GetSpecifiedTemperature().GetValue(), 293.15);
    EXPECT_FALSE(block->GetSpecifiedTemperature().IsFunction());
    // The one conductivity of the profile fills the three axes, and the temperature-dependent
    // conductivity starts from the same 150.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block->GetConductivity()[i], 150.0);
    }
    EXPECT_EQ(block->GetTemperatureConductivity().GetValue(), 150.0);
    // The profile above names no temperature, so this one, the inlet and the specified temperature
    // start at 293.15.
    EXPECT_EQ(block->GetInitialTemperature(), 293.15);
    EXPECT_EQ(block->GetDensity(), 2000.0);
    EXPECT_EQ(block->GetSpecificHeat(), 900.0);
    EXPECT_EQ(block->GetInletTemperature(), 293.15);
    EXPECT_EQ(block->GetThermalResistance(), 0.05);
    EXPECT_EQ(block->GetLiquidFlowRate(), 0.0001);
    EXPECT_EQ(block->GetEmissivity(), 0.8);
    EXPECT_TRUE(block->IsEmissivityEnabled());
    // A new block has -1 as its resistor type, the same value that records from before schema 5
    // give.
    EXPECT_EQ(block->GetResistorType(), -1);
    EXPECT_EQ(block->GetResistorOrientation(), 0);
    EXPECT_EQ(block->GetJunctionBoardResistance(), 0.0);
    EXPECT_EQ(block->GetJunctionCaseResistance(), 0.0);
    EXPECT_EQ(block->GetThirdJunctionResistance(), 0.0);
    EXPECT_EQ(block->GetSolarAbsorptivity(), 0.7);
    EXPECT_EQ(block->GetMaxTemperature(), 573.15);
    // The block comes with a heat-source part of its own, of kind 2 and without power, so the part
    // can be used right after creation.
    EXPECT_EQ(block->GetHeatSource().GetKindIndex(), 2);
    EXPECT_EQ(block->GetHeatSource().GetPower().GetValue(), 0.0);
    EXPECT_TRUE(block->HasEditableProps());
    EXPECT_TRUE(block->SupportsRadiation());
    EXPECT_FALSE(block->IsNonConducting());
    EXPECT_EQ(block->GetTablePointCount(), 1);
}

// Handles must lead to the block's own values, and a refused request must clear the pointer the
// caller passed in.
TEST_F(SolidBlock, AccessorsHandOutTheBlocksOwnValues)
{
    CProps_SBL block;
    block.GetHeatSource().SetPower(6.0);
    fx::RefPtr<IScalarProp> scalar;
    // Every accessor that hands out a handle answers true, the specific heat included.
    const std::function<bool(fx::RefPtr<IScalarProp>&)> scalars[] = {
        [&](auto& h) { return block.GetInitialTemperatureProp(h); },
        [&](auto& h) { return block.GetDensityProp(h); },
        [&](auto& h) { return block.GetSpecificHeatProp(h); },
        [&](auto& h) { return block.GetSolarAbsorptivityProp(h); },
    };
    // These getters pair with the handles above by position, so both lists must keep the same
    // order.
    const std::function<double()> members[] = {
        [&] { return block.GetInitialTemperature(); },
        [&] { return block.GetDensity(); },
        [&] { return block.GetSpecificHeat(); },
        [&] { return block.GetSolarAbsorptivity(); },
    };
    for (size_t i = 0; i < std::size(scalars); ++i) {
        ASSERT_TRUE(scalars[i](scalar)) << i;
        // Each round writes a different number, from 100 to 103, so a handle that leads to the
        // wrong value cannot pass.
        scalar->SetValue(100.0 + static_cast<double>(i));
        EXPECT_EQ(members[i](), 100.0 + static_cast<double>(i)) << i;
    }
    EXPECT_FALSE(block.GetThicknessProp(scalar));
    // The pointer still held the last handle from the loop. A refused request has to null it, or
    // the caller would go on with a stale value.
    EXPECT_EQ(scalar, nullptr);

    fx::RefPtr<ISurfaceProp> surface;
    ASSERT_TRUE(block.GetEmissivityProp(surface));
    // The block has one emissivity for its whole surface: a write to cell (0, 1) is read back from
    // cell (2, 0) and from the block.
    surface->SetValue(0, 1, 0.4);
    EXPECT_EQ(block.GetEmissivity(), 0.4);
    EXPECT_EQ(surface->GetValue(2, 0), 0.4);
    // With radiation off the block refuses the emissivity handle and clears the pointer that was
    // filled before.
    block.DisableRadiation();
    EXPECT_FALSE(block.IsEmissivityEnabled());
    EXPECT_FALSE(block.GetEmissivityProp(surface));
    EXPECT_EQ(surface, nullptr);

    // The power and the heat-source part only with conjugate heat transfer.
    fx::RefPtr<IDependentProp> power;
    fx::RefPtr<CModelProps> part;
    ASSERT_TRUE(block.GetPowerProp(power));
    EXPECT_EQ(power->GetValue(), 6.0);
    ASSERT_TRUE(block.GetHeatSourcePart(part));
    // The part handed out is the block's own object, so changes made through it reach the block.
    EXPECT_EQ(part.Get(), &block.GetHeatSource());
    // In both other thermal models the power and the part are withheld, and each pointer filled
    // earlier has to come back null.
    for (int32_t model : {kThermalSpecifiedTemperature, kThermalColdPlate}) {
        block.SetThermalModel(model);
        EXPECT_FALSE(block.GetPowerProp(power)) << model;
        EXPECT_EQ(power, nullptr);
        EXPECT_FALSE(block.HasPower()) << model;
        EXPECT_FALSE(block.GetHeatSourcePart(part)) << model;
        EXPECT_EQ(part, nullptr);
        EXPECT_EQ(block.GetHeatSource().GetPower().GetValue(), 6.0); // kept for a switch back
    }
}

// The handle leads to the largest or the smallest conductivity of a block, and the rows fix how
// ties and zeros are settled.
TEST_F(SolidBlock, ConductivityHandle)
{
    // Holds the three conductivities, which end is asked for, the axis the handle must lead to,
    // and the answer the call must give.
    struct TCase
    {
        double k[3];
        bool smallest;
        int axis;
        bool answer;
    };
    const TCase cases[] = {
        {{0, 3, 3}, false, 2, true}, // ties: the later component wins
        {{0, 3, 3}, true, 2, true},  // zeros skipped, ties: later
        {{0, 0, 0}, true, 0, false}, // nothing non-zero: x, and false
        {{0, 0, 0}, false, 2, true},
        {{1, 2, 3}, false, 2, true},
        {{1, 2, 3}, true, 0, true},
        {{5, 1, 1}, true, 2, true},
        {{5, 1, 1}, false, 0, true},
    };
    // For (5, 1, 1) and the smallest, y and z tie at 1 and the later one wins, giving axis 2. With
    // (0, 3, 3) the zero at x is passed over, so the smallest is 3 and again axis 2.
    for (const TCase& c : cases) {
        CProps_SBL block;
        block.SetConductivity(c.k[0], c.k[1], c.k[2]);
        // The flag starts as the opposite of the expected answer, so it passes only when it has
        // really been written.
        bool answer = !c.answer;
        EXPECT_EQ(ConductivityAxisOf(block, c.smallest, &answer), c.axis)
            << c.k[0] << " " << c.k[1] << " " << c.k[2] << " smallest " << c.smallest;
        EXPECT_EQ(answer, c.answer);
    }
    CProps_SBL block;
    // The block counts as non-conducting when the three components are exactly zero. There is no
    // tolerance: 1e-9 on one axis is enough to end it.
    block.SetConductivity(0, 0, 0);
    EXPECT_TRUE(block.IsNonConducting());
    block.SetConductivity(0, 0, 1e-9);
    EXPECT_FALSE(block.IsNonConducting());
}

// Covers what each conductivity parameter changes, when it is offered, and how the power is passed
// on to the heat source.
TEST_F(SolidBlock, ConductivityAndPowerParameters)
{
    // Holds the conductivities before, the parameter and its value, whether it is accepted, and
    // the conductivities after.
    struct TCase
    {
        double k[3];
        int32_t type;
        double value;
        bool accepted;
        double expected[3];
    };
    // Whether x stands for the whole block is judged by the values held before the call: (1, 1, 1)
    // becomes (5, 5, 5), but (1, 1, 2) becomes (5, 1, 2). Zero is accepted, while a negative value
    // is refused and changes nothing.
    const TCase cases[] = {
        {{1, 1, 1}, kParamConductivityX, 5, true, {5, 5, 5}}, // isotropic: all three
        {{1, 2, 1}, kParamConductivityX, 5, true, {5, 2, 1}}, // anisotropic: x only
        {{1, 1, 2}, kParamConductivityX, 5, true, {5, 1, 2}},
        {{1, 2, 1}, kParamConductivityY, 7, true, {1, 7, 1}},
        {{1, 2, 1}, kParamConductivityZ, 0, true, {1, 2, 0}},
        {{1, 1, 1}, kParamConductivityX, -1, false, {1, 1, 1}},
        {{1, 2, 1}, kParamConductivityY, -0.5, false, {1, 2, 1}},
        {{1, 1, 1}, kParamConductivityX, 0, true, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        CProps_SBL block;
        block.SetConductivity(c.k[0], c.k[1], c.k[2]);
        EXPECT_EQ(block.SetParam(c.type, c.value), c.accepted) << c.type << " " << c.value;
        for (int i = 0; i < 3; ++i) {
            // The conductivities are checked for refused values as well, so a refusal that had
            // already written something would be noticed.
            EXPECT_EQ(block.GetConductivity()[i], c.expected[i]) << c.type << " " << c.value << " axis " << i;
        }
    }

    CProps_SBL block;
    // With equal components x is offered for the whole block, and y and z are not.
    block.SetConductivity(3, 3, 3);
    EXPECT_TRUE(block.HasParam(kParamPower));
    EXPECT_TRUE(block.HasParam(kParamConductivityX));
    EXPECT_FALSE(block.HasParam(kParamConductivityY));
    EXPECT_FALSE(block.HasParam(kParamConductivityZ));
    double value = 0;
    EXPECT_TRUE(block.GetParam(kParamConductivityZ, value)); // read even while not offered
    EXPECT_EQ(value, 3.0);
    // One differing component is enough to offer the axes separately. Here y is offered although
    // it still equals x.
    block.SetConductivity(3, 3, 4);
    EXPECT_TRUE(block.HasParam(kParamConductivityY));
    EXPECT_TRUE(block.HasParam(kParamConductivityZ));
    // Goes through the remaining parameter types, so a newly added type is expected to be refused
    // until it is excluded here. The skip relies on the numbers of x, y and z being adjacent.
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        if (type == kParamPower || (type >= kParamConductivityX && type <= kParamConductivityZ))
            continue;
        EXPECT_FALSE(block.HasParam(type)) << type;
        EXPECT_FALSE(block.SetParam(type, 1.0)) << type;
        EXPECT_FALSE(block.GetParam(type, value)) << type;
    }
    EXPECT_FALSE(block.HasObjFunc(0));

    // The power goes to the heat-source part, which refuses it in Joule heating.
    ASSERT_TRUE(block.SetParam(kParamPower, 12.0));
    EXPECT_EQ(block.GetHeatSource().GetPower().GetValue(), 12.0);
    EXPECT_TRUE(block.GetParam(kParamPower, value));
    EXPECT_EQ(value, 12.0);
    // In Joule mode the heat source refuses both reading and setting, and the block has to pass
    // both refusals on.
    block.GetHeatSource().SetPowerMode(CProps_HSx::kPowerJoule);
    EXPECT_FALSE(block.SetParam(kParamPower, 1.0));
    EXPECT_FALSE(block.GetParam(kParamPower, value));
}

// Clones and copies must be equal but independent, and each stored value must be able to make two
// blocks unequal.
TEST_F(SolidBlock, CloneCopyAndCompareEveryValue)
{
    // The source holds curves, unequal conductivities and a power, so a clone that fell back to
    // defaults or shared its curves would be noticed.
    CProps_SBL source;
    source.SetConductivity(1, 2, 3);
    source.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 320}}));
    source.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{250, 1}, {350, 2}}));
    source.GetHeatSource().SetPower(3.0);
    source.SetResistorType(2);

    const fx::RefPtr<CModelProps> clone(source.Clone());
    auto* copy = dynamic_cast<CProps_SBL*>(clone.Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(source));
    EXPECT_TRUE(source.IsEqual(*copy));
    // The clone needs a heat-source part and curves of its own; if they were shared, editing one
    // block would change the other.
    EXPECT_NE(&copy->GetHeatSource(), &source.GetHeatSource());
    EXPECT_EQ(copy->GetHeatSource().GetKindIndex(), 2);
    EXPECT_NE(copy->GetSpecifiedTemperature().GetCurve(), source.GetSpecifiedTemperature().GetCurve());
    EXPECT_NE(copy->GetTemperatureConductivity().GetCurve(), source.GetTemperatureConductivity().GetCurve());

    CProps_SBL target;
    // CopyFrom fills an existing block, a path separate from Clone, and must give the same result.
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
    // An object of another class is ignored as a whole: the target still equals the source and is
    // not reset.
    target.CopyFrom(CProps_NUL()); // another class: nothing
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_FALSE(source.IsEqual(CProps_NUL()));

    // Each stored value takes part, also where the accessors would not show it: the specific
    // heat, the specified temperature, and the emissivity behind a disabled switch.
    const std::function<void(CProps_SBL&)> changes[] = {
        [](CProps_SBL& b) { b.SetThermalModel(kThermalColdPlate); },
        [](CProps_SBL& b) { b.GetSpecifiedTemperature().SetConstant(301.0); },
        [](CProps_SBL& b) { b.GetSpecifiedTemperature().UseFunction(false); },
        [](CProps_SBL& b) { b.SetConductivity(1, 2, 3.5); },
        [](CProps_SBL& b) { b.GetTemperatureConductivity().UseFunction(false); },
        [](CProps_SBL& b) { b.SetInitialTemperature(300.0); },
        [](CProps_SBL& b) { b.SetDensity(1.0); },
        [](CProps_SBL& b) { b.SetSpecificHeat(1.0); },
        [](CProps_SBL& b) { b.SetInletTemperature(1.0); },
        [](CProps_SBL& b) { b.SetThermalResistance(1.0); },
        [](CProps_SBL& b) { b.SetLiquidFlowRate(1.0); },
        [](CProps_SBL& b) { b.SetEmissivity(0.1); },
        [](CProps_SBL& b) { b.SetEmissivityEnabled(false); },
        [](CProps_SBL& b) { b.SetResistorType(3); },
        [](CProps_SBL& b) { b.SetResistorOrientation(1); },
        [](CProps_SBL& b) { b.SetJunctionBoardResistance(1.0); },
        [](CProps_SBL& b) { b.SetJunctionCaseResistance(1.0); },
        [](CProps_SBL& b) { b.SetThirdJunctionResistance(1.0); },
        [](CProps_SBL& b) { b.SetSolarAbsorptivity(0.1); },
        [](CProps_SBL& b) { b.SetMaxTemperature(1.0); },
        [](CProps_SBL& b) { b.GetHeatSource().SetCurrent(1.0); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Each change starts from a fresh clone, so a difference cannot come from an earlier row.
        const fx::RefPtr<CModelProps> changed(source.Clone());
        changes[i](static_cast<CProps_SBL&>(*changed));
        EXPECT_FALSE(changed->IsEqual(source)) << "change " << i;
        // Comparing in both directions catches a comparison that depends on which side it is
        // called on.
        EXPECT_FALSE(source.IsEqual(*changed)) << "change " << i;
    }

    // The emissivity still counts while both blocks have radiation off.
    CProps_SBL a;
    CProps_SBL b;
    a.DisableRadiation();
    b.DisableRadiation();
    b.SetEmissivity(0.2);
    EXPECT_FALSE(a.IsEqual(b));
}

// Placing a block turns its conductivities with the frame and scales its power by the factor.
TEST_F(SolidBlock, PlacedCopy)
{
    CProps_SBL block;
    // Three different conductivities make the exchange visible: under the frame that swaps x and
    // y, (1, 2, 3) becomes (2, 1, 3).
    block.SetConductivity(1, 2, 3);
    block.GetHeatSource().SetPower(8.0);
    fx::RefPtr<CModelProps> placed;
    ASSERT_TRUE(block.CloneForFrame(SwapXYFrame(), 0.25, placed));
    const auto* copy = dynamic_cast<CProps_SBL*>(placed.Get());
    ASSERT_TRUE(copy);
    // The caller's pointer must be the sole owner; a higher count would mean that a reference was
    // left behind and the copy would never be freed.
    EXPECT_EQ(placed->GetRefCount(), 1);
    EXPECT_EQ(copy->GetConductivity()[0], 2.0);
    EXPECT_EQ(copy->GetConductivity()[1], 1.0);
    EXPECT_EQ(copy->GetConductivity()[2], 3.0);
    // 8 * 0.25 = 2. The temperature-dependent power is scaled in the same way, so the two stay in
    // step.
    EXPECT_EQ(copy->GetHeatSource().GetPower().GetValue(), 2.0);
    EXPECT_EQ(copy->GetHeatSource().GetTemperaturePower().GetValue(), 2.0);
    EXPECT_EQ(copy->GetHeatSource().GetKindIndex(), 2);
    // The scaling is done in the copy, and the block that was placed keeps its 8.
    EXPECT_EQ(block.GetHeatSource().GetPower().GetValue(), 8.0);

    // Whatever the factor, and also in another thermal model.
    block.SetThermalModel(kThermalSpecifiedTemperature);
    // Even an untouched frame and a factor of 1 give a new object. A wall patch, by contrast,
    // hands itself back when there is nothing to scale.
    ASSERT_TRUE(block.CloneForFrame(NodeFrame(), 1.0, placed));
    EXPECT_NE(placed.Get(), &block);
}

// Covers three small services of the block: the length of its tables, taking the ambient
// temperature, and the values for a board cylinder.
TEST_F(SolidBlock, TablePointCountAmbientAndBoardItems)
{
    CProps_SBL block;
    // Each curve added is one point longer than the last, 2, 3 and then 4, so the count rises only
    // if that curve is looked at. The last one belongs to the heat-source part.
    block.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}}));
    EXPECT_EQ(block.GetTablePointCount(), 2);
    block.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(block.GetTablePointCount(), 3);
    block.GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(block.GetTablePointCount(), 4);

    CDocFacade doc;
    block.ApplyAmbient(&doc); // no global settings: nothing
    EXPECT_EQ(block.GetInitialTemperature(), 293.15);
    TDocGlobalValues values;
    values.ambientTemperature = 305.0;
    // The document must be given its values first; the same call that did nothing before now sets
    // 305.
    doc.SetGlobalValues(values);
    block.ApplyAmbient(&doc);
    EXPECT_EQ(block.GetInitialTemperature(), 305.0);
    // A null document is allowed and leaves the 305 in place.
    block.ApplyAmbient(nullptr);
    EXPECT_EQ(block.GetInitialTemperature(), 305.0);

    // The emissivity is set beforehand to show that the call leaves it alone: conductivity,
    // density and specific heat change, and 0.3 stays.
    block.SetEmissivity(0.3);
    block.SetBoardCylinderValues();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block.GetConductivity()[i], 2.0);
    }
    EXPECT_EQ(block.GetDensity(), 1900.0);
    EXPECT_EQ(block.GetSpecificHeat(), 2500.0);
    EXPECT_EQ(block.GetEmissivity(), 0.3);
}

// A report names the material whose values the block holds, provided that those values are in use.
TEST_F(SolidBlock, MaterialNameInReports)
{
    CProps_SBL block;
    block.SetConductivity(2.0, 2.0, 2.0);
    block.SetDensity(1900.0);
    block.SetSpecificHeat(2500.0);
    // The expected name comes from the same lookup the block should agree with, so the test does
    // not depend on the wording. The check for an empty name keeps two empty strings from passing
    // as a match.
    const QString nearest = FindMatchingMaterialName(kThermalConjugate, 2.0, 2.0, 2.0, 1900.0, 2500.0, nullptr);
    ASSERT_FALSE(nearest.isEmpty());
    EXPECT_EQ(block.GetMaterialName(nullptr), nearest);
    block.SetThermalModel(kThermalSpecifiedTemperature);
    EXPECT_TRUE(block.GetMaterialName(nullptr).isEmpty());
    // The model is set back first, so the curve alone accounts for the empty name that follows.
    block.SetThermalModel(kThermalConjugate);
    block.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}}));
    EXPECT_TRUE(block.GetMaterialName(nullptr).isEmpty());
}

// ---- Archive ---------------------------------------------------------------------------------

namespace {

// Chooses which record SblRecord builds. The three options apply to the schemas that stored the
// power inside the block.
struct TSblRecord
{
    uint32_t schema;
    // Takes effect in schemas 2 to 11. Before that the power was a plain number, and from 12 on it
    // is in the heat-source part.
    bool powerCurve = false; // the inline power stored as a two-point curve
    bool temperatureCurve = false; // the inline temperature-dependent power as a curve
    // Written in schemas 10 and 11 only, as are the curve-capable values of the
    // temperature-dependent power.
    unsigned timeByte = 0;
};

// A solid block record with distinct values: model 1, specified temperature 300, k (1, 2, 3),
// power 7, initial 310, density 1000, specific heat 500, inlet 280, resistance 0.2, flow 0.002,
// emissivity 0.7, radiation off, conductivity curve constant 4, resistor type 2 and orientation 1,
// resistances 11, 12 and 13, solar absorptivity 0.6, temperature-dependent power 8, max 400.
QByteArray SblRecord(const TSblRecord& r)
{
    // The conditions below stand in the order of the stored bytes, so a step cannot be moved
    // without changing the layout. Most of them add a field from one schema on; a few replace or
    // drop one.
    const uint32_t s = r.schema;
    Bytes b;
    b.newClass(s, "CProps_SBL"); // class 1, object 2
    if (s >= 2)
        b.newClass(0, "CModelProps"); // class 3
    b.i32(1);
    // The specified temperature was a plain number in schemas 0 and 1 and can hold a curve from 2
    // on.
    if (s < 2)
        b.f64(300);
    else
        AppendDependent(b, 300);
    b.f64(1).f64(2).f64(3);
    // The power is inline up to schema 11 and gone from this place in 12. The initial temperature,
    // 310, follows it from schema 2 on and is absent before that.
    if (s < 2) {
        b.f64(7);
    } else if (s < 12) {
        if (r.powerCurve)
            AppendDependentCurve(b, true, 7, {{0, 7}, {100, 9}});
        else
            AppendDependent(b, 7);
        b.f64(310);
    } else {
        b.f64(310);
    }
    b.f64(1000).f64(500);
    if (s >= 3)
        b.f64(280).f64(0.2);
    if (s >= 8)
        b.f64(0.002);
    b.f64(0.7);
    // Schema 0 has no radiation flag. From 1 on the record holds 0, so radiation is off.
    if (s >= 1)
        b.i32(0);
    if (s >= 4)
        AppendDependent(b, 4);
    if (s >= 5)
        b.i32(2).i32(1);
    if (s >= 6)
        b.f64(11).f64(12);
    if (s >= 7)
        b.f64(0.6);
    // The third junction resistance came later than the other two and is stored after the solar
    // absorptivity, not beside them.
    if (s >= 9)
        b.f64(13);
    // These two schemas keep the temperature-dependent power inline, followed by the byte for time
    // dependence. Schema 12 moves the value into the heat-source part.
    if (s == 10 || s == 11) {
        // The curve is written with a new class tag, as it is when no curve comes before it in the
        // record. No case below asks for both curves at once.
        if (r.temperatureCurve)
            b.u8(2).u8(1).f64(8).newClass(0, "CPieceLinearFunc").i32(2).f64(-5).f64(7).f64(5).f64(9).u16(0).u16(0)
                .f64(0).i32(0);
        else
            AppendDependentObj(b, 8, 0);
        b.u8(r.timeByte);
    }
    if (s >= 11)
        b.f64(400);
    // Schema 12 ends with the part as an object of its own, holding the same powers 7 and 8 that
    // the inline fields held.
    if (s == 12) {
        // Class 4 CProps_HS3, object 5, class 6 CProps_HSx; CModelProps is class 3 by now.
        AppendHeatSourcePart(b, "CProps_HS3", 7, 8);
    }
    return b;
}

} // namespace

// Each schema is loaded from the same set of values. The ternaries give the default below the
// schema that introduced a field and the stored number from there on.
TEST_F(SolidBlock, LoadsEverySchema)
{
    for (uint32_t s = 0; s <= CProps_SBL::kSchema; ++s) {
        SCOPED_TRACE(testing::Message() << "schema " << s);
        const fx::RefPtr<CProps_SBL> block = LoadPropsAs<CProps_SBL>(SblRecord({s}));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetThermalModel(), 1);
        EXPECT_EQ(block->GetSpecifiedTemperature().GetValue(), 300.0);
        EXPECT_EQ(block->GetConductivity()[2], 3.0);
        EXPECT_EQ(block->GetInitialTemperature(), s < 2 ? 293.15 : 310.0);
        EXPECT_EQ(block->GetDensity(), 1000.0);
        EXPECT_EQ(block->GetSpecificHeat(), 500.0);
        EXPECT_EQ(block->GetInletTemperature(), s < 3 ? 293.15 : 280.0);
        EXPECT_EQ(block->GetThermalResistance(), s < 3 ? 0.05 : 0.2);
        EXPECT_EQ(block->GetLiquidFlowRate(), s < 8 ? 0.0001 : 0.002);
        EXPECT_EQ(block->GetEmissivity(), 0.7);
        // Schema 0 lacks the flag and keeps radiation on; every later record stores it as off.
        EXPECT_EQ(block->IsEmissivityEnabled(), s == 0);
        // Before schema 4 the temperature-dependent conductivity is not left at its default but
        // takes the x conductivity. That is 1 here, told apart from y and z by k = (1, 2, 3).
        EXPECT_EQ(block->GetTemperatureConductivity().GetValue(), s < 4 ? 1.0 : 4.0);
        EXPECT_FALSE(block->GetTemperatureConductivity().IsFunction());
        EXPECT_EQ(block->GetResistorType(), s < 5 ? -1 : 2);
        EXPECT_EQ(block->GetResistorOrientation(), s < 5 ? 0 : 1);
        EXPECT_EQ(block->GetJunctionBoardResistance(), s < 6 ? 0.0 : 11.0);
        EXPECT_EQ(block->GetJunctionCaseResistance(), s < 6 ? 0.0 : 12.0);
        EXPECT_EQ(block->GetSolarAbsorptivity(), s < 7 ? 0.9 : 0.6);
        EXPECT_EQ(block->GetThirdJunctionResistance(), s < 9 ? 0.0 : 13.0);
        EXPECT_EQ(block->GetMaxTemperature(), s < 11 ? 573.15 : 400.0);
        const CProps_HSx& part = block->GetHeatSource();
        EXPECT_EQ(part.GetKindIndex(), 2);
        // Inline or in the part, the power must end up in the heat-source part, so callers need
        // not know the schema.
        EXPECT_EQ(part.GetPower().GetValue(), 7.0);
        EXPECT_FALSE(part.GetPower().IsFunction());
        // Until schema 9 the temperature-dependent power copies the power.
        EXPECT_EQ(part.GetTemperaturePower().GetValue(), s < 10 ? 7.0 : 8.0);
        // These records have no curves and a zero byte, so the power is constant in each schema.
        EXPECT_EQ(part.GetPowerMode(), CProps_HSx::kPowerConstant);
    }
}

// Older records do not store the power mode, so it has to be worked out from the time byte and the
// curves.
TEST_F(SolidBlock, LoadsThePowerModeOfInlineHeatSources)
{
    struct TCase
    {
        TSblRecord record;
        int32_t mode;
    };
    // In schemas 10 and 11 the byte is looked at first, then the curve of the
    // temperature-dependent power, and otherwise the mode is constant. Schemas 2 to 9 have no
    // byte, so there a curve in the power itself means time dependence.
    const TCase cases[] = {
        {{10, false, false, 1}, CProps_HSx::kPowerTimeDependent},
        {{11, false, true, 1}, CProps_HSx::kPowerTimeDependent}, // the byte wins over the curve
        {{11, false, true, 0}, CProps_HSx::kPowerTemperatureDependent},
        {{10, true, false, 0}, CProps_HSx::kPowerConstant}, // here only the byte says time
        {{9, true}, CProps_HSx::kPowerTimeDependent},       // without the byte: the power's curve
        {{2, true}, CProps_HSx::kPowerTimeDependent},
        {{9, false}, CProps_HSx::kPowerConstant},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "schema " << c.record.schema << " byte " << c.record.timeByte);
        const fx::RefPtr<CProps_SBL> block = LoadPropsAs<CProps_SBL>(SblRecord(c.record));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetHeatSource().GetPowerMode(), c.mode);
        // The curve is kept whatever mode comes out: the schema 10 record with a zero byte is
        // constant and still holds its power curve.
        EXPECT_EQ(block->GetHeatSource().GetPower().IsFunction(), c.record.powerCurve);
    }
}

// The archive makes the block without its default heat source; an older schema still ends with
// one, holding its inline values, and every schema loads as into a default block.
TEST_F(SolidBlock, EachSchemaLoadsAsIntoADefaultBlock)
{
    // The first three records take the paths that derive a power mode; the loop then adds each
    // schema in its plain form.
    std::vector<TSblRecord> records = {{10, false, false, 1}, {11, false, true, 0}, {2, true}};
    for (uint32_t s = 0; s <= CProps_SBL::kSchema; ++s)
        records.push_back({s});
    for (const TSblRecord& r : records) {
        SCOPED_TRACE(testing::Message() << "schema " << r.schema << " curve " << r.powerCurve);
        const QByteArray bytes = SblRecord(r);
        // The first read lets the archive create the block, and the second reads into a block that
        // already has its default parts. A load that relied on those parts would differ here.
        const fx::RefPtr<CProps_SBL> loaded = ReadAll<CProps_SBL>(bytes);
        const fx::RefPtr<CProps_SBL> plain = ReadIntoPlainObject<CProps_SBL>(bytes);
        ASSERT_TRUE(loaded && plain);
        EXPECT_TRUE(loaded->IsEqual(*plain));
        // Comparing the stored bytes as well finds differences that IsEqual might pass over.
        EXPECT_EQ(Hex(StoreProps(*loaded)), Hex(StoreProps(*plain)));
    }
}

// The hand-built record of the current schema, loaded and stored again, must give the same bytes.
// This ties the record builder to what the block really writes.
TEST_F(SolidBlock, StoresItsCurrentSchema)
{
    const QByteArray fixture = SblRecord({CProps_SBL::kSchema});
    const fx::RefPtr<CProps_SBL> block = LoadPropsAs<CProps_SBL>(fixture);
    ASSERT_TRUE(block);
    EXPECT_EQ(Hex(StoreProps(*block)), Hex(fixture));

    // Curves in the three places that take one, with a mode to match, give the round trip and the
    // truncations the longest paths through the record.
    CProps_SBL full;
    full.GetSpecifiedTemperature().SetFunction(new CPieceLinearFunc({{0, 300}, {60, 320}}));
    full.GetTemperatureConductivity().SetFunction(new CPieceLinearFunc({{250, 1}, {350, 2}}));
    full.GetHeatSource().GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {5, 2}}));
    full.GetHeatSource().SetPowerMode(CProps_HSx::kPowerTimeDependent);
    full.SetConductivity(1, 2, 3);
    ExpectRoundTrip(full);
    ExpectRoundTrip(CProps_SBL());
    ExpectTruncationsFail(StoreProps(full));
}

// Each input breaks one thing in an otherwise sound record, so the cause reported belongs to that
// fault.
TEST_F(SolidBlock, RefusesDamagedRecords)
{
    const QByteArray good = SblRecord({CProps_SBL::kSchema});
    // The heat-source part is the last object: class 4 at the record's end less its length.
    const qsizetype partAt = good.size() - (16 + 16 + 2 + 11 + 28 + 8 + 4 + 40 + 4);
    // The record is kept up to the heat-source part, and a null object is put in its place. The
    // load gets that far and must then refuse, since a block cannot be without its part.
    QByteArray nullPart = good.left(partAt);
    nullPart.append(Bytes().u16(0).bytes());
    // A complete curve with no points takes the place of the part. It could be read by itself, so
    // it is its class that makes the load fail.
    QByteArray curveAsPart = good.left(partAt);
    curveAsPart.append(Bytes().newClass(0, "CPieceLinearFunc").i32(0).bytes());
    // CProps_NUL is a real class but not the base of a solid block, and the tag alone is enough to
    // have the record refused.
    Bytes wrongBase;
    wrongBase.newClass(12, "CProps_SBL").newClass(0, "CProps_NUL");

    const TDamagedInput inputs[] = {
        {"schema 13", WithWord(good, 2, 13), CArchiveException::badSchema},
        {"no heat-source part", nullPart, CArchiveException::genericException},
        {"a curve as the heat-source part", curveAsPart, CArchiveException::badClass},
        {"wrong base tag", wrongBase, CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // A cause of -1 means that nothing was thrown. The undamaged record loads, so the failures
    // above come from the damage and not from the record itself.
    EXPECT_EQ(LoadPropsCause(good), -1);
}

// ---- Empty -----------------------------------------------------------------------------------

TEST_F(SolidBlock, EmptyComponentHoldsOnlyAPower)
{
    // Kind number 25 makes the empty component, which starts with zero power, offers no parameters
    // and is placed as itself.
    const fx::RefPtr<CModelProps> created(CreateModelProps(25));
    auto* empty = dynamic_cast<CProps_NUL*>(created.Get());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetKindIndex(), 25);
    EXPECT_EQ(empty->GetPower().GetValue(), 0.0);
    EXPECT_FALSE(empty->HasEditableProps());
    ExpectNoParameters(*empty);
    ExpectPlacedCopyIsItself(*empty);

    empty->GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}}));
    // SetPower replaces the curve set just before, so the handle reads a constant 250.
    empty->SetPower(250.0);
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(empty->GetPowerProp(power));
    EXPECT_EQ(power->GetValue(), 250.0);
    EXPECT_FALSE(power->IsFunction());

    const fx::RefPtr<CModelProps> clone(empty->Clone());
    EXPECT_TRUE(clone->IsEqual(*empty));
    CProps_NUL other;
    EXPECT_FALSE(other.IsEqual(*empty));
    other.CopyFrom(*empty);
    EXPECT_TRUE(other.IsEqual(*empty));
    // A solid block is not an empty component, so the copy is ignored and the 250 stays.
    other.CopyFrom(CProps_SBL()); // another class: nothing
    EXPECT_EQ(other.GetPower().GetValue(), 250.0);

    // No report row and no solver record, whatever the base class has registered.
    int writes = 0;
    // Both writers are registered for the base class and count their calls. An empty component
    // must not fall back on them.
    CPropsWriters::RegisterReport(RUNTIME_CLASS(CModelProps), [&](const CModelProps&, const TReportArgs&) { ++writes; });
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CModelProps),
                                       [&](const CModelProps&, const TSolverInputArgs&) { ++writes; });
    empty->WriteReport({});
    empty->WriteSolverInput({});
    EXPECT_EQ(writes, 0);
    // A solid block with no writer of its own does reach the base class's. This one call proves
    // that the registration works and that the zero above is not an accident.
    CProps_SBL().WriteReport({});
    EXPECT_EQ(writes, 1);
}

TEST_F(SolidBlock, EmptyComponentSchemas)
{
    // Every schema tags the base part; schema 1 also holds a node object that is not used.
    Bytes schema0;
    schema0.newClass(0, "CProps_NUL").newClass(0, "CModelProps");
    Bytes schema1Null;
    // The zero word is a null object, so a schema 1 record may hold no node.
    schema1Null.newClass(1, "CProps_NUL").newClass(0, "CModelProps").u16(0);
    CNodeObj node;
    node.SetName("rack");
    // The node is stored by a real archive and added as raw bytes, so its layout need not be
    // repeated here.
    const QByteArray nodeRecord = StoreBytes([&](CArchive& ar) { ar.WriteObject(&node); });
    Bytes schema1Node;
    schema1Node.newClass(1, "CProps_NUL").newClass(0, "CModelProps").raw(nodeRecord);
    Bytes schema2;
    schema2.newClass(2, "CProps_NUL").newClass(0, "CModelProps");
    // Schema 2 is the first to store the power. Earlier records leave it at 0, with or without a
    // node.
    AppendDependent(schema2, 40.0);

    const struct
    {
        const char* what;
        QByteArray bytes;
        double power;
    } cases[] = {
        {"schema 0", schema0, 0.0},
        {"schema 1 with no node", schema1Null, 0.0},
        {"schema 1 with a node", schema1Node, 0.0},
        {"schema 2", schema2, 40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fx::RefPtr<CProps_NUL> empty = LoadPropsAs<CProps_NUL>(c.bytes);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetPower().GetValue(), c.power);
    }

    // Schema 2 is the current one, so loading and storing it must give back the same bytes.
    EXPECT_EQ(Hex(StoreProps(*LoadPropsAs<CProps_NUL>(schema2))), Hex(schema2));
    CProps_NUL curve;
    curve.GetPower().SetFunction(new CPieceLinearFunc({{0, 1}, {1, 2}}));
    ExpectRoundTrip(curve);
    ExpectTruncationsFail(StoreProps(curve));
    // Schema 3 is not known yet. In the second record the number 1.0 stands where the base tag is
    // due; its first bytes are zero, which is no class tag, hence a bad index and not a bad class.
    const TDamagedInput inputs[] = {
        {"schema 3", WithWord(schema2, 2, 3), CArchiveException::badSchema},
        {"untagged schema 0", Bytes().newClass(0, "CProps_NUL").f64(1.0), CArchiveException::badIndex},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
}
