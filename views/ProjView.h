// The base of every model view: the projection it shows, the mouse and keyboard protocol (press,
// drag past a 2-pixel threshold, auto-scroll, rubber band, menus, tool tips), scroll bars over a
// normalised scroll state, the corner label, the camera history and the printed header. Derived
// views draw on the canvas and answer the protocol's virtual operations.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/CommandRouter.h"
#include "foundation/ListenerArray.h"
#include "foundation/UpdateListener.h"
#include "views/PanelView.h"
#include "views/ScrollInfo.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class CFernixDoc;
class CLabelWnd;
class CNodeObj;
class CViewUndoQueue;
class CViewUndoState;
class QCursor;
class QMenu;
class QMouseEvent;
class QPainter;
class QPrinter;
class QScrollBar;

// A panel view of the main frame's client area; the same class stands alone in the import window.
class CProjView : public QWidget, public IIdleListener, public IPanelView, public ICommandTarget
{
public:
    // The print commands a panel view answers when it is the active view.
    enum EPrintMode : int { kPrintWithDialog, kPrintDirect, kPrintPreview };

    static constexpr int kLabelSize = 21;
    static constexpr int kDragThreshold = 2;
    static constexpr int kAutoScrollTimerId = 37500;
    static constexpr int kAutoScrollInterval = 100; // ms
    static constexpr int kAutoScrollMargin = 10;
    static constexpr int kToolTipLength = 79;
    // The popups of the application's shortcut menu the views show.
    static constexpr int kDesignShortcutsPopup = 0;
    static constexpr int kGridShortcutsPopup = 1;
    static constexpr int kViewCaptionPopup = 2;

    // A panel view shows the document (which must outlive it); a standalone view has none.
    CProjView(int32_t projection, bool standalone, CFernixDoc* doc, QWidget* parent = nullptr);
    ~CProjView() override;

    int32_t GetProjection() const override { return m_projection; }
    const QString& GetProjectionName() const { return m_projectionName; }
    bool IsStandalone() const { return m_standalone; }
    CFernixDoc* GetDocument() const { return m_doc; }
    CDocViewState* GetViewState() const { return m_viewState; }
    CViewUndoQueue& GetViewUndoQueue() { return *m_history; }
    // The drawing surface: client coordinates are its coordinates.
    QWidget* GetCanvas() const { return m_canvas; }
    CLabelWnd* GetLabelWnd() const { return m_label; }
    QScrollBar* GetScrollBar(int axis) const { return axis == 0 ? m_hBar : m_vBar; }

    // ---- Operations the views override -----------------------------------------------------------
    virtual void SetProjection(int32_t projection);
    // The menu for a right click at the client point (the application's; not owned). Null: none.
    virtual QMenu* GetContextMenu(const QPoint& point);
    // The cursor of the active tool at the point; none means the arrow.
    virtual std::optional<QCursor> GetToolCursor(const QPoint& point);
    virtual QString GetCursorInfoText(const QPoint& point);
    virtual void UpdateProjection(int axis, double position);
    virtual void OnToolButtonDown(const QPoint& point);
    virtual void OnToolDoubleClick(const QPoint& point);
    virtual bool BeginDrag(uint32_t flags, const QPoint& pressPoint);
    virtual void DragTo(uint32_t flags, const QPoint& point);
    virtual void EndDrag(bool finished);
    // bits: 1 left, 2 right, 4 up, 8 down.
    virtual void AutoScroll(uint32_t bits);
    virtual bool OnWheel(uint32_t flags, int delta, const QPoint& screenPoint);
    // Called at idle time on the view under the mouse cursor.
    virtual void TrackCursor(const QPoint& clientPoint);
    // Draws the view into target (logical units) of another device; mm per device pixel.
    virtual void RenderToDC(QPainter& dc, const QRect& target, double mmPerPixelX, double mmPerPixelY);
    virtual void SavePicture(const QString& path);
    virtual void RestoreViewState(const CViewUndoState* state);
    virtual void SaveViewState(CViewUndoState* state);
    virtual void OnRubberBand();
    virtual void AlignObjects(int32_t kind, CNodeObj* reference, const TGrowArray<CNodeObj*>& selection);
    // Paints the canvas; the base paints nothing.
    virtual void PaintCanvas(QPainter& painter, const QRect& updateRect);
    // After the base handling of a key (the mouse tools' keys); true when handled.
    virtual bool OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    virtual void OnViewKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    virtual void OnViewMouseMove(uint32_t flags, const QPoint& point);
    virtual void OnViewMouseLeave();
    virtual void OnCanvasResized();
    // Grid mode's Tab (step 1), Shift+Tab (-1) and Escape (0) on the grid-line selection.
    virtual bool OnGridLineKey(int step);

    // IDocActiveView: the base is not a plan.
    bool IsPlanView() const override { return false; }
    int32_t GetModelAxis(int32_t screenAxis) const override;
    int32_t GetScreenSign(int32_t screenAxis) const override;

    // IPanelView: the view is its own widget; its history is the camera queue.
    QWidget* GetWidget() override { return this; }
    IViewHistory* GetViewHistory() override;

    // IIdleListener: nothing here.
    void OnAppIdle() override {}
    // IUpdateListener: a view-state or mode change ends a running drag (cancelled).
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // ---- Protocol steps ---------------------------------------------------------------------------
    void StopTracking(bool finished);
    void TrackMouseTo(uint32_t flags, const QPoint& point);
    // With no point, the cursor position is read.
    void UpdateCursor(std::optional<QPoint> point = std::nullopt);
    void RecaptureForRubberBand();
    bool IsActiveView() const override;
    QString GetObjectInfoText(CNodeObj* node) const;
    void ShowContextMenuAt(const QPoint& clientPoint);
    // The caption menu (the application's "View caption") with this view's check marks; not
    // owned. Null for a standalone view.
    QMenu* GetCaptionMenu();
    // Arrow keys (page steps with Ctrl) and the keypad's Clear; true when the key scrolled.
    bool HandleScrollKey(int key, bool ctrl, bool keypad = false);
    void ScrollByCode(int axis, int32_t code, const TScrollInfo& info);
    void UpdateScrollBars(bool redraw);
    void SetScrollPosition(double x, double y, bool redraw);
    void SetScrollPage(double x, double y, bool redraw);
    void ResetScrollState(bool notify);
    void RefreshFrame();
    double GetScrollPosition(int axis) const { return m_scrollPosition[axis]; }
    double GetScrollPage(int axis) const { return m_scrollPage[axis]; }
    // The scroll record of an axis: what the bar shows, or, with the bars hidden, what it would.
    TScrollInfo GetScrollInfo(int axis) const;

    // The header line of a printed panel view: "[projection] title".
    QString GetPrintHeader() const;
    // Prints the header at the page's top-left and the view below it, cut to a square.
    void PrintPage(QPainter& painter, const QRect& pageRect, int dpiX, int dpiY);
    // One page through a printer: after the printer dialog, straight, or in a preview
    // (ViewPrinting.cpp). A standalone view prints nothing.
    void PrintView(EPrintMode mode);
    // The page on a set-up printer; false (and a message) when the printer refuses it.
    bool PrintOn(QPrinter& printer);

    // ICommandTarget: the print commands.
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

    // ---- State the derived views read -------------------------------------------------------------
    const QPoint& GetCursorPoint() const { return m_cursorPoint; }
    const QPoint& GetPressPoint() const { return m_pressPoint; }
    const QPoint& GetDragPoint() const { return m_dragPoint; }
    void SetPressPoint(const QPoint& p) { m_pressPoint = p; }
    void SetDragPoint(const QPoint& p) { m_dragPoint = p; }
    // The modifier keys of the latest mouse or key event the canvas received.
    Qt::KeyboardModifiers GetEventModifiers() const { return m_eventModifiers; }
    bool IsTracking() const { return m_tracking; }
    bool IsDragging() const { return m_dragging; }
    bool IsAutoScrollEnabled() const { return m_autoScrollEnabled; }
    void SetAutoScrollEnabled(bool on) { m_autoScrollEnabled = on; }
    bool IsAutoScrollTimerActive() const { return m_autoScrollTimer.isActive(); }
    // Press point and current corner of the rubber band; none set when there is no band.
    bool HasRubberBand() const { return m_bandSet; }
    QPoint GetRubberBandStart() const { return m_bandStart; }
    QPoint GetRubberBandCorner() const { return m_bandCorner; }
    // The band ordered into a rectangle (right and bottom exclusive, as the corners lie).
    QRect GetRubberBandRect() const;
    bool IsRubberBandArmed() const { return m_rubberBandArmed; }
    // The lowest client coordinate the rubber band may reach (off the rulers and the label).
    int GetRubberBandMargin() const { return m_projection == 6 ? 1 : kLabelSize; }

protected:
    // A view whose canvas paints itself (an OpenGL surface) puts it in place of the painted one;
    // the input protocol stays the same. The view takes ownership.
    void ReplaceCanvas(QWidget* canvas);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The mouse protocol by message, client coordinates.
    void OnLButtonDown(uint32_t flags, const QPoint& point);
    void OnMButtonDown(uint32_t flags, const QPoint& point);
    void OnMouseMove(uint32_t flags, const QPoint& point);
    void OnLButtonUp(uint32_t flags, const QPoint& point);
    void OnMButtonUp(uint32_t flags, const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnRButtonDown(uint32_t flags, const QPoint& point);
    void OnRButtonUp(uint32_t flags, const QPoint& point);
    void OnAutoScrollTimer();
    void OnKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    void OnKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);

private:
    // A press or release goes to the handler of its button (left, middle, right; others none).
    void DispatchMouseButton(const QMouseEvent& event);
    void LayoutChildren();
    void OnBarAction(int axis, int action);
    void ReleaseTracking(bool finished);
    void SetBar(QScrollBar* bar, const TScrollInfo& info);
    bool HandleDocumentKey(int key, Qt::KeyboardModifiers modifiers);
    // Enter hands the keyboard to the main frame's parameters pane (none for a view elsewhere).
    void FocusControlBar();
    QPoint ClientCursorPos() const;

    int32_t m_projection = 0;
    QString m_projectionName;
    bool m_standalone = false;
    CFernixDoc* m_doc = nullptr;
    CDocViewState* m_viewState = nullptr;
    CLabelWnd* m_label = nullptr;
    QWidget* m_canvas = nullptr;
    bool m_canvasPaintsItself = false;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QPoint m_cursorPoint;
    bool m_tracking = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_dragPoint;
    bool m_autoScrollEnabled = true;
    bool m_contextMenuArmed = false;
    double m_scrollPosition[2] = {0, 0};
    double m_scrollPage[2] = {1, 1};
    TScrollInfo m_bars[2];
    std::unique_ptr<CViewUndoQueue> m_history;
    bool m_bandSet = false;
    QPoint m_bandStart;
    QPoint m_bandCorner;
    bool m_rubberBandArmed = false;
    QTimer m_autoScrollTimer;
    bool m_updatingBars = false;
    Qt::KeyboardModifiers m_eventModifiers;
};
