// Drawings written the way other programs write them (handles, empty values, codes padded with
// blanks, coordinates grouped by axis, points without z, object coordinate systems, R2000 and
// later files, names in the drawing's code page): each gives the extent of its entities.
#include "exchange/DxfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected box of one import record, in metres. On an axis where the drawing reaches below 0,
// the box is moved up to start at 0: x from -2 to 12 is expected as 0 to 14. A positive start
// stays where it is.
struct TDrawnRecord
{
    QString name;
    TPoint3d lo, hi;
};

// An R12 drawing's frame around its layer entries and its entities.
std::string R12(const std::string& header, const std::string& layers, const std::string& entities)
{
    // The count of the LAYER table is 4 whatever the caller passes, so it is right only by chance.
    // The table has to be read up to its ENDTAB: the case with five layers draws on the fifth,
    // which a reader trusting the count would miss.
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n" + header +
           "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n     4\n" + layers +
           "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// Every layer made here has colour 7, so a case that tells layers apart by colour writes its LAYER
// entry out itself.
std::string R12Layer(const std::string& name)
{
    return "  0\nLAYER\n  2\n" + name + "\n 70\n     0\n 62\n     7\n  6\nCONTINUOUS\n";
}

// An R2000 and later drawing: handles, owners and subclass markers everywhere.
std::string Later(const std::string& version, const std::string& codePage, const std::string& layerName,
                  const std::string& entities)
{
    // The table holds layer 0 with colour 7 and the named layer with colour 3. Each LAYER entry
    // carries a handle, an owner and subclass markers before its name, and the *Model_Space block
    // has an empty value after its code 1. A reader that skips blank lines would lose step there
    // and take values for codes from then on.
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + version + "\n  9\n$DWGCODEPAGE\n  3\n" + codePage +
           "\n  9\n$HANDSEED\n  5\n20000\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nCLASSES\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n     2\n"
           "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n     0\n"
           " 62\n     7\n  6\nContinuous\n370\n    -3\n390\nF\n"
           "  0\nLAYER\n  5\n11\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n" +
           layerName +
           "\n 70\n     0\n 62\n     3\n  6\nContinuous\n370\n    -3\n390\nF\n  0\nENDTAB\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n"
           "  2\n*Model_Space\n 70\n     0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Model_Space\n  1\n\n"
           "  0\nENDBLK\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities + "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n"
                      "  3\nACAD_GROUP\n350\nD\n  0\nENDSEC\n  0\nEOF\n";
}

// A closed light polyline around (0, 0) - (26.38, 24) and a circle raised to 5.04 in it.
const std::string kPlanEntities =
    "  0\nLWPOLYLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\nPLAN\n 62\n     1\n100\nAcDbPolyline\n"
    " 90\n        4\n 70\n     1\n 43\n0.0\n"
    " 10\n0.0\n 20\n0.0\n 10\n26.38\n 20\n0.0\n 10\n26.38\n 20\n24.0\n 10\n0.0\n 20\n24.0\n"
    "  0\nCIRCLE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbCircle\n 39\n5.04\n"
    " 10\n10.0\n 20\n10.0\n 30\n0.0\n 40\n2.0\n";

struct TDrawingCase
{
    const char* what;
    std::string text;
    // The method decides how entities are grouped into records and what those are called: the
    // layer's name, COLOR # with a number, or the entity's type such as CIRCLE.
    int32_t method;
    // Only records that are not empty are listed, in the order in which the reader gives them.
    std::vector<TDrawnRecord> expected;
};

// Grouping by colour goes by the layer's colour. The light polyline of kPlanEntities has colour 1
// of its own, yet it is expected under COLOR #3 together with the circle, because their layer PLAN
// has colour 3. The height of 5.04 comes from the circle's thickness, code 39, added to its z of
// 0. With $INSUNITS 4 the lengths are millimetres, so a circle of radius 74.5 gives 149 mm or
// 0.149.
std::vector<TDrawingCase> DrawingCases()
{
    // Codes 210 to 230 give the plane's normal, from which its axes follow. For the normal (1, 0,
    // 0) the plane's x runs along world y, its y along world z and its elevation along world x, so
    // (1, 2, 3) becomes (3, 1, 2). A bulge is the tangent of a quarter of the arc's angle, so 1 is
    // a half circle: from (10, 0) to (10, 4) its radius is 2 and it reaches x = 12. In the CP1252
    // name the literal is split after \xb0, since the C behind it would be read as another hex
    // digit.
    return {
        {"R12 with handles, codes padded with blanks",
         R12("  9\n$HANDLING\n 70\n     1\n  9\n$HANDSEED\n  5\nFFFF\n",
             "  0\nLAYER\n  5\nE\n  2\n0\n 70\n     0\n 62\n     7\n  6\nCONTINUOUS\n"
             "  0\nLAYER\n  5\nF\n  2\nWALLS\n 70\n     0\n 62\n     1\n  6\nCONTINUOUS\n",
             "  0\nLINE\n  5\n20\n  8\nWALLS\n 62\n     1\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n5.0\n 21\n2.0\n"
             " 31\n3.0\n"
             "  0\nLINE\n  5\n21\n  8\nWALLS\n 10\n5.0\n 20\n2.0\n 30\n3.0\n 11\n5.0\n 21\n6.0\n 31\n3.0\n"),
         kDxfByLayer,
         {{"WALLS", {1, 2, 0}, {5, 6, 3}}}},
        {"R12 with handles, by colour", R12("", R12Layer("0") + "  0\nLAYER\n  5\nF\n  2\nWALLS\n 62\n     1\n",
                                            "  0\nLINE\n  5\n20\n  8\nWALLS\n 10\n1.0\n 20\n2.0\n 11\n5.0\n 21\n2.0\n"),
         kDxfByColor,
         {{"COLOR #1", {1, 2, 0}, {5, 2, 0}}}},
        {"empty values in the header, a table and an entity",
         R12("  9\n$MENU\n  1\n.\n  9\n$PROJECTNAME\n  1\n\n", R12Layer("0"),
             "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n2.0\n 21\n3.0\n 31\n0.0\n"
             "  0\nTEXT\n  8\n0\n 10\n4.0\n 20\n1.0\n 30\n0.0\n 40\n0.2\n  1\n\n  7\n\n"),
         kDxfByLayer,
         {{"0", {0, 0, 0}, {4, 3, 0}}}},
        {"coordinates grouped by axis",
         R12("", R12Layer("0"), "  0\nLINE\n  8\n0\n 10\n1.0\n 11\n4.0\n 20\n1.0\n 21\n5.0\n 30\n0.0\n 31\n2.0\n"),
         kDxfByLayer,
         {{"0", {1, 1, 0}, {4, 5, 2}}}},
        {"a circle without z", R12("", R12Layer("0"), "  0\nCIRCLE\n  8\n0\n 10\n5.0\n 20\n5.0\n 40\n2.0\n"),
         kDxfByEntity,
         {{"CIRCLE", {3, 3, 0}, {7, 7, 0}}}},
        {"a polyline in the plane whose normal is world x, at elevation 3",
         R12("", R12Layer("0"),
             "  0\nPOLYLINE\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n3.0\n 70\n     0\n"
             "210\n1.0\n220\n0.0\n230\n0.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n3.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n4.0\n 20\n2.0\n 30\n3.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n4.0\n 20\n6.0\n 30\n3.0\n"
             "  0\nSEQEND\n  8\n0\n"),
         kDxfByLayer,
         {{"0", {3, 1, 2}, {3, 4, 6}}}},
        {"a 3D polyline keeps its vertices in world coordinates",
         R12("", R12Layer("0"),
             "  0\nPOLYLINE\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n     8\n"
             "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 70\n    32\n"
             "  0\nVERTEX\n  8\n0\n 10\n4.0\n 20\n5.0\n 30\n6.0\n 70\n    32\n"
             "  0\nSEQEND\n  8\n0\n"),
         kDxfByLayer,
         {{"0", {1, 2, 3}, {4, 5, 6}}}},
        {"an R2000 drawing", Later("AC1015", "ANSI_1252", "PLAN", kPlanEntities), kDxfByLayer,
         {{"PLAN", {0, 0, 0}, {26.38, 24, 5.04}}}},
        {"an R2000 drawing by colour", Later("AC1015", "ANSI_1252", "PLAN", kPlanEntities), kDxfByColor,
         {{"COLOR #3", {0, 0, 0}, {26.38, 24, 5.04}}}},
        {"an R2000 light polyline seen from below",
         Later("AC1015", "ANSI_1252", "PLAN",
               "  0\nLWPOLYLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbPolyline\n 90\n        2\n"
               " 70\n     0\n 38\n2.0\n 10\n1.0\n 20\n1.0\n 10\n3.0\n 20\n2.0\n210\n0.0\n220\n0.0\n230\n-1.0\n"
               "  0\nLINE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbLine\n"
               " 10\n-3.0\n 20\n1.0\n 30\n-2.0\n 11\n-3.0\n 21\n4.0\n 31\n-2.0\n"),
         kDxfByEntity,
         // (-1, 1, -2) to (-3, 2, -2), moved by +3 in x and +2 in z; the line beside it reaches along
         // y only, which the Entities method leaves out, and moves nothing.
         {{"LWPOLYLINE", {0, 1, 0}, {2, 2, 0}}}},
        {"a CP1252 layer name", R12("  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", R12Layer("K\xfchlraum \xb0" "C"),
                                    "  0\nLINE\n  8\nK\xfchlraum \xb0" "C\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n2.0\n"),
         kDxfByLayer,
         {{QString::fromUtf8("Kühlraum °C"), {1, 1, 0}, {2, 2, 0}}}},
        {"a CP1251 layer name",
         R12("  9\n$DWGCODEPAGE\n  3\nANSI_1251\n", R12Layer("\xd1\xf5\xe5\xec\xe0"),
             "  0\nLINE\n  8\n\xd1\xf5\xe5\xec\xe0\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n2.0\n"),
         kDxfByLayer,
         {{QString::fromUtf8("Схема"), {1, 1, 0}, {2, 2, 0}}}},
        {"an R2000 name with a \\U+ escape",
         Later("AC1015", "ANSI_1252", "K\\U+00FChlraum", "  0\nLINE\n  8\nK\\U+00FChlraum\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n2.0\n"),
         kDxfByLayer,
         {{QString::fromUtf8("Kühlraum"), {1, 1, 0}, {2, 2, 0}}}},
        {"an R2007 name in UTF-8",
         Later("AC1021", "ANSI_1252", "K\xc3\xbchlraum", "  0\nLINE\n  8\nK\xc3\xbchlraum\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n2.0\n"),
         kDxfByLayer,
         {{QString::fromUtf8("Kühlraum"), {1, 1, 0}, {2, 2, 0}}}},
        {"a closed light polyline whose bulges round its ends",
         Later("AC1015", "ANSI_1252", "SLOT",
               "  0\nLWPOLYLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\nSLOT\n100\nAcDbPolyline\n 90\n        4\n"
               " 70\n     1\n 10\n0.0\n 20\n0.0\n 10\n10.0\n 20\n0.0\n 42\n1.0\n 10\n10.0\n 20\n4.0\n"
               " 10\n0.0\n 20\n4.0\n 42\n1.0\n"),
         kDxfByLayer,
         // Half circles out to x = 12 and x = -2, moved by +2 in x.
         {{"SLOT", {0, 0, 0}, {14, 4, 0}}}},
        {"a closed polyline whose vertices' bulges round its ends",
         R12("", R12Layer("0"),
             "  0\nPOLYLINE\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n     1\n"
             "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n10.0\n 20\n0.0\n 30\n0.0\n 42\n1.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n10.0\n 20\n4.0\n 30\n0.0\n"
             "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n4.0\n 30\n0.0\n 42\n1.0\n"
             "  0\nSEQEND\n  8\n0\n"),
         kDxfByLayer,
         {{"0", {0, 0, 0}, {14, 4, 0}}}},
        {"a tilted polyline whose arc alone gives it a second axis",
         Later("AC1015", "ANSI_1252", "ARCH",
               "  0\nLWPOLYLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\nARCH\n100\nAcDbPolyline\n 90\n        2\n"
               " 70\n     0\n 38\n3.0\n 10\n0.0\n 20\n0.0\n 42\n-1.0\n 10\n4.0\n 20\n0.0\n"
               "210\n1.0\n220\n0.0\n230\n0.0\n"),
         kDxfByEntity,
         // In the plane x = 3 (its x along world y, its y along world z), an arch of radius 2.
         {{"LWPOLYLINE", {3, 0, 0}, {3, 4, 2}}}},
        {"a drawing in millimetres",
         R12("  9\n$INSUNITS\n 70\n     4\n", R12Layer("FLANGE"),
             "  0\nCIRCLE\n  8\nFLANGE\n 39\n12.0\n 10\n74.5\n 20\n74.5\n 30\n0.0\n 40\n74.5\n"),
         kDxfByLayer,
         {{"FLANGE", {0, 0, 0}, {0.149, 0.149, 0.012}}}},
        {"a LAYER table whose count is short, as LibreCAD writes it",
         R12("", R12Layer("A") + R12Layer("B") + R12Layer("C") + R12Layer("D") + R12Layer("E"),
             "  0\nLINE\n  8\nE\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n2.0\n"),
         kDxfByLayer,
         {{"E", {1, 1, 0}, {2, 2, 0}}}},
        {"CR LF line ends", [] {
             // The circle lies flat at z = 1, so its box has no height. That does not make the
             // record empty, and the z of 1 is kept.
             std::string text = R12("", R12Layer("0"), "  0\nCIRCLE\n  8\n0\n 10\n5.0\n 20\n5.0\n 30\n1.0\n 40\n2.0\n");
             std::string crlf;
             // Every line end gets a carriage return before it, the ones after codes and the ones
             // after values alike. One left on a value would turn the layer name 0 into a
             // different name.
             for (char c : text)
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }(),
         kDxfByLayer,
         {{"0", {3, 3, 1}, {7, 7, 1}}}},
    };
}

} // namespace

TEST(DxfDrawings, DrawingsAsOtherProgramsWriteThemGiveTheExtentOfTheirEntities)
{
    for (const TDrawingCase& c : DrawingCases()) {
        // A fresh reader for each case keeps the code page and notes of one drawing from reaching
        // the next.
        TDxfReader reader;
        std::vector<TDxfImportRecord> records;
        TDxfReadFailure failure;
        // Success is the value 1, so the result is compared with it and not just tested for being
        // nonzero. A failure ends the test, and the cases after it are not run.
        ASSERT_EQ(reader.ReadBytes(c.text, c.method, records, failure), 1)
            << c.what << ": " << failure.where.toStdString();
        // The pointers lead into records, which must not change while they are in use. Empty
        // records are left out here because a reading may give some, such as the one of a line
        // that reaches along a single axis under the Entities method.
        std::vector<const TDxfImportRecord*> made;
        for (const TDxfImportRecord& record : records)
            if (!IsEmptyImportRecord(record))
                made.push_back(&record);
        // The counts have to agree before the loop, which indexes the expected records by the same
        // position.
        ASSERT_EQ(made.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < made.size(); ++i) {
            // A record holds its name as it stood in the file. Only the notes of the reader that
            // read the drawing know how to decode it, so the comparison goes through them.
            EXPECT_EQ(reader.GetNotes().text.Decode(made[i]->name), c.expected[i].name) << c.what;
            for (int k = 0; k < 3; ++k) {
                // The tolerance is tight enough to catch a wrong unit or a missed arc, and leaves
                // room only for rounding in scaling, in turning planes and in arcs.
                EXPECT_NEAR(made[i]->box.lo[k], c.expected[i].lo[k], 1e-12) << c.what << " min " << k;
                EXPECT_NEAR(made[i]->box.hi[k], c.expected[i].hi[k], 1e-12) << c.what << " max " << k;
            }
        }
    }
}

TEST(DxfDrawings, PaperSpaceAndPolyfaceRecordsAddNoPlace)
{
    // A title block in paper space and the face records of a polyface mesh (placed at the origin)
    // would otherwise stretch the model's box.
    const std::string text =
        R12("", R12Layer("0"),
            "  0\nLINE\n  8\n0\n 67\n     1\n 10\n-50.0\n 20\n-50.0\n 11\n400.0\n 21\n300.0\n"
            "  0\nPOLYLINE\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n    64\n"
            "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n1.0\n 70\n   192\n"
            "  0\nVERTEX\n  8\n0\n 10\n2.0\n 20\n3.0\n 30\n4.0\n 70\n   192\n"
            "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n   128\n 71\n     1\n 72\n     2\n"
            "  0\nSEQEND\n  8\n0\n");
    // In the drawing above, 67 with value 1 puts the line into paper space, and 70 with value 64
    // makes the polyline a polyface mesh. Its vertices with flags 192, which is 128 + 64, are
    // places; the one with 128 alone is a face that names vertices by number in 71 and 72, and its
    // coordinates mean nothing.
    TDxfReader reader;
    std::vector<TDxfImportRecord> records;
    TDxfReadFailure failure;
    ASSERT_EQ(reader.ReadBytes(text, kDxfByLayer, records, failure), 1) << failure.where.toStdString();
    // The line and the mesh are both on layer 0, so grouping by layer gives one record, and the
    // skipped line adds none of its own.
    ASSERT_EQ(records.size(), 1u);
    // The low corner is the first mesh vertex. If the face record counted it would be 0, and if
    // the paper space line counted, the box would be hundreds of units wide.
    EXPECT_EQ(records[0].box.lo.x, 1);
    EXPECT_EQ(records[0].box.lo.z, 1);
    EXPECT_EQ(records[0].box.hi.x, 2);
    EXPECT_EQ(records[0].box.hi.z, 4);
    // The line that was left out is still counted in the notes, so a caller can tell the user that
    // something was skipped.
    EXPECT_EQ(reader.GetNotes().paperSpaceEntities, 1);
}
