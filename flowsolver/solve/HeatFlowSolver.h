// The coupled steady solution of flow and heat on one grid block: each outer iteration takes the
// buoyancy from the present temperatures, runs one SIMPLEC iteration of the flow (FlowSolver.h),
// then solves the one energy equation over fluid and solids (EnergyEquation.h) on the corrected
// velocities, a given number of times. A temperature below the clip is raised to it
// and counted, never silently.
#pragma once

#include "flowsolver/discretisation/Buoyancy.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/linear/ConvectedCellSolver.h"
#include "flowsolver/linear/TransportSolve.h"
#include "flowsolver/solve/FlowSolver.h"

#include <memory>

namespace flowsolver {

struct TEnergyControls
{
    bool heat = true;               // false: the flow alone, at the temperature level
    int solvesPerIteration = 1;     // energy solves per outer iteration
    int sweeps = 5;                 // line sweeps per energy solve along a periodic axis
    int krylovIterations = 3;       // BiCGStab iterations per energy solve elsewhere
    double precision = 0.1;         // relative residual at which an energy solve stops
    double falseCourant = 10.0;     // the energy's false time step in the moving air
    double minimumTemperature = 0.0; // K: the clip; 0 for none
    bool convection = true;         // false: the air carries no heat (a vacuum)
    double inflowTemperature = 293.15; // K: of air coming in where no condition names one
};

struct THeatFlowResiduals
{
    TFlowResiduals flow;
    double heat = 0.0; // the energy imbalance before the iteration's solves over the heat scale
    long clipped = 0;  // cells raised to the minimum temperature in this iteration
    bool Finite() const;
};

// Whether the energy solve may try the row sweeps alone (ConvectedCellSolver.h): only where no
// solid (a blocked cell not held) conducts ten times as well as the air or more, and no plate
// conducts along itself ten times what the air conducts across the face it lies by. Among such
// solids the sweeps meet the tolerance on the air's large residuals while the heat spreading
// through the solids barely moves: an electronics run's heat residual stood still at 1.5.
bool SweepsMayServe(const CFlowBoundary& boundary, const TThermalCells& cells);

class CHeatFlowSolver
{
public:
    // The boundary, cells and walls outlive the solver; the walls are bound to the cells here.
    CHeatFlowSolver(const CFlowBoundary& boundary, const TFluid& fluid, double heatCapacity,
                    const TFlowControls& flowControls, const TThermalCells& cells, CThermalWalls& walls,
                    std::unique_ptr<CBuoyancy> buoyancy, const TEnergyControls& controls,
                    std::vector<double> initialTemperature);

    THeatFlowResiduals Iterate();
    // The air flow sources blow in and draw out (EnergyEquation.h); it must outlive the solver.
    void SetAirSources(const TCellAirSources* sources) { m_sources = sources; }
    // A transient run's inertia of the energy equation: per cell W/K and the temperature it pulls
    // towards (TimeDerivative.h); both null in a steady run. They must outlive the solver.
    void SetInertia(const std::vector<double>* inertia, const std::vector<double>* target)
    {
        m_inertia = inertia;
        m_inertiaTarget = target;
    }

    CFlowSolver& Flow() { return m_flow; }
    const CFlowSolver& Flow() const { return m_flow; }
    const std::vector<double>& Temperatures() const { return m_t; }
    std::vector<double>& MutableTemperatures() { return m_t; }
    THeatBalance Balance() const;
    // Whether the heat entering and leaving differ by at most the share of the larger, or of the
    // heat the reference mass flow carries over a microkelvin where less passes (the round-off of
    // a model that no heat enters).
    bool BalanceCloses(double share) const;
    bool Buoyant() const { return m_controls.heat && m_buoyancy && m_buoyancy->Active(); }
    bool HeatOn() const { return m_controls.heat; }
    long ClippedTotal() const { return m_clippedTotal; }
    // The heat (W) each of the cells misses in the energy equation the next iteration would
    // assemble at the present fields, 0 where a cell is held.
    std::vector<double> HeatImbalances(const std::vector<size_t>& cells);

private:
    TEnergyFlow EnergyFlow() const;
    double RoundOffHeat() const; // W
    void SolveEnergy();

    const CFlowBoundary& m_boundary;
    TFluid m_fluid;
    double m_heatCapacity;
    const TThermalCells& m_cells;
    CThermalWalls& m_walls;
    std::unique_ptr<CBuoyancy> m_buoyancy;
    TEnergyControls m_controls;
    std::vector<double> m_t;
    CFlowSolver m_flow;
    CEnergyEquation m_energy;
    TSevenPointSystem m_system;
    CConvectedCellSolver m_energySolver;
    CTransportSolver m_energyAmg; // BoomerAMG when the T block of amg.in asks
    std::array<std::vector<double>, 3> m_force;
    long m_clippedTotal = 0;
    const TCellAirSources* m_sources = nullptr;
    const std::vector<double>* m_inertia = nullptr;
    const std::vector<double>* m_inertiaTarget = nullptr;
};

} // namespace flowsolver
