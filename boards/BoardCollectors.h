// The components of a subtree that the boards' users list: the active resistor-model components
// and every thermal via, in the order of a walk with groups visited.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/NodeTraversal.h"

class CCompObj;

class CResistorModelCollector : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override;
    TGrowArray<CCompObj*> found; // not owned, no references held
};

class CThermalViaCollector : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override;
    TGrowArray<CCompObj*> found;
};

// Runs the collector over the subtree, groups visited.
template <class Collector>
TGrowArray<CCompObj*> CollectBoardComponents(CNodeObj* root)
{
    Collector collector;
    NodeTraversal(&collector, true).Run(root);
    return collector.found;
}
