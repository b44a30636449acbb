// Two figures of the model check and the report, each against a baseline of the same run:
// - a check run (RunChecks) over the grid benchmarks' scenes, against building the same
//   preprocessed model (CPreprocModelData::Build) anew;
// - the HTML report of 10^4 components, against a raw fwrite of the same bytes (and, for what the
//   disk costs, against fwrite with fsync and rename, as the safe save writes).
#include "checks/CheckedModelData.h"
#include "checks/ChecksClasses.h"
#include "checks/ProjectReport.h"
#include "datacentre/DatacentreClasses.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "foundation/AppFacade.h"
#include "grid/GridAndElements.h"
#include "model/tree/GroupObj.h"

#include "bench/GridScenes.h"
#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <string>

using namespace fx::bench;

namespace {

using TSceneOf = TScene& (*)();
TScene& Racks200() { return Racks(200); }
TScene& Racks2000() { return Racks(2000); }

const std::pair<const char*, TSceneOf> kScenes[] = {
    {"board", &Board}, {"racks200", &Racks200}, {"racks2000", &Racks2000}};

void BM_ModelBuild(benchmark::State& state, TSceneOf of)
{
    TScene& scene = of();
    CPreprocModelData model(*scene.doc);
    for (auto _ : state) {
        model.Invalidate();
        model.Build(scene.doc->GetPackageRoot());
        benchmark::DoNotOptimize(model.GetObjectCount());
    }
}

// The check as the document runs it: over its model data, with its grid and elements up to date.
void BM_RunChecks(benchmark::State& state, TSceneOf of)
{
    TScene& scene = of();
    auto& data = dynamic_cast<CCheckedModelData&>(scene.doc->GetModelData());
    scene.Pipeline().GetSolverElements(); // the power comparison reads them; built once, as the document keeps them
    if (data.GetObjectCount() < 100 || !data.GetStore()) {
        state.SkipWithError("the scene's model was not built: the checks would have nothing to do");
        return;
    }
    for (auto _ : state)
        data.RunChecks(true);
}

struct TReportCase
{
    QTemporaryDir dir;
    QByteArray bytes;
};

// The report of 10^4 racks, written once to know its bytes.
TReportCase& ReportCase()
{
    static TReportCase report = [] {
        TReportCase r;
        CFernixDoc& doc = *Racks(10000).doc;
        doc.GetProjectSettings()->GetReportFileSettings()->m_bAllItems = 1;
        CProjectReport(doc).Write(r.dir.filePath("report.htm"), 0);
        QFile file(r.dir.filePath("report.htm"));
        if (file.open(QIODevice::ReadOnly))
            r.bytes = file.readAll();
        return r;
    }();
    return report;
}

void BM_WriteHtmlReport(benchmark::State& state)
{
    TReportCase& r = ReportCase();
    CFernixDoc& doc = *Racks(10000).doc;
    const QString path = r.dir.filePath("report.htm");
    for (auto _ : state)
        CProjectReport(doc).Write(path, 0);
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}

void BM_FwriteSameBytes(benchmark::State& state)
{
    TReportCase& r = ReportCase();
    const QByteArray path = QFile::encodeName(r.dir.filePath("raw.htm"));
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "wb");
        if (!file) {
            state.SkipWithError("cannot write the raw copy");
            break;
        }
        std::fwrite(r.bytes.constData(), 1, static_cast<size_t>(r.bytes.size()), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}

// What the safe-save helper adds to a raw write: the bytes reach the disk before the file is renamed
// into place. Shows how much of the report's time is the disk's.
void BM_FwriteSyncedSameBytes(benchmark::State& state)
{
    TReportCase& r = ReportCase();
    const QByteArray path = QFile::encodeName(r.dir.filePath("synced.htm"));
    const QByteArray temporary = path + ".new";
    for (auto _ : state) {
        FILE* file = std::fopen(temporary.constData(), "wb");
        if (!file) {
            state.SkipWithError("cannot write the raw copy");
            break;
        }
        std::fwrite(r.bytes.constData(), 1, static_cast<size_t>(r.bytes.size()), file);
        std::fflush(file);
        ::fsync(fileno(file));
        std::fclose(file);
        std::rename(temporary.constData(), path.constData());
    }
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}

void RegisterSceneBenchmarks()
{
    for (const auto& [name, of] : kScenes) {
        const std::string n = name;
        benchmark::RegisterBenchmark(("BM_ModelBuild/" + n).c_str(), BM_ModelBuild, of)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RunChecks/" + n).c_str(), BM_RunChecks, of)->Unit(benchmark::kMillisecond);
    }
}

BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSyncedSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteHtmlReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "the check run by building the same preprocessed model anew; the HTML report by a raw fwrite of its bytes");
    GetAppFacade(); // outlives every node: they announce their end through it
    fx::bench::RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    RegisterSceneBenchmarks();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    std::printf("\nThe check run against building the same model:\n");
    for (const auto& [name, of] : kScenes) {
        const std::string build = std::string("BM_ModelBuild/") + name, check = std::string("BM_RunChecks/") + name;
        if (const double ratio = reporter.Ratio(check, build); ratio > 0) {
            std::printf("  %-12s %10.2f ms against %10.2f ms\n", name, reporter.Time(check), reporter.Time(build));
            fx::bench::PrintGoal(("model check of " + std::string(name)).c_str(), "building the same model", ratio, 3);
        }
    }
    if (const double ratio = reporter.Ratio("BM_WriteHtmlReport", "BM_FwriteSameBytes"); ratio > 0)
    {
        std::printf("\nThe HTML report of 10000 components (%.1f MB): %.2f ms against %.2f ms\n",
                    ReportCase().bytes.size() / 1e6, reporter.Time("BM_WriteHtmlReport"),
                    reporter.Time("BM_FwriteSameBytes"));
        fx::bench::PrintGoal("HTML report of 10000 components", "a raw fwrite of its bytes", ratio, 10);
    }
    if (const double ratio = reporter.Ratio("BM_WriteHtmlReport", "BM_FwriteSyncedSameBytes"); ratio > 0)
        std::printf("  against fwrite, fsync and rename, as the safe save does: %.2f ms, %.2f x\n",
                    reporter.Time("BM_FwriteSyncedSameBytes"), ratio);
    return 0;
}
