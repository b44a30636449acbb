/*
 * Works through the batch list, one run at a time on this machine or several at once on solver
 * servers. StartBatch checks the files and models, then RunNextBatchItems scans onward from the
 * list's current index and starts what it can. The end of a run arrives in OnBatchItemFinished,
 * which scans again unless a stop is pending, so the batch advances by these callbacks and not by
 * a waiting loop. Runs are matched to items by id, because indices shift when the list is edited
 * meanwhile.
 */
#include "solver/BatchQueue.h"

#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "foundation/AppFacade.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/SolveCommands.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRunHost.h"
#include "solver/SolverRuns.h"
#include "starter/client/SolverServers.h"

#include <QtCore/QDir>

using namespace fx;

namespace {

enum : uint32_t {
    kCmdBatchNetwork = 11060,
};

} // namespace

CBatchQueue::~CBatchQueue()
{
    // The flag belongs to the application and would otherwise stay set after a queue destroyed in
    // the middle of a batch.
    GetAppFacade().SetBatchRun(false);
}

void CBatchQueue::Tell(uint32_t hint)
{
    m_listeners.NotifyAll(&IUpdateListener::OnDocUpdate, static_cast<const void*>(nullptr), hint, 0u,
                          static_cast<CObject*>(nullptr));
}

void CBatchQueue::SetRunning(bool on)
{
    // The local flag and the application's flag change together here, so other methods should not
    // assign m_running directly.
    m_running = on;
    GetAppFacade().SetBatchRun(on);
}

QString CBatchQueue::StagingFolder(const CBatchItem& item, CFernixDoc& doc) const
{
    // The item id keeps the folders of parallel runs apart: item 7 asks for "batch-7".
    return MakeStagingFolder(doc.Services().Installation(), QStringLiteral("batch-%1").arg(item.m_id));
}

// A project file that is not writable ends the check at once, whereas missing restart files are
// only a question to the user. With quiet set, that question is skipped and the check goes on.
bool CBatchQueue::CheckBatchFiles(bool quiet)
{
    for (int32_t i = 0; i < m_list.GetCount(); ++i)
        if (!IsWritableFile(m_list.GetItem(i).m_strProjectPath)) {
            if (!quiet)
                AfxMessageBox(FillTextPattern(LoadString(IDP_BATCH_NO_PROJECT), {m_list.GetItem(i).m_strProjectPath}), MB_OK, IDP_BATCH_NO_PROJECT);
            return false;
        }
    bool restartMissing = false;
    // Stops at the first missing restart file, as one question covers them all.
    for (int32_t i = 0; i < m_list.GetCount() && !restartMissing; ++i) {
        const CBatchItem& item = m_list.GetItem(i);
        restartMissing = item.m_bRestart != 0 && !IsWritableFile(item.GetRestartFilePath());
    }
    if (restartMissing && !quiet && AfxMessageBox(LoadString(IDP_BATCH_NO_RESTART), MB_YESNO | MB_ICONQUESTION, IDP_BATCH_NO_RESTART) == IDNO)
        return false;
    return PrepareBatch();
}

bool CBatchQueue::PrepareBatch()
{
    bool anyFailed = false;
    for (int32_t i = 0; i < m_list.GetCount(); ++i) {
        CBatchItem& item = m_list.GetItem(i);
        // Cleared before the project is opened, so an item whose project does not open stays
        // unready and the scan passes over it.
        item.m_bReady = 0;
        CFernixDoc* doc = m_runs.GetHost().OpenProject(item.m_strProjectPath);
        if (!doc)
            continue;
        doc->UpdateEmissivities();
        doc->GetGridPipeline().GetSolverGrid(true);
        if (doc->CheckModelBeforeSolve(true)) {
            item.m_bReady = 1;
        } else {
            item.m_nState = CBatchItem::kFailed;
            QString reason;
            // Without a failure text, the item keeps the message it had.
            if (doc->GetSolveFailureText(reason))
                item.m_strMessage = reason;
            anyFailed = true;
            Tell(kHintStates);
        }
    }
    // Asked once after the loop, when every item has been checked. Cancel keeps the batch from
    // starting, but the items stay marked as failed.
    if (anyFailed)
        return AfxMessageBox(LoadString(IDP_BATCH_SKIP_MARKED), MB_OKCANCEL | MB_ICONWARNING, IDP_BATCH_SKIP_MARKED) == IDOK;
    return true;
}

bool CBatchQueue::StartBatch(bool resetStates)
{
    if (m_running)
        return false;
    // The batch works with its own copy, so toggling the option later affects the next start and
    // not the runs in progress.
    m_network = m_networkOption;
    if (m_network)
        m_runs.RescanSolverServers();
    // Must come before the check, which marks unfit items as failed; a reset afterwards would wipe
    // those marks. Continuing skips the reset and thus keeps finished states and the scan
    // position.
    if (resetStates)
        m_list.ResetStates();
    if (!CheckBatchFiles(false))
        return false;
    return RunNextBatchItems();
}

void CBatchQueue::FailItem(CBatchItem& item, uint32_t messageId, const QString& reason)
{
    item.m_nState = CBatchItem::kFailed;
    item.m_strMessage = LoadString(messageId);
    if (!reason.isEmpty())
        item.m_strMessage += QStringLiteral(" - ") + reason;
    Tell(kHintStates);
}

// Starts the item's run on the open document; the target was set by the caller.
bool CBatchQueue::StartItem(CBatchItem& item, CFernixDoc& doc)
{
    const QString restartFile = item.GetRestartFilePath();
    // A result other than 0 means the run has started.
    if (StartSolverRun(doc, item.m_bRestart, &restartFile) != 0) {
        // A run that starts cancels an earlier stop request, which would otherwise end the batch
        // after this item.
        m_stopAfterCurrent = false;
        item.m_nState = CBatchItem::kRunning;
        Tell(kHintStates);
        return true;
    }
    QString reason;
    // Falls back on the item's own message, whose address the caller handed over with the run
    // target, so text written there during the start is not lost.
    if (!doc.GetSolveFailureText(reason))
        reason = item.m_strMessage;
    FailItem(item, IDS_BATCH_UNABLE_TO_START, reason);
    return false;
}

// Returns true when at least one run was started. False does not mean the batch is over, as
// earlier network runs may still be going.
bool CBatchQueue::RunNextBatchItems()
{
    // Holds ids, not indices, so each item is looked up afresh after other projects have been
    // opened.
    std::vector<int> collected;
    for (int32_t i = m_list.m_nCurrent + 1; i < m_list.GetCount(); ++i) {
        // Advances for skipped items too, so the next call does not look at them again. With five
        // items and a current index of 1, this call considers 2, 3 and 4.
        m_list.m_nCurrent = i;
        SetRunning(true);
        CBatchItem& item = m_list.GetItem(i);
        // Passes over items that PrepareBatch failed, and over those already running or finished
        // when a batch is continued.
        if (!item.m_bReady || item.m_nState != CBatchItem::kWaiting)
            continue;
        // Network items are only gathered here, so that servers for all of them can be requested
        // in one call below.
        if (m_network) {
            collected.push_back(item.m_id);
            continue;
        }
        CFernixDoc* doc = m_runs.GetHost().OpenProject(item.m_strProjectPath);
        if (!doc) {
            FailItem(item, IDS_BATCH_UNABLE_TO_LOAD, {});
            continue;
        }
        item.m_strServerFolder.clear();
        item.m_strMessage.clear();
        // Has to be set before StartItem. The null server and empty folders describe a local run,
        // and the pointer leads into the item, which must stay in the list while it is in use.
        m_runs.SetNextRunTarget({item.m_id, nullptr, {}, {}, &item.m_strMessage});
        // One local run is enough: the scan resumes when it ends. An item that fails to start lets
        // the loop try the next one.
        if (StartItem(item, *doc))
            return true;
    }
    bool started = false;
    if (!collected.empty()) {
        int count = static_cast<int>(collected.size());
        std::vector<std::unique_ptr<IKestrun>> starters;
        QStringList names;
        // count goes in as the number of servers wanted and comes back as the number obtained;
        // starters and names are then indexed in step with collected.
        LockFreeSolverServers(m_runs.GetSolverServers(), count, starters, names, m_runs.GetStarterOptions());
        // No message while other runs are active, because the end of one of them triggers another
        // scan.
        if (count == 0 && m_list.CountRunning() == 0)
            AfxMessageBox(LoadString(IDP_NO_FREE_SERVERS), MB_OK | MB_ICONWARNING, IDP_NO_FREE_SERVERS);
        for (int s = 0; s < count; ++s) {
            CBatchItem* item = m_list.FindItem(collected[static_cast<size_t>(s)]);
            if (!item)
                continue;
            m_list.m_nCurrent = m_list.IndexOf(item->m_id);
            CFernixDoc* doc = m_runs.GetHost().OpenProject(item->m_strProjectPath);
            if (!doc) {
                // The lock was taken for this item and has to be given back, or the server would
                // stay reserved without a run.
                starters[static_cast<size_t>(s)]->StarterUnlock();
                FailItem(*item, IDS_BATCH_UNABLE_TO_LOAD, {});
                continue;
            }
            SetRunning(true);
            item->m_strServerFolder = names[s];
            // The item takes ownership because the run outlasts this function and the target below
            // holds only a plain pointer to the server.
            item->m_server = std::move(starters[static_cast<size_t>(s)]);
            item->m_strMessage.clear();
            const QString staging = StagingFolder(*item, *doc);
            m_runs.SetNextRunTarget({item->m_id, item->m_server.get(), item->m_strServerFolder, staging, &item->m_strMessage});
            // Unlike the local branch, this goes on after a successful start, so every server
            // obtained gets its item.
            if (StartItem(*item, *doc)) {
                started = true;
            } else {
                if (item->m_server->StarterUnlock() != S_OK)
                    m_runs.AppendRunLog(QStringLiteral("The starter lock of %1 could not be given back").arg(item->m_strServerFolder));
                item->m_server.reset();
                item->m_strServerFolder.clear();
            }
        }
        // Items the servers could not take wait for the next end, which scans after them again.
        if (count < static_cast<int>(collected.size())) {
            // If indices 2, 3 and 4 were collected and two servers obtained, the first waiting
            // item is at 4. The current index becomes 3 and the next scan begins at 4.
            const CBatchItem* firstWaiting = m_list.FindItem(collected[static_cast<size_t>(count)]);
            if (firstWaiting)
                m_list.m_nCurrent = m_list.IndexOf(firstWaiting->m_id) - 1;
        }
    }
    if (started)
        return true;
    // Other network runs may still be active although this scan started nothing; the batch then
    // stays marked as running until the last of them ends.
    if (m_list.CountRunning() == 0)
        SetRunning(false);
    Tell(kHintStates);
    return false;
}

void CBatchQueue::OnBatchItemFinished(int itemId, bool success, const QString& lastLine, int64_t elapsedMs)
{
    // Saved before the scan below can open another project.
    if (CFernixDoc* open = m_runs.GetHost().GetOpenDocument(); open && open->IsModified())
        open->OnFileSave();
    // The item may have been removed during its run. Its result is then dropped, but the batch
    // still moves on.
    if (CBatchItem* item = m_list.FindItem(itemId)) {
        if (success) {
            item->m_nState = CBatchItem::kDone;
            item->m_nElapsed = static_cast<int32_t>(elapsedMs);
        } else {
            item->m_nState = CBatchItem::kFailed;
            item->m_strMessage = lastLine;
        }
    }
    // A pending stop keeps the scan from being called at all, which is why the running flag is
    // also cleared further down.
    if (!m_stopAfterCurrent && RunNextBatchItems())
        return;
    // While other runs remain, the completion message is left to the last one that finishes.
    if (m_list.CountRunning() > 0)
        return;
    SetRunning(false);
    Tell(kHintStates);
    AfxMessageBox(LoadString(IDP_BATCH_COMPLETED), MB_OK | MB_ICONINFORMATION, IDP_BATCH_COMPLETED);
}

void CBatchQueue::StopBatch(EStopChoice choice, int itemId)
{
    if (choice == kContinueBatch)
        return;
    // The item may have ended while the user was choosing, and a stop request would then no longer
    // concern it.
    if (choice == kSkipProject) {
        const CBatchItem* item = m_list.FindItem(itemId);
        if (!item || item->m_nState != CBatchItem::kRunning)
            return;
    }
    // Set before the request, so that OnBatchItemFinished already sees it when the stopped run
    // reports back. Skipping leaves it unset, and the batch goes on with the next item.
    if (choice == kStopBatch)
        m_stopAfterCurrent = true;
    m_runs.RequestStop();
}

CFernixDoc* CBatchQueue::OpenItemProject(int itemId)
{
    const CBatchItem* item = m_list.FindItem(itemId);
    return item ? m_runs.GetHost().OpenProject(item->m_strProjectPath) : nullptr;
}

void CBatchQueue::ReleaseItemServer(int itemId)
{
    // Gives up the item's hold on the server; the item itself and its recorded folder remain.
    if (CBatchItem* item = m_list.FindItem(itemId))
        item->m_server.reset();
}

int CBatchQueue::CurrentItemId()
{
    // The index can be -1, or lie past the end after RemoveAll. The fallback -1 matches no item,
    // since ids count up from 1.
    return m_list.m_nCurrent >= 0 && m_list.m_nCurrent < m_list.GetCount() ? m_list.GetItem(m_list.m_nCurrent).m_id : -1;
}

// True says that the command was recognised, even if the user cancelled or the action failed.
bool CBatchQueue::OnCommand(uint32_t id)
{
    QString error;
    switch (id) {
    case ID_BATCH_NEW:
        m_list.Clear();
        Tell(kHintListReplaced);
        return true;
    case ID_BATCH_OPEN: {
        const QString path = m_runs.GetHost().Services().Windows().PromptOpenFileName(
            LoadString(IDS_FILTER_BATCH_FILES), m_list.m_strFilePath);
        if (!path.isEmpty() && !m_list.Load(path, &error))
            AfxMessageBox(QStringLiteral("%1\n%2").arg(path, error), MB_OK | MB_ICONERROR);
        // Sent after a failed load as well, because an error while reading has already emptied the
        // list.
        Tell(kHintListReplaced);
        return true;
    }
    case ID_BATCH_SAVE:
    case ID_BATCH_SAVE_AS: {
        // Save asks for a name only when the list has none yet; Save As starts with an empty path
        // and therefore asks each time.
        QString path = id == ID_BATCH_SAVE ? m_list.m_strFilePath : QString();
        if (path.isEmpty())
            path = m_runs.GetHost().Services().Windows().PromptSaveFileName(LoadString(IDS_FILTER_BATCH_FILES),
                                                                            m_list.m_strFilePath);
        if (path.isEmpty())
            return true;
        if (!m_list.Save(path, &error))
            AfxMessageBox(QStringLiteral("%1\n%2").arg(path, error), MB_OK | MB_ICONERROR);
        Tell(kHintSaved);
        return true;
    }
    case ID_BATCH_START: StartBatch(true); return true;
    case ID_BATCH_CONTINUE: StartBatch(false); return true;
    case kCmdBatchNetwork: m_networkOption = !m_networkOption; return true;
    default: return false;
    }
}

bool CBatchQueue::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    switch (id) {
    case ID_BATCH_NEW:
    case ID_BATCH_OPEN:
    case ID_BATCH_START:
    // Unavailable during a batch, since a new or loaded list would destroy items that active runs
    // still point into.
    case ID_BATCH_CONTINUE: state = {!m_running, false}; return true;
    case ID_BATCH_SAVE: state = {m_list.m_bModified, false}; return true;
    case ID_BATCH_SAVE_AS: state = {true, false}; return true;
    // Stop is asked by the batch dialog, which handles the command itself.
    case ID_BATCH_STOP: state = {m_running, false}; return true;
    case kCmdBatchNetwork: state = {!m_running, m_networkOption}; return true;
    default: return false;
    }
}
