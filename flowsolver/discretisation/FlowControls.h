// The numerical controls of a flow solution, as the run's task sets them, and the fluid's
// properties the flow equations read.
#pragma once

#include "flowsolver/linear/AmgSettings.h"

#include <type_traits>

namespace flowsolver {

struct TFluid
{
    double density = 1.2;       // kg/m3
    double viscosity = 1.8e-5;  // Pa s, laminar
};

// Upwind: first order and bounded everywhere, central nowhere (the turbulence quantities' scheme).
enum class EConvectionScheme { Hybrid, Upwind, Tvd };

// The scheme handed to a body as a compile-time constant, so an assembly's instance for it takes
// no test of the scheme per face.
template <typename Body>
decltype(auto) WithSchemeConstant(EConvectionScheme scheme, Body&& body)
{
    switch (scheme) {
    case EConvectionScheme::Upwind: return body(std::integral_constant<EConvectionScheme, EConvectionScheme::Upwind>{});
    case EConvectionScheme::Tvd: return body(std::integral_constant<EConvectionScheme, EConvectionScheme::Tvd>{});
    default: return body(std::integral_constant<EConvectionScheme, EConvectionScheme::Hybrid>{});
    }
}

struct TFlowControls
{
    EConvectionScheme convection = EConvectionScheme::Hybrid;
    // The false time step: a Courant number that goes from the first value to the second between
    // the two iteration counts, per face when local, else one step for the block.
    double courantStart = 10.0, courantEnd = 10.0;
    int courantRampStart = 10, courantRampEnd = 20;
    bool localTimeStep = true;
    int momentumSweeps = 3;            // line sweeps per momentum solve
    double momentumPrecision = 0.1;    // relative residual at which they stop
    double pressurePrecision = 1e-2;   // relative residual of the pressure-correction solve
    int pressureIterations = 200;
    double referenceVelocity = 0.0;    // m/s; 0: from the boundary's velocities
    TAmgSettings amg;                  // amg.in's blocks: which linear solver each equation gets

    double CourantAt(int iteration) const;
};

} // namespace flowsolver
