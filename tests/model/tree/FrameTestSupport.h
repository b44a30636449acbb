// Frames for model tests, written as a translation and the six members of the axis map.
#pragma once

#include "model/tree/NodeFrame.h"

inline AxisMap MakeMap(int a0, int s0, int a1, int s1, int a2, int s2)
{
    AxisMap m;
    m.axis[0] = a0;
    m.sign[0] = s0;
    m.axis[1] = a1;
    m.sign[1] = s1;
    m.axis[2] = a2;
    m.sign[2] = s2;
    return m;
}

inline NodeFrame MakeFrame(double x, double y, double z, const AxisMap& map)
{
    NodeFrame f;
    f.translation = {x, y, z};
    f.map = map;
    return f;
}

inline NodeFrame MakeFrame(double x, double y, double z, int a0, int s0, int a1, int s1, int a2, int s2)
{
    return MakeFrame(x, y, z, MakeMap(a0, s0, a1, s1, a2, s2));
}
