// A memory file for snapshots: its storage grows in large steps and survives DetachBuffer, so that
// writing the next snapshot of a large model reuses it instead of allocating again.
#pragma once

#include <QtCore/QIODevice>

#include <cstdint>
#include <memory>

class CMemFileEx : public QIODevice
{
public:
    // Opened for reading and writing, empty; storage grows by growth bytes at a time.
    explicit CMemFileEx(int64_t growth);
    ~CMemFileEx() override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;

    // The data written so far; the file becomes empty (position and size 0) and keeps its storage,
    // so the bytes stay valid until the next write.
    const char* DetachBuffer(int64_t& length);
    int64_t GetCapacity() const { return m_capacity; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Reserve(int64_t bytes);

    int64_t m_growth;
    std::unique_ptr<char[]> m_data;
    int64_t m_capacity = 0;
    int64_t m_size = 0;
};
