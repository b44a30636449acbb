#include "flowsolver/linear/Multigrid.h"

#include "flowsolver/linear/TeamLoops.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

using TLevel = CMultigridPreconditioner::TLevel;

namespace {

// A level this small is solved exactly instead of coarsened further.
constexpr size_t kCoarsestCells = 512;
// An axis is joined while its couplings are at least this share of the strongest axis's.
constexpr double kStrongShare = 0.25;
// Red-black sweeps before and after each coarse correction: two take a third fewer cycles than
// one on graded blocks, where the cells by the walls are flat.
constexpr int kSweeps = 2;

template <typename T>
const T* Padded(const std::vector<T>& v, size_t at)
{
    return v.data() + 1 + at;
}

template <typename T>
T* Padded(std::vector<T>& v, size_t at)
{
    return v.data() + 1 + at;
}

// Zeros one row long (padded), for the rows beyond the block's ends.
struct TZeros
{
    std::vector<float> faces;
    std::vector<double> values;
};

const TZeros& ZerosFor(int nx)
{
    static thread_local TZeros zeros;
    if (zeros.values.size() < static_cast<size_t>(nx) + 2) {
        zeros.faces.assign(static_cast<size_t>(nx) + 2, 0.0f);
        zeros.values.assign(static_cast<size_t>(nx) + 2, 0.0);
    }
    return zeros;
}

// Row (j, k) of a level: its couplings and diagonals, and a vector's values on it and on the rows
// beside it along y and z, zeros where the block ends.
struct TRow
{
    size_t start;
    const float *fx, *fyUp, *fyDown, *fzUp, *fzDown, *inverseDiagonal, *diagonal;

    TRow(const TLevel& l, const TZeros& zeros, int j, int k)
    {
        const size_t nx = static_cast<size_t>(l.n[0]), nxy = nx * static_cast<size_t>(l.n[1]);
        start = static_cast<size_t>(k) * nxy + static_cast<size_t>(j) * nx;
        const float* zero = zeros.faces.data() + 1;
        fx = Padded(l.face[0], start);
        fyUp = Padded(l.face[1], start);
        fyDown = j > 0 ? Padded(l.face[1], start - nx) : zero;
        fzUp = Padded(l.face[2], start);
        fzDown = k > 0 ? Padded(l.face[2], start - nxy) : zero;
        inverseDiagonal = Padded(l.inverseDiagonal, start);
        diagonal = Padded(l.diagonal, start);
    }
};

struct TValues
{
    const double *up, *down, *above, *below;

    TValues(const TLevel& l, const TZeros& zeros, const double* row, int j, int k)
    {
        const size_t nx = static_cast<size_t>(l.n[0]), nxy = nx * static_cast<size_t>(l.n[1]);
        const double* zero = zeros.values.data() + 1;
        up = j + 1 < l.n[1] ? row + nx : zero;
        down = j > 0 ? row - nx : zero;
        above = k + 1 < l.n[2] ? row + nxy : zero;
        below = k > 0 ? row - nxy : zero;
    }
};

// Cell i's couplings times v at its six neighbours. A level one cell thick (Flat) has no
// neighbours along z, whose terms come last and add only zeros: they are left out.
template <bool Flat>
inline double NeighbourSum(const TRow& f, const double* v, const TValues& w, int i)
{
    const double inPlane = f.fx[i] * v[i + 1] + f.fx[i - 1] * v[i - 1] + f.fyUp[i] * w.up[i] + f.fyDown[i] * w.down[i];
    if constexpr (Flat)
        return inPlane;
    else
        return inPlane + f.fzUp[i] * w.above[i] + f.fzDown[i] * w.below[i];
}

bool Large(const TLevel& l)
{
    return static_cast<long>(l.Count()) >= kParallelCells;
}

// Calls body(i) for i in [0, count) as ForEachIndex shares them out, over the threads when the
// level is large.
template <typename Body>
void ForEach(const TLevel& l, long count, Body body)
{
    ForEachIndex(count, Large(l), body);
}

// Calls body(j, k) for every row of the level, as ForEach shares them out; every row's work is
// the same on any thread count.
template <typename Body>
void ForRows(const TLevel& l, Body body)
{
    const int ny = l.n[1];
    ForEach(l, static_cast<long>(ny) * l.n[2],
            [&](long row) { body(static_cast<int>(row % ny), static_cast<int>(row / ny)); });
}

void Clear(const TLevel& l, std::vector<double>& v)
{
    ForEach(l, static_cast<long>(v.size()), [&](long c) { v[static_cast<size_t>(c)] = 0.0; });
}

// One half sweep of red-black Gauss-Seidel on z for A z = r: the cells with i + j + k + colour
// even. Held cells have 0 couplings and inverse diagonal, so they stay 0 without a test. From
// z = 0 (FromZero) every neighbour is 0 and its terms add nothing but the sign of a zero r: each
// cell takes (r + 0) / diagonal, and z needs no clearing first, since the next half sweep reads
// only the cells this one writes.
template <bool Flat, bool FromZero>
void SmoothRows(const TLevel& l, int colour)
{
    const TZeros& zeros = ZerosFor(l.n[0]);
    ForRows(l, [&](int j, int k) {
        const TRow f(l, zeros, j, k);
        double* z = Padded(l.z, f.start);
        const double* r = Padded(l.r, f.start);
        const TValues w(l, zeros, z, j, k);
        for (int i = (j + k + colour) & 1; i < l.n[0]; i += 2)
            if constexpr (FromZero)
                z[i] = (r[i] + 0.0) * f.inverseDiagonal[i];
            else
                z[i] = (r[i] + NeighbourSum<Flat>(f, z, w, i)) * f.inverseDiagonal[i];
    });
}

template <bool FromZero = false>
void Smooth(const TLevel& l, int colour)
{
    if (l.n[2] == 1)
        SmoothRows<true, FromZero>(l, colour);
    else
        SmoothRows<false, FromZero>(l, colour);
}

template <bool Flat>
void ComputeRowResiduals(const TLevel& l)
{
    const TZeros& zeros = ZerosFor(l.n[0]);
    ForRows(l, [&](int j, int k) {
        const TRow f(l, zeros, j, k);
        const double* z = Padded(l.z, f.start);
        const double* r = Padded(l.r, f.start);
        double* out = Padded(l.residual, f.start);
        const TValues w(l, zeros, z, j, k);
        for (int i = 0; i < l.n[0]; ++i)
            out[i] = f.inverseDiagonal[i] != 0.0f ? r[i] - f.diagonal[i] * z[i] + NeighbourSum<Flat>(f, z, w, i) : 0.0;
    });
}

void ComputeResidual(const TLevel& l)
{
    if (l.n[2] == 1)
        ComputeRowResiduals<true>(l);
    else
        ComputeRowResiduals<false>(l);
}

// The fine index range of coarse index I along an axis.
void FineRange(const TLevel& fine, int axis, int I, int& lo, int& hi)
{
    lo = fine.joins[axis] ? 2 * I : I;
    hi = fine.joins[axis] ? std::min(2 * I + 2, fine.n[axis]) : I + 1;
}

// Interpolation along a joined axis: fine cell i lies in coarse cell i / 2 and takes a share w of
// the coarse cell on its side (i / 2 - 1 for an even i, + 1 for an odd one), 1 - w of its own.
// w is a quarter (linear interpolation) where the cell couples alike to both sides and falls to 0
// where it hardly couples to the other side (a solid against air, a held block): the couplings
// decide, as the structured multigrids' interpolation does, so a jump of conductivity by 10^4
// costs no more cycles than none.
inline int OtherCoarse(int i)
{
    return (i & 1) ? (i >> 1) + 1 : (i >> 1) - 1;
}

// A cell's weight toward its other coarse cell, from its couplings toward that side and its own.
inline float WeightToward(double toOther, double toOwn)
{
    return toOther > 0.0 ? static_cast<float>(0.5 * toOther / (toOther + toOwn)) : 0.0f;
}

// The weights along y or z of a row, whose cells share their index along the axis and so their
// side: an odd cell's other coarse cell is up, an even cell's down; 0 where there is none.
void RowWeights(bool joined, int index, int coarseCount, const float* up, const float* down, float* out, int nx)
{
    const int other = OtherCoarse(index);
    if (!joined || other < 0 || other >= coarseCount) {
        std::fill(out, out + nx, 0.0f);
        return;
    }
    const float* toOther = (index & 1) ? up : down;
    const float* toOwn = (index & 1) ? down : up;
    for (int i = 0; i < nx; ++i)
        out[i] = WeightToward(toOther[i], toOwn[i]);
}

// The weights of every cell of a level toward the other coarse cell along each joined axis (0
// along an axis not joined).
void FindWeights(TLevel& fine, const std::array<int, 3>& coarseN)
{
    const size_t count = fine.Count();
    for (int a = 0; a < 3; ++a)
        fine.weight[a].resize(count);
    const TZeros& zeros = ZerosFor(fine.n[0]);
    const int nx = fine.n[0];
    ForRows(fine, [&](int j, int k) {
        const TRow f(fine, zeros, j, k);
        float* wx = fine.weight[0].data() + f.start;
        for (int i = 0; i < nx; ++i) {
            const int other = OtherCoarse(i);
            const bool odd = i & 1;
            wx[i] = fine.joins[0] && other >= 0 && other < coarseN[0]
                        ? WeightToward(odd ? f.fx[i] : f.fx[i - 1], odd ? f.fx[i - 1] : f.fx[i])
                        : 0.0f;
        }
        RowWeights(fine.joins[1], j, coarseN[1], f.fyUp, f.fyDown, fine.weight[1].data() + f.start, nx);
        RowWeights(fine.joins[2], k, coarseN[2], f.fzUp, f.fzDown, fine.weight[2].data() + f.start, nx);
    });
}

// A fine row's view of the coarse block: along y and z its own and other coarse rows (the own
// again where there is no other: its weight is then 0), along x each cell's own and other index.
struct TCoarseRows
{
    const double* rows[4]; // (own y, own z), (other y, own z), (own y, other z), (other y, other z)
    double* outRows[4];
    const float *wx, *wy, *wz;
    int shift, last;

    TCoarseRows(const TLevel& fine, const TLevel& coarse, std::vector<double>& values, int j, int k, size_t fineRow)
    {
        auto along = [&](int axis, int i, int& own, int& other) {
            own = fine.joins[axis] ? i >> 1 : i;
            other = fine.joins[axis] ? OtherCoarse(i) : own;
            if (other < 0 || other >= coarse.n[axis])
                other = own;
        };
        int jOwn, jOther, kOwn, kOther;
        along(1, j, jOwn, jOther);
        along(2, k, kOwn, kOther);
        const size_t nx = static_cast<size_t>(coarse.n[0]), nxy = nx * static_cast<size_t>(coarse.n[1]);
        const size_t starts[4] = {kOwn * nxy + jOwn * nx, kOwn * nxy + jOther * nx, kOther * nxy + jOwn * nx,
                                  kOther * nxy + jOther * nx};
        for (int q = 0; q < 4; ++q) {
            outRows[q] = Padded(values, starts[q]);
            rows[q] = outRows[q];
        }
        wx = fine.weight[0].data() + fineRow;
        wy = fine.weight[1].data() + fineRow;
        wz = fine.weight[2].data() + fineRow;
        shift = fine.joins[0] ? 1 : 0;
        last = coarse.n[0] - 1;
    }

    // Cell i's own and other coarse x index (the own again where there is no other).
    void Columns(int i, int& own, int& other) const
    {
        own = i >> shift;
        other = shift ? std::min(std::max(own + ((i & 1) ? 1 : -1), 0), last) : own;
    }
};

// Fine cell i's residual r as its coarse cells take it: its own and other column's parts along x,
// and each of the four coarse rows' share of those (TCoarseRows' order).
struct TFineShares
{
    double own, other;
    double yz[4];

    TFineShares(const TCoarseRows& c, int i, double r)
    {
        const double x = c.wx[i], y = c.wy[i], z = c.wz[i];
        own = (1.0 - x) * r;
        other = x * r;
        yz[0] = (1.0 - y) * (1.0 - z);
        yz[1] = y * (1.0 - z);
        yz[2] = (1.0 - y) * z;
        yz[3] = y * z;
    }
};

// One fine row's residuals added to the coarse rows of Rows (a bit for each of TCoarseRows' four),
// each coarse value taking its fine cells' terms in the order of i. Along a joined x each coarse
// column's sums stay in registers while its four fine cells (2X - 1 to 2X + 2) add to them:
// added through memory, each term would wait for the one before it.
template <int Rows>
void RestrictRowJoined(const TCoarseRows& c, const double* residual, int n0)
{
    for (int X = 0; X <= c.last; ++X) {
        double sum[4];
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            if (Rows >> q & 1)
                sum[q] = c.outRows[q][X];
        // Fine cell i's own part (X is its own column) or its other one.
        auto add = [&](int i, bool own) {
            const double r = residual[i];
            if (r == 0.0)
                return;
            const TFineShares share(c, i, r);
            const double part = own ? share.own : share.other;
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q)
                if (Rows >> q & 1)
                    sum[q] += share.yz[q] * part;
        };
        if (X > 0)
            add(2 * X - 1, false);
        add(2 * X, true);
        if (2 * X + 1 < n0)
            add(2 * X + 1, true);
        if (2 * X + 2 < n0)
            add(2 * X + 2, false);
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            if (Rows >> q & 1)
                c.outRows[q][X] = sum[q];
    }
}

// The same along an x not joined: each fine cell is its own coarse column, its other share 0.
template <int Rows>
void RestrictRowAlong(const TCoarseRows& c, const double* residual, int n0)
{
    for (int i = 0; i < n0; ++i) {
        const double r = residual[i];
        if (r == 0.0)
            continue;
        const TFineShares share(c, i, r);
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            if (Rows >> q & 1)
                c.outRows[q][i] += share.yz[q] * share.own;
    }
}

template <int Rows>
void RestrictRow(const TCoarseRows& c, const double* residual, int n0)
{
    if (c.shift)
        RestrictRowJoined<Rows>(c, residual, n0);
    else
        RestrictRowAlong<Rows>(c, residual, n0);
}

// The coarse right side: each fine residual carried to its coarse cells by the interpolation's
// weights (the transpose). The fine planes go by their own coarse plane in three rounds (its
// index modulo 3), so no two threads add to one coarse cell and every coarse cell sums in one
// order. A coarse row that an axis not joined, or a row at the block's end along y or z, would
// add to a second time takes a weight of 0 there: left out, since adding a zero leaves every sum
// as it was.
void Restrict(const TLevel& fine, const TLevel& coarse)
{
    Clear(fine, coarse.r);
    const int planesPerCoarse = fine.joins[2] ? 2 : 1;
    for (int round = 0; round < 3; ++round)
        ForEach(fine, (coarse.n[2] - round + 2) / 3, [&](long step) {
            const int K = round + 3 * static_cast<int>(step);
            for (int k = K * planesPerCoarse; k < std::min((K + 1) * planesPerCoarse, fine.n[2]); ++k)
                for (int j = 0; j < fine.n[1]; ++j) {
                    const size_t row = (static_cast<size_t>(k) * fine.n[1] + j) * fine.n[0];
                    const TCoarseRows c(fine, coarse, coarse.r, j, k, row);
                    // The coarse rows that differ (one met again takes a weight of 0, see above):
                    // all four, or those of one y or one z, or one; a y row met again is met
                    // again in both planes, so no other set occurs.
                    int rows = 0;
                    for (int q = 0; q < 4; ++q)
                        if (std::find(c.outRows, c.outRows + q, c.outRows[q]) == c.outRows + q)
                            rows |= 1 << q;
                    const double* residual = Padded(fine.residual, row);
                    switch (rows) {
                    case 1: RestrictRow<1>(c, residual, fine.n[0]); break;
                    case 3: RestrictRow<3>(c, residual, fine.n[0]); break;
                    case 5: RestrictRow<5>(c, residual, fine.n[0]); break;
                    default: RestrictRow<15>(c, residual, fine.n[0]); break;
                    }
                }
        });
}

// z += the coarse correction interpolated to each free cell (held cells stay 0): along y and z
// between the four coarse rows, then along x.
void Prolong(const TLevel& fine, const TLevel& coarse)
{
    const TZeros& zeros = ZerosFor(fine.n[0]);
    ForRows(fine, [&](int j, int k) {
        const TRow f(fine, zeros, j, k);
        const TCoarseRows c(fine, coarse, coarse.z, j, k, f.start);
        double* z = Padded(fine.z, f.start);
        for (int i = 0; i < fine.n[0]; ++i) {
            if (f.inverseDiagonal[i] == 0.0f)
                continue;
            int own, other;
            c.Columns(i, own, other);
            const double x = c.wx[i], y = c.wy[i], w = c.wz[i];
            auto blend = [&](int column) {
                const double low = c.rows[0][column] + y * (c.rows[1][column] - c.rows[0][column]);
                const double high = c.rows[2][column] + y * (c.rows[3][column] - c.rows[2][column]);
                return low + w * (high - low);
            };
            const double atOwn = blend(own);
            z[i] += atOwn + x * (blend(other) - atOwn);
        }
    });
}

size_t Stride(const std::array<int, 3>& n, int axis)
{
    return axis == 0 ? 1 : axis == 1 ? static_cast<size_t>(n[0]) : static_cast<size_t>(n[0]) * n[1];
}

// Which axes to join: those of more than two cells whose mean coupling is a fair share of the
// strongest axis's. Joining a weak axis would leave the smoother errors it cannot see.
std::array<bool, 3> ChooseJoins(const TLevel& l)
{
    // Summed by rows, then the rows in order: the same on any thread count.
    const size_t rows = static_cast<size_t>(l.n[1]) * l.n[2];
    std::vector<std::array<double, 3>> rowSums(rows);
    const TZeros& zeros = ZerosFor(l.n[0]);
    ForRows(l, [&](int j, int k) {
        const TRow f(l, zeros, j, k);
        std::array<double, 3> sum{0, 0, 0};
        for (int i = 0; i < l.n[0]; ++i) {
            sum[0] += f.fx[i];
            sum[1] += f.fyUp[i];
            sum[2] += f.fzUp[i];
        }
        rowSums[static_cast<size_t>(k) * l.n[1] + j] = sum;
    });
    std::array<double, 3> strength{0, 0, 0};
    for (const auto& sum : rowSums)
        for (int a = 0; a < 3; ++a)
            strength[a] += sum[a];
    for (int a = 0; a < 3; ++a)
        strength[a] = l.n[a] > 2 ? strength[a] : 0.0;
    const double strongest = std::max({strength[0], strength[1], strength[2]});
    std::array<bool, 3> joins{false, false, false};
    for (int a = 0; a < 3; ++a)
        joins[a] = l.n[a] > 2 && strength[a] > 0.0 && strength[a] >= kStrongShare * strongest;
    return joins;
}

// Fills the level below a fine one (its joins chosen): each coarse cell sums its fine cells'
// anchoring (excess), and its couplings are the fine faces between two coarse cells, halved
// along a joined axis. Parallel over the coarse rows, each coarse cell gathered from its own fine
// cells in one order.
void Coarsen(const TLevel& fine, const std::vector<double>& fineExcess, TLevel& coarse,
             std::vector<double>& coarseExcess)
{
    for (int a = 0; a < 3; ++a)
        coarse.n[a] = fine.joins[a] ? (fine.n[a] + 1) / 2 : fine.n[a];
    coarse.joins = {false, false, false};
    const size_t count = coarse.Count();
    for (int a = 0; a < 3; ++a)
        coarse.face[a].assign(count + 2, 0.0f);
    coarse.inverseDiagonal.assign(count + 2, 0.0f);
    coarse.diagonal.assign(count + 2, 1.0f);
    coarseExcess.assign(count, 0.0);
    std::vector<double> faces(3 * count, 0.0);
    std::vector<char> free(count, 0);
    const int nx = fine.n[0], shift = fine.joins[0] ? 1 : 0;
    const double scale[3] = {fine.joins[0] ? 0.5 : 1.0, fine.joins[1] ? 0.5 : 1.0, fine.joins[2] ? 0.5 : 1.0};
    ForRows(coarse, [&](int J, int K) {
        int lo[3], hi[3];
        FineRange(fine, 1, J, lo[1], hi[1]);
        FineRange(fine, 2, K, lo[2], hi[2]);
        const size_t coarseRow = J * Stride(coarse.n, 1) + K * Stride(coarse.n, 2);
        // The fine rows in order, each cell adding to its own coarse cell: every coarse sum takes
        // its fine cells in the order (k, j, i). A face counts where it lies between two coarse
        // cells: the last fine cell of a coarse one along the axis, not the block's last.
        for (int k = lo[2]; k < hi[2]; ++k)
            for (int j = lo[1]; j < hi[1]; ++j) {
                const size_t row = j * Stride(fine.n, 1) + k * Stride(fine.n, 2);
                const bool yFace = j + 1 == hi[1] && j + 1 < fine.n[1];
                const bool zFace = k + 1 == hi[2] && k + 1 < fine.n[2];
                // Each coarse cell's sums held while its fine cells of the row add to them.
                for (int I = 0; I < coarse.n[0]; ++I) {
                    const size_t C = coarseRow + static_cast<size_t>(I);
                    double anchor = coarseExcess[C], x = faces[3 * C], y = faces[3 * C + 1], z = faces[3 * C + 2];
                    bool any = free[C];
                    for (int i = I << shift; i < std::min((I + 1) << shift, nx); ++i) {
                        const size_t c = row + static_cast<size_t>(i);
                        if (fine.inverseDiagonal[c + 1] == 0.0f)
                            continue;
                        any = true;
                        anchor += fineExcess[c];
                        if ((shift == 0 || (i & 1)) && i + 1 < nx)
                            x += fine.face[0][c + 1] * scale[0];
                        if (yFace)
                            y += fine.face[1][c + 1] * scale[1];
                        if (zFace)
                            z += fine.face[2][c + 1] * scale[2];
                    }
                    coarseExcess[C] = anchor;
                    faces[3 * C] = x;
                    faces[3 * C + 1] = y;
                    faces[3 * C + 2] = z;
                    free[C] = any;
                }
            }
    });
    ForRows(coarse, [&](int J, int K) {
        for (int I = 0; I < coarse.n[0]; ++I) {
            const size_t C = I + J * Stride(coarse.n, 1) + K * Stride(coarse.n, 2);
            const int idx[3] = {I, J, K};
            double diagonal = coarseExcess[C];
            for (int a = 0; a < 3; ++a) {
                coarse.face[a][C + 1] = static_cast<float>(faces[3 * C + a]);
                diagonal += faces[3 * C + a];
                if (idx[a] > 0)
                    diagonal += faces[3 * (C - Stride(coarse.n, a)) + a];
            }
            if (free[C] && diagonal > 0.0) {
                coarse.diagonal[C + 1] = static_cast<float>(diagonal);
                coarse.inverseDiagonal[C + 1] = static_cast<float>(1.0 / diagonal);
            }
        }
    });
}

// Sizes the level's vectors; their contents are written before they are read, but for the zero
// entries at both ends.
void AllocateVectors(const TLevel& l)
{
    auto size = [](std::vector<double>& v, size_t count) {
        v.resize(count + 2);
        v.front() = v.back() = 0.0;
    };
    size(l.r, l.Count());
    size(l.z, l.Count());
    size(l.residual, l.Count());
}

// Row (j, k) of the fine level from the operator: its faces to the next cells, none past the
// block's end (a periodic axis's wrap stays in the diagonal only, as an anchor: the levels join
// no line's ends, and the Krylov solver around the cycle meets the wrap), its diagonals, and what
// anchors each cell beyond its couplings. The couplings are summed in the order x, y, z, each
// axis's next face before the one below; a face that is not there adds 0, which changes no sum.
void FillFineRow(const TCellOperator& op, const double* zero, int j, int k, TLevel& fine, std::vector<double>& excess)
{
    const int nx = op.n[0];
    const size_t start = op.Index(0, j, k);
    const double* x = op.face[0].data() + start;
    const double* yUp = j + 1 < op.n[1] ? op.face[1].data() + start : zero;
    const double* yDown = j > 0 ? op.face[1].data() + start - op.Stride(1) : zero;
    const double* zUp = k + 1 < op.n[2] ? op.face[2].data() + start : zero;
    const double* zDown = k > 0 ? op.face[2].data() + start - op.Stride(2) : zero;
    float *outX = Padded(fine.face[0], start), *outY = Padded(fine.face[1], start), *outZ = Padded(fine.face[2], start);
    float *diagonal = Padded(fine.diagonal, start), *inverse = Padded(fine.inverseDiagonal, start);
    const double* opDiagonal = op.diagonal.data() + start;
    const char* held = op.fixed.data() + start;
    double* anchor = excess.data() + start;
    for (int i = 0; i < nx; ++i) {
        const double xUp = i + 1 < nx ? x[i] : 0.0, xDown = i > 0 ? x[i - 1] : 0.0;
        outX[i] = static_cast<float>(xUp);
        outY[i] = static_cast<float>(yUp[i]);
        outZ[i] = static_cast<float>(zUp[i]);
        const double faces = 0.0 + xUp + xDown + yUp[i] + yDown[i] + zUp[i] + zDown[i];
        diagonal[i] = held[i] ? 1.0f : static_cast<float>(opDiagonal[i]);
        inverse[i] = held[i] ? 0.0f : static_cast<float>(1.0 / opDiagonal[i]);
        anchor[i] = held[i] ? 0.0 : std::max(opDiagonal[i] - faces, 0.0);
    }
}

} // namespace

void CMultigridPreconditioner::Build(const TCellOperator& op)
{
    // The levels' arrays are kept from the last build: an operator rebuilt every outer iteration
    // on the same block refills them.
    if (m_levels.empty())
        m_levels.resize(1);
    TLevel& fine = m_levels.front();
    fine.n = op.n;
    const size_t count = op.Count();
    for (int a = 0; a < 3; ++a)
        fine.face[a].resize(count + 2);
    fine.inverseDiagonal.resize(count + 2);
    fine.diagonal.resize(count + 2);
    // What anchors each cell beyond its couplings (a boundary, a held neighbour, inertia).
    std::vector<double> excess(count, 0.0);
    const double* zero = ZerosFor(op.n[0]).values.data() + 1;
    ForRows(fine, [&](int j, int k) { FillFineRow(op, zero, j, k, fine, excess); });
    for (auto* v : {&fine.face[0], &fine.face[1], &fine.face[2], &fine.inverseDiagonal})
        v->front() = v->back() = 0.0f;
    fine.diagonal.front() = fine.diagonal.back() = 1.0f;
    size_t levels = 1;
    for (;; ++levels) {
        TLevel& last = m_levels[levels - 1];
        last.joins = {false, false, false};
        if (last.Count() <= kCoarsestCells)
            break;
        last.joins = ChooseJoins(last);
        if (!last.joins[0] && !last.joins[1] && !last.joins[2])
            break;
        if (m_levels.size() <= levels)
            m_levels.emplace_back();
        std::vector<double> coarseExcess;
        Coarsen(m_levels[levels - 1], excess, m_levels[levels], coarseExcess);
        excess = std::move(coarseExcess);
    }
    m_levels.resize(levels);
    for (size_t l = 0; l < m_levels.size(); ++l) {
        AllocateVectors(m_levels[l]);
        if (l + 1 < m_levels.size())
            FindWeights(m_levels[l], m_levels[l + 1].n);
    }
    FactorCoarsest();
}

void CMultigridPreconditioner::FactorCoarsest()
{
    const TLevel& l = m_levels.back();
    const size_t m = l.Count();
    m_band = l.n[2] > 1 ? Stride(l.n, 2) : l.n[1] > 1 ? Stride(l.n, 1) : 1;
    const size_t width = m_band + 1; // row p holds columns p - band .. p
    m_factor.assign(m * width, 0.0);
    m_pinned.assign(m, 0);
    m_solution.assign(m, 0.0);
    auto at = [&](size_t row, size_t col) -> double& { return m_factor[row * width + (col + m_band - row)]; };
    for (int k = 0; k < l.n[2]; ++k)
        for (int j = 0; j < l.n[1]; ++j)
            for (int i = 0; i < l.n[0]; ++i) {
                const size_t c = i + j * Stride(l.n, 1) + k * Stride(l.n, 2);
                at(c, c) = l.diagonal[c + 1];
                const int idx[3] = {i, j, k};
                for (int a = 0; a < 3; ++a)
                    if (idx[a] > 0)
                        at(c, c - Stride(l.n, a)) = -static_cast<double>(l.face[a][c - Stride(l.n, a) + 1]);
                if (l.inverseDiagonal[c + 1] == 0.0f)
                    m_pinned[c] = 1;
            }
    // L L^T in the band; a pivot that rounding leaves near 0 ends an unanchored region: pinned.
    for (size_t p = 0; p < m; ++p) {
        const double original = at(p, p);
        const size_t first = p >= m_band ? p - m_band : 0;
        for (size_t q = first; q < p; ++q) {
            double sum = at(p, q);
            const size_t from = std::max(first, q >= m_band ? q - m_band : 0);
            for (size_t s = from; s < q; ++s)
                sum -= at(p, s) * at(q, s);
            at(p, q) = m_pinned[q] ? 0.0 : sum / at(q, q);
        }
        double pivot = original;
        for (size_t s = first; s < p; ++s)
            pivot -= at(p, s) * at(p, s);
        if (m_pinned[p] || !(pivot > 1e-9 * std::fabs(original))) {
            m_pinned[p] = 1;
            for (size_t s = first; s < p; ++s)
                at(p, s) = 0.0;
            at(p, p) = 1.0;
        } else {
            at(p, p) = std::sqrt(pivot);
        }
    }
}

void CMultigridPreconditioner::SolveCoarsest() const
{
    const TLevel& l = m_levels.back();
    const size_t m = l.Count();
    const size_t width = m_band + 1;
    auto at = [&](size_t row, size_t col) { return m_factor[row * width + (col + m_band - row)]; };
    std::vector<double>& y = m_solution;
    for (size_t p = 0; p < m; ++p) {
        double sum = m_pinned[p] ? 0.0 : l.r[p + 1];
        for (size_t s = p >= m_band ? p - m_band : 0; s < p; ++s)
            sum -= at(p, s) * y[s];
        y[p] = m_pinned[p] ? 0.0 : sum / at(p, p);
    }
    for (size_t p = m; p-- > 0;) {
        double sum = y[p];
        for (size_t s = p + 1; s < std::min(m, p + m_band + 1); ++s)
            sum -= at(s, p) * y[s];
        y[p] = m_pinned[p] ? 0.0 : sum / at(p, p);
    }
    for (size_t p = 0; p < m; ++p)
        l.z[p + 1] = y[p];
}

void CMultigridPreconditioner::Apply(const std::vector<double>& r, std::vector<double>& z) const
{
    // One team for the whole cycle (the caller's when it runs one): its levels' sweeps share the
    // threads out without starting a team for each, which costs more than a coarse level's sweep
    // (and far more on a loaded machine, where every start waits for each thread to be scheduled
    // again).
    const TLevel& fine = m_levels.front();
    const long count = static_cast<long>(fine.Count());
    if (z.size() != fine.Count()) {
#pragma omp single
        z.resize(fine.Count());
    }
    InTeam(Large(fine), [&] {
        ForEach(fine, count, [&](long c) { fine.r[c + 1] = r[c]; });
        Cycle(0);
        ForEach(fine, count, [&](long c) { z[c] = fine.z[c + 1]; });
    });
}

void CMultigridPreconditioner::Cycle(size_t index) const
{
    const TLevel& level = m_levels[index];
    if (!Large(level) && omp_in_parallel()) {
        // The small levels are one thread's work, done while the others wait at the end.
#pragma omp single
        CycleOn(index);
    } else {
        CycleOn(index);
    }
}

void CMultigridPreconditioner::CycleOn(size_t index) const
{
    const TLevel& level = m_levels[index];
    if (index + 1 == m_levels.size()) {
        SolveCoarsest();
        return;
    }
    // From z = 0: the first half sweep is the zero one, which leaves nothing to clear.
    Smooth<true>(level, 0);
    Smooth(level, 1);
    for (int sweep = 1; sweep < kSweeps; ++sweep) {
        Smooth(level, 0);
        Smooth(level, 1);
    }
    ComputeResidual(level);
    const TLevel& coarse = m_levels[index + 1];
    Restrict(level, coarse);
    // A large level runs on the whole team, which Cycle hands a small coarse level's cycle to one
    // thread of; below a small level every level is that thread's already.
    if (Large(level))
        Cycle(index + 1);
    else
        CycleOn(index + 1);
    Prolong(level, coarse);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        Smooth(level, 1);
        Smooth(level, 0);
    }
}

} // namespace flowsolver
