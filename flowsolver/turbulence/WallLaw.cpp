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

// Newton on a monotone function g(u+) = target from a guess at or below a bound above the root: g
// is convex, so from above the iterates fall towards the root without overshooting it, and from
// below a step lands above it, held at the bound (from far below it would land far beyond).
template <typename G, typename DG>
double SolveIncreasing(double target, double guess, double bound, G g, DG dg)
{
    double u = guess;
    for (int i = 0; i < 60; ++i) {
        const double step = (g(u) - target) / dg(u);
        u = std::min(std::max(u - step, 0.5 * u), bound);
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

double SpaldingUPlus(double yPlus, double guess)
{
    if (yPlus <= 0.0)
        return 0.0;
    // A guess far above the root would take Newton a step of about 1/k per e-fold of y+ it stands
    // above, so it starts no higher than the bound.
    const double bound = UpperBound(yPlus);
    return SolveIncreasing(yPlus, guess > 0.0 ? std::min(guess, bound) : bound, bound, SpaldingYPlus, SpaldingSlope);
}

double SpaldingUPlusFromReynolds(double reynolds)
{
    if (reynolds <= 0.0)
        return 0.0;
    // u+ y+(u+) is convex and increasing; its root lies below sqrt(Re) (as y+ >= u+) and below
    // the u+ whose y+ reaches Re (as u+ >= 1 there).
    const double bound = std::min(std::sqrt(reynolds) + 1.0, UpperBound(reynolds));
    return SolveIncreasing(
        reynolds, bound, bound, [](double u) { return u * SpaldingYPlus(u); },
        [](double u) { return SpaldingYPlus(u) + u * SpaldingSlope(u); });
}

} // namespace flowsolver
