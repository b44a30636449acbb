/*
 * Turns report text into bytes and streams them through a block writer, which keeps them in memory
 * or passes them to the file being saved. WriteFile attaches the file, runs the body between
 * BeginReport and EndReport, and flushes. Text on the way passes through an Append function, which
 * applies the charset and the line ends, and a refused write becomes an exception in Check. The
 * hooks for numbers and yes/no values make their text here and leave the framing to the format's
 * AppendValue.
 */
#include "checks/ReportWriterToFile.h"

#include "checks/ReportEscaping.h"
#include "checks/ReportValueText.h"
#include "platform/SafeSave.h"

#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

QByteArray CReportWriterToFile::GetBytes() const
{
    const std::string_view bytes = m_blocks.Collected();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void CReportWriterToFile::Check(bool written) const
{
    // The message is the device's own error text, so it has to be read while WriteFile still has
    // the file attached.
    if (!written)
        throw std::runtime_error(m_blocks.GetDevice()->errorString().toStdString());
}

bool CReportWriterToFile::WriteFile(const QString& path, const IReportElementInfoProvider& provider,
                                    const CUnitsTable& units, const std::function<void()>& body)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || !info.absoluteDir().exists())
        return false;
    // Bytes or an error left from earlier use of this writer would otherwise end up in the new
    // report.
    m_blocks.Clear();
    m_error.clear();
    const bool written = fx::SafeSave(
        path,
        [&](QFileDevice& file) {
            m_blocks.SetDevice(&file);
            BeginReport(provider, units);
            body();
            EndReport();
            // The last, partly filled block is still in memory, so it must reach the file before
            // the callback returns.
            Check(m_blocks.Flush());
        },
        &m_error);
    // The file came in as the callback's argument, so the pointer must not outlive the save.
    m_blocks.SetDevice(nullptr);
    m_blocks.Clear();
    return written;
}

void CReportWriterToFile::OnBool(bool inTable, bool value)
{
    AppendValue(inTable, ReportBoolText(value), false);
}

namespace {

// The characters of an ASCII number, without a QString made for each value.
QStringView Widened(std::string_view ascii, char16_t (&out)[32])
{
    // The returned view points into the caller's array, which must live as long as the view is
    // used.
    const size_t size = std::min(ascii.size(), std::size(out));
    std::copy_n(ascii.data(), size, out);
    return QStringView(out, static_cast<qsizetype>(size));
}

} // namespace

void CReportWriterToFile::OnInt(bool inTable, int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so to_chars always has room.
    char number[16];
    const char* end = std::to_chars(number, number + sizeof number, value).ptr;
    char16_t text[32];
    AppendValue(inTable, Widened(std::string_view(number, static_cast<size_t>(end - number)), text), false);
}

void CReportWriterToFile::OnDouble(bool inTable, double value)
{
    char16_t text[32];
    AppendValue(inTable, Widened(DoubleText(value), text), false);
}

void CReportWriterToFile::Append(QLatin1String ascii)
{
    AppendWithCrLf(ascii.data(), ascii.size());
}

// Runs between line feeds go in whole: a report of megabytes is written a few bytes at a time.
void CReportWriterToFile::AppendWithCrLf(const char* bytes, qsizetype size)
{
    const char* end = bytes + size;
    while (bytes < end) {
        const char* feed = static_cast<const char*>(std::memchr(bytes, '\n', static_cast<size_t>(end - bytes)));
        if (!feed) {
            AppendBytes(bytes, static_cast<size_t>(end - bytes));
            return;
        }
        // "a\nb" goes out as a, CR LF, and then b on the next turn.
        AppendBytes(bytes, static_cast<size_t>(feed - bytes));
        AppendBytes("\r\n", 2);
        bytes = feed + 1;
    }
}

void CReportWriterToFile::Append(QStringView text)
{
    if (m_charset == ECharset::kUtf8) {
        const QByteArray utf8 = text.toUtf8();
        AppendWithCrLf(utf8.constData(), utf8.size());
        return;
    }
    // Latin-1, nearly every text of a report, is copied straight in, line feeds as CR LF.
    const auto size = static_cast<size_t>(text.size());
    // A character gives at most two bytes, when a line feed becomes CR LF, so twice the length is
    // enough.
    char* out = m_blocks.Reserve(2 * size);
    const char16_t* c = text.utf16();
    size_t plain = 0;
    size_t used = 0;
    for (; plain < size && c[plain] <= 0xFF; ++plain) {
        if (c[plain] == u'\n')
            out[used++] = '\r';
        out[used++] = static_cast<char>(c[plain]);
    }
    // What was copied must be committed before the rest is appended, or the text would change
    // order. With a Greek letter in third place, the first two characters are committed here and
    // everything from the letter on takes the reference path.
    Check(m_blocks.Commit(used));
    if (plain < size)
        AppendLatin1WithReferences(text.sliced(static_cast<qsizetype>(plain)));
}

void CReportWriterToFile::AppendLatin1WithReferences(QStringView text)
{
    std::string bytes;
    AppendReportLatin1(text, bytes);
    AppendBytes(bytes.data(), bytes.size());
}
