/*
 * Fetches the format text, converted value and unit name for the findings; the header's
 * FormatMessage passes the loaded format to asprintf, so its placeholders must match the
 * arguments.
 */
#include "checks/CheckMessages.h"

#include "foundation/UnitsTable.h"
#include "platform/StringTable.h"

QString fx::detail::LoadFormat(uint32_t stringId)
{
    return LoadString(stringId);
}

double ToDisplayUnit(const CUnitsTable& units, int32_t quantity, double siValue)
{
    return units.FromSI(quantity, siValue);
}

QString DisplayUnitName(const CUnitsTable& units, int32_t quantity)
{
    return units.GetCurrentUnitName(quantity);
}
