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
    for (qsizetype i = 0; i < clean.size(); ++i)
        if (!IsXmlChar(text, i))
            clean[i] = QChar(QChar::ReplacementCharacter);
    return clean.toHtmlEscaped();
}
