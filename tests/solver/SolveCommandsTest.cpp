// The Solve commands and their checks: the disk requirement list and the disk check in one unit,
// the memory estimate's factors, the memory question, the failure texts, the command states and
// the input files written beside a file of the user's without a run.
#include "solver/SolverRunsSupport.h"

#include "grid/GridGenSettings.h"
#include "document/GridPipeline.h"
#include "grid/ObjectGrid.h"
#include "grid/SolvElemsContainer.h"
#include "document/SolverSettings.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>

using namespace fxtest;

namespace {

// Answers the document's file prompts without a dialog: save and open both return `answer`, so a
// test sets it before sending the command that asks. Until then both return an empty name.
class CSaveAnswerApp : public CRunTestApp
{
public:
    QString PromptSaveFileName(const QString&, const QString&) override { return answer; }
    QString PromptOpenFileName(const QString&, const QString&) override { return answer; }
    QString answer;
};

} // namespace

// Amounts are gathered per root, in the order the roots first appear: the two /proc paths share
// one entry (10 + 5 = 15), /sys and /dev get their own. This counts on /proc, /sys and /dev being
// separate mounts on the machine that runs the test.
TEST(DiskRequirements, RootsAreSummedUpToThreeAndPathsWithoutRootAddNothing)
{
    DiskRequirementList list;
    // Checked before anything else is added, so the 50 of the relative path cannot hide in a later
    // entry.
    list.Add(QStringLiteral("relative/Fan.fld"), 50);
    EXPECT_TRUE(list.Entries().empty());
    list.Add(QStringLiteral("/proc/self"), 10);
    list.Add(QStringLiteral("/proc/cpuinfo"), 5);
    list.Add(QStringLiteral("/sys/kernel"), 7);
    list.Add(QStringLiteral("/dev/null"), 1);
    list.Add(QStringLiteral("/usr/bin/env"), 99); // a fourth root has no place left
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].amount, 15);
    EXPECT_EQ(list.Entries()[1].amount, 7);
    EXPECT_EQ(list.Entries()[2].amount, 1);
}

TEST(DiskRequirements, FreeKilobytesAreComparedWithRequiredMegabytesInOneUnit)
{
    struct Case
    {
        uint64_t freeKB;
        int32_t amountMB;
        bool shortOfSpace;
    };
    // 100 MB are 102400 KB. Exactly that much is enough and one kilobyte less is short, which pins
    // both the factor 1024 and the strict comparison.
    const Case cases[] = {
        {51200, 100, true},   // 50 MB free for 100 MB: the raw numbers (51200 < 100) said enough
        {102399, 100, true},
        {102400, 100, false},
        {512000, 100, false},
        {0, 0, false},        // nothing needed
        {99, 100, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDiskShort(c.freeKB, c.amountMB), c.shortOfSpace) << c.freeKB << " KB for " << c.amountMB << " MB";
    }
}

TEST(MemoryEstimate, TheMultigridSetsAndFloatSizeScaleTheEstimate)
{
    struct Case
    {
        bool pressure, temperature, doubles;
        int32_t estimate, surfaces;
        uint32_t required;
    };
    // With an estimate of 1000 the required figure reads as the factor in thousandths, so 1870
    // means x 1.87 for doubles alone. The factors do not simply add up: pressure adds 2050 and
    // temperature 970, but both together add 2470, so each combination needs its own row. The last
    // row adds the surfaces' share to the estimate: 100 + 15 = 115.
    const Case cases[] = {
        {false, false, false, 1000, 0, 1000}, {false, false, true, 1000, 0, 1870},
        {false, true, false, 1000, 0, 1970},  {false, true, true, 1000, 0, 2730},
        {true, false, false, 1000, 0, 3050},  {true, false, true, 1000, 0, 3880},
        {true, true, false, 1000, 0, 3470},   {true, true, true, 1000, 0, 4540},
        {false, false, false, 100, 1000, 115}, // trunc(15.2) for the radiation surfaces
    };
    // One settings object serves all the cases; each case sets all three switches, so nothing
    // carries over from the one before.
    CSolverSettings settings;
    for (const Case& c : cases) {
        settings.m_amg[CSolverSettings::kAmgPressure].useAmg = c.pressure;
        settings.m_amg[CSolverSettings::kAmgTemperature].useAmg = c.temperature;
        settings.m_b64Bit = c.doubles;
        EXPECT_EQ(RequiredMemoryMB(c.estimate, c.surfaces, settings), c.required)
            << c.pressure << c.temperature << c.doubles << " " << c.estimate;
    }
}

TEST(AvailableMemory, IsReadInMegabytes)
{
    const uint32_t mb = AvailableMemoryMB();
    // The mark for an unreadable figure is itself above zero, so this check alone would pass on a
    // failed read; the next one rules that out.
    EXPECT_GT(mb, 0u);
    EXPECT_NE(mb, 0xFFFFFFFFu) << "MemAvailable is readable here";
}

// The memory question: asked with both figures when the estimate is above what is available,
// No keeps the run from starting; never asked when the figure could not be read (all bits set)
// or when nobody is there to answer (a batch run).
TEST_F(SolverRunsTest, TheMemoryQuestionDecidesTheStartWhenMemoryIsShort)
{
    struct Case
    {
        const char* name;
        uint32_t availableMB;
        bool batchRun;
        int answer; // 0: no question expected
        bool started;
    };
    // With 0 MB available, any estimate of at least 1 MB is short, so the cases need not know the
    // exact figure.
    const Case cases[] = {
        {"short, the user goes on", 0, false, IDYES, true},
        {"short, the user stops", 0, false, IDNO, false},
        {"unreadable", 0xFFFFFFFFu, false, 0, true},
        {"short in a batch run", 0, true, 0, true},
    };
    // A grid of small cells, so the estimate comes to some megabytes; one iteration keeps the
    // runs short.
    auto* grid = dynamic_cast<CObjectGrid*>(m_doc.GetPackage()->GetObjectGrid());
    ASSERT_NE(grid, nullptr);
    for (TGridAxisDistribution& axis : grid->GetSettings()->m_distribution)
        axis.cellSize = 0.0;
    grid->GetSettings()->m_nMinCellsInChannels = 12;
    grid->GetSettings()->m_nMinCellsInSolids = 12;
    m_doc.GetSolverSettings()->m_nMaxIterations = 1;
    // The settings were written straight into their fields, so the document is told of the change
    // before the first start.
    m_doc.NotifyUpdate(nullptr, 0x200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The disk probe reports 2^40 KB free, so only memory can stop a start. The memory probe
        // holds a reference into `cases`, so the system probes have to be back before this test
        // returns.
        SetResourceProbes({[](const QString&, uint64_t& kb) { kb = uint64_t(1) << 40; return true; },
                           [&c] { return c.availableMB; }});
        m_app.SetBatchRun(c.batchRun);
        // The second case leaves the memory result behind and the next one expects 0, so each case
        // starts from a cleared result and an empty prompt.
        m_doc.SetSolveCheckResult(0);
        m_prompt.Clear();
        // Answers are queued in the order of the questions: memory before the start, results after
        // the run.
        if (c.answer)
            m_prompt.QueueAnswer(c.answer);
        if (c.started)
            m_prompt.QueueAnswer(IDNO); // the results question at the end
        EXPECT_EQ(StartSolverRun(m_doc, 0, nullptr), c.started ? 1 : 0);
        const bool asked = !m_prompt.Shown().empty() && m_prompt.Shown()[0].promptId == 582u;
        EXPECT_EQ(asked, c.answer != 0);
        if (asked) {
            EXPECT_TRUE(m_prompt.Shown()[0].text.contains(QStringLiteral("Available RAM: 0 Mb")))
                << m_prompt.Shown()[0].text.toStdString();
        }
        // The memory result stays set even when the user answers Yes and the run starts; it
        // records that the question came up, not that the start was refused.
        EXPECT_EQ(m_doc.GetSolveCheckResult(), c.answer != 0 ? CFernixDoc::kSolveCheckMemory : 0);
        if (c.started) {
            // The run has to end before the next case, because no second start is possible while a
            // local run goes on.
            ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
        }
    }
    m_app.SetBatchRun(false);
    SetResourceProbes(TResourceProbes::System());
}

// The disk message shows the estimate in MB as it was compared (only the free kilobytes are
// turned into MB): a plot file of a few MB must not read "0 Mb".
TEST_F(SolverRunsTest, TheDiskMessageShowsTheRequiredMegabytesAsEstimated)
{
    auto* grid = dynamic_cast<CObjectGrid*>(m_doc.GetPackage()->GetObjectGrid());
    ASSERT_NE(grid, nullptr);
    for (TGridAxisDistribution& axis : grid->GetSettings()->m_distribution)
        axis.cellSize = 0.0;
    // The plot file needs at least 14286 nodes to reach 1 MB at 7e-5 MB a node, hence the much
    // finer grid than in the memory test.
    grid->GetSettings()->m_nMinCellsInChannels = 40;
    grid->GetSettings()->m_nMinCellsInSolids = 40;
    CSolverSettings* settings = m_doc.GetSolverSettings();
    // Only the plot file is left on, so the requirement depends on the node count alone and can be
    // worked out again below.
    settings->m_bSaveFields = 0;
    settings->m_bSaveListing = 0;
    settings->m_bSavePlot = 1;
    m_doc.NotifyUpdate(nullptr, 0x200);
    // No free space makes any requirement short, and the unreadable memory figure keeps the memory
    // question from taking the queued answer.
    SetResourceProbes({[](const QString&, uint64_t& kb) { kb = 0; return true; }, [] { return 0xFFFFFFFFu; }});
    m_prompt.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(CheckResources(m_doc, false));
    SetResourceProbes(TResourceProbes::System());
    auto* root = dynamic_cast<CSolvElemsContainer*>(m_doc.GetGridPipeline().GetSolverElements());
    ASSERT_NE(root, nullptr);
    int64_t nodes = 0, cells = 0;
    root->CountNodesAndCells(nodes, cells);
    // The same estimate worked out independently, cut to whole megabytes: 150000 nodes give 10.5,
    // so 10. Dividing that by 1024 once more would show 0.
    const int32_t requiredMB = static_cast<int32_t>(static_cast<double>(nodes) * 7e-5);
    ASSERT_GT(requiredMB, 0) << nodes << " nodes";
    ASSERT_LT(requiredMB, 1024) << "a figure under 1 GB shows the fault";
    ASSERT_EQ(m_prompt.Shown().size(), 1u);
    EXPECT_TRUE(m_prompt.Shown()[0].text.contains(
        QStringLiteral("Required (estimate): %1 Mb").arg(requiredMB)))
        << m_prompt.Shown()[0].text.toStdString();
}

TEST_F(SolverRunsTest, SolveFailureTextsCoverTheResultsOneToFive)
{
    // An id of 0 marks a result without a text. The ids run on from 963 to 966 and then jump to
    // 989, and the values on either side of the range, 0, 6 and -1, have none.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 963}, {2, 964}, {3, 965}, {4, 966}, {5, 989}, {6, 0}, {-1, 0}};
    for (const auto& [result, id] : cases) {
        m_doc.SetSolveCheckResult(result);
        // A result without a text must return false and leave the caller's string alone, which
        // this filler shows.
        QString text = QStringLiteral("kept");
        EXPECT_EQ(m_doc.GetSolveFailureText(text), id != 0) << result;
        EXPECT_EQ(text, id ? LoadString(static_cast<uint32_t>(id)) : QStringLiteral("kept")) << result;
    }
}

TEST_F(SolverRunsTest, StartCommandsFollowTheDropDownEntriesAndWaitForARunToEnd)
{
    CAppProfile& profile = m_app.GetAppProfile();
    TCommandState state;
    ASSERT_TRUE(m_doc.OnUpdateCommand(33031, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked) << "entry 9 holds Start by default";
    ASSERT_TRUE(m_doc.OnUpdateCommand(33030, state));
    EXPECT_FALSE(state.checked);

    // Answers the results question that comes when the run ends, inside the wait below.
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_doc.OnCommand(33030));
    // Running the other start command stores it in entry 9, which is what moves the check mark
    // from 33031 to 33030.
    EXPECT_EQ(profile.GetDropDownCommand(9), 33030);
    ASSERT_TRUE(m_doc.OnUpdateCommand(33031, state));
    EXPECT_FALSE(state.enabled) << "no second start while a local run goes on";
    ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
    ASSERT_TRUE(m_doc.OnUpdateCommand(33030, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
}

TEST_F(SolverRunsTest, AGridWhoseGenerationStoppedShortIsRefusedWithTheGenerationsMessage)
{
    // A block this far out makes more cells than a grid can number: the generation stops.
    NodeFrame far = m_doc.block->GetFrame();
    // The value still fits a float, so it is the number of cells that stops the generation and not
    // an overflowing coordinate.
    far.translation.x = -8.5e37;
    m_doc.block->SetFrame(far);
    m_doc.NotifyUpdate(nullptr, 0x200);
    m_prompt.QueueAnswer(IDOK);
    EXPECT_EQ(StartSolverRun(m_doc, 0, nullptr), 0);
    EXPECT_FALSE(m_runs->IsSolverRunning());
    // A single message means the refusal came without any disk or memory question after it.
    ASSERT_EQ(m_prompt.Shown().size(), 1u);
    const QString& shown = m_prompt.Shown()[0].text;
    EXPECT_TRUE(shown.contains(QStringLiteral("more cells than a grid can hold"))) << shown.toStdString();
    EXPECT_EQ(m_doc.GetSolveCheckResult(), CFernixDoc::kSolveCheckGridIncomplete);
    QString reason;
    EXPECT_TRUE(m_doc.GetSolveFailureText(reason));
    // The stored reason is the very text the user saw, so a later reader of the failure gets the
    // generation's own message.
    EXPECT_EQ(reason, shown);
}

TEST_F(SolverRunsTest, ARestartWithAMissingFileStartsNothingAndSaysNothing)
{
    const QString missing = Beside("none.fld");
    EXPECT_EQ(StartSolverRun(m_doc, 1, &missing), 0);
    EXPECT_FALSE(m_runs->IsSolverRunning());
    EXPECT_EQ(m_doc.GetSolveCheckResult(), 0);
    // The restart switch must not stay on after the refusal, or the settings would still ask for a
    // restart from a file that is not there. The check result of 0 likewise leaves no failure text
    // to fetch.
    EXPECT_EQ(m_doc.GetSolverSettings()->m_bRestart, 0);
}

// Builds its own application instead of using the fixture, since the save prompt has to return a
// chosen name.
TEST(WriteSolverInputs, CtrlShiftFWritesTheInputsBesideTheChosenFileAndStartsNothing)
{
    CTestPrompt prompt;
    CSaveAnswerApp app;
    QTemporaryDir dir;
    CRunProject doc(app, dir.filePath(QStringLiteral("Fan.hqd")));
    CRunTestHost host;
    CSolverRuns runs(host);
    SetSolverRuns(&runs);
    RegisterSolveCommands();
    app.answer = dir.filePath(QStringLiteral("case.dat"));
    ASSERT_TRUE(doc.OnCommand(32878));
    for (const char* name : {"case.tsk", "amg.in", "case.elm", "case.grd", "case.zel"}) {
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    }
    // The chosen name gives only the folder and the stem "case"; no file is written under case.dat
    // itself. amg.in above keeps its fixed name whatever the stem.
    for (const char* name : {"case.kvd", "case.kvs", "case.dat"}) {
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    }
    EXPECT_FALSE(runs.IsSolverRunning());
    EXPECT_EQ(runs.GetSolverPid(), -1);
    // The registered pointer refers to the local `runs`, so it is cleared before that object is
    // destroyed.
    SetSolverRuns(nullptr);
}
