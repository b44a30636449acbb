/*
 * Builds archive bytes by hand and passes bytes through a real archive in memory. The wider
 * writers split their value and call the narrower ones, low part first, down to u8, so byte order
 * is settled in one place.
 */
#include "common/ArchiveBytes.h"

#include "platform/Archive.h"

#include <QtCore/QBuffer>

#include <bit>
#include <cstring>

Bytes& Bytes::u8(unsigned v)
{
    m_bytes.append(static_cast<char>(v & 0xFF));
    return *this;
}

Bytes& Bytes::u16(unsigned v)
{
    // 0x1234 gives 34 12; u8 drops any bits above the low sixteen.
    return u8(v).u8(v >> 8);
}

Bytes& Bytes::u32(uint32_t v)
{
    return u16(v & 0xFFFF).u16(v >> 16);
}

Bytes& Bytes::u64(uint64_t v)
{
    return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
}

Bytes& Bytes::f64(double v)
{
    return u64(std::bit_cast<uint64_t>(v));
}

Bytes& Bytes::f32(float v)
{
    return u32(std::bit_cast<uint32_t>(v));
}

Bytes& Bytes::raw(const char* text)
{
    m_bytes.append(text, static_cast<qsizetype>(std::strlen(text)));
    return *this;
}

Bytes& Bytes::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

Bytes& Bytes::newClass(unsigned schema, const char* name)
{
    // Schema 1 and name "AB" give FF FF 01 00 02 00 41 42, with no terminating zero.
    return u16(0xFFFF).u16(schema).u16(static_cast<unsigned>(std::strlen(name))).raw(name);
}

QByteArray StoreBytes(const std::function<void(CArchive&)>& write, int bufferSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store, bufferSize);
    write(ar);
    // Closing flushes what the archive still buffers, so it must precede the return.
    ar.Close();
    return bytes;
}

void LoadBytes(const QByteArray& bytes, const std::function<void(CArchive&)>& read, int bufferSize)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load, bufferSize);
    read(ar);
    ar.Close();
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
