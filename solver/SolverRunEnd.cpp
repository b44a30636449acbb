// CSolverRuns' end of a run: the history into the project file the solver ran on, the support
// archive, the status line, and the message, the batch queue or nobody told.
#include "solver/SolverRuns.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/PathParts.h"
#include "foundation/TextHelpers.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/OptimizationRun.h"
#include "solver/SolverOutputResiduals.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRemoteRun.h"
#include "solver/SolverRunHost.h"
#include "solver/SupportArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <mutex>

using namespace fx;

namespace {

// The message of a plain run's end by outcome, with its icon.
struct TEndMessage
{
    uint32_t id;
    uint32_t icon;
};

TEndMessage EndMessageOf(ERunOutcome outcome)
{
    switch (outcome) {
    case ERunOutcome::kConverged:
    case ERunOutcome::kTimeReached: return {1424, MB_ICONINFORMATION};
    case ERunOutcome::kDiverged: return {1425, MB_ICONERROR};
    case ERunOutcome::kStopped: return {1426, MB_ICONWARNING};
    case ERunOutcome::kIterationLimit: return {1736, MB_ICONWARNING};
    case ERunOutcome::kOther: break;
    }
    return {580, MB_ICONINFORMATION};
}

// The precision the run was started with (the settings may have changed since).
double RunPrecision(CFernixDoc* runDocument, const CSolverSettings* settings)
{
    if (auto* data = runDocument ? dynamic_cast<CMonitorData*>(runDocument->GetMonitorData()) : nullptr) {
        std::lock_guard<std::recursive_mutex> lock(data->GetMutex());
        const int32_t count = data->GetRunCount();
        if (auto* run = count > 0 ? dynamic_cast<CIterationLogSteady*>(data->GetRun(count - 1)) : nullptr)
            if (run->m_dConvergencePrecision > 0.0)
                return run->m_dConvergencePrecision;
    }
    return settings ? settings->m_dConvergencePrecision : CSolverSettings::kDefaultPrecision;
}

// What still stood above the precision when the iteration limit came, the turbulence model's
// residuals among them (the monitor draws only the progress file's five), and how to go on.
QString IterationLimitAdvice(const QString& outputPath, double precision, const QString& archive)
{
    constexpr qsizetype kNotSettledShown = 3;
    TOutputResiduals last;
    QString text;
    QStringList stalled;
    if (ReadOutputResiduals(outputPath, last) && last.iteration >= 0) {
        QStringList above, undrawn;
        for (const TOutputResidual& residual : last.residuals) {
            if (!(residual.value <= precision)) {
                above.append(FormatResidual(residual));
                if (TOutputResiduals::IsTurbulenceResidual(residual.name))
                    undrawn.append(ResidualDisplayName(residual.name));
                if (last.stalled.contains(residual.name))
                    stalled.append(ResidualDisplayName(residual.name));
            }
        }
        const QString iteration = QString::number(last.iteration);
        const QString shownPrecision = QString::number(precision, 'g', 6);
        if (above.isEmpty()) {
            text = FillTextPattern(LoadString(IDS_RUN_BELOW_PRECISION), {iteration, shownPrecision});
        } else {
            text = FillTextPattern(LoadString(IDS_RUN_ABOVE_PRECISION), {iteration, shownPrecision, above.join(", ")});
            if (!undrawn.isEmpty())
                text += FillTextPattern(LoadString(IDS_RUN_TURBULENCE_NOT_DRAWN), {undrawn.join(QLatin1String(" and "))});
        }
        for (qsizetype i = 0; i < std::min(kNotSettledShown, last.notSettled.size()); ++i)
            text += QLatin1Char('\n') + last.notSettled[i];
    }
    // More iterations settle a run still falling, not one whose residuals have stopped.
    if (!stalled.isEmpty())
        return text + FillTextPattern(LoadString(IDS_RUN_NOT_FALLING),
                                      {stalled.join(QLatin1String(", ")), QString::number(last.stalledOver), archive});
    return text + FillTextPattern(LoadString(IDS_RUN_GO_ON), {archive});
}

} // namespace

void CSolverRuns::WriteLogFile(CFernixDoc& doc)
{
    const QString path = SupportLogPath(doc);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(m_logText.toUtf8());
    if (file.flush())
        m_logText.clear();
}

bool CSolverRuns::ArchiveRunFile(CFernixDoc& doc, const QString& path, bool rename)
{
    const QString zip = SupportArchivePath(doc);
    if (zip.isEmpty())
        return false;
    QString error;
    ISessionLog& sessionLog = doc.Services().Log();
    const bool added = AddToSupportArchive(zip, path, rename, sessionLog, &error);
    if (!added)
        AppendRunLog(QStringLiteral("Support archive: %1").arg(error));
    // The log entry keeps what earlier runs wrote: its old lines come back out of the archive
    // before the new ones are appended.
    const QString log = SupportLogPath(doc);
    QFile::remove(log);
    const QByteArray earlier = ReadSupportArchiveEntry(zip, QFileInfo(log).fileName());
    if (!earlier.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::WriteOnly))
            file.write(earlier);
    }
    WriteLogFile(doc);
    if (QFileInfo::exists(log) && !AddToSupportArchive(zip, log, false, sessionLog, &error))
        sessionLog.AppendLogLine(QStringLiteral("Support archive: %1").arg(error));
    QFile::remove(log);
    return added;
}

// The run's history goes into the file the solver ran on (the project or its solver copy),
// which is then archived; the copy leaves the project's folder once the archive holds it.
void CSolverRuns::StoreHistory(CFernixDoc& doc)
{
    auto* data = dynamic_cast<CMonitorData*>(doc.GetMonitorData());
    if (data)
        data->EndRun();
    doc.SetModifiedFlag(true);
    const QString runPath = doc.GetSolverRunPath();
    if (runPath.isEmpty() || !QFileInfo::exists(runPath))
        return;
    // A study's case never writes the project's own file: the model held the case's values.
    if (doc.Services().RunState().IsOptimizationRunning() && QFileInfo(runPath) == QFileInfo(doc.GetPathName()))
        return;
    {
        CFernixDoc scratch;
        QString error;
        if (scratch.LoadFromFile(runPath, &error)) {
            CObject* own = scratch.ExchangeMonitorData(data);
            if (!scratch.SaveToFile(runPath, &error))
                AppendRunLog(QStringLiteral("The run's history was not stored in %1: %2").arg(runPath, error));
            scratch.ExchangeMonitorData(own);
        } else {
            AppendRunLog(QStringLiteral("%1 could not be read back for the run's history: %2").arg(runPath, error));
        }
    }
    const bool archived = ArchiveRunFile(doc, runPath, false);
    if (archived && QFileInfo(runPath) != QFileInfo(doc.GetPathName()))
        QFile::remove(runPath);
}

void CSolverRuns::OnSolverFinished(intptr_t runId, intptr_t elapsedMs)
{
    const auto remote = m_remote.find(static_cast<int>(runId));
    const bool isRemote = runId != 0 && remote != m_remote.end();
    std::unique_ptr<TRemoteRun> run;
    QString failure; // why the run failed beside what its output says
    const bool studyCase = isRemote && remote->second->caseIndex >= 0;
    if (isRemote) {
        run = std::move(remote->second);
        m_remote.erase(remote);
        m_outputPath = QDir(run->folder).filePath(QStringLiteral("output.dat"));
        m_progressPath = QDir(run->folder).filePath(QStringLiteral("residuals.dat"));
        m_statusPath = QDir(run->folder).filePath(QStringLiteral("status.dat"));
        CFernixDoc* doc = studyCase ? nullptr : m_batch->OpenItemProject(run->itemId);
        if (doc) {
            // The reopened project does not hold the run that its earlier instance started.
            BeginRun(*doc);
            ReadSolverProgress();
        }
        if (run->lost)
            failure = FillTextPattern(LoadString(IDS_RUN_LOST), {run->host});
    }
    // A study case on a server filled no history: the local run's, if any, is not its to store.
    if (m_runDocument && !studyCase)
        StoreHistory(*m_runDocument);

    QString lastLine, readError;
    const bool outputRead = ReadLastOutputLine(m_outputPath, lastLine, &readError);
    // A run too short for a progress record still says what it computed.
    TakeSolverPhysics();
    TakeUndrawnResiduals(kOutputTailBytes);
    m_host.Services().Windows().Beep();
    if (run && run->server && run->server->StarterUnlock() != fx::S_OK)
        AppendRunLog(QStringLiteral("The starter lock of %1 could not be given back").arg(run->host));
    if (run && !studyCase)
        m_batch->ReleaseItemServer(run->itemId);

    bool killed = false;
    if (!isRemote && m_lastExit && !m_lastExit->exited) {
        killed = true;
        AppendRunLog(QStringLiteral("The solver ended by signal %1 (%2)")
                         .arg(m_lastExit->signal)
                         .arg(QString::fromLocal8Bit(strsignal(m_lastExit->signal))));
    }
    if (run && run->state.ended && run->state.signal != 0) {
        killed = true;
        AppendRunLog(QStringLiteral("The solver on %1 ended by signal %2").arg(run->host).arg(run->state.signal));
    }
    if (!outputRead) {
        const QString missing = FillTextPattern(LoadString(IDP_RUN_NO_OUTPUT), {m_outputPath, readError});
        AppendRunLog(missing);
        if (failure.isEmpty())
            failure = missing;
    }

    CFernixDoc* open = m_host.GetOpenDocument();
    if (open && outputRead) {
        const bool restart = open->GetSolverSettings() && open->GetSolverSettings()->m_bRestart != 0;
        ArchiveRunFile(*open, m_outputPath, restart);
    }
    ReportEnd(lastLine, killed, failure, run ? run->itemId : m_localItemId, run ? run->caseIndex : -1,
              static_cast<int64_t>(elapsedMs));
}

void CSolverRuns::ReportEnd(const QString& lastLine, bool killed, const QString& failure, int itemId, int caseIndex,
                            int64_t elapsedMs)
{
    ERunOutcome outcome = ClassifyStatusLine(lastLine);
    // A signal or a lost server ends the run whatever line the solver wrote last.
    if (killed || !failure.isEmpty())
        outcome = ERunOutcome::kOther;
    const bool success = IsSuccess(outcome);
    const QString line = failure.isEmpty() ? lastLine : failure;
    AppendRunLog(QStringLiteral("Solver run ended: %1").arg(line.isEmpty() ? QStringLiteral("(no output)") : line));

    if (m_batch->IsRunning()) {
        m_batch->OnBatchItemFinished(itemId, success, line, elapsedMs);
        return;
    }
    if (m_host.Services().RunState().IsOptimizationRunning()) {
        if (IOptimizationRun* study = GetOptimizationRun())
            study->OnCaseFinished(success, caseIndex);
        return;
    }
    CFernixDoc* open = m_host.GetOpenDocument();
    const CSolverSettings* settings = open ? open->GetSolverSettings() : nullptr;
    const TEndMessage message = EndMessageOf(outcome);
    QString text;
    if (message.id == 580)
        text = FillTextPattern(LoadString(IDP_SOLVER_TERMINATED), {line});
    else
        text = LoadString(message.id);
    // A refused input ends before any iteration: the reason stands only in the solver's output.
    if (message.id == 580 && open && failure.isEmpty()) {
        constexpr qsizetype kErrorsShown = 3;
        const QStringList errors = ReadSolverErrorLines(m_outputPath).mid(0, kErrorsShown);
        if (!errors.isEmpty())
            text += FillTextPattern(LoadString(IDS_RUN_INPUT_REFUSED),
                                    {errors.join(QLatin1String(";\n")), QFileInfo(SupportArchivePath(*open)).fileName()});
    }
    if (outcome == ERunOutcome::kIterationLimit && open)
        text += IterationLimitAdvice(m_outputPath, RunPrecision(m_runDocument, settings),
                                     QFileInfo(SupportArchivePath(*open)).fileName());
    if (message.id == 1425 && open)
        text += FillTextPattern(LoadString(IDS_SUPPORT_ARCHIVE_REQUEST),
                                {QFileInfo(SupportArchivePath(*open)).fileName(),
                                 open->Services().Installation().GetSupportAddress()});
    const bool ask = (success || outcome == ERunOutcome::kStopped || outcome == ERunOutcome::kIterationLimit) &&
                     settings && settings->m_bSavePlot != 0;
    if (ask)
        text += LoadString(IDP_VIEW_RESULTS);
    const uint32_t type = (ask ? MB_YESNO : MB_OK) | message.icon | MB_SETFOREGROUND;
    if (AfxMessageBox(text, type, message.id) == IDYES && ask)
        m_host.Services().Windows().OpenInPostProcessor(ApplyPathPart(settings->m_strPlotFile, open->GetPathName()),
                                                        IProgramInstallation::GetSystemBits() == 64);
}
