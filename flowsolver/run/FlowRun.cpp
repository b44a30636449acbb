// The air flow and the heat on the first block (HeatFlowSolver.h): steady SIMPLEC iterations,
// each with the energy's solves over fluid and solids, until the scaled mass and momentum
// residuals are below the task's precision and the heat residual below its own. A field that
// turns non-finite, a residual 10^4 above its lowest so far, or a temperature outside 0 to
// 10^4 K ends the run as diverged with the last finite fields kept for the plot file. The heat
// balance goes to the output every 50 iterations and at the end.
#include "flowsolver/ObjFunc.h"
#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/FlowModel.h"
#include "flowsolver/io/TurbulenceInput.h"
#include "flowsolver/io/PlotOutput.h"
#include "flowsolver/io/ThermalModel.h"
#include "flowsolver/run/FlowTimeSteps.h"
#include "flowsolver/run/RunContext.h"
#include "flowsolver/solve/HeatFlowSolver.h"
#include "flowsolver/solve/ThermalProperties.h"
#include "flowsolver/turbulence/TurbulenceRun.h"
#include "flowsolver/turbulence/TurbulentHeat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace flowsolver {

namespace {

constexpr double kDivergenceGrowth = 1e4;
constexpr double kQuietShare = 1e-3;
constexpr double kHighestTemperature = 1e4; // K
constexpr int kBalanceInterval = 50;
constexpr double kSourceTolerance = 1e-2; // K: the flow sources' outlets and thermostats settle to it
// A converged run's heat balance closes within this many times the heat precision (0.5 % at 1e-3).
constexpr double kBalanceShare = 5.0;

// Temperature, pressure and speed at each probe's cell, then the block's lowest and highest
// temperature with the pressure and speed of no cell.
std::vector<float> ProbeValues(const CBlockGrid& grid, const TFlowFields& flow, const std::vector<double>& t,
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
        const size_t index = grid.CellShape().Index(cell);
        values.insert(values.end(), {static_cast<float>(t[index]), static_cast<float>(flow.pressure[index]),
                                     static_cast<float>(std::sqrt(speed))});
    }
    // t must hold at least one cell, as both iterators are dereferenced; the extremes run over
    // solids as well as air.
    const auto [lowest, highest] = std::minmax_element(t.begin(), t.end());
    for (double value : {*lowest, *highest})
        values.insert(values.end(), {static_cast<float>(value), 0.0f, 0.0f});
    return values;
}

// Watches the residuals for divergence against each one's lowest so far.
class CDivergenceWatch
{
public:
    // Updates the floors as it judges, so it must see each iteration's residuals once and in
    // order. A floor of 1e-5 makes 0.2 divergence, since 0.2 > 1e4 x 1e-5 = 0.1; 0.05 is not.
    bool Diverged(const THeatFlowResiduals& r)
    {
        // Returns before the floors are touched, so a NaN never becomes one.
        if (!r.Finite())
            return true;
        const double values[5] = {r.flow.mass, r.flow.momentum[0], r.flow.momentum[1], r.flow.momentum[2], r.heat};
        bool diverged = false;
        // With 0.5 the largest, components up to 5e-4 are passed over: neither judged nor taken as
        // a floor.
        const double largest = std::max(r.flow.Largest(), r.heat);
        for (int c = 0; c < 5; ++c) {
            // A component far below the others (a cross velocity of a flow that starts straight)
            // is at its round-off: no floor to measure growth from.
            if (!(values[c] > kQuietShare * largest))
                continue;
            // Judged against the old floor before it is lowered; the loop goes on after a hit so
            // the other floors are kept up.
            if (m_lowest[c] > 0.0 && values[c] > kDivergenceGrowth * m_lowest[c])
                diverged = true;
            m_lowest[c] = m_lowest[c] > 0.0 ? std::min(m_lowest[c], values[c]) : values[c];
        }
        return diverged;
    }

private:
    // 0 means no floor yet: the first value large enough to count becomes it.
    double m_lowest[5] = {0, 0, 0, 0, 0};
};

// A NaN fails both comparisons, so it counts as unphysical; 0 and 1e4 K themselves pass.
bool TemperaturesPhysical(const std::vector<double>& t)
{
    return std::all_of(t.begin(), t.end(), [](double v) { return v >= 0.0 && v <= kHighestTemperature; });
}

// The velocity that scales the residuals of air that buoyancy moves: over the block's height H
// along gravity, sqrt(g H drho / rho) for the largest temperature difference the held solids
// and walls give (at least 1 K), or the plume's (g (drho / rho per K) Q / (rho c H))^(1/3) of
// the sources' power Q, whichever is faster.
double BuoyantVelocityScale(const CBlockGrid& grid, const TDensityCurve& curve, const std::array<double, 3>& g,
                            const TThermalModel& model, const CThermalWalls& walls, double heatCapacity)
{
    // Starting from 1 K keeps the difference from being 0 when nothing held departs from
    // model.level.
    double difference = 1.0;
    for (size_t c = 0; c < model.temperature.size(); ++c)
        if (model.cells.held[c])
            difference = std::max(difference, std::fabs(model.temperature[c] - model.level));
    for (const TThermalFace& face : walls.Faces())
        if (face.condition.kind != TThermalSide::Flux)
            difference = std::max(difference, std::fabs(face.condition.temperature - model.level));
    const double rho = curve.At(model.level);
    // Relative density change for a rise of dt from the level; taken as a size, so the direction
    // of the curve does not matter.
    auto excess = [&](double dt) { return std::fabs(curve.At(model.level + dt) - rho) / rho; };
    // Height is the block's length along the axis where g is strongest. One component of g must be
    // nonzero, or height stays 0 and the plume's quotient divides by it.
    double gravity = 0.0, height = 0.0;
    for (int a = 0; a < 3; ++a)
        if (std::fabs(g[a]) > gravity) {
            gravity = std::fabs(g[a]);
            height = grid.Length(a);
        }
    // Sinks count by size like sources, as either moves the air.
    double power = 0.0;
    for (double q : model.cells.source)
        power += std::fabs(q);
    // With g 9.81, H 0.5 m, Q 50 W, rho 1.2, c 1007 and a density change of 0.0033 per K: 9.81 x
    // 0.0033 x 50 / (1.2 x 1007 x 0.5) = 0.00268, whose cube root is 0.139 m/s.
    const double plume = std::cbrt(gravity * excess(1.0) * power / (rho * heatCapacity * height));
    // In the same case a density change of 0.033 over the whole difference gives sqrt(9.81 x 0.5 x
    // 0.033) = 0.40 m/s, so this one is returned.
    return std::max(std::sqrt(gravity * height * excess(difference)), plume);
}

void PrintHeatBalance(int iteration, const THeatBalance& b)
{
    std::printf("Heat balance at iteration %d: sources %.6e W; leaving through walls %.6e W, into held solids %.6e W, "
                "through openings %.6e W; difference %.3f %%\n",
                iteration, b.sources, b.walls, b.heldCells, b.openings, b.DifferencePercent());
    if (b.flowSourcesMoved > 0.0)
        std::printf("Flow sources at iteration %d: %.6e W net into the air, %.6e W moved by their units\n", iteration,
                    b.flowSources, b.flowSourcesMoved);
}

} // namespace

// Sets up the model, then loops: each pass takes elements and properties from the last fields,
// solves, and judges divergence and convergence. Returns 2 on an input error, before anything is
// solved, and 0 otherwise, a diverged run included: its outcome is in the status file and run.End.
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
    std::vector<std::string> ignored;
    TFlowControls controls = FlowControlsOf(task, ignored);
    // FlowControlsOf is given the task only, so the amg settings are added here, before the solver
    // takes the controls.
    controls.amg = run.amg;
    for (const std::string& name : ignored)
        std::printf("Note: %s is read but means nothing to this method (SIMPLEC with an implicit momentum predictor, "
                    "the velocities projected every iteration)\n",
                    name.c_str());
    TTurbulenceSettings turbulenceSettings;
    std::vector<std::string> turbulenceNotes;
    if (!TurbulenceSettingsOf(task, turbulenceSettings, turbulenceNotes, error)) {
        std::printf("Error: %s\n>>>>>  Solver stopped: input error\n", error.c_str());
        return 2;
    }
    for (const std::string& note : turbulenceNotes)
        std::printf("Note: %s\n", note.c_str());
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
                    "resistances, %d porous volumes, %d flow sources, %d faces closed by plates, %d gauges\n",
                    summary.fanCurves, elements.fanRelaxation, summary.failedFans, summary.vents, summary.resistances,
                    summary.porousVolumes, summary.flowSources, summary.plateFaces, summary.gauges);
    std::printf("Fluid: density %.6g kg/m3, viscosity %.6g Pa s; %s convection, Courant number %g to %g, %s time step\n",
                fluid.density, fluid.viscosity,
                controls.convection == EConvectionScheme::Tvd ? "bounded second-order" : "hybrid",
                controls.courantStart, controls.courantEnd, controls.localTimeStep ? "local" : "one");

    // The heat: the same cells, sides and sources as a conduction run, carried by the air.
    TThermalModel thermal = ThermalModelOf(input, grid);
    // Changes the conductivities in place, so it comes before Bind and the solver are given them.
    elements.WeightConductivities(thermal.cells.conductivity, thermal.fluidConductivity);
    CThermalProperties properties(input, grid, thermal.cells);
    CThermalWalls walls(grid);
    SetThermalWalls(input, thermal.level, walls);
    walls.Bind(thermal.cells.conductivity, thermal.temperature, &thermal.cells.layers);
    const TEnergyControls energy = EnergyControlsOf(task, thermal.level);
    TAmgRunUse amgUse;
    amgUse.ownMethod[kAmgTemperature] = energy.heat ? "BiCGStab on the solver's own multigrid" : "";
    run.EchoAmg(amgUse);
    const TDensityCurve curve = DensityCurveOf(task);
    const std::array<double, 3> gravity = GravityOf(task);
    // Held by unique_ptr because the solver takes it over below; whatever asks it, as the Active
    // test does, must come before that move.
    auto buoyancy = std::make_unique<CBuoyancy>(boundary, curve, gravity, thermal.level);
    const double heatCapacity = task.Real("HeatCapacity", 1007.0);
    // Four conditions must hold together: heat is solved, buoyancy is active, the model summary
    // reports nothing driving the air, and the task gave no reference velocity. The value must be
    // set before the solver is built from controls.
    if (energy.heat && buoyancy->Active() && !summary.driven && controls.referenceVelocity <= 0.0) {
        controls.referenceVelocity = BuoyantVelocityScale(grid, curve, gravity, thermal, walls, heatCapacity);
        std::printf("Reference velocity %.4g m/s: the buoyant velocity scale, as nothing else drives the air\n",
                    controls.referenceVelocity);
    }
    CHeatFlowSolver solver(boundary, fluid, heatCapacity, controls, thermal.cells, walls,
                           std::move(buoyancy), energy, thermal.temperature);
    // The solver is handed addresses, not values; elements is declared before it in this function
    // and so outlives it.
    solver.Flow().SetFaceTerms(&elements.Terms());
    solver.SetAirSources(&elements.sources.Air());
    CTurbulenceRun turbulence(turbulenceSettings, boundary, fluid, solver.Flow());
    turbulence.SetInflows(TurbulentInflowsOf(input, grid));
    // Owned at function scope because properties is given only the raw pointer; it stays null
    // without heat or an active turbulence model.
    std::unique_ptr<CTurbulentHeatFlux> turbulentHeat;
    if (energy.heat && turbulence.Active()) {
        turbulentHeat = std::make_unique<CTurbulentHeatFlux>(boundary, solver.Flow().Fields(), *turbulence.Model(), fluid,
                                                             heatCapacity, thermal.fluidConductivity,
                                                             turbulenceSettings.prandtl);
        properties.SetTurbulentHeat(turbulentHeat.get());
    }
    int iteration = 0;
    // This decides the mode from here on: while it is Active the run goes by time steps with inner
    // iterations, else by steady iterations.
    CFlowTimeSteps steps(input, run.physics, grid, solver, thermal.cells);
    bool resumeSources = false; // the thermostats' supplies come back once the properties are the run's
    if (task.Flag("ReadFields", false)) {
        TStoredFields stored;
        std::string why = "it holds no flow fields";
        // A copy is filled, so a file that TakeFlow refuses part way leaves the solver's fields as
        // they were.
        TFlowFields restored = solver.Flow().Fields();
        if (ReadFieldsFile(input.files[kRestartInput], grid.CellShape().n, stored, why) &&
            stored.TakeFlow(grid, restored)) {
            iteration = stored.iteration;
            solver.Flow().MutableFields() = restored;
            // Held velocities are the present task's, put back over the stored ones, so a task
            // changed since the save keeps its own.
            boundary.ApplyHeldValues(solver.Flow().MutableFields().velocity);
            elements.Resume(restored, solver.Flow().MutableFields());
            turbulence.Restore(stored, solver.Flow().Fields());
            const std::vector<double>& t = *stored.Find("T", grid.CellCount());
            // Held cells keep the temperature this task gives them; only the free ones take the
            // stored value.
            if (energy.heat)
                for (size_t c = 0; c < t.size(); ++c)
                    if (!thermal.cells.held[c])
                        solver.MutableTemperatures()[c] = t[c];
            resumeSources = energy.heat && !elements.sources.ThermostatCells().empty();
            steps.Resume(stored, grid);
            std::printf("Restart from %s at iteration %d\n", input.files[kRestartInput].c_str(), iteration);
        } else {
            std::printf("Warning: restart file %s not usable (%s); starting afresh\n", input.files[kRestartInput].c_str(),
                        why.c_str());
        }
    }

    const double precision = task.Real("ConvergPrec", 1e-3);
    const double heatPrecision = HeatPrecisionOf(task);
    const int maxIterations = task.Int("MIter", 500);
    // Seeded with the start fields, so a run that diverges in its first iteration still has fields
    // to show.
    TFlowFields lastFinite = solver.Flow().Fields();
    std::vector<double> lastFiniteT = solver.Temperatures();
    // The output lambdas read through these two pointers, so turning them to the last finite
    // copies redirects plot and probes' companions such as the closing report at once.
    const TFlowFields* shown = &solver.Flow().Fields();
    const std::vector<double>* shownT = &solver.Temperatures();
    auto fields = [&] {
        return TRunFields{&grid, shownT, shown, steps.Active() ? steps.Steps() : iteration, steps.Time(),
                          turbulence.Model(), fluid};
    };
    auto writePlot = [&] {
        return steps.Active() ? steps.WritePlotNow(fields())
                              : WriteRunPlot(input.files[kPlotFile], input, run.physics, fields());
    };
    auto stored = [&] {
        TStoredFields out;
        out.cells = grid.CellShape().n;
        out.iteration = iteration;
        out.Add("T", *shownT);
        out.AddFlow(*shown);
        turbulence.Store(out);
        steps.Store(out);
        return out;
    };
    // Stands when the steady iteration limit ends the loop; each other exit sets its own.
    const char* status = kIterationLimit;
    const int startIteration = iteration;
    CDivergenceWatch watch;
    THeatFlowResiduals residuals;
    // If the run stops before its first iteration, the status file then shows 1 or more, not a
    // settled run.
    residuals.flow.mass = 1.0;
    auto largest = [&] { return std::max(residuals.flow.Largest(), residuals.heat); };
    for (;;) {
        if (run.StopRequested(iteration, writePlot)) {
            status = kTerminated;
            steps.GiveUpStep();
            break;
        }
        if (steps.Active() && steps.Finished()) {
            status = kTimeReached;
            break;
        }
        // Counted from the restart and for steady runs only; transient ones end through Finished
        // above.
        if (!steps.Active() && iteration - startIteration >= maxIterations)
            break;
        steps.BeginIfDue();
        ++iteration;
        // The order matters: elements take the last iteration's flow, the sources its
        // temperatures, and the properties follow, so that Iterate solves with all of them taken
        // from one field.
        elements.Update(solver.Flow().MutableFields(), fluid);
        elements.sources.UpdateTemperatures(solver.Temperatures());
        if (energy.heat)
            properties.Update(solver.Temperatures(), steps.SolvedTime(), thermal.cells, walls);
        // Runs once, in the first pass after a restart: HeatImbalances needs this run's
        // properties, and Resume brings back the supplies, so the source temperatures are taken
        // again before Iterate.
        if (resumeSources) {
            elements.sources.Resume(solver.Temperatures(),
                                    solver.HeatImbalances(elements.sources.ThermostatCells()));
            elements.sources.UpdateTemperatures(solver.Temperatures());
            resumeSources = false;
        }
        residuals = solver.Iterate();
        if (run.negativeFrom > 0 && iteration >= run.negativeFrom)
            turbulence.LeaveNegative();
        // Follows Iterate, so the flow is solved with the turbulence of the iteration before, and
        // the turbulence with the flow just found.
        const TTurbulenceResiduals turbulent = turbulence.Update(solver.Flow().MutableFields());
        if (run.crashAt > 0 && iteration >= run.crashAt)
            std::abort();
        // NaN makes Finite false, so the watch reports divergence in this same iteration.
        if (run.divergeAt > 0 && iteration >= run.divergeAt)
            residuals.flow.mass = std::nan("");
        const bool outOfRange = !TemperaturesPhysical(solver.Temperatures());
        // The watch stands first in the chain, so that it is called whatever the other tests say
        // and its floors follow each iteration.
        const bool diverged = watch.Diverged(residuals) || !solver.Flow().Fields().AllFinite() || outOfRange ||
                              turbulence.Diverged();
        // A transient run's record is its finished step's, with the model time first.
        const double largestResidual =
            std::max({residuals.flow.Largest(), residuals.heat, turbulent.Largest()});
        // A diverged iteration is never offered as a step's end. Both the residuals, turbulence
        // included, and the elements must settle to the inner precision.
        const bool stepEnded =
            !diverged && steps.EndIfSettled(largestResidual < steps.InnerPrecision() &&
                                                elements.Settled(solver.Flow().Fields(), steps.InnerPrecision()),
                                            largestResidual, fields);
        if (stepEnded)
            watch = CDivergenceWatch(); // a new step starts from the change its time brings
        // Inner iterations of a time step leave no record. A diverged iteration leaves one with
        // its own residuals but the probes of the last finite fields, as its own may hold NaN.
        if (!steps.Active() || stepEnded || diverged)
            run.progress.Write(
                static_cast<uint32_t>(steps.Active() ? steps.Steps() : iteration),
                {static_cast<float>(steps.Active() ? steps.Time() : residuals.heat),
                 static_cast<float>(residuals.flow.mass), static_cast<float>(residuals.flow.momentum[0]),
                 static_cast<float>(residuals.flow.momentum[1]), static_cast<float>(residuals.flow.momentum[2])},
                ProbeValues(grid, diverged ? lastFinite : solver.Flow().Fields(),
                            diverged ? lastFiniteT : solver.Temperatures(), input.probes));
        std::printf("%6d  heat %.4e  mass %.4e  u %.4e  v %.4e  w %.4e", iteration, residuals.heat,
                    residuals.flow.mass, residuals.flow.momentum[0], residuals.flow.momentum[1],
                    residuals.flow.momentum[2]);
        std::printf("%s\n", turbulence.ResidualsText(turbulent).c_str());
        if (residuals.clipped > 0)
            std::printf("Warning: %ld cells below T_minimum %.2f K were raised to it\n", residuals.clipped,
                        energy.minimumTemperature);
        // The lambda covers flow and heat only; the turbulence residuals go to the printed line
        // and the convergence test.
        WriteStatusFile(input.files[kStatusFile], "running", iteration, largest());
        // Leaves before the copies below are renewed, so lastFinite still holds the iteration
        // before.
        if (diverged) {
            if (outOfRange)
                std::printf("Error: a temperature left the physical range of 0 to %.0f K\n", kHighestTemperature);
            if (turbulence.Diverged())
                std::printf("Error: %s fell below 0 and was clipped in %d iterations in a row\n",
                            turbulence.ClippedQuantity(), CTurbulenceRun::kClippedStreakLimit);
            status = kDiverged;
            shown = &lastFinite;
            shownT = &lastFiniteT;
            break;
        }
        // Copied whole after each iteration that passed the divergence tests; shown still points
        // at the solver's own fields.
        lastFinite = solver.Flow().Fields();
        lastFiniteT = solver.Temperatures();
        // Within the loop a transient run saves only at a step's end and counts steps, so no such
        // save holds a half-settled step.
        if ((stepEnded || !steps.Active()) && steps.Saves().Due(steps.Active() ? steps.Steps() : iteration))
            steps.Saves().Save(stored());
        if (energy.heat && iteration % kBalanceInterval == 0)
            PrintHeatBalance(iteration, solver.Balance());
        // Fans' operating points and the turbulence settle with the field, or the run has not
        // converged. The heat residual measures each cell's imbalance, not the whole's: a field
        // still drifting slowly can have small cell residuals and a balance that does not close yet.
        if (!steps.Active() && residuals.flow.Largest() < precision && residuals.heat < heatPrecision &&
            elements.Settled(solver.Flow().Fields(), precision) && turbulent.Largest() < precision &&
            (!energy.heat || (solver.BalanceCloses(kBalanceShare * heatPrecision) &&
                              properties.SourcesSettled(heatPrecision) &&
                              elements.sources.Settled(solver.Temperatures(), kSourceTolerance)))) {
            // Only a steady run gets here. With heat off, the balance, the property sources and
            // the thermostats are not asked.
            status = kConverged;
            break;
        }
        run.Pace();
    }

    // A diverged run saves no fields and leaves out the listing and the objective's answer; of the
    // field outputs only the plot is written.
    const bool diverged = status == kDiverged;
    if (!diverged)
        steps.Saves().Save(stored());
    if (!diverged && task.Flag("PrintFields", false) && !input.files[kListingFile].empty())
        WriteCellTable(input.files[kListingFile], fields());
    // A diverged run still leaves its last finite fields to look at.
    if (task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty())
        steps.Active() ? steps.WriteEnd(fields()) : writePlot();
    // Follows the plot, so whoever sees the final status finds a plot that was due already
    // written; the objective's answer and the report come after.
    WriteStatusFile(input.files[kStatusFile], status, iteration, largest());
    if (!diverged) {
        // Temperatures go as null when no heat is solved, so the answer can tell them from solved
        // ones.
        const TSolvedCells solved{energy.heat ? &solver.Temperatures() : nullptr, &solver.Flow().Fields().pressure,
                                  &boundary.BlockedMask()};
        if (!AnswerObjFuncRequest(input.files[kObjFuncFile], input, solved, error))
            std::printf("Warning: the objective request was not answered: %s\n", error.c_str());
    }
    double in = 0.0, out = 0.0;
    solver.Flow().SideMassFlows(in, out);
    std::printf("Iterations: %d; scaled residuals: heat %.4e, mass %.4e, u %.4e, v %.4e, w %.4e\n", iteration,
                residuals.heat, residuals.flow.mass, residuals.flow.momentum[0], residuals.flow.momentum[1],
                residuals.flow.momentum[2]);
    std::printf("Mass balance: in %.6e kg/s, out %.6e kg/s, difference %.3e kg/s\n", in, out, in - out);
    // Report gets the shown fields, the last finite ones after divergence, and null temperatures
    // when no heat is solved.
    for (const std::string& line : elements.Report(*shown, precision, energy.heat ? shownT : nullptr))
        std::printf("%s\n", line.c_str());
    if (energy.heat)
        PrintHeatBalance(iteration, solver.Balance());
    if (solver.ClippedTotal() > 0)
        std::printf("Warning: T_minimum %.2f K raised %ld cell temperatures over the run\n", energy.minimumTemperature,
                    solver.ClippedTotal());
    if (const std::string wallLayer = turbulence.WallLayerWarning(); !wallLayer.empty())
        std::printf("Warning: %s\n", wallLayer.c_str());
    if (turbulence.ClippedIterations() > 0)
        std::printf("Warning: %s was clipped at 0 in %ld iterations of the run\n", turbulence.ClippedQuantity(),
                    turbulence.ClippedIterations());
    run.End(status);
    return 0;
}

} // namespace flowsolver
