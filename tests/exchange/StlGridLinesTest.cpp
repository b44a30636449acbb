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
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i], edge * static_cast<double>(i) / 20, edge * 1e-12) << edge << " line " << i;
        }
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

TEST(StlGridLines, InsertingAllAtOnceGivesTheLinesOfInsertingInTurn)
{
    // Chains of values closer than the tolerance make the order matter: which value becomes the
    // line, and which line a later repeat joins.
    std::vector<std::vector<std::pair<double, bool>>> cases = {
        {{0, true}, {0.8e-6, true}, {1.6e-6, false}},
        {{0.8e-6, true}, {0, true}, {1.6e-6, false}},
        {{1.6e-6, true}, {0, false}, {0.8e-6, true}, {0.8e-6, false}, {0.2e-6, true}},
        {{-0.0, true}, {0.0, false}, {0.3, true}, {0.3, true}, {0.1, false}, {0.3, false}},
        {{5, true}},
        {},
    };
    std::vector<std::pair<double, bool>> mixed;
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const int cell = static_cast<int>(state >> 20) % 400;
        // Every fourth cell is a chain of near values, the others one value repeated.
        const double jitter = cell % 4 == 0 ? static_cast<double>((state >> 8) % 5) * 0.45e-6 : 0.0;
        mixed.emplace_back(cell * 1e-3 + jitter, (state & 7) != 0);
    }
    cases.push_back(mixed);
    for (size_t n = 0; n < cases.size(); ++n) {
        CStlGridLines inTurn(1e-6), atOnce(1e-6);
        std::vector<double> coordinates;
        std::vector<uint8_t> free;
        for (const auto& [c, f] : cases[n]) {
            inTurn.Insert(c, f);
            coordinates.push_back(c);
            free.push_back(f ? 1 : 0);
        }
        atOnce.InsertAll(coordinates, free);
        const std::vector<double> lines = inTurn.GetCoordinates();
        ASSERT_EQ(atOnce.GetCoordinates(), lines) << "case " << n;
        for (const double line : lines) {
            EXPECT_EQ(atOnce.IsFree(line), inTurn.IsFree(line)) << "case " << n << " line " << line;
        }
    }
}
