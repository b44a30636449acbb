// The binned rectangles of a plane: every rectangle that overlaps the query strictly is a
// candidate, in ascending order, whatever the rectangles' spread, sizes or flatness.
#include "grid/IndexRectBins.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<size_t> Overlapping(const std::vector<TIndexRect>& rects, const std::vector<size_t>& ids,
                                const TIndexRect& query)
{
    std::vector<size_t> out;
    for (const size_t id : ids)
        if (OverlapsStrictly(rects[id], query))
            out.push_back(id);
    return out;
}

} // namespace

TEST(IndexRectBins, CandidatesHoldEveryStrictOverlapInOrder)
{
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
    rects.push_back({-50, 1000, -50, 1000});
    std::vector<size_t> ids;
    for (size_t i = 0; i < rects.size(); i += 1 + i % 2)
        ids.push_back(i);
    CIndexRectBins bins(rects, ids);
    std::vector<size_t> candidates;
    for (size_t q = 0; q < rects.size(); ++q) {
        bins.Candidates(rects[q], candidates);
        ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        std::vector<size_t> kept;
        for (const size_t id : candidates)
            if (OverlapsStrictly(rects[id], rects[q]))
                kept.push_back(id);
        EXPECT_EQ(kept, Overlapping(rects, ids, rects[q])) << "query " << q;
    }
    // A query outside every rectangle, and bins over no rectangles.
    bins.Candidates({2000, 2100, 2000, 2100}, candidates);
    EXPECT_EQ(Overlapping(rects, ids, {2000, 2100, 2000, 2100}), std::vector<size_t>());
    CIndexRectBins none(rects, {});
    none.Candidates(rects[0], candidates);
    EXPECT_TRUE(candidates.empty());
}
