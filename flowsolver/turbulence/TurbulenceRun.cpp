#include "flowsolver/turbulence/TurbulenceRun.h"

#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/solve/FlowSolver.h"
#include "flowsolver/turbulence/AlgebraicModel.h"
#include "flowsolver/turbulence/KEpsilonModel.h"
#include "flowsolver/turbulence/WallDistance.h"

namespace flowsolver {

std::string TurbulenceText(const TTurbulenceSettings& settings)
{
    switch (settings.model) {
    case 0:
        return "laminar flow";
    case 1:
        return "turbulent flow (algebraic (LVEL) eddy viscosity)";
    case 2:
        return "turbulent flow (differential: k-epsilon with wall functions)";
    case 3:
        return "turbulent flow (k-epsilon with wall functions in place of eddy viscosity without wall functions: "
               "the solver has no low-Reynolds-number treatment)";
    case 4:
        return "turbulent flow (k-epsilon with wall functions)";
    case 5:
    case 6:
        return "turbulent flow (k-epsilon with wall functions in place of Spalart-Allmaras, which the solver does "
               "not compute)";
    default:
        return "turbulent flow of an unknown model (TurbModel " + std::to_string(settings.model) + ")";
    }
}

CTurbulenceRun::CTurbulenceRun(const TTurbulenceSettings& settings, const CFlowBoundary& boundary,
                               const TFluid& fluid, CFlowSolver& solver)
{
    if (settings.model <= 0)
        return;
    TWallDistance distance = ComputeWallDistance(boundary);
    if (settings.model == 1) {
        m_model = std::make_unique<CAlgebraicModel>(boundary.Grid(), boundary.BlockedMask(), std::move(distance),
                                                    fluid, settings);
    } else {
        m_model = std::make_unique<CKEpsilonModel>(boundary, std::move(distance), fluid, settings,
                                                   solver.ReferenceVelocity());
        m_transported = true;
    }
    solver.SetWallViscosity(&m_model->WallViscosity());
}

CTurbulenceRun::~CTurbulenceRun() = default;

void CTurbulenceRun::SetInflows(std::vector<TTurbulentInflow> inflows)
{
    if (auto* kEpsilon = dynamic_cast<CKEpsilonModel*>(m_model.get()))
        kEpsilon->SetInflows(std::move(inflows));
}

void CTurbulenceRun::Store(TStoredFields& stored) const
{
    if (m_model)
        for (const auto& [name, values] : m_model->RestartArrays())
            stored.Add(name, *values);
}

void CTurbulenceRun::Restore(const TStoredFields& stored)
{
    if (!m_model)
        return;
    for (const auto& [name, values] : m_model->RestartArrays())
        if (const std::vector<double>* read = stored.Find(name, values->size()))
            *values = *read;
    m_model->Restored();
}

TTurbulenceResiduals CTurbulenceRun::Update(TFlowFields& fields)
{
    if (!m_model)
        return {};
    const TTurbulenceResiduals residuals = m_model->Update(fields);
    if (residuals.clipped > 0) {
        ++m_clippedStreak;
        ++m_clippedIterations;
    } else {
        m_clippedStreak = 0;
    }
    return residuals;
}

} // namespace flowsolver
