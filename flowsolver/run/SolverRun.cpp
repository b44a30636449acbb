/*
 * Takes a run from its list file to the solver that computes it. RunSolver reads the inputs in
 * order, since the list names the other files, and writes a progress record after each stage. It
 * then checks the fluid and the time interval, finds out whether anything drives the air, and
 * gathers the settings into a TRunContext for RunFlow or RunConduction. Input errors leave through
 * Fail with code 2, while a model that cannot be solved ends with code 0 and a status file saying
 * why.
 */
#include "flowsolver/run/SolverRun.h"

#include "flowsolver/ElementCoverage.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/io/FlowModel.h"
#include "flowsolver/run/RunContext.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <omp.h>
#include <thread>

namespace flowsolver {

void TRunContext::Pace() const
{
    if (paceMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
}

// Without amg.in a single line is printed and the use argument is ignored; otherwise AmgEchoLines
// words the echo from the settings and that use.
void TRunContext::EchoAmg(const TAmgRunUse& use) const
{
    if (!amgRead) {
        std::printf("amg.in: none in the task folder; every equation is solved by the solver's own methods\n");
        return;
    }
    for (const std::string& line : AmgEchoLines(amg, use))
        std::printf("%s\n", line.c_str());
}

void TRunContext::End(const char* status) const
{
    if (statusLine)
        std::printf("%s\n", status);
}

namespace {

// Returns the exit code, so callers can write return Fail(error). Its closing line is printed even
// when the status line is switched off.
int Fail(const std::string& error)
{
    std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
    return 2;
}

// Whether anything drives the air of the first block: a fixed flow or openings at different
// pressures. Reads the boundary as the flow run will; an input error shows there.
bool FlowDriven(const TSolverInput& input, std::string& error)
{
    const CBlockGrid grid(input.lines);
    CFlowBoundary boundary(grid);
    TFlowModelSummary summary;
    if (!BuildFlowBoundary(input, boundary, summary, error))
        return false;
    return summary.driven;
}

} // namespace

int RunSolver(int argc, char** argv)
{
    // Line buffering hands over each finished line at once even when the output goes to a pipe or
    // file, where stdout would otherwise be held back in blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    long parent = 0;
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
        // The number must be joined to the option: "-p1234" gives 1234, while "-p 1234" gives 0
        // because the digits are then a separate argument. If the option is repeated, the last one
        // counts.
        if (std::strncmp(argv[i], "-p", 2) == 0)
            parent = std::strtol(argv[i] + 2, nullptr, 10);
    }
    std::printf("Solver arguments: %s; threads: %d\n", arguments.c_str(), omp_get_max_threads());

    TSolverInput input;
    std::string error;
    if (!ReadBatchList(std::cin, input, error))
        return Fail(error);
    // The progress file's path comes from the list, so an error in the list itself is reported
    // before any progress record exists.
    CProgressWriter progress(input.files[kProgressFile], EnvNumber("FX_SOLVER_NO_RESIDUALS", 0) == 0);
    const std::vector<float> noProbes;
    // The first value is the share of preparation done, 0 to 1 in thirds, and the low bits added
    // to kPreparationBit count the stages finished.
    progress.Write(kPreparationBit, {0.0f, 0, 0, 0, 0}, noProbes);
    if (!ReadTaskFile(input.files[kTaskFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 1, {0.34f, 0, 0, 0, 0}, noProbes);
    if (!ReadGridFile(input.files[kGridFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 2, {0.67f, 0, 0, 0, 0}, noProbes);
    if (!ReadElementsFile(input.files[kElementsFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 3, {1.0f, 0, 0, 0, 0}, noProbes);

    // The fluid's tables hold in every run: a conduction run takes its heat capacity from them.
    if (TFluid fluid; !FluidOf(input, fluid, error))
        return Fail(error);
    const double interval = input.task.Real("TimeInterval", 1.0);
    // NaN fails the comparison with 0 and infinity fails isfinite, so both are refused along with
    // zero and negative intervals. A steady run is not checked.
    if (!input.task.Flag("Steady", true) && !(interval > 0.0 && std::isfinite(interval)))
        return Fail("the transient run's TimeInterval of " + std::to_string(interval) +
                    " s is no positive time: there is nothing to step through");
    const bool flowOn = !input.task.Flag("Only_Heat", false);
    // FlowDriven returns false both for still air and for a bad boundary. Only the error text
    // tells them apart, so it must be empty before the call and looked at after it.
    error.clear();
    const bool driven = flowOn && FlowDriven(input, error);
    if (!error.empty())
        return Fail(error);
    const TRunPhysics physics = RunPhysicsOf(input, driven);
    // The context refers to input and progress, which are locals here, so it must not outlive this
    // call.
    TRunContext run{input, progress, PhysicsLine(input, physics)};
    // amg.in is written next to the task file; a task folder without one runs every equation on
    // the solver's own methods, a damaged one is an input error.
    const std::filesystem::path amgPath =
        std::filesystem::path(input.files[kTaskFile]).parent_path() / "amg.in";
    std::error_code missing;
    // The error_code overload does not throw; a path that cannot be examined counts as having no
    // amg.in.
    if (std::filesystem::exists(amgPath, missing)) {
        if (!ReadAmgSettings(amgPath.string(), run.amg, error))
            return Fail(error);
        run.amgRead = true;
    }
    run.parent = parent;
    run.statusLine = EnvNumber("FX_SOLVER_NO_STATUS", 0) == 0;
    run.paceMs = EnvNumber("FX_SOLVER_PACE_MS", 0);
    run.divergeAt = EnvNumber("FX_SOLVER_DIVERGE_AT", 0);
    run.crashAt = EnvNumber("FX_SOLVER_CRASH_AT", 0);
    run.stopAt = EnvNumber("FX_SOLVER_STOP_AT", 0);
    run.negativeFrom = EnvNumber("FX_SOLVER_NEGATIVE_FROM", 0);
    std::printf("%s\n", run.physics.c_str());
    const TCoverage coverage = AssessCoverage(input, physics);
    const std::vector<std::string> leftOut = LeftOutLines(coverage);
    if (!leftOut.empty()) {
        std::printf("Not computed by the solver:\n");
        for (const std::string& line : leftOut)
            std::printf("  %s\n", line.c_str());
    }
    const std::string notSolved = NotSolvedLine(input, coverage, physics);
    // An empty line means the model can be solved. Otherwise the run stops before either solver
    // starts, with NaN in the status file in place of a result.
    if (!notSolved.empty()) {
        // No field, plot or answer: nothing was solved.
        WriteStatusFile(input.files[kStatusFile], "not solved: " + notSolved, 0, std::nan(""));
        if (run.statusLine)
            std::printf("%s\n", notSolved.c_str());
        return 0;
    }
    return physics.flow ? RunFlow(run) : RunConduction(run);
}

} // namespace flowsolver
