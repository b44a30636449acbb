/*
 * Turns zoom, pan and rotation input into the projection and modelview matrices of a perspective
 * view. Zoom steps end in ZoomToWindow, which replaces window box 1 and the window matrix and
 * marks the camera fitted; rotation steps compose a turn onto the current rotation or onto the one
 * stored when the drag began. BuildProjection and BuildModelView then read that state without
 * changing it. The drag methods depend on their Begin call, which stores what a cancel puts back.
 * Scroll position and aspect scales are not kept here and come in as arguments.
 */
#include "views/Camera3D.h"

#include "foundation/Rect.h"

#include <QtCore/Qt>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// In a flat 4 x 4 array the diagonal sits at indices 0, 5, 10 and 15, the multiples of five.
void Identity(double m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Replaces m by m * t, so t acts on a point before whatever m already held.
void ApplyOnRight(double m[16], const double t[16])
{
    // Mat4Multiply still reads its inputs while it writes the result, so the product needs an
    // array of its own; writing straight into m would spoil entries yet to be used.
    double out[16];
    Mat4Multiply(m, t, out);
    std::copy(out, out + 16, m);
}

TRect2d FullSquare()
{
    return {-1, -1, 1, 1};
}

double Width(const TRect2d& r)
{
    return r.x1 - r.x0;
}

double Height(const TRect2d& r)
{
    return r.y1 - r.y0;
}

bool IsFiniteBox(const TBox3d& b)
{
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(b.Min(a)) || !std::isfinite(b.Max(a)))
            return false;
    return true;
}

} // namespace

TRotation TRotation::Then(double turn, const TPoint3d& turnAxis) const
{
    TRotation r;
    ComposeRotations(angle, axis, turn, turnAxis, r.angle, r.axis);
    return r;
}

// ---- Window to viewport ------------------------------------------------------------------------

void CWindowToViewport::SetWindow(double x0, double y0, double x1, double y1)
{
    m_window[0] = std::min(x0, x1), m_window[1] = std::min(y0, y1);
    m_window[2] = std::max(x0, x1), m_window[3] = std::max(y0, y1);
    Recompute();
}

void CWindowToViewport::SetViewport(double x0, double y0, double x1, double y1)
{
    m_viewport[0] = std::min(x0, x1), m_viewport[1] = std::min(y0, y1);
    m_viewport[2] = std::max(x0, x1), m_viewport[3] = std::max(y0, y1);
    Recompute();
}

// Uses the smaller of the two scales for both axes and maps centre to centre, so the window fits
// inside the viewport without distortion. Window -1..1 on an 800 x 600 viewport gives 400 and
// -300, hence 300 and -300 with offsets 400 and 300; window point (-1, 1) lands on pixel (100, 0).
void CWindowToViewport::Recompute()
{
    constexpr double kTiny = 1.0 / (1 << 23);
    const double ww = m_window[2] - m_window[0];
    const double wh = m_window[3] - m_window[1];
    // A window side of almost no length gets scale 1 in place of a division by nearly zero.
    double sx = ww > kTiny ? (m_viewport[2] - m_viewport[0]) / ww : 1;
    // The viewport difference is taken top minus bottom, which makes the scale negative: window y
    // grows upward, pixel y downward.
    double sy = wh > kTiny ? (m_viewport[1] - m_viewport[3]) / wh : 1;
    const double magnitude = static_cast<float>(std::min(std::fabs(sx), std::fabs(sy)));
    m_sx = sx < 0 ? -magnitude : magnitude;
    m_sy = sy < 0 ? -magnitude : magnitude;
    m_ox = (m_viewport[0] + m_viewport[2] - (m_window[0] + m_window[2]) * m_sx) / 2;
    m_oy = (m_viewport[1] + m_viewport[3] - (m_window[1] + m_window[3]) * m_sy) / 2;
}

// ---- Camera ------------------------------------------------------------------------------------

C3DCamera::C3DCamera()
{
    Identity(m_matrix);
    Identity(m_savedMatrix);
    m_defaultRotation = TRotation().Then(-5 * kDegree, {0, 0, 1}).Then(15 * kDegree, {1, 0, 0}).Then(-15 * kDegree, {0, 1, 0});
    // Reset copies the default rotation, so that has to be composed before this call.
    Reset();
    m_dragRotation = m_rotation;
}

void C3DCamera::FitModelBox(const TBox3d& box)
{
    const TPoint3d size = box.GetSize();
    const double extent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    // The negated comparison also catches NaN, and the last test an extent that overflowed
    // although both bounds are finite. A flat box passes: 10 x 4 x 0 has extent 10. The size set
    // here is thus positive, as BuildProjection divides by it.
    if (box.IsEmpty() || !box.IsValid() || !IsFiniteBox(box) || !(extent > 0) || !std::isfinite(extent))
    {
        m_modelSize = 2;
        m_target = {0, 0, 0};
        return;
    }
    m_modelSize = extent;
    m_target = box.GetCenter();
}

// Drag snapshots and the default rotation are not part of the state, so restoring a state in the
// middle of a drag leaves the drag's own starting values in place.
T3DCameraState C3DCamera::SaveState() const
{
    T3DCameraState s;
    std::copy(m_matrix, m_matrix + 16, s.matrix);
    s.zoom = m_zoom;
    s.windowBox1 = m_box1;
    s.windowBox0 = m_box0;
    s.fitted = m_fitted;
    s.rotation = m_rotation;
    s.target = m_target;
    s.modelSize = m_modelSize;
    return s;
}

void C3DCamera::RestoreState(const T3DCameraState& s)
{
    std::copy(s.matrix, s.matrix + 16, m_matrix);
    m_zoom = s.zoom;
    m_box1 = s.windowBox1;
    m_box0 = s.windowBox0;
    m_fitted = s.fitted;
    m_rotation = s.rotation;
    m_target = s.target;
    m_modelSize = s.modelSize;
}

// Target and model size survive a reset, since they describe the model and not the way it is
// looked at.
void C3DCamera::Reset()
{
    m_rotation = m_defaultRotation;
    m_box0 = FullSquare();
    m_box1 = m_box0;
    m_fitted = false;
    m_zoom = 1;
    Identity(m_matrix);
}

void C3DCamera::SetStandardView(double scroll[2])
{
    Identity(m_matrix);
    m_matrix[0] = 1.0263992496221;
    m_matrix[5] = 1.3935055505818;
    m_matrix[12] = 0.068417465838989;
    m_matrix[13] = 0.25638916553962;
    m_zoom = 0.72419643402098;
    m_box0 = FullSquare();
    m_box1 = {-1.0405633496465, -0.90160327313736, 0.90724784719622, 0.53362602979939};
    // Being fitted makes BuildProjection take the matrix as it stands, without the viewport's
    // aspect scales.
    m_fitted = true;
    m_rotation.axis = {0.60443705101039, -0.76509576250353, -0.22200073325329};
    m_rotation.angle = 0.98342975236603;
    scroll[0] = 0.0500021000042;
    scroll[1] = 0.18134236268473;
}

// Converts r from pixels to window coordinates through the current box 1, then derives the scale
// and shift that make this box fill the view. Successive zooms therefore nest, each one measured
// within the window the previous one left.
bool C3DCamera::ZoomToWindow(const QRect& r, const QRect& q)
{
    // Rectangles as left, top, right (exclusive), bottom (exclusive) pixels.
    const double rl = r.left(), rt = r.top(), rr = r.left() + r.width(), rb = r.top() + r.height();
    const double ql = q.left(), qt = q.top(), qr = q.left() + q.width(), qb = q.top() + q.height();
    // The reference rectangle needs a real size because ToWindow divides by the scale derived from
    // it.
    if (rr - rl < 1 || rb - rt < 1 || qr - ql < 1 || qb - qt < 1)
        return false;
    CWindowToViewport map;
    map.SetWindow(m_box1.x0, m_box1.y0, m_box1.x1, m_box1.y1);
    map.SetViewport(ql, qt, qr, qb);
    const TPoint2d a = map.ToWindow({rl, rt});
    const TPoint2d b = map.ToWindow({rr, rb});
    TRect2d box1{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const double l = Width(m_box0);
    // Written as negated comparisons so that NaN is refused too. No member has been changed yet,
    // so a refusal leaves the camera as it was.
    if (!(Width(box1) >= l * kMinWindowFraction) || !(Height(box1) >= Height(m_box0) * kMinWindowFraction) ||
        !std::isfinite(Width(box1)) || !std::isfinite(Height(box1)))
        return false;
    m_box1 = box1;
    Identity(m_matrix);
    double o = l / Width(m_box1);
    const double aspect = (qr - ql) / (qb - qt);
    // The x scale is o and the y scale o * aspect; o is lowered when the box would otherwise be
    // too tall for the view. With box 0 the full square, the middle 400 x 300 pixels of 800 x 600
    // give a box about 1.33 wide and 1 high, so o is 1.5 and the y scale 2.
    if (o * aspect > l / Height(m_box1))
        o = (l / Height(m_box1)) / aspect;
    const double cx = (m_box1.x0 + m_box1.x1) / 2;
    const double cy = (m_box1.y0 + m_box1.y1) / 2;
    m_matrix[0] = o;
    m_matrix[5] = o * aspect;
    // Moves the centre of the box to the centre of the view. For box 0 from -1 to 1 this reduces
    // to -o * cx: with cx = 0.5 and o = 2 the shift is -1.
    m_matrix[12] = o * (1 - 2 * (cx + l / 2) / l);
    m_matrix[13] = o * aspect * (1 - 2 * (cy + l / 2) / l);
    m_fitted = true;
    return true;
}

// Scales the distances from p to the four client edges, so p keeps its relative place; f below 1
// zooms in. For an 800 x 600 client at the origin, p = (200, 150) and f = 0.75 the rectangle runs
// from (50, 38) to (650, 487), the distances being cut to whole pixels.
bool C3DCamera::ZoomAbout(const QPoint& p, const QRect& client, double f)
{
    if (!(f > 0) || !std::isfinite(f))
        return false;
    const int left = client.left(), top = client.top();
    const int right = client.left() + client.width(), bottom = client.top() + client.height();
    const int l = p.x() - static_cast<int>(std::trunc((p.x() - left) * f));
    const int r = p.x() + static_cast<int>(std::trunc((right - p.x()) * f));
    const int t = p.y() - static_cast<int>(std::trunc((p.y() - top) * f));
    const int b = p.y() + static_cast<int>(std::trunc((bottom - p.y()) * f));
    // QRect built from two points includes both corners, so 1 is taken off the exclusive right and
    // bottom edges.
    if (!ZoomToWindow(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), client))
        return false;
    // The factor is accumulated after success alone, which keeps it in step with the window box.
    m_zoom *= f;
    return true;
}

double C3DCamera::WheelFactor(int delta)
{
    // Integer division drops partial notches: 240 is two notches and gives 0.5625, -120 gives
    // 1.25, and 119 gives none.
    const int n = std::abs(delta / 120);
    return std::pow(delta > 0 ? 0.75 : 1.25, n);
}

bool C3DCamera::Wheel(int delta, const QPoint& clientPoint, const QRect& client)
{
    if (std::abs(delta / 120) == 0)
        return false;
    return ZoomAbout(clientPoint, client, WheelFactor(delta));
}

void C3DCamera::BeginZoomDrag(const QPoint& point, const QRect& client)
{
    m_savedBox1 = m_box1;
    m_savedBox0 = m_box0;
    m_savedFitted = m_fitted;
    m_savedZoom = m_zoom;
    std::copy(m_matrix, m_matrix + 16, m_savedMatrix);
    m_zoomClient = client;
    m_zoomCentre = TRect::FromQRect(client).Centre();
    m_zoomLast = point;
}

// Each move zooms relative to the previous point, about the centre and client rectangle stored by
// BeginZoomDrag. Ten pixels up give 0.75 and ten down 1.25; a jump of 40 or more upward makes the
// factor zero or negative, which ZoomAbout refuses.
bool C3DCamera::ZoomDragTo(const QPoint& point)
{
    const double f = (point.y() - m_zoomLast.y()) * 0.025 + 1;
    // Advances even if the zoom is then refused, so the next step is measured from here.
    m_zoomLast = point;
    return ZoomAbout(m_zoomCentre, m_zoomClient, f);
}

bool C3DCamera::CancelZoomDrag(bool finished)
{
    if (finished)
        return false;
    m_box1 = m_savedBox1;
    m_box0 = m_savedBox0;
    m_fitted = m_savedFitted;
    // The zoom factor too: a cancelled drag leaves the camera exactly as it was.
    m_zoom = m_savedZoom;
    std::copy(m_savedMatrix, m_savedMatrix + 16, m_matrix);
    return true;
}

bool C3DCamera::ZoomByKey(int key, bool ctrl, bool shift, const QRect& client)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const double step = ctrl ? 0.125 : (shift ? 0.03 : 0.0);
    if (step != 0)
        ZoomAbout(TRect::FromQRect(client).Centre(), client, key == Qt::Key_Up ? 1 - step : 1 + step);
    // The key counts as handled even when no modifier was held or the zoom was refused.
    return true;
}

// The turn is worked out from the press point and applied to the rotation stored by
// BeginRotateDrag, not to the previous move's result. Rounding does not build up, and returning to
// the press point restores the starting rotation.
bool C3DCamera::RotateDragTo(const QPoint& point, const QPoint& press, const QRect& client)
{
    if (m_roll)
    {
        const QPoint c = TRect::FromQRect(client).Centre();
        // At the centre itself there is no direction to measure an angle from.
        if (point == c || press == c)
        {
            m_rotation = m_dragRotation;
            return false;
        }
        // With x passed first, atan2 measures from the downward direction. Dragging from right of
        // the centre to below it goes from 90 to 0 degrees, a turn of -90, which is clockwise on
        // screen.
        const double angle = std::atan2(point.x() - c.x(), point.y() - c.y()) - std::atan2(press.x() - c.x(), press.y() - c.y());
        m_rotation = m_dragRotation.Then(angle, {0, 0, 1});
        return true;
    }
    const double dx = point.x() - press.x();
    const double dy = press.y() - point.y();
    // Without movement the axis below would be divided by a zero length.
    if (dx == 0 && dy == 0)
    {
        m_rotation = m_dragRotation;
        return false;
    }
    const double length = std::sqrt(dx * dx + dy * dy);
    // The axis lies in the screen plane at right angles to the drag. A drag of 150 pixels to the
    // right gives -90 degrees about (0, -1, 0), the same as +90 about y and so the same sense as
    // the Right key.
    m_rotation = m_dragRotation.Then(-kPi * length / 300, {dy / length, -dx / length, 0});
    return true;
}

bool C3DCamera::CancelRotateDrag(bool finished)
{
    if (finished)
        return false;
    m_rotation = m_dragRotation;
    return true;
}

bool C3DCamera::RotateByKey(int key, bool ctrl, bool shift)
{
    // Ctrl wins when both modifiers are held.
    const double step = (ctrl ? 25.0 : (shift ? 1.0 : 5.0)) * kDegree;
    TPoint3d axis;
    double turn = step;
    switch (key)
    {
    case Qt::Key_PageUp: axis = {0, 0, 1}, turn = -step; break;
    case Qt::Key_PageDown: axis = {0, 0, 1}; break;
    case Qt::Key_Right: axis = {0, 1, 0}; break;
    case Qt::Key_Left: axis = {0, 1, 0}, turn = -step; break;
    case Qt::Key_Down: axis = {1, 0, 0}; break;
    case Qt::Key_Up: axis = {1, 0, 0}, turn = -step; break;
    default: return false;
    }
    m_rotation = m_rotation.Then(turn, axis);
    return true;
}

TPoint2d C3DCamera::PanShift(double dx, double dy, int width, int height, double xScale, double yScale) const
{
    // The scroll position shifts the frustum window by that part of box 0's half-width; the
    // window matrix (or, unfitted, the aspect scale) then magnifies the shift on screen.
    const double mx = m_fitted ? m_matrix[0] : xScale;
    const double my = m_fitted ? m_matrix[5] : yScale;
    if (width <= 0 || height <= 0 || !(mx > 0) || !(my > 0))
        return {0, 0};
    // The signs differ because pixel y runs downward. In an 800 pixel wide view at magnification
    // 2, moving the picture 80 pixels right changes the scroll by -0.1.
    return {-2 * dx / (width * mx), 2 * dy / (height * my)};
}

void C3DCamera::BuildProjection(double out[16], double xScale, double yScale, double scrollX, double scrollY) const
{
    std::copy(m_matrix, m_matrix + 16, out);
    if (!m_fitted)
        Mat4Scale(out, xScale, yScale, 1);
    // Every helper multiplies on the right, so a point meets these steps in reverse: scale, move
    // back, frustum, window matrix. When box 0 is symmetric about 0, the scroll shifts both edges
    // equally and keeps the width.
    Mat4Frustum(out, (1 - scrollX) * m_box0.x0, (1 + scrollX) * m_box0.x1, (1 - scrollY) * m_box0.y0,
                (1 + scrollY) * m_box0.y1, 4, 8);
    Mat4Translate(out, 0, 0, -6);
    // The longest side becomes 2, so a box centred on the target reaches at most about 1.73 from
    // it at any rotation. Placed at depth 6, it stays between the planes at 4 and 8.
    const double s = 2 / m_modelSize;
    Mat4Scale(out, s, s, s);
}

void C3DCamera::BuildModelView(double out[16]) const
{
    Identity(out);
    Mat4Rotate(out, m_rotation.angle / kDegree, m_rotation.axis.x, m_rotation.axis.y, m_rotation.axis.z);
    // Applied to points before the rotation, so the target lies at the origin when the turn
    // happens.
    Mat4Translate(out, -m_target.x, -m_target.y, -m_target.z);
}

// ---- Matrix helpers ----------------------------------------------------------------------------

void Mat4Multiply(const double a[16], const double b[16], double out[16])
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

TWindowBounds Mat4BoxWindowBounds(const double clip[16], const int viewport[4], const TPoint3d& lo, const TPoint3d& hi)
{
    TWindowBounds out;
    // Bit 2k: beyond -w on axis k; bit 2k+1: beyond +w. A plane every corner is beyond culls.
    unsigned all = 0x3F;
    bool behindEye = false;
    double nx0 = 1e300, ny0 = 1e300, nx1 = -1e300, ny1 = -1e300;
    for (int corner = 0; corner < 8; ++corner)
    {
        // The three low bits of the corner number choose lo or hi per axis: corner 5 is hi.x,
        // lo.y, hi.z.
        const double p[3] = {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        double v[4];
        for (int r = 0; r < 4; ++r)
            v[r] = clip[r] * p[0] + clip[4 + r] * p[1] + clip[8 + r] * p[2] + clip[12 + r];
        unsigned outside = 0;
        for (int k = 0; k < 3; ++k)
        {
            if (v[k] < -v[3])
                outside |= 1u << (2 * k);
            if (v[k] > v[3])
                outside |= 2u << (2 * k);
        }
        // A bit survives if all eight corners are beyond that same plane. Corners outside
        // different planes prove nothing, as the box may still cross the view between them.
        all &= outside;
        // Dividing by a w that is zero or negative would give a meaningless screen position, so
        // such a corner is left out of the extremes.
        if (v[3] <= 0)
        {
            behindEye = true;
            continue;
        }
        nx0 = std::min(nx0, v[0] / v[3]), nx1 = std::max(nx1, v[0] / v[3]);
        ny0 = std::min(ny0, v[1] / v[3]), ny1 = std::max(ny1, v[1] / v[3]);
    }
    // Tested before behindEye, so that a box lying wholly on the near side of the near plane is
    // culled and not reported as everywhere.
    if (all != 0)
        out.reach = TWindowBounds::kNowhere;
    else if (behindEye)
        out.reach = TWindowBounds::kEverywhere;
    else
    {
        out.reach = TWindowBounds::kWithin;
        // Maps -1..1 to pixels: 0.5 in a viewport starting at 0 and 800 wide gives 600.
        out.x0 = viewport[0] + (nx0 + 1) / 2 * viewport[2], out.x1 = viewport[0] + (nx1 + 1) / 2 * viewport[2];
        out.y0 = viewport[1] + (ny0 + 1) / 2 * viewport[3], out.y1 = viewport[1] + (ny1 + 1) / 2 * viewport[3];
    }
    return out;
}

void Mat4Rotate(double m[16], double degrees, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction, so the matrix is left unchanged.
    if (len == 0)
        return;
    x /= len, y /= len, z /= len;
    const double a = degrees * kDegree;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    // Each line of four numbers is a column. At 90 degrees about z the first column is (0, 1, 0),
    // so x turns into y.
    const double r[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                          t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                          t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                          0,                 0,                 0,                 1};
    ApplyOnRight(m, r);
}

void Mat4Translate(double m[16], double x, double y, double z)
{
    const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    ApplyOnRight(m, t);
}

void Mat4Scale(double m[16], double x, double y, double z)
{
    const double s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    ApplyOnRight(m, s);
}

void Mat4Frustum(double m[16], double l, double r, double b, double t, double n, double f)
{
    // Needs l and r, b and t, and n and f to differ. The -1 puts the negated eye z into w, which
    // makes distant things smaller after the division.
    const double fr[16] = {2 * n / (r - l),   0, 0, 0, 0, 2 * n / (t - b), 0, 0, (r + l) / (r - l), (t + b) / (t - b),
                           -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
    ApplyOnRight(m, fr);
}

TPoint3d Mat4Project(const TPoint3d& p, const double mv[16], const double pr[16], const int viewport[4])
{
    double eye[4], clip[4];
    const double in[4] = {p.x, p.y, p.z, 1};
    for (int r = 0; r < 4; ++r)
        eye[r] = mv[r] * in[0] + mv[4 + r] * in[1] + mv[8 + r] * in[2] + mv[12 + r] * in[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
    // A zero w is replaced by 1 to avoid dividing by zero.
    const double w = clip[3] != 0 ? clip[3] : 1;
    const double nx = clip[0] / w, ny = clip[1] / w, nz = clip[2] / w;
    // The y returned grows upward from viewport[1], and z is the depth, 0 at the near plane and 1
    // at the far one.
    return {viewport[0] + (nx + 1) / 2 * viewport[2], viewport[1] + (ny + 1) / 2 * viewport[3], (nz + 1) / 2};
}
