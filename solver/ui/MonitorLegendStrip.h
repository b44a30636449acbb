// The top of the monitor's legends: the strip with its three arrows (down when collapsed, up when
// expanded) and, expanded, the line under it and the body below.
#pragma once

#include <QtGui/QColor>

class CMonitorView;
class QPainter;

// The colours the strip is painted in (ids 111, 112, 113 and 116 of the view).
struct TLegendStripColours
{
    QColor arrows;
    QColor strip;
    QColor body;
    QColor line;
};

void PaintLegendStrip(QPainter& painter, const TLegendStripColours& colours, int width, int height, bool collapsed);
// In the view's colours.
void PaintLegendStrip(QPainter& painter, const CMonitorView& view, int width, int height, bool collapsed);
