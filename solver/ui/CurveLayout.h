// The plain record a curve view of the convergence monitor computes before it draws: where the
// plot lies, which ranges it shows, the ticks with their labels, the restart markers and the
// legend's rows. The views draw from it and the tests read it.
#pragma once

#include "foundation/Rect.h"

#include <QtCore/QString>
#include <QtGui/QFontMetrics>

#include <cstdint>
#include <vector>

struct TPlotRange
{
    double min = 0.0;
    double max = 0.0;

    double Extent() const { return max - min; }
    friend bool operator==(const TPlotRange&, const TPlotRange&) = default;
};

struct TPlotRanges
{
    TPlotRange x;
    TPlotRange y;
    friend bool operator==(const TPlotRanges&, const TPlotRanges&) = default;
};

// A tick: its pixel along the axis, its length and its label (empty for none).
struct TTickMark
{
    int pixel = 0;
    int length = 0;
    QString label;
    friend bool operator==(const TTickMark&, const TTickMark&) = default;
};

// A vertical line across the plot where a restart begins, with its label.
struct TPlotMarker
{
    int pixel = 0;
    QString label;
    friend bool operator==(const TPlotMarker&, const TPlotMarker&) = default;
};

// A legend row: label, value and the colour id of its key (0: no key).
struct TLegendRow
{
    QString label;
    QString value;
    int keyColor = 0;
    friend bool operator==(const TLegendRow&, const TLegendRow&) = default;
};

struct TCurveLayout
{
    TRect client;
    TRect plot;
    TPlotRanges full;
    TPlotRanges visible;
    TRect window; // the visible ranges in plot pixels under the full-range mapping
    std::vector<TTickMark> xTicks;
    std::vector<TTickMark> yTicks;
    std::vector<TPlotMarker> markers;
    std::vector<TLegendRow> legendRows;
};

// Restart markers crowded together (many short runs) keep their lines, but a label that would
// run into the one drawn before it (it starts 2 pixels right of its line) is left empty, so the
// labels shown stay readable: the first marker's always, then each one clear of the last shown.
void ThinMarkerLabels(std::vector<TPlotMarker>& markers, const QFontMetrics& metrics);

// The plot mapping of a value to a pixel, truncated toward zero; far values are held within a
// range that pixel arithmetic cannot overflow. A range without extent maps to the low edge.
int MapToPixelX(double x, const TPlotRange& range, const TRect& plot);
int MapToPixelY(double y, const TPlotRange& range, const TRect& plot);
// The value at a pixel under the same mapping.
double PixelToValueX(double pixel, const TPlotRange& range, const TRect& plot);
double PixelToValueY(double pixel, const TPlotRange& range, const TRect& plot);
