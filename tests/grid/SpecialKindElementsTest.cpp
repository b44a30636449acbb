// The kinds that reach the solver as equivalent blocks: heat pipes, cooling pipes, cold plates,
// resistor models, thermal vias and fluid regions, with the values their blocks carry.
#include "ElementTestSupport.h"

#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

class SpecialKinds : public ::testing::Test
{
protected:
    // The index is the element's place in doc.Items() as the last Build left it, so a Build has to
    // come first. An element whose props are of another kind fails the expectation.
    const CProps_SBL& Block(int32_t index)
    {
        const auto* block = dynamic_cast<const CProps_SBL*>(doc.Items()[size_t(index)]->GetProps());
        EXPECT_NE(block, nullptr);
        return *block;
    }
    // Copies the three conductivities in the order x, y, z, so the caller can index them by axis
    // and keep them after the element list is built again.
    std::vector<double> K(int32_t index)
    {
        const CProps_SBL& block = Block(index);
        return {block.GetConductivity()[0], block.GetConductivity()[1], block.GetConductivity()[2]};
    }

    // Declared before doc because members are constructed in this order and doc takes app; on
    // teardown doc goes first.
    CGridTestApp app;
    CElementDoc doc{app};
};

// The component turned by quarter turns about a local axis, its origin at the place.
void Turn(CCompObj* comp, int axis, int turns)
{
    // Works on a copy of the frame and replaces only its map, so the translation given to AddComp
    // stays and the component turns about its own origin.
    NodeFrame frame = comp->GetFrame();
    frame.map = QuarterTurnMap(axis, turns);
    comp->SetFrame(frame);
}

TEST_F(SpecialKinds, AHeatPipeConductsLOverAROnItsLongestAxisAndByItsMaterialAcross)
{
    struct TCase
    {
        TPoint3d size;
        int32_t material;
        // Expected conductivity on x, y and z. The entry along the pipe is length / (cross-section
        // area * resistance): with a 0.1 x 0.1 section, length 0.3 and the resistance 2 set below,
        // 0.3 / 0.01 / 2 = 15.
        std::vector<double> k;
    } cases[] = {
        {{0.1, 0.1, 0.3}, CProps_HPP::kPipeCopper, {198.1, 198.1, 0.3 / 0.01 / 2}},
        {{0.1, 0.1, 0.3}, CProps_HPP::kPipeAluminium, {102.5, 102.5, 15}},
        {{0.1, 0.1, 0.3}, CProps_HPP::kPipeSteel, {11.3, 11.3, 15}},
        // Equal sizes: the lower axis is the pipe's.
        {{0.2, 0.2, 0.1}, CProps_HPP::kPipeCopper, {0.2 / 0.02 / 2, 198.1, 198.1}},
        {{0.1, 0.2, 0.2}, CProps_HPP::kPipeCopper, {198.1, 0.2 / 0.02 / 2, 198.1}},
    };
    for (const TCase& c : cases) {
        CCompObj* pipe = AddComp(doc.Interior(), kKindHPP, "pipe", {0.2, 0.2, 0.2}, c.size);
        auto& props = dynamic_cast<CProps_HPP&>(*pipe->GetProps());
        props.SetThermalResistance(2.0);
        props.SetPipeMaterial(c.material);
        doc.Build();
        ASSERT_EQ(doc.Items().size(), 1u);
        const std::vector<double> k = K(0);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(k[axis], c.k[axis], 1e-9) << c.material << ' ' << axis;
        }
        EXPECT_EQ(Block(0).GetThermalModel(), kThermalConjugate);
        // The document is shared by all cases, so the pipe must go before the next one is added;
        // otherwise the check for exactly one element would fail.
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(pipe));
    }
}

// Worked example for a thin pipe: 0.1 / (0.01 * 0.01 * 2) = 500 along z. The values across are the
// ones the copper rows above expect, although no material is set here, and they are compared
// exactly because no division enters them.
TEST_F(SpecialKinds, AHeatPipeOfTheNumbersIsFiveHundredAlongItsAxis)
{
    CCompObj* pipe = AddComp(doc.Interior(), kKindHPP, "pipe", {0.2, 0.2, 0.2}, {0.01, 0.01, 0.1});
    dynamic_cast<CProps_HPP&>(*pipe->GetProps()).SetThermalResistance(2.0);
    doc.Build();
    const std::vector<double> k = K(0);
    EXPECT_NEAR(k[2], 500.0, 1e-9);
    EXPECT_EQ(k[0], 198.1);
    EXPECT_EQ(k[1], 198.1);
}

TEST_F(SpecialKinds, ACoolingPipeCarriesItsCoolantAlongAndGetsInletAndOutletPlatesInOrder)
{
    CCompObj* pipe = AddComp(doc.Interior(), kKindCLP, "pipe", {0.2, 0.3, 0.4}, {0.2, 0.1, 0.5});
    auto& props = dynamic_cast<CProps_CLP&>(*pipe->GetProps());
    props.SetConductivity(0.5);
    props.SetDensity(1000);
    props.SetHeatCapacity(4000);
    props.SetFlowRate(1e-4);
    props.SetInletGiven(false);
    props.SetOutletGiven(false);
    // The comma expression builds first and describes afterwards. Each range gives grid line
    // indices, here coordinate / 0.1: the pipe spans 0.2 to 0.4, 0.3 to 0.4 and 0.4 to 0.9, hence
    // 2-4 3-4 4-9.
    EXPECT_EQ((doc.Build(), doc.Described()), (TList{"Box SBL 2-4 3-4 4-9"}));
    std::vector<double> k = K(0);
    EXPECT_DOUBLE_EQ(k[0], 0.5);
    EXPECT_DOUBLE_EQ(k[1], 0.5);
    // Along the flow the value is conductivity * density * heat capacity * flow rate /
    // cross-section area: 0.5 * 1000 * 4000 * 1e-4 / 0.02 = 10000. Across the flow the plain 0.5
    // stays.
    EXPECT_NEAR(k[2], 0.5 * 1000 * 4000 * 1e-4 / (0.2 * 0.1), 1e-9);

    props.SetInletGiven(true);
    props.SetInletTemperature(300);
    props.SetOutletGiven(true);
    props.SetOutletTemperature(320);
    EXPECT_EQ((doc.Build(), doc.Described()), (TList{"Box SBL 2-4 3-4 4-9", "Plate PLT 2-4 3-4 4-4", "Plate PLT 2-4 3-4 9-9"}));
    // Casting to a reference throws when the element is not a plate, so a wrong element order
    // fails the test instead of giving a wrong temperature.
    const auto temperature = [&](int32_t index) {
        const auto& plate = dynamic_cast<const CProps_PLT&>(*doc.Items()[size_t(index)]->GetProps());
        EXPECT_EQ(plate.GetThermalModel(), kThermalSpecifiedTemperature);
        return plate.GetSpecifiedTemperature().GetValue();
    };
    EXPECT_EQ(temperature(1), 300);
    EXPECT_EQ(temperature(2), 320);
    EXPECT_EQ(doc.Items()[1]->GetPlateAxis(), 2);
}

TEST_F(SpecialKinds, ACoolingPipeAlongNegativeYHasItsInletOnTheUpperYFace)
{
    CCompObj* pipe = AddComp(doc.Interior(), kKindCLP, "pipe", {0.2, 0.8, 0.4}, {0.2, 0.1, 0.5});
    Turn(pipe, 0, 1); // local z onto -y, local y onto z
    auto& props = dynamic_cast<CProps_CLP&>(*pipe->GetProps());
    props.SetInletGiven(true);
    props.SetInletTemperature(300);
    props.SetOutletGiven(false);
    EXPECT_EQ((doc.Build(), doc.Described()), (TList{"Box SBL 2-4 3-8 4-5", "Plate PLT 2-4 8-8 4-5"}));
    EXPECT_EQ(doc.Items()[1]->GetPlateAxis(), 1);
}

TEST_F(SpecialKinds, AColdPlateSpreadsItsResistivityOverTheObjectsLargestFace)
{
    // The zone's core starts at x = 0.5, inside the plate's span from 0.2 to 0.7, so the zone can
    // cut the plate into pieces.
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "core", {0.5, 0.3, 0.3}, {0.3, 0.4, 0.4});
    CCompObj* cold = AddComp(doc.Interior(), kKindCPL, "cold", {0.2, 0.4, 0.4}, {0.5, 0.2, 0.1});
    auto& props = dynamic_cast<CProps_CPL&>(*cold->GetProps());
    props.SetThermalResistivity(0.002);
    props.SetFlowRate(3e-5);
    props.SetInletTemperature(290);
    // Whatever the fragment: the largest face of the whole object.
    doc.Build();
    const CProps_SBL& block = Block(0);
    EXPECT_EQ(block.GetThermalModel(), kThermalColdPlate);
    // The largest face is 0.5 * 0.2 = 0.1, giving 0.002 / 0.1 = 0.02. A face taken from only the
    // 0.3 long part outside the zone would give 0.002 / 0.06, about 0.033.
    EXPECT_NEAR(block.GetThermalResistance(), 0.002 / (0.5 * 0.2), 1e-15);
    EXPECT_EQ(block.GetLiquidFlowRate(), 3e-5);
    EXPECT_EQ(block.GetInletTemperature(), 290);
    EXPECT_EQ(block.GetDensity(), props.GetCoolantDensity());
    EXPECT_EQ(block.GetSpecificHeat(), props.GetCoolantHeatCapacity());
}

TEST_F(SpecialKinds, AResistorIsABlockOfItsModelThenItsHeatSource)
{
    struct TCase
    {
        int32_t type;
        // The value expected from GetResistorType, which is not one to one with the component
        // type: two of the types share 3.
        int32_t model;
    } cases[] = {{CProps_RES::kType2RPlus, 4}, {CProps_RES::kType14R, 5}, {CProps_RES::kType3Resistor, 3},
                 {CProps_RES::kType0Resistor, 3}};
    for (const TCase& c : cases) {
        CCompObj* resistor = AddComp(doc.Interior(), kKindRES, "r", {0.2, 0.3, 0.4}, {0.2, 0.1, 0.3});
        auto& props = dynamic_cast<CProps_RES&>(*resistor->GetProps());
        props.SetComponentType(c.type);
        props.SetJunctionBoardResistance(3);
        props.SetJunctionCaseResistance(4);
        props.SetJunctionSideResistance(5);
        props.GetHeatSource().SetPower(2.5);
        ASSERT_EQ((doc.Build(), doc.Described()), (TList{"Box SBL 2-4 3-4 4-7", "Box HS3 2-4 3-4 4-7"}));
        const CProps_SBL& block = Block(0);
        // Only the axis through the resistor conducts. The 30 does not follow from the size, since
        // the cube in the next test expects the same value.
        EXPECT_EQ(K(0), (std::vector<double>{0, 0, 30}));
        EXPECT_EQ(block.GetResistorType(), c.model);
        EXPECT_EQ(block.GetResistorOrientation(), -3); // opposite local z, up the grid's z
        EXPECT_EQ(block.GetJunctionBoardResistance(), 3);
        EXPECT_EQ(block.GetJunctionCaseResistance(), 4);
        EXPECT_EQ(block.GetThirdJunctionResistance(), 5);
        EXPECT_EQ(PowerOf(*doc.Items()[1]), 2.5);
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(resistor));
    }
}

TEST_F(SpecialKinds, AResistorFacesItsBoardOppositeItsLocalZ)
{
    struct TCase
    {
        int axis, turns;
        // A signed axis counted from 1: 1 is x, 2 is y, 3 is z, and a minus sign means the
        // negative direction. One quarter turn about x takes local z to -y, so the board lies
        // towards +y and the value is 2.
        int32_t facing;
    } cases[] = {{0, 1, 2}, {0, 3, -2}, {1, 1, -1}, {0, 2, 3}};
    for (const TCase& c : cases) {
        CCompObj* resistor = AddComp(doc.Interior(), kKindRES, "r", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
        Turn(resistor, c.axis, c.turns);
        doc.Build();
        EXPECT_EQ(Block(0).GetResistorOrientation(), c.facing) << c.axis << ' ' << c.turns;
        std::vector<double> k = K(0);
        // The grid axis that local z lies on after the turn, whatever its sign. For one turn about
        // x that is y, so the 30 is expected in k[1].
        const int through = resistor->GetFrame().GetLocalAxis(2);
        EXPECT_EQ(k[through], 30.0);
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(resistor));
    }
}

TEST_F(SpecialKinds, AFluidRegionInThreeFragmentsHasOneVolumeAndWallsOnlyOnItsOuterBox)
{
    // The region stands on the package floor; two flow sources across it cut it into three
    // pieces along x.
    AddComp(doc.Interior(), kKindRGN, "region", {0.1, 0.0, 0.2}, {0.7, 0.3, 0.4});
    // Local x runs down z, so each source starts at z = 0.6 and its 0.4 width ends at 0.2. With y
    // from 0 to 0.3 it covers the region's whole cross-section, which is what separates the pieces
    // at x = 0.3 and 0.5.
    for (const double x : {0.3, 0.5}) {
        CCompObj* source = AddComp(doc.Interior(), kKindFSR, "source", {x, 0.0, 0.6}, {0.4, 0.3, 0});
        Turn(source, 1, 1); // normal along x, local x down z
    }
    doc.Build();
    TList regions;
    for (const CSolvElem* element : doc.Items())
        if (element->GetModelNode()->GetName() == QStringLiteral("region"))
            regions.push_back(Describe(*element));
    // One volume over the outer lines, then per piece its walls in the order x, y, z, low first;
    // the floor (y = 0) and the faces between pieces get none.
    EXPECT_EQ(regions, (TList{"Box RGN 1-8 0-3 2-6",
                              "Plate PLT 1-1 0-3 2-6", "Plate PLT 1-3 3-3 2-6", "Plate PLT 1-3 0-3 2-2",
                              "Plate PLT 1-3 0-3 6-6",
                              "Plate PLT 3-5 3-3 2-6", "Plate PLT 3-5 0-3 2-2",
                              "Plate PLT 3-5 0-3 6-6",
                              "Plate PLT 8-8 0-3 2-6", "Plate PLT 5-8 3-3 2-6", "Plate PLT 5-8 0-3 2-2",
                              "Plate PLT 5-8 0-3 6-6"}));
    // One wall record per piece, with the conductivity of a thin wall.
    const auto* wall = dynamic_cast<const CProps_PLT*>(doc.Items()[1]->GetProps());
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetConductivity()[0], 1000.0);
    EXPECT_EQ(wall->GetConductivity()[2], 1000.0);
}

} // namespace
