#include "flowsolver/linear/CellSolver.h"

#include "flowsolver/linear/HypreSolvers.h"

#include <cmath>

namespace flowsolver {

CSymmetricCellSolver::CSymmetricCellSolver() = default;
CSymmetricCellSolver::~CSymmetricCellSolver() = default;

void CSymmetricCellSolver::SetMethod(ECellSolverMethod method, const TAmgBlock& amg)
{
    m_method = method;
    m_amg = amg;
}

ECellSolverMethod CSymmetricCellSolver::UseAmgSettings(const TAmgBlock& block)
{
    SetMethod(block.useAmg && AmgRefusals(block).empty() ? ECellSolverMethod::BoomerAmg
                                                          : ECellSolverMethod::OwnMultigrid,
              block);
    return m_method;
}

void CSymmetricCellSolver::SetOperator(const TCellOperator& op)
{
    // Copied into the arrays of the last operator: no new pages for one of the same block.
    m_op.n = op.n;
    for (int a = 0; a < 3; ++a)
        m_op.face[a].assign(op.face[a].begin(), op.face[a].end());
    m_op.diagonal.assign(op.diagonal.begin(), op.diagonal.end());
    m_op.fixed.assign(op.fixed.begin(), op.fixed.end());
    const bool samePeriods = m_op.periodic == op.periodic;
    m_op.periodic = op.periodic;
    ClearHeldFaces(m_op);
    // The regions follow from the structure alone, which an operator rebuilt every outer
    // iteration keeps.
    std::vector<unsigned char> pattern = CellPattern(m_op);
    if (pattern != m_pattern || !samePeriods) {
        m_floating = flowsolver::FloatingRegions(m_op, pattern);
        m_pattern = std::move(pattern);
    }
    m_methodError.clear();
    bool hypreReady = false;
    if (m_method != ECellSolverMethod::OwnMultigrid) {
        // hypre's coarsest levels want a regular matrix: one cell of each floating region is
        // held at 0. The rest of the region then has one answer, which meets the held cell's
        // equation too since b sums to 0 over the region.
        TCellOperator pinned;
        if (!m_floating.empty()) {
            pinned = m_op;
            for (const std::vector<size_t>& region : m_floating)
                pinned.fixed[region.front()] = 1;
            ClearHeldFaces(pinned);
        }
        const TCellOperator& given = m_floating.empty() ? m_op : pinned;
        if (m_method == ECellSolverMethod::StructMultigrid) {
            if (!m_struct)
                m_struct = std::make_unique<CStructMultigridSolver>();
            hypreReady = m_struct->SetOperator(given, m_methodError);
        } else {
            if (!m_boomer)
                m_boomer = std::make_unique<CBoomerAmgSolver>();
            hypreReady = m_boomer->SetOperator(given, m_amg, m_methodError);
        }
    }
    if (!hypreReady) {
        m_struct.reset();
        m_boomer.reset();
        if (!m_multigrid)
            m_multigrid = std::make_unique<CMultigridPreconditioner>();
        m_multigrid->Build(m_op);
    } else {
        m_multigrid.reset();
    }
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
    double tolerance = control.relativeTolerance;
    if (m_multigrid) {
        m_cg.Start(m_op, *m_multigrid, m_b, x, &m_floating);
        result.residual = m_cg.ResidualNorm() / bNorm;
        while (!(result.residual <= tolerance) && result.iterations < control.maxIterations &&
               std::isfinite(result.residual)) {
            if (!m_cg.Step(tolerance * bNorm))
                break;
            ++result.iterations;
            result.residual = m_cg.ResidualNorm() / bNorm;
        }
    } else {
        // hypre solves all rows, the held ones as identities to 0; they keep the caller's values.
        m_x = x;
        for (size_t c = 0; c < m_x.size(); ++c)
            if (m_op.fixed[c])
                m_x[c] = 0.0;
        for (const std::vector<size_t>& region : m_floating) {
            m_x[region.front()] = 0.0;
            m_pinnedB.push_back(m_b[region.front()]);
            m_b[region.front()] = 0.0;
        }
        if (m_struct) {
            result = m_struct->Solve(m_b, m_x, control);
        } else {
            result = m_boomer->Solve(m_b, m_x);
            tolerance = m_amg.tolerance;
        }
        for (size_t c = 0; c < m_x.size(); ++c)
            if (!m_op.fixed[c])
                x[c] = m_x[c];
        for (size_t r = 0; r < m_floating.size(); ++r)
            m_b[m_floating[r].front()] = m_pinnedB[r];
        m_pinnedB.clear();
    }
    // The recurrence's residual drifts from the true one by rounding; the answer reports the true.
    ResidualOf(m_op, m_b, x, m_b);
    result.residual = std::sqrt(Dot(m_b, m_b)) / bNorm;
    RemoveMeans(m_floating, x);
    result.converged = result.residual <= tolerance;
    return result;
}

} // namespace flowsolver
