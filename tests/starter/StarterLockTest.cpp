// The computer-wide starter lock, as clients see it through the service.
#include "starter/StarterFixture.h"

#include "starter/client/StarterResult.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fx::test {
namespace {

namespace fs = std::filesystem;

TEST_F(StarterTest, SecondSessionIsRefusedUntilTheFirstUnlocks)
{
    auto first = Connect();
    auto second = Connect();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->StarterLock(), S_OK);
    EXPECT_EQ(second->StarterLock(), S_FALSE);
    // S_OK means "locked", whoever holds it: the refused session and the holder get the same
    // answer.
    EXPECT_EQ(second->IsStarterLocked(), S_OK);
    EXPECT_EQ(first->IsStarterLocked(), S_OK);
    EXPECT_EQ(second->StarterLock(), S_FALSE);
    EXPECT_EQ(first->StarterUnlock(), S_OK);
    EXPECT_EQ(second->StarterLock(), S_OK);
    // The roles are now swapped: having held the lock before gives the first session no claim to
    // it.
    EXPECT_EQ(first->StarterLock(), S_FALSE);
}

TEST_F(StarterTest, AskingAboutAFreeLockLeavesItFree)
{
    auto asker = Connect();
    auto taker = Connect();
    EXPECT_EQ(asker->IsStarterLocked(), S_FALSE);
    // Asked twice because a query that took the lock to find out, and kept it, would show up here
    // as S_OK.
    EXPECT_EQ(asker->IsStarterLocked(), S_FALSE);
    EXPECT_EQ(taker->StarterLock(), S_OK);
}

TEST_F(StarterTest, UnlockWithoutTheLockChangesNothing)
{
    auto holder = Connect();
    auto other = Connect();
    EXPECT_EQ(other->StarterUnlock(), KESTRUN_E_NOLOCK); // never locked
    ASSERT_EQ(holder->StarterLock(), S_OK);
    // This refusal is what sets the second unlock apart from the first: the client has now asked
    // for the lock, but still holds nothing to give back.
    ASSERT_EQ(other->StarterLock(), S_FALSE);
    // The refused client's clean-up must not free the holder's lock.
    EXPECT_EQ(other->StarterUnlock(), KESTRUN_E_NOLOCK);
    EXPECT_EQ(other->StarterLock(), S_FALSE);
    EXPECT_EQ(holder->StarterUnlock(), S_OK);
    EXPECT_EQ(holder->StarterUnlock(), KESTRUN_E_NOLOCK); // given back already
}

TEST_F(StarterTest, LockIsSharedWithOtherProcessesOfTheComputer)
{
    auto client = Connect();
    // The test plays the other process. A flock belongs to the open file description, so this
    // separate open conflicts with the server's even though both live in one process. O_CREAT
    // covers a lock file that does not exist yet.
    const int fd = ::open(config.lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(client->StarterLock(), S_FALSE);
    EXPECT_EQ(client->IsStarterLocked(), S_OK);
    ::close(fd);
    // Closing the only descriptor dropped the flock, with no explicit unlock needed.
    EXPECT_EQ(client->StarterLock(), S_OK);
}

TEST_F(StarterTest, TakingTheLockEmptiesTheFolderFilesButNotItsFolders)
{
    const fs::path work = config.workingFolder;
    const fs::path outside = fs::path(dir.path().toStdString()) / "outside.txt";
    WriteText(outside.string(), "kept");
    WriteText((work / "task.fld").string(), "old results");
    WriteText((work / ".hidden").string(), "x");
    fs::create_directory(work / "sub");
    WriteText((work / "sub" / "inner.dat").string(), "kept");
    fs::create_symlink(outside, work / "link");

    auto client = Connect();
    ASSERT_EQ(client->StarterLock(), S_OK);
    EXPECT_FALSE(fs::exists(work / "task.fld"));
    EXPECT_FALSE(fs::exists(work / ".hidden"));
    // symlink_status looks at the link itself. Plain exists() follows it, and would also answer
    // false for a link left dangling after its target was deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(work / "link")));
    EXPECT_TRUE(fs::exists(work / "sub" / "inner.dat"));
    EXPECT_EQ(ReadText(outside.string()), "kept"); // a link is removed, never what it points to
}

TEST_F(StarterTest, LockTakenDuringARunUnderTheLockLeavesTheRunsFiles)
{
    auto first = Connect();
    auto second = Connect();
    ASSERT_EQ(first->StarterLock(), S_OK);
    // The solver sleeps 700 ms after reading its input, so the run must still be going when the
    // second session takes the lock. Were it over by then, the folder would be emptied and the
    // checks below would fail.
    WriteTask("batch.dat", "sleep_ms=700\n");
    ASSERT_EQ(first->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    // An early unlock gives the lock back, but the running job's folder must survive the next taker.
    ASSERT_EQ(first->StarterUnlock(), S_OK);
    ASSERT_EQ(second->StarterLock(), S_OK);
    EXPECT_TRUE(fs::exists(WorkFile("batch.dat")));
    EXPECT_TRUE(fs::exists(WorkFile("output.dat")));
    SolverRunState state;
    // The session that started the run can still wait for it after giving the lock back.
    ASSERT_EQ(first->WaitForExit(10000, state), S_OK);
    // Once that run has ended, taking the lock empties the folder again.
    ASSERT_EQ(second->StarterUnlock(), S_OK);
    ASSERT_EQ(second->StarterLock(), S_OK);
    EXPECT_FALSE(fs::exists(WorkFile("batch.dat")));
    EXPECT_FALSE(fs::exists(WorkFile("output.dat")));
}

TEST_F(StarterTest, LockOnAMissingLockFolderGivesPathNotFound)
{
    config.lockFile = dir.path().toStdString() + "/no-such-folder/kestrun.lock";
    // SetUp already started a server with the good path, so only a restart makes the changed one
    // count. The start itself succeeds; the missing folder shows first in the lock calls.
    StartServer();
    auto client = Connect();
    EXPECT_EQ(client->StarterLock(), HResultFromWin32(ERROR_PATH_NOT_FOUND));
    // The query passes the error on too, rather than answering S_FALSE, which would read as a free
    // lock.
    EXPECT_EQ(client->IsStarterLocked(), HResultFromWin32(ERROR_PATH_NOT_FOUND));
}

TEST_F(StarterTest, ClosingASessionGivesItsLockBack)
{
    auto holder = Connect();
    ASSERT_EQ(holder->StarterLock(), S_OK);
    // Destroys the client without StarterUnlock, so only the end of the session can free the lock
    // for the next one.
    holder.reset();
    auto next = Connect();
    EXPECT_EQ(next->StarterLock(), S_OK);
}

} // namespace
} // namespace fx::test
