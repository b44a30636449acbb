// The scroll-bar record of one axis of a projection view and the normalised scroll arithmetic:
// positions in [-1, 1] and visible fractions in [0, 1] against a bar of 0-10,000,000.
#pragma once

#include <cstdint>

struct TScrollInfo
{
    static constexpr int32_t kMax = 10000000;

    int32_t min = 0;
    int32_t max = 0;
    int32_t page = 0;
    int32_t pos = 0;
    int32_t trackPos = 0;
};

// The scroll codes of a bar step (the values of the classic scroll messages).
enum EScrollCode : int32_t {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// The bar of position p (-1 ... 1) showing the fraction f: page at least 1.
TScrollInfo MakeScrollInfo(double position, double page);
// The bar position a code leads to from the record (not limited to the bar's range).
int32_t ScrolledBarPosition(const TScrollInfo& info, int32_t code);
// The normalised position of a bar position: SB_TOP gives -1 and SB_BOTTOM +1 exactly.
double NormalisedScrollPosition(const TScrollInfo& info, int32_t barPosition);
