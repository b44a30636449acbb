// The energy equation's face conductances: the series of the two cells' halves for a property that
// jumps between materials, and for a diffusivity that varies smoothly through the air (k and
// epsilon) the distance-weighted mean between the centres, which keeps a small wall-cell value
// from throttling the face; beside a solid or a held cell such a field still takes the series.
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/discretisation/Convection.h"
#include "flowsolver/discretisation/EnergyEquation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flowsolver;

namespace {

struct TFaceCase
{
    const char* name;
    bool interpolated;
    bool solidHigh; // the wider cell is a solid
    bool heldHigh;  // the wider cell is held
    double expected; // W/K through the 0.5 m x 0.2 m face
};

TEST(FaceConductance, SmoothDiffusivitiesTakeTheMeanBetweenCentresAndMaterialsTheSeries)
{
    // Along x: a 0.1 m cell of 1 W/(m K) beside a 0.3 m cell of 4 W/(m K).
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.4}, {0.0, 0.5}, {0.0, 0.2}}});
    const double area = 0.5 * 0.2, distance = 0.05 + 0.15;
    const double series = area / (0.05 / 1.0 + 0.15 / 4.0);
    const double mean = (1.0 * 0.15 + 4.0 * 0.05) / distance; // the linear profile at the face
    const TFaceCase cases[] = {
        {"series of halves", false, false, false, series},
        {"smooth: mean over the centres' distance", true, false, false, area * mean / distance},
        {"smooth beside a solid: series", true, true, false, series},
        {"smooth beside a held cell: the free half alone", true, false, true, area / 0.05},
    };
    for (const TFaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TThermalCells cells;
        cells.conductivity.fill({1.0, 4.0});
        cells.capacity.assign(2, 1.0);
        cells.held = {0, static_cast<char>(c.heldHigh)};
        cells.source.assign(2, 0.0);
        cells.solid = {0, static_cast<char>(c.solidHigh)};
        cells.interpolated = c.interpolated;
        const CThermalWalls walls(grid);
        const CEnergyEquation energy(grid, cells, walls, EConvectionScheme::Hybrid, 0.0);
        EXPECT_NEAR(energy.FaceConductance(0, {0, 0, 0}, {1, 0, 0}), c.expected, 1e-12 * c.expected);
    }
}

// A graded block periodic along x, with a plate, a solid and a held cell amid the air, and the
// air moving through every face.
struct TMixedBlock
{
    CBlockGrid grid{std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.25, 0.3, 0.5, 0.6},
                                                        {0.0, 0.2, 0.3, 0.45, 0.7},
                                                        {0.0, 0.15, 0.2, 0.4, 0.45, 0.6}}}};
    CFlowBoundary boundary{grid};
    TThermalCells cells;
    std::array<std::vector<double>, 3> velocity;
    TEnergyFlow flow;

    TMixedBlock()
    {
        const TArrayShape& shape = grid.CellShape();
        SetCyclic(boundary, 0);
        boundary.SetWallFace(1, {2, 2, 2});
        boundary.BlockedCells()[shape.Index(3, 1, 3)] = 1;
        boundary.Finish();
        const size_t n = shape.Count();
        for (int a = 0; a < 3; ++a) {
            cells.conductivity[a].resize(n);
            cells.wallConductivity[a].resize(n);
            for (size_t c = 0; c < n; ++c) {
                cells.conductivity[a][c] = 0.5 + 0.1 * static_cast<double>((7 * c + a) % 5);
                cells.wallConductivity[a][c] = 0.3 + 0.05 * static_cast<double>((3 * c + a) % 4);
            }
        }
        cells.capacity.assign(n, 1.0);
        cells.held.assign(n, 0);
        cells.held[shape.Index(1, 2, 1)] = 1;
        cells.source.resize(n);
        for (size_t c = 0; c < n; ++c)
            cells.source[c] = 0.2 + 0.1 * static_cast<double>(c % 7);
        cells.solid = boundary.BlockedMask();
        cells.plates = &boundary;
        cells.interpolated = true;
        for (int a = 0; a < 3; ++a) {
            velocity[a].resize(grid.FaceShape(a).Count());
            for (size_t f = 0; f < velocity[a].size(); ++f)
                velocity[a][f] = 0.4 * std::sin(1.3 * static_cast<double>(f) + a);
        }
        // The seam's two ends are one face.
        for (int k = 0; k < shape.n[2]; ++k)
            for (int j = 0; j < shape.n[1]; ++j)
                velocity[0][grid.FaceShape(0).Index(shape.n[0], j, k)] = velocity[0][grid.FaceShape(0).Index(0, j, k)];
        flow.boundary = &boundary;
        flow.velocity = &velocity;
    }
};

// On the mixed block the assembled system gives each face's two cells the conductance
// FaceConductance finds for that face and the air's flux through that same face, for the cells
// inside the block as for those on its sides and across the seam, and nothing past the block's ends.
TEST(FaceConductance, EveryFacesTwoCoefficientsTakeItsConductanceAndItsFlux)
{
    const TMixedBlock block;
    const CBlockGrid& grid = block.grid;
    const TArrayShape& shape = grid.CellShape();
    const size_t n = shape.Count();
    const TThermalCells& cells = block.cells;
    const std::array<std::vector<double>, 3>& velocity = block.velocity;
    const TEnergyFlow& flow = block.flow;
    const double rhoCp = flow.density * flow.heatCapacity;
    const CThermalWalls walls(grid);
    const std::vector<double> t(n, 1.0);
    for (EConvectionScheme scheme : {EConvectionScheme::Upwind, EConvectionScheme::Hybrid}) {
        SCOPED_TRACE(scheme == EConvectionScheme::Upwind ? "upwind" : "hybrid");
        auto coefficient = [&](double flux, double conductance) {
            return scheme == EConvectionScheme::Upwind ? UpwindCoefficient(flux, conductance)
                                                       : HybridCoefficient(flux, conductance);
        };
        const CEnergyEquation energy(grid, cells, walls, scheme, 0.0);
        TSevenPointSystem system;
        energy.Assemble(flow, t, nullptr, nullptr, 0.0, system);
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3, d = (a + 2) % 3;
            for (int k = 0; k < shape.n[2]; ++k)
                for (int j = 0; j < shape.n[1]; ++j)
                    for (int i = 0; i < shape.n[0]; ++i) {
                        TIndex3 low{i, j, k}, high = low;
                        const size_t l = shape.Index(low);
                        if (++high[a] == shape.n[a]) {
                            if (a != 0) {
                                EXPECT_EQ(system.high[a][l], 0.0) << a << " past the end of " << l;
                                continue;
                            }
                            high[a] = 0;
                        }
                        const size_t h = shape.Index(high);
                        if (high[a] == 1 && a != 0) {
                            EXPECT_EQ(system.low[a][l], 0.0) << a << " before the start of " << l;
                        }
                        const double conductance = energy.FaceConductance(a, low, high);
                        const double area = grid.Width(b, low[b]) * grid.Width(d, low[d]);
                        TIndex3 face = low;
                        ++face[a];
                        const double flux = rhoCp * velocity[a][grid.FaceShape(a).Index(face)] * area;
                        if (system.active[l]) {
                            EXPECT_DOUBLE_EQ(system.high[a][l], coefficient(flux, conductance)) << a << " " << l;
                        }
                        if (system.active[h]) {
                            EXPECT_DOUBLE_EQ(system.low[a][h], coefficient(-flux, conductance)) << a << " " << h;
                        }
                    }
        }
        for (size_t c = 0; c < n; ++c) {
            if (!system.active[c])
                continue;
            double sum = 0.0;
            for (int a = 0; a < 3; ++a)
                sum += system.low[a][c] + system.high[a][c];
            EXPECT_NEAR(system.diagonal[c], sum, 1e-12 * sum) << c;
        }
    }
}

// The cells of a row inside the block are assembled a whole row at a time, the others one by one:
// with inertia and a false time step, the upwind system equals to the bit the second-order one,
// which takes every cell one by one, on a field so even that the second-order correction is 0.
// Rows with the held cell go one by one under either scheme.
TEST(FaceConductance, RowsInsideTheBlockAssembleAsTheCellsOneByOne)
{
    const TMixedBlock block;
    const size_t n = block.grid.CellCount();
    const CThermalWalls walls(block.grid);
    const std::vector<double> t(n, 1.5);
    std::vector<double> inertia(n), previous(n);
    for (size_t c = 0; c < n; ++c) {
        inertia[c] = 0.05 + 0.01 * static_cast<double>(c % 11);
        previous[c] = 1.0 + 0.1 * static_cast<double>(c % 3);
    }
    auto assemble = [&](EConvectionScheme scheme, double falseCourant) {
        const CEnergyEquation energy(block.grid, block.cells, walls, scheme, 0.0);
        TSevenPointSystem system;
        energy.Assemble(block.flow, t, &inertia, &previous, falseCourant, system);
        return system;
    };
    for (double falseCourant : {0.0, 3.0}) {
        SCOPED_TRACE(falseCourant);
        const TSevenPointSystem rows = assemble(EConvectionScheme::Upwind, falseCourant);
        const TSevenPointSystem cells = assemble(EConvectionScheme::Tvd, falseCourant);
        for (size_t c = 0; c < n; ++c) {
            ASSERT_EQ(rows.active[c], cells.active[c]) << c;
            EXPECT_EQ(rows.diagonal[c], cells.diagonal[c]) << c;
            EXPECT_EQ(rows.source[c], cells.source[c]) << c;
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(rows.low[a][c], cells.low[a][c]) << a << " " << c;
                EXPECT_EQ(rows.high[a][c], cells.high[a][c]) << a << " " << c;
            }
        }
    }
}

} // namespace
