// CSolverRuns' remote runs: the staging folder goes up to the server's working folder, the
// starter runs the solver, and the end-of-run sink fetches the outputs before it queues the end.
#include "solver/SolverRuns.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/PathParts.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/ServerSearch.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRemoteRun.h"
#include "solver/SolverRunHost.h"
#include "starter/client/SolverServers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <cstring>

using namespace fx;


namespace {

// The end-of-run sink of one remote run. Exit comes on a thread of the client library: the
// outputs are fetched there, then the end is queued to the interface thread.
class CSolverEventsHandler final : public ISolverEvents
{
public:
    using Results = std::vector<std::pair<QString, QString>>; // server name -> local path
    // The server is kept as a plain pointer and never released here, so it must outlive the run.
    // The results are the files wanted in addition to the two that Exit adds itself.
    CSolverEventsHandler(IKestrun* server, QString folder, Results results,
                         std::function<void(int64_t, SolverRunState, QString)> queueEnd)
        : m_server(server), m_folder(std::move(folder)), m_results(std::move(results)), m_queueEnd(std::move(queueEnd))
    {
    }

    // Fetches the run's files one after another on the calling thread and then reports the end. A
    // lost run skips the fetching, but its end is still reported, with an empty log.
    void Exit(std::int64_t elapsed, const SolverRunState& state) override
    {
        QString log;
        if (!state.lost) {
            // These two go to the staging folder whatever the settings say; the chosen result
            // files follow them.
            Results files = {{QStringLiteral("output.dat"), QDir(m_folder).filePath(QStringLiteral("output.dat"))},
                             {QStringLiteral("residuals.dat"), QDir(m_folder).filePath(QStringLiteral("residuals.dat"))}};
            files.insert(files.end(), m_results.begin(), m_results.end());
            for (const auto& [name, target] : files) {
                const HRESULT hr = m_server->GetFile(name, target);
                // A file that cannot be fetched adds a line to the log and does not keep the
                // others from being tried.
                if (hr != S_OK)
                    log += QStringLiteral("%1 not fetched to %2: %3\n").arg(name, target, FormatComError(hr, QStringLiteral("GetFile")));
            }
        }
        // Called after the last fetch, so whoever handles the end finds the fetched files already
        // in place.
        m_queueEnd(elapsed, state, log);
    }

private:
    IKestrun* m_server;
    QString m_folder;
    Results m_results;
    std::function<void(int64_t, SolverRunState, QString)> m_queueEnd;
};

// How the run log names a remote run.
QString RemoteRunName(int itemId, int caseIndex)
{
    // Case indexes count from 0 and are shown from 1: index 0 reads "study case 1". A negative
    // index means a batch item, named by its id.
    return caseIndex >= 0 ? QStringLiteral("study case %1").arg(caseIndex + 1) : QStringLiteral("batch item %1").arg(itemId);
}

} // namespace

// Looks up the whole code first and then, if that gave nothing, the Win32 error carried in its low
// half. A code known to neither switch gives an empty string.
QString ComErrorText(HRESULT hr)
{
    QString message;
    switch (static_cast<uint32_t>(hr)) {
    case static_cast<uint32_t>(E_ACCESSDENIED): message = QStringLiteral("Access is denied."); break;
    case static_cast<uint32_t>(E_INVALIDARG): message = QStringLiteral("The parameter is incorrect."); break;
    case static_cast<uint32_t>(E_SERVER_UNAVAILABLE): message = QStringLiteral("The RPC server is unavailable."); break;
    case static_cast<uint32_t>(RPC_E_DISCONNECTED):
        message = QStringLiteral("The object invoked has disconnected from its clients.");
        break;
    case static_cast<uint32_t>(KESTRUN_E_NOLOCK): message = QStringLiteral("The starter lock is not held."); break;
    default: break;
    }
    // An HRESULT whose upper half is 0x8007 wraps a Win32 error: 0x80070002 leaves 2,
    // ERROR_FILE_NOT_FOUND. Access denied has the same form but was already answered by the first
    // switch.
    if (message.isEmpty() && (static_cast<uint32_t>(hr) & 0xFFFF0000u) == 0x80070000u) {
        switch (static_cast<uint32_t>(hr) & 0xFFFFu) {
        case ERROR_FILE_NOT_FOUND: message = QStringLiteral("The system cannot find the file specified."); break;
        case ERROR_PATH_NOT_FOUND: message = QStringLiteral("The system cannot find the path specified."); break;
        case ERROR_BUSY: message = QStringLiteral("The requested resource is in use."); break;
        case ERROR_TIMEOUT: message = QStringLiteral("This operation returned because the timeout period expired."); break;
        case ERROR_DISK_FULL: message = QStringLiteral("There is not enough space on the disk."); break;
        case ERROR_NOT_SUPPORTED:
            message = QStringLiteral("The request is not supported: a server off this computer needs the starter's TLS certificate authority.");
            break;
        case ERROR_INVALID_NAME:
            message = QStringLiteral("The name is not a host name: letters, digits, dots and hyphens, optionally followed by :port.");
            break;
        default: break;
        }
    }
    return message;
}

QString FormatComError(HRESULT hr, const QString& text)
{
    // The bracketed text is the name of the failed call, as in "[PutFile]Access is denied."; for a
    // code without a text the brackets stand alone.
    return QStringLiteral("[%1]%2").arg(text, ComErrorText(hr));
}

// Uploads the staging folder, decides where the results will go, registers the run and then starts
// it. Returns 1 when the solver was started and 0 when a step failed, after putting the reason in
// the run log and, if the caller gave a place for it, in target.message.
int CSolverRuns::StartRemote(CFernixDoc& doc, const TRunTarget& target)
{
    auto fail = [&](HRESULT hr, const char* call) {
        const QString text = FormatComError(hr, QString::fromLatin1(call));
        if (target.message)
            *target.message = text;
        AppendRunLog(QStringLiteral("Remote start on %1 failed: %2").arg(target.host, text));
        return 0;
    };
    // Takes the files directly in the folder, not those in subfolders. The first refused upload
    // ends the start, before any run has been registered.
    const QFileInfoList files = QDir(target.stagingFolder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        const HRESULT hr = target.server->PutFile(file.fileName(), file.absoluteFilePath());
        if (hr != S_OK)
            return fail(hr, "PutFile");
    }
    // The result files go where the settings of this start want them. A study's cases run side by
    // side: theirs stay in each case's own folder until the study moves them to the case's names.
    const CSolverSettings* settings = doc.GetSolverSettings();
    const bool studyCase = target.caseIndex >= 0;
    const auto resultPath = [&](const char* name, const QString& wanted) {
        return studyCase ? QDir(target.stagingFolder).filePath(QString::fromLatin1(name)) : wanted;
    };
    // Built now and handed to the sink, so changes made to the settings during the run do not
    // alter what is fetched or where it goes.
    CSolverEventsHandler::Results results;
    if (settings->m_bSaveFields)
        results.push_back({QStringLiteral("task.fld"), resultPath("task.fld", settings->GetFieldsOutputPath())});
    if (settings->m_bSavePlot)
        results.push_back({QStringLiteral("task.plt"),
                           resultPath("task.plt", ApplyPathPart(settings->m_strPlotFile, doc.GetPathName()))});
    if (settings->m_bSaveListing)
        results.push_back({QStringLiteral("task.lst"), resultPath("task.lst", settings->GetListingFilePath())});
    // Fetched for study cases alone, and independent of the save settings.
    if (studyCase)
        results.push_back({QStringLiteral("objfunc.dat"), QDir(target.stagingFolder).filePath(QStringLiteral("objfunc.dat"))});
    // Study cases and batch items share the m_remote map, so a case gets its key from
    // kStudyCaseIds plus its index. The sink captures this same key, and OnRemoteExit finds the
    // run by it.
    const int itemId = studyCase ? TRemoteRun::kStudyCaseIds + target.caseIndex : target.itemId;
    // Becomes null when m_context is destroyed; an end that arrives later is then dropped instead
    // of being queued to a dead object.
    QPointer<QObject> context(&m_context);
    auto sink = std::make_shared<CSolverEventsHandler>(
        target.server, target.stagingFolder, std::move(results),
        [this, context, itemId](int64_t elapsed, SolverRunState state, QString log) {
            if (!context)
                return;
            // Exit runs on a client library thread, so the call is queued to the thread of
            // m_context; the state and the log travel as copies.
            QMetaObject::invokeMethod(
                context.data(), [this, itemId, elapsed, state, log] { OnRemoteExit(itemId, elapsed, state, log); },
                Qt::QueuedConnection);
        });
    auto run = std::make_unique<TRemoteRun>();
    run->itemId = itemId;
    run->caseIndex = target.caseIndex;
    run->server = target.server;
    run->host = target.host;
    run->folder = target.stagingFolder;
    // Registered before Start so that OnRemoteExit finds the entry however early the run ends. If
    // Start fails, the entry is taken out again.
    m_remote[itemId] = std::move(run);
    const HRESULT hr = target.server->Start(QStringLiteral("solver.exe"), QStringLiteral("batch.dat"),
                                            QStringLiteral("output.dat"), 1, sink);
    if (hr != S_OK) {
        m_remote.erase(itemId);
        return fail(hr, "Start");
    }
    AppendRunLog(QStringLiteral("Solver started on %1 for %2").arg(target.host, RemoteRunName(itemId, target.caseIndex)));
    // A study case's progress stays on the server's side: its end reads its own files.
    if (!studyCase)
        BeginRun(doc);
    m_host.Services().Windows().ShowMonitorWindow(false);
    return 1;
}

// Runs on the interface thread once the sink has fetched the files. An id no longer in the map is
// ignored, so an end that comes after its run was removed has no effect.
void CSolverRuns::OnRemoteExit(int itemId, int64_t elapsed, const SolverRunState& state, const QString& fetchLog)
{
    const auto it = m_remote.find(itemId);
    if (it == m_remote.end())
        return;
    if (!fetchLog.isEmpty())
        AppendRunLog(fetchLog.trimmed());
    // Stored before OnSolverFinished is called, so the run's entry already tells how it ended.
    it->second->state = state;
    it->second->lost = state.lost;
    if (state.lost)
        AppendRunLog(QStringLiteral("The run of %1 on %2 was lost").arg(RemoteRunName(itemId, it->second->caseIndex), it->second->host));
    // A lost run is reported with an elapsed time of 0.
    OnSolverFinished(itemId, static_cast<intptr_t>(state.lost ? 0 : elapsed));
}

// Writes stop.dat into the run's local folder and uploads it from there. True means the request
// was delivered, not that the solver has ended; the end still comes through the sink's Exit.
bool CSolverRuns::StopRemoteRun(TRemoteRun& run)
{
    const QString request = QDir(run.folder).filePath(QStringLiteral("stop.dat"));
    QString error;
    HRESULT hr = S_OK;
    // Nothing is uploaded unless the local file was written.
    if (WriteStopRequest(request, true, false, &error))
        hr = run.server->PutFile(QStringLiteral("stop.dat"), request);
    if (error.isEmpty() && hr == S_OK)
        return true;
    // An error from the local write takes precedence; without one, the upload's code is given.
    AppendRunLog(QStringLiteral("Stop request for %1 not sent: %2").arg(run.host, error.isEmpty() ? FormatComError(hr, QStringLiteral("PutFile")) : error));
    AfxMessageBox(LoadString(IDP_UNABLE_TO_RUN_SOLVER), MB_OK | MB_ICONERROR, IDP_UNABLE_TO_RUN_SOLVER);
    return false;
}

// Collects the options for connecting to the starters. A token file that cannot be opened is
// logged and the options are returned without its token, so the caller gets no failure from here.
StarterOptions CSolverRuns::GetStarterOptions()
{
    const CAppFacade& app = GetAppFacade();
    StarterOptions options;
    if (const QString tokenFile = app.GetStarterTokenFile(); !tokenFile.isEmpty()) {
        QFile token(tokenFile);
        // Trimmed because a line end after the token in the file would otherwise become part of
        // it.
        if (token.open(QIODevice::ReadOnly))
            options.token = QString::fromUtf8(token.readAll()).trimmed();
        else
            AppendRunLog(QStringLiteral("Solver servers' token file %1 not read: %2").arg(tokenFile, token.errorString()));
    }
    options.tlsRootCertificates = app.GetStarterTlsFile();
    options.callTimeoutMs = m_starterCallTimeoutMs;
    return options;
}

// Rebuilds m_servers from the profile, so a host taken off the list disappears at the next scan.
// No server is contacted here.
void CSolverRuns::RescanSolverServers()
{
    CWaitCursor wait;
    const CAppProfile& profile = m_host.Services().Profile().GetAppProfile();
    // Hosts come from the profile's extra list only; each must be a host name, never a path.
    m_servers.clear();
    for (int32_t i = 0; i < profile.networkExternalIncluded.GetCount(); ++i) {
        const QString host = profile.networkExternalIncluded[i].trimmed();
        // A rejected entry is logged and skipped, and the entries after it are still examined.
        if (!IsSolverServerHostName(host)) {
            AppendRunLog(QStringLiteral("Solver server \"%1\" is not a host name: skipped").arg(host));
            continue;
        }
        // Excluded names are compared exactly, including case, with the trimmed host: " node7 " in
        // the extra list is dropped by "node7" here, but not by "Node7".
        bool excluded = false;
        for (int32_t j = 0; j < profile.networkDomainExcluded.GetCount(); ++j)
            excluded = excluded || profile.networkDomainExcluded[j] == host;
        if (!excluded)
            m_servers.push_back(host);
    }
}
