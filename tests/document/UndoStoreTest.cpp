/*
 * Checks the store of undo steps, which keeps its steps in two files, an older and a newer one,
 * and counts a position through both. The tests commit one-character steps and read them back as
 * one string, so a wrong order or a lost step shows at once. A commit cuts off the steps behind
 * the position and, once the newer file is full, gives up the older one. All files lie in a
 * private temporary folder.
 */
#include "document/UndoStore.h"

#include "platform/PrivateTempDir.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

class UndoStore : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot
    // stand in a constructor.
    UndoStore() { EXPECT_TRUE(store.Open(&folder, QStringLiteral("~undo-0.dat"), QStringLiteral("~undo-1.dat"))); }

    void Commit(const std::string& bytes, int32_t limit)
    {
        store.Commit(static_cast<int64_t>(bytes.size()), bytes.data(), limit);
    }
    // The bytes of step i (every step of these tests is one character long).
    std::string Step(int32_t i)
    {
        QFile* file = store.SeekStep(i);
        // A step that cannot be reached reads as "?", so it shows in the compared string instead
        // of crashing the test.
        if (!file)
            return "?";
        return file->read(1).toStdString();
    }
    std::string Steps()
    {
        std::string all;
        for (int32_t i = 0; i < store.GetStepCount(); ++i)
            all += Step(i);
        return all;
    }

    // Declared before the store and so destroyed after it: the store goes while its folder still
    // exists.
    CPrivateTempDir folder;
    CUndoStore store;
};

} // namespace

TEST_F(UndoStore, DepthLimitSwapsTheFilesAndKeepsBetweenLimitPlusOneAndTwiceLimitSteps)
{
    // With limit 2, steps 1 and 2 fill the first file and 3 and 4 the second. Step 5 finds the
    // newer file full: "12" is dropped, "34" becomes the older file and "5" starts the newer,
    // which leaves "345".
    const struct
    {
        const char* step;
        int32_t older;
        int32_t newer;
        const char* kept;
        int32_t position;
    } commits[] = {
        {"1", 1, 0, "1", 1},   {"2", 2, 0, "12", 2},  {"3", 2, 1, "123", 3}, {"4", 2, 2, "1234", 4},
        {"5", 2, 1, "345", 3}, {"6", 2, 2, "3456", 4}, {"7", 2, 1, "567", 3},
    };
    for (const auto& c : commits) {
        SCOPED_TRACE(c.step);
        Commit(c.step, 2);
        EXPECT_EQ(store.GetOlder().GetStepCount(), c.older);
        EXPECT_EQ(store.GetNewer().GetStepCount(), c.newer);
        EXPECT_EQ(Steps(), c.kept);
        EXPECT_EQ(store.GetPosition(), c.position);
        EXPECT_TRUE(store.IsCurrentStateNotStored());
    }
}

TEST_F(UndoStore, ACommitAfterUndosDropsWhatRedoCouldReach)
{
    for (const char* s : {"a", "b", "c", "d"})
        Commit(s, 10);
    // Two undone steps: the position moves back, then a new commit replaces them.
    store.SetPosition(2);
    // A commit leaves this flag set; it is cleared here since the position now stands among stored
    // steps.
    store.SetCurrentStateNotStored(false);
    Commit("x", 10);
    EXPECT_EQ(Steps(), "abx");
    EXPECT_EQ(store.GetPosition(), 3);
    EXPECT_FALSE(store.CanRedo());
}

TEST_F(UndoStore, ACommitWhileThePositionLiesInTheOlderFileEmptiesTheNewer)
{
    for (const char* s : {"1", "2", "3", "4"})
        Commit(s, 2);
    // "12" lies in the older file and "34" in the newer. At position 1 the new step follows "1",
    // so "2" goes and nothing in the newer file remains valid.
    store.SetPosition(1);
    store.SetCurrentStateNotStored(false);
    Commit("x", 2);
    EXPECT_EQ(Steps(), "1x");
    EXPECT_EQ(store.GetNewer().GetStepCount(), 0);
}

TEST_F(UndoStore, FilesLieInThePrivateFolderAndReplaceWhatWasThere)
{
    // A link planted under the file's name is removed, never written through.
    CPrivateTempDir other;
    const QString target = other.FilePath(QStringLiteral("victim"));
    {
        // The block closes the file, which writes its bytes out before the target is read again
        // below.
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
    }
    const QString planted = folder.FilePath(QStringLiteral("~undolink.dat"));
    ASSERT_TRUE(QFile::link(target, planted));
    CUndoStore linked;
    // Shares the fixture's folder under other file names, so the fixture's own two files can still
    // be checked at the end.
    ASSERT_TRUE(linked.Open(&folder, QStringLiteral("~undolink.dat"), QStringLiteral("~undolink-1.dat")));
    linked.Commit(5, "steps", 3);
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo::exists(folder.FilePath(QStringLiteral("~undo-0.dat"))));
    EXPECT_TRUE(QFileInfo::exists(folder.FilePath(QStringLiteral("~undo-1.dat"))));
}

TEST_F(UndoStore, StoreWithoutAFolderKeepsNothing)
{
    CUndoStore closed;
    EXPECT_FALSE(closed.Open(nullptr, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_FALSE(closed.CanUndo());
    EXPECT_EQ(closed.SeekStep(0), nullptr);
}
