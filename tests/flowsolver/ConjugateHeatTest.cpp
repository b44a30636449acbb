// Conjugate heat transfer through the coupled flow-and-heat solver: solids conducting into
// laminar air that carries the heat away, against the series resistance of a solid slab and a
// fully developed channel's film, and the energy balance and mesh convergence of a powered block
// in a channel.
#include "FlowCases.h"

#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/boundary/Symmetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace conjugate_heat {

constexpr double kDensity = 1.2, kViscosity = 1.8e-5, kHeatCapacity = 1007.0, kAirConductivity = 0.0263;
constexpr double kDepth = 0.01; // m: the blocks are one cell thick between symmetry planes

// The cell volumes of a block of the grid's cells.
double CellVolume(const CBlockGrid& g, int i, int j)
{
    return g.Width(0, i) * g.Width(1, j) * g.Width(2, 0);
}

// A slab of solid, held at its outer face, under a fully developed laminar channel whose other
// wall is adiabatic; periodic along x, so the heat crossing the slab is the same everywhere and
// the air's warming along the channel is taken out by a sink that follows the velocity.
// Between the held face and the air's bulk the heat meets the slab's t / k_s and the film's
// D_h / (Nu k) in series, with Nu = 5.385 for one wall at a uniform flux and the other
// insulated (D_h twice the channel's height).
struct TSlabResult
{
    double drop = 0.0, series = 0.0;         // K: held face to the air's bulk
    double filmDrop = 0.0, filmSeries = 0.0; // K: the slab's air face to the bulk
    int iterations = 0;
    bool settled = false;
};

TSlabResult SlabUnderChannel(int airCells)
{
    constexpr double kChannel = 0.01, kSlab = 0.004, kSolidConductivity = 0.2; // m, m, W/(m K)
    constexpr double kHeldT = 330.0, kFlux = 20.0;                             // K, W/m2 through the slab
    constexpr int kSlabCells = 4;
    std::vector<double> y = UniformLines(kSlabCells, kSlab);
    for (double line : UniformLines(airCells, kChannel))
        if (line > 0.0)
            y.push_back(kSlab + line);
    THeatFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(std::array<std::vector<double>, 3>{UniformLines(3, 0.003), y, {0.0, kDepth}});
    const CBlockGrid& g = *flow.grid;
    flow.boundary = std::make_unique<CFlowBoundary>(g);
    TCellRange all;
    all.last = {g.Cells(0) - 1, g.Cells(1) - 1, 0};
    SetSymmetry(*flow.boundary, 2, 0, all);
    SetSymmetry(*flow.boundary, 2, 1, all);
    SetCyclic(*flow.boundary, 0);
    flow.cells = FluidCells(g, kAirConductivity, kDensity * kHeatCapacity);
    for (int j = 0; j < kSlabCells; ++j)
        for (int i = 0; i < g.Cells(0); ++i) {
            const size_t c = g.CellShape().Index(i, j, 0);
            flow.boundary->BlockedCells()[c] = 1;
            for (auto& k : flow.cells->conductivity)
                k[c] = kSolidConductivity;
        }
    flow.boundary->Finish();
    flow.walls = std::make_unique<CThermalWalls>(g);
    TThermalSide held;
    held.kind = TThermalSide::Held;
    held.temperature = kHeldT;
    flow.walls->Set(1, 0, all, held);
    // Re 27 on the hydraulic diameter.
    constexpr double kBulk = 0.02;
    const double gradient = 12.0 * kViscosity * kBulk / (kChannel * kChannel);
    TFlowControls controls;
    controls.referenceVelocity = kBulk;
    TEnergyControls energy;
    energy.inflowTemperature = kHeldT;
    flow.solver = std::make_unique<CHeatFlowSolver>(*flow.boundary, TFluid{kDensity, kViscosity}, kHeatCapacity,
                                                    controls, *flow.cells, *flow.walls, nullptr, energy,
                                                    std::vector<double>(g.CellCount(), kHeldT));
    std::array<std::vector<double>, 3> force;
    for (int a = 0; a < 3; ++a)
        force[a].assign(g.FaceShape(a).Count(), 0.0);
    for (int j = kSlabCells; j < g.Cells(1); ++j)
        for (int i = 0; i <= g.Cells(0); ++i)
            force[0][g.FaceShape(0).Index(i, j, 0)] = gradient * g.Width(0, 0) * g.Width(1, j) * kDepth;
    flow.solver->Flow().SetBodyForce(&force);

    const TFlowFields& fields = flow.solver->Flow().Fields();
    const std::vector<double>& t = flow.solver->Temperatures();
    auto bulk = [&](double& temperature) {
        double carried = 0.0, mass = 0.0;
        for (int j = kSlabCells; j < g.Cells(1); ++j) {
            const double u = fields.CellVelocity(g, 0, {1, j, 0}) * g.Width(1, j);
            mass += u;
            carried += u * t[g.CellShape().Index(1, j, 0)];
        }
        temperature = carried / mass;
        return mass / kChannel;
    };
    TSlabResult result;
    double previousT = 0.0;
    for (result.iterations = 1; result.iterations <= 4000; ++result.iterations) {
        // The sink takes the slab's flux out of the air in the shares the air carries it.
        double bulkT = 0.0;
        const double speed = bulk(bulkT);
        for (int j = kSlabCells; j < g.Cells(1); ++j)
            for (int i = 0; i < g.Cells(0); ++i)
                flow.cells->source[g.CellShape().Index(i, j, 0)] =
                    -kFlux * fields.CellVelocity(g, 0, {i, j, 0}) / (speed * kChannel) * CellVolume(g, i, j);
        const THeatFlowResiduals r = flow.solver->Iterate();
        bulk(bulkT);
        if (r.flow.Largest() < 1e-7 && r.heat < 1e-7 && std::fabs(bulkT - previousT) < 1e-9 * kHeldT) {
            result.settled = true;
            break;
        }
        previousT = bulkT;
    }
    double bulkT = 0.0;
    bulk(bulkT);
    // The slab conducts its flux linearly: its air face lies a half cell beyond its last centre.
    const double lastSolid = t[g.CellShape().Index(1, kSlabCells - 1, 0)];
    const double airFace = lastSolid - kFlux * 0.5 * g.Width(1, kSlabCells - 1) / kSolidConductivity;
    const double film = 2.0 * kChannel / (5.385 * kAirConductivity);
    result.drop = kHeldT - bulkT;
    result.series = kFlux * (kSlab / kSolidConductivity + film);
    result.filmDrop = airFace - bulkT;
    result.filmSeries = kFlux * film;
    return result;
}

TEST(ConjugateHeat, ASlabUnderAFullyDevelopedChannelDropsItsSeriesResistance)
{
    for (int airCells : {20, 40}) {
        SCOPED_TRACE(airCells);
        const TSlabResult r = SlabUnderChannel(airCells);
        std::printf("slab under a channel, %d cells across the air: drop %.4f K, series %.4f K (%+.3f %%); film %.4f "
                    "K, Nu 5.385 gives %.4f K (%+.3f %%); %d iterations\n",
                    airCells, r.drop, r.series, 100.0 * (r.drop / r.series - 1.0), r.filmDrop, r.filmSeries,
                    100.0 * (r.filmDrop / r.filmSeries - 1.0), r.iterations);
        EXPECT_TRUE(r.settled);
        EXPECT_NEAR(r.drop, r.series, 0.01 * r.series);
        EXPECT_NEAR(r.filmDrop, r.filmSeries, 0.02 * r.filmSeries);
    }
}

// A powered solid block in the middle of a laminar channel, air coming in through fixed-flow
// faces at the inflow temperature and leaving through an opening; adiabatic walls, so all its
// power leaves as enthalpy.
struct TBlockResult
{
    double power = 0.0, enthalpyOut = 0.0; // W
    double blockRise = 0.0;                // K: the block's mean above the inflow
    int iterations = 0;
    bool settled = false;
};

TBlockResult PoweredBlockInAChannel(int scale)
{
    // Re 27 on the height, the block's Peclet number 18: its thermal layers span a few cells of the
    // test's mesh. (At 2.5 times the speed they are thinner than a cell of it, and the block's rise
    // still changes by 1 % from 20 to 40 cells across the channel.)
    constexpr double kLength = 0.06, kHeight = 0.02, kSpeed = 0.02;              // m, m, m/s
    constexpr double kPower = 0.05, kSolidConductivity = 2.0, kInflowT = 300.0; // W, W/(m K), K
    // The block spans x 0.02 to 0.03 m and y 0.006 to 0.014 m: whole cells on every mesh.
    const int nx = 30 * scale, ny = 10 * scale;
    THeatFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(
        std::array<std::vector<double>, 3>{UniformLines(nx, kLength), UniformLines(ny, kHeight), {0.0, kDepth}});
    const CBlockGrid& g = *flow.grid;
    flow.boundary = std::make_unique<CFlowBoundary>(g);
    TCellRange all;
    all.last = {nx - 1, ny - 1, 0};
    SetSymmetry(*flow.boundary, 2, 0, all);
    SetSymmetry(*flow.boundary, 2, 1, all);
    TCellRange inlet = all;
    inlet.last[0] = 0;
    SetFixedInflow(*flow.boundary, 0, 0, inlet, kSpeed);
    TCellRange outlet = all;
    outlet.first[0] = nx - 1;
    SetOpening(*flow.boundary, 0, 1, outlet, 0.0);
    flow.cells = FluidCells(g, kAirConductivity, kDensity * kHeatCapacity);
    const int i0 = nx / 3, i1 = nx / 2, j0 = 3 * ny / 10, j1 = 7 * ny / 10;
    double volume = 0.0;
    auto forBlock = [&](auto&& visit) {
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i)
                visit(g.CellShape().Index(i, j, 0), CellVolume(g, i, j));
    };
    forBlock([&](size_t, double v) { volume += v; });
    forBlock([&](size_t c, double v) {
        flow.boundary->BlockedCells()[c] = 1;
        for (auto& k : flow.cells->conductivity)
            k[c] = kSolidConductivity;
        flow.cells->source[c] = kPower * v / volume;
    });
    flow.boundary->Finish();
    flow.walls = std::make_unique<CThermalWalls>(g);
    TFlowControls controls;
    controls.referenceVelocity = kSpeed;
    controls.convection = EConvectionScheme::Tvd;
    TEnergyControls energy;
    energy.inflowTemperature = kInflowT;
    flow.solver = std::make_unique<CHeatFlowSolver>(*flow.boundary, TFluid{kDensity, kViscosity}, kHeatCapacity,
                                                    controls, *flow.cells, *flow.walls, nullptr, energy,
                                                    std::vector<double>(g.CellCount(), kInflowT));
    TBlockResult result;
    result.settled = RunToResidual(flow, 1e-5, 3000);
    result.iterations = flow.iterations;
    const std::vector<double>& t = flow.solver->Temperatures();
    const TFlowFields& fields = flow.solver->Flow().Fields();
    for (int j = 0; j < ny; ++j) {
        // Zero gradient at the opening: the air leaves at its last cell's temperature.
        const double u = fields.velocity[0][g.FaceShape(0).Index(nx, j, 0)];
        result.enthalpyOut +=
            kDensity * u * g.Width(1, j) * kDepth * kHeatCapacity * (t[g.CellShape().Index(nx - 1, j, 0)] - kInflowT);
    }
    forBlock([&](size_t c, double v) { result.blockRise += (t[c] - kInflowT) * v / volume; });
    result.power = kPower;
    return result;
}

TEST(ConjugateHeat, APoweredBlockInAChannelSendsItsPowerOutAndConvergesWithTheMesh)
{
    const TBlockResult coarse = PoweredBlockInAChannel(1);
    const TBlockResult fine = PoweredBlockInAChannel(2);
    for (const TBlockResult* r : {&coarse, &fine})
        std::printf("powered block in a channel: %.6f W of %.6f W leave (%+.3f %%), block %.4f K above the inflow, %d "
                    "iterations\n",
                    r->enthalpyOut, r->power, 100.0 * (r->enthalpyOut / r->power - 1.0), r->blockRise, r->iterations);
    std::printf("powered block: the mean rise changes %+.3f %% on the mesh twice as fine\n",
                100.0 * (fine.blockRise / coarse.blockRise - 1.0));
    for (const TBlockResult* r : {&coarse, &fine}) {
        EXPECT_TRUE(r->settled);
        EXPECT_NEAR(r->enthalpyOut, r->power, 0.005 * r->power);
    }
    EXPECT_NEAR(fine.blockRise, coarse.blockRise, 0.01 * coarse.blockRise);
}

} // namespace conjugate_heat

namespace conjugate_heat {

// The energy solve tries the row sweeps alone only where nothing conducts far better than the air:
// a conducting solid or a plate conducting along its faces (aluminium beside air) keeps it on the
// multigrid; a held solid, which takes no solve, an insulating solid, or a plate of the air's own
// conductivity (a porous volume's closed sides) do not.
TEST(ConjugateHeat, TheSweepsAloneAreForAirWithoutWellConductingSolidsOrPlates)
{
    // 0.1 m cells, one 0.1 m deep.
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.2, 0.3}, {0.0, 0.1, 0.2}, {0.0, 0.1}}});
    const size_t count = grid.CellCount();
    struct TCase
    {
        const char* name;
        bool blocked, held;
        double solid;      // W/(m K) of the blocked cell
        double plateAlong; // W/K along a plate on one face; the air across it conducts 0.00263
        bool sweeps;
    };
    const TCase cases[] = {
        {"air only", false, false, 0.0, 0.0, true},
        {"a conducting solid", true, false, 200.0, 0.0, false},
        {"an insulating solid", true, false, 0.04, 0.0, true},
        {"a held solid", true, true, 200.0, 0.0, true},
        {"an aluminium plate 1 mm thick", false, false, 0.0, 200.0 * 1e-3 * 0.1 / 0.1, false},
        {"a plate of the air's conductivity", false, false, 0.0, kAirConductivity * 1e-3 * 0.1 / 0.1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFlowBoundary boundary(grid);
        boundary.BlockedCells().assign(count, 0);
        TThermalCells cells;
        cells.conductivity.fill(std::vector<double>(count, kAirConductivity));
        cells.held.assign(count, 0);
        boundary.BlockedCells()[4] = c.blocked;
        cells.held[4] = c.held;
        if (c.blocked)
            for (auto& k : cells.conductivity)
                k[4] = c.solid;
        if (c.plateAlong > 0.0) {
            cells.layers.along[0].assign(grid.FaceShape(0).Count(), 0.0);
            cells.layers.along[0][2] = c.plateAlong;
        }
        EXPECT_EQ(SweepsMayServe(boundary, cells), c.sweeps);
    }
}

} // namespace conjugate_heat
