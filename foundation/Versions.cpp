/*
 * Turns packed versions into text, with FormatVersion trimming the blank that FormatVersionNumber
 * may leave.
 */
#include "foundation/Versions.h"

#include <algorithm>
#include <cstdio>

QString FormatVersionNumber(uint32_t packed)
{
    // Without this case the clipping below would show "99.99.9999".
    if (packed == kUnknownVersion)
        return QStringLiteral(" 0.00.0000");
    char text[16];
    std::snprintf(text, sizeof text, "%2.2u.%2.2u.%4.4u", std::min(VersionMajor(packed), 99u),
                  std::min(VersionMinor(packed), 99u), std::min(VersionBuild(packed), 9999u));
    // PackVersion(9, 5, 12) prints as "09.05.0012" and becomes " 9.05.0012".
    if (text[0] == '0')
        text[0] = ' ';
    return QString::fromLatin1(text);
}

QString FormatVersion(uint32_t packed)
{
    QString text = FormatVersionNumber(packed);
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

uint32_t GetFileVersion(const QString&)
{
    return kUnknownVersion;
}
