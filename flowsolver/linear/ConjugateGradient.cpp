#include "flowsolver/linear/ConjugateGradient.h"

#include "flowsolver/linear/TeamLoops.h"

#include <cmath>

namespace flowsolver {

void CConjugateGradient::Start(const TCellOperator& op, const IPreconditioner& preconditioner,
                               const std::vector<double>& b, std::vector<double>& x,
                               const std::vector<std::vector<size_t>>* floating)
{
    m_op = &op;
    m_preconditioner = &preconditioner;
    m_floating = floating && !floating->empty() ? floating : nullptr;
    m_x = &x;
    const size_t count = op.Count();
    m_r.resize(count);
    m_z.resize(count);
    m_ap.resize(count);
    if (AllZero(x))
        ResidualOfZero(op.fixed, b, m_r);
    else
        ResidualOf(op, b, x, m_r);
    if (m_floating)
        RemoveMeans(*m_floating, m_r);
    m_preconditioner->Apply(m_r, m_z);
    if (m_floating)
        RemoveMeans(*m_floating, m_z);
    m_p = m_z;
    m_rz = Dot(m_r, m_z);
    m_rr = Dot(m_r, m_r);
    m_ended = false;
    for (std::vector<double>& partial : m_partial)
        partial.resize(static_cast<size_t>(DotBlocks(count)));
}

bool CConjugateGradient::Step(double residualGoal)
{
    // The whole step on one team of threads, started once: each loop shares its cells out, and
    // every thread computes the same sums (fixed blocks, fixed order), so all take the same
    // branch and the bits do not depend on the thread count. Each dot product has block sums of
    // its own, so none waits for the team to have read the last one's.
    std::vector<double>& x = *m_x;
    const long count = static_cast<long>(x.size());
    const bool large = count >= kParallelCells;
    bool stepped = false;
    if (m_ended)
        return false;
    InTeam(large, [&] {
        const double pap = MultiplyAndDot(*m_op, m_p, m_ap, m_p, m_partial[0]);
        if (!(pap > 0.0) || !(m_rz > 0.0))
            return;
        const double alpha = m_rz / pap;
        // The step, with r . r from the same pass.
        const double rr = SumByBlocks(count, m_partial[2], [&](long begin, long end) {
            double sum = 0.0;
            for (long c = begin; c < end; ++c) {
                x[c] += alpha * m_p[c];
                m_r[c] -= alpha * m_ap[c];
                sum += m_r[c] * m_r[c];
            }
            return sum;
        });
        if (std::sqrt(rr) <= residualGoal) {
#pragma omp master
            {
                m_rr = rr;
                m_ended = stepped = true;
            }
            return;
        }
        m_preconditioner->Apply(m_r, m_z);
        if (m_floating) {
#pragma omp single
            RemoveMeans(*m_floating, m_z);
        }
        const double rz = Dot(m_r, m_z, m_partial[1]);
        const double beta = rz / m_rz;
        ForEachIndex(count, large, [&](long c) { m_p[c] = m_z[c] + beta * m_p[c]; });
        // Every thread has read m_rz: it took the last loop's barrier after reading it, and the
        // team's end waits for this.
#pragma omp master
        {
            m_rz = rz;
            m_rr = rr;
            stepped = true;
        }
    });
    return stepped;
}

double CConjugateGradient::ResidualNorm() const
{
    return std::sqrt(m_rr);
}

} // namespace flowsolver
