// What the node tree asks of higher subsystems: the fixed node ids of a room's raised floor and
// drop ceiling (data-centre equipment), the board node of a layered board (circuit boards) and
// the design studies' constraint table. Each is installed by its subsystem at start-up.
#pragma once

#include "model/tree/NodeId.h"
#include "model/services/ServiceSlot.h"

#include <cstdint>

class CNewPcbObj;
class CNodeObj;
class CObject;

class IDataCentreNodeIds
{
public:
    virtual TNodeId GetRaisedFloorNodeId() const = 0;
    virtual TNodeId GetDropCeilingNodeId() const = 0;

protected:
    virtual ~IDataCentreNodeIds() = default;
};

// The room values and rack temperatures that the model-tree export passes on; installed by
// data-centre equipment.
class IDataCentreRoomValues
{
public:
    // Of a document's room settings (a CRoomSettings, held by its base); m.
    virtual double RaisedFloorHeight(const CObject* roomSettings) const = 0;
    virtual double TileSize(const CObject* roomSettings) const = 0;
    virtual double DropCeilingHeight(const CObject* roomSettings) const = 0;
    // True, with its maximum temperature (K), for a rack whose layout is a rack layout.
    virtual bool GetRackMaxTemperature(const CNodeObj* rack, double& temperature) const = 0;

protected:
    virtual ~IDataCentreRoomValues() = default;
};

class IBoardNodeServices
{
public:
    // The board node that a layered board holds, which shares the board's node id; null for none.
    virtual CNodeObj* GetBoardNode(CNewPcbObj* board) const = 0;
    // Whether two layered boards are the same board design (the objects array compares its
    // sources by it); unequal while no board subsystem answers.
    virtual bool AreBoardsEqual(const CNewPcbObj& a, const CNewPcbObj& b) const
    {
        (void)a, (void)b;
        return false;
    }

protected:
    virtual ~IBoardNodeServices() = default;
};

class IStudyServices
{
public:
    // Whether the quantity applies to nodes (false for -1).
    virtual bool IsConstraintForNodes(int32_t quantityType) const = 0;

protected:
    virtual ~IStudyServices() = default;
};

// The installed answers; the null id (and false) without an installed service.
TNodeId GetRaisedFloorNodeId();
TNodeId GetDropCeilingNodeId();
// The raised floor or the drop ceiling of a room. A node without an id is neither.
bool IsRoomLevelNode(const CNodeObj* node);
bool IsConstraintForNodes(int32_t quantityType);
