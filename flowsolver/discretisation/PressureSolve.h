// The pressure correction's linear solve: conjugate gradients preconditioned by one V-cycle of the
// aggregation multigrid (Multigrid.h) over the seven-point operator, plus the couplings of cyclic
// sides, which the operator's grid has no place for (the preconditioner leaves them out, so it
// stays symmetric and the solve exact). The one place the pressure system meets a linear solver.
#pragma once

#include "flowsolver/linear/Multigrid.h"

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

struct TLinearSolveResult
{
    int iterations = 0;
    double relativeResidual = 0.0;
};

class CPressureSolver
{
public:
    // Solves op x = rhs from x = 0 until the residual has fallen by the precision; x is 0 on the
    // operator's held cells.
    TLinearSolveResult Solve(const TPressureSystem& system, const std::vector<double>& rhs, std::vector<double>& x,
                             double precision, int maxIterations);

private:
    void Multiply(const TPressureSystem& system, const std::vector<double>& v, std::vector<double>& out) const;

    CMultigridPreconditioner m_multigrid;
    std::vector<double> m_r, m_z, m_p, m_ap;
};

} // namespace flowsolver
