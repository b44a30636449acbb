/*
 * Turns a nonzero extrusion direction into three perpendicular unit axes and applies them to
 * vectors. MakeFrameFromNormal normalises the direction to Z, derives X from a world axis and
 * takes Y as Z × X, which keeps the frame right-handed. FrameRotateVector then adds up the axes,
 * weighted by the vector's components.
 */
#include "foundation/DirectionFrame.h"

#include <cmath>

namespace {

TPoint3d Normalized(const TPoint3d& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0)
        return {v.x / length, v.y / length, v.z / length};
    return v;
}

void SetColumn(TDirectionFrame& frame, int column, const TPoint3d& v)
{
    frame.m[0][column] = v.x;
    frame.m[1][column] = v.y;
    frame.m[2][column] = v.z;
}

} // namespace

void MakeFrameFromNormal(TDirectionFrame& frame, const TPoint3d* direction, double elevation)
{
    TPoint3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    if (direction) {
        z = Normalized(*direction);
        // Near the world Z axis take world Y × Z, else world Z × Z.
        constexpr double kArbitraryBound = 1.0 / 64.0;
        // The direction (0, 0, -1) lands here: X becomes (-1, 0, 0) and Y (0, 1, 0).
        if (std::fabs(z.x) < kArbitraryBound && std::fabs(z.y) < kArbitraryBound)
            x = Normalized({z.z, 0, -z.x});
        else
            x = Normalized({-z.y, z.x, 0});
        y = Normalized(CrossProduct(z, x));
    }
    SetColumn(frame, 0, x);
    SetColumn(frame, 1, y);
    SetColumn(frame, 2, z);
    SetColumn(frame, 3, {0, 0, elevation});
}

TPoint3d FrameRotateVector(const TDirectionFrame& frame, const TPoint3d& v)
{
    const TPoint3d x = frame.Axis(0), y = frame.Axis(1), z = frame.Axis(2);
    return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
            x.z * v.x + y.z * v.y + z.z * v.z};
}
