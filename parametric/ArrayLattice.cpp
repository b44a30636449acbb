/*
 * Places copies of an object on a regular grid and later stretches that grid without rebuilding
 * it. Build and Resize depend on the same child order, x fastest and z slowest, so a change to the
 * loops in one needs the matching change in the other. Both do nothing unless the counts are
 * buildable.
 */
#include "parametric/ArrayLattice.h"

#include "parametric/NameFormat.h"
#include "parametric/ParametricObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>

void TArrayLattice::SetDefaults()
{
    count[0] = 2, count[1] = 2, count[2] = 1;
    pitch[0] = pitch[1] = pitch[2] = 0.12;
}

bool TArrayLattice::CountsFit(int64_t x, int64_t y, int64_t z)
{
    const int64_t limit = std::numeric_limits<int32_t>::max();
    if (x < 0 || y < 0 || z < 0)
        return false;
    if (x == 0 || y == 0 || z == 0)
        return true;
    // Dividing the limit keeps x * y from overflowing, as it is formed only once it is known to
    // fit. For 50000 by 50000, limit / 50000 is 42949, so the second test fails.
    return x <= limit && y <= limit / x && z <= limit / (x * y);
}

bool TArrayLattice::IsBuildable() const
{
    return count[0] >= 1 && count[1] >= 1 && count[2] >= 1 && CountsFit(count[0], count[1], count[2]);
}

TPoint3d TArrayLattice::MinimumSizes(const TPoint3d& extent) const
{
    return {count[0] * extent.x, count[1] * extent.y, count[2] * extent.z};
}

bool TArrayLattice::SetCount(int32_t axis, int32_t value)
{
    int64_t counts[3] = {count[0], count[1], count[2]};
    counts[axis] = value;
    if (value < 1 || !CountsFit(counts[0], counts[1], counts[2]))
        return false;
    count[axis] = value;
    return true;
}

bool TArrayLattice::SetPitch(int32_t axis, double value, double extent)
{
    // The sign is free: with an extent of 0.1, a pitch of -0.12 passes and 0.05 is refused.
    if (!std::isfinite(value) || !(std::fabs(value) >= extent))
        return false;
    pitch[axis] = value;
    return true;
}

void TArrayLattice::Build(CParametricObj& object, const std::function<fx::RefPtr<CNodeObj>()>& makeCopy) const
{
    if (!IsBuildable())
        return;
    const CNameFormat format(LoadString(IDS_ARRAY_ELEMENT_NAME));
    for (int32_t i = 0; i < count[2]; ++i)
        for (int32_t j = 0; j < count[1]; ++j)
            for (int32_t k = 0; k < count[0]; ++k) {
                const fx::RefPtr<CNodeObj> copy = makeCopy();
                // A failed copy ends the build; the children added before it stay.
                if (!copy)
                    return;
                copy->GetFrame().translation = {k * pitch[0], j * pitch[1], i * pitch[2]};
                copy->SetName(format.Format({i + 1, j + 1, k + 1}));
                object.AddGeneratedChild(copy.Get());
            }
}

void TArrayLattice::Resize(CParametricObj& object, const TPoint3d& extent, const double wanted[3])
{
    const int32_t generated = object.GetGeneratedCount();
    if (generated <= 1 || !IsBuildable())
        return;
    const TPoint3d minimum = MinimumSizes(extent);
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (!(wanted[axis] >= minimum[axis]) || count[axis] <= 1)
            continue;
        // Axes handled before this one keep their new pitch.
        if (pitch[axis] < 0)
            return;
        // The difference is shared by the gaps between copies. Three copies of extent 0.1 at pitch
        // 0.12 span 0.34; for a wanted 0.44, step is 0.05, the copies move by 0, 0.05 and 0.1, and
        // the pitch becomes 0.17.
        const double extra = wanted[axis] - (std::fabs(pitch[axis]) * (count[axis] - 1) + extent[axis]);
        const double step = extra / (count[axis] - 1);
        if (extra == 0 || step == 0)
            continue;
        // The index along the axis of child c = k + (j + i ny) nx.
        const int32_t stride = axis == 0 ? 1 : (axis == 1 ? count[0] : count[0] * count[1]);
        for (int32_t c = 0; c < generated; ++c) {
            // In a 2 by 2 layer child 3 has y index (3 / 2) % 2 = 1. Index 0 stays in place.
            const int32_t n = (c / stride) % count[axis];
            if (n >= 1)
                object.GetChildAt(c)->GetFrame().translation[axis] += n * step;
        }
        pitch[axis] += step;
    }
}

void TArrayLattice::ReadCounts(CArchive& ar)
{
    ar >> count[0] >> count[1] >> count[2];
}

void TArrayLattice::WriteCounts(CArchive& ar) const
{
    ar << count[0] << count[1] << count[2];
}

void TArrayLattice::ReadPitches(CArchive& ar)
{
    ar >> pitch[0] >> pitch[1] >> pitch[2];
}

void TArrayLattice::WritePitches(CArchive& ar) const
{
    ar << pitch[0] << pitch[1] << pitch[2];
}
