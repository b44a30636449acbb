/*
 * Checks the bytes and layout of device-independent bitmaps, the drawing context that paints on
 * them, and the translation of Qt mouse and keyboard state into flag bits. The bitmap tests
 * compare three views of one thing: the header bytes, the fields kept beside them, and the QImage
 * over the pixels. Sizes follow from the stride, which is rounded up to four bytes, so the stride
 * cases support the header and layout checks.
 */
#include "foundation/DibSection.h"
#include "foundation/MouseKeyFlags.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the fixed header and leaves out the colour table that may follow it.
std::vector<uint8_t> HeaderBytes(const TDIBSection& dib)
{
    return std::vector<uint8_t>(dib.m_pHeader, dib.m_pHeader + kDibHeaderSize);
}

TEST(DibSection, HeaderBytes)
{
    TDIBSection dib;
    ASSERT_TRUE(dib.Create(3, -2, 24));
    const std::vector<uint8_t> expected = {
        0x28, 0, 0, 0,          // size 40
        0x03, 0, 0, 0,          // width
        0xFE, 0xFF, 0xFF, 0xFF, // height -2: the sign is kept
        0x01, 0,                // planes
        0x18, 0,                // 24 bits
        0, 0, 0, 0,             // no compression
        0x18, 0, 0, 0,          // 12 bytes a row x 2 rows
        0, 0, 0, 0, 0, 0, 0, 0, // resolution
        0, 0, 0, 0,             // colours
        0, 0, 0, 0};
    EXPECT_EQ(HeaderBytes(dib), expected);
    EXPECT_EQ(dib.GetHeaderSize(), 40);
    // The header keeps -2, while this field holds the plain number of rows.
    EXPECT_EQ(dib.m_nHeight, 2);
    // Three pixels of 24 bits take 9 bytes, rounded up to 12.
    EXPECT_EQ(dib.m_nStride, 12);
    EXPECT_EQ(dib.m_pBits, dib.GetImage().bits());

    TDIBSection indexed;
    ASSERT_TRUE(indexed.Create(5, 4, 8));
    // With no colour count given, 8 bits mean 2^8 = 256 table entries of four bytes.
    EXPECT_EQ(indexed.GetHeaderSize(), 40 + 4 * 256);
    EXPECT_EQ(indexed.m_nColors, 256);
    // The colour count is stored low byte first: 0x00, 0x01 is 256.
    EXPECT_EQ(indexed.m_pHeader[32], 0x00);
    EXPECT_EQ(indexed.m_pHeader[33], 0x01);
    EXPECT_EQ(indexed.m_pColorTable, indexed.m_pHeader + 40);
    EXPECT_EQ(indexed.GetImage().format(), QImage::Format_Indexed8);
}

TEST(DibSection, RowsHaveTheBitmapStride)
{
    struct Case
    {
        int width;
        int bpp;
        int stride;
    };
    // The widths sit around the rounding: 33 pixels of 1 bit need 5 bytes and get 8, while 5 of 24
    // bits need 15 and get 16.
    const Case cases[] = {{1, 1, 4}, {33, 1, 8}, {5, 8, 8}, {3, 16, 8}, {5, 24, 16}, {3, 32, 12}, {1, 32, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(TWinDIBInfo::StrideOf(c.width, c.bpp), c.stride) << c.width << "x" << c.bpp;
        TDIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, 3, c.bpp)) << c.bpp;
        EXPECT_EQ(dib.GetImage().bytesPerLine(), c.stride) << c.width << "x" << c.bpp;
        // This is the low byte of the image size; the largest case, 3 x 16 = 48, still fits in it.
        EXPECT_EQ(dib.m_pHeader[20], static_cast<uint8_t>(3 * c.stride));
    }
}

TEST(DibSection, RefusesWhatItCannotHold)
{
    struct Case
    {
        int width;
        int height;
        int bpp;
        int colors;
    };
    // The last case would need 2^42 bytes of pixels. Four bits are refused here although Init
    // accepts them below.
    const Case cases[] = {{0, 4, 32, 0}, {4, 0, 32, 0}, {-1, 4, 32, 0}, {4, 4, 4, 0},
                          {4, 4, 12, 0}, {4, 4, 8, 257}, {4, 4, 8, -1}, {1 << 20, 1 << 20, 32, 0}};
    for (const Case& c : cases) {
        TDIBSection dib;
        // A good bitmap is made first, to show that a refused Create drops it rather than keeping
        // the old pixels.
        ASSERT_TRUE(dib.Create(2, 2, 32));
        EXPECT_FALSE(dib.Create(c.width, c.height, c.bpp, c.colors)) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_FALSE(dib.IsValid());
        EXPECT_EQ(dib.m_pBits, nullptr);
        EXPECT_TRUE(dib.GetImage().isNull());
    }
}

TEST(DibSection, InitPlacesTableAndBits)
{
    uint8_t header[40 + 4 * 16] = {};
    TWinDIBInfo info;
    info.Init(header, 7, 3, 4, 0);
    EXPECT_EQ(info.m_nColors, 16);
    EXPECT_EQ(info.m_nStride, 4);
    EXPECT_EQ(info.m_pColorTable, header + 40);
    // Without separate bits, the pixels are placed right after the table: 40 header bytes and 16
    // entries of four bytes give offset 104.
    EXPECT_EQ(info.m_pBits, header + 40 + 64);
    EXPECT_EQ(header[32], 16);
    uint8_t bits[16];
    info.Init(header, 7, 3, 4, 2, bits);
    EXPECT_EQ(info.m_nColors, 2);
    EXPECT_EQ(info.m_pBits, bits);
}

TEST(OffscreenDC, PaintsOnTheCallersOrItsOwnBitmap)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TOffscreenDC dc;
        ASSERT_TRUE(dc.Create(&image));
        // The rectangle covers columns and rows 0 and 1, so (1, 1) is its last pixel and (3, 3)
        // stays white.
        dc.GetDC().fillRect(QRect(0, 0, 2, 2), Qt::black);
        dc.Release();
        EXPECT_FALSE(dc.IsActive());
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0)); // the caller's bitmap outlives the context
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));

    TOffscreenDC own;
    ASSERT_TRUE(own.Create(8, 6));
    EXPECT_EQ(own.GetBitmap()->size(), QSize(8, 6));
    own.Release();
    // A bitmap the context made itself goes away with Release, unlike the caller's image above.
    EXPECT_EQ(own.GetBitmap(), nullptr);

    TOffscreenDC none;
    EXPECT_FALSE(none.Create(nullptr));
    QImage empty;
    EXPECT_FALSE(none.Create(&empty));
    EXPECT_FALSE(none.Create(0, 5));
}

TEST(MouseKeyFlags, FromButtonsAndModifiers)
{
    struct Case
    {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        uint32_t flags;
    };
    // The flags add up: left 0x01, Shift 0x04, Control 0x08 and middle 0x10 make 0x1D, and Alt
    // adds nothing.
    const Case cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, 0x01},
        {Qt::RightButton, Qt::NoModifier, 0x02},
        {Qt::NoButton, Qt::ShiftModifier, 0x04},
        {Qt::NoButton, Qt::ControlModifier, 0x08},
        {Qt::MiddleButton, Qt::NoModifier, 0x10},
        {Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0x1D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MouseKeyFlagsOf(c.buttons, c.modifiers), c.flags);
    }
    EXPECT_EQ(GetMouseKeyFlags(), 0u); // nothing is pressed in a test
}

} // namespace
