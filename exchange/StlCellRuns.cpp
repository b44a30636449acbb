/*
 * Covers the filled cells of a three-dimensional grid with boxes, each filled cell in exactly one.
 * SweepCellRuns collects straight runs along one axis, then has MergeCellRuns join them along the
 * second axis within a slice and along the third across slices. Bounds are inclusive, and an
 * absorbed run stays in its vector, marked merged, until the caller filters it out.
 */
#include "exchange/StlCellRuns.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct TRunKey
{
    int32_t v[5];
    bool operator==(const TRunKey& o) const
    {
        return std::equal(std::begin(v), std::end(v), std::begin(o.v));
    }
};

struct TRunKeyHash
{
    size_t operator()(const TRunKey& k) const
    {
        uint64_t h = 1469598103934665603ULL;
        for (const int32_t x : k.v)
            h = (h ^ static_cast<uint32_t>(x)) * 1099511628211ULL;
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

TRunKey KeyOf(const TStlCellRun& run, int axis, int32_t low)
{
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    // Two runs can join just when their extents on both other axes are equal, so these go into the
    // key with the start.
    return {{run.lo[a], run.hi[a], run.lo[b], run.hi[b], low}};
}

} // namespace

void MergeCellRuns(std::vector<TStlCellRun>& runs, int axis)
{
    // Ascending starts let the lowest run of a chain absorb the rest. The map below stores
    // indices, so sorting must come first.
    std::stable_sort(runs.begin(), runs.end(),
                     [axis](const TStlCellRun& a, const TStlCellRun& b) { return a.lo[axis] < b.lo[axis]; });
    std::unordered_map<TRunKey, size_t, TRunKeyHash> byStart;
    byStart.reserve(runs.size());
    for (size_t r = 0; r < runs.size(); ++r)
        if (!runs[r].merged)
            byStart.emplace(KeyOf(runs[r], axis, runs[r].lo[axis]), r);
    for (TStlCellRun& run : runs) {
        if (run.merged)
            continue;
        for (;;) {
            const auto next = byStart.find(KeyOf(run, axis, run.hi[axis] + 1));
            if (next == byStart.end() || runs[next->second].merged)
                break;
            TStlCellRun& absorbed = runs[next->second];
            // The longer run is looked up again from its new end: rows 0, 1 and 2 of equal extent
            // become one run 0 to 2.
            run.hi[axis] = absorbed.hi[axis];
            absorbed.merged = true;
        }
    }
}

std::vector<TStlCellRun> SweepCellRuns(const std::vector<uint8_t>& cells, const int32_t counts[3], int runAxis)
{
    const int r = runAxis, s = (runAxis + 1) % 3, t = (runAxis + 2) % 3;
    // The first axis varies fastest: with counts 4, 3, 2 the cell (1, 2, 1) is at 1 + 2 * 4 + 1 *
    // 12 = 21.
    const int64_t stride[3] = {1, counts[0], int64_t(counts[0]) * counts[1]};
    std::vector<TStlCellRun> all;
    std::vector<TStlCellRun> slice;
    for (int32_t ct = 0; ct < counts[t]; ++ct) {
        slice.clear();
        for (int32_t cs = 0; cs < counts[s]; ++cs) {
            const int64_t base = ct * stride[t] + cs * stride[s];
            int32_t cr = 0;
            while (cr < counts[r]) {
                if (!cells[static_cast<size_t>(base + cr * stride[r])]) {
                    ++cr;
                    continue;
                }
                TStlCellRun run;
                run.lo[r] = cr;
                while (cr < counts[r] && cells[static_cast<size_t>(base + cr * stride[r])])
                    ++cr;
                run.hi[r] = cr - 1;
                run.lo[s] = run.hi[s] = cs;
                run.lo[t] = run.hi[t] = ct;
                slice.push_back(run);
            }
        }
        MergeCellRuns(slice, s);
        for (const TStlCellRun& run : slice)
            if (!run.merged)
                all.push_back(run);
    }
    MergeCellRuns(all, t);
    std::vector<TStlCellRun> result;
    for (const TStlCellRun& run : all)
        if (!run.merged)
            result.push_back(run);
    return result;
}

int ChooseSweep(const size_t runCounts[3])
{
    if (runCounts[0] < runCounts[1] && runCounts[0] < runCounts[2])
        return 0;
    if (runCounts[1] < runCounts[0] && runCounts[1] < runCounts[2])
        return 1;
    return 2;
}
