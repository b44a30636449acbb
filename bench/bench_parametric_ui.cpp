// One Apply of the pin heat sink's dialog on a sink of 100 x 100 pins (the exchange of its pages,
// the checks, the fits on a scratch clone and on the layout, the rebuild, the notification)
// against CParametricObj::Rebuild of the same layout in the same run: the ratio is what the
// dialog adds to the rebuild it cannot do without. The same for one Apply of the components
// array dialog on a 100 x 100 x 1 array.
#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "model/tree/PackageObj.h"
#include "model/tree/ContainerObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricClasses.h"
#include "parametric/ui/CompArrayDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "parametric/ui/ParametricUi.h"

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

// Used both for the pins along each side of the sink and for the elements along the first two axes
// of the array, so each object has 10^4 repeated parts. The texts printed in main name 100 by
// hand.
constexpr int kSide = 100;

// Prepares a sink in place, so the plain rebuild and the dialog benchmark work on the same layout.
// The type of fins is chosen before the defaults are loaded, and the changes to the layout come
// after both, as a later reset could undo them.
void MakeLarge(CHeatSinkPinsObj& sink)
{
    sink.SetFinType(CHeatSinkPinsLayout::kPins);
    sink.ResetToDefaults(nullptr);
    CHeatSinkPinsLayout& layout = *sink.LayoutForWriteAs<CHeatSinkPinsLayout>();
    layout.compact = 0;
    layout.numberWidthwise = layout.numberLengthwise = kSide;
    // The base grows with the number of pins, 100 pitches along each side, so that the grid has
    // room for all of them.
    layout.baseWidth = layout.baseLength = kSide * layout.pitchWidthwise;
    sink.Rebuild();
}

void BM_Rebuild(benchmark::State& state)
{
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    MakeLarge(*sink);
    for (auto _ : state)
        sink->Rebuild();
    // Looked at once after the timing: with fewer than two children there is no group of pins
    // beside the base, and the time would not stand for the intended work.
    if (sink->GetChildCount() < 2)
        state.SkipWithError("the sink built no pins");
}

void BM_PinDialogApply(benchmark::State& state)
{
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    // The sink is built on its own and joins the document's interior only afterwards, before the
    // dialog opens on it.
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    MakeLarge(*sink);
    doc.GetPackage()->GetInterior()->AddChild(sink);
    {
        // The inner block ends the dialog's life before the document's contents are deleted, since
        // the dialog was given pointers to both the sink and the document.
        CPinFinHeatSinkDlg dialog(sink.Get(), &doc, nullptr);
        if (!dialog.CreateWindowModeless()) {
            state.SkipWithError("the dialog did not open");
            return;
        }
        // What the dialog does for the Apply, not the toolkit's painting of it.
        dialog.hide();
        auto* height = dialog.GetFinsPanel().GetDlgItemAs<QLineEdit>(CPropPanelHeatSinkFins::kHeight);
        // The second text is the first with one more digit, as "0.5" and "0.51". Both are fixed
        // before the loop, so the height alternates between two values instead of growing.
        const QString texts[] = {height->text(), height->text() + QStringLiteral("1")};
        int i = 0;
        for (auto _ : state) {
            // Flipping the index first makes the opening pass use the changed text, and every
            // later pass differs from the one before, so no Apply meets an unchanged height.
            height->setText(texts[i ^= 1]);
            dialog.OnApply();
        }
        // One check after the loop covers the outcome of the Applies; a refused one would have
        // been timed without the rebuild that the ratio is about.
        if (!dialog.IsApplied())
            state.SkipWithError("the Apply was refused");
    }
    // The contents go while the document is still the active one; only then is the active pointer
    // cleared, before the local document itself is destroyed.
    doc.DeleteContents();
    CDocFacade::SetActive(nullptr);
}

// The components array of 100 x 100 x 1 blocks.
void MakeLargeArray(CCompArrayObj& array)
{
    array.ResetToDefaults(nullptr);
    CCompArrayLayout& layout = *array.LayoutForWriteAs<CCompArrayLayout>();
    // 100 x 100 x 1 gives 10,000 elements, the count that BM_ArrayRebuild checks.
    layout.lattice.count[0] = layout.lattice.count[1] = kSide;
    layout.lattice.count[2] = 1;
    array.Rebuild();
}

void BM_ArrayRebuild(benchmark::State& state)
{
    auto array = fx::MakeRef<CCompArrayObj>();
    MakeLargeArray(*array);
    for (auto _ : state)
        array->Rebuild();
    // The elements are direct children of the array, so the count has to be exactly 100 * 100 =
    // 10,000; the sink can only be checked for a minimum, because its pins sit inside a group.
    if (array->GetChildCount() != kSide * kSide)
        state.SkipWithError("the array built the wrong number of elements");
}

void BM_ArrayDialogApply(benchmark::State& state)
{
    CFernixDoc doc;
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    auto array = fx::MakeRef<CCompArrayObj>();
    MakeLargeArray(*array);
    doc.GetPackage()->GetInterior()->AddChild(array);
    {
        CCompArrayDlg dialog(array.Get(), &doc, nullptr);
        if (!dialog.CreateWindowModeless()) {
            state.SkipWithError("the dialog did not open");
            return;
        }
        // Hidden for the same reason as the pin dialog, so that painting stays out of the time.
        dialog.hide();
        auto* pitch = dialog.GetDlgItemAs<QLineEdit>(CArrayDlgBase::kPitchX);
        const QString texts[] = {pitch->text(), pitch->text() + QStringLiteral("1")};
        int i = 0;
        for (auto _ : state) {
            // The pitch alternates between its original text and the one with an added digit, so
            // each Apply has a changed array to rebuild.
            pitch->setText(texts[i ^= 1]);
            dialog.OnApply();
        }
        if (!dialog.IsApplied())
            state.SkipWithError("the Apply was refused");
    }
    doc.DeleteContents();
    CDocFacade::SetActive(nullptr);
}

// At least one second of running for each benchmark, so that the times which are divided in main
// are averages over several iterations where one takes well under a second.
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PinDialogApply)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ArrayRebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ArrayDialogApply)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("CParametricObj::Rebuild of the same 100 x 100 pin sink");
    // Has to come before the QApplication, which loads the platform plugin in its constructor.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    RegisterParametricClasses();
    CTestAppFacade facade;
    // The units are loaded into the facade's table before the benchmarks open dialogs with edits
    // for dimensions.
    facade.GetUnitsTable()->LoadDefaults();
    RegisterParametricUi();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double rebuild = reporter.Time("BM_Rebuild");
    const double apply = reporter.Time("BM_PinDialogApply");
    if (rebuild > 0 && apply > 0) {
        std::printf("\none Apply of the pin dialog: %.3f ms; one rebuild alone: %.3f ms; ratio %.2f\n", apply,
                    rebuild, apply / rebuild);
        fx::bench::PrintGoal("Apply", "the layout's own rebuild", apply / rebuild, 1.5);
    }
    // Evaluated apart from the pin sink, so one pair of results is still printed when the other
    // has no usable times.
    const double arrayRebuild = reporter.Time("BM_ArrayRebuild");
    const double arrayApply = reporter.Time("BM_ArrayDialogApply");
    if (arrayRebuild > 0 && arrayApply > 0) {
        std::printf("\none Apply of the components array dialog (100 x 100 x 1): %.3f ms; one rebuild alone: %.3f ms; "
                    "ratio %.2f\n",
                    arrayApply, arrayRebuild, arrayApply / arrayRebuild);
        // The same limit as for the pin dialog: an array rebuild of 4 ms allows an Apply of 6 ms.
        fx::bench::PrintGoal("array Apply", "the array's own rebuild", arrayApply / arrayRebuild, 1.5);
    }
    return 0;
}
