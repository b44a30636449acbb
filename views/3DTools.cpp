// The mouse tools of the 3-D view: select (and move the current object), zoom, pan/rotate,
// paint, rotate texture and pick a look, chosen by the document's mouse mode; and the hover
// tracking that tells the paint tools their target.
#include "views/3DView.h"

#include "document/DocEditScope.h"
#include "document/DocManipulator.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettingsPage.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "foundation/MouseKeyFlags.h"
#include "foundation/RecentPaintings.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/Texture.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "views/BoxFacePainters.h"
#include "views/ToolCursors.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QCursor>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <GL/gl.h>
#include <GL/glu.h>

#include <utility>

namespace {

// SelectAt masks a component's flags with 0x1DFE0 and wants exactly this value, so the mask's
// remaining bits, 0x18A00, must be clear too: 0x55E0 matches, 0x57E0 does not.
constexpr uint32_t kRoomSideFlags = 0x55E0;
constexpr uint32_t kCmdHintOtherObjects = 0x800;

// Which look a component has for the paint tools.
enum ELookClass { kLookPlain, kLookSolid, kLookPerFace };

// The per-face test comes before the solid one, so a look that answers to both counts as per-face.
// A null component and a component without a look both come out as plain, which lets the hover
// code call this before it has checked its target.
ELookClass LookClassOf(const CCompObj* comp)
{
    const CVisualProps* look = comp ? comp->GetVisualProps() : nullptr;
    if (!look)
        return kLookPlain;
    if (look->AsPerFace())
        return kLookPerFace;
    if (dynamic_cast<const CVisualPropsSolid*>(look))
        return kLookSolid;
    return kLookPlain;
}

bool IsRoomSideKind(int32_t kind)
{
    return kind == kKindEWP || kind == kKindEVT || kind == kKindEFN || kind == kKindEOP || kind == kKindESW ||
           kind == kKindECY;
}

// The walk starts at the parent, so a node that is itself parametric is not its own answer. With
// nested parametric groups the nearest one wins; a null node or a chain without such a group gives
// null.
CNodeObj* ParametricAncestor(CNodeObj* node)
{
    for (CGroupObj* group = node ? node->GetParent() : nullptr; group; group = group->GetParent())
        if (group->AsParametricObj())
            return group;
    return nullptr;
}

// The face of the container's axes in the component's own axes.
void LocalFaceOf(CFernixDoc& doc, CCompObj* comp, int face, int& axis, int& side)
{
    // When no frame can be found between the component and the current container, the identity
    // stands in, and the face is mapped as if both had the same axes.
    NodeFrame frame;
    if (!GetNodeFrameInAncestor(frame, comp, doc.GetCurrentContainer()))
        frame.SetIdentity();
    MapFaceThroughFrame(frame, face, axis, side);
}

} // namespace

IRecentPaintings* C3DView::DefaultMruPainting()
{
    return GetAppFacade().GetRecentPaintings();
}

bool C3DView::InSelectMode() const
{
    return m_toolMode == CDocViewState::kSelect;
}

void C3DView::SelectTool()
{
    // The tool mode is a copy of the view state's mouse mode, and the handlers here switch on the
    // copy. A new mouse mode therefore takes effect when this runs again, which OnDocUpdate sees
    // to for hint bits 0x4, 0x20 and 0x40. Without a view state the select tool is used.
    m_toolMode = GetViewState() ? GetViewState()->GetMouseMode() : CDocViewState::kSelect;
}

int C3DView::GetToolCursorId() const
{
    const CFernixDoc* doc = GetDocument();
    switch (m_toolMode)
    {
    case CDocViewState::kSelect: return doc && doc->IsMeasuring() ? 329 : 0;
    case CDocViewState::kZoom: return 125;
    case CDocViewState::kPanRotate: return IsTracking() ? 142 : 141;
    case CDocViewState::kPaint: return 307;
    case CDocViewState::kRotateTexture: return 305;
    case CDocViewState::kPick: return 306;
    default: return 0;
    }
}

std::optional<QCursor> C3DView::GetToolCursor(const QPoint&)
{
    return ToolCursorOf(GetToolCursorId());
}

void C3DView::OnToolButtonDown(const QPoint& point)
{
    // The paint tools act on the hover's target: it must be the one under the press.
    FlushHover();
    switch (m_toolMode)
    {
    case CDocViewState::kSelect: SelectAt(point, GetEventModifiers() & Qt::ShiftModifier); break;
    case CDocViewState::kPaint: PaintAt(point); break;
    case CDocViewState::kRotateTexture: RotateTextureAt(point); break;
    case CDocViewState::kPick: PickLookAt(point); break;
    // Zoom and pan/rotate end up here: a press alone does nothing for them, and their work starts
    // in BeginDrag.
    default: break;
    }
}

void C3DView::SelectAt(const QPoint& point, bool shift)
{
    CFernixDoc* doc = GetDocument();
    if (!doc)
        return;
    const T3DPick pick = PickAt(point.x(), point.y());
    if (pick.sun)
        return;
    // PickAt fills in an index while measuring, so a hit on a measurable spot sets a measure point
    // and leaves the selection alone. A hit without an index falls through to ordinary selection.
    if (doc->IsMeasuring() && pick.index >= 0)
    {
        doc->SetMeasurePick(pick.node, pick.index);
        return;
    }
    CNodeObj* node = pick.node;
    if (!shift)
    {
        // A plain click on a side of the room stands for the whole package. Both tests are needed,
        // the exact flag pattern and one of the listed kinds. A shift click does not come through
        // here and toggles the component itself.
        if (const CCompObj* comp = node ? node->AsCompObj() : nullptr)
            if ((comp->GetFlags() & 0x1DFE0) == kRoomSideFlags && IsRoomSideKind(comp->GetKindIndex()))
                node = doc->GetPackageRoot();
        doc->SelectNode(node, !doc->IsMeasuring(), doc->GetMode() != CFernixDoc::kModeGrid);
        return;
    }
    if (node)
        doc->ToggleSelected(node, true);
}

void C3DView::OnToolDoubleClick(const QPoint& point)
{
    CFernixDoc* doc = GetDocument();
    if (!doc || m_toolMode != CDocViewState::kSelect)
        return;
    // The gravity arrow's square is viewport 2, counted from the bottom in GL.
    const QRect gadget = GetViewportRect(2);
    // Qt counts rows downwards from 0, GL upwards, so the last row has to become 0: in a canvas
    // 600 high, a click at y = 590 gives 9.
    const int glY = GetCanvas()->height() - 1 - point.y();
    if (gadget.width() > 0 && point.x() >= gadget.x() && point.x() < gadget.x() + gadget.width() && glY >= gadget.y() &&
        glY < gadget.y() + gadget.height())
    {
        // The start page is stored before the command is posted, so it is already in place when
        // the command gets handled. The sun's branch below keeps the same order with its own page.
        GlobalSettingsSheetStartPage() = 0;
        GetAppFacade().PostMainWindowCommand(ID_ROOM_GLOBAL_CONDITIONS);
        return;
    }
    const T3DPick pick = PickAt(point.x(), point.y());
    if (pick.sun)
    {
        GlobalSettingsSheetStartPage() = 3;
        GetAppFacade().PostMainWindowCommand(ID_ROOM_GLOBAL_CONDITIONS);
        return;
    }
    if (!pick.node)
        return;
    if (GetEventModifiers() & Qt::ControlModifier)
    {
        // The outermost closed assembly around the hit is hidden or shown as a whole; a node
        // outside such an assembly is changed by itself. The new state is the opposite of the
        // picked node's own hidden flag.
        CNodeObj* shown = FindOutermostClosedAssembly(pick.node);
        if (!shown)
            shown = pick.node;
        doc->SetNodeHidden(shown, !(pick.node->GetFlags() & kNodeHidden));
        return;
    }
    doc->SelectNode(pick.node);
    GetAppFacade().PostMainWindowCommand(ID_OBJECT_PROPERTIES);
}

bool C3DView::BeginDrag(uint32_t flags, const QPoint& pressPoint)
{
    switch (m_toolMode)
    {
    case CDocViewState::kSelect:
    {
        CFernixDoc* doc = GetDocument();
        if (!doc)
            return false;
        const T3DPick pick = PickAt(pressPoint.x(), pressPoint.y());
        CNodeObj* current = doc->GetCurrentNode();
        // The press has to land on some node, but not necessarily on the current one. Whether a
        // move may start depends on the current node, whose position must not be fixed.
        if (!pick.node || pick.sun || !current || (current->GetFlags() & kNodePositionFixed))
            return false;
        if (!MakeCurrent())
            return false;
        // Matrices, viewport and canvas height are taken once, at the press. DragTo unprojects
        // with these copies, so the start point and later points are measured by the same
        // transform even if the scene's own matrices change during the drag.
        GetSceneMatrices(m_dragModelview, m_dragProjection);
        const TGLViewport& vp = GetViewport(0);
        m_dragViewport[0] = vp.x, m_dragViewport[1] = vp.y, m_dragViewport[2] = vp.width, m_dragViewport[3] = vp.height;
        m_dragClientHeight = GetCanvas()->height();
        // Depth 0 puts the point on the near plane. DragTo uses the same depth and the same flip
        // of y (height 600, y = 150 gives 450), so the two points can be subtracted.
        gluUnProject(pressPoint.x(), m_dragClientHeight - pressPoint.y(), 0, m_dragModelview, m_dragProjection,
                     m_dragViewport, &m_dragStart.x, &m_dragStart.y, &m_dragStart.z);
        m_manipulator = doc->BeginManipulation(CFernixDoc::kManipulateMove, {1, 0, 1}, GetModelSize());
        m_dragNode = m_manipulator ? pick.node : nullptr;
        // A null manipulator means that the document refused the move, and the drag is then
        // refused as well. DragTo and EndDrag still test the pointer before using it.
        return m_manipulator != nullptr;
    }
    case CDocViewState::kZoom: return BeginZoomDrag(flags, pressPoint);
    case CDocViewState::kPanRotate: return BeginRotateDrag(flags, pressPoint);
    default: return false;
    }
}

void C3DView::DragTo(uint32_t flags, const QPoint& point)
{
    switch (m_toolMode)
    {
    case CDocViewState::kSelect:
    {
        if (!m_manipulator)
            return;
        TPoint3d p;
        gluUnProject(point.x(), m_dragClientHeight - point.y(), 0, m_dragModelview, m_dragProjection, m_dragViewport,
                     &p.x, &p.y, &p.z);
        // The move keeps to the container's floor plane: y never changes.
        TPoint3d delta = p - m_dragStart;
        delta.y = 0;
        // Drag gets the whole offset from the press point, not the step since the last move, so
        // skipped mouse moves cause no drift. From (2, 0, 3) to (5, 1, 7) the offset passed is (3,
        // 0, 4).
        m_manipulator->Drag(delta);
        // repaint() draws at once, where update() would queue the drawing behind further mouse
        // moves.
        GetCanvas()->repaint();
        break;
    }
    case CDocViewState::kZoom: ZoomDragTo(flags, point); break;
    case CDocViewState::kPanRotate: RotateDragTo(flags, point); break;
    default: break;
    }
}

void C3DView::EndDrag(bool finished)
{
    switch (m_toolMode)
    {
    case CDocViewState::kSelect:
        if (m_manipulator)
            if (CFernixDoc* doc = GetDocument())
                doc->EndManipulation(m_manipulator, finished);
        // The pointer is cleared after EndManipulation, not before. OnDocUpdate reads it to tell
        // the dragging view from the others, so an update sent from within that call still gets
        // through to this view when large-model rendering is on.
        m_manipulator = nullptr;
        m_dragNode = nullptr;
        break;
    case CDocViewState::kZoom:
        // A true result means the drag was cancelled, and the history then gets no step. The
        // rotate branch follows the same rule.
        if (!CancelZoomDrag(finished))
            History().Push();
        break;
    case CDocViewState::kPanRotate:
        if (!CancelRotateDrag(finished))
            History().Push();
        break;
    default: break;
    }
}

bool C3DView::OnViewKeyDown(int key, bool, Qt::KeyboardModifiers modifiers)
{
    switch (m_toolMode)
    {
    case CDocViewState::kSelect: return HandleScrollKey(key, modifiers & Qt::ControlModifier);
    case CDocViewState::kZoom:
        // A key that the tool does not take returns false and leaves the history alone, so undo
        // does not collect steps in which nothing moved.
        if (!ZoomByKey(key, modifiers))
            return false;
        History().Push();
        return true;
    case CDocViewState::kPanRotate:
        if (!RotateByKey(key, modifiers))
            return false;
        History().Push();
        return true;
    default: return false;
    }
}

void C3DView::OnViewMouseMove(uint32_t, const QPoint& point)
{
    // A pick can take longer than the moves come in: only the latest point is picked, once the
    // moves already waiting have been delivered.
    m_pendingHover = point;
    // A timer that is already running is not restarted, or a steady stream of moves could put the
    // pick off again and again. It reads the newest pending point when it fires.
    if (!m_hoverTimer.isActive())
        m_hoverTimer.start();
}

void C3DView::FlushHover()
{
    m_hoverTimer.stop();
    if (!m_pendingHover)
        return;
    // The pending point is taken out before the pick, so a second flush with no move in between
    // returns early instead of picking the same point again.
    const QPoint point = *std::exchange(m_pendingHover, std::nullopt);
    // A point outside the canvas, as a drag can produce, counts as no cursor and clears the hover.
    UpdateHoverAt(GetCanvas()->rect().contains(point) ? std::optional<QPoint>(point) : std::nullopt);
}

void C3DView::OnViewMouseLeave()
{
    // Timer and pending point go first; otherwise a move still waiting would bring the hover back
    // after the mouse has left.
    m_hoverTimer.stop();
    m_pendingHover.reset();
    const CNodeObj* hover = m_hoverNode;
    const CCompObj* target = m_paintTarget;
    const int face = m_paintFace;
    ClearHovers();
    if (hover != m_hoverNode || target != m_paintTarget || face != m_paintFace)
        GetCanvas()->update();
}

// Asks for the cursor's position itself, because a document update can change what lies under a
// mouse that has not moved. A hidden canvas, or a cursor outside it or over another widget, counts
// as no cursor.
void C3DView::UpdateHover()
{
    const QPoint cursor = GetCanvas()->mapFromGlobal(QCursor::pos());
    const bool over = GetCanvas()->isVisible() && GetCanvas()->rect().contains(cursor) && underMouse();
    UpdateHoverAt(over ? std::optional<QPoint>(cursor) : std::nullopt);
}

void C3DView::UpdateHoverAt(std::optional<QPoint> cursor)
{
    CFernixDoc* doc = GetDocument();
    bool changed = false;
    // Assigns a field when the value differs and remembers that it did, so that moving the mouse
    // within one object or face does not redraw the scene.
    const auto set = [&changed](auto& field, auto value) {
        if (field != value)
        {
            field = value;
            changed = true;
        }
    };
    switch (m_toolMode)
    {
    case CDocViewState::kSelect:
    {
        set(m_paintTarget, static_cast<CCompObj*>(nullptr));
        set(m_paintFace, -1);
        if (cursor && doc)
        {
            ++m_hoverPicks;
            const T3DPick pick = PickAt(cursor->x(), cursor->y());
            if (doc->IsMeasuring())
            {
                set(m_measureHover, pick.node);
                set(m_measureHoverIndex, pick.index);
            }
            else
            {
                set(m_hoverNode, pick.node);
            }
        }
        else
        {
            set(m_measureHover, static_cast<CNodeObj*>(nullptr));
            set(m_measureHoverIndex, -1);
            set(m_hoverNode, static_cast<CNodeObj*>(nullptr));
        }
        break;
    }
    case CDocViewState::kZoom:
    case CDocViewState::kPanRotate:
        ClearHovers();
        return;
    default:
    {
        CCompObj* target = nullptr;
        int face = -1;
        if (cursor && doc)
        {
            // The pick tool asks for faces regardless of the setting, since it copies the look of
            // one face. Paint and rotate texture do so when the view state is set to paint per
            // face.
            const bool perFace = (GetViewState() && GetViewState()->IsPaintPerFace()) || m_toolMode == CDocViewState::kPick;
            // The flag is up just for this one pick. DrawScene passes it to the draw list and
            // PickAt reads the third name as a face number while it is set; left on, it would do
            // the same to later picks by other tools.
            m_pickFaces = perFace;
            ++m_hoverPicks;
            const T3DPick pick = PickAt(cursor->x(), cursor->y());
            m_pickFaces = false;
            target = pick.node ? pick.node->AsCompObj() : nullptr;
            face = target ? pick.index : -1;
            const ELookClass look = LookClassOf(target);
            if (target && m_toolMode == CDocViewState::kPaint)
            {
                // The head of the recent list decides what can be painted. A plain look cannot
                // take a texture, so it stops being a target; with a colour at the head it stays
                // one, but with face -1, because plain and solid looks are painted as a whole.
                IRecentPaintings* mru = GetMruPainting();
                if (!mru || mru->GetItemCount() == 0)
                    target = nullptr;
                else if (look == kLookPlain && mru->IsTexture(0))
                    target = nullptr, face = -1;
                else if (look == kLookPlain || look == kLookSolid)
                    face = -1;
            }
            else if (target && m_toolMode == CDocViewState::kRotateTexture)
            {
                // A plain look has no texture to turn. A solid look has one texture for all sides,
                // so its face number is dropped.
                if (look == kLookPlain)
                    target = nullptr, face = -1;
                else if (look == kLookSolid)
                    face = -1;
            }
        }
        set(m_paintTarget, target);
        set(m_paintFace, face);
        break;
    }
    }
    if (changed)
        GetCanvas()->update();
}

// ---- Paint, rotate texture, pick ---------------------------------------------------------------

void C3DView::PaintAt(const QPoint&)
{
    CFernixDoc* doc = GetDocument();
    IRecentPaintings* mru = GetMruPainting();
    CCompObj* target = m_paintTarget;
    // These tests come before the edit scope opens, so a click that cannot paint makes no edit and
    // does not mark the document as modified.
    if (!doc || !target || !mru || mru->GetItemCount() == 0 || !target->GetVisualProps())
        return;
    const bool texture = mru->IsTexture(0);
    CVisualProps* look = target->GetVisualProps();
    {
        CDocEditScope change(*doc);
        // Without a face (-1) a per-face look takes the branches below, where a colour goes to the
        // component as a whole.
        if (CVisualPropsFaced* faced = look->AsPerFace(); faced && m_paintFace >= 0)
        {
            // The picked face is counted in the container's axes, while the look stores its faces
            // by the component's own axis and side. For a component set a quarter turn round in
            // its container, the container's x face can be the component's own y face.
            int axis = 0, side = 0;
            LocalFaceOf(*doc, target, m_paintFace, axis, side);
            if (texture)
                faced->SetFaceTexture(axis, side, mru->GetTexture(0), 0);
            else
                faced->SetFaceColor(axis, side, mru->GetColor(0));
            faced->CollapseFaces();
        }
        else if (texture)
        {
            if (auto* solid = dynamic_cast<CVisualPropsSolid*>(look))
                solid->SetTexture(mru->GetTexture(0), 0);
        }
        else
        {
            look->SetColor(mru->GetColor(0));
        }
        doc->SetCustomColours(target);
        // A component made by a parametric object belongs to that object's layout, so the nearest
        // such ancestor is told of the new look. Without the services slot filled this step is
        // skipped.
        if (CNodeObj* parametric = ParametricAncestor(target))
            if (IDocObjectServices* services = TDocObjectServicesSlot::Get())
                services->NotifyLayoutChildVisual(*parametric, *target);
        change.Notify(kCmdHintOtherObjects);
        change.Commit();
    }
    doc->SetModifiedFlag();
}

void C3DView::RotateTextureAt(const QPoint&)
{
    CFernixDoc* doc = GetDocument();
    CCompObj* target = m_paintTarget;
    if (!doc || !target || !target->GetVisualProps())
        return;
    CVisualProps* look = target->GetVisualProps();
    const ELookClass cls = LookClassOf(target);
    // Left before the edit scope opens, so a click on a plain look changes nothing and leaves the
    // modified flag alone.
    if (cls == kLookPlain)
        return;
    {
        CDocEditScope change(*doc);
        // The mapping runs through 0, 1, 2, 3 and back: from 3, (3 + 1) % 4 gives 0, so four
        // clicks restore the start. Faces without a texture are left as they are.
        const auto turnFace = [](CVisualPropsFaced* faced, int axis, int side) {
            if (faced->IsFaceTextured(axis, side))
                faced->SetFaceTexture(axis, side, faced->GetFaceTexture(axis, side),
                                      (faced->GetFaceTextureMapping(axis, side) + 1) % 4);
        };
        if (CVisualPropsFaced* faced = look->AsPerFace())
        {
            if (m_paintFace >= 0)
            {
                int axis = 0, side = 0;
                LocalFaceOf(*doc, target, m_paintFace, axis, side);
                turnFace(faced, axis, side);
            }
            else
            {
                // The six faces are numbered two to an axis: f = 5 gives axis 2, side 1. As all of
                // them turn, there is no need to map them through the component's frame.
                for (int f = 0; f < 6; ++f)
                    turnFace(faced, f / 2, f % 2);
            }
            faced->CollapseFaces();
        }
        else if (auto* solid = dynamic_cast<CVisualPropsSolid*>(look); solid && solid->IsTextured())
        {
            solid->SetTexture(solid->GetTexture(), (solid->GetTextureMapping() + 1) % 4);
        }
        doc->SetCustomColours(target);
        change.Notify(kCmdHintOtherObjects);
        change.Commit();
    }
    doc->SetModifiedFlag();
}

// Picking changes the recent list and the mouse mode but not the component, so it opens no edit
// scope and does not set the modified flag.
void C3DView::PickLookAt(const QPoint&)
{
    CFernixDoc* doc = GetDocument();
    IRecentPaintings* mru = GetMruPainting();
    CCompObj* target = m_paintTarget;
    if (!doc || !target || !mru || !target->GetVisualProps())
        return;
    const CVisualProps* look = target->GetVisualProps();
    if (const CVisualPropsFaced* faced = look->AsPerFace())
    {
        // With no face known, face 0 of the container's axes stands in for the whole component.
        int axis = 0, side = 0;
        LocalFaceOf(*doc, target, m_paintFace >= 0 ? m_paintFace : 0, axis, side);
        if (faced->IsFaceTextured(axis, side))
        {
            if (auto* t = dynamic_cast<CTexture*>(faced->GetFaceTexture(axis, side)))
                mru->AddTexture(t);
        }
        else
        {
            mru->AddColor(faced->GetFaceColor(axis, side));
        }
    }
    else if (const CVisualPropsSolid* solid = look->AsTextured(); solid && solid->IsTextured())
    {
        if (auto* t = dynamic_cast<CTexture*>(solid->GetTexture()))
            mru->AddTexture(t);
    }
    else
    {
        mru->AddColor(look->GetColor());
    }
    // The tool switches to paint whichever branch ran, ready to apply what was picked. The view's
    // own m_toolMode is not written here; it follows the view state when SelectTool next runs.
    if (GetViewState())
        GetViewState()->SetMouseMode(CDocViewState::kPaint);
}

void C3DView::OnRubberBand()
{
    CFernixDoc* doc = GetDocument();
    // A band dragged up or to the left has negative sizes; normalized() swaps its edges so that
    // the tests and the tiling in PickInRect can count on positive ones.
    QRect band = GetRubberBandRect().normalized();
    if (!doc || band.width() == 0 || band.height() == 0)
        return;
    TGrowArray<CNodeObj*> nodes;
    PickInRect(band, nodes);
    doc->AddToSelection(nodes);
}
