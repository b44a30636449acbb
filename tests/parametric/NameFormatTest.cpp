// Names of generated parts from their formats: each %d takes the next number, %% is a percent
// sign, other conversions and a %d without a number stay as written.
#include "parametric/NameFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NameFormat, NumbersFillTheirPlacesAndEverythingElseStaysAsWritten)
{
    struct TCase
    {
        const char* format;
        std::initializer_list<int32_t> numbers;
        const char* name;
        int32_t places;
    };
    const TCase cases[] = {
        {"pin-y%d-x%d", {3, 14}, "pin-y3-x14", 2},
        {"pin-y%d-x%d-%d", {100, 100, 2}, "pin-y100-x100-2", 3},
        {"Base", {}, "Base", 0},
        {"", {}, "", 0},
        {"%d", {-12}, "-12", 1},
        {"%d", {std::numeric_limits<int32_t>::min()}, "-2147483648", 1},
        {"100%% %d", {7}, "100% 7", 1},
        {"%%d", {7}, "%d", 0},
        {"a%sb%5d%d", {1}, "a%sb%5d1", 1},
        {"end%", {}, "end%", 0},
        {"y%d-x%d", {1}, "y1-x%d", 2},  // a place without a number
        {"y%d", {1, 2}, "y1", 1},       // a number without a place
    };
    for (const TCase& c : cases) {
        const CNameFormat format{QString::fromLatin1(c.format)};
        EXPECT_EQ(format.Format(c.numbers), QString::fromLatin1(c.name)) << c.format;
        EXPECT_EQ(format.GetNumberCount(), c.places) << c.format;
    }
}

} // namespace
