// The texts of the model check's findings: string-table formats filled printf-style, values in
// the current display unit of their quantity followed by the unit's name.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class CUnitsTable;

// The format of the string id with the arguments; QString arguments go in as "%s".
template <class... Args>
QString FormatMessage(uint32_t stringId, const Args&... args);

// A value converted to the display unit of the quantity, and the unit's name.
double ToDisplayUnit(const CUnitsTable& units, int32_t quantity, double siValue);
QString DisplayUnitName(const CUnitsTable& units, int32_t quantity);

namespace fx::detail {
QString LoadFormat(uint32_t stringId);
inline QByteArray Arg(const QString& text) { return text.toUtf8(); }
template <class T>
T Arg(const T& value) { return value; }
template <class T>
auto Pass(const T& value) { return value; }
inline const char* Pass(const QByteArray& bytes) { return bytes.constData(); }
template <class... Converted>
QString Format(const QString& format, const Converted&... args)
{
    return QString::asprintf(format.toUtf8().constData(), Pass(args)...);
}
} // namespace fx::detail

template <class... Args>
QString FormatMessage(uint32_t stringId, const Args&... args)
{
    return fx::detail::Format(fx::detail::LoadFormat(stringId), fx::detail::Arg(args)...);
}
