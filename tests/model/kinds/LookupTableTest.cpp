// The correlation tables: exact grid values, linear and bilinear interpolation, the zero rule
// next to missing data, the range limits, and the guards of Allocate/Assign.
#include "model/kinds/LookupTable.h"

#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TCase1D
{
    double x;
    bool inside;
    double value;
};

struct TCase2D
{
    double a;
    double b;
    bool inside;
    double value;
};

// A depth-ratio curve as the grille correlation uses it.
const double kDepthArgs[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.4, 2.0};
const double kDepthValues[] = {1.35, 1.22, 1.1, 0.84, 0.42, 0.24, 0.1, 0.02};

} // namespace

TEST(LookupTable1D, EvaluatesExactInterpolatedAndOutside)
{
    const LookupTable1D table(8, kDepthValues, kDepthArgs);
    ASSERT_EQ(table.GetCount(), 8);
    const TCase1D cases[] = {
        {0.0, true, 1.35},                // first point
        {0.1, true, 1.285},               // (1.35 + 1.22) / 2
        {0.5, true, 0.97},                // (1.1 + 0.84) / 2
        {1.2, true, 0.17},                // (0.24 + 0.1) / 2
        {1.7, true, 0.06},                // (0.1 + 0.02) / 2
        {2.0, true, 0.02},                // last point
        {-1e-12, false, 0.0},             // below the first argument
        {2.0000001, false, 0.0},          // above the last
        {kNaN, false, 0.0},
    };
    for (const TCase1D& c : cases) {
        double v = 99.0;
        EXPECT_EQ(table.Evaluate(c.x, v), c.inside) << c.x;
        EXPECT_NEAR(v, c.value, 1e-12) << c.x;
    }
}

TEST(LookupTable1D, AZeroNextToTheArgumentGivesZero)
{
    const double args[] = {0, 1, 2};
    const double values[] = {0, 2, 4};
    const LookupTable1D table(3, values, args);
    const TCase1D cases[] = {
        {0.0, true, 0.0}, // the stored 0 itself
        {0.5, true, 0.0}, // between 0 and 2: no data on one side
        {1.0, true, 2.0},
        {1.5, true, 3.0}, // (2 + 4) / 2
    };
    for (const TCase1D& c : cases) {
        double v = 99.0;
        EXPECT_EQ(table.Evaluate(c.x, v), c.inside) << c.x;
        EXPECT_DOUBLE_EQ(v, c.value) << c.x;
    }
}

TEST(LookupTable1D, AssignKeepsWithinTheRoom)
{
    LookupTable1D table;
    double v = 5.0;
    EXPECT_FALSE(table.Evaluate(0.0, v)); // empty
    EXPECT_EQ(v, 0.0);

    table.Assign(2, kDepthValues, kDepthArgs); // no room yet
    EXPECT_EQ(table.GetCount(), 0);
    table.Allocate(4);
    table.Assign(5, kDepthValues, kDepthArgs); // more than the room
    EXPECT_EQ(table.GetCount(), 0);
    table.Assign(0, kDepthValues, kDepthArgs);
    table.Assign(-3, kDepthValues, kDepthArgs);
    EXPECT_EQ(table.GetCount(), 0);

    table.Assign(3, kDepthValues, kDepthArgs); // fewer than the room: the range ends at 0.4
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_TRUE(table.Evaluate(0.4, v));
    EXPECT_DOUBLE_EQ(v, 1.1);
    EXPECT_FALSE(table.Evaluate(0.5, v));

    table.Assign(9, kDepthValues, kDepthArgs); // refused: the old points stay
    EXPECT_EQ(table.GetCount(), 3);
    table.Allocate(0);
    EXPECT_EQ(table.GetCapacity(), 0);
    EXPECT_FALSE(table.Evaluate(0.0, v));
}

TEST(LookupTable1D, SinglePointAnswersOnlyItsArgument)
{
    const double args[] = {3.0};
    const double values[] = {7.0};
    const LookupTable1D table(1, values, args);
    double v = 0.0;
    EXPECT_TRUE(table.Evaluate(3.0, v));
    EXPECT_EQ(v, 7.0);
    EXPECT_FALSE(table.Evaluate(3.5, v));
    EXPECT_EQ(v, 0.0);
}

TEST(LookupTable2D, EvaluatesTheFiveCases)
{
    // Rows along the first axis a = {0, 1}; columns along b = {0, 10, 20}.
    const double a[] = {0, 1};
    const double b[] = {0, 10, 20};
    const double values[] = {1, 2, 3, //
                             3, 0, 5};
    const LookupTable2D table(2, 3, values, a, b);
    ASSERT_TRUE(table.IsAssigned());
    const TCase2D cases[] = {
        {0, 10, true, 2.0},    // exact on both
        {1, 20, true, 5.0},    // exact on both, last corner
        {0, 5, true, 1.5},     // exact a: (1 + 2) / 2 along b
        {1, 5, true, 0.0},     // exact a between 3 and 0: no data on one side
        {0.5, 0, true, 2.0},   // exact b: (1 + 3) / 2 along a
        {0.25, 20, true, 3.5}, // exact b: 3 + (5 - 3) * 0.25
        {0.5, 10, true, 0.0},  // exact b between 2 and 0
        // Neither exact: w11 = 2 (0, 10), w21 = 0 (1, 10), w12 = 3 (0, 20), w22 = 5 (1, 20);
        // (5·0.5·2 + 5·0.5·0 + 0.5·5·3 + 0.5·5·5) / (1·10) = 2.5. The zero rule is not applied here.
        {0.5, 15, true, 2.5},
        // w11 = 1, w21 = 3, w12 = 2, w22 = 0 at a = 0.2, b = 4:
        // (6·0.8·1 + 6·0.2·3 + 0.8·4·2 + 0.2·4·0) / 10 = (4.8 + 3.6 + 6.4) / 10 = 1.48.
        {0.2, 4, true, 1.48},
        {1.5, 5, false, 0.0},  // first axis outside
        {-0.1, 5, false, 0.0},
        {0.5, 25, false, 0.0}, // second axis outside
        {0.5, -1, false, 0.0},
        {kNaN, 5, false, 0.0},
        {0.5, kNaN, false, 0.0},
    };
    for (const TCase2D& c : cases) {
        double v = 99.0;
        EXPECT_EQ(table.Evaluate(c.a, c.b, v), c.inside) << c.a << ", " << c.b;
        EXPECT_NEAR(v, c.value, 1e-12) << c.a << ", " << c.b;
    }
}

TEST(LookupTable2D, AssignKeepsWithinTheRoom)
{
    const double a[] = {0, 1};
    const double b[] = {0, 1};
    const double values[] = {1, 2, 3, 4, 5};
    LookupTable2D table;
    double v = 9.0;
    EXPECT_FALSE(table.Evaluate(0, 0, v)); // never assigned
    EXPECT_EQ(v, 0.0);

    table.Allocate(2, 2);
    EXPECT_EQ(table.GetCapacity(), 4);
    table.Assign(5, values, a, b); // more values than room
    table.Assign(0, values, a, b);
    EXPECT_FALSE(table.IsAssigned());
    EXPECT_FALSE(table.Evaluate(0, 0, v));

    table.Assign(4, values, a, b);
    ASSERT_TRUE(table.IsAssigned());
    EXPECT_TRUE(table.Evaluate(1, 0, v)); // value index 1 × 2 + 0
    EXPECT_EQ(v, 3.0);
    EXPECT_TRUE(table.Evaluate(0, 1, v)); // value index 0 × 2 + 1
    EXPECT_EQ(v, 2.0);

    table.Allocate(-1, 3); // frees the table
    EXPECT_EQ(table.GetCapacity(), 0);
    EXPECT_EQ(table.GetFirstCount(), 0);
    EXPECT_FALSE(table.Evaluate(0, 0, v));
}
