// The pressure solve at the floor of its kind: the solver's own conjugate gradients with its
// multigrid against hypre's conjugate gradients with PFMG on the same matrix and tolerance, on
// a graded slab's conduction operator at 64^3 and 128^3 and on a room's pressure-correction
// operator (120 x 60 x 80, cells 4 x finer at the walls, a blocked rack row), on 1 and 4
// threads; BoomerAMG with amg.in's default pressure settings beside them. Each figure is the
// median of a few runs of setup (the operator given) plus solve from zero, by a solver kept from
// run to run as the outer iterations keep it; hypre here has no OpenMP, so it runs on one thread
// whatever the count. "iterations" as the argument prints the own solver's counts alone.
#include "flowsolver/linear/CellSolver.h"
#include "flowsolver/linear/Multigrid.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

using namespace flowsolver;

namespace {

constexpr double kTolerance = 1e-6;
constexpr int kMaxIterations = 300;

// Cell widths along an axis of length, finer toward both ends: the wall cells a quarter of the
// middle ones.
std::vector<double> GradedWidths(int n, double length)
{
    std::vector<double> w(static_cast<size_t>(n));
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double s = std::fabs(2.0 * (i + 0.5) / n - 1.0);
        w[static_cast<size_t>(i)] = 1.0 / (1.0 + 3.0 * s * s);
        sum += w[static_cast<size_t>(i)];
    }
    for (double& x : w)
        x *= length / sum;
    return w;
}

struct TProblem
{
    std::string name;
    TCellOperator op;
    std::vector<double> b;
};

// A finite-volume Laplacian on the graded block: face coupling = factor x area / centre distance,
// boundary(c, axis, side) the coupling to a held value beyond the block's face (0 for none).
TProblem Laplacian(const std::string& name, std::array<int, 3> n, std::array<double, 3> size,
                   const std::function<double(int, int, int, int)>& factor,
                   const std::function<bool(int, int, int)>& blocked,
                   const std::function<bool(int, int, int, int, int)>& heldFace)
{
    TProblem p;
    p.name = name;
    TCellOperator& op = p.op;
    op.n = n;
    std::array<std::vector<double>, 3> w;
    for (int a = 0; a < 3; ++a)
        w[a] = GradedWidths(n[a], size[a]);
    const size_t count = op.Count();
    for (auto& f : op.face)
        f.assign(count, 0.0);
    op.diagonal.assign(count, 0.0);
    op.fixed.assign(count, 0);
    p.b.assign(count, 0.0);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (int k = 0; k < n[2]; ++k)
        for (int j = 0; j < n[1]; ++j)
            for (int i = 0; i < n[0]; ++i)
                op.fixed[op.Index(i, j, k)] = blocked && blocked(i, j, k);
    for (int k = 0; k < n[2]; ++k)
        for (int j = 0; j < n[1]; ++j)
            for (int i = 0; i < n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                const int idx[3] = {i, j, k};
                const double width[3] = {w[0][i], w[1][j], w[2][k]};
                const double volume = width[0] * width[1] * width[2];
                p.b[c] = op.fixed[c] ? 0.0 : volume * (blocked ? noise(random) : 1.0);
                for (int a = 0; a < 3; ++a) {
                    const double area = volume / width[a];
                    if (idx[a] + 1 < n[a]) {
                        const size_t o = c + op.Stride(a);
                        const double g = factor(a, i, j, k) * area / (0.5 * (width[a] + w[a][idx[a] + 1]));
                        if (!op.fixed[c] && !op.fixed[o]) {
                            op.face[a][c] = g;
                            op.diagonal[c] += g;
                            op.diagonal[o] += g;
                        }
                    }
                    for (int side = 0; side < 2; ++side)
                        if (idx[a] == (side ? n[a] - 1 : 0) && heldFace(a, side, i, j, k))
                            op.diagonal[c] += factor(a, i, j, k) * area / (0.5 * width[a]);
                }
            }
    for (size_t c = 0; c < count; ++c)
        if (op.fixed[c])
            op.diagonal[c] = 1.0;
    return p;
}

// A slab 0.2 x 0.2 x 0.05 m, held at its two large faces, heated through its volume.
TProblem Slab(int n)
{
    return Laplacian("slab " + std::to_string(n) + "^3", {n, n, n}, {0.2, 0.2, 0.05},
                     [](int, int, int, int) { return 1.0; }, nullptr,
                     [](int axis, int, int, int, int) { return axis == 2; });
}

// A room 6 x 3 x 4 m with a rack row 3 m long, 2.2 m tall and 0.6 m deep standing on the floor;
// the pressure correction's couplings vary as the momentum equations' diagonals do (by a factor
// of 4 over the room), and a ceiling opening holds the pressure.
TProblem Room()
{
    const std::array<int, 3> n = {120, 60, 80};
    return Laplacian(
        "room 120 x 60 x 80", n, {6.0, 3.0, 4.0},
        [n](int, int i, int j, int k) {
            return 1.0 + 0.75 * std::sin(6.0 * i / n[0]) * std::cos(5.0 * k / n[2]) * std::cos(3.0 * j / n[1]);
        },
        [](int i, int j, int k) { return i >= 30 && i < 90 && j < 44 && k >= 34 && k < 46; },
        [n](int axis, int side, int i, int, int k) {
            return axis == 1 && side == 1 && i >= 50 && i < 70 && k >= 10 && k < 20 && n[1] > 0;
        });
}

struct TRun
{
    double setupMs = 0.0, solveMs = 0.0;
    int iterations = 0;
    double residual = 0.0;
    bool converged = false;
    double TotalMs() const { return setupMs + solveMs; }
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One run of setup plus solve from zero by a solver kept from run to run, as the outer
// iterations keep it.
TRun RunOnce(CSymmetricCellSolver& solver, const TProblem& p, int threads)
{
    omp_set_num_threads(threads);
    std::vector<double> x(p.b.size(), 0.0);
    const auto t0 = std::chrono::steady_clock::now();
    solver.SetOperator(p.op);
    const auto t1 = std::chrono::steady_clock::now();
    const TLinearSolveResult result = solver.Solve(p.b, x, {kTolerance, kMaxIterations});
    const auto t2 = std::chrono::steady_clock::now();
    if (!solver.MethodError().empty())
        std::printf("  (%s)\n", solver.MethodError().c_str());
    return {Milliseconds(t1 - t0), Milliseconds(t2 - t1), result.iterations, result.residual, result.converged};
}

TRun Median(std::vector<TRun> runs)
{
    std::sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) { return a.TotalMs() < b.TotalMs(); });
    return runs[runs.size() / 2];
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of repeats runs (the first, which also finds the operator's structure and takes its
// memory, left out).
TRun Measure(const TProblem& p, ECellSolverMethod method, const TAmgBlock& amg, int threads, int repeats)
{
    CSymmetricCellSolver solver;
    solver.SetMethod(method, amg);
    RunOnce(solver, p, threads);
    std::vector<TRun> runs;
    for (int r = 0; r < repeats; ++r)
        runs.push_back(RunOnce(solver, p, threads));
    return Median(runs);
}

void Print(const char* what, const TRun& run)
{
    std::printf("  %-34s setup %8.1f ms  solve %8.1f ms  total %8.1f ms  %3d iterations  residual %.1e%s\n", what,
                run.setupMs, run.solveMs, run.TotalMs(), run.iterations, run.residual,
                run.converged ? "" : "  NOT converged");
}

struct TFigures
{
    TRun own1, own4, pfmg;
    double speedUp = 0.0;
};

// The multigrid's cycle alone, as the conjugate gradients apply it: the median time of a few
// cycles on one thread and on four, in turn, and the median of the pairs' ratios.
double CycleSpeedUp(const TProblem& p, int repeats)
{
    CMultigridPreconditioner multigrid;
    multigrid.Build(WithoutHeldFaces(p.op));
    std::vector<double> z;
    auto time = [&](int threads) {
        omp_set_num_threads(threads);
        constexpr int kCycles = 5;
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = 0; c < kCycles; ++c)
            multigrid.Apply(p.b, z);
        return Milliseconds(std::chrono::steady_clock::now() - t0) / kCycles;
    };
    time(1);
    time(4);
    std::vector<double> ones, fours, ratios;
    for (int r = 0; r < repeats; ++r) {
        ones.push_back(time(1));
        fours.push_back(time(4));
        ratios.push_back(ones.back() / fours.back());
    }
    std::printf("  multigrid cycle alone               %8.2f ms on 1 thread, %8.2f ms on 4\n", Median(ones), Median(fours));
    return Median(ratios);
}

TFigures Compare(const TProblem& p, int repeats)
{
    std::printf("%s (%zu cells), relative tolerance %g:\n", p.name.c_str(), p.b.size(), kTolerance);
    TFigures f;
    // One thread and four in turn, so a change of the machine's load falls on both alike; the
    // speed-up is the median of the pairs' ratios.
    CSymmetricCellSolver one, four;
    RunOnce(one, p, 1);
    RunOnce(four, p, 4);
    std::vector<TRun> ones, fours;
    std::vector<double> ratios;
    for (int r = 0; r < repeats; ++r) {
        ones.push_back(RunOnce(one, p, 1));
        fours.push_back(RunOnce(four, p, 4));
        ratios.push_back(ones.back().TotalMs() / fours.back().TotalMs());
    }
    f.own1 = Median(ones);
    f.own4 = Median(fours);
    f.speedUp = Median(ratios);
    Print("own CG + multigrid, 1 thread", f.own1);
    Print("own CG + multigrid, 4 threads", f.own4);
    f.pfmg = Measure(p, ECellSolverMethod::StructMultigrid, {}, 1, repeats);
    Print("hypre PCG + PFMG", f.pfmg);
    // amg.in's default pressure block, turned on, to the same tolerance and limit.
    TAmgBlock amg;
    amg.useAmg = true;
    amg.tolerance = kTolerance;
    amg.maxIterations = kMaxIterations;
    Print("hypre BoomerAMG (amg.in defaults)", Measure(p, ECellSolverMethod::BoomerAmg, amg, 1, 1));
    amg.usePreconditioner = true;
    Print("hypre GMRES + BoomerAMG (defaults)", Measure(p, ECellSolverMethod::BoomerAmg, amg, 1, 1));
    const std::string what = "own multigrid time, " + p.name;
    fx::bench::PrintGoal((what + ", 1 thread").c_str(), "hypre PFMG-PCG", f.own1.TotalMs() / f.pfmg.TotalMs(), 1.2);
    fx::bench::PrintGoal((what + ", 4 threads").c_str(), "hypre PFMG-PCG", f.own4.TotalMs() / f.pfmg.TotalMs(), 1.2);
    std::printf("  iterations own / PFMG: %.2f (%d / %d)\n", static_cast<double>(f.own1.iterations) / f.pfmg.iterations,
                f.own1.iterations, f.pfmg.iterations);
    fx::bench::PrintFloorGoal(("own CG + multigrid speed-up 1 to 4 threads, " + p.name).c_str(), "1 thread",
                              f.speedUp, 2.5);
    fx::bench::PrintFloorGoal(("multigrid cycle speed-up 1 to 4 threads, " + p.name).c_str(), "1 thread",
                              CycleSpeedUp(p, 2 * repeats + 1), 2.5);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // "iterations": the own solver's iteration counts alone, one thread, for a quick look.
    if (argc > 1 && std::string(argv[1]) == "iterations") {
        for (const TProblem& p : {Slab(64), Slab(128), Room()}) {
            const TRun run = Measure(p, ECellSolverMethod::OwnMultigrid, {}, 1, 1);
            Print(p.name.c_str(), run);
        }
        return 0;
    }
    // "room": the room's figures alone.
    if (argc > 1 && std::string(argv[1]) == "room") {
        Compare(Room(), 5);
        return 0;
    }
    fx::bench::PrintBuildInfo("hypre's PFMG-preconditioned conjugate gradients on the same matrix");
    const TFigures small = Compare(Slab(64), 5);
    const TFigures large = Compare(Slab(128), 3);
    std::printf("iterations from 64^3 to 128^3: own %d -> %d, PFMG %d -> %d: own count %s\n", small.own1.iterations,
                large.own1.iterations, small.pfmg.iterations, large.pfmg.iterations,
                large.own1.iterations <= small.own1.iterations ? "does not grow (met)" : "grows (NOT met)");
    Compare(Room(), 3);
    return 0;
}
