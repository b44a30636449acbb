// The drawing geometry of the equipment: facet and segment counts by shape, every facet wound
// counter-clockwise about a unit normal that points out of the solid, the box edges in order.
#include "DcTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace fxtest;

namespace {

// Reads facets and segments straight from the units and checks them numerically, with nothing
// drawn. The helpers serve ExpectFacetsFaceOut, which compares a facet's winding with its stored
// normal and then probes a caller-supplied containment test on both sides of it. For cooling
// devices the order matters: the model type is set, then ApplyModelPreset is called, and only then
// is the geometry read.
TPoint3d Sub(const TPoint3d& a, const TPoint3d& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

TPoint3d Cross(const TPoint3d& a, const TPoint3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const TPoint3d& a, const TPoint3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Whether the point lies inside the profile (y, z) polygon, by crossings.
bool InProfile(const std::vector<TPoint2d>& profile, double y, double z)
{
    bool inside = false;
    // j trails i by one and starts at the last vertex, which closes the polygon. An empty profile
    // makes j wrap around, but the loop body never runs and the result is false.
    for (size_t i = 0, j = profile.size() - 1; i < profile.size(); j = i++) {
        const TPoint2d& a = profile[i];
        const TPoint2d& b = profile[j];
        // A profile point holds the unit's y in x and its z in y. The first condition picks edges
        // that straddle z, which also keeps b.y - a.y from being zero in the division.
        if ((a.y > z) != (b.y > z) && y < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Every facet wound about its normal, of unit length, pointing out of the solid that contains.
template <class Contains>
void ExpectFacetsFaceOut(const IRenderGeometry& g, Contains&& contains, const char* what)
{
    for (int32_t i = 0; i < g.GetFacetCount(); ++i) {
        TPolygonRecord f;
        g.GetFacet(i, f);
        EXPECT_NEAR(std::sqrt(Dot(f.normal, f.normal)), 1.0, 1e-12) << what << " facet " << i;
        const TPoint3d area = Cross(Sub(f.vertices[1], f.vertices[0]), Sub(f.vertices[2], f.vertices[0]));
        EXPECT_GT(Dot(area, f.normal), 0.0) << what << " facet " << i;
        const TPoint3d c{(f.vertices[0].x + f.vertices[1].x + f.vertices[2].x) / 3,
                         (f.vertices[0].y + f.vertices[1].y + f.vertices[2].y) / 3,
                         (f.vertices[0].z + f.vertices[1].z + f.vertices[2].z) / 3};
        // Because the normal has unit length, the step is 1e-4 long. Both probes are needed: a
        // facet buried inside the solid passes the inward one and fails only the outward one.
        const double e = 1e-4;
        EXPECT_FALSE(contains({c.x + e * f.normal.x, c.y + e * f.normal.y, c.z + e * f.normal.z}))
            << what << " facet " << i;
        EXPECT_TRUE(contains({c.x - e * f.normal.x, c.y - e * f.normal.y, c.z - e * f.normal.z}))
            << what << " facet " << i;
    }
}

} // namespace

TEST(DcGeometry, CountsByShape)
{
    struct
    {
        // The types sit on both sides of the changes of shape: 12 and 13, 14 and 15, 18 and 19.
        int32_t modelType, facets, segments;
    } const cases[] = {{0, 12, 12}, {12, 12, 12}, {13, 20, 15}, {14, 20, 15}, {15, 44, 36}, {18, 44, 36}, {19, 12, 12}};
    for (const auto& k : cases) {
        CCoolDevice device;
        device.LayoutForWriteAs<CCoolDeviceLayout>()->ModelType = k.modelType;
        device.LayoutForWriteAs<CCoolDeviceLayout>()->ApplyModelPreset();
        EXPECT_EQ(device.GetFacetCount(), k.facets) << k.modelType;
        EXPECT_EQ(device.GetSegmentCount(), k.segments) << k.modelType;
    }
    CCRAC crac;
    EXPECT_EQ(crac.GetFacetCount(), 12);
    EXPECT_EQ(crac.GetSegmentCount(), 12);
    CRack rack;
    EXPECT_EQ(rack.GetFacetCount(), 6);
}

TEST(DcGeometry, EveryFacetFacesOutOfItsSolid)
{
    for (int32_t type : {0, 13, 15}) {
        CCoolDevice device;
        CCoolDeviceLayout& l = *device.LayoutForWriteAs<CCoolDeviceLayout>();
        l.ModelType = type;
        l.ApplyModelPreset();
        const std::vector<TPoint2d> profile = device.GetProfile();
        const double W = l.Width, H = l.Height, D = l.Depth;
        ExpectFacetsFaceOut(device, [&](const TPoint3d& p) {
            if (p.x < 0 || p.x > W)
                return false;
            if (profile.empty())
                return p.y > 0 && p.y < H && p.z > 0 && p.z < D;
            return InProfile(profile, p.y, p.z);
        }, type == 0 ? "box" : (type == 13 ? "hung profile" : "overhead profile"));
    }
    CRack rack;
    for (int32_t face = 0; face < 6; ++face) {
        TPolygonRecord f;
        rack.GetFacet(face, f);
        EXPECT_EQ(f.lastVertex, 3);
        for (const TPoint3d& v : f.vertices) {
            // The rack extends from its origin towards negative z, unlike the cooling devices
            // above, whose depth runs from 0 to D.
            EXPECT_LE(v.z, 0.0);
            EXPECT_GE(v.z, -1.016);
        }
        const TPoint3d area = Cross(Sub(f.vertices[1], f.vertices[0]), Sub(f.vertices[2], f.vertices[0]));
        EXPECT_GT(Dot(area, f.normal), 0.0) << face;
    }
}

TEST(DcGeometry, BoxEdgesInTheirOrderAndNothingOutside)
{
    CCRAC crac;
    const TPoint3d s = crac.GetSize();
    const TPoint3d corners[8] = {{0, 0, 0}, {s.x, 0, 0}, {s.x, s.y, 0}, {0, s.y, 0},
                                 {0, 0, s.z}, {s.x, 0, s.z}, {s.x, s.y, s.z}, {0, s.y, s.z}};
    // Edges 0 to 3 go round the face at z = 0, 4 to 7 round the one at s.z, and 8 to 11 join them:
    // edge 9 runs from (s.x, 0, 0) to (s.x, 0, s.z).
    const int32_t edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int32_t i = 0; i < 12; ++i) {
        TSegmentRecord segment;
        crac.GetSegment(i, segment);
        EXPECT_EQ(segment.ends[0], corners[edges[i][0]]) << i;
        EXPECT_EQ(segment.ends[1], corners[edges[i][1]]) << i;
    }
    TSegmentRecord untouched;
    // A marker value shows whether an index just past either end of 0 to 11 writes to the record.
    untouched.ends[0] = {7, 7, 7};
    crac.GetSegment(12, untouched);
    crac.GetSegment(-1, untouched);
    EXPECT_EQ(untouched.ends[0], (TPoint3d{7, 7, 7}));
}

TEST(DcGeometry, TheHungProfilesSlantedBandIsItsFacetsEighteenAndNineteen)
{
    CCoolDevice device;
    device.LayoutForWriteAs<CCoolDeviceLayout>()->ModelType = 13;
    device.LayoutForWriteAs<CCoolDeviceLayout>()->ApplyModelPreset();
    for (int32_t i : {18, 19}) {
        TPolygonRecord f;
        device.GetFacet(i, f);
        // The band faces down and towards positive z; its normal has no x part because the profile
        // is the same across the width.
        EXPECT_LT(f.normal.y, 0.0) << i;
        EXPECT_GT(f.normal.z, 0.0) << i;
        EXPECT_EQ(f.normal.x, 0.0) << i;
    }
}
