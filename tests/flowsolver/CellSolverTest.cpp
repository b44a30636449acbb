// The symmetric cell solver against a direct solve of the same small systems: graded and
// strongly anisotropic couplings, held cells, a sealed (pure-Neumann) box and a pocket closed in
// by held cells, periodic axes (cyclic sides), each within the tolerance asked for; and the
// conduction's conjugate gradients reaching the same field by steps.
#include "flowsolver/core/CellWalk.h"
#include "flowsolver/linear/CellSolver.h"

#include "tests/flowsolver/BandSolve.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <functional>
#include <random>

using namespace flowsolver;
using namespace flowsolver::test;

namespace {

struct TSystemCase
{
    const char* name;
    std::array<int, 3> n;
    std::array<double, 3> axisScale; // coupling per axis: anisotropy
    bool grade;                      // couplings 4 x stronger at the walls, as a graded mesh makes
    double boundary;                 // a Dirichlet term on the outer cells' diagonals; 0 is sealed
    std::function<bool(int, int, int)> held;
    std::function<double(int, int, int)> conductivity = nullptr; // per cell; 1 when none
    std::array<bool, 3> periodic{false, false, false};           // the last cell couples to the first
};

TCellOperator MakeOperator(const TSystemCase& c)
{
    TCellOperator op;
    op.n = c.n;
    const size_t count = op.Count();
    for (auto& f : op.face)
        f.assign(count, 0.0);
    op.diagonal.assign(count, 0.0);
    op.fixed.assign(count, 0);
    op.periodic = c.periodic;
    auto grade = [&](int a, int i) {
        if (!c.grade)
            return 1.0;
        const double t = std::fabs((i + 0.5) / c.n[a] - 0.5) * 2.0; // 0 in the middle, 1 at the walls
        return 1.0 + 3.0 * t * t;
    };
    for (int k = 0; k < c.n[2]; ++k)
        for (int j = 0; j < c.n[1]; ++j)
            for (int i = 0; i < c.n[0]; ++i) {
                const size_t cell = op.Index(i, j, k);
                if (c.held && c.held(i, j, k))
                    op.fixed[cell] = 1;
                const int idx[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    if (idx[a] + 1 < c.n[a] || c.periodic[a]) {
                        int next[3] = {i, j, k};
                        next[a] = (next[a] + 1) % c.n[a];
                        // Two half cells in series.
                        const double k1 = c.conductivity ? c.conductivity(i, j, k) : 1.0;
                        const double k2 = c.conductivity ? c.conductivity(next[0], next[1], next[2]) : 1.0;
                        op.face[a][cell] = c.axisScale[a] * grade(a, idx[a]) * 2.0 / (1.0 / k1 + 1.0 / k2);
                    }
                    if ((idx[a] == 0 || idx[a] + 1 == c.n[a]) && !c.periodic[a])
                        op.diagonal[cell] += c.boundary * c.axisScale[a];
                }
            }
    // The diagonal: the sum of the couplings to free neighbours, as a finite-volume operator has;
    // faces to held cells stay in the operator, for the solver to ignore.
    for (int k = 0; k < c.n[2]; ++k)
        for (int j = 0; j < c.n[1]; ++j)
            for (int i = 0; i < c.n[0]; ++i) {
                const size_t cell = op.Index(i, j, k);
                const int idx[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    if (idx[a] + 1 < c.n[a] || c.periodic[a]) {
                        int next[3] = {i, j, k};
                        next[a] = (next[a] + 1) % c.n[a];
                        const size_t to = op.Index(next[0], next[1], next[2]);
                        if (!op.fixed[to])
                            op.diagonal[cell] += op.face[a][cell];
                        if (!op.fixed[cell])
                            op.diagonal[to] += op.face[a][cell];
                    }
                }
            }
    return op;
}

// Gaussian elimination on the whole matrix, its periodic couplings written out from the case's
// own indexing: the band solve has no place for a line's wrap.
std::vector<double> DensePeriodicSolve(const TCellOperator& op, std::vector<double> b,
                                       const std::vector<std::vector<size_t>>& floating)
{
    const size_t m = op.Count();
    std::vector<double> a(m * m, 0.0);
    std::vector<char> pinned(m, 0);
    for (const auto& region : floating)
        pinned[region.front()] = 1;
    RemoveMeans(floating, b);
    const auto known = [&](size_t c) { return op.fixed[c] || pinned[c]; };
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                a[c * m + c] += known(c) ? 1.0 : op.diagonal[c];
                if (known(c))
                    b[c] = 0.0;
                for (int ax = 0; ax < 3; ++ax) {
                    int next[3] = {i, j, k};
                    if (next[ax] + 1 == op.n[ax] && !op.periodic[ax])
                        continue;
                    next[ax] = (next[ax] + 1) % op.n[ax];
                    const size_t to = op.Index(next[0], next[1], next[2]);
                    if (known(c) || known(to))
                        continue;
                    a[c * m + to] -= op.face[ax][c];
                    a[to * m + c] -= op.face[ax][c];
                }
            }
    for (size_t p = 0; p < m; ++p)
        for (size_t r = p + 1; r < m; ++r) {
            const double f = a[r * m + p] / a[p * m + p];
            if (f == 0.0)
                continue;
            for (size_t col = p; col < m; ++col)
                a[r * m + col] -= f * a[p * m + col];
            b[r] -= f * b[p];
        }
    std::vector<double> x(m, 0.0);
    for (size_t p = m; p-- > 0;) {
        double sum = b[p];
        for (size_t col = p + 1; col < m; ++col)
            sum -= a[p * m + col] * x[col];
        x[p] = op.fixed[p] ? 0.0 : sum / a[p * m + p];
    }
    RemoveMeans(floating, x);
    return x;
}

std::vector<double> DirectSolve(const TCellOperator& op, const std::vector<double>& b,
                                const std::vector<std::vector<size_t>>& floating)
{
    if (op.periodic[0] || op.periodic[1] || op.periodic[2])
        return DensePeriodicSolve(op, b, floating);
    return BandSolve(AsConvected(op), b, floating);
}

const TSystemCase kCases[] = {
    {"uniform", {9, 7, 6}, {1, 1, 1}, false, 2.0, nullptr},
    {"graded", {12, 10, 8}, {1, 1, 1}, true, 2.0, nullptr},
    {"anisotropic", {10, 9, 8}, {1000, 1, 0.01}, true, 2.0, nullptr},
    {"held rack", {12, 8, 10}, {1, 1, 1}, true, 2.0,
     [](int i, int j, int k) { return i >= 3 && i < 7 && j < 5 && k >= 2 && k < 8; }},
    {"sealed box", {10, 8, 7}, {1, 2, 0.5}, true, 0.0, nullptr},
    // The outer box is sealed and a held shell closes in a pocket: two separate floating regions.
    {"sealed with pocket", {12, 10, 10}, {1, 1, 1}, false, 0.0,
     [](int i, int j, int k) {
         const bool inShell = i >= 2 && i <= 7 && j >= 2 && j <= 7 && k >= 2 && k <= 7;
         const bool inPocket = i >= 3 && i <= 6 && j >= 3 && j <= 6 && k >= 3 && k <= 6;
         return inShell && !inPocket;
     }},
    {"one line", {40, 1, 1}, {1, 1, 1}, false, 1.0, nullptr},
    // Cyclic sides: a channel periodic along x with a held cell on the wrap, a box periodic along
    // x and z with two cells along z (the wrap and the inner face join the same pair), and a box
    // periodic along every axis with nothing to anchor it.
    {"periodic channel", {7, 6, 5}, {1, 1, 1}, true, 2.0,
     [](int i, int j, int k) { return i == 6 && j == 2 && k == 2; }, nullptr, {true, false, false}},
    {"periodic with two layers", {6, 5, 2}, {1, 0.5, 2}, false, 1.0, nullptr, nullptr, {true, false, true}},
    {"periodic and sealed", {5, 4, 6}, {1, 1, 1}, true, 0.0, nullptr, nullptr, {true, true, true}},
};

} // namespace

// Each method of the solver: the own multigrid, hypre's structured multigrid, BoomerAMG alone and
// BoomerAMG preconditioning GMRES, each with a tolerance it is asked to reach.
struct TMethodCase
{
    const char* name;
    ECellSolverMethod method;
    bool usePreconditioner;
};

const TMethodCase kMethods[] = {
    {"own multigrid", ECellSolverMethod::OwnMultigrid, false},
    {"PFMG", ECellSolverMethod::StructMultigrid, false},
    {"BoomerAMG", ECellSolverMethod::BoomerAmg, false},
    {"BoomerAMG in GMRES", ECellSolverMethod::BoomerAmg, true},
};

TEST(CellSolverTest, MatchesADirectSolveOnEveryKindOfSystem)
{
    for (const TMethodCase& method : kMethods)
    for (const TSystemCase& c : kCases) {
        SCOPED_TRACE(std::string(method.name) + ", " + c.name);
        const TCellOperator op = MakeOperator(c);
        CSymmetricCellSolver solver;
        TAmgBlock amg;
        amg.useAmg = true;
        amg.usePreconditioner = method.usePreconditioner;
        amg.tolerance = 1e-10;
        amg.maxIterations = 500;
        solver.SetMethod(method.method, amg);
        solver.SetOperator(op);
        const bool periodic = c.periodic[0] || c.periodic[1] || c.periodic[2];
        // PFMG is given no periodic block: the own multigrid solves it, and the solver says why.
        EXPECT_EQ(solver.MethodError().empty(), !(periodic && method.method == ECellSolverMethod::StructMultigrid));
        const std::vector<double> b = RandomVector(op.Count(), 7);
        std::vector<double> x(op.Count(), 0.0);
        for (size_t cell = 0; cell < x.size(); ++cell)
            if (op.fixed[cell])
                x[cell] = 5.0; // held values stay
        const TLinearSolveResult result = solver.Solve(b, x, {1e-10, 500});
        EXPECT_TRUE(result.converged) << result.iterations << " " << result.residual;
        EXPECT_LE(result.residual, 1e-10);
        EXPECT_GT(result.iterations, 0);
        const std::vector<double> expected = DirectSolve(solver.Operator(), b, solver.FloatingRegions());
        std::vector<double> free = x;
        for (size_t cell = 0; cell < x.size(); ++cell)
            if (op.fixed[cell]) {
                EXPECT_EQ(x[cell], 5.0);
                free[cell] = 0.0;
            }
        EXPECT_LE(RelativeDifference(free, expected), 1e-7);
    }
}

TEST(CellSolverTest, FindsTheUnanchoredRegions)
{
    const auto regionsOf = [](const char* name) {
        for (const TSystemCase& c : kCases)
            if (std::string(c.name) == name) {
                CSymmetricCellSolver solver;
                solver.SetOperator(MakeOperator(c));
                return solver.FloatingRegions();
            }
        return std::vector<std::vector<size_t>>{};
    };
    EXPECT_TRUE(regionsOf("held rack").empty());
    const auto sealed = regionsOf("sealed box");
    ASSERT_EQ(sealed.size(), 1u);
    EXPECT_EQ(sealed[0].size(), 10u * 8 * 7);
    const auto pocket = regionsOf("sealed with pocket");
    ASSERT_EQ(pocket.size(), 2u);
    EXPECT_EQ(pocket[0].size() + pocket[1].size(), 12u * 10 * 10 - (6u * 6 * 6 - 4u * 4 * 4));
    // The wraps join the box's ends into one region, and count among each end cell's couplings.
    const auto periodic = regionsOf("periodic and sealed");
    ASSERT_EQ(periodic.size(), 1u);
    EXPECT_EQ(periodic[0].size(), 5u * 4 * 6);
    EXPECT_TRUE(regionsOf("periodic channel").empty());
}

// The operators whose rows take each path of the row-wise passes: the small cases (held cells,
// periodic axes, a block one cell thick) and a larger block with a held rack and a lone held cell,
// whose inner rows lie beside held cells along y and z, and away from them.
std::vector<TCellOperator> RowPathOperators()
{
    std::vector<TCellOperator> ops;
    for (const TSystemCase& c : kCases)
        ops.push_back(MakeOperator(c));
    const TSystemCase inner{"held rack and lone cell", {11, 9, 10}, {1, 0.5, 2}, true, 1.0,
                            [](int i, int j, int k) {
                                return (i >= 3 && i < 6 && j >= 2 && j < 4 && k >= 3 && k < 7) ||
                                       (i == 8 && j == 6 && k == 5);
                            },
                            nullptr, {false, true, false}};
    ops.push_back(MakeOperator(inner));
    // The same sealed, each free cell beside a held one anchored by it, as a held value's
    // coupling moves to the diagonal.
    TSystemCase sealedInner = inner;
    sealedInner.boundary = 0.0;
    TCellOperator anchoredByHeld = MakeOperator(sealedInner);
    for (size_t c = 0; c < anchoredByHeld.Count(); ++c)
        for (int a = 0; a < 3; ++a) {
            const TCellOperator& o = anchoredByHeld;
            const int along = static_cast<int>(c / o.Stride(a) % static_cast<size_t>(o.n[a]));
            size_t next = 0;
            if (o.Next(a, along, c, next) && o.fixed[c] != o.fixed[next])
                anchoredByHeld.diagonal[o.fixed[c] ? next : c] += o.face[a][c];
        }
    ops.push_back(anchoredByHeld);
    // Cells whose diagonal is their couplings' sum, unanchored, beside anchored ones.
    TCellOperator loose = MakeOperator({"sealed, patchy", {9, 8, 7}, {1, 1, 1}, false, 0.0, nullptr});
    for (size_t c = 0; c < loose.Count(); c += 5)
        loose.diagonal[c] += 0.5;
    ops.push_back(loose);
    return ops;
}

// Each cell's rules as the operator states them, one cell at a time: a face goes where it reaches
// no cell or touches a held one, and a cell's pattern comes from its couplings to free neighbours.
TEST(CellSolverTest, RowWisePassesFollowEachCellsRules)
{
    for (const TCellOperator& op : RowPathOperators()) {
        SCOPED_TRACE(testing::Message() << op.n[0] << "x" << op.n[1] << "x" << op.n[2]);
        TCellOperator expected = op;
        std::vector<unsigned char> expectedPattern(op.Count(), 0);
        const TArrayShape shape{op.n};
        ForEachCell(shape, [&](const TIndex3& at, size_t c) {
            double faces = 0.0;
            unsigned char bits = 0;
            for (int a = 0; a < 3; ++a) {
                size_t next = 0;
                const bool reaches = op.Next(a, at[a], c, next);
                if (!reaches || op.fixed[c] || op.fixed[next])
                    expected.face[a][c] = 0.0;
                if (reaches && !op.fixed[next]) {
                    faces += op.face[a][c];
                    bits |= op.face[a][c] != 0.0 ? kPatternCoupled << a : 0;
                }
                const bool below = at[a] > 0 || op.periodic[a];
                const size_t previous = at[a] > 0 ? c - op.Stride(a) : c + op.Span(a);
                if (below && !op.fixed[previous])
                    faces += op.face[a][previous];
            }
            if (op.diagonal[c] - faces > 1e-10 * std::fabs(op.diagonal[c]))
                bits |= kPatternAnchored;
            expectedPattern[c] = op.fixed[c] ? kPatternHeld : bits;
            if (op.fixed[c])
                expected.diagonal[c] = 1.0;
        });
        const TCellOperator cleared = WithoutHeldFaces(op);
        for (int a = 0; a < 3; ++a)
            EXPECT_TRUE(cleared.face[a] == expected.face[a]) << "axis " << a;
        EXPECT_TRUE(cleared.diagonal == expected.diagonal);
        EXPECT_TRUE(CellPattern(op) == expectedPattern);

        // The convected form's couplings both ways, each cell's two per axis.
        TConvectedCellOperator convected = AsConvected(op);
        TConvectedCellOperator convectedExpected = convected;
        ForEachCell(shape, [&](const TIndex3& at, size_t c) {
            for (int a = 0; a < 3; ++a) {
                if (at[a] == 0 || op.fixed[c] || op.fixed[c - op.Stride(a)])
                    convectedExpected.lower[a][c] = 0.0;
                if (at[a] + 1 == op.n[a] || op.fixed[c] || op.fixed[c + op.Stride(a)])
                    convectedExpected.upper[a][c] = 0.0;
            }
            if (op.fixed[c])
                convectedExpected.diagonal[c] = 1.0;
        });
        ClearHeldFaces(convected);
        for (int a = 0; a < 3; ++a) {
            EXPECT_TRUE(convected.lower[a] == convectedExpected.lower[a]) << "axis " << a;
            EXPECT_TRUE(convected.upper[a] == convectedExpected.upper[a]) << "axis " << a;
        }
        EXPECT_TRUE(convected.diagonal == convectedExpected.diagonal);
    }
}

// A dot product formed in the pass that writes its vector, and the residual of x = 0 formed
// without the product, are the separate passes' answers to the bit, on blocks whose dot blocks
// end inside rows and are shared among threads, and with zeros of either sign in b.
TEST(CellSolverTest, FusedPassesGiveTheSeparatePassesBits)
{
    const TSystemCase cases[] = {
        {"held rack", {47, 29, 27}, {1, 1, 1}, true, 2.0,
         [](int i, int j, int k) { return i >= 12 && i < 20 && j < 9 && k >= 4 && k < 15; }},
        {"periodic", {67, 23, 29}, {1, 0.5, 2}, false, 1.0, nullptr, nullptr, {true, false, true}},
    };
    const int threadsBefore = omp_get_max_threads();
    for (const TSystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TCellOperator op = WithoutHeldFaces(MakeOperator(c));
        ASSERT_GT(static_cast<long>(op.Count()), kParallelCells);
        const std::vector<double> v = RandomVector(op.Count(), 11), with = RandomVector(op.Count(), 12);
        std::vector<double> b = RandomVector(op.Count(), 13);
        for (size_t cell = 0; cell < b.size(); cell += 7)
            b[cell] = cell % 2 ? -0.0 : 0.0;
        for (int threads : {1, 3}) {
            omp_set_num_threads(threads);
            std::vector<double> product(op.Count()), fused(op.Count(), 1.0);
            Multiply(op, v, product);
            std::vector<double> partial(static_cast<size_t>(DotBlocks(op.Count())));
            const double dot = MultiplyAndDot(op, v, fused, with, partial);
            EXPECT_TRUE(fused == product) << threads << " threads";
            EXPECT_EQ(dot, Dot(with, product)) << threads << " threads";

            std::vector<double> fromProduct(op.Count()), fromZero(op.Count(), 1.0);
            const std::vector<double> zero(op.Count(), 0.0);
            ASSERT_TRUE(AllZero(zero));
            ResidualOf(op, b, zero, fromProduct);
            ResidualOfZero(op.fixed, b, fromZero);
            for (size_t cell = 0; cell < b.size(); ++cell)
                ASSERT_EQ(std::signbit(fromZero[cell]), std::signbit(fromProduct[cell])) << cell;
            EXPECT_TRUE(fromZero == fromProduct);
        }
    }
    omp_set_num_threads(threadsBefore);
    EXPECT_FALSE(AllZero({0.0, -0.0, 1e-300}));
}

TEST(CellSolverTest, SaysWhenItStopsShortOfTheTolerance)
{
    const TCellOperator op = MakeOperator(kCases[2]);
    CSymmetricCellSolver solver;
    solver.SetOperator(op);
    std::vector<double> x(op.Count(), 0.0);
    const TLinearSolveResult result = solver.Solve(RandomVector(op.Count(), 3), x, {1e-14, 2});
    EXPECT_FALSE(result.converged);
    EXPECT_EQ(result.iterations, 2);
    EXPECT_GT(result.residual, 1e-14);
}

TEST(CellSolverTest, AZeroRightSideGivesZeroAtOnce)
{
    const TCellOperator op = MakeOperator(kCases[0]);
    CSymmetricCellSolver solver;
    solver.SetOperator(op);
    std::vector<double> x(op.Count(), 3.0);
    const TLinearSolveResult result = solver.Solve(std::vector<double>(op.Count(), 0.0), x, {1e-8, 50});
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.iterations, 0);
    for (double v : x)
        EXPECT_EQ(v, 0.0);
}

TEST(CellSolverTest, StepwiseConjugateGradientsReachTheDirectAnswer)
{
    const TCellOperator op = WithoutHeldFaces(MakeOperator(kCases[3]));
    CSymmetricGaussSeidel sweep;
    sweep.Build(op);
    const std::vector<double> b = RandomVector(op.Count(), 11);
    std::vector<double> x(op.Count(), 0.0);
    CConjugateGradient cg;
    cg.Start(op, sweep, b, x);
    const double first = cg.ResidualNorm();
    for (int step = 0; step < 300 && cg.ResidualNorm() > 1e-12 * first; ++step)
        if (!cg.Step())
            break;
    EXPECT_LE(RelativeDifference(x, DirectSolve(op, b, {})), 1e-8);
}

// A step told the residual it aims for ends the iteration when it gets there, forming no next
// direction: x is bit for bit the x of the same steps taken without a goal, and a further step
// changes nothing (a direction left over from the step before would move x).
TEST(CellSolverTest, AStepThatReachesItsGoalEndsTheIterationWithTheSameAnswer)
{
    const TCellOperator op = WithoutHeldFaces(MakeOperator(kCases[3]));
    CSymmetricGaussSeidel sweep;
    sweep.Build(op);
    const std::vector<double> b = RandomVector(op.Count(), 11);
    std::vector<double> free(op.Count(), 0.0), aiming(op.Count(), 0.0);
    CConjugateGradient cgFree, cgAiming;
    cgFree.Start(op, sweep, b, free);
    cgAiming.Start(op, sweep, b, aiming);
    const double goal = 1e-3 * cgFree.ResidualNorm();
    int steps = 0;
    while (cgFree.ResidualNorm() > goal && steps < 300) {
        ASSERT_TRUE(cgFree.Step());
        ASSERT_TRUE(cgAiming.Step(goal));
        ++steps;
    }
    ASSERT_GT(steps, 2);
    EXPECT_EQ(aiming, free);
    EXPECT_EQ(cgAiming.ResidualNorm(), cgFree.ResidualNorm());
    EXPECT_FALSE(cgAiming.Step(goal));
    EXPECT_EQ(aiming, free);
}

// A block large enough for several levels and for the threads to share each level's rows: a
// graded room with a blocked rack row and an opening, and the same block flattened 10:1 in z.
TSystemCase LargeCase(const char* name, std::array<double, 3> scale)
{
    return {name, {48, 24, 32}, scale, true, 0.0,
            [](int i, int j, int k) { return i >= 12 && i < 36 && j < 18 && k >= 14 && k < 18; }};
}

TEST(CellSolverTest, TheMultigridKeepsLargeSolvesShortAndAlike)
{
    struct TCase
    {
        TSystemCase system;
        std::array<bool, 3> firstJoins; // along which axes the first level joins cells
    };
    TSystemCase metalInAir = LargeCase("a metal bar in air", {1, 1, 1});
    metalInAir.conductivity = [](int i, int j, int k) { return i < 40 && j >= 18 && j < 22 && k >= 6 && k < 10 ? 8000.0 : 1.0; };
    const TCase cases[] = {
        {LargeCase("room", {1, 1, 1}), {true, true, true}},
        {LargeCase("flat cells", {0.01, 0.01, 1}), {false, false, true}},
        {metalInAir, {true, true, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.system.name);
        TCellOperator op = MakeOperator(c.system);
        // An opening on the ceiling anchors the pressure.
        for (int k = 4; k < 10; ++k)
            for (int i = 4; i < 10; ++i)
                op.diagonal[op.Index(i, op.n[1] - 1, k)] += 2.0;
        const std::vector<double> b = RandomVector(op.Count(), 21);
        std::vector<std::vector<double>> answers;
        const int threadsBefore = omp_get_max_threads();
        for (int threads : {1, 3}) {
            omp_set_num_threads(threads);
            CSymmetricCellSolver solver;
            solver.SetOperator(op);
            std::vector<double> x(op.Count(), 0.0);
            const TLinearSolveResult result = solver.Solve(b, x, {1e-8, 100});
            EXPECT_TRUE(result.converged) << result.residual;
            EXPECT_LE(result.iterations, 20); // one level alone takes hundreds
            answers.push_back(x);
            CMultigridPreconditioner multigrid;
            multigrid.Build(WithoutHeldFaces(op));
            EXPECT_GT(multigrid.LevelCount(), 2u);
            EXPECT_EQ(multigrid.Joins(0), c.firstJoins);
        }
        omp_set_num_threads(threadsBefore);
        // Sweeps by colour, sums in a fixed order: the same bits on any thread count.
        EXPECT_TRUE(answers[0] == answers[1]);
    }
}

// A block one cell thick, as a 2-D model is, takes the cycle's sweeps and residuals without a
// third axis: its levels join x and y only, and its solve stays as short and reaches the direct
// answer (a coupling dropped from the sweeps would only slow the cycle, so the count is watched).
TEST(CellSolverTest, ABlockOneCellThickIsSolvedInAFewCycles)
{
    const TSystemCase flat{"one cell thick", {96, 80, 1}, {1, 1, 1}, true, 2.0,
                           [](int i, int j, int) { return i >= 30 && i < 50 && j >= 20 && j < 30; }};
    const TCellOperator op = MakeOperator(flat);
    const std::vector<double> b = RandomVector(op.Count(), 17);
    CSymmetricCellSolver solver;
    solver.SetOperator(op);
    std::vector<double> x(op.Count(), 0.0);
    const TLinearSolveResult result = solver.Solve(b, x, {1e-10, 100});
    EXPECT_TRUE(result.converged) << result.residual;
    EXPECT_LE(result.iterations, 12);
    EXPECT_LE(RelativeDifference(x, DirectSolve(solver.Operator(), b, {})), 1e-8);
    CMultigridPreconditioner multigrid;
    multigrid.Build(WithoutHeldFaces(op));
    EXPECT_GT(multigrid.LevelCount(), 2u);
    EXPECT_EQ(multigrid.Joins(0), (std::array<bool, 3>{true, true, false}));
}

// The cycle alone on blocks whose first two levels are both shared out among the threads (cubes
// joined along every axis, flat cells along the thin one only), its coarse levels on one thread:
// the same bits from one to four threads, and from a second cycle by the same multigrid.
TEST(CellSolverTest, TheCycleIsTheSameOnAnyThreadCount)
{
    const TSystemCase cases[] = {
        {"cubes", {96, 48, 64}, {1, 1, 1}, true, 0.5, [](int i, int j, int) { return i >= 30 && i < 50 && j < 20; }},
        {"flat cells", {48, 48, 40}, {0.01, 0.01, 1}, false, 0.5, nullptr},
    };
    for (const TSystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TCellOperator op = WithoutHeldFaces(MakeOperator(c));
        const std::vector<double> r = RandomVector(op.Count(), 5);
        std::vector<std::vector<double>> answers;
        const int threadsBefore = omp_get_max_threads();
        for (int threads : {1, 2, 3, 4}) {
            omp_set_num_threads(threads);
            CMultigridPreconditioner multigrid;
            multigrid.Build(op);
            ASSERT_GE(multigrid.LevelCount(), 3u);
            ASSERT_GE(static_cast<long>(multigrid.Cells(1)[0]) * multigrid.Cells(1)[1] * multigrid.Cells(1)[2],
                      kParallelCells);
            std::vector<double> z, again;
            multigrid.Apply(r, z);
            multigrid.Apply(r, again);
            EXPECT_TRUE(z == again) << threads << " threads";
            answers.push_back(z);
        }
        omp_set_num_threads(threadsBefore);
        for (size_t t = 1; t < answers.size(); ++t)
            EXPECT_TRUE(answers[t] == answers[0]) << t + 1 << " threads";
    }
}

// Conjugate gradients ask of their preconditioner that it be symmetric: r2 . M r1 = r1 . M r2.
// The cycle is, when the residuals go down by the exact transpose of the corrections' way up (to
// about 1e-7: the smoother's inverse diagonal is single precision); a residual carried to the
// wrong coarse cell (at a block's odd end, beside a held cell, along an axis not joined) breaks
// it by orders more.
TEST(CellSolverTest, TheCycleIsSymmetric)
{
    auto heldBlock = [](int i, int j, int) { return i >= 5 && i < 9 && j >= 3 && j < 7; };
    const TSystemCase cases[] = {
        {"odd cubes with a held block", {23, 17, 13}, {1, 1, 1}, true, 0.5, heldBlock},
        {"odd flat cells", {19, 15, 21}, {0.01, 0.01, 1}, false, 0.5, nullptr},
        {"one cell thick", {45, 37, 1}, {1, 1, 1}, true, 2.0, heldBlock},
        {"even cubes", {24, 16, 12}, {1, 1, 1}, false, 0.5, nullptr},
    };
    for (const TSystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TCellOperator op = WithoutHeldFaces(MakeOperator(c));
        CMultigridPreconditioner multigrid;
        multigrid.Build(op);
        ASSERT_GE(multigrid.LevelCount(), 2u);
        std::vector<double> r1 = RandomVector(op.Count(), 3), r2 = RandomVector(op.Count(), 4);
        for (size_t cell = 0; cell < op.Count(); ++cell)
            if (op.fixed[cell])
                r1[cell] = r2[cell] = 0.0;
        std::vector<double> z1, z2;
        multigrid.Apply(r1, z1);
        multigrid.Apply(r2, z2);
        const double a = Dot(r2, z1), b = Dot(r1, z2);
        EXPECT_LE(std::fabs(a - b), 1e-5 * std::max(std::fabs(a), std::fabs(b))) << a << " vs " << b;
    }
}
