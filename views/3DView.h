// C3DView: the perspective panel. It draws the document's model through its 3-D draw list, the
// sun marker, the reference-point axes, the measurement line and the two corner gadgets (axes
// triad, gravity arrow); follows the document's updates; keeps its camera in the view history;
// renders off-screen for prints, thumbnails and the solver picture; picks objects and faces by
// GL selection; and hands input to the mouse tool of the document's mouse mode.
#pragma once

#include "views/3DDrawList.h"
#include "views/3DViewBase.h"
#include "views/GLGadgets.h"
#include "views/PickNames.h"

#include <memory>

class CCompObj;
class CDocManipulator;
class CNodeObj;
class CSolvElem3DDrawContainer;
class CViewUndoQueue;
class IRecentPaintings;

// The object (and face or measure index) a pick found.
struct T3DPick
{
    CNodeObj* node = nullptr;
    int index = -1;
    bool sun = false;
};

class C3DView : public C3DViewBase, public IGLResListener, public I3DDrawListOwner
{
public:
    static constexpr int kMinSelectBuffer = 64;
    static constexpr int kMinBandBuffer = 1024;
    static constexpr int kBandTile = 40;
    static constexpr uint32_t kHintUpdateMask = 0xFE60;

    C3DView(bool standalone, CFernixDoc* doc, QWidget* parent = nullptr);
    ~C3DView() override;

    C3DDrawList& GetDrawList() { return *m_drawList; }
    TGLAxesTriadSW& GetTriad() { return m_triad; }
    TGLDirVector& GetGravityArrow() { return m_gravity; }
    // The element drawing shown in grid mode (not owned; null draws none).
    void SetSolverElements(CSolvElem3DDrawContainer* elements) { m_elements = elements; }
    // The recent paintings the paint and pick tools use (not owned); by default the application's.
    void SetMruPainting(IRecentPaintings* mru) { m_mru = mru; }
    IRecentPaintings* GetMruPainting() const;

    // ---- Drawing -------------------------------------------------------------------------------
    void DrawScene();
    bool IsPicking() const { return m_picking; }
    bool IsRenderingOffscreen() const { return m_offscreen; }
    bool IsSavingPicture() const { return m_savingPicture; }
    // An off-screen picture of w x h pixels with the given pixel size (mm), drawn in the view's
    // context, or in one of its own when the view has none yet.
    QImage RenderImage(int w, int h, double mmX, double mmY);
    // The 250 x 250 picture of thumbnails and the solver task: white margins, no frame, no gadgets.
    QImage RenderPicture();
    // The reduction e that keeps a w x h 24-bit picture within 7,680,000 bytes.
    static int ReductionFactor(int w, int h);

    // ---- Picking -------------------------------------------------------------------------------
    T3DPick PickAt(int x, int y);
    void PickInRect(const QRect& rect, TGrowArray<CNodeObj*>& nodes);
    void UpdateHover();
    // The hover at a client point, or with none as when the cursor left the view.
    void UpdateHoverAt(std::optional<QPoint> cursor);
    void SetPickFaces(bool on) { m_pickFaces = on; }
    // Mouse moves only note their point; the hover pick runs once the event loop has delivered
    // the moves waiting, at the latest point. Flushing runs a waiting pick now.
    bool IsHoverPending() const { return m_pendingHover.has_value(); }
    void FlushHover();
    // How many picks the hover tracking has made.
    int GetHoverPickCount() const { return m_hoverPicks; }
    static int GetSelectBufferSize();
    static int GetBandBufferSize();
    CCompObj* GetPaintTarget() const { return m_paintTarget; }
    int GetPaintFace() const { return m_paintFace; }
    CNodeObj* GetHoverNode() const { return m_hoverNode; }
    CNodeObj* GetMeasureHover() const { return m_measureHover; }

    // ---- Tools ---------------------------------------------------------------------------------
    void SelectTool();
    // The cursor of the active tool: 0 (the arrow), or the id of one of the tools' own cursors.
    int GetToolCursorId() const;
    int GetToolMode() const { return m_toolMode; }
    void PaintAt(const QPoint& point);
    void RotateTextureAt(const QPoint& point);
    void PickLookAt(const QPoint& point);
    void SelectAt(const QPoint& point, bool shift);

    // ---- CProjView -----------------------------------------------------------------------------
    QMenu* GetContextMenu(const QPoint& point) override;
    std::optional<QCursor> GetToolCursor(const QPoint& point) override;
    QString GetCursorInfoText(const QPoint& point) override;
    void OnToolButtonDown(const QPoint& point) override;
    void OnToolDoubleClick(const QPoint& point) override;
    bool BeginDrag(uint32_t flags, const QPoint& pressPoint) override;
    void DragTo(uint32_t flags, const QPoint& point) override;
    void EndDrag(bool finished) override;
    bool OnWheel(uint32_t flags, int delta, const QPoint& screenPoint) override;
    void TrackCursor(const QPoint& clientPoint) override;
    void RenderToDC(QPainter& dc, const QRect& target, double mmPerPixelX, double mmPerPixelY) override;
    void SavePicture(const QString& path) override;
    // The picture of the solver task and the project's thumbnail: taken in the standard view,
    // after which the camera is the user's again, exactly as it was.
    void SaveStandardViewPicture(const QString& path);
    // The standard view (camera reset) drawn off-screen at w x h; the camera is given back. Null
    // without an OpenGL platform.
    QImage RenderStandardViewImage(int w, int h);
    void RestoreViewState(const CViewUndoState* state) override;
    void SaveViewState(CViewUndoState* state) override;
    void OnRubberBand() override;
    bool OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) override;
    void OnViewMouseMove(uint32_t flags, const QPoint& point) override;
    void OnViewMouseLeave() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // ---- IGLResListener ------------------------------------------------------------------------
    void CreateGLResources() override;
    void ReleaseGLResources() override;

    // ---- I3DDrawListOwner ----------------------------------------------------------------------
    CFernixDoc* GetDrawDocument() const override { return GetDocument(); }
    CPickNames& GetPickNames() override { return m_names; }
    double GetDrawZoom() const override { return GetZoom(); }
    int GetDrawViewportHeight() const override;
    CNodeObj* GetHotObject() const override { return m_hoverNode; }

protected:
    void OnContextCreated() override;
    void OnContextDestroying() override;
    void PaintGL() override;

private:
    CViewUndoQueue& History() { return GetViewUndoQueue(); }
    // One pick's frame: the projection set up, the picking flag and the draw list's pick (for
    // names only when the depths do not matter).
    void BeginPicking(bool namesOnly);
    void EndPicking();
    // A GL_SELECT pass over a region; false when the buffer overflowed past its limit.
    bool SelectRegion(double cx, double cy, double w, double h, int& bufferSize, std::vector<uint32_t>& hits,
                      int& hitCount);
    void DrawSunMarker();
    void DrawReferenceAxes();
    void DrawMeasureLine();
    void DrawGadgets();
    void DrawRubberBand();
    void RefreshGadgetFonts();
    bool InSelectMode() const;
    static IRecentPaintings* DefaultMruPainting();
    void ClearHovers();

    std::unique_ptr<C3DDrawList> m_drawList;
    TGLAxesTriadSW m_triad;
    TGLDirVector m_gravity;
    CPickNames m_names;
    CSolvElem3DDrawContainer* m_elements = nullptr;
    IRecentPaintings* m_mru = nullptr;
    bool m_picking = false;
    bool m_pickFaces = false;
    bool m_offscreen = false;
    bool m_savingPicture = false;
    CCompObj* m_paintTarget = nullptr;
    int m_paintFace = -1;
    CNodeObj* m_measureHover = nullptr;
    int m_measureHoverIndex = -1;
    CNodeObj* m_hoverNode = nullptr;
    CNodeObj* m_dragNode = nullptr;
    TPoint3d m_dragStart;
    double m_dragModelview[16] = {};
    double m_dragProjection[16] = {};
    int m_dragViewport[4] = {};
    int m_dragClientHeight = 0;
    CDocManipulator* m_manipulator = nullptr;
    int m_toolMode = 0;
    std::optional<QPoint> m_pendingHover;
    QTimer m_hoverTimer;
    int m_hoverPicks = 0;
};
