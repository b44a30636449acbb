// Fans in a sealed box, the commonest electronics model: a fan blowing in with an equal one
// blowing out, and one fan inside that only stirs the air. Each run converges, each fan carries
// the flow it is set to, the air it moves comes back through the rest of its plane, and the
// sweeps give the same fields on any number of threads.
#include "FlowCases.h"

#include "flowsolver/boundary/FixedVelocityFaces.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <functional>

using namespace flowsolver;
using namespace flowsolver::cases;

// Named, not anonymous: the tests program is built as a unity and its files share anonymous names.
namespace sealed_box_fans {

constexpr int kCells = 8;          // per axis of the 1 m cube
constexpr double kFanFlow = 0.01;  // m3/s
constexpr double kDensity = 1.2;

// The fan's cells across its plane: 3 x 3 cells off the box's middle.
TCellRange FanCells()
{
    TCellRange range;
    range.first = {0, 2, 2};
    range.last = {0, 4, 4};
    return range;
}

double FanSpeed()
{
    return kFanFlow / (3.0 / kCells * 3.0 / kCells);
}

struct TFanCase
{
    const char* what;
    std::function<void(CFlowBoundary&)> fans;
    std::vector<int> fanLines; // the x grid lines the fans lie on
    double sectionFlow;        // m3/s net through the plane x = 0.5
    double courant = TFlowControls{}.courantStart;
};

TFlowCase SealedBox(const TFanCase& c)
{
    TFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(
        std::array<std::vector<double>, 3>{UniformLines(kCells, 1.0), UniformLines(kCells, 1.0), UniformLines(kCells, 1.0)});
    flow.boundary = std::make_unique<CFlowBoundary>(*flow.grid);
    c.fans(*flow.boundary);
    flow.boundary->Finish();
    TFluid fluid;
    fluid.density = kDensity;
    fluid.viscosity = 1.8e-5;
    TFlowControls controls;
    controls.courantStart = controls.courantEnd = c.courant;
    flow.solver = std::make_unique<CFlowSolver>(*flow.boundary, fluid, controls);
    return flow;
}

// The volume flow along +x through the faces of grid line `line` over the cells, and over the rest.
void PlaneFlows(const TFlowCase& flow, int line, const TCellRange& cells, double& inside, double& outside)
{
    const CBlockGrid& g = *flow.grid;
    inside = outside = 0.0;
    for (int k = 0; k < kCells; ++k)
        for (int j = 0; j < kCells; ++j) {
            const double q = flow.solver->Fields().velocity[0][g.FaceShape(0).Index(line, j, k)] * g.Width(1, j) * g.Width(2, k);
            const bool fan = j >= cells.first[1] && j <= cells.last[1] && k >= cells.first[2] && k <= cells.last[2];
            (fan ? inside : outside) += q;
        }
}

const TFanCase kCases[] = {
    {"a fan blowing in and an equal fan blowing out",
     [](CFlowBoundary& b) {
         SetFixedInflow(b, 0, 0, FanCells(), FanSpeed());
         SetFixedInflow(b, 0, 1, FanCells(), -FanSpeed());
     },
     {0, kCells}, kFanFlow},
    // The largest Courant number the modeller sets by itself.
    {"a fan blowing in and an equal fan blowing out at a Courant number of 20",
     [](CFlowBoundary& b) {
         SetFixedInflow(b, 0, 0, FanCells(), FanSpeed());
         SetFixedInflow(b, 0, 1, FanCells(), -FanSpeed());
     },
     {0, kCells}, kFanFlow, 20.0},
    {"one fan inside, stirring the air",
     [](CFlowBoundary& b) { HoldFaces(b, 0, kCells / 2, FanCells(), FanSpeed()); }, {kCells / 2}, 0.0},
    {"one fan inside at a Courant number of 20",
     [](CFlowBoundary& b) { HoldFaces(b, 0, kCells / 2, FanCells(), FanSpeed()); }, {kCells / 2}, 0.0, 20.0},
};

TEST(SealedBoxFans, EachFanCarriesItsFlowAndTheRunConverges)
{
    for (const TFanCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TFlowCase flow = SealedBox(c);
        ASSERT_TRUE(RunToResidual(flow, 1e-3, 400)) << "stopped after " << flow.iterations << " iterations at mass "
                                                    << flow.last.mass << ", u " << flow.last.momentum[0];
        for (int line : c.fanLines) {
            double fan = 0.0, rest = 0.0;
            PlaneFlows(flow, line, FanCells(), fan, rest);
            EXPECT_NEAR(fan, kFanFlow, 1e-12 * kFanFlow) << "line " << line;
            // In a sealed box whatever a fan inside moves comes back around it.
            if (line > 0 && line < kCells) {
                EXPECT_NEAR(rest, -kFanFlow, 1e-3 * kFanFlow) << "line " << line;
            }
        }
        // Through the middle plane: the through-flow, or none for the stirrer.
        const int middle = kCells / 2 + (c.sectionFlow == 0.0 ? 0 : 1);
        double fan = 0.0, rest = 0.0;
        PlaneFlows(flow, middle, FanCells(), fan, rest);
        EXPECT_NEAR(fan + rest, c.sectionFlow, 1e-3 * kFanFlow);
        double in = 0.0, out = 0.0;
        flow.solver->SideMassFlows(in, out);
        EXPECT_NEAR(in, kDensity * (c.sectionFlow), 1e-12);
        EXPECT_NEAR(out, kDensity * (c.sectionFlow), 1e-12);
    }
}

TEST(SealedBoxFans, FieldsAreTheSameOnAnyNumberOfThreads)
{
    const int threads = omp_get_max_threads();
    std::array<std::vector<double>, 3> reference;
    for (int count : {1, 2, 3}) {
        omp_set_num_threads(count);
        TFlowCase flow = SealedBox(kCases[0]);
        for (int it = 0; it < 20; ++it)
            flow.solver->Iterate();
        if (count == 1) {
            reference = flow.solver->Fields().velocity;
            continue;
        }
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(flow.solver->Fields().velocity[a], reference[a]) << count << " threads, axis " << a;
    }
    omp_set_num_threads(threads);
}

} // namespace sealed_box_fans
