// Heat conduction in solids and still air on the first block (HeatField.h): steady to the
// heat-balance residual, with the walls' radiation linearised again until it settles, or
// transient over the task's time steps.
#include "flowsolver/HeatField.h"
#include "flowsolver/ObjFunc.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotOutput.h"
#include "flowsolver/run/RunContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flowsolver {

namespace {

// The probes' temperatures, then Min and Max: temperature, pressure 0, speed 0 each.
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

} // namespace

int RunConduction(const TRunContext& run)
{
    const TSolverInput& input = run.input;
    const TTaskControls& task = input.task;
    const bool steady = task.Flag("Steady", true);
    const double precision = task.Real("ConvergPrec", 1e-3);
    const int maxIterations = task.Int("MIter", 500);
    const double interval = task.Real("TimeInterval", 1.0);
    CHeatField field(input);
    const CBlockGrid grid(field.Lines());
    std::printf("Grid block 1: %d x %d x %d cells, %zu solids, %zu heat sources, %zu probes\n", field.Cells(0),
                field.Cells(1), field.Cells(2), input.solids.size(), input.sources.size(), input.probes.size());
    // Conduction steps its conjugate gradients once per iteration, which a solve by hypre has no
    // place in: the T block is echoed and not used.
    TAmgRunUse amgUse;
    amgUse.ownMethod = {"", "the conduction's own conjugate gradients", ""};
    amgUse.hypre[kAmgTemperature] = false;
    run.EchoAmg(amgUse);

    int iteration = 0;
    double time = 0.0;
    if (task.Flag("ReadFields", false)) {
        std::vector<double> t;
        bool hasFlow = false;
        if (ReadFieldsFile(input.files[kRestartInput], grid.CellShape().n, iteration, time, t, nullptr, hasFlow) &&
            field.SetTemperatures(t))
            std::printf("Restart from %s at iteration %d\n", input.files[kRestartInput].c_str(), iteration);
        else
            std::printf("Warning: restart file %s not usable; starting afresh\n", input.files[kRestartInput].c_str());
    }
    auto fields = [&] { return TRunFields{&grid, &field.Temperatures(), nullptr, iteration, time}; };
    auto writePlot = [&] { return WriteRunPlot(input.files[kPlotFile], input, run.physics, fields()); };

    const char* status = steady ? kIterationLimit : kTimeReached;
    double residual = 1.0;
    const int startIteration = iteration;
    if (steady)
        field.BeginSolve(0.0);
    constexpr int kMaxRelinearisations = 20;
    int relinearisations = 0;
    for (;;) {
        if (run.StopRequested(iteration, writePlot)) {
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
            if (field.PropertiesVary())
                field.UpdateProperties(time + step);
            field.BeginSolve(step);
            residual = field.Residual();
            for (int inner = 0; inner < 200 && residual >= precision; ++inner)
                residual = field.Iterate();
            field.AcceptStep();
            time += step;
        }
        if (run.crashAt > 0 && iteration >= run.crashAt)
            std::abort();
        if (run.divergeAt > 0 && iteration >= run.divergeAt)
            residual = std::nan("");
        run.progress.Write(static_cast<uint32_t>(iteration),
                           {static_cast<float>(steady ? residual : time), 0.0f, 0.0f, 0.0f, 0.0f},
                           ProbeValues(field, input.probes));
        std::printf("%6d  %s %.6e  Tmax %.4f K\n", iteration, steady ? "residual" : "time", steady ? residual : time,
                    field.MaxTemperature());
        WriteStatusFile(input.files[kStatusFile], "running", iteration, residual);
        if (!std::isfinite(residual)) {
            status = kDiverged;
            break;
        }
        if (steady && residual < precision) {
            // Conductivities and sources that follow the temperatures are taken at this field: it
            // is the answer only when it also balances with them.
            if (field.PropertiesVary()) {
                field.UpdateProperties(0.0);
                field.BeginSolve(0.0);
                residual = field.Residual();
                if (residual >= precision || !field.PropertiesSettled(precision))
                    continue;
            }
            // The walls' radiation is linear only about the temperatures it was taken at.
            if (relinearisations < kMaxRelinearisations && field.Relinearise()) {
                ++relinearisations;
                field.BeginSolve(0.0);
                continue;
            }
            status = kConverged;
            break;
        }
        run.Pace();
    }

    const bool diverged = status == kDiverged;
    if (!diverged && task.Flag("WriteFields", true) && !input.files[kFieldsOutput].empty())
        WriteFieldsFile(input.files[kFieldsOutput], grid.CellShape().n, iteration, time, field.Temperatures(), nullptr);
    if (!diverged && task.Flag("PrintFields", false) && !input.files[kListingFile].empty())
        WriteCellTable(input.files[kListingFile], fields());
    if (!diverged && task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty())
        writePlot();
    WriteStatusFile(input.files[kStatusFile], status, iteration, residual);
    std::string error;
    if (!diverged && !AnswerObjFuncRequest(input.files[kObjFuncFile], input, field, error))
        std::printf("Warning: the objective request was not answered: %s\n", error.c_str());
    std::printf("Iterations: %d; Tmin %.4f K, Tmax %.4f K\n", iteration, field.MinTemperature(), field.MaxTemperature());
    std::printf("Heat sources: %.6e W; heat through the walls: %.6e W\n", field.SourcePower(), field.WallHeatFlow());
    run.End(status);
    return 0;
}

} // namespace flowsolver
