/*
 * Checks a file save that takes its contents from a writer callback: a good save leaves the new
 * bytes in the target, a failed one leaves the old bytes there. The tests work in a QTemporaryDir,
 * put any starting files there, save with a writer made by Writes or written in place, then read
 * the bytes or the folder listing back. Where a write has to fail midway, the save runs in a child
 * process under a lowered file-size limit, and the parent judges it by the exit code and by the
 * files it finds afterwards.
 */
#include "platform/SafeSave.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/common/ChildProcess.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The marker keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray SavedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The ASSERT macros need a function that returns void. A failure leaves only this helper, and the
// calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lambda holds its own QByteArray, so the writer stays usable after the argument, often a
// temporary, is gone. It ignores what write() answers, which leaves it to the save to notice a
// failed write.
std::function<void(QFileDevice&)> Writes(const QByteArray& bytes)
{
    return [bytes](QFileDevice& file) { file.write(bytes); };
}

// Files left in the folder besides the ones named: a failed save must not leave its temporary file.
QStringList Entries(const QString& folder)
{
    // Hidden files are listed because a temporary file may have a name that starts with a dot.
    // Sorting by name lets the tests compare with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// In a child process (the limit must not reach the test runner): lowers the file-size limit,
// so that writes past it fail with EFBIG instead of raising SIGXFSZ, and saves. The exit code
// says what the save answered.
enum ELimitedSave { kRefused = 0, kClaimedSuccess = 1, kRefusedSilently = 2 };

// A refusal counts as kRefused only if the error also says that the old file was left as it was;
// any other failure gives kRefusedSilently.
int SaveUnderFileSizeLimit(rlim_t bytes, const QString& path, const std::function<void(QFileDevice&)>& write,
                           const fx::TSafeSaveOptions& options = {})
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // The limit is read first so that its hard maximum stays as it is; only the soft value is
    // lowered.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    QString error;
    if (fx::SafeSave(path, write, &error, options))
        return kClaimedSuccess;
    return error.contains(QLatin1String("left as it was")) ? kRefused : kRefusedSilently;
}

} // namespace

TEST(SafeSave, WritesANewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lib.txl");
    QString error;
    ASSERT_TRUE(fx::SafeSave(path, Writes("first"), &error)) << error.toStdString();
    EXPECT_EQ(SavedBytes(path), "first");
    // The replaced file keeps the permissions the user gave the old one.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(fx::SafeSave(path, Writes("second, longer"), &error)) << error.toStdString();
    EXPECT_EQ(SavedBytes(path), "second, longer");
    // Qt reports the rights of the current user as separate User flags, so the expected set has
    // two flags more than were set above.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(Entries(dir.path()), QStringList{"lib.txl"});
}

TEST(SafeSave, AFailedSaveLeavesTheOldFileByteForByte)
{
    // The explicit length keeps the zero byte and what follows it: 13 characters, the zero and 11
    // more make 25. Without it the literal would end at the zero.
    const QByteArray old("the old bytes\0with a zero", 25);
    struct TCase
    {
        const char* what;
        std::function<void(QFileDevice&)> write;
        const char* reason; // a part of the error text
    };
    const TCase cases[] = {
        {"the writer throws a file exception midway",
         [](QFileDevice& file) {
             // Some bytes are written before the throw, so a save that wrote straight into the
             // target would show up as a changed old file.
             file.write("half of it");
             throw CFileException(CFileException::diskFull, 0, QStringLiteral("lib.txl"));
         },
         "lib.txl"},
        {"the writer throws a standard exception",
         [](QFileDevice& file) {
             file.write("half");
             throw std::runtime_error("no more memory for the picture");
         },
         "no more memory for the picture"},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("lib.txl");
        WriteBytes(path, old);
        QString error;
        EXPECT_FALSE(fx::SafeSave(path, c.write, &error)) << c.what;
        EXPECT_EQ(SavedBytes(path), old) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(Entries(dir.path()), QStringList{"lib.txl"}) << c.what;
    }
}

TEST(SafeSave, AFileSizeLimitMidwayIsAFailureNotASuccess)
{
    struct TCase
    {
        const char* what;
        std::function<void(QFileDevice&)> write;
    };
    // Each writer gives more than the 4096 bytes that the child allows: 64 chunks of 1024 bytes
    // and 16384 integers of 4 bytes both make 65536, and the last case is over by a single byte.
    const TCase cases[] = {
        {"a writer that does not look at what write() answers",
         [](QFileDevice& file) {
             const QByteArray chunk(1024, 'n');
             for (int i = 0; i < 64; ++i)
                 file.write(chunk);
         }},
        {"an archive over the file, which throws when it flushes",
         [](QFileDevice& file) {
             CArchive ar(&file, CArchive::store, 4096, file.fileName());
             for (int32_t i = 0; i < 16384; ++i)
                 ar << i;
             ar.Close();
         }},
        {"a limit reached by the last bytes, which only the final flush writes",
         [](QFileDevice& file) { file.write(QByteArray(4097, 'n')); }},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("project.hqd");
        const QString backup = dir.filePath("project.Backup.hqd");
        const QByteArray old(1000, 'o');
        WriteBytes(path, old);
        const TChildResult child =
            RunInChild([&] { return SaveUnderFileSizeLimit(4096, path, c.write, {backup}); });
        ASSERT_TRUE(child.finished) << c.what;
        // No signal means that SIGXFSZ did not kill the child, so the exit code really is the
        // answer of the save.
        EXPECT_EQ(child.signal, 0) << c.what;
        EXPECT_EQ(child.exitCode, kRefused) << c.what;
        EXPECT_EQ(SavedBytes(path), old) << c.what;
        // It failed before the backup step: no backup, and no temporary file left behind.
        EXPECT_EQ(Entries(dir.path()), QStringList{"project.hqd"}) << c.what;
    }
}

// Counterpart of the test above: 8192 bytes fit exactly into a limit of 8192, so the limit and the
// child process alone do not cause a refusal.
TEST(SafeSave, ALimitAboveTheNewFileLetsTheSaveThrough)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.hqd");
    WriteBytes(path, QByteArray(1000, 'o'));
    const TChildResult child = RunInChild([&] { return SaveUnderFileSizeLimit(8192, path, Writes(QByteArray(8192, 'n'))); });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, kClaimedSuccess);
    EXPECT_EQ(SavedBytes(path), QByteArray(8192, 'n'));
}

TEST(SafeSave, AFolderThatCannotBeReachedIsReported)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(fx::SafeSave(dir.filePath("missing/lib.txl"), Writes("x"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("lib.txl"))) << error.toStdString();
}

TEST(SafeSave, KeepsTheOldFileAsItsBackupBeforeReplacingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model.hqd");
    const QString backup = dir.filePath("model.Backup.hqd");
    WriteBytes(path, "version 1");
    WriteBytes(backup, "an older backup");
    QString error;
    ASSERT_TRUE(fx::SafeSave(path, Writes("version 2"), &error, {backup})) << error.toStdString();
    // The backup must hold the bytes that this save replaced. One made after the replacement would
    // say version 2, and one not renewed would still be the older backup.
    EXPECT_EQ(SavedBytes(path), "version 2");
    EXPECT_EQ(SavedBytes(backup), "version 1");
    EXPECT_EQ(Entries(dir.path()), (QStringList{"model.Backup.hqd", "model.hqd"}));

    // No old file: nothing to keep, and the save still goes through.
    const QString fresh = dir.filePath("fresh.hqd");
    ASSERT_TRUE(fx::SafeSave(fresh, Writes("new"), &error, {dir.filePath("fresh.Backup.hqd")}));
    EXPECT_EQ(SavedBytes(fresh), "new");
    EXPECT_FALSE(QFile::exists(dir.filePath("fresh.Backup.hqd")));
}

TEST(SafeSave, ALinkedTargetIsSavedThroughItsLinkAndBackedUpByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/model.hqd");
    const QString link = dir.filePath("model.hqd");
    const QString backup = dir.filePath("model.Backup.hqd");
    WriteBytes(real, "version 1");
    ASSERT_TRUE(QFile::link(real, link));
    QString error;
    // Replacing the link itself would leave the real file at version 1, so the link and the bytes
    // behind it are both checked. A backup that was only another link to the same file would show
    // version 2 here.
    ASSERT_TRUE(fx::SafeSave(link, Writes("version 2"), &error, {backup})) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(SavedBytes(real), "version 2");
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    EXPECT_EQ(SavedBytes(backup), "version 1");
}

TEST(SafeSave, ABackupThatCannotBeMadeFailsTheSaveAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model.hqd");
    WriteBytes(path, "version 1");
    // A folder stands where the backup should go.
    ASSERT_TRUE(QDir(dir.path()).mkpath("model.Backup.hqd/inside"));
    QString error;
    EXPECT_FALSE(fx::SafeSave(path, Writes("version 2"), &error, {dir.filePath("model.Backup.hqd")}));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(SavedBytes(path), "version 1");
}

// The device of a path, to tell whether a hard link between two folders can work at all.
dev_t DeviceOf(const QString& path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

TEST(SafeSave, BackupCopiesKeepTheBytesOfTheOldFile)
{
    QByteArray bytes;
    // As 7 is odd, i * 7 cut to a byte runs through all 256 values, zero included; 70000 bytes are
    // 273 full runs and 112 bytes more. A copy that stops at a zero or drops an incomplete last
    // block would be noticed.
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i * 7));
    QTemporaryDir dir;
    // A second volume makes the link fail, so the bytes are copied instead.
    QTemporaryDir otherVolume(QStringLiteral("/dev/shm/fx-safesave-XXXXXX"));
    // Without a second device the copy case is left out, because a link would work there and the
    // copying would not be tested.
    const bool haveOtherVolume = otherVolume.isValid() && DeviceOf(otherVolume.path()) != DeviceOf(dir.path());
    struct TCase
    {
        const char* what;
        QString from;
    };
    std::vector<TCase> cases{{"a link in the same folder", dir.filePath("a.txl")}};
    if (haveOtherVolume)
        cases.push_back({"a copy from another volume", otherVolume.filePath("b.txl")});
    for (const TCase& c : cases) {
        // The source a.txl gives a.Backup.txl. The backup goes into dir in both cases, so b.txl
        // itself is missing from the listing at the end.
        const QString to = dir.filePath(QFileInfo(c.from).completeBaseName() + ".Backup.txl");
        WriteBytes(c.from, bytes);
        WriteBytes(to, "an older backup");
        QString error;
        ASSERT_TRUE(fx::MakeBackupCopy(c.from, to, &error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(SavedBytes(to), bytes) << c.what;
        EXPECT_EQ(SavedBytes(c.from), bytes) << c.what;
    }
    // A source that does not exist counts as success and creates nothing, as on the first save of
    // a new file.
    EXPECT_TRUE(fx::MakeBackupCopy(dir.filePath("none.txl"), dir.filePath("none.Backup.txl")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.Backup.txl")));
    EXPECT_EQ(Entries(dir.path()), (haveOtherVolume ? QStringList{"a.Backup.txl", "a.txl", "b.Backup.txl"}
                                                    : QStringList{"a.Backup.txl", "a.txl"}));
}
