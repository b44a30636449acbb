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

bool RunToResidual(TFlowCase& flow, double precision, int maxIterations)
{
    // Blocks of a few thousand cells gain nothing from more threads, and tests run side by side.
    omp_set_num_threads(std::min(2, omp_get_num_procs()));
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
        size_t m = 1;
        while (m + 1 < ys.size() && ys[m] < y)
            ++m;
        const double s = (y - ys[m - 1]) / (ys[m] - ys[m - 1]);
        out.push_back(us[m - 1] * (1 - s) + us[m] * s);
    }
    return out;
}

const std::vector<double>& GhiaHeights()
{
    static const std::vector<double> heights{0.9766, 0.9688, 0.9609, 0.9531, 0.8516, 0.7344, 0.6172, 0.5000,
                                             0.4531, 0.2813, 0.1719, 0.1016, 0.0703, 0.0625, 0.0547};
    return heights;
}

const std::vector<double>& GhiaU(int reynolds)
{
    static const std::vector<double> re100{0.84123, 0.78871, 0.73722, 0.68717, 0.23151, 0.00332, -0.13641, -0.20581,
                                           -0.21090, -0.15662, -0.10150, -0.06434, -0.04775, -0.04192, -0.03717};
    static const std::vector<double> re400{0.75837, 0.68439, 0.61756, 0.55892, 0.29093, 0.16256, 0.02135, -0.11477,
                                           -0.17119, -0.32726, -0.24299, -0.14612, -0.10338, -0.09266, -0.08186};
    return reynolds == 400 ? re400 : re100;
}

} // namespace flowsolver::cases
