// C2DGridDraw: grid mode's lines in a plan view. It draws the main grid's lines and the lines of
// its enclosing and selected zones over the faded model, marks the selected line, and finds the
// line, the cells and the grid zone under the cursor for the grid tool.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "grid/GridUi.h"

#include <QtCore/QPoint>

#include <vector>

class C2DView;
class C2DWorldDC;
class CGridNodesArray;
class CSolverGrid;

struct TGridHit
{
    TGridLineRef line;       // the line under the cursor (model axis), or none
    int32_t cellH = -1;      // the cell along the model axis shown horizontally
    int32_t cellV = -1;      // and vertically
};

class C2DGridDraw
{
public:
    explicit C2DGridDraw(C2DView& view);

    // The axes, the selected line and the coordinates of a grid (null: the main grid).
    void Prepare(const CSolverGrid* grid);
    void CollectZones();
    void Draw(C2DWorldDC& dc, int pass, bool hideSelectionMark);
    bool HitTest(const C2DWorldDC& dc, QPoint point, TGridHit& hit, bool withLine = true);
    // Mode 0: a zone of the list outside the main grid; mode 1: a child of the main grid.
    bool HitTestZone(const C2DWorldDC& dc, QPoint point, const CSolverGrid*& grid, int mode);

    int32_t GetHorizontalAxis() const { return m_axes[0]; }
    int32_t GetVerticalAxis() const { return m_axes[1]; }
    int32_t GetDepthAxis() const { return m_axes[2]; }
    const TBox3d& GetGridBox() const { return m_gridBox; }
    const TBox3d& GetMarkBox() const { return m_markBox; }
    int32_t GetSelectedViewAxis() const { return m_selectedViewAxis; }
    int32_t GetSelectedIndex() const { return m_selectedIndex; }
    const std::vector<const CSolverGrid*>& GetZones() const { return m_zones; }
    const TDoubleArray& GetCoordinates(int viewAxis) const { return viewAxis == 0 ? m_hCoords : m_vCoords; }

private:
    CGridUi* GridUi() const;
    void DrawLines(C2DWorldDC& dc, int32_t mask);
    void DrawSelectionMark(C2DWorldDC& dc);
    TBox3d ViewBoxOf(const CSolverGrid& grid) const;

    C2DView& m_view;
    int32_t m_axes[3] = {0, 1, 2};
    const CGridNodesArray* m_hNodes = nullptr;
    const CGridNodesArray* m_vNodes = nullptr;
    TDoubleArray m_hCoords;
    TDoubleArray m_vCoords;
    TBox3d m_gridBox;
    TBox3d m_markBox;
    int32_t m_selectedViewAxis = -1;
    int32_t m_selectedIndex = -1;
    std::vector<const CSolverGrid*> m_zones;
};
