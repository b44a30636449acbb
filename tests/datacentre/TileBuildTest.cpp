// The tile's build: the five tile types, the damper table, closed tiles as plates, the stored
// values that make no component, and the level of the floor or ceiling it takes.
#include "DcTestSupport.h"

#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeTree.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// The layout pointer is dereferenced unchecked, so the tile must hold a CTileLayout. The same
// reference serves to set inputs before Rebuild and to read results after it.
CTileLayout& LayoutOf(CTile& tile)
{
    return *tile.LayoutForWriteAs<CTileLayout>();
}

// 25 * 0.245 + 23.7 is 29.825, and times 25 * 0.000472 = 0.0118 it gives 0.351935. The damper
// cases multiply this by their factor, so a change here moves their expectations too.
constexpr double kDefaultFlow = (25 * 0.245 + 23.7) * (25 * 0.000472);

} // namespace

TEST(TileBuild, EachTileTypeMakesItsOneComponent)
{
    struct
    {
        const char* what;
        int32_t type;
        int32_t kind; // -1 none
        // The expected upper corner of the component's box. The cutout's 0.127 is the side of a
        // square of 0.016129, the area stored in StoredValuesOfNoAreaMakeNoComponent.
        double x, z;
    } const cases[] = {
        {"solid", CTileLayout::kSolid, kKindPLT, 0.6096, 0.6096},
        {"perforated", CTileLayout::kPerforated, kKindPPR, 0.6096, 0.6096},
        {"with cutout", CTileLayout::kWithCutout, kKindCUT, 0.127, 0.127},
        {"custom", CTileLayout::kCustom, kKindPPR, 0.6096, 0.6096},
        {"missing", CTileLayout::kMissing, kKindCUT, 0.6096, 0.6096},
        {"a type from a newer file", 7, -1, 0, 0},
        {"a negative type", -1, -1, 0, 0},
    };
    for (const auto& k : cases) {
        CTile tile;
        LayoutOf(tile).TileType = k.type;
        tile.Rebuild();
        CCompObj* part = Child(tile, "Tile");
        ASSERT_EQ(part != nullptr, k.kind >= 0) << k.what;
        EXPECT_EQ(tile.GetChildCount(), k.kind >= 0 ? 1 : 0) << k.what;
        // A type without a component has nothing more to check, and the lines below would go
        // through a null pointer.
        if (!part)
            continue;
        EXPECT_EQ(part->GetProps()->GetKindIndex(), k.kind) << k.what;
        TBox3d box;
        part->GetBox(box, part->GetFrame());
        // Lying flat: x over the width, z over the depth, at y = 0.
        EXPECT_NEAR(box.Max(0), k.x, 1e-12) << k.what;
        EXPECT_NEAR(box.Max(2), k.z, 1e-12) << k.what;
        EXPECT_NEAR(box.Min(1), 0.0, 1e-12) << k.what;
        EXPECT_NEAR(box.Max(1), 0.0, 1e-12) << k.what;
    }
}

TEST(TileBuild, APerforatedTileCarriesItsFlowThroughItsResistance)
{
    // Nothing is set on the layout, so the values below are those of a newly made tile.
    CTile tile;
    tile.Rebuild();
    const CProps_PPR* ppr = PropsOf<CProps_PPR>(tile, "Tile");
    ASSERT_TRUE(ppr);
    EXPECT_EQ(ppr->GetResistanceType(), CProps_PPR::kCustomFilter);
    EXPECT_NEAR(ppr->GetCustomFilter().GetFlowRate().GetValue(), kDefaultFlow, 1e-12);
    // The velocity is taken over the whole tile face, not its open part: 0.351935 / 0.37161216 is
    // about 0.94705.
    EXPECT_NEAR(ppr->GetCustomFilter().GetApproachVelocity(), kDefaultFlow / (0.6096 * 0.6096), 1e-12);
    EXPECT_NEAR(ppr->GetCustomFilter().GetOpenRatio(), 0.249, 1e-12);
    EXPECT_NEAR(ppr->GetCustomFilter().GetPressureDrop(), 24.90889, 1e-12);
    EXPECT_NEAR(ppr->GetThickness(), 0.05, 1e-12);
    // Rebuild leaves the flow it worked out in the layout. The literal holds the formula of
    // kDefaultFlow to a plain number.
    EXPECT_NEAR(LayoutOf(tile).FlowRate, 0.351935, 1e-6);
}

TEST(TileBuild, TheDamperScalesTheFlowAndAClosedTileIsAPlate)
{
    // Factors between table points are linear. 25 lies half way from 0.462661 at 20 to the next
    // entry 0.563948, giving 0.5133045; 100 lies 20/21 of the way from 0.901288 at 80 to 0.939914,
    // giving about 0.938075. At 10, -5 and 120 the tile counts as closed.
    struct
    {
        double damper;
        double factor; // 0: the tile is closed
    } const cases[] = {
        {100, 0.901288 + (100 - 80) / 21.0 * (0.939914 - 0.901288)},
        {80, 0.901288},
        {25, 0.462661 + 0.5 * (0.563948 - 0.462661)},
        {20, 0.462661},
        {10, 0},
        {-5, 0},
        {120, 0},
    };
    for (const auto& k : cases) {
        CTile tile;
        LayoutOf(tile).HasDamper = true;
        LayoutOf(tile).DamperPercentOpen = k.damper;
        tile.Rebuild();
        EXPECT_NEAR(LayoutOf(tile).FlowRate, kDefaultFlow * k.factor, 1e-12) << k.damper;
        const int32_t kind = Child(tile, "Tile")->GetProps()->GetKindIndex();
        // A factor of 0 changes the kind of the component, not just its flow.
        EXPECT_EQ(kind, k.factor > 0 ? kKindPPR : kKindPLT) << k.damper;
    }
    // A tile 0 % open passes nothing either.
    CTile shut;
    LayoutOf(shut).PercentOpen = 0;
    shut.Rebuild();
    EXPECT_EQ(Child(shut, "Tile")->GetProps()->GetKindIndex(), kKindPLT);
}

TEST(TileBuild, StoredValuesOfNoAreaMakeNoComponent)
{
    // The first two rows spoil the width and keep a usable cutout area; the last two keep the
    // width and spoil the cutout, so each row has one cause.
    struct
    {
        const char* what;
        int32_t type;
        double width, cutout;
    } const cases[] = {
        {"a tile of no width", CTileLayout::kPerforated, 0, 0.016129},
        {"a tile not finite", CTileLayout::kSolid, NAN, 0.016129},
        {"a cutout of no area", CTileLayout::kWithCutout, 0.6096, 0},
        {"a cutout of negative area", CTileLayout::kWithCutout, 0.6096, -1},
    };
    for (const auto& k : cases) {
        CTile tile;
        LayoutOf(tile).TileType = k.type;
        LayoutOf(tile).Width = k.width;
        LayoutOf(tile).CutoutArea = k.cutout;
        tile.Rebuild();
        // No child at all, unlike a closed tile, which still builds a plate.
        EXPECT_EQ(tile.GetChildCount(), 0) << k.what;
    }
}

TEST(TileBuild, ACustomTileTakesItsFlowAndPressureDrop)
{
    CTile tile;
    LayoutOf(tile).TileType = CTileLayout::kCustom;
    LayoutOf(tile).PercentOpen = 40;
    LayoutOf(tile).PressureDrop = 12;
    tile.Rebuild();
    const CProps_PPR* ppr = PropsOf<CProps_PPR>(tile, "Tile");
    ASSERT_TRUE(ppr);
    EXPECT_NEAR(ppr->GetCustomFilter().GetFlowRate().GetValue(), 0.5403798, 1e-12);
    EXPECT_NEAR(ppr->GetCustomFilter().GetPressureDrop(), 12, 1e-12);
    EXPECT_NEAR(ppr->GetCustomFilter().GetOpenRatio(), 0.4, 1e-12);

    // The same tile is built a second time, so the perforated part of the first build has to give
    // way to the plate.
    LayoutOf(tile).TileFlow.SetValue(0);
    tile.Rebuild();
    EXPECT_EQ(Child(tile, "Tile")->GetProps()->GetKindIndex(), kKindPLT);
}

TEST(TileBuild, AStandardTileTakesTheFirstTypeItsValuesAskFor)
{
    // The values are tried in the order percent, cutout, pressure. Percent 30 wins over cutout 0.1
    // and pressure 10; with percent 0 the cutout wins; with both 0 the pressure makes a custom
    // tile. The damper of 50 is ignored in the cutout row, because that tile is not perforated.
    struct
    {
        double cutout, percent, damper, pressure;
        int32_t type;
        bool damperOn;
    } const cases[] = {
        {0.1, 30, 50, 10, CTileLayout::kPerforated, true},
        {0.1, 30, 0, 10, CTileLayout::kPerforated, false},
        {0.1, 0, 50, 10, CTileLayout::kWithCutout, false},
        {0, 0, 0, 10, CTileLayout::kCustom, false},
        {0, 0, 0, 0, CTileLayout::kPerforated, false},
    };
    for (const auto& k : cases) {
        CTile tile;
        SetupStandardTile(tile, "T", k.cutout, k.percent, k.damper, k.pressure);
        EXPECT_EQ(tile.GetName(), "T");
        EXPECT_EQ(LayoutOf(tile).TileType, k.type);
        EXPECT_EQ(LayoutOf(tile).HasDamper, k.damperOn);
        if (k.type == CTileLayout::kCustom) {
            EXPECT_EQ(LayoutOf(tile).TileFlow.GetValue(), 0.32);
            // The pressure passed in is 10, so it is not stored as given.
            EXPECT_NEAR(LayoutOf(tile).PressureDrop, 6, 1e-12);
        }
    }
}

TEST(TileBuild, ATileMovesToTheFloorOrCeilingLevelOfTheRoom)
{
    struct
    {
        const char* what;
        bool raised, dropped;
        int32_t placement;
        // 1.0 is the height the tile starts at, so a row expecting it says the tile is not moved.
        double y;
    } const cases[] = {
        {"on a raised floor", true, false, CTileLayout::kFloor, 0.3048},
        {"on a floor that is not raised", false, false, CTileLayout::kFloor, 1.0},
        {"in a drop ceiling", true, true, CTileLayout::kCeiling, 2.7432},
        {"in a ceiling that is not dropped", true, false, CTileLayout::kCeiling, 1.0},
    };
    for (const auto& k : cases) {
        CActiveProject project;
        auto* room = dynamic_cast<CRoomSettings*>(project.doc.GetRoomSettings());
        ASSERT_TRUE(room);
        room->HasRaisedFloor = k.raised;
        room->HasDropCeiling = k.dropped;
        fx::RefPtr<CTile> tile(new CTile);
        LayoutOf(*tile).Placement = k.placement;
        tile->GetFrame().translation.y = 1.0;
        // The tile joins the room before Rebuild, since the level it moves to is the room's.
        project.Interior()->AddChild(tile);
        tile->Rebuild();
        NodeFrame inRoom;
        // The height is compared in the package root's frame, because the tile's own frame is
        // relative to its parent.
        ASSERT_TRUE(GetNodeFrameInAncestor(inRoom, tile.Get(), project.doc.GetPackageRoot()));
        EXPECT_NEAR(inRoom.translation.y, k.y, 1e-12) << k.what;
        EXPECT_EQ(tile->GetMountLevel(), k.placement);
    }
}

TEST(TileBuild, ANewTileTakesTheRoomsUsableTileSize)
{
    struct
    {
        // 1e-9 is above 0 and still refused, so the test for a usable size is more than a sign
        // check.
        double roomTile, expected;
    } const cases[] = {{0.5, 0.5}, {0, 0.6096}, {-1, 0.6096}, {1e-9, 0.6096}};
    for (const auto& k : cases) {
        CActiveProject project;
        dynamic_cast<CRoomSettings*>(project.doc.GetRoomSettings())->TileSize = k.roomTile;
        // The tile is made after the room's size is set: a new layout takes the size at
        // construction, without a Rebuild.
        CTile tile;
        EXPECT_EQ(LayoutOf(tile).Width, k.expected) << k.roomTile;
        EXPECT_EQ(LayoutOf(tile).Depth, k.expected) << k.roomTile;
    }
    // Without an active document.
    CTile alone;
    EXPECT_EQ(LayoutOf(alone).Width, 0.6096);
}
