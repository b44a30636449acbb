// Numbers the tests spell often, in one place so that the sources of a test program can share
// one compile.
#pragma once

#include <limits>
#include <numbers>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;
