// The humid-air model and the pressure at an altitude against values worked out by hand from the
// formulas, and against the textbook values of air.
#include "document/HumidAir.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PressureAtAltitude, FollowsTheTwoLayersAndStopsAbove25Km)
{
    struct Case
    {
        double altitude;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {0.0, 101325.0, 0.0},
        // 101325 x (216.661 / 288.15)^5.256616
        {11000.0, 22633.33, 0.01},
        // Below sea level the troposphere's law goes on: 101325 x (290.7496 / 288.15)^5.256616.
        {-400.0, 106223.36, 0.01},
        // 22632.8 x exp(-0.0001576812 x 9000)
        {20000.0, 5475.42, 0.01},
        {25000.0, 22632.8 * std::exp(-0.0001576812 * 14000.0), 1e-9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PressureAtAltitude(c.altitude, -1.0), c.expected, c.tolerance) << c.altitude;
    }
    // Just above the tropopause the second layer starts from its own constant.
    EXPECT_NEAR(PressureAtAltitude(11000.001, -1.0), 22632.8, 0.01);
    EXPECT_EQ(PressureAtAltitude(25000.5, 12345.0), 12345.0);
    EXPECT_EQ(PressureAtAltitude(30000.0, 777.0), 777.0);
}

TEST(HumidAir, DryAirAtRoomConditions)
{
    double density = 0.0;
    double viscosity = 0.0;
    double conductivity = 0.0;
    ComputeHumidAirProperties(101325.0, 293.15, 0.0, density, viscosity, conductivity);
    // 101325 x 28.96 / (8310 x 293.15)
    EXPECT_NEAR(density, 1.2045484, 1e-6);
    // T* = 293.15 / 78.6 = 3.7296, Omega = 1.0924; 2.6697e-6 x sqrt(28.96 x 293.15) / (3.711^2 x Omega)
    EXPECT_NEAR(viscosity, 1.81175e-5, 1e-9);
    // Without vapour only the air term is left: mu_air x 1076.05 x 1.35731
    EXPECT_NEAR(conductivity, 0.0264613, 1e-6);
    // The textbook values of air at 20 degrees C.
    EXPECT_NEAR(viscosity, 1.81e-5, 0.02e-5);
    EXPECT_NEAR(conductivity, 0.0257, 0.0257 * 0.05);
}

TEST(HumidAir, VapourMakesAirLighter)
{
    double density = 0.0;
    double viscosity = 0.0;
    double conductivity = 0.0;
    ComputeHumidAirProperties(101325.0, 293.15, 100.0, density, viscosity, conductivity);
    // pv = 6.1078 x 100 x 10^(7.665 x 20 / 263.33) = 2333.69 Pa (saturation at 20 degrees C);
    // e = 18 pv / ((p - pv) 28.96 + 18 pv) = 0.0144412; the mixture's molar mass is 28.708.
    EXPECT_NEAR(density, 1.1940490, 1e-6);
    double dryDensity = 0.0;
    double dryViscosity = 0.0;
    double dryConductivity = 0.0;
    ComputeHumidAirProperties(101325.0, 293.15, 0.0, dryDensity, dryViscosity, dryConductivity);
    EXPECT_LT(viscosity, dryViscosity);
    EXPECT_GT(viscosity, dryViscosity * 0.98);
}

TEST(HumidAir, VapourPressureAtOrAboveThePressureIsAllVapour)
{
    double density = 0.0;
    double viscosity = 0.0;
    double conductivity = 0.0;
    // pv = 6.1078 x 100 x 10^(7.665 x 100 / 343.33) = 104.3 kPa, above 101325 Pa.
    ComputeHumidAirProperties(101325.0, 373.15, 100.0, density, viscosity, conductivity);
    EXPECT_NEAR(density, 18.0 * 101325.0 / (8310.0 * 373.15), 1e-12);
    EXPECT_TRUE(std::isfinite(viscosity));
    EXPECT_TRUE(std::isfinite(conductivity));
    EXPECT_GT(viscosity, 0.0);
}
