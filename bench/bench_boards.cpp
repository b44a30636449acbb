// The share of metal of an imported board layer, asked for every cell of a 100 x 100 grid over a
// layer of 10^4 traces: the sum over the traces on two threads against the same sum on one thread.
// The rebuild of a parametric board of 10^4 placements against cloning its parts into a group.
// The placement page's Clone of 100 x 100 (fields read, copies named and made, their rows) against
// filling its list with those rows; its Clone of 1000 x 1000 once, with its time and peak memory.
#include "boards/BoardsClasses.h"
#include "boards/NewPcbLayer.h"
#include "boards/PcbCompsContainer.h"
#include "boards/PcbObj.h"
#include "boards/ui/PcbCloneDlg.h"
#include "boards/ui/PcbComponentsPage.h"
#include "dialogs/PropertySheet.h"
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/tree/GroupObj.h"
#include "packages/PackagesClasses.h"
#include "parametric/ParametricClasses.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"
#include "tests/common/TestAppFacade.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// One pass makes 100 x 100 = 10^4 share queries against 10^4 traces, so the layer and the grid
// weigh equally in the work.
constexpr int kTraces = 10000;
constexpr int kCellsPerSide = 100;
// With 100 cells a side, a cell measures 0.2 / 100 = 0.002 by 0.4 / 100 = 0.004.
constexpr double kBoardX = 0.2;
constexpr double kBoardY = 0.4;

// The layer is built on the first call and shared by every later one. The fixed seed 57 gives both
// thread counts the same traces to sum, and main makes the first call before any timing starts.
const CNewPcbLayer& Layer()
{
    static const CNewPcbLayer layer = [] {
        CNewPcbLayer made(1363, 0, 3.5e-5, 20.0);
        made.kind = CNewPcbLayer::kImported;
        std::mt19937 random(57);
        std::uniform_real_distribution<float> x(0.0f, static_cast<float>(kBoardX));
        std::uniform_real_distribution<float> y(0.0f, static_cast<float>(kBoardY));
        // Only the start of a trace is drawn inside the board. Its end lies up to 0.01 away on
        // each axis, so traces near an edge may run past it.
        std::uniform_real_distribution<float> step(-0.01f, 0.01f);
        for (int i = 0; i < kTraces; ++i) {
            // The draws stand in separate declarators, which are evaluated left to right. Made
            // inside one argument list, their order would be unspecified and the traces could
            // change with the compiler.
            const float x1 = x(random), y1 = y(random);
            const float x2 = x1 + step(random), y2 = y1 + step(random);
            made.AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(x1, y1, x2, y2, 2e-6f));
        }
        return made;
    }();
    return layer;
}

// The cells tile the board row by row: i = 99, j = 0 covers x from 0.198 to 0.2 and y from 0 to
// 0.004. Handing back the sum gives the benchmark a value to keep alive, and lets main divide it
// by 10^4 for the mean share.
double SumOverCells()
{
    const CNewPcbLayer& layer = Layer();
    const double dx = kBoardX / kCellsPerSide, dy = kBoardY / kCellsPerSide;
    double sum = 0.0;
    for (int j = 0; j < kCellsPerSide; ++j)
        for (int i = 0; i < kCellsPerSide; ++i)
            sum += layer.GetMetalPercent({i * dx, j * dy, (i + 1) * dx, (j + 1) * dy});
    return sum;
}

void MetalPercentOfEveryCell(benchmark::State& state, int threads)
{
    // The OpenMP thread count outlives this call, so each benchmark sets its own rather than
    // relying on what ran before.
    omp_set_num_threads(threads);
    for (auto _ : state)
        benchmark::DoNotOptimize(SumOverCells());
}

void BM_MetalPercentOneThread(benchmark::State& state)
{
    MetalPercentOfEveryCell(state, 1);
}

void BM_MetalPercentTwoThreads(benchmark::State& state)
{
    MetalPercentOfEveryCell(state, 2);
}

// Wall time is needed here: the library's default is the CPU time of the main thread, which leaves
// out what the second thread does. main looks the results up by these function names as strings,
// so a renamed benchmark must be renamed there too.
BENCHMARK(BM_MetalPercentOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MetalPercentTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Parametric board ----------------------------------------------------------------------------
// The rebuild of a parametric board of 10^4 placements (their looks kept by name across the
// rebuild) against cloning the same 10^4 components into a plain group.

constexpr int kPlacementSide = 100;

// The board is built and rebuilt once, on the first call, and then shared. main asks for it before
// the benchmarks run, so its construction stays out of their loops.
CPcbObj& PlacedBoard()
{
    static fx::RefPtr<CPcbObj> board = [] {
        auto made = fx::MakeRef<CPcbObj>();
        CPcbLayout& layout = *made->LayoutForWriteAs<CPcbLayout>();
        *static_cast<TPcbRect*>(layout.board->geometry->outline.get()) = {0, 0, 1.0, 1.0};
        auto chip = fx::MakeRef<CPcbComp_Box>();
        chip->name = "Chip";
        for (int i = 0; i < kPlacementSide; ++i) {
            for (int j = 0; j < kPlacementSide; ++j) {
                auto p = std::make_unique<CPcbCompInstance>();
                p->Reset(chip.Get());
                // Numbering runs along j first: i = 2, j = 5 gives "U206" at {0.05, 0.02}. The
                // group benchmark gives its clone 205 the same name and place, which keeps the two
                // workloads alike.
                p->refDes = QStringLiteral("U%1").arg(i * kPlacementSide + j + 1);
                p->position = {j * 0.01, i * 0.01};
                layout.components.push_back(std::move(p));
            }
        }
        // The parts are read as children of the board's child 1, so the board has to be rebuilt
        // before anyone asks for them.
        made->Rebuild();
        return made;
    }();
    return *board;
}

void BM_ClonePartsIntoGroup(benchmark::State& state)
{
    // The first part serves as the pattern for all clones. It is looked up anew on each call, and
    // no Rebuild runs while this reference is held.
    const CNodeObj& part = *PlacedBoard().GetChildAt(1)->AsGroupObj()->GetChildAt(0);
    for (auto _ : state) {
        // The group lives for one iteration, so letting go of it is timed along with the cloning.
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (int i = 0; i < kPlacementSide * kPlacementSide; ++i) {
            const fx::RefPtr<CNodeObj> clone = part.Clone();
            clone->SetName(QStringLiteral("U%1").arg(i + 1));
            // The integer remainder and quotient recover column and row from the running number:
            // 205 gives column 5 and row 2.
            clone->GetFrame().translation = {(i % kPlacementSide) * 0.01, (i / kPlacementSide) * 0.01, 0};
            group->AddChild(clone);
        }
        benchmark::DoNotOptimize(group.Get());
    }
}

// The board has already been rebuilt once when it gets here, so every iteration measures a rebuild
// over existing parts and not a first build.
void BM_RebuildPlacedBoard(benchmark::State& state)
{
    for (auto _ : state) {
        PlacedBoard().Rebuild();
        benchmark::DoNotOptimize(PlacedBoard().GetChildCount());
    }
}

BENCHMARK(BM_ClonePartsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPlacedBoard)->Unit(benchmark::kMillisecond);

// ---- Placement page --------------------------------------------------------------------------------

// Answers the PCB Clone dialog with its counts and no pitch, as a user's OK would.
class CCloneAnswer : public IModalRunner
{
public:
    // The counts go in as text, the way they would be typed, and OnOK then handles them. The
    // dialog's own result is returned instead of a fixed acceptance, so a refused OK reaches the
    // caller as such.
    int RunDialog(CDialogBase& dialog) override
    {
        dialog.SetDlgItemText(CPcbCloneDlg::kCountX, QString::number(countX));
        dialog.SetDlgItemText(CPcbCloneDlg::kCountY, QString::number(countY));
        dialog.OnOK();
        return dialog.result();
    }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
    int countX = 1;
    int countY = 1;
};

// The page in a sheet over an empty board, "U1" of the one component "Chip" typed in.
class CPlacementPageBench
{
public:
    // The scope receives the address of answer, which is then filled with new counts before each
    // Clone.
    CPlacementPageBench() : m_scope(&answer)
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        auto chip = fx::MakeRef<CPcbComp_Box>();
        chip->name = "Chip";
        dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer())->Insert(chip.Get(), nullptr, false);
        layout.SetDefaults(&doc);
        sheet = std::make_unique<CPropertySheet>(QStringLiteral("PCB Layout"));
        page = new CPcbComponentsPage(layout, &doc);
        sheet->AddPage(page);
        sheet->CreateWindowModeless();
        // What the page does, not the toolkit's painting of it.
        sheet->hide();
        // The field is set once, after the window has been created. Empty leaves it alone, so it
        // is not typed again between iterations.
        page->SetDlgItemText(CPcbComponentsPage::kRefDes, QStringLiteral("U1"));
    }
    // The sheet goes first, while the document and the layout its page was given still exist. The
    // document's contents follow, and it stops being the active one last.
    ~CPlacementPageBench()
    {
        sheet.reset();
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }
    // The board emptied, its rows with it.
    void Empty()
    {
        // Both have to be cleared: Clone compares the total number of placements with the product
        // of the counts, so 10^4 left over from an earlier run would make the next one report
        // failure.
        layout.components.clear();
        page->GetList()->clear();
    }
    // The counts travel through answer, which types them into the dialog that OnClone opens. False
    // means the layout does not hold exactly countX * countY placements afterwards.
    bool Clone(int countX, int countY)
    {
        answer.countX = countX;
        answer.countY = countY;
        page->OnClone();
        return static_cast<int>(layout.components.size()) == countX * countY;
    }
    // The texts of the rows the page shows.
    std::vector<QStringList> Rows() const
    {
        std::vector<QStringList> rows;
        const QTreeWidget& list = *page->GetList();
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < list.columnCount(); ++column)
                texts << list.topLevelItem(row)->text(column);
            rows.push_back(texts);
        }
        return rows;
    }
    // The baseline: the list filled with those rows, in one insertion.
    void FillList(const std::vector<QStringList>& rows)
    {
        // The items are made without a parent and the tree takes ownership on insertion. Filling
        // does not clear the list, so callers empty it first.
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(rows.size()));
        for (const QStringList& texts : rows)
            items << new QTreeWidgetItem(texts);
        page->GetList()->insertTopLevelItems(0, items);
    }

    CCloneAnswer answer;
    CFernixDoc doc;
    CPcbLayout layout;
    std::unique_ptr<CPropertySheet> sheet;
    CPcbComponentsPage* page = nullptr;

private:
    // Declared last, so it is destroyed first, before the answer it points to.
    CModalRunnerScope m_scope;
};

constexpr int kCloneSide = 100;

void BM_FillListWithCloneRows(benchmark::State& state)
{
    CPlacementPageBench bench;
    if (!bench.Clone(kCloneSide, kCloneSide)) {
        state.SkipWithError("the page cloned nothing");
        return;
    }
    // The texts are copied out before the first Empty, which deletes the rows they come from.
    const std::vector<QStringList> rows = bench.Rows();
    for (auto _ : state) {
        // Deleting the previous 10^4 rows is kept out of the time here and in the page's Clone, so
        // the two are compared on filling alone.
        state.PauseTiming();
        bench.Empty();
        state.ResumeTiming();
        bench.FillList(rows);
    }
}

void BM_PageClone100x100(benchmark::State& state)
{
    CPlacementPageBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Empty();
        state.ResumeTiming();
        if (!bench.Clone(kCloneSide, kCloneSide))
            state.SkipWithError("the page cloned nothing");
    }
}

BENCHMARK(BM_FillListWithCloneRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageClone100x100)->Unit(benchmark::kMillisecond);

// The process's peak resident memory so far (VmHWM), in MiB; 0 where /proc has none.
double PeakMemoryMiB()
{
    // The value follows the six characters of "VmHWM:" and is in kB: "VmHWM: 204800 kB" gives
    // 204800 / 1024 = 200 MiB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

double SecondsOf(const std::function<void()>& work)
{
    // A steady clock is not moved by adjustments of the system time during a long run.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One Clone of 1000 x 1000 (10^6 placements and rows), then the list filled with those rows alone.
double MeasureMillionClone()
{
    CPlacementPageBench bench;
    // The peak never falls during the process, so this figure already includes whatever the
    // earlier benchmarks reached.
    const double peakBefore = PeakMemoryMiB();
    bool cloned = false;
    const double clone = SecondsOf([&] { cloned = bench.Clone(1000, 1000); });
    // Read before Rows copies a million rows of text, which would otherwise count towards the
    // Clone.
    const double peakAfter = PeakMemoryMiB();
    if (!cloned) {
        std::printf("clone 1000 x 1000: the page cloned nothing\n");
        return 0.0;
    }
    const std::vector<QStringList> rows = bench.Rows();
    // The fill starts from an empty list, as the Clone did, and the emptying is not timed.
    bench.Empty();
    const double fill = SecondsOf([&] { bench.FillList(rows); });
    std::printf("clone 1000 x 1000 on the page: %.2f s, peak memory %.0f MiB (%.0f MiB before); "
                "the list filled with its rows alone: %.2f s; ratio %.2f\n",
                clone, peakAfter, peakBefore, fill, clone / fill);
    return clone / fill;
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("the share of metal of every cell summed on one thread; cloning a board's parts into a "
                              "group; filling the placement page's list with the rows its Clone makes");
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication application(argc, argv);
    CTestAppFacade facade;
    facade.GetUnitsTable()->LoadDefaults();
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    RegisterPackagesClasses();
    RegisterBoardsClasses();
    (void)Layer();
    // The same sum is taken with one thread and with two and both means are printed, so a
    // difference between the threaded and the serial result would show.
    omp_set_num_threads(1);
    const double one = SumOverCells();
    omp_set_num_threads(2);
    const double two = SumOverCells();
    std::printf("%d cells over %d traces; mean share %.4f %% (one thread) and %.4f %% (two)\n",
                kCellsPerSide * kCellsPerSide, kTraces, one / (kCellsPerSide * kCellsPerSide),
                two / (kCellsPerSide * kCellsPerSide));
    std::printf("parametric board: %d parts built for %d placements\n",
                PlacedBoard().GetChildAt(1)->AsGroupObj()->GetChildCount(), kPlacementSide * kPlacementSide);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    fx::bench::PrintGoal("metal share on two threads", "the same share on one thread",
                         reporter.Ratio("BM_MetalPercentTwoThreads", "BM_MetalPercentOneThread"), 0.65);
    fx::bench::PrintGoal("rebuild of a board of 10^4 placements", "cloning its parts into a plain group",
                         reporter.Ratio("BM_RebuildPlacedBoard", "BM_ClonePartsIntoGroup"), 3.0);
    fx::bench::PrintGoal("page Clone 100 x 100", "filling its list with the rows it makes",
                         reporter.Ratio("BM_PageClone100x100", "BM_FillListWithCloneRows"), 3.0);
    // The large Clone runs here, as an argument, once and after the library's benchmarks, so its
    // memory does not raise the peak under them.
    fx::bench::PrintGoal("page Clone 1000 x 1000", "filling its list with the rows it makes", MeasureMillionClone(),
                         3.0);
    return 0;
}
