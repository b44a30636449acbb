// The cross-page checks the leaded packages share (DIP, QFP): leads fitting along the package,
// and a die and a paddle smaller than the mold. Each shows its message on the page and field
// given and answers false, or answers true.
#pragma once

#include "packages/ui/ChipFieldsPage.h"
#include "platform/StringIds.h"

#include <tuple>

struct TLeadFit
{
    int32_t count;   // all leads
    int32_t sides;   // the sides they share
    double pitch;
    double width;
    double outside;  // what the leads add to one row beyond their pitches and one width
    double rowSpace; // the package length a row has
};

// 5040 on the width above the pitch, 5036 on the pitch for too many leads, 5037 on the width.
inline bool CheckLeadsFit(CChipFieldsPage& page, const TLeadFit& f, int pitchId, int widthId)
{
    if (f.width > f.pitch) {
        WarnAndFocus(&page, IDP_PACKAGE_LEAD_PITCH, widthId);
        return false;
    }
    if ((f.count / f.sides - 1) * f.pitch + f.width + f.outside > f.rowSpace) {
        WarnAndFocus(&page, IDP_PACKAGE_LEADS_TOO_MANY, pitchId);
        return false;
    }
    if (f.count > 0 && f.width > (f.rowSpace / f.count) * 2) {
        WarnAndFocus(&page, IDP_PACKAGE_LEAD_WIDTH, widthId);
        return false;
    }
    return true;
}

// 4978 on the die's length, width or thickness, the first that reaches the mold.
inline bool CheckDieInMold(CChipFieldsPage& die, int lengthId, int widthId, int thicknessId, double length,
                           double width, double moldThickness)
{
    for (auto [id, value, limit] : {std::tuple{lengthId, die.Number(lengthId), length},
                                    std::tuple{widthId, die.Number(widthId), width},
                                    std::tuple{thicknessId, die.Number(thicknessId), moldThickness}})
        if (value >= limit) {
            WarnAndFocus(&die, IDP_PACKAGE_DIE_SIZE, id);
            return false;
        }
    return true;
}

// 5038 on the paddle's length or width reaching the mold, or its thickness the half of the mold
// above the die; then 5039 on an attach as thick.
inline bool CheckPaddleInMold(CChipFieldsPage& paddle, int lengthId, int widthId, int thicknessId, int attachId,
                              double length, double width, double moldThickness, double dieThickness)
{
    if (paddle.Number(lengthId) >= length) {
        WarnAndFocus(&paddle, IDP_PACKAGE_PADDLE_SIZE, lengthId);
        return false;
    }
    if (paddle.Number(widthId) >= width) {
        WarnAndFocus(&paddle, IDP_PACKAGE_PADDLE_SIZE, widthId);
        return false;
    }
    const double half = (moldThickness - dieThickness) * 0.5;
    if (half <= paddle.Number(thicknessId)) {
        WarnAndFocus(&paddle, IDP_PACKAGE_PADDLE_SIZE, thicknessId);
        return false;
    }
    if (half <= paddle.Number(attachId)) {
        WarnAndFocus(&paddle, IDP_PACKAGE_ATTACH_THICKNESS, attachId);
        return false;
    }
    return true;
}
