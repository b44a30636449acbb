// The textures manager's list refill for a folder of 1,000 textures of 256 x 256 (names, data,
// thumbnails), against reading the same pictures from the library (LoadBitmap) and scaling each
// into 64 x 64 alone.
#include "views/TexturesManagerDlg.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

// The printed summary and the build-info text spell out 1,000 and 256 x 256, so they have to
// change together with these two constants.
constexpr int kTextures = 1000;
constexpr int kSide = 256;

struct TLibrary
{
    QTemporaryDir dir;
    std::unique_ptr<CTexturesLibsContainer> container;
    CTexturesLib* library = nullptr;
};

// Made on the first call and shared by both benchmarks, which fetch it before their loops, so
// writing and adding the pictures is not timed. The object is held by a plain pointer and not
// deleted, so no static destructor touches it after main has destroyed the application.
TLibrary& Library()
{
    static TLibrary* made = [] {
        auto* l = new TLibrary;
        l->container = std::make_unique<CTexturesLibsContainer>(nullptr, nullptr, l->dir.path());
        l->library = l->container->NewLibrary();
        for (int i = 0; i < kTextures; ++i) {
            // A texture is named after its file, and one name takes at most 98 numbered copies.
            const QString picture = l->dir.filePath(QStringLiteral("picture%1.png").arg(i));
            QImage image(kSide, kSide, QImage::Format_RGB32);
            // One flat colour per picture, each channel wrapped into 0-255: picture 300 gets red
            // 44, green 2100 % 256 = 52 and blue 3900 % 256 = 60. The colours repeat every 256
            // pictures.
            image.fill(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
            image.save(picture);
            l->container->AddTextureFromFile(l->library, picture);
        }
        return l;
    }();
    return *made;
}

// One iteration goes through the whole library, as one refill does, so the two times can be set
// against each other without dividing by a count.
void BM_LoadAndScaleAlone(benchmark::State& state)
{
    TLibrary& l = Library();
    for (auto _ : state) {
        for (CTexture* texture : l.library->GetTextures()) {
            // The side comes from the dialog's own constant, so the baseline scales to the size
            // the dialog declares. The pictures are square, so keeping the aspect ratio still
            // fills the whole thumbnail.
            const QImage thumbnail = texture->LoadBitmap().scaled(CTexturesManagerDlg::kThumbnailSide,
                                                                  CTexturesManagerDlg::kThumbnailSide,
                                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(thumbnail.constBits());
        }
    }
}

void BM_ListRefill(benchmark::State& state)
{
    TLibrary& l = Library();
    CTexturesManagerDlg dialog(*l.container);
    if (!dialog.CreateWindowModeless()) {
        state.SkipWithError("the manager did not open");
        return;
    }
    // The dialog is built once, outside the timing, and stays hidden while it is refilled, so
    // painting a visible window is not part of the measured time.
    dialog.hide();
    dialog.GetTree()->setCurrentItem(dialog.GetTree()->topLevelItem(0));
    // Checks that selecting the first top-level item really listed the whole library. Without it a
    // short or empty list would be refilled and reported as a very fast result.
    if (dialog.GetList()->count() != kTextures) {
        state.SkipWithError("the folder's textures are not listed");
        return;
    }
    for (auto _ : state) {
        dialog.RefreshTree();
        benchmark::DoNotOptimize(dialog.GetList()->count());
    }
}

BENCHMARK(BM_LoadAndScaleAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ListRefill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("LoadBitmap and the 64 x 64 scaling of the same 1,000 textures alone");
    // Has to come before the QApplication, because Qt picks its platform plugin while that object
    // is constructed.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CTestAppFacade facade;
    CTexturesManagerDlg::ForgetPlace();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_ListRefill", "BM_LoadAndScaleAlone");
    if (ratio <= 0)
        return 0;
    std::printf("\nthe list refill of 1,000 textures of 256 x 256: %.1f ms; loading and scaling them alone: %.1f ms; "
                "ratio %.2f\n",
                reporter.Time("BM_ListRefill"), reporter.Time("BM_LoadAndScaleAlone"), ratio);
    fx::bench::PrintGoal("refill", "loading and scaling the pictures", ratio, 1.5);
    return 0;
}
