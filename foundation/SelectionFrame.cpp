/*
 * Derives the outer, band, hit and handle rectangles of a selection frame from one rectangle, then
 * draws and hit-tests from these stored results. Recalc alone computes them, so a change of the
 * rectangle, the sizes or the flags that shape the geometry has to end with it. Brushes, handle
 * mask, visibility and the move and inside flags are read when used and need no recalculation.
 */
#include "foundation/SelectionFrame.h"

#include <QtGui/QPainter>

#include <algorithm>

CSelectionFrame::CSelectionFrame()
{
    Recalc();
}

void CSelectionFrame::SetRect(const TRect& rect)
{
    if (rect == m_rect)
        return;
    m_rect = rect;
    Recalc();
}

void CSelectionFrame::SetStyle(uint32_t flags, int bandWidth, int handleSize)
{
    m_flags = flags;
    m_bandWidth = bandWidth;
    m_handleSize = handleSize;
    Recalc();
}

void CSelectionFrame::SetBrushes(const QBrush& band, const QBrush& handles, const QPen& outline)
{
    m_bandBrush = band;
    m_handleBrush = handles;
    m_pen = outline;
}

void CSelectionFrame::SetMoveArea(bool on)
{
    m_flags = on ? m_flags | SELFRAME_MOVE_AREA : m_flags & ~SELFRAME_MOVE_AREA;
}

void CSelectionFrame::SetInsideHit(bool on)
{
    m_flags = on ? m_flags | SELFRAME_INSIDE_HIT : m_flags & ~SELFRAME_INSIDE_HIT;
}

void CSelectionFrame::Recalc()
{
    const int s = m_handleSize;
    TRect box; // the squares sit outside this rectangle, or inside it
    // With the default style and rectangle (0 to 100, band 5, handles 6) the band reaches from -5
    // to 105, and the hit rectangle and box from -6 to 106. The top-left handle then covers -6 to
    // 0 and the top-right one starts at 106 - 6 = 100, so both touch the rectangle from outside.
    if (!(m_flags & SELFRAME_HANDLES_INSIDE)) {
        m_outer = (m_flags & SELFRAME_OUTLINE) ? m_rect.Inflated(1) : m_rect;
        m_band = m_outer.Inflated(m_bandWidth);
        m_hit = m_outer.Inflated(std::max(m_bandWidth, s));
        box = m_outer.Inflated(s);
    } else {
        m_outer = m_rect;
        m_hit = m_rect;
        m_band = (m_flags & SELFRAME_OUTLINE) ? m_rect.Deflated(1) : m_rect;
        box = m_band;
    }
    const int cx = (box.left + box.right - s) / 2;
    const int cy = (box.top + box.bottom - s) / 2;
    const int l = box.left;
    const int t = box.top;
    const int r = box.right - s;
    const int b = box.bottom - s;
    const int corners[8][2] = {{l, t}, {r, t}, {r, b}, {l, b}, {cx, t}, {r, cy}, {cx, b}, {l, cy}};
    for (int i = 0; i < 8; ++i)
        m_handles[i] = {corners[i][0], corners[i][1], corners[i][0] + s, corners[i][1] + s};
}

int CSelectionFrame::HitTest(int x, int y) const
{
    if (!m_visible)
        return -1;
    // Handles come first because they overlap the band. One that is masked out falls through to
    // the areas below, and where two overlap the lower number wins.
    for (int i = 0; i < 8; ++i)
        if ((m_handleMask & (1u << i)) && m_handles[i].Contains(x, y))
            return i;
    const bool moveArea = (m_flags & SELFRAME_MOVE_AREA) != 0;
    // With inside handles the whole rectangle is the move area, and the inside flag is not
    // consulted.
    if (m_flags & SELFRAME_HANDLES_INSIDE)
        return m_outer.Contains(x, y) && moveArea ? kSelFrameMove : -1;
    // The band rectangle also encloses the selected one, so the inner test must come first.
    if (m_rect.Contains(x, y))
        return (m_flags & SELFRAME_INSIDE_HIT) ? kSelFrameInside : -1;
    if (m_band.Contains(x, y))
        return moveArea ? kSelFrameMove : -1;
    return -1;
}

std::optional<Qt::CursorShape> CSelectionFrame::GetHandleCursor(int handle) const
{
    switch (handle) {
    case 0:
    case 2:
        return Qt::SizeFDiagCursor;
    case 1:
    case 3:
        return Qt::SizeBDiagCursor;
    case 4:
    case 6:
        return Qt::SizeVerCursor;
    case 5:
    case 7:
        return Qt::SizeHorCursor;
    case kSelFrameMove:
    case kSelFrameInside:
        return Qt::SizeAllCursor;
    default:
        return std::nullopt;
    }
}

void CSelectionFrame::Draw(QPainter& dc, bool withHandles) const
{
    if (!m_visible)
        return;
    dc.save();
    if (m_flags & SELFRAME_BAND) {
        const TRect& b = m_band;
        const int w = m_bandWidth;
        // A band this thick leaves no hole in the middle, and the side strips below would get no
        // height or a negative one.
        if (2 * w >= b.Width() || 2 * w >= b.Height()) {
            dc.fillRect(b.ToQRect(), m_bandBrush);
        } else {
            dc.fillRect(QRect(b.left, b.top, b.Width(), w), m_bandBrush);
            dc.fillRect(QRect(b.left, b.bottom - w, b.Width(), w), m_bandBrush);
            dc.fillRect(QRect(b.left, b.top + w, w, b.Height() - 2 * w), m_bandBrush);
            dc.fillRect(QRect(b.right - w, b.top + w, w, b.Height() - 2 * w), m_bandBrush);
        }
    }
    if (m_flags & SELFRAME_OUTLINE) {
        dc.setPen(m_pen);
        dc.setBrush(Qt::NoBrush);
        // A one-pixel pen's rectangle covers width + 1 pixels: the last column and row stay out.
        dc.drawRect(QRect(m_outer.left, m_outer.top, m_outer.Width() - 1, m_outer.Height() - 1));
    }
    // Handles are filled last so that they lie over the band and the outline.
    if (withHandles)
        for (int i = 0; i < 8; ++i)
            if (m_handleMask & (1u << i))
                dc.fillRect(m_handles[i].ToQRect(), m_handleBrush);
    dc.restore();
}
