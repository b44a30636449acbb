// The counted archive forms of facet and segment arrays that self-drawn layouts keep: an int32
// count, then each record in its fixed form. A read replaces the array only when all of it arrived.
#pragma once

#include "grid/SurfaceRecords.h"

class CArchive;

void WriteTriangleArray(CArchive& ar, const TTriangleArray& facets);
void ReadTriangleArray(CArchive& ar, TTriangleArray& facets);
void WriteSegmentArray(CArchive& ar, const TSegmentArray& segments);
void ReadSegmentArray(CArchive& ar, TSegmentArray& segments);
