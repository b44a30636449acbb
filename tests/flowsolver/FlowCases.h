// Validation cases of the flow core built directly on the library: grids, boundaries and a run
// to a residual, for the tests here and the benchmarks.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/solve/FlowSolver.h"

#include <memory>
#include <vector>

namespace flowsolver::cases {

// n + 1 lines from 0 to length, uniform.
std::vector<double> UniformLines(int cells, double length);

struct TFlowCase
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    std::unique_ptr<CFlowSolver> solver;
    int iterations = 0;
    TFlowResiduals last;
};

// Iterates until every scaled residual is below the precision (or the limit); false when it
// did not get there.
bool RunToResidual(TFlowCase& flow, double precision, int maxIterations);

// The unit square cavity, one cell thick with symmetry front and back, its lid (y = 1) moving at
// 1 m/s; density 1 and viscosity 1/Re.
TFlowCase LidDrivenCavity(int cells, double reynolds, const TFlowControls& controls);

// u along the vertical centre line (x = 0.5) at the given heights, linearly interpolated between
// the cell centres and the walls' values.
std::vector<double> CentreLineU(const TFlowCase& flow, const std::vector<double>& heights);

// Ghia, Ghia and Shin (1982): the heights of their 15 interior points on the vertical centre
// line and u there at Re 100 and 400.
const std::vector<double>& GhiaHeights();
const std::vector<double>& GhiaU(int reynolds);

} // namespace flowsolver::cases
