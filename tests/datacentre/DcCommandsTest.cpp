// The Data Center toolbar's four commands through the document: each places its unit at its
// level in the room, a tile lands on the tile grid, and Undo takes the unit away again.
#include "DcTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/DocHistory.h"
#include "model/tree/NodeTree.h"
#include "parametric/HollowBoxObj.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

// Drives the insert commands through the document and puts questions about equipment to the
// service classes directly. The table-driven test builds a new project for each command, so
// neither the undo history nor the remembered frame carries over to the next row. The later tests
// reach services in two ways: one builds CDatacentreDocServices itself, the others fetch an
// instance from a static slot, which must have been filled before they run.
TEST(DcCommands, EachCommandPlacesItsUnitAtItsLevelAndUndoRemovesIt)
{
    struct
    {
        uint32_t command;
        const CRuntimeClass* cls;
        double bottom; // in the room
    } const cases[] = {
        {ID_INSERT_CRAC, RUNTIME_CLASS(CCRAC), 0.3048},
        {ID_INSERT_COOLING_DEVICE, RUNTIME_CLASS(CCoolDevice), 0.3048},
        {ID_INSERT_RACK, RUNTIME_CLASS(CRack), 0.3048},
        {ID_INSERT_TILE, RUNTIME_CLASS(CTile), 0.3048},
    };
    for (const auto& k : cases) {
        CActiveProject project{{6, 3, 6}};
        ASSERT_TRUE(project.doc.CanInsertObject(k.command)) << k.command;
        const int32_t before = project.Interior()->GetChildCount();
        // The remembered frame is off the tile grid in x and z, and its height of 1.0 is not the
        // expected 0.3048, so a command that copied it unchanged would fail the checks below.
        NodeFrame remembered;
        remembered.translation = {1.9, 1.0, 2.1};
        project.doc.GetDocHistory()->SetPackageFrame(remembered);
        project.doc.OnInsertObject(k.command);
        CNodeObj* unit = project.doc.GetCurrentNode();
        ASSERT_TRUE(unit && unit->IsKindOf(k.cls)) << k.command;
        EXPECT_EQ(project.Interior()->GetChildCount(), before + 1);
        NodeFrame inRoom;
        ASSERT_TRUE(GetNodeFrameInAncestor(inRoom, unit, project.doc.GetPackageRoot()));
        EXPECT_NEAR(inRoom.translation.y, k.bottom, 1e-9) << k.command;
        EXPECT_GT(unit->AsGroupObj()->GetChildCount(), 0) << k.command;
        // std::remainder measures to the nearest multiple, so a position a rounding error below 3
        // * 0.6096 = 1.8288 gives a tiny negative number, where fmod would give almost 0.6096.
        if (k.cls == RUNTIME_CLASS(CTile)) {
            // On the tile grid of the room's 0.6096 m tiles.
            EXPECT_NEAR(std::remainder(inRoom.translation.x, 0.6096), 0.0, 1e-9);
            EXPECT_NEAR(std::remainder(inRoom.translation.z, 0.6096), 0.0, 1e-9);
        }
        ASSERT_TRUE(project.doc.CanUndo());
        project.doc.OnEditUndo();
        EXPECT_EQ(project.Interior()->GetChildCount(), before) << k.command;
    }
}

TEST(DcCommands, OnlyTheFourCommandsAreAnsweredHereAndEquipmentStandsByItsMountLevel)
{
    CDatacentreDocServices services(nullptr);
    for (uint32_t id : {33037u, 33038u, 33040u, 33042u}) {
        EXPECT_TRUE(services.CanCreate(id)) << id;
    }
    // 33039 lies between accepted ids, so a plain range test in CanCreate would fail here.
    EXPECT_FALSE(services.CanCreate(33039));
    CCoolDevice hung;
    // Only the type is set, without ApplyModelPreset, so the placement has to follow from
    // ModelType alone.
    hung.LayoutForWriteAs<CCoolDeviceLayout>()->ModelType = 14;
    CTile ceilingTile;
    ceilingTile.LayoutForWriteAs<CTileLayout>()->Placement = CTileLayout::kCeiling;
    CGroupObj plain;
    EXPECT_EQ(services.GetEquipmentPlacement(hung), 2);
    EXPECT_EQ(services.GetEquipmentPlacement(ceilingTile), 1);
    EXPECT_EQ(services.GetEquipmentPlacement(CRack()), 0);
    EXPECT_EQ(services.GetEquipmentPlacement(plain), -1);
    // This tile is set to the ceiling and still counts, so the answer does not hinge on a floor
    // placement.
    EXPECT_TRUE(services.IsFloorTile(ceilingTile));
    EXPECT_FALSE(services.IsFloorTile(plain));
}

TEST(DcRoomValues, TheModelTreeExportReadsTheRoomAndARacksMaximumInletTemperature)
{
    const IDataCentreRoomValues* values = TServiceSlot<IDataCentreRoomValues>::Get();
    ASSERT_TRUE(values);
    CRoomSettings room;
    room.RaisedFloorHeight = 0.4;
    room.TileSize = 0.5;
    room.DropCeilingHeight = 2.5;
    // The three settings differ, so a mixed-up getter shows, and they are compared exactly because
    // the values should pass through without conversion.
    EXPECT_EQ(values->RaisedFloorHeight(&room), 0.4);
    EXPECT_EQ(values->TileSize(&room), 0.5);
    EXPECT_EQ(values->DropCeilingHeight(&room), 2.5);
    CRack rack;
    rack.LayoutForWriteAs<CRackLayout>()->MaxInletTemperature = 300.5;
    double temperature = 0.0;
    ASSERT_TRUE(values->GetRackMaxTemperature(&rack, temperature));
    EXPECT_EQ(temperature, 300.5);
    CTile tile;
    EXPECT_FALSE(values->GetRackMaxTemperature(&tile, temperature));
}

TEST(DcCommands, TheEquipmentServicesPassTheParametricObjectsQuestionsOn)
{
    // Installed in front of the parametric services, as the program does: questions about other
    // objects' layouts must still reach the services that answer them.
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    // A dynamic_cast of null gives null, so this also stops the test on an empty slot before
    // services is dereferenced.
    ASSERT_NE(dynamic_cast<CDatacentreDocServices*>(services), nullptr);
    CHollowBoxObj box;
    ASSERT_TRUE(box.HasLiveLayout());
    EXPECT_TRUE(services->HasLiveLayout(box));
    EXPECT_EQ(services->GetLayoutClass(box), box.GetLayout()->GetRuntimeClass());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(services->IsSizeEditable(box, axis), box.IsSizeEditable(axis)) << axis;
    }
}
