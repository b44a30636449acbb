// The 3-D view drawing 10^4 boxes (fixed seed) in a 800 x 600 window, as frames per second
// against a bare glClear loop and against one display list of the same boxes, and one pick
// against one frame. Needs an X display (run under xvfb-run).
#include "datacentre/DatacentreClasses.h"
#include "document/DocumentClasses.h"
#include "document/PreprocModelData.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "platform/PlatformClasses.h"
#include "views/3DView.h"
#include "views/GLPrimitives.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kBoxes = 10000;

struct TScene
{
    TScene()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        doc.GetPackage()->SetSize(100, 100, 100);
        std::mt19937 random(12345);
        // A box starts below 97 and is less than 2 long on each axis, so it ends below 99, inside
        // the room of 100. Unlike a layered scene, boxes here may run into each other.
        std::uniform_real_distribution<double> size(0.2, 2), at(0, 97);
        CGroupObj* interior = doc.GetPackage()->GetInterior();
        for (int i = 0; i < kBoxes; ++i)
        {
            fx::RefPtr<CCompObj> comp = CreateCompObj(kKindSBL, kShapeBox);
            comp->SetSize(size(random), size(random), size(random));
            NodeFrame frame;
            frame.translation = {at(random), at(random), at(random)};
            comp->SetFrame(frame);
            interior->AddChild(comp);
        }
        doc.NotifyUpdate(nullptr, 0x200);
        view = std::make_unique<C3DView>(false, &doc);
        view->resize(800, 600);
        view->show();
        // Waits up to 5 seconds for the window to be exposed. A timeout only prints a message, and
        // the set-up goes on.
        if (!QTest::qWaitForWindowExposed(view.get(), 5000))
            std::fprintf(stderr, "the view's window was not shown: no display?\n");
        view->GrabFrame();
        doc.NotifyUpdate(nullptr, 0x200);
        // OpenGL calls act on the context that is current, so the view's own has to be made
        // current before the list is created. The benchmarks that draw do the same before their
        // loops.
        view->MakeCurrent();
        list = glGenLists(1);
        // GL_COMPILE records the boxes without drawing them. The list is a snapshot of the boxes
        // in the view's draw list at this moment, so objects changed later would appear in the
        // view's frame but not in the list's.
        glNewList(list, GL_COMPILE);
        for (const auto& item : view->GetDrawList().GetItems())
        {
            const TBox3d& b = item->object->m_box;
            GLDrawBox(b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
        }
        glEndList();
    }
    // Runs before the members are destroyed, so the document stops being the active one while it
    // is still whole.
    ~TScene() { CDocFacade::SetActive(nullptr); }

    CFernixDoc doc;
    // Declared after the document it points to, so it is destroyed before it.
    std::unique_ptr<C3DView> view;
    GLuint list = 0;
};

// Made on first use and gone before the application object is.
std::unique_ptr<TScene> g_scene;

// All benchmarks share this scene, so one that moves the camera has to put it back before it
// returns.
TScene& Scene()
{
    if (!g_scene)
        g_scene = std::make_unique<TScene>();
    return *g_scene;
}

void BM_BareClear(benchmark::State& state)
{
    TScene& scene = Scene();
    scene.view->MakeCurrent();
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Waits until the drawing is complete. Without it the loop would time little more than
        // handing the commands over, here and in the two frame benchmarks below.
        glFinish();
    }
}

// Uses the view's own projection and scene preparation, then draws all the boxes with one call.
// Set beside BM_ViewFrame, which starts with the same projection, it shows what the view's way of
// drawing the objects costs.
void BM_OneDisplayList(benchmark::State& state)
{
    TScene& scene = Scene();
    scene.view->MakeCurrent();
    for (auto _ : state)
    {
        scene.view->SetupProjection();
        scene.view->PrepareScene();
        glCallList(scene.list);
        glPopName();
        glFinish();
    }
}

void BM_ViewFrame(benchmark::State& state)
{
    TScene& scene = Scene();
    scene.view->MakeCurrent();
    for (auto _ : state)
    {
        scene.view->SetupProjection();
        scene.view->DrawScene();
        glFinish();
    }
}

// Picks at the middle of the 800 x 600 view. The camera stands still between picks, unlike in
// BM_PickAfterTurn.
void BM_PickAt(benchmark::State& state)
{
    TScene& scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->PickAt(400, 300));
}

// One pick after each small turn of the camera: the boxes are projected into the window again.
void BM_PickAfterTurn(benchmark::State& state)
{
    TScene& scene = Scene();
    C3DCamera& camera = scene.view->GetCamera();
    const TRotation start = camera.GetRotation();
    int turn = 0;
    for (auto _ : state)
    {
        TRotation r = start;
        // Alternates between two angles: turn 1 adds 0.001, turn 2 adds nothing, turn 3 adds 0.001
        // again. Each pick thus finds a camera that differs from the one before, yet the view does
        // not drift away however many iterations are run.
        r.angle += (++turn % 2) * 1e-3;
        camera.SetRotation(r);
        benchmark::DoNotOptimize(scene.view->PickAt(400, 300));
    }
    // Puts back the rotation found at the start, for the benchmarks that run after this one on the
    // same scene.
    camera.SetRotation(start);
}

// A rubber band over the whole view: every object is named, so nothing can be culled.
void BM_BandOverView(benchmark::State& state)
{
    TScene& scene = Scene();
    const QRect all(0, 0, scene.view->width(), scene.view->height());
    for (auto _ : state)
    {
        // A new array for each iteration, so that the nodes picked earlier do not add to the count
        // or the memory of the next pick.
        TGrowArray<CNodeObj*> nodes;
        scene.view->PickInRect(all, nodes);
        benchmark::DoNotOptimize(nodes.GetCount());
    }
}

// A burst of moves delivered in one pass of the event loop, then the hover pick the loop runs
// once for the latest of them.
constexpr int kMovesPerPass = 20;

void BM_HoverMoves(benchmark::State& state)
{
    TScene& scene = Scene();
    QWidget* canvas = scene.view->GetCanvas();
    // The view's counter runs on over its whole life, and the library may call this function
    // several times to settle the number of iterations, so only the difference from here counts.
    const int picksBefore = scene.view->GetHoverPickCount();
    for (auto _ : state)
    {
        for (int i = 0; i < kMovesPerPass; ++i)
        {
            // Each move lands one pixel further right, from x = 390 to 409 at y = 300, so no two
            // moves in a burst report the same position.
            const QPointF at(390 + i, 300);
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // Delivers the event at once instead of queueing it, so all 20 moves have reached the
            // canvas before FlushHover() runs.
            QCoreApplication::sendEvent(canvas, &move);
        }
        scene.view->FlushHover();
    }
    // kAvgIterations divides by the number of iterations: 50 picks over 50 bursts are shown as 1.
    state.counters["picks"] = benchmark::Counter(scene.view->GetHoverPickCount() - picksBefore, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BareClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDisplayList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickAt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickAfterTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandOverView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "the frame by one display list of the same boxes and by a bare glClear; the pick by its goal in milliseconds and by one frame; "
        "the rubber band over the whole view by one frame");
    // Chosen before the QApplication is constructed, since that is when Qt loads its platform
    // plugin. A value set by the user is kept; a variable that is set but empty counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    QApplication app(argc, argv);
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterDatacentreClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    g_scene.reset();
    const double clear = reporter.Time("BM_BareClear"), list = reporter.Time("BM_OneDisplayList");
    const double frame = reporter.Time("BM_ViewFrame"), pick = reporter.Time("BM_PickAt");
    const double moves = reporter.Time("BM_HoverMoves"), band = reporter.Time("BM_BandOverView");
    // The three times checked here are the divisors. They are in milliseconds, so 1000 / time
    // gives frames per second: 20 ms is 50 fps.
    if (clear > 0 && list > 0 && frame > 0)
        std::printf("\n%d boxes, 800 x 600: view %.1f fps, one display list %.1f fps, bare glClear %.1f fps; "
                    "one pick / one frame %.4f\n",
                    kBoxes, 1000 / frame, 1000 / list, 1000 / clear, pick / frame);
    // Rates are the inverse of times, so the ratio of frame rates is the list's time over the
    // view's. A list of 10 ms and a view frame of 40 ms are 100 and 25 fps, which gives 0.25
    // against the floor of 0.15.
    if (frame > 0)
        fx::bench::PrintFloorGoal("the view's frame rate", "one display list's frame rate", list / frame, 0.15);
    fx::bench::PrintTimeGoal("one pick over 10^4 boxes", pick, 20);
    fx::bench::PrintTimeGoal("one pick over 10^4 boxes after the camera turned", reporter.Time("BM_PickAfterTurn"), 20);
    // With a pick of 5 ms, a burst of 6 ms gives 1.2, while 20 separate picks would take about 100
    // ms and give 20.
    if (pick > 0 && moves > 0)
        std::printf("%d mouse moves in one pass of the event loop / one pick: %.2f (one pick for all of them; "
                    "picking each would be %d)\n",
                    kMovesPerPass, moves / pick, kMovesPerPass);
    if (band > 0 && frame > 0)
        std::printf("a rubber band over the whole view / one frame: %.2f\n", band / frame);
    return 0;
}
