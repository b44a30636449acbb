/*
 * Draws grid lines and outlines into a plan view and turns a cursor position into a cell, a line
 * or a zone. Prepare loads one grid's axes, node arrays, coordinates and view box into the
 * members, and DrawLines, DrawSelectionMark and HitTest then work on whatever was loaded last.
 * Draw gathers the zones, takes the main grid first and cuts each finished box out of the clip
 * before going on. HitTestZone in mode 0 searches the list left by the last CollectZones. Grids
 * and node arrays are borrowed pointers, so they have to be loaded again once the grid tree
 * changes.
 */
#include "views/GridDraw.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "grid/GridAndElements.h"
#include "grid/GridNode.h"
#include "grid/GridNodesArray.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "model/tree/GroupObj.h"
#include "views/2DView.h"
#include "views/WorldDC.h"

namespace {

QColor Table(int32_t id)
{
    return ColorOfRef(GetAppFacade().GetColor(id));
}

TBox3d GridModelBox(const CSolverGrid& grid)
{
    TBox3d box;
    box.xmin = grid.GetMin(0);
    box.ymin = grid.GetMin(1);
    box.zmin = grid.GetMin(2);
    box.xmax = grid.GetMax(0);
    box.ymax = grid.GetMax(1);
    box.zmax = grid.GetMax(2);
    return box;
}

bool Meets2D(const TBox3d& a, const TBox3d& b)
{
    // Touching boxes count as meeting: x ranges 0 to 2 and 2 to 5 share the value 2. Depth is
    // ignored, so boxes at different depths still meet.
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

} // namespace

C2DGridDraw::C2DGridDraw(C2DView& view) : m_view(view) {}

// The result is null when the view has no document, so callers test it before use.
CGridUi* C2DGridDraw::GridUi() const
{
    const CFernixDoc* doc = m_view.GetDocument();
    return doc ? GetGridUi(*doc) : nullptr;
}

TBox3d C2DGridDraw::ViewBoxOf(const CSolverGrid& grid) const
{
    const TBox3d box = GridModelBox(grid);
    const NodeFrame& frame = m_view.GetViewFrame();
    // Two opposite corners are enough while the frame only swaps, flips or shifts axes; an oblique
    // rotation would need all eight.
    return TBox3d::FromPoints(frame.LocalToParent(box.GetMin()), frame.LocalToParent(box.GetMax()));
}

// The selection, node arrays and coordinates are cleared first, so an early return leaves nothing
// of them from the grid loaded before.
void C2DGridDraw::Prepare(const CSolverGrid* grid)
{
    const NodeFrame& frame = m_view.GetViewFrame();
    for (int i = 0; i < 3; ++i)
        m_axes[i] = frame.map.axis[i];
    m_selectedViewAxis = -1;
    m_selectedIndex = -1;
    m_hNodes = m_vNodes = nullptr;
    m_hCoords.RemoveAll();
    m_vCoords.RemoveAll();
    CGridUi* ui = GridUi();
    if (!ui)
        return;
    const TGridLineRef selected = ui->GetSelectedLine();
    // A line picked on the depth axis has no position across this view, so it counts as no
    // selection here.
    if (!selected.IsNone() && selected.axis != m_axes[2])
    {
        m_selectedViewAxis = frame.GetLocalAxis(selected.axis);
        m_selectedIndex = selected.index;
    }
    if (!grid)
        grid = ui->GetMainGrid();
    // On this path m_gridBox keeps its former value; Draw tests m_hNodes to learn whether a grid
    // was loaded.
    if (!grid)
        return;
    m_hNodes = &grid->GetAxis(m_axes[0]);
    m_vNodes = &grid->GetAxis(m_axes[1]);
    ui->GetLineCoordinates(frame, m_axes[0], m_hCoords, grid, false);
    ui->GetLineCoordinates(frame, m_axes[1], m_vCoords, grid, false);
    m_gridBox = ViewBoxOf(*grid);
}

void C2DGridDraw::CollectZones()
{
    m_zones.clear();
    CGridUi* ui = GridUi();
    const CSolverGrid* main = ui ? ui->GetMainGrid() : nullptr;
    if (!main)
        return;
    const CSolverGrid* root = ui->GetPipeline() ? ui->GetPipeline()->GetGridTree() : nullptr;
    // Climbs from the main grid through its parents and stops below the tree's root, which is not
    // listed as a zone.
    for (const CSolverGrid* g = main; g && g != root; g = g->GetParent())
        m_zones.push_back(g);
    const CSolverGrid* outermost = nullptr;
    if (m_zones.size() > 1)
    {
        // The outermost enclosing zone is set aside so that it ends up last, behind the selected
        // ones. With main grid A inside B inside C and a selected zone D elsewhere, the list
        // becomes A, B, D, C. Draw depends on this order, since an earlier box masks the later
        // ones.
        outermost = m_zones.back();
        m_zones.pop_back();
    }
    // Selected zones of the whole tree, depth first, each once.
    std::vector<const CSolverGrid*> stack;
    // Children are pushed in reverse because the stack hands back the last one first; they are
    // then visited in their stored order.
    if (root)
        for (auto it = root->GetChildren().rbegin(); it != root->GetChildren().rend(); ++it)
            stack.push_back(it->get());
    while (!stack.empty())
    {
        const CSolverGrid* g = stack.back();
        stack.pop_back();
        const CGroupObj* group = g->GetZoneGroup();
        if (group && (group->GetFlags() & kNodeMultiSelected) &&
            std::find(m_zones.begin(), m_zones.end(), g) == m_zones.end())
            m_zones.push_back(g);
        for (auto it = g->GetChildren().rbegin(); it != g->GetChildren().rend(); ++it)
            stack.push_back(it->get());
    }
    if (outermost)
        m_zones.push_back(outermost);
}

// Horizontal-axis nodes give vertical strokes and vertical-axis nodes give horizontal ones, each
// across the whole of m_gridBox. The loops stop at the shorter of the node and coordinate arrays,
// and a null node array draws nothing.
void C2DGridDraw::DrawLines(C2DWorldDC& dc, int32_t mask)
{
    for (int32_t i = 0; m_hNodes && i < m_hNodes->GetCount() && i < m_hCoords.GetCount(); ++i)
        if (m_hNodes->GetNode(i)->IsKind(mask))
        {
            dc.MoveTo(m_hCoords[i], m_gridBox.ymin);
            dc.LineTo(m_hCoords[i], m_gridBox.ymax);
        }
    for (int32_t i = 0; m_vNodes && i < m_vNodes->GetCount() && i < m_vCoords.GetCount(); ++i)
        if (m_vNodes->GetNode(i)->IsKind(mask))
        {
            dc.MoveTo(m_gridBox.xmin, m_vCoords[i]);
            dc.LineTo(m_gridBox.xmax, m_vCoords[i]);
        }
}

void C2DGridDraw::DrawSelectionMark(C2DWorldDC& dc)
{
    if (m_selectedIndex < 0 || m_selectedViewAxis < 0 || m_selectedViewAxis > 1)
        return;
    const TDoubleArray& coords = GetCoordinates(m_selectedViewAxis);
    if (m_selectedIndex >= coords.GetCount())
        return;
    // The mark box gives the extent along the line; the other direction is replaced by a narrow
    // band around the line. A line at device x 100 gets left 99 and right 101 before the widening
    // below.
    TDeviceRect r = dc.GetDeviceRect(m_markBox);
    if (m_selectedViewAxis == 0)
    {
        r.left = dc.ToDeviceX(coords[m_selectedIndex]) - 1;
        r.right = r.left + 2;
    }
    else
    {
        r.top = dc.ToDeviceY(coords[m_selectedIndex]) - 1;
        r.bottom = r.top + 2;
    }
    // The rectangle's outline covers [left, right]: a three-pixel band along the line.
    r.right += 1;
    r.bottom += 1;
    dc.SelectPen(C2DWorldDC::SolidPen(Table(5)));
    dc.SelectBrush(Qt::NoBrush);
    dc.DeviceRectangle(r);
}

void C2DGridDraw::Draw(C2DWorldDC& dc, int pass, bool hideSelectionMark)
{
    dc.ResetClip();
    const C2DWorldDC::TPen oldPen = dc.GetPen();
    const QBrush oldBrush = dc.GetBrush();
    const C2DWorldDC::TPen anchorPen = C2DWorldDC::SolidPen(Table(7));
    const C2DWorldDC::TPen fixedPen = C2DWorldDC::SolidPen(QColor(0xC8, 0xC8, 0xC8));
    const C2DWorldDC::TPen editablePen = C2DWorldDC::SolidPen(Table(8));
    const C2DWorldDC::TPen mainOutline{false, Table(16), 0, Qt::DotLine};
    const C2DWorldDC::TPen zoneOutline{false, Table(17), 0, Qt::DotLine};
    Prepare(nullptr);
    CollectZones();
    if (!m_zones.empty() || (GridUi() && GridUi()->GetMainGrid()))
    {
        // The list is empty when the main grid is itself the root, yet that grid still has to be
        // drawn, hence at least one round. Round 0 passes null to Prepare, which means the main
        // grid.
        const size_t count = std::max<size_t>(1, m_zones.size());
        for (size_t i = 0; i < count; ++i)
        {
            Prepare(i == 0 ? nullptr : m_zones[i]);
            if (!m_hNodes)
                break;
            if (i + 1 == count)
                m_markBox = m_gridBox;
            C2DWorldDC::TPen outline = mainOutline;
            if (i > 0)
            {
                // Grids after the first show lines of all kinds in both passes; only the main grid
                // divides its kinds between the passes.
                dc.SelectPen(anchorPen);
                DrawLines(dc, kGridNodeAllKinds);
                outline = zoneOutline;
            }
            else if (pass == 1)
            {
                dc.SelectPen(editablePen);
                DrawLines(dc, kGridNodeEditable);
                if (!hideSelectionMark)
                {
                    Prepare(nullptr);
                    DrawSelectionMark(dc);
                }
            }
            else
            {
                dc.SelectPen(anchorPen);
                DrawLines(dc, kGridNodeAnchor | kGridNodeFixedZone);
                dc.SelectPen(fixedPen);
                DrawLines(dc, kGridNodeFixed);
            }
            dc.SelectPen(outline);
            dc.SelectBrush(Qt::NoBrush);
            dc.Rectangle(m_gridBox);
            // Later grids may enclose this one. Taking its box out of the clip keeps their lines
            // from running across it, so this has to follow the grid's own lines and outline.
            dc.ExcludeClipRect(m_gridBox, false);
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.ResetClip();
}

bool C2DGridDraw::HitTest(const C2DWorldDC& dc, QPoint point, TGridHit& hit, bool withLine)
{
    hit = TGridHit();
    CGridUi* ui = GridUi();
    if (!ui || !ui->GetMainGrid())
        return false;
    Prepare(nullptr);
    TBox3d pick = dc.GetPickRect(point, 1, 1);
    // The pick is flattened to depth 0 of the view so that its centre is one definite model point.
    pick.zmin = pick.zmax = 0;
    const NodeFrame& frame = m_view.GetViewFrame();
    const TBox3d model = TBox3d::FromPoints(frame.ParentToLocal(pick.GetMin()), frame.ParentToLocal(pick.GetMax()));
    const TPoint3d centre{(model.xmin + model.xmax) / 2, (model.ymin + model.ymax) / 2, (model.zmin + model.zmax) / 2};
    TGridLineRef cell;
    if (!ui->HitTestLine(m_axes[0], centre, cell))
        return false;
    hit.cellH = cell.index;
    if (!ui->HitTestLine(m_axes[1], centre, cell))
    {
        // Both cells are reported or neither: a miss on the vertical axis also takes back the
        // horizontal cell already found.
        hit.cellH = -1;
        return false;
    }
    hit.cellV = cell.index;
    // The line is an extra. The method returns true once both cells are known, whether or not a
    // line lies within the pick box.
    if (withLine)
        ui->FindLineInBox(model, m_axes[2], hit.line);
    return true;
}

bool C2DGridDraw::HitTestZone(const C2DWorldDC& dc, QPoint point, const CSolverGrid*& grid, int mode)
{
    grid = nullptr;
    TBox3d pick = dc.GetPickRect(point, 1, 1);
    pick.zmin = -1e100;
    pick.zmax = 1e100;
    Prepare(nullptr);
    CGridUi* ui = GridUi();
    const CSolverGrid* main = ui ? ui->GetMainGrid() : nullptr;
    if (!main)
        return false;
    const bool inMain = Meets2D(ViewBoxOf(*main), pick);
    if (mode == 0)
    {
        if (inMain)
            return false;
        // The main grid may be in this list too, but it cannot match here because its box has just
        // missed the pick. The first zone that meets the pick wins, so list order decides between
        // overlapping zones.
        for (const CSolverGrid* zone : m_zones)
            if (Meets2D(ViewBoxOf(*zone), pick))
            {
                grid = zone;
                return true;
            }
        return false;
    }
    if (!inMain)
        return false;
    for (const auto& child : main->GetChildren())
        if (Meets2D(ViewBoxOf(*child), pick))
        {
            grid = child.get();
            return true;
        }
    return false;
}
