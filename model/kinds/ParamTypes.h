// The table of design-parameter types: for every type number its display name and unit quantity,
// from which the parameter dialogs label values and convert them. Types 0-6 belong to nodes and
// shapes, 7-12 and 62-76 to the physical kinds, 13-61 to the layouts of parametric objects.
#pragma once

#include <QtCore/QString>

#include <cstdint>

enum EParamType : int32_t {
    kParamPositionX = 0,
    kParamPositionY = 1,
    kParamPositionZ = 2,
    kParamSizeX = 3,
    kParamSizeY = 4,
    kParamSizeZ = 5,
    kParamActive = 6,
    kParamPower = 7,
    kParamFlowRate = 8,
    kParamSwirl = 9,
    kParamConductivityX = 10,
    kParamConductivityY = 11,
    kParamConductivityZ = 12,
    kParamFirstLayout = 13,
    kParamLastLayout = 61,
    kParamVelocity = 62,
    kParamColdSideTemperature = 63,
    kParamCurrent = 64,
    kParamLeadsArea = 65,
    kParamLeadsConductivity = 66,
    kParamSpecifiedResistivity = 67,
    kParamInterfaceConductivity = 68,
    kParamResistanceJB = 69,
    kParamResistanceJC = 70,
    kParamAmbientPressure = 71,
    kParamAmbientTemperature = 72,
    kParamSpecifiedTemperature = 73,
    kParamSpecifiedHeatFlux = 74,
    kParamSpecifiedPower = 75,
    kParamHeatTransferCoefficient = 76,
    kParamTypeCount = 77,
};

struct TParamTypeInfo
{
    uint32_t nameId;  // string id of the display name
    int32_t quantity; // unit quantity of the units table; -1 for a pure number
    bool isInteger;   // the value is a count
};

// The row of a type; null outside 0-76.
const TParamTypeInfo* GetParamTypeInfo(int32_t type);
// The display name from the string table; empty outside 0-76.
QString GetParamTypeName(int32_t type);
