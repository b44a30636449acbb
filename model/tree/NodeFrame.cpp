/*
 * Does the arithmetic of axis-aligned node placements: composing, inverting and turning them,
 * converting them to matrices and turn counts, and storing them. An orientation is an integer axis
 * and sign per parent axis, so composing two is a matter of lookups and sign products without
 * rounding. The frame operations build on ComposeMaps and MapToParent and take a valid map for
 * granted; WriteNodeFrame and ReadNodeFrame refuse an invalid one.
 */
#include "model/tree/NodeFrame.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <numbers>

namespace {

// The signed axis triples of the right-handed quarter turns, by local axis and turn count.
struct AxisPair
{
    int32_t axis;
    int32_t sign;
};
// Indexed by turning axis, turn count and parent axis. Entry [2][1] reads x = -y, y = +x, z = +z,
// so a quarter turn about z takes (1, 0, 0) to (0, 1, 0).
constexpr AxisPair kQuarterTurns[3][4][3] = {
    {{{0, 1}, {1, 1}, {2, 1}}, {{0, 1}, {2, -1}, {1, 1}}, {{0, 1}, {1, -1}, {2, -1}}, {{0, 1}, {2, 1}, {1, -1}}},
    {{{0, 1}, {1, 1}, {2, 1}}, {{2, 1}, {1, 1}, {0, -1}}, {{0, -1}, {1, 1}, {2, -1}}, {{2, -1}, {1, 1}, {0, 1}}},
    {{{0, 1}, {1, 1}, {2, 1}}, {{1, -1}, {0, 1}, {2, 1}}, {{0, -1}, {1, -1}, {2, 1}}, {{1, 1}, {0, -1}, {2, 1}}},
};

// this o C on the maps alone.
AxisMap ComposeMaps(const AxisMap& outer, const AxisMap& inner)
{
    AxisMap result;
    // Parent axis i looks up the outer map to find the axis between the two frames, then the inner
    // map at that axis; the signs met along the way multiply.
    for (int i = 0; i < 3; ++i) {
        result.axis[i] = inner.axis[outer.axis[i]];
        result.sign[i] = outer.sign[i] * inner.sign[outer.axis[i]];
    }
    return result;
}

constexpr uint16_t kSignBit = 0x4;

uint16_t PackPair(int32_t axis, int32_t sign)
{
    return static_cast<uint16_t>((axis & 0x3) | (sign < 0 ? kSignBit : 0));
}

} // namespace

bool AxisMap::IsValid() const
{
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        // The range test must come before seen is indexed. Mirrors pass too, as the signs are not
        // checked against the order of the axes.
        if (axis[i] < 0 || axis[i] > 2 || seen[axis[i]] || (sign[i] != 1 && sign[i] != -1))
            return false;
        seen[axis[i]] = true;
    }
    return true;
}

TPoint3d AxisMap::MapToParent(const TPoint3d& v) const
{
    return {sign[0] * v[axis[0]], sign[1] * v[axis[1]], sign[2] * v[axis[2]]};
}

TPoint3d AxisMap::MapToLocal(const TPoint3d& w) const
{
    TPoint3d v;
    for (int i = 0; i < 3; ++i)
        v[axis[i]] = sign[i] * w[i];
    return v;
}

AxisMap QuarterTurnMap(int k, int n)
{
    AxisMap map;
    if (k < 0 || k > 2)
        return map;
    const AxisPair* row = kQuarterTurns[k][n & 3];
    for (int i = 0; i < 3; ++i) {
        map.axis[i] = row[i].axis;
        map.sign[i] = row[i].sign;
    }
    return map;
}

double QuarterTurnAngle(int n)
{
    return (n & 3) * (std::numbers::pi / 2);
}

int NodeFrame::GetLocalAxis(int k) const
{
    for (int i = 0; i < 3; ++i)
        if (map.axis[i] == k)
            return i;
    return -1;
}

void NodeFrame::PreMultiply(const NodeFrame& P)
{
    translation = P.translation + P.map.MapToParent(translation);
    map = ComposeMaps(P.map, map);
}

void NodeFrame::Multiply(const NodeFrame& C)
{
    // Uses the map from before the product, so it must run before map is updated. A frame at (10,
    // 0, 0) with a quarter turn about z, multiplied by a shift of (1, 0, 0), moves to (10, 1, 0).
    translation = translation + map.MapToParent(C.translation);
    map = ComposeMaps(map, C.map);
}

void NodeFrame::SetProduct(const NodeFrame& A, const NodeFrame& B)
{
    // Worked out in a copy, because B may be this frame and would be overwritten by assigning A
    // first.
    NodeFrame product = A;
    product.Multiply(B);
    *this = product;
}

void NodeFrame::Invert()
{
    AxisMap inverse;
    for (int i = 0; i < 3; ++i) {
        inverse.axis[map.axis[i]] = i;
        inverse.sign[map.axis[i]] = map.sign[i];
    }
    map = inverse;
    // Needs the inverted map already in place: solving q = t + M p for p gives M^-1 q - M^-1 t.
    translation = map.MapToParent(translation * -1.0);
}

void NodeFrame::Conjugate(const NodeFrame& F)
{
    NodeFrame result = F;
    result.Invert();
    result.Multiply(*this);
    result.Multiply(F);
    *this = result;
}

void NodeFrame::RotateQuarterTurns(int k, int n)
{
    if (k < 0 || k > 2)
        return;
    map = ComposeMaps(map, QuarterTurnMap(k, n));
}

void NodeFrame::RotateYThenZ()
{
    RotateQuarterTurns(1, 1);
    RotateQuarterTurns(2, 1);
}

void NodeFrame::RotateYBackThenXBack()
{
    RotateQuarterTurns(1, 3);
    RotateQuarterTurns(0, 3);
}

void NodeFrame::SetAxesFromSigned(double a, double b, double c)
{
    const double values[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const double v = values[i];
        // For example -2.7 gives axis 1 with sign -1, while 0 gives axis -1 with sign 0, which
        // IsValid refuses.
        const double whole = std::trunc(std::fabs(v));
        // A value beyond the int range (or NaN) names no axis at all.
        map.axis[i] = whole < 2147483647.0 ? static_cast<int32_t>(whole) - 1 : -1;
        map.sign[i] = v < 0 ? -1 : (v > 0 ? 1 : 0);
    }
}

void NodeFrame::GetMatrix(double m[16], bool noTranslation) const
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0;
    for (int i = 0; i < 3; ++i)
        m[map.axis[i] * 4 + i] = map.sign[i];
    if (!noTranslation) {
        m[12] = translation.x;
        m[13] = translation.y;
        m[14] = translation.z;
    }
    m[15] = 1.0;
}

void NodeFrame::GetRotationMatrix3(double m[9]) const
{
    for (int i = 0; i < 9; ++i)
        m[i] = 0.0;
    for (int i = 0; i < 3; ++i)
        m[i * 3 + map.axis[i]] = map.sign[i];
}

void NodeFrame::GetQuarterTurns(int& rx, int& ry, int& rz) const
{
    const int a0 = map.axis[0], a1 = map.axis[1], a2 = map.axis[2];
    const int s0 = map.sign[0], s1 = map.sign[1], s2 = map.sign[2];
    // With local x lying along parent z, turns about x and z act about the same line, so rz is
    // fixed at 0 and rx carries the whole angle.
    if (a2 == 0) {
        rz = 0;
        ry = s2 == -1 ? 1 : 3;
        if (a1 == 1)
            rx = s1 == 1 ? 0 : 2;
        else
            rx = (a1 == 2 && s1 == -1) ? 1 : 3;
        return;
    }
    ry = 0;
    if (a2 == 2)
        rx = s2 == 1 ? 0 : 2;
    else
        rx = (a2 == 1 && s2 == 1) ? 1 : 3;
    if (a0 == 0)
        rz = s0 == 1 ? 0 : 2;
    else
        rz = (a1 == 0 && s1 == 1) ? 1 : 3;
    // Half turns about x and z together equal one half turn about y, since diag(1, -1, -1) times
    // diag(-1, -1, 1) is diag(-1, 1, -1); the single turn is reported.
    if (rx == 2 && rz == 2) {
        rx = 0;
        ry = 2;
        rz = 0;
    }
}

QString FormatViewAxis(const NodeFrame& frame, int k, bool upper)
{
    const int i = frame.GetLocalAxis(k);
    if (i < 0)
        return {};
    const char* letters = upper ? "XYZ" : "xyz";
    QString text;
    text += QLatin1Char(frame.map.sign[i] < 0 ? '-' : '+');
    text += QLatin1Char(letters[i]);
    return text;
}

void WriteNodeFrame(CArchive& ar, const NodeFrame& frame)
{
    if (!frame.map.IsValid())
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a node's orientation is not a quarter-turn rotation or mirror"));
    const AxisMap& m = frame.map;
    // Each axis gets its own hex digit: the identity packs to 0x012, and a quarter turn about z to
    // 0x502, where 5 is axis 1 with the sign bit.
    const uint16_t word = static_cast<uint16_t>((PackPair(m.axis[0], m.sign[0]) << 8) |
                                                (PackPair(m.axis[1], m.sign[1]) << 4) |
                                                PackPair(m.axis[2], m.sign[2]));
    ar << frame.translation.x << frame.translation.y << frame.translation.z << word;
}

void ReadNodeFrame(CArchive& ar, NodeFrame& frame)
{
    TPoint3d translation;
    uint16_t word = 0;
    ar.ReadValues(translation.x, translation.y, translation.z, word);
    // Each axis takes two bits and its sign one, so the signs are +1 or -1 already and the map is
    // valid exactly when the three axes (0 to 3 each) cover 0, 1 and 2. Decoded into values of its
    // own and only then stored, so a refused frame stays as it was.
    const int32_t axis0 = (word >> 8) & 0x3, axis1 = (word >> 4) & 0x3, axis2 = word & 0x3;
    // Each axis sets one bit, so only three different axes from 0 to 2 give 7. Axes 0, 0, 2 give
    // 5, and an axis of 3 sets bit 3; both are refused.
    if (((1u << axis0) | (1u << axis1) | (1u << axis2)) != 0x7u)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("damaged node orientation 0x%1").arg(word, 4, 16, QLatin1Char('0')));
    const auto sign = [word](int shift) { return ((word >> shift) & kSignBit) ? -1 : 1; };
    frame.translation = translation;
    frame.map.axis[0] = axis0;
    frame.map.axis[1] = axis1;
    frame.map.axis[2] = axis2;
    frame.map.sign[0] = sign(8);
    frame.map.sign[1] = sign(4);
    frame.map.sign[2] = sign(0);
}
