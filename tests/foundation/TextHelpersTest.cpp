/*
 * Pins down the text helpers (integer lists, HTML escaping, string array growth, dates and times
 * by locale) and the frame of axes built from a direction. Expected text is written out where the
 * format is fixed and taken from QLocale where the locale decides the wording. The parser tests
 * prefill their cells with 9, so a cell that was never written shows.
 */
#include "foundation/DirectionFrame.h"
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <climits>
#include <cmath>

namespace {

TEST(TextHelpers, IntListsRoundTrip)
{
    const int values[] = {3, -1, 7};
    EXPECT_EQ(FormatIntList(values, 3), "3 -1 7");
    EXPECT_EQ(FormatIntList(values, 0), "");
    // A negative count is treated like zero.
    EXPECT_EQ(FormatIntList(values, -2), "");

    int cells[4] = {9, 9, 9, 9};
    EXPECT_EQ(ParseIntList("3 -1 7", cells, 4), 3);
    EXPECT_EQ(cells[0], 3);
    EXPECT_EQ(cells[1], -1);
    EXPECT_EQ(cells[2], 7);
    EXPECT_EQ(cells[3], 9); // untouched
}

TEST(TextHelpers, ParseIntListStopsAtTheFirstNonInteger)
{
    // Here n is the room offered to the parser, count the number of integers it should report, and
    // first the expected cells[0]; a first of 9 means nothing was stored.
    struct Case
    {
        const char* text;
        int n;
        int count;
        int first;
    } cases[] = {
        {"1 2 3", 2, 2, 1},          // at most n
        {"  +5\t\n6", 4, 2, 5},      // "%d" skips any white space and takes a sign
        {"4 x 5", 4, 1, 4},
        {"4x5", 4, 1, 4},            // "x5" is no integer
        {"", 4, 0, 9},
        {"-", 4, 0, 9},
        {"2147483647 -2147483648", 4, 2, INT_MAX},
        {"2147483648 1", 4, 0, 9},   // too big for an int: not wrapped around
        {"99999999999999999999999 1", 4, 0, 9},
        {"1 -2147483649", 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int cells[4] = {9, 9, 9, 9};
        EXPECT_EQ(ParseIntList(c.text, cells, c.n), c.count);
        EXPECT_EQ(cells[0], c.first);
    }
    // A null text reads as an empty list.
    int cell = 9;
    EXPECT_EQ(ParseIntList(nullptr, &cell, 1), 0);
}

TEST(TextHelpers, EscapeHtmlMarksTheNineCharacters)
{
    // The escape is an ampersand, the decimal character code and a semicolon, without the '#' of
    // an HTML reference: '<' is 60 and becomes "&60;". The ampersands this inserts must not be
    // escaped again.
    EXPECT_EQ(EscapeHtml("a<b & c"), "a&60;b &38; c");
    EXPECT_EQ(EscapeHtml("&<>!@#$[]"), "&38;&60;&62;&33;&64;&35;&36;&91;&93;");
    EXPECT_EQ(EscapeHtml("Fan 12 (top) \"x\" ;"), "Fan 12 (top) \"x\" ;");
    EXPECT_EQ(EscapeHtml(QString(QChar(0xB0)) + "C"), QString(QChar(0xB0)) + "C");
}

TEST(TextHelpers, ReserveStringArrayGrowsToExactlyN)
{
    TStringArray a;
    a.Add("one");
    a.Add("two");
    // Read rather than assumed, since Add chooses its own growth.
    const int32_t before = a.GetCapacity();
    ReserveStringArray(a, before + 3);
    EXPECT_EQ(a.GetCapacity(), before + 3);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a[1], "two");
    // A request below the present capacity does not shrink the array.
    ReserveStringArray(a, 1);
    EXPECT_EQ(a.GetCapacity(), before + 3);
}

TEST(TextHelpers, DatesAndTimesFollowTheLocale)
{
    const QDate date(2024, 3, 5);
    const QTime time(14, 7, 9);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FormatLongDate(date, en), en.toString(date, QLocale::LongFormat));
    EXPECT_TRUE(FormatLongDate(date, en).contains("March"));
    const QString t = FormatTimeOfDay(time, en);
    // The character before PM depends on the locale data, so only the two ends are compared.
    EXPECT_TRUE(t.startsWith("2:07:09")) << t.toStdString();
    EXPECT_TRUE(t.endsWith("PM")) << t.toStdString();
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatTimeOfDay(time, de), "14:07:09");
    EXPECT_TRUE(FormatLongDate(date, de).contains(QString::fromUtf8("März")));
}

struct FrameCase
{
    // The direction need not have unit length; z is what it becomes after normalising, and x and y
    // complete the frame.
    TPoint3d direction;
    TPoint3d x, y, z;
};

TEST(DirectionFrame, ArbitraryAxisAlgorithm)
{
    const double r = 1 / std::sqrt(2.0);
    const FrameCase cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},       // normalised first
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},       // far from Z: world Z × N
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{1, 1, 0}, {-r, r, 0}, {0, 0, 1}, {r, r, 0}},
    };
    for (const FrameCase& c : cases) {
        TDirectionFrame f;
        MakeFrameFromNormal(f, &c.direction, 2.5);
        const TPoint3d want[] = {c.x, c.y, c.z};
        for (int col = 0; col < 3; ++col) {
            EXPECT_TRUE(f.Axis(col).EqualsWithin(want[col], 1e-15))
                << "direction " << c.direction.x << " " << c.direction.y << " " << c.direction.z
                << " axis " << col;
        }
        // The last argument lands in the translation along world Z, even when the normal points
        // elsewhere.
        EXPECT_EQ(f.Axis(3), (TPoint3d{0, 0, 2.5}));
    }
    // Just inside and just outside the 1/64 bound around the world Z axis.
    TDirectionFrame f;
    // The bound is 0.015625. Normalised, 0.015 stays below it and 0.016 above, so X jumps from
    // near (1, 0, 0) to (0, 1, 0) between two almost equal directions.
    const TPoint3d inside{0.015, 0, 1};
    MakeFrameFromNormal(f, &inside, 0);
    EXPECT_GT(f.Axis(0).x, 0.99); // world Y × N: close to +X
    const TPoint3d outside{0.016, 0, 1};
    MakeFrameFromNormal(f, &outside, 0);
    EXPECT_GT(f.Axis(0).y, 0.99); // world Z × N: close to +Y
}

TEST(DirectionFrame, NoDirectionIsTheIdentityAndRotationIgnoresTranslation)
{
    TDirectionFrame f;
    // A null direction keeps the identity axes, yet the offset -4 still goes into the translation.
    MakeFrameFromNormal(f, nullptr, -4);
    EXPECT_EQ(f.Axis(0), (TPoint3d{1, 0, 0}));
    EXPECT_EQ(f.Axis(1), (TPoint3d{0, 1, 0}));
    EXPECT_EQ(f.Axis(2), (TPoint3d{0, 0, 1}));
    EXPECT_EQ(f.Axis(3), (TPoint3d{0, 0, -4}));
    EXPECT_EQ(FrameRotateVector(f, {1, 2, 3}), (TPoint3d{1, 2, 3}));

    const TPoint3d down{0, 0, -1};
    MakeFrameFromNormal(f, &down, 10);
    // The axes for straight down are (-1, 0, 0), (0, 1, 0) and (0, 0, -1), so x and z change sign;
    // the translation of 10 is not added.
    EXPECT_EQ(FrameRotateVector(f, {1, 2, 3}), (TPoint3d{-1, 2, -3}));
}

} // namespace
