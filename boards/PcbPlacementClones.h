// The copies of one placement on a grid, as the placement page's Clone makes them: counts and
// pitches along the board's x and y, each copy's reference designator made unique among the board's
// placements and the copies before it.
#pragma once

#include "boards/PcbCompInstance.h"

#include <cstdint>

struct TPcbCloneGrid
{
    int32_t countX = 1;
    int32_t countY = 1;
    double pitchX = 0.0; // m
    double pitchY = 0.0; // m
};

// x outer, y inner: copy (i, j) stands at the template's position + (i pitchX, j pitchY), the first
// at the template's own place. Names are MakeUniqueName's ("-%d") against the placements and the
// copies made so far, found in one pass over one set of the names taken.
TPcbPlacements MakePlacementClones(const TPcbPlacements& placements, const CPcbCompInstance& pattern,
                                   const TPcbCloneGrid& grid);
