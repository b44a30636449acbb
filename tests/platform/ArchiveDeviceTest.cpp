// The archive over its device: positions after Flush, and write failures that must not pass as
// success.
#include "ArchiveTestClasses.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

// A device that takes at most `chunk` bytes a call, or refuses everything when chunk is 0.
class StingyDevice : public QIODevice
{
public:
    explicit StingyDevice(qint64 chunk) : m_chunk(chunk) {}
    QByteArray written;
    // Counts refused and partial calls too, because it is raised before the chunk is looked at.
    int writeCalls = 0;

protected:
    // The answer -1 means a read error to QIODevice, not the end of the data, and
    // ReadErrorsThrowFileExceptions relies on that difference.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        ++writeCalls;
        if (m_chunk == 0)
            return -1;
        // A short count is legal for a device, so a caller that ignores the return value loses the
        // rest of its bytes.
        const qint64 n = std::min(size, m_chunk);
        written.append(data, n);
        return n;
    }

private:
    qint64 m_chunk;
};

// Each byte holds its own offset, so a value read back tells where it came from. This holds up to
// 256 bytes, after which the values repeat; the tests ask for 200 at most.
QByteArray Sequence(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// A loading Flush gives back the bytes buffered but not read, so the next reader starts right.
TEST(ArchiveDevice, FlushAfterLoadMovesBackToTheNextUnreadByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Sequence(100));
    }
    QByteArray memory = Sequence(100);
    QBuffer buffer(&memory);
    QFile file(path);
    // The same steps run over a device in memory and over a file, since the seek back has to work
    // on both.
    for (QIODevice* device : {static_cast<QIODevice*>(&buffer), static_cast<QIODevice*>(&file)}) {
        ASSERT_TRUE(device->open(QIODevice::ReadOnly));
        {
            CArchive ar(device, CArchive::load);
            uint32_t word = 0;
            ar >> word;
            // Bytes 0, 1, 2, 3 are read with the lowest first, which gives 0x03020100.
            EXPECT_EQ(word, 0x03020100u);
            EXPECT_EQ(ar.GetPosition(), 4);
            EXPECT_EQ(device->pos(), 100) << "the archive read ahead";
            ar.Flush();
            // 100 bytes were fetched and 4 used, so Flush has to move the device back by the 96
            // unread ones.
            EXPECT_EQ(device->pos(), 4);
            EXPECT_EQ(ar.GetPosition(), 4);
            uint8_t next = 0;
            ar >> next;
            // The archive stays usable after Flush and must fetch again from offset 4, neither
            // skipping a byte nor repeating one.
            EXPECT_EQ(next, 4);
            ar.Close();
            // Close gives back unread bytes as Flush does: five bytes were used, so the device
            // stands at 5.
            EXPECT_EQ(device->pos(), 5);
        }
        // Another archive, or a plain read, continues where the first stopped.
        CArchive second(device, CArchive::load, 16);
        uint8_t byte = 0;
        second >> byte;
        EXPECT_EQ(byte, 5);
        second.Close();
        // The second archive may have fetched up to 16 bytes to serve one, so this plain read
        // finds 6 only if Close gave the others back.
        EXPECT_EQ(device->read(1), QByteArray(1, 6));
        device->close();
    }
}

TEST(ArchiveDevice, StoringPositionCountsBufferedBytes)
{
    QByteArray memory;
    QBuffer buffer(&memory);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    CArchive ar(&buffer, CArchive::store);
    ar << int32_t{1} << int16_t{2};
    // The position is where the next byte will land: 4 + 2 = 6 bytes are waiting, though the
    // device itself is still at 0.
    EXPECT_EQ(ar.GetPosition(), 6);
    EXPECT_EQ(buffer.pos(), 0);
    ar.Flush();
    EXPECT_EQ(buffer.pos(), 6);
    EXPECT_EQ(memory.size(), 6);
}

TEST(ArchiveDevice, AbortAndDestructionDropWhatIsBuffered)
{
    QByteArray memory;
    QBuffer buffer(&memory);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        CArchive ar(&buffer, CArchive::store);
        ar << int32_t{1};
    }
    // The archive left its scope without Close, so its four bytes are lost. Storing code must
    // therefore call Close itself, which is also where a write failure can be thrown.
    EXPECT_TRUE(memory.isEmpty());
    CArchive ar(&buffer, CArchive::store);
    ar << int32_t{1};
    ar.Abort();
    EXPECT_TRUE(memory.isEmpty());
    try {
        ar << int32_t{2};
        ADD_FAILURE() << "an aborted archive took a value";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

TEST(ArchiveDevice, WritesThatTheDeviceTakesInPiecesArriveWhole)
{
    StingyDevice device(3);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    const QByteArray block = Sequence(200);
    // The 200-byte block is far larger than the 16-byte buffer, and the device takes 3 bytes at a
    // time, so the archive has to carry on from the point where each partial write stopped.
    CArchive ar(&device, CArchive::store, 16);
    ar.Write(block.constData(), block.size());
    ar << uint16_t{0xABCD};
    ar.Close();
    EXPECT_EQ(Hex(device.written), Hex(Bytes().raw(block).u16(0xABCD)));
}

// A long store reaches the device in few writes, its buffer doubling as it fills (to 64 KB from
// 16 bytes here), and its bytes are those written.
TEST(ArchiveDevice, ALongStoreReachesTheDeviceInFewWrites)
{
    // The device takes up to 1 MB a call, so it never splits a write, and writeCalls counts only
    // what the archive sends.
    StingyDevice device(1 << 20);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    constexpr int kValues = 1 << 18; // 1 MB
    Bytes expected;
    {
        CArchive ar(&device, CArchive::store, 16);
        for (int i = 0; i < kValues; ++i) {
            ar << int32_t{i};
            expected.u32(static_cast<uint32_t>(i));
        }
        ar.Close();
    }
    EXPECT_TRUE(device.written == expected.bytes());
    // The doubling buffers send 16 + 32 + ... + 32768 = 65520 bytes in 12 writes, and the
    // remaining 983056 bytes need 16 more, 28 in all. A buffer that stayed at 16 bytes would need
    // 65536.
    EXPECT_LE(device.writeCalls, 32); // 12 doublings, then 16 writes of 64 KB
}

// A device that refuses writes throws, whether the bytes leave at Close or during a large Write.
TEST(ArchiveDevice, RefusedWritesThrowFileExceptions)
{
    {
        StingyDevice device(0);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        CArchive ar(&device, CArchive::store);
        ar << int32_t{1};
        // Four bytes fit in the buffer, so storing them succeeds and the refusal can only show at
        // Close.
        EXPECT_THROW(ar.Close(), CFileException);
    }
    {
        StingyDevice device(0);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        CArchive ar(&device, CArchive::store, 16);
        const QByteArray block(100, 'x');
        // 100 bytes don't fit in 16, so the device is reached, and must fail, inside Write itself.
        EXPECT_THROW(ar.Write(block.constData(), block.size()), CFileException);
    }
    {
        QByteArray memory;
        QBuffer readOnly(&memory);
        ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
        CArchive ar(&readOnly, CArchive::store);
        CArcItem item;
        ar.WriteObject(&item);
        EXPECT_THROW(ar.Flush(), CFileException);
    }
}

TEST(ArchiveDevice, DiskFullIsReported)
{
    QFile full("/dev/full");
    if (!full.exists())
        GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    // QFile has a buffer of its own and may accept a small write that the disk later refuses.
    // Close must therefore see the failure of that later step too, not only the result of the
    // write call.
    CArchive ar(&full, CArchive::store, 4096, "/dev/full");
    ar << QStringLiteral("some model data");
    try {
        ar.Close();
        ADD_FAILURE() << "a full disk passed as success";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, "/dev/full");
        EXPECT_TRUE(e.GetErrorMessage().contains("/dev/full"));
    }
}

TEST(ArchiveDevice, ReadErrorsThrowFileExceptions)
{
    // A failing device gives CFileException, while data that merely ends gives CArchiveException
    // with endOfFile.
    StingyDevice device(1);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    CArchive ar(&device, CArchive::load);
    int32_t value = 0;
    EXPECT_THROW(ar >> value, CFileException);
}

TEST(ArchiveDevice, SaveFileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model.bin");
    CArcItem item;
    item.m_value = 77;
    {
        QSaveFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        CArchive ar(&out, CArchive::store, 4096, path);
        ar.WriteObject(&item);
        ar << QStringLiteral("end");
        // Close has to come before commit: QSaveFile puts its temporary file in place at commit,
        // and bytes still in the archive's buffer would be missing from it.
        ar.Close();
        ASSERT_TRUE(out.commit());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    CArchive ar(&in, CArchive::load, 4096, path);
    std::unique_ptr<CArcItem> read(ReadObjectOf<CArcItem>(ar));
    QString end;
    ar >> end;
    EXPECT_EQ(read->m_value, 77);
    EXPECT_EQ(end, "end");
    // Nothing is left over, so the reads took exactly the bytes that the writes produced.
    EXPECT_EQ(ar.BytesLeft(), 0);
}

} // namespace
