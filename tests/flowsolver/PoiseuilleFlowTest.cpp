// Plane Poiseuille flow between two plates: the fully developed profile enters through held
// inlet faces, leaves through an opening, and the pressure falls along the channel by
// 12 mu U L / h^2. On two meshes stretched towards the plates the velocity profile's error falls
// with the square of the cell size.
#include "FlowCases.h"

#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/boundary/Symmetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

constexpr double kHeight = 0.02;   // m between the plates
constexpr double kLength = 0.2;    // m
constexpr double kMeanSpeed = 0.1; // m/s
constexpr double kViscosity = 1.8e-4;
constexpr double kDensity = 1.2;

// Lines clustered at both plates by a smooth map, so the mesh stays smooth when refined.
std::vector<double> PlateLines(int cells)
{
    std::vector<double> lines;
    for (int j = 0; j <= cells; ++j) {
        const double s = static_cast<double>(j) / cells;
        lines.push_back(kHeight * (s - 0.15 * std::sin(2.0 * M_PI * s) / (2.0 * M_PI) * 2.0));
    }
    return lines;
}

double ExactU(double y)
{
    return 6.0 * kMeanSpeed * (y / kHeight) * (1.0 - y / kHeight);
}

// The profile's mean over a cell's height: what the inlet face carries.
double MeanExactU(double y0, double y1)
{
    auto integral = [](double y) { return 6.0 * kMeanSpeed * (y * y / (2 * kHeight) - y * y * y / (3 * kHeight * kHeight)); };
    return (integral(y1) - integral(y0)) / (y1 - y0);
}

struct TPoiseuilleResult
{
    double gradientError = 0.0; // relative, of the pressure gradient in the channel's middle
    double profileError = 0.0;  // m/s, largest over the middle section's cells
};

TPoiseuilleResult RunChannel(int crossCells)
{
    TFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(
        std::array<std::vector<double>, 3>{UniformLines(40, kLength), PlateLines(crossCells), {0.0, 0.01}});
    flow.boundary = std::make_unique<CFlowBoundary>(*flow.grid);
    const CBlockGrid& g = *flow.grid;
    TCellRange all;
    all.last = {g.Cells(0) - 1, g.Cells(1) - 1, 0};
    SetSymmetry(*flow.boundary, 2, 0, all);
    SetSymmetry(*flow.boundary, 2, 1, all);
    SetOpening(*flow.boundary, 0, 1, all, 0.0);
    for (int j = 0; j < g.Cells(1); ++j) {
        TCellRange row = all;
        row.first[1] = row.last[1] = j;
        SetFixedInflow(*flow.boundary, 0, 0, row, MeanExactU(g.Lines(1)[j], g.Lines(1)[j + 1]));
    }
    flow.boundary->Finish();
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    flow.solver = std::make_unique<CFlowSolver>(*flow.boundary, TFluid{kDensity, kViscosity}, controls);
    EXPECT_TRUE(RunToResidual(flow, 1e-6, 3000)) << "residual " << flow.last.Largest() << " after " << flow.iterations;

    const TFlowFields& fields = flow.solver->Fields();
    const TArrayShape& cells = g.CellShape();
    const int i1 = 10, i2 = 30, j = g.Cells(1) / 2;
    const double gradient = (fields.pressure[cells.Index(i1, j, 0)] - fields.pressure[cells.Index(i2, j, 0)]) /
                            (g.Centre(0, i2) - g.Centre(0, i1));
    const double exactGradient = 12.0 * kViscosity * kMeanSpeed / (kHeight * kHeight);
    TPoiseuilleResult result;
    std::printf("channel %d: %d iterations\n", crossCells, flow.iterations);
    result.gradientError = std::fabs(gradient - exactGradient) / exactGradient;
    for (int row = 0; row < g.Cells(1); ++row)
        result.profileError = std::max(result.profileError,
                                       std::fabs(fields.velocity[0][g.FaceShape(0).Index(20, row, 0)] - ExactU(g.Centre(1, row))));
    return result;
}

TEST(PoiseuilleFlow, PressureDropAndSecondOrderProfile)
{
    const TPoiseuilleResult coarse = RunChannel(16);
    const TPoiseuilleResult fine = RunChannel(32);
    const double order = std::log2(coarse.profileError / fine.profileError);
    std::printf("Poiseuille: pressure gradient error %.4f %% / %.4f %%, profile error %.3e / %.3e m/s, order %.2f\n",
                100 * coarse.gradientError, 100 * fine.gradientError, coarse.profileError, fine.profileError, order);
    EXPECT_LT(coarse.gradientError, 0.01);
    EXPECT_LT(fine.gradientError, 0.01);
    EXPECT_GT(order, 1.8);
}

} // namespace
