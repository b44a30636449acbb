/*
 * Reads a project body of the first generation from an archive into a TLegacyModel, in the order
 * in which the file stores it. ReadRecord makes a zero-filled record of the newest size and reads
 * the stored front part into it; CompletePayload and ReadLegacySettings then fill in what older
 * formats lack. The format index v, 0 to 7, is handed down to the item and settings readers
 * because their stored sizes depend on it. Nothing but the archive position links one step to the
 * next, so one wrong size shifts everything read after it.
 */
#include "document/LegacyRecords.h"

#include "platform/Archive.h"
#include "platform/Cp1252.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int32_t kHeaderSize = 80;
// Seventeen characters and the terminating zero, so a header whose version text runs on with
// further characters does not match.
constexpr int32_t kHeaderTextSize = 18;
// The position in this table is the legacy format index that ReadLegacyHeaderVersion adds to
// kLegacyVersionBase, so the order is part of the format.
constexpr const char* kHeaderTexts[] = {
    "JEX Version 0.878", "JEX Version 1.001", "JEX Version 1.002", "JEX Version 1.003",
    "JEX Version 1.004", "JEX Version 1.005", "JEX Version 1.006", "JEX Version 1.007",
};

// Smallest stored size of an assembly record (name, six floats, item count, skip, two flags).
constexpr int64_t kAssemblyMinBytes = TLegacyAssembly::kNameSize + 24 + 4 + 4 + 8;
constexpr int64_t kGridLineBytes = 12;

// Reads and drops the bytes in pieces of at most 64: a size of 100 takes reads of 64 and 36, and
// zero or less reads nothing.
void Skip(CArchive& ar, int64_t size)
{
    char buffer[64];
    while (size > 0) {
        const int64_t n = size < int64_t(sizeof buffer) ? size : int64_t(sizeof buffer);
        ar.ReadExactBytes(buffer, n);
        size -= n;
    }
}

int32_t ReadInt(CArchive& ar)
{
    char b[4];
    ar.ReadExactBytes(b, 4);
    int32_t v;
    std::memcpy(&v, b, 4); // little-endian host, as the archive itself assumes
    return v;
}

float ReadFloat(CArchive& ar)
{
    char b[4];
    ar.ReadExactBytes(b, 4);
    float v;
    std::memcpy(&v, b, 4);
    return v;
}

// storedSize must not exceed size, because the read goes straight into a buffer of size bytes. The
// bytes behind storedSize stay zero until the caller fills them.
void ReadRecord(CArchive& ar, TLegacyRecord& record, int32_t storedSize, int32_t size)
{
    record = TLegacyRecord(size);
    ar.ReadExactBytes(record.GetBytes().data(), storedSize);
}

// A count read from the file: never negative, and its elements must fit in the bytes left.
void CheckLegacyCount(CArchive& ar, int64_t count, int64_t minBytes)
{
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("negative count %1 in a legacy project body").arg(count));
    ar.CheckCount(count, minBytes);
}

// Older payloads get the values the newer formats store.
void CompletePayload(TLegacyRecord& p, int32_t type, int32_t v)
{
    switch (type) {
    case 1:
        // Formats 0 to 3 store 36 bytes of this type, so the three floats at 36, 40 and 44 take
        // the value at offset 0.
        if (v < 4)
            for (int32_t off : {36, 40, 44})
                p.SetFloat(off, p.GetFloat(0));
        break;
    case 2:
        // The two steps add up: format 0 stores 24 bytes and needs 24 to 43 filled, while formats
        // 1 to 3 store 32 bytes and need only 32 to 43.
        if (v == 0) {
            p.SetInt(24, 0);
            p.SetFloat(28, 293.0f);
        }
        if (v <= 3)
            for (int32_t off : {32, 36, 40})
                p.SetFloat(off, p.GetFloat(0));
        break;
    case 5:
        if (v < 5) {
            p.SetFloat(28, 0.00015f);
            p.SetFloat(32, 0.01f);
        }
        break;
    case 6:
        // The record of format 0 ends just before offset 424. Format 1 has the field in the other
        // unit, so 100 becomes about 954.9; from format 2 on it stays as read.
        if (v == 0)
            p.SetInt(424, 0);
        else if (v == 1) // radians per second then, revolutions per minute now
            p.SetFloat(424, static_cast<float>(p.GetFloat(424) * (30.0 / std::numbers::pi)));
        break;
    default:
        break;
    }
}

} // namespace

float TLegacyRecord::GetFloat(int32_t offset) const
{
    float v = 0.0f;
    if (offset >= 0 && offset + 4 <= m_bytes.size())
        std::memcpy(&v, m_bytes.constData() + offset, 4);
    return v;
}

int32_t TLegacyRecord::GetInt(int32_t offset) const
{
    int32_t v = 0;
    if (offset >= 0 && offset + 4 <= m_bytes.size())
        std::memcpy(&v, m_bytes.constData() + offset, 4);
    return v;
}

// A write outside the record is dropped. The non-const data() detaches the byte array first, so a
// copy of the record sharing its bytes keeps the old value.
void TLegacyRecord::SetFloat(int32_t offset, float value)
{
    if (offset >= 0 && offset + 4 <= m_bytes.size())
        std::memcpy(m_bytes.data() + offset, &value, 4);
}

void TLegacyRecord::SetInt(int32_t offset, int32_t value)
{
    if (offset >= 0 && offset + 4 <= m_bytes.size())
        std::memcpy(m_bytes.data() + offset, &value, 4);
}

QString TLegacyRecord::GetText(int32_t offset, int32_t fieldSize) const
{
    if (offset < 0 || fieldSize <= 0 || offset >= m_bytes.size())
        return {};
    // The field is cut to the bytes the record still has, and a text that fills it without a zero
    // is taken whole.
    const qsizetype avail = std::min<qsizetype>(fieldSize, m_bytes.size() - offset);
    const char* start = m_bytes.constData() + offset;
    const void* nul = std::memchr(start, 0, static_cast<size_t>(avail));
    const qsizetype len = nul ? static_cast<const char*>(nul) - start : avail;
    return fx::DecodeCp1252(start, len);
}

// All 80 bytes are consumed whether or not a text matches, and headerVersion is left untouched on
// false. "JEX Version 1.003" has index 3 and gives 0x02000003.
bool ReadLegacyHeaderVersion(CArchive& ar, uint32_t& headerVersion)
{
    char header[kHeaderSize];
    ar.ReadExactBytes(header, kHeaderSize);
    for (uint32_t index = 0; index < std::size(kHeaderTexts); ++index) {
        if (std::memcmp(header, kHeaderTexts[index], kHeaderTextSize) == 0) {
            headerVersion = kLegacyVersionBase + index;
            return true;
        }
    }
    return false;
}

int32_t GetLegacyPayloadSize(int32_t type)
{
    switch (type) {
    case 1: return 48;
    case 2: return 44;
    case 3: return 24;
    case 4: return 60;
    case 5: return 36;
    case 6: return 428;
    case 7: return 16;
    case 8: return 48;
    default: return 0; // type 0, and types that no format defines, carry no payload
    }
}

// The gap between this size and GetLegacyPayloadSize is what CompletePayload has to fill, so the
// three change together. A type 1 item of format 2 stores 36 of 48 bytes, which leaves three
// floats.
int32_t GetLegacyPayloadStoredSize(int32_t type, int32_t v)
{
    switch (type) {
    case 1: return v < 4 ? 36 : 48;
    case 2: return v == 0 ? 24 : v <= 3 ? 32 : 44;
    case 5: return v < 5 ? 28 : 36;
    case 6: return v == 0 ? 424 : 428;
    default: return GetLegacyPayloadSize(type);
    }
}

int32_t GetLegacySettingsStoredSize(int32_t v)
{
    if (v <= 0)
        return 332;
    if (v <= 2)
        return 348;
    if (v <= 5)
        return 352;
    return v == 6 ? 356 : 360;
}

void ReadLegacyItem(CArchive& ar, int32_t v, TLegacyItem& item)
{
    ReadRecord(ar, item.fixed, TLegacyItem::kFixedSize, TLegacyItem::kFixedSize);
    // The type lies in the fixed part, so that part must be read before the payload size is known.
    const int32_t type = item.GetType();
    ReadRecord(ar, item.payload, GetLegacyPayloadStoredSize(type, v), GetLegacyPayloadSize(type));
    CompletePayload(item.payload, type, v);
}

void ReadLegacySettings(CArchive& ar, int32_t v, TLegacyRecord& s)
{
    ReadRecord(ar, s, GetLegacySettingsStoredSize(v), TLegacyModel::kSettingsSize);
    if (v < 7) {
        s.SetFloat(348, 1.0f);
        s.SetInt(352, -1);
        s.SetFloat(356, s.GetFloat(24) / 10.0f);
    }
    // Format 0 stores 332 bytes; these four values fill the 16 bytes up to offset 347.
    if (v == 0) {
        s.SetInt(332, 0);
        s.SetInt(336, 0);
        s.SetFloat(340, 1000.0f);
        s.SetFloat(344, 300000000.0f);
    }
}

void ReadLegacyModel(CArchive& ar, int32_t v, TLegacyModel& model)
{
    if (v < 0 || v > 7)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("unknown legacy format %1").arg(v));
    // Starting from an empty model keeps an earlier read from leaving entries in the vectors
    // appended to below.
    model = TLegacyModel();
    model.version = v;

    ReadLegacyItem(ar, v, model.enclosure);
    for (TLegacyRecord& side : model.sides)
        ReadRecord(ar, side, TLegacyModel::kSideSize, TLegacyModel::kSideSize);
    Skip(ar, 12 + 12 + 4);
    ReadLegacySettings(ar, v, model.settings);

    const int32_t assemblyCount = ReadInt(ar);
    CheckLegacyCount(ar, assemblyCount, kAssemblyMinBytes);
    // The reservation is capped, so beyond the cap the vector grows only as assemblies are really
    // read.
    model.assemblies.reserve(static_cast<size_t>(std::min<int32_t>(assemblyCount, CArchive::kReserveCap)));
    for (int32_t a = 0; a < assemblyCount; ++a) {
        TLegacyAssembly& assembly = model.assemblies.emplace_back();
        TLegacyRecord name(TLegacyAssembly::kNameSize);
        ar.ReadExactBytes(name.GetBytes().data(), TLegacyAssembly::kNameSize);
        assembly.name = name.GetText(0, TLegacyAssembly::kNameSize);
        for (float& p : assembly.position)
            p = ReadFloat(ar);
        for (float& p : assembly.values)
            p = ReadFloat(ar);
        const int32_t itemCount = ReadInt(ar);
        // Only the fixed 200 bytes count towards the minimum, since an item may have no payload.
        CheckLegacyCount(ar, itemCount, TLegacyItem::kFixedSize);
        assembly.items.reserve(static_cast<size_t>(std::min<int32_t>(itemCount, CArchive::kReserveCap)));
        for (int32_t i = 0; i < itemCount; ++i)
            ReadLegacyItem(ar, v, assembly.items.emplace_back());
        Skip(ar, 4);
        assembly.inPackage = ReadInt(ar);
        assembly.onSide = ReadInt(ar);
    }

    // Six counts precede the list data: three for the lists that are kept, then three for lists
    // that are passed over. The data follows in the same order.
    int32_t listCounts[3];
    for (int32_t& n : listCounts)
        n = ReadInt(ar);
    // Held in 64 bits so that neither the sum of three 32-bit counts nor its product with 4 can
    // overflow.
    int64_t skipped = 0;
    for (int k = 0; k < 3; ++k) {
        const int32_t n = ReadInt(ar);
        CheckLegacyCount(ar, n, 4);
        skipped += n;
    }
    for (int k = 0; k < 3; ++k) {
        CheckLegacyCount(ar, listCounts[k], 4);
        std::vector<int32_t>& list = model.solverLists[static_cast<size_t>(k)];
        list.reserve(static_cast<size_t>(std::min<int32_t>(listCounts[k], CArchive::kReserveCap)));
        for (int32_t i = 0; i < listCounts[k]; ++i)
            list.push_back(ReadInt(ar));
    }
    CheckLegacyCount(ar, skipped, 4);
    Skip(ar, skipped * 4);

    for (std::vector<TLegacyGridLine>& lines : model.gridLines) {
        char b[2];
        ar.ReadExactBytes(b, 2);
        int16_t n;
        std::memcpy(&n, b, 2);
        Skip(ar, 2);
        CheckLegacyCount(ar, n, kGridLineBytes);
        // No cap is needed here, as a 16-bit count is at most 32767.
        lines.reserve(static_cast<size_t>(n));
        for (int16_t i = 0; i < n; ++i) {
            TLegacyRecord line;
            ReadRecord(ar, line, kGridLineBytes, kGridLineBytes);
            lines.push_back({line.GetFloat(0), line.GetInt(8)});
        }
    }
    Skip(ar, 20 + 12 + 12);
}
