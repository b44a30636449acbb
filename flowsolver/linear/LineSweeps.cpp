#include "flowsolver/linear/LineSweeps.h"

#include <cmath>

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

// The neighbours' part of the entry's equation, leaving out those along one axis (-1: none).
double OffLineSum(const TSevenPointSystem& s, const std::vector<double>& x, const TIndex3& at, size_t c, int skip)
{
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
        if (a == skip || s.shape.n[a] == 1)
            continue;
        if (s.period[a] == 0) {
            // Inside a block without a periodic join the neighbours are one stride away.
            const size_t stride = s.shape.Stride(a);
            if (at[a] > 0 && s.low[a][c] != 0.0)
                sum += s.low[a][c] * x[c - stride];
            if (at[a] + 1 < s.shape.n[a] && s.high[a][c] != 0.0)
                sum += s.high[a][c] * x[c + stride];
            continue;
        }
        TIndex3 nb;
        if (s.low[a][c] != 0.0 && s.Neighbour(at, a, -1, nb))
            sum += s.low[a][c] * x[s.shape.Index(nb)];
        if (s.high[a][c] != 0.0 && s.Neighbour(at, a, +1, nb))
            sum += s.high[a][c] * x[s.shape.Index(nb)];
    }
    return sum;
}

// Solves every line along the axis once.
void SweepAxis(const TSevenPointSystem& s, std::vector<double>& x, int axis)
{
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    const int length = s.shape.n[axis];
    const int lines = s.shape.n[b] * s.shape.n[c];
    const size_t stride = s.shape.Stride(axis);
#pragma omp parallel
    {
        std::vector<double> cp(static_cast<size_t>(length)), dp(static_cast<size_t>(length));
#pragma omp for schedule(static)
        for (int line = 0; line < lines; ++line) {
            TIndex3 at{0, 0, 0};
            at[b] = line % s.shape.n[b];
            at[c] = line / s.shape.n[b];
            const size_t first = s.shape.Index(at);
            // Forward elimination; an inactive entry is the equation x = its value.
            for (int m = 0; m < length; ++m) {
                at[axis] = m;
                const size_t e = first + stride * m;
                double lo = 0.0, hi = 0.0, diag = 1.0, rhs = x[e];
                if (s.active[e]) {
                    diag = s.diagonal[e];
                    rhs = s.source[e] + OffLineSum(s, x, at, e, axis);
                    lo = m > 0 ? s.low[axis][e] : 0.0;
                    hi = m + 1 < length ? s.high[axis][e] : 0.0;
                    // The periodic join, from the latest values.
                    if (s.period[axis] > 0 && (m == 0 || m + 1 == s.period[axis])) {
                        TIndex3 nb;
                        if (m == 0 && s.Neighbour(at, axis, -1, nb))
                            rhs += s.low[axis][e] * x[s.shape.Index(nb)];
                        if (m + 1 == s.period[axis]) {
                            if (s.Neighbour(at, axis, +1, nb))
                                rhs += s.high[axis][e] * x[s.shape.Index(nb)];
                            hi = 0.0;
                        }
                    }
                }
                const double denominator = m > 0 ? diag - lo * cp[m - 1] : diag;
                cp[m] = hi / denominator;
                dp[m] = (rhs + (m > 0 ? lo * dp[m - 1] : 0.0)) / denominator;
            }
            for (int m = length - 1; m >= 0; --m) {
                const size_t e = first + stride * m;
                const double value = dp[m] + (m + 1 < length ? cp[m] * x[e + stride] : 0.0);
                if (s.active[e])
                    x[e] = value;
            }
        }
    }
}

} // namespace

double TSevenPointSystem::ResidualSum(const std::vector<double>& x) const
{
    double sum = 0.0;
    const int nk = shape.n[2], nj = shape.n[1], ni = shape.n[0];
#pragma omp parallel for reduction(+ : sum) schedule(static)
    for (int k = 0; k < nk; ++k)
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i) {
                const size_t e = shape.Index(i, j, k);
                if (active[e])
                    sum += std::fabs(source[e] + OffLineSum(*this, x, {i, j, k}, e, -1) - diagonal[e] * x[e]);
            }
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
