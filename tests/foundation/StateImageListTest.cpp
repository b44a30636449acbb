/*
 * Checks how a TStateImageList turns a base image list and a few state strips into one composed
 * icon per combination of states, how a point is mapped to a state, and how state vectors are
 * recycled. The fixture prepares a list of two images and three strips. Build runs first in each
 * test because strides, hit tests and vectors depend on it. It appends to the caller's list, so
 * composed icons are looked up after the two base images.
 */
#include "foundation/StateImageList.h"

#include <gtest/gtest.h>

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);

// A strip of `frames` frames of w x h pixels, frame k filled with colours[k]; the first column of
// every frame is the transparent colour.
QImage Strip(int frames, int w, int h, const std::vector<QRgb>& colours)
{
    // RGB32 carries no alpha, so transparency in a composed icon can only come from the magenta
    // column.
    QImage image(frames * w, h, QImage::Format_RGB32);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(k * w + x, y, x == 0 ? kMagenta : colours[static_cast<size_t>(k)]);
    return image;
}

class StateImageListTest : public ::testing::Test
{
protected:
    StateImageListTest()
    {
        list.iconSize = QSize(16, 8);
        list.images = {QImage(16, 8, QImage::Format_ARGB32), QImage(16, 8, QImage::Format_ARGB32)};
        // Strips 0 and 1 have 3 and 2 frames, giving 3 * 2 = 6 combinations; the strip with state
        // -1 adds none. Rects exclude their right and bottom edges: {8, 0, 12, 4} is four pixels
        // wide.
        strips[0] = {0, {0, 0, 4, 4}, Strip(3, 4, 4, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)})};
        strips[1] = {1, {8, 0, 12, 4}, Strip(2, 4, 4, {qRgb(10, 10, 10), qRgb(20, 20, 20)})};
        strips[2] = {-1, {0, 4, 4, 8}, Strip(2, 4, 4, {qRgb(99, 0, 0), qRgb(0, 99, 0)})};
    }
    TImageList list;
    TStateStrip strips[3];
    TStateImageList states;
};

TEST_F(StateImageListTest, ComposesOneIconPerCombination)
{
    ASSERT_TRUE(states.Build(list, strips, 3));
    EXPECT_EQ(states.GetBaseCount(), 2);
    ASSERT_EQ(list.images.size(), 2 + 6);
    EXPECT_EQ(states.GetStride(0), 1);
    EXPECT_EQ(states.GetStride(1), 3);
    const QRgb first[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const QRgb second[] = {qRgb(10, 10, 10), qRgb(20, 20, 20)};
    // With strides 1 and 3, icon c shows value c % 3 of state 0 and c / 3 of state 1: c = 4 gives
    // green and (20, 20, 20).
    for (int c = 0; c < 6; ++c) {
        const QImage& icon = list.images[2 + c];
        EXPECT_EQ(icon.pixel(2, 2), first[c % 3]) << c;
        EXPECT_EQ(icon.pixel(10, 2), second[c / 3]) << c;
        EXPECT_EQ(icon.pixel(2, 6), qRgb(99, 0, 0)) << c; // not a state: its first frame
        EXPECT_EQ(qAlpha(icon.pixel(0, 2)), 0) << c;      // the transparent colour is left out
        EXPECT_EQ(qAlpha(icon.pixel(14, 6)), 0) << c;     // nothing drawn there
    }
    TStateVector* vector = states.AcquireStates();
    // The index is the base count plus each value times its stride: 2 + 1 * 1 + 1 * 3 = 6.
    vector->values = {1, 1};
    EXPECT_EQ(states.GetImageIndex(*vector), 2 + 4);
    EXPECT_EQ(list.images[states.GetImageIndex(*vector)].pixel(2, 2), first[1]);
    vector->Release();
}

TEST_F(StateImageListTest, HitTestFindsTheStateUnderAPoint)
{
    ASSERT_TRUE(states.Build(list, strips, 3));
    EXPECT_EQ(states.HitTestState(1, 1), 0);
    EXPECT_EQ(states.HitTestState(11, 3), 1);
    EXPECT_EQ(states.HitTestState(12, 3), -1);
    EXPECT_EQ(states.HitTestState(1, 5), -1); // the strip without a state is no state
}

TEST_F(StateImageListTest, VectorsComeBackThroughTheCache)
{
    ASSERT_TRUE(states.Build(list, strips, 3));
    TStateVector* a = states.AcquireStates();
    TStateVector* b = states.AcquireStates();
    EXPECT_NE(a, b);
    a->values = {2, 1};
    a->Release(); // into the cache
    b->Release(); // the cache is taken: freed
    // The cache holds one vector, and it comes back with zeroed values, so {2, 1} does not leak to
    // the next user.
    TStateVector* again = states.AcquireStates();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->values, (std::vector<int>{0, 0}));
    again->Release();
    states.Clear();
    EXPECT_EQ(states.GetStateCount(), 0);
}

TEST_F(StateImageListTest, RefusesStripsItCannotCut)
{
    TStateStrip bad = strips[0];
    bad.rect = {0, 0, 0, 4};
    EXPECT_FALSE(states.Build(list, &bad, 1));
    // The strip is only 3 * 4 = 12 pixels wide.
    bad.rect = {0, 0, 40, 4}; // wider than the bitmap
    EXPECT_FALSE(states.Build(list, &bad, 1));
    // A refused Build leaves the list as it was.
    EXPECT_EQ(list.images.size(), 2);
}

} // namespace
