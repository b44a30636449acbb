// The base of the monitor views that draw curves (steady residuals, probes): the plot
// navigation wired to the mouse, the wheel, two scroll bars and the size, the cursors, the
// toolbar's commands, and the copy of a text to the clipboard with its confirmation.
#pragma once

#include "solver/ui/MonitorView.h"
#include "solver/ui/PlotNavigation.h"

class QScrollBar;

class CMonitorCurveView : public CMonitorView
{
public:
    CMonitorCurveView(CMonitorWnd& window, EPlotNavigationKind kind, QWidget* parent = nullptr);

    CPlotNavigation& GetNavigation() { return m_navigation; }
    const CPlotNavigation& GetNavigation() const { return m_navigation; }
    // The client area: the view less its scroll bars.
    TRect GetClientRect() const;
    QScrollBar* GetScrollBar(Qt::Orientation orientation) const;

    // Pan, Zoom and Reset View to the navigation, Copy to the view's copy.
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

protected:
    // The Copy command.
    virtual void CopyData() = 0;
    // Whether the toolbar's commands and the navigation's cursors apply now.
    virtual bool IsNavigable() const { return true; }
    // The bars show the navigation's window; hidden ones leave the whole view to the client.
    void SetScrollBarsShown(bool shown);
    void UpdateScrollBars();
    // The text on the clipboard, then the confirmation while the profile asks for it.
    void CopyTextWithConfirmation(const QByteArray& text);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnScrollAction(Qt::Orientation orientation, int action);
    void UpdateCursor(QPoint point);

    CPlotNavigation m_navigation;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    bool m_barsShown = true;
};
