// Validation cases of the flow core built directly on the library: grids, boundaries and a run
// to a residual, for the tests here and the benchmarks.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/solve/FlowSolver.h"
#include "flowsolver/solve/HeatFlowSolver.h"

#include <memory>
#include <vector>

namespace flowsolver::cases {

// n + 1 lines from 0 to length, uniform.
std::vector<double> UniformLines(int cells, double length);
// n + 1 lines from 0 to length (n even) in two geometric halves, the cells at both ends ratio
// times narrower than those in the middle.
std::vector<double> GradedLines(int cells, double length, double ratio);
// The lines from 0 of cells of the given widths, in order.
std::vector<double> LinesOfWidths(const std::vector<double>& widths);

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

// A coupled flow-and-heat case: the block, its flow and thermal boundaries, the cells' thermal
// description and the solver.
struct THeatFlowCase
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    std::unique_ptr<TThermalCells> cells;
    std::unique_ptr<CThermalWalls> walls;
    std::unique_ptr<CHeatFlowSolver> solver;
    int iterations = 0;
    THeatFlowResiduals last;
};

// Iterates until the flow's and the heat's scaled residuals are below the precision.
bool RunToResidual(THeatFlowCase& flow, double precision, int maxIterations);

// Uniform fluid cells of the given conductivity, nothing held, no source.
std::unique_ptr<TThermalCells> FluidCells(const CBlockGrid& grid, double conductivity, double rhoCp);

// The differentially heated square cavity (de Vahl Davis 1983), one cell thick with symmetry
// front and back: the wall at x = 0 held at 300.5 K, at x = 1 at 299.5 K, top and bottom
// adiabatic; L = 1, |g| = 1 down y, beta = 0.01 about 300 K, Pr = 0.71, so nu = sqrt(beta Pr / Ra).
THeatFlowCase HeatedCavity(int cells, double grading, double rayleigh, const TFlowControls& controls);

struct TCavityFigures
{
    double nuHot = 0.0, nuCold = 0.0; // mean Nusselt numbers of the two walls
    double uMax = 0.0, vMax = 0.0;    // on the vertical and horizontal centre lines, over alpha / L
};
// The wall Nusselt numbers from the quadratic through the wall's value and the two nearest cell
// centres of each row; the velocities on the centre lines (grid lines of an even mesh).
TCavityFigures CavityFigures(const THeatFlowCase& flow, double rayleigh);

} // namespace flowsolver::cases
