/*
 * Keeps the logs of successive solver runs with the monitor probes each run was started with, and
 * tells a monitor window when they change. StartRun appends a log and its probes, AddRecord hands
 * solver progress to the last log, and EndRun clears the preparing state and the probes' display
 * flags. Logs pair by index with m_runProbeCounts, while m_probes, m_probePaths and m_shownFlags
 * are parallel lists holding the runs' slices end to end, so they must grow and shrink together.
 * Document updates relink probes by path. The mutex must be recursive: StartRun, Reset and
 * Serialize hold it while FreeAllRuns locks it again.
 */
#include "solver/MonitorData.h"

#include "document/DocSettingsAccess.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/ObjectArrayArchive.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_FSR.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "solver/IterationLog.h"
#include "solver/MonitorWindowLink.h"

#include <algorithm>
#include <chrono>
#include <utility>

// VERSIONABLE_SCHEMA lets Serialize receive records of older schemas and branch on their number
// instead of having them rejected by the archive.
FX_IMPLEMENT_SERIAL(CMonitorData, CObject, VERSIONABLE_SCHEMA | CMonitorData::kSchema)

namespace {

constexpr uint32_t kHintOtherProperties = 0x800;
// The pseudo-probes are monitor probes of the point shape.
constexpr int32_t kPseudoProbeShape = 9;

uint32_t SteadyTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Milliseconds cut to 32 bits wrap about every 49.7 days, so a tick is only meaningful as an
    // unsigned difference from another one.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

fx::RefPtr<CCompObj> MakePseudoProbe(const QString& name)
{
    fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, kPseudoProbeShape);
    probe->SetName(name);
    return probe;
}

// A component of the monitor-probe kind, the only object that may stand at a probe's place.
bool IsMonitorProbe(CNodeObj* node)
{
    // Parametric objects are turned away before the component test, so a node that answers to both
    // does not count as a probe.
    if (!node || node->AsParametricObj())
        return false;
    const CCompObj* comp = node->AsCompObj();
    return comp && comp->GetProps() && comp->GetProps()->GetKindIndex() == kKindMPO;
}

// The open document's hint: its own listeners, then the application's; the application's alone
// without a document.
void NotifyOpenDocument(uint32_t hintLow)
{
    if (CDocFacade* doc = CDocFacade::GetActive())
        doc->NotifyUpdate(nullptr, hintLow, 0, nullptr);
    else
        GetAppFacade().NotifyUpdate(nullptr, hintLow, 0, nullptr);
}

// The stored count of a list that must match another's, checked before anything is read.
int32_t ReadMatchingCount(CArchive& ar, int32_t expected, int64_t minBytesPerElement)
{
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, minBytesPerElement);
    // Callers index lists already read with this count, so a differing count ends the read instead
    // of leaving parallel lists of unequal length.
    if (count != expected)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("%1 entries where %2 probes are stored").arg(count).arg(expected));
    return count;
}

} // namespace

// The two pseudo-probes exist for the object's whole life and stand at the end of every probe list
// StartRun makes. Their names matter, since RelinkProbes recognises the paths "Min" and "Max".
// Without an open document no listener is registered, and the probes are then not relinked on
// updates.
CMonitorData::CMonitorData()
    : m_minProbe(MakePseudoProbe(QStringLiteral("Min"))), m_maxProbe(MakePseudoProbe(QStringLiteral("Max"))),
      m_ticks(SteadyTicks)
{
    SetMinMaxLook();
    if ((m_listenedDoc = CDocFacade::GetActive()))
        m_listenedDoc->GetUpdateListeners().Add(this);
}

CMonitorData::~CMonitorData()
{
    // The window is told first, while the runs and probes it may still look at exist.
    ForgetMonitorWindow();
    FreeAllRuns();
    // The list it joined, even when another document has become the open one since.
    if (m_listenedDoc)
        m_listenedDoc->GetUpdateListeners().Remove(this);
}

void CMonitorData::SetMonitorWindow(IMonitorWindow* window)
{
    std::lock_guard lock(m_mutex);
    m_pMonitorWnd = window;
}

// Under the mutex, so a window that has unset itself never hears from the monitor thread again;
// the window only queues the command.
void CMonitorData::PostDataChanged() const
{
    std::lock_guard lock(m_mutex);
    if (m_pMonitorWnd)
        m_pMonitorWnd->PostDataChanged();
}

// Both black, Min dotted and Max solid, so the two bounds read apart from every real probe.
void CMonitorData::SetMinMaxLook()
{
    const struct
    {
        CCompObj* probe;
        int32_t style;
    } looks[] = {{m_minProbe.Get(), CProps_MPO::kLineDotted}, {m_maxProbe.Get(), CProps_MPO::kLineSolid}};
    for (const auto& look : looks) {
        // Properties of another type are passed over, so this can also run on pseudo-probes that
        // have just been read from an archive.
        auto* props = look.probe ? dynamic_cast<CProps_MPO*>(look.probe->GetProps()) : nullptr;
        if (!props)
            continue;
        props->SetLineColour(0);
        props->SetLineStyle(look.style);
    }
}

// ---- Runs ---------------------------------------------------------------------------------------

int32_t CMonitorData::RunStart(int32_t runIndex) const
{
    // Sums the probe counts of the runs before this one: with counts 3, 2 and 4, run 2 starts at 3
    // + 2 = 5. An index past the last run gives the total, 9.
    int32_t start = 0;
    for (int32_t i = 0; i < runIndex && i < m_runProbeCounts.GetCount(); ++i)
        start += m_runProbeCounts[i];
    return start;
}

CIterationLogBase* CMonitorData::GetRun(int32_t index) const
{
    return index >= 0 && index < m_runs.GetCount() ? m_runs[index].get() : nullptr;
}

// Prepares everything for the records to come: drops logs without records, collects the probes,
// decides whether earlier runs stay, then adds the new log with its slice. The probes come from
// the open document, the solver settings from the document passed in. The window's notice is
// posted after the mutex is released.
void CMonitorData::StartRun(CDocFacade* document)
{
    {
        std::lock_guard lock(m_mutex);
        // Comes before GetLastRunKind, so a run that never received a record does not decide
        // whether a restart continues the earlier ones.
        RemoveEmptyRuns();

        TGrowArray<CNodeObj*> probes;
        if (IDocSettingsAccess* open = GetDocSettingsAccess(CDocFacade::GetActive()))
            open->CollectMonitorProbes(probes);
        // Min and Max go last, so the real probes keep positions 0, 1, 2 and so on in the run's
        // slice, and with them the positions of their values.
        probes.Add(m_minProbe.Get());
        probes.Add(m_maxProbe.Get());

        // Read before FreeAllRuns can empty the list it looks at.
        const int previous = GetLastRunKind();
        IDocSettingsAccess* access = GetDocSettingsAccess(document);
        const CSolverSettings* settings = access ? access->GetSolverSettings() : nullptr;
        // Without settings the kind is -1, which matches neither branch below, so no log is made
        // and the earlier runs are left alone.
        const int32_t runKind = settings ? settings->m_nRunKind : -1;
        const bool restart = settings && settings->m_bRestart != 0;
        std::unique_ptr<CIterationLogBase> run;
        if (runKind == CSolverSettings::kRunSteady) {
            // Earlier runs survive only a restart of the same kind. A steady restart after a
            // steady run keeps them; after a transient one it clears them, as iterations and time
            // steps do not form one history.
            if (!restart || previous == kTransientRun)
                FreeAllRuns();
            run = std::make_unique<CIterationLogSteady>();
        } else if (runKind == CSolverSettings::kRunTransient) {
            if (!restart || previous == kSteadyRun)
                FreeAllRuns();
            run = std::make_unique<CIterationLogTransient>();
        }

        // A run kind that makes no log gets no probe list either: runs and their counts stay paired.
        if (run) {
            // The count and the three parallel lists grow by the same number of entries. The log
            // itself joins m_runs further down, still under the mutex, so other holders of the
            // mutex never see the pair half made.
            m_runProbeCounts.Add(probes.GetCount());
            m_probes.Append(probes.GetData(), probes.GetCount());
            for (int32_t i = 0; i < probes.GetCount(); ++i)
                m_shownFlags.Add(1);
            // Rebuilds the paths of all runs, not just the new slice, which brings m_probePaths to
            // the length of m_probes again.
            RebuildProbePaths();
        }
        for (CNodeObj* probe : m_probes) {
            // The same change as ShowProbes(true); EndRun takes it back with ShowProbes(false).
            if (probe)
                probe->ModifyFlags(kProbeDisplayFlags, 0);
        }
        NotifyOpenDocument(kHintOtherProperties);

        m_bPreparing = 1;
        m_dPreparationProgress = 0.0;
        if (run) {
            run->Init(document);
            m_runs.Add(std::move(run));
        }
        // Starts the clock for the first record, whose seconds count from here.
        m_nLastRecordTime = m_ticks();
    }
    PostDataChanged();
}

// Takes one progress message of the solver. With the preparation bit set, values[0] is the
// preparation's progress and no log is touched; otherwise the message goes to the last run's log.
// The result is true even when the log refuses the record or there is no run.
bool CMonitorData::AddRecord(int32_t iterationWord, const float values[5], const float* probeValues,
                             int32_t valueCount)
{
    // Taken before the wait, so a long wait counts towards the record's seconds.
    const uint32_t now = m_ticks();
    {
        std::lock_guard lock(m_mutex);
        const bool preparing = (static_cast<uint32_t>(iterationWord) & kPreparationBit) != 0;
        m_bPreparing = preparing ? 1 : 0;
        if (preparing) {
            m_dPreparationProgress = values[0];
        } else if (!m_runs.IsEmpty()) {
            // The unsigned difference stays right across a wrap of the tick count: from 4294967000
            // to 704 is 296 + 704 = 1000 ms, so 1.0 s.
            const double seconds = static_cast<uint32_t>(now - m_nLastRecordTime) * 0.001;
            if (m_runs.Last()->AddRecord(iterationWord, seconds, values, probeValues, valueCount)) {
                // Moves only for an accepted record. The time spent on refused ones, such as those
                // of a progress file read again, thus counts towards the next accepted record.
                m_nLastRecordTime = now;
                RemoveOverlappedRuns(iterationWord);
            }
        }
    }
    PostDataChanged();
    return true;
}

void CMonitorData::EndRun()
{
    {
        std::lock_guard lock(m_mutex);
        m_bPreparing = 0;
    }
    PostDataChanged();
    ShowProbes(false);
}

// The window hears of it outside the mutex: it closes, and a close may repaint.
void CMonitorData::ForgetMonitorWindow()
{
    IMonitorWindow* window = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Taking the pointer and clearing it in one step under the mutex means the window is told
        // once, and PostDataChanged finds no window afterwards.
        window = std::exchange(m_pMonitorWnd, nullptr);
    }
    if (window)
        window->OnMonitorDataGone(this);
}

void CMonitorData::Reset()
{
    // Called before the lock is taken, because the window must hear of it outside the mutex.
    ForgetMonitorWindow();
    std::lock_guard lock(m_mutex);
    m_bPreparing = 1;
    m_dPreparationProgress = 0.0;
    FreeAllRuns();
}

// Empties the logs and every list paired with them in one go, so no count or slice is left without
// its run. The pseudo-probes and the document listener stay, ready for the next StartRun.
void CMonitorData::FreeAllRuns()
{
    std::lock_guard lock(m_mutex);
    for (std::unique_ptr<CIterationLogBase>& run : m_runs)
        run->FreeRecords();
    m_runs.RemoveAll();
    m_probes.RemoveAll();
    m_probePaths.RemoveAll();
    m_shownFlags.RemoveAll();
    m_runProbeCounts.RemoveAll();
}

void CMonitorData::RemoveRunProbes(int32_t index)
{
    if (index < 0 || index >= m_runs.GetCount() || index >= m_runProbeCounts.GetCount())
        return;
    const int32_t start = RunStart(index);
    // Goes backwards so that each removal leaves the positions still to be visited unchanged. For
    // a slice of 3 starting at 5 it removes 7, 6 and 5.
    for (int32_t i = start + m_runProbeCounts[index] - 1; i >= start; --i) {
        m_probes.RemoveAt(i);
        m_probePaths.RemoveAt(i);
        m_shownFlags.RemoveAt(i);
    }
}

// The index must be valid: only RemoveRunProbes checks it. The probes go first, because finding
// their slice needs this run's count, which the next step removes.
void CMonitorData::RemoveRun(int32_t index)
{
    RemoveRunProbes(index);
    m_runProbeCounts.RemoveAt(index);
    m_runs[index]->FreeRecords();
    m_runs.RemoveAt(index);
}

void CMonitorData::RemoveEmptyRuns()
{
    // Backwards, so removing a run does not shift those still to be checked.
    for (int32_t i = m_runs.GetCount() - 1; i >= 0; --i) {
        if (m_runs[i]->GetCount() == 0)
            RemoveRun(i);
    }
}

// A restart from an earlier fields file numbers its iterations again from there: what earlier
// runs hold from that iteration on is obsolete.
void CMonitorData::RemoveOverlappedRuns(int32_t iteration)
{
    // The last run is left out, as it holds the record that was just accepted. The index advances
    // only when a run stays, since a removal moves the next run into its place.
    for (int32_t i = 0; i + 1 < m_runs.GetCount();) {
        CIterationLogBase* run = m_runs[i].get();
        if (auto* transient = dynamic_cast<CIterationLogTransient*>(run)) {
            // A transient run loses only its overlapped part: if it holds steps 1 to 100 and the
            // new record is step 51, steps 1 to 50 stay. The whole run goes when nothing is left.
            for (int32_t r = transient->GetCount() - 1; r >= 0; --r) {
                if (transient->GetRecord(r)->iteration >= iteration)
                    transient->RemoveRecord(r);
            }
            if (transient->GetCount() == 0) {
                RemoveRun(i);
                continue;
            }
        } else {
            // A steady run is removed whole as soon as one of its records reaches the new
            // iteration; its log has no removal of single records.
            bool overlapped = false;
            for (int32_t r = 0; r < run->GetCount() && !overlapped; ++r)
                overlapped = run->GetRecord(r)->iteration >= iteration;
            if (overlapped) {
                RemoveRun(i);
                continue;
            }
        }
        ++i;
    }
}

// ---- Probes -------------------------------------------------------------------------------------

void CMonitorData::RebuildProbePaths()
{
    CDocFacade* doc = CDocFacade::GetActive();
    const CNodeObj* container = doc ? doc->GetCurrentContainer() : nullptr;
    m_probePaths.RemoveAll();
    // A detached probe gets an empty path here, which keeps the list as long as m_probes but gives
    // up the path it could have been found by.
    for (const CNodeObj* probe : m_probes)
        m_probePaths.Add(probe ? GetNodePath(probe, container, true) : QString());
}

void CMonitorData::ShowProbes(bool show)
{
    for (CNodeObj* probe : m_probes) {
        if (probe)
            probe->ModifyFlags(show ? kProbeDisplayFlags : 0, show ? 0 : kProbeDisplayFlags);
    }
    NotifyOpenDocument(kHintOtherProperties);
}

void CMonitorData::RefreshMonitor()
{
    if (m_pMonitorWnd)
        m_pMonitorWnd->OnProbesChanged(nullptr, true, true);
}

void CMonitorData::ToggleProbeShown(const CNodeObj* probe)
{
    std::lock_guard lock(m_mutex);
    // Find returns the first entry, so a probe listed by several runs is switched there.
    // IsProbeShown reads the same entry, which keeps the two in step.
    const int32_t index = probe ? m_probes.Find(const_cast<CNodeObj*>(probe)) : -1;
    if (index >= 0)
        m_shownFlags[index] = m_shownFlags[index] ? 0 : 1;
}

uint8_t CMonitorData::IsProbeShown(const CNodeObj* probe) const
{
    const int32_t index = probe ? m_probes.Find(const_cast<CNodeObj*>(probe)) : -1;
    // A probe in no run's list counts as not shown.
    return index >= 0 ? m_shownFlags[index] : 0;
}

// Reacts only to node activity. The order matters: relinking finds the vanished probes, the window
// drops them while their pointers still identify them, and only then do the entries become null.
void CMonitorData::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if ((hintLow & kHintNodeActivity) == 0)
        return;
    TGrowArray<CNodeObj*> gone;
    RelinkProbes(gone);
    for (CNodeObj* probe : gone) {
        if (m_pMonitorWnd)
            m_pMonitorWnd->OnProbesChanged(probe, false, false);
    }
    DetachProbes(gone);
    if (m_pMonitorWnd)
        m_pMonitorWnd->RefreshView();
}

// Looks up every stored path again, since editing the model can replace or delete the objects
// behind the pointers. Old entries are compared and passed on but not dereferenced here, because
// their objects may no longer exist.
void CMonitorData::RelinkProbes(TGrowArray<CNodeObj*>& gone)
{
    std::lock_guard lock(m_mutex);
    CDocFacade* doc = CDocFacade::GetActive();
    CNodeObj* container = doc ? doc->GetCurrentContainer() : nullptr;
    for (int32_t i = 0; i < m_probes.GetCount(); ++i) {
        CNodeObj*& entry = m_probes[i];
        if (entry == m_minProbe.Get() || entry == m_maxProbe.Get())
            continue;
        const QString& path = m_probePaths[i];
        // Entries that bear a pseudo-probe's path but point elsewhere, as a list read from an
        // archive may, are tied to the members without a search in the model.
        if (path == QLatin1String("Min") || path == QLatin1String("Max")) {
            entry = path == QLatin1String("Min") ? m_minProbe.Get() : m_maxProbe.Get();
            continue;
        }
        CNodeObj* found = container ? FindNodeByPath(container, path) : nullptr;
        if (!IsMonitorProbe(found)) {
            // Collected once even if several runs list the probe, so the window hears of each loss
            // a single time.
            if (entry && gone.Find(entry) < 0)
                gone.Add(entry);
            continue;
        }
        if (found != entry) {
            // A null entry whose path leads to a probe again is added to the window anew; a live
            // one is exchanged for its successor.
            if (m_pMonitorWnd) {
                if (entry)
                    m_pMonitorWnd->ReplaceProbe(entry, found);
                else
                    m_pMonitorWnd->AddProbe(found);
            }
            entry = found;
        }
    }
}

// Gone probes become null entries, so the other probes' values keep their positions.
void CMonitorData::DetachProbes(const TGrowArray<CNodeObj*>& gone)
{
    std::lock_guard lock(m_mutex);
    for (CNodeObj*& entry : m_probes) {
        // The path stays behind, so RelinkProbes can fill the entry again if the probe comes back,
        // for instance after an undo.
        if (entry && gone.Find(entry) >= 0)
            entry = nullptr;
    }
}

// ---- Queries ------------------------------------------------------------------------------------

int CMonitorData::GetLastRunKind() const
{
    if (m_runs.IsEmpty())
        return kNoRun;
    // Anything that is not a transient log counts as steady, the two kinds StartRun makes.
    return dynamic_cast<const CIterationLogTransient*>(m_runs.Last().get()) ? kTransientRun : kSteadyRun;
}

// Searches only the slice of the given run, as the same probe may stand at another position in
// each. Callers should pass a real probe: null would match a detached entry.
bool CMonitorData::FindProbeInRun(int32_t runIndex, const CNodeObj* probe, int32_t& absoluteIndex,
                                  int32_t& indexInRun) const
{
    absoluteIndex = 0;
    indexInRun = 0;
    if (runIndex < 0 || runIndex >= m_runProbeCounts.GetCount())
        return false;
    const int32_t start = RunStart(runIndex);
    for (int32_t j = 0; j < m_runProbeCounts[runIndex]; ++j) {
        if (m_probes[start + j] == probe) {
            absoluteIndex = start + j;
            indexInRun = j;
            return true;
        }
    }
    return false;
}

bool CMonitorData::GetProbeValue(const CNodeObj* probe, int32_t variable, float& value, int32_t recordIndex,
                                 int32_t runIndex) const
{
    if (!probe || variable < 0 || variable > 2)
        return false;
    // A negative run index means the last run, and a negative record index below means that run's
    // last record.
    if (runIndex < 0)
        runIndex = m_runs.GetCount() - 1;
    int32_t absoluteIndex = 0;
    int32_t indexInRun = 0;
    if (!FindProbeInRun(runIndex, probe, absoluteIndex, indexInRun))
        return false;
    const CIterationLogBase* run = GetRun(runIndex);
    if (!run || run->GetCount() == 0)
        return false;
    if (recordIndex < 0)
        recordIndex = run->GetCount() - 1;
    const TIterationRecord* record = run->GetRecord(recordIndex);
    // Three values per probe in slice order: the pressure (1) of the third probe (2) is at 2 * 3 +
    // 1 = 7. A record with fewer values gives false.
    return record && record->GetProbeValue(indexInRun * 3 + variable, value);
}

// Estimates the model time at which the last run ends, from the open document's current settings
// rather than those the log was started with. Before the first record the start time is unknown
// and the interval alone is returned.
double CMonitorData::GetTransientEndTime() const
{
    CDocFacade* doc = CDocFacade::GetActive();
    if (!doc || !doc->IsTransient())
        return 0.0;
    IDocSettingsAccess* access = GetDocSettingsAccess(doc);
    const CSolverSettings* settings = access ? access->GetSolverSettings() : nullptr;
    if (!settings)
        return 0.0;
    const double interval = settings->m_dTimeInterval;
    const auto* run = m_runs.IsEmpty() ? nullptr : dynamic_cast<const CIterationLogTransient*>(m_runs.Last().get());
    if (!run || run->GetCount() == 0)
        return interval;
    double firstStep = settings->m_timeStep.GetValue();
    if (settings->m_timeStep.IsFunction()) {
        const CPieceLinearFunc* curve = settings->m_timeStep.GetCurve();
        // For a step given as a curve, its first point stands for the first step; an empty curve
        // counts as 0.
        firstStep = curve && curve->GetCount() > 0 ? curve->GetPoint(0).y : 0.0;
    }
    // The first record lies one step after the start, so subtracting that step gives the start
    // time. With a first record at 20.5 s, a step of 0.5 s and an interval of 10 s the end is 30
    // s.
    return run->GetTransientRecord(0)->modelTime - firstStep + interval;
}

double CMonitorData::GetLastMaxResidual() const
{
    std::lock_guard lock(m_mutex);
    const auto* run = m_runs.IsEmpty() ? nullptr : dynamic_cast<const CIterationLogSteady*>(m_runs.Last().get());
    if (!run || run->GetCount() == 0)
        return 0.0;
    const TSteadyRecord* last = run->GetSteadyRecord(run->GetCount() - 1);
    // Without the floor of 0 that MaxResidual has, so five negative residuals give a negative
    // result.
    return std::max({last->temperature, last->pressure, last->velocityX, last->velocityY, last->velocityZ});
}

// ---- Archive ------------------------------------------------------------------------------------

void CMonitorData::Serialize(CArchive& ar)
{
    std::lock_guard lock(m_mutex);
    if (ar.IsStoring()) {
        // The order written here is the one ReadRuns and ReadProbes expect. A new field needs a
        // higher schema and a matching branch in the reading part.
        ar << m_bPreparing << m_dPreparationProgress << m_runs.GetCount();
        for (const std::unique_ptr<CIterationLogBase>& run : m_runs)
            ar.WriteObject(run.get());
        WriteObjectArray(ar, m_probes);
        ar << m_shownFlags.GetCount();
        for (uint8_t shown : m_shownFlags)
            ar << static_cast<uint8_t>(shown ? 1 : 0);
        WriteStringArray(ar, m_probePaths);
        ar.WriteObject(m_minProbe.Get());
        ar.WriteObject(m_maxProbe.Get());
        WriteIntArray(ar, m_runProbeCounts);
        return;
    }

    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Reading appends to the lists, so whatever the object held before must go first.
    FreeAllRuns();
    if (schema == 0) {
        m_bPreparing = 0;
        m_dPreparationProgress = 0.0;
        // The oldest layout holds a run kind and a single log without a class tag, so the kind
        // decides which class to create.
        int32_t runKind = 0;
        ar >> runKind;
        std::unique_ptr<CIterationLogBase> run;
        if (runKind == CSolverSettings::kRunSteady)
            run = std::make_unique<CIterationLogSteady>();
        else if (runKind == CSolverSettings::kRunTransient)
            run = std::make_unique<CIterationLogTransient>();
        else
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("run kind %1").arg(runKind));
        {
            // The log has to read its own part as schema 0 too; the scope confines that to this
            // one call.
            CArchive::SchemaScope scope(ar, 0);
            run->Serialize(ar);
        }
        m_runs.Add(std::move(run));
        // The run has no probes, but still needs its count of 0 to keep runs and counts paired.
        m_runProbeCounts.Add(0);
        return;
    }
    ar >> m_bPreparing >> m_dPreparationProgress;
    m_bPreparing = m_bPreparing ? 1 : 0;
    ReadRuns(ar, schema);
    ReadProbes(ar, schema);
}

void CMonitorData::ReadRuns(CArchive& ar, uint32_t)
{
    // Each log read passes into the ownership of m_runs at once, so a failure at a later one still
    // frees those before it.
    ReadObjectArray<CIterationLogBase>(ar, [&](CIterationLogBase* run) {
        if (!run)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), QStringLiteral("no run"));
        // A reference back to a run read before would give one log two owners.
        for (const std::unique_ptr<CIterationLogBase>& held : m_runs) {
            if (held.get() == run)
                AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                         QStringLiteral("one run stored twice"));
        }
        m_runs.Add(std::unique_ptr<CIterationLogBase>(run));
    });
}

void CMonitorData::HoldIfOutsideTheModel(CNodeObj* probe)
{
    // A parent or an existing reference means that someone already owns the probe; only one with
    // neither is kept alive here.
    if (probe && !probe->GetParent() && probe->GetRefCount() == 0)
        m_probesOutsideModel.emplace_back(probe);
}

// The probe lists. Before schema 5 one list served every run: each run gets its own copy. Lists
// whose lengths disagree would make the runs' slices overlap, so they are refused.
void CMonitorData::ReadProbes(CArchive& ar, uint32_t schema)
{
    if (schema >= 2) {
        // Held as each is read, so a failure later in the record frees them.
        ReadObjectArray<CNodeObj>(ar, [&](CNodeObj* probe) {
            m_probes.Add(probe);
            HoldIfOutsideTheModel(probe);
        });
        const int32_t count = m_probes.GetCount();
        // One byte is the least a stored flag can take, which bounds a plausible count.
        ReadMatchingCount(ar, count, 1);
        for (int32_t i = 0; i < count; ++i) {
            uint8_t shown = 0;
            ar >> shown;
            m_shownFlags.Add(shown ? 1 : 0);
        }
    }
    if (schema >= 3) {
        ReadStringArray(ar, m_probePaths);
        if (m_probePaths.GetCount() != m_probes.GetCount())
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("%1 probe paths for %2 probes")
                                         .arg(m_probePaths.GetCount())
                                         .arg(m_probes.GetCount()));
    } else {
        // Older records carry no paths, so they are derived from the probes and the open
        // document's current container.
        RebuildProbePaths();
    }
    if (schema >= 4) {
        for (fx::RefPtr<CCompObj>* pseudo : {&m_minProbe, &m_maxProbe}) {
            // A null object in the archive leaves the constructor's pseudo-probe in place, so both
            // members stay usable.
            if (CCompObj* read = ReadObjectOf<CCompObj>(ar))
                *pseudo = fx::RefPtr<CCompObj>(read);
        }
        SetMinMaxLook();
    }
    if (schema >= 5) {
        ReadIntArray(ar, m_runProbeCounts);
        // Summed in 64 bits so that large counts cannot wrap round to a matching total. Negative
        // counts are refused separately: -1 and 6 add up to 5 probes but describe no slices.
        int64_t total = 0;
        bool valid = m_runProbeCounts.GetCount() == m_runs.GetCount();
        for (int32_t n : m_runProbeCounts) {
            valid = valid && n >= 0;
            total += n;
        }
        if (!valid || total != m_probes.GetCount())
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("probe counts that do not match the runs"));
        return;
    }
    // Without a run the probes belong to no list.
    if (m_runs.IsEmpty()) {
        m_probes.RemoveAll();
        m_probePaths.RemoveAll();
        m_shownFlags.RemoveAll();
        return;
    }
    // Kept before the loop, as m_probes grows while the copies are made. With 3 shared probes and
    // 2 runs the counts become 3 and 3, and run 1 owns entries 3 to 5.
    const int32_t shared = m_probes.GetCount();
    for (int32_t run = 0; run < m_runs.GetCount(); ++run) {
        m_runProbeCounts.Add(shared);
        // The entries as read already serve as the first run's slice; only the later runs need
        // copies.
        if (run == 0)
            continue;
        for (int32_t j = 0; j < shared; ++j) {
            m_probes.Add(m_probes[j]);
            m_shownFlags.Add(m_shownFlags[j]);
            m_probePaths.Add(m_probePaths[j]);
        }
    }
}
