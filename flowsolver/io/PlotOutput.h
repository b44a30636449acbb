// The run's plot file and listing: the first block's fields with the objects' outlines and which
// cells are solid, as the post-processor reads them (PlotFile.h).
#pragma once

#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/io/PlotFile.h"
#include "flowsolver/io/SolverInput.h"
#include "flowsolver/turbulence/TurbulenceModel.h"

#include <string>
#include <vector>

namespace flowsolver {

struct TRunFields
{
    const CBlockGrid* grid = nullptr;
    const std::vector<double>* temperatures = nullptr;
    const TFlowFields* flow = nullptr; // none from a conduction run
    int iteration = 0;
    double time = 0.0;
    const CTurbulenceModel* turbulence = nullptr; // none from a laminar run
    TFluid fluid;                                 // the laminar viscosity the eddy viscosity is taken over
};

// The plot file's field of one frame, with the turbulence quantities (k, eddy viscosity, y+)
// when the task's PlotVars asks for them and the run computed them; WriteRunPlot writes it,
// saying why when it cannot.
TPlotField RunPlotField(const TSolverInput& input, const std::string& physics, const TRunFields& fields);
bool WriteRunPlot(const std::string& path, const TSolverInput& input, const std::string& physics, const TRunFields& fields);
bool WriteRunPlot(const std::string& path, const TPlotField& field);
// Cell centres with temperature (and pressure and velocity from a flow run), one cell a line.
bool WriteCellTable(const std::string& path, const TRunFields& fields);

} // namespace flowsolver
