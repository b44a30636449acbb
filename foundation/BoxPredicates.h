// Tests between axis-aligned boxes with explicit absolute tolerances. Each answers axis by axis
// and stops at the first failing comparison. Boxes are taken as ordered (min <= max).
#pragma once

#include "foundation/BoxGeometry.h"

// b.min + t <= a.max and a.min <= b.max - t along axis: an overlap of at least t.
bool AxisOverlapAtLeast(const TBox3d& a, const TBox3d& b, double t, int axis);
// a.max > b.min - t and a.min < b.max + t along axis: an overlap, or a gap below t.
bool AxisNearOrOverlap(const TBox3d& a, const TBox3d& b, double t, int axis);
// Per axis: an overlap of at least t when either box is exactly flat along one of the two other
// axes (a plate must really lie on its neighbour), otherwise overlap or a gap below t.
bool BoxesOverlap(const TBox3d& a, const TBox3d& b, double t);
// On every axis the gap between the boxes is at most t.
bool BoxesWithinDistance(const TBox3d& a, const TBox3d& b, double t);
// On every axis the common extent is more than t.
bool BoxesOverlapMoreThan(const TBox3d& a, const TBox3d& b, double t);
// On every axis b.min + t <= a.max and a.min <= b.max - t.
bool BoxesOverlapInside(const TBox3d& a, const TBox3d& b, double t);
// Closed intersection, no tolerance.
bool BoxesIntersect(const TBox3d& a, const TBox3d& b);
// Closed intersection of a with b grown by t.
bool BoxesIntersectWithin(const TBox3d& a, const TBox3d& b, double t);
// On some axis b.min - t > a.max or a.min > b.max + t.
bool BoxesSeparated(const TBox3d& a, const TBox3d& b, double t);
// Two boxes flat in the same plane (within t) that overlap by at least t within it; otherwise
// boxes that overlap by at least t on every axis.
bool BoxesTouchOnFace(const TBox3d& a, const TBox3d& b, double t);
// b lies strictly inside a shrunk by t on every side.
bool BoxInsideWithMargin(const TBox3d& a, const TBox3d& b, double t);
// p lies strictly inside a shrunk by t.
bool PointInsideWithMargin(const TBox3d& a, const TPoint3d& p, double t);
// b lies strictly inside a grown by t.
bool BoxWithinBox(const TBox3d& a, const TBox3d& b, double t);
// b lies inside a grown by t, boundary included.
bool BoxWithinBoxClosed(const TBox3d& a, const TBox3d& b, double t);
// Every face of a lies strictly more than t inside b (more than t from both faces of b on its
// axis); with either set, also when b lies so inside a.
bool BoxInteriorInside(const TBox3d& a, const TBox3d& b, double t, bool either);
// The boxes are apart by more than t on some axis, or no face plane of a lies within t of a
// face plane of b on the same axis.
bool BoxesWithoutCommonPlane(const TBox3d& a, const TBox3d& b, double t);
