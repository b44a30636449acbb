/*
 * One pair of templates carries the count and loop for both arrays, and the public functions
 * supply the record's reader or writer and its byte size. Reading goes through a local array that
 * is moved into the caller's at the end.
 */
#include "parametric/SurfaceArrays.h"

#include "platform/Archive.h"

#include <algorithm>

namespace {

constexpr int64_t kPolygonBytes = 124;
constexpr int64_t kSegmentBytes = 49;

template <class Record, class WriteRecord>
void WriteArray(CArchive& ar, const TGrowArray<Record>& records, WriteRecord writeRecord)
{
    ar << records.GetCount();
    for (const Record& record : records)
        writeRecord(ar, record);
}

template <class Record, class ReadRecord>
void ReadArray(CArchive& ar, TGrowArray<Record>& records, int64_t recordBytes, ReadRecord readRecord)
{
    int32_t count = 0;
    ar >> count;
    // The count comes from the archive, so it is checked against the record size before memory is
    // reserved or the loop starts.
    ar.CheckCount(count, recordBytes);
    TGrowArray<Record> read;
    // Reserves at most the cap; a longer array grows as its records arrive.
    read.Reserve(std::min(count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        Record record;
        readRecord(ar, record);
        read.Add(record);
    }
    records = std::move(read);
}

} // namespace

void WriteTriangleArray(CArchive& ar, const TTriangleArray& facets)
{
    WriteArray(ar, facets, WritePolygonRecord);
}

void ReadTriangleArray(CArchive& ar, TTriangleArray& facets)
{
    ReadArray(ar, facets, kPolygonBytes, ReadPolygonRecord);
}

void WriteSegmentArray(CArchive& ar, const TSegmentArray& segments)
{
    WriteArray(ar, segments, WriteSegmentRecord);
}

void ReadSegmentArray(CArchive& ar, TSegmentArray& segments)
{
    ReadArray(ar, segments, kSegmentBytes, ReadSegmentRecord);
}
