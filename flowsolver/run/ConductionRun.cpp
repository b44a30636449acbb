// Heat conduction in solids and still air on the first block (HeatField.h): steady to the
// heat-balance residual, with the walls' radiation linearised again until it settles, or
// transient over the task's time steps (TimeSchedule.h), first or second order, the plot file
// written at each output time and the fields file every SaveFrqn steps.
#include "flowsolver/HeatField.h"
#include "flowsolver/ObjFunc.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotOutput.h"
#include "flowsolver/run/RunContext.h"
#include "flowsolver/run/TransientOutput.h"
#include "flowsolver/solve/TimeSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flowsolver {

namespace {

// The probes' temperatures, then Min and Max: temperature, pressure 0, speed 0 each.
std::vector<float> ProbeValues(const CHeatField& field, const std::vector<TProbe>& probes)
{
    // Three floats per entry, probes in the task's order: 2 probes give (2 + 2) x 3 = 12.
    std::vector<float> values;
    auto add = [&](double t) { values.insert(values.end(), {static_cast<float>(t), 0.0f, 0.0f}); };
    for (const TProbe& probe : probes)
        add(field.TemperatureAt(probe.position));
    add(field.MinTemperature());
    add(field.MaxTemperature());
    return values;
}

} // namespace

// Returns 0 however the run ends, diverged included; the outcome goes out through the status file
// and run.End. One loop serves both modes: a pass is one field.Iterate when steady, and a whole
// time step with its inner iterations when transient.
int RunConduction(const TRunContext& run)
{
    const TSolverInput& input = run.input;
    const TTaskControls& task = input.task;
    const bool steady = task.Flag("Steady", true);
    const double precision = task.Real("ConvergPrec", 1e-3);
    const int maxIterations = task.Int("MIter", 500);
    std::vector<std::string> notes;
    const TTimeSchedule schedule = TTimeSchedule::Of(task, notes);
    if (!steady)
        for (const std::string& note : notes)
            std::printf("Note: %s\n", note.c_str());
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
    double time = 0.0, previousStep = 0.0;
    CTransientPlot plots(input, run.physics);
    if (task.Flag("ReadFields", false)) {
        TStoredFields stored;
        std::string why;
        // The file is read before Find is asked for T, and temperatures that SetTemperatures
        // refuses count as an unusable file too, so the run then starts at iteration 0.
        if (ReadFieldsFile(input.files[kRestartInput], grid.CellShape().n, stored, why) &&
            field.SetTemperatures(*stored.Find("T", grid.CellCount()))) {
            iteration = stored.iteration;
            // A steady run keeps the stored iteration count but not the model time.
            time = steady ? 0.0 : stored.time;
            const std::vector<double>* step = stored.Find("Step", 1);
            const std::vector<double>* before = stored.Find("T-1", grid.CellCount());
            // The step before is taken over only when the file holds both its length and its
            // temperatures and the field accepts them; otherwise previousStep stays 0, as on a
            // fresh start.
            if (!steady && step && before && field.SetLevelBeforeLast(*before))
                previousStep = (*step)[0];
            if (!steady)
                plots.Resume(time);
            std::printf("Restart from %s at iteration %d\n", input.files[kRestartInput].c_str(), iteration);
        } else {
            std::printf("Warning: restart file %s not usable (%s); starting afresh\n", input.files[kRestartInput].c_str(),
                        why.c_str());
        }
    }
    // Captures by reference, so each call gives the iteration and time of that moment.
    auto fields = [&] { return TRunFields{&grid, &field.Temperatures(), nullptr, iteration, time}; };
    auto writePlot = [&] {
        return steady ? WriteRunPlot(input.files[kPlotFile], input, run.physics, fields()) : plots.WriteNow(fields());
    };
    auto stored = [&] {
        TStoredFields out;
        out.cells = grid.CellShape().n;
        out.iteration = iteration;
        out.time = time;
        out.Add("T", field.Temperatures());
        // A first-order run stores no T-1, so a restart from its file finds no level before last
        // and leaves previousStep at 0.
        if (!steady) {
            out.Add("Step", {previousStep});
            if (schedule.secondOrder)
                out.Add("T-1", field.Levels().BeforeLast());
        }
        return out;
    };
    CFieldsSaves saves(input, !steady);
    CStepSettling settling(task);

    // What stands when the loop ends by its own limit: the iteration limit when steady, the
    // schedule's end when transient.
    const char* status = steady ? kIterationLimit : kTimeReached;
    double residual = 1.0;
    const int startIteration = iteration;
    // A steady solve begins once here and again only when properties or radiation are renewed; a
    // transient one begins anew in each step.
    if (steady)
        field.BeginSolve();
    // After 20 relinearisations Relinearise is no longer asked, and a residual below the precision
    // ends the run.
    constexpr int kMaxRelinearisations = 20;
    int relinearisations = 0;
    for (;;) {
        if (run.StopRequested(iteration, writePlot)) {
            status = kTerminated;
            break;
        }
        // Counted from the restart: from iteration 300 with MIter 500 it runs up to 800.
        if (steady && iteration - startIteration >= maxIterations)
            break;
        if (!steady && schedule.Finished(time))
            break;
        ++iteration;
        if (steady) {
            residual = field.Iterate();
        } else {
            const double stop = schedule.NextStop(time);
            const double step = schedule.NextStep(time, previousStep);
            // Radiation and properties are renewed before BeginSolve, so that the step's system is
            // made from them; the properties are those for the step's end, time + step.
            field.Relinearise();
            if (field.PropertiesVary())
                field.UpdateProperties(time + step);
            field.BeginSolve(TBackwardDifference::Of(step, previousStep, schedule.secondOrder));
            residual = field.Residual();
            // Ends is asked before each Iterate, the first time with the residual the step starts
            // from.
            for (int inner = 0; !settling.Ends(iteration, inner, residual < settling.Precision(), residual); ++inner)
                residual = field.Iterate();
            field.AcceptStep();
            previousStep = step;
            // Landing on stop exactly keeps round-off from leaving a sliver of a step before it.
            time = TTimeSchedule::Reached(time + step, stop) ? stop : time + step;
            // A stop at the interval's end is not written here: the write after the loop covers
            // it.
            if (TTimeSchedule::Reached(time, stop) && stop < schedule.interval)
                plots.Write(fields());
        }
        if (run.crashAt > 0 && iteration >= run.crashAt)
            std::abort();
        // NaN fails the isfinite test below, which ends the run as diverged.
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
        if (saves.Due(iteration))
            saves.Save(stored());
        if (steady && residual < precision) {
            // Conductivities and sources that follow the temperatures are taken at this field: it
            // is the answer only when it also balances with them.
            if (field.PropertiesVary()) {
                // After the update the residual is measured again with the new properties; if it
                // is too large or the properties still move, the loop goes on, and each further
                // pass counts towards MIter.
                field.UpdateProperties(0.0);
                field.BeginSolve();
                residual = field.Residual();
                if (residual >= precision || !field.PropertiesSettled(precision))
                    continue;
            }
            // The walls' radiation is linear only about the temperatures it was taken at.
            if (relinearisations < kMaxRelinearisations && field.Relinearise()) {
                ++relinearisations;
                field.BeginSolve();
                continue;
            }
            status = kConverged;
            break;
        }
        run.Pace();
    }

    // A diverged run writes no fields file, listing or plot here, so an earlier save is not
    // replaced.
    const bool diverged = status == kDiverged;
    if (!diverged)
        saves.Save(stored());
    if (!diverged && task.Flag("PrintFields", false) && !input.files[kListingFile].empty())
        WriteCellTable(input.files[kListingFile], fields());
    // PreGraphics governs the steady plot only; a transient run writes its end regardless.
    if (!diverged && steady && task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty())
        writePlot();
    else if (!diverged && !steady)
        plots.Write(fields());
    WriteStatusFile(input.files[kStatusFile], status, iteration, residual);
    std::string error;
    // Conduction solves no pressure: the answer refuses it.
    if (!diverged && !AnswerObjFuncRequest(input.files[kObjFuncFile], input, {&field.Temperatures()}, error))
        std::printf("Warning: the objective request was not answered: %s\n", error.c_str());
    std::printf("Iterations: %d; Tmin %.4f K, Tmax %.4f K\n", iteration, field.MinTemperature(), field.MaxTemperature());
    std::printf("Heat sources: %.6e W; heat through the walls: %.6e W\n", field.SourcePower(), field.WallHeatFlow());
    run.End(status);
    return 0;
}

} // namespace flowsolver
