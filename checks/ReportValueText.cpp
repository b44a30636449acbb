#include "checks/ReportValueText.h"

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
    return QString::asprintf("%g", value);
}
