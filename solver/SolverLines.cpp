#include "solver/SolverLines.h"

#include "foundation/CLocaleNumbers.h"
#include "platform/Cp1252.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>
#include <cmath>

namespace {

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
    char buffer[fx::kDoubleTextSize];
    return PadLeft(buffer, fx::FormatDoubleE(value, 9, true, buffer), width);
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

QString TSolverSubject::ToString() const
{
    if (!pattern)
        return text;
    QString composed = QString::fromLatin1(pattern).arg(text);
    return std::strstr(pattern, "%2") ? composed.arg(number) : composed;
}

CSolverOutput::CSolverOutput(QIODevice& target, bool writeThrough)
    : m_target(target), m_blocks(&target), m_writeThrough(writeThrough), m_exceptionsAtStart(std::uncaught_exceptions())
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CSolverOutput::~CSolverOutput()
{
    if (std::uncaught_exceptions() == m_exceptionsAtStart)
        m_blocks.Flush();
}

void CSolverOutput::Finish()
{
    if (!m_blocks.Flush())
        throw CSolverWriteError(m_target.errorString());
}

qint64 CSolverOutput::writeData(const char* data, qint64 size)
{
    return Append(std::string_view(data, static_cast<size_t>(size))) ? size : -1;
}

CSolverLines::CSolverLines(QIODevice& out)
    // The output is final: its exact type says it, without a cast's walk through the bases.
    : m_output(typeid(out) == typeid(CSolverOutput) ? static_cast<CSolverOutput*>(&out) : nullptr)
{
    if (!m_output) {
        m_own = std::make_unique<CSolverOutput>(out, true);
        m_output = m_own.get();
    }
}

void CSolverLines::Fail(const QString& reason) const
{
    // The file itself is named by the save that catches this.
    const QString subject = GetSubject().ToString();
    throw CSolverWriteError(subject.isEmpty() ? reason : subject + QStringLiteral(": ") + reason);
}

void CSolverLines::FailNotFinite(double value, std::string_view keyword) const
{
    Fail(QStringLiteral("the value of \"%1\" is not a finite number (%2); correct it and write again.")
             .arg(KeywordText(keyword), QString::number(value)));
}

void CSolverLines::Raw(std::string_view bytes)
{
    CheckWritten(m_output->Append(bytes));
}

namespace {

// One line composed in place at the end of the output, in room for the longest line its
// numbers can give.
class CLineText
{
public:
    CLineText(CSolverOutput& output, std::string_view keyword)
        : m_output(output), m_begin(output.Reserve(kNumbersRoom + keyword.size())), m_at(m_begin)
    {
    }
    void Append(std::string_view text)
    {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void Int(int32_t value, int width)
    {
        char buffer[16] = {};
        const size_t length = static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
        std::memset(m_at, ' ', static_cast<size_t>(width));
        char* const start = m_at + (length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0);
        std::memcpy(start, buffer, sizeof buffer);
        m_at = start + length;
    }
    void Real(double value, int width)
    {
        // Blanks and text copied in fixed sizes, which need no library call; the bytes past the
        // text are written over by what follows or left outside the committed line.
        const std::string_view text = m_output.RealText(value);
        std::memset(m_at, ' ', static_cast<size_t>(width));
        char* const start = m_at + (text.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - text.size() : 0);
        std::memcpy(start, text.data(), fx::kDoubleTextSize);
        m_at = start + text.size();
    }
    bool Commit() { return m_output.Commit(static_cast<size_t>(m_at - m_begin)); }

private:
    // Two numbers of at most 23 columns each, a whole number buffer's fixed-size copy and the
    // blanks before a keyword.
    static constexpr size_t kNumbersRoom = 96 + fx::kDoubleTextSize;

    CSolverOutput& m_output;
    char* m_begin;
    char* m_at;
};

} // namespace

void CSolverLines::FailWritten() const
{
    Fail(m_output->GetTarget().errorString());
}

void CSolverLines::Int(int32_t value, std::string_view keyword)
{
    CLineText line(*m_output, keyword);
    line.Int(value, 8);
    line.Append("               ");
    line.Append(keyword);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::Real(double value, std::string_view keyword)
{
    CheckFinite(value, keyword);
    CLineText line(*m_output, keyword);
    line.Real(value, 17);
    line.Append("      ");
    line.Append(keyword);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::Flag(bool on, std::string_view keyword)
{
    CLineText line(*m_output, keyword);
    line.Append(on ? "       T               " : "       F               ");
    line.Append(keyword);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::IndexPair(int32_t first, int32_t second, std::string_view label)
{
    CLineText line(*m_output, label);
    line.Int(first, 8);
    line.Int(second, 8);
    line.Append("       ");
    line.Append(label);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::Link(int32_t first, int32_t second, double value, std::string_view what)
{
    CheckFinite(value, what);
    CLineText line(*m_output, {});
    line.Int(first, 8);
    line.Int(second, 8);
    line.Real(value, 23);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::RealOnly(double value, std::string_view what)
{
    CheckFinite(value, what);
    CLineText line(*m_output, {});
    line.Real(value, 17);
    line.Append("\n");
    CheckWritten(line.Commit());
}

void CSolverLines::Text(const QString& text, std::string_view what)
{
    // A path of the code page without line breaks, as nearly every one is, goes straight in.
    const auto size = static_cast<size_t>(text.size());
    char* out = m_output->Reserve(size + 1);
    const char16_t* c = QStringView(text).utf16();
    size_t plain = 0;
    for (; plain < size; ++plain) {
        const char16_t ch = c[plain];
        const int byte = ch == u'\n' || ch == u'\r' ? -1 : ch < 0x80 ? ch : fx::UnicodeToCp1252(ch);
        if (byte < 0)
            break;
        out[plain] = static_cast<char>(byte);
    }
    if (plain == size) {
        out[size] = '\n';
        CheckWritten(m_output->Commit(size + 1));
        return;
    }
    CheckWritten(m_output->Commit(0));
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
