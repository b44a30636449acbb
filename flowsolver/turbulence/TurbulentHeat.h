// The turbulent heat flux of the eddy-viscosity models: the air's conductivity grows by
// c_p mu_t / Pr_t, and at a wall the heat crosses the near-wall layer by the thermal law of the
// wall (Jayatilleke's P function on the log law, the conduction sublayer below it), as the wall
// shear does by the velocity law.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"

#include <array>
#include <vector>

namespace flowsolver {

// T+ = (T_wall - T) rho c_p u* / q at y+ for molecular and turbulent Prandtl numbers: Pr y+ in
// the conduction sublayer, Pr_t (u+ + P) on the log law beyond it, joined where the two meet.
double ThermalWallLawTPlus(double yPlus, double prandtl, double prandtlTurbulent);

// The heat transfer coefficient (W/(m2 K)) from a wall to a cell centre at distance y with the
// wall-law friction Reynolds number y+ there: c_p mu y+ / (y T+).
double WallHeatTransfer(double yPlus, double distance, double viscosity, double heatCapacity, double prandtl,
                        double prandtlTurbulent);

// The fluid cells' conductivity per axis from the present viscosities (laminar + eddy):
// k + c_p (mu_eff - mu) / Pr_t; blocked cells keep theirs.
void AddTurbulentConductivity(const CFlowBoundary& boundary, const TFlowFields& fields, const TFluid& fluid,
                              double heatCapacity, double conductivity, double prandtlTurbulent,
                              std::array<std::vector<double>, 3>& cellConductivity);

} // namespace flowsolver
