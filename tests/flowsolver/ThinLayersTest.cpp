// Plates and contact resistances as thin layers between cells, read from their records: a
// two-layer column with a contact resistance between its layers follows the series-resistance
// profile; a plate between insulating cells carries heat along itself alone; plates and heat
// sources that lie outside the block are refused naming them.
#include "ElementRecords.h"
#include "FlowCases.h"

#include "flowsolver/ElementCoverage.h"
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/ThinLayers.h"
#include "flowsolver/discretisation/EnergyEquation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

constexpr double kLevel = 300.0;

// Every side adiabatic but the ones named.
void AdiabaticSides(CElementRecords& records, const std::array<int, 3>& cells)
{
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side)
            records.Wall(a, side, 2, 0.0, cells);
}

TEST(ThinLayers, ContactResistanceInATwoLayerColumnFollowsTheSeriesProfile)
{
    // 1 m tall: 0.5 m at 2 W/(m K) under 0.5 m at 0.5 W/(m K), the floor held 100 K below the
    // ceiling, and 0.05 K m2/W (a 1 mm interface of 0.02 W/(m K)) between the layers, or
    // between the floor or the ceiling and the column.
    const std::array<int, 3> cells{2, 2, 20};
    const double k1 = 2.0, k2 = 0.5, contact = 0.05, drop = 100.0;
    for (int line : {10, 0, 20}) {
        SCOPED_TRACE("contact on grid line " + std::to_string(line));
        CElementRecords records;
        AdiabaticSides(records, cells);
        records.Wall(2, 0, 1, 0.0, cells);
        records.Wall(2, 1, 1, drop, cells);
        records.Solid("/Interior/Lower", Box({1, 1, 1}, {2, 2, 10}), k1);
        records.Solid("/Interior/Upper", Box({1, 1, 11}, {2, 2, 20}), k2);
        records.Plate("/Interior/Interface", 2, line, Box({1, 1, 0}, {2, 2, 0}), 2, 0.001, {0.02, 0.02, 0.02});
        TSolverInput input;
        std::string error;
        ASSERT_TRUE(
            records.Read({UniformLines(2, 0.2), UniformLines(2, 0.2), UniformLines(20, 1.0)}, kLevel, input, error))
            << error;
        ASSERT_EQ(input.plates.size(), 1u);
        EXPECT_TRUE(input.leftOut.empty());
        CHeatField field(input);
        ASSERT_TRUE(SolveSteady(field, 1e-10));

        const double flux = drop / (0.5 / k1 + contact + 0.5 / k2), at = line / 20.0;
        auto exact = [&](double z) {
            const double through = z < 0.5 ? z / k1 : 0.5 / k1 + (z - 0.5) / k2;
            return kLevel + flux * (through + (z > at ? contact : 0.0));
        };
        double largest = 0.0;
        for (int k = 0; k < cells[2]; ++k) {
            const double z = field.CellCentre(2, k);
            largest = std::max(largest, std::fabs(field.TemperatureAt({0.05, 0.05, z}) - exact(z)));
        }
        EXPECT_LT(largest / drop, 0.005) << "largest error " << largest << " K";
        EXPECT_NEAR(field.WallHeatFlow(), 0.0, 1e-6 * flux * 0.04);
    }
}

TEST(ThinLayers, PlateBetweenInsulatingCellsCarriesHeatAlongItself)
{
    // A 2 mm plate of 200 W/(m K) along x between two layers of a solid of no conductivity,
    // from a held block at one end to one at the other: the only path is the plate's own.
    const std::array<int, 3> cells{22, 1, 2};
    CElementRecords records;
    AdiabaticSides(records, cells);
    records.Solid("/Interior/Insulator", Box({2, 1, 1}, {21, 1, 2}), 0.0);
    records.Solid("/Interior/Hot", Box({1, 1, 1}, {1, 1, 2}), 1.0, true, 100.0);
    records.Solid("/Interior/Cold", Box({22, 1, 1}, {22, 1, 2}), 1.0, true, 0.0);
    records.Plate("/Interior/Plate", 2, 1, Box({1, 1, 0}, {22, 1, 0}), 2, 0.002, {200.0, 200.0, 200.0});
    TSolverInput input;
    std::string error;
    ASSERT_TRUE(records.Read({UniformLines(22, 1.1), UniformLines(1, 0.1), UniformLines(2, 0.02)}, kLevel, input, error))
        << error;
    CHeatField field(input);
    ASSERT_TRUE(SolveSteady(field, 1e-10));
    // Linear from the hot block's centre to the cold one's.
    const double x0 = field.CellCentre(0, 0), x1 = field.CellCentre(0, 21);
    for (int i = 1; i < 21; ++i)
        for (double z : {0.005, 0.015}) {
            const double x = field.CellCentre(0, i);
            EXPECT_NEAR(field.TemperatureAt({x, 0.05, z}), kLevel + 100.0 * (x1 - x) / (x1 - x0), 0.05) << "cell " << i;
        }
}

// A plate that reaches a side carries its heat along itself the last half cell to it, as a fin
// would: along x in insulating cells from a held side to a held one, or to one losing to the
// ambient through a film, inside the block or lying on its floor.
TEST(ThinLayers, PlateReachingTheSidesCarriesHeatAlongItselfToThem)
{
    const std::array<int, 3> cells{10, 1, 2};
    const double k = 200.0, thickness = 0.002, length = 1.0, width = 0.1, height = 0.02, drop = 100.0;
    for (int line : {1, 0})
        for (double film : {0.0, 50.0}) {
            SCOPED_TRACE("plate on grid line " + std::to_string(line) + ", film " + std::to_string(film));
            CElementRecords records;
            AdiabaticSides(records, cells);
            records.Wall(0, 0, 1, drop, cells);
            records.Wall(0, 1, 1, 0.0, cells);
            records.Solid("/Interior/Insulator", Box({1, 1, 1}, {10, 1, 2}), 0.0);
            records.Plate("/Interior/Plate", 2, line, Box({1, 1, 0}, {10, 1, 0}), 2, thickness, {k, k, k});
            TSolverInput input;
            std::string error;
            ASSERT_TRUE(records.Read({UniformLines(10, length), UniformLines(1, width), UniformLines(2, height)},
                                     kLevel, input, error))
                << error;
            if (film > 0.0)
                for (TBoundaryPatch& patch : input.boundary)
                    if (patch.axis == 0 && patch.side == 1) {
                        patch.kind = TBoundaryPatch::Convective;
                        patch.coefficient = film;
                    }
            CHeatField field(input);
            ASSERT_TRUE(SolveSteady(field, 1e-10));
            // The 1-D fin, in series with the film over the side faces of the cells beside it (both
            // layers, or the floor's alone): linear from the hot side.
            const double along = k * thickness * width, filmArea = width * height * (line == 0 ? 0.5 : 1.0);
            const double heat = drop / (length / along + (film > 0.0 ? 1.0 / (film * filmArea) : 0.0));
            for (int i = 0; i < cells[0]; ++i) {
                const double x = field.CellCentre(0, i);
                EXPECT_NEAR(field.TemperatureAt({x, 0.05, 0.005}), kLevel + drop - heat * x / along, 1e-6 * drop)
                    << "cell " << i;
            }
            EXPECT_NEAR(field.WallHeatFlow(), 0.0, 1e-6 * heat);
            double leavingCold = 0.0;
            for (const TThermalFace& face : field.Walls().Faces())
                if (face.axis == 0 && face.side == 1)
                    leavingCold += face.HeatLeaving(field.Temperatures()[face.cell]);
            EXPECT_NEAR(leavingCold, heat, 1e-6 * heat);
        }
}

// Round a periodic axis the plate has no end: the last and the first cells beside it are
// coupled along it as any two neighbours are.
TEST(ThinLayers, PlateAroundAPeriodicAxisCouplesItsLastCellsToItsFirst)
{
    const CBlockGrid grid({GradedLines(6, 1.2, 2.0), UniformLines(1, 0.1), UniformLines(2, 0.02)});
    CFlowBoundary boundary(grid);
    SetCyclic(boundary, 0);
    boundary.Finish();
    std::unique_ptr<TThermalCells> cells = FluidCells(grid, 0.0, 1.0);
    TPlateRecord plate;
    plate.normal = 2;
    plate.line = 1;
    plate.cells = Box({1, 1, 0}, {6, 1, 0});
    plate.thickness = 0.002;
    plate.conductivity = {200.0, 200.0, 200.0};
    AddThinLayers(grid, {plate}, cells->layers);
    CThermalWalls walls(grid);
    const std::vector<double> t(grid.CellCount(), kLevel);
    walls.Bind(cells->conductivity, t, &cells->layers);
    CEnergyEquation equation(grid, *cells, walls, EConvectionScheme::Hybrid, kLevel);
    TEnergyFlow still;
    still.boundary = &boundary;
    TSevenPointSystem system;
    equation.Assemble(still, t, nullptr, nullptr, 0.0, system);
    // Half the plate's conduction over each cell beside it, between the centres either side of the seam.
    const double distance = 0.5 * (grid.Width(0, 0) + grid.Width(0, 5));
    for (int k : {0, 1}) {
        const size_t first = grid.CellShape().Index(0, 0, k), last = grid.CellShape().Index(5, 0, k);
        EXPECT_NEAR(system.low[0][first], 0.5 * 200.0 * 0.002 * 0.1 / distance, 1e-12) << "layer " << k;
        EXPECT_EQ(system.high[0][last], system.low[0][first]) << "layer " << k;
    }
}

struct TRefusedCase
{
    const char* name;
    void (*add)(CElementRecords&);
    const char* says; // in the error, after the element's path
};

const TRefusedCase kRefused[] = {
    {"plate on no grid line",
     [](CElementRecords& r) { r.Plate("/Interior/P", 2, 5, {{1, 1, 0}, {2, 2, 0}}, 2, 0.001, {1, 1, 1}); },
     "lies on no grid line of block 1"},
    {"plate beyond the block's cells",
     [](CElementRecords& r) { r.Plate("/Interior/P", 2, 1, {{1, 1, 0}, {3, 2, 0}}, 2, 0.001, {1, 1, 1}); },
     "has the cell range 1 to 3 along x, outside block 1's 2 cells"},
    {"plate of negative conductivity",
     [](CElementRecords& r) { r.Plate("/Interior/P", 2, 1, {{1, 1, 0}, {2, 2, 0}}, 2, 0.001, {1, 1, -1}); },
     "has the conductivity -1.000000 W/(m K) (lam_PLATE); it must be 0 or above"},
    {"heat source outside the block",
     [](CElementRecords& r) { r.HeatSource("/Interior/P", {0, 0, 1}, {2, 2, 5}, 1.0); },
     "spans the grid lines 1 to 5 along z, outside block 1's lines 0 to 3"},
    {"heat source below the block",
     [](CElementRecords& r) { r.HeatSource("/Interior/P", {-1, 0, 0}, {2, 2, 1}, 1.0); },
     "spans the grid lines -1 to 2 along x, outside block 1's lines 0 to 2"},
};

TEST(ThinLayers, RecordsOutsideTheBlockAreRefusedNamingTheElement)
{
    for (const TRefusedCase& c : kRefused) {
        CElementRecords records;
        c.add(records);
        TSolverInput input;
        std::string error;
        EXPECT_FALSE(records.Read({UniformLines(2, 1), UniformLines(2, 1), UniformLines(3, 1)}, kLevel, input, error))
            << c.name;
        EXPECT_NE(error.find("/Interior/P " + std::string(c.says)), std::string::npos) << c.name << ": " << error;
    }
}

// Their faces would take no heat from them: the run does not solve.
TEST(ThinLayers, HeldAndColdPlatesStayLeftOutAndTheRunDoesNotSolve)
{
    CElementRecords records;
    records.Plate("/Interior/Held", 2, 1, {{1, 1, 0}, {2, 2, 0}}, 1, 0.001, {1, 1, 1});
    records.Plate("/Interior/Cold", 2, 2, {{1, 1, 0}, {2, 2, 0}}, 3, 0.001, {1, 1, 1});
    records.Plate("/Interior/Skin", 2, 2, {{1, 1, 0}, {2, 2, 0}}, -1, 0.001, {1, 1, 1});
    TSolverInput input;
    std::string error;
    ASSERT_TRUE(records.Read({UniformLines(2, 1), UniformLines(2, 1), UniformLines(3, 1)}, kLevel, input, error)) << error;
    ASSERT_EQ(input.plates.size(), 3u);
    EXPECT_TRUE(input.plates[2].Conducts()); // the skin
    ASSERT_EQ(input.leftOut.size(), 2u);
    EXPECT_EQ(input.leftOut[0].path, "/Interior/Held");
    EXPECT_EQ(input.leftOut[1].path, "/Interior/Cold");
    const TRunPhysics physics = RunPhysicsOf(input, false);
    EXPECT_EQ(NotSolvedLine(input, AssessCoverage(input, physics), physics),
              "The solver does not compute plates held at a temperature of their own or cold plates yet: Held and Cold.");
}

} // namespace
