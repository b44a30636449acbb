// The BGA layout: its default parts one by one, the ball rings, the substrate and via
// conductivities, the compact resistor, looks across a rebuild, and its archive schemas.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"

#include "PackageTestSupport.h"
#include "ScriptedSolver.h"
#include "common/TestAppFacade.h"
#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

using namespace fxtest;

namespace {

// Builds a BGA package, with the layout adjusted by the function before its parts are made; with
// no function the defaults are built.
fx::RefPtr<CChipObj> BuiltBga(const std::function<void(CChipObjLayout_Bga&)>& change = {})
{
    return BuiltPackage<CChipObjLayout_Bga>(kPackageBga, change);
}

// The cast is unchecked, so this is only for parts whose properties are CProps_SBL, such as the
// mold. The balls mask holds CProps_PLT and must not be passed.
const CProps_SBL& SolidOf(const CCompObj* part)
{
    return *static_cast<const CProps_SBL*>(part->GetProps());
}

TPoint3d ConductivityOf(const CCompObj* part)
{
    return CChipObjLayout::PartConductivities(part->GetProps());
}

std::vector<std::pair<double, double>> Positions(int32_t count, int32_t nx, int32_t ny)
{
    std::vector<std::pair<double, double>> positions;
    CChipObjLayout_Bga::ForEachBallPosition(count, nx, ny, 0.027, 0.027, 0.00127, 0.0009,
                                            [&](double x, double y) { positions.emplace_back(x, y); });
    return positions;
}

} // namespace

TEST(BgaLayout, DefaultsBuildMoldDieSubstrateViaAttachMaskAndTwoHundredFiftySixBalls)
{
    auto chip = BuiltBga();
    const auto& layout = *static_cast<const CChipObjLayout_Bga*>(chip->GetLayout());
    // The thickness is the sum of the mold, the substrate and the ball height: 1.8 + 0.4 + 0.72 =
    // 2.92 mm.
    EXPECT_TRUE(Near(layout.thickness, 0.00292));
    // Six single parts and one group; the 256 balls are children of the group and do not count
    // here.
    ASSERT_EQ(chip->GetChildCount(), 7);
    EXPECT_EQ(chip->GetGeneratedCount(), 7);

    // A ball is 0.8 of its diameter high, 0.72 mm. The substrate stands on that and ends at z0 =
    // 1.12 mm, and the 9 mm die is centred 9 mm in from each edge.
    const double hb = 0.8 * 0.0009;
    const double z0 = 0.0004 + hb;
    const double xd = (0.027 - 0.009) / 2;
    struct TPart
    {
        const char* name;
        int32_t shape;
        TPoint3d origin, size;
    };
    // The order is part of the check, since other tests here fetch the die, substrate, via and
    // balls by index. The die and the attach start at z0 like the mold and so lie inside its box,
    // as the via lies inside the substrate's.
    const TPart parts[] = {
        {"Mold", kShapeBox, {0, 0, z0}, {0.027, 0.027, 0.0018}},
        {"Die", kShapeBox, {xd, xd, z0}, {0.009, 0.009, 0.0003302}},
        {"Substrate", kShapeBox, {0, 0, hb}, {0.027, 0.027, 0.0004}},
        {"Via", kShapeBox, {xd, xd, hb}, {0.009, 0.009, 0.0004}},
        {"Attach", kShapeBox, {xd, xd, z0}, {0.009, 0.009, 4e-5}},
        {"Balls Mask", kShapeRect, {0, 0, 0}, {0.027, 0.027, 0}},
    };
    for (int32_t i = 0; i < 6; ++i) {
        const CCompObj* part = Part(*chip, i);
        ASSERT_TRUE(part) << i;
        EXPECT_EQ(part->GetName(), parts[i].name);
        EXPECT_EQ(part->GetShapeIndex(), parts[i].shape) << parts[i].name;
        ExpectNear(part->GetFrame().translation, parts[i].origin, parts[i].name);
        ExpectNear(part->GetSize(), parts[i].size, parts[i].name);
    }
    // The layout's own properties serve mold, die and attach; the others are derived copies.
    EXPECT_EQ(Part(*chip, 0)->GetProps(), layout.moldProps.Get());
    EXPECT_EQ(Part(*chip, 1)->GetProps(), layout.dieProps.Get());
    EXPECT_EQ(Part(*chip, 4)->GetProps(), layout.attachProps.Get());
    EXPECT_NE(Part(*chip, 2)->GetProps(), layout.substrateProps.Get());

    // Substrate: 2 layers of 38 um at 25 % copper in 0.4 mm of FR4.
    const double ks = 0.3, kt = 398.085, ts = 0.0004, T = 2 * 3.8e-5;
    // A trace layer mixes 25 % copper with 75 % FR4 by area, giving about 99.75. In the plane the
    // layers conduct side by side, a mean weighted by thickness of about 19.19; through the board
    // they conduct one after another, which gives about 0.370.
    const double kl = (75 * ks + 25 * kt) * 0.01;
    const double kxy = ((ts - T) * ks + T * kl) / ts;
    const double kz = kl * ks * ts / ((ts - T) * kl + T * ks);
    ExpectNear(ConductivityOf(Part(*chip, 2)), {kxy, kxy, kz}, "substrate");
    ExpectNear(ConductivityOf(Part(*chip, 3)), {kxy, kxy, kz}, "no vias: the substrate's");
    // The mask's rectangle has no height, so its 0.05 mm thickness is carried by its plate
    // properties.
    const auto& mask = *static_cast<const CProps_PLT*>(Part(*chip, 5)->GetProps());
    EXPECT_EQ(mask.GetThickness(), 5e-5);
    EXPECT_EQ(mask.GetConductivity()[2], 0.3);
    EXPECT_EQ(mask.GetEmissivity(1), 0.9);
    EXPECT_EQ(SolidOf(Part(*chip, 0)).GetEmissivity(), 0.9);
    EXPECT_EQ(SolidOf(Part(*chip, 0)).GetInitialTemperature(), 293.15);
    EXPECT_EQ(SolidOf(Part(*chip, 0)).GetConductivity()[0], 0.7);

    const CGroupObj* balls = chip->GetChildAt(6)->AsGroupObj();
    ASSERT_TRUE(balls);
    EXPECT_EQ(balls->GetName(), "Balls");
    ASSERT_EQ(balls->GetChildCount(), 256);
    const double d = 0.0009;
    // Each ball is a box of d x d x hb around the volume of a sphere, which fills about 65 % of
    // it; the rest counts as air at 0.026. Weighted by volume, with the substrate's in-plane value
    // for the sphere, this comes to about 12.57 in every direction.
    const double vb = std::numbers::pi * d * d * d / 6;
    const double va = d * d * hb - vb;
    const double keff = (kxy * vb + 0.026 * va) / (va + vb);
    const CModelProps* shared = balls->GetChildAt(0)->AsCompObj()->GetProps();
    ExpectNear(CChipObjLayout::PartConductivities(shared), {keff, keff, keff}, "balls");
    // Twenty balls span 19 pitches, so the first one's low corner lies at (27 - 24.13 - 0.9) / 2 =
    // 0.985 mm.
    const double x0 = (0.027 - 19 * 0.00127 - d) / 2;
    for (int32_t j = 0; j < 256; ++j) {
        const CCompObj* ball = balls->GetChildAt(j)->AsCompObj();
        EXPECT_EQ(ball->GetName(), QStringLiteral("Ball %1").arg(j + 1));
        EXPECT_EQ(ball->GetProps(), shared) << "one properties object for every ball";
        ExpectNear(ball->GetSize(), {d, d, hb}, "ball");
        // Rings of 76, 68, 60 and 52 balls: ball j lies on ring r, r pitches in from the edge.
        const int32_t ring = j < 76 ? 0 : j < 144 ? 1 : j < 204 ? 2 : 3;
        const TPoint3d at = ball->GetFrame().translation;
        // Dividing by the pitch turns a position back into a column and a row from 0 to 19, and
        // the smallest distance to the four edges is the ring. Ball 1 is at column 1, row 0, so on
        // ring 0. The outer ring holds 4 x 19 = 76 balls, and each ring further in has 8 fewer.
        const double ix = std::round((at.x - x0) / 0.00127);
        const double iy = std::round((at.y - x0) / 0.00127);
        EXPECT_EQ(std::min({ix, iy, 19 - ix, 19 - iy}), ring) << "ball " << j + 1;
        EXPECT_EQ(at.z, 0.0);
    }
    ExpectNear(balls->GetChildAt(75)->GetFrame().translation, {x0, x0, 0}, "a ring ends at its corner");
    ExpectNear(balls->GetChildAt(0)->GetFrame().translation, {x0 + 0.00127, x0, 0}, "and starts next to it");
}

TEST(BgaLayout, BallRingsTable)
{
    // Positions are low corners of balls, not their middles, so the ball in the middle of the
    // package is at (27 - 0.9) / 2 = 13.05 mm. The corner ball of a 3 x 3 grid is at 11.78 mm.
    const double x0 = (0.027 - 2 * 0.00127 - 0.0009) / 2;
    const double centre = (0.027 - 0.0009) / 2;
    struct TCase
    {
        int32_t count, nx, ny;
        size_t made;
    };
    // A count above what the grid holds stops at the full grid, as 10 on 3 x 3 gives 9. A negative
    // or zero count, or a grid with no columns, gives no balls and is not an error.
    const TCase cases[] = {
        {256, 20, 20, 256}, {100, 20, 20, 100}, {400, 20, 20, 400}, {9, 3, 3, 9}, {8, 3, 3, 8},
        {5, 1, 5, 5},       {3, 3, 1, 3},       {1, 1, 1, 1},       {12, 4, 3, 12}, {0, 20, 20, 0},
        {-5, 20, 20, 0},    {10, 3, 3, 9},      {4, 0, 4, 0},       {4, -2, 4, 0},
    };
    for (const TCase& c : cases) {
        const auto positions = Positions(c.count, c.nx, c.ny);
        EXPECT_EQ(positions.size(), c.made) << c.count << " on " << c.nx << " x " << c.ny;
        // No position twice.
        for (size_t a = 0; a < positions.size(); ++a)
            for (size_t b = a + 1; b < positions.size(); ++b) {
                EXPECT_FALSE(Near(positions[a].first, positions[b].first) && Near(positions[a].second, positions[b].second))
                    << c.count << " on " << c.nx << " x " << c.ny << ": " << a << " and " << b;
            }
    }
    // The outer ring of 3 x 3 has eight places and ends at its corner, so the eighth ball is at
    // the corner and the ninth is alone in the middle.
    const auto nine = Positions(9, 3, 3);
    EXPECT_TRUE(Near(nine[8].first, centre) && Near(nine[8].second, centre)) << "the ninth sits at the centre";
    EXPECT_TRUE(Near(nine[7].first, x0) && Near(nine[7].second, x0));
    const auto eight = Positions(8, 3, 3);
    for (const auto& [x, y] : eight) {
        EXPECT_FALSE(Near(x, centre) && Near(y, centre)) << "eight leave the centre empty";
    }
    // A grid one ball wide has no ring to walk round, yet it keeps the rule that the corner comes
    // last: the fifth ball has the lowest y, 10.51 mm.
    const auto line = Positions(5, 1, 5);
    EXPECT_TRUE(Near(line[4].first, centre)) << "a column's corner comes last";
    EXPECT_TRUE(Near(line[4].second, (0.027 - 4 * 0.00127 - 0.0009) / 2));
    const auto one = Positions(1, 1, 1);
    EXPECT_TRUE(Near(one[0].first, centre) && Near(one[0].second, centre));
    // 100 of 20 x 20: the outer ring whole and 24 of the second.
    auto chip = BuiltBga([](CChipObjLayout_Bga& l) { l.ballCount = 100; });
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildCount(), 100);
}

TEST(BgaLayout, ViasAndTraceLayersSetTheSubstrateConductivities)
{
    const double kt = 398.085;
    // One fully covered layer as thick as the substrate leaves no FR4, so the in-plane and the
    // through formula must both reduce to copper's own value.
    auto full = BuiltBga([](CChipObjLayout_Bga& l) {
        l.traceCoverage = 100;
        l.traceLayerCount = 1;
        l.traceLayerThickness = l.substrateThickness;
    });
    ExpectNear(ConductivityOf(Part(*full, 2)), {kt, kt, kt}, "all copper");

    struct TVias
    {
        int32_t count;
        double diameter, plating;
        bool changed;
    };
    // Vias count only when the plating is thinner than the radius. At a diameter of 50 um the
    // radius is 25 um, so platings of 25 and 30 um leave no hole and change nothing; at 200 um a
    // plating of 25 um does.
    const TVias cases[] = {{0, 5e-5, 1e-5, false}, {100, 5e-5, 2.5e-5, false}, {100, 5e-5, 3e-5, false},
                           {100, 2e-4, 2.5e-5, true}};
    for (const TVias& c : cases) {
        auto chip = BuiltBga([&](CChipObjLayout_Bga& l) {
            l.viaCount = c.count;
            l.viaDiameter = c.diameter;
            l.viaPlatingThickness = c.plating;
        });
        const double kz = ConductivityOf(Part(*chip, 2)).z;
        const double kzVia = ConductivityOf(Part(*chip, 3)).z;
        EXPECT_EQ(kzVia != kz, c.changed) << c.count << " vias of " << c.diameter;
        if (!c.changed)
            continue;
        // Through the via block, plating, air and substrate conduct side by side, weighted by
        // their share of the die's area. A plated ring has the area pi x t x (d - t). For the 100
        // vias of 0.2 mm the result is about 7.11, against 0.370 without vias.
        const double ad = 0.009 * 0.009;
        const double ap = c.count * std::numbers::pi * c.plating * (c.diameter - c.plating);
        const double r = c.diameter / 2 - c.plating;
        const double aa = c.count * std::numbers::pi * r * r;
        EXPECT_TRUE(Near(kzVia, (ap * kt + aa * 0.026 + (ad - ap - aa) * kz) / ad));
        // Vias act only through the board; the in-plane value stays the substrate's.
        EXPECT_EQ(ConductivityOf(Part(*chip, 3)).x, ConductivityOf(Part(*chip, 2)).x);
    }
}

TEST(BgaLayout, TheBuildRederivesTheThicknessAndNeverChangesTheLayoutsProperties)
{
    auto chip = fx::MakeRef<CChipObj>(kPackageBga);
    auto* layout = static_cast<CChipObjLayout_Bga*>(chip->GetLayoutForWrite());
    // The 10 mm asked for here cannot last, because the build sets the thickness from the layers
    // again, while the 30 mm width is kept.
    layout->SetDefaultsWithSize(nullptr, 0.03, 0.03, 0.01);
    // The clone is taken before the build, so a derived conductivity written into the layout's own
    // object, and not into the part's copy, would make the two differ.
    const fx::RefPtr<CModelProps> before(layout->substrateProps->Clone());
    chip->Rebuild();
    EXPECT_TRUE(Near(layout->thickness, 0.00292));
    EXPECT_EQ(layout->width, 0.03);
    EXPECT_TRUE(layout->substrateProps->IsEqual(*before));
    EXPECT_FALSE(layout->IsSizeEditable(0));
    double x = 0, y = 0, z = 0;
    layout->GetMinimumSizes(x, y, z);
    EXPECT_EQ(z, 3 * GetLengthTolerance());
    EXPECT_EQ(x, GetLengthTolerance());
}

TEST(BgaLayout, LooksComeBackByNameAfterARebuild)
{
    auto chip = BuiltBga();
    auto* die = const_cast<CCompObj*>(Part(*chip, 1));
    die->SetVisualProps(new CVisualProps(0x123456));
    // Index 41 is the part named Ball 42. A ball inside the group is used as well as the die, so
    // the lookup has to work below the top level too.
    auto* ball = chip->GetChildAt(6)->AsGroupObj()->GetChildAt(41)->AsCompObj();
    ball->SetVisualProps(new CVisualProps(0x654321));
    chip->Rebuild();
    // The parts are fetched from the tree again, and not through the pointers taken before the
    // rebuild, which may no longer belong to it.
    EXPECT_EQ(Part(*chip, 1)->GetVisualProps()->GetColor(), 0x123456u);
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildAt(41)->AsCompObj()->GetVisualProps()->GetColor(), 0x654321u);
    // The mold was given no look, so the die's colour must not spread to it.
    EXPECT_NE(Part(*chip, 0)->GetVisualProps()->GetColor(), 0x123456u);
}

TEST(BgaLayout, CustomCompactModelMakesOneResistorWithTheTypedResistances)
{
    auto chip = BuiltBga([](CChipObjLayout_Bga& l) {
        // The resistances are typed in through SetResult, so this type needs no solver run, and
        // the test sets up no scripted solver.
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactCustom2R;
        l.compactModel.SetResult(12, 3);
        // The power is set on the die's properties although no die is built; it has to arrive at
        // the resistor's heat source.
        static_cast<CProps_SBL*>(l.dieProps.Get())->GetHeatSource().SetPower(2.5);
    });
    const auto& layout = *static_cast<const CChipObjLayout_Bga*>(chip->GetLayout());
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CCompObj* resistor = Part(*chip, 0);
    EXPECT_EQ(resistor->GetName(), "U1");
    EXPECT_EQ(resistor->GetKindIndex(), kKindRES);
    EXPECT_EQ(resistor->GetFrame().translation, TPoint3d{});
    ExpectNear(resistor->GetSize(), {0.027, 0.027, 0.00292}, "the package's size");
    const auto& res = *static_cast<const CProps_RES*>(resistor->GetProps());
    // The first typed value is the one towards the board, the second the one towards the case;
    // swapping them would still build a resistor.
    EXPECT_EQ(res.GetJunctionBoardResistance(), 12);
    EXPECT_EQ(res.GetJunctionCaseResistance(), 3);
    EXPECT_EQ(res.GetComponentType(), CProps_RES::kType3Resistor);
    EXPECT_EQ(res.GetModelGeneration(), 3);
    EXPECT_EQ(res.GetJunctionSideResistance(), 1e10);
    EXPECT_EQ(res.GetEmissivity(), 0.9);
    EXPECT_EQ(res.GetInitialTemperature(), 293.15);
    EXPECT_EQ(res.GetHeatSource().GetPower().GetValue(), 2.5);
    EXPECT_TRUE(layout.compactModel.GetBlocks().empty()) << "Custom 2R collects nothing";
    EXPECT_TRUE(layout.compactModel.IsSolved());
}

TEST(BgaLayout, TheCompactResistorsTypeAndSidePathFollowTheCompactModelType)
{
    struct TCase
    {
        int32_t compactType;
        int32_t resistorType;
    };
    const TCase cases[] = {{0, CProps_RES::kType14R}, {1, CProps_RES::kType2RPlus}, {2, CProps_RES::kType3Resistor},
                           {3, CProps_RES::kType3Resistor}};
    const double W = 0.027, tm = 0.0018, ts = 0.0004;
    // The side path is the mean side length over the area, times the whole thickness over the sum
    // of each layer's thickness times its conductivity, 0.3 for the substrate and 0.7 for the
    // mold. For the square default package the first factor is 1 / W, and the result is about
    // 59.04.
    const double side = ((W + W) / 2 / (W * W)) * (tm + ts) / (ts * 0.3 + tm * 0.7);
    // The solver comes before the facade, which takes its folder, and both stay in scope while the
    // packages are built.
    CScriptedSolver solver(kRecordingScript);
    CTestAppFacade app(solver.Folder());
    for (const TCase& c : cases) {
        auto chip = BuiltBga([&](CChipObjLayout_Bga& l) {
            l.model = CChipObjLayout::kCompactModel;
            l.compactModelType = c.compactType;
        });
        ASSERT_EQ(chip->GetChildCount(), 1);
        const auto& res = *static_cast<const CProps_RES*>(Part(*chip, 0)->GetProps());
        EXPECT_EQ(res.GetComponentType(), c.resistorType) << c.compactType;
        // Only type 0 gets the computed side path; the other three keep the fixed 1e10.
        const double expected = c.compactType == 0 ? side : 1e10;
        EXPECT_TRUE(Near(res.GetJunctionSideResistance(), expected)) << c.compactType;
    }
}

TEST(BgaLayout, ACopyClonesEveryPropertiesObject)
{
    CChipObjLayout_Bga layout;
    CChipObjLayout_Bga copy(layout);
    EXPECT_TRUE(copy.IsEqual(layout));
    using TSlot = fx::RefPtr<CModelProps> CChipObjLayout_Bga::*;
    // Walks the six members by pointer and compares addresses: the copy is equal in value, yet it
    // must share no properties object.
    for (TSlot member : std::initializer_list<TSlot>{&CChipObjLayout_Bga::moldProps, &CChipObjLayout_Bga::substrateProps,
                                                      &CChipObjLayout_Bga::traceProps, &CChipObjLayout_Bga::ballProps,
                                                      &CChipObjLayout_Bga::dieProps, &CChipObjLayout_Bga::attachProps}) {
        EXPECT_NE((copy.*member).Get(), (layout.*member).Get());
    }
    // Were the ball properties shared, this change would reach both layouts and they would still
    // compare equal.
    static_cast<CProps_SBL*>(copy.ballProps.Get())->SetConductivity(1, 1, 1);
    EXPECT_FALSE(copy.IsEqual(layout));
    CChipObjLayout_Bga other;
    // A plain number has to count in the comparison as well as the properties objects do.
    other.ballsAlongLength = 19;
    EXPECT_FALSE(other.IsEqual(layout));
}

TEST(BgaLayout, RadiationOfASmallPackage)
{
    CChipObjLayout_Bga layout;
    // The default package is 27 mm wide, between the two limits tried here.
    EXPECT_FALSE(layout.CanDisableRadiation(0.02));
    EXPECT_TRUE(layout.CanDisableRadiation(0.03));
    // The smaller limit must leave the layout as it was; only the second call, with 0.03, switches
    // the mold's emissivity off.
    layout.DisableRadiationIfSmall(0.02);
    EXPECT_TRUE(layout.CanDisableRadiation(0.03));
    layout.DisableRadiationIfSmall(0.03);
    EXPECT_FALSE(static_cast<CProps_SBL*>(layout.moldProps.Get())->IsEmissivityEnabled());
    layout.moldThickness = layout.substrateThickness;
    EXPECT_TRUE(layout.CanDisableRadiation(0.001)) << "a mold no thicker than the substrate";
}

namespace {

// The BGA record up to its properties objects, for the default layout's values; older schemas
// carry their materials inline where the comments say.
Bytes BgaHead(unsigned schema)
{
    Bytes b;
    // Three class tags open the record, from the layout down to its base classes, each with its
    // own schema. Only the first varies with the argument.
    b.newClass(schema, "CChipObjLayout_Bga").newClass(2, "CChipObjLayout").newClass(0, "CObjLayout");
    // The thickness is written as its sum, not as 0.00292, because the bytes are compared exactly
    // and the two may differ in the last bit.
    b.u8(0).f64(0.027).f64(0.027).f64(0.0018 + 0.0004 + 0.8 * 0.0009).i32(0).i32(1).i32(0).i32(0);
    b.u8(0).f64(1).f64(1);
    b.f64(0.0018);
    // The inline values differ from the defaults, 1.5 against 0.7, 0.8 against 0.9 and 300 against
    // 293.15, so a reader that dropped them and kept the defaults would be caught.
    if (schema < 2)
        b.f64(1.5).f64(0.8).f64(300); // mold: conductivity, emissivity, temperature
    b.f64(0.0004);
    if (schema < 2)
        b.f64(0.4); // substrate
    b.i32(2).f64(3.8e-5).f64(25);
    if (schema < 2)
        b.f64(390); // trace
    // The vias come first: their count, diameter and plating; then the ball count, the grid, the
    // pitch and the ball diameter.
    b.i32(0).f64(5e-5).f64(2.5e-5).i32(256).i32(20).i32(20).f64(0.00127).f64(0.0009);
    if (schema < 2)
        b.f64(50); // ball
    b.f64(5e-5).f64(0.3).f64(0.009).f64(0.009).f64(0.0003302);
    // Each of the two quantities is a mode byte, a value and an object tag, where a zero tag means
    // no object.
    if (schema < 2)
        b.u8(0).f64(140).u16(0).u8(0).f64(3).u16(0); // die conductivity, die power
    b.f64(4e-5);
    if (schema < 2) {
        // A schema 0 record ends after the retired object; schema 1 goes on with a second power
        // and the flag that selects the table.
        b.f64(1.1).u16(0); // attach, the retired object (none)
        if (schema == 1)
            b.u8(0).f64(3).u16(0).u8(0).u8(0).f64(0).i32(0).u8(1); // node-bound power, table flag
    }
    return b;
}

} // namespace

TEST(BgaArchive, SchemasAgainstExactBytes)
{
    CChipObjLayout_Bga layout;
    const QByteArray stored = WriteAll(&layout);
    // The head is built by hand and not by the layout, so a change in the order or width of a
    // stored field shows here even if the reader changed along with the writer.
    const QByteArray head = BgaHead(2);
    EXPECT_EQ(Hex(stored.left(head.size())), Hex(head));
    ASSERT_TRUE(stored.mid(head.size()).startsWith(Bytes().newClass(12, "CProps_SBL").bytes()))
        << "the six properties objects follow, mold first";
    auto read = ReadAll<CChipObjLayout_Bga>(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    // Equality compares values, while writing again shows that nothing stored was lost or altered
    // on the way in.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(stored));

    for (unsigned schema : {0u, 1u}) {
        auto old = ReadAll<CChipObjLayout_Bga>(BgaHead(schema));
        ASSERT_TRUE(old) << schema;
        const auto& mold = *static_cast<const CProps_SBL*>(old->moldProps.Get());
        EXPECT_EQ(mold.GetConductivity()[1], 1.5) << "BGA files put the mold's conductivity first";
        EXPECT_EQ(mold.GetEmissivity(), 0.8);
        EXPECT_EQ(mold.GetInitialTemperature(), 300);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->substrateProps.Get()), 0.4);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->traceProps.Get()), 390);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->ballProps.Get()), 50);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->attachProps.Get()), 1.1);
        const auto& die = *static_cast<const CProps_SBL*>(old->dieProps.Get());
        EXPECT_EQ(die.GetTemperatureConductivity().GetValue(), 140);
        EXPECT_EQ(die.GetHeatSource().GetPower().GetValue(), 3);
        // A schema 0 record holds the die's power only once, so that one 3 has to serve as both
        // the plain and the temperature-bound power.
        EXPECT_EQ(die.GetHeatSource().GetTemperaturePower().GetValue(), 3);
        EXPECT_EQ(die.GetHeatSource().GetPowerMode() == 2, schema == 1) << "schema 1 stores the table flag";
        EXPECT_EQ(old->ballCount, 256);
        EXPECT_EQ(old->attachThickness, 4e-5);
    }

    // The second input puts CObjLayout where the tag of CChipObjLayout belongs, which is a wrong
    // class and not a wrong schema. The other two are one schema above what each class writes.
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CChipObjLayout_Bga"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(2, "CChipObjLayout_Bga").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
        {"base of a newer schema", Bytes().newClass(2, "CChipObjLayout_Bga").newClass(3, "CChipObjLayout"),
         CArchiveException::badSchema},
    };
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    // Both forms are cut, the older one with its values inline and the current one with the six
    // objects behind the head.
    ExpectEveryCutEndsEarly(BgaHead(1), readLayout);
    ExpectEveryCutEndsEarly(stored, readLayout);
}

// The archive makes the layout without its six default properties objects; an older schema
// still ends with them, holding its inline values.
TEST(BgaArchive, EachSchemaLoadsAsIntoADefaultLayout)
{
    // The third record comes from a built package, so the current schema is tried with a layout
    // that has been through a build.
    const QByteArray records[] = {BgaHead(0), BgaHead(1), WriteAll(BuiltBga()->GetLayout())};
    for (const QByteArray& bytes : records) {
        SCOPED_TRACE(Hex(bytes.left(40)).toStdString());
        auto loaded = ReadAll<CChipObjLayout_Bga>(bytes);
        auto plain = ReadIntoPlainObject<CChipObjLayout_Bga>(bytes);
        ASSERT_TRUE(loaded && plain);
        EXPECT_TRUE(loaded->IsEqual(*plain));
        // The bytes are compared as well as the values, so a field that IsEqual passes over cannot
        // differ unnoticed.
        EXPECT_EQ(Hex(WriteAll(loaded.Get())), Hex(WriteAll(plain.Get())));
    }
}

TEST(BgaArchive, APackageSavedAndReopenedIsTheSameTreeAndTheSameBytes)
{
    auto chip = BuiltBga();
    const QByteArray first = WriteAll(chip.Get());
    auto again = ReadAll<CChipObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetLayout()->IsEqual(*chip->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(again.Get(), chip.Get()));
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
    // A rebuild replaces the loaded parts with derived ones, so equal bytes show that saving had
    // stored exactly what the layout produces, in the same order.
    again->Rebuild();
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first)) << "a rebuild after reopening changes nothing";
}
