// The camera of the 3-D views, without GL: a rotation about a target, a model size scaled to 2, a
// zoom window over the normalised device square (window boxes 0 and 1 and the window matrix) and
// the accumulated zoom factor. The zoom, wheel, key and drag steps work on client pixel rectangles;
// the projection and modelview matrices come out as 16 column-major doubles for GL to load.
#pragma once

#include "foundation/BoxGeometry.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>

struct TRotation
{
    TPoint3d axis{0, 0, 1};
    double angle = 0; // radians

    // This rotation followed by angle (radians) about the unit axis.
    TRotation Then(double turn, const TPoint3d& turnAxis) const;
    friend bool operator==(const TRotation&, const TRotation&) = default;
};

// An isotropic mapping of a window rectangle onto a viewport rectangle (y normally flips).
class CWindowToViewport
{
public:
    CWindowToViewport() { Recompute(); }
    virtual ~CWindowToViewport() = default;

    void SetWindow(double x0, double y0, double x1, double y1);
    void SetViewport(double x0, double y0, double x1, double y1);
    TPoint2d ToViewport(const TPoint2d& p) const { return {p.x * m_sx + m_ox, p.y * m_sy + m_oy}; }
    TPoint2d ToWindow(const TPoint2d& p) const { return {(p.x - m_ox) / m_sx, (p.y - m_oy) / m_sy}; }
    double GetXScale() const { return m_sx; }
    double GetYScale() const { return m_sy; }

private:
    void Recompute();

    double m_sx = 1, m_ox = 0, m_sy = -1, m_oy = 0;
    double m_window[4] = {-1, -1, 1, 1};
    double m_viewport[4] = {-1, -1, 1, 1};
};

// The camera state a view-history entry keeps (with the view's scroll position).
struct T3DCameraState
{
    double matrix[16] = {};
    double zoom = 1;
    TRect2d windowBox1;
    TRect2d windowBox0;
    bool fitted = false;
    TRotation rotation;
    TPoint3d target;
    double modelSize = 2;
};

class C3DCamera
{
public:
    // Zooming in stops where window box 1 would be narrower than this part of box 0.
    static constexpr double kMinWindowFraction = 1.0 / (1 << 20);

    C3DCamera();

    // ---- State ---------------------------------------------------------------------------------
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    double GetMatrixValue(int i) const { return i >= 0 && i < 16 ? m_matrix[i] : 0.0; }
    void SetMatrixValue(int i, double v)
    {
        if (i >= 0 && i < 16)
            m_matrix[i] = v;
    }
    const TRect2d& GetWindowBox(int which) const { return which == 0 ? m_box0 : m_box1; }
    void SetWindowBox(int which, const TRect2d& box) { (which == 0 ? m_box0 : m_box1) = box; }
    bool IsWindowFitted() const { return m_fitted; }
    void SetWindowFitted(bool fitted) { m_fitted = fitted; }
    const TRotation& GetRotation() const { return m_rotation; }
    void SetRotation(const TRotation& r) { m_rotation = r; }
    const TRotation& GetDefaultRotation() const { return m_defaultRotation; }
    const TPoint3d& GetTarget() const { return m_target; }
    void SetTarget(const TPoint3d& t) { m_target = t; }
    double GetModelSize() const { return m_modelSize; }
    void SetModelSize(double size) { m_modelSize = size; }
    // Model size and target from the model's root box: a box that is empty, not finite or of
    // zero size keeps size 2 about the origin.
    void FitModelBox(const TBox3d& box);

    T3DCameraState SaveState() const;
    void RestoreState(const T3DCameraState& state);

    // ---- Steps ---------------------------------------------------------------------------------
    // Defaults: default rotation, window boxes the full square, not fitted, zoom 1, identity.
    void Reset();
    // The fixed camera of the solver picture (target and model size are left as they are); the
    // scroll position it wants is returned through scroll.
    void SetStandardView(double scroll[2]);
    // Makes the pixel rectangle r of the reference rectangle q the visible window. False (nothing
    // changed) for a rectangle under one pixel or a window narrower than the zoom-in limit.
    bool ZoomToWindow(const QRect& r, const QRect& q);
    // Scales the client rectangle by f about the point and zooms there; false when not applied.
    bool ZoomAbout(const QPoint& p, const QRect& client, double f);
    // 0.75^n forward, 1.25^n back for n whole notches; false below one notch.
    bool Wheel(int delta, const QPoint& clientPoint, const QRect& client);
    static double WheelFactor(int delta);

    void BeginZoomDrag(const QPoint& point, const QRect& client);
    bool ZoomDragTo(const QPoint& point);
    // Not finished: back to the state at the drag start (true); finished: nothing (false).
    bool CancelZoomDrag(bool finished);
    // Up and down arrows (step 0.125 with Ctrl, 0.03 with Shift, else none); false for other keys.
    bool ZoomByKey(int key, bool ctrl, bool shift, const QRect& client);

    void BeginRotateDrag(bool roll) { m_dragRotation = m_rotation, m_roll = roll; }
    bool IsRolling() const { return m_roll; }
    // Trackball (300 pixels = half a turn) or roll about the view axis, from the press point.
    bool RotateDragTo(const QPoint& point, const QPoint& press, const QRect& client);
    bool CancelRotateDrag(bool finished);
    // Page Up/Down about z, Left/Right about y, Up/Down about x (25 degrees with Ctrl, 1 with
    // Shift, else 5); false for other keys.
    bool RotateByKey(int key, bool ctrl, bool shift);
    // The change of scroll position that moves the picture by (dx, dy) pixels (y down) in a
    // viewport of the given size and aspect scales: the shift is divided by the window's
    // magnification, so a pan follows the mouse at every zoom.
    TPoint2d PanShift(double dx, double dy, int width, int height, double xScale, double yScale) const;

    // ---- Matrices (column-major) ---------------------------------------------------------------
    // window matrix, the viewport's aspect scales unless fitted, the frustum shifted by the scroll
    // position, the scene moved to z = -6 and scaled to model size 2.
    void BuildProjection(double out[16], double xScale, double yScale, double scrollX, double scrollY) const;
    // The rotation about the target.
    void BuildModelView(double out[16]) const;

private:
    double m_zoom = 1;
    double m_matrix[16];
    bool m_fitted = false;
    TRect2d m_box0;
    TRect2d m_box1;
    TRotation m_rotation;
    TRotation m_defaultRotation;
    TRotation m_dragRotation;
    bool m_roll = false;
    // Zoom drag.
    TRect2d m_savedBox0, m_savedBox1;
    double m_savedMatrix[16];
    bool m_savedFitted = false;
    double m_savedZoom = 1;
    QRect m_zoomClient;
    QPoint m_zoomCentre;
    QPoint m_zoomLast;
    TPoint3d m_target;
    double m_modelSize = 2;
};

// Column-major 4 x 4 helpers: out = a * b; the GL transformations multiplied on the right.
void Mat4Multiply(const double a[16], const double b[16], double out[16]);
void Mat4Rotate(double m[16], double degrees, double x, double y, double z);
void Mat4Translate(double m[16], double x, double y, double z);
void Mat4Scale(double m[16], double x, double y, double z);
void Mat4Frustum(double m[16], double l, double r, double b, double t, double n, double f);
// What of a viewport a box from lo to hi can cover under clip (the projection times the modelview).
// Nowhere when one plane of the clip volume has all of the box beyond it; everywhere when the box
// reaches behind the eye, where its corners bound nothing; else the rectangle of its corners in
// viewport pixels (GL's, y up), which holds all of it. Conservative: a box near a corner of the
// volume may be outside without being found so.
struct TWindowBounds
{
    enum EReach { kNowhere, kWithin, kEverywhere };
    EReach reach = kEverywhere;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Whether the box can reach the rectangle (inclusive, grown by margin pixels).
    bool Reaches(double rx0, double ry0, double rx1, double ry1, double margin) const
    {
        if (reach != kWithin)
            return reach == kEverywhere;
        return x0 <= rx1 + margin && rx0 - margin <= x1 && y0 <= ry1 + margin && ry0 - margin <= y1;
    }
};
TWindowBounds Mat4BoxWindowBounds(const double clip[16], const int viewport[4], const TPoint3d& lo, const TPoint3d& hi);
// A model point through modelview and projection into pixel coordinates of a viewport (x right,
// y down from its top when flipY with the given client height).
TPoint3d Mat4Project(const TPoint3d& p, const double modelview[16], const double projection[16], const int viewport[4]);
