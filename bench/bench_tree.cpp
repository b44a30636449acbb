// Builds a model tree of 10^5 components (groups of 100), then walks, copies and archives it,
// printing each time per node beside a plain std::vector walk over the same number of nodes
// measured in the same run.
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/ModelClasses.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>

#include <cstdio>
#include <vector>

namespace {

// The group count is the integer quotient, 100000 / 100 = 1000. Keep the division exact: a
// remainder would be dropped and fewer components built than the summary prints.
constexpr int kComponents = 100000;
constexpr int kPerGroup = 100;

// Adds 1 root, 1,000 groups and 100,000 components, which is 101,001 nodes, the size PlainNodes()
// repeats for its vector. A change to the shape of the tree has to be made there too, or the times
// per node stop being comparable.
fx::RefPtr<CGroupObj> BuildTree()
{
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    root->SetName("root");
    for (int g = 0; g < kComponents / kPerGroup; ++g) {
        // A plain pointer until the end of the loop body, where a RefPtr is made from it and
        // handed to the root.
        auto* group = new CGroupObj;
        group->SetName(QStringLiteral("G%1").arg(g));
        group->GetFrame().translation = {double(g), 0, 0};
        for (int i = 0; i < kPerGroup; ++i) {
            fx::RefPtr<CCompObj> comp = CreateCompObj(0, 1);
            comp->SetName(QStringLiteral("C%1").arg(i));
            // Groups are spread along x and components along y inside their group, so component 5
            // of group 3 has offsets that add up to (3, 5, 0).
            comp->GetFrame().translation = {0, double(i), 0};
            comp->SetSize(0.01, 0.02, 0.03);
            group->AddChild(comp);
        }
        root->AddChild(fx::RefPtr<CNodeObj>(group));
    }
    return root;
}

// One tree, built on first use and shared by the walk, copy, store and load benchmarks, so none of
// them may change it. The static reference is released only after main has returned.
CGroupObj& Tree()
{
    static fx::RefPtr<CGroupObj> tree = BuildTree();
    return *tree;
}

// The baseline: the same number of nodes as plain records in one vector, each frame composed
// with its group's, as the walk does.
struct TPlainNode
{
    NodeFrame frame;
    uint32_t flags = 0;
};

// 100000 + 1000 + 1 = 101,001 records side by side in memory. main also takes its node count from
// this size, and makes the vector there if the baseline did not run.
std::vector<TPlainNode>& PlainNodes()
{
    static std::vector<TPlainNode> nodes(kComponents + kComponents / kPerGroup + 1);
    return nodes;
}

void BM_PlainVectorWalk(benchmark::State& state)
{
    std::vector<TPlainNode>& nodes = PlainNodes();
    // A single default-constructed frame serves as the parent of every record, so each step costs
    // one frame product and no search for a parent.
    const NodeFrame parent;
    for (auto _ : state) {
        uint32_t flags = 0;
        for (const TPlainNode& node : nodes) {
            NodeFrame f;
            f.SetProduct(parent, node.frame);
            flags |= node.flags;
            benchmark::DoNotOptimize(f);
        }
        benchmark::DoNotOptimize(flags);
    }
}

// The reference returned by BuildTree() lives until the end of the statement, so each iteration
// times the release of the tree as well as its construction.
void BM_Build(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTree().Get());
}

void BM_TreeWalk(benchmark::State& state)
{
    CGroupObj& tree = Tree();
    for (auto _ : state) {
        uint32_t flags = 0;
        TraverseNodes(&tree, true, [&](const TNodeVisit& visit) {
            flags |= visit.flagsOr;
            benchmark::DoNotOptimize(visit.frame);
            return true;
        });
        benchmark::DoNotOptimize(flags);
    }
}

void BM_TreeCopy(benchmark::State& state)
{
    CGroupObj& tree = Tree();
    for (auto _ : state) {
        // The copy goes out of scope at the end of the iteration, so letting go of it is timed
        // together with the cloning.
        fx::RefPtr<CNodeObj> copy(tree.Clone());
        benchmark::DoNotOptimize(copy.Get());
    }
}

// The archive writes into the buffer and the buffer into the byte array, so they are declared in
// that order and destroyed in reverse. The archive is closed before the bytes are returned.
QByteArray StoreTree()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(&Tree());
    ar.Close();
    return bytes;
}

void BM_TreeStore(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreTree().size());
}

void BM_TreeLoad(benchmark::State& state)
{
    // Stored once, outside the timing. Each iteration then opens a new buffer over the same bytes,
    // so that every load starts reading at position 0.
    QByteArray bytes = StoreTree();
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        fx::RefPtr<CNodeObj> read(ReadObjectOf<CNodeObj>(ar));
        benchmark::DoNotOptimize(read.Get());
    }
}

// main looks the results up by these function names, so a renamed benchmark drops out of its table
// without an error. The order matters as well: BM_TreeStore asks for the shared tree only inside
// its timed loop, and by then the walk has already built it.
BENCHMARK(BM_PlainVectorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "a plain std::vector walk over the same number of nodes");
    // Made before the tree, so it outlives it: every node announces its end through it.
    GetAppFacade();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const double nodes = double(PlainNodes().size());
    // Every row is printed as a multiple of the plain walk, so if that has no time, for instance
    // because a filter left it out, the table is skipped and the program still ends with 0.
    const auto baseline = reporter.times.find("BM_PlainVectorWalk");
    if (baseline == reporter.times.end() || baseline->second <= 0)
        return 0;
    std::printf("\n%d components in %d groups; time per node, and as a multiple of the plain walk:\n", kComponents,
                kComponents / kPerGroup);
    // Benchmarks that did not run are passed over, and name + 3 cuts off the "BM_" prefix. A
    // millisecond is 1e6 ns, so 10.1001 ms over 101,001 nodes prints as 100 ns per node.
    for (const char* name : {"BM_PlainVectorWalk", "BM_Build", "BM_TreeWalk", "BM_TreeCopy", "BM_TreeStore",
                             "BM_TreeLoad"}) {
        const auto it = reporter.times.find(name);
        if (it == reporter.times.end())
            continue;
        // Times are reported in milliseconds per iteration.
        std::printf("%-16s %10.1f ns/node %10.1f x plain walk\n", name + 3, it->second * 1e6 / nodes,
                    it->second / baseline->second);
    }
    return 0;
}
