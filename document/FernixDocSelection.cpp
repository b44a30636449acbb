// Selection of objects, the monitor probes of the package tree, replacing the package, and the
// multi-object edit of the selected-properties dialog.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/NodeCollector.h"
#include "model/tree/PackageObj.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"

namespace {

// Keeps the multi-selection, its anchor and the set of property objects edited together. Selection
// is a flag on the nodes, while m_selectionAnchor points to one selected node, so code that clears
// flags or replaces the tree must also renew or drop the anchor. For a multi-edit,
// SetMultiEditObjects comes first, PropagateMultiEdit copies object 0 to the rest, RevertMultiEdit
// undoes that, and ClearMultiEdit ends it.
bool IsClosedAssembly(const CNodeObj* node)
{
    return node->HasFlags(kNodeClosedAssembly) && !node->HasFlags(kNodeNeverClosed);
}

} // namespace

CNodeObj* FindOutermostClosedAssembly(CNodeObj* node)
{
    if (!node)
        return nullptr;
    // The climb goes on past open groups. If closed A holds open B, which holds the node, the
    // result is A; with no closed ancestor it is the node itself.
    CNodeObj* outermost = node;
    for (CGroupObj* up = node->GetParent(); up; up = up->GetParent())
        if (IsClosedAssembly(up))
            outermost = up;
    return outermost;
}

CNodeObj* CFernixDoc::FindFirstSelected() const
{
    CNodeObj* root = nullptr;
    if (m_mode == kModePackage)
        root = GetPackageRoot();
    else if (m_mode == kModeComponents)
        root = GetComponentsRoot();
    if (!root)
        return nullptr;
    // The combined flags of the subtree show whether anything is selected before a list is built.
    uint32_t flagsOr = 0;
    GetSubtreeFlags(root, &flagsOr, nullptr);
    if (!(flagsOr & kNodeMultiSelected))
        return nullptr;
    TGrowArray<CNodeObj*> selected;
    fx::CollectSelectedOfLevel(root, selected);
    return selected.GetCount() > 0 ? selected[0] : nullptr;
}

bool CFernixDoc::UpdateSelectionAnchor(CNodeObj* node)
{
    if (!m_selectionAnchor) {
        m_selectionAnchor = FindFirstSelected();
        return m_selectionAnchor != nullptr;
    }
    // An anchor that lies neither under a package nor in the components tree is replaced by the
    // first selected node, which may be none.
    if (!FindAncestorOfClass(m_selectionAnchor, RUNTIME_CLASS(CPackageObj)) &&
        GetTreeKind(m_selectionAnchor) != kTreeComponents) {
        m_selectionAnchor = FindFirstSelected();
        return true;
    }
    if (!node)
        return false;
    CNodeObj* level = nullptr;
    if (m_mode == kModeComponents)
        level = node->GetParent();
    else if (m_mode == kModePackage)
        level = GetPackageRoot();
    if (!level)
        return false;
    // The node becomes the anchor only if it leaves exactly one selected object on its level;
    // picking a second one there keeps the first as anchor.
    TGrowArray<CNodeObj*> selected;
    fx::CollectSelectedOfLevel(level, selected);
    if (selected.GetCount() != 1)
        return false;
    m_selectionAnchor = node;
    return true;
}

void CFernixDoc::RecomputeSelectionAnchor()
{
    if (m_selectionAnchor && m_selectionAnchor->HasFlags(kNodeMultiSelected))
        return;
    // With the anchor cleared, UpdateSelectionAnchor takes its first branch and never looks at the
    // node, so null is a valid argument.
    m_selectionAnchor = nullptr;
    UpdateSelectionAnchor(nullptr);
}

void CFernixDoc::ToggleSelected(CNodeObj* node, bool outermost)
{
    if (outermost)
        node = FindOutermostClosedAssembly(node);
    if (!node)
        return;
    if (node->HasFlags(kNodeMultiSelected)) {
        // The flag is cleared before the anchor is renewed, or FindFirstSelected could return this
        // same node again.
        node->ModifyFlags(0, kNodeMultiSelected);
        if (node == m_selectionAnchor) {
            m_selectionAnchor = nullptr;
            UpdateSelectionAnchor(nullptr);
        }
    } else {
        node->ModifyFlags(kNodeMultiSelected, 0);
        UpdateSelectionAnchor(node);
    }
    NotifyCurrentOrOther(node);
}

void CFernixDoc::OnUnselectAll()
{
    if (GetCurrentContainer())
        ModifyFlagsRecursive(GetCurrentContainer(), 0, kNodeMultiSelected);
    m_selectionAnchor = nullptr;
    NotifyUpdate(nullptr, kHintOtherObjects);
}

void CFernixDoc::AddToSelection(const TGrowArray<CNodeObj*>& nodes)
{
    CNodeObj* package = GetPackageRoot();
    CNodeObj* enclosure = nullptr;
    if (package)
        for (CNodeObj* child : package->AsGroupObj()->GetChildren())
            if (child->AsEnclosureObj())
                enclosure = child;
    // Looked up by name, so the result can be null if no such class is registered; the test below
    // allows for that.
    static const CRuntimeClass* const coolMdl = CRuntimeClass::FromName("CCoolMdl");
    for (CNodeObj* node : nodes) {
        // Objects on the room's sides are not picked by a rubber band.
        if (!node || (enclosure && node->IsDescendantOf(enclosure->AsGroupObj())))
            continue;
        CGroupObj* parent = node->GetParent();
        // A child of such an object stands for its parent. Two children of one parent select it
        // once, as the second finds the flag already set.
        CNodeObj* target = parent && coolMdl && parent->IsKindOf(coolMdl) ? parent : node;
        if (!target->HasFlags(kNodeMultiSelected)) {
            target->ModifyFlags(kNodeMultiSelected, 0);
            UpdateSelectionAnchor(target);
        }
    }
    if (nodes.GetCount() > 0)
        NotifyUpdate(nullptr, kHintOtherObjects);
}

int32_t CFernixDoc::GetProbeIndex(const QString& name)
{
    if (name.isEmpty() || !GetPackageRoot())
        return -1;
    CNodeObj* node = FindNodeByPath(GetPackageRoot(), name);
    if (!node)
        return -1;
    TGrowArray<CNodeObj*> probes;
    CollectMonitorProbes(probes);
    // The index follows the order in which CollectMonitorProbes lists the probes, so it holds only
    // while the tree is unchanged.
    return probes.Find(node);
}

bool CFernixDoc::GetFrameInCurrentContainer(const CNodeObj* node, NodeFrame& frame) const
{
    return GetNodeFrameInAncestor(frame, node, GetCurrentContainer());
}

void CFernixDoc::ReplacePackageRoot(CGroupObj* package)
{
    if (package == GetPackageRoot())
        return;
    // Current node, container and anchor may point into the old package, so they are dropped
    // before SetPackageRootOwned replaces it.
    CDocFacade::SetCurrentNode(nullptr);
    m_currentTreeKind = kTreeNone;
    SetCurrentContainer(nullptr);
    m_selectionAnchor = nullptr;
    if (GetTreeKind(m_rememberedContainer) == kTreePackage)
        m_rememberedContainer = nullptr; // it goes with the old package
    SetPackageRootOwned(package);
    SetCurrentContainer(package);
    ResetModelData();
    NotifyUpdate(nullptr, kHintTreeStructure);
}

void CFernixDoc::SetMultiEditObjects(const std::vector<CModelProps*>& objects)
{
    m_multiEditObjects = objects;
}

void CFernixDoc::PropagateMultiEdit()
{
    // Copies are taken once, before the first propagation, so later calls do not overwrite the
    // values RevertMultiEdit needs. Null objects get null copies to keep the indices aligned.
    if (m_multiEditCopies.empty())
        for (CModelProps* props : m_multiEditObjects)
            m_multiEditCopies.emplace_back(props ? props->Clone() : nullptr);
    if (m_multiEditObjects.empty() || !m_multiEditObjects[0])
        return;
    for (size_t i = 1; i < m_multiEditObjects.size(); ++i)
        if (m_multiEditObjects[i])
            m_multiEditObjects[i]->CopyFrom(*m_multiEditObjects[0]);
}

void CFernixDoc::RevertMultiEdit()
{
    // Object 0 is the source of the propagation and is not restored here. Without a propagation
    // there are no copies, and the loop does nothing.
    for (size_t i = 1; i < m_multiEditObjects.size() && i < m_multiEditCopies.size(); ++i)
        if (m_multiEditObjects[i] && m_multiEditCopies[i])
            m_multiEditObjects[i]->CopyFrom(*m_multiEditCopies[i]);
}

void CFernixDoc::ClearMultiEdit()
{
    m_multiEditCopies.clear();
    m_multiEditObjects.clear();
}

void CFernixDoc::SetEditTogetherNodes(const TGrowArray<CNodeObj*>& nodes)
{
    m_editTogether.clear();
    m_editTogether.reserve(static_cast<size_t>(nodes.GetCount()));
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
        m_editTogether.emplace_back(nodes[i]);
}

void CFernixDoc::ClearEditTogetherNodes()
{
    m_editTogether.clear();
}
