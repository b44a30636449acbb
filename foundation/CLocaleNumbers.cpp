#include "foundation/CLocaleNumbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <system_error>

namespace fx {

namespace {

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

using TUInt128 = unsigned __int128;

constexpr int kMaxDigits = 17;
constexpr int kMaxScale = 38; // 10^38 < 2^127

struct TPowersOfTen
{
    TUInt128 exact[kMaxScale + 1] = {};
    double approximate[601] = {}; // 10^-300 ... 10^300, close enough for a first guess
};

constexpr TPowersOfTen MakePowersOfTen()
{
    TPowersOfTen p;
    p.exact[0] = 1;
    for (int i = 1; i <= kMaxScale; ++i)
        p.exact[i] = p.exact[i - 1] * 10;
    p.approximate[300] = 1.0;
    for (int i = 1; i <= 300; ++i) {
        p.approximate[300 + i] = p.approximate[299 + i] * 10.0;
        p.approximate[300 - i] = p.approximate[301 - i] / 10.0;
    }
    return p;
}

// Built at compile time: a number costs no check that a table is ready.
constexpr TPowersOfTen kPowersOfTen = MakePowersOfTen();

int BitLength(TUInt128 x)
{
    const auto high = static_cast<uint64_t>(x >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(x));
}

// m·2^k·10^s cut to an integer, and rounded half to even as printf rounds; false when the exact
// arithmetic does not fit in 128 bits or the result not in 63.
bool ScaledAndRounded(uint64_t m, int k, int s, uint64_t& cut, uint64_t& rounded)
{
    const TPowersOfTen& p = kPowersOfTen;
    TUInt128 quotient = 0;
    bool half = false;
    bool above = false;
    if (s >= 0) {
        if (s > 22) // m·10^s must stay below 2^128
            return false;
        const TUInt128 scaled = TUInt128(m) * p.exact[s];
        if (k >= 0) {
            if (BitLength(scaled) + k > 63)
                return false;
            cut = rounded = static_cast<uint64_t>(scaled << k);
            return true;
        }
        if (-k > 127)
            return false;
        quotient = scaled >> -k;
        const TUInt128 remainder = scaled & ((TUInt128(1) << -k) - 1);
        const TUInt128 halfway = TUInt128(1) << (-k - 1);
        half = remainder == halfway;
        above = remainder > halfway;
    } else {
        if (-s > kMaxScale)
            return false;
        TUInt128 numerator = m;
        TUInt128 divisor = p.exact[-s];
        if (k >= 0) {
            if (53 + k > 127)
                return false;
            numerator <<= k;
        } else {
            if (BitLength(divisor) - k > 126)
                return false;
            divisor <<= -k;
        }
        quotient = numerator / divisor;
        const TUInt128 remainder = numerator % divisor;
        half = 2 * remainder == divisor;
        above = 2 * remainder > divisor;
    }
    if (quotient >> 63)
        return false;
    cut = rounded = static_cast<uint64_t>(quotient);
    if (above || (half && (rounded & 1)))
        ++rounded;
    return true;
}

// The `count` significant digits (1-17) of a positive normal value, correctly rounded: digits in
// [10^(count-1), 10^count) and the decimal exponent of the first. False where the exact
// arithmetic does not reach (very large or small values, subnormals).
bool SignificantDigits(double value, int count, uint64_t& digits, int& exponent)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF)
        return false;
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int k = biased - 1075;
    const TPowersOfTen& p = kPowersOfTen;
    const uint64_t lowest = static_cast<uint64_t>(p.exact[count - 1]);
    const uint64_t limit = static_cast<uint64_t>(p.exact[count]);
    // floor((k + 52)·log10 2) is the decimal exponent or one less; the table mostly settles it,
    // and the digits' range checks it.
    int e = ((k + 52) * 78913) >> 18;
    if (e >= -300 && e < 300 && value >= p.approximate[e + 301])
        ++e;
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t cut = 0;
        uint64_t rounded = 0;
        if (!ScaledAndRounded(m, k, count - 1 - e, cut, rounded))
            return false;
        if (cut >= limit) {
            ++e;
            continue;
        }
        if (cut < lowest) {
            --e;
            continue;
        }
        // Rounding may carry into one more digit: 9.9999999996 gives 1.000000000E+01.
        const bool carried = rounded == limit;
        digits = carried ? lowest : rounded;
        exponent = carried ? e + 1 : e;
        return true;
    }
    return false;
}

constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The count (at most 8) decimal digits of value, leading zeros included.
void PutShortDigits(uint32_t value, int count, char* out)
{
    int i = count;
    while (i >= 2) {
        const uint32_t pair = value % 100;
        value /= 100;
        i -= 2;
        out[i] = kDigitPairs[2 * pair];
        out[i + 1] = kDigitPairs[2 * pair + 1];
    }
    if (i == 1)
        out[0] = static_cast<char>('0' + value);
}

// The count decimal digits of value, leading zeros included; eight at a time in 32 bits.
void PutDigits(uint64_t value, int count, char* out)
{
    while (count > 8) {
        count -= 8;
        PutShortDigits(static_cast<uint32_t>(value % 100000000), 8, out + count);
        value /= 100000000;
    }
    PutShortDigits(static_cast<uint32_t>(value), count, out);
}

// "e+05", "e-123": at least two exponent digits, as printf writes them.
char* PutExponent(int exponent, char letter, char* out)
{
    *out++ = letter;
    *out++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100)
        *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

} // namespace

double StrToDoubleC(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

std::string FormatDoubleG(double value, int precision)
{
    if (precision < 0)
        precision = 6;
    if (precision <= 16) {
        char text[kDoubleTextSize];
        return std::string(text, FormatDoubleGTo(value, precision, text));
    }
    // A double has at most 767 significant decimal digits; "%g" drops the zeros beyond them.
    if (precision > 800)
        precision = 800;
    // to_chars is specified as printf in the "C" locale; grow the buffer for huge precisions.
    std::string out(static_cast<size_t>(precision) + 32, '\0');
    for (;;) {
        const auto r = std::to_chars(out.data(), out.data() + out.size(), value,
                                     std::chars_format::general, precision);
        if (r.ec == std::errc()) {
            out.resize(static_cast<size_t>(r.ptr - out.data()));
            return out;
        }
        out.resize(out.size() * 2);
    }
}

char* FormatDoubleE(double value, int precision, bool upperCase, char* out)
{
    const char letter = upperCase ? 'E' : 'e';
    const int count = precision + 1;
    uint64_t digits = 0;
    int exponent = 0;
    const bool zero = value == 0.0;
    if (!zero && (count > kMaxDigits || !SignificantDigits(std::fabs(value), count, digits, exponent))) {
        char* end = std::to_chars(out, out + kDoubleTextSize, value, std::chars_format::scientific, precision).ptr;
        for (char* c = end - 1; upperCase && c > out; --c)
            if (*c == 'e') {
                *c = 'E';
                break;
            }
        return end;
    }
    if (std::signbit(value))
        *out++ = '-';
    char text[kMaxDigits];
    PutDigits(digits, count, text);
    *out++ = text[0];
    if (precision > 0) {
        *out++ = '.';
        std::memcpy(out, text + 1, static_cast<size_t>(precision));
        out += precision;
    }
    return PutExponent(exponent, letter, out);
}

char* FormatDoubleGTo(double value, int precision, char* out)
{
    const int count = precision == 0 ? 1 : precision;
    uint64_t digits = 0;
    int exponent = 0;
    if (value == 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        *out++ = '0';
        return out;
    }
    if (count > kMaxDigits || !SignificantDigits(std::fabs(value), count, digits, exponent))
        return std::to_chars(out, out + kDoubleTextSize, value, std::chars_format::general, precision).ptr;
    if (value < 0)
        *out++ = '-';
    char text[kMaxDigits];
    PutDigits(digits, count, text);
    int kept = count; // "%g" drops the fraction's trailing zeros
    while (kept > 1 && text[kept - 1] == '0')
        --kept;
    if (exponent < -4 || exponent >= count) {
        *out++ = text[0];
        if (kept > 1) {
            *out++ = '.';
            std::memcpy(out, text + 1, static_cast<size_t>(kept - 1));
            out += kept - 1;
        }
        return PutExponent(exponent, 'e', out);
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        std::memcpy(out, text, static_cast<size_t>(kept));
        return out + kept;
    }
    for (int i = 0; i <= exponent; ++i)
        *out++ = i < kept ? text[i] : '0';
    if (kept > exponent + 1) {
        *out++ = '.';
        std::memcpy(out, text + exponent + 1, static_cast<size_t>(kept - exponent - 1));
        out += kept - exponent - 1;
    }
    return out;
}

std::string_view CDoubleTexts::Text(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    TEntry& entry = m_entries[static_cast<size_t>(((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (entry.size == 0 || entry.bits != bits) {
        const char* end = m_form == EForm::kGeneral ? FormatDoubleGTo(value, m_precision, entry.text)
                                                    : FormatDoubleE(value, m_precision, true, entry.text);
        entry.bits = bits;
        entry.size = static_cast<uint8_t>(end - entry.text);
    }
    return std::string_view(entry.text, entry.size);
}

} // namespace fx
