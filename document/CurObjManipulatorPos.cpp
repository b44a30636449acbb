// Moving the current object with the mouse: along the axes the view allows, snapped, and never
// past what its containers leave it.
#include "document/DocManipulator.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/Snapping.h"
#include "model/tree/NodeObj.h"

#include <span>

namespace {

std::span<const double> Lines(const TDoubleArray& array)
{
    return {array.GetData(), static_cast<size_t>(array.GetCount())};
}

} // namespace

bool CCurObjManipulator_Pos::Start(const TPoint3d& direction)
{
    if (!CCurObjManipulator::Start(direction))
        return false;
    OpenChange();
    return true;
}

double CCurObjManipulator_Pos::Snapped(int axis, double d) const
{
    // Floor tiles follow the tile grid alone in the horizontal directions, whatever the snap
    // options say; along the vertical axis 1 they snap like other objects.
    if (m_floorTile && axis != 1 && m_tileSize > 0.0) {
        SnapToGrid(m_tileSize, m_box.Min(axis), m_box.Max(axis), d);
        return d;
    }
    if (m_snapToAnchorLines &&
        SnapToNearestOffset(Lines(m_otherLines[axis]), Lines(m_ownLines[axis]), d, m_snapRadius))
        return d;
    SnapToGrid(StepAlong(axis), m_box.Min(axis), m_box.Max(axis), d);
    return d;
}

// movement counts from the start of the drag, as the frame is rebuilt from m_startFrame each time;
// steps and rounding do not add up.
void CCurObjManipulator_Pos::Drag(const TPoint3d& movement)
{
    if (!m_active)
        return;
    TPoint3d d;
    for (int axis = 0; axis < 3; ++axis) {
        if (m_direction[axis] == 0.0)
            continue;
        double move = Snapped(axis, movement[axis]);
        // A box at 1 to 2 within limits 0 to 5 that is asked to move by 4 moves by 3. The lower
        // limit is tested last, so it wins when the box does not fit.
        if (m_box.Max(axis) + move > m_limits.Max(axis))
            move = m_limits.Max(axis) - m_box.Max(axis);
        if (m_box.Min(axis) + move < m_limits.Min(axis))
            move = m_limits.Min(axis) - m_box.Min(axis);
        d[axis] = move;
    }
    NodeFrame frame = m_startFrame;
    frame.TranslateLocal(m_frameInContainer.map.MapToLocal(d));
    m_node->SetFrame(frame);
    m_doc.NotifyUpdate(nullptr, kHintMovedResized);
}

bool CCurObjManipulator_Pos::End(bool commit)
{
    if (!m_active)
        return false;
    if (Confirmed(commit))
        return Finish(true);
    // The start frame goes back before Finish, which notifies the update.
    m_node->SetFrame(m_startFrame);
    return Finish(false);
}
