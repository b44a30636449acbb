// The element pass and the pre-solve surfaces on large models, against a baseline measured in the
// same run: a plain pass over the same cells that writes each element's number into the cells of
// its index box once. The models are the grid benchmark's board of 2,000 parts and rooms of 200
// and 1,000 racks, each rack with a porous door in front; their grids are generated before the
// timing. Printed: the counts, each time as a multiple of the plain pass, and how the time per
// element and per surface grows from 200 to 1,000 racks.
#include "grid/BoundaryPlatePVRContainer.h"
#include "grid/RadSurfsContainer.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/Props_PVR.h"

#include "bench/GridScenes.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using fx::bench::TScene;

constexpr double kMaxPlainCells = 2e8; // the plain pass's owner array stays below 800 MB

// A porous door 10 cm deep in front of every rack, letting the air through along z.
void AddDoors(TScene& scene, int racks)
{
    CGroupObj* interior = scene.doc->GetPackage()->GetInterior();
    for (int i = 0; i < racks; ++i) {
        fx::RefPtr<CCompObj> door = CreateCompObj(kKindPVR, kShapeBox);
        door->SetSize(0.6, 2, 0.1);
        door->GetFrame().translation = {1 + 0.6 * (i % 20), 0, 1 + 2.4 * (i / 20) - 0.1};
        auto& props = dynamic_cast<CProps_PVR&>(*door->GetProps());
        props.SetResistanceType(CProps_PVR::kLibraryFilter);
        props.SetLibraryFlowDirection(2);
        interior->AddChild(door);
    }
}

// The scene with its grids and elements built.
TScene& Ready(TScene& scene)
{
    scene.Pipeline().GetSolverElements();
    return scene;
}

TScene& Board() { return Ready(fx::bench::Board()); }

TScene& RackRoom(int racks)
{
    TScene& scene = fx::bench::Racks(racks);
    static std::vector<const TScene*> withDoors;
    if (std::find(withDoors.begin(), withDoors.end(), &scene) == withDoors.end()) {
        AddDoors(scene, racks);
        withDoors.push_back(&scene);
    }
    return Ready(scene);
}
TScene& Racks200() { return RackRoom(200); }
TScene& Racks1000() { return RackRoom(1000); }

CSolvElemsContainer& Tree(const TScene& scene)
{
    return *dynamic_cast<CSolvElemsContainer*>(scene.Pipeline().GetSolverElements());
}

template <class Fn>
void ForEachContainer(const CSolvElemsContainer& container, Fn&& fn)
{
    fn(container);
    for (const auto& child : container.GetChildren())
        ForEachContainer(*child, fn);
}

struct TCounts
{
    int64_t elements = 0, surfaces = 0, plates = 0;
    double cells = 0; // of the grids that hold elements
};

TCounts Count(const TScene& scene)
{
    TCounts counts;
    ForEachContainer(Tree(scene), [&](const CSolvElemsContainer& c) {
        counts.elements += c.GetElementCount();
        if (const CRadSurfsContainer* surfaces = c.GetRadiationSurfaces())
            counts.surfaces += surfaces->GetCount();
        if (const CBoundaryPlatePVRContainer* plates = c.GetBoundaryPlates())
            counts.plates += plates->GetCount();
        if (const CSolverGrid* grid = c.GetGrid(); grid && c.GetElementCount() > 0)
            counts.cells += double(grid->GetAxis(0).GetCount() - 1) * double(grid->GetAxis(1).GetCount() - 1) *
                            double(grid->GetAxis(2).GetCount() - 1);
    });
    return counts;
}

// ---- Benchmarks ---------------------------------------------------------------------------------

using TSceneOf = TScene& (*)();

// The baseline: every element's index box once, its number written into each of its cells (a flat
// range counts as the one cell above it, or below it on the last line).
void BM_PlainPass(benchmark::State& state, TSceneOf of)
{
    const TScene& scene = of();
    if (Count(scene).cells > kMaxPlainCells) {
        state.SkipWithError("more than 2e8 cells");
        return;
    }
    std::vector<std::vector<int32_t>> owners;
    ForEachContainer(Tree(scene), [&](const CSolvElemsContainer& c) {
        const CSolverGrid* grid = c.GetGrid();
        owners.emplace_back(grid && c.GetElementCount() > 0
                                ? size_t(grid->GetAxis(0).GetCount() - 1) * size_t(grid->GetAxis(1).GetCount() - 1) *
                                      size_t(grid->GetAxis(2).GetCount() - 1)
                                : 0);
    });
    for (auto _ : state) {
        size_t n = 0;
        ForEachContainer(Tree(scene), [&](const CSolvElemsContainer& c) {
            std::vector<int32_t>& owner = owners[n++];
            if (owner.empty())
                return;
            int32_t cells[3];
            for (int axis = 0; axis < 3; ++axis)
                cells[axis] = c.GetGrid()->GetAxis(axis).GetCount() - 1;
            const int64_t nx = cells[0], ny = cells[1];
            for (int32_t e = 0; e < c.GetElementCount(); ++e) {
                int32_t r[6];
                c.GetElement(e)->GetIndexRange(r);
                for (int axis = 0; axis < 3; ++axis)
                    if (r[2 * axis] == r[2 * axis + 1]) {
                        if (r[2 * axis] < cells[axis])
                            ++r[2 * axis + 1];
                        else
                            --r[2 * axis];
                    }
                for (int32_t k = r[4]; k < r[5]; ++k)
                    for (int32_t j = r[2]; j < r[3]; ++j)
                        for (int32_t i = r[0]; i < r[1]; ++i)
                            owner[size_t((k * ny + j) * nx + i)] = e;
            }
            benchmark::DoNotOptimize(owner.data());
        });
    }
}

// The element pass alone, the grids up to date.
void BM_ElementPass(benchmark::State& state, TSceneOf of)
{
    CGridAndElements& pipeline = of().Pipeline();
    for (auto _ : state) {
        pipeline.MarkDirty(CGridAndElements::kPassElements);
        pipeline.Update(CGridAndElements::kPassElements);
    }
}

// What the element pass spends on the main grid: a request for the elements alone generates the
// main grid again first (the elements stand on a fresh generation), so this is part of the pass.
void BM_MainGridGeneration(benchmark::State& state, TSceneOf of)
{
    CGridAndElements& pipeline = of().Pipeline();
    CSolverGrid* grid = pipeline.GetMainGrid(false);
    if (!grid) {
        state.SkipWithError("no main grid");
        return;
    }
    for (auto _ : state) {
        grid->ClearGeneratedFlags();
        grid->Generate();
        state.PauseTiming();
        // The elements stand on the lines the generation replaced: they are built again.
        pipeline.MarkDirty(CGridAndElements::kPassElements);
        pipeline.Update(CGridAndElements::kPassElements);
        state.ResumeTiming();
    }
}

// A run's plates of porous volumes and radiation surfaces over the whole tree.
void BM_PlatesAndSurfaces(benchmark::State& state, TSceneOf of)
{
    CSolvElemsContainer& tree = Tree(of());
    for (auto _ : state) {
        tree.BuildBoundaryPlates();
        tree.BuildRadiationSurfaces();
    }
}

struct TNamedScene
{
    const char* name;
    TSceneOf of;
};
const TNamedScene kScenes[] = {{"board", &Board}, {"racks200", &Racks200}, {"racks1000", &Racks1000}};

void RegisterSceneBenchmarks()
{
    for (const TNamedScene& scene : kScenes) {
        const std::string n = scene.name;
        benchmark::RegisterBenchmark(("BM_PlainPass/" + n).c_str(), BM_PlainPass, scene.of)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ElementPass/" + n).c_str(), BM_ElementPass, scene.of)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_MainGridGeneration/" + n).c_str(), BM_MainGridGeneration, scene.of)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PlatesAndSurfaces/" + n).c_str(), BM_PlatesAndSurfaces, scene.of)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::StartGridBenchmark(
        "a plain pass over the same cells writing each element's number into its index box; the rooms' growth by the time per element of the 200-rack room");
    RegisterSceneBenchmarks();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    std::printf("\nElements, plates and radiation surfaces, each time as a multiple of the plain pass:\n");
    double perElement[3] = {}, perSurface[3] = {};
    for (size_t s = 0; s < std::size(kScenes); ++s) {
        const std::string n = kScenes[s].name;
        const std::string plain = "BM_PlainPass/" + n, pass = "BM_ElementPass/" + n,
                          generation = "BM_MainGridGeneration/" + n, surfaces = "BM_PlatesAndSurfaces/" + n;
        TScene& scene = kScenes[s].of();
        Tree(scene).BuildBoundaryPlates();
        Tree(scene).BuildRadiationSurfaces();
        fx::bench::PrintGrid(kScenes[s].name, scene);
        const TCounts counts = Count(scene);
        std::printf("  %lld elements, %lld boundary plates, %lld radiation surfaces, %.4g cells\n",
                    static_cast<long long>(counts.elements), static_cast<long long>(counts.plates),
                    static_cast<long long>(counts.surfaces), counts.cells);
        const double passTime = reporter.Time(pass), plainTime = reporter.Time(plain);
        if (plainTime > 0) {
            std::printf("  element pass %10.3f ms %8.2f x plain;  plates and surfaces %10.3f ms %8.2f x plain\n",
                        passTime, reporter.Ratio(pass, plain), reporter.Time(surfaces), reporter.Ratio(surfaces, plain));
            fx::bench::PrintGoal(("element pass of " + n).c_str(), "the plain pass", reporter.Ratio(pass, plain), 3);
        } else
            std::printf("  element pass %10.3f ms;  plates and surfaces %10.3f ms (no plain pass to compare)\n",
                        passTime, reporter.Time(surfaces));
        // The pass generates the main grid again before it builds the elements: that share is work
        // the plain pass has no counterpart for.
        const double generationTime = std::min(reporter.Time(generation), passTime);
        if (plainTime > 0 && generationTime > 0)
            std::printf("  of the element pass: the main grid's generation %.3f ms (%.0f%%, %.2f x plain), the "
                        "elements %.3f ms (%.2f x plain)\n",
                        generationTime, 100 * generationTime / passTime, generationTime / plainTime,
                        passTime - generationTime, (passTime - generationTime) / plainTime);
        if (counts.elements > 0)
            perElement[s] = passTime / double(counts.elements);
        if (counts.surfaces + counts.plates > 0)
            perSurface[s] = reporter.Time(surfaces) / double(counts.surfaces + counts.plates);
        std::printf("  per element %.3g us, per surface or plate %.3g us\n", perElement[s] * 1e3,
                    perSurface[s] * 1e3);
    }
    if (perElement[1] > 0 && perSurface[1] > 0) {
        const double elementGrowth = perElement[2] / perElement[1], surfaceGrowth = perSurface[2] / perSurface[1];
        std::printf("\n");
        fx::bench::PrintGoal("time per element at 1,000 racks", "at 200 racks", elementGrowth, 1.5);
        fx::bench::PrintGoal("time per surface or plate at 1,000 racks", "at 200 racks", surfaceGrowth, 1.5);
    }
    return 0;
}
