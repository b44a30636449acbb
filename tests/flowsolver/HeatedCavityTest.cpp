// The differentially heated square cavity (de Vahl Davis 1983) with the bounded second-order
// scheme: the hot wall's mean Nusselt number, the largest velocities on the centre lines, and
// the two walls' Nusselt numbers against each other.
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

struct THeatedCavityCase
{
    double rayleigh;
    int cells;
    double grading;
    double nu, uMax, vMax;   // the reference
    double nuTolerance, velocityTolerance; // relative
};

class HeatedCavity : public ::testing::TestWithParam<THeatedCavityCase>
{
};

TEST_P(HeatedCavity, MatchesDeVahlDavis)
{
    const THeatedCavityCase param = GetParam();
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    int cells = param.cells;
    if (const char* n = std::getenv("FX_CAVITY_CELLS"))
        cells = std::atoi(n);
    THeatFlowCase flow = cases::HeatedCavity(cells, param.grading, param.rayleigh, controls);
    const bool converged = RunToResidual(flow, 1e-6, 20000);
    const TCavityFigures f = CavityFigures(flow, param.rayleigh);
    std::printf("cavity %d Ra %.0e: %d iterations (residuals flow %.2e heat %.2e), Nu hot %.4f cold %.4f, u_max %.3f, "
                "v_max %.3f\n",
                cells, param.rayleigh, flow.iterations, flow.last.flow.Largest(), flow.last.heat, f.nuHot, f.nuCold,
                f.uMax, f.vMax);
    ASSERT_TRUE(converged);
    EXPECT_LE(std::fabs(f.nuHot / param.nu - 1.0), param.nuTolerance);
    EXPECT_LE(std::fabs(f.uMax / param.uMax - 1.0), param.velocityTolerance);
    EXPECT_LE(std::fabs(f.vMax / param.vMax - 1.0), param.velocityTolerance);
    EXPECT_LE(std::fabs(f.nuCold / f.nuHot - 1.0), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(DeVahlDavis, HeatedCavity,
                         ::testing::Values(THeatedCavityCase{1e4, 40, 4.0, 2.243, 16.178, 19.617, 0.01, 0.02},
                                           THeatedCavityCase{1e5, 40, 4.0, 4.519, 34.73, 68.59, 0.01, 0.02},
                                           THeatedCavityCase{1e6, 40, 4.0, 8.800, 64.63, 219.36, 0.01, 0.02}),
                         [](const auto& info) { return "Ra1e" + std::to_string(int(std::log10(info.param.rayleigh) + 0.5)); });

} // namespace
