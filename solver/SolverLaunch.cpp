// CSolverRuns::RunSolver: save, solver copy, task folder, list file, then the local process or
// the remote start.
#include "solver/SolverRuns.h"

#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/Paths.h"
#include "foundation/PathParts.h"
#include "foundation/TextHelpers.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/SolverEnvironment.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/MonitorData.h"
#include "solver/OptimizationRun.h"
#include "solver/SolverInputFiles.h"
#include "solver/SolverMonitorThread.h"
#include "solver/SolverOutputResiduals.h"
#include "solver/SolverRunClock.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRunHost.h"
#include "solver/SupportArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

using namespace fx;

namespace {

// Enough for a few iteration lines with what a run writes between them.
constexpr qint64 kRunningTailBytes = 16 * 1024;

QString InFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

// Counts the processors this process is allowed to use: with an affinity mask of 4 on a machine of
// 16 the answer is 4. The online count serves only when the mask cannot be read, and neither way
// gives less than 1.
int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

// "<path up to its extension>.Solver<extension>".
QString SolverCopyPath(const QString& projectPath)
{
    const qsizetype dot = FindExtensionPart(projectPath);
    return projectPath.left(dot) + QStringLiteral(".Solver") + projectPath.mid(dot);
}

// The plain plot file of the settings: a per-time name would point at an old file.
QString PlotFilePath(const CFernixDoc& doc)
{
    return ApplyPathPart(doc.GetSolverSettings()->m_strPlotFile, doc.GetPathName());
}

} // namespace

void SetSolverRunPath(CFernixDoc& doc, const QString& path)
{
    doc.SetSolverRunPath(path);
    doc.SetRunTimeText(FormatRunTime(SolverNow()));
}

// Tells of a failed start in the run log, in the target's message if it has one, and in a box
// unless the run is unattended. It needs m_nextTarget still in place, which is why RunSolver
// clears that only at the end. The false it returns becomes 0, "not started", where StartLocal
// passes it on.
bool CSolverRuns::FailStart(const CFernixDoc& doc, const QString& reason, uint32_t messageId)
{
    AppendRunLog(QStringLiteral("Solver not started: %1").arg(reason));
    if (m_nextTarget.message)
        *m_nextTarget.message = reason;
    // Only id 2901 puts the reason into the box; with the other ids the box holds a fixed text and
    // the reason is found in the log.
    if (!doc.Services().RunState().IsUnattendedRun())
        AfxMessageBox(messageId == 2901 ? FillTextPattern(LoadString(IDP_RUN_INPUT_FAILED), {reason}) : LoadString(messageId),
                      MB_OK | MB_ICONERROR, messageId);
    return false;
}

// Steps 2 to 10 of the launcher: everything both kinds of run put in the task folder.
bool CSolverRuns::PrepareTaskFolder(CFernixDoc& doc, const QString& folder, bool remote)
{
    CSolverSettings* settings = doc.GetSolverSettings();
    // A study's case holds the case's values: the project file keeps the user's.
    const bool studyCase = doc.Services().RunState().IsOptimizationRunning();
    if (!studyCase)
        doc.OnFileSave();
    const QString projectPath = doc.GetPathName();
    // A project never saved has no path to make a copy, an archive or a log from.
    if (!projectPath.isEmpty() && QFileInfo::exists(projectPath)) {
        // The run path names the solver copy only when that was really written. With the copy
        // switched off or its save failed, the project file itself is used, and the run goes on in
        // both cases.
        if (doc.Services().Profile().GetAppProfile().misc.noSolverCopyOnGo == 0) {
            const QString copy = SolverCopyPath(projectPath);
            QString error;
            if (doc.SaveToFile(copy, &error)) {
                SetSolverRunPath(doc, copy);
                ArchiveRunFile(doc, copy, false);
            } else {
                AppendRunLog(QStringLiteral("Solver copy not written: %1").arg(error));
                SetSolverRunPath(doc, projectPath);
            }
        } else {
            SetSolverRunPath(doc, projectPath);
        }
    } else {
        SetSolverRunPath(doc, projectPath);
    }

    // A remote restart sends its fields file before the task file says so: without it the run
    // starts afresh and the task file must not ask for a restart.
    if (remote && settings->m_bRestart != 0) {
        const QString fields = InFolder(folder, "task.fld");
        // QFile::copy does not overwrite, so a fields file left in the folder would make the copy
        // fail and turn the restart into a fresh start.
        QFile::remove(fields);
        if (!QFile::copy(settings->GetRestartInputPath(), fields)) {
            AppendRunLog(QStringLiteral("Restart file %1 not found: the remote run starts afresh")
                             .arg(settings->GetRestartInputPath()));
            settings->m_bRestart = 0;
        }
    }

    QString error;
    if (!WriteSolverInputFiles(doc, TSolverInputPaths::InFolder(folder), &error))
        return FailStart(doc, error, IDP_RUN_INPUT_FAILED);
    // Outside a study, or when no study object is installed, this file is not written and the
    // start goes on.
    if (IOptimizationRun* study = studyCase ? GetOptimizationRun() : nullptr)
        if (!study->WriteObjFuncFile(InFolder(folder, "objfunc.dat")))
            return FailStart(doc, QStringLiteral("the study's objective request could not be written"), IDP_RUN_INPUT_FAILED);

    // Set only once the input files are written: a failure above leaves the paths of the previous
    // run in place. StartLocal and the methods that follow the run's output work from these
    // members.
    m_taskFolder = folder;
    m_progressPath = InFolder(folder, "residuals.dat");
    m_stopPath = InFolder(folder, "stop.dat");
    m_statusPath = InFolder(folder, "status.dat");
    m_outputPath = InFolder(folder, "output.dat");

    // StartLocal gives this batch file to the solver as its standard input. The remote form takes
    // none of the local paths.
    const TBatchFilePaths paths = remote ? TBatchFilePaths::Remote()
                                         : TBatchFilePaths::Local(folder, settings->GetRestartInputPath(),
                                                                  settings->GetFieldsOutputPath(),
                                                                  settings->GetListingFilePath(), PlotFilePath(doc));
    // The message is picked by the wording of the error, so rephrasing "line break" where the
    // batch file is written also changes which box the user sees.
    if (!WriteBatchFile(InFolder(folder, "batch.dat"), paths, &error))
        return FailStart(doc, error, error.contains(QLatin1String("line break")) ? IDP_RUN_INPUT_FAILED : IDP_UNABLE_TO_INIT_SOLVER);

    if (CProjectSettings* project = doc.GetProjectSettings())
        if (CReportFileSettings* report = project->GetReportFileSettings()) {
            report->m_bAllItems = true;
            const QString reportPath = InFolder(folder, "rep.dat");
            doc.WriteReport(&reportPath, 0);
            report->m_bAllItems = false;
        }
    doc.SaveViewPicture(InFolder(folder, "picture.dat"));
    // Removed before the solver starts, so that a new run does not meet the stop file of an
    // earlier one in the same folder.
    QFile::remove(m_stopPath);
    return true;
}

// Runs one start from the target to the launched solver and returns non-zero when it was launched.
// A target with a server uses its own staging folder and the remote start; otherwise the private
// temporary folder and a local process are used.
int CSolverRuns::RunSolver(CFernixDoc& doc)
{
    const TRunTarget target = std::exchange(m_nextTarget, TRunTarget{});
    m_nextTarget = target; // FailStart reports into the target's message
    const bool remote = target.server != nullptr;
    IProgramInstallation& program = doc.Services().Installation();
    const QString folder = remote ? target.stagingFolder : program.GetPrivateTempFolder();
    int started = 0;
    if (folder.isEmpty())
        FailStart(doc, program.GetPrivateTempFolderError(), IDP_RUN_INPUT_FAILED);
    else if (PrepareTaskFolder(doc, folder, remote))
        started = remote ? StartRemote(doc, target) : StartLocal(doc);
    // A target serves one run, whatever its outcome: the next call without a new one runs locally
    // and reports into no message.
    m_nextTarget = {};
    return started;
}

// Opens the solver's input and output, chooses the executable, spawns it and then attaches the
// monitor. PrepareTaskFolder must have succeeded first, since the batch file and the member paths
// come from there.
int CSolverRuns::StartLocal(CFernixDoc& doc)
{
    CSolverSettings* settings = doc.GetSolverSettings();
    const QByteArray batchPath = QFile::encodeName(InFolder(m_taskFolder, "batch.dat"));
    const int input = ::open(batchPath.constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return FailStart(doc, QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(batchPath), QString::fromLocal8Bit(std::strerror(errno))), IDP_UNABLE_TO_INIT_SOLVER);
    // Truncating drops the text of an earlier run, which the physics line and the residuals would
    // otherwise be read from.
    const int output = ::open(QFile::encodeName(m_outputPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) {
        // Saved before the close, which may change errno.
        const int error = errno;
        ::close(input);
        return FailStart(doc, QStringLiteral("%1: %2").arg(m_outputPath, QString::fromLocal8Bit(std::strerror(error))), IDP_UNABLE_TO_INIT_SOLVER);
    }
    // Progress and status left by an earlier run in this folder would pass for those of the new
    // one.
    QFile::remove(m_progressPath);
    QFile::remove(m_statusPath);
    const double minSize = doc.GetProjectSettings() ? doc.GetProjectSettings()->GetMinObjectSize()
                                                    : CProjectSettings::kDefaultMinObjectSize;
    // The warning goes in ahead of the solver's own text. The child shares the file offset of this
    // descriptor, so its output follows the warning and does not overwrite it.
    if (std::fabs(minSize - CProjectSettings::kDefaultMinObjectSize) > std::numeric_limits<double>::epsilon()) {
        const QByteArray warning =
            LoadString(IDS_MIN_OBJECT_SIZE_WARNING).replace(QLatin1String("%g"), QString::number(minSize, 'g', 6)).toLocal8Bit();
        [[maybe_unused]] const ssize_t n = ::write(output, warning.constData(), static_cast<size_t>(warning.size()));
    }

    // A core count of 0 or less in the settings means every processor available to this process.
    const int threads = settings->m_nCpuCores > 0 ? settings->m_nCpuCores : ProcessorCount();
    const CAppProfile& profile = doc.Services().Profile().GetAppProfile();
    const bool x64 = settings->m_bRestart != 0 ? profile.GetDropDownCommand(10) == static_cast<int32_t>(ID_SOLVE_RESTART_X64)
                                               : profile.GetDropDownCommand(9) == static_cast<int32_t>(ID_SOLVE_START_X64);
    // The launcher's table (64-bit floats 2, 64-bit executable 1) onto the tool paths' order of names.
    static constexpr int kToolIndex[4] = {0, 2, 1, 3};
    const TToolPaths& tools = doc.Services().Installation().GetToolPaths();
    // For example, 64-bit floats with the 32-bit executable give 2 + 0 = 2, which maps to
    // solvers[1]; 32-bit floats with the 64-bit executable give 0 + 1 = 1, which maps to
    // solvers[2].
    const QString program = tools.solvers[kToolIndex[(settings->m_b64Bit ? 2 : 0) + (x64 ? 1 : 0)]];
    const bool silent = doc.Services().RunState().IsUnattendedRun();
    if (x64 && IProgramInstallation::GetSystemBits() != 64 && !silent &&
        AfxMessageBox(LoadString(IDP_64BIT_ON_32BIT), MB_OKCANCEL | MB_ICONWARNING, IDP_64BIT_ON_32BIT) == IDOK) {
        ::close(input);
        ::close(output);
        return 0;
    }

    fx::SpawnOptions options;
    options.program = QFile::encodeName(program).toStdString();
    // The first argument is the program itself, as argv[0] by convention; the second carries this
    // process's id, so id 4321 gives "-p4321".
    options.arguments = {options.program, "-p" + std::to_string(::getpid())};
    options.environment = fx::SolverEnvironment(threads);
    options.workingFolder = QFile::encodeName(m_taskFolder).toStdString();
    options.stdinFd = input;
    options.stdoutFd = output;
    options.stderrFd = output;
    options.idlePriority = m_priorityState == 1;
    int error = 0;
    // An empty program path skips the spawn and leaves error at 0, which is reported below as
    // ENOENT. The descriptors are closed here either way, as a started solver has its own copies.
    std::optional<fx::Process> process = program.isEmpty() ? std::nullopt : fx::Process::Spawn(options, error);
    ::close(input);
    ::close(output);
    if (!process) {
        AppendRunLog(QStringLiteral("The solver \"%1\" could not be started: %2")
                         .arg(program.isEmpty() ? QStringLiteral("(missing)") : program,
                              QString::fromLocal8Bit(std::strerror(error ? error : ENOENT))));
        // The target gets the general text here, while the program's path and the system's reason
        // go only to the log.
        if (m_nextTarget.message)
            *m_nextTarget.message = LoadString(IDP_UNABLE_TO_RUN_SOLVER);
        if (!silent)
            AfxMessageBox(LoadString(IDP_UNABLE_TO_RUN_SOLVER), MB_OK | MB_ICONERROR, IDP_UNABLE_TO_RUN_SOLVER);
        return 0;
    }
    // From here on the run counts as started. The exit and end mark of the run before are cleared
    // ahead of the new monitor, whose callbacks may come at any time.
    m_process = std::move(process);
    m_localItemId = m_nextTarget.itemId;
    m_lastExit.reset();
    m_endTaken = false;
    AppendRunLog(QStringLiteral("Solver started: %1 (pid %2, %3 threads) in %4")
                     .arg(program)
                     .arg(m_process->Pid())
                     .arg(threads)
                     .arg(m_taskFolder));
    BeginRun(doc);
    if (!doc.Services().RunState().IsOptimizationRunning())
        m_host.Services().Windows().ShowMonitorWindow(true);
    // Taken after BeginRun, which raises the number: a copy made earlier would not match in
    // TakeRecords, and all records of this run would be dropped.
    const uint64_t generation = m_runGeneration;
    // The old monitor has to go first: the assignment alone would build the new one while the old
    // one still existed.
    m_monitor.reset();
    // Both callbacks only post to the thread of m_context, so the document and the process members
    // are touched there and not on the monitor's thread. Records carry their run's generation
    // because they may arrive late; the end call relies on TakeLocalEnd's own check.
    m_monitor = std::make_unique<CSolverMonitorThread>(
        m_taskFolder, m_progressPath, m_process->PidFd(),
        [this, generation](std::vector<TProgressRecord> records, QString problem) {
            QMetaObject::invokeMethod(
                &m_context,
                [this, generation, records = std::move(records), problem]() mutable {
                    TakeRecords(generation, std::move(records), problem);
                },
                Qt::QueuedConnection);
        },
        [this] { QMetaObject::invokeMethod(&m_context, [this] { TakeLocalEnd(); }, Qt::QueuedConnection); });
    return 1;
}

void CSolverRuns::BeginRun(CFernixDoc& doc)
{
    // Makes records still queued from the run before worthless: one posted under generation 4 is
    // dropped once the number is 5.
    ++m_runGeneration;
    m_runDocument = &doc;
    m_solverPhysics.clear();
    m_undrawnResiduals.clear();
    m_runClock.start();
    if (auto* data = dynamic_cast<CMonitorData*>(doc.GetMonitorData()))
        data->StartRun(&doc);
}

void CSolverRuns::TakeRecords(uint64_t generation, std::vector<TProgressRecord> records, const QString& problem)
{
    // Logged before the checks, so a reading problem is not lost when its records are.
    if (!problem.isEmpty())
        AppendRunLog(problem);
    // Records of an older run, or for a case that was replaced, have no document to go to.
    if (generation != m_runGeneration || !m_runDocument)
        return;
    auto* data = dynamic_cast<CMonitorData*>(m_runDocument->GetMonitorData());
    if (!data || records.empty())
        return;
    TakeSolverPhysics();
    // While the run goes its last iteration line is at the output's end.
    TakeUndrawnResiduals(kRunningTailBytes);
    for (const TProgressRecord& record : records)
        data->AddRecord(record.iterationWord, record.values, record.probeValues.data(),
                        static_cast<int32_t>(record.probeValues.size()));
    m_runDocument->SetModifiedFlag(true);
}

// Finds the physics line once per run. BeginRun empties the member, each batch of records tries
// again until the solver has written the line, and true is returned only by the call that found
// it.
bool CSolverRuns::TakeSolverPhysics()
{
    if (!m_solverPhysics.isEmpty() || m_outputPath.isEmpty())
        return false;
    m_solverPhysics = ReadSolverPhysicsLine(m_outputPath);
    if (m_solverPhysics.isEmpty())
        return false;
    AppendRunLog(m_solverPhysics);
    return true;
}

void CSolverRuns::TakeUndrawnResiduals(qint64 tailBytes)
{
    TOutputResiduals last;
    // Without a readable iteration the text of the last successful reading stays.
    if (m_outputPath.isEmpty() || !ReadOutputResiduals(m_outputPath, last, tailBytes) || last.iteration < 0)
        return;
    QStringList undrawn;
    for (const TOutputResidual& residual : last.residuals)
        if (TOutputResiduals::IsTurbulenceResidual(residual.name))
            undrawn.append(FormatResidual(residual));
    // An iteration without turbulence residuals clears the text, so no old values remain on show.
    m_undrawnResiduals = undrawn.isEmpty() ? QString()
                                           : FillTextPattern(LoadString(IDS_MONITOR_UNDRAWN_RESIDUALS), {undrawn.join(", ")});
}

void CSolverRuns::ReadSolverProgress()
{
    CProgressReader reader;
    QString problem;
    // The problem is passed by reference, so the text that ReadNew stores is seen whichever
    // argument is evaluated first.
    TakeRecords(m_runGeneration, reader.ReadNew(m_progressPath, &problem), problem);
}

void CSolverRuns::TakeLocalEnd()
{
    // A second end call in the queue finds no process and does nothing, so one run is finished
    // once.
    if (!m_process)
        return;
    // The monitor was given the process's pid descriptor, so it is destroyed before the process
    // object. The exit status must likewise be collected before that object is dropped.
    m_monitor.reset();
    m_lastExit = m_process->Wait();
    m_process.reset();
    const intptr_t elapsed = m_runClock.isValid() ? static_cast<intptr_t>(m_runClock.elapsed()) : 0;
    // Called last, when the exit status is stored and no process is held any more; the elapsed
    // time is 0 if the clock was never started.
    OnSolverFinished(0, elapsed);
}
