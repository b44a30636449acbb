// Anchor lines: faces within the tolerance share a line, the first face of a cluster placing it;
// neighbouring anchors merge within their ranges unless the join rules keep them apart.
#include "grid/ApproxContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/GridNodesArray.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Fragments of hand-made object records and zones, with the three axes built from them.
class CAnchorScene
{
public:
    CApproxFragmentObj* Object(const TBox3d& box, int32_t kind = kKindSBL, double band = 0.002)
    {
        auto record = fx::MakeRef<CPreprocObj>();
        record->m_nKind = kind;
        record->m_nShape = 1;
        records.push_back(record);
        objects.push_back(std::make_unique<CApproxFragmentObj>(record.Get(), box));
        SetBands(*objects.back(), band);
        return objects.back().get();
    }
    CApproxFragmentZone* Zone(const TBox3d& box, double band = 0.002)
    {
        zoneRecords.push_back(std::make_unique<CPreprocGrid>(nullptr));
        zoneRecords.back()->m_box = box;
        zones.push_back(std::make_unique<CApproxFragmentZone>(zoneRecords.back().get(), nullptr));
        SetBands(*zones.back(), band);
        return zones.back().get();
    }
    void Build(double tolerance = 0.0005)
    {
        std::vector<CApproxFragmentObj*> o;
        for (auto& f : objects)
            o.push_back(f.get());
        std::vector<CApproxFragmentZone*> z;
        for (auto& f : zones)
            z.push_back(f.get());
        for (int axis = 0; axis < 3; ++axis) {
            axes[axis] = std::make_unique<CGridNodesArray>(nullptr, axis);
            axes[axis]->BuildAnchors(o, z, tolerance, nullptr);
        }
    }
    std::vector<double> Lines(int axis) const
    {
        std::vector<double> lines;
        for (int32_t i = 0; i < axes[axis]->GetCount(); ++i)
            lines.push_back(axes[axis]->GetCoord(i));
        return lines;
    }
    CAnchorGridNode* Anchor(int axis, double x) const
    {
        return static_cast<CAnchorGridNode*>(axes[axis]->GetNode(axes[axis]->FindNodeNear(x, 1e-12, kGridNodeAnchor)));
    }

    std::vector<fx::RefPtr<CPreprocObj>> records;
    std::vector<std::unique_ptr<CPreprocGrid>> zoneRecords;
    std::vector<std::unique_ptr<CApproxFragmentObj>> objects;
    std::vector<std::unique_ptr<CApproxFragmentZone>> zones;
    std::unique_ptr<CGridNodesArray> axes[3];

private:
    static void SetBands(CApproxFragment& f, double band)
    {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                CApproxEdge& e = f.GetEdge(axis, side);
                e.m_dBandLow = e.m_dCoord - band;
                e.m_dBandHigh = e.m_dCoord + band;
            }
    }
};

TEST(GridAnchors, FacesWithinTheToleranceShareTheLineOfTheFirst)
{
    CAnchorScene scene;
    scene.Object({0, 0, 0, 1, 1, 1}, kKindSBL, 0.0);
    scene.Object({0.0005, 0, 0, 2, 1, 1}, kKindSBL, 0.0);
    scene.Build(0.001);
    EXPECT_EQ(scene.Lines(0), (std::vector<double>{0, 1, 2}));
    const CAnchorGridNode* first = scene.Anchor(0, 0);
    EXPECT_EQ(first->m_faces.size(), 2u);
    EXPECT_EQ(first->m_dRangeLow, 0.0);
    EXPECT_EQ(first->m_dRangeHigh, 0.0005);
    EXPECT_EQ(scene.objects[1]->GetEdge(0, 0).m_pNode, first);
    // A grid's own boundary wins over an object face within the tolerance.
    CAnchorScene own;
    own.Object({0.0004, 0, 0, 0.5, 1, 1});
    own.zoneRecords.push_back(std::make_unique<CPreprocGrid>(nullptr));
    own.zoneRecords.back()->m_box = {0, 0, 0, 1, 1, 1};
    CApproxFragmentZone zone(own.zoneRecords.back().get(), nullptr);
    CGridNodesArray axis(nullptr, 0);
    axis.BuildAnchors({own.objects[0].get()}, {}, 0.001, &zone);
    EXPECT_EQ(axis.GetCoord(0), 0.0);
    EXPECT_EQ(zone.GetZoneEdge(0, 0).m_pOwnNode, axis.GetNode(0));
    EXPECT_TRUE(zone.GetZoneEdge(0, 0).IsMarkedZoneFace());
    EXPECT_EQ(own.objects[0]->GetEdge(0, 0).m_pNode, axis.GetNode(0));
}

TEST(GridAnchors, MergesFollowTheRangesAndTheJoinRules)
{
    struct Case
    {
        const char* what;
        std::vector<double> expected;
        bool doNotJoin = false;
        bool zeroTolerances = false;
    };
    const auto build = [](CAnchorScene& scene, const char* what) {
        const std::string w = what;
        if (w == "thin object") {
            scene.Object({0.3, 0.2, 0.2, 0.3008, 0.8, 0.8}); // its only box
        } else if (w == "zone face") {
            scene.Zone({0.3, 0.2, 0.2, 0.5, 0.8, 0.8});
            scene.Object({0.3008, 0.3, 0.3, 0.4, 0.6, 0.6});
        } else { // two blocks facing across a cell of 0.8 mm
            scene.Object({0.2, 0.2, 0.2, 0.3, 0.8, 0.8});
            scene.Object({0.3008, 0.2, 0.2, 0.4, 0.8, 0.8});
        }
    };
    const Case cases[] = {
        {"facing blocks", {0.2, 0.3, 0.4}},
        {"facing blocks", {0.2, 0.3, 0.3008, 0.4}, true},
        {"facing blocks", {0.2, 0.3, 0.3008, 0.4}, false, true},
        {"thin object", {0.3, 0.3008}},
        {"zone face", {0.3, 0.4, 0.5}},
    };
    for (const Case& c : cases) {
        CAnchorScene scene;
        build(scene, c.what);
        scene.Build();
        CGridGenSettings settings;
        settings.m_bDoNotJoinComponents = c.doNotJoin;
        if (c.zeroTolerances)
            for (double& t : settings.m_dAnchorTolerance)
                t = 0;
        scene.axes[0]->MergeCloseAnchors(&settings);
        EXPECT_EQ(scene.Lines(0), c.expected) << c.what << (c.doNotJoin ? ", do not join" : "");
        for (int32_t i = 0; i < scene.axes[0]->GetCount(); ++i) {
            EXPECT_EQ(scene.axes[0]->GetNode(i)->m_nIndex, i);
        }
        // Every face points to a line of the axis that lists it.
        for (const auto& f : scene.objects)
            for (int side = 0; side < 2; ++side) {
                const CAnchorGridNode* node = f->GetEdge(0, side).m_pNode;
                ASSERT_NE(node, nullptr);
                EXPECT_NE(std::find(node->m_faces.begin(), node->m_faces.end(), &f->GetEdge(0, side)), node->m_faces.end());
            }
    }
}

TEST(GridAnchors, ASurvivorOutsideTheOthersRangeIsRefusedButTheReverseMayMerge)
{
    CAnchorScene scene;
    scene.Object({0.1, 0, 0, 0.3, 1, 1}, kKindSBL, 0.002);
    scene.Object({0.3015, 0, 0, 0.5, 1, 1}, kKindSBL, 0.0);
    scene.Build();
    CGridNodesArray& x = *scene.axes[0];
    CAnchorGridNode* wide = scene.Anchor(0, 0.3);
    CAnchorGridNode* narrow = scene.Anchor(0, 0.3015);
    EXPECT_FALSE(x.TryMergeAnchors(wide, narrow, false, 1));
    EXPECT_TRUE(x.TryMergeAnchors(narrow, wide, false, 1));
    EXPECT_EQ(wide->m_faces.size(), 0u);
    EXPECT_EQ(narrow->m_faces.size(), 2u);
    EXPECT_EQ(narrow->m_dRangeLow, 0.3015); // the intersection of both ranges
    EXPECT_EQ(narrow->m_dRangeHigh, 0.3015);
}

TEST(GridAnchors, ManyFacesAnswerAsEveryPairDoes)
{
    // Two crowded lines: blocks ending on one and starting on the other, on random places of the
    // other axes, of kinds that may or may not face each other, some cut at zones.
    std::mt19937 random(17);
    const int32_t kinds[] = {kKindSBL, kKindSBL, kKindESW, kKindPLT, kKindRGN, kKindFAN};
    for (int round = 0; round < 60; ++round) {
        CAnchorScene scene;
        std::uniform_int_distribution<int> cell(0, 9);
        const auto box = [&](double x0, double x1) {
            const int y = cell(random), z = cell(random);
            return TBox3d{x0, 0.1 * y, 0.1 * z, x1, 0.1 * y + 0.1 * (1 + cell(random) % 3), 0.1 * z + 0.1};
        };
        const int n = 70 + round;
        for (int i = 0; i < n; ++i) {
            CApproxFragmentObj* a = scene.Object(box(0.1, 0.3), kinds[random() % 6 == 0 ? random() % 6 : 0]);
            CApproxFragmentObj* b = scene.Object(box(0.3008, 0.5), kinds[random() % 6 == 0 ? random() % 6 : 0]);
            a->GetObject()->m_bSplitByZone = round % 7 == 0 && i == n / 2;
            (void)b;
        }
        scene.Build();
        const CAnchorGridNode* p = scene.Anchor(0, 0.3);
        const CAnchorGridNode* q = scene.Anchor(0, 0.3008);
        ASSERT_GT(p->m_faces.size() * q->m_faces.size(), 4096u);
        for (const bool doNotJoin : {false, true}) {
            EXPECT_EQ(q->CanMergeWith(*p, 0, doNotJoin), q->CanMergeWithEveryPair(*p, 0, doNotJoin)) << round;
            EXPECT_EQ(p->CanMergeWith(*q, 0, doNotJoin), p->CanMergeWithEveryPair(*q, 0, doNotJoin)) << round;
        }
    }
}

// A region or a zone-split object among the survivor's faces refuses every object face of another
// fragment on the line that would go, facing or not: crowded lines whose blocks lie apart on the
// other axes, so that no other rule refuses.
TEST(GridAnchors, ManyFacesRefuseARegionOrSplitObjectAmongTheSurvivors)
{
    for (const bool region : {true, false}) {
        CAnchorScene scene;
        for (int i = 0; i < 80; ++i) {
            const double z = 0.01 * i;
            CApproxFragmentObj* a = scene.Object({0.1, 0.1, z, 0.3, 0.4, z + 0.005}, region && i == 40 ? kKindRGN : kKindSBL);
            a->GetObject()->m_bSplitByZone = !region && i == 40;
            scene.Object({0.3008, 0.6, z, 0.5, 0.9, z + 0.005});
        }
        scene.Build();
        const CAnchorGridNode* kept = scene.Anchor(0, 0.3);
        const CAnchorGridNode* gone = scene.Anchor(0, 0.3008);
        ASSERT_GT(kept->m_faces.size() * gone->m_faces.size(), 4096u);
        for (const bool doNotJoin : {false, true}) {
            EXPECT_FALSE(gone->CanMergeWithEveryPair(*kept, 0, doNotJoin)) << region;
            EXPECT_FALSE(gone->CanMergeWith(*kept, 0, doNotJoin)) << region;
        }
    }
}

// A line that took over another's faces answers for them too: it holds their sides, and blocks
// from the adopted line to a third line are one fragment on both, so the third line may not
// merge into the survivor. The survivor's faces are asked about before the adoption, or not.
TEST(GridAnchors, AnAdoptingLineCountsTheFacesItTookOver)
{
    for (const bool askedBefore : {true, false}) {
        CAnchorScene scene;
        for (int i = 0; i < 80; ++i) {
            const double z = 0.01 * i;
            scene.Object({0.1, 0.1, z, 0.3, 0.4, z + 0.005});
            scene.Object({0.3008, 0.1, z, 0.5, 0.4, z + 0.005});
        }
        scene.Build();
        CAnchorGridNode* survivor = scene.Anchor(0, 0.3);
        CAnchorGridNode* adopted = scene.Anchor(0, 0.3008);
        const CAnchorGridNode* third = scene.Anchor(0, 0.5);
        ASSERT_GT(survivor->m_faces.size() * adopted->m_faces.size(), 4096u);
        if (askedBefore) {
            (void)adopted->CanMergeWith(*survivor, 0, false);
            (void)survivor->CanMergeWith(*adopted, 0, false);
            EXPECT_EQ(survivor->GetFaceSides(0), 2u); // the high faces of the blocks ending there
        }
        survivor->AdoptFaces(*adopted);
        EXPECT_EQ(survivor->GetFaceSides(0), 3u);
        EXPECT_EQ(adopted->GetFaceSides(0), 0u);
        for (const bool doNotJoin : {false, true}) {
            EXPECT_FALSE(third->CanMergeWithEveryPair(*survivor, 0, doNotJoin)) << askedBefore;
            EXPECT_FALSE(third->CanMergeWith(*survivor, 0, doNotJoin)) << askedBefore;
            EXPECT_TRUE(adopted->CanMergeWith(*third, 0, doNotJoin)) << askedBefore; // it has no faces left
        }
    }
}

} // namespace
