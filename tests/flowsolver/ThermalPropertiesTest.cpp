// Properties that follow the temperatures: a solid's conductivity table and heat sources whose
// power follows a table over a temperature or Joule's law, read from the elements file and
// taken again as the field settles, against closed forms on a slab; and the records the solver
// refuses before it iterates.
#include "FlowCases.h"

#include "flowsolver/HeatField.h"
#include "flowsolver/io/SolverInput.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace thermal_properties {

namespace {

// A 0.12 m slab along x over 25 cells, 0.1 m square, its x faces held at 300 K and its other
// faces adiabatic; one solid fills it.
constexpr int kCells = 25;
constexpr double kLength = 0.12, kSide = 0.1, kWallT = 300.0;

TSolverInput Slab(double conductivity, double hotFace)
{
    TSolverInput input;
    input.lines = {UniformLines(kCells, kLength), UniformLines(1, kSide), UniformLines(1, kSide)};
    input.task.values["T_level"] = "300";
    TSolidRecord solid;
    solid.cells.first = {1, 1, 1};
    solid.cells.last = {kCells, 1, 1};
    solid.path = "/Slab";
    solid.conductivity = {conductivity, conductivity, conductivity};
    input.solids.push_back(solid);
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side) {
            TBoundaryPatch patch;
            patch.axis = a;
            patch.side = side;
            patch.cells.last = {kCells, 1, 1};
            patch.kind = a == 0 ? TBoundaryPatch::Held : TBoundaryPatch::Flux;
            patch.temperature = a == 0 && side == 0 ? hotFace : kWallT;
            input.boundary.push_back(patch);
        }
    return input;
}

// Solves to the precision with the properties taken again each time the field balances, as a
// steady conduction run does; false when that does not settle.
bool SolveSettled(CHeatField& field, double precision, int& iterations)
{
    field.BeginSolve();
    for (iterations = 1; iterations <= 2000; ++iterations) {
        if (field.Iterate() >= precision)
            continue;
        field.UpdateProperties(0.0);
        field.BeginSolve();
        if (field.Residual() < precision && field.PropertiesSettled(precision))
            return true;
    }
    return false;
}

double MeanTemperature(const CHeatField& field)
{
    double sum = 0.0;
    for (double t : field.Temperatures())
        sum += t;
    return sum / static_cast<double>(field.CellCount());
}

} // namespace

// k = k0 (1 + beta (T - T0)) between faces held at 500 and 300 K: Kirchhoff's transform
// U = k0 ((T - T0) + beta (T - T0)^2 / 2) is linear across the slab, so the profile bows 24 K
// above the straight line the constant conductivity gives.
TEST(ConductivityTable, ASlabWhoseConductivityRisesWithTemperatureFollowsKirchhoffsProfile)
{
    constexpr double k0 = 10.0, beta = 0.01, hot = 500.0;
    TSolverInput input = Slab(k0, hot);
    input.solids[0].conductivityCurve.x = {300.0, 500.0};
    input.solids[0].conductivityCurve.y = {k0, k0 * (1.0 + beta * 200.0)};
    CHeatField field(input);
    int iterations = 0;
    ASSERT_TRUE(SolveSettled(field, 1e-6, iterations));
    auto kirchhoff = [&](double t) { return k0 * ((t - kWallT) + 0.5 * beta * (t - kWallT) * (t - kWallT)); };
    double worst = 0.0;
    for (int i = 0; i < kCells; ++i) {
        const double x = field.CellCentre(0, i);
        const double u = kirchhoff(hot) * (1.0 - x / kLength);
        const double exact = kWallT + (std::sqrt(1.0 + 2.0 * beta * u / k0) - 1.0) / beta;
        worst = std::max(worst, std::fabs(field.Temperatures()[i] - exact));
    }
    std::printf("k(T) slab: largest deviation from Kirchhoff's profile %.4f K of 200 K, %d iterations\n", worst,
                iterations);
    EXPECT_LT(worst, 0.002 * (hot - kWallT));
    // The heat through the slab is k0 times U's gradient.
    EXPECT_NEAR(field.WallHeatFlow(), 0.0, 1e-6 * kirchhoff(hot) / kLength * kSide * kSide);
}

// A source spread through the slab whose power follows a law of a temperature: with both faces
// at T_w, its mean temperature lies P L / (12 k A) above them and its centre's P L / (8 k A), so
// the power settles where the law and the conduction meet. (The damper must be below 2 / (1 + g)
// for a loop gain g = -dP/dT dT/dP: 0.9 oscillates for ever at the centre's g of 1.5.)
struct TSourceCase
{
    const char* what;
    THeatPowerLaw law;
    double damper;
    double power;       // W at the fixed point
    double temperature; // K at the fixed point: the slab's mean, or its centre's with a probe
    bool atCentre;
};

class TemperatureDependentSource : public ::testing::TestWithParam<TSourceCase>
{
};

TEST_P(TemperatureDependentSource, SettlesAtTheFixedPointOfItsLawAndTheConduction)
{
    const TSourceCase& c = GetParam();
    // k A / L = 1 / 12 W/K: a watt raises the mean by 1 K and the centre by 1.5 K.
    TSolverInput input = Slab(kLength / (12.0 * kSide * kSide), kWallT);
    input.task.values["Damper HSRC"] = std::to_string(c.damper);
    input.probes.push_back({"/Centre", {0.5 * kLength, 0.5 * kSide, 0.5 * kSide}});
    THeatSource source;
    source.cells.first = {1, 1, 1};
    source.cells.last = {kCells, 1, 1};
    source.path = "/Heater";
    source.power = c.law.initialPower;
    source.law = 0;
    input.sources.push_back(source);
    input.powerLaws.push_back(c.law);
    CHeatField field(input);
    int iterations = 0;
    ASSERT_TRUE(SolveSettled(field, 1e-6, iterations));
    const double t = c.atCentre ? field.TemperatureAt({0.5 * kLength, 0.5 * kSide, 0.5 * kSide}) : MeanTemperature(field);
    std::printf("%s: %.4f W at %.4f K (fixed point %.4f W at %.4f K), %d iterations\n", c.what, field.SourcePower(),
                t, c.power, c.temperature, iterations);
    EXPECT_NEAR(field.SourcePower(), c.power, 0.005 * c.power);
    EXPECT_NEAR(t, c.temperature, 0.005 * (c.temperature - kWallT));
    EXPECT_NEAR(field.WallHeatFlow(), field.SourcePower(), 1e-4 * c.power);
}

THeatPowerLaw OwnTemperatureLaw()
{
    // 100 W at 300 K falling to 0 at 400 K, over T1 - 0 K: P = 400 - T.
    THeatPowerLaw law;
    law.kind = THeatPowerLaw::OverTemperatureToConstant;
    law.initialPower = 100.0;
    law.table.x = {300.0, 400.0};
    law.table.y = {100.0, 0.0};
    return law;
}

THeatPowerLaw CentreProbeLaw()
{
    // Over the centre's rise above 300 K: P = 100 - dT, dT = 1.5 P.
    THeatPowerLaw law = OwnTemperatureLaw();
    law.table.x = {0.0, 100.0};
    law.constantT2 = 300.0;
    law.probe1 = 0;
    return law;
}

THeatPowerLaw CopperJoule()
{
    // 40 W at 300 K through 0.1 m of a 0.12 m x 0.1 m section, rising 0.5 % per kelvin: the
    // rise dT = 40 (1 + 0.005 dT) gives 50 K and 50 W.
    THeatPowerLaw law;
    law.kind = THeatPowerLaw::Joule;
    law.current = 1000.0;
    law.currentAxis = 1;
    law.size = {kLength, kSide, kSide};
    law.resistivity = 40.0 / (1000.0 * 1000.0) * (kLength * kSide) / kSide;
    law.coefficient = 0.005;
    law.referenceTemperature = 300.0;
    law.lowestTemperature = 100.0;
    law.highestTemperature = 1350.0;
    return law;
}

INSTANTIATE_TEST_SUITE_P(
    Laws, TemperatureDependentSource,
    ::testing::Values(TSourceCase{"own temperature, damper 0.9", OwnTemperatureLaw(), 0.9, 50.0, 350.0, false},
                      TSourceCase{"own temperature, damper 0.3", OwnTemperatureLaw(), 0.3, 50.0, 350.0, false},
                      TSourceCase{"the centre probe's rise, damper 0.5", CentreProbeLaw(), 0.5, 40.0, 360.0, true},
                      TSourceCase{"Joule heating", CopperJoule(), 0.9, 50.0, 350.0, false}),
    [](const ::testing::TestParamInfo<TSourceCase>& info) {
        // The case's words as one identifier.
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            } else {
                upper = *c == ' ';
            }
        return name;
    });

namespace {

// Two solids with a conductivity table, a heat source over a probe's temperature to a constant,
// one by Joule's law and one of constant power, and the probe.
const char* const kRecords = R"(# Elements File
BEGINGB
       1               Number of Grid Block
#
#-001-------------------------
#
SOLID
-1
/Board
1
       0       4       iBeg, iEnd
       0       1       jBeg, jEnd
       0       1       kBeg, kEnd
       0               type_SOLID
  2.000000000E+01      lam_SOLID_X
  1.000000000E+01      lam_SOLID_Y
  2.000000000E+01      lam_SOLID_Z
       T               SBL.useTable
       2               SBL.lam.numPoints
  3.000000000E+02      #0: SBL.lam.Temperature
  2.000000000E+01      #0: SBL.lam.Value
  4.000000000E+02      #1: SBL.lam.Temperature
  4.000000000E+01      #1: SBL.lam.Value
#
#-002-------------------------
#
HSRC
-1
/Chip
2
       1       3       iBeg, iEnd
       0       1       jBeg, jEnd
       0       1       kBeg, kEnd
       3               Type_HSRC
  5.000000000E+00      Const_Power
  2.931500000E+02      Const_C
       0               Probe_1
      -1               Probe_2
       2               HSRC.power.numPoints
  0.000000000E+00      #0: HSRC.power.temperature
  5.000000000E+00      #0: HSRC.power.value
  5.000000000E+01      #1: HSRC.power.temperature
  1.000000000E+00      #1: HSRC.power.value
#
#-003-------------------------
#
HSRC
-1
/Trace
3
       0       4       iBeg, iEnd
       0       1       jBeg, jEnd
       0       1       kBeg, kEnd
       6               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  2.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-004-------------------------
#
HSRC
-1
/Steady
4
       0       1       iBeg, iEnd
       0       1       jBeg, jEnd
       0       1       kBeg, kEnd
       1               Type_HSRC
  7.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
ENDGB
       1               Number of PROBEs
#
#-000-------------------------
#
PROBE
/Probe
0
  5.000000000E-01      X-coord
  5.000000000E-02      Y-coord
  5.000000000E-02      Z-coord
)";

bool Read(const std::string& records, TSolverInput& input, std::string& error)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fx-thermal-laws-" + std::to_string(getpid()) + ".dat");
    std::ofstream(file) << records;
    input.lines = {UniformLines(4, 1.0), UniformLines(1, 0.1), UniformLines(1, 0.1)};
    const bool read = ReadElementsFile(file.string(), input, error);
    std::filesystem::remove(file);
    return read;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(ThermalPropertiesInput, ReadsConductivityTablesAndPowerLaws)
{
    TSolverInput input;
    std::string error;
    ASSERT_TRUE(Read(kRecords, input, error)) << error;
    ASSERT_EQ(input.solids.size(), 1u);
    EXPECT_EQ(input.solids[0].conductivityCurve.x, (std::vector<double>{300.0, 400.0}));
    EXPECT_EQ(input.solids[0].conductivityCurve.At(350.0), 30.0);
    ASSERT_EQ(input.powerLaws.size(), 2u);
    const THeatPowerLaw& chip = input.powerLaws[0];
    EXPECT_EQ(chip.kind, THeatPowerLaw::OverTemperatureToConstant);
    EXPECT_EQ(chip.probe1, 0);
    EXPECT_EQ(chip.constantT2, 293.15);
    EXPECT_EQ(chip.table.At(25.0), 3.0);
    const THeatPowerLaw& trace = input.powerLaws[1];
    EXPECT_EQ(trace.kind, THeatPowerLaw::Joule);
    EXPECT_EQ(trace.currentAxis, 0);
    EXPECT_EQ(trace.size, (std::array<double, 3>{1.0, 0.1, 0.1}));
    ASSERT_EQ(input.sources.size(), 3u);
    EXPECT_EQ(input.sources[0].law, 0);
    EXPECT_EQ(input.sources[1].law, 1);
    EXPECT_EQ(input.sources[2].law, -1) << "a constant power follows no law";

    // At the level of 293.15 K the probe's source gives its table's first 5 W, the trace its
    // reference resistance's I^2 rho L / A.
    CHeatField field(input);
    EXPECT_NEAR(field.SourcePower(), 5.0 + 7.0 + 4.0 * 1.68e-8 * 1.0 / 0.01, 1e-12);
}

TEST(ThermalPropertiesInput, RefusesLawsItCannotFollow)
{
    const struct
    {
        const char* what;
        std::string records;
        std::string task;
        const char* expected;
    } cases[] = {
        {"a conductivity table without points",
         Replaced(kRecords, "       2               SBL.lam.numPoints", "       0               SBL.lam.numPoints"), "",
         "the table SBL.lam of /Board has no points"},
        {"a conductivity table out of order",
         Replaced(kRecords, "  4.000000000E+02      #1: SBL.lam.Temperature", "  2.000000000E+02      #1: SBL.lam.Temperature"),
         "", "the table SBL.lam of /Board is not in ascending Temperature at point 1"},
        {"a power table lacking a point",
         Replaced(kRecords, "  1.000000000E+00      #1: HSRC.power.value\n", ""), "",
         "the table HSRC.power of /Chip lacks point 1"},
        {"a power type of no meaning", Replaced(kRecords, "       3               Type_HSRC", "       2               Type_HSRC"),
         "", "the heat source /Chip has the power type 2"},
        {"a probe the model does not have", Replaced(kRecords, "       0               Probe_1", "       3               Probe_1"),
         "", "the heat source /Chip's power follows the temperature of probe 4, and the model has 1 monitor probes"},
        {"a difference to a second probe it does not name",
         Replaced(kRecords, "       3               Type_HSRC", "       4               Type_HSRC"), "",
         "the heat source /Chip's power follows the temperature difference to a second probe, and it names none"},
        {"a current along no axis", Replaced(kRecords, "       1               CurrDir", "       5               CurrDir"),
         "", "the heat source /Trace heats by Joule's law with the current direction 5"},
        {"Joule heating in a plane",
         Replaced(kRecords, "       0       4       iBeg, iEnd\n       0       1       jBeg, jEnd\n       0       1       "
                            "kBeg, kEnd\n       6",
                  "       0       4       iBeg, iEnd\n       1       1       jBeg, jEnd\n       0       1       "
                  "kBeg, kEnd\n       6"),
         "", "the heat source /Trace heats by Joule's law but has no volume for the current to pass through (it is "
             "flat along y)"},
        {"a negative resistivity",
         Replaced(kRecords, "  1.680000000E-08      Resistivity", " -1.680000000E-08      Resistivity"), "",
         "the heat source /Trace heats by Joule's law with a negative resistivity"},
        {"no under-relaxation", kRecords, "0", "Damper HSRC is 0.000000, outside 0 (excluded) to 1"},
        {"more than full relaxation", kRecords, "1.5", "Damper HSRC is 1.500000, outside 0 (excluded) to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSolverInput input;
        if (!c.task.empty())
            input.task.values["Damper HSRC"] = c.task;
        std::string error;
        EXPECT_FALSE(Read(c.records, input, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace thermal_properties
