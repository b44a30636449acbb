// Momentum systems assembled as a steady run's would be, for tests that look at the assembly alone.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/MomentumEquation.h"

#include <limits>

namespace flowsolver::cases {

// An endless false time step: the systems carry no inertia term.
inline TFalseTimeStep SteadyFalseTimeStep()
{
    TFalseTimeStep step;
    step.local = false;
    step.blockStep = std::numeric_limits<double>::infinity();
    return step;
}

// One component's system by upwind and by the bounded second-order scheme: they share their
// coefficients, and their sources differ by the second order's deferred correction alone.
struct TUpwindAndSecond
{
    TMomentumSystem upwind, second;
};

inline TUpwindAndSecond AssembleUpwindAndSecond(const CFlowBoundary& boundary, double density, int component,
                                                const TFlowFields& fields)
{
    const TFluid air{density, 1.8e-5};
    const TFalseTimeStep step = SteadyFalseTimeStep();
    TUpwindAndSecond systems;
    CMomentumEquation(boundary, air, EConvectionScheme::Upwind).Assemble(component, fields, step, systems.upwind);
    CMomentumEquation(boundary, air, EConvectionScheme::Tvd).Assemble(component, fields, step, systems.second);
    return systems;
}

} // namespace flowsolver::cases
