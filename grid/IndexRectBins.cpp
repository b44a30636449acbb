#include "grid/IndexRectBins.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxBins = 64; // per axis

// The cells [lo, hi - 1] a rectangle covers on one axis; a flat one counts as the cell at lo.
int32_t LastCell(int32_t lo, int32_t hi)
{
    return std::max(lo, hi - 1);
}

} // namespace

CIndexRectBins::CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids)
    : m_rects(rects), m_ids(ids), m_seen(ids.size(), 0)
{
    if (ids.empty())
        return;
    int32_t hi1 = m_rects[ids.front()].lo1, hi2 = m_rects[ids.front()].lo2;
    m_lo1 = hi1;
    m_lo2 = hi2;
    for (const size_t id : ids) {
        const TIndexRect& r = m_rects[id];
        m_lo1 = std::min(m_lo1, r.lo1);
        m_lo2 = std::min(m_lo2, r.lo2);
        hi1 = std::max(hi1, LastCell(r.lo1, r.hi1));
        hi2 = std::max(hi2, LastCell(r.lo2, r.hi2));
    }
    // About one rectangle per bin when they are spread evenly.
    m_bins = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(ids.size()))), 1, kMaxBins);
    m_width1 = std::max(1, (hi1 - m_lo1 + m_bins) / m_bins);
    m_width2 = std::max(1, (hi2 - m_lo2 + m_bins) / m_bins);
    m_cells.resize(static_cast<size_t>(m_bins) * static_cast<size_t>(m_bins));
    for (size_t position = 0; position < ids.size(); ++position) {
        const TSpan s = Span(m_rects[ids[position]]);
        for (int32_t b1 = s.first1; b1 <= s.last1; ++b1)
            for (int32_t b2 = s.first2; b2 <= s.last2; ++b2)
                m_cells[static_cast<size_t>(b1 * m_bins + b2)].push_back(position);
    }
}

CIndexRectBins::TSpan CIndexRectBins::Span(const TIndexRect& r) const
{
    const auto bin = [this](int32_t cell, int32_t lo, int32_t width) {
        return std::clamp((cell - lo) / width, 0, m_bins - 1);
    };
    return {bin(std::max(r.lo1, m_lo1), m_lo1, m_width1), bin(LastCell(r.lo1, r.hi1), m_lo1, m_width1),
            bin(std::max(r.lo2, m_lo2), m_lo2, m_width2), bin(LastCell(r.lo2, r.hi2), m_lo2, m_width2)};
}

void CIndexRectBins::Candidates(const TIndexRect& rect, std::vector<size_t>& out)
{
    out.clear();
    if (m_cells.empty())
        return;
    ++m_query;
    const TSpan s = Span(rect);
    for (int32_t b1 = s.first1; b1 <= s.last1; ++b1)
        for (int32_t b2 = s.first2; b2 <= s.last2; ++b2)
            for (const size_t position : m_cells[static_cast<size_t>(b1 * m_bins + b2)])
                if (m_seen[position] != m_query) {
                    m_seen[position] = m_query;
                    out.push_back(position);
                }
    std::sort(out.begin(), out.end());
    for (size_t& position : out)
        position = m_ids[position]; // ascending, as the ids are
}
