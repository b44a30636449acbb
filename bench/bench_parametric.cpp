// The rebuild of a pin heat sink of 100 x 100 pins (their looks kept by name across the rebuild)
// against its baseline of the same run: cloning the same 10^4 pin components into a plain group.
// The edge pass of an imported closed surface of 10^5 facets against sorting its 3 x 10^5 edges
// by their end points.
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "document/DocumentClasses.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/services/ProgressServices.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ImportedEdges.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Pins along each side, 100 x 100 = 10^4 in all. The same constant drives the number of clones in
// the baseline, so the two workloads stay equal when it changes.
constexpr int kSide = 100;

// Built on the first call and kept until the program exits. Both pin benchmarks share this one
// object, and building it on demand lets main register the classes first.
CHeatSinkPinsObj& Sink()
{
    static fx::RefPtr<CHeatSinkPinsObj> sink = [] {
        auto made = fx::MakeRef<CHeatSinkPinsObj>();
        made->SetFinType(CHeatSinkPinsLayout::kPins);
        made->ResetToDefaults(nullptr);
        CHeatSinkPinsLayout& layout = *made->LayoutForWriteAs<CHeatSinkPinsLayout>();
        layout.numberWidthwise = layout.numberLengthwise = kSide;
        // One pitch of base for each pin along both sides; the widthwise pitch sizes both of them.
        layout.baseWidth = layout.baseLength = kSide * layout.pitchWidthwise;
        made->Rebuild();
        return made;
    }();
    return *sink;
}

void BM_ClonePinsIntoGroup(benchmark::State& state)
{
    // Relies on the order in which the sink builds its children: the second child is the group of
    // pins, and the first entry in it is a pin component. The steps are not checked, so a change
    // of that structure has to be followed here. The reference is fetched anew at each start of
    // the benchmark, and nothing rebuilds the sink while it is in use.
    const CCompObj& pin = *Sink().GetChildAt(1)->AsGroupObj()->GetChildAt(0)->AsCompObj();
    for (auto _ : state) {
        // The group is created and released inside the iteration, so the time covers freeing the
        // 10^4 clones as well as making them.
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                const fx::RefPtr<CNodeObj> clone = pin.Clone();
                // Each clone gets a name of its own, from pin-y1-x1 to pin-y100-x100, so the
                // baseline also pays for building 10^4 distinct strings.
                clone->SetName(QStringLiteral("pin-y%1-x%2").arg(i + 1).arg(j + 1));
                // Spreads the clones on a grid with a step of 0.025; the last one in a row sits at
                // 99 * 0.025 = 2.475.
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

// A torus of 250 x 200 quads: 10^5 facets, every edge shared by two of them.
struct TTorusEdges
{
    TSegmentArray edges;
    // Runs parallel to the edges: entry n is the normal of the facet that edge n came from, so
    // each facet contributes three equal normals in a row.
    std::vector<TPoint3d> normals;
};

// Builds the surface once and hands out the same constant data afterwards; callers copy the edges
// before changing them. 250 * 200 quads of two facets give 10^5 facets and 3 x 10^5 edge records,
// in which each of the 1.5 x 10^5 geometric edges appears twice.
const TTorusEdges& Torus()
{
    static const TTorusEdges torus = [] {
        constexpr int kAround = 250, kAcross = 200;
        const auto at = [](int i, int j) {
            // The remainder makes index 250 the same as index 0, so the points on the seam are
            // equal to the last bit. Without it the sine and cosine of a full turn would differ
            // from those of zero by rounding, and the surface would not close exactly.
            const double u = 2 * std::numbers::pi * (i % kAround) / kAround;
            const double v = 2 * std::numbers::pi * (j % kAcross) / kAcross;
            // The ring has radius 1 and the tube 0.3, so the distance from the axis runs from 0.7
            // to 1.3.
            return TPoint3d{(1 + 0.3 * std::cos(v)) * std::cos(u), (1 + 0.3 * std::cos(v)) * std::sin(u), 0.3 * std::sin(v)};
        };
        TTorusEdges made;
        const auto add = [&](const TPoint3d& a, const TPoint3d& b, const TPoint3d& c) {
            const TPoint3d e = b - a, f = c - a;
            // The cross product of two sides, left at its natural length, which is twice the area
            // of the facet rather than 1.
            const TPoint3d n{e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
            // The edges follow the facet round, so two neighbours store their common edge in
            // opposite directions.
            for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
                made.edges.Add(TSegmentRecord{{p, q}, 0});
                made.normals.push_back(n);
            }
        };
        for (int i = 0; i < kAround; ++i)
            for (int j = 0; j < kAcross; ++j) {
                // The quad is cut along the diagonal from (i, j) to (i+1, j+1), and both halves
                // turn the same way. The first facet stores the diagonal from (i+1, j+1) to (i,
                // j), the second from (i, j) to (i+1, j+1).
                add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
        return made;
    }();
    return torus;
}

void BM_SortTorusEdges(benchmark::State& state)
{
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted copy. The copy is part
        // of the measured time, just as it is in the matching benchmark.
        std::vector<TSegmentRecord> edges(Torus().edges.begin(), Torus().edges.end());
        // Compares the first end, then the second, without turning the edge round. The two
        // opposite records of a shared edge thus do not become neighbours: the sort stands for a
        // cost, not for a way to pair the edges.
        const auto key = [](const TSegmentRecord& e) {
            return std::tie(e.ends[0].x, e.ends[0].y, e.ends[0].z, e.ends[1].x, e.ends[1].y, e.ends[1].z);
        };
        std::sort(edges.begin(), edges.end(), [&](const TSegmentRecord& a, const TSegmentRecord& b) { return key(a) < key(b); });
        benchmark::DoNotOptimize(edges.data());
    }
}

void BM_MatchTorusEdges(benchmark::State& state)
{
    // No progress runner is installed: the pass reports to a silent sink.
    for (auto _ : state) {
        // The edges are copied and the list of duplicates starts empty in each iteration, so every
        // pass begins with the same input.
        TSegmentArray edges = Torus().edges;
        std::vector<int32_t> duplicates;
        RunWithProgress(QString(), false, [&](IProgressSink& sink) {
            return MatchImportedEdges(edges, Torus().normals, duplicates, sink);
        });
        benchmark::DoNotOptimize(duplicates.data());
    }
}

BENCHMARK(BM_SortTorusEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchTorusEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClonePinsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPinSink)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "cloning the same pin components into a plain group; sorting the surface's edges by their end points");
    GetAppFacade(); // before the sink, which announces its nodes' ends through it
    // The classes are registered before RunBenchmarks, because the sink and its pins are first
    // created inside the benchmarks.
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_RebuildPinSink", "BM_ClonePinsIntoGroup");
    // The goal is a ratio of 3: with 10 ms for the cloning, the rebuild may take 30 ms. The label
    // takes its size from kSide.
    fx::bench::PrintGoal(("rebuild of a " + std::to_string(kSide) + " x " + std::to_string(kSide) + " pin sink").c_str(),
                         "cloning its pins into a plain group", ratio, 3);
    // The sizes in this label are written by hand and have to follow kAround and kAcross in
    // Torus().
    fx::bench::PrintGoal("edge pass of a 10^5-facet closed surface", "sorting its 3 x 10^5 edges",
                         reporter.Ratio("BM_MatchTorusEdges", "BM_SortTorusEdges"), 5);
    return 0;
}
