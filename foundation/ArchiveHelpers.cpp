/*
 * Reads and writes the pieces that stored objects share in a CArchive, and runs the same code over
 * blocks held in memory. Two counted-array templates carry the array functions, while ToMemory and
 * FromMemory lay a temporary archive over a QBuffer and turn exceptions into an empty block or
 * false. The profile functions keep such blocks as binary values, and a window placement as text.
 * Functions that are handed a CArchive let its exceptions reach the caller. The only state shared
 * between calls is the atomic placeholder counter.
 */
#include "foundation/ArchiveHelpers.h"

#include "foundation/TextHelpers.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Profile.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr int kBlockBufferSize = 4096;

std::atomic<int32_t> g_classMappedCounter{0};

template <class T>
T ReadValue(CArchive& ar)
{
    T v{};
    ar >> v;
    return v;
}

// Reserves to the stored count (capped), then appends each element with the growth rule.
template <class Array, class ReadOne>
void ReadCounted(CArchive& ar, Array& a, int64_t minBytesPerElement, ReadOne&& readOne)
{
    int32_t count = 0;
    ar >> count;
    // Must come before the reserve and the loop: a negative count would otherwise pass silently as
    // an empty array.
    ar.CheckCount(count, minBytesPerElement);
    // Reserve takes total slots, not extra ones. An array holding 10 of 10 slots that reads 4 more
    // gets nothing here, and the first Add grows it to 20.
    a.Reserve(std::min<int32_t>(count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i)
        a.Add(readOne());
}

template <class Array, class WriteOne>
void WriteCounted(CArchive& ar, const Array& a, WriteOne&& writeOne)
{
    ar << a.GetCount();
    for (const auto& element : a)
        writeOne(element);
}

// The bytes of a storing archive that write fills; empty when anything fails.
template <class Write>
QByteArray ToMemory(Write&& write)
{
    try {
        QByteArray block;
        QBuffer buffer(&block);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store, kBlockBufferSize);
        write(ar);
        // Closing flushes what is still in the archive's buffer into block. Done inside the try,
        // so a failed flush also gives an empty block.
        ar.Close();
        return block;
    } catch (...) {
        return {};
    }
}

// Runs read over a loading archive on the block; false when anything fails.
template <class Read>
bool FromMemory(const QByteArray& block, Read&& read)
{
    try {
        QBuffer buffer;
        buffer.setData(block); // shares the bytes; the block stays the caller's
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load, kBlockBufferSize);
        read(ar);
        ar.Close();
        return true;
    } catch (...) {
        return false;
    }
}

// The unique_ptr owns the object until FromMemory has succeeded, because closing the archive can
// still throw after the object was read; the object is then deleted and the caller sees null. A
// stored null succeeds with a null object.
bool ReadObjectBlock(const QByteArray& block, const CRuntimeClass* cls, CObject*& object)
{
    object = nullptr;
    std::unique_ptr<CObject> read;
    if (!FromMemory(block, [&](CArchive& ar) { read.reset(ar.ReadObject(cls)); }))
        return false;
    object = read.release();
    return true;
}


} // namespace

void fx::ThrowBadSchema(const CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName());
}

int32_t fx::GetClassMappedCounter()
{
    return g_classMappedCounter.load();
}

void fx::SetClassMappedCounter(int32_t value)
{
    g_classMappedCounter.store(value);
}

void WriteClassMapped(CArchive& ar, const CRuntimeClass* cls)
{
    int32_t current = g_classMappedCounter.load();
    int32_t next = 0;
    // When another thread moved the counter first, the exchange fails and reloads current, so next
    // is worked out again and no step is handed out twice.
    do {
        // 65534 gives 65535, and 65535 gives 1. A negative value left by SetClassMappedCounter
        // also gives 1, so the placeholder is never 0 and never becomes a null pointer below.
        next = current >= 0xFFFF || current < 0 ? 1 : current + 1;
    } while (!g_classMappedCounter.compare_exchange_weak(current, next));
    ar.WriteClass(cls);
    // The number is only dressed as an address to take a place in the archive's map; it points to
    // no object and must not be dereferenced.
    ar.MapObject(reinterpret_cast<const void*>(static_cast<uintptr_t>(next)));
}

void ReadPoint2d(CArchive& ar, TPoint2d& p)
{
    ar >> p.x >> p.y;
}

void ReadPoint3d(CArchive& ar, TPoint3d& p)
{
    ar.ReadValues(p.x, p.y, p.z);
}

void ReadRect2d(CArchive& ar, TRect2d& r)
{
    ar.ReadValues(r.x0, r.y0, r.x1, r.y1);
}

// The corners are taken as stored, without swapping a minimum that exceeds its maximum. The order
// must stay that of WriteBox3d.
void ReadBox3d(CArchive& ar, TBox3d& box)
{
    ar.ReadValues(box.xmin, box.ymin, box.zmin, box.xmax, box.ymax, box.zmax);
}

void WritePoint3d(CArchive& ar, const TPoint3d& p)
{
    ar << p.x << p.y << p.z;
}

void WritePoint2dPair(CArchive& ar, const TRect2d& r)
{
    ar << r.x0 << r.y0 << r.x1 << r.y1;
}

void WriteBox3d(CArchive& ar, const TBox3d& box)
{
    ar << box.xmin << box.ymin << box.zmin << box.xmax << box.ymax << box.zmax;
}

void WriteByte(CArchive& ar, int32_t value)
{
    // Only the low eight bits are kept: 256 is stored as 0 and so reads back as a clear flag.
    ar << static_cast<uint8_t>(value);
}

int32_t ReadByteAsInt(CArchive& ar)
{
    // The signed type makes the widening carry the sign: a written 200 comes back as -56. Values
    // from -128 to 127 survive the round trip.
    int8_t value = 0;
    ar >> value;
    return value;
}

void ReadIntArray(CArchive& ar, TIntArray& a)
{
    ReadCounted(ar, a, sizeof(int32_t), [&] { return ReadValue<int32_t>(ar); });
}

void WriteIntArray(CArchive& ar, const TIntArray& a)
{
    WriteCounted(ar, a, [&](int32_t v) { ar << v; });
}

void ReadDoubleArray(CArchive& ar, TDoubleArray& a)
{
    ReadCounted(ar, a, sizeof(double), [&] { return ReadValue<double>(ar); });
}

void WriteDoubleArray(CArchive& ar, const TDoubleArray& a)
{
    WriteCounted(ar, a, [&](double v) { ar << v; });
}

void ReadFloatArray(CArchive& ar, TFloatArray& a)
{
    ReadCounted(ar, a, sizeof(float), [&] { return ReadValue<float>(ar); });
}

void WriteFloatArray(CArchive& ar, const TFloatArray& a)
{
    WriteCounted(ar, a, [&](float v) { ar << v; });
}

void ReadStringArray(CArchive& ar, TStringArray& a)
{
    // The shortest string is its one length byte.
    ReadCounted(ar, a, 1, [&] { return ReadValue<QString>(ar); });
}

void WriteStringArray(CArchive& ar, const TStringArray& a)
{
    WriteCounted(ar, a, [&](const QString& v) { ar << v; });
}

void ReadByteArray(CArchive& ar, TByteArray& a)
{
    ReadCounted(ar, a, 1, [&] { return ReadValue<uint8_t>(ar); });
}

// One block write gives the same layout that ReadByteArray takes byte by byte: three elements make
// a four-byte count and three bytes.
void WriteByteArray(CArchive& ar, const TByteArray& a)
{
    ar << a.GetCount();
    ar.Write(a.GetData(), a.GetCount());
}

QByteArray ObjectToMemory(const CObject* object)
{
    return ToMemory([&](CArchive& ar) { ar.WriteObject(object); });
}

bool ObjectFromMemory(const QByteArray& block, CObject*& object)
{
    return ReadObjectBlock(block, nullptr, object);
}

// An empty array still stores its four-byte count, so an empty block can only mean failure.
QByteArray IntArrayToMemory(const TIntArray& a)
{
    return ToMemory([&](CArchive& ar) { WriteIntArray(ar, a); });
}

QByteArray StringArrayToMemory(const TStringArray& a)
{
    return ToMemory([&](CArchive& ar) { WriteStringArray(ar, a); });
}

// Elements are appended, even by a read that later fails. To replace a list only on success, read
// into a fresh array and assign it after true.
bool IntArrayFromMemory(const QByteArray& block, TIntArray& a)
{
    return FromMemory(block, [&](CArchive& ar) { ReadIntArray(ar, a); });
}

bool StringArrayFromMemory(const QByteArray& block, TStringArray& a)
{
    return FromMemory(block, [&](CArchive& ar) { ReadStringArray(ar, a); });
}

bool GetProfileBytes(const CProfile& profile, const QString& section, const QString& entry, QByteArray& block)
{
    return profile.GetProfileBinary(section, entry, block);
}

bool GetProfileBinaryInto(const CProfile& profile, const QString& section, const QString& entry, void* target,
                          size_t size)
{
    QByteArray bytes;
    // Any other size leaves target untouched, so the caller's defaults stay: a 100-byte value is
    // refused for a 104-byte record.
    if (!profile.GetProfileBinary(section, entry, bytes) || static_cast<size_t>(bytes.size()) != size)
        return false;
    if (size > 0)
        std::memcpy(target, bytes.constData(), size);
    return true;
}

CObject* ReadProfileObject(const CProfile& profile, const QString& section, const QString& entry,
                           const CRuntimeClass* cls)
{
    QByteArray block;
    if (!profile.GetProfileBinary(section, entry, block))
        return nullptr;
    // The class is checked as the object is read, so an object of another class is never made.
    CObject* object = nullptr;
    // A stored null also returns null, so the caller can't tell it from a missing value.
    return ReadObjectBlock(block, cls, object) ? object : nullptr;
}

bool WriteProfileObject(CProfile& profile, const QString& section, const QString& entry, const CObject* object)
{
    const QByteArray block = ObjectToMemory(object);
    // Any stored object takes at least its tag; an empty block means writing failed, and must
    // not replace what the profile held.
    if (block.isEmpty())
        return false;
    return profile.WriteProfileBinary(section, entry, block);
}

bool ReadWindowPlacement(const CProfile& profile, const QString& section, const QString& entry,
                         TWindowPlacement& placement)
{
    int32_t v[11] = {};
    // Eleven integers as the C library's "%d %d …" reads them.
    if (ParseIntList(profile.GetProfileString(section, entry).toLatin1().constData(), v, 11) != 11) {
        placement = TWindowPlacement{};
        return false;
    }
    // Filled by position: the fields of TWindowPlacement, this list and the format in
    // WriteWindowPlacement must keep one order.
    placement = TWindowPlacement{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
    return true;
}

bool WriteWindowPlacement(CProfile& profile, const QString& section, const QString& entry,
                          const TWindowPlacement& placement)
{
    const TWindowPlacement& p = placement;
    // An all-zero record is written with length 0 and reads back as true, so the length, not the
    // result, tells whether the placement was filled in.
    const int32_t length = p.length == TWindowPlacement::kLength ? TWindowPlacement::kLength : 0;
    const QString text = QString::asprintf("%d %d %d %d %d %d %d %d %d %d %d", length, p.flags, p.showCmd, p.maxX,
                                           p.maxY, p.minX, p.minY, p.left, p.top, p.right, p.bottom);
    return profile.WriteProfileString(section, entry, text);
}
