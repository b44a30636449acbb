// CMonitorData: the convergence history of a document's solver runs (one iteration log per run),
// the monitor probes whose values each run reports, and the state of the solver's preparation.
// The progress reader fills it from the monitor thread, the launcher and the end of a run open
// and close runs, the monitor window reads it: all under the data's own mutex.
#pragma once

#include "document/DocMonitorData.h"
#include "foundation/Arrays.h"
#include "foundation/UpdateListener.h"
#include "model/tree/ObjBase.h"
#include "platform/RuntimeClass.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CCompObj;
class CDocFacade;
class CIterationLogBase;
class CNodeObj;
class IMonitorWindow;

class CMonitorData : public CObject, public IUpdateListener, public IDocMonitorData
{
    FX_DECLARE_SERIAL(CMonitorData)

public:
    static constexpr uint32_t kSchema = 5;
    // Node flags that show a probe in the views while its run goes on.
    static constexpr uint32_t kProbeDisplayFlags = 0x50C0;
    // Bit 31 of a progress record's iteration word marks the solver's preparation.
    static constexpr uint32_t kPreparationBit = 0x80000000u;
    enum ERunKind : int { kNoRun = 0, kSteadyRun = 1, kTransientRun = 2 };

    // Makes the Min and Max pseudo-probes and listens to the open document.
    CMonitorData();
    ~CMonitorData() override;
    CMonitorData(const CMonitorData&) = delete;
    CMonitorData& operator=(const CMonitorData&) = delete;

    // The mutex of the data. The views hold it around every read of the runs and probes; the
    // holder may take it again.
    std::recursive_mutex& GetMutex() const { return m_mutex; }

    // ---- Runs -----------------------------------------------------------------------------------
    // A new run of the document's run kind: a restart of a run of the same kind continues the
    // history, anything else begins a new one.
    void StartRun(CDocFacade* document);
    // One progress record. A preparation record only moves the preparation progress; an
    // iteration record goes to the current run, which keeps it only when its iteration is newer,
    // and then trims what the record makes obsolete in earlier runs. Always true.
    bool AddRecord(int32_t iterationWord, const float values[5], const float* probeValues, int32_t valueCount);
    // The run ended: preparation over, the probes hidden.
    void EndRun();
    // IDocMonitorData
    void Reset() override;
    void RefreshMonitor() override;
    void ShowProbes(bool show) override;
    void FreeAllRuns();

    // ---- Probes -----------------------------------------------------------------------------------
    // The first entry of the probe flips between shown and hidden.
    void ToggleProbeShown(const CNodeObj* probe);
    uint8_t IsProbeShown(const CNodeObj* probe) const;

    // ---- Queries (under the mutex) ------------------------------------------------------------------
    int GetLastRunKind() const;
    int32_t GetRunCount() const { return m_runs.GetCount(); }
    CIterationLogBase* GetRun(int32_t index) const;
    // The probe's place in a run's list: its index in the probe arrays and in the run.
    bool FindProbeInRun(int32_t runIndex, const CNodeObj* probe, int32_t& absoluteIndex, int32_t& indexInRun) const;
    // A probe variable (0 temperature, 1 pressure, 2 velocity) of a record (-1 the last) of a run
    // (-1 the last).
    bool GetProbeValue(const CNodeObj* probe, int32_t variable, float& value, int32_t recordIndex = -1,
                       int32_t runIndex = -1) const;
    // The model time at which the current transient run ends; 0 unless the open document is
    // transient.
    double GetTransientEndTime() const;
    // The largest residual of the last steady record, 0 otherwise. Takes the mutex.
    double GetLastMaxResidual() const;

    bool IsPreparing() const { return m_bPreparing != 0; }
    double GetPreparationProgress() const { return m_dPreparationProgress; }
    const TGrowArray<CNodeObj*>& GetProbes() const { return m_probes; }
    const TStringArray& GetProbePaths() const { return m_probePaths; }
    const TByteArray& GetShownFlags() const { return m_shownFlags; }
    const TIntArray& GetRunProbeCounts() const { return m_runProbeCounts; }
    CCompObj* GetMinProbe() const { return m_minProbe.Get(); }
    CCompObj* GetMaxProbe() const { return m_maxProbe.Get(); }

    // The window told of changes (null: none); set by the window on the interface thread.
    void SetMonitorWindow(IMonitorWindow* window);
    IMonitorWindow* GetMonitorWindow() const { return m_pMonitorWnd; }
    // The millisecond tick count of the records' seconds (a steady clock; tests give their own).
    void SetTickSource(std::function<uint32_t()> ticks) { m_ticks = std::move(ticks); }

    // Schema 5; older schemas rebuild what they lack. Takes the mutex: a save may come while a
    // run feeds the data.
    void Serialize(CArchive& ar) override;

    // IUpdateListener: a changed model tree relinks the probes by their paths.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    void RemoveEmptyRuns();
    void RemoveRun(int32_t index);
    void RemoveRunProbes(int32_t index);
    void RemoveOverlappedRuns(int32_t iteration);
    void RebuildProbePaths();
    void RelinkProbes(TGrowArray<CNodeObj*>& gone);
    void DetachProbes(const TGrowArray<CNodeObj*>& gone);
    void SetMinMaxLook();
    void PostDataChanged() const;
    void ForgetMonitorWindow();
    void NotifyProbesChanged() const;
    int32_t RunStart(int32_t runIndex) const;
    void ReadRuns(CArchive& ar, uint32_t schema);
    void ReadProbes(CArchive& ar, uint32_t schema);
    void HoldIfOutsideTheModel(CNodeObj* probe);

    mutable std::recursive_mutex m_mutex;
    uint32_t m_nLastRecordTime = 0;
    IMonitorWindow* m_pMonitorWnd = nullptr;
    CDocFacade* m_listenedDoc = nullptr; // the open document when it was made, whose listener it is
    uint8_t m_bPreparing = 0;
    double m_dPreparationProgress = 0.0;
    TGrowArray<std::unique_ptr<CIterationLogBase>> m_runs;
    TGrowArray<CNodeObj*> m_probes; // not owned; null where a probe left the model
    // Probe objects a file stored outside any tree (older files' bounds, a model not loaded):
    // the archive made them for this data, so the data keeps them.
    std::vector<fx::RefPtr<CNodeObj>> m_probesOutsideModel;
    TIntArray m_runProbeCounts;
    fx::RefPtr<CCompObj> m_minProbe;
    fx::RefPtr<CCompObj> m_maxProbe;
    TStringArray m_probePaths;
    TByteArray m_shownFlags;
    std::function<uint32_t()> m_ticks;
};
