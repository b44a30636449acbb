/*
 * Shows the document as a flat drawing along one of several fixed directions, with rulers,
 * zooming, selection and status text. m_viewFrame maps model coordinates to the view's world
 * plane, and m_worldDC maps that plane to canvas pixels; painting goes through both, and mouse
 * positions come back through their inverses. Document changes arrive at OnDocUpdate, which
 * refreshes the draw list, layout, extent and zoom as the hint bits ask, then requests a repaint.
 * Painting renders the scene into an off-screen image and copies the dirty part to the canvas. The
 * zoom window, scroll position and ruler ranges describe the same state, so code that moves one
 * must bring the others into line.
 */
#include "foundation/ui/WindowHost.h"
#include "views/2DView.h"

#include "document/DocAlign.h"
#include "document/DocViewState.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "foundation/FontLookupTable.h"
#include "foundation/UnitsTable.h"
#include "grid/GridUi.h"
#include "model/services/NodeServices.h"
#include "model/services/ObjectGridBase.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "datacentre/RoomSettings.h"
#include "views/GridDraw.h"
#include "views/LabelWnd.h"
#include "views/NodeStatusLine.h"
#include "views/RulerWnd.h"
#include "views/ToolHints.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The cast yields null when the facade does not implement the font interface, and the rulers then
// receive that null.
const IFontLookupTable* AppFonts()
{
    return dynamic_cast<const IFontLookupTable*>(&GetAppFacade());
}

// Without a units table the length stays in metres.
double DisplayLength(double metres)
{
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    return units ? units->FromSI(9, metres) : metres;
}

bool RulersShown()
{
    return GetAppFacade().GetAppProfile().misc.rulers != 0;
}

} // namespace

// Turns the default frame by quarter turns, so view axes stay parallel to model axes and can be
// described by an axis index and a sign. Codes outside 1 to 5 keep the unturned frame.
NodeFrame C2DView::MakeViewFrame(int32_t projection)
{
    NodeFrame frame;
    switch (projection)
    {
    case 1: frame.RotateQuarterTurns(1, 2); break;
    case 2: frame.RotateQuarterTurns(0, 1); break;
    case 3: frame.RotateQuarterTurns(0, 3); break;
    case 4: frame.RotateQuarterTurns(1, 1); break;
    case 5: frame.RotateQuarterTurns(1, 3); break;
    default: break;
    }
    return frame;
}

// The frame is set in the initialiser list because the draw list and grid drawer are handed this
// view in the body. LayoutView uses both rulers, so it has to come after they are created.
C2DView::C2DView(int32_t projection, bool standalone, CFernixDoc* doc, QWidget* parent)
    : CProjView(projection, standalone, doc, parent), m_viewFrame(MakeViewFrame(projection))
{
    m_drawList = std::make_unique<C2DDrawList>(*this);
    m_gridDraw = std::make_unique<C2DGridDraw>(*this);
    m_selectionFrame.SetStyle(9, 3, 5);
    m_hRuler = new CRulerWnd(CRulerWnd::kHorizontal, AppFonts(), GetCanvas());
    m_vRuler = new CRulerWnd(CRulerWnd::kVertical, AppFonts(), GetCanvas());
    m_hRuler->setVisible(RulersShown());
    m_vRuler->setVisible(RulersShown());
    GetLabelWnd()->raise();
    SelectTool();
    LayoutView();
}

C2DView::~C2DView()
{
    // A view closed mid-drag leaves the document no manipulator and no open change.
    EndManipulation(false);
}

// Gives -1 for an index outside 0 to 2, so callers must check before using the result as an array
// index.
int32_t C2DView::GetModelAxis(int32_t screenAxis) const
{
    return screenAxis >= 0 && screenAxis <= 2 ? m_viewFrame.map.axis[screenAxis] : -1;
}

// A valid axis gives the frame's sign; 0 marks an index out of range, and a product with it
// vanishes.
int32_t C2DView::GetScreenSign(int32_t screenAxis) const
{
    return screenAxis >= 0 && screenAxis <= 2 ? m_viewFrame.map.sign[screenAxis] : 0;
}

void C2DView::InvalidateView()
{
    GetCanvas()->update();
}

// Depends on the current zoom and centre, so a point that must survive a zoom has to be converted
// beforehand, as OnWheel does.
TPoint2d C2DView::ClientToWorld(QPoint point) const
{
    return {m_worldDC.ToWorldX(point.x()), m_worldDC.ToWorldY(point.y())};
}

// A pixel has no depth, so the view's depth coordinate is taken as 0. The model coordinate along
// the line of sight is therefore not that of an object under the cursor.
TPoint3d C2DView::ClientToModel(QPoint point) const
{
    const TPoint2d w = ClientToWorld(point);
    return m_viewFrame.ParentToLocal({w.x, w.y, 0});
}

bool C2DView::InsideDrawingArea(QPoint point) const
{
    return m_drawingArea.contains(point);
}

// ---- Layout and mapping -------------------------------------------------------------------------------

void C2DView::LayoutView()
{
    QRect area = GetCanvas()->rect();
    // The minimum size keeps the drawing area from collapsing on a tiny canvas.
    if (area.width() < kMinDrawingSize)
        area.setWidth(kMinDrawingSize);
    if (area.height() < kMinDrawingSize)
        area.setHeight(kMinDrawingSize);
    const int label = kLabelSize;
    // QRect::right() is the last column inside the rectangle, hence the + 1: at a width of 800 it
    // is 799, and the ruler gets 800 - label pixels. The max guards against a negative length.
    m_hRuler->setGeometry(label, 0, std::max(0, area.right() + 1 - label), label);
    m_vRuler->setGeometry(0, label, label, std::max(0, area.bottom() + 1 - label));
    const bool rulers = RulersShown();
    m_hRuler->setVisible(rulers);
    m_vRuler->setVisible(rulers);
    // Visible rulers take a strip off the left and top, while hidden ones leave the whole canvas
    // to the drawing.
    if (rulers)
    {
        area.setLeft(area.left() + label);
        area.setTop(area.top() + label);
    }
    m_drawingArea = area;
    // The device rectangle has exclusive right and bottom edges, unlike QRect, so both need the +
    // 1.
    m_worldDC.SetDeviceRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    UpdateRulerRanges();
}

void C2DView::OnCanvasResized()
{
    // A canvas without area is ignored and the last layout stays in force.
    if (GetCanvas()->width() > 0 && GetCanvas()->height() > 0)
        LayoutView();
}

// Has to follow a change of the window, or the rulers show stale values. The axis sign turns view
// coordinates into model direction: a window from 2 to 5 on an axis of sign -1 is labelled -2 to
// -5, so the numbers fall along the ruler.
void C2DView::UpdateRulerRanges()
{
    const TRect2d& w = m_worldDC.GetWindow();
    const double sx = m_viewFrame.map.sign[0], sy = m_viewFrame.map.sign[1];
    m_hRuler->SetRange(DisplayLength(w.x0 * sx), DisplayLength(w.x1 * sx), true);
    m_vRuler->SetRange(DisplayLength(w.y0 * sy), DisplayLength(w.y1 * sy), true);
}

// Takes the extent from the container box held by the draw list, so the list must be refreshed
// first, as OnDocUpdate does.
void C2DView::UpdateExtent()
{
    const TBox3d& box = m_drawList->GetContainerBox();
    m_worldDC.SetExtent({box.xmin, box.ymin, box.xmax, box.ymax});
    UpdateRulerRanges();
}

// Here the scroll position leads and the window centre follows. SetZoomAbout works the other way
// round and writes the window's new centre back to the scroll state.
void C2DView::UpdateProjection(int, double)
{
    m_worldDC.SetCentre(GetScrollPosition(0), GetScrollPosition(1));
    UpdateRulerRanges();
    InvalidateView();
}

void C2DView::SetZoomAbout(double zoom, QPoint cursor, const TPoint2d& world)
{
    // The zoom goes first because the pan that ties the world point to the cursor depends on the
    // new scale. Scroll page and position are then read back from the resulting window.
    m_worldDC.SetZoom(zoom);
    m_worldDC.PanTo(world, cursor);
    double zx = 1, zy = 1;
    m_worldDC.GetZoomFactor(zx, zy);
    SetScrollPage(zx, zy, true);
    SetScrollPosition(m_worldDC.GetCentreX(), m_worldDC.GetCentreY(), true);
    UpdateRulerRanges();
    InvalidateView();
}

bool C2DView::OnWheel(uint32_t, int delta, const QPoint& screenPoint)
{
    const QPoint client = GetCanvas()->mapFromGlobal(screenPoint);
    if (!InsideDrawingArea(client))
        return false;
    // The world and model points are taken before the zoom changes the mapping; the same world
    // point then serves as the fixed point of the zoom.
    m_pressWorld = ClientToWorld(client);
    m_pressModel = ClientToModel(client);
    SetPressPoint(client);
    SetDragPoint(client);
    // Integer division counts whole notches of 120. A delta of 240 gives 2 notches and a factor of
    // 2^-0.2, about 0.87; ten notches in one direction halve or double the zoom value.
    const int notches = delta / 120;
    SetZoomAbout(m_worldDC.GetZoom() * std::pow(2.0, -0.1 * notches), client, m_pressWorld);
    GetViewUndoQueue().Push();
    return true;
}

// The bits are tested independently, so a pointer in a corner can scroll two ways at once: 5 means
// up and left.
void C2DView::AutoScroll(uint32_t bits)
{
    if (bits & 4)
        HandleScrollKey(Qt::Key_Up, false);
    if (bits & 8)
        HandleScrollKey(Qt::Key_Down, false);
    if (bits & 1)
        HandleScrollKey(Qt::Key_Left, false);
    if (bits & 2)
        HandleScrollKey(Qt::Key_Right, false);
}

void C2DView::SaveViewState(CViewUndoState* state)
{
    // The kind tag lets RestoreViewState refuse a state that was saved by another sort of view.
    state->kind = CViewUndoState::kPlan;
    state->scrollPosition2D[0] = GetScrollPosition(0);
    state->scrollPosition2D[1] = GetScrollPosition(1);
    state->windowCentre[0] = m_worldDC.GetCentreX();
    state->windowCentre[1] = m_worldDC.GetCentreY();
    state->scale = m_worldDC.GetZoom();
}

void C2DView::RestoreViewState(const CViewUndoState* state)
{
    if (!state || state->kind != CViewUndoState::kPlan)
        return;
    m_worldDC.SetZoom(state->scale);
    // Centre and scroll position are both restored from the saved state, so neither has to be
    // derived from the other.
    m_worldDC.SetCentre(state->windowCentre[0], state->windowCentre[1]);
    SetScrollPosition(state->scrollPosition2D[0], state->scrollPosition2D[1], true);
    double zx = 1, zy = 1;
    m_worldDC.GetZoomFactor(zx, zy);
    SetScrollPage(zx, zy, true);
    UpdateRulerRanges();
    InvalidateView();
}

// ---- Document updates ---------------------------------------------------------------------------------

void C2DView::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // The masks below overlap on purpose of order: hint 0x20 alone selects the tool, refreshes the
    // list, lays out the view, updates the extent and resets the zoom, in that sequence. Moving a
    // block changes what later blocks see.
    CFernixDoc* doc = GetDocument();
    // With large model rendering on, views that are not the one being dragged skip updates for the
    // duration of a manipulation.
    if (doc && GetAppFacade().GetAppProfile().misc.largeModelRendering && doc->IsManipulating() &&
        !IsDragging())
        return;
    // Tool selection comes before the sender test, so it also happens for changes this view sent
    // itself.
    if (hintLow & 0x64)
        SelectTool();
    // For its own notifications the view gets no refresh or repaint from here; the sending code
    // has to see to that.
    if (sender == this)
        return;
    if (hintLow & 0xD660)
    {
        m_drawList->Refresh();
        UpdateSelectionFrame();
    }
    if ((hintLow & 0x2800) && doc)
    {
        // The elements' display data is renewed before the draw list is rebuilt from the document.
        doc->RefreshElementsDisplay();
        m_drawList->Refresh();
    }
    if (hintLow & 0x21)
    {
        RefreshFrame();
        LayoutView();
    }
    if (hintLow & 0x866B)
    {
        m_drawList->Refresh();
        UpdateExtent();
    }
    // Both of these bits are also in the mask above, so the extent is already current when the
    // zoom is reset. Clearing the queue drops the earlier view states, and the push records the
    // reset view as the new starting point.
    if (hintLow & 0x28)
    {
        m_worldDC.SetZoom(kResetZoom);
        ResetScrollState(true);
        GetViewUndoQueue().Clear();
        GetViewUndoQueue().Push();
    }
    CProjView::OnDocUpdate(sender, hintLow, hintHigh, object);
    InvalidateView();
}

void C2DView::OnAppIdle()
{
    // OnViewMouseMove only places the markers, so idle time polls the global cursor to set them to
    // -1 once it has left the drawing area.
    const QPoint p = GetCanvas()->mapFromGlobal(QCursor::pos());
    if (!InsideDrawingArea(p))
    {
        m_hRuler->SetMarker(-1);
        m_vRuler->SetMarker(-1);
    }
}

void C2DView::OnViewMouseMove(uint32_t, const QPoint& point)
{
    // Converts from canvas to ruler coordinates: canvas x 120 over a ruler starting at 20 gives
    // marker 100.
    m_hRuler->SetMarker(point.x() - m_hRuler->x());
    m_vRuler->SetMarker(point.y() - m_vRuler->y());
}

// ---- Selection frame ----------------------------------------------------------------------------------

void C2DView::UpdateSelectionFrame()
{
    CNodeObj* o = m_drawList->GetCurrentObject();
    const uint32_t flags = o ? o->GetFlags() : 0;
    // The frame is dropped only when there is no object or both size and position are fixed. With
    // just one of them fixed, the other can still be edited.
    if (!o || ((flags & kNodeSizeFixed) && (flags & kNodePositionFixed)))
    {
        m_selectionFrameShown = false;
        m_selectionFrameGridMode = false;
        return;
    }
    m_selectionFrameShown = true;
    const bool move = !(flags & kNodePositionFixed);
    m_selectionFrame.SetMoveArea(move);
    m_selectionFrame.SetInsideHit(move);
    // A zone's frame in package mode spans its object grid, and its handles resize that grid.
    CGroupObj* group = o->AsGroupObj();
    CFernixDoc* doc = GetDocument();
    const CObjectGridBase* grid = group && !o->AsPackageObj() ? group->GetObjectGrid() : nullptr;
    m_selectionFrameGridMode = grid && doc && doc->GetMode() == CFernixDoc::kModePackage;
    TBox3d box = m_drawList->GetCurrentBox();
    if (grid)
    {
        // A stored box with xmin above xmax counts as not set, and the object's own box remains.
        // The corners go through the view frame, which may swap their order on a mirrored axis, so
        // the box is rebuilt from two points.
        const TBox3d stored = grid->GetStoredBox();
        if (stored.xmin <= stored.xmax)
            box = TBox3d::FromPoints(m_viewFrame.LocalToParent({stored.xmin, stored.ymin, stored.zmin}),
                                     m_viewFrame.LocalToParent({stored.xmax, stored.ymax, stored.zmax}));
    }
    const TDeviceRect r = m_worldDC.GetDeviceRect(box);
    m_selectionFrame.SetRect({r.left, r.top, r.right, r.bottom});
    uint32_t mask = 0;
    if (!(flags & kNodeSizeFixed) || m_selectionFrameGridMode)
    {
        // A 1 marks a local axis whose size may change. Mapping the vector into the view shows
        // which screen axes get handles, and its signs show towards which side the object grows.
        TPoint3d direction{1, 1, o->IsPlanar() ? 0.0 : 1.0};
        // A parametric object's layout may fix some of its sizes: those axes get no handles.
        if (const CParametricObj* parametric = o->AsParametricObj())
            for (int axis = 0; axis < 3; ++axis)
                if (!parametric->IsSizeEditable(axis))
                    direction[axis] = 0.0;
        const TPoint3d v = m_drawList->GetCurrentFrame().map.MapToParent(direction);
        // The container and objects of fixed position keep their origin, so they get a handle only
        // on the side they grow towards. Other objects get both sides: 0xA0 is 0x20 with 0x80, and
        // 0x50 is 0x10 with 0x40.
        if (o == m_drawList->GetContainer() || (flags & kNodePositionFixed))
        {
            mask |= v.x > 0 ? 0x20 : (v.x < 0 ? 0x80 : 0);
            mask |= v.y > 0 ? 0x10 : (v.y < 0 ? 0x40 : 0);
        }
        else
        {
            mask |= v.x != 0 ? 0xA0 : 0;
            mask |= v.y != 0 ? 0x50 : 0;
        }
        // A corner handle appears only where both adjoining sides have one. A fixed object growing
        // to +x and -y has 0x20 and 0x40, which adds corner 4 and gives 0x64; a freely movable one
        // with both axes editable ends at 0xFF.
        if ((mask & 0x10) && (mask & 0x80))
            mask |= 1;
        if ((mask & 0x10) && (mask & 0x20))
            mask |= 2;
        if ((mask & 0x20) && (mask & 0x40))
            mask |= 4;
        if ((mask & 0x40) && (mask & 0x80))
            mask |= 8;
    }
    m_selectionFrame.SetHandleMask(mask);
}

void C2DView::DrawSelectionFrame(QPainter& painter, bool withHandles)
{
    if (!m_selectionFrameShown || !m_drawList->GetCurrentObject())
        return;
    // The rectangle is in device pixels, so it is worked out again for each drawing to follow
    // zooming and scrolling since the last document update.
    UpdateSelectionFrame();
    const QColor frameColour = ColorOfRef(GetAppFacade().GetColor(5));
    const QColor handleColour = ColorOfRef(GetAppFacade().GetColor(6));
    m_selectionFrame.SetBrushes(QBrush(frameColour), QBrush(handleColour), QPen(Qt::black, 0));
    m_selectionFrame.Draw(painter, withHandles);
    const TPoint3d origin = m_drawList->GetCurrentFrame().translation;
    const QPoint o = m_worldDC.ToDevice(origin.x, origin.y);
    // A 5-pixel square over a 7-pixel one marks the object's origin with a one-pixel border.
    painter.fillRect(QRect(o.x() - 3, o.y() - 3, 7, 7), frameColour);
    painter.fillRect(QRect(o.x() - 2, o.y() - 2, 5, 5), handleColour);
}

// ---- Painting -----------------------------------------------------------------------------------------

void C2DView::Render(C2DWorldDC& dc)
{
    CFernixDoc* doc = GetDocument();
    // An open batch may leave the document half changed, so nothing is drawn until its depth is
    // back to 0.
    if (!doc || !doc->IsReady() || doc->GetBatchDepth() > 0)
        return;
    QPainter* painter = dc.GetPainter();
    if (doc->GetMode() == CFernixDoc::kModeGrid)
    {
        const int g = GetViewState() ? GetViewState()->GetGridDisplayMode() : 0;
        // Objects and grid are drawn in two alternating passes, so the order of these four calls
        // decides what covers what. Grid mode returns before the overlays and shows the selection
        // frame without handles.
        m_drawList->Draw(dc, true, true, 0);
        m_gridDraw->Draw(dc, 0, false);
        m_drawList->Draw(dc, true, true, 1);
        m_gridDraw->Draw(dc, 1, !(g == 0 || g == 2 || g == 3));
        if (painter)
            DrawSelectionFrame(*painter, false);
        return;
    }
    m_drawList->Draw(dc, false, false, 0);
    DrawOverlays(dc);
    if (painter)
        DrawSelectionFrame(*painter, true);
    if (painter && doc->GetMode() == CFernixDoc::kModePackage && GetViewState() &&
        GetViewState()->GetMouseMode() == CDocViewState::kSelect && !doc->IsMeasuring() && HasRubberBand())
    {
        painter->save();
        painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        const QRect band = GetRubberBandRect();
        // A one-pixel outline in Qt covers one pixel more than the rectangle's width and height,
        // so the rectangle is shrunk to keep the line inside the band.
        painter->drawRect(band.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

void C2DView::DrawOverlays(C2DWorldDC& dc)
{
    CFernixDoc* doc = GetDocument();
    const TMiscOptions& options = GetAppFacade().GetAppProfile().misc;
    const QColor colour12 = ColorOfRef(GetAppFacade().GetColor(12));
    CPreprocModelData* data = m_drawList->GetModelData();
    // These are the model axes that run across and up the screen. A model coordinate c becomes a
    // view coordinate as sign * c + translation: c = 2 with sign -1 and translation 0.5 lies at
    // -1.5.
    const int h = m_viewFrame.map.axis[0], v = m_viewFrame.map.axis[1];
    if (options.showAnchorLines && data)
    {
        dc.ResetClip();
        dc.SelectPen(C2DWorldDC::SolidPen(ColorOfRef(GetAppFacade().GetColor(13))));
        TDoubleArray coords;
        // Component mode draws lines across the whole window; the other modes limit them to the
        // box of the zone they belong to and leave out the root zone.
        if (doc->GetMode() == CFernixDoc::kModeComponents)
        {
            data->CollectAxisCoords(h, coords, nullptr);
            for (double c : coords)
                dc.VLineFull(m_viewFrame.map.sign[0] * c + m_viewFrame.translation.x);
            data->CollectAxisCoords(v, coords, nullptr);
            for (double c : coords)
                dc.HLineFull(m_viewFrame.map.sign[1] * c + m_viewFrame.translation.y);
        }
        else
        {
            for (int32_t i = 0; i < data->GetZoneCount(); ++i)
            {
                const CPreprocGrid* zone = data->GetZone(i);
                if (zone->IsRoot())
                    continue;
                const TBox3d box = TBox3d::FromPoints(m_viewFrame.LocalToParent(zone->m_box.GetMin()),
                                                      m_viewFrame.LocalToParent(zone->m_box.GetMax()));
                data->CollectZoneLines(h, coords, zone, nullptr, true);
                for (double c : coords)
                    dc.VLine(m_viewFrame.map.sign[0] * c + m_viewFrame.translation.x, box);
                data->CollectZoneLines(v, coords, zone, nullptr, true);
                for (double c : coords)
                    dc.HLine(m_viewFrame.map.sign[1] * c + m_viewFrame.translation.y, box);
            }
        }
    }
    const CProjectSettings* settings = doc->GetProjectSettings();
    // All three steps must be positive, because the view frame decides which two reach the screen,
    // and a zero step would break the division and the loops below.
    if (options.showSnapGrid && settings && settings->m_dSnapStep[0] > 0 && settings->m_dSnapStep[1] > 0 &&
        settings->m_dSnapStep[2] > 0)
    {
        const TPoint3d o = m_viewFrame.translation;
        const TPoint3d steps = m_viewFrame.map.MapToParent(
            {settings->m_dSnapStep[0], settings->m_dSnapStep[1], settings->m_dSnapStep[2]});
        double step[2] = {std::abs(steps.x), std::abs(steps.y)};
        // The world length of 8 pixels is the smallest dot spacing allowed.
        const double c = std::abs(dc.ToWorldX(8) - dc.ToWorldX(0));
        for (double& s : step)
            if (s < c)
            {
                // Widens the step by a power of ten, or half of one, until it reaches c. With s =
                // 0.1 and c = 0.3, k is 10 and the half step 0.5 is enough; with c = 0.8 the full
                // step of 1 is taken.
                const double k = std::pow(10.0, std::ceil(std::log10(c / s)));
                s = c <= k * s / 2 ? k * s / 2 : k * s;
            }
        const TRect2d& w = dc.GetWindow();
        // Starts at the first grid point inside the window, counted from the frame's origin, so
        // dots stay put in the model while scrolling. With origin 0, step 0.5 and a left edge of
        // 1.2 the first dot is at 1.5.
        const double x0 = o.x + std::ceil((w.x0 - o.x) / step[0]) * step[0];
        const double y0 = o.y + std::ceil((w.y0 - o.y) / step[1]) * step[1];
        // Never more dots than pixels: a step below a pixel was widened above.
        for (double x = x0; x < w.x1; x += step[0])
            for (double y = y0; y < w.y1; y += step[1])
                dc.SetPixel(x, y, colour12);
    }
    const CRefPoints* points = doc->GetRefPoints();
    if (options.showReferencePoint && points)
    {
        const TPoint3d p = m_viewFrame.LocalToParent(points->m_refPoint);
        dc.SelectPen(C2DWorldDC::SolidPen(ColorOfRef(GetAppFacade().GetColor(14))));
        dc.VLineFull(p.x);
        dc.HLineFull(p.y);
    }
    if (doc->IsMeasuring() && points)
    {
        const TPoint3d a = m_viewFrame.LocalToParent(points->m_measureStart);
        const TPoint3d b = m_viewFrame.LocalToParent(points->m_measureEnd);
        dc.SelectPen({false, Qt::black, 0, Qt::DotLine});
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        // The cast cuts pixels per millimetre to a whole number before the integer * 3 / 2: at 96
        // dpi, 3.78 becomes 3 and the radius 4, roughly a millimetre.
        const int rx = static_cast<int>(GetLogPixelsX() / 25.4) * 3 / 2;
        const int ry = static_cast<int>(GetLogPixelsY() / 25.4) * 3 / 2;
        auto disc = [&](const TPoint3d& p, uint32_t colour) {
            const QPoint d = dc.ToDevice(p.x, p.y);
            dc.SelectPen(C2DWorldDC::SolidPen(ColorOfRef(colour), 1));
            dc.SelectBrush(QBrush(ColorOfRef(colour)));
            dc.DeviceEllipse({d.x() - rx, d.y() - ry, d.x() + rx, d.y() + ry});
        };
        // The start disc is drawn second, so it stays visible when both points coincide.
        disc(b, 0xFF0000);
        disc(a, 0x0000FF);
        dc.SelectBrush(Qt::NoBrush);
    }
}

QImage C2DView::RenderImage()
{
    // Expanded to at least 1 by 1, because QPainter cannot paint on an empty image.
    const QSize size = GetCanvas()->size().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(ColorOfRef(GetAppFacade().GetColor(0)));
    QPainter painter(&image);
    m_worldDC.SetPainter(&painter);
    Render(m_worldDC);
    // m_worldDC outlives the local painter, so the pointer must be cleared before the painter goes
    // out of scope.
    m_worldDC.SetPainter(nullptr);
    return image;
}

void C2DView::PaintCanvas(QPainter& painter, const QRect& updateRect)
{
    // The full scene is rendered whatever the size of updateRect; only that part is copied, at the
    // same position.
    const QImage image = RenderImage();
    painter.drawImage(updateRect.topLeft(), image, updateRect);
}

void C2DView::RenderToDC(QPainter& dc, const QRect& target, double, double)
{
    // The copy keeps the current zoom and centre but takes its own target rectangle and painter,
    // so the on-screen mapping is untouched.
    C2DWorldDC copy = m_worldDC;
    copy.SetDeviceRect({target.left(), target.top(), target.right() + 1, target.bottom() + 1});
    copy.SetPainter(&dc);
    Render(copy);
    // The border is drawn without a brush, which would otherwise fill over the finished picture.
    copy.SelectBrush(Qt::NoBrush);
    copy.SelectPen(C2DWorldDC::SolidPen(Qt::black));
    copy.DeviceRectangle({target.left(), target.top(), target.right() + 1, target.bottom() + 1});
    copy.SetPainter(nullptr);
}

// ---- Rubber band, texts ---------------------------------------------------------------------------------

void C2DView::OnRubberBand()
{
    const QRect band = GetRubberBandRect();
    // A band without area, as left by a plain click, selects nothing.
    if (band.width() <= 0 || band.height() <= 0 || !GetDocument())
        return;
    std::vector<CNodeObj*> found;
    m_drawList->CollectInRect(m_worldDC, band, found);
    TGrowArray<CNodeObj*> nodes;
    for (CNodeObj* node : found)
        nodes.Add(node);
    GetDocument()->AddToSelection(nodes);
}

QString C2DView::TileLabel(double wx, double wy, double tile)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Columns count from 0 and become letters, rows count from 1. With a tile of 0.6, wx = 16.5 is
    // column 27, giving f = 1 and letters AB, and wy = 1.3 is row 3: AB3. The caller must pass a
    // tile above 0.
    const int column = static_cast<int>(std::abs(wx) / tile);
    const int f = column / 26;
    const int row = static_cast<int>(std::abs(wy) / tile) + 1;
    // Columns below 26 need one letter. From column 702 on, f - 1 would point past Z, so just the
    // last letter is used.
    if (f == 0 || f > 26)
        return QStringLiteral("%1%2").arg(QChar(kLetters[column % 26])).arg(row);
    return QStringLiteral("%1%2%3").arg(QChar(kLetters[f - 1])).arg(QChar(kLetters[column % 26])).arg(row);
}

QMenu* C2DView::GetContextMenu(const QPoint&)
{
    CFernixDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    return GetWindowHost().GetShortcutPopup(doc->GetMode() == CFernixDoc::kModeGrid ? kGridShortcutsPopup
                                                                                  : kDesignShortcutsPopup);
}

QString C2DView::GetCursorInfoText(const QPoint& point)
{
    CFernixDoc* doc = GetDocument();
    if (!doc || doc->GetMode() == CFernixDoc::kModeGrid)
        return {};
    CNodeObj* node = m_drawList->HitTest(m_worldDC, point);
    if (!node)
        return {};
    const TNodeId floorId = GetRaisedFloorNodeId();
    // The label is built from model x and z, so it applies only where the view's vertical runs
    // along model axis 2.
    if (m_viewFrame.GetLocalAxis(1) == 2 && !floorId.IsNull() && node->GetNodeId() == floorId)
    {
        const auto* room = dynamic_cast<const CRoomSettings*>(doc->GetRoomSettings());
        const double tile = room ? room->TileSize : 0;
        // An unusable tile size gives no label: the object's own text stands instead.
        if (room && tile > 0 && std::isfinite(tile))
        {
            const TPoint2d w = ClientToWorld(point);
            const TPoint3d model = m_viewFrame.ParentToLocal({w.x, w.y, 0});
            // The limit keeps the quotients well inside the range of int for the casts in
            // TileLabel; beyond it the object's own text is used.
            if (std::abs(model.x) / tile <= 1e5 && std::abs(model.z) / tile <= 1e5)
                return TileLabel(model.x, model.z, tile);
        }
    }
    return GetObjectInfoText(node);
}

void C2DView::TrackCursor(const QPoint& clientPoint)
{
    CFernixDoc* doc = GetDocument();
    if (!doc || !GetViewState())
        return;
    CAppFacade& app = GetAppFacade();
    // Over nothing to describe, the status line says what the active tool's buttons do here.
    const auto showToolHint = [&] {
        app.ShowStatusPaneText(0, QString());
        app.ShowStatusPaneText(1, QString());
        app.ShowStatusPaneText(2, ToolHintOf(GetViewState()->GetMouseMode(), true));
    };
    if (GetViewState()->GetMouseMode() != CDocViewState::kSelect)
    {
        showToolHint();
        return;
    }
    if (doc->GetMode() == CFernixDoc::kModeGrid)
    {
        ShowCellCountsInStatusLine(*doc);
        TGridHit hit;
        // Off the grid, the cell counts just shown are left standing.
        if (!m_gridDraw->HitTest(m_worldDC, clientPoint, hit))
            return;
        static const char* const kAxes[3] = {"X", "Y", "Z"};
        const int g = GetViewState()->GetGridDisplayMode();
        const int h = m_gridDraw->GetHorizontalAxis(), v = m_gridDraw->GetVerticalAxis();
        QString text;
        // Display modes 2 and 4 report only the vertical cell, 3 and 5 only the horizontal one.
        // The other modes name a cell pair, or the line when one was hit. The string resources are
        // printf formats and must take axis name and number in this order.
        if (g == 2 || g == 4)
            text = QString::asprintf(LoadString(IDS_STATUS_CELL).toUtf8().constData(), kAxes[v], hit.cellV);
        else if (g == 3 || g == 5)
            text = QString::asprintf(LoadString(IDS_STATUS_CELL).toUtf8().constData(), kAxes[h], hit.cellH);
        else if (hit.line.IsNone())
            text = QString::asprintf(LoadString(IDS_STATUS_CELL_XY).toUtf8().constData(), kAxes[h], hit.cellH, kAxes[v], hit.cellV);
        else
            text = QString::asprintf(LoadString(IDS_STATUS_LINE).toUtf8().constData(), kAxes[hit.line.axis], hit.line.index);
        app.ShowStatusPaneText(1, text);
        return;
    }
    CNodeObj* interest = nullptr;
    CNodeObj* under = nullptr;
    // The selection frame is tested first, so the selected object keeps the status line even where
    // its frame or handles lie over something else.
    if (m_drawList->GetCurrentObject() && m_selectionFrameShown &&
        m_selectionFrame.HitTest(clientPoint.x(), clientPoint.y()) != -1)
        interest = under = m_drawList->GetCurrentObject();
    else
    {
        under = m_drawList->HitTest(m_worldDC, clientPoint);
        // The status line gets both the outermost closed assembly and the node actually hit.
        interest = FindOutermostClosedAssembly(under);
    }
    if (!interest)
    {
        showToolHint();
        return;
    }
    ShowNodeInStatusLine(*doc, interest, under);
}

void C2DView::AlignObjects(int32_t kind, CNodeObj* reference, const TGrowArray<CNodeObj*>& selection)
{
    // The fx:: prefix is needed because the member of the same name hides the free function inside
    // this class.
    if (CFernixDoc* doc = GetDocument())
        fx::AlignObjects(*doc, *this, kind, reference, selection);
}
