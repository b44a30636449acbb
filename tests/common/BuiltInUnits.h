// The built-in units table (length: millimetres 0, metres 2, inches 4), made once per test
// program, for the functions that take the units they convert with.
#pragma once

#include "foundation/UnitsTable.h"

#include <memory>

inline const CUnitsTable& BuiltInUnits()
{
    static const std::unique_ptr<CUnitsTable> table = [] {
        auto built = std::make_unique<CUnitsTable>();
        built->LoadDefaults();
        return built;
    }();
    return *table;
}
