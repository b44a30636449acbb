#include "foundation/NumberTextG.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The powers of ten a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr int kMaxPrecision = 15; // 10^15 digits stay exact integers in a double
constexpr double kLog10Of2 = 0.30102999566398120;

// The magnitude's `precision` leading digits, rounded as Qt rounds (a half away from zero), as an
// integer in [10^(precision-1), 10^precision), and the decimal exponent of the first digit.
// m = magnitude * 10^shift comes from one correctly rounded operation, and fma gives the exact
// sign of what that rounding dropped, so halves and the edges of a decade are decided exactly.
// False when the scaling would need an inexact power of ten.
bool RoundToDigits(double magnitude, int precision, int64_t& digits, int& exponent)
{
    const double low = kPow10[precision - 1];
    const double high = kPow10[precision];
    // The binary exponent places the first digit within one decade, below or at it.
    const int binary = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int first = static_cast<int>(std::floor(binary * kLog10Of2));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = precision - 1 - first;
        if (shift < -kMaxExactPower || shift > kMaxExactPower)
            return false;
        double m = 0.0;
        double dropped = 0.0; // its sign is that of (the exact scaled value - m)
        if (shift >= 0) {
            m = magnitude * kPow10[shift];
            dropped = std::fma(magnitude, kPow10[shift], -m);
        } else {
            m = magnitude / kPow10[-shift];
            dropped = std::fma(-m, kPow10[-shift], magnitude);
        }
        // The estimate may be a decade low, and a value at a decade's edge may round over it.
        if (m < low || (m == low && dropped < 0)) {
            --first;
            continue;
        }
        if (m > high || (m == high && dropped >= 0)) {
            ++first;
            continue;
        }
        const double whole = std::floor(m);
        const double fraction = m - whole;
        auto rounded = static_cast<int64_t>(whole);
        if (fraction > 0.5 || (fraction == 0.5 && dropped >= 0))
            ++rounded;
        if (rounded == static_cast<int64_t>(high)) { // 9.999995 -> 10.0000
            rounded = static_cast<int64_t>(low);
            ++first;
        }
        digits = rounded;
        exponent = first;
        return true;
    }
    return false;
}

} // namespace

QString FormatNumberG(double value, int precision)
{
    if (!(value != 0.0 && std::isfinite(value)) || precision < 1 || precision > kMaxPrecision)
        return QString::number(value, 'g', precision);
    int64_t rounded = 0;
    int exponent = 0;
    if (!RoundToDigits(std::fabs(value), precision, rounded, exponent))
        return QString::number(value, 'g', precision);

    char digits[kMaxPrecision];
    for (int i = precision - 1; i >= 0; --i, rounded /= 10)
        digits[i] = static_cast<char>('0' + rounded % 10);
    int significant = precision; // without the trailing zeros
    while (significant > 1 && digits[significant - 1] == '0')
        --significant;

    char text[40];
    int n = 0;
    if (value < 0)
        text[n++] = '-';
    if (exponent < -4 || exponent >= precision) {
        text[n++] = digits[0];
        if (significant > 1) {
            text[n++] = '.';
            for (int i = 1; i < significant; ++i)
                text[n++] = digits[i];
        }
        text[n++] = 'e';
        text[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100)
            text[n++] = static_cast<char>('0' + magnitude / 100);
        text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
        text[n++] = static_cast<char>('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            text[n++] = digits[i];
        if (significant > exponent + 1) {
            text[n++] = '.';
            for (int i = exponent + 1; i < significant; ++i)
                text[n++] = digits[i];
        }
    } else {
        text[n++] = '0';
        text[n++] = '.';
        for (int i = exponent + 1; i < 0; ++i)
            text[n++] = '0';
        for (int i = 0; i < significant; ++i)
            text[n++] = digits[i];
    }
    return QString::fromLatin1(text, n);
}
