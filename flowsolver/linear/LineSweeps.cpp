#include "flowsolver/linear/LineSweeps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <omp.h>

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

// Adds |residual| of n entries from e0 on, all inside an x line (both x neighbours there), to sum
// in order. Each term is worked out for the whole block first, in the one-entry form's order for
// every entry, so that the entries go side by side; held entries add 0.
constexpr int kResidualBlock = 32;
double AddInnerResiduals(const TSevenPointSystem& s, const TOffLine& off, const std::vector<double>& x, size_t e0, int n,
                         double sum)
{
    double r[kResidualBlock];
    const double* xs = x.data() + e0;
    for (int m = 0; m < n; ++m)
        r[m] = 0.0;
    for (int c = 0; c < off.count; ++c) {
        const double* coefficient = off.coefficient[c] + e0;
        const double* neighbour = xs + off.offset[c];
#pragma omp simd
        for (int m = 0; m < n; ++m)
            r[m] += coefficient[m] * neighbour[m];
    }
    const double* source = s.source.data() + e0;
    const double* diagonal = s.diagonal.data() + e0;
    const double* low = s.low[0].data() + e0;
    const double* high = s.high[0].data() + e0;
#pragma omp simd
    for (int m = 0; m < n; ++m)
        r[m] = source[m] + r[m] - diagonal[m] * xs[m] + (low[m] * xs[m - 1] + high[m] * xs[m + 1]);
    const char* active = s.active.data() + e0;
    for (int m = 0; m < n; ++m)
        sum += active[m] ? std::fabs(r[m]) : 0.0;
    return sum;
}

// Adds |residual| of the x line (j, k)'s active entries from begin to end to sum, in order. The
// line's neighbours along x are added here, those across it by TOffLine.
double AddLineResidual(const TSevenPointSystem& s, const std::vector<double>& x, int j, int k, int begin, int end,
                       double sum)
{
    const int ni = s.shape.n[0];
    const TOffLine off(s, {0, j, k}, 0);
    const size_t first = s.shape.Index(0, j, k);
    for (int i = begin; i < end;) {
        if (i > 0 && i + 1 < ni) {
            const int n = std::min({end, ni - 1, i + kResidualBlock}) - i;
            sum = AddInnerResiduals(s, off, x, first + i, n, sum);
            i += n;
            continue;
        }
        // An end of the line: its x neighbour is past the block or across a periodic join.
        const size_t e = first + i;
        if (s.active[e]) {
            double r = s.source[e] + off.Sum(x, e) - s.diagonal[e] * x[e];
            if (ni > 1) {
                TIndex3 nb;
                if (s.Neighbour({i, j, k}, 0, -1, nb))
                    r += s.low[0][e] * x[first + nb[0]];
                if (s.Neighbour({i, j, k}, 0, +1, nb))
                    r += s.high[0][e] * x[first + nb[0]];
            }
            sum += std::fabs(r);
        }
        ++i;
    }
    return sum;
}

// ResidualSum's per-x-line sums formed a plane (one index along an axis) at a time, as a sweep
// finishes with it or before it starts on it; the planes of an axis added in order keep each
// line's terms in its own order, so the total is ResidualSum's to the bit.
class CLineResiduals
{
public:
    explicit CLineResiduals(const TSevenPointSystem& s)
        : m_s(s), m_sums(static_cast<size_t>(s.shape.n[1]) * s.shape.n[2], 0.0)
    {
    }

    void AddPlane(const std::vector<double>& x, int axis, int index)
    {
        TIndex3 begin{0, 0, 0}, end = m_s.shape.n;
        begin[axis] = index;
        end[axis] = index + 1;
        for (int k = begin[2]; k < end[2]; ++k)
            for (int j = begin[1]; j < end[1]; ++j) {
                double& sum = m_sums[static_cast<size_t>(j) + static_cast<size_t>(m_s.shape.n[1]) * k];
                sum = AddLineResidual(m_s, x, j, k, begin[0], end[0], sum);
            }
    }
    bool AllZero() const
    {
        return std::all_of(m_sums.begin(), m_sums.end(), [](double sum) { return sum == 0.0; });
    }
    double Total() const
    {
        double sum = 0.0;
        for (double lineSum : m_sums)
            sum += lineSum;
        return sum;
    }

    // The values before the sweep, kept while they might have to be put back.
    std::vector<double> unswept;

private:
    const TSevenPointSystem& m_s;
    std::vector<double> m_sums;
};

// Solves the grid line along the axis that starts at `at` exactly (the Thomas algorithm), the
// neighbours off it taken from the latest values.
void SolveLine(const TSevenPointSystem& s, int axis, const TIndex3& at, std::vector<double>& x, double* cp, double* dp)
{
    const int length = s.shape.n[axis];
    const size_t stride = s.shape.Stride(axis);
    const int period = s.period[axis];
    const double* low = s.low[axis].data();
    const double* high = s.high[axis].data();
    const size_t first = s.shape.Index(at);
    const TOffLine off(s, at, axis);
    // Forward elimination; an inactive entry is the equation x = its value. Each entry waits for
    // the one before it, so that one's results stay in registers rather than go through memory
    // and back.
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

// One axis's sweep in the tasks of its line order: a task's lines (a run of neighbours) in turn.
class CAxisSweep
{
public:
    CAxisSweep(const TSevenPointSystem& s, int axis) : order(s, axis), m_s(s), m_axis(axis) {}

    int Length() const { return m_s.shape.n[m_axis]; }
    void SolveTask(std::vector<double>& x, int task, double* cp, double* dp) const
    {
        TIndex3 at{0, 0, 0};
        at[order.across] = task / order.runsPerRow;
        const int firstLine = (task % order.runsPerRow) * TLineOrder::kRun;
        const int endLine = std::min(firstLine + TLineOrder::kRun, m_s.shape.n[order.run]);
        for (at[order.run] = firstLine; at[order.run] < endLine; ++at[order.run])
            SolveLine(m_s, m_axis, at, x, cp, dp);
    }

    const TLineOrder order;

private:
    const TSevenPointSystem& m_s;
    int m_axis;
};

// The colours one after another, each colour's tasks shared among the threads.
void SweepByColours(const CAxisSweep& sweep, std::vector<double>& x)
{
    const TLineOrder& order = sweep.order;
    const int tasks = order.Tasks();
#pragma omp parallel
    {
        std::vector<double> cp(static_cast<size_t>(sweep.Length())), dp(static_cast<size_t>(sweep.Length()));
        for (int colour = 0; colour < order.count; ++colour) {
#pragma omp for schedule(static)
            for (int task = 0; task < tasks; ++task)
                if (order.ColourOf(task) == colour)
                    sweep.SolveTask(x, task, cp.data(), dp.data());
        }
    }
}

// The same tasks on one thread as a wavefront over the rows: at stage t, colour c of row t - c.
// A task reads its neighbours of a lower colour after they are solved and those of a higher one
// before, just as in the colour loops, since neighbours lie in the same row or the next ones;
// so the bits are the colour loops', while a row's tasks of every colour run close together and
// find the row's system in the cache. On the way the residuals before the sweep are formed a row
// ahead of it (before any neighbour changes) and those after it two rows behind (once the rows
// either side are done), if asked.
void SweepByWavefront(const CAxisSweep& sweep, std::vector<double>& x, CLineResiduals* before,
                      CLineResiduals* after)
{
    const TLineOrder& order = sweep.order;
    std::vector<double> cp(static_cast<size_t>(sweep.Length())), dp(static_cast<size_t>(sweep.Length()));
    int nextBefore = 0, nextAfter = 0;
    const int stages = order.rows + order.count - 1;
    for (int stage = 0; stage < stages; ++stage) {
        for (; before && nextBefore < std::min(stage + 2, order.rows); ++nextBefore)
            before->AddPlane(x, order.across, nextBefore);
        // Only a block whose residuals are nought so far may need its values back.
        if (before && stage == 0 && before->AllZero())
            before->unswept = x;
        for (int colour = 0; colour < order.count; ++colour) {
            const int row = stage - colour;
            if (row < 0 || row >= order.rows)
                continue;
            for (int task = row * order.runsPerRow; task < (row + 1) * order.runsPerRow; ++task)
                if (order.ColourOf(task) == colour)
                    sweep.SolveTask(x, task, cp.data(), dp.data());
        }
        for (; after && nextAfter <= stage - order.count; ++nextAfter)
            after->AddPlane(x, order.across, nextAfter);
    }
    for (; after && nextAfter < order.rows; ++nextAfter)
        after->AddPlane(x, order.across, nextAfter);
}

// On one thread an axis whose rows do not wrap is swept as a wavefront, which can form residuals
// on the way; else by colours.
bool SweptAsWavefront(const TSevenPointSystem& s, int axis)
{
    return omp_get_max_threads() == 1 && s.period[TLineOrder(s, axis).across] <= 0;
}

// Whether an axis's pass forms residual sums on the way: swept as a wavefront, with rows that hold
// whole x lines. Rows across x (more than one entry long) would form each line's sum an entry at a
// time, dearer than a pass of its own.
bool FormsResidualsInPass(const TSevenPointSystem& s, int axis)
{
    return SweptAsWavefront(s, axis) && (TLineOrder(s, axis).across != 0 || s.shape.n[0] == 1);
}

// Solves every line along the axis once; before and after, where given, take the residuals before
// and after it (only for an axis that forms them in its pass).
void SweepAxis(const TSevenPointSystem& s, std::vector<double>& x, int axis, CLineResiduals* before = nullptr,
               CLineResiduals* after = nullptr)
{
    const CAxisSweep sweep(s, axis);
    if (SweptAsWavefront(s, axis))
        SweepByWavefront(sweep, x, before, after);
    else
        SweepByColours(sweep, x);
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
    const int nj = shape.n[1];
    const int rows = nj * shape.n[2];
    std::vector<double> rowSums(static_cast<size_t>(rows), 0.0);
#pragma omp parallel for schedule(static)
    for (int row = 0; row < rows; ++row)
        rowSums[static_cast<size_t>(row)] = AddLineResidual(*this, x, row % nj, row / nj, 0, shape.n[0], 0.0);
    double sum = 0.0;
    for (double rowSum : rowSums)
        sum += rowSum;
    return sum;
}

namespace {

// One sweep along every axis with more than one entry. The residual sums before and after it are
// formed in its first and last passes where those can (FormsResidualsInPass); else (or when not
// asked for) the caller forms them. Returns whether it formed the one after.
bool SweepOnce(const TSevenPointSystem& s, std::vector<double>& x, CLineResiduals* before, CLineResiduals* after)
{
    std::array<int, 3> axes{};
    int count = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (s.shape.n[axis] > 1)
            axes[count++] = axis;
    if (count == 0)
        return false;
    if (after && !FormsResidualsInPass(s, axes[count - 1]))
        after = nullptr;
    for (int n = 0; n < count; ++n)
        SweepAxis(s, x, axes[n], n == 0 ? before : nullptr, n + 1 == count ? after : nullptr);
    return after != nullptr;
}

bool StartsInFirstPass(const TSevenPointSystem& s, int maxSweeps, double relativeTolerance)
{
    // The first sweep is made before its starting residual is known: only where that residual can
    // still be formed in its first pass and there is to be a sweep unless the residual is nought.
    for (int axis = 0; axis < 3; ++axis)
        if (s.shape.n[axis] > 1)
            return maxSweeps > 0 && relativeTolerance < 1.0 && FormsResidualsInPass(s, axis);
    return false;
}

} // namespace

TSweepResult SolveByLineSweeps(const TSevenPointSystem& system, std::vector<double>& x, int maxSweeps,
                               double relativeTolerance)
{
    TSweepResult result;
    const auto sweep = [&](CLineResiduals* before) {
        const bool check = result.sweeps + 1 < maxSweeps;
        CLineResiduals after(system);
        const bool formed = SweepOnce(system, x, before, check ? &after : nullptr);
        ++result.sweeps;
        if (check)
            result.final = formed ? after.Total() : system.ResidualSum(x);
    };
    if (StartsInFirstPass(system, maxSweeps, relativeTolerance)) {
        CLineResiduals before(system);
        sweep(&before);
        result.initial = before.Total();
        if (result.sweeps == maxSweeps)
            result.final = result.initial;
        if (result.initial == 0.0) { // no sweep was to be made: put back the values it changed
            if (before.unswept.size() == x.size())
                x.swap(before.unswept);
            result.sweeps = 0;
            result.final = result.initial;
            return result;
        }
        // A starting residual that is not finite stops the solve after that one sweep.
        if (!std::isfinite(result.initial))
            return result;
    } else {
        result.initial = result.final = system.ResidualSum(x);
    }
    while (result.sweeps < maxSweeps && result.final > relativeTolerance * result.initial)
        sweep(nullptr);
    return result;
}

} // namespace flowsolver
