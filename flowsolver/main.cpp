// Solver: the stand-in for the flow-and-heat solver. It reads the list file on standard input
// and the task, grid and elements files it names, says in one line which physics it computes and
// which it leaves out, lists the elements it does not compute, solves heat conduction on the
// first grid block, appends one progress record per iteration to the progress file, obeys the
// stop file, writes the result files the task asks for and ends its output with a status line. A
// steady run has converged when the heat-balance residual (HeatField.h) is below the task's
// precision; the progress records carry it as value 0 and 0 for the flow residuals, which it does
// not solve. When heat enters the model through elements it does not compute (air flow), it does
// not solve at all and ends with a status line that names them.
//
// Test knobs (environment): FX_SOLVER_PACE_MS sleeps that long per iteration,
// FX_SOLVER_DIVERGE_AT=n reports divergence at iteration n, FX_SOLVER_CRASH_AT=n aborts at
// iteration n, FX_SOLVER_NO_STATUS=1 leaves out the status line, FX_SOLVER_NO_RESIDUALS=1 writes
// no progress file, FX_SOLVER_OBJFUNC_PARABOLOID=x,y,z answers a study's request from the centre
// of each object (ObjFunc.cpp).
#include "flowsolver/ElementCoverage.h"
#include "flowsolver/HeatField.h"
#include "flowsolver/ObjFunc.h"
#include "flowsolver/io/PlotFile.h"
#include "flowsolver/io/SolverInput.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <omp.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace flowsolver;

namespace {

constexpr uint32_t kPreparationBit = 0x80000000u;
constexpr const char* kConverged = ">>>>>  Case converged";
constexpr const char* kTimeReached = ">>>>>  Assigned time was reached";
constexpr const char* kDiverged = ">>>>>  Case diverged.";
constexpr const char* kTerminated = ">>>>>  Terminated by user";
constexpr const char* kIterationLimit = ">>>>>  Not converged: Max iterations reached";

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The progress file: each record goes out in one write, so a reader never sees half of one
// unless it reads while the write is under way.
class CProgressWriter
{
public:
    CProgressWriter(const std::string& path, bool enabled)
    {
        if (enabled && !path.empty())
            m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    }
    ~CProgressWriter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Value 0 as given, values 1 to 4 zero.
    void Write(uint32_t word, float value, const std::vector<float>& probes)
    {
        if (m_fd < 0)
            return;
        std::vector<unsigned char> record(28 + probes.size() / 3 * 16, 0);
        auto put = [&](size_t at, const void* data) { std::memcpy(record.data() + at, data, 4); };
        put(0, &word);
        put(4, &value);
        const int32_t count = static_cast<int32_t>(probes.size() / 3);
        put(24, &count);
        for (int32_t p = 0; p < count; ++p) {
            put(28 + 16 * p, &p);
            for (int v = 0; v < 3; ++v)
                put(28 + 16 * p + 4 + 4 * v, &probes[3 * p + v]);
        }
        if (::write(m_fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
            std::printf("Warning: the progress file could not be written (%s)\n", std::strerror(errno));
    }

private:
    int m_fd = -1;
};

// The probes' temperatures, then Min and Max: temperature, pressure 0, velocity 0 each.
std::vector<float> ProbeValues(const CHeatField& field, const std::vector<TProbe>& probes)
{
    std::vector<float> values;
    auto add = [&](double t) { values.insert(values.end(), {static_cast<float>(t), 0.0f, 0.0f}); };
    for (const TProbe& probe : probes)
        add(field.TemperatureAt(probe.position));
    add(field.MinTemperature());
    add(field.MaxTemperature());
    return values;
}

// The stop file's two letters: stop at this iteration, write the plot file now. The file is
// removed once read, so each request is served once.
void ReadStopRequest(const std::string& path, bool& stop, bool& plot)
{
    stop = plot = false;
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    char letters[2] = {'F', 'F'};
    in.read(letters, 2);
    in.close();
    ::unlink(path.c_str());
    stop = letters[0] == 'T';
    plot = in.gcount() == 2 && letters[1] == 'T';
}

bool WriteFieldsFile(const std::string& path, const CHeatField& field, int iteration, double time)
{
    std::ofstream out(path, std::ios::trunc);
    out << "FERNIX-STANDIN-FIELDS 1\n"
        << field.Cells(0) << ' ' << field.Cells(1) << ' ' << field.Cells(2) << ' ' << iteration << ' ';
    out.precision(17);
    out << time << '\n';
    for (double t : field.Temperatures())
        out << t << '\n';
    return static_cast<bool>(out.flush());
}

bool ReadFieldsFile(const std::string& path, CHeatField& field, int& iteration, double& time)
{
    std::ifstream in(path);
    std::string magic;
    int version = 0, n[3] = {0, 0, 0};
    if (!(in >> magic >> version >> n[0] >> n[1] >> n[2] >> iteration >> time) || magic != "FERNIX-STANDIN-FIELDS")
        return false;
    if (n[0] != field.Cells(0) || n[1] != field.Cells(1) || n[2] != field.Cells(2))
        return false;
    std::vector<double> values(field.CellCount());
    for (double& v : values)
        if (!(in >> v))
            return false;
    return field.SetTemperatures(values);
}

bool WritePlotFile(const std::string& path, const CHeatField& field, const TSolverInput& input, int iteration,
                   double time)
{
    TPlotField plot;
    plot.lines = field.Lines();
    plot.physics = PhysicsLine(input);
    plot.SetTemperaturesOnly(iteration, time, field.Temperatures());
    for (const TSolidRecord& solid : input.solids) {
        const EPlotCellKind kind = solid.fixed ? EPlotCellKind::HeldSolid : EPlotCellKind::Solid;
        for (int k = std::max(solid.cells.first[2], 1); k <= std::min(solid.cells.last[2], field.Cells(2)); ++k)
            for (int j = std::max(solid.cells.first[1], 1); j <= std::min(solid.cells.last[1], field.Cells(1)); ++j)
                for (int i = std::max(solid.cells.first[0], 1); i <= std::min(solid.cells.last[0], field.Cells(0)); ++i)
                    plot.cellKinds[plot.Index(i - 1, j - 1, k - 1)] = kind;
    }
    for (const TOutline& outline : input.outlines) {
        TPlotObject object;
        bool inside = true;
        for (int a = 0; a < 3; ++a) {
            object.first[a] = std::max(outline.cells.first[a], 1) - 1;
            object.last[a] = std::min(outline.cells.last[a], field.Cells(a)) - 1;
            inside = inside && object.first[a] <= object.last[a];
        }
        object.kind = outline.held         ? EPlotObjectKind::HeldSolid
                      : outline.heatSource ? EPlotObjectKind::HeatSource
                                           : EPlotObjectKind::Solid;
        object.name = outline.path.substr(0, 4096);
        if (inside)
            plot.objects.push_back(std::move(object));
    }
    std::string error;
    if (flowsolver::WritePlotFile(path, plot, error))
        return true;
    std::printf("Warning: the plot file was not written: %s\n", error.c_str());
    return false;
}

// Cell centres and temperatures, one cell a line: the listing (volume).
bool WriteCellTable(const std::string& path, const char* title, const CHeatField& field)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "# %s: x y z T(K)\n", title);
    size_t c = 0;
    for (int k = 0; k < field.Cells(2); ++k)
        for (int j = 0; j < field.Cells(1); ++j)
            for (int i = 0; i < field.Cells(0); ++i)
                std::fprintf(out, "%.6e %.6e %.6e %.6e\n", field.CellCentre(0, i), field.CellCentre(1, j),
                             field.CellCentre(2, k), field.Temperatures()[c++]);
    return std::fclose(out) == 0;
}

void WriteStatusFile(const std::string& path, const std::string& state, int iteration, double residual)
{
    if (path.empty())
        return;
    if (std::FILE* out = std::fopen(path.c_str(), "w")) {
        std::fprintf(out, "%s\niteration %d\nresidual %.6e\n", state.c_str(), iteration, residual);
        std::fclose(out);
    }
}

bool ParentGone(long parent)
{
    return parent > 0 && ::kill(static_cast<pid_t>(parent), 0) != 0 && errno == ESRCH;
}

int Fail(const std::string& error)
{
    std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    long parent = 0;
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
        if (std::strncmp(argv[i], "-p", 2) == 0)
            parent = std::strtol(argv[i] + 2, nullptr, 10);
    }
    std::printf("Solver (stand-in) arguments: %s; threads: %d\n", arguments.c_str(), omp_get_max_threads());

    TSolverInput input;
    std::string error;
    if (!ReadBatchList(std::cin, input, error))
        return Fail(error);
    const bool residuals = EnvNumber("FX_SOLVER_NO_RESIDUALS", 0) == 0;
    CProgressWriter progress(input.files[kProgressFile], residuals);
    const std::vector<float> noProbes;
    progress.Write(kPreparationBit, 0.0f, noProbes);
    if (!ReadTaskFile(input.files[kTaskFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 1, 0.34f, noProbes);
    if (!ReadGridFile(input.files[kGridFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 2, 0.67f, noProbes);
    if (!ReadElementsFile(input.files[kElementsFile], input, error))
        return Fail(error);
    progress.Write(kPreparationBit | 3, 1.0f, noProbes);

    const bool statusLine = EnvNumber("FX_SOLVER_NO_STATUS", 0) == 0;
    std::printf("%s\n", PhysicsLine(input).c_str());
    const TCoverage coverage = AssessCoverage(input);
    const std::vector<std::string> leftOut = LeftOutLines(coverage);
    if (!leftOut.empty()) {
        std::printf("Not computed by the stand-in solver:\n");
        for (const std::string& line : leftOut)
            std::printf("  %s\n", line.c_str());
    }
    const std::string notSolved = NotSolvedLine(coverage);
    if (!notSolved.empty()) {
        // No field, plot or answer: nothing was solved.
        WriteStatusFile(input.files[kStatusFile], "not solved: " + notSolved, 0, std::nan(""));
        if (statusLine)
            std::printf("%s\n", notSolved.c_str());
        return 0;
    }

    const TTaskControls& task = input.task;
    const bool steady = task.Flag("Steady", true);
    const double precision = task.Real("ConvergPrec", 1e-3);
    const int maxIterations = task.Int("MIter", 500);
    const double interval = task.Real("TimeInterval", 1.0);
    CHeatField field(input);
    std::printf("Grid block 1: %d x %d x %d cells, %zu solids, %zu heat sources, %zu probes\n", field.Cells(0),
                field.Cells(1), field.Cells(2), input.solids.size(), input.sources.size(), input.probes.size());

    int iteration = 0;
    double time = 0.0;
    if (task.Flag("ReadFields", false)) {
        if (ReadFieldsFile(input.files[kRestartInput], field, iteration, time))
            std::printf("Restart from %s at iteration %d\n", input.files[kRestartInput].c_str(), iteration);
        else
            std::printf("Warning: restart file %s not usable; starting afresh\n", input.files[kRestartInput].c_str());
    }

    const long pace = EnvNumber("FX_SOLVER_PACE_MS", 0);
    const long divergeAt = EnvNumber("FX_SOLVER_DIVERGE_AT", 0);
    const long crashAt = EnvNumber("FX_SOLVER_CRASH_AT", 0);
    const char* status = steady ? kIterationLimit : kTimeReached;
    double residual = 1.0;
    const int startIteration = iteration;
    if (steady)
        field.BeginSolve(0.0);
    constexpr int kMaxRelinearisations = 20;
    int relinearisations = 0;
    for (;;) {
        bool stop = false, plot = false;
        ReadStopRequest(input.files[kStopFile], stop, plot);
        if (plot && task.Flag("PreGraphics", true) && WritePlotFile(input.files[kPlotFile], field, input, iteration, time))
            std::printf("Plot file written at iteration %d\n", iteration);
        if (stop || ParentGone(parent)) {
            status = kTerminated;
            break;
        }
        if (steady && iteration - startIteration >= maxIterations)
            break;
        if (!steady && time >= interval * (1.0 - 1e-12))
            break;
        ++iteration;
        if (steady) {
            residual = field.Iterate();
        } else {
            const double step = std::min(task.TableAt("TStep", "Time", "TimeStep", time, 0.01), interval - time);
            field.Relinearise();
            field.BeginSolve(step);
            residual = field.Residual();
            for (int inner = 0; inner < 200 && residual >= precision; ++inner)
                residual = field.Iterate();
            field.AcceptStep();
            time += step;
        }
        if (crashAt > 0 && iteration >= crashAt)
            std::abort();
        if (divergeAt > 0 && iteration >= divergeAt)
            residual = std::nan("");
        progress.Write(static_cast<uint32_t>(iteration), static_cast<float>(steady ? residual : time),
                       ProbeValues(field, input.probes));
        std::printf("%6d  %s %.6e  Tmax %.4f K\n", iteration, steady ? "residual" : "time", steady ? residual : time,
                    field.MaxTemperature());
        WriteStatusFile(input.files[kStatusFile], "running", iteration, residual);
        if (!std::isfinite(residual)) {
            status = kDiverged;
            break;
        }
        if (steady && residual < precision) {
            // The walls' radiation is linear only about the temperatures it was taken at.
            if (relinearisations < kMaxRelinearisations && field.Relinearise()) {
                ++relinearisations;
                field.BeginSolve(0.0);
                continue;
            }
            status = kConverged;
            break;
        }
        if (pace > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pace));
    }

    const bool diverged = status == kDiverged;
    if (!diverged && task.Flag("WriteFields", true) && !input.files[kFieldsOutput].empty())
        WriteFieldsFile(input.files[kFieldsOutput], field, iteration, time);
    if (!diverged && task.Flag("PrintFields", false) && !input.files[kListingFile].empty())
        WriteCellTable(input.files[kListingFile], "listing", field);
    if (!diverged && task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty())
        WritePlotFile(input.files[kPlotFile], field, input, iteration, time);
    WriteStatusFile(input.files[kStatusFile], status, iteration, residual);
    if (!diverged && !AnswerObjFuncRequest(input.files[kObjFuncFile], input, field, error))
        std::printf("Warning: the objective request was not answered: %s\n", error.c_str());
    std::printf("Iterations: %d; Tmin %.4f K, Tmax %.4f K\n", iteration, field.MinTemperature(), field.MaxTemperature());
    std::printf("Heat sources: %.6e W; heat through the walls: %.6e W\n", field.SourcePower(), field.WallHeatFlow());
    if (statusLine)
        std::printf("%s\n", status);
    return 0;
}
