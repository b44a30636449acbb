// The triangle and segment records of exact surfaces: the solver's SURFACE records, the facets of
// self-rendering objects and the STL export share them. Their archive forms are fixed: 124 bytes
// a polygon (last vertex, then per axis the normal's component and the four vertices'), 49 bytes
// a segment (flag byte, then both ends).
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"

#include <cstdint>

class CArchive;

// A polygon of three or four vertices with its unit normal; triangles have last vertex 2 and a
// zero fourth vertex. A new slot of an array holds a triangle, as the solver files expect.
struct TPolygonRecord
{
    int32_t lastVertex = 2;
    TPoint3d vertices[4];
    TPoint3d normal;

    friend bool operator==(const TPolygonRecord&, const TPolygonRecord&) = default;
};
static_assert(sizeof(TPolygonRecord) == 128);

// An outline segment; a set flag marks segments that the element surfaces leave out.
struct TSegmentRecord
{
    TPoint3d ends[2];
    uint8_t flag = 0;

    friend bool operator==(const TSegmentRecord&, const TSegmentRecord&) = default;
};

using TTriangleArray = TGrowArray<TPolygonRecord>;
using TSegmentArray = TGrowArray<TSegmentRecord>;

// The record is replaced only after all its bytes were read; a storing archive refuses to be
// read (write-only) and a loading one to be written (read-only).
void ReadPolygonRecord(CArchive& ar, TPolygonRecord& record);
void WritePolygonRecord(CArchive& ar, const TPolygonRecord& record);
// The flag is written 0 or 1 and read as set when non-zero.
void ReadSegmentRecord(CArchive& ar, TSegmentRecord& record);
void WriteSegmentRecord(CArchive& ar, const TSegmentRecord& record);
