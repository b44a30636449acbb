/*
 * Escapes report texts for HTML and XML and encodes text as Latin-1 bytes. Both escapes end in
 * Qt's toHtmlEscaped. The Latin-1 step writes character references of its own, so markup has to be
 * escaped before it, not after.
 */
#include "checks/ReportEscaping.h"

namespace {

bool IsXmlChar(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && text[i - 1].isHighSurrogate();
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString EscapeReportHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

QString EscapeReportXml(const QString& text)
{
    QString clean = text;
    // Replacement is one unit for one unit, so an index means the same place in text and clean.
    for (qsizetype i = 0; i < clean.size(); ++i)
        if (!IsXmlChar(text, i))
            clean[i] = QChar(QChar::ReplacementCharacter);
    return clean.toHtmlEscaped();
}

void AppendReportLatin1(QStringView text, std::string& out)
{
    out.reserve(out.size() + static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            out += "\r\n";
        } else if (c.unicode() <= 0xFF) {
            out += static_cast<char>(c.unicode());
        } else {
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            // The pair D83D DE00 becomes code 128512 and is written as one reference; the index
            // then skips its second half.
            const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : (c.isSurrogate() ? 0xFFFD : c.unicode());
            out += "&#" + std::to_string(static_cast<uint32_t>(code)) + ';';
            i += pair ? 1 : 0;
        }
    }
}

QByteArray EncodeReportLatin1(QStringView text)
{
    std::string bytes;
    AppendReportLatin1(text, bytes);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
