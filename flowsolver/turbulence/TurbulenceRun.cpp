/*
 * Builds the turbulence model that the settings' number selects and runs it alongside the flow
 * solver. The constructor makes the model and hands its wall viscosities to the solver; Update
 * then advances it after each flow iteration and counts the iterations that clip. Laminar flow is
 * a null model, which the methods here accept, so callers need not branch. Store and Restore carry
 * the model's arrays through a fields file.
 */
#include "flowsolver/turbulence/TurbulenceRun.h"

#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/solve/FlowSolver.h"
#include "flowsolver/turbulence/AlgebraicModel.h"
#include "flowsolver/turbulence/KEpsilonModel.h"
#include "flowsolver/turbulence/SpalartAllmarasModel.h"
#include "flowsolver/turbulence/WallDistance.h"

#include <algorithm>
#include <cstdio>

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
    // Choice 3 builds the same k-epsilon class as 2 and 4, so its text has to name the
    // substitution.
    case 3:
        return "turbulent flow (k-epsilon with wall functions in place of eddy viscosity without wall functions: "
               "the solver has no low-Reynolds-number treatment)";
    case 4:
        return "turbulent flow (k-epsilon with wall functions)";
    case 5:
        return "turbulent flow (Spalart-Allmaras without wall functions)";
    case 6:
        return "turbulent flow (Spalart-Allmaras with wall functions)";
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
    } else if (settings.model >= 5) {
        m_model = std::make_unique<CSpalartAllmarasModel>(boundary, std::move(distance), fluid, settings);
        m_transported = true;
        m_oneEquation = true;
    } else {
        m_model = std::make_unique<CKEpsilonModel>(boundary, std::move(distance), fluid, settings,
                                                   solver.ReferenceVelocity());
        m_transported = true;
    }
    // The solver gets the address of the model's own array, so the model has to live as long as
    // the solver reads it.
    solver.SetWallViscosity(&m_model->WallViscosity());
}

CTurbulenceRun::~CTurbulenceRun() = default;

void CTurbulenceRun::SetInflows(std::vector<TTurbulentInflow> inflows)
{
    // Casting a null model gives null, so laminar flow passes both branches without effect, as the
    // algebraic model does.
    if (auto* kEpsilon = dynamic_cast<CKEpsilonModel*>(m_model.get()))
        kEpsilon->SetInflows(std::move(inflows));
    else if (auto* spalartAllmaras = dynamic_cast<CSpalartAllmarasModel*>(m_model.get()))
        spalartAllmaras->SetInflows(inflows);
}

const char* CTurbulenceRun::ClippedQuantity() const
{
    return m_oneEquation ? "the modified viscosity nu~" : "k or epsilon";
}

std::string CTurbulenceRun::ResidualsText(const TTurbulenceResiduals& r) const
{
    // Stays empty for laminar and algebraic runs; otherwise it begins with two spaces, as it is
    // appended to an iteration's line.
    char text[96] = "";
    if (m_oneEquation)
        std::snprintf(text, sizeof text, "  nu~ %.4e", r.nuTilde);
    else if (m_transported)
        std::snprintf(text, sizeof text, "  k %.4e  eps %.4e", r.k, r.epsilon);
    std::string out = text;
    if (r.clipped > 0)
        out += "  (" + std::to_string(r.clipped) + " cells clipped)";
    return out;
}

std::string CTurbulenceRun::WallLayerWarning() const
{
    constexpr double kViscousSublayerEdge = 5.0; // y+
    // Null without a model, and also for a wall-law model, which has no sublayer condition to
    // meet.
    const std::vector<char>* wall = m_model ? m_model->ResolvedWallCells() : nullptr;
    if (!wall)
        return {};
    const std::vector<double>& yPlus = m_model->YPlus();
    long cells = 0, beyond = 0;
    double largest = 0.0;
    for (size_t c = 0; c < wall->size(); ++c)
        if ((*wall)[c]) {
            ++cells;
            // A y+ of exactly 5 still counts as inside. With 200 wall cells, 30 of them above 5
            // and the largest at 12.4, the text says 30 of the 200, up to y+ 12.
            if (yPlus[c] > kViscousSublayerEdge) {
                ++beyond;
                largest = std::max(largest, yPlus[c]);
            }
        }
    if (beyond == 0)
        return {};
    char text[320];
    std::snprintf(text, sizeof text,
                  "%ld of the %ld wall cells lie beyond the viscous sublayer (y+ above %.0f), up to y+ %.0f: "
                  "without wall functions the model takes the laminar wall shear, too low there; refine the grid "
                  "at the walls or choose the model with wall functions",
                  beyond, cells, kViscousSublayerEdge, largest);
    return text;
}

void CTurbulenceRun::Store(TStoredFields& stored) const
{
    if (m_model)
        for (const auto& [name, values] : m_model->RestartArrays())
            stored.Add(name, *values);
}

void CTurbulenceRun::Restore(const TStoredFields& stored, const TFlowFields& fields)
{
    if (!m_model)
        return;
    // Where Find returns null for the name and size, the array keeps its present values.
    for (const auto& [name, values] : m_model->RestartArrays())
        if (const std::vector<double>* read = stored.Find(name, values->size()))
            *values = *read;
    // Has to follow the loop, since the model rebuilds y+ and the eddy viscosity from the arrays
    // just filled.
    m_model->Restored(fields);
}

TTurbulenceResiduals CTurbulenceRun::Update(TFlowFields& fields)
{
    if (!m_model)
        return {};
    const TTurbulenceResiduals residuals = m_model->Update(fields);
    // A clean iteration ends the streak but not the total: 99 clipped, one clean and one clipped
    // leave a streak of 1 and a total of 100, so Diverged stays false.
    if (residuals.clipped > 0) {
        ++m_clippedStreak;
        ++m_clippedIterations;
    } else {
        m_clippedStreak = 0;
    }
    return residuals;
}

} // namespace flowsolver
