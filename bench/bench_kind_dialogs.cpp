// One keystroke in the solid-block dialog's x conductivity with "Isotropic" checked and 10^4
// solids in the open materials library (the change, the y and z copies, the caption refresh with
// its material match) against one material match on the same values alone: the ratio is what the
// dialog adds to the search the caption cannot do without.
#include "dialogs/kinds/KindDialogs.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/materials/MaterialObj.h"
#include "model/materials/MaterialsContainer.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cstdio>

namespace {

constexpr int kLibrarySolids = 10000;

// The facade with a materials library of many solids, none of them near the values typed.
class CLibraryFacade : public CTestAppFacade
{
public:
    CLibraryFacade()
    {
        for (int i = 0; i < kLibrarySolids; ++i) {
            auto solid = std::make_unique<CMaterialSolid>();
            const QString name = QStringLiteral("Solid %1").arg(i);
            solid->Init(&name, 1000.0 + i, 1000.0 + i, 1000.0 + i, 5000.0 + i, 100.0 + i, kCategoryOthers);
            m_library.Add(std::move(solid));
        }
    }
    const CMaterialsContainer* GetMaterialsLibraryContainer() const override { return &m_library; }

private:
    CMaterialsContainer m_library;
};

void BM_MaterialMatch(benchmark::State& state)
{
    double k = 16.0;
    for (auto _ : state) {
        k = k == 16.0 ? 17.0 : 16.0;
        benchmark::DoNotOptimize(FindMatchingMaterialName(1, k, k, k, 3420, 920, GetAppFacade().GetMaterialsLibraryContainer()));
    }
}

void BM_ConductivityKeystroke(benchmark::State& state)
{
    CFernixDoc doc;
    doc.InitNewDocument();
    CProps_SBL props;
    props.SetThermalModel(kThermalConjugate);
    props.SetConductivity(16, 16, 16);
    props.SetDensity(3420);
    props.SetSpecificHeat(920);
    CPropDlgSBL dialog(&props, nullptr, &doc, nullptr);
    if (!dialog.CreateWindowModeless()) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    // What the dialog does for the keystroke, not the toolkit's painting of it.
    dialog.hide();
    CPropPanelHeatTransfer* panel = dialog.GetConjugatePanel();
    auto* x = panel->GetDlgItemAs<QLineEdit>(CPropPanelHeatTransfer::kConductivityX);
    const QString texts[] = {QStringLiteral("16"), QStringLiteral("17")};
    int i = 0;
    for (auto _ : state) {
        x->setText(texts[i ^= 1]);                            // the keystroke and the y and z copies
        QCoreApplication::sendPostedEvents();                 // (no posted work of its own)
        QCoreApplication::processEvents(QEventLoop::AllEvents); // the caption refresh it asked for
    }
    if (dialog.IsCaptionRefreshPending() ||
        panel->GetDlgItemText(CPropPanelHeatTransfer::kConductivityZ) != x->text())
        state.SkipWithError("the keystroke did not reach the copies and the caption");
}

BENCHMARK(BM_MaterialMatch)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ConductivityKeystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("one material match of the same values against 10^4 library solids");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CLibraryFacade facade;
    facade.GetUnitsTable()->LoadDefaults();
    RegisterKindDialogs();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double match = reporter.Time("BM_MaterialMatch");
    const double keystroke = reporter.Time("BM_ConductivityKeystroke");
    if (match <= 0 || keystroke <= 0)
        return 0;
    std::printf("\none keystroke in x with Isotropic (the change, y and z, the caption): %.3f ms; one material"
                " match alone: %.3f ms; ratio %.2f\n",
                keystroke, match, keystroke / match);
    fx::bench::PrintGoal("one keystroke in the conductivity", "one material match", keystroke / match, 1.5);
    return 0;
}
