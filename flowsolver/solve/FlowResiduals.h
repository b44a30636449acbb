// The residuals of an outer iteration, scaled: the mass residual is the sum over the cells of
// their imbalance divided by the reference mass flow, a momentum residual the sum over the faces
// of the equation's imbalance divided by the reference mass flow times the reference velocity.
#pragma once

#include <array>

namespace flowsolver {

struct TFlowResiduals
{
    double mass = 0.0;
    std::array<double, 3> momentum{0.0, 0.0, 0.0};
    int pressureIterations = 0;

    double Largest() const;
    bool Finite() const;
};

} // namespace flowsolver
