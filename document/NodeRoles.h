// The roles that higher subsystems give nodes and that editing follows: IC packages, data-centre
// equipment standing on the raised floor, at the ceiling level or hanging below it, and floor
// tiles on the tile grid.
#pragma once

#include <cstdint>

class CFernixDoc;
class CGroupObj;
class CNodeObj;
struct NodeFrame;

// An IC package (CChipObj): its edits also redraw the tree.
bool IsIcPackageNode(const CNodeObj* node);
// The node lies inside a parametric object, whose layout generates it.
bool HasParametricAncestor(const CNodeObj* node);
// The nearest parametric object above the node; null for none.
CGroupObj* FindParametricAncestor(const CNodeObj* node);
// The equipment's vertical placement (-1 for a node that is not data-centre equipment).
int32_t GetEquipmentPlacement(const CNodeObj& node);
bool IsDataCentreEquipment(const CNodeObj& node);
bool IsFloorTile(const CNodeObj& node);
// A new one starts at the origin rather than at the remembered position.
bool StartsAtOrigin(const CNodeObj& node);
bool IsResistorModelPackage(const CNodeObj& node);

// The frame's height (y, in the package) follows the equipment's placement: on the raised floor
// (or the room's floor), at the ceiling level (the drop ceiling above the raised floor, else the
// room's top), or its height below that; the height is along whichever own axis the frame turns
// upright. False, the frame unchanged, for other nodes.
bool ApplyEquipmentLevel(const CFernixDoc& doc, const CNodeObj& node, NodeFrame& frame);
// x and z onto the nearest multiples of the tile size; nothing for a tile of 0.
void SnapToTileGrid(double tile, NodeFrame& frame);
