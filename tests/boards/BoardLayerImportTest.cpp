// Layers added to a board from the record of the drawing-layer import: entered layers for drawings
// that cover their rectangle, imported ones with their traces in metres otherwise, the inverted
// share, and nothing without a metal or for a share that is no number.
#include "boards/BoardLayerImport.h"
#include "boards/NewPcbObj.h"

#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

int MillimetreUnit(const CUnitsTable& units)
{
    const CUnitsQuantity* length = units.GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (units.ToSIInUnit(CUnitsTable::qLength, i, 1.0) == 0.001)
            return i;
    return -1;
}

} // namespace

TEST(BoardLayerImport, DrawingLayersBecomeLayersOnTopOfTheStack)
{
    CUnitsTable units;
    units.LoadDefaults();
    TBoardLayerImport record;
    record.metalIndex = 1;
    record.thickness = 7e-5;
    record.orientation = 2;
    record.drawingUnit = MillimetreUnit(units);
    ASSERT_GE(record.drawingUnit, 0);
    record.layers = {
        {"Full", 100.0, {{0, 0, 10, 0, 5}}, {0, 0, 10, 1}},
        {"Traces", 30.0, {{0, 0, 10, 0, 5}, {0, 5, 10, 5, 2}}, {0, 0, 10, 20}},
        {"Unreadable", std::numeric_limits<double>::quiet_NaN(), {}, {}},
    };
    for (bool inverted : {false, true}) {
        const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        record.inverted = inverted;
        ASSERT_EQ(AddImportedLayers(*board, record, units), 2);
        ASSERT_EQ(board->GetLayerCount(), 6);
        const CNewPcbLayer& full = *board->GetLayer(4);
        EXPECT_EQ(full.name, "Full");
        EXPECT_EQ(full.kind, CNewPcbLayer::kEntered);
        EXPECT_EQ(full.metalPercent, inverted ? 0.0 : 100.0);
        EXPECT_EQ(full.GetEntityCount(), 0);
        EXPECT_EQ(full.thickness, 7e-5);
        EXPECT_EQ(full.metalConductivity, 83.0);
        EXPECT_NEAR(full.offset, 1.02e-4, 1e-18);
        const CNewPcbLayer& traces = *board->GetLayer(5);
        EXPECT_EQ(traces.kind, CNewPcbLayer::kImported);
        EXPECT_EQ(traces.metalPercent, inverted ? 70.0 : 30.0);
        EXPECT_EQ(traces.inverted, inverted ? 1 : 0);
        EXPECT_NEAR(traces.offset, 1.02e-4 + 7e-5, 1e-18);
        ASSERT_EQ(traces.GetEntityCount(), 2);
        // Half a turn within the bounds 0-10 x 0-20 mm: (0, 5) lands at (10, 15) mm.
        const auto* line = static_cast<const CNewPcbLayerEntity_Line*>(traces.GetEntity(1));
        EXPECT_FLOAT_EQ(line->x1, 0.01f);
        EXPECT_FLOAT_EQ(line->y1, 0.015f);
        EXPECT_FLOAT_EQ(line->x2, 0.0f);
        EXPECT_FLOAT_EQ(line->area, 2e-6f);
    }

    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    record.metalIndex = -1;
    EXPECT_EQ(AddImportedLayers(*board, record, units), 0);
    EXPECT_EQ(board->GetLayerCount(), 4);
}
