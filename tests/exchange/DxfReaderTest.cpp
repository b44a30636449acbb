// Reading DXF drawings into merged boxes: the three methods, the points that count, the shift
// into positive space, and every damaged drawing told apart with where it is damaged.
#include "exchange/DxfReader.h"
#include "exchange/ImportFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fxtest::DxfPairs;

namespace {

struct TLayer
{
    const char* name;
    int color; // 0: no group 62
};

double Radians(double degrees)
{
    return degrees * 3.141592653589793 / 180;
}

// Seventeen significant digits bring any double back unchanged, so the expected boxes can be
// compared within 1e-12.
std::string Number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// One entity: its keyword, the layer pair, then the groups.
QByteArray Entity(const char* keyword, const char* layer, std::initializer_list<std::pair<int, double>> groups)
{
    // The groups are written in the order given, so a test can also put a thickness (39) before
    // the points.
    std::string text = std::string("0\n") + keyword + "\n8\n" + layer + "\n";
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + "\n" + Number(value) + "\n";
    return QByteArray::fromStdString(text);
}

QByteArray Line(const char* layer, TPoint3d a, TPoint3d b)
{
    return Entity("LINE", layer, {{10, a.x}, {20, a.y}, {30, a.z}, {11, b.x}, {21, b.y}, {31, b.z}});
}

// The declared count goes into group 70 as it is and need not match the number of layers.
QByteArray LayerTable(const std::vector<TLayer>& layers, int declared)
{
    std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" + std::to_string(declared) + "\n";
    for (const TLayer& l : layers) {
        text += std::string("0\nLAYER\n2\n") + l.name + "\n70\n0\n";
        // Without group 62 the layer has no colour of its own, which the Colors method reports as
        // COLOR #-1.
        if (l.color != 0)
            text += "62\n" + std::to_string(l.color) + "\n";
        text += "6\nCONTINUOUS\n";
    }
    return QByteArray::fromStdString(text + "0\nENDTAB\n0\nENDSEC\n");
}

QByteArray Drawing(const std::vector<TLayer>& layers, const QByteArray& entities, const QByteArray& header = {})
{
    return header + LayerTable(layers, static_cast<int>(layers.size())) + "0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

struct TRead
{
    int result = 0;
    std::vector<TDxfImportRecord> records;
    TDxfReadFailure failure;
};

TRead Read(const QByteArray& bytes, int32_t method)
{
    TRead read;
    TDxfReader reader;
    // The size is passed along because the bytes may hold zeros, as the binary drawing does; a
    // view made from the pointer alone would end at the first one.
    read.result = reader.ReadBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), method,
                                   read.records, read.failure);
    return read;
}

void ExpectBox(const TDxfBox& box, TPoint3d lo, TPoint3d hi, const std::string& what)
{
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(box.lo[k], lo[k], 1e-12) << what << " min " << k;
        EXPECT_NEAR(box.hi[k], hi[k], 1e-12) << what << " max " << k;
    }
}

// The Layers and Colors methods also return records that nothing was drawn into; those are left
// out here.
std::vector<std::string> NamesOfNonEmpty(const TRead& read)
{
    std::vector<std::string> names;
    for (const TDxfImportRecord& r : read.records)
        if (!IsEmptyImportRecord(r))
            names.push_back(r.name);
    return names;
}

} // namespace

TEST(DxfReader, DamagedDrawingsSayWhatIsWrongAndOnWhichLine)
{
    const QByteArray nameless = DxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "1"},
                                          {0, "LAYER"}, {5, "2A"}, {100, "AcDbSymbolTableRecord"}, {70, "0"},
                                          {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first of them.
    const QByteArray binary = QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 30);
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* notice;
        const char* where;
    } cases[] = {
        {"no EOF", DxfPairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}), "",
         "line 6: the file ends before \"EOF\""},
        {"a table entry without a name", nameless, "Group #2 expected, Line No 12",
         "line 11: the table entry \"LAYER\" has no name (group 2)"},
        {"a code that is no integer twice", "0\nSECTION\nabc\nHEADER\nxyz\n0\nENDSEC\n0\nEOF\n", "",
         "line 3: a group code (an integer) expected, found \"abc\""},
        {"an empty file", "", "", "line 1: the file is empty"},
        {"blanks only", " \r\n\t\n", "", "line 1: the file is empty"},
        {"a binary drawing", binary, "", "line 1: a binary DXF file; only ASCII DXF is read"},
        {"an infinite coordinate", Drawing({{"A", 0}}, "0\nLINE\n8\nA\n10\n1e999\n"), "",
         "line 32: \"1e999\" is not a finite number"},
        {"not a number", Drawing({{"A", 0}}, Entity("CIRCLE", "A", {{10, 1}, {20, 1}, {30, 0}}) + "40\nnan\n"),
         "", "line 38: \"nan\" is not a finite number"},
        {"a negative radius", Drawing({{"A", 0}}, Entity("CIRCLE", "A", {{10, 1}, {20, 1}, {30, 0}, {40, -2}})), "",
         "line 38: negative radius"},
    };
    // The method must make no difference: even Entities, which makes no record of a layer, refuses
    // a LAYER entry without a name.
    for (const auto& c : cases)
        for (int32_t method : {kDxfByLayer, kDxfByColor, kDxfByEntity}) {
            const TRead read = Read(c.bytes, method);
            EXPECT_EQ(read.result, 0) << c.what;
            EXPECT_TRUE(read.records.empty()) << c.what;
            EXPECT_EQ(read.failure.notice.toStdString(), c.notice) << c.what << " method " << method;
            EXPECT_EQ(read.failure.where.toStdString(), c.where) << c.what << " method " << method;
        }
}

// Writers put what they like in the table's count (LibreCAD writes 1): every entry is a layer.
TEST(DxfReader, ALayerTableIsReadWholeWhateverCountItDeclares)
{
    // The count of 3 appears as \"70\\n3\\n\" only once, since the entries themselves have 70 with
    // 0, so the replacements below change nothing but the declared count.
    const QByteArray three = LayerTable({{"A", 0}, {"B", 0}, {"C", 0}}, 3) + "0\nEOF\n";
    // The count after a handle, as later versions write it.
    const QByteArray late = DxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {5, "8"},
                                      {100, "AcDbSymbolTable"}, {70, "1"}, {0, "LAYER"}, {2, "A"}, {0, "LAYER"},
                                      {2, "B"}, {0, "LAYER"}, {2, "C"}}) +
                            "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"as many as it holds", three},
        {"one, after a handle", late},
        {"two of three", QByteArray(three).replace("70\n3\n", "70\n2\n")},
        {"none", QByteArray(late).replace("70\n1\n", "")},
        {"zero", QByteArray(three).replace("70\n3\n", "70\n0\n")},
        {"a negative count", QByteArray(three).replace("70\n3\n", "70\n-7\n")},
        {"two thousand million, which reserves nothing", QByteArray(three).replace("70\n3\n", "70\n2000000000\n")},
    };
    // Entities is left out because its records come from entities, and these drawings have none.
    for (const auto& c : cases)
        for (int32_t method : {kDxfByLayer, kDxfByColor}) {
            const TRead read = Read(c.bytes, method);
            ASSERT_EQ(read.result, 1) << c.what << ": " << read.failure.where.toStdString();
            // Three records although nothing is drawn: both methods keep one for each entry of the
            // table, even by colour, where all three layers share the same missing colour.
            ASSERT_EQ(read.records.size(), 3u) << c.what;
            // The records follow the order of the table, so the last one shows that reading went
            // on to the final entry.
            if (method == kDxfByLayer)
                EXPECT_EQ(read.records[2].name, "C") << c.what;
        }
}

TEST(DxfReader, TheThreeMethodsNameTheirRecords)
{
    const QByteArray entities = Entity("SOLID", "A", {{10, 1}, {20, 1}, {30, 1}, {11, 2}, {21, 2}, {31, 1}}) +
                                Entity("SOLID", "B", {{10, 3}, {20, 3}, {30, 1}, {11, 5}, {21, 4}, {31, 1}}) +
                                Line("C", {1, 1, 1}, {9, 1, 1}) + // one axis only: no entity record
                                Entity("3DFACE", "C", {{10, 6}, {20, 1}, {30, 1}, {11, 7}, {21, 1}, {31, 2}});
    // A and B share colour 1 and C has none, so the colour merge has one group of two layers and
    // one of a single layer.
    const std::vector<TLayer> layers = {{"A", 1}, {"B", 1}, {"C", 0}};
    const struct
    {
        int32_t method;
        std::vector<std::string> names;
    } cases[] = {
        {kDxfByLayer, {"A", "B", "C"}},
        {kDxfByColor, {"COLOR #1", "COLOR #-1"}},
        {kDxfByEntity, {"SOLID", "SOLID", "3DFACE"}},
    };
    for (const auto& c : cases) {
        const TRead read = Read(Drawing(layers, entities), c.method);
        ASSERT_EQ(read.result, 1) << read.failure.where.toStdString();
        // Only filled records are compared, because the Colors method also leaves an empty one for
        // layer B.
        EXPECT_EQ(NamesOfNonEmpty(read), c.names) << c.method;
    }
    // The colour merge spans both layers of colour 1.
    const TRead byColor = Read(Drawing(layers, entities), kDxfByColor);
    // A spans (1, 1, 1) to (2, 2, 1) and B (3, 3, 1) to (5, 4, 1); together they give (1, 1, 1) to
    // (5, 4, 1) in the record of the first layer with that colour.
    ExpectBox(byColor.records[0].box, {1, 1, 1}, {5, 4, 1}, "COLOR #1");
    // Layer B keeps its place in the list, but its box has gone into the record of A.
    EXPECT_TRUE(IsEmptyImportRecord(byColor.records[1]));
}

TEST(DxfReader, PointsBoxesAndTheShiftIntoPositiveSpace)
{
    // An arc's box also takes in its centre. From 10 to 40 degrees about (5, 5) with radius 2, the
    // curve itself stays right of x = 6.5, yet the box starts at 5. An axis point counts only if
    // the sweep passes it: 350 to 80 degrees passes 0, so x reaches 7.
    const struct
    {
        const char* what;
        QByteArray entities;
        QByteArray header;
        // The corners after the shift. A lowest x of -10 adds 10 to every x, so -10 to -4 becomes
        // 0 to 6; $EXTMIN at -5 in y turns 1 to 2 into 6 to 7. $EXTMAX at -100 moves nothing.
        TPoint3d lo, hi;
    } cases[] = {
        {"a line", Line("A", {1, 0, 0}, {3, 0, 0}), {}, {1, 0, 0}, {3, 0, 0}},
        {"a line from the origin counts both ends", Line("A", {0, 0, 0}, {3, 2, 0}), {}, {0, 0, 0}, {3, 2, 0}},
        {"text extends the entity before it",
         Line("A", {1, 1, 0}, {2, 1, 0}) + Entity("TEXT", "B", {{10, 4}, {20, 5}, {30, 0}}), {}, {1, 1, 0}, {4, 5, 0}},
        {"thickness raises the top", Entity("LINE", "A", {{39, 2}, {10, 1}, {20, 1}, {30, 1}, {11, 2}, {21, 2}, {31, 1}}),
         {}, {1, 1, 1}, {2, 2, 3}},
        {"entities down to x -10 move by +10", Line("A", {-10, 1, 1}, {-4, 2, 2}), {}, {0, 1, 1}, {6, 2, 2}},
        {"$EXTMIN at -5 in y moves by +5", Line("A", {1, 1, 1}, {2, 2, 2}),
         DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0"}, {20, "-5"}, {30, "0"}, {9, "$EXTMAX"},
                   {10, "-100"}, {20, "-100"}, {30, "-100"}, {0, "ENDSEC"}}),
         {1, 6, 1}, {2, 7, 2}},
        {"a circle", Entity("CIRCLE", "A", {{10, 5}, {20, 5}, {30, 1}, {40, 2}}), {}, {3, 3, 1}, {7, 7, 1}},
        {"an arc from 90 to 180 is the upper left quarter",
         Entity("ARC", "A", {{10, 5}, {20, 5}, {30, 1}, {40, 2}, {50, 90}, {51, 180}}), {}, {3, 5, 1}, {5, 7, 1}},
        {"an arc from 10 to 40 degrees", Entity("ARC", "A", {{10, 5}, {20, 5}, {30, 1}, {40, 2}, {50, 10}, {51, 40}}),
         {}, {5, 5, 1}, {5 + 2 * std::cos(Radians(10)), 5 + 2 * std::sin(Radians(40)), 1}},
        {"an arc of 200 degrees", Entity("ARC", "A", {{10, 5}, {20, 5}, {30, 1}, {40, 2}, {50, 0.5}, {51, 200.5}}), {},
         {3, 5 - 2 * std::sin(Radians(20.5)), 1}, {5 + 2 * std::cos(Radians(0.5)), 7, 1}},
        {"an arc ending before it starts turns through the rest",
         Entity("ARC", "A", {{10, 5}, {20, 5}, {30, 1}, {40, 2}, {50, 350}, {51, 80}}), {},
         {5, 5 - 2 * std::sin(Radians(10)), 1}, {7, 5 + 2 * std::sin(Radians(80)), 1}},
        {"a polyline's own point is no vertex, at any elevation",
         Entity("POLYLINE", "A", {{66, 1}, {10, 0}, {20, 0}, {30, 5}}) + Entity("VERTEX", "A", {{10, 1}, {20, 1}, {30, 5}}) +
             Entity("VERTEX", "A", {{10, 2}, {20, 3}, {30, 5}}) + "0\nSEQEND\n8\nA\n",
         {}, {1, 1, 5}, {2, 3, 5}},
    };
    for (const auto& c : cases) {
        // A comes first in the table, so its box is records[0]. B is there for the text, whose
        // point extends the box of the line on A and not one of its own layer.
        const TRead read = Read(Drawing({{"A", 0}, {"B", 0}}, c.entities, c.header), kDxfByLayer);
        ASSERT_EQ(read.result, 1) << c.what << ": " << read.failure.where.toStdString();
        ASSERT_FALSE(IsEmptyImportRecord(read.records[0])) << c.what;
        ExpectBox(read.records[0].box, c.lo, c.hi, c.what);
    }
}

TEST(DxfReader, ASweepOfMinusOneE300EndsAtOnceWithAFullCircle)
{
    // Adding 360 at a time would never bring it above 0.
    const TRead read = Read(Drawing({{"A", 0}}, Entity("ARC", "A", {{10, 5}, {20, 5}, {30, 0}, {40, 2}, {50, 1e300},
                                                                     {51, 1}})),
                            kDxfByLayer);
    ASSERT_EQ(read.result, 1);
    const TDxfBox& box = read.records[0].box;
    // Only the outer limits of the circle, 3 and 7, are checked: which point an angle of 1e300
    // degrees falls on depends on rounding, so no exact box is expected.
    EXPECT_GE(box.lo.x, 3 - 1e-9);
    EXPECT_LE(box.hi.x, 7 + 1e-9);
    EXPECT_GE(box.lo.y, 3 - 1e-9);
    EXPECT_LE(box.hi.y, 7 + 1e-9);
}

TEST(DxfReader, AnExtrudedCircleLiesInItsOwnPlane)
{
    // Extrusion along world x: the circle's plane is world y-z, its thickness along x.
    const TRead read = Read(Drawing({{"A", 0}}, Entity("CIRCLE", "A", {{10, 4}, {20, 4}, {30, 0}, {39, 1}, {40, 1},
                                                                        {210, 1}, {220, 0}, {230, 0}})),
                            kDxfByLayer);
    ASSERT_EQ(read.result, 1);
    // The circle's own x runs along world y and its own y along world z, so the centre (4, 4) with
    // radius 1 gives 3 to 5 in both. The thickness of 1 gives 0 to 1 in x.
    ExpectBox(read.records[0].box, {0, 3, 3}, {1, 5, 5}, "extruded circle");
}

TEST(DxfReader, AnExtrusionOfLengthZeroKeepsTheWorldAxes)
{
    // A direction of no length has no plane: normalising it would give boxes of NaN.
    const TRead read = Read(Drawing({{"A", 0}}, Entity("CIRCLE", "A", {{10, 5}, {20, 5}, {30, 0}, {39, 1}, {40, 2},
                                                                        {210, 0}, {220, 0}, {230, 0}})),
                            kDxfByLayer);
    ASSERT_EQ(read.result, 1);
    // Read as if no extrusion were given: 5 - 2 to 5 + 2 in x and y, and the thickness of 1
    // upwards in z.
    ExpectBox(read.records[0].box, {3, 3, 0}, {7, 7, 1}, "circle of a zero extrusion");
}

TEST(DxfReader, ValuesAreWholeLinesAndKeywordsAreCaseSensitive)
{
    // A value is its whole line: "My Layer" is one name.
    QByteArray blanks = Drawing({{"My Layer", 0}}, Line("My Layer", {1, 1, 1}, {2, 2, 2}));
    TRead read = Read(blanks, kDxfByLayer);
    ASSERT_EQ(read.result, 1) << read.failure.where.toStdString();
    EXPECT_EQ(read.records[0].name, "My Layer");
    EXPECT_FALSE(IsEmptyImportRecord(read.records[0]));
    // Lower-case entities start no node; their points go to the placeholder.
    read = Read(Drawing({{"A", 0}}, QByteArray(Line("A", {1, 1, 1}, {2, 2, 2})).replace("LINE", "line")),
                kDxfByLayer);
    // An unknown keyword is no damage: the drawing is read, and only the layer's record stays
    // empty.
    ASSERT_EQ(read.result, 1);
    EXPECT_TRUE(IsEmptyImportRecord(read.records[0]));
    // "\r\n" line ends and long values read as any other.
    const std::string longName(300, 'L');
    // Every line end is changed, those after the names too, so a carriage return left on a value
    // would show in the name compared below.
    const QByteArray crlf = Drawing({{longName.c_str(), 0}}, Line(longName.c_str(), {1, 1, 1}, {2, 2, 2})).replace("\n", "\r\n");
    read = Read(crlf, kDxfByLayer);
    ASSERT_EQ(read.result, 1) << read.failure.where.toStdString();
    EXPECT_EQ(read.records[0].name, longName);
    EXPECT_FALSE(IsEmptyImportRecord(read.records[0]));
}

TEST(DxfReader, AFileThatDoesNotOpenSaysWhy)
{
    // Starts with two records, so that the check for an empty list shows that a failed read clears
    // what the caller passed in.
    std::vector<TDxfImportRecord> records(2);
    TDxfReadFailure failure;
    EXPECT_EQ(ReadDxfDrawing(QStringLiteral("/nonexistent/x.dxf"), kDxfByLayer, records, failure), 0);
    EXPECT_TRUE(records.empty());
    // Only the path in front is fixed; the reason after it is left open.
    EXPECT_TRUE(failure.where.startsWith(QStringLiteral("/nonexistent/x.dxf: "))) << failure.where.toStdString();
}
