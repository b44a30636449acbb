// What the thermal vias ask of the circuit-board subsystem: the effective values of the board
// group of the layered board that holds a via. The board subsystem installs it at start-up.
#pragma once

#include "model/services/ServiceSlot.h"

class CNodeObj;

// The board group's homogenised values.
struct TBoardEffectiveProps
{
    double conductivity[3] = {}; // W/(m K): x and y in the board plane, z through it
    double density = 0.0;        // kg/m^3
    double specificHeat = 0.0;   // J/(kg K)
    double initialTemperature = -1.0; // K of the board body; -1 when the body has none
};

class IBoardViaServices
{
public:
    // The values of the board group of the nearest layered board above node; false when the node
    // lies in no layered board.
    virtual bool GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props) const = 0;

protected:
    virtual ~IBoardViaServices() = default;
};

// The installed answer; false without an installed service or a node.
bool GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props);
