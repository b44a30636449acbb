// The convection schemes' face values: the hybrid scheme's neighbour coefficient, and the bounded
// second-order (TVD, MUSCL limiter) face value on a graded grid line that enters as a deferred
// correction on upwind.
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

// Where the three values of a second-order face value stand on their grid line, as distances: from
// the far node (upwind of the upwind one) to the upwind node, from the upwind node to the downwind
// one, and from the upwind node ahead to the face. Taken from the grid's own widths, so that graded
// grids carry a linear profile exactly as uniform ones do.
struct TFaceLine
{
    double upGap, downGap, ahead;
};

// Nodes at the cells' centres (a temperature; a velocity across its own axis, whose rows of faces
// stand at the cells' centres), the faces on the grid lines: the far, upwind and downwind cells' widths.
inline TFaceLine CentredLine(double farWidth, double upWidth, double downWidth)
{
    return {0.5 * (farWidth + upWidth), 0.5 * (upWidth + downWidth), 0.5 * upWidth};
}

// A velocity along its own axis: the nodes on the grid lines, the faces at the cells' centres; the
// widths of the cells behind the upwind node (towards the far one) and ahead of it.
inline TFaceLine StaggeredLine(double behindWidth, double aheadWidth)
{
    return {behindWidth, aheadWidth, 0.5 * aheadWidth};
}

// The bounded (TVD, MUSCL limiter) face value between the upwind value U and the downwind D, with
// UU the far value: r the ratio of the slope behind the upwind node to the slope ahead of it (1 for a
// linear profile, below 0 at an extremum, where the face falls to upwind), the limiter scaling the
// linear interpolation to the face. On a grid finer downwind the interpolation weight passes one
// half, so the face value is held between U and D.
inline double TvdFaceValue(const TFaceLine& line, double uu, double u, double d)
{
    const double downStep = d - u;
    if (std::fabs(downStep) < 1e-300)
        return u;
    const double r = (u - uu) / downStep * (line.downGap / line.upGap);
    const double limiter = std::max(0.0, std::min({2.0 * r, 0.5 * (1.0 + r), 2.0}));
    return u + std::min(limiter * line.ahead / line.downGap, 1.0) * downStep;
}

} // namespace flowsolver
