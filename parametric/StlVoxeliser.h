// The box approximation of an imported solid and the solid's volume. The geometry exchange,
// which reads STL and STEP files, installs the voxeliser; without one an imported object has no
// boxes.
#pragma once

#include "foundation/BoxGeometry.h"
#include "grid/SurfaceRecords.h"
#include "model/services/ServiceSlot.h"

#include <cfloat>
#include <cstdint>
#include <vector>

// One box of the approximation, with the integer the voxeliser keeps in it.
struct TVoxelBox
{
    TBox3d box;
    int32_t tag = 0;
};

struct TVoxelResult
{
    std::vector<TVoxelBox> boxes;
    // |volume - total volume of the boxes| / volume.
    double relativeVolumeError = DBL_MAX;
    // Which of its three merge orders the voxeliser kept; -1 before the first run.
    int32_t mergeDirection = -1;
};

class IStlVoxeliser
{
public:
    // The boxes that cover the solid of the facets (coordinates in the unit, a length unit
    // index) on the grid of the sorted lines along x, y and z, in the approximation mode with
    // the flags (the progress dialog among them). False when it was cancelled or failed.
    virtual bool Voxelise(const TTriangleArray& facets, int32_t unit, const std::vector<double> lines[3],
                          int32_t mode, uint32_t flags, TVoxelResult& result) = 0;

protected:
    virtual ~IStlVoxeliser() = default;
};

using TStlVoxeliserSlot = TServiceSlot<IStlVoxeliser>;

// The volume of a closed solid from its outward facets as imported solids measure it: per facet
// the area of its projection on the xy plane, signed by its normal's z, times the height zmin +
// (zmax - zmin) / 3 of its lowest and highest vertex.
double ImportedSolidVolume(const TTriangleArray& facets);
