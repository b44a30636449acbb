/*
 * Writes land at the device position and push m_size up, Reserve enlarges the block first, and
 * DetachBuffer resets size and position while the block and its capacity stay for the next round
 * of writes.
 */
#include "platform/MemFileEx.h"

#include <algorithm>
#include <cstring>
#include <new>

CMemFileEx::CMemFileEx(int64_t growth) : m_growth(std::max<int64_t>(growth, 4096))
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

CMemFileEx::~CMemFileEx() = default;

bool CMemFileEx::seek(qint64 pos)
{
    // Position m_size itself is allowed, since appending starts there; anything beyond is refused,
    // so writes cannot leave a gap of unset bytes.
    if (pos < 0 || pos > m_size)
        return false;
    return QIODevice::seek(pos);
}

const char* CMemFileEx::DetachBuffer(int64_t& length)
{
    length = m_size;
    m_size = 0;
    QIODevice::seek(0);
    return m_data.get();
}

qint64 CMemFileEx::readData(char* data, qint64 maxSize)
{
    const int64_t available = std::max<int64_t>(0, m_size - pos());
    const int64_t n = std::min<int64_t>(available, maxSize);
    if (n > 0)
        std::memcpy(data, m_data.get() + pos(), static_cast<size_t>(n));
    return n;
}

qint64 CMemFileEx::writeData(const char* data, qint64 size)
{
    const int64_t end = pos() + size;
    if (!Reserve(end)) {
        setErrorString(QStringLiteral("Out of memory for the snapshot"));
        return -1;
    }
    std::memcpy(m_data.get() + pos(), data, static_cast<size_t>(size));
    m_size = std::max(m_size, end);
    return size;
}

// With m_growth 4096, a request for 5000 bytes gives 9095 / 4096 * 4096 = 8192. On failure the old
// block and its data stay untouched.
bool CMemFileEx::Reserve(int64_t bytes)
{
    if (bytes <= m_capacity)
        return true;
    // Whole growth steps, so a model that grows a little does not reallocate at every change.
    const int64_t capacity = (bytes + m_growth - 1) / m_growth * m_growth;
    std::unique_ptr<char[]> grown(new (std::nothrow) char[static_cast<size_t>(capacity)]);
    if (!grown)
        return false;
    if (m_size > 0)
        std::memcpy(grown.get(), m_data.get(), static_cast<size_t>(m_size));
    m_data = std::move(grown);
    m_capacity = capacity;
    return true;
}
