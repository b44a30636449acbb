// Fully developed turbulent flow between two plates, periodic along the channel and driven by
// a pressure gradient, on the coarse meshes the wall-law models are meant for (the wall cells'
// centres at y+ 30 to 100): the Fanning friction factor against Dean's correlation for the plane
// channel, Cf = 0.073 Re_H^-1/4 with Re_H on the channel's height (half the Reynolds number on
// its hydraulic diameter). Also the law of the wall and the wall distance the models stand on.
#include "FlowCases.h"

#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/boundary/Symmetry.h"
#include "flowsolver/io/ThermalModel.h"
#include "flowsolver/io/TurbulenceInput.h"
#include "flowsolver/solve/ThermalProperties.h"
#include "flowsolver/turbulence/AlgebraicModel.h"
#include "flowsolver/turbulence/KEpsilonModel.h"
#include "flowsolver/turbulence/SpalartAllmarasModel.h"
#include "flowsolver/turbulence/StrainRate.h"
#include "flowsolver/turbulence/TurbulentTransport.h"
#include "flowsolver/turbulence/WallDistance.h"
#include "flowsolver/turbulence/TurbulentHeat.h"
#include "flowsolver/turbulence/WallLaw.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace turbulent_channel {

constexpr double kHeight = 1.0;  // m between the plates
constexpr double kDensity = 1.0;
constexpr double kBulkSpeed = 1.0; // m/s the gradient is chosen to give

double DeanFriction(double reynoldsHeight)
{
    return 0.073 * std::pow(reynoldsHeight, -0.25);
}

// The channel, periodic along x, one cell thick along z between symmetry planes, walls at y = 0
// and y = kHeight; the wall at y = 0 the face of a solid floor below it, or the block's side.
constexpr double kFloorThickness = 0.05, kFloorConductivity = 1.0; // m, W/(m K)

struct TChannel
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    int firstAirRow = 0;
};

// The wall cells of the lines across the channel: none given (height 0), every cell alike; else
// the wall cells `height` high and the rest of each half growing from them by one ratio to the
// middle, or, with evenCore, in equal cells, so that only the wall cells' height sets them apart
// from a uniform mesh.
struct TWallCells
{
    TWallCells(double wallHeight = 0.0, bool equalCore = false) : height(wallHeight), evenCore(equalCore) {}
    double height;
    bool evenCore;
};

// Lines across the channel (crossCells even unless uniform).
std::vector<double> CrossLines(int crossCells, const TWallCells& wall)
{
    const double wallCell = wall.height;
    if (wallCell <= 0.0)
        return UniformLines(crossCells, kHeight);
    const int half = crossCells / 2;
    double ratio = 1.0;
    if (!wall.evenCore) {
        auto halfHeight = [&](double r) { return wallCell * (std::pow(r, half) - 1.0) / (r - 1.0); };
        double low = 1.0 + 1e-9, high = 2.0;
        for (int i = 0; i < 200; ++i)
            (halfHeight(0.5 * (low + high)) < 0.5 * kHeight ? low : high) = 0.5 * (low + high);
        ratio = 0.5 * (low + high);
    }
    std::vector<double> lines{0.0, wallCell};
    double width = wall.evenCore ? (0.5 * kHeight - wallCell) / (half - 1) : wallCell * ratio;
    for (int j = 1; j < half; ++j, width *= ratio)
        lines.push_back(lines.back() + width);
    lines.back() = 0.5 * kHeight;
    for (int j = half - 1; j >= 0; --j)
        lines.push_back(kHeight - lines[j]);
    return lines;
}

// A rib on the floor: solid columns along x (of the channel's three) from the floor up.
struct TRib
{
    std::vector<int> columns;
    int rows = 0;
};

// splitByPlate: two such channels one above the other, a thin plate between them at y = kHeight.
TChannel Channel(int crossCells, bool solidFloor = false, const TWallCells& wallCell = {}, const TRib& rib = {},
                 bool splitByPlate = false)
{
    TChannel channel;
    std::vector<double> y = CrossLines(crossCells, wallCell);
    for (int j = 1; splitByPlate && j <= crossCells; ++j)
        y.push_back(kHeight + y[j]);
    if (solidFloor) {
        y.insert(y.begin(), -kFloorThickness);
        channel.firstAirRow = 1;
    }
    channel.grid = std::make_unique<CBlockGrid>(std::array<std::vector<double>, 3>{UniformLines(3, 0.3), y, {0.0, 0.1}});
    const CBlockGrid& g = *channel.grid;
    channel.boundary = std::make_unique<CFlowBoundary>(g);
    TCellRange all;
    all.last = {2, g.Cells(1) - 1, 0};
    SetSymmetry(*channel.boundary, 2, 0, all);
    SetSymmetry(*channel.boundary, 2, 1, all);
    SetCyclic(*channel.boundary, 0);
    for (int i = 0; solidFloor && i < g.Cells(0); ++i)
        channel.boundary->BlockedCells()[g.CellShape().Index(i, 0, 0)] = 1;
    for (int i : rib.columns)
        for (int j = 0; j < rib.rows; ++j)
            channel.boundary->BlockedCells()[g.CellShape().Index(i, channel.firstAirRow + j, 0)] = 1;
    for (int i = 0; splitByPlate && i < g.Cells(0); ++i)
        channel.boundary->SetWallFace(1, {i, channel.firstAirRow + crossCells, 0});
    channel.boundary->Finish();
    return channel;
}

struct TChannelResult
{
    double friction = 0.0, dean = 0.0;
    double reynoldsHydraulic = 0.0;
    double wallYPlus = 0.0;
    double nusselt = 0.0;      // with both walls heated alike, on the hydraulic diameter, at y = kHeight
    double floorNusselt = 0.0; // at a solid floor's face
    double gradient = 0.0;     // Pa/m driving the flow
    double laminarViscosity = 0.0;
    double prandtl = 0.0;
    // The air's rows across the channel from y = 0: heights, speeds, temperatures, viscosities.
    std::vector<double> width, speed, temperature, viscosity;
    // Every cell's, by name: the model's y+, wall viscosity and k (if it has one), the temperature,
    // the wall distance, and the wall conductivities the thermal wall law gives.
    std::vector<std::pair<std::string, std::vector<double>>> cellFields;
    int iterations = 0;
    bool settled = false;
};

enum class EModel { Algebraic, KEpsilon, SpalartAllmarasWallFunctions, SpalartAllmaras };

const char* ModelName(EModel kind)
{
    switch (kind) {
    case EModel::Algebraic:
        return "algebraic";
    case EModel::KEpsilon:
        return "k-epsilon";
    case EModel::SpalartAllmarasWallFunctions:
        return "Spalart-Allmaras with wall functions";
    case EModel::SpalartAllmaras:
        return "Spalart-Allmaras";
    }
    return "?";
}

std::unique_ptr<CTurbulenceModel> MakeModel(EModel kind, const CFlowBoundary& boundary, const TFluid& fluid)
{
    TTurbulenceSettings settings;
    if (kind == EModel::Algebraic) {
        settings.model = 1;
        return std::make_unique<CAlgebraicModel>(boundary.Grid(), boundary.BlockedMask(), ComputeWallDistance(boundary),
                                                 fluid, settings);
    }
    settings.level = 1e-3; // m2/s of eddy viscosity to start from
    if (kind == EModel::KEpsilon) {
        settings.model = 4;
        return std::make_unique<CKEpsilonModel>(boundary, ComputeWallDistance(boundary), fluid, settings, kBulkSpeed);
    }
    settings.model = kind == EModel::SpalartAllmarasWallFunctions ? 6 : 5;
    return std::make_unique<CSpalartAllmarasModel>(boundary, ComputeWallDistance(boundary), fluid, settings);
}

constexpr double kHeatCapacity = 1007.0;
// The project's air as a task without properties of its own gives it (mu 1.8e-5 Pa s, c_p 1007
// J/(kg K), k 0.0263 W/(m K)): Pr 0.689. The channels scale its viscosity to their Reynolds number
// and keep Pr.
const double kAirPrandtl = TFluid{}.viscosity * kHeatCapacity / TThermalModel{}.fluidConductivity;
// The Prandtl number of the OpenFOAM yardstick's runs.
constexpr double kAnchorPrandtl = 0.71;
constexpr double kPrandtlTurbulent = 0.9;

constexpr double kWallFlux = 10.0; // W/m2 into the air through each wall

struct THeating
{
    bool on = false;
    bool solidFloor = false;
    double prandtl = kAirPrandtl;
    bool uniformSink = false; // the heat taken out of each cell by its volume, not by its flow
    bool crossing = false;    // the wall at the top takes out what the floor puts in, no sinks
};

// Both walls give the air the same flux q; along the periodic channel the air warms at the rate
// 2 q / (rho c_p U_b H), which each cell's share of the flow takes out again as a sink, leaving
// the fully developed profile (or, uniform, the profile of a channel whose air is cooled evenly).
void PlaceChannelSink(const TChannel& channel, const TFlowFields& fields, bool uniform, TThermalCells& cells)
{
    const CBlockGrid& g = *channel.grid;
    const TArrayShape& shape = g.CellShape();
    double flow = 0.0, volume = 0.0;
    for (int j = channel.firstAirRow; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i) {
            const double v = g.Width(0, i) * g.Width(1, j) * g.Width(2, 0);
            flow += fields.CellVelocity(g, 0, {i, j, 0}) * v;
            volume += v;
        }
    const double bulk = flow / volume;
    for (int j = channel.firstAirRow; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i)
            cells.source[shape.Index(i, j, 0)] = -2.0 * kWallFlux * (uniform ? bulk : fields.CellVelocity(g, 0, {i, j, 0})) /
                                                 (bulk * kHeight) * g.Width(0, i) * g.Width(1, j) * g.Width(2, 0);
}

// Nu = q D_h / (k (T_wall - T_bulk)), at y = kHeight the wall's temperature from its cell's
// through the wall law's resistance the run gave the side face; at a solid floor's face from the
// floor cell's through its half thickness.
void HeatedChannelNusselt(const TChannel& channel, const TFlowFields& fields, const std::vector<double>& t,
                          const CThermalWalls& walls, double conductivity, TChannelResult& result)
{
    const CBlockGrid& g = *channel.grid;
    double flow = 0.0, bulkT = 0.0;
    for (int j = channel.firstAirRow; j < g.Cells(1); ++j) {
        const double u = fields.CellVelocity(g, 0, {1, j, 0}) * g.Width(1, j);
        flow += u;
        bulkT += u * t[g.CellShape().Index(1, j, 0)];
    }
    bulkT /= flow;
    auto nusselt = [&](double wallT) { return kWallFlux * 2.0 * kHeight / (conductivity * (wallT - bulkT)); };
    const size_t wallCell = g.CellShape().Index(1, g.Cells(1) - 1, 0);
    for (const TThermalFace& face : walls.Faces())
        if (face.cell == wallCell && face.axis == 1 && face.side == 1)
            result.nusselt = nusselt(t[wallCell] + kWallFlux * face.resistance);
    if (channel.firstAirRow > 0)
        result.floorNusselt =
            nusselt(t[g.CellShape().Index(1, 0, 0)] - kWallFlux * 0.5 * kFloorThickness / kFloorConductivity);
}

// With heat fluxes in and sinks out and no temperature held, the level is the iterations' own:
// the field against its mean is the answer.
std::vector<double> TemperatureAboveMean(const CBlockGrid& g, std::vector<double> t)
{
    double sum = 0.0, volume = 0.0;
    for (int j = 0; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i) {
            const double v = g.Width(0, i) * g.Width(1, j);
            sum += v * t[g.CellShape().Index(i, j, 0)];
            volume += v;
        }
    for (double& value : t)
        value -= sum / volume;
    return t;
}

// The channel through the coupled flow-and-heat solver as a flow run drives it: the turbulence
// model after each iteration and, with the walls heated, the air's eddy conductivity and the
// walls' thermal law of the wall taken again before it.
TChannelResult RunChannel(EModel kind, double reynoldsHydraulic, int crossCells, const THeating& heating = {},
                          const TWallCells& wallCell = {}, const TRib& rib = {}, bool splitByPlate = false)
{
    const bool heated = heating.on;
    const double nu = kBulkSpeed * kHeight / (0.5 * reynoldsHydraulic);
    const TFluid fluid{kDensity, kDensity * nu};
    // The gradient that Dean's correlation asks for the intended bulk speed.
    const double wallShear = 0.5 * DeanFriction(0.5 * reynoldsHydraulic) * kDensity * kBulkSpeed * kBulkSpeed;
    const double gradient = wallShear / (0.5 * kHeight);
    TChannel channel = Channel(crossCells, heating.solidFloor, wallCell, rib, splitByPlate);
    const CBlockGrid& g = *channel.grid;
    const int firstAir = channel.firstAirRow;
    const double airHeight = splitByPlate ? 2.0 * kHeight : kHeight;
    TFlowControls controls;
    controls.referenceVelocity = kBulkSpeed;
    const double conductivity = kHeatCapacity * fluid.viscosity / heating.prandtl;
    std::unique_ptr<TThermalCells> cells = FluidCells(g, conductivity, kDensity * kHeatCapacity);
    for (size_t c = 0; c < g.CellCount(); ++c)
        if (channel.boundary->Blocked(c))
            for (auto& k : cells->conductivity)
                k[c] = kFloorConductivity;
    CThermalWalls walls(g);
    TThermalSide heatedWall;
    heatedWall.heatFlux = kWallFlux;
    TCellRange all;
    all.last = {g.Cells(0) - 1, g.Cells(1) - 1, 0};
    walls.Set(1, 0, all, heatedWall);
    TThermalSide cooledWall;
    cooledWall.heatFlux = -kWallFlux;
    walls.Set(1, 1, all, heating.crossing ? cooledWall : heatedWall);
    TEnergyControls energy;
    energy.heat = heated;
    energy.inflowTemperature = 0.0;
    CHeatFlowSolver solver(*channel.boundary, fluid, kHeatCapacity, controls, *cells, walls, nullptr, energy,
                           std::vector<double>(g.CellCount(), 0.0));
    std::array<std::vector<double>, 3> force;
    for (int a = 0; a < 3; ++a)
        force[a].assign(g.FaceShape(a).Count(), 0.0);
    for (int j = firstAir; j < g.Cells(1); ++j)
        for (int i = 0; i <= g.Cells(0); ++i)
            force[0][g.FaceShape(0).Index(i, j, 0)] = gradient * g.Width(0, 0) * g.Width(1, j) * g.Width(2, 0);
    solver.Flow().SetBodyForce(&force);
    std::unique_ptr<CTurbulenceModel> model = MakeModel(kind, *channel.boundary, fluid);
    solver.Flow().SetWallViscosity(&model->WallViscosity());
    const CTurbulentHeatFlux heatFlux(*channel.boundary, solver.Flow().Fields(), *model, fluid, kHeatCapacity,
                                      conductivity, kPrandtlTurbulent);
    CThermalProperties properties(TSolverInput{}, g, *cells);
    properties.SetTurbulentHeat(&heatFlux);

    auto bulk = [&] {
        double sum = 0.0;
        for (int j = firstAir; j < g.Cells(1); ++j)
            sum += solver.Flow().Fields().velocity[0][g.FaceShape(0).Index(1, j, 0)] * g.Width(1, j);
        return sum / airHeight;
    };
    TChannelResult result;
    double previous = 0.0;
    for (result.iterations = 1; result.iterations <= 4000; ++result.iterations) {
        if (heated) {
            properties.Update(solver.Temperatures(), 0.0, *cells, walls);
            if (!heating.crossing)
                PlaceChannelSink(channel, solver.Flow().Fields(), heating.uniformSink, *cells);
        }
        const THeatFlowResiduals r = solver.Iterate();
        const TTurbulenceResiduals t = model->Update(solver.Flow().MutableFields());
        const double now = bulk();
        const double before = result.nusselt;
        if (heated)
            HeatedChannelNusselt(channel, solver.Flow().Fields(), solver.Temperatures(), walls, conductivity, result);
        const bool nusseltSettled = std::fabs(result.nusselt - before) <= 1e-7 * std::fabs(result.nusselt);
        // The bulk speed creeps to its end by about a per cent of the way each iteration: a step
        // of 1e-7 of it left the fields some 1e-5 short, the size the twin comparisons allow.
        if (r.flow.Largest() < 1e-6 && t.Largest() < 1e-4 && std::fabs(now - previous) < 1e-8 * now &&
            nusseltSettled) {
            result.settled = true;
            break;
        }
        previous = now;
    }
    const double ub = bulk();
    result.friction = wallShear / (0.5 * kDensity * ub * ub);
    result.reynoldsHydraulic = 2.0 * ub * kHeight / nu;
    result.dean = DeanFriction(0.5 * result.reynoldsHydraulic);
    result.wallYPlus = model->YPlus()[g.CellShape().Index(1, firstAir, 0)];
    result.gradient = gradient;
    result.laminarViscosity = fluid.viscosity;
    result.prandtl = heating.prandtl;
    for (int j = firstAir; j < g.Cells(1); ++j) {
        const size_t c = g.CellShape().Index(1, j, 0);
        result.width.push_back(g.Width(1, j));
        result.speed.push_back(solver.Flow().Fields().CellVelocity(g, 0, {1, j, 0}));
        result.temperature.push_back(solver.Temperatures()[c]);
        result.viscosity.push_back(solver.Flow().Fields().viscosity[c]);
    }
    TThermalCells applied = *cells;
    heatFlux.Apply(applied);
    result.cellFields = {{"y+", model->YPlus()},
                         {"wall viscosity", model->WallViscosity()},
                         {"viscosity", solver.Flow().Fields().viscosity},
                         {"temperature above the mean", TemperatureAboveMean(g, solver.Temperatures())},
                         {"wall distance", ComputeWallDistance(*channel.boundary).distance}};
    if (const std::vector<double>* k = model->TurbulentEnergy())
        result.cellFields.emplace_back("k", *k);
    for (int a = 0; a < 3; ++a)
        result.cellFields.emplace_back("wall conductivity " + std::to_string(a), applied.wallConductivity[a]);
    return result;
}

TEST(WallLawTest, SpaldingInversionsMatchTheProfile)
{
    for (double uPlus : {0.01, 1.0, 5.0, 11.0, 20.0, 30.0}) {
        const double yPlus = SpaldingYPlus(uPlus);
        EXPECT_NEAR(SpaldingUPlus(yPlus), uPlus, 1e-9 * uPlus) << yPlus;
        EXPECT_NEAR(SpaldingUPlusFromReynolds(uPlus * yPlus), uPlus, 1e-9 * uPlus) << yPlus;
    }
    // The sublayer and the log layer it joins.
    EXPECT_NEAR(SpaldingUPlus(1.0), 1.0, 0.01);
    EXPECT_NEAR(SpaldingUPlus(1000.0), std::log(kWallLawE * 1000.0) / kKarman, 0.02);
    EXPECT_TRUE(std::isfinite(SpaldingUPlusFromReynolds(1e12)));
}

// A first guess only saves steps: from below the root, on it, just above it and far above it
// (past the bound the guess-free start takes), every answer is the root.
TEST(WallLawTest, SpaldingInversionFromAGuessFindsTheSameRoot)
{
    for (double uPlus : {0.01, 1.0, 5.0, 11.0, 20.0, 30.0}) {
        const double yPlus = SpaldingYPlus(uPlus);
        for (double guess : {0.01 * uPlus, 0.5 * uPlus, 0.999 * uPlus, uPlus, 1.001 * uPlus, 2.0 * uPlus, 10.0 * uPlus, 1e3})
            EXPECT_NEAR(SpaldingUPlus(yPlus, guess), uPlus, 1e-9 * uPlus) << yPlus << " from " << guess;
    }
}

// The thermal law of the wall: conduction alone in the sublayer, joined without a step to the
// log layer, which keeps within 5 % of Kader's fit for air (2.12 ln y+ + 3.83) at y+ 30 to 300.
TEST(WallLawTest, ThermalLawRunsFromConductionToTheLogLayer)
{
    const CThermalWallLaw law(0.71, 0.9);
    EXPECT_NEAR(law.TPlus(1.0), 0.71, 1e-12);
    double previous = law.TPlus(0.5);
    for (double yPlus = 0.5 * 1.05; yPlus < 400.0; yPlus *= 1.05) {
        const double tPlus = law.TPlus(yPlus);
        EXPECT_GT(tPlus, previous);
        EXPECT_LT(tPlus - previous, 0.71 * yPlus * 0.05 + 1e-9) << "no step at y+ " << yPlus;
        previous = tPlus;
    }
    for (double yPlus : {30.0, 100.0, 300.0})
        EXPECT_NEAR(law.TPlus(yPlus) / (2.12 * std::log(yPlus) + 3.83), 1.0, 0.05) << yPlus;
}

TEST(WallDistanceTest, BetweenTwoPlatesAndBesideASolid)
{
    TChannel channel = Channel(20);
    const CBlockGrid& g = *channel.grid;
    const TWallDistance d = ComputeWallDistance(*channel.boundary);
    ASSERT_TRUE(d.anyWall);
    for (int j = 0; j < 20; ++j) {
        const double y = g.Centre(1, j);
        const double exact = std::min(y, kHeight - y);
        EXPECT_NEAR(d.distance[g.CellShape().Index(1, j, 0)], exact, 0.03 * exact) << j;
        EXPECT_NEAR(d.halfWidth[g.CellShape().Index(1, j, 0)], 0.5 * kHeight, 0.02) << j;
    }

    // A blocked layer along y = 0 moves the wall to its face.
    const CBlockGrid grid(
        std::array<std::vector<double>, 3>{UniformLines(3, 0.3), UniformLines(20, kHeight), {0.0, 0.1}});
    CFlowBoundary boundary(grid);
    TCellRange all;
    all.last = {2, 19, 0};
    SetSymmetry(boundary, 2, 0, all);
    SetSymmetry(boundary, 2, 1, all);
    SetSymmetry(boundary, 1, 0, all);
    SetCyclic(boundary, 0);
    for (int i = 0; i < 3; ++i)
        boundary.BlockedCells()[grid.CellShape().Index(i, 0, 0)] = 1;
    boundary.Finish();
    const TWallDistance beside = ComputeWallDistance(boundary);
    EXPECT_EQ(beside.distance[grid.CellShape().Index(1, 0, 0)], 0.0);
    EXPECT_NEAR(beside.distance[grid.CellShape().Index(1, 1, 0)], 0.025, 0.001);
    EXPECT_NEAR(beside.distance[grid.CellShape().Index(1, 10, 0)], grid.Centre(1, 10) - 0.05, 0.02);
}

// The wall laws stand on a wall cell's distance from its wall, which is half its height: with
// three cells across the Poisson field alone puts the centre 16 % farther out, and the wall cell's
// y+ with it. Stretched cells, the two faces of a plate splitting a channel, and a duct's corner
// cell (half the smaller of its two heights) alike.
TEST(WallDistanceTest, AWallCellsCentreLiesHalfItsHeightFromItsWall)
{
    struct TMesh
    {
        const char* name;
        TChannel channel;
        std::vector<int> wallRows;
    };
    TMesh meshes[] = {{"three cells across", Channel(3), {0, 2}},
                      {"wall cells three times the rest", Channel(8, false, TWallCells{0.3, true}), {0, 7}},
                      {"split by a plate", Channel(6, false, {}, {}, true), {0, 5, 6, 11}}};
    for (const TMesh& mesh : meshes) {
        SCOPED_TRACE(mesh.name);
        const CBlockGrid& g = *mesh.channel.grid;
        const TWallDistance d = ComputeWallDistance(*mesh.channel.boundary);
        for (int j : mesh.wallRows)
            for (int i = 0; i < g.Cells(0); ++i)
                EXPECT_NEAR(d.distance[g.CellShape().Index(i, j, 0)], 0.5 * g.Width(1, j), 1e-12) << "row " << j;
    }

    // A square duct along x, periodic, walls all round: a corner cell is nearer the wall across its
    // smaller height.
    const CBlockGrid duct(std::array<std::vector<double>, 3>{UniformLines(3, 0.3), UniformLines(3, 0.6),
                                                             std::vector<double>{0.0, 0.1, 0.5, 0.6}});
    CFlowBoundary boundary(duct);
    SetCyclic(boundary, 0);
    boundary.Finish();
    const TWallDistance d = ComputeWallDistance(boundary);
    const TArrayShape& cells = duct.CellShape();
    EXPECT_NEAR(d.distance[cells.Index(1, 0, 0)], 0.05, 1e-12);
    EXPECT_NEAR(d.distance[cells.Index(1, 1, 0)], 0.05, 1e-12);
    EXPECT_NEAR(d.distance[cells.Index(1, 0, 1)], 0.1, 1e-12);
}

// A log profile across the channel, u = A ln d at the wall distance d: the cells beside a wall
// cell take its own gradient A / d under a wall-function model, where the central difference
// over the wall cell and the next gives A ln 5 / (2 w) at d = 1.5 w, a fifth more; farther cells
// keep the central difference. In simple shear the strain rate and vorticity agree.
TEST(StrainRateTest, ACellBesideAWallCellTakesTheLogProfilesGradient)
{
    constexpr int kCells = 8;
    TChannel channel = Channel(kCells);
    const CBlockGrid& g = *channel.grid;
    const TArrayShape& cells = g.CellShape();
    std::vector<double> distance(cells.Count());
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < g.Cells(0); ++i)
            distance[cells.Index(i, j, 0)] = std::min(g.Centre(1, j), kHeight - g.Centre(1, j));
    constexpr double a = 0.05;
    TFlowFields fields;
    for (int axis = 0; axis < 3; ++axis)
        fields.velocity[axis].assign(g.FaceShape(axis).Count(), 0.0);
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i <= g.Cells(0); ++i)
            fields.velocity[0][g.FaceShape(0).Index(i, j, 0)] = 1.0 + a * std::log(distance[cells.Index(0, j, 0)]);
    const std::vector<char> wallCells = WallCells(*channel.boundary);
    CStrainRate central(*channel.boundary);
    CStrainRate logLayer(*channel.boundary, TLogLayerCells{&wallCells, &distance});
    const std::vector<double> plain = central.VorticitySquared(fields);
    const std::vector<double> withLog = logLayer.VorticitySquared(fields);
    const std::vector<double> strain = logLayer.Squared(fields);
    for (int j : {1, kCells - 2}) {
        const size_t c = cells.Index(1, j, 0);
        const double exact = std::pow(a / distance[c], 2);
        EXPECT_NEAR(withLog[c] / exact, 1.0, 1e-9) << j;
        EXPECT_NEAR(std::sqrt(plain[c] / exact), std::log(5.0) / 2.0 * 1.5, 1e-9) << j;
        EXPECT_NEAR(strain[c], withLog[c], 1e-12 * exact) << j;
    }
    for (int j : {0, 2, 3}) {
        const size_t c = cells.Index(1, j, 0);
        EXPECT_EQ(withLog[c], plain[c]) << j;
    }
}

struct TChannelCase
{
    EModel model;
    double reynoldsHydraulic;
    int crossCells;
    // The wall cells' height for a model that resolves the viscous sublayer (0: uniform cells,
    // the wall cells' centres at y+ 30 to 100).
    double wallCell = 0.0;
};

// Nu of the heated channel's energy balance solved by hand, row by row from the wall at y = 0, on
// the settled flow: the heat crossing each face is the wall's flux less the sinks below it, the
// face conducts at the distance-weighted mean of its two cells' k + c_p mu_t / Pr_t, and the wall
// lies 1 / h of the wall law beyond the wall cell. The run's own hooks must give the same.
double NusseltSolvedByHand(const TChannelResult& r)
{
    const size_t n = r.speed.size();
    const double mu = r.laminarViscosity;
    const double conductivity = kHeatCapacity * mu / r.prandtl;
    auto cellConductivity = [&](size_t j) { return conductivity + kHeatCapacity * (r.viscosity[j] - mu) / kPrandtlTurbulent; };
    double flow = 0.0;
    for (size_t j = 0; j < n; ++j)
        flow += r.speed[j] * r.width[j];
    std::vector<double> t(n, 0.0);
    double flux = kWallFlux;
    for (size_t j = 0; j + 1 < n; ++j) {
        flux -= 2.0 * kWallFlux * r.speed[j] * r.width[j] / flow;
        const double low = 0.5 * r.width[j], high = 0.5 * r.width[j + 1];
        const double face = (cellConductivity(j) * high + cellConductivity(j + 1) * low) / (low + high);
        t[j + 1] = t[j] - flux * (low + high) / face;
    }
    const double wallT = t[0] + kWallFlux / CThermalWallLaw(r.prandtl, kPrandtlTurbulent)
                                                .HeatTransfer(r.wallYPlus, 0.5 * r.width[0], mu, kHeatCapacity);
    double bulkT = 0.0;
    for (size_t j = 0; j < n; ++j)
        bulkT += r.speed[j] * r.width[j] * t[j];
    return kWallFlux * 2.0 * kHeight / (conductivity * (wallT - bulkT / flow));
}

// Gnielinski's correlation for Re_Dh, a Darcy friction factor f and the Prandtl number.
double Gnielinski(double reynolds, double darcy, double prandtl)
{
    return darcy / 8.0 * (reynolds - 1000.0) * prandtl /
           (1.0 + 12.7 * std::sqrt(darcy / 8.0) * (std::pow(prandtl, 2.0 / 3.0) - 1.0));
}

// The heated channel's yardsticks on its own Reynolds number and Prandtl number. Dittus and
// Boelter's 0.023 Re^0.8 Pr^0.4 (the air heated) and Gnielinski's form on Petukhov's friction are a
// pipe's; Colburn's analogy, St Pr^2/3 = Cf / 2, and Gnielinski's form on Dean's friction are the
// plane channel's own.
struct TNusseltYardsticks
{
    explicit TNusseltYardsticks(const TChannelResult& r)
        : nusselt(r.nusselt), colburnDean(0.5 * r.dean * r.reynoldsHydraulic * std::cbrt(r.prandtl)),
          gnielinskiDean(Gnielinski(r.reynoldsHydraulic, 4.0 * r.dean, r.prandtl)),
          gnielinskiPipe(Gnielinski(r.reynoldsHydraulic, std::pow(0.790 * std::log(r.reynoldsHydraulic) - 1.64, -2.0),
                                    r.prandtl)),
          dittusBoelter(0.023 * std::pow(r.reynoldsHydraulic, 0.8) * std::pow(r.prandtl, 0.4))
    {
    }
    // Per cent from the yardstick.
    double Off(double yardstick) const { return 100.0 * (nusselt / yardstick - 1.0); }

    double nusselt, colburnDean, gnielinskiDean, gnielinskiPipe, dittusBoelter;
};

class TurbulentChannelTest : public ::testing::TestWithParam<TChannelCase>
{
};

TEST_P(TurbulentChannelTest, FrictionFollowsDean)
{
    const TChannelCase& p = GetParam();
    const TChannelResult r = RunChannel(p.model, p.reynoldsHydraulic, p.crossCells, THeating{}, p.wallCell);
    std::printf("%s channel Re_Dh %.4g: Cf %.5f, Dean %.5f (%+.2f %%), wall y+ %.1f, %d iterations\n",
                ModelName(p.model), r.reynoldsHydraulic, r.friction, r.dean, 100.0 * (r.friction / r.dean - 1.0), r.wallYPlus, r.iterations);
    EXPECT_TRUE(r.settled);
    EXPECT_NEAR(r.friction / r.dean, 1.0, 0.05);
    if (p.wallCell > 0.0) {
        EXPECT_LE(r.wallYPlus, 1.0) << "the wall cells' centres in the viscous sublayer";
    } else {
        EXPECT_GE(r.wallYPlus, 30.0);
        EXPECT_LE(r.wallYPlus, 100.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, TurbulentChannelTest,
                         ::testing::Values(TChannelCase{EModel::Algebraic, 2e4, 8},
                                           TChannelCase{EModel::Algebraic, 1e5, 16},
                                           TChannelCase{EModel::KEpsilon, 2e4, 8},
                                           TChannelCase{EModel::KEpsilon, 1e5, 16},
                                           TChannelCase{EModel::SpalartAllmarasWallFunctions, 2e4, 8},
                                           TChannelCase{EModel::SpalartAllmarasWallFunctions, 1e5, 16},
                                           TChannelCase{EModel::SpalartAllmaras, 2e4, 40, 0.002},
                                           TChannelCase{EModel::SpalartAllmaras, 1e5, 48, 0.0005}),
                         [](const ::testing::TestParamInfo<TChannelCase>& info) {
                             // The model's name in camel case: "k-epsilon" is KEpsilon.
                             std::string name;
                             bool capital = true;
                             for (const char* c = ModelName(info.param.model); *c; ++c) {
                                 if (*c == ' ' || *c == '-')
                                     capital = true;
                                 else {
                                     name += capital ? static_cast<char>(std::toupper(*c)) : *c;
                                     capital = false;
                                 }
                             }
                             return name + (info.param.reynoldsHydraulic < 5e4 ? "Re2e4" : "Re1e5");
                         });
// Under the wall laws on the velocity (the algebraic model's, Spalart-Allmaras's with wall
// functions) the settled wall cell carries the wall shear the driving gradient balances, and the
// law gives it back as the y+ of the cell's centre, u_tau h / (2 nu), on a coarse mesh as on a fine one.
TEST(TurbulentChannelWall, TheWallCellsYPlusIsTheDrivingShearsAtItsCentre)
{
    for (EModel model : {EModel::Algebraic, EModel::SpalartAllmarasWallFunctions})
        for (int cells : {3, 8}) {
            SCOPED_TRACE(std::string(ModelName(model)) + ", " + std::to_string(cells) + " cells across");
            const TChannelResult r = RunChannel(model, 2e4, cells);
            ASSERT_TRUE(r.settled);
            const double uTau = std::sqrt(r.gradient * 0.5 * kHeight / kDensity);
            EXPECT_NEAR(r.wallYPlus / (uTau * 0.5 * r.width.front() * kDensity / r.laminarViscosity), 1.0, 1e-3);
        }
}

// k-epsilon's wall cells hold the log layer's epsilon for the k they end an update with, so
// their eddy viscosity is the layer's kappa y u*: from a quiet start under a fast log profile k
// grows many times over in the first updates, and an epsilon left at the k it had before gave
// those cells an eddy viscosity thousands of times too large.
TEST(TurbulentChannelWall, KEpsilonsWallCellsKeepTheLogLayersEpsilonForTheirNewK)
{
    constexpr int kCells = 8;
    const TChannel channel = Channel(kCells);
    const CBlockGrid& g = *channel.grid;
    const TFluid fluid{kDensity, kDensity * 1e-4};
    TFlowFields fields;
    fields.Allocate(g, fluid.viscosity);
    const std::vector<double> distance = ComputeWallDistance(*channel.boundary).distance;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i <= g.Cells(0); ++i)
            fields.velocity[0][g.FaceShape(0).Index(i, j, 0)] =
                5.0 * (1.0 + 0.1 * std::log(distance[g.CellShape().Index(0, j, 0)]));
    TTurbulenceSettings settings;
    settings.model = 4;
    settings.level = 1e-3;
    // The start's k from a reference speed a hundredth of the flow's.
    const std::unique_ptr<CKEpsilonModel> model =
        std::make_unique<CKEpsilonModel>(*channel.boundary, ComputeWallDistance(*channel.boundary), fluid, settings, 0.05);
    const std::vector<char> wallCells = WallCells(*channel.boundary);
    const TKEpsilonConstants m;
    const double startK = (*model->TurbulentEnergy())[0];
    for (int update = 1; update <= 3; ++update) {
        SCOPED_TRACE("update " + std::to_string(update));
        model->Update(fields);
        const std::vector<double>& k = *model->TurbulentEnergy();
        for (size_t c = 0; c < g.CellCount(); ++c)
            if (wallCells[c]) {
                const double logLayer = std::pow(m.cMu, 0.75) * std::pow(k[c], 1.5) / (kKarman * distance[c]);
                EXPECT_NEAR(model->Dissipation()[c] / logLayer, 1.0, 1e-12) << "cell " << c;
            }
        if (update == 1)
            EXPECT_GT(k[g.CellShape().Index(1, 0, 0)], 10.0 * startK) << "the start is not quiet enough to show it";
    }
}

// Both walls heated, the heat solved with the flow as a run solves it. Dittus and Boelter's
// correlation is a pipe's, and a plane channel's friction at the same Re_Dh is higher (Dean's 0.0073
// against Blasius' 0.0066 at 2e4), and so is its heat transfer; still the algebraic model and
// k-epsilon keep within 10 % of it at both Reynolds numbers (Spalart-Allmaras with wall functions
// lies 10.6 % above it at 2e4). Gnielinski's form on the channel's own friction, Dean's, holds
// within 10 % for every model. Colburn's analogy on the same friction, 12 % above Gnielinski's
// form here, is printed beside them, as is Gnielinski's form on a pipe's friction.
TEST_P(TurbulentChannelTest, HeatedWallsFollowTheChannelsFriction)
{
    const TChannelCase& p = GetParam();
    const TChannelResult r = RunChannel(p.model, p.reynoldsHydraulic, p.crossCells, THeating{.on = true}, p.wallCell);
    const TNusseltYardsticks y(r);
    std::printf("%s heated channel Re_Dh %.4g: Nu %.2f; channel: Colburn-Dean %.2f (%+.2f %%), Gnielinski-Dean %.2f "
                "(%+.2f %%); pipe: Dittus-Boelter %.2f (%+.2f %%), Gnielinski-Petukhov %.2f (%+.2f %%)\n",
                ModelName(p.model), r.reynoldsHydraulic, r.nusselt, y.colburnDean, y.Off(y.colburnDean),
                y.gnielinskiDean, y.Off(y.gnielinskiDean), y.dittusBoelter, y.Off(y.dittusBoelter), y.gnielinskiPipe,
                y.Off(y.gnielinskiPipe));
    EXPECT_TRUE(r.settled);
    EXPECT_NEAR(r.nusselt / NusseltSolvedByHand(r), 1.0, 1e-3);
    EXPECT_NEAR(r.nusselt / y.gnielinskiDean, 1.0, 0.10);
    if (p.model == EModel::Algebraic || p.model == EModel::KEpsilon || p.reynoldsHydraulic >= 1e5)
        EXPECT_NEAR(r.nusselt / y.dittusBoelter, 1.0, 0.10);
}

// The wall cells swept across the range the wall laws allow, y+ 30 to 100 at their centres (on
// the wall shear the driving gradient fixes), for the wall-function models at both Reynolds
// numbers: uniform meshes, and meshes whose wall cells alone grow, the rest of each half in equal
// cells of half the y+ 30 wall cell's height. Too long for the suite; bench/channel_sweep.sh runs
// it and prints the table.
TEST(TurbulentChannelSweep, DISABLED_WallCellsAcrossTheLogLayer)
{
    std::printf("| model | Re_Dh | mesh | cells | wall cell m | y+ | model's y+ | Cf on Dean | Nu | on DB | on "
                "Gnielinski-Dean | on Colburn-Dean | iterations |\n");
    for (double re : {2e4, 1e5})
        for (EModel model : {EModel::Algebraic, EModel::KEpsilon})
            for (bool uniform : {true, false})
                for (double yPlus : {30.0, 40.0, 50.0, 70.0, 100.0}) {
                    const double nu = kBulkSpeed * kHeight / (0.5 * re);
                    const double uStar = kBulkSpeed * std::sqrt(0.5 * DeanFriction(0.5 * re));
                    auto wallHeight = [&](double at) { return 2.0 * at * nu / uStar; };
                    const double height = wallHeight(yPlus), core = 0.5 * wallHeight(30.0);
                    const int cells = uniform ? std::max(3, static_cast<int>(std::lround(kHeight / height)))
                                              : 2 * (1 + std::max(1, static_cast<int>(std::lround(
                                                                         (0.5 * kHeight - height) / core))));
                    const TWallCells wall = uniform ? TWallCells{} : TWallCells{height, true};
                    const TChannelResult r = RunChannel(model, re, cells, THeating{.on = true}, wall);
                    const TNusseltYardsticks y(r);
                    const double width = r.width.front();
                    std::printf("| %s | %.0e | %s | %d | %.4f | %.1f | %.1f | %+.2f %% | %.2f | %+.2f %% | %+.2f %% | "
                                "%+.2f %% | %d%s |\n",
                                ModelName(model), re, uniform ? "uniform" : "wall cell", cells, width,
                                0.5 * width * uStar / nu, r.wallYPlus, 100.0 * (r.friction / r.dean - 1.0), r.nusselt,
                                y.Off(y.dittusBoelter), y.Off(y.gnielinskiDean), y.Off(y.colburnDean), r.iterations,
                                r.settled ? "" : " (unsettled)");
                    std::fflush(stdout);
                    EXPECT_TRUE(r.settled) << ModelName(model) << " Re_Dh " << re << " y+ " << yPlus;
                }
}

// The same channel cooled evenly on OpenFOAM v1912 (bench/channel_anchor.sh): kEpsilon, Spalding's
// law for the wall shear as here (nutUSpaldingWallFunction, E 9.0), alphatJayatillekeWallFunction,
// the same mesh (on the velocity there, on k here). Its friction lies 1 % (2e4) and 3 % (1e5) under
// Dean's, ours 4 % at both.
TEST(TurbulentChannelHeat, KEpsilonMatchesAStandardCodesThermalWallFunctionOnTheSameMesh)
{
    struct TAnchor
    {
        double reynoldsHydraulic;
        int crossCells;
        double nusselt;
    };
    for (const TAnchor& anchor : {TAnchor{2e4, 8, 61.20}, TAnchor{1e5, 16, 201.69}}) {
        const TChannelResult r = RunChannel(EModel::KEpsilon, anchor.reynoldsHydraulic, anchor.crossCells,
                                            THeating{.on = true, .prandtl = kAnchorPrandtl, .uniformSink = true});
        std::printf("k-epsilon channel cooled evenly, Re_Dh %.4g: Nu %.2f, OpenFOAM %.2f (%+.2f %%)\n",
                    r.reynoldsHydraulic, r.nusselt, anchor.nusselt, 100.0 * (r.nusselt / anchor.nusselt - 1.0));
        EXPECT_TRUE(r.settled);
        EXPECT_NEAR(r.nusselt / anchor.nusselt, 1.0, 0.03) << anchor.reynoldsHydraulic;
    }
}

// With Pr = Pr_t the air's conductivity is c_p / Pr times its viscosity in every cell, and a
// sink spread evenly is the image of the driving gradient: off the wall cell the temperature's
// profile must be the velocity's, scaled, face by face. A turbulent Prandtl number formed
// differently on the energy's faces than on the momentum's bends it near the walls.
TEST(TurbulentChannelHeat, EddyConductivityCarriesHeatAsTheEddyViscosityCarriesMomentum)
{
    for (EModel model : {EModel::Algebraic, EModel::KEpsilon}) {
        SCOPED_TRACE(ModelName(model));
        const TChannelResult r =
            RunChannel(model, 2e4, 8, THeating{.on = true, .prandtl = kPrandtlTurbulent, .uniformSink = true});
        ASSERT_TRUE(r.settled);
        const double scale = 2.0 * kWallFlux / kHeight * kPrandtlTurbulent / (kHeatCapacity * r.gradient);
        const size_t centre = r.speed.size() / 2;
        const double span = r.temperature.front() - r.temperature[centre];
        ASSERT_GT(span, 0.0);
        for (size_t j = 1; j < r.speed.size(); ++j)
            EXPECT_NEAR(r.temperature.front() - r.temperature[j], scale * (r.speed[j] - r.speed.front()), 1e-3 * span)
                << "row " << j;
    }
}

// The floor at y = 0 a solid's face instead of the block's side: the heat crosses the wall cell
// beside the solid by the same wall law, and the channel stays symmetric.
TEST(TurbulentChannelFloor, HeatCrossesASolidsFaceByTheWallLawOfASideWall)
{
    for (EModel model : {EModel::Algebraic, EModel::KEpsilon}) {
        SCOPED_TRACE(model == EModel::Algebraic ? "algebraic" : "k-epsilon");
        const TChannelResult side = RunChannel(model, 2e4, 8, THeating{.on = true});
        const TChannelResult floor = RunChannel(model, 2e4, 8, THeating{.on = true, .solidFloor = true});
        std::printf("%s heated channel on a solid floor: Nu %.3f at the floor, %.3f at the side wall; %.3f without the "
                    "floor\n",
                    model == EModel::Algebraic ? "algebraic" : "k-epsilon", floor.floorNusselt, floor.nusselt,
                    side.nusselt);
        EXPECT_TRUE(floor.settled);
        EXPECT_NEAR(floor.floorNusselt, floor.nusselt, 0.005 * floor.nusselt);
        EXPECT_NEAR(floor.nusselt, side.nusselt, 0.005 * side.nusselt);
    }
}

// Every cell field of `got` against `expected`, cell by cell at the pairs given (got's cell,
// expected's), within `tolerance` of the field's largest size (and of rounding where it is 0).
void ExpectFieldsAtTwins(const TChannelResult& got, const TChannelResult& expected,
                         const std::vector<std::pair<size_t, size_t>>& twins, double tolerance)
{
    ASSERT_EQ(got.cellFields.size(), expected.cellFields.size());
    for (size_t f = 0; f < got.cellFields.size(); ++f) {
        const auto& [name, values] = got.cellFields[f];
        const std::vector<double>& wanted = expected.cellFields[f].second;
        double scale = 0.0;
        for (double v : wanted)
            scale = std::max(scale, std::fabs(v));
        int differing = 0;
        for (const auto& [cell, twin] : twins)
            if (std::fabs(values[cell] - wanted[twin]) > tolerance * scale + 1e-12 && differing++ < 3)
                ADD_FAILURE() << name << " at cell " << cell << ": " << values[cell] << ", at its twin " << twin
                              << ": " << wanted[twin];
        EXPECT_EQ(differing, 0) << name;
    }
}

// A rib on the floor that touches the cyclic seam, or straddles it, against the same rib one
// column along, away from the seam: the channel is the same, so every cell's answer must be its
// shifted twin's. The solid across the seam is a wall to the cells beside it for the wall cells,
// y+, k and the thermal wall law as it is for the momentum.
TEST(TurbulentChannelSeam, ARibAtTheSeamGivesTheAnswersOfTheSameRibAwayFromIt)
{
    struct TSeamCase
    {
        const char* name;
        std::vector<int> atSeam, away; // the rib's columns; away is atSeam one column along
    };
    for (EModel model : {EModel::KEpsilon, EModel::SpalartAllmarasWallFunctions})
        for (const TSeamCase& rib : {TSeamCase{"touching", {0}, {1}}, TSeamCase{"straddling", {2, 0}, {0, 1}}}) {
            SCOPED_TRACE(std::string(ModelName(model)) + ", a rib " + rib.name + " the seam");
            const THeating heating{.on = true};
            const TChannelResult seam = RunChannel(model, 2e4, 8, heating, 0.0, TRib{rib.atSeam, 3});
            const TChannelResult away = RunChannel(model, 2e4, 8, heating, 0.0, TRib{rib.away, 3});
            ASSERT_TRUE(seam.settled);
            ASSERT_TRUE(away.settled);
            const TChannel channel = Channel(8);
            const TArrayShape& cells = channel.grid->CellShape();
            std::vector<std::pair<size_t, size_t>> twins;
            for (int j = 0; j < cells.n[1]; ++j)
                for (int i = 0; i < cells.n[0]; ++i)
                    twins.emplace_back(cells.Index(i, j, 0), cells.Index((i + 1) % cells.n[0], j, 0));
            ExpectFieldsAtTwins(seam, away, twins, 1e-5);
        }
}

// The channel split along its middle by a thin plate is two channels of half its height: each
// half must give the answers of the channel of that height between solid walls, cell by cell (the
// upper half mirrored), since the plate is a wall to the turbulence models as to the momentum.
TEST(TurbulentChannelPlate, EachHalfOfAChannelSplitByAPlateIsAChannelOfItsOwn)
{
    for (EModel model : {EModel::Algebraic, EModel::KEpsilon, EModel::SpalartAllmarasWallFunctions}) {
        SCOPED_TRACE(ModelName(model));
        const TChannelResult single = RunChannel(model, 2e4, 8);
        const TChannelResult split = RunChannel(model, 2e4, 8, THeating{}, 0.0, TRib{}, true);
        ASSERT_TRUE(single.settled);
        ASSERT_TRUE(split.settled);
        EXPECT_NEAR(split.friction / single.friction, 1.0, 1e-4);
        EXPECT_NEAR(split.wallYPlus / single.wallYPlus, 1.0, 1e-4);
        const TChannel half = Channel(8), whole = Channel(8, false, 0.0, {}, true);
        const TArrayShape& cells = half.grid->CellShape();
        const TArrayShape& twice = whole.grid->CellShape();
        std::vector<std::pair<size_t, size_t>> twins;
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i)
                for (int row : {j, twice.n[1] - 1 - j})
                    twins.emplace_back(twice.Index(i, row, 0), cells.Index(i, j, 0));
        ExpectFieldsAtTwins(split, single, twins, 1e-5);
    }
}

// A plate is a wall to k-epsilon's transport as to the rest: k does not diffuse through it. A
// rib on the floor below the plate gives the two halves turbulence of their own; each half must
// still give the answers of its own channel, the upper one mirrored.
TEST(TurbulentChannelPlate, KDoesNotDiffuseThroughAPlate)
{
    const TRib ribBelow{{0}, 3};
    const TChannelResult split = RunChannel(EModel::KEpsilon, 2e4, 8, THeating{}, 0.0, ribBelow, true);
    const TChannelResult below = RunChannel(EModel::KEpsilon, 2e4, 8, THeating{}, 0.0, ribBelow);
    const TChannelResult above = RunChannel(EModel::KEpsilon, 2e4, 8);
    ASSERT_TRUE(split.settled);
    ASSERT_TRUE(below.settled);
    ASSERT_TRUE(above.settled);
    const TChannel half = Channel(8), whole = Channel(8, false, 0.0, {}, true);
    const TArrayShape& cells = half.grid->CellShape();
    const TArrayShape& twice = whole.grid->CellShape();
    std::vector<std::pair<size_t, size_t>> lower, upper;
    for (int j = 0; j < cells.n[1]; ++j)
        for (int i = 0; i < cells.n[0]; ++i) {
            lower.emplace_back(twice.Index(i, j, 0), cells.Index(i, j, 0));
            upper.emplace_back(twice.Index(i, twice.n[1] - 1 - j, 0), cells.Index(i, j, 0));
        }
    ExpectFieldsAtTwins(split, below, lower, 1e-5);
    ExpectFieldsAtTwins(split, above, upper, 1e-5);
}

// Heat put in at the floor of the split channel and taken out at its top crosses the plate: each
// half carries it as the channel of its own height does, from one wall to the other, and the
// plate's two wall cells are joined through the wall law's resistance on each side of the plate.
TEST(TurbulentChannelPlate, HeatCrossesAPlateByTheWallLawOnEachSide)
{
    for (EModel model : {EModel::Algebraic, EModel::KEpsilon}) {
        SCOPED_TRACE(ModelName(model));
        const THeating crossing{.on = true, .crossing = true};
        const TChannelResult single = RunChannel(model, 2e4, 8, crossing);
        const TChannelResult split = RunChannel(model, 2e4, 8, crossing, 0.0, TRib{}, true);
        ASSERT_TRUE(single.settled);
        ASSERT_TRUE(split.settled);
        const size_t rows = single.temperature.size();
        ASSERT_EQ(split.temperature.size(), 2 * rows);
        const double across = single.temperature.front() - single.temperature.back();
        ASSERT_GT(across, 0.0);
        EXPECT_NEAR(split.temperature.front() - split.temperature[rows - 1], across, 1e-4 * across);
        EXPECT_NEAR(split.temperature[rows] - split.temperature.back(), across, 1e-4 * across);
        const double wallLaw = CThermalWallLaw(kAirPrandtl, kPrandtlTurbulent)
                                   .HeatTransfer(split.wallYPlus, 0.5 * split.width.front(), split.laminarViscosity,
                                                 kHeatCapacity);
        const double plateDrop = split.temperature[rows - 1] - split.temperature[rows];
        std::printf("%s: %.4f K across the plate's wall cells, %.4f K by the wall law on both sides\n",
                    ModelName(model), plateDrop, 2.0 * kWallFlux / wallLaw);
        EXPECT_NEAR(plateDrop, 2.0 * kWallFlux / wallLaw, 1e-4 * plateDrop);
    }
}

// Air blown into a duct with an intensity of its own brings the k of that intensity, k = 1.5 (I U)^2,
// which decays as free turbulence does on its way to the first cells' centres off the walls; an
// inflow without a level of its own takes the task's.
TEST(TurbulentInflowTest, AnElementsOwnIntensitySetsTheIncomingK)
{
    constexpr double kSpeed = 1.0;
    const TFluid fluid{1.0, 1e-4};
    auto inflowK = [&](const std::vector<TTurbulentInflow>& inflows) {
        CBlockGrid grid(std::array<std::vector<double>, 3>{UniformLines(12, 2.0), UniformLines(6, 0.6), {0.0, 0.1}});
        CFlowBoundary boundary(grid);
        TCellRange inlet;
        inlet.last = {0, 5, 0};
        SetFixedInflow(boundary, 0, 0, inlet, kSpeed);
        TCellRange outlet = inlet;
        outlet.first[0] = outlet.last[0] = 11;
        SetOpening(boundary, 0, 1, outlet, 0.0);
        TCellRange all;
        all.last = {11, 5, 0};
        SetSymmetry(boundary, 2, 0, all);
        SetSymmetry(boundary, 2, 1, all);
        boundary.Finish();
        TFlowControls controls;
        controls.referenceVelocity = kSpeed;
        CFlowSolver solver(boundary, fluid, controls);
        TTurbulenceSettings settings;
        settings.model = 2;
        settings.level = 0.01;
        CKEpsilonModel model(boundary, ComputeWallDistance(boundary), fluid, settings, kSpeed);
        model.SetInflows(inflows);
        solver.SetWallViscosity(&model.WallViscosity());
        for (int i = 0; i < 150; ++i) {
            solver.Iterate();
            model.Update(solver.MutableFields());
        }
        return (*model.TurbulentEnergy())[grid.CellShape().Index(0, 2, 0)];
    };
    TTurbulentInflow strong;
    strong.range.last = {0, 5, 0};
    strong.level = 0.2;
    const double kStrong = inflowK({strong});
    const double kTask = inflowK({});
    // Decaying k and epsilon: k = k0 (1 + (C2 - 1) eps0 t / k0)^(-1 / (C2 - 1)), t from the face to the centre.
    const double k0 = 1.5 * std::pow(0.2 * kSpeed, 2);
    const double epsilon0 = 0.09 * k0 * k0 / (10.0 * fluid.viscosity / fluid.density);
    const double t = (2.0 / 12 / 2) / kSpeed;
    const double decayed = k0 * std::pow(1.0 + 0.92 * epsilon0 * t / k0, -1.0 / 0.92);
    EXPECT_NEAR(kStrong / decayed, 1.0, 0.15);
    EXPECT_LT(kTask, 0.1 * kStrong);
}

// Which records bring their own inflow turbulence: elements on a side that carry a level.
TEST(TurbulentInflowTest, SideElementsWithALevelAreReadAsInflows)
{
    const CBlockGrid grid(std::array<std::vector<double>, 3>{UniformLines(4, 1.0), UniformLines(4, 1.0), UniformLines(4, 1.0)});
    auto record = [](const char* keyword, int line, const char* key, double level) {
        TFlowRecord r;
        r.keyword = keyword;
        r.normal = 0;
        r.normalLine = line;
        r.cells.first = {1, 2, 1};
        r.cells.last = {1, 3, 4};
        if (key)
            r.values[key] = level;
        return r;
    };
    TSolverInput input;
    input.flowRecords = {record("OPEN", 0, "turbOut_OPEN", 0.02), record("FAN", 4, "turb_FAN", 3e-4),
                         record("FAN", 2, "turb_FAN", 0.5), record("VENT", 0, nullptr, 0.0),
                         record("SYMM", 4, "turb_FAN", 0.5)};
    const std::vector<TTurbulentInflow> inflows = TurbulentInflowsOf(input, grid);
    ASSERT_EQ(inflows.size(), 2u) << "the inner fan, the vent without a level and the symmetry side bring none";
    EXPECT_EQ(inflows[0].side, 0);
    EXPECT_EQ(inflows[0].level, 0.02);
    EXPECT_EQ(inflows[0].range.first, (TIndex3{0, 1, 0}));
    EXPECT_EQ(inflows[0].range.last, (TIndex3{0, 2, 3}));
    EXPECT_EQ(inflows[1].side, 1);
    EXPECT_EQ(inflows[1].level, 3e-4);
    EXPECT_EQ(inflows[1].range.first[0], 3);
}

} // namespace turbulent_channel
