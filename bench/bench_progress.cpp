// A worker of 10^5 steps of about 1 us behind the progress dialog, reporting its text and position
// at every step, against the same worker reporting nothing, both measured in the same run: the
// ratio is what the reports cost the work (they are coalesced queued calls).
#include "dialogs/UPDialog.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// At about 1 us each, the steps add up to at least 0.1 s of work in one iteration.
constexpr int kSteps = 100000;

// About one microsecond of work.
void Step()
{
    // Waits by reading the clock, because a sleep this short would usually last far longer than a
    // microsecond and hide the cost of the reports.
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(1);
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The 101 texts, for 0 to 100 percent, are made once and looked up by number, so formatting
// strings is not charged to the reports.
const std::vector<QString>& PercentTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        for (int percent = 0; percent <= 100; ++percent)
            made.push_back(QStringLiteral("Generating solver elements - %1%").arg(percent));
        return made;
    }();
    return texts;
}

// Runs the same loop for both benchmarks, so the flag is the only difference. Creating the dialog,
// running it and polling for termination cost the same in both.
void RunWorker(benchmark::State& state, bool report)
{
    const std::vector<QString>& texts = PercentTexts();
    for (auto _ : state) {
        CUPDialog dialog(
            nullptr,
            [&](const CUPDialog::WorkerData& data) {
                for (int i = 0; i < kSteps && !data.ShouldTerminate(); ++i) {
                    Step();
                    if (report) {
                        // Integer division gives whole percents: steps 0 to 999 give 0, and the
                        // last step, 99,999, gives 99. The index therefore stays within the 101
                        // texts.
                        const int percent = static_cast<int>(100LL * i / kSteps);
                        // Sent at every step, although the percent changes only once in 1000
                        // steps; the flood of repeated reports is what is being measured.
                        data.SetProgressText(texts[static_cast<size_t>(percent)]);
                        data.SetProgressPos(percent);
                    }
                }
                return true;
            },
            nullptr, QStringLiteral("Please Wait.."), true);
        // DoModal() returns when the worker is done, so one iteration spans the whole life of the
        // dialog. A result other than success marks the run as failed.
        if (dialog.DoModal() != CUPDialog::kResultSucceeded)
            state.SkipWithError("the worker did not succeed");
    }
}

void BM_WorkerSilent(benchmark::State& state)
{
    RunWorker(state, false);
}

void BM_WorkerReporting(benchmark::State& state)
{
    RunWorker(state, true);
}

BENCHMARK(BM_WorkerSilent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorkerReporting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "the same worker reporting nothing");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double silent = reporter.Time("BM_WorkerSilent");
    const double reporting = reporter.Time("BM_WorkerReporting");
    // Without two positive times there is nothing to compare, and the program ends normally.
    if (silent <= 0 || reporting <= 0)
        return 0;
    std::printf("\n%d steps of about 1 us: %.1f ms silent, %.1f ms reporting text and position at every step\n",
                kSteps, silent, reporting);
    // The goal lets the reports add a fifth: 120 ms against 100 ms of silent work.
    fx::bench::PrintGoal("worker reporting at every step", "the same worker reporting nothing", reporting / silent, 1.2);
    return 0;
}
