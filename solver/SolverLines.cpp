#include "solver/SolverLines.h"

#include "platform/Cp1252.h"

#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QVariant>

#include <charconv>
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

void CSolverLines::Int(int32_t value, std::string_view keyword)
{
    QByteArray line = FormatInt8(value);
    line.append("               ").append(keyword.data(), static_cast<qsizetype>(keyword.size())).append('\n');
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::Real(double value, std::string_view keyword)
{
    CheckFinite(value, keyword);
    QByteArray line = FormatReal17(value);
    line.append("      ").append(keyword.data(), static_cast<qsizetype>(keyword.size())).append('\n');
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::Flag(bool on, std::string_view keyword)
{
    QByteArray line(7, ' ');
    line.append(on ? 'T' : 'F');
    line.append("               ").append(keyword.data(), static_cast<qsizetype>(keyword.size())).append('\n');
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::IndexPair(int32_t first, int32_t second, std::string_view label)
{
    QByteArray line = FormatInt8(first) + FormatInt8(second);
    line.append("       ").append(label.data(), static_cast<qsizetype>(label.size())).append('\n');
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::Link(int32_t first, int32_t second, double value, std::string_view what)
{
    CheckFinite(value, what);
    const QByteArray line = FormatInt8(first) + FormatInt8(second) + FormatReal(value, 23) + '\n';
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::RealOnly(double value, std::string_view what)
{
    CheckFinite(value, what);
    const QByteArray line = FormatReal17(value) + '\n';
    Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void CSolverLines::Text(const QString& text, std::string_view what)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        Fail(QStringLiteral("the %1 \"%2\" holds a line break, which the solver cannot read; rename it.")
                 .arg(KeywordText(what), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    const QByteArray bytes = ToSolverText(text);
    Raw(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    Raw("\n");
}

void CSolverLines::Text(std::string_view text)
{
    Raw(text);
    Raw("\n");
}
