#include "foundation/NumberTextG.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

TEST(NumberTextG, WritesQtsTextsIncludingHalvesDecadeEdgesAndTheValuesQtFormats)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.5, 6, "0.5"},
        {123456, 6, "123456"},
        {1234567, 6, "1.23457e+06"},
        {100000, 6, "100000"},
        {1e6, 6, "1e+06"},
        {0.0001, 6, "0.0001"},
        {0.00001, 6, "1e-05"},
        {0.000123456789, 6, "0.000123457"},
        {-2.5e-7, 6, "-2.5e-07"},
        {1.5e25, 6, "1.5e+25"},
        {0.1 * 3, 6, "0.3"},
        // Exact halves go away from zero (printf would give 1342.12 and 426546).
        {1342.125, 6, "1342.13"},
        {-1342.125, 6, "-1342.13"},
        {426546.5, 6, "426547"},
        {0.25, 1, "0.3"},
        {std::nextafter(1342.125, 0.0), 6, "1342.12"},
        // Rounding that carries into the next decade.
        {999999.5, 6, "1e+06"},
        {9.5, 1, "1e+01"},
        {std::nextafter(1.0, 0.0), 6, "1"},
        {std::nextafter(1e-4, 0.0), 6, "0.0001"},
        {std::nextafter(1e-4, 0.0), 15, "0.0001"},
        {123456789012345, 15, "123456789012345"},
        // Left to Qt: zero of either sign, the non-finite values, magnitudes beyond exact scaling,
        // precisions outside 1-15.
        {0.0, 6, "0"},
        {-0.0, 6, "0"},
        {kInf, 6, "inf"},
        {-kInf, 6, "-inf"},
        {std::nan(""), 6, "nan"},
        {1e300, 6, "1e+300"},
        {1.5e-300, 6, "1.5e-300"},
        {0.123456789, 17, "0.123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.precision << " digits");
        EXPECT_EQ(FormatNumberG(c.value, c.precision), QString::fromLatin1(c.text));
        EXPECT_EQ(QString::number(c.value, 'g', c.precision), QString::fromLatin1(c.text));
    }
}

TEST(NumberTextG, AgreesWithQtOverManyMagnitudesPrecisionsAndRoundingCases)
{
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> decade(-20.0, 28.0);
    int checked = 0;
    int differing = 0;
    auto check = [&](double value, int precision) {
        ++checked;
        const QString expected = QString::number(value, 'g', precision);
        if (FormatNumberG(value, precision) != expected && ++differing <= 10)
            ADD_FAILURE() << value << " to " << precision << " digits: Qt writes " << expected.toStdString()
                          << ", FormatNumberG " << FormatNumberG(value, precision).toStdString();
    };
    for (int i = 0; i < 200000; ++i) {
        const int precision = i % 2 ? 6 : 1 + i % 15;
        double value = std::pow(10.0, decade(random));
        switch (i % 4) {
        case 1: // thousandths, as typed times are
            value = std::round(value * 1000) / 1000;
            break;
        case 2: // eighths: exact binary fractions, so exact halves at many precisions
            value = std::round(value * 8) / 8;
            break;
        case 3: { // a neighbour a few units in the last place away
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            bits ^= random() & 3;
            std::memcpy(&value, &bits, sizeof bits);
            break;
        }
        default:
            break;
        }
        check(i % 3 == 0 ? -value : value, precision);
    }
    // Both sides of each decade edge and of each value that rounds up into the next decade.
    for (int power = -18; power <= 26; ++power)
        for (int precision = 1; precision <= 15; ++precision) {
            const double edge = std::pow(10.0, power);
            const double carry = edge * (10.0 - 0.5 * std::pow(10.0, 1 - precision)) / 10.0;
            for (const double value : {edge, carry})
                for (const double toward : {0.0, 1e300}) {
                    check(value, precision);
                    check(std::nextafter(value, toward), precision);
                }
        }
    // Output times: whole and half seconds, shown in seconds, minutes and hours.
    for (int i = 0; i < 20000; ++i)
        for (const double unit : {1.0, 60.0, 3600.0}) {
            check(i / unit, 6);
            check((0.5 + i) / unit, 6);
            check(i * 0.1 / unit, 6);
        }
    EXPECT_EQ(differing, 0) << "of " << checked;
}

} // namespace
