// The convection schemes' face values: the hybrid scheme's neighbour coefficient, and the bounded
// second-order (TVD, MUSCL limiter) face value that enters as a deferred correction on upwind.
#pragma once

#include <algorithm>
#include <cmath>

namespace flowsolver {

// The coefficient of the neighbour across a face with outward mass flux F and diffusion
// conductance D: central where the cell Peclet number is below 2, upwind above.
inline double HybridCoefficient(double flux, double diffusion)
{
    // Where half the flux reaches the conductance the quotient is 1 or more and the central part
    // 0, so the division is left out: the same value to the bit, and most faces of a room.
    const double halfFlux = 0.5 * std::fabs(flux);
    const double central =
        diffusion > 0.0 && halfFlux < diffusion ? diffusion * std::max(0.0, 1.0 - halfFlux / diffusion) : 0.0;
    return central + std::max(-flux, 0.0);
}

inline double UpwindCoefficient(double flux, double diffusion)
{
    return diffusion + std::max(-flux, 0.0);
}

// The face value between the upwind value U and the downwind D, with UU the value upwind of U.
inline double TvdFaceValue(double uu, double u, double d)
{
    const double downGap = d - u;
    if (std::fabs(downGap) < 1e-300)
        return u;
    const double r = (u - uu) / downGap;
    const double limiter = std::max(0.0, std::min({2.0 * r, 0.5 * (1.0 + r), 2.0}));
    return u + 0.5 * limiter * downGap;
}

} // namespace flowsolver
