// The preprocessed model and grid generation on large models, each against a baseline measured
// in the same run: the model's build of 10^4 and 10^5 blocks against a plain walk collecting their
// boxes, and the grid of a board of 2,000 random parts and of rooms of 200 and 2,000 racks (the
// whole pipeline and each pass) against sorting the same face coordinates.
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "grid/ApproxContainer.h"
#include "grid/GridAndElements.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/PackageObj.h"

#include "bench/GridScenes.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using fx::bench::AddBlock;
using fx::bench::Board;
using fx::bench::NewDocument;
using fx::bench::PrintGrid;
using fx::bench::Racks;
using fx::bench::TScene;

// n blocks of 5 cm on a 10 cm lattice; every tenth overlaps the one before it by half.
TScene& Blocks(int n)
{
    // Scenes are cached by block count, so BM_CollectBoxes and BM_ModelBuild work on the same
    // document and it is built once per size. A std::map keeps its elements in place, so a
    // reference returned earlier stays good when another size is added.
    static std::map<int, TScene> scenes;
    TScene& scene = scenes[n];
    // A fresh map entry has no document yet; one that has it is complete and is handed back as it
    // is.
    if (scene.doc)
        return scene;
    // The smallest cube of lattice places that holds n blocks: 10^4 has the cube root 21.54, so
    // side is 22, and 10^5 gives 47.
    const int side = static_cast<int>(std::ceil(std::cbrt(double(n))));
    scene.doc = NewDocument({side * 0.1 + 0.1, side * 0.1 + 0.1, side * 0.1 + 0.1});
    CGroupObj* interior = scene.doc->GetPackage()->GetInterior();
    for (int i = 0; i < n; ++i) {
        // i counts along x first, then y, then z. With side 22, block 500 has x index 500 % 22 =
        // 16, y index 22 % 22 = 0 and z index 1.
        TPoint3d at{0.05 + 0.1 * (i % side), 0.05 + 0.1 * ((i / side) % side), 0.05 + 0.1 * (i / side / side)};
        // The pitch is 0.1 and the width 0.05, so moving back by 0.075 leaves this block starting
        // 0.025 after its neighbour in x, halfway into it.
        if (i % 10 == 9)
            at.x -= 0.075;
        AddBlock(interior, at, {0.05, 0.05, 0.05});
    }
    return scene;
}

// The baseline of the grid: every face coordinate of the model sorted per axis.
void SortFaces(const TScene& scene)
{
    // The vectors are local, so each call pays for the walk and for growing them as well as for
    // the sort; the baseline is all three together.
    std::vector<double> faces[3];
    TraverseNodes(scene.doc->GetPackageRoot(), false, [&](const TNodeVisit& visit) {
        // Nodes that are not components give null and add no faces. Unlike the walk in
        // BM_CollectBoxes, this one does not test IsActive.
        if (const CCompObj* comp = visit.node->AsCompObj()) {
            TBox3d box;
            comp->GetBox(box, visit.frame);
            for (int axis = 0; axis < 3; ++axis) {
                faces[axis].push_back(box.Min(axis));
                faces[axis].push_back(box.Max(axis));
            }
        }
        return true;
    });
    for (auto& axis : faces) {
        std::sort(axis.begin(), axis.end());
        // Keeps the compiler from dropping a sort whose result nobody reads.
        benchmark::DoNotOptimize(axis.data());
    }
}

// ---- The model's build --------------------------------------------------------------------------

void BM_CollectBoxes(benchmark::State& state)
{
    // The scene is fetched before the loop, so building its document is not timed.
    TScene& scene = Blocks(static_cast<int>(state.range(0)));
    // Declared outside the loop because clear() keeps the capacity: after the first round the walk
    // no longer pays for allocation.
    std::vector<TBox3d> boxes;
    for (auto _ : state) {
        boxes.clear();
        TraverseNodes(scene.doc->GetPackageRoot(), false, [&](const TNodeVisit& visit) {
            if (const CCompObj* comp = visit.node->AsCompObj(); comp && comp->IsActive()) {
                TBox3d box;
                comp->GetBox(box, visit.frame);
                boxes.push_back(box);
            }
            return true;
        });
        benchmark::DoNotOptimize(boxes.data());
    }
}

void BM_ModelBuild(benchmark::State& state)
{
    TScene& scene = Blocks(static_cast<int>(state.range(0)));
    // A model of the benchmark's own, built from the document's tree and kept from round to round;
    // its construction is outside the timed loop.
    CPreprocModelData model(*scene.doc);
    for (auto _ : state) {
        // Each round throws away the previous round's result first, and the time this takes counts
        // as part of the build.
        model.Invalidate();
        model.Build(scene.doc->GetPackageRoot());
        benchmark::DoNotOptimize(model.GetObjectCount());
    }
}

// ---- Grids ----------------------------------------------------------------------------------------

using TSceneOf = TScene& (*)();
// Wrappers without arguments, so that the rack rooms fit the same function pointer type as Board
// and can be registered and reported by the same code.
TScene& Racks200() { return Racks(200); }
TScene& Racks2000() { return Racks(2000); }

void BM_SortFaces(benchmark::State& state, TSceneOf of)
{
    TScene& scene = of();
    for (auto _ : state)
        SortFaces(scene);
}

// The whole pipeline from a changed model to the elements.
void BM_Generation(benchmark::State& state, TSceneOf of)
{
    TScene& scene = of();
    for (auto _ : state) {
        // The notification is inside the loop, so what the document does in answer to it counts in
        // the generation's time.
        scene.doc->NotifyUpdate(nullptr, kHintTreeStructure);
        scene.Pipeline().GetSolverElements();
    }
}

// One pass, the others up to date.
void BM_Pass(benchmark::State& state, TSceneOf of, int32_t pass)
{
    TScene& scene = of();
    CGridAndElements& pipeline = scene.Pipeline();
    // Brings every pass up to date before timing starts, so the loop pays for the measured pass
    // and not for the ones it depends on.
    pipeline.GetSolverElements();
    // The approximation in a container of its own: the pipeline's grids point into its own.
    CApproxContainer approximation;
    for (auto _ : state) {
        // This pass goes round MarkDirty and Update: it is built straight from the document's
        // model data into the local container, leaving the one the later grids point into
        // untouched.
        if (pass == CGridAndElements::kPassApproximation) {
            approximation.Build(*scene.doc->GetModelData().AsPreprocModelData());
            continue;
        }
        // Marked again in each round, because the Update of the round before has just brought the
        // pass up to date.
        pipeline.MarkDirty(pass);
        pipeline.Update(pass);
    }
}

// Registers six benchmarks for a scene: the sort, the whole generation and four single passes.
// main finds the times by these exact names, such as "BM_Pass/racks200/gridTree", so a name
// changed here has to change there too.
void RegisterSceneBenchmarks(const char* name, TSceneOf of)
{
    const std::string n = name;
    benchmark::RegisterBenchmark(("BM_SortFaces/" + n).c_str(), BM_SortFaces, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Generation/" + n).c_str(), BM_Generation, of)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, int32_t> passes[] = {{"approximation", CGridAndElements::kPassApproximation},
                                                      {"gridTree", CGridAndElements::kPassGridTree},
                                                      {"mainGrid", CGridAndElements::kPassMainGeneration},
                                                      {"elements", CGridAndElements::kPassElements}};
    for (const auto& [passName, pass] : passes)
        benchmark::RegisterBenchmark(("BM_Pass/" + n + "/" + passName).c_str(), BM_Pass, of, pass)
            ->Unit(benchmark::kMillisecond);
}

// Each Arg becomes part of the benchmark's name, as in "BM_CollectBoxes/10000", which main puts
// together again from its sizes table.
BENCHMARK(BM_CollectBoxes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::StartGridBenchmark(
        "the model's build by a plain walk collecting the same boxes; grids by sorting the same face coordinates; the rack rooms' growth by the 200-rack room's generation");
    // Only the scene functions' addresses are passed, so no scene is built at this point.
    // Registration has to come before RunBenchmarks, or these benchmarks would not be run.
    RegisterSceneBenchmarks("board", &Board);
    RegisterSceneBenchmarks("racks200", &Racks200);
    RegisterSceneBenchmarks("racks2000", &Racks2000);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const auto time = [&](const std::string& name) { return reporter.Time(name); };
    std::printf("\nThe model's build as a multiple of a plain walk collecting the same boxes:\n");
    double ratios[2] = {0, 0};
    const char* sizes[2] = {"10000", "100000"};
    for (int i = 0; i < 2; ++i) {
        const double walk = time(std::string("BM_CollectBoxes/") + sizes[i]);
        const double build = time(std::string("BM_ModelBuild/") + sizes[i]);
        // Zero stands for "not measured", for example when a command line filter left the walk
        // out, and avoids a division by zero.
        ratios[i] = walk > 0 ? build / walk : 0;
        std::printf("%7s blocks %10.1f ms %10.1f x walk\n", sizes[i], build, ratios[i]);
    }
    // 1.00 means the build grows just as the walk does; ratios of 8 and then 10 would print 1.25.
    if (ratios[0] > 0)
        std::printf("growth of the ratio from 10^4 to 10^5 blocks: %.2f x\n", ratios[1] / ratios[0]);

    std::printf("\nGrids, each time as a multiple of sorting the same face coordinates:\n");
    for (const auto& [name, of] : {std::pair<const char*, TSceneOf>{"board", &Board}, {"racks200", &Racks200},
                                   {"racks2000", &Racks2000}}) {
        // Printed before the sort's time is checked, so the grid's figures appear even when the
        // scene's benchmarks were filtered out.
        PrintGrid(name, of());
        const double sort = time(std::string("BM_SortFaces/") + name);
        // Without the baseline there is nothing to divide by, so the scene's rows are left out.
        if (sort <= 0)
            continue;
        const std::string base = name;
        for (const std::string& what : {"BM_Generation/" + base, "BM_Pass/" + base + "/approximation",
                                        "BM_Pass/" + base + "/gridTree", "BM_Pass/" + base + "/mainGrid",
                                        "BM_Pass/" + base + "/elements"}) {
            const double t = time(what);
            // Adding 3 skips the "BM_" prefix: "BM_Pass/board/gridTree" prints as
            // "Pass/board/gridTree".
            if (t > 0)
                std::printf("  %-34s %10.2f ms %10.1f x sort\n", what.c_str() + 3, t, t / sort);
        }
    }
    const double small = time("BM_Generation/racks200"), large = time("BM_Generation/racks2000");
    // The rack count grows tenfold, so the exponent is the base-10 logarithm of the time ratio: a
    // ratio of 10 gives 1, linear growth, and 20 gives about 1.30. Both times must be positive for
    // the division and the logarithm.
    if (small > 0 && large > 0) {
        std::printf("\nThe 2,000-rack room's generation against the 200-rack room's: %.2f x, exponent %.3f\n",
                    large / small, std::log(large / small) / std::log(10.0));
        // The limit of 12 for ten times the racks corresponds to an exponent of about 1.08,
        // slightly above linear.
        fx::bench::PrintGoal("grid of a 2,000-rack room", "the grid of a 200-rack room", large / small, 12);
    }
    return 0;
}
