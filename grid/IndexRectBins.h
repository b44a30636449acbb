// Rectangles of one grid plane binned on a coarse grid of their index extent, so that a scan for
// the rectangles overlapping one of them looks at its neighbourhood instead of the whole plane
// (a room's rack tops all lie in one plane). A third range, the depth, bins them across planes as
// well when a scan also needs that. Candidates come back in ascending id order, so a scan over
// them keeps the results and the order of a scan over the whole list. A rectangle or depth whose
// high lies below its low (lines not numbered yet) stands anywhere: it is a candidate of every
// query, and a query with one gets every id.
#pragma once

#include "grid/IndexRects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A range of grid indices on a third axis, overlapping another strictly as the rectangles do.
struct TIndexDepth
{
    int32_t lo = 0, hi = 0;
};

class CIndexRectBins
{
public:
    // Bins over the extent of the rectangles the ids name; ids ascending. With depths (one per
    // rectangle, same indexing), over their extent too.
    CIndexRectBins(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids,
                   const std::vector<TIndexDepth>* depths = nullptr);

    // A further rectangle, its id above every id so far. Bins stay those of the first ones: a
    // rectangle beyond them joins the outermost bins.
    void Add(size_t id, const TIndexRect& rect, const TIndexDepth& depth = {});

    // The ids whose rectangle (and depth) shares a bin with the query's (every one that overlaps
    // it strictly is among them), ascending.
    void Candidates(const TIndexRect& rect, std::vector<size_t>& out, const TIndexDepth& depth = {});
    // The same, only the ids above the given one.
    void CandidatesAfter(const TIndexRect& rect, size_t after, std::vector<size_t>& out);

private:
    struct TSpan
    {
        int32_t first[3], last[3];
    };
    bool Span(const TIndexRect& rect, const TIndexDepth& depth, TSpan& span) const;
    void Collect(const TIndexRect& rect, const TIndexDepth& depth, size_t firstPosition, std::vector<size_t>& out);
    size_t Cell(int32_t b0, int32_t b1, int32_t b2) const;

    int32_t m_bins[3] = {1, 1, 1};
    int32_t m_lo[3] = {0, 0, 0};
    int32_t m_width[3] = {1, 1, 1};
    std::vector<size_t> m_ids;                  // per position, ascending
    std::vector<std::vector<uint32_t>> m_cells; // positions, ascending
    std::vector<uint32_t> m_anywhere;           // positions of rectangles without a place
    std::vector<uint64_t> m_marks;              // one bit per position, clear between queries
    std::vector<uint32_t> m_touched;            // the words of m_marks a query has set
};
