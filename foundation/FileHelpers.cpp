#include "foundation/FileHelpers.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Each level of a tree being removed holds one descriptor; deeper trees are refused.
constexpr int kMaxTreeDepth = 256;

bool StatPath(const QString& path, struct stat& st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// Closes a descriptor on every way out.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Reset(-1); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int OpenFolderAt(int dirFd, const char* name)
{
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in a folder other than "." and "..", read through a duplicate of its descriptor so the
// caller's descriptor stays open for the removals.
bool ListFolder(int dirFd, std::vector<std::string>& names)
{
    const int listFd = ::dup(dirFd);
    if (listFd < 0)
        return false;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, &::closedir);
    ::rewinddir(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            return errno == 0;
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
}

// Removes everything inside the folder open as dirFd; links are removed as entries, never entered.
bool RemoveFolderContents(int dirFd, int depth)
{
    std::vector<std::string> names;
    if (!ListFolder(dirFd, names))
        return false;
    for (const std::string& name : names) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // already gone
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            if (depth + 1 >= kMaxTreeDepth)
                return false;
            // O_NOFOLLOW: a folder swapped for a link since the fstatat is refused, not followed.
            FileDescriptor child(OpenFolderAt(dirFd, name.c_str()));
            if (!child.IsValid() || !RemoveFolderContents(child.Get(), depth + 1))
                return false;
            child.Reset(-1);
            if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0)
                return false;
        } else if (::unlinkat(dirFd, name.c_str(), 0) != 0) {
            return false;
        }
    }
    return true;
}

QString CanonicalPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return {};
    const QString result = QFile::decodeName(resolved);
    std::free(resolved);
    return result;
}

} // namespace

bool IsDirectory(const QString& path)
{
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool IsExistingFile(const QString& path)
{
    struct stat st;
    return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool IsWritableFile(const QString& path)
{
    struct stat st;
    if (!StatPath(path, st) || !S_ISREG(st.st_mode))
        return false;
    // Without any write bit the file is read-only, also for a user whom permissions don't bind.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

int64_t GetFileSize64(const QString& path)
{
    struct stat st;
    if (!StatPath(path, st) || S_ISDIR(st.st_mode))
        return 0;
    return static_cast<int64_t>(st.st_size);
}

bool GetPathRoot(const QString& path, QString& root)
{
    root.clear();
    if (!path.startsWith(u'/'))
        return false;
    // The nearest folder that exists, then up while the parent lies on the same device.
    QString current = QDir::cleanPath(path);
    struct stat st;
    while (!StatPath(current, st)) {
        if (current == u"/")
            return false;
        current = QDir::cleanPath(current + QStringLiteral("/.."));
    }
    const dev_t device = st.st_dev;
    while (current != u"/") {
        const QString parent = QDir::cleanPath(current + QStringLiteral("/.."));
        if (!StatPath(parent, st) || st.st_dev != device)
            break;
        current = parent;
    }
    root = current.endsWith(u'/') ? current : current + u'/';
    return true;
}

bool GetDiskFreeKB(const QString& path, uint64_t& kilobytes)
{
    QString root;
    if (!GetPathRoot(path, root))
        return false;
    struct statvfs vfs;
    if (::statvfs(QFile::encodeName(root).constData(), &vfs) != 0)
        return false;
    const unsigned __int128 bytes =
        static_cast<unsigned __int128>(vfs.f_bavail) * static_cast<unsigned __int128>(vfs.f_frsize);
    const unsigned __int128 kb = bytes / 1024;
    kilobytes = kb > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(kb);
    return true;
}

bool DeleteDirectoryTree(const QString& path, const QString& within)
{
    QString target = path;
    while (target.size() > 1 && target.endsWith(u'/'))
        target.chop(1);
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString name = target.sliced(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    const QString parent = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/")
                                                                         : target.first(slash);

    // Both folders with their links resolved: the target's folder must be `within` or lie below it.
    const QString bound = CanonicalPath(within);
    const QString folder = CanonicalPath(parent);
    if (bound.isEmpty() || folder.isEmpty())
        return false;
    QString below;
    if (folder != bound) {
        const QString prefix = bound == u"/" ? bound : bound + u'/';
        if (!folder.startsWith(prefix))
            return false;
        below = folder.sliced(prefix.size());
    }

    // Walk down from `within` one folder at a time, refusing links, so that a link put in place
    // after the check above cannot lead the removal elsewhere.
    FileDescriptor dir(::open(QFile::encodeName(bound).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsValid())
        return false;
    const QStringList steps = below.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const int next = OpenFolderAt(dir.Get(), QFile::encodeName(step).constData());
        if (next < 0)
            return false;
        dir.Reset(next);
    }
    const QByteArray encodedName = QFile::encodeName(name);
    struct stat st;
    if (::fstatat(dir.Get(), encodedName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISDIR(st.st_mode))
        return false;
    FileDescriptor tree(OpenFolderAt(dir.Get(), encodedName.constData()));
    if (!tree.IsValid() || !RemoveFolderContents(tree.Get(), 0))
        return false;
    tree.Reset(-1);
    return ::unlinkat(dir.Get(), encodedName.constData(), AT_REMOVEDIR) == 0;
}

bool ReplaceFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    struct stat st;
    if (::lstat(source.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return true;
    return ::rename(source.constData(), QFile::encodeName(to).constData()) == 0;
}
