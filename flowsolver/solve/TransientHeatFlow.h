// A transient run of the coupled flow and heat (HeatFlowSolver.h): each step of model time puts
// the time derivative of momentum and energy into their equations from the fields' last levels
// (TimeDerivative.h), first order or, when asked, second order once a step lies behind; SIMPLEC's
// outer iterations then solve the step, and the finished step's fields become the last levels.
#pragma once

#include "flowsolver/discretisation/TimeDerivative.h"
#include "flowsolver/solve/HeatFlowSolver.h"

#include <array>
#include <vector>

namespace flowsolver {

class CTransientHeatFlow
{
public:
    // The solver and its cells outlive this; the solver's present fields are the first level.
    CTransientHeatFlow(CHeatFlowSolver& solver, const CBlockGrid& grid, const TThermalCells& cells, bool secondOrder);
    CTransientHeatFlow(const CTransientHeatFlow&) = delete;
    CTransientHeatFlow& operator=(const CTransientHeatFlow&) = delete;

    // The solver's present fields become both last levels (a start, or a restart's stored fields).
    void Start();
    // For a restart of a second-order run: the levels before the stored ones and the step that
    // led from them.
    void SetLevelBeforeLast(const std::array<std::vector<double>, 3>& velocity, const std::vector<double>& temperature,
                            double step);
    void BeginStep(double step);
    THeatFlowResiduals Iterate() { return m_solver.Iterate(); }
    void AcceptStep();
    // Puts the last levels back into the solver: a step given up half way.
    void RestoreLastLevel();

    double PreviousStep() const { return m_previousStep; }
    const CTimeLevels& VelocityLevels(int axis) const { return m_velocity[axis]; }
    const CTimeLevels& TemperatureLevels() const { return m_temperature; }

private:
    CHeatFlowSolver& m_solver;
    bool m_secondOrder;
    std::vector<double> m_capacity; // J/K per cell
    std::array<CTimeLevels, 3> m_velocity;
    CTimeLevels m_temperature;
    TVelocityTimeTerm m_momentumTerm;
    std::vector<double> m_inertia, m_inertiaTarget;
    double m_step = 0.0, m_previousStep = 0.0;
};

} // namespace flowsolver
