// The 3-D camera without GL: zoom windows, wheel, keys and drags, the trackball and roll, the
// standard view and the model fit.
#include "views/Camera3D.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Drives C3DCamera with pixel rectangles, key codes, wheel deltas and drag points, then reads back
// its matrix, window boxes, zoom and rotation. The zoom tests start from FittedCamera, because the
// pixel arithmetic needs a window already matched to the client, and ExpectSameState shows that a
// refused or cancelled step left those values untouched. Trackball and roll results are judged
// through Eye, which sends a model point through the modelview. The last tests leave the camera
// and check the projection helpers and TWindowBounds, which turn a box into a pixel rectangle or
// into nowhere or everywhere.
constexpr double kPi = 3.14159265358979323846;
// Qt's right() and bottom() are 199 and 99 here, so QRect::center() gives (99, 49), while the
// camera's centre must be (100, 50), half the width and height.
const QRect kClient(0, 0, 200, 100);

// Reset leaves a square window that counts as not fitted. Zooming the whole client onto itself
// gives it the 2:1 shape, window box 1 = (-2, -1, 2, 1), with the zoom still 1. The check is
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
C3DCamera FittedCamera()
{
    C3DCamera c;
    c.Reset();
    EXPECT_TRUE(c.ZoomToWindow(kClient, kClient));
    return c;
}

// Compares exactly, without tolerance: a cancel or a refused step has to put back the same bits,
// not recompute them. Target and model size are not covered, so a test that cares about them
// checks them itself.
void ExpectSameState(const C3DCamera& a, const C3DCamera& b)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.GetMatrixValue(i), b.GetMatrixValue(i)) << "matrix " << i;
    }
    EXPECT_EQ(a.GetWindowBox(0), b.GetWindowBox(0));
    EXPECT_EQ(a.GetWindowBox(1), b.GetWindowBox(1));
    EXPECT_EQ(a.IsWindowFitted(), b.IsWindowFitted());
    EXPECT_EQ(a.GetZoom(), b.GetZoom());
    EXPECT_EQ(a.GetRotation(), b.GetRotation());
}

// Where the modelview puts a model point (eye coordinates).
TPoint3d Eye(const C3DCamera& c, const TPoint3d& p)
{
    // The matrix is column-major, as in OpenGL: the translation sits in 12 to 14. The bottom row
    // is left out, since a modelview of rotations, shifts and scales keeps w at 1.
    double m[16];
    c.BuildModelView(m);
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

TEST(Camera3D, ZoomToWindowBuildsTheWindowMatrix)
{
    struct Case
    {
        // Pixel rows count downwards while window y counts upwards, so the top right quarter (100,
        // 0, 100, 50) becomes the window (0, 0, 2, 1).
        QRect r;
        TRect2d box1;
        // The scales are m0 and m5, and m12 and m13 move the window's centre to the origin. In the
        // third case the centre is (1, 0.5) and the scales are 1 and 2, so both shifts are -1. In
        // the tall case x could grow 4 times but y only once, so the scales stay 0.5 and 1 and the
        // shift is -0.5 * 0.5 = -0.25.
        double m0, m5, m12, m13;
    };
    // From the fitted 200 x 100 client (window box 1 = (-2, -1, 2, 1)).
    const Case cases[] = {
        {QRect(0, 0, 200, 100), {-2, -1, 2, 1}, 0.5, 1, 0, 0},
        {QRect(50, 25, 100, 50), {-1, -0.5, 1, 0.5}, 1, 2, 0, 0},
        {QRect(100, 0, 100, 50), {0, 0, 2, 1}, 1, 2, -1, -1},
        // A tall rectangle: the smaller magnification wins, so all of it stays visible.
        {QRect(100, 0, 50, 100), {0, -1, 1, 1}, 0.5, 1, -0.25, 0},
    };
    for (const Case& c : cases)
    {
        // A new camera for each case: the rectangle is read against the current window, so a
        // reused camera would zoom into the previous result.
        C3DCamera cam = FittedCamera();
        ASSERT_TRUE(cam.ZoomToWindow(c.r, kClient));
        EXPECT_EQ(cam.GetWindowBox(1), c.box1) << c.r.x() << "," << c.r.y();
        EXPECT_DOUBLE_EQ(cam.GetMatrixValue(0), c.m0);
        EXPECT_DOUBLE_EQ(cam.GetMatrixValue(5), c.m5);
        EXPECT_DOUBLE_EQ(cam.GetMatrixValue(12), c.m12);
        EXPECT_DOUBLE_EQ(cam.GetMatrixValue(13), c.m13);
        EXPECT_TRUE(cam.IsWindowFitted());
    }
}

TEST(Camera3D, WheelFactorsAndNothingBelowANotch)
{
    // A notch is 120 and the factors multiply: 0.75 * 0.75 = 0.5625 forwards, 1.25 * 1.25 = 1.5625
    // backwards. The two are not inverses: one notch in and one out leaves 0.9375. All these
    // values are exact in binary, hence EXPECT_EQ.
    EXPECT_EQ(C3DCamera::WheelFactor(120), 0.75);
    EXPECT_EQ(C3DCamera::WheelFactor(240), 0.5625);
    EXPECT_EQ(C3DCamera::WheelFactor(-120), 1.25);
    EXPECT_EQ(C3DCamera::WheelFactor(-240), 1.5625);

    C3DCamera before = FittedCamera();
    C3DCamera cam = before;
    EXPECT_FALSE(cam.Wheel(119, QPoint(100, 50), kClient));
    EXPECT_FALSE(cam.Wheel(-60, QPoint(100, 50), kClient));
    ExpectSameState(cam, before);

    // One event of two notches must end at the same zoom as two events of one notch, since a fast
    // wheel may deliver either.
    C3DCamera once = FittedCamera();
    ASSERT_TRUE(once.Wheel(240, QPoint(100, 50), kClient));
    C3DCamera twice = FittedCamera();
    ASSERT_TRUE(twice.Wheel(120, QPoint(100, 50), kClient));
    ASSERT_TRUE(twice.Wheel(120, QPoint(100, 50), kClient));
    EXPECT_EQ(once.GetZoom(), 0.5625);
    EXPECT_EQ(twice.GetZoom(), 0.5625);
    // Forward zooms in about the cursor: the window shrinks round the centre.
    EXPECT_NEAR(once.GetWindowBox(1).x1 - once.GetWindowBox(1).x0, 4 * 0.5625, 0.05);
}

TEST(Camera3D, KeyZoomStepsAndUnchangedWithoutModifier)
{
    C3DCamera before = FittedCamera();
    C3DCamera cam = before;
    // Without a modifier the zoom keys still report true, though nothing moves; Key_Left is no
    // zoom key and reports false even with one.
    EXPECT_TRUE(cam.ZoomByKey(Qt::Key_Up, false, false, kClient));
    EXPECT_TRUE(cam.ZoomByKey(Qt::Key_Down, false, false, kClient));
    ExpectSameState(cam, before);
    EXPECT_FALSE(cam.ZoomByKey(Qt::Key_Left, true, false, kClient));

    EXPECT_TRUE(cam.ZoomByKey(Qt::Key_Up, true, false, kClient));
    // The first flag steps by 0.125 and the second by 0.03. Up makes the zoom value smaller, which
    // means closer, and Down makes it larger.
    EXPECT_EQ(cam.GetZoom(), 0.875);
    EXPECT_TRUE(cam.ZoomByKey(Qt::Key_Down, false, true, kClient));
    EXPECT_DOUBLE_EQ(cam.GetZoom(), 0.875 * 1.03);
}

TEST(Camera3D, ZoomDragCancelRestoresEverythingAndRefusesNonPositiveSteps)
{
    C3DCamera before = FittedCamera();
    C3DCamera cam = before;
    cam.BeginZoomDrag(QPoint(100, 50), kClient);
    // The factor is 1 + dy / 40, so 10 pixels down gives 1.25. Two moves in opposite directions
    // make sure that the cancel goes back to the press and not just to the previous move.
    EXPECT_TRUE(cam.ZoomDragTo(QPoint(100, 60)));
    EXPECT_TRUE(cam.ZoomDragTo(QPoint(100, 30)));
    EXPECT_NE(cam.GetZoom(), before.GetZoom());
    EXPECT_TRUE(cam.CancelZoomDrag(false));
    ExpectSameState(cam, before);

    // 40 pixels up in one step is a factor of 0: not applied (it would divide by a zero window).
    cam.BeginZoomDrag(QPoint(100, 50), kClient);
    EXPECT_FALSE(cam.ZoomDragTo(QPoint(100, 10)));
    // Further up the factor turns negative, which would mirror the window, so it is refused like
    // zero.
    EXPECT_FALSE(cam.ZoomDragTo(QPoint(100, -100)));
    ExpectSameState(cam, before);
    EXPECT_FALSE(cam.CancelZoomDrag(true));
}

TEST(Camera3D, ZoomAndRollTurnAboutTheCentreOnTheExclusiveEdges)
{
    // The centre of a 200 x 100 client is (100, 50): a zoom drag of 1.5 widens the window evenly.
    C3DCamera cam = FittedCamera();
    // The press is far from the centre on purpose: 20 pixels down gives 1 + 20 / 40 = 1.5 wherever
    // the drag starts, and the half width goes from 2 to 3. A centre one pixel off would shift the
    // edges by 0.01, far above the tolerance.
    cam.BeginZoomDrag(QPoint(10, 10), kClient);
    ASSERT_TRUE(cam.ZoomDragTo(QPoint(10, 30)));
    const TRect2d box = cam.GetWindowBox(1);
    EXPECT_NEAR(box.x0, -3, 1e-9);
    EXPECT_NEAR(box.y0, -1.5, 1e-9);
    EXPECT_NEAR(box.x1, 3, 1e-9);
    EXPECT_NEAR(box.y1, 1.5, 1e-9);
    // A roll pressed or dragged at the exact centre has no angle: nothing turns.
    struct TCase
    {
        QPoint point, press;
        bool turns;
    };
    // The point (99, 49) is what QRect::center() returns. It must count as off centre and turn,
    // while (100, 50) as either the press or the current point gives no angle.
    const TCase cases[] = {
        {{100, 90}, {100, 50}, false},
        {{100, 50}, {180, 50}, false},
        {{99, 49}, {180, 50}, true},
        {{100, 90}, {180, 50}, true},
    };
    for (const TCase& c : cases) {
        C3DCamera roll;
        roll.SetRotation(TRotation());
        roll.BeginRotateDrag(true);
        EXPECT_EQ(roll.RotateDragTo(c.point, c.press, kClient), c.turns) << c.point.x() << ", " << c.point.y();
        EXPECT_EQ(roll.GetRotation() == TRotation(), !c.turns);
    }
}

TEST(Camera3D, ZoomingInStopsBeforeTheWindowCollapses)
{
    C3DCamera cam = FittedCamera();
    int applied = 0;
    // Halving a width of 4 two hundred times would leave about 2.5e-60, and the matrix scales by
    // the inverse. The loop goes on past the first refusal, so later calls at the limit must not
    // spoil the state either.
    for (int i = 0; i < 200; ++i)
        applied += cam.ZoomAbout(QPoint(100, 50), kClient, 0.5) ? 1 : 0;
    EXPECT_LT(applied, 200);
    const TRect2d& box = cam.GetWindowBox(1);
    EXPECT_GE(box.x1 - box.x0, 2 * C3DCamera::kMinWindowFraction);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(cam.GetMatrixValue(i)));
    }
    EXPECT_GT(cam.GetZoom(), 0);
}

TEST(Camera3D, ResizeKeepsTheZoomedRegion)
{
    C3DCamera cam = FittedCamera();
    ASSERT_TRUE(cam.ZoomToWindow(QRect(100, 0, 100, 50), kClient));
    // A copy, not a reference: the next ZoomToWindow changes the camera's box, and the comparison
    // needs the old one.
    const TRect2d zoomed = cam.GetWindowBox(1);
    const QRect square(0, 0, 100, 100);
    ASSERT_TRUE(cam.ZoomToWindow(square, square));
    const TRect2d& now = cam.GetWindowBox(1);
    // The checks are one-sided because a 2 x 1 region cannot fill a square client exactly. The
    // window may grow along one axis but must not lose any of the region.
    EXPECT_LE(now.x0, zoomed.x0 + 1e-12);
    EXPECT_GE(now.x1, zoomed.x1 - 1e-12);
    EXPECT_LE(now.y0, zoomed.y0 + 1e-12);
    EXPECT_GE(now.y1, zoomed.y1 - 1e-12);
    // A zero-height client changes nothing.
    const C3DCamera before = cam;
    EXPECT_FALSE(cam.ZoomToWindow(QRect(0, 0, 100, 0), QRect(0, 0, 100, 0)));
    ExpectSameState(cam, before);
}

TEST(Camera3D, TrackballHalfTurnAndReturnToPress)
{
    C3DCamera cam;
    cam.SetRotation(TRotation());
    cam.BeginRotateDrag(false);
    const QPoint press(100, 50);
    // The drag point lies outside the 200-pixel client, as it may while the button is held. The
    // angle follows the distance from the press, 180 / 300 = 0.6 degrees a pixel.
    ASSERT_TRUE(cam.RotateDragTo(QPoint(400, 50), press, kClient));
    // 300 pixels make half a turn about the screen's vertical axis: +x goes to -x.
    const TPoint3d x = Eye(cam, {1, 0, 0});
    EXPECT_NEAR(x.x, -1, 1e-12);
    EXPECT_NEAR(x.z, 0, 1e-12);
    // A half turn about an axis equals one about its opposite, so the sign of the angle is left
    // open.
    EXPECT_NEAR(std::fabs(cam.GetRotation().angle), kPi, 1e-12);

    C3DCamera other;
    const TRotation start = other.GetRotation();
    other.BeginRotateDrag(false);
    other.RotateDragTo(QPoint(130, 80), press, kClient);
    // Back at the press the rotation is exactly the starting one, because it is worked out from
    // the press and not added up move by move. The false result says that nothing is turned.
    EXPECT_FALSE(other.RotateDragTo(press, press, kClient));
    EXPECT_EQ(other.GetRotation(), start);
    other.RotateDragTo(QPoint(10, 10), press, kClient);
    EXPECT_TRUE(other.CancelRotateDrag(false));
    EXPECT_EQ(other.GetRotation(), start);
}

TEST(Camera3D, RollTurnsAboutTheViewAxis)
{
    C3DCamera cam;
    cam.SetRotation(TRotation());
    cam.BeginRotateDrag(true);
    // From straight right of the centre to straight below it: a quarter turn about z.
    const QPoint c(100, 50);
    // The distances 40 and 80 differ on purpose: a roll uses the directions from the centre, not
    // the lengths.
    ASSERT_TRUE(cam.RotateDragTo(c + QPoint(0, 40), c + QPoint(80, 0), kClient));
    const TPoint3d x = Eye(cam, {1, 0, 0});
    EXPECT_NEAR(x.z, 0, 1e-12);
    EXPECT_NEAR(std::fabs(x.y), 1, 1e-12);
    // Reaching the centre drops the quarter turn already made and returns to the rotation at the
    // start of the drag.
    EXPECT_FALSE(cam.RotateDragTo(c, c + QPoint(80, 0), kClient));
    EXPECT_EQ(cam.GetRotation(), TRotation());
}

TEST(Camera3D, RotateKeysStepByModifier)
{
    struct Case
    {
        int key;
        bool ctrl, shift;
        double degrees;
        TPoint3d axis;
    };
    // Steps are 25 degrees with ctrl, 1 with shift and 5 with neither. The last case holds both,
    // and ctrl wins.
    const Case cases[] = {{Qt::Key_PageUp, true, false, -25, {0, 0, 1}}, {Qt::Key_PageDown, false, true, 1, {0, 0, 1}},
                          {Qt::Key_Right, false, false, 5, {0, 1, 0}},   {Qt::Key_Left, false, false, -5, {0, 1, 0}},
                          {Qt::Key_Down, false, false, 5, {1, 0, 0}},    {Qt::Key_Up, true, true, -25, {1, 0, 0}}};
    for (const Case& c : cases)
    {
        C3DCamera cam;
        cam.SetRotation(TRotation());
        ASSERT_TRUE(cam.RotateByKey(c.key, c.ctrl, c.shift));
        const TRotation& r = cam.GetRotation();
        // Multiplying by the dot product makes the sign independent of how the rotation is stored:
        // 5 degrees about -y reads as -5 about +y. A tilted axis shrinks the product and fails the
        // check.
        const double signedAngle = r.angle * DotProduct(r.axis, c.axis) * 180 / kPi;
        EXPECT_NEAR(signedAngle, c.degrees, 1e-9) << c.key;
    }
    C3DCamera cam;
    EXPECT_FALSE(cam.RotateByKey(Qt::Key_A, false, false));
}

TEST(Camera3D, StandardViewAndResetAndStates)
{
    C3DCamera cam;
    // Set beforehand to show that the standard view replaces matrix, zoom and rotation but keeps
    // the target and model size.
    cam.SetTarget({1, 2, 3});
    cam.SetModelSize(7);
    double scroll[2];
    cam.SetStandardView(scroll);
    EXPECT_EQ(cam.GetMatrixValue(0), 1.0263992496221);
    EXPECT_EQ(cam.GetMatrixValue(13), 0.25638916553962);
    EXPECT_EQ(cam.GetZoom(), 0.72419643402098);
    EXPECT_TRUE(cam.IsWindowFitted());
    EXPECT_EQ(scroll[0], 0.0500021000042);
    EXPECT_EQ(cam.GetTarget(), (TPoint3d{1, 2, 3}));
    EXPECT_EQ(cam.GetModelSize(), 7);

    const T3DCameraState saved = cam.SaveState();
    C3DCamera other;
    other.RestoreState(saved);
    ExpectSameState(other, cam);
    EXPECT_EQ(other.GetTarget(), cam.GetTarget());

    cam.Reset();
    EXPECT_EQ(cam.GetRotation(), cam.GetDefaultRotation());
    EXPECT_EQ(cam.GetWindowBox(0), (TRect2d{-1, -1, 1, 1}));
    EXPECT_FALSE(cam.IsWindowFitted());
    EXPECT_EQ(cam.GetZoom(), 1);
}

TEST(Camera3D, ModelFitKeepsSizeTwoForEmptyOrBrokenBoxes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TBox3d zero;
    zero.SetZero();
    // A default box, a box of zeros, one with an infinite side and one with a NaN corner must all
    // take the fallback; otherwise the size would become zero or not finite.
    const TBox3d bad[] = {TBox3d(), zero, TBox3d{0, 0, 0, inf, 1, 1}, TBox3d{nan, 0, 0, 1, 1, 1}};
    for (const TBox3d& box : bad)
    {
        C3DCamera cam;
        // A target away from the origin, so that the check below proves the fallback moves it
        // back.
        cam.SetTarget({5, 5, 5});
        cam.FitModelBox(box);
        EXPECT_EQ(cam.GetModelSize(), 2);
        EXPECT_EQ(cam.GetTarget(), (TPoint3d{0, 0, 0}));
    }
    C3DCamera cam;
    cam.FitModelBox(TBox3d{0, 0, 0, 4, 2, 1});
    // The size is the longest side, 4, not the diagonal of about 4.58, and the target is the box's
    // centre.
    EXPECT_EQ(cam.GetModelSize(), 4);
    EXPECT_EQ(cam.GetTarget(), (TPoint3d{2, 1, 0.5}));
}

TEST(Camera3D, ProjectionPutsTheTargetAtTheCentre)
{
    C3DCamera cam;
    cam.SetTarget({2, 1, 0.5});
    cam.SetModelSize(4);
    double mv[16], pr[16];
    cam.BuildModelView(mv);
    // These are the scales and shifts that ZoomToWindow gives for the fitted 200 x 100 client, so
    // x and y come out undistorted.
    cam.BuildProjection(pr, 0.5, 1, 0, 0);
    const int viewport[4] = {0, 0, 200, 100};
    const TPoint3d p = Mat4Project({2, 1, 0.5}, mv, pr, viewport);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
    EXPECT_GT(p.z, 0);
    EXPECT_LT(p.z, 1);
}

// The pick's culling under a perspective frustum looking down -z from the origin (near 1, far 10,
// +-1 wide at the near plane) onto a 200 x 200 viewport: a box is nowhere only when one plane has
// all of it beyond, everywhere when it reaches behind the eye, else within its corners' rectangle.
TEST(Camera3D, BoxWindowBoundsAreNowhereOnlyWhenOnePlaneHasAllOfIt)
{
    // No modelview is multiplied in, so the boxes below are in eye coordinates, with the depth
    // along -z.
    double clip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4Frustum(clip, -1, 1, -1, 1, 1, 10);
    const int viewport[4] = {0, 0, 200, 200};
    using R = TWindowBounds;
    struct Case
    {
        const char* what;
        TPoint3d lo, hi;
        R::EReach reach;
    };
    // At depth d the side planes lie at x = -d and x = d. The box with x from -3 to -1.5 at depths
    // 2 to 2.5 still has corners inside, as -1.5 > -2; the one from -5 to -4 at depths up to 3 has
    // none. Corners on both sides of the eye have no usable rectangle, so such a box must count as
    // everywhere, or a pick could miss it.
    const Case cases[] = {
        {"inside", {-0.1, -0.1, -3}, {0.1, 0.1, -2}, R::kWithin},
        {"around the whole volume", {-50, -50, -50}, {50, 50, 50}, R::kEverywhere},
        {"crossing the left plane", {-3, -0.1, -2.5}, {-1.5, 0.1, -2}, R::kWithin},
        {"beyond the left plane", {-5, -0.1, -3}, {-4, 0.1, -2}, R::kNowhere},
        {"beyond the top plane", {-0.1, 4, -3}, {0.1, 5, -2}, R::kNowhere},
        {"behind the eye", {-0.1, -0.1, 1}, {0.1, 0.1, 2}, R::kNowhere},
        {"past the far plane", {-0.1, -0.1, -30}, {0.1, 0.1, -20}, R::kNowhere},
        {"from behind the eye into the volume", {-0.1, -0.1, -3}, {0.1, 0.1, 2}, R::kEverywhere},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mat4BoxWindowBounds(clip, viewport, c.lo, c.hi).reach, c.reach) << c.what;
    }

    // The nearer face is the larger: +-0.05 at z = -2, pixels 95 to 105.
    const TWindowBounds inside = Mat4BoxWindowBounds(clip, viewport, {-0.1, -0.1, -3}, {0.1, 0.1, -2});
    EXPECT_NEAR(inside.x0, 95, 1e-9);
    EXPECT_NEAR(inside.x1, 105, 1e-9);
    EXPECT_NEAR(inside.y0, 95, 1e-9);
    EXPECT_NEAR(inside.y1, 105, 1e-9);
}

// A region reaches a box's rectangle when they overlap or touch within the margin; a box found
// nowhere reaches no region, one found everywhere every region.
TEST(Camera3D, WindowBoundsReachARegionTheyTouch)
{
    TWindowBounds box;
    box.reach = TWindowBounds::kWithin;
    box.x0 = 95, box.y0 = 95, box.x1 = 105, box.y1 = 105;
    struct Case
    {
        const char* what;
        double x0, y0, x1, y1;
        bool reaches;
    };
    // With a margin of 1 the box answers from 94 to 106 on both axes: 94.5 still reaches it, 93.9
    // and 106.1 do not.
    const Case cases[] = {
        {"overlapping", 100, 100, 103, 103, true},
        {"holding it", 0, 0, 200, 200, true},
        {"touching its left side", 90, 100, 95, 103, true},
        {"touching its top right corner", 105, 105, 110, 110, true},
        {"within the margin of its bottom", 100, 90, 103, 94.5, true},
        {"past the margin on the left", 80, 100, 93.9, 103, false},
        {"past the margin above", 100, 106.1, 103, 110, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.Reaches(c.x0, c.y0, c.x1, c.y1, 1), c.reaches) << c.what;
    }
    // No rectangle is set for these two: the answer has to come from reach alone.
    TWindowBounds nowhere, everywhere;
    nowhere.reach = TWindowBounds::kNowhere;
    everywhere.reach = TWindowBounds::kEverywhere;
    EXPECT_FALSE(nowhere.Reaches(0, 0, 200, 200, 1));
    EXPECT_TRUE(everywhere.Reaches(1000, 1000, 1001, 1001, 1));
}

} // namespace
