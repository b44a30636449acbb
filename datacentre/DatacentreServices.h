// What the data-centre equipment answers to the document and the model-tree export: the four
// insert commands, where equipment stands, the floor tiles, the room's levels and the new
// project's raised floor. Each passes every other question to the service it replaced.
#pragma once

#include "document/ObjectServices.h"
#include "model/services/NodeServices.h"

class CDatacentreDocServices final : public IDocObjectServices
{
public:
    static constexpr uint32_t kCmdCRAC = 33037;
    static constexpr uint32_t kCmdCoolDevice = 33038;
    static constexpr uint32_t kCmdRack = 33040;
    static constexpr uint32_t kCmdTile = 33042;

    explicit CDatacentreDocServices(IDocObjectServices* next) : m_next(next) {}

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    bool HasLocalTriad(const CNodeObj& node) const override;
    void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) override;
    TDocRoomLevels GetRoomLevels(const CObject& roomSettings) const override;
    int32_t GetEquipmentPlacement(const CNodeObj& node) const override;
    bool IsFloorTile(const CNodeObj& node) const override;
    bool StartsAtOrigin(const CNodeObj& node) const override;
    bool IsResistorModelPackage(const CNodeObj& node) const override;
    CNodeObj* AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId) override;
    CNodeObj* AddPackageToBoard(CNodeObj& board) override;
    CNodeObj* AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId) override;
    bool ChangeComponentSide(CNodeObj& board, CNodeObj& component) override;
    double GetBoardThickness(const CNodeObj& board) const override;
    void GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const override;
    void UpdateThermalVias(CNodeObj& board) override;
    bool WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped) override;
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc& doc, CNodeObj& array) override;
    // The room's raised floor fitted to the package, as no step to undo.
    void ApplyNewDocumentRoom(CFernixDoc& doc) override;

private:
    IDocObjectServices* m_next;
};

class CDatacentreRoomValues final : public IDataCentreRoomValues
{
public:
    double RaisedFloorHeight(const CObject* roomSettings) const override;
    double TileSize(const CObject* roomSettings) const override;
    double DropCeilingHeight(const CObject* roomSettings) const override;
    bool GetRackMaxTemperature(const CNodeObj* rack, double& temperature) const override;
};

