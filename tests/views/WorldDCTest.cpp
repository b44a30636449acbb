// The world-coordinate mapping of the plan views: the initial state, fitting to wide and tall
// devices, one-pixel rectangles, zoom about a point, round trips and the degenerate cases; and
// the line and rectangle pixels drawn through it.
#include "views/WorldDC.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Pins down how C2DWorldDC turns world coordinates into pixels and back, and what QPainter then
// paints with them. The tests start from a default-constructed mapping, change its device
// rectangle, extent, zoom or centre, and compare the results with hand-worked numbers or with the
// mapping's own scales. World y grows upwards and device y downwards, so the y scale is negative.
// Device rectangles exclude their right and bottom edges, so a 100-pixel side spans 99 steps. Box2
// supplies flat boxes at z = 0 for the calls that take a TBox3d.
TBox3d Box2(double x0, double y0, double x1, double y1)
{
    TBox3d b;
    b.xmin = x0;
    b.ymin = y0;
    b.zmin = 0;
    b.xmax = x1;
    b.ymax = y1;
    b.zmax = 0;
    return b;
}

TEST(WorldDC, InitialState)
{
    // The default device is 100 pixels square over the world square -1..1: 99 steps over 2 units
    // give 49.5 pixels per unit. The origin falls on 49.5 in both axes and is expected on pixel
    // 50.
    C2DWorldDC dc;
    EXPECT_DOUBLE_EQ(dc.GetScaleX(), 49.5);
    EXPECT_DOUBLE_EQ(dc.GetScaleY(), -49.5);
    EXPECT_EQ(dc.GetWindow(), (TRect2d{-1, -1, 1, 1}));
    EXPECT_EQ(dc.ToDevice(0, 0), QPoint(50, 50));
    EXPECT_EQ(dc.ToDevice(1, 1), QPoint(99, 0));
    EXPECT_EQ(dc.ToDevice(-1, -1), QPoint(0, 99));
}

TEST(WorldDC, WideAndTallDevicesWidenTheFittedExtentAroundItsCentre)
{
    // Both axes share one scale, set by the tighter side. For the wide device that is 99 / 2 =
    // 49.5 pixels per unit, so its 199 steps reach 199 / 99 units either side of the centre.
    struct TCase
    {
        TDeviceRect device;
        TRect2d fitted;
    };
    // w = 199, h = 99 (wide) and w = 99, h = 199 (tall) over the extent -1..1.
    const TCase cases[] = {
        {{0, 0, 200, 100}, {-199.0 / 99, -1, 199.0 / 99, 1}},
        {{0, 0, 100, 200}, {-1, -199.0 / 99, 1, 199.0 / 99}},
        {{10, 20, 110, 120}, {-1, -1, 1, 1}},
    };
    for (const TCase& c : cases)
    {
        C2DWorldDC dc;
        dc.SetDeviceRect(c.device);
        const TRect2d f = dc.GetFittedExtent();
        EXPECT_NEAR(f.x0, c.fitted.x0, 1e-12);
        EXPECT_NEAR(f.x1, c.fitted.x1, 1e-12);
        EXPECT_NEAR(f.y0, c.fitted.y0, 1e-12);
        EXPECT_NEAR(f.y1, c.fitted.y1, 1e-12);
        // The extent's centre stays in the middle of the device.
        const QPoint mid = dc.ToDevice(0, 0);
        // With 200 pixels the middle lies between two of them, at 99.5, so the tolerance accepts
        // 99 or 100.
        EXPECT_NEAR(mid.x(), (c.device.left + c.device.right - 1) / 2.0, 0.5);
        EXPECT_NEAR(mid.y(), (c.device.top + c.device.bottom - 1) / 2.0, 0.5);
    }
}

TEST(WorldDC, CornersOnOnePixelGiveAOnePixelRectangle)
{
    C2DWorldDC dc;
    // Both corners round to pixel 50 in x (49.55 and 49.60) and to pixel 49 in y. The exclusive
    // edges still lie one further, so a tiny box keeps a visible pixel.
    const TDeviceRect r = dc.GetDeviceRect(Box2(0.001, 0.001, 0.002, 0.002));
    EXPECT_EQ(r.right, r.left + 1);
    EXPECT_EQ(r.bottom, r.top + 1);
    const TDeviceRect whole = dc.GetDeviceRect(Box2(-1, -1, 1, 1));
    EXPECT_EQ(whole, (TDeviceRect{0, 0, 100, 100}));
}

TEST(WorldDC, RoundTripsStayWithinHalfAPixel)
{
    C2DWorldDC dc;
    dc.SetDeviceRect({0, 0, 640, 480});
    dc.SetExtent({-3, 2, 7, 9});
    dc.SetZoom(0.37);
    dc.SetCentre(0.2, -0.4);
    for (double x = -3; x <= 7; x += 0.173)
    {
        // Rounding to a whole pixel loses at most half of one, which is 0.5 / scale in world
        // units; 1e-12 covers floating-point error.
        EXPECT_LE(std::abs(dc.ToWorldX(dc.ToDeviceX(x)) - x), 0.5 / dc.GetScaleX() + 1e-12);
        // The same samples serve as y values, so those below 2 lie outside the extent and must
        // still map back. The negative y scale is negated to give a positive bound.
        EXPECT_LE(std::abs(dc.ToWorldY(dc.ToDeviceY(x)) - x), 0.5 / -dc.GetScaleY() + 1e-12);
    }
}

TEST(WorldDC, ZoomThenPanKeepsThePointUnderTheCursor)
{
    C2DWorldDC dc;
    dc.SetDeviceRect({0, 0, 500, 400});
    dc.SetExtent({0, 0, 10, 5});
    const QPoint cursor(123, 321);
    // Taken once, before the loop, so the later zooms are held to the same world point and drift
    // from successive pans would show.
    const TPoint2d p{dc.ToWorldX(cursor.x()), dc.ToWorldY(cursor.y())};
    for (double zoom : {0.5, 0.1, 2.0, 1.0})
    {
        dc.SetZoom(zoom);
        // The pan has to follow the zoom, because it needs the new scale to bring the point back
        // under the cursor.
        dc.PanTo(p, cursor);
        EXPECT_LE(std::abs(dc.ToDeviceX(p.x) - cursor.x()), 1) << zoom;
        EXPECT_LE(std::abs(dc.ToDeviceY(p.y) - cursor.y()), 1) << zoom;
    }
    double zx = 0, zy = 0;
    dc.SetZoom(0.5);
    dc.GetZoomFactor(zx, zy);
    EXPECT_DOUBLE_EQ(zx, 0.5);
    EXPECT_DOUBLE_EQ(zy, 0.5);
}

TEST(WorldDC, DegenerateInputsKeepTheMappingFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase
    {
        const char* name;
        TRect2d extent;
        TRect2d expected;
    };
    // An inverted or non-finite box falls back to -1..1. A single point grows by 1 on each side. A
    // box flat in one axis borrows the other's size about its own centre: x = 2 with height 4
    // becomes 0..4.
    const TCase cases[] = {
        {"empty box", {DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX}, {-1, -1, 1, 1}},
        {"a point", {3, 4, 3, 4}, {2, 3, 4, 5}},
        {"not finite", {nan, 0, 1, 1}, {-1, -1, 1, 1}},
        {"infinite", {0, 0, inf, 1}, {-1, -1, 1, 1}},
        {"flat in x", {2, 0, 2, 4}, {0, 0, 4, 4}},
    };
    for (const TCase& c : cases)
    {
        C2DWorldDC dc;
        dc.SetExtent(c.extent);
        EXPECT_EQ(dc.GetExtent(), c.expected) << c.name;
        EXPECT_TRUE(std::isfinite(dc.GetScaleX()) && std::isfinite(dc.GetScaleY())) << c.name;
        dc.PanTo({0, 0}, {10, 10});
        EXPECT_TRUE(std::isfinite(dc.GetCentreX()) && std::isfinite(dc.GetCentreY())) << c.name;
    }

    C2DWorldDC tiny;
    // A one-pixel side has no step between pixels, which would make the scale zero. The sides
    // here, 1 and 0, are both raised to 2.
    tiny.SetDeviceRect({5, 5, 6, 5});
    EXPECT_EQ(tiny.GetDeviceRect(), (TDeviceRect{5, 5, 7, 7}));
    EXPECT_GT(tiny.GetScaleX(), 0);
    EXPECT_LT(tiny.GetScaleY(), 0);

    C2DWorldDC zoomed;
    zoomed.SetZoom(1e-9);
    EXPECT_EQ(zoomed.GetZoom(), C2DWorldDC::kMinZoom);
    zoomed.SetZoom(1e9);
    EXPECT_EQ(zoomed.GetZoom(), C2DWorldDC::kMaxZoom);
    zoomed.SetZoom(C2DWorldDC::kMinZoom);
    // A double too large for int has no defined conversion, so far-off points have to stop at
    // kMaxDevice on either side.
    EXPECT_EQ(zoomed.ToDeviceX(1e30), static_cast<int>(C2DWorldDC::kMaxDevice));
    EXPECT_EQ(zoomed.ToDeviceX(-1e30), -static_cast<int>(C2DWorldDC::kMaxDevice));
}

TEST(WorldDC, LinesLeaveTheirLastPixelAndRectanglesCoverBothCorners)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    C2DWorldDC dc;
    dc.SetPainter(&painter);
    dc.SelectPen(C2DWorldDC::SolidPen(Qt::black));
    dc.MoveTo(-1, 0); // pixel (0, 50)
    dc.LineTo(0, 0);  // up to (50, 50), which stays white
    dc.SelectBrush(QBrush(Qt::red));
    dc.SelectPen(C2DWorldDC::SolidPen(Qt::blue));
    dc.Rectangle(Box2(0.2, 0.2, 0.6, 0.6)); // pixels 60..80 by 20..40
    dc.SetPainter(nullptr);
    painter.end();
    EXPECT_EQ(image.pixel(0, 50), 0xFF000000u);
    EXPECT_EQ(image.pixel(49, 50), 0xFF000000u);
    EXPECT_EQ(image.pixel(50, 50), 0xFFFFFFFFu);
    const TDeviceRect r = dc.GetDeviceRect(Box2(0.2, 0.2, 0.6, 0.6));
    EXPECT_EQ(image.pixel(r.left, r.top), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(r.right - 1, r.bottom - 1), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(r.left + 3, r.top + 3), 0xFFFF0000u);
    // The right edge is exclusive: the border ends at right - 1 and this pixel keeps the white
    // fill.
    EXPECT_EQ(image.pixel(r.right, r.bottom - 1), 0xFFFFFFFFu);
}

} // namespace
