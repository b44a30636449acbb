// The creation history takes what the user did last to an object: where it went, its size and
// its name, so that the next new object starts from there.
#include "document/DocHistory.h"

#include "document/FernixDoc.h"
#include "document/NodeRoles.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"

namespace {

constexpr double kPackageMargin = 0.01; // of the package's extent, at each end

bool IsMonitorProbe(const CNodeObj* node)
{
    const CCompObj* comp = node->AsCompObj();
    return comp && comp->GetKindIndex() == kKindMPO;
}

CPackageObj* PackageOf(const CFernixDoc* doc)
{
    return doc ? doc->GetPackage() : nullptr;
}

} // namespace

// Each branch stores the frame relative to the node that a new object would be placed in. The side
// and components frames are kept as they are; only the package frame is advanced.
void CDocHistory::RecordPosition(const CNodeObj* node)
{
    const auto* doc = dynamic_cast<const CFernixDoc*>(m_pDocument);
    if (!node || !doc)
        return;
    const CGroupObj* container = doc->GetCurrentContainer();
    NodeFrame frame;
    if (doc->GetMode() == CFernixDoc::kModeComponents) {
        // When no frame relative to the container can be found, the old default stays.
        if (GetNodeFrameInAncestor(frame, node, container))
            m_componentsFrame = frame;
        return;
    }
    const CPackageObj* package = PackageOf(doc);
    const CEnclosureObj* enclosure = package ? package->GetEnclosure() : nullptr;
    // The room, its enclosure and its interior are the surroundings of new objects, so moving them
    // says nothing about where the next object goes.
    if (package && (node == package || node == enclosure || node == package->GetInterior()))
        return;
    if (const CNodeObj* side = FindAncestorOfClass(node, RUNTIME_CLASS(CESideObj))) {
        if (!GetNodeFrameInAncestor(frame, node, side))
            return;
        m_sideFrame = frame;
        // Finds the index by trying all six sides, the reverse of the split in PlaceOnSide: the
        // side at axis 1, end 0 gives index 2.
        if (const CEnclosureObj* parent = side->GetParent() ? side->GetParent()->AsEnclosureObj() : nullptr)
            for (int32_t i = 0; i < 6; ++i)
                if (parent->GetSide(i / 2, i % 2) == side)
                    m_nSideIndex = i;
        return;
    }
    if (!GetNodeFrameInAncestor(frame, node, container))
        return;
    // Advances the local copy, so m_packageFrame holds the place for the next object and the
    // recorded node itself does not move.
    AdvancePosition(frame, node);
    m_packageFrame = frame;
    // The flag says what the last object placed in the package was.
    m_nDataCentre = IsDataCentreEquipment(*node) ? 1 : 0;
}

// The mode and the node's place in the tree pick which of the three sizes is updated;
// PrepareNewComponent later reads the one for its own destination.
void CDocHistory::RecordSize(const CNodeObj* node)
{
    const auto* doc = dynamic_cast<const CFernixDoc*>(m_pDocument);
    if (!node || !doc || node->AsGroupObj() || IsMonitorProbe(node))
        return;
    TPoint3d* target = &m_packageSize;
    if (doc->GetMode() == CFernixDoc::kModeComponents) {
        target = &m_componentsSize;
    } else if (const CPackageObj* package = PackageOf(doc)) {
        // Without an enclosure, or for a node outside it, the package size remains the target.
        if (package->GetEnclosure() && node->IsDescendantOf(package->GetEnclosure()))
            target = &m_sideSize;
    }
    const TPoint3d size = node->GetSize();
    if (node->IsPlanar()) {
        target->x = size.x;
        target->y = size.y;
        target->z = m_componentsSize.z;
    } else {
        *target = size;
    }
}

void CDocHistory::RecordName(const CNodeObj* node)
{
    if (node)
        m_strName = node->GetName();
}

// Changes one axis at most, and leaves the frame as it was when no direction has room or the
// package has no valid box.
void CDocHistory::AdvancePosition(NodeFrame& frame, const CNodeObj* node) const
{
    const CPackageObj* package = PackageOf(dynamic_cast<const CFernixDoc*>(m_pDocument));
    if (!package || !node)
        return;
    TBox3d box;
    package->GetBox(box, NodeFrame::Identity());
    if (!box.IsValid())
        return;
    for (int axis = 0; axis < 3; ++axis) {
        // Taken from the full extent before either end moves, so both margins are equal: a box
        // from 0 to 10 shrinks to 0.1 to 9.9.
        const double margin = kPackageMargin * box.Size(axis);
        box.Min(axis) += margin;
        box.Max(axis) -= margin;
    }
    const TPoint3d size = node->GetSize();
    const double step[3] = {size.x, size.y, size.z};
    double position[3] = {frame.translation.x, frame.translation.y, frame.translation.z};
    bool moved = false;
    // Two steps are tested because the moved object starts one step on and ends one further. With
    // size 0.5 and an upper limit of 2.97, position 1.5 moves to 2.0, but 2.0 would end at 3.0, so
    // y is tried next.
    for (int axis = 0; axis < 3 && !moved; ++axis)
        if (position[axis] + 2 * step[axis] < box.Max(axis)) {
            position[axis] += step[axis];
            moved = true;
        }
    // Reached only when no axis has room forwards; the first axis with more than two steps down to
    // the lower limit goes back by one.
    for (int axis = 0; axis < 3 && !moved; ++axis)
        if (position[axis] - 2 * step[axis] > box.Min(axis)) {
            position[axis] -= step[axis];
            moved = true;
        }
    frame.translation = {position[0], position[1], position[2]};
}
