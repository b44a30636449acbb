// CMultiPanelWnd, the main frame's client area: four panels, each with a view of the document,
// of which one, two or four are shown side by side by the panel layout (0-4). A maximised mode
// shows only the active panel under a switch bar. The active panel follows the document's active
// view (hint 0x4); Ctrl+Tab and Ctrl+F6 move between panels before the frame's shortcuts.
#pragma once

#include "foundation/Rect.h"
#include "foundation/UpdateListener.h"
#include "views/PanelView.h"

#include <QtWidgets/QWidget>

#include <array>

class CFernixDoc;
class CSwitchBar;
class CWindowLayout;
class IFontLookupTable;

class CMultiPanelWnd : public QWidget, public IUpdateListener, public IPanelArea
{
public:
    static constexpr int kPanelCount = 4;
    static constexpr int kControlId = 59648;

    // Copies the layouts and projections of the record and makes the four views.
    CMultiPanelWnd(const CWindowLayout& layout, CFernixDoc* doc, const IFontLookupTable* fonts, QWidget* parent);
    ~CMultiPanelWnd() override;

    // 4 for layouts 0-2, 2 for 3 and 4, 1 for any other id.
    static int GetPanelCount(int layout);
    // A projection the record may hold: 0-6, else the panel's built-in default (2, 6, 6, 6).
    static int SanitizedProjection(int panel, int projection);

    IPanelView* GetPanelView(int index) const;
    // The projection of the panel's view; -1 for an index outside 0-3.
    int GetPanelProjection(int index) const;
    int GetDefaultProjection(int index) const;
    void SetDefaultProjection(int index, int projection);
    // The view of the first panel (shown or hidden) whose projection is 6, or null.
    IPanelView* Get3DView() const;

    int GetActivePanel() const { return m_active; }
    int GetLayout() const { return m_layout; }
    int GetDefaultLayout() const { return m_defaultLayout; }
    bool IsMaximized() const override { return m_maximized; }
    // The configuration dialog leaves the maximised mode before it applies a layout.
    void ClearMaximized() { m_maximized = false; }
    TRect GetPanelRect(int index) const { return m_rects.at(index); }
    CSwitchBar* GetSwitchBar() const { return m_switchBar; }

    // Gives the focus to the panel's view and selects its tab.
    void ActivatePanel(int index);
    // The default flag stores only the default layout. In maximised mode the layout id stays.
    void SetLayout(int layout, bool defaultOnly = false);
    // Replaces the panel's view by one of the projection (0-6; false for any other), keeping the
    // focus in the panel when it had it, and tells the document (hint 0x20).
    bool SetPanelProjection(int panel, int projection);
    void ToggleMaximized();
    // The current and default layouts and projections into the record.
    void SaveTo(CWindowLayout& layout) const;

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    IPanelView* MakeView(int projection);
    void Arrange();
    void ComputeRects();
    void ShowViews();
    void MoveViews();
    int NextPanel(int from, int step) const;

    CFernixDoc* m_doc;
    int m_active = 0;
    bool m_maximized = false;
    int m_layout = 3;
    int m_defaultLayout = 3;
    std::array<int, kPanelCount> m_defaultProjections{};
    std::array<IPanelView*, kPanelCount> m_views{};
    std::array<TRect, kPanelCount> m_rects{};
    // The separators' positions of the last arrangement: centre cell (layout 0) and splits.
    int m_cx = 0;
    int m_cy = 0;
    int m_split = 0; // layout 1: x0; layout 2: y0; layout 3: xm; layout 4: ym
    int m_part = 0;  // layout 1: h; layout 2: w
    CSwitchBar* m_switchBar = nullptr;
};
