// The box approximation of an imported solid and the solid's volume. The geometry exchange,
// which reads STL and STEP files, installs the voxeliser; without one an imported object has no
// boxes.
#pragma once

#include "foundation/BoxGeometry.h"
#include "grid/SurfaceRecords.h"
#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

#include <cfloat>
#include <cstdint>
#include <vector>

class IProgressSink;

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
    // The lines the boxes lie on when the voxeliser built the solid's own grid in place of the
    // lines given (kOwnGridWhenRefused); empty when the given lines served.
    std::vector<double> lines[3];
};

// The rebuild of several imported objects inside which a voxelisation may run: it reports to that
// dialog's sink, object index of count with its text, and opens no dialog of its own.
struct TImportProgress
{
    int32_t count = 0;
    int32_t index = 0;
    IProgressSink* sink = nullptr;
    QString text;
};

class IStlVoxeliser
{
public:
    // The voxeliser shows its progress (in its own dialog, or in the outer one when given).
    static constexpr uint32_t kShowProgress = 0x1;
    // Lines given that cannot hold the solid (a vertex lies outside them) give way to a grid
    // built from the solid itself, whose lines come back with the boxes; without this flag the
    // voxeliser fails on them.
    static constexpr uint32_t kOwnGridWhenRefused = 0x2;

    // The boxes that cover the solid of the facets on the grid of the sorted lines along x, y and
    // z, in the approximation mode with the flags. Facets and lines are in metres; the unit (a
    // length unit index) is the one the solid was imported in; a grid the voxeliser builds itself
    // has the accuracy (its largest spacing in percent of the extent). outer is null outside a
    // rebuild of several objects. False when it was cancelled or failed: then it delivers no boxes.
    virtual bool Voxelise(const TTriangleArray& facets, int32_t unit, const std::vector<double> lines[3],
                          int32_t mode, double accuracy, uint32_t flags, const TImportProgress* outer,
                          TVoxelResult& result) = 0;

protected:
    virtual ~IStlVoxeliser() = default;
};

using TStlVoxeliserSlot = TServiceSlot<IStlVoxeliser>;

// The volume of a closed solid from its outward facets as imported solids measure it: per facet
// the area of its projection on the xy plane, signed by its normal's z, times the height zmin +
// (zmax - zmin) / 3 of its lowest and highest vertex.
double ImportedSolidVolume(const TTriangleArray& facets);
// One facet's share of that volume (a, b, c its vertices, normalZ its normal's z).
double ImportedFacetVolume(const TPoint3d& a, const TPoint3d& b, const TPoint3d& c, double normalZ);
