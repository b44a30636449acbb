#include "model/kinds/ParamTypes.h"

#include "foundation/UnitsTable.h"
#include "platform/StringTable.h"

namespace {

// Names that occur twice have the same string id both times.
constexpr TParamTypeInfo kParamTypes[kParamTypeCount] = {
    {1129, CUnitsTable::qLength, false}, // 0 X Position
    {1130, CUnitsTable::qLength, false}, // 1 Y Position
    {1131, CUnitsTable::qLength, false}, // 2 Z Position
    {1132, CUnitsTable::qLength, false}, // 3 dx Size
    {1133, CUnitsTable::qLength, false}, // 4 dy Size
    {1134, CUnitsTable::qLength, false}, // 5 dz Size
    {1202, CUnitsTable::qDimensionless, false}, // 6 Enable/Disable Object
    {1135, CUnitsTable::qPower, false}, // 7 Power
    {1172, CUnitsTable::qVolumetricFlowRate, false}, // 8 Flow Rate
    {1173, CUnitsTable::qAngularVelocity, false}, // 9 Swirl
    {1195, CUnitsTable::qThermalConductivity, false}, // 10 Thermal Conductivity, x
    {1196, CUnitsTable::qThermalConductivity, false}, // 11 Thermal Conductivity, y
    {1197, CUnitsTable::qThermalConductivity, false}, // 12 Thermal Conductivity, z
    {1551, CUnitsTable::qDimensionless, true}, // 13 Number of Fins
    {1552, CUnitsTable::qLength, false}, // 14 Fin Width
    {1553, CUnitsTable::qLength, false}, // 15 Fin Height
    {1184, CUnitsTable::qLength, false}, // 16 Pitch Size, x
    {1185, CUnitsTable::qLength, false}, // 17 Pitch Size, y
    {1186, CUnitsTable::qLength, false}, // 18 Base Width
    {1187, CUnitsTable::qLength, false}, // 19 Base Length
    {1188, CUnitsTable::qLength, false}, // 20 Base Thickness
    {1189, CUnitsTable::qLength, false}, // 21 Margin, Left
    {1190, CUnitsTable::qLength, false}, // 22 Margin, Right
    {1191, CUnitsTable::qLength, false}, // 23 Margin, Front
    {1192, CUnitsTable::qLength, false}, // 24 Margin, Back
    {1565, CUnitsTable::qDimensionless, true}, // 25 Minimum grid cells between plates
    {1566, CUnitsTable::qDimensionless, true}, // 26 Minimum grid cells along plate length
    {1567, CUnitsTable::qDimensionless, true}, // 27 Minimum grid cells along plate height
    {1169, CUnitsTable::qDimensionless, true}, // 28 Pins Number, Widthwise
    {1171, CUnitsTable::qDimensionless, true}, // 29 Pins Number, Lengthwise
    {1181, CUnitsTable::qLength, false}, // 30 Pin Width
    {1182, CUnitsTable::qLength, false}, // 31 Pin Length
    {1183, CUnitsTable::qLength, false}, // 32 Pin Height
    {1184, CUnitsTable::qLength, false}, // 33 Pitch Size, x
    {1185, CUnitsTable::qLength, false}, // 34 Pitch Size, y
    {1186, CUnitsTable::qLength, false}, // 35 Base Width
    {1187, CUnitsTable::qLength, false}, // 36 Base Length
    {1188, CUnitsTable::qLength, false}, // 37 Base Thickness
    {1189, CUnitsTable::qLength, false}, // 38 Margin, Left
    {1190, CUnitsTable::qLength, false}, // 39 Margin, Right
    {1191, CUnitsTable::qLength, false}, // 40 Margin, Front
    {1192, CUnitsTable::qLength, false}, // 41 Margin, Back
    {1193, CUnitsTable::qLength, false}, // 42 Offset, Widthwise
    {1194, CUnitsTable::qLength, false}, // 43 Offset, Lengthwise
    {1570, CUnitsTable::qDimensionless, true}, // 44 Minimum grid cells between pins
    {1572, CUnitsTable::qDimensionless, true}, // 45 Minimum grid cells along pin height
    {1551, CUnitsTable::qDimensionless, true}, // 46 Number of Fins
    {1571, CUnitsTable::qDimensionless, true}, // 47 Minimum grid cells between fins
    {1568, CUnitsTable::qDimensionless, true}, // 48 Minimum grid cells along fin diameter
    {1174, CUnitsTable::qLength, false}, // 49 dx Size
    {1175, CUnitsTable::qLength, false}, // 50 dy Size
    {1176, CUnitsTable::qLength, false}, // 51 dz Size
    {1177, CUnitsTable::qLength, false}, // 52 Wall Thickness
    {1178, CUnitsTable::qDimensionless, true}, // 53 Number of Components, x
    {1179, CUnitsTable::qDimensionless, true}, // 54 Number of Components, y
    {1180, CUnitsTable::qDimensionless, true}, // 55 Number of Components, z
    {1199, CUnitsTable::qLength, false}, // 56 Component Size, x
    {1200, CUnitsTable::qLength, false}, // 57 Component Size, y
    {1201, CUnitsTable::qLength, false}, // 58 Component Size, z
    {1184, CUnitsTable::qLength, false}, // 59 Pitch Size, x
    {1185, CUnitsTable::qLength, false}, // 60 Pitch Size, y
    {1198, CUnitsTable::qLength, false}, // 61 Pitch Size, z
    {1253, CUnitsTable::qVelocity, false}, // 62 Velocity
    {1285, CUnitsTable::qTemperature, false}, // 63 Cold Side Temperature
    {1286, CUnitsTable::qCurrent, false}, // 64 Current
    {1293, CUnitsTable::qArea, false}, // 65 Leads/Pins/Balls Area
    {1294, CUnitsTable::qThermalConductivity, false}, // 66 Thermal Conductivity, Leads
    {1295, CUnitsTable::qResistivity, false}, // 67 Specified Resistivity
    {1296, CUnitsTable::qThermalConductivity, false}, // 68 Thermal Conductivity, Interface
    {1416, CUnitsTable::qThermalResistance, false}, // 69 Resistance, J-B
    {1417, CUnitsTable::qThermalResistance, false}, // 70 Resistance, J-C
    {1573, CUnitsTable::qPressure, false}, // 71 Ambient pressure
    {1574, CUnitsTable::qTemperature, false}, // 72 Ambient temperature
    {1575, CUnitsTable::qTemperature, false}, // 73 Specified temperature
    {1576, CUnitsTable::qHeatFlux, false}, // 74 Specified heat flux
    {1577, CUnitsTable::qPower, false}, // 75 Specified power
    {1578, CUnitsTable::qHeatTransferCoefficient, false}, // 76 Heat transfer coefficient
};

} // namespace

const TParamTypeInfo* GetParamTypeInfo(int32_t type)
{
    if (type < 0 || type >= kParamTypeCount)
        return nullptr;
    return &kParamTypes[type];
}

QString GetParamTypeName(int32_t type)
{
    const TParamTypeInfo* info = GetParamTypeInfo(type);
    return info ? LoadString(info->nameId) : QString();
}
