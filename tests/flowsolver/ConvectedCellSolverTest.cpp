// The non-symmetric cell solver against a direct solve of the same small systems: upwind
// convection and diffusion from a diffusion-led to a convection-led flow, round a held block,
// within the tolerance asked for; on a symmetric system it agrees with the symmetric solver.
#include "flowsolver/core/CellWalk.h"
#include "flowsolver/linear/CellSolver.h"
#include "flowsolver/linear/ConvectedCellSolver.h"

#include "tests/flowsolver/BandSolve.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace flowsolver;
using namespace flowsolver::test;

namespace {

// An operator of n cells with no couplings, no diagonal and no held cell yet.
TConvectedCellOperator EmptyOperator(std::array<int, 3> n)
{
    TConvectedCellOperator op;
    op.n = n;
    const size_t count = op.Count();
    for (int a = 0; a < 3; ++a) {
        op.lower[a].assign(count, 0.0);
        op.upper[a].assign(count, 0.0);
    }
    op.diagonal.assign(count, 0.0);
    op.fixed.assign(count, 0);
    return op;
}

// First-order upwind convection-diffusion on unit cells with a uniform velocity along x (a
// cell Peclet number) and a little along z, held at 0 beyond the walls, and a held block in the
// middle.
TConvectedCellOperator UpwindOperator(std::array<int, 3> n, double peclet, bool block)
{
    TConvectedCellOperator op = EmptyOperator(n);
    const double flow[3] = {peclet, 0.0, 0.3 * peclet};
    ForEachCell(TArrayShape{n}, [&](const TIndex3& at, size_t c) {
        const auto [i, j, k] = at;
        op.fixed[c] = block && i >= n[0] / 3 && i < n[0] / 2 && j >= 2 && j < n[1] - 2 && k < n[2] / 2;
    });
    ForEachCell(TArrayShape{n}, [&](const TIndex3& at, size_t c) {
        for (int a = 0; a < 3; ++a) {
            // Upwind: the cell upstream couples by the flow as well as by diffusion.
            const double fromLower = 1.0 + std::max(flow[a], 0.0), fromUpper = 1.0 + std::max(-flow[a], 0.0);
            // Each row dominated by its diagonal: its couplings, and 1 to a held 0 beyond a wall.
            if (at[a] > 0)
                op.lower[a][c] = fromLower;
            if (at[a] + 1 < n[a])
                op.upper[a][c] = fromUpper;
            op.diagonal[c] += (at[a] > 0 ? fromLower : 1.0) + (at[a] + 1 < n[a] ? fromUpper : 1.0);
        }
    });
    return op;
}

// Conduction and upwind convection on unit cells, each cell a solid 15,000 times as conductive
// as the air or the air itself, drawn at random; the faces conduct at their cells' harmonic mean,
// the air between air cells moves with a cell Peclet number along x (and a little along z), and
// the walls beyond the block hold 0 half a cell away.
TConvectedCellOperator ConjugateOperator(std::array<int, 3> n, unsigned seed, double peclet)
{
    TConvectedCellOperator op = EmptyOperator(n);
    const size_t count = op.Count();
    const std::vector<double> pick = RandomVector(count, seed);
    std::vector<double> conductivity(count);
    for (size_t c = 0; c < count; ++c)
        conductivity[c] = pick[c] > 0.5 ? 1.5e4 : 1.0;
    const double flow[3] = {peclet, 0.0, 0.3 * peclet};
    ForEachCell(TArrayShape{n}, [&](const TIndex3& at, size_t c) {
        for (int a = 0; a < 3; ++a) {
            if (at[a] + 1 == n[a])
                op.diagonal[c] += 2.0 * conductivity[c];
            if (at[a] == 0) {
                op.diagonal[c] += 2.0 * conductivity[c];
                continue;
            }
            const size_t o = c - op.Stride(a);
            const double d = 2.0 * conductivity[c] * conductivity[o] / (conductivity[c] + conductivity[o]);
            const double f = conductivity[c] == 1.0 && conductivity[o] == 1.0 ? flow[a] : 0.0;
            op.lower[a][c] = d + std::max(f, 0.0);
            op.upper[a][o] = d + std::max(-f, 0.0);
            op.diagonal[c] += d + std::max(-f, 0.0);
            op.diagonal[o] += d + std::max(f, 0.0);
        }
    });
    return op;
}

// ||b - A x|| / ||b||, A x = diagonal x less the couplings to the neighbours.
double ResidualOf(const TConvectedCellOperator& op, const std::vector<double>& b, const std::vector<double>& x)
{
    double rr = 0.0, bb = 0.0;
    ForEachCell(TArrayShape{op.n}, [&](const TIndex3& at, size_t c) {
        double r = b[c] - op.diagonal[c] * x[c];
        for (int a = 0; a < 3; ++a) {
            if (at[a] > 0)
                r += op.lower[a][c] * x[c - op.Stride(a)];
            if (at[a] + 1 < op.n[a])
                r += op.upper[a][c] * x[c + op.Stride(a)];
        }
        rr += r * r;
        bb += b[c] * b[c];
    });
    return std::sqrt(rr / bb);
}

// op as a transport equation's seven-point system with the given source, its held cells inactive.
TSevenPointSystem SystemOf(const TConvectedCellOperator& op, const std::vector<double>& source)
{
    TSevenPointSystem system;
    system.Resize({op.n});
    system.diagonal = op.diagonal;
    system.low = op.lower;
    system.high = op.upper;
    system.source = source;
    for (size_t c = 0; c < op.Count(); ++c)
        system.active[c] = op.fixed[c] ? 0 : 1;
    return system;
}

} // namespace

TEST(ConvectedCellSolverTest, MatchesADirectSolveFromDiffusionToConvection)
{
    struct TCase
    {
        const char* name;
        double peclet;
        bool block;
    };
    const TCase cases[] = {
        {"diffusion", 0.0, false}, {"Peclet 2", 2.0, false}, {"Peclet 50 round a block", 50.0, true},
        {"Peclet 500", 500.0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TConvectedCellOperator op = UpwindOperator({14, 9, 10}, c.peclet, c.block);
        CConvectedCellSolver solver;
        solver.SetOperator(op);
        const std::vector<double> b = RandomVector(op.Count(), 13);
        std::vector<double> x(op.Count(), 0.0);
        for (size_t cell = 0; cell < x.size(); ++cell)
            if (op.fixed[cell])
                x[cell] = 2.0;
        const TLinearSolveResult result = solver.Solve(b, x, {1e-10, 200});
        EXPECT_TRUE(result.converged) << result.iterations << " " << result.residual;
        EXPECT_GT(result.iterations, 0);
        std::vector<double> free = x;
        for (size_t cell = 0; cell < x.size(); ++cell)
            if (op.fixed[cell]) {
                EXPECT_EQ(x[cell], 2.0);
                free[cell] = 0.0;
            }
        EXPECT_LE(RelativeDifference(free, BandSolve(op, b)), 1e-7);
    }
}

TEST(ConvectedCellSolverTest, AgreesWithTheSymmetricSolverOnASymmetricSystem)
{
    TConvectedCellOperator op = UpwindOperator({12, 8, 9}, 0.0, true);
    TCellOperator symmetric;
    symmetric.n = op.n;
    symmetric.face = op.upper;
    symmetric.diagonal = op.diagonal;
    symmetric.fixed = op.fixed;
    const std::vector<double> b = RandomVector(op.Count(), 4);
    std::vector<double> x(op.Count(), 0.0), y(op.Count(), 0.0);
    CConvectedCellSolver convected;
    convected.SetOperator(op);
    EXPECT_TRUE(convected.Solve(b, x, {1e-11, 200}).converged);
    CSymmetricCellSolver solver;
    solver.SetOperator(symmetric);
    EXPECT_TRUE(solver.Solve(b, y, {1e-11, 200}).converged);
    EXPECT_LE(RelativeDifference(x, y), 1e-8);
}

TEST(ConvectedCellSolverTest, SaysWhenItStopsShortAndGivesZeroForZero)
{
    const TConvectedCellOperator op = UpwindOperator({14, 9, 10}, 50.0, true);
    CConvectedCellSolver solver;
    solver.SetOperator(op);
    std::vector<double> x(op.Count(), 0.0);
    TLinearSolveResult result = solver.Solve(RandomVector(op.Count(), 8), x, {1e-14, 1});
    EXPECT_FALSE(result.converged);
    EXPECT_EQ(result.iterations, 1);
    std::fill(x.begin(), x.end(), 1.0);
    result = solver.Solve(std::vector<double>(op.Count(), 0.0), x, {1e-8, 10});
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.iterations, 0);
    for (size_t c = 0; c < x.size(); ++c)
        EXPECT_EQ(x[c], op.fixed[c] ? 1.0 : 0.0);
}

TEST(ConvectedCellSolverTest, TheMultigridCarriesTheDiffusionOfALargeBlock)
{
    struct TCase
    {
        double peclet;
        int iterations; // at most; the row sweeps alone take 22 on pure diffusion
    };
    // Two threads: enough to share the rows, few enough for a loaded test machine.
    const int threadsBefore = omp_get_max_threads();
    omp_set_num_threads(2);
    for (const TCase& c : {TCase{0.0, 10}, TCase{5.0, 25}}) {
        SCOPED_TRACE(c.peclet);
        const TConvectedCellOperator op = UpwindOperator({48, 24, 32}, c.peclet, true);
        CConvectedCellSolver solver;
        solver.SetOperator(op);
        std::vector<double> x(op.Count(), 0.0);
        const TLinearSolveResult result = solver.Solve(RandomVector(op.Count(), 2), x, {1e-8, 100});
        EXPECT_TRUE(result.converged) << result.residual;
        EXPECT_LE(result.iterations, c.iterations);
    }
    omp_set_num_threads(threadsBefore);
}

// Rows of one colour are swept side by side and shared among the threads; on one thread the
// sweeps run as a wavefront over the planes, on two each pass goes over the whole block. A block
// large enough to be shared gives the same bits either way after a fixed number of steps: on the
// multigrid, and on the sweeps alone (two sweeps a step) before it, where every other plane has
// a row more of one colour than of the other.
TEST(ConvectedCellSolverTest, TheAnswerIsTheSameOnAnyThreadCount)
{
    struct TCase
    {
        std::array<int, 3> n;
        bool sweepsAloneFirst;
        int steps;
    };
    const int threadsBefore = omp_get_max_threads();
    for (const TCase& c : {TCase{{48, 24, 32}, false, 4}, TCase{{48, 25, 29}, true, 2 * 4 + 4}}) {
        SCOPED_TRACE(c.sweepsAloneFirst);
        const TConvectedCellOperator op = UpwindOperator(c.n, 5.0, true);
        const std::vector<double> b = RandomVector(op.Count(), 3);
        std::vector<double> answers[2];
        for (int threads : {1, 2}) {
            omp_set_num_threads(threads);
            CConvectedCellSolver solver;
            std::vector<double>& x = answers[threads - 1];
            x.assign(op.Count(), 0.0);
            TLinearSolveResult result;
            if (c.sweepsAloneFirst) {
                solver.TrySweepsAlone(true);
                result = solver.SolveSystem(SystemOf(op, b), x, {1e-30, 4});
            } else {
                solver.SetOperator(op);
                result = solver.Solve(b, x, {1e-30, 4});
            }
            EXPECT_EQ(result.iterations, c.steps);
        }
        EXPECT_EQ(answers[0], answers[1]);
    }
    omp_set_num_threads(threadsBefore);
}

// The row sweeps against their rule, cell by cell and pass by pass: each free cell solved for its
// value from its couplings to the neighbours in the block, summed along x, y, z, the one below
// before the one above. Rows inside the block, at its sides and ends, held cells, rows of one and
// two cells, planes with a row more of one colour than of the other, on one thread and on two,
// give the rule's bits.
TEST(ConvectedCellSolverTest, TheRowSweepsFollowTheirRuleToTheBit)
{
    const int threadsBefore = omp_get_max_threads();
    for (const std::array<int, 3>& n :
         {std::array<int, 3>{48, 24, 32}, {61, 33, 17}, {9, 7, 6}, {1, 5, 4}, {2, 6, 5}}) {
        const TConvectedCellOperator op = UpwindOperator(n, 5.0, true);
        std::vector<double> r = RandomVector(op.Count(), 4);
        for (size_t c = 0; c < op.Count(); ++c)
            if (op.fixed[c])
                r[c] = 0.0;
        for (int sweeps : {1, 2}) {
            std::vector<double> rule(op.Count(), 0.0);
            for (int pass = 0; pass < 4 * sweeps; ++pass)
                for (int k = 0; k < n[2]; ++k)
                    for (int j = 0; j < n[1]; ++j) {
                        if (((j + k) & 1) != (pass & 1))
                            continue;
                        for (int step = 0; step < n[0]; ++step) {
                            const int i = (pass & 2) == 0 ? step : n[0] - 1 - step;
                            const size_t c = op.Index(i, j, k);
                            if (op.fixed[c])
                                continue;
                            const int at[3] = {i, j, k};
                            double sum = 0.0;
                            for (int a = 0; a < 3; ++a) {
                                if (at[a] > 0)
                                    sum += op.lower[a][c] * rule[c - op.Stride(a)];
                                if (at[a] + 1 < n[a])
                                    sum += op.upper[a][c] * rule[c + op.Stride(a)];
                            }
                            rule[c] = (r[c] + sum) / op.diagonal[c];
                        }
                    }
            for (int threads : {1, 2}) {
                SCOPED_TRACE(std::to_string(n[0]) + "x" + std::to_string(n[1]) + "x" + std::to_string(n[2]) + ", " +
                             std::to_string(sweeps) + " sweeps, " + std::to_string(threads) + " threads");
                omp_set_num_threads(threads);
                CConvectedCellSolver solver;
                solver.SetOperator(op);
                std::vector<double> z;
                solver.RowSweeps(r, z, sweeps);
                // Bit for bit: a zero's sign too, which == does not see.
                ASSERT_EQ(z.size(), rule.size());
                EXPECT_EQ(std::memcmp(z.data(), rule.data(), z.size() * sizeof(double)), 0);
            }
        }
    }
    omp_set_num_threads(threadsBefore);
}

// A transport equation's seven-point system with held entries, as the energy equation assembles
// it: solved for the correction from the present values, its residual (held neighbours read at
// their values) falls by the tolerance from where it started, the held entries keep theirs, and
// the answer is the direct solve's.
TEST(ConvectedCellSolverTest, SolvesASevenPointSystemWithHeldEntriesFromThePresentValues)
{
    const TConvectedCellOperator op = UpwindOperator({14, 9, 10}, 50.0, true);
    TSevenPointSystem system = SystemOf(op, RandomVector(op.Count(), 21));
    std::vector<double> x = RandomVector(op.Count(), 5);
    const std::vector<double> start = x;
    const double before = system.ResidualSum(x);
    CConvectedCellSolver solver;
    const TLinearSolveResult result = solver.SolveSystem(system, x, {1e-10, 200});
    EXPECT_TRUE(result.converged) << result.residual;
    EXPECT_LE(system.ResidualSum(x), 1e-8 * before);
    // The direct solve: each held neighbour's value on the right-hand side.
    std::vector<double> b = system.source;
    ForEachCell(TArrayShape{op.n}, [&](const TIndex3& at, size_t c) {
        for (int a = 0; a < 3; ++a) {
            const size_t s = op.Stride(a);
            if (at[a] > 0 && op.fixed[c - s])
                b[c] += op.lower[a][c] * start[c - s];
            if (at[a] + 1 < op.n[a] && op.fixed[c + s])
                b[c] += op.upper[a][c] * start[c + s];
        }
    });
    std::vector<double> free = x;
    for (size_t c = 0; c < x.size(); ++c)
        if (op.fixed[c]) {
            EXPECT_EQ(x[c], start[c]);
            free[c] = 0.0;
        }
    EXPECT_LE(RelativeDifference(free, BandSolve(op, b)), 1e-7);
}

// A seven-point system is taken into the solver in one pass that also packs the sweeps' cells
// and takes the first residual: the answer is, to the bit, that of the same operator given whole
// (held neighbours' values moved to the right-hand side, their couplings, those of held cells and
// those past the block cleared) and solved for the correction from the present values.
TEST(ConvectedCellSolverTest, ASevenPointSystemIsSolvedToTheBitAsTheSameOperatorGivenWhole)
{
    const TConvectedCellOperator op = UpwindOperator({14, 9, 10}, 50.0, true);
    TSevenPointSystem system = SystemOf(op, RandomVector(op.Count(), 21));
    const TArrayShape shape{op.n};
    ForEachCell(shape, [&](const TIndex3& at, size_t c) {
        // Couplings the solve must leave out: past the block's ends, and a held cell's own.
        if (at[0] == 0)
            system.low[0][c] = 0.7;
        if (at[2] + 1 == op.n[2])
            system.high[2][c] = 0.4;
        if (op.fixed[c])
            system.high[1][c] = 0.9;
    });
    const std::vector<double> start = RandomVector(op.Count(), 5);

    TConvectedCellOperator whole;
    whole.n = op.n;
    whole.diagonal = system.diagonal;
    whole.lower = system.low;
    whole.upper = system.high;
    whole.fixed = op.fixed;
    std::vector<double> b = system.source;
    ForEachCell(shape, [&](const TIndex3& at, size_t c) {
        if (whole.fixed[c])
            return;
        for (int a = 0; a < 3; ++a) {
            const size_t s = whole.Stride(a);
            if (at[a] > 0 && whole.fixed[c - s]) {
                b[c] += whole.lower[a][c] * start[c - s];
                whole.lower[a][c] = 0.0;
            }
            if (at[a] + 1 < whole.n[a] && whole.fixed[c + s]) {
                b[c] += whole.upper[a][c] * start[c + s];
                whole.upper[a][c] = 0.0;
            }
        }
    });
    ClearHeldFaces(whole);
    CConvectedCellSolver given;
    given.SetOperator(whole);
    std::vector<double> residual(start.size()), correction(start.size(), 0.0);
    ResidualOf(whole, b, start, residual);
    const TLinearSolveResult expected = given.Solve(residual, correction, {1e-10, 200});
    std::vector<double> reference = start;
    for (size_t c = 0; c < reference.size(); ++c)
        if (!whole.fixed[c])
            reference[c] += correction[c];

    CConvectedCellSolver solver;
    std::vector<double> x = start;
    const TLinearSolveResult result = solver.SolveSystem(system, x, {1e-10, 200});
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.iterations, expected.iterations);
    EXPECT_EQ(result.residual, expected.residual);
    for (size_t c = 0; c < x.size(); ++c)
        ASSERT_EQ(x[c], reference[c]) << "cell " << c;
}

// The energy solve takes three BiCGStab steps an outer iteration; on a solid beside air a few
// steps can end several times above the residual they started from, and on the electronics
// sample the field they left made the next iteration's heat residual leap tenfold. A solve
// stopped short keeps the part of its step that lowers the residual most, never worse than its
// start, and says its residual truly. Called again and again from where it stopped, as the
// outer iterations call it, it still reaches the answer: a solve that threw such steps away
// whole would call on the same system to the same end, and never move.
TEST(ConvectedCellSolverTest, ASolveStoppedShortNeverEndsWorseThanItStarted)
{
    for (unsigned seed = 1; seed <= 20; ++seed)
        for (double peclet : {0.5, 5.0, 50.0}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", Peclet " + std::to_string(peclet));
            const TConvectedCellOperator op = ConjugateOperator({10, 8, 9}, seed, peclet);
            CConvectedCellSolver solver;
            solver.SetOperator(op);
            const std::vector<double> b = RandomVector(op.Count(), seed + 100);
            for (int steps : {1, 2, 3}) {
                std::vector<double> x(op.Count(), 0.0);
                const TLinearSolveResult result = solver.Solve(b, x, {1e-8, steps});
                EXPECT_LE(result.residual, 1.0) << steps << " steps";
                EXPECT_NEAR(ResidualOf(op, b, x), result.residual, 1e-9) << steps << " steps";
            }
            std::vector<double> x(op.Count(), 0.0);
            double residual = 1.0;
            for (int call = 0; call < 20; ++call) {
                const TLinearSolveResult result = solver.Solve(b, x, {1e-8, 3});
                EXPECT_LE(result.residual, residual * (1.0 + 1e-12)) << "call " << call;
                residual = result.residual;
            }
            EXPECT_LT(residual, 0.5) << "twenty calls of three steps from where each stopped";
        }
}

// The energy solve's few steps: where the flow carries the heat the row sweeps alone reach the
// tolerance and the multigrid is not built; on solids among air, 15,000 times as conductive, they
// fall short and the multigrid goes on from where they stopped, ending no worse than it started.
TEST(ConvectedCellSolverTest, TheSweepsAloneServeWhereTheFlowCarriesAndTheMultigridWhereSolidsConduct)
{
    struct TCase
    {
        const char* name;
        TConvectedCellOperator op;
        bool sweepsAlone;
    };
    const int threadsBefore = omp_get_max_threads();
    omp_set_num_threads(2);
    const TCase cases[] = {
        {"flow round a block", UpwindOperator({20, 16, 18}, 500.0, true), true},
        {"solids among air", ConjugateOperator({20, 16, 18}, 1, 5.0), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t count = c.op.Count();
        const TSevenPointSystem system = SystemOf(c.op, RandomVector(count, 17));
        std::vector<double> x(count, 0.0);
        CConvectedCellSolver solver;
        solver.TrySweepsAlone(true);
        const TLinearSolveResult result = solver.SolveSystem(system, x, {0.1, 3});
        EXPECT_EQ(solver.LastSolveOnSweepsAlone(), c.sweepsAlone) << result.iterations;
        // The residual the solve reports is the system's own over its active rows, from a start of 1.
        double squared = 0.0, start = 0.0;
        ForEachCell(system.shape, [&](const TIndex3& at, size_t cell) {
            if (system.active[cell]) {
                squared += std::pow(system.Residual(x, at), 2);
                start += std::pow(system.source[cell], 2);
            }
        });
        EXPECT_NEAR(std::sqrt(squared / start), result.residual, 1e-9);
        if (c.sweepsAlone) {
            EXPECT_TRUE(result.converged) << result.residual;
            EXPECT_LE(result.iterations, 6);
        } else {
            EXPECT_LT(result.residual, 0.5);
            EXPECT_GT(result.iterations, 6) << "the multigrid took no step after the sweeps";
        }
    }
    omp_set_num_threads(threadsBefore);
}

// A run may start where the sweeps fall short (its air still, its solids not yet warm); once the
// flow carries the heat they are enough again, and the solver finds that out by trying them again
// after a few solves instead of staying on the multigrid for the rest of the run.
TEST(ConvectedCellSolverTest, TheSweepsAreTriedAgainAfterTheyFellShort)
{
    const int threadsBefore = omp_get_max_threads();
    omp_set_num_threads(2);
    const TConvectedCellOperator stiff = ConjugateOperator({20, 16, 18}, 2, 5.0);
    const TConvectedCellOperator moving = UpwindOperator({20, 16, 18}, 500.0, true);
    const TSevenPointSystem stiffSystem = SystemOf(stiff, RandomVector(stiff.Count(), 8));
    const TSevenPointSystem movingSystem = SystemOf(moving, RandomVector(moving.Count(), 9));
    CConvectedCellSolver solver;
    solver.TrySweepsAlone(true);
    for (int solve = 0; solve < 8; ++solve) {
        std::vector<double> x(stiff.Count(), 0.0);
        solver.SolveSystem(stiffSystem, x, {0.1, 3});
        EXPECT_FALSE(solver.LastSolveOnSweepsAlone());
    }
    int firstOnSweeps = -1;
    for (int solve = 0; solve < 70 && firstOnSweeps < 0; ++solve) {
        std::vector<double> x(moving.Count(), 0.0);
        EXPECT_TRUE(solver.SolveSystem(movingSystem, x, {0.1, 3}).converged);
        if (solver.LastSolveOnSweepsAlone())
            firstOnSweeps = solve;
    }
    EXPECT_GE(firstOnSweeps, 0) << "the sweeps were never tried again";
    std::vector<double> x(moving.Count(), 0.0);
    solver.SolveSystem(movingSystem, x, {0.1, 3});
    EXPECT_TRUE(solver.LastSolveOnSweepsAlone()) << "the solve after a try that served went to the multigrid";
    omp_set_num_threads(threadsBefore);
}

// Unless asked to try them, the solve goes to the multigrid at once, even where the sweeps would
// serve: the caller knows whether solids are there, on which the sweeps' tolerance misleads.
TEST(ConvectedCellSolverTest, TheSweepsAloneAreTriedOnlyWhenAllowed)
{
    const TConvectedCellOperator op = UpwindOperator({20, 16, 18}, 500.0, true);
    const TSevenPointSystem system = SystemOf(op, RandomVector(op.Count(), 17));
    CConvectedCellSolver solver;
    std::vector<double> x(op.Count(), 0.0);
    const TLinearSolveResult result = solver.SolveSystem(system, x, {0.1, 3});
    EXPECT_FALSE(solver.LastSolveOnSweepsAlone());
    EXPECT_LE(result.iterations, 3) << "steps on the sweeps alone before the multigrid's";
    EXPECT_LT(result.residual, 1.0);
}
