// The binned rectangles of a plane: every rectangle that overlaps the query strictly is a
// candidate, in ascending order and once, whatever the rectangles' spread, sizes or flatness,
// for rectangles added later and for rectangles without a place.
#include "grid/IndexRectBins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>

namespace {

// The reference answer, found by testing every id. SIZE_MAX as `after` means no lower bound,
// otherwise only greater ids count. The result is ascending because `ids` is.
std::vector<size_t> Overlapping(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids,
                                const TIndexRect& query, size_t after = SIZE_MAX)
{
    std::vector<size_t> out;
    for (const size_t id : ids)
        if ((after == SIZE_MAX || id > after) && OverlapsStrictly(rects[id], query))
            out.push_back(id);
    return out;
}

bool IsPlaced(const TIndexRect& r)
{
    // Equal bounds still count as a place, so flat rectangles are placed. Only reversed bounds,
    // such as 5 to 2, mean that there is none.
    return r.lo1 <= r.hi1 && r.lo2 <= r.hi2;
}

// The candidates that overlap strictly, after the candidates were checked ascending and unique.
std::vector<size_t> StrictOnes(const std::vector<TIndexRect>& rects, const std::vector<size_t>& candidates,
                               const TIndexRect& query)
{
    // Looks for a neighbour that is not greater than the one before it, which catches wrong order
    // and repeats alike: 3, 5, 5 fails.
    EXPECT_TRUE(std::adjacent_find(candidates.begin(), candidates.end(), std::greater_equal<>()) == candidates.end());
    std::vector<size_t> kept;
    for (const size_t id : candidates)
        if (OverlapsStrictly(rects[id], query))
            kept.push_back(id);
    return kept;
}

} // namespace

TEST(IndexRectBins, CandidatesHoldEveryStrictOverlapInOrder)
{
    // The fixed seed gives the same rectangles on every run, so a failing query number can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> at(0, 300), extent(0, 40), wide(0, 300);
    std::vector<TIndexRect> rects;
    // Small, flat, plane-wide and far-out rectangles mixed.
    for (int i = 0; i < 400; ++i) {
        const int32_t lo1 = at(random), lo2 = at(random);
        const int32_t size1 = i % 17 == 0 ? wide(random) : extent(random);
        const int32_t size2 = i % 13 == 0 ? 0 : extent(random);
        rects.push_back({lo1, lo1 + size1, lo2, lo2 + size2});
    }
    // Covers all the others and gets id 400. The ids chosen below are 0 and the odd numbers, so it
    // serves as a query over everything and is not itself in the bins.
    rects.push_back({-50, 1000, -50, 1000});
    std::vector<size_t> ids;
    // Steps through 0, 1, 3, 5 and so on. The gaps make sure that the bins return the ids given to
    // them and not positions in the id list.
    for (size_t i = 0; i < rects.size(); i += 1 + i % 2)
        ids.push_back(i);
    CIndexRectBins bins(rects, ids);
    // One vector serves all queries, so each call has to replace what the last one left in it.
    std::vector<size_t> candidates;
    for (size_t q = 0; q < rects.size(); ++q) {
        bins.Candidates(rects[q], candidates);
        EXPECT_EQ(StrictOnes(rects, candidates, rects[q]), Overlapping(rects, ids, rects[q])) << "query " << q;
    }
    // A query outside every rectangle, and bins over no rectangles.
    bins.Candidates({2000, 2100, 2000, 2100}, candidates);
    EXPECT_EQ(Overlapping(rects, ids, {2000, 2100, 2000, 2100}), std::vector<size_t>());
    CIndexRectBins none(rects, {});
    none.Candidates(rects[0], candidates);
    EXPECT_TRUE(candidates.empty());
}

TEST(IndexRectBins, RectanglesAddedLaterAndWithoutAPlaceAreFoundAfterAnyId)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> at(0, 120), extent(0, 12), far(-400, 400);
    std::vector<TIndexRect> rects;
    std::vector<size_t> ids;
    const auto rect = [&](int i) -> TIndexRect {
        if (i % 23 == 0)
            return {5, 2, 0, 9}; // lines not numbered: stands anywhere
        const int32_t lo1 = i % 29 == 0 ? far(random) : at(random), lo2 = at(random);
        return {lo1, lo1 + extent(random), lo2, lo2 + extent(random)};
    };
    for (int i = 0; i < 150; ++i) {
        rects.push_back(rect(i));
        ids.push_back(rects.size() - 1);
    }
    CIndexRectBins bins(rects, ids);
    // Pieces appended as a scan goes, some outside the first extent, with ties: equal rectangles.
    for (int i = 150; i < 400; ++i) {
        // Every seventh piece repeats an earlier rectangle, for example piece 154 repeats 51, so
        // equal rectangles with different ids must each be found.
        rects.push_back(i % 7 == 0 ? rects[size_t(i) / 3] : rect(i));
        ids.push_back(rects.size() - 1);
        bins.Add(ids.back(), rects.back());
    }
    std::vector<size_t> candidates;
    for (size_t q = 0; q < rects.size(); ++q) {
        const TIndexRect query = rects[q];
        if (!IsPlaced(query)) {
            bins.CandidatesAfter(query, q, candidates);
            // Each id here equals its position, so the slice from `q + 1` holds exactly the ids
            // after `q`. A query without a place could overlap anything, so all of them are
            // expected.
            EXPECT_EQ(candidates, std::vector<size_t>(ids.begin() + std::ptrdiff_t(q) + 1, ids.end()));
            continue;
        }
        // Tries no lower bound, the query's own id as in a scan that looks only ahead, and 0,
        // which leaves out just the first rectangle.
        for (const size_t after : {SIZE_MAX, q, size_t(0)}) {
            if (after == SIZE_MAX)
                bins.Candidates(query, candidates);
            else
                bins.CandidatesAfter(query, after, candidates);
            // Rectangles without a place must be offered for every query, whatever the overlap
            // test says of them, so they are looked up separately.
            for (const size_t id : ids) {
                if (!IsPlaced(rects[id]) && (after == SIZE_MAX || id > after)) {
                    EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), id)) << "query " << q;
                }
            }
            EXPECT_EQ(StrictOnes(rects, candidates, query), Overlapping(rects, ids, query, after)) << "query " << q;
        }
    }
}

TEST(IndexRectBins, WithDepthsEveryBoxThatOverlapsStrictlyIsACandidate)
{
    std::mt19937 random(13);
    std::uniform_int_distribution<int32_t> at(0, 60), extent(0, 9);
    std::vector<TIndexRect> rects;
    std::vector<TIndexDepth> depths;
    std::vector<size_t> ids;
    for (int i = 0; i < 300; ++i) {
        const int32_t lo1 = at(random), lo2 = at(random), lo3 = at(random);
        rects.push_back({lo1, lo1 + extent(random), lo2, lo2 + extent(random)});
        // Every 31st box has reversed depth bounds, which stand for no known depth. It must remain
        // a candidate at any depth.
        depths.push_back(i % 31 == 0 ? TIndexDepth{4, 1} : TIndexDepth{lo3, lo3 + extent(random)});
        ids.push_back(rects.size() - 1);
    }
    CIndexRectBins bins(rects, ids, &depths);
    // Strict on both sides, so depths that only touch, such as 0 to 3 and 3 to 5, do not overlap.
    const auto overlaps = [](const TIndexDepth& a, const TIndexDepth& b) { return a.lo < b.hi && b.lo < a.hi; };
    std::vector<size_t> candidates;
    for (size_t q = 0; q < rects.size(); ++q) {
        // The query reaches 2 beyond the box's own depth on each side. A reversed depth {4, 1}
        // becomes {2, 3}, an ordinary range, so such a box also asks with real bounds.
        const TIndexDepth near{depths[q].lo - 2, depths[q].hi + 2};
        bins.Candidates(rects[q], candidates, near);
        const auto hit = [&](size_t id) {
            const bool anywhere = depths[id].hi < depths[id].lo || near.hi < near.lo;
            return OverlapsStrictly(rects[id], rects[q]) && (anywhere || overlaps(depths[id], near));
        };
        std::vector<size_t> expected, kept;
        // Both lists pass through the same filter. Extra candidates drop out, since the bins may
        // offer too many, while a missing one makes the lists differ.
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(expected), hit);
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept), hit);
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        EXPECT_EQ(kept, expected) << "query " << q;
    }
}
