// The symmetric seven-point operator of a block of cells, as the conduction and the pressure
// correction assemble it, and the vector operations every solver over it shares. Loops run over
// index ranges of the block, so a later split of the block into boxes keeps them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace flowsolver {

// Below this many cells a loop runs on one thread: waking the others costs more than it saves.
constexpr long kParallelCells = 32768;

// A cell's diagonal, its coupling to the next cell along each axis (face[a][c] couples c with
// c + stride a; 0 for none), and the held cells, which are no unknowns: a face touching a held
// cell is ignored (its coupling belongs in the caller's diagonal and right-hand side). On the
// block's last layer along a the face is ignored, unless the axis is periodic: then the next
// cell is the first of the line (cyclic sides). The operator is
//     (A x)_c = diagonal_c x_c - sum over the six neighbours n of face(c, n) x_n,
// x fastest, then y, then z.
struct TCellOperator
{
    std::array<int, 3> n{0, 0, 0};
    std::array<std::vector<double>, 3> face;
    std::vector<double> diagonal;
    std::vector<char> fixed;
    std::array<bool, 3> periodic{false, false, false};

    size_t Count() const { return static_cast<size_t>(n[0]) * n[1] * n[2]; }
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * n[1] + j) * n[0] + i; }
    size_t Stride(int axis) const { return axis == 0 ? 1 : axis == 1 ? static_cast<size_t>(n[0]) : static_cast<size_t>(n[0]) * n[1]; }
    // From a line's first cell to its last along the axis.
    size_t Span(int axis) const { return static_cast<size_t>(n[axis] - 1) * Stride(axis); }
    // Whether cell c (at index along the axis) couples to a next cell along it, and which.
    bool Next(int axis, int along, size_t c, size_t& next) const
    {
        if (along + 1 < n[axis]) {
            next = c + Stride(axis);
            return true;
        }
        next = c - Span(axis);
        return periodic[axis];
    }
    // Each of cell c's couplings along the axis (c at index along it): f(coupling, whether it
    // reaches a cell, that cell).
    template <class F>
    void ForCouplings(int axis, int along, size_t c, F&& f)
    {
        size_t next = 0;
        const bool reaches = Next(axis, along, c, next);
        f(face[axis][c], reaches, next);
    }
    // Sum over the six neighbours of face times v at the neighbour.
    double NeighbourSum(const std::vector<double>& v, int i, int j, int k, size_t c) const
    {
        const int idx[3] = {i, j, k};
        double sum = 0.0;
        for (int a = 0; a < 3; ++a) {
            const size_t s = Stride(a);
            if (idx[a] + 1 < n[a])
                sum += face[a][c] * v[c + s];
            else if (periodic[a])
                sum += face[a][c] * v[c - Span(a)];
            if (idx[a] > 0)
                sum += face[a][c - s] * v[c - s];
            else if (periodic[a])
                sum += face[a][c + Span(a)] * v[c + Span(a)];
        }
        return sum;
    }
};

// The same operator with every face that touches a held cell set to 0, and held cells' diagonals
// to 1 (identity rows), so no solver has to ask.
TCellOperator WithoutHeldFaces(TCellOperator op);
// The same in place, of this operator or of another with the same cells that lists its couplings
// (ForCouplings): a coupling that reaches no cell or touches a held one goes. A row inside the
// block with no held cell in it or beside it along y and z has nothing to clear but at its two
// ends, so only those are looked at.
template <class Operator>
void ClearHeldFaces(Operator& op)
{
    const int nx = op.n[0], ny = op.n[1], nz = op.n[2];
    auto clearCell = [&](int i, int j, int k) {
        const size_t c = op.Index(i, j, k);
        const int idx[3] = {i, j, k};
        if (op.fixed[c])
            op.diagonal[c] = 1.0;
        for (int a = 0; a < 3; ++a)
            op.ForCouplings(a, idx[a], c, [&](double& coupling, bool reaches, size_t other) {
                if (!reaches || op.fixed[c] || op.fixed[other])
                    coupling = 0.0;
            });
    };
    std::vector<char> rowHeld(static_cast<size_t>(ny) * nz);
    const bool large = static_cast<long>(op.Count()) >= kParallelCells;
#pragma omp parallel for schedule(static) if (large)
    for (long row = 0; row < static_cast<long>(rowHeld.size()); ++row) {
        const char* held = op.fixed.data() + static_cast<size_t>(row) * nx;
        rowHeld[static_cast<size_t>(row)] = std::any_of(held, held + nx, [](char h) { return h != 0; });
    }
    auto heldIn = [&](int j, int k) { return rowHeld[static_cast<size_t>(k) * ny + j] != 0; };
#pragma omp parallel for schedule(static) if (large)
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j) {
            const bool inside = j > 0 && j + 1 < ny && k > 0 && k + 1 < nz;
            if (inside && !heldIn(j, k) && !heldIn(j - 1, k) && !heldIn(j + 1, k) && !heldIn(j, k - 1) &&
                !heldIn(j, k + 1)) {
                clearCell(0, j, k);
                if (nx > 1)
                    clearCell(nx - 1, j, k);
            } else {
                for (int i = 0; i < nx; ++i)
                    clearCell(i, j, k);
            }
        }
}

// out = A v on the free cells, 0 on the held ones.
void Multiply(const TCellOperator& op, const std::vector<double>& v, std::vector<double>& out);
// out = b - A x on the free cells, 0 on the held ones.
void ResidualOf(const TCellOperator& op, const std::vector<double>& b, const std::vector<double>& x,
                std::vector<double>& out);
// Whether every entry of x is 0 (as a correction starts): then b - A x is b itself on the free
// cells, a zero of either sign coming out as +0 as the product's terms leave it, and
// ResidualOfZero gives it to the bit without the product (with finite couplings, as every
// operator here has). Both callable outside a team of threads.
bool AllZero(const std::vector<double>& x);
void ResidualOfZero(const std::vector<char>& fixed, const std::vector<double>& b, std::vector<double>& out);
// The dot product summed in fixed blocks in a fixed order: the same bits on any thread count.
// Called outside a team of threads.
double Dot(const std::vector<double>& a, const std::vector<double>& b);
// The same, callable by every thread of a team too (each gets the sum): the blocks' sums go in
// partial (DotBlocks entries), which the team shares and no other Dot may write until every
// thread has returned from this one.
double Dot(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& partial);
long DotBlocks(size_t count);
// Dot's blocks: sum(begin, end) for each block of [0, count), as Dot shares them out, and the
// blocks' answers added in order. Where sum adds its products in index order from 0, this is Dot
// to the bit, so a pass that forms a vector can take its dot product on the way.
template <class BlockSum>
double SumByBlocks(long count, std::vector<double>& partial, BlockSum sum);
// out = A v, answering Dot(with, out) from the same pass.
double MultiplyAndDot(const TCellOperator& op, const std::vector<double>& v, std::vector<double>& out,
                      const std::vector<double>& with, std::vector<double>& partial);
// The same for any operator read row by row: Row(op, j, k) gives the row's start and Sum(v, i),
// cell i's couplings times v at its neighbours (v at the row's first cell).
template <class Row, class Operator>
double MultiplyAndDotByRows(const Operator& op, const std::vector<double>& v, std::vector<double>& out,
                            const std::vector<double>& with, std::vector<double>& partial);
// Calls body(j, k, from, to) for each row (j, k) of a block of cells n that cells [begin, end) cover,
// with the part [from, to) along x, in order.
template <class Body>
void ForRowParts(const std::array<int, 3>& n, long begin, long end, Body body)
{
    const long nx = n[0];
    for (long row = begin / nx; row * nx < end; ++row) {
        const long first = row * nx;
        body(static_cast<int>(row % n[1]), static_cast<int>(row / n[1]), static_cast<int>(std::max(begin - first, 0L)),
             static_cast<int>(std::min(end - first, nx)));
    }
}

// The operator's structure, one byte a cell: held, coupled to the next cell along x, y, z, and
// anchored (its diagonal exceeds its couplings: a boundary term, a held neighbour). Equal
// patterns have equal floating regions.
enum ECellPatternBits : unsigned char { kPatternHeld = 1, kPatternCoupled = 2, kPatternAnchored = 16 };
std::vector<unsigned char> CellPattern(const TCellOperator& op);
// The free cells that no held cell and no boundary term anchors: each connected set of free
// cells whose rows all sum to 0 (a sealed box's pressure, or a pocket of fluid closed in solid)
// is singular, determined up to a constant. Lists each such set by its cells.
std::vector<std::vector<size_t>> FloatingRegions(const TCellOperator& op, const std::vector<unsigned char>& pattern);
// Subtracts from v its mean over each region: the constant the operator cannot see.
void RemoveMeans(const std::vector<std::vector<size_t>>& regions, std::vector<double>& v);

} // namespace flowsolver

#include "flowsolver/linear/TeamLoops.h"

namespace flowsolver {

constexpr long kDotBlock = 4096;

template <class BlockSum>
double SumByBlocks(long count, std::vector<double>& partial, BlockSum sum)
{
    ForEachIndex(DotBlocks(static_cast<size_t>(count)), count >= kParallelCells, [&](long block) {
        partial[static_cast<size_t>(block)] = sum(block * kDotBlock, std::min(count, (block + 1) * kDotBlock));
    });
    double total = 0.0;
    for (double p : partial)
        total += p;
    return total;
}

template <class Row, class Operator>
double MultiplyAndDotByRows(const Operator& op, const std::vector<double>& v, std::vector<double>& out,
                            const std::vector<double>& with, std::vector<double>& partial)
{
    return SumByBlocks(static_cast<long>(op.Count()), partial, [&](long begin, long end) {
        double sum = 0.0;
        ForRowParts(op.n, begin, end, [&](int j, int k, int from, int to) {
            const Row row(op, j, k);
            const char* fixed = op.fixed.data() + row.start;
            const double *diagonal = op.diagonal.data() + row.start, *x = v.data() + row.start,
                         *partner = with.data() + row.start;
            double* result = out.data() + row.start;
            for (int i = from; i < to; ++i) {
                result[i] = fixed[i] ? 0.0 : diagonal[i] * x[i] - row.Sum(x, i);
                sum += partner[i] * result[i];
            }
        });
        return sum;
    });
}

} // namespace flowsolver
