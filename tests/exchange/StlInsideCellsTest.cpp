// The inside test of the voxeliser against GTS's point-in-closed-surface test.
#include "exchange/StlFixtures.h"
#include "exchange/StlInsideCells.h"

#include <gtest/gtest.h>

namespace {

// Returns intervals + 1 lines, which bound that many cells: Spaced(0, 1, 10) gives 11 lines.
// Computing a line from lo instead of adding steps keeps rounding errors from piling up.
std::vector<double> Spaced(double lo, double hi, int intervals)
{
    std::vector<double> lines;
    for (int i = 0; i <= intervals; ++i)
        lines.push_back(lo + (hi - lo) * i / intervals);
    return lines;
}

// The parts stay separate because the oracle counts them one by one, while MarkInsideCells gets
// them joined into one list. lines holds the x, y and z grid lines in that order.
struct TCase
{
    const char* what;
    TStlSolidParts parts;
    std::vector<double> lines[3];
};

} // namespace

TEST(MarkInsideCells, EveryCellAgreesWithGtsOnClosedSolids)
{
    // The touching cubes share whole faces, so the joined list holds these faces twice with
    // opposite normals. Their grid step is 0.25 from -0.5, which puts the cell centres on odd
    // multiples of 0.125, away from the faces.
    const TCase cases[] = {
        {"sphere", {IcoSphere({0.1, -0.2, 0.3}, 1.0, 3)}, {Spaced(-1, 1.2, 23), Spaced(-1.3, 1, 19), Spaced(-0.8, 1.4, 21)}},
        {"torus", {Torus({0, 0, 0}, 1.0, 0.35, 40, 16)}, {Spaced(-1.4, 1.4, 29), Spaced(-1.4, 1.4, 27), Spaced(-0.4, 0.4, 11)}},
        {"cube with a cavity",
         {AxisBox({0, 0, 0}, {1, 1, 1}), AxisBox({0.3, 0.3, 0.3}, {0.7, 0.6, 0.8}, true)},
         {Spaced(0, 1, 10), Spaced(0, 1, 10), Spaced(0, 1, 10)}},
        {"touching cubes",
         {AxisBox({0, 0, 0}, {1, 1, 1}), AxisBox({1, 0, 0}, {2, 1, 1}), AxisBox({0, 0, 1}, {1, 1, 2})},
         {Spaced(-0.5, 2.5, 12), Spaced(-0.5, 1.5, 8), Spaced(-0.5, 2.5, 12)}},
        // Every column centre of the diagonal lies on the edge the two triangles of each face share.
        {"diagonals through centres", {AxisBox({0, 0, 0}, {1, 1, 1})}, {Spaced(0, 1, 20), Spaced(0, 1, 20), Spaced(0, 1, 20)}},
    };
    for (const TCase& c : cases) {
        const TStlTriangleArray triangles = Joined(c.parts);
        // n lines bound n - 1 cells, and the buffer must have its full size before the call: 23 *
        // 19 * 21 = 9177 cells for the sphere.
        std::vector<uint8_t> cells((c.lines[0].size() - 1) * (c.lines[1].size() - 1) * (c.lines[2].size() - 1));
        ASSERT_TRUE(MarkInsideCells(triangles, c.lines, cells)) << c.what;
        const CGtsOracle oracle(c.parts);
        const size_t nx = c.lines[0].size() - 1, ny = c.lines[1].size() - 1, nz = c.lines[2].size() - 1;
        int inside = 0, disagree = 0;
        for (size_t k = 0; k < nz; ++k)
            for (size_t j = 0; j < ny; ++j)
                for (size_t i = 0; i < nx; ++i) {
                    const TPoint3d centre{(c.lines[0][i] + c.lines[0][i + 1]) / 2, (c.lines[1][j] + c.lines[1][j + 1]) / 2,
                                          (c.lines[2][k] + c.lines[2][k + 1]) / 2};
                    // x runs fastest, then y, then z.
                    const bool marked = cells[i + j * nx + k * nx * ny] != 0;
                    inside += marked;
                    if (marked != oracle.IsInside(centre))
                        ++disagree;
                }
        EXPECT_EQ(disagree, 0) << c.what;
        // Without this check a case in which both sides call the whole grid outside would pass
        // with no disagreement.
        EXPECT_GT(inside, 0) << c.what;
    }
}

TEST(MarkInsideCells, ACentreOnTheSurfaceIsInside)
{
    // A wedge whose sloped face passes through the centre of the middle cell (0.5, 0.5, 0.5).
    TStlTriangleArray wedge;
    const TPoint3d a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0}, e{0, 0, 1}, f{0, 1, 1};
    const auto add = [&](const TPoint3d& p, const TPoint3d& q, const TPoint3d& r) { wedge.Add(MakeStlTriangle(p, q, r)); };
    add(a, c, b), add(a, d, c);        // bottom
    add(b, c, f), add(b, f, e);        // the slope x + z = 1
    add(a, e, f), add(a, f, d);        // x = 0
    add(a, b, e), add(d, f, c);        // the two ends
    // The cell centres are 0.125, 0.5 and 0.875 on the three axes. They are exact in binary, so
    // the middle centre meets x + z = 1 without rounding and really tests the boundary.
    const std::vector<double> lines[3] = {{0, 0.25, 0.75, 1}, {0, 0.25, 0.75, 1}, {0, 0.25, 0.75, 1}};
    std::vector<uint8_t> cells(27);
    ASSERT_TRUE(MarkInsideCells(wedge, lines, cells));
    EXPECT_EQ(cells[1 + 1 * 3 + 1 * 9], 1); // on the slope
    EXPECT_EQ(cells[2 + 1 * 3 + 1 * 9], 0); // (0.875, 0.5, 0.5): above it
    // (0.125, 0.5, 0.5) has x + z = 0.625, below the slope and so inside.
    EXPECT_EQ(cells[0 + 1 * 3 + 1 * 9], 1);
}

TEST(MarkInsideCells, AFacetRepeatingAWeldedVertexIsSkippedAndStopAsksAfterEachSlice)
{
    TStlTriangleArray cube = AxisBox({0, 0, 0}, {1, 1, 1});
    // Its vertices are one vertex in float precision: no surface.
    cube.Add(MakeStlTriangle({0.5, 0.5, 0.5}, {0.5 + 1e-12, 0.5, 0.5}, {0.5, 0.6, 0.5}));
    const std::vector<double> lines[3] = {{0, 0.5, 1}, {0, 0.5, 1}, {0, 0.5, 1}};
    std::vector<uint8_t> cells(8);
    // The warning goes to stderr, so the capture has to start before the call. The exact
    // comparison below also proves that it is printed once.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(MarkInsideCells(cube, lines, cells));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stl2gts: warning: ignoring degenerate facet!\n");
    // The cube fills the grid, so 8 marked cells show that the skipped facet, though it lies
    // within the cube, disturbed no column.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 1), 8);

    std::vector<int32_t> slices;
    // The callback returns false at once, which must make the whole call return false.
    EXPECT_FALSE(MarkInsideCells(AxisBox({0, 0, 0}, {1, 1, 1}), lines, cells, [&](int32_t slice, int32_t count) {
        slices.push_back(slice * 10 + count);
        return false;
    }));
    // Slice and count are packed as slice * 10 + count, so 2 means slice 0 of 2. A single entry
    // shows that nothing was asked again after the refusal.
    EXPECT_EQ(slices, (std::vector<int32_t>{2}));
}
