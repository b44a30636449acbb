// What every drag of the current object shares: the snapping it follows (the other objects'
// faces, the project's snap grid, a fifth of a floor tile), the room its containers leave it, and
// the one change the drag is kept or dropped in.
#include "document/DocManipulator.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/DocHistory.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "document/NodeRoles.h"
#include "document/ObjectServices.h"
#include "foundation/AppProfile.h"
#include "foundation/UserQuestions.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeMatcher.h"
#include "model/tree/NodeTree.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kHintIcPackage = 0x200;

// The box in local coordinates seen from the frame's parent; infinite limits stay infinite.
TBox3d BoxInParent(const NodeFrame& frame, const TBox3d& local)
{
    // Two corners are enough because the frame's map only swaps and flips axes, so a box stays
    // aligned with the axes on its way to the parent.
    return TBox3d::FromPoints(frame.LocalToParent(local.GetMin()), frame.LocalToParent(local.GetMax()));
}

bool IsUsableStep(double step)
{
    return step > 0.0 && std::isfinite(step);
}

} // namespace

CDocManipulator::~CDocManipulator() = default;

CCurObjManipulator::~CCurObjManipulator() = default;

// Gathers once what a drag needs, in the container's coordinates. It opens no change itself: the
// derived Start calls this first and opens one only when it returned true.
bool CCurObjManipulator::Start(const TPoint3d& direction)
{
    CNodeObj* node = m_doc.GetCurrentNode();
    if (!node)
        return false;
    m_node.Store(node);
    m_container = m_doc.GetCurrentContainer();
    const TMiscOptions& misc = m_doc.Services().Profile().GetAppProfile().misc;
    m_snapToAnchorLines = misc.snapToAnchorLines != 0;
    m_snapToGrid = misc.snapToGrid != 0;
    const CProjectSettings* settings = m_doc.GetProjectSettings();
    if (m_snapToGrid && settings)
        m_snapSteps = {settings->m_dSnapStep[0], settings->m_dSnapStep[1], settings->m_dSnapStep[2]};
    m_tileSize = m_doc.GetUsableTileSize();
    const std::optional<TDocRoomLevels> room = m_doc.GetRoomLevels();
    const double tile = room ? room->tileSize : CDocHistory::kDefaultTileSize;
    // A fifth of a tile: tiles of 0.5 give steps of 0.1. An unusable tile size gives 0, which
    // SnapFace takes as no rounding.
    m_defaultStep = IsUsableStep(tile) ? tile * 0.2 : 0.0;
    m_floorTile = IsFloorTile(*node);

    if (!GetNodeFrameInAncestor(m_frameInContainer, node, m_container))
        m_frameInContainer = node->GetFrame();
    m_startFrame = node->GetFrame();
    m_startSize = node->GetSize();
    node->GetBox(m_box, m_frameInContainer);
    TBox3d limits;
    GetEnclosingBoxInAncestor(limits, node, m_container);
    // The limits go through the same frame as m_box, so that the drags can compare the two axis by
    // axis.
    m_limits = BoxInParent(m_frameInContainer, limits);
    m_direction = direction;
    m_localDirection = m_frameInContainer.map.MapToLocal(direction);

    const double extent = m_doc.GetCurrentModelData().GetExtent();
    const double radius = settings ? settings->m_dSnapRadius : 0.0;
    // The radius setting is a fraction of the view, or of the model's extent while no view size is
    // set: 0.02 of 5 is 0.1. Without project settings it is 0.
    m_snapRadius = radius * (m_viewSize > 0.0 ? m_viewSize : extent);
    if (m_snapToAnchorLines)
        CollectLines();
    return true;
}

// Own lines are the faces that snap, other lines those they snap to. The node's descendants count
// as its own, so that it is not drawn to faces inside itself.
void CCurObjManipulator::CollectLines()
{
    CPreprocModelData* data = m_doc.GetCurrentModelData().AsPreprocModelData();
    const CNodeOrDescendantMatcher own(m_node.Get());
    const CNodeMatcherInverse others(own);
    for (int axis = 0; axis < 3; ++axis) {
        m_otherLines[axis].RemoveAll();
        m_ownLines[axis].RemoveAll();
        if (data) {
            data->CollectAxisCoords(axis, m_otherLines[axis], &others);
            if (!IsDataCentreEquipment(*m_node))
                data->CollectAxisCoords(axis, m_ownLines[axis], &own);
        }
        // Equipment snaps by its outer faces; so does a node the model holds no faces of.
        if (m_ownLines[axis].GetCount() == 0 && m_box.IsValid()) {
            m_ownLines[axis].Add(m_box.Min(axis));
            m_ownLines[axis].Add(m_box.Max(axis));
        }
    }
    const std::optional<TDocRoomLevels> room = m_doc.GetRoomLevels();
    if (!room || !room->raisedFloor || m_tileSize <= 0.0)
        return;
    for (int axis : {0, 2}) {
        TDoubleArray& lines = m_otherLines[axis];
        const double last = lines.GetCount() > 0 ? *std::max_element(lines.GetData(), lines.GetData() + lines.GetCount())
                                                 : 0.0;
        for (double x = m_tileSize; x <= last; x += m_tileSize)
            InsertSortedUnique(lines, x, 0.0);
    }
}

double CCurObjManipulator::StepAlong(int axis) const
{
    return m_snapToGrid ? m_snapSteps[axis] : m_defaultStep;
}

void CCurObjManipulator::OpenChange()
{
    m_change = std::make_unique<CDocEditScope>(m_doc);
    m_active = 1;
}

bool CCurObjManipulator::Confirmed(bool commit) const
{
    // ConfirmChange runs only for a drag that is to be kept; a refusal makes End restore the
    // start, like a cancel.
    return commit && ConfirmChange(m_doc.Services().Profile());
}

// The caller has the final or the restored geometry in place before this runs, since the update is
// notified here. Commit must come before the reset, which destroys the change; clearing m_active
// makes a second End return false.
bool CCurObjManipulator::Finish(bool commit)
{
    if (commit)
        m_doc.RecordCurrentInHistory();
    const uint32_t hint = kHintMovedResized | kHintGrid | (IsIcPackageNode(m_node.Get()) ? kHintIcPackage : 0);
    if (m_change) {
        m_change->Notify(hint);
        if (commit)
            m_change->Commit();
        else
            m_doc.NotifyUpdate(nullptr, hint);
        m_change.reset();
    }
    m_active = 0;
    return commit;
}
