/*
 * Splits a format at its %d marks once, then builds names by alternating the stored pieces with
 * the given numbers.
 */
#include "parametric/NameFormat.h"

#include <charconv>

CNameFormat::CNameFormat(const QString& format)
{
    QString piece;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            const QChar next = format[i + 1];
            if (next == u'%') {
                piece += u'%';
                ++i;
                continue;
            }
            if (next == u'd') {
                m_pieces.push_back(piece);
                piece.clear();
                ++i;
                continue;
            }
        }
        piece += c;
    }
    // Stored even when empty, so there is one more piece than there are numbers: "pin-y%d-x%d"
    // gives "pin-y", "-x" and "".
    m_pieces.push_back(piece);
}

QString CNameFormat::Format(std::initializer_list<int32_t> numbers) const
{
    qsizetype length = 0;
    // The longest int32_t, -2147483648, takes 11 characters, so the name grows without a second
    // allocation and the 12-character buffer below is large enough.
    for (const QString& piece : m_pieces)
        length += piece.size() + 11;
    QString name;
    name.reserve(length);
    const int32_t* number = numbers.begin();
    for (size_t k = 0; k < m_pieces.size(); ++k) {
        name += m_pieces[k];
        if (k + 1 == m_pieces.size())
            break;
        if (number == numbers.end()) {
            name += QLatin1StringView("%d");
            continue;
        }
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, *number++).ptr;
        name += QLatin1StringView(digits, end - digits);
    }
    return name;
}
