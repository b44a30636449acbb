// The plan view's draw list painting 10^4 boxes of 2-30 pixels (fixed seed) into a 1000 x 800
// image, printed as a ratio to a bare fillRect loop over the same device rectangles.
#include "datacentre/DatacentreClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "views/2DView.h"
#include "views/DrawList.h"
#include "views/WorldDC.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>


namespace {

// The width and height serve both as the room's size in metres and as the image's size in pixels,
// which is what lets a zoom of 1.0 fit the whole plan into the image.
constexpr int kBoxes = 10000;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// A room whose front plan maps one metre to about one pixel, and boxes that never overlap in
// depth (so no box cuts another) but overlap freely in the plan.
struct TScene
{
    TScene()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // Boxes are stacked one per metre of depth, the last at 9999, so a depth of kBoxes + 1 =
        // 10001 holds them all.
        doc.GetPackage()->SetSize(kWidth, kHeight, kBoxes + 1.0);
        std::mt19937 random(12345);
        // The offsets stop 30 short of the room's size, the largest box side: x below 970 plus a
        // width below 30 stays under 1000, and y stays under 800 likewise. All three distributions
        // draw from one generator, so an extra draw anywhere changes every later box.
        std::uniform_real_distribution<double> size(2, 30), x(0, kWidth - 30), y(0, kHeight - 30);
        CGroupObj* interior = doc.GetPackage()->GetInterior();
        for (int i = 0; i < kBoxes; ++i)
        {
            fx::RefPtr<CCompObj> comp = CreateCompObj(kKindSBL, kShapeBox);
            // Half a metre deep at steps of one metre leaves a gap of 0.5 between neighbours in
            // depth.
            comp->SetSize(size(random), size(random), 0.5);
            NodeFrame frame;
            frame.translation = {x(random), y(random), double(i)};
            comp->SetFrame(frame);
            interior->AddChild(comp);
        }
        doc.NotifyUpdate(nullptr, 0x200);
        view = std::make_unique<C2DView>(0, false, &doc);
        GetAppFacade().GetAppProfile().misc.rulers = 0;
        view->resize(kWidth, kHeight);
        view->LayoutView();
        view->GetDrawList().Refresh();
        view->UpdateExtent();
        view->GetWorldDC().SetZoom(1.0);
        // Taken last, because the device rectangles depend on the zoom set just before. If the
        // view were resized or zoomed afterwards, the baseline would fill other rectangles than
        // the draw list paints.
        for (const auto& item : view->GetDrawList().GetItems())
            rects.push_back(view->GetWorldDC().GetDeviceRect(item->box).ToQRect());
    }
    // The body runs before the members are destroyed, so the document is no longer the active one
    // when it goes.
    ~TScene() { CDocFacade::SetActive(nullptr); }

    // Declared before the view, which is given its address, so the view is destroyed first.
    CFernixDoc doc;
    std::unique_ptr<C2DView> view;
    std::vector<QRect> rects;
};

// First called from inside a benchmark, and so after main has made the QApplication and registered
// the classes that the scene's objects need.
TScene& Scene()
{
    static TScene scene;
    return scene;
}

void BM_BareFillRects(benchmark::State& state)
{
    TScene& scene = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        // Both benchmarks make a new painter in each iteration, so the cost of starting and ending
        // one is in both times and does not favour either.
        QPainter painter(&image);
        for (const QRect& r : scene.rects)
            painter.fillRect(r, QColor(0xA4, 0x40, 0xA4));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DrawListPaint(benchmark::State& state)
{
    TScene& scene = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    C2DWorldDC& dc = scene.view->GetWorldDC();
    for (auto _ : state)
    {
        QPainter painter(&image);
        dc.SetPainter(&painter);
        scene.view->GetDrawList().Draw(dc, false, false, 0);
        // Takes the painter back before it goes out of scope; otherwise the view's context would
        // keep a pointer to a destroyed painter.
        dc.SetPainter(nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_BareFillRects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawListPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a bare fillRect loop over the same device rectangles");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughGrid();
    RegisterDatacentreClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double bare = reporter.Time("BM_BareFillRects"), list = reporter.Time("BM_DrawListPaint");
    // Both times are divided or divided by below, so nothing is printed unless each benchmark gave
    // one.
    if (bare > 0 && list > 0) {
        std::printf("\n%d boxes of 2-30 px into %d x %d: draw list %.2f ms, bare fillRect loop %.2f ms\n", kBoxes,
                    kWidth, kHeight, list, bare);
        // Bare time over list time turns the two times into a ratio of speeds. With 5 ms bare and
        // 50 ms for the list it is 0.10; the floor of 0.05 corresponds to a list that takes 20
        // times as long.
        fx::bench::PrintFloorGoal("the draw list's painting speed", "a bare fillRect loop's", bare / list, 0.05);
    }
    return 0;
}
