// The batch queue: the batch file byte for byte and its damaged table, moving items across the
// current index, items added during a run, and local batches run to their end with the stand-in.
#include "solver/SolverRunsSupport.h"

#include "common/ArchiveBytes.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

using namespace fxtest;

namespace {

// Takes the four bytes as they lie in memory, so the order is the machine's own: on a
// little-endian one Int32(2) gives 02 00 00 00.
QByteArray Int32(int32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

// One length byte, then the characters without a terminator: Str(".fld") is five bytes, a 4 and
// the text, and Str("") is a single zero byte. The length has to fit that one byte, so this serves
// texts of at most 255 bytes.
QByteArray Str(const char* text)
{
    const QByteArray bytes(text);
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

// Two items, the second failed with its message, the current index on it.
QByteArray TwoItemFile()
{
    // The count and the current index come first, then for each item its state, project path,
    // restart flag, restart file name and message. The restart file stands without its folder, and
    // an item that was given none still has ".fld" there. States 2 and 3 are kDone and kFailed.
    return Int32(2) + Int32(1) + Int32(2) + Str("/projects/A.hqd") + Int32(0) + Str(".fld") + Str("") + Int32(3) +
           Str("/projects/B.hqd") + Int32(1) + Str("B-r.fld") + Str("Unable to start project");
}

// Appends an item to the end of the list. The fields are filled first because the list takes the
// item over and the local pointer is empty after the move.
void AddItem(CBatchList& list, const char* path, int32_t state = 0, const char* message = "")
{
    auto item = std::make_unique<CBatchItem>();
    item->m_strProjectPath = QString::fromLatin1(path);
    item->m_nState = state;
    item->m_strMessage = QString::fromLatin1(message);
    list.InsertItem(list.GetCount(), std::move(item));
}

// A file that cannot be opened gives an empty array, so a comparison with the expected bytes fails
// instead of reading nothing unnoticed.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so a following Load sees all the bytes. A failed ASSERT here
// leaves only this helper: the calling test records the failure and goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncating matters where one path is written again and again: a shorter case must not keep
    // the tail of a longer one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}


} // namespace

TEST(BatchFile, TwoItemsAreWrittenExactlyAndLoadBackWithoutTheirRunState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("queue.kbf"));
    CBatchList list;
    AddItem(list, "/projects/A.hqd", CBatchItem::kDone);
    AddItem(list, "/projects/B.hqd", CBatchItem::kFailed, "Unable to start project");
    list.GetItem(1).m_bRestart = 1;
    list.GetItem(1).SetRestartFilePath(QStringLiteral("/projects/B-r.fld"));
    // The ready flag, the elapsed time and the server folder have no place in the expected bytes.
    // They are set to values other than the defaults so that the checks after loading can tell a
    // dropped field from a kept one.
    list.GetItem(1).m_bReady = 1;
    list.GetItem(1).m_nElapsed = 5000;
    list.GetItem(1).m_strServerFolder = QStringLiteral("host");
    list.m_nCurrent = 1;
    ASSERT_TRUE(list.Save(path));
    EXPECT_FALSE(list.m_bModified);
    EXPECT_EQ(FileBytes(path), TwoItemFile());

    CBatchList loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.m_nCurrent, 1);
    EXPECT_EQ(loaded.GetItem(1).m_nState, CBatchItem::kFailed);
    EXPECT_EQ(loaded.GetItem(1).m_strMessage, QStringLiteral("Unable to start project"));
    // The file holds only "B-r.fld"; loading puts it back into the folder of the project,
    // /projects.
    EXPECT_EQ(loaded.GetItem(1).GetRestartFilePath(), QStringLiteral("/projects/B-r.fld"));
    EXPECT_EQ(loaded.GetItem(1).m_bReady, 0);
    EXPECT_EQ(loaded.GetItem(1).m_nElapsed, 0);
    EXPECT_TRUE(loaded.GetItem(1).m_strServerFolder.isEmpty());
    // Ids are not stored, so the loaded items have to receive fresh ones that differ from each
    // other.
    EXPECT_NE(loaded.GetItem(0).m_id, loaded.GetItem(1).m_id);
}

TEST(BatchFile, DamagedFilesEmptyTheListOrReadSafeValues)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool loads;
        int32_t count;
        int32_t current;
        // Compared only where an item is left to look at; in the rows with a count of 0 it is a
        // filler.
        int32_t firstState;
    };
    const QByteArray good = TwoItemFile();
    const QByteArray oneItem = Int32(1) + Int32(0);
    // One whole record of 21 bytes that differs only in its state, so a row using it tests the
    // state or the header before it.
    const auto item = [](int32_t state) { return Int32(state) + Str("/p.hqd") + Int32(0) + Str(".fld") + Str(""); };
    // A cut file or a count that cannot be true fails the load; a bad value inside a complete file
    // is replaced and the load succeeds. The cut at 20 passes the 8 header bytes, the 4 of the
    // state and the length byte, and leaves 7 of the path's 15 characters. States 1 and 9 come
    // back as 0, while 2 and 3 stay. An index of 1 with one item, or of -2, becomes -1, and a
    // count of -4 reads as an empty list.
    const Case cases[] = {
        {"empty", QByteArray(), false, 0, -1, 0},
        {"cut in the count", good.left(3), false, 0, -1, 0},
        {"cut in a path", good.left(20), false, 0, -1, 0},
        {"cut in the last message", good.left(good.size() - 3), false, 0, -1, 0},
        {"count larger than the bytes", Int32(50000) + Int32(0) + item(2), false, 0, -1, 0},
        {"count past the limit", Int32(CBatchList::kMaxItems + 1) + Int32(0), false, 0, -1, 0},
        {"negative count", Int32(-4) + Int32(0), true, 0, -1, 0},
        {"stored running state", oneItem + item(1), true, 1, 0, 0},
        {"unknown state", oneItem + item(9), true, 1, 0, 0},
        {"done state", oneItem + item(2), true, 1, 0, 2},
        {"index past the items", Int32(1) + Int32(1) + item(3), true, 1, -1, 3},
        {"index below -1", Int32(1) + Int32(-2) + item(3), true, 1, -1, 3},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.kbf"));
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        CBatchList list;
        // An item from before the load shows that a failed load empties the list rather than
        // keeping what it held.
        AddItem(list, "/old.hqd");
        QString error;
        EXPECT_EQ(list.Load(path, &error), c.loads) << c.what;
        EXPECT_EQ(list.GetCount(), c.count) << c.what;
        EXPECT_EQ(list.m_nCurrent, c.current) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(list.GetItem(0).m_nState, c.firstState) << c.what;
        }
        // The error text is filled exactly when the load fails.
        EXPECT_EQ(error.isEmpty(), c.loads) << c.what;
    }
}

TEST(BatchFile, ASaveThatCannotWriteAnswersFalseWithTheReasonAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    CBatchList list;
    AddItem(list, "/projects/A.hqd");
    QString error;
    // The temporary folder has no subfolder "missing", so the file cannot be created there.
    EXPECT_FALSE(list.Save(dir.filePath(QStringLiteral("missing/queue.kbf")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(list.m_bModified) << "the list is still unsaved";
    // The list takes on no path from a save that failed.
    EXPECT_TRUE(list.m_strFilePath.isEmpty());
}

TEST(BatchList, MovingAnItemAcrossTheCurrentIndexForgetsTheIndex)
{
    struct Case
    {
        // The target is a gap counted before the item is taken out, from 0 to the item count.
        // Moving down therefore lands one lower: 0 to 4 ends at 3, and 2 to 5 puts the item last,
        // at 4. Gaps 0 and 1 both leave item 0 where it is.
        int32_t from, to, newIndex, current;
    };
    const Case cases[] = {
        {0, 4, 3, -1}, // down, past the current item
        {4, 0, 0, -1}, // from beyond the current index
        {0, 2, 1, 2},  // within the items before it
        {1, 0, 0, 2},
        {0, 1, 0, 2},  // onto its own place
        {3, 3, 3, 2},
        {2, 5, 4, -1},
    };
    for (const Case& c : cases) {
        CBatchList list;
        for (const char* p : {"/a", "/b", "/c", "/d", "/e"})
            AddItem(list, p);
        // The current item is "/c". The index survives a move that stays on one side of it and
        // becomes -1 when an item crosses it or "/c" itself moves.
        list.m_nCurrent = 2;
        // Copied before the move, since afterwards the old index may belong to another item.
        const QString moved = list.GetItem(c.from).m_strProjectPath;
        EXPECT_EQ(list.MoveItem(c.from, c.to), c.newIndex) << c.from << "->" << c.to;
        EXPECT_EQ(list.GetItem(c.newIndex).m_strProjectPath, moved) << c.from << "->" << c.to;
        EXPECT_EQ(list.m_nCurrent, c.current) << c.from << "->" << c.to;
    }
}

TEST(BatchList, AnItemAddedWhileItemsRunIsReadyAtOnce)
{
    CBatchList list;
    AddItem(list, "/a");
    EXPECT_EQ(list.GetItem(0).m_bReady, 0);
    // The state is set by hand: InsertItem looks for a running item in the list, and no solver has
    // to run for that.
    list.GetItem(0).m_nState = CBatchItem::kRunning;
    AddItem(list, "/b");
    EXPECT_EQ(list.GetItem(1).m_bReady, 1);
    auto early = std::make_unique<CBatchItem>();
    list.InsertItem(-5, std::move(early));
    // The item at the front before was "/a", which is not ready, so a ready one at index 0 can
    // only be the new item.
    EXPECT_EQ(list.GetItem(0).m_bReady, 1) << "a negative index inserts at the front";
}

namespace {

// Fills the queue with three local projects, the base fixture's own and two more beside it, so
// each test starts from three waiting items.
class BatchRunsTest : public SolverRunsTest
{
protected:
    BatchRunsTest()
    {
        for (const char* name : {"B.hqd", "C.hqd"}) {
            auto project = std::make_unique<CRunProject>(m_app, Beside(name));
            // The host gets a bare pointer while m_others keeps the ownership, so the project
            // stays alive through the whole test.
            m_host.projects[Beside(name)] = project.get();
            m_others.push_back(std::move(project));
        }
        for (const QString& path : {m_path, Beside("B.hqd"), Beside("C.hqd")}) {
            auto item = std::make_unique<CBatchItem>();
            item->m_strProjectPath = path;
            Batch().GetList().InsertItem(Batch().GetList().GetCount(), std::move(item));
        }
    }
    CBatchQueue& Batch() { return m_runs->GetBatch(); }
    std::vector<int32_t> States() { return BatchStates(Batch()); }

    // Runs one behind the queue: m_others[0] is B.hqd, the queue's item 1.
    std::vector<std::unique_ptr<CRunProject>> m_others;
};

} // namespace

TEST_F(BatchRunsTest, ThreeLocalItemsRunOneAfterAnother)
{
    // Saved before the run so that the modified flag is clear and the last check can show that
    // running does not set it.
    ASSERT_TRUE(Batch().GetList().Save(Beside("queue.kbf")));
    // The answer has to be queued before the start, which asks its question at once.
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    int mostRunning = 0;
    ASSERT_TRUE(WaitUntil([&] {
        // Sampled at each poll and kept as a maximum, so two items seen running together at any
        // poll would show after the end.
        mostRunning = std::max(mostRunning, Batch().GetList().CountRunning());
        return !Batch().IsRunning();
    }));
    EXPECT_EQ(States(), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(mostRunning, 1);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_GT(Batch().GetList().GetItem(i).m_nElapsed, 0);
    }
    EXPECT_EQ(m_prompt.Shown().size(), 1u) << "no end-of-run message inside a batch";
    EXPECT_FALSE(GetAppFacade().IsBatchRun());
    EXPECT_FALSE(Batch().GetList().m_bModified) << "a run is no edit of the saved queue";
}

TEST_F(BatchRunsTest, StopAfterTheCurrentItemThenContinueRunsTheRest)
{
    // Slows the solver so that the first item is still running when the stop arrives.
    CEnvScope pace("FX_SOLVER_PACE_MS", "30");
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    Batch().StopBatch(CBatchQueue::kStopBatch, Batch().CurrentItemId());
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    // The stopped item counts as failed (3) and the two after it keep their waiting state (0).
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 0, 0}));
    EXPECT_EQ(Batch().GetList().GetItem(0).m_strMessage, QStringLiteral(">>>>>  Terminated by user"));

    m_prompt.QueueAnswer(IDOK, LoadString(646));
    // With false the finished states stay: the stopped item is not run again, only the two waiting
    // ones.
    ASSERT_TRUE(Batch().StartBatch(false));
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 2, 2}));
}

TEST_F(BatchRunsTest, ASkipAnsweredAfterItsItemEndedLeavesTheNextItemRunning)
{
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    // The Stop question is asked while the first item runs; it converges and the second starts
    // before the user answers.
    const int asked = Batch().CurrentItemId();
    ASSERT_EQ(asked, Batch().GetList().GetItem(0).m_id);
    ASSERT_TRUE(WaitUntil([&] { return Batch().GetList().GetItem(1).m_nState == CBatchItem::kRunning; }));
    // The id is that of the first item, which is no longer the current one, so the request must
    // not touch the second.
    Batch().StopBatch(CBatchQueue::kSkipProject, asked);
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    EXPECT_EQ(States(), (std::vector<int32_t>{2, 2, 2}));

    // Answered while its item still runs, the skip ends that item and the batch goes on.
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    // With true the batch begins again from the first item, although all three are already done.
    ASSERT_TRUE(Batch().StartBatch(true));
    Batch().StopBatch(CBatchQueue::kSkipProject, Batch().CurrentItemId());
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 2, 2}));
}

TEST_F(BatchRunsTest, AnItemInsertedBeforeTheRunningOneLeavesTheEndToTheRunningItem)
{
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    // The id is kept because the insertion at 0 shifts the running item to index 1.
    const int running = Batch().GetList().GetItem(0).m_id;
    auto inserted = std::make_unique<CBatchItem>();
    inserted->m_strProjectPath = Beside("C.hqd");
    Batch().GetList().InsertItem(0, std::move(inserted));
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    EXPECT_EQ(Batch().GetList().FindItem(running)->m_nState, CBatchItem::kDone);
    // The scan goes on after the current item: the one put before it waits for the next Start.
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 2, 2, 2}));
}

TEST_F(BatchRunsTest, AMissingProjectStopsTheStartWithItsName)
{
    Batch().GetList().GetItem(1).m_strProjectPath = Beside("missing.hqd");
    // The expected question names the missing file. It belongs to item 1, so the start is refused
    // even though item 0 could have run.
    m_prompt.QueueAnswer(IDOK, QStringLiteral("Unable to locate project file '%1'").arg(Beside("missing.hqd")));
    EXPECT_FALSE(Batch().StartBatch(true));
    EXPECT_FALSE(Batch().IsRunning());
}

TEST_F(BatchRunsTest, AnItemWhoseGridStoppedShortFailsWithTheGenerationsMessageAndTheOthersRun)
{
    // A block this far out makes more cells than a grid can number: the generation stops.
    CRunProject& damaged = *m_others[0];
    NodeFrame far = damaged.block->GetFrame();
    far.translation.x = -8.5e37;
    damaged.block->SetFrame(far);
    // Tells the project of the moved block, which was changed directly through its frame.
    damaged.NotifyUpdate(nullptr, 0x200);
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    // The failure stays with its own item: the batch goes on to the third.
    EXPECT_EQ(States(), (std::vector<int32_t>{CBatchItem::kDone, CBatchItem::kFailed, CBatchItem::kDone}));
    const QString& message = Batch().GetList().GetItem(1).m_strMessage;
    EXPECT_TRUE(message.contains(QStringLiteral("more cells than a grid can hold"))) << message.toStdString();
}
