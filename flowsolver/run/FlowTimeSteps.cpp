/*
 * Steps a transient flow run through model time, and does nothing when the run is steady.
 * BeginIfDue picks the next stop and step length, the outer iterations then report to
 * EndIfSettled, and that call accepts the step or asks for more iterations. Time and step count
 * advance only on acceptance, so GiveUpStep merely restores the solver's levels. Store and Resume
 * carry the same state through the fields file.
 */
#include "flowsolver/run/FlowTimeSteps.h"

#include <algorithm>
#include <cstdio>

namespace flowsolver {

namespace {

// Axis 0 gives "U-1". Store and Resume share these names, so a change here leaves the velocities
// of earlier fields files unfound.
std::string BeforeLastName(int axis)
{
    return std::string(1, "UVW"[axis]) + "-1";
}

} // namespace

CFlowTimeSteps::CFlowTimeSteps(const TSolverInput& input, const std::string& physics, const CBlockGrid& grid,
                               CHeatFlowSolver& solver, const TThermalCells& cells)
    : m_plots(input, physics), m_saves(input, !input.task.Flag("Steady", true)),
      m_settling(input.task)
{
    // Returning here leaves m_transient null, which is how the other methods recognise a steady
    // run.
    if (input.task.Flag("Steady", true))
        return;
    std::vector<std::string> notes;
    m_schedule = TTimeSchedule::Of(input.task, notes);
    for (const std::string& note : notes)
        std::printf("Note: %s\n", note.c_str());
    m_transient = std::make_unique<CTransientHeatFlow>(solver, grid, cells, m_schedule.secondOrder);
    std::printf("Transient: %g s, %s in time, inner iterations to %.3g (at most %d a step), %zu output times\n",
                m_schedule.interval, m_schedule.secondOrder ? "second order" : "first order", m_settling.Precision(),
                m_settling.MaxIterations(),
                m_schedule.outputTimes.size());
}

void CFlowTimeSteps::BeginIfDue()
{
    if (!m_transient || m_underWay)
        return;
    m_stop = m_schedule.NextStop(m_time);
    m_step = m_schedule.NextStep(m_time, m_transient->PreviousStep());
    m_transient->BeginStep(m_step);
    m_inner = 0;
    m_underWay = true;
}

bool CFlowTimeSteps::EndIfSettled(bool settled, double largestResidual, const std::function<TRunFields()>& fields)
{
    if (!m_transient || !m_underWay)
        return false;
    // The step under way is not yet counted in m_steps, hence the + 1. Each call counts one inner
    // iteration, settled or not.
    if (!m_settling.Ends(m_steps + 1, ++m_inner, settled, largestResidual))
        return false;
    m_transient->AcceptStep();
    ++m_steps;
    // SolvedTime adds the step only while m_underWay is set, so the flag must be cleared after
    // this line.
    m_time = SolvedTime();
    m_underWay = false;
    std::printf("Step %d: %.9g s after %d iterations\n", m_steps, m_time, m_inner);
    // With an interval of 10 s, a stop at 5 s writes its frame here; the stop at 10 s does not, as
    // WriteEnd writes the end's frame.
    if (TTimeSchedule::Reached(m_time, m_stop) && m_stop < m_schedule.interval)
        m_plots.Write(fields());
    return true;
}

double CFlowTimeSteps::SolvedTime() const
{
    if (!m_underWay)
        return m_time;
    // Landing on m_stop itself, not on the sum, keeps rounding errors from building up over the
    // steps.
    return TTimeSchedule::Reached(m_time + m_step, m_stop) ? m_stop : m_time + m_step;
}

void CFlowTimeSteps::Resume(const TStoredFields& stored, const CBlockGrid& grid)
{
    if (!m_transient)
        return;
    m_transient->Start();
    m_time = stored.time;
    m_plots.Resume(m_time);
    m_steps = stored.iteration;
    const std::vector<double>* step = stored.Find("Step", 1);
    const std::vector<double>* t = stored.Find("T-1", grid.CellCount());
    std::array<std::vector<double>, 3> velocity;
    // The older level is used whole or not at all: one missing array ends the loop and leaves the
    // level unset, as with a first-order run's file, which has no "T-1".
    bool before = step && t;
    for (int a = 0; a < 3 && before; ++a) {
        const std::vector<double>* v = stored.Find(BeforeLastName(a), grid.FaceShape(a).Count());
        before = v != nullptr;
        if (v)
            velocity[a] = *v;
    }
    if (before)
        m_transient->SetLevelBeforeLast(velocity, *t, (*step)[0]);
}

void CFlowTimeSteps::GiveUpStep()
{
    if (!m_transient || !m_underWay)
        return;
    m_transient->RestoreLastLevel();
    m_underWay = false;
}

void CFlowTimeSteps::Store(TStoredFields& stored) const
{
    if (!m_transient)
        return;
    stored.time = m_time;
    stored.iteration = m_steps;
    stored.Add("Step", {m_transient->PreviousStep()});
    if (!m_schedule.secondOrder)
        return;
    stored.Add("T-1", m_transient->TemperatureLevels().BeforeLast());
    for (int a = 0; a < 3; ++a)
        stored.Add(BeforeLastName(a), m_transient->VelocityLevels(a).BeforeLast());
}

} // namespace flowsolver
