/*
 * Pins down which side of the tolerance each box predicate falls on, since the predicates differ
 * in whether a gap, overlap or margin of exactly t counts. Each test binds the tolerance into
 * small lambdas, lists box pairs with the expected answer in a table, and hands the table to one
 * shared loop. The tests share only constants, so they can run in any order.
 */
#include "foundation/BoxPredicates.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Binary fractions keep every sum exact, so each boundary case sits exactly on its boundary.
constexpr double t = 0.125;
constexpr TBox3d kUnit{0, 0, 0, 1, 1, 1};

// The unit cube moved along x so that it starts at x0 and is w long.
constexpr TBox3d AlongX(double x0, double w = 1)
{
    // The far end follows from x0: AlongX(1 - t) spans 0.875 to 1.875, which overlaps kUnit by
    // 0.125 in x and matches it fully in y and z.
    return {x0, 0, 0, x0 + w, 1, 1};
}

using Predicate = std::function<bool(const TBox3d&, const TBox3d&)>;

// The predicate is stored in the row so that one table can mix several of them; std::function
// gives lambdas of different types one common type.
struct Case
{
    // Printed on failure. A label may occur twice in a table when two predicates answer the same
    // boundary differently; the expected value then tells the rows apart.
    const char* what;
    Predicate test;
    // Passed as the first argument, which matters for the inclusion predicates, where swapping the
    // boxes can change the answer.
    TBox3d a;
    TBox3d b;
    bool expected;
};

void RunCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // EXPECT_EQ records a failure and carries on, so one wrong row does not hide the rows
        // after it.
        EXPECT_EQ(c.test(c.a, c.b), c.expected) << c.what;
    }
}

} // namespace

TEST(BoxPredicates, AxisTests)
{
    // The last argument, 0, selects x, the only axis on which these boxes differ.
    auto atLeast = [](const TBox3d& a, const TBox3d& b) { return AxisOverlapAtLeast(a, b, t, 0); };
    auto near = [](const TBox3d& a, const TBox3d& b) { return AxisNearOrOverlap(a, b, t, 0); };
    RunCases({
        {"overlap of exactly t", atLeast, kUnit, AlongX(1 - t), true},
        {"overlap below t", atLeast, kUnit, AlongX(1 - t / 2), false},
        {"overlap of exactly t on the low side", atLeast, kUnit, AlongX(t - 1), true},
        {"touching", near, kUnit, AlongX(1), true},
        {"gap below t", near, kUnit, AlongX(1 + t / 2), true},
        {"gap of exactly t", near, kUnit, AlongX(1 + t), false},
        {"gap of exactly t on the low side", near, kUnit, AlongX(-1 - t), false},
    });
}

// Two blocks count as overlapping even across a gap below t, but a flat box must also share at
// least t across its plane. The plate starting at x = 0.9375 shares only 0.0625 with the block and
// fails, while the one starting at 0.875 shares 0.125 and passes.
TEST(BoxPredicates, BoxesOverlapNeedsRealContactForFlatBoxes)
{
    auto overlap = [](const TBox3d& a, const TBox3d& b) { return BoxesOverlap(a, b, t); };
    const TBox3d plateOnTop{0, 0, 1, 1, 1, 1};
    RunCases({
        {"blocks side by side", overlap, kUnit, AlongX(1), true},
        {"blocks with a gap below t", overlap, kUnit, AlongX(1 + t / 2), true},
        {"blocks with a gap of t", overlap, kUnit, AlongX(1 + t), false},
        {"plate lying on a block", overlap, kUnit, plateOnTop, true},
        {"plate overlapping the block by exactly t", overlap, kUnit, {1 - t, 0, 1, 2, 1, 1}, true},
        {"plate overlapping the block by less than t", overlap, kUnit, {1 - t / 2, 0, 1, 2, 1, 1}, false},
        {"plate hovering less than t above", overlap, kUnit, {0, 0, 1 + t / 2, 1, 1, 1 + t / 2}, true},
        {"plate beside the block, only near", overlap, kUnit, {1 + t / 2, 0, 0.5, 2, 1, 0.5}, false},
    });
}

// At exactly t, BoxesWithinDistance and BoxesOverlapInside answer true but BoxesOverlapMoreThan
// answers false. The overlap is also limited by the box's own size: the box 0.0625 thick in x
// fails although it lies wholly inside the cube.
TEST(BoxPredicates, DistanceAndOverlapAmounts)
{
    auto within = [](const TBox3d& a, const TBox3d& b) { return BoxesWithinDistance(a, b, t); };
    auto moreThan = [](const TBox3d& a, const TBox3d& b) { return BoxesOverlapMoreThan(a, b, t); };
    auto inside = [](const TBox3d& a, const TBox3d& b) { return BoxesOverlapInside(a, b, t); };
    RunCases({
        {"gap of exactly t", within, kUnit, AlongX(1 + t), true},
        {"gap of 2t", within, kUnit, AlongX(1 + 2 * t), false},
        {"overlapping", within, kUnit, AlongX(0.5), true},
        {"overlap of exactly t", moreThan, kUnit, AlongX(1 - t), false},
        {"overlap of 2t", moreThan, kUnit, AlongX(1 - 2 * t), true},
        {"small box inside, thinner than t", moreThan, kUnit, {0.25, 0.25, 0.25, 0.25 + t / 2, 0.5, 0.5}, false},
        {"overlap of exactly t", inside, kUnit, AlongX(1 - t), true},
        {"overlap below t", inside, kUnit, AlongX(1 - t / 2), false},
    });
}

// A gap of exactly t still counts as intersecting within t and not as separated. One axis is
// enough to separate: the last pair coincides in x and y and is 0.25 apart in z.
TEST(BoxPredicates, IntersectionAndSeparation)
{
    auto intersect = [](const TBox3d& a, const TBox3d& b) { return BoxesIntersect(a, b); };
    auto within = [](const TBox3d& a, const TBox3d& b) { return BoxesIntersectWithin(a, b, t); };
    auto separated = [](const TBox3d& a, const TBox3d& b) { return BoxesSeparated(a, b, t); };
    RunCases({
        {"touching", intersect, kUnit, AlongX(1), true},
        {"a hair apart", intersect, kUnit, AlongX(1 + 1.0 / 1024), false},
        {"gap of exactly t", within, kUnit, AlongX(1 + t), true},
        {"gap of 2t", within, kUnit, AlongX(1 + 2 * t), false},
        {"gap of exactly t below", within, kUnit, AlongX(-1 - t), true},
        {"gap of exactly t", separated, kUnit, AlongX(1 + t), false},
        {"gap of 2t", separated, kUnit, AlongX(1 + 2 * t), true},
        {"apart in z only", separated, kUnit, {0, 0, 1 + 2 * t, 1, 1, 2}, true},
    });
}

// Full blocks that merely share a face do not count; they need an overlap of at least t. Plates
// need planes less than t apart and at least t of overlap within the plane, so the one at x =
// 1.0625 still matches plateA at x = 1.
TEST(BoxPredicates, TouchOnFace)
{
    auto touch = [](const TBox3d& a, const TBox3d& b) { return BoxesTouchOnFace(a, b, t); };
    const TBox3d plateA{1, 0, 0, 1, 1, 1};
    RunCases({
        {"unit cubes side by side", touch, kUnit, AlongX(1), false},
        {"plates in one plane, overlapping", touch, plateA, {1, 0.5, 0.5, 1, 2, 2}, true},
        {"plates in one plane, overlapping by exactly t", touch, plateA, {1, 1 - t, 0, 1, 2, 1}, true},
        {"plates in one plane, overlapping by less than t", touch, plateA, {1, 1 - t / 2, 0, 1, 2, 1}, false},
        {"plates less than t apart count as one plane", touch, plateA, {1 + t / 2, 0, 0, 1 + t / 2, 1, 1}, true},
        {"plates 2t apart", touch, plateA, {1 + 2 * t, 0, 0, 1 + 2 * t, 1, 1}, false},
        {"plates in one y plane", touch, {0, 2, 0, 1, 2, 1}, {0.5, 2, 0.5, 3, 2, 3}, true},
        {"plates in one z plane", touch, {0, 0, 5, 1, 1, 5}, {0.5, 0.5, 5, 3, 3, 5}, true},
        {"blocks overlapping by at least t", touch, kUnit, AlongX(0.5), true},
        {"blocks overlapping by less than t", touch, kUnit, AlongX(1 - t / 2), false},
    });
}

TEST(BoxPredicates, InclusionWithMargins)
{
    // The outer box comes first here, the reverse of BoxInteriorInside, which takes the inner box
    // first.
    auto insideMargin = [](const TBox3d& a, const TBox3d& b) { return BoxInsideWithMargin(a, b, t); };
    auto within = [](const TBox3d& a, const TBox3d& b) { return BoxWithinBox(a, b, t); };
    auto closed = [](const TBox3d& a, const TBox3d& b) { return BoxWithinBoxClosed(a, b, t); };
    const TBox3d marginT{t, t, t, 1 - t, 1 - t, 1 - t};
    // Spans 0.25 to 0.75 on each axis, leaving a margin of 0.25 on all six faces, clearly more
    // than t.
    const TBox3d margin2T{2 * t, 2 * t, 2 * t, 1 - 2 * t, 1 - 2 * t, 1 - 2 * t};
    RunCases({
        {"margin of exactly t", insideMargin, kUnit, marginT, false},
        {"margin of 2t", insideMargin, kUnit, margin2T, true},
        {"the box itself", within, kUnit, kUnit, true},
        {"sticking out by less than t", within, kUnit, AlongX(t / 2), true},
        {"sticking out by exactly t", within, kUnit, AlongX(t), false},
        {"sticking out by exactly t", closed, kUnit, AlongX(t), true},
        {"sticking out by 2t", closed, kUnit, AlongX(2 * t), false},
    });

    // The margin is strict for points too: x = 0.125 lies exactly t from the face and is rejected,
    // while 0.25 and 0.75 pass.
    const struct
    {
        TPoint3d p;
        bool inside;
    } points[] = {{{0.5, 0.5, 0.5}, true}, {{t, 0.5, 0.5}, false}, {{2 * t, 0.5, 1 - 2 * t}, true}, {{0.5, 1, 0.5}, false}};
    for (const auto& c : points) {
        EXPECT_EQ(PointInsideWithMargin(kUnit, c.p, t), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

TEST(BoxPredicates, InteriorInside)
{
    auto oneWay = [](const TBox3d& a, const TBox3d& b) { return BoxInteriorInside(a, b, t, false); };
    // With the last argument true, the boxes may nest either way round, so kUnit and core pass in
    // an order that fails one way.
    auto either = [](const TBox3d& a, const TBox3d& b) { return BoxInteriorInside(a, b, t, true); };
    const TBox3d core{0.25, 0.25, 0.25, 0.75, 0.75, 0.75};
    RunCases({
        {"every face well inside", oneWay, core, kUnit, true},
        {"one face exactly t inside", oneWay, {t, 0.25, 0.25, 0.75, 0.75, 0.75}, kUnit, false},
        {"the outer box in the inner one", oneWay, kUnit, core, false},
        {"either way round", either, kUnit, core, true},
        {"neither inside the other", either, kUnit, AlongX(0.5), false},
    });
}

// Separation by more than t decides first: the first pair shares its y and z planes, yet the
// answer is true. Otherwise one pair of near planes is enough for false, and exactly t counts as
// near, as with z = 0.875 against z = 1.
TEST(BoxPredicates, WithoutCommonPlane)
{
    auto noPlane = [](const TBox3d& a, const TBox3d& b) { return BoxesWithoutCommonPlane(a, b, t); };
    RunCases({
        {"apart by more than t", noPlane, kUnit, {1 + 2 * t, 0, 0, 2, 1, 1}, true},
        {"crossing with every plane apart", noPlane, kUnit, {0.5, 0.25, 0.25, 2, 0.75, 0.75}, true},
        {"a face plane of b within t of one of a", noPlane, kUnit, {0.5, 0.25, 1 - t, 2, 0.75, 3}, false},
        {"close but not separated, planes near", noPlane, kUnit, AlongX(1 + t / 2), false},
        {"the same box", noPlane, kUnit, kUnit, false},
    });
}
