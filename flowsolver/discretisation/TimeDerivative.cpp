#include "flowsolver/discretisation/TimeDerivative.h"

#include <cstddef>

namespace flowsolver {

TBackwardDifference TBackwardDifference::Of(double step, double previousStep, bool secondOrder)
{
    TBackwardDifference d;
    if (!(step > 0.0))
        return d;
    if (!secondOrder || !(previousStep > 0.0)) {
        d.rate = 1.0 / step;
        return d;
    }
    // (1 + 2w)/(1 + w) phi - (1 + w) phi_last + w^2/(1 + w) phi_beforeLast, over the step, with
    // w the ratio of the step to the previous one.
    const double w = step / previousStep;
    d.rate = (1.0 + 2.0 * w) / ((1.0 + w) * step);
    d.last = (1.0 + w) * (1.0 + w) / (1.0 + 2.0 * w);
    d.beforeLast = w * w / (1.0 + 2.0 * w);
    return d;
}

void CTimeLevels::Start(const std::vector<double>& field)
{
    m_last = field;
    m_beforeLast = field;
}

void CTimeLevels::Accept(const std::vector<double>& field)
{
    m_beforeLast.swap(m_last);
    m_last = field;
}

void CTimeLevels::Target(const TBackwardDifference& d, std::vector<double>& out) const
{
    out.resize(m_last.size());
    for (size_t i = 0; i < m_last.size(); ++i)
        out[i] = d.Target(m_last[i], m_beforeLast[i]);
}

} // namespace flowsolver
