// The subtree walk: every node below a root is handed to a processor together with its frame in
// the root's coordinates, its place in the tree and the flags of the groups above it.
#pragma once

#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"

#include <cstdint>

class CNodeObj;

// What the processor learns of each node.
struct TNodeVisit
{
    NodeFrame frame;              // the node's frame in the coordinates of the walk's root
    CNodeObj* node = nullptr;
    int32_t index = 0;            // in its parent (0 for the root)
    int32_t depth = 0;            // 0 for the root
    uint32_t flagsOr = 0;         // OR of the flag words of the groups above the node
    uint32_t flagsAnd = 0x7FFFF;  // AND of those flag words
    CNodeObj* root = nullptr;
};

class INodeProcessor
{
public:
    // False stops the walk.
    virtual bool Process(const TNodeVisit& visit) = 0;

protected:
    virtual ~INodeProcessor() = default;
};

class NodeTraversal
{
public:
    NodeTraversal() = default;
    NodeTraversal(INodeProcessor* processor, bool visitGroups) : m_pProcessor(processor), m_bVisitGroups(visitGroups) {}

    // Walks the subtree with the identity frame for the root; false when the processor stopped
    // it. Without a processor nothing happens (true).
    bool Run(CNodeObj* root);
    // The same with the caller's frame for the root.
    bool RunFrom(CNodeObj* root, const NodeFrame& frame);
    // A leaf goes to the processor; a group goes first itself (when groups are visited), then each
    // child with frame ∘ child frame, depth + 1 and the group's flags folded into OR and AND.
    bool Visit(const TNodeVisit& visit);

    INodeProcessor* m_pProcessor = nullptr;
    bool m_bVisitGroups = false;
};

// A walk with a callable processor: fn(const TNodeVisit&) -> bool.
template <class Fn>
bool TraverseNodes(CNodeObj* root, bool visitGroups, Fn&& fn)
{
    struct Processor final : INodeProcessor
    {
        explicit Processor(Fn& f) : m_fn(f) {}
        bool Process(const TNodeVisit& visit) override { return m_fn(visit); }
        Fn& m_fn;
    } processor(fn);
    return NodeTraversal(&processor, visitGroups).Run(root);
}

// The leaves below a root (the root itself when it is one), in tree order, without the frames
// and flags a traversal composes for each node: for callers that need only the nodes.
// fn(CNodeObj&); children are read anew each step, as in the traversal.
template <class Fn>
void ForEachLeaf(CNodeObj* root, Fn&& fn)
{
    if (!root)
        return;
    if (const CGroupObj* group = root->AsGroupObj()) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            ForEachLeaf(group->GetChildAt(i), fn);
        return;
    }
    fn(*root);
}
