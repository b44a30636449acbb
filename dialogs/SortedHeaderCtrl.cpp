/*
 * Paints a horizontal header whose chosen sections show elided, possibly multi-line titles and a
 * sort arrow. SetSortColumn and SetOwnerDrawAll add sections to m_ownerDrawn; paintSection leaves
 * the others to Qt. MeasureText and sizeHint supply the matching widths and height.
 */
#include "dialogs/SortedHeaderCtrl.h"

#include <QtGui/QPainter>

#include <algorithm>

CSortedHeaderCtrl::CSortedHeaderCtrl(bool multiLineTitles, int fixedHeight, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_bMultiLine(multiLineTitles), m_fixedHeight(fixedHeight)
{
}

int CSortedHeaderCtrl::SetSortColumn(int column, bool ascending)
{
    const int previous = m_sortColumn;
    m_sortColumn = column;
    m_bAscending = ascending;
    // Sections are only added here, so the column sorted before stays owner drawn and merely loses
    // its arrow.
    m_ownerDrawn.insert(column);
    viewport()->update();
    return previous;
}

void CSortedHeaderCtrl::SetOwnerDrawAll()
{
    // Covers the sections that exist now; ones added later are not included.
    for (int i = 0; i < count(); ++i)
        m_ownerDrawn.insert(i);
    viewport()->update();
}

int CSortedHeaderCtrl::MeasureText(const QString& title) const
{
    const QFontMetrics metrics(font());
    if (!m_bMultiLine)
        return metrics.horizontalAdvance(title) + 20;
    // The widest line decides: lines of 40 and 65 pixels give 85.
    int widest = 0;
    for (const QString& line : title.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line) + 20);
    return widest;
}

QSize CSortedHeaderCtrl::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // A negative m_fixedHeight keeps Qt's own height; 24 gives 28.
    if (m_fixedHeight >= 0)
        size.setHeight(m_fixedHeight + 4);
    return size;
}

void CSortedHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!IsOwnerDrawn(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    const QFontMetrics metrics(font());
    // Two spaces' width is the unit for both padding and arrow, so they scale with the font. If s
    // is 8, a sorted section 100 wide leaves 100 - 24 - 16 = 60 for its text.
    const int s = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QVariant alignment = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                                       : QVariant();
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment.isValid())
        horizontal = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    QRect textRect = rect;
    if (logicalIndex == m_sortColumn)
        textRect.setRight(textRect.right() - 3 * s);
    textRect.adjust(s, 0, -s, 0);
    painter->setPen(palette().color(QPalette::ButtonText));
    const int flags = int(horizontal) | Qt::AlignVCenter | Qt::TextSingleLine;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1) {
        // Two pixels stay free above and below: a height of 44 with two lines gives bands of 20,
        // starting 2 and 22 below the top.
        const int band = (rect.height() - 4) / static_cast<int>(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QRect lineRect(textRect.left(), rect.top() + 2 + i * band, textRect.width(), band);
            painter->drawText(lineRect, flags, metrics.elidedText(lines[i], Qt::ElideRight, lineRect.width()));
        }
    } else {
        painter->drawText(textRect, flags, metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    }
    if (logicalIndex == m_sortColumn)
        DrawSortArrow(*painter, rect, s);
    painter->restore();
}

void CSortedHeaderCtrl::DrawSortArrow(QPainter& painter, const QRect& rect, int s) const
{
    // QRect's right() and bottom() name the last pixel inside, so one is added to get the outer
    // edge.
    const int R = rect.right() + 1;
    const int B = rect.bottom() + 1;
    const int top = rect.top();
    const QPen lit(palette().color(QPalette::Light), 0);
    const QPen dark(palette().color(QPalette::Dark), 0);
    // Ascending points up, descending down. With R = 100 and s = 8 the upward tip is at x = 84
    // over a base from 78 to 88, inside the space paintSection kept free of text.
    if (m_bAscending) {
        painter.setPen(lit);
        painter.drawLine(R - 2 * s, top + s - 1, R - 3 * s / 2, B - s);
        painter.drawLine(R - 3 * s / 2, B - s, R - 5 * s / 2 - 2, B - s);
        painter.setPen(dark);
        painter.drawLine(R - 5 * s / 2 - 1, B - s - 1, R - 2 * s, top + s - 2);
    } else {
        painter.setPen(lit);
        painter.drawLine(R - 3 * s / 2, top + s - 1, R - 2 * s - 1, B - s + 1);
        painter.setPen(dark);
        painter.drawLine(R - 2 * s - 1, B - s, R - 5 * s / 2 - 1, top + s - 1);
        painter.drawLine(R - 5 * s / 2 - 1, top + s - 1, R - 3 * s / 2, top + s - 1);
    }
}
