#include "checks/ReportWriterToFile.h"

#include "checks/ReportValueText.h"
#include "platform/SafeSave.h"

#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kWriteOutSize = size_t(64) << 10;

std::string CharReference(char32_t code)
{
    return "&#" + std::to_string(static_cast<uint32_t>(code)) + ';';
}

} // namespace

QByteArray CReportWriterToFile::GetBytes() const
{
    return QByteArray(m_pending.data(), static_cast<qsizetype>(m_pending.size()));
}

void CReportWriterToFile::AppendBytes(const char* bytes, size_t size)
{
    m_pending.append(bytes, size);
    if (m_file && m_pending.size() >= kWriteOutSize)
        WriteOut();
}

void CReportWriterToFile::WriteOut()
{
    const auto size = static_cast<qint64>(m_pending.size());
    if (m_file->write(m_pending.data(), size) != size)
        throw std::runtime_error(m_file->errorString().toStdString());
    m_pending.clear();
}

bool CReportWriterToFile::WriteFile(const QString& path, const IReportElementInfoProvider& provider,
                                    const CUnitsTable& units, const std::function<void()>& body)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || !info.absoluteDir().exists())
        return false;
    m_pending.clear();
    m_error.clear();
    const bool written = fx::SafeSave(
        path,
        [&](QFileDevice& file) {
            m_file = &file;
            m_pending.reserve(kWriteOutSize + 4096);
            BeginReport(provider, units);
            body();
            EndReport();
            WriteOut();
        },
        &m_error);
    m_file = nullptr;
    m_pending.clear();
    return written;
}

void CReportWriterToFile::OnBool(bool inTable, bool value)
{
    AppendValue(inTable, ReportBoolText(value), false);
}

void CReportWriterToFile::OnInt(bool inTable, int32_t value)
{
    AppendValue(inTable, ReportIntText(value), false);
}

void CReportWriterToFile::OnDouble(bool inTable, double value)
{
    AppendValue(inTable, ReportDoubleText(value), false);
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
    // Collected in a small buffer, each character costs a store rather than an append.
    char buffer[512];
    qsizetype used = 0;
    const auto flush = [&] {
        AppendBytes(buffer, static_cast<size_t>(used));
        used = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (used > static_cast<qsizetype>(sizeof buffer) - 2)
            flush();
        const QChar c = text[i];
        if (c == u'\n') {
            buffer[used++] = '\r';
            buffer[used++] = '\n';
        } else if (c.unicode() <= 0xFF) {
            buffer[used++] = static_cast<char>(c.unicode());
        } else {
            flush();
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            const std::string reference =
                CharReference(pair ? QChar::surrogateToUcs4(c, text[i + 1]) : (c.isSurrogate() ? 0xFFFD : c.unicode()));
            AppendBytes(reference.data(), reference.size());
            i += pair ? 1 : 0;
        }
    }
    flush();
}
