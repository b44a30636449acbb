// Moving a group's origin to its box's corner (Reset Origin, Align) leaves a grid zone's user
// lines where they were among the objects.
#include "EditingTestSupport.h"

#include "document/GroupOrigin.h"
#include "ZoneGridDouble.h"

using namespace fxtest;

namespace {

using GroupOrigin = EditingTest;

} // namespace

TEST_F(GroupOrigin, ResetOriginShiftsAZonesUserLinesBackByTheOriginsMove)
{
    CGroupObj* zone = AddGroup(Interior(), "zone", kNodeGridZone);
    auto* grid = new CZoneGridDouble;
    zone->SetObjectGrid(grid);
    AddComp(zone, kKindSBL, "b", {0.2, 0.3, 0.4});
    Select(zone);
    Run(32801);
    EXPECT_EQ(zone->GetFrame().translation, (TPoint3d{0.2, 0.3, 0.4}));
    ASSERT_EQ(grid->shifts.size(), 1u);
    EXPECT_EQ(grid->shifts[0], (TPoint3d{-0.2, -0.3, -0.4}));
    // At the corner already: nothing moves, nothing is modified, the lines stay.
    doc.SetModifiedFlag(false);
    Run(32801);
    EXPECT_EQ(grid->shifts.size(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(GroupOrigin, AGroupWithoutContentsKeepsItsOrigin)
{
    CGroupObj* group = AddGroup(Interior(), "empty");
    group->GetFrame().translation = {1, 1, 1};
    EXPECT_FALSE(MoveGroupOriginToBoxCorner(*group));
    EXPECT_EQ(group->GetFrame().translation, (TPoint3d{1, 1, 1}));
}
