// A converged run restarted from the fields file it wrote takes up where it ended: its first
// iteration's residuals are those it ended on, within a small factor, and it converges again at
// once, laminar and under each turbulence model, with a powered block whose heat the air carries
// away past its walls (so the thermal wall law takes part), and laminar with a unit whose
// thermostat's supply the fields file does not hold.
#include "TaskFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

using namespace flowsolver::cases;

namespace {

constexpr int kDuctCells = 8; // per axis of the 1 m cube

// The residuals of an iteration's line, by name ("heat", "mass", "u", ..., "k", "eps", "nu~").
using TLineResiduals = std::map<std::string, double>;

TLineResiduals ResidualsOfIteration(const std::string& output, int iteration)
{
    char start[16];
    std::snprintf(start, sizeof start, "\n%6d  ", iteration);
    const size_t at = output.find(start);
    TLineResiduals residuals;
    if (at == std::string::npos)
        return residuals;
    std::istringstream line(output.substr(at + 1, output.find('\n', at + 1) - at - 1));
    int number = 0;
    line >> number;
    std::string name;
    double value = 0.0;
    while (line >> name >> value)
        residuals[name] = value;
    return residuals;
}

// The iterations of the "Iterations: N;" summary, -1 when there is none.
int IterationsOf(const std::string& output)
{
    const size_t at = output.rfind("Iterations: ");
    int iterations = -1;
    if (at != std::string::npos)
        std::sscanf(output.c_str() + at, "Iterations: %d;", &iterations);
    return iterations;
}

struct TModelCase
{
    int model; // TurbModel
    // How far the restarted run's next iteration's residuals may lie from the uninterrupted
    // run's, relative: none beyond the printed digits, but k-epsilon takes its wall cells' y+
    // from the k of the iteration before, which the file does not hold, and rebuilds it from the
    // last k; and a thermostat's supply comes back from the energy balance of its outlet's cells,
    // which mid-run the iteration's few sweeps leave a little open.
    double nextTolerance;
    // A unit in the duct's corner taking air from behind the block and blowing it back in front
    // of it, its thermostat trimming the supply its law gives to hold the air it draws at 293.1 K.
    bool thermostat = false;
};

class ConvergedRestart : public ::testing::TestWithParam<TModelCase>
{
protected:
    // A duct with a fan across its inlet, an opening across its outlet and a 10 W block of two
    // cells a side in its middle.
    std::string Run(bool restart, const std::string& environment = "")
    {
        const std::string block = HeatedBlock("/Block", 4, 4, 4, 10.0);
        m_folder.WriteTask(Int(GetParam().model, "TurbModel") + Real(1e-4, "Turb_level") + Flag(restart, "ReadFields") +
                           Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Int(400, "MIter") +
                           Real(1e-3, "ConvergPrec") + FluidTable("Vis_FLUID", 1.8e-5) +
                           FluidTable("Rho_FLUID", 1.2));
        m_folder.Write("grid.dat", CubeGrid(kDuctCells));
        std::string unit;
        if (GetParam().thermostat)
            unit = Record("MSRC", "/Unit/Inlet", Plane(7, 1, 2) + Real(-0.05, "MSRC.MassFlowRate") +
                                                     Real(-1.0, "MSRC.FlowDir.Norm") + Int(0, "MSRC.NumberInlet")) +
                   Record("MSRC", "/Unit/Outlet",
                          Plane(2, 1, 2) + Real(0.05, "MSRC.MassFlowRate") + Real(1.0, "MSRC.FlowDir.Norm") +
                              Int(1, "MSRC.NumberInlet") + "/Unit/Inlet\n" + Real(297.0, "MSRC.ReturnAirTemperature") +
                              Real(295.5, "MSRC.SupplyAirTemperature") + Real(0.66, "MSRC.Slope") +
                              Real(293.1, "MSRC.ThermControlT"));
        m_folder.WriteElements(Fan("/In", 0, 1, kDuctCells, 0.1) + Opening("/Out", kDuctCells, kDuctCells) + block +
                               unit);
        int status = -1;
        const std::string output = m_folder.Run(status, "OMP_NUM_THREADS=1 " + environment);
        EXPECT_EQ(status, 0) << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
        return output;
    }
    CTaskFolder m_folder;
};

TEST_P(ConvergedRestart, OpensAtTheResidualsItEndedOnAndConvergesAtOnce)
{
    const std::string first = Run(false);
    ASSERT_NE(first.find(">>>>>  Case converged"), std::string::npos) << first;
    const int ended = IterationsOf(first);
    const TLineResiduals last = ResidualsOfIteration(first, ended);
    ASSERT_GE(last.size(), 5u) << first;
    std::rename(m_folder.Path("task.fld").c_str(), m_folder.Path("restart.fld").c_str());

    const std::string restarted = Run(true);
    ASSERT_NE(restarted.find("Restart from"), std::string::npos) << restarted;
    const TLineResiduals opening = ResidualsOfIteration(restarted, ended + 1);
    ASSERT_EQ(opening.size(), last.size()) << restarted;
    for (const auto& [name, value] : last) {
        std::printf("%s: %.4e at the end, %.4e after the restart\n", name.c_str(), value, opening.at(name));
        EXPECT_LE(opening.at(name), 2.0 * value) << name;
    }
    EXPECT_NE(restarted.find(">>>>>  Case converged"), std::string::npos) << restarted;
    EXPECT_LE(IterationsOf(restarted), ended + 2) << restarted;
}

// Stopped in the middle of its way and restarted, the run's next iteration is the one the
// uninterrupted run made.
TEST_P(ConvergedRestart, AStoppedRunRestartedMakesTheNextIterationOfTheUninterruptedRun)
{
    const std::string whole = Run(false);
    const std::string stopped = Run(false, "FX_SOLVER_STOP_AT=20");
    ASSERT_NE(stopped.find(">>>>>  Terminated by user"), std::string::npos) << stopped;
    std::rename(m_folder.Path("task.fld").c_str(), m_folder.Path("restart.fld").c_str());
    const std::string restarted = Run(true);
    const TLineResiduals uninterrupted = ResidualsOfIteration(whole, 21), next = ResidualsOfIteration(restarted, 21);
    ASSERT_GE(uninterrupted.size(), 5u) << whole;
    ASSERT_EQ(next.size(), uninterrupted.size()) << restarted;
    for (const auto& [name, value] : uninterrupted) {
        std::printf("%s: %.4e uninterrupted, %.4e restarted\n", name.c_str(), value, next.at(name));
        EXPECT_NEAR(next.at(name), value, GetParam().nextTolerance * value) << name;
    }
}

// Laminar, the algebraic eddy viscosity, k-epsilon and Spalart-Allmaras, each with wall functions,
// and laminar with the thermostat-controlled unit.
INSTANTIATE_TEST_SUITE_P(Models, ConvergedRestart,
                         ::testing::Values(TModelCase{0, 1e-4}, TModelCase{1, 1e-4}, TModelCase{4, 2e-2},
                                           TModelCase{6, 1e-4}, TModelCase{0, 3e-2, true}),
                         [](const ::testing::TestParamInfo<TModelCase>& info) {
                             return "TurbModel" + std::to_string(info.param.model) +
                                    (info.param.thermostat ? "WithAThermostat" : "");
                         });

} // namespace
