#include "solver/ProgressReader.h"

#include <QtCore/QFile>

#include <cmath>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int64_t kHeadSize = 28;
constexpr int64_t kEntrySize = 16;

int32_t Int32At(const unsigned char* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

float FloatAt(const unsigned char* bytes)
{
    float value;
    std::memcpy(&value, bytes, 4);
    return value;
}

} // namespace

CProgressReader::~CProgressReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CProgressReader::Reset()
{
    m_offset = 0;
    m_device = m_inode = 0;
    m_refused = false;
}

std::vector<TProgressRecord> CProgressReader::ReadNew(const QString& path, QString* problem)
{
    std::vector<TProgressRecord> records;
    // The name is looked at each time: another file under it, or the same one cut back, starts
    // its records again. The open descriptor saves an open and a close per read.
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        return records;
    }
    if (m_fd < 0 || static_cast<uint64_t>(info.st_dev) != m_device || static_cast<uint64_t>(info.st_ino) != m_inode ||
        info.st_size < m_offset) {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        const bool sameFile = static_cast<uint64_t>(info.st_dev) == m_device &&
                              static_cast<uint64_t>(info.st_ino) == m_inode && info.st_size >= m_offset;
        if (!sameFile) {
            Reset();
            m_device = static_cast<uint64_t>(info.st_dev);
            m_inode = static_cast<uint64_t>(info.st_ino);
        }
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return records;
    }
    const int fd = m_fd;
    const int64_t available = static_cast<int64_t>(info.st_size) - m_offset;
    if (m_refused || available < kHeadSize)
        return records;
    m_buffer.resize(static_cast<size_t>(available));
    int64_t got = 0;
    while (got < available) {
        const ssize_t n = ::pread(fd, m_buffer.data() + got, static_cast<size_t>(available - got), m_offset + got);
        if (n <= 0)
            break;
        got += n;
    }

    int64_t at = 0;
    while (got - at >= kHeadSize) {
        const unsigned char* head = m_buffer.data() + at;
        const int32_t count = Int32At(head + 24);
        if (count < 0 || count > kMaxProbeEntries) {
            m_refused = true;
            if (problem)
                *problem = QStringLiteral("%1: probe entry count %2 at offset %3; the rest of the file is not read")
                               .arg(path)
                               .arg(count)
                               .arg(m_offset + at);
            break;
        }
        const int64_t size = kHeadSize + kEntrySize * count;
        if (got - at < size)
            break; // still being written: taken up at the next read
        TProgressRecord record;
        record.iterationWord = Int32At(head);
        for (int i = 0; i < 5; ++i) {
            const float value = FloatAt(head + 4 + 4 * i);
            record.values[i] = std::isfinite(value) ? value : 0.0f;
        }
        record.probeValues.resize(static_cast<size_t>(count) * 3);
        for (int32_t p = 0; p < count; ++p)
            for (int v = 0; v < 3; ++v)
                record.probeValues[3 * p + v] = FloatAt(head + kHeadSize + kEntrySize * p + 4 + 4 * v);
        records.push_back(std::move(record));
        at += size;
    }
    m_offset += at;
    return records;
}
