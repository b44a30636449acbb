// The thermal problem of a task folder's first grid block: the cells' conductivities and heat
// capacities (the fluid's where no solid lies, each solid's own where one does), the held solids
// at their temperatures, the sources' power on the cells, and the sides' conditions from the
// wall patches, the faces no patch names held at the temperature level.
#pragma once

#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/io/SolverInput.h"

#include <vector>

namespace flowsolver {

struct TThermalModel
{
    TThermalCells cells;
    std::vector<double> temperature; // the start: the level, held solids at theirs
    double level = 293.15;           // K, the task's temperature level
};

TThermalModel ThermalModelOf(const TSolverInput& input, const CBlockGrid& grid);
void SetThermalWalls(const TSolverInput& input, double level, CThermalWalls& walls);

} // namespace flowsolver
