// One value edit in a Parameterization grid of 100 rows of 100 values (the value written, the grid
// refilled and the history state pushed) against filling a plain QTableWidget with the same
// 10,000 texts: the ratio is what the dialog's bookkeeping costs over the table itself.
#include "checks/ChecksClasses.h"
#include "datacentre/DatacentreClasses.h"
#include "dialogs/InPlaceEditors.h"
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
#include "studies/CmdParameter.h"
#include "studies/ParametrizationCenter.h"
#include "studies/StudiesClasses.h"
#include "studies/ui/ParametrizationDlg.h"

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

// Compares an edit made through the real dialog, driven by the same calls for every iteration,
// with refilling a bare table. The edit case builds its own document with one block and one row of
// values per definition, opens the dialog on it and types a new number into one cell again and
// again. Building the document and opening the dialog stay outside the timed loop, as does
// formatting the texts for the plain table. The main function sets up Qt, the classes and the
// facade before either case runs.
constexpr int kRows = 100;
constexpr int kValues = 100;

QString CellText(int row, int k)
{
    // Four significant digits are kept: row 0 with k = 5 gives "5.001", while k = 99 gives 99.001
    // and so "99".
    return QString::asprintf("%.4g", 0.001 * (row + 1) + k);
}

void BM_PlainTable(benchmark::State& state)
{
    QStringList texts;
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kValues; ++k)
            texts << CellText(r, k);
    // Value k sits in column 3 + k, the place where the edit case looks for it in the dialog's
    // grid; the three columns before the values and the one after them stay empty.
    QTableWidget table(0, 3 + kValues + 1);
    for (auto _ : state) {
        // Dropping to zero rows deletes the items of the previous iteration, which the table owns,
        // so each pass fills an empty table and also pays for clearing the last one.
        table.setRowCount(0);
        table.setRowCount(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kValues; ++k)
                table.setItem(r, 3 + k, new QTableWidgetItem(texts[r * kValues + k]));
        benchmark::DoNotOptimize(table.item(0, 3));
    }
}

void BM_ValueEdit(benchmark::State& state)
{
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    CGroupObj* interior = doc.GetPackage()->GetInterior();
    auto& study = *dynamic_cast<CParametrizationCenter*>(doc.GetParametrizationCenter());
    for (int r = 0; r < kRows; ++r) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetName(QStringLiteral("Block%1").arg(r));
        interior->AddChild(block);
        COptCaseInstance* row = study.InsertDefinition(-1);
        row->SetObject(block.Get());
        row->SetParamType(kParamPower);
        // The same formula as CellText, here as a number rather than a text.
        for (int k = 0; k < kValues; ++k)
            row->GetParameter()->AddValue(0.001 * (r + 1) + k);
    }
    {
        // The inner scope destroys the dialog before the document it refers to is deactivated and
        // destroyed.
        CParametrizationDlg dialog(doc, nullptr);
        dialog.CreateWindowModeless();
        int edit = 0;
        for (auto _ : state) {
            // A cell in the middle of the grid: column 53 holds the value with k = 50.
            dialog.GetGrid()->SetCurrentCell(50, 3 + 50);
            dialog.BeginCellEdit(nullptr);
            // The editor is fetched anew after each BeginCellEdit. The cast is not tested, so the
            // cell must open a text box.
            auto* box = dynamic_cast<CInPlaceTextBox*>(dialog.Table().GetEditor());
            // The counter goes up with each pass, so no edit writes the same text as the one
            // before.
            box->setText(QString::number(++edit));
            box->EndEdit(CInPlaceTextBox::kEscape + 1); // Enter
            benchmark::DoNotOptimize(dialog.GetGrid()->GetTextMatrix(50, 53));
        }
        // The grid has one row more than there are definitions, hence 101. Checked after the loop
        // so that it costs no measured time.
        if (dialog.GetGrid()->GetRows() != kRows + 1)
            state.SkipWithError("the grid does not show the rows it should");
        dialog.OnCancel();
    }
    // The facade must not keep a pointer to the local document, which is destroyed on return.
    CDocFacade::SetActive(nullptr);
}

BENCHMARK(BM_PlainTable)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ValueEdit)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("filling a plain QTableWidget with the same texts");
    fx::bench::UseOffscreenPlatformUnlessSet();
    // Declared before the facade and the reporter, so it outlives both, and it must exist before
    // any widget is created.
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    RegisterUiClasses();
    CTestAppFacade facade; // a temporary program folder: no installed file is read or written
    facade.GetUnitsTable()->LoadDefaults();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    if (const double ratio = reporter.Ratio("BM_ValueEdit", "BM_PlainTable"); ratio > 0) {
        std::printf("\nOne value edit in a Parameterization grid of %d rows x %d values (value, refresh, history): "
                    "%.2f ms against %.2f ms\n",
                    kRows, kValues, reporter.Time("BM_ValueEdit"), reporter.Time("BM_PlainTable"));
        fx::bench::PrintGoal("one value edit", "filling a plain table with the same texts", ratio, 3);
    }
    return 0;
}
