/*
 * Gathers nodes of a subtree into caller-supplied lists by testing flags during a traversal, and
 * keeps child names unique within a group. The list functions differ in the values and masks they
 * hand to the collector and in whether groups are visited; the selected set adds a second pass for
 * parametric objects. The lists hold bare pointers, so code that may free nodes while working
 * through one must hold references, as ForEachInSelectedSet does.
 */
#include "document/NodeCollector.h"

#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "platform/StringIds.h"

#include <vector>

bool CNodeCollector::Process(const TNodeVisit& visit)
{
    const uint32_t flags = visit.node->GetFlags();
    // With mask and value both 0 the test is off; otherwise 0 == 0 would collect every node. A
    // value of 0 with a mask set asks for all masked bits to be clear.
    const bool ownTest = (m_value1 != 0 || m_mask1 != 0) && (flags & m_mask1) == m_value1;
    const bool pathTest = m_mask2 != 0 && (visit.flagsOr & m_mask2) == m_value2;
    if (ownTest || pathTest)
        m_out->Add(visit.node);
    return true;
}

void CNodeCollector::Collect(CNodeObj* root, bool visitGroups, uint32_t value1, uint32_t mask1, uint32_t value2,
                             uint32_t mask2, TGrowArray<CNodeObj*>& out)
{
    // Bits outside the mask are dropped, since they could never match: value 0x9 with mask 0x8
    // becomes 0x8.
    m_value1 = value1 & mask1;
    m_mask1 = mask1;
    m_value2 = value2 & mask2;
    m_mask2 = mask2;
    m_out = &out;
    out.RemoveAll();
    if (root)
        NodeTraversal(this, visitGroups).Run(root);
}

bool CParametricObjCollector::Process(const TNodeVisit& visit)
{
    if (visit.node->AsParametricObj() && visit.node->HasFlags(kNodeMultiSelected))
        m_out.Add(visit.node);
    return true;
}

bool CNodeNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_group)
        return true;
    for (const CNodeObj* child : m_group->GetChildren())
        if (child != m_leftOut && child->GetName() == name)
            return false;
    return true;
}

QString MakeUniqueNodeName(const CGroupObj* group, const QString& name, const CNodeObj* leftOut)
{
    QString result;
    MakeUniqueName(CNodeNameChecker(group, leftOut), name, result, kNumberingDash);
    return result;
}

// The source may have changed since the Copy: only children of the same class at the same index
// are paired.
void CopyNodeIdsByIndex(const CNodeObj* source, CNodeObj* target)
{
    if (source->GetRuntimeClass() != target->GetRuntimeClass())
        return;
    const CGroupObj* sourceGroup = source->AsGroupObj();
    CGroupObj* targetGroup = target->AsGroupObj();
    // A leaf, parametric object or NewPcbObj takes the id as one unit, and its children are not
    // visited; another group keeps its own id.
    if (!sourceGroup || source->AsParametricObj() || source->AsNewPcbObj()) {
        target->SetNodeId(source->GetNodeId());
        return;
    }
    // Surplus children on either side are left alone: 3 against 5 pairs indices 0 to 2.
    const int32_t count = std::min(sourceGroup->GetChildCount(), targetGroup->GetChildCount());
    for (int32_t i = 0; i < count; ++i)
        CopyNodeIdsByIndex(sourceGroup->GetChildAt(i), targetGroup->GetChildAt(i));
}

namespace fx {

bool ForEachInSelectedSet(CNodeObj* container, uint32_t skipBits, uint32_t nothing,
                          const std::function<void(CNodeObj*)>& action)
{
    TGrowArray<CNodeObj*> selected;
    CollectSelectedSet(container, selected);
    if (selected.GetCount() == 0) {
        AfxMessageBox(IDP_SELECT_AT_LEAST_ONE);
        return false;
    }
    // A parametric object later in the list may lie inside an assembly an earlier action freed.
    std::vector<fx::RefPtr<CNodeObj>> held(selected.begin(), selected.end());
    bool acted = false;
    for (CNodeObj* node : selected) {
        // Flags are read at the node's turn, so what an earlier action changed counts.
        if (node->HasFlags(skipBits))
            continue;
        action(node);
        acted = true;
    }
    if (!acted)
        AfxMessageBox(nothing);
    return acted;
}

void CollectSelectedOfLevel(CNodeObj* root, TGrowArray<CNodeObj*>& out)
{
    CNodeCollector().Collect(root, true, kNodeMultiSelected, kNodeMultiSelected, 0, 0, out);
}

void CollectSelectedLeaves(CNodeObj* root, TGrowArray<CNodeObj*>& out)
{
    CNodeCollector().Collect(root, false, kNodeMultiSelected, kNodeMultiSelected, 0, 0, out);
}

void CollectSelectedSet(CNodeObj* root, TGrowArray<CNodeObj*>& out)
{
    // The leaves come first because Collect empties the list, while the parametric pass only
    // appends.
    CollectSelectedLeaves(root, out);
    CParametricObjCollector parametric(out);
    if (root)
        NodeTraversal(&parametric, true).Run(root);
}

void CollectObjectsToColour(CNodeObj* root, TGrowArray<CNodeObj*>& out)
{
    // The own test wants the selected bit set and kNodeNoVisualProps clear; the path test ignores
    // the latter.
    CNodeCollector().Collect(root, false, kNodeMultiSelected, kNodeMultiSelected | kNodeNoVisualProps,
                             kNodeMultiSelected, kNodeMultiSelected, out);
}

void CollectAssemblyObjectsToColour(CNodeObj* assembly, TGrowArray<CNodeObj*>& out)
{
    CNodeCollector().Collect(assembly, false, 0, kNodeNoVisualProps | kNodeGenerated1, 0, 0, out);
}

} // namespace fx
