/*
 * Answers the node tree's questions from whichever services are installed, looking up the slot on
 * each call, so a service installed later takes effect at once.
 */
#include "model/services/NodeServices.h"

#include "model/tree/NodeObj.h"

TNodeId GetRaisedFloorNodeId()
{
    const IDataCentreNodeIds* ids = TServiceSlot<IDataCentreNodeIds>::Get();
    return ids ? ids->GetRaisedFloorNodeId() : TNodeId();
}

TNodeId GetDropCeilingNodeId()
{
    const IDataCentreNodeIds* ids = TServiceSlot<IDataCentreNodeIds>::Get();
    return ids ? ids->GetDropCeilingNodeId() : TNodeId();
}

bool IsRoomLevelNode(const CNodeObj* node)
{
    // Zero means "no id": without this test every node without one would count as a floor.
    if (!node || node->GetNodeId().IsNull())
        return false;
    const TNodeId& id = node->GetNodeId();
    // The null test above also matters here: without an installed service both getters return the
    // null id, which a node without an id would equal.
    return id == GetRaisedFloorNodeId() || id == GetDropCeilingNodeId();
}

bool IsConstraintForNodes(int32_t quantityType)
{
    const IStudyServices* studies = TServiceSlot<IStudyServices>::Get();
    return quantityType != -1 && studies && studies->IsConstraintForNodes(quantityType);
}
