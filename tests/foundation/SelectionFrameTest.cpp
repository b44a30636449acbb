/*
 * Checks a rectangular selection frame through the rectangles it derives from its style, the part
 * a point falls on, the cursor for a part and the pixels it paints. The parts share one numbering:
 * 0 to 3 are the corner handles clockwise from the top left, 4 to 7 the edge middles clockwise
 * from the top, and named codes stand for moving and for the inside. The style calls pass a band
 * width of 5 and a handle size of 6; right and bottom edges are exclusive.
 */
#include "foundation/SelectionFrame.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

TEST(SelectionFrame, DefaultGeometry)
{
    const CSelectionFrame frame;
    EXPECT_EQ(frame.GetRect(), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(frame.GetOuterRect(), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(frame.GetBandRect(), (TRect{-5, -5, 105, 105}));
    EXPECT_EQ(frame.GetHitRect(), (TRect{-6, -6, 106, 106}));
    // Outside handles touch the rectangle without overlapping it: the first one ends at 0, where
    // the rectangle starts. Middle handles are centred on their edge, from 100 / 2 - 6 / 2 = 47 to
    // 53.
    const TRect handles[8] = {{-6, -6, 0, 0},     {100, -6, 106, 0}, {100, 100, 106, 106}, {-6, 100, 0, 106},
                              {47, -6, 53, 0},     {100, 47, 106, 53}, {47, 100, 53, 106},  {-6, 47, 0, 53}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frame.GetHandleRect(i), handles[i]) << i;
    }

    CSelectionFrame outlined;
    // The outline adds one pixel around the rectangle and pushes the handles out with it: the
    // first starts at -1 - 6 = -7.
    outlined.SetStyle(SELFRAME_BAND | SELFRAME_OUTLINE, 5, 6);
    EXPECT_EQ(outlined.GetOuterRect(), (TRect{-1, -1, 101, 101}));
    EXPECT_EQ(outlined.GetHandleRect(0), (TRect{-7, -7, -1, -1}));

    CSelectionFrame inside;
    // With handles inside, the outer rectangle stays equal to the rectangle and the outline uses
    // up its border pixels. The third handle therefore starts at 99 - 6 = 93.
    inside.SetStyle(SELFRAME_HANDLES_INSIDE | SELFRAME_OUTLINE | SELFRAME_MOVE_AREA, 5, 6);
    EXPECT_EQ(inside.GetOuterRect(), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(inside.GetBandRect(), (TRect{1, 1, 99, 99}));
    EXPECT_EQ(inside.GetHandleRect(0), (TRect{1, 1, 7, 7}));
    EXPECT_EQ(inside.GetHandleRect(2), (TRect{93, 93, 99, 99}));
}

TEST(SelectionFrame, HitTest)
{
    struct Case
    {
        const char* what;
        int x;
        int y;
        int expected;
    };
    // The band starts at -5, so x = -5 still moves the frame. At x = -6 only handles reach out
    // that far, and y = 20 is beside them.
    const Case outside[] = {
        {"top-left handle", -3, -3, 0},   {"top-right handle", 102, -3, 1}, {"bottom-right handle", 103, 103, 2},
        {"bottom-left handle", -1, 105, 3}, {"top middle", 50, -1, 4},     {"right middle", 101, 50, 5},
        {"bottom middle", 47, 100, 6},    {"left middle", -6, 52, 7},       {"band", -2, 20, kSelFrameMove},
        {"inside", 50, 50, -1},           {"beyond the band", -5, 20, kSelFrameMove},
        {"outside", -6, 20, -1},          {"far away", 300, 300, -1},
    };
    CSelectionFrame frame;
    for (const Case& c : outside) {
        EXPECT_EQ(frame.HitTest(c.x, c.y), c.expected) << c.what;
    }

    frame.SetInsideHit(true);
    EXPECT_EQ(frame.HitTest(50, 50), kSelFrameInside);
    frame.SetMoveArea(false); // without the move flag the band answers nothing
    EXPECT_EQ(frame.HitTest(-2, 20), -1);
    // Each setter changes just its own flag, so the band flag of the default style survives both
    // calls.
    EXPECT_EQ(frame.GetFlags(), SELFRAME_BAND | SELFRAME_INSIDE_HIT);

    CSelectionFrame masked;
    // Bit n of the mask stands for handle n; 0xFE clears bit 0 alone.
    masked.SetHandleMask(0xFE); // no top-left handle: its square is band there
    EXPECT_EQ(masked.HitTest(-3, -3), kSelFrameMove);
    masked.SetVisible(false);
    EXPECT_EQ(masked.HitTest(102, -3), -1);

    CSelectionFrame inside;
    // Here the whole interior moves the frame, except under handles. x = 100 misses because the
    // right edge is exclusive.
    inside.SetStyle(SELFRAME_HANDLES_INSIDE | SELFRAME_MOVE_AREA, 5, 6);
    EXPECT_EQ(inside.HitTest(2, 2), 0);
    EXPECT_EQ(inside.HitTest(50, 50), kSelFrameMove);
    EXPECT_EQ(inside.HitTest(100, 50), -1);
    inside.SetMoveArea(false);
    EXPECT_EQ(inside.HitTest(50, 50), -1);
}

TEST(SelectionFrame, HandleCursors)
{
    const CSelectionFrame frame;
    // Opposite handles resize along the same line and so share a cursor.
    const std::optional<Qt::CursorShape> expected[] = {
        Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,
        Qt::SizeAllCursor,   Qt::SizeAllCursor};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frame.GetHandleCursor(i), expected[i]) << i;
    }
    // -1 is also the hit test's answer for no part, and it has no cursor.
    EXPECT_EQ(frame.GetHandleCursor(-1), std::nullopt);
    EXPECT_EQ(frame.GetHandleCursor(10), std::nullopt);
}

TEST(SelectionFrame, DrawsBandOutlineAndHandles)
{
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    CSelectionFrame frame;
    // The outline puts the outer rectangle at 19 to 61, the band reaches 5 further to 14, and the
    // handles 6 further to 13.
    frame.SetRect({20, 20, 60, 60});
    frame.SetStyle(SELFRAME_BAND | SELFRAME_OUTLINE, 5, 6);
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(grey);
    {
        // The block ends the painter, so painting is finished before the pixels are read.
        QPainter painter(&image);
        frame.Draw(painter, true);
    }
    EXPECT_EQ(image.pixel(30, 18), white); // band: rows 14 to 18 above the outline at 19
    EXPECT_EQ(image.pixel(30, 14), white);
    EXPECT_EQ(image.pixel(30, 13), grey);
    EXPECT_EQ(image.pixel(30, 19), black); // the outline
    EXPECT_EQ(image.pixel(60, 40), black);
    EXPECT_EQ(image.pixel(40, 40), grey);  // the inside is left alone
    EXPECT_EQ(image.pixel(15, 15), black); // the top-left handle (13..19)
    EXPECT_EQ(image.pixel(37, 13), black); // the top middle handle (37..42, 13..18)
    EXPECT_EQ(image.pixel(36, 13), grey);

    QImage plain(80, 80, QImage::Format_RGB32);
    plain.fill(grey);
    {
        QPainter painter(&plain);
        // The same frame drawn with false shows white where true gave a black handle.
        frame.Draw(painter, false);
    }
    EXPECT_EQ(plain.pixel(15, 15), white);

    // A band too wide for the rectangle fills the whole band rectangle.
    CSelectionFrame small;
    // Two band widths need 10 pixels but the rectangle has only 8, so no hollow middle is left.
    small.SetStyle(SELFRAME_HANDLES_INSIDE | SELFRAME_BAND, 5, 6);
    small.SetRect({30, 30, 38, 38});
    QImage filled(80, 80, QImage::Format_RGB32);
    filled.fill(grey);
    {
        QPainter painter(&filled);
        small.Draw(painter, false);
    }
    EXPECT_EQ(filled.pixel(34, 34), white);
    EXPECT_EQ(filled.pixel(38, 34), grey);

    CSelectionFrame hidden;
    hidden.SetVisible(false);
    QImage untouched(120, 120, QImage::Format_RGB32);
    untouched.fill(grey);
    {
        QPainter painter(&untouched);
        hidden.Draw(painter, true);
    }
    EXPECT_EQ(untouched.pixel(0, 0), grey);
}

} // namespace
