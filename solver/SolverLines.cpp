#include "solver/SolverLines.h"

#include "platform/Cp1252.h"

#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QVariant>

#include <charconv>
#include <cstring>
#include <string>
#include <cmath>

namespace {

constexpr const char* kSubjectProperty = "solverSubject";

QByteArray PadLeft(const char* begin, const char* end, int width)
{
    const int length = static_cast<int>(end - begin);
    QByteArray text(std::max(0, width - length), ' ');
    text.append(begin, length);
    return text;
}

} // namespace

QByteArray FormatInt8(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return PadLeft(buffer, result.ptr, 8);
}

QByteArray FormatReal17(double value)
{
    return FormatReal(value, 17);
}

QByteArray FormatReal(double value, int width)
{
    // to_chars is locale-free and gives C's mantissa and its at-least-two-digit exponent.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 9);
    for (char* p = buffer; p != result.ptr; ++p)
        if (*p == 'e')
            *p = 'E';
    return PadLeft(buffer, result.ptr, width);
}

QByteArray ToSolverText(const QString& text)
{
    // The solver reads 8-bit text: names go out in the code page the project files store them
    // in, and as UTF-8 only when a character has no byte there.
    QByteArray bytes;
    if (fx::EncodeCp1252(text, &bytes))
        return bytes;
    return text.toUtf8();
}

CSolverLines::CSolverLines(QIODevice& out) : m_out(out)
{
    if (const auto* file = qobject_cast<const QFileDevice*>(&out))
        m_fileName = file->fileName();
}

void CSolverLines::SetSubject(QIODevice& out, const QString& subject)
{
    out.setProperty(kSubjectProperty, subject);
}

QString CSolverLines::GetSubject(const QIODevice& out)
{
    return out.property(kSubjectProperty).toString();
}

void CSolverLines::Fail(const QString& reason) const
{
    // The file itself is named by the save that catches this.
    const QString subject = GetSubject(m_out);
    throw CSolverWriteError(subject.isEmpty() ? reason : subject + QStringLiteral(": ") + reason);
}

void CSolverLines::CheckFinite(double value, std::string_view keyword) const
{
    if (!std::isfinite(value))
        Fail(QStringLiteral("the value of \"%1\" is not a finite number (%2); correct it and write again.")
                 .arg(KeywordText(keyword), QString::number(value)));
}

void CSolverLines::Raw(std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (m_out.write(bytes.data(), size) != size)
        Fail(m_out.errorString());
}

namespace {

// One line assembled in place: most lines are short, so they never touch the heap.
class CLineText
{
public:
    void Append(std::string_view text)
    {
        if (m_large.empty() && m_size + text.size() <= sizeof m_small) {
            std::memcpy(m_small + m_size, text.data(), text.size());
        } else {
            if (m_large.empty())
                m_large.assign(m_small, m_size);
            m_large.append(text);
        }
        m_size += text.size();
    }
    void Pad(int width, size_t used)
    {
        static constexpr char kBlanks[] = "                                ";
        if (used < static_cast<size_t>(width))
            Append(std::string_view(kBlanks, static_cast<size_t>(width) - used));
    }
    void Int(int32_t value, int width)
    {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        const size_t length = static_cast<size_t>(result.ptr - buffer);
        Pad(width, length);
        Append(std::string_view(buffer, length));
    }
    void Real(double value, int width)
    {
        // to_chars is locale-free and gives C's mantissa and its at-least-two-digit exponent.
        char buffer[40];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 9);
        for (char* p = buffer; p != result.ptr; ++p)
            if (*p == 'e')
                *p = 'E';
        const size_t length = static_cast<size_t>(result.ptr - buffer);
        Pad(width, length);
        Append(std::string_view(buffer, length));
    }
    std::string_view View() const { return m_large.empty() ? std::string_view(m_small, m_size) : std::string_view(m_large); }

private:
    char m_small[160];
    size_t m_size = 0;
    std::string m_large;
};

} // namespace

void CSolverLines::Int(int32_t value, std::string_view keyword)
{
    CLineText line;
    line.Int(value, 8);
    line.Append("               ");
    line.Append(keyword);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::Real(double value, std::string_view keyword)
{
    CheckFinite(value, keyword);
    CLineText line;
    line.Real(value, 17);
    line.Append("      ");
    line.Append(keyword);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::Flag(bool on, std::string_view keyword)
{
    CLineText line;
    line.Append(on ? "       T               " : "       F               ");
    line.Append(keyword);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::IndexPair(int32_t first, int32_t second, std::string_view label)
{
    CLineText line;
    line.Int(first, 8);
    line.Int(second, 8);
    line.Append("       ");
    line.Append(label);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::Link(int32_t first, int32_t second, double value, std::string_view what)
{
    CheckFinite(value, what);
    CLineText line;
    line.Int(first, 8);
    line.Int(second, 8);
    line.Real(value, 23);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::RealOnly(double value, std::string_view what)
{
    CheckFinite(value, what);
    CLineText line;
    line.Real(value, 17);
    line.Append("\n");
    Raw(line.View());
}

void CSolverLines::Text(const QString& text, std::string_view what)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        Fail(QStringLiteral("the %1 \"%2\" holds a line break, which the solver cannot read; rename it.")
                 .arg(KeywordText(what), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    QByteArray bytes = ToSolverText(text);
    bytes.append('\n');
    Raw(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void CSolverLines::Text(std::string_view text)
{
    Raw(text);
    Raw("\n");
}
