// Off-screen pictures of the 3-D view: prints, the project thumbnail and the solver picture.
// The scene is drawn into a framebuffer object of the view's context (or, for a view that never
// showed, of an off-screen context of its own), read back and drawn onto the target.
#include "views/3DView.h"

#include "views/Pcx.h"
#include "views/ViewUndoQueue.h"

#include <QtGui/QOpenGLContext>
#include <QtGui/QPainter>
#include <QtOpenGL/QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int64_t kMaxPictureBytes = 7680000;

} // namespace

int C3DView::ReductionFactor(int w, int h)
{
    const int64_t bytes = static_cast<int64_t>(w) * h * 3;
    int e = 1;
    while (bytes / (static_cast<int64_t>(e) * e) > kMaxPictureBytes)
        ++e;
    return e;
}

QImage C3DView::RenderImage(int w, int h, double mmX, double mmY)
{
    if (w <= 0 || h <= 0 || !IsOpenGLPlatform())
        return QImage();
    TGLDrawable own;
    const bool borrowed = HasGLContext();
    if (borrowed)
    {
        if (!MakeCurrent())
            return QImage();
    }
    else
    {
        // A panel never shown: a context of its own, with the resources made and released there.
        if (!own.CreateOffscreen() || !own.MakeCurrent())
            return QImage();
        InitGLState();
        CreateGLResources();
    }
    QImage image;
    {
        QOpenGLFramebufferObject fbo(w, h, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (fbo.isValid() && fbo.bind())
        {
            m_offscreen = true;
            TGLDevice device;
            device.FromBitmap(w, h);
            device.SetPixelSize(mmX, mmY);
            LayoutViewports(device);
            SetupProjection();
            DrawScene();
            glFinish();
            m_offscreen = false;
            image = fbo.toImage().convertToFormat(QImage::Format_RGB888); // rows from the top, as a QImage has them
            fbo.release();
        }
        if (!borrowed)
            ReleaseGLResources();
    }
    if (borrowed)
        RelayoutViewports();
    else
        LayoutViewports(GetDevice());
    return image;
}

void C3DView::RenderToDC(QPainter& dc, const QRect& target, double mmPerPixelX, double mmPerPixelY)
{
    const QRect device = dc.transform().mapRect(target);
    const int e = ReductionFactor(device.width(), device.height());
    const QImage image = RenderImage(device.width() / e, device.height() / e, e * mmPerPixelX, e * mmPerPixelY);
    dc.save();
    if (!image.isNull())
        dc.drawImage(target, image);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(Qt::black, 0));
    if (!m_savingPicture)
        dc.drawRect(target);
    dc.restore();
}

QImage C3DView::RenderPicture()
{
    m_savingPicture = true;
    QImage picture(250, 250, QImage::Format_RGB888);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setViewport(10, 10, 230, 230);
        const int extent = static_cast<int>(230 * 10 * 2.0 / 3.0);
        painter.setWindow(0, 0, extent, extent);
        RenderToDC(painter, QRect(0, 0, extent, extent), 2.0 / 3.0, 2.0 / 3.0);
    }
    m_savingPicture = false;
    return picture;
}

void C3DView::SavePicture(const QString& path)
{
    WritePcxFile(RenderPicture(), path);
}

void C3DView::SaveStandardViewPicture(const QString& path)
{
    CViewUndoState present;
    SaveViewState(&present);
    ResetCamera();
    SetStandardView();
    SavePicture(path);
    RestoreViewState(&present);
}

QImage C3DView::RenderStandardViewImage(int w, int h)
{
    CViewUndoState present;
    SaveViewState(&present);
    ResetCamera();
    SetStandardView();
    // A screen's pixel: 96 to the inch.
    const double mmPerPixel = 25.4 / 96.0;
    const QImage image = RenderImage(w, h, mmPerPixel, mmPerPixel);
    RestoreViewState(&present);
    return image;
}
