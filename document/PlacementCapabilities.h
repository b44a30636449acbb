// What the placement page may offer for the current object: along which of its local axes it may
// move and be resized, and the box that its containers leave it (24 32-bit words in all).
#pragma once

#include "foundation/BoxGeometry.h"

#include <cstdint>

struct TPlacementCapabilities
{
    // 0-2 movable along local axis x, y, z; 3-5 resizable along them; 6-8 free along both y and z,
    // both z and x, both x and y of the container; 9-11 free along y or z, z or x, x or y.
    enum : int { kMove = 0, kResize = 3, kMoveInPlane = 6, kMoveAlongOne = 9, kWordCount = 12 };

    int32_t words[kWordCount] = {};
    // The room the containers between it and the current container leave the object, in the
    // object's own coordinates (GetEnclosingBoxInAncestor).
    TBox3d box;
};
static_assert(sizeof(TPlacementCapabilities) == 24 * sizeof(uint32_t));
