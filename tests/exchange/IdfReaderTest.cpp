/*
 * Feeds small IDF texts held in memory to ReadIdfBoard and ReadIdfLibrary and compares the model
 * they return, in metres, with numbers worked out from the text. Two sample files, one board and
 * one library, supply the good input; tests copy them before changing units, line ends or bytes.
 * Bad input has to end in a CIdfError carrying the file name, a line and a cause, which is
 * compared with a string table entry. Further tests cover the file loader, progress reports and
 * stopping, and the lookup of a component for a placement. The tests share only constants and
 * helpers, so they can run in any order.
 */
#include "exchange/IdfModelData.h"
#include "exchange/IdfReader.h"
#include "foundation/ProgressListener.h"
#include "platform/StringTable.h"

#include "common/RandomDamage.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <cmath>

namespace {

// Metres per file unit. A thou is 0.0254 m / 1000 = 2.54e-5 m, so 400 thou come to 0.01016 m.
constexpr double kIdfMm = 0.001;
constexpr double kIdfThou = 2.54e-5;

// The numbers here are repeated in the expectations, so change both together. The thou test also
// searches for the text "Main Board" MM, quotes included. The loop in .OTHER_OUTLINE is left open
// on purpose: in .BOARD_OUTLINE it would be refused, so a good read shows that the section is
// skipped. Each placement takes two lines, the part first and its position second.
const QByteArray kBoardMm = R"(# a comment line
.HEADER
BOARD_FILE 3.0 "Some CAD 1.0" 2026/12/17.10:00:00 1
"Main Board" MM
.END_HEADER
.BOARD_OUTLINE ECAD
1.6
0 0 0 0
0 100 0 0
0 100 80 90
0 0 80 0
0 0 0 0
1 50 40 0
1 55 40 360
.END_BOARD_OUTLINE
.OTHER_OUTLINE ECAD
KEEPOUT TOP
3.0
0 1 1 0
.END_OTHER_OUTLINE
.DRILLED_HOLES
0.3 10 10 PTH BOARD VIA ECAD
1.0 20 10 PTH U1 PIN ECAD
3.2 5 5 NPTH BOARD MTG UNOWNED
2.0 95 5 NPTH BOARD TOOL UNOWNED
0.8 30 30 PTH BOARD OTHER ECAD
.END_DRILLED_HOLES
.PLACEMENT
SO8 LM358 U1
10 20 0 90 TOP PLACED
"QFP 44" "MCU-1" "U 2"
50 40 0.5 -90 BOTTOM ECAD
SO8 LM358 U3
0 0 0 0 TOP UNPLACED
.END_PLACEMENT
)";

// A library header has no line for name and unit; each component gives its own unit and height
// instead, so MM and THOU can stand in one file. The second component has two loops and property
// values that must be dropped.
const QByteArray kLibrary = R"(.HEADER
LIBRARY_FILE 3.0 "Some CAD 1.0" 2026/12/17.10:00:00 1
.END_HEADER
.ELECTRICAL
SO8 LM358 MM 1.75
0 0 0 0
0 5 0 0
0 5 4 0
0 0 4 0
0 0 0 0
PROP THERM_COND 0.5
PROP POWER_MAX 250
PROP THETA_JB 20
PROP THETA_JC 35
PROP CAPACITANCE 1
.END_ELECTRICAL
.MECHANICAL
HEATSINK HS-1 THOU 400
0 0 0 0
0 1000 0 0
0 1000 1000 0
0 0 0 0
1 0 0 0
1 10 0 0
1 10 10 0
1 0 0 0
PROP THERM_COND 0
PROP POWER_MAX -1
PROP THETA_JB -3
.END_MECHANICAL
)";

QByteArray Crlf(const QByteArray& text)
{
    // QByteArray::replace changes the array in place, hence the copy of the const argument.
    QByteArray out = text;
    return out.replace("\n", "\r\n");
}

// Flattens a curve so that a test can index it. The start of a segment is not reported, so a loop
// of five points gives four entries. A circle's radius is negated to tell it from a line's 0 or a
// positive arc angle: 5 mm comes out as -0.005. A segment of another type adds no entry and shows
// up as a wrong size.
std::vector<std::pair<TIdfPoint, double>> PointsOf(const IIdfCurve& curve)
{
    // (end point, angle) per segment; a circle gives (centre, radius as angle 360 marker -1).
    std::vector<std::pair<TIdfPoint, double>> points;
    for (const TIdfSegmentPtr& segment : curve.GetSegments()) {
        if (const auto* line = dynamic_cast<const IIdfLineSegment*>(segment.get()))
            points.push_back({line->GetEnd(), 0.0});
        else if (const auto* arc = dynamic_cast<const IIdfArcSegment*>(segment.get()))
            points.push_back({arc->GetEnd(), arc->GetAngle()});
        else if (const auto* circle = dynamic_cast<const IIdfCircleSegment*>(segment.get()))
            points.push_back({circle->GetCenter(), -circle->GetRadius()});
    }
    return points;
}

void ExpectNear(TIdfPoint a, TIdfPoint b)
{
    // Coordinates are products of a file number and a unit factor, so they may differ in the last
    // bits; 1e-12 m is far below any size used here.
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
}

} // namespace

TEST(IdfReader, ABoardFileGivesItsOutlineCutoutsHolesAndPlacementsInMetres)
{
    // The same expectations must hold for both line ends. A carriage return left on a line would
    // spoil its last field, such as the unit MM or the status UNPLACED.
    for (const QByteArray& text : {kBoardMm, Crlf(kBoardMm)}) {
        const TIdfBoardPtr board = ReadIdfBoard(text, QStringLiteral("main.brd"), nullptr);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->GetBoardName(), QStringLiteral("Main Board"));

        const auto outlines = board->GetOutlines();
        // ASSERT leaves the test at once, so the indexing below is not reached with an empty list.
        // The same goes for the other size checks.
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0]->GetBottomZ(), 0.0);
        EXPECT_DOUBLE_EQ(outlines[0]->GetTopZ(), 1.6 * kIdfMm);
        const auto outline = PointsOf(*outlines[0]->GetCurve());
        // Five points make four segments: the first point only starts the loop, and the fifth
        // repeats it to close the loop.
        ASSERT_EQ(outline.size(), 4u);
        ExpectNear(outline[0].first, {100 * kIdfMm, 0});
        EXPECT_EQ(outline[1].second, 90.0); // the arc up the right side
        ExpectNear(outline[1].first, {100 * kIdfMm, 80 * kIdfMm});
        ExpectNear(outline[3].first, {0, 0});
        // The loop labelled 1 becomes a cutout of the outline, not a second outline. Its two
        // points are the centre (50, 40) and a point on the rim (55, 40) with angle 360, which
        // gives the radius 55 - 40 's counterpart in x, 55 - 50 = 5 mm.
        ASSERT_EQ(outlines[0]->GetCutouts().size(), 1u);
        const auto cutout = PointsOf(*outlines[0]->GetCutouts()[0]);
        ASSERT_EQ(cutout.size(), 1u);
        ExpectNear(cutout[0].first, {50 * kIdfMm, 40 * kIdfMm});
        EXPECT_NEAR(cutout[0].second, -5 * kIdfMm, 1e-12);
        EXPECT_FALSE(outlines[0]->GetThermalConductivity());

        const auto holes = board->GetHoles();
        ASSERT_EQ(holes.size(), 5u);
        // In the order of the .DRILLED_HOLES lines, since holes keep their order in the file.
        const int kinds[] = {IIdfHole::kVia, IIdfHole::kPin, IIdfHole::kMounting, IIdfHole::kTooling, IIdfHole::kOther};
        for (size_t i = 0; i < holes.size(); ++i) {
            EXPECT_EQ(holes[i]->GetKind(), kinds[i]) << i;
        }
        EXPECT_DOUBLE_EQ(holes[0]->GetDiameter(), 0.3 * kIdfMm);
        ExpectNear(holes[0]->GetCenter(), {10 * kIdfMm, 10 * kIdfMm});

        const auto placements = board->GetPlacements();
        ASSERT_EQ(placements.size(), 3u);
        EXPECT_EQ(placements[0]->GetPackageName(), QStringLiteral("SO8"));
        EXPECT_EQ(placements[0]->GetPartNumber(), QStringLiteral("LM358"));
        EXPECT_EQ(placements[0]->GetRefDes(), QStringLiteral("U1"));
        const IIdfPlacementGeometry& g0 = placements[0]->GetGeometry();
        ExpectNear(g0.GetLocation(), {10 * kIdfMm, 20 * kIdfMm});
        EXPECT_EQ(g0.GetRotation(), 90.0);
        EXPECT_EQ(g0.GetSide(), IIdfPlacementGeometry::kTop);
        EXPECT_TRUE(g0.IsPlaced());
        // Quotes keep blanks.
        EXPECT_EQ(placements[1]->GetPackageName(), QStringLiteral("QFP 44"));
        EXPECT_EQ(placements[1]->GetRefDes(), QStringLiteral("U 2"));
        const IIdfPlacementGeometry& g1 = placements[1]->GetGeometry();
        EXPECT_DOUBLE_EQ(g1.GetMountingOffset(), 0.5 * kIdfMm);
        // The angle stays as written; -90 is not turned into 270.
        EXPECT_EQ(g1.GetRotation(), -90.0);
        EXPECT_EQ(g1.GetSide(), IIdfPlacementGeometry::kBottom);
        // The status ECAD counts as placed, just as PLACED does; of the three placements only the
        // UNPLACED one does not.
        EXPECT_TRUE(g1.IsPlaced());
        EXPECT_FALSE(placements[2]->GetGeometry().IsPlaced());
    }
}

TEST(IdfReader, ThouAreTakenAsThousandthsOfAnInch)
{
    QByteArray text = kBoardMm;
    // Only the name and unit change, so the same numbers must now scale by the other factor: a
    // thickness of 1.6 becomes 4.064e-5 m instead of 0.0016 m. The name also loses its quotes,
    // which it needs only for its blank.
    text.replace("\"Main Board\" MM", "B1 THOU");
    const TIdfBoardPtr board = ReadIdfBoard(text, QStringLiteral("b.brd"), nullptr);
    EXPECT_DOUBLE_EQ(board->GetOutlines()[0]->GetTopZ(), 1.6 * kIdfThou);
    ExpectNear(board->GetPlacements()[0]->GetGeometry().GetLocation(), {10 * kIdfThou, 20 * kIdfThou});
    EXPECT_DOUBLE_EQ(board->GetHoles()[1]->GetDiameter(), 1.0 * kIdfThou);
}

TEST(IdfReader, ALibraryGivesAnOutlinePerLoopWithItsHeightAndProperties)
{
    const TIdfLibraryPtr library = ReadIdfLibrary(kLibrary, QStringLiteral("parts.lib"), nullptr);
    const auto components = library->GetComponents();
    ASSERT_EQ(components.size(), 2u);

    const IIdfComponent& so8 = *components[0];
    EXPECT_EQ(so8.GetPackageName(), QStringLiteral("SO8"));
    EXPECT_EQ(so8.GetPartNumber(), QStringLiteral("LM358"));
    ASSERT_TRUE(so8.GetPower());
    // GetPower counts in microwatts: 250 mW in the file is 250000, and dividing by 1e6 gives 0.25
    // W.
    EXPECT_DOUBLE_EQ(*so8.GetPower() / 1e6, 0.25); // 250 mW
    const auto outlines = so8.GetOutlines();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->GetBottomZ(), 0.0);
    EXPECT_DOUBLE_EQ(outlines[0]->GetTopZ(), 1.75 * kIdfMm);
    EXPECT_EQ(PointsOf(*outlines[0]->GetCurve()).size(), 4u);
    EXPECT_EQ(outlines[0]->GetThermalConductivity(), std::optional(0.5));
    EXPECT_EQ(outlines[0]->GetThetaJB(), std::optional(20.0));
    EXPECT_EQ(outlines[0]->GetThetaJC(), std::optional(35.0));

    // Values that cannot be meant (a conductivity or resistance not above 0, a negative power)
    // are no value.
    const IIdfComponent& sink = *components[1];
    EXPECT_FALSE(sink.GetPower());
    const auto sinkOutlines = sink.GetOutlines();
    // In a component the loop labelled 1 is an outline of its own, unlike on a board, where it is
    // a cutout. Both outlines take the height and the properties of the component.
    ASSERT_EQ(sinkOutlines.size(), 2u);
    for (const TIdfOutlinePtr& outline : sinkOutlines) {
        EXPECT_DOUBLE_EQ(outline->GetTopZ(), 400 * kIdfThou);
        EXPECT_FALSE(outline->GetThermalConductivity());
        EXPECT_FALSE(outline->GetThetaJB());
        EXPECT_FALSE(outline->GetThetaJC());
    }
    ExpectNear(PointsOf(*sinkOutlines[1]->GetCurve())[1].first, {10 * kIdfThou, 10 * kIdfThou});
}

TEST(IdfReader, DamagedFilesAreRefusedWithTheirLineAndCause)
{
    const QByteArray header = ".HEADER\nBOARD_FILE 3.0 x y 1\nB MM\n.END_HEADER\n";
    const QByteArray outline = ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n0 1 1 0\n0 0 0 0\n.END_BOARD_OUTLINE\n";
    const QByteArray libHeader = ".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER\n";
    struct TCase
    {
        const char* what;
        bool library;
        QByteArray bytes;
        // Counted from 1, comment lines included; 0 when no single line is to blame, as for an
        // empty file or a board with no outline.
        int line;
        // String table id of the expected cause.
        uint32_t cause;
    };
    // A bad record is reported at its own line, but a section without end at the line where it
    // began. A loop left open is reported where that is noticed: at the end line, or at the first
    // point with the next label. Numbers fall under two causes: nan, inf, abc and 1e999, which
    // overflows a double, are 41729, while 1e308 is a finite double and is refused as out of
    // range, 41750, or 41751 for an angle.
    const TCase cases[] = {
        {"an empty file", false, "", 0, 41724},
        {"no header", false, "# only\n.BOARD_OUTLINE\n", 2, 41724},
        {"version 2.0", false, ".HEADER\nBOARD_FILE 2.0 x y 1\nB MM\n.END_HEADER\n" + outline, 2, 41725},
        {"a library as the board", false, libHeader, 2, 41726},
        {"a board as a library", true, header + outline, 2, 41727},
        {"a panel as the board", false, ".HEADER\nPANEL_FILE 3.0 x y 1\nB MM\n.END_HEADER\n", 2, 41726},
        {"inches", false, ".HEADER\nBOARD_FILE 3.0 x y 1\nB INCH\n.END_HEADER\n", 3, 41728},
        {"a library in inches", true, libHeader + ".ELECTRICAL\nP N INCH 1\n.END_ELECTRICAL\n", 5, 41728},
        {"a thickness nan", false, header + ".BOARD_OUTLINE\nnan\n.END_BOARD_OUTLINE\n", 6, 41729},
        {"a coordinate 1e999", false, header + ".BOARD_OUTLINE\n1\n0 1e999 0 0\n.END_BOARD_OUTLINE\n", 7, 41729},
        {"a coordinate abc", false, header + ".BOARD_OUTLINE\n1\n0 abc 0 0\n.END_BOARD_OUTLINE\n", 7, 41729},
        {"a coordinate inf", false, header + ".BOARD_OUTLINE\n1\n0 0 inf 0\n.END_BOARD_OUTLINE\n", 7, 41729},
        {"an angle nan", false, header + ".BOARD_OUTLINE\n1\n0 0 0 nan\n.END_BOARD_OUTLINE\n", 7, 41729},
        {"a hole of 1e308", false, header + outline + ".DRILLED_HOLES\n1e308 2 3 PTH U1 VIA\n.END_DRILLED_HOLES\n",
         13, 41750},
        {"a hole at -1e308", false, header + outline + ".DRILLED_HOLES\n1 -1e308 3 PTH U1 VIA\n.END_DRILLED_HOLES\n",
         13, 41750},
        {"a coordinate of 10.001 m", false, header + ".BOARD_OUTLINE\n1\n0 10001 0 0\n.END_BOARD_OUTLINE\n", 7, 41750},
        {"a thickness of 1e308", false, header + ".BOARD_OUTLINE\n1e308\n.END_BOARD_OUTLINE\n", 6, 41750},
        {"a placement at 1e300", false,
         header + outline + ".PLACEMENT\nSO8 P U1\n1e300 2 0 0 TOP PLACED\n.END_PLACEMENT\n", 14, 41750},
        {"a mounting offset of -1e308", false,
         header + outline + ".PLACEMENT\nSO8 P U1\n1 2 -1e308 0 TOP PLACED\n.END_PLACEMENT\n", 14, 41750},
        {"a component 1e308 high", true, libHeader + ".ELECTRICAL\nP N MM 1e308\n.END_ELECTRICAL\n", 5, 41750},
        {"an arc of 1e308 degrees", false,
         header + ".BOARD_OUTLINE\n1\n0 0 0 0\n0 1 0 1e308\n0 0 0 0\n.END_BOARD_OUTLINE\n", 8, 41751},
        {"a point of three fields", false, header + ".BOARD_OUTLINE\n1\n0 1 0\n.END_BOARD_OUTLINE\n", 7, 41730},
        {"a header without the board line", false, ".HEADER\nBOARD_FILE 3.0\n.END_HEADER\n", 3, 41730},
        {"a placement without its second line", false,
         header + outline + ".PLACEMENT\nSO8 P U1\n.END_PLACEMENT\n", 13, 41730},
        {"a hole of five fields", false, header + outline + ".DRILLED_HOLES\n1 2 3 PTH U1\n.END_DRILLED_HOLES\n",
         13, 41730},
        {"a header without end", false, ".HEADER\nBOARD_FILE 3.0 x y 1\nB MM\n", 1, 41731},
        {"an outline without end", false, header + ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n0 0 0 0\n", 5, 41731},
        {"a section begun inside another", false,
         header + ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n0 0 0 0\n.PLACEMENT\n", 5, 41731},
        {"a skipped section without end", false, header + outline + ".NOTES\nsome note\n", 12, 41731},
        {"no board outline", false, header + ".PLACEMENT\n.END_PLACEMENT\n", 0, 41732},
        {"an outline without loops", false, header + ".BOARD_OUTLINE\n1.6\n.END_BOARD_OUTLINE\n", 5, 41732},
        {"a thickness of 0", false, header + ".BOARD_OUTLINE\n0\n.END_BOARD_OUTLINE\n", 6, 41733},
        {"a negative thickness", false, header + ".BOARD_OUTLINE\n-1.6\n.END_BOARD_OUTLINE\n", 6, 41733},
        {"a loop left open at the end", false,
         header + ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n0 1 1 0\n.END_BOARD_OUTLINE\n", 10, 41734},
        {"a loop left open by the next label", false,
         header + ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n1 1 1 0\n.END_BOARD_OUTLINE\n", 9, 41734},
        {"a circle of three points", false,
         header + ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 1 0 0\n0 2 0 360\n.END_BOARD_OUTLINE\n", 9, 41735},
        {"a side LEFT", false, header + outline + ".PLACEMENT\nSO8 P U1\n1 2 0 0 LEFT PLACED\n.END_PLACEMENT\n",
         14, 41736},
        {"an open quote", false, header + outline + ".PLACEMENT\n\"SO8 P U1\n1 2 0 0 TOP PLACED\n.END_PLACEMENT\n",
         13, 41737},
    };
    for (const TCase& c : cases) {
        try {
            if (c.library)
                ReadIdfLibrary(c.bytes, QStringLiteral("f.idf"), nullptr);
            else
                ReadIdfBoard(c.bytes, QStringLiteral("f.idf"), nullptr);
            // Reached only when the read returned normally. The failure is recorded and the loop
            // goes on, so one run shows each case that was wrongly accepted.
            ADD_FAILURE() << c.what << ": read";
        } catch (const CIdfError& error) {
            EXPECT_EQ(error.GetLine(), c.line) << c.what;
            EXPECT_EQ(error.GetFile(), QStringLiteral("f.idf")) << c.what;
            // The loaded string may hold placeholders that the error has filled in, so only the
            // part before the first % is compared; without a % that is the whole string.
            const QString fixed = LoadString(c.cause).section(QLatin1Char('%'), 0, 0);
            EXPECT_TRUE(error.GetCause().startsWith(fixed)) << c.what << ": " << error.Describe().toStdString();
            EXPECT_TRUE(error.Describe().startsWith(QStringLiteral("f.idf"))) << c.what;
        }
    }
}

TEST(IdfReader, AFileThatCannotBeOpenedIsToldByName)
{
    // A fresh, empty folder guarantees that the file does not exist; it is deleted when the test
    // ends.
    QTemporaryDir folder;
    CIdfFileLoader loader;
    try {
        loader.LoadBoard(folder.filePath(QStringLiteral("missing.brd")), nullptr);
        ADD_FAILURE() << "read";
    } catch (const CIdfError& error) {
        // The error gives the bare file name, not the path that was passed in.
        EXPECT_EQ(error.GetFile(), QStringLiteral("missing.brd"));
        EXPECT_TRUE(error.GetCause().startsWith(LoadString(41738).section(QLatin1Char('%'), 0, 0)));
    }
}

namespace {

// Keeps each reported fraction and asks for a stop once stopAfter of them have come in. The
// reference count is a dummy: the tests create the listener on the stack, so Release must not
// delete it.
class CRecordingListener final : public IProgressListener
{
public:
    HRESULT QueryInterface(const TInterfaceId&, void**) override { return E_NOINTERFACE; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT OnProgress(float fraction) override
    {
        fractions.push_back(fraction);
        return S_OK;
    }
    bool ContinueWork() override { return static_cast<int>(fractions.size()) < stopAfter; }

    std::vector<float> fractions;
    // Too large to be reached here, so by default the listener lets the read run to its end.
    int stopAfter = 1 << 30;
};

} // namespace

TEST(IdfReader, ProgressIsTheShareOfBytesReadAndAStopEndsTheRead)
{
    CRecordingListener listener;
    ReadIdfBoard(kBoardMm, QStringLiteral("b.brd"), &listener);
    ASSERT_GE(listener.fractions.size(), 10u);
    EXPECT_TRUE(std::is_sorted(listener.fractions.begin(), listener.fractions.end()));
    // The first report comes after some bytes were read, so it is above 0, and the last must be
    // exactly 1. Equal neighbours pass the sorted check; a step back does not.
    EXPECT_GT(listener.fractions.front(), 0.0f);
    EXPECT_EQ(listener.fractions.back(), 1.0f);

    CRecordingListener stopping;
    stopping.stopAfter = 3;
    EXPECT_THROW(ReadIdfLibrary(kLibrary, QStringLiteral("l.lib"), &stopping), CIdfError);
    // ContinueWork turns false at the third report, and a fourth would mean that the reader
    // carried on without asking. Stopping is reported as a CIdfError, not as a partly filled
    // library.
    EXPECT_EQ(stopping.fractions.size(), 3u);
}

TEST(IdfReader, APlacementFindsTheFirstDefinitionOfItsPartNumberAndPackage)
{
    auto first = std::make_shared<CIdfComponentData>();
    first->partNumber = QStringLiteral("LM358");
    first->packageName = QStringLiteral("SO8");
    // A separate object with equal contents, so its key is already taken and AddDefinition must
    // return false. The lookup below compares pointers, which is what shows that the first object
    // was kept.
    auto second = std::make_shared<CIdfComponentData>(*first);
    auto other = std::make_shared<CIdfComponentData>(*first);
    // Differs only in case and is still accepted as new, so keys are case-sensitive.
    other->packageName = QStringLiteral("so8");
    TIdfLoadedModel model;
    EXPECT_TRUE(model.AddDefinition(first));
    EXPECT_FALSE(model.AddDefinition(second));
    EXPECT_TRUE(model.AddDefinition(other));
    CIdfPlacementData placement;
    placement.partNumber = QStringLiteral("LM358");
    placement.packageName = QStringLiteral("SO8");
    EXPECT_EQ(model.FindDefinition(placement), first);
    placement.packageName = QStringLiteral("SO-8");
    EXPECT_EQ(model.FindDefinition(placement), nullptr);
    EXPECT_EQ(MakeIdfKey(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a;b"));
}

// Every cut of a board and of a library, and seeded random damage of both: read, or refused
// with the file and a cause; never a crash, a hang or a read past the text (the sanitizer build
// runs this).
TEST(IdfReader, CutAndDamagedFilesAreReadOrRefused)
{
    // Both outcomes pass, as some damage leaves a readable file. Only CIdfError is caught; another
    // exception leaves the lambda and fails the test.
    const auto readOrRefuse = [](const QByteArray& bytes, bool library, const std::string& what) {
        try {
            if (library)
                ReadIdfLibrary(bytes, QStringLiteral("f.idf"), nullptr);
            else
                ReadIdfBoard(bytes, QStringLiteral("f.idf"), nullptr);
        } catch (const CIdfError& error) {
            EXPECT_FALSE(error.GetCause().isEmpty()) << what;
        }
    };
    // The fixed seed is there so that a damaged copy named in a failure can be produced again.
    CRandomDamage damage(76);
    for (const bool library : {false, true}) {
        const QByteArray& whole = library ? kLibrary : kBoardMm;
        // Runs from the empty text to the text without its final newline; the whole text is left
        // to the tests above.
        for (qsizetype n = 0; n < whole.size(); ++n)
            readOrRefuse(whole.left(n), library, "cut at " + std::to_string(n));
        for (int i = 0; i < 1000; ++i)
            readOrRefuse(damage.Damage(whole), library, "damaged copy " + std::to_string(i));
    }
}
