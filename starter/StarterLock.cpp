#include "starter/StarterLock.h"

#include "starter/Win32Error.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fx {

namespace {

int OpenLockFile(const std::string& path)
{
    // Read access is enough for flock, so services of other users can share a lock file in /run/lock.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// S_OK taken, S_FALSE held elsewhere, else the error.
HRESULT TryFlock(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0)
        return S_OK;
    return errno == EWOULDBLOCK ? S_FALSE : HResultFromErrno(errno);
}

} // namespace

StarterLockFile::~StarterLockFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

HRESULT StarterLockFile::TryLock()
{
    if (m_held)
        return S_FALSE; // one holder takes it once, as a second wait on a taken lock would fail
    if (m_fd < 0) {
        m_fd = OpenLockFile(m_path);
        if (m_fd < 0)
            return HResultFromErrno(errno, errno == ENOENT);
    }
    const HRESULT hr = TryFlock(m_fd);
    if (hr == S_OK) {
        m_held = true;
    } else {
        ::close(m_fd);
        m_fd = -1;
    }
    return hr;
}

void StarterLockFile::Unlock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
    m_held = false;
}

HRESULT StarterLockFile::Probe(const std::string& path)
{
    const int fd = OpenLockFile(path);
    if (fd < 0)
        return HResultFromErrno(errno, errno == ENOENT);
    const HRESULT hr = TryFlock(fd);
    ::close(fd); // closing the only descriptor of this open drops a lock just taken
    if (hr == S_OK)
        return S_FALSE;
    if (hr == S_FALSE)
        return S_OK;
    return hr;
}

} // namespace fx
