// Drag and drop in the objects manager: a node moved or copied onto another node, within its
// tree, between the project's trees, or into and out of the open object library.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/GridPipeline.h"
#include "document/NameConflict.h"
#include "document/NodeCollector.h"
#include "document/NodeRoles.h"
#include "document/ObjLib.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"

namespace {

// The node a tree keeps its top-level objects in: the containers, the room's interior and sides.
bool IsHolder(const CNodeObj* node)
{
    CNodeObj* n = const_cast<CNodeObj*>(node);
    return !n->GetParent() || n->AsContainerObj() || n->AsInteriorObj() || n->AsESideObj() || n->AsPackageObj();
}

CNodeObj* HolderOf(CNodeObj* node)
{
    CNodeObj* up = node;
    while (!IsHolder(up))
        up = up->GetParent();
    return up;
}

// What a destination may hold: 1 room-side objects (on a room side), 0 free-standing ones (in the
// room), -1 either (the components and library roots, and groups with no components yet).
int32_t DestinationPlacementKind(CGroupObj* destination)
{
    if (destination->AsESideObj() || FindAncestorOfClass(destination, RUNTIME_CLASS(CESideObj)))
        return 1;
    if (destination->AsInteriorObj() || FindAncestorOfClass(destination, RUNTIME_CLASS(CInteriorObj)))
        return 0;
    if (destination->AsContainerObj())
        return -1;
    if (SubtreeHasPlacementKind(destination, false))
        return 1;
    return SubtreeHasPlacementKind(destination, true) ? 0 : -1;
}

bool IsClosedAssembly(const CNodeObj* node)
{
    return node->HasFlags(kNodeClosedAssembly) && !node->HasFlags(kNodeNeverClosed);
}

} // namespace

void CFernixDoc::BeginNodeDrag()
{
    if (m_nodeDragOpen)
        return;
    CObjLib* library = GetOpenObjLib();
    m_nodeDragLibrary = library && library->GetRoot();
    if (m_nodeDragLibrary)
        library->BeginChange();
    BeginChange(1);
    m_nodeDragOpen = true;
}

void CFernixDoc::CancelNodeDrag()
{
    if (!m_nodeDragOpen)
        return;
    m_nodeDragOpen = false;
    if (m_nodeDragLibrary)
        if (CObjLib* library = GetOpenObjLib())
            library->EndChange(false);
    m_nodeDragLibrary = false;
    EndChange(false);
}

int32_t CFernixDoc::DropNode(CNodeObj* node, CNodeObj* target, bool testOnly, bool control)
{
    if (!node || !target)
        return kDropRefused;
    // The room takes a free-standing object into its interior, where a create command puts one.
    if (CPackageObj* room = target->AsPackageObj(); room && room->GetInterior() && !SubtreeHasPlacementKind(node, false))
        target = room->GetInterior();
    if (IsNodeInSubtree(target, node) || target->HasFlags(kNodeGridZone))
        return kDropRefused;
    const int32_t sourceKind = GetTreeKind(node);
    const int32_t targetKind = GetTreeKind(target);
    if (sourceKind == kTreeNone || targetKind == kTreeNone)
        return kDropRefused;
    const bool intoLibrary = targetKind == kTreeLibrary && sourceKind != kTreeLibrary;
    if (!testOnly && SubtreeHasObjectGrid(node) && (targetKind == kTreeLibrary || targetKind == kTreeComponents)) {
        AfxMessageBox(targetKind == kTreeLibrary ? IDP_GRID_ZONES_IN_LIBRARY : IDP_GRID_ZONES_IN_PROJECT_OBJECTS);
        return kDropRefused;
    }
    const bool copy = sourceKind != targetKind && (!control || sourceKind == kTreeLibrary);
    CGroupObj* oldParent = node->GetParent();
    if (!oldParent)
        return kDropRefused;
    if (!copy) {
        const int32_t at = oldParent->IndexOfChild(node);
        if (node == target || at < oldParent->GetFixedChildren() || at >= oldParent->GetChildCount())
            return kDropRefused;
    }

    CGroupObj* destination = target->AsGroupObj();
    int32_t index = 0;
    if (destination && !target->AsNewPcbBoardGrp() && !IsClosedAssembly(target)) {
        // Fixed leading children (a side's boundary, the room's parts) keep their places.
        index = destination->GetFixedChildren();
    } else {
        destination = target->GetParent();
        if (!destination)
            return kDropRefused;
        index = destination->IndexOfChild(target) + 1;
    }
    if (index < destination->GetFixedChildren() || index > destination->GetChildCount())
        return kDropRefused;
    const int32_t holds = DestinationPlacementKind(destination);
    if (holds >= 0 && (holds == 1) != SubtreeHasPlacementKind(node, false))
        return kDropRefused;
    if (testOnly)
        return copy ? kDropCopied : kDropMoved;

    // The node keeps its place relative to the holder of its top-level object, unless it comes
    // into the room from another tree or leaves its room side.
    NodeFrame frame;
    const CNodeObj* side = FindAncestorOfClass(node, RUNTIME_CLASS(CESideObj));
    const bool intoPackage = targetKind == kTreePackage && sourceKind != kTreePackage;
    if (!intoPackage && !(side && destination != side)) {
        NodeFrame inOldHolder;
        NodeFrame destinationInHolder;
        GetNodeFrameInAncestor(inOldHolder, node, HolderOf(oldParent));
        GetNodeFrameInAncestor(destinationInHolder, destination, HolderOf(destination));
        destinationInHolder.Invert();
        frame = destinationInHolder;
        frame.Multiply(inOldHolder);
    }

    // A drop without its drag opens the changes here, and closes them when it is refused.
    const bool ownDrag = !m_nodeDragOpen;
    if (ownDrag)
        BeginNodeDrag();
    const fx::RefPtr<CNodeObj> held(node);
    fx::RefPtr<CNodeObj> inserted;
    if (copy || intoLibrary)
        inserted = node->Clone();
    if (ResolveChildNameConflict(destination, inserted ? inserted.Get() : node) == kNameCancelled) {
        if (ownDrag)
            CancelNodeDrag();
        return kDropRefused;
    }
    if (!inserted) {
        if (oldParent == destination && oldParent->IndexOfChild(node) < index)
            --index;
        DetachNode(node, true);
        inserted = held;
    }
    inserted->SetFrame(frame);
    destination->InsertChild(index, inserted, intoLibrary);
    // A copy out of the object library shares its boards' components with the library: it binds
    // them to the project's instead.
    if (copy && sourceKind == kTreeLibrary && targetKind != kTreeLibrary)
        if (IDocObjectServices* services = TDocObjectServicesSlot::Get())
            services->MergeBoardComponents(*this, *inserted);
    if (intoPackage) {
        NodeFrame placed = inserted->GetFrame();
        if (ApplyEquipmentLevel(*this, *inserted, placed))
            inserted->SetFrame(placed);
    }
    const bool movedIntoLibrary = intoLibrary && !copy;
    if (intoLibrary && copy)
        CopyNodeIdsByIndex(node, inserted.Get());
    else if (movedIntoLibrary)
        DetachNode(node, true);

    m_gridPipeline->RebuildAll();
    CObjLib* library = m_nodeDragLibrary ? GetOpenObjLib() : nullptr;
    m_nodeDragOpen = false;
    m_nodeDragLibrary = false;
    if (targetKind == kTreeLibrary) {
        if (CObjLib* open = GetOpenObjLib()) {
            open->SetModified(true);
            if (library)
                open->EndChange(true);
        }
        if (movedIntoLibrary)
            SetModifiedFlag(true);
        EndChange(movedIntoLibrary);
    } else {
        if (library)
            library->EndChange(false);
        SetModifiedFlag(true);
        EndChange(true);
    }
    CDocUpdateBatch batch(this);
    SetCurrentNode(inserted.Get(), false, true, true);
    NotifyUpdate(nullptr, kHintTreeStructure);
    batch.Send();
    return copy ? kDropCopied : kDropMoved;
}
