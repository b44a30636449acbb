// The model time of a transient flow run (Steady F): each step is begun with its time derivative
// (TransientHeatFlow.h) and ends when every scaled residual of its SIMPLEC iterations is below
// the inner precision (IntIterPrec) or after MIter of them, said in the output; the plot file
// is written at each output time (TransientOutput.h). It keeps the run's fields-file saves, every
// SaveFrqn steps or, steady, iterations. In a steady run it steps nothing.
#pragma once

#include "flowsolver/run/TransientOutput.h"
#include "flowsolver/solve/TimeSchedule.h"
#include "flowsolver/solve/TransientHeatFlow.h"

#include <functional>
#include <memory>

namespace flowsolver {

class CFlowTimeSteps
{
public:
    CFlowTimeSteps(const TSolverInput& input, const std::string& physics, const CBlockGrid& grid,
                   CHeatFlowSolver& solver, const TThermalCells& cells);

    bool Active() const { return m_transient != nullptr; }
    bool Finished() const { return m_schedule.Finished(m_time); }
    // Begins the next step when none is under way.
    void BeginIfDue();
    // After an outer iteration, whether everything solved (the flow, heat, turbulence and the
    // elements) has settled to the inner precision, with the largest residual: true when it
    // ended the step (then accepted, its output written).
    bool EndIfSettled(bool settled, double largestResidual, const std::function<TRunFields()>& fields);
    double InnerPrecision() const { return m_settling.Precision(); }
    // From a restart's stored fields: the model time, step count and, second order, the level before.
    void Resume(const TStoredFields& stored, const CBlockGrid& grid);
    // A run stopped within a step gives it up: the solver's temperatures and velocities go back
    // to the step's start, the model time they belong to, so what the run writes is of one time
    // and a restart takes the step again.
    void GiveUpStep();
    // The fields file's arrays of the time stepping.
    void Store(TStoredFields& stored) const;
    // The plot file now: the frames so far and the present fields.
    bool WritePlotNow(const TRunFields& fields) { return m_plots.WriteNow(fields); }
    // The end's frame (or file of its own).
    bool WriteEnd(const TRunFields& fields) { return m_plots.Write(fields); }

    double Time() const { return m_time; }
    // The model time the iterations solve for: the end of the step under way (0 when steady).
    double SolvedTime() const;
    int Steps() const { return m_steps; }
    CFieldsSaves& Saves() { return m_saves; }

private:
    TTimeSchedule m_schedule;
    std::unique_ptr<CTransientHeatFlow> m_transient;
    CTransientPlot m_plots;
    CFieldsSaves m_saves;
    CStepSettling m_settling;
    double m_time = 0.0, m_step = 0.0, m_stop = 0.0;
    int m_inner = 0, m_steps = 0;
    bool m_underWay = false;
};

} // namespace flowsolver
