/*
 * Holds a rendering context, borrowed or owned, manages blocks of display lists and works out how
 * viewports sit on a device's pixel grid. A drawable is empty, attached or off-screen, and both
 * Attach and CreateOffscreen go through Release, so the two kinds never mix. Viewports read pixel
 * sizes through a device pointer and store the resulting scales, so a changed device needs
 * UpdateScales before GLOrthoInViewport is used again.
 */
#include "views/GLDrawable.h"

#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QSurfaceFormat>

#include <GL/gl.h>

#include <cmath>

TGLDrawable::TGLDrawable() = default;

TGLDrawable::~TGLDrawable()
{
    Release();
}

QSurfaceFormat TGLDrawable::ViewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

bool TGLDrawable::IsUsable(const QOpenGLContext* context)
{
    // OpenGL ES is refused as well as core profiles, since neither offers display lists or the
    // fixed-function calls.
    return context && context->isValid() && !context->isOpenGLES() &&
           context->format().profile() != QSurfaceFormat::CoreProfile;
}

void TGLDrawable::Attach(QOpenGLContext* context, std::function<void()> makeCurrent)
{
    // Release deletes an owned context, so the context passed in must not be the one this drawable
    // owns.
    Release();
    m_context = context;
    m_makeCurrent = std::move(makeCurrent);
}

bool TGLDrawable::CreateOffscreen()
{
    Release();
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(ViewFormat());
    surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(ViewFormat());
    if (!surface->isValid() || !context->create() || !IsUsable(context.get()))
        return false;
    // Members are filled only after all checks pass; on failure the locals clean up and the
    // drawable stays empty.
    m_surface = std::move(surface);
    m_ownedContext = std::move(context);
    m_context = m_ownedContext.get();
    return true;
}

void TGLDrawable::Release()
{
    if (m_ownedContext)
    {
        if (QOpenGLContext::currentContext() == m_ownedContext.get())
            m_ownedContext->doneCurrent();
        // The context goes before the surface it was made current on. GL objects must be released
        // by their holders before this point.
        m_ownedContext.reset();
    }
    m_surface.reset();
    m_context = nullptr;
    m_makeCurrent = nullptr;
}

bool TGLDrawable::MakeCurrent()
{
    if (!m_context)
        return true;
    // The callback runs even if the context is already current, because another framebuffer may be
    // bound in it.
    if (m_makeCurrent)
    {
        m_makeCurrent();
        return IsCurrent();
    }
    if (IsCurrent())
        return true;
    return m_context->makeCurrent(m_surface.get());
}

bool TGLDrawable::IsCurrent() const
{
    return m_context && QOpenGLContext::currentContext() == m_context;
}

// ---- Display lists ------------------------------------------------------------------------------

bool TGLDisplayLists::Allocate(int32_t n)
{
    Free();
    // A count of 0 or less skips GL and gives 0, the same value glGenLists returns on failure.
    const GLuint first = n > 0 ? glGenLists(n) : 0;
    if (first == 0)
        return false;
    m_first = first;
    m_count = n;
    return true;
}

void TGLDisplayLists::Free()
{
    // The test accepts any current context, so the caller must have made current the one that
    // holds these names.
    if (m_first != 0 && QOpenGLContext::currentContext())
        glDeleteLists(m_first, m_count);
    m_first = 0;
    m_count = 0;
}

// ---- Device and viewports -----------------------------------------------------------------------

void TGLDevice::FromWindow(int32_t w, int32_t h, double dpiX, double dpiY)
{
    width = w;
    height = h;
    // An inch is 25.4 mm, so 96 dpi gives about 0.265 mm per pixel. A dpi of 0 or less keeps the
    // previous size.
    if (dpiX > 0)
        pixelWidth = 25.4 / dpiX;
    if (dpiY > 0)
        pixelHeight = 25.4 / dpiY;
}

void TGLDevice::FromBitmap(int32_t w, int32_t h)
{
    width = w;
    height = h;
}

void TGLDevice::SetPixelSize(double xmm, double ymm)
{
    pixelWidth = xmm;
    pixelHeight = ymm;
}

void TGLViewport::UpdateScales()
{
    const double pw = device ? device->pixelWidth : 0.1;
    const double ph = device ? device->pixelHeight : 0.1;
    const double w = width * pw;
    const double h = height * ph;
    // The longer side is shrunk. For 200 x 100 pixels of 0.1 mm, w is 20 and h is 10, so xScale is
    // 0.5 and yScale 1.
    if (h > w)
    {
        xScale = 1;
        yScale = h > 0 ? w / h : 1;
    }
    else
    {
        yScale = 1;
        xScale = w > 0 ? h / w : 1;
    }
}

void TGLViewport::FitWhole()
{
    x = 0;
    y = 0;
    width = device ? device->width : 100;
    height = device ? device->height : 100;
    UpdateScales();
}

void TGLViewport::SetPhysical(double x0, double y0, double x1, double y1)
{
    const double pw = device ? device->pixelWidth : 0.1;
    const double ph = device ? device->pixelHeight : 0.1;
    const auto cell = [](double mm, double pixel) { return static_cast<int32_t>(std::trunc(mm / pixel)); };
    x = cell(x0, pw);
    // Both end pixels are included: 0 to 10 mm at 0.25 mm per pixel covers cells 0 to 40, a width
    // of 41.
    width = cell(x1, pw) - cell(x0, pw) + 1;
    y = cell(y0, ph);
    height = cell(y1, ph) - cell(y0, ph) + 1;
    UpdateScales();
}

void GLOrthoInViewport(const TGLViewport& viewport, const double box[6])
{
    // Multiplies the current matrix without loading identity. Coming first, the scale acts on the
    // result of glOrtho.
    glScaled(viewport.xScale, viewport.yScale, 1);
    glOrtho(box[0], box[1], box[2], box[3], box[4], box[5]);
}

void GLInitViewState()
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1};
    const GLfloat specular[] = {0.3f, 0.3f, 0.3f, 1};
    const GLfloat materialSpecular[] = {0.7f, 0.7f, 0.7f, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 2);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // Rows read back from GL are packed without padding to 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Texture parameters belong to the texture bound at this moment, not to ones bound later.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}
