/*
 * Answers two constant node ids through one shared instance, made on first use; both must stay
 * distinct, since they tell the components apart.
 */
#include "datacentre/DataCentreNodeIds.h"

TNodeId CDataCentreNodeIds::GetRaisedFloorNodeId() const
{
    return {0xE57370CD, 0x4DBE, 0x4527, {0x9C, 0x6D, 0xE4, 0x9E, 0x20, 0x3B, 0x09, 0x96}};
}

TNodeId CDataCentreNodeIds::GetDropCeilingNodeId() const
{
    return {0x77A4743E, 0x5F5B, 0x42EE, {0x8A, 0x6A, 0xC3, 0x48, 0x6E, 0x9E, 0x8B, 0x6B}};
}

CDataCentreNodeIds& CDataCentreNodeIds::Instance()
{
    static CDataCentreNodeIds ids;
    return ids;
}
