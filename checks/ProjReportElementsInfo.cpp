#include "checks/ProjReportElementsInfo.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

using Q = CUnitsTable::Quantity;
constexpr int8_t kNoUnit = -1;
constexpr int8_t kText = kReportValueText;
constexpr int8_t kBool = kReportValueBool;
constexpr int8_t kEnum = kReportValueEnum;
constexpr int8_t kInt = kReportValueInt;
constexpr int8_t kDouble = kReportValueDouble;
constexpr int8_t kVector = kReportValueVector;

struct TTitle
{
    int16_t id;
    uint16_t stringId; // 0: an empty title
};

// A property or a table column.
struct TElement
{
    uint16_t stringId;
    int8_t valueType;
    int8_t quantity; // -1: no unit
    int16_t enumKind; // -1: none
};

struct TTable
{
    uint16_t stringId;
    int8_t columnCount;
    TElement columns[5];
};

struct TEnumValue
{
    int16_t kind;
    int8_t value;
    uint16_t stringId;
};

constexpr TTitle kSections[] = {
    {0, 0}, {1, 1607}, {2, 905}, {3, 906}, {4, 907}, {5, 909}, {6, 910}, {7, 911}, {8, 912}, {9, 908}, {10, 1777}, {11, 1778},
};
constexpr TTitle kGroups[] = {
    {12, 0}, {13, 742}, {14, 743}, {15, 750}, {16, 1608}, {17, 1609},
    {18, 747}, {19, 748}, {20, 749}, {21, 744}, {22, 745}, {23, 746},
    {24, 751}, {25, 752}, {26, 753}, {27, 754}, {28, 755}, {29, 756},
    {30, 757}, {31, 758}, {32, 759}, {33, 760}, {34, 761}, {35, 763},
    {36, 764}, {37, 768}, {38, 770}, {39, 767}, {40, 765}, {41, 762},
    {42, 769}, {43, 766}, {44, 993}, {45, 1275}, {46, 1276}, {47, 1277},
    {48, 1329}, {49, 1330}, {50, 1331}, {51, 1332}, {52, 4979}, {53, 4980},
    {54, 4981}, {55, 4982}, {56, 4983}, {57, 4984}, {58, 4985}, {59, 4986},
    {60, 5016}, {61, 5017}, {62, 1651}, {63, 1661}, {64, 1667}, {65, 1668},
    {66, 1669}, {67, 1670},
};
// Indexed by id - 68.
constexpr TElement kProperties[] = {
    {771, kBool, kNoUnit, -1}, // 68 Air Filter
    {772, kDouble, Q::qPressure, -1}, // 69 Gauge Pressure
    {1756, kDouble, Q::qPressure, -1}, // 70 Gauge Pressure
    {773, kDouble, Q::qTemperature, -1}, // 71 Ambient Temperature
    {774, kVector, Q::qLength, -1}, // 72 Component Size
    {775, kInt, kNoUnit, -1}, // 73 Number of Component X
    {776, kInt, kNoUnit, -1}, // 74 Number of Component Y
    {777, kInt, kNoUnit, -1}, // 75 Number of Component Z
    {778, kText, kNoUnit, -1}, // 76 Component Type
    {779, kDouble, Q::qLength, -1}, // 77 Pitch X
    {780, kDouble, Q::qLength, -1}, // 78 Pitch Y
    {781, kDouble, Q::qLength, -1}, // 79 Pitch Z
    {782, kText, kNoUnit, -1}, // 80 Author
    {783, kDouble, Q::qAngle, -1}, // 81 Baffle Angle
    {784, kDouble, kNoUnit, -1}, // 82 Beta Liquid
    {785, kVector, Q::qLength, -1}, // 83 Bounding Box Max
    {786, kVector, Q::qLength, -1}, // 84 Bounding Box Min
    {787, kBool, kNoUnit, -1}, // 85 Enable X Max Size
    {788, kBool, kNoUnit, -1}, // 86 Enable Y Max Size
    {789, kBool, kNoUnit, -1}, // 87 Enable Z Max Size
    {790, kBool, kNoUnit, -1}, // 88 Enable X Min Size
    {791, kBool, kNoUnit, -1}, // 89 Enable Y Min Size
    {792, kBool, kNoUnit, -1}, // 90 Enable Z Min Size
    {793, kVector, Q::qLength, -1}, // 91 Size
    {794, kDouble, Q::qLength, -1}, // 92 Wall Thickness
    {795, kText, kNoUnit, -1}, // 93 Wall Type
    {796, kDouble, kNoUnit, -1}, // 94 Characteristic Energy
    {797, kDouble, kNoUnit, -1}, // 95 Collision Diameter
    {798, kText, kNoUnit, -1}, // 96 Comments
    {799, kText, kNoUnit, -1}, // 97 Company
    {801, kDouble, kNoUnit, -1}, // 98 Constant C
    {803, kDouble, Q::qLength, -1}, // 99 Cylinder Radius
    {804, kText, kNoUnit, -1}, // 100 Date
    {805, kDouble, Q::qDensity, -1}, // 101 Density
    {806, kDouble, Q::qViscosityDynamic, -1}, // 102 Dynamic Viscosity
    {807, kDouble, kNoUnit, -1}, // 103 Emissivity
    {808, kDouble, kNoUnit, -1}, // 104 Emissivity [-]
    {809, kDouble, kNoUnit, -1}, // 105 Emissivity [+]
    {810, kBool, kNoUnit, -1}, // 106 Enable Emissivity
    {811, kBool, kNoUnit, -1}, // 107 Enable Flow
    {812, kBool, kNoUnit, -1}, // 108 Enable Heat Transfer
    {813, kBool, kNoUnit, -1}, // 109 Enable Radiation
    {1529, kBool, kNoUnit, -1}, // 110 Enable Solar Radiation
    {817, kDouble, Q::qAngularVelocity, -1}, // 111 Fan Swirl
    {1157, kBool, kNoUnit, -1}, // 112 Fan Failed
    {818, kText, kNoUnit, -1}, // 113 File Name
    {819, kEnum, kNoUnit, 358}, // 114 Flow Mode
    {820, kDouble, Q::qVolumetricFlowRate, -1}, // 115 Flow Rate
    {821, kVector, Q::qAcceleration, -1}, // 116 Gravity Vector
    {957, kText, kNoUnit, -1}, // 117 Grid Object Name
    {822, kDouble, Q::qHeatCapacity, -1}, // 118 Heat Capacity
    {823, kDouble, Q::qHeatFlux, -1}, // 119 Heat Flux
    {824, kDouble, Q::qHeatTransferCoefficient, -1}, // 120 Heat Transfer Coefficient
    {825, kDouble, Q::qLength, -1}, // 121 Margin, Right
    {826, kDouble, Q::qLength, -1}, // 122 Margin, Back
    {827, kDouble, Q::qLength, -1}, // 123 Margin, Left
    {828, kDouble, Q::qLength, -1}, // 124 Margin, Front
    {829, kDouble, Q::qLength, -1}, // 125 Offset, Widthwise
    {830, kDouble, Q::qLength, -1}, // 126 Offset, Lengthwise
    {831, kVector, Q::qLength, -1}, // 127 Pins/Fins Size
    {832, kInt, kNoUnit, -1}, // 128 Number of Pins/Fins, Widthwise
    {833, kInt, kNoUnit, -1}, // 129 Number of Pins/Fins, Lengthwise
    {834, kText, kNoUnit, -1}, // 130 Pins/Fins Type
    {835, kDouble, Q::qLength, -1}, // 131 Base Thickness
    {836, kText, kNoUnit, -1}, // 132 Base Type
    {837, kDouble, Q::qInertialResistanceFactor, -1}, // 133 Inertial Resistance
    {838, kDouble, Q::qTemperature, -1}, // 134 Inlet Temperature
    {840, kDouble, Q::qLength, -1}, // 135 Max. Enclosure Patch Size
    {842, kDouble, Q::qLength, -1}, // 136 Max. Interior Patch Size
    {845, kDouble, Q::qVelocity, -1}, // 137 Mean Velocity
    {846, kEnum, kNoUnit, 360}, // 138 Medium Type
    {849, kDouble, Q::qMolecularMass, -1}, // 139 Molecular Mass
    {850, kBool, kNoUnit, -1}, // 140 Monoatomic Gas
    {851, kText, kNoUnit, -1}, // 141 Object Name
    {852, kVector, Q::qLength, -1}, // 142 Object Position
    {853, kVector, Q::qAngle, -1}, // 143 Object Rotations
    {854, kVector, Q::qLength, -1}, // 144 Object Size
    {855, kText, kNoUnit, -1}, // 145 Object Type
    {856, kDouble, Q::qTemperature, -1}, // 146 Outlet Temperature
    {857, kDouble, kNoUnit, -1}, // 147 Percent Open
    {858, kDouble, Q::qPermeabilityCoefficient, -1}, // 148 Permeability Coefficient
    {859, kDouble, Q::qPower, -1}, // 149 Power
    {860, kDouble, kNoUnit, -1}, // 150 Prandtl Number
    {861, kDouble, Q::qPressure, -1}, // 151 Pressure
    {862, kEnum, kNoUnit, 361}, // 152 Radiation Model
    {863, kDouble, Q::qPressure, -1}, // 153 Reference Pressure
    {864, kDouble, Q::qTemperature, -1}, // 154 Reference Temperature
    {974, kDouble, kNoUnit, -1}, // 155 Relative Humidity (%)
    {865, kDouble, Q::qSurfaceRoughness, -1}, // 156 Roughness
    {866, kDouble, Q::qSurfaceRoughness, -1}, // 157 Roughness [-]
    {867, kDouble, Q::qSurfaceRoughness, -1}, // 158 Roughness [+]
    {885, kText, kNoUnit, -1}, // 159 Subject
    {886, kDouble, Q::qTemperature, -1}, // 160 Temperature
    {887, kEnum, kNoUnit, 362}, // 161 Temporal Behavior
    {888, kDouble, Q::qThermalConductivity, -1}, // 162 Thermal Conductivity
    {889, kVector, Q::qThermalConductivity, -1}, // 163 Thermal Conductivity
    {890, kEnum, kNoUnit, 363}, // 164 Thermal Model
    {892, kText, kNoUnit, -1}, // 165 Time
    {893, kText, kNoUnit, -1}, // 166 Title
    {898, kDouble, Q::qViscosityKinematic, -1}, // 167 Turbulence Level
    {899, kDouble, kNoUnit, -1}, // 168 Turbulence Level
    {900, kEnum, kNoUnit, 364}, // 169 Turbulence Model
    {901, kDouble, kNoUnit, -1}, // 170 Underrelaxation Factor
    {1156, kDouble, Q::qVelocity, -1}, // 171 Velocity
    {902, kEnum, kNoUnit, 365}, // 172 Wall Patch Type
    {903, kEnum, kNoUnit, 366}, // 173 Side Type
    {895, kDouble, kNoUnit, -1}, // 174 Total Number of Grid Nodes
    {894, kDouble, kNoUnit, -1}, // 175 Total Number of Grid Cells
    {847, kDouble, Q::qLength, -1}, // 176 Minimum Grid Cell Size
    {841, kDouble, Q::qLength, -1}, // 177 Maximum Grid Cell Size
    {839, kDouble, Q::qPower, -1}, // 178 Total Interior Power
    {843, kDouble, kNoUnit, -1}, // 179 Max Number of Iterations
    {802, kDouble, kNoUnit, -1}, // 180 Convergence Precision
    {883, kDouble, Q::qTime, -1}, // 181 Time Interval
    {884, kDouble, Q::qTime, -1}, // 182 Time Step
    {882, kEnum, kNoUnit, 367}, // 183 Method Type
    {868, kDouble, kNoUnit, -1}, // 184 Alpha
    {869, kDouble, kNoUnit, -1}, // 185 Beta
    {870, kDouble, kNoUnit, -1}, // 186 Velocity Scale
    {877, kDouble, kNoUnit, -1}, // 187 Underrelaxation for Fans
    {878, kDouble, kNoUnit, -1}, // 188 ICCG Convergence Precision
    {816, kEnum, kNoUnit, 368}, // 189 Convergence Precision
    {815, kEnum, kNoUnit, 369}, // 190 Accuracy (Convective Terms)
    {876, kBool, kNoUnit, -1}, // 191 Local Time Stepping
    {871, kBool, kNoUnit, -1}, // 192 Automatic Courant Number Setup
    {873, kDouble, kNoUnit, -1}, // 193 Courant Number
    {874, kBool, kNoUnit, -1}, // 194 Automatic Heat Transfer Settings
    {875, kDouble, kNoUnit, -1}, // 195 Scale Factor
    {896, kInt, kNoUnit, -1}, // 196 Total Number Of Components
    {897, kDouble, Q::qPower, -1}, // 197 Total Power
    {814, kDouble, Q::qPower, -1}, // 198 Total Enclosure Power
    {800, kInt, kNoUnit, -1}, // 199 Total Number of Components With Power
    {844, kDouble, Q::qTemperature, -1}, // 200 Maximum Specified Temperature
    {848, kDouble, Q::qTemperature, -1}, // 201 Minimum Specified Temperature
    {879, kBool, kNoUnit, -1}, // 202 Save Restart File
    {881, kText, kNoUnit, -1}, // 203 File Name
    {880, kInt, kNoUnit, -1}, // 204 File Save Frequency
    {891, kDouble, Q::qThermalResistance, -1}, // 205 Thermal Resistance
    {992, kEnum, kNoUnit, 370}, // 206 Floating Point Word Length
    {994, kDouble, kNoUnit, -1}, // 207 Underrelaxation for Heat Sources
    {995, kDouble, kNoUnit, -1}, // 208 Grid Ratio
    {996, kEnum, kNoUnit, 371}, // 209 Convection Mode
    {1000, kDouble, kNoUnit, -1}, // 210 Min. Component Size (% of Enclosure size)
    {1001, kEnum, kNoUnit, 372}, // 211 Type of Modeled Object
    {1005, kDouble, Q::qVelocity, -1}, // 212 Approach Velocity
    {1006, kDouble, Q::qPressure, -1}, // 213 Pressure Drop
    {1007, kEnum, kNoUnit, 373}, // 214 Main Flow Direction (local coordinates)
    {1011, kText, kNoUnit, -1}, // 215 Filter Material
    {1001, kEnum, kNoUnit, 374}, // 216 Type of Modeled Object
    {1014, kDouble, Q::qLength, -1}, // 217 Hole Hydraulic Diameter
    {1015, kDouble, Q::qLength, -1}, // 218 Slat Thickness
    {1016, kDouble, Q::qLength, -1}, // 219 Slat Pitch
    {1017, kVector, kNoUnit, -1}, // 220 Velocity Unit
    {1100, kEnum, kNoUnit, 375}, // 221 Power Dependency Type
    {1105, kEnum, kNoUnit, 376}, // 222 T1 Temperature Source
    {1106, kEnum, kNoUnit, 376}, // 223 T2 Temperature Source
    {1109, kText, kNoUnit, -1}, // 224 Monitor Probe object Name
    {1001, kEnum, kNoUnit, 377}, // 225 Type of Modeled Object
    {1211, kInt, kNoUnit, -1}, // 226 Number of Leads
    {1212, kInt, kNoUnit, -1}, // 227 Number of Pins/Balls
    {1213, kDouble, Q::qLength, -1}, // 228 Lead Width
    {1214, kDouble, Q::qLength, -1}, // 229 Lead Depth
    {1215, kDouble, Q::qLength, -1}, // 230 Pin/Ball Diameter
    {1216, kDouble, Q::qResistivity, -1}, // 231 Resistivity
    {1217, kDouble, Q::qArea, -1}, // 232 Area occupied by pins/balls
    {1001, kEnum, kNoUnit, 378}, // 233 Type of Modeled Object
    {1225, kDouble, Q::qCurrent, -1}, // 234 Value of Current
    {1261, kEnum, kNoUnit, 373}, // 235 Cold Side Axis
    {1262, kEnum, kNoUnit, 379}, // 236 Cold Side Orientation
    {1265, kInt, kNoUnit, -1}, // 237 Number of TEC Couples
    {1266, kDouble, Q::qLength, -1}, // 238 G-Factor
    {1273, kDouble, Q::qElectricalResistivity, -1}, // 239 Electrical Resistivity
    {1274, kDouble, Q::qSeebeckCoefficient, -1}, // 240 Seebeck Coefficient
    {1279, kDouble, Q::qLength, -1}, // 241 Width
    {1278, kDouble, Q::qLength, -1}, // 242 Length
    {1280, kDouble, Q::qLength, -1}, // 243 Height
    {1282, kDouble, Q::qCurrent, -1}, // 244 Max. Current
    {1283, kDouble, kNoUnit, -1}, // 245 Swirl Slip Factor (%)
    {1284, kDouble, Q::qLength, -1}, // 246 Altitude above sea level
    {1292, kDouble, Q::qTemperature, -1}, // 247 Sky T
    {1322, kDouble, Q::qLength, -1}, // 248 Base Width
    {1323, kDouble, Q::qLength, -1}, // 249 Base Length
    {1324, kBool, kNoUnit, -1}, // 250 Tapered Pins/Fins
    {1325, kDouble, Q::qLength, -1}, // 251 Tip Width
    {1326, kEnum, kNoUnit, 380}, // 252 Fabrication Type
    {1333, kDouble, Q::qLength, -1}, // 253 Groove Width
    {1334, kDouble, Q::qLength, -1}, // 254 Groove Depth
    {1335, kDouble, Q::qThermalConductivity, -1}, // 255 Thermal Conductivity, Adhesive
    {1336, kDouble, Q::qLength, -1}, // 256 Heat Sink Height
    {1337, kDouble, Q::qLength, -1}, // 257 Fin Diameter
    {1338, kDouble, Q::qLength, -1}, // 258 Fin Thickness
    {1339, kDouble, Q::qLength, -1}, // 259 Center Post Diameter
    {1340, kBool, kNoUnit, -1}, // 260 Contact Post
    {1341, kDouble, Q::qLength, -1}, // 261 Post Diameter
    {1342, kDouble, Q::qLength, -1}, // 262 Post Thickness
    {1344, kDouble, Q::qVoltage, -1}, // 263 Voltage
    {1410, kEnum, kNoUnit, 381}, // 264 Component Type
    {1356, kDouble, Q::qThermalResistance, -1}, // 265 R Junction-Case
    {1357, kDouble, Q::qThermalResistance, -1}, // 266 R Junction-Board
    {1734, kDouble, Q::qThermalResistance, -1}, // 267 R Junction-Side
    {1418, kText, kNoUnit, -1}, // 268 Component Material
    {1458, kDouble, Q::qLength, -1}, // 269 Hub Diameter
    {1459, kDouble, Q::qLength, -1}, // 270 Shroud Depth
    {1472, kDouble, Q::qMassFlowRate, -1}, // 271 Mass Flow Rate
    {1488, kEnum, kNoUnit, 382}, // 272 Component Type
    {1499, kEnum, kNoUnit, 383}, // 273 Solver Type
    {4987, kDouble, Q::qLength, -1}, // 274 Width
    {4988, kDouble, Q::qLength, -1}, // 275 Length
    {4989, kDouble, Q::qLength, -1}, // 276 Thickness
    {4990, kEnum, kNoUnit, 384}, // 277 Resistor model type
    {4991, kInt, kNoUnit, -1}, // 278 Total number
    {4992, kInt, kNoUnit, -1}, // 279 Number along IC package width
    {4993, kInt, kNoUnit, -1}, // 280 Number along IC package length
    {4994, kDouble, Q::qLength, -1}, // 281 Diameter
    {4998, kDouble, Q::qLength, -1}, // 282 Wire bond diameter
    {5014, kDouble, Q::qLength, -1}, // 283 Height
    {5015, kDouble, Q::qLength, -1}, // 284 Pitch
    {1610, kDouble, Q::qLength, -1}, // 285 Tile Size
    {1611, kDouble, kNoUnit, -1}, // 286 Leakage Area (%)
    {1612, kText, kNoUnit, -1}, // 287 Name Plate
    {1613, kDouble, Q::qLength, -1}, // 288 Duct Height
    {1614, kBool, kNoUnit, -1}, // 289 Turning Vane
    {1615, kDouble, Q::qAngle, -1}, // 290 Alpha
    {1616, kEnum, kNoUnit, 385}, // 291 Thermal Model
    {1681, kText, Q::qTemperature, -1}, // 292 Operating Point
    {1682, kText, Q::qTemperature, -1}, // 293 Two Points
    {1617, kDouble, Q::qTemperature, -1}, // 294 Supply Temperature
    {1618, kDouble, Q::qTemperature, -1}, // 295 Return Temperature
    {1619, kDouble, kNoUnit, -1}, // 296 Supply Temperature Rise per 5 deg Return Temperature Rise
    {1620, kDouble, Q::qPower, -1}, // 297 Sensible Heat
    {1621, kBool, kNoUnit, -1}, // 298 Thermostatic Control
    {1622, kDouble, Q::qTemperature, -1}, // 299 Thermostatic Control Temperature
    {1623, kDouble, Q::qLength, -1}, // 300 Inlet A
    {1624, kDouble, Q::qLength, -1}, // 301 Inlet B
    {1625, kDouble, Q::qLength, -1}, // 302 Inlet C
    {1626, kDouble, Q::qLength, -1}, // 303 Inlet D
    {1629, kEnum, kNoUnit, 386}, // 304 Tile Type
    {1683, kEnum, kNoUnit, 387}, // 305 Placement
    {1638, kDouble, kNoUnit, -1}, // 306 Tile Percent Open
    {1634, kBool, kNoUnit, -1}, // 307 Damper
    {1639, kDouble, kNoUnit, -1}, // 308 Damper Percent Open
    {1641, kDouble, Q::qArea, -1}, // 309 Area
    {1642, kDouble, Q::qTemperature, -1}, // 310 Maximum Inlet Temperature
    {1635, kBool, kNoUnit, -1}, // 311 Rear Door Heat Exchanger
    {1640, kDouble, kNoUnit, -1}, // 312 Percent Heat Removal
    {1636, kText, kNoUnit, -1}, // 313 Flow Configuration
    {1637, kBool, kNoUnit, -1}, // 314 Exhaust Duct
    {1643, kDouble, Q::qLength, -1}, // 315 Duct A
    {1644, kDouble, Q::qLength, -1}, // 316 Duct B
    {1645, kDouble, Q::qLength, -1}, // 317 Duct C
    {1646, kDouble, Q::qLength, -1}, // 318 Duct D
    {1647, kDouble, Q::qArea, -1}, // 319 Cable Cutout Area
    {1648, kEnum, kNoUnit, 388}, // 320 State
    {1660, kDouble, Q::qPower, -1}, // 321 Heat Load
    {1671, kDouble, Q::qLength, -1}, // 322 Rear Door Thickness
    {1695, kDouble, Q::qMass, -1}, // 323 Mass
    {1696, kDouble, Q::qVolume, -1}, // 324 Volume
    {1698, kDouble, Q::qLength, -1}, // 325 Thickness
    {1699, kDouble, kNoUnit, -1}, // 326 Wall Plug Efficiency
    {1775, kText, kNoUnit, -1}, // 327 Material
    {1555, kText, kNoUnit, -1}, // 328 Fernix version
    {1556, kText, kNoUnit, -1}, // 329 Quandrel version
    {1557, kText, kNoUnit, -1}, // 330 Solver version
};
// Indexed by id - 331.
constexpr TTable kTables[] = {
    {1538, 3, {{920, kDouble, Q::qPressure, -1}, {919, kDouble, Q::qVolumetricFlowRate, -1}, {921, kDouble, Q::qVelocity, -1}}}, // 331 Porous Volume Resistance Curve
    {1534, 3, {{920, kDouble, Q::qPressure, -1}, {919, kDouble, Q::qVolumetricFlowRate, -1}, {921, kDouble, Q::qVelocity, -1}}}, // 332 Planar Porous Resistance Curve
    {1535, 3, {{920, kDouble, Q::qPressure, -1}, {919, kDouble, Q::qVolumetricFlowRate, -1}, {921, kDouble, Q::qVelocity, -1}}}, // 333 Enclosure Vent Curve
    {918, 3, {{920, kDouble, Q::qPressure, -1}, {919, kDouble, Q::qVolumetricFlowRate, -1}, {921, kDouble, Q::qVelocity, -1}}}, // 334 Fan Curve
    {924, 2, {{925, kDouble, Q::qLength, -1}, {926, kEnum, kNoUnit, 359}}}, // 335 Nodes
    {922, 1, {{923, kDouble, Q::qLength, -1}}}, // 336 Cells
    {933, 3, {{936, kText, kNoUnit, -1}, {935, kText, kNoUnit, -1}, {934, kText, kNoUnit, -1}}}, // 337 Conversion Table
    {932, 2, {{917, kDouble, Q::qTime, -1}, {915, kDouble, Q::qPressure, -1}}}, // 338 Pressure
    {928, 2, {{917, kDouble, Q::qTime, -1}, {915, kDouble, Q::qPressure, -1}}}, // 339 Ambient Pressure
    {1757, 2, {{917, kDouble, Q::qTime, -1}, {915, kDouble, Q::qPressure, -1}}}, // 340 Gauge Pressure
    {927, 2, {{917, kDouble, Q::qTime, -1}, {916, kDouble, Q::qTemperature, -1}}}, // 341 Temperature
    {929, 2, {{917, kDouble, Q::qTime, -1}, {916, kDouble, Q::qTemperature, -1}}}, // 342 Ambient Temperature
    {931, 2, {{917, kDouble, Q::qTime, -1}, {914, kDouble, Q::qPower, -1}}}, // 343 Power
    {930, 2, {{917, kDouble, Q::qTime, -1}, {913, kDouble, Q::qHeatFlux, -1}}}, // 344 Heat Flux
    {930, 3, {{917, kDouble, Q::qTime, -1}, {913, kDouble, Q::qHeatFlux, -1}, {914, kDouble, Q::qPower, -1}}}, // 345 Heat Flux
    {931, 3, {{917, kDouble, Q::qTime, -1}, {914, kDouble, Q::qPower, -1}, {913, kDouble, Q::qHeatFlux, -1}}}, // 346 Power
    {931, 2, {{1104, kDouble, Q::qTemperature, -1}, {914, kDouble, Q::qPower, -1}}}, // 347 Power
    {1267, 2, {{916, kDouble, Q::qTemperature, -1}, {1268, kDouble, Q::qElectricalResistivity, -1}}}, // 348 Temp. Dependent Electrical Resistivity
    {1269, 2, {{916, kDouble, Q::qTemperature, -1}, {1270, kDouble, Q::qSeebeckCoefficient, -1}}}, // 349 Temp. Dependent Seebeck Coefficient
    {1272, 2, {{916, kDouble, Q::qTemperature, -1}, {1271, kDouble, Q::qThermalConductivity, -1}}}, // 350 T-Dep. Thermal Conductivity
    {1478, 2, {{916, kDouble, Q::qTemperature, -1}, {1479, kDouble, Q::qViscosityDynamic, -1}}}, // 351 Temp. Dependent Dynamic Viscosity
    {1480, 2, {{916, kDouble, Q::qTemperature, -1}, {1481, kDouble, Q::qDensity, -1}}}, // 352 Temp. Dependent Density
    {1530, 2, {{917, kDouble, Q::qTime, -1}, {1531, kDouble, Q::qTime, -1}}}, // 353 Time Step
    {1652, 4, {{1657, kEnum, kNoUnit, 389}, {1658, kDouble, Q::qLength, -1}, {1659, kDouble, Q::qVolumetricFlowRate, -1}, {1660, kDouble, Q::qPower, -1}}}, // 354 Servers
    {1662, 5, {{1674, kEnum, kNoUnit, 390}, {1663, kDouble, Q::qLength, -1}, {1664, kDouble, Q::qLength, -1}, {1665, kDouble, Q::qLength, -1}, {1666, kDouble, Q::qLength, -1}}}, // 355 Inlets
    {1673, 5, {{1674, kEnum, kNoUnit, 390}, {1663, kDouble, Q::qLength, -1}, {1664, kDouble, Q::qLength, -1}, {1665, kDouble, Q::qLength, -1}, {1666, kDouble, Q::qLength, -1}}}, // 356 Outlets
    {1702, 2, {{1700, kDouble, Q::qTemperature, -1}, {1701, kDouble, Q::qVoltage, -1}}}, // 357 T-dependent Voltage
};
constexpr TEnumValue kEnumValues[] = {
    {358, 0, 712}, {358, 1, 713},
    {359, 1, 714}, {359, 2, 715}, {359, 4, 716}, {359, 8, 956},
    {360, 0, 717}, {360, 1, 718}, {360, 2, 719}, {360, 3, 1232},
    {361, 0, 721}, {361, 1, 720},
    {362, 0, 724}, {362, 1, 725},
    {363, 0, 728}, {363, 1, 727}, {363, 2, 726},
    {364, 0, 729}, {364, 1, 730}, {364, 2, 731}, {364, 3, 732}, {364, 4, 1765}, {364, 5, 1766},
    {365, 0, 736}, {365, 1, 733}, {365, 2, 734}, {365, 3, 735},
    {366, 7, 741}, {366, 8, 740}, {366, 9, 737}, {366, 10, 738}, {366, 11, 739}, {366, 19, 1246},
    {367, 0, 722}, {367, 1, 723},
    {368, 0, 710}, {368, 1, 711},
    {369, 0, 708}, {369, 1, 709},
    {370, 0, 990}, {370, 1, 991},
    {371, 0, 997}, {371, 1, 998}, {371, 2, 999},
    {372, 0, 1002}, {372, 1, 1003}, {372, 2, 1004},
    {373, 0, 1008}, {373, 1, 1009}, {373, 2, 1010},
    {374, 0, 1002}, {374, 1, 1003}, {374, 2, 1012}, {374, 3, 1013}, {374, 4, 1004},
    {375, 0, 1101}, {375, 1, 1102}, {375, 2, 1103}, {375, 3, 1772},
    {376, 0, 1107}, {376, 1, 1108},
    {377, 0, 1206}, {377, 1, 1208}, {377, 2, 1210}, {377, 3, 1209},
    {378, 0, 1223}, {378, 1, 1224}, {378, 2, 1343},
    {379, -1, 1264}, {379, 1, 1263},
    {380, 0, 1327}, {380, 1, 1328},
    {381, 0, 1353}, {381, 1, 1354}, {381, 2, 1355}, {381, 3, 1583}, {381, 4, 1584}, {381, 5, 1733},
    {382, 0, 1486}, {382, 1, 1485}, {382, 2, 1487},
    {383, 0, 1497}, {383, 1, 1498},
    {384, 0, 4995}, {384, 1, 4996},
    {385, 0, 1627}, {385, 1, 1628},
    {386, 0, 1630}, {386, 1, 1631}, {386, 2, 1632}, {386, 3, 1633}, {386, 4, 1672},
    {387, 0, 1684}, {387, 1, 1685},
    {388, 0, 1649}, {388, 1, 1650},
    {389, 0, 1653}, {389, 1, 1654}, {389, 2, 1655}, {389, 3, 1656},
    {390, 0, 1675}, {390, 1, 1676}, {390, 2, 1677}, {390, 3, 1678}, {390, 4, 1679}, {390, 5, 1680},
};

constexpr int32_t kFirstProperty = 68;
constexpr int32_t kFirstTable = 331;
static_assert(std::size(kProperties) == 263 && std::size(kTables) == 27);

QString TitleText(uint16_t stringId)
{
    return stringId ? LoadString(stringId) : QString();
}

template <size_t N>
bool FindTitle(const TTitle (&titles)[N], int32_t id, QString& title)
{
    const auto it = std::find_if(std::begin(titles), std::end(titles), [id](const TTitle& t) { return t.id == id; });
    if (it == std::end(titles))
        return false;
    title = TitleText(it->stringId);
    return true;
}

const TTable* FindTable(int32_t id)
{
    const int32_t index = id - kFirstTable;
    return index >= 0 && index < static_cast<int32_t>(std::size(kTables)) ? &kTables[index] : nullptr;
}

void Describe(const TElement& element, QString& name, int32_t& valueType, int32_t& quantity, int32_t& enumKind)
{
    name = LoadString(element.stringId);
    valueType = element.valueType;
    quantity = element.quantity;
    enumKind = element.enumKind;
}

} // namespace

void CProjReportElementsInfo::GetReportTitle(QString& title) const
{
    title = LoadString(IDS_PROJECT_REPORT_TITLE).replace(QLatin1String("%s"), GetAppFacade().GetAppTitle());
}

bool CProjReportElementsInfo::GetSectionTitle(int32_t id, QString& title) const
{
    return FindTitle(kSections, id, title);
}

bool CProjReportElementsInfo::GetGroupTitle(int32_t id, QString& title) const
{
    return FindTitle(kGroups, id, title);
}

bool CProjReportElementsInfo::GetPropertyInfo(int32_t id, QString& name, int32_t& valueType, int32_t& quantity,
                                              int32_t& enumKind) const
{
    quantity = -1;
    enumKind = -1;
    const int32_t index = id - kFirstProperty;
    if (index < 0 || index >= static_cast<int32_t>(std::size(kProperties)))
        return false;
    Describe(kProperties[index], name, valueType, quantity, enumKind);
    return true;
}

bool CProjReportElementsInfo::GetEnumText(int32_t enumKind, int32_t value, QString& text) const
{
    const auto it = std::find_if(std::begin(kEnumValues), std::end(kEnumValues),
                                 [&](const TEnumValue& e) { return e.kind == enumKind && e.value == value; });
    if (it == std::end(kEnumValues))
        return false;
    text = LoadString(it->stringId);
    return true;
}

bool CProjReportElementsInfo::GetTableInfo(int32_t id, QString& title, int32_t& columnCount) const
{
    const TTable* table = FindTable(id);
    if (!table)
        return false;
    title = LoadString(table->stringId);
    columnCount = table->columnCount;
    return true;
}

bool CProjReportElementsInfo::GetColumnInfo(int32_t tableId, int32_t column, QString& name, int32_t& valueType,
                                            int32_t& quantity, int32_t& enumKind) const
{
    quantity = -1;
    enumKind = -1;
    const TTable* table = FindTable(tableId);
    if (!table || column < 1 || column > table->columnCount)
        return false;
    Describe(table->columns[column - 1], name, valueType, quantity, enumKind);
    return true;
}
