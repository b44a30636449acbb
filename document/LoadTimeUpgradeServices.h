// What the load-time upgrade asks of the subsystems that come after the document: parametric
// objects, IC packages and boards. Those subsystems install one implementation
// at start-up; without one, the upgrade finds no such objects and changes nothing of them.
#pragma once

#include "model/services/ServiceSlot.h"

class CModelProps;
class CNewPcbObj;
class CNodeObj;
class CParametricObj;

class ILoadTimeUpgradeServices
{
public:
    // Replaces an old board part of a layered board by a board group built from it.
    virtual void UpgradeBoard(CNewPcbObj* board) = 0;
    // A pin-fin or plate-fin heat sink whose fins are not cylinders (fin shape other than 3, the
    // only field that can hold 3) and whose layout is compact or tapered is rebuilt, keeping the
    // looks of its parts; other nodes are left alone.
    virtual void RebuildCompactHeatsink(CNodeObj* node) = 0;
    // The fan properties that the layout of a hub-and-shroud or cross-flow fan object holds;
    // null for every other node.
    virtual CModelProps* GetLayoutFanProps(CNodeObj* node) = 0;
    // The resistor-model properties that the resistor layout of an IC package object holds, when
    // its layout answers 0 to its variant question; null otherwise.
    virtual CModelProps* GetPackageResistorProps(CNodeObj* node) = 0;
    // Whether a parametric object is a pin heat sink or component array that its layout marks as
    // invalid, and whether it is a parametric board of the older kind.
    virtual bool IsInvalidParametricObj(const CParametricObj* node) const = 0;
    virtual bool IsOldPcbObj(const CParametricObj* node) const = 0;

protected:
    virtual ~ILoadTimeUpgradeServices() = default;
};

using TLoadTimeUpgradeSlot = TServiceSlot<ILoadTimeUpgradeServices>;
