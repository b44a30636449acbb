/*
 * Builds a grid, then a boundary on it, then the flow elements, and makes solvers from these;
 * Build must run first, because FlowSolver dereferences the boundary it creates.
 */
#include "ElementModel.h"

namespace flowsolver::cases {

bool TElementModel::Build(const TSolverInput& input, std::string& error)
{
    grid = std::make_unique<CBlockGrid>(input.lines);
    boundary = std::make_unique<CFlowBoundary>(*grid);
    return BuildFlowModel(input, *boundary, elements, summary, error);
}

std::unique_ptr<CFlowSolver> TElementModel::FlowSolver(const TFluid& fluid) const
{
    auto solver = std::make_unique<CFlowSolver>(*boundary, fluid, TFlowControls{});
    solver->SetFaceTerms(&elements.Terms());
    return solver;
}

} // namespace flowsolver::cases
