// The lattice of the components and objects arrays: counts and signed pitches along x, y and z.
// Copies are ordered z-major, then y, then x (the copy (i, j, k) is child k + (j + i ny) nx) and
// named "z%d-y%d-x%d" from 1.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <functional>

class CArchive;
class CNodeObj;
class CParametricObj;

struct TArrayLattice
{
    int32_t count[3] = {0, 0, 0};
    double pitch[3] = {0, 0, 0};

    friend bool operator==(const TArrayLattice&, const TArrayLattice&) = default;

    void SetDefaults();
    // Every count at least 1, and all the copies within the tree's int32 child count.
    bool IsBuildable() const;
    // Whether all the copies of the counts fit the tree's child count.
    static bool CountsFit(int64_t x, int64_t y, int64_t z);
    // A row of one copy, or one laid out towards negative coordinates, keeps its size.
    bool IsAxisEditable(int32_t axis) const { return count[axis] != 1 && !(pitch[axis] < 0); }
    // The smallest overall size along each axis: the count times the copy's extent.
    TPoint3d MinimumSizes(const TPoint3d& extent) const;

    // A count from 1 with all the copies within the tree's child count; false (unchanged) else.
    bool SetCount(int32_t axis, int32_t value);
    // A pitch parameter: finite, its absolute value at least the copy's extent along the axis.
    bool SetPitch(int32_t axis, double value, double extent);

    // The copies from makeCopy, placed at their lattice offsets (orientation kept), named and
    // added as generated children; nothing unless the lattice is buildable.
    void Build(CParametricObj& object, const std::function<fx::RefPtr<CNodeObj>()>& makeCopy) const;
    // Grows or shrinks the overall size in place: per axis (x, y, z) at or above its minimum with
    // more than one copy, the pitch takes up the difference and the copies move with it along
    // the array's axis. A negative pitch ends the resize.
    void Resize(CParametricObj& object, const TPoint3d& extent, const double wanted[3]);

    // Three int32 counts, and three double pitches.
    void ReadCounts(CArchive& ar);
    void WriteCounts(CArchive& ar) const;
    void ReadPitches(CArchive& ar);
    void WritePitches(CArchive& ar) const;
};

// The count parameters (53-55) and the pitch parameters (59-61) shared by both arrays.
inline constexpr int32_t kArrayParamCountX = 53;
inline constexpr int32_t kArrayParamPitchX = 59;
