#include "foundation/Snapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(Snapping, NearestLine)
{
    struct Case
    {
        std::vector<double> lines;
        double offset;
        double value;
        double tolerance;
        bool snapped;
        double result;
    };
    const Case cases[] = {
        {{0.0, 10.0, 20.0}, 0.0, 9.0, 2.0, true, 10.0},
        {{0.0, 10.0, 20.0}, 5.0, 4.0, 2.0, true, 5.0},   // edge at 9 snaps to 10: value 10 - 5
        {{0.0, 10.0, 20.0}, 0.0, 15.0, 2.0, false, 15.0},
        {{0.0, 10.0}, 0.0, 12.0, 2.0, false, 12.0},     // exactly the tolerance away is too far
        {{9.0, 11.0}, 0.0, 10.0, 2.0, true, 9.0},       // equally near: the first line wins
        {{11.0, 9.5}, 0.0, 10.0, 2.0, true, 9.5},       // the nearest, not the first in reach
        {{}, 0.0, 3.0, 2.0, false, 3.0},
    };
    for (const Case& c : cases) {
        double value = c.value;
        EXPECT_EQ(SnapToNearestLine(c.lines, c.offset, value, c.tolerance), c.snapped) << c.value;
        EXPECT_DOUBLE_EQ(value, c.result) << c.value;
    }
}

TEST(Snapping, NearestOffset)
{
    struct Case
    {
        std::vector<double> lines;
        std::vector<double> points;
        double shift;
        double tolerance;
        bool snapped;
        double result;
    };
    const Case cases[] = {
        // Points 0 and 4 shifted by 1 stand at 1 and 5; line 5.5 is nearest to 5: shift 1.5.
        {{1.8, 5.5}, {0.0, 4.0}, 1.0, 1.0, true, 1.5},
        {{10.0}, {0.0, 4.0}, 1.0, 1.0, false, 1.0},
        // Equal distances: the first pair found (points outer, lines inner) wins.
        {{1.5, 4.5}, {0.0, 4.0}, 1.0, 1.0, true, 1.5},
        {{4.5, 1.5}, {0.0, 4.0}, 1.0, 1.0, true, 1.5},
        {{}, {0.0}, 2.0, 1.0, false, 2.0},
        {{1.0}, {}, 2.0, 1.0, false, 2.0},
    };
    for (const Case& c : cases) {
        double shift = c.shift;
        EXPECT_EQ(SnapToNearestOffset(c.lines, c.points, shift, c.tolerance), c.snapped);
        EXPECT_DOUBLE_EQ(shift, c.result);
    }
}

TEST(Snapping, Grid)
{
    struct Case
    {
        double step;
        double edge1;
        double edge2;
        double value;
        double result;
    };
    const Case cases[] = {
        {10.0, 0.0, 25.0, 3.0, 5.0},    // first edge would move 3, second 2 (28 to 30)
        {10.0, 0.0, 25.0, 1.0, 0.0},    // first edge moves 1, second 4
        {10.0, 0.0, 5.0, 0.0, 0.0},     // already on the grid
        {10.0, 0.0, 5.0, 2.5, 5.0},     // tie: second edge 7.5 to 10, value 5
        {10.0, 0.0, 0.0, -4.0, 0.0},    // negative values round like positive ones
        {10.0, 0.0, 0.0, -6.0, -10.0},
        {0.5, 0.1, 0.3, 1.0, 0.9},
    };
    for (const Case& c : cases) {
        double value = c.value;
        SnapToGrid(c.step, c.edge1, c.edge2, value);
        EXPECT_NEAR(value, c.result, 1e-12) << c.step << " " << c.value;
    }
}

TEST(Snapping, GridWithoutAPositiveStepLeavesTheValue)
{
    for (double step : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        double value = 3.0;
        SnapToGrid(step, 0.0, 25.0, value);
        EXPECT_EQ(value, 3.0) << step;
    }
}

} // namespace
