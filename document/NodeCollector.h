// Lists of nodes collected from a subtree by their flags (the selection, the objects to colour),
// and the name checker that keeps a name unique among the children of one group.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/UniqueName.h"
#include "model/tree/NodeTraversal.h"

#include <cstdint>
#include <functional>

class CGroupObj;
class CNodeObj;

// Collects the nodes whose own flags F give (F & mask1) == value1 (when value1 or mask1 is set),
// or whose ancestors' OR-ed flags P give (P & mask2) == value2 (when mask2 is set).
class CNodeCollector : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override;
    // Empties the list, then walks the root (groups handed over too when visitGroups).
    void Collect(CNodeObj* root, bool visitGroups, uint32_t value1, uint32_t mask1, uint32_t value2,
                 uint32_t mask2, TGrowArray<CNodeObj*>& out);

private:
    uint32_t m_value1 = 0;
    uint32_t m_mask1 = 0;
    uint32_t m_value2 = 0;
    uint32_t m_mask2 = 0;
    TGrowArray<CNodeObj*>* m_out = nullptr; // not owned, holds no references
};

// Appends the selected parametric objects (bit 0x8) of a walk run with groups visited.
class CParametricObjCollector : public INodeProcessor
{
public:
    explicit CParametricObjCollector(TGrowArray<CNodeObj*>& out) : m_out(out) {}
    bool Process(const TNodeVisit& visit) override;

private:
    TGrowArray<CNodeObj*>& m_out;
};

// Names among the children of a group: a name is free when no child other than the left-out node
// bears exactly it; without a group every name is free.
class CNodeNameChecker : public INameChecker
{
public:
    CNodeNameChecker(const CGroupObj* group, const CNodeObj* leftOut) : m_group(group), m_leftOut(leftOut) {}
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CGroupObj* m_group;
    const CNodeObj* m_leftOut;
};

// Library objects stay tied to the project objects they were copied from by their node ids:
// components and parametric objects take the source's id, groups pair their children by index
// where both hold a child of the same class there.
void CopyNodeIdsByIndex(const CNodeObj* source, CNodeObj* target);

// The name, or the first free "-%d" variant of it, among the group's children.
QString MakeUniqueNodeName(const CGroupObj* group, const QString& name, const CNodeObj* leftOut = nullptr);

// The standard lists of the editing commands.
namespace fx {
// Works through the selected set of the container: message 513 when it is empty, the action on
// each node without any of the skipped bits (the nodes are held meanwhile), message `nothing`
// when none qualified. True when the action ran.
bool ForEachInSelectedSet(CNodeObj* container, uint32_t skipBits, uint32_t nothing,
                          const std::function<void(CNodeObj*)>& action);
// Selected nodes below the root, groups included, in walk order (a group before its children).
void CollectSelectedOfLevel(CNodeObj* root, TGrowArray<CNodeObj*>& out);
// Selected leaves below the root.
void CollectSelectedLeaves(CNodeObj* root, TGrowArray<CNodeObj*>& out);
// The selected leaves, then the selected parametric objects: plain assemblies never count.
void CollectSelectedSet(CNodeObj* root, TGrowArray<CNodeObj*>& out);
// The selected leaves that allow visual properties, and every leaf below a selected group.
void CollectObjectsToColour(CNodeObj* root, TGrowArray<CNodeObj*>& out);
// The leaves below an assembly without the bits 0x10000 and 0x100000.
void CollectAssemblyObjectsToColour(CNodeObj* assembly, TGrowArray<CNodeObj*>& out);
} // namespace fx
