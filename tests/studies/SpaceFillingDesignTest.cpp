// The global map's points: axial points through the centre, points placed by energy inside the
// box, count axes rounded, the energy's infinite places, refusals, and the same map twice.
#include "studies/SpaceFillingDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using TPoint = TSpaceFillingDesign::TPoint;

struct TAxis
{
    double lower, upper;
    bool integer = false;
};

// The dimension has to be set before the bounds, because bounds for an axis the design does not
// have are ignored.
TSpaceFillingDesign MakeDesign(bool axial, const std::vector<TAxis>& axes)
{
    TSpaceFillingDesign design;
    design.Init(axial);
    design.SetDimension(int32_t(axes.size()));
    for (size_t j = 0; j < axes.size(); ++j) {
        design.SetBounds(int32_t(j), axes[j].lower, axes[j].upper);
        design.SetInteger(int32_t(j), axes[j].integer);
    }
    return design;
}

std::vector<TPoint> Points(const TSpaceFillingDesign& design, int32_t d)
{
    std::vector<TPoint> points;
    for (int32_t i = 0; i < design.GetCount(); ++i) {
        TPoint p;
        for (int32_t j = 0; j < d; ++j)
            p.push_back(design.GetValue(i, j));
        points.push_back(p);
    }
    return points;
}

TEST(SpaceFillingDesign, TwoAxesGiveFourAxialPointsThenSixInsideTheBox)
{
    // Each axis gives two axial points, its lower and upper bound with the other axis at its
    // centre: 5 for the first axis and 0 for the second. Ten asked minus these four leaves six to
    // place.
    TSpaceFillingDesign design = MakeDesign(true, {{0, 10}, {-1, 1}});
    ASSERT_TRUE(design.Generate(10));
    const std::vector<TPoint> points = Points(design, 2);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points[0], (TPoint{0, 0}));
    EXPECT_EQ(points[1], (TPoint{10, 0}));
    EXPECT_EQ(points[2], (TPoint{5, -1}));
    EXPECT_EQ(points[3], (TPoint{5, 1}));
    for (size_t i = 4; i < points.size(); ++i) {
        EXPECT_GE(points[i][0], 0.0);
        EXPECT_LE(points[i][0], 10.0);
        EXPECT_GE(points[i][1], -1.0);
        EXPECT_LE(points[i][1], 1.0);
        // Only the placed points are compared with each other. The energy is infinite at a point
        // already placed, so none can be chosen twice.
        for (size_t k = 4; k < i; ++k) {
            EXPECT_NE(points[i], points[k]) << i << " " << k;
        }
    }
    // The two seeds and the six placed points repel; the axial points do not.
    EXPECT_EQ(design.GetPlacedUnitPoints().size(), 8u);
}

TEST(SpaceFillingDesign, AxialPointsAloneWhenTheyAreEnough)
{
    TSpaceFillingDesign design = MakeDesign(true, {{0, 1}, {0, 2}, {0, 4}});
    // Three axes would give six axial points. Five are asked for, so the last one, (0.5, 1, 4), is
    // left out and nothing is placed by energy.
    ASSERT_TRUE(design.Generate(5));
    const std::vector<TPoint> points = Points(design, 3);
    EXPECT_EQ(points, (std::vector<TPoint>{{0, 1, 2}, {1, 1, 2}, {0.5, 0, 2}, {0.5, 2, 2}, {0.5, 1, 0}}));
    EXPECT_EQ(design.GetPlacedUnitPoints().size(), 2u); // only the seeds
}

TEST(SpaceFillingDesign, CountAxesGiveWholeNumbers)
{
    TSpaceFillingDesign design = MakeDesign(true, {{2, 7, true}, {0, 1}});
    ASSERT_TRUE(design.Generate(12));
    const std::vector<TPoint> points = Points(design, 2);
    // The bounds are whole numbers, so rounding leaves the first axis's own axial points as they
    // are. Its centre appears only in the second axis's points.
    EXPECT_EQ(points[0], (TPoint{2, 0.5}));
    EXPECT_EQ(points[1], (TPoint{7, 0.5}));
    EXPECT_EQ(points[2][0], 5.0); // the centre 4.5 rounds up
    for (const TPoint& p : points) {
        EXPECT_EQ(p[0], std::floor(p[0]));
        EXPECT_GE(p[0], 2.0);
        EXPECT_LE(p[0], 7.0);
    }
}

TEST(SpaceFillingDesign, EnergyOfOneAxisIsFiniteInsideButOnSeedsAndFaces)
{
    TSpaceFillingDesign design = MakeDesign(false, {{0, 1}});
    ASSERT_TRUE(design.Generate(1));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isfinite(design.Energy({0.5})));
    EXPECT_TRUE(std::isfinite(design.Energy({0.1})));
    // 0.25 and 0.75 are the two seeds on a single axis. The energy is also infinite on the faces 0
    // and 1, which keeps points off the bounds.
    EXPECT_EQ(design.Energy({0.25}), inf);
    EXPECT_EQ(design.Energy({0.75}), inf);
    EXPECT_EQ(design.Energy({0.0}), inf);
    EXPECT_EQ(design.Energy({1.0}), inf);
    const double placed = design.GetPlacedUnitPoints().back()[0];
    EXPECT_EQ(design.Energy({placed}), inf);
}

TEST(SpaceFillingDesign, EnergyFollowsItsTerms)
{
    // Two axes: d² over the summed distances, the axis terms against every placed point, the
    // four faces and the one pair of coordinates.
    TSpaceFillingDesign design = MakeDesign(false, {{0, 1}, {0, 1}});
    ASSERT_TRUE(design.Generate(3));
    // Neither coordinate is on a face and the two differ, so every term below stays finite.
    const TPoint u{0.4, 0.9};
    double s = 0, t = 0;
    // The list holds the two seeds as well as the three points, and all five enter both sums.
    for (const TPoint& p : design.GetPlacedUnitPoints()) {
        s += std::hypot(p[0] - u[0], p[1] - u[1]);
        t += 1 / std::pow(p[0] - u[0], 2) + 1 / std::pow(p[1] - u[1], 2);
    }
    // Each face counts with twice its distance: 0.4 gives 0.8 and 1.2, 0.9 gives 1.8 and 0.2. The
    // nearest face dominates, with 1 / 0.04 = 25.
    const double b = 1 / std::pow(0.8, 2) + 1 / std::pow(1.2, 2) + 1 / std::pow(1.8, 2) + 1 / std::pow(0.2, 2);
    // The pair term uses the difference of the coordinates, 0.9 - 0.4 = 0.5. For equal coordinates
    // it divides by zero, which gives the infinity checked last.
    const double c = 1 / std::pow(0.5, 2);
    EXPECT_NEAR(design.Energy(u), 4 / s + t + b + c, 1e-9);
    EXPECT_EQ(design.Energy({0.3, 0.3}), std::numeric_limits<double>::infinity()); // equal coordinates
}

TEST(SpaceFillingDesign, PlacementMovesInwardFromAPlacedFacePoint)
{
    TSpaceFillingDesign design = MakeDesign(false, {{0, 1}, {0, 1}});
    design.Generate(3);
    TPoint x;
    design.PlacePoint(x);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_GT(x[0], 0.0);
    EXPECT_LT(x[0], 1.0);
    EXPECT_GT(x[1], 0.0);
    EXPECT_LT(x[1], 1.0);
    // PlacePoint only returns the point. Had it also added it to the placed ones, the energy here
    // would be infinite.
    EXPECT_TRUE(std::isfinite(design.Energy(x)));
}

TEST(SpaceFillingDesign, RefusesWithoutBoundsOrPointsToAdd)
{
    TSpaceFillingDesign none;
    none.Init(true);
    // Without a dimension there are no axes to bound, so the call is refused and the map stays
    // empty.
    EXPECT_FALSE(none.Generate(4));
    EXPECT_EQ(none.GetCount(), 0);

    TSpaceFillingDesign design = MakeDesign(false, {{0, 1}});
    ASSERT_TRUE(design.Generate(3));
    EXPECT_EQ(design.GetCount(), 3);
    // Five points are placed now (two seeds and three): asking for five or fewer adds none.
    EXPECT_FALSE(design.Generate(5));
    // A refused call also clears the map of the call before it.
    EXPECT_EQ(design.GetCount(), 0);
    EXPECT_TRUE(design.Generate(6));
    // Six asked minus the five already placed leaves one new point, and the map holds only that
    // one.
    EXPECT_EQ(design.GetCount(), 1);

    TSpaceFillingDesign outside = MakeDesign(false, {{0, 1}});
    outside.SetBounds(1, 5, 6); // an axis the design does not have
    outside.SetBounds(-1, 5, 6);
    ASSERT_TRUE(outside.Generate(1));
    // Had either stray call reached axis 0, the value would lie between 5 and 6.
    EXPECT_GE(outside.GetValue(0, 0), 0.0);
    EXPECT_LE(outside.GetValue(0, 0), 1.0);
}

TEST(SpaceFillingDesign, TheSameInputsGiveTheSameMap)
{
    const std::vector<TAxis> axes{{0, 10}, {1, 2}, {0, 5, true}};
    TSpaceFillingDesign first = MakeDesign(true, axes);
    TSpaceFillingDesign second = MakeDesign(true, axes);
    ASSERT_TRUE(first.Generate(15));
    ASSERT_TRUE(second.Generate(15));
    EXPECT_EQ(Points(first, 3), Points(second, 3));
    // Init starts the random sequence again.
    TSpaceFillingDesign again = MakeDesign(true, axes);
    again.Generate(15);
    // Init has to drop the placed points as well as restart the sequence, since every new point is
    // repelled by those before it. The dimension and the bounds are then set again, in the same
    // order as in MakeDesign.
    again.Init(true);
    again.SetDimension(3);
    for (int32_t j = 0; j < 3; ++j) {
        again.SetBounds(j, axes[size_t(j)].lower, axes[size_t(j)].upper);
        again.SetInteger(j, axes[size_t(j)].integer);
    }
    ASSERT_TRUE(again.Generate(15));
    EXPECT_EQ(Points(again, 3), Points(first, 3));
}

TEST(SpaceFillingDesign, TheRandomSequenceIsTheStandardExample)
{
    TSpaceFillingDesign design;
    design.Init(false);
    // next = next * 1103515245 + 12345 from 1; r = next / 65536 % 32768: 16838, 5758, 10113.
    EXPECT_EQ(design.NextUnitRandom(), 16838 / 32767.0);
    EXPECT_EQ(design.NextUnitRandom(), 5758 / 32767.0);
    EXPECT_EQ(design.NextUnitRandom(), 10113 / 32767.0);
}

} // namespace
