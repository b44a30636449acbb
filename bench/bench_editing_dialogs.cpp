// Synchronize's search: 10^3 library objects against a project of 10^5 copies of them in plain
// groups, 10^3 of the copies resized, against one walk of the same trees that only counts their
// nodes. The ratio is what finding and comparing the copies costs over reading the trees once.
#include "document/FernixDoc.h"
#include "document/ObjLib.h"
#include "document/ui/ChangeObjectsPropertiesDlg.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/PackageObj.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

// The search should report 1,000 entries with one match each, out of 100,000 copies.
constexpr int kLibraryObjects = 1000;
constexpr int kCopiesEach = 100; // 10^5 copies in all
constexpr int kGroupSize = 1000;

// The project and its open object library, built once.
struct TScene
{
    // The facade keeps the address of the library member, so a scene must stay where it was built.
    TScene()
    {
        doc.InitNewDocument();
        library.NewLibrary();
        GetAppFacade().SetObjectsLibrary(&library);
        CGroupObj* libraryRoot = doc.GetLibraryRoot();
        for (int i = 0; i < kLibraryObjects; ++i) {
            fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
            block->SetName(QStringLiteral("Block %1").arg(i));
            block->SetSize(0.01, 0.01, 0.01);
            block->SetNodeId(TNodeId::CreateRandom()); // copies are found by the library object's id
            libraryRoot->AddChild(block);
        }
        CGroupObj* interior = doc.GetPackage()->GetInterior();
        CGroupObj* group = nullptr;
        int placed = 0;
        for (int copy = 0; copy < kCopiesEach; ++copy)
            for (int i = 0; i < kLibraryObjects; ++i) {
                // Starts a group at copies 0, 1000, 2000 and so on, 100 groups in all. The
                // interior holds the reference, so the raw pointer stays usable for the copies
                // that follow. As the group size equals the number of library objects, the first
                // group gets all the resized copies.
                if (placed++ % kGroupSize == 0) {
                    group = new CGroupObj;
                    interior->AddChild(fx::RefPtr<CNodeObj>(group));
                }
                const fx::RefPtr<CNodeObj> node = libraryRoot->GetChildAt(i)->Clone();
                // Only the first round is resized, from 0.01 to 0.02 in x; the other 99,000 copies
                // keep the library object's size.
                if (copy == 0)
                    node->SetSize(0.02, 0.01, 0.01); // one differing copy per library object
                group->AddChild(node);
            }
    }
    ~TScene()
    {
        // The facade lets go of the library before it is destroyed. Members die in reverse order,
        // the library before the document, so the nodes are deleted here while both still exist.
        GetAppFacade().SetObjectsLibrary(nullptr);
        doc.DeleteContents();
    }

    CFernixDoc doc;
    CObjLib library;
};

// Benchmark functions receive only their state, so main hands them the scene through this pointer.
TScene* g_scene = nullptr;

void BM_CountingWalk(benchmark::State& state)
{
    CFernixDoc& doc = g_scene->doc;
    // The library adds 1,000 blocks, and the interior 100 groups with 100,000 copies, so a pass
    // visits at least 101,100 nodes.
    CNodeObj* trees[] = {doc.GetLibraryRoot(), doc.GetPackage()->GetInterior(), doc.GetPackage()->GetEnclosure(),
                         doc.GetComponentsRoot()};
    for (auto _ : state) {
        int64_t nodes = 0;
        for (CNodeObj* tree : trees)
            TraverseNodes(tree, true, [&nodes](const TNodeVisit&) {
                ++nodes;
                return true;
            });
        benchmark::DoNotOptimize(nodes);
    }
}

void BM_SynchronizeSearch(benchmark::State& state)
{
    // Made outside the loop: opening the dialog is not timed, only the repeated searches.
    CChangeObjectsPropertiesDlg dialog(&g_scene->doc, -1);
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.FindEntries());
    // Checked once, after the timing. Matches piling up from one search to the next, or unchanged
    // copies being listed, would push the total above 1,000.
    size_t matches = 0;
    for (const auto& entry : dialog.GetEntries())
        matches += entry.matches.size();
    if (dialog.GetEntries().size() != kLibraryObjects || matches != kLibraryObjects)
        state.SkipWithError("the search did not find one differing copy per library object");
}

// At least a second of passes for each benchmark steadies the averages that the ratio is taken
// from.
BENCHMARK(BM_CountingWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SynchronizeSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("one counting walk of the library and project trees");
    // Has to precede the QApplication, which chooses its platform plugin while it is constructed.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CTestAppFacade facade;
    // Declared after the application and the facade so that it is destroyed before them; its
    // destructor still calls the facade.
    TScene scene;
    g_scene = &scene;
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    g_scene = nullptr;
    const double walk = reporter.Time("BM_CountingWalk");
    const double search = reporter.Time("BM_SynchronizeSearch");
    // Without both times there is no ratio to print, and the run still ends normally.
    if (walk <= 0 || search <= 0)
        return 0;
    std::printf("\nSynchronize's search, 10^3 library objects and 10^5 copies: %.3f ms; one counting walk of the"
                " same trees: %.3f ms; ratio %.2f\n",
                search, walk, search / walk);
    fx::bench::PrintGoal("Synchronize's search", "one counting walk of the same trees", search / walk, 5.0);
    return 0;
}
