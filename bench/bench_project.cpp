// Saves and opens projects of 10^4 and 10^5 components through the document, and prints each
// figure as a ratio to a raw fwrite/fread of the same byte count measured in the same run, once
// plain and once with freed memory kept.
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/ModelClasses.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/MemoryKept.h"
#include "bench/RatioReporter.h"
#include "bench/StoredObjects.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The directory that all files of the run go to. main sets it before the benchmarks start, since
// every path is built from it.
QString g_dir;

QString ProjectPath(int64_t components)
{
    return g_dir + QStringLiteral("/project-%1.hqd").arg(components);
}

// Keeps one document for each size, so the costly building is done once and shared by all
// benchmarks and by both passes. Being global, the map would outlive the facade in main, which is
// why main empties it.
std::map<int64_t, std::unique_ptr<CFernixDoc>> g_projects;

// A new project with that many solid blocks in the room, saved once so the readers have a file.
CFernixDoc& Project(int64_t components)
{
    // A reference to the slot in the map, empty on the first request for this size. Adding other
    // sizes does not move the entries of a std::map, and the document itself is on the heap, so
    // references handed out earlier stay valid.
    std::unique_ptr<CFernixDoc>& doc = g_projects[components];
    if (!doc) {
        doc = std::make_unique<CFernixDoc>();
        doc->InitNewDocument();
        CInteriorObj* interior = doc->GetPackageRoot()->AsPackageObj()->GetInterior();
        for (int64_t i = 0; i < components; ++i) {
            fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 0);
            // The names run from Block-0 upwards, so each block stores a different string in the
            // file.
            block->SetName(QStringLiteral("Block-%1").arg(i));
            interior->AddChild(block);
        }
        doc->SaveToFile(ProjectPath(components));
    }
    return *doc;
}

// Asks for the project first, because that is what writes the file whose size is read here. The
// raw benchmarks take their byte count from this as well.
int64_t ProjectBytes(int64_t components)
{
    Project(components);
    return QFileInfo(ProjectPath(components)).size();
}

void BM_SaveProject(benchmark::State& state)
{
    CFernixDoc& doc = Project(state.range(0));
    // Saves go to a file of their own, so the project file that the readers open is not rewritten
    // while it serves as input.
    const QString path = g_dir + QStringLiteral("/save.hqd");
    for (auto _ : state)
        if (!doc.SaveToFile(path))
            state.SkipWithError("save failed");
    // The size comes from the project's own file, written from the same document, and not from
    // save.hqd.
    state.SetBytesProcessed(state.iterations() * ProjectBytes(state.range(0)));
}

void BM_OpenProject(benchmark::State& state)
{
    const QString path = ProjectPath(state.range(0));
    // Called for its side effect: it makes sure the file exists before the timing starts.
    Project(state.range(0));
    for (auto _ : state) {
        // The document lives for one iteration, so its destruction counts towards the open. The
        // floor below frees its objects too, which keeps the two comparable.
        CFernixDoc doc;
        if (!doc.LoadFromFile(path))
            state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(state.iterations() * ProjectBytes(state.range(0)));
}

// The floor of an open: the project's objects made as the archive makes them, nothing read, and
// freed, as the open's loop frees each document.
void BM_MakeProjectObjects(benchmark::State& state)
{
    // The list of classes is gathered before the loop, so walking the project is not part of the
    // floor.
    const std::vector<const CRuntimeClass*> classes = fx::bench::StoredObjectClasses(Project(state.range(0)));
    for (auto _ : state)
        fx::bench::MakeAndFreeObjects(classes);
    state.counters["objects"] = static_cast<double>(classes.size());
}

void BM_RawFwrite(benchmark::State& state)
{
    // Filled before the timing starts, with as many bytes as the project file has; the content
    // does not matter to the copy.
    const std::vector<char> bytes(static_cast<size_t>(ProjectBytes(state.range(0))), 'x');
    const QByteArray path = (g_dir + QStringLiteral("/raw.bin")).toLocal8Bit();
    for (auto _ : state) {
        // Opening and closing are inside the timing, as a save has to do both. Nothing forces the
        // data to the disk, so this mostly measures handing the bytes to the operating system.
        FILE* f = std::fopen(path.constData(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void BM_RawFread(benchmark::State& state)
{
    const QByteArray path = ProjectPath(state.range(0)).toLocal8Bit();
    // One buffer serves all iterations, so the loop allocates no memory for the contents.
    std::vector<char> into(static_cast<size_t>(ProjectBytes(state.range(0))));
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        benchmark::DoNotOptimize(std::fread(into.data(), 1, into.size(), f));
        std::fclose(f);
    }
}

BENCHMARK(BM_RawFwrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFread)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeProjectObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a raw fwrite (save) or fread (open) of the same byte count; making and freeing the "
        "project's objects as the archive makes them, nothing read");
    QCoreApplication qt(argc, argv);
    QTemporaryDir dir;
    // Without a temporary directory there is nowhere to save, so the program stops before anything
    // is registered.
    if (!dir.isValid())
        return 1;
    // The directory object lives until main returns and then removes the files, so the path is
    // good for the whole run.
    g_dir = dir.path();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    CAppFacade app;
    CAppFacadeScope scope(&app);

    fx::bench::RatioReporter plain, kept;
    fx::bench::RunPlainAndMemoryKept(argc, argv, plain, kept);

    std::printf("\nTime as a multiple of a raw fwrite/fread of the same byte count, plain and with freed memory kept:\n");
    // Puts the size behind both names, as the library does for a benchmark with an argument:
    // "BM_SaveProject" and 10000 become "BM_SaveProject/10000".
    const auto ratio = [&](const char* name, const char* baseline, int64_t n, const fx::bench::RatioReporter& of) {
        const std::string suffix = "/" + std::to_string(n);
        return of.Ratio(name + suffix, baseline + suffix);
    };
    for (const int64_t n : {int64_t(10000), int64_t(100000)}) {
        for (const auto& [name, baseline] : {std::pair{"BM_SaveProject", "BM_RawFwrite"}, {"BM_OpenProject", "BM_RawFread"}}) {
            // The same pair is looked up in both passes, and the row is printed if at least one of
            // them has a ratio.
            const double p = ratio(name, baseline, n, plain), k = ratio(name, baseline, n, kept);
            if (p > 0 || k > 0)
                std::printf("%7lld components, %9lld bytes: %-12s %8.1f x plain %8.1f x memory kept (%s)\n",
                            static_cast<long long>(n), static_cast<long long>(ProjectBytes(n)), name + 3, p, k,
                            baseline + 3);
        }
    }
    for (const int64_t n : {int64_t(10000), int64_t(100000)}) {
        const std::string what = "open of " + std::to_string(n) + " components, memory kept";
        // An open is held against the cost of its objects alone, with a goal of 2: if making and
        // freeing them takes 50 ms, the open may take 100 ms.
        fx::bench::PrintGoal(what.c_str(), "making and freeing the same objects",
                             ratio("BM_OpenProject", "BM_MakeProjectObjects", n, kept), 2);
    }
    // A save creates no project objects to compare with, so it is held against the raw write, with
    // a goal of 5 for the larger project.
    fx::bench::PrintGoal("save of 100000 components, memory kept", "a raw fwrite",
                         ratio("BM_SaveProject", "BM_RawFwrite", 100000, kept), 5);
    g_projects.clear(); // while the facade they registered with still exists
    return 0;
}
