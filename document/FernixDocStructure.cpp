// The structural edits of the tree: delete, assemble and disassemble, convert a parametric object
// to an assembly, move an assembly's origin and change an object's place among its siblings.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/NodeRoles.h"
#include "document/DocHints.h"
#include "document/GridPipeline.h"
#include "document/GroupOrigin.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "foundation/UserQuestions.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The child after the node, the one before it when it is the last, the parent for an only
// child, none without a parent.
CNodeObj* NextCurrentAfterDelete(const CNodeObj* node)
{
    CGroupObj* parent = node->GetParent();
    if (!parent)
        return nullptr;
    const int32_t index = parent->IndexOfChild(node);
    const int32_t count = parent->GetChildCount();
    if (count <= 1)
        return parent;
    // For the last of three children, index 2, the test 3 < 3 fails and child 1 is returned.
    return index + 1 < count ? parent->GetChildAt(index + 1) : parent->GetChildAt(index - 1);
}

// A child leaving a parametric object loses the layout's restrictions and stays one object.
void MakeIndependentOfLayout(CNodeObj* child)
{
    // The restrictions are removed from the whole subtree, while the flags set below concern the
    // child alone.
    ModifyFlagsRecursive(child, 0, kNodeLayoutRestrictions);
    if (child->AsParametricObj())
        child->ModifyFlags(kNodeClosedAssembly, 0);
    else if (child->AsGroupObj())
        child->ModifyFlags(CGroupObj::kNewGroupFlags, 0);
}

} // namespace

bool CFernixDoc::IsLocked() const
{
    return m_editorLock || m_syncLock;
}

void CFernixDoc::OnEditDelete()
{
    CNodeObj* node = GetCurrentNode();
    if (!node || IsLocked() || !ConfirmDelete(m_services.Profile()))
        return;
    CDocEditScope change(*this);
    // Chosen before the detach, because the choice depends on the node's siblings and parent.
    CNodeObj* next = NextCurrentAfterDelete(node);
    // The copied node may lie anywhere inside the deleted subtree; the pointer is dropped so that
    // it does not outlive it.
    if (m_copiedNode && IsNodeInSubtree(m_copiedNode, node))
        m_copiedNode = nullptr;
    DetachNode(node, true);
    m_gridPipeline->RebuildAll();
    {
        CDocUpdateBatch batch(this);
        SetCurrentNode(next, false, true, true);
        NotifyUpdate(this, kHintTreeStructure);
        batch.Send();
    }
    change.Commit();
}

void CFernixDoc::OnSelectedDelete()
{
    if (!ConfirmDeleteSelected(m_services.Profile()))
        return;
    const bool deleted = fx::ForEachInSelectedSet(GetCurrentContainer(), kNodeNotRemovable, IDP_SELECT_DELETABLE,
                                                  [this](CNodeObj* node) {
                                                      if (!node->GetParent())
                                                          return; // freed with an assembly before it
                                                      if (m_copiedNode && IsNodeInSubtree(m_copiedNode, node))
                                                          m_copiedNode = nullptr;
                                                      // As with the copied node, the anchor may be a
                                                      // descendant of the deleted object and not just the
                                                      // object itself.
                                                      if (m_selectionAnchor && IsNodeInSubtree(m_selectionAnchor, node))
                                                          m_selectionAnchor = nullptr;
                                                      DetachNode(node, true);
                                                  });
    if (!deleted)
        return;
    SetModifiedFlag(true);
    NotifyUpdate(nullptr, kHintTreeStructure | kHintGeometryInPlace);
}

void CFernixDoc::OnAssemble()
{
    CGroupObj* container = GetCurrentContainer();
    // The search for selected nodes covers the whole components or library tree when the container
    // lies in one of them, and otherwise just the container.
    CNodeObj* root = container;
    if (IsNodeInSubtree(container, GetComponentsRoot()))
        root = GetComponentsRoot();
    else if (GetLibraryRoot() && IsNodeInSubtree(container, GetLibraryRoot()))
        root = GetLibraryRoot();
    TGrowArray<CNodeObj*> selected;
    fx::CollectSelectedOfLevel(root, selected);
    AssembleNodes(selected, true, nullptr, false);
}

// Moves sibling nodes into a new group that is added to their parent. All refusals come before the
// change is opened, so a refused call leaves the tree as it was. Returns the group, or null for an
// empty list, a refusal, or when the current node cannot be released.
CGroupObj* CFernixDoc::AssembleNodes(const TGrowArray<CNodeObj*>& nodes, bool messages, const QString* name, bool open)
{
    if (nodes.GetCount() == 0)
        return nullptr;
    auto refuse = [messages](uint32_t message) -> CGroupObj* {
        if (messages)
            AfxMessageBox(message);
        return nullptr;
    };
    for (const CNodeObj* node : nodes)
        if (node->HasFlags(kNodeNotRemovable))
            return refuse(IDP_ASSEMBLE_NOT_REMOVABLE);
    // The first node sets the parent the others must share; a root has none and is refused.
    CGroupObj* parent = nodes[0]->GetParent();
    if (!parent)
        return refuse(IDP_ASSEMBLE_LEVELS);
    for (int32_t i = 0; i < nodes.GetCount(); ++i) {
        if (nodes[i]->GetParent() != parent)
            return refuse(IDP_ASSEMBLE_LEVELS);
        // Comparing neighbours is enough to prove that all nodes agree: for side, side, interior
        // the second and third differ and the call is refused.
        if (i > 0 && SubtreeHasPlacementKind(nodes[i], false) != SubtreeHasPlacementKind(nodes[i - 1], false))
            return refuse(IDP_ASSEMBLE_SIDE_AND_INTERIOR);
    }

    CDocEditScope change(*this);
    if (SetCurrentNode(nullptr, true, true, true) == 0)
        return nullptr;
    TBox3d box;
    // The boxes are taken with the nodes' own frames, so their union is in the parent's
    // coordinates.
    for (const CNodeObj* node : nodes) {
        TBox3d own;
        node->GetBox(own, node->GetFrame());
        box.Include(own);
    }
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    const QString baseName = name ? *name : LoadString(IDS_DEFAULT_ASSEMBLY_NAME);
    NodeFrame frame;
    // The group's origin goes to the minimum corner of the common box; without a valid box the
    // frame keeps its initial state.
    if (box.IsValid())
        frame.translation = box.GetMin();
    group->SetFrame(frame);
    NodeFrame inverse = frame;
    inverse.Invert();
    for (CNodeObj* node : nodes) {
        // The reference keeps the node alive between leaving the old parent and joining the group.
        fx::RefPtr<CNodeObj> moved = node->RemoveFromParent();
        // Cancels the group's frame so that nothing moves in space. With the group at x = 2, a
        // node at x = 5 becomes 3 inside it, and 2 + 3 is again 5.
        node->GetFrame().PreMultiply(inverse);
        group->AddChild(moved);
        node->ModifyFlags(0, kNodeMultiSelected);
        // The node's selection flag is already cleared, so the new anchor comes from the nodes
        // that are still selected.
        if (node == m_selectionAnchor) {
            m_selectionAnchor = nullptr;
            UpdateSelectionAnchor(nullptr);
        }
    }
    group->SetName(MakeUniqueNodeName(parent, baseName));
    parent->AddChild(group);
    if (open)
        group->ModifyFlags(0, kNodeClosedAssembly);
    SetCurrentNode(group.Get(), true, true, true);
    // A silent call sends no hint and does not commit the change opened above.
    if (messages) {
        change.Notify(kHintTreeStructure);
        change.Commit();
    }
    return group.Get();
}

void CFernixDoc::OnDisassemble()
{
    CNodeObj* node = GetCurrentNode();
    CGroupObj* assembly = node ? node->AsGroupObj() : nullptr;
    // CanDisassemble ensures that the assembly and its parent exist, so both are used below
    // without a check.
    if (!CanDisassemble() || SetCurrentNode(nullptr, true, true, true) == 0)
        return;
    CDocEditScope change(*this);
    CGroupObj* parent = assembly->GetParent();
    const int32_t index = parent->IndexOfChild(assembly);
    // The reference keeps the removed assembly alive while its children and frame are still
    // needed.
    fx::RefPtr<CNodeObj> held = parent->RemoveChildAt(index);
    const bool fromLayout = assembly->AsParametricObj() != nullptr;
    const int32_t count = assembly->GetChildCount();
    // Child 0 is taken each time because the rest move up. With the assembly at index 2 and three
    // children, they land at 2, 3 and 4 in their old order.
    for (int32_t k = 0; k < count; ++k) {
        fx::RefPtr<CNodeObj> child = assembly->RemoveChildAt(0);
        // Folds the assembly's frame into the child's, so the child stays where it was in space
        // once the assembly is gone.
        child->GetFrame().PreMultiply(assembly->GetFrame());
        if (fromLayout)
            MakeIndependentOfLayout(child.Get());
        // Names are made unique again, since a name free inside the assembly may already be taken
        // in the parent.
        child->SetName(MakeUniqueNodeName(parent, child->GetName()));
        parent->InsertChild(index + k, child, true);
    }
    held.Reset();
    {
        CDocUpdateBatch batch(this);
        SetCurrentNode(count > 0 ? parent->GetChildAt(index) : parent, true, true, true);
        NotifyUpdate(nullptr, kHintCurrentObject | kHintTreeStructure);
        batch.Send();
    }
    m_gridPipeline->RebuildAll();
    change.Commit();
}

void CFernixDoc::OnConvertToComplexObject()
{
    CNodeObj* node = GetCurrentNode();
    CGroupObj* parametric = node ? node->AsGroupObj() : nullptr;
    if (!CanConvertToComplexObject() || SetCurrentNode(nullptr, true, true, true) == 0)
        return;
    CDocEditScope change(*this);
    CGroupObj* parent = parametric->GetParent();
    const int32_t index = parent->IndexOfChild(parametric);
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    group->SetName(parametric->GetName());
    // The new group takes over the parametric object's frame, so the children keep their own
    // frames unchanged.
    group->SetFrame(parametric->GetFrame());
    fx::RefPtr<CNodeObj> held = parent->RemoveChildAt(index);
    // A file may claim more generated children than the object holds.
    const int32_t generated = std::min(parametric->GetFixedChildren(), parametric->GetChildCount());
    for (int32_t k = 0; k < generated; ++k) {
        fx::RefPtr<CNodeObj> child = parametric->RemoveChildAt(0);
        MakeIndependentOfLayout(child.Get());
        group->InsertChild(k, child, true);
    }
    held.Reset();
    // Using the old index keeps the object's place among its siblings.
    parent->InsertChild(index, group, true);
    {
        CDocUpdateBatch batch(this);
        SetCurrentNode(group.Get(), true, true, true);
        NotifyUpdate(nullptr, kHintCurrentObject | kHintTreeStructure);
        batch.Send();
    }
    change.Commit();
}

void CFernixDoc::OnResetOrigin()
{
    CNodeObj* node = GetCurrentNode();
    CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    // The move itself is the last condition, so it runs only for a group that is free to move, and
    // a false result ends the command without marking the document modified.
    if (!group || group->HasFlags(kNodePositionFixed) || !MoveGroupOriginToBoxCorner(*group))
        return;
    SetModifiedFlag(true);
    NotifyUpdate(nullptr, kHintMovedResized | kHintGrid);
}

void CFernixDoc::OnMovePriority(bool increase)
{
    CNodeObj* node = GetCurrentNode();
    CGroupObj* parent = node ? node->GetParent() : nullptr;
    // Shares its rule with PriorityTarget, whose -1 covers a missing parent and a move past either
    // end.
    const int32_t target = PriorityTarget(increase);
    if (!parent || target < 0)
        return;
    parent->MoveChild(parent->IndexOfChild(node), target);
    SetModifiedFlag(true);
    NotifyUpdate(nullptr, kHintTreeStructure);
}

int32_t CFernixDoc::PriorityTarget(bool increase) const
{
    const CNodeObj* node = GetCurrentNode();
    const CGroupObj* parent = node ? node->GetParent() : nullptr;
    if (!parent)
        return -1;
    const int32_t index = parent->IndexOfChild(node);
    const int32_t first = parent->GetFixedChildren();
    const int32_t count = parent->GetChildCount();
    const int32_t target = increase ? index + 1 : index - 1;
    // Generated children come first and keep their places. With 2 of them among 5, indices 2 to 4
    // can trade places: index 2 cannot go down to 1, nor index 4 up to 5.
    if (index < first || index >= count || target < first || target >= count)
        return -1;
    return target;
}

bool CFernixDoc::CanDisassemble() const
{
    const CNodeObj* node = GetCurrentNode();
    const CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    // A group inside a parametric object is refused, because its place there belongs to that
    // object's layout.
    return group && group->GetParent() && group->GetChildCount() > 0 && !group->HasFlags(kNodeNoDisassemble) &&
           !HasParametricAncestor(group);
}

bool CFernixDoc::CanConvertToComplexObject() const
{
    const CNodeObj* node = GetCurrentNode();
    const CGroupObj* group = node && node->AsParametricObj() ? node->AsGroupObj() : nullptr;
    // Both counts must be positive, so that OnConvertToComplexObject has at least one child to
    // move into the new group.
    return group && group->GetParent() && group->GetFixedChildren() > 0 && group->GetChildCount() > 0 &&
           !group->HasFlags(kNodeNoDisassemble);
}

bool CFernixDoc::CanClone() const
{
    const CNodeObj* node = GetCurrentNode();
    // The parent is tested for null before it is asked for a size, so a root cannot be cloned.
    return node && !node->HasFlags(kNodeNotCopyable) && !HasParametricAncestor(node) && node->GetParent() &&
           node->GetParent()->HasSize();
}
