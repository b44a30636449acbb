// The isothermal air flow on the first block (FlowSolver.h): steady SIMPLEC iterations until the
// scaled mass and momentum residuals are below the task's precision. A field that turns
// non-finite, or a residual 10^4 above its lowest so far, ends the run as diverged with the last
// finite fields kept for the plot file.
#include "flowsolver/HeatField.h"
#include "flowsolver/ObjFunc.h"
#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/FlowModel.h"
#include "flowsolver/io/PlotOutput.h"
#include "flowsolver/io/TurbulenceInput.h"
#include "flowsolver/run/RunContext.h"
#include "flowsolver/solve/FlowSolver.h"
#include "flowsolver/turbulence/TurbulenceRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flowsolver {

namespace {

constexpr double kDivergenceGrowth = 1e4;
constexpr double kQuietShare = 1e-3;

// Temperature, pressure and speed at each probe's cell, then the block's lowest and highest
// temperature with the pressure and speed of no cell.
std::vector<float> ProbeValues(const CBlockGrid& grid, const TFlowFields& flow, const CHeatField& heat,
                               const std::vector<TProbe>& probes)
{
    std::vector<float> values;
    for (const TProbe& probe : probes) {
        TIndex3 cell;
        for (int a = 0; a < 3; ++a)
            cell[a] = grid.CellAt(a, probe.position[a]);
        double speed = 0.0;
        for (int a = 0; a < 3; ++a)
            speed += std::pow(flow.CellVelocity(grid, a, cell), 2);
        values.insert(values.end(), {static_cast<float>(heat.TemperatureAt(probe.position)),
                                     static_cast<float>(flow.pressure[grid.CellShape().Index(cell)]),
                                     static_cast<float>(std::sqrt(speed))});
    }
    for (double t : {heat.MinTemperature(), heat.MaxTemperature()})
        values.insert(values.end(), {static_cast<float>(t), 0.0f, 0.0f});
    return values;
}

// Watches the residuals for divergence against each one's lowest so far.
class CDivergenceWatch
{
public:
    bool Diverged(const TFlowResiduals& r)
    {
        if (!r.Finite())
            return true;
        const double values[4] = {r.mass, r.momentum[0], r.momentum[1], r.momentum[2]};
        bool diverged = false;
        for (int c = 0; c < 4; ++c) {
            // A component far below the others (a cross velocity of a flow that starts straight)
            // is at its round-off: no floor to measure growth from.
            if (!(values[c] > kQuietShare * r.Largest()))
                continue;
            if (m_lowest[c] > 0.0 && values[c] > kDivergenceGrowth * m_lowest[c])
                diverged = true;
            m_lowest[c] = m_lowest[c] > 0.0 ? std::min(m_lowest[c], values[c]) : values[c];
        }
        return diverged;
    }

private:
    double m_lowest[4] = {0, 0, 0, 0};
};

// The end of an iteration's line: the k and epsilon residuals and the cells clipped, if any.
void PrintTurbulence(const CTurbulenceRun& turbulence, const TTurbulenceResiduals& r)
{
    if (turbulence.Transported())
        std::printf("  k %.4e  eps %.4e", r.k, r.epsilon);
    if (r.clipped > 0)
        std::printf("  (%d cells clipped)", r.clipped);
    std::printf("\n");
}

} // namespace

int RunFlow(const TRunContext& run)
{
    const TSolverInput& input = run.input;
    const TTaskControls& task = input.task;
    std::string error;
    TFluid fluid;
    if (!FluidOf(input, fluid, error)) {
        std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
        return 2;
    }
    TTurbulenceSettings turbulenceSettings;
    std::vector<std::string> turbulenceNotes;
    if (!TurbulenceSettingsOf(task, turbulenceSettings, turbulenceNotes, error)) {
        std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
        return 2;
    }
    for (const std::string& note : turbulenceNotes)
        std::printf("Note: %s\n", note.c_str());
    std::vector<std::string> ignored;
    const TFlowControls controls = FlowControlsOf(task, ignored);
    for (const std::string& name : ignored)
        std::printf("Note: %s is read but means nothing to this method (SIMPLEC with an implicit momentum predictor, "
                    "the velocities projected every iteration)\n",
                    name.c_str());
    const CBlockGrid grid(input.lines);
    CFlowBoundary boundary(grid);
    CFlowElements elements;
    TFlowModelSummary summary;
    if (!BuildFlowModel(input, boundary, elements, summary, error)) {
        std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
        return 2;
    }
    std::printf("Grid block 1: %d x %d x %d cells, %d blocked; %d openings, %d fixed flows, %d symmetry sides, %d "
                "cyclic axes, %zu probes\n",
                grid.Cells(0), grid.Cells(1), grid.Cells(2), summary.blockedCells, summary.openings, summary.fixedFlows,
                summary.symmetrySides, summary.cyclicAxes, input.probes.size());
    if (!elements.Empty())
        std::printf("Flow elements: %d fans with a curve (under-relaxed by %g), %d failed fans, %d vents, %d planar "
                    "resistances, %d gauges\n",
                    summary.fanCurves, elements.fanRelaxation, summary.failedFans, summary.vents, summary.resistances,
                    summary.gauges);
    std::printf("Fluid: density %.6g kg/m3, viscosity %.6g Pa s; %s convection, Courant number %g to %g, %s time step\n",
                fluid.density, fluid.viscosity,
                controls.convection == EConvectionScheme::Tvd ? "bounded second-order" : "hybrid",
                controls.courantStart, controls.courantEnd, controls.localTimeStep ? "local" : "one");

    CHeatField heat(input);
    heat.BeginSolve(0.0); // no heat enters: the air stays at the temperature level
    CFlowSolver solver(boundary, fluid, controls);
    solver.SetFaceTerms(&elements.Terms());
    CTurbulenceRun turbulence(turbulenceSettings, boundary, fluid, solver);
    turbulence.SetInflows(TurbulentInflowsOf(input, grid));
    int iteration = 0;
    if (task.Flag("ReadFields", false)) {
        std::vector<double> t;
        double time = 0.0;
        bool hasFlow = false;
        TFlowFields restored = solver.Fields();
        if (ReadFieldsFile(input.files[kRestartInput], grid.CellShape().n, iteration, time, t, &restored, hasFlow) &&
            hasFlow) {
            solver.MutableFields() = restored;
            boundary.ApplyHeldValues(solver.MutableFields().velocity);
            elements.Resume(restored, solver.MutableFields());
            std::printf("Restart from %s at iteration %d\n", input.files[kRestartInput].c_str(), iteration);
        } else {
            iteration = 0;
            std::printf("Warning: restart file %s holds no flow fields of this grid; starting afresh\n",
                        input.files[kRestartInput].c_str());
        }
    }

    const double precision = task.Real("ConvergPrec", 1e-3);
    const int maxIterations = task.Int("MIter", 500);
    TFlowFields lastFinite = solver.Fields();
    const TFlowFields* shown = &solver.Fields();
    auto fields = [&] {
        return TRunFields{&grid, &heat.Temperatures(), shown, iteration, 0.0, turbulence.Model(), fluid};
    };
    auto writePlot = [&] { return WriteRunPlot(input.files[kPlotFile], input, run.physics, fields()); };
    const char* status = kIterationLimit;
    const int startIteration = iteration;
    CDivergenceWatch watch;
    TFlowResiduals residuals;
    residuals.mass = 1.0;
    for (;;) {
        if (run.StopRequested(iteration, writePlot)) {
            status = kTerminated;
            break;
        }
        if (iteration - startIteration >= maxIterations)
            break;
        ++iteration;
        elements.Update(solver.MutableFields(), fluid);
        residuals = solver.Iterate();
        const TTurbulenceResiduals turbulent = turbulence.Update(solver.MutableFields());
        if (run.crashAt > 0 && iteration >= run.crashAt)
            std::abort();
        if (run.divergeAt > 0 && iteration >= run.divergeAt)
            residuals.mass = std::nan("");
        const bool diverged = watch.Diverged(residuals) || !solver.Fields().AllFinite() || turbulence.Diverged();
        run.progress.Write(static_cast<uint32_t>(iteration),
                           {0.0f, static_cast<float>(residuals.mass), static_cast<float>(residuals.momentum[0]),
                            static_cast<float>(residuals.momentum[1]), static_cast<float>(residuals.momentum[2])},
                           ProbeValues(grid, diverged ? lastFinite : solver.Fields(), heat, input.probes));
        std::printf("%6d  mass %.4e  u %.4e  v %.4e  w %.4e", iteration, residuals.mass, residuals.momentum[0],
                    residuals.momentum[1], residuals.momentum[2]);
        PrintTurbulence(turbulence, turbulent);
        WriteStatusFile(input.files[kStatusFile], "running", iteration, residuals.Largest());
        if (diverged) {
            if (turbulence.Diverged())
                std::printf("Error: k or epsilon fell below 0 and was clipped in %d iterations in a row\n",
                            CTurbulenceRun::kClippedStreakLimit);
            status = kDiverged;
            shown = &lastFinite;
            break;
        }
        lastFinite = solver.Fields();
        // Fans' operating points and k and epsilon settle with the field, or the run has not converged.
        if (residuals.Largest() < precision && elements.Settled(solver.Fields(), precision) &&
            std::max(turbulent.k, turbulent.epsilon) < precision) {
            status = kConverged;
            break;
        }
        run.Pace();
    }

    const bool diverged = status == kDiverged;
    if (!diverged && task.Flag("WriteFields", true) && !input.files[kFieldsOutput].empty())
        WriteFieldsFile(input.files[kFieldsOutput], grid.CellShape().n, iteration, 0.0, heat.Temperatures(), shown);
    if (!diverged && task.Flag("PrintFields", false) && !input.files[kListingFile].empty())
        WriteCellTable(input.files[kListingFile], fields());
    // A diverged run still leaves its last finite fields to look at.
    if (task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty())
        writePlot();
    WriteStatusFile(input.files[kStatusFile], status, iteration, residuals.Largest());
    if (!diverged && !AnswerObjFuncRequest(input.files[kObjFuncFile], input, heat, error))
        std::printf("Warning: the objective request was not answered: %s\n", error.c_str());
    double in = 0.0, out = 0.0;
    solver.SideMassFlows(in, out);
    std::printf("Iterations: %d; scaled residuals: mass %.4e, u %.4e, v %.4e, w %.4e\n", iteration, residuals.mass,
                residuals.momentum[0], residuals.momentum[1], residuals.momentum[2]);
    std::printf("Mass balance: in %.6e kg/s, out %.6e kg/s, difference %.3e kg/s\n", in, out, in - out);
    for (const std::string& line : elements.Report(*shown, fluid, precision))
        std::printf("%s\n", line.c_str());
    if (turbulence.ClippedIterations() > 0)
        std::printf("Warning: k or epsilon was clipped at 0 in %ld iterations of the run\n",
                    turbulence.ClippedIterations());
    run.End(status);
    return 0;
}

} // namespace flowsolver
