// The escapes of the report formats' texts (titles, names, units and values), so that no text
// puts markup into a report. Marker paths use EscapeHtml instead.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <string>

// & < > and " as HTML character references.
QString EscapeReportHtml(const QString& text);
// & < > and " as XML entities; characters XML 1.0 does not allow (control characters other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF) become U+FFFD.
QString EscapeReportXml(const QString& text);

// Text as the HTML reports store it: Latin-1 bytes, a numeric character reference ("&#n;") for
// every other character (a lone surrogate as U+FFFD), and each line feed as CR LF.
void AppendReportLatin1(QStringView text, std::string& out);
QByteArray EncodeReportLatin1(QStringView text);
