// The number texts of files: "%.*e", "%.*E" and "%.*g" must give the C library's characters for
// every value, since golden files and the solver read them; the exact integer path is checked
// against printf over values that stress its rounding (ties, carries, powers of ten, the edges
// of the range it covers).
#include "foundation/CLocaleNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Printf(const char* form, int precision, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, form, precision, value);
    return text;
}

std::string E(double value, int precision, bool upperCase = true)
{
    char text[fx::kDoubleTextSize];
    return std::string(text, fx::FormatDoubleE(value, precision, upperCase, text));
}

std::string G(double value, int precision)
{
    char text[fx::kDoubleTextSize];
    return std::string(text, fx::FormatDoubleGTo(value, precision, text));
}

// Values the digit arithmetic could get wrong: exact ties at the last kept digit, carries into a
// new digit, both sides of every power of ten, subnormals, the largest values, random bits.
std::vector<double> HardValues()
{
    std::vector<double> values = {0.0, -0.0, 0.125, 2.5, 0.5, 1.5, 1e15 + 0.5, 9.9999999996, 9.9999999994,
                                  9.9999999995, 999999.5, 9999995.0, 0.000099999951, 123456.5, 0.30000000000000004,
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(), std::nextafter(std::numeric_limits<double>::min(), 0.0)};
    for (int n = -300; n <= 300; ++n) {
        const double p = std::pow(10.0, n);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), p * 0.99999999995, p * 0.9999995})
            values.insert(values.end(), {v, -v});
    }
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> spread(-1000.0, 1000.0);
    for (int i = 0; i < 10000; ++i) {
        uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
        values.push_back(spread(random));
        values.push_back(std::round(spread(random) * 1000.0) / 1000.0);
        values.push_back(spread(random) * 1e-12);
        values.push_back(spread(random) * 1e15);
        // Halves scaled by powers of two: exact ties somewhere in their digits.
        const double half = static_cast<double>(random() % 2000000 + 1) * 0.5;
        values.push_back(std::ldexp(half, -static_cast<int>(random() % 40)));
        values.push_back(std::ldexp(half, static_cast<int>(random() % 40)));
    }
    return values;
}

} // namespace

TEST(CLocaleNumbers, FixedTextsOfTheSolverAndReportForms)
{
    const struct
    {
        double value;
        const char* e9;
        const char* g6;
    } rows[] = {
        {0.0, "0.000000000E+00", "0"},
        {-0.0, "-0.000000000E+00", "-0"},
        {1e-3, "1.000000000E-03", "0.001"},
        {293.15, "2.931500000E+02", "293.15"},
        {-1.5e100, "-1.500000000E+100", "-1.5e+100"},
        {1.0 / 3.0, "3.333333333E-01", "0.333333"},
        {9.9999999996, "1.000000000E+01", "10"},
        {999999.5, "9.999995000E+05", "1e+06"},
        {0.0001, "1.000000000E-04", "0.0001"},
        {0.00001, "1.000000000E-05", "1e-05"},
        {123456.0, "1.234560000E+05", "123456"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(E(row.value, 9), row.e9) << row.value;
        EXPECT_EQ(G(row.value, 6), row.g6) << row.value;
    }
    EXPECT_EQ(fx::FormatDoubleG(0.1 + 0.2, 17), "0.30000000000000004");
    EXPECT_EQ(fx::FormatDoubleG(1234.5, -1), "1234.5");
}

TEST(CLocaleNumbers, EveryFormMatchesPrintfOverHardValues)
{
    const std::vector<double> values = HardValues();
    int mismatches = 0;
    for (const double v : values)
        for (const int precision : {0, 1, 5, 6, 9, 16}) {
            const std::string e = E(v, precision, false), expectedE = Printf("%.*e", precision, v);
            const std::string g = G(v, precision), expectedG = Printf("%.*g", precision, v);
            const std::string upper = E(v, precision, true), expectedUpper = Printf("%.*E", precision, v);
            if (e != expectedE || g != expectedG || upper != expectedUpper) {
                ADD_FAILURE() << "%." << precision << " of " << Printf("%.*g", 17, v) << ": " << e << " " << g << " "
                              << upper << " against " << expectedE << " " << expectedG << " " << expectedUpper;
                if (++mismatches == 10)
                    return;
            }
        }
}

// The remembered texts: a value met again, or one that takes another's place, still gets its own
// text, and the sign of zero is kept apart.
TEST(CLocaleNumbers, RememberedTextsAreEachValuesOwn)
{
    std::vector<double> values = HardValues();
    values.resize(4000);
    fx::CDoubleTexts scientific(fx::CDoubleTexts::EForm::kScientificUpper, 9);
    fx::CDoubleTexts general(fx::CDoubleTexts::EForm::kGeneral, 6);
    int mismatches = 0;
    for (int pass = 0; pass < 2 && mismatches < 10; ++pass)
        for (size_t i = 0; i < values.size() && mismatches < 10; ++i) {
            // Forwards, then backwards with each value asked twice: hits, misses and evictions.
            const double v = pass == 0 ? values[i] : values[values.size() - 1 - i / 2];
            if (scientific.Text(v) != Printf("%.*E", 9, v) || general.Text(v) != Printf("%.*g", 6, v)) {
                ADD_FAILURE() << Printf("%.*g", 17, v) << ": " << scientific.Text(v) << " " << general.Text(v);
                ++mismatches;
            }
        }
    EXPECT_EQ(general.Text(0.0), "0");
    EXPECT_EQ(general.Text(-0.0), "-0");
    EXPECT_EQ(general.Text(0.0), "0");
}
