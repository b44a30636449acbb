/*
 * Turns drags, wheel turns, scroll bar moves and commands on a plot into the visible part of its
 * full ranges. That part is held twice: m_visible in data values, and m_window as the rectangle it
 * would cover if the plot showed the full ranges. Zooming changes m_visible and derives m_window;
 * panning and scrolling move m_window and derive m_visible. After a resize m_window stays in the
 * old plot's pixels until UpdateScrollBars rescales it, so that call has to come before further
 * input.
 */
#include "solver/ui/PlotNavigation.h"

#include "foundation/CommandRouter.h"
#include "platform/CommandIds.h"
#include "solver/ui/MonitorView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A drag of this many pixels changes a range by the factor e.
constexpr double kPixelsPerE = 50.0;
constexpr int kWheelNotch = 120;
// Keeps a window no wider than the plot at the plot's edges.
void ClampInto(int& low, int& high, int minimum, int maximum)
{
    const int size = high - low;
    if (low < minimum) {
        low = minimum;
        high = low + size;
    }
    if (high > maximum) {
        high = maximum;
        low = high - size;
    }
}

// Cuts each end by itself, so unlike ClampInto it narrows the range. One wholly outside the full
// range comes out reversed, which IsAcceptable refuses.
TPlotRange Clamped(TPlotRange range, const TPlotRange& full)
{
    range.min = std::max(range.min, full.min);
    range.max = std::min(range.max, full.max);
    return range;
}

} // namespace

void CPlotNavigation::SetModelTimeAxis(bool modelTime, double smallestStep)
{
    m_modelTime = modelTime;
    // The step is the unit of the least width and of horizontal panning, so zero, negative,
    // infinite or NaN becomes 1.
    m_smallestStep = smallestStep > 0.0 && std::isfinite(smallestStep) ? smallestStep : 1.0;
}

double CPlotNavigation::GetMinXExtent() const
{
    return m_modelTime ? 2.0 * m_smallestStep : 2.0;
}

// Maps with the full ranges, not the visible ones: with x from 0 to 100 on a linear axis 400
// pixels wide, visible 25 to 50 lies 100 to 200 pixels from the left edge.
TRect CPlotNavigation::WindowFromRanges(const TPlotRanges& visible) const
{
    TRect window;
    window.left = std::max(m_plot.left, MapToPixelX(visible.x.min, m_full.x, m_plot));
    window.right = std::min(m_plot.right, MapToPixelX(visible.x.max, m_full.x, m_plot));
    window.top = std::max(m_plot.top, MapToPixelY(visible.y.max, m_full.y, m_plot));
    window.bottom = std::min(m_plot.bottom, MapToPixelY(visible.y.min, m_full.y, m_plot));
    return window;
}

TPlotRanges CPlotNavigation::RangesFromWindow(const TRect& window) const
{
    TPlotRanges ranges;
    ranges.x.min = PixelToValueX(window.left, m_full.x, m_plot);
    ranges.x.max = PixelToValueX(window.right, m_full.x, m_plot);
    ranges.y.max = PixelToValueY(window.top, m_full.y, m_plot);
    ranges.y.min = PixelToValueY(window.bottom, m_full.y, m_plot);
    if (m_kind == EPlotNavigationKind::kSteady) {
        ranges.x.min = std::round(ranges.x.min);
        ranges.x.max = std::round(ranges.x.max);
    }
    return ranges;
}

void CPlotNavigation::OnResize()
{
    // Several size changes before a paint rescale from the plot before the first.
    if (!m_resized)
        m_previousPlot = m_plot;
    m_resized = true;
}

// ---- Input ----------------------------------------------------------------------------------------

void CPlotNavigation::StorePress(QPoint point)
{
    m_press = point;
    // An empty plot gives 0 instead of a division by zero. Wheel accepts points outside the plot,
    // so the fractions can leave 0 to 1.
    m_pressFromTop = m_plot.Height() > 0 ? double(point.y() - m_plot.top) / m_plot.Height() : 0.0;
    m_pressFromLeft = m_plot.Width() > 0 ? double(point.x() - m_plot.left) / m_plot.Width() : 0.0;
    // The value drawn under the pointer, so a zoom keeps it under the same pixel.
    m_anchorX = PixelToValueX(point.x(), m_visible.x, m_plot);
    m_anchorY = PixelToValueY(point.y(), m_visible.y, m_plot);
    if (m_kind == EPlotNavigationKind::kSteady) {
        // A whole iteration as anchor, at least 1, lets ZoomX work out the new ends in whole
        // numbers.
        m_anchorX = std::trunc(m_anchorX);
        if (m_anchorX < 1.0)
            m_anchorX = 1.0;
    }
    // ZoomStep scales from this copy, so the steps of one drag do not compound.
    m_atPress = m_visible;
}

bool CPlotNavigation::Press(QPoint point)
{
    if (m_dragging || !m_plot.Contains(point.x(), point.y()))
        return false;
    StorePress(point);
    m_dragging = true;
    return true;
}

bool CPlotNavigation::Move(QPoint point)
{
    if (!m_dragging || m_navigationOff)
        return false;
    // PanStep goes on from the last step that moved, as it updates m_press. Zooming measures from
    // the press itself, so its factor depends on the whole drag, not on the number of moves.
    if (m_panMode)
        return PanStep(point);
    return ZoomStep(point.x() - m_press.x(), point.y() - m_press.y(), true);
}

bool CPlotNavigation::Wheel(QPoint point, int delta, const TRect& client)
{
    if (m_dragging || m_navigationOff || delta == 0 || !client.Contains(point.x(), point.y()))
        return false;
    StorePress(point);
    double dx = 0.0;
    double dy = 0.0;
    if (m_kind == EPlotNavigationKind::kSteady) {
        // One notch acts like a drag over 2% of the plot: a width of 640 gives 12 whole pixels, a
        // factor of exp(-12 / 50), about 0.79. A positive delta zooms in on both axes, hence the
        // minus for y.
        dx = delta * (m_plot.Width() * 2 / 100) / kWheelNotch;
        dy = -(delta * (m_plot.Height() * 2 / 100) / kWheelNotch);
    } else {
        dx = double(delta) / kWheelNotch * 0.02 * m_plot.Width();
        dy = -double(delta) / kWheelNotch * 0.02 * m_plot.Height();
    }
    return ZoomStep(dx, dy, false);
}

void CPlotNavigation::ZoomX(double factor)
{
    const double anchor = m_anchorX;
    double low = m_atPress.x.min;
    double high = m_atPress.x.max;
    if (m_kind == EPlotNavigationKind::kProbe) {
        // A range of the least width would widen by nothing in whole iterations: one more first.
        if (!m_modelTime && factor > 1.0 && high - low == 2.0) {
            if (high < m_full.x.max)
                high += 1.0;
            else
                low -= 1.0;
        }
        m_visible.x = Clamped({anchor - (anchor - low) * factor, anchor + (high - anchor) * factor}, m_full.x);
        return;
    }
    // Truncation could bring a range of one iteration back to the same width, so it grows by one
    // at the high end, or at the low end when the high one is at its limit.
    if (high - low == 1.0 && factor > 1.0) {
        if (high < m_full.x.max)
            high += 1.0;
        else
            low -= 1.0;
        m_visible.x = Clamped({low, high}, m_full.x);
        return;
    }
    const double fraction = m_pressFromLeft;
    double newLow = low;
    double newHigh = high;
    // The distance to the farther end is scaled and the width derived from it, so the divisor
    // stays above 0.5. With 1 to 101 pressed a quarter across, the anchor is 26; factor 0.5 gives
    // d = 37, a new high of 63 and a new low of 63 - 49 = 14.
    if (fraction < 0.5) {
        const double d = std::trunc(factor * (high - anchor));
        newHigh = anchor + d;
        newLow = newHigh - std::trunc(d / (1.0 - fraction));
    } else if (fraction > 0.5) {
        const double d = std::trunc(factor * (anchor - low));
        newLow = anchor - d;
        newHigh = anchor + std::trunc(d / fraction) - d;
    }
    m_visible.x = Clamped({newLow, newHigh}, m_full.x);
}

bool CPlotNavigation::ZoomStep(double dx, double dy, bool restoreUnmoved)
{
    m_resetPending = false;
    const TPlotRanges savedRanges = m_visible;
    const TRect savedWindow = m_window;
    const bool zoomingInY = dy < 0.0;
    if (dy != 0.0) {
        if (!zoomingInY || m_window.Height() > 1) {
            const double factor = std::exp(dy / kPixelsPerE);
            const double top = m_anchorY + (m_atPress.y.max - m_anchorY) * factor;
            // A steady plot takes its bottom from the press fraction instead, which keeps the
            // anchor on its row. With 0 to 10 pressed a quarter down at 7.5, factor 0.5 gives a
            // top of 8.75 and a bottom of 8.75 - 1.25 / 0.25 = 3.75. A fraction of 0 or less
            // scales the old height.
            double bottom = m_anchorY - (m_anchorY - m_atPress.y.min) * factor;
            if (m_kind == EPlotNavigationKind::kSteady)
                bottom = m_pressFromTop > 0.0 ? top - (top - m_anchorY) / m_pressFromTop
                                              : top - (m_atPress.y.max - m_atPress.y.min) * factor;
            m_visible.y = Clamped({bottom, top}, m_full.y);
        }
    } else if (restoreUnmoved) {
        // Dragging back to the press row gives the range at the press again.
        m_visible.y = m_atPress.y;
    }
    if (dx != 0.0) {
        if (dx < 0.0 || m_window.Width() > 1)
            ZoomX(std::exp(-dx / kPixelsPerE));
    } else if (restoreUnmoved) {
        m_visible.x = m_atPress.x;
    }
    m_window = WindowFromRanges(m_visible);
    if (!IsAcceptable(zoomingInY)) {
        // Both forms of the state go back together, so a refused step cannot leave them apart.
        m_visible = savedRanges;
        m_window = savedWindow;
        return false;
    }
    return true;
}

bool CPlotNavigation::IsAcceptable(bool zoomingInY) const
{
    if (m_window.IsEmpty())
        return false;
    if (!(m_visible.x.min < m_visible.x.max) || !(m_visible.y.min < m_visible.y.max))
        return false;
    // A steady y range below a hundredth of the full one may still be zoomed out; only zooming in
    // is held to that limit. A probe range is held to it in both directions.
    const bool checkY = m_kind == EPlotNavigationKind::kProbe || zoomingInY;
    if (checkY && m_visible.y.Extent() < m_full.y.Extent() / 100.0)
        return false;
    return m_visible.x.Extent() >= GetMinXExtent();
}

bool CPlotNavigation::PanStep(QPoint point)
{
    m_resetPending = false;
    const int dx = point.x() - m_press.x();
    const int dy = point.y() - m_press.y();
    bool moved = false;
    // The picture follows the pointer, so the window moves against it.
    const int height = m_window.Height();
    // The least drag worth a window pixel: with a plot 400 high and a window 100 high, 400 / 101 +
    // 1 = 4 rows, and 4 * 100 / 400 moves the window by 1. While neither axis moves, m_press
    // stays, so short drags add up.
    const int worthY = m_plot.Height() / (height + 1) + 1;
    if (std::abs(dy) >= worthY) {
        const int shift = height > 49 && m_plot.Height() > 0 ? dy * height / m_plot.Height() : dy / worthY;
        if ((shift > 0 && m_window.top > m_plot.top) || (shift < 0 && m_window.bottom < m_plot.bottom)) {
            m_window.top -= shift;
            m_window.bottom -= shift;
            ClampInto(m_window.top, m_window.bottom, m_plot.top, m_plot.bottom);
            moved = true;
        }
    }
    const int width = m_window.Width();
    const double unit = m_modelTime ? m_smallestStep : 1.0;
    const double extent = m_visible.x.Extent();
    // Pixels that one iteration or time step takes: 600 pixels showing 30 iterations give 20, so a
    // drag needs 21. The cap keeps the conversion to int in range when the extent is tiny.
    const int unitPixels = extent > 0.0 ? static_cast<int>(std::min(1e6, m_plot.Width() * unit / extent)) : 0;
    const int worthX = unitPixels + 1;
    if (std::abs(dx) >= worthX) {
        const int shift = width > 49 && m_plot.Width() > 0 ? dx * width / m_plot.Width() : dx / worthX;
        if ((shift > 0 && m_window.left > m_plot.left) || (shift < 0 && m_window.right < m_plot.right)) {
            m_window.left -= shift;
            m_window.right -= shift;
            ClampInto(m_window.left, m_window.right, m_plot.left, m_plot.right);
            moved = true;
        }
    }
    if (!moved)
        return false;
    m_visible = RangesFromWindow(m_window);
    m_press = point;
    return true;
}

bool CPlotNavigation::Scroll(Qt::Orientation orientation, EScrollAction action, int position)
{
    m_resetPending = false;
    const bool vertical = orientation == Qt::Vertical;
    int& low = vertical ? m_window.top : m_window.left;
    int& high = vertical ? m_window.bottom : m_window.right;
    const int minimum = vertical ? m_plot.top : m_plot.left;
    const int maximum = vertical ? m_plot.bottom : m_plot.right;
    const int size = high - low;
    int shift = 0;
    switch (action) {
    case EScrollAction::kLineUp: shift = low > minimum ? -1 : 0; break;
    case EScrollAction::kLineDown: shift = high < maximum ? 1 : 0; break;
    case EScrollAction::kPageUp: shift = low - minimum > size ? -size : 0; break;
    case EScrollAction::kPageDown: shift = maximum - high > size ? size : 0; break;
    // The position counts from the plot's edge, as the value set by UpdateScrollBars does.
    case EScrollAction::kThumb: shift = minimum + position - low; break;
    }
    // Without a shift m_visible is left alone, since reading it back from pixels could change it.
    if (shift == 0)
        return false;
    low += shift;
    high += shift;
    ClampInto(low, high, minimum, maximum);
    m_visible = RangesFromWindow(m_window);
    return true;
}

// ---- Commands, cursor, scroll bars ---------------------------------------------------------------

bool CPlotNavigation::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_MONITOR_PAN:
        m_panChecked = m_panMode = true;
        m_zoomMode = false;
        return true;
    case ID_MONITOR_ZOOM:
        m_panChecked = m_panMode = false;
        m_zoomMode = true;
        return true;
    case ID_MONITOR_RESET_VIEW:
        m_panChecked = m_panMode = false;
        m_zoomMode = true;
        // Only a request: the ranges stay as they are here, and a later zoom, pan or scroll step
        // withdraws it.
        m_resetPending = true;
        return true;
    default: return false;
    }
}

bool CPlotNavigation::OnUpdateCommand(uint32_t id, TCommandState& state, bool enabled) const
{
    switch (id) {
    case ID_MONITOR_PAN: state = {enabled, m_panChecked}; return true;
    case ID_MONITOR_ZOOM: state = {enabled, !m_panChecked}; return true;
    case ID_MONITOR_RESET_VIEW:
    case ID_MONITOR_COPY: state = {enabled, false}; return true;
    default: return false;
    }
}

int CPlotNavigation::CursorAt(QPoint point) const
{
    if (!m_plot.Contains(point.x(), point.y()))
        return kCursorArrow;
    if (m_panMode)
        return m_dragging ? kCursorPanDrag : kCursorPan;
    return kCursorZoom;
}

void CPlotNavigation::UpdateScrollBars(TScrollBarState& horizontal, TScrollBarState& vertical)
{
    if (m_resized) {
        m_resized = false;
        const TRect& old = m_previousPlot;
        // A window over the whole old plot takes the whole new one without rounding; an empty old
        // plot has no size to divide by.
        if (m_window == old || old.IsEmpty()) {
            m_window = m_plot;
        } else {
            const auto rescale = [](int value, int oldLow, int oldSize, int newLow, int newSize) {
                return newLow + static_cast<int>(double(value - oldLow) * newSize / oldSize);
            };
            TRect window;
            window.left = rescale(m_window.left, old.left, old.Width(), m_plot.left, m_plot.Width());
            // Rounding can close up a narrow window when the plot shrinks, so one pixel is kept.
            window.right = std::max(window.left + 1,
                                    rescale(m_window.right, old.left, old.Width(), m_plot.left, m_plot.Width()));
            window.top = rescale(m_window.top, old.top, old.Height(), m_plot.top, m_plot.Height());
            window.bottom = std::max(window.top + 1,
                                     rescale(m_window.bottom, old.top, old.Height(), m_plot.top, m_plot.Height()));
            m_window = window;
        }
    }
    const auto state = [](int plotLow, int plotSize, int low, int size) {
        TScrollBarState bar;
        // For a plot 400 wide and a window 100 wide that starts 100 in, page is 100, maximum 300
        // and value 100. A window filling the plot disables the bar.
        bar.page = std::max(0, size);
        bar.maximum = std::max(0, plotSize - bar.page);
        bar.value = std::clamp(low - plotLow, 0, bar.maximum);
        bar.enabled = plotSize > 0 && bar.page < plotSize;
        return bar;
    };
    horizontal = state(m_plot.left, m_plot.Width(), m_window.left, m_window.Width());
    vertical = state(m_plot.top, m_plot.Height(), m_window.top, m_window.Height());
}
