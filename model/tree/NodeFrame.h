// The placement of a node in its parent: a translation and an axis-aligned orientation (a signed
// permutation of the axes). Orientations never leave the axis grid, so boxes stay boxes in every
// frame and composing frames is exact.
#pragma once

#include "foundation/BoxGeometry.h"

#include <QtCore/QString>

#include <cstdint>

class CArchive;

// For parent axis i (0 x, 1 y, 2 z): axis[i] is the local axis that lies along it and sign[i] is
// +1 when the two point the same way, -1 when they are opposite.
struct AxisMap
{
    int32_t axis[3] = {0, 1, 2};
    int32_t sign[3] = {1, 1, 1};

    void SetIdentity() { *this = AxisMap(); }
    bool IsIdentity() const { return *this == AxisMap(); }
    // The axes form a permutation of 0, 1, 2 and every sign is +1 or -1. Operations take this for
    // granted; files and legacy readers check it.
    bool IsValid() const;

    // w[i] = sign[i] * v[axis[i]]: a local vector in parent axes (rotation only).
    TPoint3d MapToParent(const TPoint3d& v) const;
    // The inverse: v[axis[i]] = sign[i] * w[i].
    TPoint3d MapToLocal(const TPoint3d& w) const;

    friend bool operator==(const AxisMap&, const AxisMap&) = default;
};

// The right-handed rotation by n quarter turns about axis k, in the AxisMap form (k 0-2, n 0-3).
AxisMap QuarterTurnMap(int k, int n);
// 0, pi/2, pi, 3pi/2 for 0 to 3 turns.
double QuarterTurnAngle(int n);

// A local point p lies at the parent point translation + map.MapToParent(p). "A o B" below is the
// frame B placed inside the frame A: it maps B's local coordinates to A's parent coordinates.
struct NodeFrame
{
    TPoint3d translation; // the local origin in parent coordinates, metres
    AxisMap map;

    static NodeFrame Identity() { return {}; }
    void SetIdentity() { *this = NodeFrame(); }
    bool IsIdentity() const { return *this == NodeFrame(); }

    // The parent axis along which local axis k lies (the i with map.axis[i] == k); -1 for none.
    int GetLocalAxis(int k) const;

    TPoint3d LocalToParent(const TPoint3d& p) const { return translation + map.MapToParent(p); }
    TPoint3d ParentToLocal(const TPoint3d& q) const { return map.MapToLocal(q - translation); }
    // Moves the frame by a vector given in its own axes.
    void TranslateLocal(const TPoint3d& v) { translation = translation + map.MapToParent(v); }

    // this := P o this (walking up the tree).
    void PreMultiply(const NodeFrame& P);
    // this := this o C.
    void Multiply(const NodeFrame& C);
    // this := A o B; either argument may be this frame.
    void SetProduct(const NodeFrame& A, const NodeFrame& B);
    // this := this^-1.
    void Invert();
    // this := F^-1 o this o F: a frame given in F's parent re-expressed inside F.
    void Conjugate(const NodeFrame& F);

    // this := this o R(k, n): the node turns about its own local axis k through its local origin.
    // k outside 0-2 changes nothing; n counts modulo 4.
    void RotateQuarterTurns(int k, int n);
    void RotateYThenZ();         // (1, 1), then (2, 1)
    void RotateYBackThenXBack(); // (1, 3), then (0, 3)

    // Signed axis numbers (+-1 x, +-2 y, +-3 z) for parent axes 0, 1, 2, as legacy files keep
    // them: axis := |value| truncated, minus 1; sign := the sign of the value (0 for 0). The
    // translation is kept. Values outside +-1..3 leave a map that IsValid refuses.
    void SetAxesFromSigned(double a, double b, double c);

    // Column-major 4 x 4 for the graphics library; column 3 is the translation (zero when
    // noTranslation is set) with 1 in row 3.
    void GetMatrix(double m[16], bool noTranslation) const;
    // Row-major 3 x 3 rotation.
    void GetRotationMatrix3(double m[9]) const;
    // Quarter-turn counts (0-3) about x, y and z: the map is the rotation about x by rx, then
    // about y by ry, then about z by rz (all about the parent's axes).
    void GetQuarterTurns(int& rx, int& ry, int& rz) const;

    friend bool operator==(const NodeFrame&, const NodeFrame&) = default;
};

// Two characters naming the parent axis along which local axis k lies: its sign, then its
// letter from "XYZ" (upper) or "xyz". Empty when k names no axis of the map.
QString FormatViewAxis(const NodeFrame& frame, int k, bool upper);

// 26 bytes: the translation as three doubles, then one word packing the map (bits 8-9 axis0,
// 10 sign0 negative; 4-5 axis1, 6 sign1; 0-1 axis2, 2 sign2; the rest zero).
// A map that is not a signed permutation is refused with the generic archive cause, both when
// writing (the file could never be read again) and when reading.
void ReadNodeFrame(CArchive& ar, NodeFrame& frame);
void WriteNodeFrame(CArchive& ar, const NodeFrame& frame);
