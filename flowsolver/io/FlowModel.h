// The flow problem of a task folder's first grid block: the fluid's properties at the
// temperature level, the method controls of the task file, and the boundary the elements file
// describes (room sides as walls unless a symmetry, cyclic or opening record or a fixed-flow
// fan lies there, solids' cells blocked, fans inside the block as held faces).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/io/SolverInput.h"

#include <string>
#include <vector>

namespace flowsolver {

// A fan whose flow is fixed (a velocity, or a flow rate that is one constant) rather than a curve
// of flow against pressure.
bool IsFixedFlowFan(const TFlowRecord& record);
// Whether the flow core computes the record (fans with a curve come with the flow elements).
bool FlowCoreComputes(const TFlowRecord& record);

// False with a sentence for a table or value the flow cannot run with.
bool FluidOf(const TSolverInput& input, TFluid& fluid, std::string& error);
// The method controls; the names of those that mean nothing to this method go to ignored.
TFlowControls FlowControlsOf(const TTaskControls& task, std::vector<std::string>& ignored);

struct TFlowModelSummary
{
    int openings = 0, symmetrySides = 0, cyclicAxes = 0, fixedFlows = 0, blockedCells = 0;
    double fixedInflow = 0.0, fixedOutflow = 0.0; // m3/s through the sides
    bool driven = false; // something sets the air moving
};

// Fills the finished boundary; false with a sentence naming the element for a record outside
// the block or fixed flows that cannot balance in a block without an opening.
bool BuildFlowBoundary(const TSolverInput& input, CFlowBoundary& boundary, TFlowModelSummary& summary,
                       std::string& error);

} // namespace flowsolver
