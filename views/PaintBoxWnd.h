// CPaintBoxWnd: the small OpenGL window of the visual-properties dialog. It shows one component
// as a box painted by the dialog's face painter, turns it with the mouse, lightens the face (or
// the whole box) under the cursor and reports a click on it to the dialog's listener.
#pragma once

#include "foundation/BoxGeometry.h"
#include "views/Camera3D.h"
#include "views/GLDrawable.h"
#include "views/GLGadgets.h"

#include <QtCore/QPoint>
#include <QtGui/QCursor>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <optional>

class IBoxFacePainter;
struct NodeFrame;

class IPaintBoxListener
{
public:
    // The user clicked a face (0-5) or the whole box (-1) to paint it.
    virtual void OnPaintFace(int face) = 0;
    // The cursor of the dialog's tool (dragging: the held one of the rotate tool); none: the arrow.
    virtual std::optional<QCursor> GetPaintCursor(bool dragging) = 0;

protected:
    virtual ~IPaintBoxListener() = default;
};

class CPaintBoxWnd : public QOpenGLWidget
{
public:
    static constexpr uint32_t kMsgOpenGLFailed = 474;

    explicit CPaintBoxWnd(QWidget* parent = nullptr);
    ~CPaintBoxWnd() override;

    void SetObject(const NodeFrame& frame, const TBox3d& box, IBoxFacePainter* painter, IPaintBoxListener* listener);
    void SetPaintMode(bool rotateMode, bool perFace);

    const TRotation& GetRotation() const { return m_rotation; }
    bool IsHovering() const { return m_hovering; }
    int GetHoveredFace() const { return m_hoveredFace; }
    bool IsDragging() const { return m_dragging; }
    bool HasGLContext() const { return m_drawable.HasContext(); }
    // The face under a client point: false when nothing is there; face -1 for the whole box.
    bool PickAt(const QPoint& point, int& face);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Draw();
    void SetupProjection();
    void ApplyModelView();
    void DragStep(const QPoint& point);
    void EndPress();
    void CancelDrag();
    void UpdateCursor();
    void OnContextGone();

    TRotation m_rotation;
    TRotation m_savedRotation;
    bool m_rotateMode = false;
    bool m_perFace = false;
    bool m_hovering = false;
    int m_hoveredFace = -1;
    TGLDrawable m_drawable;
    TGLDevice m_device;
    TGLViewport m_scene;
    TGLViewport m_triadViewport;
    TGLAxesTriadSW m_triad;
    bool m_picking = false;
    bool m_failed = false;
    TBox3d m_box;
    double m_matrix[16] = {};
    IBoxFacePainter* m_painter = nullptr;
    IPaintBoxListener* m_listener = nullptr;
    QPoint m_cursor;
    bool m_buttonDown = false;
    bool m_dragging = false;
    bool m_middle = false;
    QPoint m_press;
};
