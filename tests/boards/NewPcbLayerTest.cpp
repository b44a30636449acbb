// Board layers and their traces: the share of metal inside a rectangle, the Joule heat, traces
// turned onto the board, copies, and the archive forms against exact bytes with a table of
// damaged entity blocks.
#include "boards/NewPcbLayer.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Both sides are turned into hex text before they are compared, so a mismatch prints as readable
// bytes instead of raw binary.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// The square has an area of 1, so the metal area inside it times 100 is directly the expected
// percentage: 0.25 inside gives 25.
constexpr TRect2d kUnitSquare{0, 0, 1, 1};

std::unique_ptr<CNewPcbLayerEntity_Line> Line(float x1, float y1, float x2, float y2, float area)
{
    return std::make_unique<CNewPcbLayerEntity_Line>(x1, y1, x2, y2, area);
}

// The kind is what makes GetMetalPercent work from the traces. The percent given here comes back
// only where the traces can't be used: no entities, or a rectangle without area.
CNewPcbLayer ImportedLayer(double percent = 20.0)
{
    CNewPcbLayer layer(1363, 0, 3.5e-5, percent);
    layer.kind = CNewPcbLayer::kImported;
    return layer;
}

// A line's packed form: kind 1, then x1, x2, y1, y2 (x2 before y1), area.
Bytes PackedLine(float x1, float y1, float x2, float y2, float area)
{
    // One kind byte and five 4-byte floats make 21 bytes. The block sizes in the tests below are
    // built from this number.
    return Bytes().u8(1).f32(x1).f32(x2).f32(y1).f32(y2).f32(area);
}

// A layer of schema 5 named "L", 35 um of pure copper at 20 %, with the entity block given.
Bytes LayerWithBlock(int32_t count, int32_t size, const QByteArray& block, unsigned schema = 5)
{
    // The count and size go in as given and are never checked against the block, so that a test
    // can make them disagree. The three integers before them are kind, tracesShown and inverted;
    // the four doubles after the block are density, specific heat, offset and current. The schema
    // changes the class tag alone, not the fields.
    return Bytes()
        .newClass(schema, "CNewPcbLayer")
        .u8(1).raw("L").f64(3.5e-5).f64(398.085).f64(20.0)
        .i32(1).i32(1).i32(0)
        .i32(count).i32(size).raw(block)
        .f64(9000.784).f64(385.0217).f64(1e-4).f64(2.0);
}

std::unique_ptr<CNewPcbLayer> ReadLayer(const QByteArray& bytes)
{
    std::unique_ptr<CNewPcbLayer> layer;
    // The raw pointer goes straight into the unique_ptr, so the layer is freed when a test ends or
    // an assertion returns early.
    LoadBytes(bytes, [&](CArchive& ar) { layer.reset(ReadObjectOf<CNewPcbLayer>(ar)); });
    return layer;
}

void ReadAndDrop(CArchive& ar)
{
    // No class is asked for, so the same reader serves damaged layers and damaged entities. What
    // does load is deleted at once; this suits objects without a reference count.
    std::unique_ptr<CObject> read(ar.ReadObject(nullptr));
}

} // namespace

TEST(NewPcbLayer, MetalShareInsideARectangle)
{
    // The metal inside is the trace's width times the length of its centre line within the square.
    // For the line leaving from inside, 0.15 / 1.5 gives a width of 0.1, times 0.5 inside is 0.05,
    // so 5 %. The 9.0 traces are 3 wide: crossing gives 300 %, held at 100, while the one at y = 2
    // counts nothing although its breadth would reach the square.
    struct
    {
        const char* name;
        std::vector<CNewPcbLayerEntity_Line> lines;
        // Adds an entity that is not a line after the lines of the case. It fills the rectangle by
        // itself, even beside a trace that misses.
        bool plainEntity;
        double expected;
    } cases[] = {
        {"a line across the square covers its width times the part inside", {{-1, 0.5f, 2, 0.5f, 0.75f}}, false, 25.0},
        {"a trace wider than the square crossing it is capped", {{-1, 0.5f, 2, 0.5f, 9.0f}}, false, 100.0},
        {"a wide trace whose centre line misses adds nothing", {{-1, 2, 2, 2, 9.0f}}, false, 0.0},
        {"a line through a corner only (both hits at one point)", {{-1, 1, 1, -1, 0.5f}}, false, 0.0},
        {"a line leaving from inside", {{0.5f, 0.5f, 2, 0.5f, 0.15f}}, false, 5.0},
        {"a line entering to end inside", {{2, 0.5f, 0.5f, 0.5f, 0.15f}}, false, 5.0},
        {"a line wholly inside", {{0.25f, 0.25f, 0.75f, 0.75f, 0.03f}}, false, 3.0},
        {"lines add up", {{0.25f, 0.25f, 0.75f, 0.75f, 0.03f}, {-1, 0.5f, 2, 0.5f, 0.75f}}, false, 28.0},
        {"a plain entity covers everything", {{-1, 2, 2, 2, 9.0f}}, true, 100.0},
    };
    for (const auto& c : cases) {
        // Inversion swaps metal and gap, so each case must also give 100 minus its share: 25
        // becomes 75, and a missing trace becomes full metal.
        for (bool inverted : {false, true}) {
            CNewPcbLayer layer = ImportedLayer();
            layer.inverted = inverted ? 1 : 0;
            // AddEntity takes ownership, so each pass hands over clones and the table keeps its
            // own lines for the second pass.
            for (const auto& line : c.lines)
                layer.AddEntity(line.Clone());
            if (c.plainEntity)
                layer.AddEntity(std::make_unique<CNewPcbLayerEntity>());
            const double expected = inverted ? 100.0 - c.expected : c.expected;
            // Coordinates and areas are floats, and a value such as 0.15 is not exact in them,
            // hence the tolerance.
            EXPECT_NEAR(layer.GetMetalPercent(kUnitSquare), expected, 1e-5) << c.name << (inverted ? ", inverted" : "");
        }
    }
}

TEST(NewPcbLayer, EnteredShareStandsWithoutTracesOrArea)
{
    CNewPcbLayer entered(1363, 0, 3.5e-5, 20.0);
    // This trace would count as 100 % on an imported layer, so a result of 20 shows that the
    // traces were not consulted.
    entered.AddEntity(Line(-1, 0.5f, 2, 0.5f, 9.0f));
    entered.inverted = 1; // the drawing's inversion does not touch an entered share
    EXPECT_EQ(entered.GetMetalPercent(kUnitSquare), 20.0);

    // An imported layer without entities falls back to its stored percentage instead of reporting
    // 0.
    CNewPcbLayer empty = ImportedLayer(35.0);
    EXPECT_EQ(empty.GetMetalPercent(kUnitSquare), 35.0);

    CNewPcbLayer imported = ImportedLayer(35.0);
    imported.AddEntity(Line(-1, 0.5f, 2, 0.5f, 9.0f));
    // The rectangles have no width, no height and a reversed x range. A share of such an area has
    // no meaning, so each returns the stored 35 although a trace is there.
    for (const TRect2d& flat : {TRect2d{0, 0, 0, 1}, TRect2d{0, 0, 1, 0}, TRect2d{1, 0, 0, 1}}) {
        EXPECT_EQ(imported.GetMetalPercent(flat), 35.0);
    }
}

TEST(NewPcbLayer, ManyTracesSumAcrossThreadsToTheSerialTotal)
{
    // Enough traces for the parallel sum: 3000 traces of which every third lies inside.
    CNewPcbLayer layer = ImportedLayer();
    // Summed from the same float areas the layer receives, so float rounding is equal on both
    // sides and the tolerance can be as tight as 1e-9.
    double inside = 0.0;
    for (int i = 0; i < 3000; ++i) {
        // Two of every three traces fall inside, 2000 in all. The areas repeat every 7 traces and
        // the rows every 3, so both rows get all the sizes. The total comes to about 80 %, which
        // stays below the limit of 100 that would hide a trace counted twice.
        const float y = static_cast<float>(i % 3) * 0.75f + 0.1f; // 0.1 and 0.85 inside, 1.6 outside
        const float area = 1e-4f * static_cast<float>(1 + i % 7);
        layer.AddEntity(Line(0.2f, y, 0.8f, y, area));
        if (y < 1.0f)
            inside += area;
    }
    EXPECT_NEAR(layer.GetMetalPercent(kUnitSquare), 100.0 * inside, 1e-9);
}

TEST(NewPcbLayer, JouleHeatOfTheLayerCurrent)
{
    // 10 mm of 1 mm trace in 35 um copper at 1 A: 1.68e-8 x 0.01 / (0.001 x 3.5e-5) W.
    const double expected = 1.68e-8 * 0.01 / (0.001 * 3.5e-5);
    // Doubling the current gives four times the heat. Where the thickness is not positive, or an
    // input is not finite, the heat must be 0, so that no infinity or NaN reaches later sums.
    struct
    {
        const char* name;
        double current;
        double thickness;
        double heat;
    } cases[] = {
        {"one ampere", 1.0, 3.5e-5, expected},
        {"two amperes give four times", 2.0, 3.5e-5, 4 * expected},
        {"no current", 0.0, 3.5e-5, 0.0},
        {"no thickness", 1.0, 0.0, 0.0},
        {"a negative thickness", 1.0, -3.5e-5, 0.0},
        {"an endless current", std::numeric_limits<double>::infinity(), 3.5e-5, 0.0},
        {"a current not a number", std::nan(""), 3.5e-5, 0.0},
        {"a thickness not a number", 1.0, std::nan(""), 0.0},
    };
    for (const auto& c : cases) {
        CNewPcbLayer layer = ImportedLayer();
        layer.thickness = c.thickness;
        layer.current = c.current;
        // A value that no case expects. The cases that give 0 therefore prove that the heat is
        // written each time and not left as it was.
        layer.jouleHeat = 99.0;
        // The one trace that counts: 1e-5 m2 over a length of 0.01 m is 0.001 m wide, the 1 mm of
        // the formula above.
        layer.AddEntity(Line(0, 0, 0.01f, 0, 1e-5f));
        // These three must add nothing. The line without length would divide by zero when its
        // width is derived, and the one without area would divide by zero in its resistance.
        layer.AddEntity(std::make_unique<CNewPcbLayerEntity>()); // plain: skipped
        layer.AddEntity(Line(0, 0, 0, 0, 1e-5f));                // no length
        layer.AddEntity(Line(0, 0, 0.01f, 0, 0.0f));             // no width
        layer.ComputeJouleHeat();
        EXPECT_NEAR(layer.jouleHeat, c.heat, 1e-9) << c.name;
        EXPECT_TRUE(std::isfinite(layer.jouleHeat)) << c.name;
    }
    // Pins the formula to a figure worked out by hand: 1.68e-10 / 3.5e-8 = 0.0048.
    EXPECT_NEAR(expected, 0.0048, 1e-12);
}

TEST(NewPcbLayer, TraceTurnsOntoTheBoardByItsOrientation)
{
    // The millimetre is looked up by its factor to SI, so the test does not depend on the order of
    // units in the table. If none has exactly 0.001, mm stays -1 and the assertion below stops the
    // test.
    CUnitsTable units;
    units.LoadDefaults();
    int mm = -1;
    const CUnitsQuantity* length = units.GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (units.ToSIInUnit(CUnitsTable::qLength, i, 1.0) == 0.001)
            mm = i;
    ASSERT_GE(mm, 0);
    // From (10, 20) to (30, 50) mm, 40 mm2, on a drawing bounded by x 0.005-0.045, y 0.01-0.07 m.
    const TBoardTrace trace{10, 20, 30, 50, 40};
    // The bounds are in metres while the trace is in millimetres, in the order x from, x to, y
    // from, y to. The orientation is filled in for each case.
    const TBoardTracePlacement bounds{0.005, 0.045, 0.01, 0.07, 0};
    // Worked for the first point, (0.010, 0.020) m. Orientation 0 subtracts the lower bounds:
    // (0.005, 0.010). 1 gives (0.07 - y, x - 0.005) = (0.050, 0.005). 2 gives (0.045 - x, 0.07 -
    // y) = (0.035, 0.050). 3 gives (y - 0.01, 0.045 - x) = (0.010, 0.035). Outside 0 to 3 both
    // ends stay at the origin.
    struct
    {
        int orientation;
        double x1, y1, x2, y2;
    } cases[] = {
        {0, 0.005, 0.010, 0.025, 0.040},
        {1, 0.050, 0.005, 0.020, 0.025},
        {2, 0.035, 0.050, 0.015, 0.020},
        {3, 0.010, 0.035, 0.040, 0.015},
        {4, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TBoardTracePlacement placement = bounds;
        placement.orientation = c.orientation;
        const CNewPcbLayerEntity_Line line(trace, units, mm, placement);
        EXPECT_NEAR(line.x1, c.x1, 1e-7) << c.orientation;
        EXPECT_NEAR(line.y1, c.y1, 1e-7) << c.orientation;
        EXPECT_NEAR(line.x2, c.x2, 1e-7) << c.orientation;
        EXPECT_NEAR(line.y2, c.y2, 1e-7) << c.orientation;
        // The area takes the length factor twice, 40 x 0.001 x 0.001 = 4e-5 m2. It doesn't depend
        // on the orientation, so it is set even where the ends stay zero.
        EXPECT_FLOAT_EQ(line.area, 4e-5f) << c.orientation;
        EXPECT_EQ(line.GetKind(), CNewPcbLayerEntity::kLine);
    }
}

TEST(NewPcbLayer, NewLayersTakeTheMetalRowAndCopiesCloneTheTraces)
{
    const CNewPcbLayer aluminized(1364, 1, 1.7e-5, 90.0);
    EXPECT_EQ(aluminized.name, "Power or Ground");
    EXPECT_EQ(aluminized.metalConductivity, 83.0);
    EXPECT_EQ(aluminized.metalDensity, 8000.0);
    EXPECT_EQ(aluminized.metalSpecificHeat, 400.0);
    EXPECT_EQ(aluminized.kind, CNewPcbLayer::kEntered);
    EXPECT_EQ(aluminized.tracesShown, 1);
    EXPECT_EQ(aluminized.inverted, 0);
    EXPECT_EQ(aluminized.GetMetalName(), "Copper (Aluminized)");

    CNewPcbLayer layer(1363, 2, 3.4e-5, 20.0);
    EXPECT_EQ(layer.metalConductivity, 398.085);
    EXPECT_EQ(layer.GetMetalName(), "Copper (Pure)"); // the custom row has pure copper's values
    // The metal's name is found from the current values, not remembered from the constructor, so
    // changing one property is enough to lose the row.
    layer.metalConductivity = 200.0;
    EXPECT_EQ(layer.GetMetalName(), "Custom");

    layer.kind = CNewPcbLayer::kImported;
    layer.jouleHeat = 0.5;
    layer.AddEntity(Line(0, 0, 1, 0, 0.1f));
    layer.AddEntity(std::make_unique<CNewPcbLayerEntity>());
    const CNewPcbLayer copy(layer);
    EXPECT_TRUE(copy.IsSameAs(layer));
    EXPECT_EQ(copy.jouleHeat, 0.5);
    ASSERT_EQ(copy.GetEntityCount(), 2);
    // Different addresses show that the copy owns entities of its own. Shared ones would be freed
    // twice.
    EXPECT_NE(copy.GetEntity(0), layer.GetEntity(0));
    EXPECT_EQ(copy.GetEntity(0)->GetKind(), CNewPcbLayerEntity::kLine);
    EXPECT_EQ(static_cast<const CNewPcbLayerEntity_Line*>(copy.GetEntity(0))->area, 0.1f);
    EXPECT_EQ(copy.GetEntity(1)->GetKind(), CNewPcbLayerEntity::kPlain);

    // The traces are not compared; every stored field is.
    CNewPcbLayer fewer(layer);
    fewer.RemoveAllEntities();
    EXPECT_TRUE(fewer.IsSameAs(layer));
    // The comparison has no tolerance to hide this: a current of 1e-12 against zero already makes
    // the layers differ.
    fewer.current = 1e-12;
    EXPECT_FALSE(fewer.IsSameAs(layer));
}

TEST(NewPcbLayerArchive, StoresItsFieldsAndPackedTracesExactly)
{
    CNewPcbLayer layer(1363, 0, 3.5e-5, 20.0);
    layer.name = "L";
    layer.kind = CNewPcbLayer::kImported;
    layer.offset = 1e-4;
    layer.current = 2.0;
    layer.AddEntity(Line(0.25f, 0.5f, 0.75f, 1.5f, 0.125f));
    layer.AddEntity(std::make_unique<CNewPcbLayerEntity>());
    // 21 bytes for the line and a single kind byte for the plain entity give the size of 22 passed
    // below.
    const QByteArray block = Bytes().raw(PackedLine(0.25f, 0.5f, 0.75f, 1.5f, 0.125f)).u8(0);
    const QByteArray expected = LayerWithBlock(2, 22, block);
    const QByteArray stored = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
    EXPECT_BYTES(stored, expected);

    const std::unique_ptr<CNewPcbLayer> read = ReadLayer(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSameAs(layer));
    ASSERT_EQ(read->GetEntityCount(), 2);
    const auto* line = static_cast<const CNewPcbLayerEntity_Line*>(read->GetEntity(0));
    EXPECT_EQ(line->GetKind(), CNewPcbLayerEntity::kLine);
    EXPECT_EQ(line->x1, 0.25f);
    EXPECT_EQ(line->y1, 0.5f);
    EXPECT_EQ(line->x2, 0.75f);
    EXPECT_EQ(line->y2, 1.5f);
    EXPECT_EQ(line->area, 0.125f);
    EXPECT_EQ(read->GetEntity(1)->GetKind(), CNewPcbLayerEntity::kPlain);
    // Writing the layer just read must give the same bytes again. This also covers fields that the
    // checks above do not name.
    EXPECT_BYTES(StoreBytes([&](CArchive& ar) { ar.WriteObject(read.get()); }), stored);
}

TEST(NewPcbLayerArchive, OlderSchemasLoadTheirDefaults)
{
    // The part shared by all schemas. A conductivity of 83 is not pure copper's, so the cases can
    // tell whether density and specific heat follow it or take fixed defaults.
    const Bytes head = Bytes().u8(1).raw("L").f64(3.5e-5).f64(83.0).f64(40.0);
    const QByteArray line = PackedLine(0, 0, 1, 0, 0.5f);
    // Each schema extends the one before: 1 adds the kind, 2 the shown and inverted flags and the
    // entity block, 3 density and specific heat, 4 the offset. The expected columns hold the
    // default wherever the schema stores nothing.
    struct
    {
        unsigned schema;
        QByteArray rest;
        int32_t kind, shown, inverted, entities;
        double density, specificHeat, offset, current;
    } cases[] = {
        {0, {}, 0, 1, 0, 0, 9000.784, 385.0217, 0, 0},
        {1, Bytes().i32(1), 1, 1, 0, 0, 9000.784, 385.0217, 0, 0},
        // Schema 2 takes pure copper's density and specific heat whatever the conductivity.
        {2, Bytes().i32(1).i32(0).i32(1).i32(1).i32(21).raw(line), 1, 0, 1, 1, 9000.784, 385.0217, 0, 0},
        {3, Bytes().i32(1).i32(0).i32(1).i32(0).i32(0).f64(8000).f64(400), 1, 0, 1, 0, 8000, 400, 0, 0},
        {4, Bytes().i32(0).i32(1).i32(0).i32(0).i32(0).f64(8000).f64(400).f64(3e-5), 0, 1, 0, 0, 8000, 400, 3e-5, 0},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CNewPcbLayer> layer =
            ReadLayer(Bytes().newClass(c.schema, "CNewPcbLayer").raw(head).raw(c.rest));
        ASSERT_TRUE(layer) << c.schema;
        EXPECT_EQ(layer->name, "L") << c.schema;
        EXPECT_EQ(layer->thickness, 3.5e-5) << c.schema;
        EXPECT_EQ(layer->metalConductivity, 83.0) << c.schema;
        EXPECT_EQ(layer->metalPercent, 40.0) << c.schema;
        EXPECT_EQ(layer->kind, c.kind) << c.schema;
        EXPECT_EQ(layer->tracesShown, c.shown) << c.schema;
        EXPECT_EQ(layer->inverted, c.inverted) << c.schema;
        EXPECT_EQ(layer->GetEntityCount(), c.entities) << c.schema;
        EXPECT_EQ(layer->metalDensity, c.density) << c.schema;
        EXPECT_EQ(layer->metalSpecificHeat, c.specificHeat) << c.schema;
        EXPECT_EQ(layer->offset, c.offset) << c.schema;
        EXPECT_EQ(layer->current, c.current) << c.schema;
    }
}

TEST(NewPcbLayerArchive, EntityBlocksAreReadWithinTheirCounts)
{
    const QByteArray line = PackedLine(0.25f, 0.5f, 0.75f, 1.5f, 0.125f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The kinds are those left after reading, in order, so they can be fewer than the stored
    // count. In the case of 42 bytes the line with the NaN is dropped but its 21 bytes are still
    // consumed, and the second line is read from its own start.
    struct
    {
        const char* name;
        QByteArray bytes;
        std::vector<int32_t> kinds;
    } readable[] = {
        {"an unknown kind byte is a plain entity of one byte", LayerWithBlock(2, 22, Bytes().u8(7).raw(line)), {0, 1}},
        {"bytes left over are skipped", LayerWithBlock(1, 25, Bytes().raw(line).u32(0xDEADBEEF)), {1}},
        {"a line with a float not a number is dropped",
         LayerWithBlock(2, 42, Bytes().raw(PackedLine(0, nan, 1, 0, 0.5f)).raw(line)), {1}},
        {"a line with an endless area is dropped", LayerWithBlock(2, 22, Bytes().raw(PackedLine(0, 0, 1, 0, inf)).u8(0)), {0}},
        {"no entities", LayerWithBlock(0, 0, {}), {}},
    };
    for (const auto& c : readable) {
        const std::unique_ptr<CNewPcbLayer> layer = ReadLayer(c.bytes);
        ASSERT_TRUE(layer) << c.name;
        // Must stop the test on a mismatch, since the loop below indexes the layer by the expected
        // count.
        ASSERT_EQ(layer->GetEntityCount(), static_cast<int32_t>(c.kinds.size())) << c.name;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(layer->GetEntity(static_cast<int32_t>(i))->GetKind(), c.kinds[i]) << c.name;
        }
        // What follows the block is read in its place.
        EXPECT_EQ(layer->current, 2.0) << c.name;
        // One NaN or infinite float kept in a trace would spoil the whole sum, which is why such
        // lines are dropped on reading.
        EXPECT_TRUE(std::isfinite(layer->GetMetalPercent(kUnitSquare))) << c.name;
    }

    // An entity takes at least one byte, so 22 entities cannot fit in 21 bytes. Two entities in 21
    // bytes pass that bound, but the first line uses up the block. A size of 1000000 is no
    // contradiction in itself; there the archive simply ends, so the cause is endOfFile.
    const TDamagedInput damaged[] = {
        {"a negative block size", LayerWithBlock(0, -1, {}), CArchiveException::genericException},
        {"a negative entity count", LayerWithBlock(-1, 21, line), CArchiveException::genericException},
        {"more entities than bytes", LayerWithBlock(22, 21, line), CArchiveException::genericException},
        {"a line cut by the block's end", LayerWithBlock(1, 20, line.left(20)), CArchiveException::genericException},
        {"entities beyond the block", LayerWithBlock(2, 21, line), CArchiveException::genericException},
        {"a block size past the end", Bytes().newClass(5, "CNewPcbLayer").u8(1).raw("L").f64(0).f64(0).f64(0)
                                           .i32(1).i32(1).i32(0).i32(1).i32(1000000).raw(line),
         CArchiveException::endOfFile},
        {"a layer of a newer schema", LayerWithBlock(0, 0, {}, 6), CArchiveException::badSchema},
    };
    ExpectLoadCauses(damaged, ReadAndDrop);
    // A block with both entity sizes, so cuts fall inside the line, between the entities and in
    // the fields after them.
    ExpectEveryCutEndsEarly(LayerWithBlock(2, 22, Bytes().raw(line).u8(0)), ReadAndDrop);
}

TEST(NewPcbLayerArchive, AStandaloneLineCarriesItsBaseTagAndFiveFloats)
{
    const CNewPcbLayerEntity_Line line(0.25f, 0.5f, 0.75f, 1.5f, 0.125f);
    // A line stored as an object of its own has the order x1, y1, x2, y2, unlike the packed block.
    // The base class puts its own tag between the line's tag and the floats.
    const QByteArray expected = Bytes()
                                    .newClass(0, "CNewPcbLayerEntity_Line")
                                    .newClass(0, "CNewPcbLayerEntity")
                                    .f32(0.25f).f32(0.5f).f32(0.75f).f32(1.5f).f32(0.125f);
    EXPECT_BYTES(StoreBytes([&](CArchive& ar) { ar.WriteObject(&line); }), expected);

    std::unique_ptr<CNewPcbLayerEntity_Line> read;
    LoadBytes(expected, [&](CArchive& ar) { read.reset(ReadObjectOf<CNewPcbLayerEntity_Line>(ar)); });
    ASSERT_TRUE(read);
    // Tells the two orders apart: read in packed order, x2 would take the second float and be 0.5.
    EXPECT_EQ(read->x2, 0.75f);
    EXPECT_EQ(read->area, 0.125f);

    // An entity without line data has no fields at all, so its record is the class tag alone.
    const CNewPcbLayerEntity plain;
    EXPECT_BYTES(StoreBytes([&](CArchive& ar) { ar.WriteObject(&plain); }), Bytes().newClass(0, "CNewPcbLayerEntity"));

    // The newer schema must be refused at the line's own tag, and a base tag that names a layer
    // must not be accepted as the base part.
    const TDamagedInput damaged[] = {
        {"a line of a newer schema", Bytes().newClass(1, "CNewPcbLayerEntity_Line").newClass(0, "CNewPcbLayerEntity"),
         CArchiveException::badSchema},
        {"a base tag of another class", Bytes().newClass(0, "CNewPcbLayerEntity_Line").newClass(5, "CNewPcbLayer"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(damaged, ReadAndDrop);
    ExpectEveryCutEndsEarly(expected, ReadAndDrop);
}
