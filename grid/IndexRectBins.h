// Rectangles of one grid plane binned on a coarse grid of their index extent, so that a scan for
// the rectangles overlapping one of them looks at its neighbourhood instead of the whole plane
// (a room's rack tops all lie in one plane). Candidates come back in ascending id order, so a scan
// over them keeps the results and the order of a scan over the whole list. A rectangle whose
// high lies below its low on either axis (lines not numbered yet) stands anywhere: it is a
// candidate of every query, and a query with one gets every id.
#pragma once

#include "grid/IndexRects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CIndexRectBins
{
public:
    // Bins over the extent of the rectangles the ids name; ids ascending.
    CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids);

    // A further rectangle, its id above every id so far. Bins stay those of the first ones: a
    // rectangle beyond them joins the outermost bins.
    void Add(size_t id, const TIndexRect& rect);

    // The ids whose rectangle shares a bin with the rectangle (every one that overlaps it strictly
    // is among them), ascending.
    void Candidates(const TIndexRect& rect, std::vector<size_t>& out);
    // The same, only the ids above the given one.
    void CandidatesAfter(const TIndexRect& rect, size_t after, std::vector<size_t>& out);

private:
    struct TSpan
    {
        int32_t first1, last1, first2, last2;
    };
    bool Span(const TIndexRect& rect, TSpan& span) const;
    void Collect(const TIndexRect& rect, size_t firstPosition, std::vector<size_t>& out);

    int32_t m_bins1 = 1, m_bins2 = 1;
    int32_t m_lo1 = 0, m_lo2 = 0, m_width1 = 1, m_width2 = 1;
    std::vector<size_t> m_ids;                  // per position, ascending
    std::vector<std::vector<uint32_t>> m_cells; // positions, ascending
    std::vector<uint32_t> m_anywhere;           // positions of rectangles without a place
    std::vector<uint64_t> m_marks;              // one bit per position, clear between queries
};
