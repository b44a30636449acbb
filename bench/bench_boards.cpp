// The share of metal of an imported board layer, asked for every cell of a 100 x 100 grid over a
// layer of 10^4 traces: the sum over the traces on two threads against the same sum on one thread.
// The rebuild of a parametric board of 10^4 placements against cloning its parts into a group.
#include "boards/BoardsClasses.h"
#include "boards/NewPcbLayer.h"
#include "boards/PcbObj.h"
#include "document/DocumentClasses.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/tree/GroupObj.h"
#include "packages/PackagesClasses.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kTraces = 10000;
constexpr int kCellsPerSide = 100;
constexpr double kBoardX = 0.2;
constexpr double kBoardY = 0.4;

const CNewPcbLayer& Layer()
{
    static const CNewPcbLayer layer = [] {
        CNewPcbLayer made(1363, 0, 3.5e-5, 20.0);
        made.kind = CNewPcbLayer::kImported;
        std::mt19937 random(57);
        std::uniform_real_distribution<float> x(0.0f, static_cast<float>(kBoardX));
        std::uniform_real_distribution<float> y(0.0f, static_cast<float>(kBoardY));
        std::uniform_real_distribution<float> step(-0.01f, 0.01f);
        for (int i = 0; i < kTraces; ++i) {
            const float x1 = x(random), y1 = y(random);
            const float x2 = x1 + step(random), y2 = y1 + step(random);
            made.AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(x1, y1, x2, y2, 2e-6f));
        }
        return made;
    }();
    return layer;
}

double SumOverCells()
{
    const CNewPcbLayer& layer = Layer();
    const double dx = kBoardX / kCellsPerSide, dy = kBoardY / kCellsPerSide;
    double sum = 0.0;
    for (int j = 0; j < kCellsPerSide; ++j)
        for (int i = 0; i < kCellsPerSide; ++i)
            sum += layer.GetMetalPercent({i * dx, j * dy, (i + 1) * dx, (j + 1) * dy});
    return sum;
}

void MetalPercentOfEveryCell(benchmark::State& state, int threads)
{
    omp_set_num_threads(threads);
    for (auto _ : state)
        benchmark::DoNotOptimize(SumOverCells());
}

void BM_MetalPercentOneThread(benchmark::State& state)
{
    MetalPercentOfEveryCell(state, 1);
}

void BM_MetalPercentTwoThreads(benchmark::State& state)
{
    MetalPercentOfEveryCell(state, 2);
}

BENCHMARK(BM_MetalPercentOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MetalPercentTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Parametric board ----------------------------------------------------------------------------
// The rebuild of a parametric board of 10^4 placements (their looks kept by name across the
// rebuild) against cloning the same 10^4 components into a plain group.

constexpr int kPlacementSide = 100;

CPcbObj& PlacedBoard()
{
    static fx::RefPtr<CPcbObj> board = [] {
        auto made = fx::MakeRef<CPcbObj>();
        CPcbLayout& layout = *made->GetPcbLayout();
        *static_cast<TPcbRect*>(layout.board->geometry->outline.get()) = {0, 0, 1.0, 1.0};
        auto chip = fx::MakeRef<CPcbComp_Box>();
        chip->name = "Chip";
        for (int i = 0; i < kPlacementSide; ++i) {
            for (int j = 0; j < kPlacementSide; ++j) {
                auto p = std::make_unique<CPcbCompInstance>();
                p->Reset(chip.Get());
                p->refDes = QStringLiteral("U%1").arg(i * kPlacementSide + j + 1);
                p->position = {j * 0.01, i * 0.01};
                layout.components.push_back(std::move(p));
            }
        }
        made->Rebuild();
        return made;
    }();
    return *board;
}

void BM_ClonePartsIntoGroup(benchmark::State& state)
{
    const CNodeObj& part = *PlacedBoard().GetChildAt(1)->AsGroupObj()->GetChildAt(0);
    for (auto _ : state) {
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (int i = 0; i < kPlacementSide * kPlacementSide; ++i) {
            CNodeObj* clone = part.Clone();
            clone->SetName(QStringLiteral("U%1").arg(i + 1));
            clone->GetFrame().translation = {(i % kPlacementSide) * 0.01, (i / kPlacementSide) * 0.01, 0};
            group->AddChild(clone);
        }
        benchmark::DoNotOptimize(group.Get());
    }
}

void BM_RebuildPlacedBoard(benchmark::State& state)
{
    for (auto _ : state) {
        PlacedBoard().Rebuild();
        benchmark::DoNotOptimize(PlacedBoard().GetChildCount());
    }
}

BENCHMARK(BM_ClonePartsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPlacedBoard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("the share of metal of every cell summed on one thread; cloning a board's parts into a group");
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    RegisterPackagesClasses();
    RegisterBoardsClasses();
    (void)Layer();
    omp_set_num_threads(1);
    const double one = SumOverCells();
    omp_set_num_threads(2);
    const double two = SumOverCells();
    std::printf("%d cells over %d traces; mean share %.4f %% (one thread) and %.4f %% (two)\n",
                kCellsPerSide * kCellsPerSide, kTraces, one / (kCellsPerSide * kCellsPerSide),
                two / (kCellsPerSide * kCellsPerSide));
    std::printf("parametric board: %d parts built for %d placements\n",
                PlacedBoard().GetChildAt(1)->AsGroupObj()->GetChildCount(), kPlacementSide * kPlacementSide);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    fx::bench::PrintGoal("metal share, two threads against one",
                         reporter.Ratio("BM_MetalPercentTwoThreads", "BM_MetalPercentOneThread"), 0.65, "x");
    fx::bench::PrintGoal("rebuild of a board of 10^4 placements, against cloning its parts into a group",
                         reporter.Ratio("BM_RebuildPlacedBoard", "BM_ClonePartsIntoGroup"), 3.0, "x");
    return 0;
}
