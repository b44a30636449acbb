// New objects inside the room: data-centre equipment stands where its placement kind asks, floor
// tiles land on the tile grid, arrays and heat sinks start at the origin, boards stand on edge and
// a resistor model's resistor takes the user's name.
#include "EditingTestSupport.h"
#include "ObjectServicesDouble.h"

#include "document/DocEditScope.h"
#include "datacentre/RoomSettings.h"
#include "document/DocHistory.h"

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdRack = 33040;
constexpr uint32_t kCmdCrac = 33037;
constexpr uint32_t kCmdCoolingDevice = 33038;
constexpr uint32_t kCmdTile = 33042;
constexpr uint32_t kCmdComponentsArray = 32836;
constexpr uint32_t kCmdResistorModel = 32965;

class RoomPlacement : public EditingTest
{
protected:
    RoomPlacement()
    {
        Package()->SetSize(10, 3, 10);
        doc.SetRoomSettings(new CRoomSettings(&doc));
        objects.room = {0.6, true, 0.3, true, 2.4};
        objects.AddBlock(kCmdRack, {0.6, 2.0, 1.0}, {.placement = 0});
        objects.AddBlock(kCmdCrac, {1.0, 0.5, 1.0}, {.placement = 1});
        objects.AddBlock(kCmdCoolingDevice, {0.8, 0.4, 0.6}, {.placement = 2});
        objects.AddBlock(kCmdTile, {0.6, 0.01, 0.6}, {.placement = 0, .tile = true});
        objects.AddBlock(kCmdComponentsArray, {0.2, 0.2, 0.2}, {.startsAtOrigin = true});
    }
    CNodeObj* Create(uint32_t id)
    {
        EXPECT_TRUE(State(id).enabled) << id;
        Run(id);
        return doc.GetCurrentNode();
    }
    // The remembered frame inside the package, turned a quarter about x, and whether the object
    // placed last was equipment.
    void RememberTurnedFrame(bool dataCentre)
    {
        NodeFrame turned;
        turned.translation = {2.0, 0.0, 3.0};
        turned.map = QuarterTurnMap(0, 1);
        doc.GetDocHistory()->SetPackageFrame(turned);
        doc.GetDocHistory()->SetDataCentre(dataCentre);
    }

    CObjectServicesDouble objects;
};

} // namespace

TEST_F(RoomPlacement, EquipmentStandsOnTheFloorAtTheCeilingOrBelowItUpright)
{
    struct
    {
        const char* name;
        TDocRoomLevels room;
        uint32_t command;
        double y;
    } cases[] = {
        {"on the raised floor", {0.6, true, 0.3, true, 2.4}, kCmdRack, 0.3},
        {"on the floor without a raised one", {0.6, false, 0.3, true, 2.4}, kCmdRack, 0.0},
        {"at the drop ceiling, above the raised floor", {0.6, true, 0.3, true, 2.4}, kCmdCrac, 2.7},
        {"at the drop ceiling without a raised floor", {0.6, false, 0.3, true, 2.4}, kCmdCrac, 2.4},
        {"at the room's top without a drop ceiling", {0.6, true, 0.3, false, 2.4}, kCmdCrac, 3.0},
        {"hanging its height below the ceiling", {0.6, true, 0.3, true, 2.4}, kCmdCoolingDevice, 2.7 - 0.4},
        {"hanging below the room's top", {0.6, false, 0.0, false, 0.0}, kCmdCoolingDevice, 3.0 - 0.4},
    };
    for (const auto& k : cases) {
        objects.room = k.room;
        // Whatever turn the last ordinary object had, new equipment stands upright.
        RememberTurnedFrame(false);
        CNodeObj* node = Create(k.command);
        ASSERT_NE(node, nullptr) << k.name;
        EXPECT_EQ(node->GetParent(), Interior()) << k.name;
        EXPECT_DOUBLE_EQ(node->GetFrame().translation.y, k.y) << k.name;
        EXPECT_TRUE(node->GetFrame().map.IsIdentity()) << k.name;
        EXPECT_DOUBLE_EQ(node->GetFrame().translation.x, 2.0) << k.name;
    }
}

TEST_F(RoomPlacement, AfterEquipmentTheNextKeepsTheRememberedTurnAndHangsByItsUprightAxis)
{
    RememberTurnedFrame(true);
    CNodeObj* device = Create(kCmdCoolingDevice);
    ASSERT_NE(device, nullptr);
    const NodeFrame& frame = device->GetFrame();
    EXPECT_EQ(frame.map, QuarterTurnMap(0, 1));
    // Turned about x, its own z stands upright: it hangs by its depth (0.6), not its height.
    TBox3d box;
    device->GetBox(box, frame);
    EXPECT_NEAR(box.Max(1), 2.7, 1e-12);
    EXPECT_NEAR(box.Min(1), 2.7 - 0.6, 1e-12);

    // A rack on the floor, turned the same way, rests on the floor with its whole height above it.
    RememberTurnedFrame(true);
    CNodeObj* rack = Create(kCmdRack);
    rack->GetBox(box, rack->GetFrame());
    EXPECT_NEAR(box.Min(1), 0.3, 1e-12);
}

TEST_F(RoomPlacement, TilesSnapToTheTileGridUnlessTheTileSizeIsUnusable)
{
    struct
    {
        const char* name;
        double tile;
        bool snaps;
    } cases[] = {
        {"a 0.6 m tile", 0.6, true},
        {"a 0.7 m tile", 0.7, true},
        {"no tile size", 0.0, false},
        {"a negative one", -0.6, false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"so small the grid would have millions of lines", 1e-9, false},
    };
    for (const auto& k : cases) {
        objects.room.tileSize = k.tile;
        NodeFrame remembered;
        remembered.translation = {1.0, 0.0, 2.5};
        doc.GetDocHistory()->SetPackageFrame(remembered);
        CNodeObj* tile = Create(kCmdTile);
        ASSERT_NE(tile, nullptr) << k.name;
        const TPoint3d at = tile->GetFrame().translation;
        if (k.snaps) {
            EXPECT_NEAR(at.x, std::floor(1.0 / k.tile + 0.5) * k.tile, 1e-12) << k.name;
            EXPECT_NEAR(at.z, std::floor(2.5 / k.tile + 0.5) * k.tile, 1e-12) << k.name;
        } else {
            EXPECT_EQ(at.x, 1.0) << k.name;
            EXPECT_EQ(at.z, 2.5) << k.name;
        }
        EXPECT_DOUBLE_EQ(at.y, 0.3) << k.name;
    }
}

TEST_F(RoomPlacement, ArraysStartAtTheOriginAndOrdinaryObjectsWhereTheHistorySays)
{
    CNodeObj* array = Create(kCmdComponentsArray);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetFrame().translation, (TPoint3d{0, 0, 0}));
    Run(32842);
    const double t = CDocHistory::kDefaultTileSize;
    // The array advanced the remembered position by its own size.
    EXPECT_EQ(doc.GetCurrentNode()->GetFrame().translation, (TPoint3d{t + 0.2, 0, 2 * t}));
}

TEST_F(RoomPlacement, ANewBoardStandsOnEdgeAndIsNamedAsABoard)
{
    fx::RefPtr<CBoardDouble> board = fx::MakeRef<CBoardDouble>();
    NodeFrame own;
    own.map = QuarterTurnMap(1, 1);
    board->SetFrame(own);
    {
        CDocEditScope change(doc);
        ASSERT_TRUE(doc.GetDocHistory()->PrepareNewNode(board.Get(), false, QString()));
        change.CommitBeforeNotify();
    }
    EXPECT_EQ(board->GetParent(), Interior());
    EXPECT_EQ(board->GetName(), "PCB-1");
    // The remembered frame's identity axes with the standard board orientation composed on.
    const AxisMap standing{{2, 1, 0}, {-1, 1, 1}};
    EXPECT_EQ(board->GetFrame().map, standing);

    // A board that keeps its own frame (a pasted one) keeps its own turn.
    fx::RefPtr<CBoardDouble> pasted = fx::MakeRef<CBoardDouble>();
    pasted->SetName("PCB-1");
    pasted->SetFrame(own);
    {
        CDocEditScope change(doc);
        ASSERT_TRUE(doc.GetDocHistory()->PreparePastedNode(pasted.Get(), QString()));
        change.CommitBeforeNotify();
    }
    EXPECT_EQ(pasted->GetFrame().map, own.map);
    EXPECT_EQ(pasted->GetName(), "PCB-2");
}

TEST_F(RoomPlacement, APastedRackKeepsItsOwnTurn)
{
    // Identity axes are for racks placed at the remembered frame: a copied, turned rack stays turned.
    fx::RefPtr<CNodeObj> rack(objects.Create(doc, kCmdRack));
    NodeFrame own;
    own.translation = {4.0, 1.0, 4.0};
    own.map = QuarterTurnMap(1, 1);
    rack->SetFrame(own);
    doc.GetDocHistory()->SetDataCentre(false);
    {
        CDocEditScope change(doc);
        ASSERT_TRUE(doc.GetDocHistory()->PreparePastedNode(rack.Get(), QString()));
        change.CommitBeforeNotify();
    }
    EXPECT_EQ(rack->GetFrame().map, own.map);
    EXPECT_DOUBLE_EQ(rack->GetFrame().translation.y, 0.3);
    EXPECT_DOUBLE_EQ(rack->GetFrame().translation.x, 4.0);
}

TEST_F(RoomPlacement, AResistorModelsUnnamedResistorTakesTheRememberedName)
{
    struct
    {
        const char* name;
        const char* childName;
        bool resistorModel;
        const char* expected;
    } cases[] = {
        {"an unnamed resistor", "", true, "Fan-3"},
        {"a named resistor keeps its name", "R1", true, "R1"},
        {"another package leaves its child alone", "", false, ""},
    };
    for (const auto& k : cases) {
        const std::string childName = k.childName;
        objects.AddMaker(kCmdResistorModel, [childName] {
            fx::RefPtr<CGroupObj> package = fx::MakeRef<CGroupObj>();
            fx::RefPtr<CCompObj> resistor = CreateCompObj(kKindRES, kShapeBox);
            resistor->SetName(QString::fromStdString(childName));
            package->AddChild(resistor);
            return fx::RefPtr<CNodeObj>(std::move(package));
        }, {.resistorModel = k.resistorModel});
        doc.GetDocHistory()->SetName("Fan-3");
        CNodeObj* package = Create(kCmdResistorModel);
        ASSERT_NE(package, nullptr) << k.name;
        ASSERT_NE(package->AsGroupObj(), nullptr) << k.name;
        EXPECT_EQ(package->AsGroupObj()->GetChildAt(0)->GetName(), k.expected) << k.name;
    }
}
