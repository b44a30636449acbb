// Links of the chains that the subsystems above the document build in the object-services and
// load-time upgrade slots: each installed service keeps the one it replaced and passes on every
// question it does not answer itself. A link passes on all of them; a service overrides only its
// own answers. At the end of the chain a link gives the interface's "none" answer.
#pragma once

#include "document/LoadTimeUpgradeServices.h"
#include "document/ObjectServices.h"

class CDocObjectServicesLink : public IDocObjectServices
{
public:
    explicit CDocObjectServicesLink(IDocObjectServices* next) : m_next(next) {}

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    bool HasLocalTriad(const CNodeObj& node) const override;
    void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) override;
    TDocRoomLevels GetRoomLevels(const CObject& roomSettings) const override;
    int32_t GetEquipmentPlacement(const CNodeObj& node) const override;
    void ApplyNewDocumentRoom(CFernixDoc& doc) override;
    bool IsFloorTile(const CNodeObj& node) const override;
    bool StartsAtOrigin(const CNodeObj& node) const override;
    bool IsResistorModelPackage(const CNodeObj& node) const override;
    bool HasLiveLayout(const CNodeObj& node) const override;
    bool IsSizeEditable(const CNodeObj& node, int axis) const override;
    const CRuntimeClass* GetLayoutClass(const CNodeObj& node) const override;
    bool LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const override;
    void TakeLayout(CNodeObj& node, const CNodeObj& source) override;
    CNodeObj* AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId) override;
    CNodeObj* AddPackageToBoard(CNodeObj& board) override;
    CNodeObj* AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId) override;
    bool CanChangeComponentSide(const CNodeObj& board, const CNodeObj& component) const override;
    bool ChangeComponentSide(CNodeObj& board, CNodeObj& component) override;
    double GetBoardThickness(const CNodeObj& board) const override;
    void GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const override;
    void UpdateThermalVias(CNodeObj& board) override;
    void MergeBoardComponents(CFernixDoc& doc, CNodeObj& subtree) override;
    void RebindBoardComponents(CFernixDoc& doc, CNodeObj& subtree, const CObject* replaced) override;
    bool WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped) override;
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc& doc, CNodeObj& array) override;

private:
    IDocObjectServices* m_next;
};

class CLoadTimeUpgradeLink : public ILoadTimeUpgradeServices
{
public:
    explicit CLoadTimeUpgradeLink(ILoadTimeUpgradeServices* next) : m_next(next) {}

    void UpgradeBoard(CNewPcbObj* board) override;
    void RebuildCompactHeatsink(CNodeObj* node) override;
    CModelProps* GetLayoutFanProps(CNodeObj* node) override;
    CModelProps* GetPackageResistorProps(CNodeObj* node) override;
    bool IsInvalidParametricObj(const CParametricObj* node) const override;
    bool IsOldPcbObj(const CParametricObj* node) const override;

private:
    ILoadTimeUpgradeServices* m_next;
};
