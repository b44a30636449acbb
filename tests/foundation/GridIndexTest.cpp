/*
 * Pins the grid index builders to exact integer results: staircase paths between two nodes, and
 * per-cell column ranges for an ellipse and for a diagonal line. Most tests walk a table of cases,
 * pass in an output that already holds something, and compare the whole result with a literal
 * list. The two smoothing passes are also tested alone on hand-made records, and the circle test
 * shows their combined effect. A failed table row is reported by its text label.
 */
#include "foundation/GridIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Here each coordinate equals its index, so expected node numbers can be read straight off the
// geometry.
const std::vector<double> kUnitNodes5{0, 1, 2, 3, 4};

// Copies into a std::vector, so that one EXPECT_EQ compares length and contents together and
// prints both sides on failure.
std::vector<int32_t> Items(const TIntArray& array)
{
    return std::vector<int32_t>(array.begin(), array.end());
}

std::vector<TColumnRecord> Items(const TColumnArray& array)
{
    return std::vector<TColumnRecord>(array.begin(), array.end());
}

TColumnRecord Rec(int32_t start, int32_t startStep, int32_t end, int32_t endStep)
{
    // Fills the fields the builders are expected to leave constant: start side -1, end side 1 and
    // both reserved fields 0. A record with any other value there fails the comparison.
    return {start, startStep, -1, end, endStep, 1, 0, 0};
}

} // namespace

// GoogleTest finds this through argument-dependent lookup, which does not see into the unnamed
// namespace, so it has to stay outside.
void PrintTo(const TColumnRecord& r, std::ostream* os)
{
    *os << "{" << r.start << "," << r.startStep << "," << r.startSide << "," << r.end << "," << r.endStep << ","
        << r.endSide << "," << r.reserved0 << "," << r.reserved1 << "}";
}

TEST(StaircasePath, RunsAlternateBetweenTheAxes)
{
    const struct
    {
        const char* what;
        int32_t i0, i1, j0, j1;
        int endPreference, startPreference;
        std::vector<double> first, second;
        // Axis 0 is i and axis 1 is j; -1 is the expected answer when an index lies outside the
        // nodes, together with empty runs.
        int firstAxis;
        // Signed node counts, on alternating axes beginning with firstAxis. On uneven spacing, {1,
        // 2, 2} means one step in i, two in j, then two in i, which goes from (0,0) to (3,2).
        std::vector<int32_t> runs;
    } cases[] = {
        {"same row", 1, 4, 2, 2, 0, 0, kUnitNodes5, kUnitNodes5, 0, {3}},
        {"same row, backwards", 4, 1, 2, 2, 0, 0, kUnitNodes5, kUnitNodes5, 0, {-3}},
        {"same column", 2, 2, 0, 3, 0, 0, kUnitNodes5, kUnitNodes5, 1, {3}},
        {"diagonal, alternating", 0, 3, 0, 3, 1, 0, kUnitNodes5, kUnitNodes5, 0, {1, 1, 1, 1, 1, 1}},
        {"diagonal, backwards", 3, 0, 3, 0, 1, 0, kUnitNodes5, kUnitNodes5, 0, {-1, -1, -1, -1, -1, -1}},
        // Both walkers end on a move along i; they meet with two j moves left between them.
        {"diagonal, both ends along i", 0, 3, 0, 3, 0, 0, kUnitNodes5, kUnitNodes5, 0, {1, 1, 1, 2, 1}},
        {"shallow line, a symmetric staircase", 0, 4, 0, 1, 0, 0, kUnitNodes5, kUnitNodes5, 0, {2, 1, 2}},
        {"one step in i, start along j", 0, 1, 0, 3, 0, 0, kUnitNodes5, kUnitNodes5, 1, {3, 1}},
        {"one step in i, end along j", 0, 1, 0, 3, 1, 0, kUnitNodes5, kUnitNodes5, 0, {1, 3}},
        {"one step in j, end along j", 0, 4, 0, 1, 1, 1, kUnitNodes5, kUnitNodes5, 0, {4, 1}},
        // The coordinates decide, not the indices: (0,0)-(3,2) on uneven nodes is the line y = x.
        {"uneven spacing", 0, 3, 0, 2, 0, 0, {0, 3, 3.5, 4}, {0, 1, 4}, 0, {1, 2, 2}},
        {"equal spacing, same indices", 0, 3, 0, 2, 0, 0, kUnitNodes5, kUnitNodes5, 0, {1, 1, 1, 1, 1}},
        {"index past the nodes", 0, 5, 0, 2, 0, 0, kUnitNodes5, kUnitNodes5, -1, {}},
        {"negative index", 0, 2, -1, 2, 0, 0, kUnitNodes5, kUnitNodes5, -1, {}},
    };
    for (const auto& c : cases) {
        TIntArray runs{99}; // emptied first
        // 7 is no valid answer, so a call that leaves firstAxis unwritten fails.
        int firstAxis = 7;
        BuildStaircasePath(c.i0, c.i1, c.j0, c.j1, c.endPreference, c.startPreference, c.first, c.second,
                           firstAxis, runs);
        EXPECT_EQ(firstAxis, c.firstAxis) << c.what;
        EXPECT_EQ(Items(runs), c.runs) << c.what;
        // Replays the runs independently of the expected list: the moves along each axis must add
        // up to the index differences. For {1, 1, 1, 2, 1} from axis 0 that gives i = 1+1+1 = 3
        // and j = 1+2 = 3.
        int32_t di = 0, dj = 0, axis = firstAxis;
        for (int32_t run : runs) {
            (axis == 0 ? di : dj) += run;
            axis = 1 - axis;
        }
        // Refused paths have no runs to add up, while their index differences are not zero.
        if (c.firstAxis >= 0) {
            EXPECT_EQ(di, c.i1 - c.i0) << c.what;
            EXPECT_EQ(dj, c.j1 - c.j0) << c.what;
        }
    }
}

// With two or three nodes on the first axis each cell gets the full range of the second. One node
// makes no cell, and an empty second axis gives no records. The same array is reused, so each call
// must also replace the previous result.
TEST(EllipseColumns, FewNodesSpanTheWholeSecondAxis)
{
    TColumnArray columns;
    BuildEllipseColumns(std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 2, 3}, columns);
    EXPECT_EQ(Items(columns), (std::vector<TColumnRecord>{Rec(0, 0, 3, 0), Rec(0, 0, 3, 0)}));
    BuildEllipseColumns(std::vector<double>{0, 1}, std::vector<double>{0, 1, 2}, columns);
    EXPECT_EQ(Items(columns), (std::vector<TColumnRecord>{Rec(0, 0, 2, 0)}));
    BuildEllipseColumns(std::vector<double>{0}, std::vector<double>{0, 1, 2}, columns);
    EXPECT_TRUE(columns.IsEmpty());
    BuildEllipseColumns(std::vector<double>{0, 1, 2, 3}, std::vector<double>{}, columns);
    EXPECT_TRUE(columns.IsEmpty());
}

TEST(EllipseColumns, CircleOnFiveNodes)
{
    // Half heights at x = 0..4: 0, sqrt(3), 2, sqrt(3), 0 about y = 2, rounded to the nearest
    // node, then smoothed by both passes; one record per cell.
    TColumnArray columns;
    // The rounded starts are 2,0,0,0,2 and the ends 2,4,4,4,2; the fifth pair serves only as a
    // successor. The start pass turns 2 into 1 and the last 0 into 1, pulling that end from 4 to
    // 3. The end pass then gives 2,4,3,2. Running the end pass first would leave the third end at
    // 4, so the order matters.
    BuildEllipseColumns(kUnitNodes5, kUnitNodes5, columns);
    EXPECT_EQ(Items(columns), (std::vector<TColumnRecord>{Rec(1, -1, 2, -1), Rec(0, 0, 4, 0), Rec(0, 0, 3, 1),
                                                          Rec(1, 1, 2, 1)}));
}

TEST(LineColumns, TheDirectionsChooseTheDiagonalAndItsSide)
{
    const std::vector<double> nodes4{0, 1, 2, 3};
    const struct
    {
        const char* what;
        // The pair decides the diagonal, not one value alone: a first direction of 0 gives a
        // rising line with second direction 0, but a falling one with -1. Second direction 0 puts
        // the line at the end of each range, -1 at its start.
        int firstDirection, secondDirection;
        std::vector<double> first, second;
        // One record per cell, so n nodes on the first axis give n-1. In the tie cases the line
        // passes 1.5 at x = 1, and both expect node 1 there.
        std::vector<TColumnRecord> expected;
    } cases[] = {
        {"rising, ending at the line", 0, 0, nodes4, nodes4, {Rec(0, 0, 0, -1), Rec(0, 0, 1, -1), Rec(0, 0, 2, -1)}},
        {"falling, ending at the line", 1, 0, nodes4, nodes4, {Rec(0, 0, 2, 1), Rec(0, 0, 1, 1), Rec(0, 0, 0, 1)}},
        {"falling, starting at the line", 0, -1, nodes4, nodes4,
         {Rec(3, -1, 3, 0), Rec(2, -1, 3, 0), Rec(1, -1, 3, 0)}},
        // y = 1.5 at x = 1 lies midway between two nodes: a cursor stays where it arrives.
        {"tie approached from below", 0, 0, {0, 1, 2}, nodes4, {Rec(0, 0, 0, -1), Rec(0, 0, 1, -1)}},
        {"tie approached from above", 0, -1, {0, 1, 2}, nodes4, {Rec(3, -1, 3, 0), Rec(1, -1, 3, 0)}},
        {"one node", 0, 0, {5}, nodes4, {}},
    };
    for (const auto& c : cases) {
        TColumnArray columns;
        columns.Add(Rec(9, 9, 9, 9)); // emptied first
        BuildLineColumns(c.firstDirection, c.secondDirection, c.first, c.second, columns);
        EXPECT_EQ(Items(columns), c.expected) << c.what;
    }
}

TEST(ColumnSmoothing, EachRecordFollowsItsSuccessor)
{
    // Each record is compared with its successor as it was before smoothing: 6 against 2 gives 6 -
    // 4/2 = 4, whereas the adjusted 3 would give 5. The second end moves by (8-3)/2 = 2 in integer
    // division, from 8 to 6. The last record has no successor and stays.
    std::vector<TColumnRecord> starts{Rec(6, 0, 8, 0), Rec(2, 0, 8, 0), Rec(5, 0, 3, 0), Rec(5, 0, 9, 0)};
    AdjustColumnStarts(starts.data(), starts.data() + starts.size());
    // 6 > 2: down by half the difference; 2 < 5: up by one, its end halfway towards 3; equal: kept.
    EXPECT_EQ(starts, (std::vector<TColumnRecord>{Rec(4, -1, 8, 0), Rec(3, 1, 6, 0), Rec(5, 0, 3, 0),
                                                  Rec(5, 0, 9, 0)}));

    std::vector<TColumnRecord> ends{Rec(0, 0, 2, 0), Rec(0, 0, 7, 0), Rec(0, 0, 2, 0), Rec(0, 0, 2, 0)};
    AdjustColumnEnds(ends.data(), ends.data() + ends.size());
    // 2 < 7: step -1 only; 7 > 2: 7 - 5/2 - 1 = 4; equal: kept.
    EXPECT_EQ(ends, (std::vector<TColumnRecord>{Rec(0, 0, 2, -1), Rec(0, 0, 4, 1), Rec(0, 0, 2, 0),
                                                Rec(0, 0, 2, 0)}));

    // With equal pointers there is not even a first record to read, so the passes must test the
    // range before touching it.
    AdjustColumnStarts(ends.data(), ends.data()); // an empty range
    AdjustColumnEnds(ends.data(), ends.data() + 1); // a single record has no successor
    EXPECT_EQ(ends[0], Rec(0, 0, 2, -1));
}
