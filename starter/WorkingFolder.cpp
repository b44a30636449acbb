/*
 * Reads, replaces and clears the files of one folder and reports failures as HRESULTs. A
 * TaskFileWriter is used in the order Open, Write, Commit: the data goes into a temporary file
 * that Commit closes and renames. A non-negative m_fd marks a file not yet committed, which the
 * destructor removes.
 */
#include "starter/WorkingFolder.h"

#include "starter/Win32Error.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fx {

namespace {

bool FolderExists(const std::string& folder)
{
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT means "path not found" when the folder itself is missing.
HRESULT FileError(int error, const std::string& folder)
{
    // error arrives as a copy, so the stat call in FolderExists cannot disturb it.
    return HResultFromErrno(error, error == ENOENT && !FolderExists(folder));
}

} // namespace

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 4 keeps the NUL in the set; without it the string would end after the
    // colon.
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

void EmptyFolderFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ::unlinkat(dirFd, name.c_str(), 0); // fails on a folder, which stays
    }
    ::closedir(dir);
}

int OpenTaskFileForReading(const std::string& folder, const std::string& name, HRESULT& hr)
{
    const std::string path = folder + "/" + name;
    int fd;
    do {
        // With O_NOFOLLOW a link as the last part of the path makes open fail.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        hr = FileError(errno, folder);
        return -1;
    }
    struct stat st{};
    // Checks the opened file itself, so the answer holds even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        hr = HResultFromWin32(ERROR_ACCESS_DENIED); // a folder or device is no task file
        return -1;
    }
    hr = S_OK;
    return fd;
}

TaskFileWriter::TaskFileWriter(std::string folder, std::string name)
    : m_folder(std::move(folder)), m_name(std::move(name))
{
}

TaskFileWriter::~TaskFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.c_str());
    }
}

HRESULT TaskFileWriter::Open()
{
    // For a.txt this gives .a.txt.part- and six characters chosen by mkostemp, in the same folder
    // so that the rename stays on one file system.
    std::string pattern = m_folder + "/." + m_name + ".part-XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return FileError(errno, m_folder);
    ::fchmod(m_fd, 0644);
    m_tempPath = pattern;
    return S_OK;
}

HRESULT TaskFileWriter::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return HResultFromErrno(errno);
        }
        // write may take only a part: if 6 of 10 bytes went out, the next round sends the
        // remaining 4.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return S_OK;
}

HRESULT TaskFileWriter::Commit()
{
    // close() reports a late write error (a full disk on some file systems), so check it.
    const int fd = m_fd;
    // Cleared first so that the destructor does not close the number again, which might by then
    // belong to another file.
    m_fd = -1;
    if (::close(fd) != 0) {
        // Saved because unlink may change errno.
        const int error = errno;
        ::unlink(m_tempPath.c_str());
        return HResultFromErrno(error);
    }
    if (::rename(m_tempPath.c_str(), (m_folder + "/" + m_name).c_str()) != 0) {
        const int error = errno;
        ::unlink(m_tempPath.c_str());
        return HResultFromErrno(error);
    }
    return S_OK;
}

} // namespace fx
