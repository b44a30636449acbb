// C3DViewStl, the import window's 3-D preview of its solids: drawn as wireframes or lit solids in
// their colours, turned and zoomed like the model's 3-D view, and picked by OpenGL selection to
// select the solids' tree items (a click, Ctrl for more, a rubber band; Ctrl + double click hides).
#pragma once

#include "views/3DViewBase.h"
#include "views/GLGadgets.h"

#include <cstdint>
#include <map>
#include <vector>

class CStlImportWnd;
class CStlObject;

class C3DViewStl : public C3DViewBase
{
public:
    enum ETool : int { kToolSelect = 0, kToolZoom = 1, kToolRotate = 2 };
    enum EDisplay : int { kWireframe = 0, kSolid = 1 };
    // The selection buffers start with this many entries and double on overflow up to the limit.
    static constexpr int kInitialSelectBuffer = 1024;
    static constexpr int kMaxSelectBuffer = 32768;
    // A rectangle pick is split into regions no larger than this (pixels).
    static constexpr int kPickRegion = 40;

    C3DViewStl(CStlImportWnd& window, QWidget* parent = nullptr);
    ~C3DViewStl() override;

    int GetTool() const { return m_tool; }
    void SetTool(int tool);
    int GetDisplayMode() const { return m_display; }
    void SetDisplayMode(int mode);
    // The application's line, selection and default object colours.
    void LoadColors();
    // Looks at the box (the assembly's) from the default direction.
    void LookAt(const TBox3d& box);
    void Redraw();
    // The solids changed: their display lists are made again at the next paint.
    void InvalidateObjects();

    // The solid nearest the viewer at the client point (the assembly for its box), or null.
    CStlObject* PickAt(const QPoint& point);
    // Every solid inside the client rectangle, once each.
    void PickInRect(const QRect& rect, std::vector<CStlObject*>& objects);
    static int GetPointBufferSize();
    static int GetRectBufferSize();

    uint32_t GetLineColor() const { return m_lineColor; }
    uint32_t GetSelectionColor() const { return m_selectionColor; }

    // ---- CProjView ---------------------------------------------------------------------------
    std::optional<QCursor> GetToolCursor(const QPoint& point) override;
    void OnToolButtonDown(const QPoint& point) override;
    void OnToolDoubleClick(const QPoint& point) override;
    bool BeginDrag(uint32_t flags, const QPoint& pressPoint) override;
    void DragTo(uint32_t flags, const QPoint& point) override;
    void EndDrag(bool finished) override;
    void OnRubberBand() override;
    bool OnViewKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) override;
    void OnViewKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) override;
    void AutoScroll(uint32_t) override {}
    void SavePicture(const QString&) override {}
    void SaveViewState(CViewUndoState*) override {}
    void RestoreViewState(const CViewUndoState*) override {}

protected:
    void OnContextCreated() override;
    void OnContextDestroying() override;
    void PaintGL() override;

private:
    void DrawObjects();
    void DrawRubberBand();
    void DrawTriad();
    // Picks in a region centred at (cx, cy) of w x h pixels; the hit objects' names, nearest
    // first when nearestOnly.
    void SelectRegion(double cx, double cy, int w, int h, int& bufferSize, std::vector<uint32_t>& names,
                      bool nearestOnly);
    uint32_t ListsOf(const CStlObject& object);
    void FreeLists();
    int DragTool(uint32_t flags) const;

    CStlImportWnd& m_window;
    int m_tool = kToolSelect;
    int m_savedTool = -1;
    int m_dragTool = -1;
    int m_display = kSolid;
    bool m_picking = false;
    uint32_t m_lineColor = 0;
    uint32_t m_selectionColor = 0;
    uint32_t m_objectColor = 0;
    TGLAxesTriadSW m_triad;
    // Two lists per solid (its facets with normals, then their outlines), made at first draw.
    std::map<const CStlObject*, uint32_t> m_lists;
};
