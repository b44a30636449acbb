/*
 * Sets up two cavity flows on a unit square one cell thick, one driven by a moving lid and one by
 * a hot and a cold wall, and reads comparison figures off their solutions. Each case owns its grid
 * and boundary, and the heated one its cells and walls too, with the solver built last on top of
 * them. A case is run with RunToResidual before CentreLineU or CavityFigures samples its fields.
 * Line generators for the grids, reference profiles and a cap on the threads complete the set.
 */
#include "FlowCases.h"

#include "flowsolver/boundary/Symmetry.h"
#include "flowsolver/boundary/Walls.h"

#include <algorithm>
#include <cmath>
#include <omp.h>

namespace flowsolver::cases {

std::vector<double> UniformLines(int cells, double length)
{
    std::vector<double> lines(static_cast<size_t>(cells) + 1);
    for (int i = 0; i <= cells; ++i)
        lines[static_cast<size_t>(i)] = length * i / cells;
    return lines;
}

std::vector<double> LinesOfWidths(const std::vector<double>& widths)
{
    std::vector<double> lines{0.0};
    for (double w : widths)
        lines.push_back(lines.back() + w);
    return lines;
}

std::vector<double> GradedLines(int cells, double length, double ratio)
{
    const int half = cells / 2;
    // The ratio is spread over half - 1 steps; a half of one cell has no step, and the 1.0 avoids
    // dividing by zero.
    const double growth = half > 1 ? std::pow(ratio, 1.0 / (half - 1)) : 1.0;
    std::vector<double> widths;
    for (int i = 0; i < half; ++i)
        widths.push_back(std::pow(growth, i));
    double sum = 0.0;
    for (double w : widths)
        sum += w;
    std::vector<double> lines{0.0};
    for (int i = 0; i < cells; ++i)
        lines.push_back(lines.back() + 0.5 * length * widths[static_cast<size_t>(i < half ? i : cells - 1 - i)] / sum);
    // Exactly symmetric, with a line at the middle.
    for (int i = 0; i <= half; ++i)
        lines[static_cast<size_t>(cells - i)] = length - lines[static_cast<size_t>(i)];
    // The mirroring loop ends by rewriting this line from itself, which can leave a rounding
    // error; CentreLineU looks for a line at 0.5.
    lines[static_cast<size_t>(half)] = 0.5 * length;
    return lines;
}

// The limit counts the iterations of the case over its whole life, so a second call goes on from
// the first and needs a higher limit to do more. On failure, flow.last keeps the residuals that
// ended the run.
bool RunToResidual(TFlowCase& flow, double precision, int maxIterations)
{
    while (flow.iterations < maxIterations) {
        flow.last = flow.solver->Iterate();
        ++flow.iterations;
        if (!flow.last.Finite())
            return false;
        if (flow.last.Largest() < precision)
            return true;
    }
    return false;
}

bool RunToResidual(THeatFlowCase& flow, double precision, int maxIterations)
{
    while (flow.iterations < maxIterations) {
        flow.last = flow.solver->Iterate();
        ++flow.iterations;
        // Has to come before the comparison: std::max(x, NaN) returns x, so a NaN heat residual
        // could pass as converged.
        if (!flow.last.Finite())
            return false;
        if (std::max(flow.last.flow.Largest(), flow.last.heat) < precision)
            return true;
    }
    return false;
}

std::unique_ptr<TThermalCells> FluidCells(const CBlockGrid& grid, double conductivity, double rhoCp)
{
    auto cells = std::make_unique<TThermalCells>();
    const size_t count = grid.CellCount();
    for (auto& k : cells->conductivity)
        k.assign(count, conductivity);
    cells->capacity.assign(count, rhoCp);
    cells->held.assign(count, 0);
    cells->source.assign(count, 0.0);
    return cells;
}

namespace {

constexpr double kCavityBeta = 0.01, kCavityPrandtl = 0.71, kCavityReference = 300.0;

// Solves Ra = g beta dT L^3 / (nu alpha) for nu with alpha = nu / Pr and g, dT and L all 1, the
// values HeatedCavity sets. Ra = 1e5 gives sqrt(0.0071 / 1e5), about 2.66e-4.
double CavityViscosity(double rayleigh)
{
    return std::sqrt(kCavityBeta * kCavityPrandtl / rayleigh);
}

} // namespace

// The hot wall is at x = 0 and the cold one at x = 1, half a kelvin either side of the reference.
// Grid, boundary, cells and walls are held by pointer, so their addresses stay the same when the
// case is returned and the solver's references to them hold.
THeatFlowCase HeatedCavity(int cells, double grading, double rayleigh, const TFlowControls& controls)
{
    THeatFlowCase flow;
    const std::vector<double> lines = GradedLines(cells, 1.0, grading);
    flow.grid = std::make_unique<CBlockGrid>(std::array<std::vector<double>, 3>{lines, lines, {0.0, 0.01}});
    flow.boundary = std::make_unique<CFlowBoundary>(*flow.grid);
    TCellRange all;
    all.last = {cells - 1, cells - 1, 0};
    SetSymmetry(*flow.boundary, 2, 0, all);
    SetSymmetry(*flow.boundary, 2, 1, all);
    flow.boundary->Finish();
    const double nu = CavityViscosity(rayleigh);
    TFluid fluid{1.0, nu};
    // With a heat capacity per volume of 1, the conductivity equals the thermal diffusivity nu /
    // Pr.
    flow.cells = FluidCells(*flow.grid, nu / kCavityPrandtl, 1.0);
    flow.walls = std::make_unique<CThermalWalls>(*flow.grid);
    TThermalSide hot, cold;
    hot.kind = cold.kind = TThermalSide::Held;
    hot.temperature = kCavityReference + 0.5;
    cold.temperature = kCavityReference - 0.5;
    flow.walls->Set(0, 0, all, hot);
    flow.walls->Set(0, 1, all, cold);
    // A straight line through 1.1 at 290 and 0.9 at 310: density 1 at the reference, falling by
    // beta = 0.01 per kelvin. The walls at 299.5 and 300.5 lie well within it.
    TDensityCurve curve{{kCavityReference - 10.0, kCavityReference + 10.0}, {1.0 + 10.0 * kCavityBeta, 1.0 - 10.0 * kCavityBeta}};
    auto buoyancy = std::make_unique<CBuoyancy>(*flow.boundary, curve, std::array<double, 3>{0.0, -1.0, 0.0}, kCavityReference);
    TEnergyControls energy;
    energy.inflowTemperature = kCavityReference;
    flow.solver = std::make_unique<CHeatFlowSolver>(*flow.boundary, fluid, 1.0, controls, *flow.cells, *flow.walls,
                                                    std::move(buoyancy), energy,
                                                    std::vector<double>(flow.grid->CellCount(), kCavityReference));
    return flow;
}

// The Rayleigh number must be the one the case was built with, since the diffusivity that scales
// the velocities is worked out from it again. Wall slopes are summed over the height; with unit
// size and temperature difference they are Nusselt numbers as they stand.
TCavityFigures CavityFigures(const THeatFlowCase& flow, double rayleigh)
{
    const CBlockGrid& g = *flow.grid;
    const std::vector<double>& t = flow.solver->Temperatures();
    const TArrayShape& cells = g.CellShape();
    const int nx = g.Cells(0), ny = g.Cells(1);
    // The slope at the wall of the quadratic through (0, tw), (d1, t1), (d2, t2).
    auto slope = [](double tw, double d1, double t1, double d2, double t2) {
        // Exact for a quadratic: t = d * d sampled at 1 and 2 with tw = 0 gives 1 * 2 / 1 - 4 * 1
        // / 2 = 0.
        return (t1 - tw) * d2 / (d1 * (d2 - d1)) - (t2 - tw) * d1 / (d2 * (d2 - d1));
    };
    TCavityFigures figures;
    for (int j = 0; j < ny; ++j) {
        const double dy = g.Width(1, j);
        // Temperature falls away from the hot wall and rises away from the cold one, hence the
        // opposite signs; both distances are measured inwards from their wall.
        figures.nuHot -= dy * slope(kCavityReference + 0.5, g.Centre(0, 0), t[cells.Index(0, j, 0)], g.Centre(0, 1),
                                    t[cells.Index(1, j, 0)]);
        figures.nuCold += dy * slope(kCavityReference - 0.5, 1.0 - g.Centre(0, nx - 1), t[cells.Index(nx - 1, j, 0)],
                                     1.0 - g.Centre(0, nx - 2), t[cells.Index(nx - 2, j, 0)]);
    }
    const double alpha = CavityViscosity(rayleigh) / kCavityPrandtl;
    const TFlowFields& fields = flow.solver->Flow().Fields();
    // Used as face indices below, where a cell's number names the face on its low side.
    const int midX = g.CellAt(0, 0.5), midY = g.CellAt(1, 0.5);
    for (int j = 0; j < ny; ++j)
        figures.uMax = std::max(figures.uMax, fields.velocity[0][g.FaceShape(0).Index(midX, j, 0)] / alpha);
    for (int i = 0; i < nx; ++i)
        figures.vMax = std::max(figures.vMax, fields.velocity[1][g.FaceShape(1).Index(i, midY, 0)] / alpha);
    return figures;
}

// Density, side and lid speed are 1, so the viscosity is 1 / Re: 0.0025 for 400. The thickness of
// 1 / cells makes the cells cubes.
TFlowCase LidDrivenCavity(int cells, double reynolds, const TFlowControls& controls)
{
    TFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(
        std::array<std::vector<double>, 3>{UniformLines(cells, 1.0), UniformLines(cells, 1.0), {0.0, 1.0 / cells}});
    flow.boundary = std::make_unique<CFlowBoundary>(*flow.grid);
    TCellRange all;
    all.last = {cells - 1, cells - 1, 0};
    SetWall(*flow.boundary, 1, 1, all, {1.0, 0.0, 0.0});
    SetSymmetry(*flow.boundary, 2, 0, all);
    SetSymmetry(*flow.boundary, 2, 1, all);
    flow.boundary->Finish();
    TFluid fluid;
    fluid.density = 1.0;
    fluid.viscosity = 1.0 / reynolds;
    flow.solver = std::make_unique<CFlowSolver>(*flow.boundary, fluid, controls);
    return flow;
}

std::vector<double> CentreLineU(const TFlowCase& flow, const std::vector<double>& heights)
{
    const CBlockGrid& g = *flow.grid;
    const TFlowFields& fields = flow.solver->Fields();
    // u at x = 0.5 on each row: on a face when a grid line lies there, else between the centres.
    const int nx = g.Cells(0), ny = g.Cells(1);
    // The profile starts with the still floor and ends with the lid's speed of 1, so heights
    // between a wall and the nearest cell centre are interpolated too.
    std::vector<double> ys{0.0}, us{0.0};
    const TArrayShape& faces = g.FaceShape(0);
    for (int j = 0; j < ny; ++j) {
        const std::vector<double> cellU = [&] {
            std::vector<double> row(static_cast<size_t>(nx));
            for (int i = 0; i < nx; ++i)
                row[static_cast<size_t>(i)] = fields.CellVelocity(g, 0, {i, j, 0});
            return row;
        }();
        double u = 0.0;
        const auto& lines = g.Lines(0);
        bool onLine = false;
        for (int i = 0; i <= nx && !onLine; ++i)
            if (std::fabs(lines[static_cast<size_t>(i)] - 0.5) < 1e-12) {
                u = fields.velocity[0][faces.Index(i, j, 0)];
                onLine = true;
            }
        if (!onLine) {
            // Picks the first centre at or beyond 0.5 and its left neighbour. With 5 cells the
            // centre of cell 2 is at 0.5, so left is 1, s is 1 and the result is cell 2's own
            // value.
            const int right = g.CellAt(0, 0.5) + (g.Centre(0, g.CellAt(0, 0.5)) < 0.5 ? 1 : 0);
            const int left = right - 1;
            const double s = (0.5 - g.Centre(0, left)) / (g.Centre(0, right) - g.Centre(0, left));
            u = cellU[static_cast<size_t>(left)] * (1 - s) + cellU[static_cast<size_t>(right)] * s;
        }
        ys.push_back(g.Centre(1, j));
        us.push_back(u);
    }
    ys.push_back(1.0);
    us.push_back(1.0);
    std::vector<double> out;
    for (double y : heights) {
        // Each search restarts at 1, so heights may come in any order. For ys 0, 0.25, 0.75, 1 and
        // y = 0.5 it stops at m = 2 with s = 0.5.
        size_t m = 1;
        while (m + 1 < ys.size() && ys[m] < y)
            ++m;
        const double s = (y - ys[m - 1]) / (ys[m] - ys[m - 1]);
        out.push_back(us[m - 1] * (1 - s) + us[m] * s);
    }
    return out;
}

// Entries pair by position with those of GhiaU, so neither list can be reordered alone: the
// eighth, 0.5, goes with -0.20581 at Reynolds 100.
const std::vector<double>& GhiaHeights()
{
    static const std::vector<double> heights{0.9766, 0.9688, 0.9609, 0.9531, 0.8516, 0.7344, 0.6172, 0.5000,
                                             0.4531, 0.2813, 0.1719, 0.1016, 0.0703, 0.0625, 0.0547};
    return heights;
}

// Any number other than 400 gets the table for 100.
const std::vector<double>& GhiaU(int reynolds)
{
    static const std::vector<double> re100{0.84123, 0.78871, 0.73722, 0.68717, 0.23151, 0.00332, -0.13641, -0.20581,
                                           -0.21090, -0.15662, -0.10150, -0.06434, -0.04775, -0.04192, -0.03717};
    static const std::vector<double> re400{0.75837, 0.68439, 0.61756, 0.55892, 0.29093, 0.16256, 0.02135, -0.11477,
                                           -0.17119, -0.32726, -0.24299, -0.14612, -0.10338, -0.09266, -0.08186};
    return reynolds == 400 ? re400 : re100;
}

} // namespace flowsolver::cases

// Every case of this program solves on at most two threads: ctest runs many programs at once, and a
// small block spread over every core of a loaded machine spends its time in the threads' barriers
// (the lumped block's 800 steps took minutes instead of a fifth of a second).
void LimitTestThreads()
{
    // Sets the default for parallel regions started afterwards, so it has to run before the cases;
    // a single-processor machine gets one thread.
    omp_set_num_threads(std::min(2, omp_get_num_procs()));
}
