/*
 * Stores 2D points as two doubles each, and point arrays as a count followed by the points.
 */
#include "model/tree/PointPairArchive.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <algorithm>

namespace {
constexpr int64_t kPointBytes = 16;
}

void ReadDoublePair(CArchive& ar, TPoint2d& point)
{
    ReadPoint2d(ar, point);
}

void WriteDoublePair(CArchive& ar, const TPoint2d& point)
{
    ar << point.x << point.y;
}

void ReadPointPairArray(CArchive& ar, TPoint2dArray& points)
{
    int32_t count = 0;
    ar >> count;
    // The count is checked before memory is reserved, and the reservation is capped; a longer
    // array grows while reading. Points already in the array stay in front.
    ar.CheckCount(count, kPointBytes);
    points.Reserve(points.GetCount() + std::min<int32_t>(count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        TPoint2d point;
        ReadDoublePair(ar, point);
        points.Add(point);
    }
}

void WritePointPairArray(CArchive& ar, const TPoint2dArray& points)
{
    ar << points.GetCount();
    for (const TPoint2d& point : points)
        WriteDoublePair(ar, point);
}
