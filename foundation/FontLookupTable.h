// The application's font table: the fonts of labels, rulers and titles by index (1, 2, 4, 5 and
// 6 are the program's own; 3 is the system's default interface font).
#pragma once

#include <cstdint>

class QFont;

class IFontLookupTable
{
public:
    // Null for an index the table does not hold.
    virtual const QFont* GetFont(int32_t index) const = 0;

protected:
    virtual ~IFontLookupTable() = default;
};
