// The object picker opened on a library of 10^4 nodes (groups of a hundred components): its
// items, their images and the first paint of the tree into an image, against a bare QTreeWidget
// filled with the same names in the same shape and painted the same way.
#include "dialogs/SelectObjectDlg.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include "bench/BuildInfo.h"
#include "bench/LayerClasses.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <cstdio>

namespace {

// Builds one shared library of nodes and times two ways of showing it: the real picker dialog, and
// a plain tree widget filled by recursion over the same nodes. Both cases fetch the library before
// their timed loop, so its construction is not measured, and both end in the same paint helper at
// the same size. The main function registers the classes and creates the facade before any case
// runs, since the library is built on first use. It then prints the ratio of the two times.
constexpr int kNodes = 10000;
constexpr int kGroupSize = 100;
const QSize kTreeSize(330, 430);

// A library root holding the nodes: groups of a hundred components, every seventh one inactive.
fx::RefPtr<CGroupObj> MakeLibrary()
{
    fx::RefPtr<CGroupObj> root(new CGroupObj);
    root->SetName(QStringLiteral("Library"));
    // The count starts at 1 because the root is a node too. Each full group takes 100 numbers,
    // itself and 99 components, so groups start at 1, 101, up to 9901; the last gets only 98
    // components, which brings the total to exactly 10,000.
    for (int made = 1; made < kNodes;) {
        auto* group = new CGroupObj;
        group->SetName(QStringLiteral("group %1").arg(made));
        // The raw pointer is used below after this temporary RefPtr is gone, so the loop relies on
        // the root keeping the group alive.
        root->AddChild(fx::RefPtr<CNodeObj>(group));
        ++made;
        for (int i = 0; i < kGroupSize - 1 && made < kNodes; ++i, ++made) {
            fx::RefPtr<CCompObj> comp = CreateCompObj(0, kShapeBox);
            comp->SetName(QStringLiteral("block %1").arg(made));
            if (i % 7 == 0)
                comp->SetFlags(kNodeInactive);
            group->AddChild(comp);
        }
    }
    return root;
}

// Built on the first call and then shared, so both cases walk the same nodes.
CGroupObj& Library()
{
    static fx::RefPtr<CGroupObj> library = MakeLibrary();
    return *library;
}

void Paint(QWidget& tree)
{
    QImage image(kTreeSize, QImage::Format_ARGB32_Premultiplied);
    tree.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// Fills the given item and recurses into groups; the QTreeWidgetItem constructor attaches each
// child to its parent, which then owns it.
void AddNames(const CNodeObj& node, QTreeWidgetItem* item)
{
    item->setText(0, node.GetName());
    if (const CGroupObj* group = node.AsGroupObj()) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            AddNames(*group->GetChildAt(i), new QTreeWidgetItem(item));
        // Groups are opened so that their children take up rows in the painted tree.
        item->setExpanded(true);
    }
}

void BM_BareTree(benchmark::State& state)
{
    CGroupObj& library = Library();
    for (auto _ : state) {
        QTreeWidget tree;
        tree.setHeaderHidden(true);
        tree.resize(kTreeSize);
        AddNames(library, new QTreeWidgetItem(&tree));
        Paint(tree);
    }
}

void BM_ObjectPicker(benchmark::State& state)
{
    CGroupObj& library = Library();
    for (auto _ : state) {
        CSelectObjectDlg dialog(&library, nullptr, true);
        if (!dialog.CreateWindowModeless()) {
            state.SkipWithError("the picker did not open");
            return;
        }
        dialog.hide();
        // The tree exists only once the window has been created; it is given the bare tree's size
        // so that both paint the same area.
        QWidget* tree = dialog.GetDlgItem(CSelectObjectDlg::kTree);
        tree->resize(kTreeSize);
        Paint(*tree);
    }
}

BENCHMARK(BM_BareTree)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ObjectPicker)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("a bare QTreeWidget of the same 10^4 names, painted into an image");
    // The platform has to be chosen before QApplication is constructed, because Qt loads its
    // platform plugin there.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RegisterClassesThroughSolver();
    CTestAppFacade facade;
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_ObjectPicker", "BM_BareTree");
    if (ratio <= 0)
        return 0;
    std::printf("\nthe picker on 10^4 nodes: %.2f ms; a bare tree of the names: %.2f ms; ratio %.2f\n",
                reporter.Time("BM_ObjectPicker"), reporter.Time("BM_BareTree"), ratio);
    fx::bench::PrintGoal("object picker opened", "a bare tree filled with the same names", ratio, 3.0);
    return 0;
}
