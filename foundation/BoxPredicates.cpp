/*
 * Compares boxes as three independent intervals: most tests need every axis to pass, while
 * BoxesSeparated needs just one axis with a gap. The variants differ in whether the limit itself
 * passes and in which argument is the inner box, so they are not interchangeable. TBoxSet passes
 * BoxesOverlap and BoxesTouchOnFace as callbacks, trying them on whole bounds before single nodes.
 * Nothing is stored or modified.
 */
#include "foundation/BoxPredicates.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsFlat(const TBox3d& box, int axis)
{
    // Exact comparison without tolerance: a box 1e-9 thick is not flat.
    return box.Min(axis) == box.Max(axis);
}

// Both boxes within t of one plane across `axis`, overlapping by at least t on the other two.
bool FlatInSamePlaneAndOverlapping(const TBox3d& a, const TBox3d& b, double t, int axis)
{
    // Checks only the overlap within the plane; the caller has already established that the boxes
    // share it.
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    const int first = std::min(o1, o2), second = std::max(o1, o2);
    return b.Min(first) + t <= a.Max(first) && b.Min(second) + t <= a.Max(second) &&
           a.Min(first) <= b.Max(first) - t && a.Min(second) <= b.Max(second) - t;
}

bool StrictlyInsideByMore(double plane, const TBox3d& box, double t, int axis)
{
    // For a box 0..10 and t = 1, planes at 1 and 9 fail and 1.5 passes.
    return plane - box.Min(axis) > t && box.Max(axis) - plane > t;
}

bool FacesInside(const TBox3d& a, const TBox3d& b, double t)
{
    // Here a is the inner box, the reverse of BoxInsideWithMargin.
    for (int axis = 0; axis < 3; ++axis)
        if (!StrictlyInsideByMore(a.Min(axis), b, t, axis) || !StrictlyInsideByMore(a.Max(axis), b, t, axis))
            return false;
    return true;
}

} // namespace

bool AxisOverlapAtLeast(const TBox3d& a, const TBox3d& b, double t, int axis)
{
    // Compares opposite faces, not the common extent: a flat box at 5 passes against 0..10 with t
    // = 1, since 1 <= 5 and 5 <= 9. BoxesOverlapMoreThan rejects that pair.
    return b.Min(axis) + t <= a.Max(axis) && a.Min(axis) <= b.Max(axis) - t;
}

bool AxisNearOrOverlap(const TBox3d& a, const TBox3d& b, double t, int axis)
{
    // A gap of exactly t fails here, though BoxesWithinDistance accepts it. With t = 0, touching
    // is not enough.
    return a.Max(axis) > b.Min(axis) - t && a.Min(axis) < b.Max(axis) + t;
}

bool BoxesOverlap(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis) {
        const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
        // The axis itself is left out: a plate flat in z needs real overlap in x and y, but along
        // z it may lie a small gap away.
        const bool flatAcross = IsFlat(a, o1) || IsFlat(a, o2) || IsFlat(b, o1) || IsFlat(b, o2);
        if (flatAcross ? !AxisOverlapAtLeast(a, b, t, axis) : !AxisNearOrOverlap(a, b, t, axis))
            return false;
    }
    return true;
}

bool BoxesWithinDistance(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (b.Min(axis) - a.Max(axis) > t || a.Min(axis) - b.Max(axis) > t)
            return false;
    return true;
}

bool BoxesOverlapMoreThan(const TBox3d& a, const TBox3d& b, double t)
{
    // A negative common extent is a gap. With t = 0, boxes that merely touch fail.
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::min(a.Max(axis), b.Max(axis)) - std::max(a.Min(axis), b.Min(axis)) > t))
            return false;
    return true;
}

bool BoxesOverlapInside(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!AxisOverlapAtLeast(a, b, t, axis))
            return false;
    return true;
}

bool BoxesIntersect(const TBox3d& a, const TBox3d& b)
{
    // Uses the same comparisons as TBox3d::IntersectWith, so it predicts that result without
    // changing a box.
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) <= b.Max(axis) && b.Min(axis) <= a.Max(axis)))
            return false;
    return true;
}

bool BoxesIntersectWithin(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) <= b.Max(axis) + t && b.Min(axis) - t <= a.Max(axis)))
            return false;
    return true;
}

bool BoxesSeparated(const TBox3d& a, const TBox3d& b, double t)
{
    // One axis with a gap above t settles it; a gap of exactly t does not separate.
    for (int axis = 0; axis < 3; ++axis)
        if (b.Min(axis) - t > a.Max(axis) || a.Min(axis) > b.Max(axis) + t)
            return true;
    return false;
}

bool BoxesTouchOnFace(const TBox3d& a, const TBox3d& b, double t)
{
    // Both distances can be within t only if both boxes are thin, their thicknesses adding up to
    // at most 2t. Thick neighbours such as 0..1 and 1..2 fall through to the final test, which
    // fails for a positive t. The first matching axis decides alone.
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(b.Max(axis) - a.Min(axis)) <= t && std::fabs(b.Min(axis) - a.Max(axis)) <= t)
            return FlatInSamePlaneAndOverlapping(a, b, t, axis);
    return BoxesOverlapInside(a, b, t);
}

bool BoxInsideWithMargin(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) + t < b.Min(axis) && b.Max(axis) < a.Max(axis) - t))
            return false;
    return true;
}

bool PointInsideWithMargin(const TBox3d& a, const TPoint3d& p, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) + t < p[axis] && p[axis] < a.Max(axis) - t))
            return false;
    return true;
}

bool BoxWithinBox(const TBox3d& a, const TBox3d& b, double t)
{
    // Strict, so with t = 0 a box is not within itself; BoxWithinBoxClosed accepts that case.
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) - t < b.Min(axis) && b.Max(axis) < a.Max(axis) + t))
            return false;
    return true;
}

bool BoxWithinBoxClosed(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.Min(axis) - t <= b.Min(axis) && b.Max(axis) <= a.Max(axis) + t))
            return false;
    return true;
}

bool BoxInteriorInside(const TBox3d& a, const TBox3d& b, double t, bool either)
{
    return FacesInside(a, b, t) || (either && FacesInside(b, a, t));
}

bool BoxesWithoutCommonPlane(const TBox3d& a, const TBox3d& b, double t)
{
    // Must come first: boxes far apart in x may stand on the same floor plane, and that must not
    // count as a common plane.
    if (BoxesSeparated(a, b, t))
        return true;
    // Planes are compared as unbounded, whether or not the faces overlap. For 0..10 and 2..8 on
    // every axis the distances are 2 and 8, so t = 0.1 gives true.
    for (int axis = 0; axis < 3; ++axis)
        for (double pa : {a.Min(axis), a.Max(axis)})
            for (double pb : {b.Min(axis), b.Max(axis)})
                if (std::fabs(pa - pb) <= t)
                    return false;
    return true;
}
