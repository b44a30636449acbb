/*
 * Checks the CP1252 conversions in both directions, for single characters and for whole strings.
 * One test sends every byte value through and back, one compares bytes with fixed code points, and
 * one covers characters that have no byte.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString text = fx::DecodeCp1252(all);
    // One UTF-16 unit for each byte, so the zero byte at the start must not end the text.
    ASSERT_EQ(text.size(), 256);
    QByteArray back;
    ASSERT_TRUE(fx::EncodeCp1252(text, &back));
    EXPECT_EQ(back, all);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(fx::UnicodeToCp1252(fx::Cp1252ToUnicode(static_cast<uint8_t>(i))), i);
    }
}

TEST(Cp1252, HighBytesAreNotLatin1)
{
    struct Pair
    {
        uint8_t byte;
        char16_t ch;
    };
    // The whole 0x80..0x9F row, then samples where CP1252 equals Latin-1.
    const Pair pairs[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178}, {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0xA0, 0x00A0},
        {0xB0, 0x00B0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Pair& p : pairs) {
        // The cast prints the byte as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(fx::Cp1252ToUnicode(p.byte), p.ch) << int(p.byte);
        EXPECT_EQ(fx::UnicodeToCp1252(p.ch), p.byte) << int(p.byte);
    }
}

TEST(Cp1252, CharactersWithoutAByteAreRefused)
{
    // C1 controls that CP1252 gives to other characters, characters beyond it, surrogates.
    for (const char16_t ch : {char16_t(0x0080), char16_t(0x0099), char16_t(0x0100), char16_t(0x20AD),
                              char16_t(0x03A9), char16_t(0xD83D), char16_t(0xFFFD)}) {
        // U+0080 is refused because byte 0x80 stands for U+20AC, while U+0081 in the table above
        // keeps its own byte.
        EXPECT_EQ(fx::UnicodeToCp1252(ch), -1) << int(ch);
    }
    QByteArray out;
    // One character without a byte fails the whole string, here an emoji held as two surrogates.
    EXPECT_FALSE(fx::EncodeCp1252(QString::fromUtf8("caf\u00E9 \U0001F600"), &out));
    EXPECT_TRUE(fx::EncodeCp1252(QString::fromUtf8("caf\u00E9 \u20AC"), &out));
    // The space after \xE9 also ends the hex escape, which would otherwise take in following hex
    // digits.
    EXPECT_EQ(out, QByteArray("caf\xE9 \x80"));
}

} // namespace
