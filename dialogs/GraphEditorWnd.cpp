/*
 * Plots points it never stores: each paint reads them again through m_pReader, fits the ranges to
 * them and maps them to pixels, while mouse positions go the opposite way through ToData. A left
 * press picks a point and may begin a drag, DragTo hands new positions to the editor, and EndDrag
 * finishes or undoes the move. With the pointer well outside the plot a timer takes over, and
 * AutoScrollStep widens the range and takes the point along. Ranges, scales and plot rectangle
 * belong together, so a change to a range or the rectangle has to be followed by RecalcScales.
 */
#include "dialogs/GraphEditorWnd.h"

#include "foundation/ui/DialogBase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScrollMargin = 10; // pixels beyond the plot that start auto-scrolling
constexpr int kScrollPeriodMs = 10;
// Compared with a strict less-than, so a point is hit from under 4 pixels away: an offset of (3,
// 2) gives 13 and hits, (4, 0) gives 16 and misses.
constexpr int kPickRadiusSquared = 16;

QFont AxisFont(int pixels, bool semiBold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(semiBold ? QFont::DemiBold : QFont::Normal);
    return font;
}

QString RangeText(double v)
{
    // %g keeps six significant digits, so 1234567 reads 1.23457e+06; the blanks hold the number
    // off the tick lines.
    return QString::asprintf(" %g ", v);
}

// A range of one value v is [0, 2v] ([2v, 0] below 0, [0, 1] at 0).
void WidenDegenerate(double& lo, double& hi)
{
    if (lo != hi)
        return;
    // For example, 5 becomes [0, 10] and -3 becomes [-6, 0]. The value is copied first because lo
    // is overwritten before hi is worked out.
    const double v = lo;
    lo = v > 0 ? 0.0 : v < 0 ? 2 * v : 0.0;
    hi = v > 0 ? 2 * v : v < 0 ? 0.0 : 1.0;
}

// Text drawn upwards (rotated a quarter turn to the left) with its start at the point.
void DrawUpwards(QPainter& painter, const QPoint& at, const QString& text, Qt::Alignment align)
{
    painter.save();
    painter.translate(at);
    // After this turn, x grows up the screen and y to the right. Right-aligned text therefore
    // starts its own length below the point and ends at it, and a baseline of minus the descent
    // keeps descenders left of the point.
    painter.rotate(-90);
    const QFontMetrics metrics(painter.font());
    const int w = metrics.horizontalAdvance(text);
    int x = 0;
    if (align & Qt::AlignRight)
        x = -w;
    else if (align & Qt::AlignHCenter)
        x = -w / 2;
    const int baseline = (align & Qt::AlignVCenter) ? metrics.ascent() / 2 : -metrics.descent();
    painter.drawText(QPoint(x, baseline), text);
    painter.restore();
}

} // namespace

QString ComposeAxisTitle(const QString& name, const QString& unit)
{
    return unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

CGraphEditorWnd::CGraphEditorWnd(QWidget* parent)
    : QWidget(parent), m_font(AxisFont(14, false)), m_boldFont(AxisFont(14, true)),
      m_smallFont(AxisFont(12, false)), m_smallBold(AxisFont(12, true))
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which holds as long as Render fills the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    RecalcLayout();
}

void CGraphEditorWnd::Attach(CDialogBase& dialog, int controlId)
{
    dialog.ReplaceControl(controlId, this);
    setObjectName(QString::number(controlId));
    RecalcLayout();
}

void CGraphEditorWnd::SetEditable(IGraphPointEditor* editor)
{
    // Both pointers name the same object, so code that has checked m_pEditor may also read through
    // m_pReader.
    m_pReader = editor;
    m_pEditor = editor;
    update();
}

void CGraphEditorWnd::SetReadOnly(const IGraphPointReader* reader)
{
    // Has to come before the pointers change: a cancelled drag puts its point back through the old
    // editor.
    EndDrag(false);
    m_pReader = reader;
    m_pEditor = nullptr;
    // The index belonged to the earlier points and would mark an unrelated one among the new.
    m_nOwnSelection = -1;
    update();
}

void CGraphEditorWnd::SetAxisNames(const QString& xName, const QString& yName)
{
    m_xName = xName;
    m_yName = yName;
    ComposeTitles();
}

void CGraphEditorWnd::SetAxisUnits(const QString& xUnit, const QString& yUnit)
{
    m_xUnit = xUnit;
    m_yUnit = yUnit;
    ComposeTitles();
}

void CGraphEditorWnd::ComposeTitles()
{
    m_xTitle = ComposeAxisTitle(m_xName, m_xUnit);
    m_yTitle = ComposeAxisTitle(m_yName, m_yUnit);
    update();
}

void CGraphEditorWnd::RecalcLayout()
{
    const int h = QFontMetrics(m_font).height();
    // Leaves room for the upright y labels on the left and for the x labels and the two-row point
    // table below. With a font height of 16, a 400 by 300 window gives left 36, top 15, right 385
    // and bottom 237; right and bottom lie one past the last plot pixel.
    m_plot = {h + 20, 15, width() - 15, height() - 3 * h - 15};
    RecalcScales();
}

void CGraphEditorWnd::AutoScale()
{
    const int count = m_pReader ? m_pReader->GetPointCount() : 0;
    if (count <= 0) {
        m_xMin = m_yMin = 0.0;
        m_xMax = m_yMax = 1.0;
    } else {
        double x = 0.0, y = 0.0;
        // The first point seeds both ends of each range, so data far from 0 does not drag 0 into
        // the range.
        m_pReader->GetPoint(0, x, y);
        m_xMin = m_xMax = x;
        m_yMin = m_yMax = y;
        for (int i = 1; i < count; ++i) {
            m_pReader->GetPoint(i, x, y);
            m_xMin = std::min(m_xMin, x);
            m_xMax = std::max(m_xMax, x);
            m_yMin = std::min(m_yMin, y);
            m_yMax = std::max(m_yMax, y);
        }
        WidenDegenerate(m_xMin, m_xMax);
        WidenDegenerate(m_yMin, m_yMax);
    }
    RecalcScales();
}

void CGraphEditorWnd::RecalcScales()
{
    const double xSpan = m_xMax - m_xMin;
    const double ySpan = m_yMax - m_yMin;
    // The mouse-to-data step divides by the scale: a plot under 2 pixels or a span that is not
    // finite (huge values) has none, and then nothing can be picked, added or moved.
    m_bUsableScale = m_plot.Width() >= 2 && m_plot.Height() >= 2 && std::isfinite(xSpan) && std::isfinite(ySpan) &&
                     xSpan > 0 && ySpan > 0;
    if (!m_bUsableScale) {
        m_xScale = m_yScale = m_xStep = m_yStep = 0.0;
        return;
    }
    // Pixels per unit, less one so that the maximum falls on the last plot pixel: 349 pixels over
    // a span of 10 give 34.8, and 10 lands 348 pixels right of the left edge.
    m_xScale = (m_plot.Width() - 1) / xSpan;
    m_yScale = (m_plot.Height() - 1) / ySpan;
    // An auto-scroll tick widens a range by this hundredth of its span. As it is worked out anew
    // after each tick, the growth compounds: 100 ticks in one direction make the span about 2.7
    // times as wide.
    m_xStep = 0.01 * xSpan;
    m_yStep = 0.01 * ySpan;
    // Checked again because a tiny but positive span can make the division overflow to infinity.
    m_bUsableScale = std::isfinite(m_xScale) && std::isfinite(m_yScale) && m_xScale > 0 && m_yScale > 0;
}

QPoint CGraphEditorWnd::ToPixel(double x, double y) const
{
    // Adding 0.5 before floor rounds to the nearest pixel on both sides of 0, where a plain cast
    // would cut towards 0. With left 36, minimum 0 and scale 34.8, x = 5 lands on 210.
    const double px = std::floor((x - m_xMin) * m_xScale + m_plot.left + 0.5);
    const double py = std::floor(m_plot.bottom - 1 - (y - m_yMin) * m_yScale + 0.5);
    // Far-off values are held at the edge of what a painter can take.
    const double limit = 1e6;
    // The limits apply before the cast, since converting a double outside int's range is
    // undefined; NaN is replaced first because clamp would let it through.
    return QPoint(static_cast<int>(std::clamp(std::isfinite(px) ? px : 0.0, -limit, limit)),
                  static_cast<int>(std::clamp(std::isfinite(py) ? py : 0.0, -limit, limit)));
}

bool CGraphEditorWnd::ToData(const QPoint& pixel, double& x, double& y) const
{
    if (!m_bUsableScale)
        return false;
    // The inverse of ToPixel, up to its rounding: pixel 210 gives (210 - 36) / 34.8 = 5. Pixels
    // outside the plot give values beyond the range, and on failure x and y stay untouched.
    const double dx = (pixel.x() - m_plot.left) / m_xScale + m_xMin;
    const double dy = (m_plot.bottom - pixel.y() - 1) / m_yScale + m_yMin;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    x = dx;
    y = dy;
    return true;
}

int CGraphEditorWnd::GetSelected() const
{
    return m_pEditor ? m_pEditor->GetSelectedPoint() : m_nOwnSelection;
}

void CGraphEditorWnd::Select(int index)
{
    // With an editor the selection lives there and m_nOwnSelection is not used, so the two cannot
    // disagree.
    if (m_pEditor)
        m_pEditor->SelectPoint(index);
    else
        m_nOwnSelection = index;
    update();
}

int CGraphEditorWnd::HitTest(const QPoint& pixel) const
{
    if (!m_pReader || !m_bUsableScale)
        return -1;
    const int count = m_pReader->GetPointCount();
    for (int i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        m_pReader->GetPoint(i, x, y);
        const QPoint p = ToPixel(x, y) - pixel;
        // Where markers overlap, the point with the lowest index wins.
        if (p.x() * p.x() + p.y() * p.y() < kPickRadiusSquared)
            return i;
    }
    return -1;
}

// ---- Painting ---------------------------------------------------------------------------------

void CGraphEditorWnd::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the finished image is copied to the window.
        QPainter offscreen(&buffer);
        Render(offscreen);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CGraphEditorWnd::Render(QPainter& painter)
{
    // Refitting while the scroll timer runs would throw away the ranges AutoScrollStep has just
    // widened.
    if (!m_scrollTimer.isActive())
        AutoScale();
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    painter.setPen(QPen(pal.color(QPalette::WindowText), 0));
    if (hasFocus())
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    DrawAxes(painter);
    // Without a usable scale the axes and their labels still appear, but no points.
    if (m_bUsableScale) {
        DrawCurve(painter);
        DrawSelectedPointInfo(painter);
    }
}

void CGraphEditorWnd::DrawAxes(QPainter& painter)
{
    const TRect& p = m_plot;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.drawLine(p.left, p.top, p.left - 11, p.top);
    painter.drawLine(p.right - 1, p.bottom - 1, p.left - 12, p.bottom - 1);
    painter.drawLine(p.left, p.top, p.left, p.bottom + 11);
    painter.drawLine(p.right - 1, p.bottom - 1, p.right - 1, p.bottom + 10);

    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(m_smallFont);
    // The minimum starts at the bottom corner and reads upwards, while the maximum ends at the top
    // corner, so both stay within the plot's height if it is long enough.
    DrawUpwards(painter, QPoint(p.left - 5, p.bottom), RangeText(m_yMin), Qt::AlignLeft);
    DrawUpwards(painter, QPoint(p.left - 5, p.top), RangeText(m_yMax), Qt::AlignRight);
    painter.setFont(m_smallBold);
    DrawUpwards(painter, QPoint(p.left - 18, (p.top + p.bottom) / 2), m_yTitle, Qt::AlignHCenter);

    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int top = p.bottom + 5;
    painter.drawText(QRect(p.left, top, metrics.horizontalAdvance(RangeText(m_xMin)), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, RangeText(m_xMin));
    const int maxWidth = metrics.horizontalAdvance(RangeText(m_xMax));
    painter.drawText(QRect(p.right - maxWidth, top, maxWidth, metrics.height()), Qt::AlignRight | Qt::AlignTop,
                     RangeText(m_xMax));
    painter.setFont(m_boldFont);
    const QFontMetrics bold(m_boldFont);
    const int titleWidth = bold.horizontalAdvance(m_xTitle);
    painter.drawText(QRect((p.left + p.right - titleWidth) / 2, p.bottom + 10, titleWidth, bold.height()),
                     Qt::AlignCenter, m_xTitle);
}

void CGraphEditorWnd::DrawCurve(QPainter& painter)
{
    const int count = m_pReader ? m_pReader->GetPointCount() : 0;
    if (count <= 0)
        return;
    QPolygon points(count);
    for (int i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        m_pReader->GetPoint(i, x, y);
        points[i] = ToPixel(x, y);
    }
    if (count >= 2) {
        painter.setPen(QPen(QColor(128, 0, 0), 0));
        painter.drawPolyline(points);
    }
    painter.setPen(QPen(QColor(0, 128, 0), 0));
    // The white filling hides the line under each marker, which is why the line is drawn first.
    painter.setBrush(Qt::white);
    for (const QPoint& p : points)
        painter.drawEllipse(p, 4, 4);
    const int selected = GetSelected();
    // The selection may be out of step with the points, so it is checked against the count before
    // it is used as an index.
    if (selected >= 0 && selected < count) {
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(points[selected], 6, 6);
    }
    painter.setBrush(Qt::NoBrush);
}

void CGraphEditorWnd::DrawSelectedPointInfo(QPainter& painter)
{
    const int selected = GetSelected();
    if (!m_pReader || selected < 0 || selected >= m_pReader->GetPointCount())
        return;
    double x = 0.0, y = 0.0;
    m_pReader->GetPoint(selected, x, y);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int w = metrics.horizontalAdvance(QLatin1Char('W'));
    const int h = metrics.height();
    const int x0 = m_plot.left;
    // The name column allows one W per letter of the longer name plus one as a gap: names of 1 and
    // 5 letters with a W of 13 put the divider 78 pixels right of the plot's left edge.
    const int x1 = x0 + w * (static_cast<int>(std::max(m_xName.size(), m_yName.size())) + 1);
    const int row1 = 3 * h / 2 + m_plot.bottom;
    const int row2 = row1 + h;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.drawLine(x1, row1, x1, row2 + h + 1);
    painter.drawLine(x0, row2, x1 + 12 * w + 1, row2);
    painter.setPen(palette().color(QPalette::Text));
    const int nameWidth = x1 - w - x0;
    painter.drawText(QRect(x0, row1, nameWidth, h), Qt::AlignRight | Qt::AlignTop, m_xName);
    painter.drawText(QRect(x0, row2, nameWidth, h), Qt::AlignRight | Qt::AlignTop, m_yName);
    painter.drawText(QPoint(x1 + w, row1 + metrics.ascent()), QString::asprintf("%g", x));
    painter.drawText(QPoint(x1 + w, row2 + metrics.ascent()), QString::asprintf("%g", y));
}

// ---- Input ------------------------------------------------------------------------------------

void CGraphEditorWnd::resizeEvent(QResizeEvent*)
{
    if (width() > 0 && height() > 0)
        RecalcLayout();
}

void CGraphEditorWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int hit = HitTest(at);
        if (hit >= 0) {
            Select(hit);
            double mx = 0.0, my = 0.0;
            // A read-only graph or an unusable scale still selects the point but starts no drag.
            if (m_pEditor && ToData(at, mx, my)) {
                m_bDragging = true;
                // Until a move arrives the point stays put, so a plain click does not nudge it.
                m_bMoved = false;
                m_nDragged = hit;
                m_dragMouseX = mx;
                m_dragMouseY = my;
                // The starting position serves twice: DragTo measures from it, and EndDrag returns
                // to it on a cancel.
                m_pReader->GetPoint(hit, m_dragPointX, m_dragPointY);
            }
        }
    } else if (event->button() == Qt::RightButton) {
        double x = 0.0, y = 0.0;
        if (m_pEditor && m_plot.Contains(at.x(), at.y()) && ToData(at, x, y)) {
            const int added = m_pEditor->AddPoint(x, y);
            if (added >= 0)
                m_pEditor->SelectPoint(added);
            update();
        }
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CGraphEditorWnd::DragTo(const QPoint& at)
{
    m_bMoved = true;
    // The signs follow the screen, so 1 in y means below the plot. With right at 385, scrolling
    // starts at x = 395.
    m_nScrollX = at.x() < m_plot.left - kScrollMargin ? -1 : at.x() >= m_plot.right + kScrollMargin ? 1 : 0;
    m_nScrollY = at.y() < m_plot.top - kScrollMargin ? -1 : at.y() >= m_plot.bottom + kScrollMargin ? 1 : 0;
    if (m_nScrollX != 0 || m_nScrollY != 0) {
        // Starting a running timer again would put off its next tick, and steady mouse movement
        // could hold up the scrolling.
        if (!m_scrollTimer.isActive())
            m_scrollTimer.start(kScrollPeriodMs, this);
        return;
    }
    double x = 0.0, y = 0.0;
    if (!ToData(at, x, y))
        return;
    // Moving by the mouse's travel keeps the grip: a point at 5.0 grabbed at 5.1 goes to 7.0 when
    // the mouse reaches 7.1. The index is taken back because the move may have changed it, and the
    // next step must reach the same point.
    m_nDragged = m_pEditor->MovePoint(m_nDragged, m_dragPointX + x - m_dragMouseX, m_dragPointY + y - m_dragMouseY);
    update();
}

void CGraphEditorWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging)
        DragTo(event->position().toPoint());
}

void CGraphEditorWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDragging)
        return;
    // Applies the release position as well, since it can differ from that of the last move.
    if (m_bMoved)
        DragTo(event->position().toPoint());
    EndDrag(true);
}

void CGraphEditorWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_scrollTimer.timerId())
        return;
    AutoScrollStep();
}

void CGraphEditorWnd::AutoScrollStep()
{
    if (m_nScrollX == 0 && m_nScrollY == 0)
        m_scrollTimer.stop(); // this tick still runs
    if (!m_bDragging || m_nDragged < 0)
        return;
    double x = 0.0, y = 0.0;
    m_pReader->GetPoint(m_nDragged, x, y);
    // The axis being pushed grows by one step and the point goes to its new end; the other
    // coordinate stays. A range of 0 to 10 goes to 10.1, then to 10.201.
    if (m_nScrollX < 0) {
        m_xMin -= m_xStep;
        x = m_xMin;
    } else if (m_nScrollX > 0) {
        m_xMax += m_xStep;
        x = m_xMax;
    }
    // Pixels count downwards and data upwards, so a pointer below the plot lowers the y minimum.
    if (m_nScrollY > 0) {
        m_yMin -= m_yStep;
        y = m_yMin;
    } else if (m_nScrollY < 0) {
        m_yMax += m_yStep;
        y = m_yMax;
    }
    m_nDragged = m_pEditor->MovePoint(m_nDragged, x, y);
    RecalcScales();
    update();
}

void CGraphEditorWnd::EndDrag(bool commit)
{
    // Makes a second call harmless, as when focus is lost with no drag going on.
    if (!m_bDragging)
        return;
    // Has to run before m_nDragged is cleared, as that index is the sole link to the moved point.
    if (!commit && m_nDragged >= 0)
        m_pEditor->MovePoint(m_nDragged, m_dragPointX, m_dragPointY);
    m_nDragged = -1;
    m_bDragging = false;
    m_scrollTimer.stop();
    m_nScrollX = m_nScrollY = 0;
    AutoScale();
    update();
}

void CGraphEditorWnd::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Other keys are swallowed during a drag, because Delete or an arrow would change the points
    // or the selection under it. Accepting Escape also keeps it from reaching the dialog, which
    // would close.
    if (m_bDragging) {
        if (key == Qt::Key_Escape)
            EndDrag(false);
        event->accept();
        return;
    }
    const int selected = GetSelected();
    const int count = m_pReader ? m_pReader->GetPointCount() : 0;
    // Without a valid selection the keys go to the base class, so the arrows cannot make a first
    // selection; that takes a click or the editor.
    if (selected < 0 || selected >= count) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (selected > 0)
            Select(selected - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (selected + 1 < count)
            Select(selected + 1);
        break;
    case Qt::Key_Delete:
        if (m_pEditor) {
            m_pEditor->RemoveSelectedPoint(selected);
            update();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CGraphEditorWnd::focusInEvent(QFocusEvent*)
{
    update();
}

void CGraphEditorWnd::focusOutEvent(QFocusEvent*)
{
    // Escape would now go to another widget, so losing focus in mid-drag counts as a cancel and
    // the point goes back.
    EndDrag(false);
    update();
}
