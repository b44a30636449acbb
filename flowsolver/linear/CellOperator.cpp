#include "flowsolver/linear/CellOperator.h"

#include "flowsolver/linear/TeamLoops.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

// Row (j, k) of the operator, seen from its first cell: its x faces, and for y and z the face
// and the neighbour on each side (the periodic wrap's where the block ends on a periodic axis),
// found once for the row. Sum adds the terms of TCellOperator::NeighbourSum in its order, so the
// answers are the same to the bit.
struct TFaceRow
{
    size_t start;
    int n0;
    bool periodicX;
    std::ptrdiff_t spanX;
    const double* fx;
    const double* across[4];       // y up, y down, z up, z down: the face, from the row's start
    std::ptrdiff_t toNeighbour[4]; // and the neighbour's offset from the cell
    bool has[4];

    TFaceRow(const TCellOperator& op, int j, int k)
        : start(op.Index(0, j, k)), n0(op.n[0]), periodicX(op.periodic[0]),
          spanX(static_cast<std::ptrdiff_t>(op.Span(0))), fx(op.face[0].data() + start)
    {
        const int idx[3] = {0, j, k};
        for (int a = 1; a < 3; ++a) {
            const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(op.Stride(a));
            const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(op.Span(a));
            const int up = 2 * (a - 1), down = up + 1;
            has[up] = idx[a] + 1 < op.n[a] || op.periodic[a];
            toNeighbour[up] = idx[a] + 1 < op.n[a] ? stride : -span;
            across[up] = op.face[a].data() + start;
            has[down] = idx[a] > 0 || op.periodic[a];
            toNeighbour[down] = idx[a] > 0 ? -stride : span;
            across[down] = has[down] ? op.face[a].data() + start + toNeighbour[down] : nullptr;
        }
    }

    // Cell i's faces times v (v at the row's first cell) at its neighbours.
    double Sum(const double* v, int i) const
    {
        double sum = 0.0;
        if (i + 1 < n0)
            sum += fx[i] * v[i + 1];
        else if (periodicX)
            sum += fx[i] * v[i - spanX];
        if (i > 0)
            sum += fx[i - 1] * v[i - 1];
        else if (periodicX)
            sum += fx[i + spanX] * v[i + spanX];
        for (int side = 0; side < 4; ++side)
            if (has[side])
                sum += across[side][i] * v[i + toNeighbour[side]];
        return sum;
    }
};

// Calls body(row) for every row of each plane as ForEachIndex shares the planes out.
template <typename Body>
void ForRowsByPlane(const TCellOperator& op, Body body)
{
    ForEachIndex(op.n[2], static_cast<long>(op.Count()) >= kParallelCells, [&](long plane) {
        for (int j = 0; j < op.n[1]; ++j)
            body(TFaceRow(op, j, static_cast<int>(plane)));
    });
}

} // namespace

TCellOperator WithoutHeldFaces(TCellOperator op)
{
    ClearHeldFaces(op);
    return op;
}

void Multiply(const TCellOperator& op, const std::vector<double>& v, std::vector<double>& out)
{
    ForRowsByPlane(op, [&](const TFaceRow& row) {
        const char* fixed = op.fixed.data() + row.start;
        const double *diagonal = op.diagonal.data() + row.start, *x = v.data() + row.start;
        double* result = out.data() + row.start;
        for (int i = 0; i < row.n0; ++i)
            result[i] = fixed[i] ? 0.0 : diagonal[i] * x[i] - row.Sum(x, i);
    });
}

double MultiplyAndDot(const TCellOperator& op, const std::vector<double>& v, std::vector<double>& out,
                      const std::vector<double>& with, std::vector<double>& partial)
{
    return MultiplyAndDotByRows<TFaceRow>(op, v, out, with, partial);
}

void ResidualOf(const TCellOperator& op, const std::vector<double>& b, const std::vector<double>& x,
                std::vector<double>& out)
{
    ForRowsByPlane(op, [&](const TFaceRow& row) {
        const char* fixed = op.fixed.data() + row.start;
        const double *diagonal = op.diagonal.data() + row.start, *v = x.data() + row.start,
                     *right = b.data() + row.start;
        double* result = out.data() + row.start;
        for (int i = 0; i < row.n0; ++i)
            result[i] = fixed[i] ? 0.0 : right[i] - diagonal[i] * v[i] + row.Sum(v, i);
    });
}

bool AllZero(const std::vector<double>& x)
{
    return std::all_of(x.begin(), x.end(), [](double v) { return v == 0.0; });
}

void ResidualOfZero(const std::vector<char>& fixed, const std::vector<double>& b, std::vector<double>& out)
{
    const long count = static_cast<long>(b.size());
    ForEachIndex(count, count >= kParallelCells, [&](long c) { out[c] = fixed[c] ? 0.0 : b[c] + 0.0; });
}

long DotBlocks(size_t count)
{
    return (static_cast<long>(count) + kDotBlock - 1) / kDotBlock;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> partial(static_cast<size_t>(DotBlocks(a.size())));
    return Dot(a, b, partial);
}

double Dot(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& partial)
{
    return SumByBlocks(static_cast<long>(a.size()), partial, [&](long begin, long end) {
        double sum = 0.0;
        for (long c = begin; c < end; ++c)
            sum += a[c] * b[c];
        return sum;
    });
}

namespace {

// Cell c's pattern (CellPattern) with its neighbours found by the operator's rules.
unsigned char PatternOf(const TCellOperator& op, int i, int j, int k, size_t c)
{
    if (op.fixed[c])
        return kPatternHeld;
    const int idx[3] = {i, j, k};
    double faces = 0.0;
    unsigned char bits = 0;
    for (int a = 0; a < 3; ++a) {
        size_t next = 0;
        if (op.Next(a, idx[a], c, next) && !op.fixed[next]) {
            faces += op.face[a][c];
            if (op.face[a][c] != 0.0)
                bits |= static_cast<unsigned char>(kPatternCoupled << a);
        }
        const size_t previous = idx[a] > 0 ? c - op.Stride(a) : c + op.Span(a);
        if ((idx[a] > 0 || op.periodic[a]) && !op.fixed[previous])
            faces += op.face[a][previous];
    }
    // Anchored when the diagonal exceeds the couplings by more than rounding.
    if (op.diagonal[c] - faces > 1e-10 * std::fabs(op.diagonal[c]))
        bits |= kPatternAnchored;
    return bits;
}

// The same for cells 1 to n_x - 2 of a row inside the block along y and z, whose six neighbours
// are all the next cells in the block: the same terms in the same order, none from a held one.
void InteriorPatterns(const TCellOperator& op, int j, int k, unsigned char* pattern)
{
    const size_t start = op.Index(0, j, k);
    const std::ptrdiff_t stride[3] = {1, static_cast<std::ptrdiff_t>(op.Stride(1)),
                                      static_cast<std::ptrdiff_t>(op.Stride(2))};
    const char* held = op.fixed.data() + start;
    const double* face[3] = {op.face[0].data() + start, op.face[1].data() + start, op.face[2].data() + start};
    const double* diagonal = op.diagonal.data() + start;
    for (int i = 1; i + 1 < op.n[0]; ++i) {
        if (held[i]) {
            pattern[i] = kPatternHeld;
            continue;
        }
        double faces = 0.0;
        unsigned char bits = 0;
        for (int a = 0; a < 3; ++a) {
            const double up = face[a][i];
            if (!held[i + stride[a]]) {
                faces += up;
                if (up != 0.0)
                    bits |= static_cast<unsigned char>(kPatternCoupled << a);
            }
            if (!held[i - stride[a]])
                faces += face[a][i - stride[a]];
        }
        if (diagonal[i] - faces > 1e-10 * std::fabs(diagonal[i]))
            bits |= kPatternAnchored;
        pattern[i] = bits;
    }
}

} // namespace

std::vector<unsigned char> CellPattern(const TCellOperator& op)
{
    std::vector<unsigned char> pattern(op.Count(), 0);
#pragma omp parallel for schedule(static) if (static_cast<long>(op.Count()) >= kParallelCells)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j) {
            const size_t start = op.Index(0, j, k);
            if (j > 0 && j + 1 < op.n[1] && k > 0 && k + 1 < op.n[2] && op.n[0] > 2) {
                InteriorPatterns(op, j, k, pattern.data() + start);
                pattern[start] = PatternOf(op, 0, j, k, start);
                const int last = op.n[0] - 1;
                pattern[start + last] = PatternOf(op, last, j, k, start + last);
            } else {
                for (int i = 0; i < op.n[0]; ++i)
                    pattern[start + i] = PatternOf(op, i, j, k, start + i);
            }
        }
    return pattern;
}

std::vector<std::vector<size_t>> FloatingRegions(const TCellOperator& op, const std::vector<unsigned char>& pattern)
{
    const size_t count = pattern.size();
    const size_t stride[3] = {op.Stride(0), op.Stride(1), op.Stride(2)};
    std::vector<char> seen(count, 0);
    std::vector<std::vector<size_t>> regions;
    std::vector<size_t> stack, region;
    for (size_t start = 0; start < count; ++start) {
        if ((pattern[start] & kPatternHeld) || seen[start])
            continue;
        region.clear();
        bool floating = true;
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            const size_t c = stack.back();
            stack.pop_back();
            region.push_back(c);
            floating = floating && !(pattern[c] & kPatternAnchored);
            const size_t k = c / stride[2], j = (c - k * stride[2]) / stride[1];
            const int idx[3] = {static_cast<int>(c - k * stride[2] - j * stride[1]), static_cast<int>(j),
                                static_cast<int>(k)};
            for (int a = 0; a < 3; ++a) {
                // Up along a when this cell couples to the next; down when the previous couples to it.
                size_t o = 0;
                if ((pattern[c] & (kPatternCoupled << a)) && op.Next(a, idx[a], c, o)) {
                    if (!seen[o]) {
                        seen[o] = 1;
                        stack.push_back(o);
                    }
                }
                if (idx[a] > 0 || op.periodic[a]) {
                    o = idx[a] > 0 ? c - stride[a] : c + op.Span(a);
                    if ((pattern[o] & (kPatternCoupled << a)) && !seen[o]) {
                        seen[o] = 1;
                        stack.push_back(o);
                    }
                }
            }
        }
        if (floating)
            regions.push_back(region);
    }
    return regions;
}

void RemoveMeans(const std::vector<std::vector<size_t>>& regions, std::vector<double>& v)
{
    for (const std::vector<size_t>& region : regions) {
        double sum = 0.0;
        for (size_t c : region)
            sum += v[c];
        const double mean = sum / static_cast<double>(region.size());
        for (size_t c : region)
            v[c] -= mean;
    }
}

} // namespace flowsolver
