// The time derivative of a transient run by backward differences: implicit Euler over the last
// level, or the second-order three-level formula over the last two, whose weights follow the
// ratio of the present step to the one before so a step that changes keeps second order. Written
// as rate * (phi - target), an equation takes rate into its diagonal and rate * target into its
// source, whatever the order.
#pragma once

#include <array>
#include <vector>

namespace flowsolver {

struct TBackwardDifference
{
    double rate = 0.0;       // 1/s; 0 in a steady solve
    double last = 1.0;       // the target's weight of the last level
    double beforeLast = 0.0; // and of the level before it, subtracted

    // The step of that many seconds after one of previousStep (0 when there was none: the first
    // step of a run is always first order).
    static TBackwardDifference Of(double step, double previousStep, bool secondOrder);
    double Target(double lastValue, double beforeLastValue) const
    {
        return last * lastValue - beforeLast * beforeLastValue;
    }
};

// A field's last two time levels.
class CTimeLevels
{
public:
    // Both levels become the field: a run starting or restarting from it.
    void Start(const std::vector<double>& field);
    // A finished step's field becomes the last level.
    void Accept(const std::vector<double>& field);
    void Target(const TBackwardDifference& d, std::vector<double>& out) const;
    const std::vector<double>& Last() const { return m_last; }
    const std::vector<double>& BeforeLast() const { return m_beforeLast; }
    // For a restart: the level before the last as stored.
    void SetBeforeLast(const std::vector<double>& field) { m_beforeLast = field; }

private:
    std::vector<double> m_last, m_beforeLast;
};

// What a time step adds to each velocity face's momentum equation: rho V rate (u - target).
struct TVelocityTimeTerm
{
    double rate = 0.0;
    std::array<std::vector<double>, 3> target; // m/s per face of each axis
};

} // namespace flowsolver
