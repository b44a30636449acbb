// Solar loads: every lit face cell of an absorbing element gets a temporary surface heat source of
// cell area x S |d_k| x absorptivity, unless the element itself or a body of its own grid stands
// between the cell and the sun; the next pre-solve removes them before it adds new ones.
#include "ElementTestSupport.h"

#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;
constexpr double kFlux = 1000.0; // W/m2

class SolarLoads : public ::testing::Test
{
protected:
    // The room's sides are openings: its walls would shade the whole interior.
    void SetUp() override
    {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                doc.GetPackage()->GetEnclosure()->GetSide(axis, side)->SetBoundaryKind(kKindEOP);
    }
    CCompObj* AddBlock(const TPoint3d& at, const TPoint3d& size, double absorptivity = 0.5,
                       CGroupObj* parent = nullptr)
    {
        CCompObj* comp = AddComp(parent ? parent : doc.Interior(), kKindSBL, "block", at, size);
        dynamic_cast<CProps_SBL&>(*comp->GetProps()).SetSolarAbsorptivity(absorptivity);
        return comp;
    }
    // "y 4 | 2-3 2-3 = 5": the face axis and plane, the cell's ranges on x, y, z less the face's
    // axis, and the power, of each load on the component in the container.
    static TList Loads(const CSolvElemsContainer& container, const CCompObj* of)
    {
        TList out;
        for (const auto& element : container.GetElements()) {
            if (!element->IsTemporary() || element->GetModelNode() != of)
                continue;
            EXPECT_TRUE(dynamic_cast<const CProps_HS2*>(element->GetProps()));
            int32_t r[6];
            element->GetIndexRange(r);
            int k = 0;
            while (r[2 * k] != r[2 * k + 1])
                ++k;
            std::string text = std::string(1, "xyz"[k]) + ' ' + std::to_string(r[2 * k]) + " |";
            for (int axis = 0; axis < 3; ++axis)
                if (axis != k)
                    text += ' ' + std::to_string(r[2 * axis]) + '-' + std::to_string(r[2 * axis + 1]);
            char power[32];
            std::snprintf(power, sizeof power, " = %g", PowerOf(*element));
            out.push_back(text + power);
        }
        return out;
    }
    TList LoadsAfterAPass(const CCompObj* of, const TPoint3d& sun)
    {
        doc.Root()->AddSolarLoads(sun, kFlux);
        return Loads(doc.Package(), of);
    }

    CGridTestApp app;
    CElementDoc doc{app};
};

TEST_F(SolarLoads, OnlyTheFacesTurnedToTheSunTakeTheirShareOfTheFlux)
{
    const CCompObj* block = AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.1});
    // Straight down from above: the upper y face, 0.01 m2 per cell x 1000 x 0.5.
    EXPECT_EQ(LoadsAfterAPass(block, {0, 1, 0}),
              (TList{"y 4 | 2-3 2-3 = 5", "y 4 | 3-4 2-3 = 5"}));
    // Slanting from high x and high y: the x face takes 600 W/m2 and the y face 800; the sun
    // runs along the z faces, which take none.
    EXPECT_EQ(LoadsAfterAPass(block, {0.6, 0.8, 0}),
              (TList{"x 4 | 2-3 2-3 = 3", "x 4 | 3-4 2-3 = 3", "y 4 | 2-3 2-3 = 4", "y 4 | 3-4 2-3 = 4"}));
    // From below: the lower y face.
    EXPECT_EQ(LoadsAfterAPass(block, {0, -1, 0}),
              (TList{"y 2 | 2-3 2-3 = 5", "y 2 | 3-4 2-3 = 5"}));
}

TEST_F(SolarLoads, ABodyBetweenACellAndTheSunShadesItAndOnlyTheElementsOfTheGridCastShadows)
{
    const CCompObj* block = AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.1});
    AddBlock({0.2, 0.6, 0.1}, {0.1, 0.2, 0.3}); // over the cells x 2-3
    EXPECT_EQ(LoadsAfterAPass(block, {0, 1, 0}), (TList{"y 4 | 3-4 2-3 = 5"}));
    // The same block in a zone of its own: the shade stands in the package's grid.
    doc.Interior()->RemoveChildAt(0);
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    const CCompObj* zoned = AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.1}, 0.5, zone);
    doc.Root()->AddSolarLoads({0, 1, 0}, kFlux);
    ASSERT_EQ(doc.Package().GetChildren().size(), 1u);
    // The zone's finer cells take the whole face's 0.02 m2 x 1000 x 0.5.
    double power = 0.0;
    for (const auto& element : doc.Package().GetChildren().front()->GetElements())
        if (element->IsTemporary() && element->GetModelNode() == zoned)
            power += PowerOf(*element);
    EXPECT_NEAR(power, 10.0, 1e-9);
}

TEST_F(SolarLoads, APlateTakesALoadOnOneFaceWhicheverSideTheSunIsOn)
{
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "plate", {0.2, 0.2, 0.5}, {0.2, 0.1, 0});
    dynamic_cast<CProps_PLT&>(*plate->GetProps()).SetSolarAbsorptivity(0.2);
    for (const double z : {1.0, -1.0}) {
        EXPECT_EQ(LoadsAfterAPass(plate, {0, 0, z}), (TList{"z 5 | 2-3 2-3 = 2", "z 5 | 3-4 2-3 = 2"})) << z;
    }
}

TEST_F(SolarLoads, BodiesHoldingATemperatureAndTinyLoadsTakeNone)
{
    CCompObj* held = AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.1});
    dynamic_cast<CProps_SBL&>(*held->GetProps()).SetThermalModel(kThermalSpecifiedTemperature);
    EXPECT_EQ(LoadsAfterAPass(held, {0, 1, 0}), TList{});
    // 0.01 m2 x 1000 x 1e-9 is below 1e-5 W.
    const CCompObj* dull = AddBlock({0.6, 0.2, 0.2}, {0.1, 0.1, 0.1}, 1e-9);
    EXPECT_EQ(LoadsAfterAPass(dull, {0, 1, 0}), TList{});
}

TEST_F(SolarLoads, TheNextPreSolveRemovesTheLoadsBeforeItAddsNewOnes)
{
    const CCompObj* block = AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.1});
    CSolvElemsContainer* root = doc.Root();
    const int32_t before = doc.Package().GetElementCount();
    root->AddSolarLoads({0, 1, 0}, kFlux);
    EXPECT_EQ(doc.Package().GetElementCount(), before + 2);
    // The loads themselves neither take a load nor cast a shadow.
    root->RemoveTemporaryElements();
    EXPECT_EQ(doc.Package().GetElementCount(), before);
    root->AddSolarLoads({0, 1, 0}, kFlux);
    EXPECT_EQ(Loads(doc.Package(), block).size(), 2u);
    EXPECT_EQ(doc.Package().GetElementCount(), before + 2);
}

} // namespace
