// The built-in "Standard IC Packages Library": 244 packages from the program's tables, one
// read-only folder per package type.
#pragma once

#include <cstdint>

class CChipsManager;

// The rows of the type's table (its folder's capacity): 1, 5, 185, 12, 36, 5 for types 0-5, else 0.
int32_t GetStandardFolderCapacity(int32_t packageType);
// Fills the standard library's folders from the tables, in table order.
void BuildStandardLibrary(CChipsManager& manager);
