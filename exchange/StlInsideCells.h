// Which cells of a rectilinear grid have their centre inside the closed surface of a set of
// triangles: one upward ray per column of cells, decided with exact orientation predicates.
#pragma once

#include "exchange/StlRecords.h"

#include <cstdint>
#include <functional>
#include <vector>

// The line after which the inside test stopped: false stops it (Cancel).
using StlSliceDone = std::function<bool(int32_t slice, int32_t sliceCount)>;

// cells holds (lines[0] - 1) (lines[1] - 1) (lines[2] - 1) bytes, cell (i, j, k) at index
// i + j nx + k nx ny; inside cells become 1, the others 0. Vertices equal in float precision are
// one vertex; a facet that then repeats a vertex is skipped, with a warning on the error stream.
// A ray through a shared edge or vertex crosses the surface once; a centre on the surface is
// inside. False when sliceDone stopped it.
bool MarkInsideCells(const TStlTriangleArray& triangles, const std::vector<double> lines[3],
                     std::vector<uint8_t>& cells, const StlSliceDone& sliceDone = {});
