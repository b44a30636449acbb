// What grid generation asks of the parametric objects above it: the cell counts of heat-sink
// layouts and the grid planes of imported objects. The parametric subsystem installs it; an
// empty slot means no node is a heat sink or an imported object.
#pragma once

#include "model/services/ServiceSlot.h"

#include <cstdint>
#include <vector>

class CNodeObj;

// The grid values of a heat sink's layout.
struct THeatSinkGridInfo
{
    enum EType : int32_t { kPins = 0, kRadial = 1 };
    int32_t type = kPins;
    // Pin-fin or plate-fin heat sinks: fin type (0 plate fins, 1 pin fins), pitch along local
    // axes 0 and 1, cells between fins or pins, cells along local axis 1 (plate fins) and 2.
    int32_t finType = 0;
    double pitch[2] = {0, 0};
    int32_t channelCells = 1;
    int32_t cellsAlongAxis1 = 1;
    int32_t cellsAlongAxis2 = 1;
    // Radial heat sinks: fin thickness, gap along local axis 2, cells between fins and along the
    // diameter (local axes 0 and 1).
    double finThickness = 0;
    double finGap = 0;
    int32_t radialChannelCells = 1;
    int32_t diameterCells[2] = {1, 1};
};

class IGridLayoutServices
{
public:
    // The layout values when the group is a heat sink; false otherwise.
    virtual bool GetHeatSinkGridInfo(const CNodeObj* group, THeatSinkGridInfo& info) const = 0;
    // The grid planes of the imported object that holds the component, one list per own axis of
    // the object; false when it lies in none.
    virtual bool GetImportedObjectPlanes(const CNodeObj* component, std::vector<double> planes[3]) const = 0;

protected:
    virtual ~IGridLayoutServices() = default;
};
