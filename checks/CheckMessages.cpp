#include "checks/CheckMessages.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "platform/StringTable.h"

QString fx::detail::LoadFormat(uint32_t stringId)
{
    return LoadString(stringId);
}

double ToDisplayUnit(int32_t quantity, double siValue)
{
    const CUnitsTable* units = GetAppFacade().GetUnitsTable();
    return units ? units->FromSI(quantity, siValue) : siValue;
}

QString DisplayUnitName(int32_t quantity)
{
    const CUnitsTable* units = GetAppFacade().GetUnitsTable();
    return units ? units->GetCurrentUnitName(quantity) : QString();
}
