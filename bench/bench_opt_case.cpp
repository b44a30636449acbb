// One case of an optimisation study on a model of 10^4 components, counted as its share of a whole
// parametric case map (the map's end included: the restored model's final rebuild and the
// listeners' one look at it, its checks and grid), against one plain SaveToFile of the same model
// in the same run, a steady-state save: the model unchanged and its grid current, so the save only
// writes. A case's own work: the value applied, the model data rebuilt, the case file saved (its
// grid brought up to date first), the model restored with its model data marked for a rebuild at
// their next read. A map of one case pays the whole end alone.
#include "checks/ChecksClasses.h"
#include "datacentre/DatacentreClasses.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/StudiesClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <cstdio>

using namespace fx::bench;

namespace {

constexpr int kComponents = 10000;
constexpr int kMapCases = 8;

// The parameter's values, one case each.
void SetValues(CCmdParameter& parameter, int count)
{
    while (parameter.GetValueCount() > 0)
        parameter.RemoveValueAt(parameter.GetValueCount() - 1);
    for (int i = 0; i < count; ++i)
        parameter.AddValue(0.5 + 0.01 * i);
}

struct TCaseScene
{
    TCaseScene()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        CGroupObj* interior = doc.GetPackage()->GetInterior();
        for (int i = 0; i < kComponents; ++i) {
            fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
            block->SetSize(0.001, 0.001, 0.001);
            NodeFrame frame;
            frame.translation = {0.002 * (i % 100), 0.002 * (i / 100), 0.0};
            block->SetFrame(frame);
            interior->AddChild(block);
            if (i == 0)
                first = block.Get();
        }
        doc.SetPathName(dir.filePath("Board.hqd"));
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName("X");
        p->SetQuantity(9);
        SetValues(*p, kMapCases);
        dynamic_cast<CCmdParametersLib*>(doc.GetCmdParametersLib())->Insert(p.Get(), nullptr, false);
        COptCaseInstance* row = Study().InsertCaseInstance(-1, nullptr);
        row->SetObject(first);
        row->SetParamType(kParamPositionX);
        row->SetParameter(p.Get());
        // The model as the user leaves it: the tree announced and its grid current.
        doc.NotifyUpdate(nullptr, kHintTreeStructure, 0, nullptr);
        doc.GetGridPipeline().GetSolverGrid(false);
    }
    COptCenter& Study() { return *dynamic_cast<COptCenter*>(doc.GetOptCenter()); }
    QTemporaryDir dir;
    CFernixDoc doc;
    CCompObj* first = nullptr;
};

TCaseScene& Scene()
{
    static TCaseScene scene;
    return scene;
}

void BuildMap(benchmark::State& state, int cases)
{
    COptCenter& study = Scene().Study();
    CCmdParameter* parameter = study.GetCaseInstance(0)->GetParameter();
    for (auto _ : state) {
        state.PauseTiming();
        SetValues(*parameter, cases);
        state.ResumeTiming();
        study.ClearCases(); // no question about results to erase
        study.BuildCaseMap();
        if (study.GetCaseCount() != cases) {
            state.SkipWithError("the cases were not made");
            break;
        }
    }
    state.counters["cases"] = cases;
}

void BM_OneCase(benchmark::State& state) { BuildMap(state, 1); }
void BM_MapOfCases(benchmark::State& state) { BuildMap(state, kMapCases); }

void BM_PlainSave(benchmark::State& state)
{
    const QString path = Scene().dir.filePath("plain.hqd");
    for (auto _ : state)
        if (!Scene().doc.SaveToFile(path)) {
            state.SkipWithError("the save failed");
            break;
        }
}

// The floor of a case: the model's whole grid generated again, as a moved component makes it,
// then one plain save.
void BM_GridAndPlainSave(benchmark::State& state)
{
    const QString path = Scene().dir.filePath("plain.hqd");
    IGridPipeline& grid = Scene().doc.GetGridPipeline();
    for (auto _ : state) {
        grid.InvalidateAll();
        if (!grid.GetSolverGrid(true) || !Scene().doc.SaveToFile(path)) {
            state.SkipWithError("the grid or the save failed");
            break;
        }
    }
}

BENCHMARK(BM_PlainSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAndPlainSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapOfCases)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("the model's whole grid generated again plus one plain SaveToFile (the goal's floor); "
                              "one plain SaveToFile of the unchanged model, its grid current; a case is its share "
                              "of the whole map, the final rebuild included");
    GetAppFacade(); // outlives every node: they announce their end through it
    RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    InstallStudiesServices();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double perCase = reporter.Time("BM_MapOfCases") / kMapCases;
    if (perCase > 0)
        std::printf("\nOne study case on %d components, in a map of %d cases: %.2f ms; a map of one case, with the "
                    "map's end: %.2f ms; the whole grid and a plain save: %.2f ms; a plain save alone: %.2f ms\n",
                    kComponents, kMapCases, perCase, reporter.Time("BM_OneCase"), reporter.Time("BM_GridAndPlainSave"),
                    reporter.Time("BM_PlainSave"));
    fx::bench::PrintGoal("one case in a map of 8", "its grid generation plus a plain save",
                         reporter.Ratio("BM_MapOfCases", "BM_GridAndPlainSave") / kMapCases, 1.3);
    if (perCase > 0)
        std::printf("one case in a map of 8 / a plain save %.2f x\n",
                    reporter.Ratio("BM_MapOfCases", "BM_PlainSave") / kMapCases);
    return 0;
}
