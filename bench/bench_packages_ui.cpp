// One Apply of "IC Package" on a full 30 x 30 BGA (the exchange of the BGA pages, the checks, the
// store into the working layout, the comparison, the rebuild, the notification) against
// CParametricObj::Rebuild of the same layout in the same run: the ratio is what the dialog adds
// to the rebuild it cannot do without.
#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/PackagesClasses.h"
#include "packages/ui/ChipObjPropsDlg.h"
#include "packages/ui/ChipPropsTabs_Bga.h"
#include "packages/ui/PackagesUi.h"
#include "parametric/ParametricClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cstdio>

namespace {

// Balls along each side, so the grid holds 30 x 30 = 900. The texts printed in main spell out "30
// x 30" by hand and have to change together with this value.
constexpr int kSide = 30;

// Builds the package both benchmarks measure, so their times refer to the same layout. The chip
// comes back already rebuilt once, so the first timed rebuild works on an existing set of parts.
fx::RefPtr<CChipObj> MakeLargeBga()
{
    auto chip = fx::MakeRef<CChipObj>(kPackageBga);
    auto* layout = dynamic_cast<CChipObjLayout_Bga*>(chip->GetLayoutForWrite());
    // If the layout is of another type, the chip goes back with its settings untouched and without
    // a rebuild.
    if (!layout)
        return chip;
    layout->ballsAlongWidth = layout->ballsAlongLength = kSide;
    layout->ballCount = kSide * kSide;
    // The outermost ball centres are 29 pitches apart and the body is 31 pitches wide, so a
    // centred grid keeps one pitch between the outer centres and each edge.
    layout->width = layout->length = (kSide + 1) * layout->ballPitch;
    chip->Rebuild();
    return chip;
}

void BM_Rebuild(benchmark::State& state)
{
    fx::RefPtr<CChipObj> chip = MakeLargeBga();
    for (auto _ : state)
        chip->Rebuild();
    // Checked once after the loop, outside the timing: a rebuild that left fewer than two children
    // would give a time that means nothing, so the run is marked as failed.
    if (chip->GetChildCount() < 2)
        state.SkipWithError("the package built no parts");
}

void BM_BgaDialogApply(benchmark::State& state)
{
    CFernixDoc doc;
    // The document is made active before it is initialised and stays active until its contents are
    // deleted at the end.
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    fx::RefPtr<CChipObj> chip = MakeLargeBga();
    doc.GetPackage()->GetInterior()->AddChild(chip);
    {
        // The dialog is given bare pointers to the chip and the document. The inner block destroys
        // it before DeleteContents() runs below.
        CChipObjPropsDlg dialog(chip.Get(), &doc, nullptr);
        if (!dialog.CreateWindowModeless()) {
            state.SkipWithError("the dialog did not open");
            return;
        }
        // What the dialog does for the Apply, not the toolkit's painting of it.
        dialog.hide();
        auto* tabs = dynamic_cast<CChipPropsTabs_Bga*>(dialog.GetCurrentTabs());
        auto* thickness = tabs ? tabs->Page(CChipPropsTabs_Bga::kMold)
                                     .GetDlgItemAs<QLineEdit>(CChipPropsTabs_Bga::kMoldThickness)
                               : nullptr;
        if (!thickness) {
            state.SkipWithError("no BGA pages");
            return;
        }
        // Both texts are taken once before the loop, so the value does not grow with each pass:
        // "0.8" would alternate with "0.81".
        const QString texts[] = {thickness->text(), thickness->text() + QStringLiteral("1")};
        int i = 0;
        for (auto _ : state) {
            // The index flips before it is used, so the first pass already writes the second text.
            // Each Apply therefore finds a thickness that differs from the previous one and has a
            // real change to carry through.
            thickness->setText(texts[i ^= 1]);
            dialog.OnApply();
        }
        if (!dialog.IsChanged())
            state.SkipWithError("the Apply was refused");
    }
    doc.DeleteContents();
    CDocFacade::SetActive(nullptr);
}

BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BgaDialogApply)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("CParametricObj::Rebuild of the same 30 x 30 BGA");
    // Qt picks its platform plugin when the QApplication is constructed, so the choice has to be
    // made before the next line.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    RegisterParametricClasses();
    RegisterPackagesClasses();
    CTestAppFacade facade;
    facade.GetUnitsTable()->LoadDefaults();
    RegisterPackagesUi();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double rebuild = reporter.Time("BM_Rebuild");
    const double apply = reporter.Time("BM_BgaDialogApply");
    // Guards the division: unless both times are positive, neither the ratio nor the goal is
    // printed.
    if (rebuild > 0 && apply > 0) {
        std::printf("\none Apply of the BGA pages (30 x 30): %.3f ms; one rebuild alone: %.3f ms; ratio %.2f\n",
                    apply, rebuild, apply / rebuild);
        // The goal is a ratio of 1.5: with a rebuild of 2 ms, an Apply may take 3 ms.
        fx::bench::PrintGoal("Apply", "the layout's own rebuild", apply / rebuild, 1.5);
    }
    return 0;
}
