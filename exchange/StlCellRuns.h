// The marked cells of a voxel grid joined into as few boxes as three sweep orders find: runs
// along one axis, joined along a second inside each slice, then along the third.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cell index ranges, both ends included.
struct TStlCellRun
{
    int32_t lo[3] = {};
    int32_t hi[3] = {};
    bool merged = false;
};

// Sorts the runs by their low index on the axis, then each unmerged run absorbs, one after the
// other, the unmerged runs with the same ranges on the other axes that start right after it.
// The next run is found by a hash on (other ranges, low index), not by scanning later runs.
void MergeCellRuns(std::vector<TStlCellRun>& runs, int axis);

// The unmerged runs of one sweep over the cells (counts[0] x counts[1] x counts[2], cell
// (i, j, k) at i + j n0 + k n0 n1, marked when not 0): runs along runAxis, joined along the next
// axis (cyclically) inside each slice of the one after, then joined along that one.
std::vector<TStlCellRun> SweepCellRuns(const std::vector<uint8_t>& cells, const int32_t counts[3], int runAxis);

// The sweep with strictly the fewest runs: x (0) before y (1); on a tie z (2).
int ChooseSweep(const size_t runCounts[3]);
