/*
 * Maps plot values to pixels and back, and thins the labels of crowded markers. Pixel y grows
 * downward, so the range's minimum lies at plot.bottom. The way back inverts the mapping except
 * for what truncation and clamping lose.
 */
#include "solver/ui/CurveLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any screen, yet 2^24 leaves room for sums of pixels in int.
constexpr double kPixelLimit = 16777216.0;

int TruncatedPixel(double pixel)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined.
    if (std::isnan(pixel))
        return 0;
    return static_cast<int>(std::clamp(pixel, -kPixelLimit, kPixelLimit));
}

} // namespace

void ThinMarkerLabels(std::vector<TPlotMarker>& markers, const QFontMetrics& metrics)
{
    // A space's width between two labels, at least.
    constexpr int kLabelOffset = 2;
    constexpr int kGap = 4;
    std::vector<size_t> order(markers.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indices leaves the caller's marker order alone; at equal pixels the earlier marker
    // keeps its label.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return markers[a].pixel < markers[b].pixel; });
    bool shown = false;
    long long shownRight = 0;
    for (const size_t i : order) {
        TPlotMarker& marker = markers[i];
        if (marker.label.isEmpty())
            continue;
        const long long left = static_cast<long long>(marker.pixel) + kLabelOffset;
        // If the last label ends at 50, the next must start at 54 or later, so its marker is at 52
        // or beyond.
        if (shown && left < shownRight + kGap) {
            marker.label.clear();
            continue;
        }
        shown = true;
        shownRight = left + metrics.horizontalAdvance(marker.label);
    }
}

int MapToPixelX(double x, const TPlotRange& range, const TRect& plot)
{
    const double extent = range.Extent();
    // The negated comparison also catches a NaN extent.
    if (!(extent > 0.0) || !std::isfinite(extent))
        return plot.left;
    return TruncatedPixel(plot.left + (x - range.min) / extent * plot.Width());
}

int MapToPixelY(double y, const TPlotRange& range, const TRect& plot)
{
    const double extent = range.Extent();
    if (!(extent > 0.0) || !std::isfinite(extent))
        return plot.bottom;
    return TruncatedPixel(plot.bottom - (y - range.min) / extent * plot.Height());
}

double PixelToValueX(double pixel, const TPlotRange& range, const TRect& plot)
{
    // An empty plot would divide by zero.
    if (plot.Width() <= 0)
        return range.min;
    return range.min + (pixel - plot.left) / plot.Width() * range.Extent();
}

double PixelToValueY(double pixel, const TPlotRange& range, const TRect& plot)
{
    if (plot.Height() <= 0)
        return range.min;
    return range.min + (plot.bottom - pixel) / plot.Height() * range.Extent();
}
