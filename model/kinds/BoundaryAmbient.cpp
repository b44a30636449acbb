/*
 * Looks up the application profile or the active document afresh on each call and keeps nothing,
 * so a caller that stores a result does not follow later changes.
 */
#include "model/kinds/BoundaryAmbient.h"

#include "foundation/AppFacade.h"
#include "model/services/DocFacade.h"
#include "model/kinds/PropHandles.h"

namespace fx {

double DefaultGaugePressure()
{
    return GetAppFacade().GetDefaultValues().gaugePressure;
}

double DefaultInflowTemperature()
{
    return GetAppFacade().GetDefaultValues().enteringAirTemperature;
}

bool GetAbsolutePressure(const IDependentPropConst& gaugePressure, double& value)
{
    const CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return false;
    const std::optional<TDocGlobalValues> settings = doc->GetGlobalValues();
    // A document may be active and still have no settings.
    if (!settings)
        return false;
    value = gaugePressure.GetValue() + settings->ambientPressure;
    return true;
}

} // namespace fx
