/*
 * Keeps one selected grid line and a set of edits on the pipeline's main grid, looking the grid up
 * anew in each method because the pipeline owns it. A line edit checks its input, opens a document
 * change with BeginChange, alters the grid, calls MarkEdited, sets or clears the selection and
 * ends in Commit. Whole-grid operations go through RunPipelineEdit, which does the same around a
 * pipeline call. The settings sheet works differently: OnGridSettings opens a change that
 * ApplySettings and SwitchZone may close and reopen while the sheet runs, so a change is open
 * whenever the sheet has control.
 */
#include "grid/GridUi.h"

#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "grid/GridAndElements.h"
#include "grid/GridInsSettings.h"
#include "grid/GridNode.h"
#include "grid/GridNodesArray.h"
#include "grid/GridUiPersistentData.h"
#include "grid/SolverGrid.h"
#include "model/tree/NodeFrame.h"
#include "platform/CommandIds.h"

#include <cmath>

namespace {

// Guards each use of an axis as an index; -1 is an ordinary value here, since an empty selection
// carries it.
bool IsAxis(int32_t axis)
{
    return axis >= 0 && axis <= 2;
}

} // namespace

CGridUi::CGridUi(CFernixDoc& doc) : m_doc(doc), m_insSettings(new CGridInsSettings) {}

CGridUi::~CGridUi() = default;

void CGridUi::SetPipeline(CGridAndElements* pipeline)
{
    m_pipeline = pipeline;
    // A line index means nothing in another pipeline's grid, so the selection goes, without a
    // notification.
    ClearSelectionQuietly();
}

CSolverGrid* CGridUi::GetMainGrid() const
{
    return m_pipeline ? m_pipeline->GetMainGrid(false) : nullptr;
}

bool CGridUi::IsMainGridAutomatic() const
{
    const CSolverGrid* grid = GetMainGrid();
    // No grid counts as automatic, in line with IsLineEditable, which then refuses every line.
    return !grid || grid->IsAutomatic();
}

bool CGridUi::IsLineEditable(int32_t axis, int32_t index) const
{
    const CSolverGrid* grid = GetMainGrid();
    if (index == -1 || !grid || !IsAxis(axis) || grid->IsAutomatic())
        return false;
    const CGridNodesArray& nodes = grid->GetAxis(axis);
    return index >= 0 && index < nodes.GetCount() && nodes.GetNode(index)->GetKind() == kGridNodeEditable;
}

TGridLineRef CGridUi::GetSelectedLine() const
{
    // The axis outlives the line: after SelectLine(1, -1) this answers (1, -1), not (-1, -1).
    if (m_selected.index == -1)
        return {m_selected.axis, -1};
    const CSolverGrid* grid = GetMainGrid();
    // The grid may have lost lines since the selection was stored. With {0, 7} stored and 6 lines
    // on axis 0 the answer is (-1, -1), while m_selected itself stays as it was.
    if (!grid || !IsAxis(m_selected.axis) || m_selected.index >= grid->GetAxis(m_selected.axis).GetCount())
        return {};
    return m_selected;
}

void CGridUi::GetSelectedLine(int32_t& axis, int32_t& index) const
{
    const TGridLineRef line = GetSelectedLine();
    axis = line.axis;
    index = line.index;
}

std::optional<double> CGridUi::GetLineCoordinate(int32_t axis, int32_t index) const
{
    const CSolverGrid* grid = GetMainGrid();
    if (!grid || !IsAxis(axis) || index < 0 || index >= grid->GetAxis(axis).GetCount())
        return std::nullopt;
    return grid->GetAxis(axis).GetCoord(index);
}

bool CGridUi::HitTestLine(int32_t axis, const TPoint3d& point, int32_t& hitAxis, int32_t& index)
{
    TGridLineRef cell;
    // The TGridLineRef argument picks the const overload, which resets the cell first, so a miss
    // hands back (-1, -1).
    const bool hit = HitTestLine(axis, point, cell);
    hitAxis = cell.axis;
    index = cell.index;
    return hit;
}

CGridNode* CGridUi::GetLineNode(int32_t axis, int32_t index) const
{
    const CSolverGrid* grid = GetMainGrid();
    if (index < 0 || !grid || !IsAxis(axis) || index >= grid->GetAxis(axis).GetCount())
        return nullptr;
    return grid->GetAxis(axis).GetNode(index);
}

int64_t CGridUi::GetCellCounts(int32_t counts[3]) const
{
    const CSolverGrid* grid = GetMainGrid();
    // Starting from 0 without a grid keeps the product 0. It is 64-bit because three axes of 2000
    // cells already give 8,000,000,000.
    int64_t product = grid ? 1 : 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        counts[axis] = grid ? grid->GetAxis(axis).GetCellCount() : 0;
        product *= counts[axis];
    }
    return product;
}

bool CGridUi::HitTestLine(int32_t axis, const TPoint3d& point, TGridLineRef& cell) const
{
    cell = TGridLineRef();
    const CSolverGrid* grid = GetMainGrid();
    if (!grid || !IsAxis(axis))
        return false;
    const int32_t index = grid->GetAxis(axis).FindCell(point[axis]);
    if (index < 0)
        return false;
    cell = {axis, index};
    return true;
}

bool CGridUi::FindLineInBox(const TBox3d& box, int32_t excludedAxis, TGridLineRef& line) const
{
    line = TGridLineRef();
    const CSolverGrid* grid = GetMainGrid();
    if (!grid)
        return false;
    bool found = false;
    for (int32_t axis = 0; axis < 3; ++axis)
    {
        // An excluded axis outside 0-2, such as -1, leaves all three axes in the search.
        if (axis == excludedAxis)
            continue;
        const double low = box.Min(axis);
        const double high = box.Max(axis);
        const CGridNodesArray& nodes = grid->GetAxis(axis);
        // Testing the line nearest the middle is enough: for a box from 2 to 6 the middle is 4,
        // and if the nearest line is at 7, no other can lie within 2 of the middle.
        const int32_t index = nodes.FindNearestNode((low + high) / 2, kGridNodeAllKinds);
        if (index < 0)
            continue;
        const double x = nodes.GetCoord(index);
        if (x < low || x > high)
            continue;
        // A later axis replaces an earlier hit unless that hit was editable. With fixed lines
        // inside on axes 0 and 1 the answer is the one on axis 1; an editable one on axis 0 stops
        // the search there.
        line = {axis, index};
        found = true;
        if (nodes.GetNode(index)->GetKind() == kGridNodeEditable)
            break;
    }
    return found;
}

void CGridUi::GetLineCoordinates(const NodeFrame& frame, int32_t axis, TDoubleArray& list, const CSolverGrid* grid,
                                 bool useMainGrid) const
{
    list.RemoveAll();
    if (!grid || useMainGrid)
        grid = GetMainGrid();
    if (!grid || !IsAxis(axis))
        return;
    // A negative local axis means the frame gives no placement for this one, and the coordinates
    // pass through unchanged.
    const int viewAxis = frame.GetLocalAxis(axis);
    const double sign = viewAxis >= 0 ? frame.map.sign[viewAxis] : 1.0;
    const double shift = viewAxis >= 0 ? frame.translation[viewAxis] : 0.0;
    const CGridNodesArray& nodes = grid->GetAxis(axis);
    // Entry i belongs to line i. With sign -1 and shift 10, lines at 0 and 4 become 10 and 6, so
    // the list may descend.
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
        list.Add(nodes.GetCoord(i) * sign + shift);
}

// ---- Selection ----------------------------------------------------------------------------------------

void CGridUi::SelectLine(int32_t axis, int32_t index)
{
    // Selecting the same line again sends no update.
    if (m_selected.axis == axis && m_selected.index == index)
        return;
    const CSolverGrid* grid = GetMainGrid();
    // An index past the axis clears the selection; a negative index is stored with its axis as
    // given.
    if (index >= 0 && (!grid || !IsAxis(axis) || index >= grid->GetAxis(axis).GetCount()))
        m_selected = TGridLineRef();
    else
        m_selected = {axis, index};
    m_doc.NotifyUpdate(nullptr, kHintLineSelection);
}

void CGridUi::SelectNextLine()
{
    const TGridLineRef line = GetSelectedLine();
    const CSolverGrid* grid = GetMainGrid();
    // IsNone must come before GetAxis, because an empty selection may have axis -1.
    if (line.IsNone() || !grid || line.index + 1 >= grid->GetAxis(line.axis).GetCount())
        return;
    SelectLine(line.axis, line.index + 1);
}

void CGridUi::SelectPrevLine()
{
    const TGridLineRef line = GetSelectedLine();
    if (line.IsNone() || line.index == 0)
        return;
    SelectLine(line.axis, line.index - 1);
}

void ClearGridLineSelection(CGridUi& gridUi)
{
    gridUi.SelectLine(-1, -1);
}

CGridUi* GetGridUi(const CFernixDoc& doc)
{
    return dynamic_cast<CGridUi*>(doc.GetGridEditingTarget());
}

// ---- Edits ----------------------------------------------------------------------------------------

bool CGridUi::CellsShown() const
{
    return m_doc.IsElementsDisplayOn();
}

void CGridUi::MarkEdited()
{
    if (m_pipeline)
        m_pipeline->MarkMainGridEdited(true);
}

void CGridUi::Commit(uint32_t hint)
{
    // Closes the change that the caller must have opened, and keeps it. The user lines are stored
    // before the views are notified.
    m_doc.EndChange(true);
    if (CSolverGrid* grid = GetMainGrid())
        grid->StoreUserLines();
    m_doc.NotifyUpdate(nullptr, hint);
    m_doc.SetModifiedFlag(true);
}

bool CGridUi::InsertLineAt(int32_t axis, const TPoint3d& point)
{
    CSolverGrid* grid = GetMainGrid();
    // The finite test comes before BeginChange, so a bad coordinate opens no change.
    if (!grid || !IsAxis(axis) || !std::isfinite(point[axis]))
        return false;
    m_doc.BeginChange(0);
    const int32_t index = grid->AddUserLine(axis, point[axis]);
    if (index < 0)
    {
        // The grid took no line, so the change is closed without being kept.
        m_doc.EndChange(false);
        return false;
    }
    MarkEdited();
    m_selected = {axis, index};
    Commit(kHintGrid);
    // OnCheck opens a change of its own, so this one has to be closed by Commit first.
    if (CellsShown())
        OnCheck();
    return true;
}

bool CGridUi::DeleteLine(int32_t axis, int32_t index)
{
    CSolverGrid* grid = GetMainGrid();
    // This also proves that the grid exists and that axis and index are in range, which the calls
    // below rely on.
    if (!IsLineEditable(axis, index))
        return false;
    m_doc.BeginChange(0);
    grid->DeleteUserLine(axis, index);
    // Lines after the deleted one move down by one, so a kept index could point at a neighbour.
    ClearSelectionQuietly();
    MarkEdited();
    Commit(kHintGrid);
    if (CellsShown())
        OnCheck();
    return true;
}

bool CGridUi::MoveSelectedLine(double x)
{
    CSolverGrid* grid = GetMainGrid();
    const TGridLineRef line = GetSelectedLine();
    // NaN would pass the range test below, as both of its comparisons are false for it.
    if (!grid || !std::isfinite(x) || !IsLineEditable(line))
        return false;
    const CGridNodesArray& nodes = grid->GetAxis(line.axis);
    if (x < grid->GetMin(line.axis) || x > grid->GetMax(line.axis))
        return false;
    // The line itself is left out of the search, or a move shorter than the merge tolerance would
    // be blocked by its own old position.
    if (nodes.FindNodeNear(x, grid->GetMergeTolerance(), kGridNodeAllKinds, line.index) >= 0)
        return false;
    m_doc.BeginChange(0);
    const int32_t index = grid->MoveLine(line.axis, line.index, x);
    MarkEdited();
    // Passing a neighbour changes the line's index, so the selection takes the one MoveLine
    // returned.
    m_selected = {line.axis, index};
    Commit(kHintGrid);
    return true;
}

bool CGridUi::InsertLines(int32_t axis, int32_t cell)
{
    CSolverGrid* grid = GetMainGrid();
    if (!grid || !IsAxis(axis) || cell < 0 || cell >= grid->GetAxis(axis).GetCellCount())
        return false;
    m_doc.BeginChange(0);
    grid->InsertLinesInCell(axis, cell, *m_insSettings);
    MarkEdited();
    m_selected = {axis, cell + 1};
    Commit(kHintGrid);
    if (CellsShown())
        OnCheck();
    return true;
}

// Takes a plain function pointer, so the lambdas passed in capture nothing and read the axis flags
// through the CGridUi argument. The selection is cleared before Commit, so views notified there
// already see none.
void CGridUi::RunPipelineEdit(void (*edit)(CGridAndElements&, const CGridUi&), bool clearSelection)
{
    if (!m_pipeline)
        return;
    m_doc.BeginChange(0);
    edit(*m_pipeline, *this);
    if (clearSelection)
        ClearSelectionQuietly();
    Commit(kHintGrid);
}

void CGridUi::OnCheck()
{
    RunPipelineEdit([](CGridAndElements& p, const CGridUi&) { p.RegenerateMainGrid(); }, true);
}

void CGridUi::OnClear()
{
    RunPipelineEdit([](CGridAndElements& p, const CGridUi&) { p.ClearMainGrid(); }, true);
}

void CGridUi::OnDefault()
{
    RunPipelineEdit([](CGridAndElements& p, const CGridUi&) { p.SetMainGridAutomatic(); }, true);
}

void CGridUi::OnRefine()
{
    RunPipelineEdit(
        [](CGridAndElements& p, const CGridUi& ui) {
            p.RefineOrSmoothMainGrid(true, ui.GetAxisFlag(0), ui.GetAxisFlag(1), ui.GetAxisFlag(2));
        },
        true);
}

// Unlike OnRefine this keeps the selection; GetSelectedLine still tests its index against the
// axis.
void CGridUi::OnSmooth()
{
    RunPipelineEdit(
        [](CGridAndElements& p, const CGridUi& ui) {
            p.RefineOrSmoothMainGrid(false, ui.GetAxisFlag(0), ui.GetAxisFlag(1), ui.GetAxisFlag(2));
        },
        false);
}

void CGridUi::CommitSettings()
{
    // Needs a pipeline and an open change; the callers check the first and hold the second.
    m_pipeline->ResetMainGridNodes(true);
    Commit(kHintGridAndTree);
}

void CGridUi::OnGridSettings()
{
    IGridSettingsSheet* sheet = TGridSettingsSheetSlot::Get();
    if (!m_pipeline || !sheet)
        return;
    m_doc.BeginChange(0);
    m_pipeline->GetMainGrid(true);
    CGridGenSettings* settings = m_pipeline->GetMainGridSettings();
    if (!settings) {
        m_doc.EndChange(false);
        return;
    }
    const bool gridMode = m_doc.GetMode() == CFernixDoc::kModeGrid;
    const IGridSettingsSheet::TResult result = sheet->RunGridSettings(
        *this, *settings, gridMode, m_pipeline->GetModelExtent(), m_pipeline->GetMainGridExtent());
    // Drops only the change open now. What ApplySettings or SwitchZone committed while the sheet
    // ran stays.
    if (!result.ok && !result.keepPending) {
        m_doc.EndChange(false);
        return;
    }
    CommitSettings();
    if (m_doc.GetMode() == CFernixDoc::kModePackage)
        m_pipeline->GetSolverGrid(true);
}

CGridGenSettings* CGridUi::ApplySettings()
{
    if (!m_pipeline)
        return nullptr;
    CommitSettings();
    m_doc.BeginChange(0);
    // The new change stays open for the sheet, and OnGridSettings closes it in the end.
    return m_pipeline->GetMainGridSettings();
}

CGridGenSettings* CGridUi::SwitchZone(CNodeObj* zone, bool keepPending, double& zoneExtent)
{
    zoneExtent = 0.0;
    if (!m_pipeline)
        return nullptr;
    // The old zone's change must be closed before the current node moves, since CommitSettings
    // works on whatever main grid the pipeline has at that moment.
    if (keepPending)
        CommitSettings();
    else
        m_doc.EndChange(false);
    m_doc.SetCurrentNode(zone, true, false, true);
    m_pipeline->FollowCurrentNode(true);
    m_doc.BeginChange(0);
    m_pipeline->GetMainGrid(true);
    CGridGenSettings* settings = m_pipeline->GetMainGridSettings();
    zoneExtent = m_pipeline->GetMainGridExtent();
    return settings;
}

void CGridUi::SetAutomaticGrid(bool automatic)
{
    if (CSolverGrid* grid = GetMainGrid())
        grid->SetAutomatic(automatic);
    if (automatic)
        OnDefault();
}

void CGridUi::RefreshIfCellsShown()
{
    if (CellsShown())
        OnCheck();
}

void CGridUi::LoadPersistentData(const CGridUiPersistentData& data)
{
    const int32_t axis = data.GetSelectedAxis();
    const int32_t index = data.GetSelectedIndex();
    const CSolverGrid* grid = GetMainGrid();
    // Without a grid yet the index is kept for GetSelectedLine to test against the axis later.
    const bool inside =
        IsAxis(axis) && (index == -1 || (index >= 0 && (!grid || index < grid->GetAxis(axis).GetCount())));
    m_selected = inside ? TGridLineRef{axis, index} : TGridLineRef();
    // Null leaves the present settings in place, so m_insSettings is never null and GetInsSettings
    // can dereference it.
    if (CGridInsSettings* settings = data.GetInsSettings())
        m_insSettings = fx::RefPtr<CGridInsSettings>(settings);
}

// ---- Commands ---------------------------------------------------------------------------------------

bool CGridUi::OnCommand(uint32_t id)
{
    switch (id)
    {
    case ID_GRID_CHECK: OnCheck(); return true;
    case ID_GRID_CLEAR: OnClear(); return true;
    case ID_GRID_DEFAULT: OnDefault(); return true;
    case ID_GRID_REFINE: OnRefine(); return true;
    case ID_GRID_SMOOTH: OnSmooth(); return true;
    case ID_GRID_SETTINGS: OnGridSettings(); return true;
    // False means the id is not one of these; a known id answers true even when its operation
    // found no pipeline to work on.
    default: return false;
    }
}

bool CGridUi::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    switch (id)
    {
    case ID_GRID_CHECK:
    case ID_GRID_CLEAR:
    case ID_GRID_DEFAULT:
    case ID_GRID_REFINE:
    case ID_GRID_SMOOTH: state = {true, false}; return true;
    case ID_GRID_SETTINGS: state = {m_pipeline && TGridSettingsSheetSlot::Get(), false}; return true;
    default: return false;
    }
}
