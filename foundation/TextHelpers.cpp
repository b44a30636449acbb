/*
 * Formats dates, times and integer lists, reads such lists back, and escapes or fills report
 * texts. The functions keep no state between calls. ParseIntList accepts what FormatIntList
 * writes, so a list survives the round trip if the reader asks for enough values.
 */
#include "foundation/TextHelpers.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <algorithm>
#include <limits>

QString FormatLongDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString FormatTimeOfDay(const QTime& time, const QLocale& locale)
{
    // Qt's long time form carries the time zone ("t"), which a time of day has none of; quoted
    // literal text is kept as it is.
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar c : longFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    // Dropping the zone leaves its blank behind, as in "HH:mm:ss ", and simplified() trims it.
    return locale.toString(time, format.simplified());
}

QString FormatIntList(const int* values, int n)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::number(values[i]);
    }
    return text;
}

int ParseIntList(const char* text, int* values, int n)
{
    if (!text)
        return 0;
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    int stored = 0;
    const char* p = text;
    while (stored < n) {
        while (isSpace(*p))
            ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        // The terminating zero is no digit and ends the list here, as does a lone sign: "5 - 3"
        // stores only 5.
        if (*p < '0' || *p > '9')
            break;
        // A number that does not fit an int ends the list rather than wrapping around.
        constexpr int64_t kLimit = int64_t(std::numeric_limits<int>::max()) + 1;
        int64_t v = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            // Past the limit the digits are still consumed but no longer added, so v stays within
            // 64 bits however long the number is. The limit is one above the largest int, which
            // lets -2147483648 through.
            if (v <= kLimit)
                v = v * 10 + (*p - '0');
        }
        if (negative)
            v = -v;
        if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
            break;
        values[stored++] = static_cast<int>(v);
    }
    return stored;
}

QString EscapeHtml(const QString& text)
{
    const auto special = [](QChar c) {
        switch (c.unicode()) {
        case u'&': case u'<': case u'>': case u'!': case u'@': case u'#': case u'$': case u'[': case u']':
            return true;
        default:
            return false;
        }
    };
    // Most paths hold none of them: a report escapes one per object.
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    // Each escape adds three characters, so the slack holds two of them before the string has to
    // grow.
    out.reserve(text.size() + 8);
    // A single pass over the source keeps the "&" of an escape from being escaped again: "a<b"
    // becomes "a&60;b".
    for (const QChar c : text) {
        if (special(c))
            out += QLatin1Char('&') + QString::number(c.unicode()) + QLatin1Char(';');
        else
            out += c;
    }
    return out;
}

QString FillTextPattern(const QString& pattern, std::initializer_list<QString> values)
{
    QString out;
    out.reserve(pattern.size());
    auto next = values.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Past the end d is a null character, so a final "%" is copied as it is.
        const QChar d = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == u'%' && d == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && (d == u's' || d == u'd') && next != values.end()) {
            // Inserted values are not scanned again, so a "%s" inside one stays literal. Surplus
            // values are ignored.
            out += *next++;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
