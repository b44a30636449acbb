/*
 * Answers the program's questions about data-centre equipment and hands everything else to the
 * next link in a chain of document services. Each method first tests whether the command or object
 * is one of its own, and otherwise calls the CDocObjectServicesLink version. A second class reads
 * single values from the room settings and racks. InstallDatacentreServices puts the link in front
 * of the services already in the slot.
 */
#include "datacentre/DatacentreServices.h"

#include "datacentre/CRAC.h"
#include "datacentre/DatacentreClasses.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/FernixDoc.h"
#include "parametric/ParametricServices.h"
#include "platform/CommandIds.h"

namespace {

const CCoolMdl* AsCoolMdl(const CNodeObj& node)
{
    return dynamic_cast<const CCoolMdl*>(&node);
}

} // namespace

// These four commands must match the cases in Create, or a command would be offered here and then
// passed on there.
bool CDatacentreDocServices::CanCreate(uint32_t commandId) const
{
    switch (commandId) {
    case ID_INSERT_CRAC:
    case ID_INSERT_COOLING_DEVICE:
    case ID_INSERT_RACK:
    case ID_INSERT_TILE: return true;
    default: return CDocObjectServicesLink::CanCreate(commandId);
    }
}

CNodeObj* CDatacentreDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    CCoolMdl* made = nullptr;
    switch (commandId) {
    case ID_INSERT_CRAC: made = new CCRAC; break;
    case ID_INSERT_COOLING_DEVICE: made = new CCoolDevice; break;
    case ID_INSERT_RACK: made = new CRack; break;
    case ID_INSERT_TILE: made = new CTile; break;
    default: return CDocObjectServicesLink::Create(doc, commandId);
    }
    // The constructor alone is not relied on for the contents: the object is rebuilt before the
    // caller sees it.
    made->Rebuild();
    return made;
}

// Equipment is rebuilt directly on its parametric object; other nodes go down the chain.
void CDatacentreDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    if (AsCoolMdl(node))
        node.AsParametricObj()->Rebuild();
    else
        CDocObjectServicesLink::RebuildPasted(doc, node);
}

void CDatacentreDocServices::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (AsCoolMdl(parametric))
        parametric.AsParametricObj()->NotifyLayoutChildVisual(child);
    else
        CDocObjectServicesLink::NotifyLayoutChildVisual(parametric, child);
}

TDocRoomLevels CDatacentreDocServices::GetRoomLevels(const CObject& roomSettings) const
{
    const auto* room = dynamic_cast<const CRoomSettings*>(&roomSettings);
    if (!room)
        return CDocObjectServicesLink::GetRoomLevels(roomSettings);
    // The heights are copied even when their flags are off, so a reader must test raisedFloor and
    // dropCeiling first.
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
    return CDocObjectServicesLink::GetEquipmentPlacement(node);
}

bool CDatacentreDocServices::IsFloorTile(const CNodeObj& node) const
{
    return dynamic_cast<const CTile*>(&node) || CDocObjectServicesLink::IsFloorTile(node);
}

// Needs both this module's room settings and a package; if either is absent, the next link
// prepares the document instead.
void CDatacentreDocServices::ApplyNewDocumentRoom(CFernixDoc& doc)
{
    auto* room = dynamic_cast<CRoomSettings*>(doc.GetRoomSettings());
    CGroupObj* package = doc.GetPackageRoot();
    if (!room || !package) {
        CDocObjectServicesLink::ApplyNewDocumentRoom(doc);
        return;
    }
    const TPoint3d size = package->GetSize();
    ApplyRoomSettings(*room, size.x, size.y, size.z, 0.3048);
    // The new project's floor is where it starts, not a step Undo could take away.
    doc.ResetUndoStore();
    // Cleared last, after the room settings have been applied, so that an untouched new project
    // does not count as modified.
    doc.SetModifiedFlag(false);
}

// A null pointer or another class of settings gives 0. The height is returned whether or not the
// raised floor is switched on.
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

// On false the temperature is left as the caller set it; this covers null, a node that is not a
// rack and a rack without a layout.
bool CDatacentreRoomValues::GetRackMaxTemperature(const CNodeObj* rack, double& temperature) const
{
    const auto* r = dynamic_cast<const CRack*>(rack);
    const CRackLayout* layout = r ? r->GetRackLayout() : nullptr;
    if (!layout)
        return false;
    temperature = layout->MaxInletTemperature;
    return true;
}

// Later calls do nothing, so the link can't be put in front of itself.
void InstallDatacentreServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    InstallParametricServices();
    // The slot is read after the parametric services are installed, so they become the next link.
    // The object is static because the slot keeps its address.
    static CDatacentreDocServices doc(TDocObjectServicesSlot::Get());
    TDocObjectServicesSlot::Set(&doc);
}
