// The flow core's speed and memory (one thread unless told), on four cases: the 129 x 129 x 1
// lid-driven cavity at Re 100 (bounded second-order convection); the 6 x 3 x 4 m room at
// 120 x 60 x 80 cells run isothermal (a 1 m2 floor tile blowing 1 m/s, a 1 m2 ceiling return at
// 0 Pa, no-slip walls); the differentially heated cavity at Ra 1e5 on 80 x 80 x 1 cells graded 4
// towards the walls; and the same room laminar with buoyancy, the tile's air at 290 K and 5 kW in
// a 0.6 x 2 x 1 m rack volume, adiabatic walls.
// Prints per case the time per outer iteration (the first left out), on the wall clock and as the
// process's processor time (what OpenFOAM's ExecutionTime counts, so the two compare alike on a
// busy machine), the iterations after which the watched quantity stays within 0.1 % of its final
// value (the velocities on a centre line, the heated cavity's hot-wall Nusselt number) and the
// peak resident memory per cell. Each case runs in a child process of its own so that its peak is
// its own. room-amg is the isothermal room with its pressure correction by GMRES around hypre's
// BoomerAMG (amg.in's p block at its defaults, to the own solve's tolerance): the rooms also print
// the iteration at which the largest residual first fell below each decade and the pressure
// solve's mean iterations, for setting the two side by side.
//   bench_flowsolver [cavity|room|heated|warmroom|room-amg] [iterations] [threads]   (default: all
//   but room-amg on one thread; the cavities to 1e-6, the rooms 30 iterations, enough to time
//   them; give a room more to see it settle)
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
#include <ctime>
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

// The room's block and boundary; with heat, its thermal cells (the rack's 5 kW) and walls too.
struct TRoom
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    std::unique_ptr<TThermalCells> cells;
    std::unique_ptr<CThermalWalls> walls;
    std::unique_ptr<CFlowSolver> solver;         // isothermal
    std::unique_ptr<CHeatFlowSolver> heatSolver; // with heat and buoyancy
    const CFlowSolver& Flow() const { return heatSolver ? heatSolver->Flow() : *solver; }
};

TRoom Room(bool heat, bool amg)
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
    if (!heat) {
        TFlowControls controls;
        TAmgBlock& p = controls.amg[kAmgPressure];
        p.useAmg = p.usePreconditioner = amg;
        p.tolerance = controls.pressurePrecision;
        p.maxIterations = controls.pressureIterations;
        room.solver = std::make_unique<CFlowSolver>(*room.boundary, fluid, controls);
        return room;
    }
    // Air: cp 1007 J/(kg K), Pr 0.7, beta 3.33e-3 1/K about 295 K; the rack x 2.7-3.3, y 0-2, z 2-3.
    const double cp = 1007.0, reference = 295.0, beta = 3.33e-3;
    room.cells = cases::FluidCells(*room.grid, fluid.viscosity * cp / 0.7, fluid.density * cp);
    const TArrayShape& shape = room.grid->CellShape();
    const int rackCells = 12 * 40 * 20;
    for (int k = 40; k < 60; ++k)
        for (int j = 0; j < 40; ++j)
            for (int i = 54; i < 66; ++i)
                room.cells->source[shape.Index({i, j, k})] = 5000.0 / rackCells;
    room.walls = std::make_unique<CThermalWalls>(*room.grid); // adiabatic
    TDensityCurve curve{{reference - 20.0, reference + 20.0},
                        {fluid.density * (1.0 + 20.0 * beta), fluid.density * (1.0 - 20.0 * beta)}};
    auto buoyancy =
        std::make_unique<CBuoyancy>(*room.boundary, curve, std::array<double, 3>{0.0, -9.81, 0.0}, reference);
    TEnergyControls energy;
    energy.inflowTemperature = 290.0;
    room.heatSolver = std::make_unique<CHeatFlowSolver>(*room.boundary, fluid, cp, TFlowControls{}, *room.cells,
                                                        *room.walls, std::move(buoyancy), energy,
                                                        std::vector<double>(room.grid->CellCount(), reference));
    return room;
}

// v along the vertical line through the room's middle (x 3, z 2).
TProfile RoomCentreLine(const TRoom& room)
{
    TProfile v;
    for (int j = 0; j < room.grid->Cells(1); ++j)
        v.push_back(room.Flow().Fields().CellVelocity(*room.grid, 1, {60, j, 40}));
    return v;
}

// The mean of the per-iteration times, the first (start-up) left out when there are more.
double PerIteration(const std::vector<double>& seconds)
{
    double total = 0.0;
    for (size_t i = 1; i < seconds.size(); ++i)
        total += seconds[i];
    return seconds.size() > 1 ? total / static_cast<double>(seconds.size() - 1) : seconds[0];
}

struct TTimes
{
    std::vector<double> wall, cpu; // s per iteration
};

void Report(const char* name, size_t cells, const TTimes& times, const std::vector<TProfile>& history, bool converged)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s cells %zu  threads %d  iterations %zu (%s)  s/iteration %.4f  cpu-s/iteration %.4f  settled (0.1 %%) "
                "after %d  peak %.0f bytes/cell",
                name, cells, omp_get_max_threads(), times.wall.size(), converged ? "converged to 1e-6" : "stopped at the limit",
                PerIteration(times.wall), PerIteration(times.cpu), SettledAfter(history, 1e-3),
                usage.ru_maxrss * 1024.0 / static_cast<double>(cells));
}

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Times each iteration of step (which answers whether the run has converged), watching the
// quantity after each; the clock runs around the iteration alone.
template <class TStep, class TWatch>
void Run(int iterations, TTimes& times, std::vector<TProfile>& history, bool& converged, TStep step, TWatch watch)
{
    using Clock = std::chrono::steady_clock;
    while (static_cast<int>(times.wall.size()) < iterations && !converged) {
        const auto start = Clock::now();
        const double cpuStart = ProcessorSeconds();
        converged = step();
        times.cpu.push_back(ProcessorSeconds() - cpuStart);
        times.wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        history.push_back(watch());
    }
}

bool IsRoom(const std::string& which)
{
    return which == "room" || which == "warmroom" || which == "room-amg";
}

int RunCase(const std::string& which, int iterations, int threads)
{
    omp_set_num_threads(threads);
    TTimes times;
    std::vector<TProfile> history;
    bool converged = false;
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    if (which == "cavity") {
        cases::TFlowCase flow = cases::LidDrivenCavity(129, 100, controls);
        std::vector<double> heights;
        for (int j = 1; j < 129; ++j)
            heights.push_back(j / 129.0);
        Run(
            iterations, times, history, converged, [&] { return flow.solver->Iterate().Largest() < 1e-6; },
            [&] { return cases::CentreLineU(flow, heights); });
        Report("cavity", flow.grid->CellShape().Count(), times, history, converged);
    } else if (which == "heated") {
        // As the heated cavity's validation runs it: Courant 3, the buoyant velocity scale.
        const double rayleigh = 1e5;
        controls.courantStart = controls.courantEnd = 3.0;
        controls.referenceVelocity = 0.1;
        cases::THeatFlowCase flow = cases::HeatedCavity(80, 4.0, rayleigh, controls);
        Run(
            iterations, times, history, converged,
            [&] {
                const THeatFlowResiduals r = flow.solver->Iterate();
                return std::max(r.flow.Largest(), r.heat) < 1e-6;
            },
            [&] { return TProfile{cases::CavityFigures(flow, rayleigh).nuHot}; });
        Report("heated", flow.grid->CellShape().Count(), times, history, converged);
        std::printf("  Nu %.4f", history.back()[0]);
    } else if (IsRoom(which)) {
        TRoom room = Room(which == "warmroom", which == "room-amg");
        std::vector<int> below; // the first iteration with the largest residual below 1e-1, 1e-2 ...
        long pressureIterations = 0;
        auto track = [&](double largest, int pressure) {
            pressureIterations += pressure;
            while (largest < std::pow(10.0, -1.0 - static_cast<double>(below.size())))
                below.push_back(static_cast<int>(times.wall.size()) + 1);
            return largest < 1e-6;
        };
        Run(
            iterations, times, history, converged,
            [&] {
                if (!room.heatSolver) {
                    const TFlowResiduals r = room.solver->Iterate();
                    std::fprintf(stderr, "%s %zu  mass %.3e  u %.3e  v %.3e  w %.3e  p iterations %d\n", which.c_str(),
                                 times.wall.size() + 1, r.mass, r.momentum[0], r.momentum[1], r.momentum[2],
                                 r.pressureIterations);
                    return track(r.Largest(), r.pressureIterations);
                }
                const THeatFlowResiduals r = room.heatSolver->Iterate();
                std::fprintf(stderr, "warmroom %zu  mass %.3e  u %.3e  v %.3e  w %.3e  heat %.3e\n", times.wall.size() + 1,
                             r.flow.mass, r.flow.momentum[0], r.flow.momentum[1], r.flow.momentum[2], r.heat);
                return track(std::max(r.flow.Largest(), r.heat), r.flow.pressureIterations);
            },
            [&] { return RoomCentreLine(room); });
        Report(which.c_str(), room.grid->CellShape().Count(), times, history, converged);
        std::printf("\n%-8s pressure solve %.1f iterations on average; largest residual first below", which.c_str(),
                    static_cast<double>(pressureIterations) / static_cast<double>(times.wall.size()));
        for (size_t d = 0; d < below.size(); ++d)
            std::printf(" 1e-%zu at %d,", d + 1, below[d]);
    } else {
        std::fprintf(stderr, "unknown case %s: cavity, room, heated, warmroom or room-amg\n", which.c_str());
        return 2;
    }
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return RunCase(argv[1], argc > 2 ? std::atoi(argv[2]) : (IsRoom(argv[1]) ? 30 : 20000),
                       argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    int failed = 0;
    for (const char* which : {"cavity", "room", "heated", "warmroom"}) {
        const pid_t child = fork();
        if (child == 0)
            _exit(RunCase(which, IsRoom(which) ? 30 : 20000, 1));
        int status = 0;
        waitpid(child, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failed ? 1 : 0;
}
