// What the data-centre equipment answers to the document and the model-tree export: the four
// insert commands, where equipment stands, the floor tiles, the room's levels and the new
// project's raised floor. Each passes every other question to the service it replaced.
#pragma once

#include "document/ServiceLinks.h"
#include "model/services/NodeServices.h"

class CDatacentreDocServices final : public CDocObjectServicesLink
{
public:

    using CDocObjectServicesLink::CDocObjectServicesLink;

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) override;
    TDocRoomLevels GetRoomLevels(const CObject& roomSettings) const override;
    int32_t GetEquipmentPlacement(const CNodeObj& node) const override;
    bool IsFloorTile(const CNodeObj& node) const override;
    // The room's raised floor fitted to the package, as no step to undo.
    void ApplyNewDocumentRoom(CFernixDoc& doc) override;
};

class CDatacentreRoomValues final : public IDataCentreRoomValues
{
public:
    double RaisedFloorHeight(const CObject* roomSettings) const override;
    double TileSize(const CObject* roomSettings) const override;
    double DropCeilingHeight(const CObject* roomSettings) const override;
    bool GetRackMaxTemperature(const CNodeObj* rack, double& temperature) const override;
};

