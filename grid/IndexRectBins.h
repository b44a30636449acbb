// The rectangles of one grid plane binned on a coarse grid of their index extent, so that a scan
// for the rectangles overlapping one of them looks at its neighbourhood instead of the whole plane
// (a room's rack tops all lie in one plane). Candidates come back in ascending id order, so a scan
// over them keeps the results and the order of a scan over the whole list.
#pragma once

#include "grid/IndexRects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CIndexRectBins
{
public:
    // ids index rects; ids ascending.
    CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids);

    // The ids whose rectangle shares a bin with the rectangle (every one that overlaps it strictly
    // is among them), ascending.
    void Candidates(const TIndexRect& rect, std::vector<size_t>& out);

private:
    struct TSpan
    {
        int32_t first1, last1, first2, last2;
    };
    TSpan Span(const TIndexRect& rect) const;

    const std::vector<TIndexRect>& m_rects;
    int32_t m_bins = 1;
    int32_t m_lo1 = 0, m_lo2 = 0, m_width1 = 1, m_width2 = 1;
    std::vector<size_t> m_ids;
    std::vector<std::vector<size_t>> m_cells; // positions in m_ids
    std::vector<size_t> m_seen;               // per position: the last query that took it
    size_t m_query = 0;
};
