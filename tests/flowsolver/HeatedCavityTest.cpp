// The differentially heated square cavity (de Vahl Davis 1983) with the bounded second-order
// scheme on meshes graded 4 towards the walls: the hot wall's mean Nusselt number, the largest
// velocities on the centre lines, and the two walls' Nusselt numbers against each other.
//
// The run in the suite is on 40 x 40 cells. Its tolerances come from the mesh error there: from
// 40 to 80 cells Nu falls by 0.5 % at Ra 1e5 and 1.6 % at Ra 1e6, so Richardson's estimate of the
// 40-cell error (4/3 of that change) is 0.7 % and 2.1 %; the velocities change by up to 1 %. The
// 80 x 80 set, against the 1983 values and OpenFOAM's on the same mesh at 1 %, runs with
//     tests_flowsolver --gtest_also_run_disabled_tests --gtest_filter='*HeatedCavity*'
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

struct THeatedCavityCase
{
    double rayleigh;
    int cells;
    double nu, uMax, vMax;                 // de Vahl Davis
    double nuTolerance, velocityTolerance; // relative
    double nuOpenFoam;                     // on the same mesh; 0 for none
    double courant = 3.0;                  // of the local false time step
};

class HeatedCavity : public ::testing::TestWithParam<THeatedCavityCase>
{
};

TEST_P(HeatedCavity, MatchesDeVahlDavis)
{
    const THeatedCavityCase param = GetParam();
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    controls.courantStart = controls.courantEnd = param.courant;
    // The buoyant velocity scale sqrt(g beta dT L).
    controls.referenceVelocity = 0.1;
    THeatFlowCase flow = cases::HeatedCavity(param.cells, 4.0, param.rayleigh, controls);
    const bool converged = RunToResidual(flow, 1e-6, 5000);
    const TCavityFigures f = CavityFigures(flow, param.rayleigh);
    std::printf("cavity %d Ra %.0e: %d iterations, Nu hot %.4f cold %.4f, u_max %.3f, v_max %.3f\n", param.cells,
                param.rayleigh, flow.iterations, f.nuHot, f.nuCold, f.uMax, f.vMax);
    ASSERT_TRUE(converged) << "residuals: flow " << flow.last.flow.Largest() << ", heat " << flow.last.heat;
    EXPECT_LE(std::fabs(f.nuHot / param.nu - 1.0), param.nuTolerance);
    if (param.nuOpenFoam > 0.0) {
        EXPECT_LE(std::fabs(f.nuHot / param.nuOpenFoam - 1.0), 0.01);
    }
    EXPECT_LE(std::fabs(f.uMax / param.uMax - 1.0), param.velocityTolerance);
    EXPECT_LE(std::fabs(f.vMax / param.vMax - 1.0), param.velocityTolerance);
    EXPECT_LE(std::fabs(f.nuCold / f.nuHot - 1.0), 1e-3);
}

// amg.in's three blocks on (BoomerAMG alone for T and V, inside GMRES for p) reach the field the
// own solvers reach: the same Nusselt number within the convergence precision.
TEST(HeatedCavityAmg, TheAmgBlocksGiveTheOwnSolversField)
{
    const double rayleigh = 1e4;
    std::vector<double> nu;
    for (bool amg : {false, true}) {
        TFlowControls controls;
        controls.convection = EConvectionScheme::Tvd;
        controls.courantStart = controls.courantEnd = 3.0;
        controls.referenceVelocity = 0.1;
        for (TAmgBlock& block : controls.amg) {
            block.useAmg = amg;
            block.tolerance = 1e-6;
            block.maxIterations = 50;
        }
        controls.amg[kAmgPressure].usePreconditioner = true;
        THeatFlowCase flow = cases::HeatedCavity(16, 2.0, rayleigh, controls);
        ASSERT_TRUE(RunToResidual(flow, 1e-6, 3000)) << (amg ? "with" : "without") << " BoomerAMG";
        const TCavityFigures f = CavityFigures(flow, rayleigh);
        std::printf("cavity 16 Ra 1e4 %s BoomerAMG: %d iterations, Nu %.6f\n", amg ? "with" : "without",
                    flow.iterations, f.nuHot);
        nu.push_back(f.nuHot);
    }
    EXPECT_LE(std::fabs(nu[1] / nu[0] - 1.0), 1e-4);
}

std::string CaseName(const ::testing::TestParamInfo<THeatedCavityCase>& info)
{
    const THeatedCavityCase& c = info.param;
    return std::to_string(c.cells) + "_Ra1e" + std::to_string(static_cast<int>(std::log10(c.rayleigh) + 0.5)) +
           (c.courant != 3.0 ? "_Courant" + std::to_string(static_cast<int>(c.courant)) : "");
}

INSTANTIATE_TEST_SUITE_P(DeVahlDavis, HeatedCavity,
                         ::testing::Values(THeatedCavityCase{1e4, 40, 2.243, 16.178, 19.617, 0.01, 0.02, 0.0},
                                           THeatedCavityCase{1e5, 40, 4.519, 34.73, 68.59, 0.01, 0.02, 0.0},
                                           THeatedCavityCase{1e6, 40, 8.800, 64.63, 219.36, 0.03, 0.02, 0.0},
                                           // The largest Courant number FernixDC sets by itself.
                                           THeatedCavityCase{1e6, 40, 8.800, 64.63, 219.36, 0.03, 0.02, 0.0, 20.0}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(DISABLED_DeVahlDavisFine, HeatedCavity,
                         ::testing::Values(THeatedCavityCase{1e4, 80, 2.243, 16.178, 19.617, 0.01, 0.02, 2.2445},
                                           THeatedCavityCase{1e5, 80, 4.519, 34.73, 68.59, 0.01, 0.02, 4.5248},
                                           THeatedCavityCase{1e6, 80, 8.800, 64.63, 219.36, 0.01, 0.02, 8.8590}),
                         CaseName);

} // namespace
