#include "platform/SharedMemory.h"

#include <QtCore/QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Lives in its own shared object, so the mutex exists before the mapping is created or reset.
struct TSharedMemory::MutexBlock
{
    std::atomic<uint32_t> ready;
    pthread_mutex_t mutex;
};

namespace {

constexpr uint32_t kReady = 0x46784d78; // set once the mutex is initialised
constexpr int kInitWaitMs = 2000;       // a creator that takes longer has died half-way

QByteArray ObjectName(const QString& name, const char* suffix)
{
    if (name.isEmpty() || name.size() > TSharedMemory::kMaxNameLength || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        return {};
    const QByteArray object = "/u" + QByteArray::number(static_cast<qulonglong>(geteuid())) + '-'
                              + name.toUtf8() + suffix;
    if (object.size() - 1 > NAME_MAX)
        return {};
    return object;
}

// Only objects of this user that nobody else may open are used.
bool IsPrivateObject(int fd)
{
    struct stat st{};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0077) == 0;
}

// Creates the object (true in created) or opens the existing one.
int OpenObject(const QByteArray& name, bool& created)
{
    int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = shm_open(name.constData(), O_RDWR, 0);
    if (fd >= 0 && !IsPrivateObject(fd)) {
        close(fd);
        if (created)
            shm_unlink(name.constData());
        return -1;
    }
    return fd;
}

off_t ObjectSize(int fd)
{
    struct stat st{};
    return fstat(fd, &st) == 0 ? st.st_size : -1;
}

bool IsLinked(int fd)
{
    struct stat st{};
    return fstat(fd, &st) == 0 && st.st_nlink > 0;
}

} // namespace

QByteArray TSharedMemory::MappingObjectName(const QString& name)
{
    return ObjectName(name, ".FileMapping");
}

QByteArray TSharedMemory::MutexObjectName(const QString& name)
{
    return ObjectName(name, ".Mutex");
}

bool TSharedMemory::Open(const QString& name, std::size_t size, const void* initialContents)
{
    Close();
    const QByteArray mappingName = MappingObjectName(name);
    const QByteArray mutexName = MutexObjectName(name);
    if (mappingName.isEmpty() || mutexName.isEmpty() || size == 0
        || size > static_cast<std::size_t>(std::numeric_limits<off_t>::max()))
        return false;

    // The last closer unlinks the names while holding the mutex; an object opened just before
    // that is found unlinked once the mutex is ours, and is opened again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (!OpenMutex(mutexName))
            return false;
        if (!Lock()) {
            CloseHandles();
            return false;
        }
        if (!IsLinked(m_mutexFd)) {
            Unlock();
            CloseHandles();
            continue;
        }
        // Every object that has the block open holds a shared lock on the mutex object; the
        // kernel drops it when a process dies. Nobody else holding one means the block is new.
        const bool fresh = flock(m_mutexFd, LOCK_EX | LOCK_NB) == 0;
        const bool ok = OpenMapping(mappingName, size, initialContents, fresh)
                        && flock(m_mutexFd, LOCK_SH) == 0;
        if (!ok && fresh) {
            shm_unlink(mappingName.constData());
            shm_unlink(mutexName.constData());
        }
        Unlock();
        if (!ok) {
            CloseHandles();
            return false;
        }
        m_mappingName = mappingName;
        m_mutexName = mutexName;
        return true;
    }
    return false;
}

bool TSharedMemory::OpenMutex(const QByteArray& mutexName)
{
    bool created = false;
    m_mutexFd = OpenObject(mutexName, created);
    if (m_mutexFd < 0)
        return false;
    if (created && ftruncate(m_mutexFd, sizeof(MutexBlock)) != 0) {
        shm_unlink(mutexName.constData());
        CloseHandles();
        return false;
    }
    // Someone else created it: wait until it has its size and its mutex.
    for (int waited = 0; ObjectSize(m_mutexFd) < static_cast<off_t>(sizeof(MutexBlock)); ++waited) {
        if (waited >= kInitWaitMs) {
            CloseHandles();
            return false;
        }
        QThread::msleep(1);
    }
    void* block = mmap(nullptr, sizeof(MutexBlock), PROT_READ | PROT_WRITE, MAP_SHARED, m_mutexFd, 0);
    if (block == MAP_FAILED) {
        if (created)
            shm_unlink(mutexName.constData());
        CloseHandles();
        return false;
    }
    m_mutex = static_cast<MutexBlock*>(block);
    if (created) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
        const int rc = pthread_mutex_init(&m_mutex->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        if (rc != 0) {
            shm_unlink(mutexName.constData());
            CloseHandles();
            return false;
        }
        m_mutex->ready.store(kReady, std::memory_order_release);
        return true;
    }
    for (int waited = 0; m_mutex->ready.load(std::memory_order_acquire) != kReady; ++waited) {
        if (waited >= kInitWaitMs) {
            CloseHandles();
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

bool TSharedMemory::OpenMapping(const QByteArray& mappingName, std::size_t size,
                                const void* initialContents, bool fresh)
{
    bool created = false;
    m_mappingFd = OpenObject(mappingName, created);
    if (m_mappingFd < 0)
        return false;
    const bool isNew = created || fresh;
    if (isNew) {
        // A block that nobody has open is new, even when a crashed copy left its name behind.
        if (ftruncate(m_mappingFd, 0) != 0 || ftruncate(m_mappingFd, static_cast<off_t>(size)) != 0)
            return false;
    } else if (ObjectSize(m_mappingFd) < static_cast<off_t>(size)) {
        return false;
    }
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_mappingFd, 0);
    if (view == MAP_FAILED)
        return false;
    m_view = view;
    m_size = size;
    if (isNew && initialContents)
        std::memcpy(m_view, initialContents, size);
    return true;
}

void TSharedMemory::Close()
{
    if (m_mutex && m_view && Lock()) {
        if (flock(m_mutexFd, LOCK_EX | LOCK_NB) == 0) { // nobody else has the block open
            shm_unlink(m_mappingName.constData());
            shm_unlink(m_mutexName.constData());
        }
        Unlock();
    }
    CloseHandles();
}

void TSharedMemory::CloseHandles()
{
    if (m_mutex)
        munmap(m_mutex, sizeof(MutexBlock));
    if (m_mutexFd >= 0)
        close(m_mutexFd);
    if (m_view)
        munmap(m_view, m_size);
    if (m_mappingFd >= 0)
        close(m_mappingFd);
    m_mutex = nullptr;
    m_mutexFd = -1;
    m_view = nullptr;
    m_size = 0;
    m_mappingFd = -1;
    m_mappingName.clear();
    m_mutexName.clear();
}

bool TSharedMemory::Lock()
{
    if (!m_mutex)
        return false;
    int rc;
    do {
        rc = pthread_mutex_lock(&m_mutex->mutex);
    } while (rc == EINTR);
    if (rc == EOWNERDEAD)
        rc = pthread_mutex_consistent(&m_mutex->mutex);
    return rc == 0;
}

void TSharedMemory::Unlock()
{
    if (m_mutex)
        pthread_mutex_unlock(&m_mutex->mutex);
}

namespace {

bool CounterIsSane(int32_t value)
{
    return value >= 0 && value <= kMaxSharedCounter;
}

} // namespace

bool OpenFernixSharedData(TSharedMemory& block)
{
    const TSharedCounters zero;
    static_assert(sizeof(TSharedCounters) == 8);
    // Test programs give their copies a block of their own, so parallel runs do not count each other.
    const QString name = QString::fromLatin1(kFernixSharedDataName) + qEnvironmentVariable("FX_SHARED_DATA_SUFFIX");
    return block.Open(name, sizeof zero, &zero);
}

bool ReadSharedCounters(TSharedMemory& block, TSharedCounters& counters)
{
    counters = {};
    if (!block.IsOpen() || block.Size() < sizeof(TSharedCounters))
        return false;
    TSharedMemory::Guard guard(block);
    if (!guard.IsLocked())
        return false;
    TSharedCounters read;
    std::memcpy(&read, block.Data(), sizeof read);
    if (!CounterIsSane(read.runningInstances) || !CounterIsSane(read.solverSessions))
        return false;
    counters = read;
    return true;
}

bool ChangeRunningInstances(TSharedMemory& block, int delta)
{
    if (!block.IsOpen() || block.Size() < sizeof(TSharedCounters))
        return false;
    TSharedMemory::Guard guard(block);
    if (!guard.IsLocked())
        return false;
    int32_t count = 0;
    std::memcpy(&count, block.Data(), sizeof count);
    if (!CounterIsSane(count))
        count = 0;
    const int64_t changed = std::clamp<int64_t>(int64_t{count} + delta, 0, kMaxSharedCounter);
    count = static_cast<int32_t>(changed);
    std::memcpy(block.Data(), &count, sizeof count);
    return true;
}
