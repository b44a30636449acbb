// The one call for a non-symmetric system over the block's cells, as convection makes the energy
// and momentum equations: the same use as the symmetric cell solver (CellSolver.h), give the
// operator once, then solve for any number of right-hand sides:
//
//     CConvectedCellSolver solver;
//     solver.SetOperator(op);                     // diagonal, the couplings each way, held cells
//     TLinearSolveResult r = solver.Solve(b, x, {1e-6, 200});
//
// The method: BiCGStab preconditioned by Gauss-Seidel passes along the rows on the operator
// itself (which follow the flow) around one V-cycle of the own multigrid built on the
// operator's symmetric part (each face the mean of its two couplings), which carries the
// diffusion and the blocked cells. Held cells keep
// x and their couplings are ignored. An operator with nothing anchoring it is not projected (a
// convected quantity always has an inflow or a held value).
#pragma once

#include "flowsolver/linear/LineSweeps.h"
#include "flowsolver/linear/Multigrid.h"
#include "flowsolver/linear/SolveControl.h"

namespace flowsolver {

// (A x)_c = diagonal_c x_c - sum over the axes of lower[a][c] x_(c - stride a) and
// upper[a][c] x_(c + stride a); a coupling beyond the block or to a held cell is ignored.
struct TConvectedCellOperator
{
    std::array<int, 3> n{0, 0, 0};
    std::array<std::vector<double>, 3> lower, upper;
    std::vector<double> diagonal;
    std::vector<char> fixed;

    size_t Count() const { return static_cast<size_t>(n[0]) * n[1] * n[2]; }
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * n[1] + j) * n[0] + i; }
    size_t Stride(int axis) const { return axis == 0 ? 1 : axis == 1 ? static_cast<size_t>(n[0]) : static_cast<size_t>(n[0]) * n[1]; }
    // Each of cell c's couplings along the axis (c at index along it): f(coupling, whether it
    // reaches a cell, that cell).
    template <class F>
    void ForCouplings(int axis, int along, size_t c, F&& f)
    {
        f(lower[axis][c], along > 0, along > 0 ? c - Stride(axis) : c);
        f(upper[axis][c], along + 1 < n[axis], along + 1 < n[axis] ? c + Stride(axis) : c);
    }
};

// out = b - A x on the free cells, 0 on the held ones.
void ResidualOf(const TConvectedCellOperator& op, const std::vector<double>& b, const std::vector<double>& x,
                std::vector<double>& out);

class CConvectedCellSolver
{
public:
    // Takes the operator (diagonal > 0 on free cells, couplings >= 0) and builds the
    // preconditioner.
    void SetOperator(const TConvectedCellOperator& op);
    // Solves A x = b from the x given. A solve stopped short never leaves x worse than it found it:
    // a few BiCGStab steps can end far above their start (fifty times over on the electronics
    // sample's board), and then x takes the part of their step that lowers the residual most.
    TLinearSolveResult Solve(const std::vector<double>& b, std::vector<double>& x, const TLinearSolveControl& control);
    // A transport equation's seven-point system (LineSweeps.h) with no periodic axis, its
    // inactive entries held at x: takes it as the operator and solves for the correction from x,
    // so the tolerance is relative to the residual the solve starts from. Where TrySweepsAlone
    // allows, the row sweeps alone precondition it first, with twice the steps (each costs about
    // half a step on the multigrid): where the flow carries the heat they reach the tolerance and
    // the multigrid is not built. Where they fall short (still air) the multigrid goes on from
    // where they stopped, and the next solves go straight to it, the sweeps tried again after 2,
    // 4, ... 64.
    TLinearSolveResult SolveSystem(const TSevenPointSystem& system, std::vector<double>& x,
                                   const TLinearSolveControl& control);
    // z from 0 after the given number of symmetric Gauss-Seidel sweeps of the operator (from
    // SetOperator or the last SolveSystem) on r, as the preconditioner runs them: forward along x
    // over the rows (j, k) with j + k even, then odd, then backward the same way.
    void RowSweeps(const std::vector<double>& r, std::vector<double>& z, int sweeps) const;
    // Off at first: every solve on the multigrid.
    void TrySweepsAlone(bool allowed) { m_sweepsAllowed = allowed; }
    // Whether the last SolveSystem met its tolerance on the row sweeps alone.
    bool LastSolveOnSweepsAlone() const { return m_sweepsAlone; }

    // One cell's row as the sweeps read it: its couplings along x, y, z to the cell before and
    // after, its diagonal and whether it is held, side by side in one cache line: a sweep reads
    // one stream instead of eight.
    struct TSweepCell
    {
        double lowX, highX, lowY, highY, lowZ, highZ, diagonal, held;
    };

private:
    // out = A v, answering Dot(with, out) from the same pass.
    double MultiplyAndDot(const std::vector<double>& v, std::vector<double>& out, const std::vector<double>& with);
    // The given number of symmetric Gauss-Seidel sweeps along the rows on z.
    void Sweep(const std::vector<double>& r, std::vector<double>& z, int sweeps) const;
    void SweepGroup(int k, int pass, int group, const std::vector<double>& r, std::vector<double>& z) const;
    void Precondition(const std::vector<double>& r, std::vector<double>& z) const;
    void Prepare();
    void PrepareSweeps();
    void SizeSweepCells();
    TSweepCell SweepCellOf(size_t c) const;
    void TakeSystem(const TSevenPointSystem& system, const std::vector<double>& x);
    void PrepareMultigrid();
    // After a solve that ended above its start: x back along its step to the least residual.
    void ScaleBackToTheStart(std::vector<double>& x, double bNorm, TLinearSolveResult& result);

    TConvectedCellOperator m_op;
    std::vector<TSweepCell> m_sweepCells; // m_op's rows for Sweep
    TCellOperator m_symmetric; // m_op's symmetric part, the multigrid's operator
    std::vector<double> m_systemB, m_systemR, m_systemCorrection;
    CMultigridPreconditioner m_multigrid;
    std::vector<double> m_b, m_r, m_rHat, m_p, m_v, m_s, m_t, m_pHat, m_sHat;
    std::vector<double> m_partial; // block sums of the dot products formed with a vector
    std::vector<double> m_start, m_startR; // x as given and its residual
    mutable std::vector<double> m_left, m_correction; // the preconditioner's residual and correction
    std::vector<double> m_diffusionShare;             // of each cell's couplings, the symmetric share
    bool m_sweepsAllowed = false;
    bool m_onSweeps = false;                          // Precondition leaves out the multigrid
    bool m_sweepsAlone = false;
    int m_sweepsWait = 0, m_sweepsMissed = 0;         // solves before the sweeps' next try; tries missed in a row
};

} // namespace flowsolver
