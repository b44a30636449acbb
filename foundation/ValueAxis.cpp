/*
 * Works out where the ticks and labels of an axis go, then paints them. LayoutAxisTicks turns the
 * value range into evenly spaced ticks, PlanAxis rounds these to pixels and has a TLabelPlacer set
 * the label rectangles, and DrawAxis paints the finished plan, so a plan can be had without a
 * painter. Positions are kept as along and across the axis until TAxisFrame turns them into x and
 * y, which lets the same code serve both orientations. GetAxisTickStep stands apart: the other
 * functions take the step from their caller.
 */
#include "foundation/ValueAxis.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond this the tick index of a value no longer fits a 64-bit integer exactly.
constexpr double kMaxTickIndex = 4.0e18;
// Pixels added to half the line width, or to the major mark length, to get a label's offset from
// the axis pixel.
constexpr int kLabelGap = 2;

// The sides as they stand after AXIS_MIRROR, so code that uses them need not look at that flag
// again.
struct TSides
{
    bool ticksPositive;
    bool ticksNegative;
    bool endsPositive;
    bool endsNegative;
    bool labelsPositive;
};

TSides SidesOf(uint32_t flags)
{
    TSides s{(flags & AXIS_TICKS_POSITIVE) != 0, (flags & AXIS_TICKS_NEGATIVE) != 0,
             (flags & AXIS_ENDS_POSITIVE) != 0, (flags & AXIS_ENDS_NEGATIVE) != 0, true};
    if (flags & AXIS_MIRROR) {
        std::swap(s.ticksPositive, s.ticksNegative);
        std::swap(s.endsPositive, s.endsNegative);
    }
    // Worked out after the swap, so mirroring moves the labels too: AXIS_TICKS_POSITIVE |
    // AXIS_MIRROR puts them on the negative side. Marks on both sides, or none, give the positive
    // side.
    s.labelsPositive = s.ticksPositive || s.endsPositive || !(s.ticksNegative || s.endsNegative);
    return s;
}

QString FormatAxisValue(double value, int precision)
{
    // Tick values are computed sums, and one like -0.3 + 3 * 0.1 leaves about 5.6e-17 where 0 is
    // meant. Without this the label would show that residue, or "-0" for a negative zero.
    if (std::fabs(value) < 1e-14)
        value = 0;
    return QString::asprintf("%.*g", precision, value);
}

// Rectangles from a range along the axis and one across it.
class TAxisFrame
{
public:
    TAxisFrame(Qt::Orientation orientation, int pos) : m_vertical(orientation == Qt::Vertical), m_pos(pos) {}

    bool IsVertical() const { return m_vertical; }
    QRect Rect(int along0, int along1, int across0, int across1) const
    {
        // The second bound of each range is exclusive, so the differences are the width and
        // height.
        return m_vertical ? QRect(across0, along0, across1 - across0, along1 - along0)
                          : QRect(along0, across0, along1 - along0, across1 - across0);
    }
    // A mark of a length beyond the axis pixel on one or both sides, width pixels wide along the axis.
    QRect Mark(int at, int width, int length, bool positive, bool negative) const
    {
        // An odd width is centred on the position and an even one leans towards growing pixels: at
        // 10, width 3 covers 9 to 11 and width 2 covers 10 and 11.
        const int a0 = at - (width - 1) / 2;
        // The axis pixel itself belongs to the mark, which joins it to the line. With the axis at
        // 50 and length 6, a positive mark covers 50 to 56 and a two-sided one 44 to 56.
        const int c0 = negative ? m_pos - length : m_pos;
        const int c1 = positive ? m_pos + length + 1 : m_pos + 1;
        return Rect(a0, a0 + width, c0, c1);
    }
    // A text's extent across the axis at an offset from the axis pixel, on the labels' side.
    std::pair<int, int> Across(int offset, int extent, bool positive) const
    {
        // On the negative side the extent is subtracted as well, so the text ends at the offset:
        // axis 50, offset 3 and extent 10 give 53 to 63 or 37 to 47.
        return positive ? std::make_pair(m_pos + offset, m_pos + offset + extent)
                        : std::make_pair(m_pos - offset - extent, m_pos - offset);
    }

private:
    bool m_vertical;
    int m_pos;
};

// Keeps references only, so the frame and metrics must outlive it; PlanAxis holds all three as
// locals.
struct TLabelPlacer
{
    const TAxisFrame& frame;
    const QFontMetrics& metrics;
    bool positive;
    bool turned; // a vertical axis's labels read upwards

    // along0: where the text begins along the axis; offset across it.
    TAxisLabel Place(const QString& text, int along0, int offset) const
    {
        const int width = metrics.horizontalAdvance(text);
        const int height = metrics.height();
        // True when the text reads along the axis: horizontal axes, and vertical ones with turned
        // labels. The text width then counts along the axis and the font height across it;
        // otherwise the two change places.
        const bool lengthwise = frame.IsVertical() == turned;
        const int alongExtent = lengthwise ? width : height;
        const auto [c0, c1] = frame.Across(offset, lengthwise ? height : width, positive);
        return {text, frame.Rect(along0, along0 + alongExtent, c0, c1)};
    }
    int AlongExtent(const QString& text) const
    {
        // Must choose the same extent as Place does, because callers subtract it from a pixel to
        // centre a label or to make it end there.
        return frame.IsVertical() != turned ? metrics.height() : metrics.horizontalAdvance(text);
    }
};

TAxisLabel PlaceTickLabel(const TLabelPlacer& placer, uint32_t flags, int pixel, const QString& value, int adjacent,
                          int beyondTicks)
{
    if (placer.frame.IsVertical()) {
        // The flags are tested in order of precedence: beside, centred, other side. A horizontal
        // axis does not look at AXIS_LABELS_BESIDE.
        if (flags & AXIS_LABELS_BESIDE) {
            const QString text = placer.positive ? QLatin1Char(' ') + value : value + QLatin1Char(' ');
            return placer.Place(text, pixel - placer.AlongExtent(text) / 2, beyondTicks);
        }
        // A centred label lies level with its tick mark, so it has to start beyond the mark.
        // Labels that sit to one side of the tick can stay close to the line.
        if (flags & AXIS_LABELS_CENTRED)
            return placer.Place(value, pixel - placer.AlongExtent(value) / 2, beyondTicks);
        if (flags & AXIS_LABELS_OTHER_SIDE)
            return placer.Place(value, pixel, adjacent);
        // Ends at the tick, so the label stands above it; a label 12 pixels high at tick 100 takes
        // 88 to 100.
        return placer.Place(value, pixel - placer.AlongExtent(value), adjacent);
    }
    if (flags & AXIS_LABELS_CENTRED)
        return placer.Place(value, pixel - placer.AlongExtent(value) / 2, beyondTicks);
    if (flags & AXIS_LABELS_OTHER_SIDE) {
        // The blank keeps the digits off the tick mark, and is measured with the text so that the
        // label still ends at the tick.
        const QString text = value + QLatin1Char(' ');
        return placer.Place(text, pixel - placer.AlongExtent(text), adjacent);
    }
    return placer.Place(QLatin1Char(' ') + value, pixel, adjacent);
}

// inward: +1 when the axis runs on from this end to growing pixels, -1 otherwise.
TAxisLabel PlaceEndLabel(const TLabelPlacer& placer, uint32_t flags, int end, int inward, const QString& value,
                         int adjacent, int beyondMarks)
{
    if (flags & AXIS_END_LABELS_CENTRED)
        return placer.Place(value, end - placer.AlongExtent(value) / 2, beyondMarks);
    // With the end at 0, inward +1 and an extent of 30, the label takes 0 to 30, or -30 to 0 with
    // AXIS_END_LABELS_OUTSIDE.
    const int direction = (flags & AXIS_END_LABELS_OUTSIDE) ? -inward : inward;
    QString text = value;
    // The blank goes on the side facing the end mark, which depends on the direction just chosen.
    if (!placer.frame.IsVertical())
        text = direction > 0 ? QLatin1Char(' ') + value : value + QLatin1Char(' ');
    const int extent = placer.AlongExtent(text);
    return placer.Place(text, direction > 0 ? end : end - extent, adjacent);
}

void DrawAxis(QPainter& dc, Qt::Orientation orientation, int p0, int p1, int pos, double val0, double val1,
              double step, int ticksPerMajor, const TAxisStyle& style)
{
    const TAxisPlan plan = PlanAxis(orientation, p0, p1, pos, val0, val1, step, ticksPerMajor, style);
    const TAxisFrame frame(orientation, pos);
    const TSides sides = SidesOf(style.flags);
    dc.save();
    const QBrush line(style.lineColor);
    if (!(style.flags & AXIS_NO_LINE)) {
        const int a0 = std::min(p0, p1);
        // The ends may come in either order, and the added 1 includes the last pixel, since the
        // range is exclusive.
        const int a1 = std::max(p0, p1) + 1;
        const int c0 = pos - (style.lineWidth - 1) / 2;
        // A line width of 0 still paints one pixel; only AXIS_NO_LINE leaves the line out.
        dc.fillRect(frame.Rect(a0, a1, c0, c0 + std::max(style.lineWidth, 1)), line);
    }
    if (sides.endsPositive || sides.endsNegative)
        for (int end : {p0, p1})
            dc.fillRect(frame.Mark(end, style.majorWidth, style.majorLength, sides.endsPositive, sides.endsNegative),
                        line);
    if (sides.ticksPositive || sides.ticksNegative)
        for (const TAxisTick& tick : plan.ticks) {
            const int width = tick.major ? style.majorWidth : style.minorWidth;
            const int length = tick.major ? style.majorLength : style.minorLength;
            dc.fillRect(frame.Mark(tick.pixel, width, length, sides.ticksPositive, sides.ticksNegative), line);
        }
    dc.setFont(style.font);
    dc.setPen(style.textColor);
    dc.setBackgroundMode(Qt::TransparentMode);
    // The same condition that PlanAxis gives its placer. If the two differed, text would be drawn
    // into rectangles measured for the other reading direction.
    const bool turned = style.turnedLabels && frame.IsVertical();
    for (const auto* labels : {&plan.endLabels, &plan.tickLabels})
        for (const TAxisLabel& label : *labels) {
            if (!turned) {
                dc.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label.text);
                continue;
            }
            // Upwards from the rectangle's bottom-left corner.
            dc.save();
            dc.translate(label.rect.left(), label.rect.top() + label.rect.height());
            dc.rotate(-90);
            // After the turn the text runs along the former height, so width and height swap: a
            // label 12 wide and 40 high is written into 40 by 12.
            dc.drawText(QRect(0, 0, label.rect.height(), label.rect.width()),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label.text);
            dc.restore();
        }
    dc.restore();
}

} // namespace

// For values 0 to 100 over 400 pixels with spacing 50, e is 12.5 and f is 100, so the step is f/5
// = 20, or 80 pixels. The step covers at least the spacing asked for, because e is rounded up.
double GetAxisTickStep(double val0, double val1, int length, int spacing)
{
    const double e = std::fabs((val1 - val0) * spacing / length);
    // Written as a negated comparison so that NaN, as from 0 / 0, is caught along with 0.
    if (!(e > 0) || !std::isfinite(e))
        return 0;
    const double f = std::pow(10.0, std::ceil(std::log10(e)));
    if (e < f / 5)
        return f / 5;
    if (e < f / 4)
        return f / 4;
    if (e < f / 2)
        return f / 2;
    return f;
}

TAxisLayout LayoutAxisTicks(int p0, int p1, double val0, double val1, double step, int ticksPerMajor)
{
    TAxisLayout layout;
    layout.ticksPerMajor = ticksPerMajor;
    if (!(step != 0) || !std::isfinite(step) || !std::isfinite(val0) || !std::isfinite(val1) || val0 == val1 ||
        ticksPerMajor < 1)
        return layout;
    const double size = std::fabs(step);
    const bool rising = val0 < val1;
    // Indices of the outermost multiples of the step inside the range. Falling from 9.5 to 2 with
    // step 2 gives first 4 and last 1: the ticks 8, 6, 4 and 2.
    const double first = rising ? std::ceil(val0 / size) : std::floor(val0 / size);
    const double last = rising ? std::floor(val1 / size) : std::ceil(val1 / size);
    // Must come before the casts to int64_t below, which are undefined for values out of range.
    // The negated form also stops NaN.
    if (!(std::fabs(first) < kMaxTickIndex) || !(std::fabs(last) < kMaxTickIndex))
        return layout;
    const double count = rising ? last - first + 1 : first - last + 1;
    const double scale = static_cast<double>(p1 - p0) / (val1 - val0);
    // A count below 1 means that no multiple lies in the range, as between 0.2 and 0.8 with step
    // 1.
    if (count < 1 || !std::isfinite(scale))
        return layout;
    const int64_t pixels = std::llabs(static_cast<int64_t>(p1) - p0) + 1;
    const auto r = static_cast<int64_t>(first);
    // The % operator keeps the sign of the index, so negative ones are shifted into 0 to
    // ticksPerMajor - 1: -3 with 5 ticks per major gives 2.
    int64_t remainder = r % ticksPerMajor;
    if (remainder < 0)
        remainder += ticksPerMajor;
    layout.count = static_cast<int>(std::min(static_cast<int64_t>(count), pixels));
    layout.firstValue = static_cast<double>(r) * size;
    layout.step = rising ? size : -size;
    layout.firstPixel = p0 + (layout.firstValue - val0) * scale;
    layout.pixelStep = layout.step * scale;
    // Chosen so that the counter reaches ticksPerMajor at indices divisible by it. With 5, rising
    // from index 3 starts at 3 and makes index 5 major; falling from 7 has remainder 2, starts at
    // 3 and also makes 5 major.
    if (rising)
        layout.phase = remainder == 0 ? ticksPerMajor : static_cast<int>(remainder);
    else
        layout.phase = ticksPerMajor - static_cast<int>(remainder);
    return layout;
}

TAxisPlan PlanAxis(Qt::Orientation orientation, int p0, int p1, int pos, double val0, double val1, double step,
                   int ticksPerMajor, const TAxisStyle& style)
{
    TAxisPlan plan;
    const uint32_t flags = style.flags;
    const TSides sides = SidesOf(flags);
    const TAxisFrame frame(orientation, pos);
    const QFontMetrics metrics(style.font);
    const TLabelPlacer placer{frame, metrics, sides.labelsPositive, style.turnedLabels && frame.IsVertical()};
    const int adjacent = style.lineWidth / 2 + kLabelGap;
    const bool ticksOnLabelSide = sides.labelsPositive ? sides.ticksPositive : sides.ticksNegative;
    const bool endsOnLabelSide = sides.labelsPositive ? sides.endsPositive : sides.endsNegative;
    // The major length is enough here because only major ticks get labels. With the default style
    // this is 8, against 2 for adjacent.
    const int beyondTicks = ticksOnLabelSide ? style.majorLength + kLabelGap : adjacent;
    const int beyondMarks = endsOnLabelSide ? style.majorLength + kLabelGap : adjacent;
    const bool labels = (flags & AXIS_LABELS) != 0;

    // End labels need an end mark on at least one side. They are planned before the ticks because
    // tick labels are tested against them.
    if (labels && (sides.endsPositive || sides.endsNegative)) {
        const int inward = p1 >= p0 ? 1 : -1;
        plan.endLabels.push_back(
            PlaceEndLabel(placer, flags, p0, inward, FormatAxisValue(val0, style.precision), adjacent, beyondMarks));
        plan.endLabels.push_back(
            PlaceEndLabel(placer, flags, p1, -inward, FormatAxisValue(val1, style.precision), adjacent, beyondMarks));
    }

    const TAxisLayout layout = LayoutAxisTicks(p0, p1, val0, val1, step, ticksPerMajor);
    int counter = layout.phase;
    for (int i = 0; i < layout.count; ++i) {
        // Multiplied out from the first tick rather than added up, so rounding errors do not build
        // up along the axis.
        const double value = layout.firstValue + i * layout.step;
        const int pixel = static_cast<int>(std::floor(layout.firstPixel + i * layout.pixelStep + 0.5));
        const bool major = counter >= layout.ticksPerMajor;
        plan.ticks.push_back({pixel, major, value});
        if (major) {
            counter = 0;
            if (labels) {
                TAxisLabel label = PlaceTickLabel(placer, flags, pixel, FormatAxisValue(value, style.precision),
                                                  adjacent, beyondTicks);
                // The end label wins: a tick label that overlaps it is dropped, while its tick
                // stays in the plan. Tick labels are not tested against each other.
                const bool clashes = std::any_of(plan.endLabels.begin(), plan.endLabels.end(),
                                                 [&](const TAxisLabel& end) { return end.rect.intersects(label.rect); });
                if (!clashes)
                    plan.tickLabels.push_back(std::move(label));
            }
        }
        ++counter;
    }
    return plan;
}

void DrawAxisVert(QPainter& dc, int y0, int y1, int x, double val0, double val1, double step, int ticksPerMajor,
                  const TAxisStyle& style)
{
    DrawAxis(dc, Qt::Vertical, y0, y1, x, val0, val1, step, ticksPerMajor, style);
}

void DrawAxisHorz(QPainter& dc, int x0, int x1, int y, double val0, double val1, double step, int ticksPerMajor,
                  const TAxisStyle& style)
{
    DrawAxis(dc, Qt::Horizontal, x0, x1, y, val0, val1, step, ticksPerMajor, style);
}
