#include "foundation/UniqueName.h"

#include <climits>
#include <utility>

namespace {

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
    for (qsizetype p = name.size() - prefix.size() - 1; p >= 0; --p) {
        const qsizetype digits = p + prefix.size();
        if (!IsAsciiDigit(name[digits]) || name.sliced(p, prefix.size()) != prefix)
            continue;
        long long value = 0;
        for (qsizetype d = digits; d < name.size() && IsAsciiDigit(name[d]); ++d) {
            value = value * 10 + (name[d].unicode() - u'0');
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
    if (checker.IsNameAcceptable(name)) {
        out = name;
        return true;
    }
    const qsizetype tailSize = tailLength > 0 && tailLength < name.size() ? tailLength : 0;
    const QStringView rest = QStringView(name).first(name.size() - tailSize);
    const QStringView tail = QStringView(name).sliced(rest.size());

    int number = 0;
    qsizetype position = 0;
    if (!FindNumberSuffix(rest, format, number, position) || number == INT_MAX) {
        number = 0;
        position = rest.size();
    }
    const NumberingFormat parts = SplitFormat(format);
    const QStringView base = rest.first(position);
    while (number < INT_MAX) {
        ++number;
        QString candidate;
        candidate.reserve(name.size() + 12);
        candidate.append(base).append(parts.prefix).append(QString::number(number))
            .append(parts.suffix).append(tail);
        if (checker.IsNameAcceptable(candidate)) {
            out = std::move(candidate);
            return false;
        }
    }
    out = name;
    return false;
}
