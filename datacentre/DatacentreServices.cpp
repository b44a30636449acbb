#include "datacentre/DatacentreServices.h"

#include "datacentre/CRAC.h"
#include "datacentre/DatacentreClasses.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/FernixDoc.h"
#include "parametric/ParametricServices.h"

namespace {

const CCoolMdl* AsCoolMdl(const CNodeObj& node)
{
    return dynamic_cast<const CCoolMdl*>(&node);
}

} // namespace

bool CDatacentreDocServices::CanCreate(uint32_t commandId) const
{
    switch (commandId) {
    case kCmdCRAC:
    case kCmdCoolDevice:
    case kCmdRack:
    case kCmdTile: return true;
    default: return m_next && m_next->CanCreate(commandId);
    }
}

CNodeObj* CDatacentreDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    CCoolMdl* made = nullptr;
    switch (commandId) {
    case kCmdCRAC: made = new CCRAC; break;
    case kCmdCoolDevice: made = new CCoolDevice; break;
    case kCmdRack: made = new CRack; break;
    case kCmdTile: made = new CTile; break;
    default: return m_next ? m_next->Create(doc, commandId) : nullptr;
    }
    made->Rebuild();
    return made;
}

void CDatacentreDocServices::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    if (m_next)
        m_next->PrepareNew(doc, node);
}

void CDatacentreDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    if (AsCoolMdl(node))
        node.AsParametricObj()->Rebuild();
    else if (m_next)
        m_next->RebuildPasted(doc, node);
}

bool CDatacentreDocServices::HasLocalTriad(const CNodeObj& node) const
{
    return m_next && m_next->HasLocalTriad(node);
}

void CDatacentreDocServices::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (AsCoolMdl(parametric))
        parametric.AsParametricObj()->NotifyLayoutChildVisual(child);
    else if (m_next)
        m_next->NotifyLayoutChildVisual(parametric, child);
}

TDocRoomLevels CDatacentreDocServices::GetRoomLevels(const CObject& roomSettings) const
{
    const auto* room = dynamic_cast<const CRoomSettings*>(&roomSettings);
    if (!room)
        return m_next ? m_next->GetRoomLevels(roomSettings) : TDocRoomLevels{};
    TDocRoomLevels levels;
    levels.tileSize = room->TileSize;
    levels.raisedFloor = room->HasRaisedFloor != 0;
    levels.raisedFloorHeight = room->RaisedFloorHeight;
    levels.dropCeiling = room->HasDropCeiling != 0;
    levels.dropCeilingHeight = room->DropCeilingHeight;
    return levels;
}

int32_t CDatacentreDocServices::GetEquipmentPlacement(const CNodeObj& node) const
{
    if (const CCoolMdl* equipment = AsCoolMdl(node))
        return equipment->GetMountLevel();
    return m_next ? m_next->GetEquipmentPlacement(node) : -1;
}

bool CDatacentreDocServices::IsFloorTile(const CNodeObj& node) const
{
    return dynamic_cast<const CTile*>(&node) || (m_next && m_next->IsFloorTile(node));
}

bool CDatacentreDocServices::StartsAtOrigin(const CNodeObj& node) const
{
    return m_next && m_next->StartsAtOrigin(node);
}

bool CDatacentreDocServices::IsResistorModelPackage(const CNodeObj& node) const
{
    return m_next && m_next->IsResistorModelPackage(node);
}

CNodeObj* CDatacentreDocServices::AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId)
{
    return m_next ? m_next->AddBoardItem(board, current, commandId) : nullptr;
}

CNodeObj* CDatacentreDocServices::AddPackageToBoard(CNodeObj& board)
{
    return m_next ? m_next->AddPackageToBoard(board) : nullptr;
}

CNodeObj* CDatacentreDocServices::AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId)
{
    return m_next ? m_next->AttachHeatSink(board, component, commandId) : nullptr;
}

bool CDatacentreDocServices::ChangeComponentSide(CNodeObj& board, CNodeObj& component)
{
    return m_next && m_next->ChangeComponentSide(board, component);
}

double CDatacentreDocServices::GetBoardThickness(const CNodeObj& board) const
{
    return m_next ? m_next->GetBoardThickness(board) : 0.0;
}

void CDatacentreDocServices::GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const
{
    if (m_next)
        m_next->GetBoardGroupFrame(board, frame);
}

void CDatacentreDocServices::UpdateThermalVias(CNodeObj& board)
{
    if (m_next)
        m_next->UpdateThermalVias(board);
}

bool CDatacentreDocServices::WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped)
{
    return m_next && m_next->WrapInArray(doc, array, wrapped);
}

fx::RefPtr<CNodeObj> CDatacentreDocServices::UnwrapArray(CFernixDoc& doc, CNodeObj& array)
{
    return m_next ? m_next->UnwrapArray(doc, array) : nullptr;
}

void CDatacentreDocServices::ApplyNewDocumentRoom(CFernixDoc& doc)
{
    auto* room = dynamic_cast<CRoomSettings*>(doc.GetRoomSettings());
    CGroupObj* package = doc.GetPackageRoot();
    if (!room || !package) {
        if (m_next)
            m_next->ApplyNewDocumentRoom(doc);
        return;
    }
    const TPoint3d size = package->GetSize();
    ApplyRoomSettings(*room, size.x, size.y, size.z, 0.3048);
    // The new project's floor is where it starts, not a step Undo could take away.
    doc.ResetUndoStore();
    doc.SetModifiedFlag(false);
}

double CDatacentreRoomValues::RaisedFloorHeight(const CObject* roomSettings) const
{
    const auto* room = dynamic_cast<const CRoomSettings*>(roomSettings);
    return room ? room->RaisedFloorHeight : 0.0;
}

double CDatacentreRoomValues::TileSize(const CObject* roomSettings) const
{
    const auto* room = dynamic_cast<const CRoomSettings*>(roomSettings);
    return room ? room->TileSize : 0.0;
}

double CDatacentreRoomValues::DropCeilingHeight(const CObject* roomSettings) const
{
    const auto* room = dynamic_cast<const CRoomSettings*>(roomSettings);
    return room ? room->DropCeilingHeight : 0.0;
}

bool CDatacentreRoomValues::GetRackMaxTemperature(const CNodeObj* rack, double& temperature) const
{
    const auto* r = dynamic_cast<const CRack*>(rack);
    const CRackLayout* layout = r ? r->GetRackLayout() : nullptr;
    if (!layout)
        return false;
    temperature = layout->MaxInletTemperature;
    return true;
}

void InstallDatacentreServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    InstallParametricServices();
    static CDatacentreDocServices doc(TDocObjectServicesSlot::Get());
    TDocObjectServicesSlot::Set(&doc);
}
