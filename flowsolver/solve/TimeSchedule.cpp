/*
 * Turns the task's time controls into sorted tables once, then answers from them how far a run may
 * advance. NextStep takes the table's step, limits its growth in a second-order run and fits it to
 * the gap that NextStop reports. The queries are const and record no progress, so the caller has
 * to carry the time and the previous step from call to call.
 */
#include "flowsolver/solve/TimeSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flowsolver {

namespace {

constexpr double kDefaultStep = 0.01; // s, what a task without a table gets
constexpr double kSecondOrderGrowth = 2.0;

std::string Seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", value);
    return text;
}

} // namespace

TTimeSchedule TTimeSchedule::Of(const TTaskControls& task, std::vector<std::string>& notes)
{
    TTimeSchedule schedule;
    schedule.interval = task.Real("TimeInterval", 1.0);
    schedule.secondOrder = task.Flag("Second", false);
    const int count = task.Int("TStep.numPoints", 0);
    for (int i = 0; i < count; ++i) {
        const std::string row = "#" + std::to_string(i) + ": TStep.";
        const double time = task.Real(row + "Time", 0.0), step = task.Real(row + "TimeStep", 0.0);
        if (step > 0.0 && std::isfinite(step) && std::isfinite(time))
            schedule.steps.emplace_back(time, step);
        else
            notes.push_back("the time step " + Seconds(step) + " at " + Seconds(time) + " is left out: a step must be positive");
    }
    // TableStep searches for the first point at or after the time, so the times must ascend. The
    // sort is stable so that two points at one time keep the task's order and form a jump: (1,
    // 0.1) then (1, 0.5) gives 0.1 up to time 1 and starts from 0.5 just after it.
    std::stable_sort(schedule.steps.begin(), schedule.steps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (double time : task.outputTimes) {
        // The tolerance admits an output time that rounding put just past the end, and the min
        // below pulls it back onto the interval.
        if (time > 0.0 && time <= schedule.interval * (1.0 + 1e-12))
            schedule.outputTimes.push_back(std::min(time, schedule.interval));
        else
            notes.push_back("the output time " + Seconds(time) + " lies outside the run's interval of " +
                            Seconds(schedule.interval) + " and is left out");
    }
    std::sort(schedule.outputTimes.begin(), schedule.outputTimes.end());
    schedule.outputTimes.erase(std::unique(schedule.outputTimes.begin(), schedule.outputTimes.end()),
                               schedule.outputTimes.end());
    return schedule;
}

double TTimeSchedule::TableStep(double time) const
{
    if (steps.empty())
        return kDefaultStep;
    if (time <= steps.front().first)
        return steps.front().second;
    for (size_t i = 1; i < steps.size(); ++i) {
        const auto& [t0, s0] = steps[i - 1];
        const auto& [t1, s1] = steps[i];
        // Between (0, 0.1) and (10, 0.5), time 5 gives 0.1 + 0.4 * 5 / 10 = 0.3.
        if (time <= t1)
            return t1 > t0 ? s0 + (s1 - s0) * (time - t0) / (t1 - t0) : s1;
    }
    return steps.back().second;
}

double TTimeSchedule::NextStop(double time) const
{
    for (double output : outputTimes)
        if (!Reached(time, output))
            return output;
    return interval;
}

double TTimeSchedule::NextStep(double time, double previousStep) const
{
    double step = TableStep(time);
    // A previous step of 0 marks the start, where there is nothing to limit the growth by.
    if (secondOrder && previousStep > 0.0)
        step = std::min(step, kSecondOrderGrowth * previousStep);
    const double gap = NextStop(time) - time;
    // A gap larger than the step by mere rounding is taken whole. With a step of 0.1, a gap of
    // 0.15 gives 0.075 now, while a gap of 0.25 gives the full 0.1 and leaves 0.15 to be halved by
    // the next call.
    if (gap <= step * (1.0 + 1e-9))
        return gap;
    if (gap < 2.0 * step)
        return 0.5 * gap;
    return step;
}

} // namespace flowsolver
