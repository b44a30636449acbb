/*
 * Tells which role a node plays for editing and fits a frame to that role. The chip test goes by
 * run-time class and the parametric test by walking up the parents; the other roles come from the
 * registered IDocObjectServices, and with none registered they answer false, or -1 for a
 * placement. ApplyEquipmentLevel changes only y, SnapToTileGrid only x and z.
 */
#include "document/NodeRoles.h"

#include "document/FernixDoc.h"
#include "document/ObjectServices.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"

#include <cmath>

bool IsIcPackageNode(const CNodeObj* node)
{
    static const CRuntimeClass* const chip = CRuntimeClass::FromName("CChipObj");
    return node && chip && node->IsKindOf(chip);
}

bool HasParametricAncestor(const CNodeObj* node)
{
    return FindParametricAncestor(node) != nullptr;
}

CGroupObj* FindParametricAncestor(const CNodeObj* node)
{
    // The walk begins at the parent, so a parametric object does not count as its own ancestor.
    for (CGroupObj* up = node ? node->GetParent() : nullptr; up; up = up->GetParent())
        if (up->AsParametricObj())
            return up;
    return nullptr;
}

int32_t GetEquipmentPlacement(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services ? services->GetEquipmentPlacement(node) : -1;
}

bool IsDataCentreEquipment(const CNodeObj& node)
{
    return GetEquipmentPlacement(node) >= 0;
}

bool IsFloorTile(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->IsFloorTile(node);
}

bool StartsAtOrigin(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->StartsAtOrigin(node);
}

bool IsResistorModelPackage(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->IsResistorModelPackage(node);
}

bool ApplyEquipmentLevel(const CFernixDoc& doc, const CNodeObj& node, NodeFrame& frame)
{
    const int32_t placement = GetEquipmentPlacement(node);
    if (placement < 0)
        return false;
    const std::optional<TDocRoomLevels> room = doc.GetRoomLevels();
    const CGroupObj* package = doc.GetPackageRoot();
    const double floor = room && room->raisedFloor ? room->raisedFloorHeight : 0.0;
    double ceiling = package ? package->GetSize().y : 0.0;
    if (room && room->dropCeiling)
        ceiling = room->dropCeilingHeight + floor;
    // The equipment spans y .. y + height, or y - height .. y when its upright axis points down.
    const double height = std::fabs(node.GetSize()[frame.map.axis[1]]);
    // 0 stands on the floor, 1 starts at the ceiling level, a higher value hangs below it. With a
    // raised floor of 0.3, a drop ceiling of 2.4 and a height of 0.5, hanging equipment gets
    // bottom 2.7 - 0.5 = 2.2, and y is 2.7 if its upright axis points down.
    const double bottom = placement == 0 ? floor : (placement == 1 ? ceiling : ceiling - height);
    frame.translation.y = frame.map.sign[1] < 0 ? bottom + height : bottom;
    return true;
}

void SnapToTileGrid(double tile, NodeFrame& frame)
{
    if (!(tile > 0.0) || !std::isfinite(tile))
        return;
    // Halves round up, also below zero: with a tile of 2, 5 goes to 6 and -5 to -4.
    frame.translation.x = std::floor(frame.translation.x / tile + 0.5) * tile;
    frame.translation.z = std::floor(frame.translation.z / tile + 0.5) * tile;
}
