/*
 * Checks that the CObject class counts as derived from itself.
 */
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

TEST(RuntimeClass, CObjectIsItsOwnRoot)
{
    EXPECT_TRUE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
}
