// The blower: its parts child by child, the dimensions that build nothing, the looks a rebuild
// keeps, the scroll mesh (outline counts, triangle counts, outward unit normals), its copies and
// its archive forms against exact bytes.
#include "parametric/BlowerObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/PlanarTriangulation.h"
#include "parametric/PartBoxes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The name is set before the build because the housing body takes it over as its own. The edit
// comes before the reset too, and the edited dimensions survive it, so one build is enough. A null
// edit leaves the default dimensions.
fx::RefPtr<CBlowerObj> MakeBlower(void (*edit)(CBlowerObjLayout&) = nullptr)
{
    auto blower = fx::MakeRef<CBlowerObj>();
    blower->SetName("Blower-1");
    if (edit)
        edit(*blower->LayoutForWriteAs<CBlowerObjLayout>());
    blower->ResetToDefaults(nullptr);
    return blower;
}

std::vector<std::string> ChildNames(const CGroupObj& group)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        names.push_back(group.GetChildAt(i)->GetName().toStdString());
    return names;
}

// Inside the closed polygon (even-odd rule).
bool InsidePolygon(const std::vector<TPoint2d>& polygon, double x, double y)
{
    bool inside = false;
    // Here j trails i by one vertex and starts at the last, so the closing edge is tested as well.
    // An empty polygon skips the loop and counts as outside.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const TPoint2d& a = polygon[i];
        const TPoint2d& b = polygon[j];
        // Comparing both ends with the same strict test counts a vertex at height y for one of its
        // two edges where the outline passes through, and skips horizontal edges. The division is
        // therefore reached just when a.y and b.y differ.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Inside the housing's solid: within the scroll outline and the thickness, and not in an
// inlet's cup (the 60-sided polygon the mesh follows).
bool InsideHousing(const CBlowerObjLayout& layout, const TPoint3d& p)
{
    if (p.z <= 0 || p.z >= layout.T || !InsidePolygon(layout.ScrollContour(), p.x, p.y))
        return false;
    // The inlet is centred on the scroll, at W / 2 in both x and y.
    const double c = layout.W / 2;
    std::vector<TPoint2d> inlet;
    // The corners stand 6 degrees apart. A true circle of radius 0.05 bulges about 7e-5 beyond the
    // middle of each side, more than the 1e-5 by which the normal test steps off a facet, so it
    // would misjudge points beside the inlet's wall.
    for (int k = 0; k < 60; ++k)
        inlet.push_back({c + layout.d / 2 * std::cos(k * std::numbers::pi / 30),
                         c + layout.d / 2 * std::sin(k * std::numbers::pi / 30)});
    const bool inCircle = InsidePolygon(inlet, p.x, p.y);
    if (!inCircle)
        return true;
    // Each open inlet removes a cup 0.3 T deep from its end, so for T = 0.1 the solid inside the
    // circle lies between z = 0.03 and 0.07. A closed end keeps its material.
    return !(layout.inletZMin && p.z < 0.3 * layout.T) && !(layout.inletZMax && p.z > 0.7 * layout.T);
}

} // namespace

TEST(Blower, DefaultsGiveTheHousingBodyTheGaugeNineWallsAndTheFanChildByChild)
{
    auto blower = MakeBlower();
    const double t = 0.01;
    // The round inlet of diameter 0.1 is represented by a square of equal area: its side is
    // sqrt(pi) * 0.05, about 0.0886.
    const double f = std::sqrt(std::numbers::pi) * 0.05;
    // Centring that square in the width of 0.2 leaves about 0.0557 on either side, which is where
    // the four walls around the opening meet it.
    const double O = (0.2 - f) / 2;
    // With one inlet at z-max, the z-min end is the single plate C004 and the z-max end is the
    // four pieces C005 to C008 around the square. C003 stops at y = 0.13, which is W - H, and the
    // fan fills the rest of that side up to the wall at 0.19.
    const struct
    {
        const char* name;
        TBox3d box; // minimum and maximum corners in the blower's frame
    } parts[] = {
        {"Blower-1", {0, 0, 0, 0.24, 0.2, 0.1}},
        {"pGaugeMax", {O, O, 0.09, O + f, O + f, 0.09}},
        {"C000", {0, 0, t, 0.24, t, 0.09}},
        {"C001", {0, 0.19, t, 0.24, 0.2, 0.09}},
        {"C002", {0, t, t, t, 0.19, 0.09}},
        {"C003", {0.23, t, t, 0.24, 0.13, 0.09}},
        {"C004", {0, 0, 0, 0.24, 0.2, t}},
        {"C005", {0, 0, 0.09, O, 0.2, 0.1}},
        {"C006", {O, 0, 0.09, O + f, O, 0.1}},
        {"C007", {O, 0.2 - O, 0.09, O + f, 0.2, 0.1}},
        {"C008", {O + f, 0, 0.09, 0.24, 0.2, 0.1}},
        {"Fan", {0.23, 0.13, t, 0.23, 0.19, 0.09}},
    };
    ASSERT_EQ(blower->GetChildCount(), 12);
    EXPECT_EQ(blower->GetGeneratedCount(), 12);
    for (int32_t i = 0; i < 12; ++i) {
        // The index is part of the expectation: other code here reaches the body as child 0 and
        // the fan as child 11.
        const CNodeObj* child = blower->GetChildAt(i);
        EXPECT_EQ(child->GetName().toStdString(), parts[i].name);
        ExpectPartBox(BoxInAncestor(*child, *blower), parts[i].box, parts[i].name);
    }
    const auto* body = blower->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(body->GetShapeIndex(), kShapeArbitrary);
    EXPECT_EQ(body->GetKindIndex(), kKindSBL);
    EXPECT_EQ(body->GetVisualProps()->GetColor(), CBlowerObjLayout::kHousingColor);
    EXPECT_TRUE(body->HasFlags(kNodeCustomLook | kNodeGenerated2));
    EXPECT_EQ(blower->GetChildAt(1)->AsCompObj()->GetKindIndex(), kKindGAU);
    EXPECT_EQ(blower->GetChildAt(5)->AsCompObj()->GetShapeIndex(), kShapeBox);

    // The fan stands across the outlet, blowing along +x, with the layout's own properties.
    const auto* fan = blower->GetChildAt(11)->AsCompObj();
    EXPECT_EQ(fan->GetKindIndex(), kKindFAN);
    // The pointers must be equal, not just the values: a change to the layout's fan properties
    // then shows in the fan part without a rebuild.
    EXPECT_EQ(fan->GetProps(), blower->GetBlowerLayout()->fanProps.Get());
    // The fan spans the clear opening: 0.1 less two walls of 0.01 across the thickness, and the
    // outlet's 0.07 less one wall in height.
    EXPECT_NEAR(fan->GetSize().x, 0.08, 1e-12);
    EXPECT_NEAR(fan->GetSize().y, 0.06, 1e-12);
    // The fan's own z axis turns to +x, the direction of flow, and its own x axis to -z. That is
    // why its size of 0.08 along x shows up as the z range 0.01 to 0.09 in the table above.
    EXPECT_EQ(fan->GetFrame().map.MapToParent({0, 0, 1}), (TPoint3d{1, 0, 0}));
    EXPECT_EQ(fan->GetFrame().map.MapToParent({1, 0, 0}), (TPoint3d{0, 0, -1}));

    const TStringArray& gauges = blower->GetBlowerLayout()->fanProps->GetGaugeNames();
    ASSERT_EQ(gauges.GetCount(), 1);
    EXPECT_EQ(gauges[0], "pGaugeMax");
    EXPECT_TRUE(blower->HasFlags(kNodeNoDisassemble));
    EXPECT_FALSE(blower->HasLiveLayout());
    EXPECT_EQ(blower->GetSize(), (TPoint3d{0.24, 0.2, 0.1}));
    EXPECT_EQ(blower->GetEditKey(), 1718u);
    EXPECT_EQ(blower->GetIconIndex(), 66);
    // The icon follows the failed state of the fan properties at once, with no rebuild between the
    // two checks.
    blower->GetBlowerLayout()->fanProps->SetFailed(true);
    EXPECT_EQ(blower->GetIconIndex(), 63);
}

TEST(Blower, InletsAndTheOutletHeightDecideTheGaugesAndWalls)
{
    struct Case
    {
        const char* what;
        bool zMin, zMax;
        double H;
        std::vector<std::string> names;
    };
    const std::vector<std::string> ringMin = {"C004", "C005", "C006", "C007"};
    // An end with an inlet takes four pieces, one without takes a single plate, and the numbers
    // run on without gaps. When the wall below the outlet vanishes, the following walls move up by
    // one: the z-min plate is then C003 and not C004.
    const Case cases[] = {
        {"no inlet", false, false, 0.07, {"Blower-1", "C000", "C001", "C002", "C003", "C004", "C005", "Fan"}},
        {"both inlets", true, true, 0.07,
         {"Blower-1", "pGaugeMin", "pGaugeMax", "C000", "C001", "C002", "C003", "C004", "C005", "C006", "C007",
          "C008", "C009", "C010", "C011", "Fan"}},
        // H = W - t leaves no wall below the outlet.
        {"outlet over the whole side", false, true, 0.19,
         {"Blower-1", "pGaugeMax", "C000", "C001", "C002", "C003", "C004", "C005", "C006", "C007", "Fan"}},
    };
    for (const Case& c : cases) {
        auto blower = fx::MakeRef<CBlowerObj>();
        blower->SetName("Blower-1");
        CBlowerObjLayout& layout = *blower->LayoutForWriteAs<CBlowerObjLayout>();
        layout.inletZMin = c.zMin;
        layout.inletZMax = c.zMax;
        layout.H = c.H;
        // A leftover name is planted so that the count below shows the rebuild replacing the gauge
        // list and not appending to it: it must equal the number of open inlets.
        layout.fanProps->GetGaugeNames().Add("stale");
        blower->Rebuild();
        EXPECT_EQ(ChildNames(*blower), c.names) << c.what;
        EXPECT_EQ(layout.fanProps->GetGaugeNames().GetCount(), int32_t(c.zMin) + int32_t(c.zMax)) << c.what;
        // Every generated box has a positive size.
        for (int32_t i = 0; i < blower->GetChildCount(); ++i) {
            const TPoint3d size = blower->GetChildAt(i)->GetSize();
            // A zero z size is allowed because the gauges and the fan are flat in their own
            // frames; x and y have to be positive for them as for the walls.
            EXPECT_TRUE(size.x > 0 && size.y > 0 && size.z >= 0) << c.what << " " << c.names[i];
        }
    }
    // With the z-min inlet the gauge sits at the opening's inner side.
    auto both = MakeBlower([](CBlowerObjLayout& l) { l.inletZMin = true; });
    EXPECT_NEAR(BoxInAncestor(*both->FindChildByName("pGaugeMin"), *both).Min(2), 0.01, 1e-12);
}

TEST(Blower, DimensionsOutsideAConsistentHousingBuildNoPartAndNoMesh)
{
    struct Case
    {
        const char* what;
        void (*edit)(CBlowerObjLayout&);
    };
    // Several cases sit exactly on a limit that is excluded: an inlet of 0.2 equals the width, and
    // an outlet of 0.01 equals the wall. Comparisons with a NaN are false, so a check phrased as a
    // search for bad values would let that length through.
    const Case cases[] = {
        {"outlet above the width", [](CBlowerObjLayout& l) { l.H = 0.25; }},
        {"outlet no taller than the wall", [](CBlowerObjLayout& l) { l.H = 0.01; }},
        {"inlet as wide as the housing", [](CBlowerObjLayout& l) { l.d = 0.2; }},
        {"no inlet diameter", [](CBlowerObjLayout& l) { l.d = 0; }},
        {"longer across than along", [](CBlowerObjLayout& l) { l.L = 0.15; }},
        {"width within the walls", [](CBlowerObjLayout& l) { l.T = 1.0; }},
        {"no thickness", [](CBlowerObjLayout& l) { l.T = 0; }},
        {"length not a number", [](CBlowerObjLayout& l) { l.L = std::nan(""); }},
        {"infinite width", [](CBlowerObjLayout& l) { l.W = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : cases) {
        // The blower is built with valid dimensions first, so the Rebuild has to clear twelve
        // parts and an existing mesh, not merely refrain from making new ones.
        auto blower = MakeBlower();
        c.edit(*blower->LayoutForWriteAs<CBlowerObjLayout>());
        EXPECT_FALSE(blower->GetBlowerLayout()->IsConsistent()) << c.what;
        blower->Rebuild();
        EXPECT_EQ(blower->GetChildCount(), 0) << c.what;
        EXPECT_EQ(blower->GetFacetCount(), 0) << c.what;
        EXPECT_EQ(blower->GetSegmentCount(), 0) << c.what;
    }
    // The limits themselves: H = W and L = W still build.
    auto limits = MakeBlower([](CBlowerObjLayout& l) { l.H = 0.2, l.L = 0.2; });
    // H and L may equal the width of 0.2, unlike the inlet diameter, which has to stay below it.
    EXPECT_TRUE(limits->GetBlowerLayout()->IsConsistent());
    EXPECT_GT(limits->GetFacetCount(), 0);
}

TEST(Blower, ARebuildKeepsTheHousingLookOnlyFromAFirstChildComponent)
{
    auto blower = MakeBlower();
    auto* body = blower->GetChildAt(0)->AsCompObj();
    auto* look = new CVisualProps(0x123456);
    body->SetVisualProps(look);
    // The first argument sets flags and the second clears them. The body thus differs from a newly
    // generated one in both, and both changes have to come through the rebuild.
    body->ModifyFlags(kNodeWireframe, kNodeCustomLook);
    blower->GetChildAt(2)->AsCompObj()->SetVisualProps(new CVisualProps(0x654321));
    blower->Rebuild();
    // The children are generated anew, so the body has to be fetched again; the pointer from
    // before the Rebuild must not be used.
    body = blower->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(body->GetVisualProps(), look);
    EXPECT_TRUE(body->HasFlags(kNodeWireframe));
    EXPECT_FALSE(body->HasFlags(kNodeCustomLook));
    EXPECT_NE(blower->GetChildAt(2)->AsCompObj()->GetVisualProps()->GetColor(), 0x654321u); // walls start anew

    // A group in front: the body takes the housing's own colour.
    auto bare = fx::MakeRef<CBlowerObj>();
    // An outlet height of 1 is far above the width of 0.2, so the blower stays without parts and
    // the group added below becomes its first child.
    bare->LayoutForWriteAs<CBlowerObjLayout>()->H = 1; // nothing generated
    bare->Rebuild();
    bare->AddChild(fx::MakeRef<CGroupObj>());
    bare->LayoutForWriteAs<CBlowerObjLayout>()->H = 0.07;
    bare->Rebuild();
    // The twelve generated parts are placed in front of the added group, which is kept as the
    // thirteenth child. Before that rebuild the first child was no component, so there was no look
    // to carry over.
    ASSERT_EQ(bare->GetChildCount(), 13);
    EXPECT_EQ(bare->GetChildAt(0)->AsCompObj()->GetVisualProps()->GetColor(), CBlowerObjLayout::kHousingColor);
}

TEST(BlowerMesh, OutlineAndTriangleCountsFollowTheDimensions)
{
    struct Case
    {
        const char* what;
        void (*edit)(CBlowerObjLayout&);
        int32_t contour;
        TPoint2d arcEnd;
    };
    // The outline has 60 arc points and up to three corners at the outlet. With L = W or H = c one
    // corner falls on a point already there, leaving 62. For H = 0.15 the outlet's lower edge is
    // at y = 0.05, below the centre, so the arc ends on it at x = 0.1 + sqrt(0.1 * 0.1 - 0.05 *
    // 0.05), about 0.187.
    const Case cases[] = {
        {"defaults", nullptr, 63, {0.2, 0.1}},
        {"L = W", [](CBlowerObjLayout& l) { l.L = 0.2; }, 62, {0.2, 0.1}},
        {"H = c", [](CBlowerObjLayout& l) { l.H = 0.1; }, 62, {0.2, 0.1}},
        {"H above c", [](CBlowerObjLayout& l) { l.H = 0.15; }, 62, {0.1 + 0.1 * std::sqrt(0.75), 0.05}},
    };
    for (const Case& c : cases) {
        auto blower = MakeBlower(c.edit);
        const CBlowerObjLayout& layout = *blower->GetBlowerLayout();
        const std::vector<TPoint2d> contour = layout.ScrollContour();
        // The count is asserted, not just expected, because the lines below index up to point 59.
        ASSERT_EQ(int32_t(contour.size()), c.contour) << c.what;
        // The arc starts at the top of the scroll, above its centre at (0.1, 0.1).
        EXPECT_NEAR(contour[0].x, 0.1, 1e-15) << c.what;
        EXPECT_NEAR(contour[0].y, 0.2, 1e-15) << c.what;
        EXPECT_NEAR(contour[59].x, c.arcEnd.x, 1e-12) << c.what;
        EXPECT_NEAR(contour[59].y, c.arcEnd.y, 1e-12) << c.what;
        const int32_t G = c.contour;
        // A constrained triangulation without added points: V + 2 holes - 2 triangles.
        const int32_t triangles = G + 60;
        // The two ends take 2 * triangles and the rim two per outline edge. One 120 belongs to the
        // open inlet and the other is there in any case. For the defaults that is 246 + 126 + 240
        // = 612.
        EXPECT_EQ(blower->GetFacetCount(), 2 * triangles + 2 * G + 120 + 120) << c.what;
        EXPECT_EQ(blower->GetSegmentCount(), 2 * G + 3 + 120) << c.what;
    }
    auto defaults = MakeBlower();
    EXPECT_EQ(defaults->GetSegmentCount(), 249);
    EXPECT_EQ(defaults->GetFacetCount(), 2 * 123 + 2 * 63 + 120 + 120);
    auto both = MakeBlower([](CBlowerObjLayout& l) { l.inletZMin = true; });
    // Opening the second inlet adds 120 facets and 120 segments. The ends keep their 123 triangles
    // each, so the inlet's outline is cut into an end whether it is open or not.
    EXPECT_EQ(both->GetFacetCount(), 2 * 123 + 2 * 63 + 240 + 120);
    EXPECT_EQ(both->GetSegmentCount(), 249 + 120);
}

TEST(BlowerMesh, EveryFacetHasAUnitNormalPointingOutOfTheHousing)
{
    const struct
    {
        const char* what;
        void (*edit)(CBlowerObjLayout&);
    } cases[] = {
        {"defaults", nullptr},
        {"both inlets", [](CBlowerObjLayout& l) { l.inletZMin = true; }},
        {"no inlet", [](CBlowerObjLayout& l) { l.inletZMax = false; }},
        {"tall outlet", [](CBlowerObjLayout& l) { l.H = 0.15; }},
    };
    for (const auto& c : cases) {
        auto blower = MakeBlower(c.edit);
        const CBlowerObjLayout& layout = *blower->GetBlowerLayout();
        // Misdirected facets are counted and reported once per case, so a flipped surface does not
        // flood the output with hundreds of failures.
        int32_t wrong = 0;
        for (int32_t i = 0; i < blower->GetFacetCount(); ++i) {
            TPolygonRecord facet;
            blower->GetFacet(i, facet);
            const TPoint3d& n = facet.normal;
            ASSERT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0, 1e-12) << c.what << " facet " << i;
            EXPECT_EQ(facet.lastVertex, 2);
            const TPoint3d centre = (facet.vertices[0] + facet.vertices[1] + facet.vertices[2]) * (1.0 / 3);
            // The step has to be well above rounding error yet small against the housing's
            // features, such as the 0.03 depth of an inlet, so that it crosses just the facet
            // being tested.
            const double e = 1e-5;
            const TPoint3d out = centre + n * e;
            const TPoint3d in = centre - n * e;
            // A correct facet has air in front and solid behind. Testing both sides catches a
            // flipped normal as well as a facet lying wholly inside or outside the housing.
            if (InsideHousing(layout, out) || !InsideHousing(layout, in))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(PlanarTriangulation, KeepsTheRegionBetweenOuterAndHoleCounterClockwiseAndRefusesCrossings)
{
    const std::vector<TPoint2d> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<TPoint2d> hole = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const std::vector<TPlanarTriangle> ring = TriangulatePlanarRegion(square, {hole});
    // Eight corners and one hole give 8 + 2 - 2 = 8 triangles.
    ASSERT_EQ(ring.size(), 8u); // V + 2h - 2
    double area = 0;
    for (const TPlanarTriangle& t : ring) {
        const TPoint2d u = t.corners[1] - t.corners[0];
        const TPoint2d v = t.corners[2] - t.corners[0];
        const double twice = u.x * v.y - u.y * v.x;
        // A positive cross product means counter-clockwise corners, and it also rules out
        // triangles without area.
        EXPECT_GT(twice, 0);
        area += twice / 2;
    }
    // The square's 16 less the hole's 4 leaves 12. A triangle laid over the hole or over another
    // one would raise the sum even if the count were right.
    EXPECT_DOUBLE_EQ(area, 12);
    EXPECT_EQ(TriangulatePlanarRegion(square, {}).size(), 2u);
    // A hole poking out of the outer polygon has crossing edges: no region.
    const std::vector<TPoint2d> crossing = {{3, 1}, {5, 1}, {5, 3}, {3, 3}};
    EXPECT_TRUE(TriangulatePlanarRegion(square, {crossing}).empty());
    // Two points enclose nothing, so the result is empty, as it is for crossing edges.
    EXPECT_TRUE(TriangulatePlanarRegion({{0, 0}, {1, 0}}, {}).empty());
}

TEST(Blower, ACopyHasFanPropertiesOfItsOwnAndCopyingPropsTakesOnlyABlowersLayout)
{
    auto blower = MakeBlower();
    fx::RefPtr<CBlowerObj> copy(fx::StaticRefCast<CBlowerObj>(blower->Clone()));
    CProps_FAN* copied = copy->GetBlowerLayout()->fanProps.Get();
    ASSERT_NE(copied, blower->GetBlowerLayout()->fanProps.Get());
    // Copying the layout is not enough: the copy's fan part has to be tied to the copy's own
    // properties, or a change there would reach the wrong blower.
    EXPECT_EQ(copy->FindChildByName("Fan")->AsCompObj()->GetProps(), copied);
    copied->SetFailed(true);
    EXPECT_FALSE(blower->GetBlowerLayout()->fanProps->IsFailed());
    EXPECT_FALSE(blower->FindChildByName("Fan")->AsCompObj()->GetProps()->IsEqual(*copied));
    EXPECT_TRUE(copy->GetLayout()->IsEqual(*CloneLayoutRef(copy->GetLayout())));

    auto other = MakeBlower([](CBlowerObjLayout& l) { l.L = 0.3; });
    copy->CopyPropsFrom(other.Get());
    // Copying the properties makes both blowers refer to one layout object, unlike Clone, which
    // gives the copy its own. The size of 0.3 below shows that the copy already reflects it.
    EXPECT_EQ(copy->GetLayout(), other->GetLayout());
    EXPECT_EQ(copy->GetSize().x, 0.3);
    // This object carries a blower's layout but is not itself a blower. The source is therefore
    // judged by its own type, and the layout is not taken over.
    CParametricObj foreign(new CBlowerObjLayout);
    blower->CopyPropsFrom(&foreign);
    EXPECT_NE(blower->GetLayout(), foreign.GetLayout());
}

TEST(Blower, LayoutEqualityComparesTheMeshWithinATolerance)
{
    CBlowerObjLayout a;
    // The mesh is made explicitly, as a bare layout has none; the edits below need facet 5 and
    // segment 3 to exist.
    a.GenerateHousingMesh();
    CBlowerObjLayout b(a);
    EXPECT_TRUE(a.IsEqual(b));
    b.facets[5].vertices[1].x += 5e-7;
    b.segments[3].flag = 1; // flags are not compared
    EXPECT_TRUE(a.IsEqual(b));
    // The shift adds up to 1.5e-6, which counts as a difference, while 5e-7 did not. The tolerance
    // lies between the two.
    b.facets[5].vertices[1].x += 1e-6;
    EXPECT_FALSE(a.IsEqual(b));
    CBlowerObjLayout c(a);
    c.segments.RemoveAt(0);
    EXPECT_FALSE(a.IsEqual(c));
    CBlowerObjLayout d(a);
    // Copying the layout also copies the fan properties. Were they shared, the failed state would
    // change in both layouts and they would still compare equal.
    d.fanProps->SetFailed(true);
    EXPECT_FALSE(a.IsEqual(d));
    CBlowerObjLayout e(a);
    // The switch alone makes the difference here; the mesh is not regenerated and still matches
    // that of a.
    e.inletZMin = true;
    EXPECT_FALSE(a.IsEqual(e));
}

TEST(BlowerArchive, LayoutAgainstExactBytesAndDamagedInputs)
{
    CBlowerObjLayout layout;
    // Without fan properties the layout ends in the null reference u16(0), which keeps the
    // expected bytes free of that object's own fields.
    layout.fanProps.Reset();
    layout.L = 0.3;
    layout.inletZMin = true;
    const auto fields = [](Bytes b, unsigned zMin, unsigned zMax) {
        return b.f64(0.3).f64(0.2).f64(0.1).f64(0.07).f64(0.1).u8(zMin).u8(zMax).u16(0);
    };
    const Bytes current = fields(Bytes().newClass(0, "CBlowerObjLayout").newClass(0, "CObjLayout"), 1, 1);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current));
    auto read = ReadAll<CBlowerObjLayout>(current);
    ASSERT_TRUE(read);
    // The mesh is not part of the archive form. Loading generates it from the dimensions, so the
    // read layout equals the original once that has made its own mesh.
    EXPECT_TRUE(read->IsEqual(layout) == false); // the stored layout had no mesh; the read one has
    layout.GenerateHousingMesh();
    EXPECT_TRUE(read->IsEqual(layout));
    // Any non-zero byte is a switched-on inlet.
    auto nonzero = ReadAll<CBlowerObjLayout>(fields(Bytes().newClass(0, "CBlowerObjLayout").newClass(0, "CObjLayout"), 7, 0));
    ASSERT_TRUE(nonzero);
    EXPECT_TRUE(nonzero->inletZMin);
    EXPECT_FALSE(nonzero->inletZMax);

    // The second input is well formed up to the place of the fan properties, where the properties
    // of another kind stand. They have to be refused by class before anything treats them as a
    // fan's.
    const TDamagedInput inputs[] = {
        {"schema 1", Bytes().newClass(1, "CBlowerObjLayout"), CArchiveException::badSchema},
        {"solid properties for the fan",
         Bytes().newClass(0, "CBlowerObjLayout").newClass(0, "CObjLayout").f64(0.3).f64(0.2).f64(0.1).f64(0.07)
             .f64(0.1).u8(1).u8(1).newClass(0, "CProps_SBL"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
    ExpectEveryCutEndsEarly(current, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
}

TEST(BlowerArchive, StoreLoadStoreGivesTheSameBlowerBytesAndASharedFan)
{
    auto blower = MakeBlower([](CBlowerObjLayout& l) { l.inletZMin = true; });
    const QByteArray first = WriteAll(blower.Get());
    // These two bytes hold the schema, and the patch at the end of the test depends on their
    // position.
    ASSERT_EQ(first.mid(2, 2), QByteArray("\x00\x00", 2)); // schema 0 of the object
    auto read = ReadAll<CBlowerObj>(first);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*blower->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(read.Get(), blower.Get()));
    EXPECT_EQ(read->GetFacetCount(), blower->GetFacetCount());
    // The fan properties are reached both from the layout and from the fan part. After loading,
    // both have to lead to one object again, or a later change would show in just one of them.
    EXPECT_EQ(read->FindChildByName("Fan")->AsCompObj()->GetProps(), read->GetBlowerLayout()->fanProps.Get());
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));

    QByteArray newer = first;
    // Schema 0 is the current one, so raising the low byte to 1 imitates a file from a newer
    // program, which has to be refused.
    newer[2] = 1;
    EXPECT_EQ(LoadCause(newer, [](CArchive& ar) { fx::RefPtr<CNodeObj> o(ReadObjectOf<CNodeObj>(ar)); }),
              CArchiveException::badSchema);
}
