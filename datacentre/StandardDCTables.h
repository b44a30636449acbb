// The built-in data-centre library's four tables, one constant record a row in their order. A row
// opens a folder inside the current one, closes the current folder, or describes one item. The
// program carries the catalogue values of a few rows only; the others are bare rows, whose
// objects keep the defaults of a new object and say so. A bare row's values can be filled in here
// alone (its kind becomes kItem).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class EDcRow : int8_t { kOpenFolder, kCloseFolder, kItem, kBareItem };

// A row's name is UTF-16 already, so the library's texts can point at the table itself: nothing is
// converted or allocated per row when the library is built.

// Lengths in mm, temperatures in °C, flows in m3/h, as the catalogues give them.
struct TDcCracRow
{
    EDcRow row;
    std::u16string_view name;
    double flow = 0;
    double outletAngle = 0; // hundredths of a radian
    double width = 0;
    double depth = 0;
    double height = 0;
    double returnT = 0;
    double supplyT = 0;
    double supplyRise = 0; // per 5 degrees of return rise
    int32_t openingCount = 0;
    double openingWidth = 0;
    double openingDepth = 0;
    double openingMargin = 0;
    double openingPositions[4]{};
};

struct TDcCoolDeviceRow
{
    EDcRow row;
    std::u16string_view name;
    int32_t preset = 0; // the device model's preset index
};

struct TDcRackRow
{
    EDcRow row;
    std::u16string_view name;
    double width = 0;
    double depth = 0;
    double height = 0;
    int32_t flowConfiguration = 0; // bit mask
    double maxInletT = 0;
    double heatLoad = 0; // kW
    double airFlow = 0;
    double ductMarginWidth = 0;
    double ductMarginDepth = 0;
    double ductWidth = 0;
    double ductDepth = 0;
};

struct TDcTileRow
{
    EDcRow row;
    std::u16string_view name;
    double percentOpen = 0;
    double cutoutArea = 0; // cm2
    double pressure = 0;
    double damper = 0; // percent
};

std::span<const TDcCracRow> GetStandardCracRows();
std::span<const TDcCoolDeviceRow> GetStandardCoolDeviceRows();
std::span<const TDcRackRow> GetStandardRackRows();
std::span<const TDcTileRow> GetStandardTileRows();
