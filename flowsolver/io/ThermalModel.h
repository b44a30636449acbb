// The thermal problem of a task folder's first grid block: the cells' conductivities and heat
// capacities (the fluid's where no solid lies, each solid's own where one does), the held solids
// at their temperatures, the sources' power on the cells, the plates' thin layers on their faces,
// and the sides' conditions from the wall patches, the faces no patch names held at the
// temperature level.
#pragma once

#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/discretisation/Buoyancy.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/io/SolverInput.h"
#include "flowsolver/solve/HeatFlowSolver.h"

#include <vector>

namespace flowsolver {

struct TThermalModel
{
    TThermalCells cells;
    std::vector<double> temperature; // the start: the level, held solids at theirs
    double level = 293.15;           // K, the task's temperature level
    double fluidConductivity = 0.0263; // W/(m K), the task's Lam_FLUID
};

TThermalModel ThermalModelOf(const TSolverInput& input, const CBlockGrid& grid);
void SetThermalWalls(const TSolverInput& input, double level, CThermalWalls& walls);

// The fluid's density over temperature, the Rho_FLUID table (1.2 kg/m3 when the task has none).
TDensityCurve DensityCurveOf(const TTaskControls& task);
// g_x, g_y, g_z (m/s2); 0 where the task gives none.
std::array<double, 3> GravityOf(const TTaskControls& task);
// The energy's controls in a flow run: heat off with Only_Dyn, no convection in a vacuum (Med 4),
// MIterHeatBlk solves per outer iteration (one under Auto_HT_Scale), T_minimum's clip.
TEnergyControls EnergyControlsOf(const TTaskControls& task, double level);
// Prec_heat, else the run's ConvergPrec.
double HeatPrecisionOf(const TTaskControls& task);

} // namespace flowsolver
