#include "views/ToolCursors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kSize = 32;

// Black lines with a white rim, so the cursor shows on dark and light backgrounds alike.
void Stroke(QPainter& p, const QPainterPath& path, double width = 1.5)
{
    p.strokePath(path, QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// An arc about (cx, cy) from a start angle through a span (degrees, counter-clockwise on screen)
// ending in an arrowhead.
QPainterPath ArcArrow(double cx, double cy, double r, double start, double span)
{
    QPainterPath path;
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    const double end = (start + span) * M_PI / 180;
    const QPointF tip(cx + r * std::cos(end), cy - r * std::sin(end));
    // The head points along the arc's direction of travel.
    const double along = end + (span > 0 ? M_PI / 2 : -M_PI / 2);
    const QPointF back(-std::cos(along), std::sin(along));
    const QPointF side(back.y(), -back.x());
    path.moveTo(tip + back * 5 + side * 4);
    path.lineTo(tip);
    path.lineTo(tip + back * 5 - side * 4);
    return path;
}

QCursor Make(int id)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hot(kSize / 2, kSize / 2);
    switch (id)
    {
    case 125: // zoom: a magnifying glass with up and down marks
    {
        QPainterPath lens;
        lens.addEllipse(QPointF(12, 12), 8, 8);
        lens.moveTo(18, 18);
        lens.lineTo(28, 28);
        Stroke(p, lens, 2);
        QPainterPath marks;
        marks.moveTo(12, 7), marks.lineTo(9, 10), marks.moveTo(12, 7), marks.lineTo(15, 10);
        marks.moveTo(12, 17), marks.lineTo(9, 14), marks.moveTo(12, 17), marks.lineTo(15, 14);
        Stroke(p, marks, 1.5);
        hot = QPoint(12, 12);
        break;
    }
    case 141: // pan/rotate: an open turning arrow
    case 142: // held: the same around a filled hub
    {
        Stroke(p, ArcArrow(16, 16, 10, 110, 290), 1.8);
        if (id == 142)
        {
            QPainterPath hub;
            hub.addEllipse(QPointF(16, 16), 4, 4);
            p.fillPath(hub, Qt::black);
            Stroke(p, hub, 1);
        }
        break;
    }
    case 305: // rotate texture: a checkered tile and a turning arrow
    {
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(10 + (i % 2) * 6, 10 + (i / 2) * 6, 6, 6), (i == 0 || i == 3) ? Qt::black : Qt::white);
        QPainterPath tile;
        tile.addRect(10, 10, 12, 12);
        Stroke(p, tile, 1);
        Stroke(p, ArcArrow(16, 16, 13, 30, 240), 1.5);
        break;
    }
    case 306: // pick a look: a dropper whose tip is the hot spot
    {
        QPainterPath dropper;
        dropper.moveTo(3, 29);
        dropper.lineTo(6, 22);
        dropper.lineTo(19, 9);
        dropper.lineTo(23, 13);
        dropper.lineTo(10, 26);
        dropper.closeSubpath();
        p.fillPath(dropper, Qt::white);
        Stroke(p, dropper, 1.2);
        QPainterPath bulb;
        bulb.addEllipse(QPointF(24, 8), 4.5, 4.5);
        p.fillPath(bulb, Qt::black);
        Stroke(p, bulb, 1);
        hot = QPoint(3, 29);
        break;
    }
    case 307: // paint: a brush whose bristles' tip is the hot spot
    {
        QPainterPath handle;
        handle.moveTo(28, 4);
        handle.lineTo(14, 18);
        Stroke(p, handle, 3);
        QPainterPath bristles;
        bristles.moveTo(14, 15);
        bristles.lineTo(17, 18);
        bristles.cubicTo(14, 25, 8, 27, 3, 29);
        bristles.cubicTo(5, 24, 7, 18, 14, 15);
        p.fillPath(bristles, Qt::black);
        Stroke(p, bristles, 1);
        hot = QPoint(3, 29);
        break;
    }
    case 329: // measure pick: cross hairs over a ruler's ticks
    {
        // On pixel centres, so the thin lines stay crisp.
        QPainterPath cross;
        cross.moveTo(15.5, 2), cross.lineTo(15.5, 12), cross.moveTo(15.5, 19), cross.lineTo(15.5, 29);
        cross.moveTo(2, 15.5), cross.lineTo(12, 15.5), cross.moveTo(19, 15.5), cross.lineTo(29, 15.5);
        Stroke(p, cross, 1.6);
        QPainterPath ruler;
        ruler.addRect(19.5, 22.5, 11, 5);
        for (double x = 22.5; x <= 28.5; x += 3)
            ruler.moveTo(x, 22.5), ruler.lineTo(x, 24.5);
        Stroke(p, ruler, 1.2);
        hot = QPoint(15, 15);
        break;
    }
    default: break;
    }
    p.end();
    return QCursor(pixmap, hot.x(), hot.y());
}

} // namespace

std::optional<QCursor> ToolCursorOf(int id)
{
    static const int kIds[] = {125, 141, 142, 305, 306, 307, 329};
    if (std::find(std::begin(kIds), std::end(kIds), id) == std::end(kIds))
        return std::nullopt;
    static std::map<int, QCursor> made;
    auto it = made.find(id);
    if (it == made.end())
        it = made.emplace(id, Make(id)).first;
    return it->second;
}
