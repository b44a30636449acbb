// The loss law of a planar resistance (a perforated tile, a rack door, a filter, a room vent):
// the pressure drop across it at the velocity of the air approaching it, by its type: a measured
// point or curve of velocity over pressure drop (0, 1), or a plate's, grille's or custom
// coefficients over its thickness (2-4): dp = h (mu v / k + C rho v^2 / 2).
#pragma once

#include "flowsolver/discretisation/FlowControls.h"

#include <string>
#include <utility>
#include <vector>

namespace flowsolver {

struct TFlowRecord;

struct TLossLaw
{
    int type = 4;
    double freeAreaRatio = 1.0;
    double thickness = 0.0;    // m
    double inertial = 0.0;     // C, 1/m
    double permeability = 0.0; // k, m2
    std::vector<std::pair<double, double>> table; // (dp Pa, v m/s), ascending in both

    // Pa, for the speed through the face (m/s, at least 0).
    double PressureDrop(double speed, const TFluid& fluid) const;
    // d(dp)/dv at that speed (Pa s/m).
    double Slope(double speed, const TFluid& fluid) const;
    // dp / v at that speed (Pa s/m).
    double Resistance(double speed, const TFluid& fluid) const;

    // The loss in the direction of the velocity u, linearised about u0 for a face's momentum:
    // loss(u) ~ coefficient u - source (Pa s/m and Pa).
    struct TLinear
    {
        double coefficient = 0.0, source = 0.0;
    };
    TLinear Linearised(double u0, const TFluid& fluid) const;
};

// The law of a "PERF" or "VENT" record (kind names its keyword prefix); false with a sentence
// naming the element for a value no law can take.
bool LossLawOf(const TFlowRecord& record, const std::string& kind, TLossLaw& law, std::string& error);

} // namespace flowsolver
