// Painting the convergence monitor's curve views with long histories against a bare QPainter
// polyline of the same points into an image of the same size: the ratio is what the views cost
// over drawing every point, and below 1 what decimation saves.
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "solver/MonitorData.h"
#include "solver/ui/MonitorProbeView.h"
#include "solver/ui/MonitorView.h"
#include "solver/ui/MonitorWnd.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kIterations = 100000;
// TSteadyHistory writes this many values into an array of five floats, so it must not exceed 5
// unless that array grows with it.
constexpr int kResiduals = 5;
constexpr int kProbes = 8; // six probes of the model and the Min and Max bounds
const QSize kImageSize(1200, 800);

// A made-up residual that falls six decades over the run, each equation 0.3 decades below the one
// before, with a ripple of about 628 iterations. The ripple's factor stays between 0.5 and 1.5, so
// the value is positive and its logarithm can be taken.
double Residual(int equation, int iteration)
{
    return std::pow(10.0, -6.0 * iteration / kIterations - 0.3 * equation) * (1.0 + 0.5 * std::sin(iteration * 0.01));
}

// The baseline: every point of every line, a pen of its own each, into an image of the view's size.
void PaintPolylines(benchmark::State& state, const std::vector<std::vector<QPointF>>& lines, int hueStep)
{
    // One image serves all rounds; the fill at the start of each round wipes the previous drawing,
    // as a view has to paint its background too.
    QImage image(kImageSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (size_t l = 0; l < lines.size(); ++l) {
            // The hue must stay below 360: five lines at steps of 60 end at 240, eight at steps of
            // 40 end at 280.
            painter.setPen(QPen(QColor::fromHsv(int(l) * hueStep, 255, 200), 1));
            painter.drawPolyline(lines[l].data(), int(lines[l].size()));
        }
        // Ends the painting before the image's bits are read, so that the drawing is complete and
        // its whole cost is inside the round.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A view painted whole into an image of its size.
void PaintView(benchmark::State& state, QWidget* view)
{
    // The view gets the image's size before timing, so layout work caused by the resize call
    // itself is not counted and both sides fill the same number of pixels.
    view->resize(kImageSize);
    QImage image(kImageSize, QImage::Format_RGB32);
    for (auto _ : state) {
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The open document with a steady history of 10^5 iterations of five residuals.
struct TSteadyHistory
{
    TSteadyHistory()
    {
        // The document is made the active one before it is initialised and stays so for this
        // object's life; BM_SteadyView relies on that, since its window takes its data from the
        // active document.
        previous = CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        CSolverSettings& settings = *doc.GetSolverSettings();
        settings.m_nRunKind = CSolverSettings::kRunSteady;
        settings.m_nMaxIterations = kIterations;
        settings.m_dConvergencePrecision = 1e-7;
        doc.GetGlobalSettings()->m_bFlow = 1;
        doc.GetGlobalSettings()->m_bHeatTransfer = 1;
        auto* data = dynamic_cast<CMonitorData*>(doc.GetMonitorData());
        // Records go in between StartRun and EndRun, numbered from 1 to kIterations.
        data->StartRun(&doc);
        for (int i = 1; i <= kIterations; ++i) {
            float values[5];
            for (int e = 0; e < kResiduals; ++e)
                values[e] = float(Residual(e, i));
            // No probe values go with these records, hence the null pointer and the count of 0.
            data->AddRecord(i, values, nullptr, 0);
        }
        data->EndRun();
    }
    ~TSteadyHistory()
    {
        // The contents are deleted while the document is still active, and the former one is
        // restored before the member doc is destroyed, so the facade is not left pointing at a
        // dead document.
        doc.DeleteContents();
        CDocFacade::SetActive(previous);
    }
    CFernixDoc doc;
    CDocFacade* previous = nullptr;
};

TSteadyHistory* g_steady = nullptr;

void BM_SteadyPolyline(benchmark::State& state)
{
    // The same points the view draws, mapped once onto the image.
    std::vector<std::vector<QPointF>> lines(kResiduals);
    // x runs from 60 to 1170 and y from 30 to 750 for 7.5 decades: a residual of 1e-3 lands at 30
    // + 720 * 3 / 7.5 = 318. The lowest value possible, 10^-7.2 times 0.5, is at about 7.5
    // decades, so the curves end at the lower edge.
    for (int e = 0; e < kResiduals; ++e)
        for (int i = 1; i <= kIterations; ++i)
            lines[e].emplace_back(60 + (kImageSize.width() - 90) * double(i) / kIterations,
                                  30 + (kImageSize.height() - 80) * (-std::log10(Residual(e, i)) / 7.5));
    PaintPolylines(state, lines, 60);
}

void BM_SteadyView(benchmark::State& state)
{
    CMonitorWnd window;
    // On failure the benchmark is marked as skipped and returns before its loop, so no time is
    // taken from a window without the view.
    if (!window.SwitchView(kMonitorSteadyView, -1)) {
        state.SkipWithError("no steady view");
        return;
    }
    PaintView(state, window.GetView());
}

// Values lie between 299.5 and 324.5: probes start 2 apart, each rises by 10 over the run, and a
// ripple of 0.5 is shifted from probe to probe. BM_ProbePolyline's scale from 299 to 325 is chosen
// to hold them all.
double ProbeValue(int probe, int record)
{
    return 300.0 + 2.0 * probe + 10.0 * record / kIterations + 0.5 * std::sin(record * 0.003 + probe);
}

// A document open for a scope.
struct TOpenDocument
{
    // SetActive hands back the document that was active before, which the destructor puts back, so
    // these scopes can be nested.
    explicit TOpenDocument(CDocFacade* doc) : previous(CDocFacade::SetActive(doc)) {}
    ~TOpenDocument() { CDocFacade::SetActive(previous); }
    CDocFacade* previous;
};

// A document with a steady history of 10^5 records of eight probes' temperatures.
struct TProbeHistory
{
    TProbeHistory()
    {
        // Active only while the history is being built; afterwards the steady document is the
        // active one again, which lets both histories exist side by side.
        const TOpenDocument open(&doc);
        doc.InitNewDocument();
        CSolverSettings& settings = *doc.GetSolverSettings();
        settings.m_nRunKind = CSolverSettings::kRunSteady;
        settings.m_nMaxIterations = kIterations;
        // Two fewer objects than curves, because the last two of the kProbes curves are the Min
        // and Max bounds and have no object in the model.
        for (int p = 0; p < kProbes - 2; ++p) {
            fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, 1);
            probe->SetName(QStringLiteral("P%1").arg(p + 1));
            auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
            props->SetLineColour(0x3F * uint32_t(p + 1));
            props->SetLineStyle(CProps_MPO::kLineSolid);
            doc.GetPackageRoot()->AsPackageObj()->GetInterior()->AddChild(probe);
        }
        doc.ResetModelData(); // the probes went in without the edit protocol
        auto* data = dynamic_cast<CMonitorData*>(doc.GetMonitorData());
        data->StartRun(&doc);
        // Three floats per curve, of which only the first is filled and the other two stay 0.
        // Curve 7 has its value at index 21 of 24.
        std::vector<float> values(3 * kProbes);
        const float residuals[5] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
        for (int i = 1; i <= kIterations; ++i) {
            for (int p = 0; p < kProbes; ++p)
                values[3 * p] = float(ProbeValue(p, i));
            // The count passed is that of floats, 24, not that of curves.
            data->AddRecord(i, residuals, values.data(), int32_t(values.size()));
        }
        data->EndRun();
    }
    ~TProbeHistory()
    {
        // The document is opened again for the deletion; the guard restores the other one before
        // the member doc is destroyed.
        const TOpenDocument open(&doc);
        doc.DeleteContents();
    }
    CFernixDoc doc;
};

// Set by main for the length of RunBenchmarks. BM_ProbeView uses it without a null check, so it
// must be set before that benchmark runs.
TProbeHistory* g_probes = nullptr;

void BM_ProbePolyline(benchmark::State& state)
{
    std::vector<std::vector<QPointF>> lines(kProbes);
    // The same mapping as for the residuals but linear and with a left margin of 85: a value of
    // 312 is halfway from 299 to 325 and lands at y = 30 + 720 * 0.5 = 390.
    for (int p = 0; p < kProbes; ++p)
        for (int i = 1; i <= kIterations; ++i)
            lines[p].emplace_back(85 + (kImageSize.width() - 115) * double(i) / kIterations,
                                  30 + (kImageSize.height() - 80) * (1.0 - (ProbeValue(p, i) - 299.0) / 26.0));
    PaintPolylines(state, lines, 40);
}

void BM_ProbeView(benchmark::State& state)
{
    // The window binds to the open document's data.
    const TOpenDocument open(&g_probes->doc);
    // Declared after the guard, so the window is destroyed first, while the document it is bound
    // to is still the active one.
    CMonitorWnd window;
    if (!window.SwitchView(kMonitorProbeView, 0)) {
        state.SkipWithError("no probe view");
        return;
    }
    auto* view = dynamic_cast<CMonitorProbeView*>(window.GetView());
    // With another number of curves the view would draw other points than the baseline and the
    // ratio would mean nothing. A view of another type gives null and is caught here too.
    if (!view || view->GetProbeCount() != kProbes) {
        state.SkipWithError("the probe view does not list the eight probes");
        return;
    }
    PaintView(state, view);
}

// Each benchmark runs for at least a second to steady its mean, and reports in milliseconds, the
// unit main prints.
BENCHMARK(BM_SteadyPolyline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SteadyView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ProbePolyline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ProbeView)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a bare QPainter polyline of the same points into an image of the same size");
    // Has to come before the QApplication, which picks its platform plugin when it is constructed.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CTestAppFacade facade; // a temporary program folder: no installed file is read or written
    facade.GetUnitsTable()->LoadDefaults();
    {
        // This scope ends before main does, so both documents are gone while the facade and the
        // application still exist.
        TSteadyHistory steady;
        g_steady = &steady;
        fx::bench::RatioReporter reporter;
        {
            // The probe document lives in a scope of its own inside the steady one: it is
            // destroyed as soon as the benchmarks are done, with the steady document still there
            // to be made active again. The reporter is outside that scope because its times are
            // read afterwards.
            TProbeHistory probes;
            g_probes = &probes;
            fx::bench::RunBenchmarks(argc, argv, reporter);
            g_probes = nullptr;
        }
        g_steady = nullptr;
        const double plain = reporter.Time("BM_SteadyPolyline");
        const double view = reporter.Time("BM_SteadyView");
        // A comparison is printed only when both of its benchmarks gave a time, so a filtered run
        // leaves it out instead of dividing by zero.
        if (plain > 0 && view > 0)
        {
            std::printf("\nSteady view of %d iterations x %d residuals: %.2f ms; a bare polyline of the same %d points:"
                        " %.2f ms\n",
                        kIterations, kResiduals, view, kResiduals * kIterations, plain);
            // The goal asks the view to take no more than half the polyline's time: 10 ms against
            // 40 ms would be a ratio of 0.25.
            fx::bench::PrintGoal("steady view", "a bare polyline of the same points", view / plain, 0.5);
        }
        const double probePlain = reporter.Time("BM_ProbePolyline");
        const double probeView = reporter.Time("BM_ProbeView");
        if (probePlain > 0 && probeView > 0)
        {
            std::printf("Probe view of %d records x %d probes: %.2f ms; a bare polyline of the same %d points: %.2f ms\n",
                        kIterations, kProbes, probeView, kProbes * kIterations, probePlain);
            fx::bench::PrintGoal("probe view", "a bare polyline of the same points", probeView / probePlain, 0.5);
        }
    }
    return 0;
}
