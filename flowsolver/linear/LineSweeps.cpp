#include "flowsolver/linear/LineSweeps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace flowsolver {

void TSevenPointSystem::Resize(const TArrayShape& s)
{
    shape = s;
    const size_t count = s.Count();
    diagonal.assign(count, 1.0);
    source.assign(count, 0.0);
    for (int a = 0; a < 3; ++a) {
        low[a].assign(count, 0.0);
        high[a].assign(count, 0.0);
    }
    active.assign(count, 0);
    period = {0, 0, 0};
}

bool TSevenPointSystem::Neighbour(const TIndex3& at, int axis, int step, TIndex3& out) const
{
    out = at;
    out[axis] += step;
    if (period[axis] > 0) {
        if (out[axis] < 0)
            out[axis] = period[axis] - 1;
        else if (out[axis] >= period[axis] && at[axis] < period[axis])
            out[axis] = 0;
    }
    return out[axis] >= 0 && out[axis] < shape.n[axis];
}

namespace {

// The neighbours of every entry of one grid line across the axes other than the line's own: the
// line's place across them is the same all along it, so which neighbours exist, and where a
// periodic join leads, is found once per line instead of once per entry.
struct TOffLine
{
    int count = 0;
    const double* coefficient[4];
    std::ptrdiff_t offset[4];

    TOffLine(const TSevenPointSystem& s, const TIndex3& at, int along)
    {
        for (int a = 0; a < 3; ++a) {
            if (a == along || s.shape.n[a] == 1)
                continue;
            const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(s.shape.Stride(a));
            if (s.period[a] > 0) {
                TIndex3 nb;
                if (s.Neighbour(at, a, -1, nb))
                    Add(s.low[a].data(), (nb[a] - at[a]) * stride);
                if (s.Neighbour(at, a, +1, nb))
                    Add(s.high[a].data(), (nb[a] - at[a]) * stride);
                continue;
            }
            // Without a periodic join the neighbours are the next entries inside the block.
            if (at[a] > 0)
                Add(s.low[a].data(), -stride);
            if (at[a] + 1 < s.shape.n[a])
                Add(s.high[a].data(), stride);
        }
    }
    void Add(const double* c, std::ptrdiff_t o)
    {
        coefficient[count] = c;
        offset[count++] = o;
    }
    double Sum(const std::vector<double>& x, size_t e) const
    {
        double sum = 0.0;
        for (int n = 0; n < count; ++n)
            sum += coefficient[n][e] * x[static_cast<size_t>(static_cast<std::ptrdiff_t>(e) + offset[n])];
        return sum;
    }
};

// How one axis's sweep orders its lines so that threads can share it and still give the same
// result on any number of them. The lines are grouped in runs of neighbours along the longer of
// the other two axes, each run solved in order so that news travels down it within a sweep (as
// in a plain sweep); runs are coloured so that no two runs of one colour are neighbours, and a
// colour's runs are solved in parallel from the others' latest values. A periodic axis whose
// last run neighbours its first in the same colour gives that first run a third colour.
struct TLineOrder
{
    static constexpr int kRun = 16; // lines per run

    int along = 0, run = 0, across = 0; // the lines' axis, the axis of a run, the other
    int runsPerRow = 1, rows = 1, count = 2;
    std::array<bool, 2> thirdColour{false, false};

    TLineOrder(const TSevenPointSystem& s, int axis) : along(axis)
    {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        run = s.shape.n[c] > s.shape.n[b] ? c : b;
        across = 3 - axis - run;
        runsPerRow = (s.shape.n[run] + kRun - 1) / kRun;
        rows = s.shape.n[across];
        const int lastRun = s.period[run] > 1 ? (s.period[run] - 1) / kRun : 0;
        thirdColour[0] = lastRun > 0 && lastRun % 2 == 0;
        thirdColour[1] = s.period[across] > 1 && s.period[across] % 2 == 1;
        count = thirdColour[0] || thirdColour[1] ? 3 : 2;
    }
    int Tasks() const { return runsPerRow * rows; }
    int ColourOf(int task) const
    {
        const int r = task % runsPerRow, row = task / runsPerRow;
        const int partRun = thirdColour[0] && r == 0 ? 2 : r % 2;
        const int partRow = thirdColour[1] && row == 0 ? 2 : row % 2;
        return (partRun + partRow) % count;
    }
};

// Solves every line along the axis once.
void SweepAxis(const TSevenPointSystem& s, std::vector<double>& x, int axis)
{
    const int length = s.shape.n[axis];
    const size_t stride = s.shape.Stride(axis);
    const int period = s.period[axis];
    const TLineOrder order(s, axis);
    const double* low = s.low[axis].data();
    const double* high = s.high[axis].data();
    const int tasks = order.Tasks();
#pragma omp parallel
    {
        std::vector<double> cp(static_cast<size_t>(length)), dp(static_cast<size_t>(length));
        for (int colour = 0; colour < order.count; ++colour) {
#pragma omp for schedule(static)
            for (int task = 0; task < tasks; ++task) {
                if (order.ColourOf(task) != colour)
                    continue;
                TIndex3 at{0, 0, 0};
                at[order.across] = task / order.runsPerRow;
                const int firstLine = (task % order.runsPerRow) * TLineOrder::kRun;
                const int endLine = std::min(firstLine + TLineOrder::kRun, s.shape.n[order.run]);
                for (at[order.run] = firstLine; at[order.run] < endLine; ++at[order.run]) {
                    at[axis] = 0;
                    const size_t first = s.shape.Index(at);
                    const TOffLine off(s, at, axis);
                    // Forward elimination; an inactive entry is the equation x = its value. Each
                    // entry waits for the one before it, so that one's results stay in registers
                    // rather than go through memory and back.
                    double cpBefore = 0.0, dpBefore = 0.0;
                    for (int m = 0; m < length; ++m) {
                        const size_t e = first + stride * m;
                        double lo = 0.0, hi = 0.0, diag = 1.0, rhs = x[e];
                        if (s.active[e]) {
                            diag = s.diagonal[e];
                            rhs = s.source[e] + off.Sum(x, e);
                            lo = m > 0 ? low[e] : 0.0;
                            hi = m + 1 < length ? high[e] : 0.0;
                            // The periodic join, from the latest values.
                            if (period > 0) {
                                if (m == 0)
                                    rhs += low[e] * x[first + stride * (period - 1)];
                                if (m + 1 == period) {
                                    rhs += high[e] * x[first];
                                    hi = 0.0;
                                }
                            }
                        }
                        const double denominator = m > 0 ? diag - lo * cpBefore : diag;
                        cp[m] = cpBefore = hi / denominator;
                        dp[m] = dpBefore = (rhs + (m > 0 ? lo * dpBefore : 0.0)) / denominator;
                    }
                    // The entry after, as x holds it now: the value just solved, or an inactive one's own.
                    double after = 0.0;
                    for (int m = length - 1; m >= 0; --m) {
                        const size_t e = first + stride * m;
                        const double value = dp[m] + (m + 1 < length ? cp[m] * after : 0.0);
                        if (s.active[e])
                            x[e] = value;
                        after = x[e];
                    }
                }
            }
        }
    }
}

} // namespace

double TSevenPointSystem::Residual(const std::vector<double>& x, const TIndex3& at) const
{
    const size_t e = shape.Index(at);
    double r = source[e] - diagonal[e] * x[e];
    for (int axis = 0; axis < 3; ++axis) {
        TIndex3 nb;
        if (Neighbour(at, axis, -1, nb))
            r += low[axis][e] * x[shape.Index(nb)];
        if (Neighbour(at, axis, +1, nb))
            r += high[axis][e] * x[shape.Index(nb)];
    }
    return r;
}

double TSevenPointSystem::ResidualSum(const std::vector<double>& x) const
{
    // Summed per x line, then over the lines in order: the same sum on any number of threads.
    const int nj = shape.n[1], ni = shape.n[0];
    const int rows = nj * shape.n[2];
    std::vector<double> rowSums(static_cast<size_t>(rows), 0.0);
#pragma omp parallel for schedule(static)
    for (int row = 0; row < rows; ++row) {
        const int j = row % nj, k = row / nj;
        // The line's neighbours along x are added here, those across it by TOffLine.
        const TOffLine off(*this, {0, j, k}, 0);
        const size_t first = shape.Index(0, j, k);
        double sum = 0.0;
        for (int i = 0; i < ni; ++i) {
            const size_t e = first + i;
            if (!active[e])
                continue;
            double r = source[e] + off.Sum(x, e) - diagonal[e] * x[e];
            if (i > 0 && i + 1 < ni) {
                r += low[0][e] * x[e - 1] + high[0][e] * x[e + 1];
            } else if (ni > 1) {
                TIndex3 nb;
                if (Neighbour({i, j, k}, 0, -1, nb))
                    r += low[0][e] * x[first + nb[0]];
                if (Neighbour({i, j, k}, 0, +1, nb))
                    r += high[0][e] * x[first + nb[0]];
            }
            sum += std::fabs(r);
        }
        rowSums[static_cast<size_t>(row)] = sum;
    }
    double sum = 0.0;
    for (double rowSum : rowSums)
        sum += rowSum;
    return sum;
}

TSweepResult SolveByLineSweeps(const TSevenPointSystem& system, std::vector<double>& x, int maxSweeps,
                               double relativeTolerance)
{
    TSweepResult result;
    result.initial = result.final = system.ResidualSum(x);
    while (result.sweeps < maxSweeps && result.final > relativeTolerance * result.initial) {
        for (int axis = 0; axis < 3; ++axis)
            if (system.shape.n[axis] > 1)
                SweepAxis(system, x, axis);
        ++result.sweeps;
        if (result.sweeps < maxSweeps)
            result.final = system.ResidualSum(x);
    }
    return result;
}

} // namespace flowsolver
