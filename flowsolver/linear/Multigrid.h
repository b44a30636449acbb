// The conduction solver's preconditioner: one symmetric V-cycle of aggregation multigrid over the
// block's cells. Each coarser level joins two cells along every axis that still has more than
// two, and its operator is the fine one summed over those aggregates (so it keeps seven points);
// every level smooths by a red-black Gauss-Seidel sweep before and the reverse sweep after its
// coarse correction, the coarsest by a few symmetric sweeps, so the cycle stays the symmetric
// positive operator conjugate gradients need. A single Gauss-Seidel sweep leaves the heat's long
// ways to the walls to hundreds of iterations; the coarse levels carry them at once.
#pragma once

#include "flowsolver/linear/Preconditioner.h"

namespace flowsolver {

class CMultigridPreconditioner : public IPreconditioner
{
public:
    // Takes the fine operator and builds the coarser ones.
    void Build(TCellOperator fine);
    // z = one V-cycle applied to r; z is 0 on held cells.
    void Apply(const std::vector<double>& r, std::vector<double>& z) const override;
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
    // The coarse level's right side: the fine residual summed over each aggregate.
    static void Restrict(const TLevel& fine, const TLevel& coarse);

    std::vector<TLevel> m_levels;
};

} // namespace flowsolver
