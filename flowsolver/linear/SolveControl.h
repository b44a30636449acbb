// What a caller asks of a linear solve and what it answers, whichever solver runs it.
#pragma once

namespace flowsolver {

struct TLinearSolveControl
{
    double relativeTolerance = 1e-6; // on ||b - A x||_2 / ||b||_2 over the free cells
    int maxIterations = 200;
};

struct TLinearSolveResult
{
    int iterations = 0;
    double residual = 0.0;  // the final true ||b - A x||_2 / ||b||_2 (0 when b is 0)
    bool converged = false; // residual <= the tolerance
};

} // namespace flowsolver
