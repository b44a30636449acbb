#include "packages/PackagesServices.h"

#include "document/FernixDoc.h"
#include "packages/ChipObj.h"
#include "packages/CompactModel.h"
#include "parametric/ParametricServices.h"

namespace {

const CChipObj* AsChip(const CNodeObj* node)
{
    return dynamic_cast<const CChipObj*>(node);
}

CChipObj* AsChip(CNodeObj* node)
{
    return dynamic_cast<CChipObj*>(node);
}

} // namespace

// ---- Document ---------------------------------------------------------------------------------

bool CPackagesDocServices::CanCreate(uint32_t commandId) const
{
    switch (commandId) {
    case kCmdIcPackage:
    case kCmdBoardIcPackage:
    case kCmdResistorModel:
    case kCmdDip:
    case kCmdBga:
    case kCmdQfp: return true;
    default: return m_next && m_next->CanCreate(commandId);
    }
}

CNodeObj* CPackagesDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    switch (commandId) {
    case kCmdIcPackage:
    case kCmdBoardIcPackage:
    case kCmdResistorModel: return new CChipObj(kPackageResistorModel);
    case kCmdDip: return new CChipObj(kPackageDip);
    case kCmdBga: return new CChipObj(kPackageBga);
    case kCmdQfp: return new CChipObj(kPackageQfp);
    default: return m_next ? m_next->Create(doc, commandId) : nullptr;
    }
}

void CPackagesDocServices::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    if (CChipObj* chip = AsChip(&node))
        chip->ResetToDefaults(&doc);
    else if (m_next)
        m_next->PrepareNew(doc, node);
}

void CPackagesDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    if (CChipObj* chip = AsChip(&node))
        chip->Rebuild();
    else if (m_next)
        m_next->RebuildPasted(doc, node);
}

bool CPackagesDocServices::HasLocalTriad(const CNodeObj& node) const
{
    if (const CChipObj* chip = AsChip(&node))
        return chip->GetChipLayout() && chip->GetGeneratedCount() == 1;
    return m_next && m_next->HasLocalTriad(node);
}

void CPackagesDocServices::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (CChipObj* chip = AsChip(&parametric))
        chip->NotifyLayoutChildVisual(child);
    else if (m_next)
        m_next->NotifyLayoutChildVisual(parametric, child);
}

TDocRoomLevels CPackagesDocServices::GetRoomLevels(const CObject& roomSettings) const
{
    return m_next ? m_next->GetRoomLevels(roomSettings) : TDocRoomLevels{};
}

int32_t CPackagesDocServices::GetEquipmentPlacement(const CNodeObj& node) const
{
    return m_next ? m_next->GetEquipmentPlacement(node) : -1;
}

void CPackagesDocServices::ApplyNewDocumentRoom(CFernixDoc& doc)
{
    if (m_next)
        m_next->ApplyNewDocumentRoom(doc);
}

bool CPackagesDocServices::IsFloorTile(const CNodeObj& node) const
{
    return m_next && m_next->IsFloorTile(node);
}

bool CPackagesDocServices::StartsAtOrigin(const CNodeObj& node) const
{
    return m_next && m_next->StartsAtOrigin(node);
}

bool CPackagesDocServices::IsResistorModelPackage(const CNodeObj& node) const
{
    if (const CChipObj* chip = AsChip(&node))
        return chip->GetPackageType() == kPackageResistorModel;
    return m_next && m_next->IsResistorModelPackage(node);
}

bool CPackagesDocServices::HasLiveLayout(const CNodeObj& node) const
{
    return m_next && m_next->HasLiveLayout(node);
}

bool CPackagesDocServices::IsSizeEditable(const CNodeObj& node, int axis) const
{
    return !m_next || m_next->IsSizeEditable(node, axis);
}

const CRuntimeClass* CPackagesDocServices::GetLayoutClass(const CNodeObj& node) const
{
    return m_next ? m_next->GetLayoutClass(node) : nullptr;
}

bool CPackagesDocServices::LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const
{
    return m_next && m_next->LayoutsDiffer(a, b);
}

void CPackagesDocServices::TakeLayout(CNodeObj& node, const CNodeObj& source)
{
    if (m_next)
        m_next->TakeLayout(node, source);
}

CNodeObj* CPackagesDocServices::AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId)
{
    return m_next ? m_next->AddBoardItem(board, current, commandId) : nullptr;
}

CNodeObj* CPackagesDocServices::AddPackageToBoard(CNodeObj& board)
{
    return m_next ? m_next->AddPackageToBoard(board) : nullptr;
}

CNodeObj* CPackagesDocServices::AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId)
{
    return m_next ? m_next->AttachHeatSink(board, component, commandId) : nullptr;
}

bool CPackagesDocServices::ChangeComponentSide(CNodeObj& board, CNodeObj& component)
{
    return m_next && m_next->ChangeComponentSide(board, component);
}

double CPackagesDocServices::GetBoardThickness(const CNodeObj& board) const
{
    return m_next ? m_next->GetBoardThickness(board) : 0.0;
}

void CPackagesDocServices::GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const
{
    if (m_next)
        m_next->GetBoardGroupFrame(board, frame);
}

void CPackagesDocServices::UpdateThermalVias(CNodeObj& board)
{
    if (m_next)
        m_next->UpdateThermalVias(board);
}

bool CPackagesDocServices::WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped)
{
    return m_next && m_next->WrapInArray(doc, array, wrapped);
}

fx::RefPtr<CNodeObj> CPackagesDocServices::UnwrapArray(CFernixDoc& doc, CNodeObj& array)
{
    return m_next ? m_next->UnwrapArray(doc, array) : nullptr;
}

// ---- Load-time upgrade ------------------------------------------------------------------------

void CPackagesUpgradeServices::UpgradeBoard(CNewPcbObj* board)
{
    if (m_next)
        m_next->UpgradeBoard(board);
}

void CPackagesUpgradeServices::RebuildCompactHeatsink(CNodeObj* node)
{
    if (m_next)
        m_next->RebuildCompactHeatsink(node);
}

CModelProps* CPackagesUpgradeServices::GetLayoutFanProps(CNodeObj* node)
{
    return m_next ? m_next->GetLayoutFanProps(node) : nullptr;
}

CModelProps* CPackagesUpgradeServices::GetPackageResistorProps(CNodeObj* node)
{
    if (const CChipObj* chip = AsChip(node)) {
        const CChipObjLayout* layout = chip->GetChipLayout();
        return layout && layout->GetPackageType() == kPackageResistorModel ? layout->GetResistorProps() : nullptr;
    }
    return m_next ? m_next->GetPackageResistorProps(node) : nullptr;
}

bool CPackagesUpgradeServices::IsInvalidParametricObj(CParametricObj* node)
{
    return m_next && m_next->IsInvalidParametricObj(node);
}

bool CPackagesUpgradeServices::IsOldPcbObj(CParametricObj* node)
{
    return m_next && m_next->IsOldPcbObj(node);
}

void InstallPackagesServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    InstallParametricServices();
    static CPackagesDocServices doc(TDocObjectServicesSlot::Get());
    static CPackagesUpgradeServices upgrade(TLoadTimeUpgradeSlot::Get());
    TDocObjectServicesSlot::Set(&doc);
    TLoadTimeUpgradeSlot::Set(&upgrade);
    InstallCompactModelService();
}
