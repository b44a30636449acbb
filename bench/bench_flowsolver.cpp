// The flow core's speed and memory (one thread unless told): the 129 x 129 x 1 lid-driven cavity at Re 100
// (bounded second-order convection) and the 6 x 3 x 4 m room at 120 x 60 x 80 cells run
// isothermal (a 1 m2 floor tile blowing 1 m/s, a 1 m2 ceiling return at 0 Pa, no-slip walls).
// Prints per case the time per outer iteration (the first left out), the iterations after which
// the velocities on a centre line stay within 0.1 % of their final values, and the peak resident
// memory per cell. Each case runs in a child process of its own so that its peak is its own.
//   bench_flowsolver [cavity|room] [iterations] [threads]   (default: both on one thread; the
//   cavity to 1e-6, the room 30 iterations, enough to time it; give the room more to see it settle)
#include "tests/flowsolver/FlowCases.h"

#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"

#include <omp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace flowsolver;

namespace {

using TProfile = std::vector<double>;

// The first iteration from which every later profile stays within the tolerance of the last.
int SettledAfter(const std::vector<TProfile>& history, double tolerance)
{
    const TProfile& last = history.back();
    double scale = 0.0;
    for (double v : last)
        scale = std::max(scale, std::fabs(v));
    int settled = static_cast<int>(history.size());
    for (int it = static_cast<int>(history.size()) - 1; it >= 0; --it) {
        double worst = 0.0;
        for (size_t p = 0; p < last.size(); ++p)
            worst = std::max(worst, std::fabs(history[static_cast<size_t>(it)][p] - last[p]));
        if (worst > tolerance * scale)
            break;
        settled = it + 1;
    }
    return settled;
}

struct TRoom
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    std::unique_ptr<CFlowSolver> solver;
};

TRoom Room()
{
    TRoom room;
    room.grid = std::make_unique<CBlockGrid>(std::array<std::vector<double>, 3>{
        cases::UniformLines(120, 6.0), cases::UniformLines(60, 3.0), cases::UniformLines(80, 4.0)});
    room.boundary = std::make_unique<CFlowBoundary>(*room.grid);
    TCellRange tile; // x 2.5-3.5, z 0.5-1.5 on the floor
    tile.first = {50, 0, 10};
    tile.last = {69, 0, 29};
    SetFixedInflow(*room.boundary, 1, 0, tile, 1.0);
    TCellRange ret; // x 2.5-3.5, z 3-4 in the ceiling
    ret.first = {50, 0, 60};
    ret.last = {69, 0, 79};
    SetOpening(*room.boundary, 1, 1, ret, 0.0);
    room.boundary->Finish();
    TFluid fluid;
    fluid.density = 1.2;
    fluid.viscosity = 1.8e-5; // nu 1.5e-5
    room.solver = std::make_unique<CFlowSolver>(*room.boundary, fluid, TFlowControls{});
    return room;
}

// v along the vertical line through the room's middle (x 3, z 2).
TProfile RoomCentreLine(const TRoom& room)
{
    TProfile v;
    for (int j = 0; j < room.grid->Cells(1); ++j)
        v.push_back(room.solver->Fields().CellVelocity(*room.grid, 1, {60, j, 40}));
    return v;
}

void Report(const char* name, size_t cells, const std::vector<double>& seconds, const std::vector<TProfile>& history,
            bool converged)
{
    double total = 0.0;
    for (size_t i = 1; i < seconds.size(); ++i)
        total += seconds[i];
    const double perIteration = seconds.size() > 1 ? total / static_cast<double>(seconds.size() - 1) : seconds[0];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-7s cells %zu  threads %d  iterations %zu (%s)  s/iteration %.4f  settled (0.1 %%) after %d  peak %.0f "
                "bytes/cell\n",
                name, cells, omp_get_max_threads(), seconds.size(), converged ? "converged to 1e-6" : "stopped at the limit", perIteration,
                SettledAfter(history, 1e-3), usage.ru_maxrss * 1024.0 / static_cast<double>(cells));
    std::fflush(stdout);
}

int RunCase(const std::string& which, int iterations, int threads)
{
    omp_set_num_threads(threads);
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    std::vector<TProfile> history;
    bool converged = false;
    if (which == "cavity") {
        TFlowControls controls;
        controls.convection = EConvectionScheme::Tvd;
        cases::TFlowCase flow = cases::LidDrivenCavity(129, 100, controls);
        std::vector<double> heights;
        for (int j = 1; j < 129; ++j)
            heights.push_back(j / 129.0);
        while (static_cast<int>(seconds.size()) < iterations && !converged) {
            const auto start = Clock::now();
            const TFlowResiduals r = flow.solver->Iterate();
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            history.push_back(cases::CentreLineU(flow, heights));
            converged = r.Largest() < 1e-6;
        }
        Report("cavity", flow.grid->CellShape().Count(), seconds, history, converged);
        return 0;
    }
    TRoom room = Room();
    while (static_cast<int>(seconds.size()) < iterations && !converged) {
        const auto start = Clock::now();
        const TFlowResiduals r = room.solver->Iterate();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        history.push_back(RoomCentreLine(room));
        converged = r.Largest() < 1e-6;
        std::fprintf(stderr, "room %zu  mass %.3e  u %.3e  v %.3e  w %.3e\n", seconds.size(), r.mass, r.momentum[0],
                     r.momentum[1], r.momentum[2]);
    }
    Report("room", room.grid->CellShape().Count(), seconds, history, converged);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return RunCase(argv[1], argc > 2 ? std::atoi(argv[2]) : (std::strcmp(argv[1], "room") == 0 ? 30 : 20000),
                       argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    int failed = 0;
    for (const char* which : {"cavity", "room"}) {
        const pid_t child = fork();
        if (child == 0)
            _exit(RunCase(which, std::strcmp(which, "room") == 0 ? 30 : 20000, 1));
        int status = 0;
        waitpid(child, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failed ? 1 : 0;
}
