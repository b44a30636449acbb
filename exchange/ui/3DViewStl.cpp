/*
 * Draws the import window's solids through cached display lists and finds them under the mouse by
 * running the same scene in OpenGL's selection mode. Both passes go through DrawObjects, with
 * m_picking telling it which one is running; it loads a solid's index in the window's list plus
 * one as its name, and PickAt and PickInRect turn the name back into the object. The select tool
 * acts on these picks, while zooming and rotating run as drags with a tool fixed at their start.
 * Picking needs the GL context, so it makes it current first.
 */
#include "exchange/ui/3DViewStl.h"

#include "exchange/StlObject.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/AppFacade.h"
#include "foundation/MouseKeyFlags.h"
#include "views/ToolCursors.h"

#include <QtGui/QCursor>
#include <QtWidgets/QWidget>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <set>

namespace {

const TViewportSpec kViewports[2] = {{0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 17, 17}};

// Kept for the process and not per view, so a new window starts with the size that earlier picks
// grew to; click and rectangle picks grow separately.
int g_pointBuffer = C3DViewStl::kInitialSelectBuffer;
int g_rectBuffer = C3DViewStl::kInitialSelectBuffer;

// Red is in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
void Colour(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>((c >> 16) & 0xFF));
}

void Vertex(const TPoint3d& p)
{
    glVertex3d(p.x, p.y, p.z);
}

void WireBox(const TBox3d& b)
{
    const double x[2] = {b.xmin, b.xmax}, y[2] = {b.ymin, b.ymax}, z[2] = {b.zmin, b.zmax};
    glBegin(GL_LINES);
    // Each (i, j) draws one edge along each axis, so the 4 passes give the box's 12 edges.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            glVertex3d(x[0], y[i], z[j]), glVertex3d(x[1], y[i], z[j]);
            glVertex3d(x[i], y[0], z[j]), glVertex3d(x[i], y[1], z[j]);
            glVertex3d(x[i], y[j], z[0]), glVertex3d(x[i], y[j], z[1]);
        }
    glEnd();
}

} // namespace

C3DViewStl::C3DViewStl(CStlImportWnd& window, QWidget* parent)
    : C3DViewBase(2, kViewports, true, nullptr, parent), m_window(window)
{
    setObjectName(QStringLiteral("C3DViewStl"));
    LoadColors();
}

C3DViewStl::~C3DViewStl()
{
    // After this body a virtual call from the base no longer reaches this class's
    // OnContextDestroying, so its GL resources are released here.
    if (HasGLContext() && MakeCurrent()) {
        FreeLists();
        m_triad.ReleaseGLResources();
        GetDrawable().Release();
    }
}

int C3DViewStl::GetPointBufferSize()
{
    return g_pointBuffer;
}

int C3DViewStl::GetRectBufferSize()
{
    return g_rectBuffer;
}

void C3DViewStl::LoadColors()
{
    const CAppFacade& app = GetAppFacade();
    m_lineColor = app.GetColor(1);
    m_selectionColor = app.GetColor(3);
    m_objectColor = app.GetColor(15);
}

void C3DViewStl::SetTool(int tool)
{
    MakeCurrent();
    m_tool = tool;
    UpdateCursor();
}

void C3DViewStl::SetDisplayMode(int mode)
{
    m_display = mode == kWireframe ? kWireframe : kSolid;
    Redraw();
}

void C3DViewStl::LookAt(const TBox3d& box)
{
    ResetCamera();
    GetCamera().FitModelBox(box);
    RelayoutViewports();
    RefreshProjection();
}

void C3DViewStl::Redraw()
{
    GetCanvas()->update();
}

void C3DViewStl::InvalidateObjects()
{
    if (HasGLContext() && MakeCurrent())
        FreeLists();
    // Emptied even without a context: the map is keyed by address, and a new solid at a reused
    // address would otherwise be drawn with the old lists.
    m_lists.clear();
    Redraw();
}

// ---- Context and drawing ------------------------------------------------------------------------------

void C3DViewStl::OnContextCreated()
{
    m_triad.SetLabelFont(QFont());
    m_triad.CreateGLResources();
}

void C3DViewStl::OnContextDestroying()
{
    FreeLists();
    m_triad.ReleaseGLResources();
}

void C3DViewStl::FreeLists()
{
    // The map holds the first of two consecutive list names, so this frees the facets and the
    // outlines.
    for (const auto& [object, lists] : m_lists)
        glDeleteLists(lists, 2);
    m_lists.clear();
}

// The cache goes by address only and does not notice changed triangles; InvalidateObjects must be
// called for those.
uint32_t C3DViewStl::ListsOf(const CStlObject& object)
{
    if (const auto found = m_lists.find(&object); found != m_lists.end())
        return found->second;
    const GLuint lists = glGenLists(2);
    // Nothing is cached on failure: the caller skips the solid and the next paint tries again.
    if (lists == 0)
        return 0;
    glNewList(lists, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (const TStlTriangle& t : object.m_triangles) {
        glNormal3d(t.normal.x, t.normal.y, t.normal.z);
        for (const TPoint3d& v : t.vertices)
            Vertex(v);
    }
    glEnd();
    glEndList();
    glNewList(lists + 1, GL_COMPILE);
    for (const TStlTriangle& t : object.m_triangles) {
        // One loop per facet, since GL_LINE_LOOP joins all vertices between glBegin and glEnd into
        // a single outline.
        glBegin(GL_LINE_LOOP);
        for (const TPoint3d& v : t.vertices)
            Vertex(v);
        glEnd();
    }
    glEndList();
    m_lists[&object] = lists;
    return lists;
}

void C3DViewStl::PaintGL()
{
    SetupProjection();
    PrepareScene();
    DrawObjects();
    // DrawObjects pops the name it pushes, so this pop is for the scene's own; SelectRegion does
    // the same.
    glPopName();
    if (!m_picking) {
        DrawTriad();
        DrawRubberBand();
    }
    glFinish();
}

void C3DViewStl::DrawObjects()
{
    const auto& objects = m_window.GetObjects();
    // Entry 0 is the assembly, so fewer than two entries means no solids.
    if (objects.size() < 2)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    glPushName(0);
    // The assembly: its box and an axis cross at the origin, 5 % of its smallest extent long.
    const CStlObject& assembly = *objects.front();
    glLoadName(1);
    glDisable(GL_LIGHTING);
    Colour(m_window.IsSelected(assembly) ? m_selectionColor : m_lineColor);
    WireBox(assembly.m_box);
    const TPoint3d size = assembly.m_box.GetSize();
    // With a smallest extent of 2, l is 0.1 and each line runs from -0.1 to 0.1.
    const double l = 0.05 * std::min({size.x, size.y, size.z});
    glBegin(GL_LINES);
    glVertex3d(-l, 0, 0), glVertex3d(l, 0, 0);
    glVertex3d(0, -l, 0), glVertex3d(0, l, 0);
    glVertex3d(0, 0, -l), glVertex3d(0, 0, l);
    glEnd();
    for (size_t i = 1; i < objects.size(); ++i) {
        const CStlObject& object = *objects[i];
        if (!object.m_shown)
            continue;
        // Names index the window's list (never pointers); 0 is no object.
        glLoadName(static_cast<GLuint>(i + 1));
        if (m_picking) {
            // Mesa's software selection does not replay display lists: the facets go directly.
            glBegin(GL_TRIANGLES);
            for (const TStlTriangle& t : object.m_triangles)
                for (const TPoint3d& v : t.vertices)
                    Vertex(v);
            glEnd();
            continue;
        }
        const GLuint lists = ListsOf(object);
        if (lists == 0)
            continue;
        const uint32_t outline = m_window.IsSelected(object) ? m_selectionColor : m_lineColor;
        if (m_display == kSolid) {
            glEnable(GL_LIGHTING);
            // Facets get slightly greater depths than the outlines, so a solid's faces do not hide
            // its own edges: a depth of 0.5 becomes 0.5015 for a facet and 0.501 for an outline.
            glDepthRange(0.003, 1);
            Colour(object.m_color);
            glCallList(lists);
            glDisable(GL_LIGHTING);
            glDepthRange(0.0025, 0.9995);
        }
        Colour(outline);
        glCallList(lists + 1);
        // The depth range belongs to GL_VIEWPORT_BIT, which is not pushed above, so glPopAttrib
        // would not restore it.
        glDepthRange(0, 1);
    }
    glPopName();
    glPopAttrib();
}

void C3DViewStl::DrawTriad()
{
    glPushAttrib(GL_VIEWPORT_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[] = {0, 0, 1, 0};
    // GL transforms the position by the current modelview matrix, so it is set under the identity,
    // before ApplyRotation: the light stays with the viewer while the triad turns.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    ApplyRotation();
    SetupViewport(1);
    m_triad.Draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    // The triad changed the viewport and projection; the rubber band that PaintGL draws next needs
    // the main ones again.
    SetupProjection();
}

void C3DViewStl::DrawRubberBand()
{
    if (!HasRubberBand() || m_tool != kToolSelect || IsDragging())
        return;
    const QRect band = GetRubberBandRect();
    if (band.width() <= 1 && band.height() <= 1)
        return;
    DrawBandOutline(band);
}

// ---- Picking ------------------------------------------------------------------------------------------

void C3DViewStl::SelectRegion(double cx, double cy, int w, int h, int& bufferSize, std::vector<uint32_t>& names,
                              bool nearestOnly)
{
    names.clear();
    SetupProjection();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Saved because each pass replaces the matrix with the pick matrix times this one, and
    // painting needs it back afterwards.
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    std::vector<GLuint> buffer;
    GLint hits = -1;
    m_picking = true;
    for (;;) {
        buffer.assign(static_cast<size_t>(bufferSize), 0);
        // GL requires the buffer to be set before selection mode is entered.
        glSelectBuffer(bufferSize, buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // GL counts y from the bottom, the client point from the top: in a viewport 600 high, cy =
        // 10 becomes 590.
        gluPickMatrix(cx, viewport[3] - cy, w, h, viewport);
        glMultMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        PrepareScene();
        DrawObjects();
        glPopName();
        // A negative count means overflow. If it still overflows at kMaxSelectBuffer, hits stays
        // negative, the loop below does not run and nothing is picked.
        hits = glRenderMode(GL_RENDER);
        // An overflow doubles the buffer (kept for later picks) and picks again.
        if (hits >= 0 || bufferSize >= kMaxSelectBuffer)
            break;
        bufferSize *= 2;
    }
    m_picking = false;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    size_t at = 0;
    bool found = false;
    GLuint best = 0;
    // A record is the name count, the least and greatest depth, then the names from the bottom of
    // the stack. For 2, zmin, zmax, 0, 5 the name is 5, at offset 4, and the next record starts at
    // offset 5.
    for (GLint i = 0; i < hits && at + 3 <= buffer.size(); ++i) {
        const GLuint count = buffer[at];
        const GLuint zmin = buffer[at + 1];
        // The name stack holds the scene's 0 under the object's name, which replaced the objects' 0.
        const GLuint name = count >= 2 && at + 3 + count <= buffer.size() ? buffer[at + 3 + count - 1] : 0;
        if (name != 0) {
            // All hits are kept in drawing order, and a name may recur from region to region;
            // PickInRect's set removes the repeats.
            if (!nearestOnly)
                names.push_back(name);
            else if (!found || zmin < best) {
                found = true;
                best = zmin;
                names.assign(1, name);
            }
        }
        at += 3 + count;
    }
}

CStlObject* C3DViewStl::PickAt(const QPoint& point)
{
    if (!HasGLContext() || !MakeCurrent())
        return nullptr;
    std::vector<uint32_t> names;
    // A region of 3 x 3 pixels lets a click beside a thin line, such as the assembly's box, still
    // hit it.
    SelectRegion(point.x(), point.y(), 3, 3, g_pointBuffer, names, true);
    const auto& objects = m_window.GetObjects();
    // SelectRegion drops name 0, so the subtraction below cannot wrap.
    if (names.empty() || names.front() > objects.size())
        return nullptr;
    return objects[names.front() - 1].get();
}

void C3DViewStl::PickInRect(const QRect& rect, std::vector<CStlObject*>& objects)
{
    if (!HasGLContext() || !MakeCurrent())
        return;
    const QRect r = rect.normalized();
    std::set<uint32_t> seen;
    std::vector<uint32_t> names;
    for (int y = r.top(); y <= r.bottom(); y += kPickRegion)
        for (int x = r.left(); x <= r.right(); x += kPickRegion) {
            // right() and bottom() are the last pixels inside, hence the + 1: x from 0 to 99 gives
            // regions at 0, 40 and 80 that are 40, 40 and 20 wide.
            const int w = std::min(kPickRegion, r.right() + 1 - x), h = std::min(kPickRegion, r.bottom() + 1 - y);
            SelectRegion(x + w / 2.0, y + h / 2.0, w, h, g_rectBuffer, names, false);
            seen.insert(names.begin(), names.end());
        }
    const auto& list = m_window.GetObjects();
    // The set is sorted, so the solids come out in the order of the window's list.
    for (uint32_t name : seen)
        if (name >= 1 && name <= list.size())
            objects.push_back(list[name - 1].get());
}

// ---- Mouse and keys -----------------------------------------------------------------------------------

std::optional<QCursor> C3DViewStl::GetToolCursor(const QPoint&)
{
    // A running drag's tool goes before the chosen one, so turning with the middle button shows
    // the rotate cursor under any tool.
    switch (m_dragTool >= 0 ? m_dragTool : m_tool) {
    case kToolZoom: return ToolCursorOf(125);
    case kToolRotate: return ToolCursorOf(IsTracking() ? 142 : 141);
    default: return std::nullopt;
    }
}

void C3DViewStl::OnToolButtonDown(const QPoint& point)
{
    if (m_tool != kToolSelect)
        return;
    m_window.SelectObject(PickAt(point), GetEventModifiers() & Qt::ControlModifier);
    Redraw();
}

void C3DViewStl::OnToolDoubleClick(const QPoint& point)
{
    if (m_tool != kToolSelect || !(GetEventModifiers() & Qt::ControlModifier))
        return;
    // The assembly is in the same list but is not hidden this way.
    if (CStlObject* object = PickAt(point); object && object != &m_window.GetAssembly())
        m_window.SetObjectShown(*object, false);
}

int C3DViewStl::DragTool(uint32_t flags) const
{
    // The middle button turns the view whatever the tool.
    return (flags & MK_MBUTTON) ? kToolRotate : m_tool;
}

bool C3DViewStl::BeginDrag(uint32_t flags, const QPoint& pressPoint)
{
    // DragTo and EndDrag go by this value, so a key that changes m_tool during the drag does not
    // switch the motion under way.
    m_dragTool = DragTool(flags);
    switch (m_dragTool) {
    case kToolZoom: return BeginZoomDrag(flags, pressPoint);
    case kToolRotate: return BeginRotateDrag(flags, pressPoint);
    default: m_dragTool = -1; return false;
    }
}

void C3DViewStl::DragTo(uint32_t flags, const QPoint& point)
{
    if (m_dragTool == kToolZoom)
        ZoomDragTo(flags, point);
    else if (m_dragTool == kToolRotate)
        RotateDragTo(flags, point);
    RefreshProjection();
}

void C3DViewStl::EndDrag(bool finished)
{
    if (m_dragTool == kToolZoom)
        CancelZoomDrag(finished);
    else if (m_dragTool == kToolRotate)
        CancelRotateDrag(finished);
    // Cleared before UpdateCursor, because GetToolCursor would otherwise still answer for the
    // ended drag.
    m_dragTool = -1;
    RefreshProjection();
    UpdateCursor();
}

void C3DViewStl::OnRubberBand()
{
    if (m_tool != kToolSelect)
        return;
    const QRect band = GetRubberBandRect();
    // A click is no band: the press has selected already.
    if (band.width() <= 1 || band.height() <= 1)
        return;
    std::vector<CStlObject*> objects;
    PickInRect(band, objects);
    m_window.SelectObjects(objects);
}

bool C3DViewStl::OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Space:
        // While Space is held, repeats are swallowed; saving again would overwrite the tool to
        // return to with the temporary one.
        if (autoRepeat || m_savedTool >= 0)
            return true;
        m_savedTool = m_tool;
        // Space gives rotate from select or zoom, and zoom from rotate, until it is released.
        SetTool(m_tool == kToolRotate ? kToolZoom : kToolRotate);
        break;
    case Qt::Key_Delete: m_window.DeleteSelected(); break;
    case Qt::Key_R: SetTool(kToolRotate); break;
    case Qt::Key_S: SetTool(kToolSelect); break;
    case Qt::Key_Z: SetTool(kToolZoom); break;
    case Qt::Key_F5: LookAt(m_window.GetAssembly().m_box); break;
    case Qt::Key_F7: SetDisplayMode(kWireframe); break;
    case Qt::Key_F8: SetDisplayMode(kSolid); break;
    default: return false;
    }
    m_window.UpdateToolCheck();
    return true;
}

void C3DViewStl::OnViewKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers)
{
    // Acts only if a Space press saved a tool. The saved tool comes back even if R, S or Z chose
    // another one meanwhile.
    if (key != Qt::Key_Space || autoRepeat || m_savedTool < 0)
        return;
    SetTool(m_savedTool);
    m_savedTool = -1;
    m_window.UpdateToolCheck();
}
