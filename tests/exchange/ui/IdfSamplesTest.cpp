// The shipped board samples are written by this test (FX_WRITE_SAMPLES=1 writes them; otherwise
// the files in the tree must be what it writes): a copper drawing for the layered board's layer
// import and an IDF board with its library. Both import, and the real conversion library turns
// the sample's outline (an arc, a cutout, holes) into the board's solid.
#include "common/BuiltInUnits.h"
#include "common/TestAppFacade.h"
#include "document/FernixDoc.h"
#include "exchange/DxfBoardLayers.h"
#include "exchange/IdfBoardBuild.h"
#include "exchange/IdfReader.h"
#include "foundation/InstalledLibrary.h"
#include "parametric/ImportObj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Produces three sample files in memory, from this literal, a table of parts and a small DXF
// writer, and compares the copies under the resources folder with them byte for byte. Any change
// to the text or to the number formatting thus requires writing the samples again. The second test
// takes the same in-memory board and library through reading, component records and the model
// build, so it does not depend on the files on disk. Placements are matched to parts by package
// and part name, so this text and kSampleParts have to change together.
const char kSampleBoard[] = R"(.HEADER
BOARD_FILE 3.0 "FernixDC sample" 2026/12/17.12:00:00 1
"Demo Board" MM
.END_HEADER
# A 120 x 90 mm controller board: one corner rounded, a slot cut out, three mounting holes and
# a few vias.
.BOARD_OUTLINE ECAD
1.6
0 0 0 0
0 120 0 0
0 120 80 0
0 110 90 90
0 0 90 0
0 0 0 0
1 50 40 0
1 50 50 0
1 70 50 0
1 70 40 0
1 50 40 0
.END_BOARD_OUTLINE
.DRILLED_HOLES
3.2 5 5 NPTH BOARD MTG UNOWNED
3.2 115 5 NPTH BOARD MTG UNOWNED
3.2 5 85 NPTH BOARD MTG UNOWNED
0.4 30 60 PTH BOARD VIA ECAD
0.4 35 60 PTH BOARD VIA ECAD
0.4 40 60 PTH BOARD VIA ECAD
0.4 90 20 PTH BOARD VIA ECAD
.END_DRILLED_HOLES
.PLACEMENT
QFP44 MCU-32 U1
20 20 0 0 TOP PLACED
SO8 LM358 U2
85 55 0 90 TOP PLACED
SO8 LM358 U3
85 20 0 0 BOTTOM PLACED
TO220 LM7805 Q1
100 65 0 180 TOP PLACED
0805 C-100n C1
30 70 0 0 TOP PLACED
0805 C-100n C2
40 75 0 90 TOP PLACED
.END_PLACEMENT
)";

struct TSamplePart
{
    const char* package;
    const char* part;
    // Lengths are in millimetres, as the library text declares, and power is in milliwatts. A
    // thetaJB of 0 means that neither thermal resistance is written.
    double x, y, height, conductivity, powerMw, thetaJB, thetaJC;
};

// Four definitions serve six placements, as SO8 and 0805 are each placed twice.
const TSamplePart kSampleParts[] = {
    {"QFP44", "MCU-32", 12, 12, 1.6, 0.8, 1500, 8, 12},
    {"SO8", "LM358", 5, 6.2, 1.75, 0.3, 400, 35, 40},
    {"TO220", "LM7805", 10, 15, 4.5, 25, 2500, 3, 1.5},
    {"0805", "C-100n", 2, 1.25, 0.8, 1, 10, 0, 0},
};

std::string Number(double value)
{
    char text[32];
    // Six significant digits without trailing zeros: 12 gives "12" and 1.6 gives "1.6". This also
    // hides binary rounding in computed widths such as 0.3 + 0.1 * 2, which keeps the files
    // stable.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

QByteArray SampleLibrary()
{
    std::string text = ".HEADER\nLIBRARY_FILE 3.0 \"FernixDC sample\" 2026/12/17.12:00:00 1\n.END_HEADER\n";
    for (const TSamplePart& p : kSampleParts) {
        const std::string x = Number(p.x), y = Number(p.y);
        text += ".ELECTRICAL\n" + std::string(p.package) + ' ' + p.part + " MM " + Number(p.height) + '\n';
        // A closed rectangle from the origin; for QFP44 the corners are (0,0), (12,0), (12,12),
        // (0,12) and (0,0) again.
        text += "0 0 0 0\n0 " + x + " 0 0\n0 " + x + ' ' + y + " 0\n0 0 " + y + " 0\n0 0 0 0\n";
        text += "PROP THERM_COND " + Number(p.conductivity) + "\nPROP POWER_MAX " + Number(p.powerMw) + '\n';
        // Skips both properties for the capacitor instead of writing zeros.
        if (p.thetaJB > 0)
            text += "PROP THETA_JB " + Number(p.thetaJB) + "\nPROP THETA_JC " + Number(p.thetaJC) + '\n';
        text += ".END_ELECTRICAL\n";
    }
    return QByteArray::fromStdString(text);
}

// A copper drawing in millimetres: signal traces on TOP (red) and BOTTOM (blue), a ground grid on
// GND (green), each trace a two-point polyline of its width.
QByteArray CopperDrawing()
{
    std::string text;
    // DXF is a sequence of two-line pairs, a group code and its value, so the whole drawing is
    // built through this one helper.
    const auto pair = [&](int code, const std::string& value) { text += std::to_string(code) + '\n' + value + '\n'; };
    pair(0, "SECTION");
    pair(2, "TABLES");
    pair(0, "TABLE");
    pair(2, "LAYER");
    for (const auto& [name, colour] : {std::pair{"TOP", "1"}, std::pair{"GND", "3"}, std::pair{"BOTTOM", "5"}}) {
        pair(0, "LAYER");
        pair(2, name);
        pair(70, "0");
        pair(62, colour);
    }
    pair(0, "ENDTAB");
    pair(0, "ENDSEC");
    pair(0, "SECTION");
    pair(2, "ENTITIES");
    // Code 90 is the vertex count, 43 the constant width, and each vertex is a 10 for x followed
    // by a 20 for y; a reader pairs them by this order.
    const auto trace = [&](const char* layer, double x0, double y0, double x1, double y1, double width) {
        pair(0, "LWPOLYLINE");
        pair(8, layer);
        pair(90, "2");
        pair(43, Number(width));
        pair(10, Number(x0));
        pair(20, Number(y0));
        pair(10, Number(x1));
        pair(20, Number(y1));
    };
    for (int i = 0; i < 8; ++i) {
        // Widths cycle through 0.3, 0.4 and 0.5, so the layer does not have just one trace width.
        trace("TOP", 10, 10 + 10 * i, 110, 10 + 10 * i, 0.3 + 0.1 * (i % 3));
        trace("BOTTOM", 10 + 12 * i, 5, 10 + 12 * i, 85, 0.25);
    }
    // Both grid loops include their end value: 13 lines at x = 0 to 120 and 10 at y = 0 to 90, the
    // 23 traces counted in the test.
    for (int i = 0; i <= 12; ++i)
        trace("GND", 10 * i, 0, 10 * i, 90, 1.0);
    for (int j = 0; j <= 9; ++j)
        trace("GND", 0, 10 * j, 120, 10 * j, 1.0);
    pair(0, "ENDSEC");
    pair(0, "EOF");
    return QByteArray::fromStdString(text);
}

QString SamplesFolder()
{
    // The path is fixed at build time, so the test finds the source tree from any working
    // directory.
    return QStringLiteral(FX_SOURCE_DIR "/resources/samples");
}

} // namespace

TEST(IdfSamples, TheShippedSamplesAreWhatTheGeneratorWrites)
{
    const std::pair<const char*, QByteArray> files[] = {
        {"idf/Demo.brd", QByteArray(kSampleBoard)}, {"idf/Demo.lib", SampleLibrary()}, {"Copper.dxf", CopperDrawing()}};
    // Only the presence of the variable counts; any value, even 0, makes the test write.
    const bool write = qEnvironmentVariableIsSet("FX_WRITE_SAMPLES");
    for (const auto& [name, bytes] : files) {
        const QString path = QDir(SamplesFolder()).filePath(QLatin1String(name));
        if (write) {
            QDir().mkpath(QFileInfo(path).path());
            // Local to this block, so the file is closed and its bytes are flushed before it is
            // opened again for reading below.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
            out.write(bytes);
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name << ": run with FX_WRITE_SAMPLES=1 to write it";
        // Compared after writing as well, so a writing run also checks what reached the disk.
        EXPECT_EQ(in.readAll(), bytes) << name << ": run with FX_WRITE_SAMPLES=1 to write it again";
    }

    CDXFCreationClass drawing;
    TDxfLayerReadError error;
    ASSERT_TRUE(drawing.ReadBytes(CopperDrawing().toStdString(), error));
    ASSERT_EQ(drawing.GetLayerCount(), 3);
    EXPECT_EQ(drawing.CountLayerTraces(drawing.FindLayer("GND")), 23);
}

TEST(IdfSamples, TheSampleBoardImportsWithEveryPartAndItsOutlineConvertsThroughTheRealLibrary)
{
    CTestAppFacade app;
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    TIdfLoadedModel model;
    model.board = ReadIdfBoard(kSampleBoard, QStringLiteral("Demo.brd"), nullptr);
    for (const TIdfComponentPtr& component : ReadIdfLibrary(SampleLibrary(), QStringLiteral("Demo.lib"), nullptr)->GetComponents())
        model.AddDefinition(component);
    const std::vector<TIdfComponentRecord> records = MakeIdfComponentRecords(model);
    // One record per placement: a part without a definition must not be lost here.
    EXPECT_EQ(records.size(), model.board->GetPlacements().size());

    const QString standins = QStringLiteral(FX_STANDIN_FOLDER);
    CInstalledLibrary lutrix;
    ASSERT_TRUE(lutrix.Load(standins + QStringLiteral("/libLutrix.so"), standins)) << lutrix.ErrorString().toStdString();
    // Looks up its entries by name through the loaded library, which is captured by reference and
    // so must outlive this object.
    CConversionLibrary library([&lutrix](const char* name) { return lutrix.Symbol(name); });
    QTemporaryDir folder;
    TIdfBuildOptions options;
    options.preciseOutline = true;
    options.importCutouts = true;
    options.importHoles = true;
    const TIdfBuildResult result =
        BuildIdfModel(model.board->GetBoardName(), *model.board, records, options, CIdfBoardConversion(folder.path(), BuiltInUnits(), library));
    ASSERT_TRUE(result.object) << result.failure.toStdString();
    // A notice would mean that something was left out even though the build succeeded.
    EXPECT_TRUE(result.notices.isEmpty()) << result.notices.join('\n').toStdString();
    auto* group = dynamic_cast<CGroupObj*>(result.object.Get());
    auto* outline = dynamic_cast<CImportObj*>(group->GetChildAt(0));
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->GetName(), QStringLiteral("Board outline"));
    const TPoint3d size = outline->GetSize();
    // The 120 x 90 x 1.6 mm board in metres. The rounded corner runs from (120, 80) to (110, 90)
    // and so still touches both outer edges, which keeps the full size.
    EXPECT_NEAR(size.x, 0.12, 1e-6);
    EXPECT_NEAR(size.y, 0.09, 1e-6);
    EXPECT_NEAR(size.z, 0.0016, 1e-7);
    // The second child groups the components, one for each of the six placements.
    EXPECT_EQ(dynamic_cast<CGroupObj*>(group->GetChildAt(1))->GetChildCount(), 6);
    // The document is a local, so the facade lets go of it before it is destroyed.
    CDocFacade::SetActive(nullptr);
}
