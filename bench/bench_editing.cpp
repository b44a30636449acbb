// Copy and Paste of a 5,000-component assembly through the clipboard against storing and loading
// the same tree through the archive alone, and the selection collectors over 10^5 nodes against
// a plain walk that only counts them: the price of placing, naming and the clipboard, and of
// the collectors' flag tests.
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kAssemblyComponents = 5000;
constexpr int kWalkNodes = 100000;

fx::RefPtr<CGroupObj> MakeAssembly(int components)
{
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    group->SetName(QStringLiteral("Assembly"));
    for (int i = 0; i < components; ++i) {
        fx::RefPtr<CCompObj> comp = CreateCompObj(0, 1);
        comp->SetName(QStringLiteral("C%1").arg(i));
        comp->SetSize(0.01, 0.02, 0.03);
        comp->GetFrame().translation = {0.001 * (i % 100), 0.001 * (i / 100), 0};
        if (i % 7 == 0)
            comp->ModifyFlags(kNodeMultiSelected, 0);
        group->AddChild(comp);
    }
    return group;
}

// The document holding the assembly, and the assembly itself. The benchmark library calls each
// benchmark several times and a paste's removal leaves no current node, so every run starts from
// the assembly kept here, never from whatever is current.
struct TEditingScene
{
    std::unique_ptr<CFernixDoc> doc;
    CGroupObj* assembly = nullptr;
};

TEditingScene& Scene()
{
    static TEditingScene scene = [] {
        GetAppFacade().SetUndoDepth(0); // the clipboard and the placement, not the snapshots
        TEditingScene made;
        made.doc = std::make_unique<CFernixDoc>();
        made.doc->InitNewDocument();
        fx::RefPtr<CGroupObj> assembly = MakeAssembly(kAssemblyComponents);
        made.doc->GetPackage()->GetInterior()->AddChild(assembly);
        made.assembly = assembly.Get();
        return made;
    }();
    return scene;
}

bool IsWholeAssembly(const CNodeObj* node)
{
    const CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    return group && group->GetChildCount() == kAssemblyComponents;
}

// One Copy and Paste: the assembly made current again, the copy taken out of the document, stored
// onto the clipboard, read back, placed and named; the pasted tree is deleted again inside the
// timing, as the copy is. A Copy that stores nothing would leave the clipboard's earlier block to
// be pasted: it stops the run.
void BM_CopyPasteAssembly(benchmark::State& state)
{
    CFernixDoc& doc = *Scene().doc;
    CGroupObj* source = Scene().assembly;
    for (auto _ : state) {
        doc.SetCurrentNode(source, false, true, false);
        if (doc.GetCurrentNode() != source || !doc.OnEditCopy()) {
            state.SkipWithError("the copy stored nothing");
            break;
        }
        doc.OnEditPaste();
        CNodeObj* pasted = doc.GetCurrentNode();
        if (pasted == source || !IsWholeAssembly(pasted)) {
            state.SkipWithError("the paste did not place the whole assembly");
            break;
        }
        doc.DetachNode(pasted, true);
    }
    state.SetItemsProcessed(state.iterations() * kAssemblyComponents);
}

// The archive's share of that: the same copy taken, stored and loaded, and both trees deleted.
void BM_ArchiveRoundTrip(benchmark::State& state)
{
    const CNodeObj* source = Scene().assembly;
    for (auto _ : state) {
        fx::RefPtr<CNodeObj> copy(source->Clone());
        const QByteArray block = WriteNodeToGlobalMemory(copy.Get(), QString());
        copy.Reset();
        fx::RefPtr<CNodeObj> node;
        QString text;
        if (!ReadNodeFromGlobalMemory(block, node, text) || !IsWholeAssembly(node.Get())) {
            state.SkipWithError("the block did not read back");
            break;
        }
        benchmark::DoNotOptimize(node.Get());
    }
    state.SetItemsProcessed(state.iterations() * kAssemblyComponents);
}

constexpr int kWalkAssemblies = kWalkNodes / 1000;
constexpr int kWalkAssemblySize = 1000 - 1;

CGroupObj* WalkTree()
{
    static fx::RefPtr<CGroupObj> root = [] {
        fx::RefPtr<CGroupObj> top(new CGroupObj);
        for (int i = 0; i < kWalkAssemblies; ++i) {
            fx::RefPtr<CGroupObj> part = MakeAssembly(kWalkAssemblySize);
            top->AddChild(part);
        }
        return top;
    }();
    return root.Get();
}

// The selected set is two walks: the selected leaves, then the selected parametric objects.
void BM_CollectSelectedSet(benchmark::State& state)
{
    TGrowArray<CNodeObj*> out;
    for (auto _ : state) {
        fx::CollectSelectedSet(WalkTree(), out);
        benchmark::DoNotOptimize(out.GetCount());
    }
    // MakeAssembly selects every seventh component.
    if (out.GetCount() != kWalkAssemblies * ((kWalkAssemblySize + 6) / 7))
        state.SkipWithError("the collector missed selected components");
    state.SetItemsProcessed(state.iterations() * kWalkNodes);
}

void BM_PlainTraversalCount(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state) {
        count = 0;
        TraverseNodes(WalkTree(), true, [&count](const TNodeVisit&) {
            ++count;
            return true;
        });
        benchmark::DoNotOptimize(count);
    }
    if (count < kWalkAssemblies * (kWalkAssemblySize + 1))
        state.SkipWithError("the walk missed nodes");
    state.SetItemsProcessed(state.iterations() * kWalkNodes);
}

BENCHMARK(BM_ArchiveRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPasteAssembly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTraversalCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectSelectedSet)->Unit(benchmark::kMillisecond);

void PrintRatio(const fx::bench::RatioReporter& reporter, const char* what, const char* measured, const char* baseline)
{
    if (const double ratio = reporter.Ratio(measured, baseline); ratio > 0)
        std::printf("%s: %.2f ms against %.2f ms: %.2f x\n", what, reporter.Time(measured), reporter.Time(baseline),
                    ratio);
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "Copy and Paste by storing and loading the same tree through the archive alone; the selection collectors by a plain walk counting the nodes");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv); // the clipboard
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    // The trees are built before any timing starts.
    Scene();
    WalkTree();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    std::printf("\n");
    PrintRatio(reporter, "Copy and Paste of 5,000 components vs. archive store and load", "BM_CopyPasteAssembly",
               "BM_ArchiveRoundTrip");
    PrintRatio(reporter, "Selected set over 10^5 nodes vs. a counting walk", "BM_CollectSelectedSet",
               "BM_PlainTraversalCount");
    return 0;
}
