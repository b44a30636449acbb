// One imported solid as an imported object takes it: the triangles as read (in the unit the file
// was given in) with their bounding box, and the settings the user chose for its import. The
// geometry exchange fills it from what it read.
#pragma once

#include "foundation/BoxGeometry.h"
#include "grid/SurfaceRecords.h"
#include "model/kinds/ModelProps.h"

#include <cstdint>

struct TStlSolid
{
    // Normal and the first three vertices of each.
    TTriangleArray triangles;
    // The triangles' box; an empty box is taken from the triangles.
    TBox3d bounds;
    uint32_t color = 0x808080;
    // The largest grid spacing, percent of the extent along each axis.
    double accuracy = 1.0;
    int32_t keepAllSpacings = 1;
    double minimumSpacing = 0.0;
    // 0 or 1: voxelised; any other value: one box.
    int32_t approximationMode = 0;
    // The solid's properties; none keeps those the imported object has.
    fx::RefPtr<CModelProps> props;
};
