// Writing all solver inputs of the grid benchmark's board of 2,000 parts and of a room of 1,000
// racks (grids and elements built before the timing) against a raw fwrite of the same number of
// bytes in the same run, and against fwrite, fsync and rename of the same files, as the safe save
// writes them.
#include "bench/GridScenes.h"
#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/RatioReporter.h"

#include "solver/SolverInputFiles.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using fx::bench::TScene;
using TSceneOf = TScene& (*)();

TScene& Racks1000()
{
    return fx::bench::Racks(1000);
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The bytes of every file written into the folder.
int64_t FolderBytes(const QString& folder)
{
    int64_t bytes = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// Each case starts on a disk that is not still writing back an earlier case's files, which would
// slow the synced writes of whichever case came second.
void SettleTheDisk()
{
    ::sync();
}

std::map<std::string, int64_t>& WrittenBytes()
{
    static std::map<std::string, int64_t> bytes;
    return bytes;
}

// The size of each file written, for the synced baseline.
std::map<std::string, std::vector<int64_t>>& WrittenFiles()
{
    static std::map<std::string, std::vector<int64_t>> files;
    return files;
}

void BM_WriteInputs(benchmark::State& state, TSceneOf of, std::string name)
{
    TScene& scene = of();
    scene.doc->GetGridPipeline().GetSolverElements(); // untimed: grids and elements
    const QString folder = QDir(Folder().path()).filePath(QString::fromStdString(name));
    QDir().mkpath(folder);
    const TSolverInputPaths paths = TSolverInputPaths::InFolder(folder);
    SettleTheDisk();
    for (auto _ : state) {
        QString error;
        if (!WriteSolverInputFiles(*scene.doc, paths, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    WrittenBytes()[name] = FolderBytes(folder);
    std::vector<int64_t>& sizes = WrittenFiles()[name];
    sizes.clear();
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        sizes.push_back(it.fileInfo().size());
    }
}

void BM_RawWrite(benchmark::State& state, std::string name)
{
    const int64_t bytes = WrittenBytes()[name];
    const std::vector<char> data(static_cast<size_t>(bytes), 'x');
    const std::string path = QDir(Folder().path()).filePath(QStringLiteral("raw.dat")).toStdString();
    SettleTheDisk();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            state.SkipWithError("the raw file could not be created");
        else {
            std::fwrite(data.data(), 1, data.size(), file);
            std::fclose(file);
        }
    }
}

// What the safe save adds to a raw write, file by file: the bytes reach the disk before the file
// is renamed into place. Shows how much of the inputs' time is the disk's.
void BM_RawWriteSynced(benchmark::State& state, std::string name)
{
    const std::vector<int64_t>& sizes = WrittenFiles()[name];
    int64_t largest = 0;
    for (const int64_t size : sizes)
        largest = std::max(largest, size);
    const std::vector<char> data(static_cast<size_t>(largest), 'x');
    const std::string path = QDir(Folder().path()).filePath(QStringLiteral("synced.dat")).toStdString();
    const std::string temporary = path + ".new";
    SettleTheDisk();
    for (auto _ : state) {
        for (const int64_t size : sizes) {
            FILE* file = std::fopen(temporary.c_str(), "wb");
            if (!file) {
                state.SkipWithError("the synced file could not be created");
                return;
            }
            std::fwrite(data.data(), 1, static_cast<size_t>(size), file);
            std::fflush(file);
            ::fsync(fileno(file));
            std::fclose(file);
            std::rename(temporary.c_str(), path.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a raw fwrite of the same number of bytes (and fwrite, fsync and rename of the same files)");
    GetAppFacade();
    fx::bench::RegisterClassesThroughSolver();
    const std::pair<const char*, TSceneOf> scenes[] = {{"board", &fx::bench::Board}, {"racks1000", &Racks1000}};
    for (const auto& [name, of] : scenes) {
        benchmark::RegisterBenchmark((std::string("BM_WriteInputs/") + name).c_str(), BM_WriteInputs, of, std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_RawWrite/") + name).c_str(), BM_RawWrite, std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_RawWriteSynced/") + name).c_str(), BM_RawWriteSynced,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    std::printf("\nAll solver inputs as a multiple of a raw fwrite of the same bytes:\n");
    for (const auto& [name, of] : scenes) {
        const std::string n = name;
        const double write = reporter.Time("BM_WriteInputs/" + n);
        std::printf("%-10s %12lld bytes %10.2f ms %10.1f x fwrite, %6.1f x fwrite, fsync and rename of the same files\n",
                    name, static_cast<long long>(WrittenBytes()[n]), write,
                    reporter.Ratio("BM_WriteInputs/" + n, "BM_RawWrite/" + n),
                    reporter.Ratio("BM_WriteInputs/" + n, "BM_RawWriteSynced/" + n));
        fx::bench::PrintGoal(("solver inputs of " + n).c_str(), "a raw fwrite of the same bytes",
                             reporter.Ratio("BM_WriteInputs/" + n, "BM_RawWrite/" + n), 10);
    }
    return 0;
}
