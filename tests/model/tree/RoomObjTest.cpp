// The room: the package with its enclosure, six sides and interior; the sides' frames for rooms
// of any size, the kinds a side switches between, copies, the room's parameters and bounds, and
// the operations on its contents.
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/services/ReportItemSelection.h"
#include "model/tree/SmBoundaryData.h"
#include "model/services/UiOperations.h"

#include "model/tree/NodeTestSupport.h"
#include "model/tree/RoomTestSupport.h"
#include "common/ArchiveBytes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <cstring>

using namespace fxtest;

namespace {

class Room : public testing::Test
{
protected:
    void SetUp() override { RegisterTestObjectGrid(); }
    // A handler registered by a test may capture that test's locals by reference, as the dialog
    // test does, so it has to be dropped before another test could reach it.
    void TearDown() override { CUiOperations::Clear(); }

    fx::RefPtr<CPackageObj> MakeRoom(const TPoint3d& size)
    {
        auto room = fx::MakeRef<CPackageObj>();
        room->CreateRoom(size);
        return room;
    }

    // Held as a member so that the kinds are replaced before a test body creates its first room.
    // Sides take their kept sets from the registered classes, which is what makes the casts to
    // CSideKindProps below valid.
    CSideKindsScope m_kinds;
};

// Sends the unit vector of local axis k through the frame's map alone. Leaving the translation out
// makes the result a direction, not a point, so it can be compared with a room axis.
TPoint3d LocalAxisInRoom(const CNodeObj& side, int k)
{
    TPoint3d unit;
    unit[k] = 1;
    return side.GetFrame().map.MapToParent(unit);
}

// A leaf placed at a translation in its parent.
CNodeObj* PlacedBox(const TPoint3d& at, const TPoint3d& size, const char* name = "B")
{
    // Returned as a raw pointer; the callers wrap it in a RefPtr at once and hand that to
    // AddChild.
    auto* node = new CBoxNode(QString::fromLatin1(name), size);
    node->GetFrame().translation = at;
    return node;
}

// Builds the data by writing its serialized bytes and reading them back through Serialize. Each
// axis is a count followed by that many 32-bit floats, so {1, 1.5, 2} becomes a 3 and three
// values. The lists must be in x, y, z order, and the box later runs from the first to the last
// coordinate of each.
fx::RefPtr<CSmBoundaryData> BoundaryData(std::initializer_list<float> x, std::initializer_list<float> y,
                                         std::initializer_list<float> z)
{
    Bytes b;
    b.u32(CSmBoundaryData::kMagic).u32(2);
    for (const auto& list : {x, y, z}) {
        b.i32(static_cast<int32_t>(list.size()));
        for (float v : list) {
            uint32_t bits;
            // Copying the bytes gets at the float's bit pattern without the undefined behaviour of
            // reading it through an integer pointer.
            std::memcpy(&bits, &v, 4);
            b.u32(bits);
        }
    }
    b.i32(0);
    auto data = fx::MakeRef<CSmBoundaryData>();
    LoadBytes(b, [&](CArchive& ar) {
        const CArchive::SchemaScope scope(ar, 0); // the file form: fields without a class tag
        data->Serialize(ar);
    });
    return data;
}

// ---- Structure and side frames ----------------------------------------------------------------

class RoomSides : public Room, public testing::WithParamInterface<TPoint3d>
{
};

// Sides are numbered by axis, the low side before the high one: index = 2 * axis + (high ? 1 : 0).
// Index 3 is therefore axis 1, high side, "Y max".
TEST_P(RoomSides, EverySideSitsOnItsFaceAndFacesAlongItsAxis)
{
    const TPoint3d s = GetParam();
    const auto room = MakeRoom(s);
    CEnclosureObj* enclosure = room->GetEnclosure();
    ASSERT_NE(enclosure, nullptr);
    ASSERT_NE(room->GetInterior(), nullptr);
    EXPECT_EQ(room->GetSize(), s);
    EXPECT_EQ(room->GetInterior()->GetBox(), (TBox3d{0, 0, 0, s.x, s.y, s.z}));

    // The local z of a side points along the room's axis it faces: -x, -y and +z.
    const TPoint3d normals[3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const QStringList names = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const CESideObj* side = enclosure->GetSide(axis, i % 2);
        ASSERT_NE(side, nullptr);
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(side, enclosure->GetChildAt(i));
        EXPECT_EQ(side->GetName(), names[i]);
        TPoint3d origin;
        // A low side starts at the room's origin, and a high side is moved along its own axis by
        // the room's size there. In a 4 x 3 x 2.5 room, index 3 has its origin at (0, 3, 0).
        if (i % 2)
            origin[axis] = s[axis];
        EXPECT_EQ(side->GetFrame().translation, origin);
        // The direction depends on the axis alone, so two opposite sides share it: "X min" faces
        // out of the room while "X max" faces into it. Code that needs an outward normal cannot
        // use local z as it is.
        EXPECT_EQ(LocalAxisInRoom(*side, 2), normals[axis]);

        // The boundary rectangle covers exactly its face of the room.
        NodeFrame inRoom;
        // The component's frame is relative to its side, so the two frames are combined to get the
        // rectangle in room coordinates.
        inRoom.SetProduct(side->GetFrame(), side->GetBoundaryComponent()->GetFrame());
        TBox3d face;
        side->GetBoundaryComponent()->GetBox(face, inRoom);
        TBox3d expected{0, 0, 0, s.x, s.y, s.z};
        // Setting both limits on the side's axis to its origin flattens the room's box to one
        // face. For index 3 of a 4 x 3 x 2.5 room that is y = 3, with x from 0 to 4 and z from 0
        // to 2.5.
        expected.Min(axis) = expected.Max(axis) = origin[axis];
        EXPECT_EQ(face, expected);
    }
}

// The sizes mix a cube with very thin and very long rooms, because the frames and faces are
// compared exactly, without a tolerance.
INSTANTIATE_TEST_SUITE_P(AnySize, RoomSides,
                         testing::Values(TPoint3d{4, 3, 2.5}, TPoint3d{1, 1, 1}, TPoint3d{0.002, 7, 30},
                                         TPoint3d{1000, 0.5, 12}));

// Flags are compared as whole words, so adding or dropping any default flag of these parts fails
// here.
TEST_F(Room, CreationGivesEachPartItsNameFlagsIconsAndFixedChildren)
{
    const auto room = MakeRoom({4, 3, 2.5});
    CEnclosureObj* enclosure = room->GetEnclosure();
    const CESideObj* side = enclosure->GetSide(0, 0);
    EXPECT_EQ(room->GetName(), "Room");
    EXPECT_EQ(enclosure->GetName(), "Room Boundaries");
    EXPECT_EQ(room->GetInterior()->GetName(), "Interior");

    const struct
    {
        const CGroupObj* node;
        uint32_t flags;
        // The count of leading children that belong to the structure: enclosure and interior for
        // the room, the six sides for the enclosure, the boundary component for a side, and none
        // for the interior.
        int32_t fixed;
        int32_t icon;
        int32_t kindName;
    } parts[] = {
        {room.Get(), 0x7FE0, 2, 15, 677},
        {enclosure, 0x7FC0, 6, 16, 669},
        {side, 0x77E0, 1, 17, 670},
        {room->GetInterior(), 0x77E0, 0, 18, 673},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.node->GetName().toStdString());
        EXPECT_EQ(part.node->GetFlags(), part.flags);
        EXPECT_EQ(part.node->GetFixedChildren(), part.fixed);
        EXPECT_EQ(part.node->GetIconIndex(), part.icon);
        EXPECT_EQ(part.node->GetKindNameId(), part.kindName);
    }
    const CContainerObj container;
    EXPECT_EQ(container.GetFlags(), 0x37E0u);
    EXPECT_EQ(container.GetIconIndex(), 19);
    EXPECT_EQ(container.GetKindNameId(), 675);

    EXPECT_EQ(side->GetBoundaryComponent(), side->GetChildAt(0));
    // Only the bits in the mask are looked at: all of them must be set, while other flags may
    // differ.
    EXPECT_EQ(side->GetBoundaryComponent()->GetFlags() & CESideObj::kBoundaryFlags, CESideObj::kBoundaryFlags);
    EXPECT_EQ(side->GetBoundaryComponent()->GetShapeIndex(), 0);
    // The package's grid is the main grid, a zone of kind 0.
    ASSERT_NE(room->GetObjectGrid(), nullptr);
    EXPECT_EQ(static_cast<CObjectGrid*>(room->GetObjectGrid())->m_kind, 0);
}

// ---- Boundary kinds -------------------------------------------------------------------------

TEST_F(Room, SideKeepsOneSetPerKindAndSwitchesBetweenThem)
{
    const auto room = MakeRoom({4, 3, 2.5});
    CESideObj* side = room->GetEnclosure()->GetSide(1, 0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(side->GetKeptSet(i), nullptr);
        EXPECT_EQ(side->GetKeptSet(i)->GetKindIndex(), CESideObj::kKeptKinds[i]);
        EXPECT_EQ(side->FindStoredProps(CESideObj::kKeptKinds[i]), side->GetKeptSet(i));
    }
    // Kind 0 is not among the kept kinds, so there is no set to find and the answer is null.
    EXPECT_EQ(side->FindStoredProps(0), nullptr);

    // A new side is a wall patch, and the component's properties are the kept set itself.
    CCompObj* component = side->GetBoundaryComponent();
    EXPECT_EQ(side->GetBoundaryKind(), 7);
    // Compares addresses, not contents. If the component held a copy, edits made through it would
    // be lost at the next switch.
    EXPECT_EQ(component->GetProps(), side->GetKeptSet(0));
    EXPECT_EQ(component->GetName(), "[" + GetKindName(7) + "]");

    // Values edited under one kind survive a switch away and back.
    auto* wall = static_cast<CSideKindProps*>(component->GetProps());
    wall->value = 42.0;
    side->SetBoundaryKind(8);
    EXPECT_EQ(side->GetBoundaryKind(), 8);
    EXPECT_EQ(component->GetProps(), side->GetKeptSet(1));
    EXPECT_EQ(component->GetName(), "[" + GetKindName(8) + "]");
    side->SetBoundaryKind(7);
    EXPECT_EQ(component->GetProps(), wall);
    EXPECT_EQ(wall->value, 42.0);

    // A kind the side does not keep changes nothing.
    side->SetBoundaryKind(0);
    EXPECT_EQ(side->GetBoundaryKind(), 7);
    EXPECT_EQ(component->GetName(), "[" + GetKindName(7) + "]");
}

// A side counts as selected when the report lists its path alone, or its path followed by the
// bracketed name of its current kind.
TEST_F(Room, SideIsReportedByItsPathOrByItsPathAndKind)
{
    class CSelection : public IReportItemSelection
    {
    public:
        // Matches whole entries only, so a path that is merely the start of a listed entry does
        // not count as selected.
        bool IsItemSelected(const QString& text) const override { return items.contains(text); }
        QStringList items;
    };
    const auto room = MakeRoom({4, 3, 2.5});
    CESideObj* side = room->GetEnclosure()->GetSide(2, 1);
    const QString path = GetNodePath(side, room.Get(), true);
    CSelection report;
    EXPECT_FALSE(side->IsSelectedInReport(report, room.Get()));
    report.items = {path};
    EXPECT_TRUE(side->IsSelectedInReport(report, room.Get()));
    report.items = {path + "/[" + GetKindName(7) + "]"};
    EXPECT_TRUE(side->IsSelectedInReport(report, room.Get()));
    // The listed entry still names kind 7, so after the switch it no longer describes this side.
    side->SetBoundaryKind(10);
    EXPECT_FALSE(side->IsSelectedInReport(report, room.Get()));
}

// ---- Copies ---------------------------------------------------------------------------------

TEST_F(Room, CopiesHaveTheirOwnPartsAndNoBoundaryData)
{
    const auto room = MakeRoom({4, 3, 2.5});
    // The box spans the room exactly, from 0 to 4, 3 and 2.5, so setting it leaves the size alone.
    // The temporary RefPtr is gone after this statement, so the enclosure must hold its own
    // reference.
    room->GetEnclosure()->SetBoundaryData(BoundaryData({0, 4}, {0, 3}, {0, 2.5f}).Get());
    ASSERT_NE(room->GetBoundaryData(), nullptr);
    // Fetched after the data is set, because setting it rebuilds the sides.
    CESideObj* side = room->GetEnclosure()->GetSide(0, 1);
    side->SetBoundaryKind(9);
    // Kind 9 is active by now, so this edits an inactive set. The copy must carry over such values
    // too, not only those in use by the component.
    static_cast<CSideKindProps*>(side->GetKeptSet(0))->value = 5.0;

    const fx::RefPtr<CNodeObj> copyNode(room->Clone());
    auto* copy = copyNode->AsPackageObj();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEnclosure(), copy->GetChildAt(0));
    EXPECT_EQ(copy->GetInterior(), copy->GetChildAt(1));
    EXPECT_EQ(copy->GetBoundaryData(), nullptr);
    EXPECT_EQ(copy->GetSize(), room->GetSize());

    const CESideObj* copySide = copy->GetEnclosure()->GetSide(0, 1);
    ASSERT_NE(copySide, nullptr);
    EXPECT_EQ(copySide, copy->GetEnclosure()->GetChildAt(1));
    EXPECT_EQ(copySide->GetBoundaryComponent(), copySide->GetChildAt(0));
    // The active set is the copy's own component's properties; the others are copies too.
    EXPECT_EQ(copySide->GetBoundaryKind(), 9);
    EXPECT_EQ(copySide->GetBoundaryComponent()->GetProps(), copySide->GetKeptSet(2));
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(copySide->GetKeptSet(i), side->GetKeptSet(i));
        EXPECT_EQ(copySide->GetKeptSet(i)->GetKindIndex(), CESideObj::kKeptKinds[i]);
    }
    EXPECT_EQ(static_cast<CSideKindProps*>(copySide->GetKeptSet(0))->value, 5.0);
}

// ---- Sizes and parameters -------------------------------------------------------------------

TEST_F(Room, RoomDimensionsAreItsOnlyParameters)
{
    const auto room = MakeRoom({4, 3, 2.5});
    for (int32_t type = 0; type <= 12; ++type) {
        EXPECT_EQ(room->HasParam(type), type >= 3 && type <= 5) << type;
    }
    double value = 0;
    ASSERT_TRUE(room->GetParam(4, value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(room->GetParam(0, value));

    // Setting one dimension has to resize the interior and move the high side as well: with x
    // going from 4 to 5, "X max" moves to x = 5.
    ASSERT_TRUE(room->SetParam(3, 5));
    EXPECT_EQ(room->GetSize(), TPoint3d({5, 3, 2.5}));
    EXPECT_EQ(room->GetInterior()->GetSize(), TPoint3d({5, 3, 2.5}));
    EXPECT_EQ(room->GetEnclosure()->GetSide(0, 1)->GetFrame().translation, TPoint3d({5, 0, 0}));

    for (const CNodeObj* part : {static_cast<const CNodeObj*>(room->GetEnclosure()),
                                 static_cast<const CNodeObj*>(room->GetInterior()),
                                 static_cast<const CNodeObj*>(room->GetEnclosure()->GetSide(0, 0))})
        for (int32_t type = 0; type <= 12; ++type) {
            EXPECT_FALSE(part->HasParam(type)) << part->GetName().toStdString() << " " << type;
        }

    // The room and the enclosure refuse a size with a zero dimension, while the interior accepts
    // even an all-zero one.
    EXPECT_TRUE(room->IsSizeValid(1, 2, 3));
    EXPECT_FALSE(room->IsSizeValid(1, 0, 3));
    EXPECT_FALSE(room->GetEnclosure()->IsSizeValid(4, 3, 0));
    EXPECT_TRUE(room->GetInterior()->IsSizeValid(0, 0, 0));
}

// AddContainerBounds cuts the given box in place to what the container allows, working in the
// coordinates of the frame passed in.
TEST_F(Room, BoundsClipToTheRoomSnappingNearZeroValues)
{
    const auto room = MakeRoom({4, 3, 2.5});
    CActiveDoc doc;
    // With this tolerance the 1e-9 and -1e-8 in the first case both become exactly 0. The side
    // does not snap, so the same 1e-9 comes back unchanged in the last case.
    doc.SetGeometricTolerance(1e-6);
    NodeFrame shifted;
    // Seen from a node moved by +1 in x, the 4 m room runs from -1 to 3. A box from -3 to 5 is
    // therefore cut to that range, while its y and z limits already lie inside.
    shifted.translation = {1, 0, 0};
    const struct
    {
        const char* what;
        const CGroupObj* container;
        NodeFrame frame;
        TBox3d box;
        TBox3d expected;
    } cases[] = {
        {"enclosure, values within tolerance of zero", room->GetEnclosure(), NodeFrame{},
         {1e-9, -1, -1e-8, 5, 2, 2}, {0, 0, 0, 4, 2, 2}},
        {"enclosure, node frame shifted by one metre", room->GetEnclosure(), shifted,
         {-3, 0.5, 0.5, 5, 2, 2}, {-1, 0.5, 0.5, 3, 2, 2}},
        {"interior asks the enclosure", room->GetInterior(), NodeFrame{},
         {-1, -1, -1, 9, 9, 9}, {0, 0, 0, 4, 3, 2.5}},
        // The x-min side's rectangle spans its local x along the room's z and its y along y.
        {"side, no snapping", room->GetEnclosure()->GetSide(0, 0), NodeFrame{},
         {1e-9, -1, -1, 9, 9, 9}, {1e-9, 0, 0, 2.5, 3, 0}},
    };
    for (const auto& c : cases) {
        TBox3d box = c.box;
        c.container->AddContainerBounds(box, c.frame);
        EXPECT_EQ(box, c.expected) << c.what;
    }
    // The package and a plain container set no bounds of their own, so the box passes through both
    // unchanged.
    TBox3d untouched{-1, -1, -1, 9, 9, 9};
    room->AddContainerBounds(untouched, NodeFrame{});
    CContainerObj().AddContainerBounds(untouched, NodeFrame{});
    EXPECT_EQ(untouched, (TBox3d{-1, -1, -1, 9, 9, 9}));
}

// ---- Contents -------------------------------------------------------------------------------

TEST_F(Room, MovingContentsSlidesSideComponentsWithinTheirSides)
{
    const auto room = MakeRoom({4, 3, 2.5});
    CEnclosureObj* enclosure = room->GetEnclosure();
    room->GetInterior()->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({1, 1, 1}, {0.1, 0.1, 0.1})));
    // Lands at child index 1 of each side, since index 0 is the fixed boundary component.
    for (int i = 0; i < 6; ++i)
        enclosure->GetChildAt(i)->AsGroupObj()->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({0.5, 0.5, 0}, {0.2, 0.2, 0})));

    TGrowArray<NodeFrame> before;
    room->GetContentsFrames(before);
    // Six side components and one interior child; the boundary components are not counted as
    // contents. The sides come first in index order, which the loop below relies on when it pairs
    // before[i] with side i.
    ASSERT_EQ(before.GetCount(), 7);

    room->MoveContents({1, 0, 0});
    EXPECT_EQ(room->GetInterior()->GetChildAt(0)->GetFrame().translation, TPoint3d({2, 1, 1}));
    for (int i = 0; i < 6; ++i) {
        const CESideObj* side = enclosure->GetSide(i / 2, i % 2);
        NodeFrame inRoom;
        inRoom.SetProduct(side->GetFrame(), side->GetChildAt(1)->GetFrame());
        NodeFrame start;
        // The saved frames are relative to the parent, so the start position needs the side's
        // frame in front, just like the current one.
        start.SetProduct(side->GetFrame(), before[i]);
        // x sides stay; the others move one metre along the room's x.
        const double dx = i / 2 == 0 ? 0 : 1;
        EXPECT_EQ(inRoom.translation, start.translation + TPoint3d({dx, 0, 0})) << i;
    }

    // Writing the frames back undoes the move.
    room->SetContentsFrames(before);
    TGrowArray<NodeFrame> after;
    room->GetContentsFrames(after);
    ASSERT_EQ(after.GetCount(), before.GetCount());
    for (int32_t i = 0; i < before.GetCount(); ++i) {
        EXPECT_EQ(after[i], before[i]) << i;
    }
}

// The box joins the active contents in room coordinates; a component on a side adds its extent
// only in the two directions of that side.
TEST_F(Room, ContentsBoxIgnoresSideComponentsAlongTheirNormal)
{
    const auto room = MakeRoom({4, 3, 2.5});
    TBox3d box;
    room->GetContentsBox(box);
    // The boundary components alone do not count as contents, so a new room gives an empty box.
    EXPECT_TRUE(box.IsEmpty());

    // On the x-min side, local (1, 1) is the room's (z, y) = (1, 1); its thickness points out of
    // the room along -x and is left out.
    room->GetEnclosure()->GetSide(0, 0)->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({1, 1, 0}, {0.2, 0.3, 0.01})));
    room->GetInterior()->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({2, 2, 2}, {0.5, 0.5, 0.5})));
    // Inactive components are left out.
    const auto off = CreateCompObjFromProps(nullptr, 1, true);
    off->SetSize(0.5, 0.5, 0.5);
    // If it were counted, this part would reach x = 3.5 and pull the lower y and z limits down to
    // 0.
    off->GetFrame().translation = {3, 0, 0};
    off->ModifyFlags(kNodeInactive, 0);
    room->GetInterior()->AddChild(off);
    room->GetContentsBox(box);
    // The interior box covers 2 to 2.5 on each axis. The side component adds y from 1 to 1.3 and z
    // from 1 to 1.2, which lowers those two minimums to 1, while x keeps its minimum of 2 because
    // the side's normal is skipped.
    EXPECT_EQ(box, (TBox3d{2, 1, 1, 2.5, 2.5, 2.5}));
}

// Setting the data keeps only contents that lie wholly in its box, here 1 to 2 on each axis, and
// moves them so that the box's low corner becomes the room's origin.
TEST_F(Room, BoundaryDataCutsTheRoomToItsBox)
{
    const auto room = MakeRoom({4, 3, 2.5});
    CInteriorObj* interior = room->GetInterior();
    interior->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({5, 5, 5}, {0.1, 0.1, 0.1}, "far")));
    interior->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({1.5, 1.5, 1.5}, {0.1, 0.1, 0.1}, "inside")));
    // Runs from 0.5 to 1.5 in x and so crosses the box's face at x = 1. Overlapping the box is not
    // enough to stay.
    interior->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({0.5, 1.5, 1.5}, {1.0, 0.1, 0.1}, "across")));
    auto* group = new CGroupObj;
    group->SetName("group");
    // The children are judged in room coordinates: "kept" starts at 1.2 on each axis and stays,
    // while "dropped" starts at x = 4 and goes.
    group->GetFrame().translation = {1, 1, 1};
    group->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({0.2, 0.2, 0.2}, {0.1, 0.1, 0.1}, "kept")));
    group->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({3, 0, 0}, {0.1, 0.1, 0.1}, "dropped")));
    interior->AddChild(fx::RefPtr<CNodeObj>(group));
    // Its only child lies outside the box, and a group left without children is removed as well.
    auto* emptied = new CGroupObj;
    emptied->SetName("emptied");
    emptied->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({7, 7, 7}, {0.1, 0.1, 0.1})));
    interior->AddChild(fx::RefPtr<CNodeObj>(emptied));
    // A grid zone is judged by the box its grid stores, not by its children.
    auto* zone = new CGroupObj;
    zone->SetName("zone");
    ASSERT_TRUE(zone->CreateObjectGrid(0));
    // This box lies inside 1 to 2, so the zone stays although its child at 9 is far outside.
    static_cast<CObjectGrid*>(zone->GetObjectGrid())->m_box = {1.2, 1.2, 1.2, 1.8, 1.8, 1.8};
    zone->AddChild(fx::RefPtr<CNodeObj>(PlacedBox({9, 9, 9}, {1, 1, 1})));
    interior->AddChild(fx::RefPtr<CNodeObj>(zone));
    room->GetEnclosure()->GetSide(2, 0)->AddChild(
        fx::RefPtr<CNodeObj>(PlacedBox({1, 1, 0}, {0.1, 0.1, 0}, "on a side")));

    // The middle x coordinate of 1.5 only divides the box; its limits are the first and last
    // values.
    room->SetBoundaryData(BoundaryData({1, 1.5f, 2}, {1, 2}, {1, 2}).Get());

    QStringList left;
    for (const CNodeObj* child : interior->GetChildren())
        left << child->GetName();
    EXPECT_EQ(left, QStringList({"inside", "group", "zone"}));
    // The old position 1.5 less the box's corner at 1 gives 0.5; in the same way the group goes
    // from 1 to 0.
    EXPECT_EQ(interior->GetChildAt(0)->GetFrame().translation, TPoint3d({0.5, 0.5, 0.5}));
    EXPECT_EQ(interior->GetChildAt(1)->GetFrame().translation, TPoint3d({0, 0, 0}));
    ASSERT_EQ(interior->GetChildAt(1)->AsGroupObj()->GetChildCount(), 1);
    EXPECT_EQ(interior->GetChildAt(1)->AsGroupObj()->GetChildAt(0)->GetName(), "kept");

    // The sides are rebuilt for the data's box: what stood on them is gone.
    CEnclosureObj* enclosure = room->GetEnclosure();
    EXPECT_EQ(enclosure->GetSize(), TPoint3d({1, 1, 1}));
    // The one child left is the new side's own boundary component.
    EXPECT_EQ(enclosure->GetSide(2, 0)->GetChildCount(), 1);
    EXPECT_EQ(enclosure->GetSide(0, 1)->GetFrame().translation, TPoint3d({1, 0, 0}));
    EXPECT_EQ(room->GetBoundaryData(), enclosure->GetBoundaryData());
    // While data is set, the fixed-size flag is on the room and not on the enclosure; clearing the
    // data sets it on the enclosure.
    EXPECT_TRUE(room->HasFlags(kNodeSizeFixed));
    EXPECT_FALSE(enclosure->HasFlags(kNodeSizeFixed));

    room->SetBoundaryData(nullptr);
    EXPECT_EQ(room->GetBoundaryData(), nullptr);
    EXPECT_TRUE(enclosure->HasFlags(kNodeSizeFixed));
}

// ---- Dialogs --------------------------------------------------------------------------------

TEST_F(Room, OnlyTheDocumentsOwnRoomOpensItsDialogsAndItsPartsOpenThem)
{
    int shown = 0;
    CUiOperations::Register(RUNTIME_CLASS(CPackageObj), EUiOperation::EditProps,
                            [&](CObject&, const TUiArgs&) { return TUiResult{true, ++shown == 1 ? 1 : 0}; });
    const auto room = MakeRoom({4, 3, 2.5});
    const auto other = MakeRoom({1, 1, 1});
    CActiveDoc doc;
    doc.SetPackageRoot(room.Get());
    CESideObj* side = room->GetEnclosure()->GetSide(2, 1);
    EXPECT_TRUE(side->HasEditableProps());
    EXPECT_TRUE(side->EditProps(&doc, nullptr));  // OK
    EXPECT_FALSE(room->GetEnclosure()->EditProps(&doc, nullptr)); // Cancel
    // This room is not the document's root, so the handler is not called and the count stays at 2.
    EXPECT_FALSE(other->EditProps(&doc, nullptr));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(other->CreatePropsDialog(&doc, nullptr), nullptr);
    EXPECT_FALSE(room->GetInterior()->HasEditableProps());
    // A side that stands outside a room has no package to pass the request to.
    EXPECT_FALSE(CESideObj().HasEditableProps());
}

// With the kinds' own classes, each new side keeps every kind's default properties of its own;
// values edited under a kind survive a switch, a copy and the archive.
TEST(RoomWithKinds, SidesKeepEachKindsDefaultsThroughSwitchesCopiesAndTheArchive)
{
    RegisterTestObjectGrid();
    const auto room = fx::MakeRef<CPackageObj>();
    room->CreateRoom({4, 3, 2.5});
    const CEnclosureObj* enclosure = room->GetEnclosure();
    for (int index = 0; index < 6; ++index) {
        const CESideObj* side = enclosure->GetSide(index / 2, index % 2);
        ASSERT_NE(side, nullptr) << index;
        for (int i = 0; i < 6; ++i) {
            const int32_t kind = CESideObj::kKeptKinds[i];
            const CModelProps* kept = side->GetKeptSet(i);
            ASSERT_NE(kept, nullptr) << index << " " << kind;
            ASSERT_NE(GetModelPropsKindClass(kind), nullptr) << kind;
            EXPECT_EQ(kept->GetRuntimeClass(), GetModelPropsKindClass(kind)) << index << " " << kind;
            const fx::RefPtr<CModelProps> defaults(CreateModelProps(kind));
            EXPECT_TRUE(kept->IsEqual(*defaults)) << index << " " << kind;
            // Compared with the first side, which is skipped because it would only meet its own
            // sets.
            if (index > 0) {
                EXPECT_NE(kept, enclosure->GetSide(0, 0)->GetKeptSet(i)) << index << " " << kind;
            }
        }
        EXPECT_NE(dynamic_cast<const CProps_EWP*>(side->GetBoundaryComponent()->GetProps()), nullptr) << index;
    }

    CESideObj* side = enclosure->GetSide(1, 1);
    auto* wall = dynamic_cast<CProps_EWP*>(side->GetKeptSet(0));
    ASSERT_NE(wall, nullptr);
    // Edited through the kept set, whereas the vent below is edited through the component. Both
    // ways must reach the same objects.
    wall->SetHeatTransferCoefficient(12.5);
    side->SetBoundaryKind(8);
    auto* vent = dynamic_cast<CProps_EVT*>(side->GetBoundaryComponent()->GetProps());
    ASSERT_NE(vent, nullptr);
    ASSERT_TRUE(vent->SetThickness(0.004));
    // Run on the original, the copy and the tree read back, so all three meet the same conditions.
    // An ASSERT in here leaves only the lambda, not the test.
    const auto expectEdited = [](const CESideObj& s) {
        EXPECT_EQ(s.GetBoundaryKind(), 8);
        // Cloning and reading must also restore the sharing between component and kept set; equal
        // values in two separate objects would fail.
        EXPECT_EQ(s.GetBoundaryComponent()->GetProps(), s.GetKeptSet(1));
        const auto* w = dynamic_cast<const CProps_EWP*>(s.GetKeptSet(0));
        const auto* v = dynamic_cast<const CProps_EVT*>(s.GetKeptSet(1));
        ASSERT_TRUE(w && v);
        EXPECT_EQ(w->GetHeatTransferCoefficient(), 12.5);
        EXPECT_EQ(v->GetThickness(), 0.004);
        for (int i = 2; i < 6; ++i) {
            const fx::RefPtr<CModelProps> defaults(CreateModelProps(CESideObj::kKeptKinds[i]));
            EXPECT_TRUE(s.GetKeptSet(i)->IsEqual(*defaults)) << i;
        }
    };
    expectEdited(*side);

    const fx::RefPtr<CNodeObj> copy(room->Clone());
    ASSERT_NE(copy->AsPackageObj(), nullptr);
    const CESideObj* copySide = copy->AsPackageObj()->GetEnclosure()->GetSide(1, 1);
    expectEdited(*copySide);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(copySide->GetKeptSet(i), side->GetKeptSet(i)) << i;
    }

    // Writes the room as an object with its class, so that the reader can create the right type
    // from the archive alone.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(room.Get()); });
    fx::RefPtr<CNodeObj> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Store(ReadObjectOf<CNodeObj>(ar)); });
    ASSERT_NE(read->AsPackageObj(), nullptr);
    EXPECT_TRUE(NodeTreesEqual(read.Get(), room.Get()));
    expectEdited(*read->AsPackageObj()->GetEnclosure()->GetSide(1, 1));
    side->SetBoundaryKind(7);
    EXPECT_EQ(side->GetBoundaryComponent()->GetProps(), wall);
}

} // namespace
