// The lowest layer of the OpenGL toolkit: a rendering context with its surface, a block of display
// lists, the pixel grid of a target and the viewports laid out in it (with the aspect scales that
// keep physical squares square), and the protocol by which holders of GL objects make them once a
// context exists and delete them before it goes. No GL header is needed to use these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QOpenGLContext;
class QOffscreenSurface;
class QSurface;
class QSurfaceFormat;

// Objects holding GL resources: created when a context has become current, released while it is
// still current.
class IGLResListener
{
public:
    virtual void CreateGLResources() = 0;
    virtual void ReleaseGLResources() = 0;

protected:
    virtual ~IGLResListener() = default;
};

// One rendering context and the surface it draws on. Either attached to a context owned elsewhere
// (a QOpenGLWidget's, made current through the widget so its framebuffer is bound) or owning an
// off-screen context of its own.
class TGLDrawable
{
public:
    TGLDrawable();
    ~TGLDrawable();
    TGLDrawable(const TGLDrawable&) = delete;
    TGLDrawable& operator=(const TGLDrawable&) = delete;

    // The format every view context asks for: compatibility profile (fixed function, display
    // lists, selection), RGBA 8, depth 24, stencil 8, double buffered.
    static QSurfaceFormat ViewFormat();
    // A context that can serve the views: it exists, is valid and is not a core profile.
    static bool IsUsable(const QOpenGLContext* context);

    // Uses a context made elsewhere; makeCurrent binds it (and whatever framebuffer goes with it).
    void Attach(QOpenGLContext* context, std::function<void()> makeCurrent);
    // A context of its own on an off-screen surface, sharing nothing; false (nothing held) when it
    // cannot be made or is not usable.
    bool CreateOffscreen();
    // Deletes an owned context (done current first is not needed) or forgets an attached one.
    void Release();
    // True without a context (nothing to do); else whether the context is now current.
    bool MakeCurrent();
    bool IsCurrent() const;
    bool HasContext() const { return m_context != nullptr; }
    QOpenGLContext* GetContext() const { return m_context; }
    double GetGamma() const { return m_gamma; }
    void SetGamma(double gamma) { m_gamma = gamma; }

private:
    QOpenGLContext* m_context = nullptr;
    std::unique_ptr<QOpenGLContext> m_ownedContext;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::function<void()> m_makeCurrent;
    double m_gamma = 1.4;
};

// A block of display-list names in the current context.
class TGLDisplayLists
{
public:
    // Frees the old block first; false (count 0) when GL gives none.
    bool Allocate(int32_t n);
    void Free();
    int32_t GetCount() const { return m_count; }
    uint32_t GetFirst() const { return m_first; }
    bool IsAllocated() const { return m_first != 0; }
    // Name of list i of the block.
    uint32_t operator[](int32_t i) const { return m_first + static_cast<uint32_t>(i); }
    // Forgets the block without GL calls (its context is gone).
    void Forget()
    {
        m_first = 0;
        m_count = 0;
    }

private:
    int32_t m_count = 0;
    uint32_t m_first = 0;
};

// The pixel grid of a drawing target.
struct TGLDevice
{
    int32_t width = 100;
    int32_t height = 100;
    double pixelWidth = 0.1;  // mm
    double pixelHeight = 0.1; // mm

    // Size in pixels and the pixel size of a screen of the given dots per inch.
    void FromWindow(int32_t w, int32_t h, double dpiX, double dpiY);
    // Size in pixels; pixel sizes kept.
    void FromBitmap(int32_t w, int32_t h);
    void SetPixelSize(double xmm, double ymm);
};

// A viewport in GL pixels (origin bottom-left) with the scales a projection applies so that a
// square of the model stays square on the device.
struct TGLViewport
{
    const TGLDevice* device = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 100;
    int32_t height = 100;
    double xScale = 1;
    double yScale = 1;

    void FitWhole();
    // The viewport covering x0..x1, y0..y1 millimetres of the device.
    void SetPhysical(double x0, double y0, double x1, double y1);
    void UpdateScales();
};

// glScaled(viewport scales), then glOrtho over the box (x0, x1, y0, y1, z0, z1).
void GLOrthoInViewport(const TGLViewport& viewport, const double box[6]);

// The fixed state every view context starts with: smooth shading, depth test, back faces culled,
// light 0 with colour material, modulated textures that repeat with nearest filters.
void GLInitViewState();
