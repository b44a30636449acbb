// The grid lines of one axis: joining within the tolerance, refinement and thinning.
#include "exchange/StlGridLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

CStlGridLines Lines(std::initializer_list<std::pair<double, bool>> lines)
{
    CStlGridLines grid(1e-6);
    for (const auto& [c, free] : lines)
        grid.Insert(c, free);
    return grid;
}

} // namespace

TEST(StlGridLines, ACoordinateWithinTheToleranceJoinsALineAndStaysFreeOnlyWhenBothAre)
{
    CStlGridLines grid = Lines({{0.5, true}, {0.5000005, true}, {0.2, true}, {0.2000009, false}, {0.7, false}});
    EXPECT_EQ(grid.GetCoordinates(), (std::vector<double>{0.2, 0.5, 0.7}));
    EXPECT_FALSE(grid.IsFree(0.2));
    EXPECT_TRUE(grid.IsFree(0.5));
    EXPECT_FALSE(grid.IsFree(0.7));
}

TEST(StlGridLines, TwoFaceLinesAtOnePercentBecomeTwentyOneLines)
{
    for (const double edge : {1.0, 0.02, 350.0}) {
        CStlGridLines grid = Lines({{0, false}, {edge, false}});
        grid.Refine(1.0);
        grid.Thin(1.0);
        const std::vector<double> lines = grid.GetCoordinates();
        ASSERT_EQ(lines.size(), 21u) << edge;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i], edge * static_cast<double>(i) / 20, edge * 1e-12) << edge << " line " << i;
    }
}

TEST(StlGridLines, AGapTooNarrowForItsShareOfLinesGetsNone)
{
    // 0.02 of the extent, more than the 1 % spacing, but its share of 30 lines is 0.6: none.
    CStlGridLines grid = Lines({{0, false}, {0.02, false}, {1, false}});
    grid.Refine(1.0);
    const std::vector<double> lines = grid.GetCoordinates();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](double c) { return c > 0 && c < 0.02; }), 0);
    // The wide gap gets its 29 (floor of 0.98 x 30), the last of them on 1.
    EXPECT_EQ(lines.size(), 3u + 28u);
}

TEST(StlGridLines, AnAccuracyThatIsNoPositiveNumberAddsAndRemovesNothing)
{
    for (const double accuracy : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()}) {
        CStlGridLines grid = Lines({{0, false}, {0.3, true}, {0.3001, true}, {1, false}});
        grid.Refine(accuracy);
        grid.Thin(accuracy);
        EXPECT_EQ(grid.GetCount(), 4) << accuracy;
    }
}

TEST(StlGridLines, ThinningDropsNearFreeLinesAndKeepsFaceLines)
{
    // Threshold 0.1 - 1e-6 at 10 %.
    CStlGridLines grid = Lines({{0, false},
                                {0.05, true},   // free, near the kept 0: goes
                                {0.06, false},  // face line near 0 (a face line): both stay
                                {0.5, true},
                                {0.52, false},  // face line near the free 0.5: replaces it
                                {1, false}});
    grid.Thin(10.0);
    EXPECT_EQ(grid.GetCoordinates(), (std::vector<double>{0, 0.06, 0.52, 1}));
}
