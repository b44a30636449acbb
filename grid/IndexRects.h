// Rectangles of grid indices on a plane normal to an axis, given on the in-plane axes (n + 1) mod 3
// and then (n + 2) mod 3, and the cut that the boundary plates and the radiation surfaces share.
#pragma once

#include <cstdint>

struct TIndexRect
{
    int32_t lo1 = 0, hi1 = 0; // first in-plane axis
    int32_t lo2 = 0, hi2 = 0; // second in-plane axis

    friend bool operator==(const TIndexRect&, const TIndexRect&) = default;
};

// Each low below the other's high on both axes.
inline bool OverlapsStrictly(const TIndexRect& r, const TIndexRect& s)
{
    return r.lo1 < s.hi1 && s.lo1 < r.hi1 && r.lo2 < s.hi2 && s.lo2 < r.hi2;
}

// The parts of r outside s, which it overlaps: the bands below and above s on the first axis over
// r's whole second range, then those below and above s on the second axis within the common first
// range. Bands end and start at s's bounds; empty ones are not made. Answers how many (0-4).
int CutOutside(const TIndexRect& r, const TIndexRect& s, TIndexRect out[4]);
