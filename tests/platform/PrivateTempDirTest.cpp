/*
 * Exercises a temporary folder that lives as long as its object, on the real file system: its
 * place and permissions, the files opened in it, and what its destructor removes. The tests
 * surround it with a QTemporaryDir, which serves as its parent and also holds files that must
 * survive. Links from inside the folder to those files show whether removal or file creation
 * follows them.
 */
#include "platform/PrivateTempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The ASSERT ends only this helper, not the test that called it. The file is closed by its
// destructor, so the bytes are on disk on return.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

TEST(PrivateTempDir, IsAPrivateFolderWithTheProgramsPrefix)
{
    QTemporaryDir parent;
    // With no umask the mode must come from the folder's creation itself. Under a umask of 077, a
    // folder asked for with 0777 would also end up as 0700 and hide the difference. The old mask
    // is put back at once because it applies to the whole process.
    const mode_t oldMask = umask(0);
    CPrivateTempDir temp(parent.path());
    umask(oldMask);
    ASSERT_TRUE(temp.IsValid()) << temp.ErrorString().toStdString();
    const QFileInfo info(temp.Path());
    EXPECT_EQ(info.absolutePath(), QFileInfo(parent.path()).absoluteFilePath());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("~fx-")));
    EXPECT_FALSE(temp.Path().endsWith(QLatin1Char('/')));
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(temp.Path()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(temp.FilePath(QStringLiteral("~temp-bitmap.dat")), temp.Path() + QStringLiteral("/~temp-bitmap.dat"));

    CPrivateTempDir inSystemTemp;
    ASSERT_TRUE(inSystemTemp.IsValid());
    EXPECT_EQ(QFileInfo(inSystemTemp.Path()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

TEST(PrivateTempDir, IsRemovedWithItsContentsButNotWhatLinksPointTo)
{
    QTemporaryDir outside;
    const QString keptFile = outside.filePath(QStringLiteral("kept.txt"));
    WriteFile(keptFile, "keep me");
    const QString keptDir = outside.filePath(QStringLiteral("keptdir"));
    ASSERT_TRUE(QDir().mkpath(keptDir));
    WriteFile(keptDir + QStringLiteral("/inner.txt"), "keep me too");

    QString path;
    {
        // The block's end runs the destructor under test; path is copied out first so that it can
        // be checked afterwards.
        CPrivateTempDir temp(outside.path());
        ASSERT_TRUE(temp.IsValid());
        path = temp.Path();
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/a/b/c")));
        WriteFile(path + QStringLiteral("/a/b/c/deep.dat"), "x");
        WriteFile(path + QStringLiteral("/.hidden"), "x");
        ASSERT_TRUE(QFile::link(keptFile, path + QStringLiteral("/a/to-file")));
        ASSERT_TRUE(QFile::link(keptDir, path + QStringLiteral("/a/b/to-dir")));
        // A link without a target is reported as missing by checks that follow links. A removal
        // relying on such a check would leave it behind, and the folder could then not be removed.
        ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/missing"), path + QStringLiteral("/dangling")));
        // Set last, since nothing more can be created in the folder afterwards. For an ordinary
        // user its entries cannot be deleted either until the removal gives the write permission
        // back.
        ASSERT_EQ(chmod(QFile::encodeName(path + QStringLiteral("/a/b")).constData(), 0500), 0); // read-only folder
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(keptFile));
    EXPECT_TRUE(QFileInfo::exists(keptDir + QStringLiteral("/inner.txt")));
}

TEST(PrivateTempDir, RemovingATreeGivenAsALinkRemovesOnlyTheLink)
{
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(target));
    WriteFile(target + QStringLiteral("/file"), "x");
    const QString link = outside.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(fx::RemoveTreeNoFollow(link));
    // isSymLink() looks at the link itself, while exists() would follow it to the target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/file")));
    // A path that does not exist counts as removed, so callers need not check first.
    EXPECT_TRUE(fx::RemoveTreeNoFollow(outside.filePath(QStringLiteral("never-was"))));
}

TEST(PrivateTempDir, TemporaryFilesAreCreatedExclusively)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    WriteFile(victim, "original");

    CPrivateTempDir temp(outside.path());
    ASSERT_TRUE(temp.IsValid());
    QFile file;
    // On success the file comes back open for writing, so the same QFile has to be closed before
    // it is passed in again.
    ASSERT_TRUE(temp.CreateTempFile(QStringLiteral("~temp-bitmap.dat"), file));
    file.write("first");
    file.close();

    // A file left from before is replaced, never appended to or written through.
    ASSERT_TRUE(temp.CreateTempFile(QStringLiteral("~temp-bitmap.dat"), file));
    // Shorter than the first content on purpose: writing over it without truncation would leave
    // "2ndst", and appending would give "first2nd".
    file.write("2nd");
    file.close();
    QFile check(temp.FilePath(QStringLiteral("~temp-bitmap.dat")));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "2nd");

    // The link occupies the name that is about to be created. Opening through it would overwrite
    // victim, so the link itself has to be replaced.
    ASSERT_TRUE(QFile::link(victim, temp.FilePath(QStringLiteral("planted"))));
    ASSERT_TRUE(temp.CreateTempFile(QStringLiteral("planted"), file));
    file.write("new");
    file.close();
    EXPECT_FALSE(QFileInfo(temp.FilePath(QStringLiteral("planted"))).isSymLink());
    QFile original(victim);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), "original");

    // A name must be a single plain component: empty names, the two dot entries and anything with
    // a slash are refused.
    for (const char* bad : {"", ".", "..", "../escape", "sub/file"}) {
        EXPECT_FALSE(temp.CreateTempFile(QString::fromLatin1(bad), file)) << bad;
    }
    // Only a file or link in the way is replaced; a folder of that name makes the call fail.
    ASSERT_TRUE(QDir().mkpath(temp.FilePath(QStringLiteral("folder"))));
    EXPECT_FALSE(temp.CreateTempFile(QStringLiteral("folder"), file));
    // The temporary folder sits directly in outside, so "../escape" would have landed here.
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("escape"))));
}
