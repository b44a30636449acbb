/*
 * Checks points, rectangles, boxes, a 3x3 matrix and free functions for rotation, ray tests and
 * rounding against small cases worked out by hand. Results that are exact in binary are compared
 * with ==, while those that pass through roots, trigonometry or division get a tolerance. Rotate
 * is a separate implementation, so a composed rotation can be judged by where it sends vectors.
 * The tests share no mutable state and can run in any order.
 */
#include "foundation/BoxGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

// Rodrigues' rotation of v by angle about a unit axis.
TPoint3d Rotate(const TPoint3d& v, double angle, const TPoint3d& axis)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // The axis must already have unit length, as it is not normalised here. The turn is
    // right-handed: x about z by a quarter gives c = 0 and s = 1, leaving the cross product z × x
    // = y.
    return v * c + CrossProduct(axis, v) * s + axis * (DotProduct(axis, v) * (1 - c));
}

// Compares by coordinate with an absolute tolerance, so a failure shows which coordinate is off.
void ExpectNear(const TPoint3d& actual, const TPoint3d& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Point2d, ClampMidpointAndEquality)
{
    const TPoint2d lo{0, 0}, hi{10, 5};
    EXPECT_EQ(TPoint2d::Clamp({-1, 7}, lo, hi), (TPoint2d{0, 5}));
    EXPECT_EQ(TPoint2d::Clamp({3, 2}, lo, hi), (TPoint2d{3, 2}));
    EXPECT_EQ(TPoint2d::Clamp({11, -0.5}, lo, hi), (TPoint2d{10, 0}));
    EXPECT_EQ(Midpoint2d({1, 2}, {3, 6}), (TPoint2d{2, 4}));
    EXPECT_TRUE((TPoint2d{1, 2}).Equals({1, 2}));
    // Equals has no tolerance; a difference of 1e-7 is enough to fail.
    EXPECT_FALSE((TPoint2d{1, 2}).Equals({1, 2.0000001}));
}

TEST(Rect2d, NormalizeContainsAndCenter)
{
    TRect2d rect{4, 3, 0, 1};
    // Swaps the crossed edges on both axes: x from 4..0 to 0..4 and y from 3..1 to 1..3.
    rect.Normalize();
    EXPECT_EQ(rect, (TRect2d{0, 1, 4, 3}));
    EXPECT_EQ(rect.GetSize(), (TPoint2d{4, 2}));
    EXPECT_TRUE(rect.Contains({0, 1}));  // corner included
    EXPECT_TRUE(rect.Contains({4, 3}));
    EXPECT_FALSE(rect.Contains({4.5, 2}));
    // Moves the rectangle and keeps its 4 by 2 size, giving 10 ± 2 and 10 ± 1.
    rect.CenterAt({10, 10});
    EXPECT_EQ(rect, (TRect2d{8, 9, 12, 11}));
}

TEST(Point3d, ToleranceTestsIncludeTheirBoundary)
{
    const TPoint3d p{1, 2, 3};
    // The differences are exactly 0.25 in binary, so this hits the boundary itself.
    EXPECT_TRUE(p.EqualsWithin({1.25, 2, 2.75}, 0.25));
    EXPECT_FALSE(p.EqualsWithin({1.25, 2, 2.5}, 0.25));
    EXPECT_TRUE((TPoint3d{0.5, -0.5, 0}).IsSmall(0.5));
    EXPECT_FALSE((TPoint3d{0.5, -0.75, 0}).IsSmall(0.5));
    EXPECT_TRUE((TPoint3d{}).IsZero());
    EXPECT_FALSE((TPoint3d{0, 0, 1e-300}).IsZero());
    EXPECT_TRUE(Point3Equal({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(Point3Equal({1, 2, 3}, {1, 2, 3.0000001}));
}

TEST(Point3d, DominantAndMinorAxesPreferTheLowerIndexOnTies)
{
    const struct
    {
        TPoint3d v;
        int dominant;
        int minor;
    } cases[] = {
        {{1, 2, 3}, 2, 0},  {{-5, 2, 3}, 0, 1}, {{1, -4, 2}, 1, 0}, {{2, 2, 1}, 0, 2},
        {{1, 3, 3}, 1, 0},  {{3, 1, 3}, 0, 1},  {{1, 1, 1}, 0, 0},  {{0, 0, 0}, 0, 0},
        {{2, 1, 1}, 0, 1},  {{0, -0.0, 7}, 2, 0},
    };
    // Axes are ranked by absolute value, so -5 dominates 2 and 3. Negative zero ties with zero,
    // which leaves the minor axis at 0 in the last row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.DominantAxis(), c.dominant) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_EQ(c.v.MinorAxis(), c.minor) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

TEST(Point3d, NormalizeAnswersTheOldLength)
{
    TPoint3d v{3, 0, 4};
    EXPECT_DOUBLE_EQ(v.Normalize(), 5);
    ExpectNear(v, {0.6, 0, 0.8});
    TPoint3d zero;
    // The returned length is the caller's only warning: a zero vector answers 0 and its
    // coordinates are no longer finite.
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_FALSE(std::isfinite(zero.x)); // no guard, by contract
    EXPECT_EQ(CrossProduct({1, 0, 0}, {0, 1, 0}), (TPoint3d{0, 0, 1}));
    EXPECT_EQ(ClampPoint3d({-1, 5, 0.5}, {0, 0, 0}, {1, 1, 1}), (TPoint3d{0, 1, 0.5}));
}

TEST(Box3d, EmptyInfiniteAndZeroBoxes)
{
    TBox3d box;
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.IsValid());
    box.SetZero();
    // A box shrunk to a single point is valid and not empty; emptiness is a separate state.
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box, (TBox3d{0, 0, 0, 0, 0, 0}));
    box.SetInfinite();
    // The limits are the largest finite doubles, not infinities.
    EXPECT_EQ(box, (TBox3d{-DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}));
    box.SetEmpty();
    EXPECT_TRUE(box.IsEmpty());
}

TEST(Box3d, IncludeAnswersWhetherSomethingChanged)
{
    const TBox3d b{0, 0, 0, 1, 2, 3};
    TBox3d box;
    EXPECT_TRUE(box.Include(b));
    EXPECT_EQ(box, b);
    EXPECT_FALSE(box.Include(b));
    EXPECT_FALSE(box.Include(TBox3d{})); // an empty box adds nothing
    EXPECT_FALSE(box.IncludePoint({1, 1, 1}));
    // Only the lower x and the upper z move, as y = 1 already lies inside.
    EXPECT_TRUE(box.IncludePoint({-1, 1, 4}));
    EXPECT_EQ(box, (TBox3d{-1, 0, 0, 1, 2, 4}));

    TBox3d fromPoint;
    // The first point put into an empty box becomes both of its corners.
    EXPECT_TRUE(fromPoint.IncludePoint({5, 6, 7}));
    EXPECT_EQ(fromPoint, (TBox3d{5, 6, 7, 5, 6, 7}));
}

TEST(Box3d, IntersectWithTouchingGivesTheCommonFace)
{
    TBox3d a{0, 0, 0, 1, 1, 1};
    // The boxes meet at x = 1, where the larger lower bound and the smaller upper bound coincide.
    // The result has no thickness but still counts as an intersection.
    EXPECT_TRUE(a.IntersectWith({1, 0.5, -1, 2, 2, 2}));
    EXPECT_EQ(a, (TBox3d{1, 0.5, 0, 1, 1, 1}));

    TBox3d b{0, 0, 0, 1, 1, 1};
    EXPECT_FALSE(b.IntersectWith({1.5, 0, 0, 2, 1, 1}));
    // A failed intersection does not keep the old box; it is left empty.
    EXPECT_TRUE(b.IsEmpty());

    TBox3d c{0, 0, 0, 4, 4, 4};
    EXPECT_TRUE(c.IntersectWith({1, 2, 3, 5, 5, 5}));
    EXPECT_EQ(c, (TBox3d{1, 2, 3, 4, 4, 4}));
}

TEST(Box3d, SpanSizeCentreAndInflation)
{
    TBox3d box = TBox3d::FromPoints({3, 0, 5}, {1, 2, -1});
    EXPECT_EQ(box, (TBox3d{1, 0, -1, 3, 2, 5}));
    EXPECT_EQ(box.GetSize(), (TPoint3d{2, 2, 6}));
    EXPECT_EQ(box.GetCenter(), (TPoint3d{2, 1, 2}));
    box.Inflate(0.5);
    EXPECT_EQ(box, (TBox3d{0.5, -0.5, -1.5, 3.5, 2.5, 5.5}));
    // Works by axis and on both sides, and a negative amount shrinks: x goes from 0.5..3.5 to
    // 1..3, z from -1.5..5.5 to -2.5..6.5.
    box.InflateBy({-0.5, 0, 1});
    EXPECT_EQ(box, (TBox3d{1, -0.5, -2.5, 3, 2.5, 6.5}));
}

TEST(Matrix3, InvertGivesTheInverseAndTheDeterminant)
{
    TMatrix3 m{{2, 0, 1, 1, 3, 2, 1, 1, 2}};
    // Invert overwrites the matrix, so the product check needs a copy. The determinant is 2(6 - 2)
    // + 1(1 - 3) = 6.
    const TMatrix3 original = m;
    EXPECT_DOUBLE_EQ(m.Invert(), 6);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += original(r, k) * m(k, c);
            EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-12) << r << c;
        }
    }
    // The second row is twice the first, so the determinant is exactly 0. Invert must report that
    // and leave the elements as they were.
    TMatrix3 singular{{1, 2, 3, 2, 4, 6, 0, 1, 1}};
    const TMatrix3 before = singular;
    EXPECT_EQ(singular.Invert(), 0);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(singular.m[i], before.m[i]);
    }
}

TEST(ComposeRotations, GivesTheSingleEquivalentRotation)
{
    const TPoint3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // An impossible start value, so an angle that was never written would show up.
    double angle = -1;
    TPoint3d axis;

    ComposeRotations(kQuarter, z, kQuarter, z * -1, angle, axis);
    // The turns cancel. The axis is not checked, because a rotation by zero has no particular one.
    EXPECT_NEAR(angle, 0, 1e-12);

    ComposeRotations(0, x, kQuarter, y, angle, axis);
    // With one angle zero the other rotation passes through unchanged, hence the exact comparison.
    EXPECT_EQ(angle, kQuarter);
    EXPECT_EQ(axis, y);
    ComposeRotations(kQuarter, x, 0, y, angle, axis);
    EXPECT_EQ(angle, kQuarter);
    EXPECT_EQ(axis, x);

    ComposeRotations(kQuarter, z, kQuarter, z, angle, axis);
    EXPECT_NEAR(angle, std::numbers::pi, 1e-12);
    ExpectNear(axis, z);

    // A quarter turn about x, then one about y: a third of a turn about (1, 1, -1).
    ComposeRotations(kQuarter, x, kQuarter, y, angle, axis);
    // The cosine of half the combined angle is cos 45° · cos 45° = 0.5, so the half angle is 60°
    // and the whole 120°.
    EXPECT_NEAR(angle, 2 * std::numbers::pi / 3, 1e-12);
    // Compares the effect on vectors, with the turn about x applied first. Swapping the order
    // would give a different rotation.
    for (const TPoint3d& v : {x, y, z, TPoint3d{0.3, -2, 1}})
        ExpectNear(Rotate(v, angle, axis), Rotate(Rotate(v, kQuarter, x), kQuarter, y));
}

TEST(RayHitsBox, CountsFacesCrossedFromOutsideAndInside)
{
    const TBox3d box{0, 0, 0, 1, 1, 1};
    const struct
    {
        const char* what;
        TPoint3d p;
        TPoint3d v;
        bool originCounts;
        bool hits;
    } cases[] = {
        {"left of the box, along +x", {-1, 0.5, 0.5}, {1, 0, 0}, false, true},
        {"left of the box, pointing away", {-1, 0.5, 0.5}, {-1, 0, 0}, false, false},
        {"inside, one face suffices", {0.5, 0.5, 0.5}, {0, 0, 1}, false, true},
        {"beside the box, parallel to it", {-1, 2, 0.5}, {1, 0, 0}, false, false},
        {"slanted through two faces", {-1, -1, 0.5}, {1, 1, 0}, false, true},
        {"slanted past the box", {-1, 0.5, 0.5}, {1, 3, 0}, false, false},
        {"on a face plane, along it", {0, 0.5, 0.5}, {0, 1, 0}, false, true},
        {"beyond the far face, origin counts", {2, 0.5, 0.5}, {-1, 0, 0}, true, true},
        {"beyond, towards it, origin does not count", {2, 0.5, 0.5}, {-1, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        // The slanted miss starts at (-1, 0.5) and rises 3 for each unit of x, so it meets x = 0
        // at y = 3.5, far above the box. The last two rows differ in originCounts alone and both
        // hit, since the faces at x = 1 and x = 0 lie ahead.
        EXPECT_EQ(RayHitsBox(c.p, c.v, box, c.originCounts), c.hits) << c.what;
    }
}

TEST(RoundToSignificant, KeepsTheRequestedDigits)
{
    const struct
    {
        double x;
        int digits;
        double expected;
    } cases[] = {
        {1234.5, 2, 1200}, {0.00123456, 3, 0.00123}, {0, 3, 0},      {-1234.5, 2, -1200},
        {1250, 2, 1300},   {-1250, 2, -1200},        {9.96, 2, 10},  {1, 1, 1},
        {123456, 6, 123456},
    };
    for (const auto& c : cases) {
        // Halves go upwards, not away from zero: 12.5 becomes 13 but -12.5 becomes -12. 9.96
        // carries into a new digit and gives 10, and zero, which has no leading digit, stays zero.
        EXPECT_DOUBLE_EQ(RoundToSignificant(c.x, c.digits), c.expected) << c.x << " " << c.digits;
    }
}
