// The tests' direct solve of a seven-point cell system: Gaussian elimination over the band the
// cell numbering gives, for comparing the iterative solvers with on small blocks.
#pragma once

#include "flowsolver/linear/CellOperator.h"
#include "flowsolver/linear/ConvectedCellSolver.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace flowsolver::test {

// The symmetric operator written with its couplings each way.
inline TConvectedCellOperator AsConvected(const TCellOperator& op)
{
    TConvectedCellOperator out;
    out.n = op.n;
    out.diagonal = op.diagonal;
    out.fixed = op.fixed;
    for (int a = 0; a < 3; ++a) {
        out.upper[a] = op.face[a];
        out.lower[a].assign(op.Count(), 0.0);
        for (size_t c = op.Stride(a); c < op.Count(); ++c)
            out.lower[a][c] = op.face[a][c - op.Stride(a)];
    }
    return out;
}

// x with A x = b on the free cells, 0 on the held ones; one cell of each floating region is
// pinned to 0 and the region's mean removed afterwards. No pivoting: the matrices here are
// diagonally dominant or symmetric positive definite once pinned.
inline std::vector<double> BandSolve(const TConvectedCellOperator& op, std::vector<double> b,
                                     const std::vector<std::vector<size_t>>& floating = {})
{
    const size_t m = op.Count();
    const size_t band = op.n[2] > 1 ? op.Stride(2) : op.n[1] > 1 ? op.Stride(1) : 1;
    const size_t width = 2 * band + 1;
    std::vector<double> a(m * width, 0.0); // row r, column r + d - band at a[r * width + d]
    auto at = [&](size_t r, size_t col) -> double& { return a[r * width + (col + band - r)]; };
    std::vector<char> pinned(m, 0);
    for (const auto& region : floating)
        pinned[region.front()] = 1;
    RemoveMeans(floating, b);
    std::vector<double> rhs(m, 0.0);
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                if (op.fixed[c] || pinned[c]) {
                    at(c, c) = 1.0;
                    continue;
                }
                at(c, c) = op.diagonal[c];
                rhs[c] = b[c];
                const int idx[3] = {i, j, k};
                for (int ax = 0; ax < 3; ++ax) {
                    const size_t s = op.Stride(ax);
                    if (idx[ax] + 1 < op.n[ax] && !op.fixed[c + s] && !pinned[c + s])
                        at(c, c + s) -= op.upper[ax][c];
                    if (idx[ax] > 0 && !op.fixed[c - s] && !pinned[c - s])
                        at(c, c - s) -= op.lower[ax][c];
                }
            }
    for (size_t p = 0; p < m; ++p)
        for (size_t r = p + 1; r < std::min(m, p + band + 1); ++r) {
            const double f = at(r, p) / at(p, p);
            if (f == 0.0)
                continue;
            for (size_t col = p; col < std::min(m, p + band + 1); ++col)
                at(r, col) -= f * at(p, col);
            rhs[r] -= f * rhs[p];
        }
    std::vector<double> x(m, 0.0);
    for (size_t p = m; p-- > 0;) {
        double sum = rhs[p];
        for (size_t col = p + 1; col < std::min(m, p + band + 1); ++col)
            sum -= at(p, col) * x[col];
        x[p] = op.fixed[p] ? 0.0 : sum / at(p, p);
    }
    RemoveMeans(floating, x);
    return x;
}

inline std::vector<double> RandomVector(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> v(count);
    for (double& x : v)
        x = value(random);
    return v;
}

// The largest difference from the expected vector, relative to its largest entry.
inline double RelativeDifference(const std::vector<double>& a, const std::vector<double>& expected)
{
    double diff = 0.0, scale = 0.0;
    for (size_t c = 0; c < a.size(); ++c) {
        diff = std::max(diff, std::fabs(a[c] - expected[c]));
        scale = std::max(scale, std::fabs(expected[c]));
    }
    return diff / scale;
}

} // namespace flowsolver::test
