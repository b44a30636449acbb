/*
 * Turns a run's fields into a plot field and writes it, or lists the cells as text. RunPlotField
 * starts from the temperatures, adds pressure and velocities when there is a flow, then the
 * turbulence quantities that PlotVars asks for, and finally marks the solid cells and adds the
 * outlines. Each quantity's name and values are pushed together, so the two lists keep the same
 * order. The input's cell ranges count from 1, the plot field's from 0.
 */
#include "flowsolver/io/PlotOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flowsolver {

namespace {

// PlotVars: one letter T or F per variable in the order P, Vx, Vy, Vz, T, k, Vt, qx, qy, qz, h, y+.
enum EPlotVariable { kPlotK = 5, kPlotEddyViscosity = 6, kPlotYPlus = 11 };

bool PlotAsks(const TSolverInput& input, EPlotVariable variable)
{
    const auto it = input.task.values.find("PlotVars");
    // A missing PlotVars, or one too short to reach the letter, counts as not asked: FFFFFTF asks
    // for k at index 5 and leaves out y+ at index 11.
    return it != input.task.values.end() && it->second.size() > static_cast<size_t>(variable) &&
           (it->second[variable] == 'T' || it->second[variable] == 't');
}

// A diverged run's turbulence may hold values that are not finite: that quantity stays out.
void Add(TPlotField& plot, const char* name, const char* unit, std::vector<double> values)
{
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return;
    plot.quantities.push_back({name, unit});
    plot.frames.back().values.push_back(std::move(values));
}

// Needs both fields.flow and fields.turbulence set, and a frame already in plot for Add to push
// into.
void AddTurbulence(const TSolverInput& input, const TRunFields& fields, TPlotField& plot)
{
    const CTurbulenceModel& model = *fields.turbulence;
    // A null TurbulentEnergy leaves the quantity out even when PlotVars asks for it.
    if (model.TurbulentEnergy() && PlotAsks(input, kPlotK))
        Add(plot, kQuantityTurbulentEnergy, "m2/s2", *model.TurbulentEnergy());
    if (PlotAsks(input, kPlotEddyViscosity)) {
        std::vector<double> eddy(fields.flow->viscosity.size());
        // The fluid's own viscosity is taken off the cell's total and the rest divided by density,
        // giving m2/s: (5.0e-5 - 1.8e-5) / 1.2 is about 2.67e-5. A cell below the fluid's
        // viscosity gives 0, not a negative value.
        for (size_t c = 0; c < eddy.size(); ++c)
            eddy[c] = std::max(fields.flow->viscosity[c] - fields.fluid.viscosity, 0.0) / fields.fluid.density;
        Add(plot, kQuantityEddyViscosity, "m2/s", std::move(eddy));
    }
    if (PlotAsks(input, kPlotYPlus))
        Add(plot, kQuantityYPlus, "1", model.YPlus());
}

} // namespace

TPlotField RunPlotField(const TSolverInput& input, const std::string& physics, const TRunFields& fields)
{
    const CBlockGrid& grid = *fields.grid;
    TPlotField plot;
    plot.lines = grid.AllLines();
    plot.physics = physics;
    // Makes the one frame that later pushes reach through frames.back(), and the all-fluid cell
    // kinds that the solids overwrite, so it has to come before both.
    plot.SetTemperaturesOnly(fields.iteration, fields.time, *fields.temperatures);
    // Pressure and velocities go in whatever PlotVars says.
    if (fields.flow) {
        plot.quantities.push_back({kQuantityPressure, "Pa"});
        plot.frames.back().values.push_back(fields.flow->pressure);
        const char* names[3] = {kQuantityVelocityX, kQuantityVelocityY, kQuantityVelocityZ};
        for (int a = 0; a < 3; ++a) {
            plot.quantities.push_back({names[a], "m/s"});
            plot.frames.back().values.push_back(fields.flow->CellVelocities(grid, a));
        }
        if (fields.turbulence)
            AddTurbulence(input, fields, plot);
    }
    // Ranges are inclusive and clipped to the grid before the shift to 0-based indices: 0 to 3
    // marks indices 0 to 2. Where solids overlap, the later one in the list sets the kind.
    for (const TSolidRecord& solid : input.solids) {
        const EPlotCellKind kind = solid.fixed ? EPlotCellKind::HeldSolid : EPlotCellKind::Solid;
        for (int k = std::max(solid.cells.first[2], 1); k <= std::min(solid.cells.last[2], grid.Cells(2)); ++k)
            for (int j = std::max(solid.cells.first[1], 1); j <= std::min(solid.cells.last[1], grid.Cells(1)); ++j)
                for (int i = std::max(solid.cells.first[0], 1); i <= std::min(solid.cells.last[0], grid.Cells(0)); ++i)
                    plot.cellKinds[plot.Index(i - 1, j - 1, k - 1)] = kind;
    }
    for (const TOutline& outline : input.outlines) {
        TPlotObject object;
        bool inside = true;
        // On a 10-cell axis, 8 to 12 becomes 7 to 9, while 11 to 12 becomes 10 to 9. An outline
        // with such an empty range on one axis is dropped, since the format requires first <=
        // last.
        for (int a = 0; a < 3; ++a) {
            object.first[a] = std::max(outline.cells.first[a], 1) - 1;
            object.last[a] = std::min(outline.cells.last[a], grid.Cells(a)) - 1;
            inside = inside && object.first[a] <= object.last[a];
        }
        // Held wins when an outline is also a heat source.
        object.kind = outline.held         ? EPlotObjectKind::HeldSolid
                      : outline.heatSource ? EPlotObjectKind::HeatSource
                                           : EPlotObjectKind::Solid;
        object.name = outline.path.substr(0, 4096);
        if (inside)
            plot.objects.push_back(std::move(object));
    }
    return plot;
}

bool WriteRunPlot(const std::string& path, const TSolverInput& input, const std::string& physics, const TRunFields& fields)
{
    return WriteRunPlot(path, RunPlotField(input, physics, fields));
}

bool WriteRunPlot(const std::string& path, const TPlotField& plot)
{
    std::string error;
    if (flowsolver::WritePlotFile(path, plot, error))
        return true;
    std::printf("Warning: the plot file was not written: %s\n", error.c_str());
    return false;
}

bool WriteCellTable(const std::string& path, const TRunFields& fields)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    const CBlockGrid& g = *fields.grid;
    std::fprintf(out, "# listing: x y z T(K)%s\n", fields.flow ? " p(Pa) u v w (m/s)" : "");
    // Runs along with the loops, x fastest, to match the order of the temperature and pressure
    // arrays.
    size_t c = 0;
    for (int k = 0; k < g.Cells(2); ++k)
        for (int j = 0; j < g.Cells(1); ++j)
            for (int i = 0; i < g.Cells(0); ++i, ++c) {
                std::fprintf(out, "%.6e %.6e %.6e %.6e", g.Centre(0, i), g.Centre(1, j), g.Centre(2, k),
                             (*fields.temperatures)[c]);
                if (fields.flow)
                    std::fprintf(out, " %.6e %.6e %.6e %.6e", fields.flow->pressure[c],
                                 fields.flow->CellVelocity(g, 0, {i, j, k}), fields.flow->CellVelocity(g, 1, {i, j, k}),
                                 fields.flow->CellVelocity(g, 2, {i, j, k}));
                std::fprintf(out, "\n");
            }
    // Buffered text may reach the file only on closing, so the result of fclose decides success.
    return std::fclose(out) == 0;
}

} // namespace flowsolver
