/*
 * Draws each polyline from its entry in starts up to the next one, or to the last point, skipping
 * those with one point.
 */
#include "solver/ui/DecimatedCurve.h"

#include <QtGui/QPainter>

void DrawDecimatedCurve(QPainter& painter, const TDecimatedCurve& curve)
{
    const int total = static_cast<int>(curve.points.size());
    for (size_t i = 0; i < curve.starts.size(); ++i) {
        const int start = curve.starts[i];
        const int end = i + 1 < curve.starts.size() ? curve.starts[i + 1] : total;
        if (end - start >= 2)
            painter.drawPolyline(curve.points.data() + start, end - start);
    }
}
