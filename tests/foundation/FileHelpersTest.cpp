/*
 * Exercises file tests, sizes, volume roots, free space, file replacement and bounded tree
 * deletion on a real file system, inside a temporary folder that each test gets afresh. POSIX
 * calls prepare and inspect what Qt would make awkward, such as dangling links, a fifo, a sparse
 * file and folders too deep to name. The deletion tests share a tree full of links and hold to two
 * rules: links are removed but not followed, and a root that is not a real folder inside the bound
 * is refused with nothing deleted.
 */
#include "foundation/FileHelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

class FileHelpersTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    QString At(const QString& relative) const { return m_temp.path() + u'/' + relative; }

    void MakeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(At(relative))); }
    // An ASSERT in these helpers leaves only the helper: the failure is recorded, but the calling
    // test runs on. The default content is four bytes, which is the size expected of "readonly"
    // below.
    void MakeFile(const QString& relative, const QByteArray& bytes = "data") const
    {
        QFile file(At(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The target is stored as given, so it may be relative to the link's own folder or name
    // nothing at all.
    void MakeLink(const QString& target, const QString& relative) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(At(relative)).constData()), 0);
    }
    // lstat looks at the link itself, so a dangling link counts as existing, and a removed link
    // counts as gone even though its target is still there.
    bool Exists(const QString& relative) const
    {
        struct stat st;
        return ::lstat(QFile::encodeName(At(relative)).constData(), &st) == 0;
    }

    // Its destructor removes the folder and what is left in it.
    QTemporaryDir m_temp;
};

TEST_F(FileHelpersTest, FileAndFolderTests)
{
    MakeFolder("dir");
    MakeFile("file", "12345");
    MakeFile("readonly");
    ASSERT_EQ(::chmod(QFile::encodeName(At("readonly")).constData(), 0444), 0);
    MakeLink(At("dir"), "linkdir");
    MakeLink(At("file"), "linkfile");
    MakeLink(At("missing"), "dangling");
    ASSERT_EQ(::mkfifo(QFile::encodeName(At("fifo")).constData(), 0600), 0);

    struct Case
    {
        const char* name;
        bool directory;
        bool file;
        bool writable;
        int64_t size;
    };
    // Links answer for what they point to, and a dangling one counts as nothing. The fifo is an
    // existing file but not a writable one despite its mode 0600. Folders report size 0.
    const Case cases[] = {
        {"dir", true, false, false, 0},
        {"file", false, true, true, 5},
        {"readonly", false, true, false, 4},
        {"linkdir", true, false, false, 0},
        {"linkfile", false, true, true, 5},
        {"dangling", false, false, false, 0},
        {"missing", false, false, false, 0},
        {"fifo", false, true, false, 0},
    };
    for (const Case& c : cases) {
        const QString path = At(QString::fromUtf8(c.name));
        EXPECT_EQ(IsDirectory(path), c.directory) << c.name;
        EXPECT_EQ(IsExistingFile(path), c.file) << c.name;
        EXPECT_EQ(IsWritableFile(path), c.writable) << c.name;
        EXPECT_EQ(GetFileSize64(path), c.size) << c.name;
    }
    EXPECT_FALSE(IsDirectory(QString()));
    EXPECT_FALSE(IsExistingFile(QString()));
}

TEST_F(FileHelpersTest, SizesBeyondThirtyTwoBits)
{
    MakeFile("sparse", "");
    // 5 GiB is 5,368,709,120 bytes; cut down to 32 bits it would read as 1 GiB. truncate extends
    // the file without writing data, so it stays sparse where the file system supports that.
    const int64_t size = int64_t(5) << 30;
    ASSERT_EQ(::truncate(QFile::encodeName(At("sparse")).constData(), size), 0);
    EXPECT_EQ(GetFileSize64(At("sparse")), size);
}

TEST_F(FileHelpersTest, PathRootIsTheMountPointOfTheVolume)
{
    QString root;
    EXPECT_TRUE(GetPathRoot(QStringLiteral("/"), root));
    EXPECT_EQ(root, u"/");
    EXPECT_FALSE(GetPathRoot(QStringLiteral("relative/x"), root));
    // root still held "/" from the call before, so this shows that a failure clears the output.
    EXPECT_TRUE(root.isEmpty());
    EXPECT_FALSE(GetPathRoot(QString(), root));

    ASSERT_TRUE(GetPathRoot(m_temp.path(), root));
    ASSERT_TRUE(root.endsWith(u'/'));
    const QString canonicalTemp = QDir(m_temp.path()).canonicalPath() + u'/';
    // The temporary folder may itself be reached through a link, in which case the root is a
    // prefix of its canonical path instead.
    EXPECT_TRUE(m_temp.path().startsWith(root) || canonicalTemp.startsWith(root)) << root.toStdString();
    struct stat tempStat, rootStat;
    ASSERT_EQ(::stat(QFile::encodeName(m_temp.path()).constData(), &tempStat), 0);
    ASSERT_EQ(::stat(QFile::encodeName(root).constData(), &rootStat), 0);
    // Equal device numbers show that the root lies on the same volume as the temporary folder.
    EXPECT_EQ(tempStat.st_dev, rootStat.st_dev);

    // A path that does not exist yet has the root of its nearest existing folder.
    QString deeper;
    ASSERT_TRUE(GetPathRoot(At("not/yet/there.txt"), deeper));
    EXPECT_EQ(deeper, root);

    // /proc is a volume of its own wherever it is mounted.
    struct stat procStat, slashStat;
    // Skipped where /proc is absent or shares the device of the root folder.
    if (::stat("/proc/self", &procStat) == 0 && ::stat("/", &slashStat) == 0
        && procStat.st_dev != slashStat.st_dev) {
        ASSERT_TRUE(GetPathRoot(QStringLiteral("/proc/self/status"), root));
        EXPECT_EQ(root, u"/proc/");
    }
}

TEST_F(FileHelpersTest, FreeDiskSpaceInKilobytes)
{
    uint64_t kb = 0;
    // The folder does not exist yet, so the figure must come from the volume that would hold it.
    ASSERT_TRUE(GetDiskFreeKB(At("task/not-created-yet"), kb));
    struct statvfs vfs;
    ASSERT_EQ(::statvfs(QFile::encodeName(m_temp.path()).constData(), &vfs), 0);
    // f_bavail counts the blocks open to unprivileged users in units of f_frsize: 1,000 blocks of
    // 4,096 bytes make 4,000 KB.
    const double expected = double(vfs.f_bavail) * double(vfs.f_frsize) / 1024.0;
    // Other programs write meanwhile: the two readings agree to within 64 MB.
    EXPECT_NEAR(double(kb), expected, 64.0 * 1024.0);
    EXPECT_FALSE(GetDiskFreeKB(QStringLiteral("relative"), kb));
}

TEST_F(FileHelpersTest, ReplaceFileMovesOverTheTarget)
{
    MakeFile("old", "old bytes");
    // A missing source counts as success and leaves the target with its old bytes.
    EXPECT_TRUE(ReplaceFile(At("missing"), At("old")));
    QFile old(At("old"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old bytes");
    // The file has to be opened again by name after the replacement, because an open handle would
    // go on reading the old file.
    old.close();

    MakeFile("new", "new bytes");
    EXPECT_TRUE(ReplaceFile(At("new"), At("old")));
    EXPECT_FALSE(Exists("new"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "new bytes");

    MakeFolder("folder");
    MakeFile("other");
    // A file cannot take the place of a folder, and the failure must leave both where they were.
    EXPECT_FALSE(ReplaceFile(At("other"), At("folder")));
    EXPECT_TRUE(Exists("other"));
    EXPECT_TRUE(IsDirectory(At("folder")));
}

// A tree with links to what lies outside it: the links go, what they point to stays.
class DeleteTreeTest : public FileHelpersTest
{
protected:
    // "bound" is the limit given to the deletion, "bound/tree" what gets deleted and "outside"
    // what must survive. The tree holds an absolute link to a folder, a relative link to a file
    // and a dangling link. "bound/escape" sits beside the tree and leads out of the bound.
    void SetUp() override
    {
        FileHelpersTest::SetUp();
        MakeFolder("outside/inner");
        MakeFile("outside/keep.txt");
        MakeFile("outside/inner/keep.txt");
        MakeFolder("bound/tree/sub/deeper");
        MakeFile("bound/tree/a.txt");
        MakeFile("bound/tree/sub/b.txt");
        MakeFile("bound/tree/sub/deeper/c.txt");
        MakeFolder("bound/tree/empty");
        MakeLink(At("outside"), "bound/tree/to-outside");
        // Three steps up from bound/tree/sub reach the temporary folder, and from there the link
        // leads to outside/keep.txt.
        MakeLink("../../../outside/keep.txt", "bound/tree/sub/to-file");
        MakeLink(At("nowhere"), "bound/tree/dangling");
        MakeLink(At("outside"), "bound/escape");
        MakeFile("bound/file.txt");
    }

    // Looks at the top and one level down, since a deletion that followed "to-outside" would empty
    // both.
    void ExpectOutsideIntact()
    {
        EXPECT_TRUE(IsExistingFile(At("outside/keep.txt")));
        EXPECT_TRUE(IsExistingFile(At("outside/inner/keep.txt")));
    }
};

TEST_F(DeleteTreeTest, RemovesTheTreeAndNeverFollowsItsLinks)
{
    EXPECT_TRUE(DeleteDirectoryTree(At("bound/tree"), At("bound")));
    EXPECT_FALSE(Exists("bound/tree"));
    EXPECT_TRUE(IsDirectory(At("bound")));
    // Links beside the tree are not part of it and stay.
    EXPECT_TRUE(Exists("bound/escape"));
    ExpectOutsideIntact();
}

TEST_F(DeleteTreeTest, TrailingSeparatorsAndRelativeTexts)
{
    EXPECT_TRUE(DeleteDirectoryTree(At("bound/tree/sub//"), At("bound/")));
    EXPECT_FALSE(Exists("bound/tree/sub"));
    ExpectOutsideIntact();
    MakeFolder("bound/x");
    // The path resolves to bound/tree, which is inside the bound. "x" is only passed through and
    // must remain.
    EXPECT_TRUE(DeleteDirectoryTree(At("bound/x/../tree"), At("bound")));
    EXPECT_FALSE(Exists("bound/tree"));
    EXPECT_TRUE(IsDirectory(At("bound/x")));
    ExpectOutsideIntact();
}

TEST_F(DeleteTreeTest, RefusesRootsThatAreNotFoldersInsideTheBound)
{
    struct Case
    {
        QString path;
        QString within;
    };
    // What counts is where a path leads, not how it begins: bound/escape/inner starts with the
    // bound but ends up outside it. An empty path on either side is refused, and so is a last part
    // of "." or "..", even though bound/tree/. names a folder that could be deleted.
    const Case cases[] = {
        {At("bound/file.txt"), At("bound")},             // a file
        {At("bound/tree/to-outside"), At("bound/tree")}, // a link to a folder
        {At("bound/escape/inner"), At("bound")},         // through a link that leads outside
        {At("bound/../outside"), At("bound")},           // ".." that leads outside
        {At("outside"), At("bound")},                    // plainly outside
        {At("bound"), At("bound")},                      // the bound itself
        {At("bound/missing"), At("bound")},
        {At("bound/tree"), At("no-such-bound")},
        {At("bound/tree"), QString()},
        {QString(), At("bound")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {At("bound/tree/.."), At("bound")},
        {At("bound/tree/."), At("bound")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DeleteDirectoryTree(c.path, c.within))
            << c.path.toStdString() << " within " << c.within.toStdString();
    }
    // A refusal has to come before the first deletion, so what the rows name is still complete.
    EXPECT_TRUE(IsExistingFile(At("bound/file.txt")));
    EXPECT_TRUE(Exists("bound/tree/to-outside"));
    EXPECT_TRUE(IsExistingFile(At("bound/tree/sub/deeper/c.txt")));
    ExpectOutsideIntact();
}

// Builds `depth` nested folders with long names below `at` without ever forming their whole path.
void MakeDeepTree(const QString& at, int depth)
{
    int fd = ::open(QFile::encodeName(at).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const std::string name(120, 'd');
    // Each folder is made relative to the descriptor of the one above, and the parent is closed
    // once the child is open. No path longer than one name is passed to the system, and at most
    // two descriptors are open at a time.
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0700), 0) << i;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    const int file = ::openat(fd, "leaf.txt", O_WRONLY | O_CREAT, 0600);
    ::close(file);
    ::close(fd);
}

TEST_F(FileHelpersTest, RemovesTreesWhosePathsExceedTheSystemLimit)
{
    MakeFolder("bound/deep");
    // 60 levels of 120 characters plus a separator come to 7,260, well past the 4,096 that Linux
    // accepts for one path, so a deletion that works with whole paths would fail here.
    MakeDeepTree(At("bound/deep"), 60); // about 7,000 characters of path
    EXPECT_TRUE(DeleteDirectoryTree(At("bound/deep"), At("bound")));
    EXPECT_FALSE(Exists("bound/deep"));
}

TEST_F(FileHelpersTest, TooDeepATreeFailsAndKeepsItsRoot)
{
    MakeFolder("bound/deep");
    // 60 levels are within what the deletion will descend, 300 are not. It must then report
    // failure and leave the root folder in place.
    MakeDeepTree(At("bound/deep"), 300);
    EXPECT_FALSE(DeleteDirectoryTree(At("bound/deep"), At("bound")));
    EXPECT_TRUE(IsDirectory(At("bound/deep")));
    // QDir cannot remove what it cannot name, so clear it level by level for the fixture.
    std::function<void(int)> clear = [&](int dirFd) {
        const std::string name(120, 'd');
        const int child = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY);
        if (child >= 0) {
            // Goes to the bottom first, because AT_REMOVEDIR removes only empty folders. Each
            // level keeps its descriptor open until the levels below are done, so the open
            // descriptors grow with the depth. The leaf file lies at the bottom; elsewhere its
            // removal fails and the result is ignored.
            clear(child);
            ::close(child);
            ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
        }
        ::unlinkat(dirFd, "leaf.txt", 0);
    };
    const int fd = ::open(QFile::encodeName(At("bound/deep")).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    clear(fd);
    ::close(fd);
}

} // namespace
