// Windows-1252, the 8-bit text of archive strings. Qt has no codec for it, so the table is ours.
// Every byte maps to one character and back: the five bytes the code page leaves undefined map to
// the C1 controls of the same value.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace fx {

// The character of one CP1252 byte.
char16_t Cp1252ToUnicode(uint8_t byte);
// The CP1252 byte of a character, or -1 when the code page has none for it.
int UnicodeToCp1252(char16_t ch);

QString DecodeCp1252(const char* data, qsizetype size);
inline QString DecodeCp1252(const QByteArray& bytes) { return DecodeCp1252(bytes.constData(), bytes.size()); }
// The CP1252 bytes of text into *out; false (and *out unspecified) when a character has no byte.
bool EncodeCp1252(QStringView text, QByteArray* out);
// The same into room for text.size() bytes.
bool EncodeCp1252(QStringView text, char* out);

} // namespace fx
