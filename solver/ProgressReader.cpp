#include "solver/ProgressReader.h"

#include "solver/MonitorData.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int64_t kHeadSize = 28;
constexpr int64_t kEntrySize = 16;
constexpr size_t kInitialBuffer = size_t(64) << 10;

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
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_offset = 0;
    m_device = m_inode = 0;
    m_refused = false;
}

// Looks at the name: another file under it than the one open (or none open), or the open one
// cut below the position, is opened and read from 0.
CProgressReader::ENameState CProgressReader::FollowName(const QString& path)
{
    struct stat info{};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0) {
        Reset();
        return ENameState::kMissing;
    }
    if (m_fd >= 0 && static_cast<uint64_t>(info.st_dev) == m_device && static_cast<uint64_t>(info.st_ino) == m_inode &&
        info.st_size >= m_offset)
        return ENameState::kSameFile;
    Reset();
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return ENameState::kMissing;
    m_device = static_cast<uint64_t>(info.st_dev);
    m_inode = static_cast<uint64_t>(info.st_ino);
    return ENameState::kOpened;
}

// What the open file holds from the position on, into the buffer; the count of bytes read.
int64_t CProgressReader::ReadFromOffset()
{
    if (m_buffer.size() < kInitialBuffer)
        m_buffer.resize(kInitialBuffer);
    int64_t got = 0;
    for (;;) {
        if (got == static_cast<int64_t>(m_buffer.size()))
            m_buffer.resize(m_buffer.size() * 2);
        const ssize_t n = ::pread(m_fd, m_buffer.data() + got, m_buffer.size() - static_cast<size_t>(got), m_offset + got);
        if (n <= 0)
            return got;
        got += n;
        if (got < static_cast<int64_t>(m_buffer.size()))
            return got; // a short read: the end of the file as it is now
    }
}

std::vector<TProgressRecord> CProgressReader::ReadNew(const QString& path, QString* problem)
{
    std::vector<TProgressRecord> records;
    // While the open file grows, one read of it is all a call takes. Only when it gave no
    // record is the name looked at: another file under it, or the same one cut back, starts its
    // records again (a replaced file may leave a part record in the old one for good).
    if (m_fd >= 0 && !m_refused)
        TakeRecords(path, problem, records);
    if (records.empty() && FollowName(path) == ENameState::kOpened)
        TakeRecords(path, problem, records);
    return records;
}

void CProgressReader::TakeRecords(const QString& path, QString* problem, std::vector<TProgressRecord>& records)
{
    const int64_t got = ReadFromOffset();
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
}

double ReadLastMaxResidual(const QString& path, bool* found)
{
    if (found)
        *found = false;
    CProgressReader reader;
    const std::vector<TProgressRecord> records = reader.ReadNew(path);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (static_cast<uint32_t>(it->iterationWord) & CMonitorData::kPreparationBit)
            continue;
        double largest = it->values[0];
        for (const float value : it->values)
            largest = std::max(largest, double(value));
        if (found)
            *found = true;
        return largest;
    }
    return 0.0;
}
