#include "model/tree/NodeTraversal.h"

#include "model/tree/GroupObj.h"

bool NodeTraversal::Run(CNodeObj* root)
{
    return RunFrom(root, NodeFrame::Identity());
}

bool NodeTraversal::RunFrom(CNodeObj* root, const NodeFrame& frame)
{
    if (!m_pProcessor || !root)
        return true;
    TNodeVisit visit;
    visit.frame = frame;
    visit.node = root;
    visit.root = root;
    return Visit(visit);
}

bool NodeTraversal::Visit(const TNodeVisit& visit)
{
    const CGroupObj* group = visit.node->AsGroupObj();
    if (!group)
        return m_pProcessor->Process(visit);
    if (m_bVisitGroups && !m_pProcessor->Process(visit))
        return false;
    const uint32_t flags = group->GetFlags();
    TNodeVisit child;
    child.depth = visit.depth + 1;
    child.flagsOr = visit.flagsOr | flags;
    child.flagsAnd = visit.flagsAnd & flags;
    child.root = visit.root;
    // Children are read anew each step: a processor may not add or remove them, but the count is
    // never read past its current end.
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        child.node = group->GetChildAt(i);
        // Siblings lie apart in memory: the next one is fetched while this one is processed, so a
        // walk over thousands of parts does not wait for each part's first read.
        if (i + 1 < group->GetChildCount()) {
            const CNodeObj* next = group->GetChildAt(i + 1);
            __builtin_prefetch(next);
            __builtin_prefetch(&next->GetFrame());
        }
        child.index = i;
        child.frame.SetProduct(visit.frame, child.node->GetFrame());
        if (!Visit(child))
            return false;
    }
    return true;
}
