// What the thermal vias ask of the circuit-board subsystem: the effective values of the board
// group of the layered board that holds a via. The board subsystem installs it at start-up.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/services/ServiceSlot.h"

#include <cstdint>
#include <vector>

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

// ---- Board cells of the solver elements ------------------------------------------------------

// Modelling modes of a board group.
enum EBoardModelMode : int32_t {
    kBoardIndividualVias = 0,
    kBoardUniformVias = 1,
    kBoardNotPerCell = 3, // the board is not mapped per cell
};

// One via of a board group's list, in board coordinates.
struct TBoardVia
{
    double x = 0.0;
    double y = 0.0;
    double diameter = 0.0;
};

// What the board cells read of a layered-board group.
struct TBoardGroupInfo
{
    int32_t mode = kBoardNotPerCell;
    TPoint3d size;                       // board x, y and thickness along its local z
    double dielectricConductivity = 0.0; // W/(m K)
    bool hasImportedLayer = false;       // a layer takes its metal from imported geometry
    // The board's thermal-via properties (uniform vias).
    double viaDiameter = 0.0;            // m
    int32_t viaCount = 0;
    double platingThickness = 0.0;       // m
    double platingConductivity = 0.0;    // W/(m K)
    double fillConductivity = 0.0;       // W/(m K)
    double fillPercentage = 0.0;         // 0-100
    std::vector<TBoardVia> vias;         // individual vias
};

// One layer of the layered board that holds the group.
struct TBoardLayerInfo
{
    double bottom = 0.0;             // along the board's local z, m
    double thickness = 0.0;          // m
    double metalConductivity = 0.0;  // W/(m K)
    double power = 0.0;              // W
};

// Installed by the board subsystem; an empty slot means no node lies in a layered board.
class IBoardCellServices
{
public:
    // The nearest layered-board group above the node; null for none.
    virtual const CNodeObj* FindBoardGroup(const CNodeObj* node) const = 0;
    virtual bool GetBoardGroupInfo(const CNodeObj* group, TBoardGroupInfo& info) const = 0;
    virtual int32_t GetLayerCount(const CNodeObj* group) const = 0;
    virtual bool GetLayer(const CNodeObj* group, int32_t index, TBoardLayerInfo& layer) const = 0;
    // The share of the layer's metal inside the rectangle of board coordinates, percent 0-100.
    virtual double GetMetalPercent(const CNodeObj* group, int32_t layer, const TRect2d& rect) const = 0;

protected:
    virtual ~IBoardCellServices() = default;
};
