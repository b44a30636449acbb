// The pressure correction's linear solve: the symmetric cell solver (CellSolver.h) over the
// seven-point operator. Cyclic sides couple the block's last cells to its first, which the cell
// operator has no place for; with them the solve is conjugate gradients over the operator plus
// those couplings, preconditioned by the multigrid of the operator without them (still symmetric
// and positive, so the solve stays exact). The one place the pressure system meets a solver.
#pragma once

#include "flowsolver/linear/CellSolver.h"
#include "flowsolver/linear/Multigrid.h"
#include "flowsolver/linear/SolveControl.h"

#include <vector>

namespace flowsolver {

// A coupling across a cyclic side: between the last cell and the first along the axis.
struct TWrapCoupling
{
    size_t low = 0, high = 0;
    double coefficient = 0.0;
};

struct TPressureSystem
{
    TCellOperator op;
    std::vector<TWrapCoupling> wraps;
};

class CPressureSolver
{
public:
    // Solves op x = rhs from x = 0 until the residual has fallen by the precision; x is 0 on the
    // operator's held cells.
    TLinearSolveResult Solve(const TPressureSystem& system, const std::vector<double>& rhs, std::vector<double>& x,
                             double precision, int maxIterations);

private:
    TLinearSolveResult SolveWithWraps(const TPressureSystem& system, const std::vector<double>& rhs,
                                      std::vector<double>& x, double precision, int maxIterations);
    void Multiply(const TPressureSystem& system, const std::vector<double>& v, std::vector<double>& out) const;

    CSymmetricCellSolver m_cellSolver;
    CMultigridPreconditioner m_multigrid;
    std::vector<double> m_r, m_z, m_p, m_ap;
};

} // namespace flowsolver
