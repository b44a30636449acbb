#include "grid/IndexRectBins.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int32_t kMaxBins = 64; // per axis

bool IsPlaced(const TIndexRect& r)
{
    return r.lo1 <= r.hi1 && r.lo2 <= r.hi2;
}

// The cells [lo, hi - 1] a rectangle covers on one axis; a flat one counts as the cell at lo.
int32_t LastCell(int32_t lo, int32_t hi)
{
    return std::max(lo, hi - 1);
}

// Bins about as wide as the rectangles on the axis, so that each lies in one or two of them and a
// bin holds few that miss a query; at most about two per rectangle along the axis.
int32_t BinWidth(int64_t cells, double meanExtent, size_t count)
{
    const auto most = std::clamp<int64_t>(static_cast<int64_t>(2 * std::sqrt(static_cast<double>(count))) + 1, 1,
                                          kMaxBins);
    const auto wanted = std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(cells) / std::max(1.0, meanExtent)),
                                            1, most);
    return static_cast<int32_t>((cells + wanted - 1) / wanted);
}

} // namespace

CIndexRectBins::CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids)
{
    m_ids.reserve(ids.size());
    int32_t hi1 = 0, hi2 = 0;
    double extent1 = 0, extent2 = 0;
    size_t placed = 0;
    for (const size_t id : ids) {
        const TIndexRect& r = rects[id];
        if (!IsPlaced(r))
            continue;
        if (placed++ == 0) {
            m_lo1 = r.lo1;
            m_lo2 = r.lo2;
            hi1 = LastCell(r.lo1, r.hi1);
            hi2 = LastCell(r.lo2, r.hi2);
        }
        m_lo1 = std::min(m_lo1, r.lo1);
        m_lo2 = std::min(m_lo2, r.lo2);
        hi1 = std::max(hi1, LastCell(r.lo1, r.hi1));
        hi2 = std::max(hi2, LastCell(r.lo2, r.hi2));
        extent1 += LastCell(r.lo1, r.hi1) - r.lo1 + 1;
        extent2 += LastCell(r.lo2, r.hi2) - r.lo2 + 1;
    }
    if (placed > 0) {
        const int64_t cells1 = int64_t(hi1) - m_lo1 + 1, cells2 = int64_t(hi2) - m_lo2 + 1;
        m_width1 = BinWidth(cells1, extent1 / double(placed), placed);
        m_width2 = BinWidth(cells2, extent2 / double(placed), placed);
        m_bins1 = static_cast<int32_t>((cells1 + m_width1 - 1) / m_width1);
        m_bins2 = static_cast<int32_t>((cells2 + m_width2 - 1) / m_width2);
    }
    m_cells.resize(static_cast<size_t>(m_bins1) * static_cast<size_t>(m_bins2));
    for (const size_t id : ids)
        Add(id, rects[id]);
}

bool CIndexRectBins::Span(const TIndexRect& r, TSpan& span) const
{
    if (!IsPlaced(r))
        return false;
    const auto bin = [](int32_t cell, int32_t lo, int32_t width, int32_t bins) {
        return static_cast<int32_t>(std::clamp<int64_t>((int64_t(cell) - lo) / width, 0, bins - 1));
    };
    span = {bin(r.lo1, m_lo1, m_width1, m_bins1), bin(LastCell(r.lo1, r.hi1), m_lo1, m_width1, m_bins1),
            bin(r.lo2, m_lo2, m_width2, m_bins2), bin(LastCell(r.lo2, r.hi2), m_lo2, m_width2, m_bins2)};
    return true;
}

void CIndexRectBins::Add(size_t id, const TIndexRect& rect)
{
    const auto position = static_cast<uint32_t>(m_ids.size());
    m_ids.push_back(id);
    if (m_marks.size() * 64 < m_ids.size())
        m_marks.push_back(0);
    TSpan s;
    if (!Span(rect, s)) {
        m_anywhere.push_back(position);
        return;
    }
    for (int32_t b1 = s.first1; b1 <= s.last1; ++b1)
        for (int32_t b2 = s.first2; b2 <= s.last2; ++b2)
            m_cells[static_cast<size_t>(b1) * static_cast<size_t>(m_bins2) + static_cast<size_t>(b2)].push_back(position);
}

void CIndexRectBins::Candidates(const TIndexRect& rect, std::vector<size_t>& out)
{
    Collect(rect, 0, out);
}

void CIndexRectBins::CandidatesAfter(const TIndexRect& rect, size_t after, std::vector<size_t>& out)
{
    Collect(rect, static_cast<size_t>(std::upper_bound(m_ids.begin(), m_ids.end(), after) - m_ids.begin()), out);
}

void CIndexRectBins::Collect(const TIndexRect& rect, size_t firstPosition, std::vector<size_t>& out)
{
    out.clear();
    TSpan s;
    if (!Span(rect, s)) {
        out.assign(m_ids.begin() + static_cast<std::ptrdiff_t>(std::min(firstPosition, m_ids.size())), m_ids.end());
        return;
    }
    // Marks on a bit set read back in position order: no sort, and a rectangle met in several
    // bins is taken once.
    size_t lowWord = m_marks.size(), highWord = 0;
    const auto mark = [&](uint32_t position) {
        const size_t word = position >> 6;
        m_marks[word] |= uint64_t(1) << (position & 63);
        lowWord = std::min(lowWord, word);
        highWord = std::max(highWord, word);
    };
    const auto markFrom = [&](const std::vector<uint32_t>& positions) {
        for (auto it = std::lower_bound(positions.begin(), positions.end(), firstPosition); it != positions.end(); ++it)
            mark(*it);
    };
    markFrom(m_anywhere);
    for (int32_t b1 = s.first1; b1 <= s.last1; ++b1)
        for (int32_t b2 = s.first2; b2 <= s.last2; ++b2)
            markFrom(m_cells[static_cast<size_t>(b1) * static_cast<size_t>(m_bins2) + static_cast<size_t>(b2)]);
    for (size_t word = lowWord; word <= highWord && word < m_marks.size(); ++word)
        for (uint64_t bits = m_marks[word]; bits != 0; bits &= bits - 1)
            out.push_back(m_ids[word * 64 + static_cast<size_t>(std::countr_zero(bits))]);
    for (size_t word = lowWord; word <= highWord && word < m_marks.size(); ++word)
        m_marks[word] = 0;
}
