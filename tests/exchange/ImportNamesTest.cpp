// Outside names become node names that are usable as paths and tree labels.
#include "exchange/ImportNames.h"

#include <gtest/gtest.h>

TEST(MakeValidNodeName, SeparatorsAndLeadingBracketsGoAndNothingBecomesObject)
{
    const struct
    {
        const char* given;
        const char* expected;
    } cases[] = {
        {"Bracket", "Bracket"},
        {"a/b\\c", "a_b_c"},
        {"[[Lid]", "Lid]"},
        {"part[2]", "part[2]"},
        {"", "Object"},
        {"[[", "Object"},
        {"../up", ".._up"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeValidNodeName(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected)) << c.given;
    }
}
