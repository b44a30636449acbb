/*
 * Connects Qt's mouse, wheel, scroll bar and command events to one CPlotNavigation, which decides
 * what the plot window becomes. Handlers pass the event on and, when the navigation reports a
 * change, repaint the view. The bars only mirror the navigation: UpdateScrollBars copies its state
 * into them, and OnScrollAction sends the user's bar actions back to it. GetClientRect gives the
 * area left beside the bars and serves both the layout and the wheel handling.
 */
#include "solver/ui/MonitorCurveView.h"

#include "foundation/AppProfile.h"
#include "foundation/ClipboardText.h"
#include "platform/CommandIds.h"
#include "solver/ui/MonitorDialogs.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

CMonitorCurveView::CMonitorCurveView(CMonitorWnd& window, EPlotNavigationKind kind, QWidget* parent)
    : CMonitorView(window, parent), m_navigation(kind)
{
    setMouseTracking(true);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        bar->setEnabled(false);
        const Qt::Orientation orientation = bar->orientation();
        // actionTriggered arrives before the bar's value changes, which lets OnScrollAction still
        // correct the slider position.
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation](int action) { OnScrollAction(orientation, action); });
    }
}

QScrollBar* CMonitorCurveView::GetScrollBar(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_horizontal : m_vertical;
}

TRect CMonitorCurveView::GetClientRect() const
{
    if (!m_barsShown)
        return {0, 0, width(), height()};
    // Size hints are used, not the bars' geometry, because resizeEvent calls this to work out that
    // geometry.
    return {0, 0, width() - m_vertical->sizeHint().width(), height() - m_horizontal->sizeHint().height()};
}

void CMonitorCurveView::SetScrollBarsShown(bool shown)
{
    m_barsShown = shown;
    m_horizontal->setVisible(shown);
    m_vertical->setVisible(shown);
}

void CMonitorCurveView::resizeEvent(QResizeEvent* event)
{
    CMonitorView::resizeEvent(event);
    const TRect client = GetClientRect();
    m_horizontal->setGeometry(0, client.bottom, client.right, height() - client.bottom);
    m_vertical->setGeometry(client.right, 0, width() - client.right, client.bottom);
    m_navigation.OnResize();
}

void CMonitorCurveView::UpdateScrollBars()
{
    TScrollBarState horizontal, vertical;
    m_navigation.UpdateScrollBars(horizontal, vertical);
    const auto apply = [](QScrollBar* bar, const TScrollBarState& state) {
        // Signals are blocked so that copying the navigation's state into a bar is not announced
        // as a change of the bar. The range goes first, since setValue clamps to the range in
        // force.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, state.maximum);
        bar->setPageStep(std::max(1, state.page));
        bar->setValue(state.value);
        bar->setEnabled(state.enabled);
    };
    apply(m_horizontal, horizontal);
    apply(m_vertical, vertical);
}

// Line and page actions are passed on as kinds of step. Drags and jumps to either end become
// kThumb, for which the bar's slider position tells the target. Other actions are ignored.
void CMonitorCurveView::OnScrollAction(Qt::Orientation orientation, int action)
{
    QScrollBar* bar = GetScrollBar(orientation);
    EScrollAction step = EScrollAction::kThumb;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: step = EScrollAction::kLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: step = EScrollAction::kLineDown; break;
    case QAbstractSlider::SliderPageStepSub: step = EScrollAction::kPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: step = EScrollAction::kPageDown; break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum: step = EScrollAction::kThumb; break;
    default: return;
    }
    if (m_navigation.Scroll(orientation, step, bar->sliderPosition()))
        update();
    // The bar shows where the navigation put the window, not where its own step would have.
    TScrollBarState horizontal, vertical;
    m_navigation.UpdateScrollBars(horizontal, vertical);
    // This runs inside the bar's own action, and Qt sets the value from the slider position once
    // the handler returns, so the correction made here is what stays.
    bar->setSliderPosition(orientation == Qt::Horizontal ? horizontal.value : vertical.value);
}

void CMonitorCurveView::UpdateCursor(QPoint point)
{
    setCursor(MonitorCursorShape(IsNavigable() ? m_navigation.CursorAt(point) : kCursorArrow));
}

void CMonitorCurveView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        // The mouse is grabbed only when the navigation takes the press, so a drag keeps getting
        // moves outside the view.
        if (m_navigation.Press(event->position().toPoint()))
            grabMouse();
        UpdateCursor(event->position().toPoint());
    }
    event->accept();
}

void CMonitorCurveView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Mouse tracking also delivers moves with no button down; these skip the navigation and only
    // refresh the cursor.
    if ((event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) && m_navigation.Move(point)) {
        UpdateScrollBars();
        update();
    }
    UpdateCursor(point);
    event->accept();
}

void CMonitorCurveView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        m_navigation.Release();
        releaseMouse();
        UpdateCursor(event->position().toPoint());
    }
    event->accept();
}

void CMonitorCurveView::wheelEvent(QWheelEvent* event)
{
    if (m_navigation.Wheel(event->position().toPoint(), event->angleDelta().y(), GetClientRect())) {
        UpdateScrollBars();
        update();
    }
    event->accept();
}

// Copy is handled before the navigation sees the id. False means that the id belongs to neither.
bool CMonitorCurveView::OnCommand(uint32_t id)
{
    if (id == ID_MONITOR_COPY) {
        CopyData();
        return true;
    }
    if (!m_navigation.OnCommand(id))
        return false;
    if (id == ID_MONITOR_RESET_VIEW)
        update();
    return true;
}

bool CMonitorCurveView::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    return m_navigation.OnUpdateCommand(id, state, IsNavigable());
}

void CMonitorCurveView::CopyTextWithConfirmation(const QByteArray& text)
{
    CopyTextToClipboard(text.constData(), static_cast<int>(text.size()));
    CAppProfile& settings = GetSettings();
    // The dialog writes to these same settings, so ticking its box and pressing OK silences the
    // next copy.
    if (settings.misc.confirmMonitorCopy == 1) {
        CMonitorCopyConfirmationDlg dialog(settings, this);
        dialog.DoModal();
    }
}
