#include "checks/ReportWriterToFile.h"

#include "platform/SafeSave.h"

#include <QtCore/QFileDevice>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <stdexcept>

namespace {

void AppendCharReference(QByteArray& bytes, char32_t code)
{
    bytes += "&#";
    bytes += QByteArray::number(static_cast<uint32_t>(code));
    bytes += ';';
}

} // namespace

bool CReportWriterToFile::Open(const QString& path, const IReportElementInfoProvider& provider,
                               const CUnitsTable& units)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir() || !info.absoluteDir().exists())
        return false;
    m_path = path;
    m_bytes.clear();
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
            if (file.write(m_bytes) != m_bytes.size())
                throw std::runtime_error(file.errorString().toStdString());
        },
        &m_error);
}

void CReportWriterToFile::Append(QLatin1String ascii)
{
    for (const char c : ascii) {
        if (c == '\n')
            m_bytes += '\r';
        m_bytes += c;
    }
}

void CReportWriterToFile::Append(QStringView text)
{
    if (m_charset == ECharset::kUtf8) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != u'\n')
                continue;
            m_bytes += text.mid(start, i - start).toUtf8();
            m_bytes += "\r\n";
            start = i + 1;
        }
        m_bytes += text.mid(start).toUtf8();
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            m_bytes += "\r\n";
        } else if (c.unicode() <= 0xFF) {
            m_bytes += static_cast<char>(c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendCharReference(m_bytes, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            AppendCharReference(m_bytes, c.isSurrogate() ? 0xFFFD : c.unicode());
        }
    }
}
