// Two figures of the model check and the report, each against a baseline of the same run:
// - a check run (RunChecks) over rooms of 10^3 blocks, against building their preprocessed model
//   (CPreprocModelData::Build) anew;
// - the HTML report of 10^4 components, against a raw fwrite of the same bytes.
#include "checks/CheckedModelData.h"
#include "checks/ChecksClasses.h"
#include "checks/ProjectReport.h"
#include "datacentre/DatacentreClasses.h"
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/PlatformClasses.h"
#include "solver/SolverClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A room of n solid blocks on a regular lattice, each with a gap to its neighbours.
std::unique_ptr<CFernixDoc> MakeRoom(int n)
{
    auto doc = std::make_unique<CFernixDoc>();
    GetAppFacade().SetDefaultRoomSize({10, 10, 10});
    CDocFacade::SetActive(doc.get());
    doc->InitNewDocument();
    CGroupObj* interior = doc->GetPackage()->GetInterior();
    int side = 1;
    while (side * side * side < n)
        ++side;
    const double pitch = 10.0 / side;
    for (int i = 0; i < n; ++i) {
        fx::RefPtr<CCompObj> comp = CreateCompObj(0, 1);
        comp->SetName(QStringLiteral("Block %1").arg(i));
        comp->SetSize(0.6 * pitch, 0.6 * pitch, 0.6 * pitch);
        NodeFrame frame;
        frame.translation = {(i % side + 0.2) * pitch, (i / side % side + 0.2) * pitch, (i / side / side + 0.2) * pitch};
        comp->SetFrame(frame);
        interior->AddChild(comp.Get());
    }
    doc->ResetModelData();
    doc->GetModelData();
    return doc;
}

CFernixDoc& CheckedRoom()
{
    static std::unique_ptr<CFernixDoc> doc = MakeRoom(1000);
    return *doc;
}

void BM_BuildModelData(benchmark::State& state)
{
    CFernixDoc& doc = CheckedRoom();
    for (auto _ : state) {
        doc.ResetModelData();
        doc.GetModelData();
    }
}

void BM_RunChecks(benchmark::State& state)
{
    CFernixDoc& doc = CheckedRoom();
    auto& data = dynamic_cast<CCheckedModelData&>(doc.GetModelData());
    for (auto _ : state)
        data.RunChecks(true);
}

struct TReportCase
{
    std::unique_ptr<CFernixDoc> doc;
    QTemporaryDir dir;
    QByteArray bytes;
};

TReportCase& ReportCase()
{
    static TReportCase report = [] {
        TReportCase r;
        r.doc = MakeRoom(10000);
        CReportFileSettings* settings = r.doc->GetProjectSettings()->GetReportFileSettings();
        settings->m_nSections = 0x01 | 0x02; // the objects, no grid
        CProjectReport(*r.doc).Write(r.dir.filePath("report.htm"), 0);
        QFile file(r.dir.filePath("report.htm"));
        file.open(QIODevice::ReadOnly);
        r.bytes = file.readAll();
        return r;
    }();
    return report;
}

void BM_WriteHtmlReport(benchmark::State& state)
{
    TReportCase& r = ReportCase();
    const QString path = r.dir.filePath("report.htm");
    for (auto _ : state)
        CProjectReport(*r.doc).Write(path, 0);
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}

void BM_FwriteSameBytes(benchmark::State& state)
{
    TReportCase& r = ReportCase();
    const QByteArray path = QFile::encodeName(r.dir.filePath("raw.htm"));
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "wb");
        std::fwrite(r.bytes.constData(), 1, static_cast<size_t>(r.bytes.size()), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}

BENCHMARK(BM_BuildModelData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteHtmlReport)->Unit(benchmark::kMillisecond);

void PrintRatio(const fx::bench::RatioReporter& reporter, const char* what, const char* measured, const char* base)
{
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(base);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
        return;
    std::printf("%s: %.2f ms against %.2f ms: %.2f x\n", what, m->second, b->second, m->second / b->second);
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo();
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterSolverClasses();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    benchmark::Initialize(&argc, argv);
    fx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    PrintRatio(reporter, "Check run of 1000 blocks against building their model", "BM_RunChecks", "BM_BuildModelData");
    PrintRatio(reporter, "HTML report of 10000 components against fwrite of its bytes", "BM_WriteHtmlReport",
               "BM_FwriteSameBytes");
    return 0;
}
