// Filling the output-time list of the Solver Settings sheet with 10^4 times (ten distributions of
// 1,000 times each, then a refill after a change of the time unit) against filling a plain QTableWidget
// with the same 10^4 texts: the ratio is what the list's bookkeeping (merging, sorting, removing
// repeats, formatting in the display unit) costs over the table itself.
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "solver/ui/SSTransientPanel.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

#include <cstdio>

namespace {

constexpr int kDistributions = 10;
constexpr int kPerDistribution = 1000;

void BM_PlainTable(benchmark::State& state)
{
    QStringList texts;
    for (int i = 0; i < kDistributions * kPerDistribution; ++i)
        texts << QString::asprintf("%g", 0.5 + i);
    QTableWidget table(0, 1);
    for (auto _ : state) {
        table.setRowCount(0);
        table.setRowCount(static_cast<int>(texts.size()) + 1);
        for (int row = 0; row < texts.size(); ++row)
            table.setItem(row, 0, new QTableWidgetItem(texts[row]));
        table.setItem(static_cast<int>(texts.size()), 0, new QTableWidgetItem(QString()));
        benchmark::DoNotOptimize(table.item(0, 0));
    }
}

void BM_OutputTimes(benchmark::State& state)
{
    CFernixDoc doc;
    doc.InitNewDocument();
    CDialogBase owner(0);
    owner.CreateWindowModeless();
    CSSPage_Transient panel(doc, nullptr, false);
    panel.LoadFromModel();
    panel.CreatePanel(CSSPage_Transient::kTemplateId, &owner);
    SetRadioGroupIndex(&panel, CSSPage_Transient::kMaxMode, CSSPage_Transient::kModeCount);
    panel.SetDlgItemText(CSSPage_Transient::kStepSize, QStringLiteral("1"));
    panel.SetDlgItemText(CSSPage_Transient::kCount, QString::number(kPerDistribution - 1));
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    for (auto _ : state) {
        panel.OnCmdMsg(CSSPage_Transient::kRemoveAll, 0);
        for (int d = 0; d < kDistributions; ++d) {
            panel.SetDlgItemText(CSSPage_Transient::kMin, QString::number(0.5 + d * kPerDistribution));
            panel.OnAddDistribution();
        }
        // The refill follows a change of the time unit, so every row is written again.
        units->GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(units->GetQuantity(CUnitsTable::qTime)->GetCurrentIndex() == 0 ? 2 : 0);
        panel.RefreshUnits();
        benchmark::DoNotOptimize(panel.GetOutputTimes().GetCount());
    }
    if (panel.GetOutputTimes().GetCount() != kDistributions * kPerDistribution)
        state.SkipWithError("the list does not hold the times it should");
}

BENCHMARK(BM_PlainTable)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OutputTimes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "filling a plain QTableWidget with the same texts");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CTestAppFacade facade; // a temporary program folder: no installed file is read or written
    facade.GetUnitsTable()->LoadDefaults();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double plain = reporter.Time("BM_PlainTable");
    const double list = reporter.Time("BM_OutputTimes");
    if (plain <= 0 || list <= 0)
        return 0;
    std::printf("\n%d output times filled in (%d distributions and a refill): %.2f ms; a plain table filled with"
                " the same texts: %.2f ms\n",
                kDistributions * kPerDistribution, kDistributions, list, plain);
    fx::bench::PrintGoal("output-time list filled", "a plain table filled with the same texts", list / plain, 3);
    return 0;
}
