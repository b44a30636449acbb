// The escapes of the report formats' texts (titles, names, units and values), so that no text
// puts markup into a report. Marker paths use EscapeHtml instead.
#pragma once

#include <QtCore/QString>

// & < > and " as HTML character references.
QString EscapeReportHtml(const QString& text);
// & < > and " as XML entities; characters XML 1.0 does not allow (control characters other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF) become U+FFFD.
QString EscapeReportXml(const QString& text);
