// The ticks of an iteration axis: every iteration of a short range, else minor and major ticks at
// whole-iteration steps that grow with the range and, above 1000 iterations, with how many
// labels fit. Shared by the steady view and the probe view's iteration axis.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <cstdint>
#include <vector>

inline constexpr int kIterationTickShort = 7;  // every iteration, and minor ticks
inline constexpr int kIterationTickLong = 14; // labelled major ticks

// The (major, minor) steps for a range of D iterations (D > 10); textHeight is the height of the
// label font's "50000" and plotWidth the plot's width.
struct TIterationSteps
{
    int64_t major = 0;
    int64_t minor = 0;
};
TIterationSteps IterationAxisSteps(int64_t span, int textHeight, int plotWidth);

// The ticks for the visible range, truncated to whole iterations, at the pixels of the plot
// mapping; labels "%3i" on every tick of a short range and on the major ticks of a long one. The
// label of a tick stands its length below the axis. At most one tick of a kind per pixel.
std::vector<TTickMark> IterationAxisTicks(const TPlotRange& visible, const TRect& plot, int textHeight);
