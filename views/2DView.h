// C2DView: the plan view of one of the six axis projections. It owns the view frame (model to
// view coordinates), the world context, the draw list, the grid-line drawing, the selection frame
// and two rulers; paints into an image in one step, follows the document's updates, zooms with
// the wheel about the cursor, keeps zoom and centre in the view history and writes the cursor's
// object, coordinates or grid cell into the status line. Its mouse tools follow the view state.
#pragma once

#include "views/DrawList.h"
#include "views/ProjView.h"
#include "views/WorldDC.h"

#include "foundation/SelectionFrame.h"
#include "model/tree/NodeFrame.h"

#include <memory>

class C2DGridDraw;
class CDocManipulator;
class CRulerWnd;

class C2DView : public CProjView, public I2DDrawListOwner
{
public:
    enum ETool : int { kToolSelect = 0, kToolGrid, kToolZoom, kToolPan };
    static constexpr int kMinDrawingSize = 100;
    static constexpr double kResetZoom = 1.1;
    // The system's sizing cursors among the tools' cursor ids.
    static constexpr int kCursorSizeWE = 32644;
    static constexpr int kCursorSizeNS = 32645;

    C2DView(int32_t projection, bool standalone, CFernixDoc* doc, QWidget* parent = nullptr);
    ~C2DView() override;

    // The view frame of a projection 0-5 (quarter turns of the identity).
    static NodeFrame MakeViewFrame(int32_t projection);

    const QRect& GetDrawingArea() const { return m_drawingArea; }
    C2DWorldDC& GetWorldDC() { return m_worldDC; }
    C2DDrawList& GetDrawList() { return *m_drawList; }
    C2DGridDraw& GetGridDraw() { return *m_gridDraw; }
    CSelectionFrame& GetSelectionFrame() { return m_selectionFrame; }
    CRulerWnd* GetRuler(int orientation) const { return orientation == 1 ? m_hRuler : m_vRuler; }
    int GetTool() const { return m_tool; }
    // The document's manipulator a drag of this view runs (moving, resizing, a grid line); null
    // when none.
    CDocManipulator* GetManipulator() const { return m_manipulator; }
    // The selection frame resizes a zone's object grid instead of its group (package mode).
    bool IsSelectionFrameInGridMode() const { return m_selectionFrameGridMode; }
    void SelectTool();
    // The view coordinates (x, y) of a client point, and the model point there (depth 0).
    TPoint2d ClientToWorld(QPoint point) const;
    TPoint3d ClientToModel(QPoint point) const;
    // Renders the whole view into a painter over a device rectangle (the paint, pictures, tests).
    void Render(C2DWorldDC& dc);
    // The picture of the canvas as it paints now.
    QImage RenderImage();
    // Tile label of a world point on the raised floor: "A1", "AA3"...
    static QString TileLabel(double wx, double wy, double tile);
    void UpdateRulerRanges();
    void UpdateExtent();
    void UpdateSelectionFrame();
    void LayoutView();

    // ---- CProjView ----------------------------------------------------------------------------------
    // The design shortcuts, or in grid mode the grid shortcuts.
    QMenu* GetContextMenu(const QPoint& point) override;
    std::optional<QCursor> GetToolCursor(const QPoint& point) override;
    // The tool's cursor by resource id (117 grid, 118 object, 125 zoom, 141/142 pan, 329 measure
    // ...; 1000 + a frame handle; 0 the arrow).
    int GetToolCursorId(const QPoint& point);
    QString GetCursorInfoText(const QPoint& point) override;
    void UpdateProjection(int axis, double position) override;
    void OnToolButtonDown(const QPoint& point) override;
    void OnToolDoubleClick(const QPoint& point) override;
    bool BeginDrag(uint32_t flags, const QPoint& pressPoint) override;
    void DragTo(uint32_t flags, const QPoint& point) override;
    void EndDrag(bool finished) override;
    void AutoScroll(uint32_t bits) override;
    bool OnWheel(uint32_t flags, int delta, const QPoint& screenPoint) override;
    void TrackCursor(const QPoint& clientPoint) override;
    void RenderToDC(QPainter& dc, const QRect& target, double mmPerPixelX, double mmPerPixelY) override;
    void RestoreViewState(const CViewUndoState* state) override;
    void SaveViewState(CViewUndoState* state) override;
    void OnRubberBand() override;
    void AlignObjects(int32_t kind, CNodeObj* reference, const TGrowArray<CNodeObj*>& selection) override;
    void PaintCanvas(QPainter& painter, const QRect& updateRect) override;
    bool OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) override;
    void OnViewKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) override;
    void OnViewMouseMove(uint32_t flags, const QPoint& point) override;
    void OnCanvasResized() override;
    void OnAppIdle() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // IDocActiveView: the model axis along each screen axis and its sign.
    bool IsPlanView() const override { return true; }
    int32_t GetModelAxis(int32_t screenAxis) const override;
    int32_t GetScreenSign(int32_t screenAxis) const override;

    // I2DDrawListOwner.
    CFernixDoc* GetDrawDocument() const override { return GetDocument(); }
    const NodeFrame& GetViewFrame() const override { return m_viewFrame; }
    void InvalidateView() override;

private:
    void DrawOverlays(C2DWorldDC& dc);
    void DrawSelectionFrame(QPainter& painter, bool withHandles);
    void SetZoomAbout(double zoom, QPoint cursor, const TPoint2d& world);
    // The plan tools' drags through the document's manipulators (PlanTools.cpp).
    bool BeginSelectDrag(const QPoint& pressPoint);
    bool BeginGridLineDrag();
    double ManipulationViewSize() const;
    void EndManipulation(bool finished);
    // H and V held during a drag restrict it to one screen axis, with its cursor.
    void OnAxisKey(int key, bool down, bool autoRepeat);
    bool InsideDrawingArea(QPoint point) const;

    NodeFrame m_viewFrame;
    C2DWorldDC m_worldDC;
    std::unique_ptr<C2DDrawList> m_drawList;
    std::unique_ptr<C2DGridDraw> m_gridDraw;
    CSelectionFrame m_selectionFrame;
    bool m_selectionFrameShown = false;
    QRect m_drawingArea;
    CRulerWnd* m_hRuler = nullptr;
    CRulerWnd* m_vRuler = nullptr;
    TPoint2d m_pressWorld;
    TPoint3d m_pressModel;
    double m_zoomAtPress = 1;
    int m_tool = kToolSelect;
    bool m_depthSort = true;
    bool m_selectionFrameGridMode = false;
    CDocManipulator* m_manipulator = nullptr; // the document's, while a drag of this view runs
    bool m_keyH = false;
    bool m_keyV = false;
    std::optional<Qt::CursorShape> m_savedCursor;
};
