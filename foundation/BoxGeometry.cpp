/*
 * Does the arithmetic behind the point, rectangle, box and matrix records, from clamping to ray
 * tests. Boxes grow from an empty state of reversed extremes: Include relies on it, and
 * IntersectWith restores it when nothing is left. ComposeRotations and ClampPoint3d build on the
 * smaller vector and clamping helpers. There is no state outside the objects passed in, and
 * failure shows only in return values or non-finite numbers.
 */
#include "foundation/BoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double ClampValue(double p, double lo, double hi)
{
    // The lower bound is tested first, so reversed bounds still give a defined result, unlike
    // std::clamp: with lo 5 and hi 3, 4 gives 5 and 6 gives 3.
    return p < lo ? lo : std::min(p, hi);
}

} // namespace

TPoint2d TPoint2d::Clamp(const TPoint2d& p, const TPoint2d& lo, const TPoint2d& hi)
{
    return {ClampValue(p.x, lo.x, hi.x), ClampValue(p.y, lo.y, hi.y)};
}

TPoint2d Midpoint2d(const TPoint2d& a, const TPoint2d& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void TRect2d::CenterAt(const TPoint2d& p)
{
    // The size is taken before the corners move, because x1 and y1 are rebuilt from the new x0 and
    // y0. Centring 2..6 at 10 gives 8..12.
    const double width = x1 - x0, height = y1 - y0;
    x0 = p.x - width / 2;
    y0 = p.y - height / 2;
    x1 = x0 + width;
    y1 = y0 + height;
}

void TRect2d::Normalize()
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
}

bool TPoint3d::EqualsWithin(const TPoint3d& q, double t) const
{
    return std::fabs(x - q.x) <= t && std::fabs(y - q.y) <= t && std::fabs(z - q.z) <= t;
}

bool TPoint3d::IsSmall(double t) const
{
    return std::fabs(x) <= t && std::fabs(y) <= t && std::fabs(z) <= t;
}

double TPoint3d::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

double TPoint3d::Normalize()
{
    const double length = Length();
    x /= length;
    y /= length;
    z /= length;
    return length;
}

int TPoint3d::DominantAxis() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax >= ay)
        return ax >= az ? 0 : 2;
    // Only y and z are left here, since |y| beat |x|. For (2, -5, 5) the tie between y and z gives
    // 1.
    return ay >= az ? 1 : 2;
}

int TPoint3d::MinorAxis() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax <= ay)
        return ax <= az ? 0 : 2;
    return ay <= az ? 1 : 2;
}

TPoint3d CrossProduct(const TPoint3d& a, const TPoint3d& b)
{
    // Right-handed: x cross y gives z. Swapping the arguments flips the sign, so ComposeRotations
    // depends on their order.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double DotProduct(const TPoint3d& a, const TPoint3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TPoint3d ClampPoint3d(const TPoint3d& p, const TPoint3d& lo, const TPoint3d& hi)
{
    return {ClampValue(p.x, lo.x, hi.x), ClampValue(p.y, lo.y, hi.y), ClampValue(p.z, lo.z, hi.z)};
}

TBox3d TBox3d::FromPoints(const TPoint3d& a, const TPoint3d& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z),
            std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

void TBox3d::SetInfinite()
{
    // The limits are finite, so GetCenter still gives the origin, but a size overflows to
    // infinity.
    xmin = ymin = zmin = -DBL_MAX;
    xmax = ymax = zmax = DBL_MAX;
}

void TBox3d::SetZero()
{
    // This is a point at the origin, not an empty box: including something afterwards keeps the
    // origin in the result.
    xmin = ymin = zmin = xmax = ymax = zmax = 0;
}

bool TBox3d::IsEmpty() const
{
    // Only the exact empty state counts. A box inverted by a negative Inflate is invalid, yet not
    // empty.
    return xmin == DBL_MAX && ymin == DBL_MAX && zmin == DBL_MAX && xmax == -DBL_MAX && ymax == -DBL_MAX &&
           zmax == -DBL_MAX;
}

TPoint3d TBox3d::GetCenter() const
{
    return {(xmin + xmax) / 2, (ymin + ymax) / 2, (zmin + zmax) / 2};
}

bool TBox3d::Include(const TBox3d& b)
{
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        // The two sides are tested independently, because the first thing put into an empty box
        // must set both: including 3 changes the minimum from DBL_MAX and the maximum from
        // -DBL_MAX. An empty b changes nothing.
        if (b.Min(axis) < Min(axis)) {
            Min(axis) = b.Min(axis);
            changed = true;
        }
        if (b.Max(axis) > Max(axis)) {
            Max(axis) = b.Max(axis);
            changed = true;
        }
    }
    return changed;
}

bool TBox3d::IncludePoint(const TPoint3d& p)
{
    return Include({p.x, p.y, p.z, p.x, p.y, p.z});
}

void TBox3d::Inflate(double t)
{
    InflateBy({t, t, t});
}

void TBox3d::InflateBy(const TPoint3d& v)
{
    xmin -= v.x;
    ymin -= v.y;
    zmin -= v.z;
    xmax += v.x;
    ymax += v.y;
    zmax += v.z;
}

bool TBox3d::IntersectWith(const TBox3d& b)
{
    // All axes are checked before any is narrowed. Touching counts as overlap, so 0..2 with 2..5
    // leaves the flat but valid 2..2.
    for (int axis = 0; axis < 3; ++axis) {
        if (!(Min(axis) <= b.Max(axis) && b.Min(axis) <= Max(axis))) {
            SetEmpty();
            return false;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        Min(axis) = std::max(Min(axis), b.Min(axis));
        Max(axis) = std::min(Max(axis), b.Max(axis));
    }
    return true;
}

double TMatrix3::Invert()
{
    const double* a = m;
    // Cofactors of the first row give the determinant.
    const double c00 = a[4] * a[8] - a[5] * a[7];
    const double c01 = a[5] * a[6] - a[3] * a[8];
    const double c02 = a[3] * a[7] - a[4] * a[6];
    const double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (det == 0)
        return 0;
    // The transposed cofactors are completed before m is written, because a points at m itself.
    // For the diagonal 2, 4, 5 the determinant is 40 and the first entry becomes 20 / 40 = 0.5.
    const double adj[9] = {
        c00, a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
        c01, a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
        c02, a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3],
    };
    for (int i = 0; i < 9; ++i)
        m[i] = adj[i] / det;
    return det;
}

void ComposeRotations(double a, const TPoint3d& axisA, double b, const TPoint3d& axisB, double& angleOut,
                      TPoint3d& axisOut)
{
    const double sa = std::sin(a / 2);
    const double sb = std::sin(b / 2);
    // A sine near 0 means a whole number of turns, which rotates nothing, so the other rotation is
    // passed on with its angle as given.
    if (std::fabs(sa) < 1e-15) {
        angleOut = b;
        axisOut = axisB;
        return;
    }
    if (std::fabs(sb) < 1e-15) {
        angleOut = a;
        axisOut = axisA;
        return;
    }
    const double wa = std::cos(a / 2), wb = std::cos(b / 2);
    const TPoint3d va = axisA * sa, vb = axisB * sb;
    // q = qB * qA: rotating by qA first, then by qB.
    const double w = wb * wa - DotProduct(vb, va);
    TPoint3d v = va * wb + vb * wa + CrossProduct(vb, va);
    // This length is the sine of half the resulting angle and w its cosine, so atan2 gives an
    // angle from 0 to 2 pi. Two quarter turns about z give w = 0 and length 1, hence pi.
    const double length = v.Length();
    if (length > 1e-15) {
        angleOut = 2 * std::atan2(length, w);
        axisOut = v * (1 / length);
    } else {
        // The rotations cancel and no axis is defined; axisA keeps the output a usable direction.
        angleOut = 0;
        axisOut = axisA;
    }
}

bool RayHitsBox(const TPoint3d& p, const TPoint3d& v, const TBox3d& box, bool originCounts)
{
    const bool inside = box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax &&
                        box.zmin <= p.z && p.z <= box.zmax;
    // From outside, a ray that passes through enters by one face and leaves by another; from
    // inside it only leaves.
    const int needed = originCounts || inside ? 1 : 2;
    int hits = 0;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const double plane = face % 2 == 0 ? box.Min(axis) : box.Max(axis);
        // Skips faces parallel to the ray, which would divide by zero, and planes the origin lies
        // on. A ray leaving outward from a face therefore scores no hit and gives false.
        if (v[axis] == 0 || p[axis] == plane)
            continue;
        const double tau = (plane - p[axis]) / v[axis];
        if (tau < 0)
            continue;
        const TPoint3d hit = p + v * tau;
        // The face's own axis is not checked, since rounding in hit could put it just off the
        // plane. A hit on a shared edge counts for both faces.
        bool onFace = true;
        for (int other = 0; other < 3 && onFace; ++other)
            if (other != axis)
                onFace = box.Min(other) <= hit[other] && hit[other] <= box.Max(other);
        if (onFace && ++hits >= needed)
            return true;
    }
    return false;
}

double RoundToSignificant(double x, int n)
{
    // The logarithm of 0 is minus infinity, so 0 must leave early.
    if (x == 0)
        return 0;
    // s is the weight of the last kept digit: 1234.5 with n = 2 gives s = 100 and the result 1200.
    // Halves go towards plus infinity, so with n = 1, 250 becomes 300 but -250 becomes -200.
    const double s = std::pow(10.0, std::floor(std::log10(std::fabs(x))) + 1 - n);
    return std::floor(x / s + 0.5) * s;
}
