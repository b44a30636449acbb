/*
 * Moves polygon and segment records to and from an archive field by field, so struct padding is
 * never stored. The readers fill a local record and assign it last, so an exception midway leaves
 * the caller's record unchanged. Each reader and its writer must keep the same field order.
 */
#include "grid/SurfaceRecords.h"

#include "platform/Archive.h"

void ReadPolygonRecord(CArchive& ar, TPolygonRecord& record)
{
    TPolygonRecord read;
    ar >> read.lastVertex;
    for (int axis = 0; axis < 3; ++axis) {
        ar >> read.normal[axis];
        for (TPoint3d& vertex : read.vertices)
            ar >> vertex[axis];
    }
    record = read;
}

void WritePolygonRecord(CArchive& ar, const TPolygonRecord& record)
{
    ar << record.lastVertex;
    // All four vertices go out, for triangles too: 4 + 3 * (8 + 4 * 8) = 124 bytes.
    for (int axis = 0; axis < 3; ++axis) {
        ar << record.normal[axis];
        for (const TPoint3d& vertex : record.vertices)
            ar << vertex[axis];
    }
}

void ReadSegmentRecord(CArchive& ar, TSegmentRecord& record)
{
    TSegmentRecord read;
    uint8_t flag = 0;
    ar >> flag;
    read.flag = flag != 0 ? 1 : 0;
    for (TPoint3d& end : read.ends)
        for (int axis = 0; axis < 3; ++axis)
            ar >> end[axis];
    record = read;
}

void WriteSegmentRecord(CArchive& ar, const TSegmentRecord& record)
{
    ar << static_cast<uint8_t>(record.flag != 0 ? 1 : 0);
    for (const TPoint3d& end : record.ends)
        for (int axis = 0; axis < 3; ++axis)
            ar << end[axis];
}
