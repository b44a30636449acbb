// Steady and transient heat conduction on the first grid block: the one energy equation
// (EnergyEquation.h) in still air, over the cells and sides the task's records describe
// (ThermalModel.h). The still-air system is symmetric, so it is solved by conjugate gradients
// (ConjugateGradient.h) preconditioned with one V-cycle of multigrid (Multigrid.h) on a block of
// 20 000 cells or more, with a red-black symmetric Gauss-Seidel sweep on a smaller one; parallel
// over OpenMP's threads, one step of it is one iteration.
#pragma once

#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/discretisation/TimeDerivative.h"
#include "flowsolver/io/SolverInput.h"
#include "flowsolver/io/ThermalModel.h"
#include "flowsolver/linear/ConjugateGradient.h"
#include "flowsolver/linear/Multigrid.h"
#include "flowsolver/solve/ThermalProperties.h"

#include <vector>

namespace flowsolver {

class CHeatField
{
public:
    explicit CHeatField(const TSolverInput& input);

    int Cells(int axis) const { return m_grid.Cells(axis); }
    size_t CellCount() const { return m_t.size(); }

    // Starts solving for the steady field (no time derivative) or for one implicit step from the
    // last levels of the field. A steady field into which no heat enters (no source, every held
    // face at one temperature) is uniform, and is set at once.
    void BeginSolve(const TBackwardDifference& derivative = {});
    // One preconditioned conjugate-gradient step; answers the heat-balance residual after it.
    double Iterate();
    // The sum over the free cells of the absolute net heat flow into each, divided by the heat
    // that enters (sources, held faces, and in a time step the heat the cells give up); 0 when
    // the field balances.
    double Residual() const;
    // The current field becomes the last level of the next time step.
    void AcceptStep() { m_levels.Accept(m_t); }
    const CTimeLevels& Levels() const { return m_levels; }

    // Linearises the walls' radiation again at their present temperatures; true when that changed
    // a wall's conductance enough that the field must be solved again (BeginSolve).
    bool Relinearise() { return m_walls.Relinearise(m_t); }

    // Conductivities or sources that follow the temperatures or the time (ThermalProperties.h):
    // taken again at the present field and model time, after which the field is solved again
    // (BeginSolve); settled when the sources' under-relaxed powers are within the share of their laws'.
    bool PropertiesVary() const { return m_properties.Varies(); }
    void UpdateProperties(double time);
    bool PropertiesSettled(double share) const { return m_properties.SourcesSettled(share); }

    // The heat leaving through the outer faces (W); at steady state it equals the sources' power.
    double WallHeatFlow() const;
    // Each outer face with its condition and its conductance to it.
    const CThermalWalls& Walls() const { return m_walls; }
    // The power the sources place into free cells (W).
    double SourcePower() const { return m_sourcePower; }
    double MinTemperature() const;
    double MaxTemperature() const;
    // The temperature of the cell holding the point (clamped to the block).
    double TemperatureAt(const std::array<double, 3>& point) const;

    const std::vector<double>& Temperatures() const { return m_t; }
    const std::array<std::vector<double>, 3>& Lines() const { return m_grid.AllLines(); }
    // A stored field of the same cell counts replaces the current one and both its last levels.
    bool SetTemperatures(const std::vector<double>& values);
    // For a restart of a second-order run: the level before the stored one.
    bool SetLevelBeforeLast(const std::vector<double>& values);
    double CellCentre(int axis, int index) const { return m_grid.Centre(axis, index); }

private:
    // The still-air system as the symmetric operator over the free cells and its right-hand side.
    void TakeSystem();

    CBlockGrid m_grid;
    TThermalModel m_model;
    CThermalWalls m_walls;
    CThermalProperties m_properties;
    CEnergyEquation m_energy;
    TSevenPointSystem m_system;
    TCellOperator m_op;
    std::vector<double> m_b;        // the right-hand side
    // Per cell, what reaches it other than its source and its free neighbours: the flow from held
    // faces and neighbours, the walls' fluxes and a time step's stored heat at 0 K (W), and the
    // conductance that flow falls by per kelvin of the cell (W/K).
    std::vector<double> m_externalFlow, m_externalConductance;
    std::vector<double> m_inertia;  // heat capacity times the derivative's rate (W/K); 0 when steady
    std::vector<double> m_t, m_target;
    CTimeLevels m_levels;
    double m_sourcePower = 0.0;
    bool m_oneHeldTemperature = true;
    bool m_uniform = false; // the steady field of a case into which no heat enters

    CConjugateGradient m_cg;
    CMultigridPreconditioner m_multigrid;
    CSymmetricGaussSeidel m_sweep;
    const IPreconditioner* m_preconditioner = nullptr;
};

} // namespace flowsolver
