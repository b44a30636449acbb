// Reaching a small object in a large room with the 3-D view's own navigation: the wheel zooms the
// projection about the cursor (the model never comes nearer, so nothing is passed through),
// Ctrl with the middle button pans with the mouse at every zoom, and the gadgets keep their
// screen size however far the view is zoomed.
#include "views/gl/ThreeDViewFixture.h"

#include "model/kinds/ObjKinds.h"

#include <QtGui/QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// The default room a new project has (9144 x 3048 x 9144 mm) and a 27 mm package on its floor,
// well away from the room's centre.
constexpr TPoint3d kRoom{9.144, 3.048, 9.144};
constexpr TPoint3d kPackageAt{1.5, 0.0, 7.2};
constexpr TPoint3d kPackageSize{0.027, 0.003, 0.027};
constexpr TPoint3d kPackageTop{kPackageAt.x + kPackageSize.x / 2, kPackageAt.y + kPackageSize.y,
                               kPackageAt.z + kPackageSize.z / 2};

class ThreeDNavigationTest : public ::testing::Test
{
protected:
    ThreeDNavigationTest()
    {
        InstallViewsTextureGL();
        doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
        package = AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "package", kPackageAt, kPackageSize);
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = std::make_unique<C3DView>(false, &doc);
        view->resize(400, 400);
        view->show();
        EXPECT_TRUE(WaitExposed(view.get()));
        view->GrabFrame();
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
    }

    QPoint PixelOfTop() const { return PixelOf(*view, kPackageTop); }
    // The package's width on screen: the distance between two opposite top corners.
    double ScreenWidth() const
    {
        const TPoint3d a = view->ProjectToClient({kPackageAt.x, kPackageTop.y, kPackageAt.z});
        const TPoint3d b = view->ProjectToClient({kPackageAt.x + kPackageSize.x, kPackageTop.y, kPackageAt.z + kPackageSize.z});
        return std::hypot(a.x - b.x, a.y - b.y);
    }
    void WheelAt(QPoint point, int notches)
    {
        QWidget* canvas = view->GetCanvas();
        QWheelEvent wheel(QPointF(point), QPointF(canvas->mapToGlobal(point)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
    }
    // Wheel notches forward with the cursor kept on the package, as a user zooms onto it.
    void ZoomOntoPackage(int notches)
    {
        for (int i = 0; i < notches; ++i)
            WheelAt(PixelOfTop(), 1);
    }
    void CtrlMiddleDrag(QPoint from, QPoint by)
    {
        Press(*view, from, Qt::MiddleButton, Qt::ControlModifier);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            MoveHeld(*view, from + by * i / steps, Qt::MiddleButton, Qt::ControlModifier);
        Release(*view, from + by, Qt::MiddleButton, Qt::ControlModifier);
    }
    static bool IsBlockHue(const QColor& c)
    {
        // Solid blocks are 0xA440A4: red and blue alike, both well above green, whatever the light.
        return std::abs(c.red() - c.blue()) <= 16 && c.red() > c.green() + 30;
    }

    CViewsTestApp app;
    CViewTestDoc doc{app, kRoom};
    CCompObj* package = nullptr;
    std::unique_ptr<C3DView> view;
};

TEST_F(ThreeDNavigationTest, TheWheelBringsA27MmPackageInTheRoomIntoViewUnderTheCursor)
{
    ASSERT_TRUE(view->HasGLContext());
    EXPECT_LT(ScreenWidth(), 3.0);
    const double depth = view->ProjectToClient(kPackageTop).z;
    ZoomOntoPackage(20);
    // The point under the cursor stays put while the window narrows about it, and the package's
    // depth never changes: the wheel magnifies the picture, it does not move the camera.
    EXPECT_NEAR(view->ProjectToClient(kPackageTop).z, depth, 1e-9);
    EXPECT_GT(ScreenWidth(), 120.0);
    const QPoint top = PixelOfTop();
    ASSERT_TRUE(view->GetCanvas()->rect().contains(top)) << top.x() << "," << top.y();
    const QImage image = view->GrabFrame();
    EXPECT_TRUE(IsBlockHue(image.pixelColor(top))) << image.pixelColor(top).name().toStdString();
    // Back out again the same notches: the whole room is in view as before.
    WheelAt(top, -20);
    EXPECT_LT(ScreenWidth(), 3.0);
}

TEST_F(ThreeDNavigationTest, CtrlWithTheMiddleButtonPansThePictureWithTheMouseAtEveryZoom)
{
    ASSERT_TRUE(view->HasGLContext());
    const QPoint move(60, 40);
    for (const int notches : {0, 8, 20})
    {
        SCOPED_TRACE(notches);
        ZoomOntoPackage(notches);
        const TPoint3d before = view->ProjectToClient(kPackageTop);
        CtrlMiddleDrag(QPoint(150, 150), move);
        const TPoint3d after = view->ProjectToClient(kPackageTop);
        EXPECT_NEAR(after.x - before.x, move.x(), 2.0);
        EXPECT_NEAR(after.y - before.y, move.y(), 2.0);
        // The pan was a drag of the temporary pan tool: the user's tool comes back after it.
        EXPECT_EQ(doc.GetViewState().GetMouseMode(), CDocViewState::kSelect);
        if (notches == 20)
        {
            const QImage image = view->GrabFrame();
            const QPoint top = PixelOfTop();
            ASSERT_TRUE(view->GetCanvas()->rect().contains(top)) << top.x() << "," << top.y();
            EXPECT_TRUE(IsBlockHue(image.pixelColor(top))) << image.pixelColor(top).name().toStdString();
        }
    }
}

TEST_F(ThreeDNavigationTest, TheAxesGadgetAndTheCurrentObjectsAxesKeepTheirScreenSizeAtEveryZoom)
{
    ASSERT_TRUE(view->HasGLContext());
    doc.SelectNode(package);
    // The axes triad's corner square, as GL counts it from the bottom.
    const QRect triad = view->GetViewportRect(1);
    ASSERT_GT(triad.width(), 10);
    const auto triadPixels = [&](const QImage& image) {
        return image.copy(triad.x(), image.height() - triad.y() - triad.height(), triad.width(), triad.height());
    };
    // Pixels of the current object's y and z arrows (green and blue, unlike the package, the
    // room's edges and the background), outside the triad's square.
    const auto arrowPixels = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!triad.contains(x, image.height() - 1 - y))
                {
                    const QColor c = image.pixelColor(x, y);
                    const bool green = c.green() > c.red() + 40 && c.green() > c.blue() + 40;
                    const bool blue = c.blue() > c.red() + 40 && c.blue() > c.green() + 40;
                    count += green || blue ? 1 : 0;
                }
        return count;
    };
    const QImage start = view->GrabFrame();
    const QImage startTriad = triadPixels(start);
    ZoomOntoPackage(10);
    const QImage mid = view->GrabFrame();
    EXPECT_EQ(triadPixels(mid), startTriad);
    const int midArrows = arrowPixels(mid);
    EXPECT_GT(midArrows, 20);
    ZoomOntoPackage(8);
    const QImage near = view->GrabFrame();
    EXPECT_EQ(triadPixels(near), startTriad);
    const int nearArrows = arrowPixels(near);
    EXPECT_GT(nearArrows, midArrows / 2);
    EXPECT_LT(nearArrows, midArrows * 2);
}

TEST_F(ThreeDNavigationTest, TheStatusLineSaysWhatTheActiveToolsButtonsDoInTheView)
{
    const struct
    {
        int mode;
        const char* says;
    } cases[] = {
        {CDocViewState::kSelect, "Middle rotates, Ctrl+middle pans, wheel zooms"},
        {CDocViewState::kPanRotate, "Drag rotates, Ctrl+drag rolls"},
        {CDocViewState::kZoom, "Drag up zooms in, down out"},
        {CDocViewState::kPaint, "Click paints"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        doc.GetViewState().SetMouseMode(c.mode);
        view->TrackCursor(QPoint(200, 200));
        EXPECT_TRUE(app.panes[2].contains(QLatin1String(c.says))) << app.panes[2].toStdString();
        EXPECT_TRUE(app.panes[2].contains(QLatin1String("Ctrl+middle pans"))) << app.panes[2].toStdString();
    }
}

} // namespace
