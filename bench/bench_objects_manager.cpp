// The objects manager's two costly notifications over 10^4 and 10^5 nodes, each against filling
// a plain QStandardItemModel with the same items (text and the four indices): the rebuild of the
// whole tree (a structure change, 0x200) and the refresh of every item (a properties change,
// 0x800).
#include "app/ObjectsManagerWnd.h"
#include "app/ObjectsTreeView.h"
#include "dialogs/ObjectsManagerImages.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kGroupSize = 100;

// A project whose components root holds count nodes: groups of a hundred components.
struct TScene
{
    explicit TScene(int count)
    {
        doc.InitNewDocument();
        CDocFacade::SetActive(&doc);
        CGroupObj* root = doc.GetComponentsRoot();
        for (int made = 0; made < count;) {
            auto* group = new CGroupObj;
            group->SetName(QStringLiteral("group %1").arg(made));
            root->AddChild(fx::RefPtr<CNodeObj>(group));
            ++made;
            for (int i = 0; i < kGroupSize - 1 && made < count; ++i, ++made) {
                fx::RefPtr<CCompObj> comp = CreateCompObj(0, kShapeBox);
                comp->SetName(QStringLiteral("block %1").arg(made));
                comp->SetFlags(i % 7 == 0 ? uint32_t{kNodeMultiSelected} : 0u);
                group->AddChild(comp);
            }
        }
        wnd.resize(400, 600);
        wnd.show();
        QApplication::processEvents();
    }
    ~TScene()
    {
        if (CDocFacade::GetActive() == &doc)
            CDocFacade::SetActive(nullptr);
    }

    CFernixDoc doc;
    CObjectsManagerWnd wnd;
};

// The scenes by size; their windows go before the application does.
std::map<int, std::unique_ptr<TScene>>& Scenes()
{
    static std::map<int, std::unique_ptr<TScene>> scenes;
    return scenes;
}

// The scene of that size, its document the active one (the window shows the active document).
TScene& Scene(int count)
{
    auto& scene = Scenes()[count];
    if (!scene)
        scene = std::make_unique<TScene>(count);
    CDocFacade::SetActive(&scene->doc);
    return *scene;
}

void BM_Rebuild(benchmark::State& state)
{
    TScene& scene = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.wnd.OnDocUpdate(nullptr, 0x200, 0, nullptr);
}

void BM_Refresh(benchmark::State& state)
{
    TScene& scene = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.wnd.OnDocUpdate(nullptr, 0x800, 0, nullptr);
}

// The same items into a plain model: text and the four indices, nested as the tree nests them.
void FillPlain(QStandardItemModel& model, QStandardItem* parent, const CNodeObj& node)
{
    const TObjectItemContents c = ComputeItemContents(node, false, false);
    auto* item = new QStandardItem(c.text);
    item->setData(node.GetObjId(), kRoleNode);
    item->setData(c.image, kRoleImage);
    item->setData(c.selectedImage, kRoleSelectedImage);
    item->setData(c.state, kRoleStateImage);
    item->setData(c.overlay, kRoleOverlay);
    if (parent)
        parent->appendRow(item);
    else
        model.appendRow(item);
    if (const CGroupObj* group = node.AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            FillPlain(model, item, *group->GetChildAt(i));
}

void BM_PlainModelFill(benchmark::State& state)
{
    TScene& scene = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStandardItemModel model;
        FillPlain(model, nullptr, *scene.doc.GetComponentsRoot());
        FillPlain(model, nullptr, *scene.doc.GetPackageRoot());
        benchmark::DoNotOptimize(model.rowCount());
    }
}

BENCHMARK(BM_Rebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainModelFill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "filling a plain QStandardItemModel with the same items");
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    GetAppFacade();
    fx::bench::RegisterClassesThroughGrid();
    // The scenes are built before any timing starts.
    Scene(10000);
    Scene(100000);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    std::printf("\n");
    for (const char* n : {"10000", "100000"}) {
        const std::string plain = std::string("BM_PlainModelFill/") + n;
        std::printf("%s nodes: rebuild %.1f ms, refresh %.1f ms, a plain model filled %.1f ms; ratios %.2f and %.2f\n",
                    n, reporter.Time(std::string("BM_Rebuild/") + n), reporter.Time(std::string("BM_Refresh/") + n),
                    reporter.Time(plain), reporter.Ratio(std::string("BM_Rebuild/") + n, plain),
                    reporter.Ratio(std::string("BM_Refresh/") + n, plain));
    }
    Scenes().clear();
    return 0;
}
