#include "flowsolver/linear/CellSolver.h"

#include <cmath>

namespace flowsolver {

CSymmetricCellSolver::CSymmetricCellSolver() = default;
CSymmetricCellSolver::~CSymmetricCellSolver() = default;

void CSymmetricCellSolver::SetOperator(const TCellOperator& op)
{
    m_op = WithoutHeldFaces(op);
    m_floating = flowsolver::FloatingRegions(m_op);
    m_multigrid = std::make_unique<CMultigridPreconditioner>();
    m_multigrid->Build(m_op);
}

TLinearSolveResult CSymmetricCellSolver::Solve(const std::vector<double>& b, std::vector<double>& x,
                                               const TLinearSolveControl& control)
{
    TLinearSolveResult result;
    m_b = b;
    for (size_t c = 0; c < m_b.size(); ++c)
        if (m_op.fixed[c])
            m_b[c] = 0.0;
    RemoveMeans(m_floating, m_b);
    const double bNorm = std::sqrt(Dot(m_b, m_b));
    if (!(bNorm > 0.0)) {
        // The only answer is x = 0 (up to the floating regions' constants).
        for (size_t c = 0; c < x.size(); ++c)
            if (!m_op.fixed[c])
                x[c] = 0.0;
        result.converged = std::isfinite(bNorm);
        return result;
    }
    m_cg.Start(m_op, *m_multigrid, m_b, x, &m_floating);
    result.residual = m_cg.ResidualNorm() / bNorm;
    while (!(result.residual <= control.relativeTolerance) && result.iterations < control.maxIterations &&
           std::isfinite(result.residual)) {
        if (!m_cg.Step())
            break;
        ++result.iterations;
        result.residual = m_cg.ResidualNorm() / bNorm;
    }
    // The recurrence's residual drifts from the true one by rounding; the answer reports the true.
    ResidualOf(m_op, m_b, x, m_b);
    result.residual = std::sqrt(Dot(m_b, m_b)) / bNorm;
    RemoveMeans(m_floating, x);
    result.converged = result.residual <= control.relativeTolerance;
    return result;
}

} // namespace flowsolver
