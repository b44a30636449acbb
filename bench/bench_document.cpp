// Times one edit of the document (begin the change, move 1,000 components, end it) with the undo
// store on, against the same edit with undo off measured in the same run, and prints the ratio:
// the price of the snapshot and its step file.
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/ModelClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kNodes = 1000;

CFernixDoc& Document()
{
    static std::unique_ptr<CFernixDoc> doc = [] {
        auto d = std::make_unique<CFernixDoc>();
        d->InitNewDocument();
        for (int i = 0; i < kNodes; ++i) {
            fx::RefPtr<CCompObj> comp = CreateCompObj(0, 1);
            comp->SetName(QStringLiteral("C%1").arg(i));
            comp->SetSize(0.01, 0.02, 0.03);
            d->GetPackageRoot()->AddChild(comp.Get());
        }
        return d;
    }();
    return *doc;
}

void Edit(CFernixDoc& doc)
{
    doc.BeginChange(0);
    CGroupObj* root = doc.GetPackageRoot();
    for (int i = 0; i < root->GetChildCount(); ++i)
        root->GetChildAt(i)->GetFrame().translation.x += 1e-3;
    doc.SetModifiedFlag(true);
    doc.EndChange(true);
}

void RunEdits(benchmark::State& state, int32_t undoDepth)
{
    CFernixDoc& doc = Document();
    GetAppFacade().SetUndoDepth(undoDepth);
    doc.ResetUndoStore();
    for (auto _ : state)
        Edit(doc);
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_EditUndoOff(benchmark::State& state)
{
    RunEdits(state, 0);
}

void BM_EditUndoOn(benchmark::State& state)
{
    RunEdits(state, 100);
}

BENCHMARK(BM_EditUndoOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditUndoOn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo();
    // Made before the document, so it outlives it: every node announces its end through it.
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const double ratio = reporter.Ratio("BM_EditUndoOn", "BM_EditUndoOff");
    if (ratio <= 0)
        return 0;
    std::printf("\nOne edit of %d nodes: %.1f us with undo on, %.1f us with undo off: %.1f x\n", kNodes,
                reporter.Time("BM_EditUndoOn"), reporter.Time("BM_EditUndoOff"), ratio);
    return 0;
}
