// The turbulent heat flux of the eddy-viscosity models: the air's conductivity grows by
// c_p mu_t / Pr_t, and at a wall the heat crosses the near-wall layer by the thermal law of the
// wall (Jayatilleke's P function on the log law, the conduction sublayer below it), as the wall
// shear does by the velocity law.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/turbulence/TurbulenceModel.h"

#include <array>
#include <vector>

namespace flowsolver {

// The thermal law of the wall for one pair of molecular and turbulent Prandtl numbers: T+ =
// (T_wall - T) rho c_p u* / q at y+ is Pr y+ in the conduction sublayer, Pr_t (u+ + P) on the
// log law beyond it, joined where the two meet. The join and P are found once, not per cell.
class CThermalWallLaw
{
public:
    CThermalWallLaw(double prandtl, double prandtlTurbulent);
    double TPlus(double yPlus) const;
    // The heat transfer coefficient (W/(m2 K)) from a wall to a cell centre at distance y with
    // the wall-law friction Reynolds number y+ there: c_p mu y+ / (y T+).
    double HeatTransfer(double yPlus, double distance, double viscosity, double heatCapacity) const;

private:
    double LogLayer(double yPlus) const;

    double m_prandtl, m_prandtlTurbulent;
    double m_p = 0.0, m_edge = 0.0; // Jayatilleke's P; the sublayer's edge (y+ about 12 for air)
};

// The fluid cells' conductivity per axis from the present viscosities (laminar + eddy):
// k + c_p (mu_eff - mu) / Pr_t; blocked cells keep theirs.
void AddTurbulentConductivity(const CFlowBoundary& boundary, const TFlowFields& fields, const TFluid& fluid,
                              double heatCapacity, double conductivity, double prandtlTurbulent,
                              std::array<std::vector<double>, 3>& cellConductivity);

// The turbulent heat flux in the energy equation's cells: the air's conductivity with its eddy
// share (interpolated between air cells, as the eddy viscosity is), and each wall cell's half
// toward a solid or a side wall at the conductivity that gives the thermal wall law's coefficient
// across it, from the model's y+ there.
class CTurbulentHeatFlux
{
public:
    // The boundary, fields and model outlive this; conductivity is the air's laminar one.
    CTurbulentHeatFlux(const CFlowBoundary& boundary, const TFlowFields& fields, const CTurbulenceModel& model,
                       const TFluid& fluid, double heatCapacity, double conductivity, double prandtlTurbulent);
    // Sets the fluid cells' conductivities and every cell's wall conductivity from the present
    // viscosities and y+.
    void Apply(TThermalCells& cells) const;

private:
    const CFlowBoundary& m_boundary;
    const TFlowFields& m_fields;
    const CTurbulenceModel& m_model;
    TFluid m_fluid;
    double m_heatCapacity, m_conductivity, m_prandtlTurbulent;
    CThermalWallLaw m_law;
    // Per cell, bit a set where a side along axis a is a wall to its air (the grid's walls and
    // solids stay as they are through a run).
    std::vector<unsigned char> m_wallAxes;
};

} // namespace flowsolver
