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

// One figure of the benchmark beside its goal, a figure that must not exceed it; nothing when the
// figure was not measured (0).
inline void PrintGoal(const char* what, double figure, double goal, const char* unit)
{
    if (figure <= 0)
        return;
    std::printf("goal  %-58s %9.2f %-9s (at most %g): %s\n", what, figure, unit, goal,
                figure <= goal ? "met" : "NOT met");
}

} // namespace fx::bench
