/*
 * Solves the pressure system along one of two paths. Without wraps the operator goes straight to
 * the cell solver; with them a conjugate gradient loop runs here, where Multiply applies the full
 * matrix and the multigrid turns each residual into the next search direction. Both paths discard
 * what x held. The loop's work vectors are members that each wrapped solve overwrites, so one
 * object must not run two solves at once.
 */
#include "flowsolver/discretisation/PressureSolve.h"

#include <cmath>

namespace flowsolver {

void CPressureSolver::Multiply(const TPressureSystem& system, const std::vector<double>& v, std::vector<double>& out) const
{
    const TCellOperator& op = system.op;
    const size_t stride[3] = {1, static_cast<size_t>(op.n[0]), static_cast<size_t>(op.n[0]) * op.n[1]};
#pragma omp parallel for schedule(static)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                // A held cell's row gives 0, and its residual starts at 0, so no step of the loop
                // ever changes that residual.
                if (op.fixed[c]) {
                    out[c] = 0.0;
                    continue;
                }
                const int idx[3] = {i, j, k};
                double sum = op.diagonal[c] * v[c];
                for (int a = 0; a < 3; ++a) {
                    // face[a][c] couples c to the next cell up, so the coupling downwards is read
                    // from the lower neighbour's entry. One stored value serves both rows, which
                    // keeps the matrix symmetric.
                    if (idx[a] + 1 < op.n[a])
                        sum -= op.face[a][c] * v[c + stride[a]];
                    if (idx[a] > 0)
                        sum -= op.face[a][c - stride[a]] * v[c - stride[a]];
                }
                out[c] = sum;
            }
    // Runs after the loop above because that loop assigns out while this one subtracts from it.
    for (const TWrapCoupling& wrap : system.wraps) {
        if (!op.fixed[wrap.low])
            out[wrap.low] -= wrap.coefficient * v[wrap.high];
        if (!op.fixed[wrap.high])
            out[wrap.high] -= wrap.coefficient * v[wrap.low];
    }
}

TLinearSolveResult CPressureSolver::Solve(const TPressureSystem& system, const std::vector<double>& rhs,
                                          std::vector<double>& x, double precision, int maxIterations)
{
    if (system.wraps.empty()) {
        x.assign(system.op.Count(), 0.0);
        m_cellSolver.SetOperator(system.op);
        return m_cellSolver.Solve(rhs, x, {precision, maxIterations});
    }
    return SolveWithWraps(system, rhs, x, precision, maxIterations);
}

TLinearSolveResult CPressureSolver::SolveWithWraps(const TPressureSystem& system, const std::vector<double>& rhs,
                                                   std::vector<double>& x, double precision, int maxIterations)
{
    const size_t count = system.op.Count();
    x.assign(count, 0.0);
    m_r = rhs;
    for (size_t c = 0; c < count; ++c)
        if (system.op.fixed[c])
            m_r[c] = 0.0;
    m_z.assign(count, 0.0);
    m_ap.assign(count, 0.0);
    TLinearSolveResult result;
    const double initial = std::sqrt(Dot(m_r, m_r));
    // With a zero right-hand side x = 0 is already the answer, and norm / initial below would
    // divide by zero.
    if (!(initial > 0.0)) {
        result.converged = true;
        return result;
    }
    m_multigrid.Build(system.op);
    m_multigrid.Apply(m_r, m_z);
    m_p = m_z;
    double rz = Dot(m_r, m_z);
    double norm = initial;
    while (result.iterations < maxIterations && norm > precision * initial) {
        Multiply(system, m_p, m_ap);
        const double pap = Dot(m_p, m_ap);
        // Conjugate gradients need both products positive; otherwise the loop stops with the x
        // reached so far, and the last norm decides whether it converged.
        if (!(pap > 0.0) || !(rz > 0.0))
            break;
        const double alpha = rz / pap;
        const long n = static_cast<long>(count);
#pragma omp parallel for schedule(static)
        for (long c = 0; c < n; ++c) {
            x[c] += alpha * m_p[c];
            m_r[c] -= alpha * m_ap[c];
        }
        ++result.iterations;
        norm = std::sqrt(Dot(m_r, m_r));
        m_multigrid.Apply(m_r, m_z);
        const double next = Dot(m_r, m_z);
        // Needs the old rz, so rz is replaced only afterwards.
        const double beta = next / rz;
        rz = next;
#pragma omp parallel for schedule(static)
        for (long c = 0; c < n; ++c)
            m_p[c] = m_z[c] + beta * m_p[c];
    }
    result.residual = norm / initial;
    result.converged = result.residual <= precision;
    return result;
}

} // namespace flowsolver
