// The conduction solver's preconditioner: one symmetric V-cycle of aggregation multigrid over the
// block's cells. Each coarser level joins two cells along every axis that still has more than
// two, and its operator is the fine one summed over those aggregates (so it keeps seven points);
// every level smooths by a red-black Gauss-Seidel sweep before and the reverse sweep after its
// coarse correction, the coarsest by a few symmetric sweeps, so the cycle stays the symmetric
// positive operator conjugate gradients need. A single Gauss-Seidel sweep leaves the heat's long
// ways to the walls to hundreds of iterations; the coarse levels carry them at once.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace flowsolver {

// A symmetric seven-point operator on a block of cells, x fastest: a cell's diagonal, its
// conductance to the next cell along each axis (0 to none), and the held cells, which are no
// unknowns.
struct TCellOperator
{
    std::array<int, 3> n{0, 0, 0};
    std::array<std::vector<double>, 3> face;
    std::vector<double> diagonal;
    std::vector<char> fixed;

    size_t Count() const { return static_cast<size_t>(n[0]) * n[1] * n[2]; }
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * n[1] + j) * n[0] + i; }
};

class CMultigridPreconditioner
{
public:
    // Takes the fine operator and builds the coarser ones.
    void Build(TCellOperator fine);
    // z = one V-cycle applied to r; z is 0 on held cells.
    void Apply(const std::vector<double>& r, std::vector<double>& z) const;
    // 0 until built.
    size_t LevelCount() const { return m_levels.size(); }

private:
    struct TLevel
    {
        TCellOperator op;
        std::array<std::vector<int>, 3> coarse; // the coarser level's index of each index along an axis
        mutable std::vector<double> r, z, residual;
    };
    void Cycle(size_t level) const;

    std::vector<TLevel> m_levels;
};

} // namespace flowsolver
