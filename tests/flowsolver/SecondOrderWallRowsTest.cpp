// The bounded second-order convection in the rows next to the block's walls: a velocity (or a
// temperature) that varies linearly across a uniform stream towards or away from a wall, still or
// moving (held at a temperature), is interpolated exactly on every face, those of the wall's own
// row and of the row beside it included, where the value upwind of the upwind one lies past the
// wall; past a wall that holds no temperature the face stays upwind. On a uniform column and on
// one graded towards both walls.
#include "FlowCases.h"
#include "SteadyMomentum.h"

#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/Symmetry.h"
#include "flowsolver/boundary/Walls.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/discretisation/MomentumEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace flowsolver;

namespace {

// What second order adds to upwind in row j of a column of ny rows whose value is slope * y, the
// stream crossing each inner grid line with the given flux (upward); the walls' lines carry none,
// and the line keptUpwind (if any) keeps its upwind value.
double ExpectedCorrection(const CBlockGrid& grid, int j, double slope, double flux, int keptUpwind = -1)
{
    const int ny = grid.Cells(1);
    double expected = 0.0;
    for (int line : {j, j + 1}) {
        if (line == 0 || line == ny || line == keptUpwind)
            continue;
        const double upwindValue = slope * grid.Centre(1, flux > 0.0 ? line - 1 : line);
        const double outward = line == j + 1 ? flux : -flux;
        expected -= outward * (slope * grid.Lines(1)[static_cast<size_t>(line)] - upwindValue);
    }
    return expected;
}

struct TWallRowsCase
{
    const char* name;
    double crossSpeed; // m/s along y at every inner face: > 0 away from the floor, < 0 away from the lid
    bool inflowFloor;  // the floor a face blowing the cross stream in, not a wall
    int keptUpwind;    // the grid line whose face keeps its upwind value (-1: none)
};

TEST(SecondOrderWallRows, LinearProfileIsInterpolatedExactlyUpToTheWalls)
{
    constexpr int nx = 4, ny = 6;
    constexpr double height = 1.5, slope = 2.0, density = 1.2;
    const double faceArea = (1.0 / nx) * 0.1;
    for (const auto& [column, rows] : {std::pair{"uniform", cases::UniformLines(ny, height)},
                                       std::pair{"graded 3", cases::GradedLines(ny, height, 3.0)}}) {
        for (const TWallRowsCase& c : {TWallRowsCase{"towards the lid, away from the still floor", 0.5, false, -1},
                                       TWallRowsCase{"towards the floor, away from the moving lid", -0.5, false, -1},
                                       // Air blown in carries its own value in by upwind, and under the
                                       // limiter a mirrored inflow value held a jet's iteration in a cycle.
                                       TWallRowsCase{"away from a floor blowing in: its row's face stays upwind", 0.5, true, 1}}) {
            // The lid moves at the profile's value on it, so the profile u = slope y holds from wall to wall.
            const CBlockGrid grid(std::array<std::vector<double>, 3>{{cases::UniformLines(nx, 1.0), rows, {0.0, 0.1}}});
            CFlowBoundary boundary(grid);
            TCellRange all;
            all.last = {nx - 1, ny - 1, 0};
            SetWall(boundary, 1, 1, all, {slope * height, 0.0, 0.0});
            if (c.inflowFloor) {
                TCellRange floor = all;
                floor.last[1] = 0;
                SetFixedInflow(boundary, 1, 0, floor, c.crossSpeed);
            }
            SetSymmetry(boundary, 2, 0, all);
            SetSymmetry(boundary, 2, 1, all);
            boundary.Finish();
            SCOPED_TRACE(std::string(c.name) + ", " + column);
            TFlowFields fields;
            fields.Allocate(grid, 1.8e-5);
            const TArrayShape& uFaces = grid.FaceShape(0);
            const TArrayShape& vFaces = grid.FaceShape(1);
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    fields.velocity[0][uFaces.Index(i, j, 0)] = slope * grid.Centre(1, j);
            for (int j = c.inflowFloor ? 0 : 1; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    fields.velocity[1][vFaces.Index(i, j, 0)] = c.crossSpeed;

            // The second order's correction: minus the flux times (face value - upwind value) over
            // the volume's faces.
            const cases::TUpwindAndSecond systems = cases::AssembleUpwindAndSecond(boundary, density, 0, fields);

            const double flux = density * c.crossSpeed * faceArea; // upward through each inner grid line
            for (int j = 0; j < ny; ++j) {
                const double expected = ExpectedCorrection(grid, j, slope, flux, c.keptUpwind);
                for (int i = 1; i < nx; ++i) {
                    const size_t e = uFaces.Index(i, j, 0);
                    EXPECT_NEAR(systems.second.system.source[e] - systems.upwind.system.source[e], expected, 1e-12)
                        << "row " << j << ", face " << i;
                }
            }
        }
    }
}

TEST(SecondOrderWallRows, LinearTemperatureIsInterpolatedExactlyUpToHeldWalls)
{
    // A column of six cells along y between a floor and a ceiling, the temperature 290 K + slope y.
    constexpr int ny = 6;
    constexpr double height = 1.5, slope = 4.0, base = 290.0, rhoCp = 1200.0;
    for (const auto& [column, rows] : {std::pair{"uniform", cases::UniformLines(ny, height)},
                                       std::pair{"graded 3", cases::GradedLines(ny, height, 3.0)}}) {
        const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.2}, rows, {0.0, 0.1}}});
        CFlowBoundary boundary(grid);
        boundary.Finish();
        TThermalCells cells;
        cells.conductivity.fill(std::vector<double>(ny, 0.026));
        cells.capacity.assign(ny, rhoCp);
        cells.held.assign(ny, 0);
        cells.source.assign(ny, 0.0);
        std::vector<double> t(ny);
        for (int j = 0; j < ny; ++j)
            t[static_cast<size_t>(j)] = base + slope * grid.Centre(1, j);
        TCellRange floor;
        floor.last = {0, 0, 0};
        TThermalSide floorHeld, ceilingHeld;
        floorHeld.kind = ceilingHeld.kind = TThermalSide::Held;
        floorHeld.temperature = base;
        ceilingHeld.temperature = base + slope * height;

        struct TCase
        {
            const char* name;
            double crossSpeed;
            bool floorHeld;
            int keptUpwind; // the grid line whose face has nothing held past the wall behind it
        };
        for (const TCase& c : {TCase{"up, away from the held floor", 0.5, true, -1},
                               TCase{"down, away from the held ceiling", -0.5, true, -1},
                               TCase{"up, away from an adiabatic floor: its row's face stays upwind", 0.5, false, 1}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + column);
            CThermalWalls walls(grid);
            walls.Set(1, 1, floor, ceilingHeld);
            if (c.floorHeld)
                walls.Set(1, 0, floor, floorHeld);
            std::array<std::vector<double>, 3> velocity;
            for (int a = 0; a < 3; ++a)
                velocity[a].assign(grid.FaceShape(a).Count(), 0.0);
            for (int j = 1; j < ny; ++j)
                velocity[1][static_cast<size_t>(j)] = c.crossSpeed;
            TEnergyFlow flow;
            flow.boundary = &boundary;
            flow.velocity = &velocity;
            flow.density = 1.0;
            flow.heatCapacity = rhoCp;
            TSevenPointSystem upwind, second;
            CEnergyEquation(grid, cells, walls, EConvectionScheme::Upwind, base).Assemble(flow, t, nullptr, nullptr, 0.0, upwind);
            CEnergyEquation(grid, cells, walls, EConvectionScheme::Tvd, base).Assemble(flow, t, nullptr, nullptr, 0.0, second);
            const double flux = rhoCp * c.crossSpeed * 0.2 * 0.1; // W/K upward through each inner grid line
            for (int j = 0; j < ny; ++j)
                EXPECT_NEAR(second.source[static_cast<size_t>(j)] - upwind.source[static_cast<size_t>(j)],
                            ExpectedCorrection(grid, j, slope, flux, c.keptUpwind), 1e-9)
                    << "row " << j;
        }
    }
}

} // namespace
