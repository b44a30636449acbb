// "ConvertBoard" of the real stand-in on board description files as the IDF import writes them:
// the solid's volume is the outline's area (its arcs counted) less cutouts and holes, times the
// thickness; the progress is called once a step and can stop it; every damaged file is refused
// with its line and leaves no STL file.
#include "standins/LutrixFixtures.h"

#include "common/Numbers.h"
#include "common/ScopedEnvironment.h"
#include "exchange/ConversionHostProtocol.h"
#include "exchange/ConversionLibrary.h"
#include "standins/lutrix/BoardDescription.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <string>

namespace {

constexpr double kThickness = 0.0016;

// A 100 x 80 mm board whose top edge is an arc of 90 degrees bulging out.
const char* const kArcOutline = "0\t6\n"
                                "0\t0\t0\n"
                                "0.1\t0\t0\n"
                                "0.1\t0.08\t0\n"
                                "0\t0.08\t90\n"
                                "0\t0.04\t0\n"
                                "0\t0\t0\n";
// The angle on a point belongs to the segment that ends there, so the arc spans the 0.1 chord from
// (0.1, 0.08) to (0, 0.08). Half the chord over sin 45° gives a radius of about 0.0707. The
// circular segment, r²/2 · (θ - sin θ), is about 0.00143, which with the rectangle's 0.008 makes
// about 0.00943 m².
const double kArcOutlineArea = 0.1 * 0.08 + std::pow(0.05 / std::sin(kPi / 4), 2) / 2 * (kPi / 2 - 1);
// A 20 x 10 mm cutout, written clockwise.
const char* const kCutout = "1\t5\n"
                            "0.02\t0.03\t0\n"
                            "0.02\t0.04\t0\n"
                            "0.04\t0.04\t0\n"
                            "0.04\t0.03\t0\n"
                            "0.02\t0.03\t0\n";
const double kCutoutArea = 0.02 * 0.01;
// A holes record starts with -1 and the number of holes, then has x, y and diameter for one hole
// per line. The diameter 0.02 is the radius 0.01 of the area below.
const char* const kHole = "-1\t1\n0.075\t0.02\t0.02\n";
const double kHoleArea = kPi * 0.01 * 0.01;

std::string Board(double holesPrecision, const std::string& records)
{
    char head[64];
    std::snprintf(head, sizeof head, "%g\n%g\n", holesPrecision, kThickness);
    return head + records;
}

class LutrixBoard : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without the library.
    void SetUp() override { ASSERT_TRUE(m_lutrix.IsLoaded()) << m_lutrix.ErrorString().toStdString(); }

    // Opened without text mode, so line ends reach the file as the test wrote them, and closed
    // before the conversion so that the bytes are on disk.
    int32_t Convert(const std::string& text, const std::function<bool()>& progress = {})
    {
        QFile file(m_boardPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        return CConversionLibrary().ConvertBoard(m_boardPath, m_stlPath, progress);
    }

    QTemporaryDir m_folder;
    // The paths are built from m_folder in their initialisers, so m_folder has to stay declared
    // before them.
    QString m_boardPath = m_folder.filePath(QStringLiteral("board.dat"));
    QString m_stlPath = m_folder.filePath(QStringLiteral("stltemp.stl"));
    CLoadedLutrix m_lutrix;
};

TEST_F(LutrixBoard, TheSolidIsThePrismOfTheOutlineLessItsCutoutsAndHoles)
{
    // In the round cases the first point is the centre and the second, with 360 degrees, lies on
    // the circle: (0.2, 0.1) and (0.25, 0.1) give radius 0.05 and x from 0.15 to 0.25. In the
    // precision case the 0.02 hole is below 0.03, so its area is not subtracted.
    const struct
    {
        const char* name;
        std::string text;
        double area;
        // For the arc outline ymax is the top of the bulge: 0.08 + 0.0707 · (1 - cos 45°), about
        // 0.1007.
        TBox3d box;
    } cases[] = {
        {"arc outline", Board(0.001, kArcOutline), kArcOutlineArea, {0, 0, 0, 0.1, 0.08 + 0.05 / std::sin(kPi / 4) * (1 - std::cos(kPi / 4)), kThickness}},
        {"with a cutout and a hole", Board(0.001, std::string(kArcOutline) + kCutout + kHole),
         kArcOutlineArea - kCutoutArea - kHoleArea, {}},
        {"a hole finer than the precision is left", Board(0.03, std::string(kArcOutline) + kCutout + kHole),
         kArcOutlineArea - kCutoutArea, {}},
        {"round board", Board(0.001, "0\t2\n0.2\t0.1\t0\n0.25\t0.1\t360\n"), kPi * 0.05 * 0.05,
         {0.15, 0.05, 0, 0.25, 0.15, kThickness}},
        {"round board with a round cutout", Board(0.001, "0\t2\n0.2\t0.1\t0\n0.25\t0.1\t360\n1\t2\n0.2\t0.1\t0\n0.21\t0.1\t360\n"),
         kPi * (0.05 * 0.05 - 0.01 * 0.01), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Convert(c.text), kConvertBoardDone);
        const TStlReadResult stl = ReadStlFile(m_stlPath);
        ASSERT_TRUE(stl.error.isEmpty()) << stl.error.toStdString();
        const double volume = c.area * kThickness;
        // The tolerance is relative because the volumes are tiny, about 1.5e-5 m³ for the arc
        // outline. It allows for arcs turned into facets, while the cutout (about 2 % of the area)
        // and the hole (about 3 %) are large enough to be noticed when wrongly kept or dropped.
        EXPECT_NEAR(EnclosedVolume(stl.triangles), volume, volume * 0.01);
        EXPECT_NEAR(stl.bounds.zmin, 0, 1e-9);
        EXPECT_NEAR(stl.bounds.zmax, kThickness, 1e-8);
        // The x and y extents are compared just where the case gives a box; the z extent is
        // checked for all cases above.
        if (c.box.xmax > 0)
            for (int axis = 0; axis < 2; ++axis) {
                EXPECT_NEAR(stl.bounds.Min(axis), c.box.Min(axis), 2e-4) << axis;
                EXPECT_NEAR(stl.bounds.Max(axis), c.box.Max(axis), 2e-4) << axis;
            }
    }
}

TEST_F(LutrixBoard, ProgressIsCalledOnceForTheOutlineACutoutAndAHoleAndStopsWhenItAsks)
{
    // One outline, one cutout and two holes make four steps: a holes record counts once per hole,
    // not once as a whole.
    const std::string text = Board(0.001, std::string(kArcOutline) + kCutout + "-1\t2\n0.075\t0.02\t0.02\n0.08\t0.06\t0.005\n");
    int calls = 0;
    // The comma expression counts the call and then answers false, which lets the conversion go
    // on.
    ASSERT_EQ(Convert(text, [&] { return ++calls, false; }), kConvertBoardDone);
    EXPECT_EQ(calls, 1 + 1 + 2);
    // Stops at each of the four steps in turn. The count must equal stopAt, which shows that
    // progress is not called again after it has answered true.
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        SCOPED_TRACE(stopAt);
        calls = 0;
        EXPECT_EQ(Convert(text, [&] { return ++calls >= stopAt; }), kConvertBoardCancelled);
        EXPECT_EQ(calls, stopAt);
        // On the first pass the STL file of the completed run above is still at this path, so a
        // cancelled conversion has to remove it.
        EXPECT_FALSE(QFile::exists(m_stlPath));
    }
}

TEST_F(LutrixBoard, ADamagedDescriptionIsRefusedWithItsLineAndLeavesNoFile)
{
    const struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "", "line 1: the file ends early"},
        {"no outline", "0.001\n0.0016\n", "the file has no outline"},
        {"thickness 0", "0.001\n0\n0\t2\n0\t0\t0\n1\t0\t360\n", "line 2: the thickness is not above 0"},
        {"not a number", "0.001\n1.6mm\n", "line 2: \"1.6mm\" is not a number"},
        {"not finite", "0.001\nnan\n", "line 2: \"nan\" is not a number"},
        {"count past the end", Board(0, "0\t4000000000\n0\t0\t0\n"), "line 3: the count 4000000000 does not fit the file"},
        {"negative count", Board(0, "0\t-2\n"), "line 3: the count -2 does not fit the file"},
        {"a point of two numbers", Board(0, "0\t2\n0\t0\n1\t0\t360\n"), "line 4: 3 numbers expected, 2 found"},
        {"open loop", Board(0, "0\t3\n0\t0\t0\n0.1\t0\t0\n0.1\t0.1\t0\n"), "the loop of line 3 does not close"},
        {"one point", Board(0, "0\t1\n0\t0\t0\n"), "the loop of line 3 has fewer than two points"},
        {"circle among segments", Board(0, "0\t3\n0\t0\t0\n0.1\t0\t360\n0\t0\t0\n"),
         "the loop of line 3 has a circle among other segments"},
        {"circle without radius", Board(0, "0\t2\n0\t0\t0\n0\t0\t360\n"), "the loop of line 3 is a circle without a radius"},
        {"cutout before the outline", Board(0, "1\t2\n0\t0\t0\n0.1\t0\t360\n"),
         "line 3: a record other than the outline, a cutout after it or the holes"},
        {"hole without diameter", Board(0, "0\t2\n0\t0\t0\n0.1\t0\t360\n-1\t1\n0\t0\t0\n"),
         "line 7: a hole's diameter is not above 0"},
        {"truncated holes", Board(0, "0\t2\n0\t0\t0\n0.1\t0\t360\n-1\t3\n0\t0\t0.01\n"),
         "line 6: the count 3 does not fit the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBoardDescription board;
        std::string error;
        // The reader is called directly to compare the exact message, because the conversion below
        // gives just a code.
        EXPECT_FALSE(ReadBoardDescription(c.text, board, error));
        EXPECT_EQ(error, c.error);
        // An earlier result is planted at the output path, so the missing file afterwards proves a
        // removal and not merely that nothing was written.
        QFile old(m_stlPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("solid old\nendsolid\n");
        old.close();
        EXPECT_NE(Convert(c.text), kConvertBoardDone);
        EXPECT_FALSE(QFile::exists(m_stlPath)) << "an old file never passes for the board";
    }
    // A board file that does not exist has to fail as well, not just one with bad content.
    EXPECT_NE(CConversionLibrary().ConvertBoard(m_folder.filePath(QStringLiteral("missing.dat")), m_stlPath, {}),
              kConvertBoardDone);
}

TEST_F(LutrixBoard, CrLfLineEndsAndBlankLinesRead)
{
    std::string text = Board(0.001, std::string(kArcOutline) + "\n" + kCutout);
    // After the replacement the line feed sits at at + 1, so the search resumes at at + 2; from at
    // + 1 it would find the same one for ever. In "a\nb" the feed moves from 1 to 2 and the search
    // goes on from 3. The extra "\n" between the records becomes the blank line.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    ASSERT_EQ(Convert(text), kConvertBoardDone);
    const double volume = (kArcOutlineArea - kCutoutArea) * kThickness;
    EXPECT_NEAR(EnclosedVolume(ReadStlFile(m_stlPath).triangles), volume, volume * 0.01);
}


// The conversion runs in the conversion host: a host that crashes, or is stopped while it would
// wait without end, leaves no solid and nothing of its own.
TEST_F(LutrixBoard, AHostThatCrashesOrIsStoppedLeavesNoSolid)
{
    const std::string text = Board(0.001, std::string(kArcOutline) + kHole);
    {
        // The variable is set for this block alone, so the later conversions start without it.
        const CScopedEnvironment crash(ConversionHost::kCrashAtSwitch, "1");
        EXPECT_EQ(Convert(text), kConversionStopped);
        EXPECT_FALSE(QFile::exists(m_stlPath));
    }
    EXPECT_TRUE(BoardConversionStopText(kConversionStopped).contains(QStringLiteral("stopped")));
    {
        // Stopped at the first step, while the host would wait without end at the second.
        const CScopedEnvironment hang(ConversionHost::kHangAtSwitch, "2");
        int steps = 0;
        // Progress answers true at its first call, so the cancel has to take effect before step 2,
        // where the host would hang.
        EXPECT_EQ(Convert(text, [&] { return ++steps >= 1; }), kConvertBoardCancelled);
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(QFile::exists(m_stlPath));
    }
    // The board file the test wrote is all that may remain: no STL file and no working file of the
    // host.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("board.dat")});
    // The same text then converts normally, which shows that the crash and the stop came from the
    // switches and left nothing that blocks a later run.
    ASSERT_EQ(Convert(text), kConvertBoardDone);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("board.dat"), QStringLiteral("stltemp.stl")}));
}

} // namespace
