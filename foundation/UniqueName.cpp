/*
 * Splits a name into a base, a number and a tail, then counts the number upwards until a checker
 * accepts the result. FindNumberSuffix locates the number, the constructor of CUniqueNameSeries
 * turns the parts into fixed text around a counter, and Next advances that counter. MakeUniqueName
 * is a single Next on a fresh series.
 */
#include "foundation/UniqueName.h"

#include <climits>
#include <utility>

namespace {

// Only 0 to 9 count: digits of other scripts would give wrong values when '0' is subtracted from
// their code.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The format's text before and after its "%d".
struct NumberingFormat
{
    QStringView prefix;
    QStringView suffix;
};

// A format without "%" is all prefix. The parts are views into the caller's text and must not
// outlive it.
NumberingFormat SplitFormat(QStringView format)
{
    const qsizetype percent = format.indexOf(u'%');
    if (percent < 0)
        return {format, {}};
    const qsizetype after = format.sliced(percent).startsWith(u"%d") ? percent + 2 : percent + 1;
    return {format.first(percent), format.sliced(after)};
}

} // namespace

bool INameChecker::IsNameValid(const QString& name) const
{
    return IsValidObjectName(name);
}

bool IsValidObjectName(QStringView name)
{
    if (name.isEmpty() || name.front() == u'[')
        return false;
    return !name.contains(u'/') && !name.contains(u'\\');
}

bool FindNumberSuffix(QStringView name, QStringView format, int& number, qsizetype& position)
{
    const QStringView prefix = SplitFormat(format).prefix;
    number = 0;
    position = name.size();
    // The start leaves room for the prefix and one digit. In "Block-12" with "-%d", p = 6 fails
    // because '1' is not the dash; p = 5 matches and gives 12.
    for (qsizetype p = name.size() - prefix.size() - 1; p >= 0; --p) {
        const qsizetype digits = p + prefix.size();
        if (!IsAsciiDigit(name[digits]) || name.sliced(p, prefix.size()) != prefix)
            continue;
        long long value = 0;
        for (qsizetype d = digits; d < name.size() && IsAsciiDigit(name[d]); ++d) {
            value = value * 10 + (name[d].unicode() - u'0');
            // Testing after each digit keeps value far from overflowing. The outputs still hold 0
            // and the full size here.
            if (value > INT_MAX)
                return false; // not a number we can count on from
        }
        number = static_cast<int>(value);
        position = p;
        return true;
    }
    return false;
}

bool MakeUniqueName(const INameChecker& checker, const QString& name, QString& out,
                    QStringView format, int tailLength)
{
    return CUniqueNameSeries(name, format, tailLength).Next(checker, out);
}

CUniqueNameSeries::CUniqueNameSeries(const QString& name, QStringView format, int tailLength) : m_name(name)
{
    // A tail as long as the whole name is dropped, so the base is never empty for that reason.
    const qsizetype tailSize = tailLength > 0 && tailLength < name.size() ? tailLength : 0;
    const QStringView rest = QStringView(name).first(name.size() - tailSize);
    const QStringView tail = QStringView(name).sliced(rest.size());

    qsizetype position = 0;
    // INT_MAX cannot be raised, so such a number becomes part of the base: "X-2147483647"
    // continues as "X-2147483647-1".
    if (!FindNumberSuffix(rest, format, m_number, position) || m_number == INT_MAX) {
        m_number = 0;
        position = rest.size();
    }
    const NumberingFormat parts = SplitFormat(format);
    // With a tail of 4, "a-1.txt" gives the base "a-", the number 1 and the suffix ".txt", so
    // "a-2.txt" is tried first.
    m_base = rest.first(position).toString() + parts.prefix.toString();
    m_suffix = parts.suffix.toString() + tail.toString();
}

bool CUniqueNameSeries::Next(const INameChecker& checker, QString& out)
{
    if (!m_nameTaken) {
        // Once refused or handed out, the name is taken for good.
        m_nameTaken = true;
        if (checker.IsNameAcceptable(m_name)) {
            out = m_name;
            return true;
        }
    }
    while (m_number < INT_MAX) {
        ++m_number;
        QString candidate;
        candidate.reserve(m_base.size() + 11 + m_suffix.size());
        candidate.append(m_base).append(QString::number(m_number)).append(m_suffix);
        if (checker.IsNameAcceptable(candidate)) {
            out = std::move(candidate);
            return false;
        }
    }
    // The counter is used up, so further calls end here too.
    out = m_name;
    return false;
}
