// The global settings: the defaults of a new project, the derived gas and medium properties, the
// sun direction, the report sections, the archive forms of every schema against exact bytes, and
// damaged records.
#include "document/GlobalSettings.h"

#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "document/HumidAir.h"
#include "document/ReportWriter.h"
#include "document/SettingsTestSupport.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// The record of a file of the schema, every field with a value of its own, in that schema's
// order. The turbulence level is a parameter: loading replaces it.
QByteArray GlobalRecord(unsigned schema, double turbulenceLevel = 0.05)
{
    Bytes b;
    // The tag carries the schema number, which decides the fields a reader expects next. The
    // blocks below stand in file order, not in schema order: the humidity of schema 4 comes before
    // the radiation fields of schema 3, and those before the flow flag of schema 2. A block moved
    // elsewhere shifts whatever follows it.
    b.newClass(schema, "CGlobalSettings").i32(CGlobalSettings::kMediumGas);
    if (schema == 0) {
        // molar mass, viscosity, conductivity, heat capacity, density, spare real
        b.f64(29.5).f64(2.5e-5).f64(0.03).f64(1010).f64(1.1).f64(0.004);
    } else {
        // Molar mass, gas heat capacity, epsilon/k, sigma, the monatomic flag, then humidity from
        // schema 4 on. The line after that holds viscosity, conductivity, density, the liquid's
        // heat capacity and the spare real. Schema 0 has a single heat capacity, 1010, which loads
        // into both fields; the 1020 here tells them apart.
        b.f64(29.5).f64(1010).f64(80).f64(3.8).i32(1);
        if (schema >= 4)
            b.f64(40);
        b.f64(2.5e-5).f64(0.03).f64(1.1).f64(1020).f64(0.004);
    }
    // Gravity, reference temperature and pressure, then the heat transfer and radiation flags.
    // Gravity along -z makes z the vertical axis for the sun directions expected below.
    b.f64(0).f64(0).f64(-9.8).f64(300).f64(90000).i32(1).i32(1);
    if (schema >= 3)
        b.i32(1).f64(0.2).f64(0.4).f64(0.9);
    // Flow is off here, because a file without this field loads with flow on; a 1 would not show
    // whether the field had been read.
    if (schema >= 2)
        b.i32(0);
    b.i32(0).i32(3).f64(0.85).f64(turbulenceLevel).f64(0.02).f64(0.2).f64(0.4);
    if (schema >= 5)
        b.f64(0.02);
    if (schema >= 6)
        b.i32(1).f64(1500);
    // Viscosity and density as properties. Their constants, 3e-5 and 1.3, differ from the plain
    // reals 2.5e-5 and 1.1 earlier in the record, so the loaded properties show which source was
    // used.
    if (schema >= 7) {
        ConstantProp(b, 3e-5);
        ConstantProp(b, 1.3);
    }
    // The sun's flag, elevation, azimuth and heat flux. The north vector of schema 9 is +y, unlike
    // the -x that older files get, so schemas 8 and 9 give different directions for the same
    // angles.
    if (schema >= 8)
        b.i32(1).f64(0.5).f64(0.25).f64(900);
    if (schema >= 9)
        b.f64(0).f64(1).f64(0);
    if (schema >= 10)
        b.i32(2);
    if (schema >= 11)
        b.i32(7);
    if (schema >= 12)
        b.f64(0.2);
    if (schema >= 13)
        b.f64(0.6);
    return b;
}

// The tolerance takes up the rounding of sines and cosines. Where a result has to be exact,
// compare the points with EXPECT_EQ instead.
void ExpectPoint(const TPoint3d& actual, const TPoint3d& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What a file of the schema made by GlobalRecord loads as: its values where it has them, the
// fixed values of the fields it lacks.
void ExpectLoadedRecord(const CGlobalSettings& g, unsigned s)
{
    // Puts the schema into the message of each failure below, since one function checks the
    // records of all schemas.
    SCOPED_TRACE(testing::Message() << "schema " << s);
    EXPECT_EQ(g.m_nMediumKind, CGlobalSettings::kMediumGas);
    EXPECT_EQ(g.m_dGasMolarMass, 29.5);
    EXPECT_EQ(g.m_dGasHeatCapacity, 1010);
    EXPECT_EQ(g.m_dLiquidHeatCapacity, s == 0 ? 1010 : 1020);
    EXPECT_EQ(g.m_dGasEpsilonK, s == 0 ? 78.6 : 80);
    EXPECT_EQ(g.m_dGasSigma, s == 0 ? 3.711 : 3.8);
    EXPECT_EQ(g.m_bMonatomicGas, s == 0 ? 0 : 1);
    EXPECT_EQ(g.m_dRelativeHumidity, s >= 4 ? 40 : 0);
    EXPECT_EQ(g.m_dViscosityValue, 2.5e-5);
    EXPECT_EQ(g.m_dFluidConductivity, 0.03);
    EXPECT_EQ(g.m_dDensityValue, 1.1);
    EXPECT_EQ(g.m_dSpareReal, 0.004);
    EXPECT_EQ(g.m_gravity, (TPoint3d{0, 0, -9.8}));
    EXPECT_EQ(g.m_dRefTemperature, 300);
    EXPECT_EQ(g.m_dRefPressure, 90000);
    EXPECT_EQ(g.m_bHeatTransfer, 1);
    EXPECT_EQ(g.m_bRadiation, 1);
    EXPECT_EQ(g.m_nRadiationModel, s >= 3 ? 1 : 0);
    EXPECT_EQ(g.m_dInteriorPatchSize, s >= 3 ? 0.2 : 0.1);
    EXPECT_EQ(g.m_dEnclosurePatchSize, s >= 3 ? 0.4 : 0.3);
    EXPECT_EQ(g.m_dRadiationDamping, s >= 3 ? 0.9 : 1.0);
    EXPECT_EQ(g.m_bFlow, s >= 2 ? 0 : 1);
    EXPECT_EQ(g.m_bTurbulent, 0);
    EXPECT_EQ(g.m_nTurbulenceModel, 3);
    EXPECT_EQ(g.m_dTurbulentPrandtl, 0.85);
    // The same for each schema, although GlobalRecord writes 0.05 unless told otherwise: the
    // stored level is read and then replaced.
    EXPECT_EQ(g.m_dTurbulenceLevel, 0.0015);
    EXPECT_EQ(g.m_dTurbulenceLevelDiff, 0.02);
    EXPECT_EQ(g.m_dConstantC, 0.2);
    EXPECT_EQ(g.m_dUnderrelaxation, 0.4);
    EXPECT_EQ(g.m_dMinComponentSize, s >= 5 ? 0.02 : 0.01);
    EXPECT_EQ(g.m_bPressureFromAltitude, s >= 6 ? 1 : 0);
    EXPECT_EQ(g.m_dAltitude, s >= 6 ? 1500 : 0);
    EXPECT_FALSE(g.m_viscosity.IsFunction());
    EXPECT_FALSE(g.m_density.IsFunction());
    // Before schema 7 the file has no properties, so their constants are taken from the plain
    // reals. From schema 7 on both are stored, and the plain fields keep their own values.
    EXPECT_EQ(g.m_viscosity.GetValue(), s >= 7 ? 3e-5 : 2.5e-5);
    EXPECT_EQ(g.m_density.GetValue(), s >= 7 ? 1.3 : 1.1);
    EXPECT_EQ(g.m_bSolar, s >= 8 ? 1 : 0);
    EXPECT_EQ(g.m_dSunElevation, s >= 8 ? 0.5 : kPi / 4);
    EXPECT_EQ(g.m_dSunAzimuth, s >= 8 ? 0.25 : 0);
    EXPECT_EQ(g.m_dSolarHeatFlux, s >= 8 ? 900 : 1100);
    EXPECT_EQ(g.m_north, s >= 9 ? (TPoint3d{0, 1, 0}) : (TPoint3d{-1, 0, 0}));
    EXPECT_EQ(g.m_nCoarseGridVersion, s >= 10 ? 2 : 1);
    EXPECT_EQ(g.m_nSpareInt, s >= 11 ? 7 : 0);
    EXPECT_EQ(g.m_dSAInnerIterations, s >= 12 ? 0.2 : 0.1);
    EXPECT_EQ(g.m_dSATimeScale, s >= 13 ? 0.6 : 0.3);
    // Gravity along -z: east (azimuth pi/2) is +x when north is +y, and +y when north is -x.
    if (s >= 9) {
        // The horizontal part has length cos(elevation) and is split by the azimuth into a north
        // and an east share; the height is sin(elevation). With elevation 0.5 and azimuth 0.25
        // this gives about (0.2171, 0.8503, 0.4794).
        ExpectPoint(g.GetSolarDirection(),
                    {std::sin(0.25) * std::cos(0.5), std::cos(0.25) * std::cos(0.5), std::sin(0.5)});
    } else if (s == 8) {
        // The same angles with north along -x: the north share becomes x = -0.8503 and the east
        // share y = 0.2171, while the height stays 0.4794.
        ExpectPoint(g.GetSolarDirection(),
                    {-std::cos(0.25) * std::cos(0.5), std::sin(0.25) * std::cos(0.5), std::sin(0.5)});
    } else {
        // Such files carry no sun flag and load with the sun off. The direction is then the zero
        // vector, even though the elevation gets its default of pi/4.
        EXPECT_TRUE(g.GetSolarDirection().IsZero());
    }
}

} // namespace

TEST(GlobalSettings, NewSettingsTakeTheApplicationsDefaultsForNewProjects)
{
    struct Case
    {
        int32_t flowRegime;
        int32_t radiationMode;
        int32_t flow, turbulent, radiation, model;
    };
    // Regime 0 switches flow off but leaves the turbulence flag on, 1 is laminar and 2 turbulent.
    // Radiation mode 0 is off, 1 is on with model 0 and 2 is on with model 1. Values outside the
    // range, here 7 and 9 or -1, give turbulent flow and radiation with model 0, so an unknown
    // number doesn't switch physics off.
    const Case cases[] = {
        {0, 0, 0, 1, 0, 0}, {1, 1, 1, 0, 1, 0}, {2, 2, 1, 1, 1, 1}, {7, 9, 1, 1, 1, 0}, {-1, -1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        CTestAppFacade app;
        TAppDefaultValues values;
        values.ambientTemperature = 310.0;
        values.ambientPressure = 95000.0;
        values.flowRegime = c.flowRegime;
        values.radiationMode = c.radiationMode;
        app.SetDefaultValues(values);
        CPathDocument doc;
        // The facade's values have to be in place before this line, because the constructor picks
        // them up. 310 K and 95000 Pa are unlike the usual 293.15 and 101325, so they can't pass
        // by coincidence.
        const CGlobalSettings g(&doc);
        SCOPED_TRACE(testing::Message() << "flow regime " << c.flowRegime << ", radiation " << c.radiationMode);
        EXPECT_EQ(g.GetDocument(), &doc);
        EXPECT_EQ(g.m_dRefTemperature, 310.0);
        EXPECT_EQ(g.m_dRefPressure, 95000.0);
        EXPECT_EQ(g.m_bFlow, c.flow);
        EXPECT_EQ(g.m_bTurbulent, c.turbulent);
        EXPECT_EQ(g.m_bRadiation, c.radiation);
        EXPECT_EQ(g.m_nRadiationModel, c.model);
    }
}

TEST(GlobalSettings, TheFixedDefaultsOfTheTable)
{
    CTestAppFacade app;
    // A null document is allowed: the defaults come from the application, not from the project.
    const CGlobalSettings g(nullptr);
    EXPECT_EQ(g.m_nMediumKind, CGlobalSettings::kMediumLiquid);
    EXPECT_EQ(g.m_dGasMolarMass, 28.96);
    EXPECT_EQ(g.m_dGasHeatCapacity, 1007);
    EXPECT_EQ(g.m_dGasEpsilonK, 78.6);
    EXPECT_EQ(g.m_dGasSigma, 3.711);
    EXPECT_EQ(g.m_dDensityValue, 1.2);
    EXPECT_EQ(g.m_dSpareReal, 0.00343);
    EXPECT_EQ(g.m_gravity, (TPoint3d{0, -9.81, 0}));
    EXPECT_EQ(g.m_bHeatTransfer, 1);
    EXPECT_EQ(g.m_dInteriorPatchSize, 0.1);
    EXPECT_EQ(g.m_dEnclosurePatchSize, 0.3);
    EXPECT_EQ(g.m_nTurbulenceModel, 0);
    EXPECT_EQ(g.m_dTurbulentPrandtl, 0.9);
    EXPECT_EQ(g.m_dTurbulenceLevel, 0.0015);
    EXPECT_EQ(g.m_dTurbulenceLevelDiff, 0.01);
    EXPECT_EQ(g.m_dConstantC, 0.18);
    EXPECT_EQ(g.m_dUnderrelaxation, 0.3);
    EXPECT_EQ(g.m_dSAInnerIterations, 0.1);
    EXPECT_EQ(g.m_dSATimeScale, 0.3);
    EXPECT_EQ(g.m_nCoarseGridVersion, 1);
    EXPECT_EQ(g.m_dMinComponentSize, 0.01);
    EXPECT_EQ(g.m_bSolar, 0);
    EXPECT_EQ(g.m_dSunElevation, kPi / 4);
    EXPECT_EQ(g.m_dSolarHeatFlux, 1100);
    EXPECT_EQ(g.m_north, (TPoint3d{-1, 0, 0}));
    // The sun has an elevation, a heat flux and a north, but its flag is 0, and that alone keeps
    // the direction at zero.
    EXPECT_TRUE(g.GetSolarDirection().IsZero());
    EXPECT_EQ(CGlobalSettings().GetDocument(), nullptr);
}

TEST(GlobalSettings, GasPropertiesComeFromHumidAirAtTheReferenceConditions)
{
    CTestAppFacade app;
    CGlobalSettings g(nullptr);
    double density = 0.0;
    double viscosity = 0.0;
    double conductivity = 0.0;
    // Dry air at the pressure and temperature that new settings start with here. The results are
    // compared exactly, so the constructor has to reach them through the same calculation.
    ComputeHumidAirProperties(101325.0, 293.15, 0.0, density, viscosity, conductivity);
    EXPECT_EQ(g.m_dViscosityValue, viscosity);
    EXPECT_FALSE(g.m_viscosity.IsFunction());
    EXPECT_EQ(g.m_viscosity.GetValue(), viscosity);
    EXPECT_EQ(g.m_dFluidConductivity, conductivity);

    // Gravity makes the density a curve of 101 temperatures, one kelvin apart.
    ASSERT_TRUE(g.m_density.IsFunction());
    const CPieceLinearFunc* curve = g.m_density.GetCurve();
    ASSERT_EQ(curve->GetCount(), 101);
    EXPECT_EQ(curve->GetPoint(0).x, 273.15);
    EXPECT_NEAR(curve->GetPoint(20).x, 293.15, 1e-12);
    // The point at the reference temperature: 101325 x 28.96 / (8310 x 293.15) = 1.2045484. Point
    // i lies at 273.15 + i kelvin, so index 20 is 293.15.
    EXPECT_NEAR(curve->GetPoint(20).y, 1.2045484, 1e-6);
    EXPECT_NEAR(curve->GetPoint(100).x, 373.15, 1e-12);
    // 101325 x 28.96 / (8310 x 373.15)
    EXPECT_NEAR(curve->GetPoint(100).y, 0.9463041, 1e-7);
    // The liquid density is the curve's first point.
    EXPECT_EQ(g.GetLiquidDensity(), curve->GetPoint(0).y);

    // Every component below 0.001 is no gravity: one constant, and the curve is given up.
    g.m_gravity = {0.0009, -0.0009, 0.0};
    // Gravity is a plain field, so the density follows it just after this call. The vector set
    // above is about 0.00127 long, more than the limit; it counts as no gravity because the
    // components are compared one by one, not the length.
    g.UpdateGasProperties();
    EXPECT_FALSE(g.m_density.IsFunction());
    EXPECT_EQ(g.m_density.GetCurve(), nullptr);
    EXPECT_EQ(g.m_density.GetValue(), density);
    // Exactly 0.001 in a single component is already gravity, so the curve is built again.
    g.m_gravity = {0.0, 0.0, 0.001};
    g.UpdateGasProperties();
    EXPECT_TRUE(g.m_density.IsFunction());
}

TEST(GlobalSettings, PressureFollowsTheAltitude)
{
    CTestAppFacade app;
    CGlobalSettings g(nullptr);
    g.m_dAltitude = 0.0;
    g.UpdatePressureFromAltitude();
    EXPECT_EQ(g.m_dRefPressure, 101325.0);
    g.m_dAltitude = 11000.0;
    g.UpdatePressureFromAltitude();
    EXPECT_NEAR(g.m_dRefPressure, 22633.33, 0.01);
    // Far above 11000 m the answer is still the pressure of 11000 m: the formula is not carried on
    // upwards.
    g.m_dAltitude = 30000.0;
    g.UpdatePressureFromAltitude();
    EXPECT_NEAR(g.m_dRefPressure, 22633.33, 0.01);
}

TEST(GlobalSettings, MediumPropertiesAtTheReferenceConditions)
{
    CTestAppFacade app;
    CGlobalSettings g(nullptr);
    g.m_dRefTemperature = 300.0;
    g.m_dRefPressure = 101325.0;

    // For a gas the density comes from molar mass, temperature and pressure, not from m_density,
    // which still holds the curve made by the constructor. The kinematic viscosity is the dynamic
    // one divided by this density, so an error in the density shows in both.
    g.m_nMediumKind = CGlobalSettings::kMediumGas;
    g.m_dGasMolarMass = 28.96;
    // 101325 x 28.96 / 300 / 8314.34
    const double gasDensity = 1.1764301;
    EXPECT_NEAR(g.GetFluidDensity(), gasDensity, 1e-6);
    // 1.717e-5 x (300 / 273)^0.683 / density
    EXPECT_NEAR(g.GetKinematicViscosity(), 1.831239e-5 / gasDensity, 1e-11);
    // 0.0244 x (300 / 273)^0.82
    EXPECT_NEAR(g.GetFluidConductivity(), 0.0263619, 1e-7);

    g.m_nMediumKind = CGlobalSettings::kMediumWater;
    // The shift matters at this tolerance: with 273.15 t would be 19.85 and the density about
    // 1002.126, well over 1e-4 away from the expected value.
    g.m_dRefTemperature = 293.0; // t = 20 (273, not 273.15)
    // 995.7 / (0.984 + 4.83e-4 x 20)
    EXPECT_NEAR(g.GetFluidDensity(), 1002.0530, 1e-4);
    // 1.78e-6 / (1 + 0.674 + 0.0884)
    EXPECT_NEAR(g.GetKinematicViscosity(), 1.009986e-6, 1e-12);
    // 0.553 x 1.06
    EXPECT_NEAR(g.GetFluidConductivity(), 0.58618, 1e-9);

    // A liquid answers from the stored properties and ignores the reference conditions. Its
    // viscosity is dynamic, so the kinematic one is 0.002 / 800 = 2.5e-6.
    g.m_nMediumKind = CGlobalSettings::kMediumLiquid;
    g.m_viscosity.SetValue(0.002);
    // New settings bring a density curve, and a curve goes before the constant. It has to be taken
    // out, or the 800 set next would not count.
    g.m_density.ReplaceFunction(nullptr);
    g.m_density.SetValue(800.0);
    g.m_dFluidConductivity = 0.15;
    EXPECT_EQ(g.GetFluidDensity(), 800.0);
    EXPECT_EQ(g.GetKinematicViscosity(), 0.002 / 800.0);
    EXPECT_EQ(g.GetFluidConductivity(), 0.15);
    // A density of 0 can't serve as a divisor, so 1000 takes its place.
    g.m_density.SetValue(0.0);
    EXPECT_EQ(g.GetLiquidDensity(), 1000.0);
    // A curve answers its first point; a curve of no points its constant.
    g.m_viscosity.SetFunction(fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{280, 0.004}, {300, 0.003}}).Get());
    // The first point counts, whatever the temperature. Interpolating at the 293 K set above would
    // give 0.00335.
    EXPECT_EQ(g.GetLiquidViscosity(), 0.004);
    // The replacement by 1000 also covers a curve whose first point is 0, not just a zero
    // constant.
    g.m_density.SetFunction(fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{280, 0.0}}).Get());
    EXPECT_EQ(g.GetLiquidDensity(), 1000.0);
    // The constant is set before the empty curve, as it is what the density falls back on when
    // there is no first point.
    g.m_density.SetConstant(900.0);
    g.m_density.SetFunction(fx::MakeRef<CPieceLinearFunc>().Get());
    EXPECT_EQ(g.GetLiquidDensity(), 900.0);

    // Vacuum has no stored properties to answer from. Density and viscosity are 1 rather than 0,
    // so code that divides by them still gets a finite number.
    g.m_nMediumKind = CGlobalSettings::kMediumVacuum;
    EXPECT_EQ(g.GetFluidDensity(), 1.0);
    EXPECT_EQ(g.GetKinematicViscosity(), 1.0);
    EXPECT_EQ(g.GetFluidConductivity(), 0.001);
    // A number that is none of the kinds above gets the same 1 for density and viscosity, but
    // conducts no heat at all.
    g.m_nMediumKind = 4;
    EXPECT_EQ(g.GetFluidDensity(), 1.0);
    EXPECT_EQ(g.GetKinematicViscosity(), 1.0);
    EXPECT_EQ(g.GetFluidConductivity(), 0.0);
}

TEST(GlobalSettings, SunDirection)
{
    // Both the sine and the cosine of 45 degrees, so a sun halfway up has h as its height and h as
    // its horizontal length.
    const double h = std::sqrt(0.5);
    struct Case
    {
        const char* what;
        int32_t solar;
        TPoint3d gravity, north;
        double elevation, azimuth;
        TPoint3d expected;
    };
    // Up is the opposite of gravity, and east is north x up: with north -x and up +y that is -z,
    // hence (0, h, -h) at azimuth pi/2. A tilted north loses its vertical part first: (-2, 3, 0)
    // becomes (-2, 0, 0) and, at unit length, -x. The last four rows lack something the direction
    // needs and give zero. North along gravity leaves nothing horizontal, and a gravity of 1e-16
    // counts as none.
    const Case cases[] = {
        {"azimuth 0 is north, 45 degrees up", 1, {0, -9.81, 0}, {-1, 0, 0}, kPi / 4, 0, {-h, h, 0}},
        {"azimuth pi/2 is clockwise from north", 1, {0, -9.81, 0}, {-1, 0, 0}, kPi / 4, kPi / 2, {0, h, -h}},
        {"north tilted out of the horizontal plane", 1, {0, -9.81, 0}, {-2, 3, 0}, kPi / 4, 0, {-h, h, 0}},
        {"gravity along -z, north +y: east is +x", 1, {0, 0, -9.81}, {0, 1, 0}, 0, kPi / 2, {1, 0, 0}},
        {"the zenith, whatever the azimuth", 1, {0, -9.81, 0}, {-1, 0, 0}, kPi / 2, 1.234, {0, 1, 0}},
        {"the sun off", 0, {0, -9.81, 0}, {-1, 0, 0}, kPi / 4, 0, {0, 0, 0}},
        {"north along gravity", 1, {0, -9.81, 0}, {0, 5, 0}, kPi / 4, 0, {0, 0, 0}},
        {"no gravity", 1, {0, 1e-16, 0}, {-1, 0, 0}, kPi / 4, 0, {0, 0, 0}},
        {"no north", 1, {0, -9.81, 0}, {0, 0, 0}, kPi / 4, 0, {0, 0, 0}},
    };
    CTestAppFacade app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGlobalSettings g(nullptr);
        g.m_bSolar = c.solar;
        g.m_gravity = c.gravity;
        g.m_north = c.north;
        g.m_dSunElevation = c.elevation;
        g.m_dSunAzimuth = c.azimuth;
        // The fields set above don't move the sun by themselves; GetSolarDirection answers what
        // this call worked out last.
        g.UpdateSolarDirection();
        ExpectPoint(g.GetSolarDirection(), c.expected);
    }
    // Straight up means exactly up, not up plus a rounding error of the bearing.
    CGlobalSettings g(nullptr);
    g.m_bSolar = 1;
    // In doubles the cosine of kPi / 2 is about 6.1e-17, not 0, and would leave traces in x and z.
    // ExpectPoint would overlook them, so this case is compared exactly.
    g.m_dSunElevation = kPi / 2;
    g.m_dSunAzimuth = 0.7;
    g.UpdateSolarDirection();
    EXPECT_EQ(g.GetSolarDirection(), (TPoint3d{0, 1, 0}));
}

TEST(GlobalSettingsArchive, CurrentSchemaRoundTrips)
{
    // The level is 0.0015 here because loading puts that value in. With the 0.05 that GlobalRecord
    // writes by default, the stored bytes would differ from those read.
    const auto loaded = ReadAs<CGlobalSettings>(GlobalRecord(13, 0.0015));
    ASSERT_TRUE(loaded);
    ExpectLoadedRecord(*loaded, 13);
    EXPECT_BYTES(StoreObject(*loaded), GlobalRecord(13, 0.0015));

    // A new project's density curve comes back point for point, and so does the document.
    CTestAppFacade app;
    CGlobalSettings fresh(nullptr);
    CPathDocument doc;
    // The settings stored here have no document. The one found after loading is the document
    // passed to the read, so the pointer is not part of the record.
    const auto again = ReadAs<CGlobalSettings>(StoreObject(fresh), &doc);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetDocument(), &doc);
    EXPECT_TRUE(again->m_density.Compare(fresh.m_density));
    EXPECT_TRUE(again->m_viscosity.Compare(fresh.m_viscosity));
    EXPECT_EQ(again->m_dRefPressure, fresh.m_dRefPressure);
}

TEST(GlobalSettingsArchive, EveryOlderSchemaLoadsWithTheValuesItLacks)
{
    // The loop runs up to kSchema, so a raised schema is tested at once. It needs its block in
    // GlobalRecord and its values in ExpectLoadedRecord, or the new record comes out too short.
    for (unsigned schema = 0; schema <= CGlobalSettings::kSchema; ++schema) {
        const auto loaded = ReadAs<CGlobalSettings>(GlobalRecord(schema));
        ASSERT_TRUE(loaded) << schema;
        ExpectLoadedRecord(*loaded, schema);
    }
}

TEST(GlobalSettingsArchive, LoadingIntoSettingsInUseLeavesNothingOfThemBehind)
{
    // An undo step reads into the document's own object: its curves must not survive a file
    // that stores constants.
    CTestAppFacade app;
    CGlobalSettings g(nullptr);
    // Makes sure there is a curve to lose; without one the check at the end would prove nothing.
    ASSERT_TRUE(g.m_density.IsFunction());
    LoadBytes(GlobalRecord(6), [&](CArchive& ar) {
        // Reading an object normally takes the class tag and sets the schema before Serialize
        // runs. Here the object already exists, so both steps are done by hand and in that order.
        // Schema 6 is the newest without stored properties, so no property record in the file
        // could overwrite the old curves.
        ar.ReadClass(RUNTIME_CLASS(CGlobalSettings), nullptr);
        CArchive::SchemaScope scope(ar, 6);
        g.Serialize(ar);
    });
    ExpectLoadedRecord(g, 6);
    EXPECT_EQ(g.m_density.GetCurve(), nullptr);
}

TEST(GlobalSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    QByteArray unknownCurve = GlobalRecord(13);
    // The viscosity's curve slot (after its mode byte and constant) names a class nobody knows.
    const qsizetype viscosityCurve = unknownCurve.size() - (2 + 8 + 1 + 4 + 8 * 6 + 4 + 4 + 8 + 8) - 2;
    // The offset is counted from the end. Density takes 1 + 8 + 2 = 11 bytes; the sun, north and
    // later fields take 4 + 48 + 4 + 4 + 8 + 8 = 76. With the slot's own 2 bytes it starts 89
    // before the end. Two zero bytes there are the tag of a null curve. A field added to the end
    // of the record has to be added to this sum.
    ASSERT_EQ(unknownCurve.mid(viscosityCurve, 2), QByteArray(2, '\0'));
    unknownCurve.replace(viscosityCurve, 2, Bytes().newClass(0, "CNoSuchCurve").bytes());
    // GlobalRecord has no block for schema 14, so its fields are those of 13 and just the number
    // in the tag is too new. chopped(8) removes exactly the last real, the time scale.
    const TDamagedInput cases[] = {
        {"newer schema", GlobalRecord(14), CArchiveException::badSchema},
        {"unknown curve class", unknownCurve, CArchiveException::badClass},
        {"another class", Bytes().newClass(1, "CReportFileSettings"), CArchiveException::badClass},
        {"schema 13 without the time scale", GlobalRecord(13).chopped(8), CArchiveException::endOfFile},
        {"only the tag", Bytes().newClass(13, "CGlobalSettings"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CGlobalSettings>);
    ExpectEveryCutEndsEarly(GlobalRecord(13), ReadAndDrop<CGlobalSettings>);
}

namespace {

// Names properties by their ids, knows the enumerations of the settings and the two curve tables.
class CIdCatalogue final : public IReportElementInfoProvider
{
public:
    void GetReportTitle(QString& title) const override { title.clear(); }
    bool GetSectionTitle(int32_t id, QString& title) const override { return Name(id, title); }
    bool GetGroupTitle(int32_t id, QString& title) const override { return Name(id, title); }
    bool GetPropertyInfo(int32_t id, QString& name, int32_t& valueType, int32_t& quantity,
                         int32_t& enumKind) const override
    {
        // No quantity means no unit to convert to. The five ids are the choices that the traces
        // show as "#n": flow regime, medium, radiation model, run kind and turbulence model.
        quantity = -1;
        enumKind = (id == 114 || id == 138 || id == 152 || id == 161 || id == 169) ? 1 : -1;
        valueType = kReportValueDouble;
        return Name(id, name);
    }
    bool GetEnumText(int32_t, int32_t value, QString& text) const override
    {
        text = "#" + QString::number(value);
        return true;
    }
    bool GetTableInfo(int32_t id, QString& title, int32_t& columnCount) const override
    {
        // The two curve tables are the only ones known here; another id is answered with false.
        if (id != CGlobalSettings::kTableViscosity && id != CGlobalSettings::kTableDensity)
            return false;
        columnCount = 2;
        return Name(id, title);
    }
    bool GetColumnInfo(int32_t, int32_t, QString&, int32_t&, int32_t& quantity, int32_t& enumKind) const override
    {
        quantity = enumKind = -1;
        return true;
    }

private:
    static bool Name(int32_t id, QString& text)
    {
        text = QString::number(id);
        return true;
    }
};

// Writes every call down as text: "[15 ", "154=300 ", "] "; a curve table as "table352 ".
class CRecordingReportWriter : public CReportWriter
{
public:
    // The members are constructed before this body runs, so the catalogue and the units can be
    // handed over here, and a new writer takes calls at once.
    CRecordingReportWriter() { BeginReport(m_catalogue, m_units); }

    void WriteRaw(const QString&) override {}
    void OnBeginReport() override {}
    void OnEndReport() override {}
    void OnBeginSection(bool) override {}
    void OnEndSection() override {}
    void OnBeginGroup() override { trace += "[" + GetTitle().toStdString() + " "; }
    void OnEndGroup() override { trace += "] "; }
    void OnBeginTable() override { trace += "table" + GetTitle().toStdString() + " "; }
    void OnEndRow() override {}
    void OnEndTable() override {}
    void OnBeginProperty() override { trace += GetTitle().toStdString() + "="; }
    void OnString(bool, const QString& value) override { trace += value.toStdString() + " "; }
    void OnBool(bool, bool value) override { trace += value ? "yes " : "no "; }
    void OnText(bool, const QString& value) override { trace += value.toStdString() + " "; }
    void OnInt(bool, int32_t value) override { trace += std::to_string(value) + " "; }
    void OnDouble(bool inTable, double value) override
    {
        // Table cells are left out: a new project's density curve has 101 points, and the traces
        // just need to show that its table was written.
        if (!inTable)
            trace += Number(value) + " ";
    }
    void OnVector(bool, double x, double y, double z, bool) override
    {
        trace += "(" + Number(x) + "," + Number(y) + "," + Number(z) + ") ";
    }

    // Ten significant digits keep rounding noise out of the text, so a product such as 0.1 x 4
    // reads 0.4.
    static std::string Number(double value) { return QString::number(value, 'g', 10).toStdString(); }

    std::string trace;

private:
    CIdCatalogue m_catalogue;
    CUnitsTable m_units; // only "Dimensionless": nothing is converted
};

// A package of a 4 x 2 x 3 room.
class CRoomPackage : public CGroupObj
{
public:
    TPoint3d GetSize() const override { return {4, 2, 3}; }
};

class CPackageDocument : public CObject, public CDocFacade
{
public:
    // m_package is ready by the time this body runs, and its reference keeps the package alive as
    // long as the document.
    CPackageDocument() { SetPackageRoot(m_package.Get()); }

private:
    fx::RefPtr<CGroupObj> m_package = fx::MakeRef<CRoomPackage>();
};

} // namespace

TEST(GlobalSettings, ReportSections)
{
    CTestAppFacade app;
    CPackageDocument doc;
    CGlobalSettings g(&doc);
    g.m_dRefTemperature = 300;
    g.m_dRefPressure = 90000;
    g.m_gravity = {0, -9.81, 0};
    g.m_nMediumKind = CGlobalSettings::kMediumGas;
    g.m_dRelativeHumidity = 40;
    g.m_bFlow = 1;
    g.m_bTurbulent = 1;
    g.m_nTurbulenceModel = CGlobalSettings::kTurbAlgebraic;
    g.m_bHeatTransfer = 1;
    g.m_bRadiation = 1;
    g.m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
    g.m_dInteriorPatchSize = 0.1;
    g.m_dEnclosurePatchSize = 0.25;
    g.m_dMinComponentSize = 0.02;

    struct Case
    {
        const char* what;
        std::function<void(CGlobalSettings&)> change;
        int32_t section;
        const char* expected;
    };
    // Sections 0 to 3 are environment, medium, flow and heat; -1 writes the four in that order and
    // 5 writes nothing. What a group lists depends on the settings: without flow it ends after
    // 107, and a laminar flow ends after 114. Each turbulence model adds its own constants after
    // the Prandtl number, 150.
    const Case cases[] = {
        {"environment", nullptr, 0, "[15 154=300 153=90000 116=(0,-9.81,0) ] "},
        {"environment from an altitude", [](CGlobalSettings& s) { s.m_bPressureFromAltitude = 1; s.m_dAltitude = 1500; },
         0, "[15 154=300 153=90000 246=1500 116=(0,-9.81,0) ] "},
        {"a gas", nullptr, 1, "[32 138=#0 139=28.96 118=1007 94=78.6 95=3.711 140=no 155=40 ] "},
        {"a liquid with a density curve",
         [](CGlobalSettings& s) {
             // The density is left alone, so it is still the curve from the constructor and
             // appears as table352 instead of a number. The heat capacity has the id 118 here too,
             // but the value is the liquid's.
             s.m_nMediumKind = CGlobalSettings::kMediumLiquid;
             s.m_viscosity.SetValue(0.002);
             s.m_dFluidConductivity = 0.5;
             s.m_dLiquidHeatCapacity = 4000;
         },
         1, "[32 138=#1 102=0.002 162=0.5 table352 118=4000 ] "},
        {"water", [](CGlobalSettings& s) { s.m_nMediumKind = CGlobalSettings::kMediumWater; }, 1, "[32 138=#2 ] "},
        {"algebraic turbulence", nullptr, 2, "[24 107=yes 114=#1 169=#0 150=0.9 167=0.0015 98=0.18 ] "},
        {"differential turbulence", [](CGlobalSettings& s) { s.m_nTurbulenceModel = CGlobalSettings::kTurbDifferential; },
         2, "[24 107=yes 114=#1 169=#1 150=0.9 168=0.01 ] "},
        {"eddy viscosity", [](CGlobalSettings& s) { s.m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions; },
         2, "[24 107=yes 114=#1 169=#3 150=0.9 167=0.0015 170=0.3 ] "},
        {"Spalart-Allmaras",
         [](CGlobalSettings& s) { s.m_nTurbulenceModel = CGlobalSettings::kTurbSpalartAllmarasNoWallFunctions; }, 2,
         "[24 107=yes 114=#1 169=#4 150=0.9 ] "},
        {"laminar", [](CGlobalSettings& s) { s.m_bTurbulent = 0; }, 2, "[24 107=yes 114=#0 ] "},
        {"no flow", [](CGlobalSettings& s) { s.m_bFlow = 0; }, 2, "[24 107=no ] "},
        // The patch sizes are fractions of the room's largest side, 4 m.
        {"advanced radiation", nullptr, 3, "[31 108=yes 109=yes 152=#1 136=0.4 135=1 210=2 110=no ] "},
        {"fast radiation", [](CGlobalSettings& s) { s.m_nRadiationModel = CGlobalSettings::kRadiationFast; }, 3,
         "[31 108=yes 109=yes 152=#0 110=no ] "},
        {"no radiation, the sun on", [](CGlobalSettings& s) { s.m_bRadiation = 0; s.m_bSolar = 1; }, 3,
         "[31 108=yes 109=no 110=yes ] "},
        {"no heat transfer", [](CGlobalSettings& s) { s.m_bHeatTransfer = 0; }, 3, "[31 108=no ] "},
        {"all four groups", nullptr, -1,
         "[15 154=300 153=90000 116=(0,-9.81,0) ] [32 138=#0 139=28.96 118=1007 94=78.6 95=3.711 140=no 155=40 ] "
         "[24 107=yes 114=#1 169=#0 150=0.9 167=0.0015 98=0.18 ] "
         "[31 108=yes 109=yes 152=#1 136=0.4 135=1 210=2 110=no ] "},
        {"an unknown section", nullptr, 5, ""},
    };
    for (const Case& c : cases) {
        CGlobalSettings settings(&doc);
        // Copies g by storing it and reading it back, so a row's change can't reach the next row.
        // The class tag has to be read first, as Serialize starts behind it.
        LoadBytes(StoreObject(g), [&](CArchive& ar) {
            ar.ReadClass(RUNTIME_CLASS(CGlobalSettings), nullptr);
            CArchive::SchemaScope scope(ar, CGlobalSettings::kSchema);
            settings.Serialize(ar);
        });
        if (c.change)
            c.change(settings);
        CRecordingReportWriter writer;
        settings.WriteReport(&writer, &doc, c.section, nullptr);
        EXPECT_EQ(writer.trace, c.expected) << c.what;
    }
}

TEST(GlobalSettings, ReportOfTheRunKindAndWithoutAWriterOrDocument)
{
    CTestAppFacade app;
    CPackageDocument doc;
    const CGlobalSettings g(&doc);
    CSolverSettings solver(&doc);
    solver.m_nRunKind = CSolverSettings::kRunTransient;
    CRecordingReportWriter writer;
    // The run kind goes only into an open element, and only with solver settings.
    g.WriteReport(&writer, &doc, 4, &solver);
    // -1 stands for the four groups and doesn't include the run kind, which has to be asked for as
    // section 4.
    g.WriteReport(&writer, &doc, -1, nullptr);
    EXPECT_EQ(writer.trace.find("161"), std::string::npos);
    // Section 4 opens no group of its own, so the test opens one. The trace is emptied after that,
    // because the opening bracket has been recorded too.
    writer.BeginGroup(38);
    writer.trace.clear();
    g.WriteReport(&writer, &doc, 4, nullptr);
    EXPECT_EQ(writer.trace, "");
    g.WriteReport(&writer, &doc, 4, &solver);
    EXPECT_EQ(writer.trace, "161=#1 ");
    writer.EndGroup();

    // Nothing without a writer or a document; without a package the extent is 1 m.
    writer.trace.clear();
    // Either argument may be null; the call then returns without writing, and the trace stays
    // empty.
    g.WriteReport(nullptr, &doc, -1, nullptr);
    g.WriteReport(&writer, nullptr, -1, nullptr);
    EXPECT_EQ(writer.trace, "");
    CPathDocument bare;
    CGlobalSettings advanced(&bare);
    advanced.m_bHeatTransfer = 1;
    advanced.m_bRadiation = 1;
    advanced.m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
    advanced.WriteReport(&writer, &bare, 3, nullptr);
    // With an extent of 1 the default fractions 0.1 and 0.3 come out unchanged, where the 4 m room
    // turned 0.1 into 0.4.
    EXPECT_EQ(writer.trace, "[31 108=yes 109=yes 152=#1 136=0.1 135=0.3 210=1 110=no ] ");
}
