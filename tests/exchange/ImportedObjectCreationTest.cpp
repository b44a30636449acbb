// What each kind choice makes of an imported solid, and where it is put.
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "exchange/ImportedObjectCreation.h"
#include "exchange/StlFixtures.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "parametric/ImportObj.h"
#include "parametric/ImportObjLayout.h"
#include "parametric/LedObj.h"

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Passed as the unit both to SetFromObject and to CreateImportedObject. The fixtures are written
// in millimetres while the made nodes are checked in metres, which is why a corner at 5 is
// expected at 0.005.
constexpr int32_t kMillimetres = 0;

// A solid box in millimetres from lo to lo + size.
void MakeSolid(CStlObject& object, const TPoint3d& lo, const TPoint3d& size, int32_t choice)
{
    // The triangles and the box are filled separately, so both come from the same two corners
    // here. A test that changes one has to change the other, or the box no longer bounds the
    // solid.
    object.m_name = QStringLiteral("Bracket");
    object.m_triangles = AxisBox(lo, lo + size);
    object.m_box = TBox3d::FromPoints(lo, lo + size);
    object.m_kindChoice = choice;
    object.m_color = 0x123456;
}

// The part's extent along each axis of its parent, from its own size and its turns.
TPoint3d ExtentInGroup(const CCompObj& part)
{
    const TPoint3d local = part.GetSize();
    TPoint3d extent;
    // Local size k is written to the parent axis that local axis k lies along. For a part whose
    // local z lies along x, local[2] lands in extent[0]. This holds for quarter turns, where the
    // three local axes meet three different parent axes and every slot gets filled.
    for (int k = 0; k < 3; ++k)
        extent[part.GetFrame().GetLocalAxis(k)] = local[k];
    return extent;
}

} // namespace

// Ten choices times three thinnest sides make thirty imports. Each one must give a group named
// after the solid and placed at its low corner, with a single part inside that carries the kind,
// the shape, the colour and the turn.
TEST(CreateImportedObject, EveryBoundingChoiceFillsTheSolidsBoxTurnedToItsThinnestSide)
{
    const struct
    {
        int32_t choice;
        int32_t kind;
        int32_t shape;
        // The local axis that must lie along the thinnest side; -1: none.
        int thinLocalAxis;
    } choices[] = {
        {kStlBoundingSolidBlock, kKindSBL, kShapeBox, -1},
        {kStlBoundingPorousVolume, kKindPVR, kShapeBox, -1},
        {kStlBoundingHeatSource, kKindHS3, kShapeBox, -1},
        {kStlBoundingPlate, kKindPLT, kShapeRect, 2},
        {kStlBoundingPlanarPorous, kKindPPR, kShapeRect, 2},
        {kStlBoundingContactResistance, kKindCTR, kShapeRect, 2},
        {kStlBoundingResistor, kKindRES, kShapeBox, 2},
        {kStlBoundingFan, kKindFAN, kShapeRect, 2},
        {kStlBoundingCooler, kKindTEC, kShapeBox, 1},
        {kStlBoundingHeatPipe, kKindHPP, kShapeBox, -1},
    };
    // The index is also the number of the thinnest axis: sizes[1] is 10 along y. The three lengths
    // of a size all differ, so a part turned onto the wrong axis shows up as a wrong extent.
    const TPoint3d sizes[] = {{10, 40, 30}, {40, 10, 30}, {40, 30, 10}}; // x, y, z thinnest (mm)
    for (const auto& c : choices)
        for (int thinnest = 0; thinnest < 3; ++thinnest) {
            const TPoint3d size = sizes[thinnest];
            CStlObject object;
            // A corner away from the origin, with a different value on each axis, makes a lost or
            // swapped offset visible in the group's translation.
            MakeSolid(object, {5, -20, 100}, size, c.choice);
            CStlImportData data;
            data.SetFromObject(object, kMillimetres);
            // A fresh assembly for each case: the child count of 1 below then shows that this
            // import added exactly one node.
            const fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
            CNodeObj* made = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, object, nullptr);
            const std::string what = StlKindChoiceText(c.choice).toStdString() + " thinnest " + std::to_string(thinnest);
            ASSERT_NE(made, nullptr) << what;
            // The solid remembers the node made for it. ImportingAgainReplacesTheSolidsNode relies
            // on the same link.
            EXPECT_EQ(object.m_node.Get(), made) << what;
            ASSERT_EQ(assembly->GetChildCount(), 1);
            EXPECT_EQ(assembly->GetChildAt(0), made);
            const CGroupObj* group = made->AsGroupObj();
            ASSERT_NE(group, nullptr) << what;
            EXPECT_EQ(group->GetName(), QStringLiteral("Bracket"));
            // The position belongs to the outer group, in metres: {5, -20, 100} mm becomes {0.005,
            // -0.02, 0.1}.
            EXPECT_NEAR((group->GetFrame().translation - TPoint3d{0.005, -0.02, 0.1}).Length(), 0, 1e-12) << what;
            ASSERT_EQ(group->GetChildCount(), 1);
            const CCompObj* part = group->GetChildAt(0)->AsCompObj();
            ASSERT_NE(part, nullptr) << what;
            EXPECT_EQ(part->GetName(), QStringLiteral("Box-1"));
            ASSERT_NE(part->GetProps(), nullptr);
            EXPECT_EQ(part->GetProps()->GetKindIndex(), c.kind) << what;
            EXPECT_EQ(part->GetShape()->GetShapeIndex(), c.shape) << what;
            EXPECT_EQ(part->GetVisualProps()->GetColor(), 0x123456u) << what;
            const bool customLook = (part->GetFlags() & kNodeCustomLook) != 0;
            // The colour is expected on every kind, but the custom look flag must be clear for the
            // resistor and the cooler and set for the other eight.
            EXPECT_EQ(customLook, c.kind != kKindRES && c.kind != kKindTEC) << what;
            if (c.thinLocalAxis >= 0) {
                // The cooler is the odd one in the table: its local y lies along the thinnest
                // side, where the plates, the fan and the resistor use local z. Choices marked -1
                // leave the turn open and are judged by their extents alone.
                EXPECT_EQ(part->GetFrame().GetLocalAxis(c.thinLocalAxis), thinnest) << what;
            }
            const TPoint3d extent = ExtentInGroup(*part);
            for (int axis = 0; axis < 3; ++axis) {
                if (c.shape == kShapeRect && axis == thinnest)
                    continue; // a rectangle has no extent across it: its thickness says it
                EXPECT_NEAR(extent[axis], size[axis] / 1000, 1e-12) << what << " axis " << axis;
            }
            if (c.shape == kShapeRect) {
                fx::RefPtr<IScalarPropConst> thickness;
                // Not every rectangular kind has to offer a thickness. Where one is offered it
                // must be the thinnest side in metres, 10 mm giving 0.01; otherwise this check is
                // passed over.
                if (part->GetProps()->GetThicknessPropConst(thickness) && thickness) {
                    EXPECT_NEAR(thickness->GetValue(), size[thinnest] / 1000, 1e-12) << what;
                }
            }
        }
}

// Three solids go into one assembly, one after another, and the final count of 3 shows that a new
// solid adds its node beside the earlier ones.
TEST(CreateImportedObject, ACubePlateFacesXAndDetailedGeometryIsAnImportedObject)
{
    CStlObject cube;
    MakeSolid(cube, {0, 0, 0}, {20, 20, 20}, kStlBoundingPlate);
    CStlImportData data;
    data.SetFromObject(cube, kMillimetres);
    const fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    CNodeObj* plate = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, cube, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->AsGroupObj()->GetChildAt(0)->GetFrame().GetLocalAxis(2), 0); // ties go to x

    CStlObject solid;
    MakeSolid(solid, {10, 0, 0}, {20, 30, 40}, kStlDetailedSolidBlocks);
    // The same import data is filled again from the next solid before each import, so nothing of
    // the cube may carry over into this one.
    data.SetFromObject(solid, kMillimetres);
    CNodeObj* imported = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, solid, nullptr);
    // Detailed geometry gets no group around it: the returned node is the imported object itself,
    // so position, size and custom look are read straight from it.
    ASSERT_NE(dynamic_cast<CImportObj*>(imported), nullptr);
    EXPECT_NE(imported->GetFlags() & kNodeCustomLook, 0u);
    EXPECT_NEAR((imported->GetFrame().translation - TPoint3d{0.01, 0, 0}).Length(), 0, 1e-15);
    EXPECT_NEAR((imported->GetSize() - TPoint3d{0.02, 0.03, 0.04}).Length(), 0, 1e-12);

    CStlObject led;
    MakeSolid(led, {0, 0, 0}, {3, 2, 1}, kStlBoundingLed);
    data.SetFromObject(led, kMillimetres);
    CNodeObj* group = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, led, nullptr);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->AsGroupObj()->GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<CLedObj*>(group->AsGroupObj()->GetChildAt(0)), nullptr);
    // An LED is left unturned inside its group, here with z as the thinnest side of a 3 x 2 x 1
    // solid.
    EXPECT_TRUE(group->AsGroupObj()->GetChildAt(0)->GetFrame().IsIdentity());
    EXPECT_EQ(assembly->GetChildCount(), 3);
}

TEST(CreateImportedObject, TheBoardChoiceIsALayeredBoardWhoseOnlyBodyIsTheImportedObjectAlongTheThinnestSide)
{
    const struct
    {
        TPoint3d size;
        int boardZ; // the model axis that the board's own z lies along
    } solids[] = {{{2, 30, 40}, 0}, {{30, 2, 40}, 1}, {{30, 40, 2}, 2}};
    for (const auto& [size, boardZ] : solids) {
        // Names the axis in the output of any failure below, including an ASSERT that ends the
        // test early.
        SCOPED_TRACE(boardZ);
        CStlObject solid;
        MakeSolid(solid, {0, 0, 0}, size, kStlDetailedPcbBoard);
        CStlImportData data;
        data.SetFromObject(solid, kMillimetres);
        const fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
        CNodeObj* made = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, solid, nullptr);
        auto* board = dynamic_cast<CNewPcbObj*>(made);
        ASSERT_NE(board, nullptr);
        // The board has a fixed name. The solid's own name, Bracket, goes to the body inside the
        // board group.
        EXPECT_EQ(board->GetName(), QStringLiteral("PCB"));
        EXPECT_EQ(made->GetParent(), assembly.Get());
        EXPECT_EQ(solid.m_node.Get(), made);
        // The board's own z follows the thinnest side: a solid of 2 x 30 x 40 has its board facing
        // x, axis 0.
        EXPECT_EQ(board->GetFrame().GetLocalAxis(2), boardZ);
        CNewPcbBoardGrp* group = board->GetBoardGroup();
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->GetChildCount(), 1);
        auto* body = dynamic_cast<CImportObj*>(group->GetChildAt(0));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetName(), QStringLiteral("Bracket"));
        // Comparing with the mask itself demands all of its bits; a test for non-zero would pass
        // with just one of them set. Bits outside the mask are left open, apart from the one on
        // the next line.
        EXPECT_EQ(body->GetFlags() & 0x41D80u, 0x41D80u);
        EXPECT_EQ(body->GetFlags() & kNodeNoPropsDialog, 0u);
    }
}

TEST(CreateImportedObject, ImportingAgainReplacesTheSolidsNode)
{
    CStlObject solid;
    MakeSolid(solid, {0, 0, 0}, {20, 30, 40}, kStlBoundingSolidBlock);
    CStlImportData data;
    data.SetFromObject(solid, kMillimetres);
    const fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    // The reference keeps the first node alive through the second import. Without it, a released
    // node's address could be used again for the new one, and comparing the two pointers would
    // prove nothing.
    const fx::RefPtr<CNodeObj> first(CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, solid, nullptr));
    CNodeObj* second = CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, solid, nullptr);
    EXPECT_NE(first.Get(), second);
    EXPECT_EQ(solid.m_node.Get(), second);
}

// An L on a slab 0.1 % of its height thick, as CAD meshers write a part with a thin flange: the
// object's own feature lines merge the floor into the slab's top and cannot hold the floor's
// vertices, so the voxeliser builds the solid's grid and the object takes its lines.
TEST(CreateImportedObject, ASolidItsOwnLinesCannotHoldIsVoxelisedOnTheSolidsGrid)
{
    CStlObject solid;
    solid.m_name = QStringLiteral("Flange");
    // The profile lies in x and z and is drawn out along y from 0 to 100: a slab 100 wide and 0.1
    // high, with an upright 50 wide standing on it up to 100.
    solid.m_triangles = PrismAlongY({{0, 0}, {100, 0}, {100, 0.1}, {50, 0.1}, {50, 100}, {0, 100}}, 0, 100);
    solid.m_box = {0, 0, 0, 100, 100, 100};
    solid.m_kindChoice = kStlDetailedSolidBlocks;
    CStlImportData data;
    data.SetFromObject(solid, kMillimetres);
    const fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    auto* imported = dynamic_cast<CImportObj*>(CreateImportedObject(data, BuiltInUnits(), kMillimetres, *assembly, solid, nullptr));
    ASSERT_NE(imported, nullptr);
    const CImportObjLayout* layout = imported->GetImportLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->boxes.empty());
    // Adding up the box volumes gives the solid's volume when the boxes neither overlap nor leave
    // gaps, so the sum checks both at once.
    double volume = 0;
    for (const TVoxelBox& box : layout->boxes)
        volume += box.box.GetSize().x * box.box.GetSize().y * box.box.GetSize().z;
    // Slab plus upright in cubic metres: 0.000001 + 0.0004995 = 0.0005005. The flange beyond the
    // upright is 0.0000005 of that, about a thousand times the tolerance below, so losing it fails
    // the test.
    const double expected = 0.1 * 0.1 * 0.0001 + 0.05 * 0.1 * 0.0999;
    EXPECT_NEAR(volume, expected, expected * 1e-6);
    EXPECT_LT(layout->relativeVolumeError, 1e-6);
    // The floor is a line of the object's grid, and every box face lies on one.
    EXPECT_EQ(layout->gridLines[2].front(), 0.0);
    for (int axis = 0; axis < 3; ++axis)
        for (const TVoxelBox& box : layout->boxes)
            for (const double face : {box.box.Min(axis), box.box.Max(axis)})
                EXPECT_TRUE(std::any_of(layout->gridLines[axis].begin(), layout->gridLines[axis].end(),
                                        [&](double line) { return std::fabs(line - face) < 1e-12; }))
                    << axis << " " << face;
}
