// The page the Global Settings sheet opens with next: set by the objects manager before it posts
// the sheet's command, read and reset to -1 (none) by the command.
#pragma once

#include <cstdint>

inline int32_t& GlobalSettingsSheetStartPage()
{
    static int32_t page = -1;
    return page;
}
