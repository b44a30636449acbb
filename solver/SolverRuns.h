// CSolverRuns: the solver runs of the application (the run state that the application object
// holds for them): the launcher, the local run's monitor thread, the end of a run with its
// support archive, Stop, Output Plot File and Yield, and the remote runs through Kestrun. It is
// the application's solver-runs service and a command target of its router. Everything runs on
// the interface thread; the monitor thread and the end-of-run sinks only queue work to it.
#pragma once

#include "foundation/AppServices.h"
#include "foundation/UpdateListener.h"
#include "platform/Process.h"
#include "solver/SolverInputServices.h"
#include "solver/SolverPriority.h"
#include "starter/client/Kestrun.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class CBatchQueue;
class CFernixDoc;
class CProgressReader;
class CSolverMonitorThread;
class ISolverRunHost;
struct TProgressRecord;

// Where the next run goes: a batch item (local, or remote on a locked server).
struct TRunTarget
{
    int itemId = -1;             // the batch item's stable id; -1 for a plain run
    fx::IKestrun* server = nullptr; // a locked starter: the run is remote
    QString host;
    QString stagingFolder;       // the remote run's local copy of its task folder
    QString* message = nullptr;  // the item's message, for a failed remote start
    int caseIndex = -1;          // a design study's case on a server: its end goes to the study
};

class CSolverRuns : public IAppSolverRuns, public ICommandTarget, public ISolverRunState, public IUpdateListener
{
public:

    explicit CSolverRuns(ISolverRunHost& host, TSolverPriorityControl priority = TSolverPriorityControl::System());
    ~CSolverRuns() override;
    CSolverRuns(const CSolverRuns&) = delete;
    CSolverRuns& operator=(const CSolverRuns&) = delete;

    ISolverRunHost& GetHost() { return m_host; }
    CBatchQueue& GetBatch() { return *m_batch; }

    // ---- Launcher -------------------------------------------------------------------------------
    // 1 when the solver was started; 0 when not (the reason was shown, or left in the batch item).
    int RunSolver(CFernixDoc& doc);
    // The batch queue names the item (and server) of its next start.
    void SetNextRunTarget(const TRunTarget& target) { m_nextTarget = target; }
    // A local run is in progress: its end has not been taken yet.
    bool IsSolverRunning() const override;
    bool HasSolverExecutables() const;
    // 0 normal, 1 idle; applied at once to a running local solver.
    void SetSolverPriority(int32_t state);
    int32_t GetPriorityState() const { return m_priorityState; }
    int GetSolverPid() const;
    const QString& GetTaskFolder() const { return m_taskFolder; }
    CFernixDoc* GetRunDocument() const { return m_runDocument; }
    // The running (or last) local run's solver's line of computed and left-out physics, once
    // its output holds one; empty before that and for a solver that writes none.
    const QString& GetSolverPhysics() const { return m_solverPhysics; }
    // The running (or last) local run's residuals that the monitor does not draw (the
    // turbulence model's, which the progress file does not carry), from the last iteration line
    // of its output; empty for a run without them.
    const QString& GetUndrawnResiduals() const { return m_undrawnResiduals; }
    CDocFacade* GetRunDocFacade() const override;

    // ---- Progress and end ---------------------------------------------------------------------------
    // Reads the whole progress file of the run state into the run document (a remote run's end).
    void ReadSolverProgress();
    // The end of the run with that id (0 local; a batch item's id for a remote run).
    void OnSolverFinished(intptr_t runId, intptr_t elapsedMs) override;
    // Tests: runs queued work until the local run's end was taken, or the time passed.
    bool WaitForRunEnd(int timeoutMs);

    // ---- Stop, plot, yield ----------------------------------------------------------------------------
    // 1 when every stop request was written.
    int RequestStop();
    void StopSolver() override { RequestStop(); }
    void OutputPlotFile();
    void ToggleYield();

    // ---- Support archive ------------------------------------------------------------------------------
    // The file into the open document's support archive, then the run log beside it.
    bool ArchiveRunFile(CFernixDoc& doc, const QString& path, bool rename);
    // A line of the run log: the session log and the text the support archive's log collects.
    void AppendRunLog(const QString& text);

    // ---- Remote -----------------------------------------------------------------------------------
    void RescanSolverServers() override;
    const QStringList& GetSolverServers() const { return m_servers; }
    // How the servers are reached: the facade's token file (its text) and TLS file; every call's
    // deadline is callTimeoutMs (the starter's default unless set).
    fx::StarterOptions GetStarterOptions();
    void SetStarterCallTimeout(int ms) { m_starterCallTimeoutMs = ms; }
    bool IsNetworkRunActive() const override;
    bool IsBatchNetworkRun() const override;

    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    struct TRemoteRun;
    // Launcher steps.
    bool PrepareTaskFolder(CFernixDoc& doc, const QString& folder, bool remote);
    int StartLocal(CFernixDoc& doc);
    int StartRemote(CFernixDoc& doc, const TRunTarget& target);
    void BeginRun(CFernixDoc& doc);
    bool FailStart(const CFernixDoc& doc, const QString& reason, uint32_t messageId);
    // End steps.
    void TakeLocalEnd();
    void TakeRecords(uint64_t generation, std::vector<TProgressRecord> records, const QString& problem);
    // Looks for the solver's physics line until its output holds one; true when it was found now.
    bool TakeSolverPhysics();
    // The undrawn residuals again from the output's tail (tailBytes of it); kept as they were when
    // the tail holds no iteration line.
    void TakeUndrawnResiduals(qint64 tailBytes);
    void StoreHistory(CFernixDoc& doc);
    void ReportEnd(const QString& lastLine, bool killed, const QString& failure, int itemId, int caseIndex,
                   int64_t elapsedMs);
    void WriteLogFile(CFernixDoc& doc);
    void OnRemoteExit(int itemId, int64_t elapsed, const fx::SolverRunState& state, const QString& fetchLog);
    bool StopRemoteRun(TRemoteRun& run);
    bool WriteStopFiles(bool stop, bool plot);

    ISolverRunHost& m_host;
    TSolverPriorityControl m_priority;
    std::unique_ptr<CBatchQueue> m_batch;
    QObject m_context; // queued work from other threads runs in its thread, the interface one
    TRunTarget m_nextTarget;

    // The local run.
    std::optional<fx::Process> m_process;
    std::unique_ptr<CSolverMonitorThread> m_monitor;
    std::optional<fx::ExitStatus> m_lastExit;
    QElapsedTimer m_runClock;
    int32_t m_priorityState = 0;
    int m_localItemId = -1; // the batch item of the local run, fixed at its start
    uint64_t m_runGeneration = 0;
    bool m_endTaken = true;

    // The run state's files.
    QString m_taskFolder;
    QString m_progressPath, m_stopPath, m_statusPath, m_outputPath;
    QString m_solverPhysics;
    QString m_undrawnResiduals;
    CFernixDoc* m_runDocument = nullptr;
    std::unique_ptr<CProgressReader> m_endReader;
    QString m_logText;

    // Remote runs by batch item id.
    std::map<int, std::unique_ptr<TRemoteRun>> m_remote;
    QStringList m_servers;
    int m_starterCallTimeoutMs = fx::StarterOptions{}.callTimeoutMs;
};

// The words of a starter's result code; empty for a code without words of its own.
QString ComErrorText(fx::HRESULT hr);
// "[text]message" of a starter's result code.
QString FormatComError(fx::HRESULT hr, const QString& text);
// The project path of the run and the run's time text ("%c"), which the input files' headers carry.
void SetSolverRunPath(CFernixDoc& doc, const QString& path);

// The runs installed at start-up (null: none).
CSolverRuns* GetSolverRuns();
void SetSolverRuns(CSolverRuns* runs);
