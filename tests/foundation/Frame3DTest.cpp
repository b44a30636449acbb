/*
 * Checks the drawing of 3D frames pixel by pixel, with a distinct colour for each part so that a
 * pixel tells what was drawn there. Render draws one frame on a grey image with a margin of two
 * pixels around it. DeflateRectForFrame gives the interior a style leaves, and the fill test ties
 * the two together: the area it returns must be exactly what FRAME_FILL colours. The last test
 * draws without a colour set and expects the system colours.
 */
#include "foundation/Frame3D.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

const QRgb kBackground = qRgb(200, 200, 200);
// The order is highlight, shadow, face, frame. The constants below repeat these colours in the
// form that image.pixel returns.
const TFrameColors kColors{QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(0, 0, 0)};
const QRgb kHi = qRgb(255, 0, 0);
const QRgb kSh = qRgb(0, 0, 255);
const QRgb kFace = qRgb(0, 255, 0);
const QRgb kFrame = qRgb(0, 0, 0);
// One step of red away from kFrame, so a hatched pixel cannot pass for an outline.
const QRgb kHatch = qRgb(1, 0, 0);
// Right and bottom are exclusive: the frame covers pixels 2 to 21 each way, 20 by 20.
const TRect kRect{2, 2, 22, 22};

QImage Render(uint32_t flags, int width)
{
    // RGB32 reads back with an alpha of 0xFF, just as qRgb builds its values, so whole pixels can
    // be compared.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    EXPECT_TRUE(DrawFrame3D(painter, kRect, flags, width, &kColors));
    return image;
}

TEST(Frame3D, StylesAtTheirBorderPixels)
{
    struct Case
    {
        uint32_t flags;
        int width;
        int x;
        int y;
        QRgb expected;
    };
    // (2, 2) lies on the outermost ring at the top left, (21, 21) on the one at the bottom right.
    // A bump of width 4 has two highlight rings, 2 and 3, then two shadow rings, 4 and 5, and
    // leaves 6 clear; at the bottom right the colours swap. In the hatched rows a pixel is
    // coloured when x + y is even: (21, 11) gives 32 and is drawn, (21, 10) gives 31 and is not.
    const Case cases[] = {
        {FRAME_SOLID, 2, 2, 2, kFrame},
        {FRAME_SOLID, 2, 3, 12, kFrame},
        {FRAME_SOLID, 2, 4, 4, kBackground},
        {FRAME_RAISED, 2, 2, 2, kHi},
        {FRAME_RAISED, 2, 3, 3, kHi},
        {FRAME_RAISED, 2, 21, 21, kSh},
        {FRAME_RAISED, 2, 21, 2, kSh}, // the top-right corner belongs to the shadow
        {FRAME_RAISED, 2, 2, 21, kSh}, // and so does the bottom-left one
        {FRAME_RAISED, 2, 4, 4, kBackground},
        {FRAME_SUNKEN, 2, 2, 2, kSh},
        {FRAME_SUNKEN, 2, 20, 20, kHi},
        {FRAME_BUMP, 4, 2, 2, kHi},
        {FRAME_BUMP, 4, 3, 3, kHi},
        {FRAME_BUMP, 4, 4, 4, kSh},
        {FRAME_BUMP, 4, 5, 5, kSh},
        {FRAME_BUMP, 4, 6, 6, kBackground},
        {FRAME_BUMP, 4, 21, 21, kSh},
        {FRAME_BUMP, 4, 19, 19, kHi},
        {FRAME_ETCHED, 2, 2, 2, kSh},
        {FRAME_ETCHED, 2, 3, 3, kHi},
        {FRAME_ETCHED, 2, 21, 21, kHi},
        {FRAME_ETCHED, 2, 20, 20, kSh},
        {FRAME_DROP_SHADOW, 3, 21, 10, kSh},
        {FRAME_DROP_SHADOW, 3, 10, 21, kSh},
        {FRAME_DROP_SHADOW, 3, 21, 3, kBackground}, // the shadow is cast down and to the right
        {FRAME_DROP_SHADOW, 3, 3, 21, kBackground},
        {FRAME_DROP_SHADOW, 3, 2, 2, kBackground},
        {FRAME_HATCHED_SHADOW, 3, 21, 11, kHatch},
        {FRAME_HATCHED_SHADOW, 3, 21, 10, kBackground},
        {FRAME_HATCHED_SHADOW, 3, 10, 20, kHatch},
        {FRAME_HATCHED_SHADOW, 3, 11, 20, kBackground},
        {FRAME_INSET_SHADOW, 2, 2, 10, kSh},
        {FRAME_INSET_SHADOW, 2, 10, 3, kSh},
        {FRAME_INSET_SHADOW, 2, 21, 21, kBackground},
        {FRAME_INSET_SHADOW, 2, 4, 4, kBackground},
        {FRAME_BUTTON_RAISED, 1, 2, 2, kHi},
        {FRAME_BUTTON_RAISED, 1, 21, 21, kFrame},
        {FRAME_BUTTON_RAISED, 1, 3, 3, kHi},
        {FRAME_BUTTON_RAISED, 1, 20, 20, kSh},
        {FRAME_BUTTON_SUNKEN, 1, 2, 2, kSh},
        {FRAME_BUTTON_SUNKEN, 1, 21, 21, kHi},
        {FRAME_BUTTON_SUNKEN, 1, 3, 3, kFrame},
        {FRAME_BUTTON_SUNKEN, 1, 20, 20, kFace},
        // Cut corners: the outermost line stops short of each corner, the next ring is whole.
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 2, 2, kBackground},
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 3, 2, kHi},
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 21, 2, kBackground},
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 21, 21, kBackground},
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 20, 21, kSh},
        {FRAME_RAISED | FRAME_CUT_CORNERS, 2, 3, 3, kHi},
        {FRAME_SOLID | FRAME_CUT_CORNERS, 2, 2, 21, kBackground},
        {FRAME_SOLID | FRAME_CUT_CORNERS, 2, 3, 21, kFrame},
        {FRAME_DROP_SHADOW | FRAME_CUT_CORNERS, 3, 21, 21, kSh}, // only styles 1-5 cut corners
        // Outlines outside and inside the style, and the fill.
        {FRAME_RAISED | FRAME_OUTER_OUTLINE, 2, 2, 2, kFrame},
        {FRAME_RAISED | FRAME_OUTER_OUTLINE, 2, 3, 3, kHi},
        {FRAME_RAISED | FRAME_OUTER_OUTLINE, 2, 4, 4, kHi},
        {FRAME_RAISED | FRAME_OUTER_OUTLINE, 2, 5, 5, kBackground},
        {FRAME_SOLID | FRAME_INNER_OUTLINE, 1, 3, 3, kFrame},
        {FRAME_SOLID | FRAME_INNER_OUTLINE, 1, 4, 4, kBackground},
        {FRAME_SUNKEN | FRAME_FILL, 1, 3, 3, kFace},
        {FRAME_SUNKEN | FRAME_FILL, 1, 20, 20, kFace},
        {FRAME_SUNKEN | FRAME_FILL, 1, 21, 21, kHi},
        {FRAME_SUNKEN | FRAME_FILL, 1, 1, 1, kBackground},
    };
    for (const Case& c : cases) {
        const QImage image = Render(c.flags, c.width);
        EXPECT_EQ(image.pixel(c.x, c.y), c.expected)
            << "flags " << std::hex << c.flags << std::dec << " width " << c.width << " at " << c.x << "," << c.y;
    }
}

TEST(Frame3D, InteriorLeftByEachStyle)
{
    struct Case
    {
        uint32_t flags;
        int width;
        TRect interior;
    };
    // A solid frame of width 3 takes 3 from each side, 2 to 22 becoming 5 to 19. Bump and etched
    // take twice the width, so a bump of 4 leaves 10 to 14. Drop and hatched shadows take only
    // from the right and bottom, the inset shadow only from the left and top. Buttons take 2 per
    // side even at width 7, and each outline adds 1 per side.
    const Case cases[] = {
        {FRAME_SOLID, 3, {5, 5, 19, 19}},
        {FRAME_RAISED, 3, {5, 5, 19, 19}},
        {FRAME_SUNKEN, 3, {5, 5, 19, 19}},
        {FRAME_BUMP, 4, {10, 10, 14, 14}}, // twice the width, though the drawing takes the width
        {FRAME_ETCHED, 2, {6, 6, 18, 18}},
        {FRAME_DROP_SHADOW, 3, {2, 2, 19, 19}},
        {FRAME_HATCHED_SHADOW, 3, {2, 2, 19, 19}},
        {FRAME_INSET_SHADOW, 3, {5, 5, 22, 22}},
        {FRAME_BUTTON_RAISED, 7, {4, 4, 20, 20}},
        {FRAME_BUTTON_SUNKEN, 7, {4, 4, 20, 20}},
        {0, 3, {2, 2, 22, 22}},
        {FRAME_SOLID | FRAME_OUTER_OUTLINE | FRAME_INNER_OUTLINE, 1, {5, 5, 19, 19}},
        {FRAME_DROP_SHADOW | FRAME_OUTER_OUTLINE, 2, {3, 3, 19, 19}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeflateRectForFrame(kRect, c.flags, c.width), c.interior) << std::hex << c.flags;
    }
}

TEST(Frame3D, FillCoversExactlyTheInterior)
{
    // The outline takes 1 and the bump 2 * 2 per side, so the interior runs from 7 up to but not
    // including 17.
    const uint32_t flags = FRAME_BUMP | FRAME_OUTER_OUTLINE | FRAME_FILL;
    const QImage image = Render(flags, 2);
    const TRect inner = DeflateRectForFrame(kRect, flags, 2);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = inner.Contains(x, y);
            const bool outside = !kRect.Contains(x, y);
            // Pixels between the interior and the edge of the rectangle belong to the border and
            // are skipped; the table of styles checks those.
            if (inside || outside) {
                ASSERT_EQ(image.pixel(x, y), inside ? kFace : kBackground) << x << "," << y;
            }
        }
}

TEST(Frame3D, SystemColoursWithoutAColourSet)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawFrame3D(painter, kRect, FRAME_RAISED, 1);
    // Ends the painting before the pixels are read.
    painter.end();
    // The colours are asked for rather than written down, so the test holds whatever they are.
    const TFrameColors system = GetSystemFrameColors();
    EXPECT_EQ(image.pixel(2, 2), system.highlight.rgb());
    EXPECT_EQ(image.pixel(21, 21), system.shadow.rgb());
}

} // namespace
