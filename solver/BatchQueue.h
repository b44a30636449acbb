// The batch queue: a list of projects run one after another locally, or on free solver servers
// at once in network mode, kept in batch files (".kbf"). CBatchList is the stored list;
// CBatchQueue is the engine and its commands. Items are found by a stable id, never by their
// index, so a list edited while runs go on still gives each end to its own item.
#pragma once

#include "foundation/CommandRouter.h"
#include "foundation/UpdateListener.h"
#include "starter/client/Kestrun.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CFernixDoc;
class CSolverRuns;

struct CBatchItem
{
    enum EState : int32_t { kWaiting = 0, kRunning = 1, kDone = 2, kFailed = 3 };

    int32_t m_nState = kWaiting;
    QString m_strProjectPath;
    int32_t m_bRestart = 0;
    QString m_strRestartFile = QStringLiteral(".fld"); // part applied to the project path
    QString m_strMessage;
    // Not stored.
    int32_t m_bReady = 0;
    QString m_strServerFolder; // the host of a network run
    int32_t m_nElapsed = 0;    // ms of a successful run
    std::unique_ptr<fx::IKestrun> m_server;
    int m_id = 0; // stable within the program's run, from 1

    QString GetRestartFilePath() const;
    void SetRestartFilePath(const QString& path);
    // The five stored fields in the batch file's order.
    void Read(CArchive& ar);
    void Write(CArchive& ar) const;
};

class CBatchList
{
public:
    static constexpr int32_t kMaxItems = 100000;

    CBatchList() = default;

    void Clear();
    // False when the file cannot be read; the list is then empty.
    bool Load(const QString& path, QString* error = nullptr);
    // Through the safe save: false, and the reason, when the file was not written.
    bool Save(const QString& path, QString* error = nullptr);
    void Serialize(CArchive& ar);

    // Joins a running batch ready, without preparation. An index at or past the end appends.
    CBatchItem& InsertItem(int32_t index, std::unique_ptr<CBatchItem> item);
    int32_t MoveItem(int32_t from, int32_t to);
    void RemoveItem(int32_t index);
    void Empty();
    void RemoveAll();
    // Every item waiting again before a run. The states are the runs' record, not an edit of the
    // queue: like the runs' own results, the reset leaves the modified flag as it was.
    void ResetStates();
    int32_t CountRunning() const;
    bool IsRunning(int32_t index) const;

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    CBatchItem& GetItem(int32_t index) { return *m_items[static_cast<size_t>(index)]; }
    CBatchItem* FindItem(int id);
    int32_t IndexOf(int id) const;
    int32_t m_nCurrent = -1;
    bool m_bModified = false;
    QString m_strFilePath;

private:
    std::vector<std::unique_ptr<CBatchItem>> m_items;
};

class CBatchQueue : public ICommandTarget
{
public:
    static constexpr uint32_t kHintListReplaced = 0x200000;
    static constexpr uint32_t kHintStates = 0x400000;
    static constexpr uint32_t kHintSaved = 0x800000;
    enum EStopChoice { kContinueBatch = 10045, kStopBatch = 10046, kSkipProject = 10047 };

    explicit CBatchQueue(CSolverRuns& runs) : m_runs(runs) {}
    ~CBatchQueue() override;

    CBatchList& GetList() { return m_list; }
    bool IsRunning() const { return m_running; }
    bool IsNetworkMode() const { return m_network; }
    bool GetNetworkOption() const { return m_networkOption; }
    // The dialog's "Network" check box, read at Start and Continue.
    void SetNetworkOption(bool on) { m_networkOption = on; }
    // The batch dialog hears of changes here (hints above).
    TUpdateListenerArray& GetListeners() { return m_listeners; }

    // Start (reset states) and Continue.
    bool StartBatch(bool resetStates);
    bool CheckBatchFiles(bool quiet);
    bool PrepareBatch();
    bool RunNextBatchItems();
    void OnBatchItemFinished(int itemId, bool success, const QString& lastLine, int64_t elapsedMs);
    // The Stop dialog's answer, asked while the item itemId ran: a skip is of that item alone, and
    // of none when it ended while the question stood (the next item is not the one to skip).
    void StopBatch(EStopChoice choice, int itemId);

    // For the end of a run.
    CFernixDoc* OpenItemProject(int itemId);
    void ReleaseItemServer(int itemId);
    int CurrentItemId();

    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

private:
    void Tell(uint32_t hint);
    void SetRunning(bool on);
    bool StartItem(CBatchItem& item, CFernixDoc& doc);
    void FailItem(CBatchItem& item, uint32_t messageId, const QString& reason);
    QString StagingFolder(const CBatchItem& item, CFernixDoc& doc) const;

    CSolverRuns& m_runs;
    CBatchList m_list;
    TUpdateListenerArray m_listeners;
    bool m_running = false;
    bool m_network = false;
    bool m_networkOption = false;
    bool m_stopAfterCurrent = false;
};
