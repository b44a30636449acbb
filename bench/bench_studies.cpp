// The parametric study's case map: BuildCases of 10^5 combinations (five rows of ten values, each
// list with a repeated value, so duplicates are found and named around), against a plain odometer
// expansion of the same lists into vectors of values in the same run.
#include "checks/ChecksClasses.h"
#include "datacentre/DatacentreClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "studies/ParametrizationCenter.h"
#include "studies/StudiesClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace fx::bench;

namespace {

// Expands the same value lists twice, once through the study of a real document and once with bare
// vectors, so the ratio shows what the study adds per combination. One function supplies the
// values to both sides, which keeps the lists identical. The document scene is built on first use,
// outside the timed loop, and needs the classes that main registers beforehand. The summary reads
// the case count from that same scene.
constexpr int kRows = 5;
constexpr int kValues = 10;

// Row r takes r*100 + (v mod 9): the last value repeats the first.
double ValueAt(int row, int index)
{
    // Index 9 wraps to 0, so row 2 holds 200 to 208 and then 200 again. Five such rows give 10^5 =
    // 100,000 combinations, of which 9^5 = 59,049 differ.
    return row * 100.0 + index % (kValues - 1);
}

struct TStudyScene
{
    TStudyScene()
    {
        // The document is made the active one before it is initialised and filled.
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetSize(0.1, 0.1, 0.1);
        doc.GetPackage()->GetInterior()->AddChild(block);
        // All five rows refer to the same block and differ in the parameter they vary, one type
        // per row.
        const int32_t types[kRows] = {kParamPositionX, kParamPositionY, kParamPositionZ, kParamPower, kParamSizeX};
        for (int r = 0; r < kRows; ++r) {
            COptCaseInstance* row = Study().InsertDefinition(-1);
            row->SetObject(block.Get());
            row->SetParamType(types[r]);
            for (int v = 0; v < kValues; ++v)
                row->GetParameter()->AddValue(ValueAt(r, v));
        }
    }
    // The cast result is not tested, so the document's centre must exist and be of this type.
    CParametrizationCenter& Study() { return *dynamic_cast<CParametrizationCenter*>(doc.GetParametrizationCenter()); }
    CFernixDoc doc;
};

TStudyScene& Scene()
{
    static TStudyScene scene;
    return scene;
}

void BM_BuildCases(benchmark::State& state)
{
    CParametrizationCenter& study = Scene().Study();
    for (auto _ : state) {
        if (!study.BuildCases()) {
            state.SkipWithError("the rows were refused");
            break;
        }
        benchmark::DoNotOptimize(study.GetCaseCount());
    }
    // Taken after the loop, so the counter shows the result of the last build.
    state.counters["cases"] = study.GetCaseCount();
}

// The same combinations, in the same order, as bare vectors of values.
void BM_PlainOdometer(benchmark::State& state)
{
    std::vector<std::vector<double>> lists(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int v = 0; v < kValues; ++v)
            lists[size_t(r)].push_back(ValueAt(r, v));
    for (auto _ : state) {
        std::vector<std::vector<double>> cases;
        std::vector<size_t> counters(kRows, 0);
        size_t total = 1;
        for (const auto& list : lists)
            total *= list.size();
        // The total, 10 * 10 * 10 * 10 * 10, is known in advance, so the outer vector never
        // regrows inside the loop.
        cases.reserve(total);
        for (size_t k = 0; k < total; ++k) {
            std::vector<double> values(kRows);
            for (size_t r = 0; r < size_t(kRows); ++r)
                values[r] = lists[r][counters[r]];
            cases.push_back(std::move(values));
            // Advances the counters like an odometer, last row fastest: 0,0,0,3,9 becomes
            // 0,0,0,4,0. The test comes before the decrement, so the unsigned index runs from 4
            // down to 0 without wrapping. After the last combination all counters are back at 0,
            // and the outer count ends the loop.
            for (size_t r = kRows; r-- > 0;) {
                if (++counters[r] < lists[r].size())
                    break;
                counters[r] = 0;
            }
        }
        benchmark::DoNotOptimize(cases.data());
    }
}

BENCHMARK(BM_PlainOdometer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCases)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a plain odometer expansion of the same lists into vectors of values");
    GetAppFacade(); // outlives every node: they announce their end through it
    RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    // Without a positive ratio the summary is skipped, so Scene() is not built merely to be
    // printed.
    if (const double ratio = reporter.Ratio("BM_BuildCases", "BM_PlainOdometer"); ratio > 0) {
        std::printf("\nBuildCases of %d combinations (%d cases after duplicates): %.2f ms against %.2f ms\n", 100000,
                    Scene().Study().GetCaseCount(), reporter.Time("BM_BuildCases"), reporter.Time("BM_PlainOdometer"));
        fx::bench::PrintGoal("BuildCases", "a plain odometer expansion into vectors", ratio, 3);
    }
    return 0;
}
