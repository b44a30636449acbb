// The physics formulas behind the global settings: the properties of humid air at a pressure,
// temperature and relative humidity, and the standard-atmosphere pressure at an altitude.
#pragma once

// Density (kg/m3), dynamic viscosity (Pa s) and thermal conductivity (W/(m K)) of air with water
// vapour, from Wilke's mixing rule over the kinetic-theory viscosities of both gases.
// pressure in Pa, temperature in K, relativeHumidity in percent.
void ComputeHumidAirProperties(double pressure, double temperature, double relativeHumidity, double& density,
                               double& viscosity, double& conductivity);

// The pressure at an altitude in metres: the troposphere's polytropic law up to 11000 m, the
// isothermal layer's exponential above it up to 25000 m. Higher up there is no law, and
// `current` is answered unchanged.
double PressureAtAltitude(double altitude, double current);
