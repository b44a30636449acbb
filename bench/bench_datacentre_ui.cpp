// One heat-load edit in the servers grid of the rack dialog on a rack of 48 items, typed into the
// cell's in-place editor and ended with Enter (the item's rules, the grid's refill of its 240
// cells and colours, the totals), against setting the same 240 cell texts in a plain
// QTableWidget in the same run: the ratio is what the page adds to filling a table.
#include "datacentre/DatacentreClasses.h"
#include "datacentre/Rack.h"
#include "datacentre/RackLayout.h"
#include "datacentre/ui/RackDlg.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/ParametricClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

#include <cstdio>
#include <vector>

namespace {

using Servers = CPropPanelRackServers;

constexpr int kItems = 48;
constexpr int kEditedRow = 22; // a server's row, near the middle
constexpr double kItemHeight = 0.04; // m: 48 of them fill a 1.9812 m rack but for 4 cm

// Servers with given flows, every fourth a blanking panel.
void FillRack(CRackLayout& layout)
{
    layout.Items.RemoveAll();
    for (int i = 0; i < kItems; ++i) {
        RackItem& item = layout.Items.AppendDefault();
        item.Height = kItemHeight;
        if (i % 4 == 3) {
            item.Type = RackItem::kBlankingPanel;
            continue;
        }
        item.HeatLoad = 400 + 10 * i;
        item.FlowRate = 0.03;
        item.FlowGiven = 1;
        item.TemperatureRise = item.HeatLoad / (item.FlowRate * CCoolMdlLayout::kAirHeatPerFlow);
    }
}

void BM_RackHeatLoadEdit(benchmark::State& state)
{
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    fx::RefPtr<CRack> rack(new CRack);
    FillRack(*rack->LayoutForWriteAs<CRackLayout>());
    doc.GetPackage()->GetInterior()->AddChild(rack);
    rack->Rebuild();
    {
        CRackDlg dialog(rack.Get(), &doc, nullptr);
        if (!dialog.CreateWindowModeless()) {
            state.SkipWithError("the dialog did not open");
            return;
        }
        // What the page does for the edit, not the toolkit's painting of it.
        dialog.hide();
        Servers& page = dialog.GetServersPage();
        CGridCtrl* grid = page.GetGrid();
        const CUnitsTable& units = *GetAppFacade().GetUnitsTable();
        const QString heats[] = {FormatNumber(units.FromSI(CUnitsTable::qPower, 1000)),
                                 FormatNumber(units.FromSI(CUnitsTable::qPower, 1200))};
        int i = 0;
        for (auto _ : state) {
            grid->SetCurrentCell(kEditedRow, Servers::kColHeat);
            page.BeginCellEdit(&heats[i ^= 1]);
            QTest::keyClick(page.GetTextEditor(), Qt::Key_Return);
            // What the event loop does next: the widgets' requests and the editor's deletion.
            // Left queued, they would make every later post and deletion search a longer queue.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (page.GetItems().GetCount() != kItems ||
            page.GetItems()[kEditedRow - 1].HeatLoad != units.ToSI(CUnitsTable::qPower, heats[i].toDouble()))
            state.SkipWithError("the edit did not reach the item");
        dialog.DestroyWindow();
    }
    doc.DeleteContents();
    CDocFacade::SetActive(nullptr);
}

// The same 240 texts, each changed, set into a plain table of the same shape.
void BM_PlainTableTexts(benchmark::State& state)
{
    QTableWidget table(kItems, Servers::kColumnCount);
    std::vector<QString> texts[2];
    for (int set = 0; set < 2; ++set)
        for (int row = 0; row < kItems; ++row)
            for (int col = 0; col < Servers::kColumnCount; ++col)
                texts[set].push_back(QString::number(1000 * set + 10 * row + col, 'g', 6));
    for (int row = 0; row < kItems; ++row)
        for (int col = 0; col < Servers::kColumnCount; ++col)
            table.setItem(row, col, new QTableWidgetItem);
    int set = 0;
    for (auto _ : state) {
        set ^= 1;
        size_t k = 0;
        for (int row = 0; row < kItems; ++row)
            for (int col = 0; col < Servers::kColumnCount; ++col)
                table.item(row, col)->setText(texts[set][k++]);
        QCoreApplication::sendPostedEvents();
    }
}

BENCHMARK(BM_PlainTableTexts)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RackHeatLoadEdit)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("setting the same 240 cell texts in a plain QTableWidget");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    RegisterParametricClasses();
    RegisterDatacentreClasses();
    InstallDatacentreServices();
    CTestAppFacade facade;
    facade.GetUnitsTable()->LoadDefaults();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_RackHeatLoadEdit", "BM_PlainTableTexts");
    if (ratio > 0) {
        std::printf("\none heat-load edit in the servers grid of %d items: %.1f us; %d cell texts in a plain table: "
                    "%.1f us; ratio %.2f\n",
                    kItems, reporter.Time("BM_RackHeatLoadEdit"), kItems * Servers::kColumnCount,
                    reporter.Time("BM_PlainTableTexts"), ratio);
        fx::bench::PrintGoal("one heat-load edit", "filling a plain table with the same cell texts", ratio, 2);
    }
    return 0;
}
