// The 3-D view under X with Mesa: pixels where the camera mapping puts a box, picking of a known
// scene, the tools driven by events, contexts made again, and pictures.
#include "views/gl/ThreeDViewFixture.h"

#include "document/DocHints.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/VisualProps.h"
#include "views/3DView.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QImage>
#include <QtGui/QOpenGLContext>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

TEST_F(ThreeDViewTest, ALoneBlockShowsItsKindHueAtItsCentreAndBackgroundAtTheCorners)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    ASSERT_TRUE(view->HasGLContext());
    const QImage image = view->GrabFrame();
    ASSERT_FALSE(image.isNull());
    const TPoint3d centre = view->ProjectToClient({5, 5, 5});
    const QColor c = image.pixelColor(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Solid blocks are 0xA440A4: red and blue alike, both well above green, whatever the light.
    EXPECT_NEAR(c.red(), c.blue(), 12) << c.name().toStdString();
    EXPECT_GT(c.red(), c.green() + 30) << c.name().toStdString();
    const QColor background = Background();
    for (QPoint corner : {QPoint(image.width() - 3, 2), QPoint(image.width() - 3, image.height() - 3)}) {
        EXPECT_EQ(image.pixelColor(corner), background) << corner.x() << "," << corner.y();
    }
}

TEST_F(ThreeDViewTest, ATexturedFaceShowsItsTextureInEachContext)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {3, 3, 3}, {4, 4, 4});
    QImage green(8, 8, QImage::Format_RGB888);
    green.fill(QColor(0, 220, 0));
    fx::RefPtr<CPictureTexture> texture(new CPictureTexture(green));
    auto* look = dynamic_cast<CVisualPropsSolid*>(block->GetVisualProps());
    ASSERT_NE(look, nullptr);
    look->SetTexture(texture.Get(), 0);
    doc.SetCustomColours(block);
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const QImage image = view->GrabFrame();
    const TPoint3d centre = view->ProjectToClient({5, 5, 7});
    const QColor c = image.pixelColor(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(c.green(), c.red() + 60) << c.name().toStdString();
    EXPECT_GT(c.green(), c.blue() + 60) << c.name().toStdString();
    // A second view has a context of its own, and the texture an object there too.
    auto second = MakeView();
    second->GrabFrame();
    EXPECT_EQ(texture->GetGLTextureCount(), 2);
}

TEST_F(ThreeDViewTest, PickingFindsTheNearerOfTwoBoxes)
{
    // Two blocks on the line of sight through the room's centre.
    CCompObj* front = AddComp(Interior(), kKindSBL, "front", {4, 4, 7}, {2, 2, 1});
    CCompObj* back = AddComp(Interior(), kKindSBL, "back", {4, 4, 2}, {2, 2, 1});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const TPoint3d p = view->ProjectToClient({5, 5, 8});
    const T3DPick pick = view->PickAt(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(pick.node, front);
    EXPECT_NE(pick.node, back);
    EXPECT_EQ(pick.index, -1);
}

// A labelled object is picked by its body: the selection pass draws no labels, whose glyph lists
// Mesa's selection mode crashed on when the window first took focus over the data-centre sample.
TEST_F(ThreeDViewTest, PickingALabelledObjectFindsItWithoutDrawingItsLabel)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {3, 3, 3}, {4, 4, 4});
    block->SetDescription(QStringLiteral("Rack row A"));
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const TPoint3d p = view->ProjectToClient({5, 5, 7});
    EXPECT_EQ(view->PickAt(static_cast<int>(p.x), static_cast<int>(p.y)).node, block);
}

TEST_F(ThreeDViewTest, FacePickingNamesEachFace)
{
    AddComp(Interior(), kKindSBL, "block", {3, 3, 3}, {4, 4, 4});
    Changed();
    auto view = MakeView();
    view->SetPickFaces(true);
    struct Case
    {
        TRotation rotation;
        int face;
    };
    constexpr double kHalf = 1.5707963267948966;
    // Without rotation the camera looks down -z: it sees the z-max face; turned, the others.
    const Case cases[] = {{TRotation(), 5},
                          {TRotation{{0, 1, 0}, 2 * kHalf}, 4},
                          {TRotation{{0, 1, 0}, kHalf}, 0},
                          {TRotation{{0, 1, 0}, -kHalf}, 1},
                          {TRotation{{1, 0, 0}, kHalf}, 3},
                          {TRotation{{1, 0, 0}, -kHalf}, 2}};
    for (const Case& c : cases)
    {
        view->GetCamera().SetRotation(c.rotation);
        view->RefreshProjection();
        const TPoint3d centre = view->ProjectToClient({5, 5, 5});
        const T3DPick pick = view->PickAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
        ASSERT_NE(pick.node, nullptr) << c.face;
        EXPECT_EQ(pick.index, c.face);
    }
}

TEST_F(ThreeDViewTest, TheSelectionBufferGrowsAndKeepsItsSize)
{
    // Thirty plates stacked on the line of sight: far more hit words than 64.
    for (int i = 0; i < 30; ++i)
        AddComp(Interior(), kKindSBL, "plate", {4, 4, 1 + 0.25 * i}, {2, 2, 0.1});
    CCompObj* top = AddComp(Interior(), kKindSBL, "top", {4, 4, 9}, {2, 2, 0.1});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const TPoint3d p = view->ProjectToClient({5, 5, 9.1});
    const T3DPick pick = view->PickAt(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(pick.node, top);
    const int grown = C3DView::GetSelectBufferSize();
    EXPECT_GT(grown, C3DView::kMinSelectBuffer);
    view->PickAt(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(C3DView::GetSelectBufferSize(), grown);
}

TEST_F(ThreeDViewTest, ARubberBandFindsObjectsButNeverThePackage)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    const TPoint3d c = view->ProjectToClient({5, 5, 5});
    TGrowArray<CNodeObj*> nodes;
    view->PickInRect(QRect(static_cast<int>(c.x) - 90, static_cast<int>(c.y) - 15, 100, 30), nodes);
    bool found = false;
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
    {
        EXPECT_NE(nodes[i], doc.GetPackageRoot());
        found = found || nodes[i] == block;
    }
    EXPECT_TRUE(found);
}

// The selection pass leaves out what cannot lie in the band; a band over the whole view still
// names every object, those behind others and those drawn as outlines only.
TEST_F(ThreeDViewTest, ARubberBandOverTheWholeViewFindsEveryObjectEvenThoseBehindOthers)
{
    std::vector<CCompObj*> blocks;
    for (int i = 0; i < 27; ++i)
        blocks.push_back(AddComp(Interior(), kKindSBL, "block", {1.0 + 3 * (i % 3), 1.0 + 3 * (i / 3 % 3), 1.0 + 3 * (i / 9)},
                                 {1.5, 1.5, 1.5}));
    blocks[13]->SetFlags(blocks[13]->GetFlags() | kNodeWireframe); // the middle one, hidden by all sides
    Changed();
    auto view = MakeView();
    TGrowArray<CNodeObj*> nodes;
    view->PickInRect(QRect(0, 0, view->width(), view->height()), nodes);
    for (CCompObj* block : blocks)
    {
        bool found = false;
        for (int32_t i = 0; i < nodes.GetCount(); ++i)
            found = found || nodes[i] == block;
        EXPECT_TRUE(found) << "block " << (std::find(blocks.begin(), blocks.end(), block) - blocks.begin());
    }
}

bool HasNode(const TGrowArray<CNodeObj*>& nodes, const CNodeObj* node)
{
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
        if (nodes[i] == node)
            return true;
    return false;
}

// Looking down -z: a band over part of the front block also finds the block behind it, and one
// that reaches less than a pixel into a box's window rectangle finds that box; a band stopping
// short of a box does not.
TEST_F(ThreeDViewTest, ARubberBandFindsWhatItsRegionReachesEvenByLessThanAPixel)
{
    // Above the room's middle, so that a region mirrored top to bottom would miss them.
    CCompObj* front = AddComp(Interior(), kKindSBL, "front", {2, 6, 7}, {2, 2, 1});
    CCompObj* back = AddComp(Interior(), kKindSBL, "back", {2, 6, 2}, {2, 2, 1});
    CCompObj* side = AddComp(Interior(), kKindSBL, "side", {7, 6, 4}, {1, 2, 1});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    // The side block's leftmost pixel: right of the middle, its farther face's low-x side.
    const double sideLeft = view->ProjectToClient({7, 7, 4}).x;
    const int top = PixelOf(*view, {5, 7.5, 5}).y(), height = 20;
    const QPoint frontCentre = PixelOf(*view, {3, 7, 8});

    TGrowArray<CNodeObj*> overFront;
    view->PickInRect(QRect(frontCentre.x() - 10, frontCentre.y() - 10, 20, 20), overFront);
    EXPECT_TRUE(HasNode(overFront, front));
    EXPECT_TRUE(HasNode(overFront, back));
    EXPECT_FALSE(HasNode(overFront, side));

    // A band of 30 pixels whose right side lies within a pixel inside the side block.
    const int reachingRight = static_cast<int>(std::floor(sideLeft)) + 1;
    TGrowArray<CNodeObj*> touching;
    view->PickInRect(QRect(reachingRight - 30, top, 30, height), touching);
    EXPECT_TRUE(HasNode(touching, side));

    TGrowArray<CNodeObj*> short_;
    view->PickInRect(QRect(reachingRight - 34, top, 30, height), short_);
    EXPECT_FALSE(HasNode(short_, side));
}

// A band picks for names only and leaves out the outlines of what its faces name; objects drawn
// as outlines alone (a wireframe block, a kind with no fill) are still found behind a block.
TEST_F(ThreeDViewTest, ARubberBandFindsObjectsDrawnOnlyAsOutlinesBehindABlock)
{
    CCompObj* front = AddComp(Interior(), kKindSBL, "front", {3, 3, 7}, {4, 4, 1});
    CCompObj* wire = AddComp(Interior(), kKindSBL, "wire", {4, 4, 4}, {1, 1, 1});
    wire->SetFlags(wire->GetFlags() | kNodeWireframe);
    CCompObj* outlineOnly = AddComp(Interior(), kKindCUT, "cut", {4, 4, 2}, {1, 1, 1});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const QPoint centre = PixelOf(*view, {5, 5, 8});
    TGrowArray<CNodeObj*> nodes;
    view->PickInRect(QRect(centre.x() - 30, centre.y() - 30, 60, 60), nodes);
    EXPECT_TRUE(HasNode(nodes, front));
    EXPECT_TRUE(HasNode(nodes, wire));
    EXPECT_TRUE(HasNode(nodes, outlineOnly));
}

// The boxes' window bounds last from pick to pick only while the camera and the model stay: after
// the blocks swap places, and again after the camera turns, a pick at the same point finds what
// now lies under it.
TEST_F(ThreeDViewTest, APickAfterTheModelOrTheCameraMovedFindsWhatIsUnderThePointNow)
{
    CCompObj* left = AddComp(Interior(), kKindSBL, "left", {1, 4, 4}, {2, 2, 2});
    CCompObj* right = AddComp(Interior(), kKindSBL, "right", {7, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const QPoint at = PixelOf(*view, {2, 5, 6});
    EXPECT_EQ(view->PickAt(at.x(), at.y()).node, left);

    const auto moveTo = [](CCompObj* comp, TPoint3d to) {
        NodeFrame frame = comp->GetFrame();
        frame.translation = to;
        comp->SetFrame(frame);
    };
    moveTo(left, {7, 4, 4});
    moveTo(right, {1, 4, 4});
    Changed();
    EXPECT_EQ(view->PickAt(at.x(), at.y()).node, right);

    // Half a turn about y: the camera looks down +z and the block at x 7-9 comes to the left.
    view->GetCamera().SetRotation(TRotation{{0, 1, 0}, 3.141592653589793});
    view->RefreshProjection();
    ASSERT_NEAR(PixelOf(*view, {8, 5, 4}).x(), at.x(), 2);
    EXPECT_EQ(view->PickAt(at.x(), at.y()).node, left);
}

TEST_F(ThreeDViewTest, ViewStatesOfKindTwoRoundTripAndKindOneIsIgnored)
{
    auto view = MakeView();
    view->GetCamera().RotateByKey(Qt::Key_Left, true, false);
    view->GetCamera().ZoomToWindow(QRect(10, 10, 100, 100), view->GetCanvas()->rect());
    CViewUndoState saved;
    view->SaveViewState(&saved);
    EXPECT_EQ(saved.kind, CViewUndoState::k3D);
    const T3DCameraState before = view->GetCamera().SaveState();
    view->ResetCamera();
    CViewUndoState plan;
    plan.kind = CViewUndoState::kPlan;
    view->RestoreViewState(&plan);
    EXPECT_EQ(view->GetCamera().GetRotation(), view->GetCamera().GetDefaultRotation());
    view->RestoreViewState(&saved);
    const T3DCameraState after = view->GetCamera().SaveState();
    EXPECT_EQ(after.rotation, before.rotation);
    EXPECT_EQ(after.windowBox1, before.windowBox1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after.matrix[i], before.matrix[i]);
    }
}

TEST_F(ThreeDViewTest, AContextMadeAgainHasItsListsAgain)
{
    auto view = MakeView();
    ASSERT_TRUE(view->HasGLContext());
    const QOpenGLContext* first = view->GetGLWidget()->context();
    ASSERT_TRUE(view->GetDrawList().HasGLResources());
    // A new top-level window gives the surface a new context.
    QWidget other;
    other.resize(320, 320);
    view->setParent(&other);
    view->resize(300, 300);
    other.show();
    view->show();
    ASSERT_TRUE(WaitExposed(&other));
    view->GrabFrame();
    ASSERT_TRUE(view->HasGLContext());
    EXPECT_NE(view->GetGLWidget()->context(), first);
    ASSERT_TRUE(view->MakeCurrent());
    const C3DDrawList& list = view->GetDrawList();
    ASSERT_EQ(list.GetKindLists().GetCount(), 28);
    ASSERT_EQ(list.GetFontLists().GetCount(), 256);
    for (int i = 0; i < 28; ++i) {
        EXPECT_TRUE(glIsList(list.GetKindLists()[i])) << i;
    }
    for (int i = 0; i < 255; ++i) {
        EXPECT_TRUE(glIsList(list.GetFontLists()[i])) << i;
    }
    view->setParent(nullptr);
}

TEST_F(ThreeDViewTest, MouseMovesPickOnceForTheLatestPointWhenTheEventLoopComesRound)
{
    AddComp(Interior(), kKindSBL, "a", {1, 4, 4}, {2, 2, 2});
    CCompObj* b = AddComp(Interior(), kKindSBL, "b", {7, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    QCoreApplication::processEvents();
    const QPoint pa = PixelOf(*view, {2, 5, 5}), pb = PixelOf(*view, {8, 5, 5});
    const int before = view->GetHoverPickCount();
    for (QPoint p : {pa, pa + QPoint(3, 0), pb - QPoint(3, 0), pb})
        SendMouse(view->GetCanvas(), QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view->GetHoverPickCount(), before);
    EXPECT_TRUE(view->IsHoverPending());
    for (int i = 0; i < 100 && view->IsHoverPending(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(view->IsHoverPending());
    EXPECT_EQ(view->GetHoverPickCount(), before + 1);
    EXPECT_EQ(view->GetHoverNode(), b);

    // Leaving the view drops a pick still waiting.
    SendMouse(view->GetCanvas(), QEvent::MouseMove, pa, Qt::NoButton, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->GetCanvas(), &leave);
    EXPECT_FALSE(view->IsHoverPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetHoverPickCount(), before + 1);
    EXPECT_EQ(view->GetHoverNode(), nullptr);
}

// The rendering side of textures that, while a texture is bound during an off-screen picture,
// tries to pick in the view.
class CPickingTextureGL : public CViewsTextureGL
{
public:
    void BindTexture(uint32_t name) override
    {
        CViewsTextureGL::BindTexture(name);
        if (view && view->IsRenderingOffscreen())
        {
            picks.push_back(view->PickAt(at.x(), at.y()));
            TGrowArray<CNodeObj*> band;
            view->PickInRect(QRect(at - QPoint(20, 20), QSize(40, 40)), band);
            bandHits += band.GetCount();
        }
    }
    C3DView* view = nullptr;
    QPoint at;
    std::vector<T3DPick> picks;
    int bandHits = 0;
};

TEST_F(ThreeDViewTest, NothingIsPickedWhileAPictureIsRenderedOffscreen)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {3, 3, 3}, {4, 4, 4});
    fx::RefPtr<CPictureTexture> texture(new CPictureTexture(QImage(8, 8, QImage::Format_RGB888)));
    dynamic_cast<CVisualPropsSolid*>(block->GetVisualProps())->SetTexture(texture.Get(), 0);
    doc.SetCustomColours(block);
    Changed();
    auto view = MakeView();
    CPickingTextureGL probe;
    TServiceScope<ITextureGL> hook(&probe);
    probe.view = view.get();
    probe.at = PixelOf(*view, {5, 5, 5});
    EXPECT_EQ(view->PickAt(probe.at.x(), probe.at.y()).node, block);
    const QImage picture = view->RenderImage(300, 300, 0.25, 0.25);
    EXPECT_FALSE(picture.isNull());
    ASSERT_FALSE(probe.picks.empty());
    for (const T3DPick& pick : probe.picks) {
        EXPECT_EQ(pick.node, nullptr);
    }
    EXPECT_EQ(probe.bandHits, 0);
    EXPECT_FALSE(view->IsRenderingOffscreen());
    EXPECT_EQ(view->PickAt(probe.at.x(), probe.at.y()).node, block);
}

} // namespace

namespace {

// The fan's symbol (blades, hub disc, ring) is drawn in the selection pass too: a pick over it
// finds the fan.
TEST_F(ThreeDViewTest, ARubberBandOverAFanFindsIt)
{
    CCompObj* fan = AddComp(Interior(), kKindFAN, "fan", {3, 3, 5}, {4, 4, 0});
    Changed();
    auto view = MakeView();
    TGrowArray<CNodeObj*> nodes;
    view->PickInRect(QRect(0, 0, view->width(), view->height()), nodes);
    bool found = false;
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
        found = found || nodes[i] == fan;
    EXPECT_TRUE(found);
}

} // namespace
