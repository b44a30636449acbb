#include "checks/ReportValueText.h"

#include <charconv>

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

QString ReportDoubleText(double value)
{
    // %g in the C locale, without QString::asprintf's format parsing for every value of a report.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return QString::fromLatin1(text, end - text);
}
