// Joining marked cells into boxes: the hashed merge against a plain scan, and the sweep choice.
#include "exchange/StlCellRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The merge as first written: each run scans every later run for the one that continues it.
void MergeByScan(std::vector<TStlCellRun>& runs, int axis)
{
    std::stable_sort(runs.begin(), runs.end(),
                     [axis](const TStlCellRun& a, const TStlCellRun& b) { return a.lo[axis] < b.lo[axis]; });
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].merged)
            continue;
        for (size_t j = i + 1; j < runs.size(); ++j) {
            TStlCellRun& o = runs[j];
            if (!o.merged && o.lo[a] == runs[i].lo[a] && o.hi[a] == runs[i].hi[a] && o.lo[b] == runs[i].lo[b] &&
                o.hi[b] == runs[i].hi[b] && o.lo[axis] == runs[i].hi[axis] + 1) {
                runs[i].hi[axis] = o.hi[axis];
                o.merged = true;
            }
        }
    }
}

bool SameRuns(const std::vector<TStlCellRun>& x, const std::vector<TStlCellRun>& y)
{
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!std::equal(x[i].lo, x[i].lo + 3, y[i].lo) || !std::equal(x[i].hi, x[i].hi + 3, y[i].hi) ||
            x[i].merged != y[i].merged)
            return false;
    return true;
}

// Runs of single cells of a random set, as a sweep's slice hands them over.
std::vector<TStlCellRun> RandomUnitRuns(std::mt19937& random, const int32_t n[3], double share)
{
    std::bernoulli_distribution marked(share);
    std::vector<TStlCellRun> runs;
    for (int32_t k = 0; k < n[2]; ++k)
        for (int32_t j = 0; j < n[1]; ++j)
            for (int32_t i = 0; i < n[0]; ++i)
                if (marked(random)) {
                    TStlCellRun run;
                    run.lo[0] = run.hi[0] = i;
                    run.lo[1] = run.hi[1] = j;
                    run.lo[2] = run.hi[2] = k;
                    runs.push_back(run);
                }
    return runs;
}

} // namespace

TEST(MergeCellRuns, TheHashGivesWhatTheScanGives)
{
    std::mt19937 random(7);
    const int32_t n[3] = {9, 7, 5};
    for (const double share : {0.2, 0.6, 0.95})
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<TStlCellRun> hashed = RandomUnitRuns(random, n, share);
            std::shuffle(hashed.begin(), hashed.end(), random);
            // A first merge along another axis leaves merged runs and longer ones behind.
            MergeCellRuns(hashed, (axis + 1) % 3);
            std::vector<TStlCellRun> scanned = hashed;
            MergeCellRuns(hashed, axis);
            MergeByScan(scanned, axis);
            EXPECT_TRUE(SameRuns(hashed, scanned)) << "share " << share << " axis " << axis;
        }
}

TEST(SweepCellRuns, AFullBlockIsOneRunInEverySweepAndAnLIsTwo)
{
    const int32_t n[3] = {3, 4, 5};
    std::vector<uint8_t> cells(60, 1);
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<TStlCellRun> runs = SweepCellRuns(cells, n, axis);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].hi[0], 2);
        EXPECT_EQ(runs[0].hi[1], 3);
        EXPECT_EQ(runs[0].hi[2], 4);
    }
    // Take the cells with x = 2 and y >= 2 away: an L seen along z.
    for (int32_t k = 0; k < 5; ++k)
        for (int32_t j = 2; j < 4; ++j)
            cells[size_t(2 + j * 3 + k * 12)] = 0;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(SweepCellRuns(cells, n, axis).size(), 2u) << axis;
    }
}

TEST(ChooseSweep, StrictlyFewestWinsAndTiesGoToZ)
{
    const struct
    {
        size_t counts[3];
        int chosen;
    } cases[] = {
        {{1, 2, 3}, 0}, {{2, 1, 3}, 1}, {{3, 2, 1}, 2}, {{1, 1, 1}, 2}, {{1, 1, 2}, 2}, {{2, 1, 1}, 2}, {{1, 2, 1}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseSweep(c.counts), c.chosen) << c.counts[0] << c.counts[1] << c.counts[2];
    }
}
