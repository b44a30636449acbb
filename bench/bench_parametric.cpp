// The rebuild of a pin heat sink of 100 x 100 pins (their looks kept by name across the rebuild)
// against its baseline of the same run: cloning the same 10^4 pin components into a plain group.
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "document/DocumentClasses.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kSide = 100;

CHeatSinkPinsObj& Sink()
{
    static fx::RefPtr<CHeatSinkPinsObj> sink = [] {
        auto made = fx::MakeRef<CHeatSinkPinsObj>();
        made->SetFinType(CHeatSinkPinsLayout::kPins);
        made->ResetToDefaults(nullptr);
        CHeatSinkPinsLayout& layout = *made->GetPinsLayout();
        layout.numberWidthwise = layout.numberLengthwise = kSide;
        layout.baseWidth = layout.baseLength = kSide * layout.pitchWidthwise;
        made->Rebuild();
        return made;
    }();
    return *sink;
}

void BM_ClonePinsIntoGroup(benchmark::State& state)
{
    const CCompObj& pin = *Sink().GetChildAt(1)->AsGroupObj()->GetChildAt(0)->AsCompObj();
    for (auto _ : state) {
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                auto* clone = static_cast<CCompObj*>(pin.Clone());
                clone->SetName(QStringLiteral("pin-y%1-x%2").arg(i + 1).arg(j + 1));
                clone->GetFrame().translation = {j * 0.025, i * 0.025, 0};
                group->AddChild(clone);
            }
        }
        benchmark::DoNotOptimize(group->GetChildCount());
    }
}

void BM_RebuildPinSink(benchmark::State& state)
{
    CHeatSinkPinsObj& sink = Sink();
    for (auto _ : state) {
        sink.Rebuild();
        benchmark::DoNotOptimize(sink.GetChildCount());
    }
}

BENCHMARK(BM_ClonePinsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPinSink)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "cloning the same pin components into a plain group");
    GetAppFacade(); // before the sink, which announces its nodes' ends through it
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_RebuildPinSink", "BM_ClonePinsIntoGroup");
    if (ratio > 0)
        std::printf("\nRebuild of a %d x %d pin sink: %.2f x cloning its pins into a plain group (goal: at most 3)\n",
                    kSide, kSide, ratio);
    return 0;
}
