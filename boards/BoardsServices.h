// What the layered boards answer to the document, the load-time upgrade, the node tree, the
// thermal vias and the board cells of the grid. The document and upgrade services keep the ones
// they replaced in their slots and pass on every question about other objects.
#pragma once

#include "document/ServiceLinks.h"
#include "model/services/BoardServices.h"
#include "model/services/NodeServices.h"

class CBoardsDocServices final : public CDocObjectServicesLink
{
public:

    using CDocObjectServicesLink::CDocObjectServicesLink;

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    // A pasted parametric board rebuilds, then binds its components to the document's.
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    void MergeBoardComponents(CFernixDoc& doc, CNodeObj& subtree) override;
    // By position when both lists hold as many components, else by the paste's merge.
    void RebindBoardComponents(CFernixDoc& doc, CNodeObj& subtree, const CObject* replaced) override;
    // 32844 a cylinder on the top face; 32940 a contact resistance, on the current object when that
    // is a resistor component. Null for other commands.
    CNodeObj* AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId) override;
    CNodeObj* AddPackageToBoard(CNodeObj& board) override;
    CNodeObj* AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId) override;
    bool CanChangeComponentSide(const CNodeObj& board, const CNodeObj& component) const override;
    bool ChangeComponentSide(CNodeObj& board, CNodeObj& component) override;
    double GetBoardThickness(const CNodeObj& board) const override;
    void GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const override;
    void UpdateThermalVias(CNodeObj& board) override;
};

class CBoardsUpgradeServices final : public CLoadTimeUpgradeLink
{
public:
    using CLoadTimeUpgradeLink::CLoadTimeUpgradeLink;

    // Converts the board of the oldest files into a board group.
    void UpgradeBoard(CNewPcbObj* board) override;
    bool IsOldPcbObj(const CParametricObj* node) const override;
};

class CBoardsNodeServices final : public IBoardNodeServices
{
public:
    CNodeObj* GetBoardNode(CNewPcbObj* board) const override;
    bool AreBoardsEqual(const CNewPcbObj& a, const CNewPcbObj& b) const override;
};

class CBoardsViaServices final : public IBoardViaServices
{
public:
    bool GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props) const override;
};

class CBoardsCellServices final : public IBoardCellServices
{
public:
    // Only a node inside a board group: the parts placed on a board are not split into cells.
    const CNodeObj* FindBoardGroup(const CNodeObj* node) const override;
    bool GetBoardGroupInfo(const CNodeObj* group, TBoardGroupInfo& info) const override;
    int32_t GetLayerCount(const CNodeObj* group) const override;
    // The layer's power is its Joule heat, computed for the call.
    bool GetLayer(const CNodeObj* group, int32_t index, TBoardLayerInfo& layer) const override;
    double GetMetalPercent(const CNodeObj* group, int32_t layer, const TRect2d& rect) const override;
};

// Installs every one in front of what the slots hold (the packages' services first), once.
void InstallBoardsServices();
