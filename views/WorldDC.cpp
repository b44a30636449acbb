/*
 * Keeps a scale and an origin for each axis, derived from a device rectangle, a world extent, a
 * centre and a zoom, and draws through them. The mapping setters end in Recompute or MoveWindow,
 * so the conversions can read the derived values without checking whether they are current. World
 * primitives round their coordinates to pixels first and then work on whole pixels, mostly through
 * the device primitives, which share the selected pen and brush. Nothing reaches the screen until
 * a painter has been set, but MoveTo and LineTo track the current point even without one.
 */
#include "views/WorldDC.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtGui/QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool IsFiniteRect(const TRect2d& r)
{
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

// An extent that maps nowhere becomes a 2 x 2 square around its centre; a flat one takes its
// other side's size, so both scales and the centre stay finite.
TRect2d UsableExtent(TRect2d extent)
{
    extent.Normalize();
    const double w = extent.x1 - extent.x0;
    const double h = extent.y1 - extent.y0;
    // The sides are tested apart from the corners because finite corners can still have an
    // infinite difference: -1e308 to 1e308 overflows.
    if (!IsFiniteRect(extent) || !std::isfinite(w) || !std::isfinite(h) || (w <= 0 && h <= 0))
    {
        TPoint2d c{(extent.x0 + extent.x1) / 2, (extent.y0 + extent.y1) / 2};
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            c = {0, 0};
        return {c.x - 1, c.y - 1, c.x + 1, c.y + 1};
    }
    // A vertical line from (5, 0) to (5, 4) becomes the square 3 to 7 by 0 to 4.
    if (w <= 0)
        return {extent.x0 - h / 2, extent.y0, extent.x0 + h / 2, extent.y1};
    if (h <= 0)
        return {extent.x0, extent.y0 - w / 2, extent.x1, extent.y0 + w / 2};
    return extent;
}

} // namespace

C2DWorldDC::C2DWorldDC()
{
    Recompute(true, true);
}

// Limits the value while it is still a double, because converting an out-of-range double to int is
// undefined. NaN would pass through the clamp, so it is caught first by being unequal to itself
// and becomes 0.
int C2DWorldDC::ClampToDevice(double v) const
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -kMaxDevice, kMaxDevice));
}

// Rounds the distance from the window's origin before adding the whole-pixel offset, so moving the
// device rectangle never changes how a coordinate rounds.
int C2DWorldDC::ToDeviceX(double x) const
{
    return ClampToDevice(std::floor((x - m_origin[0]) * m_scale[0] + 0.5) + m_ox);
}

int C2DWorldDC::ToDeviceY(double y) const
{
    return ClampToDevice(std::floor((y - m_origin[1]) * m_scale[1] + 0.5) + m_oy);
}

// The y scale is negative, so ymax gives the smaller device y and the corners must be ordered
// again. The added 1 makes right and bottom exclusive, so a box without size still covers one
// pixel.
TDeviceRect C2DWorldDC::GetDeviceRect(const TBox3d& box) const
{
    const int x0 = ToDeviceX(box.xmin), x1 = ToDeviceX(box.xmax);
    const int y0 = ToDeviceY(box.ymin), y1 = ToDeviceY(box.ymax);
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

// A pixel's world coordinate is that of its middle, so half a pixel is added on each side to cover
// the outer pixels fully. At 2 pixels per unit, hx = 1 spans three pixels: 1 unit between the
// outer middles plus 0.25 at each end, 1.5 in all.
TBox3d C2DWorldDC::GetPickRect(QPoint point, int hx, int hy) const
{
    const double halfX = std::abs(m_inverseScale[0]) / 2;
    const double halfY = std::abs(m_inverseScale[1]) / 2;
    double x0 = ToWorldX(point.x() - hx), x1 = ToWorldX(point.x() + hx);
    double y0 = ToWorldY(point.y() - hy), y1 = ToWorldY(point.y() + hy);
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    TBox3d box;
    box.xmin = x0 - halfX;
    box.xmax = x1 + halfX;
    box.ymin = y0 - halfY;
    box.ymax = y1 + halfY;
    return box;
}

void C2DWorldDC::GetZoomFactor(double& x, double& y) const
{
    x = (m_window.x1 - m_window.x0) / (m_fitted.x1 - m_fitted.x0);
    y = (m_window.y1 - m_window.y0) / (m_fitted.y1 - m_fitted.y0);
}

// The 0.5 is the same one ToDeviceX and ToDeviceY add before taking the floor, so a point mapped
// here falls inside the pixel those methods return.
QTransform C2DWorldDC::GetTransform() const
{
    return QTransform(m_scale[0], 0, 0, m_scale[1], m_ox - m_origin[0] * m_scale[0] + 0.5,
                      m_oy - m_origin[1] * m_scale[1] + 0.5);
}

void C2DWorldDC::SetDeviceRect(const TDeviceRect& rect)
{
    m_device = rect;
    // Below 2 x 2 pixels the scales would be 0: it maps as 2 x 2.
    if (m_device.right - m_device.left < 2)
        m_device.right = m_device.left + 2;
    if (m_device.bottom - m_device.top < 2)
        m_device.bottom = m_device.top + 2;
    Recompute(true, true);
}

void C2DWorldDC::SetExtent(const TRect2d& extent)
{
    m_extent = UsableExtent(extent);
    Recompute(true, true);
}

// The centre is relative to the extent: -1 and 1 are its edges and 0 its middle. A coordinate that
// is not finite leaves its axis where it was. The scales do not depend on the centre, so moving
// the window is enough.
void C2DWorldDC::SetCentre(double cx, double cy)
{
    if (std::isfinite(cx))
        m_centre[0] = cx;
    if (std::isfinite(cy))
        m_centre[1] = cy;
    MoveWindow();
}

// A larger zoom shows more of the world: at 2 the window is twice the fitted extent and the scales
// are halved. The fitted extent does not depend on the zoom, so it is not computed again.
void C2DWorldDC::SetZoom(double zoom)
{
    m_zoom = std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : 1.0;
    Recompute(false, true);
}

// Moves the centre by the difference between the world point now under d and p, in units of half
// the extent. With an extent 10 wide, p.x = 3 and 5 now under d, the centre drops by 0.4, which
// moves the window by 2 units and brings 3 under d.
void C2DWorldDC::PanTo(const TPoint2d& p, QPoint d)
{
    const double qx = ToWorldX(d.x());
    const double qy = ToWorldY(d.y());
    const double W = m_extent.x1 - m_extent.x0;
    const double H = m_extent.y1 - m_extent.y0;
    const double cx = m_centre[0] - ((qx - m_extent.x0) * 2 / W - 1 - ((p.x - m_extent.x0) * 2 / W - 1));
    const double cy = m_centre[1] - ((qy - m_extent.y0) * 2 / H - 1 - ((p.y - m_extent.y0) * 2 / H - 1));
    SetCentre(cx, cy);
}

// Works in a fixed order: the fitted extent, the scales and window size taken from it, then the
// window's position.
void C2DWorldDC::Recompute(bool refit, bool rescale)
{
    // Counts the steps between the first and last pixel, so the fitted extent's edges land on the
    // middles of the outermost pixels at zoom 1.
    const double w = m_device.right - m_device.left - 1;
    const double h = m_device.bottom - m_device.top - 1;
    if (refit)
    {
        m_ox = m_device.left;
        m_oy = m_device.bottom - 1;
        m_fitted = m_extent;
        const double W = m_extent.x1 - m_extent.x0;
        const double H = m_extent.y1 - m_extent.y0;
        const double pw = m_pixelSize[0], ph = m_pixelSize[1];
        // Widens the extent on the axis with room to spare, equally on both sides, so its middle
        // stays put and both axes get the same scale. A 10 x 10 extent on 201 x 101 pixels grows
        // by 5 on the left and right to 20 x 10, giving 10 pixels per unit each way.
        if (H * (w * pw) > W * (h * ph))
        {
            const double grow = ((H * w * pw) / (h * ph) - W) / 2;
            m_fitted.x0 -= grow;
            m_fitted.x1 += grow;
        }
        else
        {
            const double grow = ((W * h * ph) / (w * pw) - H) / 2;
            m_fitted.y0 -= grow;
            m_fitted.y1 += grow;
        }
    }
    if (refit || rescale)
    {
        const double fW = m_fitted.x1 - m_fitted.x0;
        const double fH = m_fitted.y1 - m_fitted.y0;
        m_scale[0] = w / (fW * m_zoom);
        // Negative because world y runs up while device y runs down; m_oy is the bottom pixel row
        // for the same reason.
        m_scale[1] = -h / (fH * m_zoom);
        m_inverseScale[0] = 1 / m_scale[0];
        m_inverseScale[1] = 1 / m_scale[1];
        m_window = {0, 0, fW * m_zoom, fH * m_zoom};
    }
    MoveWindow();
}

// Places the window by the extent rather than the fitted extent. Both have the same middle, but a
// centre of 1 means the edge of the extent that was asked for, without the added margin.
void C2DWorldDC::MoveWindow()
{
    const double W = m_extent.x1 - m_extent.x0;
    const double H = m_extent.y1 - m_extent.y0;
    m_window.CenterAt({(m_centre[0] + 1) / 2 * W + m_extent.x0, (m_centre[1] + 1) / 2 * H + m_extent.y0});
    m_origin[0] = m_window.x0;
    m_origin[1] = m_window.y0;
}

// ---- Pens and brushes -------------------------------------------------------------------------------

C2DWorldDC::TPen C2DWorldDC::SelectPen(const TPen& pen)
{
    const TPen old = m_pen;
    m_pen = pen;
    return old;
}

QBrush C2DWorldDC::SelectBrush(const QBrush& brush)
{
    const QBrush old = m_brush;
    m_brush = brush;
    return old;
}

QPen C2DWorldDC::CosmeticPen() const
{
    QPen pen(m_pen.color, std::max(1, m_pen.width), m_pen.style, Qt::FlatCap, Qt::MiterJoin);
    if (m_pen.width <= 1)
        pen.setCosmetic(true);
    return pen;
}

// ---- Device primitives ------------------------------------------------------------------------------

void C2DWorldDC::DeviceLine(QPoint a, QPoint b)
{
    if (!m_dc || m_pen.null || a == b)
        return;
    // Wide or patterned lines are left to the painter; the pixel-exact rule below is kept only for
    // solid lines one pixel wide.
    if (m_pen.width > 1 || m_pen.style != Qt::SolidLine)
    {
        m_dc->setPen(CosmeticPen());
        m_dc->drawLine(a, b);
        return;
    }
    if (a.y() == b.y())
    {
        // Leaves out b's pixel in either direction: from 2 to 6 it fills columns 2 to 5, from 6 to
        // 2 columns 3 to 6.
        const int x0 = std::min(a.x(), b.x() + (b.x() < a.x() ? 1 : 0));
        const int x1 = std::max(a.x() + 1, b.x() + (b.x() > a.x() ? 0 : 1));
        m_dc->fillRect(QRect(x0, a.y(), x1 - x0, 1), m_pen.color);
        return;
    }
    if (a.x() == b.x())
    {
        const int y0 = std::min(a.y(), b.y() + (b.y() < a.y() ? 1 : 0));
        const int y1 = std::max(a.y() + 1, b.y() + (b.y() > a.y() ? 0 : 1));
        m_dc->fillRect(QRect(a.x(), y0, 1, y1 - y0), m_pen.color);
        return;
    }
    // Bresenham without the last point.
    std::vector<QPoint> points;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), sx = x < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - y), sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    // From (0, 0) to (3, 1) this collects (0, 0), (1, 0) and (2, 1), then stops on reaching b.
    while (x != b.x() || y != b.y())
    {
        points.emplace_back(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y += sy;
        }
    }
    m_dc->setPen(QPen(m_pen.color, 1));
    m_dc->drawPoints(points.data(), static_cast<int>(points.size()));
}

void C2DWorldDC::DeviceRectangle(const TDeviceRect& r)
{
    if (!m_dc || r.right <= r.left || r.bottom <= r.top)
        return;
    if (m_brush.style() != Qt::NoBrush)
        m_dc->fillRect(r.ToQRect(), m_brush);
    if (m_pen.null)
        return;
    const QPoint tl(r.left, r.top), tr(r.right - 1, r.top), br(r.right - 1, r.bottom - 1), bl(r.left, r.bottom - 1);
    if (tl == br)
    {
        m_dc->fillRect(QRect(tl, QSize(1, 1)), m_pen.color);
        return;
    }
    // The outline's four sides, each closed at its corner.
    DeviceLine(tl, tr + QPoint(1, 0));
    // Ends one past the corner because DeviceLine drops its last point. For {0, 0, 4, 3} this side
    // covers rows 0 to 2 of column 3, so the bottom side can stop at column 2 and the left side
    // needs only row 1.
    DeviceLine(tr, br + QPoint(0, 1));
    DeviceLine(bl, br);
    DeviceLine(tl + QPoint(0, 1), bl);
}

void C2DWorldDC::DeviceEllipse(const TDeviceRect& r)
{
    if (!m_dc || r.right <= r.left || r.bottom <= r.top)
        return;
    m_dc->setBrush(m_brush);
    if (m_pen.null)
        m_dc->setPen(Qt::NoPen);
    else
        m_dc->setPen(CosmeticPen());
    // The pen is centred on the path, so the path ends on the last pixel instead of the exclusive
    // edge: {0, 0, 10, 10} is drawn from 0 to 9.
    m_dc->drawEllipse(QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void C2DWorldDC::DevicePolygon(const QPoint* points, int n)
{
    if (!m_dc || n < 2)
        return;
    if (m_brush.style() != Qt::NoBrush)
    {
        m_dc->setPen(Qt::NoPen);
        m_dc->setBrush(m_brush);
        m_dc->drawPolygon(points, n, Qt::OddEvenFill);
    }
    // Each edge omits its end point, which the next edge draws as its start; the modulo closes the
    // outline back to the first point.
    for (int i = 0; i < n; ++i)
        DeviceLine(points[i], points[(i + 1) % n]);
}

// The last point stays undrawn, as no further segment starts there. Fewer than two points draw
// nothing.
void C2DWorldDC::DevicePolyline(const QPoint* points, int n)
{
    for (int i = 0; i + 1 < n; ++i)
        DeviceLine(points[i], points[i + 1]);
}

void C2DWorldDC::DevicePatBlt(const TDeviceRect& r, uint32_t rop)
{
    if (!m_dc || r.right <= r.left || r.bottom <= r.top || m_brush.style() == Qt::NoBrush)
        return;
    const QPainter::CompositionMode old = m_dc->compositionMode();
    // Any other operation, kPatCopy included, fills with the painter's current mode.
    if (rop == kPatAnd)
        m_dc->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    else if (rop == kPatOr)
        m_dc->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    // Ties the pattern to the device origin, so neighbouring fills join without a visible shift.
    m_dc->setBrushOrigin(0, 0);
    m_dc->fillRect(r.ToQRect(), m_brush);
    m_dc->setCompositionMode(old);
}

// ---- World primitives ----------------------------------------------------------------------------------

void C2DWorldDC::MoveTo(double x, double y)
{
    m_current = ToDevice(x, y);
}

void C2DWorldDC::LineTo(double x, double y)
{
    const QPoint to = ToDevice(x, y);
    DeviceLine(m_current, to);
    m_current = to;
}

void C2DWorldDC::Polygon(int n, const TPoint2d* points)
{
    // A negative count gives an empty list, and DevicePolygon ignores fewer than two points.
    std::vector<QPoint> device(static_cast<size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i)
        device[static_cast<size_t>(i)] = ToDevice(points[i].x, points[i].y);
    DevicePolygon(device.data(), n);
}

void C2DWorldDC::Rectangle(const TBox3d& box)
{
    DeviceRectangle(GetDeviceRect(box));
}

void C2DWorldDC::Ellipse(const TBox3d& box)
{
    DeviceEllipse(GetDeviceRect(box));
}

void C2DWorldDC::PatBlt(const TBox3d& box, uint32_t rop)
{
    DevicePatBlt(GetDeviceRect(box), rop);
}

// Narrows the clip already in force, or starts one if there is none. The inset takes one pixel off
// each side, which keeps a one-pixel border drawn by Rectangle for the same box outside the clip.
void C2DWorldDC::IntersectClipRect(const TBox3d& box, bool inset)
{
    if (!m_dc)
        return;
    QRect r = GetDeviceRect(box).ToQRect();
    if (inset)
        r.adjust(1, 1, -1, -1);
    m_dc->setClipRect(r, m_dc->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void C2DWorldDC::ExcludeClipRect(const TBox3d& box, bool inset)
{
    if (!m_dc)
        return;
    QRect r = GetDeviceRect(box).ToQRect();
    if (inset)
        r.adjust(1, 1, -1, -1);
    // Without a clip there is no region to subtract from, so the whole device stands in for it.
    const QRegion current = m_dc->hasClipping() ? m_dc->clipRegion()
                                                : QRegion(QRect(0, 0, m_dc->device()->width(), m_dc->device()->height()));
    m_dc->setClipRegion(current.subtracted(QRegion(r)));
}

void C2DWorldDC::ResetClip()
{
    if (m_dc)
        m_dc->setClipping(false);
}

void C2DWorldDC::SetPixel(double x, double y, QColor color)
{
    if (m_dc)
        m_dc->fillRect(QRect(ToDevice(x, y), QSize(1, 1)), color);
}

// DeviceLine omits its end, and the device's right edge is exclusive, so the line covers exactly
// the columns from left to right - 1.
void C2DWorldDC::HLineFull(double y)
{
    const int d = ToDeviceY(y);
    DeviceLine({m_device.left, d}, {m_device.right, d});
}

void C2DWorldDC::VLineFull(double x)
{
    const int d = ToDeviceX(x);
    DeviceLine({d, m_device.top}, {d, m_device.bottom});
}

void C2DWorldDC::HLine(double y, const TBox3d& box)
{
    const TDeviceRect r = GetDeviceRect(box);
    const int d = ToDeviceY(y);
    DeviceLine({r.left, d}, {r.right, d});
}

void C2DWorldDC::VLine(double x, const TBox3d& box)
{
    const TDeviceRect r = GetDeviceRect(box);
    const int d = ToDeviceX(x);
    DeviceLine({d, r.top}, {d, r.bottom});
}

// Uses the full size of the device rectangle, without DeviceEllipse's one-pixel reduction, because
// no pen is drawn. With s = 0.5, a texture 200 pixels wide repeats every 100. Saving and restoring
// the painter keeps the brush, origin and smoothing from affecting later drawing.
void C2DWorldDC::FillTexture(const TBox3d& box, const QImage& texture, double s, int shape)
{
    if (!m_dc || texture.isNull() || (shape != 0 && shape != 1))
        return;
    QBrush brush(texture);
    brush.setTransform(QTransform::fromScale(s, s));
    const TDeviceRect r = GetDeviceRect(box);
    m_dc->save();
    m_dc->setRenderHint(QPainter::SmoothPixmapTransform);
    m_dc->setBrushOrigin(0, 0);
    m_dc->setPen(Qt::NoPen);
    m_dc->setBrush(brush);
    if (shape == 0)
        m_dc->drawRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
    else
        m_dc->drawEllipse(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
    m_dc->restore();
}

void C2DWorldDC::FillTexturePolygon(const QPoint* points, int n, const QImage& texture, double s)
{
    if (!m_dc || texture.isNull() || n < 3)
        return;
    QBrush brush(texture);
    brush.setTransform(QTransform::fromScale(s, s));
    m_dc->save();
    m_dc->setRenderHint(QPainter::SmoothPixmapTransform);
    m_dc->setBrushOrigin(0, 0);
    m_dc->setPen(Qt::NoPen);
    m_dc->setBrush(brush);
    m_dc->drawPolygon(points, n, Qt::OddEvenFill);
    m_dc->restore();
}

// Only the top left imageWidth x imageHeight part of the image is stretched over the box, so an
// image may be larger than the picture it holds.
void C2DWorldDC::StretchImage(const TBox3d& box, const QImage& image, int imageWidth, int imageHeight)
{
    if (!m_dc || image.isNull())
        return;
    const TDeviceRect r = GetDeviceRect(box);
    m_dc->save();
    m_dc->setRenderHint(QPainter::SmoothPixmapTransform);
    m_dc->drawImage(r.ToQRect(), image, QRect(0, 0, imageWidth, imageHeight));
    m_dc->restore();
}
