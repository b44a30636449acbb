// Queries about the model and per-object display and selection state.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "foundation/PathParts.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeId.h"
#include "model/tree/NodeTree.h"

#include <cmath>

namespace {

// Answers questions about the model tree and switches the display flags of single nodes. Lookups
// walk down from the package root or up through the parents, and give null or zero when there is
// nothing to search. The setters change flags on a node or its whole subtree and then report
// through NotifyCurrentOrOther, which picks the hint by whether the node is the current one.
CNodeObj* FindByGuid(CNodeObj* node, const TNodeId& id)
{
    if (!node)
        return nullptr;
    if (node->GetNodeId() == id)
        return node;
    // Depth first, a node before its children, so if an id occurs twice the first in tree order is
    // returned.
    if (CGroupObj* group = node->AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            if (CNodeObj* found = FindByGuid(child, id))
                return found;
    return nullptr;
}

} // namespace

CNodeObj* CFernixDoc::FindNodeByGuid(const TNodeId& id) const
{
    return FindByGuid(GetPackageRoot(), id);
}

CNodeObj* CFernixDoc::GetTopLevelObject(CNodeObj* node) const
{
    // Climbs until the parent is a container, interior or side, or there is no parent. For a part
    // in a group in an assembly directly under a container, the result is the assembly. A climb
    // that reaches the package stops there.
    while (node && !node->AsPackageObj()) {
        CGroupObj* parent = node->GetParent();
        // The room's interior and sides hold objects as the components root does.
        if (!parent || parent->AsContainerObj() || parent->AsInteriorObj() || parent->AsESideObj())
            break;
        node = parent;
    }
    return node;
}

double CFernixDoc::GetMaxModelSize() const
{
    const CGroupObj* root = GetPackageRoot();
    if (!root)
        return 0.0;
    const TPoint3d size = root->GetSize();
    // Absolute values make a negative extent count by its length: (-3, 2, 1) gives 3.
    return std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
}

void CFernixDoc::NotifyCurrentOrOther(const CNodeObj* node)
{
    NotifyUpdate(nullptr, node == GetCurrentNode() ? kHintCurrentObjectProps : kHintOtherObjects);
}

bool CFernixDoc::SetNodeHidden(CNodeObj* node, bool hide)
{
    if (!node)
        return false;
    CDocChangeScope change(this);
    if (hide)
        ModifyFlagsRecursive(node, kNodeHidden, 0);
    else
        ModifyFlagsRecursive(node, 0, kNodeHidden);
    NotifyCurrentOrOther(node);
    change.Commit();
    return true;
}

bool CFernixDoc::SetAssemblyClosed(CNodeObj* node, bool closed)
{
    if (!node)
        return false;
    // Only the node's own flag changes, since nested assemblies have their own open or closed
    // state.
    if (closed)
        node->ModifyFlags(kNodeClosedAssembly, 0);
    else
        node->ModifyFlags(0, kNodeClosedAssembly);
    NotifyCurrentOrOther(node);
    return true;
}

bool CFernixDoc::SetCustomColours(CNodeObj* node)
{
    if (!node)
        return false;
    // Custom look and wireframe exclude each other, so setting one clears the other in the same
    // call; SetComponentTypeColours clears both.
    ModifyFlagsRecursive(node, kNodeCustomLook, kNodeWireframe);
    NotifyCurrentOrOther(node);
    return true;
}

bool CFernixDoc::SetComponentTypeColours(CNodeObj* node)
{
    if (!node)
        return false;
    ModifyFlagsRecursive(node, 0, kNodeCustomLook | kNodeWireframe);
    NotifyCurrentOrOther(node);
    return true;
}

bool CFernixDoc::SetWireframe(CNodeObj* node)
{
    if (!node)
        return false;
    ModifyFlagsRecursive(node, kNodeWireframe, kNodeCustomLook);
    NotifyCurrentOrOther(node);
    return true;
}

QString CFernixDoc::ResolveDocumentPath(const QString& storedPart) const
{
    return ApplyPathPart(storedPart, m_pathName);
}

QString CFernixDoc::MakeDocumentRelativePath(const QString& path) const
{
    return GetDifferingPathPart(path, m_pathName);
}
