/*
 * Paints a small pixmap, taking red from the colour's lowest byte.
 */
#include "boards/ui/LookSwatch.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

QIcon LookSwatchIcon(uint32_t color)
{
    QPixmap swatch(28, 14);
    swatch.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    // A one-pixel outline reaches one pixel past its rectangle, hence the inset.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}
