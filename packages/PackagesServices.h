// What the IC packages answer to the document and the load-time upgrade. Each implementation
// keeps the one it replaced in its slot and passes on every question about other objects.
#pragma once

#include "document/LoadTimeUpgradeServices.h"
#include "document/ObjectServices.h"

class CPackagesDocServices final : public IDocObjectServices
{
public:
    // The insert commands of the packages: the resistor model (also the boards' IC package
    // commands), DIP, BGA and QFP.
    static constexpr uint32_t kCmdIcPackage = 32965;
    static constexpr uint32_t kCmdBoardIcPackage = 32969;
    static constexpr uint32_t kCmdResistorModel = 33022;
    static constexpr uint32_t kCmdDip = 33023;
    static constexpr uint32_t kCmdBga = 33024;
    static constexpr uint32_t kCmdQfp = 33025;

    explicit CPackagesDocServices(IDocObjectServices* next) : m_next(next) {}

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    // A package whose layout generated exactly one child (its parts are one component).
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
    bool ChangeComponentSide(CNodeObj& board, CNodeObj& component) override;
    double GetBoardThickness(const CNodeObj& board) const override;
    void GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const override;
    void UpdateThermalVias(CNodeObj& board) override;
    bool WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped) override;
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc& doc, CNodeObj& array) override;

private:
    IDocObjectServices* m_next;
};

class CPackagesUpgradeServices final : public ILoadTimeUpgradeServices
{
public:
    explicit CPackagesUpgradeServices(ILoadTimeUpgradeServices* next) : m_next(next) {}

    void UpgradeBoard(CNewPcbObj* board) override;
    void RebuildCompactHeatsink(CNodeObj* node) override;
    CModelProps* GetLayoutFanProps(CNodeObj* node) override;
    // The resistor properties of a resistor-model package, so old generations are converted.
    CModelProps* GetPackageResistorProps(CNodeObj* node) override;
    bool IsInvalidParametricObj(CParametricObj* node) override;
    bool IsOldPcbObj(CParametricObj* node) override;

private:
    ILoadTimeUpgradeServices* m_next;
};

// Installs both in front of what their slots hold (the parametric services first), once.
void InstallPackagesServices();
