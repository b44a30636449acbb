// Dragging the selected line of the main grid: it moves in steps of its zone's stepping (or of
// 10 micrometres), as one undo step kept or taken back when the drag ends.
#include "document/DocManipulator.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GridEditing.h"

#include <cmath>

CGridLineManipulator::~CGridLineManipulator() = default;

bool CGridLineManipulator::Start(const TPoint3d&)
{
    IDocGridEditing* grid = m_doc.GetGridEditingTarget();
    if (!grid)
        return false;
    int32_t axis = -1;
    int32_t index = -1;
    grid->GetSelectedLine(axis, index);
    // An uneditable line or missing selection ends Start before the scope opens, so a refused drag
    // leaves no change pending.
    if (index < 0 || axis < 0 || axis > 2 || !grid->IsLineEditable(axis, index))
        return false;
    const std::optional<double> coordinate = grid->GetLineCoordinate(axis, index);
    if (!coordinate)
        return false;
    m_axis = axis;
    m_startCoordinate = *coordinate;
    const std::optional<double> step = grid->GetLineStep(axis);
    // Drag divides by this step, so a missing, zero, negative or non-finite one is replaced by the
    // default.
    m_step = step && *step > 0.0 && std::isfinite(*step) ? *step : kDefaultStep;
    m_change = std::make_unique<CDocEditScope>(m_doc);
    m_active = 1;
    return true;
}

void CGridLineManipulator::Drag(const TPoint3d& values)
{
    IDocGridEditing* grid = m_doc.GetGridEditingTarget();
    if (!m_active || !grid)
        return;
    // The value is the offset since Start, not since the last call. Snapping counts from
    // coordinate zero, not from the starting line: start 1.2, offset 0.4 and step 0.5 give
    // floor(3.7) * 0.5 = 1.5.
    grid->MoveSelectedLine(std::floor((values[m_axis] + m_startCoordinate) / m_step + 0.5) * m_step);
    m_doc.NotifyUpdate(nullptr, kHintGrid);
}

bool CGridLineManipulator::End(bool commit)
{
    if (!m_active)
        return false;
    IDocGridEditing* grid = m_doc.GetGridEditingTarget();
    if (commit) {
        if (grid)
            grid->RefreshIfCellsShown();
        m_change->Commit();
    } else {
        // Cancelling puts the line back while the scope is still open, then drops the scope
        // without Commit.
        if (grid)
            grid->MoveSelectedLine(m_startCoordinate);
        m_doc.NotifyUpdate(nullptr, kHintGrid);
        m_change.reset();
    }
    m_change.reset();
    m_active = 0;
    return commit;
}
