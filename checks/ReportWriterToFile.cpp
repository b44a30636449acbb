#include "checks/ReportWriterToFile.h"

#include "platform/SafeSave.h"

#include <QtCore/QFileDevice>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kBlockSize = size_t(1) << 20;

std::string CharReference(char32_t code)
{
    return "&#" + std::to_string(static_cast<uint32_t>(code)) + ';';
}

} // namespace

QByteArray CReportWriterToFile::GetBytes() const
{
    QByteArray bytes;
    for (const std::string& block : m_blocks)
        bytes.append(block.data(), static_cast<qsizetype>(block.size()));
    return bytes;
}

void CReportWriterToFile::AppendBytes(const char* bytes, size_t size)
{
    while (size > 0) {
        if (m_blocks.empty() || m_blocks.back().size() == kBlockSize) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockSize);
        }
        std::string& block = m_blocks.back();
        const size_t taken = std::min(size, kBlockSize - block.size());
        block.append(bytes, taken);
        bytes += taken;
        size -= taken;
    }
}

bool CReportWriterToFile::Open(const QString& path, const IReportElementInfoProvider& provider,
                               const CUnitsTable& units)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || !info.absoluteDir().exists())
        return false;
    m_path = path;
    m_blocks.clear();
    m_error.clear();
    m_open = true;
    BeginReport(provider, units);
    return true;
}

bool CReportWriterToFile::Close()
{
    if (!m_open)
        return false;
    EndReport();
    m_open = false;
    return fx::SafeSave(
        m_path,
        [this](QFileDevice& file) {
            for (const std::string& block : m_blocks) {
                const auto size = static_cast<qint64>(block.size());
                if (file.write(block.data(), size) != size)
                    throw std::runtime_error(file.errorString().toStdString());
            }
        },
        &m_error);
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
