// The search thread against a scripted evaluator on the test thread: the trial sequence of a
// known quadratic and its number of exchanges, the bounds, count axes, retries on no result, the
// evaluation limit and a stop in the middle of a search.
#include "studies/PatternSearch.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <vector>

namespace {

using TPoint = std::vector<double>;

// Stands in for the evaluation: valid is asked first, and f is called only for points that give a
// result. By default every point does.
struct TScript
{
    std::function<double(const TPoint&)> f;
    std::function<bool(const TPoint&)> valid = [](const TPoint&) { return true; };
};

PatternSearchParams Params(TPoint start, TPoint steps, TPoint lower, TPoint upper, double stepTolerance,
                           double valueTolerance, int32_t limit = 1000)
{
    PatternSearchParams p;
    // The size has to be read before start is moved from. The four vectors need one entry per axis
    // each.
    p.n = int32_t(start.size());
    p.start = std::move(start);
    p.initialSteps = std::move(steps);
    p.lower = std::move(lower);
    p.upper = std::move(upper);
    p.stepTolerance = stepTolerance;
    p.valueTolerance = valueTolerance;
    p.evaluationLimit = limit;
    return p;
}

// Plays the interface thread's part until the search ends (or stopAfter points were answered)
// and returns the points it was given.
std::vector<TPoint> Drive(CPatternSearch& search, const PatternSearchParams& params, const TScript& script,
                          std::vector<int32_t> integer = {}, int32_t stopAfter = -1)
{
    TSearchExchange& ex = search.Exchange();
    // One element more than there are axes. A trial arrives in the first n, and its value goes
    // back in element 0. The buffers are sized before Start, because the search thread uses them
    // from then on.
    ex.point.assign(size_t(params.n) + 1, 0.0);
    ex.integer = integer.empty() ? std::vector<int32_t>(size_t(params.n), 0) : integer;
    search.Start(params);
    std::vector<TPoint> trials;
    for (;;) {
        ex.pointReady.Wait();
        // Reset comes before the answer. After resultReady is set the search may signal its next
        // point at once, and a later reset would wipe that signal and leave both threads waiting.
        ex.pointReady.Reset();
        // The end arrives through the same event as a point, so the flag has to be checked before
        // the point is read.
        if (ex.searchEnded)
            break;
        // Copied out, because the answer below overwrites element 0.
        const TPoint p(ex.point.begin(), ex.point.begin() + params.n);
        trials.push_back(p);
        // The default of -1 never matches a size. On a match the point stays unanswered, so Stop
        // meets a search that is waiting for its result.
        if (int32_t(trials.size()) == stopAfter) {
            search.Stop();
            return trials;
        }
        const bool valid = script.valid(p);
        // Validity and value are both written before resultReady is set, since the search may read
        // them right after.
        ex.lastResultValid = valid;
        ex.point[0] = valid ? script.f(p) : DBL_MAX;
        ex.resultReady.Set();
    }
    search.JoinEnded();
    return trials;
}

const TScript kQuadratic{[](const TPoint& p) { return (p[0] - 7) * (p[0] - 7) + (p[1] - 2) * (p[1] - 2); }};

TEST(PatternSearch, AQuadraticFromItsStartFollowsTheTrialSequence)
{
    CPatternSearch search;
    const std::vector<TPoint> trials = Drive(search, Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01), kQuadratic);
    // From 13 at the start, x = 7.5 gives 9.25, y = 7.5 is worse and y = 2.5 gives 0.5. The
    // pattern move doubles the step from (5, 5) to (7.5, 2.5) and lands on (10, 0). There x + 2.5
    // is held at 10, which repeats the point. Nothing beats 0.5, so the step falls to a quarter,
    // 0.625, around (7.5, 2.5). That finds (6.875, 1.875), and the next pattern move goes to
    // (6.25, 1.25).
    const std::vector<TPoint> first{{5, 5},   {7.5, 5},     {7.5, 7.5},  {7.5, 2.5},   {10, 0},
                                    {10, 0},  {7.5, 0},     {7.5, 2.5},  {8.125, 2.5}, {6.875, 2.5},
                                    {6.875, 3.125}, {6.875, 1.875}, {6.25, 1.25}, {6.875, 1.25}};
    ASSERT_GE(trials.size(), first.size());
    EXPECT_EQ(std::vector<TPoint>(trials.begin(), trials.begin() + long(first.size())), first);
    EXPECT_EQ(trials.size(), 29u);
    EXPECT_EQ(trials.back(), (TPoint{6.9921875, 1.9921875}));
    EXPECT_TRUE(search.Exchange().searchEnded);
    EXPECT_FALSE(search.IsRunning());
}

TEST(PatternSearch, WhenThePlusTrialIsNotBetterTheMinusOneFollows)
{
    CPatternSearch search;
    // The start is worth 5. x = 7.5 gives 21.25, so x = 2.5 is tried and gives 1.25. The y trials
    // then keep x = 2.5.
    const TScript f{[](const TPoint& p) { return (p[0] - 3) * (p[0] - 3) + (p[1] - 6) * (p[1] - 6); }};
    const std::vector<TPoint> trials = Drive(search, Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01), f);
    ASSERT_GE(trials.size(), 5u);
    EXPECT_EQ(trials[1], (TPoint{7.5, 5}));
    EXPECT_EQ(trials[2], (TPoint{2.5, 5}));
    EXPECT_EQ(trials[3], (TPoint{2.5, 7.5}));
    EXPECT_EQ(trials[4], (TPoint{2.5, 2.5}));
}

TEST(PatternSearch, TrialsStayInTheBox)
{
    CPatternSearch search;
    // The value falls all the way to the upper bound, so the search keeps pushing outward. The
    // first step, 9 + 4 = 13, is held at 10.
    const TScript f{[](const TPoint& p) { return -p[0]; }};
    const std::vector<TPoint> trials = Drive(search, Params({9}, {4}, {0}, {10}, 0.1, 0.01), f);
    ASSERT_GE(trials.size(), 2u);
    EXPECT_EQ(trials[1], (TPoint{10}));
    for (const TPoint& p : trials) {
        EXPECT_GE(p[0], 0.0);
        EXPECT_LE(p[0], 10.0);
    }
}

TEST(PatternSearch, ACountAxisStepsByWholeNumbersAndEndsAtItsBest)
{
    CPatternSearch search;
    const TScript f{[](const TPoint& p) { return (p[0] - 3.2) * (p[0] - 3.2); }};
    const std::vector<TPoint> trials = Drive(search, Params({2.5}, {0.5}, {1}, {4}, 0.03, 0.01), f, {1});
    // The start rounds to 3, the step 0.5 to 1; 4 and 2 are worse and the step cannot shrink.
    EXPECT_EQ(trials, (std::vector<TPoint>{{3}, {4}, {2}}));
}

TEST(PatternSearch, ANoResultIsRetriedCloserWhileTheStepAllows)
{
    CPatternSearch search;
    const TScript f{[](const TPoint& p) { return (p[0] - 1) * (p[0] - 1); },
                    [](const TPoint& p) { return p[0] != 9 && p[0] != 1; }};
    // 9 gives no result, so the step of 4 is halved to reach 7, which is worse than the start (36
    // against 16). On the other side 1 gives no result either, and halving reaches 3.
    const std::vector<TPoint> trials = Drive(search, Params({5}, {4}, {0}, {10}, 0.5, 0.01), f);
    ASSERT_GE(trials.size(), 5u);
    EXPECT_EQ(std::vector<TPoint>(trials.begin(), trials.begin() + 5), (std::vector<TPoint>{{5}, {9}, {7}, {1}, {3}}));
    // 1000 is the default evaluation limit, so staying below it shows that the step tolerance
    // ended the retries.
    EXPECT_LT(trials.size(), 1000u);
}

TEST(PatternSearch, TheEvaluationLimitEndsTheSearch)
{
    CPatternSearch search;
    const std::vector<TPoint> trials = Drive(search, Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01, 7), kQuadratic);
    // The start point counts towards the limit like any other trial.
    EXPECT_EQ(trials.size(), 7u);
    EXPECT_TRUE(search.Exchange().searchEnded);
}

TEST(PatternSearch, StopInTheMiddleJoinsTheThread)
{
    CPatternSearch search;
    const std::vector<TPoint> trials =
        Drive(search, Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01), kQuadratic, {}, 3);
    EXPECT_EQ(trials.size(), 3u);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_TRUE(search.Exchange().searchEnded);
    // Both events have to be clear after a stop. A leftover signal would make the next search or
    // its driver run ahead with stale data.
    EXPECT_FALSE(search.Exchange().pointReady.IsSet());
    EXPECT_FALSE(search.Exchange().resultReady.IsSet());
    // A new search starts cleanly after the stop.
    const std::vector<TPoint> again = Drive(search, Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01), kQuadratic);
    EXPECT_EQ(again.size(), 29u);
}

TEST(PatternSearch, DestroyingARunningSearchStopsIt)
{
    auto search = std::make_unique<CPatternSearch>();
    TSearchExchange& ex = search->Exchange();
    ex.point.assign(3, 0.0);
    ex.integer = {0, 0};
    search->Start(Params({5, 5}, {2.5, 2.5}, {0, 0}, {10, 10}, 0.1, 0.01));
    // Waiting for the first point makes sure that the thread is inside a search when the object is
    // destroyed.
    ex.pointReady.Wait();
    search.reset(); // waits in the thread for a result that never comes
    SUCCEED();
}

} // namespace
