// The archive forms that Serialize functions share (the schema check, a class tag with a
// placeholder object, points, boxes, byte flags, arrays), memory blocks that carry one archive,
// and the helpers that keep objects and window placements in the profile.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "platform/Archive.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

class CObject;
class CProfile;
struct CRuntimeClass;

namespace fx {
// Bad schema (7) for the archive's file.
[[noreturn]] void ThrowBadSchema(const CArchive& ar);
} // namespace fx

// The stored schema of the object being read; bad schema (7) when it is above the highest that the
// class knows (also outside an object read, where the archive reports kUnknownSchema). Inline, as
// every object and base part read asks it.
inline uint32_t CheckArchiveSchema(CArchive& ar, uint32_t highestSchema)
{
    const uint32_t schema = ar.GetObjectSchema();
    if (schema > highestSchema)
        fx::ThrowBadSchema(ar);
    return schema;
}

// The class tag of cls, then a placeholder mapped as an object, so the numbering advances by one.
// The placeholder comes from a process-wide counter: 1, 2 … 65535, then 1 again.
void WriteClassMapped(CArchive& ar, const CRuntimeClass* cls);
namespace fx {
// The last placeholder handed out (0 before the first); tests set it to reach the wrap.
int32_t GetClassMappedCounter();
void SetClassMappedCounter(int32_t value);
} // namespace fx

// Points are doubles in x, y(, z) order; a rectangle is two points; a box its minimum corner,
// then its maximum corner.
void ReadPoint2d(CArchive& ar, TPoint2d& p);
void ReadPoint3d(CArchive& ar, TPoint3d& p);
void ReadRect2d(CArchive& ar, TRect2d& r);
void ReadBox3d(CArchive& ar, TBox3d& box);
void WritePoint3d(CArchive& ar, const TPoint3d& p);
void WritePoint2dPair(CArchive& ar, const TRect2d& r);
void WriteBox3d(CArchive& ar, const TBox3d& box);

// A byte flag: one byte, read back as a signed byte widened to 32 bits (0xFF gives -1).
void WriteByte(CArchive& ar, int32_t value);
int32_t ReadByteAsInt(CArchive& ar);

// A signed 32-bit count, then the elements. Readers append to what the array holds: a negative
// count is refused (generic) and one that runs past the end gives end of file, both before
// anything is allocated; the reserve is capped and the array grows as the elements arrive.
void ReadIntArray(CArchive& ar, TIntArray& a);
void WriteIntArray(CArchive& ar, const TIntArray& a);
void ReadDoubleArray(CArchive& ar, TDoubleArray& a);
void WriteDoubleArray(CArchive& ar, const TDoubleArray& a);
void ReadFloatArray(CArchive& ar, TFloatArray& a);
void WriteFloatArray(CArchive& ar, const TFloatArray& a);
void ReadStringArray(CArchive& ar, TStringArray& a);
void WriteStringArray(CArchive& ar, const TStringArray& a);
void ReadByteArray(CArchive& ar, TByteArray& a);
void WriteByteArray(CArchive& ar, const TByteArray& a);

// Memory blocks: the bytes of one storing archive. A writer gives an empty block when writing
// fails; a reader gives false when the block can't be read (an array keeps what it appended).
QByteArray ObjectToMemory(const CObject* object);
// The object (any class, owned by the caller; null when the block stores null).
bool ObjectFromMemory(const QByteArray& block, CObject*& object);
QByteArray IntArrayToMemory(const TIntArray& a);
QByteArray StringArrayToMemory(const TStringArray& a);
bool IntArrayFromMemory(const QByteArray& block, TIntArray& a);
bool StringArrayFromMemory(const QByteArray& block, TStringArray& a);

// ---- The profile --------------------------------------------------------------------------

// True and the bytes when the entry holds a binary value.
bool GetProfileBytes(const CProfile& profile, const QString& section, const QString& entry, QByteArray& block);
// Copies a binary value into the caller's range only when its size is exactly size; true then.
bool GetProfileBinaryInto(const CProfile& profile, const QString& section, const QString& entry, void* target,
                          size_t size);
// The object kept in a binary value, of cls or a class derived from it (null: any class); null
// when the value is missing, can't be read, or holds another class. Owned by the caller.
CObject* ReadProfileObject(const CProfile& profile, const QString& section, const QString& entry,
                           const CRuntimeClass* cls);
// Keeps the object as a binary value. False, with the value left as it was, when the object can't
// be written.
bool WriteProfileObject(CProfile& profile, const QString& section, const QString& entry, const CObject* object);

// A window's placement: eleven integers, kept as one profile string of decimal numbers.
struct TWindowPlacement
{
    static constexpr int32_t kLength = 44; // the size of the record

    int32_t length = 0;
    int32_t flags = 0;
    int32_t showCmd = 0;
    int32_t maxX = 0; // maximised position
    int32_t maxY = 0;
    int32_t minX = 0; // minimised position
    int32_t minY = 0;
    int32_t left = 0; // normal rectangle
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const TWindowPlacement&, const TWindowPlacement&) = default;
};

// True when the string holds eleven integers (more are ignored); otherwise the record is all
// zero and false. The length is taken as read.
bool ReadWindowPlacement(const CProfile& profile, const QString& section, const QString& entry,
                         TWindowPlacement& placement);
// The length is written as 44 when the record's length is 44, else as 0.
bool WriteWindowPlacement(CProfile& profile, const QString& section, const QString& entry,
                          const TWindowPlacement& placement);
