// The monitor data: run starts and their probe lists, which records it keeps, how restarts trim
// earlier runs, probes that leave or change in the model, the queries of the views, and the
// archive forms of every schema against exact bytes.
#include "solver/MonitorData.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/RandomDamage.h"
#include "document/DocMembers.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_FSR.h"
#include "platform/Archive.h"
#include "solver/IterationLog.h"
#include "solver/MonitorWindowLink.h"
#include "solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Stands in for the monitor window. The view callbacks become short texts in calls, so a test can
// compare a whole sequence, its order included. PostDataChanged is counted apart, because records
// may be added from a second thread while calls is a plain vector for the thread of the test.
class CRecordingWindow : public IMonitorWindow
{
public:
    void PostDataChanged() override { ++posted; }
    void OnProbesChanged(CNodeObj* probe, bool rebuild, bool notifyLegend) override
    {
        // The two flags add words to the text: a null probe with both flags set gives "changed
        // none rebuild legend".
        calls.push_back("changed " + Name(probe) + (rebuild ? " rebuild" : "") + (notifyLegend ? " legend" : ""));
    }
    void ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe) override
    {
        // Only the old probe is named; "same" or "other" tells whether the entry got the identical
        // node back or a different one.
        calls.push_back("replace " + Name(oldProbe) + (oldProbe == newProbe ? " same" : " other"));
    }
    void AddProbe(CNodeObj* probe) override { calls.push_back("add " + Name(probe)); }
    void RefreshView() override { calls.push_back("refresh"); }
    void OnMonitorDataGone(const CMonitorData*) override { calls.push_back("gone"); }

    // Callbacks may come without a probe, so null has a text of its own and is not dereferenced.
    static std::string Name(const CNodeObj* node) { return node ? node->GetName().toStdString() : "none"; }

    // Atomic because AddRecord announces its records on the calling thread, which is the feeder in
    // the threaded test.
    std::atomic<int> posted{0};
    std::vector<std::string> calls;
};

// Five values of a progress record.
struct TValues
{
    // AddRecord receives a bare pointer to these and no count, so the array must keep its full
    // length even when a test cares about one value.
    float v[5];
};

// With the same number in all five places a test need not care which of them is read: the largest
// residual is r, and for a transient run the model time is r as well.
TValues Residuals(float r)
{
    return {{r, r, r, r, r}};
}

// The curves of the bounds: both black, Min dotted, Max solid.
void ExpectPseudoProbeLooks(const CMonitorData& data)
{
    const auto* minLook = dynamic_cast<const CProps_MPO*>(data.GetMinProbe()->GetProps());
    const auto* maxLook = dynamic_cast<const CProps_MPO*>(data.GetMaxProbe()->GetProps());
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
    ASSERT_NE(minLook, nullptr);
    ASSERT_NE(maxLook, nullptr);
    EXPECT_EQ(minLook->GetLineColour(), 0u);
    EXPECT_EQ(minLook->GetLineStyle(), CProps_MPO::kLineDotted);
    EXPECT_EQ(maxLook->GetLineColour(), 0u);
    EXPECT_EQ(maxLook->GetLineStyle(), CProps_MPO::kLineSolid);
}

// Gives the tests a document with two probes, a recording window and a clock they set by hand.
// Start and Add drive the data the way a solver run would; the other helpers copy its lists into
// vectors that compare and print as a whole.
class MonitorDataTest : public ::testing::Test
{
protected:
    MonitorDataTest()
    {
        p1 = doc.AddProbe(QStringLiteral("P1"));
        p2 = doc.AddProbe(QStringLiteral("P2"));
        // The function reads the member at the time of the call, so a test moves the clock simply
        // by assigning ticks.
        data.SetTickSource([this] { return ticks; });
        data.SetMonitorWindow(&window);
    }

    // The kind and the restart flag travel through the solver settings of the document, from which
    // StartRun takes them. Nothing checks the kind here, so a test can pass one that has no log,
    // such as 7.
    void Start(int32_t runKind, bool restart)
    {
        doc.solver.m_nRunKind = runKind;
        doc.solver.m_bRestart = restart ? 1 : 0;
        data.StartRun(&doc);
    }
    // The probe values form one flat list, three to a probe in the order of the run's probe list.
    // An empty list goes in as null with count 0. The result of AddRecord is dropped, so whether a
    // record was kept shows in Iterations.
    void Add(int32_t iteration, float value, std::vector<float> probes = {})
    {
        const TValues values = Residuals(value);
        data.AddRecord(iteration, values.v, probes.empty() ? nullptr : probes.data(),
                       static_cast<int32_t>(probes.size()));
    }
    // A null log stops the loop before its first step, so a run that is not there yields an empty
    // list instead of a crash.
    std::vector<int32_t> Iterations(int32_t run) const
    {
        std::vector<int32_t> iterations;
        const CIterationLogBase* log = data.GetRun(run);
        for (int32_t i = 0; log && i < log->GetCount(); ++i)
            iterations.push_back(log->GetRecord(i)->iteration);
        return iterations;
    }
    // The entries of the runs follow one another: with four probes to a run, index 4 is the first
    // probe of the second run.
    std::vector<CNodeObj*> Probes() const { return {data.GetProbes().begin(), data.GetProbes().end()}; }
    std::vector<QString> Paths() const { return {data.GetProbePaths().begin(), data.GetProbePaths().end()}; }
    std::vector<int32_t> Counts() const { return {data.GetRunProbeCounts().begin(), data.GetRunProbeCounts().end()}; }
    // The arrays that describe the probes always agree with the runs.
    void ExpectConsistent() const
    {
        // The counts cut the flat lists into runs, so their sum must be the length of the three
        // lists: counts 4 and 4 need 8 probes, 8 paths and 8 flags.
        int64_t total = 0;
        for (int32_t n : data.GetRunProbeCounts())
            total += n;
        EXPECT_EQ(data.GetRunProbeCounts().GetCount(), data.GetRunCount());
        EXPECT_EQ(data.GetProbes().GetCount(), total);
        EXPECT_EQ(data.GetProbePaths().GetCount(), total);
        EXPECT_EQ(data.GetShownFlags().GetCount(), total);
    }

    // The order of the members matters. They are destroyed from the last to the first, so the data
    // goes while the window it notifies and the document it listens to still exist.
    CRunDocument doc;
    CCompObj* p1 = nullptr;
    CCompObj* p2 = nullptr;
    CRecordingWindow window;
    // Milliseconds: 1000 ticks make one second of a record.
    uint32_t ticks = 1000;
    CMonitorData data; // made while the document is open, so it listens to it
};

} // namespace

TEST_F(MonitorDataTest, StartingARunBuildsItsProbeList)
{
    EXPECT_TRUE(doc.GetUpdateListeners().Contains(&data));
    EXPECT_EQ(data.GetMinProbe()->GetName(), QStringLiteral("Min"));
    EXPECT_EQ(data.GetMaxProbe()->GetName(), QStringLiteral("Max"));
    EXPECT_EQ(data.GetLastRunKind(), CMonitorData::kNoRun);
    ExpectPseudoProbeLooks(data);

    Start(CSolverSettings::kRunSteady, false);
    EXPECT_EQ(data.GetLastRunKind(), CMonitorData::kSteadyRun);
    // The probes of the document come first, in the order they were added, and the two bounds
    // close the list.
    EXPECT_EQ(Probes(), (std::vector<CNodeObj*>{p1, p2, data.GetMinProbe(), data.GetMaxProbe()}));
    EXPECT_EQ(Paths(), (std::vector<QString>{"/P1", "/P2", "Min", "Max"}));
    EXPECT_EQ(Counts(), std::vector<int32_t>{4});
    for (uint8_t shown : data.GetShownFlags()) {
        EXPECT_EQ(shown, 1);
    }
    for (CNodeObj* probe : Probes()) {
        // Comparing the masked flags with the mask itself demands that the whole set of bits is
        // on; a test for nonzero would pass with one of them.
        EXPECT_EQ(probe->GetFlags() & CMonitorData::kProbeDisplayFlags, CMonitorData::kProbeDisplayFlags);
    }
    EXPECT_TRUE(data.IsPreparing());
    EXPECT_EQ(data.GetPreparationProgress(), 0.0);
    // The start of the run posts once; EndRun below brings the count to 2.
    EXPECT_EQ(window.posted, 1);
    const auto* log = dynamic_cast<CIterationLogSteady*>(data.GetRun(0));
    ASSERT_NE(log, nullptr);
    // The log takes its iteration limit from the settings of the document.
    EXPECT_EQ(log->m_nMaxIterations, doc.solver.m_nMaxIterations);

    data.EndRun();
    EXPECT_FALSE(data.IsPreparing());
    EXPECT_EQ(window.posted, 2);
    for (CNodeObj* probe : Probes()) {
        // Here the whole set of display bits must be off again, for the bounds as well as for the
        // probes of the document.
        EXPECT_EQ(probe->GetFlags() & CMonitorData::kProbeDisplayFlags, 0u);
    }
}

TEST_F(MonitorDataTest, PreparationRecordsMoveOnlyTheProgress)
{
    Start(CSolverSettings::kRunSteady, false);
    // The first value carries the progress. The nines would show if one of the other places were
    // read instead.
    const TValues preparing = {{0.25f, 9, 9, 9, 9}};
    // The top bit of the iteration word marks a record of the preparation. The call succeeds
    // although the log stays empty, as the count below shows. The cast is needed because the
    // literal does not fit a signed 32-bit number.
    EXPECT_TRUE(data.AddRecord(static_cast<int32_t>(0x80000000u), preparing.v, nullptr, 0));
    EXPECT_TRUE(data.IsPreparing());
    EXPECT_EQ(data.GetPreparationProgress(), 0.25);
    EXPECT_EQ(data.GetRun(0)->GetCount(), 0);
    Add(1, 0.5f);
    EXPECT_FALSE(data.IsPreparing());
    // The progress keeps its last value when the iterations begin; only the flag changes.
    EXPECT_EQ(data.GetPreparationProgress(), 0.25);
    EXPECT_EQ(Iterations(0), std::vector<int32_t>{1});
    // Every record is announced, kept or not.
    Add(1, 0.5f);
    // One post for the start, one for the preparation record and two for iteration 1, whose repeat
    // is not kept.
    EXPECT_EQ(window.posted, 4);
}

TEST_F(MonitorDataTest, SecondsCountFromTheLastAcceptedRecord)
{
    ticks = 1000;
    Start(CSolverSettings::kRunSteady, false);
    ticks = 3500;
    Add(1, 0.5f);
    ticks = 4000;
    Add(1, 0.5f); // refused: the clock of the run stays at 3500
    ticks = 5000;
    Add(2, 0.5f);
    // The tick count wraps around after 49.7 days.
    ticks = 0xFFFFFF00u;
    Add(3, 0.5f);
    // Unsigned subtraction carries over the wrap: 0x100 - 0xFFFFFF00 is 0x200, which is 512 ms or
    // 0.512 s.
    ticks = 0x100u;
    Add(4, 0.5f);
    const CIterationLogBase* log = data.GetRun(0);
    ASSERT_EQ(log->GetCount(), 4);
    // The first record counts from the start of the run: 3500 - 1000 = 2500 ms.
    EXPECT_DOUBLE_EQ(log->GetRecord(0)->seconds, 2.5);
    // 5000 - 3500 = 1500 ms. Had the refused repeat moved the clock to 4000, this would be 1.0.
    EXPECT_DOUBLE_EQ(log->GetRecord(1)->seconds, 1.5);
    EXPECT_DOUBLE_EQ(log->GetRecord(3)->seconds, 0.512);
}

TEST_F(MonitorDataTest, ReofferingTheProgressFileDoesNotDuplicateTheHistory)
{
    Start(CSolverSettings::kRunSteady, false);
    // Every reading of the progress file offers all of its records again, in file order.
    struct TFileRecord
    {
        int32_t iterationWord;
        float value;
        std::vector<float> probes;
    };
    // The file opens with a preparation record at progress 0.5, followed by the iterations 1 to 3
    // with their probe values.
    std::vector<TFileRecord> file{{static_cast<int32_t>(0x80000000u), 0.5f, {}}};
    for (int32_t it = 1; it <= 3; ++it)
        file.push_back({it, 1.0f / it, {300.0f + it, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    const auto offer = [&] {
        for (const TFileRecord& record : file) {
            // The result must be true for repeats too, so it does not tell whether the record was
            // added to the log.
            EXPECT_TRUE(data.AddRecord(record.iterationWord, Residuals(record.value).v,
                                       record.probes.empty() ? nullptr : record.probes.data(),
                                       static_cast<int32_t>(record.probes.size())));
        }
    };
    offer();
    // The solver goes on; the next readings offer the whole file again.
    file.push_back({4, 0.1f, {}});
    // Like iteration 4, this record has no probe values, so the value check at the end has to name
    // an earlier record.
    file.push_back({5, 0.1f, {}});
    offer();
    offer();
    // The second reading adds 4 and 5 and the third adds nothing. The step back from 5 to 1 within
    // one run is no restart and trims nothing.
    EXPECT_EQ(Iterations(0), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The preparation record at the head of the file raises the flag again; the iterations after it clear it.
    EXPECT_FALSE(data.IsPreparing());
    float value = 0.0f;
    // Record index 2 is iteration 3, whose first probe value is 300 + 3.
    ASSERT_TRUE(data.GetProbeValue(p1, 0, value, 2));
    EXPECT_EQ(value, 303.0f);
    ExpectConsistent();
}

TEST_F(MonitorDataTest, RestartsContinueTheHistoryOfTheSameKindOnly)
{
    struct Case
    {
        const char* what;
        int32_t first, second;
        bool restart;
        // The number of runs expected after the second start: 2 when the history goes on, 1 when
        // it begins anew.
        int32_t runs;
    };
    const Case cases[] = {
        {"steady restart after steady", CSolverSettings::kRunSteady, CSolverSettings::kRunSteady, true, 2},
        {"steady fresh start", CSolverSettings::kRunSteady, CSolverSettings::kRunSteady, false, 1},
        {"transient restart after steady", CSolverSettings::kRunSteady, CSolverSettings::kRunTransient, true, 1},
        {"steady restart after transient", CSolverSettings::kRunTransient, CSolverSettings::kRunSteady, true, 1},
        {"transient restart after transient", CSolverSettings::kRunTransient, CSolverSettings::kRunTransient, true, 2},
        {"transient fresh start", CSolverSettings::kRunTransient, CSolverSettings::kRunTransient, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the history of the case before must go first.
        data.FreeAllRuns();
        Start(c.first, false);
        // The first run needs records, otherwise the next start would drop it for being empty and
        // the case would say nothing about the restart.
        Add(1, 0.5f);
        Add(2, 0.4f);
        Start(c.second, c.restart);
        ASSERT_EQ(data.GetRunCount(), c.runs);
        EXPECT_EQ(data.GetLastRunKind(),
                  c.second == CSolverSettings::kRunSteady ? CMonitorData::kSteadyRun : CMonitorData::kTransientRun);
        if (c.runs == 2) {
            // The start of a restart leaves the earlier records alone; trimming waits for the
            // first record of the new run.
            EXPECT_EQ(Iterations(0), (std::vector<int32_t>{1, 2}));
        }
        EXPECT_EQ(data.GetRun(c.runs - 1)->GetCount(), 0);
        ExpectConsistent();
    }
}

TEST_F(MonitorDataTest, RunsWithoutRecordsAreDroppedAtTheNextStart)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    Start(CSolverSettings::kRunSteady, true);
    Start(CSolverSettings::kRunSteady, true); // the run before never reported an iteration
    // Three starts leave two runs: the one with iteration 1 and the newest. The empty one between
    // them is gone.
    EXPECT_EQ(data.GetRunCount(), 2);
    // The four probe entries of the dropped run went with it, otherwise there would be a third
    // count or 12 entries.
    EXPECT_EQ(Counts(), (std::vector<int32_t>{4, 4}));
    ExpectConsistent();
}

TEST_F(MonitorDataTest, ARunKindWithoutALogLeavesTheHistoryConsistent)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    Start(7, false);
    // The run that is left is the steady one from before. From an empty history the same start
    // leaves no run at all, as the second half shows.
    EXPECT_EQ(data.GetRunCount(), 1);
    ExpectConsistent();
    data.FreeAllRuns();
    Start(7, false);
    Add(1, 0.5f); // no run to take it
    EXPECT_EQ(data.GetRunCount(), 0);
    ExpectConsistent();
}

TEST_F(MonitorDataTest, ARestartFromAnEarlierIterationTrimsTheObsoleteHistory)
{
    // Steady: the previous run reached 120; the restart numbers again from 50.
    Start(CSolverSettings::kRunSteady, false);
    for (int32_t it = 100; it <= 120; it += 10)
        Add(it, 0.5f);
    Start(CSolverSettings::kRunSteady, true);
    Add(121, 0.4f); // continues: nothing is obsolete
    EXPECT_EQ(data.GetRunCount(), 2);
    Start(CSolverSettings::kRunSteady, true);
    // 50 lies below 100 to 120 and below 121, so both earlier runs lose their records and go. This
    // is decided by the record, since the start alone does not tell where the solver resumes.
    Add(50, 0.4f);
    EXPECT_EQ(data.GetRunCount(), 1);
    EXPECT_EQ(Iterations(0), std::vector<int32_t>{50});
    // The probe lists shrink along with the runs, from twelve entries to four.
    EXPECT_EQ(Counts(), std::vector<int32_t>{4});
    ExpectConsistent();

    // Transient: the previous run keeps its time steps below 50.
    data.FreeAllRuns();
    Start(CSolverSettings::kRunTransient, false);
    for (int32_t step = 10; step <= 100; step += 10)
        Add(step, 0.1f * step);
    Start(CSolverSettings::kRunTransient, true);
    // Step 50 is computed again, so the old step 50 goes together with the later ones and 40 is
    // the last that stays.
    Add(50, 5.0f);
    ASSERT_EQ(data.GetRunCount(), 2);
    EXPECT_EQ(Iterations(0), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(Iterations(1), std::vector<int32_t>{50});
    // A restart from before everything empties the earlier run, which then goes.
    Start(CSolverSettings::kRunTransient, true);
    // Step 5 comes before 10 and before 50, so both earlier transient runs end up empty.
    Add(5, 0.5f);
    EXPECT_EQ(data.GetRunCount(), 1);
    EXPECT_EQ(Iterations(0), std::vector<int32_t>{5});
    ExpectConsistent();
}

TEST_F(MonitorDataTest, ProbeValuesByRunAndRecord)
{
    Start(CSolverSettings::kRunSteady, false);
    // P1, P2, Min, Max: three values each.
    Add(1, 0.5f, {300, 1, 2, 310, 3, 4, 290, 0, 0, 320, 5, 6});
    Add(2, 0.4f, {301, 1, 2, 311, 3, 4});
    // Values that no search returns, so the zeros after the failed search below are seen to be
    // written by it.
    int32_t absolute = -1;
    int32_t inRun = -1;
    // The first index counts through the lists of the runs taken together, the second within one
    // run. They coincide here because the first run begins at 0.
    EXPECT_TRUE(data.FindProbeInRun(0, p2, absolute, inRun));
    EXPECT_EQ(absolute, 1);
    EXPECT_EQ(inRun, 1);
    EXPECT_FALSE(data.FindProbeInRun(1, p2, absolute, inRun));
    EXPECT_EQ(absolute, 0);
    EXPECT_EQ(inRun, 0);

    float value = 0.0f;
    // The second argument picks one of the probe's three values. Without a record index the last
    // record answers, so this is 311 and not 310.
    EXPECT_TRUE(data.GetProbeValue(p2, 0, value));
    EXPECT_EQ(value, 311.0f);
    // The optional arguments are the record, then the run. P2 is entry 1, so its value 2 is at 1 *
    // 3 + 2 = 5 of the flat list, which holds 4.
    EXPECT_TRUE(data.GetProbeValue(p2, 2, value, 0, 0));
    EXPECT_EQ(value, 4.0f);
    // Max is entry 3, so value 1 is at 3 * 3 + 1 = 10 and reads 5. The second record has six
    // values, and the same place lies past its end.
    EXPECT_TRUE(data.GetProbeValue(data.GetMaxProbe(), 1, value, 0));
    EXPECT_EQ(value, 5.0f);
    // The last record has values for two probes only.
    EXPECT_FALSE(data.GetProbeValue(data.GetMaxProbe(), 1, value));
    EXPECT_FALSE(data.GetProbeValue(nullptr, 0, value));
    // Record 5 of two, then run 3 of one, then value 3 of a probe that has the values 0 to 2: an
    // index out of range is refused, not clamped.
    EXPECT_FALSE(data.GetProbeValue(p1, 0, value, 5));
    EXPECT_FALSE(data.GetProbeValue(p1, 0, value, 0, 3));
    EXPECT_FALSE(data.GetProbeValue(p1, 3, value));

    // Only the first entry of a probe changes; absent probes answer 0.
    Start(CSolverSettings::kRunSteady, true);
    data.ToggleProbeShown(p1);
    EXPECT_EQ(data.IsProbeShown(p1), 0);
    // Index 4 is P1 in the second run, behind the four entries of the first. It stays shown while
    // entry 0 is hidden.
    EXPECT_EQ(data.GetShownFlags()[4], 1);
    data.ToggleProbeShown(p1);
    EXPECT_EQ(data.IsProbeShown(p1), 1);
    data.ToggleProbeShown(nullptr);
    EXPECT_EQ(data.IsProbeShown(nullptr), 0);
}

TEST_F(MonitorDataTest, AProbeThatLeavesTheModelBecomesANullEntryInEveryRun)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f, {300, 1, 2, 310, 3, 4});
    Start(CSolverSettings::kRunSteady, true);
    Add(2, 0.4f, {301, 1, 2, 311, 3, 4});
    // The returned reference keeps the removed node alive, so its name can still be read when the
    // window is told about it.
    fx::RefPtr<CNodeObj> removed = doc.RemoveProbe(p1);
    window.calls.clear();
    data.OnDocUpdate(nullptr, 0x800, 0, nullptr); // other hints change nothing
    EXPECT_TRUE(window.calls.empty());
    data.OnDocUpdate(nullptr, kHintNodeActivity, 0, nullptr);
    // P1 stands in two runs, yet the window hears of its leaving once, followed by a single
    // refresh.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"changed P1", "refresh"}));
    const CNodeObj* minProbe = data.GetMinProbe();
    const CNodeObj* maxProbe = data.GetMaxProbe();
    EXPECT_EQ(Probes(), (std::vector<CNodeObj*>{nullptr, p2, data.GetMinProbe(), data.GetMaxProbe(), nullptr, p2,
                                                data.GetMinProbe(), data.GetMaxProbe()}));
    EXPECT_NE(minProbe, nullptr);
    EXPECT_NE(maxProbe, nullptr);
    // The others keep their places, and the paths their texts until the next start.
    float value = 0.0f;
    // The null entry keeps its place, so P2 is still entry 1 and reads 310. If the entry were
    // taken out, P2 would read the 300 of P1.
    EXPECT_TRUE(data.GetProbeValue(p2, 0, value, 0, 0));
    EXPECT_EQ(value, 310.0f);
    // The kept path is what lets a later probe find its old place, as the next step shows.
    EXPECT_EQ(Paths()[0], QStringLiteral("/P1"));
    ExpectConsistent();

    // A monitor probe that appears under the path again takes the place back.
    CCompObj* again = doc.AddProbe(QStringLiteral("P1"));
    window.calls.clear();
    data.OnDocUpdate(nullptr, kHintNodeActivity, 0, nullptr);
    // Here there is one call for each of the two entries filled, unlike the single call when the
    // probe left.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"add P1", "add P1", "refresh"}));
    EXPECT_EQ(Probes()[0], again);
    EXPECT_EQ(Probes()[4], again);
}

TEST_F(MonitorDataTest, AnotherProbeUnderTheSamePathReplacesTheOldOne)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    // The old probe leaves and the new one arrives before the data hears of either, so a single
    // update finds a different node under the path and reports a replacement instead of a loss and
    // an addition.
    fx::RefPtr<CNodeObj> removed = doc.RemoveProbe(p1);
    CCompObj* successor = doc.AddProbe(QStringLiteral("P1"));
    window.calls.clear();
    data.OnDocUpdate(nullptr, kHintNodeActivity, 0, nullptr);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"replace P1 other", "refresh"}));
    EXPECT_EQ(Probes()[0], successor);

    // Under the path now stands a group: the probe is gone.
    fx::RefPtr<CNodeObj> second = doc.RemoveProbe(successor);
    // A node of the right name is not enough: the path now resolves, but to something that is no
    // monitor probe.
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(QStringLiteral("P1"));
    doc.GetRoot()->AddChild(group);
    data.OnDocUpdate(nullptr, kHintNodeActivity, 0, nullptr);
    EXPECT_EQ(Probes()[0], nullptr);
}

TEST_F(MonitorDataTest, LastMaxResidualAndTransientEndTime)
{
    EXPECT_EQ(data.GetLastMaxResidual(), 0.0);
    EXPECT_EQ(data.GetTransientEndTime(), 0.0); // a steady document
    Start(CSolverSettings::kRunSteady, false);
    EXPECT_EQ(data.GetLastMaxResidual(), 0.0);
    // The largest value stands in the second place, so reading just the first place would give
    // 0.1.
    const TValues values = {{0.1f, 0.7f, 0.2f, 0.3f, 0.4f}};
    data.AddRecord(1, values.v, nullptr, 0);
    // The expected value is the float 0.7f widened to double. The double 0.7 differs by more than
    // this comparison allows.
    EXPECT_DOUBLE_EQ(data.GetLastMaxResidual(), 0.7f);

    doc.solver.m_dTimeInterval = 20.0;
    doc.solver.m_timeStep.SetValue(0.1);
    Start(CSolverSettings::kRunTransient, false);
    EXPECT_EQ(data.GetLastMaxResidual(), 0.0);
    // Without a record there is no model time to start from, and the interval alone is the answer.
    EXPECT_EQ(data.GetTransientEndTime(), 20.0); // no record yet
    Add(1, 0.5f);
    // A second record shows that the end is reckoned from the first: starting from 0.6 it would be
    // 20.5.
    Add(2, 0.6f);
    // The first model time less the first step, plus the interval: 0.5 - 0.1 + 20.
    EXPECT_NEAR(data.GetTransientEndTime(), 20.4, 1e-6);
    // With a step that varies, the value at the start of the function counts as the first step:
    // 0.5 - 0.25 + 20 = 20.25.
    doc.solver.m_timeStep.SetFunction(
        fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0.0, 0.25}, {10.0, 1.0}}).Get());
    EXPECT_NEAR(data.GetTransientEndTime(), 20.25, 1e-6);
    doc.solver.m_timeStep.SetFunction(fx::MakeRef<CPieceLinearFunc>().Get());
    // A function without points counts as a step of 0, which leaves 0.5 + 20.
    EXPECT_NEAR(data.GetTransientEndTime(), 20.5, 1e-6);
}

TEST_F(MonitorDataTest, ResetForgetsTheWindowAndTheRuns)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    data.EndRun();
    data.Reset();
    EXPECT_EQ(data.GetMonitorWindow(), nullptr);
    // The window lets go of the data before a load fills it anew.
    EXPECT_EQ(window.calls, std::vector<std::string>{"gone"});
    // EndRun had cleared the flag; Reset sets it again.
    EXPECT_TRUE(data.IsPreparing());
    EXPECT_EQ(data.GetRunCount(), 0);
    ExpectConsistent();
    const int posted = window.posted;
    Start(CSolverSettings::kRunSteady, false);
    // The data has no window any more, so a new run starts without a post.
    EXPECT_EQ(window.posted, posted);
}

TEST_F(MonitorDataTest, AWindowHearsWhenItsDataIsDeleted)
{
    // Declared outside the inner scope, because the destructor of the data still calls it.
    CRecordingWindow other;
    {
        CMonitorData doomed;
        doomed.SetMonitorWindow(&other);
    }
    EXPECT_EQ(other.calls, std::vector<std::string>{"gone"});
}

TEST_F(MonitorDataTest, TheDocumentReachesItThroughItsInterfaceAndClassName)
{
    std::unique_ptr<CObject> created(CreateDocMember(kMonitorDataClassName, nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CMonitorData)));
    // The document works with this interface and not with the class. An object of another kind
    // gives null, as the check with doc.global shows.
    IDocMonitorData* monitor = AsDocMonitorData(created.get());
    ASSERT_NE(monitor, nullptr);
    // These calls must also work on data that has neither a window nor a run yet.
    monitor->ShowProbes(true);
    monitor->RefreshMonitor();
    monitor->Reset();
    EXPECT_EQ(AsDocMonitorData(&doc.global), nullptr);

    data.RefreshMonitor();
    EXPECT_EQ(window.calls, std::vector<std::string>{"changed none rebuild legend"});
}

TEST_F(MonitorDataTest, ReadersHoldTheMutexWhileTheMonitorThreadFeedsIt)
{
    Start(CSolverSettings::kRunSteady, false);
    constexpr int32_t kRecords = 2000;
    std::thread feeder([this] {
        for (int32_t it = 1; it <= kRecords; ++it) {
            const TValues values = Residuals(1.0f / it);
            // The first value repeats the iteration number and the other eleven are zero. Twelve
            // values make three for each of the four probes.
            const float probes[12] = {float(it)};
            data.AddRecord(it, values.v, probes, 12);
        }
    });
    int32_t seen = 0;
    // Failures are gathered in a flag, so that the loop ends normally and the join is reached.
    // Leaving the test while the thread is still joinable would terminate the program.
    bool consistent = true;
    while (seen < kRecords && consistent) {
        // The lock covers the whole look at the log, because the record pointer is used after the
        // count is read and the feeder may add to the log at any moment.
        std::lock_guard lock(data.GetMutex());
        const CIterationLogBase* log = data.GetRun(0);
        const int32_t count = log->GetCount();
        consistent = count >= seen;
        if (count > 0) {
            const TIterationRecord* last = log->GetRecord(count - 1);
            // The iterations run from 1 without gaps, so the last one equals the count. The probe
            // value must name the same iteration, which would expose a record seen half filled.
            consistent = consistent && last->iteration == count && last->probeValues[0] == float(count);
        }
        seen = count;
    }
    feeder.join();
    EXPECT_TRUE(consistent);
    EXPECT_EQ(data.GetRun(0)->GetCount(), kRecords);
    // One post for the start and one for each record; none may be lost between the threads.
    EXPECT_EQ(window.posted, 1 + kRecords);
}

TEST_F(MonitorDataTest, SavingWaitsForTheMutex)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    std::atomic<bool> saved{false};
    // Declared outside the block so that the join comes after the lock is released. Joining inside
    // would wait for a thread that itself waits for the mutex.
    std::thread saver;
    {
        std::unique_lock lock(data.GetMutex());
        saver = std::thread([&] {
            StoreBytes([&](CArchive& ar) { ar.WriteObject(&data); });
            saved = true;
        });
        // Gives the saver time to start and reach the mutex. The check after it fails if the save
        // completes while the lock is held.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(saved);
    }
    saver.join();
    EXPECT_TRUE(saved);
}

// ---- Archive --------------------------------------------------------------------------------------

namespace {

// Index 1 to 4: two probes of the model tree and the pseudo-probes, written before the data.
struct TMappedProbes
{
    TMappedProbes(CCompObj* a, CCompObj* b) : p1(a), p2(b)
    {
        // Both probes are made without a name by their initialisers and get the names of the
        // bounds here.
        minProbe->SetName(QStringLiteral("Min"));
        maxProbe->SetName(QStringLiteral("Max"));
    }
    // The archive numbers objects in the order they are mapped, so this must run before the data
    // is read or written, and in the same way for both. A reference of 2 then means p2, and 0
    // means null.
    void Map(CArchive& ar) const
    {
        for (const CObject* object : {static_cast<const CObject*>(p1), static_cast<const CObject*>(p2),
                                      static_cast<const CObject*>(minProbe.Get()),
                                      static_cast<const CObject*>(maxProbe.Get())})
            ar.MapObject(object);
    }

    CCompObj* p1;
    CCompObj* p2;
    fx::RefPtr<CCompObj> minProbe = MakeProbe(QString());
    fx::RefPtr<CCompObj> maxProbe = MakeProbe(QString());
};

// The data's own tag takes classes and objects 5 and 6; the runs' classes follow from 7.
Bytes DataHead(unsigned schema)
{
    return Bytes().newClass(schema, "CMonitorData");
}

// A steady log (class 7, object 8, base class 9) with one record: iteration 1, P1 at 300 K.
Bytes& FirstRunBytes(Bytes& b)
{
    // The last number of this line is the record count of the log. The flat layout has no field
    // names, so the order of the calls is the format.
    b.newClass(3, "CIterationLogSteady").newClass(3, "CIterationLogBase").u8(1).u8(1).i32(500).f64(0.001).i32(1);
    // Iteration 1 with three probe values; 0x43960000 is the float 300.
    b.i32(1).f64(0.5).i32(3).u32(0x43960000).u32(0).u32(0);
    return b.f64(0.5).f64(0.25).f64(0.125).f64(0.0625).f64(0.03125).f64(0.02);
}

// Two runs: the first, then a steady log (object 10) or a transient log (class 10, object 11)
// with one record.
Bytes& RunsBytes(Bytes& b, bool secondTransient)
{
    // The leading 2 is the run count, written before the bytes of the first run.
    FirstRunBytes(b.i32(2));
    if (secondTransient) {
        // 0x8000 | 9 refers to the base class already met as index 9, so neither its name nor its
        // schema is written again.
        b.newClass(3, "CIterationLogTransient").u16(0x8000 | 9).u8(1).u8(0).f64(20.0).i32(1);
        b.i32(3).f64(1.0).i32(0).f64(0.75);
    } else {
        // The class of the log is known here too: 7 is the steady log and 9 its base, and a new
        // object follows without a new class.
        b.u16(0x8000 | 7).u16(0x8000 | 9).u8(1).u8(1).i32(500).f64(0.001).i32(1);
        b.i32(2).f64(0.5).i32(0).f64(0.5).f64(0.25).f64(0.125).f64(0.0625).f64(0.03125).f64(0.04);
    }
    return b;
}

QByteArray PathBytes(std::initializer_list<const char*> paths)
{
    // The number of paths comes first, then for each path one length byte and its characters. One
    // byte suffices because the texts here are short.
    Bytes b;
    b.i32(static_cast<int32_t>(paths.size()));
    for (const char* path : paths)
        b.u8(static_cast<unsigned>(std::strlen(path))).raw(path);
    return b;
}

// The current record: run 1 lists P1, P2, Min, Max; run 2 lists a probe that left the model,
// then P2, Min and Max.
QByteArray CurrentRecord()
{
    Bytes b = DataHead(5);
    b.u8(0).f64(0.5);
    RunsBytes(b, true);
    // Eight references for two runs of four. The 0 in the fifth place is the null entry of the
    // probe that left.
    b.i32(8).u16(1).u16(2).u16(3).u16(4).u16(0).u16(2).u16(3).u16(4);
    // The second flag is 0, which hides P2 in the first run; the test reads it back as index 1.
    b.i32(8).u8(1).u8(0).u8(1).u8(1).u8(1).u8(1).u8(0).u8(1);
    b.raw(PathBytes({"/P1", "/P2", "Min", "Max", "/P9", "/P2", "Min", "Max"}));
    b.u16(3).u16(4);
    // Two runs with four entries each, which must add up to the eight probes above.
    b.i32(2).i32(4).i32(4);
    return b;
}

// Schemas 1 to 4: one probe list for both runs.
QByteArray SharedListRecord(unsigned schema)
{
    Bytes b = DataHead(schema);
    b.u8(1).f64(0.25);
    RunsBytes(b, false);
    // Later schemas add blocks at the end: 2 the probes and their flags, 3 the paths, 4 the two
    // bounds. Schema 1 stops after the runs, and the counts per run come with 5.
    if (schema >= 2)
        b.i32(4).u16(1).u16(2).u16(3).u16(4).i32(4).u8(1).u8(0).u8(1).u8(1);
    if (schema >= 3)
        b.raw(PathBytes({"/P1", "/P2", "Min", "Max"}));
    if (schema >= 4)
        b.u16(3).u16(4);
    return b;
}

} // namespace

TEST_F(MonitorDataTest, CurrentSchemaRoundTrips)
{
    // Declared before the loaded data, so the probes that the data refers to are destroyed after
    // it.
    const TMappedProbes mapped(p1, p2);
    std::unique_ptr<CMonitorData> loaded;
    LoadBytes(CurrentRecord(), [&](CArchive& ar) {
        mapped.Map(ar);
        loaded.reset(ReadObjectOf<CMonitorData>(ar));
    });
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsPreparing());
    EXPECT_EQ(loaded->GetPreparationProgress(), 0.5);
    ASSERT_EQ(loaded->GetRunCount(), 2);
    EXPECT_EQ(loaded->GetLastRunKind(), CMonitorData::kTransientRun);
    EXPECT_EQ(loaded->GetMinProbe(), mapped.minProbe.Get());
    EXPECT_EQ(loaded->GetMaxProbe(), mapped.maxProbe.Get());
    // The stored bounds take the bounds' look again.
    ExpectPseudoProbeLooks(*loaded);
    const std::vector<CNodeObj*> probes(loaded->GetProbes().begin(), loaded->GetProbes().end());
    EXPECT_EQ(probes, (std::vector<CNodeObj*>{p1, p2, mapped.minProbe.Get(), mapped.maxProbe.Get(), nullptr, p2,
                                              mapped.minProbe.Get(), mapped.maxProbe.Get()}));
    EXPECT_EQ(loaded->GetShownFlags()[1], 0);
    EXPECT_EQ(loaded->GetProbePaths()[4], QStringLiteral("/P9"));
    float value = 0.0f;
    ASSERT_TRUE(loaded->GetProbeValue(p1, 0, value, 0, 0));
    EXPECT_EQ(value, 300.0f);

    // Storing with the same objects mapped in the same order must give back the input byte for
    // byte, so a field that was lost or reordered on loading shows up here.
    const QByteArray stored = StoreBytes([&](CArchive& ar) {
        mapped.Map(ar);
        ar.WriteObject(loaded.get());
    });
    EXPECT_EQ(Hex(stored).toStdString(), Hex(CurrentRecord()).toStdString());
}

TEST_F(MonitorDataTest, ItLeavesTheListenerListItJoinedEvenWhenAnotherDocumentIsOpenNow)
{
    auto joined = std::make_unique<CMonitorData>();
    ASSERT_TRUE(doc.GetUpdateListeners().Contains(joined.get()));
    {
        // A second document becomes the open one between joining and leaving. Data that looked up
        // the open document on its way out would search the wrong list and stay behind in the
        // first.
        CRunDocument other; // open now
        joined.reset();
    }
    EXPECT_EQ(doc.GetUpdateListeners().GetCount(), 1) << "only the fixture's data is left";
    EXPECT_TRUE(doc.GetUpdateListeners().Contains(&data));
}

TEST_F(MonitorDataTest, RandomlyDamagedRecordsLoadOrFailCleanly)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f, {300, 1, 2, 310, 3, 4, 0, 0, 0, 1, 1, 1});
    Add(2, 0.25f, {301, 1, 2, 311, 3, 4, 0, 0, 0, 1, 1, 1});
    Start(CSolverSettings::kRunTransient, false);
    Add(1, 1.0f);
    // No probe is mapped beforehand, so the probes are written out in full and the damage can hit
    // them too.
    const QByteArray good = StoreBytes([&](CArchive& ar) { ar.WriteObject(&data); });
    // The fixed seed repeats the same damage on every run of the test, so the round number in a
    // message is enough to reproduce a failure.
    CRandomDamage damage(17);
    for (int round = 0; round < 300; ++round) {
        std::unique_ptr<CMonitorData> loaded;
        const int cause = LoadCause(damage.Damage(good), [&](CArchive& ar) {
            loaded.reset(ReadObjectOf<CMonitorData>(ar));
        });
        // A negative cause means that the load ended without an archive exception. Records that
        // failed have nothing to query.
        if (cause < 0 && loaded) {
            // What loads answers its queries within its own lists.
            for (int32_t run = 0; run < loaded->GetRunCount(); ++run) {
                EXPECT_NE(loaded->GetRun(run), nullptr) << "round " << round;
            }
        }
    }
}

TEST_F(MonitorDataTest, ARoundTripWithoutTheModelKeepsThePseudoProbes)
{
    Start(CSolverSettings::kRunSteady, false);
    Add(1, 0.5f);
    std::unique_ptr<CMonitorData> loaded;
    // Nothing is mapped on either side, so the probes are stored as whole objects and come back as
    // new ones.
    LoadBytes(StoreBytes([&](CArchive& ar) { ar.WriteObject(&data); }),
              [&](CArchive& ar) { loaded.reset(ReadObjectOf<CMonitorData>(ar)); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetMinProbe()->GetName(), QStringLiteral("Min"));
    EXPECT_EQ(loaded->GetMaxProbe()->GetName(), QStringLiteral("Max"));
    // The list entry and the bound must be one object after loading, not two copies with the same
    // name.
    EXPECT_EQ(loaded->GetProbes()[2], loaded->GetMinProbe());
    EXPECT_EQ(loaded->GetProbes()[3], loaded->GetMaxProbe());
    EXPECT_EQ(loaded->GetRun(0)->GetCount(), 1);
    // Probes read as new objects outside any tree belong to the data, once each (the bounds are
    // also held as the bounds).
    for (CNodeObj* probe : loaded->GetProbes()) {
        const bool bound = probe == loaded->GetMinProbe() || probe == loaded->GetMaxProbe();
        EXPECT_EQ(probe->GetRefCount(), bound ? 2 : 1) << probe->GetName().toStdString();
    }
}

TEST_F(MonitorDataTest, OlderSchemasGiveEveryRunItsOwnProbeList)
{
    const TMappedProbes mapped(p1, p2);
    for (unsigned schema = 1; schema <= 4; ++schema) {
        SCOPED_TRACE(testing::Message() << "schema " << schema);
        std::unique_ptr<CMonitorData> loaded;
        LoadBytes(SharedListRecord(schema), [&](CArchive& ar) {
            mapped.Map(ar);
            loaded.reset(ReadObjectOf<CMonitorData>(ar));
        });
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->IsPreparing());
        EXPECT_EQ(loaded->GetPreparationProgress(), 0.25);
        ASSERT_EQ(loaded->GetRunCount(), 2);
        EXPECT_EQ(loaded->GetRun(1)->GetRecord(0)->iteration, 2);
        // Schema 1 stored no probe list, so its runs end up with zero entries each.
        const int32_t n = schema >= 2 ? 4 : 0;
        EXPECT_EQ(std::vector<int32_t>(loaded->GetRunProbeCounts().begin(), loaded->GetRunProbeCounts().end()),
                  (std::vector<int32_t>{n, n}));
        ASSERT_EQ(loaded->GetProbes().GetCount(), 2 * n);
        ASSERT_EQ(loaded->GetShownFlags().GetCount(), 2 * n);
        ASSERT_EQ(loaded->GetProbePaths().GetCount(), 2 * n);
        for (int32_t j = 0; j < n; ++j) {
            // The stored list is repeated for the second run, so entry n + j must match entry j,
            // for instance 4 and 0.
            EXPECT_EQ(loaded->GetProbes()[n + j], loaded->GetProbes()[j]) << j;
            EXPECT_EQ(loaded->GetShownFlags()[n + j], loaded->GetShownFlags()[j]) << j;
            EXPECT_EQ(loaded->GetProbePaths()[n + j], loaded->GetProbePaths()[j]) << j;
        }
        if (n) {
            EXPECT_EQ(loaded->GetShownFlags()[1], 0);
            // Schemas 1 and 2 stored no paths: they come from the model.
            EXPECT_EQ(loaded->GetProbePaths()[0], QStringLiteral("/P1"));
            // A bound has no place in the model tree, so its path is just its name.
            EXPECT_EQ(loaded->GetProbePaths()[3], QStringLiteral("Max"));
            float value = 0.0f;
            EXPECT_TRUE(loaded->GetProbeValue(p1, 0, value, 0, 0));
            EXPECT_EQ(value, 300.0f);
        }
        // Before schema 4 the data keeps its own pseudo-probes; the stored ones, read as new
        // objects, are held by the data too.
        EXPECT_EQ(loaded->GetMinProbe() == mapped.minProbe.Get(), schema >= 4);
        for (CNodeObj* probe : loaded->GetProbes()) {
            EXPECT_TRUE(probe->GetParent() || probe->GetRefCount() > 0) << probe->GetName().toStdString();
        }
    }
}

TEST_F(MonitorDataTest, SchemaZeroHoldsOneRunOfEitherKind)
{
    // The number after the head is the run kind, 0 for steady. The 1 before the record is the
    // record count, and the record carries its own iteration number, 7.
    const QByteArray steady = DataHead(0).i32(0).i32(400).f64(0.002).i32(0).i32(1)
                                  .f64(0.5).i32(7).f64(0.25).f64(0.125).f64(0.0625).f64(0.03125).f64(0.5);
    // Run kind 1 is transient. Its two records are pairs of numbers without an iteration.
    const QByteArray transient = DataHead(0).i32(1).f64(20.0).f64(0.0).i32(2).f64(1.0).f64(0.5).f64(1.0).f64(0.75);
    std::unique_ptr<CMonitorData> loaded;
    LoadBytes(steady, [&](CArchive& ar) { loaded.reset(ReadObjectOf<CMonitorData>(ar)); });
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsPreparing());
    EXPECT_EQ(loaded->GetLastRunKind(), CMonitorData::kSteadyRun);
    EXPECT_EQ(loaded->GetRun(0)->GetRecord(0)->iteration, 7);
    // The single run still gets a count, of zero, although this schema has no probes.
    EXPECT_EQ(loaded->GetRunProbeCounts().GetCount(), 1);
    EXPECT_TRUE(loaded->GetProbes().IsEmpty());
    LoadBytes(transient, [&](CArchive& ar) { loaded.reset(ReadObjectOf<CMonitorData>(ar)); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetLastRunKind(), CMonitorData::kTransientRun);
    EXPECT_EQ(loaded->GetRun(0)->GetCount(), 2);
    // With no iteration stored, the records are numbered by their position, so the second one is
    // 2.
    EXPECT_EQ(loaded->GetRun(0)->GetRecord(1)->iteration, 2);
}

TEST_F(MonitorDataTest, DamagedRecordsFailWithTheirCause)
{
    // Writes what follows the runs, with the lengths of the lists and the counts set
    // independently, so a case can break one agreement and keep the others. The bytes are taken by
    // value, which leaves the shared beginning unchanged for the next case.
    const auto tail = [](Bytes b, int32_t probeCount, int32_t shownCount, int32_t pathCount,
                         std::initializer_list<int32_t> counts) {
        b.i32(probeCount);
        for (int32_t i = 0; i < probeCount; ++i)
            b.u16(1 + i % 4);
        b.i32(shownCount);
        for (int32_t i = 0; i < shownCount; ++i)
            b.u8(1);
        b.i32(pathCount);
        for (int32_t i = 0; i < pathCount; ++i)
            b.u8(0);
        // The two bounds follow the paths, as references 3 and 4, and then the counts per run.
        b.u16(3).u16(4).i32(static_cast<int32_t>(counts.size()));
        for (int32_t n : counts)
            b.i32(n);
        return QByteArray(b);
    };
    Bytes runs = DataHead(5).u8(0).f64(0);
    RunsBytes(runs, true);
    // A cause of -1 stands for a load that succeeds. The counts 9 and -1 add up to 8, so a check
    // of the sum alone would accept them; 4, 4 and 0 add up too, but name a third run. Reference 8
    // is the first run's log: it serves as a second run and, after the four bytes of the probe
    // count are replaced, as a probe.
    const TDamagedInput cases[] = {
        {"newer schema", DataHead(6).u8(0).f64(0).i32(0), CArchiveException::badSchema},
        {"schema 0 of an unknown run kind", DataHead(0).i32(2), CArchiveException::genericException},
        {"negative run count", DataHead(5).u8(0).f64(0).i32(-1), CArchiveException::genericException},
        {"run count past the end", DataHead(5).u8(0).f64(0).i32(1000), CArchiveException::endOfFile},
        {"a null run", DataHead(5).u8(0).f64(0).i32(1).u16(0), CArchiveException::genericException},
        {"one run stored twice", FirstRunBytes(DataHead(5).u8(0).f64(0).i32(2)).u16(8), CArchiveException::genericException},
        {"a run of another class", DataHead(5).u8(0).f64(0).i32(1).newClass(0, "CSolverSettings"),
         CArchiveException::badClass},
        {"the counts agree", tail(runs, 8, 8, 8, {4, 4}), -1},
        {"negative probe count", tail(runs, -1, 0, 0, {}), CArchiveException::genericException},
        {"fewer shown flags than probes", tail(runs, 8, 7, 8, {4, 4}), CArchiveException::genericException},
        {"more paths than probes", tail(runs, 8, 8, 9, {4, 4}), CArchiveException::genericException},
        {"counts that do not add up", tail(runs, 8, 8, 8, {4, 3}), CArchiveException::genericException},
        {"a negative count", tail(runs, 8, 8, 8, {9, -1}), CArchiveException::genericException},
        {"a count for a run that is not there", tail(runs, 8, 8, 8, {4, 4, 0}), CArchiveException::genericException},
        {"a probe that is a run", tail(runs, 0, 0, 0, {0, 0}).replace(runs.bytes().size(), 4,
                                                                     Bytes().i32(1).u16(8).bytes()),
         CArchiveException::badClass},
        {"cut in the counts", CurrentRecord().chopped(2), CArchiveException::endOfFile},
    };
    const TMappedProbes mapped(p1, p2);
    // Maps the four probes first, so the references 1 to 4 resolve and a failure comes from the
    // damage itself. What does load is freed at the end of the call.
    const auto read = [&](CArchive& ar) {
        mapped.Map(ar);
        std::unique_ptr<CMonitorData> loaded(ReadObjectOf<CMonitorData>(ar));
    };
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(CurrentRecord(), read);
    // Schema 3 ends with the paths, so its last cuts fall inside a text, while the current form
    // ends in the counts.
    ExpectEveryCutEndsEarly(SharedListRecord(3), read);
}
