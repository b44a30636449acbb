// A named block of memory shared by the running copies of the program, with its own named mutex.
// Names are per user: the objects carry the user id and are made with mode 0600.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

class TSharedMemory
{
public:
    // Longer names are refused, as are names whose objects would not fit a file name.
    static constexpr int kMaxNameLength = 247;

    TSharedMemory() = default;
    ~TSharedMemory() { Close(); }
    TSharedMemory(const TSharedMemory&) = delete;
    TSharedMemory& operator=(const TSharedMemory&) = delete;

    // Closes what the object held, then creates or opens the block `name` of `size` bytes and its
    // mutex. When no other process (or object) has the block open, it starts with the initial
    // contents (zeros without them); otherwise it keeps the contents it has. Every failure
    // leaves the object closed: an empty or too long name, one with '/', a size of 0, an
    // existing block smaller than size, or objects of another user or with another mode.
    bool Open(const QString& name, std::size_t size, const void* initialContents = nullptr);
    // Closes the mutex, unmaps the view and closes the mapping; the last closer removes the names.
    void Close();

    bool IsOpen() const { return m_view != nullptr; }
    void* Data() const { return m_view; }
    std::size_t Size() const { return m_size; }

    // Holds the block's mutex, waiting without time-out; users hold it around every access to
    // the view. A holder that died is recovered from. False only when the mutex is unusable.
    bool Lock();
    void Unlock();

    class Guard
    {
    public:
        explicit Guard(TSharedMemory& block) : m_block(block), m_locked(block.Lock()) {}
        ~Guard()
        {
            if (m_locked)
                m_block.Unlock();
        }
        bool IsLocked() const { return m_locked; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        TSharedMemory& m_block;
        bool m_locked;
    };

    // The names of the two objects under /dev/shm ("/" first), empty for a refused name.
    static QByteArray MappingObjectName(const QString& name);
    static QByteArray MutexObjectName(const QString& name);

private:
    struct MutexBlock;
    bool OpenMutex(const QByteArray& mutexName);
    bool OpenMapping(const QByteArray& mappingName, std::size_t size, const void* initialContents,
                     bool fresh);
    void CloseHandles();

    int m_mappingFd = -1;
    int m_mutexFd = -1;
    MutexBlock* m_mutex = nullptr;
    void* m_view = nullptr;
    std::size_t m_size = 0;
    QByteArray m_mappingName;
    QByteArray m_mutexName;
};

// The block that the running copies of the program share: two 32-bit counters, first the running
// instances of the program, then the running solver sessions.
inline constexpr char kFernixSharedDataName[] = "FernixDC-Shared-Data";
// A counter outside 0 ... kMaxSharedCounter is damaged (or left by copies that crashed).
inline constexpr int32_t kMaxSharedCounter = 4096;

struct TSharedCounters
{
    int32_t runningInstances = 0;
    int32_t solverSessions = 0;
};

// Opens the program's block, with both counters 0 when it is new. Its name takes the suffix in
// FX_SHARED_DATA_SUFFIX (each test program sets its own).
bool OpenFernixSharedData(TSharedMemory& block);
// Reads both counters under the mutex. False, and zeros, when the block is not open or a
// counter is out of range.
bool ReadSharedCounters(TSharedMemory& block, TSharedCounters& counters);
// Adds delta to the running-instance counter under the mutex. A damaged counter counts as 0 and
// the result stays within 0 ... kMaxSharedCounter. False when the block is not open.
bool ChangeRunningInstances(TSharedMemory& block, int delta);
