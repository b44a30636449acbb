// The post-processor's slice redraw on a field of 10^6 cells (100 x 100 x 100) in a 1000 x 1000
// view: the layer's colours, each pixel's cell, the velocity's arrows, the outlines, axes and
// legend, moving between two layers as the slider does, against filling a QImage of the same 10^6
// pixels pixel by pixel.
#include "FieldView.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// 100 cells need 101 grid lines along an axis, which is why the loop that fills the lines runs up
// to and including this value.
constexpr int kCells = 100; // along each axis
// The side of the square view and of the baseline's image, so both cover the same 10^6 pixels.
constexpr int kPixels = 1000;

// Temperatures and a swirl of air about a held block.
std::shared_ptr<const CShownField> MakeField()
{
    auto field = std::make_shared<flowsolver::TPlotField>();
    // The lines come first, as the cell count and the cell indices are asked for only after the
    // grid is known. They run from 0 to 1 in steps of 0.01.
    for (auto& lines : field->lines)
        for (int i = 0; i <= kCells; ++i)
            lines.push_back(i / double(kCells));
    std::vector<double> temperatures(field->CellCount());
    std::array<std::vector<double>, 3> velocity;
    for (auto& component : velocity)
        component.resize(field->CellCount());
    for (int k = 0; k < kCells; ++k)
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const size_t c = field->Index(i, j, k);
                // The waves vary by at most 40 K around 293.15 K, and each layer adds 0.1 K, so
                // two layers of the slice never hold the same temperatures at the same place.
                temperatures[c] = 293.15 + 40 * std::sin(0.05 * i) * std::cos(0.07 * j) + 0.1 * k;
                // The flow turns about the point i = j = 50: the first component falls from 0.5 at
                // j = 0 to 0 at j = 50, and the second rises from -0.5 at i = 0 to 0 at i = 50.
                velocity[0][c] = 0.5 - j / double(kCells);
                velocity[1][c] = i / double(kCells) - 0.5;
                velocity[2][c] = 0.1;
            }
    // Has to precede the velocities, which are appended to the values of frame 0 below.
    field->SetTemperaturesOnly(0, 0.0, std::move(temperatures));
    const char* const names[3] = {flowsolver::kQuantityVelocityX, flowsolver::kQuantityVelocityY,
                                  flowsolver::kQuantityVelocityZ};
    for (int a = 0; a < 3; ++a) {
        // A quantity and its values are appended in the same step, so that both lists stay in the
        // same order. The values are moved, which leaves the local vectors empty.
        field->quantities.push_back({names[a], "m/s"});
        field->frames[0].values.push_back(std::move(velocity[a]));
    }
    // The block's limits are the same cells that the loops below mark, both ends included: 41 x 31
    // x 51 = 64,821 cells. Change the numbers in both places together.
    field->objects.push_back({{20, 20, 20}, {60, 50, 70}, flowsolver::EPlotObjectKind::HeldSolid, "/Interior/Block"});
    for (int k = 20; k <= 70; ++k)
        for (int j = 20; j <= 50; ++j)
            for (int i = 20; i <= 60; ++i)
                field->cellKinds[field->Index(i, j, k)] = flowsolver::EPlotCellKind::HeldSolid;
    // Shows the first available quantity of frame 0. A scale of 1 and an offset of 0 leave the
    // kelvin values as they are.
    return std::make_shared<CShownField>(field, ShownQuantities(*field).front(), 0,
                                         CUnitsUnit(QStringLiteral("K"), 1.0, 0.0));
}

std::unique_ptr<CFieldView> g_view;

CFieldView& View()
{
    if (!g_view) {
        g_view = std::make_unique<CFieldView>();
        g_view->resize(kPixels, kPixels);
        g_view->SetField(MakeField());
        // Draws once before any timing, so the first redraw in the loop does not include the work
        // of setting up the view.
        g_view->Render();
    }
    return *g_view;
}

void BM_SliceRedraw(benchmark::State& state)
{
    CFieldView& view = View();
    int layer = 0;
    for (auto _ : state) {
        // Goes 40, 60, 40 and so on from a start of 0, so every iteration really changes the
        // layer. Both layers lie between 20 and 70, the block's range along the third axis, so the
        // block is cut each time.
        layer = layer == 40 ? 60 : 40;
        view.SetSlice(2, layer);
        benchmark::DoNotOptimize(view.Render().constBits());
    }
}

void BM_FillImagePixelByPixel(benchmark::State& state)
{
    QImage image(kPixels, kPixels, QImage::Format_RGB32);
    int shade = 0;
    for (auto _ : state) {
        // Shifts the colours from pass to pass, so each fill writes a new picture.
        ++shade;
        for (int y = 0; y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x)
                image.setPixel(x, y, qRgb((x + shade) & 255, (y + shade) & 255, (x ^ y) & 255));
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_SliceRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillImagePixelByPixel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("BM_FillImagePixelByPixel, setting each of the 10^6 pixels of a QImage");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    // The view is a global and would otherwise be destroyed after main returns, when the
    // QApplication is already gone.
    g_view.reset();
    const double ratio = reporter.Ratio("BM_SliceRedraw", "BM_FillImagePixelByPixel");
    std::printf("\n%d^3 cells, %d x %d view\n", kCells, kPixels, kPixels);
    // The goal is a ratio of 3: if the fill takes 5 ms, a redraw may take 15 ms.
    fx::bench::PrintGoal("slice redraw", "filling a QImage of the same pixels one by one", ratio, 3);
    return 0;
}
