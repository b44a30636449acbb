/*
 * Paints small pictures into transparent pixmaps instead of loading image files. The tree icons
 * share one drawing routine that is run twice per icon, for the normal and the selected look,
 * while the drag cursor is drawn separately at its own size. No state is kept, so each call paints
 * afresh.
 */
#include "document/ui/MaterialPictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>

namespace {

// Coordinates are written for an 18 by 18 image and do not scale, so changing kMaterialImageSize
// means redrawing the shapes. Many edges sit on half pixels: with antialiasing, a pen 1 wide
// centred on 3.5 fills pixel 3 exactly, while one on 3 would blur over two.
QPixmap DrawImage(int index, bool selected)
{
    QPixmap pixmap(kMaterialImageSize, kMaterialImageSize);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline = selected ? QColor(0, 0, 128) : QColor(64, 64, 64);
    p.setPen(QPen(outline, 1));
    switch (index) {
    case 1: // solid: a block
        p.setBrush(selected ? QColor(150, 150, 210) : QColor(170, 170, 170));
        p.drawRect(QRectF(3.5, 5.5, 11, 9));
        p.drawLine(QPointF(3.5, 5.5), QPointF(6.5, 2.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(17, 2.5));
        p.drawLine(QPointF(6.5, 2.5), QPointF(17, 2.5));
        break;
    case 2: { // liquid: a drop
        QPainterPath drop;
        drop.moveTo(9, 2);
        drop.cubicTo(13, 8, 15, 10, 15, 12);
        // The arc's box is centred on (9, 11.5). Starting at 0 degrees, its right end (15, 11.5),
        // the negative sweep runs clockwise through the bottom (9, 17) to (3, 11.5), where the
        // last curve climbs back to the tip.
        drop.arcTo(QRectF(3, 6, 12, 11), 0, -180);
        drop.cubicTo(3, 10, 5, 8, 9, 2);
        p.setBrush(selected ? QColor(60, 60, 230) : QColor(70, 140, 230));
        p.drawPath(drop);
        break;
    }
    case 3: // gas: bubbles
        p.setBrush(selected ? QColor(190, 190, 250) : QColor(210, 235, 250));
        p.drawEllipse(QRectF(2, 8, 7, 7));
        p.drawEllipse(QRectF(8, 3, 8, 8));
        p.drawEllipse(QRectF(10, 11, 5, 5));
        break;
    case 4: // surface: a coated slab
        p.setBrush(selected ? QColor(150, 150, 210) : QColor(190, 190, 190));
        p.drawRect(QRectF(2.5, 9.5, 13, 5));
        // The pen changes only after the slab is drawn, so the slab keeps its thin outline. Two
        // wide and centred on y = 8, the coating covers 7 to 9 and just meets the outline, which
        // starts at 9.
        p.setPen(QPen(selected ? QColor(200, 0, 0) : QColor(230, 120, 0), 2));
        p.drawLine(QPointF(2.5, 8), QPointF(15.5, 8));
        break;
    default: { // folder, open when selected
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2.5, 5.5, 13, 10));
        p.drawRect(QRectF(2.5, 3.5, 5, 2));
        if (selected) {
            p.setBrush(QColor(255, 225, 120));
            p.drawPolygon(QPolygonF({QPointF(4.5, 8.5), QPointF(17, 8.5), QPointF(15.5, 15.5), QPointF(2.5, 15.5)}));
        }
        break;
    }
    }
    return pixmap;
}

} // namespace

// Qt picks between the two pixmaps by icon mode, so a view that draws its selected items in
// Selected mode changes the picture without further code.
QIcon MaterialTreeIcon(int index)
{
    QIcon icon;
    icon.addPixmap(DrawImage(index, false), QIcon::Normal);
    icon.addPixmap(DrawImage(index, true), QIcon::Selected);
    return icon;
}

// A pixmap carries no hot spot, so the caller has to give (0, 0), the arrow's tip, when it makes
// the cursor.
QPixmap MaterialDragCursor(bool move)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The arrow, its tip at the top left (the hot spot).
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 19), QPoint(9, 18), QPoint(6, 11),
                            QPoint(11, 11)}));
    // The dragged record: a small sheet below the arrow.
    p.drawRect(QRect(10, 18, 10, 8));
    if (!move) {
        p.setBrush(Qt::white);
        p.drawRect(QRect(19, 9, 9, 9));
        p.drawLine(QPoint(21, 13), QPoint(26, 13));
        p.drawLine(QPoint(23, 11), QPoint(23, 16));
    }
    return pixmap;
}
