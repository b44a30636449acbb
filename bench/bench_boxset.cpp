// Box-set subtraction and edge lists on a grid of touching cubes, each printed as a ratio to a
// plain pass over the same nodes measured in the same run.
#include "foundation/BoxPredicates.h"
#include "foundation/BoxSet.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 30; // kSide x kSide cubes in one layer
constexpr double kTolerance = 1e-6;

TBoxSet MakeGrid()
{
    TBoxSet set;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            set.AddBox({double(i), double(j), 0, double(i + 1), double(j + 1), 1});
    return set;
}

// A slab through the middle of the grid, cutting a third of the nodes.
const TBox3d kCutter{kSide / 3.0 + 0.5, -1, 0.25, 2 * kSide / 3.0 + 0.5, kSide + 1.0, 2};

// Baseline: one predicate per node, and the bounds.
void BM_PassOverNodes(benchmark::State& state)
{
    const TBoxSet set = MakeGrid();
    for (auto _ : state) {
        TBox3d bounds;
        int touching = 0;
        for (const TBoxNode& node : set.GetNodes()) {
            bounds.Include(node.box);
            touching += BoxesTouchOnFace(node.box, kCutter, kTolerance);
        }
        benchmark::DoNotOptimize(bounds);
        benchmark::DoNotOptimize(touching);
    }
}

void BM_SubtractBox(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TBoxSet set = MakeGrid();
        state.ResumeTiming();
        set.SubtractBox(kCutter, kTolerance);
        benchmark::DoNotOptimize(set.GetNodes().GetHead());
    }
}

// Baseline: every edge of every node into a reused array, without cancelling shared ones.
void BM_EdgeExtraction(benchmark::State& state)
{
    const TBoxSet set = MakeGrid();
    TEdgeSegmentArray edges;
    for (auto _ : state) {
        edges.RemoveAll();
        for (const TBoxNode& node : set.GetNodes())
            for (const TBoxEdgeDef& edge : kBoxEdges)
                edges.Add({BoxCorner(node.box, edge.corner0), BoxCorner(node.box, edge.corner1), edge.axis, true});
        benchmark::DoNotOptimize(edges.GetData());
    }
}

void BM_BuildEdgeList(benchmark::State& state)
{
    TBoxSet set = MakeGrid();
    for (auto _ : state) {
        set.BuildEdgeList();
        benchmark::DoNotOptimize(set.GetEdgeCount());
    }
}

BENCHMARK(BM_PassOverNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubtractBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdgeExtraction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildEdgeList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a plain pass over the same nodes");
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const auto ratio = [&](const char* name, const char* baseline) {
        if (const double r = reporter.Ratio(name, baseline); r > 0)
            std::printf("%-16s %8.2f x %s\n", name + 3, r, baseline + 3);
    };
    TBoxSet grid = MakeGrid();
    grid.BuildEdgeList();
    std::printf("\n%d nodes, %d visible edges; time as a multiple of the plain pass:\n", kSide * kSide,
                grid.GetEdgeCount());
    ratio("BM_SubtractBox", "BM_PassOverNodes");
    ratio("BM_BuildEdgeList", "BM_EdgeExtraction");
    return 0;
}
