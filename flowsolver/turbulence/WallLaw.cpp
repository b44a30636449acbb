#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

double SpaldingYPlus(double uPlus)
{
    const double x = kKarman * uPlus;
    return uPlus + (std::exp(x) - 1.0 - x - x * x / 2.0 - x * x * x / 6.0) / kWallLawE;
}

double SpaldingSlope(double uPlus)
{
    const double x = kKarman * uPlus;
    return 1.0 + kKarman * (std::exp(x) - 1.0 - x - x * x / 2.0) / kWallLawE;
}

namespace {

// Newton on a monotone function g(u+) = target from a guess that stays on the safe side: g is
// convex, so from above the iterates fall towards the root without overshooting it.
template <typename G, typename DG>
double SolveIncreasing(double target, double guess, G g, DG dg)
{
    double u = guess;
    for (int i = 0; i < 60; ++i) {
        const double step = (g(u) - target) / dg(u);
        u = std::max(u - step, 0.5 * u);
        if (std::fabs(step) <= 1e-12 * u)
            break;
    }
    return u;
}

// A u+ at which y+(u+) is at least y+: u+ itself is one (y+ >= u+ everywhere); beyond the
// sublayer so is ln(2 E y+) / k, where the exponential has outgrown twice its series' first terms.
double UpperBound(double yPlus)
{
    const double logLayer = std::log(2.0 * kWallLawE * std::max(yPlus, 1.0)) / kKarman;
    return yPlus < 5.0 ? yPlus + 1.0 : std::min(yPlus + 1.0, logLayer + 1.0);
}

} // namespace

double SpaldingUPlus(double yPlus)
{
    if (yPlus <= 0.0)
        return 0.0;
    return SolveIncreasing(yPlus, UpperBound(yPlus), SpaldingYPlus, SpaldingSlope);
}

double SpaldingUPlusFromReynolds(double reynolds)
{
    if (reynolds <= 0.0)
        return 0.0;
    // u+ y+(u+) is convex and increasing; its root lies below sqrt(Re) (as y+ >= u+) and below
    // the u+ whose y+ reaches Re (as u+ >= 1 there).
    return SolveIncreasing(
        reynolds, std::min(std::sqrt(reynolds) + 1.0, UpperBound(reynolds)), [](double u) { return u * SpaldingYPlus(u); },
        [](double u) { return SpaldingYPlus(u) + u * SpaldingSlope(u); });
}

} // namespace flowsolver
