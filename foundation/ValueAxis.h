// Value axes: a line between two pixels that maps val0 to p0 and val1 to p1, with minor and major
// ticks at a rounded step, end marks and value labels, and the rounded step itself.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <cstdint>
#include <vector>

class QPainter;

// The positive side of an axis is that of growing pixel coordinates across it (right of a vertical
// axis, below a horizontal one); labels stand on the side the ticks go to (the positive side unless
// only negative-side ticks are asked for), beside the axis line.
inline constexpr uint32_t AXIS_TICKS_POSITIVE = 0x001;
inline constexpr uint32_t AXIS_TICKS_NEGATIVE = 0x002;
inline constexpr uint32_t AXIS_ENDS_POSITIVE = 0x004; // end marks of the major length
inline constexpr uint32_t AXIS_ENDS_NEGATIVE = 0x008;
inline constexpr uint32_t AXIS_NO_LINE = 0x010;
inline constexpr uint32_t AXIS_LABELS = 0x020;
inline constexpr uint32_t AXIS_MIRROR = 0x040;           // the positive and negative sides swap
inline constexpr uint32_t AXIS_LABELS_CENTRED = 0x080;   // tick labels centred on their ticks
inline constexpr uint32_t AXIS_LABELS_OTHER_SIDE = 0x100; // horizontal: ends at its tick; vertical: hangs below it
inline constexpr uint32_t AXIS_END_LABELS_CENTRED = 0x200;
inline constexpr uint32_t AXIS_END_LABELS_OUTSIDE = 0x400; // beyond the axis ends instead of within
inline constexpr uint32_t AXIS_LABELS_BESIDE = 0x800;      // vertical: beside the ticks, a blank towards the axis

struct TAxisStyle
{
    int lineWidth = 1;
    int minorLength = 3;
    int minorWidth = 1;
    int majorLength = 6;
    int majorWidth = 1;
    uint32_t flags = AXIS_TICKS_POSITIVE | AXIS_LABELS;
    QColor lineColor = Qt::black;
    QColor textColor = Qt::black;
    QFont font;
    int precision = 6;
    // Vertical axes: the labels read upwards, turned by a quarter turn, so a narrow strip beside
    // the axis holds long values.
    bool turnedLabels = false;
};

struct TAxisLayout
{
    double firstValue = 0;
    double step = 0; // negative when the values fall from p0 to p1
    double firstPixel = 0;
    double pixelStep = 0;
    int count = 0;
    int phase = 0; // the counter of the first tick: it is major when the phase is n
    int ticksPerMajor = 0;
};

// e = |(val1 - val0) x spacing / length| with f = 10^ceil(log10 e): f/5, f/4 or f/2, the first that
// e is below, else f. 0 when e is 0 or not finite (equal values, no length or no spacing).
double GetAxisTickStep(double val0, double val1, int length, int spacing);
// The ticks at multiples of the step between val0 and val1. None for a step of 0, equal or
// non-finite values, or fewer than one tick per major; never more than |p1 - p0| + 1.
TAxisLayout LayoutAxisTicks(int p0, int p1, double val0, double val1, double step, int ticksPerMajor);

struct TAxisTick
{
    int pixel;
    bool major;
    double value;
};

struct TAxisLabel
{
    QString text;
    QRect rect;
};

// Everything an axis draws, in pixels: the ticks and the labels that are written.
struct TAxisPlan
{
    std::vector<TAxisTick> ticks;
    std::vector<TAxisLabel> endLabels;
    std::vector<TAxisLabel> tickLabels;
};

// p0 and p1 run along the axis, pos across it.
TAxisPlan PlanAxis(Qt::Orientation orientation, int p0, int p1, int pos, double val0, double val1, double step,
                   int ticksPerMajor, const TAxisStyle& style);
void DrawAxisVert(QPainter& dc, int y0, int y1, int x, double val0, double val1, double step, int ticksPerMajor,
                  const TAxisStyle& style);
void DrawAxisHorz(QPainter& dc, int x0, int x1, int y, double val0, double val1, double step, int ticksPerMajor,
                  const TAxisStyle& style);
