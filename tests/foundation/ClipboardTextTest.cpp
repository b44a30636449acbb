#include "foundation/ClipboardText.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cstring>

namespace {

TEST(ClipboardText, RoundTripsTextWithTheBufferRules)
{
    CopyTextToClipboard("Power\t12.5\r\n");
    ASSERT_TRUE(IsClipboardTextAvailable());
    EXPECT_EQ(GetClipboardText(nullptr, 0), 13);

    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    // A buffer of exactly n bytes has no room for the zero: nothing is copied, n + 1 answered.
    EXPECT_EQ(GetClipboardText(buffer, 12), 13);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(GetClipboardText(buffer, 13), 12);
    EXPECT_STREQ(buffer, "Power\t12.5\r\n");
}

TEST(ClipboardText, LengthTakesAPrefixAndTextIsUtf8)
{
    CopyTextToClipboard("abcdef", 3);
    char buffer[16];
    EXPECT_EQ(GetClipboardText(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");

    CopyTextToClipboard("T = 20 \xC2\xB0""C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("T = 20 \u00B0C"));
    EXPECT_EQ(GetClipboardText(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "T = 20 \xC2\xB0""C");
}

TEST(ClipboardText, EmptyAndMissingText)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(IsClipboardTextAvailable());
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetClipboardText(buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 'x');

    CopyTextToClipboard(nullptr);
    EXPECT_FALSE(IsClipboardTextAvailable());

    // An empty text is still text: the answer is the room it needs, its zero.
    CopyTextToClipboard("");
    EXPECT_TRUE(IsClipboardTextAvailable());
    EXPECT_EQ(GetClipboardText(nullptr, 0), 1);
    EXPECT_EQ(GetClipboardText(buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
}

} // namespace
