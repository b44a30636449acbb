// The plot navigation that the monitor's steady and probe views share: zoom and pan by dragging,
// the wheel, scroll bars, size changes, Reset View, the cursors and the commands' states. It is
// plain state without widgets; each input answers whether the view must repaint.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <QtCore/QPoint>

#include <cstdint>

struct TCommandState;

// The steady view works in whole iterations on a log scale; the probe view in iterations or
// model time, scaling both sides about the anchor.
enum class EPlotNavigationKind { kSteady, kProbe };

enum class EScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

// What a scroll bar shows: range 0 to maximum, the page and the position.
struct TScrollBarState
{
    int maximum = 0;
    int page = 0;
    int value = 0;
    bool enabled = false;
    friend bool operator==(const TScrollBarState&, const TScrollBarState&) = default;
};

class CPlotNavigation
{
public:
    explicit CPlotNavigation(EPlotNavigationKind kind) : m_kind(kind) {}

    EPlotNavigationKind GetKind() const { return m_kind; }
    bool IsZoomMode() const { return m_zoomMode; }
    bool IsPanMode() const { return m_panMode; }
    bool IsPanChecked() const { return m_panChecked; }
    bool IsDragging() const { return m_dragging; }
    bool IsResetPending() const { return m_resetPending; }
    bool IsNavigationOff() const { return m_navigationOff; }
    void SetNavigationOff(bool off) { m_navigationOff = off; }
    // The probe view's horizontal axis: iterations (at least 2 wide, pans by iterations) or
    // model time (at least twice the smallest step, pans by that step).
    void SetModelTimeAxis(bool modelTime, double smallestStep);
    double GetMinXExtent() const;

    // ---- Geometry and ranges, set by each paint ------------------------------------------------
    void SetPlotRect(const TRect& plot) { m_plot = plot; }
    const TRect& GetPlotRect() const { return m_plot; }
    void SetFullRanges(const TPlotRanges& full) { m_full = full; }
    const TPlotRanges& GetFullRanges() const { return m_full; }
    void SetVisibleRanges(const TPlotRanges& visible) { m_visible = visible; }
    const TPlotRanges& GetVisibleRanges() const { return m_visible; }
    // A window set from outside (a reset fitting the data) replaces any pending rescale.
    void SetWindowRect(const TRect& window)
    {
        m_window = window;
        m_resized = false;
    }
    const TRect& GetWindowRect() const { return m_window; }
    // The ranges in plot pixels under the full-range mapping, clipped to the plot.
    TRect WindowFromRanges(const TPlotRanges& visible) const;
    // The size changed: the next scroll-bar update rescales the window to the new plot.
    void OnResize();

    // ---- Input; true when the view must repaint --------------------------------------------------
    // Left or middle button: a press inside the plot starts a drag (the caller captures the mouse).
    bool Press(QPoint point);
    void Release() { m_dragging = false; }
    bool Move(QPoint point);
    // delta in eighths of a degree (120 a notch); ignored outside the client or while dragging.
    bool Wheel(QPoint point, int delta, const TRect& client);
    bool Scroll(Qt::Orientation orientation, EScrollAction action, int position = 0);

    // Pan, Zoom and Reset View (Copy is the view's). True when handled.
    bool OnCommand(uint32_t id);
    // The four toolbar commands; enabled says whether the view takes them now.
    bool OnUpdateCommand(uint32_t id, TCommandState& state, bool enabled) const;
    // The cursor id (EMonitorCursor) at a client point.
    int CursorAt(QPoint point) const;

    // After every change: the bars' states, with a pending size change applied first.
    void UpdateScrollBars(TScrollBarState& horizontal, TScrollBarState& vertical);

private:
    bool ZoomStep(double dx, double dy, bool restoreUnmoved);
    bool PanStep(QPoint point);
    void ZoomX(double factor);
    TPlotRanges RangesFromWindow(const TRect& window) const;
    bool IsAcceptable(bool zoomingInY) const;
    void StorePress(QPoint point);

    EPlotNavigationKind m_kind;
    bool m_zoomMode = true;
    bool m_panMode = false;
    bool m_panChecked = false;
    bool m_dragging = false;
    bool m_resetPending = true;
    bool m_resized = false;
    bool m_navigationOff = false;
    bool m_modelTime = false;
    double m_smallestStep = 1.0;
    TPlotRanges m_full;
    TPlotRanges m_visible;
    TRect m_plot;
    TRect m_previousPlot;
    TRect m_window;
    QPoint m_press;
    double m_pressFromTop = 0.0;
    double m_pressFromLeft = 0.0;
    double m_anchorX = 0.0;
    double m_anchorY = 0.0;
    TPlotRanges m_atPress;
};
