// The lid-driven square cavity against Ghia, Ghia and Shin (1982): u on the vertical centre line
// at their 15 interior points with the bounded second-order scheme, on 65 x 65 cells at Re 100
// and 400.
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

// Solves each parameter set to a converged flow, samples the centre-line velocity at the reference
// heights and compares the two profiles index by index. The largest gap at one height bounds the
// profile as a whole, and the lowest values are then compared by themselves under a relative
// limit.
struct TCavityCase
{
    int cells;
    int reynolds;
};

class LidDrivenCavity : public ::testing::TestWithParam<TCavityCase>
{
};

TEST_P(LidDrivenCavity, CentreLineMatchesGhia)
{
    const TCavityCase param = GetParam();
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    TFlowCase flow = cases::LidDrivenCavity(param.cells, param.reynolds, controls);
    // A fatal check, so an unconverged field ends the case before its profile is compared.
    ASSERT_TRUE(RunToResidual(flow, 1e-6, 5000)) << "residual " << flow.last.Largest() << " after " << flow.iterations;
    const std::vector<double> u = CentreLineU(flow, GhiaHeights());
    const std::vector<double>& ghia = GhiaU(param.reynolds);
    double worst = 0.0;
    // Needs the reference values in the order of the heights and at least as many.
    for (size_t p = 0; p < u.size(); ++p)
        worst = std::max(worst, std::fabs(u[p] - ghia[p]));
    // The minimum over the sampled heights, not of the whole profile; the two minima may lie at
    // different heights.
    const double uMin = *std::min_element(u.begin(), u.end());
    const double ghiaMin = *std::min_element(ghia.begin(), ghia.end());
    std::printf("cavity %d Re %d: %d iterations, max |u - Ghia| %.4f, u_min %.4f (Ghia %.5f)\n", param.cells,
                param.reynolds, flow.iterations, worst, uMin, ghiaMin);
    EXPECT_LE(worst, 0.010);
    // The magnitude keeps the limit positive for a negative minimum: at -0.2 it is 0.004, tighter
    // than the 0.010 above.
    EXPECT_LE(std::fabs(uMin - ghiaMin), 0.02 * std::fabs(ghiaMin));
}

INSTANTIATE_TEST_SUITE_P(Ghia, LidDrivenCavity, ::testing::Values(TCavityCase{65, 100}, TCavityCase{65, 400}),
                         [](const auto& info) {
                             // Both numbers go into the name, as in 65_Re100, since names must be
                             // unique within the suite.
                             return std::to_string(info.param.cells) + "_Re" + std::to_string(info.param.reynolds);
                         });

} // namespace
