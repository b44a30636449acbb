// The paint box alone, with a listener double: hover and click in the painting tools, the drag
// threshold, turning in rotate mode and Escape.
#include "views/ViewTestSupport.h"

#include "model/tree/NodeFrame.h"
#include "views/PaintBoxWnd.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace fxtest;

namespace {

// Drives a paint box widget with synthetic mouse and key events and checks its hover, drag and
// rotation state and what it reports. CListener stores the face numbers handed to OnPaintFace. The
// fixture gives the widget a unit box and the listener, shows it and renders it once; a test then
// picks a mode with SetPaintMode and sends moves, presses and releases. Where a click is meant to
// paint, a move comes first to set the hovered face.
class CListener : public IPaintBoxListener
{
public:
    void OnPaintFace(int face) override { faces.push_back(face); }
    std::optional<QCursor> GetPaintCursor(bool) override { return std::nullopt; }
    std::vector<int> faces;
};

class PaintBoxTest : public ::testing::Test
{
protected:
    PaintBoxTest()
    {
        box.SetObject(NodeFrame(), TBox3d{0, 0, 0, 1, 1, 1}, nullptr, &listener);
        box.resize(200, 200);
        box.show();
        // A constructor cannot use ASSERT, so a window not exposed within 5 seconds is recorded as
        // a failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, 5000));
        box.grabFramebuffer();
    }
    void Send(int type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        SendMouse(&box, type, p, button, buttons);
    }
    // A move has no button of its own; the buttons held during a drag go in the separate mask.
    void Move(QPoint p, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, p, Qt::NoButton, held); }

    CViewsTestApp app;
    // Declared before box and so destroyed after it, because the box is given a pointer to it.
    CListener listener;
    CPaintBoxWnd box;
    const QPoint centre{100, 100};
};

TEST_F(PaintBoxTest, AClickOnTheHighlightedFacePaintsIt)
{
    ASSERT_TRUE(box.HasGLContext());
    box.SetPaintMode(false, true);
    Move(centre);
    ASSERT_TRUE(box.IsHovering());
    const int face = box.GetHoveredFace();
    EXPECT_GE(face, 0);
    EXPECT_LT(face, 6);
    Send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    // A release names its button but no longer counts it as held, as in real Qt events.
    Send(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(listener.faces, (std::vector<int>{face}));

    box.SetPaintMode(false, false);
    Move(centre + QPoint(1, 0));
    ASSERT_TRUE(box.IsHovering());
    // Without face highlighting the box is hovered as a whole: the face is -1, and a click reports
    // that -1 too.
    EXPECT_EQ(box.GetHoveredFace(), -1);
    Send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(listener.faces.back(), -1);
    // Off the box nothing is highlighted and a click paints nothing.
    Move(QPoint(2, 198));
    EXPECT_FALSE(box.IsHovering());
}

TEST_F(PaintBoxTest, PaintingToolsDoNotTurnTheBox)
{
    box.SetPaintMode(false, true);
    const TRotation start = box.GetRotation();
    Send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    // A short step and a long one are checked separately, so that a turn starting only after some
    // distance would show as well.
    Move(centre + QPoint(2, 0), Qt::LeftButton);
    EXPECT_EQ(box.GetRotation(), start);
    Move(centre + QPoint(30, 0), Qt::LeftButton);
    EXPECT_EQ(box.GetRotation(), start);
    EXPECT_FALSE(box.IsDragging());
    Send(QEvent::MouseButtonRelease, centre + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    // The middle button turns the box in any tool.
    Send(QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
    Move(centre + QPoint(30, 0), Qt::MiddleButton);
    EXPECT_NE(box.GetRotation(), start);
    Send(QEvent::MouseButtonRelease, centre + QPoint(30, 0), Qt::MiddleButton, Qt::NoButton);
}

TEST_F(PaintBoxTest, RotateModeTurnsHalfATurnPer300PixelsAndEscapeRestores)
{
    box.SetPaintMode(true, false);
    Move(centre);
    EXPECT_FALSE(box.IsHovering());
    const TRotation start = box.GetRotation();
    Send(QEvent::MouseButtonPress, QPoint(10, 100), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(310, 100), Qt::LeftButton);
    // 300 pixels make half a turn, hence the angle of pi. The drag ends at x = 310, outside the
    // 200-pixel widget, and must still count in full.
    const TRotation expected = start.Then(-3.14159265358979323846, {0, -1, 0});
    EXPECT_NEAR(box.GetRotation().angle, expected.angle, 1e-12);
    EXPECT_NEAR(box.GetRotation().axis.y, expected.axis.y, 1e-12);
    Send(QEvent::MouseButtonRelease, QPoint(310, 100), Qt::LeftButton, Qt::NoButton);
    const TRotation kept = box.GetRotation();
    EXPECT_NEAR(kept.angle, expected.angle, 1e-12);

    Send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    Move(centre + QPoint(50, 20), Qt::LeftButton);
    ASSERT_TRUE(box.IsDragging());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &escape);
    // Escape goes back to the rotation held at this last press, not to the one the test began
    // with: kept already includes the earlier half turn.
    EXPECT_EQ(box.GetRotation(), kept);
    EXPECT_FALSE(box.IsDragging());
}

} // namespace
