// The energy equation's neighbour coefficients under each convection scheme, on a row of cells in
// a uniform stream: below a cell Peclet number of 2 the hybrid scheme is central, upwind keeps
// the whole flux on the upstream side, and the bounded second-order scheme corrects on upwind.
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/discretisation/EnergyEquation.h"

#include <gtest/gtest.h>

using namespace flowsolver;

namespace {

struct TSchemeCase
{
    const char* name;
    EConvectionScheme scheme;
    double peclet;
    double fromUpstream, fromDownstream; // the middle cell's coefficients over the conductance
};

TEST(ConvectionSchemes, UpwindTakesTheFlowFromUpstreamAloneWhereHybridIsCentral)
{
    // Three 0.1 m cells along x under 1 m2 faces, the air streaming towards +x.
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.2, 0.3}, {0.0, 1.0}, {0.0, 1.0}}});
    CFlowBoundary boundary(grid);
    const double conductivity = 0.5, conductance = conductivity * 1.0 / 0.1;
    const TSchemeCase cases[] = {
        {"hybrid, Peclet 1: central", EConvectionScheme::Hybrid, 1.0, 1.5, 0.5},
        {"upwind, Peclet 1", EConvectionScheme::Upwind, 1.0, 2.0, 1.0},
        {"second order, Peclet 1: upwind before its correction", EConvectionScheme::Tvd, 1.0, 2.0, 1.0},
        {"hybrid, Peclet 4: upwind without diffusion", EConvectionScheme::Hybrid, 4.0, 4.0, 0.0},
        {"upwind, Peclet 4: diffusion kept", EConvectionScheme::Upwind, 4.0, 5.0, 1.0},
    };
    for (const TSchemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TThermalCells cells;
        cells.conductivity.fill(std::vector<double>(3, conductivity));
        cells.capacity.assign(3, 1.0);
        cells.held.assign(3, 0);
        cells.source.assign(3, 0.0);
        const CThermalWalls walls(grid);
        const CEnergyEquation energy(grid, cells, walls, c.scheme, 0.0);
        std::array<std::vector<double>, 3> velocity;
        for (int a = 0; a < 3; ++a)
            velocity[a].assign(grid.FaceShape(a).Count(), 0.0);
        velocity[0].assign(velocity[0].size(), c.peclet * conductance); // density and heat capacity 1
        TEnergyFlow flow;
        flow.boundary = &boundary;
        flow.velocity = &velocity;
        flow.density = 1.0;
        flow.heatCapacity = 1.0;
        const std::vector<double> t(3, 1.0);
        TSevenPointSystem system;
        energy.Assemble(flow, t, nullptr, nullptr, 0.0, system);
        EXPECT_NEAR(system.low[0][1], c.fromUpstream * conductance, 1e-12);
        EXPECT_NEAR(system.high[0][1], c.fromDownstream * conductance, 1e-12);
        EXPECT_NEAR(system.diagonal[1], (c.fromUpstream + c.fromDownstream) * conductance, 1e-12);
    }
}

} // namespace
