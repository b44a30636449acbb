/*
 * Checks the axis code at three levels: the step chosen from a value span and pixel spacing, the
 * layout and plan built from that kind of step, and the pixels finally painted. Most tests walk a
 * table of cases and stream the inputs into each expectation, so a failure names its row. The
 * small helpers build styles and flatten a plan's ticks into vectors that can be compared whole.
 * Plans are tested as plain data, without a painter; only the last test draws, into an in-memory
 * image. The tests share constants and helpers but no changing state, so their order does not
 * matter.
 */
#include "foundation/ValueAxis.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The inputs translate to a smallest step of span * spacing / length, and the expected step is a
// round number no smaller than that. For 0..100 over 100 pixels at spacing 15 this gives 15,
// rounded up to 20; for 0..1 at spacing 30 it gives 0.3, rounded up to 0.5. Reversing the values
// leaves the step positive, and an unusable span is reported as 0.
TEST(ValueAxis, TickStep)
{
    struct Case
    {
        double val0;
        double val1;
        int length;
        int spacing;
        double step;
    };
    const Case cases[] = {
        {0, 10, 100, 20, 2.5}, // e = 2 is not below f/5 = 2
        {10, 0, 100, 20, 2.5},
        {0, 10, 100, 10, 1},
        {0, 1, 100, 30, 0.5},
        {0, 100, 100, 15, 20},
        {0, 1, 100, 1, 0.01},
        // No usable span: equal values, no length, no spacing, values that are not finite.
        {5, 5, 100, 20, 0},
        {0, 10, 0, 20, 0},
        {0, 10, 100, 0, 0},
        {0, kNaN, 100, 20, 0},
        {0, kInf, 100, 20, 0},
    };
    for (const Case& c : cases) {
        // Steps such as 0.01 have no exact binary form, so the comparison allows for rounding in
        // the last places.
        EXPECT_DOUBLE_EQ(GetAxisTickStep(c.val0, c.val1, c.length, c.spacing), c.step)
            << c.val0 << ".." << c.val1 << " over " << c.length << " by " << c.spacing;
    }
}

// Keeps the order of plan.ticks, so comparing the result also checks the direction in which ticks
// run along the axis.
std::vector<double> Values(const TAxisPlan& plan, bool majorOnly)
{
    std::vector<double> values;
    for (const TAxisTick& tick : plan.ticks)
        if (!majorOnly || tick.major)
            values.push_back(tick.value);
    return values;
}

// Leaves AXIS_LABELS out, so the layout cases depend on ticks alone. Fields other than flags keep
// the defaults of TAxisStyle.
TAxisStyle NoLabels()
{
    TAxisStyle style;
    style.flags = AXIS_TICKS_POSITIVE;
    return style;
}

// Each case spreads a span of 3 over 300 pixels, so one unit is 100 pixels and the tick at 1 on
// 0.5..3.5 lies at (1 - 0.5) * 100 = 50. Majors are the multiples of step * perMajor = 2, counted
// from value zero and not from the first visible tick. They therefore stay on the same values when
// the range is reversed or shifted.
TEST(ValueAxis, LayoutOfRisingAndFallingValues)
{
    struct Case
    {
        double val0;
        double val1;
        std::vector<double> ticks;
        std::vector<double> majors;
        std::vector<int> pixels;
    };
    const Case cases[] = {
        {0.5, 3.5, {1, 2, 3}, {2}, {50, 150, 250}},
        {3.5, 0.5, {3, 2, 1}, {2}, {50, 150, 250}},
        {-3.5, -0.5, {-3, -2, -1}, {-2}, {50, 150, 250}},
        {-0.5, -3.5, {-1, -2, -3}, {-2}, {50, 150, 250}},
        {0, 3, {0, 1, 2, 3}, {0, 2}, {0, 100, 200, 300}},
        {3, 0, {3, 2, 1, 0}, {2, 0}, {0, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        const TAxisPlan plan = PlanAxis(Qt::Horizontal, 0, 300, 0, c.val0, c.val1, 1, 2, NoLabels());
        EXPECT_EQ(Values(plan, false), c.ticks) << c.val0 << ".." << c.val1;
        EXPECT_EQ(Values(plan, true), c.majors) << c.val0 << ".." << c.val1;
        std::vector<int> pixels;
        for (const TAxisTick& tick : plan.ticks)
            pixels.push_back(tick.pixel);
        EXPECT_EQ(pixels, c.pixels) << c.val0 << ".." << c.val1;
    }
    const TAxisLayout layout = LayoutAxisTicks(0, 300, 0.5, 3.5, 1, 2);
    EXPECT_EQ(layout.count, 3);
    // The first tick has index 1, and 1 modulo 2 ticks per major leaves 1, so it is a minor one.
    EXPECT_EQ(layout.phase, 1);
    EXPECT_DOUBLE_EQ(layout.firstValue, 1);
    EXPECT_DOUBLE_EQ(layout.firstPixel, 50);
    EXPECT_DOUBLE_EQ(layout.pixelStep, 100);
    const TAxisLayout falling = LayoutAxisTicks(0, 300, 3.5, 0.5, 1, 2);
    // The sign of the direction sits in the value step; pixels still advance from the first end to
    // the second.
    EXPECT_DOUBLE_EQ(falling.step, -1);
    EXPECT_DOUBLE_EQ(falling.pixelStep, 100);
}

// Input that yields no usable ticks must give a count of 0, and dense input must not give more
// ticks than there are pixels. A span of 1e6 with step 1 over pixels 0 to 100 is held to 101, both
// ends included, which keeps loops over the ticks short.
TEST(ValueAxis, LayoutWithoutUsableTicksIsEmptyAndBounded)
{
    struct Case
    {
        const char* what;
        int p1;
        double val0;
        double val1;
        double step;
        int perMajor;
        int count;
    };
    const Case cases[] = {
        {"step 0", 100, 0, 10, 0, 2, 0},
        {"equal values", 100, 5, 5, 1, 2, 0},
        {"no ticks per major", 100, 0, 10, 1, 0, 0},
        {"negative ticks per major", 100, 0, 10, 1, -3, 0},
        {"step not a number", 100, 0, 10, kNaN, 2, 0},
        {"infinite value", 100, 0, kInf, 1, 2, 0},
        {"index beyond 64 bits", 100, 1e300, 2e300, 1, 2, 0},
        {"denser than the pixels", 100, 0, 1e6, 1, 2, 101},
        {"no pixels at all", 0, 0, 10, 1, 2, 1},
        {"index beyond 32 bits", 100, 3e9, 3e9 + 10, 1, 2, 11},
    };
    for (const Case& c : cases) {
        const TAxisLayout layout = LayoutAxisTicks(0, c.p1, c.val0, c.val1, c.step, c.perMajor);
        EXPECT_EQ(layout.count, c.count) << c.what;
    }
    // 3e9 is above the largest signed 32-bit integer, 2147483647, so a tick index held in an int
    // could not reproduce this value.
    EXPECT_DOUBLE_EQ(LayoutAxisTicks(0, 100, 3e9, 3e9 + 10, 1, 2).firstValue, 3e9);
}

TAxisStyle Labelled(uint32_t flags)
{
    TAxisStyle style;
    style.flags = flags | AXIS_LABELS;
    style.precision = 6;
    return style;
}

// Values 0..2 over 200 pixels put ticks at 0, 100 and 200, and one tick per major makes all three
// major. Label 1 is thus the one for value 1 at pixel 100. Where the text carries a space, it is
// on the side facing the tick or axis, and so forms the gap.
TEST(ValueAxis, TickLabelsBesideTheirTicks)
{
    // A horizontal axis along y = 50 and a vertical one along x = 50; the major tick at 100.
    struct Case
    {
        Qt::Orientation orientation;
        uint32_t flags;
        QString text;
        // Where the label's rectangle meets the tick (along) and the axis (across).
        int alongEdge; // 0 starts at, 1 ends at, 2 centred on the tick
        // True means larger coordinates: below a horizontal axis, or right of a vertical one.
        bool positiveSide;
    };
    const Case cases[] = {
        {Qt::Horizontal, AXIS_TICKS_POSITIVE, " 1", 0, true},
        {Qt::Horizontal, AXIS_TICKS_POSITIVE | AXIS_LABELS_OTHER_SIDE, "1 ", 1, true},
        {Qt::Horizontal, AXIS_TICKS_POSITIVE | AXIS_LABELS_CENTRED, "1", 2, true},
        {Qt::Horizontal, AXIS_TICKS_NEGATIVE, " 1", 0, false},
        {Qt::Horizontal, AXIS_TICKS_POSITIVE | AXIS_MIRROR, " 1", 0, false},
        {Qt::Vertical, AXIS_TICKS_POSITIVE, "1", 1, true}, // stands above its tick
        {Qt::Vertical, AXIS_TICKS_POSITIVE | AXIS_LABELS_OTHER_SIDE, "1", 0, true},
        {Qt::Vertical, AXIS_TICKS_POSITIVE | AXIS_LABELS_BESIDE, " 1", 2, true},
        {Qt::Vertical, AXIS_TICKS_NEGATIVE | AXIS_LABELS_BESIDE, "1 ", 2, false},
    };
    for (const Case& c : cases) {
        const TAxisStyle style = Labelled(c.flags);
        const TAxisPlan plan = PlanAxis(c.orientation, 0, 200, 50, 0, 2, 1, 1, style);
        // Stops the test before the index below could run past the end of the labels.
        ASSERT_EQ(plan.tickLabels.size(), 3u) << c.flags;
        const TAxisLabel& label = plan.tickLabels[1];
        EXPECT_EQ(label.text, c.text) << std::hex << c.flags;
        const bool vertical = c.orientation == Qt::Vertical;
        const int begin = vertical ? label.rect.top() : label.rect.left();
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the edge
        // just past it.
        const int end = vertical ? label.rect.bottom() + 1 : label.rect.right() + 1;
        if (c.alongEdge == 0) {
            EXPECT_EQ(begin, 100) << std::hex << c.flags;
        } else if (c.alongEdge == 1) {
            EXPECT_EQ(end, 100) << std::hex << c.flags;
        } else {
            // A label with an odd extent cannot be centred exactly on whole pixels, hence the
            // tolerance of 1.
            EXPECT_LE(std::abs((begin + end) / 2 - 100), 1) << std::hex << c.flags;
        }
        // The edge facing the axis is the one tested, so passing means the whole label lies clear
        // of the line at 50.
        const int near = vertical ? (c.positiveSide ? label.rect.left() : label.rect.right())
                                  : (c.positiveSide ? label.rect.top() : label.rect.bottom());
        if (c.positiveSide) {
            EXPECT_GT(near, 50) << std::hex << c.flags;
        } else {
            EXPECT_LT(near, 50) << std::hex << c.flags;
        }
    }
}

// With 20 pixels per unit, the majors 0, 5 and 10 fall at pixels 0, 100 and 200. End labels claim
// their room first, and a tick label that would overlap one is dropped.
TEST(ValueAxis, EndLabelsKeepTheirSpaceAndTinyValuesShowAsZero)
{
    const TAxisStyle ends = Labelled(AXIS_TICKS_POSITIVE | AXIS_ENDS_POSITIVE);
    const TAxisPlan plan = PlanAxis(Qt::Horizontal, 0, 200, 50, 0, 10, 1, 5, ends);
    ASSERT_EQ(plan.endLabels.size(), 2u);
    EXPECT_EQ(plan.endLabels[0].text, " 0");
    EXPECT_EQ(plan.endLabels[0].rect.left(), 0);
    EXPECT_EQ(plan.endLabels[1].text, "10 ");
    EXPECT_EQ(plan.endLabels[1].rect.right() + 1, 200);
    // The major at 0 would overlap the end label of 0 and is not written; the one at 10 starts where
    // the end label of 10 ends.
    ASSERT_EQ(plan.tickLabels.size(), 2u);
    EXPECT_EQ(plan.tickLabels[0].text, " 5");
    EXPECT_EQ(plan.tickLabels[1].text, " 10");

    // Moving the end labels outside reverses which major is lost: the label of 0 now ends at pixel
    // 0, leaving room for that major, while the label of 10 starts at 200, just where the major's
    // own would.
    const TAxisStyle outside = Labelled(AXIS_TICKS_POSITIVE | AXIS_ENDS_POSITIVE | AXIS_END_LABELS_OUTSIDE);
    const TAxisPlan beyond = PlanAxis(Qt::Horizontal, 0, 200, 50, 0, 10, 1, 5, outside);
    EXPECT_EQ(beyond.endLabels[0].text, "0 ");
    EXPECT_EQ(beyond.endLabels[0].rect.right() + 1, 0);
    EXPECT_EQ(beyond.endLabels[1].rect.left(), 200);
    ASSERT_EQ(beyond.tickLabels.size(), 2u);
    EXPECT_EQ(beyond.tickLabels[0].text, " 0");
    EXPECT_EQ(beyond.tickLabels[1].text, " 5");

    const TAxisStyle centred = Labelled(AXIS_TICKS_POSITIVE | AXIS_ENDS_POSITIVE | AXIS_END_LABELS_CENTRED);
    const TAxisPlan middle = PlanAxis(Qt::Horizontal, 0, 200, 50, 0, 10, 1, 5, centred);
    EXPECT_EQ(middle.endLabels[1].text, "10");
    EXPECT_GT(middle.endLabels[1].rect.top(), 56); // beyond the end marks

    // A value below 1e-14 in magnitude is written as 0.
    const TAxisPlan tiny = PlanAxis(Qt::Horizontal, 0, 200, 50, -1e-15, 10, 1, 5, ends);
    EXPECT_EQ(tiny.endLabels[0].text, " 0");
}

// Ten units over pixels 10 to 110 make 10 pixels per unit, so the tick at 1 is at x = 20 and the
// major at 5 is at x = 60. Each mark is probed at its last pixel and one beyond, which pins its
// length exactly.
TEST(ValueAxis, DrawsTheLineTicksAndMarks)
{
    TAxisStyle style;
    style.flags = AXIS_TICKS_POSITIVE | AXIS_ENDS_NEGATIVE;
    style.minorLength = 3;
    style.majorLength = 6;
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawAxisHorz(painter, 10, 110, 20, 0, 10, 1, 5, style);
    }
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // x = 15 lies between the ticks at 10 and 20, so only the line itself can colour this pixel.
    EXPECT_EQ(image.pixel(15, 20), black);  // the line
    EXPECT_EQ(image.pixel(110, 20), black); // its last pixel
    EXPECT_EQ(image.pixel(111, 20), white);
    EXPECT_EQ(image.pixel(20, 23), black);  // the minor tick at 1 reaches 3 pixels below
    EXPECT_EQ(image.pixel(20, 24), white);
    EXPECT_EQ(image.pixel(60, 26), black);  // the major tick at 5 reaches 6
    EXPECT_EQ(image.pixel(60, 27), white);
    EXPECT_EQ(image.pixel(60, 19), white);  // no ticks above
    EXPECT_EQ(image.pixel(10, 14), black);  // end marks above both ends
    EXPECT_EQ(image.pixel(110, 14), black);
    EXPECT_EQ(image.pixel(10, 13), white);

    QImage bare(120, 40, QImage::Format_RGB32);
    bare.fill(Qt::white);
    // Replaces the flags but keeps the lengths set above; the ticks must still be drawn when the
    // line is not.
    style.flags = AXIS_TICKS_POSITIVE | AXIS_NO_LINE;
    {
        QPainter painter(&bare);
        DrawAxisHorz(painter, 10, 110, 20, 0, 10, 1, 5, style);
    }
    EXPECT_EQ(bare.pixel(15, 20), white);
    EXPECT_EQ(bare.pixel(20, 21), black);
}

} // namespace
