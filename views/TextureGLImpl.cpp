#include "views/TextureGLImpl.h"

#include <QtGui/QImage>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>

#include <GL/gl.h>

#include <set>

namespace {

// The contexts textures were made in and that still exist: a context's textures die with it, so a
// late delete for a context that is gone has nothing left to do (and no context to make current).
std::set<const QOpenGLContext*>& LiveContexts()
{
    static std::set<const QOpenGLContext*> live;
    return live;
}

void Track(QOpenGLContext* context)
{
    if (LiveContexts().insert(context).second)
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context,
                         [context] { LiveContexts().erase(context); }, Qt::DirectConnection);
}

} // namespace

const void* CViewsTextureGL::GetCurrentContext()
{
    return QOpenGLContext::currentContext();
}

uint32_t CViewsTextureGL::CreateTexture(const QImage& picture)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || picture.isNull())
        return 0;
    Track(context);
    const QImage image = picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width(), image.height(), 0, GL_BGR, GL_UNSIGNED_BYTE, image.constBits());
    return name;
}

void CViewsTextureGL::BindTexture(uint32_t name)
{
    if (QOpenGLContext::currentContext())
        glBindTexture(GL_TEXTURE_2D, name);
}

void CViewsTextureGL::DeleteTexture(const void* context, uint32_t name)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    auto* target = const_cast<QOpenGLContext*>(static_cast<const QOpenGLContext*>(context));
    if (!target || name == 0 || !LiveContexts().count(target))
        return;
    if (target == current)
    {
        const GLuint n = name;
        glDeleteTextures(1, &n);
        return;
    }
    // Another context: current for the call on a surface of its own, then the caller's again.
    QSurface* previousSurface = current ? current->surface() : nullptr;
    QOffscreenSurface surface;
    surface.setFormat(target->format());
    surface.create();
    if (target->makeCurrent(&surface))
    {
        const GLuint n = name;
        glDeleteTextures(1, &n);
        target->doneCurrent();
    }
    if (current && previousSurface)
        current->makeCurrent(previousSurface);
}

void InstallViewsTextureGL()
{
    static CViewsTextureGL instance;
    TServiceSlot<ITextureGL>::Set(&instance);
}
