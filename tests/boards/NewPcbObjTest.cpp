// The layered board: a new board's stack, group and body, the homogenised values by method, the
// layer stack operations, set-up copies and equality, the two model checks, and the conversion of
// the oldest boards.
#include "boards/BoardCollectors.h"
#include "boards/NewPcbObj.h"

#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/looks/TextureServices.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Gives a reference into the board's own body, not a copy, so a test can also write through it, as
// the manual-values test does. Both pointers are dereferenced unchecked, so the board must already
// have its group and body.
CProps_SBL& BodyProps(const CNewPcbObj& board)
{
    return *board.GetBoardGroup()->GetBoardProps();
}

TBoardEffectiveProps Effective(const CNewPcbObj& board)
{
    TBoardEffectiveProps p;
    board.GetBoardGroup()->GetEffectiveProps(p);
    return p;
}

// The layered values worked out independently: each layer a parallel (in-plane) and series
// (through) share of the board with the dielectric filling the rest.
struct TLayered
{
    // The brace lists in the tests fill these by position, so a change of order would silently
    // swap expected values.
    double kxy, kz, density, specificHeat;
};
// With a dielectric of 0.3, a new board's four layers sum to 1.02e-4 of the 0.0016 thickness and
// leave a gap of 0.001498. In-plane that gives (0.3 * 0.001498 + 0.0176127) / 0.0016, about 11.29.
// Through the board the gap dominates the series sum and kz stays near 0.3204.
TLayered Layered(const CNewPcbObj& board, double T, const TBoardMaterial& d)
{
    double inPlane = 0, through = 0, rho = 0, c = 0, stack = 0;
    for (int32_t i = 0; i < board.GetLayerCount(); ++i) {
        const CNewPcbLayer& l = *board.GetLayer(i);
        // Inside a layer, metal and dielectric mix linearly by metal share: 20 percent of 398.085
        // in a dielectric of 0.3 gives 79.857.
        const double f = l.metalPercent / 100, k = d.conductivity * (1 - f) + l.metalConductivity * f;
        inPlane += k * l.thickness;
        through += l.thickness / k;
        rho += (d.density * (1 - f) + l.metalDensity * f) * l.thickness;
        c += (d.specificHeat * (1 - f) + l.metalSpecificHeat * f) * l.thickness;
        stack += l.thickness;
    }
    // An empty stack, or one that does not fit, counts as plain dielectric. A stack exactly as
    // thick as the board passes on with a gap of zero, so one full copper layer yields the
    // copper's own values.
    if (stack == 0 || stack > T)
        return {d.conductivity, d.conductivity, d.density, d.specificHeat};
    const double g = T - stack;
    return {(d.conductivity * g + inPlane) / T, T / (g / d.conductivity + through), (d.density * g + rho) / T,
            (d.specificHeat * g + c) / T};
}

// Checks the group's values against the expected ones within a relative 1e-9, since the two
// calculations round differently. The in-plane pair must match exactly, because a homogenised
// board has no preferred direction in x and y.
void ExpectBoardValues(const CNewPcbObj& board, double kxy, double kz, double density, double specificHeat,
                       const char* what)
{
    const TBoardEffectiveProps p = Effective(board);
    EXPECT_NEAR(p.conductivity[0], kxy, 1e-9 * kxy) << what;
    EXPECT_EQ(p.conductivity[1], p.conductivity[0]) << what;
    EXPECT_NEAR(p.conductivity[2], kz, 1e-9 * kz) << what;
    EXPECT_NEAR(p.density, density, 1e-9 * density) << what;
    EXPECT_NEAR(p.specificHeat, specificHeat, 1e-9 * specificHeat) << what;
    // The body, which the grid and the solver read, holds the same values.
    const CProps_SBL& body = BodyProps(board);
    // Compared exactly, unlike the expected values above: the body has to hold the very numbers
    // the group reports, not a second calculation of them.
    EXPECT_EQ(body.GetConductivity()[0], p.conductivity[0]) << what;
    EXPECT_EQ(body.GetConductivity()[1], p.conductivity[1]) << what;
    EXPECT_EQ(body.GetConductivity()[2], p.conductivity[2]) << what;
    EXPECT_EQ(body.GetDensity(), p.density) << what;
    EXPECT_EQ(body.GetSpecificHeat(), p.specificHeat) << what;
}

// The via step worked out from the via properties of the board's own kind.
std::pair<double, double> ThroughVias(const CNewPcbBoardGrp& group, const TLayered& layered)
{
    CProps_THV vias;
    // Works on a copy so that the calculation leaves the results held in the board's own via
    // properties alone.
    vias.CopyFrom(*group.GetViaProps());
    TBoardEffectiveProps board;
    board.conductivity[0] = board.conductivity[1] = layered.kxy;
    board.conductivity[2] = layered.kz;
    board.density = layered.density;
    board.specificHeat = layered.specificHeat;
    const TPoint3d size = const_cast<CNewPcbBoardGrp&>(group).GetSize();
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE(vias.ComputeEffectiveProps(size.x, size.y, size.z, &board));
    return {vias.GetEffectiveConductivity()[0], vias.GetEffectiveConductivity()[2]};
}

} // namespace

TEST(NewPcbObj, ANewBoardHasFourLayersAndATexturedBodyHomogenisedThroughItsVias)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    // Each offset is the sum of the thicknesses listed before it, for example 3.4e-5 + 1.7e-5 =
    // 5.1e-5 for the third layer. The second layer of a name carries the suffix \":1\".
    const struct
    {
        const char* name;
        double thickness, percent, offset;
    } layers[] = {{"Signal", 3.4e-5, 20, 0},
                  {"Power or Ground", 1.7e-5, 90, 3.4e-5},
                  {"Power or Ground:1", 1.7e-5, 90, 5.1e-5},
                  {"Signal:1", 3.4e-5, 20, 6.8e-5}};
    ASSERT_EQ(board->GetLayerCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        const CNewPcbLayer* layer = board->GetLayer(i);
        EXPECT_EQ(layer->name, layers[i].name);
        EXPECT_EQ(layer->thickness, layers[i].thickness);
        EXPECT_EQ(layer->metalPercent, layers[i].percent);
        // Offsets are running sums and may differ in the last bits, while the thicknesses above
        // are compared exactly.
        EXPECT_NEAR(layer->offset, layers[i].offset, 1e-18);
        EXPECT_EQ(layer->metalConductivity, 398.085);
        EXPECT_EQ(layer->kind, CNewPcbLayer::kEntered);
    }
    // An index outside the stack, on either side, gives null instead of failing.
    EXPECT_EQ(board->GetLayer(-1), nullptr);
    EXPECT_EQ(board->GetLayer(4), nullptr);
    // Comparing with the whole mask requires both bits to be set and leaves the other flags free.
    EXPECT_EQ(board->GetFlags() & 0x0A00u, 0x0A00u);
    EXPECT_EQ(board->GetIconIndex(), 27);
    EXPECT_EQ(board->GetKindNameId(), 678);
    EXPECT_TRUE(board->HasEditableProps());

    CNewPcbBoardGrp* group = board->GetBoardGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(board->GetChildCount(), 1);
    EXPECT_EQ(board->GetChildAt(0), group);
    EXPECT_EQ(group->GetName(), "Board");
    EXPECT_EQ(group->GetFlags() & 0x1780u, 0x1780u);
    EXPECT_EQ(group->method, CNewPcbBoardGrp::kMethodUniformVias);
    EXPECT_EQ(group->GetBoardShape(), CNewPcbBoardGrp::kBoardBox);
    EXPECT_EQ(group->GetViaProps()->GetViaCount(), 10000);
    // The list of single vias is separate from the uniform count: it starts empty although the
    // count is 10000.
    EXPECT_TRUE(group->vias.empty());
    EXPECT_TRUE(group->HasEditableProps()); // the board's dialog

    ASSERT_EQ(group->GetChildCount(), 1);
    const CCompObj* body = group->GetChildAt(0)->AsCompObj();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetName(), "Board");
    EXPECT_EQ(body->GetKindIndex(), kKindSBL);
    EXPECT_EQ(body->GetShapeIndex(), kShapeBox);
    const TPoint3d size = body->GetSize();
    EXPECT_DOUBLE_EQ(size.x, 0.2);
    EXPECT_DOUBLE_EQ(size.y, 0.4);
    EXPECT_DOUBLE_EQ(size.z, 0.0016);
    EXPECT_DOUBLE_EQ(board->GetBoardThickness(), 0.0016);
    EXPECT_EQ(body->GetFlags() & 0x49D80u, 0x49D80u);
    const auto* look = dynamic_cast<const CVisualPropsFaced*>(body->GetVisualProps());
    ASSERT_NE(look, nullptr);
    for (int side : {0, 1}) {
        ASSERT_TRUE(look->IsFaceTextured(2, side)) << side;
        EXPECT_EQ(look->GetFaceTexture(2, side)->GetFullName(), "Standard/Electronic Components/PCB 1");
    }
    EXPECT_FALSE(look->IsFaceTextured(0, 0));

    // The dielectric is read from the group, so this part follows whatever material a new board
    // starts with.
    const TLayered layered = Layered(*board, 0.0016, group->GetDielectricMaterial());
    const auto [kxy, kz] = ThroughVias(*group, layered);
    EXPECT_GT(kz, layered.kz); // the plated vias conduct through the board
    ExpectBoardValues(*board, kxy, kz, layered.density, layered.specificHeat, "new board");
}

TEST(NewPcbObj, EffectiveValuesByMethodAndStack)
{
    // The cases never set a dielectric, so these numbers must equal the ones a new board starts
    // with; if that default changes, this line has to change too.
    const TBoardMaterial dielectric{0.3, 1200, 880};
    const TLayered plainDielectric{0.3, 0.3, 1200, 880};
    struct
    {
        const char* name;
        int32_t method;
        std::vector<std::pair<double, double>> layers; // thickness, metal percent
        std::optional<TLayered> expected;              // none: worked out from the layers
    } cases[] = {
        {"layers only", CNewPcbBoardGrp::kMethodLayers, {{3.4e-5, 20}, {1.7e-5, 90}}, {}},
        {"imported vias use the layers alone", CNewPcbBoardGrp::kMethodImportedVias, {{3.4e-5, 20}, {1.7e-5, 90}}, {}},
        {"one layer of copper through the whole board", CNewPcbBoardGrp::kMethodLayers, {{0.0016, 100}},
         TLayered{398.085, 398.085, 9000.784, 385.0217}},
        {"one layer without metal through the whole board", CNewPcbBoardGrp::kMethodLayers, {{0.0016, 0}},
         plainDielectric},
        {"a stack thicker than the board", CNewPcbBoardGrp::kMethodLayers, {{0.001, 50}, {0.001, 50}}, plainDielectric},
        {"a stack thicker than the board, imported vias", CNewPcbBoardGrp::kMethodImportedVias, {{0.002, 50}},
         plainDielectric},
        {"no layers", CNewPcbBoardGrp::kMethodLayers, {}, plainDielectric},
    };
    for (const auto& c : cases) {
        const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        // Drops the four default layers, so that the stack holds just the layers of the case.
        board->RemoveAllLayers();
        for (const auto& [t, pct] : c.layers) {
            CNewPcbLayer layer(1363, 0, t, pct);
            // The layer is a local that ends with this pass of the loop, so the board must keep a
            // copy and not the pointer.
            board->AddLayer(&layer);
        }
        // The method is a plain field and assigning it recomputes nothing, hence the explicit
        // update once both stack and method are in place.
        board->GetBoardGroup()->method = c.method;
        board->UpdateEffectiveProps();
        // The argument of value_or is evaluated even when the case brings its own values; it is
        // then simply dropped.
        const TLayered e = c.expected.value_or(Layered(*board, 0.0016, dielectric));
        ExpectBoardValues(*board, e.kxy, e.kz, e.density, e.specificHeat, c.name);
    }

    // The via array of method 1 works on the layered values, even a plain dielectric's.
    const fx::RefPtr<CNewPcbObj> thick = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbLayer layer(1363, 0, 0.002, 50);
    thick->RemoveAllLayers();
    thick->AddLayer(&layer);
    // The method is left at the new board's uniform vias. The stack of 0.002 exceeds 0.0016, so
    // the layered step falls back to plain dielectric and the vias are then applied to that.
    thick->UpdateEffectiveProps();
    const auto [kxy, kz] = ThroughVias(*thick->GetBoardGroup(), plainDielectric);
    ExpectBoardValues(*thick, kxy, kz, 1200, 880, "a stack thicker than the board, uniform vias");
}

TEST(NewPcbObj, EnteredValuesStayAndChangesOfTheStackDoNotTouchThem)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    // Set before the values are entered, so that each later change of stack, material or size
    // meets a board in manual mode.
    group->method = CNewPcbBoardGrp::kMethodManual;
    // Three different values, because a recalculation would make x and y equal and so show up at
    // once.
    BodyProps(*board).SetConductivity(5, 6, 7);
    BodyProps(*board).SetDensity(1500);
    board->AddLayer(nullptr);
    board->UpdateEffectiveProps();
    group->SetDielectricMaterial({1.0, 1000, 900});
    group->SetSize(0.1, 0.1, 0.002);
    EXPECT_EQ(BodyProps(*board).GetConductivity()[0], 5);
    EXPECT_EQ(BodyProps(*board).GetConductivity()[1], 6);
    EXPECT_EQ(BodyProps(*board).GetConductivity()[2], 7);
    EXPECT_EQ(BodyProps(*board).GetDensity(), 1500);
}

// One value that is not a number must reject the whole result. The density here would be finite,
// 1200 * 0.5 + 9000.784 * 0.5 = 5100.392, yet the stored density has to stay as well.
TEST(NewPcbObj, ValuesThatAreNoNumbersLeaveTheStoredOnes)
{
    // A dielectric without conductivity under a stack as thick as the board: 0 / 0 through it.
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    group->method = CNewPcbBoardGrp::kMethodLayers;
    board->UpdateEffectiveProps();
    // Taken with the four default layers, before the stack changes.
    const TBoardEffectiveProps before = Effective(*board);
    board->RemoveAllLayers();
    CNewPcbLayer whole(1363, 0, 0.0016, 50);
    // Changing the stack must not store new values by itself: with the old dielectric this layer
    // is valid and would give other numbers than those in before.
    board->AddLayer(&whole);
    group->SetDielectricMaterial({0.0, 1200, 880});
    const TBoardEffectiveProps after = Effective(*board);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.conductivity[i], before.conductivity[i]) << i;
        EXPECT_EQ(BodyProps(*board).GetConductivity()[i], before.conductivity[i]) << i;
    }
    EXPECT_EQ(after.density, before.density);
}

TEST(NewPcbObj, FailingViasKeepTheLayeredValues)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    group->GetViaProps()->SetViaCount(0); // nothing to homogenise
    // The method is still uniform vias, so the update does the layered step and then a via step
    // that has nothing to give.
    board->UpdateEffectiveProps();
    const TLayered layered = Layered(*board, 0.0016, group->GetDielectricMaterial());
    ExpectBoardValues(*board, layered.kxy, layered.kz, layered.density, layered.specificHeat, "no vias");
}

TEST(NewPcbObj, AResizeRecomputesTheBoardAndItsThermalVias)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    group->method = CNewPcbBoardGrp::kMethodLayers;
    board->UpdateEffectiveProps();
    fx::RefPtr<CCompObj> via = CreateCompObj(kKindTHV, kShapeBox);
    via->SetSize(0.012, 0.012, 0.0016);
    board->AddChild(via);
    // Computes the via against the 0.0016 board first, so that the value saved below is a real
    // result to compare with.
    board->UpdateThermalVias(via.Get());
    const double viaBefore = static_cast<CProps_THV*>(via->GetProps())->GetEffectiveConductivity()[2];

    // No update call follows: the resize itself must refresh both board and via. Doubling the
    // thickness leaves the metal as it is and widens the gap, so with a dielectric of 0.3 the
    // in-plane value falls from about 11.29 to 5.79.
    group->SetSize(0.2, 0.4, 0.0032);
    EXPECT_DOUBLE_EQ(board->GetBoardThickness(), 0.0032);
    const TLayered layered = Layered(*board, 0.0032, group->GetDielectricMaterial());
    ExpectBoardValues(*board, layered.kxy, layered.kz, layered.density, layered.specificHeat, "thicker");
    EXPECT_NE(static_cast<CProps_THV*>(via->GetProps())->GetEffectiveConductivity()[2], viaBefore);

    // Method 1: the via array follows the board's x and y too.
    group->method = CNewPcbBoardGrp::kMethodUniformVias;
    board->UpdateEffectiveProps();
    const double kxy = Effective(*board).conductivity[0];
    group->SetSize(0.1, 0.4, 0.0032);
    EXPECT_NE(Effective(*board).conductivity[0], kxy);
    // The layered values from before still apply, since they depend on the thickness alone and
    // only x has changed.
    EXPECT_EQ(ThroughVias(*group, layered).first, Effective(*board).conductivity[0]);
}

TEST(NewPcbObj, LayersStackOnTheHighestTop)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->RemoveAllLayers();
    // Null asks for a default layer; in an empty stack it takes the plain name and lies at offset
    // zero.
    board->AddLayer(nullptr);
    ASSERT_EQ(board->GetLayerCount(), 1);
    EXPECT_EQ(board->GetLayer(0)->name, "Signal");
    EXPECT_EQ(board->GetLayer(0)->offset, 0.0);

    // Reordered by hand: the last layer of the array lies lowest.
    CNewPcbLayer thick(1364, 1, 1e-4, 90);
    board->AddLayer(&thick);
    board->GetLayer(0)->offset = 1e-4;
    board->GetLayer(1)->offset = 0.0;
    board->AddLayer(nullptr);
    // The first layer now tops out at 1e-4 + 3.4e-5 = 1.34e-4 and the second at 1e-4. Going by the
    // last array entry would put the new layer at 1e-4, inside the first one.
    EXPECT_DOUBLE_EQ(board->GetLayer(2)->offset, 1e-4 + 3.4e-5);
    EXPECT_EQ(board->GetLayer(1)->metalConductivity, 83.0); // a copy of the given layer

    // Indices outside the stack are ignored, so the count stays at three.
    board->RemoveLayer(7);
    board->RemoveLayer(-1);
    EXPECT_EQ(board->GetLayerCount(), 3);
    board->RemoveLayer(0);
    ASSERT_EQ(board->GetLayerCount(), 2);
    // Restacks from zero in array order. The second remaining layer was placed at 1.34e-4, above
    // the removed one, and now comes down to 1e-4.
    board->UpdateLayerOffsets();
    EXPECT_EQ(board->GetLayer(0)->offset, 0.0);
    EXPECT_EQ(board->GetLayer(1)->offset, 1e-4);
}

TEST(NewPcbObj, CopiedSetUpMakesBoardsTheSame)
{
    const fx::RefPtr<CNewPcbObj> source = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    const fx::RefPtr<CNewPcbObj> target = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    // Two untouched boards have to be equal, otherwise the inequality further down would prove
    // nothing.
    EXPECT_TRUE(target->IsSameAs(*source));
    CNewPcbBoardGrp* group = source->GetBoardGroup();
    group->method = CNewPcbBoardGrp::kMethodLayers;
    group->SetDielectricMaterial({0.4, 1800, 1000});
    source->AddLayer(nullptr);
    source->UpdateEffectiveProps();
    EXPECT_FALSE(target->IsSameAs(*source));

    target->CopyBoardSetup(*source);
    EXPECT_TRUE(target->IsSameAs(*source));
    EXPECT_EQ(target->GetLayerCount(), 5);
    EXPECT_EQ(target->GetBoardGroup()->GetDielectricMaterial().density, 1800);

    // The vias and the shape are not part of the set-up, but of the equality.
    group->vias.push_back({0.01, 0.01, 0.0003});
    EXPECT_FALSE(target->IsSameAs(*source));
    // Via positions are compared with a tolerance: a shift of 5e-7 still counts as equal, while
    // the change of diameter by 1e-4 below does not.
    target->GetBoardGroup()->vias.push_back({0.01 + 5e-7, 0.01, 0.0003});
    EXPECT_TRUE(target->IsSameAs(*source));
    target->GetBoardGroup()->vias.back().diameter = 0.0004;
    EXPECT_FALSE(target->IsSameAs(*source));

    // A clone is the same board, with its own group among its own children.
    const fx::RefPtr<CNodeObj> clone(source->Clone());
    const CNewPcbObj* copy = clone->AsNewPcbObj();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetBoardGroup(), nullptr);
    EXPECT_NE(copy->GetBoardGroup(), source->GetBoardGroup());
    EXPECT_EQ(copy->GetBoardGroup()->GetParent(), copy);
    EXPECT_TRUE(copy->IsSameAs(*source));
}

// The default stack is 1.02e-4 thick, so a board of 0.0001 just fails. A thickness of zero passes
// both checks. For flatness, z may equal the shorter side, as with 0.015 and 0.015, but 0.015 over
// a side of 0.01 fails.
TEST(NewPcbObj, ModelChecksOfThicknessAndFlatness)
{
    struct
    {
        TPoint3d size;
        bool thickEnough, flat;
    } cases[] = {
        {{0.2, 0.4, 0.0016}, true, true},
        {{0.2, 0.4, 0.0001}, false, true}, // thinner than the four layers
        {{0.2, 0.4, 0.0}, true, true},
        {{0.02, 0.01, 0.015}, true, false},
        {{0.02, 0.015, 0.015}, true, true},
    };
    for (const auto& c : cases) {
        const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->GetBoardGroup()->SetSize(c.size.x, c.size.y, c.size.z);
        EXPECT_EQ(board->IsThickEnoughForLayers(), c.thickEnough) << c.size.x << " " << c.size.y << " " << c.size.z;
        EXPECT_EQ(board->IsFlatBoard(), c.flat) << c.size.x << " " << c.size.y << " " << c.size.z;
    }
}

TEST(NewPcbObj, BoardShapeGivesTheBodyItsShapeAndLook)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    // Fetched once and used after every change of shape, so the group must alter this body in
    // place and not replace it.
    const CCompObj* body = group->GetChildAt(0)->AsCompObj();
    group->SetBoardShape(CNewPcbBoardGrp::kBoardCylinder);
    EXPECT_EQ(body->GetShapeIndex(), kShapeCylinder);
    const auto* solid = dynamic_cast<const CVisualPropsSolid*>(body->GetVisualProps());
    ASSERT_NE(solid, nullptr);
    // A cast to the solid look would also succeed for a class derived from it, so this rules out
    // the faced look explicitly.
    EXPECT_EQ(dynamic_cast<const CVisualPropsFaced*>(solid), nullptr);
    EXPECT_DOUBLE_EQ(body->GetSize().z, 0.0016);
    group->SetBoardShape(CNewPcbBoardGrp::kBoardOutline);
    EXPECT_EQ(group->GetBoardShape(), CNewPcbBoardGrp::kBoardOutline);
    EXPECT_EQ(body->GetShapeIndex(), kShapeCylinder); // only stored
    group->SetBoardShape(CNewPcbBoardGrp::kBoardBox);
    EXPECT_EQ(body->GetShapeIndex(), kShapeBox);
    EXPECT_NE(dynamic_cast<const CVisualPropsFaced*>(body->GetVisualProps()), nullptr);
    // The way through the cylinder must not lose the y size of the box.
    EXPECT_DOUBLE_EQ(body->GetSize().y, 0.4);
}

TEST(BoardCollectors, ResistorsWhenActiveAndEveryThermalVia)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    board->AddChild(assembly);
    // The local reference ends on return, so the raw pointer handed back stays valid only because
    // the parent keeps the component.
    const auto add = [](CGroupObj& parent, int32_t kind, bool active) {
        fx::RefPtr<CCompObj> comp = CreateCompObj(kind, kShapeBox);
        if (!active)
            comp->ModifyFlags(kNodeInactive, 0);
        parent.AddChild(comp);
        return comp.Get();
    };
    CCompObj* r1 = add(*board, kKindRES, true);
    CCompObj* v1 = add(*assembly, kKindTHV, false);
    CCompObj* r2 = add(*assembly, kKindRES, true);
    (void)add(*assembly, kKindRES, false);
    CCompObj* v2 = add(*board, kKindTHV, true);
    // The walk goes depth first in child order, so r2 inside the assembly precedes r1 although r1
    // was created earlier. The inactive resistor is left out.
    const TGrowArray<CCompObj*> resistors = CollectBoardComponents<CResistorModelCollector>(board.Get());
    ASSERT_EQ(resistors.GetCount(), 2);
    EXPECT_EQ(resistors[0], r2); // the assembly comes first: it was added first
    EXPECT_EQ(resistors[1], r1);
    // Here the inactive flag does not matter: v1 is inactive and is still collected.
    const TGrowArray<CCompObj*> vias = CollectBoardComponents<CThermalViaCollector>(board.Get());
    ASSERT_EQ(vias.GetCount(), 2);
    EXPECT_EQ(vias[0], v1);
    EXPECT_EQ(vias[1], v2);
}

TEST(NewPcbObj, BoardsEditedTogetherTakeTheSetUpAndTheBoardSize)
{
    const auto source = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    const auto target = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    EXPECT_EQ(target->GetEditKey(), 678u);
    EXPECT_TRUE(target->CanCopyProps());
    source->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodLayers;
    source->GetBoardGroup()->SetSize(0.1, 0.15, 0.002);
    source->AddLayer(nullptr);
    source->UpdateEffectiveProps();
    // Goes further than CopyBoardSetup, which leaves the shape alone: the size is taken over too,
    // and so the boards compare equal without any other step.
    target->CopyPropsFrom(source.Get());
    EXPECT_EQ(target->GetLayerCount(), 5);
    EXPECT_EQ(target->GetBoardGroup()->method, CNewPcbBoardGrp::kMethodLayers);
    EXPECT_DOUBLE_EQ(target->GetBoardGroup()->GetSize().y, 0.15);
    EXPECT_DOUBLE_EQ(target->GetBoardThickness(), 0.002);
    EXPECT_TRUE(target->IsSameAs(*source));
    target->CopyPropsFrom(target->GetBoardGroup()); // not a board: nothing
    EXPECT_EQ(target->GetLayerCount(), 5);
}
