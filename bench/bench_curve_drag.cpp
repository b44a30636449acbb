// Dragging one point of a 2,000-point curve in the function editor (one MovePoint with its
// re-sort, the table refilled and the graph repainted into an image) against one plain QPainter
// paint of the same polyline and markers into the same image: the ratio is what the editor's
// bookkeeping costs over the drawing itself.
#include "dialogs/LinearFuncDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPoints = 2000;
const QSize kGraphSize(600, 400);

double ValueAt(int i)
{
    return 20.0 + 10.0 * std::sin(i * 0.01);
}

// The function editor open on the curve, its graph sized as in a dialog.
struct TEditorScene
{
    TEditorScene()
    {
        editor.Attach(new CPieceLinearFunc);
        for (int i = 0; i < kPoints; ++i)
            editor.InsertSorted({static_cast<double>(i), ValueAt(i)});
        dialog = std::make_unique<CLinearFuncDlg>(nullptr, editor, nullptr);
        dialog->Setup(QStringLiteral("Transient Power"), QStringLiteral("Time"), CUnitsTable::qTime,
                      QStringLiteral("Q"), CUnitsTable::qPower, false);
        dialog->CreateWindowModeless();
        dialog->GetGraph()->resize(kGraphSize);
    }
    ~TEditorScene()
    {
        dialog.reset();
        editor.Attach(nullptr);
    }
    CPieceLinearFunc::CEditorSortByArgument editor;
    std::unique_ptr<CLinearFuncDlg> dialog;
};

void BM_PlainPaint(benchmark::State& state)
{
    QPolygon line(kPoints);
    for (int i = 0; i < kPoints; ++i)
        line[i] = QPoint(40 + i * 540 / kPoints, 300 - static_cast<int>(ValueAt(i) * 8));
    QImage image(kGraphSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(QColor(128, 0, 0), 0));
        painter.drawPolyline(line);
        painter.setPen(QPen(QColor(0, 128, 0), 0));
        painter.setBrush(Qt::white);
        for (const QPoint& p : line)
            painter.drawEllipse(p, 4, 4);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DragOnePoint(benchmark::State& state)
{
    TEditorScene scene;
    CLinearFuncDlg& dialog = *scene.dialog;
    CGraphEditorWnd& graph = *dialog.GetGraph();
    QImage image(kGraphSize, QImage::Format_RGB32);
    int index = kPoints / 2;
    bool right = true;
    for (auto _ : state) {
        double x = 0.0, y = 0.0;
        dialog.GetPoint(index, x, y);
        // Across its neighbour and back: every move re-sorts.
        index = dialog.MovePoint(index, x + (right ? 1.5 : -1.5), y + 0.5);
        right = !right;
        QPainter painter(&image);
        graph.Render(painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_PlainPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DragOnePoint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "one plain QPainter paint of the same polyline and markers into the same image");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    CTestAppFacade facade; // a temporary program folder: no installed file is read or written
    facade.GetUnitsTable()->LoadDefaults();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double plain = reporter.Time("BM_PlainPaint");
    const double drag = reporter.Time("BM_DragOnePoint");
    if (plain <= 0 || drag <= 0)
        return 0;
    std::printf("\nOne point of a %d-point curve dragged in the function editor: %.2f ms; a plain paint of the"
                " polyline and markers: %.2f ms\n",
                kPoints, drag, plain);
    fx::bench::PrintGoal("one point dragged", "a plain paint of the same polyline and markers", drag / plain, 5);
    return 0;
}
