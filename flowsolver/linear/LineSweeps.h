// Line sweeps for the transport equations (momentum now, energy and turbulence next): a
// seven-point system on a block of unknowns, solved by alternating-direction sweeps in which each
// grid line along one axis is solved exactly by the tridiagonal (Thomas) algorithm, the
// neighbours off the line taken from the latest values. A periodic axis joins its first and last
// entries; along such a line that coupling is taken from the latest values too.
#pragma once

#include "flowsolver/core/BlockGrid.h"

#include <array>
#include <vector>

namespace flowsolver {

// diagonal x_P = sum over axes of low x_{P-1} + high x_{P+1} + source, for the active entries;
// an inactive entry is a known value (a held face) that its neighbours read.
struct TSevenPointSystem
{
    TArrayShape shape;
    std::vector<double> diagonal, source;
    std::array<std::vector<double>, 3> low, high;
    std::vector<char> active;
    std::array<int, 3> period{0, 0, 0}; // entries per period along a periodic axis; 0 when none

    void Resize(const TArrayShape& s);
    // The neighbour of an entry at offset -1 or +1 along the axis; false past the block's end.
    bool Neighbour(const TIndex3& at, int axis, int step, TIndex3& out) const;
    // The sum over active entries of |source + neighbours - diagonal x|.
    double ResidualSum(const std::vector<double>& x) const;
    // The same of one entry, with its sign: what its row misses at x.
    double Residual(const std::vector<double>& x, const TIndex3& at) const;
};

struct TSweepResult
{
    double initial = 0.0; // the residual sum before the first sweep
    // The residual sum at the last check: after the sweep that met the tolerance, or before the
    // last sweep when the limit ended them (a residual after it would decide nothing).
    double final = 0.0;
    int sweeps = 0;
};

// Up to maxSweeps sweeps (each along every axis with more than one entry), ending early once the
// residual sum has fallen by the relative tolerance. On one thread the residual sums are formed
// inside the first and last axis passes where their rows hold whole x lines, the one before a
// sweep while that sweep is under way:
// values already exact are then put back as they were, while a starting residual that is not
// finite ends the solve after that one sweep (counted in sweeps).
TSweepResult SolveByLineSweeps(const TSevenPointSystem& system, std::vector<double>& x, int maxSweeps,
                               double relativeTolerance);

} // namespace flowsolver
