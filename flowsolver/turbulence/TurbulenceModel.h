// What a turbulence model gives the flow: each iteration it sets the cells' viscosities (laminar
// plus eddy, under-relaxed) from the present velocities, and the viscosity each wall cell's shear
// is taken with; it answers y+ per cell and, for the transport models, k and their residuals.
#pragma once

#include "flowsolver/core/FlowFields.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace flowsolver {

struct TTurbulenceResiduals
{
    double k = 0.0, epsilon = 0.0; // scaled residuals of the transport equations (0 when none)
    double nuTilde = 0.0;           // of the one-equation model's modified viscosity
    int clipped = 0;                // cells whose transported value fell below 0 and was clipped

    double Largest() const { return std::max({k, epsilon, nuTilde}); }
};

class CTurbulenceModel
{
public:
    virtual ~CTurbulenceModel() = default;
    virtual TTurbulenceResiduals Update(TFlowFields& fields) = 0;
    virtual const std::vector<double>& WallViscosity() const = 0;
    virtual const std::vector<double>& YPlus() const = 0;
    // k per cell (m2/s2) for the models that carry it, else null.
    virtual const std::vector<double>* TurbulentEnergy() const { return nullptr; }
    // The wall cells of a model that resolves the layer at the wall (no wall functions), whose
    // centres must lie in the viscous sublayer; null for the wall-law models.
    virtual const std::vector<char>* ResolvedWallCells() const { return nullptr; }
    // What a restart needs besides the cells' viscosities, by the names of the fields file: the
    // wall viscosities the next flow iteration takes, and the transported quantities. A restart
    // fills the arrays it finds, then calls Restored with the flow read back.
    virtual std::vector<std::pair<std::string, std::vector<double>*>> RestartArrays() = 0;
    // Rebuilds what the file does not hold (y+, which the thermal wall law reads before the
    // model's next update, and the eddy viscosity) from what it does, leaving the cells'
    // viscosities as read: the first iteration after a restart sees the state the run ended in.
    virtual void Restored(const TFlowFields& fields) = 0;
    // A test's fault for the models that transport a quantity: from now on each solve leaves a
    // cell below 0, which the model clips and counts.
    virtual void LeaveNegative() {}
};

} // namespace flowsolver
