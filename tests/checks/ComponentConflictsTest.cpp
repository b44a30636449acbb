// Component conflicts: pairs by the kind table and the shape tests, the room's boundaries, zones.
#include "checks/CheckTestSupport.h"
#include "checks/ObjectPairRules.h"
#include "common/TestPrompt.h"
#include "model/kinds/Props_CTR.h"
#include "model/services/NodeServices.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/EnclosureObj.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// The floor of the room: side 4, whose frame is the room's own.
CGroupObj* Floor(CCheckDoc& doc)
{
    // The first argument is the axis the side lies across, the second its end; 0 is the end at
    // coordinate zero.
    return doc.GetPackage()->GetEnclosure()->GetSide(2, 0);
}

// IN in an expected pair stands for the path of the room's interior. It is replaced wherever it
// occurs, so component names in the cases must not contain it.
struct TConflictCase
{
    const char* what;
    std::function<void(CCheckDoc&)> build;
    QStringList expected; // "path1|path2", paths below the room
};

// The application and the prompt serve all cases of a test, while Check makes a new document for
// each, so no component or finding carries over to the next case.
class ComponentConflicts : public ::testing::Test
{
protected:
    CCheckTestApp app;
    CTestPrompt prompt;

    // The lists are compared whole, so the order of the pairs, the order within a pair and any
    // duplicate all count.
    void Check(const TConflictCase& c)
    {
        CCheckDoc doc(app, {1, 1, 1});
        c.build(doc);
        const QStringList found = Findings(doc.Run(), kErrComponentConflict);
        QStringList expected;
        const QString room = "/" + doc.Interior()->GetName();
        // replace changes the string in place, hence the copy of the constant pair.
        for (const QString& pair : c.expected)
            expected << QString(pair).replace("IN", room);
        EXPECT_EQ(found, expected) << c.what;
    }
};

} // namespace

TEST_F(ComponentConflicts, PairsOfComponents)
{
    // In the crowd, A covers x 0.1 to 0.3, B 0.5 to 0.7, C 0.25 to 0.55 and D 0.2 to 0.4. A meets
    // C and D, B meets only C, and C meets D, which gives the four pairs in that order.
    const TConflictCase cases[] = {
        {"resistors overlapping by 1 mm: once, the later first",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "R1", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "R2", {0.299, 0.1, 0.1}, {0.2, 0.2, 0.2});
         },
         {"IN/R2|IN/R1"}},
        {"four resistors in a crowd: each pair once, by the earlier one, then the later one",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "A", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "B", {0.5, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "C", {0.25, 0.1, 0.1}, {0.3, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "D", {0.2, 0.25, 0.1}, {0.2, 0.2, 0.2});
         },
         {"IN/C|IN/A", "IN/D|IN/A", "IN/C|IN/B", "IN/D|IN/C"}},
        {"resistors touching face to face",
         [](CCheckDoc& d) {
             // In doubles 0.1 + 0.2 comes out slightly above 0.3, so touching faces can look like
             // a tiny overlap; the check has to let that pass, yet still report the 1 mm above.
             AddComp(d.Interior(), kKindRES, "R1", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "R2", {0.3, 0.1, 0.1}, {0.2, 0.2, 0.2});
         },
         {}},
        {"overlapping blocks: the later has cut the earlier",
         [](CCheckDoc& d) {
             // The order of the AddComp calls is part of these cases, since the later component
             // cuts the earlier one.
             AddComp(d.Interior(), kKindSBL, "B1", {0.1, 0.1, 0.1}, {0.3, 0.3, 0.3});
             AddComp(d.Interior(), kKindSBL, "B2", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
         },
         {}},
        {"a cutout in a block",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.5, 0.5, 0.5});
             AddComp(d.Interior(), kKindCUT, "C", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
         },
         {}},
        {"a block over a cutout",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindCUT, "C", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
             AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.5, 0.5, 0.5});
         },
         {}},
        // A later fan replaces the part of an earlier resistance it lies on (the cut rule).
        {"a fan set into a planar resistance",
         [](CCheckDoc& d) {
             // Both lie in the plane z = 0.5, and the fan's 0.3 to 0.4 is within the resistance's
             // 0.2 to 0.6. The next case has the same shapes in the other order and does conflict.
             AddComp(d.Interior(), kKindPPR, "P", {0.2, 0.2, 0.5}, {0.4, 0.4, 0});
             AddComp(d.Interior(), kKindFAN, "F", {0.3, 0.3, 0.5}, {0.1, 0.1, 0});
         },
         {}},
        {"a planar resistance lying on a fan",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindFAN, "F", {0.3, 0.3, 0.5}, {0.1, 0.1, 0});
             AddComp(d.Interior(), kKindPPR, "P", {0.2, 0.2, 0.5}, {0.4, 0.4, 0});
         },
         {"IN/P|IN/F"}},
        // The room's levels are left to the room-boundary test.
        {"a block through the raised floor",
         [](CCheckDoc& d) {
             // The block reaches from z = 0.1 to 0.4 and so passes right through the floor at 0.2
             // to 0.25. Only the node id keeps the pair out, as the case without ids shows.
             AddComp(d.Interior(), kKindRES, "F", {0, 0, 0.2}, {1, 1, 0.05})->SetNodeId(GetRaisedFloorNodeId());
             AddComp(d.Interior(), kKindRES, "B", {0.2, 0.2, 0.1}, {0.2, 0.2, 0.3});
         },
         {}},
        {"a block through the drop ceiling",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "C", {0, 0, 0.8}, {1, 1, 0.05})->SetNodeId(GetDropCeilingNodeId());
             AddComp(d.Interior(), kKindRES, "B", {0.2, 0.2, 0.7}, {0.2, 0.2, 0.3});
         },
         {}},
        {"the same blocks without the levels' ids",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "F", {0, 0, 0.2}, {1, 1, 0.05});
             AddComp(d.Interior(), kKindRES, "B", {0.2, 0.2, 0.1}, {0.2, 0.2, 0.3});
         },
         {"IN/B|IN/F"}},
        {"a component without properties is compatible with everything",
         [](CCheckDoc& d) {
             CCompObj* bare = AddComp(d.Interior(), kKindSBL, "N", {0.1, 0.1, 0.1}, {0.3, 0.3, 0.3});
             // The boxes still overlap by 0.2 on each axis, so it is not the geometry that keeps
             // this pair out.
             bare->SetProps(nullptr);
             AddComp(d.Interior(), kKindRES, "R", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
         },
         {}},
    };
    for (const TConflictCase& c : cases)
        Check(c);
}

// Each shape handler with two resistors (rule 1) whose bounding boxes overlap: once where the
// shapes meet, once where they only share the bounding boxes.
TEST_F(ComponentConflicts, ShapeHandlers)
{
    // Makes the build step of a case. A is added first, so a conflict always reads IN/B|IN/A.
    const auto pair = [](int32_t shapeA, TPoint3d atA, TPoint3d sizeA, int32_t shapeB, TPoint3d atB, TPoint3d sizeB) {
        // The arguments are captured by value because the step runs later, from Check, when they
        // no longer exist.
        return [=](CCheckDoc& d) {
            AddComp(d.Interior(), kKindRES, "A", atA, sizeA, shapeA);
            AddComp(d.Interior(), kKindRES, "B", atB, sizeB, shapeB);
        };
    };
    // Shape A always sits in the box from 0.1 to 0.5 on each axis. The comments on the shapes
    // count from that box's corner, the positions in the cases from the room's.
    const TPoint3d at{0.1, 0.1, 0.1};
    const TPoint3d size{0.4, 0.4, 0.4};
    // The corner box beside the cylinder comes nearest to the axis at (0.15, 0.15), 0.212 from the
    // centre and so outside the radius of 0.2. The cylinders on the diagonal have centres at 0.3
    // and 0.65 on both axes, 0.495 apart against radii that add up to 0.4. In the tetrahedron's
    // far corner the nearest point is 0.3 + 0.3 + 0.3 = 0.9, well over 0.4.
    const TConflictCase cases[] = {
        // The baffle is the strip z = y of its box.
        {"a box across a baffle", pair(kShapeBaffle, at, size, kShapeBox, {0.1, 0.25, 0.25}, {0.3, 0.1, 0.1}),
         {"IN/B|IN/A"}},
        {"a box above a baffle", pair(kShapeBaffle, at, size, kShapeBox, {0.1, 0.1, 0.4}, {0.3, 0.1, 0.1}), {}},
        {"a flat baffle crossing a sloped one",
         pair(kShapeBaffle, at, size, kShapeBaffle, {0.2, 0.1, 0.3}, {0.2, 0.4, 0}), {"IN/B|IN/A"}},
        {"two parallel baffles", pair(kShapeBaffle, at, size, kShapeBaffle, {0.1, 0.1, 0.3}, size), {}},
        // The cylinder's circle has its centre at (0.3, 0.3) and a radius of 0.2.
        {"a box inside a cylinder", pair(kShapeCylinder, at, size, kShapeBox, {0.25, 0.25, 0.2}, {0.1, 0.1, 0.1}),
         {"IN/B|IN/A"}},
        {"a box in a corner beside a cylinder",
         pair(kShapeCylinder, at, size, kShapeBox, {0.1, 0.1, 0.2}, {0.05, 0.05, 0.1}), {}},
        {"two cylinders overlapping", pair(kShapeCylinder, at, size, kShapeCylinder, {0.3, 0.1, 0.1}, size),
         {"IN/B|IN/A"}},
        {"two cylinders apart on the diagonal",
         pair(kShapeCylinder, at, size, kShapeCylinder, {0.45, 0.45, 0.1}, size), {}},
        // The prism fills z >= y of its box.
        {"a box inside a prism", pair(kShapePrism, at, size, kShapeBox, {0.2, 0.1, 0.4}, {0.1, 0.1, 0.1}),
         {"IN/B|IN/A"}},
        {"a box under a prism's slope", pair(kShapePrism, at, size, kShapeBox, {0.2, 0.4, 0.1}, {0.1, 0.1, 0.05}), {}},
        // The tetrahedron fills x + y + z <= 0.4 of its box.
        {"a box in a tetrahedron's corner",
         pair(kShapeTetrahedron, at, size, kShapeBox, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}), {"IN/B|IN/A"}},
        {"a box in the far corner of a tetrahedron's box",
         pair(kShapeTetrahedron, at, size, kShapeBox, {0.4, 0.4, 0.4}, {0.1, 0.1, 0.1}), {}},
    };
    for (const TConflictCase& c : cases)
        Check(c);
}

// A cooler's cold side (its local y axis) may not rest on a room-side object of a wall across y:
// the patch placed there and the wall's own patch.
TEST_F(ComponentConflicts, CoolerAgainstRoomSideObjects)
{
    struct TCase
    {
        const char* what;
        int axis;
        TPoint3d coolerAt;
        TPoint3d coolerSize;
        QStringList expected; // "path1|path2", SIDE for the wall's path
    };
    // Both coolers rest on the side they are tested with: the first has its low y face on y = 0,
    // the second its low z face on z = 0. Only the first touches with its cold side, and then the
    // wall's own patch is reported before P.
    const TCase cases[] = {
        {"on a patch of the wall across its cold side", 1, {0.3, 0, 0.3}, {0.4, 0.1, 0.4},
         {"IN/T|SIDE/[Room Wall Patch]", "IN/T|SIDE/P"}},
        {"on a patch of the floor, along its cold side", 2, {0.3, 0.3, 0}, {0.4, 0.4, 0.1}, {}},
    };
    for (const TCase& c : cases) {
        CCheckDoc doc(app, {1, 1, 1});
        // The same axis picks the wall and names the cooler's resting face, so the two always
        // belong together.
        CGroupObj* wall = doc.GetPackage()->GetEnclosure()->GetSide(c.axis, 0);
        // The patch is placed in the wall's frame. It covers 0.45 to 0.55 both ways, the middle of
        // the cooler's 0.3 to 0.7, so it does not matter how the wall's axes map to the room's.
        AddComp(wall, kKindEWP, "P", {0.45, 0.45, 0}, {0.1, 0.1, 0});
        AddComp(doc.Interior(), kKindTEC, "T", c.coolerAt, c.coolerSize);
        // The path is put together from the actual names, so the test does not depend on what the
        // sides are called.
        const QString side = "/" + doc.GetPackage()->GetEnclosure()->GetName() + "/" + wall->GetName();
        QStringList expected;
        for (const QString& pair : c.expected)
            expected << QString(pair).replace("IN", "/" + doc.Interior()->GetName()).replace("SIDE", side);
        EXPECT_EQ(Findings(doc.Run(), kErrComponentConflict), expected) << c.what;
    }
}

TEST_F(ComponentConflicts, RoomBoundaries)
{
    const QString outside = LoadString(1779);
    // A block from x = 1.0 to 1.2 shares only a face with the room and counts as outside, while
    // one from -0.1 to 1.1 contains the room and does not. The vent at 0.6 ends at 1.1, past the
    // floor's edge at 1; the one at 0.2 ends at 0.7.
    const TConflictCase cases[] = {
        {"a block wholly outside the room",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {1.5, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {"/Room|IN/B"}},
        {"a block touching a wall from inside",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {0.0, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {}},
        {"a block on the outer face of a wall",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {1.0, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {"/Room|IN/B"}},
        {"a raised floor above the room",
         [](CCheckDoc& d) {
             // The node id that keeps a raised floor out of the pair test gives no exemption here.
             AddComp(d.Interior(), kKindSBL, "F", {0, 0, 1.2}, {1, 1, 0.05})->SetNodeId(GetRaisedFloorNodeId());
         },
         {"/Room|IN/F"}},
        {"a block enclosing the whole room with room to spare",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {-0.1, -0.1, -0.1}, {1.2, 1.2, 1.2}); },
         {}},
        {"a vent on the floor inside its edges",
         [](CCheckDoc& d) { AddComp(Floor(d), kKindEVT, "V", {0.2, 0.2, 0}, {0.5, 0.5, 0}); },
         {}},
        {"a vent on the floor past its edge",
         [](CCheckDoc& d) { AddComp(Floor(d), kKindEVT, "V", {0.6, 0.2, 0}, {0.5, 0.5, 0}); },
         {"/Room|/Room/SIDE/V"}},
    };
    for (const TConflictCase& c : cases) {
        CCheckDoc doc(app, {1, 1, 1});
        c.build(doc);
        CModelErrorSettings& store = doc.Run();
        // The conflicts with the room's boundaries (a block around the room also meets its walls).
        const QString enclosure = "/" + doc.GetPackage()->GetEnclosure()->GetName();
        // The errors are read directly and not through Findings, whose texts leave out shape1, the
        // field that marks a conflict with the room's boundaries by -1.
        std::vector<CModelError*> all;
        store.GetErrors(kErrComponentConflict, all);
        QStringList found;
        for (const CModelError* e : all)
            if (static_cast<const CComponentConflict*>(e)->shape1 == -1)
                found << static_cast<const CComponentConflict*>(e)->path1 + u'|' +
                             static_cast<const CComponentConflict*>(e)->path2;
        // Each replacement also scans what the earlier ones put in, so the names of the interior
        // and the floor must not bring in a new /Room.
        QStringList expected;
        for (const QString& pair : c.expected)
            expected << QString(pair)
                            .replace("IN", "/" + doc.Interior()->GetName())
                            .replace("SIDE", Floor(doc)->GetName())
                            .replace("/Room", enclosure);
        EXPECT_EQ(found, expected) << c.what;
        // Every boundary conflict has to carry the message about the room, whichever component
        // caused it.
        for (const CModelError* e : all) {
            if (static_cast<const CComponentConflict*>(e)->shape1 == -1) {
                EXPECT_EQ(static_cast<const CComponentConflict*>(e)->GetDescription(), outside) << c.what;
            }
        }
    }
}
