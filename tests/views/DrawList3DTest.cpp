// The 3-D draw list as data: buckets by kind and shape, the order of the passes, the look each
// object gets, the highlight and the rebuild only on a new model.
#include "views/ViewTestSupport.h"

#include "document/DocHints.h"
#include "document/PreprocModelData.h"
#include "document/TreeBuilders.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "views/3DDrawList.h"
#include "views/PickNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace fxtest;

namespace {

// Checks what the draw list would draw by reading its buckets and planned steps, without drawing
// anything. The fixture wires a test document to a C3DDrawList through this small owner, which
// supplies the document, the pick names and fixed view values. A typical test adds objects to the
// interior, calls Changed so that the document announces a new model, calls list.Update to sort
// the objects into buckets, and then asks PlanPass for the steps of one pass. Highlight and face
// picking are set on the list afterwards and change the plan without another Update.
class COwner : public I3DDrawListOwner
{
public:
    explicit COwner(CFernixDoc& doc) : m_doc(doc) {}
    CFernixDoc* GetDrawDocument() const override { return &m_doc; }
    CPickNames& GetPickNames() override { return m_names; }
    double GetDrawZoom() const override { return 1; }
    int GetDrawViewportHeight() const override { return 400; }
    // No hot object, so a highlight in these tests can come from SetHighlight alone.
    CNodeObj* GetHotObject() const override { return nullptr; }

private:
    CFernixDoc& m_doc;
    CPickNames m_names;
};

class DrawList3DTest : public ::testing::Test
{
protected:
    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    // Belongs between adding objects and list.Update: the list rebuilds for a new model, and this
    // notification is what announces one.
    void Changed() { doc.NotifyUpdate(nullptr, kHintTreeStructure); }
    // Keeps the order of the steps, so comparing the result checks the drawing order as well as
    // the selection.
    std::vector<const CNodeObj*> NodesOf(const std::vector<C3DDrawList::TDrawStep>& steps)
    {
        std::vector<const CNodeObj*> out;
        for (const auto& s : steps)
            out.push_back(s.item->GetNode());
        return out;
    }
    bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
    // Joins the buckets of all fill passes. A bucket missing from the result is not filled by any
    // pass.
    std::vector<int> AllFillBuckets()
    {
        std::vector<int> all;
        for (int pass : C3DDrawList::GetFillOrder())
            for (int b : C3DDrawList::GetPassBuckets(pass))
                all.push_back(b);
        return all;
    }

    // The declaration order matters: the document takes the application, the owner the document
    // and the list the owner, and destruction runs the other way round.
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    COwner owner{doc};
    C3DDrawList list{owner};
};

TEST_F(DrawList3DTest, ObjectsLandInTheirKindAndShapeBuckets)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {1, 1, 1});
    CCompObj* cylinder = AddComp(Interior(), kKindSBL, "cylinder", {3, 1, 1}, {1, 1, 1}, kShapeCylinder);
    // Zero thickness in z: the plate is expected among the rectangles, not the boxes.
    CCompObj* plate = AddComp(Interior(), kKindPLT, "plate", {5, 1, 1}, {1, 1, 0});
    Changed();
    list.Update();
    const auto has = [](const std::vector<C3DDrawList::TItem*>& bucket, const CNodeObj* node) {
        return std::any_of(bucket.begin(), bucket.end(), [node](auto* item) { return item->GetNode() == node; });
    };
    EXPECT_TRUE(has(list.GetBucket(kKindSBL, kShapeBox), block));
    EXPECT_TRUE(has(list.GetBucket(kKindSBL, kShapeCylinder), cylinder));
    EXPECT_TRUE(has(list.GetBucket(kKindPLT, kShapeRect), plate));
    // The second box shape files as a box: its own bucket stays empty.
    EXPECT_EQ(C3DDrawList::BucketIndex(kKindSBL, kShapeBoxOrEmpty), C3DDrawList::BucketIndex(kKindSBL, kShapeBox));
    // A bucket's index is kind * 13 + shape, thirteen slots for each kind. A negative kind gives
    // -1 and not an index into a neighbour's slots.
    EXPECT_EQ(C3DDrawList::BucketIndex(kKindCUT, kShapeBox), kKindCUT * 13 + kShapeBox);
    EXPECT_EQ(C3DDrawList::BucketIndex(-1, kShapeBox), -1);
}

TEST_F(DrawList3DTest, ItsRecordsHaveTheirVisibleEdges)
{
    // The model data make their edge lists only when a draw list asks for them.
    AddComp(Interior(), kKindSBL, "cut", {1, 1, 1}, {2, 2, 2});
    // Shifted by 1 in x and y against a cube two units wide, so the two overlap in a column of 1 x
    // 1 x 2 and both must still have edges.
    AddComp(Interior(), kKindSBL, "cutter", {2, 2, 1}, {2, 2, 2});
    Changed();
    list.Update();
    int32_t withEdges = 0;
    // The list may hold items besides the two cubes, such as the package's own, so just those
    // under the interior are counted.
    for (const auto& item : list.GetItems())
        if (IsNodeInSubtree(item->GetNode(), Interior()))
            withEdges += item->object->m_boxSet.GetEdgeCount() > 0;
    EXPECT_EQ(withEdges, 2);
}

TEST_F(DrawList3DTest, OnlySomeBucketsAreFilledAndSomeAreOutlinedOnly)
{
    const std::vector<int> fills = AllFillBuckets();
    const std::vector<int> edges = C3DDrawList::GetEdgeBuckets();
    // Cutouts, submodels and symmetry sides: outlines only. Empty boxes: nothing at all.
    for (auto [kind, shape] : {std::pair{kKindCUT, kShapeBox}, std::pair{kKindSMO, kShapeBox}, std::pair{kKindESW, kShapeRect}})
    {
        EXPECT_FALSE(Contains(fills, C3DDrawList::BucketIndex(kind, shape))) << kind;
        EXPECT_TRUE(Contains(edges, C3DDrawList::BucketIndex(kind, shape))) << kind;
    }
    // This kind must be missing from both sets, while the kinds above are missing from the fills
    // alone.
    EXPECT_FALSE(Contains(fills, C3DDrawList::BucketIndex(kKindNUL, kShapeBox)));
    EXPECT_FALSE(Contains(edges, C3DDrawList::BucketIndex(kKindNUL, kShapeBox)));
    // Plain kind numbers, box shape first and rectangles in the next loop. A kind that drops out
    // of the pass tables would lose its fill without any error, and this check catches that.
    for (int kind : {0, 1, 2, 14, 20, 21, 22, 23, 24, 26, 27}) {
        EXPECT_TRUE(Contains(fills, C3DDrawList::BucketIndex(kind, kShapeBox))) << kind;
    }
    for (int kind : {3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 18, 19}) {
        EXPECT_TRUE(Contains(fills, C3DDrawList::BucketIndex(kind, kShapeRect))) << kind;
    }
}

TEST_F(DrawList3DTest, PassOrder)
{
    using L = C3DDrawList;
    const std::vector<int> fill = {L::kPassBoxes,   L::kPassCylinders,   L::kPassPrisms,        L::kPassTetrahedra,
                                   L::kPassPyramids, L::kPassCaps,      L::kPassProbes,        L::kPassFans,
                                   L::kPassCoolingPipes, L::kPassPorousBlocks, L::kPassFlowSources, L::kPassDisks,
                                   L::kPassInclined, L::kPassSelfDrawing, L::kPassRects,       L::kPassVents,
                                   L::kPassOpenings, L::kPassRegions,   L::kPassBaffles};
    EXPECT_EQ(L::GetFillOrder(), fill);
    // The overlay draws the planar passes before disks, inclined blocks and self-drawing objects.
    const std::vector<int>& overlay = L::GetOverlayOrder();
    // ASSERT, because the index 11 and back() below need the full length.
    ASSERT_EQ(overlay.size(), fill.size());
    // Place 11 holds the disks in the fill order. In the overlay the five planar passes move up to
    // places 11 to 15, which leaves 16 to 18 for disks, inclined blocks and self-drawing objects.
    EXPECT_EQ(overlay[11], L::kPassRects);
    EXPECT_EQ(overlay.back(), L::kPassSelfDrawing);
    // One pass may serve several kinds: here both fan kinds, each with its slot for shape 0.
    EXPECT_EQ(L::GetPassBuckets(L::kPassFans), (std::vector<int>{kKindFAN * 13, kKindEFN * 13}));
}

TEST_F(DrawList3DTest, EachObjectGetsItsLookAndTheKindColourOncePerRun)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "a", {1, 1, 1});
    CCompObj* b = AddComp(Interior(), kKindSBL, "b", {2, 1, 1});
    CCompObj* own = AddComp(Interior(), kKindSBL, "own", {3, 1, 1});
    CCompObj* c = AddComp(Interior(), kKindSBL, "c", {4, 1, 1});
    CCompObj* faced = AddComp(Interior(), kKindSBL, "faced", {5, 1, 1});
    CCompObj* wire = AddComp(Interior(), kKindSBL, "wire", {6, 1, 1});
    own->GetVisualProps()->SetColor(0x123456);
    // Called after the look has been changed, as for the other objects here with a look of their
    // own.
    doc.SetCustomColours(own);
    // If the cast failed, no face colour would be set, and the check for the faced painter at the
    // end of the plan would report it.
    if (CVisualProps* look = faced->GetVisualProps(); auto* f = dynamic_cast<CVisualPropsFaced*>(look))
        f->SetFaceColor(0, 0, 0x00FF00);
    doc.SetCustomColours(faced);
    // The sixth object is missing from the five planned steps: a wireframe object gets no fill.
    wire->SetFlags(wire->GetFlags() | kNodeWireframe);
    Changed();
    list.Update();
    const auto steps = list.PlanPass(C3DDrawList::kPassBoxes);
    ASSERT_EQ(NodesOf(steps), (std::vector<const CNodeObj*>{a, b, own, c, faced}));
    EXPECT_EQ(steps[0].look, C3DDrawList::kLookKindColour);
    // The kind colour is set when a run begins. The first object sets it and the second finds it
    // still current; the third paints in its own colour, so the fourth has to set it again.
    EXPECT_TRUE(steps[0].callsKindList);
    EXPECT_FALSE(steps[1].callsKindList);
    EXPECT_EQ(steps[2].look, C3DDrawList::kLookColour);
    EXPECT_EQ(steps[2].colour, 0x123456u);
    EXPECT_TRUE(steps[3].callsKindList);
    EXPECT_EQ(steps[4].look, C3DDrawList::kLookFacedPainter);

    // Face picking: every object with the hit tester, the kind colour still once per run.
    list.SetFacePicking(1);
    // With the hit tester no object brings its own colour, so nothing interrupts the run and the
    // last step needs no new kind colour, although two objects have custom looks.
    const auto picking = list.PlanPass(C3DDrawList::kPassBoxes);
    ASSERT_EQ(picking.size(), 5u);
    for (const auto& s : picking) {
        EXPECT_EQ(s.look, C3DDrawList::kLookHitTester);
    }
    EXPECT_TRUE(picking[0].callsKindList);
    EXPECT_FALSE(picking[4].callsKindList);
}

TEST_F(DrawList3DTest, AHighlightDrawsOnlyItsObjectAndFace)
{
    AddComp(Interior(), kKindSBL, "a", {1, 1, 1});
    CCompObj* hot = AddComp(Interior(), kKindSBL, "hot", {3, 1, 1});
    Changed();
    list.Update();
    // No Update follows: the highlight is applied when a pass is planned, not when the buckets are
    // built.
    list.SetHighlight(hot, 3);
    const auto steps = list.PlanPass(C3DDrawList::kPassBoxes);
    ASSERT_EQ(NodesOf(steps), (std::vector<const CNodeObj*>{hot}));
    EXPECT_EQ(steps[0].look, C3DDrawList::kLookNone);
    // Face n is bit n of the mask, so face 3 gives 8. A face of -1 sets all 32 bits.
    EXPECT_EQ(list.GetFaceMask(), 1u << 3);
    // The highlighted object is a box, so the rectangle pass has nothing left to draw.
    EXPECT_TRUE(list.PlanPass(C3DDrawList::kPassRects).empty());
    list.SetHighlight(hot, -1);
    EXPECT_EQ(list.GetFaceMask(), 0xFFFFFFFFu);
    // Without an object the highlight is off whatever the face number, and both boxes are planned
    // again.
    list.SetHighlight(nullptr, 2);
    EXPECT_EQ(list.PlanPass(C3DDrawList::kPassBoxes).size(), 2u);
}

TEST_F(DrawList3DTest, NoRebuildWhileTheModelStaysTheSame)
{
    AddComp(Interior(), kKindSBL, "a", {1, 1, 1});
    Changed();
    list.Update();
    // The count is remembered rather than assumed, so the test depends on the difference alone.
    const int built = list.GetRebuildCount();
    list.Update();
    list.Update();
    EXPECT_EQ(list.GetRebuildCount(), built);
    AddComp(Interior(), kKindSBL, "b", {2, 1, 1});
    Changed();
    list.Update();
    EXPECT_EQ(list.GetRebuildCount(), built + 1);
}

TEST(DrawList3DTiles, TileLinesStopForUnusableTileSizes)
{
    // The start is included and the end is not: 10 is a multiple of 2.5 but gets no line. A tile
    // longer than the span leaves just the start, as the next check shows.
    EXPECT_EQ(C3DDrawList::TileLines(0, 10, 2.5), (std::vector<double>{0, 2.5, 5, 7.5}));
    EXPECT_EQ(C3DDrawList::TileLines(1, 2, 5), (std::vector<double>{1}));
    const double inf = std::numeric_limits<double>::infinity();
    // A step of zero or less would never reach the end, infinity and NaN give no usable positions,
    // and 1e-9 would ask for ten thousand million lines over a span of 10.
    for (double tile : {0.0, -0.6, inf, std::numeric_limits<double>::quiet_NaN(), 1e-9}) {
        EXPECT_TRUE(C3DDrawList::TileLines(0, 10, tile).empty()) << tile;
    }
}

TEST_F(DrawList3DTest, TheRootBoxOfThePackage)
{
    // No Changed call comes first: a new list builds on its first Update. The box is the size
    // given to the document in the fixture.
    list.Update();
    EXPECT_TRUE(list.IsRootPackage());
    EXPECT_EQ(list.GetRootBox(), (TBox3d{0, 0, 0, 10, 10, 10}));
}

TEST_F(DrawList3DTest, CurvedShapesTakeTheirOwnLooks)
{
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::green);
    // The references keep both textures alive to the end of the test, where the planned step's
    // pointer is compared with this one.
    fx::RefPtr<CPictureTexture> stretched(new CPictureTexture(picture));
    stretched->SetMode(true, 1);
    // Tiled, but without a picture: its coordinates would not be finite.
    fx::RefPtr<CPictureTexture> empty(new CPictureTexture(QImage()));
    // Tiled mode is what makes the missing picture matter, since a stretched texture has no repeat
    // length to work out.
    empty->SetMode(false, 1);
    const auto textured = [&](const char* name, int shape, CTexture* texture, int32_t mapping) {
        CCompObj* comp = AddComp(Interior(), kKindSBL, name, {1, 1, 1}, {1, 1, 1}, shape);
        // Relies on a cylinder starting with a CVisualPropsSolid look. The tetrahedron below is
        // given such a look by hand instead of going through this helper.
        auto* look = dynamic_cast<CVisualPropsSolid*>(comp->GetVisualProps());
        look->SetColor(0x224466);
        look->SetTexture(texture, mapping);
        doc.SetCustomColours(comp);
        return comp;
    };
    textured("cylinder", kShapeCylinder, stretched.Get(), 3);
    textured("bare", kShapeCylinder, empty.Get(), 0);
    // A file may give a corner shape a textured look.
    CCompObj* tetrahedron = AddComp(Interior(), kKindSBL, "tetrahedron", {1, 1, 1}, {1, 1, 1}, kShapeTetrahedron);
    auto* solid = new CVisualPropsSolid(0x224466);
    solid->SetTexture(stretched.Get(), 0);
    tetrahedron->SetVisualProps(solid);
    doc.SetCustomColours(tetrahedron);
    Changed();
    list.Update();

    const auto cylinders = list.PlanPass(C3DDrawList::kPassCylinders);
    ASSERT_EQ(cylinders.size(), 2u);
    EXPECT_EQ(cylinders[0].look, C3DDrawList::kLookShapeTexture);
    EXPECT_EQ(cylinders[0].texture, stretched.Get());
    // The mapping 3 is distinct from the default 0, so the check shows that it travels from the
    // look to the step. The colour comes along even when a texture is drawn.
    EXPECT_EQ(cylinders[0].mapping, 3);
    EXPECT_EQ(cylinders[0].colour, 0x224466u);
    // A texture that cannot be drawn paints the cylinder in its colour.
    EXPECT_EQ(cylinders[1].look, C3DDrawList::kLookColour);
    EXPECT_EQ(cylinders[1].colour, 0x224466u);
    // Corner shapes take the plain colour only, never a painter.
    const auto tetrahedra = list.PlanPass(C3DDrawList::kPassTetrahedra);
    ASSERT_EQ(tetrahedra.size(), 1u);
    // The same drawable texture that gave the first cylinder its texture look is ignored here, so
    // the shape decides and not the texture.
    EXPECT_EQ(tetrahedra[0].look, C3DDrawList::kLookColour);
    EXPECT_EQ(tetrahedra[0].colour, 0x224466u);
}

} // namespace
