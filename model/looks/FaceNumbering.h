// The numbering of the six faces of box-like objects: axis * 2 + side (axis 0 = X, 1 = Y, 2 = Z;
// side 0 at the minimum coordinate, 1 at the maximum). Looks, surface values and enclosure sides use it.
#pragma once

inline constexpr int kBoxFaceCount = 6;

constexpr bool IsValidFace(int axis, int side)
{
    return axis >= 0 && axis < 3 && side >= 0 && side < 2;
}
constexpr int GetFaceIndex(int axis, int side)
{
    return axis * 2 + side;
}
constexpr int GetFaceAxis(int face)
{
    return face / 2;
}
constexpr int GetFaceSide(int face)
{
    return face % 2;
}
