/*
 * Checks named memory blocks that several processes share, each block made of a mapping object and
 * a mutex object, and the instance counters kept in such a block. The first opener sets the
 * contents, later ones join them, and the names go away with the last closer. Many tests open two
 * handles, or one here and one in a child process, then look at the bytes through Contents and at
 * the names through ObjectExists. Unique names keep the tests apart, except for the one that uses
 * the program's own block and so must put its counter back.
 */
#include "platform/SharedMemory.h"

#include "common/ChildProcess.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name of this test run only, so parallel test programs never meet.
QString UniqueName()
{
    return QStringLiteral("fx-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Opening without O_CREAT only looks for the object and never makes one. The descriptor is closed
// at once, so the probe leaves nothing open.
bool ObjectExists(const QByteArray& objectName)
{
    const int fd = shm_open(objectName.constData(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Passing the size keeps zero bytes, which would otherwise end the string early. The block must be
// open.
std::string Contents(const TSharedMemory& block)
{
    return std::string(static_cast<const char*>(block.Data()), block.Size());
}

} // namespace

TEST(SharedMemory, TheFirstOpenerSetsTheContentsAndTheLastCloserRemovesTheNames)
{
    const QString name = UniqueName();
    TSharedMemory first;
    TSharedMemory second;
    ASSERT_TRUE(first.Open(name, 4, "AAAA"));
    // The second opener asks for BBBB but must get what is already there; otherwise each new
    // process would wipe the data of the others.
    ASSERT_TRUE(second.Open(name, 4, "BBBB"));
    EXPECT_EQ(Contents(second), "AAAA");
    {
        TSharedMemory::Guard guard(first);
        ASSERT_TRUE(guard.IsLocked());
        std::memcpy(first.Data(), "CCCC", 4);
    }
    EXPECT_EQ(Contents(second), "CCCC");

    // One handle is still open, so the names must stay; only the next Close may remove them.
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(ObjectExists(TSharedMemory::MappingObjectName(name)));
    second.Close();
    EXPECT_FALSE(ObjectExists(TSharedMemory::MappingObjectName(name)));
    EXPECT_FALSE(ObjectExists(TSharedMemory::MutexObjectName(name)));

    // Opened again after everyone closed: new contents, zeros without initial contents.
    ASSERT_TRUE(first.Open(name, 4));
    EXPECT_EQ(Contents(first), std::string(4, '\0'));
}

TEST(SharedMemory, AnotherProcessSeesTheContentsOfTheFirst)
{
    const QString name = UniqueName();
    TSharedMemory block;
    ASSERT_TRUE(block.Open(name, 8, "parent!!"));
    // Exit code 2 means that the child could not open the block, 1 that it did not see the
    // parent's bytes.
    const TChildResult child = RunInChild([&] {
        TSharedMemory mine;
        if (!mine.Open(name, 8, "child!!!"))
            return 2;
        const bool seesParent = std::memcmp(mine.Data(), "parent!!", 8) == 0;
        // The guard is declared after the block, so it is destroyed first, while the block it
        // refers to is still open.
        TSharedMemory::Guard guard(mine);
        std::memcpy(mine.Data(), "fromkid!", 8);
        return seesParent ? 0 : 1;
    });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(Contents(block), "fromkid!");
    EXPECT_TRUE(ObjectExists(TSharedMemory::MappingObjectName(name))); // still open here
}

TEST(SharedMemory, ABlockLeftByACrashedProcessStartsAfresh)
{
    const QString name = UniqueName();
    const TChildResult child = RunInChild([&] {
        static TSharedMemory leaked; // never closed: the process just ends
        return leaked.Open(name, 4, "old!") ? 0 : 1;
    });
    ASSERT_TRUE(child.finished);
    ASSERT_EQ(child.exitCode, 0);
    // The names outlived their process, so the next Open really meets a leftover. Getting new!
    // instead of old! shows that it was taken as abandoned, not joined.
    ASSERT_TRUE(ObjectExists(TSharedMemory::MappingObjectName(name)));

    TSharedMemory block;
    ASSERT_TRUE(block.Open(name, 4, "new!"));
    EXPECT_EQ(Contents(block), "new!");
    block.Close();
    EXPECT_FALSE(ObjectExists(TSharedMemory::MappingObjectName(name)));
}

TEST(SharedMemory, AHolderThatDiedDoesNotBlockTheMutex)
{
    const QString name = UniqueName();
    TSharedMemory block;
    ASSERT_TRUE(block.Open(name, 4, "xxxx"));
    // The parent keeps the block open meanwhile, so it cannot simply start afresh: the very mutex
    // that the dead child held has to become usable again. _exit runs no destructors, so neither
    // an unlock nor a close happens in the child.
    const TChildResult child = RunInChild([&] {
        TSharedMemory mine;
        if (!mine.Open(name, 4) || !mine.Lock())
            return 1;
        _exit(0); // dies holding the mutex
    });
    ASSERT_TRUE(child.finished);
    ASSERT_EQ(child.exitCode, 0);
    ASSERT_TRUE(block.Lock());
    block.Unlock();
    TSharedMemory again;
    EXPECT_TRUE(again.Open(name, 4));
}

TEST(SharedMemory, ObjectsArePerUserAndPrivate)
{
    const QString name = UniqueName();
    const QByteArray mapping = TSharedMemory::MappingObjectName(name);
    // For user id 1000 the name starts with /u1000-, so two users who pass the same name get
    // different objects.
    EXPECT_TRUE(mapping.startsWith("/u" + QByteArray::number(static_cast<qulonglong>(geteuid())) + "-"));
    EXPECT_TRUE(mapping.endsWith(".FileMapping"));
    EXPECT_TRUE(TSharedMemory::MutexObjectName(name).endsWith(".Mutex"));

    // With a mask of 0 the objects show the mode they were created with. The mask is restored
    // before any assertion can leave the test.
    const mode_t oldMask = umask(0);
    TSharedMemory block;
    const bool opened = block.Open(name, 16);
    umask(oldMask);
    ASSERT_TRUE(opened);
    for (const QByteArray& object : {mapping, TSharedMemory::MutexObjectName(name)}) {
        struct stat st{};
        // Linux shows shared memory objects as files in /dev/shm, so stat can read their mode and
        // owner.
        ASSERT_EQ(stat(("/dev/shm" + object).constData(), &st), 0) << object.constData();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << object.constData();
        EXPECT_EQ(st.st_uid, geteuid());
    }
}

TEST(SharedMemory, RefusesObjectsThatOthersCouldReach)
{
    const bool root = geteuid() == 0;
    struct Case
    {
        const char* why;
        mode_t mode;
        bool otherOwner;
    };
    const Case cases[] = {{"readable by the group", 0640, false}, {"owned by another user", 0600, true}};
    for (const auto& c : cases) {
        if (c.otherOwner && !root)
            continue; // only root can make an object of another user
        const QString name = UniqueName();
        const QByteArray mapping = TSharedMemory::MappingObjectName(name);
        // The test makes the object itself, as another program could have done before the first
        // Open. O_EXCL makes sure that it is a new one.
        const int fd = shm_open(mapping.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 16), 0);
        // The mode is set by fchmod because the umask may take bits away from the mode given at
        // creation.
        ASSERT_EQ(fchmod(fd, c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(fchown(fd, 65534, 65534), 0);
        }
        close(fd);

        TSharedMemory block;
        EXPECT_FALSE(block.Open(name, 16)) << c.why;
        EXPECT_FALSE(block.IsOpen()) << c.why;
        EXPECT_EQ(block.Data(), nullptr);
        // The object was made by this test and not by the block, so the test removes it.
        shm_unlink(mapping.constData());
        EXPECT_FALSE(ObjectExists(TSharedMemory::MutexObjectName(name))) << c.why; // nothing left behind
    }
}

TEST(SharedMemory, RefusesBadNamesAndSizes)
{
    TSharedMemory block;
    EXPECT_FALSE(block.Open(QString(), 4));
    EXPECT_FALSE(block.Open(QStringLiteral("a/b"), 4));
    EXPECT_FALSE(block.Open(QString(TSharedMemory::kMaxNameLength + 1, QLatin1Char('n')), 4));
    EXPECT_FALSE(block.Open(QString(TSharedMemory::kMaxNameLength, QLatin1Char('n')), 4)); // no file name that long
    EXPECT_FALSE(block.Open(UniqueName(), 0));
    EXPECT_FALSE(block.IsOpen());

    // The unique part has 8 + 36 = 44 characters, so this name has 224 and still leaves room for
    // the prefix and suffix of the object names.
    const QString longName = UniqueName() + QString(180, QLatin1Char('n'));
    EXPECT_TRUE(block.Open(longName, 4));

    const QString name = UniqueName();
    TSharedMemory small;
    ASSERT_TRUE(small.Open(name, 4));
    TSharedMemory larger;
    // The block has 4 bytes, so a view of 8 would reach past what the first opener set up, while 2
    // bytes lie within it.
    EXPECT_FALSE(larger.Open(name, 8)); // bigger than the block that others have open
    EXPECT_FALSE(larger.IsOpen());
    EXPECT_TRUE(larger.Open(name, 2)); // a smaller view of it is fine
}

TEST(SharedMemory, OpeningAgainClosesWhatWasHeld)
{
    const QString a = UniqueName();
    const QString b = UniqueName();
    TSharedMemory block;
    ASSERT_TRUE(block.Open(a, 4));
    ASSERT_TRUE(block.Open(b, 4));
    EXPECT_FALSE(ObjectExists(TSharedMemory::MappingObjectName(a)));
    // Even an Open that is refused for its name first lets go of the block held before.
    EXPECT_FALSE(block.Open(QString(), 4));
    EXPECT_FALSE(ObjectExists(TSharedMemory::MappingObjectName(b)));
}

TEST(SharedCounters, CountersAreReadOnlyWhenSane)
{
    TSharedMemory block;
    // Starting from 5 shows that a refused read sets the counters to 0 instead of leaving old
    // values in them.
    TSharedCounters counters{5, 5};
    EXPECT_FALSE(ReadSharedCounters(block, counters)); // not open
    EXPECT_EQ(counters.runningInstances, 0);

    ASSERT_TRUE(block.Open(UniqueName(), sizeof(TSharedCounters)));
    struct Case
    {
        int32_t instances, sessions;
        bool sane;
    };
    // The range runs from 0 to kMaxSharedCounter, both ends included. One bad counter refuses the
    // pair: with 2000000000 left aside, 0 and -7 already give 0 and 0.
    const Case cases[] = {{0, 0, true}, {2, 1, true}, {kMaxSharedCounter, 0, true}, {-1, 0, false},
                          {0, -7, false}, {kMaxSharedCounter + 1, 0, false}, {INT32_MIN, INT32_MAX, false}};
    for (const auto& c : cases) {
        const TSharedCounters stored{c.instances, c.sessions};
        std::memcpy(block.Data(), &stored, sizeof stored);
        EXPECT_EQ(ReadSharedCounters(block, counters), c.sane) << c.instances << " " << c.sessions;
        EXPECT_EQ(counters.runningInstances, c.sane ? c.instances : 0);
        EXPECT_EQ(counters.solverSessions, c.sane ? c.sessions : 0);
    }
}

TEST(SharedCounters, InstancesAreCountedAcrossProcessesAndStayInRange)
{
    // The program's own block, as each running copy opens it.
    TSharedMemory block;
    ASSERT_TRUE(OpenFernixSharedData(block));
    TSharedCounters counters;
    ASSERT_TRUE(ReadSharedCounters(block, counters));
    // Other running copies of the program may be counted already, so the test checks differences
    // from this value and not fixed numbers.
    const int32_t start = counters.runningInstances;
    ASSERT_TRUE(ChangeRunningInstances(block, +1));

    const TChildResult child = RunInChild([] {
        TSharedMemory second;
        return OpenFernixSharedData(second) && ChangeRunningInstances(second, +1) ? 0 : 1;
    });
    ASSERT_TRUE(child.finished);
    ASSERT_EQ(child.exitCode, 0);
    ASSERT_TRUE(ReadSharedCounters(block, counters));
    // The child has ended, yet its instance still counts: closing the block does not lower the
    // counter, each copy has to do that itself. The -2 below takes back both.
    EXPECT_EQ(counters.runningInstances, start + 2);
    ASSERT_TRUE(ChangeRunningInstances(block, -2));
    ASSERT_TRUE(ReadSharedCounters(block, counters));
    EXPECT_EQ(counters.runningInstances, start);

    // The damaged values go into a block of the test's own, so running copies of the program never
    // see them.
    TSharedMemory scratch;
    ASSERT_TRUE(scratch.Open(UniqueName(), sizeof(TSharedCounters)));
    ASSERT_TRUE(ChangeRunningInstances(scratch, -1)); // never below 0
    ASSERT_TRUE(ReadSharedCounters(scratch, counters));
    EXPECT_EQ(counters.runningInstances, 0);
    const TSharedCounters damaged{-50, 0};
    std::memcpy(scratch.Data(), &damaged, sizeof damaged);
    ASSERT_TRUE(ChangeRunningInstances(scratch, +1)); // a damaged count starts again from 0
    ASSERT_TRUE(ReadSharedCounters(scratch, counters));
    EXPECT_EQ(counters.runningInstances, 1);
    // The count is 1 here, and adding twice the maximum has to stop at the maximum instead of
    // storing a value that later reads would refuse.
    ASSERT_TRUE(ChangeRunningInstances(scratch, kMaxSharedCounter * 2));
    ASSERT_TRUE(ReadSharedCounters(scratch, counters));
    EXPECT_EQ(counters.runningInstances, kMaxSharedCounter);
}
