// Collects the many small writes of a large file into blocks: each block reaches the device in one
// write, and a file's bytes start on their way to the disk as the blocks go, so the sync before
// the safe save renames the file into place has little left to wait for.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class QIODevice;

namespace fx {

class CBlockWriter
{
public:
    // Without a device every byte stays collected (Collected).
    explicit CBlockWriter(QIODevice* device = nullptr);
    CBlockWriter(const CBlockWriter&) = delete;
    CBlockWriter& operator=(const CBlockWriter&) = delete;

    void SetDevice(QIODevice* device) { m_device = device; }
    QIODevice* GetDevice() const { return m_device; }

    // False when the device refused a block (its errorString says why).
    bool Append(const char* bytes, size_t size)
    {
        std::memcpy(Reserve(size), bytes, size);
        return Commit(size);
    }
    bool Append(std::string_view bytes) { return Append(bytes.data(), bytes.size()); }
    // Room for up to size bytes at the end, to be written in place; Commit says how many were.
    char* Reserve(size_t size)
    {
        if (size > m_capacity - m_size)
            Grow(m_size + size);
        return m_data.get() + m_size;
    }
    bool Commit(size_t used)
    {
        m_size += used;
        return m_size < kBlockSize || !m_device || Flush();
    }
    // Hands every collected byte to the device; false when it refuses them.
    bool Flush();
    // What is collected and not yet written.
    std::string_view Collected() const { return std::string_view(m_data.get(), m_size); }
    void Clear() { m_size = 0; }

    static constexpr size_t kBlockSize = size_t(64) << 10;

private:
    void Grow(size_t size);

    QIODevice* m_device;
    // Reused for every block: a file of megabytes collected in fresh memory pays a page fault for
    // every page.
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_unsent = 0; // bytes handed to the file since the disk was last asked to take them
};

} // namespace fx
