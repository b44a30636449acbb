/*
 * Shows a box in an OpenGL widget where the user either turns it or points at and clicks its
 * faces. Draw serves both the screen and PickAt, which runs it in selection mode with m_picking
 * set, so that hits match what is shown. Moves update the hover state from a pick, and a press
 * reports that stored face to the listener. Turning is worked out from m_savedRotation, taken at
 * the press, which also lets CancelDrag go back. GL work waits until initializeGL has attached the
 * drawable.
 */
#include "views/PaintBoxWnd.h"

#include "foundation/AppFacade.h"
#include "foundation/FontLookupTable.h"
#include "foundation/BoxSet.h"
#include "model/tree/NodeFrame.h"
#include "views/GLPrimitives.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr GLuint kWholeBox = 0xFFFFFFFFu;

} // namespace

CPaintBoxWnd::CPaintBoxWnd(QWidget* parent) : QOpenGLWidget(parent)
{
    // The format has to be set before the widget creates its context. Mouse tracking brings moves
    // without a button, which hovering needs, and the focus policy lets Escape arrive.
    setFormat(TGLDrawable::ViewFormat());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_rotation = TRotation().Then(-5 * kPi / 180, {0, 0, 1}).Then(15 * kPi / 180, {1, 0, 0}).Then(-15 * kPi / 180, {0, 1, 0});
    m_savedRotation = m_rotation;
    m_box.SetZero();
    GLIdentityMatrix(m_matrix);
    m_drawable.SetGamma(1.2);
}

CPaintBoxWnd::~CPaintBoxWnd()
{
    if (context())
    {
        // Disconnected first, so that the context's later destruction does not call into a widget
        // already half gone. The context is then made current because GL resources can only be
        // freed in it.
        QObject::disconnect(context(), nullptr, this, nullptr);
        makeCurrent();
        OnContextGone();
        doneCurrent();
    }
}

// The painter and listener are kept as plain pointers and have to outlive their use here. No
// repaint is requested, so the caller does that.
void CPaintBoxWnd::SetObject(const NodeFrame& frame, const TBox3d& box, IBoxFacePainter* painter,
                             IPaintBoxListener* listener)
{
    frame.GetMatrix(m_matrix, false);
    m_box = box;
    m_painter = painter;
    m_listener = listener;
}

void CPaintBoxWnd::SetPaintMode(bool rotateMode, bool perFace)
{
    // Moves in rotate mode do not pick, so a highlight left over from painting would stay on the
    // box.
    if (rotateMode && !m_rotateMode)
    {
        m_hovering = false;
        m_hoveredFace = -1;
    }
    if (!rotateMode && m_dragging)
        CancelDrag();
    m_rotateMode = rotateMode;
    m_perFace = perFace;
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        UpdateCursor();
    update();
}

// ---- Context -----------------------------------------------------------------------------------

void CPaintBoxWnd::initializeGL()
{
    if (!TGLDrawable::IsUsable(context()))
    {
        // m_failed is shared with paintEvent, so the message appears once. Returning before Attach
        // leaves the drawable without a context, and paintGL and PickAt then do nothing.
        if (!m_failed)
        {
            m_failed = true;
            AfxMessageBox(kMsgOpenGLFailed);
        }
        return;
    }
    // The direct connection runs the cleanup while the context still exists.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        OnContextGone();
        doneCurrent();
    }, Qt::DirectConnection);
    m_drawable.Attach(context(), [this] { makeCurrent(); });
    GLInitViewState();
    const auto* fonts = dynamic_cast<const IFontLookupTable*>(&GetAppFacade());
    const QFont* font = fonts ? fonts->GetFont(4) : nullptr;
    m_triad.SetLabelFont(font ? std::optional<QFont>(*font) : std::optional<QFont>(QFont()));
    m_triad.CreateGLResources();
}

void CPaintBoxWnd::OnContextGone()
{
    // Makes a second call harmless, as both the context's signal and the destructor lead here.
    if (!m_drawable.HasContext())
        return;
    m_triad.ReleaseGLResources();
    m_drawable.Release();
}

void CPaintBoxWnd::resizeGL(int w, int h)
{
    m_device.FromWindow(w, h, logicalDpiX(), logicalDpiY());
    m_scene.device = &m_device;
    m_scene.FitWhole();
    m_triadViewport.device = &m_device;
    m_triadViewport.SetPhysical(0, 0, 17, 17);
}

void CPaintBoxWnd::SetupProjection()
{
    glViewport(m_scene.x, m_scene.y, m_scene.width, m_scene.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const TPoint3d s = m_box.GetSize();
    // Half the diagonal is the radius of the sphere around the box, so no rotation pushes a corner
    // out of view. A box of 3 by 4 by 12 has diagonal 13 and r 6.5. A zero, NaN or infinite size
    // falls back to 1.
    double r = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z) / 2;
    if (!(r > 0) || !std::isfinite(r))
        r = 1;
    const double box[6] = {-r, r, -r, r, -3 * r, 3 * r};
    GLOrthoInViewport(m_scene, box);
    glMatrixMode(GL_MODELVIEW);
}

void CPaintBoxWnd::ApplyModelView()
{
    // GL applies the last call first: the box centre moves to the origin, then the turn happens
    // about it. The stored angle is in radians while glRotated takes degrees.
    glLoadIdentity();
    glRotated(m_rotation.angle * 180 / kPi, m_rotation.axis.x, m_rotation.axis.y, m_rotation.axis.z);
    const TPoint3d c = m_box.GetCenter();
    glTranslated(-c.x, -c.y, -c.z);
}

// ---- Drawing -----------------------------------------------------------------------------------

void CPaintBoxWnd::paintEvent(QPaintEvent* event)
{
    QOpenGLWidget::paintEvent(event);
    // When no context could be created, initializeGL is not called, so that failure is noticed
    // here.
    if ((!context() || !context()->isValid()) && !m_failed)
    {
        m_failed = true;
        AfxMessageBox(kMsgOpenGLFailed);
    }
}

void CPaintBoxWnd::paintGL()
{
    if (!m_drawable.HasContext())
        return;
    SetupProjection();
    Draw();
}

void CPaintBoxWnd::Draw()
{
    glMatrixMode(GL_MODELVIEW);
    ApplyModelView();
    // glLoadName is an error on an empty name stack, so one entry is pushed first. Outside
    // selection mode the name calls have no effect.
    glPushName(0);
    const uint32_t bg = GetAppFacade().GetColor(0);
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    glClearColor((bg & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f, ((bg >> 16) & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TBoxNode node;
    node.Init(m_box);
    // Faces, edges and highlight get depth ranges that step towards the viewer, so that coinciding
    // surfaces do not flicker. A depth of 0.5 ends up at 0.501 for faces, 0.5 for edges and 0.4985
    // for the highlight.
    glDepthRange(0.002, 1);
    glLoadName(kWholeBox);
    TBoxFaceMarker marker;
    // Picking leaves out m_painter. Without perFace no painter is used, the name stays kWholeBox
    // and a hit means the whole box.
    IBoxFacePainter* painter = m_picking ? (m_perFace ? static_cast<IBoxFacePainter*>(&marker) : nullptr) : m_painter;
    GLDrawBoxFacesPainted(node, kGLFaceBits, true, painter);
    glDepthRange(0.001, 0.999);
    // Set again because a painter may have changed the name; a hit on an edge counts as the whole
    // box.
    glLoadName(kWholeBox);
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glColor3ub(0, 0, 0);
    GLDrawBoxEdges(node, kGLEdgeBits, true);
    glPopAttrib();
    if (!m_picking && m_hovering)
    {
        glDepthRange(0, 0.997);
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(255, 255, 255, 128);
        // Face 2 gives the mask 4; a hovered face of -1 highlights the whole box.
        GLDrawBoxFacesPainted(node, m_hoveredFace >= 0 ? (1u << m_hoveredFace) : kGLFaceBits, true, nullptr);
        glPopAttrib();
    }
    // Left out of picking, where its new projection would discard the pick matrix and its shapes
    // could be hit.
    if (!m_picking)
    {
        glPushAttrib(GL_VIEWPORT_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glScaled(m_triadViewport.xScale, m_triadViewport.yScale, 1);
        glFrustum(-1, 1, -1, 1, 4, 8);
        glTranslated(0, 0, -6);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glViewport(m_triadViewport.x, m_triadViewport.y, m_triadViewport.width, m_triadViewport.height);
        glScissor(m_triadViewport.x, m_triadViewport.y, m_triadViewport.width, m_triadViewport.height);
        // glClear ignores the viewport, so the scissor confines the depth clear to the triad's
        // corner. The triad then draws over the box there without disturbing the rest.
        glEnable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glRotated(m_rotation.angle * 180 / kPi, m_rotation.axis.x, m_rotation.axis.y, m_rotation.axis.z);
        m_triad.Draw();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    glDepthRange(0, 1);
    glPopName();
    glFinish();
}

bool CPaintBoxWnd::PickAt(const QPoint& point, int& face)
{
    // Mouse handlers run outside paintGL, so the context must be made current here.
    if (!m_drawable.HasContext() || !m_drawable.MakeCurrent())
        return false;
    m_picking = true;
    SetupProjection();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The pick matrix has to come before the projection, hence the projection is saved, replaced
    // and multiplied back. Qt counts y downwards and GL upwards: with a height of 200, y 30
    // becomes 170.
    gluPickMatrix(point.x(), viewport[3] - point.y(), 3, 3, viewport);
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLuint> buffer(16, 0);
    glSelectBuffer(16, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    Draw();
    // A full buffer gives a negative count, so the loop is skipped and the pick is a miss.
    const int hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    m_picking = false;
    bool found = false;
    GLuint best = 0;
    size_t at = 0, bestAt = 0;
    for (int i = 0; i < hits && at + 3 <= buffer.size(); ++i)
    {
        const GLuint names = buffer[at];
        // Each record holds a name count, the nearest depth, the farthest depth and the names. The
        // smallest nearest depth wins, and on a tie the earlier record stays.
        if (names > 0 && (!found || buffer[at + 1] < best) && at + 3 + names <= buffer.size())
        {
            found = true;
            best = buffer[at + 1];
            bestAt = at;
        }
        at += 3 + names;
    }
    if (!found)
        return false;
    // The first name is the face, or -1 for the whole box; the stack below it is not named.
    const GLuint names = buffer[bestAt];
    // Takes the top of the name stack; with one name that is the word right after the three header
    // words.
    const GLuint name = buffer[bestAt + 3 + names - 1];
    face = name == kWholeBox ? -1 : static_cast<int>(name);
    return true;
}

// ---- Mouse and keys ----------------------------------------------------------------------------

void CPaintBoxWnd::UpdateCursor()
{
    const std::optional<QCursor> c = m_listener ? m_listener->GetPaintCursor(m_dragging) : std::nullopt;
    setCursor(c ? *c : QCursor(Qt::ArrowCursor));
}

void CPaintBoxWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_cursor = event->position().toPoint();
    DragStep(m_cursor);
    if (m_rotateMode)
        return;
    int face = -1;
    // The pick comes after DragStep, so it already sees the new rotation during a middle-button
    // turn. A repaint follows only when the hover state changed.
    const bool hit = PickAt(m_cursor, face);
    if (hit != m_hovering || (hit && face != m_hoveredFace))
    {
        m_hovering = hit;
        m_hoveredFace = hit ? face : -1;
        update();
    }
}

void CPaintBoxWnd::leaveEvent(QEvent*)
{
    if (!m_rotateMode && m_hovering)
    {
        m_hovering = false;
        m_hoveredFace = -1;
        update();
    }
}

void CPaintBoxWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    m_cursor = m_press = event->position().toPoint();
    m_buttonDown = true;
    m_dragging = false;
    m_middle = event->button() == Qt::MiddleButton;
    m_savedRotation = m_rotation;
    grabMouse();
    // Painting happens on the press, with the face found by the last move; -1 stands for the whole
    // box.
    if (!m_middle && m_hovering && m_listener)
        m_listener->OnPaintFace(m_hoveredFace);
    UpdateCursor();
}

void CPaintBoxWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    m_cursor = event->position().toPoint();
    DragStep(m_cursor);
    // DragStep may already have ended the press, in which case there is nothing left to release.
    if (m_buttonDown)
        EndPress();
}

void CPaintBoxWnd::EndPress()
{
    // Flags first: letting go of the mouse reports an ungrab, which must not cancel this press.
    m_dragging = false;
    m_buttonDown = false;
    releaseMouse();
    UpdateCursor();
}

void CPaintBoxWnd::DragStep(const QPoint& point)
{
    if (!m_dragging)
    {
        if (!m_buttonDown)
            return;
        const int dx = point.x() - m_press.x(), dy = point.y() - m_press.y();
        // Offsets of up to 2 pixels in both directions still count as a click; 3 in either starts
        // a drag.
        if (std::abs(dx) <= 2 && std::abs(dy) < 3)
            return;
        // A left press in paint mode does not turn the box, so moving away simply ends it.
        if (!m_rotateMode && !m_middle)
        {
            EndPress();
            return;
        }
        m_dragging = true;
        m_savedRotation = m_rotation;
    }
    UpdateCursor();
    const double dx = point.x() - m_press.x();
    const double dy = m_press.y() - point.y();
    // Back at the press point the saved rotation returns exactly, and the division by a zero
    // length is avoided.
    if (dx == 0 && dy == 0)
    {
        m_rotation = m_savedRotation;
    }
    else
    {
        const double length = std::sqrt(dx * dx + dy * dy);
        // The axis lies in the screen plane at right angles to the motion, and 300 pixels make
        // half a turn. Moving 100 pixels right gives -60 degrees about (0, -1, 0), which is 60
        // about the upward axis. Starting from the saved rotation each time keeps rounding from
        // adding up.
        m_rotation = m_savedRotation.Then(-length * kPi / 300, {dy / length, -dx / length, 0});
    }
    update();
}

void CPaintBoxWnd::CancelDrag()
{
    // The button state is remembered and the flags cleared before releaseMouse, whose ungrab event
    // would otherwise bring event back here.
    const bool held = m_buttonDown;
    m_rotation = m_savedRotation;
    m_dragging = false;
    m_buttonDown = false;
    if (held)
        releaseMouse();
    update();
}

void CPaintBoxWnd::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed only during a drag; otherwise it goes on to the base class.
    if (event->key() == Qt::Key_Escape && m_dragging && m_buttonDown)
    {
        CancelDrag();
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

bool CPaintBoxWnd::event(QEvent* event)
{
    // Losing the mouse while a button is down ends the drag as cancelled.
    if ((event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate) && m_buttonDown)
    {
        CancelDrag();
    }
    return QOpenGLWidget::event(event);
}
