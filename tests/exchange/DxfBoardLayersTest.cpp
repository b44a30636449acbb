// Copper drawings read for the layered board: the traces each entity gives, the layer colours,
// the covered share on counted rasters, bounded inserts, and damaged drawings told with the line.
#include "exchange/DxfBoardLayers.h"

#include "common/RandomDamage.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each pair gives two lines, the code and then its value, so n pairs take 2n lines. The tests of
// damaged drawings work out their expected line from that, and a change to this layout would move
// those numbers.
std::string Pairs(std::initializer_list<std::pair<int, std::string>> pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

// The section is closed but no EOF follows, so the caller can put further sections behind it.
// Colours are long long so that a test can write numbers that do not fit in 32 bits.
std::string LayerTable(std::initializer_list<std::pair<const char*, long long>> layers)
{
    std::string text = Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}});
    for (const auto& [name, colour] : layers)
        text += Pairs({{0, "LAYER"}, {2, name}, {70, "0"}, {62, std::to_string(colour)}});
    return text + Pairs({{0, "ENDTAB"}, {0, "ENDSEC"}});
}

std::string Drawing(const std::string& entities, const std::string& blocks = {})
{
    std::string text = LayerTable({{"TOP", 1}, {"BOTTOM", 3}});
    if (!blocks.empty())
        text += Pairs({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks + Pairs({{0, "ENDSEC"}});
    return text + Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + Pairs({{0, "ENDSEC"}, {0, "EOF"}});
}

// Each vertex carries a bulge of 0.5 while the tests expect straight traces, so drawings built
// with this also check that bulges are ignored. std::to_string writes six decimals and no
// exponent: 0.2 becomes 0.200000 and 1e308 a number of 309 digits.
std::string Light(const char* layer, std::initializer_list<std::pair<double, double>> points, double width,
                  bool closed = false)
{
    std::string text = Pairs({{0, "LWPOLYLINE"}, {8, layer}, {90, std::to_string(points.size())},
                              {70, closed ? "1" : "0"}, {43, std::to_string(width)}});
    for (const auto& [x, y] : points)
        text += Pairs({{10, std::to_string(x)}, {20, std::to_string(y)}, {42, "0.5"}});
    return text;
}

// The base point is (0, 0), so the traces expected from an insert are the block's own, scaled and
// then moved by the insertion point.
std::string Block(const char* name, const std::string& body)
{
    return Pairs({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {3, name}}) + body +
           Pairs({{0, "ENDBLK"}, {8, "0"}});
}

// No rotation is written. With scale (2, 1) and insertion point (10, 20), the block's point (0, 5)
// becomes (10, 25).
std::string Insert(const char* block, const char* layer, double sx, double sy, double px = 0, double py = 0)
{
    return Pairs({{0, "INSERT"}, {8, layer}, {2, block}, {10, std::to_string(px)}, {20, std::to_string(py)},
                  {41, std::to_string(sx)}, {42, std::to_string(sy)}});
}

// The order of the ends matters. For polylines the a end is the later vertex, so a segment drawn
// from (0, 0) to (5, 0) is expected as {5, 0, 0, 0, width}.
struct TTraceEnds
{
    double xa, ya, xb, yb, width;
};

struct TEntityCase
{
    const char* what;
    std::string entities;
    std::string blocks;
    std::vector<TTraceEnds> traces; // of layer TOP, in order
};

TEST(DxfBoardLayers, EachEntityGivesItsTraces)
{
    // Each of these strings is one segment between two points. A repeat is dropped only when it
    // follows the same trace directly: A A gives one trace, A B A gives three. A reversed repeat
    // counts as the same, and the first one stays, which is why its b end is still (0, 0).
    const std::string twoSegments = Light("TOP", {{0, 0}, {5, 0}}, 1);
    const std::string reversed = Light("TOP", {{5, 0}, {0, 0}}, 1);
    const std::string other = Light("TOP", {{0, 0}, {0, 5}}, 1);
    // A segment takes the mean of the start and end widths of its later vertex: the first vertex's
    // 9 is not used, 0.1 and 0.3 at the second give 0.2, and the zeros at the third give 0. A
    // polyline's own 1 and 3 give 2. For inserts, the scale across the trace changes the width: 2
    // in x widens a vertical trace from 1 to 2, while a horizontal one stays at 1 and grows from 5
    // to 10 in length. The insert's layer replaces the block trace's layer if the table has it.
    const std::vector<TEntityCase> cases = {
        {"a repeated segment is one trace", twoSegments + twoSegments, {}, {{5, 0, 0, 0, 1}}},
        {"a reversed repeat is one trace", twoSegments + reversed, {}, {{5, 0, 0, 0, 1}}},
        {"a repeat after another appears twice", twoSegments + other + twoSegments, {},
         {{5, 0, 0, 0, 1}, {0, 5, 0, 0, 1}, {5, 0, 0, 0, 1}}},
        {"a closed light polyline of four vertices, bulges ignored",
         Light("TOP", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.2, true), {},
         {{1, 0, 0, 0, 0.2}, {1, 1, 1, 0, 0.2}, {0, 1, 1, 1, 0.2}}},
        {"light polyline vertices take the widths after their own 10",
         Pairs({{0, "LWPOLYLINE"}, {8, "TOP"}, {90, "3"}, {10, "0"}, {20, "0"}, {40, "9"}, {41, "9"}, {10, "1"},
                {20, "0"}, {40, "0.1"}, {41, "0.3"}, {10, "2"}, {20, "0"}, {40, "0"}, {41, "0"}}),
         {}, {{1, 0, 0, 0, 0.2}, {2, 0, 1, 0, 0}}},
        {"a polyline of width 0 takes its vertices' widths",
         Pairs({{0, "POLYLINE"}, {8, "TOP"}, {66, "1"}, {0, "VERTEX"}, {8, "TOP"}, {10, "0"}, {20, "0"},
                {40, "0.1"}, {41, "0.3"}, {0, "VERTEX"}, {8, "TOP"}, {10, "3"}, {20, "4"}, {40, "0.1"},
                {41, "0.3"}, {0, "SEQEND"}}),
         {}, {{3, 4, 0, 0, 0.2}}},
        {"a polyline's start and end widths are averaged",
         Pairs({{0, "POLYLINE"}, {8, "TOP"}, {66, "1"}, {40, "1"}, {41, "3"}, {0, "VERTEX"}, {8, "TOP"}, {10, "0"},
                {20, "0"}, {0, "VERTEX"}, {8, "TOP"}, {10, "3"}, {20, "0"}, {0, "SEQEND"}}),
         {}, {{3, 0, 0, 0, 2}}},
        {"a solid is a trace along its longer side",
         Pairs({{0, "SOLID"}, {8, "TOP"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "1"},
                {13, "10"}, {23, "1"}}),
         {}, {{0, 0.5, 10, 0.5, 1}}},
        {"an insert scaled (2, 1) doubles a vertical trace's width",
         Insert("V", "TOP", 2, 1, 10, 20), Block("V", Light("BOTTOM", {{0, 0}, {0, 5}}, 1)), {{10, 25, 10, 20, 2}}},
        {"an insert scaled (2, 1) keeps a horizontal trace's width",
         Insert("H", "TOP", 2, 1), Block("H", Light("BOTTOM", {{0, 0}, {5, 0}}, 1)), {{10, 0, 0, 0, 1}}},
        {"an insert on an unknown layer keeps the block trace's layer",
         Insert("H", "NOWHERE", 1, 1), Block("H", Light("TOP", {{0, 0}, {5, 0}}, 1)), {{5, 0, 0, 0, 1}}},
        {"an insert of an undefined block adds nothing", Insert("MISSING", "TOP", 1, 1), {}, {}},
        {"a vertex outside a polyline adds nothing",
         Pairs({{0, "VERTEX"}, {8, "TOP"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {8, "TOP"}, {10, "1"}, {20, "0"}}),
         {}, {}},
        {"a line, circle and arc are no copper",
         Pairs({{0, "LINE"}, {8, "TOP"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "CIRCLE"}, {8, "TOP"},
                {10, "0"}, {20, "0"}, {40, "1"}}),
         {}, {}},
    };
    for (const TEntityCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDXFCreationClass drawing;
        TDxfLayerReadError error;
        // A failed read ends the whole test here, since nothing after it would mean anything for
        // this drawing.
        ASSERT_TRUE(drawing.ReadBytes(Drawing(c.entities, c.blocks), error)) << error.cause << " at " << error.line;
        std::vector<const DxfTrace*> traces;
        double xmin, xmax, ymin, ymax, area;
        // The result is not checked because some cases expect no trace, for which the call returns
        // false. The bounds and the area are not looked at here.
        drawing.CollectLayerTraces(traces, drawing.FindLayer("TOP"), xmin, xmax, ymin, ymax, area);
        // The sizes must agree before the loop below, which indexes c.traces by the position in
        // the collected traces.
        ASSERT_EQ(traces.size(), c.traces.size());
        for (size_t i = 0; i < traces.size(); ++i)
        {
            const TTraceEnds& want = c.traces[i];
            EXPECT_NEAR(traces[i]->xa, want.xa, 1e-9) << i;
            EXPECT_NEAR(traces[i]->ya, want.ya, 1e-9) << i;
            EXPECT_NEAR(traces[i]->xb, want.xb, 1e-9) << i;
            EXPECT_NEAR(traces[i]->yb, want.yb, 1e-9) << i;
            EXPECT_NEAR(traces[i]->width, want.width, 1e-9) << i;
            // The area of a trace is its length times its width, without rounded ends: from (0, 0)
            // to (3, 4) with width 0.2 it is 5 * 0.2 = 1.
            const double length = std::hypot(want.xb - want.xa, want.yb - want.ya);
            EXPECT_NEAR(traces[i]->area, length * want.width, 1e-9) << i;
        }
        EXPECT_EQ(drawing.CountLayerTraces(drawing.FindLayer("TOP")), static_cast<int32_t>(c.traces.size()));
    }
}

// A trace whose layer is not in the table is kept with layer -1, so it shows up in GetTraces but
// under no layer. Lookups by name respect case, and an unknown name gives null.
TEST(DxfBoardLayers, TracesOfNoLayerAreNeverCollected)
{
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    ASSERT_TRUE(drawing.ReadBytes(Drawing(Light("ELSEWHERE", {{0, 0}, {5, 0}}, 1)), error)) << error.cause << " " << error.line;
    ASSERT_EQ(drawing.GetTraces().size(), 1u);
    EXPECT_EQ(drawing.GetTraces()[0].layer, -1);
    EXPECT_EQ(drawing.FindLayer("ELSEWHERE"), nullptr);
    EXPECT_EQ(drawing.FindLayer("top"), nullptr);
    // The table holds TOP and BOTTOM, so the valid indices are 0 and 1; one past the end and a
    // negative index both give null.
    EXPECT_EQ(drawing.GetLayer(2), nullptr);
    EXPECT_EQ(drawing.GetLayer(-1), nullptr);
    std::vector<const DxfTrace*> traces;
    double xmin, xmax, ymin, ymax, area;
    // A layer in the table without any trace makes the call return false, though the drawing as a
    // whole has one.
    EXPECT_FALSE(drawing.CollectLayerTraces(traces, drawing.FindLayer("TOP"), xmin, xmax, ymin, ymax, area));
    EXPECT_TRUE(traces.empty());
}

TEST(DxfBoardLayers, LayerColoursComeFromThePalette)
{
    const struct
    {
        // The sign is dropped before the lookup, so -1 gives the colour of 1 and -254 that of 254.
        // 0 and numbers whose size is above 255, such as -256 and 300, give black.
        int number;
        // Red is in the low byte and blue in the high one: colour 1 is 0x0000FF and colour 5 is
        // 0xFF0000.
        uint32_t colour;
    } cases[] = {
        {1, 0x0000FF}, {3, 0x00FF00}, {5, 0xFF0000}, {7, 0}, {0, 0}, {8, 0x7F7F7F}, {-1, 0x0000FF}, {300, 0},
        {-254, 0xDCDCDC}, {-256, 0}, {INT32_MAX, 0}, {INT32_MIN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDXFCreationClass::PaletteColour(c.number), c.colour) << c.number;
    }

    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    // WHITE is listed twice and only its first entry counts: the layer count is 2, and the colour
    // stays 0 from number 7 where number 1 would give 0x0000FF. The -3 of OFF is a layer switched
    // off, which keeps the colour of 3.
    const std::string text = LayerTable({{"WHITE", 7}, {"OFF", -3}, {"WHITE", 1}}) +
                             Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_TRUE(drawing.ReadBytes(text, error));
    ASSERT_EQ(drawing.GetLayerCount(), 2);
    EXPECT_EQ(drawing.GetLayer(0)->colour, 0u);
    EXPECT_EQ(drawing.GetLayer(1)->colour, 0x00FF00u);
}

// Colour numbers past the palette and past 32 bits are no entry: by layer, shown black, never
// an index (the most negative number has no opposite) nor wrapped into a palette colour.
TEST(DxfBoardLayers, ColourNumbersOutsideThePaletteAreTakenAsByLayer)
{
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1 and a red layer. 2147483648 is
    // one more than the largest int32_t.
    const std::string text = LayerTable({{"MIN", -2147483648LL}, {"MAX", 2147483648LL}, {"WRAP", 4294967297LL}}) +
                             Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_TRUE(drawing.ReadBytes(text, error)) << error.cause << " " << error.line;
    ASSERT_EQ(drawing.GetLayerCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawing.GetLayer(i)->colour, 0u) << drawing.GetLayer(i)->name;
    }
}

// Coverage of the layer TOP after reading the entities.
double Coverage(const std::string& entities)
{
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    // The fatal ASSERT macros need a function that returns void, so the checks in this one are
    // EXPECT and it goes on to return a value.
    EXPECT_TRUE(drawing.ReadBytes(Drawing(entities), error));
    // Starting at -1, which is no percentage, keeps a result that was never written from passing
    // for a covered share of 0.
    double percentage = -1.0;
    EXPECT_TRUE(drawing.ComputeLayerCoverage(drawing.FindLayer("TOP"), percentage));
    return percentage;
}

// The raster has 200 * 200 = 40000 cells, so a percentage is the number of set cells divided by
// 400. The two crossing lines set 200 + 200 - 1 = 399 cells.
TEST(DxfBoardLayers, CoverageCountsTheCellsOnA200By200Raster)
{
    // A 200 x 200 layer has cells of 1: a zero-width line along each edge direction sets one
    // column (200 cells) and one row (200 cells), crossing in one.
    const std::string frame = Light("TOP", {{0, 0}, {0, 200}}, 0) + Light("TOP", {{0, 100}, {200, 100}}, 0);
    EXPECT_NEAR(Coverage(frame), 399.0 / 400.0, 1e-12);
    // A horizontal trace of width 20 sets rows 90 to 110 between its ends only: columns 50-150.
    const std::string bar = Light("TOP", {{0, 0}, {0, 200}}, 0) + Light("TOP", {{200, 0}, {200, 200}}, 0) +
                            Light("TOP", {{50, 100}, {150, 100}}, 20);
    // The two side lines set 400 cells and stretch the bounds to 200 by 200. The bar adds 101
    // columns of 21 rows, both ends included, which is 2121 cells and 6.3025 percent in all.
    EXPECT_NEAR(Coverage(bar), (400.0 + 101.0 * 21.0) / 400.0, 1e-12);
    // A wide vertical trace is cut at the layer's bounds.
    const std::string wide = Light("TOP", {{0, 0}, {0, 200}}, 1000) + Light("TOP", {{200, 0}, {200, 0.5}}, 0);
    // The bounds come from the ends of the traces and not from their widths, so the short line at
    // x = 200 is what makes the layer 200 wide. The trace at x = 0 reaches 500 to each side and
    // fills all of it.
    EXPECT_NEAR(Coverage(wide), 100.0, 1e-12);
}

TEST(DxfBoardLayers, RisingAndFallingTracesFillAlike)
{
    // The bounds are 10 by 10, so a cell is 0.05 wide and the tolerance of 0.05 percent stands for
    // 20 cells. The exact share of the band is about 26.3 percent: the square less two triangles
    // with legs of 10 - sqrt(2).
    const double rising = Coverage(Light("TOP", {{0, 0}, {10, 10}}, 2));
    const double falling = Coverage(Light("TOP", {{0, 10}, {10, 0}}, 2));
    // Mirror images differ at most by the cells their edges' rounding puts on either side.
    EXPECT_NEAR(rising, falling, 0.05);
    // The band of width 2 across a 10 x 10 square covers about a quarter of it, far more than
    // its corner cells; its corners beyond the raster do not narrow it.
    EXPECT_GT(rising, 20.0);
    EXPECT_LT(rising, 40.0);
}

TEST(DxfBoardLayers, AFlatLayerCoversNothing)
{
    // All traces on one horizontal line: the bounds' height is 0 whatever the widths.
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    ASSERT_TRUE(drawing.ReadBytes(Drawing(Light("TOP", {{0, 5}, {10, 5}, {30, 5}}, 4)), error));
    std::vector<const DxfTrace*> traces;
    double xmin, xmax, ymin, ymax, area;
    ASSERT_TRUE(drawing.CollectLayerTraces(traces, drawing.FindLayer("TOP"), xmin, xmax, ymin, ymax, area));
    EXPECT_EQ(ymin, 5.0);
    EXPECT_EQ(ymax, 5.0);
    // This is not the sum of the traces' own areas, which would be 10 * 4 + 20 * 4 = 120. It is 0
    // here, like the height of the bounds.
    EXPECT_EQ(area, 0.0);
    double percentage = -1.0;
    EXPECT_TRUE(drawing.ComputeLayerCoverage(drawing.FindLayer("TOP"), percentage));
    EXPECT_EQ(percentage, 0.0);
    // A flat layer is a success with 0 percent, while a layer without traces is a failure. Callers
    // can tell the two apart by the result alone.
    EXPECT_FALSE(drawing.ComputeLayerCoverage(drawing.FindLayer("BOTTOM"), percentage));
}

TEST(DxfBoardLayers, ASelfInsertingBlockCopiesItsTracesOnce)
{
    // When the insert is read, the block holds one trace. That one is copied 10 higher and the
    // copy is not expanded again, so the block ends with two traces, and the insert among the
    // entities brings both into the drawing.
    const std::string blocks = Block("SELF", Light("TOP", {{0, 0}, {5, 0}}, 1) + Insert("SELF", "TOP", 1, 1, 0, 10));
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    ASSERT_TRUE(drawing.ReadBytes(Drawing(Insert("SELF", "TOP", 1, 1), blocks), error));
    ASSERT_EQ(drawing.GetBlocks().size(), 1u);
    EXPECT_EQ(drawing.GetBlocks()[0].traces.size(), 2u);
    EXPECT_EQ(drawing.GetTraces().size(), 2u);
}

TEST(DxfBoardLayers, InsertsPastTheTraceLimitAreRefusedAsOutOfMemory)
{
    // Each self-insert doubles the block: 24 of them would make 16.7 million traces.
    std::string body = Light("TOP", {{0, 0}, {5, 0}}, 1);
    // After i inserts the block would hold 2^i traces, so the work and the memory grow
    // exponentially with the length of the file.
    for (int i = 0; i < 24; ++i)
        body += Insert("GROW", "TOP", 1, 1, 0, 0);
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    EXPECT_FALSE(drawing.ReadBytes(Drawing(Insert("GROW", "TOP", 1, 1), Block("GROW", body)), error));
    EXPECT_EQ(error.cause, 1539u);
    // A refused drawing leaves nothing behind. Even the two layers are gone, though their table
    // was read before the block that failed.
    EXPECT_TRUE(drawing.GetTraces().empty());
    EXPECT_TRUE(drawing.GetBlocks().empty());
    EXPECT_EQ(drawing.GetLayerCount(), 0);
}

struct TDamageCase
{
    const char* what;
    std::string bytes;
    uint32_t cause;
    // A line of 0 means that the test does not check the line for this case.
    int32_t line;
};

// On Linux ru_maxrss is in kilobytes. It is a high-water mark that never falls, so a difference
// between two calls shows only growth past the highest use so far.
long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The count of 100 million is followed by a single point, far fewer than it announces. The number
// appears once in the text, which lets the test find its line by searching for it.
std::string WithCount(const char* entity, int code)
{
    return Drawing(Pairs({{0, entity}, {8, "TOP"}, {code, "100000000"}, {10, "0"}, {20, "0"}}));
}

TEST(DxfBoardLayers, DamagedDrawingsAreToldWithTheirLine)
{
    const std::string header = LayerTable({{"TOP", 1}});
    // The header's pairs end on this line; the entities begin after it.
    const int32_t afterHeader = static_cast<int32_t>(std::count(header.begin(), header.end(), '\n'));
    const std::string entities = Pairs({{0, "SECTION"}, {2, "ENTITIES"}});
    const std::vector<TDamageCase> cases = {
        {"empty", "", 41703, 1},
        {"blanks only", "\n \n", 41703, 1},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), 41704, 1},
        {"no section first", Pairs({{999, "a comment"}, {0, "LINE"}, {0, "EOF"}}), 41705, 4},
        {"not a drawing", "hello\nworld\n", 41705, 2},
        {"no EOF", header + entities + Pairs({{0, "ENDSEC"}}), 41706, afterHeader + 6},
        {"a word as a coordinate", header + entities + Pairs({{0, "LINE"}, {10, "abc"}, {0, "EOF"}}), 41707,
         afterHeader + 8},
        {"nan as a width", header + entities + Pairs({{0, "LWPOLYLINE"}, {43, "nan"}, {0, "EOF"}}), 41707,
         afterHeader + 8},
        {"an overflowing coordinate", header + entities + Pairs({{0, "SOLID"}, {23, "1e999"}, {0, "EOF"}}), 41707,
         afterHeader + 8},
        {"traces without a layer table",
         Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + Light("TOP", {{0, 0}, {1, 0}}, 1) +
             Pairs({{0, "ENDSEC"}, {0, "EOF"}}),
         41709, 6},
        {"extents beyond a number", Drawing(Light("TOP", {{-1e308, 0}, {1e308, 1}}, 1)), 41710, 0},
    };
    for (const TDamageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDXFCreationClass drawing;
        TDxfLayerReadError error;
        EXPECT_FALSE(drawing.ReadBytes(c.bytes, error));
        EXPECT_EQ(error.cause, c.cause);
        if (c.line > 0)
        {
            EXPECT_EQ(error.line, c.line);
        }
        EXPECT_EQ(drawing.GetLayerCount(), 0);
        EXPECT_TRUE(drawing.GetTraces().empty());
        const QString text = CDXFCreationClass::DescribeReadError(QStringLiteral("/x/board.dxf"), error);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to read the drawing /x/board.dxf."))) << text.toStdString();
        // The message opens with the path and closes with the text of the string table for the
        // same number as the cause, so each cause used here needs an entry there.
        EXPECT_TRUE(text.endsWith(LoadString(c.cause))) << text.toStdString();
    }
}

TEST(DxfBoardLayers, CountsTheFileCannotHoldAreRefusedBeforeTheLibrarySizesFromThem)
{
    // Each row is an entity together with one of its codes that announces how many items follow.
    // An entity with several such counts has a row for each, since each must be checked by itself.
    const struct
    {
        const char* entity;
        int code;
    } cases[] = {{"LWPOLYLINE", 90}, {"LEADER", 76}, {"SPLINE", 72}, {"SPLINE", 73},
                 {"SPLINE", 74},     {"HATCH", 91},  {"HATCH", 93}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.entity) + " " + std::to_string(c.code));
        CDXFCreationClass drawing;
        TDxfLayerReadError error;
        const std::string bytes = WithCount(c.entity, c.code);
        // Refused at the count itself, so the library never sized anything from it: left to
        // itself it asks for gigabytes.
        const long peakBefore = PeakResidentKb();
        EXPECT_FALSE(drawing.ReadBytes(bytes, error));
        // The limit is 50 MB. An array of 100 million doubles alone would take 800 MB once
        // written, so sizing from the count would show clearly.
        EXPECT_LT(PeakResidentKb() - peakBefore, 50 * 1024);
        EXPECT_EQ(error.cause, 41708u);
        const size_t count = bytes.find("\n100000000\n");
        // The match starts at the line end of the code, so counting the line ends up to and
        // including it gives the code's line, and one more is the line of the count itself.
        EXPECT_EQ(error.line, std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count) + 1, '\n') + 1);
        EXPECT_TRUE(drawing.GetTraces().empty());
    }
    // A count the file holds is read.
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    // Three vertices under a count of 3 give two traces, so the check does not turn away honest
    // counts.
    EXPECT_TRUE(drawing.ReadBytes(Drawing(Light("TOP", {{0, 0}, {1, 0}, {2, 0}}, 1)), error));
    EXPECT_EQ(drawing.GetTraces().size(), 2u);
}

TEST(DxfBoardLayers, AMissingFileIsTold)
{
    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    EXPECT_FALSE(drawing.ReadFile(QStringLiteral("/nonexistent/copper.dxf"), error));
    EXPECT_EQ(error.cause, 41702u);
    const QString text = CDXFCreationClass::DescribeReadError(QStringLiteral("/nonexistent/copper.dxf"), error);
    // The file was never opened, so the message must not point to a line in it.
    EXPECT_FALSE(text.contains(QStringLiteral("line ")));
}

} // namespace

TEST(DxfBoardLayers, LayerNamesAreDecodedInTheDrawingsCodePage)
{
    // The version decides before the code page: the AC1021 name is taken as UTF-8 although the
    // header says ANSI_1252. An R12 drawing without a code page is read as if it were ANSI_1252,
    // where 0xFC is ü and 0xF6 is ö.
    const struct
    {
        const char* what;
        std::string header;
        std::string name;
    } cases[] = {
        {"R12 in ANSI_1252", Pairs({{9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}}),
         "K\xfchlk\xf6rper"},
        {"R12 without a code page", Pairs({{9, "$ACADVER"}, {1, "AC1009"}}), "K\xfchlk\xf6rper"},
        {"R2000 with escapes", Pairs({{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}}),
         "K\\U+00FChlk\\U+00F6rper"},
        {"R2007 in UTF-8", Pairs({{9, "$ACADVER"}, {1, "AC1021"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}}),
         "K\xc3\xbchlk\xc3\xb6rper"},
    };
    for (const auto& c : cases) {
        // The drawing has no ENTITIES section and is still read, so layers alone are enough.
        const std::string text = Pairs({{0, "SECTION"}, {2, "HEADER"}}) + c.header + Pairs({{0, "ENDSEC"}}) +
                                 Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                                        {2, c.name}, {62, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
        CDXFCreationClass creation;
        TDxfLayerReadError error;
        ASSERT_TRUE(creation.ReadBytes(text, error)) << c.what << ": cause " << error.cause;
        ASSERT_EQ(creation.GetLayerCount(), 1) << c.what;
        // The layer keeps its name as the bytes in the file. Decoding has to go through the object
        // that read the drawing, because the version and code page come from its header.
        EXPECT_EQ(creation.DecodeName(creation.GetLayer(0)->name), QString::fromUtf8("Kühlkörper")) << c.what;
    }
}

// Every cut of a drawing with each kind of entity, and seeded random damage of it: refused with a
// cause, or read with layers whose coverage can be taken; never a crash or a hang (the sanitizer
// build runs this).
TEST(DxfBoardLayers, CutAndDamagedDrawingsAreReadOrRefused)
{
    const std::string whole = Drawing(Light("TOP", {{0, 0}, {10, 0}, {10, 5}}, 0.5, true) +
                                          Pairs({{0, "SOLID"}, {8, "BOTTOM"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"},
                                                 {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}}) +
                                          Insert("B", "TOP", 2, 1, 10, 20),
                                      Block("B", Light("BOTTOM", {{0, 0}, {0, 5}}, 1)));
    const auto readOrRefuse = [](const std::string& text, const std::string& what) {
        CDXFCreationClass drawing;
        TDxfLayerReadError error;
        if (!drawing.ReadBytes(text, error)) {
            EXPECT_NE(error.cause, 0u) << what;
            return;
        }
        for (int32_t i = 0; i < drawing.GetLayerCount(); ++i) {
            double percentage = 0.0;
            // A layer that lost its traces makes this return false, which is allowed here. The
            // starting value of 0 then stays within the range if nothing is written.
            drawing.ComputeLayerCoverage(drawing.GetLayer(i), percentage);
            // Both comparisons are false for NaN, so a coverage that is not a number fails as
            // well.
            EXPECT_TRUE(percentage >= 0.0 && percentage <= 100.0) << what;
        }
    };
    // The cuts run from the empty text to all but the last byte. The last few of them may still
    // hold enough to be read, which the lambda accepts.
    for (size_t n = 0; n < whole.size(); ++n)
        readOrRefuse(whole.substr(0, n), "cut at " + std::to_string(n));
    CRandomDamage damage(76);
    const QByteArray bytes = QByteArray::fromStdString(whole);
    // Each round damages the whole drawing afresh and not the result of the round before, so
    // damage does not pile up.
    for (int i = 0; i < 1000; ++i)
        readOrRefuse(damage.Damage(bytes).toStdString(), "damaged copy " + std::to_string(i));
}
