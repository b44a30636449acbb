// The transport equations' one entry point: with amg.in's block off (or refused) it is the line
// sweeps to the bit; on, BoomerAMG alone or inside GMRES reaches the answer the sweeps reach when
// run to the end, on a convected system with held entries and on a periodic one.
#include "flowsolver/linear/TransportSolve.h"

#include "tests/flowsolver/BandSolve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flowsolver;
using namespace flowsolver::test;

namespace {

// Upwind convection along x at a cell Peclet number of 4 over diffusion, a time step's inertia
// about 300 on the diagonal and the right-hand side (which dwarfs the residual), held entries
// across the middle; periodic along x when asked.
TSevenPointSystem ConvectedSystem(bool periodic)
{
    TSevenPointSystem s;
    TArrayShape shape;
    shape.n = {12, 9, 7};
    s.Resize(shape);
    if (periodic)
        s.period = {shape.n[0], 0, 0};
    const std::vector<double> source = RandomVector(shape.Count(), 5);
    for (int k = 0; k < shape.n[2]; ++k)
        for (int j = 0; j < shape.n[1]; ++j)
            for (int i = 0; i < shape.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t e = shape.Index(at);
                s.active[e] = !(i == 6 && j >= 2 && j <= 5);
                s.source[e] = 100.0 * 300.0 + source[e];
                double sum = 100.0;
                for (int a = 0; a < 3; ++a) {
                    TIndex3 nb;
                    const double diffusion = a == 2 ? 0.5 : 1.0;
                    const double convection = a == 0 ? 4.0 : 0.0;
                    if (s.Neighbour(at, a, -1, nb))
                        s.low[a][e] = diffusion + convection;
                    if (s.Neighbour(at, a, +1, nb))
                        s.high[a][e] = diffusion;
                    sum += diffusion * 2.0 + convection;
                }
                s.diagonal[e] = sum;
            }
    return s;
}

std::vector<double> StartingValues(const TSevenPointSystem& s)
{
    std::vector<double> x(s.shape.Count(), 300.0);
    for (size_t e = 0; e < x.size(); ++e)
        if (!s.active[e])
            x[e] = 302.0;
    return x;
}

} // namespace

TEST(TransportSolveTest, BoomerAmgReachesTheSweepsAnswer)
{
    struct TMethod
    {
        const char* name;
        bool preconditioner;
    };
    for (bool periodic : {false, true})
        for (const TMethod method : {TMethod{"BoomerAMG", false}, TMethod{"BoomerAMG in GMRES", true}}) {
            SCOPED_TRACE(std::string(method.name) + (periodic ? ", periodic" : ""));
            const TSevenPointSystem s = ConvectedSystem(periodic);
            std::vector<double> expected = StartingValues(s);
            SolveByLineSweeps(s, expected, 2000, 1e-13);
            ASSERT_LE(s.ResidualSum(expected), 1e-11 * s.ResidualSum(StartingValues(s)));
            TAmgBlock block;
            block.useAmg = true;
            block.usePreconditioner = method.preconditioner;
            block.tolerance = 1e-10;
            block.maxIterations = 200;
            CTransportSolver solver;
            solver.UseAmgSettings(block);
            ASSERT_TRUE(solver.UsesAmg());
            std::vector<double> x = StartingValues(s);
            const TSweepResult r = solver.Solve(s, x, 3, 0.1);
            EXPECT_EQ(solver.MethodError(), "");
            EXPECT_GT(r.sweeps, 0);
            EXPECT_EQ(r.initial, s.ResidualSum(StartingValues(s)));
            EXPECT_LE(r.final, 1e-8 * r.initial);
            // Of the change from the start: x itself is 300 give or take a few hundredths.
            for (size_t e = 0; e < x.size(); ++e) {
                x[e] -= 300.0;
                expected[e] -= 300.0;
            }
            EXPECT_LE(RelativeDifference(x, expected), 1e-6);
            for (size_t e = 0; e < x.size(); ++e) {
                if (!s.active[e])
                    EXPECT_EQ(x[e], 2.0);
            }
        }
}

TEST(TransportSolveTest, OffOrRefusedItIsTheLineSweeps)
{
    TAmgBlock off;
    TAmgBlock refused;
    refused.useAmg = true;
    refused.relaxType = 9; // Gaussian elimination on every level: hypre has no such smoother
    for (const TAmgBlock& block : {off, refused}) {
        const TSevenPointSystem s = ConvectedSystem(true);
        CTransportSolver solver;
        solver.UseAmgSettings(block);
        EXPECT_FALSE(solver.UsesAmg());
        std::vector<double> x = StartingValues(s), sweeps = StartingValues(s);
        const TSweepResult r = solver.Solve(s, x, 3, 0.1);
        const TSweepResult expected = SolveByLineSweeps(s, sweeps, 3, 0.1);
        EXPECT_EQ(r.sweeps, expected.sweeps);
        EXPECT_EQ(r.final, expected.final);
        EXPECT_TRUE(x == sweeps);
    }
}
