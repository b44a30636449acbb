// The room settings applied to a project: the raised floor and drop ceiling as plates or leaky
// resistances with their fixed ids, the contents following a new floor height, applying twice,
// turning the floor off, the equipment walk, and a new project's floor with nothing to undo.
#include "DcTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/DataCentreNodeIds.h"
#include "datacentre/RoomSettings.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Each test gets its own fixture and so a new project in a 6 x 3 x 6 room. The usual course is to
// change Room(), call Apply with the floor height that held before, and look at the tree.
class RoomApply : public ::testing::Test
{
protected:
    CRoomSettings& Room() { return *dynamic_cast<CRoomSettings*>(project.doc.GetRoomSettings()); }
    CGroupObj& Root() { return *project.Interior(); }
    // Floor and ceiling are found by their fixed ids at every call, so a test sees the node that
    // is in the tree after the latest Apply, or null when there is none.
    CNodeObj* Floor() { return project.doc.FindNodeByGuid(CDataCentreNodeIds::Instance().GetRaisedFloorNodeId()); }
    CNodeObj* Ceiling() { return project.doc.FindNodeByGuid(CDataCentreNodeIds::Instance().GetDropCeilingNodeId()); }
    // The contents move by the new floor height less the previous one, so passing the current
    // height leaves them where they are. The tests expect 1 as the result.
    int32_t Apply(double previous) { return ApplyRoomSettings(Room(), 6, 3, 6, previous); }
    // The block's y is its height in the room, which shows how far Apply moved the contents. The
    // returned pointer outlives the local reference because the block is now a child of the root.
    CCompObj* AddBlock(double y)
    {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 1);
        block->SetName("Block");
        block->GetFrame().translation = {1, y, 1};
        Root().AddChild(block);
        return block.Get();
    }

    CActiveProject project{{6, 3, 6}};
};

} // namespace

TEST_F(RoomApply, ANewProjectHasItsFloorAsItsFirstChildAndNothingToUndo)
{
    CNodeObj* floor = Floor();
    ASSERT_TRUE(floor);
    EXPECT_EQ(Root().GetChildAt(0), floor);
    EXPECT_EQ(floor->GetName(), "Floor");
    EXPECT_NEAR(floor->GetFrame().translation.y, 0.3048, 1e-15);
    EXPECT_FALSE(Ceiling());
    EXPECT_FALSE(project.doc.CanUndo());
    EXPECT_FALSE(project.doc.IsModified());
    // The root carries this flag while there is a raised floor; turning the floor off clears it.
    EXPECT_TRUE(Root().HasFlags(0x800));
    // The default leakage of 0.2 %: a porous resistance of r = 0.002.
    const auto* ppr = dynamic_cast<const CProps_PPR*>(floor->AsCompObj()->GetProps());
    ASSERT_TRUE(ppr);
    EXPECT_EQ(ppr->GetResistanceType(), CProps_PPR::kCustom);
    EXPECT_NEAR(ppr->GetCustomOpenRatio(), 0.002, 1e-15);
    // With r = 0.002 and a thickness of 0.05 the resistance is 2.8 / (0.000004 * 0.05) = 14000000.
    EXPECT_NEAR(ppr->GetInertialResistance(), 14000000, 1e-3);
    EXPECT_NEAR(ppr->GetThickness(), 0.05, 1e-15);
    TBox3d box;
    floor->GetBox(box, floor->GetFrame());
    EXPECT_NEAR(box.Max(0), 6, 1e-12);
    EXPECT_NEAR(box.Max(2), 6, 1e-12);
}

// The limit itself still leaks: 0.01 percent becomes a resistance with an open ratio of 0.0001,
// while 0.009, zero and NaN give a solid plate.
TEST_F(RoomApply, LeakagesBelowAHundredthOfAPercentArePlates)
{
    struct
    {
        double leakage;
        int32_t kind;
        double ratio;
    } const cases[] = {{0.009, kKindPLT, 0}, {0.01, kKindPPR, 0.0001}, {0, kKindPLT, 0}, {NAN, kKindPLT, 0}};
    for (const auto& k : cases) {
        Room().FloorLeakage = k.leakage;
        ASSERT_EQ(Apply(Room().RaisedFloorHeight), 1);
        const CCompObj* floor = Floor()->AsCompObj();
        EXPECT_EQ(floor->GetProps()->GetKindIndex(), k.kind) << k.leakage;
        // A plate has no open ratio, so the ratio is compared only where the floor is a
        // resistance.
        if (const auto* ppr = dynamic_cast<const CProps_PPR*>(floor->GetProps())) {
            EXPECT_NEAR(ppr->GetCustomOpenRatio(), k.ratio, 1e-15);
        }
    }
}

// The floor goes from 0.3048 to 0.6096, so the block rises by the difference, from 0.5 to 0.8048,
// and keeps its height above the floor.
TEST_F(RoomApply, ANewFloorHeightLiftsTheRoomAndTheFloor)
{
    CCompObj* block = AddBlock(0.5);
    Room().RaisedFloorHeight = 0.6096;
    ASSERT_EQ(Apply(0.3048), 1);
    EXPECT_NEAR(block->GetFrame().translation.y, 0.5 + 0.3048, 1e-12);
    EXPECT_NEAR(Floor()->GetFrame().translation.y, 0.6096, 1e-12);
}

TEST_F(RoomApply, ApplyingTwiceGivesTheSameTreeAndKeepsTheFloorsFlags)
{
    // Hiding the floor is a lasting choice and must survive Apply, whereas the two selection flags
    // set with it are not carried over as a pair.
    Floor()->ModifyFlags(kNodeHidden | kNodeCurrent | kNodeMultiSelected, 0);
    ASSERT_EQ(Apply(0.3048), 1);
    const QString first = ChildNames(Root());
    ASSERT_EQ(Apply(0.3048), 1);
    EXPECT_EQ(ChildNames(Root()), first);
    // The second Apply must take the place of the first one's floor; a count of 2 would mean that
    // floors pile up.
    EXPECT_EQ(Root().GetChildCount(), 1);
    EXPECT_TRUE(Floor()->HasFlags(kNodeHidden));
    EXPECT_FALSE(Floor()->HasFlags(kNodeCurrent | kNodeMultiSelected));
}

TEST_F(RoomApply, TurningTheFloorOffRemovesItAndLowersTheRoom)
{
    CCompObj* block = AddBlock(1.0);
    Room().HasRaisedFloor = 0;
    // The height is set to zero along with the switch, so the room drops by the full 0.3048 and
    // the block ends at 0.6952.
    Room().RaisedFloorHeight = 0;
    ASSERT_EQ(Apply(0.3048), 1);
    EXPECT_FALSE(Floor());
    EXPECT_FALSE(Root().HasFlags(0x800));
    EXPECT_NEAR(block->GetFrame().translation.y, 1.0 - 0.3048, 1e-12);
}

TEST_F(RoomApply, ADropCeilingLiesAtItsHeightAboveTheFloorAfterIt)
{
    Room().HasDropCeiling = 1;
    Room().CeilingLeakage = 1;
    ASSERT_EQ(Apply(0.3048), 1);
    ASSERT_TRUE(Ceiling());
    EXPECT_EQ(Root().GetChildAt(1), Ceiling());
    EXPECT_EQ(Ceiling()->GetName(), "Ceiling");
    // The ceiling height is measured from the raised floor, not from the slab: 2.4384 + 0.3048 =
    // 2.7432, still below the room's 3.
    EXPECT_NEAR(Ceiling()->GetFrame().translation.y, 2.4384 + 0.3048, 1e-12);
    EXPECT_TRUE(Floor()->HasFlags(0x800));
    const auto* ppr = dynamic_cast<const CProps_PPR*>(Ceiling()->AsCompObj()->GetProps());
    ASSERT_TRUE(ppr);
    // One percent gives r = 0.01. The last divisor is 0.01 here, where the floor has 0.05, so the
    // result is 2.8 / 0.0001 / 0.01 = 28000000 / 10 = 2800000.
    EXPECT_NEAR(ppr->GetInertialResistance(), 2.8 / (0.01 * 0.01) / 0.01, 1e-6);

    // Without the raised floor the ceiling comes first.
    Room().HasRaisedFloor = 0;
    ASSERT_EQ(Apply(Room().RaisedFloorHeight), 1);
    EXPECT_EQ(Root().GetChildAt(0), Ceiling());
}

// The unit has to be in the tree for the walk to reach it. The test does not rebuild it after
// Apply, so finding Duct-4 shows that Apply did.
TEST_F(RoomApply, TheWalkSwitchesEveryCracsReturnDuctAndRebuildsIt)
{
    fx::RefPtr<CCRAC> crac(new CCRAC);
    crac->GetFrame().translation.y = 0.3048;
    Root().AddChild(crac);
    crac->Rebuild();
    Room().HasDropCeiling = 1;
    Room().CreateReturnDucts = 1;
    ASSERT_EQ(Apply(0.3048), 1);
    EXPECT_TRUE(crac->GetCRACLayout()->DuctAuto);
    EXPECT_NEAR(crac->GetCRACLayout()->DuctHeight, 0.5084, 1e-12);
    EXPECT_TRUE(crac->FindChildByName("Duct-4"));

    // Switching the setting off must also clear DuctAuto in units that an earlier Apply had
    // switched on.
    Room().CreateReturnDucts = 0;
    ASSERT_EQ(Apply(0.3048), 1);
    EXPECT_FALSE(crac->GetCRACLayout()->DuctAuto);
}
