/*
 * Creates a uniquely named folder, hands out files inside it and deletes the tree through open
 * folder descriptors instead of full paths, so a subfolder swapped for a link midway is not
 * entered. m_path carries the state: it is set once creation succeeds and emptied by Remove.
 * IsValid, FilePath and CreateTempFile take an empty path to mean that there is no folder.
 */
#include "platform/PrivateTempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fx {
namespace {

// Each level keeps a descriptor and a stack frame in use, hence a limit. The starting folder is
// depth 0, so folders down to 256 levels below it are entered; a deeper one makes the removal
// report failure.
constexpr int kMaxDepth = 256;

// Empties the folder open as dirFd (which this call closes).
bool RemoveContents(int dirFd, int depth)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st{};
        if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished since readdir counts as removed; another error spoils the
            // result, but the remaining entries are still tried.
            ok = ok && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = depth < kMaxDepth
                                  ? openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                  : -1;
            if (child < 0 || !RemoveContents(child, depth + 1)) {
                ok = false;
                continue;
            }
            if (unlinkat(dirfd(dir), name, AT_REMOVEDIR) != 0 && errno != ENOENT)
                ok = false;
        } else if (unlinkat(dirfd(dir), name, 0) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    // Also closes dirFd, which fdopendir took over.
    closedir(dir);
    return ok;
}

} // namespace

bool RemoveTreeNoFollow(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st{};
    if (lstat(native.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return unlink(native.constData()) == 0;
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool emptied = RemoveContents(fd, 0);
    return rmdir(native.constData()) == 0 && emptied;
}

} // namespace fx

QString UserTempFolder()
{
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return tmp.isEmpty() ? QStringLiteral("/tmp") : QDir::cleanPath(tmp);
}

CPrivateTempDir::CPrivateTempDir() : CPrivateTempDir(UserTempFolder()) {}

CPrivateTempDir::CPrivateTempDir(const QString& parentFolder)
    : m_dir(std::make_unique<QTemporaryDir>(QDir(parentFolder).filePath(QStringLiteral("~fx-XXXXXX"))))
{
    // Removal is ours: QTemporaryDir's own would not be told apart from a failed one.
    m_dir->setAutoRemove(false);
    if (m_dir->isValid()) {
        m_path = m_dir->path();
        chmod(QFile::encodeName(m_path).constData(), 0700); // mkdtemp's mode, whatever the umask
    }
}

CPrivateTempDir::~CPrivateTempDir()
{
    Remove();
}

bool CPrivateTempDir::IsValid() const
{
    return !m_path.isEmpty();
}

QString CPrivateTempDir::ErrorString() const
{
    return m_dir->errorString();
}

QString CPrivateTempDir::Path() const
{
    return m_path;
}

QString CPrivateTempDir::FilePath(const QString& name) const
{
    return m_path.isEmpty() ? QString() : m_path + QLatin1Char('/') + name;
}

bool CPrivateTempDir::CreateTempFile(const QString& name, QFile& file, bool readToo) const
{
    // A slash or ".." would lead out of the folder, and a NUL would cut the name short in the
    // system call.
    if (m_path.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    const QString path = FilePath(name);
    // A missing file is the normal case. A folder of that name makes unlink fail, which ends the
    // call before the caller's QFile is touched.
    if (unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return false;
    file.close();
    file.setFileName(path);
    return file.open((readToo ? QIODevice::ReadWrite : QIODevice::WriteOnly) | QIODevice::NewOnly);
}

bool CPrivateTempDir::Remove()
{
    if (m_path.isEmpty())
        return true;
    const bool removed = fx::RemoveTreeNoFollow(m_path);
    // Forgotten even after a failure, so false is reported once: later calls, the destructor's
    // included, do nothing and answer true.
    m_path.clear();
    return removed;
}
