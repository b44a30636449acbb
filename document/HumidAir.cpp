/*
 * Computes the properties of humid air from kinetic gas theory, and air pressure from altitude.
 * Humidity becomes a vapour pressure, then a mass fraction of water; the viscosities of pure air
 * and pure water vapour are blended by that fraction. The functions keep no state, and
 * temperatures are absolute.
 */
#include "document/HumidAir.h"

#include <cmath>

namespace {

constexpr double kAirMolarMass = 28.96;   // kg/kmol
constexpr double kWaterMolarMass = 18.0;  // kg/kmol
constexpr double kAirEpsilonK = 78.6;     // K
constexpr double kWaterEpsilonK = 809.1;  // K
constexpr double kAirSigma = 3.711;       // angstrom
constexpr double kWaterSigma = 2.641;     // angstrom

// The collision integral of the Lennard-Jones potential at the reduced temperature.
double CollisionIntegral(double reducedTemperature)
{
    // Air changes to the power law above 5.5 * 78.6 = 432.3 K; below that the polynomial takes a
    // logarithm, so the temperature must be positive.
    if (reducedTemperature > 5.5)
        return 1.157 * std::pow(reducedTemperature, -0.1472);
    const double g = std::log(reducedTemperature);
    return ((((0.010213004 * g - 0.052694092) * g + 0.02679945) * g + 0.28896971) * g - 0.7949629) * g + 1.5883268;
}

// Chapman-Enskog viscosity of a pure gas.
double GasViscosity(double molarMass, double sigma, double epsilonK, double temperature)
{
    return 2.6697e-6 * std::sqrt(molarMass * temperature) /
           (sigma * sigma * CollisionIntegral(temperature / epsilonK));
}

// Wilke's interaction factor of gas i with gas j.
double WilkeFactor(double muI, double muJ, double molarI, double molarJ)
{
    const double root = 1.0 + std::sqrt(muI / muJ) * std::pow(molarJ / molarI, 0.25);
    return root * root / std::sqrt(8.0 * (1.0 + molarI / molarJ));
}

} // namespace

void ComputeHumidAirProperties(double pressure, double temperature, double relativeHumidity, double& density,
                               double& viscosity, double& conductivity)
{
    const double t = temperature - 273.15;
    // Relative humidity is in percent and the result in Pa: 50 % at 273.15 K gives 305.39 Pa.
    const double vapourPressure = 6.1078 * relativeHumidity * std::pow(10.0, 7.665 * t / (t + 243.33));
    // Mass fraction of water vapour, held at 1 once the vapour pressure reaches the total
    // pressure, where the quotient would exceed 1 or lose its meaning.
    const double e = pressure > vapourPressure
                         ? kWaterMolarMass * vapourPressure /
                               ((pressure - vapourPressure) * kAirMolarMass + kWaterMolarMass * vapourPressure)
                         : 1.0;
    const double a = 1.0 - e;

    const double muAir = GasViscosity(kAirMolarMass, kAirSigma, kAirEpsilonK, temperature);
    const double muWater = GasViscosity(kWaterMolarMass, kWaterSigma, kWaterEpsilonK, temperature);
    const double phiAW = WilkeFactor(muAir, muWater, kAirMolarMass, kWaterMolarMass);
    const double phiWA = WilkeFactor(muWater, muAir, kWaterMolarMass, kAirMolarMass);
    // The molar mass ratios let Wilke's mole-fraction rule work on mass fractions. In dry air e
    // and c are 0, so the viscosity reduces to muAir.
    const double b = phiWA * a * (kWaterMolarMass / kAirMolarMass);
    const double c = phiAW * e * (kAirMolarMass / kWaterMolarMass);

    viscosity = muWater * e / (b + e) + muAir * a / (c + a);
    conductivity = muWater * 1731.25 * 1.6485740072202166 * e / (1.065 * b + e) +
                   muAir * 1076.0531767955802 * 1.3573108158844767 * a / (1.065 * c + a);
    // 521.28 is 28.96 * 18, so the quotient is the mixture's molar mass: 28.96 for dry air, 18 for
    // pure vapour.
    density = 521.28 / (kAirMolarMass * e + kWaterMolarMass * a) * pressure / (8310.0 * temperature);
}

double PressureAtAltitude(double altitude, double current)
{
    // Altitudes below zero also land here and give more than 101325 Pa.
    if (altitude <= 11000.0)
        return 101325.0 * std::pow((288.15 - 0.006499 * altitude) / 288.15, 5.256616);
    if (altitude <= 25000.0)
        return 22632.8 * std::exp(-0.0001576812 * (altitude - 11000.0));
    return current;
}
