// The 3-D view's mouse tools driven by events: select, toggle, the enclosure's vents, double
// clicks on the gadget and the sun, moving in the floor plane.
#include "views/gl/ThreeDViewFixture.h"

#include "document/GlobalSettings.h"
#include "document/GlobalSettingsPage.h"
#include "foundation/MouseKeyFlags.h"
#include "model/kinds/ObjKinds.h"
#include "views/ViewUndoQueue.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Sends mouse and key events to a 3-D view on screen and checks what they leave in the document,
// the camera and the list of posted commands. Tests that need objects add them to the room, call
// Changed so that its sides stop blocking the picks, and then make the view. A model point becomes
// a click position through the view's own projection, with the fraction of a pixel dropped here.
// Where a test turns or zooms the camera itself, it refreshes the projection before mapping a
// point.
QPoint At(const TPoint3d& client)
{
    return QPoint(static_cast<int>(client.x), static_cast<int>(client.y));
}

// Press and release fall on the same pixel, so the pair is a click and not a drag.
void Click(CProjView& view, QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Press(view, p, Qt::LeftButton, modifiers);
    Release(view, p, Qt::LeftButton, modifiers);
}

// Follows Qt's order for a double click: press, release, double-click event, release. The first
// click therefore acts before the double click arrives.
void DoubleClick(CProjView& view, QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Click(view, p, modifiers);
    SendMouse(view.GetCanvas(), QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, modifiers);
    Release(view, p, Qt::LeftButton, modifiers);
}

TEST_F(ThreeDViewTest, SelectAndShiftToggle)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "a", {1, 4, 4}, {2, 2, 2});
    CCompObj* b = AddComp(Interior(), kKindSBL, "b", {7, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    Click(*view, At(view->ProjectToClient({2, 5, 5})));
    EXPECT_EQ(doc.GetCurrentNode(), a);
    // Block b spans x 7 to 9, so x 8 is its middle. Shift toggles its flag, and a has to be the
    // current node still at the end.
    Click(*view, At(view->ProjectToClient({8, 5, 5})), Qt::ShiftModifier);
    EXPECT_TRUE(b->GetFlags() & kNodeMultiSelected);
    Click(*view, At(view->ProjectToClient({8, 5, 5})), Qt::ShiftModifier);
    EXPECT_FALSE(b->GetFlags() & kNodeMultiSelected);
    EXPECT_EQ(doc.GetCurrentNode(), a);
}

TEST_F(ThreeDViewTest, AVentOfTheEnclosureSelectsThePackage)
{
    CCompObj* vent = AddComp(Interior(), kKindEVT, "vent", {3, 3, 5}, {4, 4, 0});
    // Bits outside the mask keep their values, while those inside it become exactly 0x55E0, which
    // lies wholly within the mask.
    vent->SetFlags((vent->GetFlags() & ~0x1DFE0u) | 0x55E0u);
    Changed();
    auto view = MakeView();
    // The vent is flat in the plane z = 5. Without rotation the camera looks along z and sees it
    // face on, so its middle can be hit.
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    Click(*view, At(view->ProjectToClient({5, 5, 5})));
    EXPECT_EQ(doc.GetCurrentNode(), doc.GetPackageRoot());
}

TEST_F(ThreeDViewTest, DoubleClicksOnTheGravityGadgetAndTheSun)
{
    CGlobalSettings* settings = doc.GetGlobalSettings();
    settings->m_bRadiation = 1;
    settings->m_bSolar = 1;
    settings->m_dSunElevation = 1.5707963267948966;
    // The direction is derived from the fields set above, so it is updated after them.
    settings->UpdateSolarDirection();
    ASSERT_FALSE(settings->GetSolarDirection().IsZero());
    Changed();
    auto view = MakeView();
    // No page has the number -1, so the 0 expected below must have been written by the double
    // click.
    GlobalSettingsSheetStartPage() = -1;
    // The gravity arrow's square is the top-left 17 mm.
    DoubleClick(*view, QPoint(8, 8));
    ASSERT_FALSE(app.posted.empty());
    EXPECT_EQ(app.posted.back(), 32868u);
    EXPECT_EQ(GlobalSettingsSheetStartPage(), 0);

    // The sun sits 0.9 of the model's size from the room's centre: zoom out to see it.
    view->GetCamera().SetModelSize(40);
    view->RefreshProjection();
    // Both double clicks post the same command. Without clearing, the first one would satisfy the
    // check for the second, and the start page tells them apart.
    app.posted.clear();
    // The room's centre is at height 5 and its size is 10, so an overhead sun stands at 5 + 0.9 *
    // 10 = 14.
    DoubleClick(*view, At(view->ProjectToClient({5, 14, 5})));
    ASSERT_FALSE(app.posted.empty());
    EXPECT_EQ(app.posted.back(), 32868u);
    EXPECT_EQ(GlobalSettingsSheetStartPage(), 3);
}

TEST_F(ThreeDViewTest, ADoubleClickOnAnObjectOpensItsProperties)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "a", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    DoubleClick(*view, At(view->ProjectToClient({5, 5, 5})));
    EXPECT_EQ(doc.GetCurrentNode(), a);
    ASSERT_FALSE(app.posted.empty());
    EXPECT_EQ(app.posted.back(), 32798u);
}

TEST_F(ThreeDViewTest, MovingInTheViewKeepsTheHeight)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "a", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    const QPoint p = At(view->ProjectToClient({5, 5, 5}));
    // The object is selected by a click of its own, so that the press below starts on the current
    // node.
    Click(*view, p);
    ASSERT_EQ(doc.GetCurrentNode(), a);
    const TPoint3d before = a->GetFrame().translation;
    Press(*view, p);
    MoveHeld(*view, p + QPoint(10, 10));
    MoveHeld(*view, p + QPoint(40, 30));
    Release(*view, p + QPoint(40, 30));
    const TPoint3d after = a->GetFrame().translation;
    // Exact equality is meant: the height must come through untouched, not merely close after
    // mapping from pixels.
    EXPECT_EQ(after.y, before.y);
    EXPECT_TRUE(after.x != before.x || after.z != before.z);
}

TEST_F(ThreeDViewTest, ZoomAndRotateToolsPushTheHistory)
{
    auto view = MakeView();
    // The fixture starts in select mode, where a drag would not turn the camera.
    doc.GetViewState().SetMouseMode(CDocViewState::kPanRotate);
    const TRotation start = view->GetCamera().GetRotation();
    const int before = view->GetViewUndoQueue().GetLast();
    Press(*view, QPoint(100, 100));
    MoveHeld(*view, QPoint(130, 100));
    MoveHeld(*view, QPoint(160, 110));
    Release(*view, QPoint(160, 110));
    EXPECT_NE(view->GetCamera().GetRotation(), start);
    // The drag has two moves but adds one entry, so the history counts drags and not mouse events.
    EXPECT_EQ(view->GetViewUndoQueue().GetLast(), before + 1);
    // Escape ends a drag cancelled: the rotation goes back.
    const TRotation kept = view->GetCamera().GetRotation();
    Press(*view, QPoint(100, 100));
    MoveHeld(*view, QPoint(180, 100));
    // The button is still down here; the release comes after the check, so the rotation is
    // restored by the key alone.
    SendKey(*view, Qt::Key_Escape, true);
    EXPECT_EQ(view->GetCamera().GetRotation(), kept);
    Release(*view, QPoint(180, 100));
}

} // namespace
