// What the model check asks of the subsystems above it: pin-fin heat sinks (parametric objects),
// the server rows of racks (data-centre equipment) and the layered boards' thickness checks. They
// install an implementation at start-up; without one those checks find nothing.
#pragma once

#include "model/services/ServiceSlot.h"

#include <cstdint>
#include <vector>

class CNodeObj;

// One server row of a rack's layout.
struct TRackServerRow
{
    int32_t type = 0;       // 0 server, 1 open, 2 blanking panel, 3 whole rack
    double flowRate = 0.0;  // m^3/s
    double heatLoad = 0.0;  // W
};

class IModelCheckServices
{
public:
    // The parametric object is a pin-fin heat sink; compactModel tells whether its layout uses
    // the compact model.
    virtual bool IsPinFinHeatSink(const CNodeObj& parametric, bool& compactModel) const = 0;
    // The rows of a rack group with a rack layout; false for any other group.
    virtual bool GetRackServerRows(const CNodeObj& group, std::vector<TRackServerRow>& rows) const = 0;
    // A layered board: its thickness not above its width and length, and not below its layers'.
    virtual bool IsFlatBoard(const CNodeObj& board) const = 0;
    virtual bool IsThickEnoughForLayers(const CNodeObj& board) const = 0;

protected:
    virtual ~IModelCheckServices() = default;
};
