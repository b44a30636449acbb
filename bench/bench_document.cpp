// Times one edit of the document (begin the change, move 1,000 components, end it) with the undo
// store on, against a raw fwrite (and flush) of the bytes of one of its undo steps measured in the
// same run: the snapshot and its step file as a multiple of writing the step's bytes. The same
// edit with undo off is printed beside it, for the price of the edit itself.
#include "document/FernixDoc.h"
#include "document/UndoStore.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/ModelClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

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
            d->GetPackageRoot()->AddChild(comp);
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

// The bytes one edit's undo step holds.
int64_t StepBytes()
{
    static const int64_t bytes = [] {
        CFernixDoc& doc = Document();
        GetAppFacade().SetUndoDepth(100);
        doc.ResetUndoStore();
        Edit(doc);
        return doc.GetUndoStore().GetOlder().GetEndOfData();
    }();
    return bytes;
}

QString g_dir;

// The step's bytes into a new file, as the other benchmarks' raw fwrite does: the pages the step
// file takes are fresh ones too.
void BM_RawFwriteOfStep(benchmark::State& state)
{
    const std::vector<char> bytes(static_cast<size_t>(StepBytes()), 'x');
    const QByteArray path = (g_dir + QStringLiteral("/step.bin")).toLocal8Bit();
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * StepBytes());
}

BENCHMARK(BM_RawFwriteOfStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditUndoOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditUndoOn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a raw fwrite of the bytes of one undo step");
    // Made before the document, so it outlives it: every node announces its end through it.
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = dir.path();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const double ratio = reporter.Ratio("BM_EditUndoOn", "BM_RawFwriteOfStep");
    if (ratio <= 0)
        return 0;
    std::printf("\nOne edit of %d nodes: %.1f us with undo on, a raw fwrite of its step's %lld bytes %.1f us, "
                "%.1f us with undo off\n",
                kNodes, reporter.Time("BM_EditUndoOn"), static_cast<long long>(StepBytes()),
                reporter.Time("BM_RawFwriteOfStep"), reporter.Time("BM_EditUndoOff"));
    fx::bench::PrintGoal("edit with undo", "a raw fwrite of one undo step's bytes", ratio, 2);
    return 0;
}
