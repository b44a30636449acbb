// Flow elements in a straight duct with frictionless sides, built from the records the elements
// file holds: a perforated tile, a vent and a fan with a curve against a resistance, each checked
// against its law, a fan's swirl and a duct's slanted inflow; and the records the solver refuses
// before it iterates.
#include "ElementModel.h"
#include "ElementRecords.h"
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace duct_elements {

constexpr double kDensity = 1.2;
constexpr double kViscosity = 1.8e-5;
constexpr int kCells = 24;          // along the duct
constexpr double kLength = 0.6;     // m
constexpr double kSide = 0.1;       // m: the square section's side
constexpr double kArea = kSide * kSide;

using TValues = std::map<std::string, double>;

// A plane record across the duct (normal x) on grid line `line`, over the whole section of
// kAcross x kAcross cells.
int kAcross = 2;
TFlowRecord Across(const std::string& keyword, const std::string& path, int line, TValues values)
{
    return FlowRecord(keyword, path, 0, line, {1, 1, 1}, {1, kAcross, kAcross}, std::move(values));
}

// The duct: 24 x n x n cells with symmetry on its four long sides and the given records.
TSolverInput Duct(std::vector<TFlowRecord> records, int across = 2)
{
    TSolverInput input;
    input.lines = {UniformLines(kCells, kLength), UniformLines(across, kSide), UniformLines(across, kSide)};
    for (int axis : {1, 2})
        for (int line : {0, 2}) {
            TFlowRecord side;
            side.keyword = "SYMM";
            side.path = "/Duct/side";
            side.normal = axis;
            side.normalLine = line == 0 ? 0 : across;
            side.cells.first = {1, 1, 1};
            side.cells.last = {kCells, across, across};
            input.flowRecords.push_back(side);
        }
    for (TFlowRecord& record : records)
        input.flowRecords.push_back(std::move(record));
    return input;
}

TFlowRecord InletDuct(double velocity)
{
    return Across("FAN", "/Duct/Inlet", 0,
                  {{"UseVelocity", 1}, {"Velocity", velocity}, {"FlowDir_Norm", 1}, {"FAN.FlowRate.numPoints", 1}});
}

TFlowRecord Opening(const std::string& path, int line, double gauge = 0.0)
{
    return Across("OPEN", path, line, {{"#0: EOP.GaugePressure.P", gauge}});
}

struct TElementRun : TElementModel
{
    std::unique_ptr<CFlowSolver> solver;
    std::vector<double> massResiduals;
    bool converged = false;

    double Pressure(int cell) const { return solver->Fields().pressure[grid->CellShape().Index(cell, 0, 0)]; }
};

// Builds the model as the Solver program does and iterates until the residuals and the fans settle.
void RunDuct(TElementRun& run, const TSolverInput& input, int maxIterations = 2000)
{
    std::string error;
    ASSERT_TRUE(run.Build(input, error)) << error;
    const TFluid fluid{kDensity, kViscosity};
    run.solver = run.FlowSolver(fluid);
    for (int i = 0; i < maxIterations && !run.converged; ++i) {
        run.elements.Update(run.solver->MutableFields(), fluid);
        const TFlowResiduals r = run.solver->Iterate();
        ASSERT_TRUE(r.Finite());
        run.massResiduals.push_back(r.mass);
        run.converged = r.Largest() < 1e-7 && run.elements.Settled(run.solver->Fields(), 1e-7);
    }
}

struct TLawCase
{
    const char* name;
    TValues values; // the PERF record's law lines
    // The law as its record states it: dp (Pa) at the approach velocity (m/s).
    double (*law)(double v);
};

TValues Law(int type, double kappa, double h, double c, double k, std::vector<std::pair<double, double>> table)
{
    TValues values{{"type", type}, {"kappa_PERF", kappa}, {"h_PERF", h}, {"cFlt_PERF", c}, {"kFlt_PERF", k}};
    values["PERF.Velocity.numPoints"] = static_cast<double>(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        values["#" + std::to_string(i) + ": PERF.Velocity.dP"] = table[i].first;
        values["#" + std::to_string(i) + ": PERF.Velocity.V"] = table[i].second;
    }
    return values;
}

const std::vector<TLawCase>& LawCases()
{
    static const std::vector<TLawCase> cases{
        // A library filter's rated point: quadratic through it.
        {"library filter", Law(0, 0.18, 0.001, 0, 0, {{29.890668, 1.524}}),
         [](double v) { return 29.890668 * (v / 1.524) * (v / 1.524); }},
        // A custom filter's curve: quadratic below its first point, linear between, quadratic beyond.
        {"custom filter curve", Law(1, 0.5, 0.001, 0, 0, {{10, 0.5}, {30, 1.0}, {80, 2.0}}),
         [](double v) {
             if (v <= 0.5)
                 return 10 * (v / 0.5) * (v / 0.5);
             if (v <= 1.0)
                 return 10 + 20 * (v - 0.5) / 0.5;
             if (v <= 2.0)
                 return 30 + 50 * (v - 1.0);
             return 80 * (v / 2.0) * (v / 2.0);
         }},
        {"perforated plate", Law(2, 0.25, 0.002, 2000, 1e20, {{0, 0}}),
         [](double v) { return 0.002 * 2000 * kDensity * v * v / 2; }},
        {"grille", Law(3, 0.8, 0.001, 380.9397734, 1e20, {{0, 0}}),
         [](double v) { return 0.001 * 380.9397734 * kDensity * v * v / 2; }},
        {"custom coefficients", Law(4, 0.5, 0.01, 1500, 1e-7, {{0, 0}}),
         [](double v) { return 0.01 * (kViscosity * v / 1e-7 + 1500 * kDensity * v * v / 2); }},
    };
    return cases;
}

TEST(PlanarResistance, TileAcrossADuctDropsThePressureItsLawGivesForEachLaw)
{
    for (const TLawCase& law : LawCases())
        for (double velocity : {0.3, 0.8, 2.5}) {
            SCOPED_TRACE(std::string(law.name) + " at " + std::to_string(velocity) + " m/s");
            TElementRun run;
            RunDuct(run, Duct({InletDuct(velocity), Across("PERF", "/Duct/Tile", kCells / 2, law.values),
                           Opening("/Duct/Outlet", kCells)}));
            ASSERT_TRUE(run.converged);
            const double drop = run.Pressure(kCells / 2 - 1) - run.Pressure(kCells / 2);
            const double expected = law.law(velocity);
            std::printf("%s at %.2f m/s: drop %.6g Pa, law %.6g Pa\n", law.name, velocity, drop, expected);
            EXPECT_NEAR(drop, expected, 0.01 * expected);
            // Upstream of the tile the duct holds the drop; downstream the outlet's pressure.
            EXPECT_NEAR(run.Pressure(0), expected, 0.01 * expected);
            EXPECT_NEAR(run.Pressure(kCells - 1), 0.0, 0.01 * expected);
        }
}

TEST(PlanarResistance, VentLetsAirInFromItsGaugePressureLessItsLoss)
{
    // A perforated vent at the duct's inlet, 50 Pa outside, a duct drawing 1.5 m/s out at the end.
    TValues vent = LawCases()[2].values;
    TValues renamed;
    for (const auto& [key, value] : vent) {
        std::string name = key;
        if (const auto at = name.find("_PERF"); at != std::string::npos && name.rfind("cFlt", 0) && name.rfind("kFlt", 0))
            name.replace(at, 5, "_VENT");
        renamed[name] = value;
    }
    renamed["#0: EVT.GaugePressure.P"] = 50.0;
    TFlowRecord outlet = InletDuct(1.5);
    outlet.path = "/Duct/Extract";
    outlet.normalLine = kCells;
    TElementRun run;
    RunDuct(run, Duct({Across("VENT", "/Duct/Vent", 0, renamed), outlet}));
    ASSERT_TRUE(run.converged);
    const double expected = 50.0 - LawCases()[2].law(1.5);
    EXPECT_NEAR(run.Pressure(0), expected, 0.01 * LawCases()[2].law(1.5));
    EXPECT_NEAR(run.Pressure(kCells - 1), expected, 0.01 * LawCases()[2].law(1.5));
}

TEST(PlanarResistance, ATileInALeakyFloorSharesTheFlowAtOnePressureDrop)
{
    // A raised floor across a 4 x 4 duct leaking 0.2 % of its area (C = 2.8 / r^2 / 0.05 over
    // 0.05 m) and, written after it over one of its cells, a perforated tile rated 24.90889 Pa at
    // 0.4735 m/s. The tile replaces the floor on its face, so both pass the inlet's flow at one
    // pressure drop: dp = h C rho vf^2 / 2 = dp0 (vt / v0)^2 and Af vf + At vt = Q.
    constexpr int across = 4;
    const double r = 0.002, h = 0.05, c = 2.8 / (r * r) / h, dp0 = 24.90889, v0 = 0.4735, inflow = 0.03;
    const TFlowRecord floor = FlowRecord("PERF", "/Room/Floor", 0, kCells / 2, {1, 1, 1}, {1, across, across},
                                         Law(4, r, h, c, 1e20, {{0, 0}}));
    const TFlowRecord tile = FlowRecord("PERF", "/Room/Tile", 0, kCells / 2, {1, 2, 3}, {1, 2, 3},
                                        Law(1, 0.249, h, 0, 0, {{dp0, v0}}));
    TFlowRecord inlet = FlowRecord("FAN", "/Duct/Inlet", 0, 0, {1, 1, 1}, {1, across, across},
                                   {{"UseVelocity", 1}, {"Velocity", inflow}, {"FlowDir_Norm", 1},
                                    {"FAN.FlowRate.numPoints", 1}});
    TFlowRecord outlet = FlowRecord("OPEN", "/Duct/Outlet", 0, kCells, {1, 1, 1}, {1, across, across},
                                    {{"#0: EOP.GaugePressure.P", 0.0}});
    TElementRun run;
    RunDuct(run, Duct({inlet, floor, tile, outlet}, across));
    ASSERT_TRUE(run.converged) << "after " << run.massResiduals.size() << " iterations";

    const double cellArea = kArea / (across * across);
    const double floorArea = kArea - cellArea, tileArea = cellArea;
    // Q = sqrt(dp) (Af / sqrt(h C rho / 2) + At v0 / sqrt(dp0)).
    const double root = inflow * kArea / (floorArea / std::sqrt(h * c * kDensity / 2) + tileArea * v0 / std::sqrt(dp0));
    const double drop = root * root;
    const double tileFlow = tileArea * v0 * root / std::sqrt(dp0);
    const CPlanarResistance& floorLaw = run.elements.resistances[0];
    const CPlanarResistance& tileLaw = run.elements.resistances[1];
    const TFlowFields& fields = run.solver->Fields();
    std::printf("drop %.6g Pa (floor %.6g, tile %.6g); tile %.6g m3/s (exact %.6g), floor %.6g m3/s; %zu iterations\n",
                drop, floorLaw.PressureDrop(fields), tileLaw.PressureDrop(fields), tileLaw.Flow(fields), tileFlow,
                floorLaw.Flow(fields), run.massResiduals.size());
    EXPECT_NEAR(floorLaw.OpenArea(), floorArea, 1e-12);
    EXPECT_NEAR(tileLaw.Flow(fields), tileFlow, 0.01 * tileFlow);
    EXPECT_NEAR(floorLaw.Flow(fields), inflow * kArea - tileFlow, 0.01 * tileFlow);
    EXPECT_NEAR(floorLaw.PressureDrop(fields), drop, 0.02 * drop);
    EXPECT_NEAR(tileLaw.PressureDrop(fields), drop, 0.02 * drop);
    // The report gives the pressure drop the solver has across each.
    char expected[64];
    std::snprintf(expected, sizeof expected, "pressure drop %.6g Pa across it", tileLaw.PressureDrop(fields));
    const std::vector<std::string> lines = run.elements.Report(fields, 1e-3);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("Resistance /Room/Tile:", 0) == 0; });
    ASSERT_NE(line, lines.end());
    EXPECT_NE(line->find(expected), std::string::npos) << *line;
}

TEST(PlanarResistance, OneCoveredWhollyByALaterOneIsReportedWithoutAnOpenFace)
{
    const TValues law = Law(2, 0.25, 0.002, 2000, 1e20, {{0, 0}});
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(Duct({InletDuct(0.5), Across("PERF", "/Duct/Old", 12, law),
                                  Across("PERF", "/Duct/New", 12, law), Opening("/Duct/Outlet", kCells)}),
                            error))
        << error;
    ASSERT_EQ(model.elements.resistances.size(), 2u);
    EXPECT_EQ(model.elements.resistances[0].OpenArea(), 0.0);
    EXPECT_NEAR(model.elements.resistances[1].OpenArea(), kArea, 1e-12);
    TFlowFields fields;
    fields.Allocate(*model.grid, kViscosity);
    const std::vector<std::string> lines = model.elements.Report(fields, 1e-3);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Resistance /Duct/Old: no open face (solids or later resistances hold all of its faces); no "
                        "air through it"),
              lines.end());
}

// Q = 0.02 (1 - dp / 20) m3/s against dp = 0.01 m x 1000 /m x rho / 2 x v^2 = 6 v^2; the curve's
// points by pressure rising, or by flow rising as the fan-curve editor lists them.
TSolverInput FanAgainstFilter(bool byFlow = false)
{
    TValues curve{{"FailedFan", 0}, {"UseVelocity", 0}, {"FAN.FlowRate.numPoints", 3}, {"FlowDir_Norm", 1}};
    const double points[3][2] = {{0, 0.02}, {10, 0.01}, {20, 0.0}};
    for (int i = 0; i < 3; ++i) {
        const int at = byFlow ? 2 - i : i;
        curve["#" + std::to_string(i) + ": FAN.FlowRate.dP"] = points[at][0];
        curve["#" + std::to_string(i) + ": FAN.FlowRate.Q"] = points[at][1];
    }
    TSolverInput input = Duct({Opening("/Duct/Inlet", 0), Across("FAN", "/Duct/Fan", 6, curve),
                               Across("PERF", "/Duct/Filter", 16, Law(4, 0.5, 0.01, 1000, 1e20, {{0, 0}})),
                               Opening("/Duct/Outlet", kCells)});
    input.task.values["A_dpdt"] = "0.2";
    return input;
}

TEST(FanCurve, AnOperatingPointStoppedShortIsReportedWithItsLastValues)
{
    TElementRun run;
    RunDuct(run, FanAgainstFilter(), 5);
    ASSERT_FALSE(run.converged);
    EXPECT_FALSE(run.elements.Settled(run.solver->Fields(), 1e-3));
    const std::string line = run.elements.Report(run.solver->Fields(), 1e-3).front();
    char flow[32];
    std::snprintf(flow, sizeof flow, "%.6g m3/s", run.elements.fans.front().Flow());
    EXPECT_NE(line.find("Fan /Duct/Fan: operating point not settled: last flow"), std::string::npos) << line;
    EXPECT_NE(line.find(flow), std::string::npos) << line;
}

TEST(FanCurve, OperatingPointAgainstAResistanceWithoutTheMassResidualRising)
{
    for (const bool byFlow : {false, true}) {
        SCOPED_TRACE(byFlow ? "points by flow rising" : "points by pressure rising");
        TElementRun run;
        RunDuct(run, FanAgainstFilter(byFlow));
        ASSERT_TRUE(run.converged);
        // 6 v^2 = 20 (1 - v / 2)  =>  6 v^2 + 10 v - 20 = 0.
        const double v = (-10.0 + std::sqrt(100.0 + 480.0)) / 12.0;
        const double exact = v * kArea;
        const CFan& fan = run.elements.fans.front();
        std::printf("fan: %.6g m3/s (exact %.6g), rise %.6g Pa, %zu iterations\n", fan.Flow(), exact,
                    fan.PressureRise(run.solver->Fields()), run.massResiduals.size());
        EXPECT_NEAR(fan.Flow(), exact, 0.01 * exact);
        EXPECT_NEAR(fan.PressureRise(run.solver->Fields()), 6 * v * v, 0.01 * 6 * v * v);
        for (size_t i = 1; i < run.massResiduals.size(); ++i)
            ASSERT_LE(run.massResiduals[i], run.massResiduals.front()) << "at iteration " << i + 1;
        const std::string line = run.elements.Report(run.solver->Fields(), 1e-3).front();
        EXPECT_EQ(line.find("not settled"), std::string::npos) << line;
    }
}

TEST(FanSwirl, AirLeavesAFanTurningAtItsSwirlAndADuctsInflowAlongItsDirection)
{
    // 20 rad/s about +x in a 6 x 6 section, 1 m/s through the fan; the inlet duct blows at 1 m/s
    // with a direction of (0.8, 0.6, 0): 0.75 m/s across for each m/s along.
    kAcross = 6;
    TFlowRecord inlet = InletDuct(1.0);
    inlet.values["FlowDir_Norm"] = 0.8;
    inlet.values["FlowDir_Y"] = 0.6;
    TElementRun run;
    RunDuct(run,
            Duct({inlet,
                  Across("FAN", "/Duct/Fan", 12,
                         {{"UseVelocity", 1}, {"Velocity", 1.0}, {"FlowDir_Norm", 1}, {"omega", 20.0},
                          {"FAN.FlowRate.numPoints", 1}}),
                  Opening("/Duct/Outlet", kCells)},
                 6));
    kAcross = 2;
    ASSERT_TRUE(run.converged);
    const CBlockGrid& g = *run.grid;
    const TFlowFields& f = run.solver->Fields();
    // v (along y) on the faces of the first cells past the fan at y = 0.05: -omega r_z.
    for (int k : {1, 2, 3, 4}) {
        const double expected = -20.0 * (g.Centre(2, k) - 0.05);
        const double v = f.velocity[1][g.FaceShape(1).Index(12, 3, k)];
        std::printf("swirl at z %.4f: v %.5f m/s, expected %.5f\n", g.Centre(2, k), v, expected);
        EXPECT_NEAR(v, expected, 0.05 * std::fabs(expected));
    }
    // The duct's inflow carries its slant: its velocity across, not what the walls let it keep.
    const TSideFace& inflow = run.boundary->Side(0, 0, {0, 2, 3});
    EXPECT_DOUBLE_EQ(inflow.wallVelocity[1], 0.75);
    EXPECT_DOUBLE_EQ(inflow.wallVelocity[2], 0.0);
}

// A gauge and a fan that reads it, as FernixDC writes them: the gauge's path holds a blank, the
// fan lists it on a line of its own after its gauge count.
constexpr const char* kGaugedFanRecords = R"(# Elements File
BEGINGB
       1               Number of Grid Block
#
#-001-------------------------
#
HOLE
-1
/Room/Blower/Inlet Gauge
3
       1       2       nNorm, iCell
       1       4       jBeg, jEnd
       1       4       kBeg, kEnd
#
#-002-------------------------
#
FAN
-1
/Room/Blower/Fan
4
       1       6       nNorm, iCell
       1       4       jBeg, jEnd
       1       4       kBeg, kEnd
       F               FailedFan
       F               UseVelocity
  0.000000000E+00      Velocity
       2               FAN.FlowRate.numPoints
  0.000000000E+00      #0: FAN.FlowRate.dP
  1.000000000E-02      #0: FAN.FlowRate.Q
  5.000000000E+01      #1: FAN.FlowRate.dP
  0.000000000E+00      #1: FAN.FlowRate.Q
  0.000000000E+00      turbOut_FAN
  5.000000000E-04      turb_FAN
  0.000000000E+00      omega
  1.000000000E+00      FlowDir_Norm
  0.000000000E+00      FlowDir_Y
  0.000000000E+00      FlowDir_Z
       1               FAN.GaugePressure.numPoints
  0.000000000E+00      #0: FAN.GaugePressure.Time
  0.000000000E+00      #0: FAN.GaugePressure.P
       1               FAN.AmbTemperature.numPoints
  0.000000000E+00      #0: FAN.AmbTemperature.Time
  0.000000000E+00      #0: FAN.AmbTemperature.T
       1               nGauges_FAN
 /Room/Blower/Inlet Gauge
ENDGB
)";

TEST(FlowElements, AFanReadsItsIntakePressureAtTheGaugesItsRecordNames)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fx-gauged-fan-" + std::to_string(getpid()) + ".dat");
    std::ofstream(file) << kGaugedFanRecords;
    TSolverInput input;
    input.lines = {UniformLines(10, 0.5), UniformLines(4, 0.1), UniformLines(4, 0.1)};
    std::string error;
    ASSERT_TRUE(ReadElementsFile(file.string(), input, error)) << error;
    std::filesystem::remove(file);
    ASSERT_EQ(input.flowRecords.size(), 2u);
    EXPECT_EQ(input.flowRecords[1].gauges, std::vector<std::string>{"/Room/Blower/Inlet Gauge"});

    TElementModel model;
    ASSERT_TRUE(model.Build(input, error)) << error;
    const CBlockGrid& grid = *model.grid;
    const CFlowElements& elements = model.elements;
    ASSERT_EQ(elements.fans.size(), 1u);
    ASSERT_EQ(elements.fans.front().Spec().gauges.size(), 1u);
    EXPECT_EQ(elements.fans.front().Spec().gauges.front()->Path(), "/Room/Blower/Inlet Gauge");
    // The gauge's plane on line 2 reads -5 Pa on both sides; the fan's own intake cells (x cell
    // 5) 100 Pa, which the gauge replaces; its outlet (x cell 6) 10 Pa.
    TFlowFields fields;
    fields.Allocate(grid, kViscosity);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) {
            for (int i : {1, 2})
                fields.pressure[grid.CellShape().Index(i, j, k)] = -5.0;
            fields.pressure[grid.CellShape().Index(5, j, k)] = 100.0;
            fields.pressure[grid.CellShape().Index(6, j, k)] = 10.0;
        }
    EXPECT_DOUBLE_EQ(elements.gauges.front().MeanPressure(fields), -5.0);
    EXPECT_DOUBLE_EQ(elements.fans.front().PressureRise(fields), 15.0);
}

TEST(FanCurve, ARestartTakesUpTheOperatingPointOfTheFieldsReadBack)
{
    TElementRun first;
    RunDuct(first, FanAgainstFilter());
    ASSERT_TRUE(first.converged);
    TElementRun again;
    std::string error;
    ASSERT_TRUE(again.Build(FanAgainstFilter(), error)) << error;
    again.solver = again.FlowSolver(TFluid{kDensity, kViscosity});
    // As the run does: the fields read back, the held faces' own values, then the fans'.
    again.solver->MutableFields() = first.solver->Fields();
    again.boundary->ApplyHeldValues(again.solver->MutableFields().velocity);
    again.elements.Resume(first.solver->Fields(), again.solver->MutableFields());
    EXPECT_NEAR(again.elements.fans.front().Flow(), first.elements.fans.front().Flow(), 1e-12);
    EXPECT_TRUE(again.elements.Settled(again.solver->Fields(), 1e-6));
}

struct TBadInput
{
    const char* name;
    std::vector<TFlowRecord> records;
    std::vector<TSolidRecord> solids;
    const char* says;
};

TFlowRecord Fan(std::vector<std::pair<double, double>> points)
{
    TValues values{{"FAN.FlowRate.numPoints", static_cast<double>(points.size())}, {"FlowDir_Norm", 1}};
    for (size_t i = 0; i < points.size(); ++i) {
        values["#" + std::to_string(i) + ": FAN.FlowRate.dP"] = points[i].first;
        values["#" + std::to_string(i) + ": FAN.FlowRate.Q"] = points[i].second;
    }
    return Across("FAN", "/Duct/Fan", 6, values);
}

TEST(FlowElements, RefusesBadInputNamingTheElement)
{
    TSolidRecord block;
    block.cells.first = {6, 1, 1};
    block.cells.last = {7, 2, 2};
    TFlowRecord withGauge = Fan({{0, 0.02}, {20, 0}});
    withGauge.gauges = {"/Duct/Missing"};
    const std::vector<TBadInput> cases{
        {"curve without positive flow", {Fan({{0, 0}, {20, -0.01}})}, {}, "no point with a flow above 0"},
        {"curve not monotonic", {Fan({{0, 0.02}, {20, 0.01}, {10, 0}})}, {}, "not monotonic in pressure"},
        {"curve falling, then rising", {Fan({{20, 0}, {10, 0.01}, {15, 0.02}})}, {}, "not monotonic in pressure"},
        {"a pressure twice", {Fan({{10, 0.02}, {10, 0.01}, {20, 0}})}, {}, "not monotonic in pressure"},
        {"negative coefficient", {Across("PERF", "/Duct/Tile", 12, Law(4, 0.5, 0.01, -5, 1e20, {}))}, {}, "below 0"},
        {"negative table loss", {Across("PERF", "/Duct/Tile", 12, Law(0, 0.5, 0.01, 0, 0, {{-3, 1}}))}, {}, "below 0"},
        {"no free area", {Across("PERF", "/Duct/Tile", 12, Law(2, 0.0, 0.01, 100, 1e20, {}))}, {}, "free-area ratio"},
        {"free area above 1", {Across("PERF", "/Duct/Tile", 12, Law(3, 1.5, 0.01, 100, 1e20, {}))}, {}, "free-area ratio"},
        {"fan in solid", {Fan({{0, 0.02}, {20, 0}})}, {block}, "blocked by solid"},
        {"missing gauge", {withGauge}, {}, "/Duct/Missing"},
    };
    for (const TBadInput& bad : cases) {
        SCOPED_TRACE(bad.name);
        std::vector<TFlowRecord> records = bad.records;
        records.push_back(Opening("/Duct/Inlet", 0));
        records.push_back(Opening("/Duct/Outlet", kCells));
        TSolverInput input = Duct(records);
        input.solids = bad.solids;
        TElementModel model;
        std::string error;
        EXPECT_FALSE(model.Build(input, error));
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
        EXPECT_NE(error.find(bad.records.front().path), std::string::npos) << error;
    }
}

} // namespace duct_elements
