// The turbulence model a run computes for the task's choice, under its true name: where the
// solver has no model of the kind asked for, what runs in its place and why. It watches the
// clipping: 100 iterations in a row that clip a transported quantity mean the run has diverged.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/turbulence/TurbulenceModel.h"
#include "flowsolver/turbulence/TurbulenceSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace flowsolver {

class CFlowSolver;
struct TStoredFields;

// What the physics line says of the flow: "laminar flow", "turbulent flow (k-epsilon with wall
// functions)", ... naming any substitution.
std::string TurbulenceText(const TTurbulenceSettings& settings);

class CTurbulenceRun
{
public:
    static constexpr int kClippedStreakLimit = 100;

    // No model for laminar flow (settings.model 0). The solver gives the reference velocity the
    // inflow turbulence is taken on, and from now on the wall viscosities of the model.
    CTurbulenceRun(const TTurbulenceSettings& settings, const CFlowBoundary& boundary, const TFluid& fluid,
                   CFlowSolver& solver);
    ~CTurbulenceRun();

    bool Active() const { return m_model != nullptr; }
    // The elements' own inflow levels, for the transported models (the algebraic one has none).
    void SetInflows(std::vector<TTurbulentInflow> inflows);
    bool Transported() const { return m_transported; }
    // After each flow iteration: new viscosities from the present velocities.
    TTurbulenceResiduals Update(TFlowFields& fields);
    bool Diverged() const { return m_clippedStreak >= kClippedStreakLimit; }
    long ClippedIterations() const { return m_clippedIterations; }
    const CTurbulenceModel* Model() const { return m_model.get(); }
    // The test knob FX_SOLVER_NEGATIVE_FROM's fault (CTurbulenceModel::LeaveNegative).
    void LeaveNegative()
    {
        if (m_model)
            m_model->LeaveNegative();
    }
    // The model's restart arrays into a fields file's, and back from one (those of the right
    // size; a file from a run of another model leaves the model as it starts).
    void Store(TStoredFields& stored) const;
    void Restore(const TStoredFields& stored, const TFlowFields& fields);
    // What the clipping watches: "k or epsilon", or the one-equation model's nu~.
    const char* ClippedQuantity() const;
    // The end of an iteration's line: the transported quantities' residuals and the cells clipped.
    std::string ResidualsText(const TTurbulenceResiduals& residuals) const;
    // For a model without wall functions whose wall cells lie beyond the viscous sublayer, where
    // the laminar wall shear it takes is too low: how many, how far, and what to do. Else empty.
    std::string WallLayerWarning() const;

private:
    std::unique_ptr<CTurbulenceModel> m_model;
    bool m_transported = false, m_oneEquation = false;
    int m_clippedStreak = 0;
    long m_clippedIterations = 0;
};

} // namespace flowsolver
