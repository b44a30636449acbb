// The parametric board: a new board child by child, the parts and gaps each placement makes
// (side, quarter turns, gap kind and component type), the conductivities of a layer stack, the
// radiation switch for small boards and parts, and layouts damaged in ways a file can be.
#include "boards/PcbObj.h"
#include "boards/PcbCompsContainer.h"

#include "common/TestAppFacade.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Absolute tolerance in metres for coordinates that come out of sums and rotations, which need not
// be exact to the last bit.
constexpr double kEps = 1e-12;

// Evaluates the point once and checks each coordinate separately, so a failure shows which one is
// off. The do-while makes the macro a single statement.
#define EXPECT_POINT(actual, ex, ey, ez)     \
    do {                                     \
        const TPoint3d p_ = (actual);        \
        EXPECT_NEAR(p_.x, (ex), kEps);       \
        EXPECT_NEAR(p_.y, (ey), kEps);       \
        EXPECT_NEAR(p_.z, (ez), kEps);       \
    } while (0)

// After Rebuild, index 0 is the "Board" group and index 1 the "Components" group. The index is not
// checked, so the object must have been built.
CGroupObj* GroupAt(const CPcbObj& obj, int32_t index)
{
    return obj.GetChildren()[index]->AsGroupObj();
}

// Gives null when the child is not a component object, which is why callers test the result before
// using it.
CCompObj* PartAt(const CGroupObj& group, int32_t index)
{
    return dynamic_cast<CCompObj*>(group.GetChildren()[index]);
}

// Where a local axis of a part points in the board's frame.
TPoint3d Axis(const CNodeObj& part, int axis)
{
    // LocalToParent maps points, translation included, so the frame's origin is subtracted to
    // leave the direction. For a quarter turn at (0.018, 0.031, 0.001) the tip of local x lands on
    // (0.018, 1.031, 0.001), which leaves (0, 1, 0).
    TPoint3d v{};
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = 1.0;
    const TPoint3d w = part.GetFrame().LocalToParent(v);
    const TPoint3d o = part.GetFrame().translation;
    return {w.x - o.x, w.y - o.y, w.z - o.z};
}

// The values are chosen to expose mix-ups: the box does not start at its own origin, its three
// sides differ, the conductivities are 1, 2 and 3 along the axes, and emissivity is switched off
// where a new component has it on.
fx::RefPtr<CPcbComp_Box> LibraryPart(int32_t type)
{
    auto c = fx::MakeRef<CPcbComp_Box>();
    c->name = "Chip";
    c->type = type;
    c->box = {0.001, 0.002, 0.0, 0.011, 0.007, 0.003};
    c->power = 0.5;
    c->kChip = {1, 2, 3};
    c->isotropic = 0;
    c->emissivity = 0.7;
    c->emissivityEnabled = 0;
    return c;
}

// Blocks and plates carry their power in a heat source, while a heat source object holds it
// directly.
double PowerOf(const CCompObj& part)
{
    if (auto* block = dynamic_cast<const CProps_SBL*>(part.GetProps()))
        return block->GetHeatSource().GetPower().GetValue();
    if (auto* plate = dynamic_cast<const CProps_PLT*>(part.GetProps()))
        return plate->GetHeatSource().GetPower().GetValue();
    if (auto* source = dynamic_cast<const CProps_HSx*>(part.GetProps()))
        return source->GetPower().GetValue();
    // NaN equals nothing, so an unexpected kind fails the caller's EXPECT_EQ whatever power it
    // expects.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

TEST(PcbObj, NewBoardIsAPlateOfTheProfileMaterialAndNoParts)
{
    CTestAppFacade app;
    TAppDefaultValues values = app.GetDefaultValues();
    // The defaults are changed before the board is made, because a new board takes its
    // conductivity from them; 0.3 must then turn up both in plane and through the plane.
    values.conductivity = 0.3;
    app.SetDefaultValues(values);

    const auto obj = fx::MakeRef<CPcbObj>();
    EXPECT_EQ(obj->GetIconIndex(), 27);
    EXPECT_EQ(obj->GetKindNameId(), 678);
    EXPECT_TRUE(obj->HasEditableProps());
    EXPECT_EQ(obj->AsParametricObj(), obj.Get());
    const CPcbLayout& layout = *obj->GetPcbLayout();
    ASSERT_TRUE(layout.HasCompleteBoard());
    const CPcbBoardGeom& geom = *layout.board->geometry;
    EXPECT_EQ(geom.thickness, 0.002);
    EXPECT_EQ(geom.outline->xMin, 0.0);
    EXPECT_EQ(geom.outline->yMax, 0.1);
    EXPECT_TRUE(geom.cutouts.empty());
    const CPcbBoardProps& material = *layout.board->properties;
    EXPECT_EQ(material.conductivityMethod, 0);
    EXPECT_EQ(material.kInPlane, 0.3);
    EXPECT_EQ(material.kThroughPlane, 0.3);
    EXPECT_TRUE(material.layers.empty());
    EXPECT_EQ(material.power, 0.0);
    EXPECT_EQ(material.emissivity, 0.9);
    EXPECT_EQ(material.emissivityEnabled, 1);
    EXPECT_TRUE(layout.components.empty());

    obj->Rebuild();
    ASSERT_EQ(obj->GetChildCount(), 2);
    EXPECT_EQ(obj->GetGeneratedCount(), 2);
    const CGroupObj* board = GroupAt(*obj, 0);
    const CGroupObj* parts = GroupAt(*obj, 1);
    ASSERT_TRUE(board && parts);
    EXPECT_EQ(board->GetName(), "Board");
    EXPECT_EQ(parts->GetName(), "Components");
    // The group is there even with nothing placed, so the "Components" index stays 1 for every
    // built board.
    EXPECT_EQ(parts->GetChildCount(), 0);
    ASSERT_EQ(board->GetChildCount(), 1);
    const CCompObj* plate = PartAt(*board, 0);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->GetName(), "Plate");
    EXPECT_EQ(plate->GetProps()->GetKindIndex(), kKindSBL);
    EXPECT_POINT(plate->GetSize(), 0.1, 0.1, 0.002);
    // The board's top face is z = 0 and its body lies below: a thickness of 0.002 puts the plate's
    // origin at -0.002. The heights of placed parts are measured from these two faces.
    EXPECT_POINT(plate->GetFrame().translation, 0.0, 0.0, -0.002);
    EXPECT_EQ(plate->GetVisualProps(), material.GetVisualProps()); // one look for plate and board
    const auto& k = dynamic_cast<const CProps_SBL*>(plate->GetProps())->GetConductivity();
    EXPECT_EQ(k[0], 0.3);
    EXPECT_EQ(k[2], 0.3);
}

TEST(PcbObj, CutoutsFollowThePlateAndTakeTheBoardThickness)
{
    const auto obj = fx::MakeRef<CPcbObj>();
    CPcbLayout& layout = *obj->LayoutForWriteAs<CPcbLayout>();
    layout.board->properties->power = 3.0;
    layout.board->properties->kInPlane = 20;
    layout.board->properties->kThroughPlane = 0.4;
    for (const char* name : {"Hole", "Hole"}) { // names need not be unique
        auto cut = std::make_unique<CPcbBoardCutout_Rect>();
        cut->name = name;
        cut->xMin = 0.01, cut->yMin = 0.02, cut->xMax = 0.03, cut->yMax = 0.05;
        layout.board->geometry->cutouts.push_back(std::move(cut));
    }
    obj->Rebuild();
    const CGroupObj* board = GroupAt(*obj, 0);
    // The plate comes first, then one child per cutout: 1 + 2 = 3.
    ASSERT_EQ(board->GetChildCount(), 3);
    const CCompObj* plate = PartAt(*board, 0);
    EXPECT_EQ(PowerOf(*plate), 3.0);
    const auto& k = dynamic_cast<const CProps_SBL*>(plate->GetProps())->GetConductivity();
    // The in-plane value fills both x and y, the through-plane value fills z.
    EXPECT_EQ(k[0], 20.0);
    EXPECT_EQ(k[1], 20.0);
    EXPECT_EQ(k[2], 0.4);
    // The second of the two cutouts, which shows that equal names were not merged into one.
    const CCompObj* cut = PartAt(*board, 2);
    EXPECT_EQ(cut->GetName(), "Hole");
    EXPECT_EQ(cut->GetProps()->GetKindIndex(), kKindCUT);
    // The size is the difference of the corners, 0.03 - 0.01 and 0.05 - 0.02. The height and the z
    // origin come from the board's thickness, as a cutout has none of its own.
    EXPECT_POINT(cut->GetSize(), 0.02, 0.03, 0.002);
    EXPECT_POINT(cut->GetFrame().translation, 0.01, 0.02, -0.002);
}

TEST(PcbObj, EachPlacementMakesItsPartAndGap)
{
    // The library part spans (0.001, 0.002, 0)-(0.011, 0.007, 0.003); every placement is at
    // (0.02, 0.03) on a 2 mm board.
    struct Case
    {
        const char* what;
        // Side 0 is the top and 1 the bottom, and rotation counts quarter turns. Gap types are 0
        // none, 1 air, 2 solid and 3 plate; component types are 0 block, 1 plate, 2 heat source
        // and 3 cylinder.
        int32_t side, rotation, gapType, type;
        // With 0 the part takes the library's 0.5 W, with 1 the placement's own 2 W.
        int32_t overridePower;
        int32_t kind, shape;
        // The bottom side turns the part over, so local z points down and local x is mirrored: the
        // corner at x = 0.001 lands at 0.02 - 0.001 = 0.019. Turned by a further 180 degrees, x is
        // back at 0.021 and y becomes 0.03 - 0.002 = 0.028.
        TPoint3d origin, xAxis, zAxis;
        double power;
        // Only solid and plate gaps make an object. An air gap merely moves the part away, and a
        // heat source gets no gap object even when a solid one is asked for.
        bool hasGap;
        TPoint3d gapOrigin, gapSize;
    };
    // A quarter turn takes the box corner (0.001, 0.002) to (-0.002, 0.001), hence 0.018 and
    // 0.031, and the solid gap lifts the part to z = 0.001. Under the board, the air gap gives
    // -0.002 - 0.0005 = -0.0025. A plate gap does not move the part, as it is modelled flat. The
    // heat source hangs down from the top face, so its origin is 0 - 0.003, with no shift for the
    // gap.
    const Case cases[] = {
        {"top, no gap, block", 0, 0, 0, 0, 0, kKindSBL, kShapeBox, {0.021, 0.032, 0}, {1, 0, 0}, {0, 0, 1}, 0.5, false,
         {}, {}},
        {"top, 90 degrees, solid gap", 0, 1, 2, 0, 0, kKindSBL, kShapeBox, {0.018, 0.031, 0.001}, {0, 1, 0}, {0, 0, 1},
         0.5, true, {0.018, 0.031, 0}, {0.01, 0.005, 0.001}},
        {"bottom, air gap, cylinder", 1, 0, 1, 3, 0, kKindSBL, kShapeCylinder, {0.019, 0.032, -0.0025}, {-1, 0, 0},
         {0, 0, -1}, 0.5, false, {}, {}},
        {"bottom, 180 degrees, plate gap, plate", 1, 2, 3, 1, 1, kKindPLT, kShapeRect, {0.021, 0.028, -0.002},
         {1, 0, 0}, {0, 0, -1}, 2.0, true, {0.021, 0.028, -0.002}, {0.01, 0.005, 0}},
        {"top, solid gap, heat source inside the board", 0, 0, 2, 2, 1, kKindHS3, kShapeBox, {0.021, 0.032, -0.003},
         {1, 0, 0}, {0, 0, 1}, 2.0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto obj = fx::MakeRef<CPcbObj>();
        CPcbLayout& layout = *obj->LayoutForWriteAs<CPcbLayout>();
        const auto lib = LibraryPart(c.type);
        auto p = std::make_unique<CPcbCompInstance>();
        p->Reset(lib.Get());
        p->refDes = "U1";
        p->position = {0.02, 0.03};
        p->side = c.side;
        p->rotation = c.rotation;
        p->overridePower = c.overridePower;
        // Set in every case, so that only overridePower decides whether it counts.
        p->power = 2.0;
        p->GetGap()->gapType = c.gapType;
        // A different height per gap type shows which one was used. The case without a gap gets
        // 0.001 too and must still sit at z = 0.
        p->GetGap()->height = c.gapType == 3 ? 0.0004 : c.gapType == 1 ? 0.0005 : 0.001;
        p->GetGap()->kGap = 9.0;
        // Taken before the move, which passes on ownership but leaves the placement at its
        // address, so the pointer stays good for the comparison below.
        CVisualProps* look = p->GetVisualProps();
        layout.components.push_back(std::move(p));
        obj->Rebuild();

        const CGroupObj* parts = GroupAt(*obj, 1);
        // The part always precedes its gap: index 0 is the part and index 1, if present, the gap.
        ASSERT_EQ(parts->GetChildCount(), c.hasGap ? 2 : 1);
        const CCompObj* part = PartAt(*parts, 0);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetName(), "U1");
        EXPECT_EQ(part->GetProps()->GetKindIndex(), c.kind);
        EXPECT_EQ(part->GetShapeIndex(), c.shape);
        EXPECT_EQ(part->GetVisualProps(), look); // the placement's look itself
        EXPECT_POINT(part->GetFrame().translation, c.origin.x, c.origin.y, c.origin.z);
        EXPECT_POINT(Axis(*part, 0), c.xAxis.x, c.xAxis.y, c.xAxis.z);
        EXPECT_POINT(Axis(*part, 2), c.zAxis.x, c.zAxis.y, c.zAxis.z);
        EXPECT_EQ(PowerOf(*part), c.power);
        if (c.type == CPcbComp_Box::kPlate) {
            const auto* plate = dynamic_cast<const CProps_PLT*>(part->GetProps());
            // The part is a flat rectangle, so the height of the library box survives only as the
            // plate's thickness property. Both faces get the one library emissivity.
            EXPECT_EQ(plate->GetThickness(), 0.003);
            EXPECT_EQ(plate->GetConductivity()[1], 2.0);
            EXPECT_EQ(plate->GetEmissivity(1), 0.7);
            EXPECT_EQ(plate->GetEmissivity(-1), 0.7);
            EXPECT_FALSE(plate->IsEmissivityEnabled());
        } else if (c.type != CPcbComp_Box::kHeatSource) {
            // The size is in the part's own axes: the quarter turn lives in the frame and does not
            // swap 0.01 and 0.005.
            EXPECT_POINT(part->GetSize(), 0.01, 0.005, 0.003);
            const auto* block = dynamic_cast<const CProps_SBL*>(part->GetProps());
            EXPECT_EQ(block->GetConductivity()[2], 3.0);
            EXPECT_EQ(block->GetEmissivity(), 0.7);
            EXPECT_FALSE(block->IsEmissivityEnabled());
        }
        if (!c.hasGap)
            continue;
        const CCompObj* gap = PartAt(*parts, 1);
        ASSERT_TRUE(gap);
        EXPECT_EQ(gap->GetName(), "U1-gap");
        EXPECT_POINT(gap->GetFrame().translation, c.gapOrigin.x, c.gapOrigin.y, c.gapOrigin.z);
        // The gap has the part's footprint in the same local axes. Its third size is the gap
        // height for a solid gap and 0 for a plate, whose height becomes the thickness checked
        // below.
        EXPECT_POINT(gap->GetSize(), c.gapSize.x, c.gapSize.y, c.gapSize.z);
        EXPECT_POINT(Axis(*gap, 2), c.zAxis.x, c.zAxis.y, c.zAxis.z);
        EXPECT_NE(gap->GetVisualProps(), layout.board->properties->GetVisualProps());
        if (c.gapType == CPcbCompInterface::kPlate) {
            const auto* plate = dynamic_cast<const CProps_PLT*>(gap->GetProps());
            EXPECT_EQ(plate->GetThickness(), 0.0004);
            EXPECT_EQ(plate->GetConductivity()[0], 9.0);
        } else {
            EXPECT_EQ(dynamic_cast<const CProps_SBL*>(gap->GetProps())->GetConductivity()[2], 9.0);
        }
    }
}

TEST(PcbBoardProps, LayerStackConductivities)
{
    CPcbBoardProps props;
    // The board's own conductivities must play no part in the result; a 7 showing through would
    // mean they did.
    props.kThroughPlane = props.kInPlane = 7.0;
    const auto layer = [](double t, double k) {
        auto l = std::make_unique<CPcbBoardLayer>();
        l->thickness = t;
        l->kLayer = k;
        return l;
    };
    double through = -1, along = -1;
    // Without layers the call refuses and leaves the outputs alone, so a caller may preset them
    // with fallback values.
    EXPECT_FALSE(props.ComputeLayerConductivities(through, along));
    EXPECT_EQ(through, -1.0);

    props.layers.push_back(layer(0.001, 400));
    props.layers.push_back(layer(0.001, 0.3));
    ASSERT_TRUE(props.ComputeLayerConductivities(through, along));
    // Through the stack the layers are in series: total thickness over the sum of thickness /
    // conductivity, 0.002 / (0.0000025 + 0.0033333) = 0.59955. Along it they are parallel, giving
    // the mean weighted by thickness, (0.4 + 0.0003) / 0.002 = 200.15.
    EXPECT_NEAR(through, 0.002 / (0.001 / 400 + 0.001 / 0.3), 1e-12);
    EXPECT_NEAR(through, 0.59955, 5e-6);
    EXPECT_NEAR(along, 200.15, 1e-9);
    EXPECT_DOUBLE_EQ(props.GetTotalLayerThickness(), 0.002);

    // A layer of no conductivity blocks the way through; stacks of no thickness or of values that
    // are not finite give nothing, leaving the outputs as they were.
    props.layers[1]->kLayer = 0.0;
    // A zero conductivity is a valid answer and not a refusal, although the series formula would
    // divide by it.
    ASSERT_TRUE(props.ComputeLayerConductivities(through, along));
    EXPECT_EQ(through, 0.0);
    // The last pair adds up to no thickness, -0.001 + 0.001 = 0, just like the first; the middle
    // two have one conductivity that is not finite.
    const struct
    {
        double t1, k1, t2, k2;
    } refused[] = {{0, 400, 0, 0.3}, {0.001, NAN, 0.001, 1}, {0.001, INFINITY, 0.001, 1}, {-0.001, 1, 0.001, 1}};
    for (const auto& r : refused) {
        props.layers.clear();
        props.layers.push_back(layer(r.t1, r.k1));
        props.layers.push_back(layer(r.t2, r.k2));
        // Preset anew for each stack, so that an output written before the refusal would be seen.
        through = along = -1;
        EXPECT_FALSE(props.ComputeLayerConductivities(through, along)) << r.t1 << " " << r.k1;
        EXPECT_EQ(through, -1.0);
        EXPECT_EQ(along, -1.0);
    }
}

TEST(PcbLayout, RadiationOfSmallBoardsAndPartsIsSwitchedOffThroughTheSharedComponents)
{
    // Outline (0.02, 0.02)-(0.05, 0.04): the test takes the coordinates, so 0.05 and not 0.03.
    const auto makeLayout = [](CPcbComp_Box* first, CPcbComp_Box* second) {
        auto layout = std::make_unique<CPcbLayout>();
        // Creates the board with its outline, which the next statement writes through.
        layout->SetDefaults(nullptr);
        *static_cast<TPcbRect*>(layout->board->geometry->outline.get()) = {0.02, 0.02, 0.05, 0.04};
        // The order matters, since the walk visits the placements in turn; a null component is
        // allowed here and used below.
        for (CPcbComp_Box* c : {first, second}) {
            auto p = std::make_unique<CPcbCompInstance>();
            p->Reset(c);
            layout->components.push_back(std::move(p));
        }
        return layout;
    };
    const auto small = fx::MakeRef<CPcbComp_Box>(), big = fx::MakeRef<CPcbComp_Box>();
    small->box = {-0.004, 0, 0, 0.001, 0.002, 0.003}; // |max| 0.003: the minimum corner is not looked at
    big->box = {0, 0, 0, 0.2, 0.2, 0.2};

    auto layout = makeLayout(big.Get(), small.Get());
    // The comparison is strict: the small part's largest maximum is 0.003, so a limit of 0.003 is
    // not enough and 0.0031 is. If the minimum corner counted, its 0.004 would make the second
    // answer no as well.
    EXPECT_FALSE(layout->CanDisableRadiation(0.003));
    EXPECT_TRUE(layout->CanDisableRadiation(0.0031)); // the small part
    // With both placements at 0.2, the outline alone decides the answers.
    const auto bigOnly = makeLayout(big.Get(), big.Get());
    EXPECT_FALSE(bigOnly->CanDisableRadiation(0.05)); // not above the outline's 0.05
    EXPECT_TRUE(bigOnly->CanDisableRadiation(0.051));

    // The walk stops at a placement without a component.
    auto stopped = makeLayout(nullptr, small.Get());
    // The small part comes second and would qualify at 0.01, but the walk has ended before it.
    // Switching off obeys the same stop, so its flag stays 1.
    EXPECT_FALSE(stopped->CanDisableRadiation(0.01));
    stopped->DisableRadiationIfSmall(0.01);
    EXPECT_EQ(small->emissivityEnabled, 1);

    // Switching off reaches every placement of the shared component, on any board.
    auto other = makeLayout(small.Get(), small.Get());
    // At 0.01 only the small part is under the limit: the big part's 0.2 and the outline's 0.05
    // are over it, so their flags must not change.
    layout->DisableRadiationIfSmall(0.01);
    EXPECT_EQ(small->emissivityEnabled, 0);
    EXPECT_EQ(big->emissivityEnabled, 1);
    EXPECT_EQ(layout->board->properties->emissivityEnabled, 1);
    // Only what still radiates counts, so once the shared part is off this board has nothing left
    // to offer: its outline is over the limit too.
    EXPECT_FALSE(other->CanDisableRadiation(0.01)); // its component is already off
    // The board's own flag follows the outline: 0.05 is under 0.06.
    layout->DisableRadiationIfSmall(0.06);
    EXPECT_EQ(layout->board->properties->emissivityEnabled, 0);

    // A layout that never got its defaults has neither board nor placements, and both calls must
    // cope with that.
    CPcbLayout empty;
    EXPECT_FALSE(empty.CanDisableRadiation(1.0));
    empty.DisableRadiationIfSmall(1.0);
}

TEST(PcbLayout, DamagedLayoutsBuildWhatIsSoundAndNeverCrash)
{
    const auto lib = LibraryPart(CPcbComp_Box::kSolidBlock);
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    // Without board, geometry, outline or material nothing is built: the old children stay.
    const std::function<void(CPcbLayout&)> incomplete[] = {
        [](CPcbLayout& l) { l.board.reset(); },
        [](CPcbLayout& l) { l.board->geometry.reset(); },
        [](CPcbLayout& l) { l.board->geometry->outline.reset(); },
        [](CPcbLayout& l) { l.board->properties.reset(); },
    };
    for (size_t i = 0; i < std::size(incomplete); ++i) {
        const auto obj = fx::MakeRef<CPcbObj>();
        // Built once while the layout is whole, so there are children that the second Rebuild has
        // to keep.
        obj->Rebuild();
        CNodeObj* before = obj->GetChildren()[0];
        incomplete[i](*obj->LayoutForWriteAs<CPcbLayout>());
        obj->Rebuild();
        ASSERT_EQ(obj->GetChildCount(), 2) << i;
        // The very same object, not merely as many children: a rebuild that cannot finish must not
        // throw away the old result first.
        EXPECT_EQ(obj->GetChildren()[0], before) << i;
        // The limit of 10 is far above a new board's outline of 0.1, so the missing piece is what
        // makes the answer no.
        EXPECT_FALSE(obj->GetPcbLayout()->CanDisableRadiation(10.0)) << i;
    }

    // Placements that cannot make a sound part are skipped; the others still come.
    const std::function<void(CPcbCompInstance&)> skipped[] = {
        [](CPcbCompInstance& p) { p.SetComponent(nullptr); },
        [](CPcbCompInstance& p) { p.SetGap(nullptr); },
        [](CPcbCompInstance& p) { p.GetComponent()->type = 4; },
        [](CPcbCompInstance& p) { p.GetComponent()->type = -1; },
        [&](CPcbCompInstance& p) { p.GetComponent()->box.xmax = nan; },
        [](CPcbCompInstance& p) { p.GetComponent()->box.zmax = 0; },
        [](CPcbCompInstance& p) { p.GetComponent()->box.ymax = -1; },
        [&](CPcbCompInstance& p) {
            // The height matters once a gap object has to be made from it: a solid gap needs a
            // finite height, and a plate gap, which uses it as thickness, needs more than zero.
            p.GetGap()->gapType = CPcbCompInterface::kSolidBlock;
            p.GetGap()->height = nan;
        },
        [](CPcbCompInstance& p) {
            p.GetGap()->gapType = CPcbCompInterface::kPlate;
            p.GetGap()->height = 0;
        },
    };
    for (size_t i = 0; i < std::size(skipped); ++i) {
        const auto obj = fx::MakeRef<CPcbObj>();
        CPcbLayout& layout = *obj->LayoutForWriteAs<CPcbLayout>();
        for (const char* name : {"U1", "U2"}) {
            // Each placement gets its own copy of the component. Several of the damages change the
            // component itself, and a shared one would take "U2" down together with "U1".
            const fx::RefPtr<CPcbComp_Box> own = lib->Clone();
            auto p = std::make_unique<CPcbCompInstance>();
            p->Reset(own.Get());
            p->refDes = name;
            layout.components.push_back(std::move(p));
        }
        skipped[i](*layout.components[0]);
        obj->Rebuild();
        const CGroupObj* parts = GroupAt(*obj, 1);
        ASSERT_EQ(parts->GetChildCount(), 1) << i;
        // The surviving placement moves up to index 0, so child indexes do not match placement
        // indexes once something is skipped.
        EXPECT_EQ(parts->GetChildren()[0]->GetName(), "U2") << i;
    }

    // A placement without a look gets its type's default; a plate of no area is left out.
    const auto obj = fx::MakeRef<CPcbObj>();
    CPcbLayout& layout = *obj->LayoutForWriteAs<CPcbLayout>();
    auto p = std::make_unique<CPcbCompInstance>();
    p->Reset(lib.Get());
    p->SetVisualProps(nullptr);
    layout.components.push_back(std::move(p));
    // With xMin at 0 this leaves no width, yet the board still counts as complete: the build runs
    // and the parts come, unlike in the incomplete layouts above.
    layout.board->geometry->outline->xMax = 0.0;
    obj->Rebuild();
    EXPECT_EQ(GroupAt(*obj, 0)->GetChildCount(), 0);
    ASSERT_EQ(GroupAt(*obj, 1)->GetChildCount(), 1);
    // The default look is stored in the placement during the build and shared with the part, so
    // both show one object.
    ASSERT_TRUE(layout.components[0]->GetVisualProps());
    EXPECT_EQ(PartAt(*GroupAt(*obj, 1), 0)->GetVisualProps(), layout.components[0]->GetVisualProps());
}

TEST(PcbLayout, CloneCopiesBoardAndPlacementsAndSharesTheComponents)
{
    const auto lib = LibraryPart(CPcbComp_Box::kSolidBlock);
    CPcbLayout layout;
    layout.SetDefaults(nullptr);
    auto p = std::make_unique<CPcbCompInstance>();
    p->Reset(lib.Get());
    layout.components.push_back(std::move(p));
    // The clone comes back as the base type; the cast below relies on a layout cloning to its own
    // type.
    const fx::RefPtr<CObjLayout> copy = CloneLayoutRef(&layout);
    const auto& c = static_cast<const CPcbLayout&>(*copy);
    // Different addresses down to the outline and the look mean that an edit of one layout cannot
    // reach the other.
    EXPECT_NE(c.board.get(), layout.board.get());
    EXPECT_NE(c.board->geometry->outline.get(), layout.board->geometry->outline.get());
    EXPECT_NE(c.board->properties->GetVisualProps(), layout.board->properties->GetVisualProps());
    ASSERT_EQ(c.components.size(), 1u);
    EXPECT_NE(c.components[0].get(), layout.components[0].get());
    EXPECT_EQ(c.components[0]->GetComponent(), lib.Get());
    // Held by this test, by the original placement and by the copied one; a cloned component would
    // leave the count at 2.
    EXPECT_EQ(lib->GetRefCount(), 3);
    // Equality goes by content, since the boards and placements compared are different objects.
    EXPECT_TRUE(layout.IsEqual(c));
}
