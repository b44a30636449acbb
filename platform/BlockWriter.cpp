#include "platform/BlockWriter.h"

#include <QtCore/QFileDevice>

#include <algorithm>

#include <fcntl.h>

namespace fx {

namespace {

// The disk is asked to take a file's bytes about this often; one request per block would cost a
// system call for every 64 KB.
constexpr size_t kWriteBackSize = size_t(1) << 20;

// Starts writing what the file holds so far to the disk, without waiting for it. Only a hint: the
// save still syncs the file before it replaces the old one.
void StartWriteBack(QFileDevice& file)
{
    const int handle = file.handle();
    if (handle >= 0 && file.flush())
        ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
}

} // namespace

CBlockWriter::CBlockWriter(QIODevice* device) : m_device(device)
{
    Grow(kBlockSize + 4096);
}

void CBlockWriter::Grow(size_t size)
{
    const size_t capacity = std::max(size, 2 * m_capacity);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size != 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

bool CBlockWriter::Flush()
{
    if (!m_device || m_size == 0)
        return true;
    const auto size = static_cast<qint64>(m_size);
    const bool written = m_device->write(m_data.get(), size) == size;
    m_size = 0;
    if (!written)
        return false;
    m_unsent += static_cast<size_t>(size);
    if (m_unsent >= kWriteBackSize) {
        m_unsent = 0;
        if (auto* file = qobject_cast<QFileDevice*>(m_device))
            StartWriteBack(*file);
    }
    return true;
}

} // namespace fx
