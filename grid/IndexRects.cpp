/*
 * Splits a rectangle around another: r 0-10 by 0-10 and s 2-5 by 3-20 give 0-2 by 0-10, 5-10 by
 * 0-10, 2-5 by 0-3.
 */
#include "grid/IndexRects.h"

#include <algorithm>

int CutOutside(const TIndexRect& r, const TIndexRect& s, TIndexRect out[4])
{
    int n = 0;
    if (r.lo1 < s.lo1)
        out[n++] = {r.lo1, s.lo1, r.lo2, r.hi2};
    if (s.hi1 < r.hi1)
        out[n++] = {s.hi1, r.hi1, r.lo2, r.hi2};
    const int32_t lo1 = std::max(r.lo1, s.lo1), hi1 = std::min(r.hi1, s.hi1);
    if (r.lo2 < s.lo2)
        out[n++] = {lo1, hi1, r.lo2, s.lo2};
    if (s.hi2 < r.hi2)
        out[n++] = {lo1, hi1, s.hi2, r.hi2};
    return n;
}
