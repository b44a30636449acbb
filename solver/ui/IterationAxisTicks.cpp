/*
 * Turns a visible iteration range into tick marks at pixels. IterationAxisTicks truncates both
 * ends to whole numbers, then either marks each iteration of a short range or asks
 * IterationAxisSteps for two steps. AddTicks runs once for the minor ticks and once for the major
 * ones, and appends to the same list, so minor ticks come first.
 */
#include "solver/ui/IterationAxisTicks.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int64_t kShortRange = 10;

QString IterationLabel(int64_t iteration)
{
    return QString::asprintf("%3lld", static_cast<long long>(iteration));
}

int64_t Truncated(double value)
{
    constexpr double limit = double(std::numeric_limits<int32_t>::max());
    if (std::isnan(value))
        return 0;
    // The clamp bounds a span to 4294967294, so the later products stay within 64 bits.
    return static_cast<int64_t>(std::clamp(std::trunc(value), -limit, limit));
}

// The first multiple of step strictly above value.
int64_t FirstMultipleAbove(int64_t value, int64_t step)
{
    // Division rounds toward zero, so a negative value off the grid needs one less: -7 with step 5
    // gives q -2 and the result -5, while 10 gives 15.
    int64_t q = value / step;
    if (value < 0 && value % step != 0)
        --q;
    return (q + 1) * step;
}

void AddTicks(std::vector<TTickMark>& ticks, int64_t first, int64_t last, int64_t step, int64_t skipMultiple,
              int length, bool labelled, const TPlotRange& visible, const TRect& plot)
{
    if (step <= 0 || first > last)
        return;
    const int64_t count = (last - first) / step + 1;
    int previousPixel = std::numeric_limits<int>::min();
    for (int64_t i = 0; i < count; ++i) {
        const int64_t value = first + i * step;
        if (skipMultiple > 0 && value % skipMultiple == 0)
            continue;
        const int pixel = MapToPixelX(double(value), visible, plot);
        if (pixel == previousPixel)
            continue;
        previousPixel = pixel;
        ticks.push_back({pixel, length, labelled ? IterationLabel(value) : QString()});
    }
}

} // namespace

TIterationSteps IterationAxisSteps(int64_t span, int textHeight, int plotWidth)
{
    if (span <= 30)
        return {5, 1};
    if (span <= 100)
        return {10, 2};
    if (span <= 500)
        return {50, 10};
    if (span <= 1000)
        return {100, 20};
    const int64_t k = 2 * int64_t(textHeight) + 5;
    // The divisor is kept positive on a plot narrower than k; the product needs 64 bits.
    const int64_t divisor = std::max<int64_t>(1, plotWidth - k);
    // With textHeight 12, k is 29; a span of 5000 on 629 pixels gives 145000 / 600 = 241, so major
    // is 250 and minor 50.
    const int64_t s = std::llabs(span * k / divisor);
    int64_t major = 5000;
    for (int64_t candidate : {250, 500, 1000, 2500}) {
        if (s <= candidate) {
            major = candidate;
            break;
        }
    }
    return {major, major / 5};
}

std::vector<TTickMark> IterationAxisTicks(const TPlotRange& visible, const TRect& plot, int textHeight)
{
    std::vector<TTickMark> ticks;
    const int64_t low = Truncated(visible.min);
    const int64_t high = Truncated(visible.max);
    const int64_t span = high - low;
    if (span < 0 || plot.Width() <= 0)
        return ticks;
    if (span <= kShortRange) {
        AddTicks(ticks, low, high, 1, 0, kIterationTickShort, true, visible, plot);
        return ticks;
    }
    const TIterationSteps steps = IterationAxisSteps(span, textHeight, plot.Width());
    // A long range gets no tick on low itself, and multiples of the major step are left to the
    // second call.
    AddTicks(ticks, FirstMultipleAbove(low, steps.minor), high, steps.minor, steps.major, kIterationTickShort, false,
             visible, plot);
    AddTicks(ticks, FirstMultipleAbove(low, steps.major), high, steps.major, 0, kIterationTickLong, true, visible,
             plot);
    return ticks;
}
