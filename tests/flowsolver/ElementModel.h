// A model of flow elements built from a solver input as the Solver program builds it: its grid,
// the boundary the elements mark and the elements; for the element tests' runs and refusals.
#pragma once

#include "flowsolver/boundary/FlowElements.h"
#include "flowsolver/io/FlowModel.h"
#include "flowsolver/solve/FlowSolver.h"

#include <memory>
#include <string>

namespace flowsolver::cases {

struct TElementModel
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    CFlowElements elements;
    TFlowModelSummary summary;

    // Builds the grid, the boundary and the elements of the input; false with the builder's error.
    bool Build(const TSolverInput& input, std::string& error);
    // A flow solver over the boundary with the default controls, taking the elements' face terms.
    std::unique_ptr<CFlowSolver> FlowSolver(const TFluid& fluid) const;
};

} // namespace flowsolver::cases
