/*
 * Turns the parsed input of a run into what the heat computation starts from: per-cell
 * conductivity, capacity, source and initial temperature, the conditions on the block's six sides,
 * and the run controls. The cell arrays are filled with fluid everywhere and then overwritten by
 * solids, so the order of steps matters. Walls follow the same pattern, a default first and the
 * patches over it. The remaining functions read only the task's keywords and fall back to a fixed
 * value where one is absent.
 */
#include "flowsolver/io/ThermalModel.h"

#include "flowsolver/boundary/HeatSources.h"
#include "flowsolver/boundary/ThinLayers.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

TThermalModel ThermalModelOf(const TSolverInput& input, const CBlockGrid& grid)
{
    TThermalModel model;
    TThermalCells& cells = model.cells;
    const size_t count = grid.CellCount();
    model.fluidConductivity = input.task.Real("Lam_FLUID", model.fluidConductivity);
    for (auto& k : cells.conductivity)
        k.assign(count, model.fluidConductivity);
    model.level = input.task.Real("T_level", 293.15);
    model.temperature.assign(count, model.level);
    // The fluid's rho c at the level, from its density curve over temperature.
    const double fluidRhoCp = input.task.CurveAt("Rho_FLUID", "Temperature", "Value", model.level, 1.2) *
                              input.task.Real("HeatCapacity", 1007.0);
    // With neither the density curve nor the heat capacity in the task this is 1.2 * 1007 = 1208.4
    // J/(m3 K).
    cells.capacity.assign(count, fluidRhoCp);
    cells.held.assign(count, 0);
    for (const TSolidRecord& solid : input.solids)
        ForCellsOf(grid, solid.cells, [&](size_t cell, double) {
            // A solid of no conductivity insulates: a tiny one keeps the system regular.
            for (int a = 0; a < 3; ++a)
                cells.conductivity[a][cell] = std::max(solid.conductivity[a], 1e-12);
            // A negative capacity means the record gave none, so the cell keeps the value already
            // there, at first the fluid's.
            if (solid.heatCapacity >= 0.0)
                cells.capacity[cell] = solid.heatCapacity;
            if (solid.fixed) {
                cells.held[cell] = 1;
                model.temperature[cell] = solid.fixedTemperature;
            }
        });
    cells.source.assign(count, 0.0);
    // Must follow the solids loop, because it is handed the conductivities that loop has written.
    PlaceHeatSources(grid, input.sources, cells.conductivity, cells.source);
    AddThinLayers(grid, input.plates, cells.layers);
    // A held cell's temperature does not depend on what it generates.
    for (size_t c = 0; c < count; ++c)
        if (cells.held[c])
            cells.source[c] = 0.0;
    return model;
}

void SetThermalWalls(const TSolverInput& input, double level, CThermalWalls& walls)
{
    const CBlockGrid& grid = walls.Grid();
    TThermalSide held;
    held.kind = TThermalSide::Held;
    held.temperature = level;
    TCellRange all;
    all.last = {grid.Cells(0) - 1, grid.Cells(1) - 1, grid.Cells(2) - 1};
    // Every side starts held at the level, so cells that no patch covers still have a condition.
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side)
            walls.Set(a, side, all, held);
    for (const TBoundaryPatch& patch : input.boundary) {
        TThermalSide condition;
        // A kind other than Held or Flux ends up Convective, so a new kind in the input needs its
        // own case here.
        condition.kind = patch.kind == TBoundaryPatch::Held     ? TThermalSide::Held
                         : patch.kind == TBoundaryPatch::Flux   ? TThermalSide::Flux
                                                                : TThermalSide::Convective;
        condition.temperature = patch.temperature;
        condition.heatFlux = patch.heatFlux;
        condition.coefficient = patch.coefficient;
        condition.emissivity = patch.emissivity;
        TCellRange range;
        for (int a = 0; a < 3; ++a) {
            // From 1-based to 0-based, both ends inclusive: cells 1 to 10 become 0 to 9.
            range.first[a] = patch.cells.first[a] - 1;
            range.last[a] = patch.cells.last[a] - 1;
        }
        walls.Set(patch.axis, patch.side, range, condition);
    }
}

TDensityCurve DensityCurveOf(const TTaskControls& task)
{
    TDensityCurve curve;
    const int count = task.Int("Rho_FLUID.numPoints", 0);
    for (int i = 0; i < count; ++i) {
        // Rows count from 0, so the first key is "#0: Rho_FLUID.Temperature".
        const std::string row = "#" + std::to_string(i) + ": Rho_FLUID.";
        curve.temperature.push_back(task.Real(row + "Temperature", 0.0));
        curve.density.push_back(task.Real(row + "Value", 1.2));
    }
    // Without a table the curve gets one point, so callers never receive an empty one.
    if (curve.temperature.empty()) {
        curve.temperature.push_back(293.15);
        curve.density.push_back(1.2);
    }
    return curve;
}

std::array<double, 3> GravityOf(const TTaskControls& task)
{
    return {task.Real("g_x", 0.0), task.Real("g_y", 0.0), task.Real("g_z", 0.0)};
}

TEnergyControls EnergyControlsOf(const TTaskControls& task, double level)
{
    TEnergyControls controls;
    controls.heat = !task.Flag("Only_Dyn", false);
    controls.convection = task.Int("Med", 1) != 4;
    // MIterHeatBlk wins over Time_mult, and with neither the multiplier is 1.
    const double multiplier = task.Real("MIterHeatBlk", task.Real("Time_mult", 1.0));
    // Rounded to the nearest whole number and at least one: 2.6 gives 3 solves, 0.3 gives 1.
    controls.solvesPerIteration =
        task.Flag("Auto_HT_Scale", false) ? 1 : std::max(1, static_cast<int>(std::lround(multiplier)));
    controls.minimumTemperature = std::max(0.0, task.Real("T_minimum", 0.0));
    controls.inflowTemperature = level;
    return controls;
}

double HeatPrecisionOf(const TTaskControls& task)
{
    // Zero, a negative number or no entry all select the general ConvergPrec instead.
    const double precision = task.Real("Prec_heat", 0.0);
    return precision > 0.0 ? precision : task.Real("ConvergPrec", 1e-3);
}

} // namespace flowsolver
