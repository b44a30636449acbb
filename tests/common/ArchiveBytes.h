// Exact byte tables for archive tests: little-endian values and the archive's tags, and the
// bytes a storing archive produces or a loading archive reads.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <ostream>

class CArchive;

// Builds exact byte tables: little-endian values and the archive's tags.
class Bytes
{
public:
    Bytes& u8(unsigned v);
    Bytes& u16(unsigned v);
    Bytes& u32(uint32_t v);
    Bytes& u64(uint64_t v);
    Bytes& f64(double v);
    Bytes& f32(float v);
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& raw(const char* text);
    Bytes& raw(const QByteArray& bytes);
    // A new-class record: WORD 0xFFFF, WORD schema, WORD length, the name.
    Bytes& newClass(unsigned schema, const char* name);
    operator QByteArray() const { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The bytes that a storing archive over a buffer produces.
QByteArray StoreBytes(const std::function<void(CArchive&)>& write, int bufferSize = 4096);
// Runs read over a loading archive on the bytes.
void LoadBytes(const QByteArray& bytes, const std::function<void(CArchive&)>& read, int bufferSize = 4096);
// Space-separated hex, so failures show the bytes.
QString Hex(const QByteArray& bytes);

// Test failures print texts (Hex's among them) as text rather than as UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
