// The hybrid coefficient, which leaves out its division where the central part vanishes, gives
// the textbook formula's value to the bit, on the edge of that shortcut and on a spread of values.
#include "flowsolver/discretisation/Convection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace flowsolver;

namespace {

double TextbookHybrid(double flux, double diffusion)
{
    const double central = diffusion > 0.0 ? diffusion * std::max(0.0, 1.0 - 0.5 * std::fabs(flux) / diffusion) : 0.0;
    return central + std::max(-flux, 0.0);
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ConvectionSchemes, HybridCoefficientIsTheTextbookOneToTheBit)
{
    const double justBelow = std::nextafter(2.0, 0.0), justAbove = std::nextafter(2.0, 3.0);
    std::vector<std::pair<double, double>> cases{
        {2.0, 1.0},        // half the flux equals the conductance
        {-2.0, 1.0},
        {justBelow, 1.0},  // just below: the quotient may round to 1
        {justAbove, 1.0},
        {0.0, 1.0},
        {-0.0, 1.0},
        {1.0, 0.0},        // no conductance
        {1.0, -1.0},
        {1e300, 1e-300},   // the quotient overflows
        {std::numeric_limits<double>::infinity(), 1.0},
    };
    std::mt19937_64 random(1225);
    std::uniform_real_distribution<double> flux(-5.0, 5.0), diffusion(0.0, 2.0);
    for (int n = 0; n < 20000; ++n)
        cases.emplace_back(flux(random), diffusion(random));
    for (const auto& [f, d] : cases)
        EXPECT_TRUE(SameBits(HybridCoefficient(f, d), TextbookHybrid(f, d)))
            << "flux " << f << " diffusion " << d << ": " << HybridCoefficient(f, d) << " against " << TextbookHybrid(f, d);
}

} // namespace
