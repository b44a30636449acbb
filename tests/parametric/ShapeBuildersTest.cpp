// The shape builders: the parts each makes (names, shapes, counts), the region they fill checked
// on sampled points (every point of the solid in exactly one part, none in the hole), their
// volume against the closed form, the cutout's slabs, the hollow cylinder's plates and the power
// shared out over the parts.
#include "parametric/ShapeBuilders.h"

#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

// Named: the unity batches put this file beside others with helpers of the same names.
namespace shape_builders_test {

// Checks the builders that fill a group with simple parts approximating round or inclined solids.
// The main tests build into a group, count the shapes among its direct children, compare the
// summed volume with a closed form, and sample points to see how many parts hold each one. Volume
// and sampling complement each other: an overlap and a gap of equal size cancel in the sum but not
// in the samples. The polygon helpers give an independent description of the expected region.
// Separate tests cover list indices, the cutout slabs, thin cylinder plates, the inclined block's
// steps and the sharing of power.
constexpr double kPi = std::numbers::pi;

// Tally by shape; plain boxes and boxes that may be empty share one counter.
struct TCount
{
    int prisms = 0;
    int boxes = 0;
    int rects = 0;
    int baffles = 0;
};

// Looks at direct children only, and each must be a component. Shapes outside the four counters
// are passed over, so a test that needs the full number of parts checks the child count as well.
TCount CountShapes(const CGroupObj& group)
{
    TCount n;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        switch (group.GetChildAt(i)->AsCompObj()->GetShapeIndex()) {
        case kShapePrism: ++n.prisms; break;
        case kShapeBox: case kShapeBoxOrEmpty: ++n.boxes; break;
        case kShapeRect: ++n.rects; break;
        case kShapeBaffle: ++n.baffles; break;
        default: break;
        }
    return n;
}

// Adds the parts' own volumes without regard to position, so overlapping parts count twice.
double Volume(const CGroupObj& group)
{
    double v = 0;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        v += group.GetChildAt(i)->AsCompObj()->GetShape()->GetVolume();
    return v;
}

// Whether the part holds the point (in the group's frame), its boundary included within eps.
bool Holds(const CCompObj& part, const TPoint3d& point, double eps)
{
    // In its own frame a part spans 0 to its size on each axis, whatever its place or rotation in
    // the group, so the range test below works for turned and mirrored prisms too.
    const TPoint3d l = part.GetFrame().ParentToLocal(point);
    const TPoint3d s = part.GetSize();
    for (int axis = 0; axis < 3; ++axis)
        if (l[axis] < -eps || l[axis] > s[axis] + eps)
            return false;
    // The prism's triangle (0, 0), (0, z), (y, z) of its y-z plane.
    return part.GetShapeIndex() != kShapePrism || l.y * s.z <= l.z * s.y + eps * (s.y + s.z);
}

// The tolerance is 0, so a point on a face shared by two parts would count twice. Samples must
// therefore stay off the faces.
int PartsHolding(const CGroupObj& group, const TPoint3d& point)
{
    int n = 0;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        n += Holds(*group.GetChildAt(i)->AsCompObj(), point, 0) ? 1 : 0;
    return n;
}

// Whether the point lies inside the s-gon with the vertices (a cos(k 2pi/s), b sin(k 2pi/s)).
bool InPolygon(double a, double b, int s, double x, double y)
{
    // The vertices run counterclockwise, so an inside point lies to the left of each edge and the
    // cross product is not negative; a point on an edge counts as inside. With a = b = 1 and s =
    // 4, the point (1, 1) against the edge from (1, 0) to (0, 1) gives -1 * 1 - 1 * 0 = -1, which
    // is outside.
    for (int k = 0; k < s; ++k) {
        const double f0 = 2 * kPi * k / s;
        const double f1 = 2 * kPi * (k + 1) / s;
        const double ax = a * std::cos(f0), ay = b * std::sin(f0);
        const double bx = a * std::cos(f1), by = b * std::sin(f1);
        if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0)
            return false;
    }
    return true;
}

// The polygon is s triangles from the centre, each a * b * sin(2 pi / s) / 2. For a = b = 0.05 and
// s = 8 this gives about 0.0070711.
double PolygonArea(double a, double b, int s)
{
    return s / 2.0 * a * b * std::sin(2 * kPi / s);
}

// Each sampled point of the X x Y square (centred, at mid-height) is held by as many parts as
// inside says: 1 in the solid, 0 elsewhere. Samples avoid the polygon's edges by a margin.
void ExpectFilled(const CGroupObj& group, double X, double Y, double Z, const std::function<int(double, double)>& inside)
{
    // Offset from the cells' middles so that no sample falls on a symmetry line between parts.
    const int steps = 40;
    // Only the first four mismatches are printed, since one wrong part could otherwise report
    // hundreds of the 1600 samples. One is enough to fail the test.
    int mismatches = 0;
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j) {
            // With X = 0.1 the samples run from -0.049075 to 0.048425, so no sample has its mirror
            // image among the others and none lies on x = 0.
            const double x = -X / 2 + X * (i + 0.37) / steps;
            const double y = -Y / 2 + Y * (j + 0.37) / steps;
            const int expected = inside(x, y);
            // A negative expectation means the point is too near an edge to judge, because
            // rounding could put it on either side.
            if (expected < 0)
                continue;
            const int got = PartsHolding(group, {x, y, Z / 2});
            if (got != expected && ++mismatches < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") is held by " << got << " parts, expected " << expected;
        }
}

// -1 (not sampled) within a margin of the polygon's boundary.
int Side(bool inside, bool nearEdge)
{
    // Nearness wins over the inside flag, so callers may pass whatever the polygon test said for
    // such a point.
    return nearEdge ? -1 : (inside ? 1 : 0);
}

// EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and cannot be
// used in a function that returns one.
fx::RefPtr<CModelProps> PropsWithPower(int32_t kind, double watts)
{
    fx::RefPtr<CModelProps> props(CreateModelProps(kind));
    fx::RefPtr<IDependentProp> power;
    EXPECT_TRUE(props->GetPowerProp(power));
    power->SetConstant(watts);
    return props;
}

// A part whose properties have no power adds nothing, so power lost that way shows up as a total
// that is too low.
double TotalPower(const CGroupObj& group)
{
    double total = 0;
    for (int32_t i = 0; i < group.GetChildCount(); ++i) {
        fx::RefPtr<IDependentProp> power;
        if (group.GetChildAt(i)->AsCompObj()->GetProps()->GetPowerProp(power))
            total += power->GetValue();
    }
    return total;
}

std::vector<std::string> Names(const CGroupObj& group)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        names.push_back(group.GetChildAt(i)->GetName().toStdString());
    return names;
}

// All are multiples of four, so polygon vertices fall on both axes and a quadrant holds a whole s
// / 4 segments. The s - 4 box count in the tests below relies on this.
const std::vector<int> kOfferedCounts = {8, 12, 16, 20, 24};

TEST(ShapeBuilders, SegmentCountsByListIndex)
{
    // The count is 8 + 4 * index here and 3 + 2 * index for the cutout below; an index off either
    // end of the list gives 0.
    const std::vector<std::pair<int, int>> sector = {{0, 8}, {1, 12}, {4, 24}, {5, 0}, {-1, 0}};
    for (const auto& [index, count] : sector) {
        EXPECT_EQ(SectorSegmentCount(index), count) << index;
    }
    const std::vector<std::pair<int, int>> cutout = {{0, 3}, {1, 5}, {9, 21}, {10, 0}, {-1, 0}};
    for (const auto& [index, count] : cutout) {
        EXPECT_EQ(CutoutSegmentCount(index), count) << index;
    }
}

TEST(ShapeBuilders, BlockWithHoleHasSPrismsAndSMinusFourBoxesFillingTheBlockOutsideTheHole)
{
    struct TCase { double X, Y, Z; };
    // The second block is not square, so its hole is a stretched polygon and any mix-up of the x
    // and y half-axes shows.
    for (const TCase& c : {TCase{0.1, 0.1, 0.1}, TCase{0.2, 0.08, 0.05}}) {
        for (int s : kOfferedCounts) {
            SCOPED_TRACE(std::to_string(s) + " segments, X " + std::to_string(c.X));
            CGroupObj group;
            fx::RefPtr<CModelProps> props(CreateModelProps(kKindSBL));
            BuildBlockWithHole(group, c.X, c.Y, c.Z, props.Get(), s, kAllQuadrants);
            const TCount n = CountShapes(group);
            EXPECT_EQ(n.prisms, s);
            EXPECT_EQ(n.boxes, s - 4);
            // For the 0.1 cube with 8 segments: 0.001 - 0.0070711 * 0.1, about 0.00029289.
            EXPECT_NEAR(Volume(group), c.X * c.Y * c.Z - PolygonArea(c.X / 2, c.Y / 2, s) * c.Z, 1e-12);
            const double a = c.X / 2, b = c.Y / 2;
            ExpectFilled(group, c.X, c.Y, c.Z, [&](double x, double y) {
                // A ring of one percent on both sides of the hole's outline is left out, as the
                // prisms' slanted faces lie there.
                const bool nearEdge = InPolygon(a * 1.01, b * 1.01, s, x, y) && !InPolygon(a * 0.99, b * 0.99, s, x, y);
                return Side(!InPolygon(a, b, s, x, y), nearEdge);
            });
        }
    }
}

TEST(ShapeBuilders, BlockSegmentsAreNamedInTheOrderMetWithTheirBoxes)
{
    CGroupObj group;
    // Null properties are accepted: the parts are still made and named.
    BuildBlockWithHole(group, 0.1, 0.1, 0.1, nullptr, 8, kAllQuadrants);
    // Upper then its mirror, walking from +x; the boxes at the hole's y extremes have no height.
    EXPECT_EQ(Names(group), (std::vector<std::string>{"Segment-01", "Segment-01b", "Segment-02", "Segment-02b",
                                                      "Segment-03", "Segment-04", "Segment-05", "Segment-06",
                                                      "Segment-07", "Segment-07b", "Segment-08", "Segment-08b"}));
    struct TCase { TQuadrants quadrants; int segments; int prisms; int boxes; };
    // A quadrant gives s / 4 prisms and one box fewer, as the segment next to the hole's y extreme
    // has none. With 24 segments that is 6 and 5; two quadrants at 12 segments give 2 * 3 prisms
    // and 2 * 2 boxes.
    const std::vector<TCase> cases = {
        {{true, false, false, false}, 8, 2, 1},
        {{true, false, false, false}, 24, 6, 5},
        {{false, true, true, false}, 12, 6, 4},
    };
    for (const TCase& c : cases) {
        // The group is reused, so each build must replace the parts of the one before; otherwise
        // the counts would add up. The name check below cuts to ten characters to drop the b that
        // marks a segment's box.
        BuildBlockWithHole(group, 0.1, 0.1, 0.1, nullptr, c.segments, c.quadrants);
        const TCount n = CountShapes(group);
        EXPECT_EQ(n.prisms, c.prisms) << c.segments;
        EXPECT_EQ(n.boxes, c.boxes) << c.segments;
        // Numbered 1 .. count of segments made, without gaps.
        EXPECT_EQ(group.GetChildAt(group.GetChildCount() - 1)->GetName().left(10),
                  QString::asprintf("Segment-%02d", c.prisms));
    }
}

TEST(ShapeBuilders, SolidSectorFillsThePolygonWithSPrismsAndSMinusFourBoxes)
{
    for (int s : kOfferedCounts) {
        SCOPED_TRACE(s);
        CGroupObj group;
        const double X = 0.1, Y = 0.06, Z = 0.02;
        // With the hollow flag false the interior diameter of 0.02 must have no effect, which the
        // volume of the full polygon confirms.
        BuildCylinderSector(group, X, Y, Z, nullptr, s, kAllQuadrants, false, 0.02);
        const TCount n = CountShapes(group);
        EXPECT_EQ(n.prisms, s);
        EXPECT_EQ(n.boxes, s - 4);
        EXPECT_NEAR(Volume(group), PolygonArea(X / 2, Y / 2, s) * Z, 1e-12);
        ExpectFilled(group, X, Y, Z, [&](double x, double y) {
            const bool nearEdge =
                InPolygon(X / 2 * 1.01, Y / 2 * 1.01, s, x, y) && !InPolygon(X / 2 * 0.99, Y / 2 * 0.99, s, x, y);
            return Side(InPolygon(X / 2, Y / 2, s, x, y), nearEdge);
        });
    }
    CGroupObj one;
    // One quadrant of eight segments: 8 / 4 = 2 prisms and 1 box.
    BuildCylinderSector(one, 0.1, 0.1, 0.1, nullptr, 8, {false, false, true, false}, false, 0);
    EXPECT_EQ(CountShapes(one).prisms, 2);
    EXPECT_EQ(CountShapes(one).boxes, 1);
}

TEST(ShapeBuilders, HollowSectorLeavesTheRoundInteriorOutAndNamesItsCornersFirst)
{
    struct TCase { int s; double D; double built; };
    // 0.0707 is within 1 mm of 2 x 0.05 sin 45 deg and snaps to it; 0.05 is kept.
    const std::vector<TCase> cases = {{8, 0.05, 0.05}, {8, 0.0705, 2 * 0.05 * std::sin(kPi / 4)}, {12, 0.04, 0.04},
                                      {24, 0.06, 0.06}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + " segments, D " + std::to_string(c.D));
        CGroupObj group;
        const double X = 0.1, Z = 0.02;
        BuildCylinderSector(group, X, X, Z, nullptr, c.s, kAllQuadrants, true, c.D);
        const double q = c.built;
        // The interior left out is itself a polygon with the same number of segments, so the
        // expected volume is the difference of two polygon prisms.
        EXPECT_NEAR(Volume(group), (PolygonArea(X / 2, X / 2, c.s) - PolygonArea(q / 2, q / 2, c.s)) * Z, 1e-12);
        ExpectFilled(group, X, X, Z, [&](double x, double y) {
            const double r = X / 2, g = q / 2;
            const bool outer = InPolygon(r, r, c.s, x, y);
            const bool inner = InPolygon(g, g, c.s, x, y);
            // The inner outline gets a margin of two percent instead of one.
            const bool nearEdge = (InPolygon(r * 1.01, r * 1.01, c.s, x, y) && !InPolygon(r * .99, r * .99, c.s, x, y)) ||
                                  (InPolygon(g * 1.02, g * 1.02, c.s, x, y) && !InPolygon(g * .98, g * .98, c.s, x, y));
            return Side(outer && !inner, nearEdge);
        });
        // The interior's corners come first: the first part is a piece of the q x q square.
        ASSERT_GT(group.GetChildCount(), 0);
        // If the corners were not made first, child 0 would be a piece of the outer ring and reach
        // beyond q / 2 in x or y.
        TBox3d first;
        group.GetChildAt(0)->GetBox(first, group.GetChildAt(0)->GetFrame());
        EXPECT_LE(first.Max(0), q / 2 + 1e-12);
        EXPECT_LE(first.Max(1), q / 2 + 1e-12);
    }
    CGroupObj solid;
    BuildCylinderSector(solid, 0.1, 0.1, 0.1, nullptr, 8, kAllQuadrants, true, 1e-14);
    EXPECT_NEAR(Volume(solid), PolygonArea(0.05, 0.05, 8) * 0.1, 1e-12) << "an interior of 0 is built solid";
}

TEST(ShapeBuilders, SectorInteriorLimit)
{
    // The limit is the smaller diameter times sin(2 pi / s): 0.1 * sin 45 deg = 0.070711 for 8
    // segments and 0.1 * sin 30 deg = 0.05 for 12. Doubling only Y changes nothing.
    EXPECT_NEAR(SectorInteriorLimit(0.1, 0.1, 8), 2 * 0.05 * std::sin(kPi / 4), 1e-15);
    EXPECT_NEAR(SectorInteriorLimit(0.1, 0.2, 8), 2 * 0.05 * std::sin(kPi / 4), 1e-15);
    EXPECT_NEAR(SectorInteriorLimit(0.1, 0.1, 12), 2 * 0.05 * std::sin(kPi / 6), 1e-15);
}

TEST(ShapeBuilders, CutoutSlabsCoverTheDiameterInEqualAngleSteps)
{
    CGroupObj group;
    BuildCylinderCutout(group, 0.05, 0.05, 0.1, 3);
    ASSERT_EQ(group.GetChildCount(), 3);
    // Three steps of 60 degrees put the slab borders at 0.05 * cos 0, 60, 120 and 180 deg, that is
    // 0.05, 0.025, -0.025 and -0.05. Each height is the full chord at the step's middle angle, 0.1
    // * sin of 30, 90 and 150 deg.
    const double widths[3] = {0.025, 0.05, 0.025};
    const double heights[3] = {0.1 * std::sin(kPi / 6), 0.1, 0.1 * std::sin(kPi / 6)};
    // Carries the previous slab's lower x border, so each slab must start where the last one
    // ended; together with the check after the loop this proves there is no gap or overlap along
    // x.
    double from = 0.05;
    for (int e = 0; e < 3; ++e) {
        const CCompObj* slab = group.GetChildAt(e)->AsCompObj();
        // Cutout slabs are numbered from 00, whereas the block and cylinder segments start at 01.
        EXPECT_EQ(slab->GetName(), QString::asprintf("Segment-%02d", e));
        EXPECT_EQ(slab->GetKindIndex(), kKindCUT);
        EXPECT_EQ(slab->GetShapeIndex(), kShapeBoxOrEmpty);
        TBox3d box;
        slab->GetBox(box, slab->GetFrame());
        EXPECT_NEAR(box.Max(0), from, 1e-12) << e;
        EXPECT_NEAR(box.Max(0) - box.Min(0), widths[e], 1e-12) << e;
        EXPECT_NEAR(box.Max(1) - box.Min(1), heights[e], 1e-12) << e;
        EXPECT_NEAR(box.Max(1), -box.Min(1), 1e-12) << e;
        EXPECT_NEAR(box.Max(2), 0.1, 1e-12);
        from = box.Min(0);
    }
    EXPECT_NEAR(from, -0.05, 1e-12);
    // Taller than wide: the slabs stand across y.
    BuildCylinderCutout(group, 0.02, 0.05, 0.1, 5);
    // Stepping now runs down y, so the fifth and last slab must end at the lower y extreme, -0.05.
    TBox3d last;
    group.GetChildAt(4)->GetBox(last, group.GetChildAt(4)->GetFrame());
    EXPECT_NEAR(last.Min(1), -0.05, 1e-12);
}

// The middle of the bounding box is also the middle of a flat plate, even a slanted one. The
// result lies between -pi and pi, so plates below the x axis have negative angles.
double PlateAngle(const CCompObj& plate)
{
    TBox3d box;
    plate.GetBox(box, plate.GetFrame());
    return std::atan2((box.Min(1) + box.Max(1)) / 2, (box.Min(0) + box.Max(0)) / 2);
}

// The plate's height lies on its local x, so the width is what y and z span together. An
// axis-parallel plate has one of them at 0; a slanted octagon side of 0.0414 has two legs of about
// 0.0293.
double PlateWidth(const CCompObj& plate)
{
    const TPoint3d s = plate.GetSize();
    return std::hypot(s.y, s.z);
}

TEST(ShapeBuilders, HollowCylinderPlatesFollowTheCircumscribedPolygon)
{
    const double a = 0.05;
    // The polygon is drawn around the circle, touching it at the middles of the sides, so a side
    // is 2 * 0.05 * tan 22.5 deg, about 0.0414.
    const double side = 2 * a * std::tan(kPi / 8); // of the circumscribed octagon
    const double tol = 1e-9;
    fx::RefPtr<CModelProps> plate(CreateModelProps(kKindPLT));
    struct TCase
    {
        const char* name;
        double start, end;
        // Each plate's middle angle and width.
        std::vector<std::pair<double, double>> plates;
    };
    const double clipped = std::tan(kPi / 8) * a; // from the side's middle to its end's ray at pi/8
    // An empty plate list marks the full turn, which has its own checks. The quarter turn begins
    // and ends at the middles of sides 0 and 2, so each of those is cut to half a side, about
    // 0.0207, and side 1 stays whole.
    const std::vector<TCase> cases = {
        {"full turn", 0, 2 * kPi, {}},
        {"quarter", 0, kPi / 2, {{kPi / 16, clipped}, {kPi / 4, side}, {kPi / 2 - kPi / 16, clipped}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupObj group;
        BuildHollowCylinder(group, a, a, 0.1, c.start, c.end, plate.Get(), 0.002, 8);
        if (c.plates.empty()) {
            ASSERT_EQ(group.GetChildCount(), 8);
            // Sides 0, 2, 4 and 6 are parallel to an axis and become rectangles; the four slanted
            // sides between them become baffles.
            EXPECT_EQ(CountShapes(group).rects, 4);
            EXPECT_EQ(CountShapes(group).baffles, 4);
            // Side 0 is centred on the x axis instead of starting there, which is why an arc from
            // 0 cuts it in half.
            EXPECT_NEAR(PlateAngle(*group.GetChildAt(0)->AsCompObj()), 0, tol);
            for (int32_t i = 0; i < 8; ++i) {
                EXPECT_NEAR(PlateWidth(*group.GetChildAt(i)->AsCompObj()), side, tol) << i;
            }
            continue;
        }
        ASSERT_EQ(group.GetChildCount(), static_cast<int32_t>(c.plates.size()));
        for (size_t i = 0; i < c.plates.size(); ++i) {
            const CCompObj& p = *group.GetChildAt(static_cast<int32_t>(i))->AsCompObj();
            EXPECT_EQ(p.GetName(), QString::asprintf("Segment-%02d", static_cast<int>(i) + 1));
            EXPECT_NEAR(PlateWidth(p), c.plates[i].second, tol) << i;
        }
    }
    // Every plate carries the wall thickness; the dialog's own properties keep theirs.
    CGroupObj group;
    BuildHollowCylinder(group, a, a, 0.1, 0, 2 * kPi, plate.Get(), 0.002, 8);
    fx::RefPtr<IScalarPropConst> t;
    ASSERT_TRUE(group.GetChildAt(3)->AsCompObj()->GetProps()->GetThicknessPropConst(t));
    EXPECT_DOUBLE_EQ(t->GetValue(), 0.002);
    // Each plate needs its own property object, since the wall thickness is written into it.
    EXPECT_NE(group.GetChildAt(3)->AsCompObj()->GetProps(), plate.Get());
    // The plates stand on the polygon: each end lies on it, over the full height.
    for (int32_t i = 0; i < group.GetChildCount(); ++i) {
        TBox3d box;
        const CCompObj& p = *group.GetChildAt(i)->AsCompObj();
        p.GetBox(box, p.GetFrame());
        EXPECT_NEAR(box.Min(2), 0, tol);
        EXPECT_NEAR(box.Max(2), 0.1, tol);
        // A side parallel to an axis lies at distance a, and a slanted one has corners such as
        // (0.05, 0.0207) and (0.0207, 0.05). In both cases the largest absolute coordinate is a.
        const double far = std::max({std::fabs(box.Min(0)), std::fabs(box.Max(0)), std::fabs(box.Min(1)),
                                     std::fabs(box.Max(1))});
        EXPECT_NEAR(far, a, tol) << "the octagon's sides touch the circle at their middles";
    }
}

TEST(ShapeBuilders, HollowCylinderArcsWrapAndDropTinyPieces)
{
    fx::RefPtr<CModelProps> plate(CreateModelProps(kKindPLT));
    CGroupObj group;
    // Through 0: side 0 whole, side 1 clipped at 0.5, side 7 clipped at 5.5; nothing opposite.
    BuildHollowCylinder(group, 0.05, 0.05, 0.1, 5.5, 0.5, plate.Get(), 0.001, 8);
    ASSERT_EQ(group.GetChildCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        // A cosine above 0.7 keeps the middles within about 45 degrees of the x axis, so plates
        // built along the long way round, from 0.5 to 5.5, would fail.
        EXPECT_GT(std::cos(PlateAngle(*group.GetChildAt(i)->AsCompObj())), 0.7) << "kept near the angle 0";
    }
    // An arc ending half a degree into side 1 drops that piece.
    const double dt = kPi / 4;
    // The arc runs from 0 to 23 degrees. Side 0 covers it up to 22.5 and is kept, while the half
    // degree left of side 1 makes no plate.
    BuildHollowCylinder(group, 0.05, 0.05, 0.1, 0, dt / 2 + 0.5 * kPi / 180, plate.Get(), 0.001, 8);
    EXPECT_EQ(group.GetChildCount(), 1);
}

TEST(ShapeBuilders, InclinedBlockStepsAndTheirVolume)
{
    const double deg = kPi / 180;
    struct TCase
    {
        const char* name;
        double d, h, w, alpha;
        int endForm;
        int prisms, boxes;
        bool closedForm;
    };
    // The length in y over which the slope rises by one thickness, 0.02 / tan 30 deg, about
    // 0.0346. It is the length of one step.
    const double s30 = 0.02 / std::tan(30 * deg);
    // A step is two prisms, and a last step cut short adds a box. A height of 0.1 is 2.89 steps,
    // giving 3 * 2 prisms and 1 box, while exactly three steps need no box. The steep block has
    // 17.3 steps: 2 * 17 + 2 prisms plus one for its single wedge. At angle 0 one box is enough.
    const std::vector<TCase> cases = {
        {"cut short", 0.02, 0.1, 0.05, 30 * deg, 0, 6, 1, true},
        {"stretched", 0.02, 3 * s30, 0.05, 30 * deg, 0, 6, 0, false},
        {"both wedges", 0.02, 0.1, 0.05, 30 * deg, 3, 8, 1, true},
        {"flat", 0.02, 0.1, 0.05, 0, 3, 0, 1, true},
        {"steep", 0.01, 0.1, 0.1, 60 * deg, 1, 1 + 2 * 17 + 2, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupObj group;
        EXPECT_TRUE(BuildInclinedBlock(group, c.d, c.h, c.w, c.h * std::tan(c.alpha), c.alpha, nullptr, c.endForm));
        const TCount n = CountShapes(group);
        EXPECT_EQ(n.prisms, c.prisms);
        EXPECT_EQ(n.boxes, c.boxes);
        for (int32_t i = 0; i < group.GetChildCount(); ++i) {
            EXPECT_EQ(group.GetChildAt(i)->GetName(), QString::asprintf("Segment-%02d", i + 1));
        }
        const double s = c.alpha == 0 ? 0 : c.d / std::tan(c.alpha);
        // The two low bits of the end form each add one wedge, so 3 means two wedges. A flat block
        // has none, even with both bits set.
        const int wedges = c.alpha == 0 ? 0 : (c.endForm & 1) + ((c.endForm >> 1) & 1);
        if (c.closedForm) {
            // The slab has width w, length h and thickness d measured along z, so its volume does
            // not depend on the angle. A wedge adds half of w * s * d: with both at 30 degrees,
            // 0.0001 + 0.000034641.
            EXPECT_NEAR(Volume(group), c.w * c.h * c.d + wedges * c.w * s * c.d / 2, 1e-12);
        }
        // Sampled inside the slab (away from its faces): held by one part.
        for (double fy : {0.13, 0.41, 0.77, 0.96})
            for (double fz : {0.2, 0.5, 0.8}) {
                const double y = fy * c.h;
                // The slab's lower face rises as y * tan(alpha), and fz picks a place within the
                // thickness above it. Adding a whole thickness in the second check lands just
                // above the top face.
                const double z = y * std::tan(c.alpha) + fz * c.d;
                EXPECT_EQ(PartsHolding(group, {c.w / 2, y, z}), 1) << y << " " << z;
                EXPECT_EQ(PartsHolding(group, {c.w / 2, y, z + c.d}), 0) << "above the slab " << y;
            }
    }
    // The cut-short step's box lies from the overhang up to the step's top.
    CGroupObj group;
    BuildInclinedBlock(group, 0.02, 0.1, 0.05, 0.1 * std::tan(30 * deg), 30 * deg, nullptr, 0);
    ASSERT_EQ(group.GetChildCount(), 7);
    TBox3d box;
    group.GetChildAt(6)->GetBox(box, group.GetChildAt(6)->GetFrame());
    // The overhang is 0.1 * tan 30 deg, about 0.057735, and the third step's top is 3 * 0.02 =
    // 0.06, so the box is only about 0.0023 thick.
    EXPECT_NEAR(box.Min(2), 0.057735026918962, 1e-12);
    EXPECT_NEAR(box.Max(2), 0.06, 1e-12);
}

TEST(ShapeBuilders, TooLongAnInclinedBlockIsNotBuilt)
{
    CGroupObj group;
    // Fills the group first, so that the check at the end shows a refused build clearing older
    // parts and not just adding none.
    BuildInclinedBlock(group, 0.02, 0.1, 0.05, 0.0577, kPi / 6, nullptr, 0);
    ASSERT_GT(group.GetChildCount(), 0);
    // One step is 0.001 / tan 0.1, about 0.00997, so a length of 0.3 needs some 30 steps. An angle
    // of 0 has no steps and is never too long.
    EXPECT_TRUE(InclinedBlockTooLong(0.001, 0.3, 0.1));
    EXPECT_FALSE(InclinedBlockTooLong(0.001, 0.3, 0));
    EXPECT_FALSE(BuildInclinedBlock(group, 0.001, 0.3, 0.05, 0.3 * std::tan(0.1), 0.1, nullptr, 0));
    EXPECT_EQ(group.GetChildCount(), 0);
}

TEST(ShapeBuilders, PowerIsSharedOverTheParts)
{
    struct TCase
    {
        const char* name;
        int32_t kind;
        std::function<void(CGroupObj&, const CModelProps*)> build;
        bool byArea;
    };
    // The dimensions are chosen so that parts differ in size, such as an elliptic cylinder with an
    // arc cut at both ends; an equal split per part would not pass. Plates share by surface area,
    // the solids by volume.
    const std::vector<TCase> cases = {
        {"block with a hole", kKindSBL,
         [](CGroupObj& g, const CModelProps* p) { BuildBlockWithHole(g, 0.1, 0.1, 0.1, p, 12, kAllQuadrants); }, false},
        {"hollow sector", kKindSBL,
         [](CGroupObj& g, const CModelProps* p) {
             BuildCylinderSector(g, 0.1, 0.1, 0.1, p, 16, kAllQuadrants, true, 0.03);
         },
         false},
        {"inclined block", kKindSBL,
         [](CGroupObj& g, const CModelProps* p) { BuildInclinedBlock(g, 0.02, 0.1, 0.05, 0.0577, kPi / 6, p, 3); },
         false},
        {"hollow cylinder", kKindPLT,
         [](CGroupObj& g, const CModelProps* p) { BuildHollowCylinder(g, 0.05, 0.03, 0.1, 0.3, 4, p, 0.001, 12); },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fx::RefPtr<CModelProps> props = PropsWithPower(c.kind, 10);
        CGroupObj group;
        c.build(group, props.Get());
        // The sum alone would also hold for a wrong split, hence the check of a single part's
        // share below.
        EXPECT_NEAR(TotalPower(group), 10, 1e-9);
        // In proportion to the measure: the first part's share.
        double total = 0;
        // The total measure is recomputed from the finished parts, so the expected share does not
        // rely on any sum kept by the builder.
        for (int32_t i = 0; i < group.GetChildCount(); ++i) {
            const CCompGeom* shape = group.GetChildAt(i)->AsCompObj()->GetShape();
            total += c.byArea ? shape->GetSurfaceArea() : shape->GetVolume();
        }
        const CCompObj* first = group.GetChildAt(0)->AsCompObj();
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(first->GetProps()->GetPowerProp(power));
        const double measure = c.byArea ? first->GetShape()->GetSurfaceArea() : first->GetShape()->GetVolume();
        EXPECT_NEAR(power->GetValue(), 10 * measure / total, 1e-9);
    }
}

} // namespace shape_builders_test
