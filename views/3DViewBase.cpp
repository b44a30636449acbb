/*
 * Connects a Qt OpenGL surface to the camera, so that Qt's context events and the user's input end
 * in matrices and repaints. C3DCanvas forwards initialise, resize, paint and destroy; resizing
 * lays out the viewports, whose millimetre rectangles become pixels and scales for the projection.
 * The projection matrix stays in the context between frames, while PrepareScene rebuilds the
 * modelview for each frame. A step that changes zoom or scroll must therefore end in
 * RefreshProjection, but for a rotation InvalidateScene is enough. Where the platform gives
 * widgets no OpenGL surface, m_glWidget stays null and the canvas is only filled with the
 * background.
 */
#include "views/3DViewBase.h"

#include "foundation/AppFacade.h"
#include "foundation/MouseKeyFlags.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// The OpenGL surface of a 3-D view: context events go to the view, input to the view's filter.
class C3DCanvas : public QOpenGLWidget
{
public:
    explicit C3DCanvas(C3DViewBase& view) : m_view(view)
    {
        // The format has to be set before Qt creates the context; a later call would have no
        // effect on it.
        setFormat(TGLDrawable::ViewFormat());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void initializeGL() override
    {
        // A direct connection runs the handler inside the signal, while the context still exists
        // and its resources can be freed.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { m_view.OnGLDestroy(); },
                Qt::DirectConnection);
        m_view.OnGLInitialize();
    }
    void resizeGL(int w, int h) override { m_view.OnGLResize(w, h); }
    void paintGL() override
    {
        if (m_view.HasGLContext())
            m_view.PaintGL();
    }
    void paintEvent(QPaintEvent* event) override
    {
        QOpenGLWidget::paintEvent(event);
        // A context that could not be made at all never reaches initializeGL.
        if (!context() || !context()->isValid())
            m_view.OnGLInitialize();
    }

private:
    C3DViewBase& m_view;
};

C3DViewBase::C3DViewBase(int viewportCount, const TViewportSpec* specs, bool standalone, CFernixDoc* doc, QWidget* parent)
    : CProjView(6, standalone, doc, parent)
{
    // m_specs and m_viewports run in parallel, one entry per viewport. Entry 0 carries the scene
    // and is read with front(), so viewportCount must be at least 1.
    m_specs.assign(specs, specs + viewportCount);
    m_viewports.resize(static_cast<size_t>(viewportCount));
    m_drawable.SetGamma(1.2);
    m_camera.Reset();
    m_camera.SetRotation(m_camera.GetDefaultRotation());
    if (IsOpenGLPlatform())
    {
        m_glWidget = new C3DCanvas(*this);
        ReplaceCanvas(m_glWidget);
    }
}

bool C3DViewBase::IsOpenGLPlatform()
{
    // Qt's offscreen platform has no OpenGL surface for widgets (creating one crashes there).
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

void C3DViewBase::PaintCanvas(QPainter& painter, const QRect& updateRect)
{
    // Only without an OpenGL surface: the view shows its background, blank.
    const uint32_t bg = GetAppFacade().GetColor(0);
    // The colour holds red in its lowest byte, then green, then blue: 0x804020 gives red 32, green
    // 64, blue 128.
    painter.fillRect(updateRect, QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
}

void C3DViewBase::OnCanvasResized()
{
    // With an OpenGL surface, resizeGL does this. Without one, the layout is still needed for the
    // matrices and for ProjectToClient.
    if (!m_glWidget)
        OnGLResize(GetCanvas()->width(), GetCanvas()->height());
}

C3DViewBase::~C3DViewBase()
{
    // The canvas (and its context) outlives this part of the view: it must not call back.
    if (m_glWidget && m_glWidget->context())
        QObject::disconnect(m_glWidget->context(), nullptr, m_glWidget, nullptr);
    // OnContextDestroying is not called on this path, because the derived part of the view is
    // already gone. A derived class has to free its own GL objects in its own destructor.
    m_drawable.Release();
}

void C3DViewBase::OnGLInitialize()
{
    QOpenGLContext* context = m_glWidget->context();
    if (!TGLDrawable::IsUsable(context))
    {
        m_drawable.Release();
        // The canvas calls in again on each paint while its context is invalid, so this flag keeps
        // the message box from coming back every time.
        if (!m_glFailed)
        {
            m_glFailed = true;
            AfxMessageBox(kMsgOpenGLFailed);
        }
        return;
    }
    // The widget's own makeCurrent is used because it also binds the framebuffer that the widget
    // draws into.
    m_drawable.Attach(context, [widget = m_glWidget] { widget->makeCurrent(); });
    InitGLState();
    OnContextCreated();
}

void C3DViewBase::OnGLDestroy()
{
    if (!m_drawable.HasContext())
        return;
    // The order matters: GL objects can be deleted only while their context is current, so the
    // derived view frees its own before the wrapper lets go of the context.
    m_drawable.MakeCurrent();
    OnContextDestroying();
    m_drawable.Release();
}

void C3DViewBase::OnGLResize(int w, int h)
{
    // An empty size is ignored and the last layout is kept.
    if (w <= 0 || h <= 0)
        return;
    const QRect client(0, 0, w, h);
    m_camera.ZoomToWindow(client, client);
    const double dpiX = GetCanvas()->logicalDpiX();
    const double dpiY = GetCanvas()->logicalDpiY();
    m_device.FromWindow(w, h, dpiX, dpiY);
    LayoutViewportsAndProject(m_device);
}

bool C3DViewBase::MakeCurrent()
{
    return m_drawable.MakeCurrent();
}

void C3DViewBase::InvalidateScene()
{
    MakeCurrent();
    GetCanvas()->update();
}

void C3DViewBase::RefreshProjection()
{
    if (MakeCurrent() && HasGLContext())
        SetupProjection();
    GetCanvas()->update();
}

void C3DViewBase::InitGLState()
{
    GLInitViewState();
}

void C3DViewBase::PrepareScene()
{
    glPushName(0);
    const uint32_t bg = GetAppFacade().GetColor(0);
    // Dithering is off for the clear only, so the background comes out as one flat colour.
    glDisable(GL_DITHER);
    glClearColor((bg & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f, ((bg >> 16) & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DITHER);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const TPoint3d& t = m_camera.GetTarget();
    // The light is placed while the modelview is the identity, so it stays fixed to the viewer
    // when the model turns. For a target of (2, -4, 3) its z is 1.5 * 4 = 6.
    const GLfloat light[] = {0, 0, static_cast<GLfloat>(1.5 * std::max({std::fabs(t.x), std::fabs(t.y), std::fabs(t.z)})), 1};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    ApplyRotation();
    // GL applies the last matrix first: the target moves to the origin, then the model turns about
    // it. GetSceneMatrices takes its modelview from the camera, so a change here must be matched
    // there or projected points drift from the picture.
    glTranslated(-t.x, -t.y, -t.z);
}

void C3DViewBase::ApplyRotation()
{
    const TRotation& r = m_camera.GetRotation();
    // The camera keeps the angle in radians and GL wants degrees.
    glRotated(r.angle * 180 / 3.14159265358979323846, r.axis.x, r.axis.y, r.axis.z);
}

void C3DViewBase::SetupProjection()
{
    const TGLViewport& vp = m_viewports.front();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    double projection[16];
    m_camera.BuildProjection(projection, vp.xScale, vp.yScale, GetScrollPosition(0), GetScrollPosition(1));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
}

void C3DViewBase::SetupViewport(int index)
{
    if (index < 0 || index >= GetViewportCount())
        return;
    const TGLViewport& vp = m_viewports[static_cast<size_t>(index)];
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport but obeys the scissor box, so only this corner loses its depth.
    // What is drawn next then covers the scene there.
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(vp.xScale, vp.yScale, 1);
    // The near and far planes lie at 4 and 8 and the origin is pushed to 6, midway between them.
    // The half-width seen at the origin is 6 / 4 = 1.5 units, before the viewport's scales.
    glFrustum(-1, 1, -1, 1, 4, 8);
    glTranslated(0, 0, -6);
    glMatrixMode(GL_MODELVIEW);
}

void C3DViewBase::LayoutViewports(const TGLDevice& device)
{
    // The far edges in millimetres run to the last pixel: 801 pixels of 0.25 mm give W = 200, so a
    // 20 mm square at corner 4 spans 180 to 200 in x.
    const double W = (device.width - 1) * device.pixelWidth;
    const double H = (device.height - 1) * device.pixelHeight;
    for (size_t i = 0; i < m_viewports.size(); ++i)
    {
        TGLViewport& vp = m_viewports[i];
        const TViewportSpec& s = m_specs[i];
        // Only the address is kept, so the device must live as long as the viewports refer to it.
        vp.device = &device;
        switch (s.kind)
        {
        case 0: vp.FitWhole(); break;
        case 1: vp.SetPhysical(s.x0, s.y0, s.w, s.h); break;
        case 2:
            switch (s.corner)
            {
            case 1: vp.SetPhysical(0, 0, s.w, s.h); break;
            case 2: vp.SetPhysical(0, H - s.h, s.w, H); break;
            case 3: vp.SetPhysical(W - s.w, 0, W, s.h); break;
            case 4: vp.SetPhysical(W - s.w, H - s.h, W, H); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

void C3DViewBase::LayoutViewportsAndProject(const TGLDevice& device)
{
    LayoutViewports(device);
    if (HasGLContext() && m_drawable.IsCurrent())
        SetupProjection();
}

void C3DViewBase::RelayoutViewports()
{
    MakeCurrent();
    LayoutViewportsAndProject(m_device);
}

QRect C3DViewBase::GetViewportRect(int index) const
{
    if (index < 0 || index >= GetViewportCount())
        return QRect(0, 0, 0, 0);
    const TGLViewport& vp = m_viewports[static_cast<size_t>(index)];
    return QRect(vp.x, vp.y, vp.width, vp.height);
}

void C3DViewBase::GetSceneMatrices(double modelview[16], double projection[16]) const
{
    const TGLViewport& vp = m_viewports.front();
    m_camera.BuildProjection(projection, vp.xScale, vp.yScale, GetScrollPosition(0), GetScrollPosition(1));
    m_camera.BuildModelView(modelview);
}

TPoint3d C3DViewBase::ProjectToClient(const TPoint3d& model) const
{
    double mv[16], pr[16];
    GetSceneMatrices(mv, pr);
    const TGLViewport& vp = m_viewports.front();
    const int viewport[4] = {vp.x, vp.y, vp.width, vp.height};
    const TPoint3d p = Mat4Project(model, mv, pr, viewport);
    // GL counts y from the bottom and the client from the top: in a canvas 600 high, 150 becomes
    // 450.
    return {p.x, GetCanvas()->height() - p.y, p.z};
}

void C3DViewBase::ResetCamera()
{
    ResetScrollState(false);
    m_camera.Reset();
}

void C3DViewBase::SetStandardView()
{
    double scroll[2];
    m_camera.SetStandardView(scroll);
    SetScrollPosition(scroll[0], scroll[1], true);
    RefreshProjection();
}

bool C3DViewBase::ZoomToWindow(const QRect& r, const QRect& q)
{
    return m_camera.ZoomToWindow(r, q);
}

bool C3DViewBase::BeginRotateDrag(uint32_t flags, const QPoint&)
{
    m_camera.BeginRotateDrag((flags & MK_CONTROL) && (flags & MK_LBUTTON));
    return true;
}

bool C3DViewBase::RotateDragTo(uint32_t flags, const QPoint& point)
{
    const QRect client = GetCanvas()->rect();
    if ((flags & MK_CONTROL) && (flags & MK_MBUTTON))
    {
        if (!client.contains(point))
            return false;
        // Moves below a step are gathered; each step moves the picture with the mouse, by the
        // pixels moved at the current zoom (a fixed scroll line would leap further the closer
        // the view is zoomed in).
        const int stepX = client.width() / 40;
        const int stepY = client.height() / 40;
        QPoint drag = GetDragPoint();
        const TGLViewport& vp = m_viewports.front();
        double dx = 0, dy = 0;
        if (std::abs(point.x() - drag.x()) > stepX)
        {
            dx = point.x() - drag.x();
            drag.setX(point.x());
        }
        if (std::abs(point.y() - drag.y()) > stepY)
        {
            dy = point.y() - drag.y();
            drag.setY(point.y());
        }
        if (dx != 0 || dy != 0)
        {
            const TPoint2d shift = m_camera.PanShift(dx, dy, vp.width, vp.height, vp.xScale, vp.yScale);
            SetScrollPosition(GetScrollPosition(0) + shift.x, GetScrollPosition(1) + shift.y, true);
            RefreshProjection();
        }
        SetDragPoint(drag);
        return true;
    }
    // A roll stops at the middle button and a trackball turn at Ctrl; the camera is then left as
    // it was.
    if (m_camera.IsRolling() ? (flags & MK_MBUTTON) != 0 : (flags & MK_CONTROL) != 0)
        return false;
    const bool moved = m_camera.RotateDragTo(point, GetPressPoint(), client);
    InvalidateScene();
    return moved;
}

bool C3DViewBase::CancelRotateDrag(bool finished)
{
    if (!m_camera.CancelRotateDrag(finished))
        return false;
    InvalidateScene();
    return true;
}

bool C3DViewBase::RotateByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_camera.RotateByKey(key, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier))
        return false;
    InvalidateScene();
    return true;
}

bool C3DViewBase::BeginZoomDrag(uint32_t, const QPoint& point)
{
    m_camera.BeginZoomDrag(point, GetCanvas()->rect());
    return true;
}

bool C3DViewBase::ZoomDragTo(uint32_t, const QPoint& point)
{
    m_camera.ZoomDragTo(point);
    RefreshProjection();
    return true;
}

bool C3DViewBase::CancelZoomDrag(bool finished)
{
    if (!m_camera.CancelZoomDrag(finished))
        return false;
    RefreshProjection();
    return true;
}

bool C3DViewBase::ZoomByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_camera.ZoomByKey(key, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier, GetCanvas()->rect()))
        return false;
    RefreshProjection();
    return true;
}

void C3DViewBase::UpdateProjection(int, double)
{
    RefreshProjection();
}

bool C3DViewBase::OnWheel(uint32_t, int delta, const QPoint& screenPoint)
{
    const QPoint point = GetCanvas()->mapFromGlobal(screenPoint);
    const QRect client = GetCanvas()->rect();
    if (!client.contains(point))
        return false;
    // The wheel counts as handled even when the zoom did not change; only the repaint is saved.
    if (m_camera.Wheel(delta, point, client))
        RefreshProjection();
    return true;
}

QImage C3DViewBase::GrabFrame()
{
    if (!HasGLContext() || !m_glWidget)
        return QImage();
    return m_glWidget->grabFramebuffer();
}

void C3DViewBase::DrawBandOutline(const QRect& band)
{
    const int w = GetCanvas()->width(), h = GetCanvas()->height();
    // The attribute stack does not cover matrices, so both are pushed separately below.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top and bottom are swapped so that y runs down and client pixels can be used unchanged.
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_LINE_STIPPLE);
    // Each pattern bit covers two pixels, giving two drawn and two skipped in turn.
    glLineStipple(2, 0xAAAA);
    glColor3ub(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    glVertex2i(band.left(), band.top());
    glVertex2i(band.left() + band.width(), band.top());
    glVertex2i(band.left() + band.width(), band.top() + band.height());
    glVertex2i(band.left(), band.top() + band.height());
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    SetupProjection();
}
