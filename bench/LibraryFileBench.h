// Saving and loading a library file of several copies of a built-in library, against a raw
// fwrite and fread of the same bytes and against making and freeing the objects of the file: the
// benchmarks
// BM_SaveLibrary, BM_LoadLibrary, BM_FwriteLibraryBytes, BM_FreadLibraryBytes and
// BM_MakeLibraryObjects over one library kind.
#pragma once

#include "bench/RatioReporter.h"
#include "bench/StoredObjects.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace fx::bench {

template <class Library>
struct TLibraryFile
{
    QTemporaryDir dir;
    Library library{QStringLiteral("Bench")};
    QString path;
    QByteArray bytes;

    // copies clones of the standard library under one root, saved once as "Bench.<suffix>".
    TLibraryFile(const Library& standard, int copies, const char* suffix)
    {
        for (int i = 0; i < copies; ++i) {
            std::unique_ptr<CLibTreeNode> copy = standard.Clone();
            if (library.GetFolderPart()->InsertChild(copy.get(), &library))
                copy.release(); // the library owns it now
        }
        path = dir.filePath(QStringLiteral("Bench.") + QLatin1String(suffix));
        library.SaveToFile(&path);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
};

// Registers the four benchmarks over the case (made on first use).
template <class Library>
void RegisterLibraryFileBenchmarks(std::function<TLibraryFile<Library>&()> get)
{
    benchmark::RegisterBenchmark("BM_SaveLibrary", [get](benchmark::State& state) {
        TLibraryFile<Library>& c = get();
        const QString path = c.dir.filePath(QStringLiteral("Saved"));
        for (auto _ : state)
            if (!c.library.SaveToFile(&path)) {
                state.SkipWithError("the library was not saved");
                break;
            }
        state.SetBytesProcessed(state.iterations() * c.bytes.size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FwriteLibraryBytes", [get](benchmark::State& state) {
        TLibraryFile<Library>& c = get();
        const QByteArray path = QFile::encodeName(c.dir.filePath(QStringLiteral("raw")));
        for (auto _ : state) {
            FILE* file = std::fopen(path.constData(), "wb");
            if (!file) {
                state.SkipWithError("cannot write the raw copy");
                break;
            }
            std::fwrite(c.bytes.constData(), 1, static_cast<size_t>(c.bytes.size()), file);
            std::fclose(file);
        }
        state.SetBytesProcessed(state.iterations() * c.bytes.size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadLibrary", [get](benchmark::State& state) {
        TLibraryFile<Library>& c = get();
        for (auto _ : state) {
            auto loaded = std::make_unique<Library>(c.path);
            if (!loaded->LoadFromFile(c.path)) {
                state.SkipWithError("the library was not read");
                break;
            }
            benchmark::DoNotOptimize(loaded->GetChildCount());
            // Freeing the library is its closing, not its reading.
            state.PauseTiming();
            loaded.reset();
            state.ResumeTiming();
        }
        state.SetBytesProcessed(state.iterations() * c.bytes.size());
    })->Unit(benchmark::kMillisecond);
    // The floor of a load: the same objects made as the archive makes them and freed, with nothing
    // read (the load's own freeing is untimed, so this one is too).
    benchmark::RegisterBenchmark("BM_MakeLibraryObjects", [get](benchmark::State& state) {
        TLibraryFile<Library>& c = get();
        const std::vector<const CRuntimeClass*> classes = StoredObjectClasses(c.library);
        for (auto _ : state) {
            std::vector<std::unique_ptr<CObject>> made;
            made.reserve(classes.size());
            for (const CRuntimeClass* cls : classes)
                made.emplace_back(cls->CreateForLoading());
            benchmark::DoNotOptimize(made.data());
            state.PauseTiming();
            made.clear();
            state.ResumeTiming();
        }
        state.counters["objects"] = static_cast<double>(classes.size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FreadLibraryBytes", [get](benchmark::State& state) {
        TLibraryFile<Library>& c = get();
        const QByteArray path = QFile::encodeName(c.path);
        std::vector<char> into(static_cast<size_t>(c.bytes.size()));
        for (auto _ : state) {
            FILE* file = std::fopen(path.constData(), "rb");
            if (!file) {
                state.SkipWithError("cannot read the library");
                break;
            }
            benchmark::DoNotOptimize(std::fread(into.data(), 1, into.size(), file));
            std::fclose(file);
        }
        state.SetBytesProcessed(state.iterations() * c.bytes.size());
    })->Unit(benchmark::kMillisecond);
}

// The goals of the four benchmarks, the plain fread ratio beside them.
inline void PrintLibraryFileGoals(const RatioReporter& reporter)
{
    PrintGoal("library save", "a raw fwrite of its bytes", reporter.Ratio("BM_SaveLibrary", "BM_FwriteLibraryBytes"), 10);
    PrintGoal("library load", "making the same objects", reporter.Ratio("BM_LoadLibrary", "BM_MakeLibraryObjects"), 2);
    if (const double ratio = reporter.Ratio("BM_LoadLibrary", "BM_FreadLibraryBytes"); ratio > 0)
        std::printf("library load / a raw fread of its bytes %.2f x\n", ratio);
}

} // namespace fx::bench
