#include "checks/ReportValueText.h"

#include "foundation/CLocaleNumbers.h"
#include "platform/StringTable.h"

namespace {
constexpr uint32_t kStrYes = 1032;
constexpr uint32_t kStrNo = 1033;
} // namespace

QString ReportBoolText(bool value)
{
    return LoadString(value ? kStrYes : kStrNo);
}

QString ReportIntText(int32_t value)
{
    return QString::number(value);
}

std::string_view FormatReportDouble(double value, char (&buffer)[32])
{
    // %g in the C locale, without QString::asprintf's format parsing for every value of a report.
    static_assert(sizeof buffer >= fx::kDoubleTextSize);
    const char* end = fx::FormatDoubleGTo(value, 6, buffer);
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

QString ReportDoubleText(double value)
{
    char buffer[32];
    const std::string_view text = FormatReportDouble(value, buffer);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
