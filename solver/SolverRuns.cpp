/*
 * Controls solver runs while they last: stop and plot requests, priority, menu commands and the
 * run log. Commands arrive at OnCommand, and those it does not know pass to the batch queue. A
 * local solver is reached through its process and the stop file, remote runs one by one through
 * m_remote. The state of the local process, the log text and the run's document are shared with
 * the code that handles the end of a run.
 */
#include "solver/SolverRuns.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/ModelServices.h"
#include "foundation/TextHelpers.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/ProgressReader.h"
#include "solver/SolverMonitorThread.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRemoteRun.h"
#include "solver/SolverRunHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QThread>

#include <csignal>
#include <cstring>

using namespace fx;

namespace {

CSolverRuns* g_runs = nullptr;
constexpr uint32_t kHintDocumentReplaced = 0x20;

} // namespace

CSolverRuns* GetSolverRuns()
{
    return g_runs;
}

// Sets both ways of reaching the runs, the global pointer and the service slot, so the two agree;
// null clears both.
void SetSolverRuns(CSolverRuns* runs)
{
    g_runs = runs;
    TServiceSlot<ISolverRunState>::Set(runs);
}

CSolverRuns::CSolverRuns(ISolverRunHost& host, TSolverPriorityControl priority)
    : m_host(host), m_priority(std::move(priority)), m_batch(std::make_unique<CBatchQueue>(*this))
{
    // The way back from Yield needs the hard limit; asking once here is enough.
    RaiseNiceLimit();
    m_host.Services().Log().GetUpdateListeners().Add(this);
}

CSolverRuns::~CSolverRuns()
{
    m_host.Services().Log().GetUpdateListeners().Remove(this);
    m_monitor.reset();
    // WriteStopRequest is called directly, since WriteStopFiles would open a message box on
    // failure. If the solver outlasts the limited wait it is killed, and the second wait collects
    // it.
    if (m_process && !m_process->HasEnded()) {
        // The program goes while its solver runs: the solver is asked to stop and reaped.
        WriteStopRequest(m_stopPath, true, false);
        if (!m_process->WaitFor(10000)) {
            ::kill(m_process->Pid(), SIGKILL);
            m_process->Wait();
        }
    }
    // The queue was built with a reference to this object, so it goes while the other members
    // still exist.
    m_batch.reset();
    // Another instance may have been installed since; only this one's own entry is cleared.
    if (g_runs == this)
        SetSolverRuns(nullptr);
}

CDocFacade* CSolverRuns::GetRunDocFacade() const
{
    // Null once OnDocUpdate has seen the case replaced, even if the solver is still running.
    return m_runDocument;
}

bool CSolverRuns::IsSolverRunning() const
{
    // True as long as the process object is held, which can be a while after the process itself
    // has ended.
    return m_process.has_value();
}

int CSolverRuns::GetSolverPid() const
{
    return m_process ? m_process->Pid() : -1;
}

bool CSolverRuns::HasSolverExecutables() const
{
    const TToolPaths& tools = m_host.Services().Installation().GetToolPaths();
    for (const QString& path : tools.solvers)
        if (path.isEmpty())
            return false;
    return true;
}

bool CSolverRuns::IsBatchNetworkRun() const
{
    return m_batch->IsRunning() && m_batch->IsNetworkMode();
}

bool CSolverRuns::IsNetworkRunActive() const
{
    return IsBatchNetworkRun();
}

void CSolverRuns::SetSolverPriority(int32_t state)
{
    // 1 means idle. The state is kept even when no solver runs.
    m_priorityState = state;
    if (!m_process)
        return;
    const int error = m_priority.setThreadsIdle(m_process->Pid(), state == 1);
    if (error != 0 && state != 1) {
        // The system refused the way back: the run stays idle and the state says so.
        m_priorityState = 1;
        AppendRunLog(QStringLiteral("The solver (pid %1) could not be given normal priority: %2")
                         .arg(m_process->Pid())
                         .arg(QString::fromLocal8Bit(std::strerror(error))));
        AfxMessageBox(FillTextPattern(LoadString(IDP_YIELD_RETURN_REFUSED), {QString::fromLocal8Bit(std::strerror(error))}), MB_OK | MB_ICONWARNING, IDP_YIELD_RETURN_REFUSED);
    }
}

void CSolverRuns::ToggleYield()
{
    // Asked while the priority is still normal, because afterwards the system may refuse the
    // return. Any answer but yes leaves the state unchanged.
    if (m_priorityState == 0 && !m_priority.canReturnFromIdle() &&
        AfxMessageBox(LoadString(IDP_YIELD_NO_WAY_BACK), MB_YESNO | MB_ICONQUESTION, IDP_YIELD_NO_WAY_BACK) != IDYES)
        return;
    SetSolverPriority(m_priorityState == 1 ? 0 : 1);
}

bool CSolverRuns::WriteStopFiles(bool stop, bool plot)
{
    QString error;
    if (WriteStopRequest(m_stopPath, stop, plot, &error))
        return true;
    AppendRunLog(QStringLiteral("Stop request not written: %1").arg(error));
    AfxMessageBox(LoadString(IDP_UNABLE_TO_RUN_SOLVER), MB_OK | MB_ICONERROR, IDP_UNABLE_TO_RUN_SOLVER);
    return false;
}

int CSolverRuns::RequestStop()
{
    // Every remote run is asked to stop: a network batch's items and a study's server cases.
    int result = 1;
    // A refusal does not end the loop, so the remaining runs are still asked; it only turns the
    // result to 0.
    for (auto& [id, run] : m_remote)
        if (!StopRemoteRun(*run))
            result = 0;
    // With remote runs alone there is no local solver to write a stop file for.
    if (IsBatchNetworkRun() || (!m_remote.empty() && !IsSolverRunning()))
        return result;
    // The file is written before result is looked at, so the local solver is asked even when a
    // remote run refused. The answer is 1 only if both succeeded.
    return WriteStopFiles(true, false) && result ? 1 : 0;
}

void CSolverRuns::OutputPlotFile()
{
    WriteStopFiles(false, true);
}

bool CSolverRuns::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_SOLVE_STOP:
        if (AfxMessageBox(LoadString(IDP_TERMINATE_SOLVER), MB_YESNO | MB_ICONQUESTION, IDP_TERMINATE_SOLVER) == IDYES)
            RequestStop();
        // The command counts as handled even when the user declines to stop.
        return true;
    case ID_SOLVE_OUTPUT_PLOT: OutputPlotFile(); return true;
    case ID_SOLVE_YIELD: ToggleYield(); return true;
    default: return m_batch->OnCommand(id);
    }
}

bool CSolverRuns::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    const bool network = IsBatchNetworkRun();
    switch (id) {
    case ID_SOLVE_STOP: state = {IsSolverRunning(), false}; return true;
    case ID_SOLVE_OUTPUT_PLOT: state = {IsSolverRunning() && !network, false}; return true;
    case ID_SOLVE_YIELD: state = {!network, m_priorityState != 0}; return true;
    default: return m_batch->OnUpdateCommand(id, state);
    }
}

void CSolverRuns::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // A replaced case no longer holds the run's contents.
    if (hintLow & kHintDocumentReplaced)
        m_runDocument = nullptr;
}

void CSolverRuns::AppendRunLog(const QString& text)
{
    // Each line goes to the session log at once and also gathers in m_logText, which WriteLogFile
    // empties only after the support log has taken it.
    m_host.Services().Log().AppendLogLine(text);
    m_logText += QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') +
                 text + QLatin1Char('\n');
}

bool CSolverRuns::WaitForRunEnd(int timeoutMs)
{
    // Events are handled while waiting, because this thread may have work of its own to do before
    // the run counts as ended. The short sleep keeps the loop from using a whole processor. A
    // timeout of 0 skips the loop and makes one pass over the events; -1 waits without limit.
    QDeadlineTimer deadline(timeoutMs);
    while (IsSolverRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // One more pass takes events that came in during the last sleep, before the final answer is
    // read.
    QCoreApplication::processEvents();
    return !IsSolverRunning();
}
