// Refilling the study dialog's case list with 10,000 cases (five parameters, two objectives and one
// constraint each: headers, unit conversions, number formats, icons, item data) against filling a
// bare QTreeWidget with the same texts: the ratio is what the page's own work costs over the list.
#include "checks/ChecksClasses.h"
#include "datacentre/DatacentreClasses.h"
#include "dialogs/UiClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"
#include "studies/StudiesClasses.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/OptCenterTaskPage.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <cstdio>

namespace {

constexpr int kCases = 10000;
constexpr int kParameters = 5;
constexpr int kObjectives = 2;
constexpr int kConstraints = 1;
// Two columns besides the case's own figures, so 2 + 5 + 2 + 1 = 10. BM_BareTree copies this many
// texts per row, and BM_FillCaseList fails its run if the page shows another number.
constexpr int kColumns = 2 + kParameters + kObjectives + kConstraints;

// The order matters: MakeStudy gives the entry at index 4, the active flag, only 0 or 1, and the
// others continuous values.
const int32_t kTypes[kParameters] = {kParamPositionX, kParamPositionY, kParamPositionZ, kParamPower, kParamActive};

CFernixDoc* g_doc = nullptr;
// Set by main once the case map page is open and before the benchmarks run; both of them reach the
// list through it.
COptCenterDlg* g_dialog = nullptr;

// A study of kCases solved cases on five blocks.
void MakeStudy(CFernixDoc& doc)
{
    CGroupObj* interior = doc.GetPackage()->GetInterior();
    // These raw pointers are used after each block's RefPtr has gone out of scope, so they rely on
    // the interior keeping its children alive.
    CNodeObj* blocks[kParameters] = {};
    for (int b = 0; b < kParameters; ++b) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetName(QStringLiteral("Block%1").arg(b));
        interior->AddChild(block);
        blocks[b] = block.Get();
    }
    COptCenter& study = *dynamic_cast<COptCenter*>(doc.GetOptCenter());
    for (int i = 0; i < kCases; ++i) {
        auto optCase = std::make_unique<COptCenterCase>();
        optCase->SetDefaultName(i);
        optCase->state = kCaseSolved;
        for (int p = 0; p < kParameters; ++p) {
            auto part = std::make_unique<COptCenterCasePart>();
            part->object = blocks[p];
            part->paramType = kTypes[p];
            // The flag alternates with the case number. The others repeat every 97 cases, offset
            // by their index: case 100 has 100 % 97 = 3, so parameter 2 gets 2.003.
            part->value = p == 4 ? double(i % 2) : 0.001 * (i % 97) + p;
            optCase->caseParts.push_back(std::move(part));
        }
        for (int o = 0; o < kObjectives; ++o) {
            auto part = std::make_unique<COptCenterFuncPart>();
            part->object = blocks[o];
            part->kind = o == 0 ? kObjFuncMaxTemperature : kObjFuncMaxPressure;
            // Results rise with the case: case 250 gets 302.5 for the first objective and 303.5
            // for the second.
            part->result = 300.0 + 0.01 * i + o;
            optCase->funcParts.push_back(std::move(part));
        }
        auto constraint = std::make_unique<COptCenterConstraintPart>();
        constraint->object = blocks[0];
        constraint->kind = kConstraintMaxTemperature;
        constraint->value = 310.0 + 0.001 * i;
        optCase->constraintParts.push_back(std::move(constraint));
        // The study takes over the case here; the unique_ptr no longer frees it.
        study.AddCase(optCase.release());
    }
    study.SetMapStale(0);
}

// Takes its headers and texts from the dialog's own list, which must already hold kCases rows
// because topLevelItem returns null past the end. Opening the page in main fills it.
void BM_BareTree(benchmark::State& state)
{
    // The same texts, made once: the bare list only takes them.
    COptCenterTaskPage& page = g_dialog->GetTaskPage();
    QTreeWidget* shown = page.GetList();
    QStringList titles;
    for (int c = 0; c < kColumns; ++c)
        titles << shown->headerItem()->text(c);
    std::vector<QStringList> rows(kCases);
    for (int r = 0; r < kCases; ++r)
        for (int c = 0; c < kColumns; ++c)
            rows[size_t(r)] << shown->topLevelItem(r)->text(c);
    QTreeWidget tree;
    tree.resize(800, 400);
    tree.show();
    for (auto _ : state) {
        // Repainting is held back until the items are in. From the second pass on, clear also
        // deletes the previous pass's items, so that cost is part of the time.
        tree.setUpdatesEnabled(false);
        tree.clear();
        tree.setColumnCount(kColumns);
        tree.setHeaderLabels(titles);
        QList<QTreeWidgetItem*> items;
        items.reserve(kCases);
        for (const QStringList& texts : rows)
            items.push_back(new QTreeWidgetItem(texts));
        // The items are built without a parent and handed over in one call, so the tree takes them
        // as one insertion instead of 10,000; it owns them from here.
        tree.addTopLevelItems(items);
        tree.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(tree.topLevelItem(kCases - 1));
    }
}

void BM_FillCaseList(benchmark::State& state)
{
    COptCenterTaskPage& page = g_dialog->GetTaskPage();
    for (auto _ : state) {
        page.FillCaseList();
        benchmark::DoNotOptimize(page.GetList()->topLevelItem(kCases - 1));
    }
    // Checked after the loop, outside the timing, so that a fill that left out rows or columns is
    // reported as an error and not as a fast result.
    if (page.GetList()->topLevelItemCount() != kCases || page.GetList()->columnCount() != kColumns)
        state.SkipWithError("the list does not show the cases it should");
}

BENCHMARK(BM_BareTree)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FillCaseList)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("filling a bare QTreeWidget with the same texts");
    // The platform has to be chosen before QApplication is constructed, and QApplication has to
    // exist before any widget.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    InstallStudiesServices();
    RegisterUiClasses();
    CTestAppFacade facade; // a temporary program folder: no installed file is read or written
    facade.GetUnitsTable()->LoadDefaults();
    {
        CFernixDoc doc;
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // The cases go in before the dialog opens, so the page has them to list when it becomes
        // active.
        MakeStudy(doc);
        g_doc = &doc;
        auto* dialog = new COptCenterDlg(doc, nullptr, nullptr);
        if (!dialog->CreateModeless() || !dialog->SetActivePage(COptCenterDlg::kCaseMapPage)) {
            std::fprintf(stderr, "the study dialog did not open\n");
            return 1;
        }
        g_dialog = dialog;
        fx::bench::RatioReporter reporter;
        fx::bench::RunBenchmarks(argc, argv, reporter);
        if (const double ratio = reporter.Ratio("BM_FillCaseList", "BM_BareTree"); ratio > 0) {
            std::printf("\nRefilling the case list of %d cases (%d parameters, %d objectives, %d constraint): %.2f ms "
                        "against %.2f ms\n",
                        kCases, kParameters, kObjectives, kConstraints, reporter.Time("BM_FillCaseList"),
                        reporter.Time("BM_BareTree"));
            fx::bench::PrintGoal("case list refill", "filling a bare QTreeWidget with the same texts", ratio, 2);
        }
        // The dialog was built on doc, so it goes first; then the active document is reset, and
        // doc itself ends with this block.
        delete dialog;
        CDocFacade::SetActive(nullptr);
    }
    return 0;
}
