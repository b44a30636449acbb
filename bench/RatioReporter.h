// The console reporter of the benchmarks, keeping each benchmark's time per iteration so main can
// print it as a ratio to a baseline measured in the same run. With repetitions, the median's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace fx::bench {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median") // reported after the repetitions it sums up
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time per iteration of the benchmark; 0 when it did not run. A name also matches the
    // benchmark run with arguments or a minimum time after a slash ("BM_X/min_time:0.5").
    double Time(const std::string& name) const
    {
        if (const auto it = times.find(name); it != times.end())
            return it->second;
        for (const auto& [key, time] : times)
            if (key.rfind(name + "/", 0) == 0)
                return time;
        return 0.0;
    }
    // The measured benchmark's time as a multiple of the baseline's; 0 when either did not run.
    double Ratio(const std::string& measured, const std::string& baseline) const
    {
        const double base = Time(baseline), time = Time(measured);
        return base > 0 && time > 0 ? time / base : 0.0;
    }
    std::map<std::string, double> times;
};

// Runs the benchmarks named on the command line through the reporter.
inline void RunBenchmarks(int& argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// Every goal of every benchmark is printed in one form, so a run's verdicts read and grep alike:
//   goal <what> / <baseline> <ratio> x (at most N): met|NOT met
// Nothing is printed when the figure was not measured (0).
inline void PrintGoal(const char* what, const char* baseline, double ratio, double atMost)
{
    if (ratio <= 0)
        return;
    std::printf("goal %s / %s %.2f x (at most %g): %s\n", what, baseline, ratio, atMost,
                ratio <= atMost ? "met" : "NOT met");
}

// A goal that the ratio must reach rather than stay under (a speed-up, a share of a bare loop).
inline void PrintFloorGoal(const char* what, const char* baseline, double ratio, double atLeast)
{
    if (ratio <= 0)
        return;
    std::printf("goal %s / %s %.2f x (at least %g): %s\n", what, baseline, ratio, atLeast,
                ratio >= atLeast ? "met" : "NOT met");
}

// A goal in milliseconds of its own (a response time a user waits for), not a ratio.
inline void PrintTimeGoal(const char* what, double milliseconds, double atMost)
{
    if (milliseconds <= 0)
        return;
    std::printf("goal %s %.2f ms (at most %g ms): %s\n", what, milliseconds, atMost,
                milliseconds <= atMost ? "met" : "NOT met");
}

} // namespace fx::bench
