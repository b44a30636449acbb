#include "flowsolver/linear/ConvectedCellSolver.h"

#include "flowsolver/linear/CellOperator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace flowsolver {

namespace {

template <typename Body>
void ForCells(const TConvectedCellOperator& op, Body body)
{
#pragma omp parallel for schedule(static) if (static_cast<long>(op.Count()) >= kParallelCells)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i)
                body(i, j, k, op.Index(i, j, k));
}

// Row (j, k) of the block: where it starts and which rows beside it along y and z exist. Sum
// adds the same terms in the same order as a cell by cell walk over the axes would, so the
// answers are the same to the bit whichever way a row holds its couplings.
struct TRowEdges
{
    size_t start = 0;
    int n0 = 0;
    std::ptrdiff_t sy = 0, sz = 0;
    bool down = false, up = false, below = false, above = false;
    bool inside = false; // rows beside it on all four sides

    TRowEdges() = default;
    TRowEdges(const TConvectedCellOperator& op, int j, int k)
        : start(op.Index(0, j, k)), n0(op.n[0]), sy(static_cast<std::ptrdiff_t>(op.Stride(1))),
          sz(static_cast<std::ptrdiff_t>(op.Stride(2))), down(j > 0), up(j + 1 < op.n[1]), below(k > 0),
          above(k + 1 < op.n[2]), inside(down && up && below && above)
    {
    }

    // Cell i's couplings c times v (v at the row's first cell) at its neighbours in the block.
    template <class Cell>
    double Sum(const Cell& c, const double* v, int i) const
    {
        double sum = 0.0;
        if (i > 0)
            sum += c.lowX * v[i - 1];
        if (i + 1 < n0)
            sum += c.highX * v[i + 1];
        if (down)
            sum += c.lowY * v[i - sy];
        if (up)
            sum += c.highY * v[i + sy];
        if (below)
            sum += c.lowZ * v[i - sz];
        if (above)
            sum += c.highZ * v[i + sz];
        return sum;
    }
    // Sum for a cell with a neighbour on every side (an inside row's, off its ends), the cells
    // before and after it along x given: the same terms in the same order, without asking which
    // neighbours there are.
    template <class Cell>
    double InsideSum(const Cell& c, const double* v, int i, double before, double after) const
    {
        double sum = 0.0;
        sum += c.lowX * before;
        sum += c.highX * after;
        sum += c.lowY * v[i - sy];
        sum += c.highY * v[i + sy];
        sum += c.lowZ * v[i - sz];
        sum += c.highZ * v[i + sz];
        return sum;
    }
};

using TSweepCell = CConvectedCellSolver::TSweepCell;

// A row of the operator's own coupling arrays.
struct TCouplingRow : TRowEdges
{
    const double *lowX, *highX, *lowY, *highY, *lowZ, *highZ;

    TCouplingRow(const TConvectedCellOperator& op, int j, int k)
        : TRowEdges(op, j, k), lowX(op.lower[0].data() + start), highX(op.upper[0].data() + start),
          lowY(op.lower[1].data() + start), highY(op.upper[1].data() + start), lowZ(op.lower[2].data() + start),
          highZ(op.upper[2].data() + start)
    {
    }
    double Sum(const double* v, int i) const
    {
        return TRowEdges::Sum(TSweepCell{lowX[i], highX[i], lowY[i], highY[i], lowZ[i], highZ[i], 0.0, 0.0}, v, i);
    }
};

// A row of the sweeps' cells (PrepareSweeps).
struct TSweepRow : TRowEdges
{
    const TSweepCell* cells = nullptr;

    TSweepRow() = default;
    TSweepRow(const TConvectedCellOperator& op, const std::vector<TSweepCell>& all, int j, int k)
        : TRowEdges(op, j, k), cells(all.data() + start)
    {
    }
    double Sum(const double* v, int i) const { return TRowEdges::Sum(cells[i], v, i); }
};

// Rows of one colour take no value from each other, so a few are swept side by side: along a row
// each cell waits for the one before it, and the chains of several rows interleaved keep the
// processor busy. Each row's arithmetic is its own, as when alone.
constexpr int kRowsTogether = 4;

// After this many missed tries in a row the sweeps are tried every 2^this solves.
constexpr int kSweepsTriesSpaced = 6;

// Cell i of each row; OffTheEnds: i is neither end of the rows, so an inside row's cell has all
// six neighbours. solved[q]: row q's cell swept just before (i - 1 forward, i + 1 backward), kept
// in a register (the loop unrolled) rather than read back after its store, which would make each
// cell wait on the one before for longer; then cell i's own.
template <int Count, bool OffTheEnds, bool Forward>
void SweepCells(const TSweepRow* rows, const double* const* right, double* const* x, int i, double* solved)
{
#pragma GCC unroll 4
    for (int q = 0; q < Count; ++q) {
        const TSweepCell& cell = rows[q].cells[i];
        const double* v = x[q];
        double value = v[i];
        if (cell.held == 0.0) {
            const double sum = OffTheEnds && rows[q].inside
                                   ? rows[q].InsideSum(cell, v, i, Forward ? solved[q] : v[i - 1],
                                                       Forward ? v[i + 1] : solved[q])
                                   : rows[q].Sum(v, i);
            value = (right[q][i] + sum) / cell.diagonal;
            x[q][i] = value;
        }
        solved[q] = value;
    }
}

template <int Count, bool Forward>
void SweepRowsAlong(const TSweepRow* rows, const double* const* right, double* const* x)
{
    const int n0 = rows[0].n0;
    const auto at = [&](int step) { return Forward ? step : n0 - 1 - step; };
    double solved[Count];
    SweepCells<Count, false, Forward>(rows, right, x, at(0), solved);
    for (int step = 1; step + 1 < n0; ++step)
        SweepCells<Count, true, Forward>(rows, right, x, at(step), solved);
    if (n0 > 1)
        SweepCells<Count, false, Forward>(rows, right, x, at(n0 - 1), solved);
}

template <int Count>
void SweepRows(const TSweepRow* rows, const std::vector<double>& r, std::vector<double>& z, bool forward)
{
    const double* right[Count];
    double* x[Count];
    for (int q = 0; q < Count; ++q) {
        right[q] = r.data() + rows[q].start;
        x[q] = z.data() + rows[q].start;
    }
    if (forward)
        SweepRowsAlong<Count, true>(rows, right, x);
    else
        SweepRowsAlong<Count, false>(rows, right, x);
}

// Calls body(row) for every row of the operator, over the threads on a large block.
template <typename Body>
void ForRows(const TConvectedCellOperator& op, Body body)
{
    const long rows = static_cast<long>(op.n[1]) * op.n[2];
#pragma omp parallel for schedule(static) if (static_cast<long>(op.Count()) >= kParallelCells)
    for (long row = 0; row < rows; ++row)
        body(TCouplingRow(op, static_cast<int>(row % op.n[1]), static_cast<int>(row / op.n[1])));
}

} // namespace

void ResidualOf(const TConvectedCellOperator& op, const std::vector<double>& b, const std::vector<double>& x,
                std::vector<double>& out)
{
    ForRows(op, [&](const TCouplingRow& row) {
        const size_t at = row.start;
        const char* fixed = op.fixed.data() + at;
        const double *diagonal = op.diagonal.data() + at, *v = x.data() + at, *right = b.data() + at;
        double* result = out.data() + at;
        for (int i = 0; i < row.n0; ++i)
            result[i] = fixed[i] ? 0.0 : right[i] - diagonal[i] * v[i] + row.Sum(v, i);
    });
}

double CConvectedCellSolver::MultiplyAndDot(const std::vector<double>& v, std::vector<double>& out,
                                            const std::vector<double>& with)
{
    return MultiplyAndDotByRows<TCouplingRow>(m_op, v, out, with, m_partial);
}

// Forward, then backward along each x row, rows of one colour (j + k even or odd) in parallel as
// their neighbours are of the other: a flow along x is followed to the row's end in one pass.
// On one thread the passes of all the sweeps run as a wavefront over the planes k: pass s takes
// plane p right after pass s - 1 has taken plane p + 1, so each finds beside it what the pass
// before left there, as if every pass went over the whole block in turn (the same bits), while
// the block's records come from memory once for all the passes, not once a pass. A team takes
// each pass over the whole block at once: a plane is too little work to share out.
void CConvectedCellSolver::Sweep(const std::vector<double>& r, std::vector<double>& z, int sweeps) const
{
    const int passes = 4 * sweeps, planes = m_op.n[2];
    const long groups = ((m_op.n[1] + 1) / 2 + kRowsTogether - 1) / kRowsTogether; // of a plane's rows of a colour
    const bool large = static_cast<long>(m_op.Count()) >= kParallelCells;
    InTeam(large, [&] {
        const int slab = omp_get_num_threads() > 1 ? planes : 1; // planes a pass takes in one step
        const int slabs = (planes + slab - 1) / slab;
        for (int step = 0; step < slabs + passes - 1; ++step)
            for (int pass = std::max(0, step - slabs + 1); pass <= std::min(step, passes - 1); ++pass) {
                const int first = (step - pass) * slab, count = std::min(slab, planes - first);
                ForEachIndex(count * groups, large, [&](long item) {
                    SweepGroup(first + static_cast<int>(item / groups), pass, static_cast<int>(item % groups), r, z);
                });
            }
    });
}

// Of pass `pass` (colour pass & 1, forward unless pass & 2), the rows of its colour in plane k
// from the group's first.
void CConvectedCellSolver::SweepGroup(int k, int pass, int group, const std::vector<double>& r,
                                      std::vector<double>& z) const
{
    const int firstRow = ((pass & 1) + k) & 1; // j + k has the pass's colour
    const int first = group * kRowsTogether;
    const int count = std::min(kRowsTogether, (m_op.n[1] - firstRow + 1) / 2 - first);
    TSweepRow together[kRowsTogether];
    for (int q = 0; q < count; ++q)
        together[q] = TSweepRow(m_op, m_sweepCells, firstRow + 2 * (first + q), k);
    const bool forward = (pass & 2) == 0;
    switch (count) {
    case 4: SweepRows<4>(together, r, z, forward); break;
    case 3: SweepRows<3>(together, r, z, forward); break;
    case 2: SweepRows<2>(together, r, z, forward); break;
    case 1: SweepRows<1>(together, r, z, forward); break;
    default: break; // a plane with one row fewer of this colour
    }
}

// Gauss-Seidel on the operator itself, which follows the flow; the multigrid on the symmetric
// part for what is left, the smooth error diffusion spreads, taken in each cell by the share of
// its couplings that is symmetric (where the flow dominates, the symmetric part's answer spreads
// upstream what only goes downstream); Gauss-Seidel again.
void CConvectedCellSolver::Precondition(const std::vector<double>& r, std::vector<double>& z) const
{
    RowSweeps(r, z, m_onSweeps ? 2 : 1);
    if (m_onSweeps)
        return;
    ResidualOf(m_op, r, z, m_left);
    m_multigrid.Apply(m_left, m_correction);
    const long n = static_cast<long>(z.size());
#pragma omp parallel for schedule(static) if (static_cast<long>(n) >= kParallelCells)
    for (long c = 0; c < n; ++c)
        z[c] += m_diffusionShare[c] * m_correction[c];
    Sweep(r, z, 1);
}

void CConvectedCellSolver::RowSweeps(const std::vector<double>& r, std::vector<double>& z, int sweeps) const
{
    z.resize(r.size());
    std::fill(z.begin(), z.end(), 0.0);
    Sweep(r, z, sweeps);
}

void CConvectedCellSolver::SetOperator(const TConvectedCellOperator& op)
{
    m_op = op;
    Prepare();
}

// The preconditioner of m_op; every array is kept from the last operator, so one of the same
// block takes no new pages.
void CConvectedCellSolver::Prepare()
{
    PrepareSweeps();
    PrepareMultigrid();
}

void CConvectedCellSolver::PrepareSweeps()
{
    ClearHeldFaces(m_op);
    SizeSweepCells();
    ForCells(m_op, [&](int, int, int, size_t c) { m_sweepCells[c] = SweepCellOf(c); });
}

void CConvectedCellSolver::SizeSweepCells()
{
    m_sweepCells.resize(m_op.Count());
    m_onSweeps = false;
}

CConvectedCellSolver::TSweepCell CConvectedCellSolver::SweepCellOf(size_t c) const
{
    return {m_op.lower[0][c], m_op.upper[0][c], m_op.lower[1][c], m_op.upper[1][c],
            m_op.lower[2][c], m_op.upper[2][c], m_op.diagonal[c],  m_op.fixed[c] ? 1.0 : 0.0};
}

void CConvectedCellSolver::PrepareMultigrid()
{
    TCellOperator& symmetric = m_symmetric;
    symmetric.n = m_op.n;
    const size_t count = m_op.Count();
    for (auto& face : symmetric.face)
        face.assign(count, 0.0);
    symmetric.diagonal = m_op.diagonal;
    symmetric.fixed = m_op.fixed;
    ForCells(m_op, [&](int i, int j, int k, size_t c) {
        const int idx[3] = {i, j, k};
        for (int a = 0; a < 3; ++a)
            if (idx[a] + 1 < m_op.n[a])
                symmetric.face[a][c] = 0.5 * (m_op.upper[a][c] + m_op.lower[a][c + m_op.Stride(a)]);
    });
    m_multigrid.Build(symmetric);
    m_diffusionShare.assign(count, 0.0);
    ForCells(m_op, [&](int i, int j, int k, size_t c) {
        const int idx[3] = {i, j, k};
        double symmetricPart = 0.0, total = 0.0;
        for (int a = 0; a < 3; ++a) {
            const size_t s = m_op.Stride(a);
            if (idx[a] + 1 < m_op.n[a]) {
                const double up = m_op.upper[a][c], back = m_op.lower[a][c + s];
                symmetricPart += 2.0 * std::min(up, back);
                total += up + back;
            }
            if (idx[a] > 0) {
                const double down = m_op.lower[a][c], back = m_op.upper[a][c - s];
                symmetricPart += 2.0 * std::min(down, back);
                total += down + back;
            }
        }
        m_diffusionShare[c] = total > 0.0 ? symmetricPart / total : 1.0;
    });
}

void CConvectedCellSolver::ScaleBackToTheStart(std::vector<double>& x, double bNorm, TLinearSolveResult& result)
{
    // The step d = x - x0 changes the residual by A d = r0 - r; of the points x0 + alpha d the one
    // of least residual has alpha = (r0 . A d) / (A d . A d), never worse than x0 itself.
    const size_t count = x.size();
    double along = 0.0, squared = 0.0;
    for (size_t c = 0; c < count; ++c) {
        const double change = m_startR[c] - m_r[c];
        along += m_startR[c] * change;
        squared += change * change;
    }
    // 0 / 0, or a step that is no use or not finite: x as it was.
    const double alpha = along / squared;
    if (!(alpha > 0.0) || !std::isfinite(alpha)) {
        x = m_start;
    } else {
        const double kept = std::min(alpha, 1.0);
        for (size_t c = 0; c < count; ++c)
            x[c] = m_start[c] + kept * (x[c] - m_start[c]);
    }
    ResidualOf(m_op, m_b, x, m_r);
    result.residual = std::sqrt(Dot(m_r, m_r)) / bNorm;
}

TLinearSolveResult CConvectedCellSolver::Solve(const std::vector<double>& b, std::vector<double>& x,
                                               const TLinearSolveControl& control)
{
    TLinearSolveResult result;
    const size_t count = m_op.Count();
    m_b = b;
    for (size_t c = 0; c < count; ++c)
        if (m_op.fixed[c])
            m_b[c] = 0.0;
    const double bNorm = std::sqrt(Dot(m_b, m_b));
    if (!(bNorm > 0.0)) {
        for (size_t c = 0; c < count; ++c)
            if (!m_op.fixed[c])
                x[c] = 0.0;
        result.converged = std::isfinite(bNorm);
        return result;
    }
    // p and v enter the first step's update; the rest are written whole before they are read.
    for (auto* v : {&m_p, &m_v})
        v->assign(count, 0.0);
    for (auto* v : {&m_r, &m_s, &m_t, &m_pHat, &m_sHat, &m_left, &m_correction})
        v->resize(count);
    m_partial.resize(static_cast<size_t>(DotBlocks(count)));
    if (AllZero(x))
        ResidualOfZero(m_op.fixed, m_b, m_r);
    else
        ResidualOf(m_op, m_b, x, m_r);
    m_rHat = m_r;
    double rho = 1.0, alpha = 1.0, omega = 1.0;
    const long n = static_cast<long>(count);
    result.residual = std::sqrt(Dot(m_r, m_r)) / bNorm;
    const double startResidual = result.residual;
    m_start = x;
    m_startR = m_r;
    // Right-preconditioned BiCGStab: the residual it keeps is the true one's recurrence.
    while (!(result.residual <= control.relativeTolerance) && result.iterations < control.maxIterations) {
        const double rhoNext = Dot(m_rHat, m_r);
        if (!(std::fabs(rhoNext) > 0.0) || !std::isfinite(rhoNext))
            break; // breakdown: restarts are the caller's (a fresh Solve from this x)
        const double beta = (rhoNext / rho) * (alpha / omega);
        rho = rhoNext;
#pragma omp parallel for schedule(static) if (static_cast<long>(n) >= kParallelCells)
        for (long c = 0; c < n; ++c)
            m_p[c] = m_r[c] + beta * (m_p[c] - omega * m_v[c]);
        Precondition(m_p, m_pHat);
        const double rv = MultiplyAndDot(m_pHat, m_v, m_rHat);
        if (!(std::fabs(rv) > 0.0))
            break;
        alpha = rho / rv;
        // The half step's residual: where it meets the tolerance, x takes the half step and the
        // second preconditioning, the dearer half, is not spent (the true residual decides below).
        const double halfResidual = std::sqrt(SumByBlocks(n, m_partial, [&](long begin, long end) {
                                        double sum = 0.0;
                                        for (long c = begin; c < end; ++c) {
                                            m_s[c] = m_r[c] - alpha * m_v[c];
                                            sum += m_s[c] * m_s[c];
                                        }
                                        return sum;
                                    })) /
                                    bNorm;
        if (halfResidual <= control.relativeTolerance) {
#pragma omp parallel for schedule(static) if (static_cast<long>(n) >= kParallelCells)
            for (long c = 0; c < n; ++c)
                x[c] += alpha * m_pHat[c];
            ++result.iterations;
            break;
        }
        Precondition(m_s, m_sHat);
        const double tt = MultiplyAndDot(m_sHat, m_t, m_t);
        omega = tt > 0.0 ? Dot(m_t, m_s) / tt : 0.0;
        const double rr = SumByBlocks(n, m_partial, [&](long begin, long end) {
            double sum = 0.0;
            for (long c = begin; c < end; ++c) {
                x[c] += alpha * m_pHat[c] + omega * m_sHat[c];
                m_r[c] = m_s[c] - omega * m_t[c];
                sum += m_r[c] * m_r[c];
            }
            return sum;
        });
        ++result.iterations;
        result.residual = std::sqrt(rr) / bNorm;
        if (omega == 0.0)
            break;
    }
    ResidualOf(m_op, m_b, x, m_r);
    result.residual = std::sqrt(Dot(m_r, m_r)) / bNorm;
    if (!(result.residual <= startResidual))
        ScaleBackToTheStart(x, bNorm, result);
    result.converged = result.residual <= control.relativeTolerance;
    return result;
}

// Taken straight into the solver's own operator, not through a copy for SetOperator, in one pass
// over the cells that does what SetOperator's preparation of the sweeps and a first ResidualOf
// would do after it, to the bit: an inactive entry is a held cell, an active one's couplings to
// inactive neighbours move into its right-hand side with their known values, and couplings that
// reach past the block or touch a held cell go.
void CConvectedCellSolver::TakeSystem(const TSevenPointSystem& system, const std::vector<double>& x)
{
    TConvectedCellOperator& op = m_op;
    op.n = system.shape.n;
    const size_t count = op.Count();
    op.diagonal.resize(count);
    for (int a = 0; a < 3; ++a) {
        op.lower[a].resize(count);
        op.upper[a].resize(count);
    }
    op.fixed.resize(count);
    m_systemB.resize(count);
    m_systemR.resize(count);
    SizeSweepCells();
    ForRows(op, [&](const TCouplingRow& row) {
        const TIndex3 first = system.shape.At(row.start);
        for (int i = 0; i < row.n0; ++i) {
            const size_t c = row.start + static_cast<size_t>(i);
            const bool active = system.active[c] != 0;
            const int idx[3] = {i, first[1], first[2]};
            double right = system.source[c];
            for (int a = 0; a < 3; ++a) {
                const size_t s = op.Stride(a);
                double lower = 0.0, upper = 0.0;
                if (active && idx[a] > 0) {
                    if (system.active[c - s])
                        lower = system.low[a][c];
                    else
                        right += system.low[a][c] * x[c - s];
                }
                if (active && idx[a] + 1 < op.n[a]) {
                    if (system.active[c + s])
                        upper = system.high[a][c];
                    else
                        right += system.high[a][c] * x[c + s];
                }
                op.lower[a][c] = lower;
                op.upper[a][c] = upper;
            }
            op.fixed[c] = active ? 0 : 1;
            op.diagonal[c] = active ? system.diagonal[c] : 1.0;
            m_systemB[c] = right;
            m_sweepCells[c] = SweepCellOf(c);
            // As ResidualOf has it.
            const double* v = x.data() + row.start;
            m_systemR[c] = active ? right - op.diagonal[c] * x[c] + row.TRowEdges::Sum(m_sweepCells[c], v, i) : 0.0;
        }
    });
}

TLinearSolveResult CConvectedCellSolver::SolveSystem(const TSevenPointSystem& system, std::vector<double>& x,
                                                     const TLinearSolveControl& control)
{
    const size_t count = system.shape.Count();
    TakeSystem(system, x);
    m_systemCorrection.assign(count, 0.0);
    TLinearSolveResult result;
    m_sweepsAlone = false;
    if (m_sweepsAllowed && m_sweepsWait > 0) {
        --m_sweepsWait;
    } else if (m_sweepsAllowed) {
        m_onSweeps = true;
        result = Solve(m_systemR, m_systemCorrection, {control.relativeTolerance, 2 * control.maxIterations});
        m_onSweeps = false;
        m_sweepsAlone = result.converged;
        m_sweepsMissed = result.converged ? 0 : std::min(m_sweepsMissed + 1, kSweepsTriesSpaced);
        m_sweepsWait = result.converged ? 0 : 1 << m_sweepsMissed;
    }
    if (!m_sweepsAlone) {
        PrepareMultigrid();
        const int sweepSteps = result.iterations;
        result = Solve(m_systemR, m_systemCorrection, control);
        result.iterations += sweepSteps;
    }
    const long n = static_cast<long>(count);
#pragma omp parallel for schedule(static) if (n >= kParallelCells)
    for (long c = 0; c < n; ++c)
        if (!m_op.fixed[c])
            x[c] += m_systemCorrection[c];
    return result;
}

} // namespace flowsolver
