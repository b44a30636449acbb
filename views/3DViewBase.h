// C3DViewBase: the OpenGL projection view (projection 6). It puts an OpenGL surface in place of
// the painted canvas, owns the rendering context's wrapper, the device and the viewports laid out
// in it, and the camera; it sets up the projection, prepares each frame, and runs the camera
// steps the mouse tools and keys call (trackball, roll, zoom by drag, wheel and keys, scroll-pan).
#pragma once

#include "views/Camera3D.h"
#include "views/GLDrawable.h"
#include "views/ProjView.h"

#include <memory>
#include <vector>

class QOpenGLWidget;

// A viewport of the view, in millimetres: kind 0 the whole device, 1 the rectangle (x0, y0, x1, y1),
// 2 a square of (w, h) at corner 1 bottom-left, 2 top-left, 3 bottom-right, 4 top-right.
struct TViewportSpec
{
    int kind;
    int corner;
    int x0;
    int y0;
    int w; // or x1
    int h; // or y1
};

class C3DViewBase : public CProjView
{
public:
    static constexpr uint32_t kMsgOpenGLFailed = 474;

    C3DViewBase(int viewportCount, const TViewportSpec* specs, bool standalone, CFernixDoc* doc,
                QWidget* parent = nullptr);
    ~C3DViewBase() override;

    C3DCamera& GetCamera() { return m_camera; }
    const C3DCamera& GetCamera() const { return m_camera; }
    TGLDrawable& GetDrawable() { return m_drawable; }
    const TGLDevice& GetDevice() const { return m_device; }
    QOpenGLWidget* GetGLWidget() const { return m_glWidget; }
    // The context exists and can draw.
    bool HasGLContext() const { return m_drawable.HasContext(); }
    // Creating the context failed (474 was shown once).
    bool HasGLFailed() const { return m_glFailed; }

    // ---- Camera accessors ----------------------------------------------------------------------
    double GetZoom() const { return m_camera.GetZoom(); }
    void SetZoom(double zoom) { m_camera.SetZoom(zoom); }
    const TPoint3d& GetTarget() const { return m_camera.GetTarget(); }
    double GetModelSize() const { return m_camera.GetModelSize(); }

    // ---- GL steps ------------------------------------------------------------------------------
    bool MakeCurrent();
    void InvalidateScene();
    void RefreshProjection();
    void InitGLState();
    // Start of a frame: name 0, clear to the background, light, camera.
    void PrepareScene();
    void ApplyRotation();
    void SetupProjection();
    // A corner viewport with its own projection (rotation kept, no zoom, pan or model scale).
    void SetupViewport(int index);
    void LayoutViewports(const TGLDevice& device);
    void LayoutViewportsAndProject(const TGLDevice& device);
    void RelayoutViewports();
    // x, y (GL, from the bottom), width, height; zeros for a bad index.
    QRect GetViewportRect(int index) const;
    const TGLViewport& GetViewport(int index) const { return m_viewports[static_cast<size_t>(index)]; }
    int GetViewportCount() const { return static_cast<int>(m_viewports.size()); }
    // The matrices the scene is drawn with now (the viewport 0 projection, the scene modelview).
    void GetSceneMatrices(double modelview[16], double projection[16]) const;
    // The client point where a model point appears (y down), and its depth 0..1.
    TPoint3d ProjectToClient(const TPoint3d& model) const;

    void ResetCamera();
    void SetStandardView();
    bool ZoomToWindow(const QRect& r, const QRect& q);
    bool BeginRotateDrag(uint32_t flags, const QPoint& point);
    bool RotateDragTo(uint32_t flags, const QPoint& point);
    bool CancelRotateDrag(bool finished);
    bool RotateByKey(int key, Qt::KeyboardModifiers modifiers);
    bool BeginZoomDrag(uint32_t flags, const QPoint& point);
    bool ZoomDragTo(uint32_t flags, const QPoint& point);
    bool CancelZoomDrag(bool finished);
    bool ZoomByKey(int key, Qt::KeyboardModifiers modifiers);

    // ---- CProjView -----------------------------------------------------------------------------
    void UpdateProjection(int axis, double position) override;
    bool OnWheel(uint32_t flags, int delta, const QPoint& screenPoint) override;

    // Whether this platform can give widgets an OpenGL surface (not Qt's offscreen platform).
    static bool IsOpenGLPlatform();
    void OnCanvasResized() override;
    void PaintCanvas(QPainter& painter, const QRect& updateRect) override;

    // The framebuffer as it paints now (for tests and pictures); null image without a context.
    QImage GrabFrame();

protected:
    // The context has been made (and is current) or is about to go (still current).
    virtual void OnContextCreated() {}
    virtual void OnContextDestroying() {}
    // Draws one frame into the current context.
    virtual void PaintGL() {}
    void OnGLInitialize();
    void OnGLResize(int w, int h);
    void OnGLDestroy();
    // The dotted outline of a rubber band over the whole canvas, in client pixels; the scene's
    // projection is set up again after it.
    void DrawBandOutline(const QRect& band);

private:
    friend class C3DCanvas;

    C3DCamera m_camera;
    std::vector<TGLViewport> m_viewports;
    std::vector<TViewportSpec> m_specs;
    TGLDevice m_device;
    TGLDrawable m_drawable;
    QOpenGLWidget* m_glWidget = nullptr;
    bool m_glFailed = false;
};
