// The line sweeps on one thread (rows as a wavefront, the residual sums formed inside the first
// and last passes) against the same sweeps on two (colour by colour, each residual sum a pass of
// its own): the same values and sums to the bit, with periodic joins along the runs of lines
// (where a third colour comes in) and across their rows (where one thread goes by colours too).
#include "flowsolver/linear/LineSweeps.h"

#include "tests/flowsolver/BandSolve.h"

#include <gtest/gtest.h>

#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::test;

namespace {

// A block for the cases below: its entries along each axis and its periods (0: none).
struct TBlockCase
{
    const char* name;
    std::array<int, 3> n, period;
};

// Random diagonally dominant couplings, convected along x, a few held entries; joined along the
// periodic axes asked for.
TSevenPointSystem RandomSweepSystem(const std::array<int, 3>& n, const std::array<int, 3>& period)
{
    TSevenPointSystem s;
    TArrayShape shape;
    shape.n = n;
    s.Resize(shape);
    s.period = period;
    const std::vector<double> random = RandomVector(6 * shape.Count(), 3), source = RandomVector(shape.Count(), 4);
    for (int k = 0; k < n[2]; ++k)
        for (int j = 0; j < n[1]; ++j)
            for (int i = 0; i < n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t e = shape.Index(at);
                s.active[e] = (i * 7 + j * 3 + k * 5) % 29 != 0;
                s.source[e] = 10.0 * source[e];
                double sum = 0.5;
                for (int a = 0; a < 3; ++a) {
                    TIndex3 nb;
                    const double convection = a == 0 ? 3.0 : 0.0;
                    if (s.Neighbour(at, a, -1, nb))
                        s.low[a][e] = 1.0 + std::fabs(random[6 * e + 2 * a]) + convection;
                    if (s.Neighbour(at, a, +1, nb))
                        s.high[a][e] = 1.0 + std::fabs(random[6 * e + 2 * a + 1]);
                    sum += s.low[a][e] + s.high[a][e];
                }
                s.diagonal[e] = sum;
            }
    return s;
}

std::vector<double> SweepStart(const TSevenPointSystem& s)
{
    std::vector<double> x = RandomVector(s.shape.Count(), 9);
    for (double& v : x)
        v += 5.0;
    return x;
}

struct TSweptValues
{
    std::vector<double> x;
    TSweepResult result;
};

TSweptValues SweepOn(int threads, const TSevenPointSystem& s, std::vector<double> x, int maxSweeps, double tolerance)
{
    const int threadsBefore = omp_get_max_threads();
    omp_set_num_threads(threads);
    TSweptValues solve{std::move(x), {}};
    solve.result = SolveByLineSweeps(s, solve.x, maxSweeps, tolerance);
    omp_set_num_threads(threadsBefore);
    return solve;
}

} // namespace

TEST(LineSweepsTest, OneThreadGivesTheColourLoopsBitsAndSums)
{
    const TBlockCase cases[] = {
        {"held entries", {37, 9, 23}, {0, 0, 0}},
        // 40 along z: the x and y passes' runs along z end beside their first, a third colour.
        {"periodic runs", {12, 9, 40}, {0, 0, 40}},
        // The z pass's rows (along y) wrap: that last pass goes by colours on one thread as well.
        {"periodic rows last", {21, 10, 7}, {21, 10, 0}},
        // The x pass's rows (along z) wrap: so does that first pass.
        {"periodic rows first", {21, 10, 7}, {0, 0, 7}},
        {"one cell thick", {45, 1, 19}, {0, 0, 0}},
        // Longer along y than x: the z pass's rows lie across x, and its residual is a pass of its own.
        {"tall", {9, 30, 14}, {0, 0, 0}},
    };
    for (const TBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSevenPointSystem s = RandomSweepSystem(c.n, c.period);
        const std::vector<double> start = SweepStart(s);
        for (int maxSweeps : {1, 2, 3, 6})
            for (double tolerance : {0.3, 1e-6}) {
                SCOPED_TRACE(testing::Message() << maxSweeps << " sweeps, tolerance " << tolerance);
                const TSweptValues one = SweepOn(1, s, start, maxSweeps, tolerance);
                const TSweptValues two = SweepOn(2, s, start, maxSweeps, tolerance);
                EXPECT_TRUE(one.x == two.x);
                EXPECT_EQ(one.result.sweeps, two.result.sweeps);
                EXPECT_EQ(one.result.initial, two.result.initial);
                EXPECT_EQ(one.result.final, two.result.final);
                EXPECT_EQ(one.result.initial, s.ResidualSum(start));
                if (one.result.sweeps < maxSweeps) {
                    EXPECT_EQ(one.result.final, s.ResidualSum(one.x));
                }
                EXPECT_GE(one.result.sweeps, 1);
                EXPECT_NE(one.x, start);
            }
    }
}

// Values that already solve the system exactly (a residual of nought) are left as they are: the
// one-thread sweep, made before that residual is known, is taken back, though its rounding would
// change them.
TEST(LineSweepsTest, AnExactStartIsLeftAsItIs)
{
    // Coupled along x only; 0.1 everywhere leaves each row's terms summing to exactly nought.
    const double value = 0.1;
    TSevenPointSystem s = RandomSweepSystem({19, 7, 11}, {0, 0, 0});
    for (int k = 0; k < s.shape.n[2]; ++k)
        for (int j = 0; j < s.shape.n[1]; ++j)
            for (int i = 0; i < s.shape.n[0]; ++i) {
                const size_t e = s.shape.Index(i, j, k);
                s.diagonal[e] = 3.0;
                for (int a = 0; a < 3; ++a)
                    s.low[a][e] = s.high[a][e] = 0.0;
                s.low[0][e] = i > 0 ? 1.0 : 0.0;
                s.high[0][e] = i + 1 < s.shape.n[0] ? 1.0 : 0.0;
                const bool end = i == 0 || i + 1 == s.shape.n[0];
                s.source[e] = end ? 3.0 * value - value : 3.0 * value - (value + value);
            }
    const std::vector<double> exact(s.shape.Count(), value);
    ASSERT_EQ(s.ResidualSum(exact), 0.0);
    for (int threads : {1, 2}) {
        const TSweptValues solve = SweepOn(threads, s, exact, 3, 0.1);
        EXPECT_EQ(solve.result.sweeps, 0) << threads;
        EXPECT_EQ(solve.result.initial, 0.0) << threads;
        EXPECT_EQ(solve.result.final, 0.0) << threads;
        EXPECT_TRUE(solve.x == exact) << threads;
    }
}

namespace {

// |residual| of one entry with its terms in the one-entry order: the neighbours off the x line,
// then the diagonal, then the two along x: together inside the line, one by one at its ends (where
// a periodic join may give an end both).
double EntryResidual(const TSevenPointSystem& s, const std::vector<double>& x, const TIndex3& at)
{
    const size_t e = s.shape.Index(at);
    double off = 0.0;
    for (int a = 1; a < 3; ++a) {
        TIndex3 nb;
        if (s.Neighbour(at, a, -1, nb))
            off += s.low[a][e] * x[s.shape.Index(nb)];
        if (s.Neighbour(at, a, +1, nb))
            off += s.high[a][e] * x[s.shape.Index(nb)];
    }
    double r = s.source[e] + off - s.diagonal[e] * x[e];
    TIndex3 below, above;
    const bool hasBelow = s.Neighbour(at, 0, -1, below), hasAbove = s.Neighbour(at, 0, +1, above);
    if (at[0] > 0 && at[0] + 1 < s.shape.n[0]) {
        r += s.low[0][e] * x[s.shape.Index(below)] + s.high[0][e] * x[s.shape.Index(above)];
    } else {
        if (hasBelow)
            r += s.low[0][e] * x[s.shape.Index(below)];
        if (hasAbove)
            r += s.high[0][e] * x[s.shape.Index(above)];
    }
    return std::fabs(r);
}

} // namespace

// The residual sum, whose entries inside an x line are worked out a block at a time: each entry
// alone (the only active one, so that the sum is its own term) to the bit in the one-entry order,
// and the whole sum line by line, over lines of one to several blocks, with held entries and
// periodic ends.
TEST(LineSweepsTest, TheResidualSumAddsEachEntryInItsOwnOrder)
{
    const TBlockCase cases[] = {
        {"lines of several blocks", {75, 5, 4}, {0, 0, 0}},
        {"periodic along x", {40, 5, 4}, {40, 5, 0}},
        {"lines of two", {2, 9, 8}, {0, 0, 0}},
        {"single cells along x", {1, 9, 8}, {0, 0, 0}},
    };
    for (const TBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSevenPointSystem s = RandomSweepSystem(c.n, c.period);
        const std::vector<double> x = SweepStart(s);
        double expected = 0.0;
        for (int k = 0; k < c.n[2]; ++k)
            for (int j = 0; j < c.n[1]; ++j) {
                double line = 0.0;
                for (int i = 0; i < c.n[0]; ++i)
                    if (s.active[s.shape.Index(i, j, k)])
                        line += EntryResidual(s, x, {i, j, k});
                expected += line;
            }
        EXPECT_EQ(s.ResidualSum(x), expected);

        const std::vector<char> active = s.active;
        std::fill(s.active.begin(), s.active.end(), char{0});
        for (int i = 0; i < c.n[0]; ++i) {
            const TIndex3 at{i, c.n[1] / 2, c.n[2] / 2};
            s.active[s.shape.Index(at)] = 1;
            EXPECT_EQ(s.ResidualSum(x), EntryResidual(s, x, at)) << i;
            s.active[s.shape.Index(at)] = 0;
        }
        s.active = active;
    }
}
