// Flow sources as racks and CRAC units write them, built from their records and solved with the
// energy equation: a rack in a duct heats the air it draws by the rise its record carries and
// the duct's air by its heat load; a CRAC with a variable supply in a sealed room with the rack
// supplies what its law gives at the return the heat balance sets, or with a thermostat the supply
// that returns the air at its setting; the mass drawn equals the mass blown; and the records the
// solver refuses before it iterates.
#include "ElementModel.h"
#include "ElementRecords.h"
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <cstdio>
#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace flow_sources {

constexpr double kDensity = 1.2, kViscosity = 1.8e-5, kHeatCapacity = 1007.0;
constexpr double kRackPower = 5000.0, kRackFlow = 0.4; // W, m3/s
// The rise the rack's record carries: P k / (1.2 x 1007 x Q), k = 1 without a rear door.
const double kRackRise = kRackPower / (1.2 * 1007.0 * kRackFlow);

using TValues = std::map<std::string, double>;

TFlowRecord Plane(const std::string& keyword, const std::string& path, int normal, int line, TIndex3 first,
                  TIndex3 last, TValues values)
{
    return FlowRecord(keyword, path, normal, line, first, last, std::move(values));
}

// A flow source on a plane normal to z; cells 1-based over x and y. Norm says the air's side.
TFlowRecord Source(const std::string& path, int line, TIndex3 first, TIndex3 last, double mass, double norm,
                   std::vector<std::string> inlets = {}, double supply = 293.15, double ret = 293.15,
                   double slope = 1.0)
{
    TFlowRecord record = Plane("MSRC", path, 2, line, first, last,
                               {{"MSRC.MassFlowRate", mass},
                                {"MSRC.FlowDir.Norm", norm},
                                {"MSRC.SupplyAirTemperature", supply},
                                {"MSRC.ReturnAirTemperature", ret},
                                {"MSRC.Slope", slope},
                                {"MSRC.ThermControlT", 0.0}});
    record.inlets = std::move(inlets);
    return record;
}

TSolidRecord Solid(TIndex3 first, TIndex3 last)
{
    TSolidRecord solid;
    solid.cells.first = first;
    solid.cells.last = last;
    solid.conductivity = {0.026, 0.026, 0.026};
    return solid;
}

// The rack: a body over cells x 2-5, y 1-4, z 7-9 (1-based) drawing through its face at z line 6
// and blowing out of its face at z line 9, as a rack writes its inlet and linked outlet.
void AddRack(TSolverInput& input)
{
    input.solids.push_back(Solid({2, 1, 7}, {5, 4, 9}));
    const double mass = 1.2 * kRackFlow;
    input.flowRecords.push_back(Source("/Room/Rack/Inlet-1", 6, {2, 1, 1}, {5, 4, 1}, -mass, -1.0));
    input.flowRecords.push_back(Source("/Room/Rack/Outlet-2", 9, {2, 1, 1}, {5, 4, 1}, mass, 1.0,
                                       {"/Room/Rack/Inlet-1"}, 297.15 + kRackRise, 297.15, 1.0));
}

constexpr double kCracFlow = 0.6;

// The sealed room's CRAC: its body at the far end, drawing through its top and blowing from its
// face towards the rack, supplying `supply` + `slope` (T drawn - 297 K); its outlet record is
// returned for the thermostat's setting.
TFlowRecord& AddCrac(TSolverInput& input, double supply, double slope)
{
    input.solids.push_back(Solid({1, 1, 13}, {6, 3, 15}));
    input.flowRecords.push_back(Plane("MSRC", "/Room/CRAC/Inlet-0", 1, 3, {1, 1, 13}, {6, 1, 15},
                                      {{"MSRC.MassFlowRate", -1.2 * kCracFlow}, {"MSRC.FlowDir.Norm", 1.0}}));
    input.flowRecords.push_back(Source("/Room/CRAC/Outlet-0", 12, {1, 1, 1}, {6, 3, 1}, 1.2 * kCracFlow, -1.0,
                                       {"/Room/CRAC/Inlet-0"}, supply, 297.0, slope));
    return input.flowRecords.back();
}

// 6 x 5 x 15 cells of 0.2 m.
TSolverInput Room()
{
    TSolverInput input;
    input.lines = {UniformLines(6, 1.2), UniformLines(5, 1.0), UniformLines(15, 3.0)};
    return input;
}

struct TSourceRun : TElementModel
{
    std::unique_ptr<TThermalCells> cells;
    std::unique_ptr<CThermalWalls> walls;
    std::unique_ptr<CHeatFlowSolver> solver;
    bool converged = false;
    int iterations = 0;

    const std::vector<double>& T() const { return solver->Temperatures(); }
};

// Builds the model as the Solver program does; adiabatic walls, air coming in at 290 K.
void RunModel(TSourceRun& run, const TSolverInput& input, int maxIterations = 3000)
{
    std::string error;
    ASSERT_TRUE(run.Build(input, error)) << error;
    const TFluid fluid{kDensity, kViscosity};
    run.cells = FluidCells(*run.grid, 0.026, kDensity * kHeatCapacity);
    run.walls = std::make_unique<CThermalWalls>(*run.grid);
    TEnergyControls energy;
    energy.inflowTemperature = 290.0;
    energy.sweeps = 10;
    run.solver = std::make_unique<CHeatFlowSolver>(*run.boundary, fluid, kHeatCapacity, TFlowControls{}, *run.cells,
                                                   *run.walls, nullptr, energy,
                                                   std::vector<double>(run.grid->CellCount(), 290.0));
    run.solver->Flow().SetFaceTerms(&run.elements.Terms());
    run.solver->SetAirSources(&run.elements.sources.Air());
    for (run.iterations = 1; run.iterations <= maxIterations && !run.converged; ++run.iterations) {
        run.elements.Update(run.solver->Flow().MutableFields(), fluid);
        run.elements.sources.UpdateTemperatures(run.solver->Temperatures());
        const THeatFlowResiduals r = run.solver->Iterate();
        ASSERT_TRUE(r.Finite());
        run.converged =
            r.flow.Largest() < 1e-6 && r.heat < 1e-6 && run.elements.sources.Settled(run.solver->Temperatures(), 1e-4);
    }
}

size_t SourceNamed(const CFlowSources& sources, const std::string& path)
{
    for (size_t i = 0; i < sources.Count(); ++i)
        if (sources.Path(i) == path)
            return i;
    ADD_FAILURE() << "no source " << path;
    return 0;
}

// The mass through the block's sides and what the sources put in and take out balance; each room
// here moves more than 0.4 kg/s.
void ExpectMassBalanced(const TSourceRun& run)
{
    double in = 0.0, out = 0.0, blown = 0.0, drawn = 0.0;
    run.solver->Flow().SideMassFlows(in, out);
    run.elements.sources.MassFlows(blown, drawn);
    const double total = in + blown;
    EXPECT_GT(total, 0.4);
    EXPECT_LT(std::fabs(total - out - drawn), 1e-6 * total);
}

TEST(FlowSources, RackHeatsTheAirItDrawsByItsRecordsRise)
{
    // A duct: 0.6 m3/s in through the side at z = 0 at 290 K, out through an opening at z = 3 m.
    TSolverInput input = Room();
    input.flowRecords.push_back(Plane("FAN", "/Room/Supply", 2, 0, {1, 1, 1}, {6, 5, 1},
                                      {{"UseVelocity", 1}, {"Velocity", 0.5}, {"FlowDir_Norm", 1}}));
    input.flowRecords.push_back(Plane("OPEN", "/Room/Exhaust", 2, 15, {1, 1, 1}, {6, 5, 1}, {}));
    AddRack(input);
    TSourceRun run;
    RunModel(run, input);
    ASSERT_TRUE(run.converged) << "after " << run.iterations << " iterations";

    const CFlowSources& sources = run.elements.sources;
    const size_t outlet = SourceNamed(sources, "/Room/Rack/Outlet-2");
    const double drawn = sources.DrawnTemperature(outlet, run.T());
    EXPECT_NEAR(sources.OutletTemperature(outlet) - drawn, kRackRise, 0.05);
    EXPECT_DOUBLE_EQ(sources.Mass(outlet), 1.2 * kRackFlow);
    // The rack's heat reaches the exhaust: the mixed rise of the duct's air.
    const CBlockGrid& g = *run.grid;
    const TFlowFields& fields = run.solver->Flow().Fields();
    double flow = 0.0, enthalpy = 0.0;
    for (int j = 0; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i) {
            const double q = fields.velocity[2][g.FaceShape(2).Index(i, j, g.Cells(2))] * g.Width(0, i) * g.Width(1, j);
            flow += q;
            enthalpy += q * run.T()[g.CellShape().Index(i, j, g.Cells(2) - 1)];
        }
    EXPECT_NEAR(flow, 0.6, 1e-9);
    EXPECT_NEAR(enthalpy / flow - 290.0, kRackPower / (kDensity * kHeatCapacity * 0.6), 0.05);
    ExpectMassBalanced(run);
    EXPECT_LT(std::fabs(run.solver->Balance().DifferencePercent()), 0.5);
}

TEST(FlowSources, CracSuppliesWhatItsLawGivesAtTheReturnTheHeatBalanceSets)
{
    // A sealed room: the rack and a CRAC supplying 288 K + 0.66 (T drawn - 297 K).
    TSolverInput input = Room();
    AddRack(input);
    const double supply = 288.0, ret = 297.0, slope = 0.66;
    AddCrac(input, supply, slope);
    TSourceRun run;
    RunModel(run, input);
    ASSERT_TRUE(run.converged) << "after " << run.iterations << " iterations";

    const CFlowSources& sources = run.elements.sources;
    const size_t crac = SourceNamed(sources, "/Room/CRAC/Outlet-0");
    const double drawn = sources.DrawnTemperature(crac, run.T());
    EXPECT_NEAR(sources.OutletTemperature(crac), supply + slope * (drawn - ret), 0.05);
    // It takes out what the rack puts in: m c (T drawn - T supplied) = P.
    const double expectedReturn = (supply - slope * ret + kRackPower / (1.2 * kCracFlow * kHeatCapacity)) / (1.0 - slope);
    EXPECT_NEAR(drawn, expectedReturn, 0.05);
    const size_t rack = SourceNamed(sources, "/Room/Rack/Outlet-2");
    EXPECT_NEAR(sources.OutletTemperature(rack) - sources.DrawnTemperature(rack, run.T()), kRackRise, 0.05);
    ExpectMassBalanced(run);
}

TEST(FlowSources, AThermostatMovesTheSupplyUntilTheDrawnAirIsAtItsSetting)
{
    // The sealed room of the CRAC above, its thermostat set at 289 K: the law alone returns the
    // air warmer; the supply moves down until the CRAC draws air at 289 K, and still takes out
    // what the rack puts in. A steep law (the supply follows most of a change in the return) must
    // settle as well: a thermostat that shifted the law would have its own step amplified by it.
    for (const auto& [supply, slope] : {std::pair{288.0, 0.66}, std::pair{292.0, 0.9}}) {
        SCOPED_TRACE(slope);
        TSolverInput input = Room();
        AddRack(input);
        const double setting = 289.0;
        AddCrac(input, supply, slope).values["MSRC.ThermControlT"] = setting;
        TSourceRun run;
        RunModel(run, input);
        ASSERT_TRUE(run.converged) << "after " << run.iterations << " iterations";

        const CFlowSources& sources = run.elements.sources;
        const size_t crac = SourceNamed(sources, "/Room/CRAC/Outlet-0");
        const double drawn = sources.DrawnTemperature(crac, run.T());
        EXPECT_NEAR(drawn, setting, 0.05);
        EXPECT_NEAR(drawn - sources.OutletTemperature(crac), kRackPower / (1.2 * kCracFlow * kHeatCapacity), 0.05);
        EXPECT_LT(sources.OutletTemperature(crac), supply + slope * (drawn - 297.0) - 0.5)
            << "the thermostat cools the supply";
    }
}

TEST(FlowSources, AThermostatSettlesThoughTheRoomReturnsItsAirLate)
{
    // A CRAC whose room gives its inlet back the supply of 20 iterations before, warmed by the
    // 6 K the heat load adds, as a large room's air takes that long to go round: the thermostat at
    // 290.5 K settles at a supply of 284.5 K and stays there rather than swinging about it.
    TSolverInput input = Room();
    input.flowRecords.push_back(Source("/C/Inlet-0", 6, {2, 1, 1}, {5, 4, 1}, -0.4, -1.0));
    TFlowRecord outlet = Source("/C/Outlet-0", 9, {2, 1, 1}, {5, 4, 1}, 0.4, 1.0, {"/C/Inlet-0"}, 287.85, 297.04, 0.66);
    outlet.values["MSRC.ThermControlT"] = 290.5;
    input.flowRecords.push_back(outlet);
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(input, error)) << error;
    CFlowSources& sources = model.elements.sources;
    const size_t crac = SourceNamed(sources, "/C/Outlet-0");
    const double rise = 6.0;
    std::deque<double> supplied(20, sources.OutletTemperature(crac));
    std::vector<double> t(model.grid->CellCount());
    double swing = 0.0;
    for (int iteration = 1; iteration <= 1500; ++iteration) {
        std::fill(t.begin(), t.end(), supplied.front() + rise);
        sources.UpdateTemperatures(t);
        supplied.pop_front();
        supplied.push_back(sources.OutletTemperature(crac));
        if (iteration > 1300)
            swing = std::max(swing, std::fabs(sources.DrawnTemperature(crac, t) - 290.5));
    }
    EXPECT_LT(swing, 1e-3) << "the drawn air still swings about the setting";
    EXPECT_NEAR(sources.OutletTemperature(crac), 290.5 - rise, 1e-3);
    EXPECT_TRUE(sources.Settled(t, 1e-2));
}

TEST(FlowSources, OutletsBlowWhatTheirInletsDraw)
{
    // Two strips drawing 0.2 kg/s each, two outlets whose records give 0.25 and 0.125 kg/s: the
    // outlets blow the 0.4 kg/s drawn, shared as 2 to 1.
    TSolverInput input = Room();
    input.solids.push_back(Solid({2, 1, 7}, {5, 4, 9}));
    input.flowRecords.push_back(Source("/R/Inlet-1", 6, {2, 1, 1}, {5, 2, 1}, -0.2, -1.0));
    input.flowRecords.push_back(Source("/R/Inlet-2", 6, {2, 3, 1}, {5, 4, 1}, -0.2, -1.0));
    input.flowRecords.push_back(
        Source("/R/Outlet-3", 9, {2, 1, 1}, {5, 2, 1}, 0.25, 1.0, {"/R/Inlet-1", "/R/Inlet-2"}));
    input.flowRecords.push_back(Source("/R/Outlet-4", 9, {2, 3, 1}, {5, 4, 1}, 0.125, 1.0, {"/R/Inlet-2"}));
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(input, error)) << error;
    const CFlowElements& elements = model.elements;
    EXPECT_NEAR(elements.sources.Mass(SourceNamed(elements.sources, "/R/Outlet-3")), 0.4 * 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(elements.sources.Mass(SourceNamed(elements.sources, "/R/Outlet-4")), 0.4 / 3.0, 1e-12);
    double sum = 0.0;
    for (size_t c = 0; c < model.grid->CellCount(); ++c)
        sum += model.boundary->MassSource(c);
    EXPECT_NEAR(sum, 0.0, 1e-15);
    bool noted = false;
    for (const std::string& line : elements.sources.Report(nullptr, 1e-3))
        noted = noted || line.find("Note: flow source /R/Outlet-3 blows the mass its inlets draw") == 0;
    EXPECT_TRUE(noted);
}

TEST(FlowSources, ASlantedOutletsRateIsAlongItsDirection)
{
    // A CRAC's outlet at 0.05 rad writes its flow raised by 1 / cos(0.05): through its face it
    // blows what its inlet draws, with no note of a difference.
    const double angle = 0.05;
    TSolverInput input = Room();
    input.solids.push_back(Solid({2, 1, 7}, {5, 4, 9}));
    input.flowRecords.push_back(Source("/C/Inlet-0", 6, {2, 1, 1}, {5, 4, 1}, -0.4, -1.0));
    TFlowRecord outlet = Source("/C/Outlet-0", 9, {2, 1, 1}, {5, 4, 1}, 0.4 / std::cos(angle), std::cos(angle),
                                {"/C/Inlet-0"});
    outlet.values["MSRC.FlowDir.Y"] = std::sin(angle);
    input.flowRecords.push_back(outlet);
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(input, error)) << error;
    const CFlowSources& sources = model.elements.sources;
    EXPECT_NEAR(sources.Mass(SourceNamed(sources, "/C/Outlet-0")), 0.4, 1e-12);
    for (const std::string& line : sources.Report(nullptr, 1e-3))
        EXPECT_NE(line.rfind("Note:", 0), 0u) << line;
}

struct TBadSource
{
    const char* name;
    void (*edit)(TSolverInput&);
    const char* message;
};

class FlowSourcesRefused : public ::testing::TestWithParam<TBadSource>
{
};

TEST_P(FlowSourcesRefused, BeforeIteratingNamingTheElement)
{
    TSolverInput input = Room();
    AddRack(input);
    GetParam().edit(input);
    TElementModel model;
    std::string error;
    EXPECT_FALSE(model.Build(input, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Records, FlowSourcesRefused,
    ::testing::Values(
        TBadSource{"EmptyInletLine", [](TSolverInput& in) { in.flowRecords.back().inlets = {""}; },
                   "MSRC element /Room/Rack/Outlet-2 takes its air from an inlet that names no element"},
        TBadSource{"InletNamesNothing", [](TSolverInput& in) { in.flowRecords.back().inlets = {"/Room/Gone"}; },
                   "names \"/Room/Gone\", which is no flow source of block 1"},
        TBadSource{"InletBlows",
                   [](TSolverInput& in) { in.flowRecords.back().inlets = {"/Room/Rack/Outlet-2"}; },
                   "which blows air in rather than drawing it"},
        TBadSource{"SolidOnBothSides",
                   [](TSolverInput& in) { in.solids.push_back(Solid({1, 1, 1}, {6, 5, 6})); },
                   "MSRC element /Room/Rack/Inlet-1 has no air on either side of it"},
        TBadSource{"UnbalancedInASealedRoom",
                   [](TSolverInput& in) {
                       in.flowRecords.push_back(Source("/Room/Blower", 3, {1, 1, 1}, {1, 1, 1}, 0.1, 1.0));
                   },
                   "the fixed flows and flow sources bring in"},
        TBadSource{"OutsideTheBlock",
                   [](TSolverInput& in) { in.flowRecords.front().cells.last[0] = 7; },
                   "MSRC element /Room/Rack/Inlet-1 has the cell range 2 to 7 along x"}),
    [](const ::testing::TestParamInfo<TBadSource>& info) { return std::string(info.param.name); });

TEST(FlowSources, BalancedRackInASealedRoomIsAccepted)
{
    TSolverInput input = Room();
    AddRack(input);
    TElementModel model;
    std::string error;
    EXPECT_TRUE(model.Build(input, error)) << error;
    EXPECT_TRUE(model.summary.driven);
    EXPECT_EQ(model.summary.flowSources, 2);
}

} // namespace flow_sources
