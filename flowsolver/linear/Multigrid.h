// The solver's own multigrid, as the preconditioner of conjugate gradients: one symmetric cycle
// over a hierarchy of blocks, each coarser one joining pairs of cells along the axes whose
// couplings are strong (all three on a block of cubes, only the thin axis on a block of flat
// cells, as the structured multigrids semi-coarsen). A coarse cell's coupling to its neighbour is
// the sum of the fine faces between them, halved along each joined axis (its centres lie twice
// as far apart), so the coarse operator is the fine one seen at twice the spacing, seven points
// still, with held cells out of it. Corrections go to the fine cells by interpolation along each
// joined axis, linear where the couplings are even and weighted by them where they jump, and
// residuals come back by its transpose, which keeps the iteration count nearly level as the grid
// grows (piecewise-constant corrections do not). Every level smooths by two red-black
// Gauss-Seidel sweeps before and after its coarse correction and the coarsest is solved exactly:
// a V-cycle, which stays symmetric positive whatever the coarse levels make of the fine one (a
// W-cycle does not, with coarse operators that are not the fine one's Galerkin product).
// Parallel over OpenMP's threads with the same results on any thread count; loops run over
// index ranges of each level's block.
#pragma once

#include "flowsolver/linear/Preconditioner.h"

namespace flowsolver {

class CMultigridPreconditioner : public IPreconditioner
{
public:
    // Takes the fine operator (held cells' faces 0, as WithoutHeldFaces leaves them) and builds
    // the coarser ones.
    void Build(const TCellOperator& fine);
    // z = one cycle applied to r; z is 0 on held cells.
    void Apply(const std::vector<double>& r, std::vector<double>& z) const override;
    // 0 until built.
    size_t LevelCount() const { return m_levels.size(); }
    // The cell counts of level l and along which axes it joins cells into level l + 1.
    const std::array<int, 3>& Cells(size_t level) const { return m_levels[level].n; }
    const std::array<bool, 3>& Joins(size_t level) const { return m_levels[level].joins; }

    // One level's block: the operator in single precision (a preconditioner needs no more, and
    // the sweeps read half the bytes), every array with one zero entry before and after, so the
    // sweeps read a row's neighbours without asking where the block ends.
    struct TLevel
    {
        std::array<int, 3> n{0, 0, 0};
        std::array<bool, 3> joins{false, false, false};
        std::array<std::vector<float>, 3> face; // entry c + 1 is cell c's
        std::vector<float> diagonal;            // 1 on held cells
        std::vector<float> inverseDiagonal;     // 0 on held cells
        mutable std::vector<double> r, z, residual;
        // Each cell's share of the other coarse cell along each joined axis (FindWeights).
        std::array<std::vector<float>, 3> weight;
        size_t Count() const { return static_cast<size_t>(n[0]) * n[1] * n[2]; }
    };

private:
    // One V-cycle on a level for A z = r from z = 0: by the team running Apply's cycle when the
    // level is large, else by one of its threads (CycleOn: by the threads that call it).
    void Cycle(size_t level) const;
    void CycleOn(size_t level) const;
    void FactorCoarsest();
    void SolveCoarsest() const;

    std::vector<TLevel> m_levels;
    // The coarsest level's operator as a banded Cholesky factor (half band m_band), with held
    // cells and the last cell of each unanchored region pinned to 0.
    std::vector<double> m_factor;
    std::vector<char> m_pinned;
    size_t m_band = 0;
    mutable std::vector<double> m_solution;
};

} // namespace flowsolver
