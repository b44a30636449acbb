// Component shapes: the factory and names, sizes and their checks, areas and volumes, boxes and
// characteristic points in frames, the size parameters, and each shape's convex mesh.
#include "model/shapes/CompGeom.h"

#include "model/services/DocFacade.h"
#include "model/tree/FacetMesh.h"
#include "model/shapes/GeomFlat.h"
#include "model/shapes/GeomRound.h"
#include "model/tree/NodeFrame.h"

#include "model/tree/FrameTestSupport.h"

#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The tolerance expected when no document is active, or when the active one has no minimum object
// size.
constexpr double kNoDocumentTolerance = 1e-6;

// An active document whose project settings give the minimum object size, for one test.
class ActiveDocument
{
public:
    // The minimum size is set before the document becomes active. Passing nullopt leaves the
    // document without one.
    explicit ActiveDocument(std::optional<double> minObjectSize = 0.001)
    {
        m_doc.SetMinObjectSize(minObjectSize);
        m_previous = CDocFacade::SetActive(&m_doc);
    }
    // Puts the previous document back before m_doc is destroyed, since members are destroyed after
    // this body has run. Nested or consecutive uses therefore leave the active document as they
    // found it.
    ~ActiveDocument() { CDocFacade::SetActive(m_previous); }

private:
    CDocFacade m_doc;
    // The document that was active before, possibly none; it is not owned.
    CDocFacade* m_previous = nullptr;
};

std::unique_ptr<CCompGeom> MakeShape(int32_t index, const TPoint3d& size = {})
{
    // An unknown index gives null, which is passed on without touching the size.
    std::unique_ptr<CCompGeom> shape(CreateCompGeom(index));
    if (shape)
        shape->SetSize(size);
    return shape;
}


// Frames used to move shapes: identity, a rotation, a mirror, and x and y swapped with z negated.
std::vector<NodeFrame> SomeFrames()
{
    // The first three numbers are the translation, followed by an axis number and a sign for each
    // axis. The axes are merely swapped or negated and the offsets are exact in binary, so several
    // tests can compare mapped points for equality.
    return {NodeFrame(), MakeFrame(1, -2, 3, 1, -1, 0, 1, 2, 1), MakeFrame(0.5, 0, -4, 0, -1, 1, 1, 2, 1),
            MakeFrame(-1, 2, 0.25, 1, 1, 0, 1, 2, -1)};
}

TEST(CompGeom, FactoryMakesEveryShapeIndexWithItsClassAndName)
{
    struct Case
    {
        int32_t index;
        const char* className;
        const char* name;
        int32_t points;
    };
    const Case cases[] = {
        {0, "CGeom_Rect", "Rectangle", 4},         {1, "CGeom_Box", "Box", 8},
        {2, "CGeom_Baffle", "Baffle", 4},          {3, "CGeom_Cylinder", "Cylinder", 10},
        {4, "CGeom_Box", "Box", 8},                {5, "CGeom_Prism", "Prism", 6},
        {6, "CGeom_Tetrahedron", "Tetrahedron", 4}, {7, "CGeom_Pyramid", "Pyramid", 5},
        {8, "CGeom_Cap", "Cap", 6},                {9, "CGeom_Point", "Point", 1},
        {10, "CGeom_Disk", "Planar Disk", 5},      {11, "CGeom_IBlock", "Inclined Block", 8},
        {12, "CGeom_Arbitrary", "Arbitray Geometry", 8},
    };
    // Indices 1 and 4 share the class CGeom_Box and the name, so GetShapeIndex is what tells them
    // apart.
    for (const Case& c : cases) {
        const auto shape = MakeShape(c.index);
        ASSERT_TRUE(shape) << c.index;
        EXPECT_STREQ(shape->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CCompGeom)));
        EXPECT_EQ(shape->GetShapeIndex(), c.index);
        EXPECT_EQ(shape->GetPointCount(), c.points);
        // The factory returns an object that nobody has referenced yet, which is why a unique_ptr
        // may own it here.
        EXPECT_EQ(shape->GetRefCount(), 0);
        EXPECT_EQ(shape->GetSize(), TPoint3d());
        EXPECT_EQ(GetShapeName(c.index), QString::fromLatin1(c.name));
    }
    // Valid indices run from 0 to 12. Just outside, the factory gives null and the name is empty.
    EXPECT_EQ(CreateCompGeom(-1), nullptr);
    EXPECT_EQ(CreateCompGeom(13), nullptr);
    EXPECT_TRUE(GetShapeName(13).isEmpty());
    EXPECT_TRUE(GetShapeName(-1).isEmpty());
    // MakeShape has set a height of 0, yet the default incline of 0.04 survives: SetSize does not
    // pull the incline down to the height. The temporary owner lives until the end of the
    // statement, so the cast pointer is still valid.
    EXPECT_EQ(static_cast<CGeom_IBlock*>(MakeShape(kShapeIBlock).get())->GetIncline(), 0.04);
    EXPECT_EQ(MakeShape(kShapeArbitrary)->GetVolume(), 0.0);
}

TEST(CompGeom, TheBaseShapeHasNoExtent)
{
    CCompGeom base;
    EXPECT_EQ(base.GetShapeIndex(), -1);
    EXPECT_FALSE(base.IsPlanar());
    EXPECT_EQ(base.GetSurfaceArea(), 0.0);
    EXPECT_EQ(base.GetVolume(), 0.0);
    // The base accepts even negative sizes and then ignores them, as the next two lines show.
    EXPECT_TRUE(base.IsSizeValid({-1, -1, -1}));
    base.SetSize({1, 2, 3});
    EXPECT_EQ(base.GetSize(), TPoint3d());
    // The box starts with contents so that the check can tell an untouched box from one reset to
    // empty.
    TBox3d box = TBox3d::FromPoints({1, 1, 1}, {2, 2, 2});
    base.GetBox(box, NodeFrame());
    EXPECT_EQ(box, TBox3d::FromPoints({1, 1, 1}, {2, 2, 2}));
    TFacetMesh mesh;
    EXPECT_FALSE(base.BuildFacets(mesh, NodeFrame()));
    TCompGeomPoint record;
    EXPECT_FALSE(base.GetPoint(0, record));
    // A failed GetParam must leave the caller's value alone, hence the 7.
    double value = 7;
    EXPECT_FALSE(base.HasParam(3));
    EXPECT_FALSE(base.GetParam(3, value));
    EXPECT_EQ(value, 7);
    const fx::RefPtr<CCompGeom> copy = base.Clone();
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CCompGeom));
}

TEST(CompGeom, LengthToleranceComesFromTheActiveDocument)
{
    // Measured before, between and after the documents, so a tolerance kept from an earlier
    // document would be caught.
    EXPECT_EQ(GetLengthTolerance(), kNoDocumentTolerance);
    {
        ActiveDocument doc(std::nullopt); // no project settings
        EXPECT_EQ(GetLengthTolerance(), kNoDocumentTolerance);
    }
    {
        ActiveDocument doc(0.001);
        EXPECT_EQ(GetLengthTolerance(), 0.001);
    }
    EXPECT_EQ(GetLengthTolerance(), kNoDocumentTolerance);
}

// Sets the shape's size, and the stored volume or the thickness where the shape has one.
std::unique_ptr<CCompGeom> Shaped(int32_t index, const TPoint3d& size, double extra = -1)
{
    // The size comes first because SetIncline limits its value to the current height. A negative
    // extra leaves the shape's default: 0.04 for the inclined block, and 0 for the stored volume.
    auto shape = MakeShape(index, size);
    if (extra >= 0 && index == kShapeArbitrary)
        static_cast<CGeom_Arbitrary*>(shape.get())->SetVolume(extra);
    if (extra >= 0 && index == kShapeIBlock)
        static_cast<CGeom_IBlock*>(shape.get())->SetIncline(extra);
    return shape;
}

// The curved half of a spheroid with equatorial radius a and polar semi-axis c, in closed form.
double HalfSpheroidSurface(double a, double c)
{
    // The two branches use different functions because the eccentricity is taken from the longer
    // axis. The radii must differ: with a equal to c the eccentricity is 0 and the formula divides
    // by it. For a = 2 and c = 1, e is sqrt(0.75), about 0.866.
    if (a > c) {
        const double e = std::sqrt(1 - c * c / (a * a));
        return kPi * a * a * (1 + (1 - e * e) / e * std::atanh(e));
    }
    const double e = std::sqrt(1 - a * a / (c * c));
    return kPi * a * a * (1 + c / (a * e) * std::asin(e));
}

TEST(CompGeom, AreasAndVolumes)
{
    const double sqrt2 = std::numbers::sqrt2, sqrt3 = std::numbers::sqrt3;
    struct Case
    {
        const char* what;
        int32_t index;
        TPoint3d size;
        double extra; // stored volume or thickness, -1 for none
        double area;
        double volume;
        // Relative for expected values above 1 and absolute below, so a zero area or volume can be
        // checked as well. A tolerance of 0 demands the exact number.
        double tolerance;
    };
    // The inclined block {1, 2, 1} with thickness 0.04 rises by 0.96 over its length of 2. Its two
    // sloping faces give 2 * sqrt(4 + 0.96 * 0.96), the two ends 2 * 0.04 and the two sides 2 *
    // 0.08, together the added 0.24. The baffle {2, 3, 4} has a slope of length 5, so both sides
    // make 2 * 2 * 5 = 20. The elliptic cylinder expects the approximate perimeter pi * sqrt(2 *
    // (1 + 4)), not the exact ellipse perimeter.
    const Case cases[] = {
        {"rectangle, both sides", kShapeRect, {2, 3, 9}, -1, 12, 0, 0},
        {"box", kShapeBox, {1, 2, 3}, -1, 22, 6, 0},
        {"box of index 4", kShapeBoxOrEmpty, {1, 0, 3}, -1, 6, 0, 0},
        {"baffle, both sides", kShapeBaffle, {2, 3, 4}, -1, 20, 0, 0},
        {"prism", kShapePrism, {1, 1, 1}, -1, 3 + sqrt2, 0.5, 1e-15},
        {"tetrahedron", kShapeTetrahedron, {1, 1, 1}, -1, (3 + sqrt3) / 2, 1.0 / 6, 1e-15},
        {"tetrahedron (2, 3, 6)", kShapeTetrahedron, {2, 3, 6}, -1, (6 + 18 + 12 + std::sqrt(36.0 + 324 + 144)) / 2, 6,
         1e-14},
        {"pyramid", kShapePyramid, {1, 1, 1}, -1, 1 + (2 + 2 * sqrt2) / 2, 1.0 / 3, 1e-15},
        {"point", kShapePoint, {1, 2, 3}, -1, 0, 0, 0},
        {"inclined block, default thickness", kShapeIBlock, {1, 2, 1}, -1, 2 * std::sqrt(4 + 0.96 * 0.96) + 0.24, 0.08,
         1e-15},
        {"inclined block, full height", kShapeIBlock, {1, 2, 1}, 1, 2 * 2 + 2 * 3, 2, 1e-15},
        {"cylinder", kShapeCylinder, {2, 2, 3}, -1, 8 * kPi, 3 * kPi, 1e-14},
        {"elliptic cylinder", kShapeCylinder, {2, 4, 1}, -1, kPi * std::sqrt(10.0) + 4 * kPi, 2 * kPi, 1e-14},
        {"cap, hemisphere", kShapeCap, {2, 2, 1}, -1, 3 * kPi, 2 * kPi / 3, 1e-12},
        {"cap, oblate", kShapeCap, {4, 4, 1}, -1, HalfSpheroidSurface(2, 1) + 4 * kPi, 8 * kPi / 3, 1e-5},
        {"cap, prolate", kShapeCap, {2, 2, 3}, -1, HalfSpheroidSurface(1, 3) + kPi, kPi * 2, 1e-5},
        {"cap, flat", kShapeCap, {2, 4, 0}, -1, 2 * kPi, 0, 1e-15},
        {"cap, no width", kShapeCap, {2, 0, 3}, -1, 0, 0, 0},
        {"disk, both sides", kShapeDisk, {2, 4, 5}, -1, 4 * kPi, 0, 1e-15},
        {"arbitrary", kShapeArbitrary, {1, 2, 3}, 0.7, 22, 0.7, 0},
        {"arbitrary, nothing stored", kShapeArbitrary, {1, 2, 3}, -1, 22, 0, 0},
    };
    // The looser 1e-5 belongs to the caps whose dome is not a hemisphere, where the shape's
    // surface formula is approximate. The flat cap expects 2 * pi, the base ellipse alone: the
    // dome adds nothing once one semi-axis is 0.
    for (const Case& c : cases) {
        const auto shape = Shaped(c.index, c.size, c.extra);
        EXPECT_NEAR(shape->GetSurfaceArea(), c.area, c.tolerance * std::max(1.0, c.area)) << c.what;
        EXPECT_NEAR(shape->GetVolume(), c.volume, c.tolerance * std::max(1.0, c.volume)) << c.what;
    }
}

// The ellipsoid surface by a fine midpoint sum over its parametric surface, for semi-axes where
// no closed form exists.
double NumericEllipsoidSurface(double a, double b, double c)
{
    // 600 steps in the polar angle and twice as many around the axis, so both steps are pi / n
    // wide and the cell area factors out of the sum.
    constexpr int n = 600;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double u = (i + 0.5) * kPi / n; // polar angle
        for (int j = 0; j < 2 * n; ++j) {
            const double v = (j + 0.5) * kPi / n; // azimuth
            // Derivatives of the surface point by the two angles. The length of their cross
            // product is the area scale of the cell at its midpoint.
            const TPoint3d du{a * std::cos(u) * std::cos(v), b * std::cos(u) * std::sin(v), -c * std::sin(u)};
            const TPoint3d dv{-a * std::sin(u) * std::sin(v), b * std::sin(u) * std::cos(v), 0};
            sum += CrossProduct(du, dv).Length();
        }
    }
    return sum * (kPi / n) * (kPi / n);
}

TEST(CompGeom, EllipsoidSurfaceFollowsLegendresFormula)
{
    // Equal semi-axes must give the exact sphere value, 4 * pi * 2 * 2, without rounding from the
    // elliptic terms.
    EXPECT_EQ(EllipsoidSurfaceArea(2, 2, 2), 16 * kPi);
    EXPECT_EQ(EllipsoidSurfaceArea(1, 0, 1), 0.0);
    EXPECT_EQ(EllipsoidSurfaceArea(1e-6, 1e-6, 1e-6), 0.0); // below the degenerate limit
    // The longest semi-axis is first, last and in the middle, so a formula that relied on sorted
    // input would fail for at least one of them.
    for (const TPoint3d& axes : {TPoint3d{3, 2, 1}, TPoint3d{1, 2, 3}, TPoint3d{0.5, 4, 1.5}}) {
        const double expected = NumericEllipsoidSurface(axes.x, axes.y, axes.z);
        EXPECT_NEAR(EllipsoidSurfaceArea(axes.x, axes.y, axes.z), expected, 1e-5 * expected);
    }
    // The order of the semi-axes and their signs do not matter.
    EXPECT_EQ(EllipsoidSurfaceArea(3, 2, 1), EllipsoidSurfaceArea(1, 3, 2));
    // Exact equality holds if the signs are removed before any arithmetic.
    EXPECT_EQ(EllipsoidSurfaceArea(-3, 2, 1), EllipsoidSurfaceArea(3, 2, 1));
}

TEST(CompGeom, SizeChecks)
{
    struct Case
    {
        int32_t index;
        TPoint3d size;
        bool valid;
    };
    const double tol = 0.001;
    // The limits differ by shape. Rectangle and disk accept an extent equal to the tolerance and
    // ignore z. The baffle needs x above the tolerance, while y and z may be 0. The box that
    // accepts zero still refuses negative extents, even -1e-9. The cylinder asks for non-zero
    // extents of any sign, and the arbitrary shape takes a negative y but not a zero z.
    const Case cases[] = {
        {kShapeRect, {tol, tol, -5}, true},
        {kShapeRect, {1, tol / 2, 0}, false},
        {kShapeBox, {1, 1, 1}, true},
        {kShapeBox, {1, 0, 1}, false},
        {kShapeBox, {1, 1e-7, 1}, false},
        {kShapeBoxOrEmpty, {1, 0, 1}, true},
        {kShapeBoxOrEmpty, {1, -1e-9, 1}, false},
        {kShapeBaffle, {2 * tol, 0, 0}, true},
        {kShapeBaffle, {tol, 1, 1}, false}, // x must exceed the tolerance
        {kShapeBaffle, {1, -1, 1}, false},
        {kShapePrism, {1, 0, 0}, true},
        {kShapePrism, {1, 1, -1}, false},
        {kShapeTetrahedron, {tol, 1, 1}, false},
        {kShapePyramid, {1, 2, 3}, true},
        {kShapePoint, {-1, -1, -1}, true},
        {kShapeIBlock, {1, 2, 1}, true},
        {kShapeIBlock, {1, 2, 0.04}, true},
        {kShapeIBlock, {1, 2, 0.03}, false}, // lower than its thickness
        {kShapeCylinder, {2, 2, 3}, true},
        {kShapeCylinder, {-2, 2, 3}, true},
        {kShapeCylinder, {2, 0, 3}, false},
        {kShapeCylinder, {1e-9, 1e-9, 1e-9}, true}, // any non-zero extent
        {kShapeCap, {2 * tol, 0, 0}, true},
        {kShapeCap, {tol, 1, 1}, false},
        {kShapeDisk, {tol, tol, 0}, true},
        {kShapeDisk, {2, tol / 2, 0}, false},
        {kShapeArbitrary, {1, -1, 1}, true},
        {kShapeArbitrary, {1, 1, 0}, false},
    };
    // Without this document the tolerance would be 1e-6 and cases such as half of 0.001 would
    // pass.
    ActiveDocument doc(tol);
    for (const Case& c : cases) {
        // Starts from a size that no case uses, so a check that stored its argument would show.
        // The inclined block keeps its default thickness of 0.04, which decides its three cases.
        const auto shape = MakeShape(c.index, {5, 6, 7});
        EXPECT_EQ(shape->IsSizeValid(c.size), c.valid) << c.index << " " << c.size.x << " " << c.size.y << " " << c.size.z;
        // The check leaves the shape as it was.
        const bool planar = c.index == kShapeRect || c.index == kShapeDisk;
        // Planar shapes dropped the z of 7 when they were made, and the point dropped everything.
        const TPoint3d kept = planar ? TPoint3d{5, 6, 0} : (c.index == kShapePoint ? TPoint3d() : TPoint3d{5, 6, 7});
        EXPECT_EQ(shape->GetSize(), kept);
    }
}

TEST(CompGeom, SetSizeKeepsWhatTheShapeDoesNotTake)
{
    // Flat shapes keep z at 0 whatever is passed, and the point ignores the size altogether.
    EXPECT_EQ(MakeShape(kShapeRect, {1, 2, 3})->GetSize(), (TPoint3d{1, 2, 0}));
    EXPECT_EQ(MakeShape(kShapeDisk, {1, 2, 3})->GetSize(), (TPoint3d{1, 2, 0}));
    EXPECT_EQ(MakeShape(kShapePoint, {1, 2, 3})->GetSize(), TPoint3d());
    EXPECT_EQ(MakeShape(kShapeCap, {1, 2, 3})->GetSize(), (TPoint3d{1, 2, 3}));

    // The incline and the stored volume are set separately, so a later resize must not reset them
    // or scale them.
    auto block = Shaped(kShapeIBlock, {1, 2, 1}, 0.5);
    block->SetSize({3, 4, 5});
    EXPECT_EQ(static_cast<CGeom_IBlock*>(block.get())->GetIncline(), 0.5);
    auto arbitrary = Shaped(kShapeArbitrary, {1, 2, 3}, 0.25);
    arbitrary->SetSize({3, 4, 5});
    EXPECT_EQ(arbitrary->GetVolume(), 0.25);
}

TEST(CompGeom, InclineIsLimitedToTheHeight)
{
    auto* block = new CGeom_IBlock;
    // Owns the block; the raw pointer stays for the calls that exist only on CGeom_IBlock.
    const std::unique_ptr<CCompGeom> owner(block);
    block->SetSize({1, 2, 1});
    EXPECT_TRUE(block->IsSizeValid(block->GetSize()));
    // 5 exceeds the height of 1 and is cut to it, not refused.
    block->SetIncline(5);
    EXPECT_EQ(block->GetIncline(), 1.0);
    block->SetIncline(0.25);
    EXPECT_EQ(block->GetIncline(), 0.25);
    // The height of 0.2 is below the current incline of 0.25. The check uses the block's own
    // incline, so the answer can change after SetIncline.
    EXPECT_FALSE(block->IsSizeValid({1, 2, 0.2}));

    // The lower face climbs to height minus incline, 1 - 0.25 = 0.75, at the far y edge. The frame
    // just moves it by 10 in x.
    TPoint3d corners[4];
    block->GetCorners(MakeFrame(10, 0, 0, 0, 1, 1, 1, 2, 1), corners);
    EXPECT_EQ(corners[0], (TPoint3d{10, 0, 0}));
    EXPECT_EQ(corners[1], (TPoint3d{11, 0, 0}));
    EXPECT_EQ(corners[2], (TPoint3d{10, 2, 0.75}));
    EXPECT_EQ(corners[3], (TPoint3d{11, 2, 0.75}));
}

TEST(CompGeom, BaffleCornersAndPlaneInAFrame)
{
    CGeom_Baffle baffle;
    baffle.SetSize({2, 3, 4});
    EXPECT_FALSE(baffle.IsPlanar());
    for (const NodeFrame& f : SomeFrames()) {
        TPoint3d corners[4];
        baffle.GetCorners(f, corners);
        // The first corner is the shape's origin and the last the far end of the size, so these
        // two fix the order in which GetCorners fills the array.
        EXPECT_EQ(corners[0], f.translation);
        EXPECT_EQ(corners[3], f.LocalToParent({2, 3, 4}));
        const TPlane plane = baffle.GetPlane(f);
        // 5 is the length of the sloping edge with y = 3 and z = 4. The x extent of 2 does not
        // enter, as the cross product of both edges would give 10.
        EXPECT_EQ(plane.normal.Length(), 5.0); // not normalised
        for (const TPoint3d& c : corners) {
            // Exactly 0 is possible because the sizes and frames need no rounding.
            EXPECT_EQ(DotProduct(plane.normal, c) + plane.d, 0.0);
        }
    }
    // A baffle is planar while its height is below DBL_EPSILON; the limit itself no longer counts.
    baffle.SetSize({2, 3, DBL_EPSILON / 2});
    EXPECT_TRUE(baffle.IsPlanar());
    baffle.SetSize({2, 3, DBL_EPSILON});
    EXPECT_FALSE(baffle.IsPlanar());
}

TEST(CompGeom, Planarity)
{
    const struct
    {
        int32_t index;
        TPoint3d size;
        bool planar;
    } cases[] = {
        {kShapeRect, {1, 1, 0}, true},        {kShapeDisk, {1, 1, 0}, true},     {kShapeBox, {1, 1, 0}, false},
        {kShapeBoxOrEmpty, {1, 1, 0}, false}, {kShapeCylinder, {1, 1, 0}, false}, {kShapeCap, {1, 1, 0}, false},
        {kShapeArbitrary, {1, 1, 0}, true},   {kShapeArbitrary, {1, 1, 1e-300}, false},
        {kShapePoint, {}, false},             {kShapeIBlock, {1, 1, 1}, false},
    };
    // Planar tells more than a zero height. A box or cylinder flattened to z = 0 is still not
    // planar, whereas the arbitrary shape is planar at exactly 0 and stops being so at 1e-300.
    for (const auto& c : cases) {
        EXPECT_EQ(MakeShape(c.index, c.size)->IsPlanar(), c.planar) << c.index;
    }
}

TEST(CompGeom, CharacteristicPoints)
{
    // Three different powers of two: swapped axes show up at once, and the halves used for the
    // centres of round shapes stay exact.
    const TPoint3d size{2, 4, 8};
    struct Case
    {
        int32_t index;
        std::vector<TPoint3d> points;
    };
    const std::vector<Case> cases = {
        {kShapeRect, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}}},
        {kShapeBox, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}, {0, 0, 8}, {2, 0, 8}, {0, 4, 8}, {2, 4, 8}}},
        {kShapeBoxOrEmpty, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}, {0, 0, 8}, {2, 0, 8}, {0, 4, 8}, {2, 4, 8}}},
        {kShapeBaffle, {{0, 0, 0}, {2, 0, 0}, {0, 4, 8}, {2, 4, 8}}},
        {kShapePrism, {{0, 0, 0}, {2, 0, 0}, {0, 0, 8}, {2, 0, 8}, {0, 4, 8}, {2, 4, 8}}},
        {kShapeTetrahedron, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {0, 0, 8}}},
        {kShapePyramid, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}, {0, 0, 8}}},
        {kShapePoint, {{0, 0, 0}}},
        {kShapeIBlock, {{0, 0, 0}, {2, 0, 0}, {0, 4, 7}, {2, 4, 7}, {0, 0, 1}, {2, 0, 1}, {0, 4, 8}, {2, 4, 8}}},
        {kShapeCylinder,
         {{1, 2, 0}, {1, 2, 8}, {1, 0, 0}, {0, 2, 0}, {2, 2, 0}, {1, 4, 0}, {1, 0, 8}, {0, 2, 8}, {2, 2, 8}, {1, 4, 8}}},
        {kShapeCap, {{1, 2, 0}, {1, 2, 8}, {1, 0, 0}, {0, 2, 0}, {2, 2, 0}, {1, 4, 0}}},
        {kShapeDisk, {{1, 2, 0}, {1, 0, 0}, {0, 2, 0}, {2, 2, 0}, {1, 4, 0}}},
        {kShapeArbitrary, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}, {0, 0, 8}, {2, 0, 8}, {0, 4, 8}, {2, 4, 8}}},
    };
    for (const Case& c : cases) {
        // The block gets an incline of 1, so its lower far edge lies at 8 - 1 = 7 and its upper
        // near edge at 1. Other shapes have no extra value.
        const auto shape = Shaped(c.index, size, c.index == kShapeIBlock ? 1 : -1);
        ASSERT_EQ(shape->GetPointCount(), static_cast<int32_t>(c.points.size())) << c.index;
        for (int32_t i = 0; i < shape->GetPointCount(); ++i) {
            TCompGeomPoint record;
            // Filled beforehand to show that GetPoint writes the point and the index but leaves
            // aux as it was.
            record.aux = {7, 7, 7};
            ASSERT_TRUE(shape->GetPoint(i, record));
            EXPECT_EQ(record.point, c.points[i]) << c.index << " point " << i;
            EXPECT_EQ(record.index, i);
            EXPECT_EQ(record.aux, (TPoint3d{7, 7, 7})); // the caller's
        }
        // Both ends of the range are tried, and a refused call must change nothing. The index of
        // -1 is the record's initial value.
        TCompGeomPoint untouched;
        untouched.point = {9, 9, 9};
        EXPECT_FALSE(shape->GetPoint(shape->GetPointCount(), untouched));
        EXPECT_FALSE(shape->GetPoint(-1, untouched));
        EXPECT_EQ(untouched.point, (TPoint3d{9, 9, 9}));
        EXPECT_EQ(untouched.index, -1);
    }
}

TEST(CompGeom, BoxInAFrameIsSpannedByTheOriginAndTheMappedSize)
{
    // x and y swapped, z negated: the far corner is origin + (y, x, -z).
    const NodeFrame swap = MakeFrame(10, 20, 30, 1, 1, 0, 1, 2, -1);
    // With the swap the far corner is (10 + 2, 20 + 1, 30 - 3) = (12, 21, 27). Rectangle and disk
    // have no z extent and stay at 30, and the point has no size, so its box is the origin alone.
    const TPoint3d size{1, 2, 3};
    struct Case
    {
        int32_t index;
        TPoint3d farCorner;
    };
    const Case cases[] = {
        {kShapeBox, {12, 21, 27}},      {kShapeRect, {12, 21, 30}},     {kShapeCylinder, {12, 21, 27}},
        {kShapeDisk, {12, 21, 30}},     {kShapeTetrahedron, {12, 21, 27}}, {kShapeIBlock, {12, 21, 27}},
        {kShapeArbitrary, {12, 21, 27}}, {kShapePoint, {10, 20, 30}},   {kShapeCap, {12, 21, 27}},
    };
    // The round shapes follow the same rule as the box: their size is the full extent from the
    // corner, not a radius about a centre.
    for (const Case& c : cases) {
        TBox3d box;
        MakeShape(c.index, size)->GetBox(box, swap);
        EXPECT_EQ(box, TBox3d::FromPoints({10, 20, 30}, c.farCorner)) << c.index;
    }
}

TEST(CompGeom, SizeParameters)
{
    struct Case
    {
        int32_t index;
        // Types 3, 4 and 5 stand for x, y and z, so type - 3 is the index into the size.
        int32_t firstType, lastType; // the types offered; lastType < firstType for none
        bool raisedToTolerance;
    };
    const Case cases[] = {
        {kShapeRect, 3, 4, true},        {kShapeBox, 3, 5, true},       {kShapeBoxOrEmpty, 3, 5, true},
        {kShapeBaffle, 3, 5, true},      {kShapePrism, 3, 5, true},     {kShapeTetrahedron, 3, 5, true},
        {kShapePyramid, 3, 5, true},     {kShapeIBlock, 3, 5, true},    {kShapeCap, 3, 5, true},
        {kShapeCylinder, 3, 5, false},   {kShapeDisk, 3, 4, false},     {kShapePoint, 1, 0, false},
        {kShapeArbitrary, 1, 0, false},
    };
    // Supplies the 0.001 that setting a parameter to 0 is raised to.
    ActiveDocument doc(0.001);
    const TPoint3d size{1, 2, 3};
    for (const Case& c : cases) {
        auto shape = MakeShape(c.index, size);
        // Runs past both ends of the offered types to catch a shape that accepts a neighbour.
        for (int32_t type = 0; type <= 8; ++type) {
            const bool offered = type >= c.firstType && type <= c.lastType;
            EXPECT_EQ(shape->HasParam(type), offered) << c.index << " type " << type;
            double value = -9;
            EXPECT_EQ(shape->GetParam(type, value), offered);
            // The size is indexed only for offered types; for the others type - 3 may lie outside
            // the three extents, and the value must keep its -9.
            EXPECT_EQ(value, offered ? size[type - 3] : -9);
            const TPoint3d before = shape->GetSize();
            // Setting 0 succeeds even where it is not stored as given: most shapes raise it to the
            // tolerance, while cylinder and disk keep the 0.
            EXPECT_EQ(shape->SetParam(type, 0.0), offered);
            if (!offered) {
                EXPECT_EQ(shape->GetSize(), before);
                // Needed because the checks below index the size by type - 3.
                continue;
            }
            EXPECT_EQ(shape->GetSize()[type - 3], c.raisedToTolerance ? 0.001 : 0.0);
            EXPECT_TRUE(shape->SetParam(type, 0.5));
            EXPECT_EQ(shape->GetSize()[type - 3], 0.5);
        }
    }
}

TEST(CompGeom, CloneCopiesEveryField)
{
    for (int32_t index = 0; index < kShapeCount; ++index) {
        // The extra value matters for the inclined block and the arbitrary shape and is ignored by
        // the rest. Each gets one other than its default, so a clone that forgot the field would
        // differ in volume: 1 * 2 * 0.5 = 1 for the block.
        const auto shape = Shaped(index, {1, 2, 3}, index == kShapeIBlock ? 0.5 : 0.25);
        const fx::RefPtr<CCompGeom> copy = shape->Clone();
        EXPECT_EQ(copy->GetRuntimeClass(), shape->GetRuntimeClass());
        EXPECT_EQ(copy->GetShapeIndex(), index);
        EXPECT_EQ(copy->GetSize(), shape->GetSize());
        EXPECT_EQ(copy->GetVolume(), shape->GetVolume());
        EXPECT_EQ(copy->GetSurfaceArea(), shape->GetSurfaceArea());
        // The copy is an object of its own and must not take over the identity of its source.
        EXPECT_NE(copy->GetObjId(), shape->GetObjId());
        EXPECT_EQ(copy->GetRefCount(), 1); // the returned pointer is its one owner
    }
}

// ---- Meshes -------------------------------------------------------------------------------

// The volume enclosed by a closed mesh (divergence theorem over fan triangles) and its area.
void MeshVolumeAndArea(const TFacetMesh& mesh, double& volume, double& area)
{
    volume = area = 0;
    for (const TFacetFace& face : mesh.faces) {
        std::vector<TPoint3d> loop;
        for (int32_t ref : face.edges) {
            // Edge references count from 1 so that a sign can give the direction. A positive one
            // runs the edge from first to second, a negative one backwards. Taking the start
            // vertex of each edge yields the face's loop without repeats.
            const TFacetEdge& e = mesh.edges[std::abs(ref) - 1];
            loop.push_back(mesh.vertices[ref > 0 ? e.first : e.second]);
        }
        // Splits the face into triangles from its first vertex, which is correct for the convex
        // faces checked here. Loops with fewer than three vertices add nothing.
        for (size_t k = 1; k + 1 < loop.size(); ++k) {
            const TPoint3d n = CrossProduct(loop[k] - loop[0], loop[k + 1] - loop[0]);
            area += n.Length() / 2;
            // Each triangle adds the signed volume of the tetrahedron it forms with the origin.
            // The parts outside the solid cancel, so the origin may lie anywhere; loops running
            // the other way make the whole sum negative.
            volume += DotProduct(loop[0], n) / 6;
        }
    }
}

bool IsClosed(const TFacetMesh& mesh)
{
    // Every edge needs a face on both sides. A negative index means that the side has none.
    for (const TFacetEdge& e : mesh.edges)
        if (e.forwardFace < 0 || e.backwardFace < 0)
            return false;
    return true;
}

// Every vertex lies behind or on every face plane.
bool IsConvexOutward(const TFacetMesh& mesh)
{
    // Tests all vertices against each face, so one inward normal or one dent is enough to fail.
    // The 1e-12 allows for rounding in the vertices of the face itself.
    for (const TFacetFace& f : mesh.faces)
        if (mesh.SideOfPlane(f.plane, 1e-12, true) == 1)
            return false;
    return true;
}

TEST(CompGeomMesh, CountsOfEveryShapesMesh)
{
    struct Case
    {
        int32_t index;
        int32_t vertices, edges, faces;
        bool closed;
    };
    // Vertices minus edges plus faces is 2 in every row, for example 101 - 200 + 101 for the cap,
    // a quick check when a count has to change. The arbitrary shape has the same counts as the
    // cylinder. The disk is the one mesh whose edges do not all have two faces.
    const Case cases[] = {
        {kShapeRect, 4, 4, 2, true},       {kShapeBox, 8, 12, 6, true},         {kShapeBoxOrEmpty, 8, 12, 6, true},
        {kShapeBaffle, 4, 4, 2, true},     {kShapePrism, 6, 9, 5, true},        {kShapeTetrahedron, 4, 6, 4, true},
        {kShapePyramid, 5, 8, 5, true},    {kShapeIBlock, 8, 12, 6, true},      {kShapeCylinder, 32, 48, 18, true},
        {kShapeCap, 101, 200, 101, true},  {kShapeDisk, 32, 32, 2, false},      {kShapeArbitrary, 32, 48, 18, true},
    };
    for (const Case& c : cases) {
        TFacetMesh mesh;
        mesh.vertices.Add({5, 5, 5}); // whatever the mesh held before goes
        ASSERT_TRUE(MakeShape(c.index, {2, 3, 4})->BuildFacets(mesh, NodeFrame())) << c.index;
        EXPECT_EQ(mesh.vertices.GetCount(), c.vertices) << c.index;
        EXPECT_EQ(mesh.edges.GetCount(), c.edges) << c.index;
        EXPECT_EQ(mesh.faces.GetCount(), c.faces) << c.index;
        EXPECT_EQ(IsClosed(mesh), c.closed) << c.index;
    }
    // The point has no mesh and leaves the caller's alone.
    TFacetMesh mesh;
    // One vertex is put in so that a failed build which cleared the mesh would be seen.
    mesh.vertices.Add({5, 5, 5});
    EXPECT_FALSE(MakeShape(kShapePoint, {1, 1, 1})->BuildFacets(mesh, NodeFrame()));
    EXPECT_EQ(mesh.vertices.GetCount(), 1);
}

TEST(CompGeomMesh, SolidMeshesAreConvexOutwardAndEncloseTheShapesVolume)
{
    struct Case
    {
        int32_t index;
        TPoint3d size;
        double extra;
        double volumeTolerance; // relative; the round shapes are polygon approximations
    };
    // Flat-faced solids must match to rounding. Cylinder and cap may differ by 3 and 5 percent,
    // since polygons inside a curve enclose less than the curve. The block's incline of 0.5 lies
    // within its height of 3.
    const Case cases[] = {
        {kShapeBox, {1, 2, 3}, -1, 1e-14},         {kShapePrism, {1, 2, 3}, -1, 1e-14},
        {kShapeTetrahedron, {1, 2, 3}, -1, 1e-14}, {kShapePyramid, {1, 2, 3}, -1, 1e-14},
        {kShapeIBlock, {1, 2, 3}, 0.5, 1e-14},    {kShapeCylinder, {2, 3, 4}, -1, 0.03},
        {kShapeCap, {2, 3, 4}, -1, 0.05},
    };
    for (const Case& c : cases) {
        const auto shape = Shaped(c.index, c.size, c.extra);
        // The mirrored frames matter most here: a mirror turns the loops round, and normals
        // derived from them without a correction would point inwards.
        for (const NodeFrame& f : SomeFrames()) {
            TFacetMesh mesh;
            ASSERT_TRUE(shape->BuildFacets(mesh, f));
            EXPECT_TRUE(IsConvexOutward(mesh)) << c.index;
            double volume, area;
            MeshVolumeAndArea(mesh, volume, area);
            // A mirrored frame reverses the loops but keeps the normals outward.
            EXPECT_NEAR(std::fabs(volume), shape->GetVolume(), c.volumeTolerance * shape->GetVolume()) << c.index;
            // The mesh lies in the shape's box.
            TBox3d box, meshBox;
            shape->GetBox(box, f);
            // Relies on a new box holding nothing, so that the first vertex alone defines it.
            for (const TPoint3d& v : mesh.vertices)
                meshBox.IncludePoint(v);
            // Both ends must agree, which is stricter than lying inside: the round meshes need
            // vertices at the outermost points on each axis.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(meshBox.Min(axis), box.Min(axis), 1e-14) << c.index;
                EXPECT_NEAR(meshBox.Max(axis), box.Max(axis), 1e-14) << c.index;
            }
        }
    }
}

TEST(CompGeomMesh, FlatShapesHaveTwoOppositeFaces)
{
    for (int32_t index : {kShapeRect, kShapeBaffle, kShapeDisk}) {
        const auto shape = MakeShape(index, {2, 3, 4});
        for (const NodeFrame& f : SomeFrames()) {
            TFacetMesh mesh;
            ASSERT_TRUE(shape->BuildFacets(mesh, f));
            ASSERT_EQ(mesh.faces.GetCount(), 2);
            const TPlane& a = mesh.faces[0].plane;
            const TPlane& b = mesh.faces[1].plane;
            // Opposite planes cancel in normal and distance. Together with the vertex check below,
            // this makes the mesh a sheet of zero thickness seen from two sides.
            EXPECT_TRUE((a.normal + b.normal).IsSmall(1e-15)) << index;
            EXPECT_NEAR(a.d, -b.d, 1e-14);
            EXPECT_EQ(mesh.SideOfPlane(a, 1e-12, false), 0); // every vertex lies in it
            double volume, area;
            MeshVolumeAndArea(mesh, volume, area);
            if (index != kShapeDisk) { // the disk's polygon is smaller than its ellipse
                // The mesh counts both faces, and so does GetSurfaceArea for flat shapes, so no
                // factor of two is needed.
                EXPECT_NEAR(area, shape->GetSurfaceArea(), 1e-13);
            }
        }
    }
    TFacetMesh rect;
    MakeShape(kShapeRect, {2, 3, 0})->BuildFacets(rect, NodeFrame());
    // The first face looks along positive z and the second against it; the checks above would
    // accept either order.
    EXPECT_EQ(rect.faces[0].plane.normal, (TPoint3d{0, 0, 1}));
    EXPECT_EQ(rect.faces[1].plane.normal, (TPoint3d{0, 0, -1}));
}

TEST(CompGeomMesh, FlatShapeMeshesUseTheCharacteristicPoints)
{
    for (int32_t index : {kShapeRect, kShapeBox, kShapeBaffle, kShapePrism, kShapeTetrahedron, kShapePyramid, kShapeIBlock}) {
        const auto shape = MakeShape(index, {2, 3, 4});
        // An axis rotation with whole-number offsets, so the mapped points come out exact and
        // equality can be used below.
        const NodeFrame f = MakeFrame(1, 2, 3, 2, -1, 0, 1, 1, 1);
        TFacetMesh mesh;
        ASSERT_TRUE(shape->BuildFacets(mesh, f));
        // Round shapes are missing from this list because their meshes have more vertices, and
        // some of their characteristic points are centres, not corners.
        ASSERT_EQ(mesh.vertices.GetCount(), shape->GetPointCount());
        for (int32_t i = 0; i < shape->GetPointCount(); ++i) {
            TCompGeomPoint p;
            shape->GetPoint(i, p);
            // The order must match as well: vertex i is point i moved into the frame. GetPoint
            // itself answers in the shape's own coordinates.
            EXPECT_EQ(mesh.vertices[i], f.LocalToParent(p.point)) << index;
        }
    }
}

// The model check's use: boxes that overlap, shapes that may not.
TEST(CompGeomMesh, ShapesWhoseBoxesOverlapMayStillBeApart)
{
    // The tetrahedron fills the corner of the unit cube up to its slanted face, so the rest of its
    // box is empty space in which the small cube can lie.
    const auto tetra = MakeShape(kShapeTetrahedron, {1, 1, 1});
    const auto cube = MakeShape(kShapeBox, {0.2, 0.2, 0.2});
    TFacetMesh t, b;
    tetra->BuildFacets(t, NodeFrame());
    struct Case
    {
        TPoint3d at;
        bool intersects;
    };
    // The slanted face is x + y + z = 1.
    const Case cases[] = {{{0.4, 0.4, 0.4}, false}, {{0.25, 0.25, 0.25}, true}, {{0.3, 0.3, 0.2}, true},
                          {{0.35, 0.35, 0.35}, false}};
    for (const Case& c : cases) {
        NodeFrame f;
        f.translation = c.at;
        // The same mesh is reused for each position, which works because BuildFacets replaces what
        // it held.
        cube->BuildFacets(b, f);
        // Asked from both sides and with both values of the last argument, as the answer must not
        // depend on which mesh is the caller.
        EXPECT_EQ(t.Intersects(b, 1e-6, true), c.intersects) << c.at.x;
        EXPECT_EQ(b.Intersects(t, 1e-6, false), c.intersects) << c.at.x;
    }
}

} // namespace
