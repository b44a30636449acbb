// The paint, rotate-texture and pick tools of the 3-D view with the application's recent
// paintings: empty and full lists, a face and a whole object painted as one undo step each, a
// texture turned four times, and a picked look put first.
#include "views/ViewTestSupport.h"

#include "app/AppObj.h"
#include "app/MruPainting.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "document/PreprocModelData.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "views/3DView.h"
#include "views/TextureGLImpl.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Clicks the paint, rotate-texture and pick tools on one block through a real 3-D view and checks
// the look, the recent paintings and the undo position afterwards. The fixture makes its document
// the active one, hides the other objects and shows the view, so a click at a projected point
// lands on the block. ToolClick carries a click from tool choice to button release and records the
// hover's target and face on the way. The recent paintings belong to the application object, so a
// test fills them before it clicks.
class ThreeDPaintTest : public ::testing::Test
{
protected:
    ThreeDPaintTest() : m_previous(CDocFacade::SetActive(&doc))
    {
        InstallViewsTextureGL();
        doc.InitNewDocument();
        block = AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "block", {1, 1, 1}, {2, 2, 2});
        // The room's sides out of the way of the picks.
        CPreprocModelData* data = doc.GetCurrentModelData().AsPreprocModelData();
        // The null test sits in the loop condition, so a document without preprocessor data hides
        // nothing. Hidden objects can't come between the cursor and the block.
        for (int32_t i = 0; data && i < data->GetObjectCount(); ++i)
            if (CNodeObj* node = data->GetObjectRecord(i)->m_pComp; node && node != block)
                node->SetFlags(node->GetFlags() | kNodeHidden);
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = std::make_unique<C3DView>(false, &doc);
        view->resize(300, 300);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get(), 5000));
        view->GrabFrame();
    }
    // The view holds a pointer to the document, so it goes first, while that document is still the
    // active one; only then is the earlier one put back.
    ~ThreeDPaintTest() override
    {
        view.reset();
        CDocFacade::SetActive(m_previous);
    }
    CMruPainting& Mru() { return app.GetMruPainting(); }
    int32_t UndoPosition() const { return doc.GetUndoStore().GetPosition(); }
    // Looks the properties up afresh at each call, so no test keeps a pointer to them across a
    // click. Null if the block's look is not a faced one.
    CVisualPropsFaced* Faced() { return dynamic_cast<CVisualPropsFaced*>(block->GetVisualProps()); }
    void ToolClick(int mode)
    {
        doc.GetViewState().SetMouseMode(mode);
        // Straight down the z axis onto the block's z-max face.
        view->GetCamera().SetRotation(TRotation());
        view->RefreshProjection();
        // The block spans 1 to 3 on each axis, so (2, 2, 3) is the middle of its z-max face.
        const TPoint3d p = view->ProjectToClient({2, 2, 3});
        centre = QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
        view->UpdateHoverAt(centre);
        // What the click will act on (the change it makes clears the hover again).
        target = view->GetPaintTarget();
        face = view->GetPaintFace();
        Press(*view, centre);
        Release(*view, centre);
    }

    QTemporaryDir folder;
    // Built from the folder's path, so it has to be declared after the folder; the document and
    // the view follow for the same kind of reason, and destruction runs in reverse.
    CAppObj app{QStringLiteral("FernixDC"), folder.path() + u'/'};
    CFernixDoc doc;
    CDocFacade* m_previous;
    CCompObj* block = nullptr;
    std::unique_ptr<C3DView> view;
    QPoint centre;
    CCompObj* target = nullptr;
    int face = -1;
};

TEST_F(ThreeDPaintTest, AnEmptyListPaintsNothing)
{
    // A fresh application has not loaded any paintings yet.
    ASSERT_EQ(Mru().GetItemCount(), 0);
    const int32_t before = UndoPosition();
    ToolClick(CDocViewState::kPaint);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(UndoPosition(), before);
}

TEST_F(ThreeDPaintTest, AWholeObjectAndAFaceArePaintedAsOneStepEach)
{
    ASSERT_NE(Faced(), nullptr);
    Mru().AddColor(0x0000FF);
    const int32_t before = UndoPosition();
    ToolClick(CDocViewState::kPaint);
    EXPECT_EQ(target, block);
    EXPECT_EQ(face, -1); // a uniform look takes the whole object
    EXPECT_EQ(block->GetVisualProps()->GetColor(), 0x0000FFu);
    EXPECT_TRUE(block->GetFlags() & kNodeCustomLook);
    EXPECT_EQ(UndoPosition(), before + 1);

    // Expanding after the first click gives the faces the colour just painted, which is why the
    // untouched z-min face is still 0x0000FF below.
    Faced()->ExpandToFaces();
    ASSERT_TRUE(Faced()->IsPerFace());
    Mru().AddColor(0x00FF00);
    doc.GetViewState().SetPaintPerFace(true);
    ToolClick(CDocViewState::kPaint);
    // Axis 2 (z), side 1 (max): 2 * 2 + 1 = 5, the face read back as (2, 1).
    EXPECT_EQ(face, 5);
    ASSERT_NE(Faced(), nullptr);
    EXPECT_EQ(Faced()->GetFaceColor(2, 1), 0x00FF00u);
    EXPECT_EQ(Faced()->GetFaceColor(2, 0), 0x0000FFu);
    // One step for each of the two clicks; the direct call to ExpandToFaces adds none.
    EXPECT_EQ(UndoPosition(), before + 2);
}

TEST_F(ThreeDPaintTest, AFullListStillTakesTheNewestFirst)
{
    for (uint32_t c = 1; c <= 12; ++c)
        Mru().AddColor(c);
    ASSERT_EQ(Mru().GetItemCount(), CMruPainting::kCapacity);
    ToolClick(CDocViewState::kPaint);
    EXPECT_EQ(block->GetVisualProps()->GetColor(), 12u);
}

TEST_F(ThreeDPaintTest, TurningAFaceTextureFourTimesChangesNothing)
{
    fx::RefPtr<CPictureTexture> texture(new CPictureTexture(QImage(8, 8, QImage::Format_RGB888)));
    Faced()->ExpandToFaces();
    Faced()->SetFaceTexture(2, 1, texture.Get(), 0);
    doc.SetCustomColours(block);
    doc.NotifyUpdate(nullptr, 0x800);
    doc.GetViewState().SetPaintPerFace(true);
    // Read after the texture is set up, so that only the click counts.
    const int32_t before = UndoPosition();
    ToolClick(CDocViewState::kRotateTexture);
    ASSERT_EQ(target, block);
    EXPECT_EQ(Faced()->GetFaceTextureMapping(2, 1), 1);
    EXPECT_EQ(UndoPosition(), before + 1);
    // The first click took the mapping from 0 to 1; three more make four quarter turns and bring
    // it back to 0.
    for (int i = 0; i < 3; ++i)
        ToolClick(CDocViewState::kRotateTexture);
    EXPECT_EQ(Faced()->GetFaceTextureMapping(2, 1), 0);
    EXPECT_EQ(Faced()->GetFaceTexture(2, 1), texture.Get());
}

TEST_F(ThreeDPaintTest, PickPutsTheLookFirstAndSwitchesToPaint)
{
    Faced()->ExpandToFaces();
    Faced()->SetFaceColor(2, 1, 0x123456);
    doc.SetCustomColours(block);
    doc.NotifyUpdate(nullptr, 0x800);
    // An entry already in the list, which the picked colour has to displace from index 0.
    Mru().AddColor(0x111111);
    ToolClick(CDocViewState::kPick);
    ASSERT_GT(Mru().GetItemCount(), 0);
    EXPECT_FALSE(Mru().IsTexture(0));
    EXPECT_EQ(Mru().GetColor(0), 0x123456u);
    EXPECT_EQ(doc.GetViewState().GetMouseMode(), CDocViewState::kPaint);
}

TEST_F(ThreeDPaintTest, APressRightAfterAMovePaintsWhatLiesUnderIt)
{
    Mru().AddColor(0x00FF00);
    doc.GetViewState().SetMouseMode(CDocViewState::kPaint);
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    // With no hover left over, the paint target can come only from the move sent below. ToolClick
    // won't do here, since it updates the hover itself before pressing.
    view->UpdateHoverAt(std::nullopt);
    ASSERT_EQ(view->GetPaintTarget(), nullptr);
    const TPoint3d p = view->ProjectToClient({2, 2, 3});
    const QPoint at(static_cast<int>(p.x), static_cast<int>(p.y));
    // The move's pick still waits for the event loop when the button goes down.
    SendMouse(view->GetCanvas(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // Proves that the pick has not run yet; otherwise the press would find a finished hover and
    // the test would show nothing.
    ASSERT_TRUE(view->IsHoverPending());
    Press(*view, at);
    Release(*view, at);
    EXPECT_EQ(block->GetVisualProps()->GetColor(), 0x00FF00u);
}

} // namespace
