// The fixed node ids that mark a room's raised floor and drop ceiling, by which the tree, the
// views and the solver export recognise the two components.
#pragma once

#include "model/services/NodeServices.h"

class CDataCentreNodeIds final : public IDataCentreNodeIds
{
public:
    // {E57370CD-4DBE-4527-9C6D-E49E203B0996}
    TNodeId GetRaisedFloorNodeId() const override;
    // {77A4743E-5F5B-42EE-8A6A-C3486E9E8B6B}
    TNodeId GetDropCeilingNodeId() const override;

    // The one instance, which RegisterDatacentreClasses installs for the model.
    static CDataCentreNodeIds& Instance();
};
