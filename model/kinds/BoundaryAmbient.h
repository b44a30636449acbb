// The outside air that the room's boundary kinds (vent, duct, open side, wall patch) carry: the
// defaults that new boundaries take from the application profile, and the absolute pressure
// that design studies read as parameter 71.
#pragma once

class IDependentPropConst;

namespace fx {

// The profile's default gauge pressure (Pa) and temperature of entering air (K).
double DefaultGaugePressure();
double DefaultInflowTemperature();

// The gauge pressure's constant plus the ambient pressure of the active document's global
// settings; false, value untouched, without a document or settings.
bool GetAbsolutePressure(const IDependentPropConst& gaugePressure, double& value);

} // namespace fx
