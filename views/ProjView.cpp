/*
 * Turns the Qt events of one canvas widget into calls on virtual hooks, which in this base class
 * do little or nothing. An event filter on the canvas feeds mouse, key, paint, tooltip and focus
 * events to handlers that share one press-and-drag state: a press arms it, a move beyond a
 * threshold asks BeginDrag, and ReleaseTracking closes it with EndDrag. Scroll positions and page
 * sizes are kept as normalised numbers, from which both bars are recomputed after a change. A
 * standalone view has no document, so mode switching, document keys and printing drop out for it.
 */
#include "foundation/ui/WindowHost.h"
#include "views/ProjView.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "grid/GridUi.h"
#include "foundation/MouseKeyFlags.h"
#include "foundation/ui/ModalRunner.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "views/LabelWnd.h"
#include "views/Projections.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The canvas paints through its view and is never erased by Qt, so a paint shows no flicker.
class CProjCanvas : public QWidget
{
public:
    explicit CProjCanvas(QWidget* parent) : QWidget(parent)
    {
        // This attribute promises Qt that a paint covers the whole exposed area, so PaintCanvas
        // has to fill the rectangle it is given; what it leaves out keeps undefined pixels.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking Qt reports moves only while a button is down, and OnViewMouseMove would
        // miss plain hovering.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
};

bool ScrollBarsShown()
{
    return GetAppFacade().GetAppProfile().misc.scrollBars != 0;
}

} // namespace

// A standalone view drops the document even when one is passed in, so m_doc being null is what
// later skips the listener lists and the document branches.
CProjView::CProjView(int32_t projection, bool standalone, CFernixDoc* doc, QWidget* parent)
    : QWidget(parent), m_projection(projection), m_projectionName(LoadProjectionName(projection)),
      m_standalone(standalone), m_doc(standalone ? nullptr : doc)
{
    m_history = std::make_unique<CViewUndoQueue>(*this, CViewUndoQueue::kDefaultCapacity);
    m_canvas = new CProjCanvas(this);
    // From here on the canvas's events pass through eventFilter first, so the handlers work in
    // canvas coordinates rather than in those of this outer widget.
    m_canvas->installEventFilter(this);
    // The focus given to the view (a panel activated by its tab) goes to where it is heard.
    setFocusProxy(m_canvas);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_hBar->setFocusPolicy(Qt::NoFocus);
    m_vBar->setFocusPolicy(Qt::NoFocus);
    connect(m_hBar, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(0, action); });
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(1, action); });
    // The -1 matches no slider action, so OnBarAction moves nothing and merely records the
    // position where the thumb was let go.
    connect(m_hBar, &QScrollBar::sliderReleased, this, [this] { OnBarAction(0, -1); });
    connect(m_vBar, &QScrollBar::sliderReleased, this, [this] { OnBarAction(1, -1); });

    m_label = new CLabelWnd(*this, kLabelSize, !standalone, m_canvas);
    m_label->setGeometry(0, 0, kLabelSize, kLabelSize);
    m_label->setToolTip(LoadString(IDS_TIP_MAXIMIZE_PANEL));

    m_autoScrollTimer.setInterval(kAutoScrollInterval);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, [this] { OnAutoScrollTimer(); });

    if (m_doc)
    {
        m_viewState = &m_doc->GetViewState();
        GetAppFacade().GetIdleListeners().Add(this);
        m_doc->GetUpdateListeners().Add(this);
    }
    UpdateScrollBars(true);
    LayoutChildren();
}

// Undoes the constructor's registrations under the same m_doc condition. The active view is
// cleared just when it is this one, so the view state keeps no dangling pointer and another view
// stays active. The canvas is deleted later, by QWidget's destructor, so its filter has to go
// before this part of the object does.
CProjView::~CProjView()
{
    m_autoScrollTimer.stop();
    if (m_doc)
    {
        GetAppFacade().GetIdleListeners().Remove(this);
        m_doc->GetUpdateListeners().Remove(this);
        if (m_viewState && m_viewState->GetActiveView() == this)
            m_viewState->SetActiveView(nullptr);
    }
    m_canvas->removeEventFilter(this);
}

// Takes over the given canvas, which becomes a child of this view and is deleted with it. The new
// canvas gets the same tracking, focus policy, filter and focus proxy as the first one, or input
// would stop reaching the handlers.
void CProjView::ReplaceCanvas(QWidget* canvas)
{
    QWidget* old = m_canvas;
    old->removeEventFilter(this);
    canvas->setParent(this);
    canvas->setMouseTracking(true);
    canvas->setFocusPolicy(Qt::StrongFocus);
    m_canvas = canvas;
    // Makes eventFilter pass Paint events through to the canvas instead of calling PaintCanvas.
    m_canvasPaintsItself = true;
    m_canvas->installEventFilter(this);
    setFocusProxy(m_canvas);
    // The label must move before the old canvas is deleted, because a widget deletes its children.
    // Changing the parent hides a widget, hence the show() that follows.
    m_label->setParent(m_canvas);
    m_label->show();
    delete old;
    LayoutChildren();
}

// ---- Base behaviour of the virtual operations -------------------------------------------------------

void CProjView::SetProjection(int32_t projection)
{
    m_projection = projection;
}

// A null menu means ShowContextMenuAt opens nothing.
QMenu* CProjView::GetContextMenu(const QPoint&)
{
    return nullptr;
}

// No value here makes UpdateCursor fall back to the arrow.
std::optional<QCursor> CProjView::GetToolCursor(const QPoint&)
{
    return std::nullopt;
}

QString CProjView::GetCursorInfoText(const QPoint&)
{
    return {};
}

void CProjView::UpdateProjection(int, double) {}
void CProjView::OnToolButtonDown(const QPoint&) {}
void CProjView::OnToolDoubleClick(const QPoint&) {}

// Refusing the drag makes TrackMouseTo drop the pending press, so the hook is not asked again
// until another press.
bool CProjView::BeginDrag(uint32_t, const QPoint&)
{
    return false;
}

void CProjView::DragTo(uint32_t, const QPoint&) {}
void CProjView::EndDrag(bool) {}
void CProjView::AutoScroll(uint32_t) {}

bool CProjView::OnWheel(uint32_t, int, const QPoint&)
{
    return false;
}

void CProjView::TrackCursor(const QPoint&) {}
void CProjView::RenderToDC(QPainter&, const QRect&, double, double) {}
void CProjView::SavePicture(const QString&) {}
void CProjView::RestoreViewState(const CViewUndoState*) {}
void CProjView::SaveViewState(CViewUndoState*) {}
void CProjView::OnRubberBand() {}
void CProjView::AlignObjects(int32_t, CNodeObj*, const TGrowArray<CNodeObj*>&) {}
void CProjView::PaintCanvas(QPainter&, const QRect&) {}

bool CProjView::OnViewKeyDown(int, bool, Qt::KeyboardModifiers)
{
    return false;
}

void CProjView::OnViewKeyUp(int, bool, Qt::KeyboardModifiers) {}
void CProjView::OnViewMouseMove(uint32_t, const QPoint&) {}
void CProjView::OnViewMouseLeave() {}
void CProjView::OnCanvasResized() {}

// A positive step selects the next grid line, a negative one the previous, and zero clears the
// selection.
bool CProjView::OnGridLineKey(int step)
{
    CGridUi* gridUi = m_doc ? dynamic_cast<CGridUi*>(m_doc->GetGridEditingTarget()) : nullptr;
    // The key counts as handled even when no grid is being edited, so it does not travel on to
    // OnViewKeyDown.
    if (!gridUi)
        return true;
    if (step > 0)
        gridUi->SelectNextLine();
    else if (step < 0)
        gridUi->SelectPrevLine();
    else
        ClearGridLineSelection(*gridUi);
    return true;
}

int32_t CProjView::GetModelAxis(int32_t) const
{
    return -1;
}

int32_t CProjView::GetScreenSign(int32_t) const
{
    return 0;
}

// Updates that carry neither of the two tested hint bits are ignored. Otherwise a pending press or
// running drag is cancelled first, and the cursor is then asked for anew under the changed state.
void CProjView::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if ((hintLow & (CDocViewState::kHintViewState | 0x40)) == 0)
        return;
    if (m_tracking)
        ReleaseTracking(false);
    UpdateCursor();
}

// ---- The protocol -----------------------------------------------------------------------------------

void CProjView::ReleaseTracking(bool finished)
{
    // The flags are cleared before EndDrag runs, so a nested call made from inside it finds no
    // drag and cannot end the same one twice. A press that never became a drag ends without
    // EndDrag.
    const bool dragging = m_dragging;
    m_tracking = false;
    m_dragging = false;
    if (dragging)
    {
        m_autoScrollTimer.stop();
        EndDrag(finished);
    }
}

// Ends whatever is in progress: true closes a drag as completed, false as cancelled. Calling it
// while nothing is tracked does no harm, so callers need not check first.
void CProjView::StopTracking(bool finished)
{
    if (m_tracking)
        ReleaseTracking(finished);
    m_tracking = false;
}

// Moves the gesture from pressed to dragging, or feeds a drag that already runs. With neither a
// press nor a drag it does nothing, so plain hovering may call it freely.
void CProjView::TrackMouseTo(uint32_t flags, const QPoint& point)
{
    if (m_dragging)
    {
        UpdateCursor(point);
        DragTo(flags, point);
        return;
    }
    if (!m_tracking)
        return;
    // The press stays a click until one axis exceeds the threshold. If kDragThreshold were 3, a
    // move by (3, 3) would still be a click and one by (4, 0) would start a drag.
    if (std::abs(point.x() - m_pressPoint.x()) <= kDragThreshold &&
        std::abs(point.y() - m_pressPoint.y()) <= kDragThreshold)
        return;
    // The drag begins at the press point, not at the current one, and the DragTo below then covers
    // the distance already moved, so the threshold costs no travel.
    if (BeginDrag(flags, m_pressPoint))
    {
        m_dragging = true;
        UpdateCursor(point);
        DragTo(flags, point);
        if (m_autoScrollEnabled)
            m_autoScrollTimer.start();
    }
    else
    {
        StopTracking(false);
    }
}

QPoint CProjView::ClientCursorPos() const
{
    return m_canvas->mapFromGlobal(QCursor::pos());
}

// Without a point the real mouse position is used, which suits callers reacting to a key or a mode
// change. m_cursorPoint is stored even when it lies outside the canvas, but then the cursor shape
// is left alone.
void CProjView::UpdateCursor(std::optional<QPoint> point)
{
    m_cursorPoint = point ? *point : ClientCursorPos();
    if (!m_canvas->rect().contains(m_cursorPoint))
        return;
    const std::optional<QCursor> cursor = GetToolCursor(m_cursorPoint);
    m_canvas->setCursor(cursor ? *cursor : QCursor(Qt::ArrowCursor));
}

void CProjView::RecaptureForRubberBand()
{
    // While the button is held, the canvas keeps Qt's implicit grab; nothing to take again.
}

// A standalone view has no shared view state to compete in, so it counts as active at all times.
bool CProjView::IsActiveView() const
{
    return m_standalone || (m_viewState && m_viewState->GetActiveView() == this);
}

IViewHistory* CProjView::GetViewHistory()
{
    return m_history.get();
}

// Sorts the two corners, since the band may be pulled in either direction, and leaves the far edge
// out because QRect includes both of its corner points. Start (30, 40) and corner (10, 70) give
// (10, 40) to (29, 69), 20 wide and 30 high. A click without movement gives an empty rectangle.
QRect CProjView::GetRubberBandRect() const
{
    if (!m_bandSet)
        return {};
    return QRect(QPoint(std::min(m_bandStart.x(), m_bandCorner.x()), std::min(m_bandStart.y(), m_bandCorner.y())),
                 QPoint(std::max(m_bandStart.x(), m_bandCorner.x()) - 1,
                        std::max(m_bandStart.y(), m_bandCorner.y()) - 1));
}

void CProjView::OnLButtonDown(uint32_t, const QPoint& point)
{
    m_cursorPoint = point;
    // A drag still running, such as one begun with the middle button, is completed before its
    // press point and flags are overwritten.
    if (m_tracking && m_dragging)
        StopTracking(true);
    m_bandStart = point;
    m_bandCorner = point;
    m_bandSet = true;
    m_rubberBandArmed = true;
    OnToolButtonDown(point);
    // A left press between the right press and its release cancels the context menu.
    m_contextMenuArmed = false;
    m_pressPoint = point;
    m_dragPoint = point;
    m_tracking = true;
    m_dragging = false;
    UpdateCursor(point);
}

void CProjView::OnMButtonDown(uint32_t, const QPoint& point)
{
    m_cursorPoint = point;
    // The old drag has to end before the mouse mode changes, so that its EndDrag still runs under
    // the mode it was made in.
    if (m_tracking && m_dragging)
        StopTracking(true);
    if (!m_standalone && m_viewState && m_viewState->GetMouseMode() != CDocViewState::kPanRotate)
        m_viewState->SetMouseModeTemporarily(CDocViewState::kPanRotate);
    m_contextMenuArmed = false;
    m_pressPoint = point;
    m_dragPoint = point;
    m_tracking = true;
    m_dragging = false;
    UpdateCursor(point);
}

void CProjView::OnMouseMove(uint32_t flags, const QPoint& point)
{
    m_cursorPoint = point;
    // This comes before the band test because it may turn the press into a drag, and a drag
    // suppresses the rubber band.
    TrackMouseTo(flags, point);
    if ((flags & MK_LBUTTON) && !m_dragging && m_rubberBandArmed)
    {
        // Keeps the moving corner inside the canvas and, except in the perspective view, clear of
        // the strips along the left and top edges that are as wide as the label. If kLabelSize
        // were 20, then x = 5 would become 20, and x = 350 in a canvas 300 wide would become 299.
        // In perspective the lowest value is 1. On a canvas smaller than the label the lower bound
        // wins.
        const int limit = m_projection == kProjectionPerspective ? 0 : kLabelSize - 1;
        auto clampCoordinate = [limit](int c, int size) {
            c = std::min(c, size - 1);
            return c <= limit ? limit + 1 : c;
        };
        m_bandCorner = QPoint(clampCoordinate(point.x(), m_canvas->width()),
                              clampCoordinate(point.y(), m_canvas->height()));
        m_canvas->update();
    }
}

void CProjView::OnLButtonUp(uint32_t flags, const QPoint& point)
{
    m_cursorPoint = point;
    // The release position is tracked like a move, so a drag receives its final point and a fast
    // gesture may even start its drag here.
    TrackMouseTo(flags, point);
    // Must be read after the tracking above, which can start a drag, and before ReleaseTracking,
    // which clears the flag.
    const bool dragRan = m_dragging;
    if (m_tracking)
        ReleaseTracking(true);
    if (m_bandSet)
    {
        // Standalone views get the band after any left press and release, even when a drag ran.
        // With a document it takes package mode, the select tool, no measuring, and no drag in
        // between.
        if (m_standalone)
            OnRubberBand();
        else if (!dragRan && m_rubberBandArmed && m_doc && m_doc->GetMode() == CFernixDoc::kModePackage &&
                 m_viewState && m_viewState->GetMouseMode() == CDocViewState::kSelect && !m_doc->IsMeasuring())
            OnRubberBand();
    }
    // Cleared after OnRubberBand, because GetRubberBandRect returns an empty rectangle once
    // m_bandSet is false.
    m_bandSet = false;
    m_bandStart = QPoint();
    m_bandCorner = QPoint();
    m_rubberBandArmed = false;
    m_canvas->update();
}

void CProjView::OnMButtonUp(uint32_t flags, const QPoint& point)
{
    m_cursorPoint = point;
    TrackMouseTo(flags, point);
    if (m_tracking)
        ReleaseTracking(true);
    if (m_standalone || !m_viewState)
        return;
    // Ends the temporary mode of the middle press, after the drag has closed under it; the cursor
    // is refreshed last so that it shows the restored tool.
    m_viewState->RestoreMouseMode();
    UpdateCursor();
}

// Qt sends a double click in place of the second press, so no tracking or band is set up and the
// release that follows finds nothing to finish.
void CProjView::OnLButtonDblClk(const QPoint& point)
{
    m_cursorPoint = point;
    OnToolDoubleClick(point);
}

void CProjView::OnRButtonDown(uint32_t, const QPoint& point)
{
    m_cursorPoint = point;
    m_contextMenuArmed = true;
}

// The menu opens on release, and only if the right press was not followed by a left or middle
// press or by a drag restarted through Ctrl.
void CProjView::OnRButtonUp(uint32_t, const QPoint& point)
{
    m_cursorPoint = point;
    if (!m_contextMenuArmed)
        return;
    m_contextMenuArmed = false;
    ShowContextMenuAt(point);
}

void CProjView::ShowContextMenuAt(const QPoint& clientPoint)
{
    if (QMenu* menu = GetContextMenu(clientPoint))
        GetModalRunner().RunMenu(*menu, m_canvas->mapToGlobal(clientPoint));
}

// While a drag runs, scrolls for as long as the pointer rests near or beyond an edge. The bits are
// 1 left, 2 right, 4 top and 8 bottom, and they combine, so the top-left corner gives 5.
void CProjView::OnAutoScrollTimer()
{
    if (!m_dragging)
    {
        m_autoScrollTimer.stop();
        return;
    }
    const QPoint p = ClientCursorPos();
    const QRect r = m_canvas->rect();
    uint32_t bits = 0;
    if (p.x() < r.left() + kAutoScrollMargin)
        bits |= 1;
    // QRect::right() is the last pixel inside, so the +1 gives the true edge: 400 for a canvas 400
    // wide.
    if (p.x() > r.right() + 1 - kAutoScrollMargin)
        bits |= 2;
    if (p.y() < r.top() + kAutoScrollMargin)
        bits |= 4;
    if (p.y() > r.bottom() + 1 - kAutoScrollMargin)
        bits |= 8;
    if (bits == 0)
        return;
    AutoScroll(bits);
    // The content has moved under a pointer that may be still, so the drag is fed again or it
    // would lag until the next mouse move.
    TrackMouseTo(MK_CONTROL | MK_MBUTTON, p);
}

// ---- Keyboard ---------------------------------------------------------------------------------------

void CProjView::FocusControlBar()
{
    // Does nothing when the top-level window is not a panel frame.
    if (auto* frame = dynamic_cast<IPanelFrame*>(window()))
        frame->FocusControlBar();
}

// Returns true when the key was used, which makes OnKeyDown stop there. What a key does depends on
// the document mode: package and component modes walk the node tree, grid mode walks the grid
// lines.
bool CProjView::HandleDocumentKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_standalone || !m_doc)
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const int32_t mode = m_doc->GetMode();
    const bool tab = key == Qt::Key_Tab && !shift;
    // Qt normally reports Shift+Tab as Key_Backtab, but a Tab with the Shift modifier is accepted
    // as well.
    const bool backTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (mode == CFernixDoc::kModePackage || mode == CFernixDoc::kModeComponents)
    {
        if (tab)
            m_doc->SelectNextNode();
        else if (backTab)
            m_doc->SelectPreviousNode();
        else if (enter)
            FocusControlBar();
        else if (key == Qt::Key_Escape)
            m_doc->SetCurrentNode(nullptr, true, false, true);
        else if (key == Qt::Key_PageUp)
            m_doc->SelectParent();
        else if (key == Qt::Key_PageDown)
            m_doc->OpenCurrentAssembly();
        else
            return false;
        return true;
    }
    if (mode == CFernixDoc::kModeGrid)
    {
        if (tab || backTab || key == Qt::Key_Escape)
            return OnGridLineKey(tab ? 1 : (backTab ? -1 : 0));
        if (enter)
        {
            FocusControlBar();
            return true;
        }
    }
    return false;
}

// The order sets the priority: a running drag takes all keys, so Tab or Page Up cannot change the
// selection in the middle of it. After that come the menu key, the document keys, Space, and last
// the view's own keys.
void CProjView::OnKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    if (m_dragging)
    {
        if (key == Qt::Key_Escape)
            StopTracking(false);
        else
            OnViewKeyDown(key, autoRepeat, modifiers); // the tool's keys that shape a drag (H, V)
        return;
    }
    if (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier))
    {
        ShowContextMenuAt(QPoint(2 * kLabelSize, 2 * kLabelSize));
        return;
    }
    if (HandleDocumentKey(key, modifiers))
        return;
    if (key == Qt::Key_Space && !m_standalone && m_viewState)
    {
        // A held Space repeats, and those repeats are swallowed. Otherwise the second one would
        // find kPanRotate active and switch to kZoom.
        if (!autoRepeat)
            m_viewState->SetMouseModeTemporarily(
                m_viewState->GetMouseMode() == CDocViewState::kPanRotate ? CDocViewState::kZoom
                                                                         : CDocViewState::kPanRotate);
        return;
    }
    OnViewKeyDown(key, autoRepeat, modifiers);
}

void CProjView::OnKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    // Auto-repeat can also produce release events while the key is still held; reacting to them
    // would end the temporary mode too early.
    if (key == Qt::Key_Space && !autoRepeat && !m_standalone && m_viewState)
    {
        m_viewState->RestoreMouseMode();
        UpdateCursor();
    }
    else if (key == Qt::Key_Control && m_dragging)
    {
        // A fresh drag from the cursor, so the new state of Ctrl takes effect.
        StopTracking(true);
        m_contextMenuArmed = false;
        // The part dragged so far is kept, and the pointer position becomes the new press point.
        // BeginDrag is called again once the mouse has passed the threshold from here.
        const QPoint p = ClientCursorPos();
        m_pressPoint = p;
        m_dragPoint = p;
        m_tracking = true;
        m_dragging = false;
        UpdateCursor();
    }
    OnViewKeyUp(key, autoRepeat, modifiers);
}

// Arrows scroll by a line, or by a page with Ctrl, and each such press adds a view history entry.
// Other keys return false so that the caller can try them.
bool CProjView::HandleScrollKey(int key, bool ctrl, bool keypad)
{
    int axis = -1;
    int32_t code = 0;
    switch (key)
    {
    case Qt::Key_Left: axis = 0; code = ctrl ? SB_PAGELEFT : SB_LINELEFT; break;
    case Qt::Key_Right: axis = 0; code = ctrl ? SB_PAGERIGHT : SB_LINERIGHT; break;
    case Qt::Key_Up: axis = 1; code = ctrl ? SB_PAGEUP : SB_LINEUP; break;
    case Qt::Key_Down: axis = 1; code = ctrl ? SB_PAGEDOWN : SB_LINEDOWN; break;
    // Qt reports the keypad 5 as Key_Clear when Num Lock is off; the keypad flag keeps a separate
    // Clear key from resetting the views.
    case Qt::Key_Clear:
        if (!keypad || m_standalone || !m_doc)
            return false;
        m_doc->OnResetViews();
        return true;
    default: return false;
    }
    ScrollByCode(axis, code, GetScrollInfo(axis));
    m_history->Push();
    return true;
}

// ---- Scroll state -----------------------------------------------------------------------------------

TScrollInfo CProjView::GetScrollInfo(int axis) const
{
    // Hidden bars hold zeros; keyboard scrolling works on what they would show.
    if (!ScrollBarsShown())
        return axis == 0 ? MakeScrollInfo(m_scrollPosition[0], m_scrollPage[0])
                         : MakeScrollInfo(-m_scrollPosition[1], m_scrollPage[1]);
    return m_bars[axis];
}

// Turns a scroll code into a new normalised position, then updates the bars and finally the
// projection. The vertical axis is stored with the opposite sign to its bar: a result of 0.25 is
// stored as -0.25, and UpdateScrollBars negates it again when it fills the bar.
void CProjView::ScrollByCode(int axis, int32_t code, const TScrollInfo& info)
{
    double position = NormalisedScrollPosition(info, ScrolledBarPosition(info, code));
    if (axis == 1)
        position = -position;
    m_scrollPosition[axis] = position;
    UpdateScrollBars(true);
    UpdateProjection(axis, position);
}

// Writes to a bar without the change coming back as user input: signals are blocked, and
// OnBarAction also ignores calls while m_updatingBars is set.
void CProjView::SetBar(QScrollBar* bar, const TScrollInfo& info)
{
    m_updatingBars = true;
    const QSignalBlocker block(bar);
    // In TScrollInfo the maximum includes the page, while Qt's maximum is the last position of the
    // page's start. With min 0, max 99 and page 20 the range is 0 to 80. It is set before the
    // value because Qt clamps the value to the current range.
    bar->setRange(info.min, std::max(info.min, info.max - info.page + 1));
    bar->setPageStep(std::max(1, info.page));
    // One step is about a fortieth of the page and at least 1: page 200 gives 100 / 20 = 5, page
    // 20 gives 10 / 20 = 0 and so 1.
    bar->setSingleStep(std::max(1, std::max(1, info.page / 2) / 20));
    bar->setValue(info.pos);
    m_updatingBars = false;
}

void CProjView::UpdateScrollBars(bool redraw)
{
    if (ScrollBarsShown())
    {
        m_bars[0] = MakeScrollInfo(m_scrollPosition[0], m_scrollPage[0]);
        m_bars[1] = MakeScrollInfo(-m_scrollPosition[1], m_scrollPage[1]);
    }
    else
    {
        m_bars[0] = TScrollInfo();
        m_bars[1] = TScrollInfo();
    }
    SetBar(m_hBar, m_bars[0]);
    SetBar(m_vBar, m_bars[1]);
    const bool shown = ScrollBarsShown();
    // isVisibleTo asks whether a bar would show if this view did, so the test also works before
    // the view is on screen. The layout is redone just when the setting has changed.
    if (m_hBar->isVisibleTo(this) != shown || m_vBar->isVisibleTo(this) != shown)
    {
        m_hBar->setVisible(shown);
        m_vBar->setVisible(shown);
        LayoutChildren();
    }
    if (redraw)
    {
        m_hBar->update();
        m_vBar->update();
    }
}

// Limits both positions to -1 to 1. Unlike ScrollByCode it does not call UpdateProjection, so a
// caller that needs the picture to follow must see to that.
void CProjView::SetScrollPosition(double x, double y, bool redraw)
{
    m_scrollPosition[0] = std::clamp(x, -1.0, 1.0);
    m_scrollPosition[1] = std::clamp(y, -1.0, 1.0);
    UpdateScrollBars(redraw);
}

// Page sizes are fractions from 0 to 1, where 1 is the full page that ResetScrollState sets.
void CProjView::SetScrollPage(double x, double y, bool redraw)
{
    m_scrollPage[0] = std::clamp(x, 0.0, 1.0);
    m_scrollPage[1] = std::clamp(y, 0.0, 1.0);
    UpdateScrollBars(redraw);
}

// Returns to the centre with a full page on both axes. The projection hears of it only when notify
// is true.
void CProjView::ResetScrollState(bool notify)
{
    m_scrollPosition[0] = m_scrollPosition[1] = 0;
    UpdateScrollBars(false);
    m_scrollPage[0] = m_scrollPage[1] = 1;
    UpdateScrollBars(true);
    if (notify)
    {
        UpdateProjection(0, m_scrollPosition[0]);
        UpdateProjection(1, m_scrollPosition[1]);
    }
}

// Reads the scroll bar setting again and lays the children out to match.
void CProjView::RefreshFrame()
{
    UpdateScrollBars(false);
    LayoutChildren();
}

// Qt emits actionTriggered before it applies the new value, so the SetBar call reached through
// ScrollByCode decides where the bar ends up.
void CProjView::OnBarAction(int axis, int action)
{
    if (m_updatingBars)
        return;
    QScrollBar* bar = GetScrollBar(axis);
    TScrollInfo info = m_bars[axis];
    int32_t code = SB_ENDSCROLL;
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        // During a thumb drag the stored bar info still holds the old position; the slider
        // position is where the user has pulled it.
        info.trackPos = bar->sliderPosition();
        break;
    default: break;
    }
    if (code != SB_ENDSCROLL)
        ScrollByCode(axis, code, info);
    // A click step ends at once; a thumb drag ends on release.
    if (code != SB_THUMBTRACK)
        m_history->Push();
}

// ---- Layout, events ---------------------------------------------------------------------------------

void CProjView::LayoutChildren()
{
    const bool bars = ScrollBarsShown();
    const int hb = bars ? m_hBar->sizeHint().height() : 0;
    const int vb = bars ? m_vBar->sizeHint().width() : 0;
    // The canvas gets what the bars leave over, never less than zero in a very small panel.
    const int w = std::max(0, width() - vb);
    const int h = std::max(0, height() - hb);
    // If the size changes, Qt sends the canvas a Resize event, which reaches OnCanvasResized
    // through the filter.
    m_canvas->setGeometry(0, 0, w, h);
    if (bars)
    {
        m_hBar->setGeometry(0, h, w, hb);
        m_vBar->setGeometry(w, 0, vb, h);
    }
    m_label->raise();
}

void CProjView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void CProjView::DispatchMouseButton(const QMouseEvent& event)
{
    using THandler = void (CProjView::*)(uint32_t, const QPoint&);
    struct TRoute
    {
        QEvent::Type type;
        Qt::MouseButton button;
        THandler handler;
    };
    static constexpr TRoute kRoutes[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, &CProjView::OnLButtonDown},
        {QEvent::MouseButtonPress, Qt::MiddleButton, &CProjView::OnMButtonDown},
        {QEvent::MouseButtonPress, Qt::RightButton, &CProjView::OnRButtonDown},
        {QEvent::MouseButtonRelease, Qt::LeftButton, &CProjView::OnLButtonUp},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, &CProjView::OnMButtonUp},
        {QEvent::MouseButtonRelease, Qt::RightButton, &CProjView::OnRButtonUp},
    };
    // Buttons without a route, such as the side buttons, fall through unhandled. On a release,
    // buttons() no longer holds the released button, so the flags show what is still down.
    for (const TRoute& route : kRoutes)
        if (route.type == event.type() && route.button == event.button())
        {
            (this->*route.handler)(MouseKeyFlagsOf(event.buttons(), event.modifiers()), event.position().toPoint());
            return;
        }
}

// Returning true keeps an event from the canvas, false lets the canvas handle it as well.
bool CProjView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_canvas)
        return QWidget::eventFilter(watched, event);
    // The modifiers of the latest input event are kept because several hooks, OnToolButtonDown
    // among them, receive just a point.
    if (const auto* input = dynamic_cast<const QInputEvent*>(event))
        m_eventModifiers = input->modifiers();
    switch (event->type())
    {
    case QEvent::Paint:
    {
        if (m_canvasPaintsItself)
            return false;
        QPainter painter(m_canvas);
        PaintCanvas(painter, static_cast<QPaintEvent*>(event)->rect());
        return true;
    }
    case QEvent::Resize:
        OnCanvasResized();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        DispatchMouseButton(*static_cast<QMouseEvent*>(event));
        if (event->type() == QEvent::MouseButtonPress)
            m_canvas->setFocus(Qt::MouseFocusReason);
        return true;
    case QEvent::MouseButtonDblClick:
    {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            OnLButtonDblClk(e->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
    {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        // The drag protocol runs first, so OnViewMouseMove sees the tracking state that this move
        // has produced.
        OnMouseMove(MouseKeyFlagsOf(e->buttons(), e->modifiers()), p);
        OnViewMouseMove(MouseKeyFlagsOf(e->buttons(), e->modifiers()), p);
        return true;
    }
    case QEvent::Leave:
        RecaptureForRubberBand();
        OnViewMouseLeave();
        return false;
    case QEvent::Wheel:
    {
        auto* e = static_cast<QWheelEvent*>(event);
        // The wheel position is passed in screen coordinates, unlike the other mouse hooks, and
        // the event is consumed whatever OnWheel returns.
        OnWheel(MouseKeyFlagsOf(e->buttons(), e->modifiers()), e->angleDelta().y(),
                e->globalPosition().toPoint());
        return true;
    }
    case QEvent::KeyPress:
    {
        auto* e = static_cast<QKeyEvent*>(event);
        OnKeyDown(e->key(), e->isAutoRepeat(), e->modifiers());
        return true;
    }
    case QEvent::KeyRelease:
    {
        auto* e = static_cast<QKeyEvent*>(event);
        OnKeyUp(e->key(), e->isAutoRepeat(), e->modifiers());
        return true;
    }
    case QEvent::ShortcutOverride:
    {
        // Tab, Escape and the arrows belong to the view while it has the focus.
        auto* e = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver these three keys as ordinary key presses instead
        // of triggering a shortcut bound to them.
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            e->accept();
        return false;
    }
    case QEvent::ToolTip:
    {
        auto* e = static_cast<QHelpEvent*>(event);
        // With a document, object tips belong to the select tool; under another mouse mode a tip
        // still showing is taken down.
        if (!m_standalone && m_viewState && m_viewState->GetMouseMode() != CDocViewState::kSelect)
        {
            QToolTip::hideText();
            return true;
        }
        const QString text = GetCursorInfoText(e->pos()).left(kToolTipLength);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), text, m_canvas);
        return true;
    }
    case QEvent::FocusIn:
        if (m_viewState)
            m_viewState->SetActiveView(this);
        m_label->update();
        return false;
    case QEvent::FocusOut:
    {
        // Losing activation or a popup ends a drag as cancelled, as a lost capture does.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that moves to another widget for other reasons, such as a Tab or a mouse click,
        // leaves the drag running.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            StopTracking(false);
        m_label->update();
        return false;
    }
    case QEvent::WindowDeactivate:
        StopTracking(false);
        return false;
    default: return false;
    }
}

// ---- Texts, menus, printing -------------------------------------------------------------------------

QString CProjView::GetObjectInfoText(CNodeObj* node) const
{
    if (m_standalone || !node || !m_doc || !m_doc->GetCurrentContainer())
        return {};
    CNodeObj* container = m_doc->GetCurrentContainer();
    // A node inside a closed assembly is described by the outermost such assembly; a node in none
    // is described by itself.
    CNodeObj* shown = FindOutermostClosedAssembly(node);
    if (!shown)
        shown = node;
    const QString name = node == container ? node->GetName() : GetNodePath(shown, container, true);
    const QString type = LoadString(static_cast<uint32_t>(shown->GetKindNameId()));
    QString text = LoadString(IDS_OBJECT_INFO_TIP);
    // Both markers are swapped for a control character before filling in, so a name that itself
    // contains %s is not mistaken for the place of the type. The name goes into the first marker
    // and the type into the second, so the string resource must keep that order.
    text.replace(QLatin1String("%s"), QStringLiteral("\x01"));
    text.replace(text.indexOf(QChar(1)), 1, name);
    text.replace(text.indexOf(QChar(1)), 1, type);
    return text;
}

QMenu* CProjView::GetCaptionMenu()
{
    QMenu* menu = m_standalone ? nullptr : GetWindowHost().GetShortcutPopup(kViewCaptionPopup);
    if (!menu)
        return nullptr;
    const auto* panels = dynamic_cast<const IPanelArea*>(parentWidget());
    // The popup comes from the window host, so its check marks are set on each call to match this
    // view. Commands for which ProjectionOfCommand is negative keep their state.
    for (QAction* action : menu->actions()) {
        const uint32_t id = action->data().toUInt();
        if (id == ID_VIEW_MAXIMIZE)
            action->setChecked(panels && panels->IsMaximized());
        else if (ProjectionOfCommand(id) >= 0)
            action->setChecked(ProjectionOfCommand(id) == m_projection);
    }
    return menu;
}

QString CProjView::GetPrintHeader() const
{
    // Passing both values to one arg() call fills the markers together, so a percent sign in the
    // projection name is not taken for a marker.
    return QStringLiteral("[%1] %2").arg(m_projectionName, m_doc ? m_doc->GetTitle() : QString());
}

void CProjView::PrintPage(QPainter& painter, const QRect& pageRect, int dpiX, int dpiY)
{
    if (m_standalone || dpiX <= 0 || dpiY <= 0)
        return;
    // Millimetres per device pixel, from 25.4 mm to the inch. At 600 dpi this is about 0.0423, so
    // the 4 mm header text becomes 94 pixels high.
    const double mmX = 25.4 / dpiX;
    const double mmY = 25.4 / dpiY;
    QRect rect = pageRect;
    QFont font(QStringLiteral("times new roman"));
    const int charHeight = std::max(1, static_cast<int>(4.0 / mmY));
    font.setPixelSize(charHeight);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetPrintHeader());
    painter.restore();
    // Leaves two text heights for the header. On a 4800 by 6600 page at 600 dpi the top moves down
    // 188 pixels, 4800 by 6412 remains, and the picture is 4800 square.
    rect.setTop(rect.top() + 2 * charHeight);
    const int side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    // Logical units are device pixels here; the picture takes a square from the top-left.
    painter.save();
    RenderToDC(painter, QRect(rect.left(), rect.top(), side, side), mmX, mmY);
    painter.restore();
}
