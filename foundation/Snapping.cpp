/*
 * Adjusts one coordinate in place by comparing candidate positions and keeping the closest. Both
 * line searches start their best distance at the tolerance and accept only a smaller one, so a
 * tolerance of zero never snaps.
 */
#include "foundation/Snapping.h"

#include <cmath>

namespace {

double RoundToStep(double x, double step)
{
    // Halves go up for negative values too: with step 1, -1.5 becomes -1.
    return std::floor(x / step + 0.5) * step;
}

} // namespace

bool SnapToNearestLine(std::span<const double> lines, double offset, double& value, double tolerance)
{
    const double at = value + offset;
    bool found = false;
    double best = tolerance;
    double bestLine = 0.0;
    for (double g : lines) {
        const double d = std::fabs(at - g);
        if (d < best) {
            best = d;
            bestLine = g;
            found = true;
        }
    }
    if (found)
        value = bestLine - offset;
    return found;
}

bool SnapToNearestOffset(std::span<const double> lines, std::span<const double> points,
                         double& value, double tolerance)
{
    bool found = false;
    double best = tolerance;
    double bestShift = 0.0;
    for (double e : points) {
        for (double f : lines) {
            const double d = std::fabs(e + value - f);
            if (d < best) {
                best = d;
                // The result replaces the old shift and is not added to it: e = 10, value = 4 and
                // f = 15 give distance 1 and shift 5.
                bestShift = f - e;
                found = true;
            }
        }
    }
    if (found)
        value = bestShift;
    return found;
}

void SnapToGrid(double step, double edge1, double edge2, double& value)
{
    // A zero, negative or non-finite step would turn the value into NaN or infinity.
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    const double first = value + edge1;
    const double second = value + edge2;
    const double firstSnapped = RoundToStep(first, step);
    const double secondSnapped = RoundToStep(second, step);
    // With step 10, edges 0 and 7 and value 12, the edges move 2 (12 to 10) and 1 (19 to 20), so
    // value becomes 13.
    if (std::fabs(firstSnapped - first) < std::fabs(secondSnapped - second))
        value = firstSnapped - edge1;
    else
        value = secondSnapped - edge2;
}
