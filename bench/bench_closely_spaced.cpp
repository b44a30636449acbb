// The Closely Spaced page's Refresh over 10^4 warnings sorted by distance, against filling a
// plain QTreeWidget with the same rows' texts.
#include "checks/ChecksClasses.h"
#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "checks/ui/ModelErrorsCSpcPage.h"
#include "datacentre/DatacentreClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int kWarnings = 10000;

struct TScene
{
    // The warnings are stored before the page exists. The page is then sorted and refreshed, and
    // its texts are copied, so the plain list gets the same rows in the same order.
    TScene()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        CModelErrorSettings* store = GetModelErrorSettings(&doc);
        for (int i = 0; i < kWarnings; ++i) {
            auto* w = new CCloseSpcWarning;
            w->zoneName = QStringLiteral("zone %1").arg(i % 37);
            w->zonePath = QStringLiteral("/Interior/zone %1").arg(i % 37);
            w->axis = i % 3;
            w->line1 = 0.001 * (i % 977);
            // The distance runs from 1e-5 to 1e-2 in scattered order: i = 0 gives 1e-5, i = 1
            // gives 920e-5. As 7919 and 1000 share no factor, each distance occurs once per 1000
            // warnings, so the sort meets unsorted input with ties.
            w->line2 = w->line1 + 1e-5 * (1 + (i * 7919) % 1000);
            store->AddError(w);
        }
        page = std::make_unique<CModelErrorsCSpcPage>(doc, nullptr, 1024, nullptr);
        host.resize(600, 400);
        page->CreatePanel(CModelErrorsCSpcPage::kTemplateId, &host);
        // The sort column is chosen once, and the timed Refresh calls work under it.
        page->OnHeaderClick(CModelErrorsCSpcPage::kColDistance);
        host.show();
        // The texts the plain list is filled with, in the page's order.
        page->Refresh();
        const QTreeWidget* list = page->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < list->columnCount(); ++c)
                row << list->topLevelItem(i)->text(c);
            texts << row;
        }
        plain.setColumnCount(6);
    }
    // The page goes before the host it built its panel in and before the document it refers to.
    ~TScene()
    {
        page.reset();
        CDocFacade::SetActive(nullptr);
    }

    CFernixDoc doc;
    QWidget host;
    std::unique_ptr<CModelErrorsCSpcPage> page;
    QList<QStringList> texts;
    QTreeWidget plain;
};

// The holder starts empty. main fills it once QApplication exists and empties it before returning,
// because widgets must not outlive the application.
std::unique_ptr<TScene>& Scene()
{
    static std::unique_ptr<TScene> scene;
    return scene;
}

void BM_PageRefresh(benchmark::State& state)
{
    for (auto _ : state)
        Scene()->page->Refresh();
}

void BM_PlainTreeFill(benchmark::State& state)
{
    QTreeWidget& plain = Scene()->plain;
    for (auto _ : state) {
        // Deleting the previous rows is timed on purpose with the fill, since a Refresh also
        // starts from a list that is already full.
        plain.clear();
        QList<QTreeWidgetItem*> rows;
        for (const QStringList& row : Scene()->texts)
            rows << new QTreeWidgetItem(row);
        // The tree takes ownership of the items here, and the next clear deletes them.
        plain.addTopLevelItems(rows);
        benchmark::DoNotOptimize(plain.topLevelItemCount());
    }
}

BENCHMARK(BM_PageRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("filling a plain QTreeWidget with the same rows' texts");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    GetAppFacade();
    fx::bench::RegisterClassesThroughSolver();
    RegisterDatacentreClasses();
    RegisterChecksClasses();
    // The scene creates widgets and a document, so it has to follow the application and the class
    // registrations.
    Scene() = std::make_unique<TScene>();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_PageRefresh", "BM_PlainTreeFill");
    std::printf("\n%d warnings sorted by distance: page refresh %.1f ms, plain list %.1f ms; ratio %.2f\n", kWarnings,
                reporter.Time("BM_PageRefresh"), reporter.Time("BM_PlainTreeFill"), ratio);
    fx::bench::PrintGoal("page refresh", "filling a plain tree with the same rows", ratio, 3.0);
    // A static would otherwise be destroyed after app, which is local to main.
    Scene().reset();
    return 0;
}
