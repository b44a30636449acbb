/*
 * Formats flags, integers and floating-point numbers for reports, with the words from the string
 * table and the numbers independent of the user's locale.
 */
#include "checks/ReportValueText.h"

#include "foundation/CLocaleNumbers.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

QString ReportBoolText(bool value)
{
    return LoadString(value ? IDS_YES : IDS_NO);
}

QString ReportIntText(int32_t value)
{
    return QString::number(value);
}

QString ReportDoubleText(double value)
{
    // %g in the C locale, without QString::asprintf's format parsing.
    char buffer[fx::kDoubleTextSize];
    // Six significant digits, so 1234567 reads 1.23457e+06.
    const char* end = fx::FormatDoubleGTo(value, 6, buffer);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}
