/*
 * Converts between Windows-1252 bytes and UTF-16 text. Decoding is one lookup per byte in a table
 * built at compile time; encoding uses range tests and a short search instead of a reverse table.
 * Both directions draw on kHigh, so a change there reaches both.
 */
#include "platform/Cp1252.h"

#include <array>

namespace fx {
namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr std::array<char16_t, 256> MakeTable()
{
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char16_t>(i);
    // Runs after the identity fill, since it overwrites part of it: 0x80 becomes 0x20AC, while
    // 0xE9 stays 0xE9.
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kHigh[i];
    return table;
}

constexpr std::array<char16_t, 256> kTable = MakeTable();

} // namespace

char16_t Cp1252ToUnicode(uint8_t byte)
{
    return kTable[byte];
}

int UnicodeToCp1252(char16_t ch)
{
    // 0x80..0x9F must not pass here: U+0081 has a byte, but U+0080 has none and has to end at -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    // U+201C stands at index 19, which gives 0x80 + 19 = 0x93.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

QString DecodeCp1252(const char* data, qsizetype size)
{
    // An empty text is the shared empty string (not null): no buffer to fill.
    if (size <= 0)
        return QString(0, Qt::Uninitialized);
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Without the cast, bytes from 0x80 up would be negative indexes where char is signed.
    for (qsizetype i = 0; i < size; ++i)
        out[i] = kTable[static_cast<uint8_t>(data[i])];
    return text;
}

bool EncodeCp1252(QStringView text, QByteArray* out)
{
    out->resize(text.size());
    return EncodeCp1252(text, out->data());
}

bool EncodeCp1252(QStringView text, char* bytes)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // Each half of a surrogate pair is looked up alone and has no byte, so such text fails.
        const int byte = ch < 0x80 ? ch : UnicodeToCp1252(ch);
        if (byte < 0)
            return false;
        bytes[i] = static_cast<char>(byte);
    }
    return true;
}

} // namespace fx
