// One transported turbulence quantity (k, epsilon, nu~) on the energy equation's cell transport:
// carried by the air's mass fluxes (first-order upwind), diffused by the cells' conductivities,
// produced by their sources and destroyed by an implicit sink, with the sides' conditions of its
// own; nothing diffuses through a plate. Also the cells beside a wall, whose values the
// wall-function models set instead of solving for them.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/EnergyEquation.h"

#include <memory>
#include <vector>

namespace flowsolver {

// Fluid cells with a wall side or a solid's face beside them.
std::vector<char> WallCells(const CFlowBoundary& boundary);

double CellVolume(const CBlockGrid& grid, const TIndex3& at);

class CTurbulentTransport
{
public:
    // Conductivities start at the laminar viscosity; air comes in at `inflow` where no side
    // condition holds a value of its own.
    CTurbulentTransport(const CFlowBoundary& boundary, const TFluid& fluid, double inflow);

    // Per cell: conductivity (kg/(m s)) per axis, capacity (the implicit sink, kg/s per cell),
    // source (per cell); held stays 0.
    TThermalCells& Cells() { return m_cells; }
    CThermalWalls& Walls() { return *m_walls; }

    // Line sweeps on the equation at the present velocities; the sink pulls towards `target`
    // (null: towards 0), and with falseCourant above 0 the cells relax by a false time step of
    // that many convective passages. Rows of fixedRows keep their value at the cell's centre.
    // Returns the residual before the sweeps over the sum of the sources.
    double Solve(const TFlowFields& fields, std::vector<double>& value, const std::vector<double>* target,
                 double falseCourant, const std::vector<char>* fixedRows = nullptr);
    // A test's fault: each solve from now on leaves its first solved cell below 0.
    void LeaveNegative() { m_leaveNegative = true; }

private:
    const CFlowBoundary& m_boundary;
    TFluid m_fluid;
    TThermalCells m_cells;
    std::unique_ptr<CThermalWalls> m_walls;
    std::unique_ptr<CEnergyEquation> m_equation;
    TSevenPointSystem m_system;
    std::vector<double> m_zero;
    bool m_leaveNegative = false;
};

} // namespace flowsolver
