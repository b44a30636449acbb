/*
 * Paints a ruler for a range of world values and marks one pixel position on it. SetRange and a
 * resize both recompute the tick step, then ask for a repaint; painting builds the whole ruler in
 * an image and copies it to the widget. Span, the tick step and the font-completed style feed both
 * Render and Plan, so the reported ticks use the same inputs as the painted ones.
 */
#include "views/RulerWnd.h"

#include "foundation/FontLookupTable.h"

#include <QtGui/QPainter>

CRulerWnd::CRulerWnd(int orientation, const IFontLookupTable* fonts, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_fonts(fonts)
{
    // Render fills every pixel of the ruler, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_style.lineWidth = 1;
    m_style.minorLength = 3;
    m_style.minorWidth = 1;
    m_style.majorLength = 7;
    m_style.majorWidth = 1;
    m_style.flags = orientation == kHorizontal ? 0x61 : 0x922;
    // The vertical ruler's font is one for upright text: its labels read upwards, as the ruler
    // is narrower than most of them are long.
    m_style.turnedLabels = orientation == kVertical;
    m_style.lineColor = Qt::black;
    m_style.textColor = Qt::black;
    m_style.precision = 4;
    setGeometry(0, 0, 100, 16);
}

int CRulerWnd::Length() const
{
    return m_orientation == kHorizontal ? width() : height();
}

void CRulerWnd::RecomputeStep()
{
    m_ticksPerLabel = kTicksPerLabel;
    // The step depends on the range and on the pixel length, so a change of either has to come
    // through here before painting.
    m_tickStep = GetAxisTickStep(m_rangeStart, m_rangeEnd, Length(), kTickSpacing);
}

void CRulerWnd::SetRange(double start, double end, bool updateNow)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    RecomputeStep();
    // repaint draws before it returns; update leaves it to the event loop, which can merge several
    // requests.
    if (updateNow)
        repaint();
    else
        update();
}

void CRulerWnd::SetMarker(int position)
{
    // Every negative position means no marker, so going from -1 to -5 needs no repaint.
    if (position == m_marker || (position < 0 && m_marker < 0))
        return;
    m_marker = position;
    update();
}

void CRulerWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecomputeStep();
    update();
}

// A vertical ruler 16 wide and 100 high gives p0 = 99, p1 = 0 and pos = 15. An empty widget counts
// as one pixel, which keeps the coordinates from going negative.
CRulerWnd::TSpan CRulerWnd::Span() const
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    // Values grow upwards along the vertical ruler, as the plan's y does.
    return m_orientation == kVertical ? TSpan{h - 1, 0, w - 1} : TSpan{0, w - 1, h - 1};
}

TAxisStyle CRulerWnd::StyleWithFont() const
{
    TAxisStyle style = m_style;
    if (m_fonts)
        if (const QFont* font = m_fonts->GetFont(m_orientation == kHorizontal ? 1 : 2))
            style.font = *font;
    return style;
}

TAxisPlan CRulerWnd::Plan() const
{
    const TSpan s = Span();
    return PlanAxis(m_orientation == kVertical ? Qt::Vertical : Qt::Horizontal, s.p0, s.p1, s.pos, m_rangeStart,
                    m_rangeEnd, m_tickStep, m_ticksPerLabel, StyleWithFont());
}

QImage CRulerWnd::Render() const
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    QPainter painter(&image);
    const TAxisStyle style = StyleWithFont();
    const TSpan s = Span();
    if (m_orientation == kVertical)
        DrawAxisVert(painter, s.p0, s.p1, s.pos, m_rangeStart, m_rangeEnd, m_tickStep, m_ticksPerLabel, style);
    else
        DrawAxisHorz(painter, s.p0, s.p1, s.pos, m_rangeStart, m_rangeEnd, m_tickStep, m_ticksPerLabel, style);
    // Drawn last so that it also crosses the ticks; a channel of 0xF0 under the line becomes 0x0F.
    if (m_marker >= 0)
    {
        // The marker inverts what lies under it, as a white line drawn exclusive-or would.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0));
        if (m_orientation == kVertical)
            painter.drawLine(0, m_marker, w - 1, m_marker);
        else
            painter.drawLine(m_marker, 0, m_marker, h - 1);
    }
    return image;
}

void CRulerWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
