// The approximation: fragments of objects cut at the zones they straddle and sorted into the zones
// that hold them, their groups, volumes and shares.
#include "GridTestSupport.h"

#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fxtest;

namespace {

// Fixture for one document whose root zone has the package zone as its first child, which in turn
// holds the zone a test adds as its first child. A test adds its objects, calls doc.Generated()
// and then reads the zones. Nested() takes the front of a list, so it needs a test that has added
// a zone.
class Approximation : public ::testing::Test
{
protected:
    const CApproxFragmentZone& PackageZone() { return *Approx().GetRoot()->GetChildZones().front(); }
    const CApproxFragmentZone& Nested() { return *PackageZone().GetChildZones().front(); }
    const CApproxContainer& Approx() { return doc.Pipeline().GetApproximation(); }
    // Collects the boxes of one component's fragments in a zone. They are sorted by their lowest
    // corner, so that the tests don't depend on the order in which the fragments were made.
    std::vector<TBox3d> BoxesOf(const CApproxFragmentZone& zone, const CCompObj* comp)
    {
        std::vector<TBox3d> boxes;
        for (const auto& f : zone.GetFragments())
            if (f->GetObject()->m_pComp == comp)
                boxes.push_back(f->GetBox());
        std::sort(boxes.begin(), boxes.end(), [](const TBox3d& a, const TBox3d& b) {
            return std::tie(a.xmin, a.ymin, a.zmin) < std::tie(b.xmin, b.ymin, b.zmin);
        });
        return boxes;
    }
    // Adds a group with a grid of its own, whose extent comes from the object spanning the box.
    // The group is returned so that a test can change its grid settings or put objects into it.
    CGroupObj* Zone(const TBox3d& box, int32_t kind = 0)
    {
        CGroupObj* zone = AddGroup(doc.Interior(), "zone");
        zone->CreateObjectGrid(kind);
        AddComp(zone, kKindMPO, "extent", box.GetMin(), box.GetSize()); // a probe spans it, no fragment
        return zone;
    }

    CGridTestApp app;
    CGridDoc doc{app};
};

TEST_F(Approximation, ABlockEnclosingAZoneIsCutIntoTheZoneBoxAndItsSurroundings)
{
    Zone({0.4, 0.4, 0.4, 0.6, 0.6, 0.6});
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "block", {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6});
    doc.Generated();
    EXPECT_EQ(BoxesOf(Nested(), block), (std::vector<TBox3d>{{0.4, 0.4, 0.4, 0.6, 0.6, 0.6}}));
    // The block reaches past the zone on both sides of all three axes, and two pieces for each
    // axis make six.
    EXPECT_EQ(BoxesOf(PackageZone(), block).size(), 6u);
    double volume = 0;
    for (const TBox3d& b : BoxesOf(PackageZone(), block))
        volume += b.Size(0) * b.Size(1) * b.Size(2);
    // The pieces must fill the shell without gap or overlap: 0.216 - 0.008 = 0.208.
    EXPECT_NEAR(volume, 0.6 * 0.6 * 0.6 - 0.2 * 0.2 * 0.2, 1e-12);
}

TEST_F(Approximation, AFluidRegionEnclosingAZoneStaysWholeInTheOuterZone)
{
    Zone({0.4, 0.4, 0.4, 0.6, 0.6, 0.6});
    // Same boxes as for the solid block above. The kind alone decides that nothing is cut out for
    // the zone and that no piece goes into it.
    CCompObj* region = AddComp(doc.Interior(), kKindRGN, "region", {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6});
    doc.Generated();
    EXPECT_TRUE(BoxesOf(Nested(), region).empty());
    EXPECT_EQ(BoxesOf(PackageZone(), region), (std::vector<TBox3d>{{0.2, 0.2, 0.2, 0.8, 0.8, 0.8}}));
}

TEST_F(Approximation, ARectangleTouchingAZoneMeetsItButABlockTouchingItStaysWhole)
{
    Zone({0.4, 0.4, 0.4, 0.6, 0.6, 0.6});
    // The block starts at x 0.6, exactly where the zone ends, so the two share a face but no
    // volume.
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "block", {0.6, 0.4, 0.4}, {0.2, 0.2, 0.2});
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "plate", {0.6, 0.45, 0.45}, {0.1, 0.1, 0});
    doc.Generated();
    TBox3d whole;
    block->GetBox(whole, block->GetFrame());
    // The expected box is read from the component because the comparison is exact, and a sum such
    // as 0.6 + 0.2 need not round to the literal 0.8.
    EXPECT_EQ(BoxesOf(PackageZone(), block), (std::vector<TBox3d>{whole}));
    EXPECT_FALSE(doc.GetModelData().AsPreprocModelData()->GetObjectRecord(7)->m_bSplitByZone);
    // The plate only touches too: the part inside is no piece, so it is not cut either.
    plate->GetBox(whole, plate->GetFrame());
    EXPECT_EQ(BoxesOf(PackageZone(), plate), (std::vector<TBox3d>{whole}));
}

// A zone cuts only what reaches beyond it by more than the tolerance: blocks deep inside it, flush
// with its face and out by half the tolerance stay whole in it; one out by three times the
// tolerance is cut at the face.
TEST_F(Approximation, AZoneCutsOnlyWhatReachesBeyondItsToleranceBand)
{
    Zone({0.4, 0.4, 0.4, 0.6, 0.6, 0.6});
    const double t = doc.GetModelData().GetTolerance();
    ASSERT_GT(t, 0);
    const struct
    {
        const char* what;
        double xmax;
        bool cut;
    } cases[] = {{"deep inside", 0.55, false}, {"flush", 0.6, false}, {"out by half", 0.6 + t / 2, false},
                 {"out by three", 0.6 + 3 * t, true}};
    std::vector<CCompObj*> blocks;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double y = 0.41 + 0.04 * double(i); // apart by far more than the tolerance
        // The blocks differ in where they end along x. In y they take 0.03 of every 0.04 from 0.41
        // on, so the last one ends at 0.56, and x is the one direction in which a block can leave
        // the zone.
        blocks.push_back(AddComp(doc.Interior(), kKindSBL, cases[i].what, {0.5, y, 0.45}, {cases[i].xmax - 0.5, 0.03, 0.1}));
    }
    doc.Generated();
    const CPreprocModelData& model = *doc.GetModelData().AsPreprocModelData();
    for (size_t i = 0; i < std::size(cases); ++i) {
        TBox3d whole;
        blocks[i]->GetBox(whole, blocks[i]->GetFrame());
        bool split = false;
        // The record is looked up by its component, so the check does not depend on the order of
        // the records.
        for (int32_t k = 0; k < model.GetObjectCount(); ++k)
            if (model.GetObjectRecord(k)->m_pComp == blocks[i])
                split = model.GetObjectRecord(k)->m_bSplitByZone;
        EXPECT_EQ(split, cases[i].cut) << cases[i].what;
        if (!cases[i].cut) {
            // For the block out by half the tolerance this means that its box keeps its own end,
            // 0.6 + t / 2, and is not trimmed to the zone's face.
            EXPECT_EQ(BoxesOf(Nested(), blocks[i]), std::vector<TBox3d>{whole}) << cases[i].what;
            EXPECT_TRUE(BoxesOf(PackageZone(), blocks[i]).empty()) << cases[i].what;
            continue;
        }
        TBox3d in = whole, out = whole;
        // The cut lies on the zone's face and not at the edge of the tolerance band: the inner
        // piece runs from 0.5 to 0.6, the outer one from 0.6 to 0.6 + 3t.
        in.xmax = out.xmin = 0.6;
        EXPECT_EQ(BoxesOf(Nested(), blocks[i]), std::vector<TBox3d>{in}) << cases[i].what;
        EXPECT_EQ(BoxesOf(PackageZone(), blocks[i]), std::vector<TBox3d>{out}) << cases[i].what;
    }
}

TEST_F(Approximation, APlateKeepsItsAreaAsVolumeWithBothFacesOnOneLine)
{
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "plate", {0.2, 0.3, 0.5}, {0.4, 0.2, 0});
    doc.Generated();
    const auto& fragments = PackageZone().GetFragments();
    const auto it = std::find_if(fragments.begin(), fragments.end(),
                                 [&](const auto& f) { return f->GetObject()->m_pComp == plate; });
    ASSERT_NE(it, fragments.end());
    // Along its normal the plate has no thickness, so its two faces must share one node. This must
    // not count as a collapse, which would leave the fragment without a volume.
    EXPECT_EQ((*it)->GetEdge(2, 0).m_pNode, (*it)->GetEdge(2, 1).m_pNode);
    EXPECT_EQ((*it)->m_nCollapsed, 0);
    // The area stands in for the volume, 0.4 * 0.2 = 0.08. A product of the three sizes would be 0
    // and leave the plate without a share.
    EXPECT_NEAR((*it)->m_dVolume, 0.4 * 0.2, 1e-12);
    EXPECT_EQ((*it)->GetPlateNormalAxis(), 2);
    EXPECT_DOUBLE_EQ((*it)->GetVolumeShare(), 1.0);
}

TEST_F(Approximation, ASharingZoneLeavesCopiesThatCountNowhere)
{
    // Kind 1 makes the zone leave copies of its fragments in the zone around it; the other tests
    // use kind 0.
    Zone({0.3, 0.3, 0.3, 0.7, 0.7, 0.7}, 1);
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "block", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    AddComp(doc.Interior(), kKindSBL, "cutter", {0.5, 0.4, 0.4}, {0.05, 0.2, 0.2}); // makes two boxes of it
    doc.Generated();
    const auto copies = [&](const CApproxFragmentZone& zone) {
        int n = 0;
        // The condition adds 1 for a fragment however large m_nCopy is, so this counts fragments
        // and does not sum the copy values.
        for (const auto& f : zone.GetFragments())
            n += f->GetObject()->m_pComp == block && f->m_nCopy;
        return n;
    };
    EXPECT_EQ(BoxesOf(Nested(), block).size(), 2u);
    EXPECT_EQ(copies(Nested()), 0);
    EXPECT_EQ(copies(PackageZone()), 2);
    const auto group = std::find_if(Approx().GetGroups().begin(), Approx().GetGroups().end(),
                                    [&](const auto& g) { return g->object->m_pComp == block; });
    ASSERT_NE(group, Approx().GetGroups().end());
    // The cutter takes x 0.5 to 0.55 out of the block and leaves two boxes. Both are in the nested
    // zone and both have a copy in the package zone, which makes four.
    EXPECT_EQ((*group)->fragments.size(), 4u);
    // The originals hold 0.1 * 0.04 = 0.004 and 0.05 * 0.04 = 0.002, together 0.006. With the
    // copies counted the total would be 0.012, and the shares of the originals would add up to a
    // half.
    EXPECT_NEAR((*group)->totalVolume, 0.2 * 0.2 * 0.2 - 0.05 * 0.2 * 0.2, 1e-12);
    double shares = 0;
    for (const CApproxFragmentObj* f : (*group)->fragments)
        if (!f->m_nCopy)
            shares += f->GetVolumeShare();
    EXPECT_NEAR(shares, 1.0, 1e-12);
}

TEST_F(Approximation, FaceBandsSpanTwiceTheAnchorToleranceOfTheZoneThatHoldsThem)
{
    // Three different values show that an axis takes its own tolerance and not that of another.
    CGridGenSettings& package = *doc.PackageGrid()->GetSettings();
    package.m_bAnchorToleranceIsotropic = 0;
    package.m_dAnchorTolerance[0] = 0.003;
    package.m_dAnchorTolerance[1] = 0.004;
    package.m_dAnchorTolerance[2] = 0.005;
    CGroupObj* zone = Zone({0.4, 0.4, 0.4, 0.6, 0.6, 0.6});
    // All three axes get the same value, so the expected widths hold whether or not the zone
    // treats its tolerance as isotropic.
    for (double& tolerance : dynamic_cast<CObjectGrid*>(zone->GetObjectGrid())->GetSettings()->m_dAnchorTolerance)
        tolerance = 0.01;
    AddComp(zone, kKindSBL, "inside", {0.45, 0.45, 0.45}, {0.1, 0.1, 0.1});
    AddComp(doc.Interior(), kKindSBL, "outside", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1});
    doc.Generated();
    // The tolerances are fractions of the model's extent. With an extent of 1, a face at 0.1 on
    // axis 0 would have a band from 0.094 to 0.106, twice 0.003 to either side.
    const double extent = doc.GetModelData().GetExtent();
    const double packageWidth[3] = {0.003 * extent, 0.004 * extent, 0.005 * extent};
    const double zoneWidth = 0.01 * extent;
    const auto expectBands = [](const CApproxFragment& fragment, const double (&width)[3], const char* what) {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                const CApproxEdge& edge = fragment.GetEdge(axis, side);
                EXPECT_NEAR(edge.m_dBandLow, edge.m_dCoord - 2 * width[axis], 1e-15) << what << " axis " << axis;
                EXPECT_NEAR(edge.m_dBandHigh, edge.m_dCoord + 2 * width[axis], 1e-15) << what << " axis " << axis;
            }
    };
    for (const auto& f : PackageZone().GetFragments())
        if (f->GetObject()->m_pComp->GetName() == QLatin1String("outside"))
            expectBands(*f, packageWidth, "outside");
    // Exactly one fragment is expected, so that front() is surely the block inside.
    ASSERT_EQ(Nested().GetFragments().size(), 1u);
    expectBands(*Nested().GetFragments().front(), {zoneWidth, zoneWidth, zoneWidth}, "inside");
    // The nested zone's own faces end with the widths of the zone around it.
    expectBands(Nested(), packageWidth, "zone faces");
}

TEST(ApproxFragments, ASharesDenominatorOfNoVolumeGivesNoShare)
{
    auto record = fx::MakeRef<CPreprocObj>();
    // The group's total volume is still 0 here, so a plain division would give no number; the
    // share must come out as 0.
    TApproxGroup group;
    CApproxFragmentObj a(record.Get(), {0, 0, 0, 1, 1, 1});
    CApproxFragmentObj b(record.Get(), {1, 0, 0, 2, 1, 1});
    a.m_pGroup = b.m_pGroup = &group;
    group.fragments = {&a, &b};
    EXPECT_EQ(a.GetVolumeShare(), 0.0); // both collapsed: no volume to share
    // The share is the fragment's own volume over the total stored in the group, 0.5 / 2 = 0.25.
    // The total is taken as it stands and not summed again from the fragments.
    group.totalVolume = 2;
    a.m_dVolume = 0.5;
    EXPECT_EQ(a.GetVolumeShare(), 0.25);
}

} // namespace
