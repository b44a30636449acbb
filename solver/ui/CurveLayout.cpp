#include "solver/ui/CurveLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any screen, yet 2^24 leaves room for sums of pixels in int.
constexpr double kPixelLimit = 16777216.0;

int TruncatedPixel(double pixel)
{
    if (std::isnan(pixel))
        return 0;
    return static_cast<int>(std::clamp(pixel, -kPixelLimit, kPixelLimit));
}

} // namespace

int MapToPixelX(double x, const TPlotRange& range, const TRect& plot)
{
    const double extent = range.Extent();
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
