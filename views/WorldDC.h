// C2DWorldDC: maps the two world coordinates of a plan view (model units, y up) onto the pixels
// of a device and draws in world coordinates. Every coordinate is rounded to a pixel the same
// way (floor(v + 0.5)), so drawing, picking and tests agree to the pixel; lines keep the classic
// rule that the last pixel of a line is not drawn.
#pragma once

#include "foundation/BoxGeometry.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <cstdint>

class QImage;

// A device rectangle: right and bottom exclusive.
struct TDeviceRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

// The raster operations of a pattern fill.
enum EPatternOp : uint32_t {
    kPatCopy = 0x00F00021,
    kPatAnd = 0x00A000C9, // destination AND pattern
    kPatOr = 0x00FA0089,  // destination OR pattern
};

class C2DWorldDC
{
public:
    static constexpr double kMinZoom = 1e-4;
    static constexpr double kMaxZoom = 1e4;
    static constexpr double kMaxDevice = 16777216.0; // 2^24: device values stay ints

    C2DWorldDC();

    // ---- Mapping ----------------------------------------------------------------------------------
    int ToDeviceX(double x) const;
    int ToDeviceY(double y) const;
    double ToWorldX(int x) const { return (x - m_ox) * m_inverseScale[0] + m_origin[0]; }
    double ToWorldY(int y) const { return (y - m_oy) * m_inverseScale[1] + m_origin[1]; }
    QPoint ToDevice(double x, double y) const { return {ToDeviceX(x), ToDeviceY(y)}; }
    // Both corners, ordered, right and bottom one past the corner pixels.
    TDeviceRect GetDeviceRect(const TBox3d& box) const;
    // The world box of the pixels (x +- hx, y +- hy), widened by half a pixel; z left as it was.
    TBox3d GetPickRect(QPoint point, int hx, int hy) const;
    // Window size relative to the fitted extent, per axis.
    void GetZoomFactor(double& x, double& y) const;
    // World units to device pixels as a transform (for callers drawing in world units).
    QTransform GetTransform() const;

    void SetDeviceRect(const TDeviceRect& rect);
    void SetExtent(const TRect2d& extent);
    void SetCentre(double cx, double cy);
    void SetZoom(double zoom);
    // Shifts the centre so that the world point p lies under the device point d.
    void PanTo(const TPoint2d& p, QPoint d);

    const TDeviceRect& GetDeviceRect() const { return m_device; }
    const TRect2d& GetExtent() const { return m_extent; }
    const TRect2d& GetFittedExtent() const { return m_fitted; }
    const TRect2d& GetWindow() const { return m_window; }
    double GetCentreX() const { return m_centre[0]; }
    double GetCentreY() const { return m_centre[1]; }
    double GetZoom() const { return m_zoom; }
    double GetScaleX() const { return m_scale[0]; }
    double GetScaleY() const { return m_scale[1]; }

    // ---- Drawing ----------------------------------------------------------------------------------
    // The painter drawn on (not owned; null between paints). It must not be transformed.
    void SetPainter(QPainter* painter) { m_dc = painter; }
    QPainter* GetPainter() const { return m_dc; }

    // The pen and brush the primitives use; a null pen or brush draws nothing of that part.
    struct TPen
    {
        bool null = false;
        QColor color = Qt::black;
        int width = 0; // 0 and 1 are one pixel
        Qt::PenStyle style = Qt::SolidLine;
    };
    TPen SelectPen(const TPen& pen);
    QBrush SelectBrush(const QBrush& brush); // Qt::NoBrush is the null brush
    const TPen& GetPen() const { return m_pen; }
    const QBrush& GetBrush() const { return m_brush; }
    static TPen SolidPen(QColor color, int width = 0) { return {false, color, width, Qt::SolidLine}; }
    static TPen NullPen() { return {true, Qt::black, 0, Qt::SolidLine}; }

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Polygon(int n, const TPoint2d* points);
    void Rectangle(const TBox3d& box);
    void Ellipse(const TBox3d& box);
    void PatBlt(const TBox3d& box, uint32_t rop);
    void IntersectClipRect(const TBox3d& box, bool inset);
    void ExcludeClipRect(const TBox3d& box, bool inset);
    void ResetClip();
    void SetPixel(double x, double y, QColor color);
    void HLineFull(double y);
    void VLineFull(double x);
    void HLine(double y, const TBox3d& box);
    void VLine(double x, const TBox3d& box);
    // Tiles the texture from the device origin, scaled by s; shape 0 rectangle, 1 ellipse.
    void FillTexture(const TBox3d& box, const QImage& texture, double s, int shape);
    void FillTexturePolygon(const QPoint* points, int n, const QImage& texture, double s);
    void StretchImage(const TBox3d& box, const QImage& image, int imageWidth, int imageHeight);

    // ---- Device primitives (pixels), shared by every drawing of the plan views -------------------
    // The classic line: from a up to, but not including, b.
    void DeviceLine(QPoint a, QPoint b);
    // Filled with the brush, outlined with the pen, covering [left, right) x [top, bottom).
    void DeviceRectangle(const TDeviceRect& r);
    void DeviceEllipse(const TDeviceRect& r);
    void DevicePolygon(const QPoint* points, int n);
    void DevicePolyline(const QPoint* points, int n);
    void DevicePatBlt(const TDeviceRect& r, uint32_t rop);

private:
    void Recompute(bool refit, bool rescale);
    void MoveWindow();
    int ClampToDevice(double v) const;
    QPen CosmeticPen() const;

    QPainter* m_dc = nullptr;
    TDeviceRect m_device{0, 0, 100, 100};
    double m_pixelSize[2] = {1, 1};
    TRect2d m_extent{-1, -1, 1, 1};
    double m_centre[2] = {0, 0};
    double m_zoom = 1;
    int m_ox = 0;
    int m_oy = 0;
    TRect2d m_fitted;
    TRect2d m_window;
    double m_origin[2] = {0, 0};
    double m_scale[2] = {1, 1};
    double m_inverseScale[2] = {1, 1};
    QPoint m_current;
    TPen m_pen;
    QBrush m_brush{Qt::NoBrush};
};
