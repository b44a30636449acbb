/*
 * Converts a normalised position and page to integer bar units, moves a bar position by a scroll
 * code, and converts a bar position back.
 */
#include "views/ScrollInfo.h"

#include <algorithm>
#include <cmath>

TScrollInfo MakeScrollInfo(double position, double page)
{
    TScrollInfo info;
    info.min = 0;
    info.max = TScrollInfo::kMax;
    // A page of 1 takes 5,000,000 units, half the bar. Page 0.5 at position 0 gives 2,500,000 and
    // pos 3,750,000.
    info.page = std::max<int32_t>(1, static_cast<int32_t>(std::floor(page * 5000000.0 + 0.5)));
    info.pos = static_cast<int32_t>(std::floor((TScrollInfo::kMax - info.page) * 0.5 * (position + 1.0) + 0.5));
    info.trackPos = info.pos;
    return info;
}

int32_t ScrolledBarPosition(const TScrollInfo& info, int32_t code)
{
    // A page of 2,500,000 steps by 1,250,000, and by 62,500 per line; the minimum of 1 keeps tiny
    // pages moving.
    const int32_t half = std::max(1, info.page / 2);
    const int32_t line = std::max(1, half / 20);
    switch (code)
    {
    case SB_LINEUP: return info.pos - line;
    case SB_LINEDOWN: return info.pos + line;
    case SB_PAGEUP: return info.pos - half;
    case SB_PAGEDOWN: return info.pos + half;
    case SB_THUMBTRACK: return info.trackPos;
    case SB_TOP: return info.min;
    case SB_BOTTOM: return info.max - info.page - 1;
    default: return info.pos;
    }
}

double NormalisedScrollPosition(const TScrollInfo& info, int32_t barPosition)
{
    const double span = static_cast<double>(info.max) - info.min - info.page - 1;
    if (span <= 0)
        return 0; // a hidden bar (all zero) has no position to scroll to
    return (static_cast<double>(barPosition) - info.min) * 2.0 / span - 1.0;
}
