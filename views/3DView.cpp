/*
 * Draws the document's scene with OpenGL, finds the nodes under a point or rectangle, and keeps
 * the picture in step with the document. Painting and picking share DrawScene: for a pick it runs
 * in GL selection mode, and m_picking keeps out the parts that should not be hit. The names in the
 * hit records are turned back into nodes through m_names, which DrawScene clears at its start, so
 * hits must be read before the next draw. Document changes arrive in OnDocUpdate, which rebuilds
 * the draw list before the camera is fitted to its root box. Camera states pass to and from the
 * undo history through SaveViewState and RestoreViewState.
 */
#include "foundation/ui/WindowHost.h"
#include "views/3DView.h"

#include "document/FernixDoc.h"
#include "document/DocToolWindows.h"
#include "document/GlobalSettings.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/FontLookupTable.h"
#include "model/looks/TexturesLibsContainer.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "views/3DShapes.h"
#include "views/NodeStatusLine.h"
#include "views/SolvElem3DDrawContainer.h"
#include "views/SolverElementsDisplay.h"
#include "views/ToolHints.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QOpenGLContext>
#include <QtGui/QPainter>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtWidgets/QMenu>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// The order is fixed by the indices used elsewhere: 0 is the scene, 1 the axis triad, 2 the
// gravity arrow, whose square OnToolDoubleClick also tests.
const TViewportSpec kViewports[3] = {{0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 17, 17}, {2, 2, 0, 0, 17, 17}};

// Both sizes are shared by all 3-D views and do not shrink: SelectRegion doubles them when the
// hits do not fit, so later picks start with a size that was once enough.
int g_selectBuffer = C3DView::kMinSelectBuffer;
int g_bandBuffer = C3DView::kMinBandBuffer;

// The font table is an optional side of the application object, found by a cross-cast. Callers
// have to expect null.
const QFont* AppFont(int index)
{
    const auto* fonts = dynamic_cast<const IFontLookupTable*>(&GetAppFacade());
    return fonts ? fonts->GetFont(index) : nullptr;
}

void ColourRef(uint32_t c)
{
    // Red sits in the lowest byte: 0x00A0FF gives red 255, green 160, blue 0.
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

} // namespace

C3DView::C3DView(bool standalone, CFernixDoc* doc, QWidget* parent)
    : C3DViewBase(3, kViewports, standalone, doc, parent), m_drawList(std::make_unique<C3DDrawList>(*this))
{
    ResetCamera();
    SelectTool();
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(0);
    QObject::connect(&m_hoverTimer, &QTimer::timeout, this, [this] { FlushHover(); });
    // The draw list has to be built before the camera is fitted, because the root box comes from
    // it.
    m_drawList->Update();
    GetCamera().FitModelBox(m_drawList->GetRootBox());
}

C3DView::~C3DView()
{
    // The GL objects go while this view can still release them, in its own context.
    if (HasGLContext() && MakeCurrent())
    {
        OnContextDestroying();
        GetDrawable().Release();
    }
}

int C3DView::GetSelectBufferSize()
{
    return g_selectBuffer;
}

int C3DView::GetBandBufferSize()
{
    return g_bandBuffer;
}

int C3DView::GetDrawViewportHeight() const
{
    return GetViewport(0).height;
}

IRecentPaintings* C3DView::GetMruPainting() const
{
    // A list set on this view takes precedence over the application's.
    return m_mru ? m_mru : DefaultMruPainting();
}

// ---- Context -----------------------------------------------------------------------------------

void C3DView::OnContextCreated()
{
    // The fonts are set before the gadgets make their GL resources. OnDocUpdate keeps the same
    // order when it rebuilds them.
    RefreshGadgetFonts();
    CreateGLResources();
}

void C3DView::OnContextDestroying()
{
    ReleaseGLResources();
    // The textures are held by the application, not by this view, so their GL objects have to be
    // deleted separately while the context still exists.
    if (CTexturesLibsContainer* textures = GetAppFacade().GetTexturesContainer())
        textures->DeleteGLTextures();
}

void C3DView::CreateGLResources()
{
    m_drawList->CreateGLResources();
    m_triad.CreateGLResources();
    m_gravity.CreateGLResources();
}

void C3DView::ReleaseGLResources()
{
    m_drawList->ReleaseGLResources();
    m_triad.ReleaseGLResources();
    m_gravity.ReleaseGLResources();
}

void C3DView::RefreshGadgetFonts()
{
    const QFont* font = AppFont(4);
    // Without an application font the labels get Qt's default font, not an empty optional.
    const std::optional<QFont> f = font ? std::optional<QFont>(*font) : std::optional<QFont>(QFont());
    m_triad.SetLabelFont(f);
    m_gravity.SetLabelFont(f);
}

// ---- Drawing -----------------------------------------------------------------------------------

void C3DView::PaintGL()
{
    SetupProjection();
    if (!m_offscreen)
        DrawScene();
    DrawRubberBand();
    glFinish();
}

void C3DView::DrawScene()
{
    CFernixDoc* doc = GetDocument();
    // Names are given out afresh in each draw, so a name from an earlier one must not be looked up
    // after this.
    m_names.Clear();
    PrepareScene();
    if (doc && doc->IsReady())
    {
        if (doc->GetMode() == CFernixDoc::kModeGrid && doc->IsElementsDisplayOn())
        {
            glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
            glDepthRange(0.002, 0.999);
            glLineWidth(1);
            m_drawList->DrawRootFrame();
            m_drawList->DrawGridZones();
            glPopAttrib();
            // The depth range is put back by hand, since the attribute groups pushed above do not
            // include it. Left as it was, it would also apply to the elements drawn next.
            glDepthRange(0, 1);
            // The view's own elements container is preferred; without one, the document's display
            // is looked up, and nothing is drawn if that is missing too.
            if (CSolvElem3DDrawContainer* elements = m_elements ? m_elements : FindSolverElementsDisplay(doc))
                elements->Draw3D();
        }
        else
        {
            m_drawList->Draw(m_pickFaces ? 1 : 0, m_paintTarget, m_paintFace, m_measureHover, m_measureHoverIndex);
        }
        const CGlobalSettings* settings = doc->GetGlobalSettings();
        if (settings && settings->m_bRadiation && settings->m_bSolar && !m_savingPicture)
        {
            // The sun has no node, so it gets a reserved name by which PickAt recognises it. It is
            // drawn before the m_picking test because a double click on it has to find it.
            glPushName(CPickNames::kSunMarker);
            DrawSunMarker();
            glPopName();
        }
        // Axes, measure line and gadgets are left out of a pick; otherwise they could be hit in
        // front of the objects behind them.
        if (!m_picking)
        {
            if (GetAppFacade().GetAppProfile().misc.showReferencePoint)
                DrawReferenceAxes();
            if (doc->IsMeasuring())
            {
                glDepthRange(0.002, 0.999);
                DrawMeasureLine();
                glDepthRange(0, 1);
            }
            if (!m_savingPicture)
                DrawGadgets();
        }
    }
    // Takes off the bottom name, which lies under those of the sun and the nodes. PickAt relies on
    // it when it reads the node from the second place in the stack.
    glPopName();
}

void C3DView::DrawSunMarker()
{
    CFernixDoc* doc = GetDocument();
    if (!doc || doc->GetMode() != CFernixDoc::kModePackage)
        return;
    const CGlobalSettings* settings = doc->GetGlobalSettings();
    TPoint3d dir = settings->GetSolarDirection();
    // A zero vector has no direction to normalize, so no sun is drawn for it.
    if (dir.IsZero())
        return;
    const double largest = doc->GetMaxModelSize();
    // The size follows the model and the zoom: with zoom 1 and a largest size of 130, s is 130 /
    // 100 / 1.3 * 3 = 3, the sphere's radius is 6, and its centre lies 117 from the middle of the
    // package.
    const double s = GetZoom() * (largest / 100) / 1.3 * 3;
    dir.Normalize();
    CNodeObj* package = m_drawList->GetRoot();
    const TPoint3d half = package ? package->GetSize() * 0.5 : TPoint3d{};
    const TPoint3d at = dir * (0.9 * largest) + half;
    // Replaces the top name instead of pushing one, so the caller must have pushed a name already,
    // as DrawScene does.
    glLoadName(CPickNames::kSunMarker);
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glColor3ub(250, 159, 69);
    DrawSphere(at.x, at.y, at.z, 2 * s, 24);
    if (doc->GetToolWindow(EDocTool::kGlobalConditions))
    {
        // While the sun is being set, three rays join it to the package's centre.
        glDisable(GL_LIGHTING);
        // The outer rays are set off along z by a fiftieth of the model's z size, but at most by
        // s: a size of 100 with s = 3 gives 2.
        const double dz = std::min(m_drawList->GetRootBox().Size(2) / 50, s);
        glBegin(GL_LINES);
        for (double offset : {0.0, dz, -dz})
            glVertex3d(at.x, at.y, at.z + offset), glVertex3d(half.x, half.y, half.z + offset);
        glEnd();
        glEnable(GL_LIGHTING);
    }
    glPopAttrib();
}

void C3DView::DrawReferenceAxes()
{
    // The document's reference point, across the model's box on each axis.
    const CRefPoints* points = GetDocument() ? GetDocument()->GetRefPoints() : nullptr;
    if (!points)
        return;
    const TBox3d& box = m_drawList->GetRootBox();
    const TPoint3d& p = points->m_refPoint;
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    // With lighting on, GL would shade the lines by light and normal instead of showing the plain
    // colour.
    glDisable(GL_LIGHTING);
    ColourRef(GetAppFacade().GetColor(14));
    glBegin(GL_LINES);
    glVertex3d(box.xmin, p.y, p.z), glVertex3d(box.xmax, p.y, p.z);
    glVertex3d(p.x, box.ymin, p.z), glVertex3d(p.x, box.ymax, p.z);
    glVertex3d(p.x, p.y, box.zmin), glVertex3d(p.x, p.y, box.zmax);
    glEnd();
    glPopAttrib();
}

void C3DView::DrawMeasureLine()
{
    CFernixDoc* doc = GetDocument();
    const CRefPoints* points = doc ? doc->GetRefPoints() : nullptr;
    if (!points)
        return;
    // The markers' base size depends on the mode: a hundredth of the container's largest extent
    // times the zoom for components, the model's size for the package, and 1 in grid mode. In
    // components mode with zoom 1 and an extent of 200, r is 2, then 2.02 after the factor below.
    double r = 1;
    const CNodeObj* container = doc->GetCurrentContainer();
    if (doc->GetMode() == CFernixDoc::kModeComponents && container)
    {
        TBox3d box;
        container->GetBox(box, NodeFrame::Identity());
        r = GetZoom() * std::max({std::fabs(box.xmax), std::fabs(box.ymax), std::fabs(box.zmax)}) / 100;
    }
    else if (doc->GetMode() != CFernixDoc::kModeGrid)
    {
        r = GetZoom() * doc->GetMaxModelSize() / 100 / 1.3;
    }
    r *= 1.01;
    const TPoint3d& a = points->m_measureStart;
    const TPoint3d& b = points->m_measureEnd;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    // Each bit of the pattern covers two pixels, so the line alternates between two blank and two
    // drawn.
    glLineStipple(2, 0xAAAA);
    glColor3ub(0, 0, 0);
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z), glVertex3d(b.x, b.y, b.z);
    glEnd();
    glColor3ub(255, 0, 0);
    // The start marker is 5 per cent larger than the end marker, so their surfaces do not fall
    // together when both points are the same.
    DrawSphere(a.x, a.y, a.z, 2 * r * 1.05, 8);
    glColor3ub(0, 0, 255);
    DrawSphere(b.x, b.y, b.z, 2 * r, 8);
    glPopAttrib();
}

void C3DView::DrawGadgets()
{
    // SetupViewport changes the viewport and the projection, so both are saved here and put back
    // at the end, together with the light. The modelview matrix is not saved, so the scene's
    // geometry has to be drawn before the gadgets.
    glPushAttrib(GL_VIEWPORT_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The last 0 makes this a directional light along z. GL transforms it by the current modelview
    // matrix, so it is set under the identity, before ApplyRotation: the light then stays with the
    // viewer while the gadgets turn.
    const GLfloat light[] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    ApplyRotation();
    SetupViewport(1);
    m_triad.Draw();
    CFernixDoc* doc = GetDocument();
    const CGlobalSettings* settings = doc ? doc->GetGlobalSettings() : nullptr;
    // Zero gravity has no direction to show, so the arrow is left out.
    if (settings && !settings->m_gravity.IsZero())
    {
        SetupViewport(2);
        m_gravity.SetDirection(settings->m_gravity.x, settings->m_gravity.y, settings->m_gravity.z);
        m_gravity.arrowColour = GetAppFacade().GetColor(1);
        m_gravity.cubeColour = GetAppFacade().GetColor(11);
        m_gravity.labelColour = GetAppFacade().GetColor(2);
        m_gravity.Draw();
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void C3DView::DrawRubberBand()
{
    if (!HasRubberBand() || IsStandalone() || !InSelectMode())
        return;
    CFernixDoc* doc = GetDocument();
    if (!doc || doc->GetMode() != CFernixDoc::kModePackage || doc->IsMeasuring())
        return;
    const QRect band = GetRubberBandRect();
    DrawBandOutline(band);
}

// ---- Picking -----------------------------------------------------------------------------------

void C3DView::BeginPicking(bool namesOnly)
{
    // The scene's projection is set up first, because the matrix and viewport read below are
    // handed to the draw list and read again by SelectRegion.
    SetupProjection();
    m_picking = true;
    GLint viewport[4];
    double projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    m_drawList->BeginPick(projection, viewport, namesOnly);
}

void C3DView::EndPicking()
{
    // Has to follow each BeginPicking: while m_picking stays set, DrawScene leaves out the axes,
    // the measure line and the gadgets.
    m_drawList->EndPick();
    m_picking = false;
}

// The centre is given in widget coordinates, with y counted from the top. The result is GL's raw
// hit records in hits and their number in hitCount; the caller walks them. A larger bufferSize is
// handed back for later calls.
bool C3DView::SelectRegion(double cx, double cy, double w, double h, int& bufferSize, std::vector<uint32_t>& hits,
                           int& hitCount)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (;;)
    {
        hits.assign(static_cast<size_t>(bufferSize), 0);
        glSelectBuffer(bufferSize, hits.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The pick matrix has to stand to the left of the projection, hence identity, pick matrix
        // and then the saved projection. It stretches the small region over the whole clip volume,
        // so what lies outside is clipped and gives no hit.
        gluPickMatrix(cx, viewport[3] - cy, w, h, viewport);
        // The same region in GL rows: with height 600, centre (100, 150) and size 3 by 3, it runs
        // from (98.5, 448.5) to (101.5, 451.5).
        m_drawList->SetPickRegion(cx - w / 2, viewport[3] - cy - h / 2, cx + w / 2, viewport[3] - cy + h / 2);
        glMultMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        DrawScene();
        // Leaving selection mode returns the number of hit records, or a negative number if the
        // buffer overflowed.
        hitCount = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        if (hitCount >= 0)
            return true;
        // The buffer grows until the hits fit (and keeps its size for later picks).
        if (bufferSize > (1 << 24))
            return false;
        bufferSize *= 2;
    }
}

T3DPick C3DView::PickAt(int x, int y)
{
    T3DPick pick;
    // An offscreen view, or one without a usable context, answers as if nothing had been hit.
    if (m_offscreen || !HasGLContext() || !MakeCurrent())
        return pick;
    BeginPicking(false);
    std::vector<uint32_t> buffer;
    int hits = 0;
    if (SelectRegion(x, y, 3, 3, g_selectBuffer, buffer, hits))
    {
        size_t at = 0;
        bool found = false;
        uint32_t best = 0;
        size_t bestRecord = 0;
        for (int i = 0; i < hits && at + 3 <= buffer.size(); ++i)
        {
            // A record holds the number of names, the smallest and largest depth, and then the
            // names from the bottom of the stack up. One with two names takes five words, which is
            // how the next record is found.
            const uint32_t names = buffer[at];
            const uint32_t zmin = buffer[at + 1];
            // The record nearest to the viewer wins; at equal depth the earlier one stays. Records
            // without names cannot lead to a node and are passed over.
            if (names > 0 && (!found || zmin < best))
            {
                found = true;
                best = zmin;
                bestRecord = at;
            }
            at += 3 + names;
        }
        if (found)
        {
            const uint32_t names = buffer[bestRecord];
            const uint32_t* stack = &buffer[bestRecord + 3];
            // The second name is the node or the sun, and a third one, if present, is a face or
            // measure index. That index is taken over just when faces are asked for or a
            // measurement is going on.
            if (names >= 2)
            {
                pick.sun = stack[1] == CPickNames::kSunMarker;
                pick.node = m_names.NodeOf(stack[1]);
            }
            CFernixDoc* doc = GetDocument();
            if (names > 2 && (m_pickFaces || (doc && doc->IsMeasuring())))
                pick.index = static_cast<int>(stack[2]);
        }
    }
    EndPicking();
    return pick;
}

void C3DView::PickInRect(const QRect& rect, TGrowArray<CNodeObj*>& nodes)
{
    if (m_offscreen || !HasGLContext() || !MakeCurrent())
        return;
    BeginPicking(true);
    const int w = std::max(1, rect.width() / 2), h = std::max(1, rect.height() / 2);
    std::vector<QRect> regions;
    // Half sizes of up to 20 pass, so a band of up to 41 by 41 pixels is picked in one go. A
    // larger one is split into tiles, which keeps the hits of a single pass down.
    if (w <= 20 && h <= 20)
    {
        regions.push_back(rect);
    }
    else
    {
        // The last column and row of tiles are cut to what is left of the band, so objects outside
        // it are not picked.
        for (int y = rect.top(); y < rect.top() + rect.height(); y += kBandTile)
            for (int x = rect.left(); x < rect.left() + rect.width(); x += kBandTile)
                regions.emplace_back(x, y, std::min(kBandTile, rect.left() + rect.width() - x),
                                     std::min(kBandTile, rect.top() + rect.height() - y));
    }
    std::vector<uint32_t> buffer;
    for (const QRect& r : regions)
    {
        int hits = 0;
        const double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
        if (!SelectRegion(cx, cy, std::max(1, r.width()), std::max(1, r.height()), g_bandBuffer, buffer, hits))
            continue;
        size_t at = 0;
        for (int i = 0; i < hits && at + 3 <= buffer.size(); ++i)
        {
            const uint32_t names = buffer[at];
            // The node's name is the second one, behind three header words and the bottom name,
            // hence at + 4. Depth is not compared, so objects hidden behind others count too, and
            // a node that reaches into several tiles is added from each.
            if (names >= 2)
                if (CNodeObj* node = m_names.NodeOf(buffer[at + 4]))
                    nodes.Add(node);
            at += 3 + names;
        }
    }
    EndPicking();
    CFernixDoc* doc = GetDocument();
    CNodeObj* package = doc ? doc->GetPackageRoot() : nullptr;
    // Runs backwards so that a removal does not shift the entries still to be tested. The package
    // itself is not a result of a band.
    for (int32_t i = nodes.GetCount() - 1; i >= 0; --i)
        if (nodes[i] == package)
            nodes.RemoveAt(i);
}

// ---- Hints, history ----------------------------------------------------------------------------

void C3DView::ClearHovers()
{
    // These pointers refer to the document's nodes, so they are dropped after a rebuild before
    // anything draws with them. No redraw is asked for here; that is left to the callers.
    m_paintTarget = nullptr;
    m_paintFace = -1;
    m_measureHover = nullptr;
    m_measureHoverIndex = -1;
    m_hoverNode = nullptr;
}

void C3DView::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    CFernixDoc* doc = GetDocument();
    // With large-model rendering on, views that are not doing the dragging skip the updates until
    // the manipulation ends. The dragging view has its manipulator set and carries on.
    if (doc && GetAppFacade().GetAppProfile().misc.largeModelRendering && doc->IsManipulating() &&
        sender != this && !m_manipulator)
        return;
    MakeCurrent();
    if (hintLow & (0x4 | 0x20 | 0x40))
    {
        SelectTool();
        UpdateHover();
    }
    // For its own changes the view takes over a new tool mode, above, but does not rebuild the
    // draw list or refit the camera.
    if (sender == this)
    {
        CProjView::OnDocUpdate(sender, hintLow, hintHigh, object);
        return;
    }
    if (hintLow & 0x20)
    {
        ResetCamera();
        History().Clear();
    }
    if (hintLow & kHintUpdateMask)
    {
        // The order matters: the list is rebuilt, the old hover targets are dropped, and then the
        // new scene is picked under the cursor.
        m_drawList->Update();
        ClearHovers();
        UpdateHover();
    }
    if (hintLow & (0x1 | 0x20))
    {
        RefreshFrame();
        RefreshGadgetFonts();
        if (HasGLContext() && MakeCurrent())
        {
            // The gadgets' GL resources are made anew so that the labels use the fonts just set.
            m_triad.ReleaseGLResources();
            m_gravity.ReleaseGLResources();
            m_triad.CreateGLResources();
            m_gravity.CreateGLResources();
        }
    }
    if (hintLow & 0x8)
    {
        ResetCamera();
        History().Clear();
        if (HasGLContext())
            SetupProjection();
    }
    if (hintLow & 0x10)
    {
        ResetCamera();
        SetStandardView();
    }
    else
    {
        // The root box must match the document before the camera is fitted to it. Hint bit 0x10
        // takes the other branch and goes to the standard view instead.
        m_drawList->Update();
        GetCamera().FitModelBox(m_drawList->GetRootBox());
        RelayoutViewports();
        // Both hints emptied the history above, so the newly fitted view is pushed as its first
        // state.
        if (hintLow & (0x8 | 0x20))
            History().Push();
    }
    CProjView::OnDocUpdate(sender, hintLow, hintHigh, object);
    GetCanvas()->update();
}

void C3DView::SaveViewState(CViewUndoState* state)
{
    if (!state)
        return;
    const T3DCameraState s = GetCamera().SaveState();
    // RestoreViewState checks this mark and ignores states of another kind. The two methods have
    // to copy the same fields in the same order: a window box is x0, y0, x1, y1, and a rotation is
    // the axis followed by the angle.
    state->kind = CViewUndoState::k3D;
    std::copy(s.matrix, s.matrix + 16, state->matrix);
    state->zoom = s.zoom;
    state->windowBox1[0] = s.windowBox1.x0, state->windowBox1[1] = s.windowBox1.y0;
    state->windowBox1[2] = s.windowBox1.x1, state->windowBox1[3] = s.windowBox1.y1;
    state->windowBox0[0] = s.windowBox0.x0, state->windowBox0[1] = s.windowBox0.y0;
    state->windowBox0[2] = s.windowBox0.x1, state->windowBox0[3] = s.windowBox0.y1;
    state->windowFitted = s.fitted ? 1 : 0;
    state->rotation[0] = s.rotation.axis.x, state->rotation[1] = s.rotation.axis.y;
    state->rotation[2] = s.rotation.axis.z, state->rotation[3] = s.rotation.angle;
    // The scroll position belongs to the view and not to the camera's state, so it is saved and
    // restored separately.
    state->scrollPosition3D[0] = GetScrollPosition(0);
    state->scrollPosition3D[1] = GetScrollPosition(1);
    state->target[0] = s.target.x, state->target[1] = s.target.y, state->target[2] = s.target.z;
    state->modelSize = s.modelSize;
}

void C3DView::RestoreViewState(const CViewUndoState* state)
{
    if (!state || state->kind != CViewUndoState::k3D)
        return;
    T3DCameraState s;
    std::copy(state->matrix, state->matrix + 16, s.matrix);
    s.zoom = state->zoom;
    s.windowBox1 = {state->windowBox1[0], state->windowBox1[1], state->windowBox1[2], state->windowBox1[3]};
    s.windowBox0 = {state->windowBox0[0], state->windowBox0[1], state->windowBox0[2], state->windowBox0[3]};
    s.fitted = state->windowFitted != 0;
    s.rotation.axis = {state->rotation[0], state->rotation[1], state->rotation[2]};
    s.rotation.angle = state->rotation[3];
    s.target = {state->target[0], state->target[1], state->target[2]};
    s.modelSize = state->modelSize;
    // The camera comes back first, then the scroll position, and the projection is refreshed last,
    // when both are in place.
    GetCamera().RestoreState(s);
    SetScrollPosition(state->scrollPosition3D[0], state->scrollPosition3D[1], true);
    RefreshProjection();
}

void C3DView::TrackCursor(const QPoint&)
{
    CFernixDoc* doc = GetDocument();
    if (!doc)
        return;
    // Outside grid mode the first two panes are emptied, so that no text from another view or mode
    // stays next to the tool's hint.
    if (doc->GetMode() != CFernixDoc::kModeGrid)
    {
        // What the active tool's buttons and the wheel do here.
        GetAppFacade().ShowStatusPaneText(0, QString());
        GetAppFacade().ShowStatusPaneText(1, QString());
        GetAppFacade().ShowStatusPaneText(2, ToolHintOf(m_toolMode, false));
        return;
    }
    ShowCellCountsInStatusLine(*doc);
}

QMenu* C3DView::GetContextMenu(const QPoint&)
{
    return IsStandalone() ? nullptr : GetWindowHost().GetShortcutPopup(kDesignShortcutsPopup);
}

QString C3DView::GetCursorInfoText(const QPoint& point)
{
    const T3DPick pick = PickAt(point.x(), point.y());
    if (!pick.node || pick.sun)
        return {};
    return GetObjectInfoText(pick.node);
}

bool C3DView::OnWheel(uint32_t flags, int delta, const QPoint& screenPoint)
{
    C3DViewBase::OnWheel(flags, delta, screenPoint);
    // Each turn of the wheel becomes a step of its own in the history, and the event counts as
    // handled whatever the base class did.
    History().Push();
    return true;
}
