/*
 * Paints the strip colour over the whole area, then three filled arrows, and for an expanded
 * legend covers everything below row 12 with the body. Collapsed legends stop after the arrows.
 */
#include "solver/ui/MonitorLegendStrip.h"

#include "solver/ui/MonitorView.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

void PaintLegendStrip(QPainter& painter, const TLegendStripColours& colours, int width, int height, bool collapsed)
{
    painter.fillRect(0, 0, width, height, colours.strip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.arrows);
    const int centre = width / 2;
    // Arrows sit 13 pixels apart: a width of 100 puts them at 37, 50 and 63.
    for (int c : {centre - 13, centre, centre + 13}) {
        const QPolygon arrow = collapsed ? QPolygon({QPoint(c - 4, 2), QPoint(c + 4, 2), QPoint(c, 8)})
                                         : QPolygon({QPoint(c - 4, 9), QPoint(c + 4, 9), QPoint(c, 2)});
        painter.drawPolygon(arrow);
    }
    painter.setBrush(Qt::NoBrush);
    if (collapsed)
        return;
    painter.setPen(colours.line);
    painter.drawLine(0, 12, width, 12);
    painter.fillRect(0, 13, width, height - 13, colours.body);
}

void PaintLegendStrip(QPainter& painter, const CMonitorView& view, int width, int height, bool collapsed)
{
    // The braces fill TLegendStripColours in its member order: arrows, strip, body, line.
    PaintLegendStrip(painter, {view.GetColor(111), view.GetColor(112), view.GetColor(113), view.GetColor(116)}, width,
                     height, collapsed);
}
