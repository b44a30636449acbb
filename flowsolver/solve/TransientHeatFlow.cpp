/*
 * Keeps the past levels of velocity and temperature and turns them into the time terms that the
 * solver reads through pointers. BeginStep fills those terms for one step, the iterations follow,
 * and AcceptStep then moves the solved fields into the levels, or RestoreLastLevel discards them.
 * The length of the last accepted step is kept beside the levels, because the second-order formula
 * needs both.
 */
#include "flowsolver/solve/TransientHeatFlow.h"

namespace flowsolver {

CTransientHeatFlow::CTransientHeatFlow(CHeatFlowSolver& solver, const CBlockGrid& g, const TThermalCells& cells,
                                       bool secondOrder)
    : m_solver(solver), m_secondOrder(secondOrder)
{
    // The capacity per volume times the cell's volume is taken once here, so later changes to
    // cells.capacity do not reach the time term.
    const TArrayShape& shape = g.CellShape();
    m_capacity.assign(shape.Count(), 0.0);
    for (int k = 0; k < shape.n[2]; ++k)
        for (int j = 0; j < shape.n[1]; ++j)
            for (int i = 0; i < shape.n[0]; ++i)
                m_capacity[shape.Index(i, j, k)] =
                    cells.capacity[shape.Index(i, j, k)] * g.Width(0, i) * g.Width(1, j) * g.Width(2, k);
    Start();
    // The solver receives the addresses of members that BeginStep refills in place, so this object
    // must stay alive while the solver iterates with them.
    m_solver.Flow().SetTimeTerm(&m_momentumTerm);
    if (m_solver.HeatOn())
        m_solver.SetInertia(&m_inertia, &m_inertiaTarget);
}

void CTransientHeatFlow::Start()
{
    for (int a = 0; a < 3; ++a)
        m_velocity[a].Start(m_solver.Flow().Fields().velocity[a]);
    m_temperature.Start(m_solver.Temperatures());
    // Zero says that no step lies behind. SetLevelBeforeLast must therefore come after Start,
    // which would wipe the step it sets.
    m_previousStep = 0.0;
}

void CTransientHeatFlow::SetLevelBeforeLast(const std::array<std::vector<double>, 3>& velocity,
                                            const std::vector<double>& temperature, double step)
{
    for (int a = 0; a < 3; ++a)
        m_velocity[a].SetBeforeLast(velocity[a]);
    m_temperature.SetBeforeLast(temperature);
    m_previousStep = step;
}

void CTransientHeatFlow::BeginStep(double step)
{
    // Held apart from m_previousStep until AcceptStep, so that a step given up leaves the
    // history's step length untouched.
    m_step = step;
    const TBackwardDifference d = TBackwardDifference::Of(step, m_previousStep, m_secondOrder);
    m_momentumTerm.rate = d.rate;
    for (int a = 0; a < 3; ++a)
        m_velocity[a].Target(d, m_momentumTerm.target[a]);
    m_temperature.Target(d, m_inertiaTarget);
    m_inertia.resize(m_capacity.size());
    for (size_t c = 0; c < m_capacity.size(); ++c)
        m_inertia[c] = m_capacity[c] * d.rate;
}

void CTransientHeatFlow::AcceptStep()
{
    for (int a = 0; a < 3; ++a)
        m_velocity[a].Accept(m_solver.Flow().Fields().velocity[a]);
    m_temperature.Accept(m_solver.Temperatures());
    m_previousStep = m_step;
}

// The levels and m_previousStep stay as they are, so BeginStep can follow at once with another
// step length. Only velocity and temperature are put back; the solver's other fields keep what the
// abandoned iterations left.
void CTransientHeatFlow::RestoreLastLevel()
{
    for (int a = 0; a < 3; ++a)
        m_solver.Flow().MutableFields().velocity[a] = m_velocity[a].Last();
    m_solver.MutableTemperatures() = m_temperature.Last();
}

} // namespace flowsolver
