// The plan view's mouse tools: select (picking, measuring picks, the selection frame), grid
// (selecting, deleting and inserting grid lines), zoom (drag vertically) and pan (drag the model).
#include "views/2DView.h"

#include "document/DocViewState.h"
#include "document/DocManipulator.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/MouseKeyFlags.h"
#include "grid/GridInsSettings.h"
#include "grid/GridUi.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/CommandIds.h"
#include "views/GridDraw.h"
#include "views/ToolCursors.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// Room-side kinds that select the room when clicked on the enclosure.
bool IsRoomSideKind(int kind)
{
    // The range test relies on the kinds from kKindEWP to kKindESW being numbered without a gap.
    return (kind >= kKindEWP && kind <= kKindESW) || kind == kKindECY;
}

} // namespace

// The mouse mode goes first: zoom and pan apply in whatever mode the document is, and only
// otherwise does the document's mode choose. In a document mode not tested here m_tool keeps its
// former value.
void C2DView::SelectTool()
{
    CDocViewState* state = GetViewState();
    CFernixDoc* doc = GetDocument();
    const int mouse = state ? state->GetMouseMode() : CDocViewState::kSelect;
    if (mouse == CDocViewState::kZoom)
        m_tool = kToolZoom;
    else if (mouse == CDocViewState::kPanRotate)
        m_tool = kToolPan;
    else if (!doc || doc->GetMode() == CFernixDoc::kModePackage || doc->GetMode() == CFernixDoc::kModeComponents)
        m_tool = kToolSelect;
    else if (doc->GetMode() == CFernixDoc::kModeGrid)
        m_tool = kToolGrid;
}

// Answers a cursor number that GetToolCursor turns into a real cursor: 0 means no cursor of the
// tool's own, and 1000 and up is a selection frame handle. The tests mirror what OnToolButtonDown
// would do at the same point, so the two have to be changed together.
int C2DView::GetToolCursorId(const QPoint& point)
{
    CFernixDoc* doc = GetDocument();
    switch (m_tool)
    {
    case kToolZoom: return 125;
    case kToolPan: return IsTracking() ? 142 : 141;
    case kToolGrid:
    {
        const int g = GetViewState() ? GetViewState()->GetGridDisplayMode() : 0;
        TGridHit hit;
        CGridUi* ui = doc ? GetGridUi(*doc) : nullptr;
        if (ui && m_gridDraw->HitTest(m_worldDC, point, hit))
        {
            const int h = m_gridDraw->GetHorizontalAxis(), v = m_gridDraw->GetVerticalAxis();
            const bool e = ui->IsLineEditable(hit.line);
            const bool alongH = !hit.line.IsNone() && hit.line.axis == h;
            const bool alongV = !hit.line.IsNone() && hit.line.axis == v;
            const int m = ui->GetInsSettings().m_nDistribution;
            // 117 stands for "nothing to act on here" and lets the zone test below run. An
            // editable line gets another number than a fixed one, for instance 140 against 138 in
            // mode 0, though GetToolCursor shows the same shape for both.
            int id = 117;
            switch (g)
            {
            case 0: id = alongH ? (e ? 140 : 138) : (alongV ? (e ? 137 : 135) : 117); break;
            case 1: id = alongH ? (e ? 139 : 138) : (alongV ? (e ? 136 : 135) : 117); break;
            case 2: id = alongV ? (e ? 137 : 135) : (hit.cellV >= 0 ? 127 : 117); break;
            case 3: id = alongH ? (e ? 140 : 138) : (hit.cellH >= 0 ? 128 : 117); break;
            case 4:
                // The distribution picks the number and a reversed screen axis swaps the two
                // one-sided ones: with m = 1 a positive sign gives 129 and a negative one 131,
                // while an m above 1 gives the opposite. Case 5 does the same for the horizontal
                // axis.
                if (hit.cellV >= 0)
                    id = m == 0 ? 130 : (m == 1 ? (GetScreenSign(1) < 0 ? 131 : 129) : (GetScreenSign(1) < 0 ? 129 : 131));
                break;
            case 5:
                if (hit.cellH >= 0)
                    id = m == 0 ? 134 : (m == 1 ? (GetScreenSign(0) < 0 ? 133 : 132) : (GetScreenSign(0) < 0 ? 132 : 133));
                break;
            default: break;
            }
            if (id != 117)
                return id;
        }
        const CSolverGrid* zone = nullptr;
        if (g == 0 && (m_gridDraw->HitTestZone(m_worldDC, point, zone, 0) || m_gridDraw->HitTestZone(m_worldDC, point, zone, 1)))
            return 267;
        return 117;
    }
    default: break;
    }
    if (!doc)
        return 0;
    // H or V held with the button down: the drag keeps to one screen axis.
    if (IsTracking() && (m_keyH || m_keyV))
        return m_keyH ? kCursorSizeWE : kCursorSizeNS;
    const bool measuring = doc->IsMeasuring() && GetViewState() && GetViewState()->GetMouseMode() == CDocViewState::kSelect;
    // The frame's handles are tried before the objects beneath them. With Shift held they are
    // passed over, because a Shift click toggles the object under the cursor instead.
    if (m_drawList->GetCurrentObject() && m_selectionFrameShown &&
        !(GetEventModifiers() & Qt::ShiftModifier))
    {
        const int handle = m_selectionFrame.HitTest(point.x(), point.y());
        if (handle >= 0)
            return 1000 + handle; // a handle's own cursor
    }
    if (m_drawList->HitTest(m_worldDC, point))
        return measuring && m_drawList->GetMeasurePoint() >= 0 ? 329 : 118;
    return measuring ? 329 : 0;
}

std::optional<QCursor> C2DView::GetToolCursor(const QPoint& point)
{
    // During a drag the canvas keeps the cursor it has; a fresh lookup could undo the one
    // OnAxisKey has set.
    if (IsDragging())
        return GetCanvas()->cursor();
    const int id = GetToolCursorId(point);
    if (id >= 1000)
    {
        if (const auto shape = m_selectionFrame.GetHandleCursor(id - 1000))
            return QCursor(*shape);
        return std::nullopt;
    }
    switch (id)
    {
    case 0: return std::nullopt;
    case 118: return QCursor(Qt::PointingHandCursor);
    case 125:
    case 141:
    case 142:
    case 329: return ToolCursorOf(id);
    case kCursorSizeWE: return QCursor(Qt::SizeHorCursor);
    case kCursorSizeNS: return QCursor(Qt::SizeVerCursor);
    case 135: case 136: case 137: return QCursor(Qt::SplitVCursor);
    case 138: case 139: case 140: return QCursor(Qt::SplitHCursor);
    case 267: return QCursor(Qt::PointingHandCursor);
    default: return QCursor(Qt::CrossCursor);
    }
}

// Handles a press for the select and grid tools; zoom and pan do their work in the drag methods.
// For select the order decides what wins: Shift toggling, then a measuring point, then the
// selection frame, and last the object under the cursor.
void C2DView::OnToolButtonDown(const QPoint& point)
{
    CFernixDoc* doc = GetDocument();
    if (!doc)
        return;
    if (m_tool == kToolSelect)
    {
        CNodeObj* o = m_drawList->HitTest(m_worldDC, point);
        const bool shift = GetEventModifiers() & Qt::ShiftModifier;
        // A Shift press ends here even over empty space, so it leaves the selection alone.
        if (shift)
        {
            if (o)
                doc->ToggleSelected(o, true);
            return;
        }
        if (m_drawList->GetMeasureObject() && m_drawList->GetMeasurePoint() >= 0)
        {
            doc->SetMeasurePick(m_drawList->GetMeasureObject(), m_drawList->GetMeasurePoint());
            return;
        }
        if (m_drawList->GetCurrentObject() && m_selectionFrameShown &&
            m_selectionFrame.HitTest(point.x(), point.y()) != -1)
            return; // a drag of the frame may follow
        if (CCompObj* comp = o ? o->AsCompObj() : nullptr)
            if ((comp->GetFlags() & 0x1DFE0) == 0x55E0 && IsRoomSideKind(comp->GetKindIndex()))
                o = doc->GetPackageRoot();
        // The node may be null after a press on empty space, and it may be the package root
        // swapped in above; both branches pass on whatever it is now.
        if (doc->IsMeasuring())
            doc->SetCurrentNode(o, true, true, true);
        else
            doc->SelectNode(o, true, true);
        return;
    }
    if (m_tool != kToolGrid)
        return;
    CGridUi* ui = GetGridUi(*doc);
    const int g = GetViewState() ? GetViewState()->GetGridDisplayMode() : 0;
    TGridHit hit;
    if (ui && m_gridDraw->HitTest(m_worldDC, point, hit))
    {
        const int h = m_gridDraw->GetHorizontalAxis(), v = m_gridDraw->GetVerticalAxis();
        const TPoint3d model = ClientToModel(point);
        // A press that acts on a line or cell returns at once; one that finds nothing suitable
        // breaks out and goes on to the zone test below.
        switch (g)
        {
        case 0:
            if (!hit.line.IsNone())
            {
                ui->SelectLine(hit.line.axis, hit.line.index);
                return;
            }
            break;
        case 1:
            if (!hit.line.IsNone())
            {
                ui->DeleteLine(hit.line.axis, hit.line.index);
                return;
            }
            break;
        case 2:
        case 3:
        {
            // Mode 2 works along the vertical screen axis and mode 3 along the horizontal one. A
            // line of that axis under the cursor is selected rather than having a new one inserted
            // beside it, and this also prepares the drag in BeginGridLineDrag.
            const int along = g == 2 ? v : h;
            if (!hit.line.IsNone() && hit.line.axis == along)
            {
                ui->SelectLine(hit.line.axis, hit.line.index);
                return;
            }
            if ((g == 2 ? hit.cellV : hit.cellH) >= 0)
            {
                ui->InsertLineAt(along, model);
                return;
            }
            break;
        }
        case 4:
            // Modes 4 and 5 pass the index of the cell that was hit, not the point, so where in
            // the cell the user pressed makes no difference.
            if (hit.cellV >= 0)
            {
                ui->InsertLines(v, hit.cellV);
                return;
            }
            break;
        case 5:
            if (hit.cellH >= 0)
            {
                ui->InsertLines(h, hit.cellH);
                return;
            }
            break;
        default: break;
        }
    }
    const CSolverGrid* zone = nullptr;
    // Only mode 0 picks a zone, tested on axis 0 and then on axis 1. A press that reached this
    // place without finding one clears the current node.
    if (g == 0 && (m_gridDraw->HitTestZone(m_worldDC, point, zone, 0) || m_gridDraw->HitTestZone(m_worldDC, point, zone, 1)))
        doc->SetCurrentNode(zone ? zone->GetZoneGroup() : nullptr, true, true, true);
    else
        doc->SetCurrentNode(nullptr, true, true, true);
}

void C2DView::OnToolDoubleClick(const QPoint& point)
{
    CFernixDoc* doc = GetDocument();
    if (m_tool != kToolSelect || !doc)
        return;
    CNodeObj* o = m_drawList->HitTest(m_worldDC, point);
    if (!o)
        return;
    if (GetEventModifiers() & Qt::ControlModifier)
    {
        const bool wasHidden = o->GetFlags() & kNodeHidden;
        // The walk goes on to the root, so the outermost closed assembly wins: for an object in
        // closed A inside closed B inside open C, B is switched. The new state is still the
        // opposite of the hit object's own flag, not of B's.
        CNodeObj* outer = o;
        for (CNodeObj* p = o->GetParent(); p; p = p->GetParent())
            if (p->GetFlags() & kNodeClosedAssembly)
                outer = p;
        doc->SetNodeHidden(outer, !wasHidden);
        return;
    }
    doc->SelectNode(o, true, true);
    CGroupObj* group = o->AsGroupObj();
    // A group with its own grid, other than the package, leads to the grid settings. If the
    // document refuses the mode change nothing is opened, and the properties command is not posted
    // either.
    if (group && group->GetObjectGrid() && !o->AsPackageObj())
    {
        if (doc->SetMode(CFernixDoc::kModeGrid))
            GetAppFacade().PostMainWindowCommand(ID_GRID_SETTINGS);
        return;
    }
    GetAppFacade().PostMainWindowCommand(ID_OBJECT_PROPERTIES);
}

// Records the press in world and model coordinates, which DragTo measures from for the whole drag.
// Answering false means that the tool has nothing to drag at this point.
bool C2DView::BeginDrag(uint32_t, const QPoint& pressPoint)
{
    m_pressWorld = ClientToWorld(pressPoint);
    m_pressModel = ClientToModel(pressPoint);
    switch (m_tool)
    {
    case kToolSelect: return BeginSelectDrag(pressPoint);
    case kToolGrid: return BeginGridLineDrag();
    case kToolZoom: m_zoomAtPress = m_worldDC.GetZoom(); return true;
    case kToolPan: return true;
    default: return false;
    }
}

double C2DView::ManipulationViewSize() const
{
    const TRect2d& window = m_worldDC.GetWindow();
    // The window's corners may run in either direction, hence the absolute values: x from 0 to 12
    // and y from 8 to 0 give 12.
    return std::max(std::fabs(window.x1 - window.x0), std::fabs(window.y1 - window.y0));
}

bool C2DView::BeginSelectDrag(const QPoint& pressPoint)
{
    CFernixDoc* doc = GetDocument();
    if (!doc || !m_drawList->GetCurrentObject() || !m_selectionFrameShown)
        return false;
    const int handle = m_selectionFrame.HitTest(pressPoint.x(), pressPoint.y());
    if (handle < 0)
        return false;
    // The handles' directions in view axes: the four corners from the top left, then the edges.
    static constexpr int kHandleDirection[8][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Handles 0 to 7 resize and a higher number moves the object. Handle 1, the top right corner,
    // pulls along (1, 1), and handle 6, the bottom edge, along (0, -1).
    int32_t kind = CFernixDoc::kManipulateMove;
    TPoint3d direction{1, 1, 0};
    if (handle < 8)
    {
        kind = m_selectionFrameGridMode ? CFernixDoc::kManipulateSizeAny : CFernixDoc::kManipulateSize;
        direction = {double(kHandleDirection[handle][0]), double(kHandleDirection[handle][1]), 0};
    }
    const bool keepContents = GetEventModifiers() & Qt::ShiftModifier;
    // The direction is in view axes and has to be mapped by the view's frame before the document
    // gets it. A null manipulator means the document declined, and no drag starts.
    m_manipulator = doc->BeginManipulation(kind, m_viewFrame.map.MapToLocal(direction), ManipulationViewSize(),
                                           keepContents);
    return m_manipulator != nullptr;
}

bool C2DView::BeginGridLineDrag()
{
    CFernixDoc* doc = GetDocument();
    const int g = GetViewState() ? GetViewState()->GetGridDisplayMode() : 0;
    // These are the modes in which a press on a line selects it; in the others a press deletes or
    // inserts, which leaves no line to drag.
    if (!doc || (g != 0 && g != 2 && g != 3))
        return false;
    m_manipulator = doc->BeginManipulation(CFernixDoc::kManipulateGridLine, {0, 0, 0}, ManipulationViewSize());
    return m_manipulator != nullptr;
}

void C2DView::EndManipulation(bool finished)
{
    CDocManipulator* manipulator = m_manipulator;
    // Cleared before the document is called, so a nested call finds no manipulator and does not
    // end the same one twice.
    m_manipulator = nullptr;
    if (manipulator && GetDocument())
        GetDocument()->EndManipulation(manipulator, finished);
}

void C2DView::DragTo(uint32_t, const QPoint& point)
{
    if (m_tool == kToolZoom)
    {
        // The factor comes from the whole distance since the press, so rounding does not build up:
        // 50 pixels down doubles the zoom at the press, 100 make it four times as large, and 50 up
        // halve it.
        const double zoom = m_zoomAtPress * std::pow(2.0, (point.y() - GetPressPoint().y()) * 0.02);
        SetZoomAbout(zoom, GetPressPoint(), m_pressWorld);
    }
    else if (m_tool == kToolPan)
    {
        m_worldDC.PanTo(m_pressWorld, point);
        // The scroll position and rulers are taken from the world DC, so they can follow only once
        // PanTo has moved it.
        SetScrollPosition(m_worldDC.GetCentreX(), m_worldDC.GetCentreY(), true);
        UpdateRulerRanges();
        InvalidateView();
    }
    else if (m_manipulator)
    {
        // The manipulator gets the total offset from the press, not the step since the last move.
        // From (1, 2, 0) to (4, 3, 0) it is (3, 1, 0); with H held, and model axis 1 upright on
        // the screen, (3, 0, 0).
        TPoint3d delta = ClientToModel(point) - m_pressModel;
        if (m_tool == kToolSelect && m_keyH)
            delta[GetModelAxis(1)] = 0; // across only
        else if (m_tool == kToolSelect && m_keyV)
            delta[GetModelAxis(0)] = 0; // up and down only
        m_manipulator->Drag(delta);
        if (m_tool == kToolGrid)
            GetCanvas()->repaint();
    }
}

void C2DView::EndDrag(bool finished)
{
    // Only a completed zoom or pan enters the view's undo queue; a cancelled one adds no step.
    if ((m_tool == kToolZoom || m_tool == kToolPan) && finished)
        GetViewUndoQueue().Push();
    EndManipulation(finished);
}

void C2DView::OnAxisKey(int key, bool down, bool autoRepeat)
{
    const bool h = key == Qt::Key_H;
    if (!h && key != Qt::Key_V)
        return;
    bool& held = h ? m_keyH : m_keyV;
    const bool wasHeld = held;
    // The state is recorded before the early return, so a key already held when the drag begins
    // still limits it.
    held = down;
    if (m_tool != kToolSelect || !IsTracking() || autoRepeat)
        return;
    QWidget* canvas = GetCanvas();
    if (down && !wasHeld)
    {
        // H wins over V; the cursor before either is kept for when both are up again.
        if (!m_savedCursor && !(h ? m_keyV : m_keyH))
            m_savedCursor = canvas->cursor().shape();
        if (h || !m_keyH)
            canvas->setCursor(h ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
    else if (!down)
    {
        if (h && m_keyV)
            canvas->setCursor(Qt::SizeVerCursor);
        else if (!h && m_keyH)
            canvas->setCursor(Qt::SizeHorCursor);
        else
        {
            // Nothing was saved if the key went down before the drag began, and then the move
            // cursor is used. The reset lets the next key press save afresh.
            canvas->setCursor(m_savedCursor.value_or(Qt::SizeAllCursor));
            m_savedCursor.reset();
        }
    }
}

bool C2DView::OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    // Runs ahead of the drag test because H and V have to work while a drag is under way.
    OnAxisKey(key, true, autoRepeat);
    if (IsDragging())
        return false; // while a drag runs only Escape acts on the view
    return HandleScrollKey(key, modifiers & Qt::ControlModifier, modifiers & Qt::KeypadModifier);
}

void C2DView::OnViewKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers)
{
    OnAxisKey(key, false, autoRepeat);
}
