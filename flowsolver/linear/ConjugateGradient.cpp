#include "flowsolver/linear/ConjugateGradient.h"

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
    ResidualOf(op, b, x, m_r);
    if (m_floating)
        RemoveMeans(*m_floating, m_r);
    m_preconditioner->Apply(m_r, m_z);
    if (m_floating)
        RemoveMeans(*m_floating, m_z);
    m_p = m_z;
    m_rz = Dot(m_r, m_z);
}

bool CConjugateGradient::Step()
{
    Multiply(*m_op, m_p, m_ap);
    const double pap = Dot(m_p, m_ap);
    if (!(pap > 0.0) || !(m_rz > 0.0))
        return false;
    const double alpha = m_rz / pap;
    std::vector<double>& x = *m_x;
    const long count = static_cast<long>(x.size());
#pragma omp parallel for schedule(static) if (count >= kParallelCells)
    for (long c = 0; c < count; ++c) {
        x[c] += alpha * m_p[c];
        m_r[c] -= alpha * m_ap[c];
    }
    m_preconditioner->Apply(m_r, m_z);
    if (m_floating)
        RemoveMeans(*m_floating, m_z);
    const double rz = Dot(m_r, m_z);
    const double beta = rz / m_rz;
    m_rz = rz;
#pragma omp parallel for schedule(static) if (count >= kParallelCells)
    for (long c = 0; c < count; ++c)
        m_p[c] = m_z[c] + beta * m_p[c];
    return true;
}

double CConjugateGradient::ResidualNorm() const
{
    return std::sqrt(Dot(m_r, m_r));
}

} // namespace flowsolver
