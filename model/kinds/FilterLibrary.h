// The built-in library of filter media: the rated values of 13 media that a room vent or a porous
// resistance takes over when the user picks a library filter.
#pragma once

#include <QtCore/QString>

#include <cstdint>

struct TLibraryFilter
{
    uint32_t nameId;      // string id of the medium's name
    double velocity;      // rated velocity, m/s
    double pressureDrop;  // pressure drop at the rated velocity, Pa
    double freeAreaRatio; // open fraction of the medium
    double thickness;     // m
    double conductivity;  // W/(m K)
};

int32_t GetLibraryFilterCount();
// The row, or null outside 0 … count - 1.
const TLibraryFilter* GetLibraryFilter(int32_t row);
// The medium's name from the string table; empty outside the table.
QString GetLibraryFilterName(int32_t row);
