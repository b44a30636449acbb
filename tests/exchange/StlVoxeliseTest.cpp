// Voxelising a solid: the grid it builds, the boxes it makes, memory, Cancel and progress.
#include "common/RecordingSink.h"
#include "exchange/StlFixtures.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"
#include "exchange/StlVoxeliserService.h"
#include "model/services/ProgressServices.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds the shared solid: an axis-aligned cube from the origin, with its bounding box set by
// hand, so m_box must change together with the AxisBox corners.
CStlImportData CubeData(double edge = 1.0)
{
    CStlImportData data;
    CStlObject cube;
    cube.m_triangles = AxisBox({0, 0, 0}, {edge, edge, edge});
    cube.m_box = {0, 0, 0, edge, edge, edge};
    data.SetFromObject(cube, 0);
    // Fixing the answer at 2^40 keeps the tests independent of the machine's free memory. The
    // int64_t cast is needed, because shifting a 32-bit int by 40 is undefined.
    data.SetMemoryQuery([] { return int64_t(1) << 40; });
    return data;
}

} // namespace

// The cube has two planes per axis, which is the count in m_lineCounts; refinement then splits
// each span into 20 cells, giving 21 lines. All 8000 cells are full and merge into one box.
TEST(StlVoxelise, ACubeAtOnePercentIsOneBoxOnTwentyOneLinesAndTheSweepsTieOnZ)
{
    CStlImportData data = CubeData(0.05);
    CStlObject object;
    // Both outputs start at -1, a value no assertion below accepts, so a call that left them
    // unwritten would fail the test.
    double error = -1;
    int32_t axis = -1;
    ASSERT_TRUE(data.Voxelise(&object, &error, &axis, nullptr));
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(object.m_lineCounts[a], 2) << a; // before refinement
        EXPECT_EQ(data.GetGridLines(a).GetCount(), 21) << a;
    }
    ASSERT_EQ(data.GetBoxes().GetCount(), 1);
    EXPECT_NEAR((data.GetBoxes()[0].max - TPoint3d{0.05, 0.05, 0.05}).Length(), 0, 1e-15);
    EXPECT_EQ(data.GetBoxes()[0].extra, 0.0);
    // A cube gives one box whichever axis is swept, so this pins the tie-break: z, axis 2, is
    // reported.
    EXPECT_EQ(axis, 2);
    EXPECT_NEAR(error, 0.0, 1e-12);
    EXPECT_NEAR(data.GetBoxVolume(), 0.05 * 0.05 * 0.05, 1e-15);
}

TEST(StlVoxelise, ASolidOnGivenLinesMapsWithoutNewLines)
{
    CStlImportData data = CubeData();
    // The lines are deliberately uneven: 4 lines make 3 cells per axis, 27 in all, and they still
    // merge into one box.
    const std::vector<double> lines = {0, 0.25, 0.5, 1};
    ASSERT_TRUE(data.SetGridLines(lines, lines, lines));
    EXPECT_TRUE(data.AreGridLinesSet());
    int32_t axis = -1;
    ASSERT_TRUE(data.Voxelise(nullptr, nullptr, &axis, nullptr));
    // Compared exactly, so neither a refined line nor a rounded coordinate would pass.
    EXPECT_EQ(data.GetGridLines(0).GetCoordinates(), lines);
    EXPECT_EQ(data.GetBoxes().GetCount(), 1);
    // The vertex at 1 lies on line 3, the one at 0 on line 0.
    for (const TStlTriangle& t : data.GetTriangles())
        for (int v = 0; v < 3; ++v) {
            // Each vertex keeps the index of its line on every axis, not a coordinate. The exact
            // comparison with 0 works because the cube's corners are exactly 0 or 1.
            EXPECT_EQ(t.lines[v][0], t.vertices[v].x == 0 ? 0 : 3);
        }

    // A solid reaching past the given lines cannot be mapped.
    EXPECT_FALSE(data.SetGridLines({0, 0.5}, lines, lines));
    // The flag was true after the first call, so a refused set of lines also withdraws the earlier
    // ones. Here x ends at 0.5 while the cube reaches 1.
    EXPECT_FALSE(data.AreGridLinesSet());
}

TEST(StlVoxelise, CellsBeyondTheAvailableMemoryAreRefusedWithMessage1071)
{
    CStlImportData data = CubeData();
    // 20 cells on each axis make 20 x 20 x 20 = 8000, and one unit of memory is counted per cell,
    // so 7999 is short by exactly one.
    data.SetMemoryQuery([] { return int64_t(7999); }); // 8000 cells needed
    CScriptedPrompt prompt;
    prompt.QueueAnswer(IDOK, LoadString(1071));
    CPromptScope scope(&prompt);
    EXPECT_FALSE(data.Voxelise(nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(data.GetBoxes().IsEmpty());
    // Nothing left pending shows that the message was really put to the user; without this check,
    // a silent refusal would pass as well.
    EXPECT_EQ(prompt.PendingAnswers(), 0);

    // An amount exactly equal to the need is accepted, and the same data can be voxelised again
    // after a refusal.
    data.SetMemoryQuery([] { return int64_t(8000); });
    EXPECT_TRUE(data.Voxelise(nullptr, nullptr, nullptr, nullptr));
}

TEST(StlVoxelise, TheOuterRebuildHearsItsShareAndItsCancelLeavesNoBoxes)
{
    CStlImportData data = CubeData();
    CRecordingSink sink;
    // The stage index counts from zero: stage 2 of 4 covers 50 to 75 percent. The first of 20
    // steps gives 51.25, reported as 51, and the last gives 75.
    TImportProgress outer{4, 2, &sink, QStringLiteral("Updating - %d%%")};
    ASSERT_TRUE(data.Voxelise(nullptr, nullptr, nullptr, &outer));
    // Stage 2 of 4: 50 + (i + 1) x 25 / 20 percent, each time it grew.
    ASSERT_FALSE(sink.positions.empty());
    EXPECT_EQ(sink.positions.front(), 51);
    EXPECT_EQ(sink.positions.back(), 75);
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
    // Finding no equal neighbours means a position is sent only when the whole percentage has
    // changed.
    EXPECT_EQ(std::adjacent_find(sink.positions.begin(), sink.positions.end()), sink.positions.end());
    EXPECT_EQ(sink.texts.back(), QStringLiteral("Updating - 75%"));

    CRecordingSink cancelling;
    cancelling.stopAfter = 3;
    TImportProgress stopped{1, 0, &cancelling, QString()};
    EXPECT_FALSE(data.Voxelise(nullptr, nullptr, nullptr, &stopped));
    // The same data came through a full run just above, so this also shows that a cancelled run
    // does not leave the earlier boxes behind.
    EXPECT_TRUE(data.GetBoxes().IsEmpty());
}

TEST(StlVoxelise, AGridLinesCancelStopsBeforeAnyBox)
{
    CStlImportData data = CubeData();
    CRecordingSink legend;
    // Zero makes the sink ask for a stop at once, so the grid lines are never finished.
    legend.stopAfter = 0;
    data.SetLegend(&legend);
    EXPECT_FALSE(data.BuildGridLines(nullptr));
    // With no lines set, Voxelise has to build them itself and meets the same stop. No outer
    // progress is passed, so the legend is the sink that cancels it.
    EXPECT_FALSE(data.Voxelise(nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(data.GetBoxes().IsEmpty());
    EXPECT_EQ(legend.texts.front(), QStringLiteral("Creating Grid From Triangle Coordinates"));
}

TEST(StlVoxelise, AnEmptySolidHasNoBoxesAndNoError)
{
    CStlImportData data;
    double error = -1;
    EXPECT_FALSE(data.Voxelise(nullptr, &error, nullptr, nullptr));
    // The error is written even though the call fails, so a caller has to tell an empty solid by
    // the return value and not by the error.
    EXPECT_EQ(error, 0.0);
}

// The lines make 2 x 1 x 2 = 4 cells, of which the L fills 3. Two boxes cover them, with a volume
// of 2 + 1 = 3. The two cubes share a face at z = 1 that lies inside the solid and must not split
// or empty the cells beside it.
TEST(StlVoxeliserService, ImportedObjectsGetTheBoxesOfTheirLines)
{
    CStlVoxeliserService voxeliser;
    voxeliser.SetMemoryQuery([] { return int64_t(1) << 40; });
    // Two cubes stacked as an L in x and z.
    TTriangleArray facets;
    for (const TStlTriangleArray& part : {AxisBox({0, 0, 0}, {2, 1, 1}), AxisBox({0, 0, 1}, {1, 1, 2})})
        for (const TStlTriangle& t : part)
            facets.Add(PolygonOf(t));
    const std::vector<double> lines[3] = {{0, 1, 2}, {0, 1}, {0, 1, 2}};
    TVoxelResult result;
    ASSERT_TRUE(voxeliser.Voxelise(facets, 0, lines, 0, 1.0, 0, nullptr, result));
    EXPECT_EQ(result.boxes.size(), 2u);
    double volume = 0;
    for (const TVoxelBox& box : result.boxes) {
        volume += box.box.GetSize().x * box.box.GetSize().y * box.box.GetSize().z;
        EXPECT_EQ(box.tag, 0);
    }
    EXPECT_DOUBLE_EQ(volume, 3.0);
    EXPECT_NEAR(result.relativeVolumeError, 0.0, 1e-12);
    EXPECT_EQ(result.mergeDirection, 2); // all three sweeps give two boxes
}

namespace {

// An L standing on a slab 0.1 % of its height thick: the object's feature lines merge the floor
// into the slab's top, so its grid cannot hold the floor's vertices.
TTriangleArray SteppedSolid()
{
    // The profile is given as x and z pairs and extruded along y from 0 to 1.
    TTriangleArray facets;
    for (const TStlTriangle& t :
         PrismAlongY({{0, 0}, {1, 0}, {1, 0.001}, {0.5, 0.001}, {0.5, 1}, {0, 1}}, 0, 1))
        facets.Add(PolygonOf(t));
    return facets;
}

// The slab gives 1 x 1 x 0.001 and the upright 0.5 x 1 x 0.999, together 0.5005.
constexpr double kSteppedVolume = 1 * 0.001 + 0.5 * 0.999;

} // namespace

TEST(StlVoxeliserService, LinesThatCannotHoldTheSolidGiveWayToItsOwnGridOnlyWhenAsked)
{
    CStlVoxeliserService voxeliser;
    voxeliser.SetMemoryQuery([] { return int64_t(1) << 40; });
    // The z lines start at 0.001, so the vertices on the floor at z = 0 have no line to map to.
    const std::vector<double> lines[3] = {{0, 0.5, 1}, {0, 1}, {0.001, 0.5, 1}};
    TVoxelResult result;
    EXPECT_FALSE(voxeliser.Voxelise(SteppedSolid(), 0, lines, 0, 1.0, 0, nullptr, result));
    EXPECT_TRUE(result.boxes.empty());

    ASSERT_TRUE(voxeliser.Voxelise(SteppedSolid(), 0, lines, 0, 1.0, IStlVoxeliser::kOwnGridWhenRefused, nullptr, result));
    double volume = 0;
    for (const TVoxelBox& box : result.boxes)
        volume += box.box.GetSize().x * box.box.GetSize().y * box.box.GetSize().z;
    EXPECT_NEAR(volume, kSteppedVolume, 1e-9);
    EXPECT_NEAR(result.relativeVolumeError, 0.0, 1e-9);
    // The boxes lie on the lines handed back, the floor's among them.
    for (int axis = 0; axis < 3; ++axis) {
        // Two lines are the least that bound a cell; the assertion also guards front() and back()
        // below against an empty vector.
        ASSERT_GE(result.lines[axis].size(), 2u) << axis;
        EXPECT_EQ(result.lines[axis].front(), 0.0) << axis;
        EXPECT_EQ(result.lines[axis].back(), 1.0) << axis;
        for (const TVoxelBox& box : result.boxes)
            for (const double face : {box.box.Min(axis), box.box.Max(axis)})
                EXPECT_TRUE(std::binary_search(result.lines[axis].begin(), result.lines[axis].end(), face))
                    << axis << " " << face;
    }

    // The grid it builds has the accuracy asked for.
    TVoxelResult coarse;
    ASSERT_TRUE(voxeliser.Voxelise(SteppedSolid(), 0, lines, 0, 10.0, IStlVoxeliser::kOwnGridWhenRefused, nullptr,
                                   coarse));
    // The solid has no feature between y = 0 and y = 1, so the number of lines on that axis
    // depends on the accuracy alone.
    EXPECT_LT(coarse.lines[1].size(), result.lines[1].size());

    // Lines that hold it are used as they are, and none come back.
    const std::vector<double> holding[3] = {{0, 0.5, 1}, {0, 1}, {0, 0.001, 1}};
    // The result still holds the lines of the earlier run, so this call must also clear them.
    // Empty lines tell the caller that its own grid was used.
    ASSERT_TRUE(voxeliser.Voxelise(SteppedSolid(), 0, holding, 0, 1.0, IStlVoxeliser::kOwnGridWhenRefused, nullptr, result));
    EXPECT_EQ(result.boxes.size(), 2u);
    EXPECT_TRUE(result.lines[0].empty() && result.lines[1].empty() && result.lines[2].empty());
}
