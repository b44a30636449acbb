// The convection schemes' face values: the hybrid scheme's neighbour coefficient, and the bounded
// second-order (TVD, MUSCL limiter) face value on a graded grid line that enters as a deferred
// correction on upwind.
#pragma once

#include "flowsolver/core/BlockGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// The grid's own distances on a line of nodes, as the bounded face value takes them: the ratio of
// the gap from the upwind node to the downwind one to the gap from the far node (upwind of the
// upwind one) to the upwind one, and the face's share of the gap ahead. On a uniform grid 1 and 1/2.
struct TFaceLine
{
    double gapRatio = 1.0, weight = 0.5;
};

// Nodes at the cells' centres (a temperature; a velocity across its own axis, whose rows of faces
// stand at the cells' centres), the faces on the grid lines: the far, upwind and downwind cells' widths.
inline TFaceLine CentredLine(double farWidth, double upWidth, double downWidth)
{
    return {(upWidth + downWidth) / (farWidth + upWidth), upWidth / (upWidth + downWidth)};
}

// A velocity along its own axis: the nodes on the grid lines, the faces at the cells' centres; the
// widths of the cells behind the upwind node (towards the far one) and ahead of it.
inline TFaceLine StaggeredLine(double behindWidth, double aheadWidth)
{
    return {aheadWidth / behindWidth, 0.5};
}

// Every node's line along one axis for a flow towards either end, worked out once per assembly.
struct TFaceLines
{
    std::array<std::vector<TFaceLine>, 2> towards; // [1] for a flow towards the axis's upper end
    const TFaceLine& At(int position, bool upward) const { return towards[upward ? 1 : 0][static_cast<size_t>(position)]; }
};

// The cells' centres along the axis of a block with that period (0: none); past the block's end the
// far node is the upwind one mirrored about the side, a cell of the upwind one's width beyond it.
TFaceLines CentredLines(const CBlockGrid& grid, int axis, int period);
// The grid lines along the axis, a velocity's own nodes; a cyclic axis joins lines 0 and n - 1
// across its last cell.
TFaceLines StaggeredLines(const CBlockGrid& grid, int axis, int period);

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
    const double r = (u - uu) / downStep * line.gapRatio;
    const double limiter = std::max(0.0, std::min({2.0 * r, 0.5 * (1.0 + r), 2.0}));
    return u + std::min(limiter * line.weight, 1.0) * downStep;
}

} // namespace flowsolver
