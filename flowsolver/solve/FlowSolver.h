// The steady flow solution on one grid block by SIMPLEC with a false time step: each outer
// iteration solves the three momentum equations by line sweeps from the current pressure, then
// corrects pressure and velocities so that every cell's mass balances. The residuals it answers
// are scaled so that 1 is the size of the flow itself (FlowResiduals.h).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/discretisation/MomentumEquation.h"
#include "flowsolver/discretisation/PressureCorrection.h"
#include "flowsolver/linear/TransportSolve.h"
#include "flowsolver/solve/FlowResiduals.h"

#include <array>

namespace flowsolver {

class CFlowSolver
{
public:
    // The boundary must be finished (CFlowBoundary::Finish) and outlive the solver.
    CFlowSolver(const CFlowBoundary& boundary, const TFluid& fluid, const TFlowControls& controls);

    // One outer iteration: the momentum residuals are those of the field it started from, the
    // mass residual that of the velocities before their correction.
    TFlowResiduals Iterate();
    // A body force on the velocity faces that the momentum equations read each iteration.
    void SetBodyForce(const std::array<std::vector<double>, 3>* force) { m_momentum.SetBodyForce(force); }
    // The viscosity of each cell's shear on walls (CMomentumEquation::SetWallViscosity).
    void SetWallViscosity(const std::vector<double>* viscosity) { m_momentum.SetWallViscosity(viscosity); }

    // The elements' terms in the momentum equations (FaceTerms.h); they must outlive the solver.
    void SetFaceTerms(const TFaceTerms* terms) { m_momentum.SetFaceTerms(terms); }
    // A transient run's time derivative in the momentum equations (TimeDerivative.h).
    void SetTimeTerm(const TVelocityTimeTerm* term) { m_momentum.SetTimeTerm(term); }

    const TFlowFields& Fields() const { return m_fields; }
    // For a restart: the stored fields replace the current ones (same block).
    TFlowFields& MutableFields() { return m_fields; }
    int Iteration() const { return m_iteration; }
    // The velocity that scales the residuals and floors the false time step (m/s).
    double ReferenceVelocity() const { return m_referenceVelocity; }
    // The mass flow that scales the residuals (kg/s).
    double ReferenceMassFlow() const { return m_referenceMassFlow; }
    // The mass entering and leaving through the block's sides (kg/s), both positive.
    void SideMassFlows(double& in, double& out) const;

private:
    void CopyCyclicFaces();
    void StartFromPotentialFlow();
    void RemoveMeanPressure();
    TFalseTimeStep FalseTimeStep() const;

    const CFlowBoundary& m_boundary;
    TFluid m_fluid;
    TFlowControls m_controls;
    TFlowFields m_fields;
    CMomentumEquation m_momentum;
    CPressureCorrection m_pressure;
    std::array<TMomentumSystem, 3> m_systems;
    std::array<std::vector<double>, 3> m_solved; // each component's new velocities until all three are solved
    CTransportSolver m_momentumSolver;
    std::vector<double> m_imbalance;
    double m_referenceVelocity = 1.0;
    double m_referenceMassFlow = 1.0;
    int m_iteration = 0;
};

} // namespace flowsolver
