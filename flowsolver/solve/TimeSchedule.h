// The model time of a transient run: the step the task's step-over-time table gives (linear
// between its points, its end values beyond them), shortened to land on each output time and on
// the end of the interval. A gap under two steps is split into two equal ones rather than leaving
// a sliver, and a second-order run lets a step grow to at most twice the one before, as the
// three-level formula stays stable only then.
#pragma once

#include "flowsolver/io/SolverInput.h"

#include <string>
#include <utility>
#include <vector>

namespace flowsolver {

struct TTimeSchedule
{
    double interval = 1.0;                        // s
    std::vector<std::pair<double, double>> steps; // (time, step) points, ascending in time
    std::vector<double> outputTimes;              // ascending, within (0, interval]
    bool secondOrder = false;

    // The task's TimeInterval, TStep table, output times and Second switch; a sentence in each of
    // notes for what it leaves out (output times beyond the interval, steps of 0 or less).
    static TTimeSchedule Of(const TTaskControls& task, std::vector<std::string>& notes);

    double TableStep(double time) const;
    // The step from time after one of previousStep (0 at the start).
    double NextStep(double time, double previousStep) const;
    // The first output time after time (the interval's end when none is left).
    double NextStop(double time) const;
    bool Finished(double time) const { return time >= interval * (1.0 - 1e-12); }
    // Whether time is the output time (or the interval's end) a step was cut to land on.
    static bool Reached(double time, double stop) { return time >= stop - 1e-9 * std::max(1.0, stop); }
};

} // namespace flowsolver
