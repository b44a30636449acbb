#include "grid/IndexRectBins.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int32_t kMaxBins = 64; // per axis

struct TRange
{
    int32_t lo, hi;
};

// The rectangle's ranges on its two axes and the depth.
void Ranges(const TIndexRect& r, const TIndexDepth& d, TRange out[3])
{
    out[0] = {r.lo1, r.hi1};
    out[1] = {r.lo2, r.hi2};
    out[2] = {d.lo, d.hi};
}

bool IsPlaced(const TRange ranges[3])
{
    return ranges[0].lo <= ranges[0].hi && ranges[1].lo <= ranges[1].hi && ranges[2].lo <= ranges[2].hi;
}

// The cells [lo, hi - 1] a range covers; a flat one counts as the cell at lo.
int32_t LastCell(const TRange& r)
{
    return std::max(r.lo, r.hi - 1);
}

} // namespace

CIndexRectBins::CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids,
                               const std::vector<TIndexDepth>* depths)
{
    m_ids.reserve(ids.size());
    int32_t hi[3] = {0, 0, 0};
    double extent[3] = {0, 0, 0};
    size_t placed = 0;
    for (const size_t id : ids) {
        TRange r[3];
        Ranges(rects[id], depths ? (*depths)[id] : TIndexDepth(), r);
        if (!IsPlaced(r))
            continue;
        for (int k = 0; k < 3; ++k) {
            if (placed == 0) {
                m_lo[k] = r[k].lo;
                hi[k] = LastCell(r[k]);
            }
            m_lo[k] = std::min(m_lo[k], r[k].lo);
            hi[k] = std::max(hi[k], LastCell(r[k]));
            extent[k] += LastCell(r[k]) - r[k].lo + 1;
        }
        ++placed;
    }
    if (placed > 0) {
        // Bins about as wide as the rectangles on each axis, so that each lies in one or two of
        // them and a bin holds few that miss a query; all together about four per rectangle.
        int64_t cells[3], wanted[3];
        double product = 1;
        for (int k = 0; k < 3; ++k) {
            cells[k] = int64_t(hi[k]) - m_lo[k] + 1;
            wanted[k] = std::clamp<int64_t>(
                static_cast<int64_t>(static_cast<double>(cells[k]) / std::max(1.0, extent[k] / double(placed))), 1,
                kMaxBins);
            product *= static_cast<double>(wanted[k]);
        }
        const double most = 4.0 * static_cast<double>(placed);
        const int dims = depths ? 3 : 2;
        const double shrink = product > most ? std::pow(most / product, 1.0 / dims) : 1.0;
        for (int k = 0; k < 3; ++k) {
            const auto count = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(wanted[k]) * shrink));
            m_width[k] = static_cast<int32_t>((cells[k] + count - 1) / count);
            m_bins[k] = static_cast<int32_t>((cells[k] + m_width[k] - 1) / m_width[k]);
        }
    }
    m_cells.resize(static_cast<size_t>(m_bins[0]) * static_cast<size_t>(m_bins[1]) * static_cast<size_t>(m_bins[2]));
    for (const size_t id : ids)
        Add(id, rects[id], depths ? (*depths)[id] : TIndexDepth());
}

size_t CIndexRectBins::Cell(int32_t b0, int32_t b1, int32_t b2) const
{
    return (static_cast<size_t>(b0) * static_cast<size_t>(m_bins[1]) + static_cast<size_t>(b1)) *
               static_cast<size_t>(m_bins[2]) +
           static_cast<size_t>(b2);
}

bool CIndexRectBins::Span(const TIndexRect& rect, const TIndexDepth& depth, TSpan& span) const
{
    TRange r[3];
    Ranges(rect, depth, r);
    if (!IsPlaced(r))
        return false;
    for (int k = 0; k < 3; ++k) {
        const auto bin = [&](int32_t cell) {
            return static_cast<int32_t>(std::clamp<int64_t>((int64_t(cell) - m_lo[k]) / m_width[k], 0, m_bins[k] - 1));
        };
        span.first[k] = bin(r[k].lo);
        span.last[k] = bin(LastCell(r[k]));
    }
    return true;
}

void CIndexRectBins::Add(size_t id, const TIndexRect& rect, const TIndexDepth& depth)
{
    const auto position = static_cast<uint32_t>(m_ids.size());
    m_ids.push_back(id);
    if (m_marks.size() * 64 < m_ids.size())
        m_marks.push_back(0);
    TSpan s;
    if (!Span(rect, depth, s)) {
        m_anywhere.push_back(position);
        return;
    }
    for (int32_t b0 = s.first[0]; b0 <= s.last[0]; ++b0)
        for (int32_t b1 = s.first[1]; b1 <= s.last[1]; ++b1)
            for (int32_t b2 = s.first[2]; b2 <= s.last[2]; ++b2)
                m_cells[Cell(b0, b1, b2)].push_back(position);
}

void CIndexRectBins::Candidates(const TIndexRect& rect, std::vector<size_t>& out, const TIndexDepth& depth)
{
    Collect(rect, depth, 0, out);
}

void CIndexRectBins::CandidatesAfter(const TIndexRect& rect, size_t after, std::vector<size_t>& out)
{
    const auto first = static_cast<size_t>(std::upper_bound(m_ids.begin(), m_ids.end(), after) - m_ids.begin());
    Collect(rect, TIndexDepth(), first, out);
}

void CIndexRectBins::Collect(const TIndexRect& rect, const TIndexDepth& depth, size_t firstPosition,
                             std::vector<size_t>& out)
{
    out.clear();
    TSpan s;
    if (!Span(rect, depth, s)) {
        out.assign(m_ids.begin() + static_cast<std::ptrdiff_t>(std::min(firstPosition, m_ids.size())), m_ids.end());
        return;
    }
    // Marks on a bit set read back in position order: no sort of the positions, and a rectangle
    // met in several bins is taken once. Only the words marked are read: a plane-wide rectangle
    // far down the order would otherwise have the scan cross every word between.
    m_touched.clear();
    const auto markFrom = [&](const std::vector<uint32_t>& positions) {
        for (auto it = std::lower_bound(positions.begin(), positions.end(), firstPosition); it != positions.end(); ++it) {
            uint64_t& word = m_marks[*it >> 6];
            if (word == 0)
                m_touched.push_back(*it >> 6);
            word |= uint64_t(1) << (*it & 63);
        }
    };
    markFrom(m_anywhere);
    for (int32_t b0 = s.first[0]; b0 <= s.last[0]; ++b0)
        for (int32_t b1 = s.first[1]; b1 <= s.last[1]; ++b1)
            for (int32_t b2 = s.first[2]; b2 <= s.last[2]; ++b2)
                markFrom(m_cells[Cell(b0, b1, b2)]);
    std::sort(m_touched.begin(), m_touched.end());
    for (const uint32_t word : m_touched) {
        for (uint64_t bits = m_marks[word]; bits != 0; bits &= bits - 1)
            out.push_back(m_ids[size_t(word) * 64 + static_cast<size_t>(std::countr_zero(bits))]);
        m_marks[word] = 0;
    }
}
