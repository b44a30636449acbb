// The flow problem of a task folder's first grid block: the fluid's properties at the
// temperature level, the method controls of the task file, and the boundary the elements file
// describes (room sides as walls unless a symmetry, cyclic, opening or vent record or a duct lies
// there, solids' cells blocked) with the elements that act as the flow is solved: fans and ducts,
// planar resistances, vents, flow sources and gauges.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/FlowElements.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/io/SolverInput.h"

#include <string>
#include <vector>

namespace flowsolver {

// The 0-based cells of a record: a plane's along its two tangential axes (its normal's unset), a
// volume's along all three; false with a sentence naming the element when they lie outside
// block 1 or the plane on none of its grid lines.
bool TangentialRange(const TFlowRecord& record, const CBlockGrid& grid, TCellRange& range, std::string& error);
bool VolumeRange(const TFlowRecord& record, const CBlockGrid& grid, TCellRange& range, std::string& error);

// False with a sentence for a table or value the flow cannot run with.
bool FluidOf(const TSolverInput& input, TFluid& fluid, std::string& error);
// The method controls; the names of those that mean nothing to this method go to ignored.
TFlowControls FlowControlsOf(const TTaskControls& task, std::vector<std::string>& ignored);

struct TFlowModelSummary
{
    int openings = 0, symmetrySides = 0, cyclicAxes = 0, fixedFlows = 0, blockedCells = 0;
    int fanCurves = 0, failedFans = 0, resistances = 0, vents = 0, gauges = 0, flowSources = 0;
    int plateFaces = 0; // faces inside the block that plates close
    int porousVolumes = 0;
    double fixedInflow = 0.0, fixedOutflow = 0.0; // m3/s through the sides
    bool driven = false; // something sets the air moving
};

// Fills the finished boundary and the elements; false with a sentence naming the element for a
// record outside the block or on the wrong side of it, a fan curve or loss law no flow can run
// with, a fan or flow source that solids block, a gauge a fan or an inlet an outlet names that is
// not there, or fixed flows and flow sources that cannot balance in a block without an opening.
bool BuildFlowModel(const TSolverInput& input, CFlowBoundary& boundary, CFlowElements& elements,
                    TFlowModelSummary& summary, std::string& error);
// The same when only the boundary and the summary are wanted.
bool BuildFlowBoundary(const TSolverInput& input, CFlowBoundary& boundary, TFlowModelSummary& summary,
                       std::string& error);

} // namespace flowsolver
