// The value texts that every report writer shows: "Yes" or "No", "%d" and "%g".
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <string_view>

QString ReportBoolText(bool value);
QString ReportIntText(int32_t value);
QString ReportDoubleText(double value);
